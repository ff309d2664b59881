/*
 * Gathers the payment and contact facts of a company and finds the reference number for a year's
 * taxes. The phone lookup goes through the same read of the facts as the payment data, so both
 * give the same number.
 */
#include "vatreturn/maksutiedot.h"

#include "common/pulma.h"
#include "company/perustiedot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>

AlvMaksutiedot LueAlvMaksutiedot(const QString& kansio)
{
    const Perustiedot p = LuePerustiedot(kansio);
    // Filled by position: the order must follow the fields of AlvMaksutiedot, all of which are
    // strings, so a swap would compile unnoticed.
    return {p.tieto[10], p.tieto[17], p.tieto[18], p.tieto[11], p.tieto[19]};
}

QString AlvYhteyspuhelin(const QString& kansio)
{
    QString k = kansio;
    if (k.endsWith(QLatin1Char('/'))) k.chop(1);
    return LueAlvMaksutiedot(k).puhelin;
}

QString fe_ViitenumeroVuodelle(int vuosi, const QString& polku)
{
    QString viite;
    const bool ok = Suojaa(3698, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_ViitenumeroVuodelle"), [&] {
        if (!QFileInfo::exists(polku)) se_LuoViitetietokanta(polku);
        auto db = Tietokanta::Avaa(polku);
        const QString v = QString::number(vuosi);
        const auto oma = db->Rivit(QStringLiteral("SELECT Viitenumero FROM Viitteet WHERE Vuosi = ? ORDER BY rowid LIMIT 1"), {v});
        if (!oma.empty()) {
            viite = oma.front()[0].toString();
            return;
        }
        // Years compare as text, which puts 2024 before 2023 as long as they have four digits.
        const auto uusin = db->Rivit(QStringLiteral("SELECT Viitenumero FROM Viitteet ORDER BY CAST(Vuosi AS TEXT) DESC, rowid LIMIT 1"));
        if (!uusin.empty()) {
            viite = uusin.front()[0].toString();
            return;
        }
        viite = InputBox(QStringLiteral("Syötä oma-aloitteisten verojen viitenumero "));
        db->Suorita(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)"), {v, viite});
    });
    // After a failure the number is dropped even if it was already read or typed in.
    return ok ? viite : QString();
}
