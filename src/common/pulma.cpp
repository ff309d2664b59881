// The error logger. A routine that fails hands its step number, module and
// routine names and the failure here; the logger shows the problem in the
// dialog frmPulma and, when the dialog is closed, appends a report block to
// "virhelog.txt" in the data root (Windows-1252, CR LF, only ever appended).
// The block is the report header, the problem text and seventy dashes; the
// hints and the stage text are shown but never logged.
#include "common/pulma.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/merkistot.h"
#include "common/pulmaikkuna.h"
#include "common/tiedostot.h"
#include "common/virheloki.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/saie.h"
#include "platform/system/tekstitiedosto.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <memory>
#include <new>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The help search page; the program settings ("velmo.oma", key
// "NettineuvotOsoite") may name another.
const QString kOletusNettineuvot = QStringLiteral("https://www.tamlor.fi/cgi-bin/search.pl");

// The latest report, read by the dialog's buttons.
struct Raportti {
    Virhe virhe;     // the failure itself
    QString pulma;   // message, error number and the three caller lines
    QString vihje;   // the hints of error 3050, or empty
    QString kysely;  // "terms=..." of the help search
    QString vaihe;   // "Vaihe: ..." or the printer advice of error 482
};

Raportti& raportti()
{
    static Raportti r;
    return r;
}

QString Tulostinneuvo()
{
    const QString pdf = QStringLiteral("PDF-tiedosto");
    return QStringLiteral("HUOM:\n") + QStringLiteral("Jos tulostat ") + pdf +
           QStringLiteral(" -tulostimelle, anna tiedostonimi ja paina TALLENNA (Save)\n\n") +
           QStringLiteral("Jos tulostat ") + pdf + QStringLiteral(" -tulostimelle, ") +
           QStringLiteral("ja painat PERUUTA (Cancel) siinä kohdassa, missä syötetään tallennettavan tiedoston nimi, ") +
           QStringLiteral("tulee tämä virheilmoitus.\n\n") + QStringLiteral("RATKAISU: Kun tulostimena on '") + pdf +
           QStringLiteral("', anna hyväksyttävä tiedostonimi ja paina [Tallenna] (Save)\n\n");
}

QString Raportinotsikko(bool omistaja);

// The engine's own text and statement of a failure: a line of the log
// block, never of the dialog.
QString teknisenTiedonRivi(const Virhe& virhe)
{
    if (virhe.tekninen.isEmpty()) return QString();
    return kCrLf + QStringLiteral("Tietokantamoottori: ") + VirhelokinArvo(virhe.tekninen);
}

// Appends a block to the log: the header, the body (its values already
// written by VirhelokinArvo) with no line that could head a block of its
// own, and the closing dashes. Throws Virhe when the log cannot be written.
void KirjoitaVirhelokiin(const QString& runko)
{
    VirhelokinKasittely kasittely;
    LisaaTekstia(VirhelokinPolku(), Raportinotsikko(true) + kCrLf + VirhelokinLohko(runko) + kCrLf +
                                        QString(70, QLatin1Char('-')) + kCrLf);
}

}  // namespace

void se_KirjaaTekninenTieto(const Virhe& virhe)
{
    if (virhe.tekninen.isEmpty()) return;
    try {
        KirjoitaVirhelokiin(VirhelokinArvo(virhe.viesti) + kCrLf + QStringLiteral("(virhe ") +
                            QString::number(virhe.numero) + QLatin1Char(')') + teknisenTiedonRivi(virhe));
    } catch (...) {
        // The user has been told; a log that cannot be written is left be.
    }
}

Virhe KasiteltavaVirhe()
{
    return raportti().virhe;
}

Virhe VirheKiinniOtetusta(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const Virhe& v) {
        return v;
    } catch (const std::bad_alloc&) {
        return Virhe(virhe::MuistiLoppui, QStringLiteral("Out of memory"));
    } catch (const std::exception& x) {
        return Virhe(virhe::VirheellinenProseduurinKutsu, QString::fromUtf8(x.what()));
    } catch (...) {
        return Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tuntematon virhe"));
    }
}

