// Every test program runs inside one QApplication on the offscreen platform,
// so windows, clipboard and printing work without a display, no dialog left
// unanswered holds the run (vastausvahti.h), and no test leaves a program
// global changed for the next (globaalivahti.h).
#include "support/globaalivahti.h"
#include "support/vastausvahti.h"

#include "platform/forms/odotusikkuna.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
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
// The hand-over to the pool thread is made with atomics only, which the
// sanitizer sees, so what the window thread made before it (the pool's work
// item) is seen to come before the pool thread's use and removal of it. The
// pool thread stays unjudged to the end: the run leaves without joining it
// (Qt joins its pool through its own conditions, which the sanitizer cannot
// see, and a thread may not end unjudged).
std::atomic<bool> gPoolinVuoro{false};
std::atomic<bool> gPoolinValmis{false};

void QtnPoolinSaieArvioimatta()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->start([] {
        // Waits for the window thread's word, given after the work item
        // was made and queued.
        while (!gPoolinVuoro.load(std::memory_order_acquire)) std::this_thread::yield();
        __tsan_ignore_thread_begin();
        gPoolinValmis.store(true, std::memory_order_release);
    });
    gPoolinVuoro.store(true, std::memory_order_release);
    while (!gPoolinValmis.load(std::memory_order_acquire)) std::this_thread::yield();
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
    QtnPoolinSaieArvioimatta();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    AsennaVastausvahti();
    AsennaGlobaalivahti();
    // A save on the window thread waits for readers as in the program.
    AsennaTallennusodotus();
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
    // Out without Qt's teardown, the pool's thread still waiting.
    tyokansio.remove();
    std::fflush(nullptr);
    std::_Exit(tulos);
#endif
    return tulos;
}
