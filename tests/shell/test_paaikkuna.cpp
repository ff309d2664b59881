// The main window's status strip: its help and progress panels take only the room the rest of the
// strip leaves, so the window keeps the width it is given.
#include "common/globals.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"
#include "shell/formMDI.h"
#include "support/kirjanpito.h"

#include <QApplication>
#include <QLayout>
#include <gtest/gtest.h>

TEST(Paaikkuna, TilariviMahtuuIkkunanLeveyteen)
{
    TestiKirjanpito k;
    auto* f = new formMDI;
    f->show();
    for (const int leveys : {1366, 1024, 800}) {
        f->resize(leveys, 700);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(f->width(), leveys);
        EXPECT_LE(f->SSPanel1()->layout()->minimumSize().width(), leveys);
    }
    gMdiSuljetaanTahallaan = -1;
    Unload(f);
}
