#include "platform/db/lukija.h"

#include "platform/db/lause.h"
#include "platform/system/luovutus.h"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

// The rows read ahead by a helper thread, a batch at a time: each value's
// kind, a number's integer and real forms and the bytes of a text or a
// blob. A few batches are in flight; the caller hands each back when it has
// walked it. A text read as a number goes through the engine's own
// conversion on a private statement, so it reads as the engine reads it.
class Lukija::Esiluku {
public:
    // Kept small (24 bytes): every cell of a batch passes from the helper's
    // core to the caller's. A number keeps its integer form where a text
    // keeps the place of its bytes.
    struct Arvo {
        union {
            qint64 kokonais = 0;  // an integer or a real
            size_t alku;          // a text or a blob
        };
        double luku = 0;
        quint32 pituus = 0;
        int tyyppi = SQLITE_NULL;
    };
    static_assert(sizeof(Arvo) == 24);

    Esiluku(dbapu::Lause& lause)
        : lause_(lause), n_(lause.Sarakkeita()), muunnetut_(size_t(n_)), varaus_(std::in_place, sqlite3_db_handle(lause.s())),
          tuotanto_(kEria - 2, [this](Luovutus<std::unique_ptr<Era>>& jono) { tyo(jono); })
    {
    }
    ~Esiluku()
    {
        tuotanto_.Pysayta();
        sqlite3_finalize(muunnos_);
        sqlite3_close(muisti_);
    }
    Esiluku(const Esiluku&) = delete;
    Esiluku& operator=(const Esiluku&) = delete;

    bool Seuraava()
    {
        for (std::string& t : muunnetut_) t.clear();
        if (nyt_ && rivi_ + 1 < nyt_->riveja) {
            ++rivi_;
            return true;
        }
        if (nyt_) tuotanto_.Palauta(std::move(nyt_));
        std::optional<std::unique_ptr<Era>> e;
        try {
            e = tuotanto_.Ota();
        } catch (...) {
            varaus_.reset();
            throw;
        }
        if (!e) {
            varaus_.reset();
            return false;
        }
        nyt_ = std::move(*e);
        rivi_ = 0;
        return true;
    }

    const Arvo& arvo(int i) const
    {
        if (!nyt_ || i < 0 || i >= n_) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
        return nyt_->arvot[size_t(rivi_) * size_t(n_) + size_t(i)];
    }

    int Sarakkeita() const { return n_; }
    // A text's or a blob's bytes as stored.
    std::string_view Tavut(int i) const
    {
        const Arvo& a = arvo(i);
        return std::string_view(nyt_->tavut.data() + a.alku, a.pituus);
    }

    // The value's text as the engine gives it: a text's or a blob's bytes,
    // an integer's decimal figure, a real in the engine's "%!.15g" form.
    std::string_view Utf8(int i)
    {
        Arvo& a = const_cast<Arvo&>(arvo(i));
        switch (a.tyyppi) {
        case SQLITE_NULL: return {};
        case SQLITE_BLOB:
            // The engine turns a blob read as text into a text.
            a.tyyppi = SQLITE_TEXT;
            [[fallthrough]];
        case SQLITE_TEXT: return std::string_view(nyt_->tavut.data() + a.alku, a.pituus);
        default: break;
        }
        std::string& t = muunnetut_[size_t(i)];
        if (t.empty()) {
            char puskuri[64];
            if (a.tyyppi == SQLITE_INTEGER)
                t.assign(puskuri, std::to_chars(puskuri, puskuri + sizeof puskuri, a.kokonais).ptr);
            else
                t = sqlite3_snprintf(int(sizeof puskuri), puskuri, "%!.15g", a.luku);
        }
        return t;
    }

