#include "platform/db/viipalelukija.h"

#include "platform/db/lause.h"
#include "platform/system/luovutus.h"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One value as a slice keeps it: its kind, a number's integer and real
// forms, and the place of a text's or a blob's bytes in the slice.
struct Solu {
    union {
        qint64 kokonais = 0;  // an integer or a real
        size_t alku;          // a text or a blob
    };
    double luku = 0;
    quint32 pituus = 0;
    int tyyppi = SQLITE_NULL;
};

// The rows of one slice: `sarakkeita` values each (the columns read, then
// the key's), the bytes of their texts after one another.
struct Viipale {
    std::vector<Solu> solut;
    std::string tavut;
    int riveja = 0;
};

// A key value kept for the next slice's start, with its own bytes.
struct Avainarvo {
    int tyyppi = SQLITE_NULL;
    qint64 kokonais = 0;
    double luku = 0;
    std::string tavut;
};

}  // namespace

struct Viipalelukija::Tila {
    Tietokanta* db = nullptr;
    sqlite3* kahva = nullptr;
    int n = 0;       // the columns read
    int avaimia = 0;  // the key's columns, read after them
    int sarakkeita = 0;
    bool edelle = false;
    bool rajattu = false;
    qint64 raja = 0;
    quint64 keskeytykset = 0;  // Keskeyta's count at the start

    // The statements: [0] the first slice; [2 * i + 1] the rows after the
    // last key with the same first i key values and a greater (i + 1)th,
    // [2 * i + 2] the same after a Null (i + 1)th value. Made when first needed.
    QString alku;  // SELECT ... FROM ...
    QString jarjestys;
    std::vector<dbapu::Lause> lauseet;
    // Where the walk stands: nothing read yet, or after `viimeinen`, with
    // the rows of the statements before `vaihe` read (the key's columns
    // from the last: `vaihe` = avaimia looks for the rows after the last key
    // with every earlier value the same).
    bool aloitettu = false;
    bool loppu = false;
    int vaihe = 0;
    std::vector<Avainarvo> viimeinen;
    std::atomic<qint64> viipaleita{0};  // counted by the helper, asked by the caller

    // The caller's side.
    std::unique_ptr<Viipale> nyt;
    int rivi = -1;
    std::vector<std::string> muunnetut;  // texts made for the current row's numbers
    sqlite3* muisti = nullptr;  // the private connection of the conversions
    sqlite3_stmt* muunnos = nullptr;

    std::optional<dbapu::EsilukuVaraus> varaus;
    // Declared last: the helper is stopped and joined before anything it uses goes.
    std::optional<Tuotanto<std::unique_ptr<Viipale>>> tuotanto;

    ~Tila()
    {
        tuotanto.reset();
        sqlite3_finalize(muunnos);
        sqlite3_close(muisti);
    }

    dbapu::Lause& lause(int i)
    {
        dbapu::Lause& l = lauseet[size_t(i)];
        if (l.OnValmis()) return l;
        QStringList ehdot;
        if (i > 0) {
            const int k = (i - 1) / 2;
            const bool nulli = (i - 1) % 2 == 1;
            for (int j = 0; j < k; ++j) ehdot << QStringLiteral("%1 IS ?%2").arg(avain(j)).arg(j + 1);
            ehdot << (nulli ? QStringLiteral("%1 IS NOT NULL").arg(avain(k))
                            : QStringLiteral("%1 > ?%2").arg(avain(k)).arg(k + 1));
        }
        if (rajattu) ehdot << QStringLiteral("%1 <= ?%2").arg(rajaSarake).arg(avaimia + 1);
        const QString sql = alku + (ehdot.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehdot.join(QStringLiteral(" AND "))) +
                            jarjestys;
        l = dbapu::Lause(kahva, sql, true);
        return l;
    }
    QString avain(int j) const { return avaimet[j]; }
    QStringList avaimet;
    QString rajaSarake;

