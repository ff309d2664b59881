/*
 * Fills one column block of the grid according to a frame's row types. Laskija walks the rows from
 * the top, and sums and subtotals read cells that earlier rows wrote, so the order of the rows
 * matters. LaskeTpLuvutMoneenSaraan drives it and walks a second time when the profit or loss is
 * shown above the row that computes it. A figure without a valid column is thrown as Koodausvirhe
 * and turned into a warning there. The remaining functions classify rows and translate their
 * texts.
 */
#include "statements/tpmoottori.h"

#include "chart/runkosaannot.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpedistys.h"

#include <optional>

namespace {

const QString kSumma = QStringLiteral("summa");
const QString kVertailusumma = QStringLiteral("vertailusumma");
const QString kLaske = QStringLiteral("laske voitto/tappio");
const QString kNayta = QStringLiteral("näytä voitto/tappio");
const QString kNollaus = QStringLiteral("nollaus");
const QString kLohkoAlkaa = QStringLiteral("lohko alkaa");
const QString kLohkoPaattyy = QStringLiteral("lohko päättyy");

struct Koodausvirhe {
    int rivi;
};

// Profit or loss rows are not skipped, so a "näytä" figure counts in the sums below it like an
// account.
bool SummastaOhitettava(const QString& k)
{
    return k == kSumma || k == kVertailusumma || k == kLohkoAlkaa || k == kLohkoPaattyy;
}

struct Kierros {
    std::optional<QString> laskettu;  // the block's "laske" text
    bool naytaEnnenLaskea = false;    // a "näytä" row came before any "laske"
};

class Laskija {
public:
    Laskija(TpRunko& r, TpTaulukko& t, TpTilit& tilit, int R, int L, int F)
        : r_(r), t_(t), tilit_(tilit), R_(R), L_(L), F_(F)
    {
    }

    // One walk of the block. `ennalta` is the profit or loss shown by
    // "näytä" rows before the block's own "laske" row.
    Kierros Kay(const QString& ennalta, bool edisty)
    {
        Kierros k;
        int n = 1;
        // In cents, gathered from leaf accounts and "näytä" rows; a "nollaus" row does not touch
        // it.
        qint64 A = 0;
        for (int i = 1; i <= R_; ++i) {
            const RunkoRivi& rivi = r_[i];
            const QString& tyyppi = rivi.Kerroin;
            const int l = r_.Taso(i);
            if (tyyppi == kNayta) {
                QString teksti = k.laskettu ? *k.laskettu : ennalta;
                if (!k.laskettu) k.naytaEnnenLaskea = true;
                solu(i, l) = teksti;
                A += SentitTekstista(teksti);
            } else if (tyyppi == kNollaus) {
                n = i;
            } else if ((tyyppi == kSumma || tyyppi == kVertailusumma) && n < i) {
                // The row's own level picks the column, so a level-2 sum adds the level-2 cells
                // above it and does not count the deeper accounts again.
                const int c = sarake(i, l);
                t_(i, c) = TpMuotoile(Summa(n, i, c));
            } else if (tyyppi == kLohkoAlkaa) {
                A = 0;
            } else if (tyyppi == kLohkoPaattyy) {
                solu(i, l) = TpMuotoile(A);
            } else if (tyyppi == kLaske && n < i) {
                const int c = sarake(i, l);
                t_(i, c) = TpMuotoile(Summa(n, i, c));
                k.laskettu = t_(i, c);
            }
            // Leaf account row.
            if (!rivi.pieninTili.isEmpty() && (tyyppi == QLatin1String("1") || tyyppi == QLatin1String("-1"))
                && l >= r_.Taso(i + 1)) {
                // Reached only when the next row is no deeper, so a range on a heading is not
                // added on top of the accounts beneath it.
                const TpHaku h = tilit_.Hae(JasennaTilikentta(rivi.pieninTili, rivi.suurinTili));
                QString& s = solu(i, l);
                if (h.osumia > 0) {
                    // A credit balance of 500,00 comes as -500,00 and shows as 500,00 on a "-1"
                    // row; the accumulator takes the turned sign too.
                    const qint64 V = tyyppi == QLatin1String("-1") ? -h.sentit : h.sentit;
                    s = TpMuotoile(V);
                    A += V;
                } else {
                    s = TpMuotoile(0);
                }
            }
            // Subtotals into the group's last row.
            if (i < R_ && l > 2 && r_.Taso(i + 1) < l) {
                // Rows below level 2 are looked past, since a text line between two accounts of
                // one level must not close their group. At the frame's end the groups close down
                // to level 2.
                int j = i + 1;
                while (r_.Taso(j) < 2 && j < R_) ++j;
                const int g = j == R_ ? 2 : r_.Taso(j);
                // One step per level: from level 5 to a next row on level 3, the first step adds
                // level 5 into 4, and the second adds level 4, with the cell just written, into 3.
                for (int kk = 0; kk <= l - g - 1; ++kk) {
                    const int lahde = sarake(i, l - kk);
                    const int kohde = sarake(i, l - kk - 1);
                    qint64 S = 0;
                    // Adds upwards until the target column holds something, such as the previous
                    // group's total. Accounts of 10, 20 and 30 beside empty target cells give 60.
                    for (int rr = i; rr >= 2 && t_(rr, kohde).isEmpty(); --rr) S += t_.Sentit(rr, lahde);
                    t_(i, kohde) = TpMuotoile(S);
                }
            }
            if (edisty) KasvataEdistyspalkkia();
        }
        return k;
    }

