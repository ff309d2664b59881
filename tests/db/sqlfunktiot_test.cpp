/*
 * Checks the functions and text comparison that the database connection offers to SQL statements,
 * mostly by running a small SELECT and comparing its result with a fixed value or with the C++
 * function of the same purpose. Where both forms exist, as with JetLike and the cent roundings,
 * the same input goes through both, so that a statement and the program cannot drift apart. The
 * date readers are compared directly in C++, without a database. The watch test also changes state
 * on the connection and must clear it before its local counter goes away.
 */
#include "dbtesti.h"

#include "common/sentit.h"
#include "platform/db/sqlfunktiot.h"

#include <limits>

using SqlFunktiot = DbTesti;

TEST_F(SqlFunktiot, SuomiJarjestysIlmanKirjainkokoa)
{
    db->LuoTaulu("T", {{"Nimi", Kenttatyyppi::Teksti, 20}});
    const QStringList syotto = {"Zeta", "Äijä", "öljy", "abc", "Åke", "ABD", "10", "2", "aamu", "Über", "x-y", "Vaasa", "Wilma"};
    for (const QString& s : syotto) db->Suorita("INSERT INTO T (Nimi) VALUES (?)", {s});
    QStringList jarjestys;
    for (const auto& r : db->Rivit("SELECT Nimi FROM T ORDER BY Nimi")) jarjestys << r[0].toString();
    // Digits compare as text, so "10" comes before "2". Ü sorts among the y's, between "x-y" and
    // "Zeta", while Å, Ä and Ö follow z as letters of their own.
    EXPECT_EQ(jarjestys, QStringList({"10", "2", "aamu", "abc", "ABD", "Vaasa", "Wilma", "x-y", "Über", "Zeta",
                                      "Åke", "Äijä", "öljy"}));
    // Text comparisons in statements do not mind the letter case.
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM T WHERE Nimi = 'ÄIJÄ'").toInt(), 1);
    // The four are Zeta, Åke, Äijä and öljy; "Zeta" counts because it is longer than "z" and
    // otherwise equal.
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM T WHERE Nimi > 'z'").toInt(), 4);

    EXPECT_LT(VertaaSuomi(u"Zeta", u"Äijä"), 0);
    // Zero means that case does not even break a tie, whereas an accent does make a difference: é
    // falls between e and f.
    EXPECT_EQ(VertaaSuomi(u"abc", u"ABC"), 0);
    EXPECT_LT(VertaaSuomi(u"e", u"é"), 0);
    EXPECT_LT(VertaaSuomi(u"é", u"f"), 0);
}

TEST_F(SqlFunktiot, LikeVanhoillaJokerimerkeilla)
{
    // The wildcards are * for any run, ? for one character, # for one digit and [ ] for a set,
    // negated by !. The SQL signs % and _ stand for themselves, so "500" does not match "50%". For
    // "abcabd" and "*ab?" the star must give up the first "ab" and stretch over "abc".
    struct Tapaus {
        const char* teksti;
        const char* kuvio;
        bool osuu;
    } tapaukset[] = {
        {"ABC", "ab*", true},      {"ABC", "*c", true},       {"ABC", "a?c", true},     {"AC", "a?c", false},
        {"A1C", "a#c", true},      {"ABC", "a#c", false},     {"b", "[a-c]", true},     {"d", "[a-c]", false},
        {"b", "[!a]", true},       {"a", "[!a]", false},      {"äiti", "Ä*", true},     {"50%", "50%", true},
        {"500", "50%", false},     {"a_c", "a_c", true},      {"abc", "a_c", false},    {"", "*", true},
        {"x*y", "x[*]y", true},    {"xzy", "x[*]y", false},   {"abcabd", "*ab?", true}, {"ab", "*ab*ab*", false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.teksti) + " LIKE " + t.kuvio);
        EXPECT_EQ(JetLike(QString::fromUtf8(t.teksti), QString::fromUtf8(t.kuvio)), t.osuu);
        EXPECT_EQ(db->Arvo("SELECT ? LIKE ?", {QString::fromUtf8(t.teksti), QString::fromUtf8(t.kuvio)}).toInt(),
                  t.osuu ? 1 : 0);
    }
    // Null gives Null, not false, so a WHERE with NOT LIKE leaves such rows out too.
    EXPECT_TRUE(db->Arvo("SELECT NULL LIKE 'a*'").isNull());
}

