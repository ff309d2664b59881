// The journal searches into the run's own search file: the row condition, the scopes and
// their order, and the account search with its totals.
#include "hakukirjanpito.h"

#include "queries/search/haku.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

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

namespace {

// Journal rows in many slices, their keys 1024 apart with rows put between
// two, their dates running against the key order, with empty and Null
// dates, texts that are no date, Null voucher numbers and many ties.
void TaytaPaivakirja(Tietokanta& d, const QString& taulu, int riveja, int siemen)
{
    d.Suorita(QStringLiteral(
                  "INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                  "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %2) "
                  "SELECT CASE WHEN n % 13 = 0 THEN NULL ELSE (n * %3) % 17 END, "
                  "CASE n % 11 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'ei pvm' "
                  "ELSE (28 - n % 28) || '.' || (12 - n % 12) || '.2026' END, "
                  "CASE WHEN n % 3 = 0 THEN 'muu' ELSE 'vuokra ' || n END, '4000', '1910', n / 4.0, n * 1024 FROM r")
                  .arg(Lainaa(taulu))
                  .arg(riveja)
                  .arg(siemen));
    d.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                             "SELECT Tositenumero, '1.1.2026', 'vuokra välissä', Debet, Kredit, Summa, Rivijarjestys + 1 "
                             "FROM %1 WHERE Rivijarjestys % 5120 = 0")
                  .arg(Lainaa(taulu)));
}

// Every column of `hakutulos` in stored order.
QStringList Tulosrivit(const QString& polku)
{
    auto d = Tietokanta::Avaa(polku);
    QStringList t;
    for (const QVariantList& r :
         d->Rivit(QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                 "Selite2, Debet, Kredit, Summa, Tunniste, LahdeTietokanta, LahdeTaulu, LahdeRivi "
                                 "FROM hakutulos ORDER BY Rivijarjestys"))) {
        QStringList s;
        for (const QVariant& v : r) s << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        t << s.join(QLatin1Char('|'));
    }
    return t;
}

}  // namespace

// The journals read in slices give the same rows in the same order as one
// statement over each whole journal: the open journal, the whole period
// journal by journal, and every period by date and voucher number with ties
// in the order of the files, the journals and the rows.
TEST_F(HakuTesti, ViipaleetAntavatSamatRivitKuinKokoLuku)
{
    TaytaPaivakirja(db(), QStringLiteral("pvk01_tammikuu"), 5000, 3);
    TaytaPaivakirja(db(), QStringLiteral("pvk03_maaliskuu"), 4500, 5);
    const QString vanha = LuoKausi(QStringLiteral("kausi2025.qop"), {QStringLiteral("pvk01_joulu")});
    {
        auto d = Tietokanta::Avaa(vanha);
        TaytaPaivakirja(*d, QStringLiteral("pvk01_joulu"), 3000, 7);
    }
    const Hakuehto h{"Selite1", "vuokra"};
    const SqlEhto e = RiviEhto(h);
    const QString sarakkeet = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                             "Selite1, Selite2, Debet, Kredit, Summa, Tunniste");
    // The rows of one statement over each whole journal, in the stored order
    // the search gives them.
    const auto kokonaan = [&](const std::vector<std::pair<QString, QString>>& lahteet, bool paivittain) {
        auto d = Tietokanta::Luo(kp.yritysKansio() + QStringLiteral("vertailu.tmp"));
        QStringList osat;
        QVariantList arvot;
        for (size_t i = 0; i < lahteet.size(); ++i) {
            d->Liita(QStringLiteral("l%1").arg(i), lahteet[i].first);
            osat << QStringLiteral("SELECT %1, ? AS lt, ? AS ltaulu, Rivijarjestys AS lrivi, %2 AS q FROM l%2.%3 WHERE %4")
                        .arg(sarakkeet)
                        .arg(i)
                        .arg(Lainaa(lahteet[i].second), e.ehto);
            arvot << lahteet[i].first << lahteet[i].second;
            arvot += e.arvot;
        }
        QStringList t;
        for (const QVariantList& r :
             d->Rivit(QStringLiteral("SELECT %3, lt, ltaulu, lrivi FROM (%1) ORDER BY %2")
                          .arg(osat.join(QStringLiteral(" UNION ALL ")),
                               paivittain ? QStringLiteral("coalesce(datevalue(Paivamaara), 2958465), Tositenumero, q, lrivi")
                                          : QStringLiteral("q, lrivi"),
                               sarakkeet),
                      arvot)) {
            QStringList s;
            for (const QVariant& v : r) s << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            t << s.join(QLatin1Char('|'));
        }
        d.reset();
        QFile::remove(kp.yritysKansio() + QStringLiteral("vertailu.tmp"));
        return t;
    };
    const QString nyt = istunto().Polku();
    const struct {
        const char* nimi;
        Hakualue alue;
        std::vector<std::pair<QString, QString>> lahteet;
        bool paivittain;
    } tapaukset[] = {
        {"avoin päiväkirja", Hakualue::AvoinPaivakirja, {{nyt, "pvk03_maaliskuu"}}, false},
        {"koko tilikausi", Hakualue::KokoTilikausi,
         {{nyt, "pvk01_tammikuu"}, {nyt, "pvk02_helmikuu"}, {nyt, "pvk03_maaliskuu"}}, false},
        {"kaikki tilikaudet", Hakualue::KaikkiTilikaudet,
         {{vanha, "pvk01_joulu"}, {nyt, "pvk01_tammikuu"}, {nyt, "pvk02_helmikuu"}, {nyt, "pvk03_maaliskuu"}}, true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QStringList odotus = kokonaan(t.lahteet, t.paivittain);
        ASSERT_GT(odotus.size(), 3000);
        const QString polku = UusiHaku();
        EXPECT_EQ(HaeRivit(istunto(), t.alue, h, polku), odotus.size());
        const QStringList saatu = Tulosrivit(polku);
        ASSERT_EQ(saatu.size(), odotus.size());
        for (qsizetype i = 0; i < saatu.size(); ++i) ASSERT_EQ(saatu[i], odotus[i]) << i;
    }
}

