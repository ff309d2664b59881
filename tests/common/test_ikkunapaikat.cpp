// Window places and grid columns: round trips of normal and maximised
// windows, a file without the height, a place off the screens, and the
// column file's rules.
#include "pulmavahti.h"
#include "support/tiedostoapu.h"

#include "common/ikkunapaikat.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Saves window places and grid columns to settings files and reads them back into windows. Places
// are stored in units of 1/15 pixel under keys that begin with the window's object name, so the
// windows made here share one name and can read each other's places. Column lines carry just the
// column's number and no grid name, which is why a file serves a single grid.
std::unique_ptr<Tyoikkuna> Ikkuna()
{
    auto w = std::make_unique<Tyoikkuna>();
    w->setObjectName("formYritykset");
    w->AsetaMdiLapsi(false);
    return w;
}

}  // namespace

TEST(Ikkunapaikat, TavallinenJaSuurennettuPalaavat)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku("ikkyrlu.oma");
    auto a = Ikkuna();
    a->setGeometry(100, 80, 400, 300);
    a->show();
    // The numbers are pixels times 15: height 300 gives 4500, left 100 gives 1500, top 80 gives
    // 1200 and width 400 gives 6000.
    se_TallennaIkkunanPaikka(a.get(), polku);
    EXPECT_EQ(Lue(polku), QByteArray("formYritykset.WindowState = 0\r\nformYritykset.Height = 4500\r\n"
                                     "formYritykset.Left = 1500\r\nformYritykset.Top = 1200\r\n"
                                     "formYritykset.Width = 6000\r\n"));
    auto b = Ikkuna();
    se_LueIkkunanPaikka(b.get(), polku);
    EXPECT_EQ(b->geometry(), QRect(100, 80, 400, 300));
    EXPECT_EQ(IkkunanTila(b.get()), vbNormal);

    // The main window: maximised, with its normal size kept for later.
    a->showMaximized();
    // The change of state may need the event loop to run before the window reports it.
    QTest::qWait(10);
    ASSERT_EQ(IkkunanTila(a.get()), vbMaximized);
    // State 2 is saved together with the height of the normal window, 4500, not that of the
    // maximised one. Saving must also leave the window maximised.
    se_TallennaMdiIkkunanPaikka(a.get(), polku);
    EXPECT_TRUE(Lue(polku).startsWith("formYritykset.WindowState = 2\r\nformYritykset.Height = 4500\r\n"));
    EXPECT_TRUE(a->isMaximized());
    auto c = Ikkuna();
    se_LueMdiIkkunanPaikka(c.get(), polku);
    EXPECT_EQ(IkkunanTila(c.get()), vbMaximized);
    // Leaving the maximised state shows that the normal place was also restored, not just the
    // state.
    c->showNormal();
    EXPECT_EQ(c->geometry(), QRect(100, 80, 400, 300));
}

TEST(Ikkunapaikat, IlmanKorkeuttaJaRuudunUlkopuolelta)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku("ikkkaude.oma");
    auto a = Ikkuna();
    a->setGeometry(10, 20, 200, 100);
    Kirjoita(polku, "formYritykset.WindowState = 2\r\nformYritykset.Left = 3000\r\nformYritykset.Width = 9000\r\n");
    // The file has no Height line, so nothing in it is used: the place stays as set and even
    // WindowState 2 is passed over.
    se_LueIkkunanPaikka(a.get(), polku);
    EXPECT_EQ(a->geometry(), QRect(10, 20, 200, 100));
    EXPECT_EQ(IkkunanTila(a.get()), vbNormal);

    Kirjoita(polku, "formYritykset.WindowState = 0\r\nformYritykset.Height = 1500\r\n"
                    "formYritykset.Left = 900000\r\nformYritykset.Top = -600000\r\nformYritykset.Width = 3000\r\n");
    // The stored place is 60000 pixels to the right and 40000 above the origin. The size, 3000 by
    // 1500 units or 200 by 100 pixels, is kept and the position is moved so that the whole window
    // fits the screen.
    se_LueIkkunanPaikka(a.get(), polku);
    const QRect alue = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(a->size(), QSize(200, 100));
    EXPECT_TRUE(alue.contains(a->geometry())) << a->geometry().x() << "," << a->geometry().y();
}

