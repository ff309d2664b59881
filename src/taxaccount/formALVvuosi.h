#pragma once
// "ALV-vuosi-ilmoitus": chooses up to two runs of months (company, period,
// first and last month) and prints the yearly VAT statement of them.
#include "platform/forms/lomake.h"
#include "taxaccount/alvvuosi.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class formALVvuosi : public Lomake {
    Q_OBJECT
public:
    explicit formALVvuosi(QWidget* parent = nullptr);

    QLineEdit* textYritys;
    QLineEdit* textVuosi;
    QComboBox* listYritys[2];
    QComboBox* listTilikausi[2];
    QComboBox* listKuusta[2];
    QComboBox* listKuuhun[2];
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

    void AsetaListTilikausi(int i);
    void AsetaKuustaKuuhun(int i);
    // The chosen journals of the rows, a row without periods left out.
    std::vector<AlvVuosiOsa> Valinnat() const;
    void TulostaALVvuosiIlmoitus();

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();

private:
    const AlvVuosiKausi* Kausi(int i) const;
    std::vector<AlvVuosiKausi> kaudet_;
    QStringList taulut_[2];  // the journals behind the month lists, by stored name
};
