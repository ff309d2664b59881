#include "output/ruutuajo.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "output/kohteet.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QTimer>
#include <chrono>
#include <utility>

namespace {
// Thrown from the line a stopped listing's routine hands over: the routine
// ends there whatever it does with the answer, its objects let go as they
// unwind.
struct Pysaytys {};

RuutuajonNayttaja& nayttaja()
{
    static RuutuajonNayttaja n;
    return n;
}
}  // namespace

namespace {
// A routine that hands every line as text.
RuudunTavukirjoittaja VainTekstina(RuudunKirjoittaja kirjoita)
{
    return [k = std::move(kirjoita)](Tietokanta& db, const Ruuturivi& rivi, const Ruututavut&) { return k(db, rivi); };
}
}  // namespace

Ruutuajo::Ruutuajo(const QString& tietokanta, const QString& polku, RuudunKirjoittaja kirjoita, Ruutuvaihe vaihe,
                   bool seurataan)
    : Ruutuajo(tietokanta, polku,
               VainTekstina(std::move(kirjoita)),
               std::move(vaihe), seurataan)
{
}

Ruutuajo::Ruutuajo(const QString& tietokanta, const QString& polku, RuudunTavukirjoittaja kirjoita,
                   Ruutuvaihe vaihe, bool seurataan)
    : polku_(polku), vaihe_(std::move(vaihe)), seurataan_(seurataan), db_(Tietokanta::Avaa(tietokanta, true))
{
    ajastin_ = new QTimer(this);
    ajastin_->setInterval(100);
    connect(ajastin_, &QTimer::timeout, this, &Ruutuajo::tarkista);
    ajastin_->start();
    // The worker's questions and reports are shown by this thread: a
    // question wakes whichever wait of this thread is on.
    saie_.AsetaHerattaja([this] {
        const std::lock_guard<std::mutex> l(lukko_);
        muuttui_.notify_all();
    });
    saie_.Aloita([this, k = std::move(kirjoita)]() mutable { tyo(std::move(k)); });
}

Ruutuajo::~Ruutuajo()
{
    Pysayta();
}

void Ruutuajo::tyo(RuudunTavukirjoittaja kirjoita)
{
    bool kokonaan = false, naytetaan = false;
    std::optional<Virhe> virhe;
    try {
        // The listing's file is the run's own work file, gone with its window.
        Tekstikirjoittaja f(polku_, Koodisivu::Windows1252, Tekstikirjoittaja::Pysyvyys::Tyotiedosto);
        {
            const std::lock_guard<std::mutex> l(lukko_);
            kesken_ = f.Valiaikainen();
        }
        qint64 n = 0;
        const auto alkuValmis = [&] {
            f.Vie();
            const std::lock_guard<std::mutex> l(lukko_);
            alkuKirjoitettu_ = true;
            muuttui_.notify_all();
        };
        const auto kirjoitettu = [&] {
            riveja_.store(++n, std::memory_order_relaxed);
            // The first page goes to the disk at once: the window opens on it.
            if (n == kEnsimmainenSivu) alkuValmis();
            return true;
        };
        naytetaan = kirjoita(
            *db_,
            [&](const QString& rivi) {
                if (seis_.load(std::memory_order_relaxed)) throw Pysaytys{};
                f.Rivi(rivi);
                return kirjoitettu();
            },
            [&](QByteArrayView rivi) {
                if (seis_.load(std::memory_order_relaxed)) throw Pysaytys{};
                f.RiviTavuina(rivi);
                return kirjoitettu();
            });
        bool alku = false;
        {
            const std::lock_guard<std::mutex> l(lukko_);
            alku = alkuKirjoitettu_;
        }
        if (seurataan_ && (naytetaan || alku) && !seis_.load()) {
            // A window follows the temporary by its name: it is opened before
            // the listing, whole, takes the file's name.
            if (!alku) alkuValmis();
            std::unique_lock<std::mutex> l(lukko_);
            muuttui_.wait(l, [&] { return avattu_ || seis_.load(); });
        }
        if (!seis_.load()) {
            f.Valmis();
            kokonaan = true;
        }
    } catch (const Pysaytys&) {
    } catch (const Virhe& v) {
        if (!seis_.load()) virhe = v;
    } catch (const std::exception& e) {
        if (!seis_.load()) virhe = Virhe(virhe::MuuTietokantavirhe, QString::fromLocal8Bit(e.what()));
    }
    {
        // The connection closes here, on its own thread, under the lock a
        // stop takes to interrupt it.
        const std::lock_guard<std::mutex> l(lukko_);
        db_.reset();
        kokonaan_ = kokonaan;
        naytetaan_ = naytetaan;
        virhe_ = std::move(virhe);
        loppunut_.store(true);
        muuttui_.notify_all();
    }
    QMetaObject::invokeMethod(this, &Ruutuajo::tarkista, Qt::QueuedConnection);
}

