/*
 * Lets the user pick cost centres, a range of months, a statement frame and a destination, and
 * runs the comparison from those choices. KustpNopea drives it: it collects the centres in use,
 * shows the window modally, reads the answers through Valinnat while the window still exists, and
 * passes them to KustpVertailu. The window keeps the chosen rows in jarjestys_, updated by the
 * list's selection signal, and both the checks in cmdOK_Click and the result are built on it.
 * Month choices are list positions that stand for journal serials, position 0 being serial 1.
 */
#include "statements/frmKustpVertailu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "output/sivulohkot.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpedistys.h"
#include "statements/tptarkistus.h"
#include "statements/tpvertailu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <type_traits>

// Read when the window opens and written by an accepted OK, so the fields return as they were last
// used. The choice of centres does not: the constructor sets it afresh each time.
QString KustpVerTiedosto() { return YrityksenTiedosto(QStringLiteral("kustpver.oma")); }

namespace {
const QString kModuuli = QStringLiteral("frmKustpVertailu");

// Creates a named control and sets its text if one is given. QComboBox has no setText, so the call
// must be left out at compile time for that type; an ordinary if would not compile.
template <class T>
T* Luo(QWidget* w, const char* nimi, const QString& teksti = QString())
{
    T* k = LuoKontrolli<T>(w, QString::fromLatin1(nimi));
    if constexpr (!std::is_same_v<T, QComboBox>)
        if (!teksti.isEmpty()) k->setText(teksti);
    return k;
}
}  // namespace

