/*
 * Places text and rules on the printer page while keeping the line's y, so that a caller can fill
 * several columns of one line and then move down itself. The footer is built from the same pieces.
 */
#include "vat/alvtulosteapu.h"

#include "common/kaannos.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "platform/printer/tulostin.h"
#include "vat/alvapu.h"

double AlvTH() { return Printer().TextHeight(QStringLiteral("dq")); }

void AlvVasen(double x, const QString& teksti)
{
    Tulostin& p = Printer();
    const double y = p.CurrentY;
    p.CurrentX = x;
    p.Print(teksti, false);
    p.CurrentY = y;
}

void AlvOikea(double x, const QString& teksti)
{
    // A text 2 wide with its right end at 10.6 starts at 8.6; the width is measured in the current
    // font.
    Tulostin& p = Printer();
    AlvVasen(x - p.TextWidth(teksti), teksti);
}

void AlvViiva(double x1, double x2)
{
    Tulostin& p = Printer();
    const double y = p.CurrentY;
    p.Line(x1, y, x2, y);
    p.CurrentY = y;
}

void AlvAlatunniste(double alaReunasta, double nosto)
{
    Tulostin& p = Printer();
    const double koko = p.FontSize;
    const int sivunumeronKoko = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
    p.FontSize = sivunumeronKoko != 0 ? sivunumeronKoko : 14;
    p.FontBold = false;
    p.FontUnderline = false;
    p.FontStrikethru = false;
    p.CurrentY = p.ScaleHeight() - alaReunasta;
    AlvViiva();
    p.CurrentX = 0;
    p.Print();
    p.CurrentY -= nosto;
    const QString teksti = SivunumeroPois() ? QString() : QStringLiteral("- %1 -").arg(p.Page());
    // A text 2 wide starts at 9.4 and ends at 11.4, around the middle 10.4.
    AlvVasen((1.5 + 19.3 - p.TextWidth(teksti)) / 2, teksti);
    p.FontItalic = false;
    p.FontSize = koko;
}

void AlvPaivakirjaRivi(const QString& taulu)
{
    AlvVasen(1.5, KielellePap(QStringLiteral("Päiväkirja")));
    AlvVasen(5.5, QStringLiteral("= ") + PvkNayttonimi(taulu));
}
