// The payment slip (its dates, total and printout) and the tax-account window.
#include "verotiliapu.h"
#include "common/luvut.h"
#include "support/nappailija.h"

#include "common/kielto.h"
#include "common/lomaketila.h"
#include "company/oikeudet.h"
#include "company/perustiedot.h"
#include "company/yritysluettelo.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "output/tulostustyo.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "taxaccount/frmVerotili.h"
#include "taxaccount/frmVerotiliMaksulappu.h"
#include "taxaccount/maksulappu.h"
#include "taxaccount/rekisterointi.h"
#include "taxaccount/verotilidb.h"
#include "vat/alvglobaalit.h"
#include "nimettykayttaja.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QPointer>
#include <QProcess>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <map>

namespace {

class LappuTesti : public VerotiliTesti {
protected:
    void SetUp() override
    {
        VerotiliTesti::SetUp();
        Perustiedot t;
        t.tieto[0] = QStringLiteral("Testi Oy");
        t.tieto[3] = QStringLiteral("1234567-8");
        t.tieto[10] = QStringLiteral("Nordea FI00 0000");
        t.tieto[11] = QStringLiteral("Verohallinto");
        t.tieto[17] = QStringLiteral("FI12 3456 7890");
        t.tieto[18] = QStringLiteral("NDEAFIHH");
        TallennaPerustiedot(gYritysKansio, t);
        se_LuoViitetietokanta(ViiteTiedosto(gYritysKansio));
        Tietokanta::Avaa(ViiteTiedosto(gYritysKansio))
            ->Suorita(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero, Rivijarjestys) VALUES ('2024', 'RF11 2024', 1024)"));
        tallennin = &AsetaTallennin();
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja([this] { gPeruttu = peruPrinter ? -1 : 0; });
    }
    void TearDown() override
    {
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        gAlvNippuAjo = 0;
        gAlvNippuLappuKpl = 1;
        UnloadAllModal();
        VerotiliTesti::TearDown();
    }
    frmVerotiliMaksulappu* Lappu(const char* paiva, const QStringList& summat)
    {
        auto* w = new frmVerotiliMaksulappu;
        for (int i = 0; i < summat.size(); ++i) w->Summa(i)->setText(summat[i]);
        w->pnlMaksupaiva->setCaption(QString::fromLatin1(paiva));
        return w;
    }
    Tallennin* tallennin = nullptr;
    bool peruPrinter = false;
};

TEST(Maksulappu, Erapaivat)
{
    struct {
        QDate viimeinen;
        bool vuosi;
        QDate odotettu;
    } tapaukset[] = {
        {QDate(2024, 11, 15), false, QDate(2025, 1, 12)}, {QDate(2024, 11, 15), true, QDate(2025, 2, 28)},
        {QDate(2023, 1, 3), true, QDate(2024, 2, 29)},    {QDate(2024, 12, 31), false, QDate(2025, 2, 12)},
        {QDate(), true, QDate()},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viimeinen.toString().toStdString());
        EXPECT_EQ(MaksulapunErapaiva(t.viimeinen, t.vuosi), t.odotettu);
    }
}

