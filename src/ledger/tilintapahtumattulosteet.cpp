/*
 * Turns the transactions of one account into two printouts, tab-separated lines for the clipboard
 * and pages on the printer. Both walk t.rivit, leave out rows without an amount, and end with the
 * same five figures and a row count, which come from TilinTapahtumienLuvut, Nimikkeet and Luvut.
 * TilinTapahtumatLeikeRivit hands its lines to a callback, and TilinTapahtumatLeikeTab gives it
 * one that fills a clipboard builder. TilinTapahtumatPaperille first fits the font to the visible
 * columns, then prints header, rows and summary through shared lambdas that keep their place in
 * the printer's CurrentX and CurrentY.
 */
#include "ledger/tilintapahtumattulosteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "ledger/paakirja.h"
#include "output/fontit.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"

#include <cmath>

TilinSaldot TilinTapahtumienLuvut(const TilinTapahtumat& t)
{
    TilinSaldot luvut;
    luvut.alkusaldo = t.alkusaldo;
    AsetaKuunLuvut(luvut, t.debet, t.kredit);
    return luvut;
}

namespace {
QString Teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// The labels pair by index with the list that Luvut returns, and both summaries loop over five of
// each, so a figure added or moved in one list must be added or moved in the other.
QStringList Nimikkeet()
{
    QStringList l;
    for (const char* n : {"Alkusaldo", "Kauden debet", "Kauden kredit", "Kauden saldo", "Loppusaldo"})
        l << KielellePap(QString::fromUtf8(n));
    return l;
}
QList<qint64> Luvut(const TilinSaldot& t)
{
    return {t.alkusaldo, t.kuunDebet, t.kuunKredit, t.kuunSaldo, t.loppusaldo};
}
} // namespace

void TilinTapahtumatLeikeRivit(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& x,
                               const std::function<bool(const QString&)>& lisaa)
{
    const QString tab = QStringLiteral("\t");
    const QChar desi = LeikeDesimaalimerkki();
    const PvkSarakkeet& s = x.s;
    QString nimet;
    // The index is the column number of PvkSarakkeet, so the order here must follow the fields in
    // r.rivi. Each name is followed by a tab just as each cell is below, which keeps names and
    // cells in the same field.
    static const char* const kNimet[] = {"TosNo", "Pvm", "TosLaji", "KustP", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
    for (int i = 0; i <= kSumma; ++i)
        if (s[i].nakyvissa)
            nimet += KielellePap(QString::fromUtf8(kNimet[i])) + tab;
    if (x.saldoNakyvissa)
        nimet += KielellePap(QStringLiteral("Kum.saldo")) + tab;
    const QStringList otsikko{KielellePap(QStringLiteral("Tilin tapahtumat")),
                              QString(),
                              gYrityksenNimi + QStringLiteral(" - ") + PvkNayttonimi(istunto.PvkTaulu()),
                              KielellePap(QStringLiteral("Tilinumero = ")) + t.tili,
                              QStringLiteral("Tietokanta = ") + istunto.Polku(),
                              QString(),
                              nimet,
                              QString()};
    // A refused line ends the whole text at once; the same holds for the rows and the summary
    // below.
    for (const QString& r : otsikko)
        if (!lisaa(r)) return;
    for (const TilinTapahtuma& r : t.rivit) {
        if (r.rivi[kSumma].isNull())
            continue;
        QString l;
        // A hidden column gives no tab either, so the fields close up exactly as the names did in
        // the header. The amount is left to the step after the loop because it is formatted from
        // cents.
        for (int i = 0; i < kSumma; ++i)
            if (s[i].nakyvissa)
                l += ErotinKentta(r.rivi[i], tab) + tab;
        if (s[kSumma].nakyvissa)
            l += SummaLeikeTekstiksi(PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.rivi[kSumma]))), desi) + tab;
        if (x.saldoNakyvissa)
            l += SentitRyhmiteltyna(r.kumSaldo) + tab;
        if (!lisaa(l)) return;
    }
    // Places the summary under the right-hand columns. Column 0 is left out of the count: with all
    // ten columns and the balance shown nakyvat is 10, so eight tabs put the label in the ninth
    // field and the figure in the tenth. With fewer than two counted columns there are no leading
    // tabs.
    int nakyvat = x.saldoNakyvissa ? 1 : 0;
    for (int i = 1; i <= kSumma; ++i) nakyvat += s[i].nakyvissa ? 1 : 0;
    const TilinSaldot luvut = TilinTapahtumienLuvut(t);
    if (!lisaa(QString())) return;
    const QStringList nimikkeet = Nimikkeet();
    const QList<qint64> arvot = Luvut(luvut);
    for (int i = 0; i < 5; ++i)
        if (!lisaa(tab.repeated(std::max(nakyvat - 2, 0)) + nimikkeet[i] + tab + SentitRyhmiteltyna(arvot[i]))) return;
    // Counts by the same test that the row loop used to skip, so the number agrees with the lines
    // above. The last answer of lisaa is not needed, since nothing follows.
    int riveja = 0;
    for (const TilinTapahtuma& r : t.rivit) riveja += r.rivi[kSumma].isNull() ? 0 : 1;
    lisaa(KielellePap(QStringLiteral("Rivejä ")) + QString::number(riveja) + KielellePap(QStringLiteral(" kpl")));
}

