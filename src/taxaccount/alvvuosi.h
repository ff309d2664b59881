#pragma once
// The yearly VAT statement: the VAT on domestic sales of a run of months,
// which may span two periods of the company, per VAT rate of the open period,
// taken from the settlement rows (mark "l") of the chosen journals.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Tietokanta;

// One period database of the company folder as its first `OmatTiedot` row
// names it.
struct AlvVuosiKausi {
    QString yritys;
    QString tilikausi;
    QString polku;  // as stored on disk
};
// Every "*.qop" (any case) of the folder in name order, each read through a
// read-only connection. A file that cannot be read is left out.
std::vector<AlvVuosiKausi> PoimiYritystenTiedot(const QString& kansio);
// The journal tables of a period database in the database's table order,
// by their stored names.
QStringList KaudenPaivakirjat(const QString& polku);
// The month text of a journal table: its name without the six-character prefix.
QString PaivakirjanKuukausi(const QString& taulu);

// The chosen journals of one period.
struct AlvVuosiOsa {
    QString polku;
    QStringList taulut;
};
struct AlvVuosiRivi {
    QVariant prosentti;
    qint64 senttia = 0;
};
// Per rate of `ALVkannat` of `avoin` in stored order, up to a Null code: the
// settlement rows debiting an account coded "MA" + code less those crediting
// one, every such account of `avoin`'s chart counting, each at the code it
// carried in the month of the row's journal (alvtunnushistoria.h). Whole
// cents. The rates are seeded first when the table is missing or empty.
std::vector<AlvVuosiRivi> LaskeALVvuosi(Tietokanta& avoin, const std::vector<AlvVuosiOsa>& osat);

// An amount's whole euros truncated toward zero, as "### ### ##0".
QString AlvVuosiEuroina(qint64 senttia);
// Prints the statement; false when the print job was declined.
bool TulostaALVvuosi(const QString& yritys, const QString& vuosi, const std::vector<AlvVuosiRivi>& rivit);
