// Questions and messages: the scripted answers of tests, and the Qt boxes
// with their Finnish buttons.
#include "platform/forms/vuorovaikutus.h"
#include "common/globals.h"
#include "platform/forms/valinnantarkistus.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "support/skripti.h"
#include "support/vastausvahti.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A routine of the kind the program has: asks, and tells what it did.
QString PoistaTili(const QString& tili)
{
    const int v = MsgBox("Poistetaanko tili " + tili + "?", vbYesNo + vbQuestion + vbDefaultButton2, "Tilin poisto");
    if (v != vbYes)
        return QStringLiteral("ei");
    MsgBox("Tili " + tili + " poistettu.");
    return QStringLiteral("kyllä");
}

TEST(Skripti, KysymysSaaSkriptatunVastauksenJaTekstitKirjataan)
{
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, "Poistetaanko tili 1910");
    EXPECT_EQ(PoistaTili("1910"), "kyllä");
    EXPECT_TRUE(ui->Naytettiin("Tili 1910 poistettu."));
    EXPECT_EQ(ui->Tekstit(), (QStringList{"Tilin poisto", "Poistetaanko tili 1910?", OletusOtsikko(),
                                          "Tili 1910 poistettu."}));
    ASSERT_EQ(ui->Naytetyt().size(), 2);
    EXPECT_EQ(ui->Naytetyt()[0].tyyli, vbYesNo + vbQuestion + vbDefaultButton2);

    SkriptatutVastaukset toinen;
    toinen->Vastaa(vbNo);
    EXPECT_EQ(PoistaTili("1910"), "ei");
    EXPECT_FALSE(toinen->Naytettiin("poistettu"));
}

TEST(Skripti, OdottamatonKysymysKirjataanTekstineenJaSaaPeruutuksen)
{
    VuorovaikutusSkripti s;
    QStringList ilmoitetut;
    s.AsetaVirhekasittelija([&](const QString& k) { ilmoitetut << k; });
    s.Vastaa(vbYes, "Tallennetaanko");  // answers another question than the one asked first
    Vuorovaikutus* vanha = AsetaVuorovaikutus(&s);

    EXPECT_EQ(MsgBox("Poistetaanko kaikki?", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("Jatketaanko?", vbYesNo), vbNo);  // no cancel button: the last one
    bool peruttu = false;
    EXPECT_EQ(InputBox("Anna nimi", "Uusi", "oletus", &peruttu), "");
    EXPECT_TRUE(peruttu);
    EXPECT_EQ(MsgBox("Pelkkä ilmoitus."), vbOK);  // a notice is no question
    AsetaVuorovaikutus(vanha);

    ASSERT_EQ(s.Odottamattomat().size(), 3);
    EXPECT_TRUE(s.Odottamattomat()[0].contains("Poistetaanko kaikki?"));
    EXPECT_TRUE(s.Odottamattomat()[2].contains("Anna nimi"));
    EXPECT_EQ(ilmoitetut, s.Odottamattomat());
    EXPECT_EQ(s.Kayttamattomat().size(), 1);
    EXPECT_TRUE(s.Kayttamattomat()[0].contains("Tallennetaanko"));
}

TEST(Skripti, IlmoitukseenVastataanVainKunSkriptiNimeaaSen)
{
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, "Tallennettu").Syota("Kassa", "Tilin nimi").ValitseTulostimeksi("PDF-tiedosto");
    MsgBox("Tallennettu.");
    bool peruttu = true;
    EXPECT_EQ(InputBox("Tilin nimi?", "", "", &peruttu), "Kassa");
    EXPECT_FALSE(peruttu);
    EXPECT_EQ(UI().ValitseTulostin("Oletus"), "PDF-tiedosto");
    UI().Tilarivi("Valmis");
    EXPECT_TRUE(ui->Naytettiin("Valmis"));
}

TEST(Skripti, VartijaIlmoittaaOdottamattomanJaKayttamattoman)
{
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptatutVastaukset ui;
            MsgBox("Poistetaanko?", vbYesNo);
        },
        "Odottamaton kysymys: viesti: Poistetaanko?");
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptatutVastaukset ui;
            ui->Vastaa(vbYes, "Jatketaanko");
        },
        "Käyttämätön vastaus: viesti \"Jatketaanko\"");
}

// Runs `toimi` on the modal box once it is up.
void KunIkkunaAuki(std::function<void(QWidget*)> toimi)
{
    QTimer::singleShot(0, [toimi] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        toimi(w);
    });
}

