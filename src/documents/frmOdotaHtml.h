#pragma once
// The small window shown while the period report is written: a counter that
// rises at every step of work, so the user sees that the work goes on.
#include "platform/forms/lomake.h"

#include <QElapsedTimer>

class QLabel;

class frmOdotaHtml : public Lomake {
    Q_OBJECT
public:
    explicit frmOdotaHtml(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lblNumero;

    // One step: the count rises; the label is redrawn and the events handled
    // at most every 100 ms, so a report of a million rows is not slowed by it.
    void Askel();
    qint64 Maara() const { return maara_; }

private:
    qint64 maara_ = 1;
    QElapsedTimer piirretty_;
};
