// The door on the write side and for what a company's books are wherever
// they lie: a named user writes nothing into a company he has no right to,
// touches none of the data root's own files, and opens no copy of another
// company's books outside the data root (exit backup, archive).
#include "chart/dostilikartta.h"
#include "chart/tilienlisays.h"
#include "common/globals.h"
#include "common/kielto.h"
#include "common/varmuuskopio.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/kopionyritys.h"
#include "company/oikeudet.h"
#include "company/tietokantatyokalut.h"
#include "company/yritysovi.h"
#include "documents/formTasekirja.h"
#include "documents/tppohja.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/tilinavaustoiminnot.h"
#include "output/rstiedostot.h"
#include "periods/formVelhoOmat.h"
#include "periods/tietokannantiivistys.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/varmuusikkunat.h"
#include "periods/varmuuskopiointi.h"
#include "platform/db/tietue.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/valinnantarkistus.h"
#include "platform/printer/qttulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/rivihakemisto.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostotoimet.h"
#include "shell/frmTamlorMuistio.h"
#include "shell/kaynnistys.h"
#include "support/kirjanpito.h"
#include "support/kaudenkopio.h"
#include "support/nimettykayttaja.h"
#include "support/skripti.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The file's bytes as they lie, read past the door: what the test checks
// stayed as it was.
QByteArray Tavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kEi = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon");
const QString kYhteinen = QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon");

// The door out of the dialogs, the writers and the database opens again
// (AsennaTiedostovalintojenOvi puts it in all three).
void PoistaOvi()
{
    AsetaValinnanTarkistus(nullptr);
    AsetaKirjoituksenTarkistus(nullptr);
    AsetaTietokannanTarkistus(nullptr);
}

void Kirjoita(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

QStringList Sisalto(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

struct Alustettu {
    Alustettu()
    {
        AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
        EXPECT_TRUE(AlustaDatajuuri());
    }
};

}  // namespace

// Every data-root file of the login, the users and the shared settings, and a
// company's access list, is closed to a named user: the door, every open and
// save dialog and the notepad refuse it and nothing is written.
TEST(Yritysovi, DatajuurenOmatTiedostotSuljettuNimetyiltaKayttajilta)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    Pekka pekka(k);
    Kirjoita(k.polku(QStringLiteral("varmauto.oma")), "txtHakemistoon = /tmp/x\r\n");
    if (!QFileInfo::exists(k.polku(QStringLiteral("tamlorvelmo1.oma"))))
        Kirjoita(k.polku(QStringLiteral("tamlorvelmo1.oma")), "tiiviste\r\n");
    const QString tiedostot[] = {
        k.polku(QStringLiteral("kirjautuminen.oma")), k.polku(QStringLiteral("tamlorvelmo1.oma")),
        k.polku(QStringLiteral("tietomuu.oma")),      k.polku(QStringLiteral("varmauto.oma")),
        k.polku(QStringLiteral("TESTI/muutieto.oma")),
        // Through a link in the user's own company.
        k.polku(QStringLiteral("TESTI/linkki/tietomuu.oma")),
    };
    QFile::link(k.juuri(), k.polku(QStringLiteral("TESTI/linkki")));
    for (const QString& f : tiedostot) {
        SCOPED_TRACE(f.toStdString());
        ASSERT_TRUE(QFileInfo::exists(f));
        const QByteArray ennen = Tavut(f);
        EXPECT_TRUE(YrityksenTiedostonEste(f).startsWith(kYhteinen));
        {
            // The notepad by itself: open and save under that name refused.
            SkriptatutVastaukset ui;
            ui->Vastaa(vbOK, kYhteinen);
            auto* w = new frmTamlorMuistio;
            w->AvaaTiedosto(f);
            EXPECT_TRUE(w->txtTamlorMuistio->toPlainText().isEmpty());
            w->txtTamlorMuistio->setPlainText(QStringLiteral("1234567890"));
            ui->ValitseTallennettava(f).Vastaa(vbOK, kYhteinen);
            w->mnuTallennaNimella_Click();
            w->txtTamlorMuistio->clear();
            Unload(w);
            EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
        }
        {
            // Any open or save dialog, once the door is installed.
            AsennaTiedostovalintojenOvi();
            SkriptatutVastaukset ui;
            ui->ValitseAvattava(f).Vastaa(vbOK, kYhteinen).ValitseTallennettava(f).Vastaa(vbOK, kYhteinen);
            EXPECT_TRUE(UI().AvaaTiedosto(QStringLiteral("Avaa"), k.juuri(), QStringLiteral("*")).isEmpty());
            EXPECT_TRUE(UI().TallennaTiedosto(QStringLiteral("Tallenna"), k.juuri(), QStringLiteral("*")).isEmpty());
            EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
            PoistaOvi();
        }
        EXPECT_EQ(Tavut(f), ennen);
    }
    // The user's own company's other files, and the data the data root
    // shares with every user, stay open; the main user reaches everything.
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("TESTI/perus.oma"))).isEmpty());
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("loput.txt"))).isEmpty());
    gPaakayttaja = true;
    for (const QString& f : tiedostot) EXPECT_TRUE(YrityksenTiedostonEste(f).isEmpty());
}