bool TilinTapahtumatLeikeTab(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& s)
{
    // Stays false unless the guarded body runs as far as Leikepoydalle. A line the builder refuses
    // does not prevent that call: the lines taken so far still go to the clipboard.
    bool ok = false;
    Suojaa(27, QString(), QStringLiteral("TilinTapahtumatLeikeTab"), [&] {
        Leikerakentaja leike;
        TilinTapahtumatLeikeRivit(istunto, t, s, [&](const QString& r) { return leike.Lisaa(r); });
        ok = leike.Leikepoydalle();
    });
    return ok;
}

bool TilinTapahtumatPaperille(Kirjanpitoistunto& istunto, const TilinTapahtumat& t, const TilinTapSarakkeet& x)
{
    FonttiNormaaliksi();
    // A job that does not start returns here, before the guarded part, so LopetaVirheeseen is not
    // called for it.
    if (!fe_AloitaTulostus())
        return false;
    const bool ok = Suojaa(28, QString(), QStringLiteral("TilinTapahtumatPaperille"), [&] {
        Tulostin& p = Printer();
        const PvkSarakkeet& s = x.s;
        FonttiNormaaliksi();
        AsetaReunukset();
        const double W = p.ScaleWidth() - gVasenReuna - gOikeaReuna;
        // Adds up the line's width in characters: 4 for the voucher number, then each visible
        // column's width plus one for the gap, and 2 more for the space after the number. Columns
        // that come to 9 and 19 characters give 4 + 10 + 20 + 2 = 36. The index kTunniste stands
        // for the balance column, whose settings are in x and not in s.
        double n = 4;
        for (int i = 1; i <= kTunniste; ++i) {
            const bool nakyva = i == kTunniste ? x.saldoNakyvissa : s[i].nakyvissa;
            const int leveys = i == kTunniste ? x.saldoLeveys : s[i].leveys;
            if (nakyva)
                n = std::nearbyint(n + leveys / gPvkSaraJakaja + 1);
        }
        n += 2;
        // The printable width shared out over those characters; the font size is chosen from it,
        // and the columns in rivi advance by multiples of it.
        const double u = W / n;
        ValitseFonttiKoko(u);
        const double oikea = p.ScaleWidth() - gOikeaReuna;
        // One character wider than saldoN, the same gap that the other columns get. The amount
        // ends to the left of this strip and the balance is cut to saldoN characters inside it.
        const QString saldoM(int(std::nearbyint(x.saldoLeveys / gPvkSaraJakaja + 1)), QLatin1Char('M'));
        const int saldoN = int(std::nearbyint(x.saldoLeveys / gPvkSaraJakaja));
        const auto h = [&] { return p.TextHeight(QStringLiteral("dq")); };
        const auto oikealle = [&](const QString& teksti, double loppu) {
            // CurrentY is put back after printing, so further texts can go on the same row and the
            // caller decides when to move down.
            const double y = p.CurrentY;
            p.CurrentX = loppu - p.TextWidth(teksti);
            p.Print(teksti, false);
            p.CurrentY = y;
        };
        // One line at the row positions.
        const auto rivi = [&](const std::array<QString, 11>& arvot) {
            const double y = p.CurrentY;
            // The right edge of the voucher number, four characters in from the margin, matching
            // the 4 that n starts from.
            const double E = gVasenReuna + p.TextWidth(QStringLiteral("MMMM"));
            if (s[0].nakyvissa && !arvot[0].isEmpty()) {
                p.CurrentX = E - p.TextWidth(arvot[0]);
                TulostaSaraanMahtuen(arvot[0], int(std::nearbyint(s[0].leveys / gPvkSaraJakaja)));
            }
            double xx = E + p.TextWidth(QStringLiteral("MM"));
            // These columns run from the left, while the amount and the balance are placed from
            // the right margin.
            for (int i = 1; i <= kKredit; ++i) {
                if (!s[i].nakyvissa)
                    continue;
                const int m = int(std::nearbyint(s[i].leveys / gPvkSaraJakaja + 1));
                p.CurrentX = xx;
                p.CurrentY = y;
                if (!arvot[i].isEmpty())
                    TulostaSaraanMahtuen(arvot[i], m);
                // Moves on for an empty cell too, otherwise the cells after it would slide out
                // from under their headings.
                xx += m * u;
            }
            p.CurrentY = y;
            if (s[kSumma].nakyvissa && !arvot[kSumma].isEmpty())
                oikealle(arvot[kSumma], oikea - p.TextWidth(saldoM));
            if (!arvot[10].isEmpty())
                oikealle(MahtuvaTeksti(arvot[10], saldoN * p.TextWidth(QStringLiteral("M"))), oikea);
        };
        const auto otsikko = [&] {
            TulostaRahayksikko();
            // The size fitted to the columns is kept here, because the heading fonts change it and
            // the column names and rows after the heading must be printed in it.
            const double koko = p.FontSize;
            FonttiOtsikoksi();
            p.CurrentX = gVasenReuna;
            p.Print(KielellePap(QStringLiteral("Tilin tapahtumat")));
            p.Print();
            p.FontBold = false;
            p.CurrentX = gVasenReuna;
            p.Print(gYrityksenNimi + QStringLiteral(" - ") + PvkNayttonimi(istunto.PvkTaulu()), false);
            p.CurrentY += 1.2 * h();
            FonttiNormaaliksi();
            // A common start for both values, a little past the wider label, so the two equals
            // signs stand under each other.
            const double x1 = gVasenReuna + 1.3 * p.TextWidth(KielellePap(QStringLiteral("Tietokanta")));
            p.CurrentX = gVasenReuna;
            p.Print(KielellePap(QStringLiteral("Tilinumero")), false);
            p.CurrentX = x1;
            p.Print(QStringLiteral("= ") + t.tili);
            p.CurrentX = gVasenReuna;
            p.Print(KielellePap(QStringLiteral("Tietokanta")), false);
            p.CurrentX = x1;
            p.Print(QStringLiteral("= ") + istunto.Polku());
            p.Print();
            p.Line(gVasenReuna, p.CurrentY, oikea, p.CurrentY);
            FonttiNormaaliksi();
            p.FontSize = koko;
            p.CurrentY += 0.5 * h();
            static const char* const kNimet[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};
            std::array<QString, 11> o;
            for (int i = 0; i <= kSumma; ++i) o[i] = KielellePap(QString::fromUtf8(kNimet[i]));
            o[10] = x.saldoNakyvissa ? KielellePap(QStringLiteral("Kum. saldo")) : QString();
            // The names go through the same lambda as the rows, so they get the same positions and
            // the same cutting.
            rivi(o);
            p.CurrentY += 1.2 * h();
            p.Line(gVasenReuna, p.CurrentY, oikea, p.CurrentY);
        };
        long riveja = 0;
        p.CurrentX = 0;
        // A CurrentY of zero marks a page that has no header yet. The loop prints the header when
        // it sees the mark, and moves to 1.0 first so that the mark is gone.
        p.CurrentY = 0;
        for (const TilinTapahtuma& r : t.rivit) {
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                otsikko();
                p.Print();
            }
            if (r.rivi[kSumma].isNull())
                continue;
            std::array<QString, 11> arvot;
            for (int i = 0; i < kSumma; ++i) arvot[i] = Teksti(r.rivi[i]);
            arvot[kSumma] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.rivi[kSumma])));
            arvot[10] = SentitRyhmiteltyna(r.kumSaldo);
            rivi(arvot);
            ++riveja;
            p.CurrentY += h();
            // Ends the page when less than one row is left above the bottom margin. With a height
            // of 10000, a margin of 500 and rows of 200 the limit is 9300.
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - h()) {
                p.Print();
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
        }
        // The summary takes six lines, five figures and the row count, and must not be split. An
        // account without rows also comes here with CurrentY still zero: it gets its header on the
        // first page, without a footer and page change before it.
        if (p.CurrentY == 0 || p.CurrentY > p.ScaleHeight() - gYlaReuna - 6 * h()) {
            // The summary under a full header on a page of its own.
            if (p.CurrentY != 0) {
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
            p.CurrentY = 1.0;
            otsikko();
            p.Print();
            p.Print();
        } else {
            p.Print();
        }
        const double lx = oikea - 3 * p.TextWidth(KielellePap(QStringLiteral("Debet yht.")));
        const TilinSaldot luvut = TilinTapahtumienLuvut(t);
        const QStringList nimikkeet = Nimikkeet();
        const QList<qint64> arvot = Luvut(luvut);
        for (int i = 0; i < 5; ++i) {
            p.CurrentX = lx;
            p.Print(nimikkeet[i], false);
            oikealle(SentitRyhmiteltyna(arvot[i]), oikea);
            // oikealle left CurrentY where it was, so this empty print is what moves to the next
            // line.
            p.Print();
        }
        p.CurrentX = lx;
        p.Print(KielellePap(QStringLiteral("Rivejä")), false);
        oikealle(QStringLiteral(" ") + QString::number(riveja) + KielellePap(QStringLiteral(" kpl")), oikea);
        p.Print();
        TulostaFooter();
        p.EndDoc();
    });
    // The job was already started, so a failure inside the guard has to end it here.
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}
