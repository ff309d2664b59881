#pragma once
// KaksDes: the two-decimal rounding of every stored amount and balance.
// Halves go away from zero, computed on the double itself with no text
// conversion, so a value stored just below a half cent rounds down
// (1.005 is 1.00499999… and gives 1.00). The database layer's KAKSDES
// function and the balance routines use this one definition.
#include <cmath>

inline double KaksDes(double x)
{
    const double r = x >= 0 ? std::trunc(100.0 * x + 0.5) / 100.0 : std::trunc(100.0 * x - 0.5) / 100.0;
    return r == 0 ? 0.0 : r;  // no negative zero in stored amounts
}
