// The journal searches into the run's own search file: the row condition, the scopes and
// their order, and the account search with its totals.
#include "hakukirjanpito.h"

#include "queries/search/haku.h"

#include <QFile>

namespace {

// The voucher numbers of `hakutulos` in stored order.
std::vector<qint64> Numerot(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku);
    std::vector<qint64> t;
    for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT Tositenumero FROM hakutulos ORDER BY Rivijarjestys")))
        t.push_back(r.value(0).toLongLong());
    return t;
}

using V = std::vector<qint64>;

} // namespace

TEST_F(HakuTesti, EhtoLoytaaTekstinaJaSummanKahdenDesimaalinTekstina)
{
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"),
               {{12, "3.3.2020", "", "Kassaan pano", "1910", "****", 1234.50},
                {112, "15.3.2020", "M", "Pankki / kassa", "1910", "3000", 11234.55, "lisä"},
                {120, "1.4.2020", "", "O'Brien maksoi", "****", "3000", 100.0},
                {5, "3.2.2021", "", "muu", "4000", "1910", 99.99},
                {7, "4.2.2021", "", "tyhjä summa", "4000", "1910", QVariant()}});
    struct Tapaus {
        Hakuehto h;
        V odotus;
    };
    const Tapaus tapaukset[] = {
        {{"Tositenumero", "12"}, {12, 112, 120}},
        {{"Paivamaara", "3.2020"}, {12, 112}},
        {{"Summa", "1 234.5"}, {12, 112}},
        {{"Summa", "0,0"}, {120}},
        {{"Selite1", "kassa"}, {12, 112}},
        {{"Selite1", "O'B"}, {120}},
        {{"Selite1", "kassa", "Tositenumero", "11", "AND"}, {112}},
        {{"Selite1", "O'B", "Tositenumero", "5", "OR"}, {120, 5}},
        // A second column with an empty text: every row with a value there.
        {{"Selite1", "a", "Selite2", "", "AND"}, {112}},
        // "*" keeps its pattern meaning.
        {{"Selite1", "Kassa*pano"}, {12}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE((t.h.kentta + " " + t.h.teksti + " " + t.h.kentta2).toStdString());
        const QString polku = UusiHaku();
        EXPECT_EQ(HaeRivit(istunto(), Hakualue::AvoinPaivakirja, t.h, polku), qint64(t.odotus.size()));
        EXPECT_EQ(Numerot(polku), t.odotus);
    }
    // A second text without a second column is an error, and so is a column not in the list.
    EXPECT_THROW(HaeRivit(istunto(), Hakualue::AvoinPaivakirja, {"Selite1", "a", "", "b"}, UusiHaku()), Virhe);
    EXPECT_THROW(HaeRivit(istunto(), Hakualue::AvoinPaivakirja, {"Summa) OR (1", "a"}, UusiHaku()), Virhe);
}

TEST_F(HakuTesti, TilikausiPaivakirjoittainJaKaikkiKaudetPaivamaaranMukaan)
{
    LisaaRivit(db(), QStringLiteral("pvk01_tammikuu"), {{3, "5.1.2026", "", "vuokra", "4000", "1910", 10.0}});
    LisaaRivit(db(), QStringLiteral("pvk02_helmikuu"),
               {{9, "1.2.2026", "", "vuokra", "4000", "1910", 10.0}, {8, "1.2.2026", "", "vuokra", "4000", "1910", 10.0}});
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"),
               {{1, "", "", "vuokra ilman päivää", "4000", "1910", 10.0}, {2, "2.3.2026", "", "vuokra", "4000", "1910", 10.0}});
    const QString vanha = LuoKausi(QStringLiteral("kausi2025.qop"), {QStringLiteral("pvk01_joulu")});
    {
        auto d = Tietokanta::Avaa(vanha);
        LisaaRivit(*d, QStringLiteral("pvk01_joulu"), {{50, "31.12.2025", "", "vuokra", "4000", "1910", 10.0}});
    }
    const Hakuehto h{"Selite1", "vuokra"};
    QString polku = UusiHaku();
    EXPECT_EQ(HaeRivit(istunto(), Hakualue::KokoTilikausi, h, polku), 5);
    EXPECT_EQ(Numerot(polku), (V{3, 9, 8, 1, 2}));
    polku = UusiHaku();
    EXPECT_EQ(HaeRivit(istunto(), Hakualue::KaikkiTilikaudet, h, polku), 6);
    EXPECT_EQ(Numerot(polku), (V{50, 3, 8, 9, 2, 1}));
    // Each found row names where it came from.
    auto d = Tietokanta::Avaa(polku);
    const QVariantList eka =
        d->Rivit(QStringLiteral("SELECT LahdeTietokanta, LahdeTaulu FROM hakutulos ORDER BY Rivijarjestys")).front();
    EXPECT_EQ(eka.value(0).toString(), vanha);
    EXPECT_EQ(eka.value(1).toString(), QStringLiteral("pvk01_joulu"));

    // More periods than one statement reads: gathered, then sorted, the same
    // rows in the same order (a tie by date and number in the files' order).
    const QString toinen = LuoKausi(QStringLiteral("kausi2024.qop"), {QStringLiteral("pvk01_joulu")});
    {
        auto t = Tietokanta::Avaa(toinen);
        LisaaRivit(*t, QStringLiteral("pvk01_joulu"), {{8, "1.2.2026", "", "vuokra 2024", "4000", "1910", 1.0}});
    }
    for (int i = 0; i < 8; ++i) LuoKausi(QStringLiteral("tyhja%1.qop").arg(i), {QStringLiteral("pvk01_tammikuu")});
    polku = UusiHaku();
    EXPECT_EQ(HaeRivit(istunto(), Hakualue::KaikkiTilikaudet, h, polku), 7);
    EXPECT_EQ(Numerot(polku), (V{50, 3, 8, 8, 9, 2, 1}));
    auto e = Tietokanta::Avaa(polku);
    EXPECT_EQ(e->Arvo(QStringLiteral("SELECT Selite1 FROM hakutulos ORDER BY Rivijarjestys LIMIT 1 OFFSET 2")).toString(),
              QStringLiteral("vuokra 2024"));
}

