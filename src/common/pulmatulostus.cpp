// The problem report on paper, and the current printer's name for the rule
// that silences printer errors of the PDF file printer.
#include "common/pulmaikkuna.h"

#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"

QString NykyisenTulostimenNimi()
{
    try {
        return Printer().DeviceName();
    } catch (...) {
        return QString();
    }
}

void TulostaPulmaraportti(const QString& tulostin, const QString& teksti, const QString& pulma)
{
    Tulostin& p = Printer();
    if (!tulostin.isEmpty() && tulostin != p.DeviceName() && !p.ValitseTulostin(tulostin))
        throw Virhe(virhe::TulostinVirhe, QStringLiteral("Tulostinta ei löydy: ") + tulostin);
    try {
        p.FontName = QStringLiteral("Times New Roman");
        p.FontSize = 14;
        p.FontBold = false;
        p.FontItalic = false;
        p.CurrentX = 2;
        p.CurrentY = 4;
        p.Print(teksti);
        p.Print(pulma);
        p.EndDoc();
    } catch (...) {
        if (p.TyoAuki())
            p.KillDoc();
        throw;
    }
}
