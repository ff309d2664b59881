#pragma once
// Amounts typed as small expressions after "=" ("=12,50+3*4,20"): the four
// basic operations without parentheses, multiplication and division first,
// each operand read as a typed amount (decimal comma, blanks, counter-currency
// suffix). "x" also multiplies.
#include <QString>

// Removes a leading "=" from `lauseke` itself and returns the value as money
// text ("7,00"). The empty text when the expression cannot be computed (a
// division by zero or an overflow), so an amount cell refuses it.
QString MatemaattisestiLaskettuQo(QString& lauseke);
// The text with its characters in reverse order.
QString TakaperinQo(const QString& teksti);
