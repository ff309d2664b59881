/*
 * Prints a statement with one right-aligned figure column per block, folding the block's level
 * columns onto a single edge. Both renderers start with Valmistele, which fixes the row count and
 * the rule width, then print the page header, pass every row through Katko for stops and page
 * breaks, and finish with Lopuksi. The printer's CurrentY is the state they share: the helpers
 * that print figures or text put it back, so that one line can be built in several steps, and
 * moving down is followed by a page check in Tarkista. Aja guards the whole run and ends the print
 * job when it fails.
 */
#include "statements/tpyksisar.h"

#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tpteksti.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"

namespace {

enum class Otsikointi { Sarakkeet, Pros };

QString Tyyppi(const TpRunko& runko, int i) { return runko[i].Kerroin.trimmed(); }
bool On(const QString& t, const char* s) { return t == QLatin1String(s); }
// The one-argument form of ilmanTahtia, to be passed as a function to the wrapping printer.
QString Teksti(const QString& t) { return ilmanTahtia(t); }

struct Yksisar {
    TpRunko& runko;
    TpTaulukko& taulukko;
    const TpSivukehys& k;
    Otsikointi otsikointi;
    // R is the row count left after Valmistele. n counts the rows accepted by TpLaskeeOsion and
    // tells the heading routines which section they are in.
    int R = 0, n = 0;
    double W = 0;

    int L() const { return k.L; }
    // Right edge of the figures of block b, counted from 0: with L = 5, block 0 ends at position 6
    // and block 1 at position 7.
    double Reuna(int b) const { return k.X(L() + b + 1); }
    Tulostin& p() const { return Printer(); }
    double TH() const { return TpTH(); }

    void Valmistele(int& rivit)
    {
        // The order matters: zero rows are removed first, then the count is cut to the part to be
        // printed, and only the remaining rows are measured for the width. `rivit` belongs to the
        // caller and ends up with the reduced count.
        PoistaNollarivitTP(runko, taulukko, rivit, L(), k.B, TpNollaAsetuksetTiedostoista());
        rivit = MaxRivejaVainTaseTsl(runko, rivit);
        R = rivit;
        double w = 0;
        for (int i = 1; i <= R; ++i)
            for (int j = 1; j <= taulukko.Sarakkeita(); ++j)
                if (!taulukko(i, j).isEmpty()) w = std::max(w, p().TextWidth(taulukko(i, j)));
        W = w + 0.5;
    }

    void Otsikot()
    {
        if (otsikointi == Otsikointi::Pros) {
            TpHeaderYksisarOtsikotPros(k, 2 * L() - 1, n);
        } else {
            TpHeaderYksisarOtsikot(k, n);
        }
    }

    void Tarkista()
    {
        // After a page change the column headings are printed again before the next row. Code that
        // moves CurrentY by itself has to call this afterwards, as Viivat and Lukurivi do.
        if (SivunvaihdonTsekkaus(k)) {
            Otsikot();
            p().CurrentY += 1.8 * TH();
        }
    }

    void Rivinvaihto()
    {
        p().CurrentY += 1.2 * TH();
        Tarkista();
    }

    bool OnLuku(int i, int kk) const
    {
        // kk is a column within a block, 1 to L - 1. With L = 5, kk = 2 in block 1 is grid column
        // 2 + 4 = 6.
        for (int b = 0; b < k.B; ++b)
            if (!taulukko(i, kk + b * (L() - 1)).isEmpty()) return true;
        return false;
    }

    // Every block's cell of block column kk on the current line; the
    // leftmost x of a figure.
    double Luvut(int i, int kk)
    {
        // Starts from the page width, so a line without figures does not limit the text beside it.
        double m = p().ScaleWidth();
        const double y = p().CurrentY;
        for (int b = 0; b < k.B; ++b) {
            const QString& solu = taulukko(i, kk + b * (L() - 1));
            if (solu.isEmpty()) continue;
            const double x = Reuna(b) - p().TextWidth(solu);
            m = std::min(m, x);
            p().CurrentX = x;
            p().CurrentY = y;
            p().Print(solu, false);
        }
        // Back to the line's own height, so that a name or text can still be printed beside the
        // figures; the caller makes the line feed.
        p().CurrentY = y;
        return m;
    }

