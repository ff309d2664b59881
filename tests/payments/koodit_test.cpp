// Bank barcodes, Code 128 / Code 39 / EAN patterns, SEPA text, banking days.
// The barcode digits and check values were computed apart from the code; the
// Easter dates are those of the published Gregorian tables.
#include "common/globals.h"
#include "common/merkistot.h"
#include "payments/identifiers/ean.h"
#include "payments/identifiers/pankkipaivat.h"
#include "payments/identifiers/sepateksti.h"
#include "payments/identifiers/viivakoodi.h"
#include "skripti.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
// Stripped of FI and spaces this is 2112345600000785, the 16 digits that follow the version digit
// in versions 4 and 5.
const QString kIban = QStringLiteral("FI21 1234 5600 0007 85");

TEST(Pankkiviivakoodi, Versiot4ja5)
{
    // The 54 digits are 4, the 16 IBAN digits, 00123456 cents, 000, the reference padded to 20
    // digits, and the date as 241231.
    const QString v4 = QStringLiteral("421123456000007850012345600000000000000012345614241231");
    EXPECT_EQ(fe_VirtuaaliviivakoodiVersio4(kIban, QStringLiteral("12345614"), 1234.56, QStringLiteral("31.12.2024")), v4);
    // An RF reference loses its RF and check digits here, so RF02 1234 5614 must give the same
    // barcode as the plain 12345614.
    EXPECT_EQ(fe_VirtuaaliviivakoodiVersio4(kIban, QStringLiteral("RF02 1234 5614"), 1234.56, QStringLiteral("31.12.2024")), v4);
    QString viite = QStringLiteral("1234 5614");
    // Version 5 has no 000 filler: the RF check digits 02 come first, then the reference padded to
    // 21 digits. The plain reference has no check digits of its own, so the function works them
    // out.
    EXPECT_EQ(fe_PankkiviivakoodiVersio5(kIban, viite, 1234.56, QStringLiteral("31.12.2024"), 2),
              QStringLiteral("521123456000007850012345602000000000000012345614241231"));
    // The reference argument is changed in place and comes back without its space, which is why
    // callers need a named variable for it.
    EXPECT_EQ(viite, QStringLiteral("12345614"));
    // The check value is 105 for the start symbol plus each digit pair times its position, modulo
    // 103. Here the products add up to 7643, and 7748 modulo 103 is 23.
    EXPECT_EQ(fe_Code128Tarkiste(v4), 23);
    EXPECT_EQ(fe_Code128Tarkiste(QStringLiteral("521123456000007850012345602000000000000012345614241231")), 4);
    // Set C codes digits in pairs, so an odd count has no check value and gives -1.
    EXPECT_EQ(fe_Code128Tarkiste(QStringLiteral("123")), -1);

    const QString teksti = fe_PankkiviivakoodiVersio4(kIban, QStringLiteral("12345614"), 1234.56, QStringLiteral("31.12.2024"));
    const QByteArray tavut = KahdeksanBittisenTavut(teksti);
    // One start symbol, 27 digit pairs, one check symbol and one stop symbol. Each symbol is a
    // single byte holding its value plus 32, so start 105 becomes 137 and stop 106 becomes 138.
    ASSERT_EQ(tavut.size(), 30);
    EXPECT_EQ(quint8(tavut.front()), 137);
    EXPECT_EQ(quint8(tavut.back()), 138);
    EXPECT_EQ(quint8(tavut[1]), 42 + 32);      // the pair "42"
    EXPECT_EQ(quint8(tavut[28]), 23 + 32);     // the check symbol
    // 29 symbols of 11 modules and a stop of 13 make 319 + 13 = 332.
    EXPECT_EQ(fe_Code128Kuvio(teksti).size(), 332);
    EXPECT_TRUE(fe_Code128Kuvio(teksti).endsWith(QStringLiteral("1100011101011")));
}

