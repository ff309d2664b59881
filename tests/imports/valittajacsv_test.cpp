// A broker's transactions report turned into clipboard journal rows and
// dividend listings.
#include "imports/csv/valittajacsv.h"

#include <gtest/gtest.h>

using namespace valittajacsv;

namespace {

// One report event as raw text, so that a test can put a malformed value in any field, such as the
// rate "1,x". The default lets lists that don't need an ISIN leave it out.
struct Tapahtuma {
    const char* pvm;
    const char* laji;
    const char* paperi;
    const char* maara;
    const char* hinta;
    const char* palkkio;
    const char* summa;
    const char* valuutta;
    const char* kurssi;
    const char* teksti;
    const char* isin = "";
};

// One report line in either layout ("Salkku" column or not).
QString Rivi(const Tapahtuma& t, bool salkku)
{
    // Columns that are not set below stay as empty strings, so the line has its full width in
    // either layout.
    QStringList k(salkku ? 23 : 21);
    // Takes the column number counted from 1.
    const auto aseta = [&](int n, const char* v) { k[n - 1] = QString::fromUtf8(v); };
    aseta(1, "1");
    aseta(2, t.pvm);
    // The portfolio layout shifts columns by one up to the fee (12 to 13) and by two from the sum
    // onwards (13 to 15).
    aseta(salkku ? 6 : 5, t.laji);
    aseta(salkku ? 7 : 6, t.paperi);
    // Written in the portfolio layout alone, which is why the dividend test uses that one.
    if (salkku) aseta(9, t.isin);
    aseta(salkku ? 10 : 9, t.maara);
    aseta(salkku ? 11 : 10, t.hinta);
    aseta(salkku ? 13 : 12, t.palkkio);
    aseta(salkku ? 15 : 13, t.summa);
    aseta(salkku ? 16 : 14, t.valuutta);
    aseta(salkku ? 21 : 19, t.kurssi);
    aseta(salkku ? 22 : 20, t.teksti);
    return k.join(QLatin1Char(';'));
}

// Builds a whole report. The heading names just the leading columns, and "Salkku" among them is
// what tells the layouts apart. It counts as record 1, so tt[0] is record 2 in messages and
// traces.
QString Raportti(const std::vector<Tapahtuma>& tt, bool salkku, const char* erotin = "\n")
{
    QStringList l = {salkku ? QStringLiteral("Id;Kirjauspäivä;Kauppapäivä;Maksupäivä;Salkku;Tapahtumatyyppi")
                            : QStringLiteral("Id;Kirjauspäivä;Kauppapäivä;Maksupäivä;Tapahtumatyyppi")};
    for (const Tapahtuma& t : tt) l << Rivi(t, salkku);
    // join() puts separators between lines only; the one added here ends the last line.
    return l.join(QString::fromLatin1(erotin)) + QString::fromLatin1(erotin);
}

// Newest first, as the broker writes them.
const std::vector<Tapahtuma> kRaportti = {
    {"2026-01-09", "EMISSIO AP JÄTTÖ", "UUSI", "5", "1", "0", "5", "EUR", "1", ""},
    {"2026-01-08", "LAJIMAKSU", "", "", "", "0", "-1,50", "EUR", "1", "Lajimaksu"},
    {"2026-01-08", "JÄTTÖ", "KONE", "1", "0", "0", "0", "EUR", "1", ""},
    {"2026-01-07", "NOSTO", "", "", "", "0", "-50", "EUR", "1", "Nosto tililtä"},
    {"2026-01-06", "KORJAUS", "", "", "", "0", "-5", "EUR", "1", "oikaisu"},
    {"2026-01-06", "OSTO", "BARC", "1", "2", "0", "-2", "GBP", "1,15", ""},
    {"2026-01-05", "TALLETUS", "", "", "", "0", "100", "GBP", "1,15", "Talletus"},
    {"2026-01-04", "OSINKO", "APPLE", "10", "2,5", "0", "25", "USD", "0,91", "Osinko 2,5 USD"},
    {"2026-01-03", "VALUUTAN MYYNTI", "", "", "", "0", "-1000", "USD", "0,9", ""},
    {"2026-01-03", "VALUUTAN OSTO", "", "", "", "0", "905,50", "EUR", "1", ""},
    {"2026-01-02", "MYYNTI", "NOKIA", "100", "4,5", "9,00", "441", "EUR", "1", ""},
};

// Eleven events give twelve rows, because the sale splits into 100 * 4,5 = 450 gross and a 9,00
// fee, netting the reported 441. Foreign sums are multiplied by the rate, as in 25 * 0,91 = 22,75,
// but both sides of a currency exchange carry the euro amount 905,5. The LAJIMAKSU event has no
// paper of its own and gets KONE from the JÄTTÖ line next to it.
const QStringList kOdotettu = {
    // oldest first; a sale's fee row right after it
    "\t2.1.2026\t\t\t\tMyynti 100 kpl NOKIA 4,5\t\t1760\t3031\t450",
    "\t2.1.2026\t\t\t\tVälityspalkkio NOKIA\t\t6990\t1760\t9,00",
    "\t3.1.2026\t\t\t\tvaluutan osto EUR\t\t1760\t1792\t905,5",
    "\t3.1.2026\t\t\t\tvaluutan myynti USD\t1000 USD *0,9\t1792\t1761\t905,5",
    "\t4.1.2026\t\t\t\tOsinko APPLE 10 kpl 2,5\t25 USD *0,91\t1761\t7100\t22,75",
    "\t5.1.2026\t\t\t\tTALLETUS\t100 GBP *1,15\t1760\t1792\t115",  // euro accounts in any currency
    "\t6.1.2026\t\t\t\tosto BARC 1 kpl 2\t2 GBP *1,15\t\t\t2,3",   // GBP: no accounts
    "\t6.1.2026\t\t\t\tKORJAUS oikaisu\toikaisu\t\t1760\t5",        // unknown type by sign
    "\t7.1.2026\t\t\t\tnosto\t\t1792\t1760\t50",
    "\t8.1.2026\t\t\t\tJÄTTÖ KONE\t\t1760\t\t0",
    "\t8.1.2026\t\t\t\tLAJIMAKSU KONE Lajimaksu\tlajimaksu\t6991\t1760\t1,5",
    "\t9.1.2026\t\t\t\tEMISSIO AP JÄTTÖ UUSI\t\t4031\t1792\t5",
};

// Flattens either outcome to a list, so a failed conversion shows its record and reason in the
// comparison instead of throwing from std::get.
QStringList Rivit(const Muunnostulos& t)
{
    if (const auto* v = std::get_if<TuontiVirhe>(&t)) return {QStringLiteral("virhe %1: %2").arg(v->rivi).arg(v->syy)};
    QString s = std::get<Tulos>(t).teksti;
    EXPECT_TRUE(s.isEmpty() || s.endsWith(QStringLiteral("\r\n")));
    // Drops the final CR LF, which would otherwise give an empty last element. Splitting an empty
    // string would also give one empty element, hence the separate case below.
    s.chop(2);
    return s.isEmpty() ? QStringList() : s.split(QStringLiteral("\r\n"));
}

}  // namespace