// The printout of one copy, line by line (texts on one line joined).
TEST_F(LappuTesti, TulosteJaSumma)
{
    auto* w = Lappu("12.1.2025", {"", "1 234,50", "-200"});
    EXPECT_EQ(w->txtSaldoYhteensa->text(), QStringLiteral("1034,50"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maksuerittelylapun tulostus"));
    EXPECT_TRUE(w->lblOhje[0]->text().contains(QStringLiteral("maksettavat summat")));
    EXPECT_TRUE(w->lblOhje[0]->text().contains(QStringLiteral("verohallinnolle")));
    QPointer<frmVerotiliMaksulappu> p(w);
    w->cmdTulosta->click();
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
    const QStringList rivit = tallennin->Tyot()[0].sivut[0].Rivit();
    EXPECT_EQ(rivit, QStringList({"Verohallinnolle maksettava 12.1.2025",
                                  "Verovelvollisen nimi: Testi Oy",
                                  "Y-tunnus 1234567-8",
                                  "Saajan pankkiyhteys:  Nordea FI00 0000",
                                  "Saajan IBAN:  FI12 3456 7890",
                                  "Saajan BIC:  NDEAFIHH",
                                  "Saajan nimi:  Verohallinto",
                                  "Viitenumero:  RF11 2024",
                                  "Eräpäivä:  12.1.2025",
                                  "Summa:  1034,50",
                                  "Erittely: ",
                                  "OmaVeron velka ennen 12.1.2025",
                                  "Arvonlisävero 12.1.2025 1234,50",
                                  "Ennakonpidätys 12.1.2025 -200,00",
                                  "Lähdevero 12.1.2025",
                                  "Sairausvakuutusmaksu 12.1.2025",
                                  "Itse maksetut 12.1.2025",
                                  "Verohallinnon määräämät 12.1.2025",
                                  "Yhteensä 1034,50"}));
    // Amounts end at 11.0 cm, the rule runs 8.5–11.2.
    for (const TallennettuTeksti& t : tallennin->Tyot()[0].sivut[0].tekstit)
        if (t.teksti == QStringLiteral("1234,50")) {
            EXPECT_NEAR(t.x + Printer().TextWidth(t.teksti), 11.0, 0.3);
        }
    ASSERT_EQ(tallennin->Tyot()[0].sivut[0].viivat.size(), 1);
    EXPECT_DOUBLE_EQ(tallennin->Tyot()[0].sivut[0].viivat[0].x1, 8.5);
    EXPECT_DOUBLE_EQ(tallennin->Tyot()[0].sivut[0].viivat[0].x2, 11.2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!p || !IsLoaded(QStringLiteral("frmVerotiliMaksulappu")));
}

TEST_F(LappuTesti, EiMaksettavaaJaTyhjaYhteensa)
{
    auto* w = Lappu("12.1.2025", {"", "-5"});
    w->cmdTulosta->click();
    auto* v = Lappu("12.1.2025", {"", "10"});
    v->txtSaldoYhteensa->clear();
    v->cmdTulosta->click();
    ASSERT_EQ(tallennin->Tyot().size(), 2);
    const QStringList a = tallennin->Tyot()[0].sivut[0].Rivit(), b = tallennin->Tyot()[1].sivut[0].Rivit();
    EXPECT_EQ(a.first(), QStringLiteral("Verohallinnolle maksettava 12.1.2025 (ei maksettavaa)"));
    EXPECT_TRUE(a.contains(QStringLiteral("Summa:  0,00 (ei maksettavaa)")));
    EXPECT_TRUE(a.contains(QStringLiteral("Arvonlisävero 12.1.2025 -5,00")));
    EXPECT_EQ(b.first(), QStringLiteral("Verohallinnolle maksettava 12.1.2025 (ei maksettavaa)"));
    EXPECT_EQ(b.last(), QStringLiteral("Yhteensä"));
}

TEST_F(LappuTesti, PeruttuTulostinJaErakopiot)
{
    peruPrinter = true;
    auto* w = Lappu("12.1.2025", {"", "10"});
    w->cmdTulosta->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsLoaded(QStringLiteral("frmVerotiliMaksulappu")));
    EXPECT_EQ(w->txtSaldoAlv->text(), QStringLiteral("10"));
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    peruPrinter = false;
    gAlvNippuAjo = -1;
    gAlvNippuLappuKpl = 3;
    w->cmdTulosta->click();
    ASSERT_EQ(tallennin->Tyot().size(), 3);
    for (const TallennettuTyo& t : tallennin->Tyot()) {
        EXPECT_TRUE(t.valmis);
        EXPECT_EQ(t.sivut.size(), 1);
    }
    // Without a valid payment day there is no reference year: no printing.
    auto* v = Lappu("", {"", "10"});
    EXPECT_FALSE(v->cmdTulosta->isEnabled());
}

TEST_F(LappuTesti, PdfTiedostoon)
{
    const QString pdf = kp.polku(QStringLiteral("lappu.pdf"));
    AsetaTulostin(nullptr);
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    AsetaTulostustiedostonKysyja([&](const QString&) { return pdf; });
    gEiTulostinKysymysta = -1;
    auto* w = Lappu("12.1.2025", {"", "1 234,50"});
    w->cmdTulosta->click();
    gEiTulostinKysymysta = 0;
    AsetaTulostustiedostonKysyja(nullptr);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* osa : {"Verohallinnolle maksettava 12.1.2025", "Viitenumero:", "RF11 2024", "Arvonlisävero 12.1.2025",
                            "1234,50", "Yhteensä"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa << "\n" << teksti.toStdString();
}

// The journal route: VAT of the open journal, due date of its last row, the
// annual-filer box; an empty journal opens nothing, an undated last row is refused.
TEST_F(LappuTesti, PaivakirjastaEsitaytetty)
{
    kp.suljeDb();
    kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV 24"), QStringLiteral("MA24"));
    kp.suljeDb();
    auto istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
    AsetaAvoinIstunto(istunto.get());
    paivakirjat::Luo(*istunto, QStringLiteral("pvk01_marras"));
    istunto->AsetaPvk(QStringLiteral("pvk01_marras"));
    {
        SkriptatutVastaukset ui;
        MaksulappuVerotilillePaivakirjasta();
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmVerotiliMaksulappu")));
    }
    Tietokanta& db = istunto->db();
    db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('24', 24, 1024)"));
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = 24.5 WHERE Tilinumero = '2930'"));
    Rivi(db, QStringLiteral("pvk01_marras"), QStringLiteral("huono"), QStringLiteral("1910"), QStringLiteral("2930"), 24.5,
         QString());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.\n"
                                        "Lisää kelvollinen päivämäärä tai jos alin rivi on tyhjä rivi, poista se."));
        MaksulappuVerotilillePaivakirjasta();
        EXPECT_EQ(ui->Naytetyt().value(0).otsikko, QStringLiteral("Tarkista alimman rivin kirjaus"));
    }
    Rivi(db, QStringLiteral("pvk01_marras"), QStringLiteral("15.11.2024"), QStringLiteral("1910"), QStringLiteral("2930"), 0,
         QString());
    QString alv, paiva, vuosi, takaisin;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmVerotiliMaksulappu*>(LadattuIkkuna(QStringLiteral("frmVerotiliMaksulappu")));
        ASSERT_TRUE(w);
        alv = w->txtSaldoAlv->text();
        paiva = w->pnlMaksupaiva->Caption();
        w->chkVuosimenettelyHelmikuunViimeinen->click();
        vuosi = w->pnlMaksupaiva->Caption();
        w->chkVuosimenettelyHelmikuunViimeinen->click();
        takaisin = w->pnlMaksupaiva->Caption();
        w->cmdPeruuta->click();
    });
    MaksulappuVerotilillePaivakirjasta();
    EXPECT_EQ(alv, QStringLiteral("24,50"));
    EXPECT_EQ(paiva, QStringLiteral("12.1.2025"));
    EXPECT_EQ(vuosi, QStringLiteral("28.2.2025"));
    EXPECT_EQ(takaisin, QStringLiteral("12.1.2025"));
    AsetaAvoinIstunto(nullptr);
}

// The refusal of a shared folder that belongs to a company closed to the user.
const QString kVieraanYhteiskansio = QStringLiteral(
    "Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuuluu yritykselle, jonka kirjanpitoon sinulla ei ole "
    "oikeutta.");
// The refusal of the shared folder "rirerida/12345678" whose owner is not recorded.
const QString kKirjaamatonYhteiskansio = QStringLiteral(
    "Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon, jonka omistajaa ei ole kirjattu: rirerida/12345678. "
    "Pääkäyttäjä kirjaa omistajan avaamalla yrityksen verotili-ikkunan.");

