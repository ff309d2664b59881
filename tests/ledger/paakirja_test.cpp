// The month ledger's accounts, figures and totals over a three-month period.
#include "ledger/paakirja_apu.h"

#include "platform/db/virhe.h"

namespace {

TEST_F(PaakirjaTesti, HelmikuunTilitJaLuvut)
{
    const auto tilit = Tileittain();
    EXPECT_EQ(tilit.count(QStringLiteral("4000")), 0u) << "entries only after the open month";
    EXPECT_EQ(tilit.count(QStringLiteral("6000")), 0u) << "a Null amount adds nothing";
    struct Tapaus {
        const char* tili;
        TilinSaldot odotettu;
        size_t riveja;
    } tapaukset[] = {
        {"1910", {10050 - 2000, 30, 30, 0, 8050}, 4},
        {"2000", {0, 0, 0, 0, 0}, 0},
        {"3000", {0, 30, 30, 0, 0}, 3},
        {"5000", {2000, 300, 700, -400, 1600}, 2},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.tili);
        ASSERT_EQ(tilit.count(QString::fromLatin1(c.tili)), 1u);
        const PaakirjanTili& t = tilit.at(QString::fromLatin1(c.tili));
        EXPECT_EQ(t.saldot, c.odotettu);
        EXPECT_EQ(t.rivit.size(), c.riveja);
    }
    // The row with 5000 on both sides is listed once, in stored order.
    const auto& rivit = tilit.at(QStringLiteral("5000")).rivit;
    EXPECT_TRUE(std::is_sorted(rivit.begin(), rivit.end()));
}

TEST_F(PaakirjaTesti, NollaanNettoutuvaTiliEiKasvataSummia)
{
    const auto tilit = PaakirjanTilit(istunto());
    const PaakirjanSummat s = PaakirjanSummatTileista(tilit);
    // Recompute from the listed figures: opening 80,50 debit and 20,00 debit,
    // month 0,30+0,30+3,00 debit and 0,30+0,30+7,00 credit.
    PaakirjanSummat odotettu;
    odotettu.alkuDebet = 8050 + 2000;
    odotettu.kuunDebet = 30 + 30 + 300;
    odotettu.kuunKredit = 30 + 30 + 700;
    odotettu.saldoKredit = 400;
    odotettu.loppuDebet = 8050 + 1600;
    EXPECT_EQ(s, odotettu);
    EXPECT_EQ(SentitRyhmiteltyna(tilit[2].saldot.loppusaldo), QStringLiteral("0,00"));
}

TEST_F(PaakirjaTesti, SummatVastaavatRiveistaLaskettua)
{
    // Debit minus credit of the month over all accounts is 0 for a balanced
    // journal, and the month totals equal the journal's posted sides.
    const PaakirjanSummat s = PaakirjanSummatTileista(PaakirjanTilit(istunto()));
    qint64 debet = 0, kredit = 0;
    for (const auto& r : db().Rivit(QStringLiteral("SELECT Debet, Kredit, Summa FROM ") + Lainaa(helmi))) {
        const qint64 sentit = std::llround(r[2].toDouble() * 100);
        if (OnTiliPuoli(r[0].toString())) debet += sentit;
        if (OnTiliPuoli(r[1].toString())) kredit += sentit;
    }
    EXPECT_EQ(s.kuunDebet, debet);
    EXPECT_EQ(s.kuunKredit, kredit);
}

TEST_F(PaakirjaTesti, PuuttuvaKuukausipariLopettaaAjon)
{
    EXPECT_THROW(PaakirjanTilit(db(), helmi, QStringLiteral("09_debet"), QStringLiteral("09_kredit")), Virhe);
}

TEST(SentitRyhmiteltyna, Muodot)
{
    const std::pair<qint64, const char*> tapaukset[] = {
        {0, "0,00"}, {-5, "-0,05"}, {123456789, "1 234 567,89"}, {-100000, "-1 000,00"}, {99, "0,99"}};
    for (const auto& [sentit, teksti] : tapaukset) EXPECT_EQ(SentitRyhmiteltyna(sentit), QString::fromUtf8(teksti));
}

}  // namespace
