#pragma once
// The routines behind the debit and credit account panels and the accounts
// added while keying: whether an account has rows in any journal, deleting
// an account (chart row and view row together), the panel texts of the
// journal window, the VAT 10 % list, the offer to add the accounts a
// recompute found missing, and adding several accounts at once.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Kirjanpitoistunto;

// True when a journal table of the open period has a row whose Debet or
// Kredit is the account (compared as stored and trimmed).
bool OnkoTilillaKirjauksia(Kirjanpitoistunto& istunto, const QString& tili);

// Why the account cannot be deleted from the panels: rows in a journal, an
// opening balance or a month total; "" when it can.
QString TilinPoistonEsteKirjaustilassa(Kirjanpitoistunto& istunto, const QString& tili, const QString& nimi);
// Deletes the account's chart row and its view row in one transaction.
void PoistaTiliKirjaustilassa(Kirjanpitoistunto& istunto, const QString& tili);
// The view row to stand on after deleting the row at `paikka` of `maara`
// rows: the next one, the one before for the last row, -1 for the only one.
int TilinPoistonJalkeinenRivi(int paikka, int maara);

// " nro  nimi" of the journal window's account panels.
QString TiliPaneelinTeksti(const QString& numero, const QString& nimi);
// The red status text of a missing account: the debit side starts it; the
// credit side starts it or, when the debit side already wrote one, appends
// " ja tili " and its account.
QString PuuttuvanTilinTeksti(const QString& nykyinen, const QString& tili, bool kredit);
// True for "", blanks and "****": the row names no account on that side.
bool EiTilia(const QString& tili);

// The accounts whose VAT code contains "10": the lines of "~ALV10tilit.txt".
QStringList Alv10Tiedostorivit(Kirjanpitoistunto& istunto, const QString& tietokanta);

// One row of the several-accounts dialog.
struct LisattavaTili {
    QString numero, alvkoodi, nimi;
    QString erittely;        // the balance-sheet breakdown (tase-erittely) choice; its first character is the mode
    bool selitepakko = false;
};
// The offer of missing accounts, built from gPuuttuvatTilit and
// gPuuttuvatTilitNimet: at most 22 rows; `lista` is the trimmed list for
// the question, `yli22` whether more were left out.
struct PuuttuvatTilit {
    QString lista;
    std::vector<LisattavaTili> rivit;
    bool yli22 = false;
};
// Nothing unless gPuuttuvatKerataan is "True" and the list is not empty;
// gPuuttuvatKerataan becomes "False" whenever the list is looked at.
std::optional<PuuttuvatTilit> PuuttuvatTilitLisattaviksi();

// Adds the accepted rows (empty numbers skipped) in one transaction; a
// number that is not an account number or is already in the chart adds
// nothing and throws a Virhe naming the row (also a number twice in the
// rows). Returns the first added number.
QString LisaaHyvaksytytTilit(Kirjanpitoistunto& istunto, const std::vector<LisattavaTili>& rivit);
