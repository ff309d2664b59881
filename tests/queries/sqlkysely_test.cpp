// The user's queries: the read-only runner, the old-dialect translator, the
// marks and the questions, the default query.
#include "hakukirjanpito.h"

#include "common/globals.h"
#include "platform/system/tekstitiedosto.h"
#include "queries/sql/jetsql.h"
#include "queries/sql/kyselyyhteys.h"
#include "queries/sql/sqlkysely.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray Tiiviste(const QString& polku)
{
    QFile f(polku);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class SqlTesti : public HakuTesti {
protected:
    void SetUp() override
    {
        HakuTesti::SetUp();
        LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"),
                   {{1, "1.3.2026", "", "a", "1910", "3000", 10.0},
                    {2, "2.3.2026", "", "b", "1910", "3000", 20.5},
                    {3, "3.3.2026", "", "c", "1910", "3000", 1.0},
                    {4, "4.3.2026", "", "d", "4000", "1910", 7.0}});
        db().Suorita(QStringLiteral("UPDATE pvk03_maaliskuu SET Kustannuspaikka = CASE Tositenumero WHEN 1 THEN '10' "
                                    "WHEN 2 THEN '2' WHEN 3 THEN '100' END"));
    }
};

} // namespace

TEST_F(SqlTesti, VainLukuKieltaaMuutokset)
{
    const QString polku = kp.tietokantaPolku();
    istunto().db().Suorita(QStringLiteral("PRAGMA wal_checkpoint"));
    const QByteArray ennen = Tiiviste(polku);
    const char* kielletyt[] = {"DELETE FROM [pvk03_maaliskuu]",
                               "UPDATE Tilikartta SET Tilinnimi = 'x'",
                               "DROP TABLE Tilikartta",
                               "CREATE TABLE t (a)",
                               "ATTACH '/tmp/x' AS y",
                               "PRAGMA writable_schema=1",
                               "SELECT 1; DELETE FROM Tilikartta",
                               "WITH a AS (SELECT 1) DELETE FROM Tilikartta",
                               "INSERT INTO Tilikartta (Tilinumero) VALUES ('1')",
                               "SELECT load_extension('x')",
                               "BEGIN"};
    for (const char* k : kielletyt) {
        SCOPED_TRACE(k);
        try {
            AjaLukukysely(polku, QString::fromLatin1(k));
            ADD_FAILURE() << "ajettiin";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, kKieltoVirhe) << v.viesti.toStdString();
            EXPECT_EQ(v.viesti, kVainLukuViesti);
        }
    }
    EXPECT_EQ(Tiiviste(polku), ennen);
    EXPECT_EQ(istunto().db().Arvo(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Reading runs, a common table expression too; a Double column is told from an integer one.
    const KyselynTulos t = AjaLukukysely(
        polku, QStringLiteral("WITH s AS (SELECT Tositenumero, Summa FROM pvk03_maaliskuu) SELECT Tositenumero, Summa, "
                              "Summa * 2 AS k FROM s ORDER BY 1"));
    EXPECT_EQ(t.sarakkeet, (QStringList{"Tositenumero", "Summa", "k"}));
    EXPECT_EQ(t.rivit.size(), 4u);
    EXPECT_EQ(t.desimaali, (std::vector<bool>{false, true, true}));
    // "SELECT *" gives the journal's eleven fields, not its hidden order column.
    const KyselynTulos kaikki = AjaLukukysely(polku, QStringLiteral("SELECT * FROM pvk03_maaliskuu"));
    EXPECT_EQ(kaikki.sarakkeet.size(), 11);
    EXPECT_FALSE(kaikki.sarakkeet.contains(QStringLiteral("Rivijarjestys")));
}

TEST_F(SqlTesti, JetMurreKaannetaan)
{
    // The default query runs unchanged and orders the cost centres by their numeric value.
    gTyoKansio = kp.yritysKansio();
    AlustaSQLkysely1();
    const QStringList rivit = LueRivit(SqlKyselyTiedosto(1));
    ASSERT_EQ(rivit.size(), 12);
    EXPECT_EQ(rivit[9], QStringLiteral("cboKysely =  1 - Kustannuspaikkojen myynti"));
    EXPECT_EQ(KyselynListarivi(1), QStringLiteral(" 1 - Kustannuspaikkojen myynti"));
    EXPECT_EQ(KyselynListarivi(2), QStringLiteral(" 2 - (määrittämättä)"));
    const QString oletus = rivit[8].mid(QStringLiteral("txtKysely = ").size());
    const QString sql = KorvaaJarjestelmaMerkit(oletus, NykyisetJarjestelmaMerkit(QStringLiteral("pvk03_maaliskuu")), true);
    const KyselynTulos t = AjaLukukysely(kp.tietokantaPolku(), KaannaJetSql(sql));
    ASSERT_EQ(t.rivit.size(), 3u);
    EXPECT_EQ(t.rivit[0][0].toString(), QStringLiteral("2"));
    EXPECT_EQ(t.rivit[1][0].toString(), QStringLiteral("10"));
    EXPECT_EQ(t.rivit[2][0].toString(), QStringLiteral("100"));

    struct Tapaus {
        const char* jet;
        QVariant odotus;
    };
    const Tapaus tapaukset[] = {
        {"SELECT 'A' & 1 + 1", QStringLiteral("A2")},
        {"SELECT \"x\" & 'it''s & ok'", QStringLiteral("xit's & ok")},
        {"SELECT 'a' & Null & 'b'", QStringLiteral("ab")},
        {"SELECT #1/31/2026#", qint64(46053)},
        {"SELECT TOP 1 Tositenumero FROM pvk03_maaliskuu ORDER BY Tositenumero DESC", qint64(4)},
        {"SELECT DISTINCTROW Left([Selite1], 1) & Right('xyz', 2) FROM pvk03_maaliskuu WHERE Tositenumero = 2",
         QStringLiteral("byz")},
        {"SELECT InStr('abc', 'c')", qint64(3)},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.jet);
        const KyselynTulos r = AjaLukukysely(kp.tietokantaPolku(), KaannaJetSql(QString::fromLatin1(c.jet)));
        ASSERT_EQ(r.rivit.size(), 1u);
        EXPECT_EQ(r.rivit[0][0], c.odotus);
    }
    const std::pair<const char*, const char*> kielletyt[] = {
        {"TRANSFORM Sum(Summa) SELECT Debet FROM t GROUP BY Debet PIVOT Kredit", "TRANSFORM"},
        {"SELECT * INTO uusi FROM t", "SELECT … INTO"},
        {"SELECT * FROM t IN 'c:\\x.qop'", "IN '…'"},
        {"PARAMETERS a Text; SELECT 1", "PARAMETERS"},
        {"SELECT TOP 5 PERCENT * FROM t", "TOP n PERCENT"},
        {"SELECT InStr(1, 'a', 'b')", "InStr( kolmella argumentilla"},
        {"SELECT Format(Summa, '0.00') FROM t", "Format("},
    };
    for (const auto& [jet, muoto] : kielletyt) {
        SCOPED_TRACE(jet);
        try {
            KaannaJetSql(QString::fromUtf8(jet));
            ADD_FAILURE() << "käännettiin";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.viesti, QStringLiteral("Kyselyssä on Jet-muoto, jota ei voi suorittaa: ") +
                                      QString::fromUtf8(muoto) + QLatin1Char('.'));
        }
    }
    gTyoKansio.clear();
}

