// Zero-row removal, the balance sheet first and the balance check over
// hand-made grids.
#include "common/globals.h"
#include "common/asetukset.h"
#include "skripti.h"
#include "statements/tpnollarivit.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Rivi_ {
    RunkoRivi runko;
    QStringList solut;
};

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
    EXPECT_EQ(R, 10);
    EXPECT_EQ(r[4].Teksti, QStringLiteral("****Vienti"));
}

TEST(TpNollarivit, ErittelytilinNollariviJaaOtsikkoineen)
{
    TpRunko r;
    TpTaulukko t;
    Rakenna({{Rivi("**Saamiset"), {"", ""}},
             {Rivi("***Myyntisaamiset", "1700", "1700", "1"), {"0,00", "0,00"}},
             {Rivi("***Muut", "1800", "1800", "1"), {"0,00", "0,00"}},
             {Rivi("**Yht", {}, {}, "summa"), {"", "0,00"}}},
            r, t, 2);
    int R = r.R;
    const QSet<QString> erittely{QStringLiteral("1700")};
    TpNollaAsetukset a;
    a.erittelytilit = &erittely;
    PoistaNollarivitTP(r, t, R, 3, 1, a);
    EXPECT_EQ(Tulos(r, t, R).toStdString(),
              "**Saamiset/ |  | \n***Myyntisaamiset/1 | 0,00 | 0,00\n**Yht/summa |  | 0,00");
}

// Income statement, nollaus, assets, nollaus, liabilities (L = 2).
QList<Rivi_> Tilinpaatos()
{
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
    KaannaTaseEnsin(r, t, R, true);
    EXPECT_EQ(Tulos(r, t, R).toStdString(), "**A/1 | 5,00\n**B/1 | 6,00");

    Rakenna({{Rivi("**A", "1000", {}, "1"), {"5,00"}}, {Rivi("", {}, {}, "nollaus"), {""}}, {Rivi(""), {""}}}, r, t, 1);
    EXPECT_EQ(MaxRivejaVainTaseTsl(r, 3), 1);
    EXPECT_EQ(MaxRivejaVainTaseTsl(r, 0), 0);
}

TEST(TpTarkistus, VastaavaaJaVastattavaa)
{
    TpRunko r;
    TpTaulukko t;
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
        EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, false), 2);
        EXPECT_TRUE(s->Naytettiin(QStringLiteral("Vastaavan ja vastattavan summat eivät täsmää!")));
    }
    {
        SkriptatutVastaukset s;
        TpTilanVahti vahti;
        gVainTslVertailu = -1;
        EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, false), 0);
    }
}

TEST(TpTarkistus, AsetuksetYrityksenKansiosta)
{
    QTemporaryDir kansio;
    const QString ennen = gTyoKansio;
    gTyoKansio = kansio.path() + QLatin1Char('/');
    EXPECT_FALSE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("-1"));
    EXPECT_TRUE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    se_KirjoitaTiedosto(NollarivitTiedosto(), QStringLiteral("0"));
    EXPECT_FALSE(TpNollaAsetuksetTiedostoista().tulostaNollarivit);
    EXPECT_TRUE(Nollarivit2Tiedosto().startsWith(gTyoKansio));
    gTyoKansio = ennen;
}

}  // namespace
