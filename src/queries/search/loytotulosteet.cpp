/*
 * Reads the found rows from the search file in stored order and gives them out as TAB lines or as
 * printed pages. Both ways use the same query, the same visibility flags of the columns and the
 * same running totals, which are gathered while the rows go by, so the file is read once for each
 * output. The source text of the search decides which header lines appear. On paper the vertical
 * position also serves as a signal: zero means that the page still needs its heading.
 */
#include "queries/search/loytotulosteet.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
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
#include "queries/search/haku.h"

#include <array>
#include <cmath>

namespace {

// The source is recognised by its exact text, so whoever fills LoydonKuvaus must use these same
// words; any other text counts as a search of the open journal.
const QString kKaikista = QStringLiteral("kaikista tilikausista");
const QString kKoko = QStringLiteral("koko tilikaudesta");

bool tietokantaNakyy(const LoydonKuvaus& k) { return k.lahde != kKaikista; }
// A search of the whole period covers several journals, so it names the file but no single
// journal; a search of all periods names neither.
bool tauluNakyy(const LoydonKuvaus& k) { return k.lahde != kKaikista && k.lahde != kKoko; }

QString yritysRivi(const LoydonKuvaus& k)
{
    if (!tauluNakyy(k)) return k.yritys;
    return k.yritys + QStringLiteral(" - ") + PvkNayttonimi(k.taulu);
}

// The found rows in stored order: columns 0..9.
QString rivitSql()
{
    QStringList s;
    for (const QString& n : HaettavatKentat()) s << Lainaa(n);
    // Column i of the result is name i of the list, which is what lets kDebet, kKredit and kSumma
    // serve as positions when the rows are read. The sort key is not selected.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(s.join(QLatin1Char(',')), Lainaa(kHakutulos),
                                                             Lainaa(kRivijarjestys));
}

// The totals are kept in whole cents, so adding many rows gathers no rounding error.
struct Summat {
    qint64 debet = 0, kredit = 0;
    long rivit = 0;
    // Takes the row the reader stands on, so it must run before the next Seuraava, and only for a
    // row with an amount. A row with accounts on both sides adds its amount to both totals but
    // counts as one row.
    void lisaa(const Lukija& r)
    {
        const qint64 c = SentitSuoraan(SoluEuroina(r.Arvo(kSumma)));
        if (PvkTiliSolu(r.Arvo(kDebet))) debet += c;
        if (PvkTiliSolu(r.Arvo(kKredit))) kredit += c;
        ++rivit;
    }
};

} // namespace

// Hands over the header, the rows and the totals one line at a time. The first false from `lisaa`
// ends the work at once, so a list cut short has no totals.
void LoytoLeikeRivit(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k, QChar desimaali,
                     const std::function<bool(const QString&)>& lisaa)
{
    const QString tab = QStringLiteral("\t");
    QStringList otsikko{KielellePap(QStringLiteral("Haun tulos")), QString(), yritysRivi(k)};
    if (tietokantaNakyy(k)) otsikko << QStringLiteral("Tietokanta = ") + k.tietokanta;
    if (tauluNakyy(k)) otsikko << KielellePap(QStringLiteral("Taulu      = ")) + k.taulu;
    otsikko << KielellePap(QStringLiteral("Kentästä   = ")) + k.kentta
            << KielellePap(QStringLiteral("Teksti     = ")) + k.teksti << QString();
    // The names stand in the order of the columns, since the same index picks the name, the
    // visibility flag and the cell.
    static const char* const kNimet[] = {"TosNo", "Pvm",        "TosLaji", "KustP",  "Lasku",
                                         "Selite", "Lisäselite", "Debet",   "Kredit", "Summa"};
    QString nimet;
    int nakyvat = 0;
    for (int i = 0; i <= kSumma; ++i)
        if (s[i].nakyvissa) {
            nimet += KielellePap(QString::fromUtf8(kNimet[i])) + tab;
            ++nakyvat;
        }
    otsikko << nimet << QString();
    for (const QString& r : otsikko)
        if (!lisaa(r)) return;
    Summat yht;
    Lukija r(haku, rivitSql());
    while (r.Seuraava()) {
        if (r.OnNull(kSumma)) continue;
        QString l;
        // The loop stops before the amount, which is formatted from cents with the caller's
        // decimal mark.
        for (int i = 0; i < kSumma; ++i)
            if (s[i].nakyvissa) l += ErotinKentta(r.Arvo(i), tab) + tab;
        if (s[kSumma].nakyvissa) l += SummaLeikeTekstiksi(PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.Arvo(kSumma)))), desimaali) + tab;
        if (!lisaa(l)) return;
        yht.lisaa(r);
    }
    // Puts the label in the second last visible column and the total in the last: ten visible
    // columns give eight tabs, so the label lands in the ninth. With fewer than two columns no tab
    // is added.
    const QString alku = tab.repeated(std::max(nakyvat - 2, 0));
    for (const QString& l : {QString(),
                             alku + KielellePap(QStringLiteral("Debet yht.")) + tab + PvkSummaTeksti(yht.debet),
                             alku + KielellePap(QStringLiteral("Kredit yht.")) + tab + PvkSummaTeksti(yht.kredit),
                             KielellePap(QStringLiteral("Rivejä ")) + QString::number(yht.rivit) +
                                 KielellePap(QStringLiteral(" kpl"))})
        if (!lisaa(l)) return;
}

