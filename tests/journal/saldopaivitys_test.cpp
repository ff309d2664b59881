// Recomputing the month columns from the rows.
#include "pvk_apu.h"

#include "journal/aputilikartta.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "support/skripti.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <random>
#include <thread>
#include <sqlite3.h>

namespace {

class PaivitysTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1910", "3000"});
        UusiPvk(QStringLiteral("tammikuu"));
    }
    // Another workstation's save through the row commit: the row and its
    // amount on the month's columns, in one transaction of its own connection.
    static void ToisenTallennus(Tietokanta& toinen, double summa)
    {
        Tapahtuma t(toinen);
        toinen.Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Debet, Kredit, Summa) "
                                      "VALUES (9, '1910', '3000', ?)"),
                       {summa});
        toinen.Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = KAKSDES(IFNULL(\"01_debet\", 0) + ?) "
                                      "WHERE Tilinumero = '1910'"),
                       {summa});
        toinen.Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = KAKSDES(IFNULL(\"01_kredit\", 0) + ?) "
                                      "WHERE Tilinumero = '3000'"),
                       {summa});
        t.Vahvista();
    }
    // The columns against a run that reads every row (and puts them right).
    void OdotaRivienMukaiset()
    {
        const auto nyt = Saldot();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        EXPECT_TRUE(Saldot() == nyt) << "a column differs from the rows";
    }
    // Rows written past the row commit, as imports do.
    void Suoraan(const QString& debet, const QString& kredit, QVariant summa, const QString& selite = QString())
    {
        db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Debet, Kredit, Summa, Selite1) "
                                    "VALUES (1, ?, ?, ?, ?)"),
                     {debet, kredit, summa, selite});
    }
};

TEST_F(PaivitysTesti, JokainenLisaysPyoristetaanSentteihin)
{
    Suoraan("1910", "****", 0.004);
    Suoraan("1910", "****", 0.004);
    Suoraan("????", "3000", 0.006);
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("käsketty valikosta"));
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);
    EXPECT_EQ(Saldo("3000", "01_kredit"), 0.01);
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);
}

TEST_F(PaivitysTesti, PuuttuvatTilitRaportoidaanSelitteineenKerran)
{
    Suoraan("9999", "3000", 5.0, QStringLiteral("Kahvit"));
    Suoraan("9999", "1234", 5.0, QStringLiteral("Toinen"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilikartassa ei ole tilejä:"));
        PaivitaTamanKuunSaldot(istunto(), QStringLiteral("tito"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tilikartassa ei ole tilejä:\n9999, 1234")));
    }
    EXPECT_EQ(gPuuttuvatTilit, QStringLiteral("9999, 1234, "));
    EXPECT_EQ(gPuuttuvatTilitNimet, QStringLiteral("Kahvit") + QChar(7) + QStringLiteral("Toinen") + QChar(7));
    EXPECT_EQ(Saldo("3000", "01_kredit"), 5.0);

    // "korjaus" and a collecting caller show nothing (an unexpected box fails the test).
    SkriptatutVastaukset hiljaa;
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("korjaus"));
    gPuuttuvatKerataan = QStringLiteral("True");
    gPuuttuvatTilit.clear();
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("käsketty valikosta"));
    EXPECT_EQ(gPuuttuvatTilit, QStringLiteral("9999, 1234, "));
}

// After an entry macro's rows the next committed row recomputes the month
// and reports, once committed, the accounts the chart lacks.
TEST_F(PaivitysTesti, MakronJalkeenKuukausiLasketaanJaPuuttuvatRaportoidaan)
{
    Suoraan("9999", "3000", 5.0, QStringLiteral("Makro"));
    gSaldoLisaysOdottaa = -1;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tilikartassa ei ole tilejä:"));
    LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tilikartassa ei ole tilejä:\n9999")));
    EXPECT_EQ(gSaldoLisaysOdottaa, 0);
    EXPECT_EQ(Saldo("3000", "01_kredit"), 6.0);
}

TEST_F(PaivitysTesti, AsetusEstaaAutomaattisenPaivityksen)
{
    Suoraan("1910", "3000", 7.0);
    Saldonpaivitysasetukset a;
    a.korjaus = false;
    a.kaikkiAukiKiinni = false;
    TallennaSaldonpaivitysasetukset(a);
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("korjaus"));
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("poistutaan"));
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("avaa pvk"));
    EXPECT_EQ(Saldo("1910", "01_debet"), 7.0);
    EXPECT_FALSE(SaldonpaivitysSallittu(QStringLiteral("korjaus"), false));
    EXPECT_TRUE(SaldonpaivitysSallittu(QStringLiteral("käsketty valikosta"), false));
}

