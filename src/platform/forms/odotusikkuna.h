#pragma once
// The small window of a long run the user waits for: what is done so far in
// the run's own words ("Tiivistän tietokantaa: 120 000 / 1 000 000 riviä")
// and, only when the run may stop leaving the books as they were, the button
// "&Keskeytä".
//
// The caller of a run makes one for the run's length and hands its reports
// (Seuraa) to the routine that does the work; the routine knows nothing of
// windows, and this header includes no Qt Widgets, so a routine module may
// make one. A run that ends before the delay never shows the window; once
// shown, it is redrawn at most ten times a second, so the counting costs
// nothing against the work. While it is up it is application-modal: the
// user's input reaches only it, so nothing else is started meanwhile, and
// the program's windows keep repainting. Esc and the close box stop the run
// as "&Keskeytä" does, or do nothing when the run cannot stop. The window
// (named "frmOdotus", its text "lblEdistys", its button "cmdKeskeyta") goes
// when the object goes.
#include "platform/system/edistys.h"

#include <QString>
#include <memory>

class QWidget;

class Odotusikkuna {
public:
    // `otsikko` the window's title, `teksti` what the run does ("Tiivistän
    // tietokantaa"), `yksikko` what it counts ("riviä"; "" none).
    Odotusikkuna(const QString& otsikko, const QString& teksti, const QString& yksikko, bool keskeytettava);
    ~Odotusikkuna();
    Odotusikkuna(const Odotusikkuna&) = delete;
    Odotusikkuna& operator=(const Odotusikkuna&) = delete;

    // One report: `tehty` of `kaikki` (-1 unknown). False once the user has
    // asked to stop.
    bool Askel(qint64 tehty, qint64 kaikki = -1);
    // The reports of the run, for the routine that does the work.
    AjonEdistys Seuraa();
    bool Pysaytetty() const;
    // The next phase of the run in its own words; the count starts again.
    void AsetaTeksti(const QString& teksti, const QString& yksikko);
    // The text of the last report, shown or not.
    QString Teksti() const;
    // The window, made at once and shown only when the run lasts.
    QWidget* Ikkuna() const;

    // How long a run goes on before the window shows, and the least time
    // between two redraws.
    static constexpr int kViiveMs = 500;
    static constexpr int kValiMs = 100;
    // Tests show it at once.
    void AsetaViive(int ms);
    // Shows the window now, painted, before the run's first report: for a
    // run the user is known to wait for (leaving a company).
    void NaytaHeti();
    // A line of its own under the count ("Odota..."; "" none), named
    // "lblLisa".
    void AsetaLisarivi(const QString& teksti);

private:
    class frmOdotus;
    std::unique_ptr<frmOdotus> w_;
};

// Makes this window the one a save on the window thread shows while it waits
// for the readers of its file (Tallennusodotus of the database layer):
// titled "Tallennus", "Tallennan..." and what the save waits for on a line
// of its own. Installed at start-up.
void AsennaTallennusodotus();
