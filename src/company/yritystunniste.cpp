/*
 * Creates and reads the identity file of a company folder and compares identities between folders.
 * Presence and content are tested apart: a file that exists but holds no valid identity reads as
 * "", yet still counts as present, so it is neither overwritten nor taken for a folder without an
 * identity.
 */
#include "company/yritystunniste.h"

#include "company/yritysovi.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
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
    // exists() follows a link, so a link whose target is gone is caught only by isSymLink().
    return f.exists() || f.isSymLink();
}

}  // namespace

bool OnTunnisteenMuoto(const QString& teksti)
{
    static const QRegularExpression muoto(QStringLiteral("^[0-9a-f]{32}$"));
    return muoto.match(teksti).hasMatch();
}

// Read directly: the door reads it to judge a place.
QString YrityksenTunniste(const QString& kansio)
{
    QFile f(TunnisteenPolku(kansio));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Trimming takes off the line end that LuoYrityksenTunniste writes after the 32 digits.
    const QString tunniste = QString::fromLatin1(f.read(256)).trimmed();
    return OnTunnisteenMuoto(tunniste) ? tunniste : QString();
}

void LuoYrityksenTunniste(const QString& kansio, const QString& tunniste)
{
    if (OnTunnisteTiedosto(kansio)) return;
    const QString uusi = OnTunnisteenMuoto(tunniste) ? tunniste : QUuid::createUuid().toString(QUuid::Id128);
    // Must live until the write below is done, as the permission lasts only as long as this
    // object.
    const OmanTiedostonKirjoitus oma(TunnisteenPolku(kansio));
    KirjoitaTavut(TunnisteenPolku(kansio), uusi.toLatin1() + "\r\n");
}

bool KantaakoJokinKansioTunnisteen(const QString& juuri, const QString& tunniste)
{
    if (tunniste.isEmpty()) return false;
    for (const QFileInfo& k : QDir(juuri).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (YrityksenTunniste(k.absoluteFilePath()) == tunniste) return true;
    return false;
}

bool KopioKuuluuYritykselle(const QString& kansio, const QString& kopio)
{
    if (!OnTunnisteTiedosto(kopio)) return true;
    const QString tunniste = YrityksenTunniste(kopio);
    // Two unreadable files would both read as "" and compare equal, so an empty identity is
    // refused first.
    return !tunniste.isEmpty() && OnTunnisteTiedosto(kansio) && YrityksenTunniste(kansio) == tunniste;
}
