/*
 * Draws what surrounds the rows of a printed statement: the page number, title and column
 * headings, and the change to a new page. Callers keep the section count, raising it with
 * TpLaskeeOsion, and pass it in so that the income-statement or balance-sheet headings can be
 * chosen. The page frame leaves y where the body starts, whereas the heading functions put y back,
 * so the caller must make room below them. The drawing runs guarded, and a failure ends the print
 * job.
 */
#include "statements/tpsivu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "statements/tptila.h"

#include <QFile>

// Leaves the kind at 0 and the position list empty, which makes Otsikko use the two global
// headings.
TpSarakeotsikot TpSarakeotsikot::Yksikausi()
{
    TpSarakeotsikot o;
    o.taseEnsin = TaseEnsin();
    o.vainTase = gVainTase != 0;
    return o;
}

// With the balance sheet first, counts 0 and 1 give its headings and 2 onwards the income
// statement's. Otherwise 0 gives the income statement's, 1 and 2 the balance sheet's, and 3
// onwards the income statement's again.
bool TpTaseenOtsikot(int n, bool taseEnsin) { return taseEnsin ? n <= 1 : (n == 1 || n == 2); }

bool TpLaskeeOsion(const QString& tyyppi)
{
    // Longer rows of equals signs count too, but "tase alkaa" must match exactly, so callers trim
    // the type first.
    return tyyppi.startsWith(QLatin1String("===")) || tyyppi == QLatin1String("tase alkaa");
}

QString TpSarakeotsikot::Otsikko(int p, int n) const
{
    // The balance sheet alone may have lost every row that counts a section
    // (an income statement of zero rows), so it does not count on them.
    const bool tase = !vainTsl && (vainTase || TpTaseenOtsikot(n, taseEnsin));
    // A single period has one heading, at position 1. The income-statement-only choice outranks
    // the balance-sheet-only one.
    if (laji == 0) return p == 1 ? (tase ? gTaseOtsikko : gTslOtsikko) : QString();
    // An unused position gives an empty text, for which Oikealle prints nothing.
    if (!OnPaikka(p)) return QString();
    const Otsikot& o = paikat[size_t(p - 1)];
    return tase ? o.tase : o.tsl;
}

QString SivunumeroTiedosto() { return YrityksenTiedosto(QStringLiteral("sivunume.oma")); }
QString SivualkuTiedosto() { return YrityksenTiedosto(QStringLiteral("sivualku.oma")); }

std::optional<int> TpEnsimmainenSivu()
{
    if (fe_LueEkaRivi(SivunumeroTiedosto()).trimmed() != QStringLiteral("kyllä")) return std::nullopt;
    // The month-end run starts from 1 without reading the saved start number.
    if (gKuunvaihdeajo) return 1;
    // Text that is not a whole number also gives 0.
    return fe_LueEkaRivi(SivualkuTiedosto()).trimmed().toInt();
}

double TpTH() { return Printer().TextHeight(QStringLiteral("dq")); }

namespace {

void Sivunumero()
{
    const std::optional<int> f = TpEnsimmainenSivu();
    if (!f) return;
    Tulostin& p = Printer();
    const double koko = p.FontSize;
    p.FontSize = 10;
    p.FontBold = p.FontUnderline = p.FontStrikethru = false;
    // The start number belongs to page 1, hence the minus one: with a start of 5, page 3 is
    // printed as "- 7 -".
    const QString t = QStringLiteral("- %1 -").arg(p.Page() + *f - 1);
    // Half a centimetre above the bottom edge, below the limit at which SivunvaihdonTsekkaus moves
    // the rows to a new page.
    p.CurrentY = p.ScaleHeight() - 0.5;
    p.CurrentX = (p.ScaleWidth() - p.TextWidth(t)) / 2;
    p.Print(t, false);
    p.FontSize = koko;
}

void Kehys(const TpSivukehys& k, int raja, int vaihe, const char* nimi)
{
    if (!Suojaa(vaihe, QString(), QString::fromLatin1(nimi), [&] {
            // The footer comes first because it moves y to the foot of the page; the body start
            // has to be the last position set.
            Sivunumero();
            TulostaRahayksikko();
            Tulostin& p = Printer();
            // The rows go on in the size that was in force before the header, so it is put back
            // after the title's font changes.
            const double koko = p.FontSize;
            FonttiOtsikoksi();
            p.CurrentY = 0.5;
            p.CurrentX = k.X(0);
            p.Print(gSivunOtsikko, false);
            FonttiNormaaliksi();
            p.FontSize = koko;
            p.CurrentY = k.B < raja ? 1.5 : 1.0;
        }))
        Printer().LopetaVirheeseen();
}

void Oikealle(const QString& teksti, double reuna)
{
    if (teksti.isEmpty()) return;
    Tulostin& p = Printer();
    // Only y is restored, so several headings can be printed on one line; x is left to the next
    // caller.
    const double y = p.CurrentY;
    // A text 2 cm wide with its edge at 12 starts at 10.
    p.CurrentX = reuna - p.TextWidth(teksti);
    p.Print(teksti, false);
    p.CurrentY = y;
}

}  // namespace

void TpHeaderMonisarPaperille(const TpSivukehys& k) { Kehys(k, 3, 360, "TpHeaderMonisarPaperille"); }
void TpHeaderYksisarPaperille(const TpSivukehys& k) { Kehys(k, 4, 362, "TpHeaderYksisarPaperille"); }

