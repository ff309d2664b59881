/*
 * Computes a month-by-month report from a frame file and puts it on the clipboard as tabbed text
 * or on landscape pages. LaskeJohdonRaportti fills a table in which month m owns a block of L - 1
 * columns; both writers find a figure by the same block arithmetic, so they must change together.
 * JohdonRaportti joins the steps: compute, drop zero rows, write to one destination, then show the
 * graphs and compare the balance sides. The divisor affects only how amounts are written, not the
 * table. The paper writer keeps its place in the shared printer's CurrentX and CurrentY.
 */
#include "documents/johdonraportti.h"

#include "chart/runkosaannot.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/yleisval.h"
#include "documents/johdongraafit.h"
#include "documents/runkovalinta.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "statements/tpedistys.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tpsivu.h"
#include "statements/tpteksti.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString TAB = QStringLiteral("\t");

QString Tabit(int n) { return QString(std::max(n, 0), QLatin1Char('\t')); }

bool OnTyyppi(const QString& tyyppi, const char* nimi) { return tyyppi.trimmed() == QLatin1String(nimi); }

// The value columns of row i: the columns of a block whose cell in the
// first month's block is not empty.
std::vector<int> ArvoSarakkeet(const TpTaulukko& t, int i, int L)
{
    std::vector<int> s;
    for (int j = 1; j <= L - 1; ++j)
        if (t.Sisalla(i, j) && !t(i, j).isEmpty()) s.push_back(j);
    return s;
}

// The row naming the group whose total stands in block column j of row i;
// 0 for the row's own figure and for a total without a group name.
int OtsikkoRivi(const TpRunko& runko, int i, int L, int j)
{
    // Block columns run opposite to levels, hence L - j + 1: with L = 5, column 4 belongs to level
    // 2 and column 3 to level 3.
    return j > TpOmaSarake(runko, i) ? TpRyhmanNimirivi(runko, i, L - j + 1) : 0;
}
}  // namespace

QString JohdonTarkkuusTiedosto() { return gTyoKansio + QStringLiteral("johdtark.oma"); }

double JohdonJakaja()
{
    const double d = fe_yleisval(fe_LueEkaRivi(JohdonTarkkuusTiedosto()));
    // Zero or a non-finite number falls back to 100, so callers never get a zero divisor.
    return d == 0 || !std::isfinite(d) ? 100.0 : d;
}

QStringList JohdonTarkkuudet()
{
    // Ascending powers of ten, so an entry's index is its exponent; JohdonTarkkuusIndeksi depends
    // on this order.
    return {QStringLiteral("1"),     QStringLiteral("10"),     QStringLiteral("100"),    QStringLiteral("1000"),
            QStringLiteral("10000"), QStringLiteral("100000"), QStringLiteral("1000000")};
}

int JohdonTarkkuusIndeksi(double jakaja)
{
    // Index 2 is "100", the same default that JohdonJakaja falls back to.
    if (jakaja <= 0 || !std::isfinite(jakaja)) return 2;
    // Picks the nearest power of ten on the logarithmic scale: 500 gives 2.7, rounded to 3, which
    // is "1000". The clamp keeps divisors below 1 or above the last entry inside the list.
    const long i = std::lround(std::log10(jakaja));
    return int(std::clamp<long>(i, 0, long(JohdonTarkkuudet().size()) - 1));
}

QString JohdonSumma(const QString& solu, double jakaja)
{
    const qint64 yksikot = SentitJakajina(SentitTekstista(solu), jakaja);
    QString t = QString::number(std::llabs(yksikot));
    // Only these three divisors get thousands grouped. Working from the right keeps earlier
    // positions valid: 1234567 becomes 1234 567 and then 1 234 567. The sign is added last so that
    // it is not counted as a digit.
    if (jakaja == 1 || jakaja == 1000 || jakaja == 1000000)
        for (int p = int(t.size()) - 3; p > 0; p -= 3) t.insert(p, QLatin1Char(' '));
    return yksikot < 0 ? QLatin1Char('-') + t : t;
}

