/*
 * Works out and checks where a backup goes, then makes it, either as a plain folder copy or as a
 * packed archive of one period. For the folder copy, a typed path is tidied by TarkistaHakemisto,
 * spread into five candidate targets by HakePaneelit and tested against the source by
 * ItsensaPaalleVirhe. KopioiHakemistoon repeats none of those path checks; it applies the access
 * rules and throws a Kielto on refusal, so its caller must catch. VarmuuskopioiLevykkeelle instead
 * talks to the user itself and reports through message boxes and a bool. The functions keep no
 * state between calls.
 */
#include "periods/varmuuskopiointi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "company/yritysovi.h"
#include "periods/varmuusarkisto.h"
#include "platform/db/virhe.h"
#include "platform/forms/odotusikkuna.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// Gives the last folder name of the data root with a slash before it: "/srv/data" yields "/data".
// A root shorter than two characters, such as "/" or an empty one, has no folder name to take, so
// gVKProjekti stands in.
QString juurenOsa(const QString& juuri)
{
    const QString j = IlmanLoppuviivoja(juuri);
    return QLatin1Char('/') + (j.size() < 2 ? gVKProjekti : QFileInfo(j).fileName());
}

}  // namespace

// The list order must match the enumerators of Alikansio. For base "/b", root "/srv/data", company
// folder "abc" and 7 March 2026 it gives "/b/data/abc", "/b/07/data/abc", "/b/03/data/abc",
// "/b/20260307/data/abc" and "/b/0307/data/abc". The day, month and month-and-day folders
// therefore come round again, while the full date does not.
QStringList HakePaneelit(const QString& polku, const QString& juuri, const QString& yrityskansio, bool kaikki,
                         const QDate& paiva)
{
    // A copy of all companies ends at the root's name, since the company folders come below it by
    // themselves.
    const QString c = kaikki ? QString() : QLatin1Char('/') + QFileInfo(IlmanLoppuviivoja(yrityskansio)).fileName();
    const QString r = juurenOsa(juuri);
    const QString dd = paiva.toString(QStringLiteral("dd")), mm = paiva.toString(QStringLiteral("MM")),
                  yyyy = paiva.toString(QStringLiteral("yyyy"));
    return {polku + r + c, polku + QLatin1Char('/') + dd + r + c, polku + QLatin1Char('/') + mm + r + c,
            polku + QLatin1Char('/') + yyyy + mm + dd + r + c, polku + QLatin1Char('/') + mm + dd + r + c};
}

QString TarkistaHakemisto(QString& polku, int tapa, bool eiTarkistusta)
{
    if (eiTarkistusta && tapa != 2) return QString();
    // Taken before the trimming, so that dropping outer blanks alone already counts as a change.
    const QString alku = polku;
    QString tulos;
    polku = polku.trimmed();
    if (polku.contains(QLatin1Char(' ')) &&
        MsgBox(QStringLiteral("Hakemistopolussa '") + polku + QStringLiteral("' on välilyöntejä.\r\nPoistetaanko ne?"),
               vbQuestion + vbYesNo, QStringLiteral("POISTETAANKO VÄLILYÖNNIT HAKEMISTOPOLUSTA")) == vbYes)
        polku.remove(QLatin1Char(' '));
    // The tilde is expanded before the test for a leading slash, which it would otherwise fail.
    // With the home folder "/home/x", "~/kopiot" becomes "/home/x/kopiot"; a form such as "~muu"
    // is left as typed.
    if (polku == QLatin1String("~") || polku.startsWith(QLatin1String("~/")))
        polku = QDir::homePath() + polku.mid(1);
    polku = IlmanLoppuviivoja(polku);
    if (!polku.startsWith(QLatin1Char('/'))) {
        MsgBox(QStringLiteral("Hakemistopolun pitää alkaa kauttaviivalla (/). Tarkista.\r\n\r\n"
                              "Jos kuitenkaan kauttaviivaa ei pidä olla, ruksaa kohta [x] älä tarkista hakemistopolkua"),
               vbExclamation, QStringLiteral("Hakemistopolku ei ala kauttaviivalla"));
        tulos = QStringLiteral("korjaa");
    }
    if (polku != alku) tulos = QStringLiteral("muutettu");
    return tulos;
}