bool SivunvaihdonTsekkaus(const TpSivukehys& k)
{
    bool uusi = false;
    if (!Suojaa(358, QString(), QStringLiteral("SivunvaihdonTsekkaus"), [&] {
            Tulostin& p = Printer();
            // A row exactly on the limit still fits. On a 29.7 cm high area the page changes only
            // when y is above 28.7.
            if (p.CurrentY <= p.ScaleHeight() - 1) return;
            se_UusiSivuFonttiSailyttaen();
            TpHeaderMonisarPaperille(k);
            uusi = true;
        })) {
        Printer().LopetaVirheeseen();
        // Reported as no new page, so the caller does not print headings into a job that has just
        // been ended.
        return false;
    }
    return uusi;
}

void TpHeaderMonisarOtsikot(const TpSivukehys& k, int n)
{
    if (!Suojaa(359, QString(), QStringLiteral("TpHeaderMonisarOtsikot"), [&] {
            Tulostin& p = Printer();
            const bool lihava = p.FontBold;
            // Set before the headings are measured, as bold text is wider and would otherwise
            // overrun its right edge.
            p.FontBold = true;
            const int c0 = 2 * k.L - 1;
            const int paikkoja = k.otsikot.laji == 0 ? 1 : int(k.otsikot.paikat.size());
            for (int paikka = 1; paikka <= paikkoja; ++paikka) {
                // With L = 4 the headings end at positions 7, 10 and 13, the main column of each
                // block.
                const int c = c0 + (paikka - 1) * (k.L - 1);
                // X throws on an index outside the layout, so a heading without a column is left
                // out instead of failing the whole line.
                if (c < int(k.asettelu.x.size())) Oikealle(k.otsikot.Otsikko(paikka, n), k.X(c));
            }
            p.FontBold = lihava;
        }))
        Printer().LopetaVirheeseen();
}

void TpHeaderYksisarOtsikot(const TpSivukehys& k, int n)
{
    if (!Suojaa(361, QString(), QStringLiteral("TpHeaderYksisarOtsikot"), [&] {
            Tulostin& p = Printer();
            const bool lihava = p.FontBold;
            if (!k.otsikot.kustpOtsikko.isEmpty()) {
                const double x = p.CurrentX, y = p.CurrentY;
                p.CurrentX = k.X(0);
                // The extra line stands one text height above the column headings; x and y are
                // then put back so the headings keep their own line.
                p.CurrentY = y - p.TextHeight(QStringLiteral("qd"));
                p.Print(k.otsikot.kustpOtsikko, false);
                p.CurrentX = x;
                p.CurrentY = y;
            }
            p.FontBold = true;
            // A single period gets no column heading from this function, only the extra line when
            // there is one.
            if (k.otsikot.laji != 0)
                for (int paikka = 1; paikka <= int(k.otsikot.paikat.size()); ++paikka) {
                    const int c = k.L + paikka;
                    if (k.otsikot.OnPaikka(paikka) && c < int(k.asettelu.x.size()))
                        Oikealle(k.otsikot.Otsikko(paikka, n), k.X(c));
                }
            p.FontBold = lihava;
        }))
        Printer().LopetaVirheeseen();
}

void TpHeaderYksisarOtsikotPros(const TpSivukehys& k, int c, int n)
{
    if (!Suojaa(359, QString(), QStringLiteral("TpHeaderYksisarOtsikotPros"), [&] {
            Tulostin& p = Printer();
            const bool lihava = p.FontBold;
            p.FontBold = true;
            // The count and the balance-sheet-first choice alone decide here; the flags for
            // printing one statement only are not read.
            const bool tase = TpTaseenOtsikot(n, k.otsikot.taseEnsin);
            if (!k.otsikot.pros.empty()) {
                // The comparison's own headings, each over its figure column
                // (the single-column layout's columns end at L + 1, L + 2, ...).
                for (int j = 0; j < int(k.otsikot.pros.size()); ++j) {
                    const int s = k.L + j + 1;
                    const auto& o = k.otsikot.pros[size_t(j)];
                    if (s < int(k.asettelu.x.size())) Oikealle(tase ? o.tase : o.tsl, k.X(s));
                }
            } else if (c < int(k.asettelu.x.size())) {
                Oikealle(tase ? gTaseOtsikko : gTslOtsikko, k.X(c));
            }
            p.FontBold = lihava;
        }))
        Printer().LopetaVirheeseen();
}

void TpHeaderMoOtsPros(const TpSivukehys& k, int c, int n)
{
    // The single-column layout has its figure columns side by side, so the block steps below would
    // miss them.
    if (!k.asettelu.monisarakkeinen) {
        TpHeaderYksisarOtsikotPros(k, c, n);
        return;
    }
    if (!Suojaa(359, QString(), QStringLiteral("TpHeaderMoOtsPros"), [&] {
            Tulostin& p = Printer();
            const bool lihava = p.FontBold;
            p.FontBold = true;
            const bool tase = TpTaseenOtsikot(n, k.otsikot.taseEnsin);
            for (int j = 0; j < 4 && j < int(k.otsikot.pros.size()); ++j) {
                // With L = 4 and c = 7 the four headings end at 7, 10, 13 and 16.
                const int s = c + j * (k.L - 1);
                const auto& o = k.otsikot.pros[size_t(j)];
                if (s < int(k.asettelu.x.size())) Oikealle(tase ? o.tase : o.tsl, k.X(s));
            }
            p.FontBold = lihava;
        }))
        Printer().LopetaVirheeseen();
}
