#pragma once
// The main window of an open period: the MDI frame with its status panels,
// the pause and recentre buttons and a small menu (exit, work phases, period
// and company switches with the list of opened periods, help).
#include "platform/forms/paaikkunarunko.h"

class QAction;
class QMenu;
class QPushButton;

class formMDI : public PaaikkunaRunko {
    Q_OBJECT
public:
    explicit formMDI(QWidget* parent = nullptr);

    QPushButton* cmdKeskitaIkkuna;
    QPushButton* cmdTauko;
    QAction* menuTiedostoLopeta;
    QAction* menuTyovaiheOma;
    QAction* mnuYrityksenPerustiedot;
    QAction* menuTyovaiheTpr;
    QAction* menuTyovaiheTka;
    QAction* menuTyovaiheAva;
    QAction* menuTyovaihePvk;
    QAction* menuYritysVaihdaTilikausi;
    QAction* menuYritysVaihda;
    QAction* menuOhjeTietoja;
    QMenu* menuYritys;

    // The load: place, list of opened periods, currency, caption, and the
    // journal chosen in the chooser opened in the journal phase.
    void Form_Load();

public slots:
    void cmdKeskitaIkkuna_Click();
    void cmdTauko_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int keskitysLaskuri_ = 0;
};

// Makes and shows the main window (Form_Load included); the window itself.
formMDI* NaytaPaaikkuna();
// The currency word of the period's OmatTiedot, "" when empty or unreadable.
QString LueRahayksikko(const QString& tietokanta);
// The window-place files that the recentre question deletes.
QStringList IkkunapaikkaTiedostot();
