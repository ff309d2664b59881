// What asks the door gets a refusal that ends its step: a named user with
// the right to his own company only is not shown, and cannot open, a period
// of another company reached through a link in his own folder; nothing of it
// is read or opened, and nothing is left open after the message.
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kielto.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/omattiedot.h"
#include "company/palautussuunnitelma.h"
#include "company/perustiedot.h"
#include "company/yritysovi.h"
#include "company/yritystunniste.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "periods/tilikaudenavaus.h"
#include "periods/tilikausiluettelo.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuusikkunat.h"
#include "periods/varmuuskopiointi.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tekstitiedosto.h"
#include "periods/tilikausitiedostot.h"
#include "platform/system/tiedostolukot.h"
#include "kirjanpito.h"
#include "nimettykayttaja.h"
#include "platform/forms/toiminnot.h"
#include "skripti.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <unistd.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

void Kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sisalto);
}

const QString kEi = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon");

// Company BETA beside the fixture's company, with one period and a journal.
QString BetanKausi(TestiKirjanpito& k)
{
    const QString kansio = k.polku(QStringLiteral("BETA"));
    QDir().mkpath(kansio);
    const QString polku = kansio + QStringLiteral("/Be26.qop");
    EXPECT_TRUE(QFile::copy(k.tietokantaPolku(), polku));
    auto db = Tietokanta::Avaa(polku);
    db->Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
    LisaaOmatTiedot(*db, QStringLiteral("Beta Oy"), QStringLiteral("2026"), kansio + QStringLiteral("/be26.wtr"));
    paivakirjat::LuoTaulu(*db, QStringLiteral("pvk01_tammikuu"));
    return polku;
}

QStringList Listatut(const QString& kansio)
{
    QStringList nimet;
    for (const TilikausiRivi& r : LueTilikaudet(kansio).rivit)
        nimet << r.sarakkeet[sarTiedosto];
    nimet.sort();
    return nimet;
}

}  // namespace

