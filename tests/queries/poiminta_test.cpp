// The project report: account ranges, the row condition, picking across
// periods with the currency conversion, the totals per account and group,
// the clipboard text, and the saved choices.
#include "hakukirjanpito.h"

#include "common/globals.h"
#include "queries/project/poiminta.h"
#include "queries/project/poimintatulosteet.h"
#include "nappailija.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tyotiedostot.h"
#include "queries/project/formPoiminta.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using V = QList<PoimintaTilivali>;

// Sets up two periods for the picking tests: the open one in euros with five rows in its January
// journal, and one of 2001 in marks. The row numbers are what the tests expect back, so changing a
// row changes several expected lists.
class PoimintaTesti : public HakuTesti {
protected:
    void SetUp() override
    {
        // The base class comes first, because the rows below go into the database it opens.
        HakuTesti::SetUp();
        AsetaRaha(db(), QStringLiteral("EURO"));
        LisaaRivit(db(), QStringLiteral("pvk01_tammikuu"),
                   {{1, "1.3.2020", "", "Projekti A", "1910", "3000", 100.0},
                    {2, "15.1.2020", "M", "", "10000", "3000", 5.0},
                    {3, "2.3.2020", "", "Projekti B", "4000", "****", 20.0},
                    {4, "3.3.2020", "", "Projekti A", "????", "105", 7.0},
                    {5, "4.3.2020", "", "ilman summaa", "1910", "3000", QVariant()}});
        kausi2001 = LuoKausi(QStringLiteral("kausi2001.qop"), {QStringLiteral("pvk01_vanha")});
        auto d = Tietokanta::Avaa(kausi2001);
        AsetaRaha(*d, QStringLiteral("mk"));
        // The same amount with both signs shows that the conversion rounds them alike.
        LisaaRivit(*d, QStringLiteral("pvk01_vanha"),
                   {{1, "1.1.2001", "", "Projekti A", "1910", "3000", 1000.0},
                    {2, "2.1.2001", "", "Projekti A", "3000", "1910", -1000.0}});
    }
    // Empties the table first, so the period has exactly one row to read its currency from. The
    // period name is made from the currency, which is why the clipboard text later says "Kausi
    // EURO".
    static void AsetaRaha(Tietokanta& d, const QString& raha)
    {
        d.Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
        d.Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi, Rahayksikkö) VALUES (?, ?)"),
                  {QStringLiteral("Kausi ") + raha, raha});
    }
    // The choices that pick every row of the open period's first journal.
    PoimintaValinnat Kaikki()
    {
        PoimintaValinnat v;
        // Field 0 sets no condition on the rows, even with an empty search value.
        v.kentta = 0;
        v.polut[0] = kp.tietokantaPolku();
        v.valitut[0] = {true, false, false};
        return v;
    }
    // Fetches the journals of the six period paths in the form PoimiRivit takes them. A path that
    // gives no answer becomes an empty list here, so nothing is picked from it.
    std::array<QStringList, 6> Listat(const PoimintaValinnat& v)
    {
        std::array<QStringList, 6> l;
        for (size_t i = 0; i < 6; ++i) l[i] = PoimintaPaivakirjat(v.polut[i]).value_or(QStringList());
        return l;
    }
    // Gives the voucher numbers of the latest run in picking order. It opens the work file by
    // `tmp`, so Uusi() must have been called before.
    std::vector<qint64> Numerot()
    {
        auto d = Tietokanta::Avaa(tmp);
        std::vector<qint64> t;
        for (const QVariantList& r : d->Rivit(QStringLiteral("SELECT Tositenumero FROM apupvk ORDER BY Rivijarjestys")))
            t.push_back(r.value(0).toLongLong());
        return t;
    }
    QString kausi2001;
    // A run's own new work file.
    QString Uusi()
    {
        // Each run gets a new file, and the assignment gives up the former one. Connections to the
        // former file should be closed by then.
        tyo = UusiTyotiedosto(YritysKansioPolku(), QStringLiteral("~poimint.tmp"));
        tmp = tyo.Polku();
        return tmp;
    }
    // Holds the current work file for as long as the test reads it; `tmp` is merely its path.
    OmaValiaikainen tyo;
    QString tmp;
};

} // namespace

