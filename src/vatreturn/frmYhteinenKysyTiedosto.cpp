/*
 * Asks where a VAT return file is to be written and with which options, and hands the answer to
 * the caller as an optional value. Two free functions each build the dialog, put their proposals
 * in its fields, show it modally and read the fields once it has closed; the global gPeruttu tells
 * them whether the user cancelled. The constructor restores the saved settings first, so the
 * proposals set afterwards win over any saved names. Going on checks the names, creates the
 * sending folder and saves the form before the dialog is accepted.
 */
#include "vatreturn/frmYhteinenKysyTiedosto.h"

#include "common/globals.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tiedostotoimet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The company folder is asked for at each call, so the settings follow the company. No separator
// is added, so the folder path has to end in one.
QString ilmoitin() { return YritysKansioPolku() + QStringLiteral("ilmoitin.oma"); }

}  // namespace

frmYhteinenKysyTiedosto::frmYhteinenKysyTiedosto(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmYhteinenKysyTiedosto"));
    auto* asettelu = new QVBoxLayout(this);
    auto nimeta = [](QWidget* w, const char* nimi) { w->setObjectName(QString::fromLatin1(nimi)); };
    lblOhje = new QLabel(QStringLiteral("Ohje:"), this);
    nimeta(lblOhje, "lblOhje");
    lblOhje->setWordWrap(true);
    lblTiedosto = new QLabel(QStringLiteral("Tehdään sama aineisto myös TYVI-lähettämistä varten nimelle:"), this);
    nimeta(lblTiedosto, "lblTiedosto");
    txtTiedosto = new QLineEdit(this);
    nimeta(txtTiedosto, "txtTiedosto");
    cmdSelaa = new QPushButton(QStringLiteral("&Selaa..."), this);
    nimeta(cmdSelaa, "cmdSelaa");
    Label2 = new QLabel(QStringLiteral("Vinkki: Menee kätevästi varmuuskopiolevylle, jos tarkenne on .oma"), this);
    nimeta(Label2, "Label2");
    Label1 = new QLabel(QStringLiteral("Luodaan yrityksen kansioon tiedosto:"), this);
    nimeta(Label1, "Label1");
    lblFirmanPolku = new QLabel(this);
    nimeta(lblFirmanPolku, "lblFirmanPolku");
    txtTiedostoVarmKop = new QLineEdit(this);
    nimeta(txtTiedostoVarmKop, "txtTiedostoVarmKop");
    chkALValarajahuojennus = new QCheckBox(QStringLiteral("Tulostetaan ALV:n alarajahuojennus tähän kausiveroilmoitukseen "
                                                          "(syötä valikossa ALV | ALV-alarajahuojennus)"), this);
    nimeta(chkALValarajahuojennus, "chkALValarajahuojennus");
    cboALValarajahuojennus = new QComboBox(this);
    nimeta(cboALValarajahuojennus, "cboALValarajahuojennus");
    chkMaksuperusteinenAlv = new QCheckBox(QStringLiteral("Maksuperusteinen alv (337:1)"), this);
    nimeta(chkMaksuperusteinenAlv, "chkMaksuperusteinenAlv");
    chkTiedostonimiLeikepoydalle = new QCheckBox(QStringLiteral("Kopioidaan ilmoitustiedoston nimi leikepöydälle, josta voit liittää "
                                                                "sen Ilmoittimen tekstikenttään"), this);
    nimeta(chkTiedostonimiLeikepoydalle, "chkTiedostonimiLeikepoydalle");
    // Ticked before se_LueFormi below, so this is the starting value and a saved choice can
    // replace it. The same holds for the browser box.
    chkTiedostonimiLeikepoydalle->setChecked(true);
    chkKaynnistaIlmoitin = new QCheckBox(QStringLiteral("Käynnistetään Ilmoitin nettiselaimeen"), this);
    nimeta(chkKaynnistaIlmoitin, "chkKaynnistaIlmoitin");
    chkKaynnistaIlmoitin->setChecked(true);
    Frame1 = new QGroupBox(QStringLiteral("Aion lähettää tämän tiedoston verohallintoon siten, että se on perillä..."), this);
    nimeta(Frame1, "Frame1");
    auto* f = new QVBoxLayout(Frame1);
    // The two buttons share Frame1 as their parent, which in Qt makes them exclusive: checking one
    // clears the other.
    opt2017 = new QRadioButton(QStringLiteral("1.1.2017 tai myöhemmin"), Frame1);
    nimeta(opt2017, "opt2017");
    opt2016 = new QRadioButton(QStringLiteral("ennen 22.12.2016 klo 16:30"), Frame1);
    nimeta(opt2016, "opt2016");
    Label3 = new QLabel(QStringLiteral("Vinkki: Verohallinto ei vastaanota 23.-31.12.2016 perille saapuneita aineistoja"), Frame1);
    nimeta(Label3, "Label3");
    f->addWidget(opt2017);
    f->addWidget(opt2016);
    f->addWidget(Label3);
    cmdJatka = new QPushButton(QStringLiteral("&Jatka"), this);
    nimeta(cmdJatka, "cmdJatka");
    cmdJatka->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    nimeta(cmdPeruuta, "cmdPeruuta");

    asettelu->addWidget(lblOhje);
    asettelu->addWidget(lblTiedosto);
    auto* rivi = new QHBoxLayout;
    rivi->addWidget(txtTiedosto, 1);
    rivi->addWidget(cmdSelaa);
    asettelu->addLayout(rivi);
    asettelu->addWidget(Label2);
    asettelu->addWidget(Label1);
    auto* rivi2 = new QHBoxLayout;
    rivi2->addWidget(lblFirmanPolku);
    rivi2->addWidget(txtTiedostoVarmKop, 1);
    asettelu->addLayout(rivi2);
    // The list type is spelled out because the pointers are of different classes; the compiler
    // could not deduce one common element type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{chkALValarajahuojennus, cboALValarajahuojennus, chkMaksuperusteinenAlv,
                                                     chkTiedostonimiLeikepoydalle, chkKaynnistaIlmoitin, Frame1})
        asettelu->addWidget(w);
    auto* napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdJatka);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    // Connected before the settings are restored, so a tick that changes during the restore
    // already updates the reason box.
    connect(chkALValarajahuojennus, &QCheckBox::toggled, this, &frmYhteinenKysyTiedosto::chkALValarajahuojennus_Click);
    connect(cmdSelaa, &QPushButton::clicked, this, &frmYhteinenKysyTiedosto::cmdSelaa_Click);
    connect(cmdJatka, &QPushButton::clicked, this, &frmYhteinenKysyTiedosto::cmdJatka_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmYhteinenKysyTiedosto::cmdPeruuta_Click);

    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmYhteinenKysyTiedosto ") + gVersio);
    // The position of a row is its meaning: Valinnat returns the index as the reason number, so
    // row 3 has to be the text that begins with "3". Row 0 stands for no reason given. A new
    // reason can only go in at the place of its own number.
    cboALValarajahuojennus->addItems(
        {QStringLiteral("(en ilmoita kenttää 336 alarajahuojennuksen hakemisen syy)"),
         QStringLiteral("1 - haen, koska kyseessä on tilikauden viimeinen verokausi"),
         QStringLiteral("2 - haen, koska kyseessä on kalenterivuoden viimeinen neljännes"),
         QStringLiteral("3 - haen, koska alv-velvollisuuteni on päättynyt tällä verokaudella"),
         QStringLiteral("4 - haen, koska alarajahuojennuksen ilmoittaminen päättyy 31.12.2024. Kyseessä ei ole tilikauteni viimeinen verokausi")});
    cboALValarajahuojennus->setCurrentIndex(0);
    chkALValarajahuojennus_Click();
    // Any names restored here last only until the opening functions write their proposals over
    // them; what carries over from one run to the next is the options.
    se_LueFormi(ilmoitin(), this);
    // toggled is emitted only when the state changes. If the restore leaves the tick as it was, no
    // signal comes, so the reason box is brought into line by a direct call.
    chkALValarajahuojennus_Click();
    // Comes after the restore so that a saved choice of the other button has no effect. The frame
    // is hidden, so the user cannot change it either, and Valinnat does not read these buttons.
    opt2017->setChecked(true);
    Frame1->hide();
    resize(630, height());
}

