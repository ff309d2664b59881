#include "company/yritystunniste.h"

#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {

QString TunnisteenPolku(const QString& kansio)
{
    return kansio + QLatin1Char('/') + kYrityksenTunnisteNimi;
}

bool OnTunnisteTiedosto(const QString& kansio)
{
    const QFileInfo f(TunnisteenPolku(kansio));
    return f.exists() || f.isSymLink();
}

// The identity the folder carries; "" when its file cannot be read or holds
// no identity. Read directly: the door reads it to judge a place.
QString LueTunniste(const QString& kansio)
{
    QFile f(TunnisteenPolku(kansio));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString tunniste = QString::fromLatin1(f.read(256)).trimmed();
    static const QRegularExpression muoto(QStringLiteral("^[0-9a-f]{32}$"));
    return muoto.match(tunniste).hasMatch() ? tunniste : QString();
}

}  // namespace

void LuoYrityksenTunniste(const QString& kansio)
{
    if (OnTunnisteTiedosto(kansio)) return;
    KirjoitaTavut(TunnisteenPolku(kansio), QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "\r\n");
}

bool KopioKuuluuYritykselle(const QString& kansio, const QString& kopio)
{
    if (!OnTunnisteTiedosto(kopio)) return true;
    const QString tunniste = LueTunniste(kopio);
    return !tunniste.isEmpty() && OnTunnisteTiedosto(kansio) && LueTunniste(kansio) == tunniste;
}
