#include "output/taulukkoajo.h"

#include "common/pulma.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"

#include <QTimer>
#include <chrono>
#include <utility>

namespace {
// Thrown where a stopped run's routine reports rows written: the routine
// ends there, its objects let go as they unwind.
struct TaulukkoPysaytetty {};

// A piece is committed after this long, or after this many rows, whichever
// comes first: the grid follows some ten times a second, and a piece stays
// within the engine's page cache, so the writer never holds the file
// locked against the grid's reads for longer than a commit. The first page
// goes as soon as it is whole; a table whose rows come slowly (a check list
// that lists few vouchers) shows what it has after half a second.
constexpr auto kVali = std::chrono::milliseconds(100);
constexpr auto kAlunVali = std::chrono::milliseconds(500);
constexpr qint64 kPalassa = 32768;
}  // namespace

Taulukkoajo::Taulukkoajo(const QString& lahde, std::unique_ptr<Tietokanta> tyo, Kirjoittaja kirjoita, Ruutuvaihe vaihe)
    : vaihe_(std::move(vaihe)), lahde_(Tietokanta::Avaa(lahde, true)), tyo_(std::move(tyo))
{
    ajastin_ = new QTimer(this);
    ajastin_->setInterval(100);
    connect(ajastin_, &QTimer::timeout, this, &Taulukkoajo::tarkista);
    ajastin_->start();
    // Whatever the worker asks or reports is shown by this thread.
    saie_.AsetaHerattaja([this] {
        const std::lock_guard<std::mutex> l(lukko_);
        muuttui_.notify_all();
    });
    saie_.Aloita([this, k = std::move(kirjoita)]() mutable { this->tyo(std::move(k)); });
}

Taulukkoajo::~Taulukkoajo()
{
    Pysayta();
}

void Taulukkoajo::tyo(Kirjoittaja kirjoita)
{
    bool kokonaan = false;
    std::optional<Virhe> virhe;
    Tietokanta& db = *tyo_;
    try {
        db.Aloita();
        auto edellinen = std::chrono::steady_clock::now();
        qint64 vahvistettu = 0;
        const auto vahvista = [&](qint64 n) {
            db.Vahvista();
            riveja_.store(n);
            vahvistettu = n;
            {
                const std::lock_guard<std::mutex> l(lukko_);
                muuttui_.notify_all();
            }
        };
        const qint64 n = kirjoita(*lahde_, db, [&](qint64 riveja) {
            if (seis_.load(std::memory_order_relaxed)) throw TaulukkoPysaytetty{};
            if (riveja == vahvistettu) return;
            const auto nyt = std::chrono::steady_clock::now();
            const bool alku = vahvistettu == 0;
            const bool aika = nyt - edellinen >= (alku ? kAlunVali : kVali);
            if ((alku && riveja >= kEnsimmainenSivu) || aika || riveja - vahvistettu >= kPalassa) {
                vahvista(riveja);
                edellinen = nyt;
                db.Aloita();
            }
        });
        if (seis_.load()) throw TaulukkoPysaytetty{};
        vahvista(n);
        kokonaan = true;
    } catch (const TaulukkoPysaytetty&) {
    } catch (const Virhe& v) {
        if (!seis_.load()) virhe = v;
    } catch (const std::exception& e) {
        if (!seis_.load()) virhe = Virhe(virhe::MuuTietokantavirhe, QString::fromLocal8Bit(e.what()));
    }
    try {
        while (db.Syvyys() > 0) db.Peru();
    } catch (...) {
    }
    {
        // The connections close here, on their own thread, under the lock a
        // stop takes to interrupt them.
        const std::lock_guard<std::mutex> l(lukko_);
        tyo_.reset();
        lahde_.reset();
        kokonaan_ = kokonaan;
        virhe_ = std::move(virhe);
        loppunut_.store(true);
        muuttui_.notify_all();
    }
    QMetaObject::invokeMethod(this, &Taulukkoajo::tarkista, Qt::QueuedConnection);
}

bool Taulukkoajo::Kokonaan() const
{
    const std::lock_guard<std::mutex> l(lukko_);
    return loppunut_.load() && kokonaan_;
}

void Taulukkoajo::tarkista()
{
    if (ilmoitettu_) return;
    saie_.Palvele();
    const bool loppui = Loppunut();
    const qint64 n = riveja_.load();
    if (n != ilmoitettuRiveja_) {
        ilmoitettuRiveja_ = n;
        emit Kasvoi(n);
    }
    if (!loppui) return;
    ilmoitettu_ = true;
    ajastin_->stop();
    saie_.Liity();
    std::optional<Virhe> virhe;
    {
        const std::lock_guard<std::mutex> l(lukko_);
        virhe = std::exchange(virhe_, std::nullopt);
    }
    if (virhe) se_KirjaaPulma(*virhe, vaihe_.vaihe, vaihe_.moduuli, vaihe_.rutiini);
    emit Loppui(Kokonaan());
}

void Taulukkoajo::OdotaAlkua()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> l(lukko_);
            muuttui_.wait(l, [&] { return riveja_.load() > 0 || loppunut_.load() || saie_.Odottaa(); });
            if (!saie_.Odottaa()) break;
        }
        saie_.Palvele();
    }
    if (Loppunut()) tarkista();
}

void Taulukkoajo::OdotaLoppua()
{
    if (!ilmoitettu_) {
        Tiimalasi lasi;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(lukko_);
                muuttui_.wait(l, [&] { return loppunut_.load() || saie_.Odottaa(); });
                if (!saie_.Odottaa()) break;
            }
            saie_.Palvele();
        }
    }
    tarkista();
}

void Taulukkoajo::Pysayta()
{
    if (saie_.Aloitettu()) {
        saie_.Hylkaa();
        std::unique_lock<std::mutex> l(lukko_);
        if (!loppunut_.load()) {
            seis_.store(true);
            pysaytetty_.store(true);
        }
        // An interrupt ends only a step the engine is taking at that moment:
        // the worker is interrupted again until it has ended.
        while (!loppunut_.load()) {
            if (lahde_) lahde_->Keskeyta();
            if (tyo_) tyo_->Keskeyta();
            muuttui_.wait_for(l, std::chrono::milliseconds(10));
        }
        l.unlock();
        saie_.Liity();
    }
    if (ajastin_) ajastin_->stop();
}
