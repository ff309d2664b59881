#include "periods/tilikausitiedostot.h"

#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostovahti.h"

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
    EnnenAskelta(Tiedostoaskel::Synkronointi);
    ::fsync(fd);
    ::close(fd);
}

// A database left with a hot journal (a writer killed mid-commit) is rolled
// back by the engine before its file is kept or replaced, so no journal of
// the old file is ever applied to the new one.
void palautaKeskenerainen(const QString& polku)
{
    const QString journal = polku + QStringLiteral("-journal");
    if (QFileInfo(journal).size() <= 0 || !OnkoTietokantatiedosto(polku))
        return;
    auto db = Tietokanta::Avaa(polku);
    db->Arvo(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    db->Sulje();
}

}  // namespace

QString UusiTilikausiValiaikaisena(const QString& kansio)
{
    QString k = kansio;
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    if (!QFileInfo(k).isDir())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + k);
    SiivoaOrvotValiaikaiset(k);
    QString polku;
    do {
        polku = k + kEtuliite + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
    } while (QFileInfo::exists(polku));
    LuoTilikaudenTietokanta(polku);
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku);
    if (!OmistaValiaikainen(polku)) {
        HylkaaValiaikainen(polku);
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku);
    }
    return polku;
}

void OtaTilikausiKayttoon(const QString& valiaikainen, const QString& kohde)
{
    if (QFileInfo::exists(kohde))
        throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + kohde);
    synkronoi(valiaikainen);
    const QByteArray a = QFile::encodeName(valiaikainen), b = QFile::encodeName(kohde);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (std::rename(a.constData(), b.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tilikautta ei voitu ottaa käyttöön nimellä ") + kohde, errno);
    VapautaValiaikainen(valiaikainen);
    QFile::remove(valiaikainen + QStringLiteral("-journal"));
    synkronoi(QFileInfo(kohde).absolutePath());
}

void HylkaaValiaikainen(const QString& valiaikainen)
{
    if (valiaikainen.isEmpty())
        return;
    QFile::remove(valiaikainen);
    for (const char* s : kSivutiedostot)
        QFile::remove(valiaikainen + QLatin1String(s));
    VapautaValiaikainen(valiaikainen);
}

QString KorvaaTiedosto(const QString& valmis, const QString& kohde)
{
    const QFileInfo f(kohde);
    QString vanha;
    if (f.exists()) {
        palautaKeskenerainen(kohde);
        const QString kansio = f.absolutePath() + QStringLiteral("/korvatut/") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QLatin1Char('/');
        if (!QDir().mkpath(kansio))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Kansiota ei voitu luoda: ") + kansio);
        vanha = kansio + f.fileName();
        for (int i = 1; QFileInfo::exists(vanha); ++i)
            vanha = kansio + f.completeBaseName() + QLatin1Char('-') + QString::number(i) + QLatin1Char('.') + f.suffix();
        const QByteArray a = QFile::encodeName(kohde), b = QFile::encodeName(vanha);
        EnnenAskelta(Tiedostoaskel::Linkitys);
        if (::link(a.constData(), b.constData()) != 0) {
            // No hard links here (a network share): a whole copy instead.
            EnnenKirjoitusta(vanha, f.size());
            if (!QFile::copy(kohde, vanha)) {
                QFile::remove(vanha);
                throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + kohde +
                                                   QStringLiteral(" ei voitu säilyttää kansioon ") + kansio);
            }
            synkronoi(vanha);
        }
        synkronoi(kansio);
    }
    synkronoi(valmis);
    const QByteArray a = QFile::encodeName(valmis), b = QFile::encodeName(kohde);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (std::rename(a.constData(), b.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tiedostoa ei voitu korvata: ") + kohde, errno);
    VapautaValiaikainen(valmis);
    QFile::remove(valmis + QStringLiteral("-journal"));
    synkronoi(f.absolutePath());
    return vanha;
}

void PoistaTilikausi(const QString& polku)
{
    const QByteArray n = QFile::encodeName(polku);
    EnnenAskelta(Tiedostoaskel::Poisto);
    if (std::remove(n.constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tilikautta ") + polku + QStringLiteral(" ei voitu poistaa"), errno);
    for (const char* s : kSivutiedostot)
        QFile::remove(polku + QLatin1String(s));
    QFile::remove(Kayttolukko::Tiedosto(polku));
}

bool OnkoTilikausiKaytossa(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        return true;
    if (QFileInfo::exists(Kayttolukko::Tiedosto(polku)) && !Kayttolukko::Ota(polku, Kayttolukko::Laji::Yksin))
        return true;
    try {
        return Tietokanta::Varattu(polku);
    } catch (const Virhe&) {
        return true;
    }
}

std::unique_ptr<Kayttolukko> VaraaTilikausi(const QString& polku)
{
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku))
        throw Virhe(virhe::TiedostoKaytossa, TilikausiKaytossaViesti(polku));
    return VaraaTilikausitiedosto(polku);
}
