#include "platform/system/ainoakopio.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace {

// The key as a file and socket name of this user: another user's copy on the
// same machine is not "the running copy".
QString Tunnus(const QString& avain)
{
    QString nimi;
    for (QChar c : avain)
        nimi += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return QStringLiteral("tamlor-%1-%2").arg(nimi).arg(uint(getuid()));
}

constexpr int OdotusMs = 2000;

}  // namespace

AinoaKopio::AinoaKopio(const QString& avain, QObject* parent) : QObject(parent), avain_(Tunnus(avain)) {}

AinoaKopio::~AinoaKopio()
{
    if (palvelin_)
        palvelin_->close();
    if (lukko_)
        lukko_->unlock();
}

bool AinoaKopio::Ensimmainen()
{
    if (lukko_)
        return lukko_->isLocked();
    lukko_ = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + avain_ + QStringLiteral(".lock"));
    // The lock of a copy that died is stale at once (its process is gone);
    // a long-running copy's lock never goes stale by age.
    lukko_->setStaleLockTime(0);
    if (!lukko_->tryLock(100))
        return false;

    // A socket left by a copy that died would block listening.
    QLocalServer::removeServer(avain_);
    palvelin_ = new QLocalServer(this);
    palvelin_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(palvelin_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* yhteys = palvelin_->nextPendingConnection()) {
            connect(yhteys, &QLocalSocket::disconnected, this, [this, yhteys] {
                const QString viesti = QString::fromUtf8(yhteys->readAll()).trimmed();
                yhteys->deleteLater();
                emit viestiSaapui(viesti);
            });
            if (yhteys->state() != QLocalSocket::ConnectedState) {
                const QString viesti = QString::fromUtf8(yhteys->readAll()).trimmed();
                yhteys->deleteLater();
                emit viestiSaapui(viesti);
            }
        }
    });
    palvelin_->listen(avain_);
    return true;
}

bool AinoaKopio::HerataToinen(const QString& viesti)
{
    QLocalSocket yhteys;
    yhteys.connectToServer(avain_);
    if (!yhteys.waitForConnected(OdotusMs))
        return false;
    yhteys.write(viesti.toUtf8() + '\n');
    if (!yhteys.waitForBytesWritten(OdotusMs) && yhteys.bytesToWrite() > 0)
        return false;
    yhteys.disconnectFromServer();
    if (yhteys.state() != QLocalSocket::UnconnectedState)
        yhteys.waitForDisconnected(OdotusMs);
    return true;
}
