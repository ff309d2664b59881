#include "platform/system/tekstitiedosto.h"
#include "platform/system/lukuvirhe.h"

#include "platform/db/virhe.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/valiaikaistiedosto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>
#include <optional>
#include <string>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Heita(int numero, const QString& polku, const QString& syy)
{
    throw Virhe(numero, syy + QStringLiteral(": ") + QDir::toNativeSeparators(polku));
}

}  // namespace

[[noreturn]] void LukuEpaonnistui(const QString& polku, const QString& selitys)
{
    const QFileInfo tieto(polku);
    if (!tieto.exists())
        Heita(virhe::TiedostoaEiLoydy, polku, QStringLiteral("Tiedostoa ei löydy"));
    if (tieto.isDir())
        Heita(virhe::PolkuVirhe, polku, QStringLiteral("Polku on kansio, ei tiedosto"));
    if (!tieto.isReadable())
        Heita(virhe::LupaEvatty, polku, QStringLiteral("Lupa evätty"));
    Heita(virhe::PolkuVirhe, polku, QStringLiteral("Tiedostoa ei voi lukea (") + selitys + QStringLiteral(")"));
}

namespace {

// Why a file could not be opened or completed for writing.
[[noreturn]] void KirjoitusEpaonnistui(const QString& polku, const QString& selitys, qint64 tavuja = 0)
{
    const QFileInfo tieto(polku);
    const QFileInfo kansio(tieto.absolutePath());
    if (!kansio.exists() || !kansio.isDir())
        Heita(virhe::PolkuVirhe, polku, QStringLiteral("Kansiota ei löydy"));
    if (tieto.isDir())
        Heita(virhe::PolkuVirhe, polku, QStringLiteral("Polku on kansio, ei tiedosto"));
    if (!kansio.isWritable() || (tieto.exists() && !tieto.isWritable()))
        Heita(virhe::LupaEvatty, polku, QStringLiteral("Lupa evätty"));
    const QStorageInfo levy(kansio.absoluteFilePath());
    if (levy.isValid() && levy.bytesAvailable() >= 0 && levy.bytesAvailable() <= tavuja)
        throw TaysiLevy(polku);
    Heita(virhe::PolkuVirhe, polku, QStringLiteral("Tiedostoon ei voi kirjoittaa (") + selitys + QStringLiteral(")"));
}

// The landing place a writer opened turned into a link after it was judged.
[[noreturn]] void KohdeVaihtui(const QString& polku)
{
    Heita(virhe::LupaEvatty, polku, QStringLiteral("Tiedosto vaihtui kirjoitettaessa linkiksi"));
}

// A text file's new content, made complete in an owned temporary beside the
// judged landing place and put in place by one rename over the name there
// (OmaValiaikainen): a rename takes the name as it stands, a link swapped in
// after the check included, so nothing is ever written where a link leads.
// A failed write, or an object dropped before Valmis(), removes the
// temporary and leaves the old file as it was.
class UusiTekstitiedosto {
public:
    explicit UusiTekstitiedosto(const QString& polku) : polku_(polku), kohde_(TarkistettuKirjoituskohde(polku))
    {
        const QFileInfo tieto(kohde_);
        if (tieto.isDir() || !QFileInfo(tieto.absolutePath()).isDir())
            KirjoitusEpaonnistui(polku, QString());
        try {
            tmp_ = OmaValiaikainen(tieto.absolutePath(), QLatin1Char('~') + tieto.fileName() + QLatin1Char('.'),
                                   QStringLiteral(".tmp"));
        } catch (const Virhe& v) {
            if (v.numero == virhe::LevyTaynna) throw TaysiLevy(polku);
            throw;
        }
        fd_ = ::open(QFile::encodeName(tmp_.Polku()).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) KirjoitusEpaonnistui(polku, QString::fromLocal8Bit(std::strerror(errno)));
        // The new file keeps the permissions of the one it replaces, but no
        // execute bit (IlmanSuoritusta): what is saved over a program is data.
        struct stat vanha {};
        if (::lstat(QFile::encodeName(kohde_).constData(), &vanha) == 0 && S_ISREG(vanha.st_mode))
            (void)!::fchmod(fd_, vanha.st_mode & 0666);
    }
    ~UusiTekstitiedosto()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    UusiTekstitiedosto(const UusiTekstitiedosto&) = delete;
    UusiTekstitiedosto& operator=(const UusiTekstitiedosto&) = delete;

