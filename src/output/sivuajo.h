#pragma once
// A run beside the window: a routine on a worker thread (Saie), most often
// over a read-only connection of its own, while the window thread goes on.
// The listings to screen (Ruutuajo), the grids' work tables (Taulukkoajo),
// the searches and the account transactions' row file all run this way;
// this is the one place that starts, follows, stops and ends them.
//
// - Progress: the routine counts what it has made (AsetaRiveja); the window
//   thread hears of it at most ten times a second (Kasvoi).
// - The first page: the routine says when the window may open on what it
//   has made (AlkuValmis); OdotaAlkua waits for that, or for the end.
// - Questions and reports: whatever the routine asks or reports (UI(), the
//   error logger) is handed to the window thread and shown there while the
//   routine waits, whenever this object waits or its timer runs.
// - Stop: Pysayta answers what is asked neutrally from then on (also a
//   question whose box is still open), makes the routine throw at its next
//   check (TarkistaSeis), interrupts the engine's step of its connections
//   until the worker has ended, and joins. Keskeyta does the same without
//   waiting; the end then comes as Loppui.
// - The end: once, on the window thread, a failure the routine let out is
//   reported with the routine's step (as its Suojaa would have reported it;
//   not after a stop), and Loppui says whether the result is whole.
//
// The routine's connections close on the worker, under the lock a stop
// takes to interrupt them, so no interrupt meets a closed connection.
#include "platform/system/saie.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

class QTimer;

// The routine a failure is reported for.
struct Ruutuvaihe {
    long vaihe = 0;
    QString moduuli;
    QString rutiini;
};

class Sivuajo : public QObject {
    Q_OBJECT
public:
    struct Tyo {
        // The routine, on the worker: true when its result is whole. A stop
        // ends it where it next calls TarkistaSeis; what it lets out after a
        // stop is not reported.
        std::function<bool()> aja{};
        // Interrupts the step the engine is taking on the routine's
        // connections; called by the stopping thread under the lock, again
        // until the worker has ended. May be empty.
        std::function<void()> keskeyta{};
        // On the worker when the routine is over, under the lock: closes the
        // connections. May be empty.
        std::function<void()> sulje{};
        // The routine's count, where the routine keeps it itself (read on
        // any thread); empty: the count of AsetaRiveja.
        std::function<qint64()> laskuri{};
    };

    explicit Sivuajo(Ruutuvaihe vaihe, QObject* parent = nullptr);
    // Stops the worker and waits for it. A subclass whose routine uses its
    // members calls Pysayta in its own destructor.
    ~Sivuajo() override;
    Sivuajo(const Sivuajo&) = delete;
    Sivuajo& operator=(const Sivuajo&) = delete;

    // Starts the routine (once).
    void Aloita(Tyo tyo);

    // Waits until the first page is safe (AlkuValmis) or the worker has
    // ended; the worker's questions are answered meanwhile.
    void OdotaAlkua();
    // Waits until the worker has ended and Loppui has been sent; the
    // worker's questions are answered meanwhile and `joka100ms` (when given)
    // runs about ten times a second.
    void OdotaLoppua(const std::function<void()>& joka100ms = {});
    // Stops the worker and waits for it. Safe to call again.
    void Pysayta();
    // Stops the worker without waiting for it: it ends at its next check or
    // step, and Loppui follows.
    void Keskeyta();

    bool Loppunut() const { return loppunut_.load(); }
    // Stopped before the routine had ended.
    bool Pysaytetty() const { return pysaytetty_.load(); }
    // The routine's count so far.
    qint64 Riveja() const { return laskuri_ ? laskuri_() : riveja_.load(); }
    // The routine said its result is whole (after the end).
    bool Kokonainen() const { return loppunut_.load() && kokonaan_; }

    // The worker's side.
    bool Seis() const { return seis_.load(std::memory_order_relaxed); }
    // Throws (an exception of the machinery's own, not Virhe) once the run
    // has been stopped, so the routine ends there.
    void TarkistaSeis() const;
    void AsetaRiveja(qint64 n);
    // The window may open on what has been made.
    void AlkuValmis();

    // How Kasvoi speaks: `nollasta` also of a run that has made nothing yet;
    // `lopuksi` once more, before Loppui, of what came since the last.
    void AsetaKasvunIlmoitus(bool nollasta, bool lopuksi);

signals:
    // On the window thread, at most ten times a second while the count grows.
    void Kasvoi(qint64 riveja);
    // Once, on the window thread, when the worker has ended: `kokonaan` when
    // the routine's result is whole.
    void Loppui(bool kokonaan);

protected:
    // The lock and the condition the worker's state is kept under: a
    // subclass's own hand-shake (the window opened its file) uses them too.
    std::mutex& Lukko() const { return lukko_; }
    Odotuspaikka& Muuttui() { return muuttui_; }

private:
    void tyo(Tyo& t);
    void tarkista();
    void pysayta(bool odota);

    Ruutuvaihe vaihe_;
    QTimer* ajastin_ = nullptr;
    std::function<void()> keskeyta_;
    std::function<qint64()> laskuri_;
    Tyo tehtava_;

    mutable std::mutex lukko_;
    Odotuspaikka muuttui_;
    bool alku_ = false;
    bool kokonaan_ = false;
    bool ilmoitettu_ = false;
    bool kasvuLopuksi_ = false;
    std::exception_ptr virhe_;

    std::atomic<bool> seis_{false};
    std::atomic<bool> pysaytetty_{false};
    std::atomic<bool> loppunut_{false};
    std::atomic<qint64> riveja_{0};
    qint64 ilmoitettuRiveja_ = -1;
    // Declared last: stopped and joined before the rest goes.
    Saie saie_;
};
