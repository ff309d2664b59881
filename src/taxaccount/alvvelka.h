#pragma once
// The VAT payable of one journal (one month) of any period database, from
// the chart's month columns of the journal without its settlement rows
// ("l"): VAT on sales per rate group, the reverse-charge VAT and the VAT on
// imports, less the deductible VAT. Every figure is summed in whole cents.
//
// Sales VAT goes by the rate groups of the periodic return
// (KausiveroKantaryhmat): general ("255", "24", "23", "22"), first reduced
// ("17", "14", "13", "12"), second reduced ("10", "9", "8"), other codes of
// the rate table by their rate, and the chart's codes of rates the table no
// longer holds by the rate the code names; a code of the table that no group
// takes counts alone. Each code counts once, summed over the accounts coded
// "MA" + the code, as credit minus debit; so the figure agrees with the
// return's boxes 301-303 for the same month.
#include <QDate>
#include <QString>

class Tietokanta;

struct PaivakirjanAlvTiedot {
    qint64 senttia = 0;  // positive when payable
    QDate viimeinen;     // date of the journal's last row; invalid when none
    QDate erapaiva;      // 12th of the second month after it; 1.1.1000 when none
};

namespace alvvelka {
// The date text of a journal row read as the program writes it
// ("d.m.yyyy", also a two-digit year); invalid when it is no date.
QDate PaivaysTekstista(const QString& teksti);
// 12th day of the second month after the month of `pvm`.
QDate KuukaudenErapaiva(const QDate& pvm);
// Date text of the last row of the journal in stored order; Null when empty.
QString ViimeisenRivinPaivays(Tietokanta& db, const QString& taulu);
// The figure of journal `taulu` of the database on `db`. Throws Virhe (a
// journal that cannot be read, month columns missing from the chart). Shows
// the construction-service warning when such VAT falls due before June 2011.
PaivakirjanAlvTiedot Laske(Tietokanta& db, const QString& taulu);
}  // namespace alvvelka

// The figure of journal `taulu` of the period database at `polku`, opened read
// only, in euros rounded to cents; a failure is reported with the given
// step, module and routine and gives 0 (with `onnistui` false).
double PaivakirjanAlvVelka(const QString& polku, const QString& taulu, long vaihe = 8437,
                           const QString& moduuli = QStringLiteral("frmVerotili"),
                           const QString& rutiini = QStringLiteral("PaivakirjanAlvVelka"), bool* onnistui = nullptr);
