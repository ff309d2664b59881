/*
 * Turns a computed statement into text, with the levels either in grid columns side by side or as
 * group totals on lines of their own, for the clipboard or a file. A writer first prepares frame,
 * grid and R together, then has a builder make the complete text, stores it and lastly runs the
 * balance check. The builders walk the rows in order, and the row type decides whether a row
 * counts a section, ends the text, starts a heading, draws a rule or carries amounts. They read
 * gVainTsl, and the multi-column file also gVainTase, so these must be set before the writer is
 * called.
 */
#include "statements/tpteksti.h"

#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "output/leikepoyta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "statements/tpnollarivit.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"

#include <QCoreApplication>

QString gYhteensaSana = QStringLiteral("yhteensä");
QString gTpAsiakirjanNimi;
QString gTpAsiakirjaPohja;

namespace {

const QString kRivinvaihto = QStringLiteral("\r\n");
// Field widths in characters. Headings, rules and amounts of the fixed-width texts must share
// them, or the columns no longer line up.
constexpr int kTeksti = 45;
constexpr int kSumma = 18;
constexpr int kYksisarSumma = 20;

QString Tyyppi(const TpRunko& runko, int i) { return runko[i].Kerroin.trimmed(); }
bool On(const QString& t, const char* s) { return t == QLatin1String(s); }

// The printable text of a frame row; a TAB or line break would split the
// row's columns, so it becomes a blank.
QString RivinTeksti(const QString& teksti, const QString& liite = QString())
{
    QString s = ilmanTahtia(teksti, liite);
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

// The income statement ends at this row ("nollaus", or a page break right
// before it) when only the income statement is printed.
bool Pysahtyy(const TpRunko& runko, int i, int R, const QString& t)
{
    if (!gVainTsl) return false;
    if (On(t, "nollaus")) return true;
    return On(t, "sivunvaihto") && i < R && Tyyppi(runko, i + 1) == QLatin1String("nollaus");
}

// The figures of row i by block column k (1..L-1), each with a cell in some block.
QList<int> Sarakkeet(const TpTaulukko& taulukko, int i, int L, int B)
{
    // Ascending k runs from the deepest level to level 2, since level l sits in block column L - l
    // + 1. With L = 4 and B = 2, k = 2 means level 3 and is looked for in grid columns 2 and 5;
    // one filled cell is enough, and the break keeps k from being listed twice.
    QList<int> k;
    for (int c = 1; c <= L - 1; ++c)
        for (int b = 0; b < B; ++b)
            if (!taulukko(i, c + b * (L - 1)).isEmpty()) {
                k << c;
                break;
            }
    return k;
}

QString Valit(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }

QString LevyTasaOtsikko(const TpSarakeotsikot& o, int L, int n)
{
    QString r = Valit(kTeksti);
    // With laji 0 the row still gets one field, and OnPaikka is not asked.
    const int paikkoja = o.laji == 0 ? 1 : int(o.paikat.size());
    for (int p = 1; p <= paikkoja; ++p) {
        if (o.laji != 0 && !o.OnPaikka(p)) continue;
        // The title stands over the last grid column of its block, that of level 2: with L = 4, 36
        // blanks and 18 characters make up the three columns of 18.
        r += Valit((L - 2) * kSumma) + oi(o.Otsikko(p, n), kSumma);
    }
    return r;
}

QString Viivarivi(int L, int B, QChar merkki)
{
    QString r = Valit(kTeksti);
    // The rule goes under that same last column, so its blanks must match those of the heading.
    for (int b = 0; b < B; ++b) r += Valit((L - 2) * kSumma) + QString(kSumma, merkki);
    return r;
}

void Nayta(const QString& polku, const TpSarakeotsikot& o)
{
    if (o.consolas) {
        se_TekstiRtfTiedostoksi(QString(), polku, o.rtfPolku);
    } else if (gTpAsiakirjanNimi.isEmpty()) {
        if (!gTpWordTiedosto.isEmpty())
            se_avaaWordiin(polku);
        else
            se_AvaaMuistioon(polku);
    }
}

void Valmistele(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B)
{
    const TpNollaAsetukset a = TpNollaAsetuksetTiedostoista();
    // The removal takes R by reference and may lower it; the row limit comes second because it
    // starts from the rows that are left.
    PoistaNollarivitTP(runko, taulukko, R, L, B, a);
    R = MaxRivejaVainTaseTsl(runko, R);
}

bool Leikepoydalle(const QString& teksti)
{
    // The caller hands over a finished text, so a failure while building it comes before this
    // clearing and leaves the old contents.
    TyhjennaLeikepoyta();
    QCoreApplication::processEvents();
    return AsetaLeikepoytaTeksti(teksti);
}

}  // namespace

QString TpLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                         const TpSarakeotsikot& o, QChar desimaali)
{
    QString T = gYrityksenNimi + kRivinvaihto;
    int n = 0;
    const int sarakkeita = B * (L - 1);
    for (int i = 1; i <= R; ++i) {
        const QString t = Tyyppi(runko, i);
        // Counted before the heading is written, so a heading on this same row is asked for with
        // the new section number.
        if (TpLaskeeOsion(t)) ++n;
        if (Pysahtyy(runko, i, R, t)) break;
        if (On(t, "sivunvaihto") || i == 1) {
            T += kRivinvaihto + kRivinvaihto;
            if (o.laji != 0) {
                // These TABs lead to the last grid column of the first block, and L - 1 more to
                // that of the next. With L = 4 the amounts begin after 5 TABs, so grid column 3
                // lies after 7.
                T += QString(2 * L - 1, QLatin1Char('\t'));
                for (int p = 1; p <= int(o.paikat.size()); ++p)
                    if (o.OnPaikka(p)) T += o.Otsikko(p, n) + QString(L - 1, QLatin1Char('\t'));
                T += kRivinvaihto;
            }
        }
        if (On(t, "nollaus") || On(t, "sivunvaihto") || On(t, "===") || On(t, "---")) continue;
        const int l = runko.Taso(i);
        // The TABs around the text add up to L + 1 whatever the level, so the level moves the text
        // but not the amounts: with L = 4, level 2 has 2 + 3 and level 4 has 4 + 1.
        T += QString(l, QLatin1Char('\t')) + RivinTeksti(runko[i].Teksti) + QString(L - l + 1, QLatin1Char('\t'));
        for (int j = 1; j <= sarakkeita; ++j) T += SummaLeikeTekstiksi(taulukko(i, j), desimaali) + QLatin1Char('\t');
        T += kRivinvaihto;
    }
    return T;
}

