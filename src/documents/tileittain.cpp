/*
 * Turns a statement frame into its by-account form: ApuTpTkaLisaa reads the chart's accounts and
 * TileittainLaajennettu copies the frame, adding the matching accounts under each range row. The
 * given frame is left untouched.
 */
#include "documents/tileittain.h"

#include "chart/runkosaannot.h"
#include "common/luvut.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

QList<TiliJaNimi> ApuTpTkaLisaa(Tietokanta& db)
{
    QList<TiliJaNimi> tilit;
    // Text order as the database compares the column; one entry per number.
    for (const QVariantList& r : db.Rivit(QStringLiteral(
             "SELECT Tilinumero, Tilinnimi FROM Tilikartta WHERE Tilinumero IS NOT NULL ORDER BY Tilinumero"))) {
        const QString numero = r[0].toString();
        // Looking at the last entry is enough, because the sorting puts equal numbers side by
        // side.
        if (!tilit.isEmpty() && tilit.back().numero == numero) continue;
        tilit.push_back({numero, r[1].toString()});
    }
    return tilit;
}

namespace {
int Tahtia(const QString& teksti)
{
    int n = 0;
    while (n < teksti.size() && teksti[n] == QLatin1Char('*')) ++n;
    return n;
}
}  // namespace

TpRunko TileittainLaajennettu(const TpRunko& runko, const QList<TiliJaNimi>& tilit, int enintaan)
{
    QList<RunkoRivi> rivit;
    auto lisaa = [&](const RunkoRivi& r) {
        // Frame rows and added rows both count: with a limit of 1000 the 1001st throws.
        if (rivit.size() >= enintaan)
            throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Tilinpäätösrungossa ja sen tileissä on liikaa rivejä."));
        rivit.push_back(r);
    };
    for (int i = 1; i <= runko.R; ++i) {
        const RunkoRivi& rivi = runko[i];
        lisaa(rivi);
        if (Val(rivi.pieninTili) == 0) continue;
        // The extra star puts the account one level below its range row: "*Kassa" gets "**1910
        // Käteiskassa". An account within several ranges is added under each.
        const QString tahdet(Tahtia(rivi.Teksti) + 1, QLatin1Char('*'));
        for (const TiliJaNimi& t : tilit) {
            QString pienin = rivi.pieninTili;
            if (!OnkoTilivalilla(t.numero, pienin, rivi.suurinTili)) continue;
            lisaa(RunkoRivi{tahdet + t.numero + QStringLiteral("   ") + t.nimi, t.numero, t.numero, rivi.Kerroin});
        }
    }
    TpRunko laaja;
    laaja.Aseta(std::move(rivit));
    return laaja;
}