    void Kirjoita(const QByteArray& tavut)
    {
        qint64 kirjoitettu = 0;
        while (kirjoitettu < tavut.size()) {
            const ssize_t n = ::write(fd_, tavut.constData() + kirjoitettu, size_t(tavut.size() - kirjoitettu));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == ENOSPC || errno == EDQUOT)) throw TaysiLevy(polku_);
            if (n <= 0) KirjoitusEpaonnistui(polku_, QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC)), tavut.size());
            kirjoitettu += n;
        }
    }

    QString Valiaikainen() const { return tmp_.Polku(); }

    void Valmis(OmaValiaikainen::Synkronointi synkronointi = OmaValiaikainen::Synkronointi::VainTiedosto)
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            if (errno == ENOSPC || errno == EDQUOT) throw TaysiLevy(polku_);
            KirjoitusEpaonnistui(polku_, QString::fromLocal8Bit(std::strerror(errno)));
        }
        tmp_.Korvaa(kohde_, synkronointi,
                    QStringLiteral("Tiedostoa ") + polku_ + QStringLiteral(" ei voitu kirjoittaa"));
    }

private:
    QString polku_, kohde_;
    OmaValiaikainen tmp_;
    int fd_ = -1;
};

// Lone LF become CR LF; CR LF stays as it is.
QString CrLfRivinvaihdoin(const QString& teksti)
{
    if (!teksti.contains(QLatin1Char('\n')))
        return teksti;
    QString tulos;
    tulos.reserve(teksti.size() + teksti.size() / 16);
    QChar edellinen;
    for (QChar c : teksti) {
        if (c == QLatin1Char('\n') && edellinen != QLatin1Char('\r'))
            tulos.append(QLatin1Char('\r'));
        tulos.append(c);
        edellinen = c;
    }
    return tulos;
}

QByteArray Tavuiksi(const QString& teksti, Koodisivu sivu)
{
    return Koodaa(CrLfRivinvaihdoin(teksti), sivu);
}

QString Tekstiksi(const QByteArray& tavut, Koodisivu sivu)
{
    if (sivu == Koodisivu::Utf8 && tavut.startsWith("\xEF\xBB\xBF"))
        return PuraKoodisivulta(tavut.mid(3), sivu);
    return PuraKoodisivulta(tavut, sivu);
}

}  // namespace

QByteArray LueTavut(const QString& polku)
{
    // Judged as the user's read before anything is opened (kirjoituskohde.h).
    QFile tiedosto(TarkistettuAvattava(polku));
    if (QFileInfo(polku).isDir() || !tiedosto.open(QIODevice::ReadOnly))
        LukuEpaonnistui(polku, tiedosto.errorString());
    QByteArray tavut = tiedosto.readAll();
    if (tiedosto.error() != QFileDevice::NoError)
        LukuEpaonnistui(polku, tiedosto.errorString());
    return tavut;
}

void KirjoitaTavut(const QString& polku, const QByteArray& tavut)
{
    UusiTekstitiedosto tiedosto(polku);
    tiedosto.Kirjoita(tavut);
    tiedosto.Valmis();
}

QString LueTeksti(const QString& polku, Koodisivu sivu)
{
    return Tekstiksi(LueTavut(polku), sivu);
}

QStringList LueRivit(const QString& polku, Koodisivu sivu)
{
    return TekstinRivit(LueTeksti(polku, sivu));
}

QString LueTekstiTunnistaen(const QString& polku, Koodisivu sivu)
{
    return PuraTunnistaen(LueTavut(polku), sivu);
}

QStringList LueRivitTunnistaen(const QString& polku, Koodisivu sivu)
{
    return TekstinRivit(LueTekstiTunnistaen(polku, sivu));
}

QStringList TekstinRivit(const QString& teksti)
{
    QStringList rivit;
    qsizetype alku = 0;
    const qsizetype n = teksti.size();
    while (alku < n) {
        qsizetype loppu = teksti.indexOf(QLatin1Char('\n'), alku);
        if (loppu < 0) {
            rivit.append(teksti.mid(alku));
            break;
        }
        qsizetype rivinLoppu = loppu;
        if (rivinLoppu > alku && teksti.at(rivinLoppu - 1) == QLatin1Char('\r'))
            --rivinLoppu;
        rivit.append(teksti.mid(alku, rivinLoppu - alku));
        alku = loppu + 1;
    }
    return rivit;
}