QString ItsensaPaalleVirhe(const QString& polku, VarmuusKohde mita, Alikansio mihin, const QString& suoraKohde,
                           const QString& juuri, const QString& yrityskansio)
{
    if (polku.trimmed().isEmpty()) return QStringLiteral("Syötä hakemisto, jonka alle varmuuskopio tehdään.");
    const QString s = IlmanLoppuviivoja(mita == VarmuusKohde::KaikkiYritykset ? juuri : yrityskansio);
    // Only the direct target is compared. Both sides go through cleanPath, so "/d//abc" and
    // "/d/abc" count as the same folder.
    if (mihin == Alikansio::Suoraan && QDir::cleanPath(s) == QDir::cleanPath(suoraKohde))
        return QStringLiteral("En voi tehdä varmuuskopiota niihin kansioihin, joissa itse ohjelma ja/tai alkuperäinen aineisto on. "
                              "Muuta 'Kopioimalla hakemistoon'-kohdassa olevaa polkumääritystä tai aseta pallukka muuhun "
                              "kohtaan kuin 'suoraan ylläolevan polun alle'.");
    return QString();
}

// Puts each folder directly under the root, hidden ones included, to the door and stops at the
// first one closed.
QString KaikkienYritystenEste(const QString& juuri)
{
    // The refusal names no company: which companies are closed to him is
    // no business of the user refused.
    for (const QFileInfo& f : QDir(juuri).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!YrityksenTiedostonEste(f.absoluteFilePath()).isEmpty())
            return QStringLiteral("Sinulla ei ole oikeutta kaikkien yritysten kirjanpitoon: kaikkien yritysten "
                                  "varmuuskopion voi tehdä vain käyttäjä, jolla on oikeus jokaiseen yritykseen. "
                                  "Valitse 'Tämä yritys' tai 'Tämä tilikausi'.");
    return QString();
}

QString KaikkienYritystenKohteenEste(const QString& kohde)
{
    // The folder of the data root the target lies in is a company's when it
    // holds a company's books: its basic information, its access list or a
    // period. A folder the backups themselves made there ("varmuus") holds
    // none.
    const QString kansio = PolunYritysKansio(kohde);
    // A target in no company folder of the data root needs no further look.
    if (kansio.isEmpty()) return QString();
    bool yritys = false;
    // One matching file name is enough. Letter case is ignored, so "PERUS.OMA" marks a company
    // folder as well as "perus.oma" does.
    for (const QString& n : QDir(kansio).entryList(QDir::Files | QDir::Hidden))
        yritys = yritys || n.compare(QStringLiteral("perus.oma"), Qt::CaseInsensitive) == 0 ||
                 n.compare(QStringLiteral("muutieto.oma"), Qt::CaseInsensitive) == 0 ||
                 n.endsWith(QStringLiteral(".qop"), Qt::CaseInsensitive);
    if (!yritys) return QString();
    return QStringLiteral("Kaikkien yritysten varmuuskopiota ei tehdä yrityksen kansioon, sillä yrityksen käyttäjät "
                          "näkisivät siitä muidenkin yritysten kirjanpidon. Valitse kansio yritysten kansioiden "
                          "ulkopuolelta.");
}

