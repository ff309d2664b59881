// Translation: lookups over a small dictionary, collecting unknown texts,
// loading and its failures, whole windows, the language window and the
// company list's captions.
#include "pulmavahti.h"
#include "support/tiedostoapu.h"
#include "support/skripti.h"

#include "common/formKieli.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"
#include "platform/system/koodisivu.h"
#include "platform/system/saie.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Windows-1252 bytes of a UTF-8 literal.
QByteArray W(const char* utf8)
{
    return Koodaa(QString::fromUtf8(utf8), Koodisivu::Windows1252);
}

const QByteArray Sanasto = W("suomi;svenska;English\r\n"
                             "Tallenna;Spara;Save\r\n"
                             "Tallenna;X;Y\r\n"
                             "Nimi  ;Namn;Name\r\n"
                             "\"Tili; \"\"alv\"\"\";\"Konto; moms\";\"Account; VAT\"\r\n"
                             "Lyhyt;Kort\r\n"
                             "Tyhjä;Tom;\r\n"
                             "Valinta;Val;Choice\r\n"
                             "&Tiedosto;&Arkiv;&File\r\n"
                             "&Lopeta;&Avsluta;E&xit\r\n"
                             "Otsikko;Rubrik;Heading\r\n"
                             "&OK;&OK;&OK\r\n"
                             "Kuukausi;Månad;Month\r\n"
                             "Kehys;Ram;Frame\r\n"
                             "Paneeli;Panel;Panel\r\n"
                             "Vuosi;År;Year\r\n"
                             "Ikkuna;Fönster;Window\r\n"
                             "Tili;Konto;Account\r\n"
                             "Summa;Summa;Amount\r\n");

// A data root with the fixture dictionaries and a company folder; the
// dictionaries are forgotten before and after.
struct Kielijuuri {
    TilapainenJuuri juuri;
    QTemporaryDir tyhja;  // a shipped-files folder without files

    Kielijuuri(int ruu, int pap, const QByteArray& sanasto = Sanasto)
    {
        gPaakayttaja = true;  // the dictionaries are the main user's to add to
        UnohdaSanakirjat();
        AsetaToimitetutTiedostot(tyhja.path());
        QDir(juuri.juuri()).mkdir("YRITYS");
        gTyoKansio = juuri.polku("YRITYS/");
        Kirjoita(polku("kieliruu.csv"), sanasto);
        Kirjoita(polku("kielipap.csv"), sanasto);
        Kirjoita(polku("kieliruu.oma"), "KIELI = " + QByteArray::number(ruu) + "\r\n");
        Kirjoita(polku("YRITYS/kielipap.oma"), "KIELI = " + QByteArray::number(pap) + "\r\n");
        KieliAlustaRuu();
        KielelleAlustaPap();
    }
    ~Kielijuuri()
    {
        UnohdaSanakirjat();
        AsetaToimitetutTiedostot(QString());
    }
    QString polku(const QString& nimi) const { return juuri.polku(nimi); }
};

}  // namespace

TEST(Kaannos, HakuTaulukko)
{
    Kielijuuri k(2, 2);
    struct Tapaus {
        const char* teksti;
        const char* ruu;
        const char* pap;
    } tapaukset[] = {
        {"suomi", "English", "English"},                  // the header is an entry
        {"Tallenna", "Save", "Save"},                     // the first entry wins
        {"  Tallenna ", "Save", "Save"},                  // compared trimmed
        {"Nimi", "Name  ", "Name  "},                     // the entry's trailing blanks win
        {"Nimi ", "Name  ", "Name  "},
        {"Tili; \"alv\"", "Account; VAT", "Account; VAT"},// a quoted field
        {"Lyhyt", "Lyhyt", "Lyhyt"},                      // a short line: no translation
        {"Tyhjä", "Tyhjä", "Tyhjä"},                      // an empty translation
        {"TALLENNA", "TALLENNA", "Save"},                 // printouts ignore letter case
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(KielelleRuu(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.ruu));
        EXPECT_EQ(KielellePap(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.pap));
    }
    // Only the screen's case-sensitive miss was collected, in the data root.
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto + "TALLENNA\r\n");
    EXPECT_EQ(Lue(k.polku("kielipap.csv")), Sanasto);

    EXPECT_EQ(KielelleSuoRuu("Save"), "Tallenna");
    EXPECT_EQ(KielelleSuoRuu("save"), "save");
    EXPECT_EQ(KielelleSuoRuu("Name"), "Nimi  ");
}

