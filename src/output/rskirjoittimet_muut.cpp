/*
 * Prints recordsets in the shapes the plain report writer does not cover: a ruled grid, a piece
 * with totals placed on a page already begun, journal listings with counts and an optional account
 * balance, headers with a date and currency block, and fixed-width text files. Each routine runs
 * inside RsSuojaa, builds its columns from the title, width and code strings, and then draws
 * titles, rows and closing lines in that order. The paper routines share the printer's cursor and
 * font, so the order of the steps decides where things land. Several fill empty width and code
 * strings in the caller's own variables.
 */
#include "output/rskirjoittimet_muut.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "output/mahtuen.h"
#include "output/rskirjoitin.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

namespace {

const QString kEiRiveja = QStringLiteral("Ei tulostettavia rivejä.");
// The grid's left edge, the gap added to each visible column and the text inset. Column placing,
// table width and vertical rules all count with the first two, so text and rules move together
// when these change.
constexpr double kRistikonVasen = 1.0;
constexpr double kRistikonVali = 0.2;
constexpr double kSolunSiirto = 0.1;

// Both ends at once mean no rows. A recordset merely read to its end has Eof alone, so it still
// counts as filled and can be rewound.
bool Tyhja(const Tietue& rs)
{
    return rs.Eof() && rs.Bof();
}

RsKoodisto RistikonKoodisto()
{
    RsKoodisto k;
    k.desimaalit4 = false;
    k.pitkaR = true;
    k.koodi2 = true;
    k.muu = RsKoodisto::Muu::Jarjestelma;
    k.mittari = true;
    return k;
}

RsSarakkeet Ristikko(const Tietue& rs, const QString& otsikot, const QString& leveydet, const QString& koodit)
{
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, kRistikonVasen, kRistikonVali);
    return s;
}

// Each visible column brings its own gap, hidden ones add nothing: widths 3 and 5 give 3.2 + 5.2 =
// 8.4, so the horizontal rules run from 1.0 to 9.4.
double TaulukonLeveys(const RsSarakkeet& s)
{
    double l = 0;
    for (const RsSarake& x : s)
        if (x.Nakyva())
            l += x.leveys + kRistikonVali;
    return l;
}

void RistikonOtsikot(const RsSarakkeet& s, double leveys, bool tavallinen)
{
    Tulostin& p = Printer();
    // The cursor is pulled back by a row, less 0.1, so that the upper rule sits close under what
    // was printed before it.
    p.CurrentY = p.CurrentY - RsRivi() + 0.1;
    PaperilleViiva(kRistikonVasen, leveys);
    RsTulostaOtsikot(s, tavallinen, false, kSolunSiirto);
    PaperilleViiva(kRistikonVasen, leveys);
}

void OtsikkoRiviIsTod(const RsSarakkeet& s, double leveys)
{
    RsSuojaa(2931, QStringLiteral("se_RsPaperilleOtsikkoRiviIsTod"), [&] {
        Tulostin& p = Printer();
        // Bold is for the titles alone; the former setting is put back because the rows that
        // follow print with whatever weight the printer has.
        const bool lihava = p.FontBold;
        p.FontBold = true;
        RistikonOtsikot(s, leveys, true);
        p.FontBold = lihava;
    });
}

void OtsikkoIsTod(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3, const RsSarakkeet& s,
                  double leveys)
{
    RsSuojaa(2931, QStringLiteral("se_RsPaperilleOtsikkoIsTod"), [&] {
        Tulostin& p = Printer();
        const bool lihava = p.FontBold;
        p.FontBold = true;
        RsAsetaAsettelu(2.5, 1.0, 0.2, 1.1);
        RsTulostusPaiva();
        // Printing the date comes first, and the height is then set afresh, so the main title
        // starts at 1.0 wherever the date left the cursor.
        p.CurrentY = 1.0;
        RsPaaotsikko(otsikko1, 1.0);
        p.Print(QString(), true);
        se_Print(gYrityksenNimi);
        p.Print(QString(), true);
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        RistikonOtsikot(s, leveys, false);
        p.FontBold = lihava;
    });
}

