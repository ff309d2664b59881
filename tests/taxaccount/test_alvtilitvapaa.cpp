// The next-free-number method of adding VAT accounts for a new rate.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alvtilitvapaa.h"

#include <gtest/gtest.h>

namespace {

// Builds a small chart of accounts and a frame file of account ranges, then runs LisaaQopALVtilit
// on the closed database with a callback in place of the list window. The callback receives the
// proposed accounts, may edit them, and accepts or cancels by its return value. The database tests
// then compare the inserted rows, or the bytes of the whole file where nothing may change. The
// window tests further down drive frmLisaaALVtilitKysy by itself, first its grid and then its
// printing. They share printer settings that are global, so the printing test puts them back at
// its end.
class AlvTilitVapaaTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        kp.LisaaTili(QStringLiteral("1000"), QStringLiteral("Kassa ALV 24"), QStringLiteral("MA24"));  // in no row
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti ALV 24%"), QStringLiteral("AMB24"));
        kp.LisaaTili(QStringLiteral("3001"), QStringLiteral("Myynti 0%"), QStringLiteral("AMB0"));
        // The name has no percentage in it, so the proposal keeps it as it is, while "Myynti ALV
        // 24%" turns into "Myynti ALV 25,5%".
        kp.LisaaTili(QStringLiteral("3010"), QStringLiteral("Myynti 2"), QStringLiteral("AMB24"));
        kp.LisaaTili(QStringLiteral("3999"), QStringLiteral("Muu myynti"), QStringLiteral("MA24"));
        // With the rate row gone beforehand, finding 25.5 there after the run proves that the
        // method stored the new rate itself.
        kp.db().Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi = '255'"));
        kp.suljeDb();
        runko = kp.yritysKansio() + QStringLiteral("runko.tpr");
        // A row takes four lines: name, first account, last account and a number. The second row
        // has null for both bounds, in two letter cases, and must add nothing to the proposal.
        Kirjoita(runko, "Liikevaihto\r\n3000\r\n3999\r\n3\r\nMuut\r\nnull\r\nNULL\r\n1\r\n");
    }
    QStringList Lisatyt()
    {
        QStringList l;
        // SetUp adds five accounts to an empty chart, so a rowid above 5 means an account the
        // method added. Adding an account to SetUp means raising this limit too.
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta WHERE rowid > 5 ORDER BY rowid")))
            l << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
        return l;
    }
    // Returns the number of accounts added, or -1 when the list is cancelled or refused.
    int Aja(const LisattavienVahvistus& v)
    {
        // A test may have opened the database again through kp.db(), so the connection is closed
        // before the method opens the file by its path.
        kp.suljeDb();
        return LisaaQopALVtilit(kp.tietokantaPolku(), runko, {{QStringLiteral("24"), QStringLiteral("25,5")}}, v);
    }
    TestiKirjanpito kp;
    QString runko;
};

TEST_F(AlvTilitVapaaTesti, ListanRivitLisataanSellaisinaan)
{
    std::vector<QString> naytetty;
    SkriptatutVastaukset ui;
    // The reply is scripted before the run because the message appears inside it. The 3 is the
    // edited list: three proposed, one erased, one typed in.
    ui->Vastaa(vbOK, QStringLiteral("Lisätty 3 kpl tilejä tietokantaan ") + kp.tietokantaPolku());
    EXPECT_EQ(Aja([&](std::vector<VapaaAlvTili>& l, const QString& otsikko) {
                  EXPECT_EQ(otsikko, QStringLiteral("Lisätään seuraavat tilit tilikarttaan tietokannassa ") + kp.tietokantaPolku());
                  // 3000 takes 3002 (3001 is used), 3010 then 3011; 3999 restarts at 30000 → 30001;
                  // the list is in text order.
                  for (const VapaaAlvTili& t : l) naytetty.push_back(t.numero + "|" + t.alvtunnus + "|" + t.nimi);
                  // Index 1 is 3002. Its number is not handed on: 3011 keeps its own number
                  // although 3002 has become free again.
                  l.erase(l.begin() + 1);
                  // Index 0 is 30001, because text order puts "30001" before "3002".
                  l[0].nimi = QStringLiteral("Myynti uusi");
                  l.push_back({QStringLiteral("3500"), QStringLiteral("AMB255"), QStringLiteral("Lisätty käsin")});
                  return true;
              }),
              3);
    // These rows were gathered before the callback edited the list, so they show the bare
    // proposal; the next check shows what was stored.
    EXPECT_EQ(naytetty, (std::vector<QString>{"30001|MA255|Muu myynti", "3002|AMB255|Myynti ALV 25,5%", "3011|AMB255|Myynti 2"}));
    EXPECT_EQ(Lisatyt(), (QStringList{"30001|MA255|Myynti uusi", "3011|AMB255|Myynti 2", "3500|AMB255|Lisätty käsin"}));
    EXPECT_EQ(kp.db().Arvo(QStringLiteral("SELECT Prosentti FROM ALVkannat WHERE Koodi = '255'")).toDouble(), 25.5);
}

