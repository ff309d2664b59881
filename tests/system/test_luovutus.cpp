// The hand-over of batches between two threads: a stop wakes whichever side
// waits, a producer's failure reaches the consumer after the batches before
// it, and the producer is joined before the hand-over goes.
#include "platform/system/luovutus.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(Luovutus, PysaytysJaVirheTaulukkona)
{
    enum class Loppu { PysaytysTaynna, PysaytysTyhjana, VirheErienJalkeen, Valmis };
    struct Tapaus {
        const char* nimi;
        Loppu loppu;
        int tuotettavia;    // batches the producer makes before it ends (or blocks)
        int otettavia;      // batches the consumer takes before it stops (-1: all)
        int odotetutErat;   // batches the consumer gets
        bool odotettuVirhe;
    };
    const Tapaus tapaukset[] = {
        // Two in flight: the producer waits in Anna on the third; the stop wakes it.
        {"pysäytys täynnä", Loppu::PysaytysTaynna, 1000, 0, 0, false},
        // The producer makes nothing and waits in its own step; the consumer
        // waits in Ota; the stop wakes it with no batch.
        {"pysäytys tyhjänä", Loppu::PysaytysTyhjana, 0, 0, 0, false},
        {"virhe kolmen erän jälkeen", Loppu::VirheErienJalkeen, 3, -1, 3, true},
        {"virhe heti", Loppu::VirheErienJalkeen, 0, -1, 0, true},
        {"valmis", Loppu::Valmis, 5, -1, 5, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        std::atomic<bool> tuottajaLoppui{false}, vapauta{false};
        std::atomic<int> annettuja{0};
        std::vector<int> saadut;
        bool virhe = false;
        {
            Tuotanto<int> tuotanto(2, [&](Luovutus<int>& jono) {
                struct Merkki {
                    std::atomic<bool>& b;
                    ~Merkki() { b = true; }
                } merkki{tuottajaLoppui};
                for (int i = 0; i < t.tuotettavia; ++i) {
                    jono.Anna(i);
                    ++annettuja;
                }
                if (t.loppu == Loppu::VirheErienJalkeen) throw std::runtime_error("lukuvirhe");
                if (t.loppu == Loppu::PysaytysTyhjana)
                    while (!vapauta) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            if (t.loppu == Loppu::PysaytysTaynna) {
                while (annettuja < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                tuotanto.Pysayta();
                EXPECT_TRUE(tuottajaLoppui);
                EXPECT_EQ(annettuja, 2);
                EXPECT_FALSE(tuotanto.Ota());
            } else if (t.loppu == Loppu::PysaytysTyhjana) {
                // The consumer waits; a stop from another thread wakes it.
                std::thread pysayttaja([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    vapauta = true;
                    tuotanto.Pysayta();
                });
                EXPECT_FALSE(tuotanto.Ota());
                pysayttaja.join();
                EXPECT_TRUE(tuottajaLoppui);
            } else {
                try {
                    while (auto e = tuotanto.Ota()) saadut.push_back(*e);
                } catch (const std::runtime_error& e) {
                    virhe = true;
                    EXPECT_STREQ(e.what(), "lukuvirhe");
                }
                EXPECT_EQ(int(saadut.size()), t.odotetutErat);
                for (int i = 0; i < int(saadut.size()); ++i) EXPECT_EQ(saadut[size_t(i)], i);
                EXPECT_EQ(virhe, t.odotettuVirhe);
            }
        }
        EXPECT_TRUE(tuottajaLoppui);
    }
}

// A batch given back is filled again: the producer makes no more buffers
// than are in flight at once.
TEST(Luovutus, PalautetutEratKiertavat)
{
    std::atomic<int> tehtyja{0};
    Tuotanto<std::vector<int>> tuotanto(2, [&](Luovutus<std::vector<int>>& jono) {
        for (int i = 0; i < 100; ++i) {
            auto e = jono.Kierratetty();
            if (!e) {
                ++tehtyja;
                e.emplace();
            }
            e->assign(1, i);
            jono.Anna(std::move(*e));
        }
    });
    int odotettu = 0;
    while (auto e = tuotanto.Ota()) {
        ASSERT_EQ(e->front(), odotettu++);
        tuotanto.Palauta(std::move(*e));
    }
    EXPECT_EQ(odotettu, 100);
    EXPECT_LE(tehtyja, 5);
}

// What a thread hands over runs on the thread that started it, while that
// one waits for it, and a stopped owner runs nothing more.
TEST(Saie, OmistajaAjaaLuovutetunTyon)
{
    const auto omistaja = std::this_thread::get_id();
    std::thread::id ajettu;
    bool vastattiin = false;
    Saie s([&] { vastattiin = OmistajanSaikeella([&ajettu] { ajettu = std::this_thread::get_id(); }); });
    s.Liity();
    EXPECT_TRUE(vastattiin);
    EXPECT_EQ(ajettu, omistaja);
    EXPECT_FALSE(OnSaie());

    bool ajettiin = false;
    Saie hylatty;
    hylatty.Hylkaa();
    hylatty.Aloita([&] { vastattiin = OmistajanSaikeella([&ajettiin] { ajettiin = true; }); });
    hylatty.Liity();
    EXPECT_FALSE(vastattiin);
    EXPECT_FALSE(ajettiin);
}

// A helper hands a report over to its owner while the owner waits for the
// helper's own work, in each way a thread waits: blocked handing a batch to a
// full hand-over, waiting for a batch from an empty one, waiting on a
// condition of its own, and stopped by its own owner meanwhile (the stop ends
// the whole tree: the helper's hand-over is refused and every wait ends).
// Each case ends within the watchdog; one that hangs fails and is broken so
// the run goes on.
TEST(Saie, OmistajaPalveleeApuriaJokaisessaOdotuksessa)
{
    enum class Odotus { Tuottajana, Kuluttajana, OmaEhto, Pysaytettyna };
    struct Tapaus {
        const char* nimi;
        Odotus odotus;
    };
    const Tapaus tapaukset[] = {
        {"täysi Anna", Odotus::Tuottajana},
        {"tyhjä Ota", Odotus::Kuluttajana},
        {"oma ehto", Odotus::OmaEhto},
        {"pysäytys", Odotus::Pysaytettyna},
    };
    constexpr int kVahtiMs = 10000;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Luovutus<int> jono(1);
        std::mutex m;
        Odotuspaikka paikka;
        bool vapaa = false;
        std::atomic<bool> omistajaOdottaa{false}, pysaytetty{false}, omistajallaAjettiin{false};
        std::atomic<int> vastaus{-1};
        std::thread::id omistajanSaie;
        const auto odotaKunnes = [](const std::atomic<bool>& b) {
            while (!b) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };

        Saie omistaja;
        omistaja.Aloita([&] {
            omistajanSaie = std::this_thread::get_id();
            Saie apuri([&] {
                odotaKunnes(t.odotus == Odotus::Pysaytettyna ? pysaytetty : omistajaOdottaa);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the owner is in its wait
                vastaus = OmistajanSaikeella(
                    [&] { omistajallaAjettiin = std::this_thread::get_id() == omistajanSaie; });
                // Then the helper does what its owner waits for.
                try {
                    switch (t.odotus) {
                    case Odotus::Tuottajana:
                        while (jono.Ota()) {
                        }
                        break;
                    case Odotus::Kuluttajana:
                        jono.Anna(1);
                        jono.Valmis();
                        break;
                    case Odotus::OmaEhto: {
                        const std::lock_guard<std::mutex> l(m);
                        vapaa = true;
                        paikka.Herata();
                        break;
                    }
                    case Odotus::Pysaytettyna: break;
                    }
                } catch (const LuovutusPysaytetty&) {
                }
            });
            try {
                switch (t.odotus) {
                case Odotus::Tuottajana:
                case Odotus::Pysaytettyna:
                    jono.Anna(0);
                    omistajaOdottaa = true;
                    jono.Anna(1);
                    jono.Valmis();
                    break;
                case Odotus::Kuluttajana:
                    omistajaOdottaa = true;
                    while (jono.Ota()) {
                    }
                    break;
                case Odotus::OmaEhto: {
                    omistajaOdottaa = true;
                    std::unique_lock<std::mutex> l(m);
                    paikka.Odota(l, [&] { return vapaa; });
                    break;
                }
                }
            } catch (const LuovutusPysaytetty&) {
            }
            apuri.Liity();
        });
        if (t.odotus == Odotus::Pysaytettyna) {
            odotaKunnes(omistajaOdottaa);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            omistaja.Hylkaa();
            pysaytetty = true;
        }
        const bool loppui = omistaja.OdotaHetki(kVahtiMs);
        EXPECT_TRUE(loppui) << "jumissa";
        if (!loppui) {
            jono.Pysayta();
            {
                const std::lock_guard<std::mutex> l(m);
                vapaa = true;
                paikka.Herata();
            }
        }
        omistaja.Liity();
        if (t.odotus == Odotus::Pysaytettyna) {
            EXPECT_EQ(vastaus, 0);
            EXPECT_FALSE(omistajallaAjettiin);
        } else {
            EXPECT_EQ(vastaus, 1);
            EXPECT_TRUE(omistajallaAjettiin);
        }
    }
}

}  // namespace