struct Rivilukija::Tila {
    QString polku;
    QFile tiedosto;
    TunnistettuKoodaus koodaus;
    Koodisivu sivu;
    qsizetype pala;
    QByteArray tavut;   // read, after the last line end not yet decoded
    QString kesken;     // decoded, after the last line end
    QStringList rivit;  // lines ready to give
    // SeuraavaUtf8: the bytes read and not yet given from `kohta` on, and a
    // line decoded from the code page.
    QByteArray raaka;
    qsizetype kohta = 0;
    std::string muunnettu;
    bool ensimmainenRivi = true;
    // True when the code page reads bytes below 128 as ASCII (asked once).
    std::optional<bool> asciiSellaisenaan;
    qsizetype seuraava = 0;
    bool loppu = false;
    bool alussa = true;  // nothing decoded yet

    QByteArray Lue()
    {
        QByteArray b = tiedosto.read(pala);
        if (tiedosto.error() != QFileDevice::NoError) LukuEpaonnistui(polku, tiedosto.errorString());
        return b;
    }

    // TunnistaKoodaus over the whole file, a piece at a time. From the first
    // byte above 127 the bytes are checked as UTF-8 up to the last line end
    // read: a line end is never inside a character, so the pieces are valid
    // exactly when the whole is.
    void Tunnista()
    {
        if (tiedosto.peek(3).startsWith("\xEF\xBB\xBF")) koodaus.merkki = 3;
        tiedosto.seek(koodaus.merkki);
        bool korkea = false;
        QByteArray tarkistamatta;
        for (QByteArray b = Lue(); !b.isEmpty(); b = Lue()) {
            if (!korkea) {
                qsizetype i = 0;
                while (i < b.size() && static_cast<unsigned char>(b[i]) <= 127) ++i;
                if (i == b.size()) continue;
                korkea = true;
                b.remove(0, i);
            }
            tarkistamatta += b;
            const qsizetype lf = tarkistamatta.lastIndexOf('\n');
            if (lf < 0) continue;
            if (!QByteArrayView(tarkistamatta).first(lf + 1).isValidUtf8()) return;
            tarkistamatta.remove(0, lf + 1);
        }
        koodaus.utf8 = korkea && QByteArrayView(tarkistamatta).isValidUtf8();
    }

    // Bytes as the whole file's text has them: past the start of the file a
    // byte-order mark is a character, which UTF-8 decoding from it would drop.
    QString Pura(QByteArrayView b)
    {
        QString merkit;
        if (koodaus.utf8 && !alussa)
            while (b.startsWith("\xEF\xBB\xBF")) {
                merkit += QChar(0xFEFF);
                b = b.sliced(3);
            }
        alussa = false;
        return merkit + PuraKoodauksella(b.toByteArray(), koodaus, sivu);
    }

    // The lines of the next piece (none while a line runs on); at the end
    // of the file, the last line without an end.
    void Tayta()
    {
        rivit.clear();
        seuraava = 0;
        const QByteArray b = Lue();
        QString teksti;
        if (b.isEmpty()) {
            loppu = true;
            teksti = kesken + Pura(tavut);
            kesken.clear();
            tavut.clear();
        } else {
            // Decoded up to the last line end read, so that no UTF-8
            // character is cut; the rest waits for the next piece.
            tavut += b;
            const qsizetype lf = tavut.lastIndexOf('\n');
            if (lf < 0) return;
            teksti = kesken + Pura(QByteArrayView(tavut).first(lf + 1));
            tavut.remove(0, lf + 1);
            const qsizetype nl = teksti.lastIndexOf(QLatin1Char('\n'));
            kesken = teksti.sliced(nl + 1);
            teksti.truncate(nl + 1);
        }
        rivit = TekstinRivit(teksti);
    }
};

