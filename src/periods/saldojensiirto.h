#pragma once
// Carrying the closing balances of an earlier period into the opening
// balances of a new period's chart.
//
// The closing balance of a source account is its opening debit minus credit
// plus every month pair of the chart (debit minus credit), summed in whole
// cents; a Null column counts as 0. Balance-sheet accounts (the range given,
// compared as text) move to the same account of the new chart, or to the
// target of the first transfer rule whose ranges hold them (a rule with a
// blank target drops them). Each account's opening is kept on one side, as a
// whole-cent value. What remains (the earlier period's result) is posted to
// the result account so that the openings balance.
#include <QList>
#include <QString>
#include <QStringList>

class Tietokanta;

struct Pikaluontivali {
    QString ala, yla;
};
// One rule's items: "2600-2699,2800,2900-2999" gives (2600,2699), (2800,2800),
// (2900,2999). A number is a run of digits; the character after it is
// consumed: "-" starts the upper end, anything else ends the item (so a
// blank or any other character separates like ",").
QList<Pikaluontivali> pikaluontiLuoTilivalit(const QString& teksti);
// The six rules' items.
QList<QList<Pikaluontivali>> pikaluontiLuoTilivaliTaulukot(const QStringList& tekstit);
// True when the rule text is not blank and the account lies in one of its
// items, both ends included, compared by character code.
bool pikaluontiKuuluuTilivaleille(const QString& saantoteksti, const QList<Pikaluontivali>& valit, const QString& tili);
// Sum of opening debits minus sum of opening credits of the chart (Null as 0).
double pikaluontiPaivitaDKyhteensa(Tietokanta& db);

struct SiirronAsetukset {
    QString taseTilista = QStringLiteral("1000");
    QString taseTiliin = QStringLiteral("2999");
    QString tulosTili = QStringLiteral("2020");
    QStringList tilit;    // up to six rule texts
    QStringList tilille;  // their targets
};

// Carries the balances of `lahde` into the chart of `uusi` (whose openings
// are expected to be 0). Runs inside the caller's transaction; throws Virhe.
// Returns the messages, one per account, in the order met.
QStringList pikaluontiTilinavaus(Tietokanta& lahde, Tietokanta& uusi, const SiirronAsetukset& a);

// The messages of the accounts the carry-forward from `lahde` would name
// but a chart copied from it lacks (a rule's target, the result account
// when there is a result to post), in the order met; empty when it can run.
// Reads only `lahde`, so a new period is refused before anything is made.
QStringList SiirronPuuttuvatTilit(Tietokanta& lahde, const SiirronAsetukset& a);
