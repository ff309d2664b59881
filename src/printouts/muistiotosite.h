#pragma once
// Two small text reports of the journal window, written in the company
// folder and opened for the user at once: the memo voucher of the voucher
// under the cursor, and the voucher-number memo "~viennit.txt" that lists,
// per journal and voucher type, the ranges of voucher numbers in use.
#include "printouts/pvksarakkeet.h"

#include <QString>
#include <QStringList>
#include <optional>

class Kirjanpitoistunto;

// A base-26 digit 0..25 as "a".."z".
QString NumeroKirjaimeksi(long numero);
// The voucher code of the memo file name: "0000".."9999", then "aaaa".."zzzz"
// for 10000..466975; nothing above that.
std::optional<QString> MuistiotositteenKoodi(qint64 tositenumero);
// The memo file's path in `kansio`: the first four characters of the period
// file's name, the code, "_" and the type when it has one, ".txt"; the file
// name upper-cased (never the folder). Characters of the type other than
// letters, digits, "-" and "_" become "_", so the name stays in the folder.
// Nothing above voucher 466975.
std::optional<QString> MuistiotositteenPolku(const QString& kansio, const QString& tilikausiTietokanta,
                                             qint64 tositenumero, const QString& tositelaji);

// The memo voucher's lines for the voucher of row `avain` of the open journal.
QStringList MuistiotositteenRivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, qint64 avain);
// Writes the memo voucher of row `avain` and opens it in the text viewer.
// Above voucher 466975 the refusal message and no file. The path written,
// or nothing.
std::optional<QString> TeeMuistiotosite95(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, qint64 avain);
// The same for the current row of the open journal (step 168).
void TeeMuistiotosite();

// The voucher-number memo's lines; empty when the period has no journals.
QStringList VientimuistionRivit(Kirjanpitoistunto& istunto);
// Writes "~viennit.txt" and opens it with its default program (step 6374).
// "Ei päiväkirjoja" when the period has none. True when written.
bool Vientimuistio(Kirjanpitoistunto& istunto);
bool Vientimuistio();
