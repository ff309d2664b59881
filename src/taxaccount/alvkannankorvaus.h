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
// The table is one for every company of the data root and the main user's
// alone: a named user's run reads it as stored (the default rows while
// there is none or it is empty), and nothing of his is written into it.
QString KorvaustaulunPolku();
std::vector<KannanKorvaus> LueKorvaukset();
// Replaces the table's rows; does nothing for a named user.
void TallennaKorvaukset(const std::vector<KannanKorvaus>& rivit);
// True when the logged-in user stores the table (not a named user).
bool KorvaustaulunTallentaa();

enum class KorvauksenTulos { Kasitelty, Kasittelematta, Ohitettu, Epaonnistui };

// One database. `loki` gets the line of an untouched or skipped database
// (busy, no period database, a name at the top of the data root, a company
// the user may not open: that one named only as a period of a company closed
// to him), `varoitukset` the lines of replacement rows left out (an empty old
// rate), `kopiot` the automatic copy taken before the change (also when
// the database then stayed untouched).
KorvauksenTulos KorvaaVanhatAlvKannat(const QString& polku, const std::vector<KannanKorvaus>& rivit, QStringList& loki,
                                      QStringList* varoitukset = nullptr, QStringList* kopiot = nullptr);

struct Korvausajo {
    bool aloitettu = false;
    int kasitelty = 0, kasittelematta = 0;
    QString loki;  // the run's own "~alvkor3-<tail>.tmp" when written
};
// The run's logs ("~alvkorv-…", "~alvkor2-…", "~alvkor3-…") lie in the
// runner's per-user folder, never at the top of the data root.
// The start button: the question, for a folder the tree copy first (a failed
// copy stops the run before any database), the databases, the logs, the
// summary message (naming the copies) and the viewer.
Korvausajo AjaKannanKorvaus(const Lisayskohde& kohde, const std::vector<KannanKorvaus>& rivit);
