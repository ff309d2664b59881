// Removing the accounts of VAT rates given up.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alvtilipoisto.h"

#include <gtest/gtest.h>

namespace {

// Runs the removal on a small chart in which the codes of rates 24 and 124 end alike and two
// accounts carry an opening balance. A callback plays the user: it gets each list with its
// caption, may take rows out of it, and stops the run by returning false. The tests then read back
// which accounts and rate rows are left. The later tests drive the windows on their own, with rows
// handed to them directly.
class AlvTiliPoistoTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        const char* tilit[][2] = {{"1500", "OA9"}, {"2930", "MA24"}, {"2940", "MA9"}, {"3000", "AMB24"},
                                  {"3010", "AMB24"}, {"3100", "AMB9"},  {"3200", "MA124"}};
        for (const auto& t : tilit) kp.LisaaTili(QString::fromLatin1(t[0]), QStringLiteral("Tili"), QString::fromLatin1(t[1]));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 12.5 WHERE Tilinumero IN ('3010', '1500')"));
        kp.db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        kp.db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('24', 24, 1), ('9', 9, 2), ('124', 0, 3)"));
        // The function under test opens the database by its path, so the fixture's own connection
        // is closed first. Jaljella does the same after each read.
        kp.suljeDb();
    }
    // Gives one column of a table as a single line, sorted by the database. The codes compare as
    // text, which is why 124 comes before 24 and 9 in the expected values.
    QString Jaljella(const char* taulu = "Tilikartta", const char* kentta = "Tilinumero")
    {
        QStringList l;
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(kentta, taulu))) l << r[0].toString();
        kp.suljeDb();
        return l.join(QLatin1Char(' '));
    }
    static QString Numerot(const std::vector<KarttaTili>& l)
    {
        QStringList n;
        for (const KarttaTili& t : l) n << t.numero;
        return n.join(QLatin1Char(' '));
    }
    TestiKirjanpito kp;
};

TEST_F(AlvTiliPoistoTesti, TyhjatTilitJaKannatPoistetaan)
{
    EXPECT_EQ(PoistettavienKantojenLista(kp.tietokantaPolku()), (QStringList{"124", "24", "9"}));
    QStringList naytetyt;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Poistettu 3 kpl tilejä tietokannasta ") + kp.tietokantaPolku());
    // 24 and 9 marked: each matched by its own length (MA124 is no account of 24).
    EXPECT_EQ(PoistaQopALVtileja(kp.tietokantaPolku(), {"24", "9"},
                                 [&](std::vector<KarttaTili>& l, const QString& otsikko, bool vainTieto) {
                                     // Keeps the first word of the caption and marks a list shown
                                     // for information only with an asterisk, so one string tells
                                     // the kind of list, its order among the others and its
                                     // accounts.
                                     naytetyt << otsikko.section(' ', 0, 0) + (vainTieto ? "*" : "") + ": " + Numerot(l);
                                     return true;
                                 }),
              3);
    // 3010 has an opening balance: it stays, so the VAT account of 24 is not offered;
    // 1500 (OA9) has a balance: it stays with the rate row of 9.
    EXPECT_EQ(naytetyt, (QStringList{"Poistettavia: 3000 3010 3100", "Poistamatta*: 3010", "Poistettavia: 1500 2940"}));
    EXPECT_EQ(Jaljella(), QStringLiteral("1500 2930 3010 3200"));
    EXPECT_EQ(Jaljella("ALVkannat", "Koodi"), QStringLiteral("124 24 9"));

    // With the balance gone the rest of rate 9 goes, its rate row too.
    kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0 WHERE Tilinumero = '1500'"));
    kp.suljeDb();
    ui->Vastaa(vbOK, QStringLiteral("Poistettu 1 kpl"));
    // Only accounts are counted: 1500 and the rate row of 9 both go here, yet the result is 1.
    EXPECT_EQ(PoistaQopALVtileja(kp.tietokantaPolku(), {"9"}, [](std::vector<KarttaTili>&, const QString&, bool) { return true; }), 1);
    EXPECT_EQ(Jaljella(), QStringLiteral("2930 3010 3200"));
    EXPECT_EQ(Jaljella("ALVkannat", "Koodi"), QStringLiteral("124 24"));
}

