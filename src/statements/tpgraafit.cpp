/*
 * Collects the bar-graph points by reading the level-2 cell of a graph row once per listed block;
 * rows of types other than the two compared here are passed over.
 */
#include "statements/tpgraafit.h"

TpGraafiSarjat TpVertailuGraafiPisteet(const TpRunko& runko, const TpTaulukko& t, int R, int L,
                                       const QStringList& nimet, const std::vector<int>& lohkot)
{
    TpGraafiSarjat s;
    int kasiteltyja = 0;
    for (int i = 1; i <= R && kasiteltyja < 2; ++i) {
        const QString tyyppi = runko[i].Kerroin.trimmed();
        std::vector<TpGraafiPiste>* sarja = nullptr;
        if (tyyppi == QLatin1String("vertailusumma"))
            sarja = &s.liikevaihto;
        else if (tyyppi == QLatin1String("laske voitto/tappio"))
            sarja = &s.tulos;
        if (!sarja) continue;
        ++kasiteltyja;
        sarja->clear();
        for (size_t m = 0; m < lohkot.size(); ++m) {
            // Level 2 is the last of a block's L - 1 columns: with L = 5, block 2 ends at column
            // 8.
            const int c = lohkot[m] * (L - 1);
            sarja->push_back({QLatin1Char(' ') + nimet.value(int(m)), t.Sisalla(i, c) ? t.Sentit(i, c) : 0});
        }
    }
    return s;
}
