// Changing one field of many journal rows: the methods, the row selection
// and the run that writes through the row commit.
#include "tuonti_apu.h"

#include "imports/csv/muutarivit.h"
#include "journal/istunto.h"
#include "platform/db/virhe.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "support/skripti.h"

#include <QFileInfo>

using namespace muutarivit;

namespace {

// Checks changing one field across many journal rows, from the single value to the whole run.
// UusiArvo computes a new text by a method number from the old value, the row's other fields and
// the parameters; KentanArvoksi turns that text into what the field can hold; ValitutRivit picks
// the rows. Muokkaa joins these steps and either shows the changes to a callback or writes them.
// The parameters are also state: the counting methods move their start number forward at each
// call, so their order and reuse matter. Each fixture test starts from four known rows.
struct Tapaus {
    int tapa;
    const char* v;
    const char* odotettu;
};

// The row the methods borrow from. With Summa 12,5 and Kustannuspaikka 3, method 22 makes 2,5 x 3
// = 7,5, method 29 makes 12,5 - 3 = 9,5 and method 30 makes 12,5 + 3 = 15,5.
PvkRivi Muut()
{
    PvkRivi r = Rivi(7, "", "1910", "3000", 12.5, "Eka");
    r[kSelite2] = QStringLiteral("Toka");
    r[kKustannuspaikka] = QStringLiteral("3");
    return r;
}

}  // namespace

TEST(MuutaRivitTavat, JokainenTapaPienillaArvoilla)
{
    Parametrit p;
    p.kopioKentta = kSelite1;
    p.vakioTeksti = QStringLiteral("uusi");
    p.alustaPois = QStringLiteral("2");
    // This one is a number of characters to keep, unlike alustaPois and lopustaPois, which remove:
    // "abcdef" becomes "ab" here, and "cdef" or "abcd" with the others. A text shorter than the
    // count gives what there is, or an empty text, without an error.
    p.alussaSailytetaan = QStringLiteral("2");
    p.lopustaPois = QStringLiteral("2");
    // Both dash methods cut at the first dash: "ab-cd-e" leaves "cd-e" after it and "ab" before
    // it. A text without the dash stays whole.
    p.merkkiinPois = QStringLiteral("-");
    p.merkistaPois = QStringLiteral("-");
    p.kerroin = QStringLiteral("0,1");
    p.kerrotaanKentta = kKustannuspaikka;
    p.yhdista1 = kSelite1;
    p.yhdista2 = kSelite2;
    p.alkuunTeksti = QStringLiteral("A:");
    p.loppuunTeksti = QStringLiteral("Z");
    // Replacing goes from the left and does not overlap: in "aaaxaa" the first two letters become
    // b, the third a is left over, and the last pair becomes b, giving "baxb".
    p.korvattava = QStringLiteral("aa");
    p.korvaava = QStringLiteral("b");
    p.laske1 = kSumma;
    p.laske2 = kKustannuspaikka;
    p.laskeY1 = kSumma;
    p.laskeY2 = kKustannuspaikka;
    // Methods 6 to 9 round to 0,01, 0,05, 0,10 and 1, halves away from zero, so -21,5 gives
    // -22,00; method 10 just drops the decimals. A result of zero has no minus sign. Method 5 adds
    // a reference check digit with weights 7, 3, 1 from the right: for 1234 the sum is 28 + 9 + 2
    // + 7 = 46, and 4 more makes 50. Method 27 weights 3 and 1 from the right: for 9638507 the sum
    // is 86, so the digit is 4.
    const Tapaus tapaukset[] = {
        {0, "mATTI mEIKÄLÄINEN-oja", "Matti Meikäläinen-Oja"},
        {1, "äbc", "ÄBC"},
        {2, "ÄBC", "äbc"},
        {3, "00100 Helsinki ", "00100  Helsinki"},
        {3, "00100Helsinki", "00100Helsinki"},
        {3, "00100", "00100"},
        {4, "  x y  ", "x y"},
        {5, " 1234 ", "12344"},
        {6, "21,755", "21,76"},
        {6, "3", "3,00"},
        {7, "21,71", "21,70"}, {7, "21,72", "21,70"}, {7, "21,73", "21,75"}, {7, "21,74", "21,75"},
        {7, "21,75", "21,75"}, {7, "21,76", "21,75"}, {7, "21,77", "21,75"}, {7, "21,78", "21,80"},
        {7, "21,79", "21,80"}, {7, "21,98", "22,00"}, {7, "-21,78", "-21,80"}, {7, "-0,02", "0,00"},
        {7, "-21,73", "-21,75"},
        {8, "21,75", "21,80"}, {8, "21,74", "21,70"}, {8, "-21,75", "-21,80"},
        {9, "21,5", "22,00"}, {9, "21,49", "21,00"}, {9, "-21,5", "-22,00"},
        {10, "21,99", "21,00"}, {10, "-21,99", "-21,00"},
        {11, "sama", "sama"},
        {14, "x", "Eka"},
        {15, "x", "uusi"},
        {16, "abcdef", "cdef"}, {16, "a", ""},
        {17, "abcdef", "ab"}, {17, "a", "a"},
        {18, "abcdef", "abcd"}, {18, "ab", ""}, {18, "a", ""},
        {19, "ab-cd-e", "cd-e"}, {19, "abcd", "abcd"},
        {20, "ab-cd-e", "ab"}, {20, "abcd", "abcd"},
        {21, "3", "0,3"},
        {22, "2,5", "7,5"},
        {23, "x", "Eka Toka"},
        {24, "x", "A:x"},
        {25, "x", "x Z"},
        {26, "aaaxaa", "baxb"},
        {27, "400638133393", "4006381333931"},  // 12 digits
        {27, "9638507", "96385074"},            // 7 digits
        {27, "4006381333931", "40063813339311"}, // 13 digits: the digit of its first 12
        {27, "12345", "12345"},                  // other lengths: nothing added
        {29, "x", "9,5"},
        {30, "x", "15,5"},
    };
    for (const Tapaus& t : tapaukset) {
        // A fresh copy for each case, because UusiArvo may change the parameters it is given.
        Parametrit q = p;
        EXPECT_EQ(UusiArvo(t.tapa, QString::fromUtf8(t.v), Muut(), q), QString::fromUtf8(t.odotettu))
            << "tapa " << t.tapa << " arvo " << t.v;
    }
}

