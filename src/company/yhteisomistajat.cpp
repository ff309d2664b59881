/*
 * Keeps the owner record of each shared folder and decides who may make or join one. Before a
 * folder is made, TarkistaYhteiskansionLuonti turns the obstacle found by YhteiskansionLuonninEste
 * into a refusal for a named user or a question for the main user. Once the folder is in use,
 * KirjaaYhteiskansionOmistaja writes the first record or lets the main user add a company to it.
 * Both work on the open company in gYritysKansio, and a refusal reaches the caller as a thrown
 * Kielto. PoistaYhteiskansioidenOmistaja later strikes a deleted company off the records.
 */
#include "company/yhteisomistajat.h"
#include "platform/system/kirjoituskohde.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "common/kielto.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/perustiedot.h"
#include "company/yritysovi.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

QString OmistajaluettelonPolku(const QString& kansio)
{
    return QDir::cleanPath(kansio) + QLatin1Char('/') + kOmistajaluettelonNimi;
}

// The data root that holds the shared folder `kansio` ("<root>/rirerida/<digits>").
QString YhteiskansionJuuri(const QString& kansio)
{
    QString juuri = QDir::cleanPath(kansio);
    // Cuts the last part off twice: "/data/rirerida/12345678" becomes "/data/rirerida", then
    // "/data". Without a slash lastIndexOf gives -1, and left(-1) would return the whole string,
    // so qMax turns that into an empty root.
    for (int i = 0; i < 2; ++i) juuri = juuri.left(qMax<qsizetype>(0, juuri.lastIndexOf(QLatin1Char('/'))));
    return juuri;
}

// A line of the record names a company folder directly under the data root.
bool KelpaaOmistajaksi(const QString& nimi)
{
    // The name is later joined to the data root, so a separator or ".." would let a line of the
    // record point outside it.
    return OnYrityksenKansionNimi(nimi) && !nimi.contains(QLatin1Char('/')) && !nimi.contains(QLatin1Char('\\')) &&
           nimi != QLatin1String("..");
}

}  // namespace

QString YhteiskansionKielto()
{
    return QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuuluu yritykselle, "
                          "jonka kirjanpitoon sinulla ei ole oikeutta.");
}

bool OnOmistajaluettelo(const QString& suhteellinen)
{
    QString numerot;
    if (!YhteiskansiossaNumerot(suhteellinen, numerot) || numerot.isEmpty()) return false;
    const QStringList osat = suhteellinen.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Exactly three parts, as in "rirerida/12345678/omistajat.oma": a file of the same name deeper
    // in the folder is not the record. Case is ignored, so "OMISTAJAT.OMA" counts too.
    return osat.size() == 3 && osat[2].compare(kOmistajaluettelonNimi, Qt::CaseInsensitive) == 0;
}

bool LueOmistajaluettelo(const QString& kansio, QStringList& kansiot)
{
    kansiot.clear();
    const QString polku = OmistajaluettelonPolku(kansio);
    const QFileInfo tieto(polku);
    // exists() follows links and is false for a link whose target is gone. Such a link still
    // counts as a record and goes on to the reading; taken as no record, it would let
    // KirjaaYhteiskansionOmistaja write the open company in as sole owner without a question.
    if (!tieto.exists() && !tieto.isSymLink()) return false;
    const QString juuri = YhteiskansionJuuri(kansio);
    for (const QString& rivi : LueRivit(polku, Koodisivu::Utf8)) {
        const QString nimi = rivi.trimmed();
        // A line of another form names no company: it adds no owner, and a
        // record without any owner leaves the folder to no one.
        if (!KelpaaOmistajaksi(nimi)) continue;
        const QString k = juuri + QLatin1Char('/') + nimi;
        // A company repeated in the record is kept once, at its first place.
        if (!kansiot.contains(k)) kansiot << k;
    }
    return true;
}

void YtunnuksenKantajat(const QString& numerot, QStringList& kantajat, QStringList& lukemattomat)
{
    // Both lists are emptied before the early return, so a caller with no digits gets two empty
    // lists and not old contents.
    kantajat.clear();
    lukemattomat.clear();
    if (numerot.isEmpty()) return;
    // Every company's code is read to decide, and none is shown.
    const PaatoksenLuku paatos;
    for (const QString& yritys : YritysKansiot()) {
        try {
            // The stored code is reduced to its digits before comparing, since `numerot` holds
            // digits only.
            if (fe_PelkinNumeroin(LuePerustiedot(yritys).tieto[3]) == numerot) kantajat << yritys;
        } catch (const Virhe&) {
            // One unreadable company does not stop the search; the caller learns of it from the
            // separate list.
            lukemattomat << yritys;
        }
    }
}

