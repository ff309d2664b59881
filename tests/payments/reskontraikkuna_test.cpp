// The sub-ledger window: proposed accounts, the journal lists, the settings
// kept per kind and the input check on OK.
#include "common/globals.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "kirjanpito.h"
#include "platform/forms/nappainlahetys.h"
#include "payments/subledger/formReskontra.h"
#include "payments/subledger/formResTuloste.h"
#include "tiedostoapu.h"
#include "skripti.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sets up a company with accounts and journals and opens it as the current session, which the
// windows under test look up for themselves instead of being given it.
class Reskontraikkuna : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two accounts of each kind show which one is proposed: for sales the first match, 1700,
        // and for purchases the last, 2880. The capitals in "Muut OSTOVELAT" make sure that case
        // does not matter in the search.
        kp.LisaaTili(QStringLiteral("1700"), QStringLiteral("Myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("1710"), QStringLiteral("Muut myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("2870"), QStringLiteral("Ostovelat"));
        kp.LisaaTili(QStringLiteral("2880"), QStringLiteral("Muut OSTOVELAT"));
        for (const char* t : {"pvk01_tammi", "pvk02_helmi", "pvk03_maalis"})
            paivakirjat::LuoTaulu(kp.db(), QString::fromUtf8(t));
        // The fixture's own connection is closed before the session opens the same database file.
        kp.suljeDb();
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        istunto->AsetaPvk(QStringLiteral("pvk01_tammi"));
        AsetaAvoinIstunto(istunto.get());
    }
    // The registered pointer does not own the session, so it is cleared before the fixture
    // destroys it.
    void TearDown() override { AsetaAvoinIstunto(nullptr); }
    // Declared before the session on purpose: members are destroyed in reverse order, so the
    // session lets go of the database before the company behind it goes.
    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
};

TEST_F(Reskontraikkuna, OletuksetJaAsetukset)
{
    {
        // The inner block ends this window's life before the later ones are opened, so what they
        // show has come from the settings files and not from a window still open.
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
        // Takes the place of the user at message boxes and records them; without it the box opened
        // by the click would wait for an answer.
        SkriptatutVastaukset ui;
        myynti.cmndOK_Click();
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        const QString laatikko = ui->Naytetyt().at(0).teksti;
        EXPECT_TRUE(laatikko.startsWith(QStringLiteral("Korjaa syöttötiedot:\n"))) << laatikko.toStdString();
        // The heading line and one line each for the period, the start and the length make four
        // line ends.
        EXPECT_EQ(laatikko.count(QLatin1Char('\n')), 4);
        // The space after the comma is the only fault in the accounts. They are refused with a box
        // of their own.
        myynti.textTilinumero->setText(QStringLiteral("1700, 1710"));
        myynti.cmndOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Anna tilit vinkin neuvomassa muodossa.")));
    }
    formReskontra osto(QStringLiteral("osto"));
    EXPECT_EQ(osto.textTilinumero->text(), QStringLiteral("2880"));  // the last payables account
    EXPECT_TRUE(osto.optSaldoTeksti->isChecked());                   // from "reskseli.oma"
    EXPECT_EQ(osto.textMerkista->text(), QStringLiteral("1"));       // "osres.oma" not yet written

    // The values come back exactly as they were left, even those the check refused, so the user
    // can go on correcting them.
    formReskontra myynti(QStringLiteral("myynti"));  // restored from "myres.oma"
    EXPECT_EQ(myynti.textTilinumero->text(), QStringLiteral("1700, 1710"));
    EXPECT_EQ(myynti.textMerkista->text(), QStringLiteral("0"));
    EXPECT_EQ(myynti.listKuusta->currentText(), QStringLiteral("maalis"));
}

}  // namespace

