// The journal grid's keys: Enter and Tab carry the cursor to the next
// column and end the row in the amount column, Shift+Tab goes back (from the
// first column to the amount of the row above), Home and End, Down on the
// last row ends the row, Insert switches insert and overtype, the decimal
// keys give the decimal comma in the amount column, and Delete is refused
// while the journal is locked. Nothing is posted as keystrokes: the cell
// editor is edited directly.
#include "entry/formKirjaus.h"

#include "common/kaannos.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/tilapaneelit.h"

#include <QLineEdit>

void formKirjaus::kytkeNappaimet()
{
    connect(gridPaivakirja, &DataGrid::KeyDown, this, &formKirjaus::gridPaivakirja_KeyDown);
    connect(gridPaivakirja, &DataGrid::KeyPress, this, &formKirjaus::gridPaivakirja_KeyPress);
    connect(gridPaivakirja, &DataGrid::KeyUp, this, &formKirjaus::gridPaivakirja_KeyUp);
}

void formKirjaus::gridPaivakirja_KeyDown(int& koodi, int vaihto)
{
    if (!dataPaivakirja_) return;
    const int sarake = gridPaivakirja->Col();
    if (koodi == vbKeyDelete && !gridPaivakirja->AllowUpdate()) {
        koodi = 0;
        return;
    }
    if (koodi == vbKeyHome && vaihto == 0) {
        koodi = 0;
        gridPaivakirja->SetCol(kTositenumero);
        return;
    }
    if (koodi == vbKeyEnd && vaihto == 0) {
        koodi = 0;
        gridPaivakirja->SetCol(kSumma);
        return;
    }
    if (koodi == vbKeyTab && vaihto == vbShiftMask) {
        koodi = 0;
        int s = sarake - 1;
        while (s >= 0 && !gridPaivakirja->Columns(s).Visible()) --s;
        if (s >= 0) {
            gridPaivakirja->SetCol(s);
        } else if (gridPaivakirja->RiviIndeksi() > 0) {
            gridPaivakirja->SiirryRiville(gridPaivakirja->RiviIndeksi() - 1, kSumma);
        }
        return;
    }
    const bool viimeinen = gridPaivakirja->OllaanLisaysrivilla() ||
                           gridPaivakirja->RiviIndeksi() >= dataPaivakirja_->RecordCount() - 1;
    if (koodi == vbKeyDown && vaihto == 0 && viimeinen && !gridPaivakirja->OllaanLisaysrivilla()) {
        koodi = 0;
        const int pidetty = sarake;
        RivinLoppu();
        gridPaivakirja->SetCol(pidetty);
        return;
    }
    if ((koodi == vbKeyReturn || koodi == vbKeyTab) && vaihto == 0) {
        koodi = 0;
        if (sarake == kSumma)
            RivinLoppu();
        else
            SeuraavaSarake();
    }
}

void formKirjaus::gridPaivakirja_KeyPress(int& merkki)
{
    // The decimal keys give the decimal comma in the amount column.
    if (gridPaivakirja->Col() != kSumma || merkki != '.') return;
    if (QLineEdit* e = gridPaivakirja->Editori()) {
        merkki = 0;
        e->insert(QStringLiteral(","));
    }
}

void formKirjaus::gridPaivakirja_KeyUp(int& koodi, int)
{
    if (koodi != vbKeyInsert) return;
    gValiinTila = gValiinTila ? 0 : -1;
    AsetaTilapaneeli(panlPaalle, KielelleRuu(gValiinTila ? QStringLiteral("VÄLIIN") : QStringLiteral("PÄÄLLE")));
}
