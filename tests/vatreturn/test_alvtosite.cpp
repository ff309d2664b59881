// The heading and settlement voucher rows of the VAT calculation printouts.
#include "tyvi_apu.h"

#include "support/tiedostoapu.h"

#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/system/koodisivu.h"
#include "platform/printer/tulostin.h"
#include "vatreturn/alvtosite.h"

namespace {

// Checks the heading, the voucher rows and the footer of the VAT calculation, both as a text file
// and on paper. Rivi() fills the shared row list, the output functions read it, and a recording
// printer keeps the pages for inspection. Output to paper needs an open job: fe_AloitaTulostus(),
// the printing, then EndDoc(), which Tulosta() wraps for one page. Rows, columns, printer and
// question flag are global, so SetUp sets them and TearDown undoes them.
class AlvTositeTesti : public TyviTesti {
protected:
    void SetUp() override
    {
        TyviTesti::SetUp();
        tallennin = &AsetaTallennin();
        // Keeps fe_AloitaTulostus() from asking for a printer, which would stop the test.
        gEiTulostinKysymysta = -1;
        gYrityksenNimi = QStringLiteral("Testi Oy");
        TyhjennaAlvRivit();
        AsetaAlvSarakkeet();
    }
    void TearDown() override
    {
        TyhjennaAlvRivit();
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        TyviTesti::TearDown();
    }
    // The date is fixed. An empty laji makes a row without a voucher type, which affects the
    // heading.
    static void Rivi(const char* nro, const char* selite, const char* debet, const char* kredit, const char* summa,
                     const char* laji = "AL")
    {
        LisaaAlvRivi({QString::fromUtf8(nro), QStringLiteral("31.03.2025"), QString::fromUtf8(laji), QString(),
                      QString::fromUtf8(selite), QString::fromUtf8(debet), QString::fromUtf8(kredit),
                      QString::fromUtf8(summa)});
    }
    // Prints on a job of its own and gives its only page.
    template <class F>
    TallennettuSivu Tulosta(F&& f)
    {
        // Drops earlier jobs, so the page count below concerns this job only.
        tallennin->Tyhjenna();
        EXPECT_TRUE(fe_AloitaTulostus());
        f();
        Printer().EndDoc();
        const auto sivut = tallennin->Sivut();
        EXPECT_EQ(sivut.size(), 1);
        // Gives an empty page instead of failing on the index if nothing was printed.
        return sivut.value(0);
    }
    Tallennin* tallennin = nullptr;
};

TEST_F(AlvTositeTesti, TekstiOtsikkoJaRivit)
{
    const QString polku = kp.yritysKansio() + "tosite.txt";
    // No rows: the heading names the open journal, the rows part only the rule.
    ALVlaskelmanOtsikkoLevylle(QString(), polku);
    // The heading starts the file afresh and the rows are added to it, so the heading must come
    // first. The second pair of calls below leaves nothing of this one.
    ALVlaskelmanTositeLevylle(polku);
    const QByteArray viiva(77, '_');
    EXPECT_EQ(Lue(polku), Koodaa(QString::fromUtf8("ARVONLISÄVEROLASKELMA\r\n\r\nTesti Oy\r\nPäiväkirja    = maaliskuu\r\n")) + viiva +
                              "\r\n\r\n" + viiva + "\r\n");

    // A voucher type on the last row; journals named last to first; a long
    // text cut to 30 characters and a long account moving what follows.
    Rivi("12", "ALV-laskelmakirjaus maaliskuu 2025 / myynti", "2939", "****", "2 550,00", "");
    Rivi("12", "Tilitys", "****", "29391", "1 782,00");
    ALVlaskelmanOtsikkoLevylle(QStringLiteral("12"), polku, QStringLiteral("kausiveroilmoitus"),
                               {{QStringLiteral("tammikuu"), QStringLiteral("helmikuu"), QStringLiteral("maaliskuu")}});
    ALVlaskelmanTositeLevylle(polku);
    // The heading text is 21 characters, and 21 blanks put the voucher number at column 42. The
    // cut at 30 leaves "ALV-laskelmakirjaus maaliskuu " with its last blank, hence two blanks
    // before 2939. The five-digit 29391 moves its amount one column to the right.
    const QByteArray odotus = Koodaa(QString::fromUtf8("ARVONLISÄVEROLASKELMA") + QString(21, ' ') + QString::fromUtf8("Tosite no 12, Tositelaji AL\r\n"
                                           "\r\n"
                                           "Testi Oy\r\n"
                                           "Päiväkirja    = maaliskuu, helmikuu, tammikuu\r\n")) +
        viiva + "\r\n\r\n" +
        "    12 31.03.2025 ALV-laskelmakirjaus maaliskuu  2939 ****        2 550,00\r\n"
        "    12 31.03.2025 Tilitys                        **** 29391        1 782,00\r\n" +
        viiva + "\r\n";
    EXPECT_EQ(Lue(polku), odotus);
}

TEST_F(AlvTositeTesti, PaperillaIlmanRivejaEiMitaan)
{
    tallennin->Tyhjenna();
    ASSERT_TRUE(fe_AloitaTulostus());
    Printer().CurrentY = 5;
    // Unlike the text file, which gets its rule even without rows, paper gets neither text nor
    // line.
    ALVlaskelmanTositePaperille();
    Printer().EndDoc();
    for (const TallennettuSivu& s : tallennin->Sivut()) {
        EXPECT_TRUE(s.tekstit.isEmpty());
        EXPECT_TRUE(s.viivat.isEmpty());
    }
}

TEST_F(AlvTositeTesti, PaperinRivitJaOtsikko)
{
    const QString pitka = QStringLiteral("ALV-laskelmakirjaus maaliskuu 2025 myynnit ja ostot yhteensä");
    // No row has a voucher type, so the heading ends at "Tosite no 7".
    Rivi("7", pitka.toUtf8().constData(), "2939", "****", "2 550,00", "");
    const TallennettuSivu s = Tulosta([] {
        ALVlaskelmanOtsikkoPaperille(QStringLiteral("7"), QStringLiteral("kausivero"), false,
                                     {{QStringLiteral("tammikuu"), QStringLiteral("helmikuu")}});
        ALVlaskelmanTositePaperille();
    });
    const QStringList rivit = s.Rivit();
    // "= " and the wrapped names are two texts on the line.
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Päiväkirja =  helmikuu, tammikuu"))) << rivit.join('\n').toStdString();
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("ARVONLISÄVEROLASKELMA Tosite no 7"))) << rivit.join('\n').toStdString();

    const TallennettuTeksti* selite = nullptr;
    const TallennettuTeksti* summa = nullptr;
    for (const auto& t : s.tekstit) {
        // The text is cut to fit, so it is found as a beginning of the full one at the left edge
        // of its column, 5.5.
        if (pitka.startsWith(t.teksti) && t.x == 5.5) selite = &t;
        if (t.teksti == QStringLiteral("2 550,00")) summa = &t;
    }
    ASSERT_TRUE(selite && summa);
    // TextWidth() depends on the current font size, so the recorded size is set before measuring.
    Printer().FontSize = selite->kirjasin.koko;
    EXPECT_LT(selite->teksti.size(), pitka.size());
    EXPECT_LT(Printer().TextWidth(selite->teksti), 7.5);
    EXPECT_GE(Printer().TextWidth(pitka.left(selite->teksti.size() + 1)), 7.5);  // the longest start that fits
    Printer().FontSize = summa->kirjasin.koko;
    // The amount is aligned to the right: its start plus its width must end at 19.3, whatever its
    // length.
    EXPECT_NEAR(summa->x + Printer().TextWidth(summa->teksti), 19.3, 1e-6);
}

