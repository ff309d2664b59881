/*
 * Thins and reorders a computed statement in place, keeping frame rows and grid rows in step.
 * PoistaNollarivitTP judges the rows on a copy of the grid where group totals have moved to their
 * headings, packs the kept rows to the top and hands over to KaannaTaseEnsin. That function
 * rebuilds the statement around the first "nollaus" row, following gVainTsl, gVainTase and the
 * order asked for. MaxRivejaVainTaseTsl then tells where the printable part ends.
 */
#include "statements/tpnollarivit.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "statements/tptila.h"

#include <vector>

namespace {

bool OnSummarivi(const QString& k)
{
    return k == QLatin1String("summa") || k == QLatin1String("vertailusumma") || k == QLatin1String("laske voitto/tappio");
}
bool OnNayta(const QString& k) { return k == QStringLiteral("näytä voitto/tappio"); }
bool Pidettava(const RunkoRivi& r) { return r.Teksti.endsWith(QLatin1Char('#')); }
bool TekstitTyhjia(const RunkoRivi& r) { return r.Teksti.isEmpty() && r.pieninTili.isEmpty() && r.suurinTili.isEmpty(); }

// The keep marks of the "#" rows and the values they read as.
const QString kMerkkiNolla = QStringLiteral("0,0001");
// Kept apart from the zero mark so that an empty cell can be restored as empty and not as "0,00".
const QString kMerkkiTyhja = QStringLiteral("0,0002");
constexpr double kMerkkiNollaArvo = 0.0001;
constexpr double kMerkkiTyhjaArvo = 0.0002;

// Exact reading: a keep mark is not zero, though it rounds to zero cents.
bool OnNolla(const QString& solu) { return solu.isEmpty() || fe_yleisval(solu) == 0; }

bool Erittelytili(const TpNollaAsetukset& a, const QString& tili)
{
    return a.erittelytilit && a.erittelytilit->contains(tili);
}

}  // namespace

// The breakdown list stays null here; a caller that sets it must keep the set alive, as only a
// pointer is held.
TpNollaAsetukset TpNollaAsetuksetTiedostoista()
{
    TpNollaAsetukset a;
    a.tulostaNollarivit = TulostetaankoNollarivit();
    a.nollatulosTaseeseen = NollatulosTaseeseen();
    a.taseEnsin = TaseEnsin();
    return a;
}

QSet<QString> ErittelyTilit(Tietokanta& db)
{
    QSet<QString> tilit;
    Lukija l(db, QStringLiteral("SELECT Tilinumero, Oletusdebet FROM Tilikartta"));
    while (l.Seuraava())
        if (!l.OnNull(1) && !l.Teksti(1).isEmpty()) tilit.insert(l.Teksti(0));
    return tilit;
}

