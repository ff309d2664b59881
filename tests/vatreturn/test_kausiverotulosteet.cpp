// The outputs of the periodic VAT calculation: the return as text and on
// paper, the posting chain and the month summary.
#include "tyvi_apu.h"

#include "common/pulmavahti.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"

#include "common/asetukset.h"
#include "output/tulostustyo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"
#include "company/perustiedot.h"
#include "vat/alvtoiminnot.h"
#include "vat/kausivero2010.h"
#include "vatreturn/alvnippu.h"
#include "vatreturn/alarajahuojennus.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/alvviivakoodi.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/frmALVkorjaus.h"
#include "vatreturn/kausiverolevy.h"
#include "vatreturn/kausiveropaperi.h"
#include "vatreturn/kirjausketju.h"
#include "vatreturn/markkalaskelma.h"
#include "vatreturn/rekisterointi.h"
#include "vatreturn/yhteenlasku.h"
#include "platform/system/tyotiedostot.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Fixture for the outputs as text. It fills in the company and payment details the outputs print,
// records the calls made to the system, and offers helpers that calculate a return and find its
// lines by their beginning. The journal itself is left to each test.
class KausiveroTulosteTesti : public TyviTesti {
protected:
    void SetUp() override
    {
        // The base comes first: the company folder and the journal list used below are its work.
        TyviTesti::SetUp();
        // From here on, opening a finished file is recorded in jarjestelma, so the tests can check
        // which file was handed over.
        AsetaJarjestelmanTallennin(&jarjestelma);
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gRahayksikko = QStringLiteral("EURO");
        const QString perus = kp.yritysKansio() + "perus.oma";
        se_IniKirjoita(perus, QString(), "txtTieto(10)", "Pankki 123456-789");
        se_IniKirjoita(perus, QString(), "txtTieto(17)", "FI21 1234 5600 0007 85");
        se_IniKirjoita(perus, QString(), "txtTieto(18)", "NDEAFIHH");
        se_IniKirjoita(perus, QString(), "txtTieto(11)", "Verohallinto");
        se_IniKirjoita(perus, QString(), "txtTieto(19)", "040 1234567");
        Viite("2025", "1234567895");
        // The run takes a monthly period and the journals chosen so far. Tests that need another
        // period pass it in their own call.
        KausiveroAjo() = {QLatin1Char('K'), gKausiveroPvkt};
        // The rows are global and take room on the printed page, so rows left by an earlier test
        // would move the page breaks.
        TyhjennaAlvRivit();
    }
    void TearDown() override
    {
        Unload(QStringLiteral("formALVminne"));
        // The recorder is a member of this fixture, so the global pointer to it has to go before
        // the object does.
        AsetaJarjestelmanTallennin(nullptr);
        AsetaAlvViivakoodiKoukku(nullptr);
        gRahayksikko.clear();
        KausiveroAjo() = {};
        TyviTesti::TearDown();
    }
    // Adds a reference number for a year and creates the file at the first call. A year may get
    // several rows; which of them counts is left to the reader of the file.
    void Viite(const char* vuosi, const char* numero)
    {
        const QString polku = kp.yritysKansio() + "viiteal.oma";
        if (!QFile::exists(polku)) se_LuoViitetietokanta(polku);
        Tietokanta::Avaa(polku)->Suorita("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)", {vuosi, numero});
    }
    // Stores a relief row in the order year, turnover, tax, amount. The amount is taken as given
    // and not calculated from the other two.
    void Huojennus(const char* vuosi, double liikevaihto, double vero, double maara)
    {
        auto db = AvaaAlarajahuojennus(kp.yritysKansio());
        db->Suorita(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?)").arg(Lainaa(AlarajahuojennusTaulu())),
                    {vuosi, liikevaihto, vero, maara});
    }
    // The text lines of a return with the given options.
    QStringList Teksti(const KausiveroKausi& kausi, const KausiveroValinnat& v = {}, QStringList* varoitukset = nullptr)
    {
        // The same two steps for every text test: calculate the figures from the open database,
        // then lay them out with the reference number found for that period.
        const KausiveroTiedot t = LaskeKausiveroTiedot(db(), kausi, v, kp.yritysKansio());
        if (varoitukset) *varoitukset = t.varoitukset;
        return KausiveroTekstiRivit(t, KausiveronViitenumero(t, kp.yritysKansio()));
    }
    // Gives the first line that begins with alku, or an empty string. Indented lines are found
    // only if the spaces are part of alku.
    static QString Rivi(const QStringList& rivit, const QString& alku)
    {
        for (const QString& r : rivit)
            if (r.startsWith(alku)) return r;
        return QString();
    }
    // Gives the place of the first matching line, or -1. Tests compare places to check the order,
    // and use -1 to show that a line is absent.
    static int Kohta(const QStringList& rivit, const QString& alku)
    {
        for (int i = 0; i < rivit.size(); ++i)
            if (rivit[i].startsWith(alku)) return i;
        return -1;
    }
    JarjestelmanTallennin jarjestelma;
};

TEST_F(KausiveroTulosteTesti, TekstinaTavuilleen)
{
    Maaliskuu();
    const QString polku = kp.yritysKansio() + "alvlask.txt";
    // The old file has content of its own, so the comparison would also fail if the new text were
    // added to it or left a tail behind.
    Kirjoita(polku, "vanha sisältö, pitempi kuin uusi? ei");
    ALVlaskelmaLevylle2010(QString(), polku);
    EXPECT_EQ(Lue(polku), Lue("odotetut/kausiverolevy2025-3.txt"));
    // The finished file is handed to the system once, under the same path.
    ASSERT_EQ(jarjestelma.kutsut.size(), 1);
    EXPECT_EQ(jarjestelma.kutsut[0].kohde, polku);
}