class IkkunaTesti : public LappuTesti {
protected:
    void SetUp() override
    {
        LappuTesti::SetUp();
        testi = gYritysKansio;
        beta = kp.polku(QStringLiteral("BETA"));
    }
    void TearDown() override
    {
        Yritys(testi);
        LappuTesti::TearDown();
    }
    QString yhteinen() const { return gJuurenPolku + QStringLiteral("rirerida/12345678/"); }
    frmVerotili* Avaa()
    {
        auto* w = new frmVerotili;
        EXPECT_TRUE(w->Form_Load());
        return w;
    }
    static void Yritys(const QString& kansio)
    {
        gYritysKansio = kansio;
        gTyoKansio = kansio + QLatin1Char('/');
    }
    // The main user stores the company's business identity code.
    static void Ytunnus(const QString& kansio, const QString& ytunnus)
    {
        const bool paa = gPaakayttaja;
        gPaakayttaja = true;
        QDir().mkpath(kansio);
        Perustiedot p = LuePerustiedot(kansio);
        p.tieto[3] = ytunnus;
        TallennaPerustiedot(kansio, p);
        gPaakayttaja = paa;
    }
    // The window opened in the open company: true when it opened. With
    // `kielto` that message is expected and nothing else; the window is
    // then closed with "Sulje", which stores its settings when it opened.
    static bool AvaaJaSulje(const QString& kielto = QString())
    {
        SkriptatutVastaukset ui;
        if (!kielto.isEmpty()) ui->Vastaa(vbOK, kielto);
        QPointer<frmVerotili> w = new frmVerotili;
        const bool auki = w->Form_Load();
        w->cmdSulje_Click();
        if (w) Unload(w);
        if (!kielto.isEmpty()) {
            EXPECT_EQ(ui->Naytetyt().value(0).teksti, kielto);
        }
        return auki;
    }
    // Every file under `kansio` with its bytes.
    static std::map<QString, QByteArray> Tiedostot(const QString& kansio)
    {
        std::map<QString, QByteArray> t;
        for (const QFileInfo& f : QDir(kansio).entryInfoList(QDir::Files)) {
            QFile tiedosto(f.filePath());
            if (tiedosto.open(QIODevice::ReadOnly)) t[f.fileName()] = tiedosto.readAll();
        }
        return t;
    }
    // A named user with the right to `kansio` alone, logged in there.
    static void Kirjaudu(const QString& nimi, const QString& kansio)
    {
        gPaakayttaja = true;
        ss_TallennaHenkilonSalasana(nimi, QString());
        ss_SalliHenkilolleKansio(nimi, kansio);
        gPaakayttaja = false;
        gKayttajanimi = nimi;
        Yritys(kansio);
    }
    QString testi, beta;
};

TEST_F(IkkunaTesti, EnsimmainenAvausJaAsetukset)
{
    SkriptatutVastaukset ui;
    frmVerotili* w = Avaa();
    EXPECT_EQ(w->TietokannanPolku(), yhteinen() + QStringLiteral("verotili.vet"));
    EXPECT_TRUE(QFile::exists(w->TietokannanPolku()));
    EXPECT_EQ(w->txtAlkupaiva->text(), QStringLiteral("1.1.2010"));
    EXPECT_EQ(w->txtKPkansio->text(), gTyoKansio);
    EXPECT_EQ(w->txtPLkansio->text(), gTyoKansio);
    EXPECT_TRUE(w->optAlvKuukausi->isChecked());
    EXPECT_TRUE(w->optTasKuukausi->isChecked());
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("maksuista Verohallinnolle")));
    EXPECT_EQ(w->cmdPaivita->text(), QStringLiteral("PÄIVITÄ LASKELMA!!!"));

    // "Sulje" stores an invalid start date; the next load replaces it.
    w->txtAlkupaiva->setText(QStringLiteral("31.2.2012"));
    w->cmdSulje_Click();
    frmVerotili* v = Avaa();
    EXPECT_EQ(v->txtAlkupaiva->text(), QStringLiteral("1.1.2010"));
    // The close box stores nothing.
    QFile f(v->AsetustenPolku());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ennen = f.readAll();
    f.close();
    v->txtSaldoPaiva->setText(QStringLiteral("1.1.2020"));
    v->reject();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ennen);
}

// The bookkeeping folder kept in the shared folder's settings, which the
// users of each owner may write: when the main user opens the window, one
// naming another company's folder (directly, through a link or "..") is not
// read, and the window takes this company's folder; this company's own
// folder comes back as it was.
TEST_F(IkkunaTesti, AsetuksenVierastaKirjanpitokansiotaEiLueta)
{
    SkriptatutVastaukset ui;
    Unload(Avaa());  // the shared folder, this company its recorded owner
    ASSERT_TRUE(QDir().mkpath(beta));
    ASSERT_TRUE(QFile::link(beta, testi + QStringLiteral("/linkki")));
    const struct {
        const char* nimi;
        QString kansio, odotettu;
    } tapaukset[] = {
        {"toisen yrityksen kansio", beta, gTyoKansio},
        {"linkki toisen yrityksen kansioon", testi + QStringLiteral("/linkki"), gTyoKansio},
        {"ylös toisen yrityksen kansioon", testi + QStringLiteral("/../BETA"), gTyoKansio},
        {"oman yrityksen kansio", testi, testi},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        KirjoitaLomaketila(yhteinen() + QStringLiteral("verotili.oma"), {Lomakerivi(QStringLiteral("txtKPkansio"), t.kansio)});
        frmVerotili* w = Avaa();
        EXPECT_EQ(w->txtKPkansio->text(), t.odotettu);
        Unload(w);
    }
}

TEST_F(IkkunaTesti, IlmanYtunnustaEiAvata)
{
    Perustiedot t;
    t.tieto[3] = QStringLiteral("ei");
    TallennaPerustiedot(gYritysKansio, t);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Yrityksen perustiedoista puuttuu Y-tunnus."));
    auto* w = new frmVerotili;
    EXPECT_FALSE(w->Form_Load());
    EXPECT_FALSE(QDir(gJuurenPolku + QStringLiteral("rirerida")).exists() &&
                 QFile::exists(gJuurenPolku + QStringLiteral("rirerida/verotili.vet")));
    Unload(w);
}

