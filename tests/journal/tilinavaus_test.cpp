// Opening balances from an earlier period and from balance files, the
// balance-file writers, and the account check.
#include "pvk_apu.h"

#include "journal/saldokentat.h"
#include "journal/tilinavaus.h"
#include "journal/tilitarkistus.h"
#include "journal/tilinavaustoiminnot.h"
#include "common/lomaketila.h"
#include "support/skripti.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <map>
#include <utility>
#include <vector>

namespace {

// An earlier period in a data root of its own: accounts with opening
// balances and two month pairs.
struct EdellinenKausi {
    TestiKirjanpito kp;
    // Inserts the account, then sets its opening balance and the first two months by update. The
    // arguments go debit before credit, opening balance first, and the months default to zero.
    void Tili(const QString& nro, QVariant avD, QVariant avK, QVariant d1 = 0.0, QVariant k1 = 0.0,
              QVariant d2 = 0.0, QVariant k2 = 0.0)
    {
        // The update below names the columns of months 01 and 02, so both pairs must exist before
        // it runs. Only the first call adds them; later calls find the count above zero.
        if (saldokentat::Pareja(kp.db()) == 0) {
            saldokentat::LisaaSeuraavaPari(kp.db());
            saldokentat::LisaaSeuraavaPari(kp.db());
        }
        kp.LisaaTili(nro, QStringLiteral("Tili ") + nro);
        kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = ?, Tilinavauskredit = ?, "
                                       "[01_debet] = ?, [01_kredit] = ?, [02_debet] = ?, [02_kredit] = ? "
                                       "WHERE Tilinumero = ?"),
                        {avD, avK, d1, k1, d2, k2, nro});
    }
};

// The current chart and the earlier period overlap only in part: 1400, 1500, 2650 and 2800 exist
// only in the earlier one, 1510 and 2250 only in the current one. That gap is what the rules and
// the warnings about missing accounts are tested against.
class TilinavausTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1510", "2250", "2600", "2700", "29995", "3000"});
        // Closing balances as debit less credit: 1400 5, 1500 100, 2600 -50, 2650 -30, 2700 40 -
        // 10 = 30, 2800 -20, 29995 70 and 3000 -500. The expected maps in the tests are worked out
        // from these.
        ed.Tili("1400", 5.0, 0.0);
        ed.Tili("1500", 100.0, 0.0);
        ed.Tili("2600", 0.0, 50.0);
        ed.Tili("2650", 0.0, 0.0, 0.0, 30.0);
        ed.Tili("2700", 40.0, 0.0, 0.0, 0.0, QVariant(), 10.0);  // a Null balance counts as 0
        ed.Tili("2800", 0.0, 20.0);
        ed.Tili("29995", 70.0, 0.0);
        ed.Tili("3000", 0.0, 0.0, 0.0, 500.0);
        // The tests hand over only the path of this database, so the fixture's own connection is
        // closed once the accounts are in.
        ed.kp.suljeDb();
    }
    // Collects only accounts with a nonzero opening balance on either side. Comparing the whole
    // map therefore also proves that each account left out of the expected map is zero in both
    // columns.
    std::map<QString, std::pair<double, double>> Avaus()
    {
        std::map<QString, std::pair<double, double>> m;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT Tilinumero, Tilinavausdebet, Tilinavauskredit FROM Tilikartta")))
            if (r[1].toDouble() != 0 || r[2].toDouble() != 0) m[r[0].toString()] = {r[1].toDouble(), r[2].toDouble()};
        return m;
    }
    // Entries pair up by index: the accounts matched by tililta[i] are carried to tilille[i].
    // Account 1490 is in neither chart, so the third rule has a target that cannot be posted.
    Tavasaannot Saannot()
    {
        Tavasaannot s;
        s.tulosTili = QStringLiteral("2250");
        s.tililta[0] = QStringLiteral("2600-2699, 2800");
        s.tilille[0] = QStringLiteral("2600");
        s.tililta[1] = QStringLiteral("1500");
        s.tilille[1] = QStringLiteral("1510");
        s.tililta[2] = QStringLiteral("1400");
        s.tilille[2] = QStringLiteral("1490");
        return s;
    }
    EdellinenKausi ed;
};

