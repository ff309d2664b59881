// The journal grid's keys and row changes, by script through the real
// window: overtype, the length guard, Up/Down, Delete in the amount, the
// macro keys, the start column setting, the month recompute when a zero
// side is left, a type change, a row delete, the net split against a
// counter account.
#include "nappailu_apu.h"
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "common/asetukset.h"
#include "entry/aloitussarake.h"
#include "entry/iskusanat.h"
#include "entry/formKirjausmakrot.h"
#include "entry/formKirjaus.h"
#include "entry/kirjausmukautus.h"
#include "entry/kirjausvalikot.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/tietue.h"
#include "platform/forms/toiminnot.h"
#include "printouts/pvksarakkeet.h"
#include "vat/alvglobaalit.h"

#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

class NappainTesti : public NappailuTesti {
protected:
    void lisaaTilit() override { kp.LisaaTili(QStringLiteral("4020"), QStringLiteral("Ostot 14"), QStringLiteral("AON14")); }
    void ennenIkkunoita() override { gValiinTila = 0; }
    void TearDown() override
    {
        PoistaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"));
        NappailuTesti::TearDown();
    }
    // One whole row from the first column: number, date, accounts and amount.
    QString Rivi(int nro, const QString& debet, const QString& kredit, const QString& summa)
    {
        return QStringLiteral("{HOME}") + QString::number(nro) + QStringLiteral("{TAB}") + tanaan + QStringLiteral("{TAB 6}") + debet +
               QStringLiteral("{TAB}") + kredit + QStringLiteral("{TAB}") + summa + QStringLiteral("{ENTER}");
    }
    // Breaks an account's month debit column so that a recompute shows.
    void SotkeSaldo(const QString& tili)
    {
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 999 WHERE Tilinumero = ?")
                         .arg(Lainaa(istunto().DebetKentta())),
                     {tili});
    }
    double KuukausiDebet(const QString& tili)
    {
        return db().Arvo(QStringLiteral("SELECT IFNULL(%1, 0) FROM Tilikartta WHERE Tilinumero = ?")
                             .arg(Lainaa(istunto().DebetKentta())),
                         {tili})
            .toDouble();
    }
};

// Overtype: a character typed before the text replaces the one after the
// caret; insert mode and Backspace leave the rest; a text field is cut to
// its size.
TEST_F(NappainTesti, PaalleJaValiinKirjoitus)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    grid->SetCol(kSelite1);
    nappaile(QStringLiteral("123"));
    ASSERT_NE(grid->Editori(), nullptr);
    grid->Editori()->setCursorPosition(0);
    nappaile(QStringLiteral("9"));
    EXPECT_EQ(grid->Text(), QStringLiteral("923"));
    nappaile(QStringLiteral("{BACKSPACE}"));
    EXPECT_EQ(grid->Text(), QStringLiteral("23"));
    gValiinTila = -1;
    nappaile(QStringLiteral("8"));
    EXPECT_EQ(grid->Text(), QStringLiteral("823"));
    gValiinTila = 0;
    grid->Editori()->setCursorPosition(3);
    nappaile(QStringLiteral("45"));
    EXPECT_EQ(grid->Text(), QStringLiteral("82345"));
    const int koko = grid->tietue()->KentanTiedot(grid->tietue()->KentanIndeksi(QStringLiteral("Selite1"))).koko;
    ASSERT_GT(koko, 0);
    nappaile(QString(koko, QLatin1Char('x')));
    EXPECT_EQ(grid->Text().size(), koko);
}

// At the start column of the next row the first key overwrites the first
// character of the carried text (inserts before it in insert mode); a carried
// date is replaced whole, and a day typed alone takes the rest from it.
TEST_F(NappainTesti, SeuraavanRivinEnsimmainenNappain)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("100")));
    ASSERT_EQ(grid->Col(), kPaivamaara);
    nappaile(QStringLiteral("2"));
    EXPECT_EQ(grid->Text(), QStringLiteral("2"));
    nappaile(QStringLiteral("{TAB}MA{TAB 5}1700{TAB}3000{TAB}5"));
    grid->Columns(kPaivamaara).SetVisible(false);
    nappaile(QStringLiteral("{ENTER}"));
    const QDate nyt = QDate::currentDate();
    EXPECT_EQ(Rivit()[1][kPaivamaara].toString(), QStringLiteral("2.%1.%2").arg(nyt.month()).arg(nyt.year()));
    ASSERT_EQ(grid->Col(), kTositelaji);
    nappaile(QStringLiteral("X"));
    EXPECT_EQ(grid->Text(), QStringLiteral("XA"));
    nappaile(QStringLiteral("{TAB 5}1700{TAB}3000{TAB}5"));
    gValiinTila = -1;
    nappaile(QStringLiteral("{ENTER}X"));
    EXPECT_EQ(grid->Text(), QStringLiteral("XXA"));
}

