// The problem dialog's print button and its failure message.
#include "pulmavahti.h"
#include "support/skripti.h"
#include "tulostinapu.h"

#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "platform/system/jarjestelma.h"

#include <gtest/gtest.h>

// The print button is pressed while the dialog is up, with the printer choice answered by the
// script. The recorder then holds the page's lines in place of paper.
TEST(PulmaTulostus, TulostaaOtsikonVaiheenJaPulman)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    AsetaTestitallennin();
    SkriptatutVastaukset ui;
    ui->ValitseTulostimeksi(QStringLiteral("Tallennin"));
    vahti.toiminto = [](frmPulma& f) { f.cmdTulosta_Click(); };

    se_KirjaaPulma(Virhe(3050, QStringLiteral("Ei lukittu")), 9, QStringLiteral("m"), QStringLiteral("r"),
                   QStringLiteral("avaus"));

    // The lines are taken before the printers are restored, and both happen before the first
    // ASSERT, which would otherwise leave the recorder in place on failure.
    const QStringList rivit = TallennetutRivit();
    PalautaTulostimet();
    ASSERT_FALSE(rivit.isEmpty());
    EXPECT_EQ(rivit.first(), gOhjelmanNimi + QStringLiteral(" - virheraportti"));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Vaihe:Vaihe: avaus")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Ei lukittu")));
    // The hints of error 3050 are printed although the log leaves them out.
    EXPECT_TRUE(rivit.contains(QStringLiteral("Virheilmoituksen voi aiheuttaa")));
}

// The choice ends without a printer, and then not even the heading may reach the recorder.
TEST(PulmaTulostus, PeruttuTulostinvalintaEiTulosta)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    AsetaTestitallennin();
    SkriptatutVastaukset ui;
    ui->ValitseTulostimeksi(QString());
    vahti.toiminto = [](frmPulma& f) { f.cmdTulosta_Click(); };

    se_KirjaaPulma(Virhe(5, QStringLiteral("x")), 1, QStringLiteral("m"), QStringLiteral("r"));

    EXPECT_TRUE(TallennetutRivit().isEmpty());
    PalautaTulostimet();
}

// The recorder stands in for the operating system, so the page that the second button opens is
// only noted down. The previous one is put back before the checks because tallennin is local.
TEST(PulmaTulostus, NapitIlmanPalveluitaKertovatViestilla)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* vanha = AsetaJarjestelmanTallennin(&tallennin);
    vahti.toiminto = [](frmPulma& f) {
        f.cmdAsenna6_Click();
        f.cmdRizaziv_Click();
    };
    se_KirjaaPulma(Virhe(5, QStringLiteral("x")), 1, QStringLiteral("m"), QStringLiteral("r"));
    AsetaJarjestelmanTallennin(vanha);
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("päivitysasennus 6-versioon")));
    // No remote-support client here: its download page opens.
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Etätukiohjelmaa ei löytynyt")));
    // One call from two buttons: the install button gives only its message.
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_EQ(tallennin.kutsut[0].kohde, fe_NettiOsoite(nettiosoite::EtatukiLataus));
}

// These two numbers bring a message of their own besides the problem window, so two reports give
// two messages and two dialogs. Error 94 explains a null value and 3014 asks the user to close the
// program.
TEST(PulmaTulostus, Virhe94Ja3014AntavatIlmoituksensa)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    se_KirjaaPulma(Virhe(94, QStringLiteral("Invalid use of Null")), 1, QStringLiteral("m"), QStringLiteral("r"));
    se_KirjaaPulma(Virhe(3014, QStringLiteral("Can't open any more tables.")), 2, QStringLiteral("m"), QStringLiteral("r"));
    const auto& naytetyt = ui->Naytetyt();
    ASSERT_EQ(naytetyt.size(), 2);
    EXPECT_TRUE(naytetyt[0].teksti.startsWith(QStringLiteral("Pulma 94. Invalid use of null.\nJossain taulukossa")));
    EXPECT_TRUE(naytetyt[1].teksti.startsWith(QStringLiteral("Pulma 3014. Sammuta ohjelma")));
    EXPECT_EQ(vahti.naytot.size(), 2);
}

TEST(PulmaTulostus, IkkunallaSeitsemanNappiaOmillaTeksteillaan)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    QStringList loydetyt;
    vahti.toiminto = [&](frmPulma& f) {
        const struct {
            // The "&" marks the shortcut letter, so a changed shortcut fails the test as well as a
            // changed word.
            const char *nimi, *teksti;
        } napit[] = {
            {"cmdOK", "&OK"},
            {"cmdTulosta", "&Tulosta"},
            {"cmdLeikepoydalle", "Lei&kepöydälle"},
            {"cmdNettineuvot", "&Nettineuvot"},
            {"cmdAsenna6", "&Asenna 6-version paketti"},
            {"cmdRizaziv", "&etäTamlor"},
            {"cmdLopeta", "&Lopeta"},
        };
        for (const auto& n : napit) {
            SCOPED_TRACE(n.nimi);
            const auto* nappi = f.findChild<QPushButton*>(QString::fromLatin1(n.nimi));
            ASSERT_NE(nappi, nullptr);
            EXPECT_EQ(nappi->text(), QString::fromUtf8(n.teksti));
            loydetyt << nappi->objectName();
        }
        for (const char* nimi : {"lblPulma", "lblVaihe", "lblurl", "lblAppPath"})
            EXPECT_NE(f.findChild<QLabel*>(QString::fromLatin1(nimi)), nullptr) << nimi;
        // Counting the buttons catches an extra one that the table does not know.
        EXPECT_EQ(f.findChildren<QPushButton*>().size(), 7);
    };
    se_KirjaaPulma(Virhe(5, QStringLiteral("x")), 1, QStringLiteral("m"), QStringLiteral("r"));
    // A failed ASSERT inside the lambda leaves only the lambda. This count also fails if the
    // lambda never ran.
    EXPECT_EQ(loydetyt.size(), 7);
}
