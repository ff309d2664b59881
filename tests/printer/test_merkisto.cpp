// Plain texts laid out from their characters' glyphs come out exactly as the
// shaper lays them out, and any text the shaper changes is left to it.
#include "platform/printer/merkisto.h"
#include "platform/printer/qttulostin.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The shaper's glyphs and positions of a one-line text.
QList<QGlyphRun> Muotoiltuna(const QString& teksti, const QFont& fontti)
{
    QTextLayout asettelu(teksti, fontti);
    QTextOption asetukset;
    // Spaces at the end of the line then count in its natural width, which matters for the test
    // text that ends in two spaces.
    asetukset.setFlags(QTextOption::IncludeTrailingSpaces);
    asettelu.setTextOption(asetukset);
    asettelu.beginLayout();
    // The line is far wider than the short test texts, so nothing wraps and one createLine takes
    // the whole text.
    asettelu.createLine().setLineWidth(1e6);
    asettelu.endLayout();
    return asettelu.glyphRuns();
}

TEST(Merkisto, GlyfitJaLeveydetKutenMuotoilijalla)
{
    // No painter is started on this writer; it only lends its 600 dpi to the fonts and metrics, so
    // the resolution must be set before the first QFont is made for it.
    QBuffer tyhja;
    QPdfWriter laite(&tyhja);
    laite.setResolution(600);
    const Kirjasin fontit[] = {{QStringLiteral("Times New Roman"), 10},
                               {QStringLiteral("Times New Roman"), 12, true},
                               {QStringLiteral("Arial"), 8, false, true},
                               {QStringLiteral("Courier New"), 9},
                               {QStringLiteral("Olematon Kirjasin"), 10}};   // DejaVu Sans: "fi" is a ligature
    const QString tekstit[] = {QStringLiteral("Pääkirja"),
                               QStringLiteral("1 234 567,89"),
                               QStringLiteral("  Väli alussa ja lopussa  "),
                               QStringLiteral("ÅÖÄ åöä ×÷ «»"),
                               QStringLiteral("AV To Wa"),
                               QStringLiteral("fi ffi fl"),
                               QStringLiteral("Summa 12 €"),
                               QStringLiteral("a\tb"),
                               QStringLiteral("tavu\u00ADviiva"),
                               QString()};
    for (const Kirjasin& k : fontit) {
        const QFont fontti(TulostusFontti(k), &laite);
        const QFontMetricsF mitat(fontti);
        Merkisto merkit(fontti);
        for (const QString& t : tekstit) {
            SCOPED_TRACE((k.nimi + QStringLiteral(": ") + t).toStdString());
            // Leveys may decline a text by returning false, and then nothing is compared; when it
            // accepts one, the width must equal the metrics' advance exactly, with no tolerance.
            double leveys = -1;
            if (merkit.Leveys(t, leveys)) {
                EXPECT_EQ(leveys, mitat.horizontalAdvance(t));
            }
            // A null result means the text is left to the shaper. Empty text is skipped too, as it
            // has no glyphs to compare.
            const QGlyphRun* glyfit = merkit.Glyfit(t);
            if (!glyfit || t.isEmpty())
                continue;
            const QList<QGlyphRun> ajot = Muotoiltuna(t, fontti);
            // A second run would mean that the shaper switched fonts within the text, and the
            // comparisons below look at the first run only.
            ASSERT_EQ(ajot.size(), 1);
            EXPECT_EQ(glyfit->glyphIndexes(), ajot.front().glyphIndexes());
            EXPECT_TRUE(glyfit->rawFont() == ajot.front().rawFont());
            const QList<QPointF> paikat = ajot.front().positions();
            ASSERT_EQ(glyfit->positions().size(), paikat.size());
            // The shaper's x positions are taken relative to its first glyph, so a run starting at
            // 3 with its next glyph at 10 must match 7 here. The y positions are not compared.
            for (qsizetype i = 0; i < paikat.size(); ++i)
                EXPECT_EQ(glyfit->positions()[i].x(), paikat[i].x() - paikat[0].x()) << i;
        }
    }

    // The printer's own fonts draw plain Finnish texts and amounts from
    // their glyphs; a ligature, a tab and a character beyond Latin-1 are shaped.
    Merkisto times(QFont(TulostusFontti({QStringLiteral("Times New Roman"), 10}), &laite));
    // The loop above skips each text Glyfit declines, so it would pass even if Glyfit declined
    // them all; this list demands glyphs.
    for (const char* t : {"Pääkirja", "1 234 567,89", "  Väli alussa ja lopussa  ", "ÅÖÄ åöä", "fi ffi fl"})
        EXPECT_NE(times.Glyfit(QString::fromUtf8(t)), nullptr) << t;
    for (const char* t : {"Summa 12 €", "a\tb"})
        EXPECT_EQ(times.Glyfit(QString::fromUtf8(t)), nullptr) << t;
    const QFont dejavu(TulostusFontti({QStringLiteral("Olematon Kirjasin"), 10}), &laite);
    // Checked only where the font at hand really joins "fi" into one glyph. "fire" then shows that
    // a ligature inside a longer word also makes Leveys decline.
    if (Muotoiltuna(QStringLiteral("fi"), dejavu).front().glyphIndexes().size() == 1) {
        Merkisto ligatuurit(dejavu);
        EXPECT_EQ(ligatuurit.Glyfit(QStringLiteral("fi")), nullptr);
        double leveys = 0;
        EXPECT_FALSE(ligatuurit.Leveys(QStringLiteral("fire"), leveys));
    }
}

}  // namespace
