#include "platform/system/saie.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <utility>

// Each thread's own: what wakes it wherever it waits in this layer, whether
// it has been stopped, and the threads it started (whose hand-overs it runs
// while it waits).
struct SaikeenOdotus {
    std::mutex m;
    std::condition_variable cv;
    std::uint64_t kerta = 0;  // grows at every wake-up
    bool seis = false;
    std::vector<std::shared_ptr<Saie::Yhteinen>> lapset;
};

struct Saie::Yhteinen {
    struct Tehtava {
        std::function<void()> tee;
        bool tehty = false;
        std::exception_ptr virhe;
    };
    mutable std::mutex m;
    // The asker waits here for its answer, the owner for the end.
    Odotuspaikka paikka;
    // The end, for an owner that has been stopped itself (it no longer
    // waits in the layer's way, only for the end).
    std::condition_variable loppui;
    std::deque<std::shared_ptr<Tehtava>> jono;
    bool hylatty = false;
    bool loppunut = false;
    std::exception_ptr virhe;  // what the work let out
    // The thread's own (made here, so a stop before the thread has begun
    // reaches it) and its owner's.
    const std::shared_ptr<SaikeenOdotus> oma = std::make_shared<SaikeenOdotus>();
    std::shared_ptr<SaikeenOdotus> omistaja;
};

namespace {
thread_local Saie::Yhteinen* tOmistaja = nullptr;
thread_local std::shared_ptr<SaikeenOdotus> tOdotus;

const std::shared_ptr<SaikeenOdotus>& TamanSaikeen()
{
    if (!tOdotus) tOdotus = std::make_shared<SaikeenOdotus>();
    return tOdotus;
}

void Heratä(SaikeenOdotus& o)
{
    {
        const std::lock_guard<std::mutex> l(o.m);
        ++o.kerta;
    }
    o.cv.notify_all();
}

// Runs what the thread of `y` has handed over; true when something was run.
bool Palvele(Saie::Yhteinen& y)
{
    bool tehty = false;
    for (;;) {
        std::shared_ptr<Saie::Yhteinen::Tehtava> t;
        {
            const std::lock_guard<std::mutex> l(y.m);
            if (y.jono.empty()) return tehty;
            t = std::move(y.jono.front());
            y.jono.pop_front();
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
            const std::lock_guard<std::mutex> l(y.m);
            t->tehty = true;
            t->virhe = std::move(virhe);
            y.paikka.Herata();
        }
        tehty = true;
    }
}

// Runs what any thread `o`'s thread started has handed over.
bool PalveleLapset(SaikeenOdotus& o)
{
    std::vector<std::shared_ptr<Saie::Yhteinen>> lapset;
    {
        const std::lock_guard<std::mutex> l(o.m);
        lapset = o.lapset;
    }
    bool tehty = false;
    for (const auto& y : lapset) tehty = Palvele(*y) || tehty;
    return tehty;
}

// Stops the thread of `y` and every thread under it.
void Pysayta(Saie::Yhteinen& y)
{
    {
        const std::lock_guard<std::mutex> l(y.m);
        y.hylatty = true;
        y.jono.clear();
        y.paikka.Herata();
    }
    std::vector<std::shared_ptr<Saie::Yhteinen>> lapset;
    {
        const std::lock_guard<std::mutex> l(y.oma->m);
        if (y.oma->seis) return;
        y.oma->seis = true;
        ++y.oma->kerta;
        lapset = y.oma->lapset;
    }
    y.oma->cv.notify_all();
    for (const auto& lapsi : lapset) Pysayta(*lapsi);
}

bool Pysaytetty(SaikeenOdotus& o)
{
    const std::lock_guard<std::mutex> l(o.m);
    return o.seis;
}
}  // namespace

// ---- Odotuspaikka ---------------------------------------------------------

bool Odotuspaikka::Odota(std::unique_lock<std::mutex>& l, const std::function<bool()>& valmis)
{
    return odota(l, nullptr, valmis);
}

bool Odotuspaikka::OdotaEnintaan(std::unique_lock<std::mutex>& l, std::chrono::milliseconds aika,
                                 const std::function<bool()>& valmis)
{
    const auto loppu = std::chrono::steady_clock::now() + aika;
    return odota(l, &loppu, valmis);
}

void Odotuspaikka::Herata()
{
    const std::lock_guard<std::mutex> l(m_);
    for (const auto& o : odottajat_) Heratä(*o);
}

