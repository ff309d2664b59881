/*
 * Builds the general ledger's balance list, a line per listed account and then a debit and a
 * credit total, on paper, as a fixed-width or delimited file, and as tabbed or fixed-width
 * clipboard text. KaySaldoluetteloLapi walks the chart of accounts and hands each account to a
 * callback, which lays out the line for its form and adds the balances to a SaldoluettelonSummat;
 * the totals are made from that after the walk. Balances stay whole cents until a line is laid
 * out, and credit figures are negated at that point. The file and clipboard forms run Paivita
 * before the walk. The paper form works through the printer's current position and the shared
 * gPkSarake positions, which must be set before its header is printed.
 */
#include "printouts/saldoluettelo.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvkotsikot.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace {
// The sum of the fixed columns: 6 for the number, 1 blank, 30 for the name and 5 amounts of 15, so
// 6 + 1 + 30 + 75 = 112. Change it together with TasaOtsikkorivi, TasaTilirivi and the 37 in
// TasaSummarivit.
constexpr int kLeveys = 112;

// A count of zero or less gives an empty string, so the callers can subtract a text's length
// without checking the sign.
QString Tyhjia(qsizetype n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }
// Right-aligned in n characters; a longer text stays whole and widens the line.
QString Oikealle(const QString& t, int n) { return Tyhjia(n - t.size()) + t; }
// Unlike Oikealle this cuts: an account name of 35 characters keeps its first 30, so the amounts
// after it stay in their columns.
QString Vasemmalle(const QString& t, int n) { return t.size() >= n ? t.left(n) : t + Tyhjia(n - t.size()); }
// Fills up to the full width but does not cut, so a line widened by a long number or amount keeps
// its last figures.
QString Taytetty(const QString& t) { return t.size() >= kLeveys ? t : t + Tyhjia(kLeveys - t.size()); }
QString Kaanna(const char* t) { return KielellePap(QString::fromUtf8(t)); }

QString Yritysrivi(const QString& taulu) { return gYrityksenNimi + QStringLiteral(" - ") + PvkNimiOtsikkoon(taulu); }
QString Tietokantarivi() { return QStringLiteral("Tietokanta = ") + gTilikausiTietokanta; }

// The order is the column order of the text forms: two text columns, then five amounts.
// TasaOtsikkorivi relies on the amounts being indexes 2 to 6.
const char* const kOtsikot[] = {"TiliNo",       "Tilin nimi",   "Alkusaldo", "Kauden debet",
                                "Kauden kredit", "Kauden saldo", "Loppusaldo"};

// Uses the same widths as TasaTilirivi. A translated amount heading longer than 15 characters is
// not cut and pushes the headings after it to the right.
QString TasaOtsikkorivi()
{
    QString r = Oikealle(Kaanna(kOtsikot[0]), 6) + QLatin1Char(' ') + Vasemmalle(Kaanna(kOtsikot[1]), 30);
    for (int i = 2; i < 7; ++i) r += Oikealle(Kaanna(kOtsikot[i]), 15);
    return r;
}

QString TasaTilirivi(const SaldoluettelonTili& t)
{
    const TilinSaldot& s = t.saldot;
    // A number of six or more characters is kept whole: "1910" becomes "  1910 ", while an
    // eight-character number moves the rest of its line two places to the right.
    QString r = t.numero.size() < 6 ? Oikealle(t.numero, 6) + QLatin1Char(' ') : t.numero + QLatin1Char(' ');
    r += Vasemmalle(t.nimi, 30);
    // The order must match kOtsikot. The period's credit is kept as a positive turnover and shown
    // with its sign turned, so that it reads as a deduction beside the debit.
    for (qint64 x : {s.alkusaldo, s.kuunDebet, -s.kuunKredit, s.kuunSaldo, s.loppusaldo})
        r += Oikealle(SaldoluettelonSumma(x), 15);
    return r;
}

