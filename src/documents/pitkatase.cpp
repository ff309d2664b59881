/*
 * Computes a statement over a frame expanded by account and sends it to paper, the screen or the
 * clipboard. TaseErittely drives the run: LaskePitkaTase builds the expanded frame and its grid,
 * and the chosen destination takes them from there. The paper and clipboard branches drop the zero
 * rows first, which changes the frame, the grid and the row count R together, so the three must be
 * passed on as a set. Both then walk the rows from 1 to R, steered by the codes in Kerroin (page
 * break, rules, start of the balance sheet) and by the part flags gVainTase and gVainTsl.
 */
#include "documents/pitkatase.h"

#include "chart/runkorivi.h"
#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "documents/tileittain.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "statements/tpteksti.h"
#include "output/tulostustyo.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tpruutu.h"
#include "statements/tpsivu.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "statements/tpyksisar.h"

#include <QCoreApplication>

PitkaKohde gPitkaKohde = PitkaKohde::Paperi;

namespace {
const QString CRLF = QStringLiteral("\r\n");

// In this phase the month's balances are not refreshed and the calculation stops at journal 0.
bool Avaus() { return gTyovaihe == QLatin1String("ava"); }
}  // namespace

// Sections are numbered from 0. With the balance sheet first, 0 and 1 are its sections and 2 is
// the income statement; otherwise 0 is the income statement and 1 and 2 the balance sheet.
QString PitkaOtsikko(int n, bool taseEnsin)
{
    const bool tase = taseEnsin ? (n == 0 || n == 1) : (n == 1 || n == 2);
    return tase ? gTaseOtsikko : gTslOtsikko;
}

PitkaAjo LaskePitkaTase(const QString& runkotiedosto, bool tarkista)
{
    Kirjanpitoistunto& istunto = Istunto();
    // The refresh has to come before TpTilit::Lataa below, which reads the balances the figures
    // are computed from.
    if (tarkista && !Avaus()) PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
    const QList<TiliJaNimi> tilit = ApuTpTkaLisaa(istunto.db());
    PitkaAjo ajo;
    ajo.runko = TileittainLaajennettu(LueTpRunko(runkotiedosto), tilit, int(tilit.size()) + 1000);
    ajo.R = ajo.runko.R;
    ajo.L = ajo.runko.L;
    if (tarkista) {
        // The frame check reads the editor's rows: the expanded copy stands
        // there for the check, in its by-account mode.
        const RunkoRivit ennen = gRunkoRivit;
        // The destructor puts the editor's rows back also when the check throws. It holds a
        // reference to `ennen`, which must therefore be declared before it.
        struct Palauta {
            const RunkoRivit& r;
            ~Palauta() { gRunkoRivit = r; }
        } palauta{ennen};
        // Rows are indexed from 1, so R rows need R + 1 places; the size does not go below
        // kRunkotiedostonRivit.
        gRunkoRivit.Mitoita(std::max(kRunkotiedostonRivit, ajo.R + 1));
        for (int i = 1; i <= ajo.R; ++i) gRunkoRivit[i] = ajo.runko[i];
        TarkistaTilirunko(ajo.R, QStringLiteral("tileittäin"));
    }
    // The grid has one column fewer than the frame has levels, so with L below 2 there would be no
    // figure column.
    if (ajo.L < 2) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
    ajo.taulukko = TpTaulukko(ajo.R, ajo.L - 1);
    TpTilit luvut = TpTilit::Lataa(istunto.db());
    ajo.viimeinen = Avaus() || !istunto.PvkAuki() ? 0 : PvkSarjaNumero(istunto.PvkTaulu());
    TpEdistysVahti edistys;
    AlustaEdistyspalkki(1, ajo.R);
    // An interrupted calculation becomes an exception, so that a half-filled grid is not returned.
    if (!LaskeTpLuvutMoneenSaraan(ajo.runko, ajo.taulukko, luvut, ajo.R, ajo.L, 1, 0, ajo.viimeinen))
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilinpäätöksen laskenta keskeytyi."));
    return ajo;
}

