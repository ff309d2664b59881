// Merging another journal: numbers shifted with their gaps, amounts
// converted, rows placed by the cursor row's key.
#include "tuonti_apu.h"

#include "imports/yhdistapvk.h"
#include "platform/db/virhe.h"

namespace {

// Two journals in one database: the source "lahde" with vouchers 101, 101 and 103, and the open
// "tammikuu" with three rows of voucher 1.
class Yhdista : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        paivakirjat::Luo(istunto(), QStringLiteral("pvk02_lahde"));
        // Emptied so that the source holds exactly the rows added below.
        TyhjennaPvk(QStringLiteral("pvk02_lahde"));
        // A repeated number and a gap, both of which the renumbering must keep. The amount 594.57
        // is 100 euros in marks at 5.94573.
        for (int n : {101, 101, 103})
            LisaaRivi(istunto(), Rivi(n, "", "4000", "1910", 594.57, QStringLiteral("L%1").arg(n)));
        // LisaaRivi writes to the journal that is open, so the target must be opened before its
        // own rows are added.
        paivakirjat::Avaa(istunto(), QStringLiteral("pvk01_tammikuu"));
        for (const char* s : {"O'Brien", "O'Brien", "C"})
            avaimet.push_back(LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 10.0, QString::fromUtf8(s))));
    }
    // Keys of the target's rows in insertion order; the two O'Brien rows can be told apart only by
    // these.
    std::vector<qint64> avaimet;
};

TEST_F(Yhdista, SiirtoJaSijoitusAvaimella)
{
    EXPECT_EQ(LahdePaivakirjat(kp.tietokantaPolku()), QStringList({"tammikuu", "lahde"}));
    const std::vector<PvkRivi> lahde = LueLahdePaivakirja(kp.tietokantaPolku(), QStringLiteral("lahde"));
    YhdistaValinnat v;
    v.tosnoMuutetaan = true;
    // The lowest source number becomes 1 and the others move by the same amount: 101 gives 1 and
    // 103 gives 3, with no 2.
    v.tosnoAlkaa = 1;
    v.ennenAvainta = avaimet[1];  // a row repeated above the cursor, with an apostrophe
    istunto().AsetaNykyinenRivi(avaimet[1]);
    const Kirjaustulos k = KirjaaTuontiera(istunto(), YhdistettavaEra(lahde, kp.tietokantaPolku(), v));
    EXPECT_EQ(Numerot(), QStringList({"1 O'Brien", "1 L101", "1 L101", "3 L103", "1 O'Brien", "1 C"}));
    EXPECT_EQ(istunto().NykyinenRivi(), k.ensimmainen);
    EXPECT_EQ(LueRivi(istunto(), k.ensimmainen)[kSelite1].toString(), "L101");
    SaldotTasmaavat();

    // At the first row: the cursor on the first merged row.
    v.tosnoMuutetaan = false;
    v.ennenAvainta = avaimet[0];
    // Without renumbering the row keeps its 101, and it lands above the journal's old first row.
    const Kirjaustulos alku = KirjaaTuontiera(istunto(), YhdistettavaEra({lahde.front()}, "x", v));
    EXPECT_EQ(Numerot().front(), "101 L101");
    EXPECT_EQ(istunto().NykyinenRivi(), alku.ensimmainen);
}

TEST_F(Yhdista, MuunnosMarkoistaEuroihin)
{
    YhdistaValinnat v;
    // Marks to euros: 594.57 / 5.94573 rounds to 100.00, and the old amount is kept in the second
    // text.
    v.rahaMuunnos = 1;
    const Tuontiera e = Purettu(YhdistettavaEra(LueLahdePaivakirja(kp.tietokantaPolku(), QStringLiteral("lahde")), "x", v));
    ASSERT_EQ(e.rivit.size(), 3u);
    EXPECT_EQ(e.rivit[0].rivi[kSumma].toDouble(), 100.0);
    EXPECT_EQ(e.rivit[0].rivi[kSelite2].toString(), "594,57 mk");
    EXPECT_EQ(e.rivit[2].rivi[kTositenumero].toLongLong(), 103);
    // The other direction: 100 * 5.94573 = 594.573, stored as 594.57.
    v.rahaMuunnos = 2;
    EXPECT_EQ(Purettu(YhdistettavaEra({Rivi(1, "", "1", "2", 100.0)}, "x", v)).rivit[0].rivi[kSumma].toDouble(), 594.57);
    KirjaaTuontiera(istunto(), e);
    EXPECT_EQ(Numerot().size(), 6);
    SaldotTasmaavat();

    // An unknown source journal throws instead of reading as an empty one.
    EXPECT_THROW(LueLahdePaivakirja(kp.tietokantaPolku(), QStringLiteral("ei ole")), Virhe);
}

}  // namespace
