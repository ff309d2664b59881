// The ledger text's packed rows: every row comes back as its line, text cut
// to one less than the width, its sign, blanks to the width, whether the rows
// stayed in memory or went to the work file.
#include "ledger/pakatuttilirivit.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int kLeveys = 40;

QString Rivina(const QString& teksti, bool miinus)
{
    QString r = teksti.left(kLeveys - 1) + QLatin1Char(miinus ? '-' : '+');
    return r + QString(kLeveys - r.size(), QLatin1Char(' '));
}

bool Tulostettava(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x80; });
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
        {u"sarkain\tvain", true},                                   // ASCII, a character below the space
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
            // Handed as bytes where a line is plain ASCII, as text where not:
            // the same lines either way, each once, in order.
            for (const auto& [ryhma, odotettu] : {std::pair{a, odotettuA}, std::pair{b, odotettuB}}) {
                SCOPED_TRACE(ryhma);
                QStringList luettu;
                int tavuina = 0;
                EXPECT_TRUE(p.Pura(
                    ryhma,
                    [&](const QString& r) {
                        EXPECT_FALSE(Tulostettava(r)) << r.toStdString();
                        luettu << r;
                        return true;
                    },
                    [&](QByteArrayView r) {
                        ++tavuina;
                        luettu << QString::fromLatin1(r);
                        return true;
                    }));
                EXPECT_EQ(luettu, odotettu);
                EXPECT_EQ(tavuina, 8);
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
