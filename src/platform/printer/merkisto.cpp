/*
 * Lays out a text by setting its characters' own glyphs side by side, provided the shaper would
 * give the same result. Leveys and Glyfit walk the text and ask MerkkiKay and PariKay, which run
 * TutkiMerkki or TutkiPari when a character or pair is first met and read the stored verdict after
 * that. A pair is tested only once both of its characters have passed, because TutkiPari compares
 * the shaped pair with their stored glyphs and advances.
 */
#include "platform/printer/merkisto.h"

#include <QTextLayout>

namespace {

// Characters that are drawn as themselves: Latin-1 without the controls and
// the soft hyphen (which the shaper hides).
bool Tavallinen(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
}

}  // namespace

Merkisto::Merkisto(const QFont& fontti)
    : fontti_(fontti), mitat_(fontti), raaka_(QRawFont::fromFont(fontti)), parit_(size_t(1) << 16, Tuntematon)
{
    ajo_.setRawFont(raaka_);
}

bool Merkisto::Muotoile(const QString& teksti, QGlyphRun& ajo) const
{
    QTextLayout asettelu(teksti, fontti_);
    QTextOption asetukset;
    asetukset.setFlags(QTextOption::IncludeTrailingSpaces);
    asettelu.setTextOption(asetukset);
    asettelu.beginLayout();
    QTextLine rivi = asettelu.createLine();
    if (!rivi.isValid())
        return false;
    rivi.setLineWidth(1e6);
    asettelu.endLayout();
    const QList<QGlyphRun> ajot = asettelu.glyphRuns();
    // A second run, or a run in another raw font, cannot be rebuilt from glyph numbers of raaka_
    // alone.
    if (ajot.size() != 1 || !(ajot.front().rawFont() == raaka_))
        return false;
    ajo = ajot.front();
    return true;
}

bool Merkisto::TutkiMerkki(char16_t c)
{
    Merkki& m = merkit_[c];
    // Stored before the tests, so that each early return leaves the refusal in the table and the
    // character is not shaped again.
    m.tila = EiKay;
    const QString teksti(QChar{c});
    QGlyphRun ajo;
    if (!raaka_.isValid() || !Tavallinen(c) || !Muotoile(teksti, ajo) || ajo.glyphIndexes().size() != 1)
        return false;
    m.glyfi = ajo.glyphIndexes().front();
    m.etene = mitat_.horizontalAdvance(teksti);
    m.tila = Kay;
    return true;
}

bool Merkisto::TutkiPari(char16_t a, char16_t b)
{
    // Both characters are below 256 here, so 'A' (0x41) before 'B' (0x42) gives index 0x4142.
    std::uint8_t& tila = parit_[size_t(a) << 8 | b];
    tila = EiKay;
    const QChar pari[] = {QChar{a}, QChar{b}};
    const QString teksti(pari, 2);
    QGlyphRun ajo;
    if (!Muotoile(teksti, ajo))
        return false;
    const QList<quint32> glyfit = ajo.glyphIndexes();
    const QList<QPointF> paikat = ajo.positions();
    const Merkki& ma = merkit_[a];
    const Merkki& mb = merkit_[b];
    if (glyfit.size() != 2 || paikat.size() != 2 || glyfit[0] != ma.glyfi || glyfit[1] != mb.glyfi ||
        paikat[1].x() - paikat[0].x() != ma.etene || paikat[1].y() != paikat[0].y() ||
        mitat_.horizontalAdvance(teksti) != ma.etene + mb.etene)
        return false;
    tila = Kay;
    return true;
}

bool Merkisto::Leveys(QStringView teksti, double& leveys)
{
    double summa = 0;
    char16_t edellinen = 0;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const char16_t c = teksti[i].unicode();
        if (!MerkkiKay(c) || (i > 0 && !PariKay(edellinen, c)))
            return false;
        summa += merkit_[c].etene;
        edellinen = c;
    }
    leveys = summa;
    return true;
}

const QGlyphRun* Merkisto::Glyfit(QStringView teksti)
{
    const size_t n = size_t(teksti.size());
    glyfit_.resize(n);
    paikat_.resize(n);
    double x = 0;
    char16_t edellinen = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = teksti[qsizetype(i)].unicode();
        if (!MerkkiKay(c) || (i > 0 && !PariKay(edellinen, c)))
            return nullptr;
        glyfit_[i] = merkit_[c].glyfi;
        paikat_[i] = QPointF(x, 0);
        x += merkit_[c].etene;
        edellinen = c;
    }
    // setRawData does not copy the arrays. The run points into glyfit_ and paikat_, which the next
    // call overwrites.
    ajo_.setRawData(glyfit_.data(), paikat_.data(), int(n));
    return &ajo_;
}
