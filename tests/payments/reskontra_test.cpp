// The sub-ledger's accounts ranges text, invoice key, special rows and file.
#include "common/globals.h"
#include "common/pulma.h"
#include "payments/subledger/reskntr2.h"
#include "payments/subledger/reskntra.h"
#include "payments/subledger/reskontra.h"
#include "payments/subledger/reskontralista.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "kirjanpito.h"
#include "tiedostoapu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case gives a ranges text, the pairs it must split into and accounts that do or do not
// belong. Accounts compare as text, not as numbers: "171" and "17005" both sort between "1700" and
// "1730", and "****" sorts before "1", so it falls outside "1700-1730" but inside "-1730", whose
// lower end is empty.
TEST(Reskontra, TilivalitJaRajaus)
{
    struct Tapaus {
        const char* maarittely;
        std::vector<ResTilivali> valit;
        std::vector<std::pair<const char*, bool>> tilit;
    };
    // The odd texts fix how the splitting treats missing and surplus parts. "1700-" closes on its
    // own start, so 1701 is out; an empty item between two commas becomes an empty pair, to which
    // an empty account belongs; a second hyphen starts a new range, so "1700-1730-1800" takes 1800
    // but not 1750.
    const std::vector<Tapaus> tapaukset = {
        {"1700-1730,2000,2300-2399,2462",
         {{"1700", "1730"}, {"2000", "2000"}, {"2300", "2399"}, {"2462", "2462"}},
         {{"1700", true}, {"171", true}, {"17005", true}, {"1731", false}, {"2000", true}, {"2001", false},
          {"2462", true}, {"****", false}, {"1700-1730,2000,2300-2399,2462", true}}},
        {"1700-", {{"1700", "1700"}}, {{"1700", true}, {"1701", false}}},
        {"-1730", {{"", "1730"}}, {{"1000", true}, {"****", true}, {"1731", false}}},
        {"1700,,2000", {{"1700", "1700"}, {"", ""}, {"2000", "2000"}}, {{"", true}, {"1999", false}}},
        {"1700-1730-1800", {{"1700", "1730"}, {"1800", "1800"}}, {{"1800", true}, {"1750", false}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.maarittely);
        Reskontrapaivitys p;
        p.gResTilit = QString::fromLatin1(t.maarittely);
        // The pairs are not derived from the text on demand: whoever sets gResTilit must fill
        // gResTilivalit from it too, before asking whether an account belongs.
        p.gResTilivalit = LuoResTilivaliTaulukko(p.gResTilit);
        EXPECT_EQ(p.gResTilivalit, t.valit);
        for (const auto& [tili, kuuluu] : t.tilit)
            EXPECT_EQ(KuuluuTilivaleille(p, QString::fromLatin1(tili)), kuuluu) << tili;
    }
    // With no ranges only the ranges text itself belongs.
    Reskontrapaivitys tyhja;
    tyhja.gResTilit = QStringLiteral("1700-1730,2000");
    EXPECT_TRUE(KuuluuTilivaleille(tyhja, QStringLiteral("1700-1730,2000")));
    EXPECT_FALSE(KuuluuTilivaleille(tyhja, QStringLiteral("1700")));
}

// The key is cut out of the invoice number by a start position counted from 1 and a length. A
// length past the end takes what there is ("1001a" from 3 for 10 gives "01a"), and a start past
// the end gives an empty key.
TEST(Reskontra, LaskunAvain)
{
    EXPECT_EQ(LaskunAvain(QStringLiteral("ab12"), 1, 2), QStringLiteral("ab"));
    EXPECT_EQ(LaskunAvain(QStringLiteral("1001a"), 1, 4), QStringLiteral("1001"));
    EXPECT_EQ(LaskunAvain(QStringLiteral("1001a"), 3, 10), QStringLiteral("01a"));
    EXPECT_EQ(LaskunAvain(QStringLiteral("12"), 3, 4), QString());
}

// A row's kind is recognised from its contents alone, as the row has no field for it. Invoice
// texts that looked like these would therefore be taken for special rows.
TEST(Reskontra, Erikoisrivit)
{
    ReskontraRivi tyhja;
    EXPECT_TRUE(OnkoResPaivTyhja(tyhja));
    tyhja.Tositenumero = 0;
    // The voucher number 0 counts as missing, and an amount counts as nothing while it is under
    // half a cent: 0.004 leaves the row empty, -0.006 does not, whatever its sign.
    tyhja.Summa = 0.004;
    EXPECT_TRUE(OnkoResPaivTyhja(tyhja));
    tyhja.Summa = -0.006;
    EXPECT_FALSE(OnkoResPaivTyhja(tyhja));
    ReskontraRivi r;
    // Ten hyphens in Selite1 make the underline row. That text also keeps it from being an empty
    // row, so the two kinds do not overlap here.
    r.Selite1 = QStringLiteral("----------");
    EXPECT_TRUE(OnkoResPaivAlleviiva(r));
    EXPECT_FALSE(OnkoResPaivTyhja(r));
    r.Selite1 = QStringLiteral("LASKUN SALDO");
    EXPECT_TRUE(OnkoResPaivLaskunSaldo(r));
    // The account part may be one account or a range, but the last word has to be DEBET, KREDIT or
    // SALDO; "MUU" below is refused though the beginning matches.
    for (const char* s : {"TILIN 1700 DEBET", "TILIN 1700-1730 KREDIT", "TILIN 2870 SALDO"}) {
        r.Selite1 = QString::fromLatin1(s);
        EXPECT_TRUE(OnkoResPaivYhteenveto(r)) << s;
    }
    r.Selite1 = QStringLiteral("TILIN 1700 MUU");
    EXPECT_FALSE(OnkoResPaivYhteenveto(r));
}

// Builds a row with a fixed voucher number and date, so that tests differ only in what they pass.
// The text is read as UTF-8 because a sorting test passes "ÿksi", which must become one character
// for "ÿ".
ReskontraRivi Lasku(const char* numero, const char* debet, const char* kredit, double summa, const char* selite = "")
{
    ReskontraRivi r;
    r.Tositenumero = 1;
    r.Paivamaara = QStringLiteral("1.1.2026");
    r.Laskunnumero = QString::fromLatin1(numero);
    r.Selite1 = QString::fromUtf8(selite);
    r.Debet = QString::fromLatin1(debet);
    r.Kredit = QString::fromLatin1(kredit);
    r.Summa = summa;
    return r;
}

// Flattens rows to text so that a whole list can be compared at once. The voucher number and date
// are left out. Three decimals keep a remainder such as 0.004 visible, and a missing amount shows
// as -1.000, so it cannot pass for a zero.
QStringList Teksteina(const std::vector<ReskontraRivi>& rivit)
{
    QStringList t;
    for (const ReskontraRivi& r : rivit)
        t << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(r.Laskunnumero, r.Selite1, r.Debet, r.Kredit)
                 .arg(r.Summa.value_or(-1), 0, 'f', 3);
    return t;
}

// Invoices 1001a and 1001b share the key 1001 and settle; a row with both
// sides in the ranges is a debit; 0.004 left is settled; the first row of an
// invoice carries its balance with its own texts.
TEST(Reskontra, ValienNettous)
{
    Reskontrapaivitys p;
    p.gResTilit = QStringLiteral("1700-1730");
    p.gResTilivalit = LuoResTilivaliTaulukko(p.gResTilit);
    // By key the rows net as debit minus credit: 1001 is 100 - 100 = 0, 1002 is 50 - 20 = 30, 2000
    // is 10, 3000 is 10.004 - 10 = 0.004 and 4000 is -25. Rows of one invoice are deliberately not
    // all adjacent, so the netting has to gather them.
    p.gResLaskut = {
        Lasku("1001a", "1700", "3000", 100, "vanha"), Lasku("1002", "1700", "3000", 50, "myynti"),
        Lasku("1001b", "1910", "1700", 100), Lasku("1002", "1910", "1700", 20),
        Lasku("2000", "1700", "1720", 10), Lasku("3000", "1700", "3000", 10.004),
        Lasku("3000", "1910", "1700", 10), Lasku("4000", "1910", "1700", 25, "ennakko"),
    };
    // The netting replaces gResLaskut with the open invoices and builds gResPaivitys beside it, so
    // the opening rows are gone afterwards. The closing amount is positive on either side: the -25
    // of invoice 4000 becomes 25 with the ranges text on the credit side and "****" on the debit
    // side.
    ASSERT_TRUE(PaivitaLaskutRuudulle(p));
    EXPECT_EQ(Teksteina(p.gResLaskut), (QStringList{
                                           "1002|myynti|1700-1730|****|30.000",
                                           "2000||1700-1730|****|10.000",
                                           "4000|ennakko|****|1700-1730|25.000",
                                       }));
    // The invoice balance keeps its sign, -25, while the totals add up the open amounts by side:
    // debit 30 + 10 = 40, credit 25 and the difference 15. The settled 0.004 of invoice 3000 is
    // not in the debit total.
    const QStringList loppu = {"4000|ennakko|1910|1700|25.000",
                               "|----------|||0.000",
                               "|LASKUN SALDO|||-25.000",
                               "||||0.000",
                               "||||0.000",
                               "||||0.000",
                               "|TILIN 1700-1730 DEBET|||40.000",
                               "|TILIN 1700-1730 KREDIT|||25.000",
                               "|TILIN 1700-1730 SALDO|||15.000"};
    const QStringList paivitys = Teksteina(p.gResPaivitys);
    // The eight source rows, then three rows for each of the five keys (underline, balance,
    // empty), then two more empty rows and the three totals: 28 in all.
    ASSERT_EQ(paivitys.size(), 8 + 5 * 3 + 5);
    EXPECT_EQ(paivitys.mid(0, 5), (QStringList{"1001a|vanha|1700|3000|100.000", "1001b||1910|1700|100.000",
                                               "|----------|||0.000", "|LASKUN SALDO|||0.000", "||||0.000"}));
    // Keys 1001 and 1002 take five rows each and 2000 takes four, so invoice 3000 starts at 14 and
    // its balance is at 17. The balance is shown unrounded even though the invoice counts as
    // settled.
    EXPECT_EQ(paivitys.at(17), QStringLiteral("|LASKUN SALDO|||0.004"));
    EXPECT_EQ(paivitys.mid(paivitys.size() - 9), loppu);
    // The netting also switches the list kind, and the cell functions choose between the two row
    // lists by it.
    EXPECT_EQ(p.gResLista, QStringLiteral("päivitys"));

    // Nothing left open: an empty closing list.
    Reskontrapaivitys tasan;
    tasan.gResTilit = QStringLiteral("1700");
    tasan.gResTilivalit = LuoResTilivaliTaulukko(tasan.gResTilit);
    // An empty result is still a success: the return value tells whether the netting ran, not
    // whether something is open.
    tasan.gResLaskut = {Lasku("5", "1700", "3000", 10), Lasku("5", "1910", "1700", 10)};
    ASSERT_TRUE(PaivitaLaskutRuudulle(tasan));
    EXPECT_TRUE(tasan.gResLaskut.empty());
}

// Gives each test a temporary folder of its own, which QTemporaryDir removes with the fixture, so
// files from one test cannot be read by another.
class Reskontratiedosto : public ::testing::Test {
protected:
    QString polku(const char* nimi) const { return kansio.filePath(QLatin1String(nimi)); }
    QTemporaryDir kansio;
};

// Rows chosen for what the file format has to tell apart: a full row with letters outside ASCII, a
// row with voucher 0, padded upper-case invoice number and negative amount, and a row with nothing
// set.
std::vector<ReskontraRivi> Rivit()
{
    ReskontraRivi a;
    a.Tositenumero = 12;
    a.Paivamaara = QStringLiteral("3.1.2026");
    a.Tositelaji = QStringLiteral("MY");
    a.Laskunnumero = QStringLiteral("1001a");
    a.Selite1 = QStringLiteral("Myynti Äänekoski");
    a.Debet = QStringLiteral("1700");
    a.Kredit = QStringLiteral("3000");
    a.Summa = 1234.56;
    ReskontraRivi b;  // a voucher 0 on the credit side, a negative amount
    b.Tositenumero = 0;
    b.Laskunnumero = QStringLiteral(" AB12 ");
    b.Debet = QStringLiteral("****");
    b.Kredit = QStringLiteral("1700-1730");
    b.Summa = -0.5;
    return {a, b, ReskontraRivi{}};  // the last wholly missing
}

TEST_F(Reskontratiedosto, KirjoitetaanJaLuetaanMolemmillaMuodoilla)
{
    KirjoitaReskontratiedosto(polku("r.wrm"), Rivit(), Summamuoto::Leike);
    // A row is ten lines, one per field, each ended by CR LF, with no header or separator, so one
    // line too few would shift all that follows. Letters take one byte each ("Ä" is C4), and a
    // number that is not negative is preceded by a space. Voucher 0 is written as " 0" but a
    // missing one as an empty line, so the last row is ten empty lines.
    const QByteArray odotettu = " 12\r\n3.1.2026\r\nMY\r\n\r\n1001a\r\nMyynti \xc4\xe4nekoski\r\n\r\n1700\r\n3000\r\n1234,56\r\n"
                                " 0\r\n\r\n\r\n\r\n AB12 \r\n\r\n\r\n****\r\n1700-1730\r\n-0,50\r\n"
                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(Lue(polku("r.wrm")), odotettu);
    KirjoitaReskontratiedosto(polku("r2.wrm"), Rivit(), Summamuoto::Ryhmitelty);
    // The grouped form differs from the clipboard form only by the space in the thousands; amounts
    // under a thousand, such as -0,50, come out the same in both.
    EXPECT_EQ(Lue(polku("r2.wrm")), QByteArray(odotettu).replace("1234,56", "1 234,56"));
    // Another program's file: LF line ends and a point in the amount.
    Kirjoita(polku("lf.wrm"), QByteArray(odotettu).replace("\r\n", "\n").replace("1234,56", "1234.56"));

    for (const char* nimi : {"r.wrm", "r2.wrm", "lf.wrm"}) {
        SCOPED_TRACE(nimi);
        // All three variants must read back to the same rows, so the reader has to accept either
        // line end, either decimal mark and a grouped amount. The argument 0 leaves amounts
        // unconverted.
        const std::vector<ReskontraRivi> r = LueReskontratiedosto(polku(nimi), 0);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].Tositenumero, 12);
        EXPECT_EQ(r[0].Summa, 1234.56);
        EXPECT_EQ(r[0].Selite1, QStringLiteral("Myynti Äänekoski"));
        EXPECT_EQ(r[1].Tositenumero, 0);
        // Reading trims and lower-cases the invoice number, while writing keeps it as it was. This
        // lets " AB12 " in one source net against "ab12" in another.
        EXPECT_EQ(r[1].Laskunnumero, QStringLiteral("ab12"));
        EXPECT_EQ(r[1].Summa, -0.5);
        // Writing and reading is not a perfect round trip: a missing number or amount comes back
        // as 0, no longer as missing.
        EXPECT_EQ(r[2].Tositenumero, 0);
        EXPECT_EQ(r[2].Summa, 0.0);
        EXPECT_TRUE(r[2].Debet.isEmpty());
    }
}