TEST_F(KausiveroTulosteTesti, TekstinVuodetJaEhdot)
{
    Maaliskuu();
    // on and eiOle hold beginnings of lines that must and must not occur. varoituksia is the
    // number of warnings for amounts whose line is not in the return of that period.
    struct Tapaus {
        const char* vuosi;
        const char* numero;
        std::vector<const char*> on, eiOle;
        int varoituksia;
    };
    const Tapaus tapaukset[] = {
        // 2010: VM 310 after 309, no phone (due 2010), no 304; TS, RS, RM, RH and TU warn.
        {"2010", "3", {"Muu arvonlisäveroton liikevaihto       310 = "}, {"Vero tavaroiden", "Tavaroiden maahantuonnit", "Vero rakentamis", "Yhteyshenkilön"}, 5},
        // 3/2011: due 12.5.2011, no construction lines; the phone line comes.
        {"2011", "3", {"Yhteyshenkilön"}, {"Muu arvonlisäveroton", "Vero rakentamis", "Rakentamispalvelun myynti"}, 5},
        // 4/2011: due 12.6.2011, construction lines; 2017 rules otherwise.
        {"2011", "4", {"Vero rakentamispalvelun ostoista       318 = ", "Rakentamispalvelun ostot"}, {"Vero tavaroiden"}, 2},
        {"2019", "3", {"Vero tavaroiden maahantuonneista       304 = ", "Tavaroiden maahantuonnit EU:n ulkop.   310 = "}, {"Muu arvonlisäveroton"}, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.vuosi) + "/" + t.numero);
        QStringList varoitukset;
        // The journal keeps its own date. The year and month passed here decide which lines and
        // rules apply, so one set of postings serves all the cases.
        const QStringList r = Teksti({QLatin1Char('K'), t.numero, t.vuosi}, {}, &varoitukset);
        for (const char* a : t.on) EXPECT_NE(Kohta(r, QString::fromUtf8(a)), -1) << a;
        for (const char* a : t.eiOle) EXPECT_EQ(Kohta(r, QString::fromUtf8(a)), -1) << a;
        // The warnings are joined into the failure message, because a bare count would not tell
        // which one is extra or missing.
        EXPECT_EQ(varoitukset.size(), t.varoituksia) << varoitukset.join("|").toStdString();
        // TS and RS count in 308 whatever is written.
        EXPECT_TRUE(Rivi(r, "Maksettava vero").endsWith("1 782,00"));
    }
    // 310 of 2010 stands right after 309.
    const QStringList r2010 = Teksti({QLatin1Char('K'), "3", "2010"});
    // Searching by the label and not by the code matters here, since 310 means other sales in 2010
    // and imports in later years.
    EXPECT_EQ(Kohta(r2010, "Muu arvonlisäveroton"), Kohta(r2010, "0-verokannan") + 1);
    // The warnings come in the order of the lines: import tax first.
    QStringList v;
    Teksti({QLatin1Char('K'), "3", "2011"}, {}, &v);
    // Fatal, since the checks below index into the list.
    ASSERT_EQ(v.size(), 5);
    EXPECT_TRUE(v[0].contains("maahantuonneista"));
    EXPECT_TRUE(v[1].startsWith("VAROITUS!"));
    EXPECT_TRUE(v[2].contains("maahantuonteja"));
}

TEST_F(KausiveroTulosteTesti, TekstinHuojennusKorjausJaNegatiivinen)
{
    // Tax of 100 to pay against 350 to deduct: the result is negative even before the relief.
    Kirjaa("2931", false, 100);
    Kirjaa("1761", true, 350);
    Huojennus("2024", 20000, 1500, 750);
    Viite("2024", "55");
    KausiveroValinnat v;
    v.huojennus = true;
    v.huojennusSyy = 1;
    v.huojennusTeksti = QStringLiteral("1 Liikevaihto alle rajan");
    v.maksuperuste = true;
    // Choice 2 is the correction reason about guidance given in a tax audit, which is printed
    // below as KORJAUKSEN SYY.
    v.korjaus = 2;
    const QStringList r = Teksti({QLatin1Char('Q'), "2", "2024"}, v);
    const int k317 = Kohta(r, "Alarajahuojennuksen määrä"), k308 = Kohta(r, "Maksettava vero");
    // A line is 45 characters of label and code followed by the amount right-aligned in 13, hence
    // the seven spaces before 750,00.
    EXPECT_EQ(r.value(k317), QString::fromUtf8("Alarajahuojennuksen määrä              317 = ") + "       750,00");
    EXPECT_EQ(r.value(k317 + 1), QString::fromUtf8("Alarajahuojennuksen hakemisen peruste  336 = 1 Liikevaihto alle rajan"));
    EXPECT_EQ(r.value(k317 + 2), QString::fromUtf8("Maksuperusteinen ALV                   337 = Kyllä"));
    EXPECT_EQ(k308, k317 + 3);
    // 100 - 350 - 750
    EXPECT_EQ(r.value(k308), QString::fromUtf8("Maksettava vero / Negatiivinen vero    308 = ") + "    -1 000,00");
    const int puhelin = Kohta(r, "Yhteyshenkilön");
    EXPECT_EQ(r.mid(puhelin + 1, 5),
              QStringList({QString(), QString::fromUtf8("Alarajahuoj. oikeuttava liikevaihto    315 = ") + "    20 000,00",
                           QString::fromUtf8("Alarajahuojennukseen oikeuttava vero   316 = ") + "     1 500,00",
                           r.value(k317 + 1), r.value(k317 + 2)}));
    EXPECT_EQ(r.mid(puhelin + 6, 2), QStringList({QString(), QString::fromUtf8("KORJAUKSEN SYY:  Verotarkastuksessa saatu ohjaus")}));
    // A negative sum is followed on the same line by the explanatory text, here the default one.
    EXPECT_EQ(Rivi(r, "Summa:"), QStringLiteral("Summa:").leftJustified(30) + "-1 000,00   " + QString::fromUtf8(kAlvNegTekstiOletus));
    // The fixture also stores a number for 2025, so 55 shows that the year of the return decides.
    EXPECT_EQ(Rivi(r, "Viitenumero:").mid(30), "55");
    EXPECT_EQ(Rivi(r, QString::fromUtf8("Eräpäivä:")).mid(30), "12.8.2024");

    // No relief row for the year: no relief lines, no reason, though chosen.
    const QStringList ilman = Teksti({QLatin1Char('Q'), "2", "2023"}, v);
    EXPECT_EQ(Kohta(ilman, "Alarajahuoj"), -1);
    EXPECT_EQ(Kohta(ilman, "Alarajahuojennuksen hakemisen"), -1);
}

