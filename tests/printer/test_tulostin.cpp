// The printer object over the recording printer: positions, line ends,
// pages, fonts, the course of a job and the choice of printer.
#include "platform/db/virhe.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"

#include <gtest/gtest.h>

namespace {

constexpr double Pt = 2.54 / 72;

int VirheNumero(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Virhe& v) {
        return v.numero;
    }
    return 0;
}

class TulostinTest : public ::testing::Test {
protected:
    Tallennin& tallennin = AsetaTallennin();
    Tulostin& p = Printer();
    ~TulostinTest() override
    {
        AsetaTulostustiedostonKysyja(nullptr);
        AsetaTulostin(nullptr);
    }
};

TEST_F(TulostinTest, TekstiRivinvaihdotJaSijainti)
{
    p.FontSize = 12;
    const double rivi = 12 * 1.2 * Pt;
    p.Print(QStringLiteral("Otsikko"));
    EXPECT_DOUBLE_EQ(p.CurrentX, 0);
    EXPECT_DOUBLE_EQ(p.CurrentY, rivi);

    p.CurrentX = 1.5;
    p.Print(QStringLiteral("abc"), false);
    EXPECT_DOUBLE_EQ(p.CurrentX, 1.5 + 3 * 6 * Pt);
    EXPECT_DOUBLE_EQ(p.CurrentY, rivi);

    // Line ends inside the text start new lines at x 0.
    p.Print(QStringLiteral("x\r\ny\nz"), false);
    EXPECT_DOUBLE_EQ(p.CurrentX, 6 * Pt);
    EXPECT_DOUBLE_EQ(p.CurrentY, 3 * rivi);
    p.Print();   // an empty line moves down and draws nothing
    EXPECT_DOUBLE_EQ(p.CurrentY, 4 * rivi);
    p.EndDoc();

    const QList<TallennettuSivu> sivut = tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const auto& t = sivut[0].tekstit;
    struct Odotus {
        const char* teksti;
        double x, y;
    } odotetut[] = {{"Otsikko", 0, 0}, {"abc", 1.5, rivi}, {"x", 1.5 + 18 * Pt, rivi}, {"y", 0, 2 * rivi},
                    {"z", 0, 3 * rivi}};
    ASSERT_EQ(t.size(), std::size(odotetut));
    for (size_t i = 0; i < std::size(odotetut); ++i) {
        SCOPED_TRACE(odotetut[i].teksti);
        EXPECT_EQ(t[i].teksti, QString::fromUtf8(odotetut[i].teksti));
        EXPECT_NEAR(t[i].x, odotetut[i].x, 1e-9);
        EXPECT_NEAR(t[i].y, odotetut[i].y, 1e-9);
    }
    EXPECT_EQ(tallennin.Sivut()[0].Rivit(), (QStringList{"Otsikko", "abc x", "y", "z"}));
    EXPECT_EQ(p.CurrentY, 0);   // EndDoc returns to the top of page 1
    EXPECT_EQ(p.Page(), 1);
}

TEST_F(TulostinTest, FonttiSailyySivunVaihdossaJaMitatSeuraavatSita)
{
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 8;
    p.FontBold = true;
    p.FontUnderline = true;
    EXPECT_DOUBLE_EQ(p.TextHeight(QStringLiteral("dq")), 8 * 1.2 * Pt);
    EXPECT_DOUBLE_EQ(p.TextHeight(QStringLiteral("a\nb")), 2 * 8 * 1.2 * Pt);
    EXPECT_DOUBLE_EQ(p.TextWidth(QStringLiteral("ab\r\nabcd")), 4 * 4 * Pt);

    p.Print(QStringLiteral("eka"));
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_EQ(p.CurrentY, 0);
    p.CurrentY = 1.0;
    p.Print(QStringLiteral("toka"));
    p.FontBold = false;
    p.FontItalic = true;
    p.FontSize = 14;
    p.Print(QStringLiteral("kolmas"));
    EXPECT_DOUBLE_EQ(p.CurrentY, 1.0 + 8 * 1.2 * Pt + 14 * 1.2 * Pt);
    p.EndDoc();

    const auto sivut = tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    const TallennettuTeksti& toka = sivut[1].tekstit[0];
    EXPECT_EQ(toka.kirjasin.nimi, QStringLiteral("Arial"));
    EXPECT_EQ(toka.kirjasin.koko, 8);
    EXPECT_TRUE(toka.kirjasin.lihava);
    EXPECT_TRUE(toka.kirjasin.alleviivattu);
    EXPECT_DOUBLE_EQ(toka.y, 1.0);
    const TallennettuTeksti& kolmas = sivut[1].tekstit[1];
    EXPECT_FALSE(kolmas.kirjasin.lihava);
    EXPECT_TRUE(kolmas.kirjasin.kursiivi);
    EXPECT_EQ(kolmas.kirjasin.koko, 14);
}

