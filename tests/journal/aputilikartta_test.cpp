// The account list view table and the account grids' layout files.
#include "pvk_apu.h"

#include "common/luvut.h"
#include "journal/aputilikartta.h"
#include "journal/paivakirjat.h"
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
    // Read as the account panels read it: brought up to date first.
    QVariantList Nakyma(const QString& tili)
    {
        dk_ApuTilikarttaAjantasalle(istunto());
        const auto r = db().Rivit(QStringLiteral("SELECT * FROM temp.ApuTilikartta WHERE Tilinumero = ?"), {tili});
        return r.empty() ? QVariantList() : r.front();
    }
};

TEST_F(ApuTesti, NakymanLuvutTilinumeronMukaan)
{
    dk_ApuTilikarttaAjantasalle(istunto());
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

// The view is computed when read. One computed inside a transaction that is
// rolled back goes back with it, and is computed again at the next read.
TEST_F(ApuTesti, PeruttuLaskentaLasketaanUudelleen)
{
    {
        IstunnonTapahtuma t(istunto());
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"02_debet\" = 12 WHERE Tilinumero = '3000'"));
        aputilikartta::Vanhenna(istunto(), Kirjanpitoistunto::Nakyma::Luvut);
        EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("3000"))[4].toDouble(), 12.0);  // Kuun debet
    }
    EXPECT_NE(istunto().NakymanTila(), Kirjanpitoistunto::Nakyma::Ajan);
    const QVariantList v = Nakyma(QStringLiteral("3000"));
    ASSERT_FALSE(v.isEmpty());
    EXPECT_DOUBLE_EQ(v[4].toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(v[6].toDouble(), -60.0);  // Loppusaldo
}

// The month-start sums are brought to cents once, after adding.
TEST_F(ApuTesti, KuunAlunSummaPyoristetaanKerran)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0.004, \"01_debet\" = 0.003, "
                                "Tilinavauskredit = 0, \"01_kredit\" = 0 WHERE Tilinumero = '3000'"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));
    EXPECT_DOUBLE_EQ(Nakyma(QStringLiteral("3000"))[9].toDouble(), 0.01);  // Kuun alun debet
}

// Every row of the view holds what the account's chart row gives, also for
// an account never used (zeros), one whose balances went back to zero, one
// whose balance was put in by hand, and a chart row without a number (no
// account: no figures), after a journal is opened and after a recompute.
TEST_F(ApuTesti, JokaRiviVastaaTilinLaskentaa)
{
    const auto tarkista = [&](const char* vaihe) {
        SCOPED_TRACE(vaihe);
        dk_ApuTilikarttaAjantasalle(istunto());
        QStringList kentat;
        for (const Kentta& k : db().Kentat(QStringLiteral("Tilikartta"))) kentat << k.nimi;
        const auto kartta = db().Rivit(QStringLiteral("SELECT * FROM Tilikartta WHERE Tilinumero IS NOT NULL"));
        ASSERT_EQ(kartta.size(), 4u);
        for (const QVariantList& r : kartta) {
            SCOPED_TRACE(r[0].toString().toStdString());
            const aputilikartta::Luvut l = aputilikartta::Laske(kentat, r, istunto().DebetKentta(), istunto().KreditKentta());
            const auto n = db().Rivit(QStringLiteral("SELECT [Kuun alun debet], [Kuun alun kredit], [Kuun alkusaldo], "
                                                     "Tilinavausdebet, Tilinavauskredit, [Kuun debet], [Kuun kredit], "
                                                     "[Kuun saldo], [Kumulatiivinen debet], [Kumulatiivinen kredit], "
                                                     "Loppusaldo FROM temp.ApuTilikartta WHERE Tilinumero = ?"),
                                      {r[0]});
            ASSERT_EQ(n.size(), 1u);
            const double odotettu[] = {l.kuunAlunDebet, l.kuunAlunKredit, l.kuunAlkusaldo, fe_KaksDes(SummaArvo(r[6])),
                                       fe_KaksDes(SummaArvo(r[7])), l.kuunDebet, l.kuunKredit, l.kuunSaldo,
                                       l.kumulatiivinenDebet, l.kumulatiivinenKredit, l.loppusaldo};
            for (int i = 0; i < 11; ++i) {
                ASSERT_FALSE(n[0][i].isNull()) << "sarake " << i;
                EXPECT_DOUBLE_EQ(n[0][i].toDouble(), odotettu[i]) << "sarake " << i;
            }
        }
        const auto ilman = db().Rivit(QStringLiteral("SELECT [Kuun debet], Loppusaldo FROM temp.ApuTilikartta "
                                                     "WHERE Tilinumero IS NULL"));
        ASSERT_EQ(ilman.size(), 1u);
        EXPECT_TRUE(ilman[0][0].isNull());
        EXPECT_TRUE(ilman[0][1].isNull());
    };
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('4000', 'Käyttämätön'), "
                                "('5000', 'Käsin'), (NULL, 'Ei numeroa')"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 7.5 WHERE Tilinumero = '5000'"));
    paivakirjat::Avaa(istunto(), istunto().PvkTaulu());
    tarkista("avattu");
    // 1910 and 5000 back to zero: their view rows are rewritten.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0, \"01_debet\" = 0, "
                                "\"01_kredit\" = 0, \"02_debet\" = 0, \"02_kredit\" = 0 WHERE Tilinumero IN ('1910', '5000')"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));
    tarkista("nollattu");
    // And a balance again on the unused one.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"02_debet\" = 3.25 WHERE Tilinumero = '4000'"));
    dk_LaskeKaikkiSaldot(istunto(), QStringLiteral("testi"));
    tarkista("uusi saldo");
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
