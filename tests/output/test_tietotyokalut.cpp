/*
 * Exercises the data tools on real database files: table helpers, rebuilding a database, merging
 * CSV rows, inserting a row before another, and small journal services. A test builds tables in a
 * fresh TestiKirjanpito, calls the tool and compares the table's rows as text. Tools that take a
 * path open the file themselves, so the test's own connection is usually closed with suljeDb()
 * first and reopened by the next db(). Messages to the user are answered by SkriptatutVastaukset,
 * reported problems are collected by PulmaVahti, and the CSV window is replaced by a function.
 */
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "common/tekstit.h"
#include "output/csvyhdistys.h"
#include "output/leikepoyta.h"
#include "output/pikapalvelut.h"
#include "output/taulut.h"
#include "output/tietokannankorjaus.h"
#include "output/tietuemuokkaus.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/system/tekstitiedosto.h"
#include "kirjanpito.h"
#include "paivakirjankentat.h"
#include "skripti.h"

#include <QDate>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// Turns a table into one string per row in stored order, with fields joined by "|" and null shown
// as "-". The row (1, 'vanha', NULL, NULL) reads "1|vanha|-|-", while an empty text leaves nothing
// between the bars, so the two can be told apart.
QStringList Rivit(Tietokanta& db, const QString& taulu)
{
    QStringList tulos;
    Tietue rs(db, taulu, TietueTyyppi::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int i = 0; i < rs.KenttienMaara(); ++i)
            r << (rs.Arvo(i).isNull() ? QStringLiteral("-") : ArvoTekstiksi(rs.Arvo(i)));
        tulos << r.join(QLatin1Char('|'));
    }
    return tulos;
}

// Whole file as bytes, for checks that a database was kept or left byte for byte. A file that
// cannot be opened gives an empty array, which does not equal a real database.
QByteArray Tavut(const QString& polku)
{
    QFile f(polku);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Creates a journal and fills fields 0, 5 and 9 by position. With riveja = 3 the numbers are 3, 2,
// 1 and the sums 0, 1.25, 2.5, which lets a copy that sorted the rows be recognised.
void LisaaPaivakirja(Tietokanta& db, const QString& nimi, int riveja)
{
    db.LuoTaulu(nimi, PaivakirjanKentat(), true);
    Tietue rs(db, nimi);
    // One transaction around the loop keeps the rows in a single commit, made by Vahvista() after
    // the last one.
    Tapahtuma tx(db);
    for (int i = 0; i < riveja; ++i) {
        rs.AddNew();
        rs.AsetaArvo(0, riveja - i);  // numbers falling, so the stored order is not the numeric one
        rs.AsetaArvo(5, QStringLiteral("Rivi %1").arg(i));
        rs.AsetaArvo(9, 1.25 * i);
        rs.Update();
    }
    tx.Vahvista();
}

}  // namespace

// --- table helpers ---------------------------------------------------------------

TEST(Taulut, OnkoTauluJaPuuttuvaTiedosto)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("Omat_Makrot"), {{QStringLiteral("Kutsu"), Kenttatyyppi::Teksti, 10}});
    kp.suljeDb();
    // Table names are matched without regard to case: the table was created as Omat_Makrot.
    EXPECT_TRUE(fe_OnkoTaulu(kp.tietokantaPolku(), QStringLiteral("OMAT_MAKROT")));
    EXPECT_FALSE(fe_OnkoTaulu(kp.tietokantaPolku(), QStringLiteral("Puuttuva")));
    PulmaVahti vahti;
    // A missing file answers false like a missing table, but it is also reported as a problem.
    EXPECT_FALSE(fe_OnkoTaulu(kp.polku(QStringLiteral("ei_ole.qop")), QStringLiteral("Tilikartta")));
    EXPECT_EQ(vahti.naytot.size(), 1);
}

TEST(Taulut, OnkoTietueKohdalla)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("A"), Kenttatyyppi::Long, 0}}, true);
    Tietue tyhja(kp.db(), QStringLiteral("T"));
    // An empty table has no row to stand on, so the answer is false.
    EXPECT_FALSE(fe_OnkoTietueKohdalla(tyhja));
    kp.db().Suorita(QStringLiteral("INSERT INTO T (A) VALUES (1), (2)"));
    Tietue rs(kp.db(), QStringLiteral("T"));
    rs.MoveLast();
    rs.MoveNext();  // past the end: no current record
    EXPECT_TRUE(fe_OnkoTietueKohdalla(rs));
    // From past the end the cursor is put on the first row, value 1, and not back on the last one,
    // value 2.
    EXPECT_EQ(rs.Arvo(0).toInt(), 1);
}

