#pragma once
// Work-time stamps: how long each worker spends in each company, for the
// task tracker that reads them.
//
// Opening a company adds a row to the table Aikaleima of "aikleima.oma" in
// the company folder (an SQLite file shared by the workstations using that
// company): program code, company name, folder, the worker name of
// "ttnimi.oma" in the per-user folder, and the start time. Leaving the
// company, ending the program or starting a break writes the end time into
// that same row, found by its key, so a row another workstation added in
// between is never touched. The database stays open from a start stamp to
// the next start stamp or to se_SuljeAikaleima at exit. Stamping never
// bothers the user: every failure is ignored.
#include <QString>
#include <functional>

// "alkoi" writes a start row; any other kind ("päättyi") ends the current one.
void se_LeimaaAikaleima(const QString& yritys, const QString& kansio, const QString& laji);
// Closes the kept database (exit).
void se_SuljeAikaleima();
// The start-up's worker name: "xx" into a missing "ttnimi.oma", or asked anew
// when "ttkysymi.oma" says so.
void se_AikaleimaKysyTyontekijamaaritys();
// The break: asks, ends the current row, shows the break window and starts a
// new row when the break ends.
void se_TaukoLeima();

// The break window frmTauko, set by the shell: shows it modally with the
// caption and returns when the break ends. Without one a modal box "Olet
// kirjautunut tauolle." stands for it. Returns the previous.
using TaukoIkkunanNayttaja = std::function<void(const QString& otsikko)>;
TaukoIkkunanNayttaja AsetaTaukoIkkunanNayttaja(TaukoIkkunanNayttaja nayttaja);
