#pragma once
// Users and passwords (main user only): names can be added, changed and
// deleted; a stored password shows as a fixed mask and is never read back,
// a typed one replaces it at "&Tallenna". Rows left untouched keep their hash.
#include "company/kirjautuminen.h"
#include "platform/forms/lomake.h"

class QPushButton;
class QTableWidget;

class frmSalaSanat : public Lomake {
    Q_OBJECT
public:
    explicit frmSalaSanat(QWidget* parent = nullptr);
    ~frmSalaSanat() override;
    QTableWidget* grd;
    QPushButton* cmdTallenna;
    QPushButton* cmdPeruuta;
    // The rows as they stand (the trailing empty row left out).
    QList<KayttajaRivi> Rivit() const;
public slots:
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
private:
    void LisaaRivi(const KayttajaRivi& r);
    void VarmistaTyhjaRivi();
    bool eventFilter(QObject* o, QEvent* e) override;
    bool eiTapahtumia_ = false;
};
