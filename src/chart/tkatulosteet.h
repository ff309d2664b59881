#pragma once
// The chart printouts on paper: the whole chart or the accounts in use, the
// model chart, and the chart-against-frame check list, with their page head
// and foot. Positions are centimetres from the top left corner of the
// printable area; each printout sets its own margins and column positions
// (one layout state for the period chart, one for the model chart) and its
// head and foot read them.
#include <QList>
#include <QString>

class Tietokanta;

inline const QString kTilikartanKysely = QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero");

// Every account of the chart in the order of `kysely` (the caller's own
// query), names translated when gKaannaTilikartta is -1. An empty chart
// prints the head and ends the job.
void TulTkaPap(Tietokanta& db, const QString& kysely = kTilikartanKysely);
// Only the accounts in use: a value other than empty and 0 in any column
// after `Selitepakko` (opening balances and month columns).
void TulTkaPapKaytetyt(Tietokanta& db, const QString& kysely = kTilikartanKysely);
// The model chart of the work database; `tiedosto` is the chart file's name
// as the editor shows it ("Nimetön" before one). Names are not translated.
void TulTkaPap2(Tietokanta& db, const QString& kysely, const QString& tiedosto);

void TulTkaHeadPap();
void TulTkaHeadPap2();
void TulostaFooterTka();
void TulostaFooterTka22();

// One account of the chart-and-frame check: how many frame rows hold it.
struct TarkistusTili {
    QString numero, nimi;
    int osumia = 0;
};
// The check list: accounts missing from the frame and accounts in several
// rows. `tilirunko` is the frame file's name as the frame window shows it.
void TkaTprTarkHeadPap();
void TkaTprTarkHeadPap2();
void TkaTprVirheetPap(const QList<TarkistusTili>& tilit, int puuttuu, int useammin, const QString& tilirunko);
// Sets the check printouts' page layout and the names their head shows, for a
// printout of the check that prints its own rows under that head and foot.
void TkaTprTarkistuksenAsettelu(bool malli, const QString& tilirunko, const QString& tilikartta = QString());
void TkaTprVirheetPap2(const QList<TarkistusTili>& tilit, int puuttuu, int useammin, const QString& tilirunko,
                       const QString& tilikartta);