// The copy from another database replaces a table of the same name; a
// failing copy leaves it; odd names travel quoted.
TEST(Taulut, KopioiTauluTietokannasta)
{
    TestiKirjanpito kp;
    // File, source table and target table have names with ', ] or ", characters that would end a
    // quoted name or text in SQL if they were passed on as they are.
    const QString toinen = kp.polku(QStringLiteral("TESTI/toinen'kausi.qop"));
    {
        // The block closes the source database before the copy opens the same file by its path.
        auto db = Tietokanta::Luo(toinen);
        db->LuoTaulu(QStringLiteral("pvk01_o]k'a"), PaivakirjanKentat(), true);
        // Number 2 is stored before 1, so a copy that sorted by number would fail the check for a
        // first row starting with "2|".
        db->Suorita(QStringLiteral("INSERT INTO \"pvk01_o]k'a\" (Tositenumero, Selite1) VALUES (2, 'b'), (1, 'a')"));
    }
    const QString uusi = QStringLiteral("zz_\"tuotu]'");
    ASSERT_TRUE(KopioiTauluTietokannasta(kp.db(), toinen, QStringLiteral("pvk01_o]k'a"), uusi));
    // The same copy again: the name must still exist once and hold two rows, not four.
    ASSERT_TRUE(KopioiTauluTietokannasta(kp.db(), toinen, QStringLiteral("pvk01_o]k'a"), uusi));
    EXPECT_EQ(kp.db().Taulut().count(uusi), 1);
    // The definition has to come along with the rows: the kept row order and the length 30 of a
    // text field.
    EXPECT_TRUE(kp.db().OnkoRivijarjestys(uusi));
    EXPECT_EQ(kp.db().KentanTiedot(uusi, QStringLiteral("Selite1")).koko, 30);
    const QStringList rivit = Rivit(kp.db(), uusi);
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("2|")));
    // A source table that is not there: false, and the old copy stays.
    EXPECT_FALSE(KopioiTauluTietokannasta(kp.db(), toinen, QStringLiteral("Puuttuu"), uusi));
    EXPECT_EQ(Rivit(kp.db(), uusi), rivit);
    // A source file that does not exist ends like a missing source table: false, with the earlier
    // copy untouched.
    EXPECT_FALSE(KopioiTauluTietokannasta(kp.db(), kp.polku(QStringLiteral("ei.qop")), QStringLiteral("x"), uusi));
    EXPECT_EQ(Rivit(kp.db(), uusi), rivit);
}

TEST(Taulut, TypografisetMerkit)
{
    // A curly single quote becomes ', a curly double quote becomes two of them and the en dash a
    // hyphen. ”” therefore turns into '''', which SQL reads as a text holding one quote. Plain
    // quotes and hyphens pass unchanged, as the next check shows.
    EXPECT_EQ(fe_KorvaaTypografisetMerkit(QStringLiteral("WHERE Nimi = ’O’’Brien’ AND x = ”” AND y – 1")),
              QStringLiteral("WHERE Nimi = 'O''Brien' AND x = '''' AND y - 1"));
    EXPECT_EQ(fe_KorvaaTypografisetMerkit(QStringLiteral("'a' \"b\" c-d")), QStringLiteral("'a' \"b\" c-d"));
    // Each parenthesis becomes a blank and the length stays at ten characters, hence two blanks
    // before "mk" and one after.
    EXPECT_EQ(fe_SallituksiKentannimeksi(QStringLiteral("Summa (mk)")), QStringLiteral("Summa  mk "));
}