// The two total lines; an empty slot is 15 blanks.
QStringList TasaSummarivit(const SaldoluettelonSummat& s)
{
    const auto rivi = [](const char* nimi, std::initializer_list<std::optional<qint64>> arvot) {
        const QString n = Kaanna(nimi);
        // 37 is the number, the blank and the name together (6 + 1 + 30), which puts the first
        // total under the opening balances.
        QString r = n + Tyhjia(37 - n.size());
        for (const auto& a : arvot) r += a ? Oikealle(SaldoluettelonSumma(*a), 15) : Tyhjia(15);
        return Taytetty(r);
    };
    // Both lines fill the same five slots: opening, debit, credit, period balance, closing. The
    // debit line leaves the credit slot empty and the credit line the debit slot, so the figures
    // stay under their headings.
    return {rivi("Debet yhteensä:", {s.alkuDebet, s.kuunDebet, std::nullopt, s.saldoDebet, s.loppuDebet}),
            rivi("Kredit yhteensä:", {-s.alkuKredit, std::nullopt, -s.kuunKredit, -s.saldoKredit, -s.loppuKredit})};
}

// Cents become euros here, 12345 giving 123.45, before the clipboard text is made with the given
// decimal sign.
QString Leikesumma(qint64 sentit, QChar desi) { return SummaLeikeTekstiksi(RahaTeksti(double(sentit) / 100.0), desi); }

// Must run before the walk, which reads the balances from Tilikartta as they stand.
void Paivita(Kirjanpitoistunto& istunto) { PaivitaTamanKuunSaldot(istunto, QStringLiteral("tulostetaan"), 1, 1); }

// Measured in the font in force at the call, so the same factor gives a different distance after a
// font change.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }

// Prints `t` so that it ends at x, on the line at y.
void Paattyen(Tulostin& p, const QString& t, double x, double y, bool rivinvaihto = false)
{
    // Setting both coordinates lets several amounts share one line, whatever was printed before
    // them. The line is left open unless `rivinvaihto` is set, which callers do for the last
    // column.
    p.CurrentX = x - p.TextWidth(t);
    p.CurrentY = y;
    p.Print(t, rivinvaihto);
}
} // namespace

// Balances are split by sign, account by account: openings of 5000 and -3000 give alkuDebet 5000
// and alkuKredit 3000, not a net 2000. A zero takes the else branch and adds nothing. The period's
// debit and credit are already separate and are summed as they are.
void SaldoluettelonSummat::Lisaa(const TilinSaldot& t)
{
    if (t.alkusaldo > 0) alkuDebet += t.alkusaldo;
    else alkuKredit -= t.alkusaldo;
    kuunDebet += t.kuunDebet;
    kuunKredit += t.kuunKredit;
    if (t.kuunSaldo > 0) saldoDebet += t.kuunSaldo;
    else saldoKredit -= t.kuunSaldo;
    if (t.loppusaldo > 0) loppuDebet += t.loppusaldo;
    else loppuKredit -= t.loppusaldo;
}

// Calls `tili` for every account read, also those not to be listed, with `listataan` telling them
// apart. Returning false from the callback ends the walk early. Throws when no journal is open.
void KaySaldoluetteloLapi(Kirjanpitoistunto& istunto,
                          const std::function<bool(const SaldoluettelonTili& tili, bool listataan)>& tili)
{
    if (!istunto.PvkAuki())
        throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjaa ei ole avattu."));
    Tietokanta& db = istunto.db();
    // The balance columns depend on the session's debit and credit fields, so the query is put
    // together at run time with each of these names quoted.
    const QStringList sarakkeet = SaldoSarakkeet(db, istunto.DebetKentta(), istunto.KreditKentta());
    QStringList valinta{QStringLiteral("Tilinumero"), QStringLiteral("Tilinnimi")};
    for (const QString& s : sarakkeet) valinta << Lainaa(s);
    std::vector<qint64> solut(sarakkeet.size());
    Lukija k(db, QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(valinta.join(QLatin1Char(','))));
    // One object is refilled for each row, so a callback must copy whatever it wants to keep after
    // it returns.
    SaldoluettelonTili t;
    while (k.Seuraava()) {
        // The number and the name take columns 0 and 1, hence the + 2. Cells are rounded to cents
        // first, so the test for balances and the calculation work on the same whole numbers.
        for (qsizetype i = 0; i < sarakkeet.size(); ++i) solut[i] = SentitKaksDes(SoluEuroina(k.Arvo(int(i) + 2)));
        const bool listataan = OnkoTilillaSaldoja(solut);
        t.numero = k.Teksti(0);
        t.nimi = k.Teksti(1);
        // An account without balances gets a fresh, empty set; otherwise the figures of the
        // previous listed account would still be in `t`.
        t.saldot = listataan ? LaskeTilinSaldot(solut) : TilinSaldot{};
        if (!tili(t, listataan))
            return;
    }
}

