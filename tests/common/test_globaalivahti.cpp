// The test main gives every program global back after each test: the first
// test changes globals of each kind and returns before its end, as a test
// stopped by a failed ASSERT does; the second finds them as they were.
#include "common/globals.h"

#include <gtest/gtest.h>

namespace {

struct GlobaalienTila {
    QString tyoKansio, yrityksenNimi;
    bool paakayttaja = false;
    int peruttu = 0;
    double euroKerroin = 0;
    QStringList kenttaNimet;
};

GlobaalienTila Nykyinen()
{
    return {gTyoKansio, gYrityksenNimi, gPaakayttaja, gPeruttu, gEuroKerroin, gPvkKenttaNimet};
}

GlobaalienTila gEnnenMuutosta;

}  // namespace

TEST(Globaalivahti, TestiMuuttaaGlobaalit)
{
    gEnnenMuutosta = Nykyinen();
    gTyoKansio = QStringLiteral("/toinen/YRITYS/");
    gYrityksenNimi = QStringLiteral("Toinen Oy");
    gPaakayttaja = !gPaakayttaja;
    gPeruttu = 7;
    gEuroKerroin = 1;
    gPvkKenttaNimet.append(QStringLiteral("lisätty"));
    // A check that stops the test here leaves no putting back to its end.
    if (gPeruttu == 7) return;
    ADD_FAILURE() << "not reached";
}

TEST(Globaalivahti, SeuraavaLoytaaNeEnnallaan)
{
    const GlobaalienTila nyt = Nykyinen();
    EXPECT_EQ(nyt.tyoKansio, gEnnenMuutosta.tyoKansio);
    EXPECT_EQ(nyt.yrityksenNimi, gEnnenMuutosta.yrityksenNimi);
    EXPECT_EQ(nyt.paakayttaja, gEnnenMuutosta.paakayttaja);
    EXPECT_EQ(nyt.peruttu, gEnnenMuutosta.peruttu);
    EXPECT_EQ(nyt.euroKerroin, gEnnenMuutosta.euroKerroin);
    EXPECT_EQ(nyt.kenttaNimet, gEnnenMuutosta.kenttaNimet);
}
