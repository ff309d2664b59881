/*
 * Checks that rows inserted at a position, appended or deleted keep their place when the table is
 * read back in its own order. LisaaRivit adds empty rows at a position and returns their keys,
 * Nimea writes labels through those keys, and Jarjestys reads the labels back for comparison with
 * a list kept in the test. Keys are used straight after they are returned, since a later insertion
 * may move them. The order is compared again after reopening and compacting the database.
 */
#include "dbtesti.h"
#include <random>

namespace {

class Rivijarjestys : public DbTesti {
protected:
    void SetUp() override
    {
        // The base class must run first, because the table is created through its db.
        DbTesti::SetUp();
        // The last argument gives the table its hidden Rivijarjestys column, without which
        // LisaaRivit refuses the table.
        db->LuoTaulu("pvk01_tammikuu", PaivakirjanKentat(), true);
    }

    // Appends rows through the recordset, each with its Selite1.
    void Lisaa(const QStringList& selitteet)
    {
        Tietue rs(*db, "pvk01_tammikuu");
        for (const QString& s : selitteet) {
            rs.AddNew();
            rs.AsetaArvo("Selite1", s);
            rs.Update();
        }
    }

    // Selite1 of every row in the table's order, as the recordset walks it.
    QStringList Jarjestys()
    {
        QStringList t;
        // The table is opened as such, with no ORDER BY, so the order tested is the one the
        // recordset itself gives.
        Tietue rs(*db, "pvk01_tammikuu", TietueTyyppi::Taulu);
        for (; !rs.Eof(); rs.MoveNext()) t << rs.Arvo("Selite1").toString();
        return t;
    }

    // Labels rows by key in the order the keys come: three keys with the prefix "alku" become
    // alku1, alku2 and alku3. Call it before the next LisaaRivit, which may move keys and leave
    // these pointing at other rows.
    void Nimea(const std::vector<qint64>& avaimet, const QString& etuliite)
    {
        int i = 0;
        for (qint64 a : avaimet)
            db->Suorita("UPDATE pvk01_tammikuu SET Selite1 = ? WHERE Rivijarjestys = ?",
                        {etuliite + QString::number(++i), a});
    }
};

}  // namespace

TEST_F(Rivijarjestys, LisaysAlkuunKeskelleJaLoppuunSailyyAvatessaJaTiivistaessa)
{
    Lisaa({"a", "b", "c", "d"});
    EXPECT_EQ(Jarjestys(), QStringList({"a", "b", "c", "d"}));

    // Positions count from zero over the rows present at that moment. After this call alku1 to
    // alku3, a and b take 0 to 4, so "c" is at 5; after the next there are ten rows, and 10 is one
    // past the last.
    Nimea(db->LisaaRivit("pvk01_tammikuu", 0, 3), "alku");
    Nimea(db->LisaaRivit("pvk01_tammikuu", 5, 3), "keski");  // before "c"
    Nimea(db->LisaaRivit("pvk01_tammikuu", 10, 3), "loppu");  // after the last row
    const QStringList odotettu = {"alku1",  "alku2", "alku3", "a",      "b",      "keski1", "keski2",
                                  "keski3", "c",     "d",     "loppu1", "loppu2", "loppu3"};
    EXPECT_EQ(Jarjestys(), odotettu);
    // The new rows are empty apart from what the caller writes.
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Tositenumero IS NULL AND Summa IS NULL").toInt(),
              13);

    db->Suorita("DELETE FROM pvk01_tammikuu WHERE Selite1 IN ('b', 'keski2')");
    QStringList ilman = odotettu;
    ilman.removeAll("b");
    ilman.removeAll("keski2");
    EXPECT_EQ(Jarjestys(), ilman);

    // A plain INSERT appends too.
    db->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES ('sql')");
    ilman << "sql";
    Uudelleen();
    EXPECT_EQ(Jarjestys(), ilman);
    db->Tiivista();
    EXPECT_EQ(Jarjestys(), ilman);
    Uudelleen();
    EXPECT_EQ(Jarjestys(), ilman);

    // The table has 12 rows here (13 less 2 deleted, plus 1), so 99 lies beyond the end and is an
    // argument error. A count of zero is no error and gives no keys.
    EXPECT_EQ(VirheNumero([&] { db->LisaaRivit("pvk01_tammikuu", 99, 1); }), virhe::VirheellinenArgumentti);
    EXPECT_TRUE(db->LisaaRivit("pvk01_tammikuu", 1, 0).empty());
}

TEST_F(Rivijarjestys, ToistuvaLisaysSamaanKohtaanSiirtaaAvaimiaKunVaiRakoLoppuu)
{
    Lisaa({"a", "b"});
    // Each round puts three rows right before "b", until the gap between
    // the neighbours is used up and the keys after them move up.
    QStringList odotettu = {"a"};
    for (int kierros = 0; kierros < 12; ++kierros) {
        // "b" is left out of the list until the end, so the list's size is the position of "b": 1
        // in the first round, 4 in the second, 34 in the last.
        const qint64 paikka = odotettu.size();
        const auto avaimet = db->LisaaRivit("pvk01_tammikuu", paikka, 3);
        ASSERT_EQ(avaimet.size(), 3u);
        Nimea(avaimet, QStringLiteral("k%1_").arg(kierros));
        for (int i = 1; i <= 3; ++i) odotettu << QStringLiteral("k%1_%2").arg(kierros).arg(i);
    }
    odotettu << "b";
    EXPECT_EQ(Jarjestys(), odotettu);
}

