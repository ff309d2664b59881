// The ledger text's packed rows: every row comes back as its line, text cut
// to one less than the width, its sign, blanks to the width, whether the rows
// stayed in memory or went to the work file.
#include "ledger/pakatuttilirivit.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

constexpr int kLeveys = 40;

QString Rivina(const QString& teksti, bool miinus)
{
    QString r = teksti.left(kLeveys - 1) + QLatin1Char(miinus ? '-' : '+');
    return r + QString(kLeveys - r.size(), QLatin1Char(' '));
}

TEST(PakatutTilirivit, RivitPalaavatTileittainSamoinaRiveina)
{
    const struct {
        const char16_t* teksti;
        bool miinus;
    } rivit[] = {
        {u"", false},
        {u"12  1.2.2024 Myynti          1000,00", false},
        {u"1 2 3", true},
        {u"          ", false},                                     // blanks only
        {u"a                                    b", true},          // a run longer than one byte holds
        {u"Åke Öljy é ÿ", false},                                  // Latin-1 stays narrow
        {u"Laskun summa 100 €", true},                             // beyond Latin-1: kept wide
        {u"sarkain\tvälissä", false},                              // below the space: kept wide
        {u"123456789012345678901234567890123456789", true},       // exactly one less than the width
        {u"1234567890123456789012345678901234567890123", false},  // too wide: cut
        {u"€ 1234567890123456789012345678901234567890", true},    // too wide and wide
        {u"loppu   ", false},
    };
    // In memory, and with every row gone to the work file.
    for (const size_t muistiin : {size_t(1) << 20, size_t(1)}) {
        SCOPED_TRACE(muistiin);
        QTemporaryDir kansio;
        {
            PakatutTilirivit p(kLeveys, kansio.path(), muistiin);
            const size_t a = p.UusiRyhma(), b = p.UusiRyhma(), tyhja = p.UusiRyhma();
            QStringList odotettuA, odotettuB;
            for (const auto& r : rivit) {
                const QString teksti = QString::fromUtf16(r.teksti);
                const std::string_view pakattu = p.Pakkaa(teksti);
                // One packing under both accounts, the sign each account's own.
                p.Lisaa(a, pakattu, r.miinus);
                p.Lisaa(b, pakattu, !r.miinus);
                odotettuA << Rivina(teksti, r.miinus);
                odotettuB << Rivina(teksti, !r.miinus);
            }
            for (const auto& [ryhma, odotettu] : {std::pair{a, odotettuA}, std::pair{b, odotettuB}}) {
                SCOPED_TRACE(ryhma);
                QStringList luettu;
                EXPECT_TRUE(p.Pura(ryhma, [&](const QString& r) {
                    luettu << r;
                    return true;
                }));
                ASSERT_EQ(luettu.size(), odotettu.size());
                for (qsizetype i = 0; i < luettu.size(); ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(luettu[i], odotettu[i]);
                }
            }
            int kutsuja = 0;
            EXPECT_TRUE(p.Pura(tyhja, [&](const QString&) { return ++kutsuja, true; }));
            EXPECT_EQ(kutsuja, 0);
            // A false answer stops the group at that row.
            EXPECT_FALSE(p.Pura(a, [&](const QString&) { return ++kutsuja < 3; }));
            EXPECT_EQ(kutsuja, 3);
        }
        // The work file goes with the rows.
        EXPECT_TRUE(QDir(kansio.path()).isEmpty());
    }
}

}  // namespace
