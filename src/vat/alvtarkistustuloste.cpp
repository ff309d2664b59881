/*
 * Writes the two VAT check tables to the printer or to a text file shown on the screen. The
 * ALVtarkistus functions are the full runs: they fill both global tables from the open journal and
 * then call the matching writer, which only reads the tables. On paper the domestic table comes
 * first and the EU table starts a page of its own, printed only when its accounts have moved. On
 * the screen both tables become lines of fixed width, saved in a work file and passed to
 * NaytaTiedosto.
 */
#include "vat/alvtarkistustuloste.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/kohteet.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"
#include "vat/alvtarkistus.h"
#include "vat/alvtulosteapu.h"

// Holds the lines of the file shown last; each call of NaytaTiedosto replaces them.
QStringList gNaytettavatRivit;
// When set, this receives the lines and the title in place of the text viewer.
std::function<void(const QStringList&, const QString&)> gALVruutuNayttaja;

namespace {

// Index 0 is a filler so that column numbers index directly. Text columns give their left edge (1
// to 3 here, 1 to 4 in the EU table), amount columns their right edge.
constexpr double kKotimaanX[] = {0, 1.5, 2.5, 3.5, 14.3, 18.7};
constexpr double kYhteisoX[] = {0, 1.5, 2.5, 7, 8.5, 11.5, 14.1, 16.7, 19.3};
const QString kViiva = QStringLiteral("---");

void uusiSivu()
{
    // The footer belongs to the page being left, so it has to be printed before the page changes.
    TulostaFooterTarkistus();
    se_UusiSivuFonttiSailyttaen();
}

void euSivunFontti()
{
    // Must follow each EU heading, because the heading switches the printer back to the normal
    // font.
    Tulostin& p = Printer();
    p.FontName = QStringLiteral("Times New Roman");
    p.FontSize = 8;
}

// One line of fixed width: columns up to `vasen` from their start, the
// others right-aligned to end two characters before the next start.
QString ruutuRivi(const AlvTekstitaulu& t, int rivi, const std::vector<int>& alut, int vasen)
{
    // The list of starts needs one entry more than there are columns: the last one is the line's
    // length and the limit of the last column. With 80 there, an amount of 14 characters starts at
    // 65 and ends at 78.
    const int pituus = alut.back();
    QString l(pituus, QLatin1Char(' '));
    const auto kirjoita = [&](int alku, const QString& teksti) {  // alku counted from 1
        for (int i = 0; i < teksti.size(); ++i) {
            // Characters outside the line are dropped. A long text may run into the next columns,
            // where a later cell overwrites it.
            const int paikka = alku - 1 + i;
            if (paikka >= 0 && paikka < pituus) l[paikka] = teksti[i];
        }
    };
    for (int c = 1; c <= t.Sarakkeita(); ++c) {
        const QString s = t.Solu(rivi, c);
        if (s.isEmpty()) continue;
        if (c <= vasen) kirjoita(alut[c - 1], s);
        else kirjoita(alut[c] - 1 - int(s.size()), s);
    }
    return l;
}

}  // namespace

void TulostaFooterTarkistus()
{
    Suojaa(283, QString(), QStringLiteral("TulostaFooterTarkistus"), [&] { AlvAlatunniste(1.0, 0.25); });
}

void TarkistusOtsikkoPaperille(Kirjanpitoistunto& istunto, bool eusivu)
{
    Suojaa(267, QString(), QStringLiteral("TarkistusOtsikkoPaperille"), [&] {
        Tulostin& p = Printer();
        TulostaRahayksikkoALV();
        // The size is kept from before the title font and put back at the end, so the rows go on
        // in the size the caller had.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentY = 1.0;
        AlvVasen(1.5, KielellePap(QStringLiteral("ALV-laskelman tarkistuslaskelma")));
        p.CurrentY += 2.4 * AlvTH();
        p.FontBold = false;
        AlvVasen(1.5, gYrityksenNimi);
        p.CurrentY += 1.2 * AlvTH();
        FonttiNormaaliksi();
        AlvPaivakirjaRivi(istunto.PvkTaulu());
        p.CurrentY += 1.2 * AlvTH();
        AlvViiva();
        FonttiNormaaliksi();
        p.FontSize = koko;
        // The EU table opens with two empty rows, so its heading moves up instead of down to keep
        // the gap small.
        p.CurrentY += (eusivu ? -1.2 : 1.2) * AlvTH();
    });
}