// Numeric order falls back to plain order after the message when the field
// holds other values; the date order puts texts that are no dates first.
TEST(Taulut, PalautaTauluAakkostettuna)
{
    TestiKirjanpito kp;
    const std::vector<Kentta> kentat = {{QStringLiteral("Arvo"), Kenttatyyppi::Teksti, 20},
                                        {QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 20}};
    // Starts a case afresh: Kohde is empty and Tyo holds the given rows. A successful call removes
    // Tyo and a refused one leaves it, so either table is dropped only if it is there. The
    // connection is closed because the tool opens the file by path.
    auto luo = [&](const QString& arvot) {
        for (const QString& t : {QStringLiteral("Kohde"), QStringLiteral("Tyo")})
            if (kp.db().OnkoTaulu(t)) kp.db().PoistaTaulu(t);
        kp.db().LuoTaulu(QStringLiteral("Kohde"), kentat, true);
        kp.db().LuoTaulu(QStringLiteral("Tyo"), kentat, true);
        kp.db().Suorita(QStringLiteral("INSERT INTO Tyo (Arvo, Nimi) VALUES ") + arvot);
        kp.suljeDb();
    };
    // Takes the first field of each row of Kohde, which is the sorted result.
    auto arvot = [&] {
        QStringList l;
        for (const QString& r : Rivit(kp.db(), QStringLiteral("Kohde"))) l << r.section(QLatin1Char('|'), 0, 0);
        return l;
    };
    // As text the order would be 10, 100, 9; as numbers it is 9, 10, 100.
    luo(QStringLiteral("('10', 'a'), ('9', 'b'), ('100', 'c')"));
    se_PalautaTauluAakkostettuna(kp.tietokantaPolku(), QStringLiteral("Kohde"), QStringLiteral("Tyo"),
                                 QStringLiteral("Arvo"), QString(), QStringLiteral("NUMEERINEN"));
    EXPECT_EQ(arvot(), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // The work table is used up when its rows have been moved to the target.
    EXPECT_FALSE(kp.db().OnkoTaulu(QStringLiteral("Tyo")));

    // "x9" is no number. The fallback order is ascending text even though a falling numeric order
    // was asked for: 10, 100, x9.
    luo(QStringLiteral("('10', 'a'), ('x9', 'b'), ('100', 'c')"));
    {
        // The scripted OK lives just for this block, so the later calls run without an answer
        // waiting.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("muitakin kuin numeerisia"));
        se_PalautaTauluAakkostettuna(kp.tietokantaPolku(), QStringLiteral("Kohde"), QStringLiteral("Tyo"),
                                     QStringLiteral("Arvo"), QStringLiteral("Nimi"), QStringLiteral("NUMEERINENLASKEVA"));
    }
    EXPECT_EQ(arvot(), (QStringList{QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("x9")}));

    // As text 2.1.2024 would come before 31.12.2023; as dates the order is reversed. "ei" cannot
    // be read as a date and goes first.
    luo(QStringLiteral("('2.1.2024', 'a'), ('ei', 'b'), ('31.12.2023', 'c')"));
    se_PalautaTauluAakkostettuna(kp.tietokantaPolku(), QStringLiteral("Kohde"), QStringLiteral("Tyo"),
                                 QStringLiteral("Arvo"), QString(), QStringLiteral("PÄIVÄMÄÄRÄ"));
    EXPECT_EQ(arvot(), (QStringList{QStringLiteral("ei"), QStringLiteral("31.12.2023"), QStringLiteral("2.1.2024")}));

    // A direction that is neither ASC nor DESC is refused and logged; nothing changes.
    luo(QStringLiteral("('b', 'a'), ('a', 'b')"));
    PulmaVahti vahti;
    se_PalautaTauluAakkostettuna(kp.tietokantaPolku(), QStringLiteral("Kohde"), QStringLiteral("Tyo"),
                                 QStringLiteral("Arvo"), QString(), QStringLiteral("ASC; DROP TABLE Kohde"));
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(kp.db().OnkoTaulu(QStringLiteral("Tyo")));
    // Reading Kohde here shows both that the table still exists and that no rows were moved into
    // it.
    EXPECT_TRUE(arvot().isEmpty());
}

TEST(Taulut, MuutaArvot)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("Teksti"), Kenttatyyppi::Teksti, 10},
                                          {QStringLiteral("Luku"), Kenttatyyppi::Long, 0},
                                          {QStringLiteral("Maara"), Kenttatyyppi::Double, 0}},
                     true);
    // The fourth value fills the row order column that the true argument adds to the table. Rivit
    // does not return it, so the expected rows have three fields.
    kp.db().Suorita(QStringLiteral("INSERT INTO T VALUES ('', 0, 1.5, 1), (NULL, NULL, NULL, 2), ('x''y', 5, 2, 3)"));
    kp.suljeDb();
    const QString p = kp.tietokantaPolku();
    // An empty search value matches both the empty text and null, which is why rows one and two
    // both become "tyhjä". The field name may differ in case.
    se_RsMuutaString(p, QStringLiteral("T"), QStringLiteral("teksti"), QString(), QStringLiteral("tyhjä"));
    // The searched text contains a quote, so it must reach the SQL intact to find the third row.
    se_RsMuutaString(p, QStringLiteral("T"), QStringLiteral("Teksti"), QStringLiteral("x'y"), QStringLiteral("z"));
    // For an integer field an empty search value matches 0 as well as null; the 5 in row three
    // stays.
    se_RsMuutaInteger(p, QStringLiteral("T"), QStringLiteral("Luku"), QString(), QStringLiteral("7"));
    // The number is given with a decimal comma and matches the stored 1.5. An empty new value
    // writes null, shown as "-".
    se_RsMuutaDouble(p, QStringLiteral("T"), QStringLiteral("Maara"), QStringLiteral("1,5"), QString());
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("T")),
              (QStringList{QStringLiteral("tyhjä|7|-"), QStringLiteral("tyhjä|7|-"), QStringLiteral("z|5|2")}));
}

// --- repair --------------------------------------------------------------------------

TEST(Korjaus, RakentaaUudelleenJaSailyttaaAlkuperaisen)
{
    TestiKirjanpito kp;
    // The tables cover different risks: a journal whose order is not numeric, a zz_ work table
    // that is to be dropped, a table without rows whose field length must survive, and a counter
    // with gaps.
    LisaaPaivakirja(kp.db(), QStringLiteral("pvk01_tammi"), 50);
    LisaaPaivakirja(kp.db(), QStringLiteral("zz_pvk01_tammi"), 3);
    kp.db().LuoTaulu(QStringLiteral("Tyhja"), {{QStringLiteral("Pitka"), Kenttatyyppi::Teksti, 200}});
    kp.db().LuoTaulu(QStringLiteral("Laskurit"), {{QStringLiteral("Id"), Kenttatyyppi::Long, 0, true},
                                                 {QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 80}});
    // Counter values 5 and 9 must come back as they are, not renumbered to 1 and 2. The second
    // text fills its field of 80 characters completely.
    kp.db().Suorita(QStringLiteral("INSERT INTO Laskurit (Id, Nimi) VALUES (5, 'viisi'), (9, ?)"),
                    {QString(80, QLatin1Char('x'))});
    const QStringList taulut = kp.db().Taulut();
    const QStringList pvk = Rivit(kp.db(), QStringLiteral("pvk01_tammi"));
    const QStringList laskurit = Rivit(kp.db(), QStringLiteral("Laskurit"));
    kp.suljeDb();
    // Read after the connection is closed, so that nothing more is written to the file between
    // this copy and the rebuild.
    const QByteArray alkuperainen = Tavut(kp.tietokantaPolku());
    // A work file left from an earlier run must not stop the rebuild, and it has to be gone
    // afterwards.
    KirjoitaTavut(kp.yritysKansio() + QStringLiteral("~pelapu.tmp"), "vanha työtiedosto");

    const Korjaustulos r = se_RakennaTietokantaUudelleen(kp.tietokantaPolku());
    ASSERT_TRUE(r.onnistui) << r.Viesti(kp.tietokantaPolku()).toStdString();
    EXPECT_EQ(r.vanhaPolku, kp.tietokantaPolku() + QStringLiteral(".vanha"));
    // The kept original is compared by bytes, while the rebuilt database is compared by its
    // tables, rows and field definitions.
    EXPECT_EQ(Tavut(r.vanhaPolku), alkuperainen);
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("~pelapu.tmp")));
    // The expected table list is the old one, in the same order, less the zz_ table.
    QStringList ilmanZz = taulut;
    ilmanZz.removeAll(QStringLiteral("zz_pvk01_tammi"));
    EXPECT_EQ(kp.db().Taulut(), ilmanZz);
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("pvk01_tammi")), pvk);
    EXPECT_TRUE(kp.db().OnkoRivijarjestys(QStringLiteral("pvk01_tammi")));
    EXPECT_EQ(kp.db().KentanTiedot(QStringLiteral("pvk01_tammi"), QStringLiteral("Selite1")).koko, 30);
    EXPECT_EQ(kp.db().KentanTiedot(QStringLiteral("Tyhja"), QStringLiteral("Pitka")).koko, 200);
    EXPECT_TRUE(kp.db().KentanTiedot(QStringLiteral("Laskurit"), QStringLiteral("Id")).laskuri);
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("Laskurit")), laskurit);
    EXPECT_TRUE(r.Viesti(kp.tietokantaPolku()).contains(QStringLiteral(".vanha")));

    // A second rebuild keeps the first original and numbers its own.
    kp.suljeDb();
    EXPECT_EQ(se_RakennaTietokantaUudelleen(kp.tietokantaPolku()).vanhaPolku,
              kp.tietokantaPolku() + QStringLiteral(".vanha2"));
}

