// Whole vouchers keyed into the journal window by script: every key goes as
// a key event into the grid, and after each voucher the stored rows and the
// month columns are checked against a recompute.
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "entry/iskusanat.h"
#include "journal/dkero.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietue.h"
#include "vat/alvglobaalit.h"

#include <QDate>

namespace {

class NappailuTesti : public KirjausvaiheTesti {
protected:
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("1700"), QStringLiteral("Myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("1710"), QStringLiteral("Pankkitili"));
        KirjausvaiheTesti::SetUp();
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        gTyoKansio = kp.yritysKansio();
        SuljeIskusanat();
        gDKero = 0;
        gDKeroNaytto = -1;
        gAlvRiviOdottaa = 0;
        LataaIkkunat();
        grid = kirjaus->gridPaivakirja;
        grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
        tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    }
    void TearDown() override
    {
        SuljeIskusanat();
        KirjausvaiheTesti::TearDown();
    }
    std::vector<PvkRivi> Rivit()
    {
        std::vector<PvkRivi> r;
        for (qint64 i = 0;; ++i) {
            const qint64 a = RivinAvain(istunto(), i);
            if (a < 0) break;
            r.push_back(LueRivi(istunto(), a));
        }
        return r;
    }
    DataGrid* grid = nullptr;
    QString tanaan;
};

// A two-row voucher: the first row leaves a difference, so the ready row keeps
// the number and waits in the cost-centre column; "*" balances it, and the
// next ready row has number + 1, the same date and type, in the second column.
TEST_F(NappailuTesti, KaksirivinenTositeTasapainoon)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB}M{TAB}{TAB 4}19{TAB}{TAB}100{ENTER}"));
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0][kDebet].toString(), QStringLiteral("1910"));
    EXPECT_EQ(rivit[0][kKredit].toString(), QStringLiteral("****"));
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 100);
    EXPECT_EQ(rivit[0][kSelite1].toString(), QStringLiteral("Tili 1910"));
    EXPECT_EQ(Tilapaneeli(panlEdistys), QStringLiteral("DK-ero = 100,00"));
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(grid->Col(), kKustannuspaikka);
    TarkistaKuukausisaldot(istunto());

    nappaile(QStringLiteral("{TAB 5}pankki{TAB}*{ENTER}"));
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[1][kTositenumero].toLongLong(), 1);
    EXPECT_EQ(rivit[1][kPaivamaara].toString(), tanaan);
    EXPECT_EQ(rivit[1][kTositelaji].toString(), QStringLiteral("M"));
    EXPECT_EQ(rivit[1][kDebet].toString(), QStringLiteral("****"));
    EXPECT_EQ(rivit[1][kKredit].toString(), QStringLiteral("1710"));
    EXPECT_DOUBLE_EQ(rivit[1][kSumma].toDouble(), 100);
    EXPECT_EQ(Tilapaneeli(panlEdistys), QStringLiteral("DK-ero = 0,00"));
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(grid->Col(), 1);
    TarkistaKuukausisaldot(istunto());
    // The ready row carries number + 1, the date and the type into the next voucher.
    nappaile(QStringLiteral("{TAB 6}1700{TAB}3000{TAB}12,5{ENTER}"));
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[2][kTositenumero].toLongLong(), 2);
    EXPECT_EQ(rivit[2][kPaivamaara].toString(), tanaan);
    EXPECT_EQ(rivit[2][kTositelaji].toString(), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(rivit[2][kSumma].toDouble(), 12.5);
    EXPECT_EQ(rivit[2][kSelite1].toString(), QStringLiteral("Myyntisaamise - Tili 3000"));
}

// Cell refusals through the window: a letter in the voucher number, an
// unknown account number (red error panel), an apostrophe.
TEST_F(NappailuTesti, SoluHylataan)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    ui->Vastaa(vbOK, QStringLiteral("Tositenumerossa saa olla vain numeroita 0..9"));
    nappaile(QStringLiteral("12a{TAB}"));
    EXPECT_EQ(grid->Col(), kTositenumero);
    nappaile(QStringLiteral("{BACKSPACE 3}5{TAB}") + tanaan + QStringLiteral("{TAB 6}99{TAB}"));
    EXPECT_EQ(grid->Col(), kDebet);
    EXPECT_EQ(Tilapaneeli(panlVirhe), QStringLiteral(" Tiliä ei olemassa!!!"));
    ui->Vastaa(vbOK, QStringLiteral("Tilinumerossa ei saa olla '-merkkiä"));
    nappaile(QStringLiteral("{BACKSPACE 2}a'b{TAB}"));
    EXPECT_EQ(grid->Col(), kDebet);
    nappaile(QStringLiteral("{BACKSPACE 3}17{TAB}"));
    EXPECT_EQ(grid->Col(), kKredit);
    EXPECT_EQ(Tilapaneeli(panlVirhe), QString());
    EXPECT_EQ(grid->Columns(kDebet).Text(), QStringLiteral("1700"));
    EXPECT_TRUE(Rivit().empty());
}

// Editing a stored amount and account keeps the month columns equal to a
// recompute; the commit is refused as a whole when it fails.
TEST_F(NappailuTesti, KorjausPitaaSaldot)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}100{ENTER}"));
    ASSERT_EQ(Rivit().size(), 1u);
    grid->SiirryRiville(0, kSumma);
    nappaile(QStringLiteral("120{ENTER}"));
    EXPECT_DOUBLE_EQ(Rivit()[0][kSumma].toDouble(), 120);
    TarkistaKuukausisaldot(istunto());
    grid->SiirryRiville(0, kDebet);
    nappaile(QStringLiteral("1710{TAB}{TAB}=50x2{ENTER}"));
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0][kDebet].toString(), QStringLiteral("1710"));
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 100);
    EXPECT_EQ(rivit[0][kSelite1].toString(), QStringLiteral("Myyntisaamise - Tili 3000"));
    TarkistaKuukausisaldot(istunto());
}

}  // namespace
