// The language of the VAT calculation texts and its window.
#include "common/pulmavahti.h"
#include "support/tiedostoapu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "platform/forms/ikkunat.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/frmALVlaskelmanKieli.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Checks how the Finnish texts of the VAT calculation are turned into Swedish or into the printout
// language. The Swedish table is tested directly, since its keys must match to the last blank. The
// fixture then sets up a company folder and a dictionary, and lookups go through
// ALVlaskelmaTeksti(), which follows the saved language settings. The last test writes those
// settings through the window and sees the lookups change. Dictionaries outlive a test, so the
// fixture forgets them both before and after.
QString U(const char* s) { return QString::fromUtf8(s); }

// A data root with a company folder and a printout dictionary that turns
// "Kuukausi" into "Monat" in language 1.
class AlvTekstiTesti : public ::testing::Test {
protected:
    TilapainenJuuri juuri;
    // Stays empty, so no delivered dictionary can mix with the one written in SetUp.
    QTemporaryDir toimitetut;

    void SetUp() override
    {
        UnohdaSanakirjat();
        AsetaToimitetutTiedostot(toimitetut.path());
        QDir(juuri.juuri()).mkdir("YRITYS");
        gTyoKansio = juuri.polku("YRITYS/");
        Kirjoita(juuri.polku("kielipap.csv"), "suomi;saksa\r\nKuukausi;Monat\r\n");
        Kirjoita(juuri.polku("YRITYS/kielipap.oma"), "KIELI = 1\r\n");
        // Comes after both files are written, since it sets up the printout language from them.
        KielelleAlustaPap();
    }
    void TearDown() override
    {
        UnohdaSanakirjat();
        AsetaToimitetutTiedostot(QString());
    }
    void Asetus(const char* sisalto) { Kirjoita(AlvKieliTiedosto(), sisalto); }
};

TEST(AlvRuotsiTaulu, RivitJaLeveydet)
{
    const auto& t = AlvRuotsiTaulu();
    EXPECT_EQ(t.size(), 107);  // a duplicate key would shrink the table

    // Text, padding and code form one key: 36 characters padded to 39, and "305 = " makes 45. The
    // Swedish text is padded to 65 instead, which gives 71.
    const QString k305 = U("Vero tavaraostoista muista EU-maista   305 = ");
    ASSERT_EQ(k305.size(), 45);
    const QString s305 = t.value(k305);
    EXPECT_EQ(s305.size(), 71);
    EXPECT_EQ(s305, U("Moms på varuinköp från andra EU-länder").leftJustified(65) + "305 = ");

    // The Swedish text fills all 39 columns, so the code follows with no blank between.
    EXPECT_EQ(t.value(U("Maksuperusteinen ALV                   337 = ")),
              U("Momsbeskattning enligt kontantprincipen337 = "));
    EXPECT_EQ(t.value(U("Alarajahuojennuksen hakemisen peruste  336 = ")),
              U("Lättnad vid den nedre gränsen p.g.a.   336 = "));
    // The two longer keys give the texts of the ordinary ones.
    EXPECT_EQ(t.value(U("Tavaroiden myynnit muihin EU-maihin").leftJustified(43) + "311 = "),
              t.value(U("Tavaran myynti muihin EU-maihin").leftJustified(39) + "311 = "));
    EXPECT_EQ(t.value(U("Palveluiden myynnit muihin EU-maihin").leftJustified(40) + "312 = "),
              t.value(U("Palveluiden myynti muihin EU-maihin").leftJustified(39) + "312 = "));
    EXPECT_EQ(t.value(U("MAKSETTAVA VERO").leftJustified(39) + "208 = " + QString(14, '_')),
              U("SKATT SOM SKALL BETALAS").leftJustified(46) + "208 = " + QString(14, '_'));
    EXPECT_EQ(t.value(U(" %:n vero")).size(), 16);
    // Without a code the 305 label keeps the periodic return's wording.
    EXPECT_EQ(t.value(U("Vero tavaraostoista muista EU-maista")), U("Moms på varuinköp från andra EU-länder"));
    // 304 and the import line of 310 have no rows.
    EXPECT_FALSE(t.contains(U("Vero tavaroiden maahantuonneista").leftJustified(39) + "304 = "));
}

