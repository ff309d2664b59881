#include "dbtesti.h"

namespace {

struct Rivi {
    int tosite;
    const char* selite;
    const char* debet;
    double summa;
};

class Tietueet : public DbTesti {
protected:
    void SetUp() override
    {
        DbTesti::SetUp();
        db->LuoTaulu("pvk01_tammikuu", PaivakirjanKentat(), true);
        const Rivi rivit[] = {
            {1, "Myynti", "1910", 100.0},      {1, "Myynti", "3000", -100.0},    {2, "O'Brien Oy", "4000", 50.5},
            {2, "Ostot \"tammi\"", "1910", -50.5}, {3, "ABC-kauppa", "1700", 12.0}, {4, "Äijä", "2939", 7.0},
        };
        Tietue rs(*db, "pvk01_tammikuu");
        for (const Rivi& r : rivit) {
            rs.AddNew();
            rs.AsetaArvo("Tositenumero", r.tosite);
            rs.AsetaArvo("Paivamaara", "1.1.2024");
            rs.AsetaArvo("Selite1", r.selite);
            rs.AsetaArvo("Debet", r.debet);
            rs.AsetaArvo("Summa", r.summa);
            rs.AsetaArvo("Tunniste", "");
            rs.Update();
        }
    }
};

QStringList Selitteet(Tietue& rs)
{
    QStringList t;
    if (rs.RecordCount() == 0) return t;
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) t << rs.Arvo("selite1").toString();
    return t;
}

}  // namespace

TEST_F(Tietueet, SiirtyminenPaissaJaKirjanmerkitMuokkaustenJalkeen)
{
    Tietue rs(*db, "pvk01_tammikuu", TietueTyyppi::Taulu);
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(rs.KenttienMaara(), 11);
    EXPECT_EQ(rs.Taulu(), "pvk01_tammikuu");
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);

    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_EQ(VirheNumero([&] { rs.Arvo(0); }), virhe::EiNykyistaTietuetta);
    EXPECT_EQ(VirheNumero([&] { rs.MovePrevious(); }), virhe::EiNykyistaTietuetta);
    rs.MoveNext();
    EXPECT_EQ(rs["Selite1"].toString(), "Myynti");

    rs.MoveLast();
    EXPECT_EQ(rs[7].toString(), "2939");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(VirheNumero([&] { rs.MoveNext(); }), virhe::EiNykyistaTietuetta);
    EXPECT_EQ(VirheNumero([&] { rs.Bookmark(); }), virhe::EiNykyistaTietuetta);

    rs.SetAbsolutePosition(2);
    rs.Move(2);
    EXPECT_EQ(rs["selite1"].toString(), "ABC-kauppa");
    rs.Move(-10);
    EXPECT_TRUE(rs.Bof());

    // A bookmark keeps its row while rows are inserted before it and others deleted.
    rs.SetAbsolutePosition(4);
    const Kirjanmerkki abc = rs.Bookmark();
    db->LisaaRivit("pvk01_tammikuu", 1, 2);
    rs.SetAbsolutePosition(0);
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(rs["Selite1"].toString(), "Myynti");  // the deleted row's neighbour
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 7);
    rs.SetBookmark(abc);
    EXPECT_EQ(rs["Selite1"].toString(), "ABC-kauppa");
    EXPECT_EQ(rs.AbsolutePosition(), 5);

    // Editing another row leaves the bookmark on its row; a deleted row's bookmark fails.
    rs.SetAbsolutePosition(0);
    const Kirjanmerkki tyhja = rs.Bookmark();
    rs.Edit();
    rs.AsetaArvo("Selite1", "Lisätty");
    rs.Update();
    rs.SetBookmark(abc);
    EXPECT_EQ(rs["Selite1"].toString(), "ABC-kauppa");
    rs.SetBookmark(tyhja);
    EXPECT_EQ(rs["Selite1"].toString(), "Lisätty");
    rs.Delete();
    EXPECT_EQ(VirheNumero([&] { rs.SetBookmark(tyhja); }), virhe::TietuePoistettu);
    EXPECT_EQ(VirheNumero([&] { rs.Arvo(0); }), virhe::EiNykyistaTietuetta);

    // An empty recordset is at both ends.
    db->LuoTaulu("Tyhja", {{"A", Kenttatyyppi::Long, 0}});
    Tietue tyhjaRs(*db, "Tyhja");
    EXPECT_TRUE(tyhjaRs.Eof());
    EXPECT_TRUE(tyhjaRs.Bof());
    EXPECT_EQ(VirheNumero([&] { tyhjaRs.MoveFirst(); }), virhe::EiNykyistaTietuetta);
}

