/*
 * Holds one open keyword database for the whole program. Lookups and additions both go through
 * AsetaIskusanaRs, which opens the file on demand and changes it when gTyoKansio points elsewhere,
 * so they also work right after SuljeIskusanat.
 */
#include "entry/iskusanat.h"

#include "common/globals.h"
#include "platform/db/tietokanta.h"

#include <QFileInfo>
#include <memory>

namespace {
struct Tila {
    std::unique_ptr<Tietokanta> db;
    QString polku;
};
Tila& tila()
{
    static Tila t;
    return t;
}
}  // namespace

Tietokanta& AsetaIskusanaRs()
{
    Tila& t = tila();
    const QString polku = gTyoKansio + QStringLiteral("iskusana.oma");
    // The old database is released before the new one is opened. If opening throws, db stays empty
    // and the next call tries again.
    if (!t.db || t.polku != polku) {
        t.db.reset();
        t.db = QFileInfo::exists(polku) ? Tietokanta::Avaa(polku) : Tietokanta::Luo(polku);
        t.polku = polku;
    }
    if (!t.db->OnkoTaulu(QStringLiteral("Iskusanat")))
        t.db->LuoTaulu(QStringLiteral("Iskusanat"),
                       {{QStringLiteral("Iskusana"), Kenttatyyppi::Teksti, 255},
                        {QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 255}},
                       true);
    return *t.db;
}

void SuljeIskusanat()
{
    tila().db.reset();
    tila().polku.clear();
}

std::optional<QString> IskusananTili(const QString& iskusana)
{
    Tietokanta& db = AsetaIskusanaRs();
    const auto rivit = db.Rivit(QStringLiteral("SELECT Tilinumero FROM Iskusanat WHERE Iskusana = ? "
                                               "ORDER BY Rivijarjestys LIMIT 1"),
                                {iskusana});
    // nullopt means no such keyword; a stored row with an empty account gives an empty string
    // instead.
    if (rivit.empty()) return std::nullopt;
    return rivit.front().value(0).toString();
}

void LisaaIskusana(const QString& iskusana, const QString& tilinumero)
{
    Tietokanta& db = AsetaIskusanaRs();
    // Existing words are not checked for. A repeated keyword becomes another row.
    db.Suorita(QStringLiteral("INSERT INTO Iskusanat (Iskusana, Tilinumero, Rivijarjestys) VALUES (?, ?, ?)"),
               {iskusana, tilinumero, db.SeuraavaAvain(QStringLiteral("Iskusanat"))});
}