namespace {

void KirjoitaOmistajaluettelo(const QString& kansio, const QStringList& nimet)
{
    const QString polku = OmistajaluettelonPolku(kansio);
    // A named object, because its scope must last until KirjoitaRivit has returned; an unnamed
    // temporary would be gone before the write.
    const OmanTiedostonKirjoitus oma(polku);
    KirjoitaRivit(polku, nimet, Koodisivu::Utf8);
}

// A company as a question names it: its name (the folder's when it has
// none), or with `tunnus` also its business identity code and folder.
QString YrityksenNimi(const QString& kansio, bool tunnus = false)
{
    // If the reading throws, p keeps its empty fields, so the company is named by its folder and,
    // with `tunnus`, shown as having no code. A question can thus be built even for a company
    // whose information cannot be read.
    Perustiedot p;
    try {
        p = LuePerustiedot(kansio);
    } catch (const Virhe&) {
    }
    const QString hakemisto = QFileInfo(QDir::cleanPath(kansio)).fileName();
    const QString nimi = p.tieto[0].trimmed().isEmpty() ? hakemisto : p.tieto[0].trimmed();
    if (!tunnus) return nimi;
    const QString ytunnus = p.tieto[3].trimmed();
    // Gives for example "Esimerkki Oy (Y-tunnus 1234567-8, kansio esim)".
    return nimi + QStringLiteral(" (") +
           (ytunnus.isEmpty() ? QStringLiteral("ei Y-tunnusta") : QStringLiteral("Y-tunnus ") + ytunnus) +
           QStringLiteral(", kansio ") + hakemisto + QLatin1Char(')');
}

QString Luettelona(const QStringList& kansiot, bool tunnus)
{
    QStringList nimet;
    for (const QString& k : kansiot) nimet << YrityksenNimi(k, tunnus);
    return nimet.join(QStringLiteral(", "));
}

bool SamaKansio(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and is empty for a path that does not exist. If either side
    // is empty, both are compared as cleaned text instead.
    const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
    return ka.isEmpty() || kb.isEmpty() ? QDir::cleanPath(a) == QDir::cleanPath(b) : ka == kb;
}

// The companies other than the open one that claim the code of `numerot`:
// those carrying it whose record holds it checked. A company from before
// records were kept (no record) claims it only against an open company
// whose code is not checked either: a code no window checked never
// outranks one that was, so a code written into such a company (the
// notepad rewrites "perus.oma" as any text) locks no checked company's
// user out, and two unchecked ones are left to the main user.
QStringList YtunnuksenMuutVaatijat(const QString& numerot)
{
    const bool avoinTarkistettu =
        YtunnuksenTarkistusTila(gYritysKansio, numerot) == YtunnuksenTarkistus::Tarkistettu;
    QStringList kantajat, lukemattomat, vaatijat;
    YtunnuksenKantajat(numerot, kantajat, lukemattomat);
    for (const QString& k : kantajat) {
        if (SamaKansio(k, gYritysKansio)) continue;
        const YtunnuksenTarkistus tila = YtunnuksenTarkistusTila(k, numerot);
        // A carrier in the state Tarkistamaton is left out whatever the state of the open company.
        if (tila == YtunnuksenTarkistus::Tarkistettu || (tila == YtunnuksenTarkistus::Kirjaamaton && !avoinTarkistettu))
            vaatijat << k;
    }
    return vaatijat;
}

}  // namespace

QString YhteiskansionLuonninEste(const QString& numerot)
{
    // With no digits or no open company there is nothing to judge, and the empty result means no
    // obstacle.
    if (numerot.isEmpty() || gYritysKansio.isEmpty()) return QString();
    const QString ytunnus = QStringLiteral("Y-tunnuksen yhteistä kansiota ") + YhteiskansionNimi(numerot) +
                            QStringLiteral(" ei luotu: ");
    // Only the state Tarkistamaton stops here. An open company in the state Kirjaamaton passes on
    // to the next test and is refused only if another company claims the code.
    if (YtunnuksenTarkistusTila(gYritysKansio, numerot) == YtunnuksenTarkistus::Tarkistamaton)
        return ytunnus + QStringLiteral("yrityksen Y-tunnusta ei ole tallennettu perustietoikkunassa. Tallenna Y-tunnus "
                                        "yrityksen perustietoihin perustietoikkunassa ja avaa ikkuna sitten uudelleen.");
    if (!YtunnuksenMuutVaatijat(numerot).isEmpty())
        return ytunnus + QStringLiteral("sama Y-tunnus on myös toisen yrityksen perustiedoissa. Kenen kansio on, "
                                        "päättää pääkäyttäjä avaamalla yrityksen verotili-ikkunan.");
    return QString();
}