TEST_F(PaivitysTesti, AjantasainenKuukausiEiKirjoitaMitaan)
{
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 3.0));
    int saldomuutoksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui,
                     [&](const Muutos& m) { saldomuutoksia += m.laji == Muutos::Saldot; });
    // The account view is brought up to date all the same.
    db().Suorita(QStringLiteral("UPDATE temp.ApuTilikartta SET [Kuun debet] = 99"));
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("käsketty valikosta"));
    EXPECT_EQ(saldomuutoksia, 0);
    dk_ApuTilikarttaAjantasalle(istunto());
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT [Kuun debet] FROM temp.ApuTilikartta WHERE Tilinumero = '1910'"))
                  .toDouble(),
              3.0);
    EXPECT_EQ(Tilapaneeli(panlOhje), QString());
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).tayttotapa, 0);
}

// The month recompute writes exactly the chart rows whose columns change:
// an account the month names, one it no longer names (back to zero) and one
// whose columns are empty; an account at zero that the month leaves alone is
// not touched.
TEST_F(PaivitysTesti, KuukausiKirjoittaaVainMuuttuvatTilit)
{
    kp.LisaaTili(QStringLiteral("2000"), QStringLiteral("Entinen"));
    kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Tyhjä"));
    kp.LisaaTili(QStringLiteral("5000"), QStringLiteral("Nolla"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = 0, \"01_kredit\" = 0"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = 7 WHERE Tilinumero = '2000'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = NULL WHERE Tilinumero = '4000'"));
    Suoraan("1910", "3000", 12.5);
    QStringList muuttuneet;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        if (m.laji == Muutos::Saldot) muuttuneet << m.tilit;
    });
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("käsketty valikosta"));
    muuttuneet.sort();
    EXPECT_EQ(muuttuneet, (QStringList{"1910", "2000", "3000", "4000"}));
    const struct {
        const char* tili;
        double debet, kredit;
    } odotetut[] = {{"1910", 12.5, 0}, {"2000", 0, 0}, {"3000", 0, 12.5}, {"4000", 0, 0}, {"5000", 0, 0}};
    for (const auto& o : odotetut) {
        SCOPED_TRACE(o.tili);
        const auto r = db().Rivit(QStringLiteral("SELECT \"01_debet\", \"01_kredit\" FROM Tilikartta WHERE Tilinumero = ?"),
                                  {QString::fromLatin1(o.tili)});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_FALSE(r[0][0].isNull() || r[0][1].isNull());
        EXPECT_EQ(r[0][0].toDouble(), o.debet);
        EXPECT_EQ(r[0][1].toDouble(), o.kredit);
    }
}

// A printout's recompute finds the month as the rows give it however the
// rows changed since the last recompute: past the row commit through this
// session, inside a transaction still open, through another connection
// (another workstation), or while the period was closed.
TEST_F(PaivitysTesti, TulostettaessaKuukausiVastaaRivejaMuutoksenJalkeen)
{
    const QString tulostetaan = QStringLiteral("tulostetaan");
    struct Tapaus {
        const char* nimi;
        std::function<void()> muuta;
    };
    const Tapaus tapaukset[] = {
        {"istunnon ohi", [&] { Suoraan("1910", "3000", 2.0); }},
        {"avoimessa tapahtumassa",
         [&] {
             IstunnonTapahtuma t(istunto());
             Suoraan("1910", "3000", 2.0);
             PaivitaTamanKuunSaldot(istunto(), tulostetaan);
             EXPECT_EQ(Saldo("1910", "01_debet"), 7.0);
             t.Vahvista();
         }},
        {"toinen yhteys",
         [&] {
             auto toinen = Tietokanta::Avaa(istunto().Polku());
             toinen->Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Debet, Kredit, Summa) "
                                            "VALUES (1, '1910', '3000', 2)"));
         }},
        {"kausi suljettuna",
         [&] {
             SuljeIstunto();
             auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
             toinen->Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Debet, Kredit, Summa) "
                                            "VALUES (1, '1910', '3000', 2)"));
             toinen.reset();
             istunto().AsetaPvk(QStringLiteral("pvk01_tammikuu"));
         }},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        Suoraan("1910", "3000", 5.0);
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);
        ASSERT_EQ(Saldo("1910", "01_debet"), 5.0);
        t.muuta();
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);
        EXPECT_EQ(Saldo("1910", "01_debet"), 7.0);
        EXPECT_EQ(Saldo("3000", "01_kredit"), 7.0);
    }
}

