#include "platform/system/tiedostotoimet.h"

#include "platform/db/virhe.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/tiiviste.h"
#include "platform/system/yksityinen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<AvoinTiedosto> gAvoin{nullptr};
std::atomic<VaraaKorvattava> gVaraaKorvattava{nullptr};
std::atomic<Tiedostonumerointi> gNumerointi{nullptr};
const QString kTaysiLevy = QStringLiteral("Levy on täynnä: ");

// `tiedosto` is the file a full disk is told for: the one the user knows, ""
// for a step on the way (a temporary, a folder), which its routine names.
Virhe tiedostovirhe(const QString& teksti, int e, const QString& tiedosto = QString())
{
    if (e == ENOSPC || e == EDQUOT) return TaysiLevy(tiedosto);
    const int numero = e == EACCES || e == EPERM ? virhe::LupaEvatty : virhe::PolkuVirhe;
    return Virhe(numero, teksti + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)));
}

Virhe onJo(const QString& kohde)
{
    return Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + kohde);
}

bool onOlemassa(const QString& polku)
{
    return KatsoNimi(polku).olemassa();
}

// Copies the bytes of `lahde` into the open file `ulos` (named `kohde`):
// the size it has when opened, as KopioiTavut copies (inside the kernel where
// it can, its writes handed to the disk as they go).
void kopioiSisalto(const QString& lahde, QFile& ulos, const QString& kohde, const Tavuedistys& edistys = {})
{
    QFile sisaan(lahde);
    if (QFileInfo(lahde).isDir() || !sisaan.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Virhe(QFileInfo::exists(lahde) ? virhe::LupaEvatty : virhe::TiedostoaEiLoydy,
                    QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu lukea: ") + sisaan.errorString());
    struct stat st {};
    if (::fstat(sisaan.handle(), &st) != 0)
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu lukea: ") +
                                          QString::fromLocal8Bit(std::strerror(errno)));
    try {
        KopioiTavut(sisaan.handle(), ulos.handle(), qint64(st.st_size), kohde, edistys);
    } catch (const Virhe& v) {
        // The stop names the file the user knows.
        if (v.numero == virhe::Keskeytetty)
            throw Virhe(virhe::Keskeytetty, QStringLiteral("Tiedoston ") + lahde + QStringLiteral(" kopiointi keskeytettiin."));
        throw;
    }
}

void kopioiTiedostoon(const QString& lahde, const QString& kohde, const Tavuedistys& edistys = {})
{
    QFile ulos(kohde);
    if (!ulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa: ") + ulos.errorString());
    kopioiSisalto(lahde, ulos, kohde, edistys);
}

// ---- kept copies

// A kept copy waits under an owned name in its "korvatut/<time>/" folder
// until the replacement is done (the waiting names of the list of
// temporaries). Only after the new file took the path does the old one get
// its kept name, so a kept copy never is the live file. A killed run's
// leftovers are judged by the next clean-up (SiivoaKorvatutKansio).
const QString& kOdottaa = kOdottavanEtuliite;
const QString& kKesken = kKeskenEtuliite;
const QString kAikakansionMuoto = QStringLiteral("yyyyMMdd-hhmmss");
// How long a replacement waits for another running copy's replacement of
// the same file to finish, and how often it looks.
constexpr qint64 kToisenKorvauksenOdotusMs = 10000;
constexpr unsigned long kToisenKorvauksenVali = 20;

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
    const quint64 n = Tiedostonumero(a, true);
    return x.st_dev == y.st_dev && n != 0 && n == Tiedostonumero(b, true);
}

// True when the two files hold the same bytes.
bool samaSisalto(const QString& a, const QString& b)
{
    QFile x(a), y(b);
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size()) return false;
    for (;;) {
        const QByteArray p = x.read(1 << 20), q = y.read(1 << 20);
        if (p != q) return false;
        if (p.isEmpty()) return x.error() == QFileDevice::NoError && y.error() == QFileDevice::NoError;
    }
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

// Keeps the file `kohde` under an owned name in the time folder `kansio`
// (judged, made at its landing place): a hard link, or a whole copy where
// the file system has none. Returns its path.
QString sailytaOdottavana(const QString& kohde, const QString& kansio)
{
    const QString nimi = QFileInfo(kohde).fileName();
    const QByteArray a = QFile::encodeName(kohde);
    const QString eiVoitu = QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu säilyttää kansioon ") + kansio;
    QElapsedTimer odotettu;
    odotettu.start();
    // False once the file system shows that a link here cannot be told
    // from another file: the old file is kept by a whole copy instead.
    bool linkilla = true;
    for (int yritys = 0; yritys < 100; ++yritys) {
        // Another copy's clean-up removes an empty time folder: made again.
        LuoKansiot(kansio);
        const QString hanta = QString::number(QRandomGenerator::global()->generate64(), 16) + QLatin1Char('-') + nimi;
        const QString odottava = TarkistettuKirjoituskohde(kansio + kOdottaa + hanta);
        const quint64 ennen = linkilla ? Tiedostonumero(kohde, true) : 0;
        if (linkilla) EnnenAskelta(Tiedostoaskel::Linkitys);
        if (linkilla && ::link(a.constData(), QFile::encodeName(odottava).constData()) == 0) {
            // The link is the live file itself, so its lock is the lock of
            // the file: a second replacement of the same file (another
            // running copy's, which keeps its own link locked until its new
            // file is in place) is waited for, a bounded time, and then the
            // file it put in place is the old one kept here. Another copy's
            // clean-up may also hold it a moment (it judged the link before
            // the lock).
            if (OmistaValiaikainen(odottava)) {
                // Locked while still the live file: no replacement comes
                // between this one's keeping and its rename.
                if (samaTiedosto(odottava, kohde)) return odottava;
                QFile::remove(odottava);
                VapautaValiaikainen(odottava);
                // The live file is still the one linked (its number stayed),
                // yet the link shows a number of its own (a share that
                // numbers each name itself): a link here is never confirmed,
                // so the old file is kept by a whole copy.
                if (ennen != 0 && Tiedostonumero(kohde, true) == ennen) linkilla = false;
                continue;
            }
            QFile::remove(odottava);
            if (odotettu.elapsed() > kToisenKorvauksenOdotusMs)
                throw Virhe(virhe::TiedostoKaytossa,
                            eiVoitu + QStringLiteral(": toinen ohjelma korvaa sitä parhaillaan. Yritä hetken kuluttua uudelleen."));
            QThread::msleep(kToisenKorvauksenVali);
            --yritys;
            continue;
        }
        if (linkilla && (errno == EEXIST || errno == ENOENT)) continue;
        // No hard links here (a network share): a whole copy instead,
        // written under its own owned name and renamed when whole.
        const QString kesken = QFileInfo(odottava).absolutePath() + QLatin1Char('/') + kKesken + hanta;
        if (!LuoOmistettuna(kesken)) continue;
        try {
            kopioiTiedostoon(kohde, kesken);
            Synkronoi(kesken);
            EnnenAskelta(Tiedostoaskel::Nimeys);
            if (std::rename(QFile::encodeName(kesken).constData(), QFile::encodeName(odottava).constData()) != 0)
                throw tiedostovirhe(eiVoitu, errno);
        } catch (...) {
            QFile::remove(kesken);
            VapautaValiaikainen(kesken);
            throw;
        }
        // The lock is on the file: it stays owned under its new name.
        SiirraOmistus(kesken, odottava);
        if (OmistaValiaikainen(odottava)) return odottava;
        throw Virhe(virhe::PolkuVirhe, eiVoitu);
    }
    throw Virhe(virhe::PolkuVirhe, eiVoitu);
}

// Gives the owned waiting copy `odottava` its kept name in its folder and
// gives up the ownership; returns the kept path. The name is taken only when
// it is free (another running copy may have kept its own old file under it
// in the same second): then the next number is tried, so no kept copy ever
// takes the place of another. A failure leaves it for the next clean-up,
// which names it then.
QString nimeaSailytetyksi(const QString& odottava, const QString& nimi)
{
    const QString kansio = QFileInfo(odottava).absolutePath() + QLatin1Char('/');
    // After the copies of the same second, so the newest has the highest number.
    int seuraava = 0;
    for (const QString& e : QDir(kansio).entryList(QDir::Files | QDir::Hidden | QDir::System))
        seuraava = std::max(seuraava, kopionNumero(nimi, e) + 1);
    QString vanha;
    try {
        for (int yritys = 0; yritys < 1000 && vanha.isEmpty(); ++yritys, ++seuraava)
            if (NimeaJosVapaa(odottava, kansio + kopionNimi(nimi, seuraava))) vanha = kansio + kopionNimi(nimi, seuraava);
    } catch (const Virhe&) {
    }
    VapautaValiaikainen(odottava);
    if (vanha.isEmpty()) return odottava;
    Synkronoi(kansio);
    return vanha;
}

// Keeps the newest kept copies of the file `nimi` of the folder, as many as
// `raja`, and removes the older ones (and time folders left empty). They
// are ordered by when they were kept: the time the file system gave the
// kept entry as it took its name (its change time), one clock for every
// workstation on the folder, not the time in the folder's name, which is
// the clock of the workstation that kept it (one behind the others, or
// the hour the autumn clock change repeats, names a later copy earlier).
// The copy `juuriSailytetty` a replacement has just kept is never removed.
void karsiKorvatut(const QString& kansio, const QString& nimi, int raja, const QString& juuriSailytetty = QString())
{
    struct Kopio {
        QString polku;
        qint64 sekunti, nano;
        QString aikakansio;
        int numero;
    };
    const QString juuri = KorvatutKansio(kansio);
    const QString suojattu = juuriSailytetty.isEmpty() ? QString() : QFileInfo(juuriSailytetty).absoluteFilePath();
    QList<Kopio> kopiot;
    int suojattuja = 0;
    for (const QFileInfo& t : QDir(juuri).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        for (const QString& e : QDir(t.absoluteFilePath()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const int i = kopionNumero(nimi, e);
            if (i < 0) continue;
            const QString polku = t.absoluteFilePath() + QLatin1Char('/') + e;
            if (polku == suojattu) {
                ++suojattuja;
                continue;
            }
            struct stat st {};
            if (::lstat(QFile::encodeName(polku).constData(), &st) != 0) continue;
            kopiot.append({polku, qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec), t.fileName(), i});
        }
    }
    // Oldest first; copies kept in the same instant by their names.
    std::sort(kopiot.begin(), kopiot.end(), [](const Kopio& a, const Kopio& b) {
        return std::tie(a.sekunti, a.nano, a.aikakansio, a.numero) < std::tie(b.sekunti, b.nano, b.aikakansio, b.numero);
    });
    const qsizetype muita = std::max<qsizetype>(std::max(raja, 1) - suojattuja, 0);
    for (qsizetype i = 0; i + muita < kopiot.size(); ++i) {
        EnnenAskelta(Tiedostoaskel::Poisto);
        QFile::remove(kopiot[i].polku);
        QDir().rmdir(QFileInfo(kopiot[i].polku).absolutePath());  // only when empty
    }
}

// A replaced database is kept and replaced under the engine's hold of it:
// no other process is inside a transaction on it, a killed writer's change is
// rolled back (neither the kept copy holds it nor is the old journal applied
// to the new file at its next open), and no writer begins on it until the
// new file has the name. A file another user has open in a transaction, or
// one with a journal that stays, is not replaced.
std::unique_ptr<Korvausvaraus> varaaKorvattava(const QString& kohde)
{
    const QString journal = kohde + QStringLiteral("-journal");
    std::unique_ptr<Korvausvaraus> varaus;
    if (const VaraaKorvattava varaa = gVaraaKorvattava.load()) {
        varaus = varaa(kohde);
        if (!varaus)
            throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Tiedostoa ") + kohde +
                                                     QStringLiteral(" ei voitu korvata: toinen käyttäjä pitää sitä avoinna. "
                                                                    "Yritä uudelleen, kun se on suljettu."));
    }
    if (onOlemassa(journal))
        throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Tiedostoa ei voitu korvata: ") + kohde +
                                                 QStringLiteral(" (sen kesken jäänyttä kirjoitusta ei voitu perua)."));
    return varaus;
}