Rivilukija::Rivilukija(const QString& polku, Koodisivu sivu, qsizetype pala) : t_(std::make_unique<Tila>())
{
    t_->polku = polku;
    t_->sivu = sivu;
    t_->pala = std::max<qsizetype>(pala, 4);
    t_->tiedosto.setFileName(TarkistettuAvattava(polku));
    if (QFileInfo(polku).isDir() || !t_->tiedosto.open(QIODevice::ReadOnly))
        LukuEpaonnistui(polku, t_->tiedosto.errorString());
    t_->Tunnista();
    if (!t_->tiedosto.seek(t_->koodaus.merkki)) LukuEpaonnistui(polku, t_->tiedosto.errorString());
}

Rivilukija::~Rivilukija() = default;

bool Rivilukija::Seuraava(QString& rivi)
{
    while (t_->seuraava >= t_->rivit.size()) {
        if (t_->loppu) return false;
        t_->Tayta();
    }
    rivi = std::move(t_->rivit[t_->seuraava++]);
    return true;
}

bool Rivilukija::SeuraavaTavut(std::string_view& rivi)
{
    Tila& t = *t_;
    qsizetype lf = t.raaka.indexOf('\n', t.kohta);
    while (lf < 0 && !t.loppu) {
        t.raaka.remove(0, t.kohta);
        t.kohta = 0;
        const QByteArray b = t.Lue();
        if (b.isEmpty())
            t.loppu = true;
        else
            t.raaka += b;
        lf = t.raaka.indexOf('\n');
    }
    // As TekstinRivit splits: a CR before the line feed goes with it; a last
    // line without an end counts as it stands, an empty rest does not.
    qsizetype n;
    const char* p = t.raaka.constData() + t.kohta;
    if (lf >= 0) {
        n = lf - t.kohta;
        t.kohta = lf + 1;
        if (n > 0 && p[n - 1] == '\r') --n;
    } else {
        n = t.raaka.size() - t.kohta;
        if (n <= 0) return false;
        t.kohta = t.raaka.size();
    }
    rivi = std::string_view(p, size_t(n));
    return true;
}

const TunnistettuKoodaus& Rivilukija::Koodaus() const { return t_->koodaus; }

bool Rivilukija::SeuraavaUtf8(std::string_view& rivi)
{
    Tila& t = *t_;
    if (!SeuraavaTavut(rivi)) return false;
    const char* p = rivi.data();
    auto n = qsizetype(rivi.size());
    if (t.koodaus.utf8) {
        // The text's decoding drops a mark at its very start.
        if (t.ensimmainenRivi && n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            p += 3;
            n -= 3;
        }
        t.ensimmainenRivi = false;
        rivi = std::string_view(p, size_t(n));
        return true;
    }
    t.ensimmainenRivi = false;
    if (!t.asciiSellaisenaan) {
        QByteArray ascii(128, Qt::Uninitialized);
        for (int i = 0; i < 128; ++i) ascii[i] = char(i);
        t.asciiSellaisenaan = PuraKoodauksella(ascii, t.koodaus, t.sivu) == QLatin1String(ascii);
    }
    bool ascii = *t.asciiSellaisenaan;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(p[i]) < 0x80;
    if (ascii) {
        rivi = std::string_view(p, size_t(n));
        return true;
    }
    const QByteArray u = PuraKoodauksella(QByteArray(p, n), t.koodaus, t.sivu).toUtf8();
    t.muunnettu.assign(u.constData(), size_t(u.size()));
    rivi = t.muunnettu;
    return true;
}

void KirjoitaTeksti(const QString& polku, const QString& teksti, Koodisivu sivu)
{
    KirjoitaTavut(polku, Tavuiksi(teksti, sivu));
}

void KirjoitaRivit(const QString& polku, const QStringList& rivit, Koodisivu sivu)
{
    QByteArray tavut;
    for (const QString& rivi : rivit) {
        // A line without a line feed is encoded straight into the buffer.
        if (rivi.contains(QLatin1Char('\n')))
            tavut += Tavuiksi(rivi, sivu);
        else
            KoodaaPeraan(tavut, rivi, sivu);
        tavut += "\r\n";
    }
    KirjoitaTavut(polku, tavut);
}

