// Every test program runs inside one QApplication on the offscreen platform,
// so windows, clipboard and printing work without a display, no dialog left
// unanswered holds the run (vastausvahti.h), and no test leaves a program
// global changed for the next (globaalivahti.h).
#include "support/globaalivahti.h"
#include "support/vastausvahti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
#include <QSemaphore>
#include <QThreadPool>
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {
// Qt's painting splits a large fill over the global thread pool: the window
// thread makes each part's work, a pool thread runs and frees it, and the
// pool's own lists pass between its threads, all under Qt's locks, which
// ThreadSanitizer cannot see in a Qt built without it. The reports name no
// frame of the program and only unnamed frames of Qt, so no suppression can
// name them short of a whole Qt library. The program runs nothing on a Qt
// pool (its threads are Saie), so the pool is kept to one thread for the
// whole run and that thread's own memory accesses are left unjudged; every
// thread of the program is judged in full.
thread_local bool tEiArvioida = false;

void QtnPoolinSaie(bool arvioimatta)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    QSemaphore valmis;
    pool->start([&valmis, arvioimatta] {
        if (arvioimatta && !tEiArvioida) __tsan_ignore_thread_begin();
        if (!arvioimatta && tEiArvioida) __tsan_ignore_thread_end();
        tEiArvioida = arvioimatta;
        valmis.release();
    });
    valmis.acquire();
}
}  // namespace
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlor Kirjanpito"));
#if defined(__SANITIZE_THREAD__)
    QtnPoolinSaie(true);
#endif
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
    const int tulos = RUN_ALL_TESTS();
#if defined(__SANITIZE_THREAD__)
    QtnPoolinSaie(false);  // the pool's thread ends judged as it began
#endif
    return tulos;
}
