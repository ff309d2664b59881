#pragma once
// The month ledger on paper: a page header, under each listed account its
// heading, its rows (sign layout or debit/credit-column layout, as chosen in
// "paakidk.oma") and its five figures, and the grand totals at the end. When
// the outside ledger program "qoptulos.exe" stands in the data root, it is
// started instead and nothing is printed.
#include "ledger/paakirja.h"
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <QStringList>

class Kirjanpitoistunto;

// The debit/credit-column layout is chosen ("chkHalutaanDK" = "1" in "paakidk.oma").
bool PaakirjaDKValittu();

// The seven paper column positions of the ledger (cm).
void AsetaPaakirjanPaikat();
// The page header at the current position: "Pääkirja", the company and the
// journal, the database, a rule and an empty line.
void TulostaPaakirjanHeader(const QString& pvkNimi, const QString& tietokanta);
// One account's five figures under their labels, then a rule.
void TulostaTilinYhteenveto(const TilinSaldot& saldot);
// The grand totals: labels (at most 10 pt), the debit line and the credit
// line with its amounts negated.
void TulostaPaakirjanYhteenveto(const PaakirjanSummat& summat);

// The argument list the outside ledger program gets: the period database,
// "paakirja", the journal's serial, "k"/"e" per grid column, each column's
// width followed by "x", and "kv" in the month-end run, else "eikv".
QStringList PaakirjaOhjelmanArgumentit(const QString& tietokanta, const QString& debetKentta, const PvkSarakkeet& s,
                                       bool kuunvaihde);

// The paper run. The print job is left open for the caller to end. False
// when nothing was printed (the printer choice cancelled, a failure, which
// is reported and ends the job); true also when the outside program took over.
bool TulostaPaakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, bool kuunvaihde = false);
