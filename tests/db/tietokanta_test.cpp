#include "dbtesti.h"

#include "platform/db/koe/taysilevy.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tiedostoversio.h"
#include "platform/db/synkronoimaton.h"
#include "platform/db/valimuisti.h"
#include "platform/db/valmislause.h"
#include "platform/system/tiedostotoimet.h"

#include <QFile>
#include <optional>

using Tietokannat = DbTesti;

TEST_F(Tietokannat, KenttienTyypitJaKootLuetaanTakaisin)
{
    const std::vector<Kentta> kentat = {
        {"Teksti8", Kenttatyyppi::Teksti, 8},   {"Muistio", Kenttatyyppi::Muistio, 0},
        {"Dbl", Kenttatyyppi::Double, 0},       {"Pitka", Kenttatyyppi::Long, 0},
        {"Lyhyt", Kenttatyyppi::Integer, 0},    {"Tavu", Kenttatyyppi::Byte, 0},
        {"Tosi", Kenttatyyppi::Boolean, 0},     {"Pvm", Kenttatyyppi::Paivays, 0},
    };
    db->LuoTaulu("Kaikki", kentat);
    db->LuoTaulu("pvk01_tammikuu", PaivakirjanKentat(), true);
    db->LisaaKentta("pvk01_tammikuu", {"Lisatty", Kenttatyyppi::Teksti, 5});
    Uudelleen();

    const auto luetut = db->Kentat("kaikki");
    ASSERT_EQ(luetut.size(), kentat.size());
    for (size_t i = 0; i < kentat.size(); ++i) {
        SCOPED_TRACE(kentat[i].nimi.toStdString());
        EXPECT_EQ(luetut[i].nimi, kentat[i].nimi);
        EXPECT_EQ(luetut[i].tyyppi, kentat[i].tyyppi);
        EXPECT_EQ(luetut[i].koko, kentat[i].koko);
    }

    // The hidden order column is no field; an added field follows the others.
    const auto pvk = db->Kentat("PVK01_TAMMIKUU");
    ASSERT_EQ(pvk.size(), 12u);
    EXPECT_EQ(pvk[0].nimi, "Tositenumero");
    EXPECT_EQ(pvk[9].tyyppi, Kenttatyyppi::Double);
    EXPECT_EQ(pvk[10].nimi, "Tunniste");
    EXPECT_EQ(pvk[10].koko, 1);
    EXPECT_EQ(pvk[11].nimi, "Lisatty");
    EXPECT_EQ(pvk[11].koko, 5);
    EXPECT_TRUE(db->OnkoRivijarjestys("pvk01_tammikuu"));
    EXPECT_FALSE(db->OnkoRivijarjestys("Kaikki"));
    EXPECT_EQ(db->KentanTiedot("pvk01_tammikuu", "selite1").koko, 30);
    EXPECT_EQ(VirheNumero([&] { db->KentanTiedot("pvk01_tammikuu", "Rivijarjestys"); }), virhe::EiKokoelmassa);

    db->PoistaKentta("pvk01_tammikuu", "lisatty");
    db->PoistaKentta("Kaikki", "Muistio");
    EXPECT_EQ(db->Kentat("pvk01_tammikuu").size(), 11u);
    EXPECT_EQ(db->Kentat("Kaikki")[1].nimi, "Dbl");
    EXPECT_EQ(VirheNumero([&] { db->PoistaKentta("Kaikki", "EiOle"); }), virhe::EiKokoelmassa);
    EXPECT_EQ(VirheNumero([&] { db->LisaaKentta("Kaikki", {"dbl", Kenttatyyppi::Double, 0}); }), virhe::KenttaOnJo);
}

TEST_F(Tietokannat, TaulutLuontijarjestyksessaMyosNimenVaihdonJaTiivistyksenJalkeen)
{
    for (const char* n : {"OmatTiedot", "ALVkannat", "Tilikartta", "Kirjausmakrot", "Kirjausluntit"})
        db->LuoTaulu(n, {{"A", Kenttatyyppi::Teksti, 10}});
    db->LuoTaulu("pvk01_x", PaivakirjanKentat(), true);
    db->PoistaTaulu("ALVKANNAT");
    db->NimeaTaulu("pvk01_x", "pvk01_tammikuu");
    db->NimeaTaulu("kirjausluntit", "KirjausLuntit");  // only the case changes
    const QStringList odotettu = {"OmatTiedot", "Tilikartta", "Kirjausmakrot", "KirjausLuntit", "pvk01_tammikuu"};
    EXPECT_EQ(db->Taulut(), odotettu);
    db->Tiivista();
    Uudelleen();
    EXPECT_EQ(db->Taulut(), odotettu);
    EXPECT_TRUE(db->OnkoTaulu("TILIKARTTA"));
    EXPECT_EQ(db->TaulunNimi("[tilikartta]"), "Tilikartta");
    EXPECT_FALSE(db->OnkoTaulu("ALVkannat"));

    EXPECT_EQ(VirheNumero([&] { db->LuoTaulu("tilikartta", {{"A", Kenttatyyppi::Long, 0}}); }), virhe::TauluOnJo);
    EXPECT_EQ(VirheNumero([&] { db->NimeaTaulu("Tilikartta", "omattiedot"); }), virhe::TauluOnJo);
    EXPECT_EQ(VirheNumero([&] { db->PoistaTaulu("EiOle"); }), virhe::TauluaEiLoydy);
    EXPECT_EQ(VirheNumero([&] { db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}, {"a", Kenttatyyppi::Long, 0}}); }),
              virhe::KenttaOnJo);
}

