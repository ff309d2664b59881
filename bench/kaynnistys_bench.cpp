// The program's start-up up to its first window over a data root of 50
// companies: the data root and its files, the language, the login file, the
// running-copy check, the print fonts and the company list on screen (each
// company's name read from "perus.oma", every tenth from its period
// database). The splash shows before the slower steps; the time to it is
// counted apart as "aloitusikkunaan_ms".
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/system/tekstitiedosto.h"
#include "shell/formAloitus.h"
#include "shell/kaynnistys.h"
#include "shell/vaihto.h"

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kYrityksia = 50;

// A home folder whose data root "~/Tamlor" holds the shipped files and the companies.
struct Koti {
    QTemporaryDir dir;
    QByteArray vanhaKoti = qgetenv("HOME");
    Koti()
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        const QString juuri = dir.path() + QStringLiteral("/Tamlor/");
        QDir().mkpath(juuri);
        const QDir lahde(QStringLiteral(TAMLOR_LAHDE_DATA));
        for (const QString& f : lahde.entryList(QDir::Files))
            QFile::copy(lahde.filePath(f), juuri + f);
        // The data root as the program's first start leaves it (its login file made).
        AsetaDatajuuri(juuri);
        AlustaDatajuuri();
        const QString malli = dir.path() + QStringLiteral("/malli.qop");
        LuoTilikaudenTietokanta(malli);
        for (int i = 0; i < kYrityksia; ++i) {
            const QString kansio = juuri + QStringLiteral("Yr%1").arg(i, 2, 10, QLatin1Char('0'));
            QDir().mkpath(kansio);
            QFile::copy(malli, kansio + QStringLiteral("/kausi2026.qop"));
            Tietokanta::Avaa(kansio + QStringLiteral("/kausi2026.qop"))
                ->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi) VALUES (?)"),
                          {QStringLiteral("Yritys %1 Oy").arg(i)});
            if (i % 10 != 0)
                KirjoitaTeksti(kansio + QStringLiteral("/perus.oma"),
                               QStringLiteral("txtTieto(0) = Yritys %1 Oy\r\ntxtTieto(3) = 1234567-8\r\n").arg(i));
        }
    }
    ~Koti() { qputenv("HOME", vanhaKoti); }
    // The next start finds the data root anew, as a fresh process does.
    static void Unohda()
    {
        gJuurenPolku.clear();
        UnohdaDatajuuri();
    }
};

template <class T>
bool Naytetty()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<T*>(w) && w->isVisible()) return true;
    return false;
}

// Notes the time when the splash first comes on screen.
class AloitusVahti : public QObject {
public:
    explicit AloitusVahti(const QElapsedTimer& kello) : kello_(kello) { qApp->installEventFilter(this); }
    ~AloitusVahti() override { qApp->removeEventFilter(this); }
    qint64 ms = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (ms < 0 && e->type() == QEvent::Show && dynamic_cast<formAloitus*>(o)) ms = kello_.elapsed();
        return false;
    }

private:
    const QElapsedTimer& kello_;
};

void BM_KaynnistysYritysluetteloon(benchmark::State& state)
{
    Koti koti;
    Koti::Unohda();
    VuorovaikutusSkripti ui;
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&ui);
    qint64 aloitukseen = 0;
    int kertoja = 0;
    for (auto _ : state) {
        Koti::Unohda();
        QElapsedTimer kello;
        kello.start();
        AloitusVahti vahti(kello);
        if (!KaynnistaEnsimmaiseenIkkunaan({})) {
            const std::string syy = "the start-up ended: " + ui.Tekstit().join(QLatin1Char('|')).toStdString();
            state.SkipWithError(syy.c_str());
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        if (!Naytetty<formYritykset>()) {
            state.SkipWithError("the company list is not on screen");
            break;
        }
        aloitukseen += vahti.ms;
        ++kertoja;
        UnloadaaKaikkiIkkunat();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    AsetaVuorovaikutus(ennen);
    state.counters["yrityksia"] = kYrityksia;
    if (kertoja > 0) state.counters["aloitusikkunaan_ms"] = double(aloitukseen) / kertoja;
}
BENCHMARK(BM_KaynnistysYritysluetteloon)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
