// An account number in a range of account numbers, the two rules side by side.
#include "common/tilivalit.h"

#include <gtest/gtest.h>

// Runs one table of account numbers through both range rules and compares each answer with its own
// column. The rows sit at the edges: numbers longer or shorter than the bounds, an account equal
// to a bound, one that is no number, an empty account and an empty lower bound.
TEST(Tilivalit, TekstinaJaAlatileineen)
{
    struct Tapaus {
        const char *tili, *eka, *vika;
        // The rules part where an account extends the upper bound: as text 17305 sorts after 1730
        // and is out, while with sub-accounts it is in.
        bool tekstina, alatileineen;
    } tapaukset[] = {
        {"26000", "2600", "2699", true, true},  {"29995", "1000", "2999", false, true},
        {"2999", "1000", "2999", true, true},   {"1000", "1000", "2999", true, true},
        {"10000", "1000", "2999", true, true},  {"999", "1000", "2999", false, false},
        {"3000", "1000", "2999", false, false}, {"171", "1700", "1730", true, true},
        {"17005", "1700", "1730", true, true},  {"17305", "1700", "1730", false, true},
        {"****", "1700", "1730", false, false}, {"", "1700", "1730", false, false},
        {"1500", "", "2999", true, true},
    };
    for (const Tapaus& t : tapaukset) {
        const QString tili = QString::fromLatin1(t.tili), eka = QString::fromLatin1(t.eka), vika = QString::fromLatin1(t.vika);
        EXPECT_EQ(OnTilivalillaTekstina(tili, eka, vika), t.tekstina) << t.tili << " " << t.eka << ".." << t.vika;
        EXPECT_EQ(OnTilivalillaAlatileineen(tili, eka, vika), t.alatileineen) << t.tili << " " << t.eka << ".." << t.vika;
    }
}
