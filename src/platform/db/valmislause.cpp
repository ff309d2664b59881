/*
 * Runs one prepared statement many times over. The constructor prepares it and picks a conversion
 * for each result column, the binding calls fill its parameters, and Seuraava steps through the
 * rows, with Aja as the loop for a statement whose rows are not read. The flag kesken ties the
 * steps into one run: Seuraava sets it and Nollaa clears it. A reset keeps the bindings, so a
 * batch needs to bind only the values that change between runs.
 */
#include "platform/db/valmislause.h"

#include "platform/db/lause.h"

#include <sqlite3.h>
#include <cstring>
#include <string>
#include <vector>

void TekstinUtf8(QStringView teksti, std::string& kohde) { dbapu::Utf8(teksti, kohde); }

void SidottavaUtf8(std::string_view teksti, std::string& kohde)
{
    if (dbapu::SailyyQStringina(teksti.data(), teksti.size()))
        kohde.assign(teksti);
    else
        dbapu::Utf8(QString::fromUtf8(teksti.data(), qsizetype(teksti.size())), kohde);
}

struct ValmisLause::Tila {
    Tietokanta* db = nullptr;
    dbapu::Lause lause;
    std::vector<dbapu::Muunnos> muunnokset;
    bool kesken = false;  // stepped and not yet reset
    // The UTF-8 of texts bound by SidoTeksti or converted by SidoUtf8, one
    // buffer per parameter. The engine reads a bound buffer in place, so the
    // list is sized once and never grows (a move would strand a short text's
    // bytes); a parameter the statement lacks gets the spare, and the engine
    // refuses it.
    std::vector<std::string> muunnetut;
    std::string ylimaarainen;
    std::string& puskuri(int i)
    {
        return i >= 1 && size_t(i) <= muunnetut.size() ? muunnetut[size_t(i) - 1] : ylimaarainen;
    }
};

ValmisLause::ValmisLause(Tietokanta& db, const QString& sql) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->lause = dbapu::Lause(db.kahva(), sql, true);
    t_->muunnetut.resize(size_t(sqlite3_bind_parameter_count(t_->lause.s())));
    const int n = t_->lause.Sarakkeita();
    t_->muunnokset.assign(size_t(n), dbapu::Muunnos::Luonnollinen);
    for (int i = 0; i < n; ++i) {
        Kenttatyyppi tyyppi;
        int koko = 0;
        const char* d = sqlite3_column_decltype(t_->lause.s(), i);
        // A result column that is an expression has no declared type (d is null) and keeps
        // Luonnollinen, as does one whose type TulkitseTyyppi does not accept.
        if (d && dbapu::TulkitseTyyppi(QByteArray(d), tyyppi, koko))
            t_->muunnokset[size_t(i)] = dbapu::MuunnosTyypille(tyyppi);
    }
}

ValmisLause::~ValmisLause() = default;

int ValmisLause::Parametreja() const { return sqlite3_bind_parameter_count(t_->lause.s()); }

void ValmisLause::Sido(int i, const QVariant& arvo)
{
    // A null QString goes to the general Sido with the other types; only a text that is not null
    // is encoded into the parameter's own buffer.
    if (arvo.typeId() != QMetaType::QString || arvo.isNull()) return t_->lause.Sido(i, arvo);
    SidoTeksti(i, *static_cast<const QString*>(arvo.constData()));
}

void ValmisLause::SidoLuku(int i, double arvo)
{
    const int rc = sqlite3_bind_double(t_->lause.s(), i, arvo);
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(t_->db->kahva(), rc);
}

void ValmisLause::SidoKokonaisluku(int i, qint64 arvo) { t_->lause.SidoInt(i, arvo); }

void ValmisLause::SidoNull(int i) { t_->lause.SidoNull(i); }

void ValmisLause::SidoTeksti(int i, QStringView teksti)
{
    dbapu::SidoTeksti(t_->db->kahva(), t_->lause.s(), i, teksti, t_->puskuri(i));
}

