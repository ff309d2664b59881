/*
 * Prints the month's ledger on paper, either by starting a separate program or by drawing the
 * pages itself. In the second case all data is read and the figures are set before a print job
 * begins; the job then goes account by account, printing a heading, the rows and a summary, and
 * ends with the grand totals. The drawing functions share the printer's current position and font,
 * so the order of calls matters. A CurrentY of 0 marks a page that has no header yet.
 */
#include "ledger/paakirjapaperi.h"
#include "output/muuttuikesken.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "printouts/rivitulostimet.h"
#include "vat/alvapu.h"

#include <QFileInfo>
#include <cmath>

namespace {

// Measured in the font set at the moment, so the page limits in Alempana move with the font size.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }
// Below a limit: further down than ScaleHeight − top margin − k lines.
bool Alempana(Tulostin& p, double k) { return p.CurrentY > p.ScaleHeight() - gYlaReuna - k * Viiva(p); }

// A text ending at x on the current line; the line stays open.
void Oikealle(Tulostin& p, const QString& t, double x)
{
    // The height is put back so that several texts can be set on one line, each ending at its own
    // x; the caller moves to the next line.
    const double y = p.CurrentY;
    p.CurrentX = x - p.TextWidth(t);
    p.Print(t, false);
    p.CurrentY = y;
}

// The column unit: the printable width over the characters of the voucher
// number slot and the visible grid columns after it.
double Merkkiyksikko(Tulostin& p, const PvkSarakkeet& s)
{
    // Column 0 is covered by the fixed 4 + 1. The sum is rounded after each column: a single
    // visible column whose width divides to 10 takes n from 5 to 16, the closing 2 makes it 18,
    // and the unit is an eighteenth of the printable width.
    double n = 4 + 1;
    for (int i = 1; i < kTunniste; ++i)
        if (s[i].nakyvissa)
            n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
    n += 2;
    return (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / n;
}

} // namespace

bool PaakirjaDKValittu()
{
    // Any answer other than "1", an empty one included, selects the signed layout.
    return fe_LueAsetus(YritysKansioPolku() + QStringLiteral("paakidk.oma"), QStringLiteral("paakidk"),
                        QStringLiteral("chkHalutaanDK")) == QStringLiteral("1");
}

void AsetaPaakirjanPaikat()
{
    // The first position is the left edge of the total labels and of the rule; the third to the
    // seventh are the right edges of the five figures, because Oikealle ends its texts there.
    gPkSarake1 = 1.5;
    gPkSarake2 = 2.5;
    gPkSarake3 = 7;
    gPkSarake4 = 10;
    gPkSarake5 = 13;
    gPkSarake6 = 16;
    gPkSarake7 = 19;
}

void TulostaPaakirjanHeader(const QString& pvkNimi, const QString& tietokanta)
{
    Tulostin& p = Printer();
    TulostaRahayksikko();
    // The heading fonts below change the size, so the caller's is kept here and put back before
    // the closing blank line.
    const double koko = p.FontSize;
    FonttiOtsikoksi();
    p.CurrentX = gVasenReuna;
    p.Print(KielellePap(QStringLiteral("Pääkirja")));
    p.Print();
    p.FontBold = false;
    p.CurrentX = gVasenReuna;
    p.Print(gYrityksenNimi + QStringLiteral(" - ") + pvkNimi, false);
    // The line above was left open, so the move down is made by hand, and before the font changes,
    // so that it is measured in the heading font.
    p.CurrentY += 1.2 * Viiva(p);
    FonttiNormaaliksi();
    const QString tk = KielellePap(QStringLiteral("Tietokanta"));
    p.CurrentX = gVasenReuna;
    p.Print(tk, false);
    // The gap follows the width of the translated label, so a longer word pushes the path to the
    // right instead of running into it.
    p.CurrentX = gVasenReuna + 1.3 * p.TextWidth(tk);
    p.Print(QStringLiteral("= ") + tietokanta);
    p.Line(gVasenReuna, p.CurrentY, p.ScaleWidth() - gOikeaReuna, p.CurrentY);
    FonttiNormaaliksi();
    p.FontSize = koko;
    p.Print();
}

void TulostaTilinYhteenveto(const TilinSaldot& t)
{
    Tulostin& p = Printer();
    AsetaPaakirjanPaikat();
    p.Print();
    // The positions, titles and figures are matched by index, so the three arrays must keep the
    // same order.
    const double x[] = {gPkSarake3, gPkSarake4, gPkSarake5, gPkSarake6, gPkSarake7};
    const char* const nimet[] = {"Alkusaldo", "Kauden debet", "Kauden kredit", "Kauden saldo", "Loppusaldo"};
    for (int i = 0; i < 5; ++i) Oikealle(p, KielellePap(QString::fromUtf8(nimet[i])), x[i]);
    p.CurrentY += Viiva(p);
    const qint64 luvut[] = {t.alkusaldo, t.kuunDebet, t.kuunKredit, t.kuunSaldo, t.loppusaldo};
    for (int i = 0; i < 5; ++i) Oikealle(p, SentitRyhmiteltyna(luvut[i]), x[i]);
    p.Print();
    const double y = p.CurrentY + 0.5 * Viiva(p);
    p.Line(gPkSarake1, y, gPkSarake7, y);
    p.Print();
}

void TulostaPaakirjanYhteenveto(const PaakirjanSummat& s)
{
    Tulostin& p = Printer();
    AsetaPaakirjanPaikat();
    // The size is capped at 10 for the title line only; the two total lines are printed in the
    // caller's size again.
    const double koko = p.FontSize;
    if (koko > 10)
        p.FontSize = 10;
    p.Print();
    const char* const nimet[] = {"ALKUSALDO", "KAUDEN DEBET", "KAUDEN KREDIT", "KAUDEN SALDO", "LOPPUSALDO"};
    const double x[] = {gPkSarake3, gPkSarake4, gPkSarake5, gPkSarake6, gPkSarake7};
    for (int i = 0; i < 5; ++i) Oikealle(p, KielellePap(QString::fromUtf8(nimet[i])), x[i]);
    p.Print();
    p.FontSize = koko;
    // Each figure comes with its own position, so a line can leave a column out: the debit line
    // has nothing at gPkSarake5 and the credit line nothing at gPkSarake4.
    const auto rivi = [&](const char* nimi, std::initializer_list<std::pair<double, qint64>> luvut) {
        p.CurrentX = gPkSarake1;
        p.Print(KielellePap(QString::fromUtf8(nimi)), false);
        for (const auto& [kohta, sentit] : luvut) Oikealle(p, SentitRyhmiteltyna(sentit), kohta);
        p.Print();
    };
    rivi("Debet yhteensä:", {{gPkSarake3, s.alkuDebet},
                             {gPkSarake4, s.kuunDebet},
                             {gPkSarake6, s.saldoDebet},
                             {gPkSarake7, s.loppuDebet}});
    // The credit sums are non-negative in PaakirjanSummat and get their minus sign only here.
    rivi("Kredit yhteensä:", {{gPkSarake3, -s.alkuKredit},
                              {gPkSarake5, -s.kuunKredit},
                              {gPkSarake6, -s.saldoKredit},
                              {gPkSarake7, -s.loppuKredit}});
}

QStringList PaakirjaOhjelmanArgumentit(const QString& tietokanta, const QString& debetKentta, const PvkSarakkeet& s,
                                       bool kuunvaihde)
{
    // One letter and one width for each column, hidden ones too, so the places stay in step. A
    // visible column of 900 followed by a hidden one of 1200 gives "ke" and "900x1200x".
    QString nakyvat, leveydet;
    for (int i = 0; i < kTunniste; ++i) {
        nakyvat += s[i].nakyvissa ? QLatin1Char('k') : QLatin1Char('e');
        leveydet += QString::number(s[i].leveys) + QLatin1Char('x');
    }
    return {tietokanta,  QStringLiteral("paakirja"), debetKentta.left(2), nakyvat, leveydet,
            kuunvaihde ? QStringLiteral("kv") : QStringLiteral("eikv")};
}

bool TulostaPaakirjaPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, bool kuunvaihde)
{
    // The separate printing program, for a user who may start programs; the
    // others get the program's own printout.
    const QString ohjelma = gJuurenPolku + QStringLiteral("qoptulos.exe");
    if (QFileInfo::exists(ohjelma) && KaynnistyksenEste(ohjelma).isEmpty()) {
        bool ok = false;
        Suojaa(50, QString(), QStringLiteral("TulostaPaakirjaPaperille"), [&] {
            ok = KaynnistaOhjelma(ohjelma, PaakirjaOhjelmanArgumentit(istunto.Polku(), istunto.DebetKentta(), s,
                                                                      kuunvaihde));
        });
        // Once the separate program has been chosen its result is final: a failed start does not
        // fall back to the printout below.
        return ok;
    }

    // The figures first: a chart without the open month's columns ends the
    // run with its report before a job is begun.
    std::vector<PaakirjanTili> tilit;
    PaakirjanRivit rivit;
    bool muuttunut = false;  // a commit reached the file between the reads
    if (!Suojaa(50, QString(), QStringLiteral("TulostaPaakirjaPaperille"), [&] {
            // Taken before the first read and asked after the last. SaldotRiveista must follow
            // both reads; it drops keys without a row, so the Rivi lookup does not fail in the
            // middle of a print job.
            const TulosteenLahtotila lahtotila(istunto.db());
            tilit = PaakirjanTilit(istunto);
            rivit = LuePaakirjanRivit(istunto);
            SaldotRiveista(tilit, rivit);
            muuttunut = lahtotila.Muuttunut();
        }))
        return false;

    FonttiNormaaliksi();
    if (!fe_AloitaTulostus())
        return false;
    FonttiNormaaliksi();

    const bool ok = Suojaa(50, QString(), QStringLiteral("TulostaPaakirjaPaperille"), [&] {
        Tulostin& p = Printer();
        PvkLapikayntiVahti vahti;
        AsetaReunukset();
        // The unit is computed from the margins, so they have to be set first. The font size in
        // force after ValitseFonttiKoko is kept, because each account heading changes it.
        const double u = Merkkiyksikko(p, s);
        ValitseFonttiKoko(u);
        const double riviKoko = p.FontSize;
        const bool dk = PaakirjaDKValittu();
        int otsikkoKoko = FonttiMuuKoko(QStringLiteral("txtPaakirjanTiliotsikot"));
        if (otsikkoKoko == 0)
            otsikkoKoko = 12;
        const QString pvkNimi = PvkNayttonimi(istunto.PvkTaulu());
        const QString tietokanta = istunto.Polku();
        const auto otsikko = [&] {
            p.CurrentY = 1.0;
            TulostaPaakirjanHeader(pvkNimi, tietokanta);
        };
        // The footer belongs to the page being left, so it comes first. No header is printed here;
        // the caller adds it or leaves it to the CurrentY test of the next account.
        const auto sivunvaihto = [&] {
            TulostaFooter();
            se_UusiSivuFonttiSailyttaen();
        };
        // Check B: a row or heading past the last line moves on to a new page.
        const auto tarkistaB = [&] {
            if (Alempana(p, 1)) {
                p.Print();
                sivunvaihto();
                otsikko();
            }
        };

        PaakirjanSummat summat;
        // Position 0 marks the first page as fresh, so its header comes from the same test as
        // after a page break.
        p.CurrentX = 0;
        p.CurrentY = 0;
        for (const PaakirjanTili& t : tilit) {
            if (p.CurrentY == 0) {
                otsikko();
                p.Print();
            }
            p.FontSize = otsikkoKoko;
            p.FontBold = true;
            p.CurrentX = gVasenReuna;
            p.Print(t.numero + QStringLiteral("  ") + (gKaannaTilikartta ? KielellePap(t.nimi) : t.nimi));
            // Checked while the heading font is still set, so the limit is measured in heading
            // lines.
            tarkistaB();
            p.FontSize = riviKoko;
            p.FontBold = false;
            if (dk)
                DKTulostaTositerivinOtsikko(s, u);
            for (qint64 avain : t.rivit) {
                const PvkRivi& rivi = rivit.Rivi(avain);
                if (dk) {
                    DKTulostaTositeriviPaperille(s, u, &rivi, t.numero);
                    p.Print();
                } else {
                    TulostaTositeriviPaperille(s, u, &rivi);
                    // The row's line is still open here, so the sign lands behind it and ends the
                    // line. A row whose debit account is not this one gets the minus.
                    const bool debet = rivi[kDebet].toString().trimmed() == t.numero.trimmed();
                    p.Print(debet ? QStringLiteral("+") : QStringLiteral("-"));
                }
                tarkistaB();
            }
            // The summary takes several lines, so it moves to a new page as a whole when fewer
            // than four lines are left above the limit.
            if (Alempana(p, 4)) {
                sivunvaihto();
                otsikko();
            }
            TulostaTilinYhteenveto(t.saldot);
            summat.Lisaa(t.saldot);
            // The new page is left without a header on purpose: the next account, or the test
            // after the loop, sees CurrentY at 0 and prints it.
            if (Alempana(p, 1)) {
                p.Print();
                sivunvaihto();
            }
        }
        // Also true when no account was listed, as the position is then still the 0 set before the
        // loop.
        if (p.CurrentY == 0) {
            // A page break after the last account: the totals under a full header.
            otsikko();
            p.Print();
            p.Print();
        }
        if (Alempana(p, 4)) {
            // The grand totals on a page of their own, under the page header.
            sivunvaihto();
            otsikko();
            p.Print();
            p.Print();
        }
        TulostaPaakirjanYhteenveto(summat);
        if (muuttunut) {
            p.Print();
            TulostaMuuttuiKesken(p, gVasenReuna, p.ScaleWidth() - gOikeaReuna);
        }
        TulostaFooter();
    });
    // The job has already begun by now, so a failure has to end it here; the earlier returns come
    // before any job.
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}
