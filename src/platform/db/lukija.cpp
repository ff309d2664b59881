#include "platform/db/lukija.h"

#include "platform/db/kopiorivit.h"
#include "platform/db/lause.h"
#include "platform/system/luovutus.h"

#include <sqlite3.h>

#include <exception>
#include <optional>

// The rows read ahead by a helper thread, a batch at a time, copied out of
// the statement (dbapu::Kopiorivit). A few batches are in flight; the caller
// hands each back when it has walked it.
class Lukija::Esiluku : public dbapu::Kopiorivit {
public:
    Esiluku(dbapu::Lause& lause)
        : Kopiorivit(lause.Sarakkeita(), lause.Sarakkeita()), lause_(lause), n_(lause.Sarakkeita()),
          varaus_(std::in_place, sqlite3_db_handle(lause.s())),
          tuotanto_(kEria - 2, [this](Luovutus<std::unique_ptr<dbapu::Solurivit>>& jono) { tyo(jono); })
    {
    }
    ~Esiluku() override { tuotanto_.Pysayta(); }

private:
    static constexpr int kEria = 4;
    static constexpr int kRivejaErassa = 256;

    bool seuraavaEra() override { return dbapu::SeuraavaEra(tuotanto_, nyt_, varaus_); }

    void tyo(Luovutus<std::unique_ptr<dbapu::Solurivit>>& jono)
    {
        sqlite3_stmt* s = lause_.s();
        // The connection is this thread's alone meanwhile and opened
        // without the engine's lock, so the values read need no protection.
        const dbapu::EsilukuSaie oma(sqlite3_db_handle(s));
        for (;;) {
            auto vapaa = jono.Kierratetty();
            std::unique_ptr<dbapu::Solurivit> e = vapaa ? std::move(*vapaa) : std::make_unique<dbapu::Solurivit>();
            e->riveja = 0;
            e->solut.resize(size_t(kRivejaErassa) * size_t(n_));
            e->tavut.clear();
            bool loppu = false;
            std::exception_ptr virhe;
            try {
                while (e->riveja < kRivejaErassa) {
                    if (!lause_.Askel()) {
                        loppu = true;
                        break;
                    }
                    dbapu::KopioiSolut(s, n_, e->solut.data() + size_t(e->riveja) * size_t(n_), e->tavut);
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
    // The connection is the helper's while the walk lives.
    // The helper steps it no more once the last batch or its failure has
    // come: the walk has ended, and the connection is free again.
    std::optional<dbapu::EsilukuVaraus> varaus_;
    // Declared last: the helper is stopped and joined before anything it uses goes.
    Tuotanto<std::unique_ptr<dbapu::Solurivit>> tuotanto_;
};

struct Lukija::Tila {
    Tietokanta* db = nullptr;
    dbapu::Lause lause;
    // The rows copied out (read ahead, or a walk of its own); declared
    // after the statement: the helper stops before it goes.
    std::unique_ptr<dbapu::Kopiorivit> kopiot;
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
    t_->kopiot = std::make_unique<Esiluku>(t_->lause);
}

Lukija::Lukija(Tietokanta& db, std::unique_ptr<dbapu::Kopiorivit> rivit) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->kopiot = std::move(rivit);
}

Lukija::~Lukija() = default;

bool Lukija::Seuraava()
{
    // The statement outlives a closed database (the engine keeps the
    // connection for it), but it must not read on.
    if (!t_->db->kahva()) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    if (t_->kopiot) return t_->kopiot->Seuraava();
    return t_->lause.Askel();
}

void Lukija::AloitaAlusta()
{
    if (t_->kopiot) throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Edelle lukeva kysely ei ala alusta."));
    t_->lause.Nollaa();
}

void Lukija::Sido(int i, qint64 arvo)
{
    if (t_->kopiot) throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Edelle lukevaan kyselyyn ei sidota arvoja."));
    t_->lause.SidoInt(i, arvo);
}

int Lukija::Sarakkeita() const { return t_->kopiot ? t_->kopiot->Sarakkeita() : t_->lause.Sarakkeita(); }

namespace {
int SarakkeenTyyppi(sqlite3_stmt* s, int i) { return sqlite3_column_type(s, i); }
}  // namespace

bool Lukija::OnNull(int i) const
{
    return (t_->kopiot ? t_->kopiot->Tyyppi(i) : SarakkeenTyyppi(t_->lause.s(), i)) == SQLITE_NULL;
}

bool Lukija::OnLuku(int i) const
{
    const int tyyppi = t_->kopiot ? t_->kopiot->Tyyppi(i) : SarakkeenTyyppi(t_->lause.s(), i);
    return tyyppi == SQLITE_INTEGER || tyyppi == SQLITE_FLOAT;
}

Lukija::Laji Lukija::Tyyppi(int i) const
{
    return dbapu::Lajiksi(t_->kopiot ? t_->kopiot->Tyyppi(i) : SarakkeenTyyppi(t_->lause.s(), i));
}

double Lukija::Luku(int i) const
{
    return t_->kopiot ? t_->kopiot->Luku(i) : sqlite3_column_double(t_->lause.s(), i);
}

qint64 Lukija::Kokonaisluku(int i) const
{
    return t_->kopiot ? t_->kopiot->Kokonaisluku(i) : sqlite3_column_int64(t_->lause.s(), i);
}

std::string_view Lukija::Utf8(int i) const
{
    if (t_->kopiot) return t_->kopiot->Utf8(i);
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
    return t_->kopiot ? t_->kopiot->Arvona(i) : t_->lause.Sarake(i);
}
