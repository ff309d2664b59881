// Every test program runs inside one QApplication on the offscreen platform,
// so windows, clipboard and printing work without a display, no dialog left
// unanswered holds the run (vastausvahti.h), and no test leaves a program
// global changed for the next (globaalivahti.h).
#include "support/globaalivahti.h"
#include "support/vastausvahti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlor Kirjanpito"));
    ::testing::InitGoogleTest(&argc, argv);
    AsennaVastausvahti();
    AsennaGlobaalivahti();
    // The program's work files ("~tkatpr.tmp" …) go to the folder of TEMP
    // and the per-user folder lies under the home folder: every test program
    // gets both of its own, so tests running side by side never read each
    // other's files and nothing is left in the real home folder.
    QTemporaryDir tyokansio;
    qputenv("TEMP", QFile::encodeName(tyokansio.path()));
    qputenv("TMP", QFile::encodeName(tyokansio.path()));
    qputenv("HOME", QFile::encodeName(tyokansio.path()));
    return RUN_ALL_TESTS();
}