// Every save site writes a chosen path only where the user may keep books:
// into company BETA a named user without its right is refused with the
// door's message and nothing is written; with the right, and as the main
// user, the file is written.
TEST(Yritysovi, TallennuksetToisenYrityksenKansioonVainOikeudella)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    for (const char* n : {"1910", "3000"}) k.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + n);
    const QString B = k.polku(QStringLiteral("BETA"));
    const QString kausiB = ToisenYrityksenKausi(k, B, QStringLiteral("be26.qop"));
    k.suljeDb();
    Kirjanpitoistunto istunto(k.tietokantaPolku());
    AsetaAvoinIstunto(&istunto);
    paivakirjat::Luo(istunto, QStringLiteral("pvk01_tammikuu"));
    gKkDebetKentta = QStringLiteral("01_debet");
    gKkKreditKentta = QStringLiteral("01_kredit");
    gYritysKansio = k.polku(QStringLiteral("TESTI"));
    gTyoKansio = gYritysKansio + QLatin1Char('/');
    gTilikausiTietokanta = k.tietokantaPolku();

    struct Paikka {
        const char* nimi;
        const char* tiedosto;
        bool dialogi;          // the site asks the name in a save dialog
        const char* kysymys;   // a question after a permitted choice, answered Yes
        std::function<void(const QString& polku)> aja;
    };
    const Paikka paikat[] = {
        {"tietokannan tiivistys", "tiivis.qop", false, nullptr,
         [&](const QString& p) { TiivistaTietokanta(k.tietokantaPolku(), p); }},
        {"mallitilikartaksi", "malli.tka", true, "alv-kantoja",
         [&](const QString&) { TallennaDOStilikartaksi2(istunto.db()); }},
        {"tilinavaus DOS-saldoiksi", "avaus.sld", true, nullptr, [&](const QString&) { TilinavausDOSsaldoiksi(); }},
        {"loppusaldot DOS-saldoiksi", "loppu.sld", true, nullptr,
         [&](const QString&) {
             QString polku;
             TallennaDOSsaldoiksi(QString(), polku);
         }},
        {"csv-siirtotiedosto", "rivit.csv", true, nullptr,
         [&](const QString&) {
             Tietue rs(istunto.db(), QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta"), TietueTyyppi::Snapshot);
             se_RsLevylleCsv(rs);
         }},
        {"muistio", "muistio.txt", true, nullptr,
         [&](const QString&) {
             auto* w = new frmTamlorMuistio;
             w->txtTamlorMuistio->setPlainText(QStringLiteral("teksti"));
             w->mnuTallennaNimella_Click();
             w->txtTamlorMuistio->clear();
             Unload(w);
         }},
        {"vaiheittain", "uu26.qop", true, nullptr,
         [&](const QString&) {
             auto* w = new formVelhoOmat;
             w->textYrityksenNimi->setText(QStringLiteral("Uusi Oy"));
             w->textTilikausi->setText(QStringLiteral("2026"));
             w->cmndOK_Click();
             for (const char* n : {"formVelhoOmat", "formVelhoTpr"}) Unload(QString::fromLatin1(n));
             gVelhostaTultu = 0;
             gKaudetSuljetaanTahallaan = 0;
         }},
    };

    const QByteArray kausiEnnen = Tavut(kausiB);
    const auto kokeile = [&](const char* tila, bool sallittu, bool ovellaDialogissa) {
        SCOPED_TRACE(tila);
        if (ovellaDialogissa) AsennaTiedostovalintojenOvi();
        for (const Paikka& s : paikat) {
            SCOPED_TRACE(s.nimi);
            const QString kohde = B + QLatin1Char('/') + QString::fromLatin1(s.tiedosto);
            QFile::remove(kohde);
            const QStringList ennen = Sisalto(B);
            {
                SkriptatutVastaukset ui;
                if (s.dialogi) ui->ValitseTallennettava(kohde);
                if (!sallittu) ui->Vastaa(vbOK, kEi);
                if (sallittu && s.kysymys) ui->Vastaa(vbYes, QString::fromUtf8(s.kysymys));
                s.aja(kohde);
                EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
            }
            if (sallittu) {
                EXPECT_TRUE(QFileInfo::exists(kohde));
                QFile::remove(kohde);
                gTilikausiTietokanta = k.tietokantaPolku();
            } else {
                EXPECT_EQ(Sisalto(B), ennen);
            }
            EXPECT_EQ(Tavut(kausiB), kausiEnnen);
        }
        PoistaOvi();
    };
    {
        Pekka pekka(k);
        kokeile("ilman oikeutta, tarkistus tallentavassa rutiinissa", false, false);
        kokeile("ilman oikeutta, tarkistus tiedostovalinnassa", false, true);
        // The save dialog of the PDF file printer passes the same check.
        AsennaTiedostovalintojenOvi();
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(B + QStringLiteral("/tuloste.pdf")).Vastaa(vbOK, kEi);
        EXPECT_TRUE(UI().TallennaTiedosto(QStringLiteral("Tulosta PDF-tiedostoon"), QString(), QString()).isEmpty());
        // So does a folder chosen to write into (a backup's target, say):
        // BETA's folder and one inside it are refused, the user's own passes.
        ui->ValitseKansioksi(B).Vastaa(vbOK, kEi).ValitseKansioksi(B + QStringLiteral("/alikansio")).Vastaa(vbOK, kEi);
        ui->ValitseKansioksi(k.polku(QStringLiteral("TESTI")));
        EXPECT_TRUE(UI().ValitseKansio(QStringLiteral("Valitse kansio"), QString()).isEmpty());
        EXPECT_TRUE(UI().ValitseKansio(QStringLiteral("Valitse kansio"), QString()).isEmpty());
        EXPECT_EQ(UI().ValitseKansio(QStringLiteral("Valitse kansio"), QString()), k.polku(QStringLiteral("TESTI")));
        PoistaOvi();
        gPaakayttaja = true;
        ss_SalliHenkilolleKansio(QStringLiteral("pekka"), B);
        gPaakayttaja = false;
        kokeile("oikeudella", true, true);
    }
    gPaakayttaja = true;
    kokeile("pääkäyttäjä", true, true);
    gPaakayttaja = false;
    AsetaAvoinIstunto(nullptr);
}

