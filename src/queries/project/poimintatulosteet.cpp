/*
 * Writes a finished pick out as tab-separated text or as printed pages, in the same order:
 * headings, source journals, rows, account totals and group totals. Both read the rows from
 * `apupvk` with one query, while the totals arrive ready in ProjektiTuloste, so picking and
 * summing must be done before the call. The printing side moves the position of the shared printer
 * object, and its page breaks are decided from that position after lines are printed. Column
 * visibility and widths come from the same column settings in both.
 */
#include "queries/project/poimintatulosteet.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/pvkrivi.h"
#include "output/fontit.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tulostin.h"
#include "printouts/pvkotsikot.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// The result columns follow HaettavatKentat(), and the same index is used for the headings and the
// column settings, so all three must keep one order with the amount last.
QString rivitSql()
{
    QStringList s;
    for (const QString& n : HaettavatKentat()) s << Lainaa(n);
    return QStringLiteral("SELECT %1 FROM apupvk ORDER BY %2").arg(s.join(QLatin1Char(',')), Lainaa(kRivijarjestys));
}

// A source file that cannot be opened or read gives an empty name, so the report still comes out
// without it.
QString tilikaudenNimi(const QString& polku)
{
    try {
        auto db = Tietokanta::Avaa(polku, true);
        return db->Arvo(QStringLiteral("SELECT TilikaudenNimi FROM OmatTiedot")).toString();
    } catch (const std::exception&) {
        return {};
    }
}

// The same test by which PoimiRivit skips a slot, so the source list names no file that was passed
// over there.
bool onTiedosto(const QString& p) { return !p.isEmpty() && QFileInfo(p).isFile(); }

QString summa(const std::optional<qint64>& s) { return s ? PvkSummaTeksti(*s) : QString(); }

// Indexed by column number, up to kSumma. The texts are UTF-8 and must go through fromUtf8 before
// translation.
const char* const kOtsikot[] = {"TosNo", "Pvm", "TosLaji", "Kust.p.", "Lasku", "Selite", "Lisäselite", "Debet", "Kredit", "Summa"};

} // namespace

QString ProjektitulosteTeksti(Tietokanta& poiminta, const ProjektiTuloste& t, QChar desimaali)
{
    const PoimintaValinnat& v = t.valinnat;
    const PvkSarakkeet& s = t.sarakkeet;
    QString x = v.otsikko + kCrLf + t.yritys + kCrLf + kCrLf;
    if (v.pvkt) {
        x += KielellePap(QStringLiteral("Päiväkirjat, joista poimittu:")) + kCrLf;
        for (int i = 0; i < 6; ++i) {
            const QString& p = v.polut[size_t(i)];
            if (!onTiedosto(p)) continue;
            x += p + kCrLf + tilikaudenNimi(p) + kCrLf;
            const QStringList& l = t.listat[size_t(i)];
            for (int j = 0; j < l.size(); ++j)
                if (v.valitut[size_t(i)].value(j)) x += QLatin1Char('\'') + l[j] + kCrLf;
            x += kCrLf;
        }
        x += kCrLf;
    }
    // A hidden column loses its tab along with its text, here and in the rows, so headings and
    // values stay under each other.
    for (int i = 0; i < kSumma; ++i)
        if (s[size_t(i)].nakyvissa) x += KielellePap(QString::fromUtf8(kOtsikot[i])) + kTab;
    if (s[kSumma].nakyvissa) x += KielellePap(QStringLiteral("Summa"));
    x += kCrLf;
    Lukija r(poiminta, rivitSql());
    while (r.Seuraava()) {
        // A row without an amount is left out of the text, although PoimiRivit counted it.
        if (r.OnNull(kSumma)) continue;
        for (int i = 0; i < kSumma; ++i)
            if (s[size_t(i)].nakyvissa) x += r.Teksti(i) + kTab;
        if (s[kSumma].nakyvissa) x += SummaLeikeTekstiksi(PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.Arvo(kSumma)))), desimaali);
        x += kCrLf;
    }
    x += kCrLf;
    if (v.saldot) {
        x += kCrLf + kCrLf + KielellePap(QStringLiteral("Tili")) + kTab + kTab + KielellePap(QStringLiteral("Debet")) +
             kTab + KielellePap(QStringLiteral("Kredit")) + kTab + kCrLf;
        // The totals are added in whole cents, so no rounding error builds up. A side without rows
        // prints blank but counts as 0.
        qint64 d = 0, k = 0;
        for (const PoimintaTili& a : t.tilit) {
            x += a.tili + kTab + a.nimi + kTab + summa(a.debet) + kTab + summa(a.kredit) + kTab + kCrLf;
            d += a.debet.value_or(0);
            k += a.kredit.value_or(0);
        }
        // The leading tab leaves the account column empty, which puts the word under the names and
        // the sums under Debet and Kredit.
        x += kCrLf + kCrLf + kTab + KielellePap(QStringLiteral("Yhteensä")) + kTab + PvkSummaTeksti(d) + kTab +
             PvkSummaTeksti(k) + kTab;
    }
    if (v.ryhmasaldot && !t.ryhmat.empty()) {
        x += kCrLf + kCrLf + KielellePap(QStringLiteral("Otsikko")) + kTab + KielellePap(QStringLiteral("Saldo")) + kTab +
             kCrLf;
        for (const PoimintaRyhma& g : t.ryhmat) x += g.otsikko + kTab + PvkSummaTeksti(g.saldo) + kTab + kCrLf;
        x += kCrLf;
    }
    return x;
}

