// The period database and its six fixed tables.
#include "kirjanpito.h"

#include "common/globals.h"
#include "platform/db/tietue.h"
#include "company/tilikausitietokanta.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using K = Kenttatyyppi;

// One table the new database must have. The test compares kentat with the database by index, so
// fields belong here in the database's own order.
struct OdotettuTaulu {
    const char* nimi;
    std::vector<Kentta> kentat;
};

// For text fields koko is the length given here. L below sets it to 0 for numeric fields, and the
// database must report that same 0 back.
Kentta T(const char* n, int koko) { return {QString::fromUtf8(n), K::Teksti, koko}; }
Kentta L(const char* n, K t) { return {QString::fromUtf8(n), t, 0}; }

// The order of the entries counts: taulujenNimet() turns them into a list that is compared whole
// with Taulut(), so a table moved here fails the test just as a missing one does. Built once, on
// the first call, and returned by reference.
const std::vector<OdotettuTaulu>& odotetut()
{
    static const std::vector<OdotettuTaulu> taulut = {
        {"OmatTiedot", {T("YrityksenNimi", 127), T("TilikaudenNimi", 127), T("Tilirunko", 255), T("Rahayksikkö", 255)}},
        {"ALVkannat", {T("Koodi", 4), L("Prosentti", K::Double)}},
        {"Tilikartta",
         {T("Tilinumero", 8), T("ALVtunnus", 6), T("Tilinnimi", 30), T("Oletusdebet", 8), T("Oletuskredit", 8),
          T("Selitepakko", 1), L("Tilinavausdebet", K::Double), L("Tilinavauskredit", K::Double)}},
        {"Kirjausmakrot",
         {T("Kutsu", 15), T("Tositelaji", 8), T("Kustannuspaikka", 6), T("Laskunnumero", 8), T("Selite1", 30),
          T("Selite2", 30), T("Debet", 8), T("Kredit", 8), L("Summa", K::Double)}},
        {"Kirjausluntit", {T("Lunttiteksti", 255)}},
        {"KirjausMukautus",
         {T("otsikko", 30), L("leveys", K::Integer), L("nakyvissa", K::Integer), L("jarjestys", K::Integer)}},
    };
    return taulut;
}

QStringList taulujenNimet()
{
    QStringList nimet;
    for (const auto& t : odotetut()) nimet << QString::fromUtf8(t.nimi);
    return nimet;
}

// A file that can't be opened gives an empty array, the same as an empty file. A missing log
// therefore fails the contains() checks instead of stopping the test.
QByteArray lue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Tilikausitietokanta, UudessaKannassaOnKuusiTyhjaaTauluaKenttineen)
{
    TestiKirjanpito k;
    EXPECT_EQ(k.db().Taulut(), taulujenNimet());
    for (const auto& odotettu : odotetut()) {
        SCOPED_TRACE(odotettu.nimi);
        const QString taulu = QString::fromUtf8(odotettu.nimi);
        const auto kentat = k.db().Kentat(taulu);
        // Must be ASSERT: the loop below indexes both vectors by the size of the first, so it may
        // run only when the sizes agree.
        ASSERT_EQ(kentat.size(), odotettu.kentat.size());
        for (size_t i = 0; i < kentat.size(); ++i) {
            EXPECT_EQ(kentat[i].nimi, odotettu.kentat[i].nimi);
            EXPECT_EQ(kentat[i].tyyppi, odotettu.kentat[i].tyyppi) << kentat[i].nimi.toStdString();
            EXPECT_EQ(kentat[i].koko, odotettu.kentat[i].koko) << kentat[i].nimi.toStdString();
        }
        EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT COUNT(*) FROM ") + Lainaa(taulu)).toInt(), 0);
    }
    // Rows keep the order they were keyed in where the order matters.
    EXPECT_TRUE(k.db().OnkoRivijarjestys(QStringLiteral("Kirjausmakrot")));
    EXPECT_FALSE(k.db().OnkoRivijarjestys(QStringLiteral("Tilikartta")));
    // An empty currency word is a value of its own, not Null.
    k.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Rahayksikkö) VALUES ('')"));
    Tietue rs(k.db(), QStringLiteral("OmatTiedot"));
    // The column is asked for in lower case though it was created as Rahayksikkö, so the lookup
    // has to ignore case. This line alone would also pass for Null, which reads as an empty string
    // too; the isNull() check tells the two apart.
    EXPECT_EQ(rs.Arvo(QStringLiteral("rahayksikkö")).toString(), QString());
    EXPECT_FALSE(rs.Arvo(QStringLiteral("rahayksikkö")).isNull());
}