TEST_F(TilinavausTesti, TaseTilitTaitetaanSaannoillaJaTulosTasaaAvauksen)
{
    // A stale value that the run has to clear. Account 3000 lies outside the balance sheet
    // accounts and gets no new figure, so 999 would remain if only carried accounts were written.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 999 WHERE Tilinumero = '3000'"));
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&] { ++ilmoituksia; });
    std::vector<std::pair<int, int>> edistys;
    const QStringList varoitukset =
        KirjaaTilinavaus(istunto(), KaudenLoppusaldot(ed.kp.tietokantaPolku()), Tilinavaustapa::KaudenTase, Saannot(),
                         [&](int a, int b) { edistys.push_back({a, b}); });
    // The 5 of account 1400 is dropped along with its missing target, and the result account is
    // balanced without it.
    EXPECT_EQ(varoitukset, QStringList{QStringLiteral("Tiliä 1490 ei ole olemassa.")});
    using P = std::pair<double, double>;
    // 2600 gathers its own 50, 30 from 2650 and 20 from 2800. Debits are then 100 + 30 + 70 = 200
    // against credits of 100, so 2250 receives the missing 100 as credit.
    const std::map<QString, P> odotettu = {
        {"1510", P(100, 0)}, {"2600", P(0, 100)}, {"2700", P(30, 0)}, {"29995", P(70, 0)}, {"2250", P(0, 100)}};
    EXPECT_EQ(Avaus(), odotettu);  // 3000 zeroed and not carried
    // The change signal comes once for the whole run, not once per account.
    EXPECT_EQ(ilmoituksia, 1);
    // One progress call for each of the eight accounts of the earlier period, including those that
    // end up merged or dropped.
    ASSERT_EQ(edistys.size(), 8u);
    EXPECT_EQ(edistys.back(), std::make_pair(8, 8));
}

TEST_F(TilinavausTesti, KaikkiTilitSiirtyvatJaPuuttuvatVaroitetaan)
{
    // No rules are passed here: balances keep their own account numbers, income accounts such as
    // 3000 come along, and nothing is posted to 2250 even though the sides differ.
    const QStringList varoitukset =
        KirjaaTilinavaus(istunto(), KaudenLoppusaldot(ed.kp.tietokantaPolku()), Tilinavaustapa::KaudenKaikki);
    EXPECT_EQ(varoitukset, (QStringList{"Edellisessä tilikaudessa on tili 1400, jota ei ole tilikartassa",
                                        "Edellisessä tilikaudessa on tili 1500, jota ei ole tilikartassa",
                                        "Edellisessä tilikaudessa on tili 2650, jota ei ole tilikartassa",
                                        "Edellisessä tilikaudessa on tili 2800, jota ei ole tilikartassa"}));
    using P = std::pair<double, double>;
    const std::map<QString, P> odotettu = {
        {"2600", P(0, 50)}, {"2700", P(30, 0)}, {"29995", P(70, 0)}, {"3000", P(0, 500)}};
    EXPECT_EQ(Avaus(), odotettu);
}

TEST_F(TilinavausTesti, DosTaseKayttaaTarkkojaSaantojaJaTulostiliä)
{
    // The first rule is narrowed from a range to the single account 2800, since this source is
    // matched account by account.
    Tavasaannot s = Saannot();
    s.tililta[0] = QStringLiteral("2800");
    s.tililta[3] = QStringLiteral("2700");  // rules after the third are not used for a balance file
    s.tilille[3] = QStringLiteral("2600");
    // A positive net is a debit and a negative one a credit. 2999 is missing from the chart and
    // 3000 is not a balance sheet account, so neither is posted.
    const std::vector<Tilisaldo> lahde = {{"1500", 100}, {"2700", 30}, {"2800", -20}, {"3000", -500}, {"2999", 5}};
    const QStringList varoitukset = KirjaaTilinavaus(istunto(), lahde, Tilinavaustapa::DosTase, s);
    EXPECT_EQ(varoitukset, QStringList{"Saldotiedostossa on tili 2999, jota ei ole tilikartassa"});
    using P = std::pair<double, double>;
    // 2250 gets 100 + 30 - 20 = 110 as credit. The 5 of the missing 2999 stays out of the sum,
    // otherwise it would be 115. 2700 keeps its 30 because the fourth rule is ignored.
    const std::map<QString, P> odotettu = {{"1510", P(100, 0)}, {"2600", P(0, 20)}, {"2700", P(30, 0)}, {"2250", P(0, 110)}};
    EXPECT_EQ(Avaus(), odotettu);
}

