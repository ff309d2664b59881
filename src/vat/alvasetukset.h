#pragma once
// The company's VAT posting settings, written by the VAT option windows:
//   "netto.oma"     first line "0": the net-entry split is off; anything else on
//   "nettosel.oma"  first line "tilinnimi": the split's rows take the account
//                   name as explanation; anything else the carried explanation
//   "alvtlaji.oma"  key txtTositelaji: the voucher type of program-made VAT rows
//   "brseli2.oma"   first line "kyllä": gross-entry corrections put the account
//                   names first and the correction text second; anything else not
//   "alvvelvo.oma"  first line "ei": the company is not liable to VAT
//   "alvneg.oma"    first line "ei": last month's negative VAT is left out
// A missing file gives the default. The writers replace the file whole and
// throw Virhe when it cannot be written; the old file then stays as it was.
#include <QString>
#include <utility>
#include <vector>

class Kirjanpitoistunto;

bool NettokirjausPaalla();
bool NettoSeliteTilinnimi();
// The first line of "nettosel.oma" as stored ("ensi", "tilinnimi" or other).
QString NettoSeliteValinta();
bool BruttoSeliteTilinnimet();
bool AlvNegMukaan();

void TallennaNettokirjaus(bool paalla);
void TallennaNettoselite(bool tilinnimi);
void TallennaBruttoSelite(bool tilinnimet);
void TallennaAlvVelvollinen(bool velvollinen);
void TallennaAlvNegMukaan(bool mukaan);
// The voucher type of program-made VAT rows, cut to the width of the open
// journal's `Tositelaji`.
QString ALVtositelaji(Kirjanpitoistunto& istunto);

// The declared width of a text field of the open journal (0 when it has none).
int PvkKentanLeveys(Kirjanpitoistunto& istunto, const QString& kentta);
// The text cut to the width of the open journal's field.
QString LeikkaaKenttaan(Kirjanpitoistunto& istunto, const QString& kentta, const QString& teksti);

// Cuts texts to the open journal's fields as LeikkaaKenttaan does, each
// field's width read from the table once: for the routines that fill many
// rows of one posting.
class PvkKenttaleikkuri {
public:
    explicit PvkKenttaleikkuri(Kirjanpitoistunto& istunto) : istunto_(istunto) {}
    QString Leikkaa(const QString& kentta, const QString& teksti);

private:
    Kirjanpitoistunto& istunto_;
    std::vector<std::pair<QString, int>> leveydet_;
};