// A LIKE whose work grows with text times pattern asks the connection's watch
// while it works and ends with an interrupt when the watch says stop; the
// match itself gives the same answer with and without a watch.
TEST_F(SqlFunktiot, PitkaLikeKysyyVahdiltaJaKeskeytyy)
{
    // Nearly every start in the text matches a thousand letters before failing at the "b", which
    // makes some 200 million comparisons, enough for the watch to be asked repeatedly.
    const QString teksti(200000, QLatin1Char('a'));
    const QString kuvio = QLatin1Char('*') + QString(1000, QLatin1Char('a')) + QLatin1Char('b');
    int kysytty = 0;
    // Here true means go on. The third question is answered false, and the count of 3 shows that
    // the match asks nothing more after that.
    EXPECT_EQ(JetLike(teksti, kuvio, [&] { return ++kysytty < 3; }), std::nullopt);
    EXPECT_EQ(kysytty, 3);
    EXPECT_EQ(JetLike(u"abcabd", u"*ab?", [] { return true; }, 1), std::optional<bool>(true));
    // The first ] closes the set and the second is an ordinary character: [!a] takes "x", then "]"
    // and "y" match themselves.
    EXPECT_EQ(JetLike(u"x]y", u"[!a]]y", [] { return true; }, 1), std::optional<bool>(true));

    struct Tila {
        int kysytty = 0;
    } tila;
    // The connection's watch answers the other way round from JetLike's: nonzero means stop. The
    // lambda captures nothing, as a plain function pointer is needed, and reaches its counter
    // through the pointer given last.
    AsetaFunktioidenVahti(db->kahva(), [](void* p) { return ++static_cast<Tila*>(p)->kysytty >= 2 ? 1 : 0; }, &tila);
    try {
        db->Arvo("SELECT ? LIKE ?", {teksti, kuvio});
        ADD_FAILURE() << "ei keskeytetty";
    } catch (const Virhe&) {
    }
    EXPECT_EQ(tila.kysytty, 2);
    // The watch must be removed before tila goes out of scope, or later statements would call it
    // with a dangling pointer. The next line shows that the connection works on after the
    // interrupt.
    AsetaFunktioidenVahti(db->kahva(), nullptr, nullptr);
    EXPECT_EQ(db->Arvo("SELECT ? LIKE ?", {QStringLiteral("abc"), QStringLiteral("a*")}).toInt(), 1);
}

// KaksDes rounds halves away from zero, while the Int form always rounds them up: -0.125 gives
// -0.13 from the first, but Int(-12.5 + 0.5) / 100 is -0.12. KAKSDES(1.005) is 1.0 because the
// nearest double lies just below 1.005.
TEST_F(SqlFunktiot, ValKaksDesJaMuutFunktiot)
{
    struct Tapaus {
        const char* lauseke;
        // The type chosen here also picks the comparison below: a double is compared as a number
        // with a small tolerance, anything else as text.
        QVariant odotettu;
    } tapaukset[] = {
        {"VAL('12,5')", 12.0},
        {"Val('  -3.25abc')", -3.25},
        {"val('abc')", 0.0},
        {"VAL('1 2 3')", 123.0},
        {"VAL('2.7.2024')", 2.7},
        {"KAKSDES(0.125)", 0.13},
        {"KaksDes(-0.125)", -0.13},
        {"KAKSDES(-0.005)", -0.01},
        {"KAKSDES(1.005)", 1.0},
        {"KAKSDES(0.285)", 0.28},
        {"Int(100 * 0.125 + 0.5) / 100", 0.13},
        {"Int(100 * -0.125 + 0.5) / 100", -0.12},
        {"INT(-2.5)", -3.0},
        {"Int(5) / 2", 2.5},
        {"IIf(1 > 2, 'a', 'b')", "b"},
        {"IIF(NULL, 'a', 'b')", "b"},
        {"Nz(NULL)", 0},
        {"NZ(NULL, 'x')", "x"},
        {"Nz('y', 'x')", "y"},
        {"Left('pvk03_maalis', 3)", "pvk"},
        {"Right('pvk03_maalis', 6)", "maalis"},
        {"Mid('pvk03_maalis', 4, 2)", "03"},
        {"MID('pvk03_maalis', 7)", "maalis"},
        {"Len('Äijä')", 4},
        {"UCase('äijä')", "ÄIJÄ"},
        {"LCASE('ÖLJY')", "öljy"},
        {"LCase(' AbC-9 ')", " abc-9 "},
        {"UCase('x1y')", "X1Y"},
        {"hex(LCase(CAST(x'41FF' AS TEXT)))", "61EFBFBD"},  // a malformed byte is replaced
        {"Trim('  a b  ')", "a b"},
        {"Trim(' ä	ö ')", "ä	ö"},
        {"Trim(12.50)", "12.5"},
        {"hex(Trim(CAST(x'EFBBBF2061' AS TEXT)))", "61"},  // a leading byte order mark goes, as in a QString
        {"hex(Trim(CAST(x'FF20' AS TEXT)))", "EFBFBD"},     // a malformed byte is replaced
        {"DateValue('1.1.2024')", 45292},
        {"DATEVALUE('31.12.1899')", 1},
        {"DateValue('1.2.24') - DateValue('31.1.2024')", 1},
        {"DateValue('2024-01-01')", 45292},
        {"DateValue('1.1.2024') < DateValue('15.12.2023')", 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.lauseke);
        const QVariant v = db->Arvo(QStringLiteral("SELECT ") + t.lauseke);
        if (t.odotettu.typeId() == QMetaType::Double) { EXPECT_DOUBLE_EQ(v.toDouble(), t.odotettu.toDouble()); }
        else EXPECT_EQ(v.toString(), t.odotettu.toString());
    }
    // An impossible date or a Null argument gives Null instead of an error; Nz and IIf above are
    // the ones that turn Null into a value.
    for (const char* nulliksi : {"DateValue('31.2.2024')", "DateValue('abc')", "Val(NULL)", "Left(NULL, 2)",
                                 "KaksDes(NULL)", "Int(NULL)"}) {
        SCOPED_TRACE(nulliksi);
        EXPECT_TRUE(db->Arvo(QStringLiteral("SELECT ") + nulliksi).isNull());
    }

    // The rounding statement of the journal rounds every amount to cents.
    db->LuoTaulu("pvk01_x", {{"Summa", Kenttatyyppi::Double, 0}}, true);
    db->Suorita("INSERT INTO pvk01_x (Summa) VALUES (0.125), (-0.125), (10)");
    // Traced per row: 12.5 + 0.5 gives 13 and 0.13, -12.5 + 0.5 gives -12 and -0.12, and 1000.5 is
    // cut to 1000, so 10 stays 10.
    db->Suorita("UPDATE [pvk01_x] SET Summa = Int(100 * Summa + 0.5) / 100");
    QStringList summat;
    for (const auto& r : db->Rivit("SELECT Summa FROM pvk01_x")) summat << QString::number(r[0].toDouble());
    EXPECT_EQ(summat, QStringList({"0.13", "-0.12", "10"}));
}

