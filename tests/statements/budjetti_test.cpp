// The budget split: rounding, the two fields' checks, the journal names and
// the split itself in one transaction.
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "skripti.h"
#include "statements/budjetti.h"
#include "statements/formBudjetti.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

TEST(Budjetti, JakoSentteihin)
{
    const std::tuple<qint64, double, qint64> tapaukset[] = {
        {100000, 12, 8333}, {10000, 8, 1250}, {-100, 8, -12}, {-300, 8, -37}, {1000, 11.5, 87}, {100, 0.08333, 1200}};
    for (const auto& [s, d, odotettu] : tapaukset) EXPECT_EQ(BudjettiJaettuna(s, d), odotettu) << s << "/" << d;
}

TEST(Budjetti, Syotteet)
{
    const QString jakaja = QStringLiteral("Jakajan tulee olla luku, esim. 12 tai 11.5");
    const QString maara = QStringLiteral("Päiväkirjojen lukumäärän tulee olla kokonaisluku välillä 0 .. 18");
    // A divisor must be a single number. An inner space, a sign alone, a second separator of
    // either kind and zero, which cannot divide, are all refused.
    for (const char* d : {"", "kaksi", "0", "1 2", "-", "1.2.3", "1,2.3", "11, 5"})
        EXPECT_EQ(BudjetinSyotevirheet(QString::fromUtf8(d), QStringLiteral("12")), jakaja) << d;
    // The count is held to a stricter form than the divisor: a leading zero or a leading space is
    // enough to refuse it.
    for (const char* n : {"19", "0", "012", "1.5", "", "-1", " 3"})
        EXPECT_EQ(BudjetinSyotevirheet(QStringLiteral("12"), QString::fromUtf8(n)), maara) << n;
    // A divisor may be negative, below one, or written without its whole part, as in ",5".
    for (const char* d : {"12", "11.5", "-4", "0.08333", "11,5", ",5"})
        EXPECT_TRUE(BudjetinSyotevirheet(QString::fromUtf8(d), QStringLiteral("18")).isEmpty()) << d;
    // The decimal comma reads as the point does.
    EXPECT_EQ(BudjetinJakaja(QStringLiteral("11,5")), 11.5);
    EXPECT_EQ(BudjetinJakaja(QStringLiteral("0,08333")), 0.08333);
    // When both fields are wrong, the two messages come together on separate lines, the divisor's
    // first.
    EXPECT_EQ(BudjetinSyotevirheet(QStringLiteral("x"), QStringLiteral("x")), jakaja + QLatin1Char('\n') + maara);
}

// The names continue from the first journal's name. If it begins with a month, the following
// months are used and the rest of the text is kept; otherwise the later journals get their
// two-digit number.
TEST(Budjetti, PaivakirjojenNimet)
{
    const QStringList n = BudjetinPvkNimet(QStringLiteral("Tammikuu 2009"), 18);
    ASSERT_EQ(n.size(), 18);
    EXPECT_EQ(n[0], QStringLiteral("tammikuu 2009"));
    EXPECT_EQ(n[1], QStringLiteral("helmikuu 2009"));
    EXPECT_EQ(n[11], QStringLiteral("joulukuu 2009"));
    // After December the months start again, and the year in the text stays the same.
    EXPECT_EQ(n[12], QStringLiteral("tammikuu 2009"));
    EXPECT_EQ(n[17], QStringLiteral("kesäkuu 2009"));
    EXPECT_EQ(BudjetinPvkNimet(QStringLiteral("heinäkuu"), 3), (QStringList{"heinäkuu", "elokuu", "syyskuu"}));
    EXPECT_EQ(BudjetinPvkNimet(QStringLiteral("budjetti"), 3), (QStringList{"budjetti", "02", "03"}));
    // The list is cut to 18 names even when more are asked for.
    EXPECT_EQ(BudjetinPvkNimet(QStringLiteral("x"), 40).size(), 18);
}

// Builds a bookkeeping with two accounts, one balance pair and one journal, and opens it as a
// session for the split. The entries of 1000 and -1 let each test see how a positive and a
// negative sum are rounded.
class BudjettiJako : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti"));
        kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Ostot"));
        saldokentat::LisaaSeuraavaPari(kp.db());
        paivakirjat::LuoTaulu(kp.db(), taulu);
        kp.db().Suorita(QStringLiteral("INSERT INTO \"%1\" (Tositenumero, Paivamaara, Debet, Kredit, Summa) VALUES "
                                       "(1, '1.1.2009', '4000', '3000', 1000), (2, '1.1.2009', '4000', '3000', -1)")
                            .arg(taulu));
        // The fixture closes its own connection before the session opens the same database file.
        kp.suljeDb();
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
    }
    // Reads the sums in the order the rows were inserted, with two decimals, so that they can be
    // compared as text without floating-point differences.
    QStringList Summat(const QString& t)
    {
        QStringList s;
        for (const QVariantList& r : istunto->db().Rivit(QStringLiteral("SELECT Summa FROM \"%1\" ORDER BY rowid").arg(t)))
            s << QString::number(r[0].toDouble(), 'f', 2);
        return s;
    }
    TestiKirjanpito kp;
    const QString taulu = QStringLiteral("pvk01_tammikuu 2009");
    // Declared after kp, so it is destroyed first: the session closes before the test bookkeeping
    // it reads goes away.
    std::unique_ptr<Kirjanpitoistunto> istunto;
};

