/*
 * Asks how a machine-readable bank statement is to be narrowed and numbered, and hands the answers
 * over as a TitoValinnat. The constructor sets a starting choice for each group and then lays the
 * saved state over it. OK, Cancel and closing from the title bar all save the choices, and closing
 * from the title bar counts as OK. The statement's path is kept in the label lblTitotd, from which
 * both viewing buttons read it. TitoRajausIkkuna returns the loaded window if there is one, so its
 * state can be used again.
 */
#include "imports/frmTITOrajaus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "imports/titonakyma.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/ikkunat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Reading and saving share this path, which follows the working folder in force at the time of the
// call.
QString tilatiedosto() { return gTyoKansio + QStringLiteral("titoraja.oma"); }
}  // namespace

frmTITOrajaus::frmTITOrajaus(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTITOrajaus"));
    setWindowTitle(QStringLiteral("Konekielisen tiliotteen rajaaminen"));
    auto* a = new QVBoxLayout(this);
    lblTitotd = new QLabel(this);
    lblTitotd->setObjectName(QStringLiteral("lblTitotd"));
    a->addWidget(lblTitotd);
    QVBoxLayout* ryhma = nullptr;
    // Besides making the frame it turns ryhma to the new frame's layout, and nappi adds to ryhma
    // unless told otherwise. Each kehys call must therefore come before the buttons that belong to
    // it.
    auto kehys = [&](const QString& otsikko) {
        auto* g = new QGroupBox(otsikko, this);
        ryhma = new QVBoxLayout(g);
        a->addWidget(g);
        return g;
    };
    auto nappi = [&](const QString& nimi, const QString& teksti, QBoxLayout* l = nullptr) {
        // The parent given here is only temporary: adding the button to a frame's layout moves it
        // under that frame. This is what makes the choices exclusive within one frame and
        // independent between frames.
        auto* r = new QRadioButton(teksti, this);
        r->setObjectName(nimi);
        (l ? l : ryhma)->addWidget(r);
        return r;
    };
    kehys(QStringLiteral("TITO - minkä kuukauden tapahtumat tuodaan"));
    optKaikki = nappi(QStringLiteral("optKaikki"), QStringLiteral("tuo TITO tiedostossa olevat kaikkien kuukausien tapahtumat"));
    auto* kk = new QHBoxLayout;
    ryhma->addLayout(kk);
    // The row kk already belongs to the frame's layout, so this button gets the same parent as
    // optKaikki and the two exclude each other although they sit in different layouts.
    optYksi = nappi(QStringLiteral("optYksi"), QStringLiteral("Tuo kuukauden"), kk);
    cboKK = new QComboBox(this);
    cboKK->setObjectName(QStringLiteral("cboKK"));
    // Two digits with a leading zero: 1 becomes "01" and 12 stays "12". Valinnat passes this text
    // on as it is, so the format matters beyond the display.
    for (int i = 1; i <= 12; ++i) cboKK->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    kk->addWidget(cboKK);
    kk->addWidget(new QLabel(QStringLiteral("tapahtumat"), this));
    kk->addStretch();
    kehys(QStringLiteral("Kun tapahtumassa  erittelyrivejä"));
    optYhteenveto = nappi(QStringLiteral("optYhteenveto"), QStringLiteral("Tuo vain tapahtumatietue"));
    optMolemmat = nappi(QStringLiteral("optMolemmat"),
                        QStringLiteral("Tuo vain erittelytietueet, tuo myös erittelyn tapahtumatietue, jos pankkitili vastatilinä joka rivillä"));
    kehys(QStringLiteral("Tositteiden numerointi"));
    opttositenumerotiliotteennro = nappi(QStringLiteral("opttositenumerotiliotteennro"),
                                         QStringLiteral("tositenumeroksi tiliotteen numero (tiliotteessa oleva järjestysnumero)"));
    opttositenumerotiliote = nappi(QStringLiteral("opttositenumerotiliote"), QStringLiteral("yksi tiliote yhdelle tositenumerolle"));
    opttositenumerojokatapahtuma =
        nappi(QStringLiteral("opttositenumerojokatapahtuma"), QStringLiteral("joka tapahtuma omalle tositenumerolleen"));
    kehys(QStringLiteral("Pankkitili kirjataan "));
    optpankkitiliriville = nappi(QStringLiteral("optpankkitiliriville"), QStringLiteral("joka riville vastatiliksi"));
    optpankkitiliototpanot =
        nappi(QStringLiteral("optpankkitiliototpanot"), QStringLiteral("tiliotteen loppuun otot ja panot omille riveilleen"));
    optpankkitilikumusumma =
        nappi(QStringLiteral("optpankkitilikumusumma"), QStringLiteral("tiliotteen loppuun kumulatiivisena summana"));
    kehys(QStringLiteral("Pankkitilit, joita ei määritetty perustietoihin"));
    OptTuoTuntematonTili = nappi(QStringLiteral("OptTuoTuntematonTili"),
                                 QStringLiteral("Tuo automaattisesti myös niiden tilien tapahtumat, joita ei määritetty perustietoihin"));
    OptOhitaTuntematonTili = nappi(QStringLiteral("OptOhitaTuntematonTili"),
                                   QStringLiteral("Ohita automaattisesti tilit, joita ei määritetty perustietoihin"));
    OptHuomautaTuntematonTili =
        nappi(QStringLiteral("OptHuomautaTuntematonTili"),
              QStringLiteral("Huomauta, jos TITO tiedostossa olevaa pankkitiliä ei ole määritetty perustietoihin "
                             "(kysyen tuntemattomien tilien kirjanpitotilinumeron)"));
    chktitosaldotmuistioon = new QCheckBox(QStringLiteral("Näytä tiliotteen loppusaldo muistiossa"), this);
    chktitosaldotmuistioon->setObjectName(QStringLiteral("chktitosaldotmuistioon"));
    a->addWidget(chktitosaldotmuistioon);
    chkVisualisoiTITO = new QCheckBox(QStringLiteral("Rakenteilla: Näytä TITO selväkielisenä nettiselaimessa"), this);
    chkVisualisoiTITO->setObjectName(QStringLiteral("chkVisualisoiTITO"));
    a->addWidget(chkVisualisoiTITO);
    cmdMuistiossa = new QPushButton(QStringLiteral("Näytä TITO muistiossa"), this);
    cmdMuistiossa->setObjectName(QStringLiteral("cmdMuistiossa"));
    a->addWidget(cmdMuistiossa);
    cmdVisualisoiTITO = new QPushButton(QStringLiteral("Visualisoi TITO / Näytä selväkielisenä nettiselaimessa"), this);
    cmdVisualisoiTITO->setObjectName(QStringLiteral("cmdVisualisoiTITO"));
    a->addWidget(cmdVisualisoiTITO);
    // The call creates both buttons and returns them through its arguments, so the caption and the
    // connections below have to come after it.
    a->addLayout(OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta")));
    cmdOk->setText(QStringLiteral("&Ok"));
    connect(cmdOk, &QPushButton::clicked, this, &frmTITOrajaus::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTITOrajaus::cmdPeruuta_Click);
    connect(cmdMuistiossa, &QPushButton::clicked, this, &frmTITOrajaus::cmdMuistiossa_Click);
    connect(cmdVisualisoiTITO, &QPushButton::clicked, this, &frmTITOrajaus::cmdVisualisoiTITO_Click);

    // Without a saved state the first choice of each group, except the
    // numbering: each transaction its own voucher number, so that rows
    // imported into a journal that already has vouchers never join one of them.
    for (QRadioButton* r : {optKaikki, optYhteenveto, opttositenumerojokatapahtuma, optpankkitiliriville, OptTuoTuntematonTili})
        r->setChecked(true);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTITOrajaus"));
    // Comes after the starting choices, which would otherwise overwrite the saved ones.
    se_LueFormi(tilatiedosto(), this);
}

// Each chain tests two of the group's three buttons and lets the last value stand for the third. A
// fourth button would thus silently get that last value until it has a test of its own.
TitoValinnat frmTITOrajaus::Valinnat() const
{
    using N = TitoValinnat::Numerointi;
    using P = TitoValinnat::Pankkitili;
    using T = TitoValinnat::Tuntematon;
    TitoValinnat v;
    // Set only for a single month, for example "03"; with optKaikki the field keeps the value
    // TitoValinnat gives it.
    if (optYksi->isChecked()) v.kuukausi = cboKK->currentText();
    v.erittelyt = optMolemmat->isChecked();
    // The value left for the end is the statement's own number, not the starting choice of the
    // window, which is one number for each transaction.
    v.numerointi = opttositenumerotiliote->isChecked()         ? N::Tiliote
                   : opttositenumerojokatapahtuma->isChecked() ? N::JokaTapahtuma
                                                               : N::TiliotteenNumero;
    v.pankkitili = optpankkitiliototpanot->isChecked()   ? P::OtotPanot
                   : optpankkitilikumusumma->isChecked() ? P::Kumulatiivinen
                                                         : P::Riville;
    v.tuntematon = OptOhitaTuntematonTili->isChecked()      ? T::Ohita
                   : OptHuomautaTuntematonTili->isChecked() ? T::Kysy
                                                            : T::Tuo;
    return v;
}

void frmTITOrajaus::cmdOk_Click()
{
    se_TallennaFormi(tilatiedosto(), this);
    Hyvaksy();
}

// Saves as OK does, so choices changed before a cancelled import are offered again the next time.
void frmTITOrajaus::cmdPeruuta_Click()
{
    se_TallennaFormi(tilatiedosto(), this);
    Peru();
}

void frmTITOrajaus::closeEvent(QCloseEvent* e)
{
    // A close that arrives when the window is already hidden goes to the base class, so the
    // choices are not saved and accepted a second time. For a visible window the event is ignored
    // and cmdOk_Click ends the dialog instead.
    if (!isVisible()) return Lomake::closeEvent(e);
    e->ignore();
    cmdOk_Click();
}

// Uses the label's text as a file path, so whoever opens the window must put the bare path there,
// with no words around it.
void frmTITOrajaus::cmdMuistiossa_Click() { se_AvaaMuistioon(lblTitotd->text()); }

void frmTITOrajaus::cmdVisualisoiTITO_Click()
{
    // A file that cannot be shown is reported; the window stays for the import.
    Suojaa(0, QStringLiteral("frmTITOrajaus"), QStringLiteral("cmdVisualisoiTITO_Click"),
           [&] { TitoHtmlksi(lblTitotd->text()); });
}

// The name must be the one that the constructor sets as the object name. The cast gives null both
// when no window is found and when the one found is of another class, and then a new window is
// made. It has no parent, so no other widget deletes it.
frmTITOrajaus* TitoRajausIkkuna()
{
    if (auto* w = qobject_cast<frmTITOrajaus*>(LadattuIkkuna(QStringLiteral("frmTITOrajaus")))) return w;
    return new frmTITOrajaus;
}