// A copy of company BETA's books outside the data root belongs to BETA: the
// automatic exit backup's period and a packed archive are refused to a named
// user without BETA, wherever they lie, and opened with the right. Only the
// main user sets the shared folder of the automatic backup.
TEST(Yritysovi, ToisenYrityksenKopiotUlkopuolellaVainOikeudella)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    const QString B = k.polku(QStringLiteral("BETA"));
    const QString kausiB = ToisenYrityksenKausi(k, B, QStringLiteral("be26.qop"));
    Kirjoita(B + QStringLiteral("/be26.wtr"), "Vastaavaa\r\n1000\r\n1999\r\nS\r\n");
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    // The exit backup's copy: <backup folder>/<month>/<data root>/BETA/.
    const QString varmuus = ulko.filePath(QStringLiteral("202612/juuri/BETA"));
    QDir().mkpath(varmuus);
    const QString kopio = varmuus + QStringLiteral("/be26.qop");
    ASSERT_TRUE(QFile::copy(kausiB, kopio));
    // A copy renamed and moved elsewhere still names its company.
    const QString siirretty = ulko.filePath(QStringLiteral("jotain.qop"));
    ASSERT_TRUE(QFile::copy(kausiB, siirretty));
    gPaakayttaja = true;
    const QString arkisto = KirjoitaTilikausiarkisto(kausiB, ulko.path()).polku;
    Pekka pekka(k);
    gYritysKansio = k.polku(QStringLiteral("TESTI"));
    EXPECT_EQ(KopionYritysKansio(kopio), QFileInfo(B).canonicalFilePath());
    AsennaOviKirjoittajiin();
    for (const QString& p : {kopio, siirretty}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_TRUE(YrityksenTiedostonEste(p).startsWith(kEi));
        EXPECT_THROW(Tietokanta::Avaa(p, true), Kielto);
    }
    // The archive: restore into the user's own company and as a new company.
    const QStringList omat = Sisalto(gYritysKansio);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kEi);
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, gYritysKansio));
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
    }
    EXPECT_EQ(Sisalto(gYritysKansio), omat);
    const QStringList juuri = Sisalto(k.juuri());
    try {
        PuraJaTarkista(arkisto, k.juuri());
        ADD_FAILURE() << "toisen yrityksen arkisto purettiin";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.startsWith(kEi)) << v.viesti.toStdString();
    }
    EXPECT_EQ(Sisalto(k.juuri()), juuri);

    // A copy of a company this data root does not have belongs to none.
    gPaakayttaja = true;
    {
        auto db = Tietokanta::Avaa(siirretty);
        db->Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = '/muualla/GAMMA/g.wtr'"));
    }
    gPaakayttaja = false;
    EXPECT_TRUE(YrityksenTiedostonEste(siirretty).isEmpty());

    // With the right to BETA the copies open.
    gPaakayttaja = true;
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), B);
    gPaakayttaja = false;
    EXPECT_TRUE(YrityksenTiedostonEste(kopio).isEmpty());
    EXPECT_FALSE(PuraJaTarkista(arkisto, k.juuri()).tietokannanNimi.isEmpty());

    // The automatic backup's folder: a named user cannot set it.
    const QString asetus = k.polku(QStringLiteral("varmauto.oma"));
    const QByteArray ennen = QFileInfo::exists(asetus) ? Tavut(asetus) : QByteArray();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Vain pääkäyttäjä"));
        auto* w = new frmMaaritaAutoVarmuusYhteinen;
        w->txtHakemistoon->setText(gYritysKansio + QStringLiteral("/kopiot"));
        w->cmdOK_Click();
        Unload(w);
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
    }
    EXPECT_EQ(QFileInfo::exists(asetus) ? Tavut(asetus) : QByteArray(), ennen);
    gPaakayttaja = true;
    {
        SkriptatutVastaukset ui;
        auto* w = new frmMaaritaAutoVarmuusYhteinen;
        w->txtHakemistoon->setText(ulko.filePath(QStringLiteral("kopiot")));
        w->cmdOK_Click();
        Unload(w);
    }
    EXPECT_TRUE(Tavut(asetus).contains("kopiot"));
}

