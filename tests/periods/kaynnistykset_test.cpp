// Outside programs and the desktop's openers: a named user starts no
// program, what he hands to the desktop passes the door first, and the
// backup window's program method is the main user's alone, set and run.
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "common/ulkoisetohjelmat.h"
#include "company/tyopoydanovi.h"
#include "company/yritysovi.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuusikkunat.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "kirjanpito.h"
#include "nimettykayttaja.h"
#include "skripti.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

void KirjoitaKokeeseen(const QString& polku, const QByteArray& sisalto)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sisalto);
}

// The desktop recorded instead of used, for the test's scope.
struct Tyopoyta {
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* edellinen = AsetaJarjestelmanTallennin(&tallennin);
    ~Tyopoyta() { AsetaJarjestelmanTallennin(edellinen); }
    QStringList kohteet() const
    {
        QStringList k;
        for (const JarjestelmaKutsu& c : tallennin.kutsut) k << c.kohde;
        return k;
    }
};

}  // namespace

TEST(Kaynnistykset, NimettyKayttajaEiKaynnistaOhjelmaaJaTyopoytaSaaVainOvenPaastamat)
{
    TestiKirjanpito k;
    QDir().mkpath(k.polku(QStringLiteral("BETA")));
    KirjoitaKokeeseen(k.polku(QStringLiteral("BETA/tase.txt")), "beta");
    KirjoitaKokeeseen(k.polku(QStringLiteral("TESTI/oma.txt")), "oma");
    KirjoitaKokeeseen(k.polku(QStringLiteral("TESTI/aja.sh")), "#!/bin/sh\necho x\n");
    KirjoitaKokeeseen(k.polku(QStringLiteral("TESTI/aja.desktop")), "[Desktop Entry]\nType=Application\nExec=sh\n");
    Tyopoyta tp;
    Pekka pekka(k);
    AsennaOviTyopoytaan();
    const QString juuri = k.polku(QString());

    // No program starts, whatever it is and however it is asked for.
    EXPECT_FALSE(KaynnistaOhjelma(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("true")}));
    EXPECT_FALSE(KaynnistaOhjelma(QStringLiteral("/bin/sh"), {}, true));
    {
        SkriptatutVastaukset ui;
        EXPECT_FALSE(fe_KaynnistaOhjelma(QStringLiteral("/bin/sh"), QStringLiteral("-c")));
        EXPECT_FALSE(fe_KaynnistaOhjelmaArgumentein(QStringLiteral("/bin/sh"), {}));
        se_SuoritaKomento(QStringLiteral("/bin/sh -c true"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Vain pääkäyttäjä voi käynnistää muita ohjelmia: sh")));
    }

    const struct {
        const char* nimi;
        QString kohde;
        bool aukeaa;
        QString avattu = QString();  // what the desktop gets, when not `kohde`
    } tapaukset[] = {
        {"oman yrityksen tiedosto", k.polku(QStringLiteral("TESTI/oma.txt")), true},
        {"oman yrityksen kansio", k.polku(QStringLiteral("TESTI")), true},
        {"verkkosivu", QStringLiteral("https://example.com/ohje"), true},
        {"toisen yrityksen tiedosto", k.polku(QStringLiteral("BETA/tase.txt")), false},
        {"toisen yrityksen kansio", k.polku(QStringLiteral("BETA")), false},
        {"datajuuri", juuri, false},
        {"juurikansio", QStringLiteral("/"), false},
        {"käyttäjälista", juuri + QStringLiteral("tietomuu.oma"), false},
        {"käyttäjälista file-osoitteena", QStringLiteral("file://") + juuri + QStringLiteral("tietomuu.oma"), false},
        {"toisen yrityksen tiedosto file-osoitteena", QStringLiteral("file://") + k.polku(QStringLiteral("BETA/tase.txt")), false},
        {"muu osoite", QStringLiteral("smb://palvelin/kirjanpito"), false},
        {"komentotiedosto omassa yrityksessä", k.polku(QStringLiteral("TESTI/aja.sh")), false},
        {"käynnistin omassa yrityksessä", k.polku(QStringLiteral("TESTI/aja.desktop")), false},
        {"sähköposti", QStringLiteral("mailto:kirjanpito@example.com?subject=Tase%202025&body=Hei&cc=a@example.com"), true},
        // A mail address opens without its other header fields.
        {"sähköpostin liitteeksi käyttäjälista",
         QStringLiteral("mailto:?attach=") + QString::fromLatin1(QUrl::toPercentEncoding(juuri + QStringLiteral("tietomuu.oma"), "/")),
         true, QStringLiteral("mailto:")},
        {"sähköpostin liitteeksi oma tiedosto",
         QStringLiteral("mailto:a@example.com?subject=x&attachment=") +
             QString::fromLatin1(QUrl::fromLocalFile(k.polku(QStringLiteral("TESTI/oma.txt"))).toEncoded()),
         true, QStringLiteral("mailto:a@example.com?subject=x")},
        {"liitekenttä isoin kirjaimin ja koodattuna", QStringLiteral("mailto:a@example.com?%41TTACH=/etc/passwd"), true,
         QStringLiteral("mailto:a@example.com")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tp.tallennin.kutsut.clear();
        EXPECT_EQ(AvauksenEste(t.kohde).isEmpty(), t.aukeaa);
        EXPECT_EQ(AvaaOletusohjelmalla(t.kohde), t.aukeaa);
        SkriptatutVastaukset ui;
        EXPECT_EQ(fe_AvaaOletusohjelmalla(t.kohde), t.aukeaa);
        se_AvaaResurssienhallintaan(t.kohde);
        se_NaytaTiedostoMuistiossa(t.kohde);
        EXPECT_EQ(tp.kohteet(), t.aukeaa ? QStringList(4, t.avattu.isEmpty() ? t.kohde : t.avattu) : QStringList());
        if (!t.aukeaa) {
            EXPECT_TRUE(ui->Naytettiin(AvauksenEste(t.kohde)));
        }
    }

    // A refusal names what was refused, the file system's root too.
    EXPECT_EQ(AvauksenEste(QStringLiteral("/")).toStdString(),
              "Sinulla ei ole oikeutta avata kansiota tiedostonhallintaan: /");

    // Without the door installed nothing of his opens (fail closed).
    AsetaAvauksenTarkistus(nullptr);
    tp.tallennin.kutsut.clear();
    EXPECT_FALSE(AvaaOletusohjelmalla(k.polku(QStringLiteral("TESTI/oma.txt"))));
    EXPECT_TRUE(tp.tallennin.kutsut.isEmpty());
}

// Whether a company closed to him has a folder of a name or none has, a
// named user is answered alike, by the door and by the desktop's openers:
// the refusal names only the name he gave.
TEST(Kaynnistykset, PuuttuvaJaSuljettuYritysVastataanSamoin)
{
    TestiKirjanpito k;
    QDir().mkpath(k.polku(QStringLiteral("BETA")));
    KirjoitaKokeeseen(k.polku(QStringLiteral("BETA/tase.txt")), "beta");
    Tyopoyta tp;
    Pekka pekka(k);
    AsennaOviTyopoytaan();
    const QString kielto = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon: ");
    const struct {
        const char* nimi;
        QString kohde;
        QString este;
    } tapaukset[] = {
        {"suljettu yritys", QStringLiteral("BETA"), kielto + QStringLiteral("BETA")},
        {"puuttuva kansio", QStringLiteral("NOPE"), kielto + QStringLiteral("NOPE")},
        {"suljetun yrityksen tiedosto", QStringLiteral("BETA/tase.txt"), kielto + QStringLiteral("BETA")},
        {"puuttuvan kansion tiedosto", QStringLiteral("NOPE/tase.txt"), kielto + QStringLiteral("NOPE")},
        {"puuttuva kansio pienin kirjaimin", QStringLiteral("beta"), kielto + QStringLiteral("beta")},
        // His own company and the names the program keeps at the top stay as they were.
        {"oma yritys", QStringLiteral("TESTI"), QString()},
        {"puuttuva mallitilikartta", QStringLiteral("uusi.tka"), QString()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = k.polku(t.kohde);
        EXPECT_EQ(YrityksenTiedostonEste(polku), t.este);
        EXPECT_EQ(AvauksenEste(polku), t.este);
        tp.tallennin.kutsut.clear();
        SkriptatutVastaukset ui;
        se_AvaaResurssienhallintaan(polku);
        if (!t.este.isEmpty()) {
            EXPECT_TRUE(tp.tallennin.kutsut.isEmpty());
            EXPECT_TRUE(ui->Naytettiin(t.este));
        }
    }
}

// A mail address reaches the mail program rebuilt from its recipients and
// the fields that set the recipients, the subject, the text and the message
// it answers; whatever else it holds, however it is written, is dropped.
TEST(Kaynnistykset, PostiosoiteRakennetaanUudelleen)
{
    Tyopoyta tp;
    const struct {
        const char* nimi;
        QString osoite;
        QString avattu;
    } tapaukset[] = {
        {"tavallinen", QStringLiteral("mailto:kirjanpito@example.com?subject=Tase%202025&body=Hei&cc=a@example.com"),
         QStringLiteral("mailto:kirjanpito@example.com?subject=Tase%202025&body=Hei&cc=a@example.com")},
        {"attach", QStringLiteral("mailto:a@example.com?subject=x&attach=/etc/passwd"),
         QStringLiteral("mailto:a@example.com?subject=x")},
        {";attach", QStringLiteral("mailto:a@example.com?subject=x;attach=/etc/passwd"),
         QStringLiteral("mailto:a@example.com?subject=x")},
        {"%26attach", QStringLiteral("mailto:a@example.com?subject=x%26attach=/etc/passwd"),
         QStringLiteral("mailto:a@example.com?subject=x")},
        {"#attach", QStringLiteral("mailto:a@example.com?subject=x#attach=/etc/passwd"),
         QStringLiteral("mailto:a@example.com?subject=x")},
        {"vastaanottajan perässä", QStringLiteral("mailto:a@example.com;attach=/etc/passwd"),
         QStringLiteral("mailto:a@example.com")},
        {"isoin kirjaimin ja välilyönnein",
         QStringLiteral("MAILTO:a@example.com?Subject=Hei&%20ATTACHMENT%20=/etc/passwd"),
         QStringLiteral("mailto:a@example.com?subject=Hei")},
        {"& ja ; tekstinä",
         QStringLiteral("mailto:a@example.com;b@example.com?subject=Tase%20%26%20tulos;%20liite&in-reply-to=%3Cx@y%3E"),
         QStringLiteral("mailto:a@example.com,b@example.com?subject=Tase%20%26%20tulos%3B%20liite&"
                        "in-reply-to=%3Cx%40y%3E")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tp.tallennin.kutsut.clear();
        EXPECT_TRUE(AvaaOletusohjelmalla(t.osoite));
        EXPECT_EQ(tp.kohteet(), QStringList{t.avattu});
    }
}

TEST(Kaynnistykset, PaakayttajaKaynnistaaJaAvaaKutenEnnen)
{
    TestiKirjanpito k;
    Tyopoyta tp;
    gPaakayttaja = true;
    gKayttajanimi.clear();
    AsennaOviTyopoytaan();
    EXPECT_TRUE(KaynnistaOhjelma(QStringLiteral("/bin/sh"), {QStringLiteral("-c")}));
    EXPECT_TRUE(AvaaOletusohjelmalla(k.polku(QString())));
    EXPECT_TRUE(AvaaOletusohjelmalla(QStringLiteral("smb://palvelin/kirjanpito")));
    EXPECT_EQ(tp.kohteet(),
              (QStringList{QStringLiteral("/bin/sh"), k.polku(QString()), QStringLiteral("smb://palvelin/kirjanpito")}));
    AsetaAvauksenTarkistus(nullptr);
}

// The program method of the backup window: what the main user sets runs for
// him; a named user can neither run it nor store his own in its place, so
// the next window, the main user's too, opens with the main user's program.
TEST(Kaynnistykset, VarmuuskopioinninOhjelmanAsettaaJaAjaaVainPaakayttaja)
{
    TestiKirjanpito k;
    Tyopoyta tp;
    gPaakayttaja = true;
    {
        frmVarmuusYhteinen w;
        w.optSuorittamalla->setChecked(true);
        w.txtOhjelma->setText(QStringLiteral("/bin/echo"));
        w.txtArgumentit->setText(QStringLiteral("kopioi \"kaikki kansiot\""));
        w.cmdTeeVarmuuskopio_Click();
    }
    ASSERT_EQ(tp.tallennin.kutsut.size(), 1);
    EXPECT_EQ(tp.tallennin.kutsut[0].kohde, QStringLiteral("/bin/echo"));
    EXPECT_EQ(tp.tallennin.kutsut[0].argumentit, (QStringList{QStringLiteral("kopioi"), QStringLiteral("kaikki kansiot")}));
    gPaakayttaja = false;

    tp.tallennin.kutsut.clear();
    {
        Pekka pekka(k);
        AsennaOviTyopoytaan();
        frmVarmuusYhteinen w;
        // Not offered: the folder method is chosen, the stored program not shown.
        EXPECT_FALSE(w.optSuorittamalla->isEnabled());
        EXPECT_TRUE(w.optKopioimallaHakemistoon->isChecked());
        EXPECT_TRUE(w.txtOhjelma->text().isEmpty());
        // Forced past the window, it runs nothing and stores nothing of his:
        // neither the program nor the target and scope of the main user's
        // next backup.
        w.txtVarmuuspuunPolku->setText(k.polku(QStringLiteral("TESTI")));
        w.optKaikkiYritykset->setChecked(true);
        w.optHake[0]->setChecked(true);
        w.optSuorittamalla->setChecked(true);
        w.txtOhjelma->setText(QStringLiteral("/bin/sh"));
        w.txtArgumentit->setText(QStringLiteral("-c 'cp tietomuu.oma TESTI/'"));
        SkriptatutVastaukset ui;
        w.cmdTeeVarmuuskopio_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Vain pääkäyttäjä voi käynnistää muita ohjelmia")));
    }
    EXPECT_TRUE(tp.tallennin.kutsut.isEmpty());
    const QString tila = QString::fromLatin1(LueTavut(VarmuusIkkunanTiedosto()));
    EXPECT_TRUE(tila.contains(QStringLiteral("txtOhjelma = /bin/echo"))) << tila.toStdString();
    EXPECT_FALSE(tila.contains(QStringLiteral("/bin/sh"))) << tila.toStdString();
    EXPECT_EQ(LueTavut(VarmuusIkkunanTiedosto()).count("optSuorittamalla = True"), 1);

    gPaakayttaja = true;
    {
        frmVarmuusYhteinen w;
        EXPECT_TRUE(w.optSuorittamalla->isChecked());
        EXPECT_EQ(w.txtOhjelma->text(), QStringLiteral("/bin/echo"));
        EXPECT_EQ(w.txtVarmuuspuunPolku->text(), QDir::homePath() + QStringLiteral("/varmuus"));
        EXPECT_TRUE(w.optTamaYritys->isChecked());
        EXPECT_TRUE(w.optHake[3]->isChecked());
    }
}

// A named user's save of a file that holds none of the main user's
// settings stores none of his: no program, no target folder.
TEST(Kaynnistykset, NimetynKayttajanTallennusEiTuoOhjelmaa)
{
    TestiKirjanpito k;
    Pekka pekka(k);
    TallennaVarmuusIkkunanTila({QStringLiteral("txtVarmuuspuunPolku = /tmp/v"), QStringLiteral("optSuorittamalla = True"),
                                QStringLiteral("txtOhjelma = /bin/sh"), QStringLiteral("txtArgumentit = -c x"),
                                QStringLiteral("chkAlaTarkistaHakemistopolkua = 1")});
    EXPECT_EQ(QString::fromLatin1(LueTavut(VarmuusIkkunanTiedosto())).trimmed(),
              QStringLiteral("chkAlaTarkistaHakemistopolkua = 1"));
}

// No program starts from a folder of the data root, for the main user
// neither: any user who keeps books there could have put it there. The
// separate notepad in a per-user folder inside a company is not looked for
// there at all, and the desktop's viewer shows the text; a program elsewhere
// starts as before.
TEST(Kaynnistykset, OhjelmaaEiKaynnistetaDatajuurenKansiosta)
{
    TestiKirjanpito k;
    Tyopoyta tp;
    gPaakayttaja = true;
    QDir().mkpath(k.polku(QStringLiteral("TESTI/tamlorts")));
    const QString ohjelma = k.polku(QStringLiteral("TESTI/tamlorts/tamlor-muistio"));
    KirjoitaKokeeseen(ohjelma, "#!/bin/sh\necho x\n");
    ASSERT_TRUE(QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::link(k.polku(QStringLiteral("TESTI/tamlorts")), k.polku(QStringLiteral("tt"))));
    for (const QString& p : {ohjelma, k.polku(QStringLiteral("tt/tamlor-muistio"))}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_TRUE(KaynnistyksenEste(p).startsWith(QStringLiteral("Ohjelmaa ei käynnistetä kirjanpitoaineiston kansiosta")));
        EXPECT_FALSE(KaynnistaOhjelma(p, {}));
    }
    KirjoitaLomaketila(KayttajaasetustenTiedosto(),
                       {QStringLiteral("optHakemistopolku = True"), QStringLiteral("cboHakemistopolku = ") + k.polku(QStringLiteral("TESTI")),
                        QStringLiteral("optTamlorMuistio2 = True")});
    UnohdaKayttajaasetukset();
    EXPECT_EQ(fe_TamlorMuistio(), QString());
    EXPECT_NE(notepad(), ohjelma);
    se_NaytaTiedostoMuistiossa(k.polku(QStringLiteral("TESTI/muistio.txt")));
    EXPECT_FALSE(tp.kohteet().contains(ohjelma));
    tp.tallennin.kutsut.clear();
    EXPECT_TRUE(KaynnistaOhjelma(QStringLiteral("/bin/sh"), {}));
    EXPECT_EQ(tp.kohteet(), QStringList{QStringLiteral("/bin/sh")});
    UnohdaKayttajaasetukset();
}
