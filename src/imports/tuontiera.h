#pragma once
// The neutral import batch and the one routine that posts it.
//
// Every import (another period's journal, DOS journal and balance files,
// fixed-width files, closing balances) is read into a Tuontiera by a pure
// reader, and KirjaaTuontiera writes the batch into the open journal through
// the journal layer's row routines in one transaction: the batch lands whole
// or not at all, and the month balance columns stay exact either way.
#include "imports/pakatutrivit.h"
#include "journal/pvkrivi.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

class Kirjanpitoistunto;

// A file or source that cannot be read: which file, which line (1 = first),
// and why. Nothing is written for it.
struct TuontiVirhe {
    QString tiedosto;
    qint64 rivi = 0;
    QString syy;
    // "Tiedostoa <polku> ei tuotu: rivi <n>: <syy>. Päiväkirjaan ei kirjoitettu mitään."
    QString Viesti() const;
};

struct TuontiRivi {
    PvkRivi rivi;
    qint64 lahdeRivi = 0;  // line (or record) of the source it came from
    NumeroSaanto saanto = NumeroSaanto::Kiintea;
    QString laji{};        // for Lajille
    bool loppuun = false;  // for Lajille
    long k = 0;            // for Lajille, EnsimmainenPlus, EdellinenPlus and RiviPlus
    qsizetype rivista = 0; // for RiviPlus: index into the batch's rows, before this one
};

// The tidying of the journal's end before the rows are written.
enum class Loppusiivous {
    Ei,
    PoistaTyhjat,            // empty rows at the end deleted, an only row kept
    PoistaTyhjatAinoakin,    // also an only empty row deleted
    // Empty rows at the end deleted (an only row kept); then the first row
    // overwrites a last row whose fields Tositelaji to Summa are all missing.
    YlikirjoitaTyhjaVika,
};

struct Tuontiera {
    QString lahde;   // kind of source, for messages ("DOS-päiväkirja")
    QString polku;   // its file or database
    std::vector<TuontiRivi> rivit;
    // Rows kept packed as typed values with their numbering, after `rivit`:
    // every reader of a file or journal of any length (CSV, bank statement,
    // reference payments, DOS and fixed-width journals, another period's
    // journal) keeps its rows here, each parsed once.
    PakatutRivit pakatut;
    // Before the row with this order key; appended when none.
    std::optional<qint64> ennenAvainta;
    Loppusiivous siivous = Loppusiivous::Ei;
    // Star completion of the journal after the rows (and the month
    // recompute in the same transaction, as it can take a side off an account).
    bool tahdet = false;
    // The reason of the month recompute after the commit; none when empty.
    QString syy;
};

using Lukutulos = std::variant<Tuontiera, TuontiVirhe>;

// A file's lines without their ends (CR LF, or a bare LF); a last line
// without an end counts, an empty rest after the last end does not.
std::vector<QByteArray> TiedostonRivit(const QByteArray& tavut);
// A reader's lines one at a time, as their bytes split as TiedostonRivit
// splits them: the next line into `rivi` (valid until the next call);
// false after the last. A file is read so a piece at a time (Rivilukija).
using Tavurivit = std::function<bool(std::string_view& rivi)>;
// The lines of `tavut` (which must outlive the reading) from byte `alku` on.
Tavurivit TavujenRivit(const QByteArray& tavut, qsizetype alku = 0);
// True when the text is a number as the tolerant reader takes it, with
// nothing left over but blanks: "1500,50", "-1 234.5", " 7 ". An empty text
// is not a number.
bool OnLukuTeksti(const QString& teksti);

// The plain forms the readers of fixed-position files read straight from
// their bytes (anything else they read as text, as before):
// whether every byte is ASCII;
bool AsciiTavut(std::string_view t);
// an ASCII text of a whole number as the voucher number readers take it
// (blanks, a sign, 1 to 15 digits, blanks): its value, none otherwise;
std::optional<qint64> KokonaislukuAscii(std::string_view t);
// an amount "[-]digits[,|.d[d]]" between blanks, read as the tolerant reader
// reads it, in whole cents; none for any other form.
std::optional<qint64> SentitAscii(std::string_view t);

struct Kirjaustulos {
    qint64 ensimmainen = -1;  // order key of the first posted row
    qint64 viimeinen = -1;    // and of the last
};

// Posts `era` into the session's open journal. Throws Virhe (a locked
// journal, a failed write); then the journal and its columns are as before.
// The session's current row is left on the first posted row of an insert,
// on the new-row line after an append.
Kirjaustulos KirjaaTuontiera(Kirjanpitoistunto& istunto, const Tuontiera& era);
