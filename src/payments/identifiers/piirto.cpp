/*
 * Draws Code 39 and EAN-13 barcodes on the current printer from pattern strings in which "1" is a
 * bar module, then prints the readable text below. Each function reads the print position as its
 * top left corner and saves the printer settings it will put back. The EAN-13 code rounds its
 * measures to whole device dots, so that bars come out equally wide.
 */
#include "payments/identifiers/piirto.h"

#include "common/tekstit.h"
#include "payments/identifiers/ean.h"
#include "payments/identifiers/viivakoodi.h"
#include "platform/printer/tulostin.h"

#include <cmath>

namespace {
constexpr double kTuuma = 2.54;

// A measure in centimetres as whole device dots.
int pisteina(double cm, double pisteitaSentilla)
{
    return int(std::floor(cm * pisteitaSentilla));
}

// Takes a decimal comma or point; an unreadable text gives 0, which the caller treats as "use the
// standard measure".
double luku(const QString& teksti)
{
    bool ok = false;
    const double arvo = QString(teksti).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? arvo : 0;
}
}

void se_TulostaCode39(QString& teksti)
{
    Tulostin& p = Printer();
    const QString kuvio = fe_Code39Kuvio(teksti);
    const bool lapinakyva = p.FontTransparent;
    p.FontTransparent = false;
    p.FontBold = false;
    p.FontItalic = false;
    p.FontUnderline = false;
    const double moduuli = 0.0092 * kTuuma, korkeus = 0.4 * kTuuma;
    // Bars are drawn one dot narrower than the module, which keeps the right edge off the next
    // module.
    const double piste = 1 / p.PisteitaSentilla();
    const double x0 = p.CurrentX, y0 = p.CurrentY;
    double x = x0;
    for (QChar m : kuvio) {
        if (m == QLatin1Char('1'))
            p.Box(x, y0, x + moduuli - piste, y0 + korkeus, true);
        x += moduuli;
    }
    const QString fontti = p.FontName;
    const double koko = p.FontSize;
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 7;
    // Framed only after the pattern has been made from the bare text.
    teksti = QLatin1Char('*') + teksti + QLatin1Char('*');
    for (int i = 0; i < teksti.size(); ++i) {
        // Each character has a cell of 14 modules, and its letter starts 4 modules in.
        p.CurrentX = x0 + moduuli * (14 * i + 4);
        p.CurrentY = y0 + korkeus;
        p.Print(teksti.mid(i, 1), false);
    }
    p.FontTransparent = lapinakyva;
    p.FontName = fontti;
    p.FontSize = koko;
}

void se_TulostaEAN13(const QString& koodi, const QString& leveys, const QString& korkeus)
{
    QString k = fe_IlmanReunavalilyonteja(koodi);
    if (k.size() == 12)
        k.prepend(QLatin1Char('0'));
    if (!fe_EAN13Virhe(k).isEmpty())
        return;
    const QString kuvio = fe_EAN13Kuvio(k);
    Tulostin& p = Printer();
    const double pcm = p.PisteitaSentilla();
    const double annettu = luku(leveys);
    // Rounded up to a whole number of dots per module, never below one. At 100 dots per cm the
    // standard width is 313 dots: 313 / 94 + 1 = 4.
    const int moduuliPisteina = pisteina(annettu > 0 ? annettu : 3.135, pcm) / 94 + 1;
    const double moduuli = moduuliPisteina / pcm;
    const double hiljainen = pisteina(0.363, pcm) / pcm;
    double palkki = 2.285, vartija = 2.45;
    if (korkeus.trimmed() == QLatin1String("1/2")) {
        palkki = 1.285;
        vartija = 1.45;
    } else if (luku(korkeus) > 0) {
        palkki = luku(korkeus);
        // Guard bars reach 0.165 cm below the others, as in the standard and half heights: "2"
        // gives 2 and 2.165.
        vartija = palkki + 0.165;
    }
    palkki = pisteina(palkki, pcm) / pcm;
    vartija = pisteina(vartija, pcm) / pcm;

    const int drawWidth = p.DrawWidth, drawMode = p.DrawMode, drawStyle = p.DrawStyle, fillStyle = p.FillStyle;
    const bool lapinakyva = p.FontTransparent;
    const qint32 fillColor = p.FillColor;
    const QString fontti = p.FontName;
    const double koko = p.FontSize;
    p.DrawWidth = moduuliPisteina;
    p.DrawMode = 1;
    p.DrawStyle = 0;
    p.FillStyle = 0;
    p.FontTransparent = false;
    p.FillColor = 1;
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 14;
    // Shrinks the font until six digits fit the 42 modules of one half; the floor of 2 ends the
    // loop, and one more step then leaves some margin.
    while (p.FontSize > 2 && p.TextWidth(QStringLiteral("123456")) > 42 * moduuli)
        p.FontSize -= 1;
    if (p.FontSize > 1)
        p.FontSize -= 1;

    const double x0 = p.CurrentX, y0 = p.CurrentY;
    const double x = x0 + hiljainen;
    // The 95 modules are guard 0-2, six digits 3-44, centre 45-49, six digits 50-91 and guard
    // 92-94.
    auto vartijaa = [](int i) { return i < 3 || (i >= 45 && i < 50) || i >= 92; };
    for (int i = 0; i < kuvio.size(); ++i) {
        if (kuvio[i] != QLatin1Char('1'))
            continue;
        const double xi = x + i * moduuli;
        const double ala = y0 + (vartijaa(i) ? vartija : palkki);
        p.Line(xi, y0, xi, ala);
        // Where two bar modules touch, extra lines one dot apart fill the step between them, so
        // they print as one solid bar.
        if (!vartijaa(i) && i + 1 < kuvio.size() && kuvio[i + 1] == QLatin1Char('1'))
            for (int d = 1; d < moduuliPisteina; ++d)
                p.Line(xi + d / pcm, y0, xi + d / pcm, ala);
    }
    const double siirto = std::floor(1.5 * moduuliPisteina) / pcm;
    if (k[0] != QLatin1Char('0')) {
        p.CurrentX = x0;
        p.CurrentY = y0 + palkki;
        p.Print(k.left(1), false);
    }
    // Each half's digits start just past its guard, at module 3 and module 50, moved right by one
    // and a half modules in whole dots.
    p.CurrentX = x + 3 * moduuli + siirto;
    p.CurrentY = y0 + palkki;
    p.Print(k.mid(1, 6), false);
    p.CurrentX = x + 50 * moduuli + siirto;
    p.CurrentY = y0 + palkki;
    p.Print(k.mid(7, 6), false);

    p.DrawWidth = drawWidth;
    p.DrawMode = drawMode;
    p.DrawStyle = drawStyle;
    p.FillStyle = fillStyle;
    p.FontTransparent = lapinakyva;
    p.FillColor = fillColor;
    p.FontName = fontti;
    p.FontSize = koko;
}
