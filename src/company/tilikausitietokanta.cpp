/*
 * Creates period databases and their tables, reserves a period file for exclusive use and drops
 * single tables. The table layouts are written once, in the tilikausikanta creators that work on
 * an open connection; the full creation calls them in one transaction, and the routines that take
 * a path run one each through luoTiedostoon. TeeTilikaudenTietokanta and VaraaTilikausitiedosto
 * throw to the caller, while the routines wrapped in Suojaa have their errors handled there.
 */
#include "company/tilikausitietokanta.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/db/tietokanta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/system/tiedostolukot.h"
#include "platform/system/valiaikaistiedosto.h"

namespace {

using K = Kenttatyyppi;

// Names are decoded as UTF-8 because not all are plain ASCII, as "Rahayksikkö" shows. Text fields
// carry a length; luku passes 0, since its types have none.
Kentta teksti(const char* nimi, int koko) { return {QString::fromUtf8(nimi), K::Teksti, koko}; }
Kentta luku(const char* nimi, K tyyppi) { return {QString::fromUtf8(nimi), tyyppi, 0}; }

// Runs one table creator on the database at `polku`.
void luoTiedostoon(const QString& polku, long vaihe, const char* rutiini, void (*luoja)(Tietokanta&))
{
    // Opens its own connection for the one table and closes it at once, so it takes no part in a
    // transaction the caller may have open. The creators throw, and Suojaa catches that here.
    Suojaa(vaihe, QString(), QString::fromUtf8(rutiini), [&] {
        auto db = Tietokanta::Avaa(polku);
        luoja(*db);
        db->Sulje();
    });
}

// Empty unless set, and then kept for every later creation in the process; setting an empty
// function turns it off.
std::function<void(Tietokanta&)> gLuonninTarkistus;

}  // namespace

namespace tilikausikanta {

void AsetaLuonninTarkistus(std::function<void(Tietokanta&)> tarkistus) { gLuonninTarkistus = std::move(tarkistus); }

void LuoOmatTiedot(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("OmatTiedot"), {teksti("YrityksenNimi", 127), teksti("TilikaudenNimi", 127),
                                               teksti("Tilirunko", 255), teksti("Rahayksikkö", 255)});
}

void LuoALVkannat(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("ALVkannat"), {teksti("Koodi", 4), luku("Prosentti", K::Double)}, true);
}

void LuoTilikartta(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("Tilikartta"),
                {teksti("Tilinumero", 8), teksti("ALVtunnus", 6), teksti("Tilinnimi", 30), teksti("Oletusdebet", 8),
                 teksti("Oletuskredit", 8), teksti("Selitepakko", 1), luku("Tilinavausdebet", K::Double),
                 luku("Tilinavauskredit", K::Double)});
}

void LuoKirjausmakrot(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("Kirjausmakrot"),
                {teksti("Kutsu", 15), teksti("Tositelaji", 8), teksti("Kustannuspaikka", 6),
                 teksti("Laskunnumero", 8), teksti("Selite1", 30), teksti("Selite2", 30), teksti("Debet", 8),
                 teksti("Kredit", 8), luku("Summa", K::Double)},
                true);
}

void LuoKirjausluntit(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("Kirjausluntit"), {teksti("Lunttiteksti", 255)}, true);
}

void LuoKirjausMukautus(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("KirjausMukautus"), {teksti("otsikko", 30), luku("leveys", K::Integer),
                                                    luku("nakyvissa", K::Integer), luku("jarjestys", K::Integer)},
                true);
}

}  // namespace tilikausikanta

// Builds the whole database under a temporary name and only then claims the real one, so `polku`
// never shows a half-made period. Any failure is thrown.
void TeeTilikaudenTietokanta(const QString& polku)
{
    // Made beside the target under "~" + its name + a random tail, owned
    // from its first byte: a later run removes it only after a kill.
    const QFileInfo kohde(polku);
    // For "/d/2024.qop" the temporary name starts with "~2024.qop." and ends with ".tmp". It lies
    // in the same folder so that the rename stays within one file system.
    OmaValiaikainen tilapainen(kohde.absolutePath(), QStringLiteral("~") + kohde.fileName() + QLatin1Char('.'),
                               QStringLiteral(".tmp"));
    {
        // This block ends the transaction and the connection before the rename below. An exception
        // inside it leaves before the name is taken, so `polku` stays untouched.
        auto db = Tietokanta::Luo(tilapainen.Polku());
        Tapahtuma t(*db);
        tilikausikanta::LuoOmatTiedot(*db);
        tilikausikanta::LuoALVkannat(*db);
        tilikausikanta::LuoTilikartta(*db);
        tilikausikanta::LuoKirjausmakrot(*db);
        tilikausikanta::LuoKirjausluntit(*db);
        tilikausikanta::LuoKirjausMukautus(*db);
        // Runs before the commit, so an error thrown here stops the creation with nothing
        // committed.
        if (gLuonninTarkistus) gLuonninTarkistus(*db);
        t.Vahvista();
        db->Sulje();
    }
    // It takes the name only if no file has it, in one rename: a file
    // at the path, also one made meanwhile, is never replaced. A new
    // period made as another routine's temporary stays owned.
    if (!tilapainen.OtaNimi(polku))
        throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + polku);
}

