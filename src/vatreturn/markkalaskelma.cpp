/*
 * Calculates the items of the markka-era monthly VAT return from the open journal and prints them.
 * LaskeMarkkaLaskelma takes three sets of balances of the journal, adds them up by VAT code and
 * works out the sales tax from the rate table. TulostaALVlaskelma sets the shared column
 * positions, prints the headings, then the items, the lines to fill in by hand and the figures for
 * the transfer form, which MarkkaTilisiirtoSumma cuts to whole units. Printing works with a
 * current position: text is placed on a line without moving down, and the line is changed by a
 * separate step.
 */
#include "vatreturn/markkalaskelma.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/printer/tulostin.h"
#include "vat/alvglobaalit.h"
#include "vat/alvsaldot.h"
#include "vatreturn/alvtosite.h"

#include <algorithm>
#include <cmath>

namespace {

QString P(const char* teksti) { return KielellePap(QString::fromUtf8(teksti)); }

}  // namespace

// Sales and the tax on them are negated, purchases and deductible tax are not, so that both kinds
// normally come out positive. Which of the three balance sets an item uses is part of its
// definition: 67 takes all entries, the other turnover items and 69 leave out one kind, 62 and 74
// another.
MarkkaLaskelma LaskeMarkkaLaskelma(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    const QString taulu = istunto.PvkTaulu();
    const auto kaikki = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::Kaikki);
    const auto ilmanAutomaatteja = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanAutomaatteja);
    const auto ilmanLaskelmia = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanLaskelmia);
    const alvsaldot::KoodatutTilit tilit(db);
    // The sum in euros of the accounts whose code is `koodi` (or begins with it).
    auto summa = [&](const QHash<QString, qint64>& saldot, const QString& koodi, bool alku) {
        return tilit.Summa(saldot, {koodi}, alku) / 100.0;
    };

    MarkkaLaskelma m;
    m.muUlkopuolelle = -summa(ilmanAutomaatteja, QStringLiteral("MU"), false);
    m.veroton = -summa(ilmanAutomaatteja, QStringLiteral("VM"), false);
    m.k66 = m.muUlkopuolelle + m.veroton;
    m.k67 = -summa(kaikki, QStringLiteral("AM"), true);
    m.k68 = -summa(ilmanAutomaatteja, QStringLiteral("YM"), false);
    m.k69 = summa(ilmanAutomaatteja, QStringLiteral("YH"), true);
    bool ensimmainen = true;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys"))) {
        // A row without a code ends the rate list; rows after it are not read.
        if (r[0].isNull()) break;
        const QString koodi = r[0].toString().trimmed().toUpper();
        const double pros = r[1].toDouble();
        MarkkaKantarivi k;
        // The first row in the table's order is named the general rate and the rest reduced ones,
        // whatever their percentages.
        k.teksti = P(ensimmainen ? "Yleisen " : "Alemman ") + (pros >= 0 ? QStringLiteral(" ") : QString()) + LukuTekstina(pros) +
                   P("% verokannan myynti ilman veroa");
        ensimmainen = false;
        // The base is gathered from two exact codes per rate, AMB and AMN followed by the rate's
        // code.
        k.peruste = -(summa(kaikki, QStringLiteral("AMB") + koodi, false) + summa(kaikki, QStringLiteral("AMN") + koodi, false));
        // The tax is worked out from the base and not read from the tax accounts: 1000.00 at 22 %
        // gives 22000 cents, that is 220.00.
        k.vero = double(ProsenttiSentteina(k.peruste, pros)) / 100.0;
        m.k61 += k.vero;
        m.kannat.push_back(k);
    }
    // Item 61 adds the rounded taxes of the rows, so it matches the printed rows; this step only
    // clears the residue of adding doubles.
    m.k61 = double(SentitSuoraan(m.k61)) / 100.0;
    m.k62 = -summa(ilmanLaskelmia, QStringLiteral("YS"), false);
    m.k74 = summa(ilmanLaskelmia, QStringLiteral("OA"), true) + summa(ilmanLaskelmia, QStringLiteral("YV"), false);
    return m;
}

