#pragma once
// The list window of a sub-ledger update ("Saldoreskontra"): one list at a
// time, which the user may edit, extend, shorten and sort before "&Jatka"
// goes on with the update or "&Keskeytä" stops it. The range path shows its
// lists in memory; the single-account path shows a table of its work
// database, read into the window and written back when the window closes.
#include "payments/subledger/reskntr2.h"
#include "payments/subledger/reskontratulosteet.h"
#include "platform/forms/lomake.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class ReskontraMalli;

class formResTuloste : public Lomake, public ReskontranNaytto, public ReskontranNaytto2 {
    Q_OBJECT
public:
    explicit formResTuloste(QWidget* parent = nullptr);

    bool NaytaReskontra(Reskontrapaivitys& p) override;
    bool NaytaReskontra2(Tietokanta& tk, const QString& lista) override;
    void Ilmoitus(const QString& teksti) override;
    QString Tallennusnimi(const ReskontranLaji& laji) override;

    // The sub-ledger kind and the account of the single-account path.
    QString laji, tili;
    // The sub-ledger window's input for the printout header.
    ReskontranOtsikkotiedot otsikkotiedot;

    QLabel* lablTyyppi;
    QLabel* lblTili;
    QLabel* pnlDebet;
    QLabel* pnlKredit;
    QLabel* pnlSaldo;
    QTableView* gridReskontra;
    QPushButton* cmndLeike;
    QPushButton* cmndPaperille;
    QPushButton* cmndJatka;
    QPushButton* cmndKeskeyta;
    QMenu* menuTiedosto;
    QMenu* menuMuokkaa;

public slots:
    void cmndJatka_Click();
    void cmndKeskeyta_Click();
    void cmndLeike_Click();
    void cmndPaperille_Click();
    void menuTiedostoTallenna_Click();
    void menuMuokkaaPoista_Click();
    void menuMuokkaaLisaa_Click();
    void mnuMuokkaaAakkosta_Click();

private:
    bool Nayta(const QString& otsikko, bool valikot);
    void PaivitaSummat();
    Reskontrapaivitys* p_ = nullptr;
    Reskontrapaivitys oma_;  // the single-account path's table as read
    Tietokanta* tk_ = nullptr;
    QString taulu_;
    bool paivitys_ = false;  // the update list is on screen
    bool muutettu_ = false;  // the list was edited, inserted into, shortened or sorted
    ReskontraMalli* malli_;
    QList<QAction*> jarjestykset_;
    QAction* jarjesta_;
};