// Vertical rules from the table's top and the closing rule at y − 0.05.
void SuljeRistikko(const RsSarakkeet& s, double yla, double leveys)
{
    Tulostin& p = Printer();
    const double y = p.CurrentY - 0.05;
    // One rule more than there are visible columns: widths 3 and 5 give rules at 1.0, 4.2 and 9.4,
    // the last meeting the end of a closing rule 8.4 long.
    double x = kRistikonVasen;
    p.Line(x, yla, x, y);
    for (const RsSarake& c : s) {
        if (!c.Nakyva())
            continue;
        x += c.leveys + kRistikonVali;
        p.Line(x, yla, x, y);
    }
    p.Line(kRistikonVasen, y, kRistikonVasen + leveys, y);
    // Gives back the height the cursor had on entry, whatever the line drawing did to it; the grid
    // printer steps back from this height after its last row.
    p.CurrentY = y + 0.05;
}

}  // namespace

void se_RsPaperilleOtsikkoIsTod(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                const QString& koodit, double taulukonLeveys)
{
    // The rule length is the caller's and is not derived from the columns here. It meets the last
    // column's edge only when it equals the visible widths plus 0.2 for each.
    OtsikkoIsTod(otsikko1, otsikko2, otsikko3, Ristikko(rs, otsikot, leveydet, koodit), taulukonLeveys);
}

void se_RsPaperilleOtsikkoRiviIsTod(Tietue& rs, const QString& otsikot, const QString& leveydet,
                                    const QString& koodit, double taulukonLeveys)
{
    OtsikkoRiviIsTod(Ristikko(rs, otsikot, leveydet, koodit), taulukonLeveys);
}

