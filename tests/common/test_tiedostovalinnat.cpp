// File and folder choice: where the dialogs start, their filters, the
// choice in its own letter case, the default extension and cancelling.
#include "support/skripti.h"

#include "common/tiedostovalinnat.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using L = VuorovaikutusSkripti::Laji;

TEST(Tiedostovalinnat, TekstikentanValinnat)
{
    QLineEdit txt;
    SkriptatutVastaukset ui;
    txt.setText("tilit.csv");
    ui->ValitseAvattava("/Data/Tili.CSV", "Valitse tilit");
    se_ValitseTiedosto(&txt, "/home/kp", "Valitse tilit", "CSV-tiedostot", "csv");
    EXPECT_EQ(txt.text(), "/Data/Tili.CSV");  // letter case kept
    ASSERT_EQ(ui->Naytetyt().size(), 1);
    EXPECT_EQ(ui->Naytetyt()[0].laji, L::Avaa);
    EXPECT_EQ(ui->Naytetyt()[0].alku, "/home/kp/tilit.csv");
    EXPECT_EQ(ui->Naytetyt()[0].suodatin, "CSV-tiedostot (*.csv)|*.csv||");

    // The caller's whole filter passes unchanged; a cancel keeps the box.
    ui->ValitseTallennettava("", "Tallenna");
    se_SyotaTiedosto(&txt, "/home/kp", "Tallenna", "ei käytetä", "Tekstit (*.txt)|*.txt|Kaikki (*.*)|*.*");
    EXPECT_EQ(txt.text(), "/Data/Tili.CSV");
    EXPECT_EQ(ui->Naytetyt()[1].laji, L::Tallenna);
    EXPECT_EQ(ui->Naytetyt()[1].alku, "/Data/Tili.CSV");  // a path of its own wins over the folder
    EXPECT_EQ(ui->Naytetyt()[1].suodatin, "Tekstit (*.txt)|*.txt|Kaikki (*.*)|*.*");

    // Folders: the box's folder is the start, the choice comes with a closing "/".
    txt.setText("/Data");
    ui->ValitseKansioksi("/Arkisto/Vanhat", "kansioon");
    se_ValitseHakemisto(&txt, "/home/kp", "Mene kansioon ja paina Avaa");
    EXPECT_EQ(txt.text(), "/Arkisto/Vanhat/");
    EXPECT_EQ(ui->Naytetyt()[2].alku, "/Data");
    ui->ValitseKansioksi("", "kansioon");
    se_ValitseHakemisto(&txt, "/home/kp", "Mene kansioon ja paina Avaa");
    EXPECT_EQ(txt.text(), "/Arkisto/Vanhat/");
}

TEST(Tiedostovalinnat, FunktioidenAlutJaTarkenne)
{
    SkriptatutVastaukset ui;
    struct Tapaus {
        const char* alku;
        const char* odotettu;
    } tapaukset[] = {
        {"?/opt/ohjelmat/muistio.exe", "/opt/ohjelmat/muistio.exe"},
        {"*/opt/ohjelmat/muistio.exe", "/opt/ohjelmat"},
        {"/opt/ohjelmat", "/opt/ohjelmat"},
        {"?muistio.exe", "muistio.exe"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.alku);
        ui->ValitseAvattava("/x/Valittu.TXT");
        EXPECT_EQ(fe_AvaaTiedosto(t.alku, "Avaa", "Tekstit", "txt"), "/x/Valittu.TXT");
        EXPECT_EQ(ui->Naytetyt().last().alku, t.odotettu);
    }
    ui->ValitseAvattava("");
    EXPECT_EQ(fe_AvaaTiedosto("/opt", "Avaa", "Tekstit", "txt"), "");

    // Save: the extension for a name typed without one, always the built filter.
    ui->ValitseTallennettava("/kp/Runko");
    EXPECT_EQ(fe_TallennaNimella("?/kp/vanha.wtr", "Tallenna", "Tilinpäätösrungot", "wtr"), "/kp/Runko.wtr");
    EXPECT_EQ(ui->Naytetyt().last().alku, "/kp/vanha.wtr");
    EXPECT_EQ(ui->Naytetyt().last().suodatin, "Tilinpäätösrungot (*.wtr)|*.wtr||");
    ui->ValitseTallennettava("/kp/Runko.TXT");
    EXPECT_EQ(fe_TallennaTiedosto("muistio.txt", "/kp", "Tallenna", "Tekstit", "txt"), "/kp/Runko.TXT");
    EXPECT_EQ(ui->Naytetyt().last().alku, "/kp/muistio.txt");
    ui->ValitseTallennettava("");
    EXPECT_EQ(fe_TallennaTiedosto("muistio.txt", "/kp", "Tallenna", "Tekstit", "txt"), "");
}
