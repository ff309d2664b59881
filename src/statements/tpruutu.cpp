/*
 * Turns a computed statement into rows of text, stores them in a one-table database file and
 * passes the file's path to the window layer. TpLukuineenRuudulle drives the whole path: rows are
 * removed first, then the texts are built, then the table is written. The window is reached only
 * through two registered callbacks, one run before the file is replaced and the other after the
 * new one is closed.
 */
#include "statements/tpruutu.h"

#include "chart/runkorivi.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "statements/tpnollarivit.h"
#include "statements/tpsivu.h"
#include "statements/tptila.h"
#include "platform/system/tyotiedostot.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Shared by the whole file and filled by the two setters at the end; either may be empty, so each
// is tested before its call.
struct Tila {
    TpRuudunNayttaja nayttaja;
    TpRuudunSulkija sulkija;
} t;

const QString kTaulu = QStringLiteral("Tilinpäätös ruudulle");

QString RivinTeksti(const QString& teksti)
{
    QString s = teksti;
    // Each star becomes four blanks, so "**Kassa" is shown with eight blanks before the word.
    // Stars inside the text are replaced as well.
    s.replace(QLatin1Char('*'), QStringLiteral("    "));
    s.remove(QLatin1Char('#'));
    return s;
}

QString Luvuksi(const QString& solu)
{
    // A figure re-formatted; a percentage or other text as it stands.
    const QString s = solu.trimmed();
    // Accepts an optional minus, digits grouped with ordinary or no-break spaces, and decimals
    // after a comma or a point. "1 234,50" is re-formatted, while "12,5 %" fails the match and is
    // shown unchanged.
    static const QRegularExpression luku(QStringLiteral("^-?[0-9 \\x{00A0}]+([,.][0-9]+)?$"));
    if (s.isEmpty() || !luku.match(s).hasMatch()) return solu;
    return TpMuotoile(SentitTekstista(s));
}

}  // namespace

QList<QStringList> TpRuudunRivit(const TpRunko& runko, const TpTaulukko& taulukko, int R, int L,
                                 const TpOtsikot& otsikot)
{
    QList<QStringList> rivit;
    // One more than the grid has, for the row text in screen column 1; screen column c therefore
    // shows grid column c - 1.
    const int N = taulukko.Sarakkeita() + 1;
    // Kept at 1 or more, as it divides below.
    const int leveys = std::max(1, L - 1);
    auto otsikko = [&](int lohko, bool tase) {
        if (otsikot.lohkonOtsikko) return otsikot.lohkonOtsikko(lohko, tase);
        return tase ? gTaseOtsikko : gTslOtsikko;
    };
    int nollauksia = 0;
    for (int i = 1; i <= R; ++i) {
        const RunkoRivi& r = runko[i];
        const QString tyyppi = r.Kerroin.trimmed();
        // Counted before the cells are built, so the first "nollaus" row already asks for its
        // heading with count 1.
        if (tyyppi == QLatin1String("nollaus")) ++nollauksia;
        QStringList solut{RivinTeksti(r.Teksti)};
        for (int c = 2; c <= N; ++c) {
            // The last column of each block. With L = 4 the blocks are three wide, so screen
            // columns 4, 7 and 10 are the main ones and belong to blocks 1, 2 and 3.
            const bool paa = (c - 1) % leveys == 0;
            const int lohko = (c - 1) / leveys;
            // Tested first, so on row 1 the heading takes the main column whatever the row's type
            // or figure.
            if (paa && i == 1) {
                solut << otsikko(lohko, otsikot.taseEnsin);
            } else if (paa && tyyppi == QLatin1String("nollaus")) {
                const bool tase = TpTaseenOtsikot(nollauksia, otsikot.taseEnsin);
                solut << otsikko(lohko, tase);
            } else if (paa && tyyppi == QLatin1String("---")) {
                solut << QString(21, QLatin1Char('-'));
            } else if (paa && tyyppi == QLatin1String("===")) {
                solut << QString(12, QLatin1Char('='));
            } else {
                // Also reached by the other columns of rule and "nollaus" rows, which show what
                // the grid holds.
                solut << Luvuksi(taulukko(i, c - 1));
            }
        }
        rivit << solut;
    }
    return rivit;
}