bool Odotuspaikka::odota(std::unique_lock<std::mutex>& l, const std::chrono::steady_clock::time_point* loppu,
                         const std::function<bool()>& valmis)
{
    const std::shared_ptr<SaikeenOdotus> tama = TamanSaikeen();
    SaikeenOdotus& o = *tama;
    for (;;) {
        if (valmis()) return true;
        std::uint64_t kerta = 0;
        {
            const std::lock_guard<std::mutex> ol(o.m);
            if (o.seis) return false;
            kerta = o.kerta;
        }
        // What the threads this one started hand over runs before the wait
        // and whenever one hands over during it.
        l.unlock();
        const bool palveltiin = PalveleLapset(o);
        l.lock();
        if (palveltiin) continue;
        if (valmis()) return true;
        if (loppu && std::chrono::steady_clock::now() >= *loppu) return false;
        // Listed under `l`: a change made after the look above wakes it.
        {
            const std::lock_guard<std::mutex> pl(m_);
            odottajat_.push_back(tama);
        }
        l.unlock();
        {
            std::unique_lock<std::mutex> ol(o.m);
            const auto herattiin = [&] { return o.kerta != kerta || o.seis; };
            if (loppu)
                o.cv.wait_until(ol, *loppu, herattiin);
            else
                o.cv.wait(ol, herattiin);
        }
        l.lock();
        {
            const std::lock_guard<std::mutex> pl(m_);
            const auto i = std::find(odottajat_.begin(), odottajat_.end(), tama);
            if (i != odottajat_.end()) odottajat_.erase(i);
        }
    }
}

// ---- Saie -----------------------------------------------------------------

Saie::Saie() : y_(std::make_shared<Yhteinen>()) {}

Saie::Saie(std::function<void()> tyo) : Saie()
{
    Aloita(std::move(tyo));
}

Saie::~Saie()
{
    Hylkaa();
    if (saie_.joinable()) saie_.join();
    if (const std::shared_ptr<SaikeenOdotus> o = y_->omistaja) {
        const std::lock_guard<std::mutex> l(o->m);
        std::erase(o->lapset, y_);
    }
}

void Saie::Aloita(std::function<void()> tyo)
{
    if (saie_.joinable()) return;
    // The calling thread owns it: it runs the thread's hand-overs while it
    // waits, and its stop stops this one too (also when it has come first).
    const std::shared_ptr<SaikeenOdotus>& omistaja = TamanSaikeen();
    y_->omistaja = omistaja;
    bool omistajaSeis = false;
    {
        const std::lock_guard<std::mutex> l(omistaja->m);
        omistaja->lapset.push_back(y_);
        omistajaSeis = omistaja->seis;
    }
    if (omistajaSeis) Pysayta(*y_);
    saie_ = std::thread([y = y_, tyo = std::move(tyo)] {
        tOmistaja = y.get();
        tOdotus = y->oma;
        std::exception_ptr virhe;
        try {
            tyo();
        } catch (...) {
            virhe = std::current_exception();
        }
        tOmistaja = nullptr;
        {
            const std::lock_guard<std::mutex> l(y->m);
            y->virhe = std::move(virhe);
            y->loppunut = true;
            y->paikka.Herata();
        }
        y->loppui.notify_all();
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

bool Saie::Palvele()
{
    return ::Palvele(*y_);
}

void Saie::Hylkaa()
{
    Pysayta(*y_);
}

bool Saie::OdotaHetki(int ms)
{
    if (!saie_.joinable()) return true;
    const auto aika = std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> l(y_->m);
    if (y_->paikka.OdotaEnintaan(l, aika, [&] { return y_->loppunut; })) return true;
    // A stopped thread waits for the end only.
    if (SaiePysaytetty()) return y_->loppui.wait_for(l, aika, [&] { return y_->loppunut; });
    return false;
}

void Saie::Liity()
{
    if (!saie_.joinable()) return;
    {
        std::unique_lock<std::mutex> l(y_->m);
        // A stopped thread has stopped this one too: it only waits for the end.
        if (!y_->paikka.Odota(l, [&] { return y_->loppunut; })) y_->loppui.wait(l, [&] { return y_->loppunut; });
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
    {
        const std::lock_guard<std::mutex> l(y->m);
        if (y->hylatty) return false;
        y->jono.push_back(t);
    }
    // The owner wakes wherever it waits in this layer, and runs it there.
    if (y->omistaja) Heratä(*y->omistaja);
    std::unique_lock<std::mutex> l(y->m);
    y->paikka.Odota(l, [&] { return t->tehty || y->hylatty; });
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

bool SaiePysaytetty()
{
    return tOdotus && Pysaytetty(*tOdotus);
}