TEST(ValittajaCsv, MolemmatAsettelutJaSuodattimet)
{
    const Tilit tilit = Tilit::Oletukset();
    EXPECT_EQ(Rivit(Muunna(Raportti(kRaportti, false), "r.csv", tilit, {})), kOdotettu);
    // The portfolio layout, TAB-separated with CR LF.
    QString sarkaimin = Raportti(kRaportti, true, "\r\n");
    sarkaimin.replace(QLatin1Char(';'), QLatin1Char('\t'));
    EXPECT_EQ(Rivit(Muunna(sarkaimin, "r.csv", tilit, {})), kOdotettu);

    Valinnat v;
    v.jatto = true;
    v.eiNollariveja = true;
    QStringList ilman = kOdotettu;
    // The fee row after it still reads LAJIMAKSU KONE: the paper's name is picked up even when the
    // JÄTTÖ line that supplies it is filtered out.
    ilman.removeAt(9);  // JÄTTÖ dropped, EMISSIO AP JÄTTÖ kept
    EXPECT_EQ(Rivit(Muunna(Raportti(kRaportti, false), "r.csv", tilit, v)), ilman);
}

TEST(ValittajaCsv, TyhjatJaVirheet)
{
    const Tilit tilit = Tilit::Oletukset();
    // A report with nothing but its heading is an empty result, not an error.
    EXPECT_EQ(Rivit(Muunna(Raportti({}, false), "r.csv", tilit, {})), QStringList());
    // A blank line ends the conversion there.
    QString katko = Raportti(kRaportti, false);
    // The end of the first event's line, as the first newline ends the heading. The report is
    // newest first and the output oldest first, so the one event before the blank line is the last
    // expected row.
    const qsizetype toinen = katko.indexOf(QLatin1Char('\n'), katko.indexOf(QLatin1Char('\n')) + 1);
    katko.insert(toinen + 1, QStringLiteral("  \n"));
    EXPECT_EQ(Rivit(Muunna(katko, "r.csv", tilit, {})), QStringList({kOdotettu.back()}));
    // A rate that is no number names its record.
    std::vector<Tapahtuma> huono = kRaportti;
    // The second event is record 3 with the heading counted. Its rate is checked although the
    // event is in euros, and the error replaces the whole result.
    huono[1].kurssi = "1,x";
    EXPECT_EQ(Rivit(Muunna(Raportti(huono, false), "r.csv", tilit, {})),
              QStringList({"virhe 3: sarakkeen kurssi arvo ei ole luku"}));
}

