// Character sets: UTF-8 read as Windows-1252, XML, hex, 7-bit and OEM.
#include "common/merkistot.h"

#include <gtest/gtest.h>

// "ä" is the bytes C3 A4 in UTF-8, which read as Windows-1252 show as the pair "Ã¤". Real Finnish
// letters beside ordinary ones form no such pair and must not be taken for UTF-8.
TEST(Merkistot, Utf8Tunnistus)
{
    EXPECT_TRUE(fe_OnkoUtf8(QStringLiteral("Hyv\u00C3\u00A4")));         // "Ã¤"
    EXPECT_TRUE(fe_OnkoUtf8(QStringLiteral("HYV\u00E3\u00A4")));         // lower case "ã¤" too
    EXPECT_TRUE(fe_OnkoUtf8(QStringLiteral("\u00E2\u20AC\u2122")));      // "â€™"
    EXPECT_FALSE(fe_OnkoUtf8(QStringLiteral("Hyvää päivää")));
}

// For example "€" is E2 82 AC, and Windows-1252 shows byte 82 as U+201A. Plain ASCII passes
// unchanged both ways.
TEST(Merkistot, Utf8EdestakaisinIlmanLisavalilyontia)
{
    const struct {
        QString teksti, kahdeksanBittinen;
    } tapaukset[] = {
        {QStringLiteral("ä"), QStringLiteral("\u00C3\u00A4")},
        {QStringLiteral("€"), QStringLiteral("\u00E2\u201A\u00AC")},
        {QStringLiteral("’"), QStringLiteral("\u00E2\u20AC\u2122")},
        {QStringLiteral("Å ja ö"), QStringLiteral("\u00C3\u2026 ja \u00C3\u00B6")},
        {QStringLiteral("abc 123"), QStringLiteral("abc 123")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti.toStdString());
        EXPECT_EQ(fe_Utf8ksi(t.teksti), t.kahdeksanBittinen);
        // fe_PuraUtf8 decodes its argument in place and also returns the result, so a copy is
        // passed and both are checked.
        QString muuttuja = t.kahdeksanBittinen;
        EXPECT_EQ(fe_PuraUtf8(muuttuja), t.teksti);
        EXPECT_EQ(muuttuja, t.teksti);
    }
    // The file bytes of the 8-bit text are the UTF-8 bytes.
    EXPECT_EQ(KahdeksanBittisenTavut(fe_Utf8ksi(QStringLiteral("€’ä"))), QStringLiteral("€’ä").toUtf8());
    EXPECT_EQ(fe_PuraUtf8JosOn(QStringLiteral("Hyvää")), QStringLiteral("Hyvää"));
    EXPECT_EQ(fe_PuraUtf8JosOn(QStringLiteral("Hyv\u00C3\u00A4\u00C3\u00A4 \u00E2\u20AC\u2122")), QStringLiteral("Hyvää ’"));
    // A broken sequence becomes "¿".
    QString rikki = QStringLiteral("\u00C3x\u00E2\u20ACy");
    // C3 needs one following byte and E2 two. Each cut sequence gives a single "¿", and the letter
    // that broke it is kept.
    EXPECT_EQ(fe_PuraUtf8(rikki), QStringLiteral("¿x¿y"));
}

TEST(Merkistot, XmlHeksaJa7bit)
{
    EXPECT_EQ(fe_XmlMerkit(QStringLiteral("<&>")), QStringLiteral("&lt;&amp;&gt;"));
    // An ampersand is escaped even where it already begins an entity, so escaping twice changes
    // the text twice.
    EXPECT_EQ(fe_XmlMerkit(QStringLiteral("'\"&amp;")), QStringLiteral("&apos;&quot;&amp;amp;"));
    EXPECT_EQ(fe_HeksaTavu(228), QStringLiteral("E4"));
    EXPECT_EQ(fe_HeksaTavu(10), QStringLiteral("0A"));
    EXPECT_EQ(fe_HeksaTavu(255), QStringLiteral("FF"));
    // In the Finnish 7-bit set these brackets and bars take the places of the letters.
    EXPECT_EQ(fe_7bitToAnsi(QStringLiteral("}{|][\\")), QStringLiteral("åäöÅÄÖ"));
    EXPECT_EQ(fe_Skandit7bitista(QStringLiteral("K{rk|l{")), QStringLiteral("Kärkölä"));
}

TEST(Merkistot, AnsiJaOem)
{
    // "ä" is byte 0x84 in DOS 850, which Windows-1252 shows as "„".
    EXPECT_EQ(fe_AnsiOemiksi(QStringLiteral("ä Ö  ")), QStringLiteral("\u201E \u2122"));
    // Trailing spaces are dropped in this direction too.
    EXPECT_EQ(fe_OemAnsiksi(QStringLiteral("\u201E \u2122  ")), QStringLiteral("ä Ö"));
    // "Å" is 0x8F in DOS 850, a byte without a character of its own in Windows-1252, and it still
    // has to survive the round trip.
    EXPECT_EQ(fe_OemAnsiksi(fe_AnsiOemiksi(QStringLiteral("Åke Ärölä"))), QStringLiteral("Åke Ärölä"));
}
