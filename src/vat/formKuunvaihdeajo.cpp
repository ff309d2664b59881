/*
 * Builds the modal window for the month-end run's choices, fills it from saved settings and the
 * open journal, and passes the choices on as one plain record. Building creates each control with
 * default texts, then Alusta overlays the stored values; it runs again at every showing, so the
 * stored values win over what was left in the fields. A run button copies the fields into the
 * record with Valinnat and gives it to the run together with a callback. That callback writes the
 * print orders back, saves the form and closes the window, so cancelling saves nothing.
 * NaytaKuunvaihdeajo wraps all this in a temporary print job name and needs an open journal.
 */
#include "vat/formKuunvaihdeajo.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/tilinavaus.h"
#include "output/sivulohkot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/rivittyvanappi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "vat/negalv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNimi = QStringLiteral("formKuunvaihdeajo");

// Formats an amount for an edit field with two decimals and a decimal comma, without thousands
// separators: 1234.5 becomes "1234,50". Only an exact zero gives an empty field, so 0.004 still
// shows as "0,00".
QString NegAlvTekstina(double arvo)
{
    return arvo == 0 ? QString() : QString::number(arvo, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Several control pointers have no initial value in the class, so each one must be assigned here
// before Alusta or Valinnat reads it. The controls belong to their Qt parents and are not deleted
// by hand.
formKuunvaihdeajo::formKuunvaihdeajo(Kirjanpitoistunto& istunto, QWidget* parent) : Lomake(parent), istunto_(istunto)
{
    setObjectName(kNimi);
    setWindowTitle(QStringLiteral("Kuunvaihdeajo"));
    // Makes a named edit field. Fields of one array share the same object name and are told apart
    // only by their index; 0 is a real index, so -1 stands for "no index".
    auto kentta = [](QWidget* isa, const QString& nimi, int indeksi = -1) {
        auto* t = new QLineEdit(isa);
        t->setObjectName(nimi);
        if (indeksi >= 0) AsetaKontrollinIndeksi(t, indeksi);
        return t;
    };

    // The printouts: label, order, copies.
    auto* taulukko = new QGroupBox(QStringLiteral("Tulosteet"), this);
    taulukko->setObjectName(QStringLiteral("fraTulosteet"));
    auto* t = new QGridLayout(taulukko);
    auto* jarjOtsikko = new QLabel(QStringLiteral("Tulostus- järjestys"), taulukko);
    jarjOtsikko->setWordWrap(true);
    t->addWidget(jarjOtsikko, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("Kappaletta"), taulukko), 0, 2);
    // Grid row 0 holds the column headings, so printout i sits on row i + 1. The three check boxes
    // below continue from kKvTulosteita + 1.
    for (int i = 0; i < kKvTulosteita; ++i) {
        const size_t u = static_cast<size_t>(i);
        lblTuloste[u] = new QLabel(QString::fromUtf8(KvTulosteet()[u].ikkunassa), taulukko);
        lblTuloste[u]->setObjectName(QStringLiteral("lblTuloste"));
        AsetaKontrollinIndeksi(lblTuloste[u], i);
        textJarj[u] = kentta(taulukko, QStringLiteral("textJarj"), i);
        // Default order is the listed order: index 0 gets "1", index 1 gets "2". It stands until
        // saved choices replace it.
        textJarj[u]->setText(QString::number(i + 1));
        textKpl[u] = kentta(taulukko, QStringLiteral("textKpl"), i);
        // The first eight printouts (indexes 0 to 7) default to one copy; the later ones start
        // empty.
        textKpl[u]->setText(i <= 7 ? QStringLiteral("1") : QString());
        // Width follows the font: room for five digits plus 12 pixels for the frame and margins.
        for (QLineEdit* k : {textJarj[u], textKpl[u]}) k->setMaximumWidth(k->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        t->addWidget(lblTuloste[u], i + 1, 0);
        t->addWidget(textJarj[u], i + 1, 1);
        t->addWidget(textKpl[u], i + 1, 2);
    }
    chkTarkistaTilit = new QCheckBox(QStringLiteral("Tarkista tilien saldoja (ks. Muokkaa|Tarkista kassa, ep, sotu, alv)"),
                                     taulukko);
    chkTarkistaTilit->setObjectName(QStringLiteral("chkTarkistaTilit"));
    t->addWidget(chkTarkistaTilit, kKvTulosteita + 1, 0, 1, 3);
    chkEiTositelajiPaivakirjaa =
        new QCheckBox(QStringLiteral("Päiväkirja ei tositelajeittain, vaikka tositelaji olisi käytössä"), taulukko);
    chkEiTositelajiPaivakirjaa->setObjectName(QStringLiteral("chkEiTositelajiPaivakirjaa"));
    t->addWidget(chkEiTositelajiPaivakirjaa, kKvTulosteita + 2, 0, 1, 3);
    // The long caption wraps, so the window fits the screen's width.
    chkEiAlvLaskelmaaEnnenKansilehtea = new RivittyvaRuksi(taulukko);
    chkEiAlvLaskelmaaEnnenKansilehtea->setText(
        QStringLiteral("älä tulosta alv-laskelmaa ennen kansilehteä, jos se on määritetty tulostumaan kuunvaihdeajoon"));
    chkEiAlvLaskelmaaEnnenKansilehtea->setObjectName(QStringLiteral("chkEiAlvLaskelmaaEnnenKansilehtea"));
    t->addWidget(chkEiAlvLaskelmaaEnnenKansilehtea, kKvTulosteita + 3, 0, 1, 3);
    t->setRowStretch(kKvTulosteita + 4, 1);

    // The frame, the cover title and the statements' headings.
    auto* oikea = new QVBoxLayout;
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Tilinpäätösrunko"), this), 0, 0);
    textTilirunko = kentta(this, QStringLiteral("textTilirunko"));
    g->addWidget(textTilirunko, 0, 1);
    cmndSelaa = new QPushButton(QStringLiteral("&Selaa ..."), this);
    cmndSelaa->setObjectName(QStringLiteral("cmndSelaa"));
    g->addWidget(cmndSelaa, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Otsikko"), this), 1, 0);
    textOtsikko = kentta(this, QStringLiteral("textOtsikko"));
    g->addWidget(textOtsikko, 1, 1, 1, 2);
    oikea->addLayout(g);

    auto* otsikot = new QGroupBox(QStringLiteral("Taseen ja tuloslaskelman otsikot"), this);
    otsikot->setObjectName(QStringLiteral("fraOtsikot"));
    auto* o = new QGridLayout(otsikot);
    txtSivunOtsikko = kentta(otsikot, QStringLiteral("txtSivunOtsikko"));
    textTslOtsikko = kentta(otsikot, QStringLiteral("textTslOtsikko"));
    textTaseOtsikko = kentta(otsikot, QStringLiteral("textTaseOtsikko"));
    o->addWidget(new QLabel(QStringLiteral("Sivun otsikko"), otsikot), 0, 0);
    o->addWidget(txtSivunOtsikko, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Tuloslaskelma"), otsikot), 1, 0);
    o->addWidget(textTslOtsikko, 1, 1);
    o->addWidget(new QLabel(QStringLiteral("Tase"), otsikot), 2, 0);
    o->addWidget(textTaseOtsikko, 2, 1);
    oikea->addWidget(otsikot);

    auto* pros = new QGroupBox(QStringLiteral("Prosenttivertailun otsikot"), this);
    pros->setObjectName(QStringLiteral("fraProsenttivertailu"));
    auto* p = new QGridLayout(pros);
    txtPvSivunOtsikko = kentta(pros, QStringLiteral("txtPvSivunOtsikko"));
    p->addWidget(new QLabel(QStringLiteral("Sivun otsikko"), pros), 0, 0);
    p->addWidget(txtPvSivunOtsikko, 0, 1, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Tuloslaskelma"), pros), 1, 1);
    p->addWidget(new QLabel(QStringLiteral("Tase"), pros), 1, 2);
    const char* const rivit[] = {"tämä kuukausi", "tämä kuukausi %", "tilikauden alusta", "tilikauden alusta %"};
    for (int r = 0; r < 4; ++r) {
        const size_t u = static_cast<size_t>(r);
        p->addWidget(new QLabel(QString::fromUtf8(rivit[r]), pros), r + 2, 0);
        textPvTslOtsikko[u] = kentta(pros, QStringLiteral("textPvTslOtsikko"), r);
        textPvTaseOtsikko[u] = kentta(pros, QStringLiteral("textPvTaseOtsikko"), r);
        // Rows 1 and 3 are the percentage columns and get fixed headings. Rows 0 and 2 are left
        // empty at this point.
        if (r == 1 || r == 3) {
            textPvTslOtsikko[u]->setText(QStringLiteral("% liikevaihdosta"));
            textPvTaseOtsikko[u]->setText(QStringLiteral("% taseen loppusummasta"));
        }
        p->addWidget(textPvTslOtsikko[u], r + 2, 1);
        p->addWidget(textPvTaseOtsikko[u], r + 2, 2);
    }
    oikea->addWidget(pros);

    auto* neg = new QHBoxLayout;
    neg->addWidget(new QLabel(QStringLiteral("Edellisen kuun negatiivinen alv ilman miinusmerkkiä"), this));
    txtEdNegAlv = kentta(this, QStringLiteral("txtEdNegAlv"));
    neg->addWidget(txtEdNegAlv);
    oikea->addLayout(neg);

    // The company facts of the cover sheet.
    auto* tiedot = new QGroupBox(QStringLiteral("Kansilehden perustiedot"), this);
    tiedot->setObjectName(QStringLiteral("fraPerustiedot"));
    auto* f = new QGridLayout(tiedot);
    f->addWidget(new QLabel(QStringLiteral("Tulostetaanko kansilehteen?"), tiedot), 0, 2);
    // Company facts are numbered from 1. The arrays have one element more than there are facts,
    // and element 0 stays null, so every loop over them must start at 1. The number also serves as
    // the grid row, below the heading on row 0.
    for (int i = 1; i <= kKvPerustietoja; ++i) {
        const size_t u = static_cast<size_t>(i);
        lblOtsikko[u] = new QLabel(tiedot);
        lblOtsikko[u]->setObjectName(QStringLiteral("lblOtsikko"));
        AsetaKontrollinIndeksi(lblOtsikko[u], i);
        txtTieto[u] = kentta(tiedot, QStringLiteral("txtTieto"), i);
        chkTulostetaanPerustieto[u] = new QCheckBox(tiedot);
        chkTulostetaanPerustieto[u]->setObjectName(QStringLiteral("chkTulostetaanPerustieto"));
        AsetaKontrollinIndeksi(chkTulostetaanPerustieto[u], i);
        f->addWidget(lblOtsikko[u], i, 0);
        f->addWidget(txtTieto[u], i, 1);
        f->addWidget(chkTulostetaanPerustieto[u], i, 2);
    }
    oikea->addWidget(tiedot);

    cmndOK = new QPushButton(QStringLiteral("&OK"), this);
    cmndOK->setObjectName(QStringLiteral("cmndOK"));
    // Makes Enter in the dialog press this button.
    cmndOK->setDefault(true);
    cmdIlmanKansilehtea = new QPushButton(QStringLiteral("Ilman kansilehteä"), this);
    cmdIlmanKansilehtea->setObjectName(QStringLiteral("cmdIlmanKansilehtea"));
    cmdKansilehti = new QPushButton(QStringLiteral("Vain kansilehti"), this);
    cmdKansilehti->setObjectName(QStringLiteral("cmdKansilehti"));
    cmndPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmndPeruuta->setObjectName(QStringLiteral("cmndPeruuta"));
    auto* napit = new QHBoxLayout;
    napit->addStretch();
    for (QPushButton* b : {cmndOK, cmdIlmanKansilehtea, cmdKansilehti, cmndPeruuta}) napit->addWidget(b);

    auto* runko = new QHBoxLayout;
    runko->addWidget(taulukko);
    runko->addLayout(oikea);
    auto* a = new QVBoxLayout(this);
    a->addLayout(runko);
    a->addLayout(napit);

    connect(cmndOK, &QPushButton::clicked, this, &formKuunvaihdeajo::cmndOK_Click);
    connect(cmdIlmanKansilehtea, &QPushButton::clicked, this, &formKuunvaihdeajo::cmdIlmanKansilehtea_Click);
    connect(cmdKansilehti, &QPushButton::clicked, this, &formKuunvaihdeajo::cmdKansilehti_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formKuunvaihdeajo::cmndPeruuta_Click);
    connect(cmndSelaa, &QPushButton::clicked, this, &formKuunvaihdeajo::cmndSelaa_Click);
    // Nearly a laptop screen tall: the contents scroll where the screen is lower.
    VieritettavaSisalto(this);

    // The order matters. The form's fixed texts are translated first; the window name is appended
    // to the title only afterwards, so it is not part of the text to translate. The fact labels
    // are still empty at that stage, so their headings are translated one by one as they are set.
    Suojaa(7306, kNimi, QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - ") + kNimi);
        for (int i = 1; i <= kKvPerustietoja; ++i)
            lblOtsikko[static_cast<size_t>(i)]->setText(KielelleRuu(KvPerustiedonOtsikko(i)));
        Alusta();
    });
}

// Called from the constructor and again at every showing, so it must be repeatable. The saved form
// is read first because the steps after it deliberately overwrite some fields with current values.
void formKuunvaihdeajo::Alusta()
{
    // Without a settings file the fields keep what they hold: the constructor's defaults on the
    // first call.
    if (fe_OnkoTiedosto(KuunvaihdeajonAsetukset())) se_LueFormi(KuunvaihdeajonAsetukset(), this);
    // The fact texts come from their own file under keys such as "txtTieto(1)", replacing whatever
    // the saved form put in these fields. The tick boxes beside them are not touched here.
    for (int i = 1; i <= kKvPerustietoja; ++i)
        txtTieto[static_cast<size_t>(i)]->setText(
            fe_LueAsetus(KvPerustiedosto(), QString(), QStringLiteral("txtTieto(%1)").arg(i)));
    // The amount is taken from the open journal, not from the saved form, and a zero leaves the
    // field empty.
    txtEdNegAlv->setText(NegAlvTekstina(NegAlvLue(istunto_)));
    AsetaPvmOtsikotTslTase(this, istunto_.PvkTaulu());
    textTilirunko->setText(OletusTilirunkoTava(istunto_.Polku()));
    textOtsikko->setText(PvkNayttonimi(istunto_.PvkTaulu()));
    // A printout whose layer has not registered it cannot be chosen.
    for (int i = 0; i < kKvTulosteita; ++i) {
        const size_t u = static_cast<size_t>(i);
        // Set in both directions, so a row disabled by one call is enabled again if the printout
        // has become available by the next. Disabling only stops editing: Valinnat still copies
        // the row's texts.
        const bool kaytossa = KvTulosteKaytettavissa(i);
        lblTuloste[u]->setEnabled(kaytossa);
        textJarj[u]->setEnabled(kaytossa);
        textKpl[u]->setEnabled(kaytossa);
    }
}

void formKuunvaihdeajo::showEvent(QShowEvent* e)
{
    // Every showing starts from the saved choices, with the page headings
    // back to the company name.
    Suojaa(7305, kNimi, QStringLiteral("Form_Activate"), [&] {
        Alusta();
        // Must follow Alusta, which reads the saved form and would otherwise have the last word on
        // these two headings.
        txtSivunOtsikko->setText(gYrityksenNimi);
        txtPvSivunOtsikko->setText(gYrityksenNimi);
    });
    Lomake::showEvent(e);
}

// Takes a snapshot of the fields as raw text, with no trimming, number conversion or checking. It
// is returned by value, so a run can change its copy without altering what the window shows.
KuunvaihdeajonValinnat formKuunvaihdeajo::Valinnat() const
{
    KuunvaihdeajonValinnat v;
    for (size_t i = 0; i < kKvTulosteita; ++i) {
        v.jarjestys[i] = textJarj[i]->text();
        v.kappaleet[i] = textKpl[i]->text();
    }
    v.tilirunko = textTilirunko->text();
    v.otsikko = textOtsikko->text();
    v.sivunOtsikko = txtSivunOtsikko->text();
    v.tslOtsikko = textTslOtsikko->text();
    v.taseOtsikko = textTaseOtsikko->text();
    v.pvSivunOtsikko = txtPvSivunOtsikko->text();
    for (size_t r = 0; r < 4; ++r) {
        v.pvTslOtsikot[r] = textPvTslOtsikko[r]->text();
        v.pvTaseOtsikot[r] = textPvTaseOtsikko[r]->text();
    }
    v.edNegAlv = txtEdNegAlv->text();
    // Starts at 1 because element 0 of the control arrays is null; element 0 of the record keeps
    // its initial value.
    for (size_t i = 1; i <= kKvPerustietoja; ++i) {
        v.tieto[i] = txtTieto[i]->text();
        v.tulostaTieto[i] = chkTulostetaanPerustieto[i]->isChecked();
    }
    v.eiAlvLaskelmaaEnnenKansilehtea = chkEiAlvLaskelmaaEnnenKansilehtea->isChecked();
    v.tarkistaTilit = chkTarkistaTilit->isChecked();
    v.eiTositelajiPaivakirjaa = chkEiTositelajiPaivakirjaa->isChecked();
    return v;
}

// Shared by the two buttons that start the whole run; `kansilehti` tells whether the cover sheet
// is included.
void formKuunvaihdeajo::Aja(bool kansilehti)
{
    KuunvaihdeajonValinnat v = Valinnat();
    // The callback refers to the local `v`, so it may be called only before this function returns.
    // It shows the orders as `v` holds them at that moment, then saves; the save reads the
    // controls, so it has to come after the copying. If the callback is not called, nothing is
    // saved and the window is not accepted.
    AjaKuunvaihdeajo(istunto_, v, kansilehti, [this, &v] {
        for (size_t i = 0; i < kKvTulosteita; ++i) textJarj[i]->setText(v.jarjestys[i]);
        se_TallennaFormi(KuunvaihdeajonAsetukset(), this);
        Hyvaksy();
    });
}

void formKuunvaihdeajo::cmndOK_Click() { Aja(true); }
void formKuunvaihdeajo::cmdIlmanKansilehtea_Click() { Aja(false); }

// Prints the cover sheet alone, with the same sequence on acceptance as Aja: orders back to the
// fields, save, close.
void formKuunvaihdeajo::cmdKansilehti_Click()
{
    KuunvaihdeajonValinnat v = Valinnat();
    TulostaVainKansilehti(istunto_, v, [this, &v] {
        for (size_t i = 0; i < kKvTulosteita; ++i) textJarj[i]->setText(v.jarjestys[i]);
        se_TallennaFormi(KuunvaihdeajonAsetukset(), this);
        Hyvaksy();
    });
}

void formKuunvaihdeajo::cmndPeruuta_Click()
{
    Suojaa(807, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

// Browsing starts from the current frame path, or from the working folder when the field is empty.
// A cancelled dialog gives an empty path and leaves the field as it was; a chosen file must also
// pass SaakoAvataYrityksenTiedoston before it is accepted.
void formKuunvaihdeajo::cmndSelaa_Click()
{
    Suojaa(705, kNimi, QStringLiteral("cmndSelaa_Click"), [&] {
        const QString nykyinen = textTilirunko->text();
        const QString kansio = nykyinen.isEmpty() ? gTyoKansio : nykyinen;
        const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse tilinpäätösrunko")), kansio,
                                                KielelleRuu(QStringLiteral("Tilinpäätösrungot (*.wtr)|*.wtr||")));
        // The path keeps its case: another case names another file here.
        if (!polku.isEmpty() && SaakoAvataYrityksenTiedoston(polku)) textTilirunko->setText(polku);
    });
}

void NaytaKuunvaihdeajo()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    // Without a session or an open journal nothing is shown, and the print job name has not yet
    // been touched.
    if (!istunto || !istunto->PvkAuki()) return;
    Tulostin& p = Printer();
    // Read before the new name is set, since this is the value to restore.
    const QString vanhaNimi = p.DocumentName();
    const QString nimi = KuunvaihdeajonTyonNimi(*istunto);
    // An empty name leaves the printer's present job name in force.
    if (!nimi.isEmpty()) p.AsetaDocumentName(nimi);
    // Restores the job name in a destructor, so it happens on every way out of the function,
    // including an exception thrown while the window is up.
    struct NimiTakaisin {
        QString nimi;
        ~NimiTakaisin() { Printer().AsetaDocumentName(nimi); }
    } takaisin{vanhaNimi};
    // Every showing reads the saved choices again, so nothing is lost by
    // making the window anew; it never outlives the session it was made for.
    QPointer<formKuunvaihdeajo> ikkuna = new formKuunvaihdeajo(*istunto);
    ikkuna->Show(vbModal);
    // The pointer turns null if the window was already destroyed during the modal showing; in that
    // case there is nothing left to unload.
    if (ikkuna) Unload(ikkuna.data());
}

void RekisteroiKuunvaihdeajo()
{
    // The handler captures nothing and looks up the open session only when invoked, so the action
    // can be registered before any journal is open. Its text argument is ignored.
    AsetaToiminto(QStringLiteral("formKuunvaihdeajo"), [](const QString&) { NaytaKuunvaihdeajo(); });
}
