#pragma once
// A listing to screen written while its window shows it. The listing's
// routine runs on a worker thread with its own read-only connection to the
// period file: it reads its rows once, in order, formats each line and hands
// it on; the lines go into the screen-listing file through a temporary
// beside it (Tekstikirjoittaja), which becomes the file when the listing is
// whole. The first page is written to the disk as soon as it is made, so
// the window opens on it at once and follows the temporary as it grows;
// everything else about the listing (its bytes, its file, paper from the
// window) is as when it was written whole first.
//
// Stopping: the window's close (or its stop command) stops the worker at its
// next line or its next step in the engine and waits for it; the temporary
// goes with the unfinished writer, so a stopped listing leaves no file and
// the screen-listing file keeps the previous listing. A question the worker
// asks (a message box) is shown by the window thread while the worker waits
// for the answer; a stop answers it neutrally.
//
// A failure inside the worker is reported on the window thread with the
// routine's step, as its Suojaa would have reported it.
#include "output/sivuajo.h"
#include "platform/db/virhe.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Tekstinakyma;
class Tietokanta;

// One line of the listing (no line end). When the listing has been stopped
// it throws (an exception of the machinery's own, not Virhe), so every
// routine ends at its next line; it answers true otherwise.
using Ruuturivi = std::function<bool(const QString& rivi)>;
// The listing's routine on the worker: reads `db` and hands every line to
// `rivi` in order. True when the listing is to be shown (false: the routine
// said why not, e.g. nothing to list; what it wrote still becomes the file,
// as when the same routine writes the file itself).
using RuudunKirjoittaja = std::function<bool(Tietokanta& db, const Ruuturivi& rivi)>;

// A line already in the listing file's bytes (Windows-1252, as Ruuturivi
// would write its text; no line feed in it): counted and stopped as one
// Ruuturivi line. For a routine that makes its lines as bytes.
using Ruututavut = std::function<bool(QByteArrayView rivi)>;
using RuudunTavukirjoittaja = std::function<bool(Tietokanta& db, const Ruuturivi& rivi, const Ruututavut& tavut)>;

class Ruutuajo : public Sivuajo {
    Q_OBJECT
public:
    // Lines of the first page: written to the disk as one piece at once.
    static constexpr qint64 kEnsimmainenSivu = 200;

    // Opens `tietokanta` read-only (on this thread, through the door) and
    // starts writing the listing into `polku`, a work file of the run (it is
    // put in place without waiting for the disk). Throws Virhe when the
    // database cannot be opened; nothing is started then. `seurataan`: a
    // window will follow the temporary (Kesken()); the listing then takes
    // its file's name only once the window has said Avattu().
    Ruutuajo(const QString& tietokanta, const QString& polku, RuudunKirjoittaja kirjoita, Ruutuvaihe vaihe,
             bool seurataan = false);
    // The same for a routine that may also hand lines as bytes.
    Ruutuajo(const QString& tietokanta, const QString& polku, RuudunTavukirjoittaja kirjoita, Ruutuvaihe vaihe,
             bool seurataan = false);
    // Stops the worker and waits for it.
    ~Ruutuajo() override;
    Ruutuajo(const Ruutuajo&) = delete;
    Ruutuajo& operator=(const Ruutuajo&) = delete;

    // OdotaAlkua (Sivuajo) waits until the first page is in the file (the
    // whole listing, when shorter; with a follower it then waits for
    // Avattu()), or the worker has ended without a listing to show; the
    // worker's questions are answered meanwhile.
    // Waits until the worker has ended (Loppui has been sent).
    void OdotaLoppua();
    // Pysayta (Sivuajo) stops the worker and waits for it; nothing more is
    // written.

    // The window following the listing has opened the temporary.
    void Avattu();
    // Opens the view on the listing as written so far, says Avattu(), and
    // keeps the view growing with it until the end (the whole listing then,
    // also the last lines of a stopped one). Throws Virhe as the view does.
    void Seuraa(Tekstinakyma& nakyma);

    // The screen-listing file the listing becomes.
    QString Polku() const { return polku_; }
    // The temporary being written, which a view follows; "" when the
    // worker ended before making it.
    QString Kesken() const;
    // The listing is whole in Polku() and its routine asked for it to be shown.
    bool Kokonaan() const { return Kokonainen() && naytetaan_; }
    // Loppunut, Pysaytetty (by the user before it was whole) and Riveja
    // (lines handed over so far) as Sivuajo keeps them.

    // Keeps the run's own work file the listing becomes (Polku()) while the
    // object lives: the window that follows the listing keeps it so, and it
    // goes with the window.
    void PidaTiedosto(OmaValiaikainen tiedosto) { tiedosto_ = std::move(tiedosto); }

    // Kasvoi: at most ten times a second while lines come; Loppui: once,
    // when the worker has ended, `kokonaan` when the listing is whole in its
    // file (Sivuajo).

private:
    bool tyo(const RuudunTavukirjoittaja& kirjoita);

    QString polku_;
    // Declared before the worker's state, so it goes only after the worker
    // has been stopped and joined.
    OmaValiaikainen tiedosto_;
    bool seurataan_ = false;
    std::unique_ptr<Tietokanta> db_;

    // Under Lukko().
    QString kesken_;
    bool alkuKirjoitettu_ = false;
    bool avattu_ = false;
    bool naytetaan_ = false;
};

// The window that shows a listing as it is written, set by the shell (the
// program's own notepad window). Returns the previous.
using RuutuajonNayttaja = std::function<void(std::shared_ptr<Ruutuajo> ajo)>;
RuutuajonNayttaja AsetaRuutuajonNayttaja(RuutuajonNayttaja nayttaja);

// A listing to screen over the period `tietokanta`, as se_RuudulleTiedostona
// (kohteet.h) shows one, written by `kirjoita` on a worker into the run's
// own work file of the kind `laji` in `kansio` (tyotiedostot.h; by default
// the screen-listing file "ruutu.tmp" of the company folder, which
// gRuutuTiedosto then names). When the user's viewer is the program's own
// window and the shell has set the window, it opens on the first page and
// fills while the user reads, and the window keeps the file; for any other
// viewer the listing is written whole first and then handed to it (another
// program gets a whole file). `ikkuna`: the window the listing always opens
// in, following it, whatever the viewer. False when nothing is shown.
bool se_RuudulleTaustalla(const QString& tietokanta, RuudunKirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                          const QString& kansio = QString(), const QString& laji = QString(),
                          const RuutuajonNayttaja& ikkuna = {});
// The same for a routine that may also hand lines as bytes.
bool se_RuudulleTaustalla(const QString& tietokanta, RuudunTavukirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                          const QString& kansio = QString(), const QString& laji = QString(),
                          const RuutuajonNayttaja& ikkuna = {});
