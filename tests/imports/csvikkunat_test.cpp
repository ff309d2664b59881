// The CSV mapping window's preview and the bulk edit's run from its window.
#include "tuonti_apu.h"

#include "imports/csv/frmMuutaRsTietoa.h"
#include "imports/csv/frmYhdistaCSV.h"
#include "imports/csv/frmYhdistaNordnet.h"
#include "imports/csv/frmVerkkotiliote.h"
#include "imports/csv/verkkotiliotekomento.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TEST_F(TuontiTesti, CsvIkkunanEsikatseluYhdenRivinTiedostosta)
{
    const QString p = kp.yritysKansio() + QStringLiteral("yksi.csv");
    Kirjoita(p, "12;\"a;b\";c\r\n");
    CsvYhdistysLomake k;
    // The three lists run in parallel: Tositenumero takes column 1, Selite1 takes column 2
    // followed by column 3.
    k.kentat = {QStringLiteral("Tositenumero"), QStringLiteral("Selite1")};
    k.liita = {QStringLiteral("1"), QStringLiteral("2")};
    k.liita2 = {QString(), QStringLiteral("3")};
    frmYhdistaCSV f(k);
    f.txtTiedosto->setText(p);
    f.Testaa();
    // The quoted semicolon stays inside its cell, and the two joined columns get a space between
    // them: "a;b" and "c" give "a;b c".
    EXPECT_EQ(f.lblMalli[1]->text(), "a;b c");
    // The file has a single row, so the second sample stays empty.
    EXPECT_EQ(f.lblMalli2[1]->text(), "");
    EXPECT_TRUE(f.lblEsim->text().startsWith(QStringLiteral("1:12\n2:a;b\n3:c\n4:")));
    // The first choice in the list is the tab, which comes back below as the text "sarkain {tab}".
    f.cboErotin->setCurrentIndex(0);
    f.Aloita();
    CsvYhdistysLomake tulos;
    f.Tulos(tulos);
    EXPECT_EQ(tulos.tag, "aja");
    EXPECT_EQ(tulos.erotin, "sarkain {tab}");
    EXPECT_EQ(tulos.liita2, QStringList({"", "3"}));
}

TEST_F(TuontiTesti, MuutaTietoaIkkunastaTestiJaAjo)
{
    // All three rows share the number 9, so a renumbering shows up on each of them separately.
    for (int i = 0; i < 3; ++i) LisaaRivi(istunto(), Rivi(9, "", "1910", "3000", 1.0, "x"));
    frmYhdistaNordnet nordnet;  // opens with its defaults
    EXPECT_EQ(nordnet.tilit.value("USDvp")->text(), "6992");
    auto* f = new frmMuutaRsTietoa;
    f->cboMuutettava->setCurrentIndex(kTositenumero);
    f->txtNumerosta->setText(QStringLiteral("1"));
    f->optMuokkaa[12]->setChecked(true);
    {
        // The block ends the script before the next step, so an answer left unused fails the test
        // here.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Muokataan tietoa Tositenumero"));
        ui->Vastaa(vbOK, QStringLiteral("'9' -> '1'"));
        ui->Vastaa(vbCancel, QStringLiteral("'9' -> '2'"));
        // This is the trial run: it shows each change as a message, and the cancel at the second
        // one stops it before the third row.
        f->muokkaa(2);
    }
    // The box moved on for both changes shown, the cancelled one included: 1, 2, then 3. The rows
    // themselves still carry 9.
    EXPECT_EQ(f->txtNumerosta->text(), "3");
    EXPECT_EQ(Numerot(), QStringList({"9 x", "9 x", "9 x"}));
    // The trial left 3 in the box, so the real run needs its starting number set again to give 1,
    // 2, 3.
    f->txtNumerosta->setText(QStringLiteral("1"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Muokataan tietoa"));
        // The real run asks for a second confirmation and then shows no message per row; an
        // unscripted question would fail the test.
        ui->Vastaa(vbYes, QStringLiteral("VARMISTA"));
        f->muokkaa(0);
    }
    EXPECT_EQ(Numerot(), QStringList({"1 x", "2 x", "3 x"}));
    delete f;
}

TEST_F(TuontiTesti, VerkkotilioteKirjataanKerrallaJaEiKysymykseenEiKirjoita)
{
    using namespace verkkotiliote;
    LisaaRivi(istunto(), Rivi(41, "", "1910", "3000", 1.0, "vanha"));
    const QString teksti = QStringLiteral("1.2.2026;1.2.2026;250,00;106;T;Asiakas;F;;;A\n"
                                          "2.2.2026;2.2.2026;-80,00;106;T;Vuokra;F;;;A\n");
    Asetukset a;
    // With recognition off, both rows are posted against the fixed account 1910.
    a.tunnistaen = false;
    a.kiinteaTili = QStringLiteral("1910");
    // The search text matches whatever its case: "vuokra" finds the payer text "Vuokra" and sends
    // that row to account 4000.
    a.selitteet[0] = QStringLiteral("vuokra");
    a.tilit[0] = QStringLiteral("4000");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tuodaanko?"));
        // Answering no returns false and must leave the journal with the old row alone.
        EXPECT_FALSE(LiitaVerkkotiliote(istunto(), Asettelu::OpCsv, teksti, a));
    }
    EXPECT_EQ(Numerot(), QStringList({"41 vanha"}));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tuodaanko?"));
        EXPECT_TRUE(LiitaVerkkotiliote(istunto(), Asettelu::OpCsv, teksti, a));
    }
    // Numbering goes on from the highest existing voucher, 41, with one new number for each
    // statement row.
    EXPECT_EQ(Numerot(), QStringList({"41 vanha", "42 Asiakas", "43 Vuokra"}));
    // The second row is a payment of -80,00, so its matched account lands on the debit side.
    EXPECT_EQ(Rivit().back()[kDebet].toString(), "4000");
    SaldotTasmaavat();
}

TEST_F(TuontiTesti, VerkkotilioteIkkunanOletukset)
{
    PvkRivi r = Rivi(1, "", "1910", "3000", 1.0, "x");
    r[kPaivamaara] = QStringLiteral("31.12.2025");
    LisaaRivi(istunto(), r);
    frmVerkkotiliote f;
    // The year is taken from the journal row dated 31.12.2025, not from the current date.
    EXPECT_EQ(f.txtVuosi->text(), "2025");
    f.optTilinumeronTunnistus[2]->setChecked(true);
    f.txtPankkitilinumeroksi[2]->setText(QStringLiteral(" 1920 "));
    // The third option turns recognition off and takes the account from the text box of the same
    // index, with the surrounding spaces trimmed.
    const verkkotiliote::Asetukset a = f.Asetukset();
    EXPECT_FALSE(a.tunnistaen);
    EXPECT_EQ(a.kiinteaTili, "1920");
    EXPECT_EQ(a.korvattavat[13], "?");
    EXPECT_EQ(a.korvaavat[0], QStringLiteral("SÄHKÖ"));
    EXPECT_EQ(a.etsiPankkiTili(QStringLiteral("12345600000785")), "?pt?");
}
