/*
 * Prints the open journal on paper, from the choice of print order to the closing summary.
 * PaperilleValiten settles the order and starts the job, TulostaPaivakirjaPaperille sets margins
 * and layout, and PvkRivitPaperille turns each walked row into a printed line while adding up the
 * totals. All routines share the one Printer(), reading and moving its CurrentX and CurrentY. A
 * CurrentY of 0 means a page whose header is not printed yet, so the header comes with the first
 * thing put on the page.
 */
#include "printouts/pvkpaperille.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"
#include "printouts/toslajipvk.h"
#include "vat/alvapu.h"
#include "vat/pvkloppu.h"

#include <cmath>

namespace {
double Oikea(Tulostin& p) { return p.ScaleWidth() - gOikeaReuna; }
// Measured in the font in force, so the line height must be asked again after a font change.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }

const char* const kPaperiOtsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku",
                                      "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
} // namespace

// Prints one line of ten cells, for headings and rows alike, so that they line up. Column 0 ends
// at a fixed point four "M" from the margin, columns 1 to 8 follow from left to right, and column
// 9 ends at the right margin.
void PvkPaperiRivi(const PvkPaperiAsettelu& a, const std::array<QString, 10>& t)
{
    if (a.omaJarjestys) {
        PvkSaraJarjestysRivi(a.s, a.kohdat, t);
        return;
    }
    Tulostin& p = Printer();
    const PvkSarakkeet& s = a.s;
    const double y = p.CurrentY;
    const double x0 = gVasenReuna + p.TextWidth(QStringLiteral("MMMM"));
    if (s[0].nakyvissa && !t[0].isEmpty()) {
        p.CurrentX = x0 - p.TextWidth(t[0]);
        TulostaSaraanMahtuen(t[0], int(std::nearbyint(a.kerroin * s[0].leveys / gPvkSaraJakaja)));
    }
    double x = x0 + p.TextWidth(QStringLiteral("MM"));
    for (int i = 1; i <= 8; ++i) {
        if (!s[i].nakyvissa)
            continue;
        // One character is added as the gap to the next column: a width that comes to 12
        // characters gives n = 13, and x moves on 13 * a.u. An empty cell moves x as well, a
        // hidden column does not.
        const int n = int(std::nearbyint(a.kerroin * s[i].leveys / gPvkSaraJakaja + 1));
        p.CurrentX = x;
        p.CurrentY = y;
        if (!t[i].isEmpty())
            TulostaSaraanMahtuen(t[i], n);
        x += n * a.u;
    }
    if (s[9].nakyvissa && !t[9].isEmpty()) {
        p.CurrentX = Oikea(p) - p.TextWidth(t[9]);
        p.CurrentY = y;
        p.Print(t[9], false);
    }
    // The height is put back to where the line began; moving down is left to the caller.
    p.CurrentY = y;
}

void PvkPaperiViiva()
{
    Tulostin& p = Printer();
    p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
}

// The ruled form takes 0.3 of a line above and below the rule; EiMitaan leaves the height
// untouched.
void PvkPaperiTositevali(Tositevali vali)
{
    Tulostin& p = Printer();
    const double h = Viiva(p);
    if (vali == Tositevali::Tyhjarivi) {
        p.CurrentY += h;
    } else if (vali == Tositevali::Viiva) {
        p.CurrentY += 0.3 * h;
        PvkPaperiViiva();
        p.CurrentY += 0.3 * h;
    }
}

// The page width in characters: 4 for the voucher number, each other visible column with one for
// its gap, and 2 more. Visible columns of 10 and 20 characters give 4 + 11 + 21 + 2 = 38. With no
// columns visible the result is 6, so PvkPaperiAsetteluNyt can still divide by it.
int PvkMerkkimaaraPaperilla(const PvkSarakkeet& s)
{
    double n = 4;
    for (int i = 1; i < 10; ++i)
        if (s[i].nakyvissa)
            n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
    return int(n) + 2;
}

