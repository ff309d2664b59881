// The notepads and the dictionary import.
#include "common/globals.h"
#include "common/suosikit.h"
#include "common/varmuuskopio.h"
#include "common/muistiomuokkaus.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/saldoluettelo.h"
#include "printouts/saldoluettelo_apu.h"
#include "shell/frmMuistio.h"
#include "shell/frmTamlorMuistio.h"
#include "shell/kielituonti.h"
#include "shell/rekisteri.h"
#include "output/ruutuajo.h"
#include "platform/forms/tekstinakyma.h"
#include "support/kirjanpito.h"
#include "support/merkkileveys.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSanastot = QStringLiteral("sanastot/");


}  // namespace

TEST(Kielituonti, YhdistamisenTapaukset)
{
    TestiDatajuuri juuri;
    const struct {
        const char* nimi;
        Kieliyhdistys y;
        bool puuttuva;
        const char* odotettu;
    } tapaukset[] = {
        {"täydennä", {2, 2, Kielitapa::Taydenna, false}, false, "odotettu_taydenna.csv"},
        {"korvaa", {2, 2, Kielitapa::Korvaa, false}, false, "odotettu_korvaa.csv"},
        {"uusi kieli, ei uusia sanoja", {3, 0, Kielitapa::UusiKieli, true}, false, "odotettu_uusikieli.csv"},
        {"puuttuva sanasto", {2, 0, Kielitapa::UusiKieli, false}, true, "odotettu_puuttuva.csv"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString kohde = juuri.polku(QStringLiteral("kielipap.csv"));
        QFile::remove(kohde);
        if (!t.puuttuva)
            QFile::copy(kSanastot + QStringLiteral("nykyinen.csv"), kohde);
        TuoSanasto(kohde, kSanastot + QStringLiteral("tuotava.csv"), t.y);
        EXPECT_EQ(Lue(kohde).toStdString(), Lue(kSanastot + QString::fromLatin1(t.odotettu)).toStdString());
    }
    // "Älä tuo uusia" keeps the number of words.
    EXPECT_EQ(LueRivit(kSanastot + QStringLiteral("odotettu_uusikieli.csv")).size(),
              LueRivit(kSanastot + QStringLiteral("nykyinen.csv")).size() - 1);
    EXPECT_EQ(SanastonKielet(QStringLiteral("Suomi;Engl;;Deutsch"), true), QStringList{QStringLiteral("Engl")});
}

TEST(Kielituonti, LukuvirheJattaaSanastonEnnalleen)
{
    TestiDatajuuri juuri;
    const QString kohde = juuri.polku(QStringLiteral("kielipap.csv"));
    QFile::copy(kSanastot + QStringLiteral("nykyinen.csv"), kohde);
    const QByteArray ennen = Lue(kohde);
    try {
        TuoSanasto(kohde, juuri.polku(QStringLiteral("eiole.csv")), {});
        ADD_FAILURE() << "puuttuva tiedosto hyväksyttiin";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains(QStringLiteral("eiole.csv")));
    }
    EXPECT_EQ(Lue(kohde), ennen);
}

class MuistioTesti : public ::testing::Test {
protected:
    TestiDatajuuri juuri;
    // A text of the user's own, outside the data root.
    QTemporaryDir muu;
    QString tiedosto = muu.filePath(QStringLiteral("teksti.txt"));
    frmTamlorMuistio* avaa(const QByteArray& sisalto)
    {
        Kirjoita(tiedosto, sisalto);
        auto* w = new frmTamlorMuistio;
        w->AvaaTiedosto(tiedosto);
        w->Show();
        return w;
    }
};