// A named user whose company carries the business identity code of a shared
// folder without a record of owners (another company carries it too): the
// program cannot tell whose the folder is, so the window shows the refusal,
// does not open, and writes nothing in the folder.
TEST_F(IkkunaTesti, ToisenYrityksenYtunnuksellaEiAvata)
{
    const QString beta = kp.polku(QStringLiteral("BETA"));
    QDir().mkpath(beta);
    Perustiedot b;
    b.tieto[3] = LuePerustiedot(gYritysKansio).tieto[3];
    TallennaPerustiedot(beta, b);
    QDir().mkpath(yhteinen());
    {
        QFile f(yhteinen() + QStringLiteral("verotili.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("txtAlkupaiva = 1.1.2020\r\n");
    }
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kKirjaamatonYhteiskansio);
        QPointer<frmVerotili> w = new frmVerotili;
        EXPECT_FALSE(w->Form_Load());
        w->cmdSulje_Click();
        if (w) Unload(w);
    }
    QFile f(yhteinen() + QStringLiteral("verotili.oma"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("txtAlkupaiva = 1.1.2020\r\n"));
    EXPECT_EQ(QDir(yhteinen()).entryList(QDir::Files), QStringList{QStringLiteral("verotili.oma")});
}

// A shared folder stays the company's that used it after that company's
// code changes or the company goes: a named user who then types the code
// into his own company is refused before anything is read or written, and
// the refusal names no company.
TEST_F(IkkunaTesti, YhteiskansioPysyyOmistajallaan)
{
    const QString betan = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    for (const bool poistetaan : {false, true}) {
        SCOPED_TRACE(poistetaan ? "BETA poistettu" : "BETAn Y-tunnus muuttunut");
        gKayttajanimi.clear();
        gPaakayttaja = true;
        Ytunnus(beta, QStringLiteral("2222222-2"));
        Yritys(beta);
        EXPECT_TRUE(AvaaJaSulje());
        const auto ennen = Tiedostot(betan);
        ASSERT_TRUE(ennen.count(QStringLiteral("verotili.oma")));
        if (poistetaan) {
            EXPECT_TRUE(QDir(beta).removeRecursively());
        } else {
            Ytunnus(beta, QStringLiteral("2222222-3"));
        }

        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("pekka");
        Yritys(testi);
        // No company carries the code now: he may store it.
        Perustiedot t = LuePerustiedot(testi);
        t.tieto[3] = QStringLiteral("2222222-2");
        TallennaPerustiedot(testi, t);
        EXPECT_FALSE(AvaaJaSulje(kVieraanYhteiskansio));
        EXPECT_EQ(Tiedostot(betan), ennen);
    }
}

// A company that is not a recorded owner takes nothing from the owner: a
// named user may not store a code that a company closed to him carries
// (the main user may), with the code in his company anyway he is refused
// without the owner's name, and the owner's user keeps the window. The
// main user using the folder from that company records it as an owner too
// when he says yes to the question that names both.
TEST_F(IkkunaTesti, ToisenYtunnusEiVieOmistajalta)
{
    const QString betan = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    Ytunnus(beta, QStringLiteral("2222222-2"));
    Yritys(beta);
    EXPECT_TRUE(AvaaJaSulje());
    Yritys(testi);
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();

    Perustiedot t = LuePerustiedot(testi);
    t.tieto[3] = QStringLiteral(" 2222222-2");
    try {
        TallennaPerustiedot(testi, t);
        ADD_FAILURE() << "Y-tunnus tallentui";
    } catch (const Kielto& k) {
        EXPECT_EQ(k.viesti, QStringLiteral("Y-tunnus 2222222-2 on jo toisen yrityksen perustiedoissa, eikä sinulla ole "
                                           "oikeutta sen yrityksen kirjanpitoon. Saman Y-tunnuksen voi antaa toiselle "
                                           "yritykselle vain pääkäyttäjä."));
    }
    EXPECT_EQ(LuePerustiedot(testi).tieto[3], QStringLiteral("1234567-8"));

    Ytunnus(testi, QStringLiteral("2222222-2"));
    EXPECT_FALSE(AvaaJaSulje(kVieraanYhteiskansio));
    // Storing the code his company carries already is no new claim.
    t.tieto[0] = QStringLiteral("Testi Oy (uusi nimi)");
    t.tieto[3] = QStringLiteral("2222222-2");
    TallennaPerustiedot(testi, t);

    Kirjaudu(QStringLiteral("liisa"), beta);
    EXPECT_TRUE(AvaaJaSulje());

    gKayttajanimi.clear();
    gPaakayttaja = true;
    Yritys(testi);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Y-tunnuksen yhteinen kansio rirerida/22222222 kuuluu yritykselle BETA (Y-tunnus "
                                         "2222222-2, kansio BETA).\n\nLiitetäänkö myös yritys Testi Oy (uusi nimi) "
                                         "(Y-tunnus 2222222-2, kansio TESTI) sen omistajaksi?"));
        QPointer<frmVerotili> w = new frmVerotili;
        EXPECT_TRUE(w->Form_Load());
        w->cmdSulje_Click();
        if (w) Unload(w);
    }
    QFile luettelo(betan + QStringLiteral("omistajat.oma"));
    ASSERT_TRUE(luettelo.open(QIODevice::ReadOnly));
    EXPECT_EQ(luettelo.readAll(), QByteArray("BETA\r\nTESTI\r\n"));
}

// The owners are read from the folder's record, so a company whose basic
// information cannot be read blocks no other. A folder without a record is
// nobody's the program can tell: refused to the named user until the main
// user opens it, which records the company he opens it from.
TEST_F(IkkunaTesti, LukukelvotonYritysEiEstaMuita)
{
    QDir().mkpath(beta + QStringLiteral("/perus.oma"));
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    EXPECT_TRUE(AvaaJaSulje());
    EXPECT_TRUE(AvaaJaSulje());

    ASSERT_TRUE(QFile::remove(yhteinen() + QStringLiteral("omistajat.oma")));
    EXPECT_FALSE(AvaaJaSulje(kKirjaamatonYhteiskansio));
    EXPECT_FALSE(QFile::exists(yhteinen() + QStringLiteral("omistajat.oma")));
    gPaakayttaja = true;
    EXPECT_TRUE(AvaaJaSulje());
    gPaakayttaja = false;
    EXPECT_EQ(LueTavut(yhteinen() + QStringLiteral("omistajat.oma")), QByteArray("TESTI\r\n"));
    EXPECT_TRUE(AvaaJaSulje());
}

// The window opened in the open company with the answers `vastaukset`
// (question or message, answer) in order: true when it opened.
static bool AvaaVastaten(const std::vector<std::pair<QString, int>>& vastaukset)
{
    SkriptatutVastaukset ui;
    for (const auto& [teksti, vastaus] : vastaukset) ui->Vastaa(vastaus, teksti);
    QPointer<frmVerotili> w = new frmVerotili;
    const bool auki = w->Form_Load();
    w->cmdSulje_Click();
    if (w) Unload(w);
    return auki;
}

