// Zero-row removal, the balance sheet first and the balance check over
// hand-made grids.
#include "common/globals.h"
#include "common/asetukset.h"
#include "skripti.h"
#include "statements/tpnollarivit.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include "statements/tpmoottori.h"
#include "statements/tptilit.h"

#include <QTemporaryDir>
#include <optional>
#include <random>
#include <gtest/gtest.h>

namespace {

// A frame row together with the texts of its cells. The list may be shorter than the grid is wide;
// Rakenna then writes nothing to the remaining cells.
struct Rivi_ {
    RunkoRivi runko;
    QStringList solut;
};

// Fills a frame and a grid of equal height without the statement engine, so a test can pair any
// figures with any row types. Rows and columns count from 1 in the frame and the grid but from 0
// in the lists, hence the - 1 in the copying.
void Rakenna(const QList<Rivi_>& rivit, TpRunko& r, TpTaulukko& t, int sarakkeita)
{
    QList<RunkoRivi> rr;
    for (const Rivi_& x : rivit) rr << x.runko;
    r.Aseta(rr);
    r.Mitoita(int(rivit.size()));
    t.Mitoita(int(rivit.size()), sarakkeita);
    for (int i = 1; i <= int(rivit.size()); ++i)
        for (int c = 1; c <= sarakkeita && c <= rivit[i - 1].solut.size(); ++c) t(i, c) = rivit[i - 1].solut[c - 1];
}

// Gives one line per row, as text/factor and then the cells. The row count comes as a parameter
// because the removal lowers R while the frame may keep its size, so r.R can be larger than the
// number of rows in use.
QString Tulos(const TpRunko& r, const TpTaulukko& t, int R)
{
    QStringList rivit;
    for (int i = 1; i <= R; ++i) {
        QStringList s{r[i].Teksti + QLatin1Char('/') + r[i].Kerroin};
        for (int c = 1; c <= t.Sarakkeita(); ++c) s << t(i, c);
        rivit << s.join(QStringLiteral(" | "));
    }
    return rivit.join(QLatin1Char('\n'));
}

// L = 4, one block: columns 1..3 hold the levels 4, 3 and 2.
QList<Rivi_> Tuloslaskelma()
{
    // The cells are plain texts that nothing recalculates. The sum and result rows hold 0,00 in
    // spite of the 200,00 of sales, to show which kinds of zero rows are kept. Vienti ends the
    // groups of levels 3 and 2 and therefore carries their totals, which must survive when the row
    // itself goes.
    return {
        {Rivi("**Tuotot"), {"", "", ""}},
        {Rivi("***Myynti"), {"", "", ""}},
        {Rivi("****Kotimaa", "3000", {}, "-1"), {"200,00", "", ""}},
        {Rivi("****Vienti", "3100", {}, "-1"), {"0,00", "200,00", "200,00"}},
        {Rivi("***Muut"), {"", "", ""}},
        {Rivi("****Avustukset", "3500", {}, "-1"), {"0,00", "0,00", "0,00"}},
        {Rivi("****Varaus#", "3900", {}, "1"), {"0,00", "", ""}},
        {Rivi("**Yhteensä", {}, {}, "summa"), {"", "", "0,00"}},
        {Rivi("**Tulos", {}, {}, "laske voitto/tappio"), {"", "", "0,00"}},
        {Rivi("**Tulos taseessa", {}, {}, "näytä voitto/tappio"), {"", "", "0,00"}},
    };
}

TEST(TpNollarivit, NollarivitPoisSummatYlosJaRisuaitaJaa)
{
    // Vienti (zero, last of its group) goes and its group totals move up to
    // Kotimaa; Avustukset goes; Muut stays for the "#" row beneath it, which
    // keeps its "0,00" and its empty cells; sum rows stay at zero; the zero
    // result row stays only with the check box.
    struct Tapaus {
        bool nollatulos;
        const char* odotettu;
    };
    // Without the check box 7 of the 10 rows remain, with it 8. The difference is the "näytä" row
    // alone; the "laske" row stays at zero in both cases.
    for (const Tapaus& tc : {Tapaus{false,
                                    "**Tuotot/ |  |  | \n"
                                    "***Myynti/ |  |  | \n"
                                    "****Kotimaa/-1 | 200,00 | 200,00 | 200,00\n"
                                    "***Muut/ |  |  | \n"
                                    "****Varaus#/1 | 0,00 |  | \n"
                                    "**Yhteensä/summa |  |  | 0,00\n"
                                    "**Tulos/laske voitto/tappio |  |  | 0,00"},
                             Tapaus{true,
                                    "**Tuotot/ |  |  | \n"
                                    "***Myynti/ |  |  | \n"
                                    "****Kotimaa/-1 | 200,00 | 200,00 | 200,00\n"
                                    "***Muut/ |  |  | \n"
                                    "****Varaus#/1 | 0,00 |  | \n"
                                    "**Yhteensä/summa |  |  | 0,00\n"
                                    "**Tulos/laske voitto/tappio |  |  | 0,00\n"
                                    "**Tulos taseessa/näytä voitto/tappio |  |  | 0,00"}}) {
        TpRunko r;
        TpTaulukko t;
        Rakenna(Tuloslaskelma(), r, t, 3);
        // The removal changes the frame, the grid and this count in place, so each case builds its
        // own grid and works on a copy of the row count.
        int R = r.R;
        TpNollaAsetukset a;
        a.nollatulosTaseeseen = tc.nollatulos;
        PoistaNollarivitTP(r, t, R, 4, 1, a);
        EXPECT_EQ(Tulos(r, t, R).toStdString(), tc.odotettu) << tc.nollatulos;
        // Rows after the new end are empty.
        EXPECT_TRUE(r[r.R].Tyhja() || R == r.R);
    }
}

TEST(TpNollarivit, TulostetaanNollarivitEiPoistaMitaan)
{
    TpRunko r;
    TpTaulukko t;
    Rakenna(Tuloslaskelma(), r, t, 3);
    int R = r.R;
    TpNollaAsetukset a;
    a.tulostaNollarivit = true;
    PoistaNollarivitTP(r, t, R, 4, 1, a);
    // Vienti is a zero row and would otherwise go; with the setting on it is still the fourth row
    // and all ten remain.
    EXPECT_EQ(R, 10);
    EXPECT_EQ(r[4].Teksti, QStringLiteral("****Vienti"));
}

TEST(TpNollarivit, ErittelytilinNollariviJaaOtsikkoineen)
{
    TpRunko r;
    TpTaulukko t;
    // Both account rows are zero and alike but for the account number, so only membership in the
    // set can keep 1700 while 1800 goes. The heading **Saamiset stays because a row beneath it
    // does.
    Rakenna({{Rivi("**Saamiset"), {"", ""}},
             {Rivi("***Myyntisaamiset", "1700", "1700", "1"), {"0,00", "0,00"}},
             {Rivi("***Muut", "1800", "1800", "1"), {"0,00", "0,00"}},
             {Rivi("**Yht", {}, {}, "summa"), {"", "0,00"}}},
            r, t, 2);
    int R = r.R;
    const QSet<QString> erittely{QStringLiteral("1700")};
    TpNollaAsetukset a;
    // The settings hold a pointer to the set, not a copy, so the set must live until the removal
    // has run.
    a.erittelytilit = &erittely;
    PoistaNollarivitTP(r, t, R, 3, 1, a);
    EXPECT_EQ(Tulos(r, t, R).toStdString(),
              "**Saamiset/ |  | \n***Myyntisaamiset/1 | 0,00 | 0,00\n**Yht/summa |  | 0,00");
}

// Books with sales on 3000 and 3100 and costs on 5000 in months 1..3 and
// nothing on 4500..4999; the frames are computed by the statement engine.
class NollarivitKirjoista : public ::testing::Test {
protected:
    NollarivitKirjoista() : kp(3)
    {
        kp.Kirjaa(QStringLiteral("3000"), 1, 0, 60000);
        kp.Kirjaa(QStringLiteral("3100"), 2, 0, 40000);
        kp.Kirjaa(QStringLiteral("5000"), 3, 25000, 0);
        // The accounts are loaded once the bookings are made, which is why the member is an
        // optional filled in the constructor's body. With the factor -1, accounts 3000-3999 give
        // 600,00 + 400,00 = 1 000,00.
        tilit.emplace(TpTilit::Lataa(kp.db()));
    }
    // Computes months 0..3 and removes the zero rows.
    QString Poista(const QList<RunkoRivi>& rivit)
    {
        TpRunko r = Runko(rivit);
        TpTaulukko t(r.R, r.L - 1);
        // This has to be an EXPECT: an ASSERT returns without a value, which a function returning
        // text does not allow.
        EXPECT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, *tilit, r.R, r.L, 1, 0, 3));
        int R = r.R;
        PoistaNollarivitTP(r, t, R, r.L, 1, TpNollaAsetukset());
        return Tulos(r, t, R);
    }
    TpKirjanpito kp;
    std::optional<TpTilit> tilit;
};

