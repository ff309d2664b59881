#pragma once
// What a listing's reader sees: every character shown takes the same width
// in the font, and a row is as wide as its characters together, so columns
// counted in characters line up on screen.
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>

inline ::testing::AssertionResult YhtaLeveatMerkit(const QFont& fontti, const QStringList& rivit)
{
    const QFontMetricsF m(fontti);
    const qreal leveys = m.horizontalAdvance(QStringLiteral(" "));
    if (leveys <= 0)
        return ::testing::AssertionFailure() << "välilyönnillä ei leveyttä";
    for (const QString& rivi : rivit) {
        for (const QChar c : rivi)
            if (qAbs(m.horizontalAdvance(QString(c)) - leveys) > 0.01)
                return ::testing::AssertionFailure()
                       << "'" << QString(c).toStdString() << "' " << m.horizontalAdvance(QString(c)) << " px, välilyönti "
                       << leveys << " px (" << QFontInfo(fontti).family().toStdString() << ")";
        if (qAbs(m.horizontalAdvance(rivi) - leveys * rivi.size()) > 0.01 * (rivi.size() + 1))
            return ::testing::AssertionFailure() << "rivi \"" << rivi.toStdString() << "\" " << m.horizontalAdvance(rivi)
                                                 << " px, merkkejä " << rivi.size();
    }
    return ::testing::AssertionSuccess();
}
