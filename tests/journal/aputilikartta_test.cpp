// The account list view table and the account grids' layout files.
#include "pvk_apu.h"

#include "journal/aputilikartta.h"
#include "journal/saldot.h"
#include "platform/system/tekstitiedosto.h"

namespace {

class ApuTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"3000", "1910"});
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 10.126, Tilinavauskredit = 0.125 "
                                    "WHERE Tilinumero = '1910'"));
        UusiPvk(QStringLiteral("tammikuu"));
        LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
        UusiPvk(QStringLiteral("helmikuu"));
        LisaaRivi(istunto(), Rivi(2, "", "3000", "1910", 40.0));
    }
    QVariantList Nakyma(const QString& tili)
    {
        const auto r = db().Rivit(QStringLiteral("SELECT * FROM temp.ApuTilikartta WHERE Tilinumero = ?"), {tili});
        return r.empty() ? QVariantList() : r.front();
    }
};

TEST_F(ApuTesti, NakymanLuvutTilinumeronMukaan)
{
    const auto r = db().Rivit(QStringLiteral("SELECT Tilinumero FROM temp.ApuTilikartta"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("1910"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));  // the full recompute rounds the openings
    const QVariantList v = Nakyma(QStringLiteral("1910"));
    // Kuun alkusaldo, Kuun debet, Kuun kredit, Loppusaldo, Tilinavausdebet, Tilinavauskredit,
    // Kuun alun debet, Kuun alun kredit, Kuun saldo, Kumulatiivinen debet, Kumulatiivinen kredit
    const double odotettu[] = {110, 0, 40, 70, 10.13, 0.13, 110.13, 0.13, -40, 110.13, 40.13};
    for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(v[3 + i].toDouble(), odotettu[i]) << "sarake " << 3 + i;
    // The one-account recompute after a commit copies the opening balance as stored.
    LisaaRivi(istunto(), Rivi(3, "", "1910", "****", 5.0));
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("1910"))[4].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("1910"))[7].toDouble(), 10.126);
    // A view table that lost its order is still paired by account number.
    db().Suorita(QStringLiteral("DELETE FROM temp.ApuTilikartta WHERE Tilinumero = '1910'"));
    db().Suorita(QStringLiteral("INSERT INTO temp.ApuTilikartta (Tilinumero) VALUES ('1910')"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("1910"))[5].toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("3000"))[4].toDouble(), 40.0);
}

// The month-start sums are brought to cents once, after adding.
TEST_F(ApuTesti, KuunAlunSummaPyoristetaanKerran)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0.004, \"01_debet\" = 0.003, "
                                "Tilinavauskredit = 0, \"01_kredit\" = 0 WHERE Tilinumero = '3000'"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("3000"))[9].toDouble(), 0.01);  // Kuun alun debet
}

TEST_F(ApuTesti, AsetteluTiedostot)
{
    const QString polku = kp.polku(QStringLiteral("debet.oma"));
    GridinAsettelu a = OletusAsettelu();
    a.leveys[2] = 2222;
    a.nakyy[5] = false;
    TallennaGridinAsettelu(polku, a);
    const GridinAsettelu b = LueGridinAsettelu(polku);
    EXPECT_EQ(b.leveys[2], 2222);
    EXPECT_FALSE(b.nakyy[5]);
    EXPECT_TRUE(b.nakyy[4]);
    KirjoitaRivit(polku, {"LEVEYS0 = 200", "NÄKYY5 = x", "NÄKYY20 = 0", "leveys1 = 900"});
    const GridinAsettelu c = LueGridinAsettelu(polku);
    EXPECT_EQ(c.leveys[0], 200);
    EXPECT_EQ(c.leveys[1], 1000);
    EXPECT_FALSE(c.nakyy[5]);
    GridinAsettelu kaksi{};
    kaksi.nakyy[0] = kaksi.nakyy[1] = true;
    kaksi.leveys[0] = 5000;
    EXPECT_FALSE(OnkoAsetteluKaytettava(kaksi));
    kaksi.nakyy[2] = true;
    EXPECT_TRUE(OnkoAsetteluKaytettava(kaksi));
    EXPECT_EQ(PilkkuPisteena(QStringLiteral("1,234,5")), QStringLiteral("1.234.5"));
}

}  // namespace
