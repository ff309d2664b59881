// The opening balances window: the star, refused negatives, the difference
// panel, the cursor's moves and the decimal key.
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include "entry/formTilinavaus.h"
#include "journal/istunto.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class TilinavausIkkuna : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"1000", "1900", "2000", "3000"}) kp.LisaaTili(QString::fromUtf8(t), QStringLiteral("Tili"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 1000 WHERE Tilinumero = '1000'"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100 WHERE Tilinumero = '1900'"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 500 WHERE Tilinumero = '3000'"));
        kp.suljeDb();
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto.get());
        ikkuna = new formTilinavaus(*istunto);
    }
    void TearDown() override
    {
        delete ikkuna;
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
    }
    std::pair<double, double> Avaus(const char* tili)
    {
        const auto r = istunto->db().Rivit(
            QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit FROM Tilikartta WHERE Tilinumero = ?"),
            {QString::fromUtf8(tili)});
        return {r[0][0].toDouble(), r[0][1].toDouble()};
    }
    // Types `teksti` in the cell and leaves the row; false when refused.
    bool Kirjoita(int rivi, int sarake, const QString& teksti)
    {
        DataGrid& g = *ikkuna->gridTilinavaus;
        EXPECT_TRUE(g.SiirryRiville(rivi, sarake));
        g.SetEditActive(true);
        g.SetText(teksti);
        const bool ok = g.SiirryRiville(rivi == 0 ? 1 : 0, sarake);
        if (!ok) g.CancelEdit();
        return ok;
    }
    QString Vari() { return ikkuna->panlDKero->palette().color(QPalette::Window).name(); }

    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    formTilinavaus* ikkuna = nullptr;
};

TEST_F(TilinavausIkkuna, TahtiTasaaErotuksenJaPaneeliHarmaantuu)
{
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("600,00"));
    EXPECT_EQ(Vari(), QStringLiteral("#ff0000"));
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("*")));  // 2000: credit 0 takes the 600
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 600.0));
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Vari(), QStringLiteral("#c0c0c0"));

    istunto->db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0 WHERE Tilinumero = '2000'"));
    ASSERT_TRUE(Kirjoita(1, 3, QStringLiteral("*")));  // 1900: debit 100, difference 600
    EXPECT_EQ(Avaus("1900"), std::make_pair(0.0, 500.0));
}

TEST_F(TilinavausIkkuna, MiinusmerkkinenTorjutaanJaEroPyoristyy)
{
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Älä syötä miinusmerkkisiä lukuja"));
        EXPECT_FALSE(Kirjoita(2, 3, QStringLiteral("-5")));
    }
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 0.0));
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("599,996")));
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 600.0));
    EXPECT_EQ(Vari(), QStringLiteral("#c0c0c0"));
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("599,99")));
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("0,01"));
    EXPECT_EQ(Vari(), QStringLiteral("#ff0000"));
}

TEST_F(TilinavausIkkuna, SarkainSiirtaaSummasarakkeissa)
{
    DataGrid& g = *ikkuna->gridTilinavaus;
    ASSERT_TRUE(g.SiirryRiville(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(g.Col(), 3);  // the account number column hands over to debit
    int k = vbKeyTab;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(g.Col(), 4);
    k = vbKeyTab;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(g.RiviIndeksi(), 2);
    EXPECT_EQ(g.Col(), 3);
    k = vbKeyTab;
    emit g.KeyDown(k, vbShiftMask);
    EXPECT_EQ(g.RiviIndeksi(), 1);
    EXPECT_EQ(g.Col(), 4);
    k = vbKeyReturn;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(g.RiviIndeksi(), 2);

    k = vbKeyDecimal;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(g.Text(), QStringLiteral(","));
    g.CancelEdit();
}

}  // namespace