TEST_F(TulostinTest, SivutSyntyvatVainTulosteesta)
{
    // Measuring and a job that printed nothing leave no trace.
    p.TextWidth(QStringLiteral("leveys"));
    p.TextHeight(QStringLiteral("dq"));
    p.Print();
    p.EndDoc();
    EXPECT_TRUE(tallennin.Tyot().isEmpty());

    // EndDoc right after NewPage adds no empty page; a page passed with
    // NewPage before more output stays as an empty page.
    p.Print(QStringLiteral("1"));
    p.NewPage();
    p.NewPage();
    p.Print(QStringLiteral("3"));
    p.NewPage();
    EXPECT_TRUE(p.TyoAuki());
    p.EndDoc();
    ASSERT_EQ(tallennin.Tyot().size(), 1);
    const auto& sivut = tallennin.Tyot()[0].sivut;
    ASSERT_EQ(sivut.size(), 3);
    EXPECT_TRUE(sivut[1].tekstit.isEmpty());
    EXPECT_EQ(sivut[2].Rivit(), QStringList{"3"});
    EXPECT_TRUE(tallennin.Tyot()[0].valmis);

    // KillDoc abandons the job.
    p.Print(QStringLiteral("pois"));
    p.KillDoc();
    EXPECT_TRUE(tallennin.Tyot()[1].keskeytetty);
    EXPECT_EQ(tallennin.Sivut().size(), 3);
    EXPECT_FALSE(p.TyoAuki());
}

TEST_F(TulostinTest, ViivatJaLaatikotJattavatSijainninLoppupisteeseen)
{
    p.DrawStyle = 1;
    p.Line(1.5, 27.2, 19.2, 27.2);
    EXPECT_DOUBLE_EQ(p.CurrentX, 19.2);
    EXPECT_DOUBLE_EQ(p.CurrentY, 27.2);
    p.DrawStyle = 0;
    p.Box(5, 25, 5.5, 26.1, true);
    p.EndDoc();
    const QList<TallennettuSivu> sivut = tallennin.Sivut();
    const auto& viivat = sivut[0].viivat;
    ASSERT_EQ(viivat.size(), 2);
    EXPECT_FALSE(viivat[0].laatikko);
    EXPECT_EQ(viivat[0].kyna.tyyli, 1);
    EXPECT_TRUE(viivat[1].laatikko);
    EXPECT_TRUE(viivat[1].tayte.kynanVarilla);
    EXPECT_DOUBLE_EQ(viivat[1].y2, 26.1);
}

TEST_F(TulostinTest, SivunKokoJaSuunta)
{
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 20.0);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 28.7);
    EXPECT_DOUBLE_EQ(p.Width(), 21.0);
    p.AsetaOrientation(Vaaka);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 28.7);
    EXPECT_DOUBLE_EQ(p.Height(), 21.0);
    p.Print(QStringLiteral("vaaka"));
    p.EndDoc();
    EXPECT_EQ(tallennin.Sivut()[0].suunta, Vaaka);
    EXPECT_EQ(VirheNumero([&] { p.AsetaOrientation(3); }), virhe::VirheellinenProseduurinKutsu);
    EXPECT_EQ(VirheNumero([&] { p.AsetaScaleMode(3); }), virhe::VirheellinenProseduurinKutsu);
}

TEST_F(TulostinTest, SuuntaVaihtuuVainSivujenValissa)
{
    // A page drawn on keeps its orientation and its printable area.
    p.Print(QStringLiteral("pysty"));
    EXPECT_EQ(VirheNumero([&] { p.AsetaOrientation(Vaaka); }), virhe::OminaisuusSivunSisalla);
    EXPECT_EQ(p.Orientation(), Pysty);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 20.0);
    p.AsetaOrientation(Pysty);   // no change is no fault

    // Between pages the next page turns.
    p.NewPage();
    p.AsetaOrientation(Vaaka);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 28.7);
    p.Print(QStringLiteral("vaaka"));
    p.EndDoc();
    const auto sivut = tallennin.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_EQ(sivut[0].suunta, Pysty);
    EXPECT_EQ(sivut[1].suunta, Vaaka);
}

