#pragma once
// Replacing old VAT rates by new ones in the charts of period databases
// (22 -> 24 and so on): in the VAT codes and names of the accounts of the old
// rate and in the rate table. A database where an account of an old rate has
// postings in a month column is left untouched. Each database is changed in
// the change frame of tilikaudenmuutos.h: one transaction after a verified copy.
#include "chart/tilienlisays.h"

#include <QString>
#include <QStringList>
#include <vector>

struct KannanKorvaus {
    QString vanha;  // "Vanha verokanta"
    QString uusi;   // "Korvataan kannalla", as the user wrote it
};

// The replacement table "alvkordb.oma" in the data root: its rows in
// insertion order; the three default rows are written when it is empty.
QString KorvaustaulunPolku();
std::vector<KannanKorvaus> LueKorvaukset();
void TallennaKorvaukset(const std::vector<KannanKorvaus>& rivit);

enum class KorvauksenTulos { Kasitelty, Kasittelematta, Ohitettu, Epaonnistui };

// One database. `loki` gets the line of an untouched or skipped database
// (busy, no period database, a company the user may not open), `varoitukset`
// the lines of replacement rows left out (an empty old rate).
KorvauksenTulos KorvaaVanhatAlvKannat(const QString& polku, const std::vector<KannanKorvaus>& rivit, QStringList& loki,
                                      QStringList* varoitukset = nullptr);

struct Korvausajo {
    bool aloitettu = false;
    int kasitelty = 0, kasittelematta = 0;
    QString loki;  // the run's own "~alvkor3-<tail>.tmp" when written
};
// The start button: the question, for a folder the tree copy first (a failed
// copy stops the run before any database), the databases, the logs, the
// summary message and the viewer.
Korvausajo AjaKannanKorvaus(const Lisayskohde& kohde, const std::vector<KannanKorvaus>& rivit);