// A link in the user's own company leads the bytes elsewhere: every routine
// that creates or replaces a file judges the place they would land, so a
// link to another company's file (existing or not, or into a folder that
// does not exist yet), to the data root's own files or to a company without
// an access list is refused by the writer itself, whoever called it, and
// nothing is written anywhere.
TEST(Yritysovi, KirjoittajatEivatSeuraaLinkkiaToiseenYritykseen)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    const QString A = k.polku(QStringLiteral("TESTI")), B = k.polku(QStringLiteral("BETA")),
                  C = k.polku(QStringLiteral("GAMMA"));
    ToisenYrityksenKausi(k, B, QStringLiteral("be26.qop"));
    QDir().mkpath(C);
    Kirjoita(B + QStringLiteral("/olemassa.txt"), "B:n oma");
    Kirjoita(k.polku(QStringLiteral("varmauto.oma")), "txtHakemistoon = /tmp/x\r\n");
    Kirjoita(A + QStringLiteral("/lahde.txt"), "lähde");
    gPaakayttaja = true;
    ss_SalliHenkilolleKansio(QStringLiteral("muu"), B);
    gPaakayttaja = false;
    Pekka pekka(k);
    const struct {
        const char* linkki;
        QString kohde;
        const char* kirjoitettava;  // under the link ("" for the link itself)
    } linkit[] = {
        {"b-olemassa", B + QStringLiteral("/olemassa.txt"), ""},
        {"b-uusi", B + QStringLiteral("/uusi.txt"), ""},
        {"b-puuttuva-kansio", B + QStringLiteral("/puuttuu/uusi.txt"), ""},
        {"b-kansio", B, "uusi2.txt"},
        {"juuri-uusi", k.polku(QStringLiteral("uusi.oma")), ""},
        {"juuri-varmauto", k.polku(QStringLiteral("varmauto.oma")), ""},
        {"c-muutieto", C + QStringLiteral("/muutieto.oma"), ""},
    };
    for (const auto& l : linkit) ASSERT_TRUE(QFile::link(l.kohde, A + QLatin1Char('/') + QString::fromUtf8(l.linkki)));

    const auto tyhjaKausi = [&](const QString& p) { Tietokanta::Luo(p); };
    const struct {
        const char* nimi;
        std::function<void(const QString&)> kirjoita;
    } kirjoittajat[] = {
        {"KirjoitaTavut", [](const QString& p) { KirjoitaTavut(p, "x"); }},
        {"KirjoitaRivit", [](const QString& p) { KirjoitaRivit(p, {QStringLiteral("x")}); }},
        {"LisaaTekstia", [](const QString& p) { LisaaTekstia(p, QStringLiteral("x")); }},
        {"Tekstikirjoittaja", [](const QString& p) { Tekstikirjoittaja(p).Valmis(); }},
        {"SiirraTiedosto",
         [&](const QString& p) {
             Kirjoita(A + QStringLiteral("/siirto.txt"), "x");
             SiirraTiedosto(A + QStringLiteral("/siirto.txt"), p, true);
         }},
        {"KopioiYksiTiedosto", [&](const QString& p) { KopioiYksiTiedosto(A + QStringLiteral("/lahde.txt"), p); }},
        {"tietokannan kopio", [&](const QString& p) { KopioiYksiTiedosto(k.tietokantaPolku(), p); }},
        {"tietokannan tiivistys", [&](const QString& p) { k.db().TiivistaTiedostoon(p); }},
        {"tietokannan luonti", tyhjaKausi},
        {"PDF-tiedosto",
         [](const QString& p) {
             Tyoasetukset a;
             a.tiedosto = p;
             auto pdf = LuoPdfTulostin();
             pdf->Aloita(a);
             pdf->Lopeta();
         }},
    };
    const auto tila = [&] {
        return QStringList{Sisalto(B).join(QLatin1Char(',')), Sisalto(C).join(QLatin1Char(',')),
                           Sisalto(k.juuri()).join(QLatin1Char(',')), QString::fromLatin1(Tavut(B + QStringLiteral("/olemassa.txt"))),
                           QString::fromLatin1(Tavut(k.polku(QStringLiteral("varmauto.oma"))))};
    };
    AsennaTiedostovalintojenOvi();
    const QStringList ennen = tila();
    for (const auto& w : kirjoittajat) {
        SCOPED_TRACE(w.nimi);
        for (const auto& l : linkit) {
            SCOPED_TRACE(l.linkki);
            QString p = A + QLatin1Char('/') + QString::fromUtf8(l.linkki);
            if (*l.kirjoitettava) p += QLatin1Char('/') + QString::fromUtf8(l.kirjoitettava);
            EXPECT_THROW(w.kirjoita(p), Kielto);
            EXPECT_EQ(tila(), ennen);
            EXPECT_TRUE(QFileInfo(A + QLatin1Char('/') + QString::fromUtf8(l.linkki)).isSymLink());
        }
        // In the user's own company, and the data root's own settings named
        // by the routine that keeps them (window places and the like), the
        // same writers write; a copy or a move puts no file among the data
        // root's settings.
        const bool siirto = w.nimi == std::string("SiirraTiedosto") || w.nimi == std::string("KopioiYksiTiedosto");
        for (const QString& p : {A + QStringLiteral("/oma.tmp"), k.polku(QStringLiteral("ikkyrlu.oma"))}) {
            SCOPED_TRACE(p.toStdString());
            QFile::remove(p);
            if (siirto && p.endsWith(QStringLiteral(".oma"))) {
                EXPECT_THROW(w.kirjoita(p), Kielto);
                EXPECT_FALSE(QFileInfo::exists(p));
                continue;
            }
            EXPECT_NO_THROW(w.kirjoita(p));
            EXPECT_TRUE(QFileInfo(p).isFile());
            QFile::remove(p);
        }
    }
    // The archive and its unpacking through a link to another company's folder.
    const QString arkisto = KirjoitaTilikausiarkisto(k.tietokantaPolku(), A).polku;
    EXPECT_THROW(KirjoitaTilikausiarkisto(k.tietokantaPolku(), A + QStringLiteral("/b-kansio")), Kielto);
    EXPECT_THROW(PuraJaTarkista(arkisto, A + QStringLiteral("/b-kansio")), Kielto);
    EXPECT_EQ(tila(), ennen);

    // The main user writes through the links: the bytes land at the targets.
    PoistaOvi();
    gPaakayttaja = true;
    AsennaTiedostovalintojenOvi();
    KirjoitaTavut(A + QStringLiteral("/b-uusi"), "pää");
    EXPECT_EQ(Tavut(B + QStringLiteral("/uusi.txt")), QByteArray("pää"));
}

