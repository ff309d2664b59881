// The tax-account database, the VAT payable of a journal, the payroll
// payments and the statement build, on small hand-made databases.
#include "verotiliapu.h"
#include "support/nimettykayttaja.h"

#include "company/yritysovi.h"
#include "platform/system/tekstitiedosto.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/palkkatiedot.h"
#include "taxaccount/verotilidb.h"
#include "taxaccount/verotililaskelma.h"
#include "vat/alvglobaalit.h"
#include "vat/alvsaldot.h"
#include "vatreturn/kausiveroluvut.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using verotililaskelma::AsetaPalkkaluvunTarkistus;

// Lists a table's field names in their stored order, for the schema checks below. The tests follow
// the figures of the tax account from journals and payroll files to a finished statement.
// PaivakirjanAlvVelka works out the VAT of one journal, and VerotiliDb_Alusta gathers VAT and
// payroll rows into a database made by VerotiliDb_Luo, then builds Verotililaskelma with its
// balances. Most expected rows are text in the form date, description, amount and order number.
// Test hooks for failures are global and have to be cleared after use.
QStringList kenttienNimet(Tietokanta& db, const QString& taulu)
{
    QStringList l;
    for (const Kentta& k : db.Kentat(taulu)) l << k.nimi;
    return l;
}

TEST_F(VerotiliTesti, TietokantaLuodaanViidellaTaululla)
{
    ASSERT_TRUE(VerotiliDb_Luo(vtPolku()));
    auto db = Tietokanta::Avaa(vtPolku());
    EXPECT_EQ(db->Taulut(), QStringList({"ALV", "TAS", "Itse maksetut", "Verohallinnon määräämät", "Verotililaskelma"}));
    EXPECT_EQ(kenttienNimet(*db, QStringLiteral("ALV")), QStringList({"Tiedosto", "Taulukko", "Päiväys", "ALV"}));
    EXPECT_EQ(kenttienNimet(*db, QStringLiteral("TAS")), QStringList({"Tiedosto", "Taulukko", "Päiväys", "Selite", "Määrä"}));
    EXPECT_EQ(kenttienNimet(*db, QStringLiteral("Itse maksetut")), QStringList({"Päiväys", "Määrä"}));
    EXPECT_EQ(kenttienNimet(*db, QStringLiteral("Verohallinnon määräämät")), QStringList({"Päiväys", "Selite", "Määrä"}));
    EXPECT_EQ(kenttienNimet(*db, QStringLiteral("Verotililaskelma")),
              QStringList({"Kirjauspäivä", "Selite", "Määrä", "Maksamatta", "Järjestys"}));
    // The order number sorts rows that fall on one day: VAT has 1, contributions 2, withholdings
    // and source tax 3.
    EXPECT_EQ(db->KentanTiedot(QStringLiteral("Verotililaskelma"), QStringLiteral("Järjestys")).tyyppi, Kenttatyyppi::Integer);
    // Amounts are stored as text with a decimal comma, such as 150,00, so they have to be
    // converted before they are summed.
    EXPECT_EQ(db->KentanTiedot(QStringLiteral("TAS"), QStringLiteral("Määrä")).koko, 255);
    EXPECT_EQ(db->KentanTiedot(QStringLiteral("ALV"), QStringLiteral("Päiväys")).tyyppi, Kenttatyyppi::Paivays);
}

TEST_F(VerotiliTesti, OlemassaOlevaaTiedostoaEiKosketa)
{
    QFile f(vtPolku());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oma");
    f.close();
    // An existing file is accepted by its name alone. The result is true although these three
    // bytes are no database, so true does not promise a usable one.
    EXPECT_TRUE(VerotiliDb_Luo(vtPolku()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("oma"));
}

TEST_F(VerotiliTesti, KeskenJaanytLuontiEiJataTiedostoa)
{
    PulmaVahti vahti;
    // The hook is called with a running number while the tables are being made; an error at 2
    // breaks the creation off part way.
    verotilidb::AsetaLuonninTarkistus([](int n) {
        // The engine's full disk, told with its statement.
        if (n == 2) throw Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä. (database or disk is full): CREATE TABLE"));
    });
    EXPECT_FALSE(VerotiliDb_Luo(vtPolku()));
    // The hook is global, and if it stayed in place the second attempt below would fail in the
    // same way.
    verotilidb::AsetaLuonninTarkistus(nullptr);
    // Neither the database nor a temporary file may remain. A half-made database under the real
    // name would pass for a finished one next time, since an existing file is left as it is.
    EXPECT_FALSE(QFile::exists(vtPolku()));
    EXPECT_EQ(QDir(kp.polku(QStringLiteral("yhteinen"))).entryList(QDir::Files), QStringList());
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     8435")));
    // Told with the database's own name, in the one wording.
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Levy on täynnä: tiedostoa ") + vtPolku() +
                                               QStringLiteral(" ei voitu kirjoittaa.")))
        << vahti.naytot[0].pulma.toStdString();
    // The engine's own English text and its statement must not reach the user.
    EXPECT_FALSE(vahti.naytot[0].pulma.contains(QStringLiteral("database or disk is full"))) << vahti.naytot[0].pulma.toStdString();
    // The next attempt creates it, and clears what a killed run left.
    const QString kansio = kp.polku(QStringLiteral("yhteinen"));
    // A leftover is known by the database's name between a tilde and the ending .tmp; the journal
    // beside it has to go too.
    for (const char* jaanne : {"/~verotili.vet.5f3a.tmp", "/~verotili.vet.5f3a.tmp-journal"}) {
        QFile j(kansio + QLatin1String(jaanne));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(VerotiliDb_Luo(vtPolku()));
    // Hidden files are listed as well, so a leftover cannot escape the check that way.
    EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList{kVerotiliTiedosto});
}

