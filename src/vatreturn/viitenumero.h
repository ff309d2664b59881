#pragma once
// The reference number of the self-assessed taxes of a year from the
// company's table `Viitteet` ("viiteal.oma").
#include <QString>

// The number of `vuosi`; the latest year's number (in text order) when the
// year has none; asked and stored for the year when the table is empty. The
// database is created when missing. A failure is reported (3698) and gives "".
QString fe_ViitenumeroVuodelle(int vuosi, const QString& polku);
