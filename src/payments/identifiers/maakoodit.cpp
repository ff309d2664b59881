/*
 * Turns a country code into its Finnish name, lets the user pick a code from a list, and opens the
 * web page of the published codes. One table serves the lookup, the picker and the exported row
 * list, and its fixed layout carries the logic: two letters of code, one blank, then the name from
 * the fourth character on. fe_ISOMaa chooses between lookup and picker by its mode and normalises
 * the code before the lookup.
 */
#include "payments/identifiers/maakoodit.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "company/frmMaakoodi.h"
#include "platform/forms/ikkunat.h"

#include <QListWidget>

namespace {
// The two-letter country codes of ISO 3166-1 with their Finnish names, in
// code order; Greece is "EL" and the United Kingdom "UK".
const char16_t* const kMaat[] = {
    u"AD Andorra",
    u"AE Arabiemiirikunnat, Arabiemiraattien liitto",
    u"AF Afganistan",
    u"AG Antigua ja Barbuda",
    u"AL Albania",
    u"AM Armenia",
    u"AO Angola",
    u"AR Argentiina",
    u"AT It\u00e4valta",
    u"AU Australia",
    u"AX Ahvenanmaa",
    u"AZ Azerbaid\u017ean",
    u"BA Bosnia ja Hertsegovina ",
    u"BB Barbados",
    u"BD Bangladesh",
    u"BE Belgia",
    u"BF Burkina Faso",
    u"BG Bulgaria",
    u"BH Bahrain",
    u"BI Burundi",
    u"BJ Benin",
    u"BN Brunei",
    u"BO Bolivia",
    u"BR Brasilia",
    u"BS Bahama",
    u"BT Bhutan",
    u"BW Botswana",
    u"BY Valko-Ven\u00e4j\u00e4",
    u"BZ Belize",
    u"CA Kanada",
    u"CD Kongon demokraattinen tasavalta",
    u"CF Keski-Afrikan tasavalta",
    u"CG Kongo",
    u"CH Sveitsi",
    u"CI Norsunluurannikko",
    u"CK Cookinsaaret",
    u"CL Chile",
    u"CM Kamerun",
    u"CN Kiina",
    u"CO Kolumbia",
    u"CR Costa Rica",
    u"CU Kuuba",
    u"CV Kap Verde",
    u"CY Kypros",
    u"CZ T\u0161ekin tasavalta",
    u"DE Saksa",
    u"DJ Djibouti",
    u"DK Tanska",
    u"DM Dominica",
    u"DO Dominikaaninen tasavalta",
    u"DZ Algeria",
    u"EC Ecuador",
    u"EE Viro/Eesti",
    u"EG Egypti",
    u"EL Kreikka",
    u"ER Eritrea",
    u"ES Espanja",
    u"ET Etiopia",
    u"FI Suomi",
    u"FJ Fid\u017ei",
    u"FM Mikronesia",
    u"FR Ranska",
    u"GA Gabon",
    u"GD Grenada",
    u"GE Georgia",
    u"GH Ghana",
    u"GM Gambia",
    u"GN Guinea",
    u"GQ P\u00e4iv\u00e4ntasaajan Guinea",
    u"GT Guatemala",
    u"GW Guinea-Bissau",
    u"GY Guyana",
    u"HN Honduras",
    u"HR Kroatia",
    u"HT Haiti",
    u"HU Unkari",
    u"ID Indonesia",
    u"IE Irlanti",
    u"IL Israel",
    u"IN Intia",
    u"IQ Irak",
    u"IR Iran",
    u"IS Islanti",
    u"IT Italia",
    u"JM Jamaika",
    u"JO Jordania",
    u"JP Japani",
    u"KE Kenia",
    u"KG Kirgisia, Kirgisistan",
    u"KH Kambod\u017ea, Kamputsea",
    u"KI Kiribati",
    u"KM Komorit",
    u"KN Saint Kitts ja Nevis",
    u"KP Korean kansantasavalta / Pohjois-Korea",
    u"KR Korean tasavalta / Etel\u00e4-Korea",
    u"KW Kuwait",
    u"KZ Kazakstan",
    u"LA Laos",
    u"LB Libanon",
    u"LC Saint Lucia",
    u"LI Liechtenstein",
    u"LK Sri Lanka",
    u"LR Liberia",
    u"LS Lesotho",
    u"LT Liettua",
    u"LU Luxemburg",
    u"LV Latvia",
    u"LY Libya",
    u"MA Marokko",
    u"MC Monaco",
    u"MD Moldova",
    u"ME Montenegro",
    u"MG Madagaskar",
    u"MH Marshallinsaaret",
    u"MK (2) entinen Jugoslavian tasavalta Makedonia",
    u"ML Mali",
    u"MM Myanmar",
    u"MN Mongolia",
    u"MR Mauritania",
    u"MT Malta",
    u"MU Mauritius",
    u"MV Malediivit",
    u"MW Malawi",
    u"MX Meksiko",
    u"MY Malesia",
    u"MZ Mosambik",
    u"NA Namibia",
    u"NE Niger",
    u"NG Nigeria",
    u"NI Nicaragua",
    u"NL Alankomaat",
    u"NO Norja",
    u"NP Nepal",
    u"NR Nauru",
    u"NU Niue",
    u"NZ Uusi-Seelanti",
    u"OM Oman",
    u"PA Panama",
    u"PE Peru",
    u"PG Papua-Uusi-Guinea",
    u"PH Filippiinit",
    u"PK Pakistan",
    u"PL Puola",
    u"PT Portugali",
    u"PW Palau/Belau",
    u"PY Paraguay",
    u"QA Qatar",
    u"RO Romania",
    u"RS Serbia",
    u"RU Ven\u00e4j\u00e4",
    u"RW Ruanda",
    u"SA Saudi-Arabia",
    u"SB Salomonsaaret",
    u"SC Seychellit",
    u"SD Sudan",
    u"SE Ruotsi",
    u"SG Singapore",
    u"SI Slovenia",
    u"SK Slovakia",
    u"SL Sierra Leone",
    u"SM San Marino",
    u"SN Senegal",
    u"SO Somalia",
    u"SR Suriname",
    u"ST S\u00e3o Tom\u00e9 ja Pr\u00edncipe",
    u"SV El Salvador",
    u"SY Syyria",
    u"SZ Swazimaa",
    u"TD T\u0161ad",
    u"TG Togo",
    u"TH Thaimaa",
    u"TJ Tad\u017eikistan",
    u"TL It\u00e4-Timor",
    u"TM Turkmenistan, Turkmenia",
    u"TN Tunisia",
    u"TO Tonga",
    u"TR Turkki",
    u"TT Trinidad ja Tobago ",
    u"TV Tuvalu",
    u"TW Taiwan",
    u"TZ Tansania",
    u"UA Ukraina",
    u"UG Uganda",
    u"UK Yhdistynyt kuningaskunta",
    u"US Yhdysvallat, USA",
    u"UY Uruguay",
    u"UZ Uzbekistan",
    u"VA Pyh\u00e4 istuin (Vatikaanivaltio)",
    u"VC Saint Vincent ja Grenadiinit",
    u"VE Venezuela",
    u"VN Vietnam",
    u"VU Vanuatu",
    u"WS Samoa",
    u"YE Jemen",
    u"ZA Etel\u00e4-Afrikka",
    u"ZM Sambia",
    u"ZW Zimbabwe",
};

// Used when the program setting is missing or empty.
const QString kOletusIsoSivu = QStringLiteral("https://www.iso.org/obp/ui/#search/code/");

// Compares exactly, so the caller must pass the code trimmed, in capitals and cut to two
// characters, as fe_ISOMaa does.
QString nimiKoodilla(const QString& koodi)
{
    // The answer for an unknown code is prepared first and stands unless a row matches: "XX" gives
    // "XX (tunnistamaton)". The same happens to "GB" and "GR", as the table holds those countries
    // under "UK" and "EL".
    QString tulos = koodi + QStringLiteral(" (tunnistamaton)");
    if (koodi.isEmpty())
        return tulos;
    // A plain scan in table order that stops at the first match; each code has one row, so the
    // order does not affect the answer.
    for (const char16_t* rivi : kMaat) {
        const QString r = QString::fromUtf16(rivi);
        // The name starts after the code and one blank, so "FI Suomi" gives "Suomi". Trimming
        // matters because some rows end in a blank. A one-letter code matches nothing, since two
        // characters are compared.
        if (!r.isEmpty() && r.left(2) == koodi)
            return r.mid(3).trimmed();
    }
    return tulos;
}

// Shows the table in a modal form and returns the chosen code, or an empty text when the user
// cancels or no row is current.
QString valitse()
{
    auto* ikkuna = new frmMaakoodi;
    // Starts from an empty list, so that only the table's rows can be picked.
    ikkuna->lstMaakoodi->clear();
    for (const char16_t* rivi : kMaat) {
        const QString r = QString::fromUtf16(rivi);
        // Name first and code last, as in "Suomi FI". The choice is read back from the last two
        // characters of the row, so this layout and the right(2) below must change together.
        if (!r.isEmpty())
            ikkuna->lstMaakoodi->addItem(r.mid(3) + QLatin1Char(' ') + r.left(2));
    }
    ikkuna->Show(vbModal);
    QString tulos;
    // gPeruttu is a global flag and tells about this dialog only once the modal Show has returned.
    // The current item is tested too, because the list may have no row selected.
    if (gPeruttu == 0 && ikkuna->lstMaakoodi->currentItem())
        tulos = ikkuna->lstMaakoodi->currentItem()->text().right(2);
    // The code has already been copied out of the list, which is not touched after this point.
    Unload(ikkuna);
    return tulos;
}
}