// Another workstation's save that comes while a recompute reads (between its
// walk of the rows and its walk of the chart) or after it read and before it
// writes is never undone: the columns end as the rows give them, the saved
// row included, for the month run and the whole period's run alike.
TEST_F(PaivitysTesti, UudelleenlaskentaEiKumoaToisenTallennusta)
{
    using saldopaivitys::Valikohta;
    struct Tapaus {
        const char* nimi;
        bool kuukausi;
        Valikohta kohta;
    };
    const Tapaus tapaukset[] = {
        {"kuukausi, lukujen välissä", true, Valikohta::LukujenValissa},
        {"kuukausi, ennen kirjoitusta", true, Valikohta::EnnenKirjoitusta},
        {"koko kausi, lukujen välissä", false, Valikohta::LukujenValissa},
        {"koko kausi, ennen kirjoitusta", false, Valikohta::EnnenKirjoitusta},
    };
    const QString polku = kp.tietokantaPolku();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        // A row past the row commit: the recompute has a column to write.
        Suoraan("1910", "3000", 5.0);
        auto toinen = Tietokanta::Avaa(polku);
        std::future<void> tallennus;
        const auto ennen = saldopaivitys::AsetaValikohta([&](Valikohta kohta) {
            if (kohta != t.kohta || tallennus.valid()) return;
            // The save waits for nothing but the file's lock: where the
            // recompute holds its read, it waits for that read to end.
            tallennus = std::async(std::launch::async, [&] { ToisenTallennus(*toinen, 2.0); });
            tallennus.wait_for(std::chrono::milliseconds(300));
        });
        if (t.kuukausi)
            PaivitaTamanKuunSaldot(istunto(), QStringLiteral("tulostetaan"));
        else
            PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        saldopaivitys::AsetaValikohta(ennen);
        ASSERT_TRUE(tallennus.valid());
        tallennus.get();
        toinen.reset();
        EXPECT_EQ(Saldo("1910", "01_debet"), 7.0);
        EXPECT_EQ(Saldo("3000", "01_kredit"), 7.0);
        OdotaRivienMukaiset();
    }
}

// A save of another workstation 0-80 ms into the balance list's month run
// (as long as the run lasts at most), pair after pair: no column is left
// other than the rows give. TAMLOR_SALDOKILPAILUJA sets the pairs.
TEST_F(PaivitysTesti, TallennusSaldoluettelonAikanaEiKatoa)
{
    bool ok = false;
    int pareja = qEnvironmentVariableIntValue("TAMLOR_SALDOKILPAILUJA", &ok);
    if (!ok || pareja <= 0) pareja = 12;
    {
        Tapahtuma t(db());
        for (int i = 0; i < 40000; ++i)
            Suoraan(i % 3 ? QStringLiteral("1910") : QStringLiteral("3000"),
                    i % 3 ? QStringLiteral("3000") : QStringLiteral("1910"), 1.25 + (i % 7));
        t.Vahvista();
    }
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    const QString polku = kp.tietokantaPolku();
    auto toinen = Tietokanta::Avaa(polku);
    // How long the run lasts when it reads the rows: the other save lands
    // anywhere inside it.
    ToisenTallennus(*toinen, 0.5);
    const auto alku = std::chrono::steady_clock::now();
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("tulostetaan"));
    const int kesto =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - alku).count());
    std::mt19937 satunnainen(135);
    std::uniform_int_distribution<int> viive(0, std::clamp(kesto, 1, 80));
    int vaarin = 0;
    for (int pari = 0; pari < pareja; ++pari) {
        const int ms = viive(satunnainen);
        auto tallennus = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ToisenTallennus(*toinen, 1.0 + pari);
        });
        PaivitaTamanKuunSaldot(istunto(), QStringLiteral("tulostetaan"));
        tallennus.get();
        const auto nyt = Saldot();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        if (Saldot() != nyt) ++vaarin;
    }
    EXPECT_EQ(vaarin, 0) << "of " << pareja << " pairs";
}