TEST(Poiminta, TilivalienKielioppi)
{
    // A single account becomes a range with equal ends, and so does one with nothing after the
    // hyphen: "1000-" means account 1000, not everything from 1000 up. An empty text gives no
    // ranges, which the picking takes as no limit on accounts.
    EXPECT_EQ(ParsiTilivalit(QStringLiteral("1000-1099,1210,2100-2199")),
              (V{{"1000", "1099"}, {"1210", "1210"}, {"2100", "2199"}}));
    EXPECT_EQ(ParsiTilivalit(QStringLiteral("1000-")), (V{{"1000", "1000"}}));
    EXPECT_EQ(ParsiTilivalit(QStringLiteral("1000")), (V{{"1000", "1000"}}));
    EXPECT_TRUE(ParsiTilivalit(QString()).isEmpty());
}

TEST_F(PoimintaTesti, EhdotJaTilivalit)
{
    // One search and the voucher numbers it should pick. A range matches through either account:
    // "4000,3000-" takes row 3 by its debit and rows 1, 2 and 5 by their credit, leaving out row
    // 4. For amounts, "10,5" is read with a decimal comma, and "00" is found in the text of 100
    // alone.
    struct Tapaus {
        int kentta;
        int operaattori;
        const char* arvo;
        const char* tilit;
        std::vector<qint64> odotus;
    };
    // Columns: 2 = Päivämäärä, 6 = Selite1, 3 = Tositelaji, 10 = Summa; operators: 0 "=", 1 "sisältää", 2 ">".
    const Tapaus tapaukset[] = {
        {0, 1, "", "", {1, 2, 3, 4, 5}},
        {6, 1, "projekti a", "", {1, 4}},
        {6, 1, "", "", {2}},                       // an empty value picks the empty column
        {2, 0, "1.3.2020", "", {1}},
        {2, 2, "1.3.2020", "", {2, 3, 4, 5}},      // date texts compare as texts: 15.1.2020 > 1.3.2020
        {3, 0, "m", "", {2}},
        {10, 2, "10,5", "", {1, 3}},
        {10, 1, "00", "", {1}},
        {0, 1, "", "1000-1099", {2, 4}},            // 10000 and 105 lie in the range as texts, 1910 not
        {0, 1, "", "4000,3000-", {1, 2, 3, 5}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.kentta) + " " + t.arvo + " " + t.tilit);
        PoimintaValinnat v = Kaikki();
        v.kentta = t.kentta;
        v.operaattori = t.operaattori;
        v.etsittava = QString::fromUtf8(t.arvo);
        v.tilit = QString::fromLatin1(t.tilit);
        // Uusi() also sets `tmp`, so the next line reads the file of this very case. The returned
        // count and the stored rows are checked separately.
        EXPECT_EQ(PoimiRivit(v, Listat(v), Uusi()), qint64(t.odotus.size()));
        EXPECT_EQ(Numerot(), t.odotus);
    }
}

