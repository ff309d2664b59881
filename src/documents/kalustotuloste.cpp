/*
 * Prints a computed KalustoLuvut on paper through the shared printer object, in centimetres.
 * KalustoPaperille drives a Kalustosivu: header, opening balance, row size, the two lists each
 * followed by its total, the remaining figures and the last footer. The methods pass position and
 * font to each other through the printer's CurrentX, CurrentY and Font properties, so their order
 * matters. RiviKoko has to run before Rivit, which uses the size and unit width it finds.
 */
#include "documents/kalustotuloste.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/tilinsaldot.h"
#include "output/fontit.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"

#include <cmath>

namespace {

constexpr double kVasen = 1.0;
constexpr double kOtsikkoKoko = 10;
const QString kOtsikkoFontti = QStringLiteral("Times New Roman");
// Height kept free at the foot of the page: the footer line is drawn at its upper edge, and the
// page-break tests stay above it.
constexpr double kAla = 1.5;

class Kalustosivu {
public:
    Kalustosivu(const QString& otsikko, const QString& tilinumerot, const std::optional<QString>& nimi,
                const PvkSarakkeet& s)
        : otsikko_(otsikko), tilit_(tilinumerot), nimi_(nimi), s_(s)
    {
    }

    Tulostin& p() const { return Printer(); }
    // Measured in the font in force at the call, so the value changes with each change of size.
    double TH() const { return p().TextHeight(QStringLiteral("dq")); }

    // The page header, alike on every page: in its own font whatever the
    // rows before it used, the title a line of its own height. The caller's
    // font size comes back at the end.
    void Otsikko()
    {
        Tulostin& p = this->p();
        const double rivit = p.FontSize;
        const double koko = kOtsikkoKoko;
        p.FontName = kOtsikkoFontti;
        p.FontItalic = p.FontUnderline = p.FontStrikethru = false;
        p.FontSize = koko;
        const double t = 1.2 * TH();
        p.CurrentY = 1.0;
        TulostaRahayksikko();
        // Font and position are set again after TulostaRahayksikko, so the header does not depend
        // on what that call leaves behind.
        p.FontName = kOtsikkoFontti;
        p.FontSize = koko;
        p.FontBold = false;
        p.CurrentY = 1.0;
        p.CurrentX = kVasen;
        p.Print(gYrityksenNimi, false);
        p.CurrentY += t;
        p.CurrentX = kVasen;
        p.Print(KielellePap(QStringLiteral("Tilikausi:")) + QStringLiteral("  ") + gTilikaudenNimi, false);
        p.CurrentY += t;
        FonttiOtsikoksi();
        p.CurrentX = kVasen;
        p.Print(otsikko_, false);
        p.CurrentY += std::max(t, 1.2 * TH());
        p.FontBold = false;
        p.FontSize = koko;
        p.CurrentX = kVasen;
        p.Print(nimi_ ? KielellePap(QStringLiteral("Tili:")) + QStringLiteral("  ") + tilit_ + QStringLiteral("  ") + *nimi_
                      : KielellePap(QStringLiteral("Tilit:")) + QStringLiteral("  ") + tilit_,
                false);
        p.CurrentY += 2 * t;
        p.Line(kVasen, p.CurrentY, p.ScaleWidth() - 0.5, p.CurrentY);
        FonttiNormaaliksi();
        p.FontSize = koko;
        p.Print();
        p.Print();
        p.FontSize = rivit;
    }

