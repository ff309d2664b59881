#pragma once
// Further writers of the recordset family, on the column engine of
// rskirjoitin: the ruled grid printed inside a caller's job (with its page
// header and column-title row), the piece with a totals row and its section
// header, the two journal-shaped listings that end with debit and credit
// figures, the two headers that open with the print date and currency
// block, and the table as fixed-width text.
#include "platform/db/tietue.h"
#include "platform/system/tekstitiedosto.h"

#include <QString>

// The ruled grid: a dashed line under every row, vertical rules, and on a
// full page "jatkuu..." and a continuation page headed by `jatkoOtsikko`
// and "Sivu " + the page number. No totals, footer or end of the job.
void se_RsPaperillePatkaIsTod(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                              const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                              int eiVaikutusta, int fonttikoko, const QString& fontti, const QString& jatkoOtsikko);
void se_RsPaperilleOtsikkoIsTod(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                const QString& koodit, double taulukonLeveys);
void se_RsPaperilleOtsikkoRiviIsTod(Tietue& rs, const QString& otsikot, const QString& leveydet,
                                    const QString& koodit, double taulukonLeveys);

namespace DedeZivYhteinen {
// A table with a totals row inside the caller's job, under its section header.
void se_RsPaperillePatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                         const QString& otsikot, QString& leveydet, QString& koodit, int eiVaikutusta,
                         int fonttikoko, const QString& fontti);
}
void se_RsPaperilleOtsikkoPatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                const QString& koodit);

// A journal-shaped listing in its own job, ending with "Debet yht.",
// "Kredit yht." (negated), and the counts of rows, entries and vouchers;
// the first also with the balance of the account in the table of the
// database at `polku`, times `etumerkki`.
void se_RsPaperilleSuorPvk(int etumerkki, const QString& saldoSelite, const QString& tili, const QString& polku,
                           const QString& taulu, Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                           const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                           int eiVaikutusta, int fonttikoko, const QString& fontti);
void se_RsPaperilleSuorPvkIlmanSaldoa(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                      const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                      QString& koodit, int eiVaikutusta, int fonttikoko, const QString& fontti);

namespace DedeZivYht2 {
// The page header that opens with se_TulostaPvmJaRaha, at the current position.
void se_RsPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                           const QString& otsikot, const QString& leveydet, const QString& koodit,
                           int fonttikoko, const QString& fontti);
}
void se_RsPaperilleOtsikkoRiviPvmJaRaha(Tietue& rs, const QString& otsikot, const QString& leveydet,
                                        const QString& koodit, int fonttikoko, const QString& fontti);

// The table as fixed-width text: each column c = whole(w / width of "0") + 1
// characters, measured with the printer's font without starting a job; the
// width list becomes these counts. se_RsLevylleTxt asks for the file and
// writes four title lines first; the piece writes into the caller's file.
void se_RsLevylleTxt(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                     const QString& otsikot, QString& leveydet, QString& koodit, bool hiljaa = false);
void se_RsLevylleTxtPatka(Tekstikirjoittaja& tiedosto, Tietue& rs, const QString& otsikot, QString& leveydet,
                          QString& koodit, bool hiljaa = false);
