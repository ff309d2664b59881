#include "platform/system/tiedostolukot.h"

#include "platform/db/virhe.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/tyotiedostot.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/yksityinen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Omistukset {
    QMutex lukko;
    QHash<QString, int> kuvaajat;  // path -> descriptor holding the lock (a work folder's: of its lock file)
    QHash<QString, int> kansiot;   // work folder -> descriptor holding the folder's own lock
    pid_t prosessi = 0;            // whose the entries are
};

// The table of this process. A child made by fork() inherits its parent's
// table, but not what it owns: the parent still holds the locks, and the
// child is another running copy to them (its clean-up must see them as
// another copy's). The inherited descriptors are only forgotten, not
// released, since the parent's locks live on through its own.
Omistukset& omistukset()
{
    static Omistukset o;
    if (const pid_t nyt = ::getpid(); o.prosessi != nyt) {
        for (const int fd : std::as_const(o.kuvaajat)) ::close(fd);
        for (const int fd : std::as_const(o.kansiot)) ::close(fd);
        o.kuvaajat.clear();
        o.kansiot.clear();
        o.prosessi = nyt;
    }
    return o;
}

// The file whose lock owns the entry `k` of the table: the temporary file
// itself, or a work folder's lock file.
QString omistettava(const Omistukset& o, const QString& k)
{
    return o.kansiot.contains(k) ? TyokansionLukko(k) : k;
}

// Lets go of the entry `k` of the table (the mutex held).
void unohda(Omistukset& o, const QString& k)
{
    if (const int fd = o.kuvaajat.value(k, -1); fd >= 0) ::close(fd);
    if (const int fd = o.kansiot.value(k, -1); fd >= 0) ::close(fd);
    o.kuvaajat.remove(k);
    o.kansiot.remove(k);
}

QString avain(const QString& polku)
{
    return QDir::cleanPath(QFileInfo(polku).absoluteFilePath());
}