void Ruutuajo::tarkista()
{
    saie_.Palvele();
    const qint64 n = riveja_.load();
    if (!Loppunut()) {
        if (n != ilmoitettuRiveja_) {
            ilmoitettuRiveja_ = n;
            emit Kasvoi(n);
        }
        return;
    }
    if (ilmoitettu_) return;
    ilmoitettu_ = true;
    ajastin_->stop();
    saie_.Liity();
    std::optional<Virhe> virhe;
    {
        const std::lock_guard<std::mutex> l(lukko_);
        virhe = std::exchange(virhe_, std::nullopt);
    }
    if (virhe) se_KirjaaPulma(*virhe, vaihe_.vaihe, vaihe_.moduuli, vaihe_.rutiini);
    emit Loppui(kokonaan_);
}

void Ruutuajo::Avattu()
{
    const std::lock_guard<std::mutex> l(lukko_);
    avattu_ = true;
    muuttui_.notify_all();
}

void Ruutuajo::Seuraa(Tekstinakyma& nakyma)
{
    nakyma.AvaaKesken(Kesken());
    Avattu();
    connect(this, &Ruutuajo::Kasvoi, &nakyma, [&nakyma] { nakyma.Jatka(); });
    connect(this, &Ruutuajo::Loppui, &nakyma, [&nakyma] { nakyma.Jatka(true); });
}

QString Ruutuajo::Kesken() const
{
    const std::lock_guard<std::mutex> l(lukko_);
    return kesken_;
}

void Ruutuajo::OdotaAlkua()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> l(lukko_);
            muuttui_.wait(l, [&] { return alkuKirjoitettu_ || loppunut_.load() || saie_.Odottaa(); });
            if (!saie_.Odottaa()) break;
        }
        saie_.Palvele();
    }
    if (Loppunut()) tarkista();
}

void Ruutuajo::OdotaLoppua()
{
    // A long listing shows the hourglass and its lines so far, as a file
    // written on this thread does.
    KirjoituksenSeuranta seuranta;
    for (;;) {
        bool kysyy = false;
        {
            std::unique_lock<std::mutex> l(lukko_);
            muuttui_.wait_for(l, std::chrono::milliseconds(100),
                              [&] { return loppunut_.load() || saie_.Odottaa(); });
            kysyy = saie_.Odottaa();
            if (!kysyy && loppunut_.load()) break;
        }
        if (kysyy)
            saie_.Palvele();
        else
            seuranta.Riveja(riveja_.load());
    }
    tarkista();
}

void Ruutuajo::Pysayta()
{
    if (saie_.Aloitettu()) {
        // What the worker asks is answered neutrally from now on, also a
        // question whose box is still open.
        saie_.Hylkaa();
        std::unique_lock<std::mutex> l(lukko_);
        if (!loppunut_.load()) {
            seis_.store(true);
            pysaytetty_.store(true);
        }
        muuttui_.notify_all();
        // An interrupt ends only a step the engine is taking at that moment:
        // one the worker begins just after it would run on. The worker is
        // interrupted again until it has ended.
        while (!loppunut_.load()) {
            if (db_) db_->Keskeyta();
            muuttui_.wait_for(l, std::chrono::milliseconds(10));
        }
        l.unlock();
        saie_.Liity();
    }
    if (ajastin_) ajastin_->stop();
}

RuutuajonNayttaja AsetaRuutuajonNayttaja(RuutuajonNayttaja uusi)
{
    return std::exchange(nayttaja(), std::move(uusi));
}

namespace {
// The listing follows in the window only where the program's own window shows it.
bool OmaIkkunaNayttaa()
{
    if (!nayttaja()) return false;
    try {
        return LueKayttajaasetukset().muistio == Kayttajaasetukset::Muistio::OmaIkkuna;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool se_RuudulleTaustalla(const QString& tietokanta, RuudunKirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                          const QString& kansio, const QString& laji, const RuutuajonNayttaja& ikkuna)
{
    return se_RuudulleTaustalla(tietokanta,
                                VainTekstina(std::move(kirjoita)),
                                vaihe, kansio, laji, ikkuna);
}

bool se_RuudulleTaustalla(const QString& tietokanta, RuudunTavukirjoittaja kirjoita, const Ruutuvaihe& vaihe,
                          const QString& kansio, const QString& laji, const RuutuajonNayttaja& ikkuna)
{
    const bool seurataan = ikkuna || OmaIkkunaNayttaa();
    OmaValiaikainen tyo;
    std::shared_ptr<Ruutuajo> ajo;
    if (!Suojaa(vaihe.vaihe, vaihe.moduuli, vaihe.rutiini, [&] {
            tyo = UusiTyotiedosto(kansio.isEmpty() ? gYritysKansio : kansio,
                                  laji.isEmpty() ? QStringLiteral("ruutu.tmp") : laji);
            if (laji.isEmpty()) gRuutuTiedosto = tyo.Polku();
            ajo = std::make_shared<Ruutuajo>(tietokanta, tyo.Polku(), std::move(kirjoita), vaihe, seurataan);
        }))
        return false;
    if (seurataan) {
        ajo->OdotaAlkua();
        // Ended before its first page was shown: it failed, or its routine
        // said there is nothing to show.
        if (ajo->Loppunut()) return false;
        ajo->PidaTiedosto(std::move(tyo));
        (ikkuna ? ikkuna : nayttaja())(ajo);
        return true;
    }
    ajo->OdotaLoppua();
    if (!ajo->Kokonaan()) return false;
    se_NaytaTyotiedostoMuistiossa(std::move(tyo));
    return true;
}
