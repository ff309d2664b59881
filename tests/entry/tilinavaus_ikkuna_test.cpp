// The opening balances window: the star, refused negatives, the difference
// panel, the cursor's moves and the decimal key.
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include "entry/formTilinavaus.h"
#include "journal/istunto.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"

#include <QAction>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every test starts with debits of 1000 + 100 against a credit of 500, so the books are 600 out of
// balance. Row 2 of the grid is account 2000; column 3 is debit and column 4 credit.
class TilinavausIkkuna : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"1000", "1900", "2000", "3000"}) kp.LisaaTili(QString::fromUtf8(t), QStringLiteral("Tili"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 1000 WHERE Tilinumero = '1000'"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100 WHERE Tilinumero = '1900'"));
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 500 WHERE Tilinumero = '3000'"));
        // The balances are written through kp, whose connection is closed before the session opens
        // the same database path. The window is built last because it takes the session.
        kp.suljeDb();
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto.get());
        ikkuna = new formTilinavaus(*istunto);
    }
    void TearDown() override
    {
        // The window was given a reference to the session, so it goes first. The global pointer is
        // cleared before the session it points to is destroyed.
        delete ikkuna;
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
    }
    // Reads the stored balances from the table, so the tests check what was saved and not what the
    // grid shows. A NULL reads as 0.0, and the account must exist because r[0] is taken unchecked.
    std::pair<double, double> Avaus(const char* tili)
    {
        const auto r = istunto->db().Rivit(
            QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit FROM Tilikartta WHERE Tilinumero = ?"),
            {QString::fromUtf8(tili)});
        return {r[0][0].toDouble(), r[0][1].toDouble()};
    }
    // Types `teksti` in the cell and leaves the row; false when refused.
    bool Kirjoita(int rivi, int sarake, const QString& teksti)
    {
        DataGrid& g = *ikkuna->gridTilinavaus;
        EXPECT_TRUE(g.SiirryRiville(rivi, sarake));
        g.SetEditActive(true);
        g.SetText(teksti);
        // The move off the row is what commits the text, so the target has to be another row: from
        // row 0 it is row 1, from the others row 0.
        const bool ok = g.SiirryRiville(rivi == 0 ? 1 : 0, sarake);
        // A refused text would otherwise stay pending in the cell and meet the next move of the
        // test.
        if (!ok) g.CancelEdit();
        return ok;
    }
    QString Vari() { return ikkuna->panlDKero->palette().color(QPalette::Window).name(); }

    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    formTilinavaus* ikkuna = nullptr;
};

TEST_F(TilinavausIkkuna, TahtiTasaaErotuksenJaPaneeliHarmaantuu)
{
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("600,00"));
    EXPECT_EQ(Vari(), QStringLiteral("#ff0000"));
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("*")));  // 2000: credit 0 takes the 600
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 600.0));
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Vari(), QStringLiteral("#c0c0c0"));

    // The 600 is brought back directly in the table, past the window. The next star still reckons
    // with 600, so it works from the stored balances.
    istunto->db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0 WHERE Tilinumero = '2000'"));
    // Taking 600 off a debit of 100 would give -500, so the star leaves debit 0 and credit 500.
    // That balances: 1000 against 500 + 500.
    ASSERT_TRUE(Kirjoita(1, 3, QStringLiteral("*")));  // 1900: debit 100, difference 600
    EXPECT_EQ(Avaus("1900"), std::make_pair(0.0, 500.0));
}

TEST_F(TilinavausIkkuna, MiinusmerkkinenTorjutaanJaEroPyoristyy)
{
    {
        // The scripted answer lives only inside this block, so the accepted entries below run
        // without one.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Älä syötä miinusmerkkisiä lukuja"));
        EXPECT_FALSE(Kirjoita(2, 3, QStringLiteral("-5")));
    }
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 0.0));
    // 599,996 is stored as 600,00, which makes the difference zero and the panel grey. The later
    // 599,99 leaves 1100 - 1099,99 = 0,01, and one cent is enough for red.
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("599,996")));
    EXPECT_EQ(Avaus("2000"), std::make_pair(0.0, 600.0));
    EXPECT_EQ(Vari(), QStringLiteral("#c0c0c0"));
    ASSERT_TRUE(Kirjoita(2, 4, QStringLiteral("599,99")));
    EXPECT_EQ(ikkuna->panlDKero->text(), QStringLiteral("0,01"));
    EXPECT_EQ(Vari(), QStringLiteral("#ff0000"));
}