QString SaldoluettelonSumma(qint64 sentit) { return PvkSummaTeksti(sentit); }

// ---- Paper ----

void AsetaSaldoluettelonPaikat()
{
    // Positions 1 and 2 are the left edges of the number and the name; 3 to 7 are the right ends
    // of the amounts, 2.5 apart. Headings, account lines and totals share them, so moving one
    // moves the whole column.
    Suojaa(92, QString(), QStringLiteral("AsetaSaldoluettelonPaikat"), [] {
        gPkSarake1 = 1.5;
        gPkSarake2 = 2.5;
        gPkSarake3 = 9;
        gPkSarake4 = 11.5;
        gPkSarake5 = 14;
        gPkSarake6 = 16.5;
        gPkSarake7 = 19;
    });
}

void TulostaSaldoluettelonHeader(const QString& pvkTaulu)
{
    Suojaa(66, QString(), QStringLiteral("TulostaSaldoluettelonHeader"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikko();
        // Kept because the title fonts change the size; it is put back before the column headings,
        // and the account lines that follow are printed in it too.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(Kaanna("Pääkirjan saldoluettelo"));
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(Yritysrivi(pvkTaulu), false);
        // The company line was left open, so the step down is made by hand: 1.2 line heights in
        // the font still in force.
        p.CurrentY += 1.2 * Viiva(p);
        FonttiNormaaliksi();
        const QString tk = Kaanna("Tietokanta");
        p.CurrentX = gVasenReuna;
        p.Print(tk, false);
        p.CurrentX = gVasenReuna + 1.3 * p.TextWidth(tk);
        p.Print(QStringLiteral("= ") + gTilikausiTietokanta);
        p.Line(gVasenReuna, p.CurrentY, p.ScaleWidth() - gOikeaReuna, p.CurrentY);
        FonttiNormaaliksi();
        p.FontSize = koko;
        p.CurrentY += 0.5 * Viiva(p);
        // The headings share this height. Only the last one ends the line, which is why the rule
        // below it can be placed from CurrentY.
        const double y = p.CurrentY;
        p.CurrentX = gPkSarake1;
        p.Print(Kaanna("TiliNo"), false);
        p.CurrentX = gPkSarake2;
        p.Print(Kaanna("Tilin nimi"), false);
        Paattyen(p, Kaanna("Alkusaldo"), gPkSarake3, y);
        Paattyen(p, Kaanna("Kauden Debet"), gPkSarake4, y);
        Paattyen(p, Kaanna("Kauden kredit"), gPkSarake5, y);
        Paattyen(p, Kaanna("Kauden saldo"), gPkSarake6, y);
        Paattyen(p, Kaanna("Loppusaldo"), gPkSarake7, y, true);
        p.CurrentY += 0.4 * Viiva(p);
        p.Line(gPkSarake1, p.CurrentY, gPkSarake7, p.CurrentY);
        p.CurrentY += 0.4 * Viiva(p);
    });
}

