#include "documents/odt.h"

#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <archive.h>
#include <archive_entry.h>

QByteArray* OdtPaketti::Osa(const QString& nimi)
{
    for (auto& o : osat)
        if (o.first == nimi) return &o.second;
    return nullptr;
}

OdtPaketti LueOdt(const QString& polku)
{
    OdtPaketti p;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    struct Vapauta {
        archive* a;
        ~Vapauta() { archive_read_free(a); }
    } vapauta{a};
    if (archive_read_open_filename(a, QFile::encodeName(polku).constData(), 1 << 16) != ARCHIVE_OK)
        throw Virhe(53, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu avata: ") +
                            QString::fromLocal8Bit(archive_error_string(a)));
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        QByteArray tavut;
        char puskuri[1 << 15];
        la_ssize_t n;
        while ((n = archive_read_data(a, puskuri, sizeof puskuri)) > 0) tavut.append(puskuri, qsizetype(n));
        if (n < 0) break;
        p.osat.push_back({QString::fromUtf8(archive_entry_pathname_utf8(e)), tavut});
    }
    if (rc != ARCHIVE_EOF || !p.Osa(QStringLiteral("content.xml")))
        throw Virhe(5, QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole OpenDocument-asiakirja."));
    return p;
}

namespace {
la_ssize_t Kirjoita(archive*, void* kohde, const void* tavut, size_t n)
{
    static_cast<QByteArray*>(kohde)->append(static_cast<const char*>(tavut), qsizetype(n));
    return la_ssize_t(n);
}
}  // namespace

void KirjoitaOdt(const QString& polku, const OdtPaketti& paketti)
{
    QByteArray zip;
    archive* a = archive_write_new();
    struct Vapauta {
        archive* a;
        ~Vapauta() { archive_write_free(a); }
    } vapauta{a};
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    if (archive_write_open2(a, &zip, nullptr, Kirjoita, nullptr, nullptr) != ARCHIVE_OK)
        throw Virhe(75, QString::fromLocal8Bit(archive_error_string(a)));
    QList<QPair<QString, QByteArray>> jarjestys;
    for (const auto& o : paketti.osat)
        if (o.first == QLatin1String("mimetype")) jarjestys.push_front(o);
        else jarjestys.push_back(o);
    for (const auto& [nimi, tavut] : jarjestys) {
        if (nimi == QLatin1String("mimetype"))
            archive_write_zip_set_compression_store(a);
        else
            archive_write_zip_set_compression_deflate(a);
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, nimi.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, tavut.size());
        const int rc = archive_write_header(a, e);
        archive_entry_free(e);
        if (rc != ARCHIVE_OK || archive_write_data(a, tavut.constData(), size_t(tavut.size())) != tavut.size())
            throw Virhe(75, QString::fromLocal8Bit(archive_error_string(a)));
    }
    if (archive_write_close(a) != ARCHIVE_OK) throw Virhe(75, QString::fromLocal8Bit(archive_error_string(a)));
    KirjoitaTavut(polku, zip);
}

OdtPaketti LueOdtKansio(const QString& kansio)
{
    const QDir juuri(kansio);
    QStringList nimet;
    for (QDirIterator i(kansio, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();)
        nimet << juuri.relativeFilePath(i.next());
    nimet.sort();
    OdtPaketti p;
    for (const QString& n : nimet) p.osat.push_back({n, LueTavut(juuri.filePath(n))});
    if (!p.Osa(QStringLiteral("content.xml")))
        throw Virhe(53, QStringLiteral("Kansiossa ") + kansio + QStringLiteral(" ei ole asiakirjan sisältöä."));
    return p;
}