TEST_F(AlvTositeTesti, AlatunnisteIlmanSivunumeroa)
{
    // With this setting the footer keeps its line, from column 1 to column 6, but prints no page
    // number.
    Kirjoita(kp.yritysKansio() + "sivukaik.oma", "chkEiSivunumeroa = 1\r\n");
    const TallennettuSivu s = Tulosta([] { TulostaFooterALVlaskelma(); });
    ASSERT_EQ(s.viivat.size(), 1);
    EXPECT_NEAR(s.viivat[0].x1, gAlvSarakeX[1], 1e-6);
    EXPECT_NEAR(s.viivat[0].x2, gAlvSarakeX[6], 1e-6);
    for (const auto& t : s.tekstit) EXPECT_TRUE(t.teksti.trimmed().isEmpty());

    // Removing the file is enough to bring the number back, so the setting is read for each
    // footer.
    QFile::remove(kp.yritysKansio() + "sivukaik.oma");
    const TallennettuSivu n = Tulosta([] { TulostaFooterALVlaskelma(); });
    EXPECT_TRUE(n.Rivit().contains(QStringLiteral("- 1 -")));
}

TEST_F(AlvTositeTesti, KirjauksenTositeOmanaTyona)
{
    Rivi("3", "Tilitys", "****", "2939", "10,00");
    tallennin->Tyhjenna();
    // Opens and ends a job of its own, so there is no fe_AloitaTulostus() or EndDoc() around it
    // here.
    ASSERT_TRUE(TulostaAlvLaskelmaTosite());
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
    const QStringList rivit = tallennin->Sivut().value(0).Rivit();
    EXPECT_TRUE(rivit.contains(QStringLiteral("Päiväkirja = maaliskuu"))) << rivit.join('\n').toStdString();

    // A cancelled printer choice prints nothing.
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    tallennin->Tyhjenna();
    EXPECT_FALSE(TulostaAlvLaskelmaTosite());
    // The cancel comes before the job is opened, so not even an empty one remains.
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
}

}  // namespace