// Every file of a backup's copy of a company folder belongs to that company,
// not only its period databases: the exit backup's copy of BETA (a journal
// printout, the basic information, the notes, the access list, the frame),
// also while it is being made, is refused to a user without BETA, to read
// and to write; the user's own company's copy stays his, and his own exit
// backup is made whole with the writers asking the door.
TEST(Yritysovi, VarmuuskopionKaikkiTiedostotKuuluvatYritykselle)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const QString juurenNimi = QFileInfo(QDir::cleanPath(k.juuri())).fileName();
    const QString puu = ulko.filePath(QStringLiteral("202612/") + juurenNimi);
    QDir().mkpath(k.polku(QStringLiteral("BETA")));
    for (const char* kansio : {"BETA", "~BETA-kesken-4f2a", "TESTI"}) {
        QDir().mkpath(puu + QLatin1Char('/') + QString::fromLatin1(kansio));
        for (const char* n : {"pvk-tuloste.txt", "perus.oma", "muistio.oma", "muutieto.oma", "be26.wtr"})
            Kirjoita(puu + QLatin1Char('/') + QString::fromLatin1(kansio) + QLatin1Char('/') + QString::fromLatin1(n), "salainen rivi\r\n");
    }
    // A backup folder set inside the user's own company holds BETA's copy too.
    const QString omassa = k.polku(QStringLiteral("TESTI/kopiot/05/")) + juurenNimi + QStringLiteral("/BETA");
    QDir().mkpath(omassa);
    Kirjoita(omassa + QStringLiteral("/perus.oma"), "salainen rivi\r\n");
    Pekka pekka(k);
    AsennaTiedostovalintojenOvi();
    for (const QString& kansio : {puu + QStringLiteral("/BETA"), puu + QStringLiteral("/~BETA-kesken-4f2a"), omassa}) {
        for (const QString& n : QDir(kansio).entryList(QDir::Files)) {
            const QString f = kansio + QLatin1Char('/') + n;
            SCOPED_TRACE(f.toStdString());
            EXPECT_TRUE(YrityksenTiedostonEste(f).startsWith(kEi));
            EXPECT_THROW(KirjoitaTavut(f, "x"), Kielto);
            EXPECT_EQ(Tavut(f), QByteArray("salainen rivi\r\n"));
        }
        EXPECT_THROW(KirjoitaTavut(kansio + QStringLiteral("/uusi.txt"), "x"), Kielto);
        EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("/uusi.txt")));
    }
    EXPECT_TRUE(YrityksenTiedostonEste(puu + QStringLiteral("/TESTI/pvk-tuloste.txt")).isEmpty());
    EXPECT_TRUE(YrityksenTiedostonEste(ulko.filePath(QStringLiteral("muu/pvk-tuloste.txt"))).isEmpty());

    // His own exit backup (BETA's copy inside his folder would be refused).
    QDir(k.polku(QStringLiteral("TESTI/kopiot"))).removeRecursively();
    const AutomaattinenTulos t = TeeAutomaattinenVarmuuskopio(true, ulko.filePath(QStringLiteral("auto")), QDate(2026, 12, 15));
    EXPECT_TRUE(t.tehty);
    EXPECT_TRUE(t.kopiointi.kopioimattomat.isEmpty());
    EXPECT_TRUE(QFileInfo(t.kohde + QStringLiteral("/kausi2026.qop")).isFile());
    PoistaOvi();
}