void TulostaSaldoluettelonYhteenveto(const SaldoluettelonSummat& s)
{
    Suojaa(69, QString(), QStringLiteral("TulostaSaldoluettelonYhteenveto"), [&] {
        Tulostin& p = Printer();
        p.Print();
        // Each amount comes with the right end of its column. Going back to `y` before the closing
        // Print makes the row take exactly one line, however many amounts it holds.
        const auto rivi = [&](const char* nimi, std::initializer_list<std::pair<double, qint64>> arvot) {
            const double y = p.CurrentY;
            p.CurrentX = gPkSarake1;
            p.Print(Kaanna(nimi), false);
            for (const auto& [x, sentit] : arvot) Paattyen(p, SaldoluettelonSumma(sentit), x, y);
            p.CurrentY = y;
            p.Print();
        };
        // The debit row has no entry for gPkSarake5 and the credit row none for gPkSarake4, which
        // leaves the opposite turnover column blank.
        rivi("Debet yhteensä:",
             {{gPkSarake3, s.alkuDebet}, {gPkSarake4, s.kuunDebet}, {gPkSarake6, s.saldoDebet}, {gPkSarake7, s.loppuDebet}});
        rivi("Kredit yhteensä:", {{gPkSarake3, -s.alkuKredit},
                                  {gPkSarake5, -s.kuunKredit},
                                  {gPkSarake6, -s.saldoKredit},
                                  {gPkSarake7, -s.loppuKredit}});
    });
}

// True only when the print job was started and the whole list went through. A job that did not
// start gives false even though the guarded block itself ended normally.
bool TulostaSaldoluetteloPaperille(Kirjanpitoistunto& istunto)
{
    bool aloitettu = false;
    bool ok = Suojaa(70, QString(), QStringLiteral("TulostaSaldoluetteloPaperille"), [&] {
        FonttiPikuksi();
        if (!fe_AloitaTulostus())
            return;
        aloitettu = true;
        Tulostin& p = Printer();
        SaldoluettelonSummat summat;
        AsetaSaldoluettelonPaikat();
        AsetaReunukset2();
        // A height of 0 is the mark of a page not yet begun; the walk and the totals both test for
        // it before printing.
        p.CurrentX = 0;
        p.CurrentY = 0;
        const QString taulu = istunto.PvkTaulu();
        // Starts a page at a fixed height with the header, followed by the given number of blank
        // lines: one before account lines, two when only the totals follow.
        const auto sivunAlku = [&](int tyhjia) {
            p.CurrentY = 1.0;
            TulostaSaldoluettelonHeader(taulu);
            for (int i = 0; i < tyhjia; ++i) p.Print();
        };
        KaySaldoluetteloLapi(istunto, [&](const SaldoluettelonTili& t, bool listataan) {
            // The header is printed when the next account arrives, not at the page change, so a
            // break after the last account does not print a header twice. This relies on a new
            // page leaving CurrentY at 0.
            if (p.CurrentY == 0)
                sivunAlku(1);
            if (listataan) {
                const TilinSaldot& s = t.saldot;
                const double y = p.CurrentY;
                p.CurrentX = gPkSarake1;
                p.Print(t.numero, false);
                p.CurrentX = gPkSarake2;
                // The name gets as many characters as there are widths of "M" in 4 units, rounded
                // down: with an "M" 0.3 wide, 13 characters. This keeps it clear of the opening
                // balance, which ends at gPkSarake3.
                TulostaSaraanMahtuen(t.nimi, int(std::floor(4.0 / p.TextWidth(QStringLiteral("M")))));
                Paattyen(p, SaldoluettelonSumma(s.alkusaldo), gPkSarake3, y);
                Paattyen(p, SaldoluettelonSumma(s.kuunDebet), gPkSarake4, y);
                Paattyen(p, SaldoluettelonSumma(-s.kuunKredit), gPkSarake5, y);
                Paattyen(p, SaldoluettelonSumma(s.kuunSaldo), gPkSarake6, y);
                Paattyen(p, SaldoluettelonSumma(s.loppusaldo), gPkSarake7, y, true);
                p.CurrentY += 0.2 * Viiva(p);
                summat.Lisaa(s);
            }
            // Breaks while three line heights are still left above the bottom margin, so the blank
            // line and the footer fit on the old page. The new page keeps the font, as the account
            // lines do not set it.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 3 * Viiva(p)) {
                p.Print();
                TulostaFooter2();
                se_UusiSivuFonttiSailyttaen();
            }
            return true;
        });
        // True when the chart had no accounts or the page changed after the last one; the totals
        // then need a header of their own.
        if (p.CurrentY == 0)
            sivunAlku(2);
        TulostaSaldoluettelonYhteenveto(summat);
        TulostaFooter2();
    });
    // Only a job that was really started has to be ended as failed.
    if (!ok && aloitettu)
        Printer().LopetaVirheeseen();
    return ok && aloitettu;
}

