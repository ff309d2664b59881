#pragma once
// Every benchmark program allocates as the program does (AsetaMuistinvaraus,
// set before main as the program sets it first thing in main; with
// TAMLOR_MALLOC=oletus in the environment the C library's defaults stay, to
// measure what the setting brings), and
// every benchmark measures the work it is named for, or fails loudly:
//   - a failure a routine reports (the problem dialog of se_KirjaaPulma,
//     e.g. a refusal by the company door) ends the program at once with the
//     report, as soon as this header is in the program;
//   - Varmista(s, ehto, mita) marks a benchmark failed when its own check
//     of the work (rows written, a file's size, pages printed) does not hold;
//     Riveja(polku) counts the lines a routine wrote into a file.
#include "common/frmPulma.h"
#include "platform/system/muisti.h"

#include <QFile>
#include <QLabel>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace tyovahti {

inline const bool kPulmaKaataa = [] {
    if (qgetenv("TAMLOR_MALLOC") != "oletus") AsetaMuistinvaraus();
    AsetaPulmaIkkunanNayttaja([](frmPulma& f) {
        std::fprintf(stderr, "Rutiini ilmoitti pulman, mittaus keskeytetään:\n%s\n%s\n", qPrintable(f.lblPulma->text()),
                     qPrintable(f.lblVaihe->text()));
        std::abort();
    });
    return true;
}();

// False, and the benchmark marked failed with `mita`, when `ehto` does not hold.
inline bool Varmista(benchmark::State& s, bool ehto, const char* mita)
{
    if (!ehto) s.SkipWithError(mita);
    return ehto;
}

// The lines of a text file (its line ends), read a megabyte at a time; -1
// when it cannot be read.
inline qint64 Riveja(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    qint64 n = 0;
    while (!f.atEnd()) n += f.read(1 << 20).count('\n');
    return n;
}

}  // namespace tyovahti