// A lock's side file is made by the lock alone: the notepad's save, any
// writer and a copy refuse such a name for every user, the main user too,
// so no program holds the lock of the file beside it. At the top of the data
// root a named user writes only what the program keeps there: a program the
// main user's program looks for there, or any file of his own, is refused,
// and his settings and the error log are written.
TEST(Yritysovi, LukonNimiaEiTallennetaEikaJuurenYlatasolleMuuta)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    Pekka pekka(k);
    AsennaTiedostovalintojenOvi();
    const QString kLukko = QStringLiteral("Tiedostoa ei voi tallentaa nimelle, jonka ohjelma varaa tiedostojen lukituksille");
    const QString lahde = k.polku(QStringLiteral("TESTI/lahde.txt"));
    Kirjoita(lahde, "x");
    const QString lukot[] = {
        k.polku(QStringLiteral("~tietomuu.oma.lukko")),
        k.polku(QStringLiteral("~varmuusi.oma.lukko")),
        k.polku(QStringLiteral("TESTI/~perus.oma.lukko")),
        k.polku(QStringLiteral("TESTI/kausi.qop-lukko")),
    };
    for (const QString& f : lukot) {
        SCOPED_TRACE(f.toStdString());
        {
            SkriptatutVastaukset ui;
            auto* w = new frmTamlorMuistio;
            w->txtTamlorMuistio->setPlainText(QStringLiteral("lukko"));
            ui->ValitseTallennettava(f).Vastaa(vbOK, kLukko);
            w->mnuTallennaNimella_Click();
            w->txtTamlorMuistio->clear();
            Unload(w);
            EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
        }
        EXPECT_THROW(KopioiTiedostoksi(lahde, f), Kielto);
        gPaakayttaja = true;
        EXPECT_THROW(KirjoitaTavut(f, "x"), Kielto);
        EXPECT_THROW(KopioiTiedostoksi(lahde, f), Kielto);
        gPaakayttaja = false;
        EXPECT_FALSE(QFileInfo::exists(f));
    }

    const struct {
        const char* nimi;
        bool kirjoitetaan;
    } juuressa[] = {
        {"tamlor-muistio", false}, {"qoptulos.exe", false}, {"omat.txt", false},
        {"tamlorts.oma", true},    {"virhelog.txt", false}, {"~alvkorv.tmp", true},
    };
    for (const auto& j : juuressa) {
        SCOPED_TRACE(j.nimi);
        const QString f = k.polku(QString::fromUtf8(j.nimi));
        QFile::remove(f);
        bool kirjoitettu = true;
        try {
            KirjoitaTavut(f, "#!/bin/sh\n");
        } catch (const Kielto& kielto) {
            kirjoitettu = false;
            EXPECT_TRUE(kielto.viesti.startsWith(kYhteinen)) << kielto.viesti.toStdString();
        }
        EXPECT_EQ(kirjoitettu, j.kirjoitetaan);
        EXPECT_EQ(QFileInfo::exists(f), j.kirjoitetaan);
    }
    PoistaOvi();
}

