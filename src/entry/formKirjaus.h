#pragma once
// The journal window "Päiväkirja": the journal grid bound to the session's
// open journal, the debit and credit account labels shown while maximised,
// the Esc button, and the menu tree of kirjausvalikot.h. The window follows
// the session: a journal opened, created or renamed rebinds the grid and
// turns entry mode on; a lock change switches the menu states.
#include "entry/kirjausmukautus.h"
#include "entry/varitys.h"
#include "journal/pvkrivi.h"
#include "platform/forms/lomake.h"

#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class DataGrid;
class Kirjanpitoistunto;
class QAction;
class QPoint;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class SSPanel;
class Tietue;

class formKirjaus : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formKirjaus(QWidget* parent = nullptr);
    ~formKirjaus() override;

    QFrame* Panel3D1;
    DataGrid* gridPaivakirja;
    QLabel *lablD, *lablK;
    SSPanel *panlDebettili, *panlKredittili;
    QPushButton* cmdKeskitaIkkuna;
    // The open journal (a recordset on the session's connection); null when none.
    Tietue* dataPaivakirja() const { return dataPaivakirja_.get(); }

    // A menu item or menu of the tree by object name (nullptr when none).
    QAction* Valikko(const QString& nimi) const;
    QMenu* Alivalikko(const QString& nimi) const;
    // Binds the grid to the session's open journal (unbinds when none).
    void SidoPaivakirja();
    // The grid's new row starts from the next number, the date and the type
    // the journal's end gives (see rivikirjaus.h).
    void PaivitaValmisRivi();
    // Applies entry mode and the lock to every menu item.
    void PaivitaValikkotilat();
    // The design layout of columns 0..9 remembered at load.
    const KirjausSarakkeet& Suunnittelu() const { return suunnittelu_; }
    KirjausSarakkeet Sarakkeet() const;
    void AsetaSarakkeet(const KirjausSarakkeet& s);

    void cmdKeskitaIkkuna_Click();
    // Writes the pending row now, for a routine that goes on from it: no
    // ready row follows at the end.
    // `lahdetaan`: the window goes (the program ends or the period or
    // company changes): a cell value already refused is dropped unasked.
    bool KirjoitaKeskenOleva(bool lahdetaan = false);
    // Opening the print menu: duplicate VAT rates removed, the pending row committed.
    void menuTulosta_Click();

    // The journal grid's cell and row handlers (formKirjaus_solut.cpp,
    // formKirjaus_rivi.cpp).
    void gridPaivakirja_BeforeColEdit(int sarake, int nappain, int& peru);
    void gridPaivakirja_BeforeColUpdate(int sarake, const QVariant& vanha, int& peru);
    void gridPaivakirja_Validate(int& peru);
    void gridPaivakirja_AfterColUpdate(int sarake);
    void gridPaivakirja_AfterUpdate();
    void gridPaivakirja_KeyDown(int& koodi, int vaihto);
    // Paints every second voucher in the selection colours while
    // "varitys.oma" says "kyllä"; takes the colouring off otherwise.
    void Varita();
    // After one row was written: the colouring from that row onward only
    // (the whole journal again when the rows no longer match).
    void VaritaRivista(int rivi, const QVariant& nro, const QString& laji);
    void gridPaivakirja_KeyPress(int& merkki);
    void gridPaivakirja_KeyUp(int& koodi, int vaihto);
    void gridPaivakirja_Change();
    void gridPaivakirja_RowColChange(const QVariant& lahtoRivi, int lahtoSarake);
    void gridPaivakirja_BeforeUpdate(int& peru);
    void gridPaivakirja_MouseUp(int nappi, int vaihto, double x, double y);
    // The stored fields of the current row as it was entered (null on the
    // new row): what a commit outside the grid takes off the balances.
    PvkRivi VanhatArvot;
    void TaytaVanhatArvot();

    // The bulk tools (formKirjaus_rivityokalut.cpp): the grid to the row of a
    // key (rows read again, panels positioned); a macro run at the cursor; a
    // dragged text dropped at a point of the grid.
    void SiirryAvaimeen(qint64 avain, int sarake = -1);
    void AjaMakro(QChar merkki);
    void gridPaivakirja_DragDrop(const QPoint& kohta);
    // The favourite definitions of the selected rows to the clipboard.
    void MuodostaSuosikkiMakro();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void rakennaValikot();   // formKirjaus_valikot.cpp
    void kasittelijat();     // formKirjaus_valikot.cpp
    void sijoita();
    void kytkeSolut();       // formKirjaus_solut.cpp
    void kytkeRivit();       // formKirjaus_rivi.cpp
    void kytkeNappaimet();   // formKirjaus_nappaimet.cpp
    void rivityokalut();     // formKirjaus_rivityokalut.cpp
    Kirjanpitoistunto* tyokalunIstunto();
    void kytkeSiirrot();     // formKirjaus_siirto.cpp
    void ValitseValilta(const QVariant& alku, const QVariant& loppu);
    void SeuraavaSarake();
    bool PvkLukittu() const;
    bool GridiSiirtaaItse(int sarake) const;
    void RivinLoppu();
    void ValmisRiviLoppuun(Kirjanpitoistunto& istunto, qint64 kirjoitettu, int sarake);
    int AloitusSarake(bool tasan, bool lopussa) const;
    void AlkuValinta();
    bool VerorivinJaNetonKasittely(Kirjanpitoistunto& istunto, qint64 avain);
    void suorita(const QString& nimi);
    void muistaNykyinenRivi();

    std::unique_ptr<Tietue> dataPaivakirja_;
    KirjausSarakkeet suunnittelu_;
    QHash<QString, QAction*> valikot_;
    QHash<QString, QMenu*> alivalikot_;
    QHash<QString, std::function<void()>> omat_;
    // The grid's drag filter; taken off the grid before the window's members go.
    QObject* raahaaja_ = nullptr;
    int escVaihe_ = 0;
    std::vector<char> parit_;   // the colouring's parity per row
    std::vector<TositeAvain> tositteet_;  // number and type per row, for the parity
    bool varitetaan_ = false;
    bool dkeroNaytetty_ = false;
    // The row that the grid's own write just appended at the journal's end
    // (the new row left by the mouse or the arrows); null when none.
    QVariant lisattyLoppuun_;
};

