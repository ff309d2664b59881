/*
 * Lets the user edit the print date text and choose whether it is printed. The constructor fills
 * the controls from a global text and a company file, and OK writes both back. Nothing outside the
 * dialog changes before OK.
 */
#include "output/formTulostuspaiva.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paneelit.h"
#include "platform/system/tekstitiedosto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Moduuli = QStringLiteral("formTulostuspaiva");

QString Tulpvm()
{
    return YrityksenTiedosto(QStringLiteral("tulpvm.oma"));
}
}  // namespace

formTulostuspaiva::formTulostuspaiva(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTulostuspaiva"));
    setWindowTitle(QStringLiteral("Tulostuspäivä"));
    auto* a = new QVBoxLayout(this);
    auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("lblTulostuspaiva"));
    l->setText(QStringLiteral("Paperitulosteiden yläosaan tulostuva teksti:"));
    a->addWidget(l);
    textTulostuspaiva = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTulostuspaiva"));
    a->addWidget(textTulostuspaiva);
    fraTulostetaan = LuoKontrolli<SSFrame>(this, QStringLiteral("fraTulostetaan"));
    auto* k = new QHBoxLayout(fraTulostetaan);
    optKylla = LuoKontrolli<SSOption>(fraTulostetaan, QStringLiteral("optKylla"));
    optKylla->setText(QStringLiteral("Kyllä"));
    optEi = LuoKontrolli<SSOption>(fraTulostetaan, QStringLiteral("optEi"));
    optEi->setText(QStringLiteral("Ei"));
    k->addWidget(optKylla);
    k->addWidget(optEi);
    a->addWidget(fraTulostetaan);
    // Fills in cmndOK and cmndPeruuta, so it must come before the connects below, which would
    // otherwise get null pointers.
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formTulostuspaiva::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTulostuspaiva::cmndPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTulostuspaiva"));
    textTulostuspaiva->setText(gTulostuspaiva);
    const bool kylla = KyllaTiedostossa(Tulpvm());
    // Both buttons are set from the one value, so the dialog opens with exactly one of them
    // chosen.
    optKylla->setChecked(kylla);
    optEi->setChecked(!kylla);
}

void formTulostuspaiva::cmndOK_Click()
{
    const bool ok = Suojaa(0, Moduuli, QStringLiteral("cmndOK_Click"), [&] {
        // The file is written before the global is touched: if the write throws, gTulostuspaiva
        // keeps its old text.
        KirjoitaRivit(Tulpvm(), {optKylla->isChecked() ? QStringLiteral("kyllä") : QStringLiteral("ei")});
        gTulostuspaiva = textTulostuspaiva->text();
    });
    // The dialog is accepted only when Suojaa reports success; otherwise it stays open with what
    // the user entered.
    if (ok)
        Hyvaksy();
}

// Needs no undoing, since the edits live only in the controls.
void formTulostuspaiva::cmndPeruuta_Click()
{
    Peru();
}