TEST_F(Tietokannat, VierasTaiPuuttuvaTiedostoTorjutaan)
{
    const QString teksti = Polku("teksti.qop");
    {
        QFile f(teksti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString tyhja = Polku("tyhja.qop");
    {
        QFile f(tyhja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A database of another program: valid SQLite, foreign application id.
    const QString vieras = Polku("vieras.qop");
    {
        auto v = Tietokanta::Luo(vieras);
        v->Suorita("PRAGMA application_id = 1234");
    }

    EXPECT_EQ(VirheNumero([&] { Tietokanta::Avaa(teksti); }), virhe::EiTietokanta);
    EXPECT_EQ(VirheNumero([&] { Tietokanta::Avaa(tyhja); }), virhe::EiTietokanta);
    EXPECT_EQ(VirheNumero([&] { Tietokanta::Avaa(vieras); }), virhe::EiTietokanta);
    EXPECT_EQ(VirheNumero([&] { Tietokanta::Avaa(Polku("puuttuu.qop")); }), virhe::TiedostoaEiLoydy);
    EXPECT_EQ(VirheNumero([&] { Tietokanta::Luo(Polku()); }), virhe::TiedostoOnJo);
    EXPECT_EQ(VirheNumero([&] { Tietokanta::Avaa(Polku("eikansiota/x.qop")); }), virhe::PolkuaEiLoydy);
    // The refused file is left as it was.
    EXPECT_EQ(QFile(teksti).size(), 4096);

    db.reset();
    auto luku = Tietokanta::Avaa(Polku(), true);
    EXPECT_EQ(luku->Eheystarkistus(), "ok");
    EXPECT_EQ(VirheNumero([&] { luku->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}}); }),
              virhe::PaivitysEiMahdollinen);
}

// The file's stamp stays while nothing is written to the file and moves with
// every committed write, through this connection or another one.
TEST_F(Tietokannat, TiedostoversioSeuraaTiedostonMuutoksia)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}});
    db->Suorita("CREATE TEMP TABLE V (A INTEGER)");
    auto toinen = Tietokanta::Avaa(Polku());
    struct Tapaus {
        const char* nimi;
        std::function<void()> tee;
        bool muuttuu;
    };
    const Tapaus tapaukset[] = {
        {"luku", [&] { db->Arvo("SELECT count(*) FROM T"); }, false},
        {"väliaikainen taulu", [&] { db->Suorita("INSERT INTO V (A) VALUES (1)"); }, false},
        {"oma kirjoitus", [&] { db->Suorita("INSERT INTO T (A) VALUES (2)"); }, true},
        {"oma tapahtuma", [&] { Tapahtuma t(*db); db->Suorita("UPDATE T SET A = 3"); t.Vahvista(); }, true},
        {"toisen yhteyden kirjoitus", [&] { toinen->Suorita("UPDATE T SET A = 4"); }, true},
        {"rakenteen muutos", [&] { toinen->LisaaKentta("T", {"B", Kenttatyyppi::Long, 0}); }, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Tiedostoleima ennen = Tiedostoversio(*db);
        EXPECT_TRUE(ennen == Tiedostoversio(*db));
        t.tee();
        EXPECT_EQ(!(Tiedostoversio(*db) == ennen), t.muuttuu);
    }
    // A closed connection's stamp equals none.
    toinen->Sulje();
    EXPECT_FALSE(Tiedostoversio(*toinen) == Tiedostoversio(*toinen));
}

TEST_F(Tietokannat, SisakkainenTapahtumaPeruuntuuVartijalla)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}});
    {
        Tapahtuma ulompi(*db);
        db->Suorita("INSERT INTO T (A) VALUES (1)");
        {
            Tapahtuma sisempi(*db);
            db->Suorita("INSERT INTO T (A) VALUES (2)");
            EXPECT_EQ(db->Syvyys(), 2);
            // No Vahvista: leaving the scope rolls back the inner part only.
        }
        EXPECT_EQ(db->Syvyys(), 1);
        EXPECT_EQ(db->Arvo("SELECT count(*) FROM T").toInt(), 1);
        {
            Tapahtuma sisempi(*db);
            db->Suorita("INSERT INTO T (A) VALUES (3)");
            sisempi.Vahvista();
        }
        ulompi.Vahvista();
    }
    EXPECT_EQ(db->Syvyys(), 0);
    EXPECT_EQ(db->Arvo("SELECT group_concat(A) FROM T").toString(), "1,3");

    // A failure inside the guard leaves nothing behind.
    EXPECT_EQ(VirheNumero([&] {
                  Tapahtuma t(*db);
                  db->Suorita("INSERT INTO T (A) VALUES (4)");
                  db->Suorita("INSERT INTO EiOle (A) VALUES (5)");
                  t.Vahvista();
              }),
              virhe::TauluaEiLoydy);
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM T").toInt(), 2);
    EXPECT_EQ(VirheNumero([&] { db->Vahvista(); }), virhe::EiTapahtumaa);

    // When the engine has rolled the transaction back by itself (here by a
    // plain ROLLBACK), nothing runs outside the transaction until the guard ends it.
    {
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A) VALUES (6)");
        db->Suorita("ROLLBACK");
        EXPECT_EQ(VirheNumero([&] { db->Suorita("INSERT INTO T (A) VALUES (7)"); }), virhe::MuuTietokantavirhe);
        EXPECT_EQ(VirheNumero([&] { Tapahtuma sisempi(*db); }), virhe::MuuTietokantavirhe);
        EXPECT_EQ(db->Syvyys(), 1);
    }
    EXPECT_EQ(db->Syvyys(), 0);
    db->Suorita("INSERT INTO T (A) VALUES (9)");  // every level ended: statements run again
    EXPECT_EQ(db->Arvo("SELECT group_concat(A) FROM T").toString(), "1,3,9");
}