// Accounts 4500-4999 have no bookings, so the "#" rows here are zero and stay by their mark alone.
// In the second frame **Loppu goes too, as a starred heading with nothing beneath it.
TEST_F(NollarivitKirjoista, AinaNakyvaRiviJaaOtsikkoineenJaRyhmasummaOmalleRivilleen)
{
    // The always-printed row keeps its heading across the blank row: the
    // heading's group total is written in the "#" row, whose keep mark makes
    // the heading non-zero.
    EXPECT_EQ(Poista({Rivi("Tuloslaskelma"), Rivi("**Ryhmä"), Rivi(""),
                      Rivi("***Aina näkyvä#", "4500", "4999", "-1"), Rivi("**Liikevaihto", "3000", "3999", "-1")})
                  .toStdString(),
              "Tuloslaskelma/ |  | \n"
              "**Ryhmä/ |  | \n"
              "/ |  | \n"
              "***Aina näkyvä#/-1 | 0,00 | 0,00\n"
              "**Liikevaihto/-1 |  | 1 000,00");
    // The level-2 total written in the dropped last row moves up to the
    // heading ***C, which stays for it; it does not land on the "#" row.
    EXPECT_EQ(Poista({Rivi("Tuloslaskelma"), Rivi("**A"), Rivi("***Myynti", "3000", "3999", "-1"), Rivi("***B"),
                      Rivi("****x#", "4500", "4999", "-1"), Rivi("***C"), Rivi("****y", "4500", "4999", "-1"),
                      Rivi("**Loppu")})
                  .toStdString(),
              "Tuloslaskelma/ |  |  | \n"
              "**A/ |  |  | \n"
              "***Myynti/-1 |  | 1 000,00 | \n"
              "***B/ |  |  | \n"
              "****x#/-1 | 0,00 | 0,00 | \n"
              "***C/ |  |  | 1 000,00");
}