// An unknown text is appended once; a text with ";" or a quote comes back
// whole after a reload; a text with a line break stays in memory only.
TEST(Kaannos, UudetTekstitKerataan)
{
    Kielijuuri k(1, 1);
    const QString puolipiste = QStringLiteral("Alv; \"24 %\"");
    for (int kerta = 0; kerta < 2; ++kerta) {
        EXPECT_EQ(KielelleRuu(" Uusi teksti "), " Uusi teksti ");
        EXPECT_EQ(KielelleRuu(puolipiste), puolipiste);
        EXPECT_EQ(KielelleRuu("kaksi\nriviä"), "kaksi\nriviä");
        EXPECT_EQ(KielellePap("Tuloslaskelma"), "Tuloslaskelma");
    }
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto + " Uusi teksti \r\n\"Alv; \"\"24 %\"\"\"\r\n");
    EXPECT_EQ(Lue(k.polku("kielipap.csv")), Sanasto + "Tuloslaskelma\r\n");

    KieliAlustaRuu();
    const QByteArray ennen = Lue(k.polku("kieliruu.csv"));
    EXPECT_EQ(KielelleRuu(puolipiste), puolipiste);
    EXPECT_EQ(KielelleRuu("Uusi teksti"), "Uusi teksti");
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), ennen);

    // The dictionaries are the main user's: another user's new texts are
    // kept in memory only.
    gPaakayttaja = false;
    EXPECT_EQ(KielelleRuu("Nimetyn teksti"), "Nimetyn teksti");
    EXPECT_EQ(KielellePap("Nimetyn teksti"), "Nimetyn teksti");
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), ennen);
    EXPECT_EQ(Lue(k.polku("kielipap.csv")), Sanasto + "Tuloslaskelma\r\n");
}

// A listing worker meets a new text while the dictionary file cannot be
// written: it hands the failure to the window thread and waits until the
// report is made, while the window thread builds the problem dialog and
// translates its captions (as the dialog's own buttons do too). Neither
// waits for the other. On the fault this test hangs; its CTest timeout fails it.
TEST(Kaannos, TyosaikeenKirjoitusvirheEiPysaytaIkkunaa)
{
    Kielijuuri k(1, 0);
    // A folder where the dictionary file was: every append fails.
    ASSERT_TRUE(QFile::remove(k.polku("kieliruu.csv")));
    ASSERT_TRUE(QDir(k.juuri.juuri()).mkdir("kieliruu.csv"));
    PulmaVahti vahti;
    vahti.toiminto = [](frmPulma&) { (void)KielelleRuu(QStringLiteral("Tallenna")); };
    // The worker hands its report to the window thread and waits until it is
    // made, while the window thread serves it between its own events.
    QString tulos;
    Saie tyo([&] { tulos = KielelleRuu(QStringLiteral("Työläisen uusi teksti")); });
    while (!tyo.OdotaHetki(20))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    tyo.Liity();
    EXPECT_EQ(tulos, QStringLiteral("Työläisen uusi teksti"));
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains("Kutsurivi     3009"));
    // One report per load: the next new text is kept in memory only.
    EXPECT_EQ(KielelleRuu("Toinen uusi"), "Toinen uusi");
    EXPECT_EQ(vahti.naytot.size(), 1);
}

// A worker's new text goes to the file its dictionary was loaded from, as
// the user the window thread last saw may: the worker reads no program
// global (here the data root, which the window thread has moved meanwhile).
TEST(Kaannos, TyosaieLisaaLadatunSanakirjanTiedostoon)
{
    Kielijuuri k(1, 0);
    QTemporaryDir muu;
    Kirjoita(muu.path() + QStringLiteral("/kieliruu.csv"), Sanasto);
    AsetaDatajuuri(muu.path());
    Saie tyo([] { (void)KielelleRuu(QStringLiteral("Tyosaikeen uusi")); });
    tyo.Liity();
    AsetaDatajuuri(k.juuri.juuri());
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto + "Tyosaikeen uusi\r\n");
    EXPECT_EQ(Lue(muu.path() + QStringLiteral("/kieliruu.csv")), Sanasto);

    // Another user's new texts stay in memory, also those of a worker.
    gPaakayttaja = false;
    (void)KielelleRuu(QStringLiteral("Ikkunan uusi"));
    Saie toinen([] { (void)KielelleRuu(QStringLiteral("Toisen uusi")); });
    toinen.Liity();
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto + "Tyosaikeen uusi\r\n");
}

