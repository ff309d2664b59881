#pragma once
// The range path of the sub-ledger update: the rows of gResLaskut netted
// invoice by invoice into the update list and the closing list.
#include "payments/subledger/reskontra.h"

#include <QStringList>

class Tietokanta;

// Nets gResLaskut: the update list gets, for each invoice in the order it
// first occurs, its rows, an underline, its balance and an empty row, then
// two empty rows and the account totals (debit, credit, balance); gResLaskut
// keeps one row per open invoice, its first row with the balance on the side
// it falls. An invoice whose balance is below 0.005 is settled. Sets
// gResLista to "päivitys". False after a logged failure.
bool PaivitaLaskutRuudulle(Reskontrapaivitys& p);

// Drops the rows whose amount is exactly 0.
void PoistaNollasaldoisetLaskut(Reskontrapaivitys& p);

// The journal tables from the one shown as `eka` to the one shown as `vika`
// (both included) in serial order: the first table of each serial. Throws
// Virhe when `eka` names no journal; empty when `vika` names none.
QStringList ReskontranPaivakirjat(Tietokanta& db, const QString& eka, const QString& vika);

// Appends to gResLaskut the rows of the journals from the one shown as `eka`
// to the one shown as `vika` whose debit or credit account lies in a range
// of gResTilivalit, in serial and stored order. A first end that names no
// journal is reported (false); a last end that names none adds nothing.
bool LisaaUudetLaskut(Reskontrapaivitys& p, Tietokanta& db, const QString& eka, const QString& vika);

// What the update needs of the screen: the list windows, a message and the
// save dialog. The list windows implement it; tests script it.
class ReskontranNaytto {
public:
    virtual ~ReskontranNaytto() = default;
    // Shows the list gResLista names (rows of gResLaskut, or gResPaivitys for
    // "päivitys"), which the user may edit; false after "&Keskeytä".
    virtual bool NaytaReskontra(Reskontrapaivitys& p) = 0;
    virtual void Ilmoitus(const QString& teksti) = 0;
    // The file the closing list is saved in; "" when the user cancelled.
    virtual QString Tallennusnimi(const ReskontranLaji& laji) = 0;
};

// The range-path update: the previous file (none when `tiedosto` is empty),
// the journal rows, the netting and the save of the closing list, each list
// shown on the way. A file that cannot be read whole and a failed netting end
// the update with their report, and nothing is saved then. True when the
// closing list was saved.
bool PaivitaReskontra(Reskontrapaivitys& p, ReskontranNaytto& naytto, Tietokanta& db, const QString& tiedosto,
                      const QString& tilit, const QString& eka, const QString& vika, const QString& laji);
