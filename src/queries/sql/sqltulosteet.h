#pragma once
// What a query's result becomes: a read-only recordset of its own (an
// in-memory table the grid and the recordset outputs work on), the sums of
// its number columns, the column-sum message, the e-mail address lists, the
// spreadsheet file, the quick-list layout and the tables-and-fields listing.
#include "platform/db/lukukysely.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Tietokanta;
class Tietue;

// The result as table "tulos" of a database in memory: Double fields for the
// number columns, Long for whole-number columns, Memo for the rest; column
// names made unique.
std::unique_ptr<Tietokanta> TulosMuistiin(const KyselynTulos& t);
inline const QString kTulosTaulu = QStringLiteral("tulos");

// The sum of each Double field (nothing for the others), each value read
// with the user-number parser.
std::vector<std::optional<double>> NumerosarakkeidenSummat(const KyselynTulos& t);
// "SARAKKEIDEN SUMMAT": one line per field with its sum and average, then the row count.
QString SarakesummaViesti(const KyselynTulos& t);

// The addresses of the field "sähköposti" (else "email"), one per line or
// separated by commas; nothing when neither field exists. `osoitteita` gets
// the number of values holding "@".
std::optional<QString> SahkopostiLista(const KyselynTulos& t, bool pilkuin, int* osoitteita = nullptr);

// The quick list's widths ("4.4;") and codes ("0.00;" / "v;") from the grid widths.
QString PikalistanLeveydet(const std::vector<double>& gridLeveydet, double kaytettava);
QString PikalistanKoodit(const KyselynTulos& t);

// "Tietokanta = …", the tables, SELECT skeletons and field types of a database.
QString KentatMuistioonTeksti(const QString& polku);
