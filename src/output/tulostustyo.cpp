/*
 * Starts print jobs, breaks pages, and switches printer or orientation around the one shared
 * Printer() object. Reports run a job start first, then print and call se_UusiSivuFonttiSailyttaen
 * at page ends; the layout globals here are shared by them all and keep what the last writer set.
 * The choice between a separate landscape printer and turning the page is read from kysytulo.oma,
 * and the printer to return to is held in `tila` between the two calls.
 */
#include "output/tulostustyo.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

// The same three values are repeated in AsetaReunukset; change both places together, or the first
// report differs from those after a reset.
double gVasenReuna = 1.5;
double gOikeaReuna = 0.8;
double gYlaReuna = 1.5;

double gRsAlaReuna = 2.5;
double gRsVasenReuna = 1.5;
double gRsSarakevali = 0.1;
double gRsRivikerroin = 1.1;

// The columns add up to 7 + 30 + 5 × 15 = 112 characters, without separators. AsetaMLEV repeats
// these values.
int gMlevTunnus = 7;
int gMlevTeksti = 30;
int gMlevSumma1 = 15, gMlevSumma2 = 15, gMlevSumma3 = 15, gMlevSumma4 = 15, gMlevSumma5 = 15;

double gPkSarake1 = 0, gPkSarake2 = 0, gPkSarake3 = 0, gPkSarake4 = 0, gPkSarake5 = 0, gPkSarake6 = 0,
       gPkSarake7 = 0;

double gPvkSaraKerroinPap = 1;
double gPvkSaraJakaja = 200;
double gPvkSaraKerroinTeksti = 2.1;

namespace {

// An empty `nayttaja` means the real window. `muistettu` is kept apart from the name so that only
// the first switch stores the printer to return to.
struct Tila {
    TulostinvalinnanNayttaja nayttaja;
    QString muistettuTulostin;
    bool muistettu = false;
} tila;

QString Kysytulo()
{
    return gJuurenPolku + QStringLiteral("kysytulo.oma");
}

const QString kTulostinEiLoydy =
    QStringLiteral("Pulma: Tulostinta ei löydy. Tarkista kirjoitinasetukset tai vaihda kirjoitinporttia.");

}  // namespace

void AsetaTulostinvalinnanNayttaja(TulostinvalinnanNayttaja nayttaja)
{
    tila.nayttaja = std::move(nayttaja);
}

// Three ways lead to the preparation: gEiTulostinKysymysta skips the question, a setting of "0"
// takes the default printer, and any other value, a missing one included, shows the window.
bool fe_AloitaTulostus()
{
    bool tulos = true;
    // Holds the number of the step under way, so the log entry tells where a failure happened.
    QString paikka;
    try {
        Tulostin& p = Printer();
        // A failed printout before this one drops its output until now.
        p.SalliTulostus();
        paikka = QStringLiteral("2");
        const QString kysy = fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("chkKysyTulostin"));
        if (gEiTulostinKysymysta != 0) {
            paikka = QStringLiteral("3");
        } else if (kysy == QStringLiteral("0")) {
            paikka = QStringLiteral("4");
            p.AsetaTrackDefault(true);
        } else {
            paikka = QStringLiteral("5");
            gVirhe482Hiljennetty = 0;
            // The setting is read only while the global is empty; once it holds "kyllä" or "ei", a
            // change in the file has no effect.
            if (gHiljennaVirhe482.isEmpty())
                gHiljennaVirhe482 =
                    fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("chkHiljennaMicrosoftPrintToPDF482")) ==
                            QStringLiteral("1")
                        ? QStringLiteral("kyllä")
                        : QStringLiteral("ei");
            p.AsetaTrackDefault(true);
            paikka = QStringLiteral("5.1");
            // The shower must set gPeruttu itself on every path, as it is not cleared here and a
            // value left from an earlier job would be taken as the answer.
            if (tila.nayttaja)
                tila.nayttaja();
            else
                NaytaFrmTulostin();
            if (gPeruttu != 0)
                tulos = false;
        }
        paikka = QStringLiteral("6");
        // A printer that can't be used often shows itself only at the first property set, so this
        // is caught apart, told to the user and marked with -1 in gTulostusAloitettu.
        try {
            p.AsetaScaleMode(7);
            p.DrawStyle = 0;
            p.FontTransparent = true;
        } catch (const Virhe&) {
            MsgBox(kTulostinEiLoydy);
            PalautaOsoitin();
            gTulostusAloitettu = -1;
            return false;
        }
    } catch (...) {
        PalautaOsoitin();
        se_KirjaaPoikkeus(std::current_exception(), 7277, QStringLiteral("DedeZivYht2"),
                          QStringLiteral("fe_AloitaTulostus, paikka = ") + paikka);
    }
    return tulos;
}

// Asks only when the setting is exactly "1", so a missing setting means no question here, unlike
// in fe_AloitaTulostus. An empty name or a printer that can't be selected ends the start without a
// message.
bool ex_fe_AloitaTulostus()
{
    Tulostin& p = Printer();
    p.SalliTulostus();
    if (gEiTulostinKysymysta == 0) {
        p.AsetaTrackDefault(true);
        if (fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("chkKysyTulostin")) == QStringLiteral("1")) {
            const QString nimi = UI().ValitseTulostin(p.DeviceName());
            if (nimi.isEmpty() || !p.ValitseTulostin(nimi)) {
                gTulostusAloitettu = -1;
                return false;
            }
        }
    }
    try {
        p.AsetaScaleMode(7);
        se_UusiSivuFonttiSailyttaen(QStringLiteral("aloitus"));
    } catch (const Virhe&) {
        MsgBox(kTulostinEiLoydy);
        PalautaOsoitin();
        gTulostusAloitettu = -1;
        return false;
    }
    return true;
}

