#pragma once
// DOS journal files (".pvk"): a count line, then six lines per row (voucher
// number, date, description, debit, credit, amount), CR LF line ends; the
// description line in DOS 850, the others in Windows-1252.
#include "imports/tuontiera.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// The choices of the pick window (formKPLaskuPaikat).
struct DosPvkValinnat {
    int kpAlku = 0, kpPituus = 0;          // cost centre in the description
    int laskuAlku = 0, laskuPituus = 0;    // invoice number in the description
    bool tosnoMuutetaan = false;           // numbers shifted to start from tosnoAlkaa
    long tosnoAlkaa = 0;
    bool lajiAnnettu = false;              // every row gets `laji`, numbered by the type
    QString laji{};
    bool loppuun = true;                   // appended (the type's numbering looks from the end)
    int rahaMuunnos = 0;                   // 0 none, 1 mk to euro, 2 euro to mk
    // The journal's text field sizes by field number (ordinal + 1), as in
    // gPvkKenttaLeveydet; the date, cost centre, invoice number and Selite1
    // are cut to them. No cut where a size is missing or 0.
    QList<int> leveydet{};
};

// Reads the file's lines into rows, each parsed once into the typed values
// the batch keeps packed. Touches no database, window or global.
Lukutulos LueDosPvk(const Tavurivit& rivit, const QString& polku, const DosPvkValinnat& v);
// The same of the file's bytes.
Lukutulos LueDosPvk(const QByteArray& tavut, const QString& polku, const DosPvkValinnat& v);

// The file of `rivit` with the reserved widths W1 (cost centre) and W2
// (invoice number). Voucher numbers and accounts cut to five characters and
// amounts cut to fifteen are listed in `katkaistut` as "Tosite <n>: <what>".
QByteArray KirjoitaDosPvk(const std::vector<PvkRivi>& rivit, int w1, int w2, QStringList* katkaistut = nullptr);

// Fuzzing entry: reads `data` with the default choices; never throws.
int SumeaDosPvk(const uint8_t* data, size_t koko);
