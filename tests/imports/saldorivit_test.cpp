// Balances into one voucher: the DOS balance file and a chart's closing balances.
#include "tuonti_apu.h"
#include "sumea.h"

#include "imports/saldorivit.h"
#include "imports/tuontiera.h"

namespace {

// Unwraps a successful read. A TuontiVirhe is recorded as a non-fatal failure with its message,
// and the test goes on with an empty batch.
Tuontiera Era(const Lukutulos& t)
{
    if (auto* v = std::get_if<TuontiVirhe>(&t)) ADD_FAILURE() << v->Viesti().toStdString();
    return std::holds_alternative<Tuontiera>(t) ? std::get<Tuontiera>(t) : Tuontiera{};
}

// One "debet|kredit|selite|summa" string per row, in batch order. The amount is printed with six
// significant digits, so 1500.50 shows as 1500.5.
QStringList Kuvaus(const Tuontiera& e)
{
    QStringList l;
    for (const TuontiRivi& t : e.rivit)
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(t.rivi[kDebet].toString(), t.rivi[kKredit].toString(), t.rivi[kSelite1].toString())
                 .arg(t.rivi[kSumma].toDouble());
    return l;
}

TEST(DosSaldot, TiedostonTilitJaRajaus)
{
    // The first line is the number of accounts, then each account takes two lines, number and
    // balance, with a point or a comma as the decimal mark. 1700 (zero) and 29995 (-0.004, under
    // half a cent) give no row, and neither does 3000 under the default choices, though its 12.00
    // is not zero.
    const QByteArray sld = "7\r\n1910\r\n1500.50\r\n2871\r\n-1500,50\r\n1700\r\n0.00\r\n3000\r\n12.00\r\n"
                           "12\r\n3.10\r\n29995\r\n-0,004\r\n29996\r\n-2\r\n";
    SaldoValinnat v;
    v.paivamaara = QStringLiteral("1.1.2026");
    const Tuontiera e = Era(LueDosSaldot(sld, "a.sld", v, [](const QString& t) {
        return t == QStringLiteral("1910") ? QStringLiteral("Pankki") : QString();
    }));
    EXPECT_EQ(Kuvaus(e), QStringList({"1910|****|Pankki|1500.5", "****|2871||1500.5", "12|****||3.1", "****|29996||2"}));
    EXPECT_EQ(e.rivit[0].rivi[kPaivamaara].toString(), "1.1.2026");
    EXPECT_EQ(e.rivit[1].lahdeRivi, 4);
    for (const TuontiRivi& t : e.rivit) EXPECT_EQ(t.saanto, NumeroSaanto::Saldotosite);

    const struct { const char* nimi; QByteArray tavut; qint64 rivi; } virheet[] = {
        {"lyhyt", "3\r\n1910\r\n1.00\r\n2871\r\n", 4},
        {"maara", "kolme\r\n", 1},
        {"saldo", "1\r\n1910\r\n12x\r\n", 3},
        {"tyhja", "", 1},
    };
    for (const auto& t : virheet) {
        SCOPED_TRACE(t.nimi);
        const Lukutulos r = LueDosSaldot(t.tavut, "a.sld", v, nullptr);
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(r));
        EXPECT_EQ(std::get<TuontiVirhe>(r).rivi, t.rivi);
    }
}

class Loppusaldot : public TuontiTesti {};

// Another period's chart: opening 100, month credits 30 and 20 give 50.
TEST_F(Loppusaldot, TilikartastaTositteeksi)
{
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_helmikuu"));
    // 100 - 30 - 20.000000000007 leaves 49.999999999993, which must come out as 50.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100, [01_kredit] = 30, [02_kredit] = 20.000000000007 "
                                "WHERE Tilinumero = '1910'"));
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavauskredit = 0.004 WHERE Tilinumero = '3000'"));
    const auto kartta = db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    SaldoValinnat v;
    // With the limits off, 3000 can be missing from the result only because its 0.004 rounds to
    // zero cents.
    v.rajaus = false;
    Tuontiera e = Era(LueLoppusaldot(kartta, "b.qop", v));
    EXPECT_EQ(Kuvaus(e), QStringList({"1910|****|Tili 1910|50"}));
    // The batch was read before this reset and keeps its 50.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0, [01_kredit] = 0, "
                                "[02_kredit] = 0"));

    paivakirjat::Avaa(istunto(), QStringLiteral("pvk01_tammikuu"));
    LisaaRivi(istunto(), PvkRivi{});
    KirjaaTuontiera(istunto(), e);
    EXPECT_EQ(Numerot(), QStringList({"Tili 1910"}));  // the empty row overwritten, it had no number
    SaldotTasmaavat();

    // A NULL month sum is refused, not taken as zero. The error names the row by its place in the
    // query's order, counted from 1.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET [02_debet] = NULL WHERE Tilinumero = '4000'"));
    const Lukutulos puuttuu = LueLoppusaldot(db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero")),
                                             "b.qop", v);
    ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(puuttuu));
    EXPECT_EQ(std::get<TuontiVirhe>(puuttuu).rivi, 3);
}

TEST(DosSaldot, Sumea)
{
    // A batch counts as 0 here, so a successful read only has to finish, while an error must name
    // a line inside the mutated input.
    Sumenna({QByteArray("3\r\n1910\r\n1500.50\r\n2871\r\n-1500,50\r\n12\r\n3\r\n")}, [](const QByteArray& b) -> qint64 {
        const Lukutulos r = LueDosSaldot(b, "s.sld", SaldoValinnat{}, nullptr);
        return std::holds_alternative<TuontiVirhe>(r) ? std::get<TuontiVirhe>(r).rivi : 0;
    });
}

}  // namespace