// A printout right after a recompute that found every column right, with
// nothing written since, reads no journal rows, also when the account
// panels brought their view (a temporary table) up to date in between, as
// they do after every run; after a write it reads them.
TEST_F(PaivitysTesti, TulostettaessaAjantasaistaKuukauttaEiLuetaUudelleen)
{
    Suoraan("1910", "3000", 5.0);
    dk_LuoApuTilikartta(istunto());
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("avaa pvk"));
    dk_ApuTilikarttaAjantasalle(istunto());
    int luettu = 0;
    sqlite3_trace_v2(
        db().kahva(), SQLITE_TRACE_STMT,
        [](unsigned, void* laskuri, void* lause, void*) {
            if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(lause)), "Selite1 FROM"))
                ++*static_cast<int*>(laskuri);
            return 0;
        },
        &luettu);
    const QString tulostetaan = QStringLiteral("tulostetaan");
    for (int kerta = 0; kerta < 3; ++kerta) {
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);
        dk_ApuTilikarttaAjantasalle(istunto());
    }
    EXPECT_EQ(luettu, 1);
    Suoraan("1910", "3000", 1.0);
    PaivitaTamanKuunSaldot(istunto(), tulostetaan);
    EXPECT_EQ(luettu, 2);
    sqlite3_trace_v2(db().kahva(), 0, nullptr, nullptr);
    EXPECT_EQ(Saldo("1910", "01_debet"), 6.0);
}

// A printout after a recompute with nothing changed since reports the
// accounts the chart lacks as that recompute did.
TEST_F(PaivitysTesti, TulostettaessaPuuttuvatTilitRaportoidaanJokaKerta)
{
    Suoraan("9999", "3000", 5.0, QStringLiteral("Kahvit"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tilikartassa ei ole tilejä:"));
    PaivitaTamanKuunSaldot(istunto(), QStringLiteral("avaa pvk"));
    for (int kerta = 1; kerta <= 2; ++kerta) {
        SCOPED_TRACE(kerta);
        gPuuttuvatTilit.clear();
        gPuuttuvatTilitNimet.clear();
        ui->Vastaa(vbOK, QStringLiteral("Tilikartassa ei ole tilejä:"));
        PaivitaTamanKuunSaldot(istunto(), QStringLiteral("tulostetaan"));
        EXPECT_EQ(gPuuttuvatTilit, QStringLiteral("9999, "));
        EXPECT_EQ(gPuuttuvatTilitNimet, QStringLiteral("Kahvit") + QChar(7));
    }
    EXPECT_EQ(Saldo("3000", "01_kredit"), 5.0);
}

TEST_F(PaivitysTesti, KokoKausiPyoristaaAvauksetJaTayttaaTyhjat)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 10.006, Tilinavauskredit = NULL, "
                                "\"01_debet\" = NULL WHERE Tilinumero = '1910'"));
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
    EXPECT_EQ(Saldo("1910", "Tilinavausdebet"), 10.01);
    const auto r = db().Rivit(QStringLiteral("SELECT Tilinavauskredit, \"01_debet\" FROM Tilikartta WHERE Tilinumero = '1910'"));
    EXPECT_FALSE(r[0][0].isNull());
    EXPECT_FALSE(r[0][1].isNull());
}

