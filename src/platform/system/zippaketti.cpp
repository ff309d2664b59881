/*
 * Reads a zip archive through libarchive one entry at a time and unpacks entries under size
 * limits. Seuraava sets the entry pointer that the getters and the unpacking rely on, so they need
 * a true answer from it first. Pura reads on the calling thread, or leaves the reading to a helper
 * thread. Either way the pieces go through vastaanota, which counts them and decides whether the
 * receiver gets them.
 */
#include "platform/system/zippaketti.h"

#include "platform/system/luovutus.h"

#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <deque>
#include <memory>
#include <vector>

ZipPaketti::ZipPaketti(const QString& polku, Tapa tapa) : a_(archive_read_new())
{
    if (tapa == Tapa::Hakemisto)
        archive_read_support_format_zip_seekable(a_);
    else
        archive_read_support_format_zip(a_);
    // A failed open still leaves a handle, which Virheteksti asks for the reason and the
    // destructor frees.
    avattu_ = archive_read_open_filename(a_, QFile::encodeName(polku).constData(), 1 << 16) == ARCHIVE_OK;
}

ZipPaketti::~ZipPaketti()
{
    archive_read_free(a_);
}

bool ZipPaketti::Seuraava()
{
    // Only the entry's own count starts again. purettuYhteensa_ runs on, so the limit `yhteensa`
    // covers the whole archive.
    purettu_ = 0;
    const int rc = archive_read_next_header(a_, &e_);
    // A false return has two meanings, and lopussa_ tells them apart: it is set at the end of the
    // archive only. Other codes, a warning among them, return false with it unset.
    lopussa_ = rc == ARCHIVE_EOF;
    if (rc == ARCHIVE_OK) return true;
    e_ = nullptr;
    return false;
}

QString ZipPaketti::Virheteksti() const
{
    return QString::fromLocal8Bit(archive_error_string(a_));
}

QString ZipPaketti::Nimi() const
{
    // The library gives null when the name has no UTF-8 form. The name is then read in the local
    // encoding.
    const char* u = archive_entry_pathname_utf8(e_);
    return u ? QString::fromUtf8(u) : QString::fromLocal8Bit(archive_entry_pathname(e_));
}

bool ZipPaketti::KokoIlmoitettu() const
{
    return archive_entry_size_is_set(e_);
}

qint64 ZipPaketti::IlmoitettuKoko() const
{
    return archive_entry_size(e_);
}

bool ZipPaketti::TavallinenTiedosto() const
{
    // A hard link can carry the type of a regular file, so the type alone would not rule links
    // out.
    return archive_entry_filetype(e_) == AE_IFREG && !archive_entry_hardlink(e_) && !archive_entry_symlink(e_);
}

qint64 ZipPaketti::Muokattu() const
{
    return qint64(archive_entry_mtime(e_));
}

void ZipPaketti::Ohita()
{
    archive_read_data_skip(a_);
}

std::optional<ZipPaketti::Purku> ZipPaketti::vastaanota(const Rajat& rajat,
                                                        const std::function<bool(const char*, qint64)>& kohde,
                                                        const char* osa, qint64 n)
{
    // Counted before the limits are asked, so the counts include a refused piece. With `osa`
    // 100000 and an unstated size, a first piece of 65536 bytes is handed on. A second one brings
    // the count to 131072 and ends the entry.
    purettu_ += n;
    purettuYhteensa_ += n;
    if (purettuYhteensa_ > rajat.yhteensa) return Purku::YhteensaLiianSuuri;
    if (purettu_ > rajat.osa) return Purku::OsaLiianSuuri;
    if (KokoIlmoitettu() && purettu_ > IlmoitettuKoko()) return Purku::IlmoitettuaSuurempi;
    if (!kohde(osa, n)) return Purku::Keskeytetty;
    return std::nullopt;
}

ZipPaketti::Purku ZipPaketti::Pura(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde, bool edelle)
{
    if (KokoIlmoitettu() && IlmoitettuKoko() > rajat.osa) return Purku::OsaLiianSuuri;
    if (edelle) return puraEdelle(rajat, kohde);
    char puskuri[1 << 16];
    la_ssize_t n;
    while ((n = archive_read_data(a_, puskuri, sizeof puskuri)) > 0)
        if (const auto tulos = vastaanota(rajat, kohde, puskuri, qint64(n))) return *tulos;
    // The loop ends on 0 at the entry's end and on a negative code for a fault, so the sign of n
    // gives the result.
    return n < 0 ? Purku::Virhe : Purku::Valmis;
}

ZipPaketti::Purku ZipPaketti::puraEdelle(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde)
{
    constexpr qint64 kPala = 1 << 20;
    constexpr int kPaloja = 4;
    struct Pala {
        std::unique_ptr<char[]> tavut;
        qint64 n = 0;
    };
    // The library's last answer: 0 at the end, < 0 on a fault. Read here
    // only after the helper has ended.
    la_ssize_t viimeinen = 0;
    // The helper is stopped and waited for however this ends (also when
    // `kohde` throws); the library is this thread's again after it.
    Tuotanto<Pala> apu(kPaloja - 2, [&](Luovutus<Pala>& jono) {
        for (;;) {
            // A buffer handed back through Palauta is used again. A new one is allocated only when
            // none is waiting.
            auto vapaa = jono.Kierratetty();
            Pala p{vapaa ? std::move(vapaa->tavut) : std::make_unique<char[]>(kPala), 0};
            // Short reads are gathered until the piece is full. An entry of 2.5 MiB gives pieces
            // of 1048576, 1048576 and 524288 bytes, and n reaches 0 while the third is filled.
            la_ssize_t n = 0;
            while (p.n < kPala && (n = archive_read_data(a_, p.tavut.get() + p.n, size_t(kPala - p.n))) > 0) p.n += n;
            // Sent before n is looked at, so bytes read ahead of the end or a fault still go out.
            // An empty piece is not sent.
            if (p.n > 0) jono.Anna(std::move(p));
            if (n <= 0) {
                viimeinen = n;
                return;
            }
        }
    });
    while (auto p = apu.Ota()) {
        // The counts change here, on the calling thread. The helper uses the archive handle and
        // leaves them alone.
        const auto tulos = vastaanota(rajat, kohde, p->tavut.get(), p->n);
        if (tulos) return *tulos;
        apu.Palauta(std::move(*p));
    }
    return viimeinen < 0 ? Purku::Virhe : Purku::Valmis;
}
