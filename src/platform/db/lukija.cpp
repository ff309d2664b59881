#include "platform/db/lukija.h"

#include "platform/db/lause.h"

#include <sqlite3.h>

struct Lukija::Tila {
    Tietokanta* db = nullptr;
    dbapu::Lause lause;
};

Lukija::Lukija(Tietokanta& db, const QString& sql, const QVariantList& arvot) : t_(std::make_unique<Tila>())
{
    t_->db = &db;
    t_->lause = dbapu::Lause(db.kahva(), sql);
    t_->lause.SidoKaikki(arvot);
}

Lukija::~Lukija() = default;

bool Lukija::Seuraava()
{
    // The statement outlives a closed database (the engine keeps the
    // connection for it), but it must not read on.
    if (!t_->db->kahva()) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
    return t_->lause.Askel();
}

int Lukija::Sarakkeita() const { return t_->lause.Sarakkeita(); }

bool Lukija::OnNull(int i) const { return sqlite3_column_type(t_->lause.s(), i) == SQLITE_NULL; }

bool Lukija::OnLuku(int i) const
{
    const int tyyppi = sqlite3_column_type(t_->lause.s(), i);
    return tyyppi == SQLITE_INTEGER || tyyppi == SQLITE_FLOAT;
}

bool Lukija::OnKokonaisluku(int i) const { return sqlite3_column_type(t_->lause.s(), i) == SQLITE_INTEGER; }

double Lukija::Luku(int i) const { return sqlite3_column_double(t_->lause.s(), i); }

qint64 Lukija::Kokonaisluku(int i) const { return sqlite3_column_int64(t_->lause.s(), i); }

std::string_view Lukija::Utf8(int i) const
{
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

QVariant Lukija::Arvo(int i) const { return t_->lause.Sarake(i); }
