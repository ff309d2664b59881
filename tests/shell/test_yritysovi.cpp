// Another company's files open through one door: every route that reads a
// period or a file the user pointed at refuses a named user without the
// company's right, before reading anything, and works with the right and for
// the main user.
#include "chart/tilienlisays.h"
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
#include "periods/formLuoTilikausi.h"
#include "platform/system/tekstitiedosto.h"
#include "queries/search/haku.h"
#include "imports/yhdistapvk.h"
#include "shell/kaynnistys.h"
#include "statements/tpvertailu.h"
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kEi = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon");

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
    };

    const auto kokeile = [&](bool odotus) {
        for (const Reitti& r : reitit) {
            SCOPED_TRACE(r.nimi);
            SkriptatutVastaukset ui;
            if (!odotus && r.viesti) ui->Vastaa(vbOK, kEi);
            const QByteArray ennen = LueTavut(kausi);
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
                if (!r.viesti && std::string(r.nimi) != "komentorivi") {
                    EXPECT_TRUE(virhe.startsWith(kEi)) << virhe.toStdString();
                }
            }
            EXPECT_EQ(LueTavut(kausi), ennen);
        }
    };

    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("pekka");
    ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("TESTI")));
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