void se_RsPaperillePatkaIsTod(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                              const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                              int, int fonttikoko, const QString& fontti, const QString& jatkoOtsikko)
{
    RsSuojaa(2945, QStringLiteral("se_RsPaperillePatkaIsTod"), [&] {
        Tulostin& p = Printer();
        RsAsetaFontti(fonttikoko, fontti, false);
        double yla = p.CurrentY + 0.1;
        RsAsetaAsettelu(2.5, 1.0, 0.2, 1.3);
        const int n = rs.KenttienMaara();
        // Usable table width for upright and sideways paper. Six fields upright get (18 − 1.2) / 6
        // = 2.8 each, and with their gaps fill 18 again.
        const double pohja = p.Orientation() == Pysty ? 18.0 : 25.5;
        // Both defaults are stored in the caller's strings, so a later call with the same strings
        // repeats these columns. Without fields the division is skipped.
        if (leveydet.isEmpty() && n > 0)
            leveydet = RsOletusleveydet(n, (pohja - n * kRistikonVali) / n, 8);
        if (koodit.isEmpty())
            koodit = RsOletuskoodit(rs);
        RsSarakkeet s = Ristikko(rs, otsikot, leveydet, koodit);
        const double leveys = TaulukonLeveys(s);
        const RsKoodisto k = RistikonKoodisto();
        const double T = RsT();
        // The lowest height at which another row may start: 1.5 and one row height are kept free.
        // With ScaleHeight 29 and T 0.5 the limit is 27.0.
        const double raja = p.ScaleHeight() - 1.5 - T;
        // A cursor at zero means an untouched page, which gets the full header; otherwise the grid
        // continues below earlier output and needs only its title row.
        if (p.CurrentY != 0)
            OtsikkoRiviIsTod(s, leveys);
        else
            OtsikkoIsTod(otsikko1, otsikko2, otsikko3, s, leveys);
        // The header itself may end past the limit. The titles are then printed again on a new
        // page, and yla moves along so that the vertical rules start from this page's table top.
        if (p.CurrentY > raja) {
            se_UusiSivuFonttiSailyttaen();
            yla = p.CurrentY + 0.1;
            OtsikkoRiviIsTod(s, leveys);
        }
        const int viimeinen = n - 1;
        // An empty set skips both the rewind and the loop, yet the titles and the closing rules
        // are still drawn.
        if (!Tyhja(rs))
            rs.MoveFirst();
        while (!rs.Eof()) {
            const double y = p.CurrentY;
            // The mark must match exactly in the first field. It makes the last field of the
            // recordset bold, not the last visible column, so nothing is bold if that field is
            // hidden.
            const bool erotus = rs.Arvo(0).toString() == QStringLiteral("EROTUS");
            for (const RsSarake& c : s) {
                if (!c.Nakyva())
                    continue;
                const QVariant solu = RsSolu(rs.Arvo(c.kentta), c.tyyppi, c.koodi, k);
                // Every cell starts again from the row's own height, as printing the previous one
                // may have moved the cursor.
                p.CurrentY = y;
                const bool lihava = p.FontBold;
                if (erotus && c.kentta == viimeinen)
                    p.FontBold = true;
                RsTulostaSolu(c, solu, k, true, kSolunSiirto);
                p.FontBold = lihava;
            }
            // Moving on before the page check lets Eof tell whether a row is still to come;
            // without that, a last row ending past the limit would open a page with titles only.
            rs.MoveNext();
            // The next row is reckoned from this row's top, not from where the cells left the
            // cursor. With a factor of 1.3 and T 0.4, a row at 10 is followed by one at 10.52,
            // with the dashed rule at 10.47.
            const double seuraava = y + gRsRivikerroin * T;
            p.DrawStyle = 1;   // dashed
            p.Line(kRistikonVasen, seuraava - 0.05, kRistikonVasen + leveys, seuraava - 0.05);
            // Back to solid before anything else is drawn, since the grid's closing rules use the
            // same setting.
            p.DrawStyle = 0;
            p.CurrentY = seuraava;
            if (p.CurrentY > raja && !rs.Eof()) {
                // The grid must be closed while yla still holds this page's top and before the
                // page is turned.
                SuljeRistikko(s, yla, leveys);
                p.CurrentX = 2.0;
                p.Print(KielellePap(QStringLiteral("jatkuu...")), true);
                se_UusiSivuFonttiSailyttaen();
                // The running line with the continuation title and page number is printed at size
                // 10; the rows' own size returns before the titles are drawn.
                const double koko = p.FontSize;
                p.FontSize = 10;
                p.CurrentY = 1.0;
                p.CurrentX = 1.0;
                p.Print(jatkoOtsikko, false);
                const QString sivu = KielellePap(QStringLiteral("Sivu ")) + QString::number(p.Page());
                // The page number ends at 19: a text 1.5 wide starts at 17.5.
                p.CurrentX = 19 - p.TextWidth(sivu);
                p.Print(sivu, true);
                p.Line(0, p.CurrentY, p.ScaleWidth(), p.CurrentY);
                p.Print(QString(), true);
                yla = p.CurrentY + 0.1;
                p.FontSize = koko;
                OtsikkoRiviIsTod(s, leveys);
            }
        }
        SuljeRistikko(s, yla, leveys);
        // Leaves the cursor a row higher than the grid's end, which is where the next output on
        // the page begins.
        p.CurrentY -= RsRivi();
    });
}

// ---- The piece with totals ----

