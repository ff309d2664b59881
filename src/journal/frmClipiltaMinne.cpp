/*
 * Asks where clipboard rows should go and leaves the answer in gLiitaValiin for the caller. The
 * two paste buttons set it and accept the form; the third button goes straight to Peru.
 */
#include "journal/frmClipiltaMinne.h"

#include "common/globals.h"
#include "common/kaannos.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int gLiitaValiin = 0;

frmClipiltaMinne::frmClipiltaMinne(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmClipiltaMinne"));
    setWindowTitle(QStringLiteral("Liitä leikepöydältä"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    lblOhje = new QLabel(QStringLiteral("Liitetään leikepöydällä oleva aineisto tähän päiväkirjaan"), this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    l->addWidget(lblOhje);
    // Buttons are stacked in the order of the calls below. With autoDefault off, none of them
    // becomes a dialog's default just by taking the focus.
    auto nappi = [&](const QString& nimi, const QString& teksti) {
        auto* b = new QPushButton(teksti, this);
        b->setObjectName(nimi);
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    cmdValiin = nappi(QStringLiteral("cmdValiin"), QStringLiteral("Kohdalla olevan tositerivin ETEEN"));
    cmdLoppuun = nappi(QStringLiteral("cmdLoppuun"), QStringLiteral("Päiväkirjan LOPPUUN"));
    cmdPeruuta = nappi(QStringLiteral("cmdPeruuta"), QStringLiteral("EI LIITETÄ"));
    connect(cmdValiin, &QPushButton::clicked, this, [this] {
        gLiitaValiin = -1;
        Hyvaksy();
    });
    connect(cmdLoppuun, &QPushButton::clicked, this, [this] {
        gLiitaValiin = 0;
        Hyvaksy();
    });
    // Cancelling leaves gLiitaValiin as it was, perhaps -1 from an earlier paste, so the value
    // means something only after an accepted form.
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
}