// The file's bytes as they lie, read past the door (the test checks that
// the period closed to the named user stayed as it was).
static QByteArray OhiOvenTavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A link in his own folder to another company's period, symbolic or hard
// (a hard link shows no other path: the period names its company inside).
static void LinkkiToisenKauteen(bool kova)
{
    TestiKirjanpito k;
    k.suljeDb();
    {
        auto db = Tietokanta::Avaa(k.tietokantaPolku());
        LisaaOmatTiedot(*db, QStringLiteral("Testi Oy"), QStringLiteral("2026"), QString());
    }
    const QString beta = BetanKausi(k);
    const QString linkki = k.polku(QStringLiteral("TESTI/live-b.qop"));
    if (kova)
        ASSERT_EQ(::link(QFile::encodeName(beta).constData(), QFile::encodeName(linkki).constData()), 0);
    else
        ASSERT_TRUE(QFile::link(beta, linkki));
    const QByteArray ennen = OhiOvenTavut(beta);
    // What the open goes on to after the door: the main window and the
    // journal chooser of the shell, here marks of having been reached.
    QStringList tehdyt;
    for (const char* toiminto : {"AvaaTilikausi", "NaytaPaaikkuna", "VaihdaTyovaihe", "KysyVanhaaTaiUuttaPaivakirjaa"}) {
        const QString nimi = QString::fromLatin1(toiminto);
        AsetaToiminto(nimi, [&tehdyt, nimi](const QString&) { tehdyt << nimi; });
    }
    Pekka pekka(k);
    // The door in the writers and the database opens, as the start-up puts it.
    AsennaOviKirjoittajiin();

    // The period list reads and shows only the company's own period.
    EXPECT_EQ(Listatut(gYritysKansio), QStringList{QStringLiteral("kausi2026.qop")});

    const AvattavaKausi kausi{QStringLiteral("live-b.qop"), QStringLiteral("Beta Oy"), QStringLiteral("2026"), QString()};
    const struct {
        const char* nimi;
        std::function<void()> aja;
    } reitit[] = {
        {"Kirjaa tilikautta", [&] { AvaaValittuTilikausi(kausi, sarTilikausi, true); }},
        {"kaksoisnapsautus runkoon", [&] { AvaaValittuTilikausi(kausi, sarRunko, false); }},
        {"kaksoisnapsautus avaukseen", [&] { AvaaValittuTilikausi(kausi, sarAvaus, false); }},
    };
    for (const auto& r : reitit) {
        SCOPED_TRACE(r.nimi);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kEi);
        gTilikausiTietokanta.clear();
        tehdyt.clear();
        r.aja();
        // The message is all that happened: no period, journal or main window
        // opened, no global pointing at the period.
        EXPECT_TRUE(tehdyt.isEmpty()) << tehdyt.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(gTilikausiTietokanta.isEmpty());
        EXPECT_EQ(OhiOvenTavut(beta), ennen);
    }
    // The period's session and any connection to it refuse too, so the
    // journal chooser (which reads the journal names through one) reads nothing.
    EXPECT_THROW(Kirjanpitoistunto{linkki}, Kielto);
    EXPECT_THROW(Yhteys{linkki}, Kielto);
    // The company's own period still opens for him.
    EXPECT_NO_THROW(Kirjanpitoistunto{k.tietokantaPolku()});
    // Every open of a database asks the door, reading or writing: the other
    // company's period and the link to it are refused, his own company's
    // period opens.
    for (const bool vainLuku : {true, false}) {
        SCOPED_TRACE(vainLuku ? "luku" : "kirjoitus");
        for (const QString& p : {beta, linkki}) {
            try {
                Tietokanta::Avaa(p, vainLuku);
                ADD_FAILURE() << "opened " << p.toStdString();
            } catch (const Kielto& e) {
                EXPECT_EQ(e.numero, virhe::LupaEvatty);
                EXPECT_TRUE(e.viesti.startsWith(kEi)) << e.viesti.toStdString();
            }
        }
        EXPECT_NO_THROW(Tietokanta::Avaa(k.tietokantaPolku(), vainLuku));
    }
    EXPECT_EQ(OhiOvenTavut(beta), ennen);

    // With the right to BETA, and for the main user, the link is an ordinary period.
    gPaakayttaja = true;
    EXPECT_EQ(Listatut(gYritysKansio), (QStringList{QStringLiteral("kausi2026.qop"), QStringLiteral("live-b.qop")}));
    EXPECT_NO_THROW(Kirjanpitoistunto{linkki});
    gTilikausiTietokanta.clear();
    gKaudetSuljetaanTahallaan = 0;
    for (const char* toiminto : {"AvaaTilikausi", "NaytaPaaikkuna", "VaihdaTyovaihe", "KysyVanhaaTaiUuttaPaivakirjaa"})
        PoistaToiminto(QString::fromLatin1(toiminto));
}

TEST(Ovenkutsujat, LinkkiToisenYrityksenKauteenEiNayJaEiAukea)
{
    for (const bool kova : {false, true}) {
        SCOPED_TRACE(kova ? "kova linkki" : "symbolinen linkki");
        LinkkiToisenKauteen(kova);
    }
}

