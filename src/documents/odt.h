#pragma once
// OpenDocument packages (zip files): read whole into their entries, and
// written back with the "mimetype" entry first, uncompressed and without an
// extra field, as the format requires, the other entries deflated. A write
// replaces the target only when complete.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct OdtPaketti {
    QList<QPair<QString, QByteArray>> osat;
    // The entry of that name, nullptr when the package has none.
    QByteArray* Osa(const QString& nimi);
};

// The most one entry of a package may unpack to, and all of them together:
// a template's content.xml is at most a few megabytes, so a larger entry is
// a damaged or hostile file, refused before it fills the memory.
inline constexpr qint64 kOdtOsanRaja = 64LL << 20;
inline constexpr qint64 kOdtPaketinRaja = 256LL << 20;

// Virhe when the file is not a readable zip package with a content.xml, or
// an entry (its stated size or what it unpacks to) passes `osanRaja`, or
// all together pass `paketinRaja`; the message names the file and entry.
OdtPaketti LueOdt(const QString& polku, qint64 osanRaja = kOdtOsanRaja, qint64 paketinRaja = kOdtPaketinRaja);
void KirjoitaOdt(const QString& polku, const OdtPaketti& paketti);
// The package of a document kept unpacked in a folder ("mimetype",
// "content.xml", "META-INF/manifest.xml" …), its entries in name order.
// Virhe when the folder has no content.xml.
OdtPaketti LueOdtKansio(const QString& kansio);
