/*
 * Writes a balance sheet to a text file row by row, with an account's opening balance, journal
 * rows or changes right under the row that carries its figure. TaseErittely2 computes the
 * statement, drops its zero rows, loads the breakdown data and opens the file;
 * KirjoitaPitkaTaseErittely picks the balance sheet rows out of the whole frame and passes them in
 * order to Kirjoittaja. The frame and the figure table share one row number, so both must be
 * trimmed before writing starts. The global gVainTase is changed for the writing and set to 0 at
 * the end.
 */
#include "documents/taseerittely2.h"

#include "chart/runkosaannot.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "documents/erittelyrivit.h"
#include "documents/pitkatase.h"
#include "journal/istunto.h"
#include "output/leikepoyta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/system/tekstitiedosto.h"
#include "statements/tpnollarivit.h"
#include "statements/tpteksti.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"

namespace {

// Fixed-width amounts end at column 65 = 45 + 20. Other lines reach it with numbers of their own:
// a rule is 45 + 8 + 12, the opening balance 19 + 46, the closing balance 16 + 49. A change of
// either width must be carried to those.
constexpr int kTeksti = 45;
constexpr int kLuku = 20;

bool Alkaa(const QString& t, const char* a) { return t.startsWith(QLatin1String(a)); }

// The account whose breakdown follows a row: the account of a row the
// expansion inserted, else the number its text begins with.
const ErittelyTili* RivinTili(const ErittelyAineisto& a, const RunkoRivi& r, const QString& teksti)
{
    // Both bounds and the three spaces must match, the form TileittainLaajennettu gives its rows.
    // The number is then looked up as text, so a leading zero survives; the way below goes through
    // a numeric value.
    if (!r.pieninTili.isEmpty() && r.pieninTili == r.suurinTili &&
        teksti.startsWith(r.pieninTili + QStringLiteral("   ")))
        return a.Hae(r.pieninTili);
    QString t = teksti;
    t.replace(QLatin1Char('%'), QLatin1Char(' '));
    return a.Hae(LukuTekstina(Val(t)));
}

// Holds references, so the frame, table, data and settings must outlive it and stay unchanged
// while rows are written.
class Kirjoittaja {
public:
    Kirjoittaja(Tekstikirjoittaja& f, const TpRunko& runko, const TpTaulukko& taulukko, const ErittelyAineisto& a,
                const ErittelyMuoto& m)
        : f_(f), runko_(runko), t_(taulukko), a_(a), m_(m), L_(runko.L)
    {
    }

    // In the TAB form the amount comes after L_ - 1 tabs for levels 2 to L_. With L_ 5, a level 3
    // row has 2 + 1 tabs, its label and 1 more; a total of a level 3 group has 1, its label and 3
    // more: 4 both times.
    void Rivi(int i)
    {
        const RunkoRivi& r = runko_[i];
        const QString& tyyppi = r.Kerroin;
        if (Alkaa(tyyppi, "---") || Alkaa(tyyppi, "===")) {
            const QString viiva = Alkaa(tyyppi, "---") ? QStringLiteral("------------") : QStringLiteral("============");
            if (!m_.tab)
                f_.Rivi(QString(kTeksti + 8, QLatin1Char(' ')) + viiva);
            else if (Alkaa(tyyppi, "==="))
                f_.Rivi(Tabit(L_ - 2) + QLatin1Char('\t') + viiva);
            else
                f_.Rivi(QLatin1Char('\t') + Tabit(L_ - 3) + QLatin1Char('\t') + viiva);
            return;
        }
        const int taso = runko_.Taso(i);
        const QString teksti = ilmanTahtia(r.Teksti);
        const QString riviteksti = m_.tab ? Tabit(taso - 2) + teksti : va(Sisennys(taso) + teksti, kTeksti);
        bool eka = true;
        // Column k holds the figure of level L_ - k + 1. The first filled one belongs to the row
        // itself, the later ones to groups that end at this row.
        for (int k = 1; k <= L_ - 1 && k <= t_.Sarakkeita(); ++k) {
            const QString& solu = t_(i, k);
            if (solu.isEmpty()) continue;
            if (eka) {
                eka = false;
                if (m_.tab)
                    f_.Rivi(Tabit(L_ - taso) + riviteksti + QLatin1Char('\t') + Solu(solu) + QLatin1Char('\t'));
                else
                    f_.Rivi(riviteksti + Solu(solu));
                // Called before the later columns are looked at, so the breakdown stands between
                // the account's own figure and the group totals.
                Erittely(r, teksti);
                continue;
            }
            // A total of a group further up, under its own label.
            const int haettu = L_ - k + 1;
            // Walks up to the nearest row of the wanted level: with L_ 5 and k 3 that is level 3.
            // A walk that ends at row 1 writes no total line.
            int j = i;
            while (j > 1 && runko_.Taso(j) != haettu) --j;
            if (j <= 1) continue;
            const QString nimi = ilmanTahtia(runko_[j].Teksti) + QLatin1Char(' ') + gYhteensaSana;
            if (m_.tab)
                f_.Rivi(Tabit(haettu - 2) + nimi + QLatin1Char('\t') + Tabit(L_ - haettu - 1) + QLatin1Char('\t') +
                        Solu(solu) + QLatin1Char('\t'));
            else
                f_.Rivi(va(Sisennys(haettu) + nimi, kTeksti) + Solu(solu));
        }
        // A row without any figure gets its label alone and no breakdown, even when its account
        // has a code.
        if (eka) f_.Rivi(riviteksti);
        if (tyyppi == QLatin1String("nollaus")) f_.Rivi(QString());
    }

private:
    static QString Tabit(int n) { return QString(std::max(0, n), QLatin1Char('\t')); }
    static QString Sisennys(int taso) { return QString(3 * std::max(0, taso - 2), QLatin1Char(' ')); }
    QString Solu(const QString& solu) const
    {
        return m_.tab ? SummaLeikeTekstiksi(solu, m_.desimaali) : oi(solu, kLuku);
    }
    QString Summa(qint64 s) const { return m_.tab ? ErittelySummaTab(s, m_.desimaali) : ErittelySummaTasa(s); }

