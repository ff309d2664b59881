/*
 * Lets the user choose an external program and a folder for exchanging files with it, and gives
 * the saved values to callers. The constructor builds the window and loads the stored choices into
 * its boxes, and OK writes the boxes back to the same file. The two reading functions at the end
 * create a window that is never shown and take the text from its boxes, so the constructor is the
 * one way stored values come in.
 */
#include "imports/frmTamlorMarvikinSijainti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The settings of the window are the logged-in user's to set.
bool paakayttajan() { return KaynnistyksenEste(QString()).isEmpty(); }
// A folder on a Unix system usually carries the execute permission too, so isFile() is needed to
// turn folders away. An empty path gives false.
bool ohjelma(const QString& polku)
{
    const QFileInfo t(polku);
    return t.isFile() && t.isExecutable();
}
}  // namespace

// Also runs for windows that are never shown, each time MarvikinSijainti() or
// MarvikinVaihtokansio() is called, so it must not ask the user anything or change stored data.
frmTamlorMarvikinSijainti::frmTamlorMarvikinSijainti(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTamlorMarvikinSijainti"));
    setWindowTitle(QStringLiteral("Tamlor Marvikin sijainti"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Tamlor Marvikki on asennettu sijaintiin (polku + tiedostonimi)"), this));
    // The box and button pointers are taken by reference because the lambda fills the class
    // members themselves. Stretch 1 gives the box the spare width and leaves the button at its own
    // size.
    auto rivi = [&](QLineEdit*& t, const QString& nimi, QPushButton*& b, const QString& bnimi, const QString& teksti) {
        auto* h = new QHBoxLayout;
        t = new QLineEdit(this);
        t->setObjectName(nimi);
        h->addWidget(t, 1);
        b = new QPushButton(teksti, this);
        b->setObjectName(bnimi);
        h->addWidget(b);
        a->addLayout(h);
    };
    rivi(txtPolkuNimi, QStringLiteral("txtPolkuNimi"), cmdSelaa, QStringLiteral("cmdSelaa"), QStringLiteral("Selaa.."));
    a->addWidget(new QLabel(QStringLiteral("Tiedostot vaihdetaan Tamlor Marvikin kanssa kansiossa"), this));
    rivi(txtVaihtokansio, QStringLiteral("txtVaihtokansio"), cmdSelaaKansio, QStringLiteral("cmdSelaaKansio"),
         QStringLiteral("Selaa.."));
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmTamlorMarvikinSijainti::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTamlorMarvikinSijainti::cmdPeruuta_Click);
    connect(cmdSelaa, &QPushButton::clicked, this, &frmTamlorMarvikinSijainti::cmdSelaa_Click);
    connect(cmdSelaaKansio, &QPushButton::clicked, this, &frmTamlorMarvikinSijainti::cmdSelaaKansio_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTamlorMarvikinSijainti"));
    // Loading needs the boxes to exist already, and both reading functions rely on it having been
    // done when the constructor returns.
    se_LueFormi(MarvikinSijaintiTiedosto(), this);
    // The program and its folder are the main user's (asetukset.h: a named
    // user's save keeps them as stored): a user who may start no program
    // neither sets one here.
    if (!paakayttajan())
        for (QWidget* w : std::initializer_list<QWidget*>{txtPolkuNimi, txtVaihtokansio, cmdSelaa, cmdSelaaKansio})
            w->setEnabled(false);
}

void frmTamlorMarvikinSijainti::cmdOk_Click()
{
    const QString polku = txtPolkuNimi->text().trimmed();
    // An empty path is accepted and means that no program is set. A user whose boxes are greyed is
    // not asked about a path that he cannot change.
    if (paakayttajan() && !polku.isEmpty() && !ohjelma(polku)) {
        MsgBox(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole ohjelma, jonka voi käynnistää."), vbExclamation,
               QStringLiteral("Tamlor Marvikin sijainti"));
        return;
    }
    // Only a successful save closes the window; otherwise it stays open with the typed values.
    if (se_TallennaFormi(MarvikinSijaintiTiedosto(), this)) Hyvaksy();
}

void frmTamlorMarvikinSijainti::cmdPeruuta_Click() { Peru(); }

void frmTamlorMarvikinSijainti::cmdSelaa_Click()
{
    Suojaa(8331, QStringLiteral("frmTamlorMarvikinSijainti"), QStringLiteral("cmdSelaa_Click"), [&] {
        const QString polku = UI().AvaaTiedosto(QStringLiteral("Valitse Tamlor Marvikin sijainti"),
                                                fe_PaljasHakemisto(txtPolkuNimi->text()),
                                                QStringLiteral("Ohjelmat (kaikki tiedostot)|*||"));
        if (polku.isEmpty()) return;
        // Checked before the box is touched, so a wrong choice leaves the earlier path in place.
        if (!ohjelma(polku)) {
            MsgBox(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole ohjelma, jonka voi käynnistää."), vbExclamation,
                   QStringLiteral("Tamlor Marvikin sijainti"));
            return;
        }
        // The path keeps its case: file names are case-sensitive here.
        txtPolkuNimi->setText(polku);
    });
}

void frmTamlorMarvikinSijainti::cmdSelaaKansio_Click()
{
    // With an empty box, the dialog starts from the saved folder or the default, which
    // MarvikinVaihtokansio() reads through a second, hidden window of this class. Cancelling gives
    // an empty string and the box keeps its text.
    const QString kansio = UI().ValitseKansio(QStringLiteral("Valitse kansio, jossa tiedostot vaihdetaan Tamlor Marvikin kanssa"),
                                              txtVaihtokansio->text().isEmpty() ? MarvikinVaihtokansio() : txtVaihtokansio->text());
    if (!kansio.isEmpty()) txtVaihtokansio->setText(kansio);
}

QString MarvikinSijaintiTiedosto() { return fe_AikaleimaTyontekijakansio() + QStringLiteral("mpsijain.oma"); }

// Builds widgets, so it needs a running QApplication and must be called in the GUI thread.
QString MarvikinSijainti()
{
    frmTamlorMarvikinSijainti w;
    return w.txtPolkuNimi->text().trimmed();
}

QString MarvikinVaihtokansio()
{
    QString kansio;
    {
        frmTamlorMarvikinSijainti w;
        kansio = w.txtVaihtokansio->text().trimmed();
    }
    if (kansio.isEmpty()) kansio = fe_apppath() + QStringLiteral("/tamlormp");
    // Callers can add a file name directly: "/data/vaihto" becomes "/data/vaihto/", while
    // "/data/vaihto/" stays as it is.
    if (!kansio.endsWith(QLatin1Char('/'))) kansio += QLatin1Char('/');
    return kansio;
}