    void Alatunniste()
    {
        Tulostin& p = this->p();
        const double koko = p.FontSize;
        const int k = FonttiMuuKoko(QStringLiteral("txtSivunumero"));
        // A stored size of 0 means that none is set, and 14 is used.
        p.FontSize = k != 0 ? k : 14;
        p.FontBold = p.FontUnderline = p.FontStrikethru = false;
        p.CurrentY = p.ScaleHeight() - kAla;
        p.Line(kVasen, p.CurrentY, p.ScaleWidth() - 0.5, p.CurrentY);
        p.Print();
        QString teksti = QStringLiteral("- ") + QString::number(p.Page()) + QStringLiteral(" -");
        // The setting blanks only the text; the line above it is still drawn.
        if (ValintaruutuTiedostossa(gTyoKansio + QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa")))
            teksti.clear();
        // Centres the text between the ends of the line. At a page width of 21.0 and a text width
        // of 1.0 it starts at 10.25 and ends at 11.25, around the middle 10.75.
        p.CurrentX = (kVasen + p.ScaleWidth() - 0.5 - p.TextWidth(teksti)) / 2;
        p.Print(teksti);
        p.FontItalic = false;
        p.FontSize = koko;
    }

    void UusiSivu()
    {
        p().Print();
        // The footer comes before the page change because it prints the number of the current
        // page.
        Alatunniste();
        se_UusiSivuFonttiSailyttaen();
        p().CurrentY = 1.0;
        Otsikko();
        p().Print();
    }

    // Before a total line: room for it and its margin.
    void Tarkista()
    {
        // On a page 29.7 high with a text height of 0.4, a new page starts when the position is
        // past 27.0.
        if (p().CurrentY > p().ScaleHeight() - kAla - 3 * TH()) UusiSivu();
    }

    void Summa(const QString& nimi, qint64 s)
    {
        Tulostin& p = this->p();
        p.FontSize = 10;
        const double y = p.CurrentY;
        p.CurrentX = kVasen;
        p.Print(KielellePap(nimi), false);
        const QString luku = RahaTekstiRyhmiteltyna(double(s) / 100.0);
        // The width of the figure is subtracted so that totals end at a common right edge, 2.5 cm
        // further right than the row sums, which end 4.0 from the page edge.
        p.CurrentX = p.ScaleWidth() - 1.5 - p.TextWidth(luku);
        p.CurrentY = y;
        p.Print(luku);
    }

    // The unit width: the room for the rows over the characters of the
    // visible columns.
    void RiviKoko()
    {
        // Adds the width of each visible column plus one character, rounding at every step. Widths
        // 1000 and 2000 with a divisor of 100 give 4, 15, 36 and finally 38 characters; on a 21.0
        // page the unit is 16.0 / 38, about 0.42 cm. With no visible column the divisor is still
        // 6.
        double c = 4;
        for (int i = 1; i < kTunniste; ++i)
            if (s_[size_t(i)].nakyvissa) c = std::nearbyint(c + s_[size_t(i)].leveys / gPvkSaraJakaja + 1);
        c += 2;
        u_ = (p().ScaleWidth() - kVasen - 4.0) / c;
        FonttiNormaaliksi();
        ValitseFonttiKoko(u_);
        rivikoko_ = p().FontSize;
    }

    void Rivit(const QString& nimi, const std::vector<PvkRivi>& rivit)
    {
        Tulostin& p = this->p();
        p.FontSize = 10;
        p.CurrentX = kVasen;
        p.Print(KielellePap(nimi));
        p.FontSize = rivikoko_;
        for (const PvkRivi& r : rivit) {
            // Position 0 is taken as a page that has no header yet, so one is printed before the
            // row.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                Otsikko();
                p.Print();
                p.FontSize = rivikoko_;
            }
            Rivi(r);
            // Rivi leaves CurrentY at the top of its row, so the step to the next line is made
            // here.
            p.CurrentY += 1.2 * TH();
            if (p.CurrentY > p.ScaleHeight() - kAla - TH()) {
                UusiSivu();
                // The row size is set again after the page change, because the lines that follow
                // are measured with it.
                p.FontSize = rivikoko_;
            }
        }
        // Back to 10 before returning, so that Tarkista measures the coming total in its own size.
        p.FontSize = 10;
        p.Print();
    }

private:
    int Merkkeja(int i) const
    {
        const double w = gPvkSaraKerroinPap * s_[size_t(i)].leveys / gPvkSaraJakaja;
        // The extra character is the gap to the next column. Halves round to the even number in
        // the default rounding mode, so 12.5 becomes 12.
        return int(std::nearbyint(i == kTositenumero ? w : w + 1));
    }

    void Rivi(const PvkRivi& r)
    {
        Tulostin& p = this->p();
        if (r[kSumma].isNull()) return;
        const double y = p.CurrentY;
        // Right edge of the voucher number, four M wide. The other columns start two M after it
        // whether or not the number is shown.
        const double reuna = kVasen + p.TextWidth(QStringLiteral("MMMM"));
        if (s_[kTositenumero].nakyvissa) {
            const QString nro = MahtuvaLuku(ArvoTekstiksi(r[kTositenumero]), reuna - kVasen);
            p.CurrentX = reuna - p.TextWidth(nro);
            p.CurrentY = y;
            p.Print(nro, false);
        }
        double x = reuna + p.TextWidth(QStringLiteral("MM"));
        for (int i = 1; i < kSumma; ++i) {
            if (!s_[size_t(i)].nakyvissa) continue;
            p.CurrentX = x;
            p.CurrentY = y;
            TulostaSaraanMahtuen(ArvoTekstiksi(r[size_t(i)]), Merkkeja(i));
            // Moves by the column's width, not by the text printed, which keeps the columns
            // aligned from row to row. A unit of 0.2 and 11 characters make 2.2 cm.
            x += u_ * Merkkeja(i);
        }
        const QString luku = RahaTekstiRyhmiteltyna(double(SentitKaksDes(SoluEuroina(r[kSumma]))) / 100.0);
        // The 4.0 is the same right-hand room that RiviKoko subtracts; the two must change
        // together.
        p.CurrentX = p.ScaleWidth() - 4.0 - p.TextWidth(luku);
        p.CurrentY = y;
        p.Print(luku, false);
        p.CurrentY = y;
    }

    QString otsikko_, tilit_;
    std::optional<QString> nimi_;
    PvkSarakkeet s_;
    double u_ = 0.5;
    double rivikoko_ = 10;
};

}  // namespace

void KalustoPaperille(const KalustoLuvut& l, const QString& otsikko, const QString& tilinumerot,
                      const std::optional<QString>& tilinNimi, const PvkSarakkeet& sarakkeet)
{
    // The whole job runs inside Suojaa. When it reports failure, EndDoc may not have been reached,
    // and the job is ended through LopetaVirheeseen instead.
    const bool ok = Suojaa(634, QString(), QStringLiteral("ApuPvkPapKalusto"), [&] {
        Tulostin& p = Printer();
        p.FontName = kOtsikkoFontti;
        p.FontSize = kOtsikkoKoko;
        se_AsetaSenttimetrit();
        Kalustosivu s(otsikko, tilinumerot, tilinNimi, sarakkeet);
        s.Otsikko();
        s.Summa(QStringLiteral("Kauden alussa"), l.S);
        s.RiviKoko();
        // RiviKoko leaves the row size in force, so 10 is restored before the spacing lines.
        p.FontSize = 10;
        p.Print();
        p.Print();
        // The rows are listed whenever there are some, whatever their total.
        if (!l.lisaykset.empty()) s.Rivit(QStringLiteral("Lisäykset"), l.lisaykset);
        s.Tarkista();
        s.Summa(QStringLiteral("Lisäykset yhteensä"), l.L);
        p.Print();
        p.Print();
        if (!l.vahennykset.empty()) s.Rivit(QStringLiteral("Vähennykset"), l.vahennykset);
        s.Tarkista();
        s.Summa(QStringLiteral("Vähennykset yhteensä"), l.V);
        p.Print();
        p.Print();
        s.Tarkista();
        s.Summa(QStringLiteral("Poistamaton hankintameno"), l.H);
        p.Print();
        p.Print();
        s.Tarkista();
        s.Summa(QStringLiteral("Poisto"), l.P);
        p.Print();
        p.Print();
        s.Tarkista();
        s.Summa(QStringLiteral("Menojäännös"), l.M);
        // UusiSivu writes the footer only for the pages it closes, so the last page gets its own
        // here, before EndDoc.
        s.Alatunniste();
        p.EndDoc();
    });
    if (!ok) Printer().LopetaVirheeseen();
}
