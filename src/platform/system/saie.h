#pragma once
// Every thread the program starts is a Saie. The thread that starts one is
// its owner: whatever the thread must do on the owner's side (a question to
// the user, a problem report, anything that builds a window) it hands over
// with OmistajanSaikeella and waits, and the owner runs it whenever it waits
// for the thread (Liity, a hand-over's Ota) or serves it itself (Palvele).
// The forms interface (UI()) and the error logger hand their work over this
// way on every such thread, so no dialog is ever built off the window
// thread; a thread started from a Saie hands on to that one, which hands on
// to its own owner, up to the window thread.
//
// A stopped owner (Hylkaa) answers no more: every waiting and later
// hand-over returns false at once, and the asker goes on with a neutral
// answer. The thread is joined before the Saie goes (the destructor stops
// answering and joins).
#include <functional>
#include <memory>
#include <thread>

class Saie {
public:
    Saie();
    // Starts `tyo` on a new thread owned by the calling thread.
    explicit Saie(std::function<void()> tyo);
    // Stops answering and joins.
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
    // Called on the thread whenever it hands something over, so an owner
    // waiting on a condition of its own wakes up to serve it. Set before
    // Aloita.
    void AsetaHerattaja(std::function<void()> herattaja);
    // Answers no more: what waits and what is handed over later gets false.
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