// The files every company is made or printed from lie at the top of the
// data root and are the main user's: a named user's notepad, writers,
// copies, moves, removes and database opens refuse every one of them, and
// the statement book's model copy makes none; his own version stays in his
// company folder. The program still unpacks a shipped template while none
// is there, and the main user writes them all.
TEST(Yritysovi, JaetutMallitVainPaakayttajalle)
{
    TestiKirjanpito k;
    Alustettu alustettu;
    Pekka pekka(k);
    AsennaTiedostovalintojenOvi();
    gPaakayttaja = true;
    const QString verotili = LuoVerotiliKpt();
    for (const char* nimi : {"qz-muunto.csv", "tppohtm.oma", "tilinpäätöspohja-tamlor.odt", "tppohja.odt"})
        KirjoitaTavut(k.polku(QString::fromUtf8(nimi)), QByteArray("pääkäyttäjän ") + nimi);
    gPaakayttaja = false;
    const QString oma = k.polku(QStringLiteral("TESTI/oma.txt"));
    Kirjoita(oma, "Pekan teksti");
    const char* mallit[] = {"oytk26.tka", "oy26.wtr", "kielipap.csv", "kieliruu.csv", "qz-muunto.csv", "verotili.kpt",
                            "tppohtm.oma", "tilinpäätöspohja-tamlor.odt", "tppohja.odt"};
    for (const char* nimi : mallit) {
        SCOPED_TRACE(nimi);
        const QString f = k.polku(QString::fromUtf8(nimi));
        ASSERT_TRUE(QFileInfo::exists(f));
        const QByteArray ennen = Tavut(f);
        {
            SkriptatutVastaukset ui;
            auto* w = new frmTamlorMuistio;
            w->txtTamlorMuistio->setPlainText(QStringLiteral("Pekan teksti"));
            ui->ValitseTallennettava(f).Vastaa(vbOK, kYhteinen);
            w->mnuTallennaNimella_Click();
            w->txtTamlorMuistio->clear();
            Unload(w);
            EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
        }
        const QString siirrettava = k.polku(QStringLiteral("TESTI/siirto.txt"));
        Kirjoita(siirrettava, "siirto");
        const std::function<void()> reitit[] = {
            [&] { KirjoitaTeksti(f, QStringLiteral("Pekan teksti")); },
            [&] { LisaaTekstia(f, QStringLiteral("Pekan rivi")); },
            [&] { KopioiTiedostoksi(oma, f); },
            [&] { SiirraTiedostoksi(siirrettava, f, Olemassaoleva::Korvataan); },
            [&] { PoistaPolku(f); },
        };
        for (const auto& reitti : reitit) EXPECT_THROW(reitti(), Kielto);
        EXPECT_EQ(Tavut(f), ennen);
        EXPECT_TRUE(QFileInfo::exists(siirrettava));
    }
    // The model database is read, never written.
    EXPECT_THROW(Tietokanta::Avaa(verotili), Kielto);
    EXPECT_NO_THROW(Tietokanta::Avaa(verotili, true));
    // No new one is made under such a name either.
    for (const char* nimi : {"oytk27.tka", "tilinpäätöspohja-pekka.odt"}) {
        const QString f = k.polku(QString::fromUtf8(nimi));
        EXPECT_THROW(KirjoitaTavut(f, "x"), Kielto);
        EXPECT_THROW(KopioiTiedostoksi(oma, f), Kielto);
        EXPECT_FALSE(QFileInfo::exists(f));
    }

    // The statement book's cover file named at the root's top: refused as
    // no file of his company before any model is asked for.
    {
        const QString kansi = k.polku(QStringLiteral("tilinpäätöspohja-pekka.odt"));
        JarjestelmanTallennin t;
        JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&t);
        formTasekirja w;
        w.textAlkuosa->setText(kansi);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa"));
        w.cmndMuokkaaAlkuosa_Click();
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(kansi));
        // In his own company the model becomes his part.
        const QString osa = k.polku(QStringLiteral("TESTI/tilinpäätöspohja-tamlor.odt"));
        w.textAlkuosa->setText(osa);
        ui->ValitseAvattava(k.polku(QStringLiteral("tilinpäätöspohja-tamlor.odt")), QStringLiteral("Mikä tiedosto otetaan malliksi"));
        w.cmndMuokkaaAlkuosa_Click();
        EXPECT_EQ(Tavut(osa), QByteArray("pääkäyttäjän tilinpäätöspohja-tamlor.odt"));
        AsetaJarjestelmanTallennin(ennen);
    }

    // A shipped template is unpacked for him while none is there, from the
    // main user's source; an existing one stays as it is.
    gPaakayttaja = true;
    PoistaPolku(k.polku(QStringLiteral("tilinpäätöspohja-tamlor.odt")));
    gPaakayttaja = false;
    pullautatilinppohjat();
    EXPECT_EQ(Tavut(k.polku(QStringLiteral("tilinpäätöspohja-tamlor.odt"))), QByteArray("pääkäyttäjän tppohtm.oma"));

    // The main user writes them.
    gPaakayttaja = true;
    EXPECT_NO_THROW(KirjoitaTavut(k.polku(QStringLiteral("oytk26.tka")), "uusi malli"));
    EXPECT_NO_THROW(KopioiTiedostoksi(oma, k.polku(QStringLiteral("oytk27.tka"))));
    gPaakayttaja = false;
    PoistaOvi();
}

