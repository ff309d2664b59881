#include "output/taulukkoajo.h"

#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"

#include <chrono>
#include <utility>

namespace {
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
    : Sivuajo(std::move(vaihe)), lahde_(Tietokanta::Avaa(lahde, true)), tyo_(std::move(tyo))
{
    AsetaKasvunIlmoitus(false, true);
    Aloita({.aja =
                [this, k = std::move(kirjoita)] {
                    Tietokanta& db = *tyo_;
                    try {
                        this->tyo(k);
                    } catch (...) {
                        try {
                            while (db.Syvyys() > 0) db.Peru();
                        } catch (...) {
                        }
                        throw;
                    }
                    return true;
                },
            .keskeyta =
                [this] {
                    if (lahde_) lahde_->Keskeyta();
                    if (tyo_) tyo_->Keskeyta();
                },
            .sulje =
                [this] {
                    tyo_.reset();
                    lahde_.reset();
                }});
}

Taulukkoajo::~Taulukkoajo()
{
    Pysayta();
}

qint64 Taulukkoajo::tyo(const Kirjoittaja& kirjoita)
{
    Tietokanta& db = *tyo_;
    db.Aloita();
    auto edellinen = std::chrono::steady_clock::now();
    qint64 vahvistettu = 0;
    const auto vahvista = [&](qint64 n) {
        db.Vahvista();
        AsetaRiveja(n);
        vahvistettu = n;
        if (n > 0) AlkuValmis();
    };
    const qint64 n = kirjoita(*lahde_, db, [&](qint64 riveja) {
        TarkistaSeis();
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
    TarkistaSeis();
    vahvista(n);
    return n;
}

void Taulukkoajo::OdotaLoppua()
{
    // The hourglass while the table fills.
    if (!Loppunut()) {
        Tiimalasi lasi;
        Sivuajo::OdotaLoppua();
        return;
    }
    Sivuajo::OdotaLoppua();
}
