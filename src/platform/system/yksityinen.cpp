#include "platform/system/yksityinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

YksityinenLuonti::YksityinenLuonti() : vanha_(::umask(077)) {}

YksityinenLuonti::~YksityinenLuonti() { ::umask(static_cast<mode_t>(vanha_)); }

unsigned UudenTila(bool kansio, bool yksityinen)
{
    if (yksityinen) return kansio ? 0700 : 0600;
    return kansio ? 0755 : 0644;
}

bool LuoKansio(const QString& polku, bool yksityinen)
{
    if (QFileInfo(polku).isDir()) return true;
    QDir().mkpath(QFileInfo(polku).absolutePath());
    return ::mkdir(QFile::encodeName(polku).constData(), UudenTila(true, yksityinen)) == 0 || QFileInfo(polku).isDir();
}

bool TeeYksityiseksi(const QString& polku)
{
    const QFileInfo f(polku);
    if (f.isSymLink() || !f.exists()) return false;
    return ::chmod(QFile::encodeName(polku).constData(), UudenTila(f.isDir(), true)) == 0;
}
