/*
 * Turns the raw bytes of chart and frame files into fixed-width display lines. Both readers split
 * the bytes into lines first and decode field by field afterwards, because a chart file mixes two
 * code pages.
 */
#include "chart/puitekatselu.h"

#include "chart/dostilikartta.h"
#include "common/tekstit.h"
#include "platform/system/koodisivu.h"

#include <QList>

namespace {
QList<QByteArray> tavurivit(const QByteArray& tavut)
{
    QList<QByteArray> rivit = tavut.split('\n');
    // The newline that ends the file leaves an empty last piece, which is no line of its own.
    if (!rivit.isEmpty() && rivit.last().isEmpty()) rivit.removeLast();
    for (QByteArray& r : rivit)
        if (r.endsWith('\r')) r.chop(1);
    return rivit;
}
}  // namespace

Katselurivit TkaKatselurivit(const QByteArray& tavut)
{
    Katselurivit k;
    const QList<QByteArray> rivit = tavurivit(tavut);
    const Koodisivu oem = TkaOemKoodisivu();
    qsizetype i = 1;
    for (; i + 2 < rivit.size(); i += 3) {
        QByteArray nimi = rivit[i + 1].left(30);
        nimi += QByteArray(30 - nimi.size(), ' ');
        k.rivit << va(PuraKoodisivulta(rivit[i], Koodisivu::Windows1252), 8) + va(PuraKoodisivulta(rivit[i + 2], Koodisivu::Windows1252), 8) +
                       va(PuraKoodisivulta(nimi, oem), 30);
    }
    // With eight lines, 7 % 3 = 1: two accounts are listed and the third is incomplete.
    k.kesken = rivit.size() > 1 && (rivit.size() - 1) % 3 != 0;
    return k;
}

Katselurivit WtrKatselurivit(const QByteArray& tavut)
{
    Katselurivit k;
    const QList<QByteArray> rivit = tavurivit(tavut);
    const auto kentta = [&](qsizetype i) { return PuraKoodisivulta(rivit[i], Koodisivu::Windows1252); };
    for (qsizetype i = 0; i + 3 < rivit.size(); i += 4)
        k.rivit << va(kentta(i), 30) + QStringLiteral("  ") + va(kentta(i + 1), 8) + va(kentta(i + 2), 8) +
                       va(kentta(i + 3), 20);
    k.kesken = rivit.size() % 4 != 0;
    return k;
}