// A save from another connection lands while the search walks a large
// journal, without waiting for the whole search (one statement over the
// journal held the period until its last row); the search shows the rows
// present when it started.
TEST_F(HakuTesti, TallennusMeneeLapiKeskenHaun)
{
    constexpr int kRiveja = 150000;
    TaytaPaivakirja(db(), QStringLiteral("pvk03_maaliskuu"), kRiveja, 1);
    const qint64 kaikki = db().Arvo(QStringLiteral("SELECT count(*) FROM pvk03_maaliskuu")).toLongLong();
    const qint64 vuokrat =
        db().Arvo(QStringLiteral("SELECT count(*) FROM pvk03_maaliskuu WHERE Selite1 LIKE '*vuokra*'")).toLongLong();
    const Hakusuunnitelma s = SuunnitteleHaku(istunto(), Hakualue::AvoinPaivakirja, {"Selite1", "vuokra"});
    const QString polku = UusiHaku();
    Hakuseuranta seuranta;
    std::atomic<qint64> loydetty{-1};
    std::thread haku([&] {
        try {
            loydetty = AjaHaku(s, polku, &seuranta);
        } catch (const Virhe&) {
            loydetty = -2;
        }
    });
    while (seuranta.Kayty() == 0 && loydetty == -1) std::this_thread::sleep_for(std::chrono::microseconds(200));
    auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
    toinen->AsetaOdotus(100);
    int tulos = 0;
    try {
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("INSERT INTO pvk03_maaliskuu (Tositenumero, Selite1, Debet, Kredit, Summa) "
                                       "VALUES (1, 'vuokra tallennettu', '4000', '1910', 1)"));
        t.Vahvista();
    } catch (const Virhe& v) {
        tulos = v.numero;
    }
    const qint64 kaytyTallennettaessa = seuranta.Kayty();
    haku.join();
    EXPECT_EQ(tulos, 0);
    EXPECT_LT(kaytyTallennettaessa, kaikki);  // the save landed in the middle of the walk
    EXPECT_EQ(loydetty, vuokrat);              // the row saved after the start is not shown
    EXPECT_EQ(seuranta.Kayty(), kaikki);
}
