#include "platform/db/viipalelukija.h"

#include "platform/db/kopiorivit.h"
#include "platform/db/lause.h"
#include "platform/system/luovutus.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace {

// A key value kept for the next slice's start, with its own bytes.
struct Avainarvo {
    int tyyppi = SQLITE_NULL;
    qint64 kokonais = 0;
    double luku = 0;
    std::string tavut;
};

// The walk's state: its statements, where it stands, and the reading of a
// slice.
struct Kulku {
    Tietokanta* db = nullptr;
    sqlite3* kahva = nullptr;
    int n = 0;       // the columns read
    int avaimia = 0;  // the key's columns, read after them
    int sarakkeita = 0;
    bool edelle = false;
    bool rajattu = false;
    bool avainOnRaja = false;  // the key is the bound's column alone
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
    int riveja = Viipalelukija::kRivejaViipaleessa;  // rows of a slice at most
    std::atomic<qint64> viipaleita{0};  // counted by the helper, asked by the caller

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
    void otaAvain(const dbapu::Solurivit& v)
    {
        if (v.riveja == 0) return;
        const dbapu::Solu* r = v.solut.data() + size_t(v.riveja - 1) * size_t(sarakkeita);
        for (int j = 0; j < avaimia; ++j) {
            const dbapu::Solu& s = r[n + j];
            Avainarvo& a = viimeinen[size_t(j)];
            a.tyyppi = s.tyyppi;
            a.kokonais = s.tyyppi == SQLITE_TEXT || s.tyyppi == SQLITE_BLOB ? 0 : s.kokonais;
            a.luku = s.luku;
            if (s.tyyppi == SQLITE_TEXT || s.tyyppi == SQLITE_BLOB) a.tavut.assign(v.tavut.data() + s.alku, s.pituus);
            else a.tavut.clear();
        }
    }

    // Appends the row `s` stands on to `v`.
    void kopioi(sqlite3_stmt* s, dbapu::Solurivit& v)
    {
        const size_t alku = size_t(v.riveja) * size_t(sarakkeita);
        if (v.solut.size() < alku + size_t(sarakkeita)) v.solut.resize(alku + size_t(sarakkeita));
        dbapu::KopioiSolut(s, sarakkeita, v.solut.data() + alku, v.tavut);
        ++v.riveja;
    }

    // Reads the next slice into `v`: rows until `riveja` (or `enintaan`) or the
    // slice's time has passed, each statement reset before it returns, so
    // no lock is held after it.
    void lue(dbapu::Solurivit& v) { lue(v, riveja); }
    void lue(dbapu::Solurivit& v, int enintaan)
    {
        v.riveja = 0;
        v.tavut.clear();
        if (loppu) return;
        if (db->Keskeytyksia() != keskeytykset) dbapu::HeitaSqlite(kahva, SQLITE_INTERRUPT);
        ++viipaleita;
        const auto raja_ = std::chrono::steady_clock::now() + Viipalelukija::kViipaleenAika;
        if (aloitettu) vaihe = avaimia;
        while (!loppu && v.riveja < enintaan) {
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
                    if (v.riveja >= enintaan) break;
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
                // Keyed by the bound alone, the walk has read its last row
                // at the bound's value: no slice more is needed to see it.
                if (avainOnRaja && viimeinen[0].tyyppi == SQLITE_INTEGER && viimeinen[0].kokonais >= raja) loppu = true;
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
};

}  // namespace

// The slices as the rows of a walk: read on the caller's thread, or ahead by
// a helper while the caller handles the slices before.
class Viipalelukija::Viipaleet : public dbapu::Kopiorivit {
public:
    explicit Viipaleet(std::unique_ptr<Kulku> k) : Kopiorivit(k->n, k->sarakkeita), k_(std::move(k)) {}
    ~Viipaleet() override { tuotanto_.reset(); }

    qint64 Viipaleita() const { return k_->viipaleita.load(); }

private:
    static constexpr int kEnsimmainenViipale = 256;

