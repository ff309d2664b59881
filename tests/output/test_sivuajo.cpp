// The run beside the window itself: a stop that comes while the window
// waits for the first page (from the answer to the worker's own question)
// answers that question neutrally and ends the run; a failure after some
// lines is reported once, on the window thread, with the routine's step.
#include "output/sivuajo.h"

#include "common/frmPulma.h"
#include "common/tiedostot.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const Ruutuvaihe kVaihe{4242, QStringLiteral("sivuajo"), QStringLiteral("Testirutiini")};

// Scripted answers that also run `ennen` on the thread that shows the box.
class Kysyja : public VuorovaikutusSkripti {
public:
    std::function<void()> ennen;
    std::thread::id saie;
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        saie = std::this_thread::get_id();
        if (ennen) ennen();
        return VuorovaikutusSkripti::MsgBox(teksti, tyyli, otsikko);
    }
};

}  // namespace

TEST(Sivuajo, PysaytysJaVirheIkkunanSaikeessa)
{
    struct Tapaus {
        const char* nimi;
        bool pysaytaKysyttaessa;  // the answer to the worker's question stops the run
        qint64 virheRivilla;      // the routine fails after this many lines (0: never)
        int vastaus;              // what the worker's question got
        bool pysaytetty;
        int raportteja;
        qint64 riveja;
    } tapaukset[] = {
        {"pysäytys alkua odotettaessa", true, 0, vbCancel, true, 0, 0},
        {"virhe viiden rivin jälkeen", false, 5, vbYes, false, 1, 5},
    };
    const std::thread::id ikkunan = std::this_thread::get_id();
    QTemporaryDir juuri;  // the error log's data root
    AsetaDatajuuri(juuri.path());
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kysyja ui;
        Vuorovaikutus* edellinen = AsetaVuorovaikutus(&ui);
        ui.Vastaa(vbYes, QStringLiteral("Jatketaanko"));
        QStringList raportit;
        std::vector<std::thread::id> raportoijat;
        const auto pulmat = AsetaPulmaIkkunanNayttaja([&](frmPulma& f) {
            raportit << f.lblPulma->text();
            raportoijat.push_back(std::this_thread::get_id());
        });

        Sivuajo ajo(kVaihe);
        QSignalSpy loppui(&ajo, &Sivuajo::Loppui);
        if (t.pysaytaKysyttaessa) ui.ennen = [&] { ajo.Pysayta(); };
        int vastaus = 0;
        ajo.Aloita({.aja = [&] {
            vastaus = MsgBox(QStringLiteral("Jatketaanko?"), vbYesNo);
            for (qint64 n = 1;; ++n) {
                ajo.TarkistaSeis();
                // The first page is never made before the fifth line; a
                // stopped run ends at its next check.
                if (n > 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ajo.AsetaRiveja(n);
                if (n == t.virheRivilla) throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Rikki rivillä 5"));
                if (n == 5000) ajo.AlkuValmis();
                if (n == 6000) return true;
            }
        }});
        ajo.OdotaAlkua();
        EXPECT_TRUE(ajo.Loppunut());
        EXPECT_EQ(ui.saie, ikkunan);
        EXPECT_EQ(vastaus, t.vastaus);
        EXPECT_EQ(ajo.Pysaytetty(), t.pysaytetty);
        EXPECT_EQ(ajo.Riveja(), t.riveja);
        // The end is told once, also when the queued word of it comes later.
        QCoreApplication::processEvents();
        ASSERT_EQ(loppui.size(), 1);
        EXPECT_FALSE(loppui[0][0].toBool());
        ASSERT_EQ(raportit.size(), t.raportteja);
        if (t.raportteja) {
            EXPECT_TRUE(raportit[0].contains(QStringLiteral("Rikki rivillä 5")));
            EXPECT_TRUE(raportit[0].contains(QStringLiteral("Kutsurivi     4242")));
            EXPECT_TRUE(raportit[0].contains(QStringLiteral("Rutiinista     Testirutiini")));
            EXPECT_EQ(raportoijat[0], ikkunan);
        }
        AsetaPulmaIkkunanNayttaja(pulmat);
        AsetaVuorovaikutus(edellinen);
        EXPECT_TRUE(ui.Odottamattomat().isEmpty());
        EXPECT_TRUE(ui.Kayttamattomat().isEmpty());
    }
    UnohdaDatajuuri();
}
