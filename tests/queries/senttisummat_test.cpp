// Amounts below a cent in the checks and totals that add up stored euros:
// each sum is rounded once, so a row's fraction of a cent neither hides a
// difference nor makes one, and the found row is looked up with the rounding
// it was found with.
#include "hakukirjanpito.h"

#include "platform/system/tyotiedostot.h"
#include "queries/project/poiminta.h"
#include "queries/search/dkerot.h"

namespace {

// One voucher of account 1910: its debit and credit rows.
struct SenttiTapaus {
    const char* nimi;
    std::vector<double> debet, kredit;
    const char* dkRivi;   // the check's line, "" when the voucher balances
    const char* haku;     // the account search's caption tail
    qint64 poimintaDebet, poimintaKredit, ryhma;  // the project report's sums, in cents
};

} // namespace

TEST_F(HakuTesti, AlleSentinRivitSummataanEuroinaJaPyoristetaanKerran)
{
    const SenttiTapaus tapaukset[] = {
        {"100,004 / 100,00: a difference below a cent is still one", {100.004}, {100.0}, "1  (0,00)\r\n",
         " - 2 riviä / Debet  100,00 EUR  /  Kredit 100,00 EUR  /  erotus 0,00 EUR  /  Rivit yht 200,00 EUR", 10000,
         10000, 0},
        {"0,005 + 0,005 / 0,01 balances", {0.005, 0.005}, {0.01}, "",
         " - 3 riviä / Debet  0,01 EUR  /  Kredit 0,01 EUR  /  erotus 0,00 EUR  /  Rivit yht 0,02 EUR", 1, 1, 0},
        {"50,005 + 50,005 / 100,01 balances", {50.005, 50.005}, {100.01}, "",
         " - 3 riviä / Debet  100,01 EUR  /  Kredit 100,01 EUR  /  erotus 0,00 EUR  /  Rivit yht 200,02 EUR", 10001,
         10001, 0},
        {"whole cents as before", {12.34, 0.66}, {10.0}, "1  (3,00)\r\n",
         " - 3 riviä / Debet  13,00 EUR  /  Kredit 10,00 EUR  /  erotus 3,00 EUR  /  Rivit yht 23,00 EUR", 1300, 1000,
         300},
    };
    const QString taulu = QStringLiteral("pvk03_maaliskuu");
    db().Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
    db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi, Rahayksikkö) VALUES ('Kausi', 'EURO')"));
    const QString ryhmat = YritysKansioPolku() + QStringLiteral("poimryh2.oma");
    VarmistaRyhmatiedosto(ryhmat);
    Tietokanta::Avaa(ryhmat)->Suorita(
        QStringLiteral("INSERT INTO \"Ryhmäsaldot\" (Otsikko, Tilit, Kerroin) VALUES ('Pankki', '1910', '')"));

    for (const SenttiTapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        std::vector<HakuRivi> rivit;
        for (double s : t.debet) rivit.push_back({1, "1.3.2026", "", "", "1910", "****", s});
        for (double s : t.kredit) rivit.push_back({1, "1.3.2026", "", "", "****", "1910", s});
        LisaaRivit(db(), taulu, rivit);

        const auto erot = DkErot(db(), taulu, false);
        EXPECT_EQ(erot.empty() ? QString() : DkEroRivi(erot.front(), false), QString::fromUtf8(t.dkRivi));

        const QString polku = UusiHaku();
        TilinHakualue alue;
        alue.tamaPaivakirja = true;
        HaeTilinRivit(istunto(), QStringLiteral("1910"), alue, polku);
        EXPECT_EQ(TilinHaunOtsikkolisa(LaskeTilinHakusummat(*Tietokanta::Avaa(polku), QStringLiteral("1910"))),
                  QString::fromUtf8(t.haku));

        PoimintaValinnat v;
        v.kentta = 0;
        v.polut[0] = kp.tietokantaPolku();
        std::array<QStringList, 6> listat;
        listat[0] = PoimintaPaivakirjat(v.polut[0]).value_or(QStringList());
        v.valitut[0] = {false, false, true};
        OmaValiaikainen tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~poimint.tmp"));
        ASSERT_EQ(PoimiRivit(v, listat, tyo.Polku()), qint64(rivit.size()));
        auto poiminta = Tietokanta::Avaa(tyo.Polku());
        const auto tilit = PoimintaTilienSaldot(*poiminta, db());
        ASSERT_EQ(tilit.size(), 1u);
        EXPECT_EQ(tilit[0].debet, t.poimintaDebet);
        EXPECT_EQ(tilit[0].kredit, t.poimintaKredit);
        const auto g = PoimintaRyhmasaldot(*poiminta, *Tietokanta::Avaa(ryhmat));
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].saldo, t.ryhma);
    }
}

// The search's found row is found again in the journal whatever its fraction
// of a cent: both sides of the comparison round alike.
TEST_F(HakuTesti, LoydettyRiviLoytyyPaivakirjastaAlleSentinSummalla)
{
    const QString taulu = QStringLiteral("pvk03_maaliskuu");
    LisaaRivit(db(), taulu,
               {{7, "1.3.2026", "", "", "1910", "3000", 0.004999999999999999},
                {8, "1.3.2026", "", "", "1910", "3000", 2.675}});
    const QString polku = UusiHaku();
    TilinHakualue alue;
    alue.tamaPaivakirja = true;
    ASSERT_EQ(HaeTilinRivit(istunto(), QStringLiteral("1910"), alue, polku), 2);
    auto haku = Tietokanta::Avaa(polku);
    const auto jarjestys = db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1 ORDER BY Rivijarjestys").arg(Lainaa(taulu)));
    const auto loydetyt = haku->Rivit(QStringLiteral("SELECT Rivijarjestys FROM hakutulos ORDER BY Rivijarjestys"));
    ASSERT_EQ(loydetyt.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(LoydonPaivakirjanRivi(istunto(), *haku, loydetyt[i].value(0).toLongLong()),
                  std::optional<qint64>(jarjestys[i].value(0).toLongLong()));
}