namespace {

// The report header; the log's block also says whose it is (virheloki.h):
// the company folder it was written in and the named user who ran the
// program, each on a line of its own after the working folder.
QString Raportinotsikko(bool omistaja)
{
    QString otsikko;
    try {
        // Each value on its line: a folder's name with a line break in it
        // makes no header line of its own.
        otsikko += VirhelokinRivina(gOhjelmanNimi) + QStringLiteral(" - virheraportti") + kCrLf;
        otsikko += kCrLf;
        otsikko += QStringLiteral("6.0-versio: ") + VirhelokinRivina(gVersio) + kCrLf;
        otsikko += QStringLiteral("fe_apppath(): ") + VirhelokinRivina(fe_apppath()) + kCrLf;
        otsikko += QStringLiteral("App.EXEName: ") + VirhelokinRivina(OhjelmanTiedostonimi()) + kCrLf;
        otsikko += QStringLiteral("Työhakemisto: ") + VirhelokinRivina(gTyoKansio) + kCrLf;
        if (omistaja) {
            otsikko += kVirheraportinYritys + VirheraportinYritys() + kCrLf;
            otsikko += kVirheraportinKayttaja + VirheraportinKayttaja() + kCrLf;
        }
        const QDateTime nyt = QDateTime::currentDateTime();
        otsikko += QStringLiteral("Tulostettu: ") + nyt.toString(QStringLiteral("d.M.yyyy")) + kCrLf;
        otsikko += QStringLiteral("Kello: ") + nyt.toString(QStringLiteral("H.mm.ss")) + kCrLf;
        otsikko += kCrLf;
    } catch (...) {
        otsikko += QStringLiteral("\n\rVirhe virherivin muodostuksessa:") +
                   VirheKiinniOtetusta(std::current_exception()).viesti;
    }
    return otsikko;
}

}  // namespace

QString fe_Virheraportinotsikko()
{
    return Raportinotsikko(false);
}

QString fe_UrlKoodaa(const QVariant& arvo)
{
    static const QString sallitut = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789;.-");
    const QString teksti = arvo.toString().replace(QLatin1Char(' '), QLatin1Char(';'));
    QString tulos;
    tulos.reserve(teksti.size() * 3);
    for (const QChar c : teksti) {
        if (sallitut.contains(c.toLower())) {
            tulos += c;
        } else {
            const QByteArray tavu = KahdeksanBittisenTavut(QString(c));
            tulos += QLatin1Char('%') + fe_HeksaTavu(static_cast<unsigned char>(tavu.at(0)));
        }
    }
    return tulos;
}

QString OhjelmanTiedostonimi()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString NettineuvojenOsoite(const QString& ohjekysely)
{
    QString sivu = LuePerustieto(QStringLiteral("yleinen"), QStringLiteral("NettineuvotOsoite"));
    if (sivu.isEmpty())
        sivu = kOletusNettineuvot;
    return sivu + QLatin1Char('?') + ohjekysely + QStringLiteral("&kutsuja=") + fe_UrlKoodaa(OhjelmanTiedostonimi()) +
           QStringLiteral("&versio=") + fe_UrlKoodaa(gVersio);
}

void se_NaytaKielto(const Kielto& kielto)
{
    // A refusal is no fault of the program: its text alone, nothing logged.
    raportti().virhe = kielto;
    PalautaOsoitin();
    MsgBox(KielelleRuu(kielto.viesti), vbExclamation);
}

bool se_KirjaaPoikkeus(std::exception_ptr e, long vaihe, const QString& moduuli, const QString& rutiini,
                       const QString& vaiheteksti)
{
    try {
        std::rethrow_exception(e);
    } catch (const Kielto& k) {
        se_NaytaKielto(k);
        return true;
    } catch (...) {
        se_KirjaaPulma(VirheKiinniOtetusta(std::current_exception()), vaihe, moduuli, rutiini, vaiheteksti);
    }
    return false;
}