// Another company's business identity code written into a company's basic
// information outside the basic-information window (the notepad rewrites
// "perus.oma" as any text) locks no one out, whoever opens his window
// first: the code is not the company's checked one, so its named user's
// window makes no folder and his basic-information save keeps the check;
// the main user is asked with both companies named, and his "no" makes
// nothing. The other company's user makes its folder, BETA's alone; TESTI
// joins only by the main user's yes to a question that names both
// companies and the users who lose the folder.
TEST_F(IkkunaTesti, MuistiollaKopioituYtunnusEiLukitseOmistajaa)
{
    const QString betan = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    Ytunnus(beta, QStringLiteral("2222222-2"));
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    // Pekka's own company file, rewritten as text.
    KirjoitaTeksti(testi + QStringLiteral("/perus.oma"), QStringLiteral("txtTieto(0) = Testi Oy\r\ntxtTieto(3) = 2222222-2\r\n"));
    EXPECT_EQ(LuePerustiedot(testi).tieto[3], QStringLiteral("2222222-2"));

    // His window, opened before BETA's ever was, makes nothing.
    EXPECT_FALSE(AvaaJaSulje(QStringLiteral(
        "Y-tunnuksen yhteistä kansiota rirerida/22222222 ei luotu: yrityksen Y-tunnusta ei ole tallennettu "
        "perustietoikkunassa. Tallenna Y-tunnus yrityksen perustietoihin perustietoikkunassa ja avaa ikkuna sitten "
        "uudelleen.")));
    EXPECT_FALSE(QFileInfo::exists(betan));
    EXPECT_THROW(TallennaPerustiedot(testi, LuePerustiedot(testi)), Kielto);

    // The main user in TESTI decides; his "no" makes nothing.
    gPaakayttaja = true;
    const QString luonti = QStringLiteral(
        "Y-tunnuksen yhteistä kansiota rirerida/22222222 ei ole vielä luotu. Se luotaisiin yrityksen Testi Oy "
        "(Y-tunnus 2222222-2, kansio TESTI) omaksi.\n\nYrityksen Testi Oy Y-tunnusta ei ole tallennettu "
        "perustietoikkunassa: se on tullut perustietoihin muuta kautta (esimerkiksi muistiosta tai varmuuskopiosta).\n\n"
        "Sama Y-tunnus on myös näiden yritysten perustiedoissa: BETA (Y-tunnus 2222222-2, kansio BETA). Niiden "
        "nimetyt käyttäjät eivät pääse kansioon, ellei heillä ole oikeutta myös yritykseen Testi Oy, ja yritys "
        "liitetään kansion omistajaksi vain pääkäyttäjän luvalla.\n\nLuodaanko kansio yritykselle Testi Oy?");
    EXPECT_FALSE(AvaaVastaten(
        {{luonti, vbNo}, {QStringLiteral("Y-tunnuksen yhteistä kansiota rirerida/22222222 ei luotu."), vbOK}}));
    EXPECT_FALSE(QFileInfo::exists(betan));
    gPaakayttaja = false;

    // BETA's user makes BETA's folder: it is BETA's alone.
    Kirjaudu(QStringLiteral("liisa"), beta);
    EXPECT_TRUE(AvaaJaSulje());
    EXPECT_EQ(LueTavut(betan + QStringLiteral("omistajat.oma")), QByteArray("BETA\r\n"));

    // Pekka's window takes nothing of it.
    gKayttajanimi = QStringLiteral("pekka");
    Yritys(testi);
    EXPECT_FALSE(AvaaJaSulje(kVieraanYhteiskansio));

    // The main user in TESTI is asked; his "no" records nothing.
    gKayttajanimi.clear();
    gPaakayttaja = true;
    const QString kysymys = QStringLiteral(
        "Y-tunnuksen yhteinen kansio rirerida/22222222 kuuluu yritykselle BETA (Y-tunnus 2222222-2, kansio BETA).\n\n"
        "Liitetäänkö myös yritys Testi Oy (Y-tunnus 2222222-2, kansio TESTI) sen omistajaksi? Kansion tiedot ovat "
        "silloin näiden yritysten yhteiset, ja nimetyistä käyttäjistä kansiota voivat käyttää vain ne, joilla on "
        "oikeus jokaiseen sen yritykseen.\n\nPääsyn kansioon menettävät ne yrityksen BETA nimetyt käyttäjät, joilla "
        "ei ole oikeutta yritykseen Testi Oy: liisa.");
    EXPECT_FALSE(AvaaVastaten({{kysymys, vbNo}, {QStringLiteral("Yritystä TESTI ei liitetty Y-tunnuksen yhteisen kansion omistajaksi."), vbOK}}));
    EXPECT_EQ(LueTavut(betan + QStringLiteral("omistajat.oma")), QByteArray("BETA\r\n"));
    gPaakayttaja = false;

    // BETA's user keeps the window.
    gKayttajanimi = QStringLiteral("liisa");
    Yritys(beta);
    EXPECT_TRUE(AvaaJaSulje());
}

