/*
 * Computes the due date and the total of a tax payment slip and prints the slip. TulostaMaksulappu
 * reads the company facts once, starts the print job and has tulostaKopio draw each copy as its
 * own document, from top to bottom by moving the printer's current position. The amounts arrive as
 * text, which keeps an empty box apart from a zero: the first leaves a blank on paper, the second
 * prints.
 */
#include "taxaccount/maksulappu.h"

#include "common/globals.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "company/perustiedot.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tulostin.h"
#include "vat/alvglobaalit.h"

#include <cmath>


namespace {

// In the order of MaksulapunSummat. The texts end in a blank because the payment day is joined
// straight on, as in "Arvonlisävero 12.5.2024".
const char* const kTulosteTekstit[7] = {"OmaVeron velka ennen ", "Arvonlisävero ",          "Ennakonpidätys ",
                                        "Lähdevero ",            "Sairausvakuutusmaksu ",   "Itse maksetut ",
                                        "Verohallinnon määräämät "};

// Layout of the slip in centimetres.
constexpr double kVasen = 1.0;
constexpr double kSaajanOtsikot = 1.5;
constexpr double kSaajanArvot = 7.0;
constexpr double kErittely = 2.0;
constexpr double kRivinOtsikko = 2.5;
// Right edge of the amounts; the rule above the total runs from 8.5 to 11.2 and so reaches a
// little past it.
constexpr double kSummanLoppu = 11.0;
constexpr double kViivaAlku = 8.5;
constexpr double kViivaLoppu = 11.2;
constexpr double kRiviKerroin = 1.1;
constexpr double kViivanVali = 0.3;

void tulostaKopio(Tulostin& p, const MaksulappuTulosteelle& l, const Perustiedot& tiedot, const QString& viite)
{
    // An empty total counts as 0 here, so the heading and the sum row then say there is nothing to
    // pay, as they do for a negative total.
    const double yhteensa = fe_yleisval(l.yhteensa);
    p.FontName = QStringLiteral("Times New Roman");
    p.FontName = gFonttiNormaali.FontName;
    p.FontSize = gFonttiNormaali.FontSize;
    p.FontBold = gFonttiNormaali.FontBold != 0;
    p.FontItalic = gFonttiNormaali.FontItalic != 0;
    // The heading's and the body's own sizes and weights replace the configured ones; the
    // configured font name and italics remain in force.
    p.FontSize = 14;
    p.FontBold = true;
    p.CurrentX = kVasen;
    p.CurrentY = kVasen;
    p.Print(QStringLiteral("Verohallinnolle maksettava ") + l.maksupaiva +
            (yhteensa > 0 ? QString() : QStringLiteral(" (ei maksettavaa)")));
    p.Print();
    p.Print();
    p.FontSize = 12;
    p.FontBold = false;
    // Printing with `false` stays on the row, so the move down is made here. "dq" has both an
    // ascender and a descender, which makes the step independent of the text printed.
    const auto rivi = [&] { p.CurrentY += kRiviKerroin * p.TextHeight(QStringLiteral("dq")); };
    const auto teksti = [&](double x, const QString& t) {
        p.CurrentX = x;
        p.Print(t, false);
    };
    // Right-aligns: a text 2.0 cm wide that must end at 11.0 starts at 9.0.
    const auto oikealle = [&](double loppu, const QString& t) {
        p.CurrentX = loppu - p.TextWidth(t);
        p.Print(t, false);
    };
    teksti(kVasen, QStringLiteral("Verovelvollisen nimi: ") + tiedot.tieto[0]);
    rivi();
    teksti(kVasen, QStringLiteral("Y-tunnus ") + tiedot.tieto[3]);
    rivi();
    rivi();
    rivi();
    const std::pair<QString, QString> saaja[] = {
        {QStringLiteral("Saajan pankkiyhteys: "), tiedot.tieto[10]},
        {QStringLiteral("Saajan IBAN: "), tiedot.tieto[17]},
        {QStringLiteral("Saajan BIC: "), tiedot.tieto[18]},
        {QStringLiteral("Saajan nimi: "), tiedot.tieto[11]},
        {QStringLiteral("Viitenumero: "), viite},
        {QStringLiteral("Eräpäivä: "), l.maksupaiva},
        {QStringLiteral("Summa: "), yhteensa > 0 ? l.yhteensa : QStringLiteral("0,00 (ei maksettavaa)")},
    };
    for (const auto& [otsikko, arvo] : saaja) {
        teksti(kSaajanOtsikot, otsikko);
        teksti(kSaajanArvot, arvo);
        rivi();
    }
    rivi();
    rivi();
    teksti(kErittely, QStringLiteral("Erittely: "));
    rivi();
    // The seven labels are printed in any case; an empty box just leaves its amount blank.
    for (int i = 0; i < 7; ++i) {
        teksti(kRivinOtsikko, QString::fromUtf8(kTulosteTekstit[i]) + l.maksupaiva);
        if (!l.summat.maara[i].trimmed().isEmpty()) oikealle(kSummanLoppu, RahaTeksti(fe_yleisval(l.summat.maara[i])));
        rivi();
    }
    const double th = p.TextHeight(QStringLiteral("dq"));
    p.CurrentY += kViivanVali * th;
    p.Line(kViivaAlku, p.CurrentY, kViivaLoppu, p.CurrentY);
    p.CurrentY += kViivanVali * th;
    teksti(kRivinOtsikko, QStringLiteral("Yhteensä"));
    if (!l.yhteensa.trimmed().isEmpty()) oikealle(kSummanLoppu, RahaTeksti(yhteensa));
    rivi();
    p.EndDoc();
}

}  // namespace

QDate MaksulapunErapaiva(const QDate& viimeinen, bool vuosimenettely)
{
    if (!viimeinen.isValid()) return {};
    // The day before 1 March is the 28th or the 29th as the year requires: a last row in 2023
    // gives 29.2.2024.
    if (vuosimenettely) return QDate(viimeinen.year() + 1, 3, 1).addDays(-1);
    // addMonths carries over the year end: 15.12.2024 gives 1.2.2025 and so 12.2.2025. A 12th that
    // falls on a weekend is returned unchanged.
    const QDate kk = QDate(viimeinen.year(), viimeinen.month(), 1).addMonths(2);
    return {kk.year(), kk.month(), 12};
}

QString MaksulapunYhteensa(const MaksulapunSummat& s)
{
    qint64 sentit = 0;
    // Each amount becomes whole cents before the addition, so binary fractions don't build up in
    // the total.
    for (const QString& m : s.maara) sentit += SentitSuoraan(fe_yleisval(m));
    return RahaTeksti(double(sentit) / 100.0);
}

// A batch count of zero or less still gives one copy.
int MaksulapunKopiot() { return gAlvNippuAjo == -1 ? std::max(1, gAlvNippuLappuKpl) : 1; }

bool TulostaMaksulappu(const MaksulappuTulosteelle& lappu, const QString& viitenumero, int kopiot)
{
    // Read before the job is started, so a failure here leaves no print job begun.
    const Perustiedot tiedot = LuePerustiedot(gYritysKansio);
    if (!fe_AloitaTulostus()) return false;
    Tiimalasi tiimalasi;
    Tulostin& p = Printer();
    for (int i = 0; i < kopiot; ++i) tulostaKopio(p, lappu, tiedot, viitenumero);
    return true;
}
