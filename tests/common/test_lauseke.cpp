// Amount expressions after "=".
#include "pulmavahti.h"

#include "common/lauseke.h"

#include <gtest/gtest.h>

// Feeds amount expressions to MatemaattisestiLaskettuQo and compares the text it returns, which
// has two decimals, or is empty when the expression has no finite value. The call also strips the
// leading "=" from the caller's own QString, so the expression is passed in a named variable.
// Suffixes such as "mk" are read against the global gRahayksikko, which the table sets before each
// call. A short last test covers the helper that reverses a text.
TEST(Lauseke, TuloksetTaulukko)
{
    struct Tapaus {
        const char* yksikko;
        const char* lauseke;
        const char* tulos;
    } tapaukset[] = {
        {"", "=1+2*3", "7,00"}, {"", "=2x3", "6,00"}, {"", "=2X3", "6,00"}, {"", "=10/4", "2,50"},
        {"", "=1/3", "0,33"}, {"", "=10-5+3", "8,00"}, {"", "=1-2+3-4", "-2,00"}, {"", "=-5+3", "-2,00"},
        {"", "=5+-3", "2,00"}, {"", "=5--3", "8,00"}, {"", "=5--3--2", "6,00"}, {"", "= 100 + 50", "150,00"},
        {"", "=1.000,50+1", "1001,50"}, {"", "=12,5*2", "25,00"}, {"", "=", "0,00"}, {"", "=abc", "0,00"},
        {"", "=2*3/4", "1,50"}, {"", "=1/3*3", "1,00"}, {"", "=10-2*3", "4,00"},
        {"EURO", "=100mk+10", "26,82"}, {"EURO", "=100+", "100,00"},
        // A sign after "*" or "/" belongs to the operand.
        {"", "=5*-3", "-15,00"}, {"", "=5 * -3", "-15,00"}, {"", "=5/-2", "-2,50"}, {"", "=-2*-3", "6,00"},
        // No value: the cell refuses the empty text.
        {"", "=1/0", ""}, {"", "=5/0+1", ""}, {"", "=1e200*1e200", ""}, {"", "=1e999+1", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.lauseke);
        gRahayksikko = QString::fromLatin1(t.yksikko);
        QString lauseke = QString::fromUtf8(t.lauseke);
        // Only the final result is rounded: "=1/3*3" gives 1,00, while a rounded quotient would
        // give 0,33 * 3 = 0,99. With "EURO", "=100mk+10" is 100 / 5.94573 = 16.8188, plus 10, so
        // 26,82.
        EXPECT_EQ(MatemaattisestiLaskettuQo(lauseke).toStdString(), t.tulos);
        EXPECT_EQ(lauseke, QString::fromUtf8(t.lauseke).mid(1));  // the "=" is gone from the caller's text
    }
}

TEST(Lauseke, NollallaJakoEiIlmoitaPulmaa)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    QString lauseke = QStringLiteral("=1/0");
    EXPECT_EQ(MatemaattisestiLaskettuQo(lauseke), QString());
    // The empty text is the only sign of the failure; no message may reach the user.
    EXPECT_TRUE(vahti.naytot.isEmpty());
}

TEST(Lauseke, Takaperin)
{
    EXPECT_EQ(TakaperinQo(QStringLiteral("abc_1")), QStringLiteral("1_cba"));
    EXPECT_EQ(TakaperinQo(QString()), QString());
}
