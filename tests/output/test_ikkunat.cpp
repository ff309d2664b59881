#include "common/asetukset.h"
#include "common/globals.h"
#include "output/fontit.h"
#include "common/lomaketila.h"
#include "platform/system/jarjestelma.h"
#include "output/formKieliYritys.h"
#include "output/formTabTuloste.h"
#include "output/formTuloste.h"
#include "output/formTositerivikerroin.h"
#include "output/formTositerivinFonttikoko.h"
#include "output/formTulostuspaiva.h"
#include "output/frmLeikeDesi.h"
#include "output/frmRuudulle.h"
#include "output/frmTulostimenKysyminen.h"
#include "output/frmTulostin.h"
#include "output/leikepoyta.h"
#include "output/ruutuajo.h"
#include "output/tulostustyo.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/tekstitiedosto.h"
#include "tulostusapu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QStringList Lista(QComboBox* c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

void Siivoa(QWidget* w)
{
    Unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

// The printer list: the filter file with and without "pika", a name listed
// twice, the hide box of redirected printers, and the current printer
// filtered out (nothing selected; OK keeps the job on it).
TEST(Tulostinlista, RajausPikaJaUudelleenohjatut)
{
    struct Tapaus {
        const char* nimi;
        const char* rajaus;     // nullptr: no filter file
        const char* tila;       // "tulostin.oma"
        QStringList lista;
        bool piilotusNakyy;
    };
    const QString ohjattu = QStringLiteral("Laser (redirected 3)");
    const Tapaus tapaukset[] = {
        {"pika: nimet sellaisinaan", "\r\npika\r\nEi ole\r\nLaser\r\n", "", {"Ei ole", "Laser"}, false},
        {"ilman pikaa vain asennetut, kahdesti kahdesti", "Ei ole\r\nLaser\r\n\r\nLaser\r\nPIKA\r\n", "",
         {"Laser", "Laser"}, false},
        {"ei rajausta: kaikki", nullptr, "", {"Tallennin", "PDF-tiedosto", "Laser", ohjattu}, true},
        {"ei rajausta, piilotus", nullptr, "chkPiilotaRedirectPrinters = 1\r\n",
         {"Tallennin", "PDF-tiedosto", "Laser"}, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Tulostustesti testi;
        testi.tallennin.tulostimet << QStringLiteral("Laser") << ohjattu;
        if (t.rajaus)
            testi.KirjoitaJuureen(QStringLiteral("tulostimet.oma"), QString::fromUtf8(t.rajaus));
        testi.KirjoitaYritykseen(QStringLiteral("tulostin.oma"), QString::fromUtf8(t.tila));
        auto* f = new frmTulostin();
        f->Form_Load();
        EXPECT_EQ(Lista(f->lst), t.lista);
        EXPECT_EQ(!f->chkPiilotaRedirectPrinters->isHidden(), t.piilotusNakyy);
        EXPECT_EQ(!f->lblRajattu->isHidden(), t.rajaus != nullptr);
        Siivoa(f);
    }
}

TEST(Tulostinlista, NykyinenRajattuPoisJaKokeiluPalauttaaTulostimen)
{
    Tulostustesti testi;
    testi.tallennin.tulostimet << QStringLiteral("Laser") << QStringLiteral("Rikki");
    testi.tallennin.kelvottomat << QStringLiteral("Rikki");
    testi.KirjoitaJuureen(QStringLiteral("tulostimet.oma"), QStringLiteral("Laser\r\nRikki\r\n"));
    ASSERT_EQ(Printer().DeviceName(), QStringLiteral("Tallennin"));
    auto* f = new frmTulostin();
    f->Form_Load();
    // The current printer is not on the list: nothing is selected.
    EXPECT_EQ(f->lst->currentIndex(), -1);

    // Probing an unusable printer: the message, and the printer as it was.
    f->lst->setCurrentIndex(1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tulostinta 'Rikki' (index: 1) ei löydy"));
        f->lst_Click();
    }
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tallennin"));

    // OK with nothing selected leaves the job on the current printer.
    f->lst->setCurrentIndex(-1);
    f->txtKpl->setCurrentText(QStringLiteral("0"));
    f->cmdOK_Click();
    EXPECT_EQ(gPeruttu, 0);
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Tallennin"));
    EXPECT_EQ(Printer().Copies(), 1);
    Siivoa(f);
}

// OK rewrites "kysytulo.oma" from the window and keeps a line added by hand;
// the third filter button removes the filter file.
TEST(Tulostimenkysyminen, OkSailyttaaKasinLisatynRivinJaRajausPoistuu)
{
    Tulostustesti testi;
    testi.tallennin.tulostimet << QStringLiteral("Vaaka");
    testi.KirjoitaJuureen(QStringLiteral("kysytulo.oma"),
                          QStringLiteral("chkKysyTulostin = 0\r\nchkHiljennaMicrosoftPrintToPDF482 = 1\r\n"));
    testi.KirjoitaJuureen(QStringLiteral("tulostimet.oma"), QStringLiteral("Vaaka\r\n"));
    auto* f = new frmTulostimenKysyminen();
    EXPECT_FALSE(f->chkKysyTulostin->isChecked());
    EXPECT_EQ(Lista(f->cboVaakaKirjoitin), QStringList({"Tallennin", "PDF-tiedosto", "Vaaka"}));
    f->chkVaakaKirjoitin->setChecked(true);
    f->cboVaakaKirjoitin->setCurrentText(QStringLiteral("Vaaka"));
    f->cmdOK_Click();
    EXPECT_EQ(gPeruttu, 0);
    const QString kysytulo = testi.polku(QStringLiteral("kysytulo.oma"));
    EXPECT_EQ(LomakkeenArvo(kysytulo, QStringLiteral("chkVaakaKirjoitin")), QStringLiteral("1"));
    EXPECT_EQ(LomakkeenArvo(kysytulo, QStringLiteral("cboVaakaKirjoitin")), QStringLiteral("Vaaka"));
    EXPECT_EQ(LomakkeenArvo(kysytulo, QStringLiteral("chkHiljennaMicrosoftPrintToPDF482")), QStringLiteral("1"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Poistettu tiedosto "));
        f->cmdRajaaTulostimet_Click(2);
    }
    EXPECT_FALSE(QFile::exists(testi.polku(QStringLiteral("tulostimet.oma"))));
    Siivoa(f);
}

// Changing the trigger label stores the options at once; the clipboard
// decimal sign follows.
TEST(LeikeDesi, KaynnistinTallentaaHeti)
{
    TestiKirjanpito kp;
    EXPECT_EQ(LeikeDesimaalimerkki(), QLatin1Char(','));
    auto* f = new frmLeikeDesi();
    EXPECT_TRUE(f->optPilkku->isChecked());
    f->optPiste->setChecked(true);
    f->chkTarkPvm->setChecked(false);
    f->lblExecute->AsetaCaption(QStringLiteral("12:00:00"));
    EXPECT_EQ(LeikeDesimaalimerkki(), QLatin1Char('.'));
    EXPECT_EQ(LomakkeenArvo(kp.polku(QStringLiteral("leikedes.oma")), QStringLiteral("chkTarkPvm")), QStringLiteral("0"));
    Siivoa(f);
    // A new window loads what was stored.
    auto* g = new frmLeikeDesi();
    EXPECT_TRUE(g->optPiste->isChecked());
    EXPECT_FALSE(g->chkTarkPvm->isChecked());
    Siivoa(g);
}

// A multiplier that is not above 0 becomes 1, in the program and in the file.
TEST(Tositerivikerroin, NollaTaiNegatiivinenAntaaYkkosen)
{
    TestiKirjanpito kp;
    const struct {
        const char* syote;
        double kerroin;
        const char* tiedostoon;
    } tapaukset[] = {{"0,7", 0.7, "0,7"}, {"0", 1, "1"}, {"-2", 1, "1"}, {"abc", 1, "1"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.syote);
        auto* f = new formTositerivikerroin();
        f->txt->setText(QString::fromUtf8(t.syote));
        f->cmdOK_Click();
        EXPECT_DOUBLE_EQ(gPvkSaraKerroinPap, t.kerroin);
        EXPECT_EQ(LomakkeenArvo(kp.polku(QStringLiteral("rivikerr.oma")), QStringLiteral("txt")),
                  QString::fromUtf8(t.tiedostoon));
        Siivoa(f);
    }
}

// Without its own files a company sees the data root's size; OK gives it its own.
TEST(TositerivinFonttikoko, JuurenOletusJaYrityksenOmatTiedostot)
{
    TestiKirjanpito kp;
    KirjoitaRivit(kp.polku(QStringLiteral("rivilist.oma")), {QStringLiteral("3")});
    KirjoitaRivit(kp.polku(QStringLiteral("rivifont.oma")), {QStringLiteral("chk = 1"), QStringLiteral("lst = 8")});
    auto* f = new formTositerivinFonttikoko();
    EXPECT_EQ(f->lst->currentText(), QStringLiteral("8"));
    EXPECT_TRUE(f->chk->isChecked());
    f->lst->setCurrentIndex(4);
    f->cmdOK_Click();
    EXPECT_EQ(LueRivit(kp.yritysKansio() + QStringLiteral("rivilist.oma")), QStringList({"4"}));
    EXPECT_EQ(LomakkeenArvo(kp.yritysKansio() + QStringLiteral("rivifont.oma"), QStringLiteral("lst")), QStringLiteral("7"));
    EXPECT_EQ(TositerivinFonttikoonPolku(), kp.yritysKansio());
    Siivoa(f);
}

TEST(Tulostuspaiva, OkAsettaaTekstinJaKirjoittaaValinnan)
{
    TestiKirjanpito kp;
    gTulostuspaiva = QStringLiteral("1.2.2024");
    auto* f = new formTulostuspaiva();
    EXPECT_EQ(f->textTulostuspaiva->text(), QStringLiteral("1.2.2024"));
    EXPECT_TRUE(f->optEi->isChecked());
    f->textTulostuspaiva->setText(QStringLiteral("Helsingissä 3.2.2024"));
    f->optKylla->setChecked(true);
    f->cmndOK_Click();
    EXPECT_EQ(gTulostuspaiva, QStringLiteral("Helsingissä 3.2.2024"));
    EXPECT_EQ(LueRivit(kp.yritysKansio() + QStringLiteral("tulpvm.oma")), QStringList({"kyllä"}));
    Siivoa(f);
}

// The languages come from the dictionary's header line; the language now
// loaded only takes the two options; no selection stores -1.
TEST(KieliYritys, KieletJaValinnat)
{
    TestiKirjanpito kp;
    KirjoitaRivit(kp.polku(QStringLiteral("kielipap.csv")), {QStringLiteral("suomi;English;svenska")});
    KirjoitaRivit(kp.yritysKansio() + QStringLiteral("kielipap.oma"), {QStringLiteral("KIELI = 0")});
    ASSERT_TRUE(KielipapSanakirjaOlemassa());
    gRaporttiKieli = 0;
    gKaannaTilikartta = 0;
    auto* f = new formKieliYritys();
    ASSERT_EQ(f->listKieli->count(), 3);
    EXPECT_EQ(f->listKieli->item(1)->text(), QStringLiteral("English"));
    EXPECT_EQ(f->listKieli->currentRow(), 0);
    f->chkTK->setChecked(true);
    f->cmndOK_Click();
    EXPECT_EQ(gKaannaTilikartta, -1);
    EXPECT_EQ(LomakkeenArvo(kp.yritysKansio() + QStringLiteral("kielipap2.oma"), QStringLiteral("chkTK")),
              QStringLiteral("1"));
    Siivoa(f);

    auto* g = new formKieliYritys();
    EXPECT_TRUE(g->chkTK->isChecked());
    g->listKieli->setCurrentRow(-1);
    g->cmndOK_Click();
    EXPECT_EQ(fe_LueIni(kp.yritysKansio() + QStringLiteral("kielipap.oma"), QString(), QStringLiteral("KIELI")),
              QStringLiteral("-1"));
    Siivoa(g);
}

namespace {
// A list of names and amounts, some amounts Null, in the period database.
class Ruudulletesti : public TestiKirjanpito {
public:
    Ruudulletesti()
    {
        db().LuoTaulu(QStringLiteral("Lista"), {{QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 20},
                                                {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                                                {QStringLiteral("Maara"), Kenttatyyppi::Long, 0}});
        Tietue rs(db(), QStringLiteral("Lista"));
        const QVariant summat[] = {1234.5, QVariant(), 0.1, 0.2, QVariant()};
        int i = 0;
        for (const QVariant& s : summat) {
            rs.AddNew();
            rs.AsetaArvo(QStringLiteral("Nimi"), QStringLiteral("Rivi %1").arg(++i));
            rs.AsetaArvo(QStringLiteral("Summa"), s);
            rs.AsetaArvo(QStringLiteral("Maara"), i);
            rs.Update();
        }
    }
    ~Ruudulletesti() override
    {
        Unload(QStringLiteral("frmRuudulle"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QList<frmRuudulle*> Ruudut()
{
    QList<frmRuudulle*> t;
    for (QWidget* w : LadatutIkkunat())
        if (auto* f = qobject_cast<frmRuudulle*>(w))
            t << f;
    return t;
}


// Sums of the double column skip Null and are exact to the cent; only the
// double column gets a box; the caller's recordset keeps its row.
TEST(Ruudulle, SummatOhittavatNullinJaVainDoubleSaaLaatikon)
{
    Ruudulletesti t;
    Tietue rs(t.db(), QStringLiteral("Lista"));
    rs.MoveLast();
    se_RsRuudulle(rs);
    ASSERT_EQ(Ruudut().size(), 1);
    frmRuudulle* f = Ruudut()[0];
    ASSERT_EQ(f->lblSumma.size(), 3);
    EXPECT_TRUE(f->lblSumma[0]->isHidden());
    EXPECT_FALSE(f->lblSumma[1]->isHidden());
    EXPECT_TRUE(f->lblSumma[2]->isHidden());
    EXPECT_EQ(f->lblSumma[1]->Caption(), QStringLiteral("1 234,80"));
    EXPECT_EQ(f->grdRuudulle->Columns(1).NumberFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tuloste ruudulle"));
    EXPECT_EQ(rs[QStringLiteral("Nimi")].toString(), QStringLiteral("Rivi 5"));
    EXPECT_EQ(f->datRuudulle->AbsolutePosition(), 0);
    // Boxes stand under their columns: the box of column 1 starts where column 0 ends.
    EXPECT_EQ(f->lblSumma[1]->width(), f->grdRuudulle->columnWidth(1));
    // The button copies the shown rows.
    f->cmdLeikepoydalle_Click();
    EXPECT_TRUE(LeikepoytaTeksti().startsWith(QStringLiteral("Rivi 1\t1234,5\t1\r\nRivi 2\t\t2\r\n")));
}

// No double field: no box; a second call replaces the window; an empty
// recordset says so and opens nothing.
TEST(Ruudulle, IlmanDoublejaToinenKutsuJaTyhja)
{
    Ruudulletesti t;
    Tietue ilman(t.db(), QStringLiteral("SELECT Nimi, Maara FROM Lista"));
    se_RsRuudulle(ilman, false, QStringLiteral("Nimet"));
    ASSERT_EQ(Ruudut().size(), 1);
    frmRuudulle* eka = Ruudut()[0];
    for (SSPanel* p : eka->lblSumma)
        EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(eka->windowTitle(), QStringLiteral("Nimet"));

    Tietue kaikki(t.db(), QStringLiteral("Lista"));
    se_RsRuudulle(kaikki);
    ASSERT_EQ(Ruudut().size(), 1);
    EXPECT_NE(Ruudut()[0], eka);
    EXPECT_EQ(Ruudut()[0]->grdRuudulle->ColumnCount(), 3);

    Tietue tyhja(t.db(), QStringLiteral("SELECT * FROM Lista WHERE Maara > 99"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Ei tulostettavia rivejä."));
        se_RsRuudulle(tyhja);
    }
    se_RsRuudulle(tyhja, true);
    EXPECT_EQ(Ruudut().size(), 1);
}

// The text printout window and the screen-listing list show the listing
// file's lines; the next listing written over the file leaves an open
// window showing the one it opened.
TEST(Tekstituloste, RuututiedostonRivitJaSeuraavaListaus)
{
    QTemporaryDir d;
    gRuutuTiedosto = d.filePath(QStringLiteral("~ruutu.tmp"));
    KirjoitaRivit(gRuutuTiedosto, {QStringLiteral("Tili 1910 Pankki"), QStringLiteral("  Saldo 10,00 \u00e4")});
    formTabTuloste tab;
    tab.Tayta();
    formTuloste lista;
    lista.Tayta();
    for (const Tekstinakyma* n : {tab.listTuloste, lista.listTuloste}) {
        EXPECT_EQ(n->Rivi(0), QStringLiteral("Tili 1910 Pankki"));
        EXPECT_EQ(n->Rivi(1), QStringLiteral("  Saldo 10,00 \u00e4"));
    }
    KirjoitaRivit(gRuutuTiedosto, {QStringLiteral("Toinen listaus")});
    EXPECT_EQ(tab.listTuloste->Rivi(0), QStringLiteral("Tili 1910 Pankki"));
    tab.Tayta();
    EXPECT_EQ(tab.listTuloste->Rivi(0), QStringLiteral("Toinen listaus"));
}

// A listing still being written in the text printout window: the status line
// counts its lines and says it is being written, "Keskeytä" shows; the
// button, Esc and closing the window each stop the worker at once, leave
// what was written in view and nothing of the listing on the disk.
TEST(Tekstituloste, KirjoitettavaListausLaskeeJaPysahtyy)
{
    TestiKirjanpito kp;
    const QString ruutu = kp.yritysKansio() + QStringLiteral("~ruutu.tmp");
    // Lines without end until the listing is stopped.
    const auto loputon = [](Tietokanta&, const Ruuturivi& rivi) {
        for (qint64 i = 0;; ++i) rivi(QStringLiteral("Tili %1").arg(i));
        return true;
    };
    enum Tapa { Nappi, Esc, Sulje };
    for (const Tapa tapa : {Nappi, Esc, Sulje}) {
        SCOPED_TRACE(int(tapa));
        auto ajo = std::make_shared<Ruutuajo>(kp.tietokantaPolku(), ruutu, loputon,
                                              Ruutuvaihe{1, QString(), QStringLiteral("koe")}, true);
        ajo->OdotaAlkua();
        const QString kesken = ajo->Kesken();
        NaytaTabTuloste(QStringLiteral("Ruututuloste - pääkirja koko tilikaudelta"), ajo);
        QPointer<formTabTuloste> w = qobject_cast<formTabTuloste*>(LadattuIkkuna(QStringLiteral("formTabTuloste")));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->Kesken());
        EXPECT_FALSE(w->cmdKeskeyta->isHidden());
        EXPECT_EQ(w->listTuloste->Rivi(0), QStringLiteral("Tili 0"));
        // The count grows with the file.
        (void)QTest::qWaitFor([&] { return w->listTuloste->Riveja() > 1000; }, 10000);
        EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("Tulostetaan...")));
        const qint64 riveja = w->listTuloste->Riveja();
        EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("Rivi 1/")));
        EXPECT_GT(riveja, 1000);
        if (tapa == Sulje) {
            EXPECT_TRUE(w->close());
        } else {
            if (tapa == Nappi)
                w->cmdKeskeyta->click();
            else
                QTest::keyClick(w->listTuloste, Qt::Key_Escape);
            EXPECT_FALSE(w->Kesken());
            EXPECT_TRUE(w->cmdKeskeyta->isHidden());
            EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("Tulostus keskeytetty")));
            // What was written stays in view, and the status line counts it.
            EXPECT_EQ(w->listTuloste->Rivi(1000), QStringLiteral("Tili 1000"));
            EXPECT_TRUE(w->lblTiedot->text().contains(
                QStringLiteral("/%1").arg(w->listTuloste->Riveja())));
            EXPECT_TRUE(w->close());
        }
        EXPECT_TRUE(ajo->Loppunut());
        EXPECT_TRUE(ajo->Pysaytetty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        ajo.reset();
        EXPECT_FALSE(QFile::exists(kesken));
        EXPECT_FALSE(QFile::exists(ruutu));
    }
}

}  // namespace