TEST_F(Tietueet, HakuehdotLoytavatOikeanRivin)
{
    Tietue rs(*db, "pvk01_tammikuu");
    struct Tapaus {
        const char* ehto;
        int ensimmainen;  // position found by FindFirst, -1 for no match
        int viimeinen;    // by FindLast
    } tapaukset[] = {
        {"Debet = '1910'", 0, 3},
        {"debet = 1910", 0, 3},
        {"[Debet] = \"1910\" AND Summa < 0", 3, 3},
        {"Selite1 = 'O''Brien Oy'", 2, 2},
        {"Selite1 = 'Ostot \"tammi\"'", 3, 3},
        {"Selite1 = \"Ostot \"\"tammi\"\"\"", 3, 3},
        {"selite1 = 'myynti'", 0, 1},
        {"Selite1 LIKE 'abc*'", 4, 4},
        {"Selite1 Like '*[!a-z]*' AND NOT Selite1 LIKE 'O*'", 4, 5},
        {"Debet LIKE '#9##'", 0, 5},
        {"(Summa >= 50 OR Summa <= -100) AND Tositenumero <> 2", 0, 1},
        {"Summa > -0.5 AND Summa < 13", 4, 5},
        {"Selite2 Is Null", 0, 5},
        {"Selite2 Is Not Null", -1, -1},
        {"Tunniste = ''", 0, 5},
        {"Selite1 > 'Z'", 5, 5},
        {"Tositenumero = 9", -1, -1},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        rs.SetAbsolutePosition(1);
        rs.FindFirst(t.ehto);
        EXPECT_EQ(rs.NoMatch(), t.ensimmainen < 0);
        EXPECT_EQ(rs.AbsolutePosition(), t.ensimmainen < 0 ? 1 : t.ensimmainen);  // no match: stays
        rs.FindLast(t.ehto);
        EXPECT_EQ(rs.AbsolutePosition(), t.viimeinen < 0 ? 1 : t.viimeinen);
    }

    rs.FindFirst("Debet = '1910'");
    rs.FindNext("Debet = '1910'");
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.FindNext("Debet = '1910'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.FindPrevious("Debet = '1910'");
    EXPECT_EQ(rs.AbsolutePosition(), 0);

    for (const char* huono : {"Debet = ", "Debet = 'auki", "(Summa > 1", "Summa > #1.1.2024#", "Debet Is 5"}) {
        SCOPED_TRACE(huono);
        EXPECT_EQ(VirheNumero([&] { rs.FindFirst(huono); }), virhe::Syntaksivirhe);
    }
    EXPECT_EQ(VirheNumero([&] { rs.FindFirst("EiKenttaa = 1"); }), virhe::TuntematonNimi);
}

TEST_F(Tietueet, NullJaTyhjaTekstiPysyvatErillaan)
{
    Tietue rs(*db, "pvk01_tammikuu");
    rs.MoveFirst();
    EXPECT_TRUE(rs["Selite2"].isNull());
    EXPECT_FALSE(rs["Tunniste"].isNull());
    EXPECT_EQ(rs["Tunniste"].toString(), "");
    rs.Edit();
    rs.AsetaArvo("Selite2", "");
    rs.AsetaArvo("Tunniste", QVariant());
    rs.Update();
    rs.Requery();
    EXPECT_FALSE(rs["Selite2"].isNull());
    EXPECT_TRUE(rs["Tunniste"].isNull());
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Selite2 = ''").toInt(), 1);
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Tunniste IS NULL").toInt(), 1);
}

TEST_F(Tietueet, LiianPitkaTekstiTorjutaanTietueessaJaLauseessa)
{
    Tietue rs(*db, "pvk01_tammikuu");
    rs.MoveFirst();
    rs.Edit();
    EXPECT_EQ(VirheNumero([&] { rs.AsetaArvo("Debet", "123456789"); }), virhe::KenttaLiianPieni);
    EXPECT_EQ(VirheNumero([&] { rs.AsetaArvo("Summa", "abc"); }), virhe::TyyppimuunnosVirhe);
    EXPECT_EQ(VirheNumero([&] { rs.AsetaArvo("Tositenumero", 3e10); }), virhe::Ylivuoto);
    rs.AsetaArvo("Debet", "12345678");
    rs.Update();
    EXPECT_EQ(VirheNumero([&] {
                  db->Suorita("UPDATE pvk01_tammikuu SET Selite1 = ? WHERE Tositenumero = 1", {QString(31, 'x')});
              }),
              virhe::KenttaLiianPieni);
    EXPECT_EQ(VirheNumero([&] { db->Suorita("INSERT INTO pvk01_tammikuu (Tunniste) VALUES ('ab')"); }),
              virhe::KenttaLiianPieni);
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE length(Selite1) > 30").toInt(), 0);
    EXPECT_EQ(VirheNumero([&] { rs.Update(); }), virhe::EiMuokkaustilaa);
    EXPECT_EQ(VirheNumero([&] { rs.AsetaArvo(0, 1); }), virhe::EiMuokkaustilaa);
    EXPECT_EQ(VirheNumero([&] { rs.Arvo("EiOle"); }), virhe::EiKokoelmassa);
}

TEST_F(Tietueet, LisaysMuokkausJaPeruutus)
{
    Tietue rs(*db, "pvk01_tammikuu");
    rs.SetAbsolutePosition(2);
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), MuokkausTila::Lisataan);
    rs.AsetaArvo("Selite1", "Uusi");
    EXPECT_EQ(rs["Selite1"].toString(), "Uusi");  // the row being added
    rs.Update();
    EXPECT_EQ(rs.AbsolutePosition(), 2);           // the current row stays
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs.AbsolutePosition(), 6);           // appended at the end
    EXPECT_EQ(Selitteet(rs).last(), "Uusi");

    rs.MoveFirst();
    rs.Edit();
    rs.AsetaArvo("Selite1", "Peruttu");
    rs.CancelUpdate();
    EXPECT_EQ(rs["Selite1"].toString(), "Myynti");
    rs.Edit();
    rs.AsetaArvo(5, "Muutettu");
    rs.MoveNext();  // moving forgets the edit
    rs.MovePrevious();
    EXPECT_EQ(rs["Selite1"].toString(), "Myynti");

    // Changes made by statements show when the row is read next.
    db->Suorita("UPDATE pvk01_tammikuu SET Selite1 = 'Lauseella' WHERE Selite1 = 'Myynti'");
    EXPECT_EQ(rs["Selite1"].toString(), "Lauseella");

    // A rolled-back edit does not stay in the recordset's cache.
    {
        Tapahtuma t(*db);
        rs.Edit();
        rs.AsetaArvo("Selite1", "Kesken");
        rs.Update();
        EXPECT_EQ(rs["Selite1"].toString(), "Kesken");
    }
    EXPECT_EQ(rs["Selite1"].toString(), "Lauseella");
}