TEST_F(MuistioTesti, SulkeminenKysyyVainMuutetusta)
{
    {
        QPointer<frmTamlorMuistio> w = avaa("a\r\nb\r\n");
        SkriptatutVastaukset ui;
        EXPECT_TRUE(w->close());
    }
    QPointer<frmTamlorMuistio> w = avaa("a\r\nb\r\n");
    w->txtTamlorMuistio->insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral(" (tallettamattomia muutoksia)")));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, QStringLiteral("Tekstiä on muutettu"));
        EXPECT_FALSE(w->close());
        // "Avaa" over unsaved text asks too; Cancel keeps the text.
        ui->Vastaa(vbCancel, QStringLiteral("Tekstiä on muutettu"));
        w->mnuAvaa_Click();
        EXPECT_TRUE(w->Muutettu());
        ui->Vastaa(vbNo, QStringLiteral("Tekstiä on muutettu"));
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(Lue(tiedosto), QByteArray("a\r\nb\r\n"));
    // An emptied text may always go.
    w = avaa("a\r\n");
    w->txtTamlorMuistio->clear();
    SkriptatutVastaukset ui;
    EXPECT_TRUE(w->close());
}

// "Muokkaa suosikkeja" in the program's own notepad: the editor opens
// without the refresh question in front of it; saving asks it, Yes builds
// the menu from the saved file; closing asks again only for changes the
// menu has not got.
TEST(Suosikit, OmaMuistioKysyyVirkistyksenTallennettaessaJaSuljettaessa)
{
    TestiDatajuuri juuri;
    // Without an open company the favourites are the data root's shared
    // file, which the main user edits.
    gPaakayttaja = true;
    gYritysKansio.clear();
    const MuistioMuokkaaja vanhaMuokkaaja = AsetaMuistioMuokkaaja(MuokkaaTamlorMuistiossa);
    const MuistioIkkunanNayttaja vanhaNayttaja =
        AsetaMuistioIkkunanNayttaja([](const QString& p, bool m) { NaytaTamlorMuistio(p, m); });
    // The desktop opens nothing: a text file goes to the own notepad.
    JarjestelmanTallennin tyopoyta;
    tyopoyta.onnistuu = false;
    JarjestelmanTallennin* vanhaTyopoyta = AsetaJarjestelmanTallennin(&tyopoyta);
    QWidget ikkuna;
    auto* palkki = new QMenuBar(&ikkuna);
    auto* valikko = LuoKontrolli<QMenu>(palkki, QStringLiteral("mnuSuosikit"));
    palkki->addMenu(valikko);
    auto* paikka = new QAction(QString(), valikko);
    paikka->setObjectName(QStringLiteral("mnuSuosikki"));
    AsetaKontrollinIndeksi(paikka, 0);
    valikko->addAction(paikka);
    se_suosikit(&ikkuna, -2);
    se_suosikit(&ikkuna, 0);
    const int ennen = gSuosikkienMaara;
    QPointer<frmTamlorMuistio> w;
    {
        SkriptatutVastaukset ui;
        se_MuokkaaSuosikkeja(&ikkuna);
        w = dynamic_cast<frmTamlorMuistio*>(LadattuIkkuna(QStringLiteral("frmTamlorMuistio")));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Polku(), SuosikkiTiedosto());
    }
    w->txtTamlorMuistio->moveCursor(QTextCursor::End);
    w->txtTamlorMuistio->insertPlainText(QStringLiteral("Uusi suosikki=%UP\n"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Virkistetäänkö suosikit?"));
        w->mnuTallenna_Click();
    }
    EXPECT_EQ(gSuosikkienMaara, ennen + 1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Virkistetäänkö suosikit?"));
        w->txtTamlorMuistio->insertPlainText(QStringLiteral("Toinen=%UK\n"));
        w->mnuTallenna_Click();
    }
    EXPECT_EQ(gSuosikkienMaara, ennen + 1);
    {
        // The second entry is saved but not yet in the menu: closing offers it.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Virkistetäänkö suosikit?"));
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(gSuosikkienMaara, ennen + 2);
    AsetaJarjestelmanTallennin(vanhaTyopoyta);
    AsetaMuistioIkkunanNayttaja(vanhaNayttaja);
    AsetaMuistioMuokkaaja(vanhaMuokkaaja);
}

TEST_F(MuistioTesti, TallennusEiKasvataTiedostoa)
{
    frmTamlorMuistio* w = avaa("yksi\r\nkaksi \xe4\r\n");
    w->mnuTallenna_Click();
    w->mnuTallenna_Click();
    EXPECT_EQ(Lue(tiedosto), QByteArray("yksi\r\nkaksi \xe4\r\n"));
    // A text without a last line end gets one.
    w->txtTamlorMuistio->setPlainText(QStringLiteral("kolme"));
    w->mnuTallenna_Click();
    EXPECT_EQ(Lue(tiedosto), QByteArray("kolme\r\n"));
    EXPECT_FALSE(w->Muutettu());
    // Characters the Windows code page lacks are kept in UTF-8.
    w->txtTamlorMuistio->setPlainText(QStringLiteral("€ ✓"));
    w->mnuTallenna_Click();
    w->levylta(tiedosto);
    EXPECT_EQ(w->txtTamlorMuistio->toPlainText(), QStringLiteral("€ ✓\n"));
    Unload(w);
}

// The list of files a copy left behind reads right in the own notepad,
// its texts and the names in it.
TEST_F(MuistioTesti, KopioimattomienLuetteloLukeeOikein)
{
    const QString lista = KirjoitaKopioimattomat(
        juuri.juuri(), {{QStringLiteral("/yritys/kesä.qop"), QStringLiteral("/varmuus/kesä.qop"), QStringLiteral("lukittu")}});
    auto* w = new frmTamlorMuistio;
    w->AvaaTiedosto(lista);
    const QString teksti = w->txtTamlorMuistio->toPlainText();
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Varmuuskopiointi ei voinut kopioida seuraavia tiedostoja. Voit kopioida ne käsin\n"
                                                 "tai tekemällä uuden varmuuskopion")))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Kullakin rivillä:")));
    EXPECT_TRUE(teksti.endsWith(QStringLiteral("\n/yritys/kesä.qop\t/varmuus/kesä.qop\tlukittu\n"))) << teksti.toStdString();
    Unload(w);
}