// The second argument chooses the conversion: 1 turns 594,57 into 100 and 2 turns 100 into 594.57.
// Both are compared exactly, so the converted amount has to be rounded to two decimals.
TEST_F(Reskontratiedosto, Rahamuunnos)
{
    Kirjoita(polku("mk.wrm"), " 1\r\n\r\n\r\n\r\n1\r\n\r\n\r\n1700\r\n****\r\n594,57\r\n");
    EXPECT_EQ(LueReskontratiedosto(polku("mk.wrm"), 1).at(0).Summa, 100.0);
    Kirjoita(polku("e.wrm"), " 1\r\n\r\n\r\n\r\n1\r\n\r\n\r\n1700\r\n****\r\n100\r\n");
    EXPECT_EQ(LueReskontratiedosto(polku("e.wrm"), 2).at(0).Summa, 594.57);
}

// A file that cannot be read whole names the file and the line, and the
// list takes none of its rows.
TEST_F(Reskontratiedosto, VirheellinenTiedostoHylataan)
{
    Kirjoita(polku("kesken.wrm"), " 1\r\n1.1.2026\r\n\r\n\r\n1\r\n\r\n\r\n1700\r\n****\r\n10\r\n 2\r\n2.1.2026\r\n");
    // The voucher number has only digits but exceeds a 32-bit integer, whose largest value is
    // 2147483647; it must be refused, not cut down to some other number.
    Kirjoita(polku("numero.wrm"), "99999999999\r\n\r\n\r\n\r\n1\r\n\r\n\r\n1700\r\n****\r\n10\r\n");
    const std::vector<std::pair<const char*, QString>> tapaukset = {
        {"kesken.wrm", QStringLiteral("rivillä 12")},
        {"numero.wrm", QStringLiteral("rivin 1 ")},
        {"puuttuu.wrm", QStringLiteral("ei löydy")},
    };
    for (const auto& [nimi, teksti] : tapaukset) {
        SCOPED_TRACE(nimi);
        Reskontrapaivitys p;
        // One row is put in the list beforehand, so that both an added row and a cleared list
        // would show in the size.
        p.gResLaskut.resize(1);
        EXPECT_FALSE(LueLaskutTiedostosta(p, polku(nimi)));
        EXPECT_EQ(p.gResLaskut.size(), 1u);
        // The reader reports only false; the reason is fetched from the error being handled, whose
        // message carries the full path.
        const QString viesti = KasiteltavaVirhe().viesti;
        EXPECT_TRUE(viesti.contains(polku(nimi))) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(teksti)) << viesti.toStdString();
    }
}

}  // namespace