// "Tilikohtainen tase..." runs the statement by account and then unloads the
// journal-phase windows, which this phase does not show.
TEST_F(TilinavausIkkuna, TilikohtainenTasePuraaPaivakirjavaiheenIkkunat)
{
    auto* kohta = ikkuna->findChild<QAction*>(QStringLiteral("mnuTilikohtainenTase"));
    ASSERT_NE(kohta, nullptr);
    // The menu item is disabled until an action is registered under formPitkaTaseTsl, and enabled
    // as soon as one is.
    EXPECT_FALSE(kohta->isEnabled());
    int ajot = 0;
    AsetaToiminto(QStringLiteral("formPitkaTaseTsl"), [&](const QString&) {
        ++ajot;
        for (const char* nimi : {"formKirjaus", "formDebet", "formKredit", "formTilirunko"}) {
            auto* w = new Lomake;
            w->setObjectName(QString::fromLatin1(nimi));
        }
    });
    EXPECT_TRUE(kohta->isEnabled());
    kohta->trigger();
    // The registered lambda holds ajot by reference, so it must be removed before this test's
    // locals are gone.
    PoistaToiminto(QStringLiteral("formPitkaTaseTsl"));
    EXPECT_EQ(ajot, 1);
    for (const char* nimi : {"formKirjaus", "formDebet", "formKredit", "formTilirunko"})
        EXPECT_FALSE(IsLoaded(QString::fromLatin1(nimi))) << nimi;
    EXPECT_TRUE(IsLoaded(QStringLiteral("formTilinavaus")));
}

TEST_F(TilinavausIkkuna, SarkainSiirtaaSummasarakkeissa)
{
    DataGrid& g = *ikkuna->gridTilinavaus;
    ASSERT_TRUE(g.SiirryRiville(1, 0));
    // The hop from column 0 to debit is checked only after the pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(g.Col(), 3);  // the account number column hands over to debit
    // The signal is emitted by hand, so just the connected handlers act on it. They get k by
    // reference and may zero it, which is why k is set again before each key.
    int k = vbKeyTab;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(g.Col(), 4);
    k = vbKeyTab;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(g.RiviIndeksi(), 2);
    EXPECT_EQ(g.Col(), 3);
    // Shift+Tab undoes the step just taken: from debit on row 2 back to credit on row 1.
    k = vbKeyTab;
    emit g.KeyDown(k, vbShiftMask);
    EXPECT_EQ(g.RiviIndeksi(), 1);
    EXPECT_EQ(g.Col(), 4);
    k = vbKeyReturn;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(g.RiviIndeksi(), 2);

    // The keypad's decimal key is swallowed and a comma typed in its place, the decimal separator
    // these amounts use.
    k = vbKeyDecimal;
    emit g.KeyDown(k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(g.Text(), QStringLiteral(","));
    // Drops the lone comma so that no half-typed amount is pending when TearDown deletes the
    // window.
    g.CancelEdit();
}

}  // namespace

#include "common/globals.h"
#include "entry/tilinavaustulosteet.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tallennin.h"
#include "platform/system/tekstitiedosto.h"

namespace {

class TavaTuloste : public ::testing::Test {
protected:
    void SetUp() override
    {
        tallennin = &AsetaTallennin();
        se_VaihdaTulostinUnohda();
        // The globals set here outlive a test, so each test sets them again and points gTyoKansio
        // at its own folder.
        gEiTulostinKysymysta = 0;
        KirjoitaTeksti(kp.juuri() + QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
        gYrityksenNimi = QStringLiteral("Oy Testi Ab");
        gTyoKansio = kp.yritysKansio();
    }
    void TearDown() override
    {
        AsetaTulostin(nullptr);
    }
    // The balances are QVariant so that a test can store NULL as well as 0.0; the two come out
    // differently in the clipboard text.
    void Tili(const char* nro, const char* nimi, QVariant d, QVariant k)
    {
        kp.db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, "
                                       "Tilinavauskredit) VALUES (?, ?, ?, ?)"),
                        {QString::fromUtf8(nro), QString::fromUtf8(nimi), d, k});
    }
    TestiKirjanpito kp;
    Tallennin* tallennin = nullptr;
};