bool TulostaSaldoluetteloPaperille() { return TulostaSaldoluetteloPaperille(Istunto()); }

// ---- Fixed width ----

QStringList TulostaSaldoluettelonHeaderRuudulle(const QString& pvkTaulu)
{
    QStringList r;
    Suojaa(68, QString(), QStringLiteral("TulostaSaldoluettelonHeaderRuudulle"), [&] {
        const QString viiva(kLeveys, QLatin1Char('-'));
        // The list is assigned in one go, so a failure while the lines are made leaves the result
        // empty rather than half filled.
        r = QStringList{Taytetty(Kaanna("Pääkirjan saldoluettelo")),
                        Tyhjia(kLeveys),
                        Taytetty(Yritysrivi(pvkTaulu)),
                        Tyhjia(kLeveys),
                        Taytetty(Tietokantarivi()),
                        viiva,
                        Taytetty(TasaOtsikkorivi()),
                        viiva,
                        Tyhjia(kLeveys)};
    });
    return r;
}

// Does not bring the balances up to date itself; the caller does so first, as
// TulostaSaldoluetteloLevylle does.
QStringList SaldoluetteloTasaRivit(Kirjanpitoistunto& istunto)
{
    AsetaMLEV();
    QStringList rivit = TulostaSaldoluettelonHeaderRuudulle(istunto.PvkTaulu());
    SaldoluettelonSummat summat;
    KaySaldoluetteloLapi(istunto, [&](const SaldoluettelonTili& t, bool listataan) {
        if (listataan) {
            rivit << Taytetty(TasaTilirivi(t));
            summat.Lisaa(t.saldot);
        }
        return true;
    });
    rivit << TasaSummarivit(summat);
    return rivit;
}

bool TulostaSaldoluetteloLevylle(Kirjanpitoistunto& istunto, const QString& polku)
{
    return Suojaa(64, QString(), QStringLiteral("TulostaSaldoluetteloLevylle"), [&] {
        Paivita(istunto);
        Tiimalasi t;
        // The lines are complete before the writing starts, so a failure during the walk comes
        // before the file is touched.
        KirjoitaRaporttitiedosto(polku, SaldoluetteloTasaRivit(istunto));
    });
}

bool TulostaSaldoluetteloLevylle(const QString& polku)
{
    return TulostaSaldoluetteloLevylle(Istunto(), polku);
}

bool TulostaSaldoluetteloRuudulle()
{
    bool ok = false;
    Suojaa(71, QString(), QStringLiteral("TulostaSaldoluetteloRuudulle"), [&] {
        // The result comes from showing the file, not from the guard: `ok` stays false if the call
        // fails before returning. The path is supplied by se_RuudulleTiedostona.
        ok = se_RuudulleTiedostona([](const QString& polku) { return TulostaSaldoluetteloLevylle(polku); });
    });
    return ok;
}

// ---- Delimited ----

QStringList TulostaSaldoluettelonHeaderErottimella(const QString& erotin, const QString& pvkTaulu)
{
    QStringList r;
    Suojaa(67, QString(), QStringLiteral("TulostaSaldoluettelonHeaderErottimella"), [&] {
        QVariantList otsikot;
        for (const char* o : kOtsikot) otsikot << Kaanna(o);
        // The title lines are single fields, quoted or not by the same helper, while the headings
        // form a row with one field per column.
        r = QStringList{ErotinKentta(Kaanna("Pääkirjan saldoluettelo"), erotin),
                        QString(),
                        ErotinKentta(Yritysrivi(pvkTaulu), erotin),
                        QString(),
                        ErotinKentta(Tietokantarivi(), erotin),
                        QString(),
                        ErotinRivi(otsikot, erotin, true),
                        QString()};
    });
    return r;
}

