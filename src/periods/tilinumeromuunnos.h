#pragma once
// A period copied into a new period database with its account numbers
// converted by a table ("old;new" lines): the chart's numbers, or a new
// chart read from a model chart file, and the debit and credit accounts of
// every journal row. The period copied is never changed.
//
// The copy is built under a temporary name and put in place only when the
// user keeps it; a failure midway leaves nothing in the list.
#include "platform/system/valiaikaistiedosto.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct MuunnosAsetukset {
    QString lahde;       // the period copied
    QString kohde;       // the new period's path
    QString csv;         // the conversion table
    QString tka;         // the model chart file
    bool uusiMallitilikartta = false;
};

struct MuunnosTulos {
    OmaValiaikainen valiaikainen;  // the converted copy, not yet in place
    QString loki;          // the log's text, lines ended by CR LF
    QStringList ongelmat;  // the problem lines
    // Accounts added to the table during the run, in the order added:
    // (old number, new number: "" for one met only in the chart, "????").
    QList<QPair<QString, QString>> lisatyt;
};

// "<folder>/<name>qz.qop", or with 1, 2, … after "qz" when taken.
QString MuunnoksenEhdotus(const QString& kansio, const QString& tiedosto);
// "~muunnosloki-yyyyddmm-hhnnss.txt".
QString MuunnosLokinNimi(const QDateTime& alku);

// The checks of the dialog in order: the first failure's (message, title,
// 0..3 the box concerned); an empty message when all passed.
struct MuunnoksenVirhe {
    QString teksti, otsikko;
    int kentta = -1;
};
MuunnoksenVirhe TarkistaMuunnos(const MuunnosAsetukset& a);

// The conversion into a temporary copy beside the target, balances rebuilt
// on it. Throws Virhe (nothing left behind), also when two chart rows would
// end with the same number.
MuunnosTulos MuunnaTilinumerot(const MuunnosAsetukset& a, const QDateTime& alku = QDateTime::currentDateTime());

// Appends the accounts added in the run to the table file (";" between).
void LisaaMuunnostaulukkoon(const QString& csv, const QList<QPair<QString, QString>>& lisatyt);

// After the conversion: the log to the clipboard and into the file `loki`
// (shown), the keep question when there were problems (No discards the
// copy), the table append when asked; true when the copy was put in place.
// The copy leaves `t` either way.
bool ViimeisteleMuunnos(MuunnosTulos& t, const MuunnosAsetukset& a, bool taydenna, const QString& loki);

// The whole menu operation over the period list's selected period
// ("Kopioi tilikausi ja muunna tilinumerot ..."): dialog, conversion, log,
// keep question, table append. True when a new period was kept.
bool KopioiJaMuunnaTilikausi(const QString& yrityskansio, const QString& tiedosto);
