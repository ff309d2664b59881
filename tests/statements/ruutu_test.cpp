// The statement on screen: the cell texts and the table "tpruutu.tmp".
#include "common/globals.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "output/formTGtuloste.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "statements/tptoiminnot.h"
#include "statements/tpruutu.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the screen rows from a frame and a table without opening a window. A row has one text
// cell and then L - 1 = 3 cells per block, so the main columns are at indexes 3 and 6 when counted
// from zero.
TEST(TpRuutu, SolutOtsikotJaViivat)
{
    // L = 4, B = 2: seven screen columns, main columns 4 and 7.
    TpRunko r = Runko({Rivi("**Tuotot#b"), Rivi("****Myynti", "3000", {}, "-1"), Rivi("**", {}, {}, "---"),
                       Rivi("", {}, {}, "nollaus"), Rivi("**", {}, {}, "==="), Rivi("", {}, {}, "nollaus"),
                       Rivi("", {}, {}, "nollaus")});
    TpTaulukko t(r.R, 6);
    // A plain number gets its thousands grouped and two decimals, "1234567,5" becoming "1 234
    // 567,50", whereas a percentage passes through as written.
    t(2, 1) = QStringLiteral("1234567,5");
    t(2, 3) = QStringLiteral("12,5 %");
    t(3, 1) = QStringLiteral("1,00");
    gTslOtsikko = QStringLiteral("1.1.-31.12.2026");
    gTaseOtsikko = QStringLiteral("31.12.2026");
    const QList<QStringList> rivit = TpRuudunRivit(r, t, r.R, 4, TpOtsikot{});
    ASSERT_EQ(rivit.size(), 7);
    const QString viivat(21, QLatin1Char('-')), yhtasuuret(12, QLatin1Char('='));
    // A text is indented by four blanks per level, 8 for level 2 and 16 for level 4, and the "#"
    // of "#b" is dropped. Rules and headings go to the main columns, and the amount on the rule's
    // row keeps its cell.
    const QStringList odotetut[] = {
        {"        Tuototb", "", "", gTslOtsikko, "", "", gTslOtsikko},
        {"                Myynti", "1 234 567,50", "", "12,5 %", "", "", ""},
        {"        ", "1,00", "", viivat, "", "", viivat},
        {"", "", "", gTaseOtsikko, "", "", gTaseOtsikko},
        {"        ", "", "", yhtasuuret, "", "", yhtasuuret},
        {"", "", "", gTaseOtsikko, "", "", gTaseOtsikko},
        {"", "", "", gTslOtsikko, "", "", gTslOtsikko},
    };
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rivit[i], odotetut[i]) << i;
    // Balance sheet first: the first two "nollaus" rows' headings swap sets.
    TpOtsikot ensin;
    // The sets now run balance, balance, income by sections passed. Rows 0 and 5 therefore change
    // theirs, while row 3 shows the balance heading either way.
    ensin.taseEnsin = true;
    const QList<QStringList> b = TpRuudunRivit(r, t, r.R, 4, ensin);
    EXPECT_EQ(b[0][3], gTaseOtsikko);
    EXPECT_EQ(b[3][3], gTaseOtsikko);
    EXPECT_EQ(b[5][3], gTslOtsikko);
}

TEST(TpRuutu, ToinenNayttoKorvaaEnsimmaisen)
{
    QTemporaryDir kansio;
    // File names are appended directly to the folder, so it must end with a slash.
    gTyoKansio = kansio.path() + QLatin1Char('/');
    // The first table has more rows than the second, so a leftover row "b" would show up as a
    // second record below.
    TpTaulukkoTGtulosteeseen({{"a", "1,00"}, {"b", "2,00"}}, 2);
    TpTaulukkoTGtulosteeseen({{"c", "3,00"}}, 2);
    {
        auto db = Tietokanta::Avaa(TpRuutuTiedosto(), true);
        Lukija l(*db, QStringLiteral("SELECT \"Sarake 1\", \"Sarake 2\" FROM \"Tilinpäätös ruudulle\""));
        ASSERT_TRUE(l.Seuraava());
        EXPECT_EQ(l.Teksti(0), QStringLiteral("c"));
        EXPECT_EQ(l.Teksti(1), QStringLiteral("3,00"));
        EXPECT_FALSE(l.Seuraava());
    }
}

// The statement window's text column is as wide as its longest text.
TEST(TpRuutu, PitkaTekstiMahtuuEnsimmaiseenSarakkeeseen)
{
    QTemporaryDir kansio;
    gTyoKansio = kansio.path() + QLatin1Char('/');
    // The registration connects the window to the table call, so it has to come first.
    RekisteroiTilinpaatoksenToiminnot();
    const QString pitka = QStringLiteral("        VOITTO (TAPPIO) ENNEN TILINPÄÄTÖSSIIRTOJA JA VEROJA");
    TpTaulukkoTGtulosteeseen({{"        Myynti", "1,00"}, {pitka, "1,00"}}, 2);
    auto* w = dynamic_cast<formTGtuloste*>(LadattuIkkuna(QStringLiteral("formTGtuloste")));
    // The cast gives nullptr both when the window is not loaded and when it is of another type.
    ASSERT_NE(w, nullptr);
    // Measured with the grid's own font, and strictly greater, since a cell needs some space
    // around its text.
    EXPECT_GT(w->gridTuloste->columnWidth(0), w->gridTuloste->fontMetrics().horizontalAdvance(pitka));
    Unload(QStringLiteral("formTGtuloste"));
    // The callbacks are global and would stay for later tests, so they are emptied after the
    // window is closed.
    AsetaTpRuudunNayttaja({});
    AsetaTpRuudunSulkija({});
}

}  // namespace