KopiointiTulos KopioiHakemistoon(VarmuusKohde mita, const QString& kohde, const QString& juuri,
                                 const QString& yrityskansio, const QString& tilikausi)
{
    if (mita == VarmuusKohde::KaikkiYritykset) {
        // Both refusals come before the first write, so a refused run leaves nothing behind.
        if (const QString este = KaikkienYritystenEste(juuri); !este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
        if (const QString este = KaikkienYritystenKohteenEste(kohde); !este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
    }
    // The copy is written into `kohde`: not into a company the user may not open.
    TarkistaYrityksenTiedosto(kohde);
    KopiointiTulos t;
    const QString yritys = IlmanLoppuviivoja(yrityskansio);
    switch (mita) {
    case VarmuusKohde::KaikkiYritykset:
        se_LuoHaketKopTstot(IlmanLoppuviivoja(juuri), kohde, QString(), QString(), QString(), t);
        break;
    case VarmuusKohde::TamaYritys:
        se_LuoHaketKopTstot(yritys, kohde, QString(), QString(), QString(), t);
        break;
    case VarmuusKohde::TamaTilikausi:
        // The period is passed as a bare file name, "2026.qop" from "/srv/data/abc/2026.qop",
        // together with the folder it lies in and the extension this limit applies to.
        se_LuoHaketKopTstot(yritys, kohde, yritys, QFileInfo(tilikausi).fileName(), QStringLiteral("qop"), t);
        break;
    }
    return t;
}

// Returns false alike for an empty folder, a closed target, a declined overwrite, the user's stop
// and a failure; true comes only after the archive is written.
bool VarmuuskopioiLevykkeelle(const QString& tietokanta, const QString& kansio, const QString& tapa)
{
    if (kansio.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Syötä kansio, johon pakattu varmuuskopio tallennetaan."), vbExclamation,
               QStringLiteral("VARMUUSKOPIOINTI"));
        return false;
    }
    // This path serves the door and the overwrite question, while the writer below is given only
    // the folder. ArkistonNimi must therefore give the name the writer uses, or the question would
    // concern another file.
    const QString kohde = IlmanLoppuviivoja(kansio) + QLatin1Char('/') + ArkistonNimi(tietokanta);
    // The archive is written: only where the user may keep books.
    if (!SaakoAvataYrityksenTiedoston(kohde)) return false;
    if (tapa != QStringLiteral("ainapäälle") && QFileInfo::exists(kohde) &&
        MsgBox(KielelleRuu(QStringLiteral("Tilikaudesta on aiempi varmuuskopio.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Kopioinko päälle?")),
               vbYesNo + vbExclamation) != vbYes)
        return false;
    ArkistonTiedot a;
    // The panel's earlier state is kept here because both the normal end and the handler must put
    // it back.
    const TilapaneelinTila ohje = TilapaneelinTiedot(panlOhje);
    try {
        // The hourglass and the wait window live inside the try block, so both are destroyed
        // before any closing message box opens.
        Tiimalasi lasi;
        AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral("Teen varmuuskopiota. Odota...")));
        // Lets the panel text be drawn before the work begins.
        DoEvents();
        // A missing folder is made, as the folder method makes its folders.
        LuoKansiot(IlmanLoppuviivoja(kansio));
        Odotusikkuna odota(QStringLiteral("VARMUUSKOPIOINTI"), KielelleRuu(QStringLiteral("Teen varmuuskopiota")), QStringLiteral("Mt"),
                           true);
        a = KirjoitaTilikausiarkisto(tietokanta, kansio, 6, odota.Seuraa());
        AsetaTilapaneelinTila(panlOhje, ohje);
    } catch (const Virhe& v) {
        AsetaTilapaneelinTila(panlOhje, ohje);
        // The user's stop: no archive was written, and he knows it.
        if (v.numero == virhe::Keskeytetty) return false;
        MsgBox(QStringLiteral("Varmuuskopiota ei tehty:\n") + v.viesti, vbExclamation, QStringLiteral("VARMUUSKOPIOINTI"));
        return false;
    }
    MsgBox(QStringLiteral("Varmuuskopio tallennettiin tiedostoon ") + a.polku + QStringLiteral(" (") +
               QLocale(QLocale::Finnish).formattedDataSize(a.koko) + QStringLiteral(", ") + QString::number(a.tiedostoja) +
               QStringLiteral(" tiedostoa") + (a.runkoMukana ? QString() : QStringLiteral(", ei tilirunkoa")) + QStringLiteral(")."),
           vbInformation, QStringLiteral("VARMUUSKOPIOINTI"));
    return true;
}

// The first writable folder in name order wins, and "/run/media" is searched before "/media". A
// base folder that does not exist lists nothing, so the search simply moves on.
QString ArkistonOletuskansio()
{
    const QString kayttaja = qEnvironmentVariable("USER");
    for (const QString& pohja : {QStringLiteral("/run/media/") + kayttaja, QStringLiteral("/media/") + kayttaja}) {
        const QFileInfoList l = QDir(pohja).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& f : l)
            if (f.isWritable()) return f.absoluteFilePath();
    }
    return QDir::homePath();
}
