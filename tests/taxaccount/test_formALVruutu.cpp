// The on-screen VAT printout: lines of a Windows-1252 file in order, a second
// show replacing them, and the text size items.
#include "support/merkkileveys.h"
#include "support/tiedostoapu.h"
#include "common/pulmavahti.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/tekstitiedosto.h"
#include "taxaccount/formALVruutu.h"
#include "taxaccount/rekisterointi.h"
#include "vat/alvtarkistustuloste.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// Collects the texts of the list from top to bottom, so the tests can compare what the window
// shows with what was written to the text file. NaytaTiedosto loads a file into formALVruutu, and
// a second call must find the same window and change its lines and title. The last test leaves
// files out and works on the font size menu, whose items must behave as one choice. Windows are
// taken down with Unload.
QStringList ListanRivit(const formALVruutu* w)
{
    QStringList r;
    for (int i = 0; i < w->listTuloste->count(); ++i) r << w->listTuloste->item(i)->text();
    return r;
}

TEST(ALVruutu, TiedostonRivitJaToinenNaytto)
{
    RekisteroiVerotili([](const QString&, std::function<QWidget*()>) {});
    QTemporaryDir d;
    const QString polku = d.filePath(QStringLiteral("alvlask.txt"));
    // The bytes E4 and F6 are ä and ö in Windows-1252 but are not valid UTF-8 here, so a wrong
    // decoding shows up at once. The leading spaces must survive as well.
    Kirjoita(polku, QByteArray("Myynti \xe4\r\n  Ostot \xf6\r\n"));
    NaytaTiedosto(polku, QStringLiteral("ALV-laskelma"));
    auto* w = dynamic_cast<formALVruutu*>(LadattuIkkuna(QStringLiteral("formALVruutu")));
    ASSERT_TRUE(w);
    EXPECT_EQ(ListanRivit(w), (QStringList{"Myynti ä", "  Ostot ö"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ALV-laskelma"));
    // The index counts from zero, so 1 is the second line.
    EXPECT_EQ(w->listTuloste_QueryItem(1), QStringLiteral("  Ostot ö"));
    EXPECT_TRUE(w->isVisible());
    // Columns laid out in characters stay in line, and a long line fits the window.
    const QString pitka = QStringLiteral("Vero kotimaan myynnistä verokannoittain   301 =   255,00 ") + QString(40, u'x');
    KirjoitaRivit(polku, {pitka, QStringLiteral("Ostot  Å  =|-.,:;#*  300 =    10,20  WiMl")});
    NaytaTiedosto(polku, QStringLiteral("ALV-laskelma"));
    // Lets the pending layout and resize events run; before that, the width of the list would not
    // be final.
    QApplication::processEvents();
    // The second line mixes Å, punctuation, and narrow and wide letters, which a proportional font
    // would give different widths.
    EXPECT_TRUE(YhtaLeveatMerkit(w->listTuloste->font(), ListanRivit(w)));
    EXPECT_GE(w->listTuloste->viewport()->width(), QFontMetrics(w->listTuloste->font()).horizontalAdvance(pitka));

    KirjoitaRivit(polku, {QStringLiteral("Tarkistus")});
    NaytaTiedosto(polku, QStringLiteral("ALV-tarkistuslaskelma"));
    // The pointer is the same as before: the loaded window is used again, and the old lines are
    // gone from it.
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formALVruutu")), w);
    EXPECT_EQ(ListanRivit(w), QStringList{"Tarkistus"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ALV-tarkistuslaskelma"));
    Unload(w);
}

TEST(ALVruutu, VainValittuKokoMerkitty)
{
    auto* w = new formALVruutu;
    w->menuMuokkaaFont_Click(10);
    // The size is chosen twice because the mark of the first choice, 10, has to disappear when 8
    // is chosen.
    w->menuMuokkaaFont_Click(8);
    for (int koko = 6; koko <= 10; ++koko) {
        auto* a = Kontrolli<QAction>(w, QStringLiteral("menuMuokkaaFont%1").arg(koko));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->isChecked(), koko == 8) << koko;
    }
    EXPECT_EQ(w->listTuloste->font().pointSize(), 8);
    Unload(w);
}

}  // namespace
