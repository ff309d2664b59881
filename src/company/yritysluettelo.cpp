/*
 * Lists, searches, creates and deletes the company folders under the data root.
 * LataaYritysluettelo sets gJuurenPolku with a closing slash, and the creating and deleting
 * functions rely on that path. A company without a stored name gets one from its period databases,
 * and a file there that turns out not to be a database may be moved aside while the user is told.
 * Creating a company also makes it the open one through the global paths; deleting one also takes
 * it off the owner records of shared folders.
 */
#include "company/yritysluettelo.h"

#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/oikeudet.h"
#include "company/perustiedot.h"
#include "company/tilikausitietokanta.h"
#include "company/yhteisomistajat.h"
#include "company/yritystunniste.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

bool KelpoTiedostonimi(const QString& nimi)
{
    // The answer is joined to a folder path, so it must be one plain name: a separator or ".."
    // would move the file to another folder.
    if (nimi.isEmpty() || nimi == QLatin1String(".") || nimi == QLatin1String("..") ||
        nimi.contains(QLatin1Char('/')) || nimi.contains(QLatin1Char('\\')))
        return false;
    for (QChar c : nimi)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// Moves an unreadable period database aside in its own folder. An empty
// answer to the name question leaves the file where it is, and so does a
// session of another running copy that has the file open (the user is told).
void SiirraSivuun(const QString& kansio, const QString& tiedosto)
{
    const QString polku = kansio + QLatin1Char('/') + tiedosto;
    // Held to the end: no session opens the file while it is moved.
    std::unique_ptr<Kayttolukko> varaus;
    try {
        varaus = VaraaTilikausitiedosto(polku);
    } catch (const Virhe& v) {
        MsgBox(v.viesti + QStringLiteral("\nSitä ei siirretty sivuun."), vbOKOnly + vbExclamation);
        return;
    }
    // Cuts the three letters "qop" and keeps the dot: "2020.qop" becomes "2020.bak".
    QString uusi = tiedosto.left(tiedosto.size() - 3) + QStringLiteral("bak");
    MsgBox(QStringLiteral("Tietokanta '") + kansio + QLatin1Char('/') + tiedosto +
           QStringLiteral("' ei ole tilikausitietokannan muotoinen. Jotta kirjanpito-ohjelman saisi käyntiin, muutan "
                          "sen nimeksi '") +
           uusi + QStringLiteral("', jolloin se ei enää näy eikä häiritse kirjanpito-ohjelmaa."));
    // The question comes only when the target exists. After a no the new name goes through the
    // same test, so a second name already in use is asked about as well; a yes leaves the loop and
    // the old file is replaced.
    while (QFileInfo::exists(kansio + QLatin1Char('/') + uusi) &&
           MsgBox(QStringLiteral("Tiedosto '") + uusi + QStringLiteral("' on jo levyllä. Tallennanko vanhan päälle?"),
                  vbYesNo + vbDefaultButton2, QStringLiteral("Tiedosto on jo levyllä")) == vbNo) {
        QString vastaus;
        for (;;) {
            vastaus = InputBox(QStringLiteral("Minkänimiseksi tiedosto siirretään?"),
                               QStringLiteral("Tiedosto '") + kansio + QLatin1Char('/') +
                                   tiedosto.left(tiedosto.size() - 3) + QStringLiteral("bak' on jo levyllä"),
                               uusi)
                          .trimmed();
            // Returning here also frees the reservation, which `varaus` holds.
            if (vastaus.isEmpty())
                return;
            if (KelpoTiedostonimi(vastaus))
                break;
            MsgBox(QStringLiteral("Nimessä ei saa olla kansiota eikä ohjausmerkkejä: ") + vastaus, vbExclamation);
        }
        uusi = vastaus;
    }
    // One rename replaces an existing target in one step; the database
    // itself is never deleted before its new name exists.
    SiirraTiedostoksi(kansio + QLatin1Char('/') + tiedosto, kansio + QLatin1Char('/') + uusi, Olemassaoleva::Korvataan);
    // No period of that name is left to lock.
    QFile::remove(Kayttolukko::Tiedosto(polku));
}

// The company name of the folder's period databases: the last in name order
// whose OmatTiedot has a row.
QString NimiTilikausista(const QString& kansio)
{
    // The names are sorted upwards and then reversed, so the loop starts from the last one and
    // stops at the first database that has a row.
    QStringList kannat = QDir(kansio).entryList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name);
    std::reverse(kannat.begin(), kannat.end());
    for (const QString& k : kannat) {
        try {
            auto db = Tietokanta::Avaa(kansio + QLatin1Char('/') + k, true);
            if (db->TaulunNimi(QStringLiteral("OmatTiedot")) != QLatin1String("OmatTiedot"))
                continue;
            const auto rivit = db->Rivit(QStringLiteral("SELECT YrityksenNimi FROM OmatTiedot"));
            // The first row decides even when its name is empty; earlier databases are not opened
            // after it.
            if (!rivit.empty())
                return rivit.front().value(0).toString();
        } catch (const Virhe& v) {
            if (v.numero == virhe::EiTietokanta) {
                // The search goes on with the next database whether or not the user let the file
                // be moved.
                SiirraSivuun(kansio, k);
                continue;
            }
            // A locked database ends the search with no name, so an earlier period does not supply
            // one in its place. The caller then stores nothing, and the next load tries again.
            if (OnLukitusvirhe(v.numero))
                return QString();
            throw;
        }
    }
    return QString();
}