namespace {
// The latest run's table, kept until the next run or the program's end.
OmaValiaikainen& ruututiedosto()
{
    static OmaValiaikainen t;
    return t;
}
} // namespace

QString TpRuutuTiedosto() { return ruututiedosto().Polku(); }

void TpTaulukkoTGtulosteeseen(const QList<QStringList>& rivit, int sarakkeita)
{
    if (t.sulkija) t.sulkija();
    // Made before the store of the latest run is first reached, so the
    // registry of owned files outlives it at the program's end.
    OmaValiaikainen uusi = UusiTyotiedosto(gTyoKansio, QStringLiteral("tpruutu.tmp"));
    ruututiedosto() = std::move(uusi);
    const QString polku = TpRuutuTiedosto();
    auto db = Tietokanta::Luo(polku);
    QStringList kentat, paikat;
    for (int k = 1; k <= sarakkeita; ++k) {
        kentat << Lainaa(QStringLiteral("Sarake %1").arg(k)) + QStringLiteral(" TEXT(255)");
        // One placeholder for each column, so the row texts are bound as values and need no
        // quoting in the SQL.
        paikat << QStringLiteral("?");
    }
    db->Suorita(QStringLiteral("CREATE TABLE %1 (%2)").arg(Lainaa(kTaulu), kentat.join(QLatin1Char(','))));
    const QString lisays = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Lainaa(kTaulu), paikat.join(QLatin1Char(',')));
    Tapahtuma tapahtuma(*db);
    for (const QStringList& rivi : rivit) {
        QVariantList arvot;
        // A row shorter than the table gives empty texts for its missing columns, which keeps the
        // values matched to the placeholders. The cut at 255 fits the column type.
        for (int k = 0; k < sarakkeita; ++k) arvot << rivi.value(k).left(255);
        db->Suorita(lisays, arvot);
    }
    tapahtuma.Vahvista();
    // Closed before the window gets the path, so it opens a finished file.
    db->Sulje();
    if (t.nayttaja) t.nayttaja(polku, sarakkeita);
}

bool TpLukuineenRuudulle(TpRunko& runko, TpTaulukko& taulukko, int& R, int L, int B, const QString& runkoPolku,
                         const TpOtsikot* omat)
{
    const bool ok = Suojaa(371, QString(), QStringLiteral("TpLukuineenRuudulle"), [&] {
        const TpNollaAsetukset a = TpNollaAsetuksetTiedostoista();
        PoistaNollarivitTP(runko, taulukko, R, L, B, a);
        R = MaxRivejaVainTaseTsl(runko, R);
        TpOtsikot otsikot;
        // A copy, so that setting the saved balance-sheet-first choice below does not change the
        // caller's headings.
        if (omat) otsikot = *omat;
        otsikot.taseEnsin = a.taseEnsin;
        TpTaulukkoTGtulosteeseen(TpRuudunRivit(runko, taulukko, R, L, otsikot), taulukko.Sarakkeita() + 1);
        // Set only once the table has been written, so a failed run leaves the previous name in
        // force. In the "ava" phase the name is left alone.
        if (gTyovaihe != QLatin1String("ava")) gNaytetynRungonNimi = runkoPolku.isEmpty() ? gRungonNimi : runkoPolku;
    });
    if (!ok) PalautaOsoitin();
    return ok;
}

void AsetaTpRuudunNayttaja(TpRuudunNayttaja nayttaja) { t.nayttaja = std::move(nayttaja); }
void AsetaTpRuudunSulkija(TpRuudunSulkija sulkija) { t.sulkija = std::move(sulkija); }