namespace {

void OtsikkoPatka(const QString& otsikko1, const QString& otsikko2, const QString& otsikko3, const RsSarakkeet& s)
{
    RsSuojaa(20311, QStringLiteral("se_RsPaperilleOtsikkoPatka"), [&] {
        Tulostin& p = Printer();
        const double koko = p.FontSize;
        const bool lihava = p.FontBold;
        // Only the first title is enlarged; the other two print in the size the caller had set.
        // Neither the date nor the company name is printed, as the piece stands within a page.
        p.CurrentX = 1.5;
        p.FontSize = 12;
        p.Print(otsikko1, true);
        p.FontSize = koko;
        p.FontBold = lihava;
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        p.CurrentY = p.CurrentY - RsRivi() + 0.1;
        PaperilleViiva(gRsVasenReuna);
        RsTulostaOtsikot(s);
        PaperilleViiva(gRsVasenReuna);
    });
}

RsSarakkeet Tavalliset(const Tietue& rs, const QString& otsikot, QString& leveydet, QString& koodit,
                       bool pitkat = false)
{
    const int n = rs.KenttienMaara();
    // With ScaleWidth 19 and five fields a column is (19 − 1.5 − 0.5) / 5 = 3.4, or 3.34 when
    // pitkat takes off another 0.3. Results are written to the strings passed in, so a caller who
    // wants its own left alone must pass copies.
    if (leveydet.isEmpty() && n > 0)
        leveydet = RsOletusleveydet(n, (Printer().ScaleWidth() - 1.5 - (pitkat ? 0.3 : 0.0) - n * 0.1) / n,
                                    pitkat ? 8 : 2);
    if (koodit.isEmpty())
        koodit = RsOletuskoodit(rs);
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, 1.5, 0.1);
    return s;
}

}  // namespace

void se_RsPaperilleOtsikkoPatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                const QString& koodit)
{
    // The strings are constant here, so no defaults are filled in: empty widths or codes go to the
    // column builder as they are.
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit);
    RsSijoita(s, 1.5, 0.1);
    OtsikkoPatka(otsikko1, otsikko2, otsikko3, s);
}

void DedeZivYhteinen::se_RsPaperillePatka(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                          const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                          QString& koodit, int, int fonttikoko, const QString& fontti)
{
    RsSuojaa(2045, QStringLiteral("se_RsPaperillePatka"), [&] {
        Tulostin& p = Printer();
        // An empty set leaves the page untouched, without title or message. The routine also
        // neither starts nor ends the print job; that belongs to whoever prints the pieces.
        if (Tyhja(rs))
            return;
        p.FontName = fontti.isEmpty() ? QStringLiteral("Times New Roman") : fontti;
        p.FontSize = fonttikoko < 1 ? 10 : fonttikoko;
        RsAsetaAsettelu();
        RsSarakkeet s = Tavalliset(rs, otsikot, leveydet, koodit);
        const auto osanOtsikko = [&] { OtsikkoPatka(otsikko1, otsikko2, otsikko3, s); };
        // The footer belongs to the page being left, so it is printed before the turn. The same
        // function serves the check below and the row printer, which gives every page started here
        // the piece's titles.
        const auto kaanna = [&] {
            se_RsPaperilleFooter();
            se_UusiSivuFonttiSailyttaen();
            p.CurrentY = 1.0;
            osanOtsikko();
        };
        osanOtsikko();
        const double T = RsT();
        // The titles may have used up the page. With ScaleHeight 29 and T 0.5, a cursor below 26.0
        // turns it before the first row.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - T)
            kaanna();
        RsRivit r;
        r.koodisto.desimaalit4 = false;
        r.koodisto.muu = RsKoodisto::Muu::Jarjestelma;
        r.tavallinen = true;
        r.erotusLihava = true;
        r.sivunvaihto = kaanna;
        RsTulostaRivit(rs, s, r);
        // The totals need more room than a row, hence 2 × T. If they do not fit they go to a new
        // page under the full page header; otherwise the cursor steps back and a rule closes the
        // rows.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - 2 * T) {
            se_RsPaperilleFooter();
            se_UusiSivuFonttiSailyttaen();
            RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s);
        } else {
            p.CurrentY -= RsRivi();
            PaperilleViiva(gRsVasenReuna);
        }
        // Uses the code set the rows were printed with, so figures and totals follow the same
        // formatting rules.
        RsTulostaSummat(s, r.koodisto, true);
        p.CurrentY += 2 * RsRivi();
    });
}

// ---- Journal-shaped listings ----