// A refusal at a later step of a period's open (the chooser or the main
// window reading something the door refuses) ends the open as well: the
// session made for it is closed again, no global points at the period, and
// the period list comes back.
TEST(Ovenkutsujat, KieltoAvauksenMyohemmassaVaiheessaSulkeeKauden)
{
    TestiKirjanpito k;
    k.suljeDb();
    const AvattavaKausi kausi{QFileInfo(k.tietokantaPolku()).fileName(), QStringLiteral("Testi Oy"),
                              QStringLiteral("2026"), QString()};
    const struct {
        const char* kieltava;  // the step that is refused
        int sarake;
    } tapaukset[] = {
        {"KysyVanhaaTaiUuttaPaivakirjaa", sarTilikausi},
        {"NaytaPaaikkuna", sarRunko},
        {"VaihdaTyovaihe", sarKartta},
    };
    QStringList toiminnot;
    for (const char* nimi : {"AvaaTilikausi", "SuljeTilikausi", "NaytaPaaikkuna", "VaihdaTyovaihe",
                             "KysyVanhaaTaiUuttaPaivakirjaa", "formYritysluettelo", "AlustaKustpPakko"})
        toiminnot << QString::fromLatin1(nimi);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kieltava);
        QStringList tehdyt;
        for (const QString& nimi : toiminnot)
            AsetaToiminto(nimi, [&tehdyt, nimi, &t](const QString&) {
                tehdyt << nimi;
                if (nimi == QLatin1String(t.kieltava)) throw Kielto(virhe::LupaEvatty, kEi + QStringLiteral(": BETA"));
            });
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kEi);
        AvaaValittuTilikausi(kausi, t.sarake, false);
        EXPECT_TRUE(gTilikausiTietokanta.isEmpty());
        EXPECT_GT(tehdyt.lastIndexOf(QStringLiteral("SuljeTilikausi")), tehdyt.indexOf(QStringLiteral("AvaaTilikausi")))
            << tehdyt.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(tehdyt.last(), QStringLiteral("formYritysluettelo"));
        gKaudetSuljetaanTahallaan = 0;
    }
    for (const QString& nimi : toiminnot) PoistaToiminto(nimi);
}

// A restore never writes a company's access list, whoever restores and
// whatever the archive holds: the present list stays. A company made from
// an archive gets no archived list either.
TEST(Ovenkutsujat, PalautusEiKirjoitaOikeuslistaa)
{
    TestiKirjanpito k;
    k.suljeDb();
    Pekka pekka(k);
    const QString yritys = k.polku(QStringLiteral("TESTI"));
    const QString lista = yritys + QLatin1Char('/') + kOikeuslistanNimi;
    QTemporaryDir ulko;  // outside the data root, which is no company
    const QString usb = ulko.path();
    // The archive carries the list of its day (pekka alone) ...
    Kirjoita(yritys + QStringLiteral("/alvtlaji.oma"), "AL");
    const QString arkisto = KirjoitaTilikausiarkisto(k.tietokantaPolku(), usb).polku;
    // ... and the main user has since opened the company to liisa.
    gPaakayttaja = true;
    ss_TallennaHenkilonSalasana(QStringLiteral("liisa"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("liisa"), yritys);
    const QByteArray nyt = LueTavut(lista);
    Kirjoita(yritys + QStringLiteral("/alvtlaji.oma"), "muutettu");

    for (const bool paakayttaja : {false, true}) {
        SCOPED_TRACE(paakayttaja ? "pääkäyttäjä" : "nimetty käyttäjä");
        gPaakayttaja = paakayttaja;
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Palautetaanko myös määrittelytiedostot"));
        ui->Vastaa(vbYes, QStringLiteral("Palautanko varmuuskopion sen päälle?"));
        ui->Vastaa(vbOK, QStringLiteral("Varmuuskopio palautettiin"));
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys)) << ui->Tekstit().join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(LueTavut(lista), nyt);
        EXPECT_EQ(LueTavut(yritys + QStringLiteral("/alvtlaji.oma")), QByteArray("AL"));  // the other settings came back
        EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("liisa"), yritys));
        Kirjoita(yritys + QStringLiteral("/alvtlaji.oma"), "muutettu");
    }

    // A company made from the archive: pekka's own, nobody else's.
    for (const bool paakayttaja : {true, false}) {
        SCOPED_TRACE(paakayttaja ? "pääkäyttäjä luo" : "nimetty käyttäjä luo");
        gPaakayttaja = paakayttaja;
        SkriptatutVastaukset ui;
        ui->Syota(paakayttaja ? QStringLiteral("UUSI1") : QStringLiteral("UUSI2"));
        const QString uusi = LuoYritysVarmuuskopiostaan(arkisto, gJuurenPolku);
        ASSERT_FALSE(uusi.isEmpty());
        EXPECT_EQ(QFileInfo::exists(uusi + QLatin1Char('/') + kOikeuslistanNimi), !paakayttaja);
        EXPECT_TRUE(QFileInfo::exists(uusi + QStringLiteral("/alvtlaji.oma")));
        EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("liisa"), uusi));
        EXPECT_EQ(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("pekka"), uusi), !paakayttaja);
    }
}

