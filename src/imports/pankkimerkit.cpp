/*
 * Fits 8-bit texts to the character set a bank expects and prints a bank's listing file.
 * fe_PankkitiedostonMerkit picks the conversion and hands the EBCDIC case to fe_SkanditEbcdic.
 * TulostaMaksutiedosto walks the lines in file order, keeping the current grid row and a
 * first-line flag for the page, because a line may be placed relative to the one before it.
 */
#include "imports/pankkimerkit.h"

#include "common/merkistot.h"
#include "company/yritysovi.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

QString fe_PankkitiedostonMerkit(const QString& teksti, PankkiMerkisto tapa)
{
    switch (tapa) {
    case PankkiMerkisto::Ascii:
        // The OEM conversion drops trailing blanks; the field keeps its width.
        return fe_AnsiOemiksi(teksti).leftJustified(teksti.size(), QLatin1Char(' '), true);
    case PankkiMerkisto::Ebcdic: return fe_SkanditEbcdic(teksti);
    case PankkiMerkisto::Ennallaan: break;
    }
    return teksti;
}

QString fe_SkanditEbcdic(const QString& teksti)
{
    QString t = teksti;
    // None of the new codes is a letter replaced further down, so no character is turned twice.
    t.replace(QChar(0xE5), QChar(208));
    t.replace(QChar(0xE4), QChar(192));
    t.replace(QChar(0xF6), QChar(206));
    t.replace(QChar(0xC5), QChar(91));
    t.replace(QChar(0xC4), QChar(123));
    t.replace(QChar(0xD6), QChar(124));
    return t;
}

void TulostaMaksutiedosto(const QString& polku, int tapa)
{
    // The file's lines as 8-bit texts, so the DOS conversion sees its bytes.
    if (!SaakoAvataYrityksenTiedoston(polku)) return;
    const QStringList rivit = LueRivit(polku);
    if (!fe_AloitaTulostus()) return;
    Tulostin& p = Printer();
    constexpr double kRivinKorkeus = 0.4166666666666667;  // cm
    int sivut = 1, tulostetut = 0, rivi = 0;
    bool ensimmainen = true;
    for (const QString& r : rivit) {
        if (r.startsWith(QStringLiteral("EPLK"))) {
            // A break before two lines have been printed in the whole job is passed over, so a
            // leading one gives no empty page.
            if (tulostetut < 2) continue;
            ++sivut;
            if (tapa == 2 && sivut > 2) break;
            p.NewPage();
            rivi = 0;
            ensimmainen = true;
            continue;
        }
        if (r.startsWith(QLatin1Char('E'))) continue;
        const QChar paikka = r.isEmpty() ? QChar() : r[0];
        int uusiRivi = rivi, sarake = 0;
        switch (paikka.unicode()) {
        case '1': uusiRivi = 1, sarake = 8; break;
        case '2': uusiRivi = 9, sarake = 8; break;
        case '3': uusiRivi = 20; break;
        case '4': uusiRivi = 51; break;
        case '5': uusiRivi = 1, sarake = 47; break;
        case '6': uusiRivi = 57, sarake = 6; break;
        case '0': uusiRivi = rivi + 2; break;
        case '-': uusiRivi = rivi + 3; break;
        case '+': break;
        default: uusiRivi = rivi + 1; break;
        }
        // The row is set only when it moves, so a '+' line prints at the height of the previous
        // one; the first line of a page sets it even at row 0. Row 9 lies at 9 * 0.41667 = 3.75
        // cm.
        if (uusiRivi != rivi || ensimmainen) p.CurrentY = uusiRivi * kRivinKorkeus;
        rivi = uusiRivi;
        ensimmainen = false;
        p.FontName = QStringLiteral("Courier New");
        p.FontItalic = false;
        switch (r.size() > 1 ? r[1].unicode() : 0) {
        case '0': p.FontSize = 10; break;
        case '1': p.FontSize = 9; break;
        case '8':
            p.FontSize = 9;
            p.FontBold = true;
            break;
        default:
            p.FontSize = 10;
            p.FontBold = false;
            break;
        }
        // TextWidth measures in the font just chosen, so the font has to be set first.
        p.CurrentX = sarake * p.TextWidth(QStringLiteral("M")) + 0.6;
        p.Print(fe_OemAnsiksi(r.mid(2)), false);
        ++tulostetut;
    }
    p.EndDoc();
}
