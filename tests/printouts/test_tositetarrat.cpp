// Voucher labels on the recording printer.
#include "pvktuloste_apu.h"

#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/tositetarrat.h"

namespace {
// Prints voucher labels for a number range and an optional type, and checks where they land on the
// sheet. Tarrat turns the recorded texts of a page into label corners and voucher numbers, which
// the tests compare with the expected grid. The fixture sets the global printer flag for each test
// and afterwards resets it and removes the recorder.
class TarraTesti : public PvkTulosteTesti {
protected:
    void SetUp() override
    {
        PvkTulosteTesti::SetUp();
        gEiTulostinKysymysta = -1;
    }
    void TearDown() override
    {
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
        PvkTulosteTesti::TearDown();
    }
    // The corners of the labels ("NRO: " captions) of a page, with their numbers.
    static QList<std::tuple<double, double, QString>> Tarrat(const TallennettuSivu& s)
    {
        QList<std::tuple<double, double, QString>> r;
        // The number is the text recorded right after the caption, so the loop stops one short of
        // the end to keep i + 1 inside the list. A page without texts gives an empty list.
        for (qsizetype i = 0; i + 1 < s.tekstit.size(); ++i)
            if (s.tekstit[i].teksti == QStringLiteral("NRO: "))
                r.append({s.tekstit[i].x, s.tekstit[i].y, s.tekstit[i + 1].teksti});
        return r;
    }
};
} // namespace

TEST_F(TarraTesti, ArkkiTaytetaanRiveittain)
{
    for (int i = 1; i <= 30; ++i) Kirjaa(i, QString(), QStringLiteral("1910"), QStringLiteral("****"), double(i));
    // Voucher 31 lies outside the range 1 to 30; if it were printed, the second page would hold
    // seven labels.
    Kirjaa(31, QString(), QStringLiteral("1910"), QStringLiteral("****"), 1.0);
    Tallennin& t = AsetaTallennin();
    TarraValinta v;
    v.alku = 1;
    v.loppu = 30;
    ASSERT_TRUE(TositetarratPaperille(istunto(), v));
    const auto sivut = t.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    const auto eka = Tarrat(sivut[0]);
    const auto toka = Tarrat(sivut[1]);
    // Three labels across and eight down make 24 a page, so 30 labels leave 6 for the second.
    ASSERT_EQ(eka.size(), 24);
    ASSERT_EQ(toka.size(), 6);
    // Empty margins: 7 cm × 3.7125 cm, row by row from the corner.
    EXPECT_NEAR(std::get<0>(eka[1]), 7.0, 1e-9);
    EXPECT_NEAR(std::get<1>(eka[1]), 0.0, 1e-9);
    EXPECT_NEAR(std::get<0>(eka[3]), 0.0, 1e-9);
    EXPECT_NEAR(std::get<1>(eka[3]), 3.7125, 1e-9);
    EXPECT_EQ(std::get<2>(eka[23]), QStringLiteral("24"));
    // Index 5 is the third label of the second row: x is 2 × 7 = 14 and y is one label height.
    EXPECT_NEAR(std::get<0>(toka[5]), 14.0, 1e-9);
    EXPECT_NEAR(std::get<1>(toka[5]), 3.7125, 1e-9);
    EXPECT_EQ(std::get<2>(toka[5]), QStringLiteral("30"));
    // "****" with two blanks and no name; a known account with its name.
    const QString sivu = sivut[0].Rivit().join(QLatin1Char('\n'));
    EXPECT_TRUE(sivu.contains(QStringLiteral("1910  Tili 1910")));
    EXPECT_TRUE(sivu.contains(QStringLiteral("****")));
}

TEST_F(TarraTesti, TyyppiArvonaJaVirheetEnnenTulostinta)
{
    Kirjaa(1, QStringLiteral("A"), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    Kirjaa(2, QStringLiteral("B"), QStringLiteral("1910"), QStringLiteral("3000"), 2.0);
    Kirjaa(3, QStringLiteral("A'; DROP"), QStringLiteral("1910"), QStringLiteral("3000"), 3.0);
    {
        Tallennin& t = AsetaTallennin();
        TarraValinta v;
        v.alku = 1;
        // The range covers all three vouchers, so the type alone must pick voucher 1. The type
        // that merely begins with "A" must not match.
        v.loppu = 99;
        v.laji = QStringLiteral("A");
        ASSERT_TRUE(TositetarratPaperille(istunto(), v));
        ASSERT_EQ(t.Sivut().size(), 1);
        const auto tarrat = Tarrat(t.Sivut()[0]);
        ASSERT_EQ(tarrat.size(), 1);
        EXPECT_EQ(std::get<2>(tarrat[0]), QStringLiteral("1"));
        // Removes the first recorder, so that the job count at the end starts from the one
        // installed below.
        AsetaTulostin(nullptr);
    }
    Tallennin& t = AsetaTallennin();
    SkriptatutVastaukset ui;
    TarraValinta v;
    v.alku = 1;
    v.loppu = 99;
    v.laji = QStringLiteral("A'; DROP");
    ASSERT_TRUE(TositetarratPaperille(istunto(), v)); // the type is a value, not statement text
    v.vierekkain = 0;
    EXPECT_FALSE(TositetarratPaperille(istunto(), v));
    // Three across is valid again, so the next refusal can come only from the type "X", which no
    // row has.
    v.vierekkain = 3;
    v.laji = QStringLiteral("X");
    EXPECT_FALSE(TositetarratPaperille(istunto(), v));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tarroja vierekkäin ja allekkain on oltava vähintään 1.")));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei tulostettavia rivejä.")));
    // The one job is from the successful call; neither refused call started another.
    EXPECT_EQ(t.Tyot().size(), 1);
}
