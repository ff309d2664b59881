/*
 * Prints the journals of a whole period on paper and draws the page header that a printout of
 * chosen months shares. The entry function starts the job, works out the layout once, and gives
 * the row printer a walk over the journals and a callback for the page header. The sums gathered
 * on that walk feed the closing summary. Everything is drawn through the one Printer() object,
 * whose CurrentX and CurrentY carry the position from step to step, so the order of the calls is
 * the layout.
 */
#include "printouts/vuodenpvkpaperille.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tulostin.h"
#include "printouts/apupvk.h"
#include "printouts/pvkotsikot.h"
#include "vat/alvapu.h"

namespace {
// Measured in the printer's current font, so a height taken before a font change does not fit
// after it.
double Viiva(Tulostin& p) { return p.TextHeight(QStringLiteral("dq")); }

void Otsikko(long vaihe, const QString& rutiini, const QString& nimi, const PvkPaperiAsettelu& a)
{
    const bool ok = Suojaa(vaihe, QString(), rutiini, [&] {
        Tulostin& p = Printer();
        TulostaRahayksikko();
        // Kept because the title fonts change the size; it is put back before the column headings,
        // which then match the rows below.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(nimi);
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(gYrityksenNimi, false);
        p.CurrentY += 1.2 * Viiva(p);
        FonttiNormaaliksi();
        const QString tk = KielellePap(QStringLiteral("Tietokanta"));
        // Both "=" signs stand at this x, 1.3 times the width of the database label. It is
        // measured after the normal font is set, since the title font would give another width.
        const double x1 = gVasenReuna + 1.3 * p.TextWidth(tk);
        p.CurrentX = gVasenReuna;
        p.Print(KielellePap(QStringLiteral("Tilikausi")), false);
        p.CurrentX = x1;
        p.Print(QStringLiteral("= ") + gTilikaudenNimi, false);
        p.CurrentY += 1.2 * Viiva(p);
        p.CurrentX = gVasenReuna;
        p.Print(tk, false);
        p.CurrentX = x1;
        p.Print(QStringLiteral("= ") + gTilikausiTietokanta);
        p.Print();
        PvkPaperiViiva();
        FonttiNormaaliksi();
        p.FontSize = koko;
        p.CurrentY += 0.5 * Viiva(p);
        // The headings may move CurrentY, so the line below them is placed from this saved height
        // and not from where they ended.
        const double y = p.CurrentY;
        if (a.omaJarjestys) {
            PvkSaraJarjestysOtsikotPap(a.s, a.kohdat);
        } else {
            // Grid order: the ten headings are taken by column index and laid out like an ordinary
            // row, so they line up with the data.
            std::array<QString, 10> t;
            for (int i = 0; i < 10; ++i) t[i] = PvkTekstiOtsikko(i);
            PvkPaperiRivi(a, t);
        }
        p.CurrentY = y + 1.2 * Viiva(p);
        PvkPaperiViiva();
        p.CurrentX = 0;
    });
    if (!ok)
        Printer().LopetaVirheeseen();
}
} // namespace

void KokoVuodenPvknHeader(const PvkPaperiAsettelu& a)
{
    Otsikko(9589, QStringLiteral("KokoVuodenPvknHeader"), KielellePap(QStringLiteral("Päiväkirja koko tilikaudelta")),
            a);
}

void VuodenPvknHeader(const PvkPaperiAsettelu& a, const QString& kuusta, const QString& kuuhun)
{
    Otsikko(83, QStringLiteral("VuodenPvknHeader"),
            KielellePap(QStringLiteral("Päiväkirja jaksolta ")) + QLatin1Char(' ') + kuusta + QStringLiteral(" - ") +
                kuuhun,
            a);
}

bool KokoVuodenPvkPaperille(Kirjanpitoistunto& istunto, const PvkSarakkeet& s)
{
    bool ok = false;
    Suojaa(99, QString(), QStringLiteral("KokoVuodenPvkPaperille"), [&] {
        Tulostin& p = Printer();
        FonttiNormaaliksi();
        // A refused start leaves ok false with no job open, which is why the clean-up at the end
        // asks TyoAuki first.
        if (!fe_AloitaTulostus())
            return;
        PvkLapikayntiVahti vahti;
        FonttiNormaaliksi();
        AsetaReunukset();
        const PvkPaperiAsettelu a = PvkPaperiAsetteluNyt(s);
        PvkPaperiSivut sivut;
        sivut.otsikko = [&] { KokoVuodenPvknHeader(a); };
        sivut.katkoRivit = 2;
        const auto sivunAlku = [&] {
            p.CurrentY = 1.0;
            sivut.otsikko();
            p.Print();
            p.Print();
        };
        p.CurrentX = 0;
        // Zero marks that no page has been begun. If it is still zero after the rows, the header
        // is drawn here, so a period without rows still gets a header and a summary.
        p.CurrentY = 0;
        PvkSummat sum;
        const PvkKavely kavely = KokoVuodenPvkKavely(istunto.db(), false);
        if (!PvkRivitPaperille(a, kavely, sivut, sum))
            return;
        const double h = Viiva(p);
        if (p.CurrentY == 0)
            sivunAlku();
        p.Print();
        const double x = PvkYhteenvedonX();
        // The summary is kept in one piece. With a scale height of 280, a margin of 10 and a line
        // of 5, the limit is 280 - 10 - 25 = 245: at 246 it goes to a new page.
        if (p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * h) {
            TulostaFooter();
            se_UusiSivuFonttiSailyttaen();
            sivunAlku();
        } else {
            p.Print();
        }
        TulostaPaivakirjanYhteenveto(x, sum.debet, sum.kredit, sum.rivit, sum.viennit, sum.tositteet);
        TulostaFooter();
        p.EndDoc();
        // Set only after EndDoc, so an exception in the summary or the footer also counts as
        // failure.
        ok = true;
    });
    if (!ok && Printer().TyoAuki())
        Printer().LopetaVirheeseen();
    return ok;
}

bool KokoVuodenPvkPaperille() { return KokoVuodenPvkPaperille(Istunto(), PvkSarakkeetNyt()); }