TEST(MuutaRivitTavat, LaskuritEtenevatRiviRivilta)
{
    Parametrit p;
    p.numerosta = QStringLiteral("1");
    p.numerostaViitteeksi = QStringLiteral("100");
    p.eanNumerosta = QStringLiteral("400638133393");
    const PvkRivi r = Muut();
    // The current number is returned first and then raised, so after two calls the parameter holds
    // 3, the next one to use.
    EXPECT_EQ(UusiArvo(12, "", r, p), "1");
    EXPECT_EQ(UusiArvo(12, "", r, p), "2");
    EXPECT_EQ(p.numerosta, "3");
    // The counter runs on the number without its check digit: 100 gives the sum 1 and digit 9,
    // then 101 gives 7 + 0 + 1 = 8 and digit 2.
    EXPECT_EQ(UusiArvo(13, "", r, p), "1009");
    EXPECT_EQ(UusiArvo(13, "", r, p), "1012");
    EXPECT_EQ(UusiArvo(28, "", r, p), "4006381333931");
    EXPECT_EQ(p.eanNumerosta, "400638133394");
    p.eanNumerosta = QStringLiteral("123");  // no check digit for three digits
    // An unusable length gives an empty text but still uses up a number, so the counter does not
    // stick.
    EXPECT_EQ(UusiArvo(28, "", r, p), "");
    EXPECT_EQ(p.eanNumerosta, "124");
}