    // A text's or a blob's value as a number, converted as the engine
    // converts a stored value: the value goes through a statement that
    // hands it back as it is.
    template <class T, class F>
    T Luvuksi(int i, F lue)
    {
        const Arvo& a = arvo(i);
        if (a.tyyppi == SQLITE_NULL) return T(0);
        if (a.tyyppi == SQLITE_INTEGER) return T(a.kokonais);
        if (a.tyyppi == SQLITE_FLOAT) return std::is_same_v<T, double> ? T(a.luku) : T(a.kokonais);
        if (!muunnos_) {
            if (sqlite3_open_v2(":memory:", &muisti_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(muisti_, "SELECT ?1", -1, &muunnos_, nullptr) != SQLITE_OK)
                throw Virhe(virhe::MuuTietokantavirhe, QString::fromUtf8(sqlite3_errmsg(muisti_)));
        }
        const std::string_view t(nyt_->tavut.data() + a.alku, a.pituus);
        if (a.tyyppi == SQLITE_TEXT)
            sqlite3_bind_text(muunnos_, 1, t.data(), int(t.size()), SQLITE_STATIC);
        else
            sqlite3_bind_blob(muunnos_, 1, t.data(), int(t.size()), SQLITE_STATIC);
        T v = 0;
        if (sqlite3_step(muunnos_) == SQLITE_ROW) v = lue(muunnos_);
        sqlite3_reset(muunnos_);
        sqlite3_clear_bindings(muunnos_);
        return v;
    }
    double Luku(int i) { return Luvuksi<double>(i, [](sqlite3_stmt* s) { return sqlite3_column_double(s, 0); }); }
    qint64 Kokonaisluku(int i)
    {
        return Luvuksi<qint64>(i, [](sqlite3_stmt* s) { return qint64(sqlite3_column_int64(s, 0)); });
    }

private:
    static constexpr int kEria = 4;
    static constexpr int kRivejaErassa = 256;
    struct Era {
        std::vector<Arvo> arvot;
        std::string tavut;
        int riveja = 0;
    };

    void tyo(Luovutus<std::unique_ptr<Era>>& jono)
    {
        sqlite3_stmt* s = lause_.s();
        const dbapu::EsilukuSaie oma(sqlite3_db_handle(s));
        for (;;) {
            auto vapaa = jono.Kierratetty();
            std::unique_ptr<Era> e = vapaa ? std::move(*vapaa) : std::make_unique<Era>();
            e->riveja = 0;
            e->arvot.resize(size_t(kRivejaErassa) * size_t(n_));
            e->tavut.clear();
            bool loppu = false;
            std::exception_ptr virhe;
            try {
                while (e->riveja < kRivejaErassa) {
                    if (!lause_.Askel()) {
                        loppu = true;
                        break;
                    }
                    Arvo* a = e->arvot.data() + size_t(e->riveja) * size_t(n_);
                    for (int i = 0; i < n_; ++i) {
                        // The cell is taken once and read through its value:
                        // each column call enters and leaves the connection,
                        // the value calls do not. The connection is this
                        // thread's alone meanwhile and opened without the
                        // engine's lock, so the value needs no protection.
                        sqlite3_value* v = sqlite3_column_value(s, i);
                        a[i].tyyppi = sqlite3_value_type(v);
                        if (a[i].tyyppi == SQLITE_INTEGER) {
                            a[i].kokonais = sqlite3_value_int64(v);
                        } else if (a[i].tyyppi == SQLITE_FLOAT) {
                            a[i].luku = sqlite3_value_double(v);
                            a[i].kokonais = sqlite3_value_int64(v);
                        } else if (a[i].tyyppi == SQLITE_TEXT || a[i].tyyppi == SQLITE_BLOB) {
                            const void* p = a[i].tyyppi == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                                       : sqlite3_value_blob(v);
                            a[i].pituus = quint32(sqlite3_value_bytes(v));
                            a[i].alku = e->tavut.size();
                            if (p) e->tavut.append(static_cast<const char*>(p), a[i].pituus);
                            else a[i].pituus = 0;
                        }
                    }
                    ++e->riveja;
                }
            } catch (...) {
                virhe = std::current_exception();
                loppu = true;
            }
            // The rows read before a failure go first, then the failure.
            if (e->riveja > 0) jono.Anna(std::move(e));
            if (virhe) std::rethrow_exception(virhe);
            if (loppu) return;
        }
    }

    dbapu::Lause& lause_;
    const int n_;
    std::vector<std::string> muunnetut_;  // texts made for the current row's numbers
    std::unique_ptr<Era> nyt_;
    int rivi_ = -1;
    sqlite3* muisti_ = nullptr;         // the private connection of Luvuksi
    sqlite3_stmt* muunnos_ = nullptr;
    // The connection is the helper's while the walk lives.
    // The helper steps it no more once the last batch or its failure has
    // come: the walk has ended, and the connection is free again.
    std::optional<dbapu::EsilukuVaraus> varaus_;
    // Declared last: the helper is stopped and joined before anything it uses goes.
    Tuotanto<std::unique_ptr<Era>> tuotanto_;
};

struct Lukija::Tila {
    Tietokanta* db = nullptr;
    dbapu::Lause lause;
    // Declared after the statement: the helper stops before it goes.
    std::unique_ptr<Esiluku> esi;
};

Lukija::Lukija(Tietokanta& db, const QString& sql, const QVariantList& arvot) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->lause = dbapu::Lause(db.kahva(), sql);
    t_->lause.SidoKaikki(arvot);
}

