#include "dbtesti.h"

#include <QFile>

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