QString PitkaLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L)
{
    const bool taseEnsin = TaseEnsin();
    QString t = gYrityksenNimi + CRLF;
    auto otsikko = [&](int n) {
        // The tabs put the heading over the last figure column. With L = 4 the figures start after
        // 5 tabs and the third and last stands after 7, which is 2 * 4 - 1.
        t += CRLF + CRLF + QString(2 * L - 1, QLatin1Char('\t')) + PitkaOtsikko(n, taseEnsin) + CRLF;
    };
    int osio = 0;
    bool taseAlkanut = false;
    for (int i = 1; i <= R; ++i) {
        const QString tyyppi = runko[i].Kerroin;
        // The counter moves before a heading on the same row is written, so a "tase alkaa" row
        // gets the heading of the section it opens.
        if (tyyppi.startsWith(QLatin1String("===")) || tyyppi == QLatin1String("tase alkaa")) ++osio;
        if (tyyppi == QLatin1String("nollaus")) taseAlkanut = true;
        // With the balance sheet alone, the rows before "nollaus" are left out, but sections are
        // still counted and headings still written, so that the numbering is right when the
        // balance sheet begins.
        if (gVainTase && !taseAlkanut) {
            if (tyyppi == QLatin1String("sivunvaihto") || tyyppi == QLatin1String("tase alkaa")) otsikko(osio);
            continue;
        }
        if (gVainTsl && tyyppi == QLatin1String("nollaus")) break;
        // A page break right before the balance sheet would leave the heading of a part that is
        // not output, so the income statement ends here.
        if (gVainTsl && tyyppi == QLatin1String("sivunvaihto") && i < R &&
            runko[i + 1].Kerroin == QLatin1String("nollaus"))
            break;
        if (tyyppi == QLatin1String("sivunvaihto") || i == 1) otsikko(osio);
        if (tyyppi == QLatin1String("nollaus") || tyyppi == QLatin1String("sivunvaihto") ||
            tyyppi == QLatin1String("===") || tyyppi == QLatin1String("---"))
            continue;
        const int taso = runko.Taso(i);
        // The tabs before and after the text add up to L + 1 on each row, which lines the figures
        // up whatever the level. With L = 4, a row at level 1 has 1 + 4 tabs and one at level 3
        // has 3 + 2.
        t += QString(taso, QLatin1Char('\t')) + ilmanTahtia(runko[i].Teksti) + QString(L - taso + 1, QLatin1Char('\t'));
        for (int c = 1; c <= taulukko.Sarakkeita(); ++c) t += taulukko(i, c) + QLatin1Char('\t');
        t += CRLF;
    }
    return t;
}