QPushButton* Nappi(QWidget* w, const QString& teksti)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == teksti)
            return b;
    return nullptr;
}

TEST(QtViesti, SuomenkielisetNapitOletusnappiJaVastaus)
{
    const struct {
        int tyyli;
        QStringList napit;
        QString oletus, painetaan;
        int vastaus;
    } tapaukset[] = {
        {vbOKOnly, {"OK"}, "OK", "OK", vbOK},
        {vbOKCancel + vbExclamation, {"OK", "Peruuta"}, "OK", "Peruuta", vbCancel},
        {vbYesNo + vbQuestion + vbDefaultButton2, {"Kyllä", "Ei"}, "Ei", "Kyllä", vbYes},
        {vbYesNoCancel + vbDefaultButton3, {"Kyllä", "Ei", "Peruuta"}, "Peruuta", "Ei", vbNo},
        {vbAbortRetryIgnore + vbCritical + vbDefaultButton2, {"Keskeytä", "Yritä uudelleen", "Ohita"},
         "Yritä uudelleen", "Ohita", vbIgnore},
        {vbRetryCancel, {"Yritä uudelleen", "Peruuta"}, "Yritä uudelleen", "Yritä uudelleen", vbRetry},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tyyli);
        QStringList napit;
        QString oletus, otsikko;
        KunIkkunaAuki([&](QWidget* w) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(mb, nullptr);
            otsikko = mb->windowTitle();
            for (QAbstractButton* b : mb->buttons())
                napit << b->text();
            oletus = mb->defaultButton() ? mb->defaultButton()->text() : QString();
            Nappi(mb, t.painetaan)->click();
        });
        EXPECT_EQ(MsgBox("Teksti <b>ei muotoilua</b>", t.tyyli), t.vastaus);
        // The order of buttons on screen is the style's; compare as sets.
        napit.sort();
        QStringList odotetut = t.napit;
        odotetut.sort();
        EXPECT_EQ(napit, odotetut);
        EXPECT_EQ(oletus, t.oletus);
        EXPECT_EQ(otsikko, OletusOtsikko());
    }
}

// A question nobody answers does not hold the run: it is closed as Esc
// closes it and fails the test with its text.
TEST(QtViesti, VastaamatonKysymysSuljetaanJaKirjataan)
{
    const int aika = AsetaVastausaika(100);
    static int vastaus = 0;
    EXPECT_NONFATAL_FAILURE(vastaus = MsgBox("Poistetaanko kaikki?", vbYesNoCancel), "Poistetaanko kaikki?");
    EXPECT_EQ(vastaus, vbCancel);
    static QString tiedosto = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(tiedosto = UI().AvaaTiedosto("Avaa tiedosto", QString(), "*"), "Avaa tiedosto");
    EXPECT_TRUE(tiedosto.isEmpty());
    AsetaVastausaika(aika);
}

