/*
 * Prints the chart to a recorder in place of a printer and checks what landed on the pages. Each
 * test fills Tilikartta, calls a print routine and reads the recorded texts with their places,
 * through X() or page by page. The set-up also silences the printer question and names the company
 * and work folder, which are global and are cleared afterwards.
 */
#include "tka_apu.h"

#include "chart/tkatulosteet.h"
#include "common/tiedostot.h"
#include "journal/saldokentat.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>

class TkaTuloste : public TkaTesti {
protected:
    void SetUp() override
    {
        tallennin = &AsetaTallennin();
        se_VaihdaTulostinUnohda();
        gEiTulostinKysymysta = 0;
        // The setting is written to the data root before any printing, so that no printer question
        // stops the test.
        KirjoitaTeksti(kp.juuri() + QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
        gYrityksenNimi = QStringLiteral("Oy Testi Ab");
        gTyoKansio = kp.yritysKansio();
    }
    void TearDown() override
    {
        AsetaTulostin(nullptr);
        gYrityksenNimi.clear();
        gTyoKansio.clear();
        TkaTesti::TearDown();
    }
    // The x of the text on the first page that equals `teksti`; -1 when none.
    double X(const QString& teksti, int sivu = 0)
    {
        // A page that does not exist comes back as an empty one, so the answer is then -1 too.
        for (const TallennettuTeksti& t : tallennin->Sivut().value(sivu).tekstit)
            if (t.teksti == teksti) return t.x;
        return -1;
    }
    Tallennin* tallennin = nullptr;
};

// Each of the six columns at its place; an empty value prints nothing; the
// page ends with the foot after the last account.
TEST_F(TkaTuloste, SarakkeetPaikoillaanJaAlatunniste)
{
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta VALUES ('1000', 'MA24', 'Myynti', 'S', 'K', 'X', 0, 0)"));
    // Missing values come both as NULL and as empty text, and neither may leave a mark on the
    // page.
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta VALUES ('1910', NULL, 'Pankki', '', NULL, '', 0, 0)"));
    TulTkaPap(db());
    ASSERT_EQ(tallennin->Sivut().size(), 1);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("1000")), 2);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("MA24")), 3.4);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("Myynti")), 5.7);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("S")), 15);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("K")), 17);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("X")), 19);
    QFile f(QStringLiteral("odotetut/tilikartta.txt"));
    // With the variable set, the present output is written as the expected file just before the
    // comparison reads it. The period's path differs from run to run, so a fixed mark replaces it
    // in both places.
    if (qEnvironmentVariableIsSet("TKA_KIRJOITA")) {
        QFile u(f.fileName());
        u.open(QIODevice::WriteOnly);
        u.write(tallennin->Vedos().replace(kp.tietokantaPolku(), QStringLiteral("<kausi>")).toUtf8());
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(tallennin->Vedos().replace(kp.tietokantaPolku(), QStringLiteral("<kausi>")), QString::fromUtf8(f.readAll()));
}

// A chart of several pages has the head on every page and a foot at the
// bottom of each; the caller's order is followed.
TEST_F(TkaTuloste, PitkaKarttaOtsikkoJokaSivulla)
{
    for (int i = 0; i < 80; ++i) kp.LisaaTili(QString::number(1000 + i), QStringLiteral("Tili %1").arg(i));
    TulTkaPap(db(), QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero DESC"));
    const QList<TallennettuSivu> sivut = tallennin->Sivut();
    ASSERT_GE(sivut.size(), 2);
    int tilit = 0;
    for (int s = 0; s < sivut.size(); ++s) {
        SCOPED_TRACE(s);
        const QStringList rivit = sivut[s].Rivit();
        EXPECT_EQ(rivit.first(), QStringLiteral("Tilikartta"));
        EXPECT_TRUE(rivit.contains(QStringLiteral("- %1 -").arg(s + 1)));
        // Account numbers are told from the other texts by their place at 2 and their first digit;
        // a page number such as "- 1 -" starts with a dash. The sum over the pages shows that no
        // account is lost or repeated at a page break.
        for (const TallennettuTeksti& t : sivut[s].tekstit)
            if (t.x == 2 && t.teksti.startsWith(QLatin1Char('1'))) ++tilit;
    }
    EXPECT_EQ(tilit, 80);
    // X() looks at the first page, where 1079 can be only if the descending order was followed.
    EXPECT_DOUBLE_EQ(X(QStringLiteral("1079")), 2);
}

// The accounts in use: an opening balance or a month total other than 0.
TEST_F(TkaTuloste, KaytetytOhittaaKayttamattoman)
{
    // The month columns have to be in the chart before the inserts below name them.
    saldokentat::LisaaSeuraavaPari(db());
    kp.suljeDb();
    for (const char* n : {"1000", "1910", "3000"}) {
        db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit, "
                                    "\"01_debet\", \"01_kredit\") VALUES (?, ?, 0, NULL, 0, 0)"),
                     {QString::fromUtf8(n), QStringLiteral("Tili ") + QString::fromUtf8(n)});
    }
    // 1910 comes into use by a month total alone and 3000 by an opening balance of 0.01 alone.
    // 1000 keeps its zeros and a NULL, which must count as nothing.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 12.5 WHERE Tilinumero = '1910'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0.01 WHERE Tilinumero = '3000'"));
    TulTkaPapKaytetyt(db());
    EXPECT_LT(X(QStringLiteral("1000")), 0);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("1910")), 2);
    EXPECT_DOUBLE_EQ(X(QStringLiteral("3000")), 2);
}

TEST_F(TkaTuloste, TyhjaKarttaTulostaaOtsikon)
{
    TulTkaPap(db());
    ASSERT_EQ(tallennin->Sivut().size(), 1);
    EXPECT_EQ(tallennin->Sivut()[0].Rivit().first(), QStringLiteral("Tilikartta"));
    // The job must be finished properly even when there was no account to print.
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
}