QString Literaaliksi(const QString& teksti)
{
    QString t;
    for (QChar c : teksti) {
        // Brackets make a wildcard stand for itself in the pattern: "A*B#1" becomes "A[*]B[#]1".
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            t += QLatin1Char('[') + c + QLatin1Char(']');
        else
            t += c;
    }
    return t;
}

}  // namespace

QList<YritysRivi> LataaYritysluettelo()
{
    QList<YritysRivi> tulos;
    gJuurenPolku = fe_apppath();
    // Other code appends folder and file names straight to this path, so the closing slash must be
    // there.
    if (!gJuurenPolku.endsWith(QLatin1Char('/')))
        gJuurenPolku += QLatin1Char('/');
    for (const QString& kansio : YritysKansiot()) {
        QString vaihe = QStringLiteral("Form_Load, vaihe = 5 -3- ") + kansio;
        YritysRivi r;
        r.kansio = kansio;
        Suojaa(0, QStringLiteral("formYritykset"), QStringLiteral("LataaYrityksetFormi"), [&] {
            // This return leaves only the lambda: the company is skipped and the loop goes on.
            if (!gPaakayttaja && !ss_OnkoHenkilolleSallittuKansio(gKayttajanimi, kansio))
                return;
            const QString perus = PerusTiedosto(kansio);
            r.ytunnus = fe_LueAsetus(perus, QStringLiteral("perus"), QStringLiteral("txtTieto(3)"));
            // Field 13 goes before field 0; the databases are opened only when both are empty.
            r.nimi = fe_LueAsetus(perus, QStringLiteral("perus"), QStringLiteral("txtTieto(13)"));
            if (r.nimi.isEmpty())
                r.nimi = fe_LueAsetus(perus, QStringLiteral("perus"), QStringLiteral("txtTieto(0)"));
            if (r.nimi.isEmpty()) {
                r.nimi = NimiTilikausista(kansio);
                // The name found is stored in field 13, which is read first, so the next load need
                // not open the databases for this company.
                if (!r.nimi.isEmpty())
                    se_IniKirjoita(perus, QStringLiteral("perus"), QStringLiteral("txtTieto(13)"), r.nimi);
            }
            // Added as the last step, so a company whose reading throws does not appear half
            // filled.
            tulos << r;
        }, &vaihe);
    }
    std::stable_sort(tulos.begin(), tulos.end(), [](const YritysRivi& a, const YritysRivi& b) {
        const int v = VertaaSuomi(a.nimi, b.nimi);
        // Companies of the same name are ordered by folder, so their order does not depend on how
        // the folders were listed.
        return v != 0 ? v < 0 : a.kansio < b.kansio;
    });
    return tulos;
}

