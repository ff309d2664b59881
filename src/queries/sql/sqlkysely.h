#pragma once
// The company's stored queries: "sqlkysely<n>.oma" in the company folder
// (a form state file of the query window), the default query 1 written for a
// company that has none, the marks of a query's text and their values.
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Numbers 0 to 40: the list holds one more than the old forty so that the
// journal window's item 40 reaches a query of its own.
constexpr int kKyselyja = 41;

QString SqlKyselyTiedosto(int n);
// Writes the default query 1 when the company has no "sqlkysely1.oma".
void AlustaSQLkysely1();
// " 1 - Kustannuspaikkojen myynti"; "(määrittämättä)" for a query without a file.
QString KyselynListarivi(int n);

// Replaces every occurrence of `merkki` in one pass from the left; the text
// put in is not searched again, so "%12" is "%1" followed by "2".
QString KorvaaMerkki(const QString& teksti, const QString& merkki, const QString& arvo);

// The values of the system marks "%90" .. "%96".
struct JarjestelmaMerkit {
    QString tyokansio;  // %90, with its closing separator
    QString asiakkaat;  // %91
    QString tuotteet;   // %92
    QString pvkTaulu;   // %93
};
// The marks' values for the open company and journal ("perus.oma" keys
// ASIAKKAAT and TUOTTEET).
JarjestelmaMerkit NykyisetJarjestelmaMerkit(const QString& pvkTaulu);
// Replaces "%90" .. "%96" in this order; "%93" only when `kausi` (the window's
// database is a period file): otherwise it stays and `puuttuu93` is set.
QString KorvaaJarjestelmaMerkit(const QString& teksti, const JarjestelmaMerkit& m, bool kausi, bool* puuttuu93 = nullptr);

// One run's questions: for each of "%1" .. "%3" in the text the answer is the
// stored one, or asked through `kysy(i, oletus)` when `aina` or the stored
// one is empty; an empty answer ends the run (nothing returned). The answers
// given are left in `vastaukset`.
std::optional<QString> KorvaaVastaukset(const QString& teksti, std::array<QString, 3>& vastaukset, bool aina,
                                        const std::function<QString(int, const QString&)>& kysy);