    void Rivit(const std::vector<PvkRivi>& rivit, const QString& tili)
    {
        if (m_.tab)
            TaseErittelynTositerivitLevylleTab(f_, rivit, tili, true, 0, m_.sarakkeet, m_.desimaali);
        else
            TaseErittelynTositerivitLevylleTasa(f_, rivit, tili, m_.sarakkeet);
    }

    // The breakdown lines of the account of a row.
    void Erittely(const RunkoRivi& r, const QString& teksti)
    {
        const ErittelyTili* t = RivinTili(a_, r, teksti);
        if (!t) return;
        const QString nelja(4, QLatin1Char('\t'));
        if (t->tapa == QLatin1String("T")) {
            // Without journals the whole block is left out, the opening balance included.
            if (a_.Paivakirjat().isEmpty()) return;
            f_.Rivi(QString());
            f_.Rivi((m_.tab ? nelja + QStringLiteral("Tilinavaussaldo \t") + Summa(t->avaus)
                            : QStringLiteral("   Tilinavaussaldo ") + oi(Summa(t->avaus), 46)));
            for (const auto& [j, rivit] : a_.Rivit(t->numero)) Rivit(rivit, t->numero);
            f_.Rivi((m_.tab ? nelja + QStringLiteral("Loppusaldo   \t") + Summa(t->Loppu())
                            : QStringLiteral("   Loppusaldo   ") + oi(Summa(t->Loppu()), 49)));
            f_.Rivi(QString());
            f_.Rivi(QString());
        } else if (t->tapa == QLatin1String("Y")) {
            // On a row of type "-1" credits are the additions: debit 300 and credit 1000 give
            // additions 1000 and reductions 300. The opening and closing balances are passed on
            // with their signs as they are.
            const bool vaihda = r.Kerroin == QLatin1String("-1");
            const qint64 lisays = vaihda ? t->kredit : t->debet;
            const qint64 vahennys = vaihda ? t->debet : t->kredit;
            // Skipped only when all four are zero; debits and credits that cancel out still show.
            if (t->avaus == 0 && lisays == 0 && vahennys == 0 && t->Loppu() == 0) return;
            const QString alku = m_.tab ? nelja : QString((L_ + 1) * 2, QLatin1Char(' '));
            auto rivi = [&](const char* tasa, const char* tab, qint64 s) {
                f_.Rivi(m_.tab ? alku + QString::fromUtf8(tab) + QLatin1Char('\t') + Summa(s)
                               : alku + QString::fromUtf8(tasa) + oi(Summa(s), 18));
            };
            rivi("Tilinavaussaldo ", "Tilinavaussaldo", t->avaus);
            rivi("Lisäykset       ", "Lisäykset", lisays);
            rivi("Vähennykset     ", "Vähennykset", vahennys);
            rivi("Loppusaldo      ", "Loppusaldo", t->Loppu());
            f_.Rivi(QString());
        } else if (t->tapa == QLatin1String("2")) {
            const auto rivit = a_.Rivit(t->numero);
            // A journal where the account has no rows is passed over, and no earlier one takes its
            // place. The block has no balance line; the figure is on the row above.
            for (int j : a_.KaksiViimeista()) {
                const auto x = rivit.find(j);
                if (x != rivit.end()) Rivit(x->second, t->numero);
            }
            f_.Rivi(QString());
        }
    }