namespace {

// The lists as a user would go through them: each list's kind noted, a
// cancel at the named one, the save under the given name.
struct Skriptattu : ReskontranNaytto {
    // The return value decides whether the update goes on. The kind is noted before the
    // comparison, so the list at which the user cancels is still among those shown.
    bool NaytaReskontra(Reskontrapaivitys& p) override
    {
        naytetyt << p.gResLista;
        return p.gResLista != peruuta;
    }
    void Ilmoitus(const QString& teksti) override { ilmoitukset << teksti; }
    // Keeps the file extension it was offered, so a test can check that it suits the kind of
    // ledger, and answers with the name the test has set.
    QString Tallennusnimi(const ReskontranLaji& laji) override
    {
        paate = laji.paate;
        return tallennus;
    }
    QStringList naytetyt, ilmoitukset;
    QString peruuta, tallennus, paate;
};

// A small company for whole update runs: three monthly journals and a previous closing file. Each
// test gets fresh copies, which matters because the runs write files into the company folder.
class Reskontrapaivitysajo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* taulut[] = {"pvk01_tammi", "pvk02_helmi", "pvk03_maalis"};
        for (const char* t : taulut)
            paivakirjat::LuoTaulu(kp.db(), QString::fromUtf8(t));
        // The table name is quoted into the statement because SQL takes no parameter in its place;
        // the values are bound.
        auto lisaa = [&](const char* taulu, int nro, const char* lasku, const char* debet, const char* kredit,
                         double summa) {
            kp.db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Laskunnumero, Debet, Kredit, "
                                           "Summa) VALUES (?, '1.1.2026', ?, ?, ?, ?)")
                                .arg(Lainaa(QString::fromUtf8(taulu))),
                            {nro, QString::fromUtf8(lasku), QString::fromUtf8(debet), QString::fromUtf8(kredit), summa});
        };
        // For account 1700 from tammi to helmi, invoice ab12 nets to 100 - 40 = 60 although it is
        // spelt differently in the two months. The 250 paid on 1001 settles the row carried in the
        // file below, so just one invoice stays open.
        lisaa("pvk01_tammi", 1, " AB12 ", "1700", "3000", 100);
        lisaa("pvk01_tammi", 2, "", "1910", "3000", 5);  // no sub-ledger account
        lisaa("pvk02_helmi", 3, "ab12", "1910", "1700", 40);
        lisaa("pvk02_helmi", 4, "1001", "1910", "1700", 250);  // pays the carried invoice
        lisaa("pvk03_maalis", 5, "9999", "1700", "3000", 1);   // past the span
        Kirjoita(kp.polku(QStringLiteral("TESTI/vanha.wrm")),
                 " 7\r\n31.12.2025\r\nMY\r\n\r\n1001\r\nvanha\r\n\r\n1700\r\n****\r\n250,00\r\n");
    }
    TestiKirjanpito kp;
    Reskontrapaivitys p;
    Skriptattu naytto;
};