// Starts a drag of `teksti` from `lahde` (a Shift-drag of a grid cell).
void AloitaRaahaus(QWidget* lahde, const QString& teksti);

// The main window's error panel: cleared, or " Tiliä ei olemassa!!!" in
// red with five beeps.
void HoidaOkTili();
void HoidaVirheTili();

// Entry mode on and off, and the menu states of a locked and an unlocked journal.
void KirjausMenutAukitilaan();
void KirjausMenutLukkotilaan();
void KirjausMenutPvkLukittu();
void KirjausMenutPvkAvattu();

// Column customisation of the loaded journal window.
void AsetaKirjausMukautus();
void AsetaAlkuarvotKirjausMukautukseen();
void TallennaKirjausMukautus();

// The three arrangements of the journal phase's windows and the position file.
void KirjausIkkunatEkaanSuositusasetelmaan();
void KirjausIkkunatTokaanSuositusasetelmaan();
void KirjausIkkunatKolmanteenSuositusasetelmaan();
void TallennaKirjausIkkunoidenPaikat(const QString& tiedostonimi);

// The offer to add the accounts a recompute found missing.
void KysyPuuttuvienTilienLisays();
// Opens the account-transaction window for the account (when it exists).
void NaytaTapahtumakysely(const QString& tili);

// Before the exit routine (and a period or company change) closes the
// period: the pending row is written and the column layout kept.
void ViimeisteleKirjaus();

// Registers this layer's routines as named actions for the layers above
// and below ("KirjausMenutAukitilaan", "PaivitaDebetGridi" …).
void RekisteroiKirjauksenToiminnot();