    // Needed before a second walk, because figures left by the first would stop the upward
    // subtotal scans too early. Other blocks' columns are not touched.
    void TyhjennaLohko()
    {
        for (int i = 1; i <= R_; ++i)
            for (int c = F_; c <= F_ + L_ - 2; ++c)
                if (t_.Sisalla(i, c)) t_(i, c).clear();
    }

private:
    int sarake(int i, int l) const
    {
        const int c = tpSarake(F_, L_, l);
        if (l < 2 || !t_.Sisalla(i, c)) throw Koodausvirhe{i};
        return c;
    }
    QString& solu(int i, int l) { return t_(i, sarake(i, l)); }

    qint64 Summa(int n, int i, int c) const
    {
        qint64 S = 0;
        for (int j = n; j < i; ++j)
            if (!SummastaOhitettava(r_[j].Kerroin)) S += t_.Sentit(j, c);
        return S;
    }

    TpRunko& r_;
    TpTaulukko& t_;
    TpTilit& tilit_;
    const int R_, L_, F_;
};

}  // namespace

void NaytaKoodausvirhe(int rivi)
{
    PalautaOsoitin();
    const QString viesti = QStringLiteral("Indeksi alueen ulkopuolella") + QStringLiteral("\n\n")
                           + KielelleRuu(QStringLiteral("Virhe on luultavasti tilinpäätösrungon koodauksessa "))
                           + KielelleRuu(QStringLiteral("rivin ")) + QString::number(rivi)
                           + KielelleRuu(QStringLiteral(" tienoilla. Vertaa mallitilirunkoihin "))
                           + KielelleRuu(QStringLiteral("tai tutki käyttöohjetta. Onko esim. tekstiotsikon "))
                           + KielelleRuu(QStringLiteral("alussa väärä määrä tähtiä?"));
    MsgBox(viesti, vbExclamation);
}

bool LaskeTpLuvutMoneenSaraan(TpRunko& runko, TpTaulukko& taulukko, TpTilit& tilit, int R, int L, int F, int m1,
                              int m2)
{
    bool valmis = false;
    Suojaa(345, QString(), QStringLiteral("LaskeTpLuvutMoneenSaraan"), [&] {
        // Kay compares the types exactly, so surrounding blanks must go first; the caller's frame
        // keeps the trimmed types.
        for (RunkoRivi& rivi : runko.rivit) rivi.Kerroin = rivi.Kerroin.trimmed();
        if (R > runko.R) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Indeksi alueen ulkopuolella"));
        tilit.ValitseKuukaudet(m1, m2);
        Laskija laskija(runko, taulukko, tilit, R, L, F);
        try {
            const Kierros eka = laskija.Kay(QString(), true);
            // A frame that shows the result but never computes it is walked only once.
            if (eka.naytaEnnenLaskea && eka.laskettu) {
                // A balance sheet before the income statement: walk the block
                // again with its own result known.
                laskija.TyhjennaLohko();
                laskija.Kay(*eka.laskettu, false);
            }
            valmis = true;
        } catch (const Koodausvirhe& v) {
            NaytaKoodausvirhe(v.rivi);
        }
    });
    if (!valmis) PalautaOsoitin();
    return valmis;
}

bool OnkoPelkkaaNollaa(const TpTaulukko& t, int i)
{
    for (int c = 1; c <= t.Sarakkeita(); ++c)
        if (t.Sentit(i, c) != 0) return false;
    return true;
}

bool OnkoSaldotNollia(const TpRunko& runko, const TpTaulukko& t, int i, int L)
{
    const int l = runko.Taso(i);
    // Also keeps the loop's step L - 1 from being zero, which would never end it.
    if (L < 2) return true;
    // With L = 5, a level-3 row is read in columns 3, 7, 11 and so on, one per block.
    for (int c = L - l + 1; c <= t.Sarakkeita(); c += L - 1)
        if (c >= 1 && t.Sentit(i, c) != 0) return false;
    return true;
}

bool OllaanTilienTasolla(const TpRunko& runko, int i)
{
    return OnTilienTasolla(i, runko.R + 1, [&](int j) { return runko.Taso(j); });
}

bool OllaanVikallaTililla(const TpRunko& runko, int i)
{
    return OllaanTilienTasolla(runko, i) && runko.Taso(i + 1) < runko.Taso(i);
}

QString KaannaRunkorivinTeksti(const QString& teksti)
{
    const int tahdet = tahtienMaara(teksti);
    return teksti.left(tahdet) + KielellePap(teksti.mid(tahdet));
}
