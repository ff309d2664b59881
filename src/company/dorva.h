#pragma once
// The link to the separate task tracker: after a VAT calculation or a
// month-end run the company's tasks of that month are marked done in the
// tracker's database. The settings are the form-state file "dorva.oma" of
// the data root (frmMaaritaDorvaPolku). A tracker database that is missing
// or cannot be opened stops the marking silently.
#include <QString>

// The settings file "dorva.oma" of the data root. The tracker's folder in it
// is the main user's to choose (asetukset.h): every user's program opens and
// writes the database found there.
QString DorvaAsetukset();

// The tracker's database under its installation folder.
QString DorvaTietokanta(const QString& asennuskansio);

// The month and year of a journal row's date text: "d.m.yyyy", eight
// characters "ddmmyyyy" or six "ddmmyy" (year 2000 + yy). False for any other.
bool DorvaKuukausi(const QString& paivamaara, int& kuukausi, int& vuosi);

// Marks the tasks of the month of the open journal's last row done; the
// caller gives that row's date text ("" for an empty journal: nothing marked).
void DorvaMerkitseTehdyksi(const QString& viimeisenRivinPaivamaara);
