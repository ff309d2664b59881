#pragma once
// The rules a typed journal cell passes before the grid takes it into the
// row: voucher-number digits, copy-down from the row above, the cost-centre
// cleaning, the voucher date's distance from today, the amount language and
// the account lookup. The journal window's cell handlers are thin calls into
// these; questions go through the forms layer's interaction interface.
//
// Columns are the journal row's fields (0 Tositenumero … 10 Tunniste).
#include <QDate>
#include <QString>
#include <optional>

class Kirjanpitoistunto;
class Tietokanta;

// Voucher number: empty, or beginning with ".", "," or "+", or digits only.
bool TositenumeroKelpaa(const QString& teksti);
// The cost centre without the eleven characters , . [ ] ( ) { } blank * ?
QString PuhdistaKustannuspaikka(const QString& teksti);

// Copy-down of a cell: "." or "," (not "../") takes the value of the same
// field of the row above; "+" in the voucher-number column takes the number
// above plus 1. nullopt: no copy-down. `hylatty` is set when "+" has no
// number above to count from.
std::optional<QString> KopioYlhaalta(int sarake, const QString& teksti, const QString& ylempi, bool* hylatty);
// The field `sarake` of the row above the row `avain` of the open journal
// (the last row for the new row, -1); empty when there is none.
QString YlemmanRivinKentta(Kirjanpitoistunto& istunto, qint64 avain, int sarake);

// A voucher date may lie at most three calendar months from today: the
// bounds are today with its month moved by ∓3 (running into the neighbouring
// year, and a day past the month's end running into the next month).
QDate KuukausiSiirretty(const QDate& paiva, int kuukausia);
bool PvmEtaisyysRajoissa(const QDate& pvm, const QDate& tanaan);

// A date typed over a date: what was typed wins. A whole date (or anything
// but a day or a day and month) stands as typed; a day ("12", "12.") or a
// day and month ("12.3", "12.3.") takes the rest from the old date, so "12"
// over 15.1.2026 gives 12.1.2026. Over a text that is no date nothing is added.
QString TaydennaPaivamaara(const QString& kirjoitettu, const QString& vanha);

// The amount cell's language.
struct SummaSolu {
    QString debet, kredit;   // the row's account cells
    QString tositenumero;    // the row's voucher-number cell
    qint64 avain = -1;       // the edited row's key, -1 for the new row
    double vanhaSumma = 0;   // the row's stored amount before this edit
};
struct SummanTulkinta {
    std::optional<QString> teksti;  // the cell's new text; nullopt: stays as typed
    bool nettoMerkinta = false;     // "n": the edited net row's VAT follows
    bool alvRivi = false;           // "alv"/"alp": a VAT row is due
    bool dkNollattu = false;        // "*" took the row out of gDKero: show 0
};
// "=expr", "alb", "alv"/"alp", "n", "%&"/"%*", "%%…", "%", "*", plain.
// "*" updates gDKero; "alv"/"alp" set the VAT hand-over.
SummanTulkinta TulkitseSumma(Kirjanpitoistunto& istunto, const QString& teksti, const SummaSolu& solu);
// The general VAT rate of the period: the highest `Prosentti` of `ALVkannat`,
// 24 when the table holds none.
double YleinenAlvProsentti(Tietokanta& db);

// The account cells.
enum class TiliTila {
    Loytyi,     // `tili` is the account found, `nimi` its name
    Hyvaksy,    // taken as it stands (`tili` is the cell's text)
    Hylkaa,     // refused, the user has been told
    EiTilia,    // no such account: the error panel and the beeps
};
struct TilisolunTulos {
    TiliTila tila = TiliTila::Hyvaksy;
    QString tili, nimi;
    std::optional<QString> selite1;  // "s" + number: the account's name for Selite1
};
// A number prefix, an empty or "****" cell, a net marking, a keyword (with
// the offer to create a missing one), a name pattern, "s" + number. The
// user's text is bound as a value into the pattern match.
TilisolunTulos TarkistaTilisolu(Kirjanpitoistunto& istunto, const QString& teksti);