TEST_F(KausiveroTulosteTesti, TekstinRuotsiMarkatJaTuntematonKanta)
{
    Maaliskuu();
    // The rates by name. 135 is present with a value but belongs to none of the groups 301 to 303,
    // which the posting below depends on.
    Kannat({{"255", 25.5}, {"14", 14}, {"10", 10}, {"135", 5}});
    Kirjaa("2934", false, 70);  // a rate that no group takes: not shown, not in 308
    Kirjoita(kp.yritysKansio() + "alvruots.oma", "optRuotsiksi = True\r\n");
    const QStringList r = Teksti({QLatin1Char('K'), "3", "2025"});
    const QString kanta = Rivi(r, "        (24) 25,5");
    // With Swedish added, the label and code take 71 characters instead of 45; the amount still
    // takes 13.
    EXPECT_EQ(kanta.size(), 71 + 13);
    EXPECT_TRUE(kanta.contains(QString(32, ' ') + "301 = ")) << kanta.toStdString();
    EXPECT_EQ(Rivi(r, "Moms").size(), 71 + 13) << Rivi(r, "Moms").toStdString();
    EXPECT_NE(Kohta(r, "Vero tavaroiden maahantuonneista       304 = "), -1);  // no Swedish text for it
    EXPECT_NE(Kohta(r, "Tavaroiden maahantuonnit EU:n ulkop.   310 = "), -1);
    // The amount without a group must not turn up in any line, whatever its label.
    for (const QString& l : r) EXPECT_FALSE(l.contains("70,00")) << l.toStdString();
    // Removed so that the lines checked next are in Finnish and in the narrow layout again.
    QFile::remove(kp.yritysKansio() + "alvruots.oma");

    gRahayksikko = QStringLiteral("mk");
    Kirjaa("3010", false, 434.56);  // 309: 1234,56
    Kirjaa("2960", false, -51.99, "y");  // 306: -0,99 → "0", no minus
    const QStringList mk = Teksti({QLatin1Char('K'), "3", "2025"});
    // In marks the lines of the return drop the decimals without rounding: 800 + 434,56 = 1234,56
    // is printed as 1 234.
    EXPECT_EQ(Rivi(mk, "0-verokannan"), QString::fromUtf8("0-verokannan alainen liikevaihto       309 = ") + "        1 234");
    EXPECT_EQ(Rivi(mk, "Vero palveluostoista"), QString::fromUtf8("Vero palveluostoista muista EU-maista  306 = ") + "            0");
    // 1782,00 - 51,99 = 1730,01. The sum to pay is formed from exact amounts, not from the cut
    // ones in the lines above.
    EXPECT_EQ(Rivi(mk, "Summa:").mid(30), "1 730,01");  // two decimals still
}

// Fixture for the return on paper. A recording printer takes the place of a real one, so the tests
// can read back each text with its position, and the payer message is looked up in the company
// folder.
class KausiveroPaperiTesti : public KausiveroTulosteTesti {
protected:
    void SetUp() override
    {
        KausiveroTulosteTesti::SetUp();
        tallennin = &AsetaTallennin();
        // Turns off the printer question, which would otherwise come up at each print.
        gEiTulostinKysymysta = -1;
        // The paper return is made from the open journal, and its period comes from the dates
        // found there.
        istunto().AsetaPvk(taulu);
    }
    void TearDown() override
    {
        // The question setting, the chooser and the printer are global, so they are put back
        // before the base takes down the rest.
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        KausiveroTulosteTesti::TearDown();
    }
    // Prints the return once and gives its pages. Earlier pages are cleared first, so repeated
    // calls in one test do not mix, and the job is ended before the pages are read.
    QList<TallennettuSivu> Tulosta()
    {
        tallennin->Tyhjenna();
        TulostaALVlaskelma2010(QString());
        Printer().EndDoc();
        return tallennin->Sivut();
    }
    // Finds a text by its exact content. The pointer leads into the page given, so the page must
    // outlive it. The name hides the Teksti of the base class, which then has to be called with
    // its class name.
    static const TallennettuTeksti* Teksti(const TallennettuSivu& s, const QString& t)
    {
        for (const auto& x : s.tekstit)
            if (x.teksti == t) return &x;
        return nullptr;
    }
    // The newest payer message shown, a work file of the run's own.
    QString Viesti()
    {
        // The directory is listed newest first, and the files are told apart by their kind, since
        // the actual names vary from run to run. Without a message the path is empty.
        for (const QFileInfo& f : QDir(kp.yritysKansio()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time))
            if (TyotiedostonLaji(f.fileName()) == QStringLiteral("~ALV-viesti.tmp")) return f.absoluteFilePath();
        return QString();
    }
    Tallennin* tallennin = nullptr;
};

TEST_F(KausiveroPaperiTesti, KuukausiViivakoodinKanssa)
{
    Maaliskuu();
    // The hook returns its own arguments joined together, so one string on the page shows that
    // account, reference, sum and due date all arrived, in that order.
    AsetaAlvViivakoodiKoukku([](const QString& iban, const QString& viite, double summa, const QString& era) {
        return iban.left(4) + "|" + viite + "|" + QString::number(summa) + "|" + era;
    });
    const auto sivut = Tulosta();
    ASSERT_EQ(sivut.size(), 1);
    const TallennettuSivu& s = sivut[0];
    const QStringList rivit = s.Rivit();
    // Joined for the failure output and for checking that something is absent from the whole page.
    const QString kaikki = rivit.join('\n');
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Maksettava vero (+) / Palautukseen oikeuttava vero (-) 308 = 1 782,00"))) << kaikki.toStdString();
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Verokauden pituus   Kuukausi Verokausi   3 Vuosi   2025"))) << kaikki.toStdString();
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("(24) 25,5 %:n vero 301 = 2 550,00")));
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Yhteyshenkilön puhelinnumero 042 = 040 1234567")));
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Päiväkirja = maaliskuu")));  // the open journal alone
    // Nothing was chosen for relief, cash basis or correction, so their lines must be missing
    // altogether and not be printed as zero.
    EXPECT_FALSE(kaikki.contains("317 =") || kaikki.contains("337 =") || kaikki.contains("KORJAUKSEN"));

    // Amounts end at 17,5 cm, codes start at 13,5, rate labels at 2,7.
    const TallennettuTeksti* summa = Teksti(s, "1 782,00");
    ASSERT_TRUE(summa);
    // TextWidth measures with the current font, so the size the amount was printed in has to be
    // set first. Its left edge plus the width then gives the right margin.
    Printer().FontSize = summa->kirjasin.koko;
    EXPECT_NEAR(summa->x + Printer().TextWidth(summa->teksti), 17.5, 1e-6);
    EXPECT_NEAR(Teksti(s, "308 =")->x, 13.5, 1e-6);
    EXPECT_NEAR(Teksti(s, QString::fromUtf8("(24) 25,5 %:n vero"))->x, 2.7, 1e-6);

    // The payment block: labels at 3 cm, values at 8 cm, the bar code last.
    const TallennettuTeksti* viite = Teksti(s, "1234567895");
    ASSERT_TRUE(viite);
    EXPECT_NEAR(viite->x, 8.0, 1e-6);
    EXPECT_NEAR(Teksti(s, "Viitenumero: ")->x, 3.0, 1e-6);
    EXPECT_TRUE(rivit.contains(QString::fromUtf8("Eräpäivä:  12.5.2025")));
    EXPECT_TRUE(rivit.contains("Summa:  1 782,00"));
    EXPECT_TRUE(rivit.contains("Virtuaaliviivakoodi:  FI21|1234567895|1782|12.5.2025"));
    // The bar code must line up with the other values of the block, not just follow its label.
    EXPECT_NEAR(Teksti(s, "FI21|1234567895|1782|12.5.2025")->x, 8.0, 1e-6);

    // The whole message is compared as encoded bytes, so line ends, empty lines and the euro sign
    // count as well.
    EXPECT_EQ(Lue(Viesti()), Koodaa(QString::fromUtf8("Testi Oy, kirjanpitoraportit 3/2025\r\n\r\nALV maksettava: 12.5.2025\r\n"
                                                       "Tilille: FI21 1234 5600 0007 85\r\nViitenumero: 1234567895\r\n"
                                                       "Summa: 1 782,00 €\r\n\r\nVirtuaaliviivakoodi FI21|1234567895|1782|12.5.2025\r\n\r\n")));
    ASSERT_FALSE(jarjestelma.kutsut.isEmpty());
    // The message is the last thing opened, after the printing.
    EXPECT_EQ(jarjestelma.kutsut.last().kohde, Viesti());
}