// The same for a file moved by rename: its execute bits go (a link at the
// place is left as it is).
void poistaSuoritus(const QString& paikka)
{
    struct stat st {};
    const QByteArray n = QFile::encodeName(paikka);
    if (::lstat(n.constData(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0111) == 0) return;
    ::chmod(n.constData(), st.st_mode & 0666);
}

}  // namespace

NimenKohde KatsoNimi(const QString& polku)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(polku).constData(), &st) != 0)
        return {errno == ENOENT ? NimenKohde::Puuttuu : NimenKohde::Tuntematon, -1};
    if (!S_ISREG(st.st_mode)) return {NimenKohde::Muu, -1};
    return {NimenKohde::Tiedosto, qint64(st.st_size)};
}

QFileDevice::Permissions IlmanSuoritusta(QFileDevice::Permissions oikeudet)
{
    return oikeudet & ~(QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

quint64 Tiedostonumero(const QString& polku, bool seuraa)
{
    struct stat st {};
    const QByteArray n = QFile::encodeName(polku);
    if ((seuraa ? ::stat(n.constData(), &st) : ::lstat(n.constData(), &st)) != 0 || !S_ISREG(st.st_mode)) return 0;
    const Tiedostonumerointi numerointi = gNumerointi.load();
    return numerointi ? numerointi(polku, quint64(st.st_ino)) : quint64(st.st_ino);
}

Tiedostonumerointi AsetaTiedostonumerointi(Tiedostonumerointi numerointi)
{
    return gNumerointi.exchange(numerointi);
}

quint64 NumeroidenTyoasema(const QString& kansio)
{
    // The machine (its id, else its name) and this boot of it: a file
    // system's numbers of one boot mean nothing after the next. The folder's
    // mount as seen here (its device and mount number): a share mounted anew
    // may number its files anew.
    QByteArray kone = QSysInfo::machineUniqueId();
    if (kone.isEmpty()) kone = QSysInfo::machineHostName().toUtf8();
    const QByteArray kaynnistys = QSysInfo::bootUniqueId();
    if (kone.isEmpty() || kaynnistys.isEmpty()) return 0;
    QByteArray liitos;
    const QByteArray n = QFile::encodeName(IlmanLoppuviivoja(kansio));
    struct stat st {};
    if (::stat(n.constData(), &st) == 0) liitos = QByteArray::number(quint64(st.st_dev));
#ifdef STATX_MNT_ID
    struct statx sx {};
    if (::statx(AT_FDCWD, n.constData(), 0, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID))
        liitos += ':' + QByteArray::number(quint64(sx.stx_mnt_id));
#endif
    Sha256 tiiviste;
    tiiviste.Lisaa(kone + '\n' + kaynnistys + '\n' + liitos);
    const QByteArray h = tiiviste.Tulos();
    quint64 merkki = 0;
    for (int i = 0; i < 8; ++i) merkki = (merkki << 8) | quint8(h[i]);
    return merkki | (quint64(1) << 63);
}

Virhe TaysiLevy(const QString& tiedosto)
{
    if (tiedosto.isEmpty()) return Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä."));
    return Virhe(virhe::LevyTaynna, kTaysiLevy + QStringLiteral("tiedostoa ") + tiedosto + QStringLiteral(" ei voitu kirjoittaa."));
}

Virhe TaysiLevyPurettaessa(const QString& arkisto)
{
    return Virhe(virhe::LevyTaynna, kTaysiLevy + QStringLiteral("varmuuskopiota ") + arkisto + QStringLiteral(" ei voitu purkaa."));
}

Virhe TaysiLevyTiedostolle(const Virhe& v, const QString& tiedosto)
{
    return v.numero == virhe::LevyTaynna && !v.viesti.startsWith(kTaysiLevy) ? TaysiLevy(tiedosto) : v;
}

void LuoKansiot(const QString& polku, bool yksityinen)
{
    const QString nimetty = IlmanLoppuviivoja(polku);
    if (nimetty.isEmpty()) return;
    const QString paikka = TarkistettuKirjoituskohde(nimetty);
    // A folder is no file the user knows: a full disk is told by the
    // routine that makes it on the way to one.
    if (!QFileInfo(paikka).isDir()) EnnenKirjoitusta(QString(), 0);
    if (!LuoKansio(paikka, yksityinen))
        throw tiedostovirhe(QStringLiteral("Kansiota ei voitu luoda: ") + nimetty, errno ? errno : EIO);
}

void PoistaPolku(const QString& polku)
{
    const QString nimetty = IlmanLoppuviivoja(polku);
    if (nimetty.isEmpty()) return;
    // A remove is a write: judged where the name lies, before anything goes.
    const QString p = TarkistettuPoistettava(nimetty);
    const QByteArray n = QFile::encodeName(p);
    struct stat st {};
    if (::lstat(n.constData(), &st) != 0) return;
    // A work folder this process owns goes with its lock file last.
    if (S_ISDIR(st.st_mode) && PoistaOmaTyokansio(p)) return;
    EnnenAskelta(Tiedostoaskel::Poisto);
    // A link goes as a link; a folder with what is in it (its links as links).
    if (S_ISDIR(st.st_mode) ? QDir(p).removeRecursively() : ::unlink(n.constData()) == 0) return;
    if (!onOlemassa(p)) return;
    throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedostoa tai kansiota ") + nimetty + QStringLiteral(" ei voitu poistaa."));
}

void KopioiTavut(int mista, int mihin, qint64 koko, const QString& kohde, const Tavuedistys& edistys, const Lohkolukija& lue)
{
    const auto kirjoitusvirhe = [&](int e) {
        return e == ENOSPC || e == EDQUOT ? Virhe(virhe::LevyTaynna, QStringLiteral("no space left for the copy"))
                                          : tiedostovirhe(QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa"), e);
    };
    const auto vahti = [&](qint64 n) {
        try {
            EnnenKirjoitusta(kohde, n);
        } catch (const Virhe& v) {
            if (v.numero == virhe::LevyTaynna) throw Virhe(virhe::LevyTaynna, QStringLiteral("no space left for the copy"));
            throw;
        }
    };
    // Blocks large enough that a call costs nothing beside its bytes, small
    // enough that the count moves and a stop is heard at once.
    constexpr qint64 kSisaisenPala = qint64(8) << 20;
    constexpr qint64 kPuskurinPala = qint64(1) << 20;
    // How far the writes may run ahead of the disk. Each block is handed to
    // the disk as soon as it is written, and the copy waits for the disk to
    // have taken what lies further back than this: the copy goes at the pace
    // of the disk, with the disk busy all the while, so the count tells the
    // bytes that are nearly on the disk, and the one flush before the copy is
    // put in place waits for this much at most. Unchecked, the system would
    // keep the whole file (gigabytes) in memory and write it out only in that
    // flush, with the count standing at the end meanwhile.
    constexpr qint64 kEdella = qint64(16) << 20;
    qint64 kohta = 0;
    qint64 levylla = 0;  // the disk has taken the bytes before this
    const auto valmis = [&](qint64 alku, qint64 n) {
        kohta += n;
        ::sync_file_range(mihin, alku, n, SYNC_FILE_RANGE_WRITE);
        if (kohta - levylla > kEdella) {
            const qint64 asti = kohta - kEdella;
            // A file system without it leaves the wait to the flush.
            ::sync_file_range(mihin, levylla, asti - levylla,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            levylla = asti;
        }
        if (edistys && !edistys(kohta, koko))
            throw Virhe(virhe::Keskeytetty, QStringLiteral("Tiedoston ") + kohde + QStringLiteral(" kopiointi keskeytettiin."));
    };
    bool sisainen = mista >= 0;
    while (sisainen && kohta < koko) {
        const qint64 n = std::min(kSisaisenPala, koko - kohta);
        vahti(n);
        loff_t luku = kohta;
        qint64 tehty = 0;
        while (tehty < n) {
            const ssize_t r = ::copy_file_range(mista, &luku, mihin, nullptr, size_t(n - tehty), 0);
            if (r > 0) {
                tehty += r;
                continue;
            }
            const int e = errno;
            if (r < 0 && e == EINTR) continue;
            if (r < 0 && (e == ENOSPC || e == EDQUOT)) throw kirjoitusvirhe(e);
            // The system cannot copy these two files in the kernel (another
            // file system, an older kernel) or the source ended early: the
            // rest through the buffer, which tells a real failure.
            sisainen = false;
            break;
        }
        if (tehty > 0) valmis(kohta, tehty);
    }
    if (kohta >= koko) return;
    QByteArray puskuri(int(std::min(kPuskurinPala, koko - kohta)), Qt::Uninitialized);
    while (kohta < koko) {
        const qint64 n = std::min(qint64(puskuri.size()), koko - kohta);
        if (lue && mista < 0) {
            lue(puskuri.data(), kohta, n);
        } else {
            for (qint64 luettu = 0; luettu < n;) {
                const ssize_t r = ::pread(mista, puskuri.data() + luettu, size_t(n - luettu), kohta + luettu);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0)
                    throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ei voitu lukea kopioksi ") + kohde +
                                                      (r < 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)) : QString()));
                luettu += r;
            }
        }
        vahti(n);
        for (qint64 kirjoitettu = 0; kirjoitettu < n;) {
            const ssize_t r = ::write(mihin, puskuri.constData() + kirjoitettu, size_t(n - kirjoitettu));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) throw kirjoitusvirhe(r < 0 ? errno : ENOSPC);
            kirjoitettu += r;
        }
        valmis(kohta, n);
    }
}

