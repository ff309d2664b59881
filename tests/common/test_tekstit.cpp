// Text utilities: fixed-width fields, replacing, counting, fields, cleaning.
#include "common/tekstit.h"

#include <QDate>
#include <QTimer>
#include <gtest/gtest.h>

// The four forms differ in the side they pad and the end they keep. va pads on the right and keeps
// the beginning, oit pads on the left and keeps the beginning, oi pads on the left and keeps the
// end, and no pads with zeros and keeps the end.
TEST(Tekstit, KiinteaLeveys)
{
    EXPECT_EQ(va(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(va(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(va(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(oit(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(oit(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    // A number too long for its field loses its first digits, and ">" takes one place to show it:
    // five places hold ">" and the last four digits. Letters are cut without the mark, as the next
    // line shows.
    EXPECT_EQ(oi(QStringLiteral("1234567"), 5), QStringLiteral(">4567"));
    EXPECT_EQ(oi(QStringLiteral("abcdefg"), 3), QStringLiteral("efg"));
    EXPECT_EQ(oi(QStringLiteral("12"), 5), QStringLiteral("   12"));
    // A negative width gives an empty field, not an error.
    EXPECT_EQ(oi(QStringLiteral("12"), -1), QString());
    EXPECT_EQ(no(QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Unlike oi, the zero-padded form drops the leading digits with no mark.
    EXPECT_EQ(no(QStringLiteral("123456"), 3), QStringLiteral("456"));
    EXPECT_EQ(fe_repeat(3, QStringLiteral("ab")), QStringLiteral("ababab"));
    EXPECT_EQ(fe_repeat(0, QStringLiteral("ab")), QString());
    EXPECT_EQ(fe_Viivat(4), QStringLiteral("----"));
}

// The appending forms put the same field after what the line already holds.
TEST(Tekstit, KiinteaLeveysRivinPeraan)
{
    // The line isn't empty at the start, so a form that measured the width from the beginning of
    // the line instead of the field would be caught.
    const QString alku = QStringLiteral("x|");
    // Empty, shorter, exact and longer texts against negative, zero and ordinary widths. "1234567"
    // at width 5 also takes the ">" path of oi.
    for (const char* t : {"", "ab", "abc", "abcdef", "1234567"})
        for (int w : {-1, 0, 2, 3, 5}) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(w));
            const QString teksti = QString::fromLatin1(t);
            QString rivi = alku;
            LisaaVa(rivi, teksti, w);
            EXPECT_EQ(rivi, alku + va(teksti, w));
            rivi = alku;
            LisaaOi(rivi, teksti, w);
            EXPECT_EQ(rivi, alku + oi(teksti, w));
        }
    QString rivi = QStringLiteral("abc");
    // Here the width is that of the whole line, not of an added field: 5 pads "abc", 2 cuts it and
    // -1 empties it.
    TaytaLeveyteen(rivi, 5);
    EXPECT_EQ(rivi, QStringLiteral("abc  "));
    TaytaLeveyteen(rivi, 2);
    EXPECT_EQ(rivi, QStringLiteral("ab"));
    TaytaLeveyteen(rivi, -1);
    EXPECT_EQ(rivi, QString());
}

// Replacing goes on while replacements form new occurrences: "a---b" becomes "a--b" and then
// "a-b", and "abb" becomes "ab" and then "a". A replacement that holds the sought text itself is
// not searched again, so "aXa" gives "aaXaa" and "&" becomes "&amp;" just once.
TEST(Tekstit, KorvaaKaikkiPaattyyAina)
{
    struct Tapaus {
        const char *teksti, *etsittava, *korvaava, *tulos;
    } tapaukset[] = {
        {"a--b", "--", "-", "a-b"},
        {"a---b", "--", "-", "a-b"},
        {"a------b", "--", "-", "a-b"},
        {"abb", "ab", "a", "a"},          // occurrences a replacement forms are replaced too
        {"abc", "", "x", "abc"},          // nothing sought
        {"aXa", "a", "aa", "aaXaa"},      // the replacement holds the text sought
        {"a&b&", "&", "&amp;", "a&amp;b&amp;"},
        {"xyz", "q", "", "xyz"},
        {"aaa", "a", "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(fe_KorvaaKaikki(QString::fromUtf8(t.teksti), QString::fromUtf8(t.etsittava), QString::fromUtf8(t.korvaava))
                      .toStdString(),
                  t.tulos);
    }
    // A pair whose replacements keep forming new occurrences ends at a bound.
    const QString kasvava = fe_KorvaaKaikki(QStringLiteral("aab"), QStringLiteral("ab"), QStringLiteral("bbaa"));
    // Each step makes exactly one new "ab": "aab", "abbaa", "bbaabaa", "bbabbaaaa", "bbbbaabaaaa"
    // and so on, so without a bound the loop would never end.
    EXPECT_LT(kasvava.size(), 1000);
    // Shows that at least the first four replacements were made before the bound stopped the work.
    EXPECT_TRUE(kasvava.startsWith(QStringLiteral("bbbb")));
}

// Positions count from 1 and 0 means not found: the last "." of "a.b.c" is at 4. fe_OsaNollasta,
// at the end, counts from 0 instead, so the two can't be combined without an adjustment.
TEST(Tekstit, EtsintaJaLaskenta)
{
    EXPECT_EQ(fe_cposr(QStringLiteral("a.b.c"), QStringLiteral(".")), 4);
    EXPECT_EQ(fe_cposr(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(fe_cposr(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(fe_EsiintymiaKpl(QStringLiteral("\n\n\n"), QStringLiteral("\n")), 3);
    // Overlapping finds count here, at positions 1 and 2. The Var form goes on after the end of
    // each find and gets 1.
    EXPECT_EQ(fe_EsiintymiaKpl(QStringLiteral("aaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(fe_EsiintymiaKplVar(QStringLiteral("aaa"), QStringLiteral("aa")), 1);
    EXPECT_EQ(fe_EsiintymiaKpl(QStringLiteral("abc"), QString()), 0);
    EXPECT_TRUE(fe_PaattyykoTekstiin(QStringLiteral("tili.csv"), QStringLiteral(".csv")));
    EXPECT_FALSE(fe_PaattyykoTekstiin(QStringLiteral("tili.CSV"), QStringLiteral(".csv")));
    // A text shorter than the ending is a plain no.
    EXPECT_FALSE(fe_PaattyykoTekstiin(QStringLiteral("v"), QStringLiteral(".csv")));
    EXPECT_TRUE(fe_PaattyykoTekstiin(QStringLiteral("v"), QString()));
    EXPECT_EQ(fe_OsaNollasta(QStringLiteral("abcdef"), 2), QStringLiteral("cdef"));
    EXPECT_EQ(fe_OsaNollasta(QStringLiteral("abcdef"), 2, 2), QStringLiteral("cd"));
}

// Fields are numbered from 1. A number out of range and an empty field both give an empty string,
// so the caller can't tell them apart by the result.
TEST(Tekstit, Kentta)
{
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 2, QStringLiteral(";")), QStringLiteral("b"));
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 4, QStringLiteral(";")), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;b;c"), 0, QStringLiteral(";")), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;;c"), 2, QStringLiteral(";")), QString());
    EXPECT_EQ(fe_Kentta(QStringLiteral("a;;c"), 3, QStringLiteral(";")), QStringLiteral("c"));
}

TEST(Tekstit, CsvKentatLainausmerkeissa)
{
    // The row itself reads 1;"a;b";"x""y";"";7, which is five fields. Numbers 0 and 6 in the loop
    // lie just outside it and must give empty.
    const QString rivi = QStringLiteral("1;\"a;b\";\"x\"\"y\";\"\";7");
    const char* odotetut[] = {"", "1", "a;b", "x\"y", "", "7", ""};
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fe_CsvKentta(rivi, n, QStringLiteral(";")).toStdString(), odotetut[n]);
    }
    // With no separator given, the semicolon is used.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("a;\"loppu\""), 2), QStringLiteral("loppu"));
    // A quote that is never closed runs to the end of the row.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("a;\"auki"), 2), QStringLiteral("auki"));
    // Text after the closing quote still belongs to the field, up to the next separator.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("\"ab\"c;d"), 1), QStringLiteral("abc"));
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("\"ab\"c;d"), 2), QStringLiteral("d"));
    // A doubled quote becomes one outside a quoted field too.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("a\"\"b;c"), 1), QStringLiteral("a\"b"));
    // A real "þ" in the data survives.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("þorn;\"þ\"\"þ\""), 1), QStringLiteral("þorn"));
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("þorn;\"þ\"\"þ\""), 2), QStringLiteral("þ\"þ"));
    // The separator given is used: a comma, or a tab named as in the choice list.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("1;2,\"3,5\",x"), 2, QStringLiteral(",")), QStringLiteral("3,5"));
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("1;2,\"3,5\",x"), 3, QStringLiteral(",")), QStringLiteral("x"));
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("a;b\t\"c\td\"\te"), 2, QStringLiteral("sarkain {tab}")), QStringLiteral("c\td"));
    // With a tab as the separator, a semicolon is ordinary text.
    EXPECT_EQ(fe_CsvKentta(QStringLiteral("a;b\t\"c\td\"\te"), 1, QStringLiteral("\t")), QStringLiteral("a;b"));
}

// The one-pass split gives every field as fe_CsvKentta gives it, and stops at
// the count asked for.
TEST(Tekstit, CsvKentatEnintaanKuinKenttaKerrallaan)
{
    const QString rivit[] = {
        QString(), QStringLiteral(";"), QStringLiteral("1;\"a;b\";\"x\"\"y\";\"\";7"), QStringLiteral("a;\"auki"),
        QStringLiteral("\"ab\"c;d"), QStringLiteral("a\"\"b;c"), QStringLiteral("a\"b;c\""), QStringLiteral("x;\"\"\"\";;"),
        QStringLiteral("þorn;\"þ\"\"þ\""), QStringLiteral("\"a\"\"\";\"b\"x\"y;z"), QStringLiteral("\"")};
    // One vector serves all rows, so each call must replace what the previous one left; the size
    // check below would catch leftovers.
    std::vector<QString> kentat;
    for (const QString& rivi : rivit) {
        SCOPED_TRACE(rivi.toStdString());
        // Nine is more than any of these rows holds, so the limit cuts nothing here.
        CsvKentatEnintaan(rivi, QLatin1Char(';'), 9, kentat);
        // Past the last field the vector has no element, while fe_CsvKentta gives an empty string;
        // the comparison treats the two as equal.
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(size_t(n) <= kentat.size() ? kentat[size_t(n) - 1] : QString(), fe_CsvKentta(rivi, n)) << n;
        EXPECT_EQ(kentat.size(), size_t(CsvKentat(rivi).size()));
    }
    // At the limit the rest of the row is dropped, not packed into the last field: the second is
    // "2", not "2;3;4".
    CsvKentatEnintaan(QStringLiteral("1;2;3;4"), QLatin1Char(';'), 2, kentat);
    EXPECT_EQ(kentat, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(Tekstit, SiivousJaIsotAlkukirjaimet)
{
    EXPECT_EQ(fe_IlmanRivinvaihtoja(QStringLiteral("  eka\r\nrivi\tja\vtoka  ")), QStringLiteral("ekarivijatoka"));
    // Spaces go from inside the text too, but the tab stays; the function above removes tabs and
    // line breaks.
    EXPECT_EQ(fe_IlmanValilyonteja(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    EXPECT_EQ(fe_PoistaValilyonnit(QStringLiteral("1 2")), QStringLiteral("12"));
    EXPECT_EQ(fe_IsotAlkukirjaimet(QStringLiteral("MATTI MEIKÄLÄINEN")), QStringLiteral("Matti Meikäläinen"));
    // A capital follows a hyphen, a period and a slash as well as a space; the other letters
    // become small.
    EXPECT_EQ(fe_IsotAlkukirjaimet(QStringLiteral("etelä-suomi")), QStringLiteral("Etelä-Suomi"));
    EXPECT_EQ(fe_IsotAlkukirjaimet(QStringLiteral("m.m/kk")), QStringLiteral("M.M/Kk"));
}

TEST(Tekstit, PaivaJaPienetTestit)
{
    const QDate tanaan = QDate::currentDate();
    // Day and month are written without leading zeros.
    EXPECT_EQ(fe_TanaanPvm(), QStringLiteral("%1.%2.%3").arg(tanaan.day()).arg(tanaan.month()).arg(tanaan.year()));
    EXPECT_TRUE(fe_OnkoLaskurikentta(49));
    EXPECT_FALSE(fe_OnkoLaskurikentta(48));
    // Nothing to compare: the call only has to return.
    se_EiToimintoa(QStringLiteral("bce"));
}

// The timer can fire only if the wait runs the event loop. A plain sleep would return with the
// flag still false.
TEST(Tekstit, OdotusKasitteleeTapahtumiaOdottaessaan)
{
    bool kasitelty = false;
    QTimer::singleShot(10, [&] { kasitelty = true; });
    se_OdotaSekunnit(1);
    EXPECT_TRUE(kasitelty);
}
