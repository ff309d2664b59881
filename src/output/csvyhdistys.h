#pragma once
// A CSV text file merged into a recordset: every line becomes a record, and
// for each field the user says which column of the line (column A), or which
// two joined (A and B), it takes. The mapping is made in the window
// frmYhdistaCSV, which the imports layer builds and installs here; this
// module builds the default mapping, reads the window's answer and merges.
//
// The merge is one transaction: a line that fails rolls back every record of
// the merge, and the message names the file and the line.
#include "platform/db/tietue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window is shown with and what it gives back.
struct CsvYhdistysLomake {
    // In: one mapping row per field of the recordset (lblKentta), the default
    // columns (txtLiita, txtLiita2) and the number of fields (lblFields).
    QStringList kentat;
    QStringList liita;   // column A of field i, as text ("" takes nothing)
    QStringList liita2;  // column B of field i
    // Out: the window's Tag ("aja" starts the merge, "exit" cancels), the
    // file (txtTiedosto) and the separator choice (cboErotin: "sarkain {tab}", ";" or ",").
    QString tag;
    QString tiedosto;
    QString erotin = QStringLiteral(";");
};

// The window: shows the form modally, fills its answer and unloads itself
// before it returns. Installed by the imports layer; none by default.
using CsvYhdistysIkkuna = std::function<void(CsvYhdistysLomake&)>;
void AsetaCsvYhdistysIkkuna(CsvYhdistysIkkuna ikkuna);

// Shows the installed window with `lomake`; false (and nothing shown) when
// none is installed.
bool NaytaCsvYhdistysIkkuna(CsvYhdistysLomake& lomake);

// The default mapping of the fields `kentat`: field i takes column i; while
// the journal import flag is set the eleventh field takes no column.
CsvYhdistysLomake CsvOletusKuvaus(const QStringList& kentat);
// The default mapping: field i takes column i; while the journal import flag
// is set the eleventh field (the journal's Tunniste) takes no column.
CsvYhdistysLomake CsvOletusKuvaus(Tietue& rs);

// A line whose values its fields do not take: its number (1 = first) and why.
struct CsvRivivirhe {
    qint64 rivi = 0;
    QString syy;
    int numero = 0;  // the Virhe number
};

// The lines of a file one at a time: the next into its argument, false
// after the last (Rivilukija::Seuraava).
using CsvRivilahde = std::function<bool(QString&)>;
// The lines of a list as such a source; the list outlives it.
CsvRivilahde ListanRivit(const QStringList& rivit);

// The lines of `rivit` read by the mapping, one value per field of `kentat`
// (Null for a counter field), handed to `rivi` with the line's number
// (1 = first). The first line that fails (a value its field does not take,
// or a Virhe thrown by `rivi`) stops the reading and is returned. `rivi` may
// move the values away: each line sets every one afresh.
std::optional<CsvRivivirhe> LueCsvRivit(const std::vector<Kentta>& kentat, const CsvRivilahde& rivit,
                                        const QString& erotin, const QStringList& liita, const QStringList& liita2,
                                        const std::function<void(qint64, std::vector<QVariant>&)>& rivi);

// A field's value as LueCsvRivitUtf8 reads it, typed for a writer that
// binds values as they are: a text as the UTF-8 the database binds for it,
// a whole number (a truth value 1 or 0), a number; a date as the text the
// database stores for it.
struct CsvArvo {
    enum class Laji : unsigned char { Null, Teksti, Kokonaisluku, Luku };
    Laji laji = Laji::Null;
    qint64 kokonais = 0;
    double luku = 0;
    std::string teksti;
};
// The lines of a file as UTF-8, one at a time (Rivilukija::SeuraavaUtf8).
using CsvUtf8Rivilahde = std::function<bool(std::string_view&)>;
// LueCsvRivit over UTF-8 lines, without a QString or a QVariant per field:
// the same split, the same rule and checks for each field and the same
// failures, the values typed. `rivi` may change the values: each line sets
// every one afresh.
std::optional<CsvRivivirhe> LueCsvRivitUtf8(const std::vector<Kentta>& kentat, const CsvUtf8Rivilahde& rivit,
                                            const QString& erotin, const QStringList& liita, const QStringList& liita2,
                                            const std::function<void(qint64, std::vector<CsvArvo>&)>& rivi);

// Merges the lines of the file by the mapping; returns the records added.
// Throws Virhe naming the file and the line on failure (the caller's
// transaction then rolls back).
qint64 YhdistaCsvTiedosto(Tietue& rs, const QString& tiedosto, const QString& erotin, const QStringList& liita,
                          const QStringList& liita2);

// Shows the window and merges when it comes back with "aja" and an existing
// file. True when records were added.
bool se_RsYhdistaCsv(Tietue& rs);