    void sido(sqlite3_stmt* s, int paikka, const Avainarvo& a)
    {
        int rc = SQLITE_OK;
        switch (a.tyyppi) {
        case SQLITE_INTEGER: rc = sqlite3_bind_int64(s, paikka, a.kokonais); break;
        case SQLITE_FLOAT: rc = sqlite3_bind_double(s, paikka, a.luku); break;
        case SQLITE_TEXT:
            rc = sqlite3_bind_text(s, paikka, a.tavut.data(), int(a.tavut.size()), SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            rc = sqlite3_bind_blob(s, paikka, a.tavut.data(), int(a.tavut.size()), SQLITE_TRANSIENT);
            break;
        default: rc = sqlite3_bind_null(s, paikka); break;
        }
        if (rc != SQLITE_OK) dbapu::HeitaSqlite(kahva, rc);
    }

    // The last row of `v` becomes the key the walk goes on after.
    void otaAvain(const Viipale& v)
    {
        if (v.riveja == 0) return;
        const Solu* r = v.solut.data() + size_t(v.riveja - 1) * size_t(sarakkeita);
        for (int j = 0; j < avaimia; ++j) {
            const Solu& s = r[n + j];
            Avainarvo& a = viimeinen[size_t(j)];
            a.tyyppi = s.tyyppi;
            a.kokonais = s.tyyppi == SQLITE_TEXT || s.tyyppi == SQLITE_BLOB ? 0 : s.kokonais;
            a.luku = s.luku;
            if (s.tyyppi == SQLITE_TEXT || s.tyyppi == SQLITE_BLOB) a.tavut.assign(v.tavut.data() + s.alku, s.pituus);
            else a.tavut.clear();
        }
    }

    // Appends the row `s` stands on to `v`.
    void kopioi(sqlite3_stmt* s, Viipale& v)
    {
        const size_t alku = size_t(v.riveja) * size_t(sarakkeita);
        if (v.solut.size() < alku + size_t(sarakkeita)) v.solut.resize(alku + size_t(sarakkeita));
        Solu* a = v.solut.data() + alku;
        for (int i = 0; i < sarakkeita; ++i) {
            // The cell is taken once and read through its value: each
            // column call enters and leaves the connection, the value
            // calls do not.
            sqlite3_value* arvo = sqlite3_column_value(s, i);
            Solu& c = a[i];
            c.tyyppi = sqlite3_value_type(arvo);
            if (c.tyyppi == SQLITE_INTEGER) {
                c.kokonais = sqlite3_value_int64(arvo);
            } else if (c.tyyppi == SQLITE_FLOAT) {
                c.luku = sqlite3_value_double(arvo);
                c.kokonais = sqlite3_value_int64(arvo);
            } else if (c.tyyppi == SQLITE_TEXT || c.tyyppi == SQLITE_BLOB) {
                const void* p = c.tyyppi == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(arvo))
                                                        : sqlite3_value_blob(arvo);
                c.pituus = quint32(sqlite3_value_bytes(arvo));
                c.alku = v.tavut.size();
                if (p) v.tavut.append(static_cast<const char*>(p), c.pituus);
                else c.pituus = 0;
            }
        }
        ++v.riveja;
    }

    // Reads the next slice into `v`: rows until kRivejaViipaleessa or the
    // slice's time has passed, each statement reset before it returns, so
    // no lock is held after it.
    void lue(Viipale& v)
    {
        v.riveja = 0;
        v.tavut.clear();
        if (loppu) return;
        if (db->Keskeytyksia() != keskeytykset) dbapu::HeitaSqlite(kahva, SQLITE_INTERRUPT);
        ++viipaleita;
        const auto raja_ = std::chrono::steady_clock::now() + kViipaleenAika;
        if (aloitettu) vaihe = avaimia;
        while (!loppu && v.riveja < kRivejaViipaleessa) {
            int i = 0;
            if (aloitettu) {
                const int k = vaihe - 1;
                i = 2 * k + (viimeinen[size_t(k)].tyyppi == SQLITE_NULL ? 2 : 1);
            }
            dbapu::Lause& l = lause(i);
            sqlite3_stmt* s = l.s();
            if (aloitettu) {
                const int k = vaihe - 1;
                for (int j = 0; j < k; ++j) sido(s, j + 1, viimeinen[size_t(j)]);
                if (viimeinen[size_t(k)].tyyppi != SQLITE_NULL) sido(s, k + 1, viimeinen[size_t(k)]);
            }
            if (rajattu) {
                const int rc = sqlite3_bind_int64(s, avaimia + 1, raja);
                if (rc != SQLITE_OK) dbapu::HeitaSqlite(kahva, rc);
            }
            bool loppui = false;
            try {
                for (;;) {
                    if (!l.Askel()) {
                        loppui = true;
                        break;
                    }
                    kopioi(s, v);
                    if (v.riveja >= kRivejaViipaleessa) break;
                    if (v.riveja % 64 == 0 && std::chrono::steady_clock::now() >= raja_) break;
                }
            } catch (...) {
                l.Nollaa();
                throw;
            }
            l.Nollaa();
            otaAvain(v);
            if (!loppui) {
                aloitettu = aloitettu || v.riveja > 0;
                return;
            }
            // This statement's rows are all read: the next looks one key
            // column further up, after the last key read.
            if (!aloitettu) {
                // The first statement has read every row to the end.
                loppu = true;
                return;
            }
            if (--vaihe == 0) loppu = true;
            if (std::chrono::steady_clock::now() >= raja_) return;
        }
    }