TEST(Tilivalit, SaantoteksteistaTulevatValit)
{
    using V = std::vector<Tilivali>;
    // A single number becomes a range with equal ends, and so does one whose upper end is left
    // blank. Spaces around the numbers are dropped, and an empty rule gives no ranges at all.
    const struct {
        const char* teksti;
        V valit;
    } tapaukset[] = {
        {"2600-2699,2800,2900-2999", V{{"2600", "2699"}, {"2800", "2800"}, {"2900", "2999"}}},
        {"1500", V{{"1500", "1500"}}},
        {"1500-", V{{"1500", "1500"}}},
        {" 2600 - 2699 ", V{{"2600", "2699"}}},
        {"", V{}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(LuoTilivalit(QString::fromUtf8(t.teksti)), t.valit);
    }
    // Account numbers are compared as text, not by size: 26000 falls between 1000 and 2999. 29995
    // belongs too, because it begins with the upper limit, although a plain text comparison would
    // sort it after 2999.
    const V valit = LuoTilivalit(QStringLiteral("1000-2999"));
    EXPECT_TRUE(tavaKuuluuTilivaleille(valit, QStringLiteral("29995")));
    EXPECT_TRUE(tavaKuuluuTilivaleille(valit, QStringLiteral("26000")));
    EXPECT_FALSE(tavaKuuluuTilivaleille(valit, QStringLiteral("3000")));
    }

TEST(Saldotiedosto, LuvutKummallakinKirjoittajalla)
{
    // Both forms round to two decimals with a point and use neither grouping nor an exponent. They
    // differ only below one, where the second form leaves out the zero before the point, also
    // after a minus sign.
    const struct {
        double netto;
        const char* etunolla;
        const char* ilman;
    } tapaukset[] = {
        {-1234.5, "-1234.50", "-1234.50"}, {-0.5, "-0.50", "-.50"}, {0.0, "0.00", ".00"},
        {0.07, "0.07", ".07"},             {1e9, "1000000000.00", "1000000000.00"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.netto);
        EXPECT_EQ(SaldotiedostonLuku(t.netto, true), QString::fromUtf8(t.etunolla));
        EXPECT_EQ(SaldotiedostonLuku(t.netto, false), QString::fromUtf8(t.ilman));
    }
}

TEST_F(TilinavausTesti, SaldotiedostoKirjoitetaanJaLuetaan)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 1234.5 WHERE Tilinumero = '2600'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 1234.5 WHERE Tilinumero = '1510'"));
    const QString polku = kp.polku(QStringLiteral("avaus.sld"));
    KirjoitaSaldotiedosto(polku, TilinavausSaldot(db()), true);
    // The first line is the number of entries after a space, then come two lines per account:
    // number and net, debit less credit. The four accounts without an opening balance are left out
    // of the count and the file.
    EXPECT_EQ(LueTavut(polku), QByteArray(" 2\r\n1510\r\n1234.50\r\n2600\r\n-1234.50\r\n"));
    const auto luettu = LueSaldotiedosto(polku);
    ASSERT_EQ(luettu.size(), 2u);
    EXPECT_EQ(luettu[1].tili, QStringLiteral("2600"));
    EXPECT_EQ(luettu[1].netto, -1234.5);
}

