#pragma once
// The rules of a frame row that every reader of the frame shares: its level,
// its printed text, its account field, and the check of a whole frame.
//
// The account field. `pieninTili` holds the first account of a range (then
// `suurinTili` the last), or, when it holds "-" or "," or `suurinTili` is
// empty, a list of accounts and ranges: "2600-2699,2800". Blanks are
// ignored. The field is parsed once into (first, last) pairs; the membership
// test and the database condition both come from that parse, so the two
// always agree. Accounts are compared as texts (the database's SUOMI order,
// which for digits is character by character): "150" lies in 1000–1999 and
// "30000" in 3000–3999. A list holding any other character than digits, ","
// and "-", or an item that is not "n" or "n-n", is faulty: it matches no
// account and the frame check reports it. A row with an empty `pieninTili`
// holds no account.
#include "chart/runkorivi.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The level: the number of leading "*" (0 for an empty text).
int tahtienMaara(const QString& teksti);
// The printed text: stars dropped, a trailing code ("#u", "#l", "#i", "#e",
// "#b", "#" and any character, "#" alone) applied and dropped, the suffix
// appended in the same case, and translated for paper when translation of
// frame texts (or, for by-account rows "1910   Pankkitili", of account
// names) is on. A case code before "#b" ("Tase#u#b") is applied too.
QString ilmanTahtia(const QString& teksti, const QString& liite = QString());

struct Runkotilivali {
    QString eka, vika;
};
struct Tilikentta {
    QList<Runkotilivali> valit;
    bool virheellinen = false;
};
// Parses the account field (blanks removed from `pienin` first).
Tilikentta JasennaTilikentta(const QString& pienin, const QString& suurin);
// Whether the account lies in one of the parsed ranges.
bool OnTilikentassa(const QString& tili, const Tilikentta& kentta);
// Whether the account lies in the row's account field; blanks are removed
// from `pienin` in place.
bool OnkoTilivalilla(const QString& tili, QString& pienin, const QString& suurin);

// A condition on `Tilinumero` with its bound values: bracketed BETWEEN terms
// joined by OR; "(0=1)" when the field holds no range.
struct Tiliehto {
    QString ehto;
    QVariantList arvot;
};
Tiliehto TiliehtoKentasta(const Tilikentta& kentta);
Tiliehto TiliehtoAlaTilista(QString& pienin, const QString& suurin);

// The account-level rule of a frame, over the levels `taso(j)` of rows
// 1..viimeinen: row i lies on the account level when it is deeper than 2 and
// the first following row of another level is not deeper; a run of rows of
// its level that reaches past the last row counts as such a run (the rows
// after a frame are empty). A run that ends in a deeper row is a run of
// headings. The frame editor and the statement run read the rule here.
template <class Taso>
bool OnTilienTasolla(int i, int viimeinen, const Taso& taso)
{
    const int l = taso(i);
    if (l <= 2) return false;
    int j = i + 1;
    while (j <= viimeinen && taso(j) == l) ++j;
    return j > viimeinen || taso(j) < l;
}
// Row i of gRunkoRivit lies on the account level (OnTilienTasolla).
bool OllaanTilienTasolla(int i);

// Checks rows 1..riveja of gRunkoRivit: an account field above a deeper row,
// a level step of more than one below a row of level > 0, and a faulty
// account field. The report (the run's own "~wtrtark-<tail>.tmp" in the company folder) is shown
// after a message when there are faults. `tileittain` non-empty: the frame is
// expanded by account. Returns the number of faults.
int TarkistaTilirunko(int riveja, const QString& tileittain = QString());

// The row type of the first row of gRunkoRivit that holds the account; "1"
// when none does.
QString TilinKerroinRungosta(const QString& tili);