void PoistaNollarivitTP(TpRunko& runko, TpTaulukko& t, int& R, int L, int B, const TpNollaAsetukset& a)
{
    Suojaa(7246, QStringLiteral("Tilinpaa"), QStringLiteral("PoistaNollarivitTP"), [&] {
        // Leaves only the lambda, so the reordering after it still runs.
        if (a.tulostaNollarivit) return;
        const int C = t.Sarakkeita();
        // Column of level l in block k: with L = 5, level 3 is column 3 in block 1 and column 7 in
        // block 2. A result outside 1..C means that the level has no column.
        auto omaSarake = [&](int k, int l) { return (k - 1) * (L - 1) + L - l + 1; };
        // Rows ending with "#" always print: their zero cells get the mark
        // "0,0001" and their empty cells "0,0002", so they have figures
        // everywhere. The marks travel with the figures: a heading whose group
        // total is written in such a row takes the mark as its total and stays
        // too. The zero tests below read cells exactly, so a mark is not zero.
        for (int i = 1; i <= R; ++i) {
            if (!Pidettava(runko[i])) continue;
            for (int c = 1; c <= C; ++c) {
                QString& s = t(i, c);
                if (s.isEmpty()) s = kMerkkiTyhja;
                else if (OnNolla(s)) s = kMerkkiNolla;
            }
        }
        // The zero tests read this copy, while the figures to print stay in t.
        TpTaulukko kopio = t;
        // A group's total belongs to its heading for the zero test.
        for (int i = 1; i <= R; ++i) {
            const int l = runko.Taso(i);
            const QString& k = runko[i].Kerroin;
            if (l <= 1 || OnSummarivi(k) || l > L) continue;
            bool tyhja = !(OnNayta(k) && a.nollatulosTaseeseen);
            for (int c = 1; tyhja && c <= C; ++c) tyhja = t(i, c).isEmpty();
            if (!tyhja) continue;
            // Block 1 decides which row holds the total, and the other blocks follow it. A heading
            // in row 4 whose group ends in row 7 takes row 7's cell of the heading's level in each
            // block.
            const int oma = omaSarake(1, l);
            if (oma < 1 || oma > C) continue;
            for (int j = i + 1; j <= R; ++j) {
                if (t(j, oma).isEmpty()) continue;
                for (int b = 1; b <= B; ++b) {
                    const int c = omaSarake(b, l);
                    if (c < 1 || c > C) continue;
                    kopio(i, c) = t(j, c);
                    kopio(j, c).clear();
                }
                break;
            }
        }
        // The rows to drop.
        std::vector<char> pois(size_t(R) + 2, 0);
        for (int i = 1; i <= R; ++i) {
            const int l = runko.Taso(i);
            const RunkoRivi& r = runko[i];
            // A "#" row stays even where a heading of its own level took its mark.
            if (l <= 1 || Pidettava(r) || OnSummarivi(r.Kerroin)) continue;
            if (OnNayta(r.Kerroin) && a.nollatulosTaseeseen) continue;
            bool nolla = true;
            for (int b = 1; nolla && b <= B; ++b) {
                // Only the own-level figure is tested: a zero account may go even if its row also
                // carries a group total, which the removal below saves.
                const int c = omaSarake(b, l);
                if (c >= 1 && c <= C) nolla = OnNolla(kopio(i, c));
            }
            if (!nolla) continue;
            // A single account on the breakdown list stays even at zero; a range of accounts does
            // not get this exception.
            if (a.erittelytilit && !r.pieninTili.isEmpty() && r.pieninTili == r.suurinTili
                && Erittelytili(a, r.pieninTili))
                continue;
            bool syvemmalla = false;
            // A zero heading can have figures beneath it, as when 100,00 and -100,00 cancel out,
            // and is then kept. The scan ends at the first row that is no deeper. In the breakdown
            // mode listed accounts are looked for instead of figures.
            for (int j = i + 1; j <= R && runko.Taso(j) > l && !syvemmalla; ++j) {
                if (a.erittelytilit) {
                    syvemmalla = Erittelytili(a, runko[j].pieninTili);
                } else {
                    for (int c = 1; !syvemmalla && c <= C; ++c) syvemmalla = !OnNolla(kopio(j, c));
                }
            }
            if (!syvemmalla) pois[size_t(i)] = 1;
        }
        // Remove them top to bottom; a dropped row's figures move to the row above.
        int poistettu = 0;
        std::vector<int> lahteet;
        for (int i = 1; i <= R; ++i) {
            if (!pois[size_t(i)]) {
                lahteet.push_back(i);
                continue;
            }
            ++poistettu;
            if (lahteet.empty()) continue;
            // A group's total stands in its last row, which may itself be dropped. If row 6 has a
            // zero account but the total 100,00, that cell moves to row 5, the nearest kept row.
            // Zero cells are not moved, so they overwrite nothing.
            const int ylla = lahteet.back();
            for (int c = 1; c <= C; ++c)
                if (!OnNolla(t(i, c))) t(ylla, c) = t(i, c);
        }
        int kohde = 0;
        // The target never passes the source, so copying in rising order overwrites no row still
        // to be read.
        for (int lahde : lahteet) {
            ++kohde;
            if (kohde == lahde) continue;
            runko.AsetaRivi(kohde, runko[lahde]);
            for (int c = 1; c <= C; ++c) t(kohde, c) = t(lahde, c);
        }
        for (int i = kohde + 1; i <= R; ++i) {
            runko.AsetaRivi(i, RunkoRivi());
            for (int c = 1; c <= C; ++c) t(i, c).clear();
        }
        R -= poistettu;
        // The marks go: "0,00" where the row had a zero, nothing where it had no figure.
        for (int i = 1; i <= R; ++i) {
            if (!Pidettava(runko[i])) continue;
            for (int c = 1; c <= C; ++c) {
                QString& s = t(i, c);
                if (s.isEmpty()) continue;
                // A figure moved in from a dropped row has replaced the mark and stays as it is.
                const double v = fe_yleisval(s);
                if (v == kMerkkiNollaArvo) s = QStringLiteral("0,00");
                else if (v == kMerkkiTyhjaArvo) s.clear();
            }
        }
    });
    KaannaTaseEnsin(runko, t, R, a.taseEnsin);
}