// This variant writes to a path chosen by the caller and, unlike the rebuild above, carries the
// zz_ work tables over.
TEST(Korjaus, ToinenMuotoSailyttaaTyotaulut)
{
    TestiKirjanpito kp;
    LisaaPaivakirja(kp.db(), QStringLiteral("zz_pvk01_tammi"), 3);
    kp.suljeDb();
    const QString kohde = kp.yritysKansio() + QStringLiteral("kopio.qop");
    ASSERT_TRUE(se_PelastaTietokanta2(kp.tietokantaPolku(), kohde).onnistui);
    // The copy is opened separately, as kp.db() still refers to the source.
    auto db = Tietokanta::Avaa(kohde);
    EXPECT_EQ(Rivit(*db, QStringLiteral("zz_pvk01_tammi")).size(), 3);
}

// A table that cannot be read to its end: the original stays byte for byte,
// the work file goes, and the report names the table.
TEST(Korjaus, LukuvirheJattaaAlkuperaisenEnnalleen)
{
    TestiKirjanpito kp;
    kp.db().Suorita(QStringLiteral("PRAGMA page_size"));
    kp.db().LuoTaulu(QStringLiteral("Vioittunut"), {{QStringLiteral("Teksti"), Kenttatyyppi::Muistio, 0}}, true);
    {
        Tapahtuma tx(kp.db());
        // 3000 texts of 300 characters take some 900 000 bytes, so this table fills nearly the
        // whole file and a page well inside it belongs to its rows.
        for (int i = 0; i < 3000; ++i)
            kp.db().Suorita(QStringLiteral("INSERT INTO Vioittunut (Teksti) VALUES (?)"), {QString(300, QLatin1Char('a' + i % 26))});
        tx.Vahvista();
    }
    // The page size is asked from the database so that the damage falls on exactly one page.
    const qint64 sivu = kp.db().Arvo(QStringLiteral("PRAGMA page_size")).toLongLong();
    kp.suljeDb();
    {
        // The block closes the file, so the damaged page is written out before the bytes are read
        // back below.
        QFile f(kp.tietokantaPolku());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 sivuja = f.size() / sivu;
        // Page 180 of 240, for instance, starts at byte 180 × 4096 = 737280. The beginning of the
        // file stays intact, so the table is still found and the error comes while its rows are
        // read.
        f.seek((sivuja * 3 / 4) * sivu);
        f.write(QByteArray(int(sivu), '\xff'));
    }
    // Taken after the damage, because it is the damaged file that the failed rebuild must leave as
    // it was.
    const QByteArray ennen = Tavut(kp.tietokantaPolku());
    PulmaVahti vahti;
    const Korjaustulos r = se_RakennaTietokantaUudelleen(kp.tietokantaPolku());
    EXPECT_FALSE(r.onnistui);
    EXPECT_TRUE(r.Viesti(kp.tietokantaPolku()).contains(QStringLiteral("Vioittunut"))) << r.Viesti(kp.tietokantaPolku()).toStdString();
    EXPECT_EQ(Tavut(kp.tietokantaPolku()), ennen);
    // With no rebuilt file to put in its place, the original must not have been set aside either.
    EXPECT_FALSE(QFile::exists(kp.tietokantaPolku() + QStringLiteral(".vanha")));
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("~pelapu.tmp")));
}

// --- CSV merge ------------------------------------------------------------------------