// Two running copies make the database at once: the one that finishes
// second finds the name taken and uses the file that won, so a row the first
// stored meanwhile stays, and no temporary is left.
TEST_F(VerotiliTesti, SamanaikainenLuontiSailyttaaToisenRivin)
{
    bool toinenTehty = false;
    verotilidb::AsetaLuonninTarkistus([&](int n) {
        if (n != 5 || toinenTehty) return;
        // Set before the inner call, because that call runs the same hook and would otherwise
        // start yet another creation when it reaches 5.
        toinenTehty = true;
        ASSERT_TRUE(VerotiliDb_Luo(vtPolku()));
        // The row goes into the file that won. If the outer creation replaced that file with its
        // own empty one, the row would be lost.
        Tietokanta::Avaa(vtPolku())->Suorita(QStringLiteral("INSERT INTO [Itse maksetut] (Päiväys, Määrä) VALUES (?, '12,50')"),
                                             {QDate(2026, 3, 12)});
    });
    // Losing the race still counts as success, since a complete database is in place.
    EXPECT_TRUE(VerotiliDb_Luo(vtPolku()));
    verotilidb::AsetaLuonninTarkistus(nullptr);
    ASSERT_TRUE(toinenTehty);
    auto db = Tietokanta::Avaa(vtPolku());
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT Määrä FROM [Itse maksetut]")).toString(), QStringLiteral("12,50"));
    EXPECT_EQ(QDir(kp.polku(QStringLiteral("yhteinen"))).entryList(QDir::Files | QDir::Hidden), QStringList{kVerotiliTiedosto});
}

// VAT payable of one journal by the rate groups: 24 % 240 + 22 % 22 (one
// group), 14 % 14, 10 % 10, a code 135 13,50, EU goods 5, less deductible
// 50. Every VAT account whose code names a rate counts, whether or not the
// rate table lists it; a group counts once however often the table names it.
// The settlement row takes the 24 % VAT out of the month column, so the
// month still shows it.
TEST_F(VerotiliTesti, AlvVelkaRyhmittain)
{
    const std::vector<std::pair<QString, QString>> tilit = {
        {"2930", "MA24"}, {"2931", "MA22"}, {"2932", "MA14"}, {"2933", "MA10"},
        {"2934", "MA135"}, {"2940", "OA24"}, {"2941", "YS"}, {"2939", ""}};
    // Each account has its debit and credit of the month. For 2930 they are equal, 240 and 240, so
    // the column alone would show no 24 % VAT.
    const TestiPvk pvk{"pvk01_tammikuu", "31.1.2024",
                       {{"2930", 240, 240}, {"2931", 0, 22}, {"2932", 0, 14}, {"2933", 0, 10}, {"2934", 0, 13.5},
                        {"2940", 50, 0}, {"2941", 0, 5}, {"2939", 0, 240}}};
    // The cases change only the codes in the rate table; the postings stay the same. The sum is
    // 240 + 22 + 14 + 10 + 13,50 + 5 - 50 = 254,50 each time.
    struct Tapaus {
        const char* nimi;
        QStringList koodit;
        double odotettu;
    } tapaukset[] = {
        {"oletus", {"24", "14", "10"}, 254.5},
        {"toisessa järjestyksessä", {"10", "24", "14"}, 254.5},
        {"24 ja 22 kerran", {"24", "22", "14", "10"}, 254.5},
        {"0 ensin ja 135 lopussa: jokainen ryhmä lasketaan", {"0", "24", "14", "10", "135"}, 254.5},
        {"taulukon loppu ei pudota kirjattua veroa", {"24", "", "14", "10"}, 254.5},
    };
    int i = 0;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The counter gives each case a database file of its own, so that nothing carries over
        // from the previous one.
        const QString polku = Kausi(QStringLiteral("k%1.qop").arg(i++), QStringLiteral("2024"), {pvk}, tilit, t.koodit);
        {
            auto db = Tietokanta::Avaa(polku);
            // The settlement debits 2930 by 240 with the mark "l". Its amount is added back to the
            // month's net of 0, which gives the 240 of VAT payable.
            Rivi(*db, QStringLiteral("pvk01_tammikuu"), QStringLiteral("31.1.2024"), QStringLiteral("2930"),
                 QStringLiteral("2939"), 240, QStringLiteral("l"));
        }
        bool ok = false;
        EXPECT_DOUBLE_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk01_tammikuu"), 8437, QStringLiteral("frmVerotili"),
                                             QStringLiteral("PaivakirjanAlvVelka"), &ok),
                         t.odotettu);
        EXPECT_TRUE(ok);
    }
}

