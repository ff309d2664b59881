/*
 * Prints the account listing of a range of months on paper, one account at a time as the walk
 * hands it over. The entry function starts the print job, lets the page writer settle its layout,
 * feeds it the accounts and then closes the document, or ends the job as failed. The page writer's
 * main state is the printer's own position and font, which nearly every step reads and moves, so
 * the order of the calls is the layout. Page turns it decides on print the footer, open the page
 * and put the heading on it, in that order.
 */
#include "ledger/tapjaksopaperi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "ledger/paakirja.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/muuttuikesken.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"
#include "vat/alvapu.h"

#include <cmath>

namespace {

// Side margins in the printer's scale units. Rules, right-aligned figures and the column unit are
// measured from them: a page 21 wide leaves 21 - 1.5 - 0.8 = 18.7 for the columns.
constexpr double kVasen = 1.5;
constexpr double kOikea = 0.8;

QString Teksti(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Both sides are trimmed, so a stored "1700 " still counts as account "1700".
bool OnTili(const PvkRivi& r, int puoli, const QString& tili) { return Teksti(r[puoli]).trimmed() == tili.trimmed(); }

// Holds references only, so the arguments must outlive it. Aloita comes first, then Tili for each
// account, then Lopeta.
class Listaus {
public:
    Listaus(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoTeksti& x, const TapJaksoPaperi& paperi)
        : db_(db), s_(s), x_(x), paperi_(paperi), p_(Printer())
    {
    }

    // Fixes what stays the same for the whole job: the mode, the column unit and the font size,
    // then prints the first heading.
    void Aloita(const TapJaksoValinta& v)
    {
        AsetaReunukset();
        // Set after AsetaReunukset so that these margins are the ones that stand.
        gVasenReuna = kVasen;
        gOikeaReuna = kOikea;
        merkityt_ = v.merkinta.has_value();
        // Marked rows close with a single total, so a running balance is not shown with them even
        // when asked for.
        kumulatiivinen_ = x_.kumulatiivinen && !merkityt_;
        kerroin_ = kumulatiivinen_ ? 0.85 : 1.0;
        double n = 4 + 1;
        // The page width is shared out in units: 5 to start with, each visible column's scaled
        // width plus 1, then 2 more, rounded after each column. Scaled widths of 2.4 and 5.6 give
        // 8.4 -> 8, then 14.6 -> 15, then 17, so 18.7 of usable width makes a unit of 1.1.
        for (int i = 1; i < kTunniste; ++i)
            if (s_[i].nakyvissa)
                n = std::nearbyint(n + s_[i].leveys / gPvkSaraJakaja + 1);
        n += 2;
        u_ = (p_.ScaleWidth() - kVasen - kOikea) / n;
        ValitseFonttiKoko(u_);
        p_.CurrentY = 1.0;
        otsikoita_ = 0;
        Otsikko();
    }

    void Tili(const TapJaksonTili& t, bool ensimmainen)
    {
        if (!ensimmainen && paperi_.sivunvaihtoTilienValissa) {
            p_.Print();
            Sivunvaihto();
            p_.Print();
        }
        // An account without rows gets its heading and one balance line. Its opening balance is
        // also its closing one, so no summary follows.
        if (t.rivit.empty()) {
            TilinOtsikko(t, false);
            p_.CurrentX = kVasen + 1;
            p_.Print(KielellePap(QStringLiteral("Saldo")) + QStringLiteral("     ") + SentitRyhmiteltyna(t.luvut.alkusaldo));
            p_.Print();
            return;
        }
        TilinOtsikko(t, true);
        qint64 saldo = t.luvut.alkusaldo;
        for (const PvkRivi& r : t.rivit) {
            // A position of 0 is taken as a page with nothing on it yet, and the heading is
            // printed before the row.
            if (p_.CurrentY == 0) {
                p_.CurrentY = 1.0;
                Otsikko();
                p_.Print();
            }
            const qint64 sentit = SentitKaksDes(SoluEuroina(r[kSumma]));
            // The balance is moved before the row is printed, so the figure beside a row includes
            // that row: 10000 cents, a debit of 2500 and a credit of 4000 show 12500 and 8500. A
            // row with the account on both sides is added and subtracted, leaving the balance as
            // it was.
            if (OnTili(r, kDebet, t.numero)) saldo += sentit;
            if (OnTili(r, kKredit, t.numero)) saldo -= sentit;
            Rivi(r, saldo);
            p_.CurrentY += Viiva();
            // Viiva() / 1.2 is the bare text height, so the page turns once less than one line of
            // text fits above the footer. This is tested after the last row too, so the summary
            // may begin on a new page.
            if (p_.CurrentY > Alaraja() - Viiva() / 1.2) {
                p_.Print();
                Sivunvaihto();
                p_.Print();
            }
        }
        if (merkityt_)
            Yhteensa(t);
        else
            Summat(t);
    }

    // The note that the period changed while the listing was printed,
    // under the last account between the margins.
    void MuuttuiKesken()
    {
        // Four line steps must be left above the footer, otherwise the note goes to a new page.
        if (p_.CurrentY > Alaraja() - 4 * Viiva())
            Sivunvaihto();
        p_.CurrentY += Viiva();
        TulostaMuuttuiKesken(p_, kVasen, p_.ScaleWidth() - kOikea);
    }

    void Lopeta()
    {
        // Sivunvaihto prints the footer only of pages it leaves, so the last page gets its footer
        // here, unless the position has already reached the footer area.
        if (p_.CurrentY < p_.ScaleHeight() - paperi_.alatunniste)
            Alatunniste();
        p_.EndDoc();
    }

private:
    // One line step: 1.2 × the height of "dq".
    double Viiva() { return 1.2 * p_.TextHeight(QStringLiteral("dq")); }
    // The lowest position for listing text; the footer's height is kept free below it.
    double Alaraja() { return p_.ScaleHeight() - paperi_.alatunniste; }
    double X0() { return kVasen + p_.TextWidth(QStringLiteral("MMMM")); }
    // Column width in units. Columns 1 to 8 get one unit of gap, and the sum column only when the
    // running balance stands to its right. With a paper factor of 1, a scaled width of 12 gives
    // 13, or 12 * 0.85 + 1 = 11.2 -> 11 in the cumulative listing.
    int Leveys(int k) const
    {
        const bool plus = k >= 1 && (k <= 8 || (k == 9 && kumulatiivinen_));
        return int(std::nearbyint(gPvkSaraKerroinPap * (s_[k].leveys * kerroin_ / gPvkSaraJakaja) + (plus ? 1 : 0)));
    }
    // Prints text so that it ends at x, and puts the vertical position back so that more can go on
    // the same line.
    void Oikealle(const QString& t, double x)
    {
        const double y = p_.CurrentY;
        p_.CurrentX = x - p_.TextWidth(t);
        p_.Print(t, false);
        p_.CurrentY = y;
    }
    void Sivunvaihto()
    {
        // The footer must come before the new page, as it is drawn on the current page with that
        // page's number.
        Alatunniste();
        se_UusiSivuFonttiSailyttaen();
        p_.CurrentY = 1.0;
        Otsikko();
    }

    // The row's columns 1..8 from x0 + "MM"; returns where the next column begins.
    double Sarakkeet(const std::array<QString, 10>& t)
    {
        const double y = p_.CurrentY;
        // The document number is set to end at X0, while the other columns start at their left
        // edge.
        if (s_[kTositenumero].nakyvissa && !t[0].isEmpty()) {
            p_.CurrentX = X0() - p_.TextWidth(t[0]);
            TulostaSaraanMahtuen(t[0], Leveys(0));
        }
        double x = X0() + p_.TextWidth(QStringLiteral("MM"));
        for (int k = 1; k <= kKredit; ++k) {
            // A hidden column takes no width, but a visible one with empty text still moves x on,
            // which keeps the rows in line with the heading.
            if (!s_[k].nakyvissa)
                continue;
            p_.CurrentX = x;
            p_.CurrentY = y;
            if (!t[k].isEmpty())
                TulostaSaraanMahtuen(t[k], Leveys(k));
            x += u_ * Leveys(k);
        }
        p_.CurrentY = y;
        return x;
    }

    void Otsikko()
    {
        // With vainEkaOtsikko the full heading is printed once; otsikoita_ tells whether that has
        // happened.
        if (paperi_.vainEkaOtsikko && otsikoita_ > 0) {
            se_UusiSivuFonttiSailyttaen(QStringLiteral("aloitus"));
            return;
        }
        // The heading changes fonts, so the row size chosen in Aloita is kept here and put back
        // before the column titles, which share the rows' widths.
        const double riviKoko = p_.FontSize;
        FonttiOtsikoksi();
        p_.CurrentX = kVasen;
        p_.Print(merkityt_ ? KielellePap(QStringLiteral("Tase-erittely")) : x_.otsikko);
        p_.Print();
        p_.FontBold = false;
        p_.CurrentX = kVasen;
        p_.Print(gYrityksenNimi, false);
        p_.CurrentY += 1.2 * p_.TextHeight(QStringLiteral("dq"));
        FonttiNormaaliksi();
        const double v = kVasen + 1.3 * p_.TextWidth(KielellePap(QStringLiteral("Tietokanta")));
        p_.CurrentX = kVasen;
        p_.Print(KielellePap(QStringLiteral("Tilikausi")), false);
        p_.CurrentX = v;
        p_.Print(QStringLiteral("= ") + gTilikaudenNimi, false);
        p_.CurrentY += 1.2 * p_.TextHeight(QStringLiteral("dq"));
        p_.CurrentX = kVasen;
        p_.Print(KielellePap(QStringLiteral("Jakso")), false);
        p_.CurrentX = v;
        p_.Print(QStringLiteral("= ") + x_.kuusta + QStringLiteral(" - ") + x_.kuuhun);
        p_.Print();
        p_.Line(kVasen, p_.CurrentY, p_.ScaleWidth() - kOikea, p_.CurrentY);
        FonttiNormaaliksi();
        p_.FontSize = riviKoko;
        p_.CurrentY += 0.5 * Viiva() / 1.2;
        // Indexed by journal field number from 0 to kKredit, so the order must follow the fields.
        static const char* const kNimet[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit"};
        std::array<QString, 10> t;
        for (int k = 0; k <= kKredit; ++k) t[k] = KielellePap(QString::fromUtf8(kNimet[k]));
        const double x = Sarakkeet(t);
        const QString summa = KielellePap(QStringLiteral("Summa"));
        // With a running balance the sum ends at its own column's edge and the balance takes the
        // right margin; otherwise the sum takes the margin. Rivi places its figures by the same
        // rule.
        if (kumulatiivinen_) {
            if (s_[kSumma].nakyvissa)
                Oikealle(summa, x + u_ * Leveys(kSumma));
            Oikealle(KielellePap(QStringLiteral("Kumul. saldo")), p_.ScaleWidth() - kOikea);
        } else if (s_[kSumma].nakyvissa) {
            Oikealle(summa, p_.ScaleWidth() - kOikea);
        }
        p_.CurrentY += Viiva();
        p_.Line(kVasen, p_.CurrentY, p_.ScaleWidth() - kOikea, p_.CurrentY);
        ++otsikoita_;
    }

    void TilinOtsikko(const TapJaksonTili& t, bool alkusaldo)
    {
        // Turns the page early so that a heading is not left at the foot without rows. On a page
        // 29.7 high with a footer of 2, an unmarked listing turns below 27.7 - 2.5 = 25.2.
        if (p_.CurrentY > Alaraja() - (merkityt_ ? 1.8 : 2.5))
            Sivunvaihto();
        const double koko = p_.FontSize;
        const bool lihava = p_.FontBold;
        const int otsikko = FonttiMuuKoko(QStringLiteral("txtPaakirjanTiliotsikot"));
        p_.FontSize = otsikko != 0 ? otsikko : 12;
        p_.FontBold = true;
        p_.CurrentY += Viiva();
        p_.CurrentX = kVasen;
        p_.Print(t.numero + QStringLiteral("   ") + t.nimi + QStringLiteral("   "), false);
        p_.CurrentY += 1.8 * p_.TextHeight(QStringLiteral("dq"));
        // Restored before the opening balance is printed, so that this line and its step use the
        // row font.
        p_.FontSize = koko;
        p_.FontBold = lihava;
        if (alkusaldo && kumulatiivinen_) {
            Oikealle(KielellePap(QStringLiteral("alkusaldo")) + QStringLiteral("       ") +
                         SentitRyhmiteltyna(t.luvut.alkusaldo),
                     p_.ScaleWidth() - kOikea);
            p_.CurrentY += Viiva();
        }
    }

    void Rivi(const PvkRivi& r, qint64 saldo)
    {
        // A row without a sum prints nothing, though Tili still steps one line down after it.
        if (r[kSumma].isNull())
            return;
        std::array<QString, 10> t;
        for (int k = 0; k <= kKredit; ++k) t[k] = Teksti(r[k]);
        const double x = Sarakkeet(t);
        const QString summa = SentitRyhmiteltyna(SentitKaksDes(SoluEuroina(r[kSumma])));
        if (!kumulatiivinen_) {
            if (s_[kSumma].nakyvissa)
                Oikealle(summa, p_.ScaleWidth() - kOikea);
            return;
        }
        if (s_[kSumma].nakyvissa)
            Oikealle(summa.left(Leveys(kSumma)), x + u_ * Leveys(kSumma));
        Oikealle(SentitRyhmiteltyna(saldo), p_.ScaleWidth() - kOikea);
    }

    void Summat(const TapJaksonTili& t)
    {
        // 7.2 text heights are six steps of 1.2, one for each line of the block, so it is not
        // split between pages.
        if (p_.CurrentY > Alaraja() - 7.2 * p_.TextHeight(QStringLiteral("dq")))
            Sivunvaihto();
        p_.CurrentY += Viiva();
        const double oikea = p_.ScaleWidth() - kOikea;
        // Labels start far enough left for 1.5 label widths plus a figure of fifteen digits and
        // two decimals.
        const double x = oikea - 1.5 * p_.TextWidth(KielellePap(QStringLiteral("Alkusaldo"))) -
                         p_.TextWidth(QStringLiteral("123456789012345.12"));
        const std::pair<const char*, QString> rivit[] = {
            {"Alkusaldo", SentitRyhmiteltyna(t.luvut.alkusaldo)},   {"Jakson debet", SentitRyhmiteltyna(t.luvut.kuunDebet)},
            {"Jakson kredit", SentitRyhmiteltyna(t.luvut.kuunKredit)}, {"Jakson saldo", SentitRyhmiteltyna(t.luvut.kuunSaldo)},
            {"Loppusaldo", SentitRyhmiteltyna(t.luvut.loppusaldo)}, {"Rivejä", QString::number(t.rivit.size())}};
        for (const auto& [nimi, arvo] : rivit) {
            p_.CurrentX = x;
            p_.Print(KielellePap(QString::fromUtf8(nimi)), false);
            Oikealle(arvo, oikea);
            p_.CurrentY += Viiva();
        }
    }

    // The one total line of marked rows, in the account's natural sign.
    void Yhteensa(const TapJaksonTili& t)
    {
        if (p_.CurrentY > Alaraja() - 7.2 * p_.TextHeight(QStringLiteral("dq")))
            Sivunvaihto();
        p_.CurrentY += Viiva();
        const double oikea = p_.ScaleWidth() - kOikea;
        p_.CurrentX = oikea - 1.5 * p_.TextWidth(KielellePap(QStringLiteral("Alkusaldo"))) -
                      p_.TextWidth(QStringLiteral("123456789012345.12"));
        p_.Print(KielellePap(QStringLiteral("Yhteensä")), false);
        // Summed from the rows, not taken from the account's figures: debits of 1000 and credits
        // of 5000 give -4000, shown as 4000 cents for a "-1" account.
        Oikealle(SentitRyhmiteltyna(MerkittyjenSumma(t.numero, t.rivit)), oikea);
        p_.CurrentY += Viiva();
    }

    // Draws the rule and the centred page number. Only the font size is put back; bold, underline,
    // strikethrough and italic stay off. The position is left in the footer, so a caller that goes
    // on printing must set it.
    void Alatunniste()
    {
        const double F = paperi_.alatunniste;
        if (F <= 0)
            return;
        const double koko = p_.FontSize;
        const int numero = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
        // Without a size of its own the number is 14 in a footer of at least 2, else 12.
        p_.FontSize = numero != 0 ? numero : (F >= 2 ? 14 : 12);
        p_.FontBold = false;
        p_.FontUnderline = false;
        p_.FontStrikethru = false;
        p_.CurrentY = p_.ScaleHeight() - F;
        p_.Line(kVasen, p_.CurrentY, p_.ScaleWidth() - kOikea, p_.CurrentY);
        p_.Print();
        if (F >= 2.5)
            p_.Print();
        QString teksti = QStringLiteral("- ") + QString::number(p_.Page()) + QStringLiteral(" -");
        // Ticking the box removes only the number; the rule is still drawn.
        if (ValintaruutuTiedostossa(gTyoKansio + QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa")))
            teksti.clear();
        // Centred between the margins, not on the sheet: on a page 21 wide the middle is (20.2 +
        // 1.5) / 2 = 10.85.
        p_.CurrentX = (p_.ScaleWidth() - kOikea + kVasen - p_.TextWidth(teksti)) / 2;
        p_.Print(teksti);
        p_.FontItalic = false;
        p_.FontSize = koko;
    }

    Tietokanta& db_;
    const PvkSarakkeet& s_;
    const TapJaksoTeksti& x_;
    const TapJaksoPaperi& paperi_;
    Tulostin& p_;
    double kerroin_ = 1;
    bool merkityt_ = false;
    bool kumulatiivinen_ = false;
    // Width of one column unit in the printer's scale, computed in Aloita.
    double u_ = 0.3;
    int otsikoita_ = 0;
};

} // namespace

bool TapJaksoPaperille(Tietokanta& db, const PvkSarakkeet& s, const TapJaksoValinta& v, const TapJaksoTeksti& x,
                       const TapJaksoPaperi& paperi)
{
    FonttiNormaaliksi();
    // When the job does not start, nothing has been printed and there is nothing to end.
    if (!fe_AloitaTulostus())
        return false;
    FonttiNormaaliksi();
    const bool ok = Suojaa(639, QString(), QStringLiteral("cmndOK_Click"), [&] {
        PvkLapikayntiVahti vahti;
        // The file as the walk begins: a commit that reaches it before the
        // last row is read is told at the end.
        const TulosteenLahtotila lahtotila(db);
        Listaus l(db, s, x, paperi);
        l.Aloita(v);
        AjaTapJakso(db, v, [&](const TapJaksonTili& t, bool ensimmainen) { l.Tili(t, ensimmainen); });
        // Asked only after the walk has read its last row, and before Lopeta, because the note
        // needs a page that is still open.
        if (lahtotila.Muuttunut()) l.MuuttuiKesken();
        l.Lopeta();
    });
    // Lopeta may not have been reached, so the started job is ended here as failed.
    if (!ok)
        Printer().LopetaVirheeseen();
    return ok;
}