void KaannaTaseEnsin(TpRunko& runko, TpTaulukko& t, int& R, bool taseEnsin)
{
    Suojaa(4446, QString(), QStringLiteral("KaannaTaseEnsin"), [&] {
        int N = 0;
        for (int i = 1; i <= R && N == 0; ++i)
            if (runko[i].Kerroin.trimmed() == QLatin1String("nollaus")) N = i;
        if (N == 0) return;
        // Start of the balance sheet, with at most one blank row kept before it: "nollaus" in row
        // 10 and blanks in rows 11 to 13 give b = 13.
        int b = N + 1;
        while (b < R && TekstitTyhjia(runko[b]) && TekstitTyhjia(runko[b + 1])) ++b;
        // Last income statement row, found by stepping back over blank rows and separators; 0 when
        // nothing precedes them.
        int a = N;
        while (a >= 1 && TekstitTyhjia(runko[a])
               && (runko[a].Kerroin.isEmpty() || runko[a].Kerroin == QLatin1String("sivunvaihto")
                   || runko[a].Kerroin == QLatin1String("nollaus")))
            --a;
        const int C = t.Sarakkeita();
        struct Rivi {
            RunkoRivi runko;
            QStringList solut;
        };
        auto rivi = [&](int i) {
            Rivi r{runko[i], {}};
            for (int c = 1; c <= C; ++c) r.solut << t(i, c);
            return r;
        };
        auto tyhja = [&](const QString& tyyppi) {
            Rivi r;
            r.runko.Kerroin = tyyppi;
            for (int c = 1; c <= C; ++c) r.solut << QString();
            return r;
        };
        // Built in full before anything is written back, since the two parts would otherwise
        // overwrite each other.
        std::vector<Rivi> uudet;
        auto lisaa = [&](int eka, int vika) {
            for (int i = eka; i <= vika; ++i) uudet.push_back(rivi(i));
        };
        if (taseEnsin) {
            if (!gVainTsl) {
                lisaa(b, R);
                if (!gVainTase) uudet.push_back(tyhja(QStringLiteral("sivunvaihto")));
                uudet.push_back(tyhja(QStringLiteral("nollaus")));
            }
            if (!gVainTase) lisaa(1, a);
        } else {
            if (gVainTase) {
                // The last income statement row is reused under a new type, so its text and
                // figures stand before the balance sheet.
                if (a >= 1) {
                    Rivi r = rivi(a);
                    r.runko.Kerroin = QStringLiteral("tase alkaa");
                    uudet.push_back(r);
                }
                uudet.push_back(tyhja(QStringLiteral("nollaus")));
            } else {
                lisaa(1, a);
            }
            // With neither part chosen alone, the separators are copied too and rows 1..R come out
            // unchanged.
            if (!gVainTase && !gVainTsl) lisaa(a + 1, b - 1);
            if (!gVainTsl) lisaa(b, R);
        }
        const int kirjoitettu = int(uudet.size());
        // The swap can need more rows than there were: R = 40, a = 20 and b = 22 give 19 + 2 + 20
        // = 41.
        const int tilaa = std::max(R, kirjoitettu);
        if (tilaa > runko.R) runko.Mitoita(tilaa);
        if (tilaa > t.Riveja()) t.MitoitaRivit(tilaa);
        for (int i = 1; i <= tilaa; ++i) {
            const bool on = i <= kirjoitettu;
            runko.AsetaRivi(i, on ? uudet[size_t(i - 1)].runko : RunkoRivi());
            for (int c = 1; c <= C; ++c) t(i, c) = on ? uudet[size_t(i - 1)].solut[c - 1] : QString();
        }
        // Here R takes the new length and the choices are used up. In the other branch R stays,
        // with emptied rows at the end when a part was left out.
        if (taseEnsin) {
            R = kirjoitettu;
            gVainTsl = 0;
            gVainTase = 0;
        }
    });
}

int MaxRivejaVainTaseTsl(const TpRunko& runko, int R)
{
    int tulos = 0;
    Suojaa(9185, QStringLiteral("tilinpaa"), QStringLiteral("MaxRivejaVainTaseTsl"), [&] {
        for (int i = R; i >= 1; --i) {
            const RunkoRivi& r = runko[i];
            if (r.Tyhja()) continue;
            const QString k = r.Kerroin.trimmed();
            // Just one closing separator is left out: "nollaus" in row 30 with only empty rows
            // after it gives 29. If all rows are empty, the result stays 0.
            tulos = (k == QLatin1String("nollaus") || k == QLatin1String("sivunvaihto")) ? i - 1 : i;
            return;
        }
    });
    return tulos;
}