// A period of 2026 whose rate table has 25,5 %, 13,5 %, 10 % and 0 % while
// the chart still has an account of the 14 % rate (a correction of a 2025
// sale): the tax account's VAT payable and the return's box 302 count both.
TEST_F(VerotiliTesti, AlvVelkaJaRuutu302TaulukostaPuuttuvallaKannalla)
{
    const std::vector<std::pair<QString, QString>> tilit = {
        {"1000", ""}, {"2941", "MA14"}, {"2942", "MA135"}, {"2939", "MA255"}};
    const QString tiedosto = QStringLiteral("k2026.qop");
    // The table has no code 14 although 2941 carries MA14, so a calculation that goes by the table
    // alone would lose that 14.
    const QString polku = Kausi(tiedosto, QStringLiteral("2026"),
                                {{"pvk01_tammikuu", "31.1.2026", {{"1000", 27.5, 0}, {"2941", 0, 14}, {"2942", 0, 13.5}}}},
                                tilit, {"255", "135", "10", "0"});
    {
        auto db = Tietokanta::Avaa(polku);
        // The percentages are set here to match the codes, for example 25.5 for 255, so the return
        // can place the accounts by their rates.
        for (const auto& [k, p] : {std::pair{"255", 25.5}, {"135", 13.5}, {"10", 10.0}, {"0", 0.0}})
            db->Suorita(QStringLiteral("UPDATE ALVkannat SET Prosentti = ? WHERE Koodi = ?"), {p, QString::fromLatin1(k)});
    }
    EXPECT_DOUBLE_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk01_tammikuu")), 27.5);

    gTyoKansio = kp.yritysKansio();
    // The return reads the journals named in this global list, each given by file, table and
    // month.
    gKausiveroPvkt = {{tiedosto, QStringLiteral("pvk01_tammikuu"), QStringLiteral("tammikuu")}};
    auto db = Tietokanta::Avaa(polku);
    QStringList varoitukset;
    const KausiveroLuvut l = LaskeKausiveroLuvut(*db, {QLatin1Char('K'), QStringLiteral("1"), QStringLiteral("2026")},
                                                 {0, 0, 0}, varoitukset);
    // 14 + 13,50 = 27,50 in one box. Box 301 stays at 0 because the account of 25,5 % has no
    // postings, and box 308 shows the sum.
    EXPECT_DOUBLE_EQ(l[302], 27.5);
    EXPECT_DOUBLE_EQ(l[301], 0);
    EXPECT_DOUBLE_EQ(l[308], 27.5);
    EXPECT_TRUE(varoitukset.isEmpty()) << varoitukset.join(QLatin1Char('\n')).toStdString();
}

TEST_F(VerotiliTesti, AlvVelkaVahennettavaJaRakentamispalvelu)
{
    const std::vector<std::pair<QString, QString>> tilit = {{"2930", "MA24"}, {"2940", "OA24"}, {"2950", "RS"}, {"2951", "RV"}};
    const QString polku = Kausi(QStringLiteral("a.qop"), QStringLiteral("2011"),
                                {{"pvk01_vain", "30.11.2010", {{"2940", 30, 0}}},
                                 {"pvk02_maalis", "31.3.2011", {{"2950", 0, 10}, {"2951", 4, 0}}},
                                 {"pvk03_huhti", "30.4.2011", {{"2950", 0, 10}}},
                                 {"pvk04_tyhja", QString(), {}}},
                                tilit);
    SkriptatutVastaukset ui;
    // A journal with deductible VAT alone gives a negative figure, that is, money to be returned.
    EXPECT_DOUBLE_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk01_vain")), -30);
    ui->Vastaa(vbOK, QStringLiteral("Rakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011."));
    // The credit of 10 on RS less the debit of 4 on RV gives 6. The warning does not drop the
    // postings: the journal's last date is before 1.4.2011, but the amount is still counted.
    EXPECT_DOUBLE_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk02_maalis")), 6);
    ASSERT_EQ(ui->Naytetyt().size(), 1);
    EXPECT_EQ(ui->Naytetyt()[0].teksti,
              QStringLiteral("VAROITUS!\nRakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011.\n"
                             "Silti Sinulla on kirjauksia R-tileille.\n"
                             "Korjaa viimeisen tositerivin päivämäärä tai muuta tiliöintejä."));
    EXPECT_DOUBLE_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk03_huhti")), 10);
    // The count of messages is still 1, so the journal dated 30.4.2011 gave no warning.
    EXPECT_EQ(ui->Naytetyt().size(), 1);
    auto db = Tietokanta::Avaa(polku, true);
    const PaivakirjanAlvTiedot t = alvvelka::Laske(*db, QStringLiteral("pvk03_huhti"));
    // The due date is the 12th of the second month after the journal's month: April gives 12 June.
    // It stays there although that day is a Sunday.
    EXPECT_EQ(t.erapaiva, QDate(2011, 6, 12));
}

// The figure of the open period equals the VAT routines' per-account balances.
TEST_F(VerotiliTesti, AlvVelkaVastaaTilikohtaisiaSaldoja)
{
    const std::vector<std::pair<QString, QString>> tilit = {{"2930", "MA24"}, {"2932", "MA14"}, {"2940", "OA24"}, {"2941", "TS"}};
    const QString polku = Kausi(QStringLiteral("b.qop"), QStringLiteral("2024"),
                                {{"pvk01_x", "1.1.2024", {{"2930", 12.34, 1000.01}, {"2932", 0, 7.77}, {"2940", 300.5, 0.25}, {"2941", 0, 3}}}},
                                tilit);
    auto db = Tietokanta::Avaa(polku);
    // The settlement cancels the debit of 12,34 in the month column, so 2930 counts with its full
    // credit of 1000,01.
    Rivi(*db, QStringLiteral("pvk01_x"), QStringLiteral("1.1.2024"), QStringLiteral("2930"), QStringLiteral("2939"), 12.34,
         QStringLiteral("l"));
    double odotettu = 0;
    for (const char* t : {"2930", "2932", "2941"})
        odotettu -= TilinSaldoIlmanLaskelmaKirjauksiaPvk2(*db, QStringLiteral("pvk01_x"), QString::fromLatin1(t));
    odotettu -= TilinSaldoIlmanLaskelmaKirjauksiaPvk2(*db, QStringLiteral("pvk01_x"), QStringLiteral("2940"));
    // The comparison allows a tiny difference because the balances are doubles, while Laske gives
    // whole cents.
    EXPECT_NEAR(double(alvvelka::Laske(*db, QStringLiteral("pvk01_x")).senttia) / 100.0, odotettu, 1e-9);
    // The same figure by hand, in cents: 1000,01 + 7,77 + 3,00 - 300,25 = 710,53.
    EXPECT_EQ(alvvelka::Laske(*db, QStringLiteral("pvk01_x")).senttia, 100001 + 777 + 300 - 30025);
}