TEST(Pankkiviivakoodi, Kentat)
{
    auto v4 = [](double summa, const QString& pvm, const QString& viite = QStringLiteral("12345614")) {
        return fe_VirtuaaliviivakoodiVersio4(kIban, viite, summa, pvm);
    };
    // The field has eight digits of cents, so 999999.99 is the largest sum that fits. Zero,
    // negative and larger sums give a field of zeros, while the rest of the barcode is still made.
    // 0.005 must round up to one cent.
    const struct {
        double summa;
        const char* kentta;
    } summat[] = {{0, "00000000"}, {-5, "00000000"}, {1000000, "00000000"}, {999999.99, "99999999"},
                  {0.005, "00000001"}, {12.3, "00001230"}};
    for (const auto& s : summat) {
        SCOPED_TRACE(s.summa);
        // The sum starts at index 17, after the version digit and the 16 IBAN digits.
        EXPECT_EQ(v4(s.summa, QString()).mid(17, 8), QString::fromLatin1(s.kentta));
    }
    // A missing or unreadable date becomes six zeros and does not stop the barcode; a real one is
    // written year, month, day, so 1.2.2030 gives 300201.
    EXPECT_EQ(v4(1, QString()).right(6), QStringLiteral("000000"));
    EXPECT_EQ(v4(1, QStringLiteral("ei pvm")).right(6), QStringLiteral("000000"));
    EXPECT_EQ(v4(1, QStringLiteral("1.2.2030")).right(6), QStringLiteral("300201"));

    // Only a Finnish IBAN and a reference of at most 20 digits make a barcode.
    EXPECT_EQ(v4(1, QString(), QStringLiteral("12345615X")), QString());
    // The check digits 02 belong to 12345614; with the last digit changed to 5 they no longer
    // match, and the result is empty.
    EXPECT_EQ(v4(1, QString(), QStringLiteral("RF02 1234 5615")), QString());
    EXPECT_EQ(v4(1, QString(), QStringLiteral("123456789012345678945")), QString());
    EXPECT_EQ(fe_VirtuaaliviivakoodiVersio4(QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("12345614"), 1,
                                            QString()),
              QString());
    // The last account digit is changed from 5 to 6, so the IBAN fails its check although its
    // length and country are right.
    EXPECT_EQ(fe_PankkiviivakoodiVersio4(QStringLiteral("FI21 1234 5600 0007 86"), QStringLiteral("12345614"), 1, QString()),
              QString());

    // Version 5: letters zero the reference fields; no reference gives RF04.
    QString kirjaimin = QStringLiteral("RF47ABC123");
    // The 23 characters from index 25 are the two check digits and the 21-digit reference. With
    // letters in the reference even the 47 is replaced by zeros, yet a barcode is still returned.
    EXPECT_EQ(fe_PankkiviivakoodiVersio5(kIban, kirjaimin, 1, QString(), 2).mid(25, 23), QString(23, QLatin1Char('0')));
    QString tyhja;
    // 04 is the RF check of an empty reference: R and F count as 27 and 15, 271500 modulo 97 is
    // 94, and 98 - 94 = 4.
    EXPECT_EQ(fe_PankkiviivakoodiVersio5(kIban, tyhja, 1, QString(), 2).mid(25, 23),
              QStringLiteral("04") + QString(21, QLatin1Char('0')));
    // 22 digits follow RF12, one more than the 21-digit field can hold, so no barcode is made.
    QString pitka = QStringLiteral("RF12 1234 5678 9012 3456 7890 12");
    EXPECT_EQ(fe_PankkiviivakoodiVersio5(kIban, pitka, 1, QString(), 2), QString());
    QString foreign = QStringLiteral("12345614");
    EXPECT_EQ(fe_PankkiviivakoodiVersio5(QStringLiteral("DE89370400440532013000"), foreign, 1, QString(), 2), QString());
    QString v5 = QStringLiteral("12345614");
    EXPECT_EQ(KahdeksanBittisenTavut(fe_PankkiviivakoodiVersio5(kIban, v5, 1, QString(), 0)).size(), 30);
}