namespace {

void SuorPvk(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
             const QString& otsikot, QString& leveydet, QString& koodit, int fonttikoko, const QString& fontti,
             long vaihe, const QString& rutiini, const std::function<void(double)>& saldo)
{
    RsSuojaa(vaihe, rutiini, [&] {
        Tulostin& p = Printer();
        // The empty check comes before the print job is started, so no job is opened for a listing
        // without rows. A refusal from fe_AloitaTulostus likewise ends the routine with font and
        // layout unchanged.
        if (Tyhja(rs)) {
            MsgBox(KielelleRuu(kEiRiveja), vbInformation, otsikko1);
            return;
        }
        if (!fe_AloitaTulostus())
            return;
        RsAsetaFontti(fonttikoko, fontti);
        RsAsetaAsettelu();
        RsSarakkeet s = Tavalliset(rs, otsikot, leveydet, koodit);
        const auto otsikko = [&] { RsSivunOtsikko(otsikko1, otsikko2, otsikko3, s); };
        otsikko();
        qint64 riveja = 0, vienteja = 0, tositteita = 0;
        double debet = 0, kredit = 0;
        QString muistettu;
        // Needed because an empty QString equals an empty cell text: without the flag a first
        // document with a blank number would not be counted.
        bool ensimmainen = true;
        // The first visible column stands for the row in the counts below. With no visible column
        // it stays −1, matches no field, and rows and documents remain zero.
        int ekaSarake = -1;
        for (const RsSarake& c : s)
            if (c.Nakyva()) {
                ekaSarake = c.kentta;
                break;
            }
        const int summa = rs.KentanIndeksi(QStringLiteral("summa"));
        RsRivit r;
        r.koodisto.desimaalit4 = false;
        r.koodisto.muu = RsKoodisto::Muu::Sellaisenaan;
        r.sivunvaihto = [&] {
            se_RsPaperilleFooter();
            se_UusiSivuFonttiSailyttaen();
            otsikko();
        };
        // Counts while the cells are printed, which saves a second pass. A document is counted
        // when the first visible column changes, so the rows must be in document order: 5, 5, 6, 5
        // gives three documents from four rows.
        r.solulle = [&](const RsSarake& c, const QVariant& solu) {
            const QString t = ArvoTekstiksi(solu);
            if (c.kentta == ekaSarake) {
                ++riveja;
                if (ensimmainen || t != muistettu) {
                    ++tositteita;
                    muistettu = t;
                    ensimmainen = false;
                }
            }
            // Field 7 adds to debit and field 8 to credit, unless the account is blank or "****".
            // The amount is read from the current row's summa field, not from the cell: a row of
            // 100 with both accounts adds 100 to each side and counts two entries. Without such a
            // field the sums stay zero but entries are still counted.
            if (c.kentta == 7 || c.kentta == 8) {
                const QString tili = t.trimmed();
                if (!tili.isEmpty() && tili != QStringLiteral("****")) {
                    const double arvo = summa >= 0 ? fe_yleisvalVariant(rs.Arvo(summa)) : 0;
                    (c.kentta == 7 ? debet : kredit) += arvo;
                    ++vienteja;
                }
            }
        };
        RsTulostaRivit(rs, s, r);
        const double T = RsT();
        // Eight rows cover the closing block: a blank, five lines of figures, another blank and
        // the balance. If they do not fit, the block moves whole to a new page.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - 8 * T) {
            r.sivunvaihto();
        } else {
            p.CurrentY -= RsRivi();
            PaperilleViiva(gRsVasenReuna);
        }
        p.Print(QString(), true);
        const auto rivi = [&](const QString& selite, const QString& arvo) {
            p.CurrentX = 13.5;
            p.Print(KielellePap(selite), false);
            // The text's own width is taken off, so all figures end 1 from the right edge whatever
            // their length.
            p.CurrentX = p.ScaleWidth() - 1 - p.TextWidth(arvo);
            p.Print(arvo, true);
        };
        const QString kpl = QStringLiteral(" kpl");
        rivi(QStringLiteral("Debet yht."), RahaTekstiRyhmiteltyna(debet));
        // Credit is gathered as a positive sum and turned negative only for printing: 250
        // collected shows as −250.
        rivi(QStringLiteral("Kredit yht."), RahaTekstiRyhmiteltyna(-kredit));
        rivi(QStringLiteral("Rivejä"), QLatin1Char(' ') + QString::number(riveja) + kpl);
        rivi(QStringLiteral("Vientejä"), QLatin1Char(' ') + QString::number(vienteja) + kpl);
        rivi(QStringLiteral("Tositteita"), QLatin1Char(' ') + QString::number(tositteita) + kpl);
        // An empty function means a listing without balance. The passed 13.5 is the labels' left
        // edge, so the balance line falls in with them.
        if (saldo) {
            p.Print(QString(), true);
            saldo(13.5);
        }
        se_RsPaperilleFooter();
        p.EndDoc();
    });
}

}  // namespace