// The drawing runs inside Suojaa, whose result tells whether it got through; the steps after it
// run in both cases.
bool ProjektitulostePaperille(Tietokanta& poiminta, const ProjektiTuloste& t)
{
    const bool ok = Suojaa(6349, QStringLiteral("poiminta"), QStringLiteral("ApuPvkPaperille"), [&] {
        const PoimintaValinnat& v = t.valinnat;
        const PvkSarakkeet& s = t.sarakkeet;
        Tulostin& p = Printer();
        p.FontName = QStringLiteral("Times New Roman");
        p.FontSize = 12;
        const double vasen = 1.5, oikeaReuna = 0.8, ala = 2.0;
        const double oikea = p.ScaleWidth() - oikeaReuna;
        double n = 5;
        // Counts the line's width in character units. Visible columns of 10 and 20 units take n
        // from 5 to 16 and 37, and the final 2 makes 39; a usable width of 19.5 then gives u =
        // 0.5. Column 0 is not counted here, as `rivi` gives it a fixed place.
        for (int i = 1; i <= kSumma; ++i)
            if (s[size_t(i)].nakyvissa) n = std::nearbyint(n + s[size_t(i)].leveys / gPvkSaraJakaja + 1);
        n += 2;
        const double u = (p.ScaleWidth() - vasen - oikeaReuna) / n;
        ValitseFonttiKoko(u);
        // Measured at each call, so the line step follows whatever font is set at that moment.
        const auto h = [&] { return p.TextHeight(QStringLiteral("dq")); };
        const auto askel = [&] { return 1.2 * h(); };
        // Prints text ending at `loppu` and puts CurrentY back, so that more can be printed on the
        // same line.
        const auto oikealle = [&](const QString& teksti, double loppu) {
            const double y = p.CurrentY;
            p.CurrentX = loppu - p.TextWidth(teksti);
            p.Print(teksti, false);
            p.CurrentY = y;
        };
        // The width limit of a column in characters; `plus` adds one for the gap to the next
        // column.
        const auto leveysM = [&](int i, bool plus) {
            return int(std::nearbyint(gPvkSaraKerroinPap * s[size_t(i)].leveys / gPvkSaraJakaja + (plus ? 1 : 0)));
        };
        // Prints one line without moving down: the caller adds the step. Column 0 ends at x0, the
        // middle columns start from the left, and the amount ends at the right margin.
        const auto rivi = [&](const std::array<QString, 10>& a) {
            const double y = p.CurrentY;
            const double x0 = vasen + p.TextWidth(QStringLiteral("MMMM"));
            if (s[0].nakyvissa && !a[0].isEmpty()) {
                p.CurrentX = x0 - p.TextWidth(a[0]);
                TulostaSaraanMahtuen(a[0], leveysM(0, false));
            }
            double x = x0 + p.TextWidth(QStringLiteral("MM"));
            for (int i = 1; i <= kKredit; ++i) {
                if (!s[size_t(i)].nakyvissa) continue;
                const int m = leveysM(i, true);
                p.CurrentX = x;
                p.CurrentY = y;
                // An empty value still takes its width, whereas a hidden column takes none and the
                // later ones move left.
                if (!a[size_t(i)].isEmpty()) TulostaSaraanMahtuen(a[size_t(i)], m);
                x += m * u;
            }
            p.CurrentY = y;
            if (s[kSumma].nakyvissa && !a[kSumma].isEmpty()) oikealle(a[kSumma], oikea);
        };
        // The full header, or the short one without the column headings.
        const auto otsikko = [&](bool koko) {
            const double muisti = p.FontSize;
            FonttiOtsikoksi();
            p.CurrentX = vasen;
            p.Print(v.otsikko);
            p.Print();
            p.FontBold = false;
            p.CurrentX = vasen;
            p.Print(t.yritys, false);
            p.CurrentY += askel();
            FonttiNormaaliksi();
            p.Print();
            p.Line(vasen, p.CurrentY, oikea, p.CurrentY);
            // The heading fonts change the size, and the column headings must be measured and
            // printed in the size of the rows.
            p.FontSize = muisti;
            if (!koko || u <= 0) return;
            p.CurrentY += 0.5 * askel();
            std::array<QString, 10> o;
            for (int i = 0; i <= kSumma; ++i) o[size_t(i)] = KielellePap(QString::fromUtf8(kOtsikot[i]));
            rivi(o);
            p.CurrentY += askel();
            p.Line(vasen, p.CurrentY, oikea, p.CurrentY);
        };
        // The footer's rule lies at the bottom margin of this report.
        AsetaReunukset();
        // Changes a value shared with other printouts and must come after AsetaReunukset, which is
        // called again once the job has ended or failed.
        gYlaReuna = ala;
        // Bold and underline are switched off for good, but the size is restored, since the lines
        // after a page break go on with it.
        const auto alatunniste = [&] {
            const double muisti = p.FontSize;
            p.FontBold = false;
            p.FontUnderline = false;
            TulostaFooter();
            p.FontSize = muisti;
        };
        // The short page break of the lists.
        const auto lyhytVaihto = [&] {
            // With a page height of 29.7 the break comes once the position passes 27.2. The result
            // tells the caller whether to repeat its own headings.
            if (p.CurrentY <= p.ScaleHeight() - ala - 0.5) return false;
            alatunniste();
            se_UusiSivuFonttiSailyttaen();
            p.CurrentY = 1.0;
            otsikko(false);
            p.Print();
            p.Print();
            return true;
        };
        p.CurrentY = 1.0;
        otsikko(true);
        p.Print();
        if (v.pvkt) {
            p.CurrentX = 3.0;
            p.FontUnderline = true;
            p.Print(KielellePap(QStringLiteral("Päiväkirjat, joista poimittu:")));
            p.FontUnderline = false;
            for (int i = 0; i < 6; ++i) {
                const QString& polku = v.polut[size_t(i)];
                if (!onTiedosto(polku)) continue;
                p.CurrentX = 4.0;
                p.Print(polku);
                p.CurrentX = 4.0;
                p.Print(tilikaudenNimi(polku));
                const QStringList& l = t.listat[size_t(i)];
                for (int j = 0; j < l.size(); ++j) {
                    if (v.valitut[size_t(i)].value(j)) {
                        p.CurrentX = 5.0;
                        p.Print(l[j]);
                    }
                    lyhytVaihto();
                }
                p.Print();
                lyhytVaihto();
            }
        }
        p.Print();
        ValitseFonttiKoko(u);
        Lukija r(poiminta, rivitSql());
        while (r.Seuraava()) {
            // Position 0 is taken as a page without a header. The breaks made here set it to 1.0
            // and so do not print the header twice.
            if (p.CurrentY == 0) {
                p.CurrentY = 1.0;
                otsikko(true);
                p.Print();
            }
            // A row without an amount prints nothing but still uses up its line.
            if (!r.OnNull(kSumma)) {
                std::array<QString, 10> a;
                for (int i = 0; i < kSumma; ++i) a[size_t(i)] = r.Teksti(i);
                a[kSumma] = PvkSummaTeksti(SentitSuoraan(SoluEuroina(r.Arvo(kSumma))));
                rivi(a);
            }
            p.CurrentY += askel();
            // Checked after each row, the last one included, so a full page is closed at once and
            // the totals may start on a new page under the full header.
            if (p.CurrentY > p.ScaleHeight() - ala - h()) {
                p.Print();
                alatunniste();
                se_UusiSivuFonttiSailyttaen();
                p.CurrentY = 1.0;
                otsikko(true);
                p.Print();
            }
        }
        if (v.saldot) {
            const auto tiliOtsikot = [&] {
                p.CurrentX = 3.0;
                p.Print(KielellePap(QStringLiteral("Tili")), false);
                oikealle(KielellePap(QStringLiteral("Debet")), 12.0);
                oikealle(KielellePap(QStringLiteral("Kredit")), 16.0);
                p.CurrentY += askel();
            };
            p.Print();
            p.Print();
            tiliOtsikot();
            qint64 d = 0, k = 0;
            for (const PoimintaTili& a : t.tilit) {
                p.CurrentX = 3.0;
                p.Print(a.tili, false);
                // The name starts 0.3 after the end of the account number, so its place varies
                // with the number's width.
                if (!a.nimi.isEmpty()) {
                    p.CurrentX = 3.0 + p.TextWidth(a.tili) + 0.3;
                    p.Print(a.nimi, false);
                }
                if (a.debet) oikealle(PvkSummaTeksti(*a.debet), 12.0);
                if (a.kredit) oikealle(PvkSummaTeksti(*a.kredit), 16.0);
                d += a.debet.value_or(0);
                k += a.kredit.value_or(0);
                p.CurrentY += askel();
                // The break has printed only the short header, so the list's own headings are
                // repeated on the new page.
                if (lyhytVaihto()) tiliOtsikot();
            }
            p.Print();
            p.CurrentX = 3.0;
            p.Print(KielellePap(QStringLiteral("Yhteensä")), false);
            oikealle(PvkSummaTeksti(d), 12.0);
            oikealle(PvkSummaTeksti(k), 16.0);
            p.CurrentY += askel();
        }
        if (v.ryhmasaldot && !t.ryhmat.empty()) {
            p.Print();
            p.Print();
            for (const PoimintaRyhma& g : t.ryhmat) {
                p.CurrentX = 3.0;
                p.Print(g.otsikko, false);
                oikealle(PvkSummaTeksti(g.saldo), 15.0);
                p.CurrentY += askel();
                // The headings stand only on the pages that continue the list.
                if (lyhytVaihto()) {
                    p.CurrentX = 3.0;
                    p.Print(KielellePap(QStringLiteral("Otsikko")), false);
                    oikealle(KielellePap(QStringLiteral("Saldo")), 15.0);
                    p.CurrentY += askel();
                }
            }
            p.Print();
        }
        // The footer of the last page has to be printed before EndDoc closes the document.
        alatunniste();
        p.EndDoc();
    });
    AsetaReunukset();
    // A failure inside the block skips EndDoc, so the unfinished job is ended here instead.
    if (!ok) Printer().LopetaVirheeseen();
    return ok;
}