void TaseErittelyPaperille(TpRunko& runko, TpTaulukko& t, int& R, const TpSivukehys& k)
{
    const bool ok = Suojaa(372, QString(), QStringLiteral("TaseErittelyPaperille"), [&] {
        PoistaNollarivitTP(runko, t, R, k.L, 1, TpNollaAsetuksetTiedostoista());
        // The last row is looked up in the frame that has already shrunk, so this has to follow
        // the removal of the zero rows.
        R = MaxRivejaVainTaseTsl(runko, R);
        Tulostin& p = Printer();
        const int L = k.L;
        double W = 0;
        for (int i = 1; i <= R; ++i)
            for (int c = 1; c <= t.Sarakkeita(); ++c)
                if (!t(i, c).isEmpty()) W = std::max(W, p.TextWidth(t(i, c)));
        W += 0.5;
        const double reuna = k.X(L + 1);
        const bool taseEnsin = TaseEnsin();
        int n = 0;
        auto TH = [] { return TpTH(); };
        // The column heading of the section, bold, ending at the figures' edge.
        auto otsikko = [&] {
            Suojaa(359, QString(), QStringLiteral("TpHeaderYksisarOtsikotPitka"), [&] {
                const bool lihava = p.FontBold;
                p.FontBold = true;
                const QString o = PitkaOtsikko(n, taseEnsin);
                // The vertical position is restored after printing, so the heading takes up no
                // height; the callers add the line advance themselves.
                const double y = p.CurrentY;
                p.CurrentX = reuna - p.TextWidth(o);
                p.Print(o, false);
                p.CurrentY = y;
                p.FontBold = lihava;
            });
        };
        // When the page check returns true, the section heading is printed again before the rows
        // go on.
        auto tarkista = [&] {
            if (SivunvaihdonTsekkaus(k)) {
                otsikko();
                p.CurrentY += 1.8 * TH();
            }
        };
        auto viiva = [&](double y) { p.Line(reuna + 0.2 - W, y, reuna + 0.2, y); };
        TpHeaderYksisarPaperille(k);
        bool taseAlkanut = false;
        for (int i = 1; i <= R && !p.Hylkaa(); ++i) {
            const QString T = runko[i].Kerroin.trimmed();
            if (TpLaskeeOsion(T)) ++n;
            if (T == QLatin1String("nollaus")) taseAlkanut = true;
            if (gVainTase && !taseAlkanut) {
                if (T == QLatin1String("sivunvaihto") || T == QLatin1String("tase alkaa")) {
                    otsikko();
                    p.CurrentY += 1.2 * TH();
                }
                continue;
            }
            if (T == QLatin1String("nollaus") && gVainTsl) break;
            if (T == QLatin1String("sivunvaihto")) {
                // Tested before the new page is started; otherwise an income statement printed
                // alone would end with a page carrying nothing but headings.
                if (i < R && runko[i + 1].Kerroin.trimmed() == QLatin1String("nollaus") && gVainTsl) break;
                se_UusiSivuFonttiSailyttaen();
                TpHeaderYksisarPaperille(k);
            }
            if (T == QLatin1String("sivunvaihto") || i == 1) {
                otsikko();
                p.CurrentY += 1.2 * TH();
            }
            if (T.startsWith(QLatin1String("---"))) {
                viiva(p.CurrentY);
                p.CurrentY += 0.5 * TH();
                tarkista();
                continue;
            }
            if (T.startsWith(QLatin1String("==="))) {
                const double y = p.CurrentY;
                viiva(y);
                viiva(y + 0.3 * TH());
                p.CurrentY = y + 1.2 * TH();
                tarkista();
                continue;
            }
            const double y0 = p.CurrentY;
            // The left edge of the leftmost figure printed so far on this row. The text is fitted
            // to the left of it, which is why the figures are printed before the text.
            double raja = p.ScaleWidth();
            bool teksti = false, lukuja = false;
            const int taso = runko.Taso(i);
            // Prints the row's text at the row's first line, however far the figures have moved
            // down, and then returns to the current line.
            auto rivinTeksti = [&] {
                const double y = p.CurrentY;
                p.CurrentX = k.X(std::min(taso, L));
                p.CurrentY = y0;
                TulostaRunkorivinTeksti(runko[i].Teksti, raja - p.CurrentX, [](const QString& x) { return ilmanTahtia(x); });
                p.CurrentY = y;
                teksti = true;
            };
            // The figures of a row share one right edge, so a row that closes several groups
            // prints them below one another, a line for each non-empty cell.
            for (int kk = 1; kk <= L - 1 && kk <= t.Sarakkeita(); ++kk) {
                const QString& solu = t(i, kk);
                if (solu.isEmpty()) continue;
                const double y = p.CurrentY;
                const double x = reuna - p.TextWidth(solu);
                raja = std::min(raja, x);
                p.CurrentX = x;
                p.Print(solu, false);
                p.CurrentY = y;
                if (lukuja) {
                    // A total of a group further up, under its own label.
                    int j = i;
                    while (j > 1 && runko.Taso(j) != L - kk + 1) --j;
                    if (j > 1) {
                        p.CurrentX = k.X(std::min(runko.Taso(j), L));
                        p.Print(ilmanTahtia(runko[j].Teksti, QStringLiteral(" ") + gYhteensaSana), false);
                        p.CurrentY = y;
                    }
                }
                lukuja = true;
                p.CurrentY += 1.2 * TH();
                // Near the bottom the text must go out before the page check: after a page change
                // `y0` would point to a place on the new page.
                if (!teksti && p.CurrentY > p.ScaleHeight() - 1) rivinTeksti();
                tarkista();
            }
            if (!teksti) rivinTeksti();
            // Figures have already advanced the position line by line, so just a row without them
            // needs an advance here; page break and "nollaus" rows take no height.
            if (!lukuja && T != QLatin1String("sivunvaihto") && T != QLatin1String("nollaus")) {
                p.CurrentY += 1.2 * TH();
                tarkista();
            }
        }
        PalautaOsoitin();
        VertaaVastaavaaJaVastattavaa(runko, t, taseEnsin);
    });
    if (!ok) {
        PalautaOsoitin();
        Printer().LopetaVirheeseen();
    }
}