TEST_F(Tietokannat, MoottorinVirheetSaavatOhjelmanNumerot)
{
    db->LuoTaulu("T", {{"Nimi", Kenttatyyppi::Teksti, 4}, {"N", Kenttatyyppi::Long, 0}});
    db->Suorita("CREATE UNIQUE INDEX ix ON T (N)");
    db->Suorita("INSERT INTO T (Nimi, N) VALUES (?, ?)", {"abcd", 1});
    struct Tapaus {
        const char* sql;
        QVariantList arvot;
        int numero;
    } tapaukset[] = {
        {"INSERT INTO T (Nimi, N) VALUES (?, ?)", {"abcde", 2}, virhe::KenttaLiianPieni},
        {"UPDATE T SET Nimi = Nimi || 'x'", {}, virhe::KenttaLiianPieni},
        {"INSERT INTO T (Nimi, N) VALUES ('', 1)", {}, virhe::KaksoisArvo},
        {"SELECT * FROM EiOle", {}, virhe::TauluaEiLoydy},
        {"SELECT EiOle FROM T", {}, virhe::EiKokoelmassa},
        {"SELEC * FROM T", {}, virhe::Syntaksivirhe},
        {"SELECT Tuntematon(1)", {}, virhe::TuntematonFunktio},
        {"SELECT ?", {}, virhe::LiianVahanParametreja},
        {"SELECT 1; DROP TABLE T", {}, virhe::Syntaksivirhe},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.sql);
        EXPECT_EQ(VirheNumero([&] { db->Suorita(t.sql, t.arvot); }), t.numero);
    }
    EXPECT_TRUE(db->OnkoTaulu("T"));
    // Empty text and Null are always allowed; the size counts letters, not bytes.
    EXPECT_EQ(db->Suorita("INSERT INTO T (Nimi, N) VALUES ('', 2), (NULL, 3), ('ÄÖÅä', 4)"), 3);
}

// The user reads one Finnish sentence naming the database file and what to
// do; the engine's own words and the statement are kept apart for the error
// log. A second connection holding the write lock stands for a workstation
// saving; a damaged page for a share that did not keep the file safe.
TEST_F(Tietokannat, MoottorinTekstiJaLauseVainLokiin)
{
    db->LuoTaulu("T", {{"Nimi", Kenttatyyppi::Teksti, 200}});
    for (int i = 0; i < 50; ++i) db->Suorita("INSERT INTO T (Nimi) VALUES (?)", {QString(150, QLatin1Char('x'))});
    const auto virhe = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Virhe& v) {
            return v;
        }
        return Virhe();
    };
    db->AsetaOdotus(50);
    const Virhe lukittu = [&] {
        auto toinen = Tietokanta::Avaa(Polku());
        toinen->Aloita();
        return virhe([&] { db->Suorita("INSERT INTO T (Nimi) VALUES ('y')"); });
    }();
    const Virhe lause = virhe([&] { db->Suorita("SELECT EiOle FROM T"); });
    db.reset();
    {
        // Every page but the first overwritten: the file's header stays whole.
        QFile f(Polku());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 koko = f.size();
        ASSERT_TRUE(f.seek(4096));
        f.write(QByteArray(koko - 4096, '\xA5'));
    }
    const Virhe vioittunut = virhe([&] {
        Uudelleen();
        db->Rivit("SELECT Nimi FROM T");
    });

    const struct {
        const char* nimi;
        Virhe v;
        int numero;
        QString ohje, moottori, sql;
    } tapaukset[] = {
        {"lukittu", lukittu, virhe::TiedostoaEiVoiLukita, "toinen käyttäjä tallentaa", "database is locked", "INSERT"},
        {"vioittunut", vioittunut, virhe::EiTietokanta, "README", "malformed", ""},
        {"lause", lause, virhe::EiKokoelmassa, "Kenttää ei löydy", "no such column", "SELECT EiOle"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(t.v.numero, t.numero);
        EXPECT_TRUE(t.v.viesti.contains(Polku())) << t.v.viesti.toStdString();
        EXPECT_TRUE(t.v.viesti.contains(t.ohje)) << t.v.viesti.toStdString();
        EXPECT_FALSE(t.v.viesti.contains(t.moottori)) << t.v.viesti.toStdString();
        for (const char* sana : {"SELECT", "INSERT", "BEGIN", "PRAGMA"})
            EXPECT_FALSE(t.v.viesti.contains(QLatin1String(sana))) << t.v.viesti.toStdString();
        EXPECT_TRUE(t.v.tekninen.contains(t.moottori)) << t.v.tekninen.toStdString();
        EXPECT_TRUE(t.v.tekninen.contains(t.sql)) << t.v.tekninen.toStdString();
    }
}

TEST_F(Tietokannat, LiitosSidotullaPolullaJaTarkistetullaAliaksella)
{
    const QString toinen = Polku("toinen 'kausi'.qop");
    {
        auto t = Tietokanta::Luo(toinen);
        t->LuoTaulu("Tilikartta", {{"Tilinumero", Kenttatyyppi::Teksti, 8}});
        t->Suorita("INSERT INTO Tilikartta VALUES ('1910')");
    }
    db->Liita("vanha", toinen);
    EXPECT_EQ(db->Arvo("SELECT Tilinumero FROM vanha.Tilikartta").toString(), "1910");
    db->Irrota("vanha");
    EXPECT_EQ(VirheNumero([&] { db->Liita("x; DROP TABLE y", toinen); }), virhe::VirheellinenArgumentti);
    EXPECT_EQ(VirheNumero([&] { db->Liita("x", Polku("puuttuu.qop")); }), virhe::TiedostoaEiLoydy);
}

TEST(Lainaus, KaksinkertaistaaLainausmerkit)
{
    EXPECT_EQ(Lainaa("01_debet"), "\"01_debet\"");
    EXPECT_EQ(Lainaa("a\"b"), "\"a\"\"b\"");
}

