#include "common/ulkoisetohjelmat.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/muistiomuokkaus.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>
#include <utility>

namespace {

MuistioIkkunanNayttaja& muistioIkkuna()
{
    static MuistioIkkunanNayttaja n;
    return n;
}

MuistioMuokkaaja& muistioMuokkaaja()
{
    static MuistioMuokkaaja m;
    return m;
}

const QString kNotepad = QStringLiteral("NOTEPAD");

// The word processor's program on the path, or "".
QString Tekstinkasittelija()
{
    for (const char* nimi : {"soffice", "libreoffice"}) {
        const QString polku = QStandardPaths::findExecutable(QString::fromLatin1(nimi));
        if (!polku.isEmpty())
            return polku;
    }
    return QString();
}

// A modal window is open: the own notepad window must then be modal too.
bool ModaalinenAuki()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != nullptr;
}

// The own notepad window on the file: for editing with the two listeners
// when they are given and the shell provides that, else for showing. False
// when there is no own window.
struct Muokkaus {
    std::function<void()> tallennettu, suljettu;
};
bool AvaaOmaanIkkunaan(const QString& polku, const Muokkaus* muokkaus)
{
    if (muokkaus && muistioMuokkaaja()) {
        muistioMuokkaaja()(polku, ModaalinenAuki(), muokkaus->tallennettu, muokkaus->suljettu);
        return true;
    }
    if (!muistioIkkuna())
        return false;
    muistioIkkuna()(polku, ModaalinenAuki());
    return true;
}

// A file the desktop could not open is never left unseen: a text file
// opens in the program's own notepad window when the shell provides one;
// for any other file, or without the window, the user is told where the
// file lies. An address that did not open is named too. True when the own
// window took it.
bool NaytaItseTaiKerro(const QString& kohde, const Muokkaus* muokkaus = nullptr)
{
    const QFileInfo tieto(kohde);
    const bool tiedosto = tieto.isFile();
    if (tiedosto && QMimeDatabase().mimeTypeForFile(tieto).inherits(QStringLiteral("text/plain")) &&
        AvaaOmaanIkkunaan(tieto.absoluteFilePath(), muokkaus))
        return true;
    if (tiedosto || tieto.isDir())
        MsgBox(KielelleRuu(QStringLiteral("Tiedostoa ei voitu avata: työpöydällä ei ole sille ohjelmaa.")) +
                   QStringLiteral("\n\n") + KielelleRuu(QStringLiteral("Tiedosto on tallennettu:")) +
                   QStringLiteral("\n") + QDir::toNativeSeparators(tieto.absoluteFilePath()),
               vbInformation);
    else
        MsgBox(KielelleRuu(QStringLiteral("Osoitetta ei voitu avata:")) + QStringLiteral("\n") + kohde, vbInformation);
    return false;
}

// The refusal of the desktop layer shown to the user; true when refused.
bool Evatty(const QString& este)
{
    if (este.isEmpty())
        return false;
    MsgBox(KielelleRuu(este), vbExclamation);
    return true;
}

// A text file under a name the desktop gives to another kind of program (a
// listing saved as ".doc" for a word processor): its content is plain text.
bool TekstiaMuullaNimella(const QString& polku)
{
    const QFileInfo tieto(polku);
    if (!tieto.isFile())
        return false;
    const QMimeDatabase mimet;
    const QString teksti = QStringLiteral("text/plain");
    const QMimeType nimesta = mimet.mimeTypeForFile(tieto, QMimeDatabase::MatchExtension);
    return !nimesta.isDefault() && !nimesta.inherits(teksti) &&
           mimet.mimeTypeForFile(tieto, QMimeDatabase::MatchContent).inherits(teksti);
}

}  // namespace

QString notepad()
{
    QString ohjelma = kNotepad;
    Suojaa(202403202, QStringLiteral("DedezivTolu"), QStringLiteral("notepad"), [&] {
        const Kayttajaasetukset a = LueKayttajaasetukset();
        if (a.muistio == Kayttajaasetukset::Muistio::TamlorMuistio)
            ohjelma = fe_TamlorMuistio();
        else if (a.muistio == Kayttajaasetukset::Muistio::SijaanOhjelma)
            ohjelma = a.sijaanOhjelma.trimmed();
    });
    if (ohjelma.isEmpty() || !fe_OnkoTiedosto(ohjelma) || !KaynnistyksenEste(ohjelma).isEmpty())
        ohjelma = kNotepad;
    return ohjelma;
}

QString fe_TamlorMuistio()
{
    // Only where the program never writes for a named user (jarjestelma.h):
    // not in a per-user folder, the home folder, beside the data root or in
    // it, where another user could have put a program of that name.
    QString loytyi;
    Suojaa(202403201, QStringLiteral("DedezivTolu"), QStringLiteral("fe_TamlorMuistio"), [&] {
        for (const char* nimi : {"tamlor-muistio", "tamlor-m"}) {
            loytyi = AsennettuOhjelma(QString::fromLatin1(nimi));
            if (!loytyi.isEmpty()) return;
        }
    });
    return loytyi;
}