// Splits one journal into twelve. The original keeps the first share, and eleven new journals hold
// copies of its entries with the same shares.
TEST_F(BudjettiJako, KaksitoistaKuukautta)
{
    JaaBudjetti(*istunto, taulu, 12, BudjetinPvkNimet(QStringLiteral("tammikuu 2009"), 12));
    Tietokanta& db = istunto->db();
    const QStringList pvkt = PaivakirjaTaulut(db);
    ASSERT_EQ(pvkt.size(), 12);
    EXPECT_EQ(pvkt[1], QStringLiteral("pvk02_helmikuu 2009"));
    EXPECT_EQ(pvkt[11], QStringLiteral("pvk12_joulukuu 2009"));
    // 100000 cents / 12 is 8333.33, so 83.33. -100 / 12 is -8.33 cents, so -0.08. Account 4000 is
    // debited in both entries, which gives it 83.33 - 0.08 = 83.25 in every journal.
    EXPECT_EQ(Summat(taulu), (QStringList{"83.33", "-0.08"}));
    EXPECT_EQ(Summat(pvkt[11]), (QStringList{"83.33", "-0.08"}));
    // Each journal needs its own debit and credit fields in the chart of accounts, so the one pair
    // has grown to twelve.
    EXPECT_EQ(saldokentat::Pareja(db), 12);
    // The balances recomputed from every journal.
    EXPECT_NEAR(db.Arvo(QStringLiteral("SELECT \"12_debet\" - \"12_kredit\" FROM Tilikartta WHERE Tilinumero = '4000'")).toDouble(), 83.25,
                1e-9);
}

TEST_F(BudjettiJako, YksiJaEpaonnistuminenPalauttaaKaiken)
{
    // A table in the way of the fifth journal: the split fails there and
    // nothing of it stays.
    istunto->db().Suorita(QStringLiteral("CREATE TABLE \"PVK05_toukokuu 2009\" (x TEXT)"));
    // SQLite compares table names without regard to case, so the upper-case PVK05 table blocks the
    // creation of the fifth journal.
    EXPECT_THROW(JaaBudjetti(*istunto, taulu, 12, BudjetinPvkNimet(QStringLiteral("tammikuu 2009"), 12)), Virhe);
    // The journals made before the failure are gone again, and the blocking table is not counted
    // as a journal.
    EXPECT_EQ(PaivakirjaTaulut(istunto->db()).size(), 1);
    EXPECT_EQ(Summat(taulu), (QStringList{"1000.00", "-1.00"}));
    EXPECT_EQ(saldokentat::Pareja(istunto->db()), 1);
    // A name the journal rules refuse stops it before anything changes.
    EXPECT_THROW(JaaBudjetti(*istunto, taulu, 8, {QStringLiteral("x"), QStringLiteral("a]b")}), Virhe);
    EXPECT_EQ(Summat(taulu), (QStringList{"1000.00", "-1.00"}));

    // With a single name no journal is added, but the sums are still divided: the divisor is
    // independent of the number of journals. 1000 / 8 is 125.00, and -12.5 cents rounds to -0.12.
    JaaBudjetti(*istunto, taulu, 8, {QStringLiteral("x")});
    EXPECT_EQ(Summat(taulu), (QStringList{"125.00", "-0.12"}));
    EXPECT_EQ(PaivakirjaTaulut(istunto->db()).size(), 1);
}

TEST_F(BudjettiJako, IkkunaJaAvaus)
{
    // The window and the command find the session through this global pointer, and the name of its
    // first journal through AsetaPvk, so both are set before the window is made.
    AsetaAvoinIstunto(istunto.get());
    istunto->AsetaPvk(taulu);
    {
        formBudjetti w;
        EXPECT_EQ(w.gridPvkNimet->rowCount(), 12);
        w.textKuita->setText(QStringLiteral("19"));   // the grid stops at 18; OK refuses the count
        EXPECT_EQ(w.gridPvkNimet->rowCount(), 18);
        EXPECT_EQ(w.Nimet()[1], QStringLiteral("helmikuu 2009"));
        EXPECT_EQ(w.Nimet()[17], QStringLiteral("kesäkuu 2009"));
    }
    // Only a period whose newest journal is 01 is split.
    istunto->db().Suorita(QStringLiteral("CREATE TABLE \"pvk02_helmikuu\" (x TEXT)"));
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Luo tilikausi, jossa on vain yksi päiväkirja"));
        AvaaBudjetinJako();
    }
    // The fixture is about to destroy the session, so the global pointer must not go on pointing
    // to it.
    AsetaAvoinIstunto(nullptr);
}

}  // namespace
