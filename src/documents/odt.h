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

// Virhe when the file is not a readable zip package with a content.xml.
OdtPaketti LueOdt(const QString& polku);
void KirjoitaOdt(const QString& polku, const OdtPaketti& paketti);
// The package of a document kept unpacked in a folder ("mimetype",
// "content.xml", "META-INF/manifest.xml" …), its entries in name order.
// Virhe when the folder has no content.xml.
OdtPaketti LueOdtKansio(const QString& kansio);
