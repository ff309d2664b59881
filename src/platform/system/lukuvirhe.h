#pragma once
// Why a file could not be opened or read, as the text file readers report
// it: throws Virhe 53 (missing), 75 (a folder, or another failure with the
// system's `selitys`) or 70 (no permission).
#include <QString>

[[noreturn]] void LukuEpaonnistui(const QString& polku, const QString& selitys);
