/*
 * Asks for one new account number and hands it back through gTilejaLisatty and the text box, which
 * the caller reads after the window has closed. Nothing is stored in the chart here. cmndOK_Click
 * checks the number and closes the window only when it is accepted, so AsetaTietokanta, where it
 * is used, has to come before the window is shown.
 */
#include "chart/formLisaaTiliNumero.h"

#include "chart/tilinumero.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/vuorovaikutus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formLisaaTiliNumero::formLisaaTiliNumero(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLisaaTiliNumero"));
    setWindowTitle(QStringLiteral("Lisää tili"));
    lablTilinumero = new QLabel(QStringLiteral("Lisättävän tilin numero"), this);
    lablTilinumero->setObjectName(QStringLiteral("lablTilinumero"));
    textTilinumero = new QLineEdit(this);
    textTilinumero->setObjectName(QStringLiteral("textTilinumero"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(lablTilinumero);
    a->addWidget(textTilinumero);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formLisaaTiliNumero::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formLisaaTiliNumero::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formLisaaTiliNumero"));
}

void formLisaaTiliNumero::cmndOK_Click()
{
    Suojaa(674, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // Without AsetaTietokanta the number is checked against the session's own database.
        Tietokanta& db = db_ ? *db_ : Istunto().db();
        // A refused number leaves the window open with its text in place, so the user can correct
        // it and press OK again.
        switch (TarkistaTilinumero(db, textTilinumero->text())) {
        case Tilinumerotulos::EiLuku:
            MsgBox(TilinumeroEiLukuViesti(), vbExclamation);
            return;
        case Tilinumerotulos::Kaytossa:
            MsgBox(TilinumeroKaytossaViesti(), vbExclamation);
            return;
        case Tilinumerotulos::Kelpaa:
            gTilejaLisatty = -1;
            Hyvaksy();
            return;
        }
    });
}

void formLisaaTiliNumero::cmndPeruuta_Click()
{
    // gTilejaLisatty is left as it was, so the caller must set it to 0 before showing the window
    // to tell a cancel from an OK.
    Suojaa(675, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}
