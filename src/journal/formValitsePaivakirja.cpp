/*
 * Shows the journals in a list and hands the chosen name to the caller through gAvattavaPvkTaulu.
 * The caller fills the list with AsetaPaivakirjat after construction. OK and a double click both
 * go through valitse, which may refuse or ask before it accepts, and the global is written just
 * before the form closes.
 */
#include "journal/formValitsePaivakirja.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

formValitsePaivakirja::formValitsePaivakirja(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formValitsePaivakirja"));
    setWindowTitle(QStringLiteral("Avaa vanha päiväkirja"));
    lblPaivakirjat = new QLabel(QStringLiteral("Päiväkirjat"), this);
    lblPaivakirjat->setObjectName(QStringLiteral("lblPaivakirjat"));
    listPaivakirjat = new QListWidget(this);
    listPaivakirjat->setObjectName(QStringLiteral("listPaivakirjat"));
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);

    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblPaivakirjat);
    asettelu->addWidget(listPaivakirjat);
    asettelu->addLayout(napit);

    connect(cmndOK, &QPushButton::clicked, this, &formValitsePaivakirja::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formValitsePaivakirja::cmndPeruuta_Click);
    connect(listPaivakirjat, &QListWidget::itemDoubleClicked, this, &formValitsePaivakirja::listPaivakirjat_DblClick);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formValitsePaivakirja"));
}

void formValitsePaivakirja::AsetaPaivakirjat(const QStringList& nimet)
{
    // Clearing first lets a second call replace the list instead of adding to it. With no names
    // nothing is selected, and valitse then asks for a choice.
    listPaivakirjat->clear();
    listPaivakirjat->addItems(nimet);
    if (!nimet.isEmpty()) listPaivakirjat->setCurrentRow(int(nimet.size()) - 1);
}

// The step number and routine name only tell Suojaa which handler was running; the choice is
// handled alike for both.
void formValitsePaivakirja::valitse(long vaihe, const QString& rutiini)
{
    Suojaa(vaihe, QString(), rutiini, [&] {
        const int rivi = listPaivakirjat->currentRow();
        // A list can keep a current row after its selection has been cleared, so both are tested.
        if (rivi < 0 || listPaivakirjat->selectedItems().isEmpty()) {
            if (gAanimerkki) QApplication::beep();
            MsgBox(KielelleRuu(QStringLiteral("Valitse jokin päiväkirja")), vbInformation);
            return;
        }
        // With 5 journals the limit is 3: rows 0 to 2 ask, rows 3 and 4 open at once. With one or
        // two journals the limit is 0 or less and no question comes. The second button is the
        // default, so a hasty Enter does not open an old journal.
        if (rivi < listPaivakirjat->count() - 2 &&
            MsgBox(KielelleRuu(QStringLiteral("Avaatko vanhan päiväkirjan?")), vbYesNo + vbDefaultButton2 + vbExclamation) !=
                vbYes)
            return;
        gAvattavaPvkTaulu = listPaivakirjat->item(rivi)->text();
        Hyvaksy();
    });
}

void formValitsePaivakirja::cmndOK_Click() { valitse(775, QStringLiteral("cmndOK_Click")); }
void formValitsePaivakirja::listPaivakirjat_DblClick() { valitse(777, QStringLiteral("listPaivakirjat_DblClick")); }

void formValitsePaivakirja::cmndPeruuta_Click()
{
    Suojaa(776, QString(), QStringLiteral("cmndPeruuta_Click"), [&] {
        gAvattavaPvkTaulu.clear();
        Peru();
    });
}
