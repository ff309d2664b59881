#pragma once
// A computed statement as text: TAB-separated for the clipboard (multi- and
// single-column) and fixed-width files (multi-column 45 + 18 per grid
// column, single-column 45 + 20 per statement column). Lines end in CR LF.
//
// The text builders take the rows as they stand (zero rows already removed);
// the writers remove the zero rows, build the whole text first, then replace
// the clipboard or the file in one step and run the balance check. A writer
// that fails leaves the clipboard as it was.
#include "statements/tprunko.h"
#include "statements/tpsivu.h"
#include "statements/tptaulukko.h"

#include <QString>
#include <QStringList>

// The word after a group's name on its total line ("yhteensä").
extern QString gYhteensaSana;
// The statement document being made: the fixed-width text is left for it
// (not shown) and page breaks are marked with the line "sivunvaihto".
extern QString gTpAsiakirjanNimi;
// Its word-processor template.
extern QString gTpAsiakirjaPohja;

// The texts; `desimaali` is the clipboard's decimal sign.
QString TpLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                         const TpSarakeotsikot& o, QChar desimaali);
QString TpYksisarLeikeTabTeksti(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                                const TpSarakeotsikot& o, QChar desimaali);
QStringList TpLevyTasaRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                            const TpSarakeotsikot& o);
QStringList TpYksisarLevyTasaRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L, int B,
                                   const TpSarakeotsikot& o);

// The writers (R may shrink). True when written.
bool TpLukuineenLeikeTab(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B, const TpSarakeotsikot& o);
bool TpLukuineenYksisarLeikeTab(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                                const TpSarakeotsikot& o);
// Writes the file (replaced whole, in the code page of the other text
// printouts) and shows it: as an RTF document
// when chosen, in the word processor when one is waiting, else in the text
// viewer; nothing is shown while a statement document is being made.
bool TpLukuineenLevyTasa(const QString& polku, TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                         const TpSarakeotsikot& o);
bool TpLukuineenYksisarLevyTasa(const QString& polku, TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B,
                                const TpSarakeotsikot& o);
