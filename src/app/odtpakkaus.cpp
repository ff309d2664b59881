// Build tool: packs a document kept unpacked in the source tree into an
// OpenDocument package with the program's own writer.
//     odtpakkaus <folder> <package>
#include "documents/odt.h"
#include "platform/db/virhe.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication sovellus(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 3) {
        std::fprintf(stderr, "käyttö: odtpakkaus <kansio> <paketti>\n");
        return 2;
    }
    try {
        KirjoitaOdt(a[2], LueOdtKansio(a[1]));
    } catch (const Virhe& v) {
        std::fprintf(stderr, "%s\n", qPrintable(v.viesti));
        return 1;
    }
    return 0;
}