TEST_F(Rivijarjestys, LauseellaLisatytRivitIlmanRakojaSaavatRakoaTarvittaessa)
{
    // Plain INSERTs take keys one apart: there is no gap anywhere.
    QStringList odotettu;
    for (int i = 0; i < 40; ++i) {
        odotettu << QStringLiteral("r%1").arg(i);
        db->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES (?)", {odotettu.last()});
    }
    // Each position counts the rows added by the earlier entries. {11, 2} therefore lands between
    // u0_1 and u0_2, just placed from 10 on, and {31, 1} between u3_1 and u3_2.
    struct Lisays {
        qint64 paikka;
        int maara;
    } lisaykset[] = {{10, 3}, {11, 2}, {0, 1}, {30, 4}, {31, 1}, {47, 2}};
    int kierros = 0;
    for (const Lisays& l : lisaykset) {
        SCOPED_TRACE(l.paikka);
        Nimea(db->LisaaRivit("pvk01_tammikuu", l.paikka, l.maara), QStringLiteral("u%1_").arg(kierros));
        for (int i = 0; i < l.maara; ++i) odotettu.insert(l.paikka + i, QStringLiteral("u%1_%2").arg(kierros).arg(i + 1));
        ++kierros;
        EXPECT_EQ(Jarjestys(), odotettu);
    }
}

TEST_F(Rivijarjestys, TauluIlmanJarjestystaLuetaanLisaysjarjestyksessa)
{
    // No order column is asked for here. The numbers go in unsorted, so a reading sorted by
    // Tilinumero would not pass.
    db->LuoTaulu("Tilikartta", {{"Tilinumero", Kenttatyyppi::Teksti, 8}, {"Tilinnimi", Kenttatyyppi::Teksti, 30}});
    for (const char* n : {"3000", "1000", "2000"}) db->Suorita("INSERT INTO Tilikartta (Tilinumero) VALUES (?)", {n});
    Tietue rs(*db, "Tilikartta", TietueTyyppi::Taulu);
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext()) t << rs.Arvo(0).toString();
    EXPECT_EQ(t, QStringList({"3000", "1000", "2000"}));
    EXPECT_EQ(VirheNumero([&] { db->LisaaRivit("Tilikartta", 0, 1); }), virhe::VirheellinenToiminto);
}

// Random insertions (at the front, in dense and sparse regions, at the end),
// plain SQL appends and deletions keep exactly the order of a list model.
TEST_F(Rivijarjestys, SatunnaisetLisayksetJaPoistotSailyttavatJarjestyksen)
{
    QStringList malli;
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 satunnainen(20261214);
    int nimiLaskuri = 0;
    // The counter never goes back, so names are unique and a DELETE by Selite1 removes exactly one
    // row.
    auto uusiNimi = [&] { return QStringLiteral("r%1").arg(++nimiLaskuri); };
    for (int i = 0; i < 40; ++i) {  // dense keys: plain SQL appends take largest + 1
        const QString s = uusiNimi();
        db->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES (?)", {s});
        malli << s;
    }
    for (int kierros = 0; kierros < 400; ++kierros) {
        // 0 inserts at the front, 1 to 5 at a random position, 6 and 7 delete, 8 and 9 append.
        // With an empty model a deletion turns into an append.
        const int valinta = int(satunnainen() % 10);
        if (valinta < 6) {
            // The + 1 lets the position equal the row count, which inserts after the last row.
            const qint64 paikka = valinta == 0 ? 0 : qint64(satunnainen() % (malli.size() + 1));
            const int n = 1 + int(satunnainen() % 5);
            const auto avaimet = db->LisaaRivit("pvk01_tammikuu", paikka, n);
            ASSERT_EQ(int(avaimet.size()), n);
            for (int i = 0; i < n; ++i) {
                const QString s = uusiNimi();
                db->Suorita("UPDATE pvk01_tammikuu SET Selite1 = ? WHERE Rivijarjestys = ?", {s, avaimet[i]});
                malli.insert(paikka + i, s);
            }
        } else if (valinta < 8 && !malli.isEmpty()) {
            const QString s = malli.takeAt(int(satunnainen() % malli.size()));
            db->Suorita("DELETE FROM pvk01_tammikuu WHERE Selite1 = ?", {s});
        } else {
            const QString s = uusiNimi();
            db->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES (?)", {s});
            malli << s;
        }
        if (kierros % 50 == 0) {
            ASSERT_EQ(Jarjestys(), malli) << "kierros " << kierros;
        }
    }
    Uudelleen();
    db->Tiivista();
    EXPECT_EQ(Jarjestys(), malli);
}