// The languages change (the printout language while a listing fills, the
// screen language from its window) while a worker translates: every lookup
// sees one whole dictionary, the old or the new one.
TEST(Kaannos, KieliVaihtuuKeskenKaannosten)
{
    Kielijuuri k(1, 1);
    std::atomic<bool> seis{false};
    std::atomic<int> vaaria{0}, kierroksia{0};
    std::thread tyo([&] {
        while (!seis) {
            const QString ruu = KielelleRuu(QStringLiteral("Tallenna"));
            const QString pap = KielellePap(QStringLiteral("tallenna"));
            const QString suo = KielelleSuoRuu(QStringLiteral("Save"));
            if ((ruu != "Tallenna" && ruu != "Spara" && ruu != "Save") ||
                (pap != "tallenna" && pap != "Spara" && pap != "Save") || (suo != "Save" && suo != "Tallenna"))
                ++vaaria;
            ++kierroksia;
        }
    });
    for (int i = 0; i < 150 || kierroksia < 100; ++i) {
        const QByteArray kieli = "KIELI = " + QByteArray::number(i % 3) + "\r\n";
        Kirjoita(k.polku("kieliruu.oma"), kieli);
        Kirjoita(k.polku("YRITYS/kielipap.oma"), kieli);
        KieliAlustaRuu();
        KielelleAlustaPap();
    }
    seis = true;
    tyo.join();
    EXPECT_EQ(vaaria, 0);
    // Only known texts were asked: nothing was collected.
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto);
    EXPECT_EQ(Lue(k.polku("kielipap.csv")), Sanasto);
}

// Language 0 returns every text and writes nothing; so does a dictionary
// that was never loaded.
TEST(Kaannos, SuomiJaLataamatonEivatKirjoita)
{
    {
        Kielijuuri k(0, 0);
        EXPECT_EQ(gNayttoKieli, 0);
        for (const char* t : {"Tallenna", "suomi", "Outo teksti", "Nimi"}) {
            EXPECT_EQ(KielelleRuu(t), t);
            EXPECT_EQ(KielellePap(t), t);
        }
        EXPECT_EQ(KielelleSuoRuu("Save"), "Save");
        EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto);
        EXPECT_EQ(Lue(k.polku("kielipap.csv")), Sanasto);
    }
    TilapainenJuuri juuri;
    UnohdaSanakirjat();
    EXPECT_EQ(KielelleRuu("Tallenna"), "Tallenna");
    EXPECT_EQ(KielellePap("Tallenna"), "Tallenna");
    EXPECT_FALSE(QFile::exists(juuri.polku("kieliruu.csv")));
    EXPECT_FALSE(QFile::exists(juuri.polku("kielipap.csv")));
}

// Without a dictionary and without a shipped copy the loader shows the
// message, reports the failure and keeps the dictionary it had.
TEST(Kaannos, PuuttuvaSanastoSailyttaaEdellisen)
{
    Kielijuuri k(2, 2);
    ASSERT_EQ(KielelleRuu("Tallenna"), "Save");
    QFile::remove(k.polku("kieliruu.csv"));
    Kirjoita(k.polku("kieliruu.oma"), "KIELI = 1\r\n");
    SkriptatutVastaukset ui;
    PulmaVahti vahti;
    KieliAlustaRuu();
    EXPECT_TRUE(ui->Naytettiin("Kieliversion sanastopaketti puuttuu.\nAsenna ohjelma ensiasennuksena, jolloin myös "
                               "sanastopaketti asentuu.\nEnsiasennus ei tuhoa jo tehtyjä kirjanpitoja, vaan ne "
                               "säilyvät entisellään."));
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains("Kutsurivi     3012"));
    EXPECT_EQ(gNayttoKieli, 2);

    // Never loaded and missing: the text comes back.
    UnohdaSanakirjat();
    KieliAlustaRuu();
    EXPECT_EQ(vahti.naytot.size(), 2);
    EXPECT_EQ(KielelleRuu("Tallenna"), "Tallenna");
}

