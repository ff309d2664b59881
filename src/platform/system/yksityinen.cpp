#include "platform/system/yksityinen.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

YksityinenLuonti::YksityinenLuonti() : vanha_(::umask(077)) {}

YksityinenLuonti::~YksityinenLuonti() { ::umask(static_cast<mode_t>(vanha_)); }

bool TeeYksityiseksi(const QString& polku)
{
    const QFileInfo f(polku);
    if (f.isSymLink() || !f.exists()) return false;
    return ::chmod(QFile::encodeName(polku).constData(), f.isDir() ? 0700 : 0600) == 0;
}
