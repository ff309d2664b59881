// The longer-number methods of adding VAT accounts for a new rate.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "common/pulmavahti.h"
#include "support/skripti.h"
#include "platform/db/tietokanta.h"
#include "taxaccount/alvtilit5.h"

#include <gtest/gtest.h>

namespace {

// Adds accounts for new rates by lengthening the old numbers with one digit, in both variants. In
// one the new account gets the longer number; in the other the old record moves there and the new
// rate takes over the old number. Each test runs Aja on the same chart and compares it as text
// before and after. The journal and the stale month balance show whether a variant recomputes the
// balances.
class AlvTilit5Testi : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV 24 % myynnistä"), QStringLiteral("MA24"));
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti 2024 ALV 24%"), QStringLiteral("AMB24"));
        kp.LisaaTili(QStringLiteral("3010"), QStringLiteral("Myynti ALV 14%"), QStringLiteral("AMB14"));
        kp.LisaaTili(QStringLiteral("3100"), QStringLiteral("Myynti 124"), QStringLiteral("MA124"));
        kp.LisaaTili(QStringLiteral("3200"), QStringLiteral("Myynti"), QStringLiteral("24"));
        // January's journal posts 40 on 3000; its month column holds a stale 50.
        Tietokanta& db = kp.db();
        db.LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("01_debet"), Kenttatyyppi::Double, 0});
        db.LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("01_kredit"), Kenttatyyppi::Double, 0});
        // The accounts were made before the month columns, so this sets the balances of all five
        // to 0. An empty balance later on therefore belongs to a record added by the method.
        db.Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = 0, \"01_kredit\" = 0"));
        db.LuoTaulu(QStringLiteral("pvk01_tammikuu"),
                    {{QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 10},
                     {QStringLiteral("Debet"), Kenttatyyppi::Teksti, 8},
                     {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 8},
                     {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                     {QStringLiteral("Selite1"), Kenttatyyppi::Teksti, 50}},
                    true);
        db.Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Paivamaara, Debet, Kredit, Summa, Rivijarjestys) "
                                  "VALUES ('1.1.2026', '3000', '', 40, 1024)"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Oletusdebet = '1700', Selitepakko = 'X', Tilinavausdebet = 100, "
                                       "\"01_debet\" = 50 WHERE Tilinumero = '3000'"));
        // Both rates must be missing at the start, so that the rows Kannat finds were added by the
        // run.
        kp.db().Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi IN ('255', '15')"));
    }
    // Rows come in stored order, so added accounts stand last. A null field reads as empty and a
    // zero as 0, which lets the tests tell a balance never set from one that was cleared.
    QStringList Kartta()
    {
        QStringList l;
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Selitepakko, "
                                                          "Tilinavausdebet, \"01_debet\" FROM Tilikartta ORDER BY rowid"))) {
            QStringList k;
            for (const QVariant& a : r) k << a.toString();
            l << k.join(QLatin1Char('|'));
        }
        return l;
    }
    QStringList Kannat()
    {
        QStringList l;
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat WHERE Koodi IN ('255', '15')")))
            l << r[0].toString() + QLatin1Char('=') + r[1].toString();
        return l;
    }
    // Runs the method with the digit 1 and the rates in rivit, so a test that needs other rates
    // changes rivit first. The result is the number of accounts added, or -1 when nothing was
    // done. The lines of the report are dropped if no list is given.
    int Aja(bool vanhaTapa, QStringList* info = nullptr)
    {
        kp.suljeDb();
        AlvTilit5Valinnat v{QStringLiteral("1"), vanhaTapa, [info](const QString& s) {
                                if (info) *info << s;
                            }};
        return LisaaQopALVtilit5(kp.tietokantaPolku(), rivit, v);
    }
    // An empty new rate leaves the old one as it is, so 10 brings neither an account nor a rate
    // row.
    std::vector<AlvKantaRivi> rivit{{QStringLiteral("24"), QStringLiteral("25,5")},
                                    {QStringLiteral("14"), QStringLiteral("15")},
                                    {QStringLiteral("10"), QString()}};
    TestiKirjanpito kp;
};

TEST_F(AlvTilit5Testi, Tapa2JattaaVanhatTilitJaLisaaPidemmat)
{
    const QStringList ennen = Kartta();
    QStringList info;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Lisätty 3 kpl tilejä tietokantaan ") + kp.tietokantaPolku());
    EXPECT_EQ(Aja(false, &info), 3);
    // MA124 and a bare "24" are no accounts of rate 24.
    EXPECT_EQ(Kartta().join('\n').toStdString(), (ennen + QStringList{QStringLiteral("29301|MA255|ALV 25,5 % myynnistä||||"),
                                            QStringLiteral("30001|AMB255|Myynti 2024 ALV 25,5%|1700|X||"),
                                            QStringLiteral("30101|AMB15|Myynti ALV 15%||||")}).join('\n').toStdString());
    EXPECT_EQ(info.first(), QStringLiteral("29301  MA255  ALV 25,5 % myynnistä"));
    // The code is the rate without its decimal comma, so 25,5 is stored under 255 with the
    // percentage 25.5.
    EXPECT_EQ(Kannat(), (QStringList{QStringLiteral("255=25.5"), QStringLiteral("15=15")}));
}

TEST_F(AlvTilit5Testi, VanhempiTapa1SiirtaaTietueenJaLaskeeSaldot)
{
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Lisätty 3 kpl"));
    EXPECT_EQ(Aja(true), 3);
    const QStringList kartta = Kartta();
    // The old record moved with its code, name and opening; the month balances
    // are recomputed: January's 40 stays on 3000, the moved record has none.
    EXPECT_TRUE(kartta.contains(QStringLiteral("30001|AMB24|Myynti 2024 ALV 24%|1700|X|100|0"))) << kartta.join('\n').toStdString();
    // The number 3000 now belongs to the new rate and starts with an opening of 0, as the 100 went
    // with the old record. Its journal row still names 3000, so the recompute replaces the stale
    // 50 with 40 here.
    EXPECT_TRUE(kartta.contains(QStringLiteral("3000|AMB255|Myynti 2024 ALV 25,5%|1700|X|0|40"))) << kartta.join('\n').toStdString();
    EXPECT_TRUE(kartta.contains(QStringLiteral("30101|AMB14|Myynti ALV 14%|||0|0")));
}

TEST_F(AlvTilit5Testi, VirheJaOlemassaOlevaKantaEivatMuutaMitaan)
{
    // A longer number already in the chart fails the change: everything rolls back.
    kp.LisaaTili(QStringLiteral("30101"), QStringLiteral("Varattu"));
    // Taken after the reserved account is added, so the comparison covers that account as well.
    const QStringList ennen = Kartta();
    const QStringList kannat = Kannat();
    {
        PulmaVahti vahti;
        // Moving 3010 to 30101 meets the reserved number. The accounts of rate 24 have free longer
        // numbers, yet they must not be left moved either.
        EXPECT_EQ(Aja(true), -1);
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("9604")));
    }
    EXPECT_EQ(Kartta(), ennen);
    EXPECT_EQ(Kannat(), kannat);

    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("On jo olemassa verokanta 14."));
    // The new rate for 24 is one the chart already uses, so the run ends with a notice and -1
    // before any account is added.
    rivit = {{QStringLiteral("24"), QStringLiteral("14")}, {QStringLiteral("14"), QString()}};
    EXPECT_EQ(Aja(false), -1);
    EXPECT_EQ(Kartta(), ennen);
}

}  // namespace
