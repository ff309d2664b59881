/*
 * Drives the frame window through its menu handlers, phase switch and key presses, and checks the
 * outcome mostly in the shared model behind KaudenTilirunko(). Avaa() builds the window before it
 * loads the rows, so tests that use it call it before any handler. Dialogs are answered from a
 * script queued before the call that asks. The last test builds formTilirunko2 instead, which has
 * a model of its own.
 */
#include "runko_apu.h"

#include "chart/formTilirunko.h"
#include "chart/formTilirunko2.h"
#include "chart/runkotiedosto.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/jarjestelma.h"

#include <QAction>
#include <QLabel>
#include <QTest>

class RunkoIkkuna : public RunkoTesti {
protected:
    // The phase action is removed because a test's lambda captures a local list by reference and
    // must not be called after that test has returned. Deleting a null window does nothing, so
    // tests that skip Avaa() need no special case.
    void TearDown() override
    {
        delete ikkuna;
        PoistaToiminto(QStringLiteral("VaihdaTyovaihe"));
        RunkoTesti::TearDown();
    }
    formTilirunko& Avaa(const QList<RunkoRivi>& rivit)
    {
        gTyovaihe = QStringLiteral("tpr");
        ikkuna = new formTilirunko;
        KaudenTilirunko().Korvaa(rivit);
        // Only the name is set, no file is written; the save test relies on this when it checks
        // that r.wtr is still absent after No.
        KaudenTilirunko().AsetaNimi(kansio() + QStringLiteral("r.wtr"));
        return *ikkuna;
    }
    QList<RunkoRivi> rivit() { return KaudenTilirunko().Rivit(); }
    formTilirunko* ikkuna = nullptr;
};

// Insert before the first row: everything moves down one, the first row is
// empty and the frame is marked changed.
TEST_F(RunkoIkkuna, LisaaEteenEnsimmaiselleRiville)
{
    formTilirunko& f = Avaa({R("A", "1000"), R("B")});
    f.gridTilirunko->setCurrentIndex(KaudenTilirunko().index(0, 2));
    f.menuMuokkaaLisaa_Click();
    EXPECT_EQ(rivit(), (QList<RunkoRivi>{RunkoRivi{}, R("A", "1000"), R("B")}));
    EXPECT_EQ(f.gridTilirunko->currentIndex().row(), 0);
    EXPECT_TRUE(KaudenTilirunko().Muutettu());
    // The insert left three rows, so index 2 is the last one. Deleting it leaves no row 2, and the
    // cursor drops to row 1.
    f.gridTilirunko->setCurrentIndex(KaudenTilirunko().index(2, 0));
    f.menuMuokkaaPoista_Click();
    EXPECT_EQ(rivit().size(), 2);
    EXPECT_EQ(f.gridTilirunko->currentIndex().row(), 1);
}

