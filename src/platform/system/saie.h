#pragma once
// Every thread the program starts is a Saie. The thread that starts one is
// its owner: whatever the thread must do on the owner's side (a question to
// the user, a problem report, anything that builds a window) it hands over
// with OmistajanSaikeella and waits, and the owner runs it whenever it
// waits: in every wait of this layer (Liity, OdotaHetki, a hand-over's Anna
// or Ota, an Odotuspaikka of its own, its own OmistajanSaikeella) the
// waiting thread runs what any thread it started hands over, or serves them
// itself (Palvele). So a helper's report never waits on an owner blocked
// for the helper's own work. The forms interface (UI()) and the error
// logger hand their work over this way on every such thread, so no dialog
// is ever built off the window thread; a thread started from a Saie hands
// on to that one, which hands on to its own owner, up to the window thread.
//
// A stopped thread (Hylkaa) is answered no more: every waiting and later
// hand-over returns false at once, and the asker goes on with a neutral
// answer. The stop ends the whole tree: the threads it started are stopped
// too, and every wait of this layer on those threads ends at once (Anna
// and Ota throw LuovutusPysaytetty, an Odotuspaikka answers false); only
// Liity still waits for the thread to end. The thread is joined before the
// Saie goes (the destructor stops it and joins).
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Saie {
public:
    Saie();
    // Starts `tyo` on a new thread owned by the calling thread.
    explicit Saie(std::function<void()> tyo);
    // Stops it and joins.
    ~Saie();
    Saie(const Saie&) = delete;
    Saie& operator=(const Saie&) = delete;

    // Starts `tyo` (once). An exception `tyo` lets out is thrown from Liity.
    void Aloita(std::function<void()> tyo);
    bool Aloitettu() const { return saie_.joinable(); }
    // The thread has ended (its work returned or threw), or none runs.
    bool Loppunut() const;

    // Runs, on this thread, what the thread has handed over and waits for;
    // true when something was run.
    bool Palvele();
    // Something waits to be run by Palvele.
    bool Odottaa() const;
    // Stops the thread and every thread under it: what waits and what is
    // handed over later gets false, and their waits end.
    void Hylkaa();
    // Waits up to `ms` milliseconds for the thread to end, running what it
    // hands over meanwhile; true when it has ended (then Liity joins at once).
    bool OdotaHetki(int ms);
    // Waits for the thread to end, running what it hands over meanwhile,
    // and joins; rethrows what the work let out. Safe to call again.
    void Liity();

    struct Yhteinen;

private:
    std::shared_ptr<Yhteinen> y_;
    std::thread saie_;
};

// Runs `tehtava` on the owner's side of the calling thread and waits for it
// to end: on a thread started by Saie it is handed to the owner; on any
// other thread (the window thread) it runs here. False when the owner
// answers no more (nothing was run). An exception of `tehtava` is thrown
// here. The owner may stop answering while `tehtava` runs (a question's
// box still open when its listing is closed): the asker then goes on, so
// `tehtava` keeps by value what it reads and writes (a shared answer).
bool OmistajanSaikeella(const std::function<void()>& tehtava);
// The calling thread was started by Saie (and hands its window work over).
bool OnSaie();
// The calling thread has been stopped (its Saie's Hylkaa, or a stop above it).
bool SaiePysaytetty();

struct SaikeenOdotus;

// Where threads wait for a condition of state they share, in place of a
// condition variable: a thread waiting here runs meanwhile what the threads
// it started hand over, and its wait ends when it is stopped.
class Odotuspaikka {
public:
    Odotuspaikka() = default;
    Odotuspaikka(const Odotuspaikka&) = delete;
    Odotuspaikka& operator=(const Odotuspaikka&) = delete;

    // With `l` held (the lock of what `valmis` reads): waits until
    // `valmis()`, which is checked under `l`; true then, false when the
    // waiting thread was stopped first. `l` is let go while this waits and
    // while it runs a hand-over.
    bool Odota(std::unique_lock<std::mutex>& l, const std::function<bool()>& valmis);
    // The same for at most `aika`: false also when the time ran out.
    bool OdotaEnintaan(std::unique_lock<std::mutex>& l, std::chrono::milliseconds aika,
                       const std::function<bool()>& valmis);
    // Wakes whoever waits here to look again: called after each change of
    // what they wait for (with the lock held or after it).
    void Herata();

private:
    bool odota(std::unique_lock<std::mutex>& l, const std::chrono::steady_clock::time_point* loppu,
               const std::function<bool()>& valmis);

    std::mutex m_;
    std::vector<std::shared_ptr<SaikeenOdotus>> odottajat_;
};