TEST(Pankkiviivakoodi, Versio2)
{
    // The version 2 function reads the currency from this global, so it has to be set before the
    // call.
    gRahayksikko = QStringLiteral("EURO");
    const QString teksti =
        fe_PankkiviivakoodiVersio2(QStringLiteral("123456-785"), QStringLiteral("12345614"), 1234.56, QStringLiteral("31.12.2024"));
    QByteArray tavut = KahdeksanBittisenTavut(teksti);
    ASSERT_EQ(tavut.size(), 30);
    QString numerot;
    // Undoes the symbol coding: index 0 is the start symbol, and each of the next 27 bytes less 32
    // is a digit pair. The padding keeps the leading zero of pairs such as 01.
    for (int i = 1; i <= 27; ++i)
        numerot += QString::number(quint8(tavut[i]) - 32).rightJustified(2, QLatin1Char('0'));
    // 2, the machine form, cents, reference, date, 0000 and the 7-3-1 check digit.
    EXPECT_EQ(numerot, QStringLiteral("212345600000785001234560000000000001234561424123100001"));
    EXPECT_EQ(quint8(tavut[28]) - 32, fe_Code128Tarkiste(numerot));
    gRahayksikko = QStringLiteral("mk");
    tavut = KahdeksanBittisenTavut(
        fe_PankkiviivakoodiVersio2(QStringLiteral("123456-785"), QStringLiteral("12345614"), 1234.56, QStringLiteral("31.12.2024")));
    // In marks the leading digit is 1 instead of 2. The first pair joins it to the first account
    // digit, which gives 11 where the euro barcode has 21.
    EXPECT_EQ(quint8(tavut[1]) - 32, 11);
    EXPECT_EQ(fe_PankkiviivakoodiVersio2(QStringLiteral("123456-786"), QStringLiteral("1232"), 1, QString()), QString());
    // The reference 1232 has a valid check digit, so it is the space that is refused here,
    // although versions 4 and 5 accept spaces.
    EXPECT_EQ(fe_PankkiviivakoodiVersio2(QStringLiteral("123456-785"), QStringLiteral("12 32"), 1, QString()), QString());
}

// Widths of bars and spaces of a module string, bar first.
QList<int> leveydet(const QString& kuvio)
{
    QList<int> l;
    for (int i = 0; i < kuvio.size(); ++i) {
        // A new run opens at the first module and wherever the module differs from the one before,
        // so "11011" gives 2, 1, 2. Even indexes are bars provided that the string starts with 1.
        if (i == 0 || kuvio[i] != kuvio[i - 1])
            l << 0;
        ++l.back();
    }
    return l;
}

TEST(Koodikuviot, Code128)
{
    const QStringList kuviot = Code128Kuviot();
    // Values 0 to 106, where the index is the symbol value. The last is the stop symbol, checked
    // apart because it has 13 modules instead of 11.
    ASSERT_EQ(kuviot.size(), 107);
    EXPECT_EQ(QSet<QString>(kuviot.begin(), kuviot.end()).size(), 107);
    EXPECT_EQ(kuviot[106], QStringLiteral("1100011101011"));
    for (int i = 0; i < 106; ++i) {
        SCOPED_TRACE(i);
        const QString& k = kuviot[i];
        ASSERT_EQ(k.size(), 11);
        // The pattern must begin with a bar, or the even widths summed below would be spaces.
        EXPECT_EQ(k[0], QLatin1Char('1'));
        const QList<int> l = leveydet(k);
        ASSERT_EQ(l.size(), 6);
        for (int w : l)
            EXPECT_TRUE(w >= 1 && w <= 4);
        // Code 128 gives the three bars of a symbol an even number of modules in total, so a
        // single mistyped module in the table shows up here.
        EXPECT_EQ((l[0] + l[2] + l[4]) % 2, 0);
    }
}

