// The test main gives every program global back after each test: the first
// test changes globals of each kind and returns before its end, as a test
// stopped by a failed ASSERT does; the second finds the values the program
// starts with.
#include "common/globals.h"

#include <gtest/gtest.h>

TEST(Globaalivahti, TestiMuuttaaGlobaalit)
{
    gTyoKansio = QStringLiteral("/toinen/YRITYS/");
    gYrityksenNimi = QStringLiteral("Toinen Oy");
    gPaakayttaja = true;
    gPeruttu = 7;
    gEuroKerroin = 1;
    gPvkKenttaNimet.append(QStringLiteral("lisätty"));
    // A check that stops the test here leaves no putting back to its end.
    if (gPeruttu == 7) return;
    ADD_FAILURE() << "not reached";
}

// Run after the test above (in the same program) or alone: the globals hold
// the values the program starts with.
TEST(Globaalivahti, SeuraavaLoytaaNeEnnallaan)
{
    EXPECT_EQ(gTyoKansio, QString());
    EXPECT_EQ(gYrityksenNimi, QString());
    EXPECT_FALSE(gPaakayttaja);
    EXPECT_EQ(gPeruttu, 0);
    EXPECT_EQ(gEuroKerroin, 5.94573);
    EXPECT_FALSE(gPvkKenttaNimet.contains(QStringLiteral("lisätty")));
}
