/*
 * Makes timestamped copies of a period database and accepts a copy only after opening it again and
 * comparing it with its source. The two backup functions each name a target folder from the
 * current time and pass source and target to VarmistettuKopio. That function throws Virhe inside
 * itself and hands the reason out as text, which its callers log or show. Naming a folder does not
 * create it; the copying step does, so a name is free only at the moment it was chosen.
 */
#include "platform/system/kirjoituskohde.h"
#include "taxaccount/alvtilivarmuus.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Row counts of the chart, the rate table and every journal.
QStringList rivimaarat(Tietokanta& db)
{
    QStringList l;
    // Each entry reads "name=count" and follows the order Taulut gives, so two lists are equal
    // only when the tables, their order and their counts all agree.
    for (const QString& t : db.Taulut())
        if (t.compare(QStringLiteral("Tilikartta"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("ALVkannat"), Qt::CaseInsensitive) == 0 || t.startsWith(QStringLiteral("pvk")))
            l << t + QLatin1Char('=') + db.Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(t))).toString();
    return l;
}

void kerro(bool onnistui, const QString& lahde, const QString& kohde)
{
    MsgBox((onnistui ? QStringLiteral("Kopiointi onnistui") : QStringLiteral("Kopioinnissa tapahtui virhe")) + QLatin1Char('\n') +
               lahde + QStringLiteral(" ->") + kohde,
           vbOKOnly,
           onnistui ? QStringLiteral("ONNISTUI, KOPIOITU VANHAT ALVIT KANSIOON") : QStringLiteral("EI ONNISTUNUT"));
}

}  // namespace

QString VanhatAlvitKansio(const QString& qop, const QDateTime& aika)
{
    // The inner QFileInfo drops the file name and the outer one keeps the last folder:
    // "/data/Firma/2024.qop" gives "Firma".
    const QString yritys = QFileInfo(QFileInfo(qop).absolutePath()).fileName();
    const QString pohja = gJuurenPolku + kVanhatAlvitKansio + QLatin1Char('/') + yritys + QLatin1Char('/') +
                          aika.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString kansio = pohja;
    // The suffix is always built from the plain name, giving "-2" and then "-3", not "-2-3". The
    // closing slash is added after the loop so that the number belongs to the folder name.
    for (int n = 2; QFileInfo::exists(kansio); ++n) kansio = pohja + QLatin1Char('-') + QString::number(n);
    return kansio + QLatin1Char('/');
}

QString AutomaattinenVarmuuskansio(const QString& qop, const QDateTime& aika)
{
    // The whole folder path is flattened into one name: "C:/data/firma" becomes "C__data_firma",
    // since both the colon and the slash turn into an underscore.
    QString kansio = IlmanLoppuviivoja(QFileInfo(qop).absolutePath());
    kansio.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
    const QString pohja =
        gJuurenPolku + kPuunVarmuuskansio + QLatin1Char('/') + kansio + QLatin1Char('_') + aika.toString(QStringLiteral("yyyyMMddhhmmss"));
    QString tulos = pohja;
    for (int n = 2; QFileInfo::exists(tulos); ++n) tulos = pohja + QLatin1Char('-') + QString::number(n);
    return tulos + QLatin1Char('/');
}

bool VarmistettuKopio(const QString& lahde, const QString& kohde, QString* syy)
{
    try {
        // Tested before any folder is made, so an earlier copy is never written over and the call
        // fails with a reason instead.
        if (QFileInfo::exists(kohde)) throw Virhe(virhe::PolkuVirhe, QStringLiteral("Kopio on jo olemassa: ") + kohde);
        LuoKansiot(QFileInfo(kohde).absolutePath());
        QStringList odotetut;
        {
            // The counts are taken over the same read-only connection that makes the copy. The
            // block ends the use of the source before the copy is opened for checking.
            auto db = Tietokanta::Avaa(lahde, true);
            odotetut = rivimaarat(*db);
            db->KopioiTiedostoon(kohde);
        }
        auto kopio = Tietokanta::Avaa(kohde, true);
        // The copy is the source page for page: the quick check finds a
        // damaged or cut copy, and the row counts below find a short one.
        const QString eheys = kopio->Eheystarkistus(true);
        // The check answers with a text, and anything but "ok" is carried into the reason.
        if (eheys != QStringLiteral("ok")) throw Virhe(virhe::EiTietokanta, QStringLiteral("Kopio ei ole eheä: ") + eheys);
        if (rivimaarat(*kopio) != odotetut)
            throw Virhe(virhe::EiTietokanta, QStringLiteral("Kopion rivimäärät eroavat alkuperäisestä."));
        return true;
    } catch (const Virhe& v) {
        // Only Virhe becomes a false return; an exception of another type passes on to the caller.
        if (syy) *syy = v.viesti;
        return false;
    }
}

QString VarmuuskopioidenKertomus(const QStringList& kopiot)
{
    // No copies give an empty text, and otherwise the text starts with a blank line, so a caller
    // can append the result to its message without testing the list.
    if (kopiot.isEmpty()) return QString();
    return (kopiot.size() == 1 ? QStringLiteral("\n\nVarmuuskopio ennen muutosta:\n")
                               : QStringLiteral("\n\nVarmuuskopiot ennen muutosta:\n")) +
           kopiot.join(QLatin1Char('\n'));
}

bool VarmuuskopioiVanhatAlvitKansioon(const QString& qop, const QString& wtr, int tila, QString* kopioKansio)
{
    const QString kansio = VanhatAlvitKansio(qop, QDateTime::currentDateTime());
    const QString kohde = kansio + QFileInfo(qop).fileName();
    QString syy;
    const bool ok = VarmistettuKopio(qop, kohde, &syy);
    if (!ok) {
        // The reason is passed on here because the message shown by kerro names only the two
        // paths.
        se_KirjaaPulma(Virhe(virhe::PolkuVirhe, syy), 20240811, QStringLiteral("frmLisaaALVtilit"),
                       QStringLiteral("VarmuuskopioiVanhatAlvitKansioon"));
        kerro(false, qop, kohde);
        return false;
    }
    // The result of Suojaa is ignored on purpose of the return value: that speaks of the database
    // copy alone. The target folder exists by now, because VarmistettuKopio created it.
    Suojaa(20240811, QStringLiteral("frmLisaaALVtilit"), QStringLiteral("VarmuuskopioiVanhatAlvitKansioon"), [&] {
        KopioiTiedostoksi(wtr, kansio + QFileInfo(wtr).fileName(), Olemassaoleva::Virhe);
    });
    if (tila == 2) kerro(true, qop, kohde);
    if (kopioKansio) *kopioKansio = kansio;
    return true;
}

bool AutomaattinenVarmuuskopio(const QString& qop, QString* kohde)
{
    const QString polku = AutomaattinenVarmuuskansio(qop, QDateTime::currentDateTime()) + QFileInfo(qop).fileName();
    // Set before the copying, so the caller has the path even when false is returned; the folder
    // output of VarmuuskopioiVanhatAlvitKansioon is set only on success.
    if (kohde) *kohde = polku;
    QString syy;
    if (VarmistettuKopio(qop, polku, &syy)) return true;
    MsgBox(QStringLiteral("Varmuuskopiointi epäonnistui, tilikarttaa ei muutettu.\n") + qop + QStringLiteral(" ->") + polku +
               QLatin1Char('\n') + syy,
           vbExclamation);
    return false;
}
