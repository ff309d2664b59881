// Another company's files open through one door: every route that reads a
// period or a file the user pointed at refuses a named user without the
// company's right, before reading anything, and works with the right and for
// the main user.
#include "chart/runkotiedosto.h"
#include "chart/tilienlisays.h"
#include "chart/tilirunkokaanto.h"
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/yritysovi.h"
#include "imports/tuontiapu.h"
#include "journal/paivakirjat.h"
#include "journal/tilinavaus.h"
#include "journal/tilinavaustoiminnot.h"
#include "payments/subledger/reskontra.h"
#include "periods/formLuoTilikausi.h"
#include "periods/kustannuspaikkaerittely.h"
#include "periods/tilinumeromuunnos.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuskopiointi.h"
#include "platform/system/tekstitiedosto.h"
#include "queries/search/haku.h"
#include "imports/yhdistapvk.h"
#include "shell/kaynnistys.h"
#include "statements/tpvertailu.h"
#include "vatreturn/nippu.h"
#include "vatreturn/tyviajo.h"
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The file's bytes as they lie, read past the door: what the test checks
// stayed as it was.
QByteArray LevynTavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kEi = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon");

void Kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

// A refusal the routine returns as text, thrown as the door throws it.
void HeitaEste(const QString& este)
{
    if (!este.isEmpty()) throw Virhe(virhe::LupaEvatty, este);
}

struct Reitti {
    const char* nimi;
    // Runs the route on company A's files; true when it read them.
    std::function<bool(const QString& kausi, const QString& tiedosto)> aja;
    // The route tells the user of a refusal in a message box (else it throws or returns the refusal).
    bool viesti;
};

}  // namespace

