#pragma once
// Per-company access rights of the named users. Each company folder holds
// its access list "muutieto.oma": one scrambled line per admitted user name,
// or the everyone marker (kirjautuminen.h) that admits every named user.
// The main user sees every company. Lists are rewritten atomically, so a
// failure leaves each list as it was or as it should become.
#include <QList>
#include <QString>
#include <QStringList>

// The access list's file name in a company folder. The lists change only
// through the rights window and when a named user creates a company: no
// copy, restore or company made from a backup writes one.
inline const QString kOikeuslistanNimi = QStringLiteral("muutieto.oma");
// True when `tiedostonNimi` (a name without folder) names an access list.
bool OnOikeuslista(const QString& tiedostonNimi);

// True when the folder's list holds the user's name or the everyone marker.
// A missing or unreadable list answers false.
bool ss_OnkoHenkilolleSallittuKansio(const QString& nimi, const QString& kansio);
// True when the company folder named `kansionNimi` (a name directly under
// the data root) is open to the logged-in user: always for the main user;
// for a named user when it is a company folder there whose list admits him.
// The error-log viewer asks it (virheloki.h).
bool OnkoKayttajalleAvoinYritys(const QString& kansionNimi);
// Open and close one company to one user. A list that holds the everyone
// marker first gets the names of every user of the user list in its place,
// so the change takes no company away from the other users. Throw Virhe.
void ss_SalliHenkilolleKansio(const QString& nimi, const QString& kansio);
void ss_KiellaHenkiloltaKansio(const QString& nimi, const QString& kansio);

// The user names of the rights window, in user-list order.
QStringList ss_LueHenkilot();

// One row of the rights window: a company folder of the data root.
struct SallittuRivi {
    QString yrityksenNimi;  // txtTieto(0) of its "perus.oma"
    QString kansio;         // the folder path, without a closing "/"
    bool sallittu = false;
};
// One row per company folder of the data root (YritysKansiot, juurenkansiot.h)
// in name order, ticked where the user may open it.
QList<SallittuRivi> ss_LueHenkilonSallitut(const QString& nimi);
// Writes the ticks into every listed company's access list. Returns false
// when some list could not be written (the failure has been reported;
// the lists written so far stay as written, the rest unchanged).
bool ss_TallennaHenkilonSallitut(const QString& nimi, const QList<SallittuRivi>& rivit);

// "Poista kirjoitussuojaus": clears the read-only marks of the files in the
// data root and directly in its company folders (se_PoistaKirjoitussuojaus);
// for a named user only in the companies that the door (yritysovi.h) opens
// to him, never in the data root's own files or in another company's.
void PoistaKirjoitussuojausSallituista();