TEST_F(MuistioTesti, TilarivinRiviJaSarake)
{
    frmTamlorMuistio* w = avaa("a\r\nbb\r\nccc\r\nd\r\ne");
    QTextCursor c(w->txtTamlorMuistio->document()->findBlockByNumber(2));
    w->txtTamlorMuistio->setTextCursor(c);
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("Rivi 3/5, Sarake 1       Tiedosto:")));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    w->txtTamlorMuistio->setTextCursor(c);
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("Rivi 3/5, Sarake 3")));
    Unload(w);
}

TEST_F(MuistioTesti, HakuMolempiinSuuntiinKiertaen)
{
    frmTamlorMuistio* w = avaa("Alfa beta alfa gamma");
    const auto valinta = [&] { return w->txtTamlorMuistio->textCursor().selectionStart(); };
    QTextCursor c = w->txtTamlorMuistio->textCursor();
    c.movePosition(QTextCursor::End);
    w->txtTamlorMuistio->setTextCursor(c);
    w->txtEtsi->setText(QStringLiteral("alfa"));
    w->Etsi(0);  // past the last: wraps to the first, letter case ignored
    EXPECT_EQ(valinta(), 0);
    w->Etsi(0);
    EXPECT_EQ(valinta(), 10);
    w->chkSamaKirjasinkoko->setChecked(true);
    w->Etsi(1);  // before 10 only "Alfa": wraps to the last "alfa"
    EXPECT_EQ(valinta(), 10);
    w->txtEtsi->setText(QStringLiteral("delta"));
    w->Etsi(0);
    EXPECT_EQ(valinta(), 10);
    // "Korvaa" replaces the selection and searches on.
    w->txtEtsi->setText(QStringLiteral("beta"));
    w->Etsi(0);
    w->txtKorvaa->setText(QStringLiteral("BETA"));
    w->cmdKorvaa_Click();
    EXPECT_EQ(w->txtTamlorMuistio->toPlainText(), QStringLiteral("Alfa BETA alfa gamma"));
    Unload(w);
}

