// The first month of a new limited company kept the way a user keeps it:
// through the real windows, the dialogs answered by script, the vouchers
// keyed by key events and mouse clicks into the journal grid. Each step
// checks what a bookkeeper checks: the voucher numbers, the journal's totals,
// the account balances, the result, the VAT figures and the restored rows.
// The expected figures are worked out by hand from the vouchers below.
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
#include "company/yritystaulukko.h"
#include "documents/johdongraafit.h"
#include "documents/johdonraportti.h"
#include "documents/prosvert.h"
#include "entry/formKirjaus.h"
#include "entry/solusaannot.h"
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "output/fontit.h"
#include "output/formTGtuloste.h"
#include "output/frmTulostin.h"
#include "periods/formYhtiomuodosta.h"
#include "periods/formYritysluettelo.h"
#include "periods/varmuusikkunat.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "shell/formMDI.h"
#include "shell/formYrityksenPvkt.h"
#include "shell/kaynnistys.h"
#include "shell/rekisteri.h"
#include "shell/vaihto.h"
#include "statements/formTpOtsikot.h"
#include "statements/formTpVertailu.h"
#include "vatreturn/formALVminne.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One journal row as the bookkeeper reads it: number, date, accounts, amount in cents.
struct Rivi {
    int nro;
    const char* pvm;
    const char* debet;
    const char* kredit;
    qint64 senttia;
};

QString Teksti(const Rivi& r)
{
    return QStringLiteral("%1 %2 %3/%4 %5")
        .arg(r.nro)
        .arg(QString::fromLatin1(r.pvm), QString::fromLatin1(r.debet), QString::fromLatin1(r.kredit))
        .arg(r.senttia);
}

// The open journal's rows in the same form, one a line; a row without a voucher number shows "NULL".
std::string PaivakirjanRivit()
{
    QStringList t;
    Kirjanpitoistunto& istunto = *AvoinIstunto();
    for (qint64 i = 0;; ++i) {
        const qint64 avain = RivinAvain(istunto, i);
        if (avain < 0) break;
        const PvkRivi r = LueRivi(istunto, avain);
        t << QStringLiteral("%1 %2 %3/%4 %5")
                 .arg(r[kTositenumero].isNull() ? QStringLiteral("NULL") : r[kTositenumero].toString(),
                      r[kPaivamaara].toString(), r[kDebet].toString(), r[kKredit].toString())
                 .arg(qRound64(r[kSumma].toDouble() * 100));
    }
    return t.join(QLatin1Char('\n')).toStdString();
}

std::string Tekstit(const std::vector<Rivi>& rivit)
{
    QStringList t;
    for (const Rivi& r : rivit) t << Teksti(r);
    return t.join(QLatin1Char('\n')).toStdString();
}

// The shipped files a new installation has in its data root.
void AsennaDatajuuri(const QString& juuri)
{
    const QDir lahde(QStringLiteral(TAMLOR_LAHDE_DATA));
    for (const QString& f : lahde.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(lahde.filePath(f), juuri + f)) << f.toStdString();
}

template <class T>
T* Ladattu(const char* nimi)
{
    return dynamic_cast<T*>(LadattuIkkuna(QString::fromLatin1(nimi)));
}

void Klikkaa(DataGrid* grid, int rivi, int sarake)
{
    const QModelIndex kohta = grid->model()->index(rivi, sarake);
    grid->scrollTo(kohta);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(kohta).center());
}

// The lines of every page printed on the recording printer since it was last emptied.
QStringList Tulostetut(Tallennin& t)
{
    QStringList rivit;
    for (const TallennettuSivu& s : t.Sivut()) rivit << s.Rivit();
    t.Tyhjenna();
    return rivit;
}

// The balance list line of an account.
QString SaldoluettelonRivi(const QStringList& rivit, const char* tili)
{
    for (const QString& r : rivit)
        if (r.startsWith(QString::fromLatin1(tili) + QLatin1Char(' '))) return r;
    return QStringLiteral("(ei riviä)");
}

// An account and its balance: with no opening balances the change of the
// month and the closing balance, the last two figures of its line.
struct Saldo {
    const char* tili;
    const char* saldo;
};

void TarkistaSaldoluettelo(const QStringList& rivit, const std::vector<Saldo>& saldot)
{
    for (const Saldo& s : saldot) {
        const QString loppu = QLatin1Char(' ') + QString::fromUtf8(s.saldo);
        const QString rivi = SaldoluettelonRivi(rivit, s.tili);
        EXPECT_TRUE(rivi.endsWith(loppu + loppu)) << rivi.toStdString() << " / " << s.saldo;
    }
}

void TarkistaRivit(const QStringList& rivit, const std::vector<const char*>& odotetut)
{
    for (const char* o : odotetut)
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(o))) << o << "\n" << rivit.join(QLatin1Char('\n')).toStdString();
}