// A company made before checked codes were recorded (no "ytunnus.oma")
// claims its code against no company whose code was checked: with another
// company's code written into it with the notepad, that company's user and
// the main user in that company open the window as before (no question),
// and the folder is that company's alone. The old company's user is refused
// either way; two companies whose codes no window checked are left to the
// main user.
TEST_F(IkkunaTesti, VanhaYritysEiEstaTarkistettua)
{
    const QString betan = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    const QString samaTunnus = QStringLiteral(
        "Y-tunnuksen yhteistä kansiota rirerida/22222222 ei luotu: sama Y-tunnus on myös toisen yrityksen "
        "perustiedoissa. Kenen kansio on, päättää pääkäyttäjä avaamalla yrityksen verotili-ikkunan.");
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    gPaakayttaja = true;
    QDir().mkpath(beta);
    ss_TallennaHenkilonSalasana(QStringLiteral("liisa"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("liisa"), beta);
    gPaakayttaja = false;
    const struct {
        const char* nimi;
        bool paakayttaja;  // the main user opens BETA's window, else liisa
    } tapaukset[] = {{"BETAn käyttäjä", false}, {"pääkäyttäjä BETAssa", true}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QDir(betan).removeRecursively();
        Ytunnus(beta, QStringLiteral("2222222-2"));
        // TESTI from before the record; Pekka writes BETA's code into it.
        ASSERT_TRUE(QFile::remove(testi + QLatin1Char('/') + kYtunnuksenTarkistusNimi));
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("pekka");
        Yritys(testi);
        KirjoitaTeksti(testi + QStringLiteral("/perus.oma"),
                       QStringLiteral("txtTieto(0) = Testi Oy\r\ntxtTieto(3) = 2222222-2\r\n"));
        EXPECT_FALSE(AvaaJaSulje(samaTunnus));
        EXPECT_FALSE(QFileInfo::exists(betan));

        gPaakayttaja = t.paakayttaja;
        gKayttajanimi = t.paakayttaja ? QString() : QStringLiteral("liisa");
        Yritys(beta);
        EXPECT_TRUE(AvaaVastaten({}));
        EXPECT_EQ(LueTavut(betan + QStringLiteral("omistajat.oma")), QByteArray("BETA\r\n"));
        gPaakayttaja = false;
        gKayttajanimi = QStringLiteral("pekka");
        Yritys(testi);
        EXPECT_FALSE(AvaaJaSulje(kVieraanYhteiskansio));
        // The test's own company again.
        KirjaaTarkistettuYtunnus(testi, QStringLiteral("12345678"));
    }

    // Neither code checked: the old company's user makes nothing.
    QDir(betan).removeRecursively();
    ASSERT_TRUE(QFile::remove(testi + QLatin1Char('/') + kYtunnuksenTarkistusNimi));
    ASSERT_TRUE(QFile::remove(beta + QLatin1Char('/') + kYtunnuksenTarkistusNimi));
    EXPECT_FALSE(AvaaJaSulje(samaTunnus));
    EXPECT_FALSE(QFileInfo::exists(betan));
}

// A shared folder without a record of owners (made before records were
// kept, or by the sibling payroll program) is not claimed by the code a
// company carries now: a named user who stores the code of a company that
// changed it is refused and recorded as nothing; the main user opening it
// records the company he opens it from.
TEST_F(IkkunaTesti, KirjaamatonKansioEiSiirryYtunnuksella)
{
    const QString vanha = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    QDir().mkpath(vanha);
    {
        QFile f(vanha + QStringLiteral("verotili.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("txtAlkupaiva = 1.1.2020\r\n");
    }
    Ytunnus(beta, QStringLiteral("2222222-3"));  // BETA's code changed
    const auto ennen = Tiedostot(vanha);
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    Perustiedot t = LuePerustiedot(testi);
    t.tieto[3] = QStringLiteral("2222222-2");
    TallennaPerustiedot(testi, t);  // no company carries it now
    EXPECT_FALSE(AvaaJaSulje(QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon, jonka omistajaa ei "
                                            "ole kirjattu: rirerida/22222222. Pääkäyttäjä kirjaa omistajan avaamalla "
                                            "yrityksen verotili-ikkunan.")));
    EXPECT_EQ(Tiedostot(vanha), ennen);

    gPaakayttaja = true;
    Yritys(beta);
    Ytunnus(beta, QStringLiteral("2222222-2"));
    EXPECT_TRUE(AvaaJaSulje());
    EXPECT_EQ(LueTavut(vanha + QStringLiteral("omistajat.oma")), QByteArray("BETA\r\n"));
    gPaakayttaja = false;
    Yritys(testi);
    EXPECT_FALSE(AvaaJaSulje(kVieraanYhteiskansio));
}

// A deleted company leaves no record through which a new company takes its
// shared folder: a new company made under the deleted one's folder name and
// given its code is refused the old tax-account data.
TEST_F(IkkunaTesti, PoistetunYrityksenKansioEiSiirryUudelle)
{
    const QString betan = gJuurenPolku + QStringLiteral("rirerida/22222222/");
    Ytunnus(beta, QStringLiteral("2222222-2"));
    Yritys(beta);
    EXPECT_TRUE(AvaaJaSulje());
    const auto ennen = Tiedostot(betan);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistetaan yrityksen"));
        ui->Vastaa(vbYes, QStringLiteral("POISTAMINEN ON LOPULLINEN"));
        ui->Vastaa(vbOK, QStringLiteral("poistettu !"));
        ASSERT_TRUE(se_PoistaYritys(QStringLiteral("Beta Oy"), beta));
    }
    EXPECT_FALSE(QFileInfo::exists(beta));

    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    gPaakayttaja = true;
    QDir().mkpath(beta);
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), beta);
    gPaakayttaja = false;
    Perustiedot uusi;
    uusi.tieto[3] = QStringLiteral("2222222-2");
    TallennaPerustiedot(beta, uusi);
    Yritys(beta);
    EXPECT_FALSE(AvaaJaSulje(QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuului yritykselle, "
                                            "jota ei enää ole.")));
    auto jalkeen = Tiedostot(betan);
    EXPECT_EQ(jalkeen.erase(QStringLiteral("omistajat.oma")), 1u);
    auto vanhat = ennen;
    vanhat.erase(QStringLiteral("omistajat.oma"));
    EXPECT_EQ(jalkeen, vanhat);
}

// A payroll folder kept in the shared settings is judged again where the
// window reads it, as a named user of the company would be: BETA's folder
// stored there gives way to the company's own, for the named user and for
// the main user alike, and BETA's payroll is not read into the statement.
TEST_F(IkkunaTesti, TallennettuVierasPalkkakansioEiLueToisenPalkkoja)
{
    EXPECT_TRUE(AvaaJaSulje());
    ASSERT_TRUE(QDir().mkpath(beta));
    Palkka(QStringLiteral("beta.plk"), {{1, "15.3.2012", 1000, 42.4, QVariant()}}, {{"pmk0001_summa", {{"H1", 4242.42}}}});
    ASSERT_TRUE(QFile::rename(plKansio() + QStringLiteral("beta.plk"), beta + QStringLiteral("/beta.plk")));
    const auto tallenna = [&] {
        QFile f(yhteinen() + QStringLiteral("verotili.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("txtPLkansio = " + beta + "/\r\n").toUtf8());
    };
    tallenna();
    {
        frmVerotili* w = Avaa();
        EXPECT_EQ(w->txtPLkansio->text(), gTyoKansio);
        EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("0,00"));
        Unload(w);
    }
    tallenna();
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    frmVerotili* w = Avaa();
    EXPECT_EQ(w->txtPLkansio->text(), gTyoKansio);
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("0,00"));
    Unload(w);
}