TEST_F(TavaTuloste, NollasaldotEivatTulostu)
{
    Tili("1000", "Kassa", 0.0, 0.0);
    SkriptatutVastaukset ui;
    // One message is scripted for each route, paper and clipboard, since both refuse on their own.
    ui->Vastaa(vbOK, QStringLiteral("Vain nollasaldoja. En tulosta."));
    ui->Vastaa(vbOK, QStringLiteral("Vain nollasaldoja. En tulosta."));
    TulostaTavaSaldotPaperille(kp.db());
    TulostaTavaSaldotLeikeTab(kp.db());
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
}

TEST_F(TavaTuloste, LeikepoydanTekstiJaPaperinSummat)
{
    // The NULL credit becomes an empty field in the clipboard text, while the stored 0.0 of the
    // other accounts becomes "0". Account 3000 is zero on both sides and is left out; the credits
    // 1000 + 234,5 match the debit 1234,5.
    Tili("1000", "Kassa", 1234.5, QVariant());
    Tili("2000", "Velka", 0.0, 1000.0);
    Tili("2100", "Oma", 0.0, 234.5);
    Tili("3000", "Myynti", 0.0, 0.0);
    EXPECT_EQ(TavaSaldotLeikeTeksti(kp.db()),
              QStringLiteral("\t\tTilinavausdebet\tTilinavauskredit\r\n"
                             "1000\tKassa\t1234,5\t\t\r\n"
                             "2000\tVelka\t0\t1000\t\r\n"
                             "2100\tOma\t0\t234,5\t\r\n"
                             "\r\n\tYHTEENSÄ\t1234,5\t1234,5"));
    TulostaTavaSaldotPaperille(kp.db());
    ASSERT_EQ(tallennin->Sivut().size(), 1);
    const QStringList rivit = tallennin->Sivut()[0].Rivit();
    EXPECT_TRUE(rivit.contains(QStringLiteral("YHTEENSÄ 1 234,50 1 234,50"))) << rivit.join('\n').toStdString();
    EXPECT_TRUE(rivit.contains(QStringLiteral("2000 Velka 0,00 1 000,00"))) << rivit.join('\n').toStdString();
    EXPECT_TRUE(rivit.contains(QStringLiteral("- 1 -")));
}

// Rows that end a page exactly: its footer stays there and the totals start
// the next page under a header.
TEST_F(TavaTuloste, TaysiSivuVieSummatSeuraavalleSivulle)
{
    // The last row count whose rows all fit on page 1 fills it exactly.
    const QRegularExpression tilirivi(QStringLiteral("^1\\d{3} "));
    // Prints n accounts from a clean table and recorder and returns whether an account row spilled
    // onto page 2. The debit of 1.0 keeps the rows from being skipped as zero balances.
    auto tulosta = [&](int n) {
        kp.db().Suorita(QStringLiteral("DELETE FROM Tilikartta"));
        for (int i = 0; i < n; ++i) Tili(QByteArray::number(1000 + i).constData(), "Nimi", 1.0, 0.0);
        tallennin->Tyhjenna();
        TulostaTavaSaldotPaperille(kp.db());
        return tallennin->Sivut().size() > 1 && !tallennin->Sivut()[1].Rivit().filter(tilirivi).isEmpty();
    };
    // The search assumes that 10 rows fit. It tries n + 1 each time and stops when that spills, so
    // n ends as the largest count that fits on page 1.
    int n = 10;
    while (n < 200 && !tulosta(n + 1)) ++n;
    ASSERT_LT(n, 200);
    // The last print of the search had n + 1 rows, so the full page has to be printed again before
    // its pages are read.
    tulosta(n);
    ASSERT_EQ(tallennin->Sivut().size(), 2);
    const QStringList toinen = tallennin->Sivut()[1].Rivit();
    EXPECT_TRUE(toinen.contains(QStringLiteral("Tilinavaussaldot"))) << toinen.join('\n').toStdString();
    EXPECT_TRUE(toinen.filter(QStringLiteral("YHTEENSÄ")).size() == 1);
    EXPECT_TRUE(tallennin->Sivut()[0].Rivit().contains(QStringLiteral("- 1 -")));
}

}  // namespace
