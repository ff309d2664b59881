#include "dbtesti.h"

#include "platform/db/avainviipaleet.h"
#include "platform/db/lukija.h"
#include "platform/db/viipalelukija.h"

#include <optional>

namespace {

using Viipaleittain = DbTesti;

template <class L>
QString RiviTekstina(const L& l)
{
    QStringList t;
    for (int i = 0; i < l.Sarakkeita(); ++i)
        t << QString::fromLatin1(l.Arvo(i).typeName()) << QString::number(int(l.Tyyppi(i)))
          << QString::number(l.OnNull(i)) << QString::number(l.OnLuku(i)) << QString::number(l.Luku(i), 'g', 17)
          << QString::number(l.Kokonaisluku(i)) << QString::fromUtf8(l.Utf8(i).data(), qsizetype(l.Utf8(i).size()))
          << l.Teksti(i) << l.Arvo(i).toString();
    return t.join(QLatin1Char('|'));
}

QStringList Viipaleista(Tietokanta& db, const Viipalelukija::Kysely& k, bool edelle, qint64* viipaleita = nullptr)
{
    QStringList rivit;
    Viipalelukija l(db, k, edelle);
    while (l.Seuraava()) rivit << RiviTekstina(l);
    if (viipaleita) *viipaleita = l.Viipaleita();
    return rivit;
}

// Rows of every kind of value, 9000 of them (several slices), with a key
// column `k` of numbers, texts in the Finnish collation's order, Nulls and
// many equal values, under an index as a journal's voucher number has one.
void LuoTaulu(Tietokanta& db)
{
    db.Suorita(QStringLiteral("CREATE TABLE T (k INTEGER, a, b TEXT COLLATE SUOMI, Rivijarjestys INTEGER PRIMARY KEY)"));
    db.Suorita(QStringLiteral(
        "INSERT INTO T (k, a, b, Rivijarjestys) WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
        "WHERE n < 9000) SELECT CASE n % 7 WHEN 0 THEN NULL WHEN 1 THEN 'Ä' || (n % 5) WHEN 2 THEN 'a' || (n % 3) "
        "ELSE n % 50 END, CASE n % 9 WHEN 0 THEN NULL WHEN 1 THEN n WHEN 2 THEN n * 10000000000 WHEN 3 THEN n + 0.25 "
        "WHEN 4 THEN '12abc' WHEN 5 THEN ' 7.5' WHEN 6 THEN 'äö ' || n WHEN 7 THEN x'00ff41' ELSE 1e300 * n END, "
        "'x' || n, n * 1024 FROM r"));
    db.Suorita(QStringLiteral("CREATE INDEX T_k ON T (k)"));
}

}  // namespace

// The slices give every row once, in the key's order, with every value read
// as a whole walk reads it: by the order column alone, and by a column of
// Nulls, texts and equal values with the order column after it.
TEST_F(Viipaleittain, LukeeKaikkiRivitKuinKokoLapikaynti)
{
    LuoTaulu(*db);
    const QString sarakkeet = QStringLiteral("k, a, b");
    struct Tapaus {
        QStringList avain;
        QString jarjestys;
    } tapaukset[] = {
        {{QStringLiteral("Rivijarjestys")}, QStringLiteral("Rivijarjestys")},
        {{QStringLiteral("k"), QStringLiteral("Rivijarjestys")}, QStringLiteral("k, Rivijarjestys")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.jarjestys.toStdString());
        QStringList kokonaan;
        for (Lukija l(*db, QStringLiteral("SELECT %1 FROM T ORDER BY %2").arg(sarakkeet, t.jarjestys)); l.Seuraava();)
            kokonaan << RiviTekstina(l);
        ASSERT_EQ(kokonaan.size(), 9000);
        for (const bool edelle : {false, true}) {
            SCOPED_TRACE(edelle);
            qint64 viipaleita = 0;
            const QStringList viipaleina =
                Viipaleista(*db, {sarakkeet, QStringLiteral("T"), t.avain, QStringLiteral("Rivijarjestys")}, edelle,
                            &viipaleita);
            EXPECT_GE(viipaleita, 5);
            ASSERT_EQ(viipaleina.size(), kokonaan.size());
            for (qsizetype i = 0; i < kokonaan.size(); ++i) ASSERT_EQ(viipaleina[i], kokonaan[i]) << i;
        }
    }
    // The connection is free again after a walk that read ahead.
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 9000);
    // An empty table gives no rows, with and without a bound.
    db->Suorita(QStringLiteral("DELETE FROM T"));
    for (const QString& raja : {QString(), QStringLiteral("Rivijarjestys")})
        for (const bool edelle : {false, true})
            EXPECT_TRUE(Viipaleista(*db, {sarakkeet, QStringLiteral("T"), {QStringLiteral("Rivijarjestys")}, raja}, edelle)
                            .isEmpty());
}