// Follows the range path from start to end. The kinds come in a fixed order: the carried list, the
// list with the journal rows added, the update list and the closing list.
TEST_F(Reskontrapaivitysajo, ListatJaTallennus)
{
    naytto.tallennus = kp.polku(QStringLiteral("TESTI/uusi.wrm"));
    ASSERT_TRUE(PaivitaReskontra(p, naytto, kp.db(), kp.polku(QStringLiteral("TESTI/vanha.wrm")), QStringLiteral("1700"),
                                 QStringLiteral("tammi"), QStringLiteral("helmi"), QStringLiteral("myynti")));
    EXPECT_EQ(naytto.naytetyt, (QStringList{"alkava", "lisätty", "päivitys", "päättävä"}));
    EXPECT_EQ(naytto.paate, QStringLiteral("wrm"));
    // The saved file is read back through the reader, so this also shows that a closing list can
    // serve as the next run's previous file.
    const std::vector<ReskontraRivi> uusi = LueReskontratiedosto(naytto.tallennus, 0);
    ASSERT_EQ(uusi.size(), 1u);
    EXPECT_EQ(uusi[0].Laskunnumero, QStringLiteral("ab12"));
    EXPECT_EQ(uusi[0].Debet, QStringLiteral("1700"));
    EXPECT_EQ(uusi[0].Kredit, QStringLiteral("****"));
    EXPECT_EQ(uusi[0].Summa, 60.0);
    // The closing row is taken from the invoice's first row, so it keeps voucher 1 from tammi and
    // not the payment's voucher 3.
    EXPECT_EQ(uusi[0].Tositenumero, 1);
}