TEST(QtViesti, EscPeruuJaIlmoituksenKuittaa)
{
    KunIkkunaAuki([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("Jatketaanko?", vbYesNoCancel, "Otsikko"), vbCancel);
    KunIkkunaAuki([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("Ilmoitus"), vbOK);
}

TEST(QtSyote, OkAntaaTekstinJaPeruutusTyhjan)
{
    KunIkkunaAuki([](QWidget* w) {
        auto* txt = w->findChild<QLineEdit*>();
        ASSERT_NE(txt, nullptr);
        EXPECT_EQ(txt->text(), "oletus");
        txt->setText("Uusi nimi");
        Nappi(w, "OK")->click();
    });
    bool peruttu = true;
    EXPECT_EQ(InputBox("Nimi?", "", "oletus", &peruttu), "Uusi nimi");
    EXPECT_FALSE(peruttu);

    KunIkkunaAuki([](QWidget* w) { Nappi(w, "Peruuta")->click(); });
    EXPECT_EQ(InputBox("Nimi?", "", "oletus", &peruttu), "");
    EXPECT_TRUE(peruttu);
}

// A proposed text (a printout's title) shows whole where the screen has
// room, and a longer one shows its beginning; either way all of it is
// selected, so typing replaces it.
TEST(QtSyote, EhdotusNakyyAlustaan)
{
    const QString lyhyt = QStringLiteral("Saldoreskontra - lisäytynyt lista");
    for (const QString& oletus : {lyhyt, lyhyt.repeated(20)}) {
        SCOPED_TRACE(oletus.size());
        KunIkkunaAuki([&](QWidget* w) {
            auto* txt = w->findChild<QLineEdit*>();
            ASSERT_NE(txt, nullptr);
            EXPECT_EQ(txt->selectedText(), oletus);
            EXPECT_EQ(txt->cursorPosition(), 0);
            if (oletus == lyhyt) {
                EXPECT_GE(txt->width(), txt->fontMetrics().horizontalAdvance(oletus) + 8);
            }
            EXPECT_LE(w->width(), w->screen()->availableGeometry().width());
            Nappi(w, "OK")->click();
        });
        EXPECT_EQ(InputBox("Tulosteen otsikko", "Saldoreskontra", oletus), oletus);
    }
}

// The folder of another company in the file dialog tests: the check refuses
// it and everything in it.
QString gToinenYritys;
QString ToisenYrityksenEste(const QString& polku)
{
    const bool sen = polku == gToinenYritys || polku.startsWith(gToinenYritys + QLatin1Char('/'));
    return sen ? QStringLiteral("Ei oikeutta yritykseen B") : QString();
}

// The names the open file dialog lists in the folder it shows, once Qt has
// read `kansio` (which holds `maara` entries).
QStringList Listatut(QFileDialog* d, const QString& kansio, int maara)
{
    auto* malli = d->findChild<QFileSystemModel*>();
    auto* nakyma = d->findChild<QListView*>(QStringLiteral("listView"));
    if (!malli || !nakyma) return {QStringLiteral("ei Qt:n omaa dialogia")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return malli->rowCount(malli->index(kansio)) >= maara; }, 10000)) << kansio.toStdString();
    QCoreApplication::processEvents();
    QStringList nimet;
    const QModelIndex juuri = nakyma->rootIndex();
    for (int i = 0; i < nakyma->model()->rowCount(juuri); ++i)
        nimet << nakyma->model()->index(i, 0, juuri).data().toString();
    return nimet;
}

// The open, save and folder dialogs list no name from a folder the check
// refuses: the folder itself is not shown, a dialog asked to open in it lists
// nothing of it, and its path typed into the name box ends in the refusal.
TEST(QtTiedostodialogi, EvatunKansionNimetEivatNay)
{
    QTemporaryDir juuri;
    ASSERT_TRUE(juuri.isValid());
    const QDir j(juuri.path());
    for (const char* kansio : {"A", "B", "B/vanhat"}) ASSERT_TRUE(j.mkpath(kansio));
    for (const char* nimi : {"0.txt", "A/2025.qop", "B/2025.qop", "B/2026.qop"}) {
        QFile f(j.filePath(nimi));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    gToinenYritys = j.filePath("B");
    const QStringList bNimet = {"2025.qop", "2026.qop", "vanhat"};
    const ValinnanTarkistus vanha = AsetaValinnanTarkistus(&ToisenYrityksenEste);
    gJuurenPolku.clear();
    gTyoKansio.clear();

    enum Laji { Avaa, Tallenna, Kansio };
    const auto nayta = [](Laji laji, const QString& alku) {
        return laji == Avaa       ? UI().AvaaTiedosto("Avaa", alku, "")
               : laji == Tallenna ? UI().TallennaTiedosto("Tallenna", alku + "/uusi.qop", "")
                                  : UI().ValitseKansio("Kansio", alku);
    };
    for (Laji laji : {Avaa, Tallenna, Kansio}) {
        SCOPED_TRACE(laji);
        // The folder dialog lists folders only.
        const int bMaara = laji == Kansio ? 1 : 3, juurenMaara = laji == Kansio ? 2 : 3;
        // Opened on the folder of both companies: A is listed, B is not;
        // folders first as ever.
        QStringList nimet;
        KunIkkunaAuki([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            nimet = Listatut(d, juuri.path(), juurenMaara);
            d->reject();
        });
        EXPECT_EQ(nayta(laji, juuri.path()), "");
        EXPECT_TRUE(nimet.contains("A")) << nimet.join(' ').toStdString();
        EXPECT_FALSE(nimet.contains("B")) << nimet.join(' ').toStdString();
        EXPECT_EQ(nimet.value(0).toStdString(), "A");

        // Asked to open in B (no company folder to turn to): none of B's names.
        nimet.clear();
        KunIkkunaAuki([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            nimet = Listatut(d, gToinenYritys, bMaara);
            d->reject();
        });
        EXPECT_EQ(nayta(laji, gToinenYritys), "");
        for (const QString& n : bNimet) EXPECT_FALSE(nimet.contains(n)) << nimet.join(' ').toStdString();

        // B's path typed into the name box: the refusal, and no listing of B.
        nimet.clear();
        QString viesti;
        KunIkkunaAuki([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            auto* nimi = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nimi, nullptr);
            QTimer::singleShot(0, [&] {
                if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    viesti = mb->text();
                    mb->accept();
                }
            });
            nimi->setText(gToinenYritys);
            QTest::keyClick(nimi, Qt::Key_Return);
            if (d->isVisible()) {
                const QString nyt = d->directory().absolutePath();
                nimet = Listatut(d, nyt, nyt == gToinenYritys ? bMaara : juurenMaara);
                d->reject();
            }
        });
        EXPECT_EQ(nayta(laji, juuri.path()), "");
        EXPECT_EQ(viesti, "Ei oikeutta yritykseen B");
        for (const QString& n : bNimet) EXPECT_FALSE(nimet.contains(n)) << nimet.join(' ').toStdString();
    }
    AsetaValinnanTarkistus(vanha);
}

