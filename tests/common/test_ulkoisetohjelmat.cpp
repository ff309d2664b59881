// The text viewer choice, program starts, the RTF document, the word
// processor's lock file and the clipboard copy with its file fallback.
#include "kayttajaapu.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"

#include "common/frmKayttajakohtainenLevyasema.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/lomake.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Ulkoisetohjelmat, KatseluohjelmanValinta)
{
    KayttajaYmparisto y;
    const QString oma = SuoritettavaSkripti(y.koti() + QStringLiteral("/bin"), QStringLiteral("katselija"));
    const QString asennus = y.koti() + QStringLiteral("/asennus");
    const QStringList kansiot = AsetaOhjelmienKansiot({asennus});
    const QString muistio = SuoritettavaSkripti(asennus, QStringLiteral("tamlor-muistio"));
    const QString tiedosto = y.juuri() + QStringLiteral("/a.txt");
    struct Tapaus {
        const char* nimi;
        QStringList asetukset;
        bool avaus;        // default program
        QString ohjelma;   // or this program, with the file as its one argument
    } tapaukset[] = {
        {"ei valintaa", {}, true, {}},
        {"valittu ohjelma", {QStringLiteral("optMuistionSijaanOhjelma = True"),
                             QStringLiteral("txtMuistionSijaanOhjelma = ") + oma},
         false, oma},
        {"puuttuva ohjelma", {QStringLiteral("optMuistionSijaanOhjelma = True"),
                              QStringLiteral("txtMuistionSijaanOhjelma = /ei/ole/ohjelma")},
         true, {}},
        {"erillinen muistio", {QStringLiteral("optTamlorMuistio2 = True")}, false, muistio},
        {"oma ikkuna ilman koukkua", {QStringLiteral("optTamlorVidivazevud = True")}, true, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        y.Asetukset(t.asetukset);
        y.tallennin.kutsut.clear();
        se_NaytaTiedostoMuistiossa(tiedosto);
        ASSERT_EQ(y.tallennin.kutsut.size(), 1);
        const JarjestelmaKutsu& k = y.tallennin.kutsut[0];
        EXPECT_EQ(k.avaus, t.avaus);
        if (t.avaus) {
            EXPECT_EQ(k.kohde, tiedosto);
        } else {
            EXPECT_EQ(k.kohde, t.ohjelma);
            EXPECT_EQ(k.argumentit, QStringList{tiedosto});
        }
    }
    AsetaOhjelmienKansiot(kansiot);
}

// The program typed in place of the viewer is stored in the data root's
// options, one for every user: a named user neither stores his own there
// (the window keeps the stored one) nor gets the stored one started; his
// texts open with the desktop's program.
TEST(Ulkoisetohjelmat, NimettyKayttajaEiAsetaEikaKaynnistaMuistionSijaanOhjelmaa)
{
    KayttajaYmparisto y;
    const QString oma = SuoritettavaSkripti(y.koti() + QStringLiteral("/bin"), QStringLiteral("katselija"));
    const QString tiedosto = y.juuri() + QStringLiteral("/a.txt");
    y.Asetukset({QStringLiteral("optMuistionSijaanOhjelma = True"), QStringLiteral("txtMuistionSijaanOhjelma = ") + oma});
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("pekka");
    const AvauksenTarkistus ennen = AsetaAvauksenTarkistus([](const QString&) { return QString(); });

    auto* f = new frmKayttajakohtainenLevyasema;
    EXPECT_FALSE(f->txtMuistionSijaanOhjelma->isEnabled());
    EXPECT_FALSE(f->cmdKaynnistaSijaanOhjelma->isEnabled());
    f->txtMuistionSijaanOhjelma->setText(QStringLiteral("/bin/sh"));
    {
        SkriptatutVastaukset ui;
        f->cmdKaynnistaSijaanOhjelma_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Vain pääkäyttäjä voi käynnistää muita ohjelmia: sh")));
    }
    f->cmdOK_Click();
    UnohdaKayttajaasetukset();
    EXPECT_EQ(LueKayttajaasetukset().sijaanOhjelma, oma);
    EXPECT_EQ(notepad(), QStringLiteral("NOTEPAD"));
    se_NaytaTiedostoMuistiossa(tiedosto);
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    EXPECT_TRUE(y.tallennin.kutsut[0].avaus);
    EXPECT_EQ(y.tallennin.kutsut[0].kohde, tiedosto);

    // The main user's own choice runs for him as before.
    gKayttajanimi.clear();
    gPaakayttaja = true;
    EXPECT_EQ(notepad(), oma);
    gPaakayttaja = false;
    AsetaAvauksenTarkistus(ennen);
}

// The separate notepad is looked for only where the program never writes
// for a named user: its install folder and the system's program folders.
// One placed in the per-user folder, the home folder, beside the data root's
// parent or in the data root is never found, however it got there.
TEST(Ulkoisetohjelmat, ErillinenMuistioVainAsennuskansiosta)
{
    KayttajaYmparisto y;
    const QString asennus = y.koti() + QStringLiteral("/asennus");
    QDir().mkpath(asennus);
    const QStringList kansiot = AsetaOhjelmienKansiot({asennus, y.juuri()});
    y.Asetukset({QStringLiteral("optHakemistopolku = True"), QStringLiteral("cboHakemistopolku = ") + y.koti() +
                                                                 QStringLiteral("/oma")});
    const QString juurenYla = QFileInfo(y.juuri()).absolutePath();
    const QString istutetut[] = {
        SuoritettavaSkripti(y.koti() + QStringLiteral("/oma/tamlorts"), QStringLiteral("tamlor-muistio")),
        SuoritettavaSkripti(y.koti() + QStringLiteral("/tamlorts"), QStringLiteral("tamlor-muistio")),
        SuoritettavaSkripti(juurenYla + QStringLiteral("/tamlorts"), QStringLiteral("tamlor-muistio")),
        SuoritettavaSkripti(y.juuri(), QStringLiteral("tamlor-muistio")),
        SuoritettavaSkripti(y.juuri(), QStringLiteral("tamlor-m")),
    };
    EXPECT_EQ(fe_TamlorMuistio(), QString());
    // A link in the install folder to one of them is passed over too.
    ASSERT_TRUE(QFile::link(istutetut[3], asennus + QStringLiteral("/tamlor-muistio")));
    EXPECT_EQ(fe_TamlorMuistio(), QString());
    QFile::remove(asennus + QStringLiteral("/tamlor-muistio"));
    // A file that cannot run does not count; the older name does.
    QFile ei(asennus + QStringLiteral("/tamlor-muistio"));
    ASSERT_TRUE(ei.open(QIODevice::WriteOnly));
    ei.close();
    EXPECT_EQ(fe_TamlorMuistio(), QString());
    const QString vanha = SuoritettavaSkripti(asennus, QStringLiteral("tamlor-m"));
    EXPECT_EQ(fe_TamlorMuistio(), vanha);
    QFile::remove(asennus + QStringLiteral("/tamlor-muistio"));
    const QString asennettu = SuoritettavaSkripti(asennus, QStringLiteral("tamlor-muistio"));
    EXPECT_EQ(fe_TamlorMuistio(), asennettu);
    for (const QString& p : istutetut) QFile::remove(p);
    QFile::remove(juurenYla + QStringLiteral("/tamlorts/tamlor-muistio"));
    QDir().rmdir(juurenYla + QStringLiteral("/tamlorts"));
    AsetaOhjelmienKansiot(kansiot);
}

TEST(Ulkoisetohjelmat, OmaIkkunaKoukustaModaalisenaModaalinAlla)
{
    KayttajaYmparisto y;
    y.Asetukset({QStringLiteral("optTamlorVidivazevud = True")});
    QList<QPair<QString, bool>> naytot;
    const MuistioIkkunanNayttaja vanha =
        AsetaMuistioIkkunanNayttaja([&](const QString& p, bool modaali) { naytot.append({p, modaali}); });
    se_NaytaTiedostoMuistiossa(QStringLiteral("/x/a.txt"));

    auto* dialogi = new Lomake;
    QTimer::singleShot(0, dialogi, [&] {
        se_NaytaTiedostoMuistiossa(QStringLiteral("/x/b.txt"));
        dialogi->Hyvaksy();
    });
    dialogi->Show(vbModal);
    delete dialogi;
    AsetaMuistioIkkunanNayttaja(vanha);

    ASSERT_EQ(naytot.size(), 2);
    EXPECT_EQ(naytot[0], qMakePair(QStringLiteral("/x/a.txt"), false));
    EXPECT_EQ(naytot[1], qMakePair(QStringLiteral("/x/b.txt"), true));
    EXPECT_TRUE(y.tallennin.kutsut.isEmpty());
}

TEST(Ulkoisetohjelmat, OhjelmanKaynnistysJaKomento)
{
    KayttajaYmparisto y;
    const QString asiakirja = y.juuri() + QStringLiteral("/ohje.pdf");
    QFile f(asiakirja);
    f.open(QIODevice::WriteOnly);
    f.close();
    const QString ohjelma = SuoritettavaSkripti(y.koti(), QStringLiteral("ohjelma"));

    EXPECT_TRUE(fe_KaynnistaOhjelma(ohjelma, QStringLiteral("a b; rm -rf x")));
    EXPECT_TRUE(fe_KaynnistaOhjelma(ohjelma));
    EXPECT_TRUE(fe_KaynnistaOhjelma(asiakirja, QStringLiteral("ohitetaan")));
    se_SuoritaKomento(QStringLiteral("\"") + ohjelma + QStringLiteral("\" -x \"a b\" ; echo"));
    ASSERT_EQ(y.tallennin.kutsut.size(), 4);
    EXPECT_EQ(y.tallennin.kutsut[0].argumentit, QStringList{QStringLiteral("a b; rm -rf x")});
    EXPECT_TRUE(y.tallennin.kutsut[1].argumentit.isEmpty());
    EXPECT_TRUE(y.tallennin.kutsut[2].avaus);
    EXPECT_EQ(y.tallennin.kutsut[2].kohde, asiakirja);
    EXPECT_EQ(y.tallennin.kutsut[3].kohde, ohjelma);
    EXPECT_EQ(y.tallennin.kutsut[3].argumentit,
              (QStringList{QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral(";"), QStringLiteral("echo")}));
    EXPECT_FALSE(fe_OnkoWindows3());
}

TEST(Ulkoisetohjelmat, RtfAsiakirja)
{
    const QByteArray alku = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Mono;}}\\f0\\fs20 ";
    struct Tapaus {
        QString teksti;
        QByteArray runko;
    } tapaukset[] = {
        {QStringLiteral("a\r\nb"), "a\\par b\\par}"},
        {QStringLiteral("{x}"), "\\{x\\}\\par}"},
        {QStringLiteral("c:\\a"), "c:\\\\a\\par}"},
        {QStringLiteral("ä€"), "\\'e4\\'80\\par}"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti.toStdString());
        EXPECT_EQ(RtfAsiakirja(t.teksti), alku + t.runko);
    }
}

