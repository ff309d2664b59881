/*
 * Computes the comparison blocks of the grid from blocks that are already filled. LaskeTpVertailu
 * picks the routine for a type; the routine hands KaySolut a small function for one cell, and
 * KaySolut does the walking, the bounds check, the progress steps and the error guard. Amounts are
 * handled as whole cents, with Prosentti doing the rounding, except in the currency conversion,
 * which uses floating point. Routines whose base comes from a frame row fetch it before the walk
 * and write nothing when there is none.
 */
#include "statements/tpvertailusarakkeet.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "periods/rahayksikko.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpedistys.h"
#include "statements/tpmoottori.h"

#include <optional>

namespace {

// Row types that mark the base rows. They are compared exactly after trimming, so a different
// letter case does not match.
const QString kVertailusumma = QStringLiteral("vertailusumma");
const QString kNollaus = QStringLiteral("nollaus");
const QString kSumma = QStringLiteral("summa");

// 100 x osoittaja / nimittaja in cents, halves away from zero.
qint64 Prosentti(qint64 osoittaja, qint64 nimittaja)
{
    // The factor 10000 is 100 for percent times 100 for cents; 128 bits keep the product and its
    // doubling from overflowing. The divisor must not be zero, which the callers rule out.
    __int128 o = static_cast<__int128>(osoittaja) * 10000;
    __int128 n = nimittaja;
    if (n < 0) {
        o = -o;
        n = -n;
    }
    // Adding half the divisor before a truncating division rounds to the nearest: 2 of 3 gives
    // (40000 + 3) / 6 = 6667, that is 66.67. A negative value is turned positive first, since the
    // division truncates toward zero, so -2 of 3 gives -6667.
    const __int128 q = o >= 0 ? (2 * o + n) / (2 * n) : -((-2 * o + n) / (2 * n));
    return static_cast<qint64>(q);
}

// Walks rows 1..R and level columns k = 0..L-2. `solu` gets the row and k
// and returns the target text, or nothing to leave the cell. Every column
// read or written must lie in the grid, else the coding warning names the row.
template <class F>
void KaySolut(TpTaulukko& t, int R, int T, std::initializer_list<int> lahteet, int L, long vaihe, const char* rutiini,
              F&& solu)
{
    Suojaa(vaihe, QString(), QString::fromLatin1(rutiini), [&] {
        for (int i = 1; i <= R; ++i) {
            for (int k = 0; k <= L - 2; ++k) {
                // Checked before `solu` runs, so the cell functions can index the grid without
                // tests of their own. The first column outside ends the whole walk; cells written
                // before it stay.
                bool sisalla = t.Sisalla(i, T + k);
                for (int X : lahteet) sisalla = sisalla && t.Sisalla(i, X + k);
                if (!sisalla) {
                    NaytaKoodausvirhe(i);
                    return;
                }
                if (std::optional<QString> arvo = solu(i, k)) t(i, T + k) = *arvo;
            }
            KasvataEdistyspalkkia();
        }
    });
}

// The turnover of block A: the level-2 cell of the one "vertailusumma" row;
// nothing after the message when it cannot be had.
std::optional<qint64> Liikevaihto(const TpRunko& runko, const TpTaulukko& t, int R, int A, int L)
{
    int maara = 0, rivi = 0;
    for (int i = 1; i <= R; ++i)
        if (runko[i].Kerroin.trimmed() == kVertailusumma) {
            ++maara;
            if (!rivi) rivi = i;
        }
    if (maara != 1) {
        PalautaOsoitin();
        MsgBox(KielelleRuu(QStringLiteral("En voinut laskea kautta A prosentteina liikevaihdostaan, koska "
                                          "tilinpäätösrungossa oli ykkösestä poikkeava määrä "
                                          "'vertailusumma'-merkintöjä.")),
               vbInformation);
        return std::nullopt;
    }
    // Level 2 is the last column of a block: with L = 5 and A = 5 it is column 8. A cell outside
    // the grid counts as zero and leads to the message below.
    const qint64 lv = t.Sisalla(rivi, A + L - 2) ? t.Sentit(rivi, A + L - 2) : 0;
    if (lv == 0) {
        PalautaOsoitin();
        MsgBox(KielelleRuu(QStringLiteral(
                   "En voinut laskea kautta A prosentteina liikevaihdostaan, koska liikevaihto oli 0.")),
               vbInformation);
        return std::nullopt;
    }
    return lv;
}

}  // namespace

void LaskeTpErotuksetMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L)
{
    KaySolut(t, R, T, {A, B}, L, 344, "LaskeTpErotuksetMoneenSaraan", [&](int i, int k) -> std::optional<QString> {
        // An empty cell means no figure, not zero, so nothing is subtracted from it or by it.
        if (t(i, A + k).isEmpty() || t(i, B + k).isEmpty()) return std::nullopt;
        return TpMuotoile(t.Sentit(i, A + k) - t.Sentit(i, B + k));
    });
}

void LaskeTpYhtMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L)
{
    KaySolut(t, R, T, {A, B}, L, 20210330, "LaskeTpYhtMoneenSaraan", [&](int i, int k) -> std::optional<QString> {
        if (t(i, A + k).isEmpty() || t(i, B + k).isEmpty()) return std::nullopt;
        return TpMuotoile(t.Sentit(i, A + k) + t.Sentit(i, B + k));
    });
}

void LaskeTpProsentteinaMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L)
{
    KaySolut(t, R, T, {A, B}, L, 347, "LaskeTpProsentteinaMoneenSaraan",
             [&](int i, int k) -> std::optional<QString> {
                 // Zero is tested instead of empty text, because an empty cell reads as 0 cents.
                 // With A 200.00 and B 50.00 the result is 25.00.
                 const qint64 a = t.Sentit(i, A + k);
                 if (a == 0) return std::nullopt;
                 return TpMuotoile(Prosentti(t.Sentit(i, B + k), a));
             });
}

void LaskeTpProsEroMoneenSaraan(TpTaulukko& t, int R, int T, int A, int B, int L)
{
    KaySolut(t, R, T, {A, B}, L, 347, "LaskeTpProsEroMoneenSaraan", [&](int i, int k) -> std::optional<QString> {
        const qint64 b = t.Sentit(i, B + k);
        if (b == 0) return std::nullopt;
        // A 150.00 against B 100.00 gives 5000 x 10000 / 10000 = 5000, that is 50.00. An empty A
        // counts as zero and gives -100.00.
        return TpMuotoile(Prosentti(t.Sentit(i, A + k) - b, b));
    });
}

void LaskeTpProsLiikevaihdostaMoneenSaraan(const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int L)
{
    std::optional<qint64> lv;
    // The turnover is looked up once, under its own guard, before any cell is written, so all rows
    // share the same base.
    if (!Suojaa(348, QString(), QStringLiteral("LaskeTpProsLiikevaihdostaMoneenSaraan"),
                [&] { lv = Liikevaihto(runko, t, R, A, L); })
        || !lv)
        return;
    KaySolut(t, R, T, {A}, L, 348, "LaskeTpProsLiikevaihdostaMoneenSaraan",
             [&](int i, int k) -> std::optional<QString> {
                 if (t(i, A + k).isEmpty()) return std::nullopt;
                 return TpMuotoile(Prosentti(t.Sentit(i, A + k), *lv));
             });
}

