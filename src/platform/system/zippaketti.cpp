#include "platform/system/zippaketti.h"

#include <QFile>
#include <archive.h>
#include <archive_entry.h>

ZipPaketti::ZipPaketti(const QString& polku, Tapa tapa) : a_(archive_read_new())
{
    if (tapa == Tapa::Hakemisto)
        archive_read_support_format_zip_seekable(a_);
    else
        archive_read_support_format_zip(a_);
    avattu_ = archive_read_open_filename(a_, QFile::encodeName(polku).constData(), 1 << 16) == ARCHIVE_OK;
}

ZipPaketti::~ZipPaketti()
{
    archive_read_free(a_);
}

bool ZipPaketti::Seuraava()
{
    purettu_ = 0;
    const int rc = archive_read_next_header(a_, &e_);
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

ZipPaketti::Purku ZipPaketti::Pura(const Rajat& rajat, const std::function<bool(const char*, qint64)>& kohde)
{
    const bool ilmoitettu = KokoIlmoitettu();
    const qint64 koko = ilmoitettu ? IlmoitettuKoko() : 0;
    if (ilmoitettu && koko > rajat.osa) return Purku::OsaLiianSuuri;
    char puskuri[1 << 16];
    la_ssize_t n;
    while ((n = archive_read_data(a_, puskuri, sizeof puskuri)) > 0) {
        purettu_ += n;
        purettuYhteensa_ += n;
        if (purettuYhteensa_ > rajat.yhteensa) return Purku::YhteensaLiianSuuri;
        if (purettu_ > rajat.osa) return Purku::OsaLiianSuuri;
        if (ilmoitettu && purettu_ > koko) return Purku::IlmoitettuaSuurempi;
        if (!kohde(puskuri, qint64(n))) return Purku::Keskeytetty;
    }
    return n < 0 ? Purku::Virhe : Purku::Valmis;
}
