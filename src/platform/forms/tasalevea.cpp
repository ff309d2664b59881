#include "platform/forms/tasalevea.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <optional>

namespace {

// The characters a listing is made of: narrow and wide letters, digits, the
// blank that pads columns, punctuation of amounts and rules, Finnish letters.
const QString kMitattavat = QStringLiteral("iIlW M0 1.,:;-|#=*äöåÄÖÅ");

bool YhtaLeveat(const QFont& f)
{
    const QFontMetricsF m(f);
    const qreal leveys = m.horizontalAdvance(kMitattavat.left(1));
    if (leveys <= 0)
        return false;
    for (const QChar c : kMitattavat)
        if (qAbs(m.horizontalAdvance(QString(c)) - leveys) > 0.01)
            return false;
    // A row as a whole too: no pair of letters drawn closer together.
    return qAbs(m.horizontalAdvance(kMitattavat) - leveys * kMitattavat.size()) < 0.01 * kMitattavat.size();
}

std::optional<QFont> Loyda(const QList<QFont>& ehdokkaat)
{
    for (const QFont& f : ehdokkaat)
        if (YhtaLeveat(f))
            return f;
    return std::nullopt;
}

QFont Perhe(const QString& nimi)
{
    QFont f(nimi);
    // A missing family falls back to the desktop's fixed-width font, not its text font.
    f.setStyleHint(QFont::Monospace);
    return f;
}

QFont Etsi()
{
    QList<QFont> tunnetut{QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    for (const char* nimi : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono", "Ubuntu Mono",
                             "Cousine", "FreeMono", "Nimbus Mono PS", "Courier New", "Courier 10 Pitch", "monospace"})
        tunnetut << Perhe(QString::fromLatin1(nimi));
    if (const auto f = Loyda(tunnetut))
        return *f;
    // Whatever the machine has: those the font database calls fixed first.
    QList<QFont> muut;
    const QStringList perheet = QFontDatabase::families();
    for (const bool kiintea : {true, false})
        for (const QString& p : perheet)
            if (QFontDatabase::isFixedPitch(p) == kiintea)
                muut << Perhe(p);
    return Loyda(muut).value_or(tunnetut.first());
}

}  // namespace

QFont EnsimmainenTasalevea(const QList<QFont>& ehdokkaat)
{
    return Loyda(ehdokkaat).value_or(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QFont TasaleveaFontti(qreal pistekoko)
{
    static const QFont loydetty = Etsi();
    QFont f = loydetty;
    const qreal koko = pistekoko > 0 ? pistekoko : QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF();
    if (koko > 0)
        f.setPointSizeF(koko);
    return f;
}
