#pragma once
// A work table filled while a grid shows it. The table's routine runs on a
// worker thread with its own read-only connection to the period file and
// the connection to the run's work database: it reads its rows once, in
// order, and appends the table's rows. What it has written is committed in
// pieces, the first page at once and then some ten times a second, so a
// grid over the table on a connection of its own shows the rows while the
// rest is written; the table's rows are those of the same routine run
// whole first, as it writes them in the same order.
//
// Stopping: Pysayta (the window's close) stops the routine at its next
// piece or its next step in the engine and waits for it; what the window
// keeps of the work file goes with the window. A failure inside the worker
// is reported on the window thread with the routine's step, as its Suojaa
// would have reported it. Whatever the routine asks or reports is shown by
// the window thread (Saie), and a stop answers it neutrally.
#include "output/ruutuajo.h"
#include "output/sivuajo.h"

#include <functional>
#include <memory>

class Tietokanta;

class Taulukkoajo : public Sivuajo {
    Q_OBJECT
public:
    // Rows of the first page: committed as soon as they are written.
    static constexpr qint64 kEnsimmainenSivu = 200;
    // Told by the routine after it has written rows: `riveja` is the number
    // of the table's rows written so far. Commits what is due; throws (an
    // exception of the machinery's own, not Virhe) once the run has been
    // stopped, so the routine ends there.
    using Kirjoitettu = std::function<void(qint64 riveja)>;
    // The routine: reads `lahde`, appends rows to its table in `tyo` (no
    // transaction of its own: the machinery holds one open) and answers the
    // number of rows it wrote in all.
    using Kirjoittaja = std::function<qint64(Tietokanta& lahde, Tietokanta& tyo, const Kirjoitettu& kirjoitettu)>;

    // Opens `lahde` read-only (on this thread, through the door) and starts
    // the routine over it and `tyo`, the work database that the caller made
    // with its table: the worker takes the connection and closes it when it
    // ends. Throws Virhe when the period cannot be opened; nothing is
    // started then.
    Taulukkoajo(const QString& lahde, std::unique_ptr<Tietokanta> tyo, Kirjoittaja kirjoita, Ruutuvaihe vaihe);
    // Stops the worker and waits for it.
    ~Taulukkoajo() override;
    Taulukkoajo(const Taulukkoajo&) = delete;
    Taulukkoajo& operator=(const Taulukkoajo&) = delete;

    // OdotaAlkua (Sivuajo) waits until the first page is committed (the
    // whole table, when shorter) or the worker has ended; Pysayta stops the
    // worker and waits for it, and nothing more is written.

    // Waits until the worker has ended (Loppui has been sent), the
    // hourglass on.
    void OdotaLoppua();

    // Riveja (Sivuajo): rows committed so far, which another connection
    // sees. The table is whole and committed:
    bool Kokonaan() const { return Kokonainen(); }

    // Kasvoi: at most ten times a second while rows come, and once more for
    // the last rows; Loppui: once, when the worker has ended, `kokonaan`
    // when the table is whole (Sivuajo).

private:
    qint64 tyo(const Kirjoittaja& kirjoita);

    std::unique_ptr<Tietokanta> lahde_;
    std::unique_ptr<Tietokanta> tyo_;
};
