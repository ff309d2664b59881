/*
 * Collects what support work needs: a dump of the environment, warnings about the data root's
 * path, a process check, a trace file and ways to open web pages. Pages named by a key get their
 * address from fe_NettiOsoite; se_AvaaUrl then tries Chrome if chosen, next the desktop's default,
 * and last offers the address for copying. The trace routines share one file object and the flag
 * gJaljitys: se_AvaaJaljitys must succeed before se_JaljitysRivi writes anything, and
 * se_SuljeJaljitys ends the trace. The rest keeps no state between calls.
 */
#include "common/tukityokalut.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/pulmaikkuna.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <memory>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Owns the trace file. A null pointer means that no trace is open, and se_JaljitysRivi then writes
// nothing.
struct Jaljitys {
    std::unique_ptr<QFile> tiedosto;
};
Jaljitys& jaljitys()
{
    static Jaljitys j;
    return j;
}

// `avain` is a reference to a key constant, not a copy, so a row must name an object that lives as
// long as the static table.
struct Oletusosoite {
    const QString& avain;
    const char* osoite;
};

}  // namespace

// Looks in the settings first and then in the table; a key found in neither gives "". A new key
// needs a row here to have a default.
QString fe_NettiOsoite(const QString& avain)
{
    static const Oletusosoite oletukset[] = {
        {nettiosoite::Paivitys, "https://www.tamlor.fi/kirjanpito/paivitys"},
        {nettiosoite::Ohjekirjat, "https://www.tamlor.fi/ohjekirjat/"},
        {nettiosoite::Muutoshistoria, "https://www.tamlor.fi/kirjanpito/muutoshistoria"},
        {nettiosoite::Tuotesivu, "https://www.tamlor.fi/kirjanpito"},
        {nettiosoite::EtatukiLataus, "https://www.tamlor.fi/etatuki"},
        {nettiosoite::MuistioSivu, "https://www.tamlor.fi/muistio"},
        {nettiosoite::MuistioLataus, "https://www.tamlor.fi/muistio/lataa"},
        {nettiosoite::HiirenRulla, "https://www.tamlor.fi/ohjeet/hiiren-rulla"},
        {nettiosoite::Suosikit, "https://www.tamlor.fi/ohjeet/suosikit"},
        {nettiosoite::Kirjausmakrot, "https://www.tamlor.fi/ohjeet/kirjausmakrot"},
        {nettiosoite::Tukisivusto, "https://www.tamlor.fi"},
        {nettiosoite::Vuosipaivitys, "https://www.tamlor.fi/kirjanpito/vuosipaivitys"},
        {nettiosoite::Kielipaketit, "https://www.tamlor.fi/kirjanpito/kielipaketit"},
    };
    const QString asetus = LuePerustieto(QStringLiteral("yleinen"), avain);
    // An empty setting counts as a missing one, so an address cannot be switched off by blanking
    // it.
    if (!asetus.isEmpty())
        return asetus;
    for (const Oletusosoite& o : oletukset)
        if (o.avain.compare(avain, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(o.osoite);
    return QString();
}

// Shows one message for all findings and none for a path without them. An exception ends the check
// silently, so the caller carries on.
void se_TarkistaAsennuspolku()
{
    try {
        const QString juuri = fe_apppath();
        // Each kind of character found adds one line, however often it occurs: a path holding "[a
        // b]" gives three lines, for the space, "[" and "]".
        QString lista;
        if (juuri.contains(QLatin1Char(' ')))
            lista += QStringLiteral("   välilyönti\n");
        if (juuri.contains(QStringLiteral("//")))
            lista += QStringLiteral("   //\n");
        if (juuri.contains(QLatin1Char('[')))
            lista += QStringLiteral("   [\n");
        if (juuri.contains(QLatin1Char(']')))
            lista += QStringLiteral("   ]\n");
        if (juuri.contains(QLatin1Char('\'')))
            lista += QStringLiteral("   heittomerkki '\n");
        if (lista.isEmpty())
            return;
        MsgBox(KielelleRuu(QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:")) +
               QLatin1Char('\n') + lista + KielelleRuu(QStringLiteral("Ne voivat aiheuttaa pulmaa ohjelman toiminnassa.")) +
               QLatin1Char('\n') + KielelleRuu(QStringLiteral("Asenna ohjelma mieluummin esimerkiksi kansioon ")) +
               KotiKansio() + QStringLiteral("/Tamlor"));
    } catch (...) {
    }
}

void se_NaytaPaivamaaramuotoNeuvo() {}

// Only builds the text; se_NaytaMaaAsetukset shows it and offers the copy.
QString MaaAsetuksetTeksti()
{
    QString t;
    auto rivi = [&](const QString& r) { t += r + kCrLf; };
    rivi(QStringLiteral("Pvm ja klo: ") + QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss")));
    rivi(QString());
    // Two sizes, each also as a negative, let the reader see the digit grouping, the decimal mark
    // and the minus sign as this machine writes them.
    for (const double luku : {12345.67, 123456789.12}) {
        rivi(QStringLiteral("Numeromuoto: ") + RahaTekstiRyhmiteltyna(luku));
        rivi(QStringLiteral("Neg. nromuoto: ") + RahaTekstiRyhmiteltyna(-luku));
        rivi(QString());
    }
    rivi(QStringLiteral("fe_LokaaliLevyasema = ") + fe_LokaaliLevyasema());
    rivi(QStringLiteral("fe_apppath = ") + fe_apppath());
    rivi(QStringLiteral("app.path = ") + OhjelmanKansio());
    rivi(QStringLiteral("app.exename = ") + OhjelmanTiedostonimi());
    rivi(QStringLiteral("gJuurenPolku = ") + gJuurenPolku);
    rivi(QStringLiteral("gVKProjekti = ") + gVKProjekti);
    // The answer to 1 is kept only when it is exactly "mc"; otherwise the answer to 4 replaces it,
    // and "?" marks an empty result.
    QString pilvi = fe_pilvi(1);
    if (pilvi != QStringLiteral("mc"))
        pilvi = fe_pilvi(4);
    if (pilvi.isEmpty())
        pilvi = QStringLiteral("?");
    rivi(QStringLiteral("Pilvi = ") + pilvi);
    rivi(QString());
    rivi(QStringLiteral("%HOME%: ") + GetEnvVar(QStringLiteral("HOME")));
    for (const char* nimi : {"USER", "HOSTNAME", "LANG", "TMPDIR", "XDG_SESSION_TYPE", "DISPLAY"})
        rivi(QStringLiteral("%") + QString::fromLatin1(nimi) + QStringLiteral("% = ") +
             GetEnvVar(QString::fromLatin1(nimi)));
    rivi(QStringLiteral("OS = ") + GetWindowsVersion());
    t += QStringLiteral("\nVersio:") + gVersio;
    return t;
}

void se_NaytaMaaAsetukset()
{
    Suojaa(2024032080, QStringLiteral("DedeZivTolu"), QStringLiteral("se_NaytaMaaAsetukset"), [&] {
        const QString teksti = MaaAsetuksetTeksti();
        // The question is joined to the shown text only, so the clipboard gets the dump without
        // it.
        const int vastaus = MsgBox(teksti + QStringLiteral("\n\n") + KielelleRuu(QStringLiteral("Kopioidaanko leikepöydälle?")),
                                   vbYesNo + vbQuestion, QStringLiteral("MAA -ASETUKSIA JA YMPÄRISTÖMUUTTUJIA"));
        if (vastaus == vbYes) {
            TyhjennaLeikepoyta();
            AsetaLeikepoytaTeksti(teksti);
        }
    });
}

QString GetWindowsVersion()
{
    QString nimi;
    Suojaa(2024032038, QStringLiteral("DedeZivTolu"), QStringLiteral("GetWindowsVersion"),
           [&] { nimi = QSysInfo::prettyProductName().trimmed(); });
    // `nimi` stays empty when the system gives no name, and the fixed text then takes its place,
    // so callers never get "".
    return nimi.isEmpty() ? QStringLiteral("Ei pystytty tunnistamaan Windows-versiota") : nimi;
}

// Walks the process directories under /proc and stops at the first match. Where /proc cannot be
// listed the answer is false.
bool fe_OnkoProsessiKaynnissa(const QString& ohjelma)
{
    // Only the file name counts: "/usr/bin/soffice" is sought as "soffice". An empty text or a
    // path ending in "/" leaves nothing to seek and gives false.
    const QString haettu = QFileInfo(ohjelma.trimmed()).fileName();
    if (haettu.isEmpty())
        return false;
    const QStringList prosessit = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : prosessit) {
        // Process directories have numeric names; others, such as "sys", are passed over.
        bool luku = false;
        pid.toLongLong(&luku);
        if (!luku)
            continue;
        const QString kansio = QStringLiteral("/proc/") + pid;
        // The executable's file name; another user's process hides it, so
        // its command name (cut to 15 characters) stands in.
        const QString exe = QFileInfo(kansio + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty()) {
            if (QFileInfo(exe).fileName().compare(haettu, Qt::CaseInsensitive) == 0)
                return true;
            // A readable link settles the matter for this process, so the command name is not
            // consulted even when it differs.
            continue;
        }
        QFile comm(kansio + QStringLiteral("/comm"));
        // The process may have ended since the listing was made; it is then skipped.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString nimi = QString::fromLocal8Bit(comm.readAll()).trimmed();
        // The sought name is cut to the same length, or a long one could not match:
        // "google-chrome-stable" is compared as "google-chrome-s".
        if (!nimi.isEmpty() && nimi.compare(haettu.left(15), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Splits the milliseconds by whole-number division: 3725042 gives 1 h, 62 % 60 = 2 min, 3725 % 60
// = 5 s and 42 ms, so "1:02:05:042". Hours are neither padded nor wrapped at a day: 90000000 gives
// "25:00:00:000".
QString AjanottoTeksti(qint64 ms)
{
    const qint64 h = ms / 3600000;
    const qint64 min = ms / 60000 % 60;
    const qint64 s = ms / 1000 % 60;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(h)
        .arg(min, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString fe_AjanottoJalki(int, const QString&)
{
    return AjanottoTeksti(Tikit());
}

void se_AvaaJaljitys()
{
    if (gJaljitys != -1)
        return;
    // Truncate empties the file of an earlier trace, so copy that away before opening a new one.
    auto tiedosto = std::make_unique<QFile>(fe_apppath() + QStringLiteral("/~debug.tmp"));
    // The file is stored only when it opened. After a failure with no earlier trace the pointer
    // stays null and the trace lines are dropped without a message.
    if (tiedosto->open(QIODevice::WriteOnly | QIODevice::Truncate))
        jaljitys().tiedosto = std::move(tiedosto);
}

void se_JaljitysRivi(const QString& teksti)
{
    if (gJaljitys != -1 || !jaljitys().tiedosto)
        return;
    jaljitys().tiedosto->write(Koodaa(fe_AjanottoJalki() + QStringLiteral(" / ") + teksti + kCrLf));
    // Flushing after each line hands it to the system at once, so the last lines before a crash
    // are not lost in the program's own buffer.
    jaljitys().tiedosto->flush();
}

// Call this while gJaljitys is still -1: with any other value it returns early and the file stays
// open. Dropping the object closes the file.
void se_SuljeJaljitys()
{
    if (gJaljitys != -1)
        return;
    jaljitys().tiedosto.reset();
}

// Tries the installed client first. A missing client or a failed start leads to the message and
// the download page.
void sremo_KaynnistaAsenna(int)
{
    Suojaa(9201, QStringLiteral("remoteus"), QStringLiteral("sremo_KaynnistaAsenna"), [&] {
        // Only where the program never writes for a named user (jarjestelma.h).
        const QString nimi = QStringLiteral("rizaziv");
        if (const QString ohjelma = AsennettuOhjelma(nimi); !ohjelma.isEmpty()) {
            // A refusal to start ends the call here with its reason; the download page is not
            // opened, since the client was found.
            if (const QString este = KaynnistyksenEste(ohjelma); !este.isEmpty()) {
                MsgBox(KielelleRuu(este), vbExclamation);
                return;
            }
            if (KaynnistaOhjelma(ohjelma, {}))
                return;
        }
        MsgBox(KielelleRuu(QStringLiteral("Etätukiohjelmaa ei löytynyt tältä koneelta.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Avaan sen latussivun. Lataa ja asenna ohjelma, tallenna se nimellä ")) +
                   nimi + KielelleRuu(QStringLiteral(" kansioon ")) + OhjelmanKansio() + KielelleRuu(QStringLiteral(" ja käynnistä etätuki uudelleen.")),
               vbInformation, QStringLiteral("etäTamlor"));
        se_AvaaUrl(fe_NettiOsoite(nettiosoite::EtatukiLataus));
    });
}

void se_AvaaUrl(const QString& osoite)
{
    se_AvaaUrlSelaimella(osoite);
}

// Each step runs only if the one before it did not open the address, so the user ends with either
// an opened page or the address to copy.
void se_AvaaUrlSelaimella(const QString& osoite)
{
    bool avattu = false;
    bool chrome = false;
    // If the user options cannot be read, `chrome` stays false and the desktop's default is used.
    try {
        chrome = LueKayttajaasetukset().kaytaChromea;
    } catch (...) {
    }
    if (chrome) {
        for (const char* nimi : {"google-chrome", "chromium"}) {
            const QString polku = QStandardPaths::findExecutable(QString::fromLatin1(nimi));
            if (!polku.isEmpty()) {
                avattu = KaynnistaOhjelma(polku, {osoite});
                // Only the first browser found is tried: if google-chrome exists but does not
                // start, the desktop's default comes next, not chromium.
                break;
            }
        }
    }
    if (!avattu)
        avattu = AvaaOletusohjelmalla(osoite);
    if (!avattu)
        se_TarjoaOsoiteLeikepoydalle(osoite);
}

// The address stands in the message itself, so the user can still type it in after declining the
// copy.
void se_TarjoaOsoiteLeikepoydalle(const QString& osoite)
{
    const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Avaa selainohjelmaasi sivu ")) + QLatin1Char('\n') + osoite +
                                   QStringLiteral("\n\n") + KielelleRuu(QStringLiteral("Kopioidaanko osoite leikepöydälle?")),
                               vbYesNo + vbQuestion, KielelleRuu(QStringLiteral("AVAA SIVU MANUAALISESTI")));
    if (vastaus == vbYes) {
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(osoite);
    }
}

// An exception from any of the actions is swallowed, so a help menu command cannot disturb the
// window that called it.
void se_AvaaNettipalvelu(int tapa)
{
    try {
        if (tapa == 1) {
            const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Ohjelma sammutetaan, jotta päivitys voidaan asentaa sen tilalle.")) +
                                           QLatin1Char('\n') + KielelleRuu(QStringLiteral("Jatketaanko?")),
                                       vbYesNo + vbQuestion, KielelleRuu(QStringLiteral("Päivitä ohjelma netistä")));
            if (vastaus != vbYes)
                return;
            // The page must be opened before the program quits, as nothing after LopetaOhjelma can
            // be relied on to run. Any answer but yes has already returned.
            se_AvaaUrl(fe_NettiOsoite(nettiosoite::Paivitys));
            LopetaOhjelma();
        } else if (tapa == 3) {
            // The manual in the data root is preferred and works without a network. Otherwise its
            // file name is joined straight to the web address, so a setting for Ohjekirjat must
            // end with "/".
            const QString ohje = fe_apppath() + QStringLiteral("/manuqop.pdf");
            if (QFileInfo(ohje).isFile())
                fe_AvaaOletusohjelmalla(ohje);
            else
                se_AvaaUrl(fe_NettiOsoite(nettiosoite::Ohjekirjat) + QStringLiteral("manuqop.pdf"));
        } else if (tapa == 4) {
            se_AvaaUrl(fe_NettiOsoite(nettiosoite::Muutoshistoria));
        } else {
            se_AvaaUrl(fe_NettiOsoite(nettiosoite::Tuotesivu));
        }
    } catch (...) {
    }
}

QString fe_OmaKonserniKoodi()
{
    return QString();
}