    Tekstikirjoittaja& f_;
    const TpRunko& runko_;
    const TpTaulukko& t_;
    const ErittelyAineisto& a_;
    const ErittelyMuoto& m_;
    int L_;
};

}  // namespace

void KirjoitaPitkaTaseErittely(Tekstikirjoittaja& f, const TpRunko& runko, const TpTaulukko& taulukko, int R,
                               const ErittelyAineisto& a, const ErittelyMuoto& m, bool taseEnsin)
{
    f.Rivi(gSivunOtsikko);
    // The balances and breakdowns end with the open journal: said when
    // later journals are left out.
    if (a.Rajattu())
        f.Rivi(a.Paivakirjat().isEmpty()
                   ? QStringLiteral("Saldot ja erittelyt: vain tilinavaus")
                   : QStringLiteral("Saldot ja erittelyt päiväkirjaan %1 asti").arg(PvkNayttonimi(a.Paivakirjat().last())));
    f.Rivi(QString());
    Kirjoittaja k(f, runko, taulukko, a, m);
    int osio = 0;
    // With the income statement first, nothing is written until the "nollaus" row, which is itself
    // written.
    bool kirjoitetaan = taseEnsin;
    for (int i = 1; i <= R; ++i) {
        const QString& tyyppi = runko[i].Kerroin;
        // Counted before the test below, so with the balance sheet first the mark that brings the
        // count to 2 is itself left out, with the rows after it, until a third mark.
        if (Alkaa(tyyppi, "===") || tyyppi == QLatin1String("tase alkaa")) ++osio;
        if (!kirjoitetaan && tyyppi == QLatin1String("nollaus")) kirjoitetaan = true;
        if (!kirjoitetaan) continue;
        if (taseEnsin && osio == 2) continue;
        k.Rivi(i);
    }
}

ErittelyTulos TaseErittely2(const QString& polku, bool alaKysy, bool tasa)
{
    const QString runkotiedosto = ErittelynRunko(alaKysy);
    if (runkotiedosto.isEmpty()) return ErittelyTulos::Peruttu;
    ErittelyTulos tulos = ErittelyTulos::Epaonnistui;
    // Declared outside Suojaa, so it acts on success and failure alike. It sets 0, not the value
    // found at entry; a cancelled choice returns earlier and leaves the flag alone.
    struct Palauta {
        ~Palauta() { gVainTase = 0; }
    } palauta;
    Suojaa(5802, QStringLiteral("tilinpaa"), QStringLiteral("TaseErittely2"), [&] {
        Tiimalasi tiimalasi;
        Tietokanta& db = Istunto().db();
        PitkaAjo ajo = LaskePitkaTase(runkotiedosto, false);
        ErittelyMuoto m;
        m.tab = !tasa;
        m.desimaali = LeikeDesimaalimerkki();
        m.sarakkeet = PvkSarakkeetNyt();
        const QSet<QString> koodatut = ErittelyTilit(db);
        TpNollaAsetukset n = TpNollaAsetuksetTiedostoista();
        // Only a pointer is kept, so the set must live until the zero rows are removed.
        n.erittelytilit = &koodatut;
        int R = ajo.R;
        PoistaNollarivitTP(ajo.runko, ajo.taulukko, R, ajo.L, 1, n);
        R = MaxRivejaVainTaseTsl(ajo.runko, R);
        // Set only now: the computation and the trimming of rows above still run with the earlier
        // value.
        gVainTase = -1;
        // Under the rows only the "T" and "Y" blocks show figures; they and
        // the listed rows end with the journal the rows end with.
        const ErittelyAineisto a(db, {QStringLiteral("T"), QStringLiteral("Y")}, ajo.viimeinen);
        bool kirjoitettu = false;
        // A guard of its own, so a writing failure is reported under its own step number. It does
        // not leave the outer block, which is why kirjoitettu is checked afterwards.
        Suojaa(tasa ? 372 : 3723, QString(),
               tasa ? QStringLiteral("TpLukYksisarLevyTasaTaseErittely") : QStringLiteral("TpLukYksisarLevyTabTaseErittely"),
               [&] {
                   Tekstikirjoittaja f(polku);
                   KirjoitaPitkaTaseErittely(f, ajo.runko, ajo.taulukko, R, a, m, n.taseEnsin);
                   // Must come last: a writer dropped before this call leaves the old file in
                   // place.
                   f.Valmis();
                   kirjoitettu = true;
               });
        if (!kirjoitettu) return;
        VertaaVastaavaaJaVastattavaa(ajo.runko, ajo.taulukko, n.taseEnsin);
        tulos = ErittelyTulos::Kirjoitettu;
    });
    PalautaOsoitin();
    return tulos;
}
