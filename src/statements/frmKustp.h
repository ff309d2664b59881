/*
 * The register window works on live data: it holds a database and a record set for as long as it
 * is open, and its grid edits through them. The setting window holds no data of its own beyond its
 * check box, read from a file at opening and written on OK.
 */
#pragma once
// The cost-centre register window "Kustannuspaikkojen perustaminen" and the
// mandatory-cost-centre setting "Määritä kustannuspaikan perustamispakko".
#include "platform/forms/lomake.h"

#include <memory>

class DataGrid;
class QCheckBox;
class QPushButton;
class Tietokanta;
class Tietue;

class frmKustpPerustaminen : public Lomake {
    Q_OBJECT
public:
    explicit frmKustpPerustaminen(QWidget* parent = nullptr);
    ~frmKustpPerustaminen() override;

    DataGrid* grd;
    QPushButton* cmdLisaaKaytetyt;
    QPushButton* cmdClipille;
    QPushButton* cmdClipilta;
    QPushButton* cmdPaperille;
    QPushButton* cmdTyhjenna;
    QPushButton* cmdPoistu;

public slots:
    void cmdLisaaKaytetyt_Click();
    void cmdClipille_Click();
    void cmdClipilta_Click();
    void cmdPaperille_Click();
    void cmdTyhjenna_Click();
    void cmdPoistu_Click();

private:
    void Sido();
    // Declared before dat_ so that it is destroyed after it.
    std::unique_ptr<Tietokanta> db_;
    std::unique_ptr<Tietue> dat_;
};

class frmKustpPakko : public Lomake {
    Q_OBJECT
public:
    explicit frmKustpPakko(QWidget* parent = nullptr);

    QCheckBox* chkPakko;
    QPushButton* cmOK;
    QPushButton* cmdPeruuta;

public slots:
    void cmOK_Click();
    void cmdPeruuta_Click();
};
