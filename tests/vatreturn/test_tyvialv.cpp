// The electronic periodic VAT return: figures, lines, files and targets.
#include "tyvi_apu.h"

#include "chart/dostilikartta.h"
#include "support/skripti.h"
#include "vat/bruttooikaisu.h"
#include "vatreturn/tyvialv.h"

#include <QDir>
#include <QFile>

namespace {

// The fields not given here keep their defaults. Tests that need a relief reason, payment basis or
// correction change a copy.
const TyviTiedot kTiedot{QStringLiteral("9999999-2"), QStringLiteral("040 1234567")};

// The tests here call the layers under the run directly: journal rows become figures, figures
// become lines, and lines become a file. The clock is fixed because each return carries a time
// stamp.
class TyviAlvTesti : public TyviTesti {
protected:
    void SetUp() override
    {
        TyviTesti::SetUp();
        gTyviKello = [] { return QDateTime(QDate(2025, 4, 15), QTime(10, 30, 0)); };
    }
    void TearDown() override
    {
        gTyviKello = nullptr;
        TyviTesti::TearDown();
    }
    KausiveroLuvut Luvut(const KausiveroKausi& k, QStringList* varoitukset = nullptr, std::array<double, 3> h = {})
    {
        QStringList v;
        const KausiveroLuvut l = LaskeKausiveroLuvut(db(), k, h, v);
        if (varoitukset) *varoitukset = v;
        return l;
    }
    QStringList Rivit(const KausiveroKausi& k, const TyviTiedot& t = kTiedot, std::array<double, 3> h = {})
    {
        // The closing number is always 1 here; tests of numbering go through KirjoitaIlmoitus
        // instead. Warnings from the figures are dropped.
        return KausiveroilmoituksenRivit(k, Luvut(k, nullptr, h), t, fe_AikaleimaIlmoitukseen(), 1);
    }
};

QByteArray Lue(const QString& polku)
{
    QFile f(polku);
    // A file that can't be opened fails the test. Otherwise two missing files would both read as
    // empty and compare equal.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << polku.toStdString();
    return f.readAll();
}

TEST_F(TyviAlvTesti, MaaliskuuTavuTavulta)
{
    Maaliskuu();
    const QString polku = kp.yritysKansio() + "alv2503.oma";
    // KirjoitaIlmoitus picks the closing number and hands it to the callback, so the lines can't
    // be made before the call. With false the file is overwritten, and n is 1.
    KirjoitaIlmoitus(polku, false, [&](int n) {
        return KausiveroilmoituksenRivit({QLatin1Char('K'), "3", "2025"}, Luvut({QLatin1Char('K'), "3", "2025"}), kTiedot,
                                         fe_AikaleimaIlmoitukseen(), n);
    });
    EXPECT_EQ(Lue(polku), Lue("odotetut/maaliskuu2025.txt"));

    // The same journal as a quarter and as a year.
    const QStringList q = Rivit({QLatin1Char('Q'), "1", "2025"});
    EXPECT_EQ(q.mid(5, 3), (QStringList{"050:Q", "052:1", "053:2025"}));
    const QStringList v = Rivit({QLatin1Char('V'), "", "2025"});
    EXPECT_EQ(v.mid(5, 2), (QStringList{"050:V", "053:2025"}));
    EXPECT_EQ(v.size(), q.size() - 1);
}

TEST_F(TyviAlvTesti, HuojennusSyyMaksuperusteJaKorjaus)
{
    Kirjaa("2931", false, 2550);
    TyviTiedot t = kTiedot;
    t.huojennusSyy = 2;
    t.maksuperuste = true;
    t.korjaus = 1;
    const KausiveroKausi k{QLatin1Char('Q'), "4", "2024"};
    const KausiveroLuvut l = Luvut(k, nullptr, {20000, 3000, 2000});
    // The booked VAT of 2550 less the relief of 2000, the third value in h, leaves 550 to pay.
    EXPECT_DOUBLE_EQ(l[308], 550.0);
    const QStringList r = KausiveroilmoituksenRivit(k, l, t, fe_AikaleimaIlmoitukseen(), 1);
    const int i = r.indexOf("315:20000,00");
    // indexOf gives -1 when the line is missing, and the comparison from i onwards would then make
    // no sense.
    ASSERT_GT(i, 0);
    EXPECT_EQ(r.mid(i), (QStringList{"315:20000,00", "316:3000,00", "317:2000,00", "336:2", "337:1", "332:1", "042:040 1234567",
                                     "999:1"}));
    EXPECT_TRUE(r.contains("308:550,00"));

    // Nothing at all: head lines, 056:1 after the message, the closing line.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    // The rows were deleted with plain SQL, so the balances are brought up to date before new
    // figures are calculated.
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    int viestit = 0;
    const QStringList n = KausiveroilmoituksenRivit(k, Luvut(k), kTiedot, fe_AikaleimaIlmoitukseen(), 1, [&] { ++viestit; });
    EXPECT_EQ(n.mid(8), (QStringList{"056:1", "042:040 1234567", "999:1"}));
    EXPECT_EQ(viestit, 1);
}

TEST_F(TyviAlvTesti, VuosisaannotJaVaroitukset)
{
    // The lines in loytyy must be in the return and those in puuttuu must not; v308 is the
    // expected tax to pay.
    struct Tapaus {
        const char* nimi;
        const char* tili;
        bool debet;
        KausiveroKausi kausi;
        QStringList loytyy, puuttuu;
        int varoituksia;
        double v308;
    };
    const Tapaus tapaukset[] = {
        {"VM 2010", "3050", false, {QLatin1Char('K'), "3", "2010"}, {"309:100,00", "310:50,00"}, {}, 0, 0},
        {"TS 2015", "2970", false, {QLatin1Char('K'), "3", "2015"}, {}, {"304:50,00"}, 1, 50},
        {"RS 3/2011", "2980", false, {QLatin1Char('K'), "3", "2011"}, {}, {"318:50,00"}, 1, 50},
        {"RS 4/2011", "2980", false, {QLatin1Char('K'), "4", "2011"}, {"318:50,00"}, {}, 0, 50},
        {"RS Q2/2011", "2980", false, {QLatin1Char('Q'), "2", "2011"}, {"318:50,00"}, {}, 0, 50},
        {"TU 2018", "4030", true, {QLatin1Char('K'), "3", "2018"}, {"304:0,00", "310:50,00"}, {}, 0, 0},
        {"TU 2017", "4030", true, {QLatin1Char('K'), "3", "2017"}, {}, {"304:0,00", "310:50,00"}, 1, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // All cases share one journal, so the rows of the previous case are cleared first.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        Kirjaa("3010", false, 100);
        Kirjaa(t.tili, t.debet, 50);
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        QStringList varoitukset;
        const KausiveroLuvut l = Luvut(t.kausi, &varoitukset);
        EXPECT_EQ(varoitukset.size(), t.varoituksia) << varoitukset.join('|').toStdString();
        EXPECT_DOUBLE_EQ(l[308], t.v308);
        const QStringList r = KausiveroilmoituksenRivit(t.kausi, l, kTiedot, fe_AikaleimaIlmoitukseen(), 1);
        for (const QString& s : t.loytyy) EXPECT_TRUE(r.contains(s)) << s.toStdString();
        for (const QString& s : t.puuttuu) EXPECT_FALSE(r.contains(s)) << s.toStdString();
        // With 311-314 empty both forms of 310 stand right after 309.
        if (t.loytyy.contains("310:50,00")) {
            EXPECT_EQ(r.indexOf("310:50,00"), r.indexOf("309:100,00") + 1);
        }
    }
}

TEST_F(TyviAlvTesti, KantaryhmatJaUusiKanta)
{
    // The four bookings are chosen so that each sum shows its parts: 301 gets 255, 302 gets 14 +
    // 135 = 149, 303 gets 10, and 308 is 414 in total.
    Kirjaa("2931", false, 255);
    Kirjaa("2932", false, 14);
    Kirjaa("2934", false, 135);
    Kirjaa("2933", false, 10);
    const KausiveroKausi k{QLatin1Char('K'), "3", "2026"};
    // 13,5 % under its own code joins the 12-20 % group; MA14, whose rate
    // the table no longer holds, still counts there.
    Kannat({{"255", 25.5}, {"135", 13.5}, {"10", 10}});
    KausiveroLuvut l = Luvut(k);
    EXPECT_DOUBLE_EQ(l[301], 255);
    EXPECT_DOUBLE_EQ(l[302], 149);
    EXPECT_DOUBLE_EQ(l[303], 10);
    EXPECT_DOUBLE_EQ(l[308], 414);
    Kannat({{"255", 25.5}, {"14", 14}, {"135", 13.5}, {"10", 10}});
    // With both middle rates in the table the sum stays 149, so no account is counted twice.
    EXPECT_DOUBLE_EQ(Luvut(k)[302], 149);
    // Without any rate of the middle group, its accounts count by the rates
    // their codes name (14 %, 13,5 %).
    Kannat({{"255", 25.5}, {"10", 10}});
    l = Luvut(k);
    EXPECT_DOUBLE_EQ(l[302], 149);
    EXPECT_DOUBLE_EQ(l[308], 414);
    // A Null first code: the table names nothing, the booked VAT still counts.
    Kannat({{QVariant(), 0}, {"255", 25.5}, {"14", 14}, {"10", 10}});
    l = Luvut(k);
    EXPECT_DOUBLE_EQ(l[301], 255);
    EXPECT_DOUBLE_EQ(l[302], 149);
    EXPECT_DOUBLE_EQ(l[303], 10);
    // The zero flag follows the booked amounts, not the state of the rate table.
    EXPECT_FALSE(l.nollat);
    // No VAT booked on the sales accounts: nothing to report.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    l = Luvut(k);
    EXPECT_EQ(l[301] + l[302] + l[303], 0);
    EXPECT_TRUE(l.nollat);
}

// The shipped business charts carry the rates in force in 2026
// (25,5 %, 13,5 % and 10 %), each with a gross sales and a gross purchase
// account and its VAT payable and deductible accounts. A sale and a purchase
// at each rate, corrected from gross to net, reach the return: the sales tax
// in the group of its rate, the purchases' tax as deductible.
TEST_F(TyviAlvTesti, MallikarttojenKannatIlmoitukseen)
{
    const KausiveroKausi k{QLatin1Char('K'), "3", "2026"};
    // The map goes from rate code to the figure that should receive its sales tax. An unknown code
    // would give 0, which the loop over 301 to 303 skips; the check of koodit catches that case.
    const QHash<QString, int> ryhmat = {{"255", 301}, {"135", 302}, {"10", 303}};
    // The association's chart carries VAT accounts for the general rate only.
    for (const char* malli : {"oytk26.tka", "lhtk26.tka", "aytk26.tka", "kytk26.tka"}) {
        SCOPED_TRACE(malli);
        QFile f(QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(malli));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Tilikarttatiedosto kartta = JasennaTilikarttatiedosto(f.readAll(), TkaOemKoodisivu());
        // Each round replaces the whole chart and clears the journal, so accounts are looked up by
        // their VAT code instead of by a fixed number.
        KorvaaTilikartta(db(), kartta);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        const auto tili = [&](const QString& koodi) {
            for (const TkaTili& t : kartta.tilit)
                if (t.alvtunnus == koodi) return t.numero.toLatin1();
            // An empty result means that the chart has no account with the code, which the check
            // below reports.
            return QByteArray();
        };
        QStringList koodit;
        std::map<int, double> myynnit;
        double ostot = 0;
        for (const TkaKanta& kanta : kartta.kannat) {
            // A rate row without a code has no accounts to look up.
            if (kanta.koodi.isEmpty()) continue;
            koodit << kanta.koodi;
            for (const char* etu : {"AMB", "AOB", "MA", "OA"})
                EXPECT_FALSE(tili(QString::fromLatin1(etu) + kanta.koodi).isEmpty()) << etu << kanta.koodi.toStdString();
            // 1 000 net sold and 200 net bought at the rate.
            Kirjaa(tili(QStringLiteral("AMB") + kanta.koodi).constData(), false, 10 * (100 + kanta.prosentti));
            Kirjaa(tili(QStringLiteral("AOB") + kanta.koodi).constData(), true, 2 * (100 + kanta.prosentti));
            myynnit[ryhmat.value(kanta.koodi)] += 10 * kanta.prosentti;
            ostot += 2 * kanta.prosentti;
        }
        EXPECT_EQ(koodit, QStringList({"255", "135", "10"}));
        // The order matters: the balances are updated from the new rows, the correction is
        // calculated, and then it is booked on the last day of the reported month so that it falls
        // inside the period.
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        bruttooikaisu::Laske(istunto());
        bruttooikaisu::Kirjaa(istunto(), QStringLiteral("900"), QStringLiteral("31.3.2026"), QString());
        const KausiveroLuvut l = Luvut(k);
        double vero = 0;
        for (const int g : {301, 302, 303}) {
            EXPECT_DOUBLE_EQ(l[g], myynnit[g]) << g;
            vero += myynnit[g];
        }
        EXPECT_DOUBLE_EQ(l[307], ostot);
        // The tolerance allows for rounding in sums of floating-point numbers.
        EXPECT_NEAR(l[308], vero - ostot, 0.001);
    }
}

TEST_F(TyviAlvTesti, NollatestiLaskemattomillaArvoilla)
{
    KausiveroLuvut l;
    l.nollat = false;
    const KausiveroKausi k{QLatin1Char('K'), "3", "2025"};
    // A credit of 100 and a debit of 100 cancel out in total. The return is still not empty, so
    // the zero test must look at the separate figures and not at their sum.
    Kirjaa("2931", false, 100);
    Kirjaa("2932", true, 100);
    Kannat({{"255", 25.5}, {"14", 14}});
    l = Luvut(k);
    EXPECT_DOUBLE_EQ(l[301], 100);
    EXPECT_DOUBLE_EQ(l[302], -100);
    EXPECT_FALSE(l.nollat);
    const QStringList r = KausiveroilmoituksenRivit(k, l, kTiedot, fe_AikaleimaIlmoitukseen(), 1);
    EXPECT_TRUE(r.contains("302:-100,00"));
    EXPECT_FALSE(r.contains("056:1"));
}

TEST(TyviSumma, Summarivit)
{
    struct Tapaus {
        QVariant arvo;
        const char* laji;
        const char* rivi;  // nullptr: no line
    };
    // Amounts are rounded half up to cents even where the binary value lies just under the half,
    // as with 1.005, which gives 1,01. The limit for writing a line applies before rounding: 0.009
    // gives no line although it would round to 0,01. Null gives no line either, but a zero of kind
    // "muu" is written as 0,00.
    const Tapaus tapaukset[] = {
        {1234.5, "ALV", "301:1234,50"}, {-12.5, "ALV", "301:-12,50"},  {0.07, "ALV", "301:0,07"},
        {12.996, "ALV", "301:13,00"},   {10.995, "ALV", "301:11,00"},  {1.005, "ALV", "301:1,01"},
        {0.009, "ALV", nullptr},        {-0.004, "ALV", nullptr},      {0.01, "ALV", "301:0,01"},
        {1e9, "ALV", "301:1000000000,00"}, {QVariant(), "ALV", nullptr}, {0.0, "muu", "301:0,00"},
        {5.0, "TAS", "301:5,00"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.arvo.toString().toStdString());
        QStringList r;
        se_KirjoitaSummaKentta(r, "301", t.arvo, QString::fromLatin1(t.laji));
        EXPECT_EQ(r, t.rivi ? QStringList{QString::fromLatin1(t.rivi)} : QStringList{});
    }
    SkriptatutVastaukset ui;
    // A negative amount is written for the kind "ALV" but refused for "TAS", with a message and no
    // line.
    ui->Vastaa(vbOK, "tulisi negatiivinen luku");
    QStringList r;
    se_KirjoitaSummaKentta(r, "401", -3.0, "TAS");
    EXPECT_TRUE(r.isEmpty());
    QStringList a;
    // This variant writes the line for a zero too, as needed for 304:0,00.
    se_KirjoitaSummaKenttaAina(a, "304", 0);
    EXPECT_EQ(a, QStringList{"304:0,00"});
}

TEST_F(TyviAlvTesti, JatkaminenJaEhjaKirjoitus)
{
    const QString polku = kp.yritysKansio() + "lahetys.100";
    // This smallest possible return shows in its closing line which number it was given.
    auto rivit = [](int n) { return QStringList{"000:VSRALVKV", "999:" + QString::number(n)}; };
    struct Tapaus {
        QByteArray vanha;
        QByteArray odotettu;
    };
    // The new number is the last 999 number plus one, so 2 leads to 3. A file without a 999 line
    // starts from 1. When the last line has no line end, one is added first, or 999:4 and the next
    // 000 would run together.
    const Tapaus tapaukset[] = {
        {"000:VSRALVKV\r\n999:2\r\n", "000:VSRALVKV\r\n999:2\r\n000:VSRALVKV\r\n999:3\r\n"},
        {"000:X\r\n", "000:X\r\n000:VSRALVKV\r\n999:1\r\n"},
        {"000:X\r\n999:4", "000:X\r\n999:4\r\n000:VSRALVKV\r\n999:5\r\n"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.vanha.toStdString());
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(t.vanha);
        // f is still in scope during the next call, so it is closed by hand to get the bytes to
        // disk first.
        f.close();
        KirjoitaIlmoitus(polku, true, rivit);
        EXPECT_EQ(Lue(polku), t.odotettu);
    }
    // Overwrite starts from 1.
    KirjoitaIlmoitus(polku, false, rivit);
    EXPECT_EQ(Lue(polku), QByteArray("000:VSRALVKV\r\n999:1\r\n"));

    // A failure while the lines are made leaves the old file as it was.
    const QByteArray ennen = Lue(polku);
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // as void.
    EXPECT_THROW(KirjoitaIlmoitus(polku, true, [](int) -> QStringList { throw Virhe(75, "katkesi"); }), Virhe);
    EXPECT_EQ(Lue(polku), ennen);
    // The wildcard and the hidden files would bring out any temporary file left beside the target.
    EXPECT_EQ(QDir(kp.yritysKansio()).entryList({"lahetys.100*"}, QDir::Files | QDir::Hidden), QStringList{"lahetys.100"});
}

TEST(TyviKentat, KentanArvoJokaEiMahduTiedostoon)
{
    EXPECT_TRUE(TarkistaIlmoitusKentta("042", "040 1234567").isEmpty());
    EXPECT_TRUE(TarkistaIlmoitusKentta("042", QString::fromUtf8("Ääkköset €")).isEmpty());
    // Each field takes one line of the file, so a line break inside a value would split it. The
    // omega can't be written in the file's character set, whereas ä, ö and € can.
    for (const QString& arvo : {QStringLiteral("040\n123"), QStringLiteral("040\r"), QString::fromUtf8("Ω 040")})
        EXPECT_EQ(TarkistaIlmoitusKentta("042", arvo),
                  QStringLiteral("Kentän 042 arvoa ei voi kirjoittaa ilmoitustiedostoon. Korjaa yrityksen perustiedot."));
}

TEST(TyviKohteet, Ehdotukset)
{
    const KausiveroKausi maalis{QLatin1Char('K'), "3", "2025"};
    // With no earlier sending file the suggestion goes to the ilmoitin folder with the extension
    // 100. The name takes four characters of "firma1" and then 2503.
    TyviEhdotus e = EhdotaTyviKohteet(maalis, "", "/home/k/", "firma1");
    EXPECT_EQ(e.lahetys, "/home/k/ilmoitin/firm2503.100");
    EXPECT_EQ(e.kopio, "alv2503.oma");
    // An earlier path passes on its folder and extension but not its name.
    e = EhdotaTyviKohteet(maalis, "/x/y/abcd2401.txt", "/home/k/", "firma1");
    EXPECT_EQ(e.lahetys, "/x/y/firm2503.txt");
    // The home folder may lack its final slash, and the case of the name is kept. The second
    // quarter gives 2502, the same digits as February.
    e = EhdotaTyviKohteet({QLatin1Char('Q'), "2", "2025"}, "", "/home/k", "Firma1");
    EXPECT_EQ(e.lahetys, "/home/k/ilmoitin/Firm2502.100");
    EXPECT_EQ(e.kopio, "alv2502.oma");
    // A year has no period number, so only 25 is left in the name.
    EXPECT_EQ(EhdotaTyviKohteet({QLatin1Char('V'), "", "2025"}, "", "/k/", "firma").kopio, "alv25.oma");
}

}  // namespace
