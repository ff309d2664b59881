/*
 * Ties an action and a button to one name before a handler exists, then registers, fires and
 * removes the handler to check that enabling follows registration.
 */
#include "platform/forms/toiminnot.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Toiminnot, SidottuKohtaOnKaytossaVainRekisteroitynaJaSuorittaaToiminnon)
{
    QAction a(QStringLiteral("Lopeta"));
    QPushButton nappi;
    SidoToimintoon(&a, QStringLiteral("testiLopeta"), QStringLiteral("ei aikaleimaa"));
    SidoToimintoon(&nappi, QStringLiteral("testiLopeta"));
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(nappi.isEnabled());
    EXPECT_FALSE(SuoritaToiminto(QStringLiteral("testiLopeta")));

    QStringList saadut;
    AsetaToiminto(QStringLiteral("testiLopeta"), [&](const QString& arg) { saadut << arg; });
    EXPECT_TRUE(a.isEnabled());
    EXPECT_TRUE(nappi.isEnabled());
    a.trigger();
    nappi.click();
    // The action passes the argument given at binding; the button was bound without one, so its
    // click delivers an empty string.
    EXPECT_EQ(saadut, (QStringList{QStringLiteral("ei aikaleimaa"), QString()}));

    PoistaToiminto(QStringLiteral("testiLopeta"));
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(OnToiminto(QStringLiteral("testiLopeta")));
}