QString MarkkaTilisiirtoSumma(double arvo)
{
    // 12345.67 becomes 12345 and prints as "12 345". An amount below one unit, such as 0.99,
    // becomes zero and leaves the place empty.
    const double kokonaiset = std::trunc(arvo);
    if (kokonaiset == 0) return QString();
    QString t = RahaTekstiRyhmiteltyna(kokonaiset);
    // Takes off the decimal separator and the two zeros that the money text has after a whole
    // number.
    t.chop(3);
    return t;
}

void TulostaALVlaskelma(const QString& tositenumero)
{
    FonttiPikuksi();
    // A false return ends here, before anything is placed on the page.
    if (!fe_AloitaTulostus()) return;
    Suojaa(279, QString(), QStringLiteral("TulostaALVlaskelma"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        Tulostin& p = Printer();
        // Position 1 is the left edge, 2 and 3 start the item and rate texts, 4-6 are right edges
        // of amounts, and 7 and 8 start the two columns of transfer figures. The array is global,
        // so it is filled before the heading and voucher are printed.
        const float x[] = {0, 1.5f, 2.2f, 2.7f, 16.3f, 18.3f, 19.3f, 4.0f, 12.5f};
        std::copy(std::begin(x), std::end(x), gAlvSarakeX.begin());
        ALVlaskelmanOtsikkoPaperille(tositenumero, std::nullopt, true);
        ALVlaskelmanTositePaperille();
        const MarkkaLaskelma m = LaskeMarkkaLaskelma(*istunto);
        // Measured once; the vertical steps below are multiples of it and count on the font
        // staying the same.
        const double rivi = p.TextHeight(QStringLiteral("dq"));
        // Puts the vertical position back after printing, so several pieces can share a line; only
        // alas moves down.
        auto teksti = [&](double xx, const QString& t) {
            const double y = p.CurrentY;
            p.CurrentX = xx;
            p.Print(t, false);
            p.CurrentY = y;
        };
        // The column is the right edge, so the text starts its own width to the left of it.
        auto oikealle = [&](int sarake, const QString& t) { teksti(gAlvSarakeX[sarake] - p.TextWidth(t), t); };
        auto alas = [&](double kertaa) { p.CurrentY += kertaa * rivi; };
        auto kohta = [&](const char* nro, const QString& t, int sarake, double arvo, double siirto) {
            if (nro) teksti(gAlvSarakeX[1], QString::fromLatin1(nro));
            teksti(gAlvSarakeX[2], t);
            oikealle(sarake, RahaTekstiRyhmiteltyna(arvo));
            alas(siirto);
        };

        teksti(gAlvSarakeX[1], P("ARVONLISÄVEROLASKELMA VERON LASKEMISTA VARTEN"));
        alas(2.4);
        teksti(gAlvSarakeX[1], P("Myynti yhteisön ulkopuolelle ja eräät muut luovutukset"));
        oikealle(5, RahaTekstiRyhmiteltyna(m.muUlkopuolelle));
        alas(1.2);
        teksti(gAlvSarakeX[1], QString::fromUtf8("Veroton myynti (55, 56, 58, 63b ja 63 §:n 3 mom. ...)"));
        oikealle(5, RahaTekstiRyhmiteltyna(m.veroton));
        alas(1.2);
        // The sum line above item 66, which adds the two amounts printed over it.
        p.Line(gAlvSarakeX[5] - 3.5, p.CurrentY, gAlvSarakeX[5], p.CurrentY);
        alas(0.4);
        kohta("66", P("Veroton liikevaihto"), 5, m.k66, 2.4);
        kohta("67", P("Verollisen myynnin veron peruste"), 6, m.k67, 1.2);
        kohta("68", P("Yhteisömyynnit"), 6, m.k68, 1.2);
        kohta("69", P("Yhteisöhankinnat"), 6, m.k69, 2.4);
        teksti(gAlvSarakeX[2], P("Myynnistä suoritettavat verot"));
        oikealle(4, P("Veron peruste mk"));
        oikealle(6, P("Vero mk"));
        alas(1.2);
        for (const MarkkaKantarivi& k : m.kannat) {
            teksti(gAlvSarakeX[3], k.teksti);
            oikealle(4, RahaTekstiRyhmiteltyna(k.peruste));
            oikealle(6, RahaTekstiRyhmiteltyna(k.vero));
            alas(1.2);
        }
        kohta("61", P("Suoritettava vero kotimaan myynnistä"), 6, m.k61, 2.4);
        kohta("62", P("Suoritettava vero yhteisöhankinnoista"), 6, m.k62, 1.2);
        // With 220.00 in 61, 44.00 in 62 and 100.00 in 74 this row shows 264.00 and the month's
        // tax 164.00. A larger 74 makes the latter negative.
        kohta(nullptr, P("Kohdekuukaudelta suoritettavat verot yhteensä"), 6, m.k61 + m.k62, 2.4);
        kohta("74", P("Kohdekuukaudelta vähennettävä vero"), 6, m.k74, 1.2);
        kohta(nullptr, P("Kohdekuukauden vero"), 6, m.k61 + m.k62 - m.k74, 2.4);
        teksti(gAlvSarakeX[1], QStringLiteral("73"));
        // These rows get no amount: each text is followed by a rule three units wide to write on.
        // The number 73 printed just before stands on the line of the first text.
        for (const char* t : {"Edellisiltä kuukausilta vähentämättä jäänyt vero", "Maksettava vero", "Veronlisäys maksun myöhästymisestä",
                              "MAKSETAAN (siirretään tilisiirtolomakkeelle kohtaan mk)"}) {
            teksti(gAlvSarakeX[2], P(t));
            alas(1.2);
            p.Line(gAlvSarakeX[6] - 3, p.CurrentY, gAlvSarakeX[6], p.CurrentY);
        }
        alas(2.4);

        // Keeps the transfer figures on one page. After the dividing line the last text starts 1.2
        // + 2.4 + 6.0 = 9.6 line heights down and ends at 10.6, which fits in the 11 reserved; the
        // 2.5 units are kept free at the bottom.
        if (p.CurrentY > p.ScaleHeight() - 2.5 - 11 * rivi) {
            // The footer closes the full page before the new one begins, and the heading is
            // printed again there.
            TulostaFooterALVlaskelma();
            se_UusiSivuFonttiSailyttaen();
            ALVlaskelmanOtsikkoPaperille(tositenumero, std::nullopt, true);
        } else {
            p.Line(gAlvSarakeX[1], p.CurrentY, gAlvSarakeX[6], p.CurrentY);
            alas(1.2);
        }
        teksti(gAlvSarakeX[1], P("LUKEMAT ARVONLISÄVERON KUUKAUSI-ILMOITUS -TILISIIRTOON"));
        alas(2.4);
        // Item 73 is passed as 0.0, which prints as nothing and leaves room for the handwritten
        // amount.
        const std::tuple<const char*, double, const char*, double, double> siirrot[] = {
            {"KOHTA 61 = ", m.k61, "KOHTA 66 = ", m.k66, 1.2},
            {"KOHTA 62 = ", m.k62, "KOHTA 67 = ", m.k67, 1.2},
            {"KOHTA 74 = ", m.k74, "KOHTA 68 = ", m.k68, 1.2},
            {"KOHTA 73 = ", 0.0, "KOHTA 69 = ", m.k69, 2.4}};
        for (const auto& [t1, a1, t2, a2, siirto] : siirrot) {
            teksti(gAlvSarakeX[7], P(t1) + MarkkaTilisiirtoSumma(a1));
            teksti(gAlvSarakeX[8], P(t2) + MarkkaTilisiirtoSumma(a2));
            alas(siirto);
        }
        teksti(gAlvSarakeX[7], P("ERÄPÄIVÄ  ___ . ___ . 19_____"));
        teksti(gAlvSarakeX[8], QStringLiteral("MK ______________"));
        alas(2.4);
        TulostaFooterALVlaskelma();
    });
}