void ValmisLause::SidoUtf8(int i, std::string_view teksti)
{
    const char* p = teksti.data();
    size_t n = teksti.size();
    // Only a text that a QString would alter is encoded again, into the parameter's buffer.
    // Otherwise the engine reads the caller's own bytes, since SQLITE_STATIC makes no copy.
    if (!dbapu::SailyyQStringina(p, n)) {
        std::string& puskuri = t_->puskuri(i);
        dbapu::Utf8(QString::fromUtf8(p, qsizetype(n)), puskuri);
        p = puskuri.data();
        n = puskuri.size();
    }
    // An empty text is bound as one, never as Null.
    const int rc = sqlite3_bind_text(t_->lause.s(), i, n ? p : "", int(n), SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_RANGE)
            throw Virhe(virhe::LiianVahanParametreja, QStringLiteral("Lauseessa ei ole parametria %1.").arg(i));
        dbapu::HeitaSqlite(t_->db->kahva(), rc);
    }
}

void ValmisLause::SidoUtf8Sellaisenaan(int i, std::string_view teksti)
{
    // Bound with its length only when a NUL of its own lies inside.
    const bool nul = std::memchr(teksti.data(), 0, teksti.size()) != nullptr;
    // With -1 the engine finds the end by the closing NUL. A NUL inside would cut the text short
    // there, so "a", NUL, "b" is bound with its length, 3.
    const int rc = sqlite3_bind_text(t_->lause.s(), i, teksti.empty() ? "" : teksti.data(), nul ? int(teksti.size()) : -1,
                                     SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        if (rc == SQLITE_RANGE)
            throw Virhe(virhe::LiianVahanParametreja, QStringLiteral("Lauseessa ei ole parametria %1.").arg(i));
        dbapu::HeitaSqlite(t_->db->kahva(), rc);
    }
}

bool ValmisLause::Seuraava()
{
    sqlite3* d = t_->db->kahva();
    if (!d) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    // Done once for each run, before its first step, not for every row.
    if (!t_->kesken) {
        t_->db->TarkistaTapahtuma();
        dbapu::PuhdistaVektorit();  // the callers hash account numbers between runs
    }
    // If Askel throws, the flag stays set until Nollaa, and a further Seuraava would skip the
    // checks above; Aja therefore resets before it rethrows.
    t_->kesken = true;
    const bool rivi = t_->lause.Askel();
    // The end of the rows resets at once, so the next Seuraava starts a new run with the same
    // bindings.
    if (!rivi) Nollaa();
    return rivi;
}

void ValmisLause::Nollaa()
{
    sqlite3_reset(t_->lause.s());
    t_->kesken = false;
}

int ValmisLause::Aja()
{
    try {
        while (Seuraava()) {
        }
    } catch (...) {
        Nollaa();
        throw;
    }
    // The engine's count is that of the connection's latest INSERT, UPDATE or DELETE; a SELECT
    // leaves it as it was.
    return sqlite3_changes(t_->db->kahva());
}

int ValmisLause::Suorita(const QVariantList& arvot)
{
    t_->lause.SidoKaikki(arvot);
    return Aja();
}

bool ValmisLause::OnNull(int i) const { return sqlite3_column_type(t_->lause.s(), i) == SQLITE_NULL; }

qint64 ValmisLause::Kokonaisluku(int i) const { return sqlite3_column_int64(t_->lause.s(), i); }

std::string_view ValmisLause::Utf8(int i) const
{
    sqlite3_stmt* s = t_->lause.s();
    // The text is asked for before its length: this call may convert the value, and the byte count
    // must be that of the converted text. The integer 1910 gives "1910" and 4.
    const unsigned char* teksti = sqlite3_column_text(s, i);
    if (!teksti) return {};
    return std::string_view(reinterpret_cast<const char*>(teksti), size_t(sqlite3_column_bytes(s, i)));
}

QVariant ValmisLause::Arvo(int i) const
{
    // An index outside the result columns falls back to Luonnollinen instead of reading past the
    // list.
    const auto m = i >= 0 && size_t(i) < t_->muunnokset.size() ? t_->muunnokset[size_t(i)] : dbapu::Muunnos::Luonnollinen;
    return t_->lause.Sarake(i, m);
}