// An own payment keyed and not committed counts at the update; a pasted
// payment too; a line with a bad date stops the paste.
TEST_F(IkkunaTesti, OmaMaksuJaLiittaminen)
{
    Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"), {Alv("pvk03_maalis", "31.3.2012", 100)});
    SkriptatutVastaukset ui;
    frmVerotili* w = Avaa();
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("-100,00"));
    DataGrid* g = w->grdItseMaksetut;
    ASSERT_TRUE(g->SiirryRiville(0));
    g->Columns(QStringLiteral("Päiväys")).SetText(QStringLiteral("12.5.2012"));
    g->Columns(QStringLiteral("Määrä")).SetText(QStringLiteral("30,00"));
    w->txtSaldoPaiva->setText(QStringLiteral("12.5.2012"));
    w->cmdPaivita->click();
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("-70,00"));
    EXPECT_EQ(w->pnlPaivaSaldo->Caption(), QStringLiteral("-70,00"));
    // The statement grid: latest day first, within a day the rows without an order first.
    Tietue* rs = w->grd->tietue();
    ASSERT_TRUE(rs);
    rs->MoveFirst();
    EXPECT_EQ(rs->Arvo(QStringLiteral("Selite")).toString(), QStringLiteral("Oma maksu"));
    rs->MoveNext();
    EXPECT_EQ(rs->Arvo(QStringLiteral("Selite")).toString(), QStringLiteral("Arvonlisävero 3/2012"));

    AsetaLeikepoytaTeksti(QStringLiteral("1.6.2012\t20,00\r\n2.6.2012\t5\r\n"));
    ui->Vastaa(vbYes, QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"));
    w->findChild<QPushButton*>(QStringLiteral("cmdItseClipilta"))->click();
    w->cmdPaivita->click();
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("-45,00"));

    // A text that is no date leaves the date empty; the amount still counts.
    AsetaLeikepoytaTeksti(QStringLiteral("huono\t2\r\n"));
    ui->Vastaa(vbYes, QStringLiteral("Haluatko tuoda"));
    w->findChild<QPushButton*>(QStringLiteral("cmdItseClipilta"))->click();
    w->cmdPaivita->click();
    EXPECT_EQ(w->pnlLoppusaldo->Caption(), QStringLiteral("-43,00"));
    EXPECT_EQ(w->pnlPaivaSaldo->Caption(), QStringLiteral("-70,00"));
    w->reject();
}

// On a 1024 x 768 screen, also maximised, the closing balance, the day and
// its balance and every amount of the grids show whole.
TEST_F(IkkunaTesti, SaldotJaSummatNakyvatKokonaan)
{
    Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"),
          {Alv("pvk03_maalis", "31.3.2012", 284.82), Alv("pvk04_huhti", "30.4.2012", 12345.67)});
    QDir().mkpath(yhteinen());
    ASSERT_TRUE(VerotiliDb_Luo(yhteinen() + QStringLiteral("verotili.vet")));
    Tietokanta::Avaa(yhteinen() + QStringLiteral("verotili.vet"))
        ->Suorita(QStringLiteral("INSERT INTO \"Itse maksetut\" VALUES (?, '284,82')"), {QDate(2012, 5, 12)});
    SkriptatutVastaukset ui;
    frmVerotili* w = Avaa();
    w->txtSaldoPaiva->setText(QStringLiteral("12.5.2012"));
    w->cmdPaivita->click();
    ASSERT_FALSE(w->pnlPaivaSaldo->Caption().isEmpty());
    for (const bool suurennettu : {false, true}) {
        SCOPED_TRACE(suurennettu ? "suurennettu" : "1024 x 768");
        if (suurennettu) w->setWindowState(Qt::WindowMaximized);
        else w->resize(1024, 740);
        w->show();
        QCoreApplication::processEvents();
        const QFontMetrics fm(w->font());
        for (SSPanel* p : {w->pnlLoppusaldo, w->pnlPaivaSaldo})
            EXPECT_GT(p->width(), fm.horizontalAdvance(p->Caption())) << p->objectName().toStdString();
        EXPECT_GT(w->txtSaldoPaiva->width(), fm.horizontalAdvance(w->txtSaldoPaiva->text()));
        if (!suurennettu) {
            EXPECT_EQ(w->width(), 1024);
        }
        for (DataGrid* g : {w->grdAlv, w->grdTas, w->grd, w->grdItseMaksetut, w->grdVerohallinnonMaaraamat}) {
            const QFontMetrics gm(g->font());
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                if (g->isColumnHidden(c)) continue;
                // The column shows whole in the grid, none cut at its edge.
                EXPECT_GE(g->columnViewportPosition(c), 0) << g->objectName().toStdString() << " " << c;
                EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width())
                    << g->objectName().toStdString() << " " << c;
                for (int r = 0; r < g->model()->rowCount(); ++r) {
                    const QString t = g->model()->index(r, c).data().toString();
                    EXPECT_GT(g->columnWidth(c), gm.horizontalAdvance(t))
                        << g->objectName().toStdString() << " " << c << " " << t.toStdString();
                }
            }
        }
    }
    w->reject();
}