MuistioIkkunanNayttaja AsetaMuistioIkkunanNayttaja(MuistioIkkunanNayttaja nayttaja)
{
    return std::exchange(muistioIkkuna(), std::move(nayttaja));
}

bool se_AvaaTamlorMuistioIkkuna(const QString& polku, bool modaali)
{
    if (!muistioIkkuna())
        return false;
    muistioIkkuna()(polku, modaali);
    return true;
}

MuistioMuokkaaja AsetaMuistioMuokkaaja(MuistioMuokkaaja muokkaaja)
{
    return std::exchange(muistioMuokkaaja(), std::move(muokkaaja));
}

namespace {
// The viewer of the user options: the own window when chosen; a text file
// named for a word processor in the own window when the viewer is the
// desktop's; else the viewer, and the own window when that could not open
// it. True when the own window took it.
bool NaytaMuistiossa(const QString& polku, const Muokkaus* muokkaus)
{
    if (Evatty(AvauksenEste(polku)))
        return false;
    const QString ohjelma = notepad();
    bool omaIkkuna = false;
    try {
        omaIkkuna = LueKayttajaasetukset().muistio == Kayttajaasetukset::Muistio::OmaIkkuna;
    } catch (...) {
    }
    // Modeless, unless a modal window is open: then it must be modal too.
    if (omaIkkuna && AvaaOmaanIkkunaan(polku, muokkaus))
        return true;
    if (ohjelma == kNotepad) {
        // The text viewer is asked for: a text file named for a word
        // processor is shown as text in the own notepad window, as the
        // desktop's program for its name would not show it so.
        if (TekstiaMuullaNimella(polku) && AvaaOmaanIkkunaan(QFileInfo(polku).absoluteFilePath(), muokkaus))
            return true;
        if (AvaaOletusohjelmalla(polku))
            return false;
        return !polku.trimmed().isEmpty() && NaytaItseTaiKerro(polku, muokkaus);
    }
    if (fe_KaynnistaOhjelma(ohjelma, polku))
        return false;
    return NaytaItseTaiKerro(polku, muokkaus);
}
}  // namespace

bool se_MuokkaaMuistiossa(const QString& polku, std::function<void()> tallennettu, std::function<void()> suljettu)
{
    const Muokkaus m{std::move(tallennettu), std::move(suljettu)};
    return NaytaMuistiossa(polku, &m);
}

void se_NaytaTiedostoMuistiossa(const QString& polku)
{
    NaytaMuistiossa(polku, nullptr);
}

void se_NaytaTyotiedostoMuistiossa(OmaValiaikainen tiedosto)
{
    const QString polku = tiedosto.Polku();
    PidaTyotiedosto(std::move(tiedosto));
    se_NaytaTiedostoMuistiossa(polku);
}

void se_NaytaTekstiTyotiedostona(const QString& kansio, const QString& laji, const QString& teksti)
{
    OmaValiaikainen tiedosto;
    try {
        tiedosto = UusiTyotiedosto(kansio, laji);
        KirjoitaRivit(tiedosto.Polku(), {teksti});
    } catch (const Virhe& v) {
        MsgBox(KielelleRuu(QStringLiteral("Työtiedostoa ei voitu kirjoittaa kansioon ")) + kansio + QStringLiteral(": ") +
                   v.viesti,
               vbExclamation);
        return;
    }
    se_NaytaTyotiedostoMuistiossa(std::move(tiedosto));
}

void se_AvaaMuistioon(const QString& polku)
{
    se_NaytaTiedostoMuistiossa(polku);
}

void se_AvaaMuistioon2(const QString& polku, const QString&)
{
    se_NaytaTiedostoMuistiossa(polku);
}

bool fe_KaynnistaOhjelma(const QString& ohjelma, const QString& parametrit)
{
    if (Evatty(KaynnistyksenEste(ohjelma)))
        return false;
    const QFileInfo tieto(ohjelma);
    // A document or folder opens with its own program.
    if (tieto.exists() && !(tieto.isFile() && tieto.isExecutable()))
        return AvaaOletusohjelmalla(ohjelma);
    QStringList argumentit;
    if (!parametrit.isEmpty())
        argumentit << parametrit;
    return KaynnistaOhjelma(ohjelma, argumentit);
}

bool fe_KaynnistaOhjelmaArgumentein(const QString& ohjelma, const QStringList& argumentit)
{
    if (Evatty(KaynnistyksenEste(ohjelma)))
        return false;
    return KaynnistaOhjelma(ohjelma, argumentit);
}

bool fe_AvaaOletusohjelmalla(const QString& kohde)
{
    if (Evatty(AvauksenEste(kohde)))
        return false;
    if (AvaaOletusohjelmalla(kohde))
        return true;
    if (!kohde.trimmed().isEmpty())
        NaytaItseTaiKerro(kohde);
    return false;
}

void se_SuoritaKomento(const QString& komentorivi, int)
{
    QStringList osat = QProcess::splitCommand(komentorivi);
    if (osat.isEmpty())
        return;
    const QString ohjelma = osat.takeFirst();
    fe_KaynnistaOhjelmaArgumentein(ohjelma, osat);
}

