// The wait window of a long run: hidden for a quick run, the count in the
// run's words once shown, and a stop only where the run may stop.
#include "platform/forms/odotusikkuna.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

TEST(Odotusikkuna, LyhytAjoEiNaytaIkkunaa)
{
    Odotusikkuna w(QStringLiteral("Tiivistä tietokanta"), QStringLiteral("Tiivistän tietokantaa"), QStringLiteral("riviä"), true);
    const Edistys e = w.Seuraa();
    for (qint64 i = 0; i <= 1000; i += 100) EXPECT_TRUE(e(i, 1000));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Teksti(), QStringLiteral("Tiivistän tietokantaa: 1 000 / 1 000 riviä"));
}

TEST(Odotusikkuna, NayttaaMaaranJaKeskeytyy)
{
    for (const bool napilla : {true, false}) {
        SCOPED_TRACE(napilla ? "Keskeytä" : "Esc");
        Odotusikkuna w(QStringLiteral("Tiivistä tietokanta"), QStringLiteral("Tiivistän tietokantaa"), QStringLiteral("riviä"), true);
        w.AsetaViive(0);
        EXPECT_TRUE(w.Askel(120000, 1000000));
        ASSERT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(w.lblEdistys->text(), QStringLiteral("Tiivistän tietokantaa: 120 000 / 1 000 000 riviä"));
        ASSERT_NE(w.cmdKeskeyta, nullptr);
        EXPECT_EQ(w.cmdKeskeyta->text(), QStringLiteral("&Keskeytä"));
        if (napilla) QTest::mouseClick(w.cmdKeskeyta, Qt::LeftButton);
        else QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.Pysaytetty());
        EXPECT_FALSE(w.Askel(130000, 1000000));
        EXPECT_FALSE(w.cmdKeskeyta->isEnabled());
        EXPECT_TRUE(w.isVisible());  // until the run has unwound
    }
}

TEST(Odotusikkuna, EiKeskeytettavaaAjoaEiPysayteta)
{
    Odotusikkuna w(QStringLiteral("Uusi tilikausi"), QStringLiteral("Luon tilikautta"), QString(), false);
    w.AsetaViive(0);
    EXPECT_TRUE(w.Askel(3));
    EXPECT_EQ(w.cmdKeskeyta, nullptr);
    EXPECT_TRUE(w.findChildren<QPushButton*>().isEmpty());
    QTest::keyClick(&w, Qt::Key_Escape);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Pysaytetty());
    EXPECT_TRUE(w.Askel(4));
    EXPECT_EQ(w.Teksti(), QStringLiteral("Luon tilikautta: 4"));
}