// Reads the options straight from the controls, so it has to be called while the dialog still
// exists; KysyTyviKohteet does so before its Unload.
KausiveroValinnat frmYhteinenKysyTiedosto::Valinnat() const
{
    KausiveroValinnat v;
    v.huojennus = chkALValarajahuojennus->isChecked();
    // A box with no current row has the index -1, which becomes 0 just like the first row; row 2
    // gives 2. The number is passed on even when the relief is not ticked, so a reader has to look
    // at huojennus first.
    v.huojennusSyy = cboALValarajahuojennus->currentIndex() > 0 ? cboALValarajahuojennus->currentIndex() : 0;
    v.maksuperuste = chkMaksuperusteinenAlv->isChecked();
    v.leikepoyta = chkTiedostonimiLeikepoydalle->isChecked();
    v.selain = chkKaynnistaIlmoitin->isChecked();
    return v;
}

// The reason box is disabled but not reset, so a reason chosen earlier is back when the relief is
// ticked again.
void frmYhteinenKysyTiedosto::chkALValarajahuojennus_Click()
{
    cboALValarajahuojennus->setEnabled(chkALValarajahuojennus->isChecked());
}

void frmYhteinenKysyTiedosto::cmdSelaa_Click()
{
    // With no name yet, browsing starts from the company folder, otherwise from the present name.
    // The old name stays if the choice comes back empty or if SaakoAvataYrityksenTiedoston refuses
    // it.
    const QString nyt = txtTiedosto->text().trimmed();
    const QString alku = nyt.isEmpty() ? YritysKansioPolku() : QStringLiteral("?") + nyt;
    const QString valittu = fe_AvaaTiedosto(alku, QStringLiteral("Valitse tiedostopolku ja -nimi"),
                                            QStringLiteral("Kaikki tiedostot"), QStringLiteral("*.*"));
    // The name keeps its case: on this system another case is another file.
    if (!valittu.isEmpty() && SaakoAvataYrityksenTiedoston(valittu)) txtTiedosto->setText(valittu);
}