// The byte reading of a UTF-8 date gives what the text reading gives, for
// the usual form and for every form it hands on.
TEST(PaivanNumeroUtf8, SamaKuinTekstina)
{
    // No expected values are listed, since both readers must agree on malformed input as well. The
    // literal after \xa0 is split in two because the digit 1 would otherwise be read as part of
    // the hex escape.
    const char* tapaukset[] = {
        "1.2.2026", " 01.02.2026 ", "\t31.12.2026\r", "29.2.2024", "29.2.2023", "31.4.2026", "0.1.2026",
        "1.13.2026", "1.2.26", "1.2.29", "1.2.30", "1.2.99", "1.2.9", "1.2.026", "1.2.02026", "1.2.0026",
        "1.2.", ".2.2026", "1..2026", "..", "1.2.2026.", "+1.2.2026", "-1.2.2026", "1. 2.2026", "1.2 .2026",
        "1.2.2026x", "ä1.2.2026", "1.2.2026\xc2\xa0", "\xc2\xa0" "1.2.2026", "2026-02-01", "2026-02-01T10:00",
        "", "   ", "1234567890123.1.2026", "1.2.20261", "01.01.0001",
    };
    for (const char* t : tapaukset) {
        SCOPED_TRACE(t);
        EXPECT_EQ(PaivanNumeroUtf8(t), PaivanNumero(QString::fromUtf8(t)));
    }
    // Ties the two written forms together: day first and year first must give the same day number.
    EXPECT_EQ(PaivanNumeroUtf8("1.2.2026"), PaivanNumero(u"2026-02-01"));
}

// The statements' cents are the C++ roundings themselves; the engine's own
// round() of the scaled value is SentitKaksDes, not SentitSuoraan.
TEST_F(SqlFunktiot, SentitSamoinKuinOhjelmassa)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Most of these lie on or beside a half cent, where the roundings can differ; negative values
    // and minus zero cover the sign.
    for (const double x : {1.005, 0.285, 2.675, -2.675, -0.005, 0.125, 0.004999999999999999, -0.004999999999999999,
                           50.005, 100.004, 12345678.91, -0.0}) {
        SCOPED_TRACE(x);
        // Each ? is bound separately, so x is passed five times. Function names work in any letter
        // case.
        const QVariantList r =
            db->Rivit("SELECT SentitSuoraan(?), SENTITKAKSDES(?), CAST(round(? * 100) AS INTEGER), SentitIntPyoristys(?), "
                      "Int(100 * ? + 0.5)", {x, x, x, x, x}).front();
        EXPECT_EQ(r[0].toLongLong(), SentitSuoraan(x));
        EXPECT_EQ(r[1].toLongLong(), SentitKaksDes(x));
        EXPECT_EQ(r[2].toLongLong(), SentitKaksDes(x));
        EXPECT_EQ(r[3].toLongLong(), SentitIntPyoristys(x));
        EXPECT_EQ(r[4].toDouble(), double(SentitIntPyoristys(x)));  // the old statement's Int form
    }
    // Just under half a cent the two roundings part, so one cannot replace the other.
    EXPECT_NE(SentitSuoraan(0.004999999999999999), SentitKaksDes(0.004999999999999999));
    // Null stays Null, numeric text is converted first ('12.5' becomes 1250 cents), and both
    // unreadable text and infinity give 0.
    const QVariantList r = db->Rivit("SELECT SentitSuoraan(NULL), SentitKaksDes('12.5'), SentitKaksDes('abc'), "
                                     "SentitSuoraan(?)", {inf}).front();
    EXPECT_TRUE(r[0].isNull());
    EXPECT_EQ(r[1].toLongLong(), 1250);
    EXPECT_EQ(r[2].toLongLong(), 0);
    EXPECT_EQ(r[3].toLongLong(), 0);
}