TEST(Ikkunapaikat, GridinSarakkeet)
{
    TilapainenJuuri juuri;
    const QString polku = juuri.polku("debet.oma");
    auto w = Ikkuna();
    // The order of creation matters: the grid made first is the one that is saved and read.
    auto* eka = LuoKontrolli<DataGrid>(w.get(), "gridEka");
    auto* toka = LuoKontrolli<DataGrid>(w.get(), "gridToka");
    for (DataGrid* g : {eka, toka})
        for (const char* s : {"A", "B", "C", "D"})
            g->LisaaSarake(s, s, 1000);
    eka->Columns(1).SetWidth(2250);
    eka->Columns(2).SetVisible(false);
    se_TallennaGridLeveydet(w.get(), polku);
    // The NÄKYY value runs against its name: 0 is a shown column and -1 a hidden one. The second
    // grid adds no lines.
    EXPECT_EQ(Lue(polku), QByteArray("LEVEYS0 = 1000\r\nN\xC4KYY0 = 0\r\nLEVEYS1 = 2250\r\nN\xC4KYY1 = 0\r\n"
                                     "LEVEYS2 = 1000\r\nN\xC4KYY2 = -1\r\nLEVEYS3 = 1000\r\nN\xC4KYY3 = 0\r\n"));

    // Width 30 shown comes back 1500, hidden keeps its width, a column the
    // file lacks gets 1500; only the first grid is touched.
    Kirjoita(polku, "LEVEYS0 = 30\r\nN\xC4KYY0 = 0\r\nLEVEYS1 = 30\r\nN\xC4KYY1 = -1\r\nLEVEYS2 = 2250,5\r\n"
                    "N\xC4KYY2 = 0\r\n");
    se_LueGridLeveydet(w.get(), polku);
    EXPECT_DOUBLE_EQ(eka->Columns(0).Width(), 1500);
    EXPECT_TRUE(eka->Columns(0).Visible());
    EXPECT_DOUBLE_EQ(eka->Columns(1).Width(), 30);
    EXPECT_FALSE(eka->Columns(1).Visible());
    // The width in the file has a decimal comma, 2250,5, and must not be cut to 2250. This column
    // was hidden before the read, so the 0 in the file has also brought it back into view.
    EXPECT_DOUBLE_EQ(eka->Columns(2).Width(), 2250.5);
    EXPECT_TRUE(eka->Columns(2).Visible());
    EXPECT_DOUBLE_EQ(eka->Columns(3).Width(), 1500);
    EXPECT_DOUBLE_EQ(toka->Columns(0).Width(), 1000);

    eka->Columns(0).SetWidth(5);
    // Opens up columns that are hidden or too narrow to see: width 5 becomes 1500, and the hidden
    // column of width 30 becomes 1500 and visible. A column already wide enough keeps its width.
    se_AvaaGridSarat(w.get());
    EXPECT_DOUBLE_EQ(eka->Columns(0).Width(), 1500);
    EXPECT_DOUBLE_EQ(eka->Columns(1).Width(), 1500);
    EXPECT_TRUE(eka->Columns(1).Visible());
    EXPECT_DOUBLE_EQ(eka->Columns(2).Width(), 2250.5);

    se_AsetaRivikorkeus(eka, 450);
    // The tolerance of 15 is one pixel, since the height may be rounded to whole pixels.
    EXPECT_NEAR(eka->RowHeight(), 450, 15);
    // Zero asks for the default height. It is compared with a second grid set to 225.0709, so any
    // rounding affects both sides alike.
    se_AsetaRivikorkeus(eka, 0);
    toka->SetRowHeight(225.0709);
    EXPECT_DOUBLE_EQ(eka->RowHeight(), toka->RowHeight());
}
