// Grid and form helpers: the add-new row test, the last-record test, the
// debug caption, trimming text boxes, fitting a control, centring.
#include "common/globals.h"
#include "common/lomakeapu.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

TEST(Lomakeapu, LisaysrivijaViimeinenTietue)
{
    QTemporaryDir kansio;
    auto db = Tietokanta::Luo(kansio.filePath("kausi.qop"));
    db->LuoTaulu("Rivit", {Kentta{"Nro", Kenttatyyppi::Long, 0}}, true);
    Tietue rs(*db, "Rivit");
    DataGrid grid;
    grid.LisaaSarake("Nro", "Nro");
    grid.SetAllowAddNew(true);
    grid.resize(300, 120);
    grid.show();
    grid.AsetaTietue(&rs);
    EXPECT_TRUE(fp_OllaanLisaysrivilla(&rs, &grid));  // an empty recordset
    EXPECT_THROW(fp_OllaanViimeisellaTietueella(rs), Virhe);

    db->Aloita();
    for (int i = 1; i <= 40; ++i)
        db->Suorita("INSERT INTO Rivit (Nro) VALUES (?)", {i});
    db->Vahvista();
    rs.Requery();
    grid.Refresh();
    rs.MoveFirst();
    grid.Refresh();
    EXPECT_FALSE(fp_OllaanLisaysrivillaTrueDBG(&rs, &grid));
    EXPECT_FALSE(fp_OllaanViimeisellaTietueella(rs));

    // The last record with the new row scrolled out of view is not the new row.
    ASSERT_TRUE(grid.SiirryRiville(39));
    grid.Scroll(0, -5);
    EXPECT_FALSE(fp_OllaanLisaysrivilla(&rs, &grid));
    EXPECT_TRUE(fp_OllaanViimeisellaTietueella(rs));
    ASSERT_TRUE(grid.SiirryRiville(40));
    EXPECT_TRUE(fp_OllaanLisaysrivilla(&rs, &grid));
}

TEST(Lomakeapu, IkkunanApurit)
{
    Lomake w;
    w.setObjectName("frmKoe");
    w.setWindowTitle("Koe");
    auto* txt = LuoKontrolli<QLineEdit>(&w, "txtA");
    txt->setText("  a b\t ");
    auto* muistio = LuoKontrolli<QPlainTextEdit>(&w, "txtB");
    muistio->setPlainText(" x\ny ");
    se_TrimmaaTekstikentat(&w);
    EXPECT_EQ(txt->text(), "a b\t");
    EXPECT_EQ(muistio->toPlainText(), "x\ny");

    se_DebugOtsikko(&w);
    EXPECT_EQ(w.windowTitle(), "Koe");
    gDebugTila = -1;
    se_DebugOtsikko2(&w);
    EXPECT_EQ(w.windowTitle(), "Koe - frmKoe (ver:" + gVersio + ")");

    EXPECT_GE(fe_NaytottojenMaara(), 1);
    w.resize(200, 100);
    se_KeskitaOdotusviesti(&w);
    if (fe_NaytottojenMaara() == 1) {
        const QRect r = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(w.pos(), QPoint(r.x() + (r.width() - 200) / 2, r.y() + (r.height() - 100) / 2));
    }
}

// 420 twips (28 pixels) stay free below the fitted control; a container
// too low leaves the control as it was.
TEST(Lomakeapu, SovitaSailioon)
{
    struct Tapaus {
        int korkeus;  // container height in pixels, the control's top at 10
        int odotettu;
    } tapaukset[] = {
        {10 + 27, 20},  // 405 twips below the top edge: unchanged
        {10 + 29, 1},   // 435 twips: 15 twips high
        {10 + 100, 72},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.korkeus);
        QWidget sailio;
        sailio.resize(300, t.korkeus);
        QWidget k(&sailio);
        k.setGeometry(10, 10, 50, 20);
        se_SovitaSailioon(&k, &sailio);
        EXPECT_EQ(k.height(), t.odotettu);
        EXPECT_EQ(k.width(), t.odotettu == 20 ? 50 : 290);
    }
}
