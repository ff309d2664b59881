#pragma once
// The tax period of a periodic VAT return: its kind, number and year, the
// due date and the year of the reference number, and the two date rules of
// the reverse charge on construction services. Dates are written d.m.yyyy.
#include "vat/alvglobaalit.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Kind 'K' month, 'Q' quarter, 'V' year; the number is "" for a year.
struct KausiveroKausi {
    QChar tyyppi = QLatin1Char('K');
    QString numero;
    QString vuosi;
};

// The last row's date of each journal, the latest of them; nullopt when no
// journal has a dated last row. Throws Virhe when a file or table cannot be read.
std::optional<QDate> ViimeisinPaivays(const std::vector<KausiveroPvk>& pvkt);
// The period of the latest date, or asked from the user when there is none.
// Only a number in range (1-12, 1-4) and a four-digit year are accepted;
// nullopt when the user cancels.
std::optional<KausiveroKausi> EtsiKausiveroKausi(const std::vector<KausiveroPvk>& pvkt, QChar tyyppi);
KausiveroKausi KausiPaivaykselle(const QDate& pvm, QChar tyyppi);

// The due date d.m.yyyy; empty when the period is not a valid one.
QString KausiveronErapaiva(QChar tyyppi, const QString& numero, const QString& vuosi);
// The year two months before the due date (before today for an empty one).
int ViitenumeronVuosi(const QString& erapaiva);

bool OnkoRakPalvKaannAlvKohdekausi(const QString& vuosi, const QString& numero, const QString& tyyppi);
bool OnkoRakPalvKaannAlvErapaiva(const QString& erapaiva);
