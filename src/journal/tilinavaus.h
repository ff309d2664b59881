#pragma once
// Opening balances: `Tilinavausdebet` / `Tilinavauskredit` of `Tilikartta`.
//
// Every write (zeroing, each import) runs in one session transaction and is
// announced once. An import gets its whole source read and checked first
// (a balance file that ends early or holds a bad number throws before
// anything is touched), then zeroes every opening balance and writes the new
// ones in the same transaction, so a failure leaves the old balances.
//
// Amounts are handled in whole cents: a net v is stored as debit v when it is
// above 0, else as credit -v (a net of 0 stores two zeros).
//
// Account comparisons are text comparisons, the end of a range over its own
// length: 26000 lies in 2600..2699 and 29995 in 1000..2999.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

// One account and its net balance (debit positive, credit negative).
struct Tilisaldo {
    QString tili;
    double netto = 0;
};

// The closing nets of every account of a period database, reading the chart
// by position: field 6 and the even fields from 8 are debits, field 7 and the
// odd ones from 9 credits. A Null balance counts as 0.
std::vector<Tilisaldo> KaudenLoppusaldot(Tietokanta& db);
// The same for the period database at `polku` (its case kept).
std::vector<Tilisaldo> KaudenLoppusaldot(const QString& polku);

// The ".sld" balance file: line 1 the count n (" 12"), then n entries of an
// account line and an amount line, Windows-1252, CR LF. The reader takes the
// first n entries; a file that ends before them or an amount that does not
// read as a number throws Virhe naming the file and the line.
std::vector<Tilisaldo> LueSaldotiedosto(const QString& polku);
// The amount as a ".sld" line: "#############0.00" ("-0.50") when
// `etunolla`, else "##################.00" ("-.50", ".00").
QString SaldotiedostonLuku(double netto, bool etunolla);
void KirjoitaSaldotiedosto(const QString& polku, const std::vector<Tilisaldo>& saldot, bool etunolla);

// Nets of the accounts whose opening debit or credit is not 0, chart order.
std::vector<Tilisaldo> TilinavausSaldot(Tietokanta& db);
// Closing nets up to and including the pair whose debit field is
// `debetKentta`, of the accounts whose debit or credit total exceeds 0,005
// in absolute value. Throws Virhe when the chart has no such field.
std::vector<Tilisaldo> LoppusaldotKuuhun(Tietokanta& db, const QString& debetKentta);

// Folding rules ("tavatili.oma").
struct Tavasaannot {
    QString taseTilista = QStringLiteral("1000");
    QString taseTiliin = QStringLiteral("2999");
    QString tulosTili;
    QString tililta[6];
    QString tilille[6];
};

struct Tilivali {
    QString alku;
    QString loppu;
    bool operator==(const Tilivali&) const = default;
};
// "2600-2699,2800,2900-2999" -> (2600,2699), (2800,2800), (2900,2999).
// Blanks are ignored.
std::vector<Tilivali> LuoTilivalit(const QString& teksti);
// The account lies in one of the ranges, the last account of a range with its
// sub-accounts (OnTilivalillaAlatileineen: "29995" lies in 1000..2999).
bool tavaKuuluuTilivaleille(const std::vector<Tilivali>& valit, const QString& tili);

enum class Tilinavaustapa {
    KaudenKaikki,  // an earlier period, every account
    KaudenTase,    // an earlier period, balance-sheet accounts with range rules
    DosKaikki,     // a balance file, every entry
    DosTase,       // a balance file, balance-sheet entries with exact rules 0..2
};

// Zeroes every opening balance (one transaction, announced once).
void NollaaTilinavaus(Kirjanpitoistunto& istunto);

// Replaces the opening balances with `lahde` taken the way `tapa` says.
// Returns the warnings (accounts or targets missing from the chart), in order.
// `edistys` is told (done, total) after each source entry.
QStringList KirjaaTilinavaus(Kirjanpitoistunto& istunto, const std::vector<Tilisaldo>& lahde, Tilinavaustapa tapa,
                             const Tavasaannot& saannot = {},
                             const std::function<void(int, int)>& edistys = {});

// The opening totals of the chart in cents (Null as 0).
struct Tilinavaussummat {
    qint64 debet = 0;
    qint64 kredit = 0;
    qint64 ero() const { return debet - kredit; }
};
Tilinavaussummat TilinavausYhteensa(Tietokanta& db);

// "*" keyed in an amount column: the row absorbs the difference `ero`
// (debit total - credit total). `vanha` is the cell's value before the edit.
// The cell gets `tama`; when the result would be negative the other column
// gets its absolute value (`toinen`) and the cell 0.
struct Tasaus {
    double tama = 0;
    bool toinenMuuttuu = false;
    double toinen = 0;
};
Tasaus TasaaErotus(double vanha, double ero, bool kreditSarake);

// The company's default statement frame for the opening statement: field
// `Tilirunko` of `OmatTiedot` in the period database at `kausi`; a bare file
// name gets the company folder (gTyoKansio) in front; Null or a failure
// (reported) gives "".
QString OletusTilirunkoTava(const QString& kausi);
// The same for the open period (gTilikausiTietokanta).
QString OletusTilirunkoTava();