// A company's identity is the program's, never an archive's. A company made
// from a deleted company's archive under its old folder name gets a new one,
// so the deleted company's folder copies stay closed to the named user who
// made it; a restore of that archive keeps his company's own identity; and
// he writes neither that file nor the record of the checked business
// identity code himself. Only the main user gives an archived identity back,
// when he says so and no folder carries it now.
TEST(Ovenkutsujat, TunnisteEiTuleArkistosta)
{
    TestiKirjanpito k;
    k.suljeDb();
    const QString delta = k.polku(QStringLiteral("DELTA"));
    QDir().mkpath(delta);
    LuoYrityksenTunniste(delta);
    Kirjoita(delta + QStringLiteral("/alvtlaji.oma"), "AL");
    const QString vanha = YrityksenTunniste(delta);
    const QString kausi = delta + QStringLiteral("/De26.qop");
    ASSERT_TRUE(QFile::copy(k.tietokantaPolku(), kausi));
    {
        auto db = Tietokanta::Avaa(kausi);
        db->Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
        LisaaOmatTiedot(*db, QStringLiteral("Delta Oy"), QStringLiteral("2026"), delta + QStringLiteral("/de26.wtr"));
    }
    QTemporaryDir ulko;
    gPaakayttaja = true;
    const QString arkisto = KirjoitaTilikausiarkisto(kausi, ulko.path()).polku;
    gPaakayttaja = false;
    // A copy of all companies holds DELTA's folder with a note the archive never held.
    const QString kopio = ulko.filePath(QStringLiteral("kaikki/") + QFileInfo(QDir::cleanPath(k.juuri())).fileName() +
                                        QStringLiteral("/DELTA/"));
    QDir().mkpath(kopio);
    ASSERT_TRUE(QFile::copy(delta + QLatin1Char('/') + kYrityksenTunnisteNimi, kopio + kYrityksenTunnisteNimi));
    Kirjoita(kopio + QStringLiteral("muistio.oma"), "vanhan yrityksen muistio");
    ASSERT_TRUE(QDir(delta).removeRecursively());

    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    {
        SkriptatutVastaukset ui;
        EXPECT_EQ(QDir::cleanPath(LuoYritysVarmuuskopiostaan(arkisto, gJuurenPolku)), delta);
    }
    const QString oma = YrityksenTunniste(delta);
    EXPECT_FALSE(oma.isEmpty());
    EXPECT_NE(oma, vanha);
    EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("pekka"), delta));
    EXPECT_FALSE(YrityksenTiedostonEste(kopio + QStringLiteral("muistio.oma")).isEmpty());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Palautetaanko myös määrittelytiedostot"));
        ui->Vastaa(vbYes, QStringLiteral("Palautanko varmuuskopion sen päälle?"));
        ui->Vastaa(vbOK, QStringLiteral("Varmuuskopio palautettiin"));
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, delta)) << ui->Tekstit().join(QLatin1Char(';')).toStdString();
    }
    EXPECT_EQ(YrityksenTunniste(delta), oma);
    EXPECT_FALSE(YrityksenTiedostonEste(kopio + QStringLiteral("muistio.oma")).isEmpty());
    for (const QString& nimi : {kYrityksenTunnisteNimi, kYtunnuksenTarkistusNimi}) {
        SCOPED_TRACE(nimi.toStdString());
        EXPECT_FALSE(PalautuksenKohteenEste(delta + QLatin1Char('/') + nimi).isEmpty());
        EXPECT_THROW(KirjoitaTavut(delta + QLatin1Char('/') + nimi, QByteArray(vanha.toLatin1() + "\r\n")), Kielto);
    }
    EXPECT_EQ(YrityksenTunniste(delta), oma);

    // The main user, making companies of the same archive under new names.
    gPaakayttaja = true;
    const struct {
        const char* kansio;
        int vastaus;  // to the question of the archived identity; 0: not asked
        bool vanha;   // the new company carries the archived identity
    } tapaukset[] = {
        {"DELTA2", vbNo, false},
        {"DELTA3", vbYes, true},
        {"DELTA4", 0, false},  // DELTA3 carries it now
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kansio);
        SkriptatutVastaukset ui;
        ui->Syota(QString::fromLatin1(t.kansio), QStringLiteral("senniminen kansio"));
        if (t.vastaus) ui->Vastaa(t.vastaus, QStringLiteral("alkuperäinen tunniste"));
        const QString uusi = LuoYritysVarmuuskopiostaan(arkisto, gJuurenPolku);
        ASSERT_FALSE(uusi.isEmpty());
        EXPECT_EQ(YrityksenTunniste(uusi) == vanha, t.vanha);
        EXPECT_FALSE(YrityksenTunniste(uusi).isEmpty());
    }
}

