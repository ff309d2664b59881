/*
 * Prints the statement frame row by row on the shared Printer(), for the period's frame or the
 * model frame, chosen by one bool. Both entry points end in one loop, which prints the head while
 * a page is still at height 0, then the rows, and the foot when the height runs low or the rows
 * end. Position and font live in the printer object, so each step starts from where the previous
 * one left them.
 */
#include "chart/runkotulosteet.h"

#include "chart/tilirunko.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"

namespace {
// The layout of the frame printout (cm).
constexpr double kAlareuna = 1.5;   // bottom margin, and the right end of rules and the foot
constexpr double kVasen = 2;        // the row text
constexpr double kPienin = 12;      // the first account
constexpr double kSuurin = 14;      // the last account
constexpr double kKerroin = 16;     // the row type
constexpr double kRivivali = 1.2;   // line step in heights of "dq"

// Measured anew at each call, because the head changes font between calls and a stored height
// would give wrong steps.
double th() { return Printer().TextHeight(QStringLiteral("dq")); }

void otsikko(bool malli)
{
    Tulostin& p = Printer();
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = kVasen;
    p.Print(KielellePap(QStringLiteral("Tilinpäätösrunko")));
    p.Print();
    p.FontBold = false;
    p.CurrentX = kVasen;
    p.Print(gYrityksenNimi);
    p.CurrentY += kRivivali * th();
    FonttiNormaaliksi();
    // The values line up at 2 cm plus 1.1 times the label width: a label 3 cm wide puts them at
    // 5.3 cm. The width is taken after the font change, since the labels below print in that font.
    const double arvo = kVasen + 1.1 * p.TextWidth(KielellePap(QStringLiteral("Tilinpäätösrunko")));
    if (!malli) {
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("Tietokanta")), false);
        p.CurrentX = arvo;
        p.Print(QStringLiteral("= ") + gTilikausiTietokanta, false);
        p.CurrentY += kRivivali * th();
    }
    p.CurrentX = kVasen;
    p.Print(KielellePap(QStringLiteral("Tilinpäätösrunko")), false);
    p.CurrentX = arvo;
    p.Print(QStringLiteral("= ") + (malli ? MallinTilirunko() : KaudenTilirunko()).Nimi());
    p.Print();
    p.Line(kVasen, p.CurrentY, p.ScaleWidth() - kAlareuna, p.CurrentY);
    FonttiPikuksi();
    // The size found on entry comes back here, so the rows after the head keep the caller's size.
    p.FontSize = koko;
    p.CurrentY += 0.5 * th();
    const double x[] = {kVasen, kPienin, kSuurin, kKerroin};
    const char* otsikot[] = {"Teksti", "Pienin tili", "Suurin tili", "Kerroin"};
    for (int i = 0; i < 4; ++i) {
        p.CurrentX = x[i];
        p.Print(KielellePap(QString::fromUtf8(otsikot[i])), false);
    }
    p.Print();
    p.CurrentY += 0.4 * th();
    p.Line(kVasen, p.CurrentY, p.ScaleWidth() - kAlareuna, p.CurrentY);
    p.CurrentY += 0.4 * th();
}

void alatunniste(const QString& rutiini)
{
    Suojaa(119, QString(), rutiini, [&] {
        // The shared margins hold this printout's 2, 1.5 and 1.5 cm during the foot and then get
        // their former values back.
        const double v = gVasenReuna, o = gOikeaReuna, y = gYlaReuna;
        gVasenReuna = kVasen;
        gOikeaReuna = kAlareuna;
        gYlaReuna = kAlareuna;
        TulostaFooter();
        gVasenReuna = v;
        gOikeaReuna = o;
        gYlaReuna = y;
    });
}

void tulosta(bool malli, const QString& rutiini)
{
    if (Suojaa(112, QString(), rutiini, [&] {
            const Tilirunko& runko = malli ? MallinTilirunko() : KaudenTilirunko();
            runko.TallennaKesken();
            const QList<RunkoRivi>& rivit = runko.Rivit();
            Tiimalasi t;
            FonttiPikuksi();
            if (!fe_AloitaTulostus()) return;
            FonttiPikuksi();
            // Only the tail is cut: an empty row between filled ones still takes its line. Account
            // numbers do not count, so with the last text or row type at index 36 of 1000 rows, n
            // becomes 37.
            int n = static_cast<int>(rivit.size());
            while (n > 0 && rivit[n - 1].Teksti.trimmed().isEmpty() && rivit[n - 1].Kerroin.trimmed().isEmpty()) --n;
            Tulostin& p = Printer();
            p.CurrentX = 0;
            p.CurrentY = 0;
            // True while the current page has rows but no foot. It keeps a last row that fills its
            // page from bringing a second foot on the new, empty page.
            bool jalkaPuuttuu = false;
            for (int i = 0; i < n; ++i) {
                const RunkoRivi& r = rivit[i];
                // Height 0 marks a page with nothing on it, so the head comes back only if a new
                // page starts at 0.
                if (p.CurrentY == 0) {
                    p.CurrentY = 1.0;
                    malli ? TulostaTilirungonHeader2() : TulostaTilirungonHeader();
                    p.Print();
                }
                const double x[] = {kVasen, kPienin, kSuurin, kKerroin};
                for (int k = 0; k < 4; ++k) {
                    p.CurrentX = x[k];
                    p.Print(Tilirunko::Kentta(r, k), false);
                }
                jalkaPuuttuu = true;
                p.CurrentY += kRivivali * th();
                // Tested after the step to the next line: with a page 29.7 cm high and th() 0.4,
                // the page ends once the height passes 27.4 cm, which leaves room for the foot.
                if (p.CurrentY > p.ScaleHeight() - kAlareuna - 2 * th()) {
                    p.Print();
                    malli ? TulostaFooterTpr2() : TulostaFooterTpr();
                    jalkaPuuttuu = false;
                    se_UusiSivuFonttiSailyttaen();
                }
            }
            if (jalkaPuuttuu) malli ? TulostaFooterTpr2() : TulostaFooterTpr();
            p.EndDoc();
        }))
        return;
    // Reached only when Suojaa returned false; a print that was not started returns from the
    // lambda alone.
    Printer().LopetaVirheeseen();
}
}  // namespace

void TulostaTilirunkoPaperille() { tulosta(false, QStringLiteral("TulostaTilirunkoPaperille")); }
void TulostaTilirunkoPaperille2() { tulosta(true, QStringLiteral("TulostaTilirunkoPaperille2")); }

void TulostaTilirungonHeader()
{
    Suojaa(111, QString(), QStringLiteral("TulostaTilirungonHeader"), [] { otsikko(false); });
}

void TulostaTilirungonHeader2()
{
    Suojaa(111, QString(), QStringLiteral("TulostaTilirungonHeader2"), [] { otsikko(true); });
}

void TulostaFooterTpr() { alatunniste(QStringLiteral("TulostaFooterTpr")); }
void TulostaFooterTpr2() { alatunniste(QStringLiteral("TulostaFooterTpr2")); }
