#pragma once
// The fixed texts of the VAT calculation outputs in the language the company
// has chosen for them: Finnish (the text itself), Swedish (the table below)
// or the printout language. The choice lives in "alvruots.oma" of the company
// folder, written by the window frmALVlaskelmanKieli, and is read again at
// every call, so a change holds from the next output on.
#include <QHash>
#include <QString>

// "alvruots.oma" of the open company.
QString AlvKieliTiedosto();
// The text to write for the Finnish text. A failure is reported (step 7901)
// and gives the text unchanged, so no label vanishes from a return.
QString ALVlaskelmaTeksti(const QString& teksti);
// True when the setting says Swedish ("optRuotsiksi" exactly "True"); the
// outputs that lay Swedish lines out at other widths ask this themselves.
bool AlvRuotsiksi();
// The Swedish table: each Finnish key exactly as the outputs pass it, blanks
// included, and its Swedish text.
const QHash<QString, QString>& AlvRuotsiTaulu();
// The hint written after a negative amount to pay until the user changes it.
inline constexpr const char* kAlvNegTekstiOletus = "HUOM! Maksettava summa negatiivinen!";
// The hint in force: "txtNegTeksti" of the saved setting, else the default.
QString AlvNegTeksti();