TEST_F(MuistioTesti, FonttiJaMonistus)
{
    frmTamlorMuistio* w = avaa("x");
    QFont f = w->txtTamlorMuistio->font();
    f.setPointSize(5);
    w->txtTamlorMuistio->setFont(f);
    w->cmdPienennaFontti_Click();
    EXPECT_EQ(w->txtTamlorMuistio->font().pointSize(), 4);
    w->cmdPienennaFontti_Click();
    EXPECT_EQ(w->txtTamlorMuistio->font().pointSize(), 4);
    Unload(w);

    // A settings file of the data root itself: the main user's to open.
    gPaakayttaja = true;
    tiedosto = juuri.polku(QStringLiteral("asetus.oma"));
    w = avaa("avain = 1\r\n");
    const QList<QWidget*> ennen = LadatutIkkunat();
    w->mnuMonista_Click();
    frmTamlorMuistio* kopio = nullptr;
    for (QWidget* l : LadatutIkkunat())
        if (!ennen.contains(l))
            kopio = dynamic_cast<frmTamlorMuistio*>(l);
    ASSERT_TRUE(kopio);
    EXPECT_EQ(kopio->Suodatin(), QStringLiteral("Määrittelytiedosto"));
    EXPECT_EQ(kopio->txtTamlorMuistio->toPlainText(), w->txtTamlorMuistio->toPlainText());
    EXPECT_FALSE(kopio->Muutettu());
    EXPECT_TRUE(kopio->Polku().isEmpty());
    Unload(kopio);
    Unload(w);
}

// The screen listing opens read-only in a view that reads only the lines in
// view: the status line gives the position as for any long text, a search
// finds a line far down, saving writes the listing as it stands, and closing
// asks nothing.
TEST_F(MuistioTesti, RuutulistausNaytetaanVainLuettavana)
{
    QByteArray tavut;
    for (int i = 0; i < 20000; ++i) tavut += "Tosite " + QByteArray::number(i) + " Myynti \xe4\r\n";
    gRuutuTiedosto = tiedosto;
    QPointer<frmTamlorMuistio> w = avaa(tavut);
    gRuutuTiedosto.clear();
    ASSERT_TRUE(w->VainLuku());
    EXPECT_TRUE(w->txtTuloste->isVisible());
    EXPECT_FALSE(w->txtTamlorMuistio->isVisible());
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("pos: 1                   Tiedosto:"))) << w->lblTiedot->text().toStdString();
    w->txtTuloste->setFocus();
    QTest::keyClick(w->txtTuloste, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("pos: %1 ").arg(w->txtTuloste->Merkkeja() + 1)));
    QTest::keyClicks(w->txtTuloste, QStringLiteral("x"));
    EXPECT_FALSE(w->Muutettu());

    w->txtEtsi->setText(QStringLiteral("tosite 19990 myynti ä"));
    w->Etsi(0);
    EXPECT_EQ(w->txtTuloste->ValinnanAlku(), (Tekstinakyma::Kohta{19990, 0}));
    EXPECT_EQ(w->Teksti().size(), w->txtTuloste->Merkkeja());

    const QString kopio = muu.filePath(QStringLiteral("kopio.txt"));
    ASSERT_TRUE(w->Kirjoita(kopio));
    EXPECT_EQ(Lue(kopio), tavut);

    const QList<QWidget*> ennen = LadatutIkkunat();
    w->mnuMonista_Click();
    frmTamlorMuistio* toinen = nullptr;
    for (QWidget* l : LadatutIkkunat())
        if (!ennen.contains(l)) toinen = dynamic_cast<frmTamlorMuistio*>(l);
    ASSERT_TRUE(toinen);
    EXPECT_TRUE(toinen->VainLuku());
    EXPECT_EQ(toinen->txtTuloste->Rivi(19990), QStringLiteral("Tosite 19990 Myynti ä"));
    Unload(toinen);

    SkriptatutVastaukset ui;
    EXPECT_TRUE(w->close());
}

