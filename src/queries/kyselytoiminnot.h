#pragma once
// The journal window's search commands and their registration. The window
// itself lies above this layer: what the commands need of it (the grid's
// current row and column, selecting rows) comes through `PaivakirjaIkkunanTila`,
// which the shell fills; moving the window to a row goes through the named
// action "SiirryPaivakirjanRiville".
#include "queries/search/haku.h"

#include <QList>
#include <functional>

struct PaivakirjaIkkunanTila {
    std::function<qint64()> nykyinenRivi;     // key of the grid's current row, -1 when none
    std::function<int()> nykyinenSarake;      // the grid's current column
    std::function<void(const QList<qint64>&)> valitseRivit;  // an empty list clears the selection
};
void AsetaPaivakirjaIkkunanTila(PaivakirjaIkkunanTila tila);
const PaivakirjaIkkunanTila& PaivakirjaIkkuna();

// Runs a search with the conditions and shows the found-rows window (the
// part of the menu commands after the dialog). The open journal is searched
// at once and a failure is thrown; the searches over journals and periods run
// in the window, which shows how far they have come and takes a stop, and
// report their own failure with the step and routine given.
bool NaytaHaku(Hakualue alue, const Hakuehto& h, const QString& nakyvaKentta, const QString& nakyvaTeksti,
               long vaihe = 1301, const QString& rutiini = QStringLiteral("mnuEtsiKokoTilikaudesta_Click"));
bool NaytaTilinHaku(const QString& tili, const TilinHakualue& alue);

// The menu commands.
void menuMuokkaaEtsi_Click();
void mnuEtsiKokoTilikaudesta_Click();
void mnuEtsiKaikistaTilikausista_Click();
void menuEtsiTilinTapahtumat_Click();

// Registers the commands under their names.
void RekisteroiKyselyt(PaivakirjaIkkunanTila tila);