namespace {

// A company whose table Kohde has a counter, a text, a decimal number and an integer, with one old
// row that gets Id 1. Ikkuna() installs a function that plays the user's part in the merge window,
// and the destructor removes it so that later tests do not meet it.
struct CsvTesti : TestiKirjanpito {
    CsvTesti()
    {
        db().LuoTaulu(QStringLiteral("Kohde"), {{QStringLiteral("Id"), Kenttatyyppi::Long, 0, true},
                                               {QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 30},
                                               {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                                               {QStringLiteral("Maara"), Kenttatyyppi::Long, 0}});
        db().Suorita(QStringLiteral("INSERT INTO Kohde (Nimi) VALUES ('vanha')"));
    }
    ~CsvTesti() override { AsetaCsvYhdistysIkkuna({}); }
    // The window answers "aja" with the file, separator and mapping.
    void Ikkuna(const QString& tiedosto, const QString& erotin, QStringList liita, QStringList liita2)
    {
        // Captured by value, because the function runs later, inside the merge, when the arguments
        // of Ikkuna() are gone.
        AsetaCsvYhdistysIkkuna([=](CsvYhdistysLomake& l) {
            // Before answering, checks what the window is offered: the table's fields in order,
            // and as a default field n taken from column n.
            EXPECT_EQ(l.kentat, (QStringList{QStringLiteral("Id"), QStringLiteral("Nimi"), QStringLiteral("Summa"),
                                             QStringLiteral("Maara")}));
            EXPECT_EQ(l.liita, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("4")}));
            l.tag = QStringLiteral("aja");
            l.tiedosto = tiedosto;
            l.erotin = erotin;
            // liita names the column for each field, and liita2 a second one whose text is joined
            // after a blank. An empty string means no column.
            l.liita = liita;
            l.liita2 = liita2;
        });
    }
};

}  // namespace