bool TulostaSaldoluetteloLevylleErottimella(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin)
{
    return Suojaa(65, QString(), QStringLiteral("TulostaSaldoluetteloLevylleErottimella"), [&] {
        Paivita(istunto);
        Tiimalasi tl;
        const QChar desi = LeikeDesimaalimerkki();
        // Returns a QVariant so that amounts can stand in the same field list as the texts and the
        // empty fields.
        const auto summa = [&](qint64 s) -> QVariant { return Leikesumma(s, desi); };
        QStringList rivit = TulostaSaldoluettelonHeaderErottimella(erotin, istunto.PvkTaulu());
        SaldoluettelonSummat st;
        KaySaldoluetteloLapi(istunto, [&](const SaldoluettelonTili& t, bool listataan) {
            if (!listataan)
                return true;
            const TilinSaldot& s = t.saldot;
            rivit << ErotinRivi({QVariant(t.numero), QVariant(t.nimi), summa(s.alkusaldo),
                                 summa(s.kuunDebet), summa(-s.kuunKredit), summa(s.kuunSaldo), summa(s.loppusaldo)},
                                erotin, false);
            st.Lisaa(s);
            return true;
        });
        // Holds the place of a column without a figure. The total rows thereby have seven fields
        // like the account rows, and the amounts stay in their columns when the file is read in.
        const QVariant tyhja;
        rivit << ErotinRivi({Kaanna("Debet yhteensä:"), tyhja, summa(st.alkuDebet), summa(st.kuunDebet), tyhja,
                             summa(st.saldoDebet), summa(st.loppuDebet)},
                            erotin, false)
              << ErotinRivi({Kaanna("Kredit yhteensä:"), tyhja, summa(-st.alkuKredit), tyhja, summa(-st.kuunKredit),
                             summa(-st.saldoKredit), summa(-st.loppuKredit)},
                            erotin, false);
        KirjoitaRaporttitiedosto(polku, rivit);
    });
}

bool TulostaSaldoluetteloLevylleErottimella(const QString& polku, const QString& erotin)
{
    return TulostaSaldoluetteloLevylleErottimella(Istunto(), polku, erotin);
}

// ---- Clipboard ----

QStringList SaldoluettelonHeaderLeikeTab(const QString& pvkTaulu)
{
    QStringList r;
    Suojaa(25, QString(), QStringLiteral("SaldoluettelonHeaderLeikeTab"), [&] {
        QString otsikot;
        // A tab follows the last heading too, whereas the account lines end without one.
        for (const char* o : kOtsikot) otsikot += Kaanna(o) + QLatin1Char('\t');
        r = QStringList{Kaanna("Pääkirjan saldoluettelo"), Yritysrivi(pvkTaulu), Tietokantarivi(), QString(), otsikot};
    });
    return r;
}

QStringList SaldoluettelonHeaderLeikeTasa(const QString& pvkTaulu)
{
    QStringList r;
    Suojaa(26, QString(), QStringLiteral("SaldoluettelonHeaderLeikeTasa"), [&] {
        const QString viiva(kLeveys, QLatin1Char('-'));
        // Unlike the header of the file form, these lines are not filled to the full width, and
        // there are no blank lines between the titles.
        r = QStringList{Kaanna("Pääkirjan saldoluettelo") + QLatin1Char(' '),
                        Yritysrivi(pvkTaulu),
                        Tietokantarivi(),
                        viiva,
                        TasaOtsikkorivi(),
                        viiva,
                        QString()};
    });
    return r;
}

