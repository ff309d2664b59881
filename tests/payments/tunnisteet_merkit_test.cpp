// Identifiers with stray whitespace and control characters: only blanks are
// removed (where a routine removes them); a tab, a line end, a non-breaking
// or other Unicode space, or a control character makes the input invalid.
#include "payments/identifiers/ean.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "payments/identifiers/tunnukset.h"
#include "payments/identifiers/viite.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// One routine under test with a value it accepts. The routines report success in different ways,
// so kelpaa turns each result into a plain true or false. valitSallittu concerns ordinary blanks
// only; other stray characters must be refused whatever it says.
struct Tunniste {
    const char* nimi;
    QString puhdas;
    std::function<bool(const QString&)> kelpaa;
    bool valitSallittu;  // blanks around the value are taken away
};

// The table is built once, on the first call, and lives until the program ends, so the returned
// reference stays valid. Note the direction of isEmpty in the rows: an empty result means failure
// for the IBAN and BIC routines, but success for those that return an error text.
const std::vector<Tunniste>& Tunnisteet()
{
    static const std::vector<Tunniste> t = {
        {"IBAN", QStringLiteral("FI3715903000000776"), [](const QString& s) { return fe_TarkistaIBAN(s); }, true},
        {"IBAN tarkistus", QStringLiteral("FI3715903000000776"), [](const QString& s) { return !fe_IBAN(s, 2).isEmpty(); },
         true},
        {"suomalainen IBAN", QStringLiteral("FI37 1590 3000 0007 76"), [](const QString& s) { return fe_onkoIBANFI(s); },
         true},
        {"BIC IBANista", QStringLiteral("FI3715903000000776"), [](const QString& s) { return !fe_BIC(s, 0).isEmpty(); },
         true},
        {"IBAN tilinumerosta", QStringLiteral("159030-776"), [](const QString& s) { return !fe_IBAN(s, 0).isEmpty(); },
         true},
        {"tilinumero", QStringLiteral("159030-776"), [](const QString& s) { return fe_TarkistaTili(s); }, false},
        {"viite", QStringLiteral("12344"), [](const QString& s) { return fe_OnkoViiteOK(s); }, false},
        {"RF-viite", QStringLiteral("RF18539007547034"),
         [](const QString& s) {
             // The routine takes a string it may modify, so it works on a copy and the shared
             // clean value stays intact for the next case.
             QString v = s;
             return rf_OnkoRFviiteOK(v);
         },
         true},
        {"Y-tunnus", QStringLiteral("0737546-2"), [](const QString& s) { return fe_TarkistaYtunnus(s).isEmpty(); }, false},
        {"Y-tunnus lajin mukaan", QStringLiteral("0737546-2"),
         [](const QString& s) {
             QString a = s;
             return fe_HetunYnAlitpnTarkistus(a, QStringLiteral("YTUNNUS")).isEmpty();
         },
         false},
        {"henkilötunnus", QStringLiteral("131052-308T"), [](const QString& s) { return fe_OnkoHetuKelvollinen(s); }, false},
        {"henkilötunnuksen tarkistus", QStringLiteral("131052-308T"),
         [](const QString& s) { return fe_HetunTarkistus(s).isEmpty(); }, false},
        {"EAN-13", QStringLiteral("4006381333931"), [](const QString& s) { return fe_EAN13Virhe(s).isEmpty(); }, false},
    };
    return t;
}

