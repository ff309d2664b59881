#pragma once
// The single-account path of the sub-ledger update: the rows live in the
// tables Reskontra, "Reskontran päivitys" and "Päättävä reskontra" of the
// work database "~respaiv.tmp" in the company folder, made anew for every
// update.
#include "payments/subledger/reskntra.h"
#include "platform/db/tietokanta.h"
#include "platform/system/valiaikaistiedosto.h"

#include <memory>

class Tietokanta;

// The three tables of the work database, in the journal's layout.
inline const QString kResTaulu = QStringLiteral("Reskontra");
inline const QString kResPaivitysTaulu = QString::fromUtf8("Reskontran päivitys");
inline const QString kResPaattavaTaulu = QString::fromUtf8("Päättävä reskontra");

// The rows of one of the three tables in stored order, null fields kept null
// (the update list's underline and empty rows have no amount).
std::vector<ReskontraRivi> ResTaulunRivit(Tietokanta& tk, const QString& taulu);

// The work database of one update, in a work file of the run's own in the
// company folder ("~respaiv-<tail>.tmp", tyotiedostot.h), removed when the
// object goes.
struct ResPaivTietokanta {
    OmaValiaikainen tiedosto;
    std::unique_ptr<Tietokanta> db;
    Tietokanta& operator*() const { return *db; }
    Tietokanta* operator->() const { return db.get(); }
};
// Creates the work database with its three tables.
ResPaivTietokanta LuoResPaivTietokanta();

// Appends the rows of a sub-ledger file to Reskontra (all or none), the
// amounts converted by gRahaMuunnos.
bool LueLaskutTiedostosta2(Tietokanta& tk, const QString& polku);
// Writes "Päättävä reskontra" when `lista` is "päättävä", else Reskontra,
// in stored order, the amounts grouped "### ### ##0.00".
bool KirjoitaLaskutTiedostoon2(Tietokanta& tk, const QString& lista, const QString& polku);
// Appends to Reskontra the journal rows of the span whose debit or credit is
// the account, in serial and stored order, invoice numbers trimmed and
// lower-cased. A first end that names no journal is reported (false).
bool LisaaUudetLaskut2(Tietokanta& tk, Tietokanta& kausi, const QString& tili, const QString& eka,
                       const QString& vika);

// The closing row's texts when an invoice has rows under several
// descriptions: "saldo", the first group's, or the newest group's (with its
// voucher number and date).
enum class Tekstivalinta { Saldo, Ensimmainen, Uusin };
// The choice saved in the company's "reskseli.oma".
Tekstivalinta LueTekstivalinta();

// Nets Reskontra by invoice key (letter case ignored): the update list gets
// each invoice's rows in key order, an underline, the balance (rounded to
// cents after every row) and an empty row, then the account totals; each
// invoice whose balance is not 0 gets its last row in "Päättävä reskontra"
// with the balance on its side, and Reskontra is replaced by those rows.
// False after a logged failure (nothing changed then).
bool PaivitaLaskutRuudulle2(Tietokanta& tk, const QString& tili, int alku, int pituus, Tekstivalinta valinta);

// What the single-account lists need of the screen; the list windows over
// the work tables implement it, tests script it.
class ReskontranNaytto2 {
public:
    virtual ~ReskontranNaytto2() = default;
    // Shows the table of list `lista`; false after "&Keskeytä".
    virtual bool NaytaReskontra2(Tietokanta& tk, const QString& lista) = 0;
    virtual QString Tallennusnimi(const ReskontranLaji& laji) = 0;
};

// The single-account update. A previous file that cannot be read whole and
// a failed netting end it with their report and no save. True when the
// closing list was saved.
bool PaivitaReskontra2(ReskontranNaytto2& naytto, Tietokanta& kausi, const QString& tiedosto, const QString& tili,
                       const QString& eka, const QString& vika, int alku, int pituus, const QString& laji);