bool LoytoLeikeTab(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k)
{
    bool ok = false;
    Suojaa(1106, QString(), QStringLiteral("menuTulostaLeikeTab_Click"), [&] {
        Leikerakentaja leike;
        // When the builder takes no more lines, the ones already taken still go to the clipboard.
        LoytoLeikeRivit(haku, s, k, LeikeDesimaalimerkki(), [&](const QString& r) { return leike.Lisaa(r); });
        ok = leike.Leikepoydalle();
    });
    return ok;
}

bool LoytoPaperille(Tietokanta& haku, const PvkSarakkeet& s, const LoydonKuvaus& k, const QString& otsikkoteksti)
{
    FonttiNormaaliksi();
    // Nothing has been started if this fails, so there is no job to close.
    if (!fe_AloitaTulostus()) return false;
    const bool ok = Suojaa(1107, QString(), QStringLiteral("menuTulostaPaperi_Click"), [&] {
        Tulostin& p = Printer();
        FonttiNormaaliksi();
        AsetaReunukset();
        // Characters of a line: the number's four, then each visible column's share.
        double n = 4;
        // Starts from 1 because the four characters already stand for the number column. The sum
        // is rounded at each column, not once at the end: 4 with a share of 10.4 gives 15.4 and
        // goes on as 15.
        for (int i = 1; i <= kSumma; ++i)
            if (s[i].nakyvissa) n = std::nearbyint(n + s[i].leveys / gPvkSaraJakaja + 1);
        n += 2;
        // The width of one character when the whole line is to fill the space between the margins;
        // the columns also advance by it.
        const double u = (p.ScaleWidth() - gVasenReuna - gOikeaReuna) / n;
        ValitseFonttiKoko(u);
        const double oikea = p.ScaleWidth() - gOikeaReuna;
        // Measured anew at each call, because the font changes between the heading and the rows.
        const auto h = [&] { return p.TextHeight(QStringLiteral("dq")); };
        // Prints the text so that it ends at `loppu`, and puts the height back so that the line
        // can go on.
        const auto oikealle = [&](const QString& teksti, double loppu) {
            const double y = p.CurrentY;
            p.CurrentX = loppu - p.TextWidth(teksti);
            p.Print(teksti, false);
            p.CurrentY = y;
        };
        // Prints one line of cells and leaves the height where it was, so the caller moves down.
        // The number ends at a fixed edge four M wide, the amount ends at the right margin, and
        // the columns between start from the left.
        const auto rivi = [&](const std::array<QString, 10>& arvot) {
            const double y = p.CurrentY;
            const double x0 = gVasenReuna + p.TextWidth(QStringLiteral("MMMM"));
            if (s[0].nakyvissa && !arvot[0].isEmpty()) {
                p.CurrentX = x0 - p.TextWidth(arvot[0]);
                TulostaSaraanMahtuen(arvot[0], int(std::nearbyint(s[0].leveys / gPvkSaraJakaja)));
            }
            double x = x0 + p.TextWidth(QStringLiteral("MM"));
            for (int i = 1; i <= kKredit; ++i) {
                if (!s[i].nakyvissa) continue;
                const int m = int(std::nearbyint(s[i].leveys / gPvkSaraJakaja + 1));
                p.CurrentX = x;
                p.CurrentY = y;
                if (!arvot[i].isEmpty()) TulostaSaraanMahtuen(arvot[i], m);
                // An empty cell also takes its width, which keeps the later columns in place; a
                // hidden column takes none.
                x += m * u;
            }
            p.CurrentY = y;
            if (s[kSumma].nakyvissa && !arvot[kSumma].isEmpty()) oikealle(arvot[kSumma], oikea);
        };
        const auto otsikko = [&] {
            const double askel = 1.2 * h();
            // The size chosen for the rows is kept here and put back below, since the heading
            // fonts would otherwise carry over to the rows.
            const double koko = p.FontSize;
            FonttiOtsikoksi();
            p.CurrentX = gVasenReuna;
            p.Print(otsikkoteksti);
            p.Print();
            p.FontBold = false;
            p.CurrentX = gVasenReuna;
            p.Print(yritysRivi(k), false);
            p.CurrentY += askel;
            FonttiNormaaliksi();
            const double x1 = gVasenReuna + 1.3 * p.TextWidth(KielellePap(QStringLiteral("Tietokanta")));
            const auto pari = [&](const QString& nimi, const QString& arvo, bool loppu) {
                p.CurrentX = gVasenReuna;
                p.Print(KielellePap(nimi), false);
                p.CurrentX = x1;
                p.Print(QStringLiteral("= ") + arvo, false);
                if (loppu)
                    p.Print();
                else
                    p.CurrentY += askel;
            };
            if (tietokantaNakyy(k)) pari(QStringLiteral("Tietokanta"), k.tietokanta, false);
            if (tauluNakyy(k)) pari(QStringLiteral("Taulu"), k.taulu, false);
            pari(QStringLiteral("Kentästä"), k.kentta, false);
            pari(QStringLiteral("Teksti"), k.teksti, true);
            p.Print();
            p.Line(gVasenReuna, p.CurrentY, oikea, p.CurrentY);
            FonttiNormaaliksi();
            p.FontSize = koko;
            p.CurrentY += 0.5 * askel;
            static const char* const kNimet[] = {"TosNo",  "Pvm",        "TosLaji", "Kust.p.", "Lasku",
                                                 "Selite", "Lisäselite", "Debet",   "Kredit",  "Summa"};
            std::array<QString, 10> o;
            for (int i = 0; i <= kSumma; ++i) o[i] = KielellePap(QString::fromUtf8(kNimet[i]));
            // The column names go through the same routine as the rows, so they stand exactly over
            // their cells.
            rivi(o);
            p.CurrentY += askel;
            p.Line(gVasenReuna, p.CurrentY, oikea, p.CurrentY);
        };
        Summat yht;
        p.CurrentX = 0;
        p.CurrentY = 0;
        Lukija r(haku, rivitSql());
        while (r.Seuraava()) {
            // The heading waits for a row to print, so a page that breaks after the last row is
            // not headed here. The height is moved off zero first, or the next row would print the
            // heading again.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                otsikko();
                p.Print();
            }
            if (!r.OnNull(kSumma)) {
                std::array<QString, 10> arvot;
                for (int i = 0; i < kSumma; ++i) arvot[i] = r.Teksti(i);
                arvot[kSumma] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.Arvo(kSumma))));
                rivi(arvot);
                yht.lisaa(r);
            }
            p.CurrentY += h();
            if (p.CurrentY > p.ScaleHeight() - gYlaReuna - h()) {
                p.Print();
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
        }
        const double xs = oikea - 3 * p.TextWidth(KielellePap(QStringLiteral("Debet yht.")));
        // The totals need about five lines. At height zero, with no rows or right after a page
        // break, the page only lacks its heading; otherwise the full page gets its footer before a
        // new one is begun.
        if (p.CurrentY == 0 || p.CurrentY > p.ScaleHeight() - gYlaReuna - 5 * h()) {
            if (p.CurrentY != 0) {
                TulostaFooter();
                se_UusiSivuFonttiSailyttaen();
            }
            p.CurrentY = 1.0;
            otsikko();
            p.Print();
            p.Print();
        }
        p.Print();
        p.CurrentX = xs;
        p.Print(KielellePap(QStringLiteral("Debet yht.")), false);
        oikealle(PvkSummaTeksti(yht.debet), oikea);
        p.Print();
        p.CurrentX = xs;
        p.Print(KielellePap(QStringLiteral("Kredit yht.")), false);
        oikealle(PvkSummaTeksti(-yht.kredit), oikea);
        p.Print();
        p.CurrentX = gVasenReuna;
        p.Print(KielellePap(QStringLiteral("Rivejä: ")) + QString::number(yht.rivit) + KielellePap(QStringLiteral(" kpl")));
        TulostaFooter();
        p.EndDoc();
    });
    // The job was started above, so a failure inside the body has to end it here.
    if (!ok) Printer().LopetaVirheeseen();
    return ok;
}