void se_RsPaperilleSuorPvk(int etumerkki, const QString& saldoSelite, const QString& tili, const QString& polku,
                           const QString& taulu, Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                           const QString& otsikko3, const QString& otsikot, QString& leveydet, QString& koodit,
                           int, int fonttikoko, const QString& fontti)
{
    SuorPvk(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, 2029,
            QStringLiteral("se_RsPaperilleSuorPvk"), [&](double x) {
                // The table name is checked against the database's tables and quoted; the account is a value.
                std::unique_ptr<Tietokanta> db = Tietokanta::Avaa(polku, true);
                const QString nimi = db->TaulunNimi(taulu);
                if (nimi.isEmpty())
                    throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + taulu);
                // The first arg fills in the table and leaves %2, which each of the two queries
                // below replaces with its own account column.
                const QString lause = QStringLiteral("SELECT Sum(Summa) FROM %1 WHERE %2 = ?").arg(Lainaa(nimi));
                const double d = fe_yleisvalVariant(db->Arvo(lause.arg(QStringLiteral("Debet")), {tili}));
                const double k = fe_yleisvalVariant(db->Arvo(lause.arg(QStringLiteral("Kredit")), {tili}));
                Tulostin& p = Printer();
                // The balance covers every row of the table for the account, not only those
                // listed. Debit 500 and credit 200 give 300, or −300 when etumerkki is −1.
                const QString arvo = RahaTekstiRyhmiteltyna(etumerkki * (d - k));
                p.CurrentX = x;
                p.Print(saldoSelite, false);
                p.CurrentX = p.ScaleWidth() - 1 - p.TextWidth(arvo);
                p.Print(arvo, true);
            });
}

void se_RsPaperilleSuorPvkIlmanSaldoa(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                      const QString& otsikko3, const QString& otsikot, QString& leveydet,
                                      QString& koodit, int, int fonttikoko, const QString& fontti)
{
    // The empty braces make an empty std::function, which is what SuorPvk tests to leave out the
    // balance.
    SuorPvk(rs, otsikko1, otsikko2, otsikko3, otsikot, leveydet, koodit, fonttikoko, fontti, 2829,
            QStringLiteral("se_RsPaperilleSuorPvkIlmanSaldoa"), {});
}

// ---- Headers with the print date and currency block ----