TEST_F(AlvTiliPoistoTesti, PeruutuksetJaListastaPoistetutRivit)
{
    // The whole file is compared byte by byte, so a cancel in the first list must not write to the
    // database at all.
    const QByteArray ennen = Lue(kp.tietokantaPolku());
    // A cancel before any deletion gives -1, which keeps it apart from a run that deleted nothing.
    EXPECT_EQ(PoistaQopALVtileja(kp.tietokantaPolku(), {"9"}, [](std::vector<KarttaTili>&, const QString&, bool) { return false; }), -1);
    EXPECT_EQ(Lue(kp.tietokantaPolku()), ennen);

    // Cancel in the second list keeps exactly the first list's deletions; a row
    // removed from the first list keeps its account, and an edited number does
    // not redirect the deletion.
    kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0"));
    kp.suljeDb();
    // Counts the lists that ask for a decision. Lists for information return before the counter,
    // so the value 2 means the list of VAT accounts that follows the statement accounts.
    int kerta = 0;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Poistettu 1 kpl"));
    // The deletion of 3100 stands when the second list is cancelled, so the result is the count 1
    // and not -1.
    EXPECT_EQ(PoistaQopALVtileja(kp.tietokantaPolku(), {"24", "9"},
                                 [&](std::vector<KarttaTili>& l, const QString&, bool vainTieto) {
                                     if (vainTieto) return true;
                                     if (++kerta == 2) return false;
                                     EXPECT_EQ(Numerot(l), QStringLiteral("3000 3010 3100"));
                                     l.erase(l.begin());
                                     // After the erase the first row is 3010. Renaming it to 2930
                                     // must delete neither: 2930 was not offered in this list, and
                                     // 3010 no longer matches its row. Of the three accounts
                                     // offered, only 3100 goes.
                                     l[0].numero = QStringLiteral("2930");
                                     return true;
                                 }),
              1);
    EXPECT_EQ(Jaljella(), QStringLiteral("1500 2930 2940 3000 3010 3200"));
    // Rate 9 still has the accounts 1500 and 2940, and rate 24 has three, so no rate row may go.
    EXPECT_EQ(Jaljella("ALVkannat", "Koodi"), QStringLiteral("124 24 9"));
}

}  // namespace

#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "taxaccount/frmPoistaALVtileja.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

TEST_F(AlvTiliPoistoTesti, IkkunatMerkinnatJaRivienPoisto)
{
    frmPoistaALVtileja w(kp.tietokantaPolku());
    ASSERT_EQ(w.grd->rowCount(), 3);
    w.grd->selectRow(1);
    // In this mode selecting a row adds to the selection. Without the change the second call would
    // replace row 1, and only one rate would come back.
    w.grd->setSelectionMode(QAbstractItemView::MultiSelection);
    w.grd->selectRow(2);
    EXPECT_EQ(w.MerkitytKannat(), (QStringList{"24", "9"}));

    // Only deleting rows changes the list; the rows keep the accounts as read.
    frmPoistaALVtilejaKysy k(QStringLiteral("Poistettavia"), {{"3000", "AMB24", "A"}, {"3100", "AMB9", "B"}}, false);
    k.grd->selectRow(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The key event goes straight to the window and is handled before the call returns, so the
    // window needs neither to be shown nor to have the focus.
    QApplication::sendEvent(&k, &del);
    ASSERT_EQ(k.Lista().size(), 1u);
    EXPECT_EQ(k.Lista()[0].numero, QStringLiteral("3100"));
    EXPECT_EQ(k.grd->editTriggers(), QAbstractItemView::NoEditTriggers);

    frmPoistaALVtilejaKysy tieto(QStringLiteral("Poistamatta"), {}, true);
    // isHidden tells whether the button itself was hidden. isVisible would be false for every
    // button here, because the window is never shown.
    EXPECT_TRUE(tieto.cmdOK->isHidden());
    EXPECT_EQ(tieto.cmdPeruuta->text(), QStringLiteral("OK"));
}

// "Paperille" proposes the window's caption as the title and prints the rows
// left in the list.
TEST_F(AlvTiliPoistoTesti, PaperilleTulostaaJaljelleJaaneetRivit)
{
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = 0;
    // Takes the place of the printer selection and clears gPeruttu, so the print job goes on as if
    // the user had accepted.
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    frmPoistaALVtilejaKysy k(QStringLiteral("Poistettavia tuloslaskelman tilejä"), {{"3000", "AMB24", "Myynti A"}, {"3100", "AMB9", "Myynti B"}},
                             false);
    // The row is taken straight from the grid, so the printout has to follow what the grid holds
    // when the button is pressed, not the list given to the constructor.
    k.grd->removeRow(0);
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("Poistettavat"), QStringLiteral("Otsikko"));
        k.cmdPaperille->click();
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        EXPECT_EQ(ui->Naytetyt()[0].alku, QStringLiteral("Poistettavia tuloslaskelman tilejä"));
    }
    ASSERT_EQ(tallennin.Tyot().size(), 1);
    const QString vedos = tallennin.Vedos();
    // The printed title is the text typed as the answer, not the proposed caption.
    EXPECT_TRUE(vedos.contains(QStringLiteral("\"Poistettavat\""))) << vedos.toStdString();
    EXPECT_TRUE(vedos.contains(QStringLiteral("\"Myynti B\"")));
    EXPECT_FALSE(vedos.contains(QStringLiteral("Myynti A")));
    // The replacement selection and the recording printer are set for the whole program, so both
    // are taken off before other tests run.
    AsetaTulostinvalinnanNayttaja(nullptr);
    AsetaTulostin(nullptr);
}

}  // namespace