// Leaving a period after its open found every column right, with nothing
// committed since (by anyone), reads no rows; a commit in between, or a
// column gone wrong, makes it read them and put the columns right; a stop
// while it reads writes nothing.
TEST_F(PaivitysTesti, PoistuttaessaAjantasaistaKauttaEiLuetaUudelleen)
{
    Suoraan("1910", "3000", 5.0);
    const QString polku = kp.tietokantaPolku();
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("siirrytään tilikauteen"));  // the open's run puts them right
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("siirrytään tilikauteen"));  // and this one finds them right
    SuljeIstunto();
    qint64 luettu = -1;
    const AjonEdistys laske = [&](qint64 tehty, qint64) {
        luettu = tehty;
        return true;
    };
    const QString poistutaan = QStringLiteral("poistutaan");
    EXPECT_TRUE(PaivitaKaikkiSaldotTiedostossa(polku, poistutaan, laske));
    EXPECT_EQ(luettu, -1) << "rows were read";

    // Another connection's commit: the rows are read (and found right).
    Tietokanta::Avaa(polku)->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi || '!'"));
    EXPECT_TRUE(PaivitaKaikkiSaldotTiedostossa(polku, poistutaan, laske));
    EXPECT_GT(luettu, 0);
    luettu = -1;
    EXPECT_TRUE(PaivitaKaikkiSaldotTiedostossa(polku, poistutaan, laske));
    EXPECT_EQ(luettu, -1);

    // A column gone wrong behind the program's back is put right; a stop
    // while the rows are read leaves it as it was.
    Tietokanta::Avaa(polku)->Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_debet\" = 99 WHERE Tilinumero = '1910'"));
    EXPECT_FALSE(PaivitaKaikkiSaldotTiedostossa(polku, poistutaan, [](qint64, qint64) { return false; }));
    EXPECT_EQ(Saldo("1910", "01_debet"), 99.0);
    SuljeIstunto();
    EXPECT_TRUE(PaivitaKaikkiSaldotTiedostossa(polku, poistutaan, laske));
    EXPECT_EQ(Saldo("1910", "01_debet"), 5.0);
    EXPECT_EQ(Saldo("3000", "01_kredit"), 5.0);
}

// A row written through the row commit keeps the columns right by itself:
// after runs found every column right, the next printout and leaving the
// period read no rows, and the columns are what the rows give. A side the
// chart lacks (for the month, which reports it), another connection's commit
// or a write past the row commit in between makes them read the rows again.
TEST_F(PaivitysTesti, RivikirjausPitaaSaldotAjantasaisina)
{
    struct Tapaus {
        const char* nimi;
        std::function<void()> kirjoita;
        bool kuukausiLuetaan, kausiLuetaan, puuttuu = false;
    };
    qint64 avain = -1;
    const QString polku = kp.tietokantaPolku();
    const Tapaus tapaukset[] = {
        {"LisaaRivi", [&] { LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.25)); }, false, false},
        {"TallennaRivi", [&] { TallennaRivi(istunto(), avain, Rivi(1, "", "1910", "3000", 4.0)); }, false, false},
        {"TallennaRivit",
         [&] { TallennaRivit(istunto(), {{avain, Rivi(1, "", "1910", "1910", 7.5)}}); },
         false, false},
        {"LisaaRivitLoppuun",
         [&] {
             LisaaRivitLoppuun(istunto(), {Rivi(3, "", "1910", "3000", 2.0), Rivi(3, "", "3000", "****", 0.5)});
         },
         false, false},
        {"PoistaRivi", [&] { PoistaRivi(istunto(), avain); }, false, false},
        {"ikkuna päivittää tilinäkymänsä ilmoituksesta",
         [&] {
             // As the account panels do when they hear of the row.
             const auto yhteys = QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui,
                                                  [&](const Muutos&) { dk_ApuTilikarttaAjantasalle(istunto()); });
             LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.5));
             QObject::disconnect(yhteys);
         },
         false, false},
        {"tilikartasta puuttuva tili", [&] { LisaaRivi(istunto(), Rivi(2, "", "9999", "3000", 1.0)); }, true, false, true},
        {"toisen yhteyden tallennus välissä",
         [&] {
             Tietokanta::Avaa(polku)->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi || '!'"));
             LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0));
         },
         true, true},
        {"rivikirjauksen ohi välissä",
         [&] {
             Suoraan("1910", "3000", 1.0);
             LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0));
         },
         true, true},
    };
    const QString tulostetaan = QStringLiteral("tulostetaan");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SkriptatutVastaukset ui;
        if (t.puuttuu) ui->Vastaa(vbOK, QStringLiteral("Tilikartassa ei ole tilejä:"));
        istunto().AsetaPvk(QStringLiteral("pvk01_tammikuu"));
        dk_LuoApuTilikartta(istunto());
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        Suoraan("1910", "3000", 5.0);
        avain = db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM pvk01_tammikuu")).toLongLong();
        // The period's open and the journal's open find every column right.
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("siirrytään tilikauteen"));
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("siirrytään tilikauteen"));
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);

        t.kirjoita();

        int kuukausi = 0;
        sqlite3_trace_v2(
            db().kahva(), SQLITE_TRACE_STMT,
            [](unsigned, void* laskuri, void* lause, void*) {
                if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(lause)), "Selite1 FROM"))
                    ++*static_cast<int*>(laskuri);
                return 0;
            },
            &kuukausi);
        PaivitaTamanKuunSaldot(istunto(), tulostetaan);
        sqlite3_trace_v2(db().kahva(), 0, nullptr, nullptr);
        EXPECT_EQ(kuukausi > 0, t.kuukausiLuetaan);
        // Leaving the period.
        SuljeIstunto();
        qint64 kausi = -1;
        EXPECT_TRUE(PaivitaKaikkiSaldotTiedostossa(polku, QStringLiteral("poistutaan"), [&](qint64 tehty, qint64) {
            kausi = tehty;
            return true;
        }));
        EXPECT_EQ(kausi > 0, t.kausiLuetaan);

        // The columns are what a run that reads every row gives.
        istunto().AsetaPvk(QStringLiteral("pvk01_tammikuu"));
        const auto nyt = Saldot();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        EXPECT_EQ(Saldot(), nyt);
    }
}