TEST(MuutaRivitTavat, KirjoitusKentanTyypinMukaan)
{
    const Kentta numero{QStringLiteral("Tositenumero"), Kenttatyyppi::Long, 0, false};
    // Comma and point both work as the decimal sign, and reading stops at the first character that
    // is no part of a number, so "7abc" is 7.
    EXPECT_EQ(KentanArvoksi(numero, "12,5").toLongLong(), 12);
    EXPECT_EQ(KentanArvoksi(numero, "12.5").toLongLong(), 12);
    EXPECT_EQ(KentanArvoksi(numero, "7abc").toLongLong(), 7);
    // Too large for a 32-bit whole number. It throws rather than storing a wrapped or cut value.
    EXPECT_THROW(KentanArvoksi(numero, "99999999999"), Virhe);
    const Kentta summa{QStringLiteral("Summa"), Kenttatyyppi::Double, 0, false};
    EXPECT_DOUBLE_EQ(KentanArvoksi(summa, "1 234,50").toDouble(), 1234.5);
    // The 5 is the field's size; longer text is cut to it without an error.
    const Kentta teksti{QStringLiteral("Selite1"), Kenttatyyppi::Teksti, 5, false};
    EXPECT_EQ(KentanArvoksi(teksti, "abcdefgh").toString(), "abcde");
}

class MuutaRivitTesti : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        // Two of the texts hold an apostrophe, which would end a string early if it were pasted
        // into SQL.
        const char* selitteet[] = {"O'Brien maksu", "Vuokra", "Kahvi", "O'Brien lasku"};
        const double summat[] = {10.004, 20.5, 3.25, 99.99};
        // Vouchers run from 5 to 8 and the keys are collected in the order of insertion, so
        // avaimet[i] is the row with voucher i + 5.
        for (int i = 0; i < 4; ++i)
            avaimet.push_back(
                LisaaRivi(istunto(), Rivi(i + 5, "", "1910", "3000", summat[i], QString::fromUtf8(selitteet[i]))));
    }
    // Reads the rows again from the journal by key, so it shows what was really written, in
    // insertion order.
    QStringList Sarake(int kentta)
    {
        QStringList l;
        for (const qint64 a : avaimet) l << ArvoTekstina(LueRivi(istunto(), a)[kentta]);
        return l;
    }
    std::vector<qint64> avaimet;
};

TEST_F(MuutaRivitTesti, EhtoValitseeRivitSidotullaArvolla)
{
    EXPECT_EQ(ValitutRivit(istunto(), std::nullopt), avaimet);
    const std::vector<qint64> obrien = {avaimet[0], avaimet[3]};
    EXPECT_EQ(ValitutRivit(istunto(), Ehto{kSelite1, QStringLiteral("sisältää"), QStringLiteral("o'brien")}), obrien);
    // Compared as numbers: 20,5 and 99,99 qualify. As texts, 3,25 would have come along too.
    EXPECT_EQ(ValitutRivit(istunto(), Ehto{kSumma, QStringLiteral(">="), QStringLiteral("20,5")}),
              (std::vector<qint64>{avaimet[1], avaimet[3]}));
    EXPECT_EQ(ValitutRivit(istunto(), Ehto{kTositenumero, QStringLiteral("<"), QStringLiteral("7")}),
              (std::vector<qint64>{avaimet[0], avaimet[1]}));
    EXPECT_EQ(ValitutRivit(istunto(), Ehto{kSelite1, QStringLiteral("="), QStringLiteral("vuokra")}),
              (std::vector<qint64>{avaimet[1]}));
    // Empty fields compare as empty texts.
    EXPECT_EQ(ValitutRivit(istunto(), Ehto{kSelite2, QStringLiteral("="), QString()}), avaimet);
    EXPECT_TRUE(ValitutRivit(istunto(), Ehto{kSelite1, QStringLiteral("sisältää"), QStringLiteral("') OR 1=1 --")}).empty());
    // The value can be bound but an operator has to become part of the SQL itself, so one that is
    // not known is refused with Virhe.
    EXPECT_THROW(ValitutRivit(istunto(), Ehto{kSelite1, QStringLiteral("; DROP"), QStringLiteral("x")}), Virhe);
}