int EtsiYritys(const QList<YritysRivi>& rivit, const QString& teksti, bool vainNimella, int nykyinen)
{
    const QString kuvio = QLatin1Char('*') + Literaaliksi(teksti) + QLatin1Char('*');
    const auto osuu = [&](const YritysRivi& r) {
        return JetLike(r.nimi, kuvio) || (!vainNimella && (JetLike(r.kansio, kuvio) || JetLike(r.ytunnus, kuvio)));
    };
    // Starts after the current row and then wraps to the top. With five rows and `nykyinen` 2 the
    // order is 3, 4 and then 0 onwards, so a sole match on row 2 is found again; -1 searches from
    // the first row.
    for (int i = nykyinen + 1; i < rivit.size(); ++i)
        if (osuu(rivit[i]))
            return i;
    for (int i = 0; i < rivit.size(); ++i)
        if (osuu(rivit[i]))
            return i;
    return -1;
}

QString YritysluetteloTekstina(const QList<YritysRivi>& rivit)
{
    QString t;
    for (const YritysRivi& r : rivit)
        t += r.nimi + QLatin1Char('\t') + r.kansio + QLatin1Char('\t') + r.ytunnus + QStringLiteral("\r\n");
    return t;
}

QString ViisiEkaaKirjainta(const QString& nimi)
{
    QString t;
    for (QChar c : nimi) {
        // Only unaccented letters are taken, up to five: "Äly & Väli Oy" gives "lyVli". A name
        // with fewer gives a shorter result, even an empty one, which KansionNimenVirhe refuses as
        // a folder name.
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            t += c;
        if (t.size() == 5)
            break;
    }
    return t;
}

QString KansionNimenVirhe(const QString& kansio)
{
    if (kansio.isEmpty())
        return KielelleRuu(QStringLiteral("Anna hakemistolle jokin nimi"));
    // A leading dot is refused, which also rules out "." and "..", while a dot later in the name
    // is accepted. The ranges below are plain ASCII, so letters such as "ä" fail.
    bool kelpo = !kansio.startsWith(QLatin1Char('.'));
    for (QChar c : kansio)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')))
            kelpo = false;
    if (!kelpo)
        return KielelleRuu(QStringLiteral("Hakemiston nimessä saa olla vain numeroita 0..9 ja kirjaimia a..z ja A..Z"));
    // A folder of the program's own would not be listed as a company.
    if (!OnYrityksenKansionNimi(kansio))
        return KielelleRuu(QStringLiteral("Hakemiston nimi on ohjelman omassa käytössä: ")) + kansio;
    return QString();
}

bool LuoUusiYrityskansio(const QString& yrityksenNimi, const QString& kansioNimi)
{
    const QString virhe = KansionNimenVirhe(kansioNimi);
    if (!virhe.isEmpty()) {
        MsgBox(virhe);
        return false;
    }
    const QString polku = gJuurenPolku + kansioNimi;
    // Any state other than Vapaa is refused with the same message.
    if (UudenNimenTila(gJuurenPolku, kansioNimi) != UusiNimi::Vapaa) {
        MsgBox(KielelleRuu(QStringLiteral("Hakemisto on jo olemassa.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Anna jokin toinen nimi.")),
               vbExclamation);
        return false;
    }
    bool ok = false;
    Suojaa(0, QStringLiteral("formLuoUusiYritys"), QStringLiteral("cmndOK_Click"), [&] {
        // mkdir makes one level only and fails when the folder exists already. It comes before the
        // globals are set, so a failure here leaves the company open until now in place.
        if (!QDir().mkdir(polku))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Hakemistoa ei voitu luoda: ") + polku);
        gYritysKansio = polku;
        gTyoKansio = polku + QLatin1Char('/');
        LuoYrityksenTunniste(polku);
        // A new company has no checked business identity code until its
        // basic information is stored.
        KirjaaTarkistettuYtunnus(polku, QString());
        SuoritaToiminto(QStringLiteral("FontitAlusta"));
        gYrityksenNimi = yrityksenNimi;
        // Without this grant LataaYritysluettelo would leave the new company out of the list of
        // the very user who made it.
        if (!gPaakayttaja)
            ss_SalliHenkilolleKansio(gKayttajanimi, gYritysKansio);
        se_LeimaaAikaleima(gYrityksenNimi, gTyoKansio, QStringLiteral("alkoi"));
        // Set after the last step, so true means that all of them went through.
        ok = true;
    });
    return ok;
}

