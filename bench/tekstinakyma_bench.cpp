// The read-only text view over a screen listing of 10,000 and of 1,000,000
// lines (a journal printout's lines, Windows-1252 with CR LF): opening it
// with its first page painted, and PageDown, Ctrl+End and Ctrl+Home each
// with the page painted after it. The keys should cost the same at both
// sizes. Beside the figures: the peak memory while the view is open
// (huippu_mt, from what was resident before it opened) and what closing
// it leaves resident beyond that (jaa_mt).
#include "platform/forms/tekstinakyma.h"
#include "platform/system/koodisivu.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "tyovahti.h"
#include "vertailu.h"

namespace {

double ResidenttiMt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmRSS:")) return r.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The listing of `riveja` lines, written once per size.
QString Listaus(qint64 riveja)
{
    static QTemporaryDir kansio;
    static std::map<qint64, QString> tehdyt;
    auto& polku = tehdyt[riveja];
    if (!polku.isEmpty()) return polku;
    polku = kansio.filePath(QStringLiteral("ruutu%1.tmp").arg(riveja));
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly)) return polku;
    QByteArray pala;
    for (qint64 i = 0; i < riveja; ++i) {
        pala += Koodaa(QStringLiteral("%1 %2.%3.2024 M  %4  Myynti asiakkaalle %5, lasku %6       3000      1910 %7,%8")
                           .arg(i / 2 + 1, 8)
                           .arg(i % 28 + 1, 2)
                           .arg(i % 12 + 1, 2)
                           .arg(i % 7, 4)
                           .arg(i % 312, 5)
                           .arg(i, 9)
                           .arg(i % 100000, 12)
                           .arg(i % 100, 2, 10, QLatin1Char('0')));
        pala += "\r\n";
        if (pala.size() > (1 << 20)) {
            f.write(pala);
            pala.clear();
        }
    }
    f.write(pala);
    return polku;
}

void Paina(Tekstinakyma& n, Qt::Key nappain, Qt::KeyboardModifiers muunto = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, nappain, muunto);
    QApplication::sendEvent(&n, &e);
    benchmark::DoNotOptimize(n.viewport()->grab());
}

void BM_NakymaAvaa(benchmark::State& state)
{
    const QString polku = Listaus(state.range(0));
    double huippu = 0, jaa = 0;
    for (auto _ : state) {
        const double ennen = ResidenttiMt();
        vertailu::NollaaHuippu();
        {
            Tekstinakyma n;
            n.resize(1000, 700);
            n.Avaa(polku);
            n.show();
            benchmark::DoNotOptimize(n.viewport()->grab());
            if (!tyovahti::Varmista(state, n.Riveja() == state.range(0) + 1, "rivejä ei tullut kaikkia")) break;
            huippu = std::max(huippu, vertailu::HuippuMt() - ennen);
        }
        QApplication::processEvents();
        jaa = std::max(jaa, ResidenttiMt() - ennen);
    }
    state.counters["huippu_mt"] = huippu;
    state.counters["jaa_mt"] = jaa;
}
BENCHMARK(BM_NakymaAvaa)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One round: PageDown, Ctrl+End, Ctrl+Home, each painted.
void BM_NakymaNappaimet(benchmark::State& state)
{
    Tekstinakyma n;
    n.resize(1000, 700);
    n.Avaa(Listaus(state.range(0)));
    n.show();
    n.setFocus();
    for (auto _ : state) {
        Paina(n, Qt::Key_PageDown);
        Paina(n, Qt::Key_End, Qt::ControlModifier);
        Paina(n, Qt::Key_Home, Qt::ControlModifier);
    }
    tyovahti::Varmista(state, n.YlinRivi() == 0 && n.Kursori().rivi == 0, "Ctrl+Home ei palannut alkuun");
}
BENCHMARK(BM_NakymaNappaimet)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A search from the top for the listing's last line: it reads the whole
// file once, so it grows with the lines (for reference).
void BM_NakymaHakuLoppuun(benchmark::State& state)
{
    Tekstinakyma n;
    n.resize(1000, 700);
    n.Avaa(Listaus(state.range(0)));
    n.show();
    const QString viimeinen = n.Rivi(state.range(0) - 1);
    for (auto _ : state) {
        n.AsetaKursori({0, 0});
        if (!tyovahti::Varmista(state, n.Etsi(viimeinen, false, Qt::CaseInsensitive), "ei löytynyt")) break;
    }
}
BENCHMARK(BM_NakymaHakuLoppuun)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