OmaValiaikainen KopioiValiaikaiseksi(const QString& lahde, const QString& kohde, const Tavuedistys& edistys)
{
    // The source is read and the target written: both judged first.
    const QString luettava = TarkistettuLuettava(lahde);
    const QFileInfo paikka(TarkistettuSijoituskohde(kohde));
    if (!QFileInfo(luettava).isFile())
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + lahde);
    try {
        // Owned from the moment it exists, so that no run of another copy
        // takes it for a killed run's leftover while it is written.
        OmaValiaikainen tmp(paikka.absolutePath(), QStringLiteral("~") + paikka.fileName() + QLatin1Char('.'), QStringLiteral(".tmp"));
        kopioiTiedostoon(luettava, tmp.Polku(), edistys);
        return tmp;
    } catch (const Virhe& v) {
        // A disk without room (also for the temporary's name) is told with
        // the file the user knows rather than the temporary.
        if (v.numero == virhe::LevyTaynna) throw TaysiLevy(kohde);
        throw Virhe(v.numero, QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu kopioida nimelle ") + kohde +
                                  QStringLiteral(": ") + v.viesti);
    }
}

void KopioiTiedostoksi(const QString& lahde, const QString& kohde, Olemassaoleva olemassa, const Tavuedistys& edistys)
{
    const QString paikka = TarkistettuSijoituskohde(kohde);
    if (olemassa == Olemassaoleva::Virhe && onOlemassa(paikka)) throw onJo(kohde);
    OmaValiaikainen tmp = KopioiValiaikaiseksi(lahde, kohde, edistys);
    QFile::setPermissions(tmp.Polku(), IlmanSuoritusta(QFile::permissions(lahde)) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    const QString eiVoitu = QStringLiteral("Tiedostoa ") + kohde + QStringLiteral(" ei voitu kirjoittaa");
    if (olemassa == Olemassaoleva::Korvataan)
        tmp.Korvaa(paikka, OmaValiaikainen::Synkronointi::Kaikki, eiVoitu);
    else if (!tmp.OtaNimi(paikka, eiVoitu))
        throw onJo(kohde);
}

void SiirraTiedostoksi(const QString& lahde, const QString& kohde, Olemassaoleva olemassa)
{
    // A move takes the source's name away and makes the target's: both are
    // writes, and what moves is read, all judged before anything moves.
    TarkistettuPoistettava(lahde);
    TarkistettuLuettava(lahde);
    struct stat st {};
    if (::lstat(QFile::encodeName(lahde).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + lahde);
    const QString paikka = TarkistettuSijoituskohde(kohde);
    const QString eiVoitu = QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei voitu siirtää nimelle ") + kohde;
    struct stat kansio {};
    const bool samallaLevylla = ::stat(QFile::encodeName(QFileInfo(paikka).absolutePath()).constData(), &kansio) == 0 &&
                                kansio.st_dev == st.st_dev;
    if (samallaLevylla && olemassa == Olemassaoleva::Virhe) {
        if (!NimeaJosVapaa(lahde, paikka, eiVoitu)) throw onJo(kohde);
        poistaSuoritus(paikka);
        return;
    }
    if (samallaLevylla) {
        const Nimilukko lukko(paikka);
        EnnenAskelta(Tiedostoaskel::Nimeys);
        if (std::rename(QFile::encodeName(lahde).constData(), QFile::encodeName(paikka).constData()) != 0)
            throw tiedostovirhe(eiVoitu, errno, kohde);
        SiirraOmistus(lahde, paikka);
        poistaSuoritus(paikka);
        return;
    }
    // Across file systems: a whole copy in place first, the original removed last.
    KopioiTiedostoksi(lahde, kohde, olemassa);
    EnnenAskelta(Tiedostoaskel::Poisto);
    if (::unlink(QFile::encodeName(lahde).constData()) != 0)
        throw tiedostovirhe(QStringLiteral("Tiedosto kopioitiin nimelle ") + kohde + QStringLiteral(", mutta tiedostoa ") + lahde +
                                QStringLiteral(" ei voitu poistaa"),
                            errno);
}

bool VaihdaTiedostot(const QString& a, const QString& b)
{
    const QByteArray mista = QFile::encodeName(TarkistettuPoistettava(a));
    const QString paikka = TarkistettuKirjoituskohde(b);
    const Nimilukko lukko(paikka);
    EnnenAskelta(Tiedostoaskel::Nimeys);
    if (::renameat2(AT_FDCWD, mista.constData(), AT_FDCWD, QFile::encodeName(paikka).constData(), RENAME_EXCHANGE) == 0) {
        Synkronoi(QFileInfo(paikka).absolutePath());
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return false;
    throw tiedostovirhe(QStringLiteral("Tiedostoja ") + a + QStringLiteral(" ja ") + b + QStringLiteral(" ei voitu vaihtaa"), errno, b);
}

// ---- kept copies

QString KorvattujenAikakansio(const QDateTime& aika)
{
    return aika.toString(kAikakansionMuoto);
}

bool OnkoKorvattujenAikakansio(const QString& nimi)
{
    // The date and the time read apart: a name is one also in the hour a
    // clock change skips.
    static const QRegularExpression numerot(QStringLiteral("^[0-9]+-[0-9]+$"));
    const qsizetype viiva = kAikakansionMuoto.indexOf(QLatin1Char('-'));
    return nimi.size() == kAikakansionMuoto.size() && numerot.match(nimi).hasMatch() &&
           nimi.indexOf(QLatin1Char('-')) == viiva &&
           QDate::fromString(nimi.left(viiva), kAikakansionMuoto.left(viiva)).isValid() &&
           QTime::fromString(nimi.mid(viiva + 1), kAikakansionMuoto.mid(viiva + 1)).isValid();
}

QString KorvatutKansio(const QString& kansio)
{
    return IlmanLoppuviivoja(kansio) + QLatin1Char('/') + kKorvatutKansio;
}

void AsetaAvoimenTiedostonTarkistus(AvoinTiedosto tarkistus)
{
    gAvoin.store(tarkistus);
}

void AsetaKorvattavanVaraaja(VaraaKorvattava varaa)
{
    gVaraaKorvattava.store(varaa);
}

QString KorvaaSailyttaen(OmaValiaikainen valmis, const QString& kohde, int sailytettavia)
{
    const QString vanha = KorvaaSailyttaen(valmis.Polku(), kohde, sailytettavia);
    valmis.Luovutettu();
    return vanha;
}

namespace {

QString korvaaSailyttaen(const QString& valmis, const QString& kohde, int sailytettavia)
{
    TarkistettuKirjoituskohde(kohde);  // the write check, before anything moves
    // From the look at the name to the rename: no other writer's file comes
    // at the name between the kept copy and the new file.
    const Nimilukko lukko(kohde);
    const QFileInfo f(kohde);
    const QString kansio = f.absolutePath();
    // What a killed replacement left in the kept copies goes first.
    SiivoaKorvatutKansio(kansio, sailytettavia);
    QString odottava, aikakansio;
    // Held until the new file has the name.
    std::unique_ptr<Korvausvaraus> varaus;
    if (f.exists()) {
        varaus = varaaKorvattava(kohde);
        aikakansio = KorvatutKansio(kansio) + QLatin1Char('/') + KorvattujenAikakansio(QDateTime::currentDateTime()) + QLatin1Char('/');
        try {
            odottava = sailytaOdottavana(kohde, aikakansio);
        } catch (...) {
            // Nothing kept: the time folder made for it goes (only when
            // empty; another copy may keep a file of the same second in it).
            QDir().rmdir(aikakansio);
            throw;
        }
        Synkronoi(QFileInfo(odottava).absolutePath());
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
            QDir().rmdir(QFileInfo(odottava).absolutePath());
        }
        throw tiedostovirhe(QStringLiteral("Tiedostoa ei voitu korvata: ") + kohde, e, kohde);
    }
    SiirraOmistus(valmis, kohde);
    QFile::remove(valmis + QStringLiteral("-journal"));
    Synkronoi(kansio);
    varaus.reset();
    if (odottava.isEmpty()) return QString();
    // Replaced: the old file, now apart from the live one, takes its name.
    const QString vanha = nimeaSailytetyksi(odottava, f.fileName());
    karsiKorvatut(kansio, f.fileName(), sailytettavia, vanha);
    return vanha;
}

}  // namespace

QString KorvaaSailyttaen(const QString& valmis, const QString& kohde, int sailytettavia)
{
    try {
        return korvaaSailyttaen(valmis, kohde, sailytettavia);
    } catch (const Virhe& v) {
        // A full disk on the way (the kept copy, a folder, a sync) is told
        // with the file being replaced.
        if (v.numero == virhe::LevyTaynna) throw TaysiLevy(kohde);
        throw;
    }
}

namespace {

// The content of a file as a digest, "" when it cannot be read.
QByteArray sisallonTiiviste(const QString& polku)
{
    return TiedostonSha256(polku);
}

bool tunniste(const QString& polku, dev_t& laite, quint64& numero)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(polku).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    laite = st.st_dev;
    numero = Tiedostonumero(polku);
    return numero != 0;
}

}  // namespace

QString KorvausJoukko::Korvaa(const QString& valmis, const QString& kohde, const QByteArray& tiiviste)
{
    // What is put in place is remembered as that very file with that
    // content, so a roll-back knows whether it still stands at the name.
    Korvattu k{kohde, QString(), 0, 0, QByteArray()};
    if (!tunniste(valmis, k.laite, k.numero))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + valmis);
    k.tiiviste = tiiviste.isEmpty() ? sisallonTiiviste(valmis) : tiiviste;
    k.sailytetty = KorvaaSailyttaen(valmis, kohde, sailytettavia_);
    korvatut_.append(k);
    return k.sailytetty;
}

