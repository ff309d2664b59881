#pragma once
// The VAT rate table `ALVkannat` of a period database: `Koodi` (Text(4), the
// rate code that ends the VAT codes) and `Prosentti` (Double), in stored
// order, which every loop over the rates keeps. The table is seeded with the
// default rates the first time a VAT routine reads it while it is empty.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class Kirjanpitoistunto;
class Tietokanta;

struct AlvKanta {
    QVariant koodi;      // Null kept apart from ""
    QVariant prosentti;  // Null when not given
};

// Makes sure the open period has the table and that it holds rows: an empty
// table gets 255/25,5, 24/24, 14/14 and 10/10; a table with any row is left
// as it is.
void AlustaALVkantojenTaulu(Kirjanpitoistunto& istunto);
void AlustaALVkantojenTaulu();
// True when the database at `tietokanta` has a table named exactly "ALVkannat".
bool ALVtauluOlemassa(const QString& tietokanta);
// Of the rows sharing a `Koodi` (compared as text) keeps the one with the
// greatest `Prosentti` (the first stored among equals).
void AlvPoistaTuplakannat(Kirjanpitoistunto& istunto);
void AlvPoistaTuplakannat();
// Deletes the zero rows: `Koodi` reads as the number 0 (empty, Null, "0",
// text without leading digits) and `Prosentti` is 0 or Null.
void PoistaALVnollarivit(Tietokanta& db);

// The open period's rates in stored order, seeded first when empty.
std::vector<AlvKanta> LueALVkannat(Kirjanpitoistunto& istunto);
// The first row whose `Koodi` equals `koodi` as text.
std::optional<AlvKanta> EtsiALVkanta(Kirjanpitoistunto& istunto, const QString& koodi);

namespace alvkannat {
// The throwing forms, on any connection.
void Alusta(Tietokanta& db);
std::vector<AlvKanta> Lue(Tietokanta& db);
void PoistaNollarivit(Tietokanta& db);
}  // namespace alvkannat