int avaa(const QString& polku, bool kansio)
{
    const QByteArray n = QFile::encodeName(polku);
    if (kansio) return ::open(n.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fd = ::open(n.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) fd = ::open(n.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// The descriptor still names the file at `polku` (it was not removed or
// replaced between the open and the lock).
bool samaTiedosto(int fd, const QString& polku)
{
    struct stat a {}, b {};
    if (::fstat(fd, &a) != 0 || ::stat(QFile::encodeName(polku).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Tulos { Saatu, Varattu, EiTuettu };

Tulos lukitse(int fd, int laji)
{
    while (::flock(fd, laji | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Tulos::Varattu : Tulos::EiTuettu;
    }
    return Tulos::Saatu;
}

}  // namespace

QString TyokansionLukko(const QString& kansio)
{
    return IlmanLoppuviivoja(kansio) + QStringLiteral("/~tyokansio.lukko");
}

QString Kayttolukko::Tiedosto(const QString& tietokanta)
{
    return tietokanta + QStringLiteral("-lukko");
}

bool OnkoKayttolukonTiedosto(const QFileInfo& tiedosto)
{
    static const QString loppu = Kayttolukko::Tiedosto(QString());
    return tiedosto.fileName().endsWith(loppu) && tiedosto.isFile() && !tiedosto.isSymLink() &&
           tiedosto.size() == 0;
}

std::unique_ptr<Kayttolukko> Kayttolukko::Ota(const QString& tietokanta, Laji laji)
{
    const QString polku = Tiedosto(tietokanta);
    const QByteArray n = QFile::encodeName(polku);
    for (int yritys = 0; yritys < 5; ++yritys) {
        // The side file is opened or made only as itself: a link at its name
        // is not followed (nothing is made where it leads), and the lock then
        // holds nothing, as where the file cannot be made.
        int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != ELOOP) fd = ::open(n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::unique_ptr<Kayttolukko>(new Kayttolukko(-1));
        switch (lukitse(fd, laji == Laji::Jaettu ? LOCK_SH : LOCK_EX)) {
        case Tulos::Varattu:
            ::close(fd);
            return nullptr;
        case Tulos::EiTuettu:
            ::close(fd);
            return std::unique_ptr<Kayttolukko>(new Kayttolukko(-1));
        case Tulos::Saatu:
            break;
        }
        // A side file removed with its period while we waited: take the new one.
        if (samaTiedosto(fd, polku)) return std::unique_ptr<Kayttolukko>(new Kayttolukko(fd));
        ::close(fd);
    }
    return nullptr;
}

Kayttolukko::~Kayttolukko()
{
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// The locks of names this process holds: the side file's path, the
// descriptor holding its lock, how many times the holding thread took it.
// A child made by fork() forgets its parent's (see omistukset()).
struct Nimilukot {
    struct Pito {
        QString tiedosto;
        int fd = -1;
        int kertoja = 0;
        Qt::HANDLE saie = nullptr;
    };
    QMutex lukko;
    QHash<QString, Pito> pidot;
    pid_t prosessi = 0;
};

Nimilukot& nimilukot()
{
    static Nimilukot n;
    if (const pid_t nyt = ::getpid(); n.prosessi != nyt) {
        for (const Nimilukot::Pito& p : std::as_const(n.pidot)) ::close(p.fd);
        n.pidot.clear();
        n.prosessi = nyt;
    }
    return n;
}

// How long a name's lock is waited for, and how often it is looked at. The
// replace path holds it while it keeps the old file, which on a share
// without hard links is a whole copy.
std::atomic<qint64> gNimilukonOdotusMs{60000};
constexpr unsigned long kNimilukonVali = 10;

}  // namespace

QString Nimilukko::Tiedosto(const QString& kohde)
{
    const QFileInfo f(kohde);
    QString nimi = f.fileName();
    // A name near the file system's limit gets a digest of itself instead.
    if (QFile::encodeName(nimi).size() > 200)
        nimi = QString::fromLatin1(QCryptographicHash::hash(nimi.toUtf8(), QCryptographicHash::Sha1).toHex());
    return f.absolutePath() + QStringLiteral("/~") + nimi + QStringLiteral(".lukko");
}

qint64 Nimilukko::AsetaOdotus(qint64 ms)
{
    return gNimilukonOdotusMs.exchange(ms);
}

Nimilukko::Nimilukko(const QString& kohde) : Nimilukko(kohde, {}) {}

Nimilukko::Nimilukko(const QString& kohde, const std::function<void()>& odotusAlkaa)
{
    const QFileInfo f(kohde);
    if (OnkoValiaikaisenNimi(f.fileName())) return;
    // A kept copy's name in "korvatut/<time>/" is only ever taken while
    // free, by the copy that keeps it: nothing there to wait for.
    const QFileInfo aika(f.absolutePath());
    if (OnkoKorvattujenAikakansio(aika.fileName()) && QFileInfo(aika.absolutePath()).fileName() == kKorvatutKansio) return;
    const QString k = avain(kohde);
    const Qt::HANDLE saie = QThread::currentThreadId();
    {
        Nimilukot& n = nimilukot();
        QMutexLocker l(&n.lukko);
        auto it = n.pidot.find(k);
        if (it != n.pidot.end() && it->saie == saie) {
            ++it->kertoja;
            avain_ = k;
            return;
        }
    }
    const QString tiedosto = Tiedosto(k);
    const QByteArray t = QFile::encodeName(tiedosto);
    QElapsedTimer odotettu;
    odotettu.start();
    bool odottaa = false;
    for (;;) {
        int fd = ::open(t.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Another user's side file this one may only read locks all the same.
        if (fd < 0 && errno == EACCES) fd = ::open(t.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // no side file here: nothing held
        }
        const Tulos tulos = lukitse(fd, LOCK_EX);
        if (tulos == Tulos::EiTuettu) {
            ::close(fd);
            ::unlink(t.constData());
            return;
        }
        if (tulos == Tulos::Saatu) {
            // Let go and removed by its holder while we opened it: the next one.
            if (!samaTiedosto(fd, tiedosto)) {
                ::close(fd);
                continue;
            }
            Nimilukot& n = nimilukot();
            QMutexLocker l(&n.lukko);
            n.pidot.insert(k, {tiedosto, fd, 1, saie});
            avain_ = k;
            return;
        }
        ::close(fd);
        if (odotusAlkaa && !odottaa) odotusAlkaa();
        odottaa = true;
        if (odotettu.elapsed() > gNimilukonOdotusMs.load())
            throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Tiedostoa ") + kohde +
                                                     QStringLiteral(" ei voitu kirjoittaa: toinen ohjelma kirjoittaa sitä "
                                                                    "parhaillaan. Yritä hetken kuluttua uudelleen."));
        QThread::msleep(kNimilukonVali);
    }
}

Nimilukko::~Nimilukko()
{
    if (avain_.isEmpty()) return;
    Nimilukot& n = nimilukot();
    QMutexLocker l(&n.lukko);
    auto it = n.pidot.find(avain_);
    if (it == n.pidot.end() || --it->kertoja > 0) return;
    // Removed while still locked: a copy that opened it meanwhile finds it
    // gone once it has the lock, and takes the name's next side file.
    ::unlink(QFile::encodeName(it->tiedosto).constData());
    ::close(it->fd);
    n.pidot.erase(it);
}

namespace {

// Takes the lock on the open descriptor `fd` of `k` and enters it in the
// table; the descriptor is closed when that fails.
bool omistaKuvaaja(int fd, const QString& k)
{
    const Tulos t = lukitse(fd, LOCK_EX);
    if (t == Tulos::Varattu || !samaTiedosto(fd, k)) {
        ::close(fd);
        return false;
    }
    // Without lock support the entry still keeps this process from removing
    // its own temporary; another copy cannot lock it either, so keeps it.
    Omistukset& o = omistukset();
    QMutexLocker l(&o.lukko);
    unohda(o, k);
    o.kuvaajat.insert(k, fd);
    return true;
}

// A work folder is owned through the lock of its lock file
// (TyokansionLukko), a file, since a share may carry the locks of files
// between its clients and not those of folders; and through the folder's
// own lock too, which earlier versions took and test. The lock file is made
// only once, as new: whoever made it and holds its lock owns the folder, so
// a clean-up that meets a folder without one (a killed run's, made before
// its lock file) makes it itself, and the copy that made the folder, finding
// it made, knows the folder is going.
enum class Kansionotto { Uusi, Olemassa, Siivous };

// Takes both locks of the work folder `k`; false when another running copy
// holds one (or, for the clean-up, when it cannot tell).
bool lukitseTyokansio(const QString& k, Kansionotto otto, int& kansioFd, int& lukkoFd)
{
    kansioFd = avaa(k, true);
    if (kansioFd < 0) return false;
    // Only a lock held counts against the folder: where folders take no
    // locks, the lock file decides.
    if (lukitse(kansioFd, LOCK_EX) == Tulos::Varattu || !samaTiedosto(kansioFd, k)) {
        ::close(kansioFd);
        return false;
    }
    const QString t = TyokansionLukko(k);
    const QByteArray n = QFile::encodeName(t);
    for (int yritys = 0; yritys < 5; ++yritys) {
        int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, UudenTila(false));
        if (fd < 0 && errno == EEXIST && otto != Kansionotto::Uusi) {
            fd = ::open(n.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            // Another user's lock file this one may only read locks all the same.
            if (fd < 0 && errno == EACCES) fd = ::open(n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;  // its holder removed it meanwhile
        }
        if (fd < 0) break;
        const Tulos tulos = lukitse(fd, LOCK_EX);
        // Without lock support the folder stays its maker's; a clean-up
        // cannot tell, and keeps it.
        const bool saatu = otto == Kansionotto::Siivous ? tulos == Tulos::Saatu : tulos != Tulos::Varattu;
        if (saatu && samaTiedosto(fd, t)) {
            lukkoFd = fd;
            return true;
        }
        ::close(fd);
        break;
    }
    ::close(kansioFd);
    return false;
}

bool omistaTyokansio(const QString& k, Kansionotto otto)
{
    int kansioFd = -1, lukkoFd = -1;
    if (!lukitseTyokansio(k, otto, kansioFd, lukkoFd)) return false;
    Omistukset& o = omistukset();
    QMutexLocker l(&o.lukko);
    unohda(o, k);
    o.kuvaajat.insert(k, lukkoFd);
    o.kansiot.insert(k, kansioFd);
    return true;
}

// Removes the work folder `k`, whose locks this process holds on `kansioFd`
// and `lukkoFd`, with what is in it, and closes both. The lock file goes
// last: every other entry first, then its lock is let go and only then is
// the file removed, and the folder after it. A share that keeps a removed
// file still open as a hidden file (".nfs…", ".fuse_hidden…") would keep
// that, and so the folder, until the descriptor closed; removed closed, the
// lock file leaves nothing behind. Another copy's clean-up that takes the
// released lock in between finds the folder empty and removes it too.
void poistaLukittuTyokansio(const QString& k, int kansioFd, int lukkoFd)
{
    const QString lukko = TyokansionLukko(k);
    EnnenAskelta(Tiedostoaskel::Poisto);
    const QFileInfoList sisalto =
        QDir(k).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : sisalto) {
        const QString p = f.absoluteFilePath();
        if (p == lukko) continue;
        if (f.isDir() && !f.isSymLink())
            QDir(p).removeRecursively();
        else
            ::unlink(QFile::encodeName(p).constData());
    }
    if (lukkoFd >= 0) ::close(lukkoFd);
    EnnenAskelta(Tiedostoaskel::Poisto);
    ::unlink(QFile::encodeName(lukko).constData());
    ::rmdir(QFile::encodeName(k).constData());
    if (kansioFd >= 0) ::close(kansioFd);
}

[[noreturn]] void heitaLuontivirhe(const QString& kansio, int e)
{
    // A disk out of room (or of file entries) is a full disk; the routine
    // that knows the file tells it with that file's name (TaysiLevy).
    if (e == ENOSPC || e == EDQUOT) throw TaysiLevy(QString());
    throw Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                QStringLiteral("Väliaikaista tiedostoa ei voitu luoda kansioon ") + kansio + QStringLiteral(": ") +
                    QString::fromLocal8Bit(std::strerror(e)));
}

}  // namespace

bool OmistaValiaikainen(const QString& polku)
{
    const QString k = avain(polku);
    {
        // Owned already (made owned, or followed here by a rename): a second
        // lock of our own would refuse us.
        Omistukset& o = omistukset();
        QMutexLocker l(&o.lukko);
        if (const int vanha = o.kuvaajat.value(k, -1); vanha >= 0 && samaTiedosto(vanha, omistettava(o, k))) return true;
    }
    const QFileInfo f(k);
    // A work folder is one of its own, never a link to another place.
    if (f.isDir()) return !f.isSymLink() && omistaTyokansio(k, Kansionotto::Olemassa);
    const int fd = avaa(k, false);
    if (fd < 0) return false;
    return omistaKuvaaja(fd, k);
}

bool OmistaakoTamaKopio(const QString& polku)
{
    const QString k = avain(polku);
    Omistukset& o = omistukset();
    QMutexLocker l(&o.lukko);
    const int fd = o.kuvaajat.value(k, -1);
    return fd >= 0 && samaTiedosto(fd, omistettava(o, k));
}

void VapautaValiaikainen(const QString& polku)
{
    Omistukset& o = omistukset();
    QMutexLocker l(&o.lukko);
    unohda(o, avain(polku));
}

void SiirraOmistus(const QString& vanha, const QString& uusi)
{
    Omistukset& o = omistukset();
    QMutexLocker l(&o.lukko);
    const QString a = avain(vanha), b = avain(uusi);
    const int fd = o.kuvaajat.value(a, -1);
    if (fd < 0) return;
    const int kansioFd = o.kansiot.value(a, -1);
    o.kuvaajat.remove(a);
    o.kansiot.remove(a);
    const QString lukko = kansioFd >= 0 ? TyokansionLukko(b) : b;
    if (OnkoValiaikaisenNimi(QFileInfo(b).fileName()) && samaTiedosto(fd, lukko)) {
        unohda(o, b);
        o.kuvaajat.insert(b, fd);
        if (kansioFd >= 0) o.kansiot.insert(b, kansioFd);
        return;
    }
    // A work folder that took a lasting name is no longer one: its lock
    // file goes, still locked (one a kill leaves here is a temporary's
    // name, which the folder's clean-up removes).
    if (kansioFd >= 0 && samaTiedosto(fd, lukko)) ::unlink(QFile::encodeName(lukko).constData());
    ::close(fd);
    if (kansioFd >= 0) ::close(kansioFd);
}

bool LuoOmistettuna(const QString& polku)
{
    const QString k = avain(polku);
    const QByteArray n = QFile::encodeName(k);
    for (int yritys = 0; yritys < 5; ++yritys) {
        EnnenKirjoitusta(QString(), 0);  // a temporary's name: the routine names its file
        const int fd = ::open(n.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, UudenTila(false));
        if (fd < 0) {
            if (errno == EEXIST) return false;
            heitaLuontivirhe(QFileInfo(k).absolutePath(), errno);
        }
        // Locked on the descriptor that made it; another copy's clean-up
        // that came between removed it, and it is made again.
        if (omistaKuvaaja(fd, k)) return true;
    }
    heitaLuontivirhe(QFileInfo(k).absolutePath(), EAGAIN);
}

bool NimeaJosVapaa(const QString& mista, const QString& mihin, const QString& eiVoitu)
{
    const QByteArray a = QFile::encodeName(mista), b = QFile::encodeName(mihin);
    const auto eiNimetty = [&](int e) {
        if (e == ENOSPC || e == EDQUOT) return TaysiLevy(mihin);
        return Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                     (eiVoitu.isEmpty() ? QStringLiteral("Tiedostoa %1 ei voitu nimetä").arg(mihin) : eiVoitu) +
                         QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
    };
    const Nimilukko lukko(mihin);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) {
        SiirraOmistus(mista, mihin);
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw eiNimetty(errno);
    // A file system without the refusing rename: the new name as a hard
    // link, which fails when the name is taken, then the old name goes.
    EnnenAskelta(Tiedostoaskel::Linkitys);
    if (::link(a.constData(), b.constData()) == 0) {
        const QString k = avain(mista);
        EnnenAskelta(Tiedostoaskel::Poisto);
        ::unlink(a.constData());
        SiirraOmistus(k, mihin);
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) throw eiNimetty(errno);
    // Neither (some network shares): the name is looked at just before the
    // rename, the best such a file system allows.
    if (QFileInfo::exists(mihin)) return false;
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (std::rename(a.constData(), b.constData()) != 0) throw eiNimetty(errno);
    SiirraOmistus(mista, mihin);
    return true;
}

QString LuoOmaValiaikainen(const QString& kansio, const QString& etuliite, const QString& loppu, bool kansioksi)
{
    const QString k = IlmanLoppuviivoja(kansio);
    TarkistettuKirjoituskohde(k + QLatin1Char('/') + etuliite + loppu);  // the write check on the folder it is made in
    for (int yritys = 0; yritys < 100; ++yritys) {
        const QString polku = k + QLatin1Char('/') + etuliite +
                              QString::number(QRandomGenerator::global()->generate64(), 16) + loppu;
        const QByteArray n = QFile::encodeName(polku);
        if (kansioksi) {
            EnnenKirjoitusta(QString(), 0);
            if (::mkdir(n.constData(), UudenTila(true, true)) != 0) {
                if (errno == EEXIST) continue;
                heitaLuontivirhe(k, errno);
            }
            // A folder cannot be made locked: one that another copy's
            // clean-up took before its lock file was made goes, and
            // another is made.
            if (omistaTyokansio(avain(polku), Kansionotto::Uusi)) return polku;
            continue;
        }
        if (LuoOmistettuna(polku)) return polku;
    }
    heitaLuontivirhe(k, EEXIST);
}

OmaValiaikainen::OmaValiaikainen(const QString& kansio, const QString& etuliite, const QString& loppu)
{
    if (!QFileInfo(kansio).isDir())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + kansio);
    polku_ = LuoOmaValiaikainen(kansio, etuliite, loppu);
}

OmaValiaikainen OmaValiaikainen::Omaksu(const QString& polku, const QString& eiVoitu)
{
    OmaValiaikainen t;
    t.polku_ = polku;
    if (!OmistaValiaikainen(polku)) throw Virhe(virhe::PolkuVirhe, eiVoitu);  // removed as t goes
    return t;
}

OmaValiaikainen::OmaValiaikainen(OmaValiaikainen&& o) noexcept : polku_(std::move(o.polku_))
{
    o.polku_.clear();
}

OmaValiaikainen& OmaValiaikainen::operator=(OmaValiaikainen&& o) noexcept
{
    if (this != &o) {
        poista();
        polku_ = std::move(o.polku_);
        o.polku_.clear();
    }
    return *this;
}

OmaValiaikainen::~OmaValiaikainen()
{
    poista();
}

void OmaValiaikainen::Jata()
{
    if (polku_.isEmpty()) return;
    VapautaValiaikainen(polku_);
    polku_.clear();
}

void OmaValiaikainen::poista()
{
    if (polku_.isEmpty()) return;
    QFile::remove(polku_);
    for (const char* sivu : {"-journal", "-wal", "-shm"}) QFile::remove(polku_ + QLatin1String(sivu));
    VapautaValiaikainen(polku_);
    polku_.clear();
}

void OmaValiaikainen::Korvaa(const QString& kohde, Synkronointi synkronointi, const QString& eiVoitu)
{
    const bool koottu = synkronointi == Synkronointi::Kaikki && KoottuSynkronointi::Merkitse(kohde);
    if (synkronointi != Synkronointi::Ei && !koottu) Synkronoi(polku_);
    const Nimilukko lukko(kohde);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (std::rename(QFile::encodeName(polku_).constData(), QFile::encodeName(kohde).constData()) != 0) {
        const int e = errno;
        if (e == ENOSPC || e == EDQUOT) throw TaysiLevy(kohde);
        throw Virhe(e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe,
                    (eiVoitu.isEmpty() ? QStringLiteral("Tiedostoa %1 ei voitu korvata").arg(kohde) : eiVoitu) +
                        QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
    }
    SiirraOmistus(polku_, kohde);
    QFile::remove(polku_ + QStringLiteral("-journal"));
    polku_.clear();
    if (synkronointi == Synkronointi::Kaikki && !koottu) Synkronoi(QFileInfo(kohde).absolutePath());
}

bool OmaValiaikainen::OtaNimi(const QString& kohde, const QString& eiVoitu)
{
    // Noted only once it has the name: a temporary that found the name taken
    // goes with its object.
    const bool koottu = KoottuSynkronointi::Kaytossa();
    if (!koottu) Synkronoi(polku_);
    if (!NimeaJosVapaa(polku_, kohde, eiVoitu)) return false;
    QFile::remove(polku_ + QStringLiteral("-journal"));
    polku_.clear();
    if (koottu)
        KoottuSynkronointi::Merkitse(kohde);
    else
        Synkronoi(QFileInfo(kohde).absolutePath());
    return true;
}

void Synkronoi(const QString& polku)
{
    const int fd = ::open(QFile::encodeName(polku).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    EnnenAskelta(Tiedostoaskel::Synkronointi);
    ::fsync(fd);
    ::close(fd);
}

namespace {
thread_local KoottuSynkronointi* tKoottu = nullptr;
}

KoottuSynkronointi::KoottuSynkronointi() : edellinen_(tKoottu) { tKoottu = this; }

KoottuSynkronointi::~KoottuSynkronointi() { tKoottu = edellinen_; }

bool KoottuSynkronointi::Merkitse(const QString& tiedosto)
{
    KoottuSynkronointi* k = tKoottu;
    if (!k) return false;
    k->tiedostot_.append(tiedosto);
    const QString kansio = QFileInfo(tiedosto).absolutePath();
    if (!k->kansiot_.contains(kansio)) k->kansiot_.append(kansio);
    return true;
}

bool KoottuSynkronointi::Kaytossa() { return tKoottu != nullptr; }

void KoottuSynkronointi::Synkronoi()
{
    for (const QString& t : std::as_const(tiedostot_)) ::Synkronoi(t);
    for (const QString& k : std::as_const(kansiot_)) ::Synkronoi(k);
    tiedostot_.clear();
    kansiot_.clear();
}

OmaTyokansio::OmaTyokansio(const QString& kansio, const QString& etuliite)
    : polku_(LuoOmaValiaikainen(kansio, etuliite, QString(), true))
{
}

OmaTyokansio::~OmaTyokansio()
{
    if (polku_.isEmpty()) return;
    if (!PoistaOmaTyokansio(polku_)) QDir(polku_).removeRecursively();
    VapautaValiaikainen(polku_);
}

bool PoistaOmaTyokansio(const QString& polku)
{
    const QString k = avain(polku);
    int kansioFd = -1, lukkoFd = -1;
    {
        Omistukset& o = omistukset();
        QMutexLocker l(&o.lukko);
        if (!o.kansiot.contains(k)) return false;
        kansioFd = o.kansiot.take(k);
        lukkoFd = o.kuvaajat.take(k);
    }
    poistaLukittuTyokansio(k, kansioFd, lukkoFd);
    return !QFileInfo::exists(k);
}

bool OmaTyokansio::OtaNimi(const QString& kohde)
{
    if (!NimeaJosVapaa(polku_, kohde)) return false;
    polku_.clear();
    return true;
}

namespace {

// Every temporary's name, in one table. The kept copies' waiting entries
// live only in the time folders of "korvatut/", where the kept copies'
// clean-up judges them; the others are removed when no running copy owns
// them.
struct Valiaikaislaji {
    QString kuvio;
    bool korvatuissa = false;
};

const QList<Valiaikaislaji>& valiaikaislajit()
{
    static const QList<Valiaikaislaji> lajit = {
        {QStringLiteral("~uusikausi-*.tmp")},   {QStringLiteral("~uusikausi-*.tmp-journal")},
        {QStringLiteral("~uusikausi-*.tmp-mj*")},
        {QStringLiteral("~~uusikausi-*.tmp")},  {QStringLiteral("~~uusikausi-*.tmp-journal")},
        {QStringLiteral("~*.*.tmp")},           {QStringLiteral("~*.*.tmp-journal")},
        {QStringLiteral("~kopio-*.tmp")},       {QStringLiteral("~kopio-*.tmp-journal")},
        {QStringLiteral("~arkisto-*")},
        {QStringLiteral("~purku-*")},           {QStringLiteral("~*_-*.tmp")},
        {QStringLiteral("~uusiyritys-*")},
        {QStringLiteral("~*.lukko")},
        {kOdottavanEtuliite + QLatin1Char('*'), true}, {kKeskenEtuliite + QLatin1Char('*'), true},
    };
    return lajit;
}

}  // namespace

const QStringList& ValiaikaistenNimet()
{
    static const QStringList nimet = [] {
        QStringList l;
        for (const Valiaikaislaji& v : valiaikaislajit())
            if (!v.korvatuissa) l << v.kuvio;
        l << TyotiedostojenKuviot();
        return l;
    }();
    return nimet;
}

bool OnkoValiaikaisenNimi(const QString& nimi)
{
    for (const Valiaikaislaji& v : valiaikaislajit())
        if (QDir::match(v.kuvio, nimi)) return true;
    return !TyotiedostonLaji(nimi).isEmpty();
}

bool OnkoLukonNimi(const QString& nimi)
{
    static const QString kayttolukko = Kayttolukko::Tiedosto(QString());
    return (nimi.size() > 7 && nimi.startsWith(QLatin1Char('~')) && nimi.endsWith(QLatin1String(".lukko"))) ||
           (nimi.size() > kayttolukko.size() && nimi.endsWith(kayttolukko));
}

void SiivoaOrvotValiaikaiset(const QString& kansio)
{
    SiivoaOrvot(kansio, ValiaikaistenNimet());
}

void SiivoaOrvot(const QString& kansio, const QStringList& kuviot)
{
    const QFileInfoList l = QDir(kansio).entryInfoList(kuviot, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                                                   QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& f : l) {
        const QString polku = avain(f.absoluteFilePath());
        static const QString kJournal = QStringLiteral("-journal");
        if (polku.endsWith(kJournal) && QFileInfo::exists(polku.chopped(kJournal.size())))
            continue;  // goes with its database
        // The engine's super-journal of a transaction over attached
        // databases ("<database>-mj<tail>") goes with its database too.
        if (const qsizetype mj = polku.lastIndexOf(QLatin1String("-mj")); mj > 0 && QFileInfo::exists(polku.left(mj)))
            continue;
        {
            Omistukset& o = omistukset();
            QMutexLocker ml(&o.lukko);
            if (o.kuvaajat.contains(polku)) continue;
        }
        if (f.isDir()) {
            // A work folder: its lock file tells whether a running copy,
            // on this workstation or another, owns it.
            int kansioFd = -1, lukkoFd = -1;
            if (!lukitseTyokansio(polku, Kansionotto::Siivous, kansioFd, lukkoFd)) continue;
            poistaLukittuTyokansio(polku, kansioFd, lukkoFd);
            continue;
        }
        const int fd = avaa(polku, false);
        if (fd < 0) continue;
        if (lukitse(fd, LOCK_EX) != Tulos::Saatu || !samaTiedosto(fd, polku)) {
            ::close(fd);  // owned by a running copy, or cannot tell: kept
            continue;
        }
        EnnenAskelta(Tiedostoaskel::Poisto);
        QFile::remove(polku);
        QFile::remove(polku + kJournal);
        ::close(fd);
    }
}