TEST_F(Tietueet, KyselynTietueJaPaivitettavyys)
{
    // A SELECT over one table is updatable and keeps its own order.
    Tietue rs(*db, "SELECT Selite1 AS Teksti, Summa, Debet FROM pvk01_tammikuu AS p WHERE Summa > ? ORDER BY Summa DESC",
              TietueTyyppi::Dynaset, {0});
    EXPECT_TRUE(rs.Paivitettava());
    EXPECT_EQ(rs.Taulu(), "pvk01_tammikuu");
    ASSERT_EQ(rs.KenttienMaara(), 3);
    EXPECT_EQ(rs.KentanNimi(0), "Teksti");
    EXPECT_EQ(rs.KentanTiedot(0).koko, 30);
    auto tekstit = [&] {
        QStringList t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) t << rs["teksti"].toString();
        return t;
    };
    EXPECT_EQ(tekstit(), QStringList({"Myynti", "O'Brien Oy", "ABC-kauppa", "Äijä"}));
    rs.FindFirst("Teksti LIKE 'abc*'");
    const Kirjanmerkki abc = rs.Bookmark();
    rs.Edit();
    rs.AsetaArvo("Teksti", "ABC Oy");
    rs.Update();
    EXPECT_EQ(db->Arvo("SELECT Selite1 FROM pvk01_tammikuu WHERE Debet = '1700'").toString(), "ABC Oy");
    rs.AddNew();
    rs.AsetaArvo("Teksti", "Kyselystä");
    rs.AsetaArvo("Summa", 1);
    rs.Update();
    EXPECT_EQ(tekstit(), QStringList({"Myynti", "O'Brien Oy", "ABC Oy", "Äijä", "Kyselystä"}));
    rs.SetBookmark(abc);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    // The table got the row at its end.
    Tietue taulu(*db, "pvk01_tammikuu");
    taulu.MoveLast();
    EXPECT_EQ(taulu["Selite1"].toString(), "Kyselystä");

    // Every field of SELECT * but the hidden order column; a WHERE with our functions.
    Tietue kaikki(*db, "SELECT * FROM [pvk01_tammikuu] WHERE Left(Debet, 1) = '1'");
    EXPECT_TRUE(kaikki.Paivitettava());
    EXPECT_EQ(kaikki.KenttienMaara(), 11);
    EXPECT_EQ(kaikki.RecordCount(), 3);

    // Grouping, joins and snapshots are read-only copies.
    Tietue ryhmat(*db, "SELECT Debet, sum(Summa) AS Yht FROM pvk01_tammikuu GROUP BY Debet ORDER BY Debet");
    EXPECT_FALSE(ryhmat.Paivitettava());
    EXPECT_EQ(ryhmat.Taulu(), "");
    EXPECT_EQ(ryhmat.KentanTiedot(1).tyyppi, Kenttatyyppi::Double);
    ryhmat.FindFirst("Debet = '1910'");
    EXPECT_DOUBLE_EQ(ryhmat["Yht"].toDouble(), 49.5);
    EXPECT_EQ(VirheNumero([&] { ryhmat.Edit(); }), virhe::PaivitysEiMahdollinen);
    Tietue liitos(*db, "SELECT a.Selite1 FROM pvk01_tammikuu a, pvk01_tammikuu b "
                       "WHERE a.Rivijarjestys = b.Rivijarjestys");
    EXPECT_FALSE(liitos.Paivitettava());
    EXPECT_EQ(liitos.RecordCount(), 7);
    Tietue kuva(*db, "pvk01_tammikuu", TietueTyyppi::Snapshot);
    EXPECT_EQ(kuva.RecordCount(), 7);
    EXPECT_EQ(VirheNumero([&] { kuva.AddNew(); }), virhe::PaivitysEiMahdollinen);

    // A table name that the database does not have is refused before any statement.
    EXPECT_EQ(VirheNumero([&] { Tietue x(*db, "pvk01_tammikuu; DROP TABLE pvk01_tammikuu"); }), virhe::TauluaEiLoydy);
    EXPECT_TRUE(db->OnkoTaulu("pvk01_tammikuu"));
}