TEST_F(NollarivitKirjoista, SatunnaisissaRungoissaRisuaitarivitJaNiidenOtsikotTulostuvat)
{
    // Random frames of levels 2..4 with headings, blank rows, sum rows and a
    // closing total, and "#" rows over accounts with and without figures: after the removal
    // every "#" row prints, and so does every heading above it up to the
    // first one-star or unstarred row or account row (blank rows skipped),
    // in their order.
    // TAMLOR_SIEMEN replays a failed run.
    const unsigned siemen = qEnvironmentVariableIsSet("TAMLOR_SIEMEN") ? unsigned(qEnvironmentVariable("TAMLOR_SIEMEN").toULong())
                                                                      : std::random_device{}();
    // The seed is printed with a failure, so the same frames can be made again through the
    // environment variable.
    SCOPED_TRACE(siemen);
    std::mt19937 arpa(siemen);
    // The ranges hold 600,00 and 400,00 in credit, nothing, and 250,00 in debit, in this order.
    // With a random sign, rows can also cancel out: the same range once with "1" and once with
    // "-1" makes a group total of zero over rows that are not zero.
    const char* const alueet[][2] = {{"3000", "3099"}, {"3100", "3999"}, {"4500", "4999"}, {"5000", "5999"}};
    for (int kierros = 0; kierros < 300; ++kierros) {
        // Row 1 is a plain title because the engine leaves the first row out of its subtotals.
        QList<RunkoRivi> rivit{Rivi(QStringLiteral("Tuloslaskelma"))};
        const int n = 4 + int(arpa() % 14);
        for (int i = 0; i < n; ++i) {
            // Of ten values 0 gives a blank row, 1 a sum row, 2 and 3 a heading and the remaining
            // six an account row. Blank and sum rows leave the loop before the "#" is drawn, so
            // only headings and account rows can get it.
            const int laji = int(arpa() % 10);
            if (laji == 0) {
                rivit << Rivi(QString());
                continue;
            }
            const int taso = 2 + int(arpa() % 3);
            // The running number makes each starred text unique, which the search by text after
            // the removal depends on.
            QString teksti = QString(taso, QLatin1Char('*')) + QStringLiteral("r") + QString::number(i);
            if (laji == 1) {
                rivit << Rivi(teksti, {}, {}, QStringLiteral("summa"));
                continue;
            }
            if (arpa() % 4 == 0) teksti += QLatin1Char('#');
            if (laji <= 3) {
                rivit << Rivi(teksti);
            } else {
                const auto& a = alueet[arpa() % 4];
                rivit << Rivi(teksti, QString::fromLatin1(a[0]), QString::fromLatin1(a[1]),
                              arpa() % 2 ? QStringLiteral("-1") : QStringLiteral("1"));
            }
        }
        // A frame ends with its total, which closes the groups above it.
        rivit << Rivi(QStringLiteral("**Yhteensä"), {}, {}, QStringLiteral("summa"));
        TpRunko r = Runko(rivit);
        // The removal rewrites r, so the headings are looked up in this copy, where the rows still
        // have their first order and levels.
        const TpRunko alku = r;
        TpTaulukko t(r.R, r.L - 1);
        ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, *tilit, r.R, r.L, 1, 0, 3));
        // Taken before the removal, since the failure message shows the grid both before and after
        // it.
        const QString ennen = Tulos(r, t, r.R);
        int R = r.R;
        PoistaNollarivitTP(r, t, R, r.L, 1, TpNollaAsetukset());
        QStringList jaljella;
        for (int i = 1; i <= R; ++i) jaljella << r[i].Teksti;
        for (int i = 1; i <= alku.R; ++i) {
            if (!alku[i].Teksti.endsWith(QLatin1Char('#'))) continue;
            QStringList ketju{alku[i].Teksti};
            // Walks up from the "#" row and collects the rows that must be printed with it. It
            // ends once a level-2 row is reached, as no heading above that level is required.
            for (int j = i - 1, taso = alku.Taso(i); j >= 1 && taso > 2; --j) {
                const int l = alku.Taso(j);
                if (l == 1) break;
                // Blank rows and rows at the same level or deeper are passed over. With **A, ***B,
                // ****x and ***y#, the walk from ***y# skips ****x and ***B and takes **A.
                if (l == 0 || l >= taso) continue;
                // An account row the engine fills (the next row no deeper) is no heading.
                if (!alku[j].pieninTili.isEmpty() && alku.Taso(j + 1) <= l) break;
                // Prepending keeps the chain in the order of the frame, from the outermost heading
                // down to the "#" row. A sum row of a lesser level joins it like a heading, since
                // sum rows are kept even at zero.
                ketju.prepend(alku[j].Teksti);
                taso = l;
            }
            // One pass over the remaining rows, where k moves on only when the next text of the
            // chain turns up. It reaches the chain's length only if all its rows are left and in
            // the right order; other rows may stand between them.
            int k = 0;
            for (const QString& x : jaljella)
                if (k < ketju.size() && x == ketju[k]) ++k;
            EXPECT_EQ(k, ketju.size()) << ketju.join(QLatin1Char(',')).toStdString() << "\n"
                                       << ennen.toStdString() << "\n->\n"
                                       << Tulos(r, t, R).toStdString();
        }
        // No keep mark is left behind.
        for (int i = 1; i <= R; ++i)
            for (int c = 1; c <= t.Sarakkeita(); ++c) EXPECT_FALSE(t(i, c).startsWith(QStringLiteral("0,000")));
    }
}