// The label of 302 follows the rates of the return's year: the reduced
// 13,5 % in force from 2026 beside the 14 % it replaced, 14 alone before.
TEST_F(KausiveroPaperiTesti, Kohdan302KantaVuodenMukaan)
{
    Maaliskuu();
    Kirjaa("2934", false, 135);
    for (const char* vuosi : {"2025", "2026"}) {
        SCOPED_TRACE(vuosi);
        // Redating the same postings is enough to change the year of the paper return, as it takes
        // its period from the journal.
        db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = ?").arg(Lainaa(taulu)), {QStringLiteral("31.3.") + vuosi});
        // The fixture already stores a number for 2025, so only 2026 gets a row here.
        if (QString::fromLatin1(vuosi) == "2026") Viite(vuosi, "1234567895");
        const QString odotettu = QString::fromLatin1(vuosi) == "2026" ? QStringLiteral("(14) 13,5 %:n vero 302 = ")
                                                                      : QStringLiteral("14 %:n vero 302 = ");
        const auto sivut = Tulosta();
        ASSERT_FALSE(sivut.isEmpty());
        const QStringList rivit = sivut[0].Rivit();
        // The old and the new rate must share one line: two lines with 302 would mean the group
        // was split.
        EXPECT_EQ(rivit.filter(QStringLiteral("302 =")).size(), 1);
        EXPECT_TRUE(rivit.filter(QStringLiteral("302 =")).value(0).startsWith(odotettu)) << rivit.join('\n').toStdString();
        // The class name is needed because the Teksti of this fixture hides the one that builds
        // the text return.
        const QStringList teksti = KausiveroTulosteTesti::Teksti({QLatin1Char('K'), "3", vuosi});
        // The same label in the text return: right-aligned to 26 characters, then 13 spaces and
        // the code. For 14 %:n vero, which has 11 characters, that means 15 leading spaces.
        EXPECT_NE(Kohta(teksti, odotettu.left(odotettu.indexOf(" 302")).rightJustified(26) + QString(13, ' ') + "302 = "), -1)
            << teksti.join('\n').toStdString();
    }
}

TEST_F(KausiveroPaperiTesti, NollaNegatiivinenJaPeruttu)
{
    // Nothing to pay: no bar code, the message holds the heading and the due date.
    AsetaAlvViivakoodiKoukku([](const QString&, const QString&, double, const QString&) { return QStringLiteral("X"); });
    // Declared outside the block, so the pages are still there once the scripted answers have
    // ended.
    QList<TallennettuSivu> sivut;
    {
        // An empty journal has no date: the period is asked.
        SkriptatutVastaukset ui;
        // The answers are given in the order of the questions: first the month, then the year.
        ui->Syota(QStringLiteral("3"), QStringLiteral("kuukauden numero")).Syota(QStringLiteral("2025"), QStringLiteral("vuosi"));
        sivut = Tulosta();
    }
    ASSERT_EQ(sivut.size(), 1);
    // The hook would have returned a code, so its absence shows that a zero sum leaves the bar
    // code out.
    EXPECT_FALSE(sivut[0].Rivit().join('\n').contains("Virtuaaliviivakoodi"));
    EXPECT_EQ(Lue(Viesti()), Koodaa(QString::fromUtf8("Testi Oy, kirjanpitoraportit 3/2025\r\n\r\nALV maksettava: 12.5.2025\r\n\r\n")));

    // Negative: the window's text after the amount, the message says so.
    Kirjaa("1761", true, 250);
    // The journal now has a dated posting, so no question is scripted any more.
    sivut = Tulosta();
    const QStringList rivit = sivut.value(0).Rivit();
    const int summa = rivit.indexOf("Summa:  -250,00");
    // Fatal, since the next check reads the row after this one.
    ASSERT_NE(summa, -1) << rivit.join('\n').toStdString();
    EXPECT_EQ(rivit.value(summa + 1), QString::fromUtf8(kAlvNegTekstiOletus));
    EXPECT_TRUE(QString::fromLatin1(Lue(Viesti())).contains("HUOM: Maksettava summa negatiivinen!"));

    // A cancelled printer choice prints nothing and writes no message.
    const QString edellinen = Viesti();
    // Zero brings the printer question back, and the chooser set next answers it as a cancelled
    // dialog would.
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    // The recorder still holds the negative return, which would hide that nothing new was printed.
    tallennin->Tyhjenna();
    TulostaALVlaskelma2010(QString());
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    // The newest message is still the earlier one, so the cancelled run did not write another.
    EXPECT_EQ(Viesti(), edellinen);
}

