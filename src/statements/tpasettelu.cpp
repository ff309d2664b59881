/*
 * Picks the text edges, number column edges, orientation and font size for a statement and applies
 * them to the printer. The layout builders join L + 1 text edges and the right edges of the number
 * columns into one vector x, so that Sarake finds grid column c at x[L + c]; a text list of
 * another length would shift the number columns. For a comparison the multi-column table is tried
 * first and the single-column one takes over on a miss. Printer state changes in TpAsetaKirjoitin,
 * after a layout has been found.
 */
#include "statements/tpasettelu.h"

#include "common/kaannos.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

#include <algorithm>

namespace {

// teksti holds L + 1 edges and luvut holds sarakkeita * (L - 1) right edges, block after block.
// For L = 4 with 2 columns that is 5 text edges and 6 number edges, so the second block starts at
// grid column 4, at 21.5 cm.
struct MonisarakeRivi {
    int L, sarakkeita, suunta;
    double koko;
    std::vector<double> teksti, luvut;
};

const std::vector<MonisarakeRivi>& Monisaraiset()
{
    static const std::vector<MonisarakeRivi> t = {
        {3, 1, Pysty, 11, {1.5, 1.5, 2, 2.5}, {13, 17.5}},
        {3, 2, Pysty, 10, {1.5, 1.5, 2, 2.5}, {10, 12.5, 16, 18.5}},
        {3, 3, Vaaka, 8, {1, 1, 1.5, 2}, {11.5, 14, 18, 20.5, 24.5, 27}},
        {3, 4, Vaaka, 8, {1, 1, 1.5, 2}, {9, 11, 14.5, 16.5, 20, 22, 25.5, 27.5}},
        {4, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3}, {11, 14, 17}},
        {4, 2, Vaaka, 10, {1, 1, 1.5, 2, 2.5}, {11, 14, 17, 21.5, 24.5, 27.5}},
        {4, 3, Vaaka, 8, {1, 1, 1.5, 2, 2.5}, {9, 11, 13, 16.5, 18.5, 20.5, 24, 26, 28}},
        {5, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3, 3.5}, {11, 13.5, 16, 18.5}},
        {5, 2, Vaaka, 8, {1, 1, 1.5, 2, 2.5, 3}, {10, 12, 14, 16, 22, 24, 26, 28}},
        {6, 1, Pysty, 10, {1.5, 1.5, 2, 2.5, 3, 3.5, 4}, {11, 13, 15, 17, 19}},
        {6, 2, Vaaka, 7, {1, 1, 1.5, 2, 2.5, 3, 3.5}, {10, 11.8, 13.6, 15.4, 17.2, 20.8, 22.6, 24.4, 26.2, 28}},
        {7, 1, Pysty, 10, {1.5, 1.5, 1.8, 2.1, 2.4, 2.7, 3, 3.3}, {10.5, 12.2, 13.9, 15.6, 17.3, 19}},
        {7, 2, Vaaka, 7, {1.5, 1.5, 1.8, 2.1, 2.4, 2.7, 3, 3.3},
         {10, 11.4, 12.8, 14.2, 15.6, 17, 21, 22.4, 23.8, 25.2, 26.6, 28}},
    };
    return t;
}

// Row n - 1 serves n statement columns and has n right edges. The limit of 8 in
// TpYksisarakeTaulukosta must match the number of rows, because the row is indexed without a
// further check.
const std::vector<std::vector<double>>& YksisarLuvut()
{
    static const std::vector<std::vector<double>> t = {
        {16},
        {13, 18},
        {11, 14.5, 18},
        {12, 17, 22, 27},
        {11, 15, 19, 23, 27},
        {10, 13.5, 17, 20.5, 24, 27.5},
        {9.5, 12.5, 15.5, 18.5, 21.5, 24.5, 27.5},
        {9.5, 12, 14.5, 17, 19.5, 22, 24.5, 27},
    };
    return t;
}

std::vector<double> YksisarTekstit(int L)
{
    switch (L) {
    case 3: return {1, 1, 1.5, 2};
    case 4: return {1, 1, 1.5, 2, 2.5};
    case 5: return {1, 1, 1.5, 2, 2.5, 3};
    case 6: return {1, 1, 1.4, 1.8, 2.2, 2.6, 3};
    case 7: return {1, 1, 1.3, 1.6, 1.9, 2.2, 2.5, 2.8};
    default: return TpYleisetTekstireunat(L);
    }
}

}  // namespace

std::vector<double> TpYleisetTekstireunat(int L)
{
    std::vector<double> x;
    for (int l = 0; l <= std::max(L, 0); ++l) x.push_back(l <= 1 ? 1.0 : 1.0 + 0.5 * (l - 1));
    return x;
}