// A run of appends in one transaction asks the engine for the largest key
// only once; rows that anything else appended meanwhile, on this connection
// or, between transactions, on another, must still come before the next row.
TEST_F(Tietueet, LisaysSaaAvaimenMuidenLisaamienRivienJalkeen)
{
    Tietue rs(*db, "pvk01_tammikuu");
    auto lisaa = [](Tietue& t, const char* selite) {
        t.AddNew();
        t.AsetaArvo("Selite1", selite);
        t.Update();
        return t.LastModified();
    };
    {
        Tapahtuma t(*db);
        const qint64 a = lisaa(rs, "A");
        db->Suorita("INSERT INTO pvk01_tammikuu (Selite1, Rivijarjestys) VALUES ('Lause', ?)", {a + 5000});
        EXPECT_GT(lisaa(rs, "B"), a + 5000);
        Tietue toinen(*db, "pvk01_tammikuu");
        lisaa(toinen, "C");
        lisaa(rs, "D");
        db->LisaaRivit("pvk01_tammikuu", rs.RecordCount() + 2, 1);  // an empty row at the end
        lisaa(rs, "E");
        t.Vahvista();
    }
    {
        Tapahtuma t(*db);
        lisaa(rs, "F");
        t.Vahvista();
    }
    {
        auto muu = Tietokanta::Avaa(Polku());
        Tietue m(*muu, "pvk01_tammikuu");
        lisaa(m, "G");
    }
    {
        Tapahtuma t(*db);
        lisaa(rs, "H");
        lisaa(rs, "Peruttu");
    }  // rolled back
    lisaa(rs, "I");
    Tietue luku(*db, "pvk01_tammikuu");
    EXPECT_EQ(Selitteet(luku).mid(6),
              QStringList({"A", "Lause", "B", "C", "D", "", "E", "F", "G", "I"}));
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu").toInt(), 16);
}