QStringList JohdonKuukausiNimet(Tietokanta& db, int kuukausia)
{
    QStringList taulut = db.Taulut();
    // Sorting fixes which table wins when several carry the same month number, since the search
    // stops at the first match.
    taulut.sort(Qt::CaseInsensitive);
    QStringList nimet;
    for (int m = 1; m <= kuukausia; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        QString nimi;
        for (const QString& t : taulut)
            if (t.mid(3, 2) == mm) {
                // The two-digit month sits at index 3 and the label starts at index 6, so the
                // character between them is dropped.
                nimi = t.mid(6);
                break;
            }
        // A month without a matching table still adds an empty label, which keeps position m - 1
        // in the list tied to month m.
        nimet << nimi;
    }
    return nimet;
}

JohdonAjo LaskeJohdonRaportti(const QString& runkotiedosto)
{
    Kirjanpitoistunto& istunto = Istunto();
    PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
    JohdonAjo ajo;
    ajo.runko = LueTpRunko(runkotiedosto);
    // The size is checked before the rows are copied or the table is sized from R.
    if (ajo.runko.R > kRunkotiedostonRivit)
        throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Tilirungossa on liikaa rivejä."));
    ajo.R = ajo.runko.R;
    ajo.L = ajo.runko.L;
    gRungonNimi = runkotiedosto.toLower();
    {
        // The frame check reads the editor's rows; it reports and goes on.
        const RunkoRivit ennen = gRunkoRivit;
        // The destructor puts the editor's rows back at the end of this block, also when the check
        // throws.
        struct Palauta {
            const RunkoRivit& r;
            ~Palauta() { gRunkoRivit = r; }
        } palauta{ennen};
        gRunkoRivit.Mitoita(std::max(kRunkotiedostonRivit, ajo.R + 1));
        for (int i = 1; i <= ajo.R; ++i) gRunkoRivit[i] = ajo.runko[i];
        TarkistaTilirunko(ajo.R);
    }
    // A block has L - 1 columns, so with L below 2 there would be no column to hold a figure.
    if (ajo.L < 2) throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!"));
    TpTilit luvut = TpTilit::Lataa(istunto.db());
    ajo.N = luvut.Kuukausia();
    // One block per month side by side: L = 5 and 12 months make 48 columns. With no months the
    // table has no columns, the loop below does nothing, and JohdonRaportti reports the case from
    // N.
    ajo.taulukko = TpTaulukko(ajo.R, (ajo.L - 1) * ajo.N);
    TpEdistysVahti edistys;
    AlustaEdistyspalkki(std::max(ajo.N, 1), ajo.R);
    // Each pass computes a single month into its own block; with L = 5, month 3 starts at column 9
    // and ends at 12. One interrupted month abandons the whole report.
    for (int m = 1; m <= ajo.N; ++m)
        if (!LaskeTpLuvutMoneenSaraan(ajo.runko, ajo.taulukko, luvut, ajo.R, ajo.L, (m - 1) * (ajo.L - 1) + 1, m, m))
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilinpäätöksen laskenta keskeytyi."));
    return ajo;
}

QString JohdonLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int N,
                             const QStringList& nimet, double jakaja)
{
    QString t = gYrityksenNimi + CRLF + CRLF + CRLF;
    // Figures start after L + 1 tabs on each line, and a month takes two tabs. Labels, rules, rows
    // and totals below must all keep to this count or the columns drift apart when pasted.
    t += Tabit(L + 1);
    for (int m = 1; m <= N; ++m) t += nimet.value(m - 1).left(3) + TAB + TAB;
    t += CRLF;
    for (int i = 1; i <= R; ++i) {
        const QString tyyppi = runko[i].Kerroin.trimmed();
        const bool erotin = OnTyyppi(tyyppi, "nollaus") || OnTyyppi(tyyppi, "sivunvaihto");
        if (OnTyyppi(tyyppi, "sivunvaihto")) t += CRLF;
        if (tyyppi.startsWith(QLatin1String("---")) || tyyppi.startsWith(QLatin1String("==="))) {
            const QString viiva = tyyppi.left(3);
            t += Tabit(L + 1);
            for (int m = 1; m <= N; ++m) t += viiva + TAB + TAB;
            t += CRLF;
            continue;
        }
        const std::vector<int> sarakkeet = ArvoSarakkeet(taulukko, i, L);
        const QString teksti = ilmanTahtia(runko[i].Teksti);
        // A separator row carrying nothing of its own takes no line; one
        // with a text or cells writes a whole line like any other row.
        if (erotin && sarakkeet.empty() && teksti.isEmpty()) continue;
        const int taso = runko.Taso(i);
        // The row's own figure on its line; each group total on a line of
        // its own under the group's name.
        t += Tabit(taso) + teksti + Tabit(L - taso + 1);
        for (const int j : sarakkeet) {
            // Starting a new line here also leaves the row's text alone on its line when the row
            // has no figure of its own.
            if (j > TpOmaSarake(runko, i)) {
                t += CRLF;
                const int o = OtsikkoRivi(runko, i, L, j);
                if (o > 0) {
                    const int ot = runko.Taso(o);
                    // The same L + 1 tabs as on an ordinary row, with the single TAB and L - ot
                    // after the name.
                    t += Tabit(ot) + ilmanTahtia(runko[o].Teksti) + QLatin1Char(' ') + gYhteensaSana + TAB +
                         Tabit(L - ot);
                } else {
                    t += Tabit(L + 1);   // the figures stay in their columns
                }
            }
            for (int m = 1; m <= N; ++m) t += JohdonSumma(taulukko(i, (m - 1) * (L - 1) + j), jakaja) + TAB + TAB;
        }
        t += CRLF;
    }
    return t;
}

