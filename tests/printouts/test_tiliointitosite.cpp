// The posting voucher: the input check and the printout on the recording printer.
#include "pvktuloste_apu.h"

#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/tiliointitosite.h"

// Checks the voucher number rule, the input check with its warnings, and the posting voucher on
// paper. The input check runs against scripted answers that must be queued before the call that
// shows the message. The printouts go to a recorder, whose pages are read back as lines and
// searched for captions and amounts.
TEST(Tiliointitosite, TositenumeronTeksti)
{
    for (const char* hyva : {"0", "12", "466976"}) EXPECT_TRUE(OnTositenumeroTeksti(QString::fromLatin1(hyva))) << hyva;
    // "0" passes but "012" does not, so a zero is refused only in front of further digits. The
    // last text is all digits and still refused, so looking at the characters alone is not enough.
    for (const char* huono : {"", "012", " 12", "12 ", "12.5", "1e3", "12a", "+5", "-5", "99999999999"})
        EXPECT_FALSE(OnTositenumeroTeksti(QString::fromLatin1(huono))) << huono;
}

namespace {
class TositeTesti : public PvkTulosteTesti {
protected:
    void SetUp() override
    {
        PvkTulosteTesti::SetUp();
        gEiTulostinKysymysta = -1;
    }
    void TearDown() override
    {
        // The flag and the printer are global and would reach the next test, so both are put back
        // before the base class tears down.
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
        PvkTulosteTesti::TearDown();
    }
};
} // namespace

TEST_F(TositeTesti, SyotteenTarkistus)
{
    // Without types a reversed range is refused.
    Kirjaa(5, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    Kirjaa(7, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tositenumeroiden on oltava kokonaislukuja."));
        EXPECT_FALSE(OnkoSyoteOK(istunto(), QStringLiteral("012"), QStringLiteral("12"), QString()));
        ui->Vastaa(vbOK, QStringLiteral("'Tositteesta' ei voi olla suurempi kuin 'Tositteeseen'"));
        EXPECT_FALSE(OnkoSyoteOK(istunto(), QStringLiteral("7"), QStringLiteral("5"), QString()));
        // The same two numbers as in the refused call, now in ascending order, pass without a
        // message.
        EXPECT_TRUE(OnkoSyoteOK(istunto(), QStringLiteral("5"), QStringLiteral("7"), QString()));
    }
    // With types in use the type must occur (named in the warning); the order is not checked.
    Kirjaa(8, QStringLiteral("B"), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tositelajia 'X' ei esiinny päiväkirjassa."));
    EXPECT_FALSE(OnkoSyoteOK(istunto(), QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("X")));
    // The range 9 to 1 passes because a type is given, and "B  " finds the stored "B" in spite of
    // its trailing blanks.
    EXPECT_TRUE(OnkoSyoteOK(istunto(), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("B  ")));
    EXPECT_TRUE(OnkoSyoteOK(istunto(), QStringLiteral("1"), QStringLiteral("9"), QString()));
}

TEST_F(TositeTesti, TyypinJaValinRivit)
{
    Kiinnike();
    Tallennin& t = AsetaTallennin();
    ASSERT_TRUE(TulostaTiliointitosite(istunto(), Kaikki(), {QStringLiteral("Muistio 7"), 7, 7, QStringLiteral("A")}));
    ASSERT_EQ(t.Sivut().size(), 1);
    // The lines are joined so that one search covers the whole page, whichever line holds the
    // text.
    const QString sivu = t.Sivut()[0].Rivit().join(QLatin1Char('\n'));
    SCOPED_TRACE(sivu.toStdString());
    EXPECT_TRUE(sivu.contains(QStringLiteral("Muistio 7")));
    EXPECT_TRUE(sivu.contains(QStringLiteral("10,50")));
    // The type is matched as stored: not " A ", not "B".
    EXPECT_FALSE(sivu.contains(QStringLiteral(" 1,00")));
    EXPECT_FALSE(sivu.contains(QStringLiteral("2,00")));
    EXPECT_FALSE(sivu.contains(QStringLiteral("124,00")));
}

TEST_F(TositeTesti, PitkaAjoToistaaOtsikon)
{
    for (int i = 1; i <= 100; ++i) Kirjaa(i, QString(), QStringLiteral("1910"), QStringLiteral("3000"), double(i));
    Tallennin& t = AsetaTallennin();
    ASSERT_TRUE(TulostaTiliointitosite(istunto(), Kaikki(), {QStringLiteral("Otsikko"), 1, 100, QString()}));
    const auto sivut = t.Sivut();
    ASSERT_GT(sivut.size(), 1);
    for (const auto& s : sivut)
        EXPECT_TRUE(s.Rivit().join(QLatin1Char('\n')).contains(QStringLiteral("Otsikko")))
            << s.Rivit().join(QLatin1Char('\n')).toStdString();
    // Voucher 100 has the amount 100,00, so finding it on the last page shows that the run reached
    // its last row.
    EXPECT_TRUE(sivut.last().Rivit().join(QLatin1Char('\n')).contains(QStringLiteral("100,00")));
}

TEST_F(TositeTesti, PiilotetutSarakkeetLevittavatMuut)
{
    PvkSarakkeet s = Kaikki();
    // The count is taken before s is changed in place; hiding columns 3 and 4 must then lower it
    // by 8 characters.
    const int kaikki = TiliointitositteenMerkit(s);
    s[3].nakyvissa = false;
    s[4].nakyvissa = false;
    EXPECT_EQ(TiliointitositteenMerkit(s), kaikki - 8);
}
