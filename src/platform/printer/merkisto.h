#pragma once
// Plain texts laid out without shaping them again. A printout draws and
// measures tens of thousands of short texts (dates, accounts, amounts,
// descriptions), and shaping each one is most of the cost of a page. Where
// the font maps each character of a text to one glyph of its own and no two
// neighbours change each other (no ligature, no kerning), the text is just
// its characters' glyphs side by side. Each character's glyph and advance
// are found once per font, and each pair of neighbours is checked once
// against the shaper; any other text is shaped as before.
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

class Merkisto {
public:
    // `fontti` as resolved for the device (QFont(font, device)).
    explicit Merkisto(const QFont& fontti);

    // The text's width in device pixels, exactly as the shaper gives it;
    // false when the text has to be shaped.
    bool Leveys(QStringView teksti, double& leveys);
    // The text's glyphs with their positions from its start on the base
    // line; nullptr when the text has to be shaped. The run stays valid
    // until the next call.
    const QGlyphRun* Glyfit(QStringView teksti);

private:
    enum Tila : std::uint8_t { Tuntematon, Kay, EiKay };
    struct Merkki {
        quint32 glyfi = 0;
        double etene = 0;   // advance in device pixels
        Tila tila = Tuntematon;
    };

    bool MerkkiKay(char16_t c)
    {
        return c < merkit_.size() && (merkit_[c].tila == Kay || (merkit_[c].tila == Tuntematon && TutkiMerkki(c)));
    }
    bool PariKay(char16_t a, char16_t b)
    {
        const Tila t = Tila(parit_[size_t(a) << 8 | b]);
        return t == Kay || (t == Tuntematon && TutkiPari(a, b));
    }
    bool TutkiMerkki(char16_t c);
    bool TutkiPari(char16_t a, char16_t b);
    bool Muotoile(const QString& teksti, QGlyphRun& ajo) const;

    QFont fontti_;
    QFontMetricsF mitat_;
    QRawFont raaka_;
    std::array<Merkki, 256> merkit_{};
    std::vector<std::uint8_t> parit_;   // Tila of each pair of characters below 256
    QGlyphRun ajo_;
    std::vector<quint32> glyfit_;
    std::vector<QPointF> paikat_;
};