// A fresh data root receives the shipped dictionaries; a user's own file is
// never replaced.
TEST(Kaannos, ToimitettuSanastoAsennetaan)
{
    TilapainenJuuri juuri;
    gTyoKansio.clear();
    UnohdaSanakirjat();
    AsetaToimitetutTiedostot(TAMLOR_LAHDE_DATA);
    Kirjoita(juuri.polku("kieliruu.oma"), "KIELI = 2\r\n");
    KieliAlustaRuu();
    KielelleAlustaPap();
    EXPECT_EQ(Lue(juuri.polku("kieliruu.csv")), Lue(TAMLOR_LAHDE_DATA "kieliruu.csv"));
    EXPECT_EQ(Lue(juuri.polku("kielipap.csv")), Lue(TAMLOR_LAHDE_DATA "kielipap.csv"));
    EXPECT_EQ(KielelleRuu("&Peruuta"), "&Cancel");

    Kirjoita(juuri.polku("kieliruu.csv"), "oma;sanasto\r\n");
    EXPECT_TRUE(se_AsennaToimitettuTiedosto("kieliruu.csv"));
    EXPECT_EQ(Lue(juuri.polku("kieliruu.csv")), QByteArray("oma;sanasto\r\n"));

    UnohdaSanakirjat();
    AsetaToimitetutTiedostot(QString());
}

// The printout flags follow the company's printout-language window state,
// and only for a language other than Finnish.
TEST(Kaannos, TulosteenLisavalinnat)
{
    Kielijuuri k(0, 0);
    gKaannaTilikartta = gKaannaTilirunko = 7;
    Kirjoita(k.polku("YRITYS/kielipap2.oma"), "chkTK = 1\r\n");
    KielelleAlustaPap();
    EXPECT_EQ(gKaannaTilikartta, 7);
    Kirjoita(k.polku("YRITYS/kielipap.oma"), "KIELI = 1\r\n");
    KielelleAlustaPap();
    EXPECT_EQ(gRaporttiKieli, 1);
    EXPECT_EQ(gKaannaTilikartta, -1);
    EXPECT_EQ(gKaannaTilirunko, 0);
    EXPECT_EQ(KielellePap("Tallenna"), "Spara");
}

// Every kind of caption of a window is translated; check boxes and boxes
// holding data keep their texts.
TEST(Kaannos, KielelleFormiKaikkiCaptionit)
{
    Kielijuuri k(2, 0);
    auto w = std::make_unique<Tyoikkuna>();
    w->setObjectName("frmKoe");
    w->setWindowTitle("Ikkuna");
    QMenu* menu = w->Valikkorivi()->addMenu("&Tiedosto");
    menu->setObjectName("mnuTiedosto");
    menu->addAction("&Lopeta")->setObjectName("mnuLopeta");
    LuoKontrolli<QLabel>(w.get(), "lblOtsikko")->setText("Otsikko");
    LuoKontrolli<QPushButton>(w.get(), "cmdOK")->setText("&OK");
    LuoKontrolli<QRadioButton>(w.get(), "optKausi", 0)->setText("Kuukausi");
    LuoKontrolli<SSOption>(w.get(), "optKausi", 1)->setText("Vuosi");
    LuoKontrolli<QGroupBox>(w.get(), "fraKehys")->setTitle("Kehys");
    LuoKontrolli<SSFrame>(w.get(), "fraKehys3D")->setTitle("Kehys");
    LuoKontrolli<SSPanel>(w.get(), "panlPaneeli")->setCaption("Paneeli");
    LuoKontrolli<QCheckBox>(w.get(), "chkValinta")->setText("Valinta");
    LuoKontrolli<SSCheck>(w.get(), "chkValinta3D")->setText("Valinta");
    LuoKontrolli<QLineEdit>(w.get(), "txtTili")->setText("Tili");
    auto* combo = LuoKontrolli<QComboBox>(w.get(), "cboTili");
    combo->addItem("Tili");
    auto* grid = LuoKontrolli<DataGrid>(w.get(), "gridRivit");
    grid->LisaaSarake("Tili", "Tili");
    grid->LisaaSarake("Summa", "Summa");

    KielelleFormi(w.get());
    EXPECT_EQ(w->windowTitle(), "Window");
    EXPECT_EQ(menu->title(), "&File");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "mnuLopeta")), "E&xit");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "lblOtsikko")), "Heading");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "cmdOK")), "&OK");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "optKausi", 0)), "Month");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "optKausi", 1)), "Year");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "fraKehys")), "Frame");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "fraKehys3D")), "Frame");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "panlPaneeli")), "Panel");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "chkValinta")), "Valinta");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "chkValinta3D")), "Valinta");
    EXPECT_EQ(Teksti(KontrolliOlio(w.get(), "txtTili")), "Tili");
    EXPECT_EQ(combo->itemText(0), "Tili");
    EXPECT_EQ(grid->Columns(0).Caption(), "Account");
    EXPECT_EQ(grid->Columns(1).Caption(), "Amount");
    EXPECT_EQ(Lue(k.polku("kieliruu.csv")), Sanasto);
}

