#include "periods/tilikausitiedostot.h"

#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kEtuliite = QStringLiteral("~uusikausi-");
const char* const kSivutiedostot[] = {"-journal", "-wal", "-shm"};

Virhe tiedostovirhe(const QString& teksti, int e)
{
    return Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                 teksti + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
}

void synkronoi(const QString& polku)
{
    const QByteArray n = QFile::encodeName(polku);
    const int fd = ::open(n.constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Leftovers of a run that was killed: temporary periods not in use.
void siivoaJaanteet(const QString& kansio)
{
    const QFileInfoList l = QDir(kansio).entryInfoList({kEtuliite + QStringLiteral("*.tmp")}, QDir::Files);
    for (const QFileInfo& f : l) {
        if (f.lastModified().secsTo(QDateTime::currentDateTime()) < 3600)
            continue;  // another copy of the program may be making one now
        HylkaaValiaikainen(f.absoluteFilePath());
    }
}

}  // namespace

QString UusiTilikausiValiaikaisena(const QString& kansio)
{
    QString k = kansio;
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    if (!QFileInfo(k).isDir())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + k);
    siivoaJaanteet(k);
    QString polku;
    do {
        polku = k + kEtuliite + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
    } while (QFileInfo::exists(polku));
    LuoTilikaudenTietokanta(polku);
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku);
    return polku;
}

void OtaTilikausiKayttoon(const QString& valiaikainen, const QString& kohde)
{
    if (QFileInfo::exists(kohde))
        throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + kohde);
    synkronoi(valiaikainen);
    const QByteArray a = QFile::encodeName(valiaikainen), b = QFile::encodeName(kohde);
    if (std::rename(a.constData(), b.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tilikautta ei voitu ottaa käyttöön nimellä ") + kohde, errno);
    synkronoi(QFileInfo(kohde).absolutePath());
}

void HylkaaValiaikainen(const QString& valiaikainen)
{
    if (valiaikainen.isEmpty())
        return;
    QFile::remove(valiaikainen);
    for (const char* s : kSivutiedostot)
        QFile::remove(valiaikainen + QLatin1String(s));
}

QString SiirraKorvattavaSivuun(const QString& polku)
{
    const QFileInfo f(polku);
    if (!f.exists())
        return QString();
    const QString kansio = f.absolutePath() + QStringLiteral("/korvatut/") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) +
                           QLatin1Char('/');
    if (!QDir().mkpath(kansio))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Kansiota ei voitu luoda: ") + kansio);
    QString uusi = kansio + f.fileName();
    for (int i = 1; QFileInfo::exists(uusi); ++i)
        uusi = kansio + f.completeBaseName() + QLatin1Char('-') + QString::number(i) + QLatin1Char('.') + f.suffix();
    const QByteArray a = QFile::encodeName(polku), b = QFile::encodeName(uusi);
    if (std::rename(a.constData(), b.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu siirtää sivuun"), errno);
    for (const char* s : kSivutiedostot) {
        const QString sivu = polku + QLatin1String(s);
        if (QFileInfo::exists(sivu))
            QFile::rename(sivu, uusi + QLatin1String(s));
    }
    return uusi;
}

void PoistaTilikausi(const QString& polku)
{
    const QByteArray n = QFile::encodeName(polku);
    if (std::remove(n.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tilikautta ") + polku + QStringLiteral(" ei voitu poistaa"), errno);
    for (const char* s : kSivutiedostot)
        QFile::remove(polku + QLatin1String(s));
}

bool OnkoTilikausiKaytossa(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        return true;
    try {
        return Tietokanta::Varattu(polku);
    } catch (const Virhe&) {
        return true;
    }
}