TEST_F(KausiveroPaperiTesti, MaksutiedotSeuraavalleSivulle)
{
    Maaliskuu();
    // The extra rows fill the page until the payment block no longer fits below the figures. Their
    // own amounts do not enter 308, which stays at 1 782,00.
    for (int i = 0; i < 20; ++i)
        LisaaAlvRivi({"7", "31.03.2025", "AL", QString(), "Rivi", "2939", "****", "1,00"});
    const auto sivut = Tulosta();
    ASSERT_EQ(sivut.size(), 2);
    const QString eka = sivut[0].Rivit().join('\n'), toka = sivut[1].Rivit().join('\n');
    EXPECT_TRUE(eka.contains("308 = 1 782,00"));
    EXPECT_TRUE(eka.contains("- 1 -"));
    // The payment block moves as a whole: its heading must not stay behind at the foot of the
    // first page.
    EXPECT_FALSE(eka.contains(QString::fromUtf8("TIEDOT ARVONLISÄVERON")));
    EXPECT_TRUE(toka.contains(QString::fromUtf8("ARVONLISÄVEROLASKELMA"))) << toka.toStdString();
    EXPECT_TRUE(toka.contains(QString::fromUtf8("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN")));
    EXPECT_TRUE(toka.contains("- 2 -"));
}

