#include "output/sivuajo.h"

#include "common/pulma.h"
#include "platform/db/virhe.h"

#include <QTimer>
#include <chrono>
#include <utility>

namespace {
// Thrown where a stopped run's routine checks: the routine ends there
// whatever it does with the answer, its objects let go as they unwind.
struct AjoPysaytetty {};
}  // namespace

Sivuajo::Sivuajo(Ruutuvaihe vaihe, QObject* parent) : QObject(parent), vaihe_(std::move(vaihe))
{
    ajastin_ = new QTimer(this);
    ajastin_->setInterval(100);
    connect(ajastin_, &QTimer::timeout, this, &Sivuajo::tarkista);
}

Sivuajo::~Sivuajo()
{
    Pysayta();
}

void Sivuajo::AsetaKasvunIlmoitus(bool nollasta, bool lopuksi)
{
    ilmoitettuRiveja_ = nollasta ? -1 : 0;
    kasvuLopuksi_ = lopuksi;
}

void Sivuajo::Aloita(Tyo t)
{
    if (saie_.Aloitettu()) return;
    keskeyta_ = std::move(t.keskeyta);
    laskuri_ = std::move(t.laskuri);
    // The routine and what it captured stay here and go with this object,
    // on the window thread after the worker has been joined, so values the
    // window shares with them (implicitly shared texts) are let go on one
    // thread only.
    tehtava_ = std::move(t);
    ajastin_->start();
    saie_.Aloita([this] { tyo(tehtava_); });
}

void Sivuajo::tyo(Tyo& t)
{
    bool kokonaan = false;
    std::exception_ptr virhe;
    try {
        kokonaan = t.aja();
    } catch (const AjoPysaytetty&) {
    } catch (const Virhe&) {
        // A refusal stays one when it is reported.
        if (!Seis()) virhe = std::current_exception();
    } catch (const std::exception& e) {
        if (!Seis())
            virhe = std::make_exception_ptr(Virhe(virhe::MuuTietokantavirhe, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        if (!Seis()) virhe = std::current_exception();
    }
    {
        // The connections close here, on their own thread, under the lock a
        // stop takes to interrupt them.
        const std::lock_guard<std::mutex> l(lukko_);
        if (t.sulje) t.sulje();
        // A run stopped on its way is not whole, however its routine ended
        // (a stop also ends the waits of its threads early).
        kokonaan_ = kokonaan && !Seis();
        virhe_ = std::move(virhe);
        loppunut_.store(true);
        muuttui_.Herata();
    }
    QMetaObject::invokeMethod(this, &Sivuajo::tarkista, Qt::QueuedConnection);
}

void Sivuajo::TarkistaSeis() const
{
    if (Seis()) throw AjoPysaytetty{};
}

void Sivuajo::AsetaRiveja(qint64 n)
{
    riveja_.store(n, std::memory_order_relaxed);
}

void Sivuajo::AlkuValmis()
{
    const std::lock_guard<std::mutex> l(lukko_);
    alku_ = true;
    muuttui_.Herata();
}

void Sivuajo::tarkista()
{
    if (ilmoitettu_) return;
    saie_.Palvele();
    const bool loppui = Loppunut();
    const qint64 n = Riveja();
    if (n != ilmoitettuRiveja_ && (!loppui || kasvuLopuksi_)) {
        ilmoitettuRiveja_ = n;
        emit Kasvoi(n);
    }
    if (!loppui) return;
    ilmoitettu_ = true;
    ajastin_->stop();
    saie_.Liity();
    std::exception_ptr virhe;
    {
        const std::lock_guard<std::mutex> l(lukko_);
        virhe = std::exchange(virhe_, nullptr);
    }
    if (virhe) se_KirjaaPoikkeus(virhe, vaihe_.vaihe, vaihe_.moduuli, vaihe_.rutiini);
    emit Loppui(kokonaan_);
}

// The worker's questions and reports are shown by this thread while it
// waits (Odotuspaikka).
void Sivuajo::OdotaAlkua()
{
    {
        std::unique_lock<std::mutex> l(lukko_);
        muuttui_.Odota(l, [&] { return alku_ || loppunut_.load(); });
    }
    if (Loppunut()) tarkista();
}

void Sivuajo::OdotaLoppua(const std::function<void()>& joka100ms)
{
    if (saie_.Aloitettu()) {
        for (;;) {
            {
                std::unique_lock<std::mutex> l(lukko_);
                if (muuttui_.OdotaEnintaan(l, std::chrono::milliseconds(100), [&] { return loppunut_.load(); }))
                    break;
            }
            if (joka100ms) joka100ms();
        }
    }
    tarkista();
}

void Sivuajo::Pysayta()
{
    pysayta(true);
}

void Sivuajo::Keskeyta()
{
    pysayta(false);
}

void Sivuajo::pysayta(bool odota)
{
    if (saie_.Aloitettu()) {
        // The stop is set before the worker's question is answered, so that
        // the worker meets it at its first check after the answer.
        {
            const std::lock_guard<std::mutex> l(lukko_);
            if (!loppunut_.load()) {
                seis_.store(true);
                pysaytetty_.store(true);
                if (keskeyta_) keskeyta_();
            }
        }
        // What the worker asks is answered neutrally from now on, also a
        // question whose box is still open.
        saie_.Hylkaa();
        if (!odota) return;
        std::unique_lock<std::mutex> l(lukko_);
        // An interrupt ends only a step the engine is taking at that moment:
        // one the worker begins just after it would run on. The worker is
        // interrupted again until it has ended.
        while (!loppunut_.load()) {
            if (keskeyta_) keskeyta_();
            muuttui_.OdotaEnintaan(l, std::chrono::milliseconds(10), [&] { return loppunut_.load(); });
        }
        l.unlock();
        saie_.Liity();
    }
    if (ajastin_) ajastin_->stop();
}
