#pragma once
// Settings files: lines of a key, " = " and a value, in Windows-1252 with
// CR LF. Keys are found without regard to case and the first matching line
// wins; lines that hold no setting are kept as they are. Program settings lie
// in the data root, company settings in the company folder, period settings
// beside the period database.
#include <QString>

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
// Shows a failure in a warning box with the given title.
void se_NaytaVirhe(const QString& otsikko, const Virhe& virhe);
