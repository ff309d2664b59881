#pragma once
// The splash window shown while the company list opens.
#include <QWidget>

class formAloitus : public QWidget {
    Q_OBJECT
public:
    explicit formAloitus(QWidget* parent = nullptr);
};