TEST_F(VerotiliTesti, LukukelvotonPaivakirjaKirjataan)
{
    const QString polku = Kausi(QStringLiteral("c.qop"), QStringLiteral("2024"), {Alv("pvk01_x", "1.1.2024", 10)});
    PulmaVahti vahti;
    // Starts as true, so the false below must have been written by the call. The returned 0 alone
    // does not tell a failure from a journal without VAT.
    bool ok = true;
    EXPECT_EQ(PaivakirjanAlvVelka(polku, QStringLiteral("pvk09_puuttuu"), 8437, QStringLiteral("Tulosta2"),
                                  QStringLiteral("PaivakirjanAlvVelka_Menu"), &ok),
              0);
    EXPECT_FALSE(ok);
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     8437")));
}

TEST(Lahdevero, ListatJaNimet)
{
    // The list is quoted and separated by commas, ready for an SQL condition.
    EXPECT_EQ(LahdeverollisLista(),
              QStringLiteral("'14','22','A1','A2','A3','A4','A5','A6','A7','A8','A9','AS','AD','B1','B2','B3','B4','B5','B7',"
                             "'B8','B9','B0','C2','C3','C4','C5','C6','C7','D1','D2','E1','E2','E3','E4','E5','E6','P4','P5',"
                             "'P6','P7','S1','S2','S3','S4','AM','AE'"));
    // The function and the list do not agree on every code: AR passes here but is not in the list,
    // and AM is in the list but does not pass. One cannot be put in place of the other.
    EXPECT_TRUE(OnkoLahdeverollinen(QStringLiteral("AR")));
    EXPECT_FALSE(OnkoLahdeverollinen(QStringLiteral("AM")));
    EXPECT_FALSE(OnkoLahdeverollinen(QStringLiteral("B6")));
    // The same text divides differently by the order that is given, so the order string is part of
    // the input and not a hint.
    const QString suku = QStringLiteral("sukunimi oli alussa"), etu = QStringLiteral("etunimet olivat alussa");
    struct {
        const char* nimi;
        QString jarjestys;
        const char *sukunimi, *etunimet;
    } tapaukset[] = {
        {"van der Berg Anna", suku, "van der Berg", "Anna"},
        {"Anna van der Berg", etu, "van der Berg", "Anna"},
        {"Mäkinen, Matti", suku, "Mäkinen", "Matti"},
        {"Matti Juhani Mäkinen", etu, "Mäkinen", "Matti Juhani"},
        {"Mäkinen Matti Juhani", suku, "Mäkinen", "Matti Juhani"},
        {"Evan Smith", etu, "Smith", "Evan"},
        {"Liisa Mc Donald", etu, "Mc Donald", "Liisa"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const auto [s, e] = RajEriNimet(QString::fromUtf8(t.nimi), t.jarjestys);
        EXPECT_EQ(s, QString::fromUtf8(t.sukunimi));
        EXPECT_EQ(e, QString::fromUtf8(t.etunimet));
    }
}

// Payroll: runs of March 2012 on the 15th and 31st merge into one row dated
// 15.3.; source tax apart; subsidies "E" and "l" lower withholding and source
// tax; a run before the start date and a run missing from the run table add
// nothing; a seafarer run has its own texts and falls due a month later.
TEST_F(VerotiliTesti, PalkkatiedotJaYhdistaminen)
{
    // A run has its number, date, contribution base, percentage and a deduction: 1000 at 2,12 %
    // gives 21,20, and 500 at 2,12 % less 0,60 gives 10,00. Run 3 is dated before the start, and
    // run 4 has a table of its own but no row here.
    Palkka(QStringLiteral("palkat2012.plk"),
           {{1, "15.3.2012", 1000, 2.12, QVariant()},
            {2, "31.3.2012", 500, 2.12, 0.6},
            {3, "10.12.2011", 800, 2, QVariant()},
            {5, "20.3.2012", 1000, 1, QVariant()},
            {6, "5.2.2012", 0, 0, QVariant()}},
           {{"pmk0001_summa", {{"H1", 100}, {"H1", 50}, {"A1", 30}}},
            {"pmk0002_summa", {{"H1", 200}}},
            {"pmk0003_summa", {{"H1", 999}}},
            {"pmk0004_summa", {{"H1", 444}}},
            {"pmk0005_summa", {{"2 x", 70}}},
            {"pmk0006_summa", {{"A1", 12}, {"B0", 3}}}},
           {{"Matala_03", "E1", 20}, {"Matala_03", "e2", 1}, {"Matala_03", "l1", 40}});
    VerotiliSyotteet s{QString(), plKansio(), QStringLiteral("1.1.2012"), Ilmoitusjakso::Kuukausi, true, QString()};
    SkriptatutVastaukset ui;
    ASSERT_TRUE(VerotiliDb_Alusta(vtPolku(), s).ok);
    const QString plk = plKansio() + QStringLiteral("palkat2012.plk");
    // One set of rows for each run, still with its own date and before any subsidy. Codes are
    // summed by kind: 100 + 50 of H1 is withholding, 30 of A1 is source tax. A run with a base of
    // 0 gets no contribution row.
    EXPECT_EQ(Taulu(QStringLiteral("SELECT \"Päiväys\", Selite, \"Määrä\", Taulukko FROM TAS ORDER BY rowid")),
              QStringList({"15.3.2012|Ennakonpidätys 3/2012|150,00|pmk0001_summa", "15.3.2012|Lähdevero 3/2012|30,00|pmk0001_summa",
                           "15.3.2012|Sosiaaliturvamaksu 3/2012|21,20|pmk0001_summa",
                           "31.3.2012|Ennakonpidätys 3/2012|200,00|pmk0002_summa",
                           "31.3.2012|Sosiaaliturvamaksu 3/2012|10,00|pmk0002_summa",
                           "20.3.2012|Merityötulon ep 3/2012|70,00|pmk0005_summa",
                           "20.3.2012|Merityötulon sotu 3/2012|10,00|pmk0005_summa",
                           "5.2.2012|Lähdevero 2/2012|15,00|pmk0006_summa"}));
    // The months are merged here and the subsidies taken off: 150 + 200 - 21 = 329 of withholding,
    // and 30 - 40 = -10 of source tax.
    EXPECT_EQ(Taulu(QStringLiteral("SELECT \"Päiväys\", Selite, \"Määrä\", Tiedosto FROM TAS_apu ORDER BY 1, 2")),
              QStringList({"5.2.2012|Lähdevero 2/2012|15,00|" + plk, "15.3.2012|Ennakonpidätys 3/2012|329,00|" + plk,
                           "15.3.2012|Lähdevero 3/2012|-10,00|" + plk, "15.3.2012|Sosiaaliturvamaksu 3/2012|31,20|" + plk,
                           "20.3.2012|Merityötulon ep 3/2012|70,00|" + plk, "20.3.2012|Merityötulon sotu 3/2012|10,00|" + plk}));
    // The sign turns in the statement: a tax to pay is negative, and the source tax of -10 becomes
    // 10 in the payer's favour. Rows fall due on the 12th of the next month, seafarer rows one
    // month after that.
    EXPECT_EQ(Laskelma(), QStringList({"12.3.2012|Lähdevero 2/2012|-15,00|3", "12.4.2012|Sosiaaliturvamaksu 3/2012|-31,20|2",
                                       "12.4.2012|Ennakonpidätys 3/2012|-329,00|3", "12.4.2012|Lähdevero 3/2012|10,00|3",
                                       "12.5.2012|Merityötulon sotu 3/2012|-10,00|2", "12.5.2012|Merityötulon ep 3/2012|-70,00|3"}));

    // Quarterly: withholdings (seafarer ones too), contributions and source tax each in their quarter.
    s.tasKuukausi = false;
    // Building again over the same database replaces the statement; the monthly rows do not stay
    // beside the quarterly ones.
    ASSERT_TRUE(VerotiliDb_Alusta(vtPolku(), s).ok);
    // Withholding 329 + 70 = 399, contributions 31,20 + 10 = 41,20, and source tax 15 for February
    // less 10 for March = 5.
    EXPECT_EQ(Laskelma(), QStringList({"12.5.2012|Sosiaaliturvamaksu 1-3/2012|-41,20|2",
                                       "12.5.2012|Ennakonpidätys 1-3/2012|-399,00|3", "12.5.2012|Lähdevero 1-3/2012|-5,00|3"}));
}

TEST_F(VerotiliTesti, SekaajoJaSamaVuosiKahdesti)
{
    // One run mixes a seafarer code with an ordinary one. After the warning the whole run is
    // treated as ordinary work, so 10 + 5 = 15 falls due in April and not in May.
    Palkka(QStringLiteral("a.plk"), {{1, "15.3.2012", 0, 0, QVariant()}}, {{"pmk0001_summa", {{"2 x", 10}, {"H1", 5}}}});
    Palkka(QStringLiteral("b.plk"), {{1, "15.4.2012", 0, 0, QVariant()}}, {{"pmk0001_summa", {{"H1", 7}}}});
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("on sekä merityötuloa että tavallista työtuloa."));
    // The shared year gives a warning and nothing more; the rows of both files are in the
    // statement.
    ui->Vastaa(vbOK, QStringLiteral("Palkkatiedostoissa esiintyy sama palkanmaksuvuosi 2012 sekä tiedostossa ") + plKansio() +
                         QStringLiteral("a.plk että tiedostossa ") + plKansio() + QStringLiteral("b.plk"));
    const VerotiliSyotteet s{QString(), plKansio(), QStringLiteral("1.1.2012"), Ilmoitusjakso::Kuukausi, true, QString()};
    ASSERT_TRUE(VerotiliDb_Alusta(vtPolku(), s).ok);
    EXPECT_EQ(Laskelma(), QStringList({"12.4.2012|Ennakonpidätys 3/2012|-15,00|3", "12.5.2012|Ennakonpidätys 4/2012|-7,00|3"}));
}