// A period database is never made over a file: the one at the path stays
// as it was, the call fails as "file exists", and nothing is left behind.
TEST(Tilikausitietokanta, LuontiEiKorvaaOlemassaOlevaaTiedostoa)
{
    TestiKirjanpito k;
    k.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankkitili"));
    // Closed before the bytes are read, so the copy in ennen is of a file this test no longer has
    // open. The k.db() call further down works on the same database again.
    k.suljeDb();
    const QByteArray ennen = lue(k.tietokantaPolku());
    LuoTilikaudenTietokanta(k.tietokantaPolku());
    const QByteArray loki = lue(k.polku(QStringLiteral("virhelog.txt")));
    // The log is compared as bytes: the path has to be in the local 8-bit encoding, and a CRLF
    // must part the message from its error number.
    EXPECT_TRUE(loki.contains("Tiedosto on jo olemassa: " + k.tietokantaPolku().toLocal8Bit() + "\r\n(virhe 58)"))
        << loki.toStdString();
    EXPECT_EQ(lue(k.tietokantaPolku()), ennen);
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT Tilinumero FROM Tilikartta")).toString(), QStringLiteral("1910"));
    // The period file has to be the only file listed, so a working file left in the company folder
    // shows up here as an extra name.
    EXPECT_EQ(QDir(k.yritysKansio()).entryList(QDir::Files), QStringList{QStringLiteral("kausi2026.qop")});
}

TEST(Tilikausitietokanta, EpaonnistunutLuontiJattaaVanhanTiedostonEnnalleen)
{
    TestiKirjanpito k;
    k.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankkitili"));
    k.suljeDb();
    const QByteArray ennen = lue(k.tietokantaPolku());

    // The hook makes the creation fail with error 61. It is global state, so it is emptied again
    // right after the call; left set, it would still be there for later creations in the same
    // process. Nothing here catches an exception, so the routine has to turn the error into a log
    // entry itself.
    tilikausikanta::AsetaLuonninTarkistus([](Tietokanta&) { throw Virhe(61, QStringLiteral("Levy täynnä")); });
    LuoTilikaudenTietokanta(k.tietokantaPolku());
    tilikausikanta::AsetaLuonninTarkistus({});

    EXPECT_EQ(lue(k.tietokantaPolku()), ennen);
    EXPECT_EQ(QDir(k.yritysKansio()).entryList(QDir::Files), QStringList{QStringLiteral("kausi2026.qop")});
    const QByteArray loki = lue(k.polku(QStringLiteral("virhelog.txt")));
    // The spaces after the label are part of the expected text.
    EXPECT_TRUE(loki.contains("Kutsurivi     318")) << loki.toStdString();
    EXPECT_TRUE(loki.contains("Rutiinista     LuoTilikaudenTietokanta"));
}

TEST(Tilikausitietokanta, LunttitauluLuodaanVainKunSitaEiOle)
{
    TestiKirjanpito k;
    // The row is a marker: if the call dropped and remade the table, the text would be gone
    // afterwards.
    k.db().Suorita(QStringLiteral("INSERT INTO Kirjausluntit (Lunttiteksti) VALUES ('vuokra 1.')"));
    k.suljeDb();
    LuoKirjausluntitTarvittaessa(k.tietokantaPolku());
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT Lunttiteksti FROM Kirjausluntit")).toString(),
              QStringLiteral("vuokra 1."));

    // Second half, with the table missing: now the same call has to create it, and empty.
    k.db().PoistaTaulu(QStringLiteral("Kirjausluntit"));
    k.suljeDb();
    LuoKirjausluntitTarvittaessa(k.tietokantaPolku());
    EXPECT_TRUE(k.db().Taulut().contains(QStringLiteral("Kirjausluntit")));
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausluntit")).toInt(), 0);
    // Neither call may leave a report: finding the table in place is a normal outcome, not an
    // error.
    EXPECT_FALSE(QFile::exists(k.polku(QStringLiteral("virhelog.txt"))));
}

TEST(Tilikausitietokanta, TaulunLuojaOlemassaOlevalleTaululleRaportoiJaJattaaTaulun)
{
    TestiKirjanpito k;
    k.db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24)"));
    k.suljeDb();
    LuoALVkantojenTaulu(k.tietokantaPolku());
    // The one row proves that the existing table was neither remade nor emptied. Unlike
    // LuoKirjausluntitTarvittaessa, this routine has to log a report when its table is already
    // there.
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat")).toInt(), 1);
    EXPECT_TRUE(lue(k.polku(QStringLiteral("virhelog.txt"))).contains("Kutsurivi     250"));
}

TEST(Tilikausitietokanta, TuhoaTauluJosOlemassaPoistaaVainTasmalleenNimetyn)
{
    TestiKirjanpito k;
    // The name is all lower case, so the upper-case call below differs from it in case alone and
    // must not drop the table.
    k.db().LuoTaulu(QStringLiteral("zz_pvk01_tammi"), {{QStringLiteral("Summa"), Kenttatyyppi::Double, 0}});
    k.suljeDb();
    // A name with no table is passed over quietly; the check at the end that no log exists covers
    // this call as well.
    TuhoaTauluJosOlemassa(QStringLiteral("eiole"));
    TuhoaTauluJosOlemassa(QStringLiteral("ZZ_PVK01_TAMMI"));
    EXPECT_TRUE(k.db().Taulut().contains(QStringLiteral("zz_pvk01_tammi")));
    k.suljeDb();
    TuhoaTauluJosOlemassa(QStringLiteral("zz_pvk01_tammi"));
    EXPECT_FALSE(k.db().Taulut().contains(QStringLiteral("zz_pvk01_tammi")));
    EXPECT_FALSE(QFile::exists(k.polku(QStringLiteral("virhelog.txt"))));
}

}  // namespace