    const Solu& solu(int i) const
    {
        if (!nyt || rivi < 0 || i < 0 || i >= n)
            throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
        return nyt->solut[size_t(rivi) * size_t(sarakkeita) + size_t(i)];
    }
    std::string_view tavut(const Solu& a) const { return std::string_view(nyt->tavut.data() + a.alku, a.pituus); }

    // A text's or a blob's value as a number, converted as the engine
    // converts a stored value: the value goes through a statement that
    // hands it back as it is.
    template <class T, class F>
    T luvuksi(int i, F lue)
    {
        const Solu& a = solu(i);
        if (a.tyyppi == SQLITE_NULL) return T(0);
        if (a.tyyppi == SQLITE_INTEGER) return T(a.kokonais);
        if (a.tyyppi == SQLITE_FLOAT) return std::is_same_v<T, double> ? T(a.luku) : T(a.kokonais);
        if (!muunnos) {
            if (sqlite3_open_v2(":memory:", &muisti, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(muisti, "SELECT ?1", -1, &muunnos, nullptr) != SQLITE_OK)
                throw Virhe(virhe::MuuTietokantavirhe, QString::fromUtf8(sqlite3_errmsg(muisti)));
        }
        const std::string_view t = tavut(a);
        if (a.tyyppi == SQLITE_TEXT)
            sqlite3_bind_text(muunnos, 1, t.data(), int(t.size()), SQLITE_STATIC);
        else
            sqlite3_bind_blob(muunnos, 1, t.data(), int(t.size()), SQLITE_STATIC);
        T v = 0;
        if (sqlite3_step(muunnos) == SQLITE_ROW) v = lue(muunnos);
        sqlite3_reset(muunnos);
        sqlite3_clear_bindings(muunnos);
        return v;
    }
};

Viipalelukija::Viipalelukija(Tietokanta& db, const Kysely& kysely, bool edelle) : t_(std::make_unique<Tila>())
{
    if (kysely.avain.isEmpty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Viipaleittain luettavalta kyselyltä puuttuu avain."));
    Tila& t = *t_;
    t.db = &db;
    t.kahva = db.kahva();
    if (!t.kahva) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    t.edelle = edelle;
    t.avaimet = kysely.avain;
    t.avaimia = int(kysely.avain.size());
    t.rajaSarake = kysely.raja;
    t.keskeytykset = db.Keskeytyksia();
    t.alku = QStringLiteral("SELECT %1, %2 FROM %3").arg(kysely.sarakkeet, kysely.avain.join(QStringLiteral(", ")), kysely.taulu);
    t.jarjestys = QStringLiteral(" ORDER BY ") + kysely.avain.join(QStringLiteral(", "));
    t.lauseet.resize(size_t(2 * t.avaimia + 1));
    t.viimeinen.resize(size_t(t.avaimia));
    if (!kysely.raja.isEmpty()) {
        // The taulu text may carry INDEXED BY, which the largest value
        // must not be bound to: the table's name alone is its first word.
        const QString taulu = kysely.taulu.section(QStringLiteral(" INDEXED BY "), 0, 0);
        const QVariant suurin = db.Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(kysely.raja, taulu));
        t.rajattu = true;
        if (suurin.isNull()) t.loppu = true;
        t.raja = suurin.toLongLong();
    }
    const int sarakkeita = t.lause(0).Sarakkeita();
    t.sarakkeita = sarakkeita;
    t.n = sarakkeita - t.avaimia;
    t.muunnetut.resize(size_t(t.n));
}

Viipalelukija::~Viipalelukija() = default;

bool Viipalelukija::Seuraava()
{
    Tila& t = *t_;
    if (!t.db->kahva()) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    for (std::string& s : t.muunnetut) s.clear();
    if (t.nyt && t.rivi + 1 < t.nyt->riveja) {
        ++t.rivi;
        return true;
    }
    if (!t.edelle) {
        if (!t.nyt) t.nyt = std::make_unique<Viipale>();
        t.rivi = -1;
        while (!t.loppu) {
            t.lue(*t.nyt);
            if (t.nyt->riveja > 0) {
                t.rivi = 0;
                return true;
            }
        }
        t.nyt->riveja = 0;
        return false;
    }
    if (!t.tuotanto) {
        if (t.loppu && !t.nyt) return false;
        // The connection is the helper's from now until the walk ends.
        t.varaus.emplace(t.kahva);
        t.tuotanto.emplace(2, [&t](Luovutus<std::unique_ptr<Viipale>>& jono) {
            const dbapu::EsilukuSaie oma(t.kahva);
            while (!t.loppu) {
                auto vapaa = jono.Kierratetty();
                std::unique_ptr<Viipale> v = vapaa ? std::move(*vapaa) : std::make_unique<Viipale>();
                t.lue(*v);
                if (v->riveja > 0) jono.Anna(std::move(v));
            }
        });
    }
    if (t.nyt) t.tuotanto->Palauta(std::move(t.nyt));
    t.rivi = -1;
    std::optional<std::unique_ptr<Viipale>> v;
    try {
        v = t.tuotanto->Ota();
    } catch (...) {
        t.varaus.reset();
        throw;
    }
    if (!v) {
        t.varaus.reset();
        return false;
    }
    t.nyt = std::move(*v);
    t.rivi = 0;
    return true;
}

qint64 Viipalelukija::Viipaleita() const { return t_->viipaleita.load(); }

int Viipalelukija::Sarakkeita() const { return t_->n; }

bool Viipalelukija::OnNull(int i) const { return t_->solu(i).tyyppi == SQLITE_NULL; }

bool Viipalelukija::OnLuku(int i) const
{
    const int tyyppi = t_->solu(i).tyyppi;
    return tyyppi == SQLITE_INTEGER || tyyppi == SQLITE_FLOAT;
}

Lukija::Laji Viipalelukija::Tyyppi(int i) const
{
    switch (t_->solu(i).tyyppi) {
    case SQLITE_NULL: return Lukija::Laji::Null;
    case SQLITE_INTEGER: return Lukija::Laji::Kokonaisluku;
    case SQLITE_FLOAT: return Lukija::Laji::Reaaliluku;
    case SQLITE_TEXT: return Lukija::Laji::Teksti;
    default: return Lukija::Laji::Tavut;
    }
}

double Viipalelukija::Luku(int i) const
{
    return t_->luvuksi<double>(i, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); });
}

