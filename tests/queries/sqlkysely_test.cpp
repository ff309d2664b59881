// The user's queries: the read-only runner, the old-dialect translator, the
// marks and the questions, the default query.
#include "hakukirjanpito.h"

#include "common/globals.h"
#include "platform/system/tekstitiedosto.h"
#include "queries/sql/jetsql.h"
#include "platform/db/lukukysely.h"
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
                               "BEGIN",
                               // Functions a report does not need: a tokenizer pointer, the
                               // engine's introspection.
                               "SELECT hex(fts3_tokenizer('simple'))",
                               "SELECT fts3_tokenizer('simple', x'4141414141414141')",
                               "SELECT sqlite_compileoption_used('ENABLE_FTS3')",
                               "SELECT 1; -- x\nDELETE FROM Tilikartta",
                               "SELECT 1; /* x */ UPDATE Tilikartta SET Tilinnimi = 'x'"};
    for (const char* k : kielletyt) {
        SCOPED_TRACE(k);
        try {
            AjaLukukysely(polku, QString::fromLatin1(k));
            ADD_FAILURE() << "ajettiin";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::PaivitysEiMahdollinen) << v.viesti.toStdString();
            EXPECT_EQ(v.viesti, kVainLukuViesti);
        }
    }
    EXPECT_EQ(Tiiviste(polku), ennen);
    EXPECT_EQ(istunto().db().Arvo(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // What a report needs runs: blanks and comments after the last statement,
    // the engine's scalar, aggregate, window and date functions, the program's own.
    const struct {
        const char* sql;
        QVariant arvo;
    } ajettavat[] = {
        {"SELECT 1; -- x", 1},
        {"SELECT 1; /* x */", 1},
        {"SELECT 1 -- x", 1},
        {"SELECT 1;;  \n -- x\n /* y */ ;", 1},
        {"SELECT count(*) FROM pvk03_maaliskuu", 4},
        {"SELECT round(sum(Summa), 1) FROM pvk03_maaliskuu", 38.5},
        {"SELECT max(r) FROM (SELECT row_number() OVER (ORDER BY Summa) AS r FROM pvk03_maaliskuu)", 4},
        {"SELECT strftime('%Y', date('2026-03-01', '+1 month'))", QStringLiteral("2026")},
        {"SELECT upper(substr(coalesce(NULL, 'abc'), 2)) || abs(-2)", QStringLiteral("BC2")},
        {"SELECT Nz(NULL, 5) + Val('12,5') + iif(1, 1, 0)", 18},
        {"SELECT datevalue('1.1.2024')", 45292},
    };
    for (const auto& a : ajettavat) {
        SCOPED_TRACE(a.sql);
        try {
            const KyselynTulos r = AjaLukukysely(polku, QString::fromUtf8(a.sql));
            ASSERT_EQ(r.rivit.size(), 1u);
            EXPECT_EQ(r.rivit[0][0].toString(), a.arvo.toString());
        } catch (const Virhe& v) {
            ADD_FAILURE() << v.viesti.toStdString();
        }
    }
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

// A query that never ends is stopped when the watch says so, and a result too
// large to show is stopped at the limit; the connection is closed either way.
TEST_F(SqlTesti, LoputonKyselyKeskeytyyJaSuuriTulosRajataan)
{
    const QString polku = kp.tietokantaPolku();
    const QString loputon =
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
    int kysytty = 0;
    KyselynValvonta valvonta;
    valvonta.jatketaanko = [&] { return ++kysytty < 3; };
    try {
        AjaLukukysely(polku, loputon, valvonta);
        ADD_FAILURE() << "ei keskeytetty";
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::Keskeytetty);
        EXPECT_EQ(v.viesti, kKeskeytettyViesti);
    }
    EXPECT_EQ(kysytty, 3);

    KyselynValvonta raja;
    raja.soluja = 100;
    try {
        AjaLukukysely(polku, QStringLiteral("WITH RECURSIVE c(x, y) AS (SELECT 1, 2 UNION ALL SELECT x + 1, y FROM c) "
                                            "SELECT x, y FROM c"),
                      raja);
        ADD_FAILURE() << "ei rajattu";
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::LiianSuuriTulos);
        EXPECT_TRUE(v.viesti.contains(QStringLiteral("liian suuri"))) << v.viesti.toStdString();
    }
    // Within the limit the result comes whole.
    EXPECT_EQ(AjaLukukysely(polku, QStringLiteral("SELECT * FROM pvk03_maaliskuu"), raja).rivit.size(), 4u);
}

