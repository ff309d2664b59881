// Blocks of two period files in the order the user gave them, comparison
// columns after them (one reading another) and the other currency from the
// period of block A.
#include "periods/rahayksikko.h"
#include "statements/tptilit.h"
#include "statements/tpvertailuajo.h"
#include "tp_apu.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks two steps behind the statement comparison: filling amount blocks from period databases,
// and expanding a frame into one row per account. The first test books a small ledger, copies its
// file to act as the earlier period, then alters the original so the figures reveal which file
// each block was read from. The second needs no database: it expands a frame against an account
// list and compares the result as text.
TEST(TpVertailuajo, KaudetJarjestyksessaJaVertailut)
{
    TpKirjanpito kp(2);
    kp.Kirjaa(QStringLiteral("3000"), 1, 0, 15000);
    kp.Kirjaa(QStringLiteral("4000"), 2, 4000, 0);
    kp.Kirjaa(QStringLiteral("4000"), 0, 100000, 0);  // opening balance, not read
    VarmistaRakayksikkoKentta(kp.db());
    kp.db().Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (\"Rahayksikkö\") VALUES ('mk')"));
    for (const char* pvk : {"pvk01_tammikuu", "pvk02_helmikuu"})
        kp.db().Suorita(QStringLiteral("CREATE TABLE \"%1\" (Id INTEGER)").arg(QString::fromLatin1(pvk)));
    kp.suljeDb();
    const QString edellinen = kp.yritysKansio() + QStringLiteral("edellinen.qop");
    // The copy is taken after the database is closed and before the updates below, so it keeps
    // 150,00 of income and mk while the original moves to 200,00 and EURO.
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), edellinen));
    {
        auto db = Tietokanta::Avaa(kp.tietokantaPolku());
        db->Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 200 WHERE Tilinumero = '3000'"));
        db->Suorita(QStringLiteral("UPDATE OmatTiedot SET \"Rahayksikkö\" = 'EURO'"));
    }

    TpRunko runko = Runko({Rivi("**Tuotot", "3000", "3999", "-1"), Rivi("**Kulut", "4000", {}, "1")});
    TpTaulukko t;
    // The current period in block 2, the earlier one in block 1.
    ASSERT_TRUE(LaskeTpVertailuLohkot(runko, {{kp.tietokantaPolku(), 1, 2, 2}, {edellinen, 1, 2, 1}},
                                      {{TpVertailuTyyppi::Erotus, 2, 1, 3},
                                       {TpVertailuTyyppi::Summa, 3, 2, 4},
                                       {TpVertailuTyyppi::VastaRaha, 1, 0, 5},
                                       {TpVertailuTyyppi::Ei, 1, 2, 6}},
                                      t));
    // In row 1 the sum reads the difference column: 200,00 - 150,00 = 50,00, then 50,00 + 200,00 =
    // 250,00. Block 1 comes from the mk copy, so 150,00 / 5,94573 = 25,23. Type Ei leaves column 6
    // empty.
    EXPECT_EQ(Ruudukko(t).toStdString(), "150,00 | 200,00 | 50,00 | 250,00 | 25,23 | \n"
                                         "40,00 | 40,00 | 0,00 | 40,00 | 6,73 | ");

    // Opening balances only, and a position beyond the period's journals.
    ASSERT_TRUE(LaskeTpVertailuLohkot(runko, {{edellinen, 0, 0, 1}}, {}, t));
    EXPECT_EQ(Ruudukko(t).toStdString(), "0,00\n1 000,00");
    // Only two journal tables were created, so a range ending at position 3 makes the run return
    // false.
    EXPECT_FALSE(LaskeTpVertailuLohkot(runko, {{edellinen, 1, 3, 1}}, {}, t));
}

}  // namespace

namespace {

TEST(TpVertailuajo, TileittainenRunko)
{
    TpTiliLuettelo tilit;
    for (const char* t : {"2900", "1910", "10000", "2650", "2800", "2000"})
        tilit.Listaan(QString::fromLatin1(t), QStringLiteral("N") + QString::fromLatin1(t));
    // Account limits compare as text: 10000 and 1910 fall between 1000 and 19999, while 2000 does
    // not, though as a number it would.
    const TpRunko runko = Runko({Rivi("**Vastaavaa", "1000", "19999", "1"), Rivi("**Vieras", "2600-2699,2800", {}, "-1"),
                                 Rivi("**Nolla", "0", {}, "1"), Rivi("*Otsikko"), Rivi("**Kaikki", "1910", "2900", "1"),
                                 Rivi("**Sana", "abc", {}, "1")});
    const TpRunko laaja = TpLaajennaTileittain(runko, tilit);
    QStringList s;
    for (int i = 1; i <= laaja.R; ++i)
        s << QStringList{laaja[i].Teksti, laaja[i].pieninTili, laaja[i].suurinTili, laaja[i].Kerroin}.join(
            QLatin1Char('|'));
    // Added rows sit one star deeper, follow text order (10000 before 1910) and take the factor of
    // the row they expand.
    EXPECT_EQ(s.join(QLatin1Char('\n')).toStdString(),
              "**Vastaavaa|1000|19999|1\n"
              "***10000   N10000|10000|10000|1\n"
              "***1910   N1910|1910|1910|1\n"
              "**Vieras|2600-2699,2800||-1\n"
              "***2650   N2650|2650|2650|-1\n"
              "***2800   N2800|2800|2800|-1\n"
              "**Nolla|0||1\n"
              "*Otsikko|||\n"
              "**Kaikki|1910|2900|1\n"
              "***1910   N1910|1910|1910|1\n"
              "***2000   N2000|2000|2000|1\n"
              "***2650   N2650|2650|2650|1\n"
              "***2800   N2800|2800|2800|1\n"
              "***2900   N2900|2900|2900|1\n"
              "**Sana|abc||1");
    EXPECT_EQ(laaja.L, 3);
    EXPECT_EQ(runko.R, 6);
}

}  // namespace
