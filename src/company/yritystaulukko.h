#pragma once
// The list of periods opened while the program runs (not saved): the main
// window's menu offers them for a quick switch. Unique by database path.
// The main window sets the change callback to rebuild its menu.
#include <QList>
#include <QString>
#include <functional>

struct YritysTaulukkoRivi {
    QString yrityksenNimi;
    QString tilikaudenNimi;
    QString tietokanta;
};

extern QList<YritysTaulukkoRivi> gYritysTaulukko;

// Adds the period, or renames it when its path is already listed.
void LisaaYritysTaulukkoon(const QString& yrityksenNimi, const QString& tilikaudenNimi, const QString& tietokanta);
void PoistaYritysTaulukosta(const QString& tietokanta);
// Called after every change of the list (nullptr: nobody listens).
void AsetaYritysTaulukonMuutos(std::function<void()> muutos);
