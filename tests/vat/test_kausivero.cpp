// The periodic VAT run with recording calls, and the month-end steps' year rules.
#include "alv2_apu.h"

#include "vat/alvlaskelma.h"
#include "vat/alvsaldot.h"
#include "vat/kausivero2010.h"

#include <QFile>

namespace {

class KausiveroTesti : public Alv2Testi {
protected:
    void SetUp() override
    {
        Alv2Testi::SetUp();
        KausiveroKutsut k;
        k.valitsePaivakirjat = [this](bool nayta, std::optional<int>) -> std::optional<KausiveroValinta> {
            kutsut << (nayta ? "valinta" : "lista");
            KausiveroValinta v;
            v.lista = lista;
            if (nayta) v.valitut = valitut;
            return v;
        };
        k.kysyKohde = [this]() -> std::optional<AlvLaskelmaKohde> {
            kutsut << "kohde";
            if (kohteet.isEmpty()) return std::nullopt;
            return kohteet.takeFirst();
        };
        k.tulosta = [this](const QString& n) { kutsut << "tulosta " + n; };
        k.levylle = [this](const QString& n, const QString& p) { kutsut << "levylle " + n + " " + p.section('/', -1); };
        k.erittely = [this](const QString& n, const QString& p) { kutsut << "erittely " + n + " " + p.section('/', -1); };
        k.yhteenlasku = [this] { kutsut << "yhteenlasku"; };
        AsetaKausiveroKutsut(k);
        gAlvKello = [] { return QDateTime(QDate(2010, 3, 15), QTime(14, 23, 5)); };
    }
    void TearDown() override
    {
        AsetaKausiveroKutsut({});
        gAlvKello = nullptr;
        Alv2Testi::TearDown();
    }
    QStringList kutsut;
    std::vector<KausiveroPvk> lista;
    std::vector<int> valitut;
    QList<AlvLaskelmaKohde> kohteet;
};

TEST_F(KausiveroTesti, KolmePaivakirjaaKahdessaTiedostossaYksiTilittamatta)
{
    // Journal 1 settled, journal 2 not (both in this file), journal 3 settled in another file.
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "2930", 100.00));
    TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    const QString helmi = UusiPvk(QStringLiteral("helmikuu"));
    istunto().AsetaPvk(helmi);
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "2930", 50.00));
    const QString toinen = kp.yritysKansio() + "kausi2027.qop";
    QFile::copy(kp.tietokantaPolku(), toinen);
    {
        Kirjanpitoistunto muu(toinen);
        muu.AsetaPvk(taulu);
    }
    lista = {{"kausi2026.qop", taulu, "tammikuu"}, {"kausi2026.qop", helmi, "helmikuu"}, {"kausi2027.qop", taulu, "tammikuu"}};
    valitut = {0, 1, 2};
    const auto ennen = Kaikki();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, "[helmikuu]");
    kohteet = {{"paperille", QString(), true}};
    int kysy = -1;
    TeeALVlaskelma2010(istunto(), kysy, QString());
    // Rows read from the last listed journal to the first; nothing posted.
    EXPECT_EQ(gAlvRivienMaara, 6);
    EXPECT_EQ(gAlvRivit[2].Summa, QStringLiteral("50,00"));
    EXPECT_EQ(kutsut, (QStringList{"valinta", "kohde", "tulosta ", "erittely tosno ~alv_20100315_142305.txt"}));
    EXPECT_EQ(gKausiveroPvkt.size(), 3u);
    EXPECT_EQ(Kaikki(), ennen);
}

TEST_F(KausiveroTesti, TastaPaivakirjastaKirjaaKerranJaKysyyTiedostonUudelleen)
{
    AlvTesti::Kirjaa(::Rivi(1, "", "1910", "2930", 100.00));
    lista = {{"kausi2026.qop", taulu, "tammikuu"}};
    // The batch on paper twice: posts once.
    for (int i = 0; i < 2; ++i) {
        int kysy = -1;
        TeeALVlaskelma2010(istunto(), kysy, QString(), QStringLiteral("tästä päiväkirjasta"), QStringLiteral("paperille"));
    }
    ASSERT_EQ(Merkityt("l").size(), 2) << kutsut.join(',').toStdString() << Rivit().join(',').toStdString();
    const QString n = Kentta(1, kTositenumero).toString();
    EXPECT_EQ(kutsut, (QStringList{"lista", "tulosta " + n, "lista", "tulosta " + n}));

    // A refused overwrite asks again; the path keeps its case.
    for (int i = 2; i >= 1; --i) PoistaRivi(istunto(), Avain(i));
    const QString olemassa = kp.yritysKansio() + "ALV Maaliskuu.TXT";
    Asetus("ALV Maaliskuu.TXT", "vanha");
    kutsut.clear();
    kohteet = {{"levylle", olemassa, false}, {"levylle", olemassa, false}};
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, "on jo olemassa").Vastaa(vbYes, "on jo olemassa").Vastaa(vbYes, "Kirjaan ALV-kirjaukset");
    int kysy = -1;
    TeeALVlaskelma2010(istunto(), kysy, QString(), QStringLiteral("tästä päiväkirjasta"));
    EXPECT_EQ(kysy, -1);
    EXPECT_EQ(kutsut, (QStringList{"lista", "kohde", "kohde", "levylle " + n + " ALV Maaliskuu.TXT"}));
    EXPECT_EQ(Merkityt("l").size(), 2);
    SaldotKuinUudelleenlaskettuna();
}

