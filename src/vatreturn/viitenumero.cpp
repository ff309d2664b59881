/*
 * Looks up a year's reference number in three steps: the year's own row, then the row of the
 * latest year, and last a question whose answer is stored for the year asked. A number borrowed
 * from another year is returned but not stored, so a later row for the year itself takes over.
 */
#include "vatreturn/viitenumero.h"

#include "common/pulma.h"
#include "company/perustiedot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>

QString fe_ViitenumeroVuodelle(int vuosi, const QString& polku)
{
    QString tulos;
    Suojaa(3698, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_ViitenumeroVuodelle"), [&] {
        if (!QFileInfo::exists(polku)) se_LuoViitetietokanta(polku);
        auto db = Tietokanta::Avaa(polku);
        const QString v = QString::number(vuosi);
        // A table without the row order column is read in `rowid` order, so the first row found is
        // still well defined.
        const QString jarjestys = db->OnkoRivijarjestys(QStringLiteral("Viitteet")) ? kRivijarjestys : QStringLiteral("rowid");
        const auto oma = db->Rivit(
            QStringLiteral("SELECT IFNULL(Viitenumero, '') FROM Viitteet WHERE Vuosi = ? ORDER BY %1 LIMIT 1").arg(jarjestys), {v});
        if (!oma.empty()) {
            tulos = oma.front()[0].toString();
            return;
        }
        const auto viimeisin = db->Rivit(
            QStringLiteral("SELECT IFNULL(Viitenumero, '') FROM Viitteet ORDER BY Vuosi COLLATE BINARY DESC LIMIT 1"));
        if (!viimeisin.empty()) {
            tulos = viimeisin.front()[0].toString();
            return;
        }
        tulos = InputBox(QStringLiteral("Syötä oma-aloitteisten verojen viitenumero "), QString(), QString());
        // With a row order column the new row needs its own key there, hence the two forms of the
        // insert.
        if (db->OnkoRivijarjestys(QStringLiteral("Viitteet")))
            db->Suorita(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero, %1) VALUES (?, ?, ?)").arg(kRivijarjestys),
                        {v, tulos, db->SeuraavaAvain(QStringLiteral("Viitteet"))});
        else
            db->Suorita(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)"), {v, tulos});
    });
    return tulos;
}
