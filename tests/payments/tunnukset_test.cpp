// Business and personal identity codes. Check digits and characters were
// computed apart from the code (weights 7, 9, 10, 5, 8, 4, 2 mod 11; the
// nine digits mod 31 into "0123456789ABCDEFHJKLMNPRSTUVWXY").
#include "common/globals.h"
#include "payments/identifiers/tunnukset.h"

#include <gtest/gtest.h>

namespace {
// Feeds tables of Finnish identity codes to the checking functions and compares the exact message,
// an empty string meaning that the value is accepted. fe_HetunTarkistus takes both kinds of code
// and wraps its reason in the kind, the value and kVirhe, while fe_TarkistaYtunnus gives the bare
// reason. fe_HetunYnAlitpnTarkistus picks the rule from a kind string and can rewrite the value it
// is handed. The global gUudetVuosisatamerkit widens the set of accepted century signs, so the
// cases that depend on it set it first.
const QString kVirhe = QStringLiteral(" ei kelpaa.\n");

class Tunnukset : public ::testing::Test {
protected:
};

TEST_F(Tunnukset, Ytunnus)
{
    // The check digit is 11 minus the weighted sum mod 11, or 0 when nothing remains. 1234567
    // gives 7+18+30+20+40+24+14 = 153, remainder 10, digit 1; 1000002 gives 7+4 = 11, remainder 0,
    // digit 0. 1111111 gives 45, remainder 1, for which no digit exists, so it is refused with 0
    // and 9 alike and has a message of its own.
    const struct {
        const char* arvo;
        const char* loppu;  // end of the message; "" valid
    } rivit[] = {
        {"1000002-0", ""},
        {"1234567-1", ""},
        {"0737546-2", ""},
        {"2617416-4", ""},
        {"1572860-0", ""},
        {"1234567-2", "Tarkistemerkki ei t\u00e4sm\u00e4\u00e4."},
        {"1111111-0", "Jakoj\u00e4\u00e4nn\u00f6s 1. Kyseinen yksil\u00f6intinumero ei ole k\u00e4yt\u00f6ss\u00e4."},
        {"1111111-9", "Jakoj\u00e4\u00e4nn\u00f6s 1. Kyseinen yksil\u00f6intinumero ei ole k\u00e4yt\u00f6ss\u00e4."},
        {"1234567 8", "Y-tunnuksen kahdeksannen merkin on oltava v\u00e4liviiva -"},
        {"12A4567-8", "Y-tunnuksessa on oltava seitsem\u00e4n numeroa, v\u00e4liviiva ja yksi numero."},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.arvo);
        const QString arvo = QString::fromUtf8(r.arvo), loppu = QString::fromUtf8(r.loppu);
        EXPECT_EQ(fe_HetunTarkistus(arvo), loppu.isEmpty() ? QString() : QStringLiteral("Y-tunnus ") + arvo + kVirhe + loppu);
    }
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("1234567-1")), QString());
    // The direct check names the digit it worked out, not the one it was given: 1 for 1234567, and
    // 11 - 1 = 10 for 1111111, which a single digit can never match.
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("1234567-8")), QStringLiteral("Y-tunnuksen tarkistusnumero 1 ei t\u00e4sm\u00e4\u00e4"));
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("1111111-0")), QStringLiteral("Y-tunnuksen tarkistusnumero 10 ei t\u00e4sm\u00e4\u00e4"));
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("12A4567-8")), QStringLiteral("Y-tunnuksessa on kiellettu merkki A"));
    // Eight characters fail on length. The next value has nine, so it gets as far as the separator
    // and fails there, although its check digit 1 is right.
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("12345678")),
              QStringLiteral("Y-tunnus ei ole 9 merkin mittainen. Ilmoita Y-tunnus v\u00e4liviivan kanssa."));
    EXPECT_EQ(fe_TarkistaYtunnus(QStringLiteral("1234567+1")),
              QStringLiteral("Y-tunnuksesta puuttuu v\u00e4liviiva erottimena. Ilmoita Y-tunnus v\u00e4liviivan kanssa."));
}