TEST(Ulkoisetohjelmat, RtfTiedostoJaPuuttuvaLahde)
{
    KayttajaYmparisto y;
    const QString lahde = y.juuri() + QStringLiteral("/raportti.txt");
    KirjoitaRivit(lahde, {QStringLiteral("Tili"), QStringLiteral("Saldo")});
    se_TekstiRtfTiedostoksi(QString(), lahde);
    const QString rtf = y.juuri() + QStringLiteral("/raportti.rtf");
    EXPECT_TRUE(LueTavut(rtf).endsWith("Tili\\par Saldo\\par \\par}"));
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    EXPECT_EQ(y.tallennin.kutsut[0].kohde, rtf);

    SkriptatutVastaukset ui;
    se_TekstiRtfTiedostoksi(QString(), y.juuri() + QStringLiteral("/ei.txt"));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tiedostoa ei löydy: ")));
    EXPECT_FALSE(QFile::exists(y.juuri() + QStringLiteral("/ei.rtf")));
}

TEST(Ulkoisetohjelmat, TekstinkasittelijanLukkoJaAvaus)
{
    KayttajaYmparisto y;
    const QString asiakirja = y.juuri() + QStringLiteral("/Tase.rtf");
    EXPECT_FALSE(fe_OnkoAukiWordissa(asiakirja));
    QFile lukko(y.juuri() + QStringLiteral("/.~lock.tase.RTF#"));
    lukko.open(QIODevice::WriteOnly);
    lukko.close();
    EXPECT_TRUE(fe_OnkoAukiWordissa(asiakirja));

    const QString teksti = y.juuri() + QStringLiteral("/tp.txt");
    KirjoitaRivit(teksti, {QStringLiteral("a")});
    gTpWordTiedosto = teksti;
    y.tallennin.onnistuu = false;
    PulmaVahti vahti;
    se_avaaWordiin(teksti);
    EXPECT_TRUE(gTpWordTiedosto.isEmpty());
    EXPECT_EQ(vahti.naytot.size(), 1);
    const QByteArray rtf = LueTavut(y.juuri() + QStringLiteral("/tp.rtf"));
    EXPECT_TRUE(rtf.contains("\\margl720\\margr720\\margt720\\margb720"));
    EXPECT_TRUE(rtf.contains("Liberation Mono;}}"));
    EXPECT_TRUE(rtf.contains("\\fs16 a"));
}