void DedeZivYht2::se_RsPaperilleOtsikko(Tietue& rs, const QString& otsikko1, const QString& otsikko2,
                                        const QString& otsikko3, const QString& otsikot, const QString& leveydet,
                                        const QString& koodit, int fonttikoko, const QString& fontti)
{
    RsSuojaa(2031, QStringLiteral("se_RsPaperilleOtsikko"), [&] {
        Tulostin& p = Printer();
        // The date and currency block moves the cursor, so the height is kept and put back to let
        // the title start level with the block.
        const double y = p.CurrentY;
        se_TulostaPvmJaRaha();
        p.CurrentY = y;
        RsAsetaAsettelu();
        // Works on a copy: default widths computed here stay local, and the caller's string
        // remains empty. Empty codes are not replaced at all.
        QString l = leveydet;
        const int n = rs.KenttienMaara();
        if (l.isEmpty() && n > 0)
            l = RsOletusleveydet(n, (p.ScaleWidth() - 1.5 - n * 0.1) / n, 8);
        p.FontName = fontti.isEmpty() ? QStringLiteral("Times New Roman") : fontti;
        p.FontSize = fonttikoko < 1 ? 10 : fonttikoko;
        RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, l, koodit);
        RsSijoita(s, 1.5, 0.1);
        RsPaaotsikko(otsikko1, 1.5);
        p.Print(QString(), true);
        se_Print(gYrityksenNimi);
        if (!otsikko2.isEmpty())
            se_Print(otsikko2);
        if (!otsikko3.isEmpty())
            se_Print(otsikko3);
        p.Print(QString(), true);
        p.CurrentY = p.CurrentY - RsRivi() + 0.1;
        PaperilleViiva(gRsVasenReuna);
        RsTulostaOtsikot(s, true, true);
        PaperilleViiva(gRsVasenReuna);
    });
}

void se_RsPaperilleOtsikkoRiviPvmJaRaha(Tietue& rs, const QString& otsikot, const QString& leveydet,
                                        const QString& koodit, int fonttikoko, const QString& fontti)
{
    RsSuojaa(2047, QStringLiteral("se_RsPaperilleOtsikkoRiviPvmJaRaha"), [&] {
        Tulostin& p = Printer();
        const double y = p.CurrentY;
        se_TulostaPvmJaRaha();
        p.CurrentY = y;
        RsAsetaFontti(fonttikoko, fontti, false);
        RsAsetaAsettelu();
        // Tavalliset writes its defaults into the strings it gets, so copies keep the caller's
        // constant ones out of it.
        QString l = leveydet, k = koodit;
        RsSarakkeet s = Tavalliset(rs, otsikot, l, k, true);
        RsTulostaOtsikot(s, true);
        PaperilleViiva(1.0);
    });
}

// ---- Fixed-width text ----

namespace {

void TxtRivit(Tekstikirjoittaja& f, Tietue& rs, const QString& otsikot, QString& leveydet, QString& koodit,
              bool summatRiviksi)
{
    Tulostin& p = Printer();
    // Scale and font are set before anything is measured, because the page width and the width of
    // "0" below depend on them.
    p.AsetaScaleMode(7);
    p.FontName = QStringLiteral("Times New Roman");
    p.FontSize = 10;
    p.FontTransparent = false;
    const int n = rs.KenttienMaara();
    if (leveydet.isEmpty() && n > 0)
        leveydet = RsOletusleveydet(n, (p.ScaleWidth() - gRsVasenReuna - n * gRsSarakevali) / n);
    if (koodit.isEmpty())
        koodit = RsOletuskoodit(rs);
    RsSarakkeet s = RsSarakkeetListoista(rs, otsikot, leveydet, koodit, false);
    const double nolla = p.TextWidth(QStringLiteral("0"));
    QList<int> c;
    // The columns in s are already built from the old string, so it can be reused. On return the
    // caller holds character counts, such as "16;0;31;", instead of printer widths.
    leveydet.clear();
    for (const RsSarake& x : s) {
        // Turns a printed width into characters by the width of a zero: 3.1 with zeros of 0.2
        // gives 15.5, cut to 15, plus one is 16. Hidden columns get 0.
        c << (x.Nakyva() ? int(x.leveys / nolla) + 1 : 0);
        leveydet += QString::number(c.last()) + QLatin1Char(';');
    }
    RsKoodisto k;
    k.tuntematon = RsKoodisto::Muu::Jarjestelma;
    QString viiva;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].Nakyva())
            viiva += QString(c[int(i)] + 1, QLatin1Char('-'));
    f.Rivi(viiva);
    QString rivi;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].Nakyva())
            rivi += (RsOtsikkoOikealle(s[i].koodi) ? oit(s[i].otsikko, c[int(i)]) : va(s[i].otsikko, c[int(i)])) +
                    QLatin1Char(' ');
    f.Rivi(rivi);
    f.Rivi(viiva);
    if (!Tyhja(rs)) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            rivi.clear();
            for (size_t i = 0; i < s.size(); ++i) {
                RsSarake& x = s[i];
                if (!x.Nakyva())
                    continue;
                const QVariant arvo = rs.Arvo(x.kentta);
                const QVariant solu = RsSolu(arvo, x.tyyppi, x.koodi, k);
                // Sums are gathered in the column during this pass, so the totals line below is
                // right only after all rows have been written.
                RsSummaa(x, arvo, solu, k);
                const QString t = ArvoTekstiksi(solu);
                // Right-aligned text first passes through TasavaliTeksti at its own length,
                // leaving the padding to the column's width to TasavaliLuku.
                rivi += (RsOikealle(x.koodi, k) ? TasavaliLuku(TasavaliTeksti(t, int(t.size())), c[int(i)])
                                                 : TasavaliTeksti(t, c[int(i)])) +
                        QLatin1Char(' ');
            }
            f.Rivi(rivi);
        }
    }
    f.Rivi(viiva);
    rivi.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (!s[i].Nakyva())
            continue;
        const QString t = RsSummateksti(s[i], k);
        // A column without a total still takes its width plus the separating blank; otherwise
        // later totals would slide left from under their figures.
        rivi += t.isEmpty() ? QString(c[int(i)] + 1, QLatin1Char(' ')) : oi(t, c[int(i)]) + QLatin1Char(' ');
    }
    // A piece ends its totals like its other lines, through Rivi, so the caller can go on writing
    // lines to the same file.
    if (summatRiviksi)
        f.Rivi(rivi);
    else
        f.Kirjoita(rivi);
}

}  // namespace