TEST_F(Tunnukset, HenkilotunnusJaVuosisatamerkit)
{
    const QString pituus = QStringLiteral("Henkil\u00f6tunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY");
    const QString tarkiste = QStringLiteral("Henkil\u00f6tunnuksen tarkistemerkki ei t\u00e4sm\u00e4\u00e4.");
    const QString vanhat = QStringLiteral("Henkil\u00f6tunnuksen v\u00e4limerkin (syntym\u00e4vuosisatamerkki) on oltava -, + tai A");
    const QString isot = QStringLiteral("Henkil\u00f6tunnuksessa k\u00e4ytett\u00e4vien kirjainten on oltava suuraakkosia.");
    // The message columns hold short codes that the loop turns into full texts: t for the check
    // character, i for a small letter, p for length or form, v for the old list of century signs
    // and vu for the new one.
    const struct {
        const char* hetu;
        const char* uusilla;  // message end with the new century signs on; "" valid
        const char* vanhoilla;
        // The date is cut out without validating the code: 13A052 comes back with its letter, and
        // a ten-character value still gives its date. With + or G as the sign the whole value
        // comes back instead.
        const char* syntyma;  // birth date with the new signs on
    } rivit[] = {
        {"131052-308T", "", "", "131052"},
        {"131052+308T", "", "", "131052+308T"},
        {"010100A001F", "", "", "010100"},
        {"010594Y911A", "", "v", "010594"},
        {"221199X321Y", "", "v", "221199"},
        {"150305B123B", "", "v", "150305"},
        {"010101C456D", "", "v", "010101"},
        {"290200E777C", "", "v", "290200"},
        {"131052-308U", "t", "t", "131052"},
        {"131052-308t", "i", "i", "131052"},
        {"131052G308T", "vu", "v", "131052G308T"},
        {"13A052-308T", "p", "p", "13A052"},   // letters where digits belong
        {"131052-3O8T", "p", "p", "131052"},
        {"131052-308", "p", "p", "131052"},    // ten characters
        {"131052-UUUU", "", "", "131052"},     // placeholder, no flag
    };
    for (bool uudet : {true, false}) {
        // The setting is an integer used as a truth value, -1 for on and 0 for off. Each row runs
        // under both, so a sign such as Y must pass in the first round and be refused in the
        // second.
        gUudetVuosisatamerkit = uudet ? -1 : 0;
        for (const auto& r : rivit) {
            SCOPED_TRACE(std::string(r.hetu) + (uudet ? " uudet" : " vanhat"));
            const QString hetu = QString::fromUtf8(r.hetu);
            const QString koodi = QString::fromLatin1(uudet ? r.uusilla : r.vanhoilla);
            QString odotettu;
            // An empty code matches no branch and leaves odotettu empty, which stands for a valid
            // value below.
            if (koodi == QLatin1String("t"))
                odotettu = tarkiste;
            else if (koodi == QLatin1String("i"))
                odotettu = isot;
            else if (koodi == QLatin1String("p"))
                odotettu = pituus;
            else if (koodi == QLatin1String("v"))
                odotettu = vanhat;
            else if (koodi == QLatin1String("vu"))
                odotettu = QStringLiteral(
                    "Henkil\u00f6tunnuksen v\u00e4limerkin (syntym\u00e4vuosisatamerkki) on oltava -, A, Y, X, W, V, U, B, C, D, E, F tai +");
            EXPECT_EQ(fe_HetunTarkistus(hetu),
                      odotettu.isEmpty() ? QString() : QStringLiteral("Henkil\u00f6tunnus ") + hetu + kVirhe + odotettu);
            // The syntyma column describes only the state with the new signs on; the other state
            // is covered by the separate checks after the loop.
            if (uudet) {
                EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(hetu), QString::fromLatin1(r.syntyma));
            }
        }
    }
    // With the new signs off, Y is not taken as a separator and the whole value comes back, while
    // the old sign - still gives the date. A business code gives an empty string, not a part of
    // itself.
    gUudetVuosisatamerkit = 0;
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(QStringLiteral("010594Y911A")), QStringLiteral("010594Y911A"));
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(QStringLiteral("131052-308T")), QStringLiteral("131052"));
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(QStringLiteral("1234567-1")), QString());
}