TEST_F(AlvTekstiTesti, KieliValitaanAsetuksesta)
{
    // Each row gives the settings file, the text asked for and the text expected. A text with no
    // exact match comes back unchanged. When both options are True the printout language wins over
    // Swedish: "Monat", not "Månad".
    struct Tapaus {
        const char* asetus;  // nullptr: no file
        const char* teksti;
        const char* odotus;
    } tapaukset[] = {
        {nullptr, "Kuukausi", "Kuukausi"},
        {"optRuotsiksi = True\r\n", "Kuukausi", "Månad"},
        {"optRuotsiksi = True\r\n", "Kuukausi ", "Kuukausi "},   // a trailing blank too many
        {"optRuotsiksi = True\r\n", "kuukausi", "kuukausi"},     // letter case
        {"optRuotsiksi = True\r\n", "KORJAUKSEN SYY: ", "KORJAUKSEN SYY: "},  // one blank short
        {"optRuotsiksi = True\r\n", "KORJAUKSEN SYY:  ", "ORSAK TILL KORRIGERINGEN:  "},
        {"optRuotsiksi = True\r\n", "", ""},
        {"optRuotsiksi = true\r\n", "Kuukausi", "Kuukausi"},     // only "True" counts
        {"optPaperikielella = False\r\noptRuotsiksi = False\r\noptSuomeksi = True\r\n", "Vuosi", "Vuosi"},
        {"optPaperikielella = True\r\noptRuotsiksi = True\r\n", "Kuukausi", "Monat"},
        {"optPaperikielella = True\r\noptRuotsiksi = False\r\n", "Vuosi", "Vuosi"},  // not in the dictionary
    };
    for (const auto& c : tapaukset) {
        // Removes the setting of the previous row, which the nullptr row depends on. Nothing else
        // is reset, so a lookup must notice the changed file by itself.
        QFile::remove(AlvKieliTiedosto());
        if (c.asetus) Asetus(c.asetus);
        EXPECT_EQ(ALVlaskelmaTeksti(U(c.teksti)), U(c.odotus)) << (c.asetus ? c.asetus : "-") << c.teksti;
    }
}

TEST_F(AlvTekstiTesti, IkkunaTallentaaOKssaJaPalauttaa)
{
    auto* w = new frmALVlaskelmanKieli;
    EXPECT_TRUE(w->optSuomeksi->isChecked());
    EXPECT_EQ(w->txtNegTeksti->text(), U("HUOM! Maksettava summa negatiivinen!"));
    EXPECT_EQ(AlvNegTeksti(), U("HUOM! Maksettava summa negatiivinen!"));
    w->optRuotsiksi->setChecked(true);
    w->txtNegTeksti->setText(U("Palautus tulossa"));
    // Cancelling drops both changes: no file appears and the texts stay Finnish.
    w->cmdPeruuta_Click();
    Unload(w);
    EXPECT_FALSE(QFile::exists(AlvKieliTiedosto()));
    EXPECT_EQ(ALVlaskelmaTeksti(U("Kuukausi")), U("Kuukausi"));

    w = new frmALVlaskelmanKieli;
    w->optRuotsiksi->setChecked(true);
    w->txtNegTeksti->setText(U("Palautus tulossa"));
    w->cmdOK_Click();
    Unload(w);
    // Pins the whole file: the order of the rows, the line ends and the capital in "True", which
    // the lookup requires.
    EXPECT_EQ(Lue(AlvKieliTiedosto()), QByteArray("txtNegTeksti = Palautus tulossa\r\n"
                                                  "optPaperikielella = False\r\n"
                                                  "optRuotsiksi = True\r\n"
                                                  "optSuomeksi = False\r\n"));
    // The new language applies at once, without setting up the dictionaries again.
    EXPECT_EQ(ALVlaskelmaTeksti(U("Kuukausi")), U("Månad"));
    EXPECT_TRUE(AlvRuotsiksi());
    EXPECT_EQ(AlvNegTeksti(), U("Palautus tulossa"));

    // A fresh window can know the choices only from the file.
    w = new frmALVlaskelmanKieli;
    EXPECT_TRUE(w->optRuotsiksi->isChecked());
    EXPECT_EQ(w->txtNegTeksti->text(), U("Palautus tulossa"));
    Unload(w);
}

}  // namespace