// Every connection: rollback journal, full sync, a busy wait, our header.
// A second connection that finds the file locked gets 3050 after the wait,
// and the first one's transaction survives a commit that had to wait.
TEST_F(Tietokannat, KaksiYhteyttaSamaanTiedostoon)
{
    struct Asetus {
        const char* pragma;
        QVariant arvo;
    } asetukset[] = {
        {"PRAGMA journal_mode", "delete"}, {"PRAGMA synchronous", 2},
        {"PRAGMA application_id", 0x54414D4C}, {"PRAGMA user_version", 1},
    };
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}});
    auto toinen = Tietokanta::Avaa(Polku());
    for (const Asetus& a : asetukset) {
        SCOPED_TRACE(a.pragma);
        EXPECT_EQ(db->Arvo(a.pragma).toString(), a.arvo.toString());
        EXPECT_EQ(toinen->Arvo(a.pragma).toString(), a.arvo.toString());
    }
    db->AsetaOdotus(50);  // the tests need not wait five seconds
    toinen->AsetaOdotus(50);

    {
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A) VALUES (1)");
        EXPECT_EQ(VirheNumero([&] { toinen->Suorita("INSERT INTO T (A) VALUES (2)"); }), virhe::TiedostoaEiVoiLukita);
        EXPECT_EQ(toinen->Arvo("SELECT count(*) FROM T").toInt(), 0);  // reading goes on
        t.Vahvista();
    }
    {
        // The second connection is in the middle of reading: the commit
        // waits, fails and is rolled back, so the connection is not left
        // inside a transaction that every later commit would only nest in.
        Lukija luku(*toinen, "SELECT A FROM T");
        ASSERT_TRUE(luku.Seuraava());
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A) VALUES (3)");
        EXPECT_EQ(VirheNumero([&] { t.Vahvista(); }), virhe::TiedostoaEiVoiLukita);
        EXPECT_EQ(db->Syvyys(), 0);
        EXPECT_FALSE(luku.Seuraava());
    }
    {
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A) VALUES (4)");
        t.Vahvista();
    }
    EXPECT_EQ(toinen->Arvo("SELECT group_concat(A) FROM T").toString(), "1,4");

    // A table that a statement of the same connection still reads cannot be dropped.
    {
        Lukija luku(*db, "SELECT A FROM T");
        ASSERT_TRUE(luku.Seuraava());
        EXPECT_EQ(VirheNumero([&] { db->PoistaTaulu("T"); }), virhe::TauluKaytossa);
        db->Sulje();
        EXPECT_EQ(VirheNumero([&] { luku.Seuraava(); }), virhe::ObjektiEiKelpaa);
    }
}

// A text bound as UTF-8 bytes is stored as the same text bound as a QString
// would be: an empty one as text, never Null; malformed bytes as replaced.
// So is the text made ready by SidottavaUtf8 and bound as it stands.
TEST_F(Tietokannat, Utf8TekstiSidotaanKuinQString)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Teksti, 10}, {"B", Kenttatyyppi::Teksti, 10}, {"C", Kenttatyyppi::Teksti, 10}});
    ValmisLause tavuina(*db, "INSERT INTO T (A) VALUES (?)");
    ValmisLause tekstina(*db, "INSERT INTO T (B) VALUES (?)");
    ValmisLause valmiina(*db, "INSERT INTO T (C) VALUES (?)");
    std::string valmis = "aiempi pidempi teksti";
    const std::string tapaukset[] = {"", "abc", "Pääkö €", std::string("a\0b", 3), "x\xff\xc3", "\xe2\x82", "\xef\xbb\xbf" "abc"};
    for (const std::string& t : tapaukset) {
        tavuina.SidoUtf8(1, t);
        tavuina.Aja();
        tekstina.Sido(1, QString::fromUtf8(t.data(), qsizetype(t.size())));
        tekstina.Aja();
        SidottavaUtf8(t, valmis);
        valmiina.SidoUtf8Sellaisenaan(1, valmis);
        valmiina.Aja();
    }
    // Compared byte for byte (hex), and as text or Null (quote).
    const auto rivit = db->Rivit("SELECT quote(A) || hex(A) FROM T WHERE A IS NOT NULL ORDER BY rowid");
    const auto odotetut = db->Rivit("SELECT quote(B) || hex(B) FROM T WHERE B IS NOT NULL ORDER BY rowid");
    const auto valmiit = db->Rivit("SELECT quote(C) || hex(C) FROM T WHERE C IS NOT NULL ORDER BY rowid");
    ASSERT_EQ(rivit.size(), std::size(tapaukset));
    ASSERT_EQ(valmiit.size(), std::size(tapaukset));
    for (size_t i = 0; i < rivit.size(); ++i) {
        EXPECT_EQ(rivit[i][0].toString(), odotetut[i][0].toString()) << i;
        EXPECT_EQ(valmiit[i][0].toString(), odotetut[i][0].toString()) << i;
    }
    EXPECT_EQ(rivit[0][0].toString(), "''");
    // Several texts bound one after another each keep their own bytes.
    ValmisLause kolme(*db, "INSERT INTO T (A, B) VALUES (? || ?, ?)");
    kolme.SidoTeksti(1, u"ab");
    kolme.SidoUtf8(2, "\xff");
    kolme.SidoTeksti(3, u"cd");
    kolme.Aja();
    EXPECT_EQ(db->Arvo("SELECT A || '/' || B FROM T WHERE B = 'cd'").toString(), QStringLiteral("ab\uFFFD/cd"));
    // Over 10 characters the field's check refuses the text however it is bound.
    tavuina.SidoUtf8(1, "12345678901");
    EXPECT_NE(VirheNumero([&] { tavuina.Aja(); }), 0);
}

TEST_F(Tietokannat, TiivistysEiTapahtumanAikana)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}});
    Tapahtuma t(*db);
    db->Suorita("INSERT INTO T (A) VALUES (1)");
    EXPECT_EQ(VirheNumero([&] { db->Tiivista(); }), virhe::VirheellinenToiminto);
    t.Vahvista();  // the transaction is untouched
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM T").toInt(), 1);
    db->Suorita("BEGIN");  // one begun by a plain statement
    EXPECT_NE(VirheNumero([&] { db->Tiivista(); }), 0);
    db->Suorita("COMMIT");
    db->Tiivista();
}

