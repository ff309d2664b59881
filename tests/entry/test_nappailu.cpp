// Whole vouchers keyed into the journal window by script: every key goes as
// a key event into the grid, and after each voucher the stored rows and the
// month columns are checked against a recompute.
#include "nappailu_apu.h"
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "entry/formVaritys.h"
#include "entry/frmIskusana.h"
#include "entry/iskusanat.h"
#include "journal/dkero.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "common/lomaketila.h"
#include "common/ikkunapaikat.h"
#include "entry/formKirjaus.h"
#include "platform/system/tekstitiedosto.h"
#include "output/frmLeikeDesi.h"
#include "platform/forms/ikkunat.h"
#include "platform/db/tietue.h"

#include <QAction>
#include <QCheckBox>
#include "vat/alvglobaalit.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {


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

namespace {
// A failure after the row write (the balance update refused) leaves the row
// and the month columns as they were; the error is shown and the row stays
// pending in the grid.
TEST_F(NappailuTesti, EpaonnistunutKirjausPalauttaaKaiken)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}100{ENTER}"));
    ASSERT_EQ(Rivit().size(), 1u);
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esto BEFORE UPDATE ON Tilikartta "
                                "BEGIN SELECT RAISE(ABORT, 'saldo estetty'); END"));
    grid->SiirryRiville(0, kSumma);
    ui->Vastaa(vbOK, QStringLiteral("Tietokantavirhe. (tietokanta ") + kp.tietokantaPolku());
    nappaile(QStringLiteral("120{ENTER}"));
    EXPECT_DOUBLE_EQ(Rivit()[0][kSumma].toDouble(), 100);
    EXPECT_TRUE(grid->DataChanged());
    db().Suorita(QStringLiteral("DROP TRIGGER temp.esto"));
    TarkistaKuukausisaldot(istunto());
    // Once the obstacle is gone the same pending row is stored.
    nappaile(QStringLiteral("{ENTER}"));
    EXPECT_DOUBLE_EQ(Rivit()[0][kSumma].toDouble(), 120);
    TarkistaKuukausisaldot(istunto());
}
}  // namespace

namespace {
// Keys: the decimal key in the amount column gives the comma; Shift+Tab
// from the first column goes to the amount of the row above; Home and End;
// a hidden column is skipped both ways; Insert switches the mode panel.
TEST_F(NappailuTesti, Nappaimet)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}12.5"));
    EXPECT_EQ(grid->Text(), QStringLiteral("12,5"));
    nappaile(QStringLiteral("{ENTER}"));
    ASSERT_EQ(Rivit().size(), 1u);
    EXPECT_DOUBLE_EQ(Rivit()[0][kSumma].toDouble(), 12.5);
    EXPECT_EQ(grid->Col(), 1);
    nappaile(QStringLiteral("{HOME}"));
    EXPECT_EQ(grid->Col(), kTositenumero);
    nappaile(QStringLiteral("+{TAB}"));
    EXPECT_EQ(grid->RiviIndeksi(), 0);
    EXPECT_EQ(grid->Col(), kSumma);
    nappaile(QStringLiteral("{HOME}{END}"));
    EXPECT_EQ(grid->Col(), kSumma);

    grid->Columns(kDebet).SetVisible(false);
    grid->SetCol(kSelite2);
    nappaile(QStringLiteral("{TAB}"));
    EXPECT_EQ(grid->Col(), kKredit);
    nappaile(QStringLiteral("+{TAB}"));
    EXPECT_EQ(grid->Col(), kSelite2);
    grid->Columns(kDebet).SetVisible(true);

    gValiinTila = 0;
    nappaile(QStringLiteral("{INSERT}"));
    EXPECT_EQ(Tilapaneeli(panlPaalle), QStringLiteral("VÄLIIN"));
    nappaile(QStringLiteral("{INSERT}"));
    EXPECT_EQ(Tilapaneeli(panlPaalle), QStringLiteral("PÄÄLLE"));
}
}  // namespace

