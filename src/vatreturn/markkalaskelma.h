#pragma once
// The oldest monthly VAT calculation of the open journal: the items 61-74
// of the markka-era monthly return with the lines to fill in by hand, and
// the figures for the bank transfer form. The caller ends the print job.
#include <QString>
#include <vector>

class Kirjanpitoistunto;

struct MarkkaKantarivi {
    QString teksti;  // "Yleisen  22% verokannan myynti ilman veroa"
    double peruste = 0;
    double vero = 0;
};
struct MarkkaLaskelma {
    double muUlkopuolelle = 0, veroton = 0;
    double k66 = 0, k67 = 0, k68 = 0, k69 = 0, k61 = 0, k62 = 0, k74 = 0;
    std::vector<MarkkaKantarivi> kannat;
};
// The items over the open journal's month. Throws Virhe.
MarkkaLaskelma LaskeMarkkaLaskelma(Kirjanpitoistunto& istunto);
// The transfer form's amount: whole units cut toward zero, "### ### ###"
// (nothing for zero).
QString MarkkaTilisiirtoSumma(double arvo);

// Prints the calculation; a cancelled printer choice prints nothing, a
// failure is reported (step 279).
void TulostaALVlaskelma(const QString& tositenumero);