void LuoTilikaudenTietokanta(const QString& polku)
{
    Suojaa(318, QString(), QStringLiteral("LuoTilikaudenTietokanta"), [&] { TeeTilikaudenTietokanta(polku); });
}

QString TilikausiKaytossaViesti(const QString& polku)
{
    return QStringLiteral("Tilikausi ") + polku + QStringLiteral(" on käytössä (avoinna tässä tai toisessa ohjelmassa). Sulje se ensin.");
}

// Two tests are needed: the use lock shows sessions of this program, and Varattu shows locks held
// by other database connections. The caller must keep the returned lock for as long as it works on
// the file.
std::unique_ptr<Kayttolukko> VaraaTilikausitiedosto(const QString& polku)
{
    // A null result means there is nothing to reserve, not a failure; a period in use is always
    // thrown.
    if (!QFileInfo::exists(polku))
        return nullptr;
    // Taken before the second test, so no session can open the file between that test and the
    // return.
    auto lukko = Kayttolukko::Ota(polku, Kayttolukko::Laji::Yksin);
    bool varattu = !lukko;
    if (!varattu) {
        try {
            varattu = Tietokanta::Varattu(polku);
        } catch (const Virhe&) {
            // When the state cannot be found out, the file counts as in use: refusing is better
            // than replacing a file someone may have open.
            varattu = true;
        }
    }
    // The throw also destroys lukko, so a lock taken above is not left behind when the second test
    // fails.
    if (varattu)
        throw Virhe(virhe::TiedostoKaytossa, TilikausiKaytossaViesti(polku));
    return lukko;
}

void LuoOmienTietojenTaulu(const QString& polku)
{
    luoTiedostoon(polku, 391, "LuoOmienTietojenTaulu", tilikausikanta::LuoOmatTiedot);
}
void LuoALVkantojenTaulu(const QString& polku)
{
    luoTiedostoon(polku, 250, "LuoALVkantojenTaulu", tilikausikanta::LuoALVkannat);
}
void LuoUusiSisainenTilikartta(const QString& polku)
{
    luoTiedostoon(polku, 216, "LuoUusiSisainenTilikartta", tilikausikanta::LuoTilikartta);
}
void LuoKirjausmakrojenTaulu(const QString& polku)
{
    luoTiedostoon(polku, 316, "LuoKirjausmakrojenTaulu", tilikausikanta::LuoKirjausmakrot);
}
void LuoKirjauslunttienTaulu(const QString& polku)
{
    luoTiedostoon(polku, 315, "LuoKirjauslunttienTaulu", tilikausikanta::LuoKirjausluntit);
}
void LuoKirjausMukautusTaulu(const QString& polku)
{
    luoTiedostoon(polku, 317, "LuoKirjausMukautusTaulu", tilikausikanta::LuoKirjausMukautus);
}

void LuoKirjausluntitTarvittaessa(const QString& polku)
{
    // Starts as true, and the result of Suojaa is tested too, so a check that failed never leads
    // to creating the table. The connection is closed before LuoKirjauslunttienTaulu opens its
    // own.
    bool loytyi = true;
    const bool ok = Suojaa(314, QString(), QStringLiteral("LuoKirjausluntitTarvittaessa"), [&] {
        auto db = Tietokanta::Avaa(polku);
        loytyi = db->Taulut().contains(QStringLiteral("Kirjausluntit"));
        db->Sulje();
    });
    if (ok && !loytyi) LuoKirjauslunttienTaulu(polku);
}

void TuhoaTauluJosOlemassa(Tietokanta& db, const QString& taulu)
{
    Suojaa(335, QString(), QStringLiteral("TuhoaTauluJosOlemassa"), [&] {
        // Only a table of exactly this name; the name is checked against the
        // database's own list before it is used in a statement.
        if (db.Taulut().contains(taulu)) db.PoistaTaulu(taulu);
    });
}

// Opens a separate connection to gTilikausiTietokanta, so a table made in another connection's
// uncommitted transaction is not found. The overload above works on the caller's own connection
// and sees it.
void TuhoaTauluJosOlemassa(const QString& taulu)
{
    Suojaa(335, QString(), QStringLiteral("TuhoaTauluJosOlemassa"), [&] {
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        if (db->Taulut().contains(taulu)) db->PoistaTaulu(taulu);
        db->Sulje();
    });
}