void LaskeTpProsLvTasMoneenSaraan(const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int L)
{
    std::optional<qint64> lv;
    qint64 tase = 0;
    int jako = R + 1;  // no "nollaus": every row is income statement
    bool ok = false;
    Suojaa(348, QString(), QStringLiteral("LaskeTpProsLvTasMoneenSaraan"), [&] {
        lv = Liikevaihto(runko, t, R, A, L);
        if (!lv) return;
        for (int i = 1; i <= R; ++i)
            if (runko[i].Kerroin.trimmed() == kNollaus) {
                jako = i;
                break;
            }
        if (jako <= R) {
            int viimeinen = 0;
            // No break here: the last "summa" row of the whole frame wins, whereas the search
            // above stops at the first "nollaus".
            for (int i = 1; i <= R; ++i)
                if (runko[i].Kerroin.trimmed() == kSumma) viimeinen = i;
            tase = viimeinen && t.Sisalla(viimeinen, A + L - 2) ? t.Sentit(viimeinen, A + L - 2) : 0;
            if (tase == 0) {
                PalautaOsoitin();
                MsgBox(KielelleRuu(
                    QStringLiteral("En voinut laskea prosentteina taseen loppusummasta, koska se oli 0.")));
                return;
            }
        }
        ok = true;
    });
    if (!ok) return;
    KaySolut(t, R, T, {A}, L, 348, "LaskeTpProsLvTasMoneenSaraan", [&](int i, int k) -> std::optional<QString> {
        if (t(i, A + k).isEmpty()) return std::nullopt;
        // With "nollaus" on row 40, rows 1 to 39 are divided by the turnover and rows from 40 on
        // by the balance-sheet total. Without one, jako is R + 1, so tase, still 0, never becomes
        // the divisor.
        return TpMuotoile(Prosentti(t.Sentit(i, A + k), i < jako ? *lv : tase));
    });
}

void LaskeTpVastaRahassa(TpTaulukko& t, int R, int T, int A, int L, const QString& rahayksikko)
{
    // An empty currency text, which TpKaudenRahayksikko gives for a period without the field, is
    // not "mk" and so multiplies.
    const bool markkoja = rahayksikko.compare(QLatin1String("mk"), Qt::CaseInsensitive) == 0;
    const double kerroin = fe_Muuntokerroin();
    KaySolut(t, R, T, {A}, L, 349, "LaskeTpVastaRahassa", [&](int i, int k) -> std::optional<QString> {
        if (t(i, A + k).isEmpty()) return std::nullopt;
        const double a = double(t.Sentit(i, A + k)) / 100.0;
        return RahaTeksti(markkoja ? a / kerroin : a * kerroin);
    });
}

void LaskeTpVertailu(TpVertailuTyyppi tyyppi, const TpRunko& runko, TpTaulukko& t, int R, int T, int A, int B,
                     int L, const QString& rahayksikkoA)
{
    // T, A and B are first columns, not block numbers. The types that read A alone do not pass B
    // on, so B may then lie outside the grid.
    switch (tyyppi) {
    case TpVertailuTyyppi::Ei: break;
    case TpVertailuTyyppi::Erotus: LaskeTpErotuksetMoneenSaraan(t, R, T, A, B, L); break;
    case TpVertailuTyyppi::BProsA: LaskeTpProsentteinaMoneenSaraan(t, R, T, A, B, L); break;
    case TpVertailuTyyppi::ProsLiikevaihto: LaskeTpProsLiikevaihdostaMoneenSaraan(runko, t, R, T, A, L); break;
    case TpVertailuTyyppi::VastaRaha: LaskeTpVastaRahassa(t, R, T, A, L, rahayksikkoA); break;
    case TpVertailuTyyppi::MuutosPros: LaskeTpProsEroMoneenSaraan(t, R, T, A, B, L); break;
    case TpVertailuTyyppi::Summa: LaskeTpYhtMoneenSaraan(t, R, T, A, B, L); break;
    }
}

bool OnkoSarakeProsentteja(const TpTaulukko& t, int c)
{
    // Goes by the cell texts, not by the comparison type; a column outside the grid gives false.
    for (int i = 1; i <= t.Riveja(); ++i)
        if (t.Sisalla(i, c) && t(i, c).contains(QLatin1Char('%'))) return true;
    return false;
}
