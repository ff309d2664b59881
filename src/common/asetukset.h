#pragma once
// Settings files: lines of a key, " = " and a value, in Windows-1252 with
// CR LF. Keys are found without regard to case and the first matching line
// wins; lines that hold no setting are kept as they are. Program settings lie
// in the data root, company settings in the company folder, period settings
// beside the period database.
#include <QList>
#include <QString>
#include <QStringList>

struct Virhe;

// The value of a key; empty when the key or the file is missing or unreadable.
QString fe_LueAsetus(const QString& polku, const QString& lohko, const QString& avain);
// The same; a failure other than a missing file is also reported.
QString fe_LueIni(const QString& polku, const QString& lohko, const QString& avain);
// Replaces the first line of the key (any case) or appends one; a missing file
// is created. The file is replaced atomically, so a failed write leaves the
// old file whole; line breaks in the value become blanks. `lohko` names the
// setting in a failure report; `tempKansio` is not needed (kept for callers).
void se_IniKirjoita(const QString& polku, const QString& lohko, const QString& avain, const QString& arvo,
                    const QString& tempKansio = QString());
// One-line files.
QString fe_LueEkaRivi(const QString& polku);
void se_KirjoitaTiedosto(const QString& polku, const QString& teksti);
void se_LisaaTiedostoon(const QString& polku, const QString& teksti);
// A key of the settings file of a scope: "tilikauden" (the period), "yritys"
// or "hake" (the company's "yritys.oma"), "ohje", "yleinen" or "perus" (the
// program's "velmo.oma").
QString LuePerustieto(const QString& lohko, const QString& avain);
// The period settings file: the period database's path with ".oma" in place
// of its extension.
QString TilikaudenAsetustiedosto();
// ---- The main user's settings
//
// Settings the program follows for every user of the data root, which name
// a program to start, a folder a program is looked for in, or where and what
// the main user's backup writes: whoever saves them last would choose what
// the main user's program runs or writes. They are the main user's alone.
// One table (asetukset.cpp) lists them, by the file in the data root (one
// in the per-user folder) and
// the keys of its lines, or the whole file for a one-line file:
// - "tasekrja.oma": the statement book's word processor (the whole file);
// - "taseerit.oma": the balance specification's program ("textTeksturi");
// - "tamlorts.oma": the per-user drive (the folder the separate notepad
//   program is looked for in and per-user files go to), the choice of the
//   text viewer with its program, and the browser choice;
// - "varmuusi.oma": the backup window's method with its program and
//   arguments, its target folders and what and where it copies;
// - "dorva.oma": the task tracker's folder ("txtDorvaKansio"), whose
//   database every user's program opens and writes;
// - "mpsijain.oma" of the per-user folder (kayttajakohtainen.h), which
//   users who share one workstation account share too: the multi-bank
//   program and the folder it exchanges files in.
// Every routine that writes a settings file (KirjoitaAsetustiedosto below,
// the form-state writer, se_KirjoitaTiedosto, se_IniKirjoita) keeps, for a
// named user (logged in with a name, not the main user), the listed lines as
// the file holds them: a listed line he saves takes the stored value, or is
// left out when the file has none; a listed whole file is not written.

// The table: the files of the data root and the keys of each that only the
// main user sets (the names of its window's controls); no keys: the whole
// one-line file.
struct PaakayttajanTiedosto {
    QString nimi;
    QStringList avaimet;
    // Kept in the per-user folder instead of the data root.
    bool kayttajakansiossa = false;
};
const QList<PaakayttajanTiedosto>& PaakayttajanTiedostot();

// `rivit` as a named user may write them into `polku` (the lines above kept
// as stored); unchanged for the main user. Throws Virhe when the file cannot
// be read.
QStringList PaakayttajanAsetuksetPaikoilleen(const QString& polku, const QStringList& rivit);
// Replaces the settings file `polku` with `rivit` (atomically), the main
// user's settings kept as above; a listed whole file is left as it is for a
// named user. Throws Virhe.
void KirjoitaAsetustiedosto(const QString& polku, const QStringList& rivit);

// Shows a failure in a warning box with the given title.
void se_NaytaVirhe(const QString& otsikko, const Virhe& virhe);