void LisaaTekstia(const QString& polku, const QString& teksti, Koodisivu sivu)
{
    const QByteArray tavut = Tavuiksi(teksti, sivu);
    const QString kohde = TarkistettuKirjoituskohde(polku);
    if (QFileInfo(kohde).isDir())
        KirjoitusEpaonnistui(polku, QString(), tavut.size());
    // The very file judged: a link put in its place meanwhile is not followed.
    const int fd = ::open(QFile::encodeName(kohde).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (OnLinkki(kohde)) KohdeVaihtui(polku);
        KirjoitusEpaonnistui(polku, QString::fromLocal8Bit(std::strerror(errno)), tavut.size());
    }
    // A file appended to is data too: an execute bit it carried goes.
    if (struct stat tila {}; ::fstat(fd, &tila) == 0 && (tila.st_mode & 0111) != 0)
        (void)!::fchmod(fd, tila.st_mode & 0666);
    // Other running copies append to the same file (the shared error log):
    // the whole append, and the cut-back of a write that did not fit, is
    // done under an exclusive lock of the file, which each of them takes
    // too. A file system without locks appends without one.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Each write is seen at once, so that a failure (a full disk, a size
    // limit) is seen here; the part that went in is cut off again (cutting
    // needs no room), so the text is added whole or not at all.
    const auto epaonnistui = [&](int syy, qint64 kirjoitettu) {
        // Only this write's own bytes go: they end where the descriptor's
        // offset stands. Text that lies after them came from a writer that
        // takes no lock; it is not removed, and neither is this write's part
        // before it.
        if (kirjoitettu > 0) {
            const off_t loppu = ::lseek(fd, 0, SEEK_CUR);
            struct stat tila {};
            if (loppu >= kirjoitettu && ::fstat(fd, &tila) == 0 && tila.st_size == loppu)
                (void)!::ftruncate(fd, loppu - kirjoitettu);
        }
        ::close(fd);
        KirjoitusEpaonnistui(polku, QString::fromLocal8Bit(std::strerror(syy)), tavut.size());
    };
    try {
        EnnenKirjoitusta(kohde, tavut.size());
    } catch (...) {
        ::close(fd);
        throw;
    }
    qint64 kirjoitettu = 0;
    while (kirjoitettu < tavut.size()) {
        const ssize_t n = ::write(fd, tavut.constData() + kirjoitettu, size_t(tavut.size() - kirjoitettu));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) epaonnistui(n < 0 ? errno : ENOSPC, kirjoitettu);
        kirjoitettu += n;
    }
    ::close(fd);
}

namespace {
struct Seuranta {
    KirjoituksenSeuraaja seuraaja;
    std::chrono::milliseconds viive{500};
};
Seuranta& seuranta()
{
    static Seuranta s;
    return s;
}
// The follower shows the count in a window: a writer on another thread (a
// listing written while its window shows it) has its own progress there.
bool Seurattava()
{
    const QCoreApplication* sovellus = QCoreApplication::instance();
    return seuranta().seuraaja && (!sovellus || QThread::currentThread() == sovellus->thread());
}
}  // namespace

void AsetaKirjoituksenSeuraaja(KirjoituksenSeuraaja seuraaja, std::chrono::milliseconds viive)
{
    seuranta() = {std::move(seuraaja), viive};
}

KirjoituksenSeuranta::KirjoituksenSeuranta() : seuraava_(std::chrono::steady_clock::now() + seuranta().viive) {}

KirjoituksenSeuranta::~KirjoituksenSeuranta()
{
    if (!seurattu_ || !Seurattava()) return;
    try {
        seuranta().seuraaja(riveja_, KirjoituksenVaihe::Loppu);
    } catch (...) {
    }
}

void KirjoituksenSeuranta::Riveja(qint64 riveja)
{
    riveja_ = riveja;
    const auto nyt = std::chrono::steady_clock::now();
    if (!Seurattava() || nyt < seuraava_) return;
    seuraava_ = nyt + std::chrono::milliseconds(100);
    const KirjoituksenVaihe vaihe = seurattu_ ? KirjoituksenVaihe::Kesken : KirjoituksenVaihe::Alku;
    seurattu_ = true;
    seuranta().seuraaja(riveja_, vaihe);
}

struct Tekstikirjoittaja::Tiedosto {
    explicit Tiedosto(const QString& polku) : uusi(polku) {}
    UusiTekstitiedosto uusi;
    bool valmis = false;
};

