/*
 * Lets the user mark the journals of a tax period and pick the period length, then hands both to
 * the VAT return and the periodic calculation. Building the window fills the list from the company
 * folder and restores the saved options and marks. From then on the marks are row numbers into
 * that list, and every click changes them first and repaints afterwards. OK writes options and
 * marks back to the company folder; the two free functions at the end open the window, or set it
 * up unseen for the open journal, and read the result from it.
 */
#include "vatreturn/frmKausiveroPvkt.h"
#include "vatreturn/kausiverotiedot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tyotiedostot.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The name is appended with no separator, so the folder path has to end in one. Lataa reads the
// form state from here and cmndOK_Click writes it back.
QString kausvero() { return YritysKansioPolku() + QStringLiteral("kausvero.oma"); }

}  // namespace

frmKausiveroPvkt::frmKausiveroPvkt(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmKausiveroPvkt"));
    setWindowTitle(QStringLiteral("Kausiveroilmoitukseen otettavat päiväkirjat"));
    auto* asettelu = new QVBoxLayout(this);
    lablPaivakirjat = new QLabel(QStringLiteral("Päiväkirjat"), this);
    lablPaivakirjat->setObjectName(QStringLiteral("lablPaivakirjat"));
    asettelu->addWidget(lablPaivakirjat);
    grdPaivakirjat = new QTableWidget(0, 5, this);
    grdPaivakirjat->setObjectName(QStringLiteral("grdPaivakirjat"));
    grdPaivakirjat->setHorizontalHeaderLabels({QStringLiteral("Päiväys"), QStringLiteral("Kuukausi"), QStringLiteral("Tilikausi"),
                                               QStringLiteral("Tiedosto"), QStringLiteral("Taulukko")});
    grdPaivakirjat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPaivakirjat->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own selection is switched off because the marks live in valinta_ and are painted as
    // cell backgrounds; a second highlight would disagree with them.
    grdPaivakirjat->setSelectionMode(QAbstractItemView::NoSelection);
    grdPaivakirjat->horizontalHeader()->setStretchLastSection(true);
    asettelu->addWidget(grdPaivakirjat, 1);
    // Cell and row header clicks go through the same Merkitse. The modifier keys are read at click
    // time because neither signal carries them.
    connect(grdPaivakirjat, &QTableWidget::cellClicked, this,
            [this](int rivi, int) { Merkitse(rivi, QApplication::keyboardModifiers()); });
    connect(grdPaivakirjat->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int rivi) { Merkitse(rivi, QApplication::keyboardModifiers()); });

    auto* Frame1 = new QGroupBox(QStringLiteral("Ilmoitusjakso"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(Frame1);
    optKuukausi = new QRadioButton(QStringLiteral("kuukausi"), Frame1);
    optKuukausi->setObjectName(QStringLiteral("optKuukausi"));
    optVuosineljannes = new QRadioButton(QStringLiteral("vuosineljännes"), Frame1);
    optVuosineljannes->setObjectName(QStringLiteral("optVuosineljannes"));
    optVuosi = new QRadioButton(QStringLiteral("kalenterivuosi tai poronhoitovuosi"), Frame1);
    optVuosi->setObjectName(QStringLiteral("optVuosi"));
    for (auto* o : {optKuukausi, optVuosineljannes, optVuosi}) f->addWidget(o);
    // Defaults are set before Lataa runs at the end of the constructor, so that the saved form
    // state is read over them and not the other way round.
    optKuukausi->setChecked(true);
    asettelu->addWidget(Frame1);
    chkYhteenvetoMuistioon = new QCheckBox(QStringLiteral("Näytä ruudulla Muistiossa myös kuukausien yhteenlasku"), this);
    chkYhteenvetoMuistioon->setObjectName(QStringLiteral("chkYhteenvetoMuistioon"));
    chkYhteenvetoMuistioon->setChecked(true);
    asettelu->addWidget(chkYhteenvetoMuistioon);
    Label1 = new QLabel(QStringLiteral(
        "VINKKI: Päiväkirjavalintoja voit mustata taulukosta monta riviä kerrallaan. Mustaaminen/mustanpoisto tapahtuu "
        "näpäyttämällä hiirellä taulukon vasemmanpuoleisinta saraa. Pitämällä CTRL-näppäin pohjassa aiemmat valinnat "
        "säilyvät. Monta peräkkäistä riviä saat mustattua napsauttamalla ensimmäisellä halutulla rivillä "
        "vasemmanpuoleisinta saraa ja sitten SHIFT pohjassa viimeisen halutun rivin jotakin tavallista tekstisaraa."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    asettelu->addWidget(Label1);
    auto* napit = new QHBoxLayout;
    cmdValkaiseKaikki = new QPushButton(QStringLiteral("Valkaise kaikki"), this);
    cmdValkaiseKaikki->setObjectName(QStringLiteral("cmdValkaiseKaikki"));
    cmndOK = new QPushButton(QStringLiteral("&OK"), this);
    cmndOK->setObjectName(QStringLiteral("cmndOK"));
    cmndOK->setDefault(true);
    cmndPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmndPeruuta->setObjectName(QStringLiteral("cmndPeruuta"));
    for (auto* b : {cmdValkaiseKaikki, cmndOK, cmndPeruuta}) napit->addWidget(b);
    asettelu->addLayout(napit);
    connect(cmdValkaiseKaikki, &QPushButton::clicked, this, &frmKausiveroPvkt::cmdValkaiseKaikki_Click);
    connect(cmndOK, &QPushButton::clicked, this, &frmKausiveroPvkt::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &frmKausiveroPvkt::cmndPeruuta_Click);
    resize(720, 520);
    Lataa();
}

// The order matters: rivit_ is filled before the table, since row i of the table must be
// rivit_[i], and before the saved marks are read, since they are matched against that list.
// Painting comes last, when both cells and marks exist.
void frmKausiveroPvkt::Lataa()
{
    Suojaa(8440, QStringLiteral("frmKausiveroPvkt"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmKausiveroPvkt"));
        se_LueFormi(kausvero(), this);
        KielelleFormi(this);
        const QString kansio = YritysKansioPolku();
        QStringList ohitetut;
        rivit_ = LueKausiPaivakirjat(kansio, &ohitetut);
        PidaTyotiedosto(KirjoitaKauspvk(kansio, rivit_), this);
        grdPaivakirjat->setRowCount(int(rivit_.size()));
        for (int i = 0; i < int(rivit_.size()); ++i) {
            const KausiPvkRivi& r = rivit_[size_t(i)];
            const QStringList solut = {r.paivays.toString(QStringLiteral("d.M.yyyy")), r.kuukausi, r.tilikausi, r.tiedosto, r.taulukko};
            for (int s = 0; s < solut.size(); ++s) grdPaivakirjat->setItem(i, s, new QTableWidgetItem(solut[s]));
        }
        valinta_ = LueKausvali(kansio, rivit_);
        naytaMerkinnat();
        // Shortens the start of the title, "Kausiveroilmoitukseen" becoming "Veroilmoitukseen". It
        // has to follow KielelleFormi, which works on the form's texts.
        setWindowTitle(windowTitle().replace(QStringLiteral("Kausiv"), QStringLiteral("V")));
    });
}

// Shift marks from the anchor row to the clicked one and leaves the anchor in place, so a further
// Shift-click starts from the same row. Ctrl toggles one row, a plain click leaves just that row
// marked, and both move the anchor. With no anchor yet (-1), Shift is ignored and the click counts
// as one of the other two.
void frmKausiveroPvkt::Merkitse(int rivi, Qt::KeyboardModifiers napit)
{
    if (rivi < 0 || rivi >= int(rivit_.size())) return;
    if (napit & Qt::ShiftModifier && ankkuri_ >= 0) {
        valinta_.Vali(ankkuri_, rivi);
    } else if (napit & Qt::ControlModifier) {
        // A copy, because the marks are emptied and rebuilt below while v and loytyi are still in
        // use. With marks 5, 2, a Ctrl-click on 2 leaves 5; a Ctrl-click on 7 gives 5, 2, 7, the
        // new row going last.
        std::vector<int> v = valinta_.Valitut();
        const auto loytyi = std::find(v.begin(), v.end(), rivi);
        valinta_.Tyhjenna();
        for (int i : v)
            if (loytyi == v.end() || i != rivi) valinta_.Lisaa(i);
        if (loytyi == v.end()) valinta_.Lisaa(rivi);
        ankkuri_ = rivi;
    } else {
        valinta_.Tyhjenna();
        valinta_.Lisaa(rivi);
        ankkuri_ = rivi;
    }
    naytaMerkinnat();
}

void frmKausiveroPvkt::naytaMerkinnat()
{
    const auto& v = valinta_.Valitut();
    for (int i = 0; i < grdPaivakirjat->rowCount(); ++i) {
        const bool merkitty = std::find(v.begin(), v.end(), i) != v.end();
        for (int s = 0; s < grdPaivakirjat->columnCount(); ++s)
            if (auto* solu = grdPaivakirjat->item(i, s))
                solu->setBackground(merkitty ? palette().highlight() : palette().base());
    }
}

void frmKausiveroPvkt::ValitseVain(const QString& tiedosto, const QString& taulukko)
{
    // A journal missing from the list gives a negative index; the choice is then left empty and
    // the period option stays as it was.
    const int i = EtsiKausiPaivakirja(rivit_, tiedosto, taulukko);
    valinta_.Tyhjenna();
    if (i < 0) return;
    valinta_.Lisaa(i);
    optKuukausi->setChecked(true);
    naytaMerkinnat();
}

QChar frmKausiveroPvkt::Tyyppi() const
{
    if (optKuukausi->isChecked()) return QLatin1Char('K');
    if (optVuosineljannes->isChecked()) return QLatin1Char('Q');
    // The year is the fallback, so it is also the answer if no option is checked.
    return QLatin1Char('V');
}

void frmKausiveroPvkt::cmndOK_Click()
{
    Suojaa(8442, QStringLiteral("frmKausiveroPvkt"), QStringLiteral("cmndOK_Click"), [&] {
        if (valinta_.Valitut().empty()) {
            MsgBox(QStringLiteral("Valitse päiväkirjat mustaamalla taulukon vasemmanpuoleisimmasta valitsinsarakkeesta."));
            return;
        }
        // One question for each entry VanhatValinnat returns, so two old journals need two Yes
        // answers. No is the default button. Anything but Yes leaves the window open with nothing
        // saved.
        for (size_t n = 0; n < VanhatValinnat(rivit_, valinta_).size(); ++n)
            if (MsgBox(QStringLiteral("Tämän mallin mukaista ilmoitusta ei voi tehdä ennen vuotta 2010 olevista aineistoista.\n"
                                      "Olet valinnut ainakin yhden päiväkirjan, joka on aiempaa vuotta kuin 2010.\n"
                                      "Teetkö silti ilmoituksen? (esim. testausmielessä)"),
                       vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("Ilmoitus tehdään vuodesta 2010 alkaen")) != vbYes)
                return;
        se_TallennaFormi(kausvero(), this);
        TallennaKausvali(YritysKansioPolku(), rivit_, valinta_);
        Hyvaksy();
    });
}

void frmKausiveroPvkt::cmndPeruuta_Click() { Peru(); }

void frmKausiveroPvkt::cmdValkaiseKaikki_Click()
{
    // Clears the marks in memory only. The saved choice is rewritten by OK, which refuses an empty
    // one.
    valinta_.Tyhjenna();
    naytaMerkinnat();
}

std::optional<std::pair<std::vector<KausiveroPvk>, QChar>> ValitseKausiveroPaivakirjat(bool tasta, bool yhteenveto,
                                                                                      std::optional<int> jakso)
{
    // Drops an earlier instance so that the constructor reads the journals and saved options anew.
    Unload(QStringLiteral("frmKausiveroPvkt"));
    auto* w = new frmKausiveroPvkt;
    w->chkYhteenvetoMuistioon->setVisible(yhteenveto);
    if (tasta) {
        Kirjanpitoistunto* i = AvoinIstunto();
        if (!i) return std::nullopt;
        // The list is searched by bare file name, so the folder is cut from the session's path.
        w->ValitseVain(QFileInfo(i->Polku()).fileName(), i->PvkTaulu());
        // Must follow ValitseVain, which sets the month option when it finds the journal.
        if (jakso) w->AsetaJakso(*jakso);
        // The window is not shown on this path, so no button settles the cancel flag; it is
        // cleared here lest an earlier cancel be taken for this one.
        gPeruttu = 0;
    } else {
        w->Show(vbModal);
        if (gPeruttu) return std::nullopt;
    }
    return std::pair{w->Valitut(), w->Tyyppi()};
}

// Values other than 12 and 3 select the month.
void frmKausiveroPvkt::AsetaJakso(int jakso)
{
    (jakso == 12 ? optVuosi : jakso == 3 ? optVuosineljannes : optKuukausi)->setChecked(true);
}

std::optional<KausiveroValinta> ValitseKausiveroLaskelmalle(bool nayta, std::optional<int> jakso)
{
    // The pair itself is not used, just whether a choice was made; the details are read from the
    // window, which is still loaded. The period is left out of this call and set below, so that it
    // applies after a shown window too, overriding the option picked there.
    if (!ValitseKausiveroPaivakirjat(!nayta, nayta)) return std::nullopt;
    auto* w = qobject_cast<frmKausiveroPvkt*>(LadattuIkkuna(QStringLiteral("frmKausiveroPvkt")));
    if (!w) return std::nullopt;
    if (jakso) w->AsetaJakso(*jakso);
    KausiveroValinta v;
    // The whole list is copied, not just the marked rows, because v.valitut holds positions in it.
    for (const KausiPvkRivi& r : w->Rivit()) v.lista.push_back({r.tiedosto, r.taulukko, r.kuukausi});
    v.valitut = w->Valinta().Valitut();
    // The box keeps its checked state even when hidden, so nayta has to be tested as well.
    v.yhteenveto = nayta && w->chkYhteenvetoMuistioon->isChecked();
    KausiveroAjonValinta& ajo = KausiveroAjo();
    ajo.tyyppi = w->Tyyppi();
    ajo.listanJarjestyksessa.clear();
    // Walks the list instead of the marks to get list order: marking row 4 and then row 1 gives
    // valitut 4, 1 but listanJarjestyksessa rows 1, 4.
    for (int i = 0; i < int(v.lista.size()); ++i)
        if (std::find(v.valitut.begin(), v.valitut.end(), i) != v.valitut.end()) ajo.listanJarjestyksessa.push_back(v.lista[i]);
    return v;
}