void TarkistaYhteiskansionLuonti(const QString& kansio)
{
    // The digits come from the last part of the folder's path, so `kansio` must be named by the
    // code.
    const QString numerot = QFileInfo(QDir::cleanPath(kansio)).fileName();
    const QString este = YhteiskansionLuonninEste(numerot);
    if (este.isEmpty()) return;
    // A named user is refused before any question is built; from here on the user is the main
    // user.
    if (!gPaakayttaja) throw Kielto(virhe::LupaEvatty, este);
    const QString lf = QStringLiteral("\n");
    const QString avoin = YrityksenNimi(gYritysKansio);
    QString kysymys = QStringLiteral("Y-tunnuksen yhteistä kansiota ") + YhteiskansionNimi(numerot) +
                      QStringLiteral(" ei ole vielä luotu. Se luotaisiin yrityksen ") + YrityksenNimi(gYritysKansio, true) +
                      QStringLiteral(" omaksi.") + lf;
    // Both causes are tested again, because `este` tells only the first one found. The question
    // may need to show the two together.
    if (YtunnuksenTarkistusTila(gYritysKansio, numerot) == YtunnuksenTarkistus::Tarkistamaton)
        kysymys += lf + QStringLiteral("Yrityksen ") + avoin +
                   QStringLiteral(" Y-tunnusta ei ole tallennettu perustietoikkunassa: se on tullut perustietoihin muuta "
                                  "kautta (esimerkiksi muistiosta tai varmuuskopiosta).") +
                   lf;
    if (const QStringList muut = YtunnuksenMuutVaatijat(numerot); !muut.isEmpty())
        kysymys += lf + QStringLiteral("Sama Y-tunnus on myös näiden yritysten perustiedoissa: ") + Luettelona(muut, true) +
                   QStringLiteral(". Niiden nimetyt käyttäjät eivät pääse kansioon, ellei heillä ole oikeutta myös yritykseen ") +
                   avoin + QStringLiteral(", ja yritys liitetään kansion omistajaksi vain pääkäyttäjän luvalla.") + lf;
    kysymys += lf + QStringLiteral("Luodaanko kansio yritykselle ") + avoin + QLatin1Char('?');
    // The second button is the default, so a bare Enter means no. The exception keeps the caller
    // from going on to make the folder.
    if (MsgBox(kysymys, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Y-tunnuksen yhteinen kansio")) != vbYes)
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Y-tunnuksen yhteistä kansiota ") + YhteiskansionNimi(numerot) +
                                            QStringLiteral(" ei luotu."));
    // With the code recorded as checked, other carriers without a record of checking no longer
    // count as claimants against this company. One whose code is checked still does.
    KirjaaTarkistettuYtunnus(gYritysKansio, numerot);
}

void KirjaaYhteiskansionOmistaja(const QString& kansio)
{
    // The open company, when it is a company folder of this data root.
    const QFileInfo avoin(QDir::cleanPath(gYritysKansio));
    const QString juuri = QFileInfo(YhteiskansionJuuri(kansio)).canonicalFilePath();
    // Both roots are compared in canonical form, so a link in either path does not matter. A
    // company outside this data root, or with a name the record could not hold, returns silently
    // and nothing is written.
    if (gYritysKansio.isEmpty() || juuri.isEmpty() || QFileInfo(avoin.absolutePath()).canonicalFilePath() != juuri ||
        !KelpaaOmistajaksi(avoin.fileName()))
        return;
    const QString yritys = avoin.fileName();
    QStringList omistajat;
    // No record at all: the open company becomes the sole owner without a question. The caller
    // must therefore have passed the user through the door already.
    if (!LueOmistajaluettelo(kansio, omistajat)) {
        KirjoitaOmistajaluettelo(kansio, {yritys});
        return;
    }
    QStringList nimet;
    for (const QString& k : omistajat) nimet << QFileInfo(k).fileName();
    // An owner already recorded needs no question and no rewriting, so repeated calls leave the
    // file alone.
    if (nimet.contains(yritys)) return;
    const QString yhteiskansio = YhteiskansionNimi(QFileInfo(QDir::cleanPath(kansio)).fileName());
    if (!gPaakayttaja)
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Y-tunnuksen yhteinen kansio kuuluu toiselle yritykselle. "
                                                       "Yrityksen voi liittää sen omistajaksi vain pääkäyttäjä."));
    const QString lf = QStringLiteral("\n");
    // A record can exist and still name no valid owner, for instance after its last company was
    // deleted. The question then speaks of a company that no longer exists.
    const QString kenelle = omistajat.isEmpty()
                                ? QStringLiteral("yritykselle, jota ei enää ole")
                                : (omistajat.size() == 1 ? QStringLiteral("yritykselle ") : QStringLiteral("yrityksille ")) +
                                      Luettelona(omistajat, true);
    const QString uusi = YrityksenNimi(gYritysKansio);
    // Who loses the folder: the named users who may use it now (open to
    // every owner) and to whom the joining company is closed.
    QStringList menettavat;
    // Without this test an empty owner list would leave `kaikkiin` true for each user, and people
    // who had no access would be listed as losing it.
    if (!omistajat.isEmpty())
        for (const QString& kayttaja : ss_Kayttajanimet()) {
            bool kaikkiin = true;
            for (const QString& k : omistajat) kaikkiin = kaikkiin && ss_OnkoHenkilolleSallittuKansio(kayttaja, k);
            // With owners A and B and C joining, a user allowed to A and B but not C is listed.
            // One allowed only to A is not, as the folder was closed to that user already.
            if (kaikkiin && !ss_OnkoHenkilolleSallittuKansio(kayttaja, gYritysKansio)) menettavat << kayttaja;
        }
    const QString menetys =
        menettavat.isEmpty()
            ? QStringLiteral("Kukaan nimetyistä käyttäjistä ei menetä pääsyä kansioon.")
            : QStringLiteral("Pääsyn kansioon menettävät ne ") +
                  (omistajat.size() == 1 ? QStringLiteral("yrityksen ") : QStringLiteral("yritysten ")) +
                  Luettelona(omistajat, false) +
                  QStringLiteral(" nimetyt käyttäjät, joilla ei ole oikeutta yritykseen ") + uusi + QStringLiteral(": ") +
                  menettavat.join(QStringLiteral(", ")) + QLatin1Char('.');
    const QString kysymys = QStringLiteral("Y-tunnuksen yhteinen kansio ") + yhteiskansio + QStringLiteral(" kuuluu ") + kenelle +
                            QLatin1Char('.') + lf + lf + QStringLiteral("Liitetäänkö myös yritys ") +
                            YrityksenNimi(gYritysKansio, true) +
                            QStringLiteral(" sen omistajaksi? Kansion tiedot ovat silloin näiden yritysten yhteiset, ja "
                                           "nimetyistä käyttäjistä kansiota voivat käyttää vain ne, joilla on oikeus "
                                           "jokaiseen sen yritykseen.") +
                            lf + lf + menetys;
    if (MsgBox(kysymys, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Y-tunnuksen yhteinen kansio")) != vbYes)
        throw Kielto(virhe::LupaEvatty, QStringLiteral("Yritystä ") + yritys +
                                            QStringLiteral(" ei liitetty Y-tunnuksen yhteisen kansion omistajaksi."));
    // The record is rewritten from the names that passed LueOmistajaluettelo, old owners first, so
    // lines it skipped disappear here.
    KirjoitaOmistajaluettelo(kansio, nimet << yritys);
}

void PoistaYhteiskansioidenOmistaja(const QString& yritysKansio)
{
    const QFileInfo yritys(QDir::cleanPath(yritysKansio));
    const QString nimi = yritys.fileName();
    if (!KelpaaOmistajaksi(nimi)) return;
    // The shared folders lie beside the company folder under the same root, so the root is taken
    // from the company's own path and not from gJuurenPolku.
    const QString yhteinen = yritys.absolutePath() + QLatin1Char('/') + kYhteiskansio;
    std::optional<Virhe> virhe;
    for (const QFileInfo& kansio : QDir(yhteinen).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        try {
            QStringList omistajat;
            if (!LueOmistajaluettelo(kansio.absoluteFilePath(), omistajat)) continue;
            QStringList nimet;
            for (const QString& k : omistajat) nimet << QFileInfo(k).fileName();
            // removeAll returns how many names it took out; with zero the record is left
            // unwritten.
            if (!nimet.removeAll(nimi)) continue;
            // When the last owner goes, the record is still written, with no names, and is not
            // deleted. A missing record would let the next company in KirjaaYhteiskansionOmistaja
            // become owner without the main user's yes.
            KirjoitaOmistajaluettelo(kansio.absoluteFilePath(), nimet);
        } catch (const Virhe& v) {
            // Only the first error is kept, and it is thrown after the loop, so one bad record
            // does not hold back the others.
            if (!virhe) virhe = v;
        }
    }
    if (virhe) throw *virhe;
}