QString TpYksisarLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                                const TpSarakeotsikot& o, QChar desimaali)
{
    QString T = gSivunOtsikko + kRivinvaihto + (o.kustpOtsikko.isEmpty() ? QString() : o.kustpOtsikko) + kRivinvaihto;
    // Level 2 starts at the margin and a deeper level moves 6 blanks per step, so level 4 gets 12.
    // A TAB here would push the text into an amount field.
    auto sisennys = [](int l) { return Valit(6 * std::max(0, l - 2)); };
    int n = 0;
    for (int i = 1; i <= R; ++i) {
        const QString t = Tyyppi(runko, i);
        if (TpLaskeeOsion(t)) ++n;
        if (Pysahtyy(runko, i, R, t)) break;
        if (On(t, "sivunvaihto") || i == 1) {
            T += QLatin1Char('\t');
            if (o.laji != 0)
                for (int p = 1; p <= int(o.paikat.size()); ++p)
                    if (o.OnPaikka(p)) T += o.Otsikko(p, n) + QLatin1Char('\t');
            T += kRivinvaihto;
        }
        if (t.startsWith(QLatin1String("---")) || t.startsWith(QLatin1String("==="))) {
            const QString viiva = t.startsWith(QLatin1Char('-')) ? QStringLiteral("------") : QStringLiteral("======");
            T += QLatin1Char('\t');
            for (int b = 0; b < B; ++b) T += viiva + QLatin1Char('\t');
            T += kRivinvaihto;
            continue;
        }
        const int l = runko.Taso(i);
        const int oma = TpOmaSarake(runko, i);
        T += sisennys(l) + RivinTeksti(runko[i].Teksti) + QLatin1Char('\t');
        bool rivi = false;   // the row's own line written
        // Figures up to column oma stay on the row's own line; those after it are group totals.
        // Ascending k writes the inner groups before the outer ones.
        for (const int k : Sarakkeet(taulukko, i, L, B)) {
            QString V;
            // A block with an empty cell still gets its TAB, so the following blocks stay under
            // their headings.
            for (int b = 0; b < B; ++b) V += SummaLeikeTekstiksi(taulukko(i, k + b * (L - 1)), desimaali) + QLatin1Char('\t');
            if (k <= oma) {
                T += V;
                continue;
            }
            // A group total: the row's own line ends first (its text alone
            // when it has no figure of its own).
            if (!rivi) T += kRivinvaihto;
            rivi = true;
            // Column k maps back to level L - k + 1: with L = 4, k = 3 asks for the name row of a
            // level 2 group. On a zero answer the total line is left out.
            if (const int m = TpRyhmanNimirivi(runko, i, L - k + 1))
                T += sisennys(runko.Taso(m)) + RivinTeksti(runko[m].Teksti) + QLatin1Char(' ') + gYhteensaSana +
                     QLatin1Char('\t') + V + kRivinvaihto;
        }
        if (!rivi) T += kRivinvaihto;
    }
    return T;
}