TEST_F(KausiveroPaperiTesti, PdfTiedostoon)
{
    Maaliskuu();
    const QString pdf = kp.yritysKansio() + "alv.pdf";
    // Drops the recording printer, because this test needs the real PDF output.
    AsetaTulostin(nullptr);
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    // The callback refers to the local pdf, so it is taken away again below, before that variable
    // is gone.
    AsetaTulostustiedostonKysyja([&](const QString&) { return pdf; });
    TulostaALVlaskelma2010(QString());
    Printer().EndDoc();
    AsetaTulostustiedostonKysyja(nullptr);
    QProcess p;
    // An external program reads the PDF back. The test needs pdftotext on the search path; the
    // final dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    // A few texts are enough here, as the layout is checked with the recording printer. The
    // headline and the amount also show that spaces and digits survive in the file.
    for (const char* osa : {"LUKEMAT VEROILMOITUKSELLE OMA-ALOITTEISISTA VEROISTA", "308 =", "1 782,00"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa << teksti.toStdString();
}

TEST_F(KausiveroPaperiTesti, MarkkaAikainenLaskelma)
{
    // Gives the two sales accounts the tags of the 22 and 17 per cent rates, so the calculation
    // has to work out the tax from the net sales.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMN22' WHERE Tilinumero = '3010'");
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMB17' WHERE Tilinumero = '3020'");
    Kannat({{"22", 22}, {"17", 17}, {"8", 8}});
    Kirjaa("3010", false, 10000);
    Kirjaa("3020", false, 0.05);
    // With the row above, the 17 % sales are 7,05 and the tax 1,1985, printed as 1,20.
    Kirjaa("3020", false, 7, "y");  // a marked row counts in the plain balances
    Kirjaa("2950", false, 100);     // 62
    Kirjaa("1761", true, 1234.99);  // 74
    tallennin->Tyhjenna();
    // Called directly, because Tulosta prints the return of 2010 and later.
    TulostaALVlaskelma(QString());
    Printer().EndDoc();
    const QStringList r = tallennin->Sivut().value(0).Rivit();
    const QString kaikki = r.join('\n');
    for (const char* rivi : {"Yleisen  22% verokannan myynti ilman veroa 10 000,00 2 200,00",
                             "Alemman  17% verokannan myynti ilman veroa 7,05 1,20",
                             "Alemman  8% verokannan myynti ilman veroa 0,00 0,00",
                             "67 Verollisen myynnin veron peruste 10 007,05",
                             "61 Suoritettava vero kotimaan myynnistä 2 201,20",
                             "62 Suoritettava vero yhteisöhankinnoista 100,00",
                             "KOHTA 61 = 2 201 KOHTA 66 = ", "KOHTA 74 = 1 234 KOHTA 68 = ",
                             "KOHTA 73 =  KOHTA 69 = ", "ERÄPÄIVÄ  ___ . ___ . 19_____ MK ______________"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(rivi))) << rivi << "\n" << kaikki.toStdString();
    // Near the page end the transfer part moves to a new page after the heading.
    for (int i = 0; i < 25; ++i) LisaaAlvRivi({"7", "31.03.2025", "AL", QString(), "Rivi", "2939", "****", "1,00"});
    tallennin->Tyhjenna();
    TulostaALVlaskelma(QStringLiteral("7"));
    Printer().EndDoc();
    const auto sivut = tallennin->Sivut();
    // The calculation stays on the first page, and the second repeats the heading above the
    // transfer part.
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_TRUE(sivut[0].Rivit().join('\n').contains("MAKSETAAN"));
    EXPECT_FALSE(sivut[0].Rivit().join('\n').contains("KOHTA 61"));
    EXPECT_TRUE(sivut[1].Rivit().join('\n').contains(QString::fromUtf8("ARVONLISÄVEROLASKELMA")));
    EXPECT_TRUE(sivut[1].Rivit().join('\n').contains("KOHTA 61 = 2 201"));
    // Whole units drop the cents; zero shows no digits.
    EXPECT_EQ(MarkkaTilisiirtoSumma(1234.99), "1 234");
    // The cut is towards zero: -1234,99 becomes -1 234, not -1 235.
    EXPECT_EQ(MarkkaTilisiirtoSumma(-1234.99), "-1 234");
    EXPECT_EQ(MarkkaTilisiirtoSumma(0.99), QString());
}

TEST_F(KausiveroTulosteTesti, KirjausketjuTileittain)
{
    Maaliskuu();
    Kirjaa("3030", true, 300);  // the PM account sums to exactly 0: not listed
    const QString tyhja = QString(9, ' ');
    // Builds the expected line of an account: nine spaces, number, tag, name in 35 characters and
    // the sum right-aligned in 16. The test accounts are named Tili and their number.
    auto tili = [&](const char* nro, const char* koodi, const char* summa) {
        return tyhja + QString::fromLatin1(nro).leftJustified(6) + " " + koodi + "   " +
               (QStringLiteral("Tili ") + nro).leftJustified(35) + "   " + QString::fromUtf8(summa).rightJustified(16);
    };
    const Kirjausketju k = KirjausketjunRivit(db(), {QLatin1Char('K'), "3", "2025"}, {}, "040 1234567");
    const QStringList& r = k.rivit;
    EXPECT_TRUE(k.varoitukset.isEmpty());
    EXPECT_EQ(r.mid(0, 8), QStringList({QString(), QString::fromUtf8("KIRJAUSKETJU: NÄISTÄ TILEISTÄ KOOSTUVAT LUKEMAT KAUSIVEROILMOITUKSEN KOHDASSA ARVONLISÄVERON TIEDOT:"),
                                        QString(), QString(13, ' ') + "050 Ilmoitusjakso  Kuukausi", QString(16, ' ') + "052 Kohdekausi  3",
                                        QString(21, ' ') + "053 Vuosi  2025", QString(), QString::fromUtf8("Vero kotimaan myynnistä verokannoittain")}));
    // In this list the rate labels start at the left edge, while the text return indents them by
    // eight spaces.
    const int k301 = Kohta(r, "(24) 25,5");
    EXPECT_EQ(r.mid(k301, 3), QStringList({QString::fromUtf8("(24) 25,5 %:n vero") + QString(21, ' ') + "301 = " + "     2 550,00",
                                           tili("2931", "MA255", "2 550,00"), QString()}));
    const int k307 = Kohta(r, QString::fromUtf8("Kohdekauden"));
    // The accounts must add up to their heading: 1 020,00 + 255,00 + 51,00 + 510,00 = 1 836,00. An
    // empty line ends the block before 308.
    EXPECT_EQ(r.mid(k307, 7), QStringList({QString::fromUtf8("Kohdekauden vähennettävä vero          307 = ") + "     1 836,00",
                                           tili("1761", "OA255", "1 020,00"), tili("1770", "YV", "255,00"), tili("1771", "PV", "51,00"),
                                           tili("1772", "RV", "510,00"), QString(),
                                           QString::fromUtf8("Maksettava vero / Negatiivinen vero    308 = ") + "     1 782,00"}));
    EXPECT_EQ(r.value(k307 + 7), QString());
    const int k312 = Kohta(r, "Palveluiden myynti");
    // The empty line right after the heading shows that the account brought to zero is not listed.
    EXPECT_EQ(r.value(k312 + 1), QString());
    EXPECT_EQ(r.last(), QString::fromUtf8("Yhteyshenkilön puhelinnumero           042 = ") + "  040 1234567");

    // 2011 due in May: no 304 or import 310, TS left out of 308; the RS
    // line is missing with a warning, its accounts still listed and in 308.
    const Kirjausketju v2011 = KirjausketjunRivit(db(), {QLatin1Char('K'), "3", "2011"}, {}, QString());
    EXPECT_EQ(v2011.varoitukset.size(), 3);
    EXPECT_EQ(Kohta(v2011.rivit, "Vero tavaroiden"), -1);
    EXPECT_EQ(Kohta(v2011.rivit, "Tavaroiden maahantuonnit"), -1);
    EXPECT_EQ(Kohta(v2011.rivit, "Vero rakentamis"), -1);
    EXPECT_NE(v2011.rivit.indexOf(tili("2980", "RS", "510,00")), -1);
    // 1 782,00 less the 102,00 of import tax gives 1 680,00. The 510,00 of RS stays in, although
    // its heading is not printed.
    EXPECT_TRUE(Rivi(v2011.rivit, "Maksettava").endsWith("1 680,00"));
    // An empty phone number leaves the line out instead of printing an empty one.
    EXPECT_EQ(Kohta(v2011.rivit, QString::fromUtf8("Yhteyshenkilön")), -1);

    // Relief: three lines between the 307 block and 308, 317 deducted.
    const Kirjausketju h = KirjausketjunRivit(db(), {QLatin1Char('K'), "3", "2025"}, {20000, 1500, 750}, QString());
    const int k308 = Kohta(h.rivit, "Maksettava");
    // The four lines before 308 are an empty one and the three of the relief: 1 782,00 - 750,00 =
    // 1 032,00.
    EXPECT_EQ(h.rivit.mid(k308 - 4, 5),
              QStringList({QString(), QString::fromUtf8("Alarajahuoj. oikeuttava liikevaihto    315 = ") + "    20 000,00",
                           QString::fromUtf8("Alarajahuojennukseen oikeuttava vero   316 = ") + "     1 500,00",
                           QString::fromUtf8("Alarajahuojennuksen määrä              317 = ") + "       750,00",
                           QString::fromUtf8("Maksettava vero / Negatiivinen vero    308 = ") + "     1 032,00"}));
}

TEST_F(KausiveroTulosteTesti, KuukausienYhteenlasku)
{
    Maaliskuu();
    // The order of this list matters: the groups of the summary are expected to follow it and not
    // their codes.
    Kannat({{"10", 10}, {"14", 14}, {"24", 24}, {"255", 25.5}, {"135", 5}});
    Kirjaa("2934", false, 70);
    // The name is longer than the month column. The lines below show it cut to 20 characters,
    // huhtikuu_ja_toukokuu.
    const QString huhti = UusiPvk(QStringLiteral("huhtikuu_ja_toukokuu_yhdessa"));
    // Makes the new journal the open one, so the next postings go there and not to March.
    istunto().AsetaPvk(huhti);
    Kirjaa("2931", false, 100.10);
    Kirjaa("2934", false, 5);
    Kirjaa("3010", false, 0.25);
    const QString tiedosto = gKausiveroPvkt.front().tiedosto;
    // The name given here is the short one, yet the summary prints the long one, so it does not
    // come from this entry.
    gKausiveroPvkt.push_back({tiedosto, huhti, QStringLiteral("huhtikuu")});
    // The order of this list is the order of the month lines under each heading: March first.
    const std::vector<KausiveroPvk> vanhinEnsin = gKausiveroPvkt;
    const QStringList r = YhteenlaskunRivit(db(), {QLatin1Char('Q'), "2", "2025"}, vanhinEnsin);

    EXPECT_EQ(r.mid(0, 3), QStringList({QString(), QString::fromUtf8("YHTEENVETOLASKELMA KAUSIVEROILMOITUKSEN ARVONLISÄVEROSTA"), QString()}));
    EXPECT_EQ(r.value(3), QString(13, ' ') + QString::fromUtf8("050 Ilmoitusjakso  Neljännesvuosi"));
    // Groups in the order of the rate table: 303, 302, 301.
    const int k303 = Kohta(r, "               10"), k302 = Kohta(r, "               14"), k301 = Kohta(r, "        (24) 25,5");
    EXPECT_LT(k303, k302);
    EXPECT_LT(k302, k301);
    // The heading holds the total of its months: 2 550,00 + 100,10 = 2 650,10.
    EXPECT_EQ(r.mid(k301, 3), QStringList({QString::fromUtf8("        (24) 25,5 %:n vero") + QString(13, ' ') + "301 = " + "     2 650,10",
                                           "    maaliskuu                2 550,00",
                                           "    huhtikuu_ja_toukokuu       100,10"}));
    // The rate no group takes: a block of its own, outside 308.
    EXPECT_EQ(r.mid(Kohta(r, "MA135"), 3), QStringList({"MA135   = " + QString("        75,00"), "    maaliskuu                   70,00",
                                                         "    huhtikuu_ja_toukokuu         5,00"}));
    // 1 782,00 + 100,10 = 1 882,10, so the 75,00 of the rate without a group is not in it.
    EXPECT_TRUE(Rivi(r, "Maksettava").endsWith("     1 882,10"));
    EXPECT_EQ(r.value(Kohta(r, "Maksettava") + 1), QString());  // no month lines
    EXPECT_EQ(r.mid(Kohta(r, "0-verokannan"), 3),
              QStringList({QString::fromUtf8("0-verokannan alainen liikevaihto       309 = ") + "       800,25",
                           "    maaliskuu                  800,00", "    huhtikuu_ja_toukokuu         0,25"}));
}

TEST_F(KausiveroTulosteTesti, LukukelvotonPaivakirjaEiJataTiedostoa)
{
    Maaliskuu();
    // The table is gone while the list of chosen journals still names it, so each output fails on
    // reading.
    db().Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(taulu)));
    gKausiveroPvkt.front().taulukko = taulu;
    const QString teksti = kp.yritysKansio() + "alvlask.txt", ketju = kp.yritysKansio() + "~alv_ketju.txt";
    PulmaVahti vahti;
    // No answers are scripted: the failures are to be shown as problems, caught by vahti, and not
    // as questions.
    SkriptatutVastaukset ui;
    // Three outputs in a row from the same broken journal. Each has to report its own problem and
    // return, so that the next one can run.
    ALVlaskelmaLevylle2010(QString(), teksti);
    ALVlaskelmaLevylleErittely(QStringLiteral("tosno"), ketju);
    ALVyhteenlaskuLevylle2010();
    ASSERT_EQ(vahti.naytot.size(), 3);

    // The call number in the report tells the three outputs apart and shows where each one failed.
    EXPECT_TRUE(vahti.naytot[0].pulma.contains("Kutsurivi     3803"));
    EXPECT_TRUE(vahti.naytot[1].pulma.contains("Kutsurivi     8803"));
    EXPECT_TRUE(vahti.naytot[2].pulma.contains("Kutsurivi     8432"));
    // A failed run must leave no file behind, not even an empty one, as it could be taken for a
    // finished return.
    EXPECT_FALSE(QFile::exists(teksti));
    EXPECT_FALSE(QFile::exists(ketju));
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + "~alvyhtl.tmp"));
    // Nothing was finished, so nothing may be opened either.
    EXPECT_TRUE(jarjestelma.kutsut.isEmpty());
}