// Names with quotes, brackets and blanks reach the engine quoted, through
// every operation that builds a statement from a name.
TEST_F(Tietokannat, LainausmerkkejaJaHakasulkujaNimissa)
{
    const QString taulu = QStringLiteral("Asiakkaat \"vanhat\" [x] 'y'");
    const QString kentta = QStringLiteral("O'Brien \"nimi\"");
    db->LuoTaulu(taulu, {{kentta, Kenttatyyppi::Teksti, 5}, {"Summa [€]", Kenttatyyppi::Double, 0}}, true);
    db->LisaaKentta(taulu, {"Lisä \"k\"", Kenttatyyppi::Long, 0});
    {
        Tietue rs(*db, taulu);
        for (const char* n : {"a", "b"}) {
            rs.AddNew();
            rs.AsetaArvo(kentta, n);
            rs.AsetaArvo(1, 1.5);
            rs.Update();
        }
        EXPECT_EQ(VirheNumero([&] {
                      rs.AddNew();
                      rs.AsetaArvo(kentta, "liian pitkä");
                  }),
                  virhe::KenttaLiianPieni);
        rs.CancelUpdate();
        rs.FindFirst("[O'Brien \"nimi\"] = 'b'");
        ASSERT_FALSE(rs.NoMatch());
        rs.Edit();
        rs.AsetaArvo("summa [€]", 2.5);
        rs.Update();
        rs.MoveFirst();
        rs.Delete();
    }
    db->LisaaRivit(taulu, 0, 1);
    db->PoistaKentta(taulu, "Lisä \"k\"");
    db->NimeaTaulu(taulu, "Uusi ]\"nimi\"");
    EXPECT_EQ(db->Taulut(), QStringList({"Uusi ]\"nimi\""}));
    Tietue kysely(*db, "SELECT \"O'Brien \"\"nimi\"\"\", \"Summa [€]\" FROM \"Uusi ]\"\"nimi\"\"\"");
    EXPECT_TRUE(kysely.Paivitettava());
    ASSERT_EQ(kysely.RecordCount(), 2);
    kysely.MoveLast();
    EXPECT_EQ(kysely[0].toString(), "b");
    EXPECT_DOUBLE_EQ(kysely[1].toDouble(), 2.5);
    db->PoistaTaulu("uusi ]\"NIMI\"");
    EXPECT_TRUE(db->Taulut().isEmpty());
}

// A commit that fails for want of room (at the outermost level, or at an inner
// level whose savepoint is released) ends its level: nothing of it reaches the
// file, the connection is out of the transaction, and once there is room the
// next commit stores its rows.
TEST_F(Tietokannat, TaysiLevyPeruuVahvistuksenJaYhteysJatkaa)
{
    taysilevy::Asenna();
    Uudelleen();  // a connection through the layer that can fill up
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}, {"B", Kenttatyyppi::Muistio, 0}});
    const QString iso(20000, QLatin1Char('x'));  // every row needs new pages
    auto toinen = Tietokanta::Avaa(Polku());
    const int torjuttuja = taysilevy::Torjuttuja();

    // Outermost level.
    {
        taysilevy::Taynna taynna;
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A, B) VALUES (1, ?)", {iso});
        EXPECT_EQ(VirheNumero([&] { t.Vahvista(); }), virhe::LevyTaynna);
        EXPECT_EQ(db->Syvyys(), 0);
    }
    EXPECT_GT(taysilevy::Torjuttuja(), torjuttuja);
    EXPECT_EQ(toinen->Arvo("SELECT count(*) FROM T").toInt(), 0);  // the other connection is not locked out

    // An inner level inside a routine's transaction: the routine learns of it
    // and its outer level rolls everything back.
    {
        Tapahtuma ulompi(*db);
        db->Suorita("INSERT INTO T (A, B) VALUES (2, ?)", {iso});
        {
            taysilevy::Taynna taynna;
            Tapahtuma sisempi(*db);
            db->Suorita("INSERT INTO T (A, B) VALUES (3, ?)", {iso});
            sisempi.Vahvista();  // releasing a savepoint writes nothing yet
        }
        taysilevy::Taynna taynna;
        EXPECT_EQ(VirheNumero([&] { ulompi.Vahvista(); }), virhe::LevyTaynna);
        EXPECT_EQ(db->Syvyys(), 0);
    }
    EXPECT_EQ(toinen->Arvo("SELECT count(*) FROM T").toInt(), 0);

    // Room again: the next commit lands and the other connection sees it.
    {
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A, B) VALUES (4, ?)", {iso});
        t.Vahvista();
    }
    EXPECT_EQ(toinen->Arvo("SELECT group_concat(A) FROM T").toString(), "4");
    db.reset();
    EXPECT_EQ(toinen->Arvo("SELECT group_concat(A) FROM T").toString(), "4");
}

