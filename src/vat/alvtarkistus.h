#pragma once
// The VAT check of the open month: the VAT that the chart's codes call for
// (each account at the code it carried in that month, alvtunnushistoria.h)
// beside the VAT posted on the VAT accounts, as two tables of text lines
// (domestic sales and purchases; EU purchases, imports, construction
// services and VAT-free turnover) that the writers print or show. Nothing
// is written to the database.
//
// Balances are the month columns of the open journal (all rows); amounts
// are summed in whole cents, the computed domestic VAT unrounded. Every
// amount cell has the form "### ### ##0.00"; "---" stands for a rule.
#include <QString>
#include <vector>

class Kirjanpitoistunto;

// A table of text cells, rows and columns counted from 1; a cell not
// written reads as the empty text.
class AlvTekstitaulu {
public:
    explicit AlvTekstitaulu(int sarakkeita) : sarakkeita_(sarakkeita) {}
    void Tyhjenna() { rivit_.clear(); }
    int Rivit() const { return int(rivit_.size()); }
    int Sarakkeita() const { return sarakkeita_; }
    // Appends `n` empty rows; the number of the last.
    int Uusi(int n = 1);
    QString& Solu(int rivi, int sarake) { return rivit_[rivi - 1][sarake - 1]; }
    QString Solu(int rivi, int sarake) const { return rivit_[rivi - 1][sarake - 1]; }

private:
    int sarakkeita_;
    std::vector<std::vector<QString>> rivit_;
};

extern AlvTekstitaulu gKotimaanRivit;   // 5 columns
extern AlvTekstitaulu gYhteisoRivit;    // 8 columns

void TuotaKotimaanTekstitJaLuvut(Kirjanpitoistunto& istunto);
void TuotaYhteisoTekstitJaLuvut(Kirjanpitoistunto& istunto);
// The VAT carried out of the account by the month's settlement (positive
// when the settlement debits it): the last "l" row of the account when the
// journal is settled (0 when none names it); else the last unmarked row
// when it clears the earlier ones; else credit − debit of the month.
double KirjattuALV(Kirjanpitoistunto& istunto, const QString& tili);
// Any account with one of the 30 codes of the second table moves in the
// month (debit or credit, also when it nets to zero). Throws Virhe.
bool OnkoYhteisoSaldoja(Kirjanpitoistunto& istunto);

namespace alvtarkistus {
// The throwing forms.
void Kotimaan(Kirjanpitoistunto& istunto);
void Yhteiso(Kirjanpitoistunto& istunto);
// "-" or "+" in place of the amount text's leading blank (in front when none).
QString Etumerkilla(const QString& merkki, double summa);
}  // namespace alvtarkistus
