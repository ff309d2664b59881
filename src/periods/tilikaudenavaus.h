#pragma once
// Opening a period of the period list into the main window, straight into
// the work phase that the chosen column stands for: "Runko" the frame,
// "Kartta" the chart, "Avaus" the opening balances (or the opening-balance
// journal when the period has one), any other column the journal chooser.
//
// The main window and the journal chooser belong to the shell above this
// layer and are reached through the named actions "NaytaPaaikkuna",
// "VaihdaTyovaihe", "KysyVanhaaTaiUuttaPaivakirjaa", "AvaaTilikausi",
// "SuljeTilikausi" and "AlustaKustpPakko".
#include <QString>

struct AvattavaKausi {
    QString tiedosto;  // column 2
    QString yritys;    // column 0
    QString kausi;     // column 1
    QString avaus;     // column 5
};

// Opens the period. `napilla`: "&Kirjaa tilikautta" (placeholder accounts
// completed, "viimeqop.oma" written, cost centres set up); otherwise the
// double click. The period list is unloaded on purpose before the phase
// switch. A failure or refusal at any step is reported, the period's session
// closed (the named action "SuljeTilikausi"), gTilikausiTietokanta cleared
// and the period list shown again.
void AvaaValittuTilikausi(const AvattavaKausi& k, int sarake, bool napilla);