// A statement that fails for want of room inside a transaction (on a disk
// where nothing more can be written, not even the rollback of a savepoint):
// ending each level leaves the connection as it was before the level began,
// the outermost with no transaction open, so the next commit reaches the file.
TEST_F(Tietokannat, TaysiLevyKeskenTapahtumaaEiJataTapahtumaaAuki)
{
    taysilevy::Asenna();
    Uudelleen();
    // A text field of a set size (a checked constraint) as the chart's columns.
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}, {"B", Kenttatyyppi::Teksti, 255}});
    for (int i = 0; i < 400; ++i) db->Suorita("INSERT INTO T (A, B) VALUES (?, ?)", {i, QString(100, QLatin1Char('x'))});
    auto toinen = Tietokanta::Avaa(Polku());
    struct Tapaus {
        const char* nimi;
        int tasoja;  // levels open when the statement fails
    } tapaukset[] = {{"uloin", 1}, {"sisempi", 2}, {"kolmas", 3}};
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        std::vector<std::unique_ptr<Tapahtuma>> tasot;
        for (int i = 0; i < c.tasoja; ++i) {
            tasot.push_back(std::make_unique<Tapahtuma>(*db));
            db->Suorita("INSERT INTO T (A, B) VALUES (?, 'y')", {1000 + i});
        }
        // No page more for the file: many rows, so the engine keeps a
        // statement journal and rolls back only the statement, leaving the
        // transaction open. Then not one byte more on the disk.
        db->Suorita(QStringLiteral("PRAGMA max_page_count = %1").arg(db->Arvo("PRAGMA page_count").toLongLong()));
        EXPECT_EQ(VirheNumero([&] { db->Suorita("UPDATE T SET B = B || B WHERE A < 1000"); }), virhe::LevyTaynna);
        EXPECT_TRUE(db->TapahtumaAuki());
        taysilevy::AsetaKoko(taysilevy::Kaytossa());
        while (!tasot.empty()) {
            tasot.pop_back();
            EXPECT_EQ(db->Syvyys(), int(tasot.size()));
        }
        taysilevy::AsetaKoko(0);
        db->Suorita("PRAGMA max_page_count = 1073741823");
        EXPECT_FALSE(db->TapahtumaAuki());
        EXPECT_EQ(db->Arvo("SELECT count(*) FROM T WHERE A >= 1000").toInt(), 0);
        {
            Tapahtuma t(*db);
            db->Suorita("INSERT INTO T (A, B) VALUES (?, 'z')", {2000 + c.tasoja});
            t.Vahvista();
        }
        EXPECT_EQ(toinen->Arvo("SELECT count(*) FROM T WHERE A = ?", {2000 + c.tasoja}).toInt(), 1);
        toinen->Suorita("DELETE FROM T WHERE A >= 2000");  // the other connection can write
    }
}

// A statement kept prepared reads the columns its table has now.
TEST_F(Tietokannat, SarakkeenLisayksenJalkeenKyselyLukeeUudenSarakkeen)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}});
    db->Suorita("INSERT INTO T (A) VALUES (1)");
    EXPECT_EQ(db->Rivit("SELECT * FROM T").at(0).size(), 1);
    db->Suorita("ALTER TABLE T ADD COLUMN B TEXT");
    db->Suorita("UPDATE T SET B = 'x'");
    EXPECT_EQ(db->Rivit("SELECT * FROM T").at(0), (QVariantList{1, QStringLiteral("x")}));
}

// A database built in memory and copied into a file is one of ours.
TEST_F(Tietokannat, MuistinKopioAukeaaTiedostona)
{
    auto m = Tietokanta::Muistiin();
    m->LuoTaulu("T", {{"A", Kenttatyyppi::Teksti, 5}});
    m->Suorita("INSERT INTO T (A) VALUES ('x')");
    m->KopioiTiedostoon(Polku("kopio.tmp"));
    auto k = Tietokanta::Avaa(Polku("kopio.tmp"), true);
    EXPECT_EQ(k->Arvo("SELECT A FROM T").toString(), QStringLiteral("x"));
}

// The connection for a user's query: the engine's switches set before the
// schema is read, reading and the allowed functions only.
TEST_F(Tietokannat, KyselyyhteysOnSuojattu)
{
    const QString p = Polku("kysely.qop");
    {
        auto t = Tietokanta::Luo(p);
        t->LuoTaulu("Tilikartta", {{"Tilinumero", Kenttatyyppi::Teksti, 8}});
        t->Suorita("INSERT INTO Tilikartta VALUES ('1910')");
    }
    auto k = Tietokanta::AvaaKyselylle(p);
    EXPECT_EQ(k->Suojakytkimet(), (std::map<QString, bool>{{"defensive", true},
                                                           {"trusted_schema", false},
                                                           {"fts3_tokenizer", false},
                                                           {"load_extension", false}}));
    EXPECT_FALSE(db->Suojakytkimet().at("defensive"));  // the program's own connection is not the user's
    EXPECT_EQ(k->Arvo("SELECT Nz(NULL, upper(Tilinumero)) FROM Tilikartta").toString(), "1910");
    for (const char* kielletty : {"SELECT fts3_tokenizer('simple')", "SELECT sqlite_source_id()",
                                  "INSERT INTO Tilikartta VALUES ('1')", "PRAGMA user_version = 3"}) {
        SCOPED_TRACE(kielletty);
        EXPECT_NE(VirheNumero([&] { k->Arvo(kielletty); }), 0);
    }
    EXPECT_TRUE(OnkoKyselyfunktio("SUM") && OnkoKyselyfunktio("datevalue") && !OnkoKyselyfunktio("fts3_tokenizer"));
}

// The cache for a walk over the period holds the whole file while it lives,
// up to its limit, never less than the connection's own; the connection's
// own comes back after it.
TEST_F(Tietokannat, KaudenValimuistiKattaaTiedostonJaPalautuu)
{
    db->LuoTaulu("T", {{"A", Kenttatyyppi::Teksti, 255}});
    {
        Tapahtuma t(*db);
        for (int i = 0; i < 20000; ++i) db->Suorita("INSERT INTO T (A) VALUES (?)", {QString(200, QLatin1Char('x'))});
        t.Vahvista();
    }
    const qint64 tavuja = db->Arvo("PRAGMA page_count").toLongLong() * db->Arvo("PRAGMA page_size").toLongLong();
    ASSERT_GT(tavuja, 3 << 20);
    db->Suorita("PRAGMA cache_size=-1024");
    const struct {
        qint64 raja, odotettu;
    } tapaukset[] = {{512 << 10, -1024}, {2 << 20, -2048}, {qint64(512) << 20, -((tavuja + 1023) / 1024)}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.raja);
        {
            const KaudenValimuisti valimuisti(*db, t.raja);
            EXPECT_EQ(db->Arvo("PRAGMA cache_size").toLongLong(), t.odotettu);
        }
        EXPECT_EQ(db->Arvo("PRAGMA cache_size").toLongLong(), -1024);
    }
}