// VAT rows by the filing period; the yearly VAT of 2011 falls due on 29.2.2012.
TEST_F(VerotiliTesti, AlvRivitJaksoittain)
{
    Kausi(QStringLiteral("k2011.qop"), QStringLiteral("2011"), {Alv("pvk01_joulu", "31.12.2011", 40)});
    // The February journal has no VAT and the last one is empty; neither gives a row.
    Kausi(QStringLiteral("k2012.qop"), QStringLiteral("2012"),
          {Alv("pvk01_tammi", "31.1.2012", 10), Alv("pvk02_helmi", "29.2.2012", 0), Alv("pvk03_maalis", "31.3.2012", 100),
           Alv("pvk04_touko", "31.5.2012", 5), Alv("pvk05_joulu", "31.12.2012", 7), {"pvk06_tyhja", QString(), {}}});
    // A period name that begins with "kp:" keeps the database out, so its 1000 must not show in
    // any of the results.
    Kausi(QStringLiteral("piilo.qop"), QStringLiteral("kp:2012"), {Alv("pvk01_maalis", "31.3.2012", 1000)});
    struct {
        Ilmoitusjakso jakso;
        QStringList odotettu;
    } tapaukset[] = {
        {Ilmoitusjakso::Kuukausi,
         {"12.2.2012|Arvonlisävero 12/2011|-40,00|1", "12.3.2012|Arvonlisävero 1/2012|-10,00|1",
          "12.5.2012|Arvonlisävero 3/2012|-100,00|1", "12.7.2012|Arvonlisävero 5/2012|-5,00|1",
          "12.2.2013|Arvonlisävero 12/2012|-7,00|1"}},
        {Ilmoitusjakso::Neljannesvuosi,
         {"12.2.2012|Arvonlisävero 10-12/2011|-40,00|1", "12.5.2012|Arvonlisävero 1-3/2012|-110,00|1",
          "12.8.2012|Arvonlisävero 4-6/2012|-5,00|1", "12.2.2013|Arvonlisävero 10-12/2012|-7,00|1"}},
        {Ilmoitusjakso::Vuosi, {"29.2.2012|Arvonlisävero 2011|-40,00|1", "28.2.2013|Arvonlisävero 2012|-122,00|1"}},
    };
    for (const auto& t : tapaukset) {
        SkriptatutVastaukset ui;
        VerotiliSyotteet s{kp.yritysKansio(), QString(), QStringLiteral("1.1.2010"), t.jakso, true, QStringLiteral("12.5.2012")};
        const VerotiliTulos r = VerotiliDb_Alusta(vtPolku(), s);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(Laskelma(), t.odotettu);
        // The filing period changes the grouping and the dates but not the total, so the same
        // balance holds for the three cases.
        EXPECT_EQ(r.loppusaldo, QStringLiteral("-162,00"));
    }
    // A start date after every journal: no VAT rows.
    SkriptatutVastaukset ui;
    VerotiliSyotteet s{kp.yritysKansio(), QString(), QStringLiteral("1.1.2013"), Ilmoitusjakso::Kuukausi, true, QString()};
    const VerotiliTulos r = VerotiliDb_Alusta(vtPolku(), s);
    EXPECT_EQ(Laskelma(), QStringList());
    EXPECT_EQ(r.loppusaldo, QStringLiteral("0,00"));
    // No day was given in the input, so there is no balance for a day; this differs from a balance
    // of 0,00.
    EXPECT_FALSE(r.paivaSaldo.has_value());
}

