/*
 * Asks for the name of a new journal and leaves it in gUusiPvkTaulu; the journal itself is not
 * created here. The caller supplies the existing names through AsetaPaivakirjat before OK is
 * pressed, since the new name is checked against that list. After Peruuta gUusiPvkTaulu is empty,
 * which tells the caller that no name was given.
 */
#include "journal/formSyotaUusiPaivakirja.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

formSyotaUusiPaivakirja::formSyotaUusiPaivakirja(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formSyotaUusiPaivakirja"));
    setWindowTitle(QStringLiteral("Aloita uusi päiväkirja"));
    lblUusi = new QLabel(QStringLiteral("Uuden päiväkirjan nimi"), this);
    lblUusi->setObjectName(QStringLiteral("lblUusi"));
    textUusiPaivakirja = new QLineEdit(this);
    textUusiPaivakirja->setObjectName(QStringLiteral("textUusiPaivakirja"));
    lblVanhat = new QLabel(QStringLiteral("Vanhat Päiväkirjat"), this);
    lblVanhat->setObjectName(QStringLiteral("lblVanhat"));
    listPaivakirjat = new QListWidget(this);
    listPaivakirjat->setObjectName(QStringLiteral("listPaivakirjat"));
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);

    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblUusi);
    asettelu->addWidget(textUusiPaivakirja);
    asettelu->addWidget(lblVanhat);
    asettelu->addWidget(listPaivakirjat);
    asettelu->addLayout(napit);

    connect(cmndOK, &QPushButton::clicked, this, &formSyotaUusiPaivakirja::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formSyotaUusiPaivakirja::cmndPeruuta_Click);
    connect(listPaivakirjat, &QListWidget::itemClicked, this, &formSyotaUusiPaivakirja::listPaivakirjat_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formSyotaUusiPaivakirja"));
}

void formSyotaUusiPaivakirja::AsetaPaivakirjat(const QStringList& nimet)
{
    // Clearing first makes a repeated call replace the names instead of adding them twice.
    listPaivakirjat->clear();
    listPaivakirjat->addItems(nimet);
}

void formSyotaUusiPaivakirja::cmndOK_Click()
{
    Suojaa(719, QString(), QStringLiteral("cmndOK_Click"), [&] {
        QStringList vanhat;
        for (int i = 0; i < listPaivakirjat->count(); ++i) vanhat << listPaivakirjat->item(i)->text();
        const QString nimi = textUusiPaivakirja->text();
        if (auto v = paivakirjat::TarkistaUusiNimi(nimi, vanhat)) {
            // The beep depends on the wording of the message, so changing that text in
            // TarkistaUusiNimi also changes when it sounds.
            if (gAanimerkki && v->viesti.contains(QStringLiteral("ei ole käytössä"))) QApplication::beep();
            MsgBox(v->viesti, v->tyyli, v->otsikko);
            // The refused name stays in the field so that it can be corrected.
            textUusiPaivakirja->setFocus();
            return;
        }
        // Stored before Hyvaksy, so the name is in place when the dialog ends. The field is
        // emptied only afterwards, which leaves it blank if the same form is shown again;
        // gUusiPvkTaulu holds its own copy.
        gUusiPvkTaulu = nimi;
        Hyvaksy();
        textUusiPaivakirja->clear();
    });
}

void formSyotaUusiPaivakirja::cmndPeruuta_Click()
{
    Suojaa(720, QString(), QStringLiteral("cmndPeruuta_Click"), [&] {
        // Removes a name left by an earlier OK, which could otherwise be taken as the answer to
        // this dialog.
        gUusiPvkTaulu.clear();
        Peru();
    });
}

void formSyotaUusiPaivakirja::listPaivakirjat_Click()
{
    Suojaa(722, QString(), QStringLiteral("listPaivakirjat_Click"), [&] {
        // The list is for looking at, so a click is undone. clearSelection alone would leave the
        // row current, hence the -1, and focus returns to the name field.
        listPaivakirjat->clearSelection();
        listPaivakirjat->setCurrentRow(-1);
        textUusiPaivakirja->setFocus();
    });
}

void formSyotaUusiPaivakirja::showEvent(QShowEvent* e)
{
    Lomake::showEvent(e);
    // Runs at each showing, so a form that is hidden and shown again also starts in the name
    // field.
    Suojaa(9721, QString(), QStringLiteral("Form_Activate"), [&] { textUusiPaivakirja->setFocus(); });
}

void formSyotaUusiPaivakirja::focusInEvent(QFocusEvent* e)
{
    Lomake::focusInEvent(e);
    // Covers the case where the form itself receives focus while already visible, which showEvent
    // does not see.
    Suojaa(721, QString(), QStringLiteral("Form_GotFocus"), [&] { textUusiPaivakirja->setFocus(); });
}
