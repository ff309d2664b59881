/*
 * Runs the start of a print job, the page loop, the printer change and the landscape choice
 * against the recording printer, then checks the printer state and the recorded pages. Each test
 * builds a Tulostustesti first, writes kysytulo.oma before the call that reads it, and scripts an
 * answer where a dialog is due. Settings and results pass through globals and Printer(), so the
 * order of the steps matters; pages are read only after EndDoc.
 */
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "tulostusapu.h"

#include <gtest/gtest.h>

// The job start asks, keeps or takes the default printer as "kysytulo.oma"
// and a batch say, and prepares the printer whatever the answer.
TEST(Tulostustyo, AloitusKysyyTaiPitaaTulostimen)
{
    struct Tapaus {
        const char* nimi;
        const char* kysytulo;   // nullptr: no file
        bool erä;
        const char* vastaus;    // the script's printer choice; nullptr: none asked
        bool tulos;
        const char* tulostin;
    };
    const Tapaus tapaukset[] = {
        {"ei tiedostoa: kysytään", nullptr, false, "PDF-tiedosto", true, "PDF-tiedosto"},
        {"0: oletustulostin", "chkKysyTulostin = 0\r\n", false, nullptr, true, "Tallennin"},
        {"erä: tulostin pysyy", "chkKysyTulostin = 1\r\n", true, nullptr, true, "Muu"},
        {"peruttu", "chkKysyTulostin = 1\r\n", false, "", false, "Tallennin"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Tulostustesti testi;
        testi.tallennin.tulostimet << QStringLiteral("Muu");
        if (t.kysytulo)
            testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QString::fromUtf8(t.kysytulo));
        // Starting on "Muu" tells the outcomes apart: ending on "Tallennin" means the start went
        // back to the default, ending on "Muu" without a question means the batch flag kept the
        // printer.
        ASSERT_TRUE(Printer().ValitseTulostin(QStringLiteral("Muu")));
        gEiTulostinKysymysta = t.erä ? -1 : 0;
        // Values unlike those checked below, so that 0 and true can only come from the job start,
        // the cancelled one included.
        Printer().DrawStyle = 3;
        Printer().FontTransparent = false;
        SkriptatutVastaukset ui;
        if (t.vastaus)
            ui->ValitseTulostimeksi(QString::fromUtf8(t.vastaus));
        EXPECT_EQ(fe_AloitaTulostus(), t.tulos);
        // "" is a non-null answer: the cancelled case counts one question, while nullptr requires
        // that the dialog was never reached.
        EXPECT_EQ(testi.kysyttiin, t.vastaus ? 1 : 0);
        EXPECT_EQ(Printer().DeviceName(), QString::fromUtf8(t.tulostin));
        EXPECT_EQ(Printer().DrawStyle, 0);
        EXPECT_TRUE(Printer().FontTransparent);
        gEiTulostinKysymysta = 0;
    }
}

// With the question turned off the start takes the default printer, here an unusable one. It shows
// the error and returns false, yet gTulostusAloitettu is -1, so that flag alone does not mean a
// usable printer.
TEST(Tulostustyo, KelvotonTulostinIlmoitetaanJaLippuAsetetaan)
{
    Tulostustesti testi;
    testi.tallennin.kelvottomat << QStringLiteral("Tallennin");
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Pulma: Tulostinta ei löydy."));
    EXPECT_FALSE(fe_AloitaTulostus());
    EXPECT_EQ(gTulostusAloitettu, -1);
}

TEST(Tulostustyo, Virhe482HiljennysLuetaanKerranJaKopiotValitaan)
{
    Tulostustesti testi;
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QStringLiteral("chkHiljennaMicrosoftPrintToPDF482 = 1\r\n"));
    testi.tallennin.tulostimet << QStringLiteral("Laser");
    // The copies are cut to a whole number: "2,9" gives 2, where rounding would give 3.
    testi.kopiot = QStringLiteral("2,9");
    // Preset to -1 so that the 0 checked later proves the start wrote it.
    gVirhe482Hiljennetty = -1;
    {
        SkriptatutVastaukset ui;
        ui->ValitseTulostimeksi(QStringLiteral("Laser"));
        ASSERT_TRUE(fe_AloitaTulostus());
    }
    EXPECT_EQ(gHiljennaVirhe482, QStringLiteral("kyllä"));
    EXPECT_EQ(gVirhe482Hiljennetty, 0);
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Laser"));
    EXPECT_EQ(Printer().Copies(), 2);
    // Read once: a changed file does not change it in the same run.
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QStringLiteral("chkHiljennaMicrosoftPrintToPDF482 = 0\r\n"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseTulostimeksi(QStringLiteral("Laser"));
        ASSERT_TRUE(fe_AloitaTulostus());
    }
    EXPECT_EQ(gHiljennaVirhe482, QStringLiteral("kyllä"));
}

