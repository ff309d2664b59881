#pragma once
// The periods of a company: one row per period database ("*.qop") of the
// company folder, newest file first, with how far each is set up.
//
// The seven texts of a row are the seven columns of the list table
// `Tilikaudet` in this fixed order; other routines read the selected row by
// column index (0 company, 1 period, 2 file, 5 opening balances).
//
// Only the periods the door to a company's files passes are listed: a link
// in the folder to a period of a company the user may not open is left out
// unread. Listing only reads: every period is opened read-only, so no file's
// bytes or modification time change (and so no period moves in the list).
#include <QDateTime>
#include <QList>
#include <QString>

class Tietokanta;

enum TilikausiSarake {
    sarYritys = 0, sarTilikausi = 1, sarTiedosto = 2, sarRunko = 3, sarKartta = 4, sarAvaus = 5, sarUusinKuu = 6,
    kTilikausiSarakkeita = 7
};
// The column names of `Tilikaudet`, in order.
QStringList TilikausiSarakkeet();

struct TilikausiRivi {
    QString sarakkeet[kTilikausiSarakkeita];
    QDateTime muutettu;
    bool epataydellinen = false;  // listed as "!! ÄLÄ VALITSE TÄTÄ !!"
};

struct Tilikausiluettelo {
    QList<TilikausiRivi> rivit;
    // The first period that could not be read because another program held
    // it, with the engine's message ("" when none).
    QString lukittuTiedosto;
    QString lukitusvirhe;
    int lukitusnumero = 0;
};

// Lists the periods of the company folder `kansio` (with or without the
// closing "/"): the company name from "perus.oma" key "txtTieto(13)" when
// set, else each period's own; newest modification first (equal times in
// name order).
Tilikausiluettelo LueTilikaudet(const QString& kansio);

// The status routines, each over an open (read-only) period connection;
// each returns "" on failure.
QString StatusNimi(Tietokanta& db);
QString StatusTilikausi(Tietokanta& db);
QString StatusTilirunko(Tietokanta& db);
QString StatusTilikartta(Tietokanta& db);
QString StatusTilinavaus(Tietokanta& db);
QString StatusUusinKuu(Tietokanta& db);

// Creates `Tilikaudet` (seven TEXT(255) columns) in `db` and adds the rows.
void TaytaTilikausitaulu(Tietokanta& db, const QList<TilikausiRivi>& rivit);

// A company whose printout-language file was once written beside its folder
// (the folder path and "kielipap.oma" joined without a separator) gets it
// copied into the folder as "kielipap.oma" when the folder has none.
void KorjaaKielitiedosto(const QString& kansio);
