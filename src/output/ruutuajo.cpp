#include "output/ruutuajo.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "output/kohteet.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valimuisti.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/muisti.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <mutex>
#include <utility>

namespace {
RuutuajonNayttaja& nayttaja()
{
    static RuutuajonNayttaja n;
    return n;
}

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
    : Sivuajo(std::move(vaihe)), polku_(polku), seurataan_(seurataan), db_(Tietokanta::Avaa(tietokanta, true))
{
    // The listing reads the period once: its pages need not stay in memory.
    LukukertaValimuisti(*db_);
    Aloita({.aja = [this, k = std::move(kirjoita)] { return tyo(k); },
            .keskeyta = [this] { if (db_) db_->Keskeyta(); },
            // The run's page cache and buffers, freed in its threads' heaps,
            // go back to the system: the window left open keeps only its
            // line index.
            .sulje = [this] {
                db_.reset();
                AnnaVapaaMuistiPois();
            }});
}

Ruutuajo::~Ruutuajo()
{
    Pysayta();
}

bool Ruutuajo::tyo(const RuudunTavukirjoittaja& kirjoita)
{
    // The listing's file is the run's own work file, gone with its window.
    Tekstikirjoittaja f(polku_, Koodisivu::Windows1252, Tekstikirjoittaja::Pysyvyys::Tyotiedosto);
    {
        const std::lock_guard<std::mutex> l(Lukko());
        kesken_ = f.Valiaikainen();
    }
    qint64 n = 0;
    const auto alkuValmis = [&] {
        f.Vie();
        {
            const std::lock_guard<std::mutex> l(Lukko());
            alkuKirjoitettu_ = true;
        }
        AlkuValmis();
    };
    const auto kirjoitettu = [&] {
        AsetaRiveja(++n);
        // The first page goes to the disk at once: the window opens on it.
        if (n == kEnsimmainenSivu) alkuValmis();
        return true;
    };
    const bool naytetaan = kirjoita(
        *db_,
        [&](const QString& rivi) {
            TarkistaSeis();
            f.Rivi(rivi);
            return kirjoitettu();
        },
        [&](QByteArrayView rivi) {
            TarkistaSeis();
            f.RiviTavuina(rivi);
            return kirjoitettu();
        });
    bool alku = false;
    {
        const std::lock_guard<std::mutex> l(Lukko());
        alku = alkuKirjoitettu_;
        naytetaan_ = naytetaan;
    }
    if (seurataan_ && (naytetaan || alku) && !Seis()) {
        // A window follows the temporary by its name: it is opened before
        // the listing, whole, takes the file's name.
        if (!alku) alkuValmis();
        std::unique_lock<std::mutex> l(Lukko());
        Muuttui().Odota(l, [&] { return avattu_ || Seis(); });
    }
    if (Seis()) return false;
    f.Valmis();
    return true;
}

void Ruutuajo::Avattu()
{
    const std::lock_guard<std::mutex> l(Lukko());
    avattu_ = true;
    Muuttui().Herata();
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
    const std::lock_guard<std::mutex> l(Lukko());
    return kesken_;
}

void Ruutuajo::OdotaLoppua()
{
    // A long listing shows the hourglass and its lines so far, as a file
    // written on this thread does.
    KirjoituksenSeuranta seuranta;
    Sivuajo::OdotaLoppua([&] { seuranta.Riveja(Riveja()); });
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
