#pragma once
// "Poista ALV-tilejä": the rates of a period database's chart, of which the
// user marks those to remove (frmPoistaALVtileja), and the lists of accounts
// to confirm (frmPoistaALVtilejaKysy). The work is done by alvtilipoisto.
#include "platform/forms/lomake.h"
#include "taxaccount/alvtilisaannot.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmPoistaALVtileja : public Lomake {
    Q_OBJECT
public:
    explicit frmPoistaALVtileja(const QString& qop, QWidget* parent = nullptr);
    QLineEdit* txtQop;
    QTableWidget* grd;
    QLabel* lblInfo;
    QPushButton *cmdOK, *cmdPeruuta;
    QStringList MerkitytKannat() const;

public slots:
    void cmdOK_Click();
};

class frmPoistaALVtilejaKysy : public Lomake {
    Q_OBJECT
public:
    // `vainTieto`: the list of accounts left undeleted, with one "OK" button.
    frmPoistaALVtilejaKysy(const QString& otsikko, const std::vector<KarttaTili>& lista, bool vainTieto,
                           QWidget* parent = nullptr);
    QTableWidget* grd;
    QLabel* lblVinkki;
    QPushButton *cmdOK, *cmdPeruuta, *cmdPaperille, *cmdClipille;
    // The rows left in the list.
    std::vector<KarttaTili> Lista() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<KarttaTili> lista_;
};

// The named action "ValmisteleALVtilienPoisto": the window on the given period database.
void ValmisteleALVtilienPoisto(const QString& qop);