TEST(ValittajaCsv, KuusisataaRiviaMahtuu)
{
    std::vector<Tapahtuma> paljon(600, Tapahtuma{"2026-02-01", "TALLETUSKORKO", "", "", "", "0", "0,01", "EUR", "1", ""});
    const auto t = Muunna(Raportti(paljon, false), "r.csv", Tilit::Oletukset(), {});
    // Must hold before the next line, where std::get would throw on an error.
    ASSERT_TRUE(std::holds_alternative<Tulos>(t));
    EXPECT_EQ(std::get<Tulos>(t).rivit, 600);
}

// The trace box holds the last record read and, when it gave a row, that
// row's values as they stood before the output's lower-casing.
TEST(ValittajaCsv, JalkiViimeisestaTietueesta)
{
    const Tilit tilit = Tilit::Oletukset();
    const auto jalki = [&](const std::vector<Tapahtuma>& tt, const Valinnat& v) {
        // A preset text, so a run that left the trace untouched would be noticed.
        QString j = QStringLiteral("ennen");
        Muunna(Raportti(tt, false), "r.csv", tilit, v, &j);
        return j;
    };
    const auto alku = [](int n, const Tapahtuma& t) { return QStringLiteral("%1 *%2*").arg(n).arg(Rivi(t, false)); };

    // A sale: the trace shows the sale row, not its fee row.
    EXPECT_EQ(jalki(kRaportti, {}), alku(12, kRaportti.back()) +
                                         "\npvm: 2.1.2026\nselite1: Myynti 100 kpl NOKIA 4,5\nselite2: "
                                         "\ndebet: 1760\nkredit: 3031\nsumma: 450");
    // The currency sale and purchase, in file order, so the purchase is read last. Its trace keeps
    // "VALUUTAN OSTO" where the finished row has "valuutan osto".
    const std::vector<Tapahtuma> vaihto(kRaportti.begin() + 8, kRaportti.begin() + 10);
    EXPECT_EQ(jalki(vaihto, {}), alku(3, vaihto.back()) +
                                     "\npvm: 3.1.2026\nselite1: VALUUTAN OSTO EUR\nselite2: "
                                     "\ndebet: 1760\nkredit: 1792\nsumma: 905,5");
    // A line left out by a filter gives no row values.
    Valinnat v;
    v.jatto = true;
    // The LAJIMAKSU and JÄTTÖ events; the filtered JÄTTÖ is read last, so the trace holds its
    // record line without row values.
    const std::vector<Tapahtuma> jatto(kRaportti.begin() + 1, kRaportti.begin() + 3);
    EXPECT_EQ(jalki(jatto, v), alku(3, jatto.back()));
    // A failing record is the one left in the box.
    std::vector<Tapahtuma> huono = kRaportti;
    huono[1].kurssi = "1,x";
    EXPECT_EQ(jalki(huono, {}), alku(3, huono[1]));
}

// Pairs each dividend with its tax line and checks both listings. The Finnish pair is missing from
// the first listing, and EQNR comes out under Norja although its ISIN is empty.
TEST(ValittajaCsv, Osinkolistaukset)
{
    std::vector<Tapahtuma> tt = {
        {"2026-03-05", "ENNAKKOPIDÄTYS", "NOKIA", "", "", "0", "-10", "EUR", "1", "", "FI0009000681"},
        {"2026-03-05", "OSINKO", "NOKIA", "100", "1", "0", "100", "EUR", "1", "", "FI0009000681"},
        {"2026-03-04", "ENNAKKOPIDÄTYS", "APPLE", "", "", "0", "-30", "USD", "0,9", "", "US0378331005"},
        {"2026-03-04", "OSINKO", "APPLE", "100", "1", "0", "100", "USD", "0,9", "", "US0378331005"},
        {"2026-03-02", "ENNAKKOPIDÄTYS", "EQNR", "", "", "0", "-10", "NOK", "0,1", "", ""},
        {"2026-03-02", "OSINKO", "EQNR", "50", "2", "0", "100", "NOK", "0,1", "", ""},
    };
    // Gross 90, tax 27 over 16 % of 90: creditable 13,50; Norway: 10, 1 and 1.
    EXPECT_EQ(Rivit(Osinkolistaus(Raportti(tt, true), "r.csv", 0)),
              QStringList({"Norja\t02032026\tLähdevero\t1\t15\t0,100\t10,00\t\t10,00\t1,00\t1,00\t1",
                           "US\t04032026\tLähdevero\t1\t15\t0,900\t90,00\t\t90,00\t27,00\t13,50\t1"}));
    // The second listing keeps the dividend in its own currency, 100 USD, not the 90 euros of the
    // first. Rows run oldest first, so the last one is APPLE.
    EXPECT_EQ(Rivit(Osinkolistaus(Raportti(tt, true), "r.csv", 1)).back().section(QLatin1Char('\t'), 0, 0),
              "US  04-03-2026 APPLE 100 1 100 USD");
}
