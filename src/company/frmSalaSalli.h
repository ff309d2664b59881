#pragma once
// The rights of the named users to the companies: choose a user, tick the
// companies that user may open. The ticks of the chosen user are saved when
// another user is chosen and with "&Tallenna"; "&Poistu" discards the rest.
#include "company/oikeudet.h"
#include "platform/forms/lomake.h"

class QListWidget;
class QPushButton;
class QTableWidget;

class frmSalaSalli : public Lomake {
    Q_OBJECT
public:
    explicit frmSalaSalli(QWidget* parent = nullptr);
    QListWidget* lstHenkilot;
    QTableWidget* grd;
    QPushButton* cmdRastitaKaikki;
    QPushButton* cmdPoistaKaikkiRastit;
    QPushButton* cmdTallenna;
    QPushButton* cmdPoistu;
    // The grid's rows with their ticks.
    QList<SallittuRivi> Rivit() const;
public slots:
    void lstHenkilot_Click();
    void cmdTallenna_Click();
    void cmdRastitaKaikki_Click();
    void cmdPoistaKaikkiRastit_Click();
private:
    void Nayta(const QList<SallittuRivi>& rivit);
    void AsetaKaikki(bool sallittu);
    QString valittu_;
    QList<SallittuRivi> rivit_;
};