QStringList KorvausJoukko::Sailytetyt() const
{
    QStringList l;
    for (const Korvattu& k : korvatut_)
        if (!k.sailytetty.isEmpty()) l << k.sailytetty;
    return l;
}

bool KorvausJoukko::onSijoitettu(const Korvattu& k, const QString& polku)
{
    dev_t laite = 0;
    quint64 numero = 0;
    return tunniste(polku, laite, numero) && laite == k.laite && numero == k.numero && sisallonTiiviste(polku) == k.tiiviste;
}

QStringList KorvausJoukko::Peru()
{
    QStringList jaivat;
    QList<Korvattu> jaljella;
    const auto jatetty = [&](const Korvattu& k) {
        QString t = QStringLiteral("Tiedostoa ") + k.kohde +
                    QStringLiteral(" muutettiin sen korvaamisen jälkeen, joten sitä ei palautettu: nykyinen tiedosto jätettiin");
        if (!k.sailytetty.isEmpty()) t += QStringLiteral(", ja aiempi tiedosto säilytettiin: ") + k.sailytetty;
        jaivat << t + QLatin1Char('.');
        jaljella.prepend(k);
    };
    while (!korvatut_.isEmpty()) {
        const Korvattu k = korvatut_.takeLast();
        try {
            const QString paikka = TarkistettuKirjoituskohde(k.kohde);
            const Nimilukko lukko(paikka);
            // Only the very file placed here, unchanged, is taken back: what
            // another running copy wrote at the name since (its own
            // replacement, a commit into the file, a file where there was
            // none) stays, and the old file stays kept.
            if (!onSijoitettu(k, paikka)) {
                // Nothing at the name now: the old file, if any, goes back
                // only while the name stays free.
                if (k.sailytetty.isEmpty() && !onOlemassa(paikka)) continue;
                if (!k.sailytetty.isEmpty() && !onOlemassa(paikka) && NimeaJosVapaa(k.sailytetty, paikka)) {
                    QDir().rmdir(QFileInfo(k.sailytetty).absolutePath());  // only when empty
                    continue;
                }
                jatetty(k);
                continue;
            }
            if (k.sailytetty.isEmpty()) {
                PoistaPolku(paikka);
                continue;
            }
            // The kept copy is the old file whole (a link to it, or a copy
            // written complete). It and the file at the name change places
            // in one step, so the name always holds a file and nothing
            // written there meanwhile is renamed over; what came out is
            // checked again, and goes only when it is the file placed here.
            const QByteArray a = QFile::encodeName(k.sailytetty), b = QFile::encodeName(paikka);
            const QString eiVoitu = QStringLiteral("Tiedostoa ") + k.kohde + QStringLiteral(" ei voitu palauttaa ennalleen");
            EnnenAskelta(Tiedostoaskel::Nimeys);
            if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0) {
                if (!onSijoitettu(k, k.sailytetty)) {
                    // Written between the look and the exchange: changed back.
                    EnnenAskelta(Tiedostoaskel::Nimeys);
                    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) != 0)
                        throw tiedostovirhe(eiVoitu, errno, k.kohde);
                    jatetty(k);
                    continue;
                }
                EnnenAskelta(Tiedostoaskel::Poisto);
                QFile::remove(k.sailytetty);
            } else {
                if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw tiedostovirhe(eiVoitu, errno, k.kohde);
                // A file system without the exchange: the look just made is
                // the best it allows, and one rename puts the old file back.
                EnnenAskelta(Tiedostoaskel::Nimeys);
                if (std::rename(a.constData(), b.constData()) != 0) throw tiedostovirhe(eiVoitu, errno, k.kohde);
            }
            QDir().rmdir(QFileInfo(k.sailytetty).absolutePath());  // only when empty
            Synkronoi(QFileInfo(paikka).absolutePath());
        } catch (const Virhe& v) {
            jaivat << v.viesti;
            jaljella.prepend(k);
        } catch (...) {
            jaivat << k.kohde;
            jaljella.prepend(k);
        }
    }
    korvatut_ = jaljella;  // their kept copies stay where they are
    return jaivat;
}

