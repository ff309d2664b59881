/*
 * Turns an OpenDocument package into a list of entry names with their bytes, and such a list back
 * into a zip file. Reading goes through the zip reader with limits on the unpacked size, or over a
 * folder holding the same entries as plain files; both ways refuse a result without content.xml.
 * Writing builds the archive in memory, the entries in one buffer and the central directory in
 * another, joins them and hands the bytes over in a single call. Failures found here are thrown as
 * Virhe.
 */
#include "documents/odt.h"

#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/zippaketti.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <zlib.h>

#include <algorithm>

// Exact, case-sensitive match; of duplicate names the first wins. The pointer leads into `osat`,
// so adding or removing entries can invalidate it.
QByteArray* OdtPaketti::Osa(const QString& nimi)
{
    for (auto& o : osat)
        if (o.first == nimi) return &o.second;
    return nullptr;
}

OdtPaketti LueOdt(const QString& polku, qint64 osanRaja, qint64 paketinRaja)
{
    OdtPaketti p;
    ZipPaketti z(polku, ZipPaketti::Tapa::Virta);
    if (!z.Avattu())
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu avata: ") + z.Virheteksti());
    while (z.Seuraava()) {
        const QString nimi = z.Nimi();
        QByteArray tavut;
        const ZipPaketti::Purku tulos = z.Pura({osanRaja, paketinRaja}, [&](const char* osa, qint64 n) {
            tavut.append(osa, qsizetype(n));
            return true;
        });
        switch (tulos) {
        case ZipPaketti::Purku::OsaLiianSuuri:
        case ZipPaketti::Purku::YhteensaLiianSuuri:
            // The message names the limit that was passed: the package's when the running total
            // exceeds it, otherwise the entry's. The shift turns bytes into megabytes, 67108864 >>
            // 20 = 64.
            throw Virhe(virhe::MuistiLoppui, QStringLiteral("Tiedosto ") + polku + QStringLiteral(": sen osa ") + nimi +
                               QStringLiteral(" on liian suuri (yli %1 Mt). Asiakirjapohjaa ei käytetty.")
                                   .arg((z.PurettuYhteensa() > paketinRaja ? paketinRaja : osanRaja) >> 20));
        case ZipPaketti::Purku::IlmoitettuaSuurempi:
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tiedosto ") + polku + QStringLiteral(": sen osa ") + nimi +
                               QStringLiteral(" on suurempi kuin paketissa ilmoitettu. Asiakirjapohjaa ei käytetty."));
        case ZipPaketti::Purku::Valmis:
        case ZipPaketti::Purku::Keskeytetty:
            break;
        case ZipPaketti::Purku::Virhe:
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole OpenDocument-asiakirja."));
        }
        p.osat.push_back({nimi, tavut});
    }
    // The loop also ends when the reader stops before the end of the archive, so Lopussa()
    // separates a complete read from a broken one.
    if (!z.Lopussa() || !p.Osa(QStringLiteral("content.xml")))
        throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole OpenDocument-asiakirja."));
    return p;
}

