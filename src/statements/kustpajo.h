#pragma once
// The cost-centre statements: one column block per chosen cost centre of the
// open period, computed from the journal rows of a range of journals that
// carry that cost centre (rows with an automatic mark in Tunniste left out;
// amounts on accounts of "AOB"/"AMB" VAT codes taken without VAT; no opening
// balances), by the statement engine.
#include "statements/tprunko.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <QStringList>

// The name offered for the rows without a cost centre.
QString KustpaikattomatNimi();   // "Kustannuspaikattomat"

// The cost centres used in the journals 01..viimeinen of the period database
// (read only, grouped case-blind): sorted, each once, the rows without one as
// "Kustannuspaikattomat" first. Throws Virhe, also for a period without
// journals.
QStringList KustpKaytossa(const QString& tilikausi, int viimeinen);

// The journal rows of serials s1..s2 summed per centre and account in two
// grouped passes over the period (read only), then each centre's block
// (centre k at block k; "Kustannuspaikattomat" or "" the rows without one)
// computed over the frame into the grid, which is sized here. False when the
// engine refused the frame (it has told why). Throws Virhe.
bool LaskeKustpLohkot(TpRunko& runko, const QString& tilikausi, const QStringList& paikat, int s1, int s2,
                      TpTaulukko& t);

// One run as the dialog describes it.
struct KustpVertailuValinnat {
    QStringList paikat;       // in the order chosen
    int kuusta = 1, kuuhun = 1;   // journal serials
    QString runko;
    QString kohde;            // "paperi", "ruutumuistio", "leiketab"
    bool tileittain = false;
    bool vainTsl = false;
    bool graafit = true;
    QString otsikko;          // the page heading
    QString kausiOtsikko;     // the period heading over the blocks
    QString yhteensa;
};
// Runs the statement to its destination (paper into a job the caller
// started, ended here). The statement flags are put back on every way out;
// the result is true when the statement was output.
bool KustpVertailu(const KustpVertailuValinnat& v, const QString& tilikausi);