bool se_PoistaYritys(const QString& nimi, const QString& kansio)
{
    const QString otsikko = QStringLiteral("POISTETAAN '") + nimi + QStringLiteral("' KANSIO ") + kansio;
    // Stops an empty path and a bare drive root such as "C:/" before anything is looked up or
    // deleted.
    if (kansio.size() <= 4) {
        MsgBox(QStringLiteral("hakemisto '") + kansio + QStringLiteral("' tyhjä, ei poisteta"), vbOKOnly, otsikko);
        return false;
    }
    const auto epaonnistui = [&] {
        MsgBox(QStringLiteral("Yrityksen ") + nimi + QStringLiteral(" hakemisto ") + kansio +
                   QStringLiteral(" poistaminen ei onnistunut !"),
               vbOKOnly, QStringLiteral("Poista hakemisto Resurssienhallinnalla"));
        return false;
    };
    const QFileInfo tieto(kansio);
    const QString juuri = QFileInfo(gJuurenPolku).canonicalFilePath();
    // The folder must be a real directory, not a link, directly under the data root and without
    // subfolders, hidden ones included. The deletion below removes only files, so a subfolder
    // would make it fail halfway; testing first means nothing is lost then.
    if (!tieto.isDir() || tieto.isSymLink() || tieto.canonicalPath() != juuri ||
        !QDir(kansio).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return epaonnistui();

    const QString lf = QStringLiteral("\n");
    const int tyyli = vbYesNo + vbCritical + vbDefaultButton2;
    // The second warning is shown only after a yes to the first, and anything but yes to either
    // cancels. No is the default button in both.
    if (MsgBox(QStringLiteral("Poistetaan yrityksen") + lf + nimi + lf + QStringLiteral("aineisto hakemistosta ") +
                   kansio + lf,
               tyyli, otsikko) != vbYes ||
        MsgBox(QStringLiteral("VAROITUS:") + lf + QStringLiteral("POISTAMINEN ON LOPULLINEN") + lf +
                   QStringLiteral("POISTETTUA AINEISTOA EI VOI PALAUTTAA") + lf + lf +
                   QStringLiteral("Poistetaanko yrityksen") + lf + nimi + lf + QStringLiteral("aineisto hakemistosta ") +
                   kansio + lf,
               tyyli, otsikko) != vbYes) {
        MsgBox(QStringLiteral("Ei poistettu"), vbInformation, QStringLiteral("EI POISTETTU"));
        return false;
    }
    QDir d(kansio);
    // Hidden and system files are listed too, because one left behind would keep the folder from
    // being removed. The first file that cannot be removed ends the work; those before it are
    // already gone.
    for (const QString& t : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!d.remove(t))
            return epaonnistui();
    // rmdir removes only an empty folder, so a file that appeared after the listing makes this
    // fail and is not lost.
    if (!QDir(gJuurenPolku).rmdir(tieto.fileName()))
        return epaonnistui();
    // No record of a shared folder names the deleted company any more: a new
    // company given the same folder name takes nothing of its data.
    try {
        // Done only once the folder is gone, so a failed deletion leaves the company as an owner.
        // An error here is shown, but the result is still true, since the company itself has been
        // deleted.
        PoistaYhteiskansioidenOmistaja(kansio);
    } catch (const Virhe& v) {
        MsgBox(QStringLiteral("Yritystä ") + nimi +
                   QStringLiteral(" ei voitu poistaa Y-tunnuksen yhteisten kansioiden omistajista: ") + v.viesti,
               vbExclamation, otsikko);
    }
    MsgBox(QStringLiteral("Yrityksen ") + nimi + QStringLiteral(" hakemisto ") + kansio + QStringLiteral(" poistettu !"),
           vbOKOnly, QStringLiteral("HAKEMISTO POISTETTU"));
    return true;
}