// Up and Down move between stored rows; the grid moves by itself over a zero
// amount; Delete that empties the amount writes 0 and recomputes the month.
TEST_F(NappainTesti, YlosAlasJaDeleteSummassa)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("100")));
    nappaile(Rivi(2, QStringLiteral("1710"), QStringLiteral("3000"), QStringLiteral("50")));
    ASSERT_EQ(Rivit().size(), 2u);
    grid->SiirryRiville(1, kSumma);
    nappaile(QStringLiteral("{UP}"));
    EXPECT_EQ(grid->RiviIndeksi(), 0);
    EXPECT_EQ(grid->Col(), kSumma);
    nappaile(QStringLiteral("{DOWN}"));
    EXPECT_EQ(grid->RiviIndeksi(), 1);

    SotkeSaldo(QStringLiteral("1910"));
    grid->SiirryRiville(0, kSumma);
    grid->SetEditActive(true);
    grid->Editori()->selectAll();
    nappaile(QStringLiteral("{DEL}"));
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 0);
    EXPECT_DOUBLE_EQ(KuukausiDebet(QStringLiteral("1910")), 0);  // recomputed
    TarkistaKuukausisaldot(istunto());
    // Over the stored 0 the grid moves by itself: still one row down.
    nappaile(QStringLiteral("{DOWN}"));
    EXPECT_EQ(grid->RiviIndeksi(), 1);
}

// F2–F12 and Shift+Ctrl+letter or digit run the entry macro of that key,
// after the row is written; nothing runs in a locked journal.
TEST_F(NappainTesti, MakroNappaimet)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    QStringList ajetut;
    AsetaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"), [&](const QString& n) { ajetut << n; });
    nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}5"));
    nappaile(QStringLiteral("{F5}"));
    EXPECT_EQ(Rivit().size(), 1u);  // written first
    nappaile(QStringLiteral("+^a+^7{F2}{F12}{F1}"));
    EXPECT_EQ(ajetut, QStringList({QStringLiteral("shift+ctrl+D"), QStringLiteral("shift+ctrl+A"),
                                   QStringLiteral("shift+ctrl+7"), QStringLiteral("shift+ctrl+A"),
                                   QStringLiteral("shift+ctrl+K")}));
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), true);
    nappaile(QStringLiteral("{F3}"));
    EXPECT_EQ(ajetut.size(), 5);
}

// The start column of an unbalanced voucher's next row follows
// "eitasara.oma", also after the column was renamed.
TEST_F(NappainTesti, AloitussarakeAsetuksesta)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    TallennaEiTasanAsetus(QStringLiteral("Selite 1"));
    grid->Columns(kSelite1).SetCaption(QStringLiteral("Teksti"));
    nappaile(Rivi(1, QStringLiteral("1700"), QString(), QStringLiteral("100")));
    EXPECT_TRUE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(grid->Col(), kSelite1);
    TallennaEiTasanAsetus(QStringLiteral("teksti"));
    grid->SetCol(kDebet);
    nappaile(QStringLiteral("1910{TAB}{TAB}50{ENTER}"));
    // The row before filled Selite 1 (automatic text) first among 3..9.
    EXPECT_EQ(grid->Col(), kSelite1);
}

// Leaving an empty credit side recomputes the month; leaving the sides and
// the amount with values does not.
TEST_F(NappainTesti, NollapuolenJattaminenLaskeeKuukauden)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("100")));
    SotkeSaldo(QStringLiteral("1910"));
    nappaile(Rivi(2, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("40")));
    EXPECT_DOUBLE_EQ(KuukausiDebet(QStringLiteral("1910")), 999);
    nappaile(QStringLiteral("{TAB 6}1700{TAB}{TAB}"));
    EXPECT_DOUBLE_EQ(KuukausiDebet(QStringLiteral("1910")), 0);
    nappaile(QStringLiteral("60{ENTER}"));
    EXPECT_EQ(Rivit().size(), 3u);
    TarkistaKuukausisaldot(istunto());
}

// A voucher type changed on a stored row gives it that type's next number;
// the grid's delete goes through the journal layer with its balances.
TEST_F(NappainTesti, LajinVaihtoJaRivinPoisto)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("100")));
    nappaile(Rivi(2, QStringLiteral("1710"), QStringLiteral("3000"), QStringLiteral("50")));
    const long odotettu = TosnoLajille(istunto(), QStringLiteral("X"));
    grid->SiirryRiville(1, kTositelaji);
    nappaile(QStringLiteral("X{ENTER}"));
    ASSERT_TRUE(grid->Update());
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[1][kTositelaji].toString(), QStringLiteral("X"));
    EXPECT_EQ(rivit[1][kTositenumero].toLongLong(), odotettu);
    grid->SiirryRiville(0, kSumma);
    ASSERT_TRUE(grid->Delete());
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 50);
    TarkistaKuukausisaldot(istunto());
}