void SiivoaKorvatutKansio(const QString& kansio, int sailytettavia)
{
    const QString juuri = KorvatutKansio(kansio);
    // Only a folder of its own: a link at the name is passed over.
    if (!QFileInfo(juuri).isDir() || OnLinkki(juuri)) return;
    const QString yritys = QFileInfo(juuri).absolutePath();
    QSet<QString> nimet;
    for (const QFileInfo& t : QDir(juuri).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString aika = t.absoluteFilePath() + QLatin1Char('/');
        bool poistettu = false;
        for (const QFileInfo& e : QDir(aika).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name)) {
            const QString nimi = e.fileName();
            if (!nimi.startsWith(QLatin1Char('~'))) {
                nimet.insert(alkuperainenNimi(nimi));
                continue;
            }
            const QString alkup = odottavanNimi(nimi);
            if (alkup.isEmpty()) continue;
            // A file the engine of this process has open is not touched
            // under its feet; it is judged when it is closed.
            if (const AvoinTiedosto avoin = gAvoin.load(); avoin && avoin(yritys + QLatin1Char('/') + alkup)) continue;
            // Owned by a running copy that is replacing that file now: kept.
            if (!OmistaValiaikainen(e.absoluteFilePath())) continue;
            const QString elava = yritys + QLatin1Char('/') + alkup;
            if (nimi.startsWith(kKesken) || samaTiedosto(e.absoluteFilePath(), elava) ||
                samaSisalto(e.absoluteFilePath(), elava)) {
                // A copy cut short, or a link to the file that was never
                // replaced (the live file itself), or a whole copy that holds
                // what the live file holds (where the file system has no
                // links, the replacement may never have come): no kept copy.
                EnnenAskelta(Tiedostoaskel::Poisto);
                QFile::remove(e.absoluteFilePath());
                VapautaValiaikainen(e.absoluteFilePath());
                poistettu = true;
            } else {
                // Killed after the replacement: the old file is whole.
                nimeaSailytetyksi(e.absoluteFilePath(), alkup);
                nimet.insert(alkup);
            }
        }
        // A folder emptied here goes (an empty one may be another copy's
        // that is about to keep a file in it).
        if (poistettu) QDir().rmdir(aika);
    }
    for (const QString& n : std::as_const(nimet)) karsiKorvatut(yritys, n, sailytettavia);
}