TEST_F(RunkoIkkuna, LiittaminenLoppuunJaTaydennys)
{
    QList<RunkoRivi> r(400);
    for (int i = 0; i < 12; ++i) r[i] = R("Rivi");
    formTilirunko& f = Avaa(r);
    // Rows 0 to 11 have content, so the three pasted lines land on 12 to 14, using up empty rows
    // and keeping the count at 400. The leading tab in the third line leaves its text empty and
    // puts 4000 in the next field.
    AsetaLeikepoytaTeksti(QStringLiteral("**Uusi\t3000\t3999\t1\r\nToinen\r\n\t4000\r\n"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"));
        f.mnuMuokkaaLiita_Click();
    }
    ASSERT_EQ(rivit().size(), 400);
    EXPECT_EQ(rivit()[11], R("Rivi"));
    EXPECT_EQ(rivit()[12], R("**Uusi", "3000", "3999", "1"));
    EXPECT_EQ(rivit()[13], R("Toinen"));
    EXPECT_EQ(rivit()[14], R("", "4000"));
    EXPECT_TRUE(rivit()[15].Tyhja());
    EXPECT_TRUE(KaudenTilirunko().Muutettu());
    // No to the question on 1000 rows whose last content is on row 200: 400 rows.
    QList<RunkoRivi> pitka(1000);
    pitka[199] = R("Viimeinen");
    KaudenTilirunko().Korvaa(pitka);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Haluatko tuoda"));
    f.mnuMuokkaaLiita_Click();
    EXPECT_EQ(rivit().size(), 400);
    EXPECT_EQ(rivit()[199], R("Viimeinen"));
}

TEST_F(RunkoIkkuna, TyhjennysJaKopio)
{
    formTilirunko& f = Avaa({R("A\tx", "1000", "", "1"), R("B")});
    f.mnuMuokkaaKopioi_Click();
    // A tab inside a cell is copied as a space, since it would otherwise read as a cell boundary.
    // B still gets three separators for its empty cells.
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("A x\t1000\t\t1\r\nB\t\t\t\r\n"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tyhjennetäänkö tilinpäätösrunko?"));
    f.mnuMuokkaaTyhjenna_Click();
    EXPECT_EQ(rivit()[0].Teksti, QStringLiteral("A\tx"));
    ui->Vastaa(vbYes, QStringLiteral("Tyhjennetäänkö"));
    f.mnuMuokkaaTyhjenna_Click();
    EXPECT_EQ(rivit(), QList<RunkoRivi>(2));
    EXPECT_TRUE(KaudenTilirunko().Muutettu());
}

// The save question's Cancel stops the phase switch; No goes on without saving.
TEST_F(RunkoIkkuna, TallennuskysymysJaTyovaihe)
{
    QStringList vaiheet;
    AsetaToiminto(QStringLiteral("VaihdaTyovaihe"), [&](const QString& v) { vaiheet << v; });
    formTilirunko& f = Avaa({R("A")});
    KaudenTilirunko().setData(KaudenTilirunko().index(0, 1), QStringLiteral("1000"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbCancel, QStringLiteral("Tallennetaanko muutokset tiedostoon"));
    f.Tyovaihe(QStringLiteral("tka"));
    EXPECT_TRUE(vaiheet.isEmpty());
    f.Tyovaihe(QStringLiteral("tpr"));   // already there: nothing, no question
    ui->Vastaa(vbNo, QStringLiteral("Poistutaan."));
    f.Tyovaihe(QStringLiteral("ava"));
    EXPECT_EQ(vaiheet, QStringList{QStringLiteral("ava")});
    EXPECT_FALSE(QFile::exists(kansio() + QStringLiteral("r.wtr")));
    // No left the edit unsaved, so the next switch asks again.
    ui->Vastaa(vbYes, QStringLiteral("Poistutaan."));
    f.Tyovaihe(QStringLiteral("pvk"));
    EXPECT_EQ(vaiheet.last(), QStringLiteral("pvk"));
    // The window's single row comes back from the file as 1000 rows.
    EXPECT_EQ(LueRunkotiedosto(kansio() + QStringLiteral("r.wtr")).rivit.size(), 1000);
    EXPECT_FALSE(KaudenTilirunko().Muutettu());
}

TEST_F(RunkoIkkuna, TabJaEnterSiirtavatSolusta)
{
    formTilirunko& f = Avaa({R("A"), R("B")});
    RunkoGrid* g = f.gridTilirunko;
    // Column 3 is the last of four, so Tab wraps to the next row and Backtab wraps back. Enter,
    // further down, steps one column right and not down.
    g->setCurrentIndex(KaudenTilirunko().index(0, 3));
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), KaudenTilirunko().index(1, 0));
    QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g->currentIndex(), KaudenTilirunko().index(0, 3));
    g->setCurrentIndex(KaudenTilirunko().index(1, 1));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex(), KaudenTilirunko().index(1, 2));
}

TEST_F(RunkoIkkuna, MallirunkoOmaansaIkkunaansa)
{
    formTilirunko2 f;
    EXPECT_EQ(MallinTilirunko().Riveja(), 400);
    EXPECT_EQ(f.lablTiedostonNimi->text(), QStringLiteral("Nimetön"));
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("menuJatka")));
}