namespace {

// OK runs the update through the list windows: the single-account path for
// an account of digits, the range path otherwise; a file name without a
// folder is taken from the company folder; the closing list is saved.
TEST_F(Reskontraikkuna, PaivitysIkkunoidenKautta)
{
    kp.db().Suorita(QStringLiteral("INSERT INTO pvk01_tammi (Tositenumero, Paivamaara, Laskunnumero, Debet, Kredit, Summa) "
                                   "VALUES (1, '2.1.2026', 'A1', '1700', '3000', 80)"));
    const QString vanha = kp.yritysKansio() + QStringLiteral("vanha.wrm");
    QFile f(vanha);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" 7\r\n31.12.2025\r\n\r\n\r\nb2\r\nVanha\r\n\r\n1700\r\n****\r\n20,00\r\n");
    // Closing flushes the buffered bytes to the disk before the window reads the file.
    f.close();
    struct Tapaus {
        const char* tilit;
        QStringList listat;
    };
    // "1700,1700" means the same account, but its comma sends it down the range path. Both paths
    // can thus be held to the same lists and the same saved rows.
    const std::vector<Tapaus> tapaukset = {
        {"1700", {"Alkava lista", "Lisäytynyt lista", "Päivityslista", "Päättävä lista"}},
        {"1700,1700", {"Alkava lista", "Lisäytynyt lista", "Päivityslista", "Päättävä lista"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tilit);
        const QString uusi = kp.yritysKansio() + QStringLiteral("uusi.wrm");
        // Removes the previous round's result, so that the checks below cannot pass on an old
        // file.
        QFile::remove(uusi);
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(uusi);
        QStringList nahdyt;
        // cmndOK_Click returns only when the whole update is over, and the list windows wait in
        // event loops of their own. The timer fires inside those loops and plays the user, so it
        // must be running before the click.
        QTimer jatka;
        QObject::connect(&jatka, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<formResTuloste*>(w); l && l->isVisible()) {
                    nahdyt << l->lablTyyppi->text();
                    // The user corrects the journal row's amount on the added list.
                    QAbstractItemModel* m = l->gridReskontra->model();
                    if (l->lablTyyppi->text() == QStringLiteral("Lisäytynyt lista"))
                        for (int r = 0; r < m->rowCount(); ++r)
                            if (m->index(r, 4).data().toString() == QStringLiteral("a1"))
                                m->setData(m->index(r, 9), QStringLiteral("50"));
                    // Going on closes the list, and the visibility test above passes over it
                    // afterwards; that is why each title is noted once.
                    l->cmndJatka_Click();
                }
        });
        jatka.start(20);
        formReskontra ikkuna(QStringLiteral("myynti"));
        ikkuna.textTilinumero->setText(QString::fromUtf8(t.tilit));
        ikkuna.textTiedostonnimi->setText(QStringLiteral("vanha.wrm"));
        ikkuna.cmndOK_Click();
        jatka.stop();
        EXPECT_EQ(nahdyt, t.listat);
        const QByteArray tallennettu = Lue(uusi);
        EXPECT_TRUE(tallennettu.contains("\r\nb2\r\n")) << tallennettu.toStdString();
        EXPECT_TRUE(tallennettu.contains("\r\na1\r\n"));
        EXPECT_TRUE(tallennettu.contains("\r\n50,00\r\n"));  // the correction reached the closing list
        // Two open invoices of ten lines each, b2 carried from the file and a1 from the journal,
        // and nothing else.
        EXPECT_EQ(tallennettu.count("\r\n"), 20);
    }
}

// A cell typed on the list and Alt+L pressed while its edit is still open:
// the clipboard text holds what was typed.
TEST_F(Reskontraikkuna, NappaimillaKirjoitettuSoluLeikepoydalle)
{
    const QString vanha = kp.yritysKansio() + QStringLiteral("vanha.wrm");
    QFile f(vanha);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" 7\r\n31.12.2025\r\n\r\n\r\nb2\r\nVanha\r\n\r\n1700\r\n****\r\n20,00\r\n");
    f.close();
    // The wait below takes any text on the clipboard as the sign that the copy is done, so it has
    // to start empty.
    QApplication::clipboard()->clear();
    SkriptatutVastaukset ui;
    QString leike;
    // The waits inside the handler run the event loop, so the timer fires again before the first
    // call has finished. The flag is set before them to keep the keys from being sent twice.
    bool kaytetty = false;
    QTimer jatka;
    QObject::connect(&jatka, &QTimer::timeout, [&] {
        if (kaytetty)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<formResTuloste*>(w); l && l->isVisible()) {
                kaytetty = true;
                l->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(l));
                QAbstractItemModel* m = l->gridReskontra->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->index(r, 4).data().toString() == QStringLiteral("b2"))
                        l->gridReskontra->setCurrentIndex(m->index(r, 4));
                l->gridReskontra->setFocus();
                // In this notation % stands for Alt. The first letter opens the editor over the
                // current cell, and Alt+L arrives with "zz9" not yet committed.
                EXPECT_TRUE(LahetaNappainjono(QStringLiteral("zz9%L")));
                EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::clipboard()->text().isEmpty(); }, 2000));
                leike = QApplication::clipboard()->text();
                // Cancelling ends the run at its first list, so no later window appears and no
                // save name is needed.
                l->cmndKeskeyta_Click();
            }
    });
    jatka.start(20);
    formReskontra ikkuna(QStringLiteral("myynti"));
    ikkuna.textTilinumero->setText(QStringLiteral("1700"));
    ikkuna.textTiedostonnimi->setText(QStringLiteral("vanha.wrm"));
    ikkuna.cmndOK_Click();
    jatka.stop();
    EXPECT_TRUE(leike.contains(QStringLiteral("zz9"))) << leike.toStdString();
    // The typed text replaces the cell's old contents. Finding b2 would mean that the copy was
    // taken before the open edit was stored.
    EXPECT_FALSE(leike.contains(QStringLiteral("b2"))) << leike.toStdString();
}

}  // namespace
