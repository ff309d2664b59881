/*
 * Maintains the rows of Kirjausluntit: puts an example into an empty table, renumbers the rows
 * into text order, empties the table and opens a blank row at a chosen place. Seeding and clearing
 * share one insert helper, so the example looks the same after both.
 */
#include "entry/kirjausluntit.h"

#include "common/kaannos.h"
#include "platform/db/tietokanta.h"

namespace {
const QString kLuntit = QStringLiteral("Kirjausluntit");

void lisaaEsimerkki(Tietokanta& db)
{
    db.Suorita(QStringLiteral("INSERT INTO Kirjausluntit (Lunttiteksti, %1) VALUES (?, ?)").arg(Lainaa(kRivijarjestys)),
               {KielellePap(QStringLiteral("esimerkki")), db.SeuraavaAvain(kLuntit)});
}
}  // namespace

bool AlustaKirjausluntit(Tietokanta& db)
{
    if (db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausluntit")).toLongLong() > 0) return false;
    lisaaEsimerkki(db);
    return true;
}

void JarjestaKirjausluntit(Tietokanta& db)
{
    // The new order takes the old keys in ascending order.
    const auto jarjestys = db.Rivit(QStringLiteral("SELECT %1 FROM Kirjausluntit ORDER BY Lunttiteksti, %1").arg(Lainaa(kRivijarjestys)));
    const auto avaimet = db.Rivit(QStringLiteral("SELECT %1 FROM Kirjausluntit ORDER BY %1").arg(Lainaa(kRivijarjestys)));
    Tapahtuma t(db);
    const QString sql = QStringLiteral("UPDATE Kirjausluntit SET %1 = ? WHERE %1 = ?").arg(Lainaa(kRivijarjestys));
    // Negated keys keep a new key from colliding with an old one that another row still holds.
    // With c, a, b at keys 1, 2, 3, the rows a, b, c first get -1, -2, -3, and the update after
    // the loop turns them into 1, 2, 3.
    for (size_t i = 0; i < jarjestys.size(); ++i) db.Suorita(sql, {-avaimet[i][0].toLongLong(), jarjestys[i][0]});
    db.Suorita(QStringLiteral("UPDATE Kirjausluntit SET %1 = -%1").arg(Lainaa(kRivijarjestys)));
    t.Vahvista();
}

void TyhjennaKirjausluntit(Tietokanta& db)
{
    Tapahtuma t(db);
    db.Suorita(QStringLiteral("DELETE FROM Kirjausluntit"));
    lisaaEsimerkki(db);
    t.Vahvista();
}

qint64 LisaaEteenKirjausLuntti(Tietokanta& db, qint64 avain)
{
    qint64 paikka = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausluntit")).toLongLong();
    if (avain >= 0)
        paikka = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausluntit WHERE %1 < ?").arg(Lainaa(kRivijarjestys)), {avain})
                     .toLongLong();
    return db.LisaaRivit(kLuntit, paikka, 1).front();
}
