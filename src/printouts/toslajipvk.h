#pragma once
// The open journal on paper grouped by voucher type: a section per type in
// Finnish alphabetical order (letter case not counting), each with its
// heading, its vouchers by ascending number and its totals, then the rows
// without a type, and last the totals of the whole journal.
#include "printouts/pvkpaperille.h"

#include <QString>
#include <QVariant>

class Kirjanpitoistunto;

// True when some row of the open journal has a type other than blanks;
// false also after a failure (logged, step 18).
bool OnkoToslajiKaytossa();
bool OnkoToslajiKaytossa(Kirjanpitoistunto& istunto);

// The totals of the whole grouped printout, added to by each section.
struct ToslajiKokonais {
    qint64 debet = 0, kredit = 0; // cents
    long rivit = 0, viennit = 0, tositteet = 0;
};

// Starts the job (nothing when cancelled), turns the journal's empty types
// into Null (not in a locked journal) and prints every section. The caller
// ends the job. False when nothing was printed or a part failed (step 38).
bool ToslajiPvkPaperille();
bool ToslajiPvkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s);

// The page header of the grouped printout (grid order without the width
// multiplier, with the "Taulu" line); step 37.
void ToslajiPvknHeaderPaperille(const PvkPaperiAsettelu& a, const QString& taulu);
// The heading of a section (Null: the rows without a type); step 36.
void ToslajinOtsikkoPaperille(const QVariant& laji, const PvkPaperiAsettelu& a, const QString& taulu);
// The vouchers of one type and its totals, added to `kokonais`; step 35.
// False when it failed (the job then drops what follows).
bool ToslajinKirjauksetPaperille(Kirjanpitoistunto& istunto, const QVariant& laji, const PvkPaperiAsettelu& a,
                                 ToslajiKokonais& kokonais);
