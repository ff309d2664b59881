/*
 * Writes the heading and voucher rows of the VAT calculation, on paper or as text lines for a
 * file, and the footer of the printed pages. Both forms take the rows from the shared array
 * gAlvRivit, of which the first gAlvRivienMaara are in use, and pass their fixed labels through
 * the language lookup. The paper routines hand the position on in the printer's CurrentY, so the
 * heading has to come before the rows, and their lines share the edges in gAlvSarakeX.
 */
#include "vatreturn/alvtosite.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvapu.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/alvtekstit.h"

#include <algorithm>

namespace {

const QString kModuuli = QStringLiteral("ALV");

// Measured in the font set at the time of the call, so the step changes with the font. "dq" covers
// both a rising and a descending letter.
double Rivivali() { return 1.2 * Printer().TextHeight(QStringLiteral("dq")); }

// "Tosite no 12, Tositelaji AL"; empty without a number.
QString TositeTeksti(const QString& tositenumero)
{
    if (tositenumero.isEmpty()) return QString();
    QString t = ALVlaskelmaTeksti(QStringLiteral("Tosite no ")) + tositenumero;
    // The kind is taken from the last row in use; the count is tested first because without rows
    // the index would be -1.
    if (gAlvRivienMaara > 0 && !gAlvRivit[gAlvRivienMaara - 1].Tositelaji.isEmpty())
        t += QStringLiteral(", ") + ALVlaskelmaTeksti(QStringLiteral("Tositelaji ")) +
             gAlvRivit[gAlvRivienMaara - 1].Tositelaji;
    return t;
}

QString Paivakirjat(bool valitut, const AlvOtsikonPaivakirjat& pvkt)
{
    return valitut ? AlvValitutPaivakirjat(pvkt) : AvoimenPaivakirjanNimi();
}

void Viiva()
{
    Tulostin& p = Printer();
    p.Line(gAlvSarakeX[1], p.CurrentY, gAlvSarakeX[6], p.CurrentY);
}

}  // namespace

QString AlvValitutPaivakirjat(const AlvOtsikonPaivakirjat& pvkt)
{
    // Reverses a copy, so the caller's list keeps its order: A, B, C comes out as "C, B, A".
    QStringList nimet = pvkt.listanJarjestyksessa;
    std::reverse(nimet.begin(), nimet.end());
    return nimet.join(QStringLiteral(", "));
}

QString AvoimenPaivakirjanNimi()
{
    const Kirjanpitoistunto* istunto = AvoinIstunto();
    return istunto ? PvkNayttonimi(istunto->PvkTaulu()) : QString();
}

void ALVlaskelmanOtsikkoPaperille(const QString& tositenumero, const std::optional<QString>& laji, bool yksiKuukausi,
                                  const AlvOtsikonPaivakirjat& pvkt)
{
    Suojaa(231, kModuuli, QStringLiteral("ALVlaskelmanOtsikkoPaperille"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikkoALVlaskelma(ALVlaskelmaTeksti, yksiKuukausi);
        // Kept before the heading fonts change it and put back at the end, so what follows the
        // heading prints in this size.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gAlvSarakeX[1];
        p.CurrentY = 1.0;
        p.Print(ALVlaskelmaTeksti(QStringLiteral("ARVONLISÄVEROLASKELMA")), false);
        const QString tosite = TositeTeksti(tositenumero);
        if (!tosite.isEmpty()) {
            // Makes the text end 1.5 from the right edge: on a page 21 wide, a text 6 wide starts
            // at 13.5.
            p.CurrentX = p.ScaleWidth() - 1.5 - p.TextWidth(tosite);
            p.Print(tosite);
        }
        p.CurrentY += Rivivali();
        p.FontBold = false;
        p.CurrentX = gAlvSarakeX[1];
        p.Print(gYrityksenNimi, false);
        p.CurrentY += Rivivali();
        FonttiNormaaliksi();
        p.CurrentX = gAlvSarakeX[1];
        p.Print(ALVlaskelmaTeksti(QStringLiteral("Päiväkirja")), false);
        p.CurrentX = 5.5;
        // The selected journals are listed only when a kind is given and the calculation is not
        // for a single month; the file heading looks at the kind alone.
        if (laji && !yksiKuukausi) {
            p.Print(QStringLiteral("= "), false);
            se_TulostaPaperilleMahtuen(Paivakirjat(true, pvkt), p.CurrentX);
        } else {
            p.Print(QStringLiteral("= ") + AvoimenPaivakirjanNimi(), false);
        }
        p.CurrentY += Rivivali();
        Viiva();
        FonttiPikuksi();
        p.FontSize = koko;
        p.CurrentY += Rivivali();
    });
}

