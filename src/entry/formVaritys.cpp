/*
 * Builds a small dialog that turns the colouring of every second voucher on or off, and keeps the
 * choice as one word in a text file in the work folder. The constructor sets the tick box from
 * VaritysPaalla, and accepting writes the file, has an open journal window recolour through
 * JokaToinenTosite and then closes the form. The file is the only state shared between these
 * steps. The same form carries a frame of key sending tests, shown only in debug mode, whose
 * buttons all run through Testaa.
 */
#include "entry/formVaritys.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "company/nappaimet.h"
#include "entry/formKirjaus.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/nappainlahetys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The toolkit tells the lock keys' states only through the key events it
// delivers: "True" when it reports the keypad as switched to digits.
QString NumLockTila()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::KeypadModifier) ? QStringLiteral("True")
                                                                                   : QStringLiteral("False");
}
}  // namespace

formVaritys::formVaritys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVaritys"));
    setWindowTitle(QStringLiteral("Joka toisen tositteen värittäminen"));
    // Needs the object name set above: in debug mode the title becomes "Joka toisen tositteen
    // värittäminen - formVaritys".
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    chkVarita = new QCheckBox(QStringLiteral("&Väritä joka toinen tosite"), this);
    chkVarita->setObjectName(QStringLiteral("chkVarita"));
    l->addWidget(chkVarita);
    // Has to run before the connects below, which use the cmdOK and cmdPeruuta pointers handed
    // over here.
    l->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &formVaritys::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);

    fraNappaintesti = new QFrame(this);
    fraNappaintesti->setObjectName(QStringLiteral("fraNappaintesti"));
    auto* g = new QGridLayout(fraNappaintesti);
    // Takes the member pointer by reference, so each call both creates the button and fills the
    // member. Captions go through UTF-8 because some hold "ä"; the object names are plain ASCII.
    const auto nappi = [&](QPushButton*& b, const char* nimi, const char* teksti, int rivi, int sarake) {
        b = new QPushButton(QString::fromUtf8(teksti), fraNappaintesti);
        b->setObjectName(QString::fromLatin1(nimi));
        b->setAutoDefault(false);
        g->addWidget(b, rivi, sarake);
    };
    nappi(Command3, "Command3", "API keybd_event down down", 0, 0);
    nappi(cmdSendkeysUpDown, "cmdSendkeysUpDown", "Sendkeys Up Down", 1, 0);
    nappi(Command1, "Command1", "LähetäNäppäimiä Up Down", 2, 0);
    nappi(cmdLahetaNappaimiaUpDown, "cmdLahetaNappaimiaUpDown", "LähetäNäppäimiä Up Down", 3, 0);
    nappi(cmdSendkeys, "cmdSendkeys", "Sendkeys Inputbox", 0, 1);
    nappi(cmdLahetaNappaimia, "cmdLahetaNappaimia", "LähetaNäppäimiä Inputbox", 1, 1);
    nappi(Command2, "Command2", "LähetaNäppäimiä Inputbox", 2, 1);
    txtSendKeys = new QLineEdit(QStringLiteral("1{ENTER}2{ENTER}3 sitten ylös alas{UP}{DOWN}"), fraNappaintesti);
    txtSendKeys->setObjectName(QStringLiteral("txtSendKeys"));
    g->addWidget(txtSendKeys, 3, 1);
    lblNumLockStatus = new QLabel(fraNappaintesti);
    lblNumLockStatus->setObjectName(QStringLiteral("lblNumLockStatus"));
    lblNumLockStatus2 = new QLabel(fraNappaintesti);
    lblNumLockStatus2->setObjectName(QStringLiteral("lblNumLockStatus2"));
    g->addWidget(lblNumLockStatus, 4, 0);
    g->addWidget(lblNumLockStatus2, 4, 1);
    txtSendKeysTulos = new QPlainTextEdit(fraNappaintesti);
    txtSendKeysTulos->setObjectName(QStringLiteral("txtSendKeysTulos"));
    g->addWidget(new QLabel(QStringLiteral("82 ilmestymisen tutkimiseen"), fraNappaintesti), 5, 0);
    g->addWidget(txtSendKeysTulos, 6, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Copy / Pastea varten"), fraNappaintesti), 7, 0);
    txtApu1 = new QLineEdit(QStringLiteral("{NUMLOCK}{NUMLOCK}{UP}{DOWN}"), fraNappaintesti);
    txtApu1->setObjectName(QStringLiteral("txtApu1"));
    g->addWidget(txtApu1, 7, 1);
    l->addWidget(fraNappaintesti);

    // Keys go only to this program: the arrows straight to the focused
    // control, the rest through the key sender (its "waiting" form and the
    // routine that keeps the lock keys are the same sender here).
    connect(Command3, &QPushButton::clicked, this, [this] { Testaa([] { se_NuoliYlosAlas(); }); });
    connect(cmdSendkeysUpDown, &QPushButton::clicked, this,
            [this] { Testaa([] { LahetaNappainjono(QStringLiteral("{UP}{DOWN}")); }); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { Testaa([] { LahetaNappaimia(QStringLiteral("{UP}{DOWN}"), 0); }); });
    // Differs from Command1 only in the second argument, -1 instead of 0; the two buttons carry
    // the same caption, so tell them apart by object name.
    connect(cmdLahetaNappaimiaUpDown, &QPushButton::clicked, this,
            [this] { Testaa([] { LahetaNappaimia(QStringLiteral("{UP}{DOWN}"), -1); }); });
    // This and the next two capture the form so that the text is read at the click, and edits made
    // in txtSendKeys count.
    connect(cmdSendkeys, &QPushButton::clicked, this,
            [this] { Testaa([this] { LahetaNappainjono(txtSendKeys->text()); }); });
    connect(cmdLahetaNappaimia, &QPushButton::clicked, this,
            [this] { Testaa([this] { LahetaNappaimia(txtSendKeys->text(), -1); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { Testaa([this] { LahetaNappaimia(txtSendKeys->text(), 0); }); });

    // Outside debug mode only the box and the buttons show, OK the default
    // and Peruuta the cancel; in debug mode no button is the default.
    const bool debug = gDebugTila == -1;
    // The frame is built in both modes and merely hidden, so its member pointers are valid outside
    // debug mode too.
    fraNappaintesti->setVisible(debug);
    cmdOK->setDefault(!debug);
    cmdOK->setAutoDefault(!debug);
    cmdPeruuta->setAutoDefault(false);
    // The size is in twips, 1440 to the inch: 4050 by 2550 comes to 270 by 170 pixels at 96 dpi.
    if (!debug) resize(TwipeistaPikseleiksi(4050), TwipeistaPikseleiksi(2550));

    KielelleFormi(this);
    chkVarita->setChecked(VaritysPaalla());
}

// Runs one key test between two lock state readings, so the labels show the state before and after
// it. Focus moves to the result box before sending because the clicked button would otherwise hold
// it and the keys would miss the box.
void formVaritys::Testaa(const std::function<void()>& laheta)
{
    lblNumLockStatus->setText(NumLockTila());
    txtSendKeysTulos->setFocus();
    laheta();
    lblNumLockStatus2->setText(NumLockTila());
}

void formVaritys::cmdOK_Click()
{
    // Written before the recolouring, so that a VaritysPaalla call made from there on reads the
    // new choice. Cancelling never gets here and leaves the file as it was.
    se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("varitys.oma"),
                        chkVarita->isChecked() ? QStringLiteral("kyllä") : QStringLiteral("ei"));
    JokaToinenTosite();
    Hyvaksy();
}

bool VaritysPaalla()
{
    // Read from the file on each call, with nothing cached. Surrounding blanks are ignored but
    // case counts: "kyllä " gives true, while "Kyllä", "ei" or an empty line gives false.
    return fe_LueEkaRivi(gTyoKansio + QStringLiteral("varitys.oma")).trimmed() == QStringLiteral("kyllä");
}

void JokaToinenTosite()
{
    // The cast gives null when no such window is loaded or it is of another type, and then nothing
    // is recoloured.
    if (auto* k = dynamic_cast<formKirjaus*>(LadattuIkkuna(QStringLiteral("formKirjaus")))) k->Varita();
}
