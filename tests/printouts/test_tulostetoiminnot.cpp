// The print menu items of the journal window are reachable by name.
#include "platform/forms/toiminnot.h"
#include "printouts/tulostetoiminnot.h"

#include <gtest/gtest.h>

// Registers the print actions and then looks up each expected name. Registration must come first,
// as the lookup goes by text: a name that is misspelt or left out is not noticed by the compiler,
// but fails here and is shown in the message.
TEST(Tulostetoiminnot, ValikonKohdatRekisteroidaan)
{
    RekisteroiTulosteToiminnot();
    for (const char* nimi :
         {"menuTulostaSaldoluRuudulle", "menuTulostaSaldoluPaperille", "menuTulostaSaldoluLeikeTasa",
          "menuTulostaSaldoluLeikeTab", "menuTulostaSaldoluLevylleTasa", "menuTulostaSaldoluLevylleTab",
          "menuTulostaSaldoluLevylleErotin", "mnuPvkTilinniminRuudulle", "mnuPvkTilinniminPaperille",
          "mnuPvkTilinniminLeikeTab", "menuTulostaTiliontitosite", "mnuTulostaMuistiotosite", "menuTositetarrat",
          "mnuVientimuistio", "menuTiedostoMuistiotosite", "TulostaKirjausmakrot", "TulostaSaldoluetteloPaperille",
          "TilinnimiPvkPaperille"})
        EXPECT_TRUE(OnToiminto(QString::fromLatin1(nimi))) << nimi;
}