QStringList TpLevyTasaRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                            const TpSarakeotsikot& o)
{
    QStringList rivit{gSivunOtsikko};
    int n = 0;
    bool nollattu = false;
    const int sarakkeita = B * (L - 1);
    for (int i = 1; i <= R; ++i) {
        const QString t = Tyyppi(runko, i);
        if (TpLaskeeOsion(t)) ++n;
        if (On(t, "nollaus")) nollattu = true;
        // With the balance sheet alone, rows before the first "nollaus" give no more than the
        // heading rows at row 1 and at page breaks. nollattu is set before this test, so the
        // "nollaus" row itself already passes it.
        if (gVainTase && !nollattu) {
            if (On(t, "sivunvaihto") || i == 1) rivit << LevyTasaOtsikko(o, L, n);
            continue;
        }
        if (On(t, "nollaus") && o.laji != 0 && gVainTsl) break;
        // Tested before the page title and heading are added, so the text does not end with the
        // top of a page that has no rows.
        if (On(t, "sivunvaihto") && gVainTsl && i < R && Tyyppi(runko, i + 1) == QLatin1String("nollaus")) break;
        if (On(t, "sivunvaihto")) rivit << gSivunOtsikko;
        if (On(t, "sivunvaihto") || i == 1) rivit << LevyTasaOtsikko(o, L, n);
        if (t.startsWith(QLatin1String("---"))) {
            rivit << Viivarivi(L, B, QLatin1Char('_'));
        } else if (t.startsWith(QLatin1String("==="))) {
            rivit << Viivarivi(L, B, QLatin1Char('='));
        } else if (!On(t, "nollaus") && !On(t, "sivunvaihto")) {
            const int l = runko.Taso(i);
            // Indent and text share the 45 characters: level 3 takes 6 blanks and leaves 39 for
            // the text, so the amounts start at the same position on every level.
            QString r = Valit(2 * l) + va(ilmanTahtia(runko[i].Teksti), kTeksti - 2 * l);
            for (int j = 1; j <= sarakkeita; ++j) r += oi(taulukko(i, j), kSumma);
            rivit << r;
        }
    }
    return rivit;
}

QStringList TpYksisarLevyTasaRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                                   const TpSarakeotsikot& o)
{
    QStringList rivit{gSivunOtsikko};
    auto sisennys = [](int l) { return Valit(3 * std::max(0, l - 2)); };
    // A figure that does not fit its 20 characters keeps its tail with the
    // overflow mark, so the cents are never lost.
    auto luvut = [&](int i, int k) {
        QString r;
        for (int b = 0; b < B; ++b) r += oi(taulukko(i, k + b * (L - 1)), kYksisarSumma);
        return r;
    };
    int n = 0;
    for (int i = 1; i <= R; ++i) {
        const QString t = Tyyppi(runko, i);
        if (TpLaskeeOsion(t)) ++n;
        if (On(t, "nollaus") && gVainTsl) break;
        // The mark goes in ahead of the blank lines and the heading, so that these belong to the
        // new page.
        if (On(t, "sivunvaihto") && !gTpAsiakirjanNimi.isEmpty()) rivit << QStringLiteral("sivunvaihto");
        if (On(t, "sivunvaihto") && gVainTsl && i < R && Tyyppi(runko, i + 1) == QLatin1String("nollaus")) break;
        if (On(t, "sivunvaihto") || i == 1) {
            rivit << QString() << QString();
            if (!o.kustpOtsikko.isEmpty()) rivit << o.kustpOtsikko;
            QString r = Valit(kTeksti);
            if (o.laji != 0)
                for (int p = 1; p <= int(o.paikat.size()); ++p)
                    if (o.OnPaikka(p)) r += oi(o.Otsikko(p, n), kYksisarSumma);
            rivit << r;
        }
        if (t.startsWith(QLatin1String("---")) || t.startsWith(QLatin1String("==="))) {
            // Eight blanks and 12 marks fill the 20 characters of one amount field; a change of
            // kYksisarSumma needs a change here too.
            const QString viiva(12, t.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('='));
            QString r = Valit(kTeksti);
            for (int b = 0; b < B; ++b) r += Valit(8) + viiva;
            rivit << r;
            continue;
        }
        if (On(t, "sivunvaihto")) continue;
        const int l = runko.Taso(i);
        const int oma = TpOmaSarake(runko, i);
        // The line is collected in kentta and added once: before the first group total, or after
        // the loop when there is none. Adding it later would put totals above their row.
        QString kentta = va(sisennys(l) + ilmanTahtia(runko[i].Teksti), kTeksti);
        bool rivi = false;   // the row's own line written
        for (const int k : Sarakkeet(taulukko, i, L, B)) {
            if (k <= oma) {
                kentta += luvut(i, k);
                continue;
            }
            // A group total: the row's own line first (its text alone when
            // it has no figure of its own).
            if (!rivi) rivit << kentta;
            rivi = true;
            // Name and word together are fitted to the 45-character text field, so the total's
            // figures line up with those of ordinary rows.
            if (const int m = TpRyhmanNimirivi(runko, i, L - k + 1))
                rivit << va(sisennys(runko.Taso(m)) + ilmanTahtia(runko[m].Teksti) + QLatin1Char(' ') + gYhteensaSana,
                            kTeksti) +
                             luvut(i, k);
        }
        if (!rivi) rivit << kentta;
        if (On(t, "nollaus")) rivit << QString();
    }
    return rivit;
}