// The company list's period list opens the period and the journal chooser its latest journal.
formKirjaus* AvaaTilikausi()
{
    auto* kaudet = Ladattu<formYritysluettelo>("formYritysluettelo");
    EXPECT_NE(kaudet, nullptr);
    if (!kaudet) return nullptr;
    {
        SkriptatutVastaukset ui;
        kaudet->findChild<QPushButton*>(QStringLiteral("cmndKirjaaYritysta"))->click();
    }
    auto* pvkt = Ladattu<formYrityksenPvkt>("formYrityksenPvkt");
    EXPECT_NE(pvkt, nullptr);
    if (!pvkt) return nullptr;
    EXPECT_EQ(pvkt->combPaivakirjat->currentText(), QStringLiteral("tammikuu"));
    {
        SkriptatutVastaukset ui;
        pvkt->cmndOK->click();
    }
    QApplication::processEvents();
    return Ladattu<formKirjaus>("formKirjaus");
}

// From the main window back to the period list; the backup offered on the way is declined.
void TilikausiluetteloonTakaisin()
{
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio"));
    Ladattu<formMDI>("formMDI")->menuYritysVaihdaTilikausi->trigger();
    QApplication::processEvents();
}

// The vouchers of January. Before its keys a step may click the date cell of
// a stored row (its index) or of the "*" row, open the print menu in the
// middle of a row, or run the balance check.
constexpr int kEi = -1, kTahtirivi = -2, kValikko = -3, kDkTarkistus = -4;

struct Askel {
    const char* mita;
    int ele;
    const char* nappaimet;
    std::function<void(VuorovaikutusSkripti&)> vastaukset;
    std::vector<Rivi> uudetRivit;  // the rows this step stores
    const char* valmisNro;         // the ready row at the end afterwards ("" = not checked)
    const char* valmisPvm;
    const char* dkEro;             // the status panel's voucher difference ("" = not checked)
    const char* virhe;             // the error panel
    const char* naytetty;          // a text that must have been shown ("" = none)
};