namespace {
// A one-sided row on a net-coded account is split at the row end: the row
// keeps the net amount and a VAT row follows on the VAT account; "alp" adds
// the VAT row of a net amount. The month columns follow.
TEST_F(NappailuTesti, NettoJaAlvRivi)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}4010{TAB}{TAB}100{ENTER}"));
    auto rivit = Rivit();
    ASSERT_GE(rivit.size(), 2u);
    EXPECT_EQ(rivit[0][kDebet].toString(), QStringLiteral("4010"));
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 80.65);
    EXPECT_EQ(rivit[1][kDebet].toString(), QStringLiteral("2939"));
    EXPECT_DOUBLE_EQ(rivit[1][kSumma].toDouble(), 19.35);
    TarkistaKuukausisaldot(istunto());
    // The cursor waits on the voucher's next row for the counter side.
    EXPECT_EQ(grid->RiviIndeksi(), static_cast<int>(rivit.size()) - 1);
    nappaile(QStringLiteral("{TAB 5}1910{TAB}*{ENTER}"));
    rivit = Rivit();
    EXPECT_EQ(rivit.back()[kKredit].toString(), QStringLiteral("1910"));
    EXPECT_DOUBLE_EQ(rivit.back()[kSumma].toDouble(), 100);
    TarkistaKuukausisaldot(istunto());
}
}  // namespace

namespace {
// With "varitys.oma" on, every second voucher is painted in the selection
// colour, and a commit in the middle recolours the rows after it.
TEST_F(NappailuTesti, JokaToinenTositeVaritetaan)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    se_KirjoitaTiedosto(kp.yritysKansio() + QStringLiteral("varitys.oma"), QStringLiteral("kyllä"));
    for (const char* rivi : {"1{TAB}", "1{TAB}", "2{TAB}", "3{TAB}"}) {
        nappaile(QString::fromLatin1(rivi) + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}1{ENTER}"));
        grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
    }
    ASSERT_EQ(Rivit().size(), 4u);
    const QColor korostus = grid->palette().color(QPalette::Highlight);
    auto varit = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(grid->model()->index(i, 0).data(Qt::BackgroundRole).value<QColor>() == korostus);
        return v;
    };
    EXPECT_EQ(varit(), (std::vector<bool>{false, false, true, false}));
    grid->SiirryRiville(1, kTositenumero);
    nappaile(QStringLiteral("9{DOWN}"));
    EXPECT_EQ(Rivit()[1][kTositenumero].toLongLong(), 9);
    EXPECT_EQ(varit(), (std::vector<bool>{false, true, false, true}));
    se_KirjoitaTiedosto(kp.yritysKansio() + QStringLiteral("varitys.oma"), QStringLiteral("ei"));
    JokaToinenTosite();
    EXPECT_EQ(varit(), (std::vector<bool>{false, false, false, false}));
}

// The colouring window's key-sending panel shows only in debug mode; its
// buttons send their keys into the result box of this window only.
TEST(VaritysIkkuna, NappaintestiVainVianetsinnassa)
{
    {
        gDebugTila = 0;
        formVaritys w;
        EXPECT_FALSE(w.fraNappaintesti->isVisibleTo(&w));
        EXPECT_TRUE(w.cmdOK->isDefault());
    }
    gDebugTila = -1;
    formVaritys w;
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - formVaritys")));
    EXPECT_TRUE(w.fraNappaintesti->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdOK->isDefault());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmdSendkeys->click();
    EXPECT_EQ(w.txtSendKeysTulos->toPlainText(), QStringLiteral("1\n2\n3 sitten ylös alas"));
    EXPECT_TRUE(w.lblNumLockStatus->text() == QStringLiteral("True") || w.lblNumLockStatus->text() == QStringLiteral("False"));
    EXPECT_FALSE(w.lblNumLockStatus2->text().isEmpty());
    w.txtSendKeysTulos->clear();
    w.txtSendKeys->setText(QStringLiteral("ab{BACKSPACE}c"));
    w.Command2->click();
    EXPECT_EQ(w.txtSendKeysTulos->toPlainText(), QStringLiteral("ac"));
    // The arrows move the caret and type nothing.
    w.cmdLahetaNappaimiaUpDown->click();
    w.Command3->click();
    EXPECT_EQ(w.txtSendKeysTulos->toPlainText(), QStringLiteral("ac"));
    w.hide();
}
}  // namespace