TEST_F(VerotiliTesti, SamaKuukausiKahdessaKannassaJaOmaMaksu)
{
    // Both databases have a journal for March 2012. The amounts stay on separate rows and are not
    // merged, and the user is told which files overlap.
    const QString a = Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"), {Alv("pvk03_maalis", "31.3.2012", 100)});
    const QString b = Kausi(QStringLiteral("b.qop"), QStringLiteral("2012b"), {Alv("pvk01_maalis", "15.3.2012", 50)});
    ASSERT_TRUE(VerotiliDb_Luo(vtPolku()));
    {
        auto vt = Tietokanta::Avaa(vtPolku());
        // Own payments and amounts set by the tax office are typed in by the user. They live in
        // tables of their own, which a build reads but must not empty.
        vt->Suorita(QStringLiteral("INSERT INTO \"Itse maksetut\" VALUES (?, '150,00')"), {QDate(2012, 5, 12)});
        vt->Suorita(QStringLiteral("INSERT INTO \"Verohallinnon määräämät\" VALUES (?, 'Viivästyskorko', '-1,5')"),
                    {QDate(2012, 6, 1)});
    }
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Kirjanpitotietokannoissa esiintyy sama vuosi ja kuukausi 2012 / 3 sekä tiedostossa ") + b +
                         QStringLiteral(" että tiedostossa ") + a);
    VerotiliSyotteet s{kp.yritysKansio(), QString(), QStringLiteral("1.1.2012"), Ilmoitusjakso::Kuukausi, true,
                       QStringLiteral("12.5.2012")};
    const VerotiliTulos r = VerotiliDb_Alusta(vtPolku(), s);
    ASSERT_TRUE(r.ok);
    // Typed rows keep their sign and their text, hence -1,5 without a second decimal, and they
    // have no order number. On a shared day the own payment comes before the VAT.
    EXPECT_EQ(Laskelma(), QStringList({"12.5.2012|Oma maksu|150,00|", "12.5.2012|Arvonlisävero 3/2012|-100,00|1",
                                       "12.5.2012|Arvonlisävero 3/2012|-50,00|1", "1.6.2012|Viivästyskorko|-1,5|"}));
    // 150 - 100 - 50 = 0 on that day, and the interest of 1,50 comes later. A missing value would
    // show as "?" and fail the check.
    EXPECT_EQ(r.paivaSaldo.value_or(QStringLiteral("?")), QStringLiteral("0,00"));
    EXPECT_EQ(r.loppusaldo, QStringLiteral("-1,50"));

    // The slip's figures of that day and of a day with the own payment alone.
    auto vt = Tietokanta::Avaa(vtPolku());
    // The slip has the opposite sign to the statement: tax to pay is positive and an own payment
    // negative. A field with nothing in it is an empty text, not 0,00.
    MaksulapunLuvut l = LaskeMaksulapunLuvut(*vt, QDate(2012, 5, 12));
    EXPECT_EQ(l.alv, QStringLiteral("150,00"));
    EXPECT_EQ(l.omat, QStringLiteral("-150,00"));
    EXPECT_EQ(l.ennen, QString());
    // Both rows are put straight into the statement, without a new build, because the slip is
    // worked out from that table.
    vt->Suorita(QStringLiteral("INSERT INTO Verotililaskelma (\"Kirjauspäivä\", Selite, \"Määrä\") VALUES (?, 'Oma maksu', '20,00')"),
                {QDate(2012, 6, 20)});
    vt->Suorita(QStringLiteral("INSERT INTO Verotililaskelma (\"Kirjauspäivä\", Selite, \"Määrä\") VALUES (?, 'Merityötulon ep 4/2012', '-8,00')"),
                {QDate(2012, 6, 20)});
    l = LaskeMaksulapunLuvut(*vt, QDate(2012, 6, 20));
    EXPECT_EQ(l.alv, QString());
    EXPECT_EQ(l.ep, QString());
    EXPECT_EQ(l.omat, QStringLiteral("-20,00"));
    // The seafarer withholding goes to this field and not to ep, although its text contains "ep".
    EXPECT_EQ(l.veroh, QStringLiteral("8,00"));
    // The balance before the day is 150 - 150 - 1,50 = -1,50, shown as 1,50 still to pay.
    EXPECT_EQ(l.ennen, QStringLiteral("1,50"));
}