TEST(Ulkoisetohjelmat, LeikepoytaViidenKieltaytymisenJalkeenTiedostoon)
{
    KayttajaYmparisto y;
    gTyoKansio.clear();
    y.tallennin.leikepoytaKieltaa = 5;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Avataako muistioon?"));
    se_TekstiLeikepoydalle(QStringLiteral("1910\tä"));
    EXPECT_EQ(y.tallennin.leikepoytaKieltaa, 0);
    // Shown from a work file of this run's own in the data root.
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    const QString polku = y.tallennin.kutsut[0].kohde;
    EXPECT_EQ(QFileInfo(polku).absolutePath() + QLatin1Char('/'), gJuurenPolku);
    EXPECT_EQ(TyotiedostonLaji(QFileInfo(polku).fileName()), QStringLiteral("~leikep.txt"));
    EXPECT_EQ(LueTeksti(polku), QStringLiteral("1910\tä"));

    // Four refusals: the fifth try gets through without a question.
    y.tallennin.leikepoytaKieltaa = 4;
    se_TekstiLeikepoydalle(QStringLiteral("toinen"));
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("toinen"));
}


// A file the desktop cannot open is never left unseen: a text file comes up
// in the own notepad window, anything else (or without that window) is named
// to the user with its place; an address that did not open is named too.
TEST(Ulkoisetohjelmat, AvaamatonTiedostoNaytetaanTaiKerrotaan)
{
    KayttajaYmparisto y;
    y.tallennin.onnistuu = false;
    const QString teksti = y.juuri() + QStringLiteral("/loppusaldo.txt");
    const QString asiakirja = y.juuri() + QStringLiteral("/tilinpäätös.odt");
    KirjoitaTavut(teksti, "Loppusaldo 1 234,56\r\n");
    KirjoitaTavut(asiakirja, QByteArray("PK\x03\x04", 4) + QByteArray(40, '\0'));
    QStringList naytetyt;
    const MuistioIkkunanNayttaja vanha =
        AsetaMuistioIkkunanNayttaja([&](const QString& p, bool) { naytetyt << p; });
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tiedosto on tallennettu:\n") + asiakirja);
        s->Vastaa(vbOK, QStringLiteral("Osoitetta ei voitu avata"));
        se_NaytaTiedostoMuistiossa(teksti);      // the desktop's viewer
        EXPECT_FALSE(fe_AvaaOletusohjelmalla(asiakirja));
        EXPECT_FALSE(fe_AvaaOletusohjelmalla(QStringLiteral("https://example.invalid/ilmoitus")));
    }
    EXPECT_EQ(naytetyt, QStringList{teksti});
    // A text listing named ".doc" asked for in the notepad goes to the own
    // window without the desktop: its program for ".doc" is no text viewer.
    const QString erittely = y.juuri() + QStringLiteral("/2026_tase-erittely.doc");
    KirjoitaTavut(erittely, "1910 Pankkitili          1 234,56\r\n");
    y.tallennin.kutsut.clear();
    {
        SkriptatutVastaukset s;
        se_NaytaTiedostoMuistiossa(erittely);
        EXPECT_TRUE(s->Tekstit().isEmpty()) << s->Tekstit().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(naytetyt, (QStringList{teksti, erittely}));
    EXPECT_TRUE(y.tallennin.kutsut.isEmpty());
    // A chosen viewer that does not start, and no own window: the place is told.
    AsetaMuistioIkkunanNayttaja(nullptr);
    const QString oma = SuoritettavaSkripti(y.koti() + QStringLiteral("/bin"), QStringLiteral("katselija"));
    y.Asetukset({QStringLiteral("optMuistionSijaanOhjelma = True"), QStringLiteral("txtMuistionSijaanOhjelma = ") + oma});
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tiedosto on tallennettu:\n") + teksti);
        se_NaytaTiedostoMuistiossa(teksti);
    }
    AsetaMuistioIkkunanNayttaja(vanha);
}

}  // namespace