// Cancelling, nothing to list and a previous file that cannot be read: no
// save, and the previous file stays as it was.
TEST_F(Reskontrapaivitysajo, KeskeytysJaVirheet)
{
    // The save name is the previous file itself, so a save made in spite of the cancel would
    // change these bytes.
    const QByteArray vanha = Lue(kp.polku(QStringLiteral("TESTI/vanha.wrm")));
    naytto.tallennus = kp.polku(QStringLiteral("TESTI/vanha.wrm"));
    naytto.peruuta = QStringLiteral("lisätty");
    EXPECT_FALSE(PaivitaReskontra(p, naytto, kp.db(), kp.polku(QStringLiteral("TESTI/vanha.wrm")), QStringLiteral("1700"),
                                  QStringLiteral("tammi"), QStringLiteral("helmi"), QStringLiteral("myynti")));
    EXPECT_EQ(naytto.naytetyt, (QStringList{"alkava", "lisätty"}));
    EXPECT_EQ(Lue(kp.polku(QStringLiteral("TESTI/vanha.wrm"))), vanha);

    Skriptattu tyhja;
    // The same p is used after the cancelled run and may still hold its rows. They must not count
    // here: with no previous file and no journal row on 2870, the run has to end with the notice
    // and without a single list.
    EXPECT_FALSE(PaivitaReskontra(p, tyhja, kp.db(), QString(), QStringLiteral("2870"), QStringLiteral("tammi"),
                                  QStringLiteral("helmi"), QStringLiteral("osto")));
    EXPECT_TRUE(tyhja.naytetyt.isEmpty());
    EXPECT_EQ(tyhja.ilmoitukset, QStringList{QStringLiteral("Ei tositteita, joissa ko. tili")});

    // Two of the ten lines a row needs. Both this and the absent file must stop the run before the
    // first list, since going on would lose the carried invoices from the new closing file.
    Kirjoita(kp.polku(QStringLiteral("TESTI/kesken.wrm")), " 7\r\n31.12.2025\r\n");
    for (const char* nimi : {"puuttuu.wrm", "kesken.wrm"}) {
        Skriptattu s;
        s.tallennus = kp.polku(QStringLiteral("TESTI/uusi.wrm"));
        EXPECT_FALSE(PaivitaReskontra(p, s, kp.db(), kp.polku(QStringLiteral("TESTI/") + QString::fromUtf8(nimi)), QStringLiteral("1700"),
                                      QStringLiteral("tammi"), QStringLiteral("helmi"), QStringLiteral("myynti")));
        EXPECT_TRUE(s.naytetyt.isEmpty());
        EXPECT_TRUE(KasiteltavaVirhe().viesti.contains(QString::fromUtf8(nimi)));
        EXPECT_FALSE(QFile::exists(s.tallennus));
    }
}

}  // namespace

