#pragma once
// The small window of a long run the user waits for: what is done so far in
// the run's own words ("Tiivistän tietokantaa: 120 000 / 1 000 000 riviä")
// and, only when the run may stop leaving the books as they were, the button
// "&Keskeytä".
//
// The run makes one for its length and hands its reports (Seuraa) to the
// routine that does the work; the routine knows nothing of windows. A run
// that ends before the delay never shows the window; once shown, it is
// redrawn at most ten times a second, so the counting costs nothing against
// the work. While it is up it is application-modal: the user's input
// reaches only it, so nothing else is started meanwhile, and the program's
// windows keep repainting. Esc and the close box stop the run as
// "&Keskeytä" does, or do nothing when the run cannot stop. The window goes
// when the object goes.
#include "platform/forms/lomake.h"
#include "platform/system/edistys.h"

#include <QElapsedTimer>

class QLabel;
class QPushButton;

class Odotusikkuna : public Lomake {
    Q_OBJECT
public:
    // `otsikko` the window's title, `teksti` what the run does ("Tiivistän
    // tietokantaa"), `yksikko` what it counts ("riviä"; "" none).
    Odotusikkuna(const QString& otsikko, const QString& teksti, const QString& yksikko, bool keskeytettava,
                 QWidget* parent = nullptr);

    QLabel* lblEdistys;
    QPushButton* cmdKeskeyta;  // nullptr when the run cannot stop

    // One report: `tehty` of `kaikki` (-1 unknown). False once the user
    // has asked to stop.
    bool Askel(qint64 tehty, qint64 kaikki = -1);
    // The reports of the run, for the routine that does the work.
    Edistys Seuraa();
    bool Pysaytetty() const { return pysaytetty_; }
    // The text of the last report, shown or not.
    QString Teksti() const;

    void cmdKeskeyta_Click();
    void reject() override;

    // How long a run goes on before the window shows, and the least time
    // between two redraws.
    static constexpr int kViiveMs = 500;
    static constexpr int kValiMs = 100;
    // Tests show it at once.
    void AsetaViive(int ms) { viive_ = ms; }

private:
    QString teksti_, yksikko_;
    qint64 tehty_ = 0, kaikki_ = -1;
    bool pysaytetty_ = false;
    int viive_ = kViiveMs;
    QElapsedTimer alusta_, piirretty_;
};