// A gross row between a net-coded account and an ordinary one becomes the
// counter row, the net row and the VAT row; a missing rate refuses the
// split with a message and leaves the row as keyed.
TEST_F(NappainTesti, NettoVastatilinKanssa)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("4010"), QStringLiteral("1910"), QStringLiteral("124")));
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[0][kDebet].toString(), QStringLiteral("****"));
    EXPECT_EQ(rivit[0][kKredit].toString(), QStringLiteral("1910"));
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 124);
    EXPECT_EQ(rivit[1][kDebet].toString(), QStringLiteral("4010"));
    EXPECT_EQ(rivit[1][kKredit].toString(), QStringLiteral("****"));
    EXPECT_DOUBLE_EQ(rivit[1][kSumma].toDouble(), 100);
    EXPECT_EQ(rivit[2][kDebet].toString(), QStringLiteral("2939"));
    EXPECT_DOUBLE_EQ(rivit[2][kSumma].toDouble(), 24);
    for (const PvkRivi& r : rivit) EXPECT_EQ(r[kTositenumero].toLongLong(), 1);
    TarkistaKuukausisaldot(istunto());
    EXPECT_TRUE(grid->OllaanLisaysrivilla());

    ui->Vastaa(vbOK, QStringLiteral("ALV-koodille 14 ei löydy prosenttilukua. Nettokirjausta ei tehty."));
    nappaile(Rivi(2, QStringLiteral("4020"), QStringLiteral("1910"), QStringLiteral("114")));
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[3][kDebet].toString(), QStringLiteral("4020"));
    EXPECT_DOUBLE_EQ(rivit[3][kSumma].toDouble(), 114);
    TarkistaKuukausisaldot(istunto());
}

// A right click shows the edit menu unless "popup.oma" says "ei"; an
// Alt-click selects the rows from the row left to the row clicked.
TEST_F(NappainTesti, PaikallisvalikkoJaAltValinta)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    for (int i = 1; i <= 3; ++i)
        nappaile(Rivi(i, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("1")));
    QMenu* muokkaa = kirjaus->Alivalikko(QStringLiteral("menuMuokkaa"));
    ASSERT_NE(muokkaa, nullptr);
    kirjaus->gridPaivakirja_MouseUp(2, 0, 0, 0);
    EXPECT_TRUE(muokkaa->isVisible());
    muokkaa->hide();
    TallennaPaikallisvalikko(false);
    kirjaus->gridPaivakirja_MouseUp(2, 0, 0, 0);
    EXPECT_FALSE(muokkaa->isVisible());
    TallennaPaikallisvalikko(true);

    grid->SiirryRiville(0, kSumma);
    kirjaus->gridPaivakirja_MouseUp(1, vbAltMask, 0, 0);
    grid->SiirryRiville(2, kSumma);
    EXPECT_EQ(grid->SelBookmarks().Count(), 3);
}

// The amount is shown without groups while the cursor is in it; the
// printouts read the columns from the grid.
TEST_F(NappainTesti, SummanMuotoJaTulosteidenSarakkeet)
{
    grid->SetCol(kSumma);
    EXPECT_EQ(grid->Columns(kSumma).NumberFormat(), QStringLiteral("0.00"));
    grid->SetCol(kDebet);
    EXPECT_EQ(grid->Columns(kSumma).NumberFormat(), QStringLiteral("### ### ### ##0.00"));
    grid->Columns(kSelite2).SetVisible(false);
    EXPECT_FALSE(PvkSarakkeetNyt()[kSelite2].nakyvissa);
    EXPECT_TRUE(PvkSarakkeetNyt()[kSelite1].nakyvissa);
}

// A half-keyed new row left by a click is written, and the cursor comes back
// to a ready row at the end in the clicked column: the next number by the
// numbering rule, the same date and type.
TEST_F(NappainTesti, HiirellaJatettyRiviJaValmisRiviLoppuun)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("{HOME}1{TAB}") + tanaan + QStringLiteral("{TAB}M{TAB 5}1700{TAB}3000{TAB}100{ENTER}"));
    const auto valmisRivi = [&](const char* nro) {
        EXPECT_TRUE(grid->OllaanLisaysrivilla());
        EXPECT_EQ(grid->Col(), kSelite1);
        EXPECT_EQ(grid->Columns(kTositenumero).Text(), QString::fromLatin1(nro));
        EXPECT_EQ(grid->Columns(kPaivamaara).Text(), tanaan);
        EXPECT_EQ(grid->Columns(kTositelaji).Text(), QStringLiteral("M"));
    };
    // Unbalanced voucher 2: the ready row keeps the number.
    nappaile(QStringLiteral("{TAB 6}1710{TAB}{TAB}50"));
    grid->SiirryRiville(0, kSelite1);
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[1][kTositenumero].toLongLong(), 2);
    EXPECT_EQ(rivit[1][kTositelaji].toString(), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(rivit[1][kSumma].toDouble(), 50);
    valmisRivi("2");
    TarkistaKuukausisaldot(istunto());
    // A real click after the row that balances it: number + 1.
    nappaile(QStringLiteral("{TAB 3}1710{TAB}50"));
    const QRect solu = grid->visualRect(grid->model()->index(0, kSelite1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, solu.center());
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[2][kTositenumero].toLongLong(), 2);
    EXPECT_EQ(rivit[2][kKredit].toString(), QStringLiteral("1710"));
    valmisRivi("3");
    TarkistaKuukausisaldot(istunto());
    // Stored rows are left by the mouse as they are.
    grid->SiirryRiville(0, kSumma);
    grid->SiirryRiville(1, kSumma);
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    EXPECT_EQ(Rivit().size(), 3u);
}

