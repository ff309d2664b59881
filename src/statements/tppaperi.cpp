/*
 * Prints a computed statement on the shared printer object, one frame row at a time, in two forms
 * built on the same drawing helper. Valmistele has to run first, because it shortens the rows and
 * sets the row count and rule width that the later steps use. Each loop then raises the section
 * count before it prints headings, since that count picks the heading set. The first form prints a
 * row and then moves down; the second moves down and then prints, so their page tests and spacings
 * are not interchangeable. A failure inside the guarded part ends the print job.
 */
#include "statements/tppaperi.h"

#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"

namespace {

bool Alkaa(const QString& t, const char* s) { return t.startsWith(QLatin1String(s)); }

QString Tyyppi(const TpRunko& runko, int i) { return runko[i].Kerroin.trimmed(); }

struct Piirtaja {
    // The frame and the grid belong to the caller and are changed in place by the zero-row
    // removal.
    TpRunko& runko;
    TpTaulukko& taulukko;
    const TpSivukehys& k;
    int R = 0;
    int n = 0;
    double W = 0;

    int Sarakkeita() const { return taulukko.Sarakkeita(); }
    // The right edge of the first block's main column. With L = 4 it is 7, the edge of grid column
    // 3 (L + 3), and the next blocks stand at 10 and 13.
    int C0() const { return 2 * k.L - 1; }

    void Valmistele(int& rivit)
    {
        const TpNollaAsetukset a = TpNollaAsetuksetTiedostoista();
        // Removal comes before the widths are measured, so a row that is not printed cannot widen
        // the rules. Since rivit refers to the caller's R, the caller sees the new count too.
        PoistaNollarivitTP(runko, taulukko, rivit, k.L, k.B, a);
        rivit = MaxRivejaVainTaseTsl(runko, rivit);
        R = rivit;
        Tulostin& p = Printer();
        double leveimmat = 0;
        for (int i = 1; i <= R; ++i)
            for (int j = 1; j <= Sarakkeita(); ++j)
                if (!taulukko(i, j).isEmpty()) leveimmat = std::max(leveimmat, p.TextWidth(taulukko(i, j)));
        // The half centimetre is split by Viivat: a widest cell of 2.0 gives W = 2.5, and the rule
        // runs from 0.2 right of the column edge to 0.3 left of that cell.
        W = leveimmat + 0.5;
    }

    // The percentage comparison carries its own four headings.
    void Otsikot()
    {
        if (k.otsikot.pros.empty())
            TpHeaderMonisarOtsikot(k, n);
        else
            TpHeaderMoOtsPros(k, C0(), n);
    }

    void Tarkista()
    {
        // The page test prints only the page frame, so the column headings are repeated here. The
        // heading functions leave y alone, hence the step down before the next row.
        if (SivunvaihdonTsekkaus(k)) {
            Otsikot();
            Printer().CurrentY += 1.8 * TpTH();
        }
    }

    void Viivat(double y)
    {
        Tulostin& p = Printer();
        for (int b = 0; b < k.B; ++b) {
            const double x = k.X(C0() + b * (k.L - 1)) + 0.2;
            p.Line(x, y, x - W, y);
        }
    }

    // The cells of row i at y, and the text of the row in the room left of
    // them, wrapped there; the number of lines the row takes.
    int Rivi(int i, bool teksti = true)
    {
        int rivit = 1;
        Tulostin& p = Printer();
        const double y = p.CurrentY;
        // Starts at the full page width and shrinks to the left edge of the leftmost figure, so a
        // row without figures gives its text the whole line.
        double m = p.ScaleWidth();
        for (int j = 1; j <= Sarakkeita(); ++j) {
            const QString& solu = taulukko(i, j);
            if (solu.isEmpty()) continue;
            const double x = k.X(k.L + j) - p.TextWidth(solu);
            m = std::min(m, x);
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print(solu, false);
        }
        if (teksti) {
            const int l = runko.Taso(i);
            // A level deeper than k.L starts at position k.L, because the positions after it are
            // the edges of the figure columns.
            p.CurrentX = k.X(std::min(l, k.L));
            p.CurrentY = y;
            rivit = TulostaRunkorivinTekstiRivittaen(runko[i].Teksti, m - p.CurrentX,
                                                     [](const QString& t) { return ilmanTahtia(t); });
        }
        // y goes back to the row's first line; the caller moves down by the returned line count in
        // its own spacing.
        p.CurrentY = y;
        return rivit;
    }

    // Steps c and d: false when the income statement ends here.
    bool Katko(int i, const QString& t)
    {
        if (t == QLatin1String("nollaus") && gVainTsl) return false;
        if (t == QLatin1String("sivunvaihto")) {
            // Without this look ahead, a page break standing right before the end of the income
            // statement would leave a last page holding only the frame.
            if (i < R && Tyyppi(runko, i + 1) == QLatin1String("nollaus") && gVainTsl) return false;
            // Only the frame is printed here. The callers add the headings themselves, as they
            // space them differently.
            se_UusiSivuFonttiSailyttaen();
            TpHeaderMonisarPaperille(k);
        }
        return true;
    }

    // Reached also when the loop stopped early, at a cancelled job or at the end of the income
    // statement.
    void Lopuksi()
    {
        PalautaOsoitin();
        VertaaVastaavaaJaVastattavaa(runko, taulukko, TaseEnsin());
    }
};

}  // namespace

void TpLukuineenPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k)
{
    const bool ok = Suojaa(370, QString(), QStringLiteral("TpLukuineenPaperille"), [&] {
        Piirtaja d{runko, taulukko, k};
        d.Valmistele(R);
        Tulostin& p = Printer();
        TpHeaderMonisarPaperille(k);
        // nollattu tells that the first "nollaus" row has been reached, otsikoitu that a
        // page-break row before it already printed the headings. With "sivunvaihto" on row 41 and
        // "nollaus" on row 42, row 41 prints them and row 42 does not repeat them.
        bool nollattu = false, otsikoitu = false;
        for (int i = 1; i <= d.R && !p.Hylkaa(); ++i) {
            const QString t = Tyyppi(runko, i);
            // Counted before the skip below, so that sections of an unprinted income statement
            // still count towards the heading set.
            if (TpLaskeeOsion(t)) ++d.n;
            if (t == QLatin1String("nollaus")) {
                // The balance sheet alone gets its column headings where it
                // starts, also when no page break stood before it.
                if (gVainTase && !nollattu && !otsikoitu && i != 1) {
                    d.Otsikot();
                    p.CurrentY += 1.2 * TpTH();
                }
                nollattu = true;
            }
            // Rows before the first "nollaus" are passed over without reaching Katko, so their
            // page breaks start no new page.
            if (gVainTase && !nollattu) {
                if (t == QLatin1String("sivunvaihto")) {
                    d.Otsikot();
                    p.CurrentY += 1.2 * TpTH();
                    otsikoitu = true;
                }
                continue;
            }
            if (!d.Katko(i, t)) break;
            if (t == QLatin1String("sivunvaihto") || i == 1) {
                d.Otsikot();
                p.CurrentY += 1.2 * TpTH();
            }
            if (Alkaa(t, "---")) {
                d.Viivat(p.CurrentY);
                p.CurrentY += 0.5 * TpTH();
                d.Tarkista();
            } else if (Alkaa(t, "===")) {
                const double y1 = p.CurrentY;
                d.Viivat(y1);
                d.Viivat(y1 + 0.3 * TpTH());
                // Measured from y1, the upper rule, so the gap to the next row does not depend on
                // where the drawing left y.
                p.CurrentY = y1 + 1.2 * TpTH();
                d.Tarkista();
            } else if (t != QLatin1String("nollaus") && t != QLatin1String("sivunvaihto")) {
                const int rivit = d.Rivi(i);
                // A label wrapped to three lines moves y down by 3.6 text heights.
                p.CurrentY += rivit * 1.2 * TpTH();
                d.Tarkista();
            }
        }
        d.Lopuksi();
    });
    // Cleared outside the guarded part, so a failed run does not leave the flag on for the next
    // statement.
    gVainTase = 0;
    if (!ok) {
        PalautaOsoitin();
        Printer().LopetaVirheeseen();
    }
}

void TpLukSaldPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k)
{
    const bool ok = Suojaa(367, QString(), QStringLiteral("TpLukSaldPaperille"), [&] {
        Piirtaja d{runko, taulukko, k};
        d.Valmistele(R);
        Tulostin& p = Printer();
        TpHeaderMonisarPaperille(k);
        // Used as a divisor below, so a frame of depth 1 must not give 0.
        const int leveys = std::max(1, k.L - 1);
        for (int i = 1; i <= d.R && !p.Hylkaa(); ++i) {
            const QString t = Tyyppi(runko, i);
            if (TpLaskeeOsion(t)) ++d.n;
            if (!d.Katko(i, t)) break;
            // No step down here: each printed row makes its own before printing.
            if (t == QLatin1String("sivunvaihto") || i == 1) d.Otsikot();
            const double th = TpTH();
            if (Alkaa(t, "---")) {
                p.CurrentY += 1.2 * th;
                d.Viivat(p.CurrentY);
                // The net move is half a text height. With th = 0.4 and y = 10, the rule stands at
                // 10.48, y becomes 10.2 and the next row prints at 10.68.
                p.CurrentY -= 0.7 * th;
                d.Tarkista();
            } else if (Alkaa(t, "===")) {
                p.CurrentY += 1.2 * th;
                d.Tarkista();
                // Read after the page test, which may have moved y to the top of a new page.
                const double y1 = p.CurrentY;
                d.Viivat(y1);
                d.Viivat(y1 + 0.3 * th);
                p.CurrentY = y1;
            } else if (t != QLatin1String("nollaus") && t != QLatin1String("sivunvaihto")) {
                const int l = runko.Taso(i);
                if (OllaanVikallaTililla(runko, i) && OnkoSaldotNollia(runko, taulukko, i, k.L)) {
                    // The group totals of the hidden account on the line above.
                    const double y = p.CurrentY;
                    for (int j = 1; j <= taulukko.Sarakkeita(); ++j) {
                        // Skips the row's own column in each block. With L = 4 and level 4,
                        // columns 1, 4 and 7 are skipped and the totals in 2, 3, 5 and 6 are
                        // printed.
                        if ((j + l - k.L - 1) % leveys == 0 || taulukko(i, j).isEmpty()) continue;
                        p.CurrentX = k.X(k.L + j) - p.TextWidth(taulukko(i, j));
                        p.CurrentY = y;
                        p.Print(taulukko(i, j), false);
                    }
                    p.CurrentY = y;
                } else if (OllaanTilienTasolla(runko, i) && OnkoPelkkaaNollaa(taulukko, i)) {
                    // y has not moved yet, so a left-out row leaves no gap.
                    continue;
                } else {
                    p.CurrentY += 1.2 * th;
                    d.Tarkista();
                    // A wrapped label's further lines before the next row.
                    const int rivit = d.Rivi(i);
                    // Leaves y on the label's last line; the next row adds the remaining step
                    // itself.
                    p.CurrentY += (rivit - 1) * 1.2 * th;
                }
            }
        }
        d.Lopuksi();
    });
    if (!ok) {
        PalautaOsoitin();
        Printer().LopetaVirheeseen();
    }
}