    // The label of a group total of block column kk; 0 when none.
    int Nimirivi(int i, int kk) const { return TpRyhmanNimirivi(runko, i, L() - kk + 1); }

    void Nimi(int m, double leveys = -1)
    {
        // Prints the name of group row m at that row's own indent with the total word added. A
        // negative `leveys` means no width limit.
        const double y = p().CurrentY;
        p().CurrentX = k.X(std::min(runko.Taso(m), L()));
        const QString t = ilmanTahtia(runko[m].Teksti, QStringLiteral(" ") + gYhteensaSana);
        if (leveys >= 0)
            TulostaSaraanMahtuen2(t, leveys);
        else
            p().Print(t, false);
        p().CurrentY = y;
    }

    // The row's text at y0, wrapped in the room left of its figures; the
    // number of lines it takes.
    int RivinTeksti(int i, double y0, double raja)
    {
        // The current position may already be below y0, so it is saved and restored around the
        // text.
        const double y = p().CurrentY;
        p().CurrentX = k.X(std::min(runko.Taso(i), L()));
        p().CurrentY = y0;
        const int rivit = TulostaRunkorivinTekstiRivittaen(runko[i].Teksti, raja - p().CurrentX, Teksti);
        p().CurrentY = y;
        return rivit;
    }

    void Viivat(const QString& t)
    {
        // Rules start 0.2 right of the figures' edge and are W long. As W is the widest figure
        // plus 0.5, they reach 0.3 past its left end.
        if (t.startsWith(QLatin1String("==="))) {
            const double y1 = p().CurrentY, y2 = y1 + 0.3 * TH();
            for (int b = 0; b < k.B; ++b) {
                p().Line(Reuna(b) + 0.2, y1, Reuna(b) + 0.2 - W, y1);
                p().Line(Reuna(b) + 0.2, y2, Reuna(b) + 0.2 - W, y2);
            }
            p().CurrentY = y1 + 1.2 * TH();
        } else {
            const double y = p().CurrentY;
            for (int b = 0; b < k.B; ++b) p().Line(Reuna(b) + 0.2, y, Reuna(b) + 0.2 - W, y);
            p().CurrentY = y + 0.5 * TH();
        }
        Tarkista();
    }

    void Lukurivi(int i, const QString& t)
    {
        // Figures are printed before the text, because X, the leftmost figure met, decides where
        // the text must wrap. y0 remembers the row's first line for it.
        const double y0 = p().CurrentY;
        double X = p().ScaleWidth();
        bool rivi = false, tekstiTulostettu = false;
        int luvunRivit = 0, tekstinRivit = 1;
        auto seuraavalle = [&] {
            p().CurrentY += 1.2 * TH();
            ++luvunRivit;
            // y0 is valid only on the current page, so the text has to be printed before Tarkista
            // can start a new one.
            if (!tekstiTulostettu && p().CurrentY > p().ScaleHeight() - 1) {
                // The row's text before the page ends under its figures.
                tekstinRivit = RivinTeksti(i, y0, X);
                tekstiTulostettu = true;
            }
            Tarkista();
            rivi = true;
        };
        // The row's own figure (and any left of it) on the row's line; each
        // group total on a line of its own under the group's name, after the
        // row's line (its text alone when the row has no figure of its own).
        const int oma = TpOmaSarake(runko, i);
        bool kesken = false;   // figures on the current line, not yet advanced past
        for (int kk = 1; kk <= L() - 1; ++kk) {
            if (!OnLuku(i, kk)) continue;
            // With an own figure in column 2 and totals in 3 and 4, three lines are used. Without
            // the own figure, `rivi` is still false at column 3, so one line is passed first and
            // left for the row's text.
            if (kk > oma && (kesken || !rivi)) seuraavalle();
            X = std::min(X, Luvut(i, kk));
            if (kk > oma)
                if (const int m = Nimirivi(i, kk)) Nimi(m);
            kesken = true;
        }
        if (kesken) seuraavalle();
        if (!tekstiTulostettu) tekstinRivit = RivinTeksti(i, y0, X);
        // These two row types get no line feed beyond those already made for figures.
        if (On(t, "sivunvaihto") || On(t, "nollaus")) return;
        // A row without figures still takes one line. If its label wrapped to three lines, the
        // loop below adds the other two.
        if (!rivi) {
            Rivinvaihto();
            luvunRivit = 1;
        }
        // The further lines of a wrapped label before the next row.
        for (int r = luvunRivit; r < tekstinRivit; ++r) Rivinvaihto();
    }

