#include "periods/tilikausitiedostot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/varmuuskopio.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QMap>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kEtuliite = QStringLiteral("~uusikausi-");
const char* const kSivutiedostot[] = {"-journal", "-wal", "-shm"};

Virhe tiedostovirhe(const QString& teksti, int e)
{
    return Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                 teksti + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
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

// A kept copy waits under an owned name in its "korvatut/<time>/" folder
// until the replacement is done (the waiting names of the list of
// temporaries). Only after the new file took the path does the old one get
// its kept name, so a kept copy never is the live file. A killed run's
// leftovers are judged by the next clean-up (SiivoaKorvatut).
const QString& kOdottaa = kOdottavanEtuliite;
const QString& kKesken = kKeskenEtuliite;

QString odottavanNimi(const QString& nimi)
{
    for (const QString& etu : {kOdottaa, kKesken}) {
        if (!nimi.startsWith(etu)) continue;
        const qsizetype viiva = nimi.indexOf(QLatin1Char('-'), etu.size());
        return viiva < 0 ? QString() : nimi.mid(viiva + 1);
    }
    return QString();
}

bool samaTiedosto(const QString& a, const QString& b)
{
    struct stat x {}, y {};
    if (::stat(QFile::encodeName(a).constData(), &x) != 0 || ::stat(QFile::encodeName(b).constData(), &y) != 0) return false;
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// "ab24.qop", then "ab24-1.qop", "ab24-2.qop" … in one time folder.
QString kopionNimi(const QString& nimi, int i)
{
    if (i == 0) return nimi;
    const qsizetype piste = nimi.lastIndexOf(QLatin1Char('.'));
    return piste <= 0 ? nimi + QLatin1Char('-') + QString::number(i)
                      : nimi.left(piste) + QLatin1Char('-') + QString::number(i) + nimi.mid(piste);
}

// The number of a kept entry `merkinta` among the copies of the file `nimi`
// in its time folder ("ab24.qop" 0, "ab24-1.qop" 1 …); -1 when it is none.
int kopionNumero(const QString& nimi, const QString& merkinta)
{
    if (merkinta == nimi) return 0;
    const qsizetype piste = nimi.lastIndexOf(QLatin1Char('.'));
    const QString perus = piste <= 0 ? nimi : nimi.left(piste), loppu = piste <= 0 ? QString() : nimi.mid(piste);
    if (!merkinta.startsWith(perus + QLatin1Char('-')) || !merkinta.endsWith(loppu)) return -1;
    const QString n = merkinta.mid(perus.size() + 1, merkinta.size() - perus.size() - 1 - loppu.size());
    bool ok = false;
    const int i = n.toInt(&ok);
    return ok && i > 0 && QString::number(i) == n ? i : -1;
}

// The file a kept entry is a copy of ("ab24-1.qop" -> "ab24.qop").
QString alkuperainenNimi(const QString& merkinta)
{
    static const QRegularExpression numeroitu(QStringLiteral("^(.+)-([1-9][0-9]*)(\\.[^.]*)?$"));
    const QRegularExpressionMatch m = numeroitu.match(merkinta);
    return m.hasMatch() ? m.captured(1) + m.captured(3) : merkinta;
}

// Copies the bytes of `lahde` into the existing file `kohde`.
void kopioiSisalto(const QString& lahde, const QString& kohde)
{
    QFile sisaan(lahde), ulos(kohde);
    if (!sisaan.open(QIODevice::ReadOnly) || !ulos.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu kopioida: ") +
                                           (sisaan.isOpen() ? ulos.errorString() : sisaan.errorString()));
    while (!sisaan.atEnd()) {
        const QByteArray b = sisaan.read(1 << 20);
        if (b.isEmpty() && sisaan.error() != QFileDevice::NoError)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu lukea: ") + sisaan.errorString());
        EnnenKirjoitusta(kohde, b.size());
        if (ulos.write(b) != b.size()) throw tiedostovirhe(QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa"), errno);
    }
    if (!ulos.flush()) throw tiedostovirhe(QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa"), errno);
}

// Keeps the file `kohde` under an owned name in `kansio`: a hard link, or a
// whole copy where the file system has none. Returns its path.
QString sailytaOdottavana(const QString& kohde, const QString& kansio)
{
    const QString nimi = QFileInfo(kohde).fileName();
    const QByteArray a = QFile::encodeName(kohde);
    for (int yritys = 0; yritys < 100; ++yritys) {
        // Another copy's clean-up removes an empty time folder: made again.
        if (!QDir().mkpath(kansio))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Kansiota ei voitu luoda: ") + kansio);
        const QString hanta = QString::number(QRandomGenerator::global()->generate64(), 16) + QLatin1Char('-') + nimi;
        const QString odottava = kansio + kOdottaa + hanta;
        EnnenAskelta(Tiedostoaskel::Linkitys);
        if (::link(a.constData(), QFile::encodeName(odottava).constData()) == 0) {
            // Another copy's clean-up may have judged the link before the
            // lock (it is the live file): then it is made again.
            if (OmistaValiaikainen(odottava)) return odottava;
            QFile::remove(odottava);
            continue;
        }
        if (errno == EEXIST || errno == ENOENT) continue;
        // No hard links here (a network share): a whole copy instead,
        // written under its own owned name and renamed when whole.
        const QString kesken = kansio + kKesken + hanta;
        QDir().mkpath(kansio);
        if (!LuoOmistettuna(kesken)) continue;
        try {
            kopioiSisalto(kohde, kesken);
            Synkronoi(kesken);
            EnnenAskelta(Tiedostoaskel::Nimeys);
            if (std::rename(QFile::encodeName(kesken).constData(), QFile::encodeName(odottava).constData()) != 0)
                throw tiedostovirhe(QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu säilyttää kansioon ") + kansio, errno);
        } catch (...) {
            QFile::remove(kesken);
            VapautaValiaikainen(kesken);
            throw;
        }
        // The lock is on the file: it stays owned under its new name.
        SiirraOmistus(kesken, odottava);
        if (OmistaValiaikainen(odottava)) return odottava;
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu säilyttää kansioon ") + kansio);
    }
    throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu säilyttää kansioon ") + kansio);
}

// Gives the owned waiting copy `odottava` its kept name in `kansio` and
// gives up the ownership; returns the kept path. A failure leaves it for the
// next clean-up, which names it then.
QString nimeaSailytetyksi(const QString& odottava, const QString& kansio, const QString& nimi)
{
    // After the copies of the same second, so the newest has the highest number.
    int seuraava = 0;
    for (const QString& e : QDir(kansio).entryList(QDir::Files | QDir::Hidden | QDir::System))
        seuraava = std::max(seuraava, kopionNumero(nimi, e) + 1);
    const QString vanha = kansio + kopionNimi(nimi, seuraava);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    const bool ok = std::rename(QFile::encodeName(odottava).constData(), QFile::encodeName(vanha).constData()) == 0;
    VapautaValiaikainen(odottava);
    if (!ok) return odottava;
    Synkronoi(kansio);
    return vanha;
}

// Keeps the newest kept copies of the file `nimi` of the company folder, as
// many as the setting says, and removes the older ones (and time folders
// left empty).
void karsiKorvatut(const QString& yritys, const QString& nimi)
{
    const QString juuri = KorvatutKansio(yritys);
    QStringList kopiot;  // oldest first
    for (const QFileInfo& t : QDir(juuri).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        QMap<int, QString> kansiossa;
        for (const QString& e : QDir(t.absoluteFilePath()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (const int i = kopionNumero(nimi, e); i >= 0) kansiossa.insert(i, t.absoluteFilePath() + QLatin1Char('/') + e);
        kopiot << kansiossa.values();
    }
    const int raja = KorvattujaSailytetaan();
    for (qsizetype i = 0; i + raja < kopiot.size(); ++i) {
        EnnenAskelta(Tiedostoaskel::Poisto);
        QFile::remove(kopiot[i]);
        QDir().rmdir(QFileInfo(kopiot[i]).absolutePath());  // only when empty
    }
}

}  // namespace

OmaValiaikainen UusiTilikausiValiaikaisena(const QString& kansio)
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
    const QString eiLuotu = QStringLiteral("Tilikauden tietokantaa ei voitu luoda: ") + polku;
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::PolkuVirhe, eiLuotu);
    return OmaValiaikainen::Omaksu(polku, eiLuotu);
}

void OtaTilikausiKayttoon(OmaValiaikainen valiaikainen, const QString& kohde)
{
    const auto onJo = [&] { return Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + kohde); };
    if (QFileInfo::exists(kohde))
        throw onJo();
    if (!valiaikainen.OtaNimi(kohde, QStringLiteral("Tilikautta ei voitu ottaa käyttöön nimellä ") + kohde))
        throw onJo();
}

QString KorvaaTiedosto(OmaValiaikainen valmis, const QString& kohde)
{
    const QString vanha = KorvaaTiedosto(valmis.Polku(), kohde);
    valmis.Luovutettu();
    return vanha;
}

QString KorvaaTiedosto(const QString& valmis, const QString& kohde)
{
    TarkistettuKirjoituskohde(kohde);  // the write check, before anything moves
    const QFileInfo f(kohde);
    const QString yritys = f.absolutePath();
    // What a killed replacement left in the kept copies goes first.
    SiivoaKorvatut(yritys);
    QString odottava, kansio;
    if (f.exists()) {
        palautaKeskenerainen(kohde);
        kansio = yritys + QLatin1Char('/') + kKorvatutKansio + QLatin1Char('/') +
                 KorvattujenAikakansio(QDateTime::currentDateTime()) + QLatin1Char('/');
        if (!QDir().mkpath(kansio))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Kansiota ei voitu luoda: ") + kansio);
        odottava = sailytaOdottavana(kohde, kansio);
        Synkronoi(kansio);
    }
    Synkronoi(valmis);
    const QByteArray a = QFile::encodeName(valmis), b = QFile::encodeName(kohde);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (std::rename(a.constData(), b.constData()) != 0) {
        const int e = errno;
        if (!odottava.isEmpty()) {
            // Not replaced: the link is no kept copy.
            QFile::remove(odottava);
            VapautaValiaikainen(odottava);
            QDir().rmdir(kansio);
        }
        throw tiedostovirhe(QStringLiteral("Tiedostoa ei voitu korvata: ") + kohde, e);
    }
    SiirraOmistus(valmis, kohde);
    QFile::remove(valmis + QStringLiteral("-journal"));
    Synkronoi(yritys);
    if (odottava.isEmpty())
        return QString();
    // Replaced: the old file, now apart from the live one, takes its name.
    const QString vanha = nimeaSailytetyksi(odottava, kansio, f.fileName());
    karsiKorvatut(yritys, f.fileName());
    return vanha;
}

QString KorvatutKansio(const QString& yrityskansio)
{
    return IlmanLoppuviivoja(yrityskansio) + QLatin1Char('/') + kKorvatutKansio;
}

int KorvattujaSailytetaan()
{
    bool ok = false;
    const int n = LuePerustieto(QStringLiteral("yleinen"), kKorvattujaKopioitaAvain).trimmed().toInt(&ok);
    if (!ok) return kKorvattujaKopioitaOletus;
    return std::max(n, 1);
}

void SiivoaKorvatut(const QString& yrityskansio)
{
    const QString juuri = KorvatutKansio(yrityskansio);
    if (!QFileInfo(juuri).isDir()) return;
    const QString yritys = QFileInfo(juuri).absolutePath();
    QSet<QString> nimet;
    for (const QFileInfo& t : QDir(juuri).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString kansio = t.absoluteFilePath() + QLatin1Char('/');
        bool poistettu = false;
        for (const QFileInfo& e : QDir(kansio).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name)) {
            const QString nimi = e.fileName();
            if (!nimi.startsWith(QLatin1Char('~'))) {
                nimet.insert(alkuperainenNimi(nimi));
                continue;
            }
            const QString alkup = odottavanNimi(nimi);
            if (alkup.isEmpty()) continue;
            // The open period of this program is not touched under the
            // engine's feet (a lock taken and let go on its file would end
            // the engine's own); it is judged when it is closed.
            if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(yritys + QLatin1Char('/') + alkup)) continue;
            // Owned by a running copy that is replacing that file now: kept.
            if (!OmistaValiaikainen(e.absoluteFilePath())) continue;
            if (nimi.startsWith(kKesken) || samaTiedosto(e.absoluteFilePath(), yritys + QLatin1Char('/') + alkup)) {
                // A copy cut short, or a link to the file that was never
                // replaced (the live file itself): no kept copy.
                EnnenAskelta(Tiedostoaskel::Poisto);
                QFile::remove(e.absoluteFilePath());
                VapautaValiaikainen(e.absoluteFilePath());
                poistettu = true;
            } else {
                // Killed after the replacement: the old file is whole.
                nimeaSailytetyksi(e.absoluteFilePath(), kansio, alkup);
                nimet.insert(alkup);
            }
        }
        // A folder emptied here goes (an empty one may be another copy's
        // that is about to keep a file in it).
        if (poistettu) QDir().rmdir(kansio);
    }
    for (const QString& n : std::as_const(nimet)) karsiKorvatut(yritys, n);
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
