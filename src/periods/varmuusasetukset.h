#pragma once
// The backup settings in the data root, read without any window:
// "varmuus.oma" and "varmkysy.oma" (ask for a backup on leaving; the window
// state prevails), "varmauto.oma" (the automatic copy and its base folder).
// In a cloud installation neither the copy nor the question happens.
#include <QString>
#include <QStringList>

// -1 while the backup window was opened by the offer on leaving, 0 from the
// period list; the period that "this period" of the backup window means.
extern int gVarmuusPoistuttaessa;
extern QString gValittuTietokanta;

QString VarmuusKysymysTiedosto();   // "<root>varmuus.oma"
QString VarmuusLomakeTiedosto();    // "<root>varmkysy.oma"
QString AutoVarmuusTiedosto();      // "<root>varmauto.oma"

bool OnkoPilvessa();

// The backup settings are one for every user of the data root: only the main
// user changes them. Each writer below throws the refusal (Kielto) for a
// named user before anything is written; `lomakerivit` are the window's
// state lines (LomakkeenRivit).
// "varmuus.oma" ("kyllä" or "ei") and "varmkysy.oma".
void TallennaVarmuusKysymys(bool kysy, const QStringList& lomakerivit);
// "varmauto.oma".
void TallennaAutomaattinenVarmuus(const QStringList& lomakerivit);
// True when the logged-in user may change them.
bool SaakoMuuttaaVarmuusasetuksia();
// "varmuusi.oma": the backup window's choices, one for every user. Its
// method with the program of "Suorittamalla", its target folders and what
// and where it copies ("Kaikki yritykset", "Suoraan" …) are what the main
// user's next backup does when he presses the window's default button, so
// only the main user sets them: a named user's save keeps them as stored
// (asetukset.h; his other choices are saved). Throws Virhe when the file
// cannot be read or written.
QString VarmuusIkkunanTiedosto();
void TallennaVarmuusIkkunanTila(const QStringList& lomakerivit);
// Ask for a backup on leaving ("chkKysyVarmuus").
bool KysytaankoVarmuuskopio();
// The automatic copy ("chkTeeAutomaattinenVarmuuskopio"), on when never set.
bool TehdaankoAutomaattinen();
// Its base folder; the home folder's "rividororodir" when never set.
QString AutomaattisenKansio();
QString AutomaattisenOletuskansio();

// The offer on leaving. `tapa` empty: nothing; "2": the company is closed
// first; any other: the offer alone. The automatic copy, then the question
// (No the default) and the backup window on Yes.
void TarjoaVarmuus(const QString& tapa = QString());
// What leaving a company does before its question, under one wait window
// with a count and "&Keskeytä": the whole-period recompute of `tilikausi`
// ("" none; skipped when the file is as a run that found every column right
// left it), then the automatic copy when `automaattinen`. The window is up
// at once when the copy is made. A stop leaves the books as they were and
// ends both; false then (no copy was made).
bool PoistuttaessaTehtavat(const QString& tilikausi, bool automaattinen, const QString& varmuuskansio);
// The argument of the named action "PalaaYritysluetteloon" that leaves for
// the company list without the offer (the period list's "Vaihda yritys").
inline const QString kIlmanVarmuuskopiota = QStringLiteral("ilman varmuuskopiota");