void se_UusiSivuFonttiSailyttaen(const QString& argumentti)
{
    Tulostin& p = Printer();
    // Read before NewPage and put back after it, so the new page goes on in the same font.
    const QString nimi = p.FontName;
    const double koko = p.FontSize;
    const bool lihava = p.FontBold;
    if (argumentti.isEmpty()) {
        p.NewPage();
        p.AsetaScaleMode(7);
    }
    p.FontName = nimi;
    p.FontSize = koko;
    p.FontBold = lihava;
}

void se_AsetaSenttimetrit()
{
    Printer().AsetaScaleMode(7);
    se_UusiSivuFonttiSailyttaen(QStringLiteral("aloitus"));
}

// The first named call decides where an empty name leads: from A to B, then to C, then "" goes
// back to A. An unknown name, or "" with nothing remembered, leaves the printer as it is but still
// resets font, scale and transparency.
void se_VaihdaTulostin(const QString& nimi)
{
    // Set before each step, so the message names the one that failed: "1" is the printer
    // selection, "5" the scale.
    QString vaihe;
    try {
        Tulostin& p = Printer();
        QString kohde = nimi;
        if (!nimi.isEmpty()) {
            if (!tila.muistettu) {
                tila.muistettuTulostin = p.DeviceName();
                tila.muistettu = true;
            }
        } else {
            kohde = tila.muistettuTulostin;
        }
        if (!kohde.isEmpty()) {
            const QString iso = kohde.toUpper();
            for (const QString& t : p.Tulostimet()) {
                if (t.toUpper() == iso) {
                    vaihe = QStringLiteral("1");
                    // Selected by the installed spelling, not by the caller's, which may differ in
                    // case.
                    p.ValitseTulostin(t);
                    vaihe = QStringLiteral("2");
                    break;
                }
            }
        }
        vaihe = QStringLiteral("3");
        p.FontName = QStringLiteral("Times New Roman");
        vaihe = QStringLiteral("4");
        p.FontSize = 10;
        vaihe = QStringLiteral("5");
        p.AsetaScaleMode(7);
        vaihe = QStringLiteral("6");
        p.FontTransparent = false;
        vaihe = QStringLiteral("7");
    } catch (...) {
        MsgBox(QStringLiteral("vaihe = ") + vaihe);
    }
}

void se_VaihdaTulostinUnohda()
{
    tila.muistettu = false;
    tila.muistettuTulostin.clear();
}

void AsetaReunukset()
{
    gVasenReuna = 1.5;
    gOikeaReuna = 0.8;
    gYlaReuna = 1.5;
}

void AsetaReunukset2()
{
    AsetaReunukset();
}

void AsetaMLEV()
{
    gMlevTunnus = 7;
    gMlevTeksti = 30;
    gMlevSumma1 = gMlevSumma2 = gMlevSumma3 = gMlevSumma4 = gMlevSumma5 = 15;
}

void se_Print(const QString& teksti)
{
    Suojaa(2039, QStringLiteral("euro"), QStringLiteral("se_Print"), [&] {
        Tulostin& p = Printer();
        try {
            // Set for each text, so every call starts at the left margin wherever the previous
            // print ended.
            p.CurrentX = gRsVasenReuna;
            p.Print(teksti, false);
            // The step follows the font through a text width, not a height: if "dq" is 0.4 cm
            // wide, the factor 1.1 moves down 0.44 cm.
            p.CurrentY += gRsRivikerroin * p.TextWidth(QStringLiteral("dq"));
        } catch (...) {
            // The job is closed before the error goes on to Suojaa, so later prints of the same
            // report are dropped.
            p.LopetaVirheeseen();
            throw;
        }
    });
}

namespace {
// Sets the orientation; a printer that refuses it within a page gets the
// centimetre scale again and another try, three at most, before the refusal
// goes to the caller's log.
void AsetaSuunta(int suunta)
{
    Tulostin& p = Printer();
    for (int yritys = 1;; ++yritys) {
        try {
            p.AsetaOrientation(suunta);
            return;
        } catch (const Virhe& v) {
            // Only the refusal within a page is tried again. Tries 1 to 3 reset the scale and
            // repeat; the fourth refusal, or any other error, is thrown.
            if (v.numero != virhe::OminaisuusSivunSisalla || yritys > 3) throw;
            p.AsetaScaleMode(7);
        }
    }
}
}  // namespace

void AsetaTulostusVaakasuuntaan()
{
    Suojaa(342, QString(), QStringLiteral("AsetaTulostusVaakasuuntaan"), [] {
        if (fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("chkVaakaKirjoitin")) == QStringLiteral("1")) {
            const QString vaaka = fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("cboVaakaKirjoitin"));
            if (!vaaka.isEmpty())
                se_VaihdaTulostin(vaaka);
            return;
        }
        AsetaSuunta(Vaaka);
    });
}

void AsetaTulostusPystysuuntaan()
{
    Suojaa(341, QString(), QStringLiteral("AsetaTulostusPystysuuntaan"), [] {
        if (fe_LueAsetus(Kysytulo(), QString(), QStringLiteral("chkVaakaKirjoitin")) == QStringLiteral("1")) {
            // Returns to the printer remembered when AsetaTulostusVaakasuuntaan switched. Both
            // read the same setting, so it must not change between the pair.
            se_VaihdaTulostin(QString());
            return;
        }
        AsetaSuunta(Pysty);
    });
}

// Needs the centimetre scale to be set. A4 is 21 cm wide upright and 29.7 cm on its side, so 23
// separates the two.
bool OnkoTulostusPystysuunnassa() { return Printer().ScaleWidth() < 23; }