// Each failure shows its message and returns with the dialog still open, before the settings are
// saved. Only a run that passes the name check and the folder creation reaches Hyvaksy.
void frmYhteinenKysyTiedosto::cmdJatka_Click()
{
    const QString virhe = TarkistaTyviKohteet(txtTiedosto->text(), txtTiedostoVarmKop->text());
    if (!virhe.isEmpty()) {
        MsgBox(virhe, vbExclamation);
        return;
    }
    const QString polku = txtTiedosto->text().trimmed();
    // An empty sending name means there is no folder to create; whether an empty name is allowed
    // at all has been settled by TarkistaTyviKohteet above.
    if (!polku.isEmpty()) {
        try {
            // Only the folder part is created: for "C:/a/b/alv.txt" that is "C:/a/b". The file
            // itself is not made here.
            LuoKansiot(QFileInfo(polku).path());
        } catch (const Virhe& v) {
            MsgBox(v.viesti, vbExclamation);
            return;
        }
    }
    se_TallennaFormi(ilmoitin(), this);
    Hyvaksy();
}

// Saves nothing, so ilmoitin.oma keeps the options of the last accepted run.
void frmYhteinenKysyTiedosto::cmdPeruuta_Click() { Peru(); }

std::optional<TyviKohteet> KysyTyviKohteet(const TyviEhdotus& ehdotus)
{
    // Unloads the form by its name before a new one is made, so that settings are read afresh by
    // the constructor.
    Unload(QStringLiteral("frmYhteinenKysyTiedosto"));
    auto* w = new frmYhteinenKysyTiedosto;
    w->setWindowTitle(QStringLiteral("Sähköinen veroilmoitus (Arvonlisäveron tiedot)"));
    w->lblOhje->setText(QStringLiteral("Tällä toiminnolla teet ALV-kk-ilmoituksen konekieliseksi tiedostoksi koneesi kovalevylle. \n"
                                       "Lähetä tiedosto edelleen verohallintoon sen sähköisellä ilmoituspalvelulla.\n"
                                       "Huolehdi, että tiedostosta jää Sinulle varmuuskopio."));
    w->lblFirmanPolku->setText(YritysKansioPolku());
    w->txtTiedosto->setText(ehdotus.lahetys);
    w->txtTiedostoVarmKop->setText(ehdotus.kopio);
    // The modal call returns once the dialog has been closed, so the lines below see the final
    // state of its fields.
    w->Show(vbModal);
    std::optional<TyviKohteet> k;
    // gPeruttu is shared by the program, so it is read right after Show, before another dialog
    // could change it. The texts are copied out before Unload(w), after which w is not used.
    if (!gPeruttu) k = TyviKohteet{w->txtTiedosto->text(), w->txtTiedostoVarmKop->text(), w->Valinnat()};
    Unload(w);
    return k;
}

// Works like KysyTyviKohteet but returns only the two names. The option boxes are still shown, and
// cmdJatka_Click saves them to the same ilmoitin.oma, so a change made here also turns up in the
// other dialog.
std::optional<std::pair<QString, QString>> KysyValvontaKohteet(const TyviEhdotus& ehdotus)
{
    Unload(QStringLiteral("frmYhteinenKysyTiedosto"));
    auto* w = new frmYhteinenKysyTiedosto;
    w->setWindowTitle(QStringLiteral("Konekielinen valvontailmoitus (Arvonlisäveron tiedot)"));
    w->lblOhje->setText(QStringLiteral("Tällä toiminnolla teet ALV-kk-ilmoituksen konekieliseksi tiedostoksi koneesi kovalevylle. \n"
                                       "Lähetä tiedosto edelleen TYVI-palveluntarjoajasi avulla verohallinnolle. \n"
                                       "Huolehdi, että tiedostosta jää Sinulle varmuuskopio."));
    w->lblFirmanPolku->setText(YritysKansioPolku());
    w->txtTiedosto->setText(ehdotus.lahetys);
    w->txtTiedostoVarmKop->setText(ehdotus.kopio);
    w->Show(vbModal);
    std::optional<std::pair<QString, QString>> k;
    if (!gPeruttu) k = std::pair{w->txtTiedosto->text(), w->txtTiedostoVarmKop->text()};
    Unload(w);
    return k;
}