TEST(TunnisteidenMerkit, VainValilyonnitPoistetaan)
{
    // These look like blanks or are invisible, but are not U+0020. Qt's trimmed() would strip the
    // first three from the ends, so a routine relying on it would wrongly accept them.
    const QChar nbsp(0x00A0), em(0x2003), ideo(0x3000), nollaleveys(0xFEFF);
    // Each entry spoils a clean value in one way. QString keeps its own length, so the appended
    // NUL is a real extra character. The last entry mixes an allowed blank with a line feed:
    // removing the blank must not hide the line feed.
    const struct {
        const char* nimi;
        std::function<QString(const QString&)> likaa;
    } liat[] = {
        {"NBSP lopussa", [&](const QString& s) { return s + nbsp; }},
        {"NBSP keskellä", [&](const QString& s) { return s.left(4) + nbsp + s.mid(4); }},
        {"sarkain alussa", [](const QString& s) { return QLatin1Char('\t') + s; }},
        {"sarkain keskellä", [](const QString& s) { return s.left(3) + QLatin1Char('\t') + s.mid(3); }},
        {"LF lopussa", [](const QString& s) { return s + QLatin1Char('\n'); }},
        {"CR LF lopussa", [](const QString& s) { return s + QStringLiteral("\r\n"); }},
        {"CR alussa", [](const QString& s) { return QLatin1Char('\r') + s; }},
        {"pystysarkain", [](const QString& s) { return s + QLatin1Char('\v'); }},
        {"sivunvaihto", [](const QString& s) { return QLatin1Char('\f') + s; }},
        {"ohjausmerkki", [](const QString& s) { return s + QChar(0x01); }},
        {"NUL", [](const QString& s) { return s + QChar(0x00); }},
        {"em-väli", [&](const QString& s) { return em + s; }},
        {"ideografinen väli", [&](const QString& s) { return s + ideo; }},
        {"nollaleveä", [&](const QString& s) { return nollaleveys + s; }},
        {"väli ja LF", [](const QString& s) { return s.left(s.size() - 2) + QLatin1Char(' ') + s.right(2) + QLatin1Char('\n'); }},
    };
    for (const Tunniste& t : Tunnisteet()) {
        SCOPED_TRACE(t.nimi);
        // The clean value must pass first, or the refusals below would prove nothing. ASSERT
        // therefore ends the test at once.
        ASSERT_TRUE(t.kelpaa(t.puhdas));
        // One blank in front and two behind: the outcome must equal the flag, so a routine that
        // starts or stops accepting them is noticed either way.
        EXPECT_EQ(t.kelpaa(QLatin1Char(' ') + t.puhdas + QStringLiteral("  ")), t.valitSallittu);
        for (const auto& l : liat) {
            SCOPED_TRACE(l.nimi);
            EXPECT_FALSE(t.kelpaa(l.likaa(t.puhdas)));
        }
    }
}

TEST(TunnisteidenMerkit, IbanSellaisenaanJaRyhmina)
{
    // A valid IBAN comes back as given; the grouped form carries no stray character.
    EXPECT_EQ(fe_IBAN(QStringLiteral(" FI37 1590 3000 0007 76 "), 2), QStringLiteral(" FI37 1590 3000 0007 76 "));
    EXPECT_EQ(fe_IBAN(QStringLiteral(" 159030-776 "), 1), QStringLiteral("FI37 1590 3000 0007 76"));
    // Grouping does not validate. The tab is kept as an ordinary character and lands in the last
    // group, after 76.
    EXPECT_EQ(fe_ryhmittele(QStringLiteral("FI3715903000000776\t"), 4), QStringLiteral("FI37 1590 3000 0007 76\t"));
    EXPECT_EQ(fe_etunollatpois(QStringLiteral(" 000120 ")), QStringLiteral("120"));
    // Only blanks are skipped before the zeros. The tab stops the removal, so the zeros behind it
    // stay.
    EXPECT_EQ(fe_etunollatpois(QStringLiteral("\t000120")), QStringLiteral("\t000120"));
    // A BIC of eight characters with a stray one among them.
    QString bic = QStringLiteral("NDEAFIHH");
    EXPECT_TRUE(fe_HetunYnAlitpnTarkistus(bic, QStringLiteral("BIC")).isEmpty());
    // Each of these is exactly eight characters long, so a length test alone would accept them;
    // the characters themselves have to be examined.
    for (const QString& huono : {QStringLiteral("NDEAFIH\t"), QStringLiteral("NDEA FIH"), QStringLiteral("NDEAFIH") + QChar(0xA0)}) {
        // The loop variable is const and the routine needs a modifiable string, hence the copy.
        QString b = huono;
        EXPECT_FALSE(fe_HetunYnAlitpnTarkistus(b, QStringLiteral("BIC")).isEmpty());
    }
}

}  // namespace