    bool seuraavaEra() override
    {
        Kulku& k = *k_;
        if (!k.edelle) {
            if (!nyt_) nyt_ = std::make_unique<dbapu::Solurivit>();
            while (!k.loppu) {
                k.lue(*nyt_);
                if (nyt_->riveja > 0) return true;
            }
            nyt_->riveja = 0;
            return false;
        }
        if (!tuotanto_) {
            if (k.loppu && !nyt_) return false;
            // The connection is the helper's from now until the walk ends.
            varaus_.emplace(k.kahva);
            tuotanto_.emplace(2, [&k](Luovutus<std::unique_ptr<dbapu::Solurivit>>& jono) {
                const dbapu::EsilukuSaie oma(k.kahva);
                // The first slices are short and grow to the full size: the
                // caller starts on the first rows while the rest are read.
                int koko = std::min(kEnsimmainenViipale, k.riveja);
                while (!k.loppu) {
                    auto vapaa = jono.Kierratetty();
                    std::unique_ptr<dbapu::Solurivit> v = vapaa ? std::move(*vapaa) : std::make_unique<dbapu::Solurivit>();
                    k.lue(*v, koko);
                    koko = std::min(koko * 2, k.riveja);
                    if (v->riveja > 0) jono.Anna(std::move(v));
                }
            });
        }
        return dbapu::SeuraavaEra(*tuotanto_, nyt_, varaus_);
    }

    std::unique_ptr<Kulku> k_;
    std::optional<dbapu::EsilukuVaraus> varaus_;
    // Stopped and joined first: the helper reads through k_.
    std::optional<Tuotanto<std::unique_ptr<dbapu::Solurivit>>> tuotanto_;
};

namespace {

std::unique_ptr<Kulku> UusiKulku(Tietokanta& db, const Viipalelukija::Kysely& kysely, bool edelle)
{
    if (kysely.avain.isEmpty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Viipaleittain luettavalta kyselyltä puuttuu avain."));
    auto k = std::make_unique<Kulku>();
    Kulku& t = *k;
    t.db = &db;
    t.kahva = db.kahva();
    if (!t.kahva) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    t.edelle = edelle;
    t.avaimet = kysely.avain;
    t.avaimia = int(kysely.avain.size());
    t.rajaSarake = kysely.raja;
    t.avainOnRaja = !kysely.raja.isEmpty() && kysely.avain == QStringList{kysely.raja};
    if (kysely.riveja > 0) t.riveja = kysely.riveja;
    t.keskeytykset = db.Keskeytyksia();
    t.alku = QStringLiteral("SELECT %1, %2 FROM %3").arg(kysely.sarakkeet, kysely.avain.join(QStringLiteral(", ")), kysely.taulu);
    t.jarjestys = QStringLiteral(" ORDER BY ") + kysely.avain.join(QStringLiteral(", "));
    t.lauseet.resize(size_t(2 * t.avaimia + 1));
    t.viimeinen.resize(size_t(t.avaimia));
    if (!kysely.raja.isEmpty()) {
        std::optional<qint64> suurin = kysely.suurin;
        if (!suurin) {
            // The taulu text may carry INDEXED BY, which the largest value
            // must not be bound to: the table's name alone is its first word.
            const QString taulu = kysely.taulu.section(QStringLiteral(" INDEXED BY "), 0, 0);
            const QVariant v = db.Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(kysely.raja, taulu));
            if (!v.isNull()) suurin = v.toLongLong();
        }
        t.rajattu = true;
        t.loppu = !suurin;
        t.raja = suurin.value_or(0);
    }
    t.sarakkeita = t.lause(0).Sarakkeita();
    t.n = t.sarakkeita - t.avaimia;
    return k;
}

}  // namespace

Viipalelukija::Viipalelukija(Tietokanta& db, const Kysely& kysely, bool edelle)
    : Viipalelukija(db, new Viipaleet(UusiKulku(db, kysely, edelle)))
{
}

Viipalelukija::Viipalelukija(Tietokanta& db, Viipaleet* viipaleet)
    : Lukija(db, std::unique_ptr<dbapu::Kopiorivit>(viipaleet)), viipaleet_(viipaleet)
{
}

Viipalelukija::~Viipalelukija() = default;

qint64 Viipalelukija::Viipaleita() const { return viipaleet_->Viipaleita(); }
