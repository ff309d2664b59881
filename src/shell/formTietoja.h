#pragma once
// The about box: product, version and contact text, and the web and support
// buttons (enabled while their routines are registered).
#include "platform/forms/lomake.h"

class QLabel;
class QPushButton;

class formTietoja : public Lomake {
    Q_OBJECT
public:
    explicit formTietoja(QWidget* parent = nullptr);
    QLabel* lablVersio;
    QLabel* lblPilvi;
    QLabel* lblViesti;
    QPushButton* cmndOK;
};