void se_KirjaaPulma(const Virhe& virhe, long vaihe, const QString& moduuli, const QString& rutiini,
                    const QString& vaiheteksti)
{
    if (OnSaie()) {
        // Reported on the window thread, as it stands (a refusal stays one).
        std::shared_ptr<const Virhe> kopio;
        if (const auto* kielto = dynamic_cast<const Kielto*>(&virhe))
            kopio = std::make_shared<const Kielto>(*kielto);
        else
            kopio = std::make_shared<const Virhe>(virhe);
        OmistajanSaikeella([=] { se_KirjaaPulma(*kopio, vaihe, moduuli, rutiini, vaiheteksti); });
        return;
    }
    if (const auto* kielto = dynamic_cast<const Kielto*>(&virhe)) {
        se_NaytaKielto(*kielto);
        return;
    }
    raportti().virhe = virhe;
    if (virhe.numero == virhe::NullinVaaraKaytto)
        MsgBox(QStringLiteral("Pulma 94. Invalid use of null.\n"
                              "Jossain taulukossa tai kentässä on tyhjää, vaikkei saisi olla.\n"
                              "Poistele turhat tyhjät rivit, täydennä puuttuvat tiedot ja yritä sitten uudelleen."));

    // A cancelled file name of the PDF file printer is no problem when the
    // user has asked for silence.
    if (virhe.numero == virhe::TulostinVirhe && gHiljennaVirhe482 == QStringLiteral("kyllä") &&
        NykyisenTulostimenNimi().toLower().contains(QStringLiteral("pdf-tiedosto"))) {
        gVirhe482Hiljennetty = -1;
        PalautaOsoitin();
        return;
    }

    PalautaOsoitin();
    Raportti& r = raportti();
    const QString numero = QString::number(virhe.numero);
    const QString rivi = QString::number(vaihe);
    r.pulma = virhe.viesti + kCrLf + QStringLiteral("(virhe ") + numero + QLatin1Char(')') + kCrLf + kCrLf +
              QStringLiteral("Kutsurivi     ") + rivi + kCrLf + QStringLiteral("Moduulista   ") + moduuli + kCrLf +
              QStringLiteral("Rutiinista     ") + rutiini;
    r.kysely = QStringLiteral("terms=") + fe_UrlKoodaa(virhe.viesti) + QStringLiteral("+virhe;") + fe_UrlKoodaa(numero) +
               QLatin1Char('+') + fe_UrlKoodaa(rivi) + QLatin1Char('+') + fe_UrlKoodaa(moduuli) + QLatin1Char('+') +
               fe_UrlKoodaa(rutiini);

    r.vihje.clear();
    if (virhe.numero == virhe::TiedostoaEiVoiLukita)
        r.vihje = kCrLf + QStringLiteral("Virheilmoituksen voi aiheuttaa") + kCrLf +
                  QStringLiteral("* varmuuskopiointiohjelma varmuuskopioi samalla") + kCrLf +
                  QStringLiteral("* virustorjuhtaohjelma pitää tiedostoa varattuna") + kCrLf +
                  QStringLiteral("* kovalevy täynnä") + kCrLf +
                  QStringLiteral("* käyttöoikeudet (poista *.tmp tiedostot)") + kCrLf;

    if (virhe.numero == virhe::LevyTaynna)
        // The message itself names what was not written (a change to a
        // period, a printout's work file, a copy).
        r.vihje = kCrLf + QStringLiteral("Vapauta levytilaa ja yritä sitten uudelleen; aiemmin tallennetut tiedot "
                                         "ovat tallessa.") + kCrLf;

    r.vaihe = vaiheteksti.isEmpty() ? QString() : QStringLiteral("Vaihe: ") + vaiheteksti;
    if (virhe.numero == virhe::TulostinVirhe)
        r.vaihe = Tulostinneuvo() + r.vaihe;

    if (!NaytaPulmaIkkunassa(r.pulma + r.vihje, r.kysely, r.vaihe))
        return;

    try {
        // The log's copy of the problem text: the message and the caller's
        // names as lines of this block, nothing of them a block of its own.
        KirjoitaVirhelokiin(VirhelokinArvo(virhe.viesti) + kCrLf + QStringLiteral("(virhe ") + numero +
                            QLatin1Char(')') + kCrLf + kCrLf + QStringLiteral("Kutsurivi     ") + rivi + kCrLf +
                            QStringLiteral("Moduulista   ") + VirhelokinArvo(moduuli) + kCrLf +
                            QStringLiteral("Rutiinista     ") + VirhelokinArvo(rutiini) + teknisenTiedonRivi(virhe));
    } catch (...) {
        // The dialog has shown the problem; a log that cannot be written is left be.
    }

    if (virhe.numero == virhe::EiRekisterissa)
        MsgBox(QStringLiteral("Pulma 3014. Sammuta ohjelma ja käynnistä se uudelleen, niin pääset jatkamaan "
                              "työskentelyä."));
}