    // The stops and page breaks shared by the renderers; false: stop.
    bool Katko(int i, const QString& t)
    {
        if (On(t, "nollaus") && gVainTsl) return false;
        if (On(t, "sivunvaihto")) {
            // Looks one row ahead so that no empty page is begun when the income statement alone
            // is wanted and the balance sheet would follow.
            if (i < R && Tyyppi(runko, i + 1) == QLatin1String("nollaus") && gVainTsl) return false;
            se_UusiSivuFonttiSailyttaen();
            TpHeaderYksisarPaperille(k);
        }
        // The first row gets headings too, as the callers have printed only the page header by
        // then. They raise n before calling, so the headings belong to the new section.
        if (On(t, "sivunvaihto") || i == 1) {
            Otsikot();
            p().CurrentY += 1.2 * TH();
        }
        return true;
    }

    void Lopuksi()
    {
        PalautaOsoitin();
        // The comparison of the two balance-sheet sides is left out when kustannuspaikat is set.
        // It also runs when the row loop ended early.
        if (!k.otsikot.kustannuspaikat) VertaaVastaavaaJaVastattavaa(runko, taulukko, k.otsikot.taseEnsin);
    }

    void Tulosta(int& rivit)
    {
        Valmistele(rivit);
        TpHeaderYksisarPaperille(k);
        for (int i = 1; i <= R && !p().Hylkaa(); ++i) {
            const QString t = Tyyppi(runko, i);
            if (TpLaskeeOsion(t)) ++n;
            if (!Katko(i, t)) break;
            if (t.startsWith(QLatin1String("---")) || t.startsWith(QLatin1String("===")))
                Viivat(t);
            else
                Lukurivi(i, t);
        }
        Lopuksi();
    }