// The slip of a day from the statement: an invalid answer is refused; a day
// with only an own payment gives an empty VAT box and a negative own figure.
TEST_F(IkkunaTesti, MaksulappuPaivalta)
{
    Kausi(QStringLiteral("a.qop"), QStringLiteral("2012"), {Alv("pvk03_maalis", "31.3.2012", 100)});
    QDir().mkpath(yhteinen());
    ASSERT_TRUE(VerotiliDb_Luo(yhteinen() + QStringLiteral("verotili.vet")));
    Tietokanta::Avaa(yhteinen() + QStringLiteral("verotili.vet"))
        ->Suorita(QStringLiteral("INSERT INTO \"Itse maksetut\" VALUES (?, '40')"), {QDate(2012, 6, 1)});
    SkriptatutVastaukset ui;
    frmVerotili* w = Avaa();
    w->txtSaldoPaiva->setText(QStringLiteral("12.5.2012"));
    ui->Syota(QStringLiteral("32.5.2012"), QStringLiteral("Miltä maksupäivältä tulostetaan maksuerittelylappu?"));
    ui->Vastaa(vbOK, QStringLiteral("32.5.2012 ei ole kelvollista päivämäärämuotoa."));
    w->cmdMaksulappu->click();
    QStringList luvut;
    const auto lue = [&] {
        auto* s = qobject_cast<frmVerotiliMaksulappu*>(LadattuIkkuna(QStringLiteral("frmVerotiliMaksulappu")));
        ASSERT_TRUE(s);
        for (int i = 0; i < 7; ++i) luvut << s->Summa(i)->text();
        luvut << s->pnlMaksupaiva->Caption();
        s->cmdPeruuta->click();
    };
    ui->Syota(QStringLiteral("12.5.2012"));
    QTimer::singleShot(0, lue);
    w->cmdMaksulappu->click();
    EXPECT_EQ(luvut, QStringList({"", "100,00", "", "", "", "", "", "12.5.2012"}));
    luvut.clear();
    ui->Syota(QStringLiteral("1.6.2012"));
    QTimer::singleShot(0, lue);
    w->cmdMaksulappu->click();
    EXPECT_EQ(luvut, QStringList({"100,00", "", "", "", "", "-40,00", "", "1.6.2012"}));
    w->reject();
}

// Both hand-kept grids × both ways of closing: a row typed (date Enter
// amount, the amount still in its cell) and the window closed at once is in
// the table; so is a changed amount of a stored row.
TEST_F(IkkunaTesti, KasinPidetytRivitTallentuvatSuljettaessa)
{
    enum Tapa { Sulje, Sulkuruutu };
    const struct {
        const char* nimi;
        const char* taulu;
        Tapa tapa;
        bool muutos;
        QString nappaily;
    } tapaukset[] = {
        {"itse maksetut, Sulje", "Itse maksetut", Sulje, false, QStringLiteral("12.5.2012{ENTER}30,00")},
        {"itse maksetut, sulkuruutu", "Itse maksetut", Sulkuruutu, false, QStringLiteral("12.5.2012{ENTER}30,00")},
        {"itse maksetut, muutettu summa", "Itse maksetut", Sulkuruutu, true, QStringLiteral("30,00")},
        {"verohallinnon, Sulje", "Verohallinnon määräämät", Sulje, false,
         QStringLiteral("12.5.2012{ENTER}korko{ENTER}30,00")},
        {"verohallinnon, sulkuruutu", "Verohallinnon määräämät", Sulkuruutu, false,
         QStringLiteral("12.5.2012{ENTER}korko{ENTER}30,00")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString taulu = QString::fromUtf8(t.taulu);
        QDir().mkpath(yhteinen());
        const QString polku = yhteinen() + QStringLiteral("verotili.vet");
        QFile::remove(polku);
        ASSERT_TRUE(VerotiliDb_Luo(polku));
        if (t.muutos)
            Tietokanta::Avaa(polku)->Suorita(QStringLiteral("INSERT INTO %1 VALUES (?, '40')").arg(Lainaa(taulu)),
                                             {QDate(2012, 6, 1)});
        SkriptatutVastaukset ui;
        frmVerotili* w = Avaa();
        w->show();
        DataGrid* g = taulu == QLatin1String("Itse maksetut") ? w->grdItseMaksetut : w->grdVerohallinnonMaaraamat;
        if (t.muutos)
            ASSERT_TRUE(g->SiirryRiville(0, g->Columns(QStringLiteral("Määrä")).ColIndex()));
        else
            ASSERT_TRUE(g->SiirryRiville(0, 0));
        Nappailija nappaile(g);
        nappaile(t.nappaily);
        ASSERT_TRUE(g->EditActive());
        if (t.tapa == Sulje)
            w->cmdSulje->click();
        else
            w->close();
        const auto rivit = Tietokanta::Avaa(polku)->Rivit(QStringLiteral("SELECT %1 FROM %2")
                                                              .arg(Lainaa(QStringLiteral("Määrä")), Lainaa(taulu)));
        ASSERT_EQ(rivit.size(), 1u);
        EXPECT_EQ(fe_yleisval(rivit[0][0].toString()), 30.0);
        Unload(w);
        QCoreApplication::processEvents();
    }
}

// An impossible date pending in a hand-kept grid when the window opened from
// its menu item is closed: the table's refusal is told once and the window
// stays open with the row to be corrected; Esc drops the row, and the window
// then closes and is unloaded once.
TEST_F(IkkunaTesti, HylattyPaivaysKerrotaanKerranJaIkkunaJaaAuki)
{
    RekisteroiVerotili([](const QString&, std::function<QWidget*()>) {});
    for (bool sulkuruutu : {false, true}) {
        SCOPED_TRACE(sulkuruutu ? "sulkuruutu" : "Sulje");
        SkriptatutVastaukset ui;
        QPointer<frmVerotili> w;
        bool jaiAuki = false;
        QTimer::singleShot(0, [&] {
            w = qobject_cast<frmVerotili*>(LadattuIkkuna(QStringLiteral("frmVerotili")));
            ASSERT_TRUE(w);
            DataGrid* g = w->grdItseMaksetut;
            ASSERT_TRUE(g->SiirryRiville(0, 0));
            Nappailija nappaile(g);
            nappaile(QStringLiteral("31.2.2026{ENTER}30,00"));
            if (sulkuruutu)
                w->close();
            else
                w->cmdSulje->click();
            jaiAuki = w && w->isVisible() && g->DataChanged();
            if (!w) return;
            nappaile(QStringLiteral("{ESC}"));
            if (g->DataChanged()) nappaile(QStringLiteral("{ESC}"));
            w->cmdSulje->click();
        });
        SuoritaToiminto(QStringLiteral("frmVerotili"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(jaiAuki);
        EXPECT_FALSE(w);
        EXPECT_EQ(ui->Tekstit().filter(QStringLiteral("ei sovi")).size(), 1) << ui->Tekstit().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Tietokanta::Avaa(yhteinen() + QStringLiteral("verotili.vet"))
                      ->Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(QStringLiteral("Itse maksetut"))))
                      .toInt(),
                  0);
    }
}

}  // namespace