// Another running copy replaces a settings database that this connection
// holds open and idle (a restore puts the archive's file at the name and
// keeps the old one aside). The holder's next write, by a transaction, a
// statement or a recordset opened before, goes into the file now at the
// path and the holder reads that file from then on; the replaced file, kept
// aside, is never written.
TEST_F(Tietokannat, KorvattuTiedostoAvataanEnnenKirjoitusta)
{
    const auto rivit = [](Tietokanta& d) {
        QStringList l;
        for (const QVariantList& r : d.Rivit(QStringLiteral("SELECT Nimi FROM Asetus ORDER BY rowid"))) l << r.value(0).toString();
        return l;
    };
    const auto teeTiedosto = [](const QString& polku, const QString& nimi) {
        auto d = Tietokanta::Luo(polku);
        d->LuoTaulu(QStringLiteral("Asetus"), {{QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 20}});
        d->Suorita(QStringLiteral("INSERT INTO Asetus (Nimi) VALUES (?)"), {nimi});
    };
    const struct {
        const char* nimi;
        std::function<void(Tietokanta&, Tietue&)> kirjoita;
    } tapaukset[] = {
        {"tapahtuma",
         [](Tietokanta& d, Tietue&) {
             Tapahtuma t(d);
             d.Suorita(QStringLiteral("INSERT INTO Asetus (Nimi) VALUES ('oma')"));
             t.Vahvista();
         }},
        {"lause", [](Tietokanta& d, Tietue&) { d.Suorita(QStringLiteral("INSERT INTO Asetus (Nimi) VALUES ('oma')")); }},
        {"tietue",
         [](Tietokanta&, Tietue& rs) {
             rs.AddNew();
             rs.AsetaArvo(QStringLiteral("Nimi"), QStringLiteral("oma"));
             rs.Update();
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = Polku(QStringLiteral("asetus.kpt"));
        QFile::remove(polku);
        teeTiedosto(polku, QStringLiteral("vanha"));
        auto pitaja = Tietokanta::Avaa(polku);
        Tietue rs(*pitaja, QStringLiteral("Asetus"));
        ASSERT_EQ(rivit(*pitaja), QStringList{QStringLiteral("vanha")});
        // The other copy's replacement.
        teeTiedosto(Polku(QStringLiteral("uusi.tmp")), QStringLiteral("uusi"));
        const QString sailytetty = KorvaaSailyttaen(Polku(QStringLiteral("uusi.tmp")), polku, 5);
        ASSERT_FALSE(sailytetty.isEmpty());
        t.kirjoita(*pitaja, rs);
        EXPECT_EQ(rivit(*Tietokanta::Avaa(polku, true)), (QStringList{QStringLiteral("uusi"), QStringLiteral("oma")}));
        EXPECT_EQ(rivit(*Tietokanta::Avaa(sailytetty, true)), QStringList{QStringLiteral("vanha")});
        EXPECT_EQ(rivit(*pitaja), (QStringList{QStringLiteral("uusi"), QStringLiteral("oma")}));
        rs.Requery();
        EXPECT_EQ(rs.RecordCount(), 2);
    }
}

TEST_F(Tietokannat, SynkronoimatonEiOdotaLevyaMuttaPeruuTapahtumansa)
{
    const QString polku = Polku(QStringLiteral("~tyo.tmp"));
    auto tyo = LuoSynkronoimatonKanta(polku);
    EXPECT_EQ(tyo->Arvo(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("memory"));
    EXPECT_EQ(tyo->Arvo(QStringLiteral("PRAGMA synchronous")).toInt(), 0);
    // A period database keeps its journal on the disk and waits for it.
    EXPECT_EQ(db->Arvo(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(db->Arvo(QStringLiteral("PRAGMA synchronous")).toInt(), 2);

    tyo->LuoTaulu(QStringLiteral("Rivit"), {{QStringLiteral("Teksti"), Kenttatyyppi::Teksti, 20}}, true);
    tyo->Suorita(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES ('pysyy')"));
    {
        Tapahtuma t(*tyo);
        tyo->Suorita(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES ('perutaan')"));
        tyo->Suorita(QStringLiteral("UPDATE Rivit SET Teksti = 'muutettu'"));
    }
    EXPECT_EQ(tyo->Arvo(QStringLiteral("SELECT group_concat(Teksti) FROM Rivit")).toString(), QStringLiteral("pysyy"));
    // The filling routine answers for the sizes; a period database refuses a text too long.
    const QString pitka = QStringLiteral("INSERT INTO Rivit (Teksti) VALUES (?)");
    tyo->Suorita(pitka, {QString(21, QLatin1Char('x'))});
    tyo->Suorita(QStringLiteral("DELETE FROM Rivit WHERE length(Teksti) = 21"));
    db->LuoTaulu(QStringLiteral("Rivit"), {{QStringLiteral("Teksti"), Kenttatyyppi::Teksti, 20}}, true);
    EXPECT_NE(VirheNumero([&] { db->Suorita(pitka, {QString(21, QLatin1Char('x'))}); }), 0);

    // Made and refused as any database: one of ours, never over a file that exists.
    tyo.reset();
    EXPECT_TRUE(OnkoTietokantatiedosto(polku));
    EXPECT_EQ(VirheNumero([&] { LuoSynkronoimatonKanta(polku); }), virhe::TiedostoOnJo);
    EXPECT_EQ(Tietokanta::Avaa(polku)->Arvo(QStringLiteral("SELECT count(*) FROM Rivit")).toInt(), 1);
}

// A work file another program removed while it was open: the user reads
// that it was removed, not that it is damaged or that the share is at fault.
TEST_F(Tietokannat, PoistettuTyotiedostoNimetaanPoistetuksi)
{
    for (const bool synkronoimaton : {true, false}) {
        SCOPED_TRACE(synkronoimaton);
        const QString polku = Polku(synkronoimaton ? QStringLiteral("~poistettu.tmp") : QStringLiteral("poistettu.qop"));
        auto t = synkronoimaton ? LuoSynkronoimatonKanta(polku) : Tietokanta::Luo(polku);
        t->LuoTaulu(QStringLiteral("Rivit"), {{QStringLiteral("Teksti"), Kenttatyyppi::Teksti, 20}}, true);
        ASSERT_TRUE(QFile::remove(polku));
        QString viesti;
        try {
            t->Suorita(QStringLiteral("INSERT INTO Rivit (Teksti) VALUES ('a')"));
        } catch (const Virhe& v) {
            viesti = v.viesti;
        }
        EXPECT_TRUE(viesti.contains(QStringLiteral("poistettiin tai siirrettiin"))) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains(polku)) << viesti.toStdString();
        EXPECT_FALSE(viesti.contains(QStringLiteral("vioittunut")) || viesti.contains(QStringLiteral("jaetussa kansiossa")))
            << viesti.toStdString();
    }
}

// A walk that reads ahead on a helper thread reads every value as the plain
// walk does (kinds, numbers, texts, the engine's conversions of a text or a
// real), over several of its batches; a failure of the engine comes after
// the rows before it, and a walk left early ends its helper.
TEST_F(Tietokannat, EdelleLukevaLukijaLukeeKuinSuora)
{
    db->Suorita(QStringLiteral(
        "CREATE TABLE T AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 1000) "
        "SELECT n, CASE n % 9 WHEN 0 THEN NULL WHEN 1 THEN n WHEN 2 THEN n * 10000000000 WHEN 3 THEN n + 0.25 "
        "WHEN 4 THEN '12abc' WHEN 5 THEN ' 7.5' WHEN 6 THEN 'äö ' || n WHEN 7 THEN x'00ff41' ELSE 1e300 * n END "
        "AS a, '' AS b FROM r"));
    const QString sql = QStringLiteral("SELECT n, a, b FROM T ORDER BY n");
    const auto rivi = [](const Lukija& l) {
        QStringList t;
        for (int i = 0; i < l.Sarakkeita(); ++i)
            t << QString::fromLatin1(l.Arvo(i).typeName()) << QString::number(int(l.Tyyppi(i)))
              << QString::number(l.OnNull(i)) << QString::number(l.OnLuku(i))
              << QString::number(l.Luku(i), 'g', 17) << QString::number(l.Kokonaisluku(i))
              << QString::fromUtf8(l.Utf8(i).data(), qsizetype(l.Utf8(i).size())) << l.Teksti(i)
              << l.Arvo(i).toString() << QString::fromLatin1(l.Arvo(i).typeName());
        return t.join(QLatin1Char('|'));
    };
    QStringList suoraan, edelle;
    for (Lukija l(*db, sql); l.Seuraava();) suoraan << rivi(l);
    for (Lukija l(*db, sql, Lukija::LueEdelle{}); l.Seuraava();) edelle << rivi(l);
    ASSERT_EQ(suoraan.size(), 1000);
    ASSERT_EQ(edelle.size(), suoraan.size());
    for (qsizetype i = 0; i < suoraan.size(); ++i) ASSERT_EQ(edelle[i], suoraan[i]) << i;

    const QString virheellinen = QStringLiteral(
        "SELECT CASE WHEN n = 600 THEN abs(n - 9223372036854775807 - 601) ELSE n END FROM T ORDER BY rowid");
    for (const bool edelleLukien : {false, true}) {
        SCOPED_TRACE(edelleLukien);
        std::optional<Lukija> l;
        if (edelleLukien)
            l.emplace(*db, virheellinen, Lukija::LueEdelle{});
        else
            l.emplace(*db, virheellinen);
        int riveja = 0;
        EXPECT_NE(VirheNumero([&] {
                      while (l->Seuraava()) ++riveja;
                  }),
                  0);
        EXPECT_EQ(riveja, 599);
    }
    {
        Lukija l(*db, sql, Lukija::LueEdelle{});
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(l.Seuraava());
    }
    // The connection is free again for the next statement.
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1000);
}

// While a read-ahead walk lives, its connection is its helper's: a statement
// begun on it meanwhile fails loudly instead of stepping the engine from two
// threads; another connection runs as usual, and the walk's end frees it.
TEST_F(Tietokannat, EdelleLuettavallaYhteydellaEiAloitetaMuuta)
{
    db->Suorita(QStringLiteral(
        "CREATE TABLE T AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 2000) "
        "SELECT n FROM r"));
    const QString sql = QStringLiteral("SELECT n FROM T ORDER BY n");
    auto toinen = Tietokanta::Avaa(db->Polku(), true);
    Lukija l(*db, sql, Lukija::LueEdelle{});
    ASSERT_TRUE(l.Seuraava());
    const std::function<void()> muut[] = {
        [&] { db->Arvo(QStringLiteral("SELECT count(*) FROM T")); },
        [&] { Lukija(*db, sql).Seuraava(); },
        [&] { db->Suorita(QStringLiteral("UPDATE T SET n = n WHERE n = 1")); },
    };
    for (const auto& muu : muut) EXPECT_EQ(VirheNumero(muu), virhe::VirheellinenToiminto);
    EXPECT_EQ(toinen->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2000);
    int riveja = 1;
    while (l.Seuraava()) ++riveja;
    EXPECT_EQ(riveja, 2000);
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2000);
}