TEST_F(Tunnukset, PaikkamerkkiJaLippu)
{
    const QString paikka = QStringLiteral("131052-UUUU");
    EXPECT_EQ(fe_HetunTarkistus(paikka), QString());
    // The second argument turns off the exception for the placeholder, so UUUU is checked like an
    // ordinary ending and fails on the check character.
    EXPECT_EQ(fe_HetunTarkistus(paikka, true), QStringLiteral("Henkil\u00f6tunnus 131052-UUUU ei kelpaa.\n"
                                                             "Henkil\u00f6tunnuksen tarkistemerkki ei t\u00e4sm\u00e4\u00e4."));
    EXPECT_FALSE(fe_OnkoHetuKelvollinen(paikka));
    EXPECT_FALSE(fe_OnkoHetuKelvollinen(QStringLiteral(" 131052-308T ")));  // checked as given: 13 characters
    EXPECT_TRUE(fe_OnkoHetuKelvollinen(QStringLiteral("131052-308T")));
    // With the flag a nine-character value is a personal code, not a business one.
    EXPECT_EQ(fe_HetunTarkistus(QStringLiteral("1234567-1"), true),
              QStringLiteral("Henkil\u00f6tunnus 1234567-1 ei kelpaa.\nHenkil\u00f6tunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY"));
    // Without the flag ten characters still lead to the personal code message; the value is not
    // reported as a faulty business code.
    EXPECT_EQ(fe_HetunTarkistus(QStringLiteral("131052-308"), false),
              QStringLiteral("Henkil\u00f6tunnus 131052-308 ei kelpaa.\nHenkil\u00f6tunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY"));
    // Takes the ten characters before the check character and appends it. 131052308 mod 31 is 25,
    // which is T in the alphabet above, and 311299999 mod 31 is 14, which is E.
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("131052-308")), QStringLiteral("131052-308T"));
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen(QStringLiteral("311299-999")), QStringLiteral("311299-999E"));
}

TEST_F(Tunnukset, LajinMukaan)
{
    const QString pituus = QStringLiteral(" ei kelpaa.\nTunnuksen pituus on v\u00e4\u00e4r\u00e4.");
    // YTUNNUS_AN2 accepts free text, and "YTUNNUS HETU" lets the length decide between the two
    // codes. ALITP keeps the first nine characters and drops the rest, also when the check digit
    // turns out wrong, so the message shows the shortened value.
    const struct {
        const char* arvo;
        const char* laji;
        const char* viesti;
        const char* jalkeen;  // the value afterwards
    } rivit[] = {
        {"mitä tahansa", "YTUNNUS_AN2", "", "mitä tahansa"},
        {"1234567-1", "YTUNNUS HETU", "", "1234567-1"},
        {"131052-308T", "YTUNNUS HETU", "", "131052-308T"},
        {"131052-UUUU", "HETU", "", "131052-UUUU"},
        {"1234567-1ABCD", "ALITP", "", "1234567-1"},
        {"1234567-2ABCD", "ALITP", "Y-tunnus 1234567-2 ei kelpaa.\nTarkistemerkki ei t\u00e4sm\u00e4\u00e4.", "1234567-2"},
        {"FI2112345600000785", "IBAN", "", "FI2112345600000785"},
        {"FI2112345600000786", "IBAN", "IBAN FI2112345600000786 ei kelpaa.\n", "FI2112345600000786"},
        {"NDEAFIH", "BIC", "BIC NDEAFIH ei kelpaa. Sen pit\u00e4\u00e4 olla 8 merkin pituinen.\n", "NDEAFIH"},
        {"NDEAFIHH", "BIC", "", "NDEAFIHH"},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.arvo);
        // A fresh, changeable copy for each row, because the call may shorten it and the result is
        // compared afterwards.
        QString arvo = QString::fromUtf8(r.arvo);
        EXPECT_EQ(fe_HetunYnAlitpnTarkistus(arvo, QString::fromLatin1(r.laji)), QString::fromUtf8(r.viesti));
        EXPECT_EQ(arvo, QString::fromUtf8(r.jalkeen));
    }
    // Ten characters fit neither a business code of nine nor a personal code of eleven, so the
    // message names the possible kinds and blames the length.
    QString kymmenen = QStringLiteral("1234567-12");
    EXPECT_EQ(fe_HetunYnAlitpnTarkistus(kymmenen, QStringLiteral("YTUNNUS HETU")),
              QStringLiteral("Y-tunnus, alitilityspisteen tunnus tai henkil\u00f6tunnus 1234567-12") + pituus);
    QString merkki = QStringLiteral("131052G308T");
    // Set here so that the expected list of signs does not depend on which test ran before. The
    // wording for a wrong century sign differs from that of fe_HetunTarkistus, so the two texts
    // cannot be shared.
    gUudetVuosisatamerkit = 0;
    EXPECT_EQ(fe_HetunYnAlitpnTarkistus(merkki, QStringLiteral("HETU")),
              QStringLiteral("Henkil\u00f6tunnus 131052G308T ei kelpaa.\nHenkil\u00f6tunnuksen syntym\u00e4vuosisatamerkin on oltava -, + tai A"));
}
}  // namespace
