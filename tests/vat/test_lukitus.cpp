// Another program holding the period database: every VAT posting waits the
// busy timeout once, reports the failure once and leaves the rows, the
// balances and the hand-over flags as they were.
#include "alv_apu.h"

#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "support/toisenlukko.h"
#include "vat/alvlaskelma.h"
#include "vat/nettokirjaus.h"

namespace {

class LukitusTesti : public AlvTesti {};

TEST_F(LukitusTesti, ToisenYhteydenLukkoTorjuuKirjauksetKerran)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 1000.0));
    const qint64 sisalla = Kirjaa(Rivi(2, "", "4000", "1910", 124.0));
    Kirjaa(Rivi(3, "", "1760", "1910", 300.0));
    const qint64 vika = Kirjaa(Rivi(4, "", "4000", "", 124.0));
    const auto rivit = Kaikki();
    const auto saldot = Saldot();
    db().AsetaOdotus(50);  // the tests need not wait five seconds

    struct Kirjaus {
        const char* nimi;
        std::function<void()> aja;
    };
    const Kirjaus kirjaukset[] = {
        {"jako", [&] {
             istunto().AsetaNykyinenRivi(vika);
             EXPECT_FALSE(HoidaNettokirjausDebet(istunto(), QStringLiteral("4000"), 9).jaettu);
         }},
        {"merkintä", [&] {
             istunto().AsetaNykyinenRivi(sisalla);
             HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("4000"), QStringLiteral("1910"), QStringLiteral("124"));
         }},
        {"laskelma", [&] { TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille")); }},
    };
    auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
    // The other connection holds the write lock, so the first write waits;
    // or it is in the middle of reading, so the commit waits (and the
    // database layer rolls the transaction back).
    const std::pair<const char*, bool> lukot[] = {{"kirjoittaa", true}, {"lukee", false}};
    for (const auto& [lukko, kirjoittaa] : lukot) {
        for (const Kirjaus& k : kirjaukset) {
            SCOPED_TRACE(std::string(lukko) + " " + k.nimi);
            std::unique_ptr<ToisenLukko> kirjoittaja;
            std::unique_ptr<Lukija> luku;
            if (kirjoittaa) {
                kirjoittaja = std::make_unique<ToisenLukko>(kp.tietokantaPolku());
            } else {
                luku = std::make_unique<Lukija>(*toinen, QStringLiteral("SELECT Tilinumero FROM Tilikartta"));
                ASSERT_TRUE(luku->Seuraava());
            }
            {
                PulmaVahti vahti;
                k.aja();
                ASSERT_EQ(vahti.naytot.size(), 1);
                EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Tietokantaa ei voi lukita")))
                    << vahti.naytot[0].pulma.toStdString();
            }
            kirjoittaja.reset();
            luku.reset();
            EXPECT_EQ(db().Syvyys(), 0);
            EXPECT_EQ(Kaikki(), rivit);
            EXPECT_EQ(Saldot(), saldot);
            EXPECT_EQ(gAlvRiviLisays, 0);
            EXPECT_EQ(gNettoRivitLisatty, 0);
            EXPECT_EQ(gNettoKirjausKesken, 0);
        }
    }
    // Free again: the split goes through.
    istunto().AsetaNykyinenRivi(vika);
    EXPECT_TRUE(HoidaNettokirjausDebet(istunto(), QStringLiteral("4000"), 9).jaettu);
    EXPECT_EQ(Rivit().mid(3), (QStringList{"4000/****/100.00/", "1760/****/24.00/", "///"}));
    SaldotKuinUudelleenlaskettuna();
}

}  // namespace
