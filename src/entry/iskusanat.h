#pragma once
// Account keywords: a word keyed in a debit or credit cell stands for one
// account number. The keywords of a company live in "iskusana.oma" in the
// company folder (an SQLite file shared by all periods) in the table
// `Iskusanat` (`Iskusana`, `Tilinumero`, kept in stored order). A keyword is
// matched without regard to case (the Finnish collation); when a word is
// stored twice, the first row in stored order wins.
#include <QString>
#include <optional>

class Tietokanta;

// Opens or creates the store of the current company (gTyoKansio) and adds a
// missing table. Called when a company is opened and at first use; throws
// Virhe when the file cannot be opened.
Tietokanta& AsetaIskusanaRs();
// Closes the store (the company is left, a backup is taken).
void SuljeIskusanat();
// The account of a keyword, nullopt when the word is not stored.
std::optional<QString> IskusananTili(const QString& iskusana);
// Appends a keyword row.
void LisaaIskusana(const QString& iskusana, const QString& tilinumero);