// A failure inside the build leaves the previous statement as it was; so
// does a journal whose month columns are missing, and the message names it.
TEST_F(VerotiliTesti, EpaonnistunutPaivitysJattaaEdellisen)
{
    const QString a = Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"), {Alv("pvk03_maalis", "31.3.2012", 100)});
    VerotiliSyotteet s{kp.yritysKansio(), plKansio(), QStringLiteral("1.1.2012"), Ilmoitusjakso::Kuukausi, true, QString()};
    {
        SkriptatutVastaukset ui;
        ASSERT_TRUE(VerotiliDb_Alusta(vtPolku(), s).ok);
    }
    const QStringList ennen = Laskelma();
    ASSERT_EQ(ennen.size(), 1);
    {
        PulmaVahti vahti;
        // The hook throws in the payroll part of the build, so rows already replaced by then have
        // to come back.
        AsetaPalkkaluvunTarkistus([] { throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("palkkatiedosto lukittu")); });
        const VerotiliTulos r = VerotiliDb_Alusta(vtPolku(), s);
        // Cleared at once, because the builds below must fail for their own reasons.
        AsetaPalkkaluvunTarkistus(nullptr);
        EXPECT_FALSE(r.ok);
        // A failed build gives no balance at all, so an old or partial figure cannot be taken for
        // a new one.
        EXPECT_TRUE(r.loppusaldo.isEmpty());
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     8436")));
    }
    EXPECT_EQ(Laskelma(), ennen);
    // Without the credit column of March, the VAT of the March journal cannot be worked out. The
    // build must stop there and not count the month as 0.
    Tietokanta::Avaa(a)->PoistaKentta(QStringLiteral("Tilikartta"), QStringLiteral("03_kredit"));
    {
        PulmaVahti vahti;
        EXPECT_FALSE(VerotiliDb_Alusta(vtPolku(), s).ok);
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("pvk03_maalis"))) << vahti.naytot[0].pulma.toStdString();
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(a)) << vahti.naytot[0].pulma.toStdString();
    }
    EXPECT_EQ(Laskelma(), ennen);
    // A payroll file that is no database is named.
    QFile::remove(a);
    // The ledger without its column has been removed by now, so this payroll file is the one thing
    // left that can fail.
    QFile roska(plKansio() + QStringLiteral("roska.plk"));
    ASSERT_TRUE(roska.open(QIODevice::WriteOnly));
    roska.write("ei tietokanta");
    roska.close();
    {
        PulmaVahti vahti;
        EXPECT_FALSE(VerotiliDb_Alusta(vtPolku(), s).ok);
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(plKansio() + QStringLiteral("roska.plk")));
    }
    EXPECT_EQ(Laskelma(), ennen);
}

TEST_F(VerotiliTesti, VirheellinenAlkupaivaJaVierasKansioTorjutaan)
{
    Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"), {Alv("pvk03_maalis", "31.3.2012", 100)});
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Laskelman aloituspäivä ei ole kelvollinen päivämäärä."));
    // The text has the form of a date, but February has no 31st day, so checking the form is not
    // enough.
    VerotiliSyotteet s{kp.yritysKansio(), plKansio(), QStringLiteral("31.2.2012"), Ilmoitusjakso::Kuukausi, true, QString()};
    const VerotiliTulos r = VerotiliDb_Alusta(vtPolku(), s);
    EXPECT_FALSE(r.ok);
    // This flag separates a bad start date from other failures; a refused folder sets estetty
    // instead.
    EXPECT_TRUE(r.alkupaivaVirheellinen);
    // The inputs are checked before the tax-account database is created, so a refusal leaves no
    // file behind.
    EXPECT_FALSE(QFile::exists(vtPolku()));

    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("Maija");
    ui->Vastaa(vbOK, QStringLiteral("Sinulla ei ole oikeutta laskelman kirjanpitokansioon: se kuuluu yritykselle, "
                                    "jonka kirjanpitoon sinulla ei ole oikeutta."));
    // With the date put right, the missing right to the ledger folder is the one reason left for a
    // refusal.
    s.alkupaiva = QStringLiteral("1.1.2012");
    const VerotiliTulos kielletty = VerotiliDb_Alusta(vtPolku(), s);
    EXPECT_FALSE(kielletty.ok);
    EXPECT_TRUE(kielletty.estetty);
    EXPECT_FALSE(QFile::exists(vtPolku()));
}

}  // namespace

