/*
 * Takes two rows out of a computed report table and hands them as monthly points to the turnover
 * and result graph windows. Picking the points is kept apart from showing them: the first function
 * touches no window, while the second holds the checks on the option and the month count and the
 * error guard.
 */
#include "documents/johdongraafit.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/forms/tiimalasi.h"
#include "statements/formGraafi.h"

TpGraafiSarjat JohdonGraafiPisteet(const TpRunko& runko, const TpTaulukko& t, int R, int L, int N,
                                   const QStringList& nimet)
{
    TpGraafiSarjat s;
    auto tayta = [&](std::vector<TpGraafiPiste>& pisteet, int i) {
        // The point is the last column of month m's block; with L = 5 and m = 3 that is column 12.
        for (int m = 1; m <= N; ++m) pisteet.push_back({nimet.value(m - 1), t.Sentit(i, m * (L - 1))});
    };
    bool liikevaihto = false, tulos = false;
    for (int i = 1; i <= R && !(liikevaihto && tulos); ++i) {
        const QString tyyppi = runko[i].Kerroin.trimmed();
        if (!liikevaihto && tyyppi == QLatin1String("vertailusumma")) {
            tayta(s.liikevaihto, i);
            liikevaihto = true;
        } else if (!tulos && tyyppi == QLatin1String("laske voitto/tappio")) {
            tayta(s.tulos, i);
            tulos = true;
        }
    }
    return s;
}

void TpJohdonGraafit(const TpRunko& runko, const TpTaulukko& t, int R, int L, int N, const QStringList& nimet)
{
    Suojaa(363, QString(), QStringLiteral("TpJohdonGraafit"), [&] {
        if (!TpGraafitValittu() || N < 2) return;
        TpNaytaGraafit(JohdonGraafiPisteet(runko, t, R, L, N, nimet), KielellePap(QStringLiteral("Kuukausi")),
                       KielelleRuu(QStringLiteral("Johdon raportti - Liikevaihto")),
                       KielelleRuu(QStringLiteral("Johdon raportti - Tulos")));
    });
    PalautaOsoitin();
}