// What the right-click menu of a file dialog's list offers on `nimi`, once
// Qt has read `kansio` (which holds `maara` entries for the dialog): the
// names of its visible entries' actions (Qt names its own) and their texts.
// The view the dialog shows its list in (a list, or a tree with details).
QAbstractItemView* Nakyma(QFileDialog* d)
{
    if (d->viewMode() == QFileDialog::Detail) return d->findChild<QTreeView*>(QStringLiteral("treeView"));
    return d->findChild<QListView*>(QStringLiteral("listView"));
}

QStringList Valikossa(QFileDialog* d, const QString& kansio, int maara, const QString& nimi)
{
    QAbstractItemView* nakyma = Nakyma(d);
    if (!nakyma) return {QStringLiteral("ei Qt:n omaa dialogia")};
    Listatut(d, kansio, maara);
    const QModelIndexList osumat = nakyma->model()->match(nakyma->model()->index(0, 0, nakyma->rootIndex()),
                                                           Qt::DisplayRole, nimi, 1, Qt::MatchExactly);
    if (osumat.isEmpty()) return {QStringLiteral("ei listattu: ") + nimi};
    nakyma->setCurrentIndex(osumat.first());
    // The menu may run its own loop until it closes: read while it is open.
    QStringList tulos;
    QTimer ajastin;
    QObject::connect(&ajastin, &QTimer::timeout, [&] {
        auto* valikko = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!valikko) return;
        ajastin.stop();
        for (QAction* a : valikko->actions())
            if (a->isVisible() && !a->isSeparator()) tulos << a->objectName() << a->text();
        valikko->close();
    });
    ajastin.start(10);
    emit nakyma->customContextMenuRequested(nakyma->visualRect(osumat.first()).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ajastin.isActive(); }, 5000));
    return tulos;
}