// Rows are read in blocks that keep each text once and make its QString when
// it is first asked for: every value must still come back as it was written,
// in blocks that hold both repeated and differing texts of equal length,
// across block borders in both directions, and after changes by statements.
TEST_F(Tietueet, TekstitPalaavatSellaisinaanLohkojenYli)
{
    db->Suorita("DELETE FROM pvk01_tammikuu");
    const QString pitka = QStringLiteral("Ääkkönen € 😀 ") + QString(16, QChar(u'ö'));  // 30 UTF-16 units
    ASSERT_EQ(pitka.size(), 30);
    auto selite1 = [&](int i) -> QVariant {
        if (i % 11 == 0) return QVariant();
        if (i % 7 == 0) return QString("");
        if (i % 5 == 0) return pitka;
        return i % 3 ? QStringLiteral("sama") : QStringLiteral("ero%1").arg(i % 10);
    };
    const int n = 1300;
    {
        Tapahtuma t(*db);
        Tietue rs(*db, "pvk01_tammikuu");
        for (int i = 0; i < n; ++i) {
            rs.AddNew();
            rs.AsetaArvo("Tositenumero", i);
            rs.AsetaArvo("Selite1", selite1(i));
            rs.AsetaArvo("Selite2", i % 2 ? "sama" : "samb");
            rs.AsetaArvo("Summa", i * 0.5);
            rs.Update();
        }
        t.Vahvista();
    }
    // The engine got the texts as they were (length in characters).
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Selite1 = ?", {pitka}).toInt(),
              db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE length(Selite1) = 29").toInt());
    Tietue rs(*db, "pvk01_tammikuu", TietueTyyppi::Taulu);
    ASSERT_EQ(rs.RecordCount(), n);
    auto tarkista = [&](int i) {
        ASSERT_EQ(rs.AbsolutePosition(), i);
        const QVariant odotettu = selite1(i);
        const QVariant v = rs["Selite1"];
        EXPECT_EQ(v.isNull(), odotettu.isNull()) << i;
        EXPECT_EQ(v.toString(), odotettu.toString()) << i;
        EXPECT_EQ(rs["Selite1"].toString(), odotettu.toString()) << i;  // asked again
        EXPECT_EQ(rs["Selite2"].toString(), i % 2 ? "sama" : "samb") << i;
        EXPECT_EQ(rs["Tositenumero"].toInt(), i) << i;
        EXPECT_DOUBLE_EQ(rs["Summa"].toDouble(), i * 0.5) << i;
    };
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) tarkista(i);
    rs.MoveLast();
    for (int i = n - 1; !rs.Bof(); rs.MovePrevious(), --i) tarkista(i);
    for (int i : {1299, 0, 512, 511, 1024, 777}) {
        rs.SetAbsolutePosition(i);
        tarkista(i);
    }
    // A statement changes a row of the block at hand.
    rs.SetAbsolutePosition(600);
    const QVariant ennen = rs["Selite2"];
    db->Suorita("UPDATE pvk01_tammikuu SET Selite2 = 'Lauseella' WHERE Tositenumero = 600");
    EXPECT_EQ(ennen.toString(), "samb");
    EXPECT_EQ(rs["Selite2"].toString(), "Lauseella");
}

// Delete leaves no current row; the move after it lands on the neighbour, and
// when the last row of all went, at EOF or BOF instead of failing.
TEST_F(Tietueet, PoistonJalkeenSiirrytaanNaapuriinMyosViimeisenRivinJalkeen)
{
    Tietue rs(*db, "pvk01_tammikuu");
    rs.MoveLast();
    rs.Delete();
    EXPECT_EQ(VirheNumero([&] { rs.Arvo(0); }), virhe::EiNykyistaTietuetta);
    rs.MovePrevious();
    EXPECT_EQ(rs["Selite1"].toString(), "ABC-kauppa");

    int poistettu = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rs.Delete();
        ++poistettu;
    }
    EXPECT_EQ(poistettu, 5);
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu").toInt(), 0);
    rs.FindFirst("Debet = '1910'");  // nothing to search
    EXPECT_TRUE(rs.NoMatch());
    rs.FindLast("Debet = '1910'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(VirheNumero([&] { rs.MoveNext(); }), virhe::EiNykyistaTietuetta);

    // The same from the back.
    rs.AddNew();
    rs.Update();
    rs.MoveLast();
    rs.Delete();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
}

