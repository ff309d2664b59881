// The query window offscreen and the result outputs.
#include "hakukirjanpito.h"

#include "common/globals.h"
#include "common/lomaketila.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "queries/sql/frmSQLtilasto.h"
#include "queries/sql/sqlkysely.h"
#include "queries/sql/sqltulosteet.h"

#include "queries/sql/frmOmalomake.h"
#include "queries/sql/omalomake.h"
#include "support/skripti.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Puts two rows of March 2026, 10.0 and 20.5, in the journal and points the globals at the test
// company's folders, so a window built in a test finds both the journal and the saved queries.
class SqlIkkunaTesti : public HakuTesti {
protected:
    void SetUp() override
    {
        HakuTesti::SetUp();
        // Kysely() names its file by number alone, so the working folder has to be in place before
        // a test saves a query.
        gTyoKansio = kp.yritysKansio();
        gJuurenPolku = kp.juuri();
        LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"),
                   {{1, "1.3.2026", "", "a", "1910", "3000", 10.0}, {2, "2.3.2026", "", "b", "1910", "3000", 20.5}});
        // Both rows get the same cost centre, so a grouping keeps them apart only by voucher
        // number.
        db().Suorita(QStringLiteral("UPDATE pvk03_maaliskuu SET Kustannuspaikka = '7'"));
    }
    void TearDown() override
    {
        gTyoKansio.clear();
        HakuTesti::TearDown();
    }
    void Kysely(int n, const QString& sql, const QString& otsikko = QStringLiteral("Testi"))
    {
        // The saved names are those of the window's own fields, txtOtsikko and txtKysely; the SQL
        // goes in as a multi-line entry.
        KirjoitaLomaketila(SqlKyselyTiedosto(n), {Lomakerivi(QStringLiteral("txtOtsikko"), otsikko),
                                                  MonirivinenLomakerivi(QStringLiteral("txtKysely"), sql)});
    }
};

} // namespace

TEST_F(SqlIkkunaTesti, NumerollaAjoJaSummaluukut)
{
    AlustaSQLkysely1();
    // Grouping by voucher too gives two rows, 10.0 and 20.5, so the sum box has something to add.
    Kysely(40, QStringLiteral("SELECT Kustannuspaikka, Tositenumero, SUM([Summa]) AS Myynti FROM [%93] GROUP BY "
                              "Kustannuspaikka, Tositenumero"),
           QStringLiteral("Neljäskymmenes"));
    frmSQLtilasto w(kp.tietokantaPolku());
    // The index in the list equals the query number, which later tests rely on when they select 3
    // or 5; with index 0 ahead of query 1, forty queries make 41 entries.
    EXPECT_EQ(w.cboKysely->count(), 41);
    EXPECT_EQ(w.cboKysely->itemText(1), QStringLiteral(" 1 - Kustannuspaikkojen myynti"));
    EXPECT_EQ(w.cboKysely->itemText(2), QStringLiteral(" 2 - (määrittämättä)"));
    w.resize(1000, 700);
    // A child widget of a hidden window reports itself as not visible, so the sum box checks need
    // the window shown.
    w.show();
    // The journal window's item 40 runs query 40.
    w.AjaNumerolla(40);
    EXPECT_EQ(w.Kysely(), 40);
    EXPECT_EQ(w.txtOtsikko->text(), QStringLiteral("Neljäskymmenes"));
    ASSERT_EQ(w.Tulos().rivit.size(), 2u);
    EXPECT_EQ(w.Tulos().desimaali, (std::vector<bool>{false, false, true}));
    // One sum box, under the Double column only; it follows a column resize.
    ASSERT_EQ(w.pnlSaranSumma.size(), 3u);
    EXPECT_FALSE(w.pnlSaranSumma[0]->isVisible());
    EXPECT_FALSE(w.pnlSaranSumma[1]->isVisible());
    EXPECT_TRUE(w.pnlSaranSumma[2]->isVisible());
    EXPECT_EQ(w.pnlSaranSumma[2]->text(), QStringLiteral("30,50"));
    // Widening column 0 by 40 pixels moves column 2 right by the same 40, and its box must go
    // along.
    const int ennen = w.pnlSaranSumma[2]->x();
    w.grid->horizontalHeader()->resizeSection(0, w.grid->horizontalHeader()->sectionSize(0) + 40);
    EXPECT_EQ(w.pnlSaranSumma[2]->x(), ennen + 40);
}