// Income statement, nollaus, assets, nollaus, liabilities (L = 2).
QList<Rivi_> Tilinpaatos()
{
    // The figures balance: assets of 1 000,00 against liabilities of 900,00 and the result of
    // 100,00. No row is zero, so whatever changes in the tests comes from turning or cutting the
    // statement.
    return {{Rivi("**Tuotot", "3000", {}, "-1"), {"100,00"}},
            {Rivi("**Tulos", {}, {}, "laske voitto/tappio"), {"100,00"}},
            {Rivi("", {}, {}, "nollaus"), {""}},
            {Rivi("**Rahat", "1900", {}, "1"), {"1 000,00"}},
            {Rivi("**Vastaavaa", {}, {}, "summa"), {"1 000,00"}},
            {Rivi("", {}, {}, "nollaus"), {""}},
            {Rivi("**Velat", "2000", {}, "-1"), {"900,00"}},
            {Rivi("**Tulos", {}, {}, "näytä voitto/tappio"), {"100,00"}},
            {Rivi("**Vastattavaa", {}, {}, "summa"), {"1 000,00"}}};
}

TEST(TpNollarivit, TaseEnsinJaVainTaseJaVainTsl)
{
    struct Tapaus {
        bool taseEnsin;
        int vainTsl, vainTase;
        int R;
        const char* odotettu;
    };
    // Balance sheet first gives its 6 rows, an added page break, the "nollaus" and the 2 income
    // rows: 10 instead of 9. The balance sheet alone keeps the result row as "tase alkaa" in
    // front. In both one-sided cases the rest moves up and empty rows fill the end, so R stays 9.
    for (const Tapaus& tc :
         {Tapaus{true, 0, 0, 10,
                 "**Rahat/1 | 1 000,00\n**Vastaavaa/summa | 1 000,00\n/nollaus | \n**Velat/-1 | 900,00\n"
                 "**Tulos/näytä voitto/tappio | 100,00\n**Vastattavaa/summa | 1 000,00\n/sivunvaihto | \n"
                 "/nollaus | \n**Tuotot/-1 | 100,00\n**Tulos/laske voitto/tappio | 100,00"},
          Tapaus{false, 0, -1, 9,
                 "**Tulos/tase alkaa | 100,00\n/nollaus | \n**Rahat/1 | 1 000,00\n**Vastaavaa/summa | 1 000,00\n"
                 "/nollaus | \n**Velat/-1 | 900,00\n**Tulos/näytä voitto/tappio | 100,00\n"
                 "**Vastattavaa/summa | 1 000,00\n/ | "},
          Tapaus{false, -1, 0, 9, "**Tuotot/-1 | 100,00\n**Tulos/laske voitto/tappio | 100,00\n/ | \n/ | \n/ | \n/ | \n/ | \n/ | \n/ | "}}) {
        TpRunko r;
        TpTaulukko t;
        Rakenna(Tilinpaatos(), r, t, 1);
        // The two flags are global, so the guard is declared before they are set and lives to the
        // end of the case.
        TpTilanVahti vahti;
        gVainTsl = tc.vainTsl;
        gVainTase = tc.vainTase;
        int R = r.R;
        TpNollaAsetukset a;
        a.taseEnsin = tc.taseEnsin;
        PoistaNollarivitTP(r, t, R, 2, 1, a);
        EXPECT_EQ(R, tc.R);
        EXPECT_EQ(Tulos(r, t, R).toStdString(), tc.odotettu);
        if (tc.taseEnsin) {
            // In the turned order the check must be told that the balance sheet comes first; it
            // then still finds 1 000,00 on both sides. The last row holds a result, so there is
            // nothing to cut from the end.
            EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, true), 0);
            EXPECT_EQ(MaxRivejaVainTaseTsl(r, R), R);
        }
    }
}

