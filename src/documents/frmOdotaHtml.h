#pragma once
// The small window shown while the period report is written: a counter that
// rises at every step of work, so the user sees that the work goes on, and a
// button that stops the report.
#include "platform/forms/lomake.h"

#include <QElapsedTimer>

class QEventLoop;
class QLabel;
class QPushButton;
class Ruutuajo;

class frmOdotaHtml : public Lomake {
    Q_OBJECT
public:
    explicit frmOdotaHtml(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lblNumero;
    QPushButton* cmdKeskeyta;

    // One step: the count rises; the label is redrawn and the events handled
    // at most every 100 ms, so a report of a million rows is not slowed by it.
    // The window is application-modal: the user's input reaches only it, so
    // nothing else is started meanwhile. False once the user has stopped.
    bool Askel();
    // Waits for the report's worker to end, the counter showing the lines it
    // has written; the stop button (or Esc) tells it to stop at once, the
    // window says "Keskeytetään..." meanwhile, and the wait ends when it has.
    void Odota(Ruutuajo& ajo);
    void cmdKeskeyta_Click();
    // Esc and the close box stop the report too; the window stays up until
    // the report has unwound.
    void reject() override;
    qint64 Maara() const { return maara_; }

private:
    qint64 maara_ = 1;
    bool keskeytetty_ = false;
    QElapsedTimer piirretty_;
    Ruutuajo* ajo_ = nullptr;
    QEventLoop* silmukka_ = nullptr;
};
