/*
 * Declares a dialog that gathers the user's choices into one MalliKausi, creates the period from
 * it and tells afterwards through Luotu whether that succeeded.
 */
#pragma once
// "Luo tilikausi": a new period from the model chart and frame of a
// company form.
#include "periods/yhtiomuodot.h"
#include "platform/forms/lomake.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class formYhtiomuodosta : public Lomake {
    Q_OBJECT
public:
    explicit formYhtiomuodosta(QWidget* parent = nullptr);
    QListWidget *listYhtiomuoto, *listTkaVuosi, *listWtrVuosi;
    QLineEdit *textYrityksenNimi, *textTilikausi, *textTiedostonNimi, *textUusiRunko, *textEkanPvknNimi;
    QLabel* lablHakemisto;
    QPushButton *cmndLuo, *cmndPeruuta, *cmdKatseleTilipuitteistoja, *cmdAvaaTilipuitteistotNettisivu;
    MalliKausi Kausi() const;
    bool Luotu() const { return luotu_; }
public slots:
    void listYhtiomuoto_Click();
    void cmndLuo_Click();
    void cmdKatseleTilipuitteistoja_Click();
private:
    QList<Yhtiomuoto> muodot_;
    // Element i belongs to row i of listTkaVuosi or listWtrVuosi, so list and widget must be
    // refilled together and never sorted separately.
    QList<Vuosimalli> tka_, wtr_;
    bool luotu_ = false;
};