// The mark that a whole-period run found every column right is kept in the
// period file: after a start of the program (nothing remembered in memory, a
// connection of its own) the first printout of the whole period reads no
// rows while nothing but commits that kept the columns right has reached the
// file since. Any other commit, by anyone, leaves it behind for good, and
// the next run reads the rows and puts a column gone wrong right.
TEST_F(PaivitysTesti, TiedostonSaldomerkkiKestaaUudelleenkaynnistyksen)
{
    const QString polku = kp.tietokantaPolku();
    qint64 avain = -1;
    const auto raaka = [&](const char* sql) { Tietokanta::Avaa(polku)->Suorita(QString::fromUtf8(sql)); };
    struct Tapaus {
        const char* nimi;
        std::function<void()> tee;
        bool luetaan;
    };
    const Tapaus tapaukset[] = {
        {"ajon oma kirjoitus", [] {}, false},
        {"ajo löysi kaiken oikein vanhentuneen merkin jälkeen",
         [&] {
             raaka("UPDATE Tilikartta SET Tilinnimi = Tilinnimi || '!'");
             PaivitaKaikkiSaldot(istunto(), QStringLiteral("tulostetaan"));
         },
         false},
        {"rivikirjaukset käynnistyksen jälkeen",
         [&] {
             SuljeIstunto();
             saldopaivitys::UnohdaMuistetut();
             istunto().AsetaPvk(QStringLiteral("pvk01_tammikuu"));
             LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.25));
             TallennaRivi(istunto(), avain, Rivi(1, "", "3000", "1910", 4.0));
             PoistaRivi(istunto(), avain);
         },
         false},
        {"toisen työaseman rivikirjaus",
         [&] {
             Kirjanpitoistunto toinen(polku);
             toinen.AsetaPvk(QStringLiteral("pvk01_tammikuu"));
             saldopaivitys::UnohdaMuistetut();
             LisaaRivi(toinen, Rivi(2, "", "1910", "3000", 2.5));
         },
         false},
        {"toisen yhteyden tavallinen tallennus", [&] { raaka("UPDATE Tilikartta SET Tilinnimi = Tilinnimi || '!'"); },
         true},
        {"rivin summa muutettu ohi merkin", [&] { raaka("UPDATE pvk01_tammikuu SET Summa = 7"); }, true},
        {"sarake muutettu ohi merkin", [&] { raaka("UPDATE Tilikartta SET \"01_debet\" = 99 WHERE Tilinumero = '1910'"); },
         true},
        {"tilikartasta puuttuva tili rivikirjauksessa",
         [&] {
             istunto().AsetaPvk(QStringLiteral("pvk01_tammikuu"));
             LisaaRivi(istunto(), Rivi(2, "", "9999", "3000", 1.0));
         },
         true},
        {"tiedosto kirjoitettu write-ahead-lokissa",
         [&] {
             SuljeIstunto();
             sqlite3* h = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(h, "PRAGMA journal_mode=WAL; UPDATE pvk01_tammikuu SET Summa = 8", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             sqlite3_close(h);
         },
         true},
        {"keskeytetty uudelleenlaskenta",
         [&] {
             SuljeIstunto();
             raaka("UPDATE Tilikartta SET \"01_kredit\" = 99 WHERE Tilinumero = '3000'");
             EXPECT_FALSE(PaivitaKaikkiSaldotTiedostossa(polku, QStringLiteral("poistutaan"),
                                                         [](qint64, qint64) { return false; }));
         },
         true},
        {"moottorin sivukopio, jonka laskuri osuu vanhentuneeseen merkkiin",
         [&] {
             // A copy of the file whose mark a plain commit then left behind,
             // copied page by page by the engine into a file whose counter
             // comes to equal that mark: the copy's columns are wrong.
             SuljeIstunto();
             const QString vanha = polku + QStringLiteral(".vanha"), kohde = polku + QStringLiteral(".kohde");
             QFile::remove(vanha);
             QFile::remove(kohde);
             ASSERT_TRUE(QFile::copy(polku, vanha));
             quint32 merkki = 0;
             {
                 auto v = Tietokanta::Avaa(vanha);
                 merkki = quint32(v->Arvo(QStringLiteral("SELECT Laskuri FROM Saldomerkki")).toLongLong());
                 v->Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Summa = 7"));
             }
             const auto laskuri = [](const QString& tiedosto) {
                 QFile f(tiedosto);
                 if (!f.open(QIODevice::ReadOnly)) return quint32(0);
                 const QByteArray o = f.read(28);
                 return o.size() < 28 ? quint32(0) : qFromBigEndian<quint32>(o.constData() + 24);
             };
             ASSERT_GT(merkki, 2u);
             {
                 auto k = Tietokanta::Luo(kohde);
                 k->Suorita(QStringLiteral("CREATE TABLE t (x)"));
             }
             for (int i = 0; laskuri(kohde) + 1 < merkki && i < 100000; ++i)
                 Tietokanta::Avaa(kohde)->Suorita(QStringLiteral("INSERT INTO t VALUES (1)"));
             ASSERT_EQ(laskuri(kohde) + 1, merkki);
             {
                 auto k = Tietokanta::Avaa(kohde);
                 auto v = Tietokanta::Avaa(vanha);
                 k->KorvaaSisallolla(*v);
             }
             ASSERT_EQ(laskuri(kohde), merkki);
             ASSERT_TRUE(QFile::remove(polku));
             ASSERT_TRUE(QFile::copy(kohde, polku));
             QFile::remove(vanha);
             QFile::remove(kohde);
         },
         true},
        {"toinen yhteys piti kirjoituslukkoa ajon aikana",
         [&] {
             raaka("UPDATE Tilikartta SET Tilinnimi = Tilinnimi || '!'");
             auto toinen = Tietokanta::Avaa(polku);
             Tapahtuma lukko(*toinen);
             PaivitaKaikkiSaldot(istunto(), QStringLiteral("tulostetaan"));
         },
         true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SkriptatutVastaukset ui;
        // The last session: the rows changed past the row commit, then the
        // period's open put the columns right.
        SuljeIstunto();
        saldopaivitys::UnohdaMuistetut();
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
        Suoraan("1910", "3000", 5.0);
        avain = db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM pvk01_tammikuu")).toLongLong();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("siirrytään tilikauteen"));

        t.tee();

        // A start of the program, then the whole period's ledger.
        SuljeIstunto();
        saldopaivitys::UnohdaMuistetut();
        int luettu = 0;
        sqlite3_trace_v2(
            db().kahva(), SQLITE_TRACE_STMT,
            [](unsigned, void* laskuri, void* lause, void*) {
                if (std::strstr(sqlite3_sql(static_cast<sqlite3_stmt*>(lause)), "Selite1 FROM"))
                    ++*static_cast<int*>(laskuri);
                return 0;
            },
            &luettu);
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("tulostetaan"));
        sqlite3_trace_v2(db().kahva(), 0, nullptr, nullptr);
        EXPECT_EQ(luettu > 0, t.luetaan);
        OdotaRivienMukaiset();
    }
}

}  // namespace