TEST(Koodikuviot, Code39)
{
    const QStringList kuviot = Code39Kuviot();
    // The 43 data characters and the "*" that starts and stops a code.
    ASSERT_EQ(kuviot.size(), 44);
    EXPECT_EQ(QSet<QString>(kuviot.begin(), kuviot.end()).size(), 44);
    for (int i = 0; i < 44; ++i) {
        SCOPED_TRACE(Code39Merkit().mid(i, 1).toStdString());
        const QString& k = kuviot[i];
        // Twelve modules of symbol and two blank ones as the gap to the next symbol.
        ASSERT_EQ(k.size(), 14);
        EXPECT_TRUE(k.endsWith(QStringLiteral("00")));
        const QList<int> l = leveydet(k.left(12));
        // Five bars and four spaces, three of the nine wide. A wide one takes two modules, so 6 +
        // 3 * 2 = 12.
        ASSERT_EQ(l.size(), 9);
        EXPECT_EQ(std::count(l.begin(), l.end(), 2), 3);
    }
    // The function adds the "*" at both ends itself: three symbols of 14 modules make 42.
    EXPECT_EQ(fe_Code39Kuvio(QStringLiteral("A")).size(), 42);
    // Code 39 has no lower-case letters. An unknown character leaves 14 blank modules in its place
    // and does not shift the symbols after it.
    EXPECT_EQ(fe_Code39Kuvio(QStringLiteral("a")).mid(14, 14), QString(14, QLatin1Char('0')));
    // "*" is the narrow-wide pattern bar, space, bar, wide space, bar, wide bar ...
    EXPECT_EQ(fe_Code39Kuvio(QString()).left(14), QStringLiteral("10010110110100"));
}

TEST(Ean, TarkisteJaViestit)
{
    // 12 or 13 digits are taken as EAN-13 and 7 or 8 as EAN-8; in the longer form the last digit
    // stays out of the sum. For 400638133393 the sum is 20 + 3 * 23 = 89, so the digit is 1. For
    // 501234567890 it is 90, which must give 0 and not 10. Lengths 11 and 14 give an empty string.
    const struct {
        const char* koodi;
        const char* tarkiste;
    } rivit[] = {{"400638133393", "1"}, {"4006381333931", "1"}, {"590123412345", "7"}, {"000000000000", "0"},
                 {"9638507", "4"},      {"96385074", "4"},      {"501234567890", "0"}, {"40063813339", ""},
                 {"40063813339312", ""}};
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.koodi);
        EXPECT_EQ(fe_EANtarkiste(QString::fromLatin1(r.koodi)), QString::fromLatin1(r.tarkiste));
    }
    EXPECT_EQ(fe_EAN13Virhe(QStringLiteral("4006381333931")), QString());
    EXPECT_EQ(fe_EAN13Virhe(QStringLiteral("4006381333932")), QStringLiteral("EAN koodin tarkiste v\u00e4\u00e4rin, pit\u00e4\u00e4 olla 1"));
    EXPECT_EQ(fe_EAN13Virhe(QStringLiteral("400638133393")), QStringLiteral("Ean koodin pituuden tulee olla 13. Pituus on nyt 12"));
    // Forbidden characters are reported ahead of a wrong check digit. The message names the last
    // one, B in fifth place counted from 1, and not the A before it.
    EXPECT_EQ(fe_EAN13Virhe(QStringLiteral("4A06B81333932")),
              QStringLiteral(" kielletty merkki 'B' ( 5). EAN koodissa voi olla vain numeroita."));
}

TEST(Ean, Kuvio)
{
    // The three digit tables are tied together: set A is set C with bars and spaces swapped, and
    // set B is set C read backwards. A mistake in one table therefore shows against another.
    for (int n = 0; n <= 9; ++n) {
        const QString d = QString::number(n);
        SCOPED_TRACE(n);
        QString c = fe_EANkoodiC(d), a = fe_EANkoodiA(d), b = fe_EANkoodiB(d);
        for (QChar& m : c)
            m = m == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
        EXPECT_EQ(a, c);
        QString kaannetty = fe_EANkoodiC(d);
        std::reverse(kaannetty.begin(), kaannetty.end());
        EXPECT_EQ(b, kaannetty);
        // One letter for each of the six left-hand digits, telling which set draws it.
        EXPECT_EQ(fe_EANpariteetti(d).size(), 6);
    }
    EXPECT_EQ(fe_EANkoodiA(QStringLiteral("x")), QString());
    EXPECT_EQ(fe_EANpariteetti(QStringLiteral("12")), QString());
    // 4006381333931 drawn by hand from the tables of ISO/IEC 15420.
    const QString kuvio = fe_EAN13Kuvio(QStringLiteral("4006381333931"));
    // The leading 4 is not drawn itself; it picks the sets A, B, A, A, B, B for the digits 006381.
    // The right half is in set C throughout.
    EXPECT_EQ(kuvio, QStringLiteral("101"
                                    "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"
                                    "01010"
                                    "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"
                                    "101"));
    // Three guard modules, 42 for the left half, 5 in the middle, 42 for the right half and 3
    // guard modules.
    EXPECT_EQ(kuvio.size(), 95);
    EXPECT_EQ(kuvio.mid(45, 5), QStringLiteral("01010"));
    // A leading 0 puts every left-hand digit in set A.
    EXPECT_EQ(fe_EAN13Kuvio(QStringLiteral("0012345678905")).mid(3, 42),
              fe_EANkoodiA("0") + fe_EANkoodiA("1") + fe_EANkoodiA("2") + fe_EANkoodiA("3") + fe_EANkoodiA("4") + fe_EANkoodiA("5"));
}