namespace {
// The keyword window shows the company's keywords and an added row is stored
// at once, so the next lookup finds it.
// The date questions: "Ei" (the default) refuses and leaves the typed date
// selected, so the next keys replace it; "Peruuta" switches the check off in
// the options file, so after a restart the question does not come again.
TEST_F(NappailuTesti, PvmKysymyksenPeruutusPysyyVoimassa)
{
    const QString kaukana = QDate::currentDate().addMonths(-6).toString(QStringLiteral("d.M.yyyy"));
    const QString tiedosto = kp.juuri() + QStringLiteral("leikedes.oma");
    Nappailija nappaile(grid);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Päiväys on yli 3 kk"));
        nappaile(QStringLiteral("1{TAB}") + kaukana + QStringLiteral("{TAB}"));
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        EXPECT_EQ(ui->Naytetyt()[0].tyyli & (vbDefaultButton2 | vbDefaultButton3), vbDefaultButton2);
        EXPECT_EQ(grid->Col(), kPaivamaara);
        EXPECT_EQ(grid->SelText(), kaukana);
        nappaile(QStringLiteral("Osa"));
        EXPECT_EQ(grid->Text(), QStringLiteral("Osa"));
    }
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, QStringLiteral("Tunnistamaton päivämäärä. Hyväksytäänkö silti?\r\nPeruuta = hyväksytään, ei kysytä"));
        ui->Vastaa(vbCancel, QStringLiteral("Peruuta = hyväksytään, ei tarkisteta enää"));
        nappaile(QStringLiteral("{TAB}"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Saat pvm tarkistuksen päälle")));
    }
    EXPECT_FALSE(LomakkeenValintaruutu(tiedosto, QStringLiteral("chkTarkPvm"), true));
    EXPECT_FALSE(LomakkeenValintaruutu(tiedosto, QStringLiteral("chkPvmEta"), true));
    // As after a restart: the options window reads both off, and neither a
    // far date nor a text that is no date asks anything.
    auto* asetukset = new frmLeikeDesi;
    EXPECT_FALSE(asetukset->chkTarkPvm->isChecked());
    EXPECT_FALSE(asetukset->chkPvmEta->isChecked());
    Unload(asetukset);
    {
        SkriptatutVastaukset ui;
        nappaile(QStringLiteral("{ESC}{ESC}{HOME}2{TAB}") + kaukana + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}100{ENTER}"));
        nappaile(QStringLiteral("{HOME}3{TAB}abc{TAB 6}1700{TAB}3000{TAB}100{ENTER}"));
        EXPECT_TRUE(ui->Naytetyt().isEmpty()) << ui->Tekstit().join(QLatin1Char('|')).toStdString();
    }
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[0][kPaivamaara].toString(), kaukana);
    EXPECT_EQ(rivit[1][kPaivamaara].toString(), QStringLiteral("abc"));
}