namespace {

// Builds the ten lines of one file row, leaving the third and fourth field empty. The amount is
// passed as text so that a test can give forms such as "10,001" or "5".
QByteArray Tiedostorivi(const char* nro, const char* pvm, const char* lasku, const char* s1, const char* s2,
                        const char* debet, const char* kredit, const char* summa)
{
    return QByteArray(nro) + "\r\n" + pvm + "\r\n\r\n\r\n" + lasku + "\r\n" + s1 + "\r\n" + s2 + "\r\n" + debet +
           "\r\n" + kredit + "\r\n" + summa + "\r\n";
}

// Reads a working table in its stored row order. A missing amount comes out as an empty field and
// a zero as "0", which keeps underline and empty rows apart from a settled balance.
QStringList Taulu(Tietokanta& tk, const QString& taulu)
{
    QStringList t;
    for (const auto& r : tk.Rivit(QStringLiteral("SELECT Tositenumero, Paivamaara, Laskunnumero, Selite1, Selite2, "
                                                 "Debet, Kredit, Summa FROM %1 ORDER BY Rivijarjestys")
                                      .arg(Lainaa(taulu)))) {
        QStringList k;
        for (const QVariant& v : r)
            k << v.toString();
        t << k.join(QLatin1Char('|'));
    }
    return t;
}

// Rounding after every row settles 10.001 against 10.00; a row whose debit
// is not the account is a credit; the closing row's texts by the option,
// the groups ordered by their latest calendar date (10.1.2026 after 9.1.2026).
TEST_F(Reskontrapaivitysajo, YhdenTilinNettousJaTekstit)
{
    // Invoice 500 is 100 + 5 - 20 = 85. In invoice 600 the 10,001 becomes 10.00 before the payment
    // is taken off, leaving exactly 0. Voucher 5 has 1700 on neither side and still counts as a
    // credit, since only the debit side is compared with the account.
    const QByteArray tiedosto = Tiedostorivi(" 3", "9.1.2026", "500", "Lasku", "x", "1700", "3000", "100,00") +
                                Tiedostorivi(" 8", "10.1.2026", "500", "Muistutus", "", "1700", "3000", "5") +
                                Tiedostorivi(" 9", "2.1.2026", "500", "Lasku", "x", "1910", "1700", "20") +
                                Tiedostorivi(" 4", "3.1.2026", "600", "", "", "1700", "3000", "10,001") +
                                Tiedostorivi(" 5", "4.1.2026", "600", "", "", "1910", "2870", "10");
    Kirjoita(kp.polku(QStringLiteral("TESTI/yksi.wrm")), tiedosto);
    // Saldo and Ensimmainen both take the row with the earliest date, voucher 9 of 2.1., and
    // differ only in the texts; Uusin takes voucher 8 of 10.1. As plain text "10.1." would sort
    // before "2.1.", so the choice has to compare dates.
    const std::vector<std::pair<Tekstivalinta, QString>> tapaukset = {
        {Tekstivalinta::Saldo, QStringLiteral("9|2.1.2026|500|saldo||1700|****|85")},
        {Tekstivalinta::Ensimmainen, QStringLiteral("9|2.1.2026|500|Lasku|x|1700|****|85")},
        {Tekstivalinta::Uusin, QStringLiteral("8|10.1.2026|500|Muistutus||1700|****|85")},
    };
    for (const auto& [valinta, odotettu] : tapaukset) {
        SCOPED_TRACE(odotettu.toStdString());
        // A fresh working database for each option, because the netting overwrites kResTaulu with
        // the closing rows and a second run would start from those.
        const ResPaivTietokanta tk = LuoResPaivTietokanta();
        ASSERT_TRUE(LueLaskutTiedostosta2(*tk, kp.polku(QStringLiteral("TESTI/yksi.wrm"))));
        ASSERT_TRUE(PaivitaLaskutRuudulle2(*tk, QStringLiteral("1700"), 1, 4, valinta));
        EXPECT_EQ(Taulu(*tk, kResPaattavaTaulu), QStringList{odotettu});
        EXPECT_EQ(Taulu(*tk, kResTaulu), QStringList{odotettu});
        const QStringList paivitys = Taulu(*tk, kResPaivitysTaulu);
        // Invoice 500 has three rows and its three closing ones, invoice 600 two and three, and
        // the totals three. Unlike in the range path, no extra empty rows come before the totals.
        ASSERT_EQ(paivitys.size(), 3 + 3 + 2 + 3 + 3);
        EXPECT_EQ(paivitys.at(4), QStringLiteral("|||LASKUN SALDO||||85"));
        EXPECT_EQ(paivitys.at(9), QStringLiteral("|||LASKUN SALDO||||0"));
        EXPECT_EQ(paivitys.mid(10), (QStringList{"|||||||", "|||TILIN 1700 DEBET||||85", "|||TILIN 1700 KREDIT||||0",
                                                 "|||TILIN 1700 SALDO||||85"}));
        // On the clipboard an invoice's underline row (stored without an
        // amount) carries the hyphens in the amount field, as in the range
        // path; the empty row after the balance stays empty.
        const QStringList leike =
            PaivityslistaLeikkeeksi(ResTaulunRivit(*tk, kResPaivitysTaulu)).split(QStringLiteral("\r\n"));
        // Fourteen rows, and one empty piece after the last line end. Nine tabs put a value in the
        // tenth field, the amount.
        ASSERT_EQ(leike.size(), 14 + 1);
        for (int i : {3, 8}) EXPECT_EQ(leike.at(i), QStringLiteral("\t\t\t\t\t\t\t\t\t----------")) << i;
        EXPECT_EQ(leike.at(4), QStringLiteral("\t\t\t\t\t\t\t\t\t85"));
        EXPECT_EQ(leike.at(5), QStringLiteral("\t\t\t\t\t\t\t\t\t"));
    }
}

// The counterpart of Skriptattu for the single-account path, where the rows live in a working
// database instead of a Reskontrapaivitys. It does not cancel; instead it can make the netting
// fail.
struct Skriptattu2 : ReskontranNaytto2 {
    bool NaytaReskontra2(Tietokanta& tk, const QString& lista) override
    {
        naytetyt << lista;
        // The added list is the last one shown before the netting, so dropping the table here lets
        // the run get that far and then fail inside the netting itself.
        if (rikoNettous && lista == QStringLiteral("lisätty"))
            tk.PoistaTaulu(kResPaivitysTaulu);  // the netting cannot write its update list
        return true;
    }
    bool rikoNettous = false;
    QString Tallennusnimi(const ReskontranLaji&) override { return tallennus; }
    QStringList naytetyt;
    QString tallennus;
};

TEST_F(Reskontrapaivitysajo, YhdenTilinPaivitys)
{
    Skriptattu2 s;
    s.tallennus = kp.polku(QStringLiteral("TESTI/uusi.wrm"));
    // The same data as in the range path, with the key given as start 1 and length 4. The balance
    // must agree, 60, and so must the order of the lists.
    ASSERT_TRUE(PaivitaReskontra2(s, kp.db(), kp.polku(QStringLiteral("TESTI/vanha.wrm")), QStringLiteral("1700"),
                                  QStringLiteral("tammi"), QStringLiteral("helmi"), 1, 4, QStringLiteral("myynti")));
    EXPECT_EQ(s.naytetyt, (QStringList{"alkava", "lisätty", "päivitys", "päättävä"}));
    // Here the closing row keeps voucher 3, where the range path kept voucher 1; both rows are
    // dated 1.1.2026. Its sides are rewritten from 1910 and 1700 to 1700 and "****", because the
    // invoice as a whole is open on the debit side.
    EXPECT_EQ(Lue(s.tallennus), Tiedostorivi(" 3", "1.1.2026", "ab12", "", "", "1700", "****", "60,00"));

    // No previous file and no rows: the empty lists, and the save writes an empty file.
    Skriptattu2 tyhja;
    tyhja.tallennus = kp.polku(QStringLiteral("TESTI/tyhja.wro"));
    ASSERT_TRUE(PaivitaReskontra2(tyhja, kp.db(), QString(), QStringLiteral("2870"), QStringLiteral("tammi"),
                                  QStringLiteral("helmi"), 1, 4, QStringLiteral("osto")));
    // The carried list is passed over without a previous file and the update list when there is
    // nothing to net. The range path ends such a run with a notice and false, whereas this one
    // succeeds.
    EXPECT_EQ(tyhja.naytetyt, (QStringList{"lisätty", "päättävä"}));
    EXPECT_TRUE(QFile::exists(tyhja.tallennus));
    EXPECT_TRUE(Lue(tyhja.tallennus).isEmpty());

    // A netting that fails ends the update: no further list, no save.
    Skriptattu2 rikki;
    rikki.rikoNettous = true;
    rikki.tallennus = kp.polku(QStringLiteral("TESTI/rikki.wrm"));
    EXPECT_FALSE(PaivitaReskontra2(rikki, kp.db(), kp.polku(QStringLiteral("TESTI/vanha.wrm")), QStringLiteral("1700"),
                                   QStringLiteral("tammi"), QStringLiteral("helmi"), 1, 4, QStringLiteral("myynti")));
    // The failure comes after the second list, so what was shown tells where the run stopped. The
    // error number checked below must be set as well, as the caller gets no other reason than
    // false.
    EXPECT_EQ(rikki.naytetyt, (QStringList{"alkava", "lisätty"}));
    EXPECT_FALSE(QFile::exists(rikki.tallennus));
    EXPECT_NE(KasiteltavaVirhe().numero, 0);
}

}  // namespace