// A row deleted between Edit and Update, by a statement or by another
// program, is not written back: Update fails and adds no row.
TEST_F(Tietueet, PaivitysPoistetulleRivilleEpaonnistuu)
{
    Tietue rs(*db, "pvk01_tammikuu");
    auto muu = Tietokanta::Avaa(Polku());
    const std::function<void()> poistajat[] = {
        [&] { db->Suorita("DELETE FROM pvk01_tammikuu WHERE Selite1 = 'Myynti' AND Summa > 0"); },
        [&] { muu->Suorita("DELETE FROM pvk01_tammikuu WHERE Selite1 = 'Äijä'"); },
    };
    int rivit = 6;
    for (const auto& poista : poistajat) {
        rs.Requery();
        rs.FindFirst("Selite1 = 'Myynti' AND Summa > 0 OR Selite1 = 'Äijä'");
        ASSERT_FALSE(rs.NoMatch());
        rs.Edit();
        rs.AsetaArvo("Selite1", "Haamu");
        poista();
        --rivit;
        EXPECT_EQ(VirheNumero([&] { rs.Update(); }), virhe::TietuePoistettu);
        rs.CancelUpdate();
        EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu").toInt(), rivit);
        EXPECT_EQ(db->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Selite1 = 'Haamu'").toInt(), 0);
    }
}

// A recordset whose database was closed fails with 3420 on every read and
// write, whatever it holds in memory; the closed connection holds no lock.
TEST_F(Tietueet, SuljetunTietokannanTietueEpaonnistuuSiististi)
{
    Tietue dynaset(*db, "pvk01_tammikuu");
    Tietue kuva(*db, "pvk01_tammikuu", TietueTyyppi::Snapshot);
    dynaset.MoveFirst();
    kuva.MoveFirst();
    EXPECT_EQ(dynaset["Selite1"].toString(), "Myynti");  // the block is in memory
    db->Aloita();
    db->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES ('Kesken')");
    db->Sulje();
    for (Tietue* rs : {&dynaset, &kuva}) {
        const std::function<void()> toimet[] = {
            [&] { rs->Arvo(0); },
            [&] { rs->Arvo("Selite1"); },
            [&] { rs->FindFirst("Debet = '1910'"); },
            [&] { rs->Requery(); },
            [&] { rs->Edit(); },
            [&] { rs->AddNew(); },
            [&] { rs->Delete(); },
        };
        for (const auto& toimi : toimet) EXPECT_EQ(VirheNumero(toimi), virhe::ObjektiEiKelpaa);
    }
    EXPECT_EQ(VirheNumero([&] { db->Vahvista(); }), virhe::ObjektiEiKelpaa);
    // The open transaction was rolled back, not left holding the file.
    auto muu = Tietokanta::Avaa(Polku());
    muu->AsetaOdotus(100);
    EXPECT_EQ(muu->Suorita("INSERT INTO pvk01_tammikuu (Selite1) VALUES ('Toinen')"), 1);
    EXPECT_EQ(muu->Arvo("SELECT count(*) FROM pvk01_tammikuu WHERE Selite1 = 'Kesken'").toInt(), 0);
}

TEST_F(Tietueet, HakuehdonValiJaIsNullFunktiona)
{
    Tietue rs(*db, "pvk01_tammikuu");
    struct Tapaus {
        const char* ehto;
        int ensimmainen;
        int viimeinen;
    } tapaukset[] = {
        {"Debet BETWEEN '1700' AND '1910'", 0, 4},
        {"(Debet BETWEEN '2000' AND '3999') OR (Debet BETWEEN '4000' AND '4000')", 1, 5},
        {"Debet NOT BETWEEN '1000' AND '3999'", 2, 2},
        {"Summa BETWEEN -50.5 AND 12 AND Tositenumero > 2", 4, 5},
        {"Selite2 BETWEEN 'a' AND 'z'", -1, -1},
        {"ISNULL([Selite2]) AND [Debet] = '4000'", 2, 2},
        {"IsNull(Selite1)", -1, -1},
        {"NOT ISNULL([Tunniste]) AND [Summa] = 7", 5, 5},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        rs.SetAbsolutePosition(1);
        rs.FindFirst(t.ehto);
        EXPECT_EQ(rs.AbsolutePosition(), t.ensimmainen < 0 ? 1 : t.ensimmainen);
        rs.FindLast(t.ehto);
        EXPECT_EQ(rs.AbsolutePosition(), t.viimeinen < 0 ? 1 : t.viimeinen);
    }
    // Anything left over is an error, never a criteria that matches all.
    for (const char* huono : {"Debet = '1910' x", "Debet = '1910')", "Debet = '1910' AND", "Debet BETWEEN '1'",
                              "Debet BETWEEN '1' OR '2'", "ISNULL(Debet", "Summa = 12,5", "[Debet = 1"}) {
        SCOPED_TRACE(huono);
        EXPECT_EQ(VirheNumero([&] { rs.FindFirst(huono); }), virhe::Syntaksivirhe);
    }

    // A date field compares with a date text as dates.
    db->LuoTaulu("Paivat", {{"Pvm", Kenttatyyppi::Paivays, 0}});
    db->Suorita("INSERT INTO Paivat (Pvm) VALUES ('2024-01-05'), ('2024-02-10'), ('2023-12-31')");
    Tietue p(*db, "Paivat");
    for (const auto& [ehto, paikka] : std::vector<std::pair<const char*, int>>{
             {"Pvm = '5.1.2024'", 0}, {"Pvm > '9.1.2024'", 1}, {"Pvm < '1.1.2024'", 2},
             {"Pvm BETWEEN '1.2.2024' AND '29.2.2024'", 1}}) {
        SCOPED_TRACE(ehto);
        p.FindFirst(ehto);
        EXPECT_FALSE(p.NoMatch());
        EXPECT_EQ(p.AbsolutePosition(), paikka);
    }
}

// A clone of a statement with bound values walks the same rows on its own
// cursor: the original's current row stays.
TEST_F(Tietueet, KlooniKulkeeOmallaKohdistimellaan)
{
    Tietue rs(*db, "SELECT Selite1, Summa FROM pvk01_tammikuu WHERE Summa > ? ORDER BY Summa", TietueTyyppi::Dynaset,
              {10});
    rs.MoveLast();
    const Kirjanmerkki viimeinen = rs.Bookmark();
    auto klooni = rs.Clone();
    EXPECT_EQ(Selitteet(*klooni), QStringList({"ABC-kauppa", "O'Brien Oy", "Myynti"}));
    EXPECT_EQ(rs.Bookmark(), viimeinen);
    EXPECT_EQ(rs["Selite1"].toString(), "Myynti");
}

// A row written by a statement is taken in by its key alone: appended past
// the last key, an existing key changes only the values read, a key that
// lies among the others (or a recordset over a query) reads all keys again,
// and a key with no row adds nothing.
TEST_F(Tietueet, KirjoitettuRiviOtetaanMukaanAvaimella)
{
    Tietue rs(*db, "pvk01_tammikuu");
    rs.MoveLast();
    const qint64 viimeinen = rs.Bookmark();
    rs.MoveFirst();
    const qint64 ensimmainen = rs.Bookmark();

    db->Suorita("INSERT INTO pvk01_tammikuu (Selite1, Rivijarjestys) VALUES ('Uusi', ?)", {viimeinen + 100});
    rs.RiviKirjoitettu(viimeinen + 100);
    EXPECT_EQ(rs.RecordCount(), 7);
    EXPECT_EQ(rs.Bookmark(), ensimmainen);  // the current row stays
    rs.MoveLast();
    EXPECT_EQ(rs.Arvo("Selite1").toString(), "Uusi");

    db->Suorita("UPDATE pvk01_tammikuu SET Selite1 = 'Muutettu' WHERE Rivijarjestys = ?", {ensimmainen});
    rs.RiviKirjoitettu(ensimmainen);
    EXPECT_EQ(rs.RecordCount(), 7);
    rs.MoveFirst();
    EXPECT_EQ(rs.Arvo("Selite1").toString(), "Muutettu");

    db->Suorita("INSERT INTO pvk01_tammikuu (Selite1, Rivijarjestys) VALUES ('Väliin', ?)", {ensimmainen + 1});
    rs.RiviKirjoitettu(ensimmainen + 1);
    EXPECT_EQ(Selitteet(rs).mid(0, 2), QStringList({"Muutettu", "Väliin"}));

    rs.RiviKirjoitettu(viimeinen + 5000);  // no such row
    EXPECT_EQ(rs.RecordCount(), 8);

    Tietue kysely(*db, "SELECT * FROM pvk01_tammikuu WHERE Summa > 0");
    const qint64 ennen = kysely.RecordCount();
    db->Suorita("INSERT INTO pvk01_tammikuu (Summa, Rivijarjestys) VALUES (5, ?)", {viimeinen + 200});
    kysely.RiviKirjoitettu(viimeinen + 200);
    EXPECT_EQ(kysely.RecordCount(), ennen + 1);

    // At the end past the last row the recordset stays at its end.
    Tietue lopussa(*db, "pvk01_tammikuu");
    lopussa.MoveLast();
    lopussa.MoveNext();
    ASSERT_TRUE(lopussa.Eof());
    db->Suorita("INSERT INTO pvk01_tammikuu (Selite1, Rivijarjestys) VALUES ('Loppu', ?)", {viimeinen + 300});
    lopussa.RiviKirjoitettu(viimeinen + 300);
    EXPECT_TRUE(lopussa.Eof());
    EXPECT_EQ(lopussa.RecordCount(), 10);
}

// Rows another connection appends to a table (a work table a worker fills
// while a grid shows it): with the engine's own keys 1..n the new keys are
// taken in without being read, each row then read by its key; keys with a
// gap among them are read, only the new ones. The current row stays.
TEST_F(Tietueet, RivejaLisattyToisestaYhteydesta)
{
    db->LuoTaulu("Tyo", {{"Teksti", Kenttatyyppi::Teksti, 50}}, true);
    for (int i = 1; i <= 3; ++i) db->Suorita("INSERT INTO Tyo (Teksti) VALUES (?)", {QString("r%1").arg(i)});
    Tietue rs(*db, "Tyo");
    rs.MoveLast();
    const qint64 viimeinen = rs.Bookmark();
    auto toinen = Tietokanta::Avaa(Polku());
    for (int i = 4; i <= 6; ++i) toinen->Suorita("INSERT INTO Tyo (Teksti) VALUES (?)", {QString("r%1").arg(i)});
    rs.RivejaLisatty(6);
    EXPECT_EQ(rs.RecordCount(), 6);
    EXPECT_EQ(rs.Bookmark(), viimeinen);
    rs.SetAbsolutePosition(5);
    EXPECT_EQ(rs.Arvo("Teksti").toString(), "r6");
    EXPECT_EQ(rs.Bookmark(), 6);

    toinen->Suorita("INSERT INTO Tyo (Teksti, Rivijarjestys) VALUES ('kaukana', 100)");
    toinen->Suorita("INSERT INTO Tyo (Teksti) VALUES ('perassa')");
    rs.RivejaLisatty(8);
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    QStringList rivit;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) rivit << QString("%1 %2").arg(rs.Bookmark()).arg(rs.Arvo("Teksti").toString());
    EXPECT_EQ(rivit, QStringList({"1 r1", "2 r2", "3 r3", "4 r4", "5 r5", "6 r6", "100 kaukana", "101 perassa"}));
}