TEST(SepaTeksti, Korvaukset)
{
    const struct {
        const char* sisaan;
        const char* ulos;
    } rivit[] = {
        {"\u00c5ke \u00d6hman", "Ake Ohman"},
        {"S\u00e4\u00e4", "Saa"},
        {"Jos\u00e9 N\u00fa\u00f1ez", "Jose Nunez"},
        {"\u00c9MILE \u00dcBER \u00d1AND\u00da \u0178", "EMILE UBER NANDU Y"},
        {"O'Brien", "O'Brien"},
        {"\u00b4", "&apos;"},
        {"a^b~c`d\u00a8", "a&apos;b&apos;c&apos;d&apos;"},
        {"\u00e7\u00f8\u00df", "\u00e7\u00f8\u00df"},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.sisaan);
        EXPECT_EQ(sepa_IlmanSkandeja(QString::fromUtf8(r.sisaan)), QString::fromUtf8(r.ulos));
    }
    // SepaMerkeiksi gives the plain character where sepa_IlmanSkandeja gives the entity.
    EXPECT_EQ(SepaMerkeiksi(QString::fromUtf8("\u00c5ke\u00b4s")), QStringLiteral("Ake's"));
    // More than hyphens go: letters and spaces are dropped too, so FI disappears and text without
    // digits becomes empty.
    EXPECT_EQ(sepa_IlmanValiviivaa(QStringLiteral("FI21 1234-5600")), QStringLiteral("2112345600"));
    EXPECT_EQ(sepa_IlmanValiviivaa(QStringLiteral("abc")), QString());
    EXPECT_EQ(fe_rv(), QStringLiteral("\r\n"));
}

TEST(Pankkipaivat, PaasiainenJaLiikkuvatPyhat)
{
    const struct {
        int vuosi;
        QDate paasiainen;
        QDate juhannusaatto;
    } vuodet[] = {
        {2015, QDate(2015, 4, 5), QDate(2015, 6, 19)},  {2024, QDate(2024, 3, 31), QDate(2024, 6, 21)},
        {2026, QDate(2026, 4, 5), QDate(2026, 6, 19)},  {2027, QDate(2027, 3, 28), QDate(2027, 6, 25)},
        {2030, QDate(2030, 4, 21), QDate(2030, 6, 21)}, {2038, QDate(2038, 4, 25), QDate(2038, 6, 25)},
    };
    auto teksti = [](const QDate& d) { return d.toString(QStringLiteral("d.M.yyyy")); };
    for (const auto& v : vuodet) {
        SCOPED_TRACE(v.vuosi);
        EXPECT_EQ(Paasiaispaiva(v.vuosi), v.paasiainen);
        // The movable holidays are counted from Easter Sunday: two days before, one day after and
        // 39 days after. For 31.3.2024 the last is 9.5.2024, a Thursday.
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.paasiainen.addDays(-2))), QStringLiteral("pitk\u00e4perjantai"));
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.paasiainen.addDays(1))), QStringLiteral("toinen p\u00e4\u00e4si\u00e4isp\u00e4iv\u00e4"));
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.paasiainen.addDays(39))), QStringLiteral("helatorstai"));
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.juhannusaatto)), QStringLiteral("juhannusaatto"));
        // Midsummer Eve is the Friday between 19 and 25 June. The Friday a week earlier is an
        // ordinary banking day, which holds the lower end of that range.
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.juhannusaatto.addDays(-7))), QString());
        // Easter Sunday has no holiday name of its own: the first function reports the weekday,
        // and the second, which leaves weekends out, gives nothing.
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(teksti(v.paasiainen)), QStringLiteral("sunnuntai"));
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy2(teksti(v.paasiainen)), QString());
    }
}