// A screen listing still being written: the window shows its first page,
// the status line and the view follow as lines come; Keskeytä and closing
// the window stop the worker, and nothing of the listing is left behind.
TEST(RuutulistausIkkunassa, KirjoitettavaListausSeurataanJaPysaytetaan)
{
    TestiKirjanpito kp;
    const QString ruutu = kp.yritysKansio() + QStringLiteral("ruutu.tmp");
    Kirjoita(ruutu, "edellinen\r\n");
    // Lines without end until the listing is stopped.
    const auto loputon = [](Tietokanta&, const Ruuturivi& rivi) {
        for (qint64 i = 0;; ++i) rivi(QStringLiteral("Tosite %1").arg(i));
        return true;
    };
    for (const bool keskeyta : {true, false}) {
        SCOPED_TRACE(keskeyta);
        auto ajo = std::make_shared<Ruutuajo>(kp.tietokantaPolku(), ruutu, loputon,
                                              Ruutuvaihe{1, QString(), QStringLiteral("koe")}, true);
        ajo->OdotaAlkua();
        const QString kesken = ajo->Kesken();
        QPointer<frmTamlorMuistio> w = new frmTamlorMuistio;
        w->SeuraaAjoa(ajo);
        w->Show();
        ASSERT_TRUE(w->VainLuku());
        EXPECT_TRUE(w->cmdKeskeyta->isVisible());
        EXPECT_EQ(w->txtTuloste->Rivi(0), QStringLiteral("Tosite 0"));
        const qint64 alussa = w->txtTuloste->Riveja();
        // The view and the status line grow with the file.
        (void)QTest::qWaitFor([&] { return w->txtTuloste->Riveja() > alussa + 1000; }, 10000);
        EXPECT_GT(w->txtTuloste->Riveja(), alussa + 1000);
        EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("Tulostetaan")));
        // A search over what is written so far: a text not there yet is said
        // to be so, a find is selected.
        w->txtEtsi->setText(QStringLiteral("Ei tällaista"));
        w->Etsi(0);
        EXPECT_FALSE(w->txtTuloste->OnValinta());
        EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("tulostus on vielä kesken")));
        w->txtEtsi->setText(QStringLiteral("Tosite 999"));
        w->Etsi(0);
        EXPECT_EQ(w->txtTuloste->ValittuTeksti(), QStringLiteral("Tosite 999"));
        EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("Tulostetaan")));
        if (keskeyta) {
            w->cmdKeskeyta->click();
            EXPECT_TRUE(ajo->Loppunut());
            EXPECT_FALSE(w->cmdKeskeyta->isVisible());
            EXPECT_TRUE(w->lblTiedot->text().contains(QStringLiteral("Tulostus keskeytetty")));
            // What was written stays in view.
            EXPECT_EQ(w->txtTuloste->Rivi(1000), QStringLiteral("Tosite 1000"));
            EXPECT_TRUE(w->close());
        } else {
            EXPECT_TRUE(w->close());
            EXPECT_TRUE(ajo->Loppunut());
        }
        EXPECT_TRUE(ajo->Pysaytetty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_FALSE(QFile::exists(kesken));
        EXPECT_EQ(Lue(ruutu), QByteArray("edellinen\r\n"));
    }
}

