#pragma once
// "Omatulosteen määrittely": a column report of a stored query's result —
// up to ten columns (field, heading, width in cm, alignment and format),
// three titles, the font size and the report's name in the menu — kept in
// "SQL<n>tuloste<k>.oma" and printed by the custom-layout printer.
#include "platform/forms/lomake.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The nine alignment entries and their printer codes.
const QStringList& OmatulosteTasaukset();
QString OmatulosteKoodi(const QString& tasaus);
// The total printed width: every width above zero plus the 0.1 cm gap after it.
double OmatulosteLeveysYhteensa(const QStringList& leveydet);

class frmOmatuloste : public Lomake {
    Q_OBJECT
public:
    explicit frmOmatuloste(const QStringList& kentat, double kirjoittimenLeveys, QWidget* parent = nullptr);

    QLineEdit* txtMenuNimi = nullptr;
    QLineEdit* txtPaaotsikko = nullptr;
    QLineEdit* txtOtsikko2 = nullptr;
    QLineEdit* txtOtsikko3 = nullptr;
    QLineEdit* txtFonttikoko = nullptr;
    std::array<QComboBox*, 10> lstKentta{};
    std::array<QLineEdit*, 10> txtOtsikko{};
    std::array<QLineEdit*, 10> txtLeveys{};
    std::array<QComboBox*, 10> lstTabOhje{};
    QLabel* pnlLeveysYhteensa = nullptr;
    QLabel* pnlKirjoittimenLeveys = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdTestituloste = nullptr;
    QPushButton* cmdTallenna = nullptr;
    QPushButton* cmdPeruuta = nullptr;

    // "", "testituloste" or "tallenna" after the dialog closed (gPeruttu -1 for a cancel).
    QString Tulos() const { return tulos_; }
    // The printer's four lists: fields, headings, widths and codes, ten entries each with ";".
    std::array<QString, 4> Listat() const;

public slots:
    void lstKentta_Click(int i);
    void LaskeLeveysYhteensa();

private:
    QString tulos_;
};