// Rows come out untrimmed, so the blanks at the end of some names are kept, unlike in
// nimiKoodilla.
QStringList Maakooditaulu()
{
    QStringList rivit;
    for (const char16_t* rivi : kMaat)
        rivit << QString::fromUtf16(rivi);
    return rivit;
}

QString fe_ISOMaa(const QString& koodi, const QString& tila)
{
    QString tulos;
    Suojaa(6023, QStringLiteral("SEPA"), QStringLiteral("fe_ISOMaa"), [&] {
        // A null mode, the default argument, means the name lookup; an empty but non-null text is
        // another mode and gives an empty result. The code may be the start of a longer text: "
        // fi21 1234" is trimmed, cut to "fi" and raised to "FI", which gives "Suomi".
        if (tila.isNull())
            tulos = nimiKoodilla(koodi.trimmed().left(2).toUpper());
        else if (tila == QLatin1String("3"))
            tulos = valitse();
    });
    return tulos;
}

// Asks for the setting on each call instead of keeping it; an empty value counts as missing, so
// the address returned is never empty.
QString IsoMaakoodisivunOsoite()
{
    const QString asetus = LuePerustieto(QStringLiteral("yleinen"), QStringLiteral("ISOMaakoodisivu"));
    return asetus.isEmpty() ? kOletusIsoSivu : asetus;
}

void se_AvaaISOMaakoodisivu()
{
    se_AvaaUrl(IsoMaakoodisivunOsoite());
}