TEST_F(SqlIkkunaTesti, VirheetJaKorjaustarjous)
{
    frmSQLtilasto w(kp.tietokantaPolku());
    SkriptatutVastaukset ui;
    // A statement that would write is refused before anything runs.
    w.txtKysely->setPlainText(QStringLiteral("DELETE FROM [%93]"));
    // The answer is queued before the click, because the message comes up inside the call and the
    // test cannot act until it returns.
    ui->Vastaa(vbOK, QStringLiteral("Kysely voi vain lukea tietoja"));
    w.cmdSuorita_Click();
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM pvk03_maaliskuu")).toInt(), 2);
    // A syntax error offers the quote repair; Yes ticks it.
    w.txtKysely->setPlainText(QStringLiteral("SELECT * FROM [%93] WHERE (Debet = ’1910’"));
    // Two dialogs follow one another in this run, the offer and then the thanks, so the answers
    // are queued in that order.
    ui->Vastaa(vbYes, QStringLiteral("Kyselyssä on ehkä käytetty puolilainausmerkkejä"));
    ui->Vastaa(vbOK, QStringLiteral("Kiitos."));
    w.cmdSuorita_Click();
    EXPECT_TRUE(w.chkKorvaaPuolilainausmerkitHeittomerkeilla->isChecked());
    // Only the quotes are replaced: the text still lacks its closing parenthesis after the repair.
    EXPECT_EQ(w.txtKysely->toPlainText(), QStringLiteral("SELECT * FROM [%93] WHERE (Debet = '1910'"));
    // A question cancelled ends the run silently and keeps the previous result.
    w.txtKysely->setPlainText(QStringLiteral("SELECT * FROM [%93] WHERE Debet = '%1'"));
    // The %1 in the text makes the run ask for a value. No message is scripted after the cancel,
    // as none is expected.
    ui->PeruSyote();
    w.cmdSuorita_Click();
    // No query has succeeded in this window yet, so the result kept here is still none.
    EXPECT_EQ(w.TulosRs(), nullptr);
}

// A query that never ends keeps the window alive: the stop button, Esc and
// the close box stop it; the grid keeps what it showed. So do the queries
// whose steps are long: a LIKE of a long pattern over a long text, and a
// recursive query that doubles a string.
TEST_F(SqlIkkunaTesti, LoputonKyselyPysahtyyNapillaEscillaJaSulkiessa)
{
    const QString loputon =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
    // The LIKE text holds no 'b', so the pattern can never match and every starting point is tried
    // in vain. The doubled string passes 8000000 characters at the 23rd doubling (2^23 = 8388608)
    // and is cut to that length from then on, while UNION ALL keeps the equal rows and the
    // recursion goes on.
    const QString kyselyt[] = {
        loputon,
        QStringLiteral("SELECT like('*' || printf('%.*c', 1000, 'a') || 'b', printf('%.*c', 4000000, 'a'))"),
        QStringLiteral("WITH RECURSIVE r(s) AS (SELECT 'x' UNION ALL SELECT substr(s || s, 1, 8000000) FROM r) "
                       "SELECT count(*) FROM r"),
    };
    frmSQLtilasto w(kp.tietokantaPolku());
    w.show();
    SkriptatutVastaukset ui;
    // A result of one row is put in place first, so that each stopped run has something to leave
    // untouched.
    w.txtKysely->setPlainText(QStringLiteral("SELECT 1 AS yksi"));
    w.cmdSuorita_Click();
    ASSERT_EQ(w.Tulos().rivit.size(), 1u);
    const struct {
        const char* tapa;
        std::function<void()> pysayta;
    } tavat[] = {
        {"nappi", [&] { w.cmdKeskeyta->click(); }},
        {"Esc", [&] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &esc);
         }},
    };
    // All six runs use the same window, so each one also shows that the window can run a query
    // again after a stop.
    for (const QString& kysely : kyselyt)
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.tapa);
        SCOPED_TRACE(kysely.toStdString());
        w.txtKysely->setPlainText(kysely);
        bool ajossa = false;
        // cmdSuorita_Click returns only when the run is over, so the timer can fire in time only
        // if the run itself handles events. The state is stored before the stop, since the buttons
        // change back afterwards.
        QTimer::singleShot(200, &w, [&] {
            // While it runs the window answers events, shows that it works and offers the stop.
            ajossa = w.cmdKeskeyta->isVisible() && w.lblAjossa->isVisible() && !w.cmdSuorita->isEnabled();
            t.pysayta();
        });
        ui->Vastaa(vbOK, QStringLiteral("Kysely keskeytettiin."));
        w.cmdSuorita_Click();
        EXPECT_TRUE(ajossa);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cmdSuorita->isEnabled());
        EXPECT_FALSE(w.cmdKeskeyta->isVisible());
        ASSERT_EQ(w.Tulos().rivit.size(), 1u);  // the previous result stays
    }
    // Closing the window stops the query and then closes it, without a message.
    QTimer::singleShot(200, &w, [&] { w.close(); });
    // The text box still holds the last query of the loop, the doubling string. No answer is
    // queued, because closing must not bring up a message.
    w.cmdSuorita_Click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

