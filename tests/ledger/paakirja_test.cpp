// The month ledger's accounts, figures and totals over a three-month period.
#include "journal/pvk_apu.h"

#include "journal/saldot.h"
#include "ledger/paakirja.h"
#include "platform/db/virhe.h"

#include <map>

namespace {

class PaakirjaTesti : public PvkTesti {
protected:
    // Three months; "1910" has opening debit, "2000" equal opening debit and
    // credit, "4000" entries only in March, "3000" cells netting to zero.
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({QStringLiteral("1910"), QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("4000"),
               QStringLiteral("5000"), QStringLiteral("6000")});
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100.5 WHERE Tilinumero = '1910'"));
        db().Suorita(QStringLiteral(
            "UPDATE Tilikartta SET Tilinavausdebet = 7, Tilinavauskredit = 7 WHERE Tilinumero = '2000'"));
        tammi = UusiPvk(QStringLiteral("tammikuu"));
        LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("5000"), QStringLiteral("1910"), 20.0));
        helmi = UusiPvk(QStringLiteral("helmikuu"));
        LisaaRivi(istunto(), Rivi(2, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 0.10));
        LisaaRivi(istunto(), Rivi(3, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 0.20));
        LisaaRivi(istunto(), Rivi(4, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 0.30));
        LisaaRivi(istunto(), Rivi(5, QString(), QStringLiteral("5000"), QStringLiteral("5000"), 3.0));
        LisaaRivi(istunto(), Rivi(6, QString(), QStringLiteral("****"), QStringLiteral("5000"), 4.0));
        LisaaRivi(istunto(), Rivi(7, QString(), QStringLiteral("1910"), QStringLiteral("6000"), QVariant()));
        maalis = UusiPvk(QStringLiteral("maaliskuu"));
        LisaaRivi(istunto(), Rivi(8, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 9.0));
        istunto().AsetaPvk(helmi);
    }
    std::map<QString, PaakirjanTili> Tileittain()
    {
        std::map<QString, PaakirjanTili> m;
        for (auto& t : PaakirjanTilit(istunto())) m[t.numero] = t;
        return m;
    }
    QString tammi, helmi, maalis;
};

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
    EXPECT_EQ(SentitTekstina(tilit[2].saldot.loppusaldo), QStringLiteral("0,00"));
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

TEST(SentitTekstina, Muodot)
{
    const std::pair<qint64, const char*> tapaukset[] = {
        {0, "0,00"}, {-5, "-0,05"}, {123456789, "1 234 567,89"}, {-100000, "-1 000,00"}, {99, "0,99"}};
    for (const auto& [sentit, teksti] : tapaukset) EXPECT_EQ(SentitTekstina(sentit), QString::fromUtf8(teksti));
}

}  // namespace