TEST(CsvYhdistys, SarakkeetKentiksi)
{
    struct Tapaus {
        const char* nimi;
        QString erotin;
        QString sisalto;
    };
    // The same two rows with three separators. Quotes protect a separator inside a value:
    // "Meikäläinen; Oy" needs them with the semicolon, "1 234,50" with the comma. The comma case
    // also ends its lines with a bare line feed.
    const Tapaus tapaukset[] = {
        {"puolipiste", QStringLiteral(";"),
         QStringLiteral("99;Matti;\"Meikäläinen; Oy\";1 234,50;3\r\n1;Liisa;;2,5;4\r\n")},
        {"sarkain", QStringLiteral("sarkain {tab}"),
         QStringLiteral("99\tMatti\tMeikäläinen; Oy\t1 234,50\t3\r\n1\tLiisa\t\t2,5\t4\r\n")},
        {"pilkku", QStringLiteral(","),
         QStringLiteral("99,Matti,Meikäläinen; Oy,\"1 234,50\",3\n1,Liisa,,\"2,5\",4\n")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        CsvTesti k;
        const QString tiedosto = k.polku(QStringLiteral("tuonti.csv"));
        KirjoitaTeksti(tiedosto, t.sisalto);
        // Nimi = columns 2 + 3, Summa = column 4, Maara = 5; the counter's box is passed over.
        k.Ikkuna(tiedosto, t.erotin, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")},
                 {QStringLiteral("3"), QStringLiteral("3"), QString(), QString()});
        Tietue rs(k.db(), QStringLiteral("Kohde"));
        EXPECT_TRUE(se_RsYhdistaCsv(rs));
        // The file's 99 and 1 do not reach the counter, which goes on with 2 and 3. "1 234,50" is
        // read as 1234,5 despite the blank, and Liisa's empty third column leaves no trailing
        // blank after the name.
        EXPECT_EQ(Rivit(k.db(), QStringLiteral("Kohde")),
                  (QStringList{QStringLiteral("1|vanha|-|-"), QStringLiteral("2|Matti Meikäläinen; Oy|1234,5|3"),
                               QStringLiteral("3|Liisa|2,5|4")}));
    }
}

TEST(CsvYhdistys, VirheellinenRiviPeruuKaiken)
{
    CsvTesti k;
    const QString tiedosto = k.polku(QStringLiteral("tuonti.csv"));
    // Row 2 has 99999999999 for a Long field, whose largest value is 2147483647. Row 1 is valid
    // and has been read by then, so it shows whether the whole merge is undone.
    KirjoitaTeksti(tiedosto, QStringLiteral("1;A;1;1\r\n2;B;2;99999999999\r\n3;C;3;3\r\n"));
    k.Ikkuna(tiedosto, QStringLiteral(";"), {QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
             {QString(), QString(), QString(), QString()});
    Tietue rs(k.db(), QStringLiteral("Kohde"));
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("rivillä 2"));
    EXPECT_FALSE(se_RsYhdistaCsv(rs));
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(Rivit(k.db(), QStringLiteral("Kohde")), QStringList{QStringLiteral("1|vanha|-|-")});
    // The recordset passed in must agree with the table: it still counts the old row alone.
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST(CsvYhdistys, OletuskuvausJaPeruutus)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
    Tietue rs(kp.db(), QStringLiteral("pvk01_tammi"));
    // The flag changes the default mapping, so it is set just for this call. Field index 9 still
    // gets column 10, but index 10 gets none.
    gPvkTuontiKaynnissa = -1;
    const CsvYhdistysLomake l = CsvOletusKuvaus(rs);
    gPvkTuontiKaynnissa = 0;
    EXPECT_EQ(l.liita.value(9), QStringLiteral("10"));
    EXPECT_EQ(l.liita.value(10), QString());
    // Answering "exit" in place of "aja" cancels the merge, and the result is false.
    AsetaCsvYhdistysIkkuna([](CsvYhdistysLomake& l) { l.tag = QStringLiteral("exit"); });
    EXPECT_FALSE(se_RsYhdistaCsv(rs));
    // CsvTesti does this in its destructor; here a plain TestiKirjanpito is used, so the function
    // is removed by hand.
    AsetaCsvYhdistysIkkuna({});
}

// The reading of UTF-8 lines into typed values gives what the reading into
// variants gives, value for value and failure for failure: every field type,
// numbers in every form, texts cut inside a character, quotes, another
// separator (also one beyond ASCII).
TEST(CsvYhdistys, Utf8LukuKuinTekstina)
{
    std::vector<Kentta> kentat = {
        {QStringLiteral("Nro"), Kenttatyyppi::Long, 0, true},
        {QStringLiteral("Lyhyt"), Kenttatyyppi::Teksti, 5},
        {QStringLiteral("Pitka"), Kenttatyyppi::Muistio, 0},
        {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
        {QStringLiteral("Pieni"), Kenttatyyppi::Integer, 0},
        {QStringLiteral("Iso"), Kenttatyyppi::Long, 0},
        {QStringLiteral("Tavu"), Kenttatyyppi::Byte, 0},
        {QStringLiteral("Kylla"), Kenttatyyppi::Boolean, 0},
        {QStringLiteral("Pvm"), Kenttatyyppi::Paivays, 0},
    };
    // Every field takes column i; Lyhyt joins column 8 to its own.
    const QStringList a = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // In the first row Lyhyt becomes "Äijälä 1", cut to the five characters "Äijäl". That is seven
    // bytes in UTF-8, so the limit must not be counted in bytes.
    const QStringList b = {"", "8", "", "", "", "", "", "", ""};
    // Rows that both readers must accept. An emoji takes two UTF-16 units, so cutting "😀😀😀" at
    // five falls inside the third one. The last two rows test missing columns and a wholly empty
    // line.
    const QStringList hyvat = {
        QStringLiteral("x;Äijälä;\"a; \"\"b\"\"\";1 234,50;-12;+7;255;1;1.2.2026"),
        QStringLiteral("x;  ab ;  tyhjät  ; -0,5;0012;-0;0;0;31.12.1999"),
        QStringLiteral("x;😀😀😀;€uro;12,345;3.4;1.234,56;5,;-1;"),
        QStringLiteral("x;😀ab😀;;.5;1e3;12 345;  9  ;x;ei päivä"),
        QStringLiteral("x;a\"b\"c;\"\";9999999999999,99;;;;;"),
        QStringLiteral("x;;;0,005;-2.675;-32768;0;2"),
        QStringLiteral("x;\"ab\"cd;e;0000000000000000000012,5;1 2 3;5mk"),
        QStringLiteral("x"),
        QString(),
    };
    // The columns before the tested number are valid, so the failure can come only from that
    // number.
    const QStringList virheelliset = {
        QStringLiteral("x;a;b;99999999999999999"),  // past the cents kept exactly
        QStringLiteral("x;a;b;1;40000"),            // past a short integer
        QStringLiteral("x;a;b;1;1;1;256"),          // past a byte
        QStringLiteral("x;a;b;1;1;3000000000"),     // past a long
    };
    // Runs the same rows through both readers and collects their values. Each reader returns
    // either nothing or an error with row, reason and number, and the two results must agree. Old
    // values are cleared first because the containers are used again.
    const auto lue = [&](const QStringList& rivit, const QString& erotin, std::vector<std::vector<QVariant>>& tekstina,
                         std::vector<std::vector<CsvArvo>>& utf8) {
        tekstina.clear();
        utf8.clear();
        const auto v1 = LueCsvRivit(kentat, ListanRivit(rivit), erotin, a, b,
                                    [&](qint64, std::vector<QVariant>& arvot) { tekstina.push_back(arvot); });
        qsizetype i = 0;
        // Declared outside the function because r is only a view into it: the bytes must still be
        // there while the reader works on the line, until the next one is fetched.
        std::string rivi;
        const auto v2 = LueCsvRivitUtf8(
            kentat,
            [&](std::string_view& r) {
                if (i >= rivit.size()) return false;
                rivi = rivit[i++].toStdString();
                r = rivi;
                return true;
            },
            erotin, a, b, [&](qint64, std::vector<CsvArvo>& arvot) { utf8.push_back(arvot); });
        EXPECT_EQ(v1.has_value(), v2.has_value());
        // The details are compared only when both readers failed; otherwise there is no error to
        // look into.
        if (v1 && v2) {
            EXPECT_EQ(v1->rivi, v2->rivi);
            EXPECT_EQ(v1->syy, v2->syy);
            EXPECT_EQ(v1->numero, v2->numero);
        }
    };
    // Matches a variant with the typed value of the other reader. A truth value corresponds to the
    // integer 0 or 1, and a date to ISO text, so 1.2.2026 must be "2026-02-01".
    const auto sama = [](const QVariant& v, const CsvArvo& c) {
        if (v.isNull()) return c.laji == CsvArvo::Laji::Null;
        switch (v.typeId()) {
        case QMetaType::QString: return c.laji == CsvArvo::Laji::Teksti && v.toString().toStdString() == c.teksti;
        case QMetaType::Double: {
            const double x = v.toDouble();
            // Compared bit by bit, so that a different last digit or a zero with another sign
            // counts as a difference.
            return c.laji == CsvArvo::Laji::Luku && std::memcmp(&x, &c.luku, sizeof x) == 0;
        }
        case QMetaType::Bool: return c.laji == CsvArvo::Laji::Kokonaisluku && c.kokonais == (v.toBool() ? 1 : 0);
        case QMetaType::QDate:
            return c.laji == CsvArvo::Laji::Teksti && v.toDate().toString(Qt::ISODate).toStdString() == c.teksti;
        default: return c.laji == CsvArvo::Laji::Kokonaisluku && v.toLongLong() == c.kokonais;
        }
    };
    // "§" takes two bytes in UTF-8, so the byte reader must recognise a separator longer than one
    // byte.
    for (const QString& erotin : {QStringLiteral(";"), QStringLiteral("sarkain {tab}"), QStringLiteral("§")}) {
        SCOPED_TRACE(erotin.toStdString());
        // The rows are written with semicolons and converted here, including those inside quotes,
        // so every separator gets its quoted case too.
        const auto erottele = [&](QStringList rivit) {
            for (QString& r : rivit) r.replace(QLatin1Char(';'), CsvErotin(erotin));
            return rivit;
        };
        std::vector<std::vector<QVariant>> tekstina;
        std::vector<std::vector<CsvArvo>> utf8;
        lue(erottele(hyvat), erotin, tekstina, utf8);
        // All nine rows must come through, the empty line included. Both sizes are asserted, since
        // the loops below index the two results side by side.
        ASSERT_EQ(tekstina.size(), size_t(hyvat.size()));
        ASSERT_EQ(utf8.size(), tekstina.size());
        for (size_t r = 0; r < tekstina.size(); ++r)
            for (size_t j = 0; j < kentat.size(); ++j)
                EXPECT_TRUE(sama(tekstina[r][j], utf8[r][j]))
                    << "rivi " << r << " kenttä " << j << ": " << tekstina[r][j].toString().toStdString() << " / "
                    << utf8[r][j].teksti << " " << utf8[r][j].luku << " " << utf8[r][j].kokonais;
        for (const QString& v : virheelliset) {
            SCOPED_TRACE(v.toStdString());
            // A valid row goes first: one row from each reader shows that both deliver it and then
            // stop at the bad one.
            lue(erottele({QStringLiteral("x;a;b;1"), v}), erotin, tekstina, utf8);
            EXPECT_EQ(tekstina.size(), 1u);
            EXPECT_EQ(utf8.size(), 1u);
        }
    }
}

// --- insert before -------------------------------------------------------------------------

TEST(LisaaEteen, JarjestettyTaulu)
{
    // kohta is the zero-based row the cursor stands on. The new row takes that place: at 2 the
    // rows a, b, c become a, b, -, c.
    struct Tapaus {
        int kohta;
        QStringList odotettu;
    };
    const Tapaus tapaukset[] = {
        {0, {QStringLiteral("-"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {2, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("-"), QStringLiteral("c")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kohta);
        TestiKirjanpito kp;
        kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("A"), Kenttatyyppi::Teksti, 5}}, true);
        kp.db().Suorita(QStringLiteral("INSERT INTO T (A) VALUES ('a'), ('b'), ('c')"));
        Tietue rs(kp.db(), QStringLiteral("T"));
        rs.Move(t.kohta);
        se_RsLisaaEteen(rs);
        EXPECT_EQ(Rivit(kp.db(), QStringLiteral("T")), t.odotettu);
        // The cursor ends on the new row, which is empty and ready to be filled.
        EXPECT_EQ(rs.AbsolutePosition(), t.kohta);
        EXPECT_TRUE(rs.Arvo(0).isNull());
    }
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("A"), Kenttatyyppi::Teksti, 5}}, true);
    Tietue tyhja(kp.db(), QStringLiteral("T"));
    PulmaVahti vahti;
    // With no row to insert before, the call adds nothing and reports no problem.
    se_RsLisaaEteen(tyhja);
    EXPECT_EQ(tyhja.RecordCount(), 0);
    EXPECT_TRUE(vahti.naytot.isEmpty());
}