TEST(Pankkipaivat, KiinteatPyhatJaViikonloput)
{
    // The two functions differ when a holiday falls on a weekend: syy names the weekday, as for
    // Sunday 25.12.2022, and syy2 names the holiday. An ordinary weekday and an unreadable or
    // impossible date both give empty text, so an empty reason does not prove that the date is
    // valid.
    const struct {
        const char* pvm;
        const char* syy;
        const char* syy2;
    } rivit[] = {
        {"25.12.2023", "joulup\u00e4iv\u00e4", "joulup\u00e4iv\u00e4"},
        {"25.12.2022", "sunnuntai", "joulup\u00e4iv\u00e4"},
        {"6.12.2024", "itsen\u00e4isyysp\u00e4iv\u00e4", "itsen\u00e4isyysp\u00e4iv\u00e4"},
        {"6.1.2024", "lauantai", "loppiainen"},
        {"1.1.2024", "uudenvuodenp\u00e4iv\u00e4", "uudenvuodenp\u00e4iv\u00e4"},
        {"1.5.2024", "vappu", "vappu"},
        {"24.12.2024", "jouluaatto", "jouluaatto"},
        {"26.12.2024", "tapaninp\u00e4iv\u00e4", "tapaninp\u00e4iv\u00e4"},
        {"6.1.2026", "loppiainen", "loppiainen"},
        {"2.1.2024", "", ""},
        {"26.3.2027", "pitk\u00e4perjantai", "pitk\u00e4perjantai"},
        {"2.4.2010", "pitk\u00e4perjantai", "pitk\u00e4perjantai"},
        {"ei pvm", "", ""},
        {"31.2.2024", "", ""},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.pvm);
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(QString::fromUtf8(r.pvm)), QString::fromUtf8(r.syy));
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy2(QString::fromUtf8(r.pvm)), QString::fromUtf8(r.syy2));
    }
}

TEST(Pankkipaivat, Kysymys)
{
    const QString kysymys = QStringLiteral("1.5.2024 on vappu, joka ei ehk\u00e4 ole pankkip\u00e4iv\u00e4 Suomessa.\nMaksetaanko silti silloin?");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, kysymys);
        EXPECT_TRUE(SEPA_PankkipaivallaJatketaanko(QStringLiteral("1.5.2024")));
        ASSERT_EQ(ui->Naytetyt().size(), 1);
        // The style makes the second button, No, the default, so that an unthinking Enter does not
        // confirm the payment day.
        EXPECT_EQ(ui->Naytetyt()[0].tyyli, vbYesNo + vbDefaultButton2);
    }
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, kysymys);
        EXPECT_FALSE(SEPA_PankkipaivallaJatketaanko(QStringLiteral("1.5.2024")));
    }
    {
        // Enter takes the default button, No.
        SkriptatutVastaukset ui;
        ui->Vastaa(MsgBoxOletusnappi(vbYesNo + vbDefaultButton2), kysymys);
        EXPECT_FALSE(SEPA_PankkipaivallaJatketaanko(QStringLiteral("1.5.2024")));
    }
    // An ordinary banking day is accepted and an unreadable date refused, both without a question.
    // The empty list of shown boxes at the end covers both calls.
    SkriptatutVastaukset ui;
    EXPECT_TRUE(SEPA_PankkipaivallaJatketaanko(QStringLiteral("2.1.2024")));
    EXPECT_FALSE(SEPA_PankkipaivallaJatketaanko(QStringLiteral("ei pvm")));
    EXPECT_TRUE(ui->Naytetyt().isEmpty());
}
}  // namespace