namespace {

void Lisaa16(QByteArray& b, quint32 n)
{
    b.append(char(n & 0xFF));
    b.append(char((n >> 8) & 0xFF));
}
// Low half first, as zip stores numbers: 0x04034b50 goes out as the bytes 50 4B 03 04.
void Lisaa32(QByteArray& b, quint32 n)
{
    Lisaa16(b, n & 0xFFFF);
    Lisaa16(b, n >> 16);
}

// Raw deflate (no zlib header), as a zip entry holds it.
QByteArray Tiivista(const QByteArray& tavut)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Virhe(virhe::PolkuVirhe, QStringLiteral("Pakkausta ei voitu aloittaa."));
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // complete and no output loop is needed.
    QByteArray ulos(qsizetype(deflateBound(&z, uLong(tavut.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tavut.constData()));
    z.avail_in = uInt(tavut.size());
    z.next_out = reinterpret_cast<Bytef*>(ulos.data());
    z.avail_out = uInt(ulos.size());
    const int rc = deflate(&z, Z_FINISH);
    ulos.truncate(qsizetype(z.total_out));
    // The zlib state is released before the result is checked, so the throw below leaks nothing.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw Virhe(virhe::PolkuVirhe, QStringLiteral("Pakkaus epäonnistui."));
    return ulos;
}

}  // namespace

// The package is a plain zip file written here: "mimetype" first, stored,
// with no extra field and its sizes in the local header, so that the
// format's type check at a fixed offset finds it; the other entries
// deflated. No zip64: a document's entry stays far below 4 GB.
void KirjoitaOdt(const QString& polku, const OdtPaketti& paketti)
{
    QList<QPair<QString, QByteArray>> jarjestys;
    for (const auto& o : paketti.osat)
        if (o.first == QLatin1String("mimetype")) jarjestys.push_front(o);
        else jarjestys.push_back(o);
    const QDateTime nyt = QDateTime::currentDateTime();
    const QDate pv = nyt.date();
    const QTime aika = nyt.time();
    // DOS time counts seconds in pairs: 13:45:30 packs as 13 << 11 | 45 << 5 | 15 = 28079.
    const quint32 dosAika = quint32(aika.hour() << 11 | aika.minute() << 5 | aika.second() / 2);
    // DOS years start at 1980, and an earlier clock is held at that year. 15.3.2024 packs as 44 <<
    // 9 | 3 << 5 | 15 = 22639.
    const quint32 dosPvm = quint32(std::max(0, pv.year() - 1980) << 9 | pv.month() << 5 | pv.day());
    QByteArray zip, hakemisto;
    for (const auto& [nimi, tavut] : jarjestys) {
        const bool tallenna = nimi == QLatin1String("mimetype");
        const QByteArray data = tallenna ? tavut : Tiivista(tavut);
        const QByteArray n = nimi.toUtf8();
        // Offsets and sizes go into 32-bit fields; an entry that would start beyond 2 GB, or is
        // itself larger, is refused before anything of it is added.
        if (zip.size() > 0x7FFFFFFF || tavut.size() > 0x7FFFFFFF)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Asiakirja on liian suuri: ") + polku);
        // The checksum covers the uncompressed bytes, also for a deflated entry.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(tavut.constData()), uInt(tavut.size())));
        const quint32 liput = n == nimi.toLatin1() ? 0 : 0x0800;  // UTF-8 names
        // The run of fields that the local header and the directory record have in common; both
        // must describe the entry identically.
        auto otsake = [&](QByteArray& b) {
            Lisaa16(b, 20);
            Lisaa16(b, liput);
            Lisaa16(b, tallenna ? 0 : 8);
            Lisaa16(b, dosAika);
            Lisaa16(b, dosPvm);
            Lisaa32(b, crc);
            Lisaa32(b, quint32(data.size()));
            Lisaa32(b, quint32(tavut.size()));
            Lisaa16(b, quint32(n.size()));
            Lisaa16(b, 0);  // no extra field
        };
        Lisaa32(hakemisto, 0x02014b50);
        Lisaa16(hakemisto, 0x0314);  // made on Unix, version 2.0
        otsake(hakemisto);
        Lisaa16(hakemisto, 0);  // comment
        Lisaa16(hakemisto, 0);  // disk
        Lisaa16(hakemisto, 0);  // internal attributes
        // The upper half of the external attributes holds the Unix mode: a regular file,
        // rw-r--r--.
        Lisaa32(hakemisto, quint32(0100644) << 16);
        // The offset of the local header, which is appended further down; the directory record
        // therefore has to be built before `zip` grows.
        Lisaa32(hakemisto, quint32(zip.size()));
        hakemisto += n;
        Lisaa32(zip, 0x04034b50);
        otsake(zip);
        zip += n;
        zip += data;
    }
    // The directory's start is its offset in the file, so it is taken before the directory is
    // appended.
    const quint32 alku = quint32(zip.size());
    zip += hakemisto;
    Lisaa32(zip, 0x06054b50);
    Lisaa16(zip, 0);
    Lisaa16(zip, 0);
    Lisaa16(zip, quint32(jarjestys.size()));
    Lisaa16(zip, quint32(jarjestys.size()));
    Lisaa32(zip, quint32(hakemisto.size()));
    Lisaa32(zip, alku);
    Lisaa16(zip, 0);
    KirjoitaTavut(polku, zip);
}

OdtPaketti LueOdtKansio(const QString& kansio)
{
    const QDir juuri(kansio);
    QStringList nimet;
    // The path relative to the folder becomes the entry name, as in "META-INF/manifest.xml";
    // hidden files are included.
    for (QDirIterator i(kansio, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();)
        nimet << juuri.relativeFilePath(i.next());
    nimet.sort();
    OdtPaketti p;
    for (const QString& n : nimet) p.osat.push_back({n, LueTavut(juuri.filePath(n))});
    if (!p.Osa(QStringLiteral("content.xml")))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Kansiossa ") + kansio + QStringLiteral(" ei ole asiakirjan sisältöä."));
    return p;
}