namespace {

// The check looks at the characters, not at the structure: a space, a semicolon or a letter is a
// fault and so is an empty text, but ",," passes.
TEST(Reskontra, IkkunanSyotteenTarkistus)
{
    for (const char* huono : {"", "1700, 1800", "1700;1800", "17a0"})
        EXPECT_TRUE(ResOnkoTileissaVirheita(QString::fromUtf8(huono))) << huono;
    for (const char* hyva : {"1700", "1700-1730,2000", ",,"})
        EXPECT_FALSE(ResOnkoTileissaVirheita(QString::fromUtf8(hyva))) << hyva;

    const QString jakso = QStringLiteral("Päivitettävä jakso ei voi alkaa ennen kuin se on päättynyt.\n");
    // The upper limit 8 in this message is the one passed to the call below, so the two have to be
    // changed together.
    const QString alku = QStringLiteral("Ensimmäisen verrattavan merkin sijainti voi olla kokonaisluku välillä 1 .. 8.\n");
    const QString pituus = QStringLiteral("Verrattavien merkkien määrä voi olla positiivinen kokonaisluku 1, 2, ..\n");
    struct Tapaus {
        int eka, vika;
        const char* alku;
        const char* pituus;
        QString viestit;
    };
    // The months are list positions, and the same month as start and end is accepted. The numbers
    // are checked as typed: "01", " 1" and "1.5" are refused though they could be read as numbers.
    // The last case has every fault at once and fixes the order of the messages: period, start,
    // length.
    const std::vector<Tapaus> tapaukset = {
        {0, 2, "1", "4", QString()},         {1, 1, "8", "1", QString()},     {0, 0, "0", "4", alku},
        {0, 0, "01", "4", alku},             {0, 0, "1.5", "4", alku},        {0, 0, "9", "4", alku},
        {0, 0, " 1", "4", alku},             {0, 0, "1", "0", pituus},        {0, 0, "1", "-1", pituus},
        {2, 1, "1", "4", jakso},             {2, 1, "0", "-1", jakso + alku + pituus},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(ReskontranSyottovirheet(t.eka, t.vika, QString::fromUtf8(t.alku), 8, QString::fromUtf8(t.pituus)),
                  t.viestit)
            << t.alku << " " << t.pituus;
}

}  // namespace

namespace {

TEST(Reskontra, ListanSolutJaMuokkaus)
{
    Reskontrapaivitys p;
    p.gResTilit = QStringLiteral("1700");
    p.gResTilivalit = LuoResTilivaliTaulukko(p.gResTilit);
    p.gResLaskut = {Lasku("1", "1700", "3000", 1234.5, "Myynti")};
    p.gResLista = QStringLiteral("alkava");
    // Cells show the row as the file has it, the voucher number with its leading space and the
    // amount grouped. A row past the end gives an invalid value and not an empty text.
    EXPECT_EQ(GetUserData(p, 0, 0), QVariant(QStringLiteral(" 1")));
    EXPECT_EQ(GetUserData(p, 0, 9), QVariant(QStringLiteral("1 234,50")));
    EXPECT_FALSE(GetUserData(p, 1, 0).isValid());

    ASSERT_TRUE(PaivitaLaskutRuudulle(p));  // the update list: row, underline, balance, empty, totals
    // On the update list the underline and the balance move to the amount column and their texts
    // are hidden, while a totals row keeps its text in column 5. Special rows show no voucher
    // number, and an empty row no zero amount.
    const std::vector<std::tuple<int, int, QString>> solut = {
        {0, 0, " 1"}, {1, 0, ""}, {1, 5, ""}, {1, 9, "----------"}, {2, 5, ""}, {2, 9, "1 234,50"},
        {3, 9, ""},   {5, 0, ""}, {6, 5, "TILIN 1700 DEBET"},        {6, 0, ""},
    };
    for (const auto& [rivi, sarake, teksti] : solut)
        EXPECT_EQ(GetUserData(p, rivi, sarake).toString(), teksti) << rivi << "," << sarake;

    // Back to a kind whose rows are in gResLaskut. Without this the edits below would be aimed at
    // the update list.
    p.gResLista = QStringLiteral("päättävä");
    // A typed amount may have spaces around it and between the thousands, and a single decimal.
    EXPECT_TRUE(ResKirjoitaSolu(p, 0, 9, QStringLiteral(" 1 234,5 ")));
    EXPECT_EQ(p.gResLaskut[0].Summa, 1234.5);
    EXPECT_TRUE(ResKirjoitaSolu(p, 0, 4, QStringLiteral(" AB12 ")));
    EXPECT_EQ(p.gResLaskut[0].Laskunnumero, QStringLiteral("AB12"));  // kept as typed
    EXPECT_FALSE(ResKirjoitaSolu(p, 1, 0, QStringLiteral("1")));

    // The only row deleted empties the list; an insert then gives one blank row.
    EXPECT_EQ(ResPoistaRivi(p, 0), -1);
    EXPECT_TRUE(p.gResLaskut.empty());
    // A position past the end is brought back to the end, which in an empty list is 0.
    EXPECT_EQ(ResLisaaRivi(p, 5), 0);
    ASSERT_EQ(p.gResLaskut.size(), 1u);
    EXPECT_EQ(GetUserData(p, 0, 0).toString(), QStringLiteral(" 0"));
    // Deleting the last of many leaves the cursor on the new last row.
    ResLisaaRivi(p, 0);
    ResLisaaRivi(p, 0);
    EXPECT_EQ(ResPoistaRivi(p, 2), 1);
    EXPECT_EQ(ResPoistaRivi(p, 0), 0);
}

// Letter case does not count, equal keys keep their order, and a key that
// begins with "ÿ" (byte 255) is sorted like any other.
TEST(Reskontra, ListanJarjestys)
{
    Reskontrapaivitys p;
    p.gResLaskut = {Lasku("3", "", "", 1, "Gamma"), Lasku("1", "", "", 2, "ÿksi"), Lasku("2", "", "", 3, "beta"),
                    Lasku("4", "", "", 4, "Alpha"), Lasku("5", "", "", 5, "BETA")};
    // The argument 1 sorts by the first text and 0 by the invoice number. "beta" was before "BETA"
    // in the list and has to stay so, which calls for a stable sort.
    ResAakkosta(p, 1);
    QStringList jarjestys;
    for (const ReskontraRivi& r : p.gResLaskut)
        jarjestys << r.Selite1;
    EXPECT_EQ(jarjestys, (QStringList{"Alpha", "beta", "BETA", "Gamma", "ÿksi"}));
    ResAakkosta(p, 0);
    EXPECT_EQ(p.gResLaskut.front().Laskunnumero, QStringLiteral("1"));
}

}  // namespace

namespace {

TEST(Reskontra, LeikepoydanTekstit)
{
    Reskontrapaivitys p;
    p.gResTilit = QStringLiteral("1700");
    p.gResTilivalit = LuoResTilivaliTaulukko(p.gResTilit);
    p.gResLaskut = {Lasku("1", "1700", "3000", 1234.5, "Myynti\tA")};
    // Ten fields with tabs between them. The tab inside the text turns into a space, as it would
    // otherwise push the later fields one column on. Number and amount differ from the cells on
    // the screen: no leading space, no grouping and no padding zero.
    EXPECT_EQ(ListaLeikkeeksi(p.gResLaskut),
              QStringLiteral("1\t1.1.2026\t\t\t1\tMyynti A\t\t1700\t3000\t1234,5\r\n"));
    ASSERT_TRUE(PaivitaLaskutRuudulle(p));
    const QStringList rivit = PaivityslistaLeikkeeksi(p.gResPaivitys).split(QStringLiteral("\r\n"));
    ASSERT_EQ(rivit.size(), 10);  // nine rows and the empty tail after the last line end
    EXPECT_EQ(rivit.at(1), QStringLiteral("\t\t\t\t\t\t\t\t\t----------"));
    EXPECT_EQ(rivit.at(2), QStringLiteral("\t\t\t\t\t\t\t\t\t1234,5"));
    EXPECT_EQ(rivit.at(3), QStringLiteral("\t\t\t\t\t\t\t\t\t"));
    EXPECT_EQ(rivit.at(8), QStringLiteral("\t\t\t\t\tTILIN 1700 SALDO\t\t\t\t1234,5"));

    // The limit: rows stop once the text has passed it.
    bool katkesi = false;
    // The first row alone is 43 characters, already past the limit of 20, but it is written whole,
    // since the length is checked between rows. The flag tells the caller that rows were left out.
    const QString lyhyt = PaivityslistaLeikkeeksi(p.gResPaivitys, 20, &katkesi);
    EXPECT_TRUE(katkesi);
    EXPECT_EQ(lyhyt.count(QStringLiteral("\r\n")), 1);
}

}  // namespace

namespace {

// By date as dates (10.1. after 9.1.), then by number; a date that cannot be
// read leaves the list as it was.
TEST(Reskontra, JarjestysKentittain)
{
    auto rivi = [](int nro, const char* pvm, const char* selite) {
        ReskontraRivi r = Lasku("1", "1700", "3000", 1, selite);
        r.Tositenumero = nro;
        r.Paivamaara = QString::fromUtf8(pvm);
        return r;
    };
    std::vector<ReskontraRivi> rivit = {rivi(3, "10.1.2026", "b"), rivi(2, "9.1.2026", "B"), rivi(1, "9.1.2026", "a")};
    // "B" comes before "a" in the descending second key only because case does not count: by
    // character codes "a" is the greater. The second key decides just between the two rows of 9.1.
    ASSERT_TRUE(ResJarjesta2(rivit, QStringLiteral("Paivamaara"), QStringLiteral("ASC"), QStringLiteral("Selite1"),
                             QStringLiteral("DESC")));
    EXPECT_EQ(Teksteina(rivit).join(QLatin1Char(' ')), QStringLiteral("1|B|1700|3000|1.000 1|a|1700|3000|1.000 "
                                                                      "1|b|1700|3000|1.000"));
    EXPECT_EQ(rivit.front().Tositenumero, 2);
    ASSERT_TRUE(ResJarjesta2(rivit, QStringLiteral("Tositenumero"), QStringLiteral("DESC"), QString(), QString()));
    EXPECT_EQ(rivit.front().Tositenumero, 3);

    // There is no 32 January. The unreadable row is put last and has a text of its own, so a
    // partly done sort would show in the comparison.
    rivit.push_back(rivi(4, "32.1.2026", "c"));
    const QStringList ennen = Teksteina(rivit);
    EXPECT_FALSE(ResJarjesta2(rivit, QStringLiteral("Paivamaara"), QStringLiteral("ASC"), QString(), QString()));
    EXPECT_EQ(Teksteina(rivit), ennen);
}

}  // namespace