// The backup settings are every user's: a named user's OK changes neither
// the question on leaving nor the automatic copy, the main user's does.
TEST(Ovenkutsujat, NimettyKayttajaEiMuutaYhteisiaAsetuksia)
{
    TestiKirjanpito k;
    Pekka pekka(k);
    const QStringList tiedostot{VarmuusKysymysTiedosto(), VarmuusLomakeTiedosto(), AutoVarmuusTiedosto()};
    const auto tila = [&] {
        QList<QByteArray> l;
        for (const QString& t : tiedostot) l << (QFileInfo::exists(t) ? LueTavut(t) : QByteArray("puuttuu"));
        return l;
    };
    const auto ennen = tila();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Vain pääkäyttäjä voi määrittää varmuuskopioinnin."));
        ui->Vastaa(vbOK, QStringLiteral("Vain pääkäyttäjä voi määrittää automaattisen varmuuskopioinnin."));
        frmMaaritaVarmuus v;
        v.chkKysyVarmuus->setChecked(false);
        v.cmdOK_Click();
        frmMaaritaAutoVarmuusYhteinen a;
        a.chkTeeAutomaattinenVarmuuskopio->setChecked(false);
        a.txtHakemistoon->setText(k.polku(QStringLiteral("TESTI/kopiot")));
        a.cmdOK_Click();
    }
    EXPECT_EQ(tila(), ennen);
    EXPECT_THROW(TallennaVarmuusKysymys(false, {}), Kielto);
    EXPECT_THROW(TallennaAutomaattinenVarmuus({}), Kielto);
    EXPECT_TRUE(KysytaankoVarmuuskopio());
    EXPECT_TRUE(TehdaankoAutomaattinen());

    gPaakayttaja = true;
    {
        SkriptatutVastaukset ui;
        frmMaaritaVarmuus v;
        v.chkKysyVarmuus->setChecked(false);
        v.cmdOK_Click();
        frmMaaritaAutoVarmuusYhteinen a;
        a.chkTeeAutomaattinenVarmuuskopio->setChecked(false);
        a.cmdOK_Click();
    }
    EXPECT_FALSE(KysytaankoVarmuuskopio());
    EXPECT_FALSE(TehdaankoAutomaattinen());
}

// Every refusal of the door is a Kielto: the door itself, a copy of all
// companies and an archive of a company the user may not open.
TEST(Ovenkutsujat, OvenKieltoOnKielto)
{
    TestiKirjanpito k;
    k.suljeDb();
    const QString beta = BetanKausi(k);
    QTemporaryDir ulko;  // outside the data root, which is no company
    const QString usb = ulko.path();
    gPaakayttaja = true;
    const QString arkisto = KirjoitaTilikausiarkisto(beta, usb).polku;
    Pekka pekka(k);
    EXPECT_THROW(TarkistaYrityksenTiedosto(beta), Kielto);
    // The refusal of all companies names none of those closed to him.
    try {
        KopioiHakemistoon(VarmuusKohde::KaikkiYritykset, k.polku(QStringLiteral("kaikki")), gJuurenPolku, gTyoKansio,
                          QString());
        ADD_FAILURE() << "ei kieltoa";
    } catch (const Kielto& kielto) {
        EXPECT_FALSE(kielto.viesti.contains(QStringLiteral("BETA"), Qt::CaseInsensitive)) << kielto.viesti.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(k.polku(QStringLiteral("kaikki/BETA"))));
    const QString tyo = k.polku(QStringLiteral("tyo"));
    QDir().mkpath(tyo);
    EXPECT_THROW(PuraJaTarkista(arkisto, tyo), Kielto);
}

