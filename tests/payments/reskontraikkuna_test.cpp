// The sub-ledger window: proposed accounts, the journal lists, the settings
// kept per kind and the input check on OK.
#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "kirjanpito.h"
#include "payments/subledger/formReskontra.h"
#include "skripti.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class Reskontraikkuna : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("1700"), QStringLiteral("Myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("1710"), QStringLiteral("Muut myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("2870"), QStringLiteral("Ostovelat"));
        kp.LisaaTili(QStringLiteral("2880"), QStringLiteral("Muut OSTOVELAT"));
        for (const char* t : {"pvk01_tammi", "pvk02_helmi", "pvk03_maalis"})
            paivakirjat::LuoTaulu(kp.db(), QString::fromUtf8(t));
        kp.suljeDb();
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        istunto->AsetaPvk(QStringLiteral("pvk01_tammi"));
        AsetaAvoinIstunto(istunto.get());
    }
    void TearDown() override { AsetaAvoinIstunto(nullptr); }
    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
};

TEST_F(Reskontraikkuna, OletuksetJaAsetukset)
{
    {
        formReskontra myynti(QStringLiteral("myynti"));
        EXPECT_EQ(myynti.textTilinumero->text(), QStringLiteral("1700"));
        EXPECT_EQ(myynti.listKuusta->currentText(), QStringLiteral("tammi"));
        EXPECT_EQ(myynti.listKuuhun->currentText(), QStringLiteral("maalis"));
        EXPECT_EQ(myynti.textMerkista->text(), QStringLiteral("1"));
        EXPECT_EQ(myynti.textMerkkia->text(), QStringLiteral("4"));
        EXPECT_TRUE(myynti.optUusinTeksti->isChecked());

        // Faulty input is refused with every fault in one box, and the input is kept.
        myynti.textMerkista->setText(QStringLiteral("0"));
        myynti.textMerkkia->setText(QStringLiteral("-1"));
        myynti.listKuusta->setCurrentIndex(2);
        myynti.listKuuhun->setCurrentIndex(1);
        myynti.optSaldoTeksti->setChecked(true);
        SkriptatutVastaukset ui;
        myynti.cmndOK_Click();
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        const QString laatikko = ui->Naytetyt().at(0).teksti;
        EXPECT_TRUE(laatikko.startsWith(QStringLiteral("Korjaa syöttötiedot:\n"))) << laatikko.toStdString();
        EXPECT_EQ(laatikko.count(QLatin1Char('\n')), 4);
        myynti.textTilinumero->setText(QStringLiteral("1700, 1710"));
        myynti.cmndOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Anna tilit vinkin neuvomassa muodossa.")));
    }
    formReskontra osto(QStringLiteral("osto"));
    EXPECT_EQ(osto.textTilinumero->text(), QStringLiteral("2880"));  // the last payables account
    EXPECT_TRUE(osto.optSaldoTeksti->isChecked());                   // from "reskseli.oma"
    EXPECT_EQ(osto.textMerkista->text(), QStringLiteral("1"));       // "osres.oma" not yet written

    formReskontra myynti(QStringLiteral("myynti"));  // restored from "myres.oma"
    EXPECT_EQ(myynti.textTilinumero->text(), QStringLiteral("1700, 1710"));
    EXPECT_EQ(myynti.textMerkista->text(), QStringLiteral("0"));
    EXPECT_EQ(myynti.listKuusta->currentText(), QStringLiteral("maalis"));
}

}  // namespace
