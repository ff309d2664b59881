// The first month of a new limited company kept the way a user keeps it:
// through the real windows, the dialogs answered by script, the vouchers
// keyed by key events and mouse clicks into the journal grid.
#include "support/ikkunajono.h"
#include "support/kirjanpito.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/frmYrityksenPerustiedot.h"
#include "entry/formKirjaus.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "entry/solusaannot.h"
#include "output/fontit.h"
#include "output/frmTulostin.h"
#include "periods/formYhtiomuodosta.h"
#include "statements/formTpOtsikot.h"
#include "periods/formYritysluettelo.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "shell/formYrityksenPvkt.h"
#include "shell/kaynnistys.h"
#include "shell/rekisteri.h"
#include "shell/vaihto.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <functional>
#include <QPushButton>
#include <QTest>

namespace {

// The shipped files a new installation has in its data root.
void AsennaDatajuuri(const QString& juuri)
{
    const QDir lahde(QStringLiteral(TAMLOR_LAHDE_DATA));
    for (const QString& f : lahde.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(lahde.filePath(f), juuri + f)) << f.toStdString();
}

template <class T>
T* Nappi(QWidget* ikkuna, const char* nimi)
{
    T* w = ikkuna->findChild<T*>(QString::fromLatin1(nimi));
    EXPECT_NE(w, nullptr) << nimi;
    return w;
}

TEST(EnsimmainenKuukausi, KirjanpitoIkkunoidenKautta)
{
    TestiDatajuuri juuri;
    AsennaDatajuuri(juuri.juuri());
    gPaakayttaja = true;
    RekisteroiKaikki();
    AlustaDatajuuri();
    KieliAlustaRuu();
    AlustaPvkKenttaTaulu();
    AsetaVersio();
    FontitAlusta();

    // The company list: "Luo uusi yritys", the name, the basic information.
    auto* yritykset = new formYritykset;
    yritykset->show();
    {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat
            .Kun<formLuoUusiYritys>([](formLuoUusiYritys* d) {
                QTest::keyClicks(d->textYrityksenNimi, QStringLiteral("Kivijalka Oy"));
                d->cmndOK->click();
            })
            .Kun<frmYrityksenPerustiedot>([](frmYrityksenPerustiedot* d) {
                EXPECT_EQ(d->txtTieto[0]->text(), QStringLiteral("Kivijalka Oy"));
                d->txtTieto[3]->setText(QStringLiteral("1234567-1"));
                d->txtTieto[4]->setText(QStringLiteral("Tampere"));
                d->cmdOK->click();
            });
        Nappi<QPushButton>(yritykset, "cmndLuoUusiYritys")->click();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    auto* kaudet = dynamic_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo")));
    ASSERT_NE(kaudet, nullptr);
    printf("yrityskansio %s\n", qPrintable(gYritysKansio));

    // A period from the "Osakeyhtiö" model.
    {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<formYhtiomuodosta>([](formYhtiomuodosta* d) {
            EXPECT_EQ(d->listYhtiomuoto->currentItem()->text(), QStringLiteral("Osakeyhtiö"));
            printf("tka %s wtr %s tiedosto %s\n", qPrintable(d->listTkaVuosi->currentItem()->text()),
                   qPrintable(d->listWtrVuosi->currentItem()->text()), qPrintable(d->textTiedostonNimi->text()));
            QTest::keyClicks(d->textTilikausi, QStringLiteral("2026"));
            QTest::keyClicks(d->textEkanPvknNimi, QStringLiteral("tammikuu"));
            d->cmndLuo->click();
        });
        Nappi<QPushButton>(kaudet, "cmndYhtiomuodosta")->click();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    QApplication::processEvents();
    for (QWidget* w : LadatutIkkunat()) printf("LADATTU %s\n", qPrintable(w->objectName()));
    auto* kirjaus = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
    ASSERT_NE(kirjaus, nullptr);
    ASSERT_NE(AvoinIstunto(), nullptr);
    printf("pvk %s\n", qPrintable(AvoinIstunto()->PvkTaulu()));
    DataGrid* grid = kirjaus->gridPaivakirja;
    Nappailija nappaile(grid);
    const bool kysyyEtaisyyden = !PvmEtaisyysRajoissa(QDate(2026, 1, 2), QDate::currentDate());
    const auto tulosta = [&] {
        for (qint64 i = 0;; ++i) {
            const qint64 a = RivinAvain(*AvoinIstunto(), i);
            if (a < 0) break;
            const PvkRivi r = LueRivi(*AvoinIstunto(), a);
            printf("RIVI %s|%s|%s|%s|%s|%s|%s|%s\n", qPrintable(r[kTositenumero].toString()), qPrintable(r[kPaivamaara].toString()),
                   qPrintable(r[kTositelaji].toString()), qPrintable(r[kSelite1].toString()), qPrintable(r[kDebet].toString()),
                   qPrintable(r[kKredit].toString()), qPrintable(r[kSumma].toString()), r[kTositenumero].isNull() ? "NULL" : "");
        }
        printf("grid rivi %d sarake %d lisays %d nro '%s' pvm '%s' %s virhe '%s'\n", grid->RiviIndeksi(), grid->Col(),
               grid->OllaanLisaysrivilla(), qPrintable(grid->Columns(0).Text()), qPrintable(grid->Columns(1).Text()),
               qPrintable(Tilapaneeli(panlEdistys)), qPrintable(Tilapaneeli(panlVirhe)));
    };
    // Before the keys: a click on the date cell of a row (its index), of the "*" row, or the print menu opened.
    constexpr int kEi = -1, kTahtirivi = -2, kValikko = -3;
    struct Askel {
        const char* mita;
        int ele;
        QString nappaimet;
        std::function<void(VuorovaikutusSkripti&)> vastaukset;
    };
    const auto valikko = [&](const char* nimi) {
        QMenu* m = kirjaus->findChild<QMenu*>(QString::fromLatin1(nimi));
        if (!m) for (QMenu* x : QApplication::activeWindow()->findChildren<QMenu*>()) if (x->objectName() == QLatin1String(nimi)) m = x;
        ASSERT_NE(m, nullptr) << nimi;
        m->popup(grid->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        m->hide();
        QApplication::processEvents();
    };
    const Askel askeleet[] = {
        {"osakepaaoma", kEi, "{TAB}2.1.2026{TAB 4}Osakepääoman maksu{TAB 2}1910{TAB}2000{TAB}2500{ENTER}",
         [&](VuorovaikutusSkripti& ui) { if (kysyyEtaisyyden) ui.Vastaa(vbCancel, QStringLiteral("Päiväys on yli 3 kk")); }},
        {"kateismyynti", kEi, "12.1.2026{TAB 4}Käteismyynti{TAB 2}1900{TAB}3000{TAB}1255{ENTER}", {}},
        {"ostot, lyhyempi pvm", kEi, "17.1.2026{TAB 4}Tavaraostot{TAB 2}4000{TAB}1910{TAB}502{ENTER}", {}}, // TEMP
        {"lehdet", kEi, "19.1.2026{TAB 4}Alan lehdet{TAB 2}7530{TAB}1910{TAB}110{ENTER}", {}}, // TEMP
        {"lasku a", kEi, "12.1.2026{TAB 4}Lasku 1001{TAB 2}1500{TAB}****{TAB}376,50{ENTER}", {}},
        {"lasku b", kEi, "{TAB 4}****{TAB}3000{TAB}251{ENTER}", {}},
        {"lasku c", kEi, "{TAB 5}3000{TAB}*{ENTER}", {}},
        {"5x2", kEi, "14.1.2026{TAB 4}Palvelumaksut{TAB 2}7700{TAB}1910{TAB}=5x2{ENTER}", {}},
        {"12,345", kEi, "15.1.2026{TAB 4}Vakuutus{TAB 2}7600{TAB}1910{TAB}12,345{ENTER}", {}},
        {"9999", kEi, "16.1.2026{TAB 4}Vuokra{TAB 2}9999{TAB}", {}},
        {"abc", kEi, "{BACKSPACE 4}abc{TAB}", [](VuorovaikutusSkripti& ui) { ui.PeruSyote(QStringLiteral("Perustetaan iskusana")); }},
        {"vuokra", kEi, "{BACKSPACE 3}7000{TAB}1910{TAB}800{ENTER}", {}},
        {"vuokran pvm", 9, "16.1.2026{ENTER}", {}},
        {"tahtirivi", kTahtirivi, "+{TAB}9{TAB}20.1.2026{TAB 4}Puhelin{TAB 2}7520{TAB}1910{TAB}62,75{ENTER}", {}}, // TEMP
        {"ennen valikkoa", kEi, "22.1.2026{TAB 4}Myynti pankkiin{TAB 2}1910{TAB}3000{TAB}627,50", {}},
        {"valikko", kValikko, "{ENTER}", {}},
        {"26", kEi, "26{TAB 4}Kirjanpito{TAB 2}7510{TAB}1910{TAB}251{ENTER}", {}},
        {"edustus", kEi, "30.1.2026{TAB 4}Edustus{TAB 2}7300{TAB}{TAB}40{ENTER}", {}},
    };
    for (const Askel& a : askeleet) {
        SCOPED_TRACE(a.mita);
        printf("--- %s\n", a.mita);
        SkriptatutVastaukset ui;
        if (a.vastaukset) a.vastaukset(*ui);
        if (a.ele >= 0 || a.ele == kTahtirivi) {
            const QModelIndex kohta = grid->model()->index(a.ele >= 0 ? a.ele : grid->model()->rowCount() - 1, kPaivamaara);
            grid->scrollTo(kohta);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(kohta).center());
            tulosta();
        }
        if (a.ele == kValikko) valikko("menuTulosta");
        nappaile(a.nappaimet);
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
        tulosta();
    }
    // The balance check names the unbalanced voucher.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Kopioidaanko leikepöydälle"));
        kirjaus->Valikko(QStringLiteral("menuMuokkaaDKerottavat"))->trigger();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
        tulosta();
    }
    {
        SkriptatutVastaukset ui;
        const QModelIndex kohta = grid->model()->index(grid->model()->rowCount() - 1, kPaivamaara);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(kohta).center());
        nappaile(QStringLiteral("{TAB 7}1900{TAB}*{ENTER}"));
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
        tulosta();
    }
    // Exit and start again.
    AsetaLopettaja([] {});
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio"));
        kirjaus->Valikko(QStringLiteral("menuTiedostoLopeta"))->trigger();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    UnloadaaKaikkiIkkunat();
    PuraPaaikkuna();
    QApplication::processEvents();
    for (QWidget* w : LadatutIkkunat()) printf("LADATTU %s\n", qPrintable(w->objectName()));
    yritykset = new formYritykset;
    yritykset->show();
    {
        SkriptatutVastaukset ui;
        Nappi<QPushButton>(yritykset, "cmndSiirryYritykseen")->click();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    kaudet = dynamic_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo")));
    ASSERT_NE(kaudet, nullptr);
    {
        SkriptatutVastaukset ui;
        Nappi<QPushButton>(kaudet, "cmndKirjaaYritysta")->click();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    QApplication::processEvents();
    for (QWidget* w : LadatutIkkunat()) printf("LADATTU %s\n", qPrintable(w->objectName()));
    {
        auto* pvkt = dynamic_cast<formYrityksenPvkt*>(LadattuIkkuna(QStringLiteral("formYrityksenPvkt")));
        ASSERT_NE(pvkt, nullptr);
        printf("valittu %s\n", qPrintable(pvkt->combPaivakirjat->currentText()));
        SkriptatutVastaukset ui;
        pvkt->cmndOK->click();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s\n", qPrintable(n.teksti));
    }
    QApplication::processEvents();
    kirjaus = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")));
    ASSERT_NE(kirjaus, nullptr);
    grid = kirjaus->gridPaivakirja;
    tulosta();
    Tallennin& tallennin = AsetaTallennin();
    for (const char* valinta : {"menuTulostaPaivakirjaPaperille", "menuTulostaPaakirjaPaperille", "menuTulostaSaldoluPaperille", "menuTslTasePaperi"}) {
        printf("=== %s\n", valinta);
        tallennin.Tyhjenna();
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        if (QString::fromLatin1(valinta) == QLatin1String("menuTslTasePaperi"))
            ui->ValitseAvattava(gYritysKansio + QStringLiteral("/Ki26.wtr"), QStringLiteral("tilinpäätösrunko"));
        if (QString::fromLatin1(valinta) == QLatin1String("menuTslTasePaperi"))
            ikkunat.Kun<formTpOtsikot>([](formTpOtsikot* d) { printf("tsl '%s' tase '%s'\n", qPrintable(d->textTslOtsikko->text()), qPrintable(d->textTaseOtsikko->text())); d->cmndOK->click(); });
        ikkunat.Kun<frmTulostin>([](frmTulostin* d) { printf("tulostin %s\n", qPrintable(d->lst->currentText())); d->cmdOK->click(); });
        kirjaus->Valikko(QString::fromLatin1(valinta))->trigger();
        for (const auto& n : ui->Naytetyt()) printf("NAYTETTY %s alku %s\n", qPrintable(n.teksti), qPrintable(n.alku));
        for (const TallennettuSivu& sivu : tallennin.Sivut())
            for (const QString& r : sivu.Rivit()) printf("| %s\n", qPrintable(r));
    }
    AsetaTulostin(nullptr);
    AsetaLopettaja({});
}

}  // namespace