// Another connection saves while the walk is under way: between two slices
// its commit lands at once (a whole walk holds the file until its end, and
// the save is refused after its wait). The walk shows the rows present at
// its start, each as its slice read it.
TEST_F(Viipaleittain, TallennusMeneeLapiKeskenLukemisen)
{
    LuoTaulu(*db);
    db.reset();
    auto lukija = Tietokanta::Avaa(Polku(), true);
    auto toinen = Tietokanta::Avaa(Polku());
    toinen->AsetaOdotus(100);
    const auto tallenna = [&] {
        Tapahtuma t(*toinen);
        toinen->Suorita(QStringLiteral("UPDATE T SET b = 'muutettu' WHERE Rivijarjestys = 8900 * 1024"));
        toinen->Suorita(QStringLiteral("DELETE FROM T WHERE Rivijarjestys = 8950 * 1024"));
        toinen->Suorita(QStringLiteral("INSERT INTO T (k, a, b, Rivijarjestys) VALUES (1, 1, 'uusi', 9001 * 1024)"));
        toinen->Suorita(QStringLiteral("INSERT INTO T (k, a, b, Rivijarjestys) VALUES (1, 1, 'välissä', 8800 * 1024 + 1)"));
        t.Vahvista();
    };
    {
        // Today's whole walk: the save waits for the reader and is refused.
        Lukija l(*lukija, QStringLiteral("SELECT b FROM T ORDER BY Rivijarjestys"));
        ASSERT_TRUE(l.Seuraava());
        EXPECT_EQ(VirheNumero(tallenna), virhe::TiedostoaEiVoiLukita);
    }
    for (const bool edelle : {false, true}) {
        SCOPED_TRACE(edelle);
        Viipalelukija l(*lukija, {QStringLiteral("b"), QStringLiteral("T"), {QStringLiteral("Rivijarjestys")},
                                  QStringLiteral("Rivijarjestys")},
                        edelle);
        QStringList b;
        ASSERT_TRUE(l.Seuraava());
        b << l.Teksti(0);
        EXPECT_EQ(VirheNumero(tallenna), 0);
        while (l.Seuraava()) b << l.Teksti(0);
        EXPECT_EQ(b.size(), 9000 - 1 + 1);  // one removed, one put between two of them
        EXPECT_TRUE(b.contains(QStringLiteral("muutettu")));
        EXPECT_TRUE(b.contains(QStringLiteral("välissä")));
        EXPECT_FALSE(b.contains(QStringLiteral("uusi")));  // added after the start
        EXPECT_FALSE(b.contains(QStringLiteral("x8950")));
        // Put the rows back for the second walk.
        toinen->Suorita(QStringLiteral("DELETE FROM T WHERE b IN ('uusi', 'välissä')"));
        toinen->Suorita(QStringLiteral("INSERT INTO T (k, a, b, Rivijarjestys) VALUES (1, 1, 'x8950', 8950 * 1024)"));
    }
}

// A stop of the connection ends the walk also when it comes between two
// slices, when no statement of the connection runs for the engine to stop.
TEST_F(Viipaleittain, KeskeytysViipaleidenValissaLopettaa)
{
    LuoTaulu(*db);
    for (const bool edelle : {false, true}) {
        SCOPED_TRACE(edelle);
        Viipalelukija l(*db, {QStringLiteral("b"), QStringLiteral("T"), {QStringLiteral("Rivijarjestys")}, QString()},
                        edelle);
        ASSERT_TRUE(l.Seuraava());
        db->Keskeyta();
        int riveja = 1;
        EXPECT_NE(VirheNumero([&] {
                      while (l.Seuraava()) ++riveja;
                  }),
                  0);
        EXPECT_LT(riveja, 9000);
    }
    // A later walk of the same connection reads on.
    EXPECT_EQ(Viipaleista(*db, {QStringLiteral("b"), QStringLiteral("T"), {QStringLiteral("Rivijarjestys")}, QString()}, true)
                  .size(),
              9000);
}

