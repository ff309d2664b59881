// The key sender: the notation, and keys that open a menu from the menu bar
// and choose its item.
#include "platform/forms/nappainlahetys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The flag and the list are reused from call to call, so each result has to be checked before the
// next parse overwrites it.
TEST(Nappainlahetys, Merkinta)
{
    bool ok = false;
    QList<Nappain> n = JasennaNappainjono(QStringLiteral("{DOWN 3}"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n, QList<Nappain>(3, Nappain{Qt::Key_Down, Qt::NoModifier, QString()}));

    // Six keys come out: a literal percent sign, Return for the tilde, Alt+T, a and b from the
    // group under one Shift, and Ctrl+F4. The size is asserted because the indexing below would
    // run past a shorter list.
    n = JasennaNappainjono(QStringLiteral("{%}~%T+(ab)^{F4}"), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(n.size(), 6);
    EXPECT_EQ(n[0], (Nappain{'%', Qt::NoModifier, QStringLiteral("%")}));
    EXPECT_EQ(n[1].koodi, Qt::Key_Return);
    EXPECT_EQ(n[2], (Nappain{Qt::Key_T, Qt::AltModifier, QStringLiteral("T")}));
    // The text stays as written, a small a, though Shift is held; the modifier is carried apart
    // from it.
    EXPECT_EQ(n[3], (Nappain{Qt::Key_A, Qt::ShiftModifier, QStringLiteral("a")}));
    EXPECT_EQ(n[4].muuntimet, Qt::ShiftModifier);
    EXPECT_EQ(n[5], (Nappain{Qt::Key_F4, Qt::ControlModifier, QString()}));

    // Doubled braces give the brace itself: ä, Ö, }, {, x, x. The capital Ö gets no Shift of its
    // own.
    n = JasennaNappainjono(QStringLiteral("äÖ{}}{{}{x 2}"), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(n.size(), 6);
    EXPECT_EQ(n[0], (Nappain{Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä")}));
    EXPECT_EQ(n[1], (Nappain{Qt::Key_Odiaeresis, Qt::NoModifier, QStringLiteral("Ö")}));
    EXPECT_EQ(n[2].teksti, QStringLiteral("}"));
    EXPECT_EQ(n[3].teksti, QStringLiteral("{"));
    EXPECT_EQ(n[5].teksti, QStringLiteral("x"));

    // An unclosed brace, an unknown key name, an unclosed group and a stray closing parenthesis.
    // The flag is still true from the parse above, so the parser must itself write false.
    for (const char* huono : {"{DOWN", "{TUNTEMATON}", "(ab", "ab)"}) {
        SCOPED_TRACE(huono);
        JasennaNappainjono(QString::fromLatin1(huono), &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(LahetaNappainjono(QString::fromLatin1(huono)));
    }
}

TEST(Nappainlahetys, ValikkoAukeaaJaToinenValintaSuoritetaan)
{
    QMainWindow w;
    auto* kentta = new QLineEdit(&w);
    w.setCentralWidget(kentta);
    QMenu* valikko = w.menuBar()->addMenu(QStringLiteral("&Testi"));
    int eka = 0, toka = 0;
    QObject::connect(valikko->addAction(QStringLiteral("&Eka")), &QAction::triggered, [&] { ++eka; });
    QObject::connect(valikko->addAction(QStringLiteral("&Toka")), &QAction::triggered, [&] { ++toka; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    kentta->setFocus();

    // Alt+T matches the mnemonic in the menu's title, Down moves from the first item to the
    // second, and Enter triggers it. The two counters tell which item ran.
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("%T{DOWN}{ENTER}")));
    EXPECT_EQ(eka, 0);
    EXPECT_EQ(toka, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Typed text, reserved characters and letters beyond ASCII reach the focused box.
    kentta->clear();
    kentta->setFocus();
    // Bare, the percent and plus signs would be modifiers, so they are braced here.
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("1910{%}äÖ{+}")));
    EXPECT_EQ(kentta->text(), QStringLiteral("1910%äÖ+"));
}

}  // namespace
