#pragma once
// "Graafin määrittelyt": titles, type, vertical-axis range and grid lines of
// the graph in the window gMaariteltavaGraafi names. OK writes them back and
// redraws; Peruuta changes nothing. A failure is shown in a message box and
// the dialog stays open.
#include "platform/forms/lomake.h"

#include <QPointer>
#include <functional>

class grafGraafi;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class formGraafinMaarittelyt : public Lomake {
    Q_OBJECT
public:
    explicit formGraafinMaarittelyt(QWidget* parent = nullptr);

    QLineEdit* textOtsikko;
    QLineEdit* textPystyteksti;
    QLineEdit* textVaakateksti;
    QRadioButton* optiViiva;
    QRadioButton* opti2Dpylvas;
    QRadioButton* opti3Dpylvas;
    QRadioButton* optiNollaMukana;
    QRadioButton* optiPienimmastaSuurimpaan;
    QRadioButton* optiArvostaArvoon;
    QLineEdit* textArvosta;
    QLineEdit* textArvoon;
    QCheckBox* chkVaakasuoraan;
    QCheckBox* chkPystysuoraan;
    QPushButton* cmndOK;
    QPushButton* cmndPeruuta;

public slots:
    void cmndOK_Click();
    void cmndPeruuta_Click();

private:
    void Form_Load();
    // Runs a handler; a failure is shown with the exclamation icon.
    void Yrita(const std::function<void()>& kasittelija);
    // The graph being edited; a failure when its window is not loaded.
    grafGraafi& Graafi() const;

    QPointer<grafGraafi> graafi_;
};