bool TpLukuineenLeikeTab(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B, const TpSarakeotsikot& o)
{
    bool ok = false;
    Suojaa(369, QString(), QStringLiteral("TpLukuineenLeikeTab"), [&] {
        Valmistele(runko, taulukko, R, L, B);
        // The text is complete before the clipboard is touched, and ok stays false when an
        // exception leaves this block.
        const QString T = TpLeikeTabTeksti(runko, taulukko, R, L, B, o, LeikeDesimaalimerkki());
        ok = Leikepoydalle(T);
    });
    PalautaOsoitin();
    // Its count is not used: a statement that does not balance is still delivered and reported as
    // written.
    if (ok) VertaaVastaavaaJaVastattavaa(runko, taulukko, o.taseEnsin);
    return ok;
}

bool TpLukuineenYksisarLeikeTab(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                                const TpSarakeotsikot& o)
{
    bool ok = false;
    Suojaa(372, QString(), QStringLiteral("TpLukuineenYksisarLeikeTab"), [&] {
        Valmistele(runko, taulukko, R, L, B);
        const QString T = TpYksisarLeikeTabTeksti(runko, taulukko, R, L, B, o, LeikeDesimaalimerkki());
        ok = Leikepoydalle(T);
    });
    PalautaOsoitin();
    if (ok && !o.kustannuspaikat) VertaaVastaavaaJaVastattavaa(runko, taulukko, o.taseEnsin);
    return ok;
}

namespace {
// The whole file is put in place at once, CR LF, in the code page its
// readers (the viewer, the RTF and word-processor converters) read.
bool Tiedostoon(const QString& polku, const QStringList& rivit)
{
    // An exception from here passes to the caller's Suojaa before ok is set; a normal return
    // counts as written.
    KirjoitaRivit(polku, rivit);
    return true;
}
}  // namespace

bool TpLukuineenLevyTasa(const QString& polku, TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                         const TpSarakeotsikot& o)
{
    bool ok = false;
    Suojaa(370, QString(), QStringLiteral("TpLukuineenLevyTasa"), [&] {
        Valmistele(runko, taulukko, R, L, B);
        ok = Tiedostoon(polku, TpLevyTasaRivit(runko, taulukko, R, L, B, o));
    });
    // Cleared after success and failure alike, but not earlier, because TpLevyTasaRivit still
    // reads it. A caller wanting a second output of the balance sheet alone must set it again.
    gVainTase = 0;
    PalautaOsoitin();
    if (!ok) return false;
    VertaaVastaavaaJaVastattavaa(runko, taulukko, o.taseEnsin);
    Nayta(polku, o);
    return true;
}

bool TpLukuineenYksisarLevyTasa(const QString& polku, TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                                const TpSarakeotsikot& o)
{
    bool ok = false;
    Suojaa(373, QString(), QStringLiteral("TpLukuineenYksisarLevyTasa"), [&] {
        Valmistele(runko, taulukko, R, L, B);
        ok = Tiedostoon(polku, TpYksisarLevyTasaRivit(runko, taulukko, R, L, B, o));
    });
    PalautaOsoitin();
    if (!ok) return false;
    if (!o.kustannuspaikat) VertaaVastaavaaJaVastattavaa(runko, taulukko, o.taseEnsin);
    Nayta(polku, o);
    return true;
}
