#pragma once
// A broker's "tapahtumat ja laskelmat" CSV report turned into journal rows
// as clipboard text (ten TAB-separated fields a row, CR LF after each), and
// the foreign dividend listings for tax form 70. Pure: the file's text and
// the account table in, the text out, or the record that could not be read.
#include "imports/tuontiera.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <variant>

namespace valittajacsv {

// The currencies of the account table and the account roles ("" = the
// currency's cash account).
const QStringList& Valuutat();
const QStringList& Roolit();

// Accounts by currency and role, keyed currency + role ("EUR", "USDosto").
struct Tilit {
    QHash<QString, QString> tili;
    // The account of `rooli` for `valuutta`; "" for a currency outside the table.
    QString Tili(const QString& valuutta, const QString& rooli) const;
    static Tilit Oletukset();
};

struct Valinnat {
    bool jatto = false;           // "JÄTTÖ", "OTTO" and "VAIHTO" left out ("EMISSIO AP JÄTTÖ" kept)
    bool eiNollariveja = false;   // zero amounts left out
};

struct Tulos {
    QString teksti;  // for the clipboard
    int rivit = 0;   // rows in it
};
using Muunnostulos = std::variant<Tulos, TuontiVirhe>;

// The conversion of the report text `sisalto` (the file `polku`, for messages).
// `jalki`, when given, ends up holding what the window's trace box shows: the
// last record read ("<number> *<line>*") and, when that record gave a row, the
// row's values on the lines "pvm: ", "selite1: ", "selite2: ", "debet: ",
// "kredit: " and "summa: ". After a failing record it names that record.
Muunnostulos Muunna(const QString& sisalto, const QString& polku, const Tilit& tilit, const Valinnat& valinnat,
                    QString* jalki = nullptr);
// The dividend listing: 0 the form-70 listing, 1 the auxiliary listing.
Muunnostulos Osinkolistaus(const QString& sisalto, const QString& polku, int indeksi);

}  // namespace valittajacsv