qint64 Viipalelukija::Kokonaisluku(int i) const
{
    return t_->luvuksi<qint64>(i, [](sqlite3_stmt* s) { return qint64(sqlite3_column_int64(s, 0)); });
}

std::string_view Viipalelukija::Utf8(int i) const
{
    // The engine's text of a value: a text's or a blob's bytes, an
    // integer's decimal figure, a real in the engine's "%!.15g" form.
    Tila& t = *t_;
    Solu& a = const_cast<Solu&>(t.solu(i));
    switch (a.tyyppi) {
    case SQLITE_NULL: return {};
    case SQLITE_BLOB:
        // The engine turns a blob read as text into a text.
        a.tyyppi = SQLITE_TEXT;
        [[fallthrough]];
    case SQLITE_TEXT: return t.tavut(a);
    default: break;
    }
    std::string& s = t.muunnetut[size_t(i)];
    if (s.empty()) {
        char puskuri[64];
        if (a.tyyppi == SQLITE_INTEGER)
            s.assign(puskuri, std::to_chars(puskuri, puskuri + sizeof puskuri, a.kokonais).ptr);
        else
            s = sqlite3_snprintf(int(sizeof puskuri), puskuri, "%!.15g", a.luku);
    }
    return s;
}

QString Viipalelukija::Teksti(int i) const
{
    const std::string_view v = Utf8(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QVariant Viipalelukija::Arvo(int i) const
{
    // As dbapu::LueArvo gives a value read in place.
    const Solu& a = t_->solu(i);
    switch (a.tyyppi) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER:
        if (a.kokonais >= std::numeric_limits<int>::min() && a.kokonais <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(a.kokonais));
        return QVariant(static_cast<qlonglong>(a.kokonais));
    case SQLITE_FLOAT: return QVariant(a.luku);
    case SQLITE_TEXT: {
        const std::string_view t = t_->tavut(a);
        return QVariant(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    default: {
        const std::string_view t = t_->tavut(a);
        return QVariant(QByteArray(t.data(), qsizetype(t.size())));
    }
    }
}
