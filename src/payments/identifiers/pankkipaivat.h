#pragma once
// Finnish banking days: weekends and the public holidays on which banks make
// no payments. The date is typed as day.month.year.
#include <QDate>
#include <QString>

// Why the date is no banking day ("lauantai", "juhannusaatto" ...), or "".
QString SEPA_PankkipaivattomyydenSyy(const QString& paiva);
// The holiday falling on the date, weekends not reported; "".
QString SEPA_PankkipaivattomyydenSyy2(const QString& paiva);
// True on a banking day, or when the user answers Yes to paying all the
// same; false for a text that is not a date.
bool SEPA_PankkipaivallaJatketaanko(const QString& paiva);
// Easter Sunday of a Gregorian year.
QDate Paasiaispaiva(int vuosi);
