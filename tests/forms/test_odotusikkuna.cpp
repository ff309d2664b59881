// The wait window of a long run: hidden for a quick run, the count in the
// run's words once shown, and a stop only where the run may stop.
#include "platform/forms/odotusikkuna.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Returns null when the window has no such button, which the test of an unstoppable run relies on.
QPushButton* keskeyta(const Odotusikkuna& w) { return w.Ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdKeskeyta")); }

}  // namespace

TEST(Odotusikkuna, LyhytAjoEiNaytaIkkunaa)
{
    // The delay is left at its default here, unlike in the tests below, so the eleven quick steps
    // end before the window is due.
    Odotusikkuna w(QStringLiteral("Tiivistä tietokanta"), QStringLiteral("Tiivistän tietokantaa"), QStringLiteral("riviä"), true);
    const AjonEdistys e = w.Seuraa();
    for (qint64 i = 0; i <= 1000; i += 100) EXPECT_TRUE(e(i, 1000));
    EXPECT_FALSE(w.Ikkuna()->isVisible());
    // The text follows the count even while the window stays hidden.
    EXPECT_EQ(w.Teksti(), QStringLiteral("Tiivistän tietokantaa: 1 000 / 1 000 riviä"));
}

TEST(Odotusikkuna, NayttaaMaaranJaKeskeytyy)
{
    // A stop is remembered by the object, so each way of stopping gets a fresh one.
    for (const bool napilla : {true, false}) {
        SCOPED_TRACE(napilla ? "Keskeytä" : "Esc");
        Odotusikkuna w(QStringLiteral("Tiivistä tietokanta"), QStringLiteral("Tiivistän tietokantaa"), QStringLiteral("riviä"), true);
        // With no delay the very first step shows the window, so the test needs no waiting.
        w.AsetaViive(0);
        EXPECT_TRUE(w.Askel(120000, 1000000));
        QWidget* ikkuna = w.Ikkuna();
        ASSERT_TRUE(ikkuna->isVisible());
        EXPECT_EQ(ikkuna->objectName(), QStringLiteral("frmOdotus"));
        EXPECT_EQ(ikkuna->windowTitle(), QStringLiteral("Tiivistä tietokanta"));
        EXPECT_TRUE(ikkuna->isModal());
        EXPECT_EQ(ikkuna->findChild<QLabel*>(QStringLiteral("lblEdistys"))->text(),
                  QStringLiteral("Tiivistän tietokantaa: 120 000 / 1 000 000 riviä"));
        QPushButton* nappi = keskeyta(w);
        ASSERT_NE(nappi, nullptr);
        EXPECT_EQ(nappi->text(), QStringLiteral("&Keskeytä"));
        // The click or key only records the request. The run learns of it from its next step,
        // which returns false, and the window stays open meanwhile.
        if (napilla) QTest::mouseClick(nappi, Qt::LeftButton);
        else QTest::keyClick(ikkuna, Qt::Key_Escape);
        EXPECT_TRUE(w.Pysaytetty());
        EXPECT_FALSE(w.Askel(130000, 1000000));
        EXPECT_FALSE(nappi->isEnabled());
        EXPECT_TRUE(ikkuna->isVisible());  // until the run has unwound
    }
}

TEST(Odotusikkuna, EiKeskeytettavaaAjoaEiPysayteta)
{
    // The last argument forbids stopping, and the empty unit leaves nothing after the number.
    Odotusikkuna w(QStringLiteral("Uusi tilikausi"), QStringLiteral("Luon tilikautta"), QString(), false);
    w.AsetaViive(0);
    // A step without a total shows the count alone, as in "Luon tilikautta: 4" below.
    EXPECT_TRUE(w.Askel(3));
    EXPECT_EQ(keskeyta(w), nullptr);
    EXPECT_TRUE(w.Ikkuna()->findChildren<QPushButton*>().isEmpty());
    // Neither Esc nor closing the window hides it or records a stop, so the following step still
    // returns true.
    QTest::keyClick(w.Ikkuna(), Qt::Key_Escape);
    w.Ikkuna()->close();
    EXPECT_TRUE(w.Ikkuna()->isVisible());
    EXPECT_FALSE(w.Pysaytetty());
    EXPECT_TRUE(w.Askel(4));
    EXPECT_EQ(w.Teksti(), QStringLiteral("Luon tilikautta: 4"));
    // The words can change in the middle of a run: the same window goes on, and the next step's
    // count, now with a total, is shown with the new text and unit.
    w.AsetaTeksti(QStringLiteral("Siirrän saldoja"), QStringLiteral("tiliä"));
    EXPECT_TRUE(w.Askel(10, 1000));
    EXPECT_EQ(w.Ikkuna()->findChild<QLabel*>(QStringLiteral("lblEdistys"))->text(), QStringLiteral("Siirrän saldoja: 10 / 1 000 tiliä"));
}
