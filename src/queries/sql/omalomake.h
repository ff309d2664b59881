#pragma once
// Custom forms of a stored query: a free text template whose placeholders
// "@" + field name (blanks written as "*") + an optional format in braces
// take the values of one result row, printed once per row ("a card") line by
// line on the printer. The settings live in "omalomake-sql<n>-<k>.oma".
#include "platform/db/lukukysely.h"

#include <QString>
#include <QStringList>
#include <functional>

// What follows a card on the sheet.
enum class OmalomakeArkki {
    OmaTyo,           // every card a print job of its own, asked first
    Tayteen,          // cards follow one another, a card may run over the page
    MontaKokonaista,  // a new page when the next card would not fit whole
    YksiPerArkki      // a new page after every card
};

struct OmalomakeAsetukset {
    QString pohja;                       // the template, lines separated by CR LF
    QString fonttikoko = QStringLiteral("10");
    QString vasenMarg = QStringLiteral("0");   // cm
    bool kaksDesimaalia = true;          // Double fields as money text with two decimals
    bool tasavalinen = true;             // fixed pitch: a value prints over the template
    OmalomakeArkki arkki = OmalomakeArkki::OmaTyo;
    QString tulostin;                    // "" the default printer (asked at the job start)
};

// The print buttons.
enum OmalomakeTulostus { TulostaKaikki = 0, TulostaYhdelle = 1, TulostaSovitus = 2, TulostaTesti = 3 };

// The settings file of a custom form: "sql<n>-<k>" in the company folder.
QString OmalomakeTunnus(int kysely, int k);
QString OmalomakeTiedosto(const QString& tunnus);

// How many times `erotin` occurs in `teksti`.
int fe_montakomerkkia(const QString& teksti, const QString& erotin);

// The value of a placeholder (text without its "@", blanks restored) in row
// `rivi`: the first field of that name, case-blind; a Double field as money
// text with two decimals when `kaksDesimaalia`; "" for an unknown field;
// formatted by the text in braces. A failure gives "##virhe##" and is reported.
QString fm_muuttuja(const QString& teksti, const KyselynTulos& tulos, int rivi, bool kaksDesimaalia);

// The format subset of the braces: number patterns of "0", "#", "," or blank
// (grouping with blanks) and "." (decimal comma); date patterns of d, dd, m,
// mm, yy and yyyy. A value that does not fit the pattern stays as it is.
QString OmalomakeMuotoile(const QString& arvo, const QString& muoto);

// One template line filled right to left: each "@" and the text up to the
// next blank is replaced by `arvo` of that text with "*" turned to blanks.
// Proportional: the value goes in between and the rest moves. Fixed pitch:
// the value is cut or padded to the span before the next text less one and
// a "*" follows, so the text after it keeps its column.
QString TaytaLomakerivi(const QString& rivi, bool tasavalinen, const std::function<QString(const QString&)>& arvo);

// The template's lines: cut at CR, a leading LF of a line removed.
QStringList LomakepohjanRivit(const QString& pohja);

// Prints the cards on the current printer (Printer()). `muistettu` is the
// row that was current in the query window (for TulostaYhdelle).
void TulostaOmalomake(const KyselynTulos& tulos, int muistettu, const OmalomakeAsetukset& a, int tapa);