// The journal window left maximised reopens maximised after a restart (the
// phase switch restores the child layout), and keeps the size it returns to;
// the other windows' saved places stay in the layout file.
TEST_F(NappailuTesti, SuurennettuPaivakirjaPalaaSuurennettuna)
{
    const QString tiedosto = gTyoKansio + QStringLiteral("kpmdikk.oma");
    KirjoitaRivit(tiedosto, {QStringLiteral("formDebet.WindowState = 0"), QStringLiteral("formDebet.Height = 3000"),
                             QStringLiteral("formDebet.Left = 0"), QStringLiteral("formDebet.Top = 0"),
                             QStringLiteral("formDebet.Width = 4500")});
    Kehysikkuna(kirjaus)->setGeometry(20, 30, 600, 400);
    AsetaIkkunanTila(kirjaus, vbMaximized);
    ASSERT_EQ(IkkunanTila(kirjaus), vbMaximized);
    ViimeisteleKirjaus();
    EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
    EXPECT_TRUE(LueRivit(tiedosto).contains(QStringLiteral("formKirjaus.WindowState = 2")));

    LataaIkkunat();
    EXPECT_EQ(IkkunanTila(kirjaus), vbNormal);
    se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma"));
    EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
    AsetaIkkunanTila(kirjaus, vbNormal);
    EXPECT_EQ(Kehysikkuna(kirjaus)->geometry(), QRect(20, 30, 600, 400));
    EXPECT_EQ(Kehysikkuna(debet)->width(), TwipeistaPikseleiksi(4500));

    // The menu's "save the layout" writes a maximised window the same way:
    // its state and the normal size, never an empty one.
    AsetaIkkunanTila(kirjaus, vbMaximized);
    TallennaKirjausIkkunoidenPaikat(QStringLiteral("kpmdikk.oma"));
    LataaIkkunat();
    se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma"));
    EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
    AsetaIkkunanTila(kirjaus, vbNormal);
    EXPECT_EQ(Kehysikkuna(kirjaus)->geometry(), QRect(20, 30, 600, 400));
}

TEST_F(NappailuTesti, IskusanaIkkuna)
{
    SkriptatutVastaukset ui;
    LisaaIskusana(QStringLiteral("kassa"), QStringLiteral("1910"));
    frmIskusana w;
    ASSERT_EQ(w.datIskusana()->RecordCount(), 1);
    Nappailija nappaile(w.grdIskusana);
    w.grdIskusana->SiirryRiville(1, 0);
    nappaile(QStringLiteral("pankki{TAB}1710{DOWN}"));
    w.grdIskusana->Update();
    EXPECT_EQ(IskusananTili(QStringLiteral("PANKKI")).value_or(QString()), QStringLiteral("1710"));
}
}  // namespace

// Rows a routine appends (as the VAT postings do) move the ready row's number past theirs: the next
// voucher keyed gets a number of its own, with the date the ready row had.
TEST_F(NappailuTesti, ValmisRiviOhitsePaivakirjaanLisatytTositteet)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
    ASSERT_EQ(Rivit().size(), 1u);
    ASSERT_EQ(grid->LisaysrivinArvo(kTositenumero).toLongLong(), 2);

    std::vector<PvkRivi> lisatyt(2);
    for (PvkRivi& r : lisatyt) {
        r[kTositenumero] = 2;
        r[kPaivamaara] = QStringLiteral("31.1.2026");
        r[kSumma] = 25.0;
    }
    lisatyt[0][kDebet] = QStringLiteral("3000");
    lisatyt[0][kKredit] = QStringLiteral("****");
    lisatyt[1][kDebet] = QStringLiteral("****");
    lisatyt[1][kKredit] = QStringLiteral("1710");
    LisaaRivitLoppuun(istunto(), lisatyt);
    QApplication::processEvents();
    EXPECT_EQ(grid->LisaysrivinArvo(kTositenumero).toLongLong(), 3);
    EXPECT_EQ(grid->LisaysrivinArvo(kPaivamaara).toString(), tanaan);

    grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
    nappaile(QStringLiteral("{TAB 7}4000{TAB}1910{TAB}10{ENTER}"));
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[3][kTositenumero].toLongLong(), 3);
    EXPECT_EQ(rivit[3][kPaivamaara].toString(), tanaan);
}