TEST(SqlTulosteet, SummatSpostitJaPikalista)
{
    KyselynTulos t;
    t.sarakkeet = {"Kustannuspaikka", "Myynti", "Email"};
    t.desimaali = {false, true, false};
    t.rivit = {{QStringLiteral("12"), 10.5, QStringLiteral("a@x.fi")},
               {QStringLiteral("x"), 2.0, QStringLiteral("ei osoite")},
               {QVariant(), QVariant(), QStringLiteral("b@x.fi")}};
    // Null adds nothing: 10.5 + 2.0 = 12.5. Column 0 is not marked as decimal, so it has no sum
    // although its "12" reads as a number.
    EXPECT_EQ(NumerosarakkeidenSummat(t)[1], 12.5);
    EXPECT_FALSE(NumerosarakkeidenSummat(t)[0].has_value());
    // Unlike the sums above, the message also counts text that reads as a number. The average
    // divides by all three rows, Null and text included: 12 / 3 = 4,00 and 12.5 / 3 = 4,17. A
    // column with a zero sum shows no average.
    EXPECT_EQ(SarakesummaViesti(t), QStringLiteral(" 1 - Kustannuspaikka: 12,00 (Keskiarvo: 4,00)\r\n"
                                                   " 2 - Myynti: 12,50 (Keskiarvo: 4,17)\r\n"
                                                   " 3 - Email: 0,00\r\n\r\nRivejä yhteensä  3 kpl"));
    int n = 0;
    // "ei osoite" is left out of both the list and the count. The flag chooses between one address
    // per line and a comma-separated list without a trailing comma.
    EXPECT_EQ(SahkopostiLista(t, false, &n), QStringLiteral("a@x.fi\r\nb@x.fi\r\n"));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(SahkopostiLista(t, true), QStringLiteral("a@x.fi,b@x.fi"));
    // The address column is recognised by its heading, not its contents: renamed, the same
    // addresses give no list at all.
    t.sarakkeet[2] = QStringLiteral("Osoite");
    EXPECT_FALSE(SahkopostiLista(t, true).has_value());
    // Proportional widths cut to one decimal less 0.1 cm: 4.56 → 4.4.
    EXPECT_EQ(PikalistanLeveydet({456, 1000}, 14.56), QStringLiteral("4.4;9.9;"));
    EXPECT_EQ(PikalistanKoodit(t), QStringLiteral("v;0.00;v;"));
    // The result as a recordset of its own: types follow the values.
    auto db = TulosMuistiin(t);
    Tietue rs(*db, kTulosTaulu, TietueTyyppi::Snapshot);
    EXPECT_EQ(rs.RecordCount(), 3);
    // Myynti stays a Double column even though its last value is Null.
    EXPECT_EQ(rs.KentanTiedot(1).tyyppi, Kenttatyyppi::Double);
}

