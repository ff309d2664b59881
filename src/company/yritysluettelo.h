#pragma once
// The company register: every company folder directly under the data root
// (YritysKansiot, juurenkansiot.h: not the program's own folders) is listed
// by the name in its "perus.oma" ("txtTieto(13)", else "txtTieto(0)", else
// the company name of one of its period databases, which is then written
// back as "txtTieto(13)") with its business identity code ("txtTieto(3)"). A named user sees only the folders whose access list
// admits the user. The list is sorted by name (Finnish order, case-blind),
// equal names by folder.
#include <QList>
#include <QString>

struct YritysRivi {
    QString nimi;
    QString kansio;   // the folder path without a closing "/", in its own case
    QString ytunnus;
};

// Builds the list; sets gJuurenPolku's data root as it stands. A period
// database that is not a database is moved aside under a ".bak" name (the
// user is told and may choose another name); one that is locked by another
// workstation is passed over and its company keeps an empty name.
QList<YritysRivi> LataaYritysluettelo();

// The row to go to for a search: the next matching row after `nykyinen`,
// else the first matching row from the top; -1 when none matches. The text
// is matched as it stands (no wildcards) anywhere in the name, the folder or
// the business identity code, or in the name only.
int EtsiYritys(const QList<YritysRivi>& rivit, const QString& teksti, bool vainNimella, int nykyinen);

// The list as clipboard text: name TAB folder TAB code, CR LF after each row.
QString YritysluetteloTekstina(const QList<YritysRivi>& rivit);

// The folder name proposed for a new company: its first five ASCII letters.
QString ViisiEkaaKirjainta(const QString& nimi);
// The message refusing a typed folder name, or "" when it may be used.
QString KansionNimenVirhe(const QString& kansio);
// The OK of the new-company dialog: checks the folder name (messages shown),
// creates the folder, makes it the open company (gYritysKansio, gTyoKansio,
// gYrityksenNimi) and opens it to a named creator. False: the dialog stays.
bool LuoUusiYrityskansio(const QString& yrityksenNimi, const QString& kansioNimi);

// Deletes a company's folder after two confirmations. The folder must be a
// direct child of the data root and hold no sub-folder; otherwise nothing is
// deleted and the failure is shown. True when the folder is gone.
bool se_PoistaYritys(const QString& nimi, const QString& kansio);