TEST(TpNollarivit, IlmanNollaustaJarjestysSailyyJaLopunNollausJaaPois)
{
    TpRunko r;
    TpTaulukko t;
    Rakenna({{Rivi("**A", "1000", {}, "1"), {"5,00"}}, {Rivi("**B", "2000", {}, "1"), {"6,00"}}}, r, t, 1);
    int R = r.R;
    // Without a "nollaus" there is no border between the two statements: the rows keep their order
    // and no page break is added.
    KaannaTaseEnsin(r, t, R, true);
    EXPECT_EQ(Tulos(r, t, R).toStdString(), "**A/1 | 5,00\n**B/1 | 6,00");

    Rakenna({{Rivi("**A", "1000", {}, "1"), {"5,00"}}, {Rivi("", {}, {}, "nollaus"), {""}}, {Rivi(""), {""}}}, r, t, 1);
    // The blank row and then the "nollaus" before it are dropped from the end, leaving row 1. A
    // count of zero comes back as zero.
    EXPECT_EQ(MaxRivejaVainTaseTsl(r, 3), 1);
    EXPECT_EQ(MaxRivejaVainTaseTsl(r, 0), 0);
}

TEST(TpTarkistus, VastaavaaJaVastattavaa)
{
    TpRunko r;
    TpTaulukko t;
    // Three columns, each compared by itself: 1 000,00 - 999,99 = 0,01, then 10,00 on both sides,
    // then 7,00 - 8,00 = -1. The 5,00 before the first "nollaus" belongs to the income statement
    // and takes no part.
    Rakenna({{Rivi("**Tulos", {}, {}, "summa"), {"5,00", "5,00", "5,00"}},
             {Rivi("", {}, {}, "nollaus"), {}},
             {Rivi("**Vastaavaa", {}, {}, "summa"), {"1 000,00", "10,00", "7,00"}},
             {Rivi("", {}, {}, "nollaus"), {}},
             {Rivi("**Vastattavaa", {}, {}, "summa"), {"999,99", "10,00", "8,00"}}},
            r, t, 3);
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Erotus:0,01 euroa"));
        s->Vastaa(vbOK, QStringLiteral("Erotus:-1 euroa"));
        // The return value counts the columns that differ, here the first and the third. Each of
        // them shows its own message, so two answers are prepared.
        EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, false), 2);
        EXPECT_TRUE(s->Naytettiin(QStringLiteral("Vastaavan ja vastattavan summat eivät täsmää!")));
    }
    {
        SkriptatutVastaukset s;
        TpTilanVahti vahti;
        // With this flag set the same unequal sums give 0, and no answer to a message box is
        // prepared.
        gVainTslVertailu = -1;
        EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, false), 0);
    }
}

TEST(TpTarkistus, AsetuksetYrityksenKansiosta)
{
    QTemporaryDir kansio;
    // The folder must be set before the settings are read, and it ends in a slash because file
    // names are joined straight to it.
    gTyoKansio = kansio.path() + QLatin1Char('/');
    // With no settings file in the new folder, zero rows are not printed.
    EXPECT_FALSE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("-1"));
    EXPECT_TRUE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    // The content decides and not the existence of the file: "-1" turns the setting on and "0"
    // turns it off again. The file is read at each call, so the change shows at once.
    se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("0"));
    EXPECT_FALSE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    EXPECT_TRUE(Nollarivit2Tiedosto().startsWith(gTyoKansio));
}

}  // namespace