TEST_F(KausiveroTesti, VuosiTaulukko)
{
    struct Tapaus {
        const char* pvm;
        std::optional<int> vuosi;
    };
    const Tapaus tapaukset[] = {{"15.3.2010", 2010}, {"15032009", 2009}, {"150309", 2009}, {"150399", 1999},
                                {"150325", 2025},    {"maaliskuu", std::nullopt}};
    for (const Tapaus& t : tapaukset) EXPECT_EQ(kausivero2010::VuosiTekstista(t.pvm, 2026), t.vuosi) << t.pvm;
    EXPECT_EQ(KirjausketjunTiedosto(QDateTime(QDate(2010, 3, 15), QTime(14, 23, 5))), QStringLiteral("~alv_20100315_142305.txt"));

    // An empty journal gives the empty-date message and stops.
    SkriptatutVastaukset ui;
    KVajonLaskelma(istunto());
    EXPECT_EQ(Viestit(ui), QStringList{"Päiväkirjan alimmalla rivillä ei ole päivämäärää.\nLisää kelvollinen päivämäärä tai jos "
                                       "alin rivi on tyhjä rivi, poista se."});
    // A date the program cannot read asks the year.
    PvkRivi r = ::Rivi(1, "", "1910", "2930", 10.00);
    r[kPaivamaara] = "maaliskuu";
    AlvTesti::Kirjaa(r);
    lista = {{"kausi2026.qop", taulu, "tammikuu"}};
    ui->Syota("2024", "kohdevuosi");
    KVesiLaskelma(istunto(), true);
    EXPECT_EQ(Merkityt("l").size(), 2);  // the 2010 branch settles, the return gives no output
    EXPECT_EQ(kutsut, QStringList{"lista"});
}

// Before 2010 the month-end steps use the older statement: the check prints
// it and posts after the questions, once; the printout step prints the posted
// settlement again and asks nothing more.
TEST_F(KausiveroTesti, Ennen2010VanhaLaskelma)
{
    gKausiveroKutsut.tulosta97 = [this](const QString& tosno) { kutsut << "tulosta97 " + tosno.trimmed(); };
    Kirjaa("2930", false, 24.00, QStringLiteral("15.3.2009"));  // MA24: VAT on sales
    Kirjaa("1760", true, 10.00, QStringLiteral("15.3.2009"));   // OA24: deductible VAT
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "paperille").Vastaa(vbYes, "Kirjaan ALV-kirjaukset");
        KVesiLaskelma(istunto(), false);
    }
    ASSERT_EQ(kutsut.size(), 1);
    EXPECT_TRUE(kutsut[0].startsWith("tulosta97"));
    const QStringList l = Merkityt("l");
    EXPECT_FALSE(l.isEmpty());
    EXPECT_DOUBLE_EQ(Kuukausi("2930"), 0.0);
    EXPECT_DOUBLE_EQ(Kuukausi("1760"), 0.0);
    SaldotKuinUudelleenlaskettuna();

    // Once posted: the check asks nothing, the printout step prints without posting again.
    kutsut.clear();
    {
        SkriptatutVastaukset ui;
        KVesiLaskelma(istunto(), false);
        KVajonLaskelma(istunto());
    }
    EXPECT_EQ(kutsut.size(), 1);
    EXPECT_EQ(Merkityt("l"), l);

    // Not posted: the printout step prints and asks; No posts nothing.
    db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tunniste = 'l'").arg(Lainaa(taulu)));
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    kutsut.clear();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Kirjaan ALV-kirjaukset");
        KVajonLaskelma(istunto());
    }
    EXPECT_EQ(kutsut.size(), 1);
    EXPECT_TRUE(Merkityt("l").isEmpty());
    gKausiveroKutsut.tulosta97 = nullptr;
}

}  // namespace