TEST_F(SqlIkkunaTesti, TaulutJaKentatMuistioon)
{
    const QString s = KentatMuistioonTeksti(kp.tietokantaPolku());
    EXPECT_TRUE(s.startsWith(QStringLiteral("Tietokanta = ") + kp.tietokantaPolku() + QStringLiteral("\r\n\r\nTaulukot:\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("[pvk03_maaliskuu]\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("pvk03_maaliskuu:\r\nSELECT\r\n[Tositenumero],\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("[Summa] <> 0\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("[pvk03_maaliskuu].[Summa] <> 0\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("[pvk03_maaliskuu].[Selite1] TEXT (")));
    // The journal's internal order column must not be offered to someone writing a query.
    EXPECT_FALSE(s.contains(QStringLiteral("Rivijarjestys")));
}

TEST_F(SqlIkkunaTesti, PikalistaTulostimelle)
{
    Kysely(3, QStringLiteral("SELECT Tositenumero, Selite1, Summa FROM [%93] ORDER BY 1"));
    frmSQLtilasto w(kp.tietokantaPolku());
    w.cboKysely->setCurrentIndex(3);
    w.LueSQLLomake();
    w.cmdSuorita_Click();
    ASSERT_NE(w.TulosRs(), nullptr);
    // These printing globals outlive the test, so both the flag and the printer are put back once
    // the pages are read.
    gEiTulostinKysymysta = -1;
    Tallennin& rec = AsetaTallennin();
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("Alaotsikko"), QStringLiteral("TULOSTETAAN"));
        w.mnuLista_Click(0);
    }
    QStringList r;
    // The lines are copied out while the recorder is still the current printer, before
    // AsetaTulostin(nullptr) takes it away.
    for (const auto& sivu : rec.Sivut()) r += sivu.Rivit();
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = 0;
    EXPECT_TRUE(r.contains(QStringLiteral("Testi")));
    // filter() accepts a part of a line, whereas contains() above needs the title alone on its
    // line.
    EXPECT_FALSE(r.filter(QStringLiteral("Alaotsikko")).isEmpty());
    EXPECT_FALSE(r.filter(QStringLiteral("20,50")).isEmpty());
}

TEST_F(SqlIkkunaTesti, OmalomakeNykyiselleRiville)
{
    Kysely(5, QStringLiteral("SELECT Tositenumero, Selite1, Summa FROM [%93] ORDER BY 1"));
    // The form is number 3 of query 5; the menu array counts from zero, so it appears as item 2.
    KirjoitaLomaketila(OmalomakeTiedosto(OmalomakeTunnus(5, 3)),
                       {Lomakerivi(QStringLiteral("txtOtsikko"), QStringLiteral("Kuitit")),
                        MonirivinenLomakerivi(QStringLiteral("txtLomsov"), QStringLiteral("Tosite @Tositenumero : @Summa")),
                        Lomakerivi(QStringLiteral("optSuhteutettu"), QStringLiteral("True")),
                        Lomakerivi(QStringLiteral("OptTayteen"), QStringLiteral("True"))});
    frmSQLtilasto w(kp.tietokantaPolku());
    w.cboKysely->setCurrentIndex(5);
    // Choosing the query also runs it: the result is there without a press of the run button.
    w.cboKysely_Click();
    EXPECT_EQ(w.mnuOmaLomakeSQL1[2]->text(), QStringLiteral("Kuitit"));
    ASSERT_NE(w.TulosRs(), nullptr);
    // The form prints the current record, so moving to the last one selects voucher 2 with 20.5.
    w.TulosRs()->MoveLast();
    gEiTulostinKysymysta = -1;
    Tallennin& rec = AsetaTallennin();
    bool avattiin = false;
    // The trigger below does not return while the form is open, so the work on the form is queued
    // first and runs in the form's own event loop. Closing the form there lets the test go on.
    QTimer::singleShot(0, [&] {
        for (QWidget* ikkuna : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<frmOmalomake*>(ikkuna);
            if (!f || !f->isVisible()) continue;
            avattiin = true;
            f->cmdTulosta[TulostaYhdelle]->click();
            f->close();
        }
    });
    w.mnuOmaLomakeSQL1[2]->trigger();
    QStringList r;
    for (const auto& sivu : rec.Sivut()) r += sivu.Rivit();
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = 0;
    EXPECT_TRUE(avattiin);
    // Exactly one line proves that only the current row was printed, with @Tositenumero filled as
    // 2 and @Summa as 20,50.
    EXPECT_EQ(r, QStringList{QStringLiteral("Tosite 2 : 20,50")});
}