TEST(SqlMerkit, VastauksetJaJarjestelmaMerkit)
{
    std::array<QString, 3> v{QStringLiteral("3000"), QString(), QString()};
    int kysytty = 0;
    const auto kysy = [&](int i, const QString& oletus) {
        ++kysytty;
        return i == 1 ? QStringLiteral("%90x") : oletus;
    };
    // A stored answer is used without asking; "%12" is "%1" and "2"; an answer's system mark is expanded later.
    auto t = KorvaaVastaukset(QStringLiteral("Kredit = '%1' OR Debet = '%12' OR Selite1 = '%2'"), v, false, kysy);
    ASSERT_TRUE(t);
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(*t, QStringLiteral("Kredit = '3000' OR Debet = '30002' OR Selite1 = '%90x'"));
    JarjestelmaMerkit m{QStringLiteral("/yritys/"), QString(), QString(), QStringLiteral("pvk01_a")};
    EXPECT_EQ(KorvaaJarjestelmaMerkit(*t, m, true), QStringLiteral("Kredit = '3000' OR Debet = '30002' OR Selite1 = '/yritys/x'"));
    bool puuttuu = false;
    EXPECT_EQ(KorvaaJarjestelmaMerkit(QStringLiteral("[%93] %94 %95 %96"), m, false, &puuttuu),
              QStringLiteral("[%93] [pmk_summa_] [pmk_rivit_] 0"));
    EXPECT_TRUE(puuttuu);
    // Opened with a number every question is asked; an answer of its own mark is put in as it is.
    kysytty = 0;
    std::array<QString, 3> w{QStringLiteral("3000"), QString(), QString()};
    t = KorvaaVastaukset(QStringLiteral("%1"), w, true, [&](int, const QString& oletus) {
        ++kysytty;
        EXPECT_EQ(oletus, QStringLiteral("3000"));
        return QStringLiteral("%1");
    });
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(*t, QStringLiteral("%1"));
    // An empty answer (or a cancel) ends the run.
    std::array<QString, 3> tyhja{};
    EXPECT_FALSE(KorvaaVastaukset(QStringLiteral("%2"), tyhja, false, [](int, const QString&) { return QString(); }));
}