void se_AvaaResurssienhallintaan(const QString& kansio)
{
    if (!Evatty(AvauksenEste(kansio)))
        AvaaOletusohjelmalla(kansio);
}

bool fe_OnkoWindows3()
{
    return false;
}

bool fe_OnkoWord()
{
    return !Tekstinkasittelija().isEmpty();
}

bool fe_OnkoAukiWordissa(const QString& polku)
{
    const QFileInfo tieto(polku);
    const QString lukko = QStringLiteral(".~lock.") + tieto.fileName() + QLatin1Char('#');
    const QStringList nimet = QDir(tieto.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : nimet)
        if (n.compare(lukko, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void se_avaaWordiin(const QString& polku, const QString&)
{
    Suojaa(20241115, QStringLiteral("EuroTolu"), QStringLiteral("se_avaaWordiin"), [&] {
        const QString teksti = LueTeksti(polku);
        const QString rtf = fe_eiext(polku) + QStringLiteral(".rtf");
        // Margins of 1.27 cm are 720 twips.
        KirjoitaTavut(rtf, RtfAsiakirja(teksti, QStringLiteral("Liberation Mono"), 16,
                                        QByteArrayLiteral("\\margl720\\margr720\\margt720\\margb720 ")));
        // A user who may start no program gets the desktop's program for the document.
        const QString ohjelma = Tekstinkasittelija();
        if (Evatty(AvauksenEste(rtf)))
            return;
        const bool avattu = ohjelma.isEmpty() || !KaynnistyksenEste(ohjelma).isEmpty()
                                ? AvaaOletusohjelmalla(rtf)
                                              : KaynnistaOhjelma(ohjelma, {QStringLiteral("--writer"), rtf});
        if (!avattu)
            throw Virhe(virhe::TiedostoaEiLoydy,
                        KielelleRuu(QStringLiteral("Tekstinkäsittelyohjelmaa ei voitu käynnistää: ")) + rtf);
    });
    gTpWordTiedosto.clear();
}

QByteArray RtfAsiakirja(const QString& teksti, const QString& fontti, int puolipisteet,
                        const QByteArray& sivuasetukset)
{
    QByteArray runko;
    runko.reserve(teksti.size() + 64);
    const QString t = QString(teksti).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c : t) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\n'))
            runko += "\\par ";
        else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            runko += '\\', runko += char(u);
        else if (u >= 0x20 && u < 0x80)
            runko += char(u);
        else if (u == '\t')
            runko += "\\tab ";
        else if (u < 0x20)
            continue;
        else {
            const QByteArray tavu = Koodaa(QString(c));
            runko += "\\'" + tavu.toHex().left(2);
        }
    }
    return QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 ") + Koodaa(fontti) + QByteArrayLiteral(";}}") +
           sivuasetukset + QByteArrayLiteral("\\f0\\fs") + QByteArray::number(puolipisteet) + ' ' + runko +
           QByteArrayLiteral("\\par}");
}

void se_TekstiRtfTiedostoksi(const QString& teksti, const QString& lahde, const QString& rtfPolku, bool eiAvata)
{
    QString sisalto = teksti;
    if (sisalto.isEmpty() && !lahde.isEmpty()) {
        if (!QFileInfo(lahde).isFile()) {
            MsgBox(KielelleRuu(QStringLiteral("Tiedostoa ei löydy: ")) + lahde, vbCritical,
                   KielelleRuu(QStringLiteral("Virhe")));
            return;
        }
        sisalto = LueTeksti(lahde);
    }
    const QString polku = rtfPolku.isEmpty() ? fe_eiext(lahde) + QStringLiteral(".rtf") : rtfPolku;
    KirjoitaTavut(polku, RtfAsiakirja(sisalto));
    if (!eiAvata)
        fe_AvaaOletusohjelmalla(polku);
}

void se_TekstiLeikepoydalle(const QString& teksti)
{
    for (int yritys = 1; yritys <= 5; ++yritys) {
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        if (AsetaLeikepoytaTeksti(teksti))
            return;
        QCoreApplication::processEvents();
        Nuku(100);
    }
    const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Leikepöydän käyttö ei onnistunut")) +
                                   QStringLiteral("\r\n(Can't open clipboard, virhe 521)\r\n\r\n") +
                                   KielelleRuu(QStringLiteral("Avataako muistioon?")),
                               vbYesNo + vbQuestion, KielelleRuu(QStringLiteral("LEIKEPÖYDÄN KÄYTTÖ EI ONNISTUNUT")));
    if (vastaus != vbYes)
        return;
    const QString kansio = gTyoKansio.isEmpty() ? gJuurenPolku : gTyoKansio;
    OmaValiaikainen tiedosto;
    try {
        tiedosto = UusiTyotiedosto(kansio, QStringLiteral("~leikep.txt"));
        KirjoitaTeksti(tiedosto.Polku(), teksti);
    } catch (const Virhe& v) {
        se_NaytaVirhe(KielelleRuu(QStringLiteral("LEIKEPÖYDÄN KÄYTTÖ EI ONNISTUNUT")), v);
        return;
    }
    se_NaytaTyotiedostoMuistiossa(std::move(tiedosto));
}