TEST(Yritysovi, ToisenYrityksenTiedostotVainOikeudella)
{
    TestiKirjanpito k;  // company TESTI is open
    AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
    ASSERT_TRUE(AlustaDatajuuri());
    const QString A = k.polku(QStringLiteral("A"));
    QDir().mkpath(A);
    const QString kausi = A + QStringLiteral("/k.qop");
    ASSERT_TRUE(QFile::copy(k.tietokantaPolku(), kausi));
    {
        auto db = Tietokanta::Avaa(kausi);
        db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES ('2026')"));
        paivakirjat::LuoTaulu(*db, QStringLiteral("pvk01_tammikuu"));
    }
    int hakuja = 0;
    const QString tiedosto = A + QStringLiteral("/tiliote.txt");
    {
        QFile f(tiedosto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("T00322100\r\n");
    }
    // A link inside the company's own folder still leads to A.
    QFile::link(A, k.polku(QStringLiteral("TESTI/linkki")));
    // Definition files, lists and archives of A; the outside folder is no company's.
    const QString runko = A + QStringLiteral("/runko.wtr");
    Kirjoita(runko, "Vastaavaa\r\n1000\r\n1999\r\nS\r\n");
    const QString lista = A + QStringLiteral("/avoimet.res");
    Kirjoita(lista, "7\r\n1.1.2026\r\nM\r\n\r\nlasku1\r\nAsiakas\r\n\r\n1700\r\n3000\r\n123,45\r\n");
    const QString alvKansio = A + QStringLiteral("/alv");
    QDir().mkpath(alvKansio);
    const QString tilitCsv = A + QStringLiteral("/tilit.csv");
    Kirjoita(tilitCsv, "1910;;Pankkitili\r\n");
    const QString arkisto = KirjoitaTilikausiarkisto(kausi, A).polku;
    const QStringList aTiedostot = QDir(A).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    int kertoja = 0;
    const auto ulkona = [&](const char* nimi) { return ulko.filePath(QStringLiteral("%1%2").arg(QLatin1String(nimi)).arg(++kertoja)); };

    const Reitti reitit[] = {
        {"tiedoston tuonti", [](const QString&, const QString& t) { return !LueTuontitiedosto(t).isEmpty(); }, false},
        {"tilinavaus toisesta tilikaudesta",
         [](const QString& q, const QString&) { KaudenLoppusaldot(q); return true; }, false},
        {"päiväkirjan yhdistäminen", [](const QString& q, const QString&) { LahdePaivakirjat(q); return true; }, false},
        {"tilien lisäys toisesta yrityksestä",
         [](const QString& q, const QString&) { LueLisayslahde(q); return true; }, false},
        {"haku kaikista tilikausista",
         [&](const QString& q, const QString&) {
             auto haku = LuoHakutiedosto(k.polku(QStringLiteral("haku%1.tmp").arg(++hakuja)));
             LisaaLoydot(*haku, q, QStringLiteral("pvk01_tammikuu"), {QStringLiteral("1 = 1"), {}});
             return true;
         },
         false},
        {"tilinpäätösvertailu kausien yli",
         [](const QString& q, const QString&) { return !TpVertailunKaudet(QFileInfo(q).absolutePath()).empty(); }, true},
        {"komentorivi",
         [&](const QString& q, const QString&) {
             return TulkitseKomentorivi(QDir(k.juuri()).relativeFilePath(q), k.juuri()).virhe.isEmpty();
         },
         false},
        {"linkki omassa kansiossa",
         [&](const QString&, const QString&) {
             return !LueTuontitiedosto(k.polku(QStringLiteral("TESTI/linkki/tiliote.txt"))).isEmpty();
         },
         false},
        {"tiedostovalinnan tarkistus",
         [](const QString& q, const QString&) { return SaakoAvataYrityksenTiedoston(q); }, true},
        {"tilinpäätösrunko", [&](const QString&, const QString&) { return !LueRunkotiedosto(runko).rivit.isEmpty(); },
         false},
        {"tilirungon kääntö", [&](const QString&, const QString&) { return TaseRungonAlussa(runko); }, false},
        {"reskontran laskutiedosto", [&](const QString&, const QString&) { return !LueReskontratiedosto(lista, 0).empty(); },
         false},
        {"kustannuspaikkojen koodit",
         [](const QString& q, const QString&) { return KustannuspaikkaKoodit(q, 1, 2).isEmpty(); }, false},
        {"tilien lisäys csv-tiedostosta",
         [&](const QString&, const QString&) {
             Lisayslahde l;
             return LueLisaysCsv(tilitCsv, QString(), l) && l.tilit.size() == 1;
         },
         true},
        {"varmuuskopion purku",
         [&](const QString&, const QString&) {
             const QString tyo = ulkona("purku");
             QDir().mkpath(tyo);
             return !PuraJaTarkista(arkisto, tyo).tietokannanNimi.isEmpty();
         },
         false},
        {"kaikkien yritysten kopio",
         [&](const QString&, const QString&) {
             const QString kohde = ulkona("kaikki");
             KopioiHakemistoon(VarmuusKohde::KaikkiYritykset, kohde, gJuurenPolku, gTyoKansio, QString());
             return QFileInfo::exists(kohde + QStringLiteral("/A/k.qop"));
         },
         false},
        {"alv-ilmoitusten niputus",
         [&](const QString&, const QString&) {
             const QString nippu = ulkona("nippu"), siirto = ulkona("siirto");
             HeitaEste(TarkistaNippukansiot(alvKansio, nippu, siirto));
             nipilm_YhdisteleIlmoitustiedostotKansiossa(alvKansio, nippu, siirto);
             return true;
         },
         false},
        {"alv-ilmoitustiedosto",
         [&](const QString&, const QString&) {
             HeitaEste(TarkistaTyviKohteet(A + QStringLiteral("/ilmoitus.txt"), QString()));
             return true;
         },
         false},
    };

    const auto kokeile = [&](bool odotus) {
        for (const Reitti& r : reitit) {
            SCOPED_TRACE(r.nimi);
            SkriptatutVastaukset ui;
            if (!odotus && r.viesti) ui->Vastaa(vbOK, kEi);
            const QByteArray ennen = LevynTavut(kausi);
            const QStringList ennenA = QDir(A).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
            bool luettiin = false;
            QString virhe;
            try {
                luettiin = r.aja(kausi, tiedosto);
            } catch (const Virhe& v) {
                virhe = v.viesti;
            }
            if (odotus) {
                EXPECT_TRUE(luettiin) << virhe.toStdString();
            } else {
                EXPECT_FALSE(luettiin);
                if (std::string(r.nimi) == "kaikkien yritysten kopio") {
                    // Names none of the companies closed to him.
                    EXPECT_TRUE(virhe.startsWith(QStringLiteral("Sinulla ei ole oikeutta kaikkien yritysten kirjanpitoon")))
                        << virhe.toStdString();
                } else if (!r.viesti && std::string(r.nimi) != "komentorivi") {
                    EXPECT_TRUE(virhe.startsWith(kEi)) << virhe.toStdString();
                }
            }
            EXPECT_EQ(LevynTavut(kausi), ennen);
            EXPECT_EQ(QDir(A).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), ennenA);
        }
    };

    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("pekka");
    ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("TESTI")));
    // The door in the writers and the database opens, as the start-up puts it.
    AsennaOviKirjoittajiin();
    {
        SCOPED_TRACE("ilman oikeutta");
        kokeile(false);
        EXPECT_TRUE(TulkitseKomentorivi(QStringLiteral("A/k.qop"), k.juuri()).virhe.startsWith(kEi));
        // The file dialogs of the opening balances and of a new period from
        // another period: the choice is refused before anything is read.
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(kausi).Vastaa(vbOK, kEi);
        LueTilinavausWinKaikki();
        gPohjaTilikausi = QStringLiteral("ennallaan");
        ui->ValitseAvattava(kausi).Vastaa(vbOK, kEi);
        LuoMuunFirmanPerusteella();
        EXPECT_EQ(gPohjaTilikausi, QStringLiteral("ennallaan"));
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
        gPohjaTilikausi.clear();

        // Routines that would write beside what they read refuse before
        // making anything: the cost-centre split of A's period, a new period
        // of the open company with A's frame, a number conversion by A's table.
        const QStringList omatEnnen = QDir(k.polku(QStringLiteral("TESTI"))).entryList(QDir::Files, QDir::Name);
        const auto heittaa = [&](const std::function<void()>& f) {
            try {
                f();
            } catch (const Virhe& v) {
                return v.viesti.startsWith(kEi);
            }
            return false;
        };
        EXPECT_TRUE(heittaa([&] { Kustannuspaikkaerittely(kausi, 1, 2); }));
        UusiKausi u;
        u.kansio = k.polku(QStringLiteral("TESTI"));
        u.yritys = u.kausi = QStringLiteral("2027");
        u.tiedosto = QStringLiteral("uusi.qop");
        u.vanhaRunko = runko;
        u.uusiRunko = u.kansio + QStringLiteral("/uusi.wtr");
        u.ekaPaivakirja = QStringLiteral("tammikuu");
        ui->Vastaa(vbOK, kEi);
        EXPECT_FALSE(LuoTilikausiEdellisesta(u, k.tietokantaPolku()));
        EXPECT_TRUE(heittaa([&] {
            MuunnaTilinumerot({k.tietokantaPolku(), u.kansio + QStringLiteral("/muunnettu.qop"), tilitCsv, QString(), false});
        }));
        EXPECT_EQ(QDir(u.kansio).entryList(QDir::Files, QDir::Name), omatEnnen);
        EXPECT_EQ(QDir(A).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), aTiedostot);
    }
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), A);
    {
        SCOPED_TRACE("oikeudella");
        kokeile(true);
    }
    ss_KiellaHenkiloltaKansio(QStringLiteral("pekka"), A);
    gPaakayttaja = true;
    {
        SCOPED_TRACE("pääkäyttäjä");
        kokeile(true);
    }
    // The door itself: no company outside the data root or for its own files;
    // ".." resolved.
    gPaakayttaja = false;
    EXPECT_EQ(PolunYritysKansio(k.polku(QStringLiteral("TESTI/../A/k.qop"))), QFileInfo(A).canonicalFilePath());
    EXPECT_TRUE(PolunYritysKansio(k.polku(QStringLiteral("kirjautuminen.oma"))).isEmpty());
    EXPECT_TRUE(PolunYritysKansio(QStringLiteral("/tmp/x.qop")).isEmpty());
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("TESTI/../A/k.qop"))).startsWith(kEi));
    EXPECT_TRUE(YrityksenTiedostonEste(k.tietokantaPolku()).isEmpty());  // the open company
    gPaakayttaja = false;
    gKayttajanimi.clear();
    AsetaToimitetutTiedostot(QString());
}