bool TaseErittely(const QString& runkotiedosto)
{
    bool tulostettu = false;
    Suojaa(378, QString(), QStringLiteral("TaseErittely"), [&] {
        Tiimalasi tiimalasi;
        PitkaAjo ajo = LaskePitkaTase(runkotiedosto);
        if (!Avaus()) gRungonNimi = runkotiedosto.toLower();
        int R = ajo.R;
        const PitkaKohde kohde = gKuunvaihdeajo ? PitkaKohde::Paperi : gPitkaKohde;
        if (kohde == PitkaKohde::Paperi) {
            TpSivukehys kehys;
            kehys.L = ajo.L;
            kehys.B = 1;
            kehys.otsikot = TpSarakeotsikot::Yksikausi();
            const auto asettelu = AsetaKirjoitinYksisarTpVertailuun(1, ajo.L);
            // Without a layout from the printer setup the one for the frame's depth is used, and
            // printing goes on.
            kehys.asettelu = asettelu ? *asettelu : TpSyvyydenAsettelu(ajo.L);
            TaseErittelyPaperille(ajo.runko, ajo.taulukko, R, kehys);
            tulostettu = !Printer().Hylkaa();
            const bool levea = Printer().ScaleWidth() > 23;
            // The month-end run prints into its own job and ends it itself.
            if (!gKuunvaihdeajo) Printer().EndDoc();
            // A landscape page leaves the printer in portrait for the next printout.
            if (levea) AsetaTulostusPystysuuntaan();
        } else if (kohde == PitkaKohde::Ruutu) {
            // The screen receives the grid with its zero rows still in it, unlike the other two
            // destinations.
            tulostettu = TpLukuineenRuudulle(ajo.runko, ajo.taulukko, R, ajo.L, 1, runkotiedosto);
        } else {
            // PitkaLeikeTabTeksti does not filter zero rows itself, so they are removed and R is
            // cut to the chosen part first.
            PoistaNollarivitTP(ajo.runko, ajo.taulukko, R, ajo.L, 1, TpNollaAsetuksetTiedostoista());
            R = MaxRivejaVainTaseTsl(ajo.runko, R);
            TyhjennaLeikepoyta();
            QCoreApplication::processEvents();
            tulostettu = AsetaLeikepoytaTeksti(PitkaLeikeTabTeksti(ajo.runko, ajo.taulukko, R, ajo.L));
            // The balance check runs after the text has reached the clipboard, and is left out
            // when the copy fails.
            if (tulostettu && !gVainTslVertailu) VertaaVastaavaaJaVastattavaa(ajo.runko, ajo.taulukko, TaseEnsin());
        }
    });
    PalautaOsoitin();
    return tulostettu;
}