void TarkistusPaperille(Kirjanpitoistunto& istunto)
{
    Suojaa(268, QString(), QStringLiteral("TarkistusPaperille"), [&] {
        bool viivaLippu = false;
        FonttiNormaaliksi();
        if (!fe_AloitaTulostus()) return;
        Tulostin& p = Printer();
        TarkistusOtsikkoPaperille(istunto);
        const AlvTekstitaulu& k = gKotimaanRivit;
        for (int r = 1; r <= k.Rivit(); ++r) {
            // A vertical position of 0 marks a fresh page. The heading is printed only when a row
            // follows, so a break after the last row leaves no page with a mere heading.
            if (p.CurrentY == 0) TarkistusOtsikkoPaperille(istunto);
            for (int c = 1; c <= 3; ++c) AlvVasen(kKotimaanX[c], k.Solu(r, c));
            for (int c = 4; c <= 5; ++c) {
                const QString s = k.Solu(r, c);
                if (s == kViiva) AlvViiva(kKotimaanX[c] - 2.5, kKotimaanX[c]);
                else AlvOikea(kKotimaanX[c], s);
            }
            // A row of rules takes less height than a row of text.
            p.CurrentY += (k.Solu(r, 5) == kViiva ? 0.5 : 1.2) * AlvTH();
            if (p.CurrentY > p.ScaleHeight() - 3) uusiSivu();
        }
        if (!OnkoYhteisoSaldoja(istunto)) {
            // A page left blank by a break after the last row gets no footer, and the EU part
            // below uses it instead of starting another.
            if (p.CurrentY != 0) TulostaFooterTarkistus();
            return;
        }
        if (p.CurrentY != 0) uusiSivu();
        TarkistusOtsikkoPaperille(istunto, true);
        euSivunFontti();
        const AlvTekstitaulu& y = gYhteisoRivit;
        for (int r = 1; r <= y.Rivit(); ++r) {
            // Every row tests the page's end, so that a long block breaks
            // onto a new EU page instead of running past the foot.
            if (p.CurrentY > p.ScaleHeight() - 3) {
                uusiSivu();
                TarkistusOtsikkoPaperille(istunto, true);
                euSivunFontti();
                // Continuation pages lack the table's two opening empty rows, so the upward move
                // of the heading is made good here.
                p.CurrentY += 1.7 * AlvTH();
            }
            // A rule in the first column stands for the whole row and is drawn across the full
            // width.
            if (y.Solu(r, 1) == kViiva) {
                AlvViiva(kYhteisoX[1], kYhteisoX[8]);
                p.CurrentY += 0.5 * AlvTH();
                continue;
            }
            for (int c = 1; c <= 4; ++c) AlvVasen(kYhteisoX[c], y.Solu(r, c));
            for (int c = 5; c <= 8; ++c) {
                const QString s = y.Solu(r, c);
                if (s == kViiva) {
                    AlvViiva(kYhteisoX[c] - 1.5, kYhteisoX[c]);
                    viivaLippu = true;
                } else {
                    AlvOikea(kYhteisoX[c], s);
                }
            }
            p.CurrentY += (viivaLippu ? 0.5 : 1.2) * AlvTH();
            viivaLippu = false;
        }
        TulostaFooterTarkistus();
    });
}

// Both tables are always included here, also when the EU accounts have not moved.
QStringList TarkistusRuutuRivit()
{
    QStringList l;
    for (int r = 1; r <= gKotimaanRivit.Rivit(); ++r) l << ruutuRivi(gKotimaanRivit, r, {1, 5, 9, 52, 65, 80}, 3);
    for (int r = 1; r <= gYhteisoRivit.Rivit(); ++r)
        l << ruutuRivi(gYhteisoRivit, r, {1, 9, 43, 47, 58, 75, 90, 105, 120}, 3);
    return l;
}

void TarkistusRuudulle(Kirjanpitoistunto& istunto)
{
    Q_UNUSED(istunto);
    Suojaa(7243, QStringLiteral("ALV"), QStringLiteral("TarkistusRuudulle"), [&] {
        OmaValiaikainen tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~alvtark.tmp"));
        KirjoitaRaporttitiedosto(tyo.Polku(), TarkistusRuutuRivit());
        NaytaTiedosto(tyo.Polku(), KielellePap(QStringLiteral("ALV-tarkistuslaskelma")));
        // The work file is handed on only after it has been shown, so that it does not end with
        // this scope.
        PidaTyotiedosto(std::move(tyo));
    });
}

void ALVtarkistusPaperille(Kirjanpitoistunto& istunto)
{
    Suojaa(233, QString(), QStringLiteral("ALVtarkistusPaperille"), [&] {
        // Both tables must be filled before the writer runs, since it prints whatever they hold.
        TuotaKotimaanTekstitJaLuvut(istunto);
        TuotaYhteisoTekstitJaLuvut(istunto);
        TarkistusPaperille(istunto);
    });
}

void ALVtarkistusRuudulle(Kirjanpitoistunto& istunto)
{
    Suojaa(9638, QString(), QStringLiteral("ALVtarkistusRuudulle"), [&] {
        TuotaKotimaanTekstitJaLuvut(istunto);
        TuotaYhteisoTekstitJaLuvut(istunto);
        TarkistusRuudulle(istunto);
    });
}

void NaytaTiedosto(const QString& polku, const QString& otsikko)
{
    Suojaa(7242, QStringLiteral("ALV"), QStringLiteral("NaytaTiedosto"), [&] {
        // The lines are read back from the file and kept even when the viewer opens the file
        // itself.
        gNaytettavatRivit = LueRivit(polku);
        if (gALVruutuNayttaja) gALVruutuNayttaja(gNaytettavatRivit, otsikko);
        else se_NaytaTiedostoMuistiossa(polku);
    });
}