    void TulostaSaldolliset(int& rivit)
    {
        Valmistele(rivit);
        TpHeaderYksisarPaperille(k);
        // Left end of the first block's rules. Texts are kept left of it, so unlike in Lukurivi
        // they can be printed before the figures.
        const double T = Reuna(0) + 0.2 - W;
        // otsikkoAuki: a heading over accounts has been met but no account with a balance yet.
        // odottaa: a text has been printed and its line feed is still owed.
        bool otsikkoAuki = false, odottaa = false;
        auto selvita = [&] {
            // For a heading, a zero account and an account with a balance, the feed waits through
            // the skipped account and is made just before the third row.
            if (odottaa && !otsikkoAuki) Rivinvaihto();
            odottaa = false;
        };
        for (int i = 1; i <= R && !p().Hylkaa(); ++i) {
            const QString t = Tyyppi(runko, i);
            if (TpLaskeeOsion(t)) ++n;
            if (!Katko(i, t)) break;
            if (t.startsWith(QLatin1String("---")) || t.startsWith(QLatin1String("==="))) {
                selvita();
                Viivat(t);
                continue;
            }
            // Katko has already done the work of these rows, so neither their text nor figures are
            // printed here.
            if (On(t, "nollaus") || On(t, "sivunvaihto")) continue;
            const int l = runko.Taso(i);
            // Level L has its figure in column 1 and each level below that number one column
            // further: with L = 5, level 4 uses column 2.
            const int oma = L() - l + 1;
            const bool tilit = OllaanTilienTasolla(runko, i);
            if (i < R && !tilit && OllaanTilienTasolla(runko, i + 1)) otsikkoAuki = true;
            enum { Normaali, Summat, Ei } tila = Normaali;
            if (tilit) {
                // An account with a balance closes the heading and prints normally. A zero account
                // is skipped, unless it is the last of its group: then it prints no text but still
                // carries the group totals.
                if (!OnkoSaldotNollia(runko, taulukko, i, L()))
                    otsikkoAuki = false;
                else
                    tila = OllaanVikallaTililla(runko, i) ? Summat : Ei;
            }
            if (tila == Ei) continue;
            selvita();
            bool luvut = false;
            int tekstinRivit = 1, kaytetyt = 0;
            if (tila == Normaali) {
                const double y = p().CurrentY;
                p().CurrentX = k.X(std::min(l, L()));
                tekstinRivit = TulostaRunkorivinTekstiRivittaen(runko[i].Teksti, T - p().CurrentX, Teksti);
                p().CurrentY = y;
                for (int kk = 1; kk <= L() - 1; ++kk) luvut = luvut || OnLuku(i, kk);
                const bool otsikkoTileille = i < R && !tilit && OllaanTilienTasolla(runko, i + 1);
                // A heading directly above accounts keeps its line feed pending; any other row
                // without figures takes its line at once.
                if (!luvut && !otsikkoTileille) {
                    Rivinvaihto();
                    kaytetyt = 1;
                } else {
                    odottaa = true;
                }
            }
            // For a zero account the loop starts after its own column, so only the totals of the
            // groups above it are printed, each on its own line.
            for (int kk = tila == Normaali ? 1 : oma + 1; kk <= L() - 1; ++kk) {
                if (!OnLuku(i, kk)) continue;
                Luvut(i, kk);
                if (kk > oma)
                    if (const int m = Nimirivi(i, kk)) Nimi(m, T - k.X(std::min(runko.Taso(m), L())));
                Rivinvaihto();
                ++kaytetyt;
                odottaa = false;
            }
            // The further lines of a wrapped label before the next row (a
            // heading still waiting for its line takes that line for its first).
            if (tekstinRivit > 1) {
                // Clearing odottaa keeps selvita from feeding the same line twice. A heading of
                // three lines makes one feed here and two in the loop, three in all.
                if (kaytetyt == 0) {
                    Rivinvaihto();
                    kaytetyt = 1;
                    odottaa = false;
                }
                for (int r = kaytetyt; r < tekstinRivit; ++r) Rivinvaihto();
            }
        }
        Lopuksi();
    }
};

void Aja(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k, Otsikointi o, bool saldolliset,
         int vaihe, const char* nimi)
{
    // A new Yksisar for each run starts the section count from zero. R is passed by reference, so
    // the caller sees the row count after the removals.
    const bool ok = Suojaa(vaihe, QString(), QString::fromLatin1(nimi), [&] {
        Yksisar y{runko, taulukko, k, o};
        if (saldolliset)
            y.TulostaSaldolliset(R);
        else
            y.Tulosta(R);
    });
    // After a failure the job must not stay open half printed, so it is ended here through the
    // printer's error path.
    if (!ok) {
        PalautaOsoitin();
        Printer().LopetaVirheeseen();
    }
}

}  // namespace

void TpLukuineenYksisarPaperille(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k)
{
    Aja(runko, taulukko, R, k, Otsikointi::Sarakkeet, false, 374, "TpLukuineenYksisarPaperille");
}

void TpLukuineenYksisarPaperillePros(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k)
{
    Aja(runko, taulukko, R, k, Otsikointi::Pros, false, 375, "TpLukuineenYksisarPaperillePros");
}

// Same headings as TpLukuineenYksisarPaperille, but accounts with zero balances are dropped during
// printing, not taken out of the frame.
void TpLukSaldYksisarPap(TpRunko& runko, TpTaulukko& taulukko, int& R, const TpSivukehys& k)
{
    Aja(runko, taulukko, R, k, Otsikointi::Sarakkeet, true, 376, "TpLukSaldYksisarPap");
}