void ALVlaskelmanTositePaperille()
{
    Suojaa(232, kModuuli, QStringLiteral("ALVlaskelmanTositePaperille"), [&] {
        // Without rows nothing is drawn, not even the closing line.
        if (gAlvRivienMaara <= 0) return;
        Tulostin& p = Printer();
        for (int i = 0; i < gAlvRivienMaara; ++i) {
            const AlvRivi& r = gAlvRivit[i];
            // Each cell goes back to this height, so the columns stay level whatever Print does to
            // CurrentY.
            const double y = p.CurrentY;
            auto tulosta = [&](double x, const QString& t) {
                p.CurrentX = x;
                p.CurrentY = y;
                p.Print(t, false);
            };
            tulosta(1.5, r.Tositenumero);
            tulosta(2.8, r.Paivamaara);
            // Cut one character at a time until narrower than 7.5, the distance from this column
            // at 5.5 to the debit column at 13.0.
            QString selite = r.Selite1;
            while (!selite.isEmpty() && p.TextWidth(selite) >= 7.5) selite.chop(1);
            tulosta(5.5, selite);
            tulosta(13.0, r.Debet);
            tulosta(15.0, r.Kredit);
            tulosta(19.3 - p.TextWidth(r.Summa), r.Summa);
            p.CurrentY = y + Rivivali();
        }
        Viiva();
        p.CurrentY += 2.4 * Rivivali();
    });
}

void TulostaFooterALVlaskelma()
{
    Suojaa(281, kModuuli, QStringLiteral("TulostaFooterALVlaskelma"), [&] {
        Tulostin& p = Printer();
        const double koko = p.FontSize;
        const int sivunumeronKoko = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
        p.FontSize = sivunumeronKoko == 0 ? 14 : sivunumeronKoko;
        p.FontBold = p.FontUnderline = p.FontStrikethru = false;
        p.CurrentY = p.ScaleHeight() - 1.0;
        Viiva();
        p.CurrentY += 0.6 * p.TextHeight(QStringLiteral("dq"));
        const QString teksti =
            SivunumeroPois() ? QString() : QStringLiteral("- ") + QString::number(p.Page()) + QStringLiteral(" -");
        // Centres the text between the outer edges: with edges at 1.5 and 19.5, a text 1 wide
        // starts at 10.
        p.CurrentX = (gAlvSarakeX[1] + gAlvSarakeX[6] - p.TextWidth(teksti)) / 2;
        p.Print(teksti);
        p.FontItalic = false;
        p.FontSize = koko;
    });
}

QStringList AlvOtsikkoRivit(const QString& tositenumero, const QString& paivakirjat)
{
    QString otsikko = ALVlaskelmaTeksti(QStringLiteral("ARVONLISÄVEROLASKELMA"));
    const QString tosite = TositeTeksti(tositenumero);
    if (!tosite.isEmpty()) otsikko += QString(21, QLatin1Char(' ')) + tosite;
    return {otsikko, QString(), gYrityksenNimi,
            ALVlaskelmaTeksti(QStringLiteral("Päiväkirja    = ")) + paivakirjat, QString(77, QLatin1Char('_')),
            QString()};
}

QStringList AlvTositeRivit()
{
    QStringList rivit;
    const QChar t(QLatin1Char(' '));
    for (int i = 0; i < gAlvRivienMaara; ++i) {
        // The fields of 6, 10, 30, 4, 4 and 15 characters with five blanks between them make 74,
        // above a closing line of 77.
        const AlvRivi& r = gAlvRivit[i];
        // A value wider than its field is written whole; only the text is cut.
        rivit << r.Tositenumero.rightJustified(6, t) + t + r.Paivamaara.leftJustified(10, t) + t +
                     r.Selite1.left(30).leftJustified(30, t) + t + r.Debet.rightJustified(4, t) + t +
                     r.Kredit.rightJustified(4, t) + t + r.Summa.rightJustified(15, t);
    }
    rivit << QString(77, QLatin1Char('_'));
    return rivit;
}

void ALVlaskelmanOtsikkoLevylle(const QString& tositenumero, const QString& polku, const std::optional<QString>& laji,
                                const AlvOtsikonPaivakirjat& pvkt)
{
    Suojaa(9329, kModuuli, QStringLiteral("ALVlaskelmanOtsikkoLevylle"), [&] {
        KirjoitaRivit(polku, AlvOtsikkoRivit(tositenumero, Paivakirjat(laji.has_value(), pvkt)));
    });
}

void ALVlaskelmanTositeLevylle(const QString& polku)
{
    Suojaa(9330, kModuuli, QStringLiteral("ALVlaskelmanTositeLevylle"), [&] {
        // The final line break lets text added later start on a line of its own.
        LisaaTekstia(polku, AlvTositeRivit().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    });
}

// True says that the print job was started and closed; a failure inside the heading or the rows is
// handled by their own Suojaa and does not change it.
bool TulostaAlvLaskelmaTosite()
{
    FonttiNormaaliksi();
    if (!fe_AloitaTulostus()) return false;
    FonttiNormaaliksi();
    // The first row gives the voucher number; without rows the heading goes out with no voucher
    // text.
    const QString tosno = gAlvRivienMaara > 0 ? gAlvRivit[0].Tositenumero : QString();
    // The true for a single month makes the heading name the open journal, even though a kind is
    // given.
    ALVlaskelmanOtsikkoPaperille(tosno, QStringLiteral("kausivero"), true);
    ALVlaskelmanTositePaperille();
    Printer().EndDoc();
    return true;
}