TEST_F(PoimintaTesti, RahaMuunnosJaSaldot)
{
    PoimintaValinnat v = Kaikki();
    v.polut[1] = kausi2001;
    v.valitut[1] = {true};
    v.kentta = 6;
    v.operaattori = 1;
    v.etsittava = QStringLiteral("Projekti A");
    // Two rows come from each period: vouchers 1 and 4 of the open one, then 1 and 2 of the older
    // one.
    ASSERT_EQ(PoimiRivit(v, Listat(v), Uusi()), 4);
    auto d = Tietokanta::Avaa(tmp);
    QList<double> summat;
    for (const QVariantList& r : d->Rivit(QStringLiteral("SELECT Summa FROM apupvk ORDER BY Rivijarjestys")))
        summat << r.value(0).toDouble();
    // Marks into euros round half away from zero in both signs; euros stay.
    EXPECT_EQ(summat, (QList<double>{100.0, 7.0, 168.19, -168.19}));
    // Closes the connection before Uusi() gives up the file it reads.
    d.reset();
    v.mk = true;
    PoimiRivit(v, Listat(v), Uusi());
    d = Tietokanta::Avaa(tmp);
    // Both periods have a voucher 1, and the row order makes the euro one come first: 100 *
    // 5.94573 = 594.573, rounded to 594.57. The 2001 row is already in marks.
    EXPECT_DOUBLE_EQ(d->Arvo(QStringLiteral("SELECT Summa FROM apupvk WHERE Tositenumero = 1 ORDER BY Rivijarjestys")).toDouble(),
                     594.57);
    d.reset();

    // Totals per account: "????" has no line; names from the open period's chart.
    v = Kaikki();
    PoimiRivit(v, Listat(v), Uusi());
    d = Tietokanta::Avaa(tmp);
    kp.suljeDb();
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('1910', 'Pankki')"));
    const auto tilit = PoimintaTilienSaldot(*d, db());
    QStringList nimet;
    for (const PoimintaTili& t : tilit) nimet << t.tili;
    // Accounts are sorted as texts, so 10000 comes before 105. The "****" of row 3 gets no line
    // either.
    EXPECT_EQ(nimet, (QStringList{"10000", "105", "1910", "3000", "4000"}));
    EXPECT_EQ(tilit[2].nimi, QStringLiteral("Pankki"));
    // Totals are in cents. Row 5 also debits 1910 but has no amount, so it adds nothing.
    EXPECT_EQ(tilit[2].debet, 10000);
    // An account without credit amounts has no credit at all, which differs from a zero: the
    // clipboard text leaves that cell empty.
    EXPECT_FALSE(tilit[2].kredit.has_value());
    // 100.00 and 5.00 from rows 1 and 2 make 10500 cents.
    EXPECT_EQ(tilit[3].kredit, 10500);

    // Groups: "-1" turns the sign, any other Kerroin keeps it; a group without accounts is left out.
    const QString ryhmat = YritysKansioPolku() + QStringLiteral("poimryh2.oma");
    VarmistaRyhmatiedosto(ryhmat);
    auto r = Tietokanta::Avaa(ryhmat);
    for (const auto& [o, t, k] : {std::tuple{"Myynti", "3000-3999", "-1"}, {"Myynti2", "3000-3999", "2"},
                                  {"Tyhjä", "", ""}, {"Kulut", "4000", ""}})
        r->Suorita(QStringLiteral("INSERT INTO \"Ryhmäsaldot\" (Otsikko, Tilit, Kerroin) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(o), QString::fromLatin1(t), QString::fromLatin1(k)});
    // A group balance is debit less credit. Accounts 3000-3999 have 105.00 of credit, so the plain
    // balance is -10500 and "-1" turns it to 10500. The factor 2 does not double it.
    const auto g = PoimintaRyhmasaldot(*d, *r);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].saldo, 10500);
    EXPECT_EQ(g[1].saldo, -10500);
    EXPECT_EQ(g[2].saldo, 2000);

    // The clipboard text.
    ProjektiTuloste t;
    t.valinnat = v;
    t.valinnat.otsikko = QStringLiteral("Projektit");
    t.valinnat.pvkt = true;
    t.valinnat.saldot = true;
    t.valinnat.ryhmasaldot = true;
    t.listat = Listat(v);
    t.yritys = QStringLiteral("Testi Oy");
    // Columns 3 and 10 are hidden, so nine headings remain in the text below.
    for (size_t i = 0; i < 11; ++i) t.sarakkeet[i] = {i < 10 && i != 3, 600};
    // Passing just two of the five accounts shows that the "Yhteensä" line sums the lines it is
    // given: 100,00 + 20,00 = 120,00, with nothing of the credit on 3000.
    t.tilit = {tilit[2], tilit[4]};
    t.ryhmat = {g[0]};
    // Four rows are expected although five were picked: the one without an amount is left out of
    // the text.
    const QString odotus = QStringLiteral(
        "Projektit\r\nTesti Oy\r\n\r\n"
        "Päiväkirjat, joista poimittu:\r\n%1\r\nKausi EURO\r\n'tammikuu\r\n\r\n\r\n"
        "TosNo\tPvm\tTosLaji\tLasku\tSelite\tLisäselite\tDebet\tKredit\tSumma\r\n"
        "1\t1.3.2020\t\t\tProjekti A\t\t1910\t3000\t100,00\r\n"
        "2\t15.1.2020\tM\t\t\t\t10000\t3000\t5,00\r\n"
        "3\t2.3.2020\t\t\tProjekti B\t\t4000\t****\t20,00\r\n"
        "4\t3.3.2020\t\t\tProjekti A\t\t????\t105\t7,00\r\n"
        "\r\n"
        "\r\n\r\nTili\t\tDebet\tKredit\t\r\n"
        "1910\tPankki\t100,00\t\t\r\n"
        "4000\t\t20,00\t\t\r\n"
        "\r\n\r\n\tYhteensä\t120,00\t0,00\t"
        "\r\n\r\nOtsikko\tSaldo\t\r\nMyynti\t105,00\t\r\n\r\n")
                              .arg(kp.tietokantaPolku());
    EXPECT_EQ(ProjektitulosteTeksti(*d, t, QLatin1Char(',')), odotus);
}