// A page loop: rows to the break rule, footer, a new page keeping the font
// but not italic; se_Print advances by 1.1 × the width of "dq".
TEST(Tulostustyo, SivusilmukkaJaSePrint)
{
    Tulostustesti testi;
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
    FonttiAlustaNormaali();
    FonttiNormaaliksi();
    ASSERT_TRUE(fe_AloitaTulostus());
    FonttiNormaaliksi();
    AsetaReunukset();
    Tulostin& p = Printer();

    p.CurrentY = 2;
    const double leveys = p.TextWidth(QStringLiteral("dq"));
    se_Print(QStringLiteral("a"));
    se_Print(QStringLiteral("b"));
    EXPECT_NEAR(p.CurrentY, 2 + 2 * 1.1 * leveys, 1e-9);
    // One step is smaller than the text height, so the check above would fail if se_Print advanced
    // by the height of a row.
    EXPECT_LT(1.1 * leveys, p.TextHeight(QStringLiteral("dq")));

    p.CurrentX = 0;
    p.CurrentY = 0;
    int rivi = 0;
    while (p.Page() == 1) {
        // Y is 0 only at the top of a page; the first row is moved down to 1.0.
        if (p.CurrentY == 0)
            p.CurrentY = 1.0;
        p.CurrentX = gVasenReuna;
        p.Print(QStringLiteral("Rivi %1").arg(++rivi));
        // Print has already moved CurrentY to where the next row would start, so the test asks
        // whether that row still fits above the bottom area.
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - p.TextHeight(QStringLiteral("dq"))) {
            p.Print();
            TulostaFooter();
            p.FontBold = true;
            p.FontItalic = true;
            p.FontSize = 11;
            se_UusiSivuFonttiSailyttaen();
        }
    }
    EXPECT_EQ(p.CurrentY, 0);
    EXPECT_EQ(p.FontSize, 11);
    EXPECT_TRUE(p.FontBold);
    // Page 2 is still untouched at Y 0, and "aloitus" then adds no page: the number stays 2 and
    // two pages are recorded in all.
    se_UusiSivuFonttiSailyttaen(QStringLiteral("aloitus"));
    EXPECT_EQ(p.Page(), 2);
    p.Print(QStringLiteral("Toinen sivu"));
    p.EndDoc();
    ASSERT_EQ(testi.tallennin.Sivut().size(), 2);
    const QStringList eka = testi.tallennin.Sivut()[0].Rivit();
    EXPECT_EQ(eka.last(), QStringLiteral("- 1 -"));
    // The empty Print before the footer leaves no row in Rivit(), so the last numbered row comes
    // right before "- 1 -".
    EXPECT_EQ(eka.at(eka.size() - 2), QStringLiteral("Rivi %1").arg(rivi));
    // The footer rule lies at ScaleHeight − 1.5 between the margins.
    const TallennettuViiva v = testi.tallennin.Sivut()[0].viivat.first();
    // On a page 28.7 high the rule lies at 27.2 and runs from 1.5 to 19.2.
    EXPECT_NEAR(v.y1, 28.7 - 1.5, 1e-9);
    EXPECT_NEAR(v.x1, 1.5, 1e-9);
    EXPECT_NEAR(v.x2, 20 - 0.8, 1e-9);
}

// A printout whose header fails ends its job there, and the rest of it
// cannot open a second job without a header.
TEST(Tulostustyo, EpaonnistunutOtsikkoEiAvaaToistaTyota)
{
    Tulostustesti testi;
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"), QStringLiteral("chkKysyTulostin = 0\r\n"));
    ASSERT_TRUE(fe_AloitaTulostus());
    // Made unusable only after the start has succeeded, so the failure comes at the first print.
    testi.tallennin.kelvottomat << QStringLiteral("Tallennin");
    {
        PulmaVahti vahti;
        se_Print(QStringLiteral("Otsikko"));   // the job cannot start: logged
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("se_Print")));
    }
    // The printer works again, but the failed job stays closed: neither this row nor EndDoc
    // records anything until fe_AloitaTulostus is called anew.
    testi.tallennin.kelvottomat.clear();
    se_Print(QStringLiteral("Rivi"));
    Printer().EndDoc();
    EXPECT_TRUE(testi.tallennin.Tyot().isEmpty());
    // The next job start prints again.
    ASSERT_TRUE(fe_AloitaTulostus());
    se_Print(QStringLiteral("Uusi"));
    Printer().EndDoc();
    EXPECT_EQ(testi.tallennin.Tyot().size(), 1);
}

// The name is matched without regard to case, and the change resets the font to Times New Roman 10
// even after a size of 14. An unknown name leaves the printer as it is; a null name returns to the
// one in use before the first change.
TEST(Tulostustyo, VaihdaTulostinMuistaaEnsimmaisen)
{
    Tulostustesti testi;
    testi.tallennin.tulostimet << QStringLiteral("Vaaka");
    Printer().FontSize = 14;
    se_VaihdaTulostin(QStringLiteral("vaaka"));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Vaaka"));
    EXPECT_EQ(Printer().FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(Printer().FontSize, 10);
    EXPECT_FALSE(Printer().FontTransparent);
    se_VaihdaTulostin(QStringLiteral("ei ole"));
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Vaaka"));
    se_VaihdaTulostin(QString());
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tallennin"));
}

// Without a landscape printer in kysytulo.oma the current printer is turned to orientation 2; with
// chkVaakaKirjoitin = 1 the named printer is taken instead. The second call sees the file written
// after the first.
TEST(Tulostustyo, VaakasuuntaTulostimellaTaiSuunnalla)
{
    Tulostustesti testi;
    testi.tallennin.tulostimet << QStringLiteral("Vaaka");
    AsetaTulostusVaakasuuntaan();
    EXPECT_EQ(Printer().Orientation(), 2);
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"),
                          QStringLiteral("chkVaakaKirjoitin = 1\r\ncboVaakaKirjoitin = Vaaka\r\n"));
    AsetaTulostusVaakasuuntaan();
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Vaaka"));
}
