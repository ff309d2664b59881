/*
 * Counts the steps of a statement run and shows them as a percentage in the status panels. One
 * counter pair serves the whole program, so AlustaEdistyspalkki must come before the steps and a
 * second start discards the first count.
 */
#include "statements/tpedistys.h"

#include "common/kaannos.h"
#include "common/pulma.h"

namespace {
struct Tila {
    qint64 yhteensa = 0;
    qint64 askelia = 0;
} t;
}  // namespace

void AlustaEdistyspalkki(int a, int b)
{
    Suojaa(336, QString(), QStringLiteral("AlustaEdistyspalkki"), [&] {
        t.yhteensa = qint64(a) * qint64(b);
        t.askelia = 0;
        AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
        AsetaTilapaneelinVarit(panlEdistys, VbVari(0xC0C0C0), VbVari(0xFFFFFF));
        AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral(" Lasken tilinpäätöstä")), VbVari(0xC0C0C0),
                         VbVari(0x000000));
    });
}

void KasvataEdistyspalkkia()
{
    Suojaa(343, QString(), QStringLiteral("KasvataEdistyspalkkia"), [&] {
        // Skips steps when there is no total, which also avoids dividing by zero. With 3 x 50
        // steps, the 75th shows 50 %.
        if (t.yhteensa <= 0) return;
        ++t.askelia;
        const int pros = int(std::min<qint64>(100, 100 * t.askelia / t.yhteensa));
        AsetaTilapaneelinTaytto(panlEdistys, 1, pros);
        if (pros >= 100) {
            PoistaEdistyspalkki();
            // A zero total makes later steps do nothing, so the cleared display does not reappear.
            t.yhteensa = 0;
        }
    });
}

void PoistaEdistyspalkki()
{
    Suojaa(357, QString(), QStringLiteral("PoistaEdistyspalkki"), [&] {
        AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
        AsetaTilapaneeli(panlOhje, QString());
    });
}

TpEdistysVahti::TpEdistysVahti() : ennen_(TilapaneelinTiedot(panlEdistys)) {}

TpEdistysVahti::~TpEdistysVahti()
{
    PoistaEdistyspalkki();
    AsetaTilapaneelinVarit(panlEdistys, ennen_.tausta, ennen_.edusta);
}