void TulostaPaivakirjanHeader(const PvkPaperiAsettelu& a, const QString& taulu)
{
    Tulostin& p = Printer();
    TulostaRahayksikko();
    // Keeps the size chosen for the rows. The heading fonts change it, and the column widths fit
    // the text only if it is set back before the rows.
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = gVasenReuna;
    p.Print(KielellePap(QStringLiteral("Päiväkirja")));
    p.Print();
    p.FontBold = false;
    p.CurrentX = gVasenReuna;
    p.Print(gYrityksenNimi + QStringLiteral(" - ") + PvkNimiOtsikkoon(taulu));
    p.CurrentY += 1.2 * Viiva(p);
    FonttiNormaaliksi();
    const QString tk = KielellePap(QStringLiteral("Tietokanta"));
    p.CurrentX = gVasenReuna;
    p.Print(tk, false);
    p.CurrentX = gVasenReuna + 1.3 * p.TextWidth(tk);
    p.Print(QStringLiteral("= ") + gTilikausiTietokanta);
    p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
    FonttiNormaaliksi();
    p.FontSize = koko;
    p.CurrentY += 0.5 * Viiva(p);
    // The rule under the headings is placed from this height, so it falls 1.2 lines below in
    // either column order.
    const double y = p.CurrentY;
    if (a.omaJarjestys) {
        PvkSaraJarjestysOtsikotPap(a.s, a.kohdat);
    } else {
        std::array<QString, 10> t;
        for (int i = 0; i < 10; ++i) t[i] = KielellePap(QString::fromUtf8(kPaperiOtsikot[i]));
        PvkPaperiRivi(a, t);
    }
    p.CurrentY = y + 1.2 * Viiva(p);
    p.Line(gVasenReuna, p.CurrentY, Oikea(p), p.CurrentY);
    p.CurrentX = 0;
}

void TulostaPaivakirjanYhteenveto(double x, qint64 debetSentit, qint64 kreditSentit, long rivit, long viennit,
                                  long tositteet)
{
    Tulostin& p = Printer();
    const auto rivi = [&](const QString& nimi, const QString& arvo) {
        p.CurrentX = x;
        p.Print(KielellePap(nimi), false);
        p.CurrentX = Oikea(p) - p.TextWidth(arvo);
        p.Print(arvo);
    };
    const QString kpl = KielellePap(QStringLiteral(" kpl"));
    rivi(QStringLiteral("Debet yht."), PvkSummaTeksti(debetSentit));
    // The credit total is shown with its sign turned: 12500 cents are printed as -12500.
    rivi(QStringLiteral("Kredit yht."), PvkSummaTeksti(-kreditSentit));
    rivi(QStringLiteral("Rivejä"), QStringLiteral(" ") + QString::number(rivit) + kpl);
    rivi(QStringLiteral("Vientejä"), QStringLiteral(" ") + QString::number(viennit) + kpl);
    rivi(QStringLiteral("Tositteita"), QStringLiteral(" ") + QString::number(tositteet) + kpl);
}

// Needs the margins set first, since a.u is the width between them divided by the character count:
// a width of 180 and 90 characters give 2 for each. The font size is then chosen from a.u.
PvkPaperiAsettelu PvkPaperiAsetteluNyt(const PvkSarakkeet& s)
{
    Tulostin& p = Printer();
    PvkPaperiAsettelu a;
    a.s = s;
    a.u = (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / PvkMerkkimaaraPaperilla(s);
    a.kerroin = gPvkSaraKerroinPap;
    ValitseFonttiKoko(a.u);
    a.omaJarjestys = LueSaraJarjestys(a.kohdat);
    return a;
}

// The walk must fill `kentat`, as the cells are taken from there. Totals are added to `sum`
// without clearing it, so it must come in at zero. False is the walk's own answer, because the row
// function here does not stop it.
bool PvkRivitPaperille(const PvkPaperiAsettelu& a, const PvkKavely& kavely, const PvkPaperiSivut& sivut,
                       PvkSummat& sum)
{
    Tulostin& p = Printer();
    const Tositevali vali = LueTositevali();
    const auto sivunVaihto = [&] {
        p.Print();
        sivut.alaosa();
        se_UusiSivuFonttiSailyttaen();
    };
    return kavely([&](const PvkTulosteRivi& r) {
        const double h = Viiva(p);
        if (sivut.katkoEnnen && p.CurrentY > p.ScaleHeight() - gYlaReuna - h)
            sivunVaihto();
        if (p.CurrentY == 0) {
            p.CurrentY = 1.0;
            sivut.otsikko();
            p.Print();
        }
        if (r.uusiTosite)
            PvkPaperiTositevali(vali);
        // The first row is not marked as a new voucher, so it is counted by the row total still
        // being 0.
        if (r.uusiTosite || sum.rivit == 0)
            ++sum.tositteet;
        std::array<QString, 10> t;
        for (int i = 0; i < 9; ++i) t[i] = r.kentat[i].isNull() ? QString() : r.kentat[i].toString().trimmed();
        if (!r.kentat[9].isNull())
            t[9] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.kentat[9])));
        PvkPaperiRivi(a, t);
        const qint64 sentit = SentitSuoraan(SoluEuroina(r.kentat[9]));
        // A row with both accounts adds its amount to both sides and counts as two entries: 100.00
        // gives 10000 cents of debit and of credit, 2 entries and 1 row. An empty cell or "****"
        // adds nothing.
        if (PvkTiliSolu(t[7])) {
            sum.debet += sentit;
            ++sum.viennit;
        }
        if (PvkTiliSolu(t[8])) {
            sum.kredit += sentit;
            ++sum.viennit;
        }
        ++sum.rivit;
        p.CurrentY += h;
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - sivut.katkoRivit * h)
            sivunVaihto();
        return true;
    });
}