std::vector<double> JohdonSarakeX(int L)
{
    std::vector<double> x;
    if (L == 6) {
        x = {1, 1, 1.4, 1.8, 2.2, 2.6, 3.0};
    } else {
        // Depths 3 to 5 step half a centimetre; shallower frames take the
        // first positions of depth 3, deeper ones go on 0.4 cm apart.
        x = {1, 1, 1.5, 2, 2.5, 3};
        for (int t = 6; t <= L; ++t) x.push_back(1 + 0.4 * (t - 1));
        // Entries 0 to L are text positions by depth. The length must be exactly L + 1 here,
        // because the month edges appended next are read as L + k.
        x.resize(size_t(std::max(L, 0) + 1));
    }
    // Right edges of the fourteen month columns on a page, from 7.7 to 27.2 cm.
    for (int k = 1; k <= 14; ++k) x.push_back(7.7 + 1.5 * (k - 1));
    return x;
}

void JohdonLuvutPaperille(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int N,
                          const QStringList& nimet, double jakaja, bool vainTsl)
{
    Tulostin& p = Printer();
    const std::vector<double> x = JohdonSarakeX(L);
    auto X = [&](int i) { return x.at(size_t(i)); };
    const double H = p.TextHeight(QStringLiteral("dq"));
    double W = 0;
    for (int i = 1; i <= taulukko.Riveja(); ++i)
        for (int c = 1; c <= taulukko.Sarakkeita(); ++c) W = std::max(W, p.TextWidth(taulukko(i, c)));
    // The rule length comes from the widest cell as stored in the table, not from the divided
    // amount. Rules end 0.2 past the column edge: with W = 2.0 they run from 1.6 left of it to 0.2
    // right of it.
    const double viiva = W - 0.2;
    const bool taseEnsin = TaseEnsin();
    TpSivukehys kehys;
    kehys.L = L;
    kehys.B = 14;
    kehys.asettelu.x = x;
    // Prints text ending at the given edge and restores CurrentY, so the months of one row stay on
    // the same line.
    auto oikealle = [&](const QString& t, double reuna) {
        p.CurrentX = reuna - p.TextWidth(t);
        const double y = p.CurrentY;
        p.Print(t, false);
        p.CurrentY = y;
    };
    auto sivunAlku = [&] {
        gSivunOtsikko = gYrityksenNimi + QLatin1Char(' ') + gTilikaudenNimi;
        TpHeaderYksisarPaperille(kehys);
    };
    int ensimmainen = 1;
    // With the balance sheet first, an income statement print skips ahead to its start; in the
    // other order it begins at row 1 and is cut off at the first "===" row. If there is no second
    // "nollaus", printing starts from row 1.
    if (taseEnsin && vainTsl) {
        // After the reordering the income statement starts at the second "nollaus".
        int nollauksia = 0;
        for (int i = 1; i <= R; ++i)
            if (OnTyyppi(runko[i].Kerroin, "nollaus") && ++nollauksia == 2) {
                ensimmainen = i;
                break;
            }
    }
    // Fourteen months fit on a page, so 14 months take one round and 15 take two. Each round goes
    // through the rows again for its own months, and a "sivunvaihto" row may add further sheets.
    const int sivuja = N <= 0 ? 0 : 1 + (N - 1) / 14;
    for (int sivu = 1; sivu <= sivuja; ++sivu) {
        if (sivu > 1) se_UusiSivuFonttiSailyttaen();
        sivunAlku();
        const int m0 = (sivu - 1) * 14;
        const int kuita = std::min(14, N - m0);
        if (ensimmainen > 1) p.CurrentY += H;
        for (int i = ensimmainen; i <= R; ++i) {
            const QString tyyppi = runko[i].Kerroin.trimmed();
            const bool sivunvaihto = OnTyyppi(tyyppi, "sivunvaihto");
            if (sivunvaihto) {
                se_UusiSivuFonttiSailyttaen();
                sivunAlku();
            }
            // Month labels are repeated after each page break row, since the new sheet has only
            // the page header.
            if (i == ensimmainen || sivunvaihto) {
                for (int k = 1; k <= kuita; ++k) oikealle(nimet.value(m0 + k - 1).left(9), X(L + k));
                p.CurrentY += 1.2 * H;
            }
            const bool kaksois = tyyppi.startsWith(QLatin1String("==="));
            if (tyyppi.startsWith(QLatin1String("---")) || kaksois) {
                for (int kerta = 0; kerta < (kaksois ? 2 : 1); ++kerta) {
                    const double y = p.CurrentY + kerta * 0.3 * H;
                    for (int k = 1; k <= kuita; ++k) p.Line(X(L + k) + 0.2 - viiva, y, X(L + k) + 0.2, y);
                }
                if (!kaksois) {
                    p.CurrentY += 0.5 * H;
                    continue;
                }
                // Leaves the row loop only; the next group of months still gets its pages.
                if (vainTsl && !taseEnsin) break;
                p.CurrentY += 1.2 * H;
                continue;
            }
            const std::vector<int> sarakkeet = ArvoSarakkeet(taulukko, i, L);
            const QString teksti = runko[i].Teksti;
            const double y0 = p.CurrentY;
            // Shrinks to the left edge of the leftmost figure and later limits the width of the
            // row's text. A row without figures keeps the full page width.
            double vasenSumma = p.ScaleWidth();
            bool kesken = false, rivi = false;   // figures on the current line; a line advanced past
            for (size_t n = 0; n < sarakkeet.size(); ++n) {
                const bool ryhma = sarakkeet[n] > TpOmaSarake(runko, i);
                // Each group total moves down one line. When the row has no figure of its own, the
                // first total moves down too, leaving the starting line to the row's text.
                if (ryhma && (kesken || !rivi)) {
                    p.CurrentY += 1.2 * H;
                    rivi = true;
                }
                if (ryhma) {
                    const int o = OtsikkoRivi(runko, i, L, sarakkeet[n]);
                    if (o > 0) {
                        p.CurrentX = X(runko.Taso(o));
                        const double y = p.CurrentY;
                        p.Print(ilmanTahtia(runko[o].Teksti) + QLatin1Char(' ') + gYhteensaSana, false);
                        p.CurrentY = y;
                    }
                }
                for (int k = 1; k <= kuita; ++k) {
                    const QString summa =
                        JohdonSumma(taulukko(i, (m0 + k - 1) * (L - 1) + sarakkeet[n]), jakaja);
                    oikealle(summa, X(L + k));
                    vasenSumma = std::min(vasenSumma, X(L + k) - p.TextWidth(summa));
                }
                kesken = true;
            }
            if (kesken) p.CurrentY += 1.2 * H;
            const double jalkeen = p.CurrentY;
            // A separator row takes no line unless it carries a text of its own.
            const bool erotin = sivunvaihto || OnTyyppi(tyyppi, "nollaus");
            if (erotin && sarakkeet.empty() && ilmanTahtia(teksti).isEmpty()) continue;
            // Keeps the index among the text positions, so a deep row cannot land on a month edge.
            const int taso = std::clamp(runko.Taso(i), 0, L);
            // The text is printed after the figures, because only then is the free width known.
            // The position goes back to the row's first line, and afterwards to below the last
            // figure line, or one line down if there were no figures.
            p.CurrentY = y0;
            p.CurrentX = X(taso);
            TulostaRunkorivinTeksti(teksti, vasenSumma - X(taso),
                                    [](const QString& t) { return ilmanTahtia(t); });
            p.CurrentY = sarakkeet.empty() ? y0 + 1.2 * H : jalkeen;
        }
    }
}

