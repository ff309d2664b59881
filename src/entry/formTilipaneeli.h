#pragma once
// The debit and credit account panels "Debettili" (formDebet) and
// "Kredittili" (formKredit): twins over the account list view of the
// session, each following its side of the journal's current row.
#include "platform/forms/lomake.h"

#include <QHash>
#include <memory>

class DataGrid;
class QAction;
class QFrame;
class QMenu;
class Tietue;
struct GridinAsettelu;

class formTilipaneeli : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formTilipaneeli(bool kredit, QWidget* parent = nullptr);
    ~formTilipaneeli() override;

    bool Kredit() const { return kredit_; }
    QFrame* Paneeli;        // Panel3D2 / Panel3D3
    DataGrid* grid;         // gridDebettili / gridKredittili
    // The view recordset (dataDebetNaytto / dataKreditNaytto) and the chart
    // recordset (dataDebettili / dataKredittili); null while unbound.
    Tietue* Naytto() const { return naytto_.get(); }
    Tietue* Tilikartta() const { return tilikartta_.get(); }

    QAction* Valikko(const QString& nimi) const { return valikot_.value(nimi); }
    QMenu* menuMuokkaa;

    // Binds both recordsets again (after a view rebuild) and sets the grid up.
    void Sido();
    // Grid set-up: number formats, widths and visibility from the layout.
    void AlustaGridi();
    // Copies the grid's columns into the remembered layout.
    void TallennaAsettelu();
    // Entry mode enables the chart upkeep menus.
    void AsetaKirjaustila(bool paalla);
    // Moves the view to the account; false when it has none (the view stays).
    bool Etsi(const QString& tili);
    QString NykyinenTili() const;

    // Menu handlers.
    void PoistaTili();
    void MuutaTili();
    void SarakkeetAlkuasetelmaan();
    void EtsiAlv10(bool seuraava);
    void KopioiAlv10();
    void PoistaHaamuenterit();
    void gridi_DblClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void rakennaValikot();
    GridinAsettelu& asettelu() const;
    int& latautuu() const;

    bool kredit_;
    std::unique_ptr<Tietue> naytto_, tilikartta_;
    QHash<QString, QAction*> valikot_;
};

// Positions the panels and the journal window's account display on the
// current row's accounts ("" or "****" = the row's own Debet / Kredit).
void PaivitaDebetGridi(const QString& tili = QString());
void PaivitaKreditGridi(const QString& tili = QString());
void AlustaDebetGridi();
void AlustaKreditGridi();

// Accounts added while keying: the single-account dialog, and several
// accounts at once through the several-accounts dialog (filled with the
// caller's rows); the accepted accounts are stored in one transaction and
// both panels stand on the first of them.
struct LisattavaTili;
void LisaaTiliKirjaustilassa();
void LisaaUseampiTiliKirjaustilassa(const std::vector<LisattavaTili>& rivit);
// The storing step alone (the dialog's accepted rows).
void LisaaTilitPaneeleihin(const std::vector<LisattavaTili>& rivit);
