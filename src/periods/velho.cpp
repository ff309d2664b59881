/*
 * Proposes a file name for a new period, tells why a chosen path cannot be used, and creates the
 * period database at that path. The check returns its message as text and shows nothing itself.
 * The creation does not call the check, so the caller runs it first. The new database is filled
 * under a temporary name and moved to the chosen path as the last step.
 */
#include "periods/velho.h"

#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"

#include <QFileInfo>

QString KaksiEkaaKirjainta(const QString& teksti)
{
    QString t;
    for (const QChar c : teksti) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            t += c;
        if (t.size() == 2)
            break;
    }
    return t;
}

QString VelhonTiedostoehdotus(const QString& yritys, int vuosi)
{
    // "Oy Esimerkki Ab" and 2007 give "Oy07.qop": 2007 % 100 is 7, padded to two digits. A company
    // name without any letter A-Z or a-z gives just "07.qop".
    return KaksiEkaaKirjainta(yritys) + QStringLiteral("%1").arg(vuosi % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(".qop");
}

QString VelhonPolunVirhe(const QString& polku)
{
    const QFileInfo f(polku);
    const QString nimi = f.fileName();
    // The base is the name less its last four characters: "ab07.qop" leaves "ab07" and passes,
    // "abc07.qop" leaves five characters and is refused.
    const QString perus = nimi.size() >= 4 ? nimi.left(nimi.size() - 4) : QString();
    if (perus.size() > 4)
        return KielelleRuu(QStringLiteral("Anna tilikausitietokannalle nimi, jossa on enintään 4 merkkiä ja tarkenne, esim. ab07.qop"));
    const UusiNimi tila = UudenNimenTila(f.absolutePath(), nimi, QStringLiteral(".qop"));
    if (tila == UusiNimi::Tyhja)
        return KielelleRuu(QStringLiteral("Anna tiedostolle jokin nimi"));
    if (tila == UusiNimi::OnJo)
        return KielelleRuu(QStringLiteral("Tiedosto ")) + polku + KielelleRuu(QStringLiteral(" on jo levyllä. Anna jokin toinen nimi."));
    for (const QChar c : nimi)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')))
            return KielelleRuu(QStringLiteral("Tilikausitietokannan nimessä saa olla vain piste, numeroita 0..9 ja kirjaimia a..z ja A..Z"));
    const QFileInfo kansio(f.absolutePath());
    if (!kansio.isDir() || !kansio.isWritable())
        return KielelleRuu(QStringLiteral("Kansioon ")) + f.absolutePath() + KielelleRuu(QStringLiteral(" ei voi tallentaa. Valitse toinen kansio."));
    return QString();
}

void KirjoitaVelhoOmatLevylle(const QString& polku, const QString& yritys, const QString& kausi)
{
    LuonninVaihe(QStringLiteral("luonti"));
    // Made in the target's own folder, so that taking it into use is a rename within one folder.
    OmaValiaikainen tmp = UusiTilikausiValiaikaisena(QFileInfo(polku).absolutePath());
    {
        auto db = Tietokanta::Avaa(tmp.Polku());
        Tapahtuma t(*db);
        LuonninVaihe(QStringLiteral("omat"));
        LisaaOmatTiedot(*db, yritys, kausi, QString());
        t.Vahvista();
        // The connection is closed before the file itself is moved below.
        db->Sulje();
    }
    LuonninVaihe(QStringLiteral("kayttoon"));
    OtaTilikausiKayttoon(std::move(tmp), polku);
}
