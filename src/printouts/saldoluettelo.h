#pragma once
// The balance list ("Pääkirjan saldoluettelo") of the open journal's month:
// every account of the chart with a balance up to the open month, its
// opening, the month's debit and credit, the month's balance and the
// closing, and a debit and a credit total line. The figures come from the
// chart's balance columns in whole cents, never from journal rows. Credit
// figures are shown negated in every destination.
//
// Six destinations. The paper routine leaves the recompute of the month and
// the end of the job to its caller; the other five recompute the month
// ("tulostetaan") first. Each returns whether it produced its output.
#include "journal/tilinsaldot.h"

#include <QString>
#include <QStringList>
#include <functional>

class Kirjanpitoistunto;

// The eight totals: debit and credit sides of the opening, the month, the
// month's balance and the closing. A figure of exactly 0 adds to neither
// side; the month's debit and credit always add. Non-negative.
struct SaldoluettelonSummat {
    qint64 alkuDebet = 0, kuunDebet = 0, saldoDebet = 0, loppuDebet = 0;
    qint64 alkuKredit = 0, kuunKredit = 0, saldoKredit = 0, loppuKredit = 0;
    void Lisaa(const TilinSaldot& t);
};

struct SaldoluettelonTili {
    QString numero;
    QString nimi;
    TilinSaldot saldot;
};

// Walks the chart in `Tilinumero` order. `tili` gets every account; `listataan`
// tells whether it has balances up to the open month. `tili` answers false
// to stop. Throws Virhe when no journal is open or its columns are missing.
void KaySaldoluetteloLapi(Kirjanpitoistunto& istunto,
                          const std::function<bool(const SaldoluettelonTili& tili, bool listataan)>& tili);

// The amount text "### ### ##0.00" of the list.
QString SaldoluettelonSumma(qint64 sentit);

// Paper column positions 1.5, 2.5, 9, 11.5, 14, 16.5 and 19 cm.
void AsetaSaldoluettelonPaikat();
void TulostaSaldoluettelonHeader(const QString& pvkTaulu);
void TulostaSaldoluettelonYhteenveto(const SaldoluettelonSummat& s);
// On the job started here (a cancelled printer choice prints nothing and
// answers false); the job stays open for the caller.
bool TulostaSaldoluetteloPaperille(Kirjanpitoistunto& istunto);
bool TulostaSaldoluetteloPaperille();

// The fixed-width header (nine lines of 112 characters).
QStringList TulostaSaldoluettelonHeaderRuudulle(const QString& pvkTaulu);
// The fixed-width lines of the whole list: header, accounts, totals.
QStringList SaldoluetteloTasaRivit(Kirjanpitoistunto& istunto);
bool TulostaSaldoluetteloLevylle(Kirjanpitoistunto& istunto, const QString& polku);
bool TulostaSaldoluetteloLevylle(const QString& polku);
// "ruutu.tmp" of the company folder in the text viewer.
bool TulostaSaldoluetteloRuudulle();

QStringList TulostaSaldoluettelonHeaderErottimella(const QString& erotin, const QString& pvkTaulu);
bool TulostaSaldoluetteloLevylleErottimella(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin);
bool TulostaSaldoluetteloLevylleErottimella(const QString& polku, const QString& erotin);

QStringList SaldoluettelonHeaderLeikeTab(const QString& pvkTaulu);
QStringList SaldoluettelonHeaderLeikeTasa(const QString& pvkTaulu);
// The clipboard texts (the 63 999 rule applied; the message shown once).
QString SaldoluetteloLeikeTabTeksti(Kirjanpitoistunto& istunto);
QString SaldoluetteloLeikeTasaTeksti(Kirjanpitoistunto& istunto);
bool TulostaSaldoluetteloLeikeTab();
bool TulostaSaldoluetteloLeikeTasa();
