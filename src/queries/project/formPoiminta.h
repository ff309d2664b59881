#pragma once
// "Projektituloste": the sources, the condition, the currency, the
// destination and the totals of the project report, and the editable group
// definitions. OK picks the rows and prints them or copies them to the
// clipboard; the choices are kept in "poiminta.oma" and can be saved and
// read as named definitions ("pro_" + name, with the groups as "pry_" + name).
#include "platform/forms/lomake.h"
#include "queries/project/poiminta.h"

#include <array>
#include <memory>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Tietue;

class formPoiminta : public Lomake {
    Q_OBJECT
public:
    explicit formPoiminta(QWidget* parent = nullptr);
    ~formPoiminta() override;

    QLineEdit* textOtsikko = nullptr;
    std::array<QLineEdit*, 6> txt{};
    std::array<QPushButton*, 6> cmdSelaa{};
    std::array<QListWidget*, 6> lst{};
    QComboBox* listKentta = nullptr;
    QComboBox* listOperaattori = nullptr;
    QLineEdit* textEtsittava = nullptr;
    QLineEdit* txtTilit = nullptr;
    QRadioButton* optMk = nullptr;
    QRadioButton* optEuro = nullptr;
    QRadioButton* optPaperille = nullptr;
    QRadioButton* optLeikepoydalle = nullptr;
    QCheckBox* chkPvkt = nullptr;
    QCheckBox* chkSaldot = nullptr;
    QCheckBox* chkRyhmasaldot = nullptr;
    DataGrid* grdRyhmasaldot = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPeruuta = nullptr;
    QPushButton* cmdLueMaarittely = nullptr;
    QPushButton* cmdTallennaMaarittely = nullptr;

    PoimintaValinnat Valinnat() const;
    void AsetaValinnat(const PoimintaValinnat& v);
    std::array<QStringList, 6> Listat() const;

public slots:
    void txt_Change(int i);
    void cmdSelaa_Click(int i);
    void cmdOK_Click();
    void cmdLueMaarittely_Click();
    void cmdTallennaMaarittely_Click();

private:
    void yhdistaRyhmat(const QString& polku);
    std::unique_ptr<Tietokanta> ryhmaDb_;
    std::unique_ptr<Tietue> ryhmaRs_;
};

// "poiminta.oma" of the company folder.
QString PoimintaValintaTiedosto();
// Runs the report with the choices (the window's OK after its checks):
// false when nothing was picked ("Ei tulostettavaa" told) or the run failed.
bool AjaProjektituloste(const PoimintaValinnat& v, const std::array<QStringList, 6>& listat);