TEST_F(TilinavausTesti, LoppusaldotAvoimeenKuuhunAsti)
{
    // The updates below write to the columns of months 01 and 02, so two journals are created
    // first.
    UusiPvk(QStringLiteral("tammikuu"));
    UusiPvk(QStringLiteral("helmikuu"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET [01_debet] = 10, [01_kredit] = 10.5 WHERE Tilinumero = '1510'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET [01_debet] = 10, [01_kredit] = 10 WHERE Tilinumero = '2600'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET [02_debet] = 99 WHERE Tilinumero = '2700'"));
    const QString polku = kp.polku(QStringLiteral("loppu.sld"));
    // The named column is the last month included, so the 99 in month 02 does not bring 2700 into
    // the file. 2600 is written although 10 - 10 is zero: having entries is what counts, not the
    // net.
    KirjoitaSaldotiedosto(polku, LoppusaldotKuuhun(db(), QStringLiteral("01_debet")), false);
    EXPECT_EQ(LueTavut(polku), QByteArray(" 2\r\n1510\r\n-.50\r\n2600\r\n.00\r\n"));
    // A month column that the chart lacks is an error, not a zero balance.
    EXPECT_THROW(LoppusaldotKuuhun(db(), QStringLiteral("05_debet")), Virhe);
}

TEST_F(TilinavausTesti, SaldotiedostonLukuJaVirheet)
{
    const QString polku = kp.polku(QStringLiteral("s.sld"));
    KirjoitaTavut(polku, " 3\r\n1510\r\n10.5\r\n2600\r\n-.5\r\n2700\r\n1,5\r\n3000\r\n7\r\n2250\r\n8\r\n");
    const auto luettu = LueSaldotiedosto(polku);
    ASSERT_EQ(luettu.size(), 3u);  // line 1 rules over the five entries
    EXPECT_EQ(luettu[1].netto, -0.5);
    EXPECT_EQ(luettu[2].netto, 1.0);  // a comma ends the number

    const struct {
        const char* sisalto;
        const char* viestissa;
    } virheet[] = {
        {" 3\r\n1510\r\n10\r\n2600\r\n", "rivillä 4"},
        {" 2\n1510\nkymmenen\n2600\n1\n", "rivillä 3"},
        {"x\n", "rivillä 1"},
    };
    for (const auto& v : virheet) {
        SCOPED_TRACE(v.sisalto);
        KirjoitaTavut(polku, v.sisalto);
        try {
            LueSaldotiedosto(polku);
            // Reached only if the read returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const Virhe& e) {
            EXPECT_TRUE(e.viesti.contains(QStringLiteral("s.sld"))) << e.viesti.toStdString();
            EXPECT_TRUE(e.viesti.contains(QString::fromUtf8(v.viestissa))) << e.viesti.toStdString();
        }
    }
}

TEST_F(TilinavausTesti, DosTuontiValikostaEiMuutaMitaanVirheessa)
{
    istunto();
    gTyoKansio = kp.yritysKansio();
    // This 12 is the marker: it must survive both refused imports and disappear in the successful
    // one.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 12 WHERE Tilinumero = '1510'"));
    const QString huono = kp.polku(QStringLiteral("Huono.SLD"));
    KirjoitaTavut(huono, " 2\r\n2600\r\n-5\r\n2700\r\n");
    // The test never writes this file; the refusal concerns its extension alone. The upper-case
    // extension of the other file is accepted.
    const QString vaara = kp.polku(QStringLiteral("saldot.txt"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(vaara).Vastaa(vbOK, "Avaan vain '.sld'-tarkenteisia");
        LueTilinavausDosKaikki();
        ui->ValitseAvattava(huono).Vastaa(vbOK, "Huono.SLD");
        LueTilinavausDosKaikki();
    }
    EXPECT_EQ(Saldo("1510", "Tilinavausdebet"), 12.0);
    EXPECT_EQ(Tilapaneeli(panlOhje), QString());

    // Now the file is complete but names an account missing from the chart. That only causes a
    // warning, and the rest is imported.
    KirjoitaTavut(huono, " 2\r\n2600\r\n-5\r\n2222\r\n3\r\n");
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(huono).Vastaa(vbOK, "Saldotiedostossa on tili 2222, jota ei ole tilikartassa");
        LueTilinavausDosKaikki();
    }
    // 1510 is not in the file, yet its old 12 is gone: an import replaces all opening balances
    // instead of merging into them.
    EXPECT_EQ(Saldo("1510", "Tilinavausdebet"), 0.0);
    EXPECT_EQ(Saldo("2600", "Tilinavauskredit"), 5.0);
}

TEST_F(TilinavausTesti, LoppusaldotIlmanKuukaudenSaraketta)
{
    istunto();
    // The chart has no such month column. The failure has to reach the user as a message naming
    // the column, and no file may be left behind.
    gKkDebetKentta = QStringLiteral("07_debet");
    QString polku = kp.polku(QStringLiteral("loppu.sld"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, "07_debet");
        TallennaDOSsaldoiksi(QStringLiteral("formDebet"), polku);
    }
    EXPECT_FALSE(QFile::exists(polku));
}

TEST(Tilinavaus, TahtiTasaaErotuksen)
{
    // The difference is debit less credit. In a credit cell it is added to the old value, in a
    // debit cell subtracted. A result below zero moves to the other side: 100 - 600 leaves 0 here
    // and 500 there. A difference under half a cent counts as none.
    const struct {
        double vanha, ero;
        bool kredit;
        double tama;
        bool toinenMuuttuu;
        double toinen;
    } tapaukset[] = {
        {0, 600, true, 600, false, 0},   // D 1000 / K 400, "*" in an empty credit cell
        {100, 600, false, 0, true, 500}, // "*" in a debit of 100 moves 500 to credit
        {700, 600, false, 100, false, 0},
        {0, -0.004, true, 0, false, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vanha);
        const Tasaus r = TasaaErotus(t.vanha, t.ero, t.kredit);
        EXPECT_EQ(r.tama, t.tama);
        EXPECT_EQ(r.toinenMuuttuu, t.toinenMuuttuu);
        EXPECT_EQ(r.toinen, t.toinen);
    }
}

// ---- account check ----

class TilitarkistusTesti : public PvkTesti {
protected:
    void Kirjaa(const QString& taulu, const QString& debet, const QString& kredit, double summa,
                const QString& tunniste = QString())
    {
        // The table name cannot be a bound value, so it is quoted into the statement, while the
        // row's values are bound.
        db().Suorita(QStringLiteral("INSERT INTO %1 (Debet, Kredit, Summa, Tunniste) VALUES (?, ?, ?, ?)").arg(Lainaa(taulu)),
                     {debet, kredit, summa, tunniste});
    }
    // The previous period: e1, e2 and a year-end journal; e2 withholds 100 and 50.
    void EdellinenKausiTaulut()
    {
        // With one year-end journal declared for that period, e2 is the last ordinary one, and the
        // next period's first payments are compared with it.
        for (const char* t : {"pvk01_e1", "pvk02_e2", "pvk03_tp"}) paivakirjat::LuoTaulu(ed.db(), QString::fromUtf8(t));
        for (const auto& [tili, summa] : {std::pair{"2930", 100.0}, std::pair{"2940", 50.0}})
            ed.db().Suorita(QStringLiteral("INSERT INTO pvk02_e2 (Debet, Kredit, Summa) VALUES ('1910', ?, ?)"),
                            {QString::fromUtf8(tili), summa});
        ed.suljeDb();
    }
    TestiKirjanpito ed;
};

TEST_F(TilitarkistusTesti, KuukausiparitJaKassanMiinus)
{
    Tilit({"1900", "2930", "2939", "1910"});
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 10 WHERE Tilinumero = '1900'"));
    QStringList pvk;
    // The last of the fourteen is the year-end journal, which leaves k1 to k13 for the monthly
    // comparisons.
    for (int i = 1; i <= 14; ++i) pvk << UusiPvk(QStringLiteral("k%1").arg(i));
    for (int i = 0; i < 14; ++i) {
        Kirjaa(pvk[i], "1910", "2930", 100);       // withheld, never paid
        Kirjaa(pvk[i], "1910", "2939", 50, "l");   // VAT computed, never paid
        Kirjaa(pvk[i], "2939", "1910", 7);         // a computed-row payment does not count
        // Marks the payment of 7 as a computed row as well, so the VAT paid stays at zero in each
        // journal.
        db().Suorita(QStringLiteral("UPDATE %1 SET Tunniste = 'l' WHERE Debet = '2939'").arg(Lainaa(pvk[i])));
    }
    // Cash starts at 10, falls to -10 in k3 and is back at 10 after k4, so exactly one cash
    // warning is expected.
    Kirjaa(pvk[2], "1910", "1900", 20);  // below 0 at the end of k3 only
    Kirjaa(pvk[3], "1900", "1910", 20);
    db().Suorita(QStringLiteral("CREATE TABLE Neg_ALV (pvkno DOUBLE, negalv DOUBLE)"));
    db().Suorita(QStringLiteral("INSERT INTO Neg_ALV VALUES (10, 80)"));  // month 13 computes below 0

    Tarkistusasetukset a;
    // The spaces are deliberate: the account must still be found, and the warning shows the number
    // without them.
    a.kassatili = QStringLiteral(" 1900 ");
    a.epTili = QStringLiteral("2930");
    a.alvTili = QStringLiteral("2939");
    a.tavaPvkoita = 1;
    a.tpPvkoita = 1;
    const OmaValiaikainen tyo = TilitarkistusTiedosto(kp.yritysKansio());
    const QString tiedosto = tyo.Polku();
    const QStringList v = KirjoitaTilitarkistus(db(), a, tiedosto);
    // One for cash. Withholding is compared one journal back, for payments in k13 down to k3:
    // eleven. VAT is compared two back, for k13 down to k4: ten, less the k13 pair, where 50 - 80
    // is below zero and gives no warning.
    ASSERT_EQ(v.size(), 1 + 11 + 9);
    EXPECT_EQ(v[0], QStringLiteral("Varoitus! Kassatili 1900 on miinuksella päiväkirjan [k3] lopussa."));
    EXPECT_EQ(v[1], QStringLiteral("Varoitus! Päiväkirjassa [k13] maksettu ennakonpidätys on eri suuri kuin "
                                   "päiväkirjassa [k12] pidätetty ennakonpidätys"));
    EXPECT_TRUE(v[11].contains(QStringLiteral("[k3] maksettu ennakonpidätys"))) << v[11].toStdString();
    EXPECT_TRUE(v[11].contains(QStringLiteral("[k2] pidätetty"))) << v[11].toStdString();
    EXPECT_EQ(v[12], QStringLiteral("Varoitus! Päiväkirjassa [k12] maksettu alv on eri suuri kuin päiväkirjassa "
                                    "[k10] laskettu alv."));
    EXPECT_TRUE(v[20].contains(QStringLiteral("[k4] maksettu alv"))) << v[20].toStdString();
    EXPECT_TRUE(v[20].contains(QStringLiteral("[k2] laskettu"))) << v[20].toStdString();
    EXPECT_EQ(LueRivit(tiedosto), v);
}

TEST_F(TilitarkistusTesti, LyhytKausiVertaaVainEdelliseen)
{
    Tilit({"1910", "2930", "2940"});
    QStringList pvk;
    for (int i = 1; i <= 3; ++i) pvk << UusiPvk(QStringLiteral("k%1").arg(i));
    EdellinenKausiTaulut();
    // Differs from the 100 withheld in e2 by less than half a cent, so it counts as equal. The 40
    // on the next line falls short of 50 and is the one difference reported.
    Kirjaa(pvk[1], "2930", "1910", 100.004);  // paid in journal A + 1 = 2
    Kirjaa(pvk[1], "2940", "1910", 40);
    Kirjaa(pvk[2], "2930", "1910", 999);      // N - E = 2 < A + 2: not checked

    Tarkistusasetukset a;
    a.epTili = QStringLiteral("2930");
    a.sotuTili = QStringLiteral("2940");
    a.tavaPvkoita = 1;
    a.tpPvkoita = 1;
    a.edellinenKausi = ed.tietokantaPolku();
    a.edTpPvkoita = 1;
    const QStringList v = TarkistaTiliSaldot(db(), a);
    EXPECT_EQ(v, QStringList{"Varoitus! Päiväkirjassa [k2] maksettu sotu on eri suuri kuin päiväkirjassa [e2] "
                             "pidätetty sotu"});

    const OmaValiaikainen tyo = TilitarkistusTiedosto(kp.yritysKansio());
    const QString tiedosto = tyo.Polku();
    // With no account given, the check for it is skipped. The remaining one matches, so the list
    // is empty and the file is still created, with no content.
    a.sotuTili.clear();
    EXPECT_TRUE(KirjoitaTilitarkistus(db(), a, tiedosto).isEmpty());
    EXPECT_EQ(LueTavut(tiedosto), QByteArray());
}

}  // namespace