// The signals are connected before any data is loaded, because jarjestys_ is filled only by the
// selection handler: centres selected before the connection would be missing from it.
frmKustpVertailu::frmKustpVertailu(const QStringList& paikat, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKustpVertailu"));
    setWindowTitle(QStringLiteral("Kustannuspaikkojen tuloslaskelmat ja taseet"));
    auto* a = new QHBoxLayout(this);
    auto* vasen = new QVBoxLayout;
    lblOhje = Luo<QLabel>(this, "lblOhje",
                          QStringLiteral("Mustaa ne kustannuspaikat, jotka haluat mukaan vertailuun. Mustaaminen/mustanpoisto "
                                         "tapahtuu näpäyttämällä hiiren vasempaa painiketta taulukon vasemmanpuoleisimmassa "
                                         "sarakkeessa. Pidä CTRL-näppäintä pohjassa, niin aiemmin mustatut pysyvät. Voit "
                                         "käyttää myös viereisiä painikkeita."));
    lblOhje->setWordWrap(true);
    vasen->addWidget(lblOhje);
    grdValinta = LuoKontrolli<QListWidget>(this, QStringLiteral("grdValinta"));
    grdValinta->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdValinta->addItems(paikat);
    vasen->addWidget(grdValinta);
    auto* mv = new QHBoxLayout;
    cmdMustaaKaikki = Luo<QPushButton>(this, "cmdMustaaKaikki", QStringLiteral("&Mustaa kaikki"));
    cmdValkaiseKaikki = Luo<QPushButton>(this, "cmdValkaiseKaikki", QStringLiteral("&Valkaise kaikki"));
    mv->addWidget(cmdMustaaKaikki);
    mv->addWidget(cmdValkaiseKaikki);
    vasen->addLayout(mv);
    a->addLayout(vasen);

    auto* g = new QGridLayout;
    lstKuusta = Luo<QComboBox>(this, "lstKuusta");
    lstKuuhun = Luo<QComboBox>(this, "lstKuuhun");
    txtTilirunko = Luo<QLineEdit>(this, "txtTilirunko");
    cmdSelaaTilirunko = Luo<QPushButton>(this, "cmdSelaaTilirunko", QStringLiteral("&Selaa..."));
    txtOtsikko = Luo<QLineEdit>(this, "txtOtsikko");
    txtOtsTuloslaskelma = Luo<QLineEdit>(this, "txtOtsTuloslaskelma");
    txtOtsTase = Luo<QLineEdit>(this, "txtOtsTase");
    txtYhteensaSana = Luo<QLineEdit>(this, "txtYhteensaSana", QStringLiteral("yhteensä"));
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Kuusta"), this), r, 0);
    g->addWidget(lstKuusta, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Kuuhun"), this), r, 0);
    g->addWidget(lstKuuhun, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Tilinpäätösrunko"), this), r, 0);
    g->addWidget(txtTilirunko, r, 1);
    g->addWidget(cmdSelaaTilirunko, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Otsikko"), this), r, 0);
    g->addWidget(txtOtsikko, r++, 1);
    // This caption stands alone on its row as the heading of the two fields under it, hence the
    // row number advances without a field.
    g->addWidget(new QLabel(QStringLiteral("Jakson otsikko"), this), r++, 0);
    g->addWidget(new QLabel(QStringLiteral("Otsikko tuloslaskelma"), this), r, 0);
    g->addWidget(txtOtsTuloslaskelma, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Otsikko tase"), this), r, 0);
    g->addWidget(txtOtsTase, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Yhteensä-sana"), this), r, 0);
    g->addWidget(txtYhteensaSana, r++, 1);
    chkTileittain = Luo<QCheckBox>(this, "chkTileittain", QStringLiteral("Erittely tileittäin"));
    chkVainTuloslaskelma = Luo<QCheckBox>(this, "chkVainTuloslaskelma", QStringLiteral("Vain tuloslaskelma"));
    chkEiGraafeja = Luo<QCheckBox>(this, "chkEiGraafeja", QStringLiteral("Ei tulosteta graafeja"));
    for (QCheckBox* c : {chkTileittain, chkVainTuloslaskelma, chkEiGraafeja}) g->addWidget(c, r++, 0, 1, 2);
    auto* tulosta = new QGroupBox(QStringLiteral("Tulosta"), this);
    auto* tv = new QVBoxLayout(tulosta);
    optPaperille = Luo<QRadioButton>(tulosta, "optPaperille", QStringLiteral("Paperille"));
    optRuutuMuistio = Luo<QRadioButton>(tulosta, "optRuutuMuistio", QStringLiteral("Ruudulle Muistioon"));
    optLeikeTab = Luo<QRadioButton>(tulosta, "optLeikeTab", QStringLiteral("Leikepöydälle (tab)"));
    for (QRadioButton* o : {optPaperille, optRuutuMuistio, optLeikeTab}) tv->addWidget(o);
    // Gives the group a choice even when no settings have been stored yet.
    optPaperille->setChecked(true);
    g->addWidget(tulosta, r++, 0, 1, 3);
    auto* napit = new QHBoxLayout;
    cmdOK = Luo<QPushButton>(this, "cmdOK", QStringLiteral("&OK"));
    cmdPeruuta = Luo<QPushButton>(this, "cmdPeruuta", QStringLiteral("&Peruuta"));
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    g->addLayout(napit, r++, 0, 1, 3);
    a->addLayout(g);

    // The chosen centres keep the order in which they were chosen.
    connect(grdValinta, &QListWidget::itemSelectionChanged, this, [this] {
        // First the rows that were chosen before and still are, in their old order, then the new
        // ones in list order. Example: with {4, 1} chosen, dropping 4 and adding 0 and 2 gives {1}
        // and then {1, 0, 2}. The numbers are list rows, which stay valid because the list is
        // filled once, in the constructor.
        std::vector<int> uusi;
        for (int i : jarjestys_)
            if (grdValinta->item(i)->isSelected()) uusi.push_back(i);
        for (int i = 0; i < grdValinta->count(); ++i)
            if (grdValinta->item(i)->isSelected() && std::find(uusi.begin(), uusi.end(), i) == uusi.end())
                uusi.push_back(i);
        jarjestys_ = uusi;
    });
    connect(cmdMustaaKaikki, &QPushButton::clicked, this,
            [this] { Suojaa(507, kModuuli, QStringLiteral("cmdMustaaKaikki_Click"), [&] { MustaaKaikki(); }); });
    connect(cmdValkaiseKaikki, &QPushButton::clicked, this, [this] {
        Suojaa(7261, kModuuli, QStringLiteral("cmdValkaiseKaikki_Click"), [&] { grdValinta->clearSelection(); });
    });
    connect(cmdSelaaTilirunko, &QPushButton::clicked, this, [this] {
        Suojaa(7260, kModuuli, QStringLiteral("cmdSelaaTilirunko_Click"), [&] {
            const QString p = fe_AvaaTiedosto(QStringLiteral("?") + OletusTilirunko(),
                                              KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                                              KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
            // A cancelled selection gives an empty name and keeps the present frame; a chosen file
            // must also pass the company's file check before it is taken.
            if (!p.isEmpty() && SaakoAvataYrityksenTiedoston(p)) txtTilirunko->setText(p);
        });
    });
    // Changing either month rewrites both period headings, so a heading typed by hand lasts only
    // until the next change of month.
    connect(lstKuusta, &QComboBox::currentIndexChanged, this, [this] { AsetaPvmOtsikotKustP(); });
    connect(lstKuuhun, &QComboBox::currentIndexChanged, this, [this] { AsetaPvmOtsikotKustP(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmKustpVertailu::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmKustpVertailu::cmdPeruuta_Click);

    // The order matters. The company name goes in before the settings file is read, so that a
    // stored heading can replace it, and the month lists are filled before it, since a choice can
    // be restored only in a list that has its items. The headings come last, from the months
    // finally in force.
    Suojaa(7255, kModuuli, QStringLiteral("Form_Load"), [&] {
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - frmKustpVertailu"));
        txtOtsikko->setText(gYrityksenNimi);
        AsetaKuut();
        se_LueFormi(KustpVerTiedosto(), this);
        // A frame named in the company's settings: this company's or a shared model.
        TyhjennaVieraatPolut(gYritysKansio, {{txtTilirunko, TallennetunPolunKaytto::Luku}});
        // Must follow the path check, which may just have emptied the field; it also covers a
        // first use without stored settings.
        if (txtTilirunko->text().isEmpty()) txtTilirunko->setText(OletusTilirunko());
        MustaaKaikki();
        // The entry for postings without a cost centre starts unselected if the list has it. The
        // user can still add it, and it then goes last in the order.
        const auto ilman = grdValinta->findItems(KustpaikattomatNimi(), Qt::MatchExactly);
        if (!ilman.isEmpty()) ilman.first()->setSelected(false);
        AsetaPvmOtsikotKustP();
    });
    resize(820, 480);
}

// Each row selected fires the selection handler, so rows already chosen keep their places and the
// others follow in list order: with only row 3 chosen before, the order becomes 3, 0, 1, 2, 4 and
// so on.
void frmKustpVertailu::MustaaKaikki()
{
    Suojaa(7259, kModuuli, QStringLiteral("MustaaKaikki"), [&] {
        for (int i = 0; i < grdValinta->count(); ++i) grdValinta->item(i)->setSelected(true);
    });
}

// Fills both month lists with the same journals and preselects the whole range, from the first to
// the last.
void frmKustpVertailu::AsetaKuut()
{
    Suojaa(7258, kModuuli, QStringLiteral("AsetaKuut"), [&] {
        // Filling would otherwise fire the heading update repeatedly with half-filled lists; the
        // constructor calls it once at the end instead.
        const QSignalBlocker e1(lstKuusta), e2(lstKuuhun);
        lstKuusta->clear();
        lstKuuhun->clear();
        auto db = Tietokanta::Avaa(gTilikausiTietokanta, true);
        int k = 0;
        // Listed while the serials run without a gap.
        for (const QString& t : PaivakirjaTaulut(*db)) {
            // Stopping at the first gap keeps list position + 1 equal to the serial, which the
            // headings and Valinnat rely on. With serials 1, 2, 3 and 5 only three are listed; if
            // 5 were added it would sit at position 3 and be read as serial 4.
            if (PvkSarjaNumero(t) != k + 1) break;
            lstKuusta->addItem(PvkNayttonimi(t));
            lstKuuhun->addItem(PvkNayttonimi(t));
            ++k;
        }
        lstKuusta->setCurrentIndex(0);
        lstKuuhun->setCurrentIndex(lstKuuhun->count() - 1);
    });
}

// Makes the headings of the income statement and the balance sheet from the chosen months. With an
// empty list, or when no dates are found, the fields keep their present text.
void frmKustpVertailu::AsetaPvmOtsikotKustP()
{
    Suojaa(20220119, QStringLiteral("frmKustPVertailu"), QStringLiteral("AsetaPvmOtsikotKustP"), [&] {
        const int a = lstKuusta->currentIndex(), b = lstKuuhun->currentIndex();
        if (a < 0 || b < 0) return;
        const QString eka = lstKuusta->currentText(), vika = lstKuuhun->currentText();
        const TpPvmOtsikko o = TpVertailuPvmOtsikko(gTilikausiTietokanta, a + 1, b + 1);
        if (!o.loytyi) return;
        // A single month is named once and a range by its ends. With positions 0 and 2, serials 1
        // and 3 are asked; if the months are named A and C and the date heading is X, the result
        // is "X (A - C)", and without a date heading just "A - C". For position 0 in both lists it
        // is "X (A)".
        const QString nimet = a == b ? eka : eka + QStringLiteral(" - ") + vika;
        txtOtsTuloslaskelma->setText(o.otsikko.isEmpty() ? nimet : o.otsikko + QStringLiteral(" (") + nimet + QLatin1Char(')'));
        txtOtsTase->setText(o.loppuTeksti);
    });
}

// Names in the order in which the centres were chosen, not in the order of the list.
QStringList frmKustpVertailu::Valitut() const
{
    QStringList v;
    for (int i : jarjestys_) v << grdValinta->item(i)->text();
    return v;
}

// Copies the choices out of the controls, so the result can be used without the window. It checks
// nothing; cmdOK_Click has done that before the window was accepted.
KustpVertailuValinnat frmKustpVertailu::Valinnat() const
{
    KustpVertailuValinnat v;
    v.paikat = Valitut();
    // Positions count from 0 and journal serials from 1.
    v.kuusta = lstKuusta->currentIndex() + 1;
    v.kuuhun = lstKuuhun->currentIndex() + 1;
    v.runko = txtTilirunko->text();
    // The clipboard is what remains when neither of the other two is checked. KustpNopea compares
    // this word to decide whether printing must be started.
    v.kohde = optPaperille->isChecked()     ? QStringLiteral("paperi")
              : optRuutuMuistio->isChecked() ? QStringLiteral("ruutumuistio")
                                             : QStringLiteral("leiketab");
    v.tileittain = chkTileittain->isChecked();
    v.vainTsl = chkVainTuloslaskelma->isChecked();
    // The box asks to leave the graphs out, the field tells whether to make them.
    v.graafit = !chkEiGraafeja->isChecked();
    v.otsikko = txtOtsikko->text();
    v.kausiOtsikko = txtOtsTuloslaskelma->text();
    v.yhteensa = txtYhteensaSana->text();
    return v;
}

// Each failed check shows its message and returns before Hyvaksy, so the window stays open for
// correction. The settings are stored only after all the checks, so a refused input does not
// replace the stored one.
void frmKustpVertailu::cmdOK_Click()
{
    Suojaa(7256, kModuuli, QStringLiteral("cmdOK_Click"), [&] {
        gTpGridiJako = 0;
        if (jarjestys_.empty()) {
            MsgBox(QStringLiteral("Valitse mustaamalla haluamasi kustannuspaikat."));
            return;
        }
        // The limit concerns paper alone: nine centres are refused there but accepted for the
        // screen and the clipboard.
        if (jarjestys_.size() > 8 && optPaperille->isChecked()) {
            MsgBox(QStringLiteral("Paperille mahtuu enintään 8 kustannuspaikkaa kerrallaan. Ota tulosteet useammassa "
                                  "erässä paperille tai tulosta ne leikepöydälle, jonne mahtuu rajattomasti sarakkeita."));
            return;
        }
        if (!fe_OnkoTiedosto(txtTilirunko->text())) {
            MsgBox(QStringLiteral("Tilinpäätösrunkoa '") + txtTilirunko->text() +
                   QStringLiteral("' ei löydy. Tarkista polku ja nimi."));
            txtTilirunko->setFocus();
            return;
        }
        // Unlike in the setting window of frmKustp.cpp, the result is not tested: the report is
        // run even if the settings were not stored.
        se_TallennaFormi(KustpVerTiedosto(), this);
        Hyvaksy();
    });
}

void frmKustpVertailu::cmdPeruuta_Click()
{
    Suojaa(7257, kModuuli, QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
}

// Shows the window and runs the report. It ends without one if the user cancels or if starting the
// print returns false.
void KustpNopea()
{
    // The report of a failure names the step reached and the files.
    QString vaihe;
    // Each call replaces the previous step, so the text tells the last point reached. Suojaa gets
    // a pointer to it, and vaihe is declared outside the guarded block so that it still exists
    // when a failure is reported.
    auto aseta = [&](const char* v) {
        vaihe = QString::fromLatin1(v) + QStringLiteral(", gTilikausiTietokanta: ") + gTilikausiTietokanta;
    };
    aseta("1");
    Suojaa(7252, QStringLiteral("Kustannuspaikka"), QStringLiteral("KustpNopea"), [&] {
        Kirjanpitoistunto* ist = AvoinIstunto();
        // With a journal open, its serial is passed as the last one to search for centres: serial
        // 4 gives 4. Without a session or an open journal 99 is passed instead.
        const int viimeinen = ist && ist->PvkAuki() ? PvkSarjaNumero(ist->PvkTaulu()) : 99;
        aseta("2");
        const QStringList paikat = KustpKaytossa(gTilikausiTietokanta, viimeinen);
        aseta("6");
        auto* w = new frmKustpVertailu(paikat);
        w->Show(vbModal);
        // Unloads the window on every way out from here on: cancelling, a print that was not
        // started, an exception or the normal end. It must not happen earlier, as Valinnat still
        // reads the controls after Show has returned.
        struct Pois {
            frmKustpVertailu* w;
            ~Pois() { Unload(w); }
        } pois{w};
        // A shared flag, so it is read right after the modal window closes, before other code can
        // change it.
        if (gPeruttu != 0) return;
        const KustpVertailuValinnat v = w->Valinnat();
        // Only paper needs the print to be started; the other destinations go straight to the
        // report.
        if (v.kohde == QLatin1String("paperi") && !fe_AloitaTulostus()) return;
        aseta("19");
        KustpVertailu(v, gTilikausiTietokanta);
        PoistaEdistyspalkki();
    }, &vaihe);
}