TEST_F(AlvTilitVapaaTesti, PeruutusJaVirheellinenListaEivatMuutaMitaan)
{
    // Comparing whole files also catches a change outside the chart, such as a rate row left
    // behind.
    const QByteArray ennen = Lue(kp.tietokantaPolku());
    EXPECT_EQ(Aja([](std::vector<VapaaAlvTili>&, const QString&) { return false; }), -1);
    EXPECT_EQ(Lue(kp.tietokantaPolku()), ennen);  // the rate row too

    // Each case adds one bad row to a proposal that is otherwise good: a number already proposed,
    // a number already in the chart, and a blank number. One bad row refuses the whole list, the
    // good rows included.
    struct {
        const char* numero;
        const char* viesti;
    } tapaukset[] = {{"3002", "Tili 3002 on listassa kahdesti."}, {"3010", "Tili 3010 on jo tilikartassa."},
                     {" ", "Listassa on tili ilman tilinumeroa"}};
    for (const auto& t : tapaukset) {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QString::fromUtf8(t.viesti));
        EXPECT_EQ(Aja([&](std::vector<VapaaAlvTili>& l, const QString&) {
                      l.push_back({QString::fromLatin1(t.numero), QStringLiteral("AMB255"), QStringLiteral("X")});
                      // The callback accepts, so the refusal comes from a check made after the
                      // confirmation, when typed rows are known.
                      return true;
                  }),
                  -1);
        EXPECT_EQ(Lue(kp.tietokantaPolku()), ennen);
    }

    // A frame row that holds only the old account: no number fits, nothing is written.
    Kirjoita(runko, "Liikevaihto\r\n3000\r\n3000\r\n3\r\n");
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tilivälille 3000 - 3000 ei mahdu lisäämään tiliä."));
    EXPECT_EQ(Aja([](std::vector<VapaaAlvTili>&, const QString&) {
                  // The range is found to be full before the list is shown, so reaching the
                  // callback at all is a failure.
                  ADD_FAILURE() << "ei listaa";
                  return true;
              }),
              -1);
    EXPECT_EQ(Lue(kp.tietokantaPolku()), ennen);
}

}  // namespace

#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "taxaccount/frmLisaaALVtilit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

TEST(AlvTilitVapaaIkkuna, RivitPoistetaanJaLisataan)
{
    // The first row has a default debit account and the second leaves that field out, which is
    // what lets the test see whether a deleted row's hidden fields slip onto its neighbour.
    frmLisaaALVtilitKysy k(QStringLiteral("Lisätään"), {{"3002", "AMB255", "A", QStringLiteral("1700")}, {"3011", "AMB255", "B"}});
    k.grd->selectRow(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The key goes to the window and not to the grid, so the window itself must turn Delete into
    // removal of the selected row.
    QApplication::sendEvent(&k, &del);
    // After the deletion 3011 is at row 0 and the empty last row at row 1; a number typed there
    // becomes a new entry of the list.
    k.grd->setItem(1, 0, new QTableWidgetItem(QStringLiteral("3500")));  // the adding row
    k.grd->item(0, 2)->setText(QStringLiteral("B2"));
    const auto l = k.Lista();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].numero + l[0].nimi, QStringLiteral("3011B2"));
    EXPECT_TRUE(l[0].oletusdebet.isNull());  // 3011's own fields, not those of the deleted row
    EXPECT_EQ(l[1].numero, QStringLiteral("3500"));
}

// "Paperille" asks the title (the proposal names the database) and prints the
// list as it stands in the window; a cancelled title prints nothing.
TEST(AlvTilitVapaaIkkuna, PaperilleTulostaaListanOtsikolla)
{
    Tallennin& tallennin = AsetaTallennin();
    // The printer choice is left on and answered by the function below: gPeruttu 0 means go on, so
    // the test needs no dialog.
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    frmLisaaALVtilitKysy k(QStringLiteral("Lisätään"),
                           {{"3002", "AMB255", "Myynti 25,5%", QStringLiteral("1700")}, {"3011", "AMB255", "Toinen"}},
                           QStringLiteral("Lisättävät tilit tietokantaan /data/TESTI/kausi.qop"));
    // The removed row must be missing from the print, which shows that the list is read from the
    // grid at the click and not from the constructor's argument.
    k.grd->removeRow(1);
    {
        SkriptatutVastaukset ui;
        ui->PeruSyote(QStringLiteral("Otsikko"));
        k.cmdPaperille->click();
    }
    EXPECT_TRUE(tallennin.Tyot().isEmpty());
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("Uudet tilit"), QStringLiteral("Otsikko"));
        k.cmdPaperille->click();
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        // The window's third argument is offered as the starting text of the title box, while the
        // print carries the title that was typed over it.
        EXPECT_EQ(ui->Naytetyt()[0].alku, QStringLiteral("Lisättävät tilit tietokantaan /data/TESTI/kausi.qop"));
    }
    ASSERT_EQ(tallennin.Tyot().size(), 1);
    const QString vedos = tallennin.Vedos();
    // The record puts printed texts in quotation marks, so matching with the marks demands the
    // whole text and not a part of a longer one.
    EXPECT_TRUE(vedos.contains(QStringLiteral("\"Uudet tilit\""))) << vedos.toStdString();
    EXPECT_TRUE(vedos.contains(QStringLiteral("\"Myynti 25,5%\"")));
    EXPECT_FALSE(vedos.contains(QStringLiteral("Toinen")));
    EXPECT_TRUE(vedos.contains(QStringLiteral(" 10 "))) << "10 pisteen kirjasin";
    // The chooser and the printer are global; left in place, they would be used by the tests that
    // run after this one.
    AsetaTulostinvalinnanNayttaja(nullptr);
    AsetaTulostin(nullptr);
}

}  // namespace
