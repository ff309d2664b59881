#pragma once
// The crib list: ready-written explanations in `Kirjausluntit` of the period
// database, in stored order, with the example row whenever the list is empty.
// Each change runs in one transaction.
class Tietokanta;
#include <QtGlobal>

// Adds the example row "esimerkki" to an empty list; true when added.
bool AlustaKirjausluntit(Tietokanta& db);
// Sorts the list a–ö by the Finnish order; equal texts keep their order.
void JarjestaKirjausluntit(Tietokanta& db);
// Deletes every row and adds the example row.
void TyhjennaKirjausluntit(Tietokanta& db);
// An empty row before the row `avain` (at the end when -1); returns its key.
qint64 LisaaEteenKirjausLuntti(Tietokanta& db, qint64 avain);
