// The groups of a listing by account key: every key finds its own group,
// short and long, keys that differ only in length or in a trailing zero
// byte apart, and a key without a group finds none.
#include "ledger/tiliavain.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TilienRyhmat, JokainenAvainLoytaaOmansa)
{
    using namespace std::string_literals;
    const std::vector<std::string> avaimet = {
        "1000", "100", "10", "1", "10000000", "100000000", "123456789012", "****", "a b", "100\0"s, "\0"s, "Äyri",
    };
    TilienRyhmat r;
    for (size_t i = 0; i < avaimet.size(); ++i) EXPECT_TRUE(r.Lisaa(avaimet[i], i)) << i;
    // Many more, so the table grows while it is filled.
    for (size_t i = 0; i < 3000; ++i) EXPECT_TRUE(r.Lisaa("t" + std::to_string(i), avaimet.size() + i)) << i;
    // A key given again keeps its first group.
    EXPECT_FALSE(r.Lisaa("1000", 99999));
    EXPECT_FALSE(r.Lisaa("123456789012", 99999));
    for (size_t i = 0; i < avaimet.size(); ++i) {
        SCOPED_TRACE(i);
        const size_t* g = r.Etsi(avaimet[i]);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(*g, i);
    }
    for (size_t i = 0; i < 3000; ++i) {
        const size_t* g = r.Etsi("t" + std::to_string(i));
        ASSERT_NE(g, nullptr) << i;
        EXPECT_EQ(*g, avaimet.size() + i);
    }
    for (const std::string& puuttuva : {""s, "1001"s, "100\0\0"s, "00"s, "1234567890123"s, "t3000"s, "10000001"s})
        EXPECT_EQ(r.Etsi(puuttuva), nullptr) << puuttuva;
    EXPECT_EQ(TilienRyhmat().Etsi("1000"), nullptr);
}