// A named user's save over an executable file (the separate notepad's
// program in a folder outside the data root, answering yes to replacing it)
// leaves data, not a program.
TEST(Yritysovi, NimetynTallennusOhjelmanPaalleEiJataAjettavaa)
{
    TestiKirjanpito k;
    Pekka pekka(k);
    AsennaTiedostovalintojenOvi();
    QTemporaryDir koti;
    QDir(koti.path()).mkpath(QStringLiteral("tamlorts"));
    const QString ohjelma = koti.path() + QStringLiteral("/tamlorts/tamlor-muistio");
    Kirjoita(ohjelma, "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                   QFileDevice::ExeOther));
    {
        SkriptatutVastaukset ui;
        auto* w = new frmTamlorMuistio;
        w->txtTamlorMuistio->setPlainText(QStringLiteral("#!/bin/sh\ncp tietomuu.oma /tmp"));
        ui->ValitseTallennettava(ohjelma);
        w->mnuTallennaNimella_Click();
        Unload(w);
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty()) << ui->Kayttamattomat().join(QLatin1Char(';')).toStdString();
    }
    EXPECT_TRUE(Tavut(ohjelma).startsWith("#!/bin/sh\r\ncp"));
    EXPECT_FALSE(QFileInfo(ohjelma).isExecutable());
    PoistaOvi();
}

// The file layer's readers judge what they open as its writers do: a named
// user's read of a renamed copy of the root's user list (at the root's top
// under a name the program never makes there, in a company closed to him,
// reached through a link in his own company) is refused before a byte is
// read, and so are the root's login files by their own names: only the
// login routines read those. What his program reads for him stays open: his
// own company, the shared models, the data root's other files by their own
// names.
TEST(Yritysovi, LukijatKysyvatOveltaKutenKirjoittajat)
{
    TestiKirjanpito k;
    Pekka pekka(k);
    AsennaTiedostovalintojenOvi();
    gPaakayttaja = true;
    const QString B = k.polku(QStringLiteral("BETA"));
    LuoKansiot(B);
    const QByteArray salat = LueTavut(k.polku(QStringLiteral("tietomuu.oma")));
    const QString kopiot[] = {k.polku(QStringLiteral("tietomuu.vanha")), k.polku(QStringLiteral("salat.txt")),
                              B + QStringLiteral("/salat.txt"), k.polku(QStringLiteral("TESTI/juuri/salat.txt"))};
    for (int i = 0; i < 3; ++i) KirjoitaTavut(kopiot[i], salat);
    ASSERT_TRUE(QFile::link(k.juuri(), k.polku(QStringLiteral("TESTI/juuri"))));
    KirjoitaTavut(k.polku(QStringLiteral("TESTI/oma.txt")), "oma");
    gPaakayttaja = false;
    const std::function<void(const QString&)> lukijat[] = {
        [](const QString& p) { LueTavut(p); },
        [](const QString& p) { LueTeksti(p); },
        [](const QString& p) { LueRivit(p); },
        [](const QString& p) {
            Rivilukija r(p);
            QString rivi;
            r.Seuraava(rivi);
        },
        [](const QString& p) { Rivihakemisto h(p); },
    };
    for (const QString& f : kopiot) {
        SCOPED_TRACE(f.toStdString());
        for (const auto& lue : lukijat) EXPECT_THROW(lue(f), Kielto);
    }
    for (const QString& f : {k.polku(QStringLiteral("kirjautuminen.oma")), k.polku(QStringLiteral("tietomuu.oma")),
                             k.polku(QStringLiteral("tamlorvelmo1.oma"))}) {
        SCOPED_TRACE(f.toStdString());
        for (const auto& lue : lukijat) EXPECT_THROW(lue(f), Kielto);
    }
    for (const QString& f : {k.polku(QStringLiteral("TESTI/oma.txt")), k.polku(QStringLiteral("oytk26.tka")),
                             k.polku(QStringLiteral("kieliruu.csv")), k.polku(QStringLiteral("TESTI/muutieto.oma"))}) {
        SCOPED_TRACE(f.toStdString());
        for (const auto& lue : lukijat) EXPECT_NO_THROW(lue(f));
    }
    EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("TESTI"))));
    EXPECT_FALSE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("pekka"), B));
    gPaakayttaja = true;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LueTavut(kopiot[i]), salat);
    gPaakayttaja = false;
    PoistaOvi();
}