TEST(EnsimmainenKuukausi, KirjanpitoIkkunoidenKautta)
{
    TestiDatajuuri juuri;
    // Whatever happens below, the windows go and the program-wide state is
    // left as a fresh process has it, for the tests after this one.
    struct Siivous {
        ~Siivous()
        {
            SuljeTilikausi();
            UnloadaaKaikkiIkkunat();
            PuraPaaikkuna();
            QApplication::processEvents();
            AsetaTulostin(nullptr);
            AsetaLopettaja({});
            gPaakayttaja = false;
            gYritysTaulukko.clear();
            gTyovaihe.clear();
            gYrityksenNimi.clear();
            gTilikaudenNimi.clear();
            gYritysKansio.clear();
            gTyoKansio.clear();
            gTilikausiTietokanta.clear();
            gPvkTaulu.clear();
        }
    } siivous;
    AsennaDatajuuri(juuri.juuri());
    gPaakayttaja = true;
    RekisteroiKaikki();
    AlustaDatajuuri();
    KieliAlustaRuu();
    AlustaPvkKenttaTaulu();
    AsetaVersio();
    FontitAlusta();
    AsetaLopettaja([] {});
    Tallennin& tallennin = AsetaTallennin();

    // 1. The company list: "Luo uusi yritys", its name and basic information.
    auto* yritykset = new formYritykset;
    yritykset->show();
    {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat
            .Kun<formLuoUusiYritys>([](formLuoUusiYritys* d) {
                QTest::keyClicks(d->textYrityksenNimi, QStringLiteral("Kivijalka Oy"));
                EXPECT_EQ(d->textHakemistonNimi->text(), QStringLiteral("Kivij"));
                d->cmndOK->click();
            })
            .Kun<frmYrityksenPerustiedot>([](frmYrityksenPerustiedot* d) {
                EXPECT_EQ(d->txtTieto[0]->text(), QStringLiteral("Kivijalka Oy"));
                // A long name or e-mail address shows whole in its box.
                const QString pitka = QStringLiteral("kirjanpito@kivijalkarakennus.fi");
                for (QLineEdit* t : {d->txtTieto[0], d->txtTieto[3]})
                    EXPECT_GT(t->width(), t->fontMetrics().horizontalAdvance(pitka)) << t->width();
                QTest::keyClicks(d->txtTieto[3], QStringLiteral("1234567-1"));
                QTest::keyClicks(d->txtTieto[4], QStringLiteral("Tampere"));
                d->cmdOK->click();
            });
        yritykset->cmndLuoUusiYritys->click();
    }
    EXPECT_EQ(QFileInfo(gYritysKansio).fileName(), QStringLiteral("Kivij"));

    // 2. A period from the shipped "Osakeyhtiö" model, its first journal "tammikuu".
    ASSERT_NE(Ladattu<formYritysluettelo>("formYritysluettelo"), nullptr);
    {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<formYhtiomuodosta>([](formYhtiomuodosta* d) {
            EXPECT_EQ(d->listYhtiomuoto->currentItem()->text(), QStringLiteral("Osakeyhtiö"));
            EXPECT_EQ(d->listTkaVuosi->currentItem()->text(), QStringLiteral("2026"));
            EXPECT_EQ(d->textTiedostonNimi->text(), QStringLiteral("Ki26.qop"));
            QTest::keyClicks(d->textTilikausi, QStringLiteral("2026"));
            QTest::keyClicks(d->textEkanPvknNimi, QStringLiteral("tammikuu"));
            d->cmndLuo->click();
        });
        Ladattu<formYritysluettelo>("formYritysluettelo")
            ->findChild<QPushButton*>(QStringLiteral("cmndYhtiomuodosta"))
            ->click();
    }
    QApplication::processEvents();
    auto* kirjaus = Ladattu<formKirjaus>("formKirjaus");
    ASSERT_NE(kirjaus, nullptr);
    ASSERT_NE(AvoinIstunto(), nullptr);
    EXPECT_EQ(AvoinIstunto()->PvkTaulu(), QStringLiteral("pvk01_tammikuu"));
    DataGrid* grid = kirjaus->gridPaivakirja;

    // The new journal's first row waits on its date hint, which the first
    // voucher's date replaces.
    EXPECT_EQ(grid->Col(), kPaivamaara);
    EXPECT_EQ(grid->Text(), QStringLiteral("P.K.VVVV"));

    // 3. January keyed, one step a line: what is done, the click or menu
    // before the keys, the keys, the answers to the questions, the rows the
    // step stores, then the ready row at the end (number, date), the voucher
    // difference, the error panel and a text that must have been shown.
    // Amounts: "=5x2" is 10,00 and "12,345" rounds to 12,35; the invoice of
    // voucher 5 sells at 13,5 % and 10 %, its last row balanced by "*". A
    // whole date typed over the ready row's longer date replaces it; "26"
    // changes only its day. Today's date decides whether the dates of January
    // are more than three months away; the first such question is answered
    // "Peruuta", which switches the check off.
    const bool kysyyEtaisyyden = !PvmEtaisyysRajoissa(QDate(2026, 1, 2), QDate::currentDate());
    const Askel askeleet[] = {
        {"osakepääoma pankkiin", kEi, "2.1.2026{TAB 4}Osakepääoman maksu{TAB 2}1910{TAB}2000{TAB}2500{ENTER}",
         [&](VuorovaikutusSkripti& ui) { if (kysyyEtaisyyden) ui.Vastaa(vbCancel, QStringLiteral("Päiväys on yli 3 kk")); },
         {{1, "2.1.2026", "1910", "2000", 250000}}, "2", "2.1.2026", "DK-ero = 0,00", "", ""},
        {"käteismyynti", kEi, "12.1.2026{TAB 4}Käteismyynti{TAB 2}1900{TAB}3000{TAB}1255{ENTER}", {},
         {{2, "12.1.2026", "1900", "3000", 125500}}, "3", "12.1.2026", "DK-ero = 0,00", "", ""},
        {"tavaraostot, lyhyempi päivämäärä valmisrivin päälle", kEi,
         "7.1.2026{TAB 4}Tavaraostot{TAB 2}4000{TAB}1910{TAB}502{ENTER}", {},
         {{3, "7.1.2026", "4000", "1910", 50200}}, "4", "7.1.2026", "", "", ""},
        {"alan lehdet 10 %", kEi, "9.1.2026{TAB 4}Alan lehdet{TAB 2}7530{TAB}1910{TAB}110{ENTER}", {},
         {{4, "9.1.2026", "7530", "1910", 11000}}, "5", "9.1.2026", "", "", ""},
        {"lasku, ensimmäinen rivi", kEi, "12.1.2026{TAB 4}Lasku 1001{TAB 2}1500{TAB}****{TAB}337{ENTER}", {},
         {{5, "12.1.2026", "1500", "****", 33700}}, "5", "12.1.2026", "DK-ero = 337,00", "", ""},
        {"lasku, toinen rivi", kEi, "{TAB 4}****{TAB}3010{TAB}227,00{ENTER}", {},
         {{5, "12.1.2026", "****", "3010", 22700}}, "5", "12.1.2026", "DK-ero = 110,00", "", ""},
        {"lasku, tasaava tähti", kEi, "{TAB 5}3020{TAB}*{ENTER}", {},
         {{5, "12.1.2026", "****", "3020", 11000}}, "6", "12.1.2026", "DK-ero = 0,00", "", ""},
        {"summakieli =5x2", kEi, "14.1.2026{TAB 4}Palvelumaksut{TAB 2}7700{TAB}1910{TAB}=5x2{ENTER}", {},
         {{6, "14.1.2026", "7700", "1910", 1000}}, "7", "14.1.2026", "", "", ""},
        {"sentin osat 12,345", kEi, "15.1.2026{TAB 4}Vakuutus{TAB 2}7600{TAB}1910{TAB}12,345{ENTER}", {},
         {{7, "15.1.2026", "7600", "1910", 1235}}, "8", "15.1.2026", "", "", ""},
        {"tuntematon tili 9999 torjutaan", kEi, "16.1.2026{TAB 4}Vuokra{TAB 2}9999{TAB}", {}, {}, "", "", "",
         " Tiliä ei olemassa!!!", ""},
        {"tuntematon iskusana abc torjutaan", kEi, "{BACKSPACE 4}abc{TAB}",
         [](VuorovaikutusSkripti& ui) { ui.PeruSyote(QStringLiteral("Perustetaan iskusana")); }, {}, "", "", "",
         " Tiliä ei olemassa!!!", "Iskusanaa abc ei löydy."},
        {"vuokra oikealla tilillä", kEi, "{BACKSPACE 3}7000{TAB}1910{TAB}800{ENTER}", {},
         {{8, "16.1.2026", "7000", "1910", 80000}}, "9", "16.1.2026", "", "", ""},
        {"tallennetun rivin päivämäärä näpätään ja kirjoitetaan", 9, "16.1.2026{ENTER}", {}, {}, "", "", "", "", ""},
        {"rivi aloitetaan näpäyttämällä tähtiriviä", kTahtirivi,
         "20.1.2026{TAB 4}Puhelin{TAB 2}7520{TAB}1910{TAB}62,75{ENTER}", {},
         {{9, "20.1.2026", "7520", "1910", 6275}}, "10", "20.1.2026", "DK-ero = 0,00", "", ""},
        {"rivi kesken, sitten valikko", kEi, "22.1.2026{TAB 4}Myynti pankkiin{TAB 2}1910{TAB}3000{TAB}627,50", {}, {},
         "", "", "", "", ""},
        {"valikon jälkeen rivi loppuun", kValikko, "{ENTER}", {},
         {{10, "22.1.2026", "1910", "3000", 62750}}, "11", "22.1.2026", "DK-ero = 0,00", "", ""},
        {"päivän vaihto 26", kEi, "26{TAB 4}Kirjanpito{TAB 2}7510{TAB}1910{TAB}251{ENTER}", {},
         {{11, "26.1.2026", "7510", "1910", 25100}}, "12", "26.1.2026", "DK-ero = 0,00", "", ""},
        {"edustus, vastarivi unohtuu", kEi, "30.1.2026{TAB 4}Edustus{TAB 2}7300{TAB}{TAB}40{ENTER}", {},
         {{12, "30.1.2026", "7300", "****", 4000}}, "12", "30.1.2026", "DK-ero = 40,00", "", ""},
        {"täsmäytys varoittaa", kDkTarkistus, "",
         [](VuorovaikutusSkripti& ui) { ui.Vastaa(vbNo, QStringLiteral("Kopioidaanko leikepöydälle")); }, {}, "", "",
         "", "", "12  (40,00)"},
        {"vastarivi tähtiriviltä", kTahtirivi, "{TAB 7}1900{TAB}*{ENTER}", {},
         {{12, "30.1.2026", "****", "1900", 4000}}, "13", "30.1.2026", "DK-ero = 0,00", "", ""},
    };
    std::vector<Rivi> tammikuu;
    const auto aja = [&](const Askel& a) {
        SCOPED_TRACE(a.mita);
        SkriptatutVastaukset ui;
        if (a.vastaukset) a.vastaukset(*ui);
        if (a.ele >= 0) Klikkaa(grid, a.ele, kPaivamaara);
        if (a.ele == kTahtirivi) {
            Klikkaa(grid, grid->model()->rowCount() - 1, kPaivamaara);
            // The "*" row reached by the mouse is the ready row.
            EXPECT_TRUE(grid->OllaanLisaysrivilla());
            EXPECT_EQ(grid->Columns(kTositenumero).Text().toStdString(), std::to_string(a.uudetRivit.at(0).nro));
        }
        if (a.ele == kValikko) {
            // The print menu opened from the main window's menu bar in the
            // middle of a row stores nothing; one Esc gives the keys back to
            // the grid, where the row goes on.
            const std::string ennen = PaivakirjanRivit();
            const QString kesken = grid->Columns(kSumma).Text();
            QMenu* m = kirjaus->findChild<QMenu*>(QStringLiteral("menuTulosta"));
            ASSERT_NE(m, nullptr);
            QMenuBar* palkki = Paaikkuna()->menuBar();
            ASSERT_TRUE(palkki->actions().contains(m->menuAction()));
            QTest::mouseClick(palkki, Qt::LeftButton, {}, palkki->actionGeometry(m->menuAction()).center());
            QApplication::processEvents();
            EXPECT_TRUE(m->isVisible());
            EXPECT_EQ(PaivakirjanRivit(), ennen);
            QTest::keyClick(m, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(m->isVisible());
            EXPECT_EQ(palkki->activeAction(), nullptr);
            EXPECT_EQ(PaivakirjanRivit(), ennen);
            EXPECT_EQ(grid->Columns(kSumma).Text(), kesken);
        }
        if (a.ele == kDkTarkistus) kirjaus->Valikko(QStringLiteral("menuMuokkaaDKerottavat"))->trigger();
        Nappailija nappaile(grid);
        nappaile(QString::fromUtf8(a.nappaimet));
        // The rows this step stored, at the journal's end.
        tammikuu.insert(tammikuu.end(), a.uudetRivit.begin(), a.uudetRivit.end());
        const std::string rivit = PaivakirjanRivit();
        EXPECT_EQ(std::count(rivit.begin(), rivit.end(), '\n') + 1, std::ssize(tammikuu)) << rivit;
        if (!a.uudetRivit.empty()) {
            const std::string uudet = Tekstit(a.uudetRivit);
            EXPECT_EQ(rivit.substr(rivit.size() - std::min(rivit.size(), uudet.size())), uudet);
        }
        if (*a.valmisNro) {
            EXPECT_TRUE(grid->OllaanLisaysrivilla());
            EXPECT_EQ(grid->Columns(kTositenumero).Text().toStdString(), a.valmisNro);
            EXPECT_EQ(grid->Columns(kPaivamaara).Text().toStdString(), a.valmisPvm);
        }
        if (*a.dkEro) {
            EXPECT_EQ(Tilapaneeli(panlEdistys).toStdString(), a.dkEro);
        }
        EXPECT_EQ(Tilapaneeli(panlVirhe).toStdString(), a.virhe);
        if (*a.naytetty) {
            EXPECT_TRUE(ui->Naytettiin(QString::fromUtf8(a.naytetty))) << ui->Tekstit().join(QLatin1Char(0x0a)).toStdString();
        }
        TarkistaKuukausisaldot(*AvoinIstunto());
    };
    for (const Askel& a : askeleet) aja(a);

    // 4. The program ended and started again: the company, the period and its latest journal.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio"));
        kirjaus->Valikko(QStringLiteral("menuTiedostoLopeta"))->trigger();
    }
    EXPECT_EQ(AvoinIstunto(), nullptr);
    UnloadaaKaikkiIkkunat();
    PuraPaaikkuna();
    QApplication::processEvents();
    yritykset = new formYritykset;
    yritykset->show();
    {
        SkriptatutVastaukset ui;
        yritykset->cmndSiirryYritykseen->click();
    }
    kirjaus = AvaaTilikausi();
    ASSERT_NE(kirjaus, nullptr);
    grid = kirjaus->gridPaivakirja;
    EXPECT_EQ(PaivakirjanRivit(), Tekstit(tammikuu));
    TarkistaKuukausisaldot(*AvoinIstunto());

    // 5. The printouts of the month on the recording printer.
    const auto tulosta = [&](const char* valinta, std::function<void(VuorovaikutusSkripti&, Ikkunat&)> vastaukset = {}) {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        if (vastaukset) vastaukset(*ui, ikkunat);
        ikkunat.Kun<frmTulostin>([](frmTulostin* d) { d->cmdOK->click(); });
        tallennin.Tyhjenna();
        kirjaus->Valikko(QString::fromLatin1(valinta))->trigger();
        return Tulostetut(tallennin);
    };
    const auto tilinpaatos = [&] {
        return tulosta("menuTslTasePaperi", [](VuorovaikutusSkripti& ui, Ikkunat& ikkunat) {
            ikkunat.Kun<formTpOtsikot>([](formTpOtsikot* d) {
                EXPECT_EQ(d->textTslOtsikko->text(), QStringLiteral("1 - 31.1.2026"));
                d->cmndOK->click();
            });
            ui.ValitseAvattava(gYritysKansio + QStringLiteral("/Ki26.wtr"), QStringLiteral("tilinpäätösrunko"));
        });
    };
    {
        SCOPED_TRACE("päiväkirja");
        TarkistaRivit(tulosta("menuTulostaPaivakirjaPaperille"),
                      {"Debet yht. 6 507,60", "Kredit yht. -6 507,60", "Rivejä  15 kpl", "Vientejä  25 kpl",
                       "Tositteita  12 kpl"});
    }
    {
        SCOPED_TRACE("pääkirja");
        const QStringList rivit = tulosta("menuTulostaPaakirjaPaperille");
        const int pankki = rivit.indexOf(QStringLiteral("1910  Pankkitili                    "));
        ASSERT_GE(pankki, 0) << rivit.join('\n').toStdString();
        // Nine postings, then the sums: opening, debit, credit, change, closing.
        EXPECT_EQ(rivit.value(pankki + 11).toStdString(), "0,00 3 127,50 1 748,10 1 379,40 1 379,40");
        TarkistaRivit(rivit, {"Debet yhteensä: 0,00 6 507,60 4 719,50 4 719,50",
                              "Kredit yhteensä: 0,00 -6 507,60 -4 719,50 -4 719,50"});
    }
    {
        SCOPED_TRACE("saldoluettelo");
        const QStringList rivit = tulosta("menuTulostaSaldoluPaperille");
        TarkistaSaldoluettelo(rivit, {{"1500", "337,00"}, {"1900", "1 215,00"}, {"1910", "1 379,40"},
                                      {"2000", "-2 500,00"}, {"3000", "-1 882,50"}, {"3010", "-227,00"},
                                      {"3020", "-110,00"}, {"4000", "502,00"},
                                      {"7000", "800,00"}, {"7300", "40,00"}, {"7510", "251,00"},
                                      {"7520", "62,75"}, {"7530", "110,00"}, {"7600", "12,35"},
                                      {"7700", "10,00"}});
        TarkistaRivit(rivit, {"Debet yhteensä: 0,00 6 507,60 4 719,50 4 719,50"});
    }
    {
        SCOPED_TRACE("tuloslaskelma ja tase");
        TarkistaRivit(tilinpaatos(), {"LIIKEVAIHTO 2 219,50", "TILIKAUDEN VOITTO (TAPPIO) 431,40",
                                      "VASTAAVAA YHTEENSÄ 2 931,40", "VASTATTAVAA YHTEENSÄ 2 931,40"});
    }

    // 6. VAT: the gross entries corrected (one voucher per rate), the settlement
    // into the VAT payable account, and the periodic return of January.
    {
        SCOPED_TRACE("bruttokirjattujen ALV");
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tulostan ALV-kirjaustositteen"));
        kirjaus->Valikko(QStringLiteral("menuALVoikaiseBrutto"))->trigger();
        // 25,5 %: 3000 1 882,50 × 25,5 / 125,5, then 4000, 7510 and 7520 (502,00, 251,00, 62,75) likewise;
        // 13,5 %: 3010 227,00 × 13,5 / 113,5; 10 %: 3020 and 7530 110,00 × 10 / 110.
        for (const Rivi& r : std::vector<Rivi>{{13, "31.1.2026", "3000", "2461", 38250},
                                              {13, "31.1.2026", "1571", "4000", 10200},
                                              {13, "31.1.2026", "1571", "7510", 5100},
                                              {13, "31.1.2026", "1571", "7520", 1275},
                                              {14, "31.1.2026", "3010", "2462", 2700},
                                              {15, "31.1.2026", "3020", "2463", 1000},
                                              {15, "31.1.2026", "1573", "7530", 1000}})
            tammikuu.push_back(r);
        EXPECT_EQ(PaivakirjanRivit(), Tekstit(tammikuu));
        // The journal stands on its last row, where the next voucher goes.
        EXPECT_EQ(grid->RiviIndeksi(), std::ssize(tammikuu) - 1);
    }
    {
        SCOPED_TRACE("ALV-laskelmakirjaus");
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tulostan alv-laskelmakirjaustositteen"));
        kirjaus->Valikko(QStringLiteral("mnuALVlaskelmakirjaus2010"))->trigger();
        // 382,50 + 27,00 + 10,00 due less 165,75 + 10,00 deductible: 243,75 payable.
        for (const Rivi& r : std::vector<Rivi>{{16, "31.1.2026", "2461", "****", 38250},
                                              {16, "31.1.2026", "2462", "****", 2700},
                                              {16, "31.1.2026", "2463", "****", 1000},
                                              {16, "31.1.2026", "****", "1571", 16575},
                                              {16, "31.1.2026", "****", "1573", 1000},
                                              {16, "31.1.2026", "****", "2460", 24375}})
            tammikuu.push_back(r);
        EXPECT_EQ(PaivakirjanRivit(), Tekstit(tammikuu));
        EXPECT_EQ(grid->RiviIndeksi(), std::ssize(tammikuu) - 1);
        TarkistaKuukausisaldot(*AvoinIstunto());
    }
    {
        SCOPED_TRACE("kausiveroilmoitus");
        const QStringList rivit = tulosta("menuALVlaskelma2010tasta", [](VuorovaikutusSkripti& ui, Ikkunat& ikkunat) {
            ikkunat.Kun<formALVminne>([](formALVminne* d) {
                d->optPaperille->setChecked(true);
                d->cmndKylla->click();
            });
            ui.Syota(QStringLiteral("1009"), QStringLiteral("viitenumero"));
        });
        TarkistaRivit(rivit, {"Verokauden pituus   Kuukausi Verokausi   1 Vuosi   2026", "(24) 25,5 %:n vero 301 = 382,50",
                              "(14) 13,5 %:n vero 302 = 27,00", "10 %:n vero 303 = 10,00",
                              "Vero tavaroiden maahantuonneista EU:n ulkopuolelta 304 = 0,00",
                              "Vero tavaraostoista muista EU-maista 305 = 0,00",
                              "Vero palveluostoista muista EU-maista 306 = 0,00",
                              "Verokauden vähennettävä vero 307 = 175,75",
                              "Maksettava vero (+) / Palautukseen oikeuttava vero (-) 308 = 243,75",
                              "Viitenumero:  1009", "Eräpäivä:  12.3.2026", "Summa:  243,75"});
    }
    {
        SCOPED_TRACE("saldot ja tulos ALV-kirjausten jälkeen");
        TarkistaSaldoluettelo(tulosta("menuTulostaSaldoluPaperille"),
                              {{"1571", "0,00"}, {"1573", "0,00"}, {"1910", "1 379,40"}, {"2460", "-243,75"},
                               {"2461", "0,00"}, {"2462", "0,00"}, {"2463", "0,00"}, {"3000", "-1 500,00"},
                               {"3010", "-200,00"}, {"3020", "-100,00"}, {"4000", "400,00"}, {"7510", "200,00"},
                               {"7520", "50,00"}, {"7530", "100,00"}});
        // 1 800,00 net sales less 400 + 800 + 40 + 200 + 50 + 100 + 12,35 + 10 expenses;
        // 2 931,40 of cash, bank and receivables against 2 500,00 + 187,65 + 243,75.
        TarkistaRivit(tilinpaatos(), {"LIIKEVAIHTO 1 800,00", "TILIKAUDEN VOITTO (TAPPIO) 187,65",
                                      "VASTAAVAA YHTEENSÄ 2 931,40", "VASTATTAVAA YHTEENSÄ 2 931,40"});
    }

    {
        // The turnover row of the model's frame feeds the management
        // report's turnover graph and the percentage comparison.
        SCOPED_TRACE("liikevaihto kuvaajaan ja prosenttivertailuun");
        SkriptatutVastaukset ui;
        const QString runko = gYritysKansio + QStringLiteral("/Ki26.wtr");
        const JohdonAjo johto = LaskeJohdonRaportti(runko);
        const TpGraafiSarjat sarjat = JohdonGraafiPisteet(johto.runko, johto.taulukko, johto.R, johto.L, johto.N,
                                                          JohdonKuukausiNimet(AvoinIstunto()->db(), johto.N));
        ASSERT_FALSE(sarjat.liikevaihto.empty());
        EXPECT_EQ(sarjat.liikevaihto[0].sentit, 180000);
        ASSERT_FALSE(sarjat.tulos.empty());
        EXPECT_EQ(sarjat.tulos[0].sentit, 18765);
        const ProsAjo pros = LaskeProsenttiVertailu(runko);
        const int leveys = pros.L - 1;
        QStringList prosentit;
        for (int i = 1; i <= pros.R; ++i) {
            const QString t = pros.runko[i].Kerroin.trimmed();
            if (t == QLatin1String("vertailusumma") || t == QLatin1String("laske voitto/tappio"))
                prosentit << pros.taulukko(i, 2 * leveys).trimmed();
        }
        // 187,65 of 1 800,00 is 10,43 %.
        EXPECT_EQ(prosentit.join(QLatin1Char(' ')).toStdString(), "100,00 10,43");
        // No refusal ("En voinut laskea kautta A prosentteina liikevaihdostaan ...").
        EXPECT_FALSE(ui->Naytettiin(QStringLiteral("En voinut laskea"))) << ui->Tekstit().join(QLatin1Char('\n')).toStdString();
    }

    // 7. A packed backup from the period list, voucher 6 deleted, the backup restored.
    TilikausiluetteloonTakaisin();
    const QString usb = juuri.polku(QStringLiteral("usb"));
    QDir().mkpath(usb);
    {
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<frmVarmuusYhteinen>([&](frmVarmuusYhteinen* d) {
            d->optLevykkeelle->setChecked(true);
            d->txtArkistonKansio->setText(usb);
            d->cmdTeeVarmuuskopio->click();
        });
        Ladattu<formYritysluettelo>("formYritysluettelo")->findChild<QAction*>(QStringLiteral("menuTiedostoVarmuus"))->trigger();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Varmuuskopio tallennettiin tiedostoon ") + usb + QStringLiteral("/Ki26.qo_")));
    }
    kirjaus = AvaaTilikausi();
    ASSERT_NE(kirjaus, nullptr);
    grid = kirjaus->gridPaivakirja;
    EXPECT_EQ(PaivakirjanRivit(), Tekstit(tammikuu));
    {
        SCOPED_TRACE("tositteen poisto");
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Olet poistamassa tositteen 6"));
        Klikkaa(grid, 7, kSelite1);
        kirjaus->Valikko(QStringLiteral("menuMuokkaaPoistaTosite"))->trigger();
        std::vector<Rivi> ilman = tammikuu;
        ilman.erase(ilman.begin() + 7);
        EXPECT_EQ(PaivakirjanRivit(), Tekstit(ilman));
        TarkistaKuukausisaldot(*AvoinIstunto());
    }
    TilikausiluetteloonTakaisin();
    {
        SCOPED_TRACE("palautus");
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Jatketaanko"))
            .ValitseAvattava(usb + QStringLiteral("/Ki26.qo_"), QStringLiteral("Valitse palautettava tilikausi"))
            .Vastaa(vbNo, QStringLiteral("Palautanko tilinpäätösrungotkin"))
            .Vastaa(vbNo, QStringLiteral("Palautetaanko myös määrittelytiedostot"))
            .Vastaa(vbYes, QStringLiteral("Palautanko varmuuskopion sen päälle"));
        Ladattu<formYritysluettelo>("formYritysluettelo")
            ->findChild<QAction*>(QStringLiteral("menuTiedostoVarmuuspalautus"))
            ->trigger();
    }
    kirjaus = AvaaTilikausi();
    ASSERT_NE(kirjaus, nullptr);
    grid = kirjaus->gridPaivakirja;
    EXPECT_EQ(PaivakirjanRivit(), Tekstit(tammikuu));
    EXPECT_NE(PaivakirjanRivit().find("\n6 14.1.2026 7700/1910 1000\n"), std::string::npos);
    TarkistaKuukausisaldot(*AvoinIstunto());

    // 8. In the reopened period, its journal window maximised, a row started on
    // the "*" row after the VAT postings takes the number after theirs.
    AsetaIkkunanTila(kirjaus, vbMaximized);
    QApplication::processEvents();
    aja({"tähtiriviltä uudelleen avatussa", kTahtirivi, "31.1.2026{TAB 4}Pankkikulut{TAB 2}7700{TAB}1910{TAB}3,50{ENTER}",
         {}, {{17, "31.1.2026", "7700", "1910", 350}}, "18", "31.1.2026", "DK-ero = 0,00", "", ""});

    // The statement on screen opens over the maximised journal at the main
    // window's left edge, as wide as its inner area; the journal stays maximised.
    {
        SCOPED_TRACE("tilinpäätös ruudulle");
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<formTpOtsikot>([](formTpOtsikot* d) { d->cmndOK->click(); });
        ui->ValitseAvattava(gYritysKansio + QStringLiteral("/Ki26.wtr"), QStringLiteral("tilinpäätösrunko"));
        kirjaus->Valikko(QStringLiteral("menuTslTaseRuutu"))->trigger();
        QApplication::processEvents();
        auto* ruutu = Ladattu<formTGtuloste>("formTGtuloste");
        ASSERT_NE(ruutu, nullptr);
        QWidget* kehys = Kehysikkuna(ruutu);
        EXPECT_EQ(kehys->x(), 0);
        EXPECT_EQ(kehys->width(), Paaikkuna()->MdiAlue()->viewport()->width());
        EXPECT_EQ(IkkunanTila(ruutu), vbNormal);
        EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
        Kehysikkuna(ruutu)->close();
        QApplication::processEvents();
        EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
    }

    // The comparison statement on screen closes back to the journal as it
    // was: the frame window stays minimised and the journal's menus stay.
    {
        SCOPED_TRACE("tilinpäätöstulosteet ruudulle");
        SkriptatutVastaukset ui;
        Ikkunat ikkunat;
        ikkunat.Kun<formTpVertailu>([](formTpVertailu* d) {
            d->optRuutu->click();
            d->chkAlaKysy->setChecked(false);
            for (int k = 0; k < 8; ++k) d->textJarjestys[size_t(k)]->setText(k == 0 ? QStringLiteral("1") : QString());
            d->cmndOK->click();
        });
        ui->ValitseAvattava(gYritysKansio + QStringLiteral("/Ki26.wtr"), QStringLiteral("tilinpäätösrunko"));
        kirjaus->Valikko(QStringLiteral("menuTulostaTpVertailu"))->trigger();
        QApplication::processEvents();
        auto* ruutu = Ladattu<formTGtuloste>("formTGtuloste");
        ASSERT_NE(ruutu, nullptr);
        QWidget* runko = LadattuIkkuna(QStringLiteral("formTilirunko"));
        ASSERT_NE(runko, nullptr);
        EXPECT_EQ(IkkunanTila(runko), vbMinimized);
        // The main window not the active one at that moment (as it may be
        // just after the dialog closes).
        {
            QWidget muu;
            muu.show();
            QApplication::setActiveWindow(&muu);
            QApplication::processEvents();
            // Closed with its title bar's X.
            Kehysikkuna(ruutu)->close();
            QApplication::processEvents();
        }
        QApplication::setActiveWindow(Paaikkuna());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(IkkunanTila(runko), vbMinimized);
        EXPECT_EQ(IkkunanTila(kirjaus), vbMaximized);
        QWidget* aktiivinen = Paaikkuna()->AktiivinenLapsi();
        EXPECT_EQ(aktiivinen, kirjaus) << (aktiivinen ? aktiivinen->objectName().toStdString() : std::string("-"));
        QStringList valikot;
        for (QAction* a : Paaikkuna()->menuBar()->actions()) valikot << a->text();
        EXPECT_TRUE(valikot.contains(QStringLiteral("T&ulosta"))) << valikot.join(QLatin1Char(' ')).toStdString();
    }

    // The program ends.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio"));
        kirjaus->Valikko(QStringLiteral("menuTiedostoLopeta"))->trigger();
    }
    EXPECT_EQ(AvoinIstunto(), nullptr);
}

}  // namespace
