#pragma once
// The statement document's fields behind the comparison dialog's
// "Tilinpäätös" frame, as routines over field texts keyed by control name
// ("txtTilikausi", "txtAllekirjoittaja(0)" for an array member): the equity
// figures picked from a period's chart, the account names, the dividends,
// the signatory positions and the switch between values and variables.
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class Tietokanta;

struct TpAsiakirjanKentta {
    QString nimi;      // control name
    QString muuttuja;  // the variable standing for it in a template
};
// Every document field in its order, with its variable.
const QList<TpAsiakirjanKentta>& TpAsiakirjanKentat();

// The accounts the equity figures are picked from.
struct TpSaldotilit {
    QString osakepaaoma = QStringLiteral("2000");
    QString edTulos = QStringLiteral("2020");
    QString osingonjako = QStringLiteral("2021");
    QString suurinTase = QStringLiteral("2999");
};

// The equity figures of the period's chart into the fields whose names end
// with `paate` ("" this period, "Ed" the previous one). An account missing
// from the chart leaves its fields as they were; the totals are then worked
// out from the fields' texts, so a figure typed by the user takes part.
// Amounts in the grouped money format.
void PoimiSaldot(Tietokanta& db, const TpSaldotilit& tilit, QMap<QString, QString>& kentat, const QString& paate);

// The name labels of the four accounts: a name, "(tiliä ei löytynyt
// tilikartasta)" for the first three when missing, and for the last
// balance-sheet account its neighbours ("edellinen tili …, seuraava tili …",
// either alone when only one exists); nullopt leaves that label as it is.
struct TpTilienNimet {
    QString osakepaaoma, edTulos, osingonjako;
    std::optional<QString> suurinTase;
};
TpTilienNimet PoimiTilienNimet(Tietokanta& db, const TpSaldotilit& tilit);

// The dividend per share from the total and the share count; nullopt when
// the count is below 1.
std::optional<QString> OsinkoPerOsake(const QString& yhteensa, const QString& kpl);
// The dividend in total: per share × count.
QString OsinkoYhteensa(const QString& perOsake, const QString& kpl);

// The next title of a signatory's position: "" → "Toimitusjohtaja" →
// "Hallituksen puheenjohtaja" → "Hallituksen jäsen" → "Hallituksen
// varajäsen" → ""; any other text stays.
QString SeuraavaAsema(const QString& asema);

// Shows the variables in place of the values (tila 0) or puts the values back
// (tila 1), then flips `tila`. The values are kept in `talteen` meanwhile;
// the caption of "lblTpAllekirjoittajat", when in `kentat`, gets the
// signatures' variable after it.
void VaihdaArvotJaMuuttujat(QMap<QString, QString>& kentat, QMap<QString, QString>& talteen, int& tila);