QString SaldoluetteloLeikeTabTeksti(Kirjanpitoistunto& istunto)
{
    Paivita(istunto);
    Tiimalasi tl;
    const QChar desi = LeikeDesimaalimerkki();
    const QString T(QLatin1Char('\t'));
    const auto summa = [&](qint64 s) { return Leikesumma(s, desi); };
    Leikerakentaja leike;
    for (const QString& r : SaldoluettelonHeaderLeikeTab(istunto.PvkTaulu())) leike.Lisaa(r);
    SaldoluettelonSummat st;
    // Starts as true so that a chart with nothing to list still gets its total lines.
    bool tilaa = true;
    KaySaldoluetteloLapi(istunto, [&](const SaldoluettelonTili& t, bool listataan) {
        if (!listataan)
            return true;
        const TilinSaldot& s = t.saldot;
        // Lisaa tells whether the text took the line. On false the walk stops, and the totals are
        // left out, since they would cover only part of the accounts.
        tilaa = leike.Lisaa(LeikeArvo(t.numero) + T + LeikeArvo(t.nimi) + T + summa(s.alkusaldo) + T +
                            summa(s.kuunDebet) + T + summa(-s.kuunKredit) + T + summa(s.kuunSaldo) + T +
                            summa(s.loppusaldo));
        st.Lisaa(s);
        return tilaa;
    });
    // The blank line, the debit total and the credit total are tried in turn, each only if the one
    // before was taken. Doubled tabs skip a column: the name after the label, then credit on the
    // debit line and debit on the credit line.
    if (tilaa && leike.Lisaa(QString()) &&
        leike.Lisaa(Kaanna("Debet yhteensä:") + T + T + summa(st.alkuDebet) + T + summa(st.kuunDebet) + T + T +
                    summa(st.saldoDebet) + T + summa(st.loppuDebet)))
        leike.Lisaa(Kaanna("Kredit yhteensä:") + T + T + summa(-st.alkuKredit) + T + T + summa(-st.kuunKredit) + T +
                    summa(-st.saldoKredit) + T + summa(-st.loppuKredit));
    return leike.Teksti();
}

QString SaldoluetteloLeikeTasaTeksti(Kirjanpitoistunto& istunto)
{
    Paivita(istunto);
    Tiimalasi tl;
    AsetaMLEV();
    Leikerakentaja leike;
    for (const QString& r : SaldoluettelonHeaderLeikeTasa(istunto.PvkTaulu())) leike.Lisaa(r);
    SaldoluettelonSummat st;
    bool tilaa = true;
    KaySaldoluetteloLapi(istunto, [&](const SaldoluettelonTili& t, bool listataan) {
        if (!listataan)
            return true;
        // An empty line follows every account in this form. It is not tried when the account's own
        // line was refused.
        tilaa = leike.Lisaa(TasaTilirivi(t)) && leike.Lisaa(QString());
        st.Lisaa(t.saldot);
        return tilaa;
    });
    // As in the tabbed form, totals are added only after a complete walk; a refused debit line
    // also drops the credit line.
    if (tilaa)
        for (const QString& r : TasaSummarivit(st))
            if (!leike.Lisaa(r))
                break;
    return leike.Teksti();
}

bool TulostaSaldoluetteloLeikeTab()
{
    return Suojaa(62, QString(), QStringLiteral("TulostaSaldoluetteloLeikeTab"), [] {
        // The text is made before the clipboard is emptied, so a failure while making it leaves
        // the old contents in place. Pending events are handled between the emptying and the new
        // text.
        const QString teksti = SaldoluetteloLeikeTabTeksti(Istunto());
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(teksti);
    });
}

bool TulostaSaldoluetteloLeikeTasa()
{
    return Suojaa(63, QString(), QStringLiteral("TulostaSaldoluetteloLeikeTasa"), [] {
        // Keeps the order of the tabbed form: make the text, empty the clipboard, handle events,
        // set the text.
        const QString teksti = SaldoluetteloLeikeTasaTeksti(Istunto());
        TyhjennaLeikepoyta();
        QCoreApplication::processEvents();
        AsetaLeikepoytaTeksti(teksti);
    });
}
