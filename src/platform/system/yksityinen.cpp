#include "platform/system/yksityinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

YksityinenLuonti::YksityinenLuonti() : vanha_(::umask(077)) {}

YksityinenLuonti::~YksityinenLuonti() { ::umask(static_cast<mode_t>(vanha_)); }

unsigned UudenTila(bool kansio, bool yksityinen)
{
    if (yksityinen) return kansio ? 0700 : 0600;
    return kansio ? 0755 : 0644;
}

namespace {

// The folder and its missing parents one by one, so that a failure leaves
// the system's reason in errno (a full disk is told as such, not as the
// missing parent the next step would meet).
bool luoKansioTilalla(const QString& polku, unsigned tila)
{
    const QFileInfo f(polku);
    if (f.isDir()) return true;
    const QString ylempi = f.absolutePath();
    if (ylempi != f.absoluteFilePath() && !luoKansioTilalla(ylempi, 0777)) return false;
    if (::mkdir(QFile::encodeName(polku).constData(), tila) == 0) return true;
    const int e = errno;
    if (QFileInfo(polku).isDir()) return true;  // made meanwhile by another
    errno = e;
    return false;
}

}  // namespace

bool LuoKansio(const QString& polku, bool yksityinen)
{
    return luoKansioTilalla(polku, UudenTila(true, yksityinen));
}

bool TeeYksityiseksi(const QString& polku)
{
    const QFileInfo f(polku);
    if (f.isSymLink() || !f.exists()) return false;
    return ::chmod(QFile::encodeName(polku).constData(), UudenTila(f.isDir(), true)) == 0;
}
