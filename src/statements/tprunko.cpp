/*
 * Keeps a statement's rows and their levels in two parallel vectors indexed from 1, with a blank
 * row after the last. Aseta and AsetaRivi derive the level from the row's text, so a text changed
 * directly through the index operator leaves the stored level as it was. The free functions read
 * these levels to place figures and to find group names.
 */
#include "statements/tprunko.h"

#include "chart/runkosaannot.h"
#include "chart/runkotiedosto.h"
#include "platform/db/virhe.h"

RunkoRivi& TpRunko::operator[](int i)
{
    // The vector holds R + 2 items, so R + 1 is the last index accepted; a frame never filled
    // accepts none.
    if (i < 1 || i >= int(rivit.size())) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Indeksi alueen ulkopuolella"));
    return rivit[size_t(i)];
}

const RunkoRivi& TpRunko::operator[](int i) const
{
    return const_cast<TpRunko&>(*this)[i];
}

int TpRunko::Taso(int i) const
{
    if (i < 1 || i >= int(tasot.size())) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Indeksi alueen ulkopuolella"));
    return tasot[size_t(i)];
}

// With L = 4, level 4 gives column 1 and level 2 gives column 3. Levels 1 and 0 give 4 and 5,
// beyond the block's three columns.
int TpOmaSarake(const TpRunko& runko, int i) { return runko.L - runko.Taso(i) + 1; }

int TpRyhmanNimirivi(const TpRunko& runko, int i, int taso)
{
    for (int m = i; m >= 2; --m) {
        if (runko.Taso(m) != taso) continue;
        const QString t = runko[m].Kerroin.trimmed();
        const bool summa = t == QLatin1String("summa") || t == QLatin1String("vertailusumma")
                           || t == QLatin1String("laske voitto/tappio") || t == QLatin1String("lohko päättyy");
        return summa ? 0 : m;
    }
    return 0;
}

void TpRunko::Aseta(QList<RunkoRivi> lista)
{
    // Only the tail is trimmed; blank rows between others stay and keep their numbers.
    while (!lista.isEmpty() && lista.last().Teksti.isEmpty() && lista.last().Kerroin.isEmpty())
        lista.removeLast();
    R = int(lista.size());
    rivit.assign(size_t(R) + 2, RunkoRivi());
    tasot.assign(size_t(R) + 2, 0);
    L = 0;
    for (int i = 1; i <= R; ++i) {
        rivit[size_t(i)] = lista[i - 1];
        tasot[size_t(i)] = tahtienMaara(lista[i - 1].Teksti);
        L = std::max(L, tasot[size_t(i)]);
    }
}

void TpRunko::AsetaRivi(int i, const RunkoRivi& rivi)
{
    (*this)[i] = rivi;
    // L is not recomputed here; it stays as Aseta set it.
    tasot[size_t(i)] = tahtienMaara(rivi.Teksti);
}

void TpRunko::Mitoita(int n)
{
    R = n;
    rivit.resize(size_t(n) + 2);
    tasot.resize(size_t(n) + 2, 0);
    // When shrinking from 10 rows to 7, this slot still holds the old row 8 and must be blanked to
    // serve as the closing row.
    rivit[size_t(n) + 1] = RunkoRivi();
    tasot[size_t(n) + 1] = 0;
}

TpRunko LueTpRunko(const QString& polku)
{
    TpRunko runko;
    runko.Aseta(LueRunkotiedosto(polku).rivit);
    return runko;
}