// A payroll folder is judged as a company's file: a named user reads the
// payroll folder the program maps a company open to him to, or one outside
// the data root and the payroll root; another company's payroll folder (also
// through a link), the payroll root itself and a company folder closed to
// him are refused, and nothing of them is read. A folder kept in the
// settings is judged as a named user of its company would be, whoever runs.
TEST_F(VerotiliTesti, PalkkakansioArvioidaanKuinYrityksenTiedosto)
{
    const QString juuri = QDir::cleanPath(gJuurenPolku);
    const QString nimi = QFileInfo(juuri).fileName();
    // The payroll root is the data root's name with "Palkka" added, so it lies beside the data
    // root and not inside it: /x/kp would give /x/kpPalkka.
    const QString puu = juuri + QStringLiteral("Palkka");
    KirjoitaRivit(gJuurenPolku + QStringLiteral("palkkaohjelma.oma"),
                  {QStringLiteral("Kirjanpitokansio = /") + nimi + QLatin1Char('/'),
                   QStringLiteral("Palkkakansio = /") + nimi + QStringLiteral("Palkka/")});
    // Makes sure that the settings file just written is understood; without this mapping the
    // refusals below could come from some other rule.
    ASSERT_EQ(OletusPalkkakansio(kp.yritysKansio()), puu + QStringLiteral("/TESTI/"));
    for (const char* k : {"/TESTI", "/BETA"}) ASSERT_TRUE(QDir().mkpath(puu + QLatin1String(k)));
    ASSERT_TRUE(QDir().mkpath(kp.polku(QStringLiteral("BETA"))));
    const QString betan = puu + QStringLiteral("/BETA/");
    Palkka(QStringLiteral("beta.plk"), {{1, "15.3.2012", 1000, 42.4, QVariant()}}, {{"pmk0001_summa", {{"H1", 4242.42}}}});
    // The payroll file is written to the usual folder first and then moved, so the closed folder
    // holds real data that could be read.
    ASSERT_TRUE(QFile::rename(plKansio() + QStringLiteral("beta.plk"), betan + QStringLiteral("beta.plk")));
    QTemporaryDir ulko;
    // The link lies outside both roots, where a folder is allowed, but leads to the closed one; a
    // check by path text alone would let it through.
    ASSERT_TRUE(QFile::link(betan, ulko.filePath(QStringLiteral("linkki"))));
    {
        Pekka pekka(kp);
        AsennaOviKirjoittajiin();
        const struct {
            QString kansio;
            bool sallittu;
        } tapaukset[] = {
            {puu + QStringLiteral("/TESTI/"), true},
            {puu + QStringLiteral("/TESTI/2012/"), true},
            {ulko.path() + QLatin1Char('/'), true},
            {betan, false},
            {puu + QLatin1Char('/'), false},
            {puu + QStringLiteral("/GAMMA/"), false},
            {ulko.filePath(QStringLiteral("linkki")) + QLatin1Char('/'), false},
            {kp.polku(QStringLiteral("BETA/")), false},
        };
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.kansio.toStdString());
            // The function returns the reason for a refusal, and an empty text means that the
            // folder may be read.
            EXPECT_EQ(PalkkakansionEste(t.kansio).isEmpty(), t.sallittu);
        }
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Sinulla ei ole oikeutta laskelman palkkakansioon."));
        // The ledger folder is open to the user, but the closed payroll folder stops the whole
        // build; it does not go on with the VAT alone.
        const VerotiliSyotteet s{kp.yritysKansio(), betan, QStringLiteral("1.1.2012"), Ilmoitusjakso::Kuukausi, true, QString()};
        const VerotiliTulos tulos = VerotiliDb_Alusta(vtPolku(), s);
        EXPECT_TRUE(tulos.estetty);
        EXPECT_FALSE(QFileInfo::exists(vtPolku()));

        // Kept in the settings: judged as a named user of TESTI, the main
        // user's run too; typed by the main user, his own choice.
        gPaakayttaja = true;
        // The second argument names the company whose settings hold the folder, and it brings the
        // named user's rule into force even for the main user.
        EXPECT_FALSE(PalkkakansionEste(betan, gYritysKansio).isEmpty());
        EXPECT_FALSE(PalkkakansionEste(ulko.filePath(QStringLiteral("linkki")), gYritysKansio).isEmpty());
        EXPECT_TRUE(PalkkakansionEste(puu + QStringLiteral("/TESTI/"), gYritysKansio).isEmpty());
        EXPECT_TRUE(PalkkakansionEste(ulko.path(), gYritysKansio).isEmpty());
        // Without a company the folder counts as the main user's own choice, and the same path
        // that was refused above is allowed.
        EXPECT_TRUE(PalkkakansionEste(betan).isEmpty());
    }
    // The payroll root is outside the data root, so removing the data root alone would leave this
    // tree behind.
    QDir(puu).removeRecursively();
}