// A long text in the editor shows only its position; the status line never
// widens the window, however long it grows.
TEST_F(MuistioTesti, PitkanTekstinTilariviEiLevennaIkkunaa)
{
    QByteArray tavut;
    for (int i = 0; i < 7000; ++i) tavut += "rivi numero " + QByteArray::number(i % 10) + "\r\n";
    frmTamlorMuistio* w = avaa(tavut);
    ASSERT_FALSE(w->VainLuku());
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("pos: 1                   Tiedosto:")));
    w->txtTamlorMuistio->moveCursor(QTextCursor::End);
    EXPECT_TRUE(w->lblTiedot->text().startsWith(QStringLiteral("pos: %1 ").arg(tavut.size() - 7000 + 1)));
    QApplication::processEvents();
    const QSize koko = w->size();
    QDir(muu.path()).mkpath(QString(120, u'k') + QLatin1Char('/') + QString(120, u'l'));
    tiedosto = muu.filePath(QString(120, u'k') + QLatin1Char('/') + QString(120, u'l') + QStringLiteral("/pitkä nimi.txt"));
    Kirjoita(tiedosto, "a\r\n");
    w->AvaaTiedosto(tiedosto);
    w->txtTamlorMuistio->insertPlainText(QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_GT(QFontMetrics(w->lblTiedot->font()).horizontalAdvance(w->lblTiedot->text()), koko.width());
    EXPECT_EQ(w->size(), koko);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tekstiä on muutettu"));
    EXPECT_TRUE(w->close());
}

TEST(Muistiinpanot, TallentuvatJaLiitaKorvaaTaiLisaa)
{
    TestiKirjanpito k;
    gTyoKansio = k.yritysKansio();
    {
        auto* w = new frmMuistio;
        w->txtMuistio->setPlainText(QStringLiteral("eka\ntoka\nkolmas"));
        w->cmdSulje->click();
    }
    EXPECT_TRUE(QFile::exists(k.yritysKansio() + QStringLiteral("muistio.oma")));
    auto* w = new frmMuistio;
    EXPECT_EQ(w->txtMuistio->toPlainText(), QStringLiteral("eka\ntoka\nkolmas"));
    ASSERT_TRUE(AsetaLeikepoytaTeksti(QStringLiteral("liitetty")));
    w->cmdLiita->click();
    EXPECT_EQ(w->txtMuistio->toPlainText(), QStringLiteral("liitetty"));
    w->close();
    auto* lapsi = new frmMuistioMDIChild;
    EXPECT_EQ(lapsi->txtMuistio->toPlainText(), QStringLiteral("liitetty"));
    lapsi->findChild<QAction*>(QStringLiteral("mnuLiita"))->trigger();
    EXPECT_EQ(lapsi->txtMuistio->toPlainText(), QStringLiteral("liitettyliitetty"));
    lapsi->close();
}

// A listing shown on screen comes up in the program's own notepad when the
// desktop has no viewer for it, and its columns line up there: every
// character it shows takes one width, whatever fonts the machine has. The
// size buttons keep it so.
class MuistionListaus : public KausiTesti {};

TEST_F(MuistionListaus, SaldoluetteloRuudullaSarakkeetLinjassa)
{
    RekisteroiKaikki();
    JarjestelmanTallennin tallennin;
    tallennin.onnistuu = false;
    JarjestelmanTallennin* vanha = AsetaJarjestelmanTallennin(&tallennin);
    istunto();
    const QList<QWidget*> ennen = LadatutIkkunat();
    ASSERT_TRUE(TulostaSaldoluetteloRuudulle());
    AsetaJarjestelmanTallennin(vanha);
    frmTamlorMuistio* w = nullptr;
    for (QWidget* l : LadatutIkkunat())
        if (!ennen.contains(l)) w = dynamic_cast<frmTamlorMuistio*>(l);
    ASSERT_TRUE(w);
    // A printout is shown read-only.
    EXPECT_TRUE(w->VainLuku());
    const QStringList rivit = w->Teksti().split(QLatin1Char('\n'));
    ASSERT_TRUE(rivit.filter(QStringLiteral("Ostot, tarvikkeet ja pitkät ku")).size() == 1) << rivit.join(u'\n').toStdString();
    EXPECT_TRUE(YhtaLeveatMerkit(w->txtTuloste->font(), rivit));
    w->cmdSuurennaFontti_Click();
    w->cmdSuurennaFontti_Click();
    EXPECT_TRUE(YhtaLeveatMerkit(w->txtTuloste->font(), rivit));
    Unload(w);
}