// A copy of a table's rows into another table in slices of its key writes
// the same rows in the same order as one statement over the whole table:
// keys far apart, keys put between two, a slice's worth exactly and one
// more, one row, none. Between two slices the table is free: another
// connection's save lands at once, and the copy leaves out a row added
// after its start.
TEST_F(Viipaleittain, LisaysViipaleittainKuinYhdellaLauseella)
{
    LuoTaulu(*db);
    db->Suorita(QStringLiteral("INSERT INTO T (k, a, b, Rivijarjestys) SELECT k, a, 'välissä ' || b, Rivijarjestys + 1 "
                               "FROM T WHERE Rivijarjestys % 3072 = 0"));
    db->Suorita(QStringLiteral("CREATE TABLE K (k, a, b, r)"));
    const int viipale = Viipalelukija::kRivejaViipaleessa;
    const struct {
        const char* nimi;
        QString rajaus;  // the rows of T kept
        int viipaleita;
    } tapaukset[] = {
        // The slices grow while they are quick: 2 048, 4 096, 8 192 … rows.
        {"kaikki", QStringLiteral("1"), -1},
        {"viipaleen verran", QStringLiteral("Rivijarjestys % 1024 = 0 AND Rivijarjestys <= %1 * 1024").arg(viipale), 1},
        {"yksi yli", QStringLiteral("Rivijarjestys % 1024 = 0 AND Rivijarjestys <= %1 * 1024").arg(viipale + 1), 2},
        {"yksi", QStringLiteral("Rivijarjestys = 1024"), 1},
        {"ei yhtaan", QStringLiteral("0"), 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db->Suorita(QStringLiteral("CREATE TABLE L (k INTEGER, a, b TEXT, Rivijarjestys INTEGER PRIMARY KEY)"));
        db->Suorita(QStringLiteral("INSERT INTO L SELECT k, a, b, Rivijarjestys FROM T WHERE ") + t.rajaus);
        const QString ehto = QStringLiteral("(k IS NULL OR b LIKE ?)");
        const QString kokonaan = QStringLiteral("SELECT k, a, b, Rivijarjestys FROM L WHERE %1 ORDER BY Rivijarjestys").arg(ehto);
        QStringList odotus;
        for (const QVariantList& r : db->Rivit(kokonaan, {QStringLiteral("*1*")}))
            odotus << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString() + QLatin1Char('|') +
                          r.value(2).toString() + QLatin1Char('|') + r.value(3).toString();
        db->Suorita(QStringLiteral("DELETE FROM K"));
        Avainviipaleet v(*db, QStringLiteral("L"), QStringLiteral("Rivijarjestys"));
        const qint64 n = v.Suorita(
            QStringLiteral("INSERT INTO K SELECT k, a, b, Rivijarjestys FROM L WHERE %1 AND %2 ORDER BY Rivijarjestys")
                .arg(ehto, v.Ehto()),
            {QStringLiteral("*1*")});
        if (t.viipaleita >= 0)
            EXPECT_EQ(v.Viipaleita(), t.viipaleita);
        else
            EXPECT_GE(v.Viipaleita(), 3);
        QStringList saatu;
        for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT k, a, b, r FROM K ORDER BY rowid")))
            saatu << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString() + QLatin1Char('|') +
                         r.value(2).toString() + QLatin1Char('|') + r.value(3).toString();
        EXPECT_EQ(n, odotus.size());
        EXPECT_EQ(saatu, odotus);
        db->Suorita(QStringLiteral("DROP TABLE L"));
    }

    // Another connection saves between two slices: its commit lands at once.
    db.reset();
    auto lukija = Tietokanta::Avaa(Polku());
    auto toinen = Tietokanta::Avaa(Polku());
    toinen->AsetaOdotus(50);
    lukija->Suorita(QStringLiteral("DELETE FROM K"));
    Avainviipaleet v(*lukija, QStringLiteral("T"), QStringLiteral("Rivijarjestys"));
    int tallennettu = 0;
    const qint64 n = v.Suorita(QStringLiteral("INSERT INTO K SELECT k, a, b, Rivijarjestys FROM T WHERE %1").arg(v.Ehto()),
                               {}, [&] {
                                   if (v.Viipaleita() != 2) return;
                                   tallennettu = VirheNumero([&] {
                                       Tapahtuma tap(*toinen);
                                       toinen->Suorita(QStringLiteral("INSERT INTO T (b) VALUES ('uusi')"));
                                       tap.Vahvista();
                                   }) == 0 ? 1 : -1;
                               });
    EXPECT_EQ(tallennettu, 1);
    EXPECT_EQ(n, 9000 + 3000);
    EXPECT_EQ(lukija->Arvo(QStringLiteral("SELECT count(*) FROM K WHERE b = 'uusi'")).toInt(), 0);
    // A stop between two slices ends the copy.
    Avainviipaleet w(*lukija, QStringLiteral("T"), QStringLiteral("Rivijarjestys"));
    EXPECT_NE(VirheNumero([&] {
                  w.Suorita(QStringLiteral("INSERT INTO K SELECT k, a, b, Rivijarjestys FROM T WHERE %1").arg(w.Ehto()),
                            {}, [&] {
                                if (w.Viipaleita() == 1) lukija->Keskeyta();
                            });
              }),
              0);
    EXPECT_EQ(w.Viipaleita(), 1);
}