// Entering a cell selects its whole text, so a typed amount replaces the old
// one instead of overtyping its first characters and keeping the rest.
TEST_F(NappainTesti, SoluunTultaessaKirjoitusKorvaaKokoTekstin)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), QStringLiteral("120")));
    nappaile(Rivi(2, QStringLiteral("1710"), QStringLiteral("3000"), QStringLiteral("7")));
    grid->SiirryRiville(1, kSumma);
    nappaile(QStringLiteral("{UP}=50x2{ENTER}"));
    ASSERT_TRUE(grid->Update());
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 100);
    grid->SiirryRiville(1, kSelite1);
    nappaile(QStringLiteral("uusi{ENTER}"));
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(Rivit()[1][kSelite1].toString(), QStringLiteral("uusi"));
    TarkistaKuukausisaldot(istunto());
}

// After an entry macro the next row keyed recomputes the whole month once.
TEST_F(NappainTesti, MakronJalkeenSeuraavaRiviLaskeeKuukauden)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    RekisteroiKirjaustyokalut();
    db().Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                                "VALUES ('shift+ctrl+D', '', 'makro', '1700', '3000', 10, 1)"));
    nappaile(QStringLiteral("+^d"));
    ASSERT_EQ(Rivit().size(), 1u);
    EXPECT_EQ(gSaldoLisaysOdottaa, -1);
    SotkeSaldo(QStringLiteral("1910"));
    grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
    nappaile(Rivi(2, QStringLiteral("1710"), QStringLiteral("3000"), QStringLiteral("5")));
    EXPECT_EQ(Rivit().size(), 2u);
    EXPECT_EQ(gSaldoLisaysOdottaa, 0);
    EXPECT_DOUBLE_EQ(KuukausiDebet(QStringLiteral("1910")), 0);  // recomputed
    TarkistaKuukausisaldot(istunto());
}

// A tool that writes the row being keyed and places the cursor itself keeps
// its place: no ready row pulls the cursor to the end.
TEST_F(NappainTesti, TyokaluKirjoittaaKeskenOlevanRivinJaPitaaPaikkansa)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    RekisteroiKirjaustyokalut();
    db().Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                                "VALUES ('shift+ctrl+D', '', 'makro', '1700', '3000', 10, 1)"));
    nappaile(QStringLiteral("{HOME}1{TAB}") + tanaan + QStringLiteral("{TAB 6}1710{TAB}{TAB}5"));
    ui->Vastaa(vbNo, QStringLiteral("Korvataanko allejäävät tiedot"));
    kirjaus->AjaMakro(QLatin1Char('D'));
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 2u);
    EXPECT_EQ(rivit[1][kSelite1].toString(), QStringLiteral("makro"));
    EXPECT_FALSE(grid->OllaanLisaysrivilla());
    EXPECT_EQ(grid->RiviIndeksi(), 1);
    EXPECT_EQ(grid->Col(), kSumma);
    TarkistaKuukausisaldot(istunto());
}

// Before the program closes the period, the journal window writes the row
// being keyed and keeps its column layout.
TEST_F(NappainTesti, LopetusKirjoittaaKeskenOlevanRivinJaSarakkeet)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("{HOME}1{TAB}") + tanaan + QStringLiteral("{TAB 6}1700{TAB}3000{TAB}25"));
    grid->Columns(kSelite2).SetVisible(false);
    ViimeisteleKirjaus();
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_DOUBLE_EQ(rivit[0][kSumma].toDouble(), 25);
    TarkistaKuukausisaldot(istunto());
    KirjausSarakkeet s = kirjaus->Suunnittelu();
    LueKirjausMukautus(db(), s);
    EXPECT_FALSE(s[kSelite2].nakyvissa);
    EXPECT_TRUE(s[kSelite1].nakyvissa);
}

}  // namespace