// A query over one table of the temporary schema is a live recordset like
// one over a stored table: values changed by statements show on the next
// read without reading the rows again; a snapshot of it stays a copy.
TEST_F(Tietueet, ValiaikaisenTaulunKyselyOnElava)
{
    db->Suorita("CREATE TEMP TABLE Apu (Tili TEXT, Saldo DOUBLE)");
    for (int i = 0; i < 5; ++i) db->Suorita("INSERT INTO temp.Apu VALUES (?, ?)", {QString::number(1000 + i), i});
    Tietue elava(*db, "SELECT * FROM temp.Apu ORDER BY rowid");
    Tietue kopio(*db, "SELECT * FROM temp.Apu ORDER BY rowid", TietueTyyppi::Snapshot);
    EXPECT_TRUE(elava.Paivitettava());
    EXPECT_FALSE(kopio.Paivitettava());
    ASSERT_EQ(elava.RecordCount(), 5);
    db->Suorita("UPDATE temp.Apu SET Saldo = 99 WHERE Tili = '1003'");
    elava.SetAbsolutePosition(3);
    kopio.SetAbsolutePosition(3);
    EXPECT_EQ(elava.Arvo("Saldo").toDouble(), 99);
    EXPECT_EQ(kopio.Arvo("Saldo").toDouble(), 3);
    elava.FindFirst("Tili = '1004'");
    EXPECT_FALSE(elava.NoMatch());
    EXPECT_EQ(elava.AbsolutePosition(), 4);
}