// The language window lists the header's languages; OK with another
// language writes it and reloads, OK with the same one writes and does not
// reload, Peruuta writes nothing.
TEST(Kaannos, KielenValintaikkuna)
{
    Kielijuuri k(0, 0);
    auto* f = new formKieli();
    ASSERT_EQ(f->listKieli->count(), 3);
    EXPECT_EQ(f->listKieli->item(2)->text(), "English");
    EXPECT_EQ(f->listKieli->currentRow(), 0);
    f->listKieli->setCurrentRow(1);
    f->cmndOK_Click();
    EXPECT_FALSE(IsLoaded("formKieli"));
    EXPECT_EQ(Lue(k.polku("kieliruu.oma")), QByteArray("KIELI = 1\r\n"));
    EXPECT_EQ(gNayttoKieli, 1);
    EXPECT_EQ(KielelleRuu("Tallenna"), "Spara");

    // The dictionary changes on disk: choosing the same language keeps the loaded one.
    Kirjoita(k.polku("kieliruu.csv"), W("suomi;svenska\r\nTallenna;Spara nu\r\n"));
    f = new formKieli();
    EXPECT_EQ(f->listKieli->count(), 2);
    EXPECT_EQ(f->listKieli->currentRow(), 1);
    f->cmndOK_Click();
    EXPECT_EQ(KielelleRuu("Tallenna"), "Spara");

    f = new formKieli();
    f->listKieli->setCurrentRow(0);
    f->cmndPeruuta_Click();
    EXPECT_EQ(gPeruttu, -1);
    EXPECT_EQ(Lue(k.polku("kieliruu.oma")), QByteArray("KIELI = 1\r\n"));
    QApplication::processEvents();
}

// The company list's Finnish captions come back after a translation, an
// array member to its own member; a damaged caption file is read past.
TEST(Kaannos, YritysluettelonCaptionit)
{
    Kielijuuri k(2, 0);
    auto w = std::make_unique<Lomake>();
    w->setObjectName("formYritykset");
    w->setWindowTitle("Ikkuna");
    LuoKontrolli<QLabel>(w.get(), "lblOtsikko")->setText("Otsikko");
    LuoKontrolli<QPushButton>(w.get(), "cmdValinta", 0)->setText("Kuukausi");
    LuoKontrolli<QPushButton>(w.get(), "cmdValinta", 1)->setText("Vuosi");
    LuoKontrolli<QLineEdit>(w.get(), "txtHaku")->setText("Tili");
    auto* grid = LuoKontrolli<DataGrid>(w.get(), "gridYritykset");
    grid->LisaaSarake("Tili", "Nimi");
    grid->LisaaSarake("Summa", "Kansio");

    YritysluetteloCaptionitTalteen(w.get());
    EXPECT_EQ(Lue(k.polku("yrlucap.tmp")),
              QByteArray("lblOtsikko = Otsikko\r\ncmdValinta(0) = Kuukausi\r\ncmdValinta(1) = Vuosi\r\n"));
    KielelleFormi(w.get());
    ASSERT_EQ(Caption(KontrolliOlio(w.get(), "cmdValinta", 1)), "Year");

    Kirjoita(k.polku("yrlucap.tmp"), Lue(k.polku("yrlucap.tmp")) + "roskaa\r\nlblPuuttuu = X\r\n");
    YritysluetteloCaptionitPalauta(w.get());
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "lblOtsikko")), "Otsikko");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "cmdValinta", 0)), "Kuukausi");
    EXPECT_EQ(Caption(KontrolliOlio(w.get(), "cmdValinta", 1)), "Vuosi");
    EXPECT_EQ(w->windowTitle(), "TAMLOR KIRJANPITO - yritysluettelo");
    EXPECT_EQ(grid->Columns(0).Caption(), "Yrityksen nimi");
    EXPECT_EQ(grid->Columns(1).Caption(), "Hakemisto");
}
