#pragma once
// The company list: the first window after the login. Lists the companies
// the user may open, enters, creates and deletes them, and carries the
// program-level menus. Items whose windows live in higher layers are bound
// to named actions and stay greyed until those are registered.
#include "company/yritysluettelo.h"
#include "platform/forms/lomake.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableWidget;

class formYritykset : public QWidget {
    Q_OBJECT
public:
    explicit formYritykset(QWidget* parent = nullptr);
    ~formYritykset() override;

    QMenuBar* valikko;
    QTableWidget* gridYritykset;
    QLineEdit* txtEtsiYhtio;
    QPushButton* cmndEtsi;
    QPushButton* cmndEtsiNimella;
    QPushButton* cmndSiirryYritykseen;
    QPushButton* cmndLuoUusiYritys;
    QPushButton* cmndKatseleTilipuitteistoja;
    QPushButton* cmndMallitilikartat;
    QPushButton* cmndKeskita;
    QAction* menuSalasanaAseta;
    QAction* menuSalasanaKayttajat;
    QAction* menuSalasanaOikeudet;
    QAction* menuSalasanaVaihda;
    QAction* menuDebug;

    // Builds the list again, keeping the current folder when it is still there.
    void LataaYrityksetFormi();
    const QList<YritysRivi>& Rivit() const { return rivit_; }
    int NykyinenRivi() const;

public slots:
    void SiirryYritykseen();
    void LuoUusiYritys();
    void Etsi(bool vainNimella);
    void PoistaYritys();
    void Keskita();
    void mnuTiedostoKorjaa_Click();
    void mnuTiedostoTiivista_Click();
    void mnuTiedostoPelastaTietokanta_Click();
    void menuTrimmaaKustannuspaikka_Click();
    void menuTrimmaaTilinumerot_Click();
    void mnuLeikepoydalle_Click();
    void TaulukkojenFontti();
    void TaulukkojenTaustavari();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void RakennaValikot();
    QString ValitseQop(const QString& otsikko);
    QList<YritysRivi> rivit_;
    int keskitaPainettu_ = 0;
};

// The new-company dialog.
class formLuoUusiYritys : public Lomake {
    Q_OBJECT
public:
    explicit formLuoUusiYritys(QWidget* parent = nullptr);
    QLineEdit* textYrityksenNimi;
    QLineEdit* textHakemistonNimi;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;
public slots:
    void cmndOK_Click();
};

// Set while the program itself closes the company list (entering a company);
// any other close ends the program.
extern bool gYrityksetSuljetaanTahallaan;