Lukija::Lukija(Tietokanta& db, const QString& sql, SidotaanMyohemmin) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->lause = dbapu::Lause(db.kahva(), sql);
}

Lukija::Lukija(Tietokanta& db, const QString& sql, LueEdelle) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->lause = dbapu::Lause(db.kahva(), sql);
    t_->esi = std::make_unique<Esiluku>(t_->lause);
}

Lukija::~Lukija() = default;

bool Lukija::Seuraava()
{
    // The statement outlives a closed database (the engine keeps the
    // connection for it), but it must not read on.
    if (!t_->db->kahva()) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    if (t_->esi) return t_->esi->Seuraava();
    return t_->lause.Askel();
}

void Lukija::AloitaAlusta()
{
    if (t_->esi) throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Edelle lukeva kysely ei ala alusta."));
    t_->lause.Nollaa();
}

void Lukija::Sido(int i, qint64 arvo)
{
    if (t_->esi) throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Edelle lukevaan kyselyyn ei sidota arvoja."));
    t_->lause.SidoInt(i, arvo);
}

int Lukija::Sarakkeita() const { return t_->esi ? t_->esi->Sarakkeita() : t_->lause.Sarakkeita(); }

namespace {
int SarakkeenTyyppi(sqlite3_stmt* s, int i) { return sqlite3_column_type(s, i); }
}  // namespace

bool Lukija::OnNull(int i) const
{
    return (t_->esi ? t_->esi->arvo(i).tyyppi : SarakkeenTyyppi(t_->lause.s(), i)) == SQLITE_NULL;
}

bool Lukija::OnLuku(int i) const
{
    const int tyyppi = t_->esi ? t_->esi->arvo(i).tyyppi : SarakkeenTyyppi(t_->lause.s(), i);
    return tyyppi == SQLITE_INTEGER || tyyppi == SQLITE_FLOAT;
}

Lukija::Laji Lukija::Tyyppi(int i) const
{
    switch (t_->esi ? t_->esi->arvo(i).tyyppi : SarakkeenTyyppi(t_->lause.s(), i)) {
    case SQLITE_NULL: return Laji::Null;
    case SQLITE_INTEGER: return Laji::Kokonaisluku;
    case SQLITE_FLOAT: return Laji::Reaaliluku;
    case SQLITE_TEXT: return Laji::Teksti;
    default: return Laji::Tavut;
    }
}

double Lukija::Luku(int i) const
{
    return t_->esi ? t_->esi->Luku(i) : sqlite3_column_double(t_->lause.s(), i);
}

qint64 Lukija::Kokonaisluku(int i) const
{
    return t_->esi ? t_->esi->Kokonaisluku(i) : sqlite3_column_int64(t_->lause.s(), i);
}

std::string_view Lukija::Utf8(int i) const
{
    if (t_->esi) return t_->esi->Utf8(i);
    sqlite3_stmt* s = t_->lause.s();
    const unsigned char* teksti = sqlite3_column_text(s, i);
    if (!teksti) return {};
    return std::string_view(reinterpret_cast<const char*>(teksti), size_t(sqlite3_column_bytes(s, i)));
}

QString Lukija::Teksti(int i) const
{
    const std::string_view v = Utf8(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QVariant Lukija::Arvo(int i) const
{
    if (!t_->esi) return t_->lause.Sarake(i);
    // As dbapu::LueArvo gives a value read in place.
    const Esiluku::Arvo& a = t_->esi->arvo(i);
    switch (a.tyyppi) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER:
        if (a.kokonais >= std::numeric_limits<int>::min() && a.kokonais <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(a.kokonais));
        return QVariant(static_cast<qlonglong>(a.kokonais));
    case SQLITE_FLOAT: return QVariant(a.luku);
    case SQLITE_TEXT: {
        const std::string_view t = t_->esi->Tavut(i);
        return QVariant(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    default: {
        const std::string_view t = t_->esi->Tavut(i);
        return QVariant(QByteArray(t.data(), qsizetype(t.size())));
    }
    }
}
