#pragma once
// Tools of the model chart editor over its work database: the search of the
// search box, the search result list "~tulosjoukko.txt", the five-digit
// accounts list "~5nroisettilit.txt" and their deletion, the duplicate-number
// message, and the debug "tutki" walk.
//
// The search text is matched in memory, never spliced into a statement:
// the VAT code or the name is like "*" + text + "*" (the old wildcards
// keep their meaning inside the text), or the number equals the text.
#include <QList>
#include <QString>

class Tietokanta;

struct MallikartanTili {
    QString numero, alvtunnus, nimi;
};

// The accounts of the query (the editor's current order).
QList<MallikartanTili> MallikartanTilit(Tietokanta& db, const QString& kysely);
bool OsuukoHakuun(const MallikartanTili& tili, const QString& haku);
// The search result list; empty when nothing matches.
QString HakutulosTeksti(const QList<MallikartanTili>& tilit, const QString& kartta, const QString& haku);
// The list of five-digit accounts.
QString ViisinumeroisetTeksti(const QList<MallikartanTili>& tilit, const QString& kartta);
// Deletes the accounts whose number is five characters long; their count.
int PoistaViisinumeroiset(Tietokanta& db);
// "Tilinumero n esiintyy useammin kuin kerran. Korjaa ja vertaa uudelleen."
QString TuplanumeroViesti(const QString& numero);
// The first account of `tilit` meeting the first of the debug filters that
// finds one; -1 when none does.
int TutkiTili(const QList<MallikartanTili>& tilit);
// Where the editor's lists are written: the company folder, or the data
// root when no company is open (the model phase).
QString MallikartanTyokansio();
