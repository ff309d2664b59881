// The debit-credit check lists.
#include "hakukirjanpito.h"

#include "queries/search/dkerot.h"

TEST_F(HakuTesti, DkErotTositteittainJaRivienTekstit)
{
    const QString t = QStringLiteral("pvk03_maaliskuu");
    LisaaRivit(db(), t,
               {{12, "1.3.2026", "", "Ostot", "4000", "****", 100.0},
                {12, "1.3.2026", "", "toinen", "****", "1910", 90.0},
                {12, "1.3.2026", "M", "Muistio", "4000", "****", 100.0},
                {12, "1.3.2026", "M", "", "****", "1910", 90.0},
                // Balanced: a sided row and an empty credit side that does not count.
                {13, "2.3.2026", "", "", "4000", "1910", 50.0},
                {14, "2.3.2026", QString(), "", "****", "", 70.0},
                // Rows without a number form a voucher of their own; -1 is never checked.
                {QVariant(), "3.3.2026", "", "ilman numeroa", "4000", "****", 5.0},
                {-1, "3.3.2026", "", "", "4000", "****", 5.0}});
    const auto erot = DkErot(db(), t, false);
    ASSERT_EQ(erot.size(), 3u);
    EXPECT_TRUE(erot[0].tositenumero.isNull());
    EXPECT_EQ(erot[0].eroSentit, 500);
    EXPECT_EQ(DkEroRivi(erot[1], false), QStringLiteral("12  (10,00)\r\n"));
    EXPECT_EQ(DkEroRivi(erot[2], false), QStringLiteral("12  tositelajissa M  (10,00)\r\n"));
    EXPECT_EQ(DkEroRivi(erot[1], true), QStringLiteral("12  Ostot (10,00)\r\n"));

    // "jokarivi": every voucher carries the difference of the whole journal
    // (the row numbered -1 included).
    const auto kaikki = DkErot(db(), t, true);
    ASSERT_EQ(kaikki.size(), 5u);
    for (const DkEro& e : kaikki) EXPECT_EQ(e.eroSentit, 3000);
}

TEST_F(HakuTesti, DkViestiKaksikymmentaJaLeikeKaikki)
{
    std::vector<DkEro> erot;
    for (int i = 1; i <= 25; ++i) erot.push_back({i, QString(), QString(), -i * 100, QStringLiteral("maalis")});
    const DkTekstit p = DkTekstitPaivakirjalle(erot, false);
    EXPECT_EQ(p.leike.count(QStringLiteral("\r\n")), 26);
    EXPECT_TRUE(p.viesti.endsWith(QStringLiteral("20  (-20,00)\r\n\r\nsekä 5 lisää")));
    EXPECT_TRUE(p.leike.endsWith(QStringLiteral("25  (-25,00)\r\n")));
    const DkTekstit k = DkTekstitTilikaudelle(erot, false);
    EXPECT_EQ(k.viesti, k.leike);
    EXPECT_TRUE(k.viesti.contains(QStringLiteral(" maalis: 25  (-25,00)\r\n")));
    EXPECT_TRUE(DkTekstitPaivakirjalle({}, false).viesti.isEmpty());
}
