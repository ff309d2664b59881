/*
 * Prints the invoice lists and the update list through the shared Printer object, moving CurrentX
 * and CurrentY by hand. Both print functions start the job and get the column layout from Aloita,
 * print the header, then the rows with a page-break test after each, and end with EndDoc. The
 * title travels by reference through every header call, so an answer given on the first page
 * serves the later ones. A refused title kills the job, and a job left open by a failure is closed
 * after the guarded block.
 */
#include "payments/subledger/reskontratulosteet.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "output/fontit.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkpaperille.h"
#include "printouts/pvksarakkeet.h"

#include <array>

namespace {

// The height is taken from a text that has both an ascender and a descender. It follows the font
// in force, so the same factor gives another distance after a change of font.
double Viiva(Tulostin& p)
{
    return p.TextHeight(QStringLiteral("dq"));
}

// The totals and the short rules are aligned against this right edge.
double Oikea(Tulostin& p)
{
    return p.ScaleWidth() - gOikeaReuna;
}

QString Oletusotsikko(const QString& lista)
{
    // Names without a case of their own, "päättävä" among them, fall through to the closing list's
    // title.
    if (lista == QStringLiteral("alkava"))
        return QStringLiteral("Saldoreskontra - alkava lista");
    if (lista == QStringLiteral("lisätty"))
        return QStringLiteral("Saldoreskontra - lisäytynyt lista");
    if (lista == QStringLiteral("päivitys"))
        return QStringLiteral("Saldoreskontra - päivityslista");
    return QStringLiteral("Saldoreskontra - päättävä lista");
}

// The page header; false when the title was refused.
bool TulostaListanOtsikko(const QString& lista, const PvkPaperiAsettelu& a, const ReskontranOtsikkotiedot& o,
                          QString& otsikko)
{
    bool ok = false;
    Suojaa(207, QString(), QStringLiteral("TulostaListanOtsikko"), [&] {
        // Asked only while the title is empty. An answer is left in the caller's variable, so
        // following pages, and later printouts given the same variable, do not ask again.
        if (otsikko.isEmpty()) {
            bool peruttu = false;
            otsikko = InputBox(KielelleRuu(QStringLiteral("Tulosteen otsikko")), KielelleRuu(QStringLiteral("Saldoreskontra")),
                               KielellePap(Oletusotsikko(lista)), &peruttu);
            // Cancelling and accepting an empty title end the same way: nothing has been printed
            // yet and the function returns false.
            if (peruttu)
                otsikko.clear();
            if (otsikko.isEmpty())
                return;
        }
        Tulostin& p = Printer();
        TulostaRahayksikko();
        p.CurrentY = 1.0;
        // The title and normal fonts are set in between, so the size in force on entry is kept
        // here and put back before the column headings are laid out.
        const double koko = p.FontSize;
        FonttiOtsikoksi();
        p.CurrentX = gVasenReuna;
        p.Print(otsikko);
        p.Print();
        p.FontBold = false;
        p.CurrentX = gVasenReuna;
        p.Print(gYrityksenNimi, false);
        p.CurrentY += 1.2 * Viiva(p);
        FonttiNormaaliksi();
        // The values start at one common position, 1.3 times the width of the "Alkava tiedosto"
        // caption from the left margin, so that the equals signs stand under each other.
        const double x = gVasenReuna + 1.3 * p.TextWidth(KielellePap(QStringLiteral("Alkava tiedosto")));
        const QString jakso = o.eka == o.vika ? o.eka : o.eka + QStringLiteral(" - ") + o.vika;
        const std::pair<QString, QString> rivit[] = {{KielellePap(QStringLiteral("Tili")), o.tilit},
                                                     {KielellePap(QStringLiteral("Alkava tiedosto")), o.tiedosto},
                                                     {KielellePap(QStringLiteral("Lisätty jakso")), jakso}};
        for (int i = 0; i < 3; ++i) {
            p.CurrentX = gVasenReuna;
            p.Print(rivit[i].first, false);
            p.CurrentX = x;
            p.Print(QStringLiteral("= ") + rivit[i].second, i == 2);
            if (i < 2)
                p.CurrentY += 1.2 * Viiva(p);
        }
        p.Print();
        PvkPaperiViiva();
        FonttiNormaaliksi();
        p.FontSize = koko;
        p.CurrentY += 0.5 * Viiva(p);
        // The rule under the headings is placed from this remembered height, so it does not depend
        // on where PvkPaperiRivi leaves the position.
        const double y = p.CurrentY;
        static const char* const otsikot[] = {"TosNo", "Pvm",        "TosLaji", "Kust.p.", "Lasku",
                                              "Selite", "Lisäselite", "Debet",   "Kredit",  "Summa"};
        std::array<QString, 10> t;
        for (int i = 0; i < 10; ++i)
            t[size_t(i)] = KielellePap(QString::fromUtf8(otsikot[i]));
        PvkPaperiRivi(a, t);
        p.CurrentY = y + 1.2 * Viiva(p);
        PvkPaperiViiva();
        p.Print();
        ok = true;
    });
    return ok;
}

// The row as ten column texts in the order the layout expects, with the text fields shifted by one
// after the number. Special rows are not recognised here; TulostaPaivityslista clears their cells
// afterwards.
std::array<QString, 10> Tekstit(const ReskontraRivi& r)
{
    std::array<QString, 10> t;
    t[0] = r.Tositenumero ? QString::number(*r.Tositenumero) : QString();
    const QString* k[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                          &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    for (int i = 0; i < 8; ++i)
        t[size_t(i + 1)] = *k[i];
    t[9] = r.Summa ? RahaTekstiRyhmiteltyna(*r.Summa) : QString();
    return t;
}

// Starts the job and lays the columns out; false when the printer choice was cancelled.
bool Aloita(PvkPaperiAsettelu& a)
{
    FonttiNormaaliksi();
    if (!fe_AloitaTulostus())
        return false;
    FonttiNormaaliksi();
    AsetaReunukset();
    // The layout is filled only after the job has started, so `a` has no usable content when this
    // function returns false.
    a = PvkPaperiAsetteluNyt(PvkSarakkeetNyt());
    a.omaJarjestys = false;  // the grid's own order
    return true;
}

}  // namespace

bool TulostaReskontra(const std::vector<ReskontraRivi>& rivit, const QString& lista,
                      const ReskontranOtsikkotiedot& tiedot, QString& otsikko,
                      const std::function<bool(const QString&)>& sivutili)
{
    bool tulostettu = false;
    Suojaa(210, QString(), QStringLiteral("TulostaReskontra"), [&] {
        Tiimalasi tiimalasi;
        PvkPaperiAsettelu a;
        if (!Aloita(a))
            return;
        Tulostin& p = Printer();
        if (!TulostaListanOtsikko(lista, a, tiedot, otsikko)) {
            p.KillDoc();
            return;
        }
        // Summed as integers so that a long list gathers no binary rounding error; the division by
        // 100 comes only when the totals are printed.
        qint64 debet = 0, kredit = 0;  // whole cents
        for (const ReskontraRivi& r : rivit) {
            PvkPaperiRivi(a, Tekstit(r));
            p.CurrentY += 1.2 * Viiva(p);
            // A row without an amount is printed but adds zero. The side is decided from the debit
            // account alone; the credit account is not consulted.
            const qint64 sentit = SentitSuoraan(r.Summa.value_or(0));
            (sivutili(r.Debet) ? debet : kredit) += sentit;
            // Tested after the row, so the next one always finds room: 1.5 units are kept for the
            // bottom of the page and two line heights above them. The footer belongs to the page
            // being left and must come before the page change.
            if (p.CurrentY > p.ScaleHeight() - 1.5 - 2 * Viiva(p)) {
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
                if (!TulostaListanOtsikko(lista, a, tiedot, otsikko)) {
                    p.KillDoc();
                    return;
                }
            }
        }
        // The totals must stay together on one page. A blank line and three lines of 1.2 take
        // about 4.6 line heights, hence the five asked for here.
        if (p.CurrentY > p.ScaleHeight() - 1.5 - 5 * Viiva(p)) {
            TulostaFooter();
            se_UusiSivuFonttiSailyttaen();
            if (!TulostaListanOtsikko(lista, a, tiedot, otsikko)) {
                p.KillDoc();
                return;
            }
        }
        p.Print();
        const QString tilin = KielellePap(QStringLiteral("TILIN ")) + tiedot.tilit;
        const QString debetSeli = tilin + KielellePap(QStringLiteral(" DEBET"));
        // The three captions share this left position. It leaves room for the debit caption and an
        // 18-character amount before the right edge, while each amount is aligned right by its own
        // width.
        const double x = Oikea(p) - p.TextWidth(QStringLiteral("123456789012345.12")) - p.TextWidth(debetSeli);
        // The balance is debit minus credit, so a credit surplus is negative: 150000 and 40000
        // cents give 1100.00, the other way round -1100.00.
        const std::pair<QString, qint64> summat[] = {{debetSeli, debet},
                                                     {tilin + KielellePap(QStringLiteral(" KREDIT")), kredit},
                                                     {tilin + KielellePap(QStringLiteral(" SALDO")), debet - kredit}};
        for (const auto& [seli, sentit] : summat) {
            const QString summa = RahaTekstiRyhmiteltyna(double(sentit) / 100);
            p.CurrentX = x;
            p.Print(seli, false);
            p.CurrentX = Oikea(p) - p.TextWidth(summa);
            p.Print(summa, false);
            p.CurrentY += 1.2 * Viiva(p);
        }
        TulostaFooter();
        p.EndDoc();
        tulostettu = true;
    });
    // Reached after success, refusal and failure alike. An unfinished printout whose job is still
    // open is ended here so that it does not stay open for the next one.
    if (!tulostettu && Printer().TyoAuki())
        Printer().LopetaVirheeseen();
    return tulostettu;
}

// Differs from TulostaReskontra in that it adds nothing up, as the totals come as rows of the
// list. Its work is to recognise the special rows and clear the cells that must not show on paper.
bool TulostaPaivityslista(const std::vector<ReskontraRivi>& rivit, const ReskontranOtsikkotiedot& tiedot,
                          QString& otsikko)
{
    bool tulostettu = false;
    Suojaa(208, QString(), QStringLiteral("TulostaPaivityslista"), [&] {
        Tiimalasi tiimalasi;
        PvkPaperiAsettelu a;
        if (!Aloita(a))
            return;
        Tulostin& p = Printer();
        const QString lista = QStringLiteral("päivitys");
        if (!TulostaListanOtsikko(lista, a, tiedot, otsikko)) {
            p.KillDoc();
            return;
        }
        for (const ReskontraRivi& r : rivit) {
            const bool tyhja = OnkoResPaivTyhja(r), viiva = OnkoResPaivAlleviiva(r),
                       saldo = OnkoResPaivLaskunSaldo(r), yhteenveto = OnkoResPaivYhteenveto(r);
            std::array<QString, 10> t = Tekstit(r);
            if (tyhja || viiva || saldo || yhteenveto)
                t[0].clear();
            if (viiva || saldo)
                t[5].clear();
            // An underline row loses its amount because a drawn rule takes its place below.
            // Balance and account total rows keep theirs.
            if (tyhja || viiva)
                t[9].clear();
            PvkPaperiRivi(a, t);
            if (viiva) {
                // A short rule above the balance in place of hyphens.
                p.CurrentY += 0.3 * Viiva(p);
                p.Line(Oikea(p) - p.TextWidth(QStringLiteral("----------")), p.CurrentY, Oikea(p), p.CurrentY);
                // Going down 0.3, back up 0.7 and then down the common 1.1 makes 0.7 line heights
                // in all, so the balance on the next row sits close under the rule.
                p.CurrentY -= 0.7 * Viiva(p);
            }
            p.CurrentY += 1.1 * Viiva(p);
            if (p.CurrentY > p.ScaleHeight() - 1.5 - 2 * Viiva(p)) {
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
                if (!TulostaListanOtsikko(lista, a, tiedot, otsikko)) {
                    p.KillDoc();
                    return;
                }
            }
        }
        if (p.CurrentY < p.ScaleHeight() - 1.5)
            TulostaFooter();
        p.EndDoc();
        tulostettu = true;
    });
    if (!tulostettu && Printer().TyoAuki())
        Printer().LopetaVirheeseen();
    return tulostettu;
}
