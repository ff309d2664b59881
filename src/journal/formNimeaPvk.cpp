/*
 * Lets the user pick a journal and type its new name, checks the pair and has NimeaPaivakirja do
 * the renaming. The list is read once, in the constructor, and the OK handler checks against that
 * list, so a form kept open does not see journals added later. The handlers run inside Suojaa,
 * which keeps their errors from leaving a Qt slot.
 */
#include "journal/formNimeaPvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

formNimeaPvk::formNimeaPvk(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formNimeaPvk"));
    setWindowTitle(QStringLiteral("Vaihda päiväkirjan nimi"));
    lblPaivakirjat = new QLabel(QStringLiteral("Valitse uudelleennimettävä päiväkirja"), this);
    lblPaivakirjat->setObjectName(QStringLiteral("lblPaivakirjat"));
    listPaivakirjat = new QListWidget(this);
    listPaivakirjat->setObjectName(QStringLiteral("listPaivakirjat"));
    lblUusiNimi = new QLabel(QStringLiteral("Uusi nimi"), this);
    lblUusiNimi->setObjectName(QStringLiteral("lblUusiNimi"));
    textUusiNimi = new QLineEdit(this);
    textUusiNimi->setObjectName(QStringLiteral("textUusiNimi"));
    // This call sets cmndOK and cmndPeruuta, so it must come before they are connected.
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);

    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblPaivakirjat);
    asettelu->addWidget(listPaivakirjat);
    asettelu->addWidget(lblUusiNimi);
    asettelu->addWidget(textUusiNimi);
    asettelu->addLayout(napit);

    connect(cmndOK, &QPushButton::clicked, this, &formNimeaPvk::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formNimeaPvk::cmndPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formNimeaPvk"));

    // The widgets are complete before the journals are read, so without a session, or after a
    // failure here, the form still exists with an empty list.
    Suojaa(771, QString(), QStringLiteral("Form_Load"), [&] {
        if (Kirjanpitoistunto* i = AvoinIstunto()) {
            listPaivakirjat->addItems(paivakirjat::Nayttonimet(i->db()));
            if (listPaivakirjat->count() > 0) listPaivakirjat->setCurrentRow(listPaivakirjat->count() - 1);
        }
    });
}

void formNimeaPvk::cmndOK_Click()
{
    Suojaa(768, QString(), QStringLiteral("cmndOK_Click"), [&] {
        QStringList nimet;
        for (int i = 0; i < listPaivakirjat->count(); ++i) nimet << listPaivakirjat->item(i)->text();
        // Both tests are needed, because a list row can be current without being selected.
        const bool valittu = listPaivakirjat->currentRow() >= 0 && !listPaivakirjat->selectedItems().isEmpty();
        // A value here is a refusal with its message; the form then stays open with the typed name
        // intact.
        if (auto v = paivakirjat::TarkistaUudelleenNimi(valittu, textUusiNimi->text(), nimet)) {
            MsgBox(v->viesti, v->tyyli, v->otsikko);
            return;
        }
        // currentItem is null without a current row, so this line relies on the check above having
        // refused that case. An error thrown here skips Hyvaksy.
        NimeaPaivakirja(listPaivakirjat->currentItem()->text(), textUusiNimi->text());
        Hyvaksy();
    });
}

void formNimeaPvk::cmndPeruuta_Click()
{
    Suojaa(769, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

void formNimeaPvk::focusInEvent(QFocusEvent* e)
{
    Lomake::focusInEvent(e);
    // Focus given to the form itself is passed on to the name field, so typing can start at once.
    Suojaa(770, QString(), QStringLiteral("Form_GotFocus"), [&] { textUusiNimi->setFocus(); });
}