TEST_F(PoimintaTesti, ValinnatTalteenJaLista)
{
    PoimintaValinnat v = Kaikki();
    v.otsikko = QStringLiteral("Otsikko");
    v.tilit = QStringLiteral("1000-1999");
    v.kentta = 6;
    v.mk = true;
    v.leikepoydalle = true;
    v.saldot = true;
    v.valitut[0] = {false, true, true};
    const QString polku = YritysKansioPolku() + QStringLiteral("poiminta.oma");
    TallennaPoimintaValinnat(polku, v);
    // A fresh object, so the values compared below can have come from the file alone.
    PoimintaValinnat u;
    LuePoimintaValinnat(polku, u);
    EXPECT_EQ(u.otsikko, v.otsikko);
    EXPECT_EQ(u.tilit, v.tilit);
    EXPECT_EQ(u.kentta, 6);
    EXPECT_TRUE(u.mk);
    EXPECT_TRUE(u.leikepoydalle);
    EXPECT_TRUE(u.saldot);
    EXPECT_FALSE(u.ryhmasaldot);
    EXPECT_EQ(u.polut[0], v.polut[0]);
    EXPECT_EQ(u.valitut[0], v.valitut[0]);

    EXPECT_EQ(PoimintaPaivakirjat(kp.tietokantaPolku()), (QStringList{"tammikuu", "helmikuu", "maaliskuu"}));
    // An empty path gives an empty list, which clears the choices; a missing value, as in the two
    // cases below, means the list is to stay.
    EXPECT_EQ(PoimintaPaivakirjat(QString()), QStringList());
    // Upper-case "QOP" and a missing file keep the list as it was.
    const QString iso = kp.yritysKansio() + QStringLiteral("ISO.QOP");
    // The copy is a complete period file, so its refusal comes from the name and not from the
    // contents.
    QFile::copy(kp.tietokantaPolku(), iso);
    EXPECT_FALSE(PoimintaPaivakirjat(iso).has_value());
    EXPECT_FALSE(PoimintaPaivakirjat(kp.yritysKansio() + QStringLiteral("ei.qop")).has_value());
}

// The group row still in the grid's editor when OK is pressed counts in the
// group totals of that run, as it is saved for the next one.
TEST_F(PoimintaTesti, KeskenKirjoitettuRyhmaMukaanTulosteeseen)
{
    PoimintaValinnat v = Kaikki();
    v.leikepoydalle = true;
    v.ryhmasaldot = true;
    // The pointer turns null if the window deletes itself after OK, and deleting null at the end
    // does no harm.
    QPointer<formPoiminta> w = new formPoiminta;
    w->AsetaValinnat(v);
    w->show();
    w->grdRyhmasaldot->setFocus();
    Nappailija nappaile(w->grdRyhmasaldot);
    // Tab moves on to the next cell, but nothing follows "-1", so that value is still in the
    // editor when OK is clicked.
    nappaile(QStringLiteral("Myynti{TAB}3000-3999{TAB}-1"));
    ASSERT_NE(w->grdRyhmasaldot->Editori(), nullptr);   // the last cell still being typed
    // Emptied first, so that text left by an earlier copy cannot satisfy the check.
    AsetaLeikepoytaTeksti(QString());
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(LeikepoytaTeksti().contains(QStringLiteral("Otsikko\tSaldo\t\r\nMyynti\t105,00\t\r\n")))
        << LeikepoytaTeksti().toStdString();
    // The window is gone before its group file is opened, so the row read below is what was really
    // saved.
    delete w.data();
    auto r = Tietokanta::Avaa(YritysKansioPolku() + QStringLiteral("poimryh2.oma"), true);
    EXPECT_EQ(r->Rivit(QStringLiteral("SELECT Otsikko, Tilit, Kerroin FROM \"Ryhmäsaldot\""))[0],
              (QVariantList{"Myynti", "3000-3999", "-1"}));
}