void se_RsLevylleTxt(Tietue& rs, const QString& otsikko1, const QString& otsikko2, const QString& otsikko3,
                     const QString& otsikot, QString& leveydet, QString& koodit, bool hiljaa)
{
    RsSuojaa(2037, QStringLiteral("se_RsLevylleTxt"), [&] {
        if (Tyhja(rs)) {
            if (!hiljaa)
                MsgBox(KielelleRuu(kEiRiveja), vbInformation, KielelleRuu(QStringLiteral("Tulostus ruudulle")));
            return;
        }
        const QString polku = fe_TallennaNimella(gTyoKansio, KielelleRuu(QStringLiteral("Tilasto levylle")),
                                                 KielelleRuu(QStringLiteral("Tekstitiedostot")), QStringLiteral("txt"));
        // The writer is created only after a path is chosen and allowed, so a cancelled dialog
        // touches no file.
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku))
            return;
        Tekstikirjoittaja f(polku);
        // All four headings are passed on even when empty, unlike on paper, where an empty second
        // or third title is left out.
        for (const QString& r : {otsikko1, gYrityksenNimi, otsikko2, otsikko3})
            f.Rivi(TasavaliTeksti(r, int(r.size())));
        TxtRivit(f, rs, otsikot, leveydet, koodit, false);
        f.Valmis();
    });
}

void se_RsLevylleTxtPatka(Tekstikirjoittaja& tiedosto, Tietue& rs, const QString& otsikot, QString& leveydet,
                          QString& koodit, bool hiljaa)
{
    RsSuojaa(3656, QStringLiteral("se_RsLevylleTxtPatka"), [&] {
        if (Tyhja(rs)) {
            if (!hiljaa)
                MsgBox(KielelleRuu(kEiRiveja), vbInformation, KielelleRuu(QStringLiteral("Tulostus ruudulle")));
            return;
        }
        // The writer is the caller's, who can add pieces before and after this one; finishing the
        // file with Valmis is therefore left to the caller.
        TxtRivit(tiedosto, rs, otsikot, leveydet, koodit, true);
    });
}