TEST_F(KausiveroTulosteTesti, ViitenumeroVuodelle)
{
    const QString polku = kp.yritysKansio() + "viiteal.oma";
    Viite("2025", "toinen");  // the first row of a year counts
    Viite("999", "vanha");
    Viite("2023", "kolme");
    EXPECT_EQ(fe_ViitenumeroVuodelle(2025, polku), "1234567895");
    // A missing year takes the latest in text order ("999" after "2023"); nothing is stored.
    EXPECT_EQ(fe_ViitenumeroVuodelle(2030, polku), "vanha");
    // The row of the fixture and the three added here. A row for 2030 would make it five.
    EXPECT_EQ(Tietokanta::Avaa(polku)->Arvo("SELECT COUNT(*) FROM Viitteet").toInt(), 4);

    // No file: created, asked once, the answer (even empty) stored for the year.
    const QString uusi = kp.yritysKansio() + "uusi/viiteal.oma";
    // The folder is made by the test; the call is expected to create just the file in it.
    QDir().mkpath(kp.yritysKansio() + "uusi");
    {
        SkriptatutVastaukset ui;
        ui->Syota(QString(), QStringLiteral("oma-aloitteisten verojen viitenumero"));
        EXPECT_EQ(fe_ViitenumeroVuodelle(2025, uusi), QString());
    }
    // No answer is scripted this time, so the empty number has to come from the stored row. Asking
    // again would mean that an empty answer was taken for a missing one.
    EXPECT_EQ(fe_ViitenumeroVuodelle(2025, uusi), QString());
    EXPECT_EQ(Tietokanta::Avaa(uusi)->Arvo("SELECT Vuosi FROM Viitteet").toString(), "2025");
}

TEST_F(KausiveroTulosteTesti, LaskentaAjoKirjoittaaTiedostoon)
{
    // The calculation of the open journal through the registered calls, to a file.
    Maaliskuu();
    istunto().AsetaPvk(taulu);
    // Connects the calculation to the functions that write the return. The calls are cleared after
    // the run, as they are global.
    RekisteroiAlvIlmoitustoiminnot();
    const QString polku = kp.yritysKansio() + "ajo.txt";
    {
        SkriptatutVastaukset ui;
        // Answers the file dialog, which is where the path of the text file comes from.
        ui->ValitseTallennettava(polku);
        int kysy = -1;
        TeeALVlaskelma2010(istunto(), kysy, QString(), QString::fromUtf8("tästä päiväkirjasta"), QStringLiteral("levylle"));
    }
    AsetaKausiveroKutsut({});
    const QStringList rivit = QString::fromLatin1(Lue(polku)).split("\r\n");
    // This goes through the whole chain from the open journal to the file, so two lines are
    // enough; the full text is compared in the test of the text file.
    EXPECT_NE(rivit.indexOf(QString::fromLatin1("Maksettava vero / Negatiivinen vero    308 =      1 782,00")), -1) << rivit.join('\n').toStdString();
    EXPECT_NE(rivit.indexOf(QStringLiteral("Summa:").leftJustified(30) + "1 782,00"), -1);
    // The run may use this window on its way but must not leave it loaded.
    EXPECT_FALSE(IsLoaded(QStringLiteral("formALVminne")));
}