// The archive writer into a folder link to the data root in his own company
// makes nothing in the data root's top: only the data root's own routines
// name what lies there, never through a link.
TEST(Ovenkutsujat, ArkistoLinkinKauttaEiTeeDatajuureen)
{
    TestiKirjanpito k;
    const QString oma = k.polku(QStringLiteral("TESTI"));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(k.juuri()), oma + QStringLiteral("/d")));
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    const auto juuressa = [&] { return QDir(k.juuri()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList ennen = juuressa();
    EXPECT_THROW(KirjoitaTilikausiarkisto(k.tietokantaPolku(), oma + QStringLiteral("/d")), Kielto);
    EXPECT_EQ(juuressa(), ennen);
}

// Links in his own company folder, named as the kept copies' folder and as
// the period's use-lock file and leading into another company, make nothing
// there: the replacement of his period is refused, the lock takes no file.
TEST(Ovenkutsujat, KorvattujenJaKayttolukonLinkkiEiTeeMitaanMuualle)
{
    TestiKirjanpito k;
    k.suljeDb();
    BetanKausi(k);
    const QString beta = k.polku(QStringLiteral("BETA"));
    const auto betassa = [&] {
        QStringList l;
        for (QDirIterator it(beta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        return l;
    };
    const QStringList ennen = betassa();
    const QString kausi = k.tietokantaPolku();
    ASSERT_TRUE(QFile::link(beta, k.yritysKansio() + QStringLiteral("korvatut")));
    ASSERT_TRUE(QFile::link(beta + QStringLiteral("/lukko"), Kayttolukko::Tiedosto(kausi)));
    Pekka pekka(k);
    AsennaOviKirjoittajiin();

    const QString valmis = k.yritysKansio() + QStringLiteral("valmis.tmp");
    ASSERT_TRUE(QFile::copy(kausi, valmis));
    const QByteArray vanha = LueTavut(kausi);
    EXPECT_THROW(KorvaaTiedosto(valmis, kausi), Virhe);
    EXPECT_EQ(LueTavut(kausi), vanha);
    EXPECT_NE(Kayttolukko::Ota(kausi, Kayttolukko::Laji::Jaettu), nullptr);
    EXPECT_EQ(betassa(), ennen);
}

// A frame path is outside input wherever it is followed. The own-information
// dialog refuses a typed path to the user list as it refuses the chosen one,
// and stores nothing. A period that names it all the same (stored before,
// through "..", or by a link in the company folder) packs no such file into
// its archive: the archive takes a frame only from the company's own folder
// or the shared model frames, through the door. And a restore brings no file
// named as a login file of the data root into a company, whatever the
// archive holds.
TEST(Ovenkutsujat, RunkopolkuEiVieKirjautumistiedostojaArkistoon)
{
    TestiKirjanpito k;
    k.suljeDb();
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    const QString yritys = k.polku(QStringLiteral("TESTI"));
    const QString salasanat = k.polku(QStringLiteral("tietomuu.oma"));
    const auto nimeaRunko = [&](const QString& runko) {
        auto db = Tietokanta::Avaa(k.tietokantaPolku());
        db->Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
        LisaaOmatTiedot(*db, QStringLiteral("Testi Oy"), QStringLiteral("2026"), runko);
    };
    nimeaRunko(yritys + QStringLiteral("/oma.wtr"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilinpäätösrungoksi kelpaa vain yrityksen omassa kansiossa oleva .wtr-tiedosto"));
        EXPECT_EQ(HyvaksyOmatTiedot(k.tietokantaPolku(),
                                    {QStringLiteral("Testi Oy"), QStringLiteral("2026"), salasanat, QStringLiteral("EURO")}),
                  3);
    }
    EXPECT_EQ(LueOmatTiedot(k.tietokantaPolku()).tilirunko, yritys + QStringLiteral("/oma.wtr"));

    ASSERT_EQ(::symlink(QFile::encodeName(salasanat).constData(), QFile::encodeName(yritys + QStringLiteral("/linkki.wtr")).constData()), 0);
    Kirjoita(yritys + QStringLiteral("/oma.wtr"), "Oma runko\r\n\r\n\r\n\r\n");
    QTemporaryDir ulko;
    const struct {
        QString runko;
        const char* mukana;  // the frame packed, or none
    } tapaukset[] = {
        {salasanat, nullptr},
        {yritys + QStringLiteral("/../tietomuu.oma"), nullptr},
        {yritys + QStringLiteral("/linkki.wtr"), nullptr},
        {k.polku(QStringLiteral("tamlorvelmo1.oma")), nullptr},
        {yritys + QStringLiteral("/oma.wtr"), "oma.wtr"},
        {k.polku(QStringLiteral("oy26.wtr")), "oy26.wtr"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.runko.toStdString());
        nimeaRunko(t.runko);
        const ArkistonTiedot tiedot = KirjoitaTilikausiarkisto(k.tietokantaPolku(), ulko.path());
        EXPECT_EQ(tiedot.runkoMukana, t.mukana != nullptr);
        const PurettuArkisto p = PuraJaTarkista(tiedot.polku, yritys);
        QStringList nimet;
        for (const QString& f : p.rungot + p.asetukset) nimet << QFileInfo(f).fileName();
        EXPECT_EQ(p.rungot.size(), t.mukana ? 1 : 0);
        if (t.mukana) {
            EXPECT_TRUE(nimet.contains(QStringLiteral("runko-") + QLatin1String(t.mukana)));
        }
        for (const QString& n : nimet) EXPECT_FALSE(OnJuurenKirjautumistiedosto(n.mid(n.indexOf(QLatin1Char('-')) + 1))) << n.toStdString();
    }

    // A file of his own by a login file's name is packed with his settings,
    // but no restore puts it back into a company.
    nimeaRunko(yritys + QStringLiteral("/oma.wtr"));
    Kirjoita(yritys + QStringLiteral("/tietomuu.oma"), "pekka=salaista\r\n");
    Kirjoita(yritys + QStringLiteral("/alvtlaji.oma"), "AL");
    const QString arkisto = KirjoitaTilikausiarkisto(k.tietokantaPolku(), ulko.path()).polku;
    QFile::remove(yritys + QStringLiteral("/tietomuu.oma"));
    Kirjoita(yritys + QStringLiteral("/alvtlaji.oma"), "muutettu");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Palautanko tilinpäätösrungotkin"));
        ui->Vastaa(vbYes, QStringLiteral("Palautetaanko myös määrittelytiedostot"));
        ui->Vastaa(vbYes, QStringLiteral("Palautanko varmuuskopion sen päälle?"));
        ui->Vastaa(vbOK, QStringLiteral("Varmuuskopio palautettiin"));
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys)) << ui->Tekstit().join(QLatin1Char(';')).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(yritys + QStringLiteral("/tietomuu.oma")));
    EXPECT_EQ(LueTavut(yritys + QStringLiteral("/alvtlaji.oma")), QByteArray("AL"));  // the company's settings came back
    SkriptatutVastaukset ui;
    ui->Syota(QStringLiteral("UUSI"));
    const QString uusi = LuoYritysVarmuuskopiostaan(arkisto, gJuurenPolku);
    ASSERT_FALSE(uusi.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(uusi + QStringLiteral("/oma.wtr")));
    EXPECT_FALSE(QFileInfo::exists(uusi + QStringLiteral("/tietomuu.oma")));
}