TEST_F(MuutaRivitTesti, NumerointiJaTestiajonPeruutusEiKirjoita)
{
    Parametrit p;
    p.numerosta = QStringLiteral("1");
    QStringList naytetyt;
    // With a callback this is a test run: it gets the old and new text of each row, and false ends
    // the run. The row it stopped at is counted, which gives 2.
    const int n = Muokkaa(istunto(), kTositenumero, 12, std::nullopt, p, [&](const QString& vanha, const QString& uusi) {
        naytetyt << vanha + QStringLiteral("->") + uusi;
        return naytetyt.size() < 2;  // Cancel at the second row
    });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(naytetyt, QStringList({"5->1", "6->2"}));
    EXPECT_EQ(p.numerosta, "3");  // the test run advances the box too
    EXPECT_EQ(Sarake(kTositenumero), QStringList({"5", "6", "7", "8"}));

    // The counter is put back by hand; otherwise the real run would start numbering from 3.
    p.numerosta = QStringLiteral("1");
    EXPECT_EQ(Muokkaa(istunto(), kTositenumero, 12, std::nullopt, p), 4);
    EXPECT_EQ(Sarake(kTositenumero), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(p.numerosta, "5");
}

TEST_F(MuutaRivitTesti, SummanMuutosPitaaSaldotJaKaatuvaRiviPerutaanKokonaan)
{
    Parametrit p;
    Muokkaa(istunto(), kSumma, 9, std::nullopt, p);
    // Rounded to whole numbers: 10,004, 20,5, 3,25 and 99,99 become 10, 21, 3 and 100. The account
    // balances must follow the changed amounts.
    EXPECT_EQ(Sarake(kSumma), QStringList({"10", "21", "3", "100"}));
    SaldotTasmaavat();

    // Method 23 on the voucher number: "10 Vuokra" reads 10, but the fourth
    // row's joined text is too large for the field; nothing changes.
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Selite2 = '99999999999' WHERE Selite1 = 'O''Brien lasku'"));
    // Selite2 goes first, so the fourth row's joined text begins with the eleven digits and fails
    // as a voucher number.
    p.yhdista1 = kSelite2;
    p.yhdista2 = kSelite1;
    const auto ennen = Rivit();
    const auto saldot = Saldot();
    try {
        Muokkaa(istunto(), kTositenumero, 23, std::nullopt, p);
        FAIL() << "ei virhettä";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains(QStringLiteral("rivin 4"))) << v.viesti.toStdString();
    }
    // The failing row is the last of four, so unchanged rows and balances mean that the whole run
    // is undone, not just that row.
    EXPECT_EQ(Rivit(), ennen);
    EXPECT_EQ(Saldot(), saldot);
}

// A locked journal refuses: the user reads one plain sentence naming the
// journal, no problem report, and nothing goes to the error log.
TEST_F(MuutaRivitTesti, LukittuPaivakirjaEiMuutu)
{
    AsetaPaivakirjanLukitus(kp.tietokantaPolku(), QStringLiteral("pvk01_tammikuu"), true);
    Parametrit p;
    const auto ennen = Rivit();
    EXPECT_THROW(Muokkaa(istunto(), kSelite1, 1, std::nullopt, p), Kielto);
    EXPECT_EQ(Rivit(), ennen);
    {
        SkriptatutVastaukset ui;
        // The same refusal again, now through Suojaa, which catches it, shows the sentence and
        // returns false.
        EXPECT_FALSE(Suojaa(701, QStringLiteral("frmMuutaRsTietoa"), QStringLiteral("muokkaa"),
                            [&] { Muokkaa(istunto(), kSelite1, 1, std::nullopt, p); }));
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        EXPECT_EQ(ui->Naytetyt()[0].teksti, QStringLiteral("Päiväkirja tammikuu on lukittu, eikä sitä voi muuttaa."));
    }
    EXPECT_FALSE(QFileInfo::exists(fe_apppath() + QStringLiteral("/virhelog.txt")));
    EXPECT_EQ(Rivit(), ennen);
}

TEST_F(MuutaRivitTesti, VarmuuskopioKaudenViereen)
{
    // The time is passed in, so the name is predictable: 4.3.2026 at 5:06:07 becomes
    // 20260304-050607, each part padded with zeros.
    const QString kopio = VarmuuskopioiKausi(istunto(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(kopio, QFileInfo(kp.tietokantaPolku()).absolutePath() + "/kausi2026-ennen-muutosta-20260304-050607.qop");
    const auto k = Tietokanta::Avaa(kopio, true);
    // The copy is opened as a database and its rows counted, which a merely existing or
    // half-written file would not pass.
    EXPECT_EQ(k->Arvo(QStringLiteral("SELECT COUNT(*) FROM pvk01_tammikuu")).toInt(), 4);
}