double PvkYhteenvedonX()
{
    Tulostin& p = Printer();
    return Oikea(p) - 3 * p.TextWidth(KielellePap(QStringLiteral("Debet yht.")));
}

bool TulostaPaivakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s)
{
    QString paikka = QStringLiteral("1");
    bool ok = false;
    Suojaa(
        60, QString(), QStringLiteral("TulostaPaivakirjaPaperille, paikka = "),
        [&] {
            Tulostin& p = Printer();
            PvkLapikayntiVahti vahti;
            paikka = QStringLiteral("5");
            // Must come before the layout, which divides the width between these margins.
            AsetaReunukset();
            const PvkPaperiAsettelu a = PvkPaperiAsetteluNyt(s);
            const QString taulu = istunto.PvkTaulu();
            PvkPaperiSivut sivut;
            sivut.otsikko = [&] { TulostaPaivakirjanHeader(a, taulu); };
            const auto sivunAlku = [&] {
                p.CurrentY = 1.0;
                sivut.otsikko();
                p.Print();
            };
            PvkSummat sum;
            p.CurrentX = 0;
            p.CurrentY = 0;
            paikka = QStringLiteral("10");
            const PvkKavely kavely = [&](const std::function<bool(const PvkTulosteRivi&)>& f) {
                return KayPaivakirjaLapi(istunto, f);
            };
            if (!PvkRivitPaperille(a, kavely, sivut, sum))
                return;
            paikka = QStringLiteral("30");
            const double h = Viiva(p);
            const double x = PvkYhteenvedonX();
            // The last row may have filled its page; the new one then still lacks its header.
            if (p.CurrentY == 0)
                sivunAlku();
            // The five summary lines are kept together: without room for them the page is closed
            // and they go under a new header.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * h) {
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
                sivunAlku();
            }
            p.Print();
            TulostaPaivakirjanYhteenveto(x, sum.debet, sum.kredit, sum.rivit, sum.viennit, sum.tositteet);
            TulostaFooter();
            ok = true;
        },
        &paikka);
    // Reached with ok false both when the walk stopped at an empty row and when the body was left
    // by an error, so a started job is not left open.
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}

namespace {
// Kysy asks the user and Tositelajeittain does not, but both print by type only when types are in
// use. Syottojarjestyksessa skips that check.
enum class Kysymys { Kysy, Tositelajeittain, Syottojarjestyksessa };

bool PaperilleValiten(Kysymys kysymys)
{
    PvkSarakkeet s;
    bool aloitettu = false;
    bool lajeittain = false;
    Suojaa(60, QString(), QStringLiteral("TulostaPaivakirjaPaperille, paikka = 1"), [&] {
        Kirjanpitoistunto& istunto = Istunto();
        // Comes before the row check, so that the check sees the journal as this leaves it.
        PoistaVikatTyhjatTositerivit(istunto);
        if (!istunto.db()
                 .Arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(Lainaa(istunto.PvkTaulu())))
                 .toBool()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei tulostettavia rivejä.")));
            return;
        }
        s = PvkSarakkeetNyt();
        if (kysymys != Kysymys::Syottojarjestyksessa && OnkoToslajiKaytossa(istunto)) {
            lajeittain = kysymys == Kysymys::Tositelajeittain ||
                         MsgBox(QStringLiteral("Tositelaji on käytössä. Tulostetaanko päiväkirja tositelajeittain?\n"
                                               "Kyllä = tositelajeittain\nEi = syöttöjärjestyksessä"),
                                vbYesNo) == vbYes;
            // Leaves before the print job is started here; ToslajiPvkPaperille is called without
            // one.
            if (lajeittain)
                return;
        }
        FonttiNormaaliksi();
        aloitettu = fe_AloitaTulostus();
        FonttiNormaaliksi();
    });
    if (lajeittain)
        return ToslajiPvkPaperille(Istunto(), s);
    if (!aloitettu)
        return false;
    return TulostaPaivakirjaPaperille(Istunto(), s);
}
} // namespace

bool TulostaPaivakirjaPaperille() { return PaperilleValiten(Kysymys::Kysy); }

bool TulostaPaivakirjaPaperilleKuunvaihteessa(const QString& argumentti)
{
    // Only whether the argument is empty matters: empty prints by voucher type, any text prints in
    // entry order, and neither asks the user about the order.
    return PaperilleValiten(argumentti.isEmpty() ? Kysymys::Tositelajeittain : Kysymys::Syottojarjestyksessa);
}
