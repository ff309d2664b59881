// The journal grid's keys: Enter and Tab carry the cursor to the next
// column and end the row in the amount column, Shift+Tab goes back (from the
// first column to the amount of the row above), Home and End, Up and Down
// move the row (Down on the last row ends it), Insert switches insert and
// overtype, typed text overwrites in overtype mode and is kept to its
// field's size, the decimal keys give the decimal comma in the amount
// column, Delete is refused while the journal is locked and writes 0 into an
// emptied amount, and F2–F12 and Shift+Ctrl+letter or digit run the entry
// macros. Nothing is posted as keystrokes and the clipboard is not touched:
// the cell editor is edited directly.
#include "entry/formKirjaus.h"

#include "common/kaannos.h"
#include "common/yleisval.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/datagridnappaimet.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"

#include <QApplication>
#include <QLineEdit>

namespace {
constexpr int kVaihtoCtrl = vbShiftMask | vbCtrlMask;

QString tekstina(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

void formKirjaus::kytkeNappaimet()
{
    connect(gridPaivakirja, &DataGrid::KeyDown, this, &formKirjaus::gridPaivakirja_KeyDown);
    connect(gridPaivakirja, &DataGrid::KeyPress, this, &formKirjaus::gridPaivakirja_KeyPress);
    connect(gridPaivakirja, &DataGrid::Change, this, &formKirjaus::gridPaivakirja_Change);
    connect(gridPaivakirja, &DataGrid::KeyUp, this, &formKirjaus::gridPaivakirja_KeyUp);
    connect(gridPaivakirja, &DataGrid::GotFocus, this, [] {
        AsetaTilapaneeli(panlPaalle, KielelleRuu(gValiinTila ? QStringLiteral("VÄLIIN") : QStringLiteral("PÄÄLLE")));
    });
}

bool formKirjaus::PvkLukittu() const
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    return istunto && istunto->PvkAuki() && istunto->OnLukittu(istunto->PvkTaulu());
}

// Up and Down are left to the grid in the amount column over a stored 0
// and in an account column over an empty stored account.
bool formKirjaus::GridiSiirtaaItse(int sarake) const
{
    if (gridPaivakirja->OllaanLisaysrivilla() || gridPaivakirja->Bookmark().isNull()) return true;
    const QVariant k = gridPaivakirja->Bookmark();
    if (sarake == kSumma)
        return yleisVal(gridPaivakirja->Columns(kSumma).CellText(k)) == 0;
    if (sarake == kDebet || sarake == kKredit)
        return tekstina(gridPaivakirja->Columns(sarake).CellValue(k)).trimmed().isEmpty();
    return false;
}

void formKirjaus::gridPaivakirja_KeyDown(int& koodi, int vaihto)
{
    if (!dataPaivakirja_) return;
    const int sarake = gridPaivakirja->Col();
    if (koodi == vbKeyDelete && PvkLukittu()) {
        koodi = 0;
        return;
    }
    const int rivi = gridPaivakirja->RiviIndeksi();
    const qint64 maara = dataPaivakirja_->RecordCount();
    const bool lisaysrivi = gridPaivakirja->OllaanLisaysrivilla();
    // Up and Down inside the stored rows.
    if (vaihto == 0 && !lisaysrivi &&
        ((koodi == vbKeyUp && rivi > 0) || (koodi == vbKeyDown && rivi < maara - 1))) {
        if (GridiSiirtaaItse(sarake)) return;
        const int kohde = koodi == vbKeyUp ? rivi - 1 : rivi + 1;
        koodi = 0;
        gPvkSiirtoOhitetaan = -1;
        gridPaivakirja->SiirryRiville(kohde, sarake);
        return;
    }
    gPvkSiirtoOhitetaan = 0;
    // A macro key writes the row first.
    if ((vaihto & kVaihtoCtrl) == kVaihtoCtrl || (koodi >= vbKeyF2 && koodi <= vbKeyF12)) {
        if (vaihto == kVaihtoCtrl && (koodi == vbKeyShift || koodi == vbKeyControl)) return;
        KirjoitaKeskenOleva();  // the macro places the cursor itself
    }
    if (koodi == vbKeyDelete || koodi == vbKeyBack) gPvkNappainPainettu = -1;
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
    gPvkCtrlV = (vaihto == vbCtrlMask && koodi == 'V') ? -1 : 0;
    gPvkVaihtoCtrlJ = (vaihto == kVaihtoCtrl && koodi == 'J') ? -1 : 0;
    if (koodi == vbKeyTab && vaihto == vbShiftMask) {
        koodi = 0;
        int s = sarake - 1;
        while (s >= 0 && !gridPaivakirja->Columns(s).Visible()) --s;
        if (s >= 0) {
            gridPaivakirja->SetCol(s);
        } else if (rivi > 0) {
            gridPaivakirja->SiirryRiville(rivi - 1, kSumma);
        }
        return;
    }
    if (koodi == vbKeyDown && vaihto == 0 && !lisaysrivi && rivi >= maara - 1) {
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
    if (gPvkSiirtoOhitetaan) {
        merkki = 0;
        return;
    }
    if (merkki == 30) gPvkMerkki30 = -1;
    // The decimal keys give the decimal comma in the amount column.
    if (gridPaivakirja->Col() != kSumma || merkki != '.') return;
    if (QLineEdit* e = gridPaivakirja->Editori()) {
        merkki = 0;
        e->insert(QStringLiteral(","));
    }
}

// The typed text: overtype (the character after the caret goes) unless
// insert mode is on or the key was a paste, Delete or Backspace; and a text
// field is kept to its size.
void formKirjaus::gridPaivakirja_Change()
{
    QLineEdit* e = gridPaivakirja->Editori();
    if (!e || !dataPaivakirja_) return;
    Nosto kesken(gPvkKasittelyKesken);
    if (!gPvkCtrlV && !gValiinTila && !gPvkNappainPainettu && !e->hasSelectedText()) {
        const QString t = e->text();
        const int kohta = e->cursorPosition();
        if (kohta < t.size()) {
            e->setText(t.left(kohta) + t.mid(kohta + 1));
            e->setCursorPosition(kohta);
        }
    }
    const int sarake = gridPaivakirja->Col();
    if (sarake == kTositenumero || sarake == kSumma || sarake > kTunniste) return;
    const int kentta = dataPaivakirja_->KentanIndeksi(PvkKenttaNimet().at(sarake));
    if (kentta < 0) return;
    const Kentta k = dataPaivakirja_->KentanTiedot(kentta);
    if (k.tyyppi == Kenttatyyppi::Teksti && k.koko > 0 && e->text().size() > k.koko) {
        QApplication::beep();
        const int kohta = std::min<int>(e->cursorPosition(), k.koko);
        e->setText(e->text().left(k.koko));
        e->setCursorPosition(kohta);
    }
}

void formKirjaus::gridPaivakirja_KeyUp(int& koodi, int vaihto)
{
    if (gPvkSiirtoOhitetaan) {
        // The key down moved the row, and the move placed the account panels.
        gPvkSiirtoOhitetaan = 0;
        return;
    }
    Nosto kesken(gPvkKasittelyKesken);
    const int sarake = gridPaivakirja->Col();
    if (koodi == vbKeyInsert) {
        gValiinTila = gValiinTila ? 0 : -1;
        AsetaTilapaneeli(panlPaalle, KielelleRuu(gValiinTila ? QStringLiteral("VÄLIIN") : QStringLiteral("PÄÄLLE")));
    }
    // F2–F12 are the macros of Shift+Ctrl+A–K.
    QString makro;
    if (koodi >= vbKeyF2 && koodi <= vbKeyF12) makro = QChar(u'A' + (koodi - vbKeyF2));
    else if (vaihto == kVaihtoCtrl && ((koodi >= vbKeyA && koodi <= vbKeyZ) || (koodi >= vbKey0 && koodi <= vbKey9)))
        makro = QChar(static_cast<char16_t>(koodi));
    if (!makro.isEmpty() && !PvkLukittu()) {
        if (SuoritaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"), QStringLiteral("shift+ctrl+") + makro))
            koodi = 0;
    }
    gPvkNappainPainettu = 0;
    // Delete that left the amount empty: 0 is written and the month recomputed.
    if (koodi == vbKeyDelete && sarake == kSumma && dataPaivakirja_ && !PvkLukittu() &&
        gridPaivakirja->Text().trimmed().isEmpty() && !gridPaivakirja->Bookmark().isNull()) {
        gridPaivakirja->SetText(QStringLiteral("0"));
        if (gridPaivakirja->Update()) PaivitaTamanKuunSaldot(QStringLiteral("deletoitu"), 1, 1);
    }
}