Tekstikirjoittaja::Tekstikirjoittaja(const QString& polku, Koodisivu sivu, Pysyvyys pysyvyys)
    : polku_(polku), sivu_(sivu), pysyvyys_(pysyvyys), tiedosto_(new Tiedosto(polku))
{
    seuraava_ = std::chrono::steady_clock::now() + seuranta().viive;
}

Tekstikirjoittaja::~Tekstikirjoittaja()
{
    delete tiedosto_;
    if (seurattu_ && Seurattava()) {
        try {
            seuranta().seuraaja(riveja_, KirjoituksenVaihe::Loppu);
        } catch (...) {
            // A follower's failure does not outlive the write it followed.
        }
    }
}

void Tekstikirjoittaja::Rivi(const QString& teksti)
{
    ++riveja_;
    Lisaa(teksti);
    // CR LF are the same two bytes in every code page the program writes.
    puskuri_ += "\r\n";
    edellinen_ = QLatin1Char('\n');
    if (puskuri_.size() >= 65536)
        Tyhjenna();
}

void Tekstikirjoittaja::RiviTavuina(QByteArrayView tavut)
{
    ++riveja_;
    puskuri_ += tavut;
    puskuri_ += "\r\n";
    edellinen_ = QLatin1Char('\n');
    if (puskuri_.size() >= 65536)
        Tyhjenna();
}

void Tekstikirjoittaja::Kirjoita(const QString& teksti)
{
    Lisaa(teksti);
}

// Encodes the text straight into the byte buffer; a lone LF becomes CR LF,
// also when its CR came at the end of the previous text.
void Tekstikirjoittaja::Lisaa(QStringView teksti)
{
    if (teksti.isEmpty())
        return;
    // Nearly every text has no line feed: it is encoded in one piece, and
    // its bytes looked at for one (only a line feed encodes as one).
    const qsizetype ennen = puskuri_.size();
    KoodaaPeraan(puskuri_, teksti, sivu_);
    if (!std::memchr(puskuri_.constData() + ennen, '\n', size_t(puskuri_.size() - ennen))) {
        edellinen_ = teksti.back();
        if (puskuri_.size() >= 65536)
            Tyhjenna();
        return;
    }
    puskuri_.truncate(ennen);
    qsizetype alku = 0;
    for (qsizetype lf = teksti.indexOf(u'\n'); lf >= 0; lf = teksti.indexOf(u'\n', lf + 1)) {
        const QChar ennen = lf > 0 ? teksti[lf - 1] : edellinen_;
        if (ennen != QLatin1Char('\r')) {
            KoodaaPeraan(puskuri_, teksti.mid(alku, lf - alku), sivu_);
            KoodaaPeraan(puskuri_, u"\r", sivu_);
            alku = lf;
        }
    }
    KoodaaPeraan(puskuri_, teksti.mid(alku), sivu_);
    edellinen_ = teksti.back();
    if (puskuri_.size() >= 65536)
        Tyhjenna();
}

void Tekstikirjoittaja::Tyhjenna()
{
    if (puskuri_.isEmpty())
        return;
    try {
        tiedosto_->uusi.Kirjoita(puskuri_);
    } catch (...) {
        tiedosto_->valmis = true;  // the temporary goes with the object
        throw;
    }
    puskuri_.resize(0);   // keeps the room for the next lines
    if (Seurattava()) {
        const auto nyt = std::chrono::steady_clock::now();
        if (nyt >= seuraava_) {
            seuraava_ = nyt + std::chrono::milliseconds(100);
            const KirjoituksenVaihe vaihe = seurattu_ ? KirjoituksenVaihe::Kesken : KirjoituksenVaihe::Alku;
            seurattu_ = true;
            seuranta().seuraaja(riveja_, vaihe);
        }
    }
}

QString Tekstikirjoittaja::Valiaikainen() const { return tiedosto_->uusi.Valiaikainen(); }

void Tekstikirjoittaja::Vie() { Tyhjenna(); }

void Tekstikirjoittaja::Valmis()
{
    if (tiedosto_->valmis)
        return;
    Tyhjenna();
    tiedosto_->valmis = true;
    tiedosto_->uusi.Valmis(pysyvyys_ == Pysyvyys::Levylle ? OmaValiaikainen::Synkronointi::VainTiedosto
                                                          : OmaValiaikainen::Synkronointi::Ei);
}
