#pragma once
// The journal window's menu tree as one table: each item's object name,
// caption, parent, shortcut, whether entry mode and the journal lock switch
// it, and the named action it runs when the window has no handler of its
// own for it. Menu states follow from the table alone: an item is enabled
// when it has a handler, entry mode is on if the item is in the entry-mode
// list, and the journal is unlocked if the item is in the lock list.
#include <QString>
#include <QStringList>
#include <vector>

class Kirjanpitoistunto;

struct KirjausValikko {
    QString nimi;       // object name
    QString otsikko;    // design caption with its access key
    QString vanhempi;   // the parent menu's name; "" for a top menu
    QString pikanappain;
    bool alivalikko = false;  // a menu that holds items
    bool kirjaustila = false; // enabled only in entry mode
    bool lukko = false;       // disabled while the journal is locked
    QString toiminto;   // the named action (the item's name when empty)
    QString argumentti;
};

const std::vector<KirjausValikko>& KirjausValikot();
// The 33 items that a locked journal disables.
QStringList LukitutValikot();
// The items that entry mode switches.
QStringList KirjaustilanValikot();
// The state of an item: `kasittelija` tells whether it can run at all.
bool ValikkoKaytossa(const KirjausValikko& v, bool kirjaustila, bool lukittu, bool kasittelija);

// The caption of ready-made query n (1..40): " n - title" from the working
// folder's "sqlkysely<n>.oma", else "Kysely  n (määrittämättä)" (item 1: its design caption).
QString SqlKyselynOtsikko(int n);

// The check before the VAT batch: the message to show, or "" when the last
// row's date is valid; `paiva` gets the date. A journal without rows reads
// as an empty date.
struct AlvNipunTarkistus {
    QString viesti, otsikko;
    QString vuosiKuukausi;  // "YYYY-MM"
};
AlvNipunTarkistus TarkistaAlvNipunPaivamaara(Kirjanpitoistunto& istunto);

// The caption of the DOS character menu from "titodos.oma".
QString TitoDosOtsikko();
// "popup.oma": true unless its first line is "ei".
bool PaikallisvalikkoKaytossa();
void TallennaPaikallisvalikko(bool kaytossa);
