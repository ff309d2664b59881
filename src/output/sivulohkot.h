#pragma once
// The page blocks shared by the printouts: the top-right block (print date,
// currency unit, business ID, each switched on by its company setting), the
// numbered page footer, the statement heading texts, and two headers of the
// shared modules. Every call reads the settings files anew.
#include <QString>
#include <functional>

class QObject;

// The page counter the whole-period general ledger keeps itself.
extern int gVpkSivu;

// The top-right block at 8 points; position and font are left as they were.
void TulostaRahayksikko();
// The same block at 10 points at the fixed heights of the VAT check printouts.
void TulostaRahayksikkoALV();
// The block of the VAT calculation printout, its texts translated by `kaanna`;
// `toinen` selects the second table of heights.
void TulostaRahayksikkoALVlaskelma(const std::function<QString(const QString&)>& kaanna, bool toinen = false);

// The page footer: a rule at ScaleHeight − gYlaReuna and "- n -" centred
// between the margins (empty when page numbers are switched off).
void TulostaFooter();
void TulostaFooter2();
// The same with the page number gVpkSivu.
void TulostaFooterVpk();

// A date range "alku - loppu" shortened: the start without its year when
// both fall in one year ("1.1. - 31.3.2024"), only its day in one month
// ("1 - 31.1.2024").
QString LyhennettyPvmVali(const QString& alku, const QString& loppu);
// The statement heading texts from the dates of the period's first journal
// (a table whose name begins with "pvk01") and of the open journal: the
// period of the income statement and the date of the balance sheet. False
// when they are to stay as they were (a date that is not one, a failure).
bool AsetaPvmOtsikotTslTase(const QString& avoinPaivakirja, QString& tslOtsikko, QString& taseOtsikko);
// Fills the text boxes textTslOtsikko and textTaseOtsikko of the window.
void AsetaPvmOtsikotTslTase(QObject* ikkuna, const QString& avoinPaivakirja);

// Headers of the shared modules.
void se_TulostaPvmJaRaha();
void se_PaperilleOtsikko(const QString& otsikko, const QString& rivi2, const QString& rivi3);

// "d.m.yyyy" (also "dd.mm.yyyy" and ISO "yyyy-mm-dd") as a date; invalid when not one.
class QDate;
QDate PvmTekstista(const QString& teksti);