// A search counts the rows it goes through and finds while it runs; a stop
// asked before it reads ends it with the stop and nothing appended.
TEST_F(HakuTesti, HakuLaskeeRivitJaKeskeytyy)
{
    LisaaRivit(db(), QStringLiteral("pvk01_tammikuu"),
               {{1, "5.1.2026", "", "vuokra", "4000", "1910", 10.0}, {2, "6.1.2026", "", "muu", "4000", "1910", 5.0}});
    LisaaRivit(db(), QStringLiteral("pvk02_helmikuu"), {{3, "1.2.2026", "", "vuokra", "4000", "1910", 10.0}});
    const Hakusuunnitelma s = SuunnitteleHaku(istunto(), Hakualue::KokoTilikausi, {"Selite1", "vuokra"});
    const qint64 kaikki =
        db().Arvo(QStringLiteral("SELECT (SELECT count(*) FROM pvk01_tammikuu) + (SELECT count(*) FROM pvk02_helmikuu) + "
                                 "(SELECT count(*) FROM pvk03_maaliskuu)"))
            .toLongLong();
    Hakuseuranta seuranta;
    const QString polku = UusiHaku();
    EXPECT_EQ(AjaHaku(s, polku, &seuranta), 2);
    EXPECT_EQ(seuranta.Loydetty(), 2);
    EXPECT_EQ(seuranta.Kayty(), kaikki);
    EXPECT_TRUE(seuranta.Lahde().endsWith(QStringLiteral("pvk03_maaliskuu")));
    // Over every period in one statement: the same counts.
    Hakuseuranta kaikista;
    EXPECT_EQ(AjaHaku(SuunnitteleHaku(istunto(), Hakualue::KaikkiTilikaudet, {"Selite1", "vuokra"}), UusiHaku(),
                      &kaikista),
              2);
    EXPECT_EQ(kaikista.Loydetty(), 2);
    EXPECT_EQ(kaikista.Kayty(), kaikki);

    Hakuseuranta seis;
    seis.Keskeyta();
    const QString toinen = UusiHaku();
    try {
        AjaHaku(s, toinen, &seis);
        ADD_FAILURE() << "the stopped search ran";
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::Keskeytetty);
    }
    EXPECT_EQ(seis.Kayty(), 0);
    EXPECT_TRUE(Numerot(toinen).empty());
}

TEST_F(HakuTesti, TilinHakuTarkallaTilillaJaAlueilla)
{
    LisaaRivit(db(), QStringLiteral("pvk02_helmikuu"),
               {{1, "1.2.2026", "", "a", "1910", "3000", 100.0},
                {2, "2.2.2026", "", "b", "19100", "3000", 7.0},
                {3, "3.2.2026", "", "c", "1910", "1910", 5.0},
                {4, "4.2.2026", "", "d", "4000", "1910", 30.0}});
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"), {{5, "1.3.2026", "", "e", "1910", "3000", 1.0}});
    const QString polku = UusiHaku();
    TilinHakualue edellinen;
    edellinen.edellinenPaivakirja = true;
    EXPECT_EQ(HaeTilinRivit(istunto(), QStringLiteral("1910"), edellinen, polku), 3);
    EXPECT_EQ(Numerot(polku), (V{1, 3, 4}));
    auto d = Tietokanta::Avaa(polku);
    const TilinHakusummat s = LaskeTilinHakusummat(*d, QStringLiteral("1910"));
    EXPECT_EQ(s.rivit, 3);
    EXPECT_EQ(s.debetSentit, 10500);
    EXPECT_EQ(s.kreditSentit, 3500);
    EXPECT_EQ(s.kaikkiSentit, 13500);
    EXPECT_EQ(TilinHaunOtsikkolisa(s), QStringLiteral(" - 3 riviä / Debet  105,00 EUR  /  Kredit 35,00 EUR  /  "
                                                      "erotus 70,00 EUR  /  Rivit yht 135,00 EUR"));
    d.reset();

    TilinHakualue koko;
    koko.kokoTilikausi = true;
    koko.tamaPaivakirja = true; // the whole period wins: the scopes are tested in their order
    EXPECT_EQ(HaeTilinRivit(istunto(), QStringLiteral("1910"), koko, UusiHaku()), 4);
    TilinHakualue ei;
    ei.tamaPaivakirja = true;
    EXPECT_EQ(HaeTilinRivit(istunto(), QStringLiteral("2939"), ei, UusiHaku()), 0);
    EXPECT_EQ(TilinHaunOtsikkolisa({}), QStringLiteral(" (ei löydetty)"));
}
