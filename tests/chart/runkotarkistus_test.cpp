/*
 * Checks how accounts are matched against the frame's rows, and what the check shows, writes and
 * prints. Kartta() stores the accounts and opens the session, Runko() fills the shared frame, and
 * RistiintarkistaKarttaJaRunko() works from both. Results are read from the scripted dialogs, the
 * files noted in naytetyt and the pages caught by the recorder. After its message the check asks
 * for a title, and cancelling that leaves the listing unprinted. The last two tests print the
 * frame itself.
 */
#include "runko_apu.h"

#include "chart/ristiintarkistus.h"
#include "chart/runkotulosteet.h"
#include "chart/tkaglobaalit.h"
#include "common/tiedostot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "support/tiedostoapu.h"
#include "platform/system/tyotiedostot.h"

class Ristiintarkistus : public RunkoTesti {
protected:
    void SetUp() override
    {
        RunkoTesti::SetUp();
        tallennin = &AsetaTallennin();
        se_VaihdaTulostinUnohda();
        gEiTulostinKysymysta = 0;
        KirjoitaTeksti(kp.juuri() + QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
    }
    // The title is a global that the paper test overwrites, so it is set back for the tests that
    // follow.
    void TearDown() override
    {
        AsetaTulostin(nullptr);
        gTarkistusOtsikko = QStringLiteral("Tilikartan ja tilinpäätösrungon tarkistustuloste");
        RunkoTesti::TearDown();
    }
    void Kartta(const QStringList& numerot)
    {
        for (const QString& n : numerot) kp.LisaaTili(n, QStringLiteral("Tili ") + n, n.startsWith('3') ? "MA24" : "");
        kp.suljeDb();
        istunto();
    }
    void Runko(const QList<RunkoRivi>& rivit)
    {
        QList<RunkoRivi> r = rivit;
        // Pads with empty rows, so a list of four gets 396 more; one longer than 400 would be cut.
        r.resize(400);
        KaudenTilirunko().Korvaa(r);
        KaudenTilirunko().AsetaNimi(QStringLiteral("runko.wtr"));
    }
    QString tmp(const char* nimi) { return fe_TempHakemisto() + QString::fromUtf8(nimi); }
    // The texts printed at x on every page.
    QStringList Kohdassa(double x)
    {
        QStringList l;
        // Positions are doubles, hence the tolerance. Texts come page by page in recorded order,
        // which the joined comparisons and last() depend on.
        for (const TallennettuSivu& s : tallennin->Sivut())
            for (const TallennettuTeksti& t : s.tekstit)
                if (qAbs(t.x - x) < 1e-9) l << t.teksti;
        return l;
    }
    Tallennin* tallennin = nullptr;
};

TEST_F(Ristiintarkistus, KaksiOsumaaJaPuuttuva)
{
    Kartta({"1000", "1700", "2650", "2700", "2800", "3000"});
    // A field takes a range, a comma list or both, and two fields together make a range. 1700 is
    // hit by 1000-1999 and by 1500 to 2999; 2650 and 2800 are hit by the latter and by the list.
    // 1000 and 2700 are hit once, 3000 by no row.
    Runko({R("*Vastaavaa"), R("**Rahoitus", "1000-1999"), R("**Muut", "1500", "2999"), R("**Lista", "2600-2699,2800")});
    SkriptatutVastaukset ui;
    // No declines the errors on paper and the cancelled title declines the listing, so the
    // recorder must end up without a job.
    ui->Vastaa(vbNo, QStringLiteral("Seuraavat tilit"));
    ui->PeruSyote(QStringLiteral("Tulostetaanko tarkistustuloste paperille?"));
    RistiintarkistaKarttaJaRunko();
    // In the dialog a missing account has two spaces after its number and a repeated one has one,
    // while the file uses two for both.
    EXPECT_EQ(ui->Naytetyt().first().teksti.toStdString(),
              std::string("Seuraavat tilit eivät ole tilirungossa:\n3000  Tili 3000\n"
                             "Seuraavat tilit ovat tilirungossa useammin kuin kerran:\n1700 Tili 1700\n"
                             "2650 Tili 2650\n2800 Tili 2800\n\nHaluatko virheet paperille?"));
    // Each a file of the run's own, of its kind.
    const QStringList nahty = naytetyt.tiedostot();
    ASSERT_EQ(nahty.size(), 2);
    EXPECT_EQ(TyotiedostonLaji(QFileInfo(nahty[0]).fileName()), QStringLiteral("~tilvir.tmp"));
    EXPECT_EQ(TyotiedostonLaji(QFileInfo(nahty[1]).fileName()), QStringLiteral("~tkatpr.tmp"));
    EXPECT_EQ(QFileInfo(nahty[0]).absolutePath(), QFileInfo(tmp("~tilvir.tmp")).absolutePath());
    EXPECT_EQ(LueRivit(nahty[0]).join('|').toStdString(),
              "Seuraavat tilit eivät ole tilirungossa:|3000  Tili 3000|||"
              "Seuraavat tilit ovat tilirungossa useammin kuin kerran:|1700  Tili 1700|2650  Tili 2650|"
              "2800  Tili 2800||");
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
}

// An unsaved edit counts: the check reads the frame as the window holds it.
TEST_F(Ristiintarkistus, KaikkiKerranJaMuokkausMukana)
{
    Kartta({"1000", "3000"});
    Runko({R("**A", "1000"), R("**B", "")});
    // Until this edit no row holds 3000, and the check would report it missing instead of giving
    // the O.K. message.
    KaudenTilirunko().setData(KaudenTilirunko().index(1, 1), QStringLiteral("3000"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("O.K.: kaikki tilit ovat tilirungossa kerran ja vain kerran!"));
    ui->PeruSyote();
    RistiintarkistaKarttaJaRunko();
}

TEST_F(Ristiintarkistus, YhdeksanPuuttuvaaJaTyhjaKartta)
{
    {
        istunto();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Määrittele ensin tilikartta."));
        RistiintarkistaKarttaJaRunko();
        EXPECT_TRUE(naytetyt.tiedostot().isEmpty());
    }
    // The frame holds none of these nine accounts. The dialog names 4001 to 4006 and counts the
    // rest, 9 - 6 = 3, while the file lists all nine between a heading and two empty lines.
    Kartta({"4001", "4002", "4003", "4004", "4005", "4006", "4007", "4008", "4009"});
    Runko({R("Tyhjä runko")});
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("sekä 3 muuta"));
    ui->PeruSyote();
    RistiintarkistaKarttaJaRunko();
    EXPECT_FALSE(ui->Naytetyt().first().teksti.contains(QStringLiteral("4007")));
    ASSERT_FALSE(naytetyt.tiedostot().isEmpty());
    EXPECT_EQ(LueRivit(naytetyt.tiedostot().first()).size(), 1 + 9 + 2);
}

// The listing of the viewer as a whole; a field holding SQL catches nothing.
TEST_F(Ristiintarkistus, ListausVastaaOdotettua)
{
    Kartta({"1000", "1700", "1910", "3000", "3100"});
    // Each row brings its own case: a range and a single number in one field (1910 and 1000), a
    // range over two fields (1700), an empty row, a range without accounts, and a row with nothing
    // but its last field.
    const QList<RunkoRivi> rivit = {R("VASTAAVAA#u"),
                                    R("*Rahat"),
                                    R("**Pankki", "1900-1999,1000"),
                                    R("**Muut", "1500", "1799"),
                                    R(""),
                                    R("**Tyhjä väli", "5000", "5999"),
                                    R("**Kaappaus", "1000' OR 1=1"),
                                    R("", "", "", "nollaus"),
                                    R("*Myynti", "3000-3999", "", "-1")};
    const QStringList l = TarkistuslistanRivit(LueTarkistettavaKartta(db()), rivit, QStringLiteral("kausi.qop"),
                                               QStringLiteral("runko.wtr"));
    EXPECT_EQ((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString(),
              Lue(QStringLiteral("odotetut/tarkistuslista.txt")).toStdString());
}

TEST_F(Ristiintarkistus, ListausPaperilleOmallaOtsikolla)
{
    Kartta({"1000", "1700"});
    Runko({R("Tase"), R("*Vastaavaa", "1000-1999"), R("************Syvä", "1700")});
    SkriptatutVastaukset ui;
    // 1700 is in both the range and the deep row, so the error question comes before the title.
    ui->Vastaa(vbNo);
    ui->Syota(QStringLiteral("Oma otsikko"), QStringLiteral("Otsikko:"));
    RistiintarkistaKarttaJaRunko();
    EXPECT_EQ(gTarkistusOtsikko, QStringLiteral("Oma otsikko"));
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    const QStringList rivit = tallennin->Sivut().first().Rivit();
    EXPECT_EQ(rivit.first(), QStringLiteral("Oma otsikko"));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Tilirunko = runko.wtr")));
    // A row's text stands at its star count plus 1 and its accounts one step further right: no
    // star gives 1, one star gives 2 with accounts at 3. Twelve stars count as 10, which gives 11
    // and 12.
    EXPECT_EQ(Kohdassa(1).last(), QStringLiteral("Tase"));
    EXPECT_EQ(Kohdassa(2).join('|').toStdString(), "Vastaavaa");
    EXPECT_EQ(Kohdassa(3).join('|').toStdString(), "1000|1700");
    EXPECT_EQ(Kohdassa(11).join('|').toStdString(), "Syvä");   // levels beyond 10 at the place of 10
    EXPECT_EQ(Kohdassa(12).join('|').toStdString(), "1700");
    EXPECT_EQ(Kohdassa(7).join('|').toStdString(), "Tili 1000|Tili 1700");
}

// ---- Frame printout ----

TEST_F(Ristiintarkistus, RunkolistausSarakkeetJaOtsikko)
{
    QList<RunkoRivi> rivit;
    for (int i = 1; i <= 57; ++i) rivit << R("**Rivi", "1000", "1999", "1");
    rivit << R("", "2000", "2999") << RunkoRivi{};
    KaudenTilirunko().Korvaa(rivit);
    KaudenTilirunko().AsetaNimi(QStringLiteral("runko.wtr"));
    TulostaTilirunkoPaperille();
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_EQ(Kohdassa(2).count(QStringLiteral("**Rivi")), 57);
    EXPECT_EQ(Kohdassa(12).count(QStringLiteral("1000")), 57);
    EXPECT_EQ(Kohdassa(14).count(QStringLiteral("1999")), 57);
    EXPECT_EQ(Kohdassa(16).count(QStringLiteral("1")), 57);
    // The row without text does not get its smallest account printed in this column.
    EXPECT_FALSE(Kohdassa(12).contains(QStringLiteral("2000")));
    const QStringList eka = tallennin->Sivut().first().Rivit();
    ASSERT_GE(eka.size(), 5);
    EXPECT_EQ(eka.mid(0, 5), (QStringList{"Tilinpäätösrunko", "Oy Testi Ab",
                                          "Tietokanta = " + kp.tietokantaPolku(), "Tilinpäätösrunko = runko.wtr",
                                          "Teksti Pienin tili Suurin tili Kerroin"}));
    for (int s = 0; s < tallennin->Sivut().size(); ++s)
        EXPECT_TRUE(tallennin->Sivut()[s].Rivit().contains(QStringLiteral("- %1 -").arg(s + 1)));
}

// A frame whose last row ends a page exactly prints no page holding only a foot.
TEST_F(Ristiintarkistus, EiSivuaPelkallaAlatunnisteella)
{
    // This run only measures how many rows fit on the first page. If 50 did, the second run would
    // print 100, which must fill two pages and start no third. The measure holds only while 200
    // rows are more than one page takes.
    KaudenTilirunko().Korvaa(QList<RunkoRivi>(200, R("Rivi")));
    TulostaTilirunkoPaperille();
    int sivulla = 0;
    const QList<TallennettuSivu> sivut = tallennin->Sivut();
    for (const TallennettuTeksti& t : sivut.first().tekstit) sivulla += t.teksti == QStringLiteral("Rivi");
    ASSERT_GT(sivulla, 0);
    // A fresh recorder keeps the measuring run's pages out of the count below.
    tallennin = &AsetaTallennin();
    KaudenTilirunko().Korvaa(QList<RunkoRivi>(2 * sivulla, R("Rivi")));
    TulostaTilirunkoPaperille();
    ASSERT_EQ(tallennin->Sivut().size(), 2);
    for (const TallennettuSivu& s : tallennin->Sivut()) EXPECT_TRUE(s.Rivit().contains(QStringLiteral("Rivi")));
}