// Queries that ran for minutes past a stop or filled the memory: each ends at
// the first stop answer of the watch (asked also from inside a long LIKE), or
// at once at the value limit, which follows the result limit (a row of n
// columns gets a share of it for each value): the engine refuses to make a
// larger value (printf gives Null for one, a concatenation fails), so no
// value or row past the result limit is ever made.
TEST_F(SqlTesti, RaskaatKyselytPysahtyvatJaMuistiPysyyRajassa)
{
    enum Loppu { Keskeytetty, Rajattu };
    const struct {
        const char* sql;
        qint64 tavuja;   // the result limit; 0 the default
        Loppu loppu;
    } tapaukset[] = {
        // A LIKE with a long pattern over a long text.
        {"SELECT like('*' || printf('%.*c', 1000, 'a') || 'b', printf('%.*c', 4000000, 'a'))", 0, Keskeytetty},
        {"SELECT like(printf('%.*c', 1000, '*') || 'b', printf('%.*c', 30000000, 'a'))", 0, Rajattu},
        // A recursive query that doubles a string: cut to stay under the
        // limit it runs on until stopped; uncut it meets the limit.
        {"WITH RECURSIVE r(s) AS (SELECT 'x' UNION ALL SELECT substr(s || s, 1, 8000000) FROM r) SELECT count(*) FROM r",
         0, Keskeytetty},
        {"WITH RECURSIVE r(s) AS (SELECT 'x' UNION ALL SELECT s || s FROM r) SELECT length(s) FROM r", 0, Rajattu},
        // One value past the limit, three of them, and three wide ones that
        // together pass the limit.
        {"SELECT printf('%.*c', 20000000, 'x')", 0, Rajattu},
        {"SELECT printf('%.*c', 20000000, 'x') AS a, printf('%.*c', 20000000, 'y') AS b, "
         "printf('%.*c', 20000000, 'z') AS c",
         0, Rajattu},
        {"SELECT printf('%.*c', 6000000, 'x') AS a, printf('%.*c', 6000000, 'y') AS b, printf('%.*c', 6000000, 'z') AS c",
         12 << 20, Rajattu},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sql);
        KyselynValvonta valvonta;
        if (t.tavuja) valvonta.tavuja = t.tavuja;
        int kysytty = 0;
        valvonta.jatketaanko = [&] { return ++kysytty < 1; };
        try {
            const KyselynTulos r = AjaLukukysely(kp.tietokantaPolku(), QString::fromLatin1(t.sql), valvonta);
            // Ended by itself: no value past the limit of its share.
            EXPECT_EQ(t.loppu, Rajattu);
            for (const QVariantList& rivi : r.rivit)
                for (const QVariant& arvo : rivi)
                    EXPECT_LE(arvo.toString().size(), valvonta.tavuja / qMax<qsizetype>(rivi.size(), 1));
        } catch (const Virhe& v) {
            if (t.loppu == Keskeytetty) {
                EXPECT_EQ(v.numero, virhe::Keskeytetty) << v.viesti.toStdString();
            }
            else
                EXPECT_TRUE(v.numero == virhe::LiianSuuriTulos || v.numero == virhe::Keskeytetty) << v.viesti.toStdString();
            if (v.numero == virhe::LiianSuuriTulos) {
                EXPECT_TRUE(v.viesti.startsWith(QStringLiteral("Kyselyn "))) << v.viesti.toStdString();
            }
        }
        // Nothing ran on after the stop answer.
        EXPECT_LE(kysytty, 1);
    }
    // A field wider than any value may be is refused before the engine
    // starts filling it (it cannot be stopped while it fills), whichever way
    // the width is given.
    for (const char* sql : {"SELECT printf('%.*c', 999999999, 'x')", "SELECT format('%999999999d', 1)",
                            "SELECT printf('%s%*s', 'a', -999999999, 'b')", "SELECT 1 WHERE printf('%.999999999f', 1) IS NULL"}) {
        SCOPED_TRACE(sql);
        try {
            AjaLukukysely(kp.tietokantaPolku(), QString::fromLatin1(sql));
            ADD_FAILURE() << "ei rajattu";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::LiianSuuriTulos) << v.viesti.toStdString();
        }
    }
    // Under the limits a wide value comes whole, and printf works as the
    // engine's own.
    const KyselynTulos r = AjaLukukysely(kp.tietokantaPolku(), QStringLiteral("SELECT printf('%.*c', 1000000, 'x')"));
    ASSERT_EQ(r.rivit.size(), 1u);
    EXPECT_EQ(r.rivit[0][0].toString().size(), 1000000);
    const KyselynTulos m = AjaLukukysely(
        kp.tietokantaPolku(), QStringLiteral("SELECT printf('%5.2f|%-4s|%d%%|%q', 3.14159, 'ab', 7, 'it''s'), format('%03d', 5), "
                                             "printf(NULL), printf('%s')"));
    ASSERT_EQ(m.rivit.size(), 1u);
    EXPECT_EQ(m.rivit[0][0].toString(), QStringLiteral(" 3.14|ab  |7%|it''s"));
    EXPECT_EQ(m.rivit[0][1].toString(), QStringLiteral("005"));
    EXPECT_TRUE(m.rivit[0][2].isNull());
    EXPECT_EQ(m.rivit[0][3].toString(), QString());
}
