#include "platform/system/saie.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

struct Saie::Yhteinen {
    struct Tehtava {
        std::function<void()> tee;
        bool tehty = false;
        std::exception_ptr virhe;
    };
    mutable std::mutex m;
    std::condition_variable cv;
    std::deque<std::shared_ptr<Tehtava>> jono;
    std::function<void()> herattaja;
    bool hylatty = false;
    bool loppunut = false;
    std::exception_ptr virhe;  // what the work let out
};

namespace {
thread_local Saie::Yhteinen* tOmistaja = nullptr;
}  // namespace

Saie::Saie() : y_(std::make_shared<Yhteinen>()) {}

Saie::Saie(std::function<void()> tyo) : Saie()
{
    Aloita(std::move(tyo));
}

Saie::~Saie()
{
    Hylkaa();
    if (saie_.joinable()) saie_.join();
}

void Saie::Aloita(std::function<void()> tyo)
{
    if (saie_.joinable()) return;
    saie_ = std::thread([y = y_, tyo = std::move(tyo)] {
        tOmistaja = y.get();
        std::exception_ptr virhe;
        try {
            tyo();
        } catch (...) {
            virhe = std::current_exception();
        }
        tOmistaja = nullptr;
        std::function<void()> herata;
        {
            const std::lock_guard<std::mutex> l(y->m);
            y->virhe = std::move(virhe);
            y->loppunut = true;
            herata = y->herattaja;
        }
        y->cv.notify_all();
        if (herata) herata();
    });
}

bool Saie::Loppunut() const
{
    if (!saie_.joinable()) return true;
    const std::lock_guard<std::mutex> l(y_->m);
    return y_->loppunut;
}

bool Saie::Odottaa() const
{
    const std::lock_guard<std::mutex> l(y_->m);
    return !y_->jono.empty();
}

void Saie::AsetaHerattaja(std::function<void()> herattaja)
{
    const std::lock_guard<std::mutex> l(y_->m);
    y_->herattaja = std::move(herattaja);
}

bool Saie::Palvele()
{
    bool tehty = false;
    for (;;) {
        std::shared_ptr<Yhteinen::Tehtava> t;
        {
            const std::lock_guard<std::mutex> l(y_->m);
            if (y_->jono.empty()) return tehty;
            t = std::move(y_->jono.front());
            y_->jono.pop_front();
        }
        // The asker waits for it, unless it is stopped meanwhile: the work
        // keeps what it uses in its own captures.
        std::exception_ptr virhe;
        try {
            t->tee();
        } catch (...) {
            virhe = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> l(y_->m);
            t->tehty = true;
            t->virhe = std::move(virhe);
        }
        y_->cv.notify_all();
        tehty = true;
    }
}

void Saie::Hylkaa()
{
    {
        const std::lock_guard<std::mutex> l(y_->m);
        y_->hylatty = true;
        y_->jono.clear();
    }
    y_->cv.notify_all();
}

bool Saie::OdotaHetki(int ms)
{
    if (!saie_.joinable()) return true;
    const auto loppu = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Palvele();
        std::unique_lock<std::mutex> l(y_->m);
        if (!y_->cv.wait_until(l, loppu, [&] { return y_->loppunut || !y_->jono.empty(); })) return false;
        if (y_->jono.empty()) return true;
    }
}

void Saie::Liity()
{
    if (!saie_.joinable()) return;
    for (;;) {
        Palvele();
        std::unique_lock<std::mutex> l(y_->m);
        y_->cv.wait(l, [&] { return y_->loppunut || !y_->jono.empty(); });
        if (y_->loppunut && y_->jono.empty()) break;
    }
    saie_.join();
    std::exception_ptr virhe;
    {
        const std::lock_guard<std::mutex> l(y_->m);
        virhe = std::exchange(y_->virhe, nullptr);
    }
    if (virhe) std::rethrow_exception(virhe);
}

bool OmistajanSaikeella(const std::function<void()>& tehtava)
{
    Saie::Yhteinen* y = tOmistaja;
    if (!y) {
        tehtava();
        return true;
    }
    auto t = std::make_shared<Saie::Yhteinen::Tehtava>();
    t->tee = tehtava;
    std::function<void()> herata;
    {
        const std::lock_guard<std::mutex> l(y->m);
        if (y->hylatty) return false;
        y->jono.push_back(t);
        herata = y->herattaja;
    }
    y->cv.notify_all();
    if (herata) herata();
    std::unique_lock<std::mutex> l(y->m);
    y->cv.wait(l, [&] { return t->tehty || y->hylatty; });
    if (!t->tehty) {
        // Stopped before it was run: it is not run any more.
        std::erase(y->jono, t);
        return false;
    }
    if (t->virhe) std::rethrow_exception(t->virhe);
    return true;
}

bool OnSaie()
{
    return tOmistaja != nullptr;
}
