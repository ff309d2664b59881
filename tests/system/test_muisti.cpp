// The buffers of large listings: what is written stays, across growth from
// the heap to a mapping and beyond the space first reserved.
#include "platform/system/muisti.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(SuuriPuskuri, KasvaessaanPitaaSisaltonsa)
{
    for (const size_t varaus : {size_t(16), size_t(4) << 20}) {
        SCOPED_TRACE(varaus);
        SuuriPuskuri p(varaus);
        std::string odotettu;
        // Rows of varying length past several times the reservation.
        for (size_t i = 0; odotettu.size() < 3 * (size_t(4) << 20); ++i) {
            const std::string rivi = std::to_string(i) + std::string(i % 97, char('a' + i % 26));
            std::copy(rivi.begin(), rivi.end(), p.Lisaa(rivi.size()));
            odotettu += rivi;
        }
        ASSERT_EQ(p.Koko(), odotettu.size());
        EXPECT_EQ(std::string(p.Data(), p.Koko()), odotettu);
        // A row given back leaves the rest as it was.
        p.Lyhenna(10);
        std::copy_n("xyz", 3, p.Lisaa(3));
        EXPECT_EQ(std::string(p.Data(), p.Koko()), odotettu.substr(0, 10) + "xyz");
    }
}

// Bytes written to many groups in turn come back group by group in the
// order written, each write whole within one block, also a write larger
// than the largest block and across the buffer's growth.
TEST(RyhmienPuskuri, RyhmatPalaavatKirjoitetussaJarjestyksessa)
{
    RyhmienPuskuri p(1024);
    std::vector<std::string> odotettu;
    std::vector<std::vector<size_t>> rajat;  // where each group's writes end
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(p.UusiRyhma(), size_t(i));
        odotettu.emplace_back();
        rajat.emplace_back();
    }
    for (size_t i = 0; i < 40000; ++i) {
        const size_t ryhma = i * 7 % 5;
        const size_t pituus = i == 30000 ? (size_t(200) << 10) : 1 + i % 300;
        const std::string kirjoitus(pituus, char('a' + i % 26));
        std::copy(kirjoitus.begin(), kirjoitus.end(), p.Lisaa(ryhma, pituus));
        odotettu[ryhma] += kirjoitus;
        rajat[ryhma].push_back(odotettu[ryhma].size());
    }
    // A group with nothing written has no blocks.
    const size_t tyhja = p.UusiRyhma();
    size_t lohkoja = 0;
    p.KayLohkot(tyhja, [&](const char*, size_t) { ++lohkoja; });
    EXPECT_EQ(lohkoja, 0u);
    for (size_t ryhma = 0; ryhma < 5; ++ryhma) {
        SCOPED_TRACE(ryhma);
        std::string luettu;
        p.KayLohkot(ryhma, [&](const char* data, size_t n) {
            luettu.append(data, n);
            EXPECT_TRUE(std::binary_search(rajat[ryhma].begin(), rajat[ryhma].end(), luettu.size()));
        });
        EXPECT_EQ(luettu, odotettu[ryhma]);
    }
}

}  // namespace
