#pragma once
// Switching period and company, and the one way out of the program.
//
// The open period is one session (journal/istunto.h) on gTilikausiTietokanta:
// AvaaTilikausi makes it when a period is entered, and both switches and
// Lopeta close it together with the company's other open database objects
// (registered by their owners as the named actions "Sulje_" + object name).
//
// Every way out of the program (menus, close boxes of the main window, the
// company list, the period list and the journal chooser, a failed quick
// start, another copy asking this one to end) goes through Lopeta.
#include <QString>
#include <QStringList>
#include <functional>

// Makes the session of the period database `polku` the open one (an open
// session of another database is closed first). Throws Virhe.
void AvaaTilikausi(const QString& polku);
// Closes the open session, if any.
void SuljeTilikausi();
// Enters the company folder `kansio`: gYritysKansio, gTyoKansio, the
// company's services (cost centres, printout dictionary, print fonts, query
// file) and the start stamp.
void AvaaYritys(const QString& kansio);

// Ends the program. A non-empty argument (the company list's "ei
// aikaleimaa") leaves out the end stamp, as does a stamped break.
void Lopeta(const QString& argumentti = QString());
// True once Lopeta has run (start-up then does not enter the event loop).
bool OhjelmaLopetettu();
// How the program finally ends (tests record instead of ending); returns the previous.
using Lopettaja = std::function<void()>;
Lopettaja AsetaLopettaja(Lopettaja lopettaja);
// The exit hook a working window registers to settle its pending work.
inline const QString kLopetuksenViimeistely = QStringLiteral("ViimeisteleEnnenLopetusta");

void VaihdaTilikausi();
// The menus "Vaihda yritys" of a working window: the company closed, the
// backup offered, the company list shown. The period list's own menu leaves
// without the offer (`tarjoaVarmuus` false): the period was left, and the
// backup offered, when the list came up.
void PalaaYritysluetteloon(bool tarjoaVarmuus = true);
void VaihdaYritys();
// The dialog and report windows that a switch unloads, in order.
QStringList ModaalitIkkunat();
void UnloadaaKaikkiModaaliformit();
// Unloads every loaded window, last loaded first.
void UnloadaaKaikkiIkkunat();
// The open database objects closed by a switch ("gKustpRs" …), in order.
QStringList SuljettavatOliot(bool yrityksenVaihto);
void SuljeTietokantaoliot(bool yrityksenVaihto);
// Unloads the main window on purpose (its place saved, the program goes on).
void PuraPaaikkuna();

// A click on entry `indeksi` (1..n) of a list-of-periods menu.
void HoiteleYritysTaulukko(int indeksi);

// "Toimintoa ei ole sisällytetty tähän versioon."
void EiOle();
