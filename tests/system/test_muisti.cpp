// The buffer of large listings: what is written stays, across growth from
// the heap to a mapping and beyond the space first reserved.
#include "platform/system/muisti.h"

#include <gtest/gtest.h>
#include <string>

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

}  // namespace
