#pragma once
// The project report: journal rows picked from up to six period files and
// chosen journals of each, kept by one column condition and account ranges,
// brought into one currency, with totals per account and per user-defined
// account group.
//
// The rows are copied into a work file of the run's own in the company
// folder ("~poimint-<tail>.tmp", an SQLite file removed when the run ends): each journal's rows into `origpvk`, converted
// there, then appended to `apupvk`. Amounts are converted with the program's
// two-decimal rounding (halves away from zero, also for negative amounts).
// The group definitions live in "poimryh2.oma", an SQLite file with the
// table `Ryhmäsaldot` (Otsikko, Tilit, Kerroin) in row order.
#include "queries/search/hakuehto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Tietokanta;

// One account range of an account text: first and last account as text.
struct PoimintaTilivali {
    QString eka;
    QString vika;
    bool operator==(const PoimintaTilivali&) const = default;
};
// "1000-1099,1210,2100-2199" → (1000,1099) (1210,1210) (2100,2199). Each run
// of digits ends at the first other character, which is consumed; "-" makes
// the next run the last account.
QList<PoimintaTilivali> ParsiTilivalit(const QString& teksti);
// Debet or Kredit within any range (text comparison); empty for no ranges.
SqlEhto PoimintaTiliEhto(const QList<PoimintaTilivali>& valit);
// One side within any range (the group totals).
SqlEhto RyhmaEhto(const QList<PoimintaTilivali>& valit, bool debet);

// The operators in the list's order: "=", "sisältää", ">", ">=", "<", "<=", "<>".
const QStringList& PoimintaOperaattorit();
// The row condition: `kentta` a journal column or "" for none, `arvo` as typed.
SqlEhto PoimintaRiviEhto(const QString& kentta, const QString& operaattori, const QString& arvo,
                         const QList<PoimintaTilivali>& valit);

// The window's choices, as saved in "poiminta.oma" and the named definitions.
struct PoimintaValinnat {
    QString otsikko;
    QString tilit;
    QString etsittava = QStringLiteral("x");
    int kentta = 3;        // index in the column list (0 = none)
    int operaattori = 1;   // index in PoimintaOperaattorit()
    bool mk = false;       // report in marks (else euros)
    bool leikepoydalle = false;
    bool saldot = false;
    bool ryhmasaldot = false;
    bool pvkt = false;
    std::array<QString, 6> polut;
    std::array<QList<bool>, 6> valitut;  // per line of the slot's journal list
};
// The column of a list index: "" for the empty entry.
QString PoimintaKentta(int indeksi);
// The shown entries of the column list (the empty one first, translated).
QStringList PoimintaKenttaLista();

void TallennaPoimintaValinnat(const QString& polku, const PoimintaValinnat& v);
// Reads what the file has over `v`; a missing file leaves `v` as it is.
void LuePoimintaValinnat(const QString& polku, PoimintaValinnat& v);

// The journal list of a slot: line j for serial j + 1 (the name without its
// six-character prefix, "" when the serial has no table). Nothing when the
// list is to stay as it is (no "qop" ending, no such file).
std::optional<QStringList> PoimintaPaivakirjat(const QString& polku);

// Picks the rows into `apupvk` of the run's own new work file at `tmp`
// (UusiTyotiedosto, "~poimint.tmp"); the count.
// A selected line without a journal is skipped.
qint64 PoimiRivit(const PoimintaValinnat& v, const std::array<QStringList, 6>& listat, const QString& tmp);

// The totals of one account: none when no row is on that side.
struct PoimintaTili {
    QString tili;
    QString nimi;  // from the open period's chart; "" when it lacks the account
    std::optional<qint64> debet;
    std::optional<qint64> kredit;
};
// Accounts with a numeric value other than 0, in text order.
std::vector<PoimintaTili> PoimintaTilienSaldot(Tietokanta& poiminta, Tietokanta& kausi);

struct PoimintaRyhma {
    QString otsikko;
    qint64 saldo = 0;  // cents
};
// Group rows with accounts, in their order: debit minus credit, or credit
// minus debit when Kerroin is exactly "-1".
std::vector<PoimintaRyhma> PoimintaRyhmasaldot(Tietokanta& poiminta, Tietokanta& ryhmat);

// "poimryh2.oma" of the company folder, made with its table when missing.
QString RyhmatiedostonPolku();
void VarmistaRyhmatiedosto(const QString& polku);
inline const QString kRyhmasaldot = QStringLiteral("Ryhmäsaldot");