// A file dialog is a file manager only for the main user: for anyone else
// it offers no rename, delete or new folder in its menu or as a button, and
// neither the Delete key nor an edit in place changes the disk.
TEST(QtTiedostodialogi, VainPaakayttajaMuuttaaLevyaDialogissa)
{
    QTemporaryDir juuri;
    ASSERT_TRUE(juuri.isValid());
    const QDir j(juuri.path());
    ASSERT_TRUE(j.mkpath("alikansio"));
    QFile f(j.filePath("tase.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    gTyoKansio.clear();
    const QStringList tiedostonhallinta = {"qt_rename_action", "qt_delete_action", "qt_new_folder_action",
                                           "Muuta nimeä", "Nimeä uudelleen", "Poista", "Uusi kansio"};

    enum Laji { Avaa, Tallenna, Kansio };
    for (const bool paakayttaja : {false, true}) {
        gPaakayttaja = paakayttaja;
        gKayttajanimi = paakayttaja ? QString() : QStringLiteral("Pekka");
        for (Laji laji : {Avaa, Tallenna, Kansio}) {
            SCOPED_TRACE(QStringLiteral("pääkäyttäjä %1, dialogi %2").arg(paakayttaja).arg(laji).toStdString());
            QStringList valikko;
            bool uusiKansioNappi = false, muokattiin = false;
            QStringList kysytyt;
            KunIkkunaAuki([&](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(d, nullptr);
                const QString kohde = laji == Kansio ? QStringLiteral("alikansio") : QStringLiteral("tase.txt");
                valikko = Valikossa(d, juuri.path(), laji == Kansio ? 1 : 2, kohde);
                auto* nappi = d->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
                uusiKansioNappi = nappi && nappi->isVisibleTo(d);
                if (!paakayttaja) {
                    // Delete asks first: every question is answered yes.
                    QTimer ajastin;
                    QObject::connect(&ajastin, &QTimer::timeout, [&] {
                        if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                            kysytyt << mb->text();
                            mb->done(QMessageBox::Yes);
                        }
                    });
                    ajastin.start(20);
                    QAbstractItemView* nakyma = Nakyma(d);
                    ASSERT_NE(nakyma, nullptr);
                    nakyma->setFocus();
                    QTest::keyClick(nakyma, Qt::Key_Delete);
                    QTest::qWait(100);
                    nakyma->edit(nakyma->currentIndex());
                    muokattiin = nakyma->indexWidget(nakyma->currentIndex()) != nullptr;
                }
                d->reject();
            });
            if (laji == Avaa) UI().AvaaTiedosto("Avaa", juuri.path(), "");
            if (laji == Tallenna) UI().TallennaTiedosto("Tallenna", juuri.path() + "/uusi.txt", "");
            if (laji == Kansio) UI().ValitseKansio("Kansio", juuri.path());
            if (paakayttaja) {
                // The main user keeps Qt's file manager.
                EXPECT_TRUE(valikko.contains("qt_rename_action")) << valikko.join('|').toStdString();
                EXPECT_TRUE(uusiKansioNappi);
                continue;
            }
            EXPECT_FALSE(valikko.isEmpty() || valikko.first().startsWith("ei "));
            for (const QString& t : tiedostonhallinta) EXPECT_FALSE(valikko.contains(t)) << valikko.join('|').toStdString();
            EXPECT_FALSE(uusiKansioNappi);
            EXPECT_FALSE(muokattiin);
            EXPECT_TRUE(kysytyt.isEmpty()) << kysytyt.join('|').toStdString();
            EXPECT_TRUE(QFileInfo::exists(j.filePath("tase.txt")));
            EXPECT_TRUE(QFileInfo(j.filePath("alikansio")).isDir());
        }
    }
}

TEST(QtSuodatin, BasicinSuodatinQtnMuotoon)
{
    const struct {
        const char* alku;
        const char* tulos;
    } tapaukset[] = {
        {"Kuvaus (*.x)|*.x|Kaikki (*.*)|*.*", "Kuvaus (*.x);;Kaikki (*.*)"},
        {"Tekstit|*.txt;*.csv", "Tekstit (*.txt *.csv)"},
        {"Lomakesovitukset (*.lom)|*.lom", "Lomakesovitukset (*.lom)"},
        {"Kuvat (*.bmp)|*.bmp;*.jpg", "Kuvat (*.bmp *.jpg)"},
        {"Tiliotteet (*.txt; *.dat)|*.txt;*.dat|", "Tiliotteet (*.txt; *.dat)"},
        {"CSV-tiedostot (*.csv)|*.csv||", "CSV-tiedostot (*.csv)"},
        {"", ""},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(QtSuodatin(QString::fromUtf8(t.alku)), QString::fromUtf8(t.tulos)) << t.alku;
}

TEST(Tulostimet, PdfTiedostonNimiKysytaanTallennusdialogilla)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("paivakirja.pdf");
    AsennaTulostustiedostonKysyja();
    SkriptatutVastaukset ui;
    ui->ValitseTallennettava(polku, "PDF-tiedostoon");
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaDocumentName("Päiväkirja 1/2024");
    Printer().Print("Rivi");
    Printer().EndDoc();
    EXPECT_TRUE(QFileInfo(polku).size() > 0);
    ASSERT_EQ(ui->Naytetyt().size(), 1);
    EXPECT_EQ(ui->Naytetyt()[0].laji, VuorovaikutusSkripti::Laji::Tallenna);
    // Offered in the documents folder, never in whatever folder the program was started from.
    EXPECT_EQ(ui->Naytetyt()[0].alku, AsiakirjaKansio() + QStringLiteral("/Päiväkirja 1-2024.pdf"));
    AsetaTulostustiedostonKysyja({});
    AsetaTulostin(nullptr);
}

}  // namespace