TEST_F(KausiveroTulosteTesti, NippuKirjaaKerranJaLukeeOmatValintansa)
{
    // An unsettled month: the batch posts the settlement once however many copies print.
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus, Tilinavausdebet, "
                                "Tilinavauskredit) VALUES ('2939', 'ALV-velka', 'AV', 0, 0)"));
    // The insert above names the opening balances only. The debit and credit columns of the
    // periods are found by the ends of their names and set to zero as well.
    for (const Kentta& k : db().Kentat(QStringLiteral("Tilikartta")))
        if (k.nimi.endsWith(QStringLiteral("_debet")) || k.nimi.endsWith(QStringLiteral("_kredit")))
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0 WHERE Tilinumero = '2939'").arg(Lainaa(k.nimi)));
    // The tax matches the sales posted next: 25,5 % of 10 000 is 2 550.
    Kirjaa("2931", false, 2550);
    Kirjaa("3010", false, 10000);
    istunto().AsetaPvk(taulu);
    // Both sets are needed: the batch runs the calculation as well as the return that is made from
    // it.
    RekisteroiALVtoiminnot();
    RekisteroiAlvIlmoitustoiminnot();
    Tallennin& tallennin = AsetaTallennin();
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    AlvNippuArvot a;
    a.alvLask = a.alvLaskPaperille = true;
    // The number of copies is text, as in a window field. Two copies are what could make the
    // settlement be posted twice.
    a.alvLaskKpl = QStringLiteral("2");
    a.kausi = true;
    a.kausiKohde = QStringLiteral("levylle");
    a.valinnat.maksuperuste = true;
    AlvNippuKutsut k;
    k.aloitaTulostus = [] { return fe_AloitaTulostus(); };
    const QString polku = kp.yritysKansio() + "nippu.txt";
    // Counts the rows tagged l in the journal, the settlement postings, so two runs can be
    // compared.
    const auto lRivit = [&] {
        return db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tunniste = 'l'").arg(Lainaa(taulu))).toInt();
    };
    {
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(polku);
        EXPECT_TRUE(AjaAlvNippu(a, k));
    }
    const int kirjatut = lRivit();
    // The exact number of rows does not matter here, only that the first run posted something.
    EXPECT_GT(kirjatut, 0);
    Printer().EndDoc();
    EXPECT_FALSE(tallennin.Sivut().isEmpty());
    // The return written in the batch carries the batch's cash basis.
    const QString teksti = QString::fromLatin1(Lue(polku));
    EXPECT_TRUE(teksti.contains(QStringLiteral("337 = Kyllä"))) << teksti.toStdString();
    // The batch flag and the printer question are global and must be back at zero, or the next
    // print outside the batch would go by them.
    EXPECT_EQ(gAlvNippuAjo, 0);
    EXPECT_EQ(gEiTulostinKysymysta, 0);

    // Again with the return's file dialog cancelled: nothing new is posted, the run goes on to its end.
    int laput = 0;
    AsetaToiminto(QStringLiteral("MaksulappuVerotilillePaivakirjasta"), [&](const QString&) { ++laput; });
    a.lappu = true;
    {
        SkriptatutVastaukset ui;
        // An empty path is what a cancelled file dialog gives.
        ui->ValitseTallennettava(QString());
        EXPECT_TRUE(AjaAlvNippu(a, k));
    }
    PoistaToiminto(QStringLiteral("MaksulappuVerotilillePaivakirjasta"));
    // The month is already settled, so running the batch again must not add postings.
    EXPECT_EQ(lRivit(), kirjatut);
    // The slip comes after the return, so one call shows that the cancelled dialog did not end the
    // batch.
    EXPECT_EQ(laput, 1);
    AsetaKausiveroKutsut({});
    AsetaTulostin(nullptr);
    AsetaTulostinvalinnanNayttaja(nullptr);
}

TEST_F(KausiveroTulosteTesti, NipunSahkoinenIlmoitusSaaNipunJakson)
{
    // The electronic return of a batch takes the open journal with the
    // batch's period option (here the quarter) and the batch's targets;
    // the correction question is still its own dialog.
    Maaliskuu();
    istunto().AsetaPvk(taulu);
    se_IniKirjoita(kp.yritysKansio() + "perus.oma", QString(), "txtTieto(3)", "9999999-2");
    RekisteroiAlvIlmoitustoiminnot();
    AlvNippuArvot a;
    // Option 3 is the quarter. The file shows it as 050:Q, and March falls in the first one,
    // 052:1.
    a.jakso = 3;
    a.kone = true;
    a.tiedosto = kp.yritysKansio() + "firm2501.100";
    a.tiedostoVarmKop = QStringLiteral("alv2501.oma");
    AlvNippuKutsut k;
    // Nothing is printed here, so starting the print job is simply reported as successful.
    k.aloitaTulostus = [] { return true; };
    int korjauksia = 0;
    // The batch stops in the correction dialog, so the click is queued beforehand. The timer fires
    // once the dialog runs its event loop, when the window can be found by name.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmALVkorjaus*>(LadattuIkkuna(QStringLiteral("frmALVkorjaus")));
        // A failure here leaves only the lambda, without the click, so the dialog would stay open
        // and the batch would wait.
        ASSERT_TRUE(w);
        ++korjauksia;
        w->cmdJatka->click();
    });
    EXPECT_TRUE(AjaAlvNippu(a, k));
    AsetaKausiveroKutsut({});
    // Exactly one dialog was answered.
    EXPECT_EQ(korjauksia, 1);
    const QStringList rivit = QString::fromLatin1(Lue(a.tiedosto)).split("\r\n");
    EXPECT_TRUE(rivit.contains("050:Q")) << rivit.join('\n').toStdString();
    EXPECT_TRUE(rivit.contains("052:1"));
    // The second target was given as a bare name and is found in the company folder, with the same
    // bytes as the return itself.
    EXPECT_EQ(Lue(kp.yritysKansio() + "alv2501.oma"), Lue(a.tiedosto));
}

}  // namespace
