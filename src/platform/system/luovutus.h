#pragma once
// The one hand-over of batches between two threads. A producer hands
// batches over in order and a consumer takes them in the same order; a
// fixed number is in flight, so the producer waits while the consumer is
// behind and memory stays bounded. A batch the consumer has walked may go
// back to the producer to be filled again (Palauta, Kierratetty), so the
// buffers go back and forth instead of being made anew.
//
// The producer ends with Valmis, with the failure that ended it if any: the
// consumer gets every batch handed over before it, then the failure. A stop
// (Pysayta, from either side) wakes both: the producer's next Anna throws
// LuovutusPysaytetty, which ends its work quietly, and the consumer's Ota
// answers no batch.
//
// Tuotanto runs the producer on a thread of its own (Saie) and joins it
// before it goes, whatever the consumer's side does meanwhile: the usual
// form, a read-ahead beside the routine that walks its batches.
#include "platform/system/saie.h"

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Thrown by Anna once the hand-over has been stopped, and by Anna and Ota
// when the waiting thread itself is stopped (Saie::Hylkaa).
struct LuovutusPysaytetty {};

template <class T>
class Luovutus {
public:
    explicit Luovutus(std::size_t matkalla) : matkalla_(matkalla < 1 ? 1 : matkalla) {}
    Luovutus(const Luovutus&) = delete;
    Luovutus& operator=(const Luovutus&) = delete;

    // The producer's side: hands `era` over, waiting while `matkalla`
    // batches wait for the consumer. Throws LuovutusPysaytetty once stopped,
    // or when the producer's own thread is stopped while it waits.
    void Anna(T era)
    {
        std::unique_lock<std::mutex> l(m_);
        if (!paikka_.Odota(l, [&] { return seis_ || valmiit_.size() < matkalla_; }) || seis_)
            throw LuovutusPysaytetty{};
        valmiit_.push_back(std::move(era));
        paikka_.Herata();
    }
    // A batch the consumer gave back, to be filled again; none: make one.
    std::optional<T> Kierratetty()
    {
        const std::lock_guard<std::mutex> l(m_);
        if (vapaat_.empty()) return std::nullopt;
        T e = std::move(vapaat_.back());
        vapaat_.pop_back();
        return e;
    }
    // The producer has ended, with the failure that ended it if any.
    void Valmis(std::exception_ptr virhe = nullptr)
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            loppui_ = true;
            virhe_ = std::move(virhe);
        }
        paikka_.Herata();
    }

    // The consumer's side: the next batch in order, waiting for it; none
    // after the last or once stopped. The producer's failure is thrown
    // after the batches before it. Throws LuovutusPysaytetty when the
    // consumer's own thread is stopped while it waits.
    std::optional<T> Ota()
    {
        std::unique_lock<std::mutex> l(m_);
        // A stopped consumer's walk is not whole: it ends by the throw, never
        // as if the batches had run out.
        if (!paikka_.Odota(l, [&] { return seis_ || loppui_ || !valmiit_.empty(); })) throw LuovutusPysaytetty{};
        if (seis_) return std::nullopt;
        if (!valmiit_.empty()) return otaEnsimmainen(l);
        if (virhe_) std::rethrow_exception(std::exchange(virhe_, nullptr));
        return std::nullopt;
    }
    // The next batch when one is ready, without waiting; the producer's
    // failure is thrown when it has ended with one and nothing is left.
    std::optional<T> OtaHeti()
    {
        std::unique_lock<std::mutex> l(m_);
        if (!seis_ && !valmiit_.empty()) return otaEnsimmainen(l);
        if (!seis_ && loppui_ && virhe_) std::rethrow_exception(std::exchange(virhe_, nullptr));
        return std::nullopt;
    }
    // Gives a walked batch back to the producer (Kierratetty).
    void Palauta(T era)
    {
        const std::lock_guard<std::mutex> l(m_);
        vapaat_.push_back(std::move(era));
    }
    // The producer has ended and every batch has been taken.
    bool Tyhjennetty() const
    {
        const std::lock_guard<std::mutex> l(m_);
        return loppui_ && valmiit_.empty();
    }

    // Stops the hand-over: both sides wake, nothing more passes.
    void Pysayta()
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            seis_ = true;
        }
        paikka_.Herata();
    }
    bool Pysaytetty() const
    {
        const std::lock_guard<std::mutex> l(m_);
        return seis_;
    }
private:
    T otaEnsimmainen(std::unique_lock<std::mutex>& l)
    {
        T e = std::move(valmiit_.front());
        valmiit_.pop_front();
        paikka_.Herata();
        l.unlock();
        return e;
    }

    const std::size_t matkalla_;
    mutable std::mutex m_;
    Odotuspaikka paikka_;
    std::deque<T> valmiit_;
    std::vector<T> vapaat_;
    bool loppui_ = false;
    bool seis_ = false;
    std::exception_ptr virhe_;
};

// A producer on a thread of its own handing batches to the thread that made
// this object. What `tuota` lets out ends the hand-over as its failure
// (LuovutusPysaytetty: quietly). The producer is stopped and joined before
// the object goes, so nothing `tuota` refers to goes before it ends.
template <class T>
class Tuotanto {
public:
    Tuotanto(std::size_t matkalla, std::function<void(Luovutus<T>& jono)> tuota) : jono_(matkalla)
    {
        saie_.Aloita([this, tuota = std::move(tuota)] {
            // The failure is handed over only once the producer is done with
            // it (its handler has ended), so from then on it is the
            // consumer's alone and goes on the consumer's thread.
            std::exception_ptr virhe;
            try {
                tuota(jono_);
            } catch (const LuovutusPysaytetty&) {
            } catch (...) {
                virhe = std::current_exception();
            }
            jono_.Valmis(std::move(virhe));
        });
    }
    ~Tuotanto() { Pysayta(); }
    Tuotanto(const Tuotanto&) = delete;
    Tuotanto& operator=(const Tuotanto&) = delete;

    // The next batch (Luovutus::Ota), the producer's hand-overs run meanwhile.
    std::optional<T> Ota() { return jono_.Ota(); }
    void Palauta(T era) { jono_.Palauta(std::move(era)); }
    // Stops the producer and joins it. Safe to call again.
    void Pysayta()
    {
        jono_.Pysayta();
        saie_.Hylkaa();
        saie_.Liity();
    }

private:
    Luovutus<T> jono_;
    Saie saie_;  // declared last: joined before the hand-over goes
};