// In a table ordered by its counter a new row cannot get a number between 10 and 20. A row 31 is
// therefore added at the end and the contents move down one step: "c" from 30 to 31, "b" from 20
// to 30, and 20 is left empty for the new row.
TEST(LisaaEteen, LaskuritPysyvat)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("Id"), Kenttatyyppi::Long, 0, true},
                                          {QStringLiteral("A"), Kenttatyyppi::Teksti, 5}});
    kp.db().Suorita(QStringLiteral("INSERT INTO T (Id, A) VALUES (10, 'a'), (20, 'b'), (30, 'c')"));
    Tietue rs(kp.db(), QStringLiteral("T"));
    rs.MoveNext();
    se_RsLisaaEteen(rs);
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("T")),
              (QStringList{QStringLiteral("10|a"), QStringLiteral("20|-"), QStringLiteral("30|b"),
                           QStringLiteral("31|c")}));
    EXPECT_EQ(rs.Arvo(0).toInt(), 20);
}

TEST(LisaaEteen, TaulukonViimeinenRivi)
{
    // The outer list holds columns and the inner ones rows. The last row is pushed out by the
    // insert, and since "0" and "0,00" count as empty it goes without a question.
    Taulukko t = {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0")},
                  {1, 2, QStringLiteral("0,00")}};
    se_TauLisaaEteen(t, 0);
    EXPECT_EQ(t[0], (QList<QVariant>{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(t[1], (QList<QVariant>{QString(), 1, 2}));
    SkriptatutVastaukset ui;
    // Now the last row holds "b" and 2, so there is a question for both cells.
    ui->Vastaa(vbYes, QStringLiteral("Tuhotaanko")).Vastaa(vbNo, QStringLiteral("Tuhotaanko"));
    se_TauLisaaEteen(t, 0);
    // Yes for the first filled cell, No for the second: nothing moves.
    EXPECT_EQ(t[0], (QList<QVariant>{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(t[1], (QList<QVariant>{QString(), 1, 2}));
}

// --- search total and voucher image -----------------------------------------------------------

TEST(Pikapalvelut, LoytoRivienSumma)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("Loyto"), PaivakirjanKentat(), true);
    kp.db().Suorita(QStringLiteral("INSERT INTO Loyto (Summa) VALUES (10), (NULL), (2.5)"));
    Tietue rs(kp.db(), QStringLiteral("Loyto"));
    // The cursor starts from the last row, so a sum begun at the current row would miss the 10.
    rs.MoveLast();
    QStringList otsikot;
    LaskeLoytoRivienSumma(rs, [&](const QString& t) { otsikot << t; });
    // The null row counts as a row but adds nothing: 10 + 2,5 gives 12,50 over 3 rows. The caller
    // first gets a waiting text, then the result.
    EXPECT_EQ(otsikot, (QStringList{QStringLiteral("Hetki, lasketaan rivisummat yhteensä ..."),
                                    QStringLiteral("Löydettiin 3 riviä, rivien yhteissumma 12,50 EUR")}));
    // The search result is left on its first row.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
}

TEST(Pikapalvelut, TositekuvanPolku)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
    kp.db().Suorita(QStringLiteral("INSERT INTO pvk01_tammi (Tositenumero, Tositelaji, Selite2) VALUES (15, 'M', '')"));
    Tietue rs(kp.db(), QStringLiteral("pvk01_tammi"));
    const QString asetukset = TilikaudenAsetustiedosto();
    // Writes one setting to the fiscal year's file. The path calls below see each change at once,
    // so the settings are read anew on every call.
    auto aseta = [&](const char* avain, const QString& arvo) {
        se_IniKirjoita(asetukset, QStringLiteral("tilikauden"), QLatin1String(avain), arvo);
    };
    aseta("txtfalkuosa", QStringLiteral("C:\\kuvat\\"));
    aseta("txtfloppuosa", QStringLiteral(".pdf"));
    aseta("chkMyosTositelaji", QStringLiteral("1"));
    QString numero;
    // Path = beginning + number + ending. With chkMyosTositelaji on, the number is "M_15", voucher
    // type and number joined by an underscore, and it is also returned through the optional
    // pointer. Off, it is plain 15.
    EXPECT_EQ(TositekuvanPolku(rs, &numero), QStringLiteral("C:\\kuvat\\M_15.pdf"));
    EXPECT_EQ(numero, QStringLiteral("M_15"));
    aseta("chkMyosTositelaji", QStringLiteral("0"));
    EXPECT_EQ(TositekuvanPolku(rs), QStringLiteral("C:\\kuvat\\15.pdf"));
    // With this option on, the row's empty Selite2 gives an empty path, even though the row has a
    // number.
    aseta("optkuvaselite2", QStringLiteral("True"));
    EXPECT_EQ(TositekuvanPolku(rs), QString());
    // An image that is not there is told with its path, not left to a shell.
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tositekuvaa ei voitu avata"));
    QString tyo;
    AvaaTositekuva(rs, tyo);
    // The path is empty, so nothing follows the blank in the panel text.
    EXPECT_EQ(Tilapaneeli(panlEdistys), QStringLiteral("Avataan tositekuva "));
}

TEST(Pikapalvelut, PisteellaKopioitavaArvo)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("T"), {{QStringLiteral("A"), Kenttatyyppi::Teksti, 5}}, true);
    kp.db().Suorita(QStringLiteral("INSERT INTO T (A) VALUES ('a'), ('b'), ('c')"));
    Tietue rs(kp.db(), QStringLiteral("T"));
    // An ordinary text is no copy mark and gives null.
    EXPECT_TRUE(PisteellaKopioitavaArvo(rs, QStringLiteral("x"), QStringLiteral("A")).isNull());
    EXPECT_EQ(PisteellaKopioitavaArvo(rs, QStringLiteral("."), QStringLiteral("A")), QString());  // first row
    rs.MoveNext();
    // A point takes the value from the row above: standing on "b" it gives "a". On the first row
    // there is nothing above, so the result was empty.
    EXPECT_EQ(PisteellaKopioitavaArvo(rs, QStringLiteral("."), QStringLiteral("A")), QStringLiteral("a"));
    rs.MoveLast();
    // A comma on the last row gives that row's "c", not the "b" above it.
    EXPECT_EQ(PisteellaKopioitavaArvo(rs, QStringLiteral(","), QStringLiteral("A")), QStringLiteral("c"));
    rs.MoveNext();  // the grid's new row
    // Past the end the row above is the last stored one, so a point gives "c".
    EXPECT_EQ(PisteellaKopioitavaArvo(rs, QStringLiteral("."), QStringLiteral("A")), QStringLiteral("c"));
}
