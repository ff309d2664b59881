#pragma once
// The column customisation of the journal grid: captions, widths (twips) and
// visibility of columns 0..9 (Tositenumero .. Summa), kept per period in the
// table `KirjausMukautus`, one row per column in stored order. Column 10
// (Tunniste) has no row, so it is hidden again at every load.
//
// A table with fewer than ten rows (an old or damaged one) is completed to
// ten from the design layout before it is read or written.
#include <QString>
#include <array>

class Tietokanta;

struct SarakkeenAsetus {
    QString otsikko;
    int leveys = 0;
    bool nakyvissa = true;
    bool operator==(const SarakkeenAsetus&) const = default;
};
using KirjausSarakkeet = std::array<SarakkeenAsetus, 10>;

enum class MukautusTulos {
    Alustettu,  // the table was empty: seeded with the design layout
    Ohitettu,   // every stored width was 100 twips or less: the design stays
    Sovellettu, // the stored layout was read into `sarakkeet`
};

// `sarakkeet` holds the design layout on entry and the layout to show on return.
MukautusTulos LueKirjausMukautus(Tietokanta& db, KirjausSarakkeet& sarakkeet);
// Overwrites the ten rows with the columns' state (`suunnittelu` completes a short table).
void TallennaKirjausMukautus(Tietokanta& db, const KirjausSarakkeet& sarakkeet, const KirjausSarakkeet& suunnittelu);
