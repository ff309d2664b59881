#pragma once
// The figures 301-320 of a periodic VAT return, computed once by one set of
// rules over the journals of the tax period (gKausiveroPvkt) with the
// accounts and VAT codes and the rate table of the open period. Every output
// of the return computes its figures here.
//
// Balances are summed in whole cents: the tax balance leaves out the
// settlement rows ("l"), the base balance every marked row. Domestic sales
// tax goes by rate group: the codes 255/24/23/22, 17/14/13/12 and 10/9/8
// name their groups; any other code of the rate table joins the group of
// its rate (20 % or more, 12 % up to 20 %, 8 % up to 12 %), so a new rate
// such as 13,5 % is reported with the settlement that posts it; and VAT on
// an account whose code names a rate the table no longer holds (MA14 beside
// a table of 25,5 %, 13,5 % and 10 %) counts in that rate's group.
#include "vatreturn/verokausi.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

class Tietokanta;

struct KausiveroLuvut {
    // Index 301..320 (others unused).
    std::array<double, 321> k{};
    double TS = 0;  // the TS accounts' tax: in 308 in every year
    double RS = 0;  // the RS accounts' tax: in 308 in every year
    bool raportoi304 = false;  // year 2018 or later and no warning
    bool raportoi318 = false;  // construction period and no warning
    bool raportoi319 = false;
    bool raportoi320 = false;
    double TU = 0;  // the TU* base sum (310 from 2018)
    bool nollat = true;  // nothing to report

    double& operator[](int koodi) { return k[koodi]; }
    double operator[](int koodi) const { return k[koodi]; }
};

// The MA codes of the domestic rate groups 301-303 in summing order: a
// group's named codes (MA255, MA24, MA23, MA22 ...) once any of them is in
// the rate table, then the table's other codes joining by rate, in table
// order, then the chart's MA codes of rates the table does not hold, each
// in the group of the rate its code names (AlvKoodinRyhma). The table is
// read up to its first Null code; a group with neither a code in the table
// nor such an account is missing. The groups come in the order their first
// code comes in the table, those only of the chart after them. Works on any
// period database.
std::vector<std::pair<int, QStringList>> KausiveroKantaryhmat(Tietokanta& avoin);
// The group (301, 302, 303; 0 for none) of the rate a rate code names when
// the rate table does not say: the named codes by their group, other codes
// of one to three digits read as a percentage, three digits in tenths
// ("135" 13,5 %): 20 % or more 301, 12 % up to 20 % 302, 8 % up to 12 % 303.
int AlvKoodinRyhma(const QString& koodi);

// `huojennus`: turnover, tax and relief (315-317), zero when not reported.
// Warnings are returned in `varoitukset` in the order they arise. Throws
// Virhe when a period database or journal cannot be read.
KausiveroLuvut LaskeKausiveroLuvut(Tietokanta& avoin, const KausiveroKausi& kausi, const std::array<double, 3>& huojennus,
                                   QStringList& varoitukset);