TEST_F(TulostinTest, TulostimenValintaJaKopiot)
{
    tallennin.tulostimet = {"Laser", "Vaaka", "Rikki", PdfTulostimenNimi};
    tallennin.oletus = "Laser";
    tallennin.kelvottomat = {"Rikki"};
    EXPECT_EQ(Tulostimet(), tallennin.tulostimet);
    EXPECT_EQ(OletusTulostin(), QStringLiteral("Laser"));

    EXPECT_FALSE(p.ValitseTulostin(QStringLiteral("vaaka")));   // names are matched exactly
    ASSERT_TRUE(p.ValitseTulostin(QStringLiteral("Vaaka")));
    EXPECT_FALSE(p.TrackDefault());
    p.AsetaCopies(3);
    p.AsetaDocumentName(QStringLiteral("Tase"));
    p.Print(QStringLiteral("x"));
    EXPECT_EQ(VirheNumero([&] { p.ValitseTulostin(QStringLiteral("Laser")); }),
              virhe::VirheellinenProseduurinKutsu);
    p.EndDoc();
    EXPECT_EQ(tallennin.Tyot()[0].tulostin, QStringLiteral("Vaaka"));
    EXPECT_EQ(tallennin.Tyot()[0].kopiot, 3);
    EXPECT_EQ(tallennin.Tyot()[0].asiakirja, QStringLiteral("Tase"));

    // Following the default printer takes the job back to it.
    p.AsetaTrackDefault(true);
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Laser"));

    // A printer that cannot be used fails with 482 as soon as it is
    // prepared for a printout (the unit set), and the copies stay.
    p.AsetaScaleMode(7);
    ASSERT_TRUE(p.ValitseTulostin(QStringLiteral("Rikki")));
    EXPECT_EQ(VirheNumero([&] { p.AsetaScaleMode(7); }), virhe::TulostinVirhe);
    EXPECT_EQ(VirheNumero([&] { p.AsetaCopies(2); }), virhe::TulostinVirhe);
    EXPECT_EQ(p.Copies(), 3);
    EXPECT_EQ(VirheNumero([&] { p.Print(QStringLiteral("x")); }), virhe::TulostinVirhe);
    EXPECT_FALSE(p.TyoAuki());
    EXPECT_EQ(tallennin.Tyot().size(), 1);
}

TEST_F(TulostinTest, PdfTulostinTarvitseeTiedoston)
{
    ASSERT_TRUE(p.ValitseTulostin(PdfTulostimenNimi));
    EXPECT_EQ(VirheNumero([&] { p.AsetaCopies(2); }), virhe::VirheellinenProseduurinKutsu);
    EXPECT_EQ(p.Copies(), 1);

    // No file and nobody to ask: 482, as when the user cancels the file name.
    EXPECT_EQ(VirheNumero([&] { p.Print(QStringLiteral("x")); }), virhe::TulostinVirhe);
    EXPECT_TRUE(tallennin.Tyot().isEmpty());

    // A given file serves one job; the next one asks.
    p.AsetaTulostustiedosto(QStringLiteral("/tmp/annettu.pdf"));
    p.Print(QStringLiteral("x"));
    p.EndDoc();
    QStringList kysytyt;
    AsetaTulostustiedostonKysyja([&](const QString& asiakirja) {
        kysytyt << asiakirja;
        return QStringLiteral("/tmp/kysytty.pdf");
    });
    p.AsetaDocumentName(QStringLiteral("Päiväkirja"));
    p.Print(QStringLiteral("y"));
    p.EndDoc();
    ASSERT_EQ(tallennin.Tyot().size(), 2);
    EXPECT_EQ(tallennin.Tyot()[0].tiedosto, QStringLiteral("/tmp/annettu.pdf"));
    EXPECT_EQ(tallennin.Tyot()[1].tiedosto, QStringLiteral("/tmp/kysytty.pdf"));
    EXPECT_EQ(kysytyt, QStringList{QString::fromUtf8("Päiväkirja")});
}

}  // namespace