TpAsettelu TpSyvyydenAsettelu(int L)
{
    TpAsettelu a;
    a.perusKoko = 11;
    switch (L) {
    case 5:
        a.x = {1.5, 1.5, 2, 2.5, 3, 3.5, 11, 13.5, 16, 18.5};
        break;
    case 6:
        a.x = {1.0, 1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 10.2, 12.4, 14.6, 16.8, 19.0};
        break;
    case 7:
        a.x = {1.0, 1.0, 1.3, 1.6, 1.9, 2.2, 2.5, 2.8, 9.5, 11.4, 13.3, 15.2, 17.1, 19.0};
        break;
    default: {
        a.x = TpYleisetTekstireunat(L);
        const int n = std::max(L - 1, 0);
        // Steps of 4 cm back from 16 stay at or above 8 while n is at most 3: L = 4 gives 8, 12
        // and 16. With L = 8 the first of 7 columns would land at -8, so they are spread from 8 to
        // 16 with 8/6 cm between them.
        const bool vali4 = 16.0 - 4.0 * (n - 1) >= 8.0;
        for (int c = 1; c <= n; ++c)
            a.x.push_back(vali4 || n == 1 ? 16.0 - 4.0 * (n - c) : 8.0 + 8.0 * (c - 1) / (n - 1));
        // Leaves before the portrait and size 10 settings below, which belong to the depths with a
        // table of their own.
        return a;
    }
    }
    a.suunta = Pysty;
    a.perusKoko = 10;
    return a;
}

std::optional<TpAsettelu> TpMonisarakeTaulukosta(int sarakkeita, int L)
{
    for (const MonisarakeRivi& r : Monisaraiset()) {
        if (r.L != L || r.sarakkeita != sarakkeita) continue;
        TpAsettelu a;
        a.monisarakkeinen = true;
        a.suunta = r.suunta;
        a.perusKoko = r.koko;
        a.x = r.teksti;
        a.x.insert(a.x.end(), r.luvut.begin(), r.luvut.end());
        return a;
    }
    return std::nullopt;
}

std::optional<TpAsettelu> TpYksisarakeTaulukosta(int sarakkeita, int L)
{
    if (sarakkeita < 1 || sarakkeita > 8) return std::nullopt;
    TpAsettelu a;
    a.monisarakkeinen = false;
    a.suunta = sarakkeita <= 3 ? Pysty : Vaaka;
    a.perusKoko = sarakkeita <= 3 ? 10 : 8;
    a.x = YksisarTekstit(L);
    const auto& luvut = YksisarLuvut()[size_t(sarakkeita - 1)];
    a.x.insert(a.x.end(), luvut.begin(), luvut.end());
    return a;
}

void TpAsetaKirjoitin(const TpAsettelu& a)
{
    if (a.suunta == Pysty) AsetaTulostusPystysuuntaan();
    if (a.suunta == Vaaka) AsetaTulostusVaakasuuntaan();
    se_AsetaSenttimetrit();
    FonttiNormaaliksi();
    // The step can be negative and a stored one may lie outside the list's -4 .. +4, hence the
    // floor: a step of -8 on base size 7 gives -1 and is raised to 1.
    Printer().FontSize = std::max(1.0, gTslTaseFonttiMuutos + a.perusKoko);
    se_AsetaSenttimetrit();
}

std::optional<TpAsettelu> AsetaKirjoitinYksisarTpVertailuun(int sarakkeita, int L)
{
    const auto a = TpYksisarakeTaulukosta(sarakkeita, L);
    if (!a) {
        MsgBox(KielelleRuu(QStringLiteral("Yksisaraiseen tulosteeseen mahtuu enintään 8 saraketta.")), vbExclamation);
        return std::nullopt;
    }
    TpAsetaKirjoitin(*a);
    return a;
}

std::optional<TpAsettelu> AsetaKirjoitinTpVertailuun(int sarakkeita, int L)
{
    // A miss is an ordinary case, such as 4 columns at L = 4. monisarakkeinen in the result tells
    // which layout was applied, and with it whether a statement column takes L - 1 grid columns or
    // one.
    if (const auto a = TpMonisarakeTaulukosta(sarakkeita, L)) {
        TpAsetaKirjoitin(*a);
        return a;
    }
    return AsetaKirjoitinYksisarTpVertailuun(sarakkeita, L);
}

bool ValitseSaraisuus(int B, int L, bool yksisarValittu, bool hiljaa)
{
    if (yksisarValittu) return false;
    // The table itself is not consulted: B = 2 with L = 8 counts as fitting although the table
    // ends at 7 levels, and AsetaKirjoitinTpVertailuun then falls back to a single column.
    const bool mahtuu = B < 5 && !(B == 4 && L > 3) && !(B == 3 && L > 4);
    if (!mahtuu && !hiljaa)
        MsgBox(KielelleRuu(QStringLiteral("Ei mahdu monisaraisesti, tulostan yksisaraisesti.")), vbInformation);
    return mahtuu;
}

bool ValitseSaraisuusProsVert(int B, int L, bool hiljaa) { return ValitseSaraisuus(B, L, false, hiljaa); }