namespace {
// The common run of both destinations.
bool JohdonRaportti(const QString& runkotiedosto, bool paperi, bool vainTsl)
{
    // Stays false when the calculation fails or there are no months, so callers get true only once
    // output has been made.
    bool tulostettu = false;
    Suojaa(366, QString(), QStringLiteral("TpJohdonRaportti"), [&] {
        Tiimalasi tiimalasi;
        JohdonAjo ajo = LaskeJohdonRaportti(runkotiedosto);
        if (ajo.N == 0) {
            MsgBox(QStringLiteral("Kaudella ei ole kuukausisarakkeita"));
            return;
        }
        // The row count is kept apart from ajo.R because rows drop out below; everything after
        // this must use R.
        int R = ajo.R;
        const double jakaja = JohdonJakaja();
        // Frame and table are passed together, since row i of one describes row i of the other.
        PoistaNollarivitTP(ajo.runko, ajo.taulukko, R, ajo.L, ajo.N, TpNollaAsetuksetTiedostoista());
        R = MaxRivejaVainTaseTsl(ajo.runko, R);
        const QStringList nimet = JohdonKuukausiNimet(Istunto().db(), ajo.N);
        if (paperi) {
            Tulostin& p = Printer();
            AsetaTulostusVaakasuuntaan();
            // JohdonLuvutPaperille places everything in centimetres, so the scale must be set
            // before it runs.
            se_AsetaSenttimetrit();
            FonttiNormaaliksi();
            p.FontSize = 8 + gTslTaseFonttiMuutos;
            se_AsetaSenttimetrit();
            // Has its own guard so that a failure while drawing is logged under its own step and
            // EndDoc is still reached.
            Suojaa(365, QString(), QStringLiteral("TpJohdonLuvutPaperille"), [&] {
                JohdonLuvutPaperille(ajo.runko, ajo.taulukko, R, ajo.L, ajo.N, nimet, jakaja, vainTsl);
            });
            tulostettu = !p.Hylkaa();
            p.EndDoc();
            // A width of 23 cm or more means the page is still landscape, as an upright A4 sheet
            // is 21 cm wide; only then is the orientation turned back.
            if (p.ScaleWidth() >= 23) AsetaTulostusPystysuuntaan();
        } else {
            Suojaa(364, QString(), QStringLiteral("TpJohdonLuvutLeikeTab"), [&] {
                TyhjennaLeikepoyta();
                QCoreApplication::processEvents();
                tulostettu = AsetaLeikepoytaTeksti(
                    JohdonLeikeTabTeksti(ajo.runko, ajo.taulukko, R, ajo.L, ajo.N, nimet, jakaja));
            });
        }
        // The graphs and the balance comparison follow only a report that was actually delivered.
        if (!tulostettu) return;
        TpJohdonGraafit(ajo.runko, ajo.taulukko, R, ajo.L, ajo.N, nimet);
        VertaaVastaavaaJaVastattavaa(ajo.runko, ajo.taulukko, TaseEnsin());
    });
    // Outside the guard, so the pointer is restored after early returns and failures too.
    PalautaOsoitin();
    return tulostettu;
}
}  // namespace

bool TpJohdonRaporttiPaperille(const QString& runkotiedosto, bool vainTsl)
{
    return JohdonRaportti(runkotiedosto, true, vainTsl);
}

bool TpJohdonRaporttiPaperille(bool vainTsl)
{
    const QString runko = ValitseTilirunko();
    // An empty path means no frame to work with; nothing is computed and false is returned.
    if (runko.isEmpty()) return false;
    return TpJohdonRaporttiPaperille(runko, vainTsl);
}

// The clipboard text covers the whole frame; there is no income statement choice here.
bool TpJohdonRaporttiLeikepoydalle(const QString& runkotiedosto) { return JohdonRaportti(runkotiedosto, false, false); }

bool TpJohdonRaporttiLeikepoydalle()
{
    const QString runko = ValitseTilirunko();
    if (runko.isEmpty()) return false;
    return TpJohdonRaporttiLeikepoydalle(runko);
}
