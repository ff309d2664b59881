/*
 * Shows a single check box whose state is read from a file when the form opens and written back on
 * OK. Loading and both buttons run inside the error guard under this form's own module name.
 */
#include "ledger/frmPaakirjanAsetukset.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Tiedosto() { return YritysKansioPolku() + QStringLiteral("paakidk.oma"); }
const QString kModuuli = QStringLiteral("frmPaakirjanAsetukset");
} // namespace

frmPaakirjanAsetukset::frmPaakirjanAsetukset(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPaakirjanAsetukset"));
    setWindowTitle(QStringLiteral("Pääkirjan asetukset"));
    auto* a = new QVBoxLayout(this);
    chkHalutaanDK = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkHalutaanDK"));
    chkHalutaanDK->setText(QStringLiteral("tositerivistä tulostetaan debet- ja kredit-summat omiin sarakkeisiin"));
    a->addWidget(chkHalutaanDK);
    // The button names are given here because this form calls them cmdOK and cmdPeruuta, unlike
    // the forms that leave them to the helper's defaults.
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmPaakirjanAsetukset::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmPaakirjanAsetukset::cmdPeruuta_Click);
    // The check box must exist by now, since the saved state is read into the form's controls.
    Suojaa(7225, kModuuli, QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        se_DebugOtsikko(this);
        se_LueFormi(Tiedosto(), this);
    });
}

void frmPaakirjanAsetukset::cmdOK_Click()
{
    Suojaa(7226, kModuuli, QStringLiteral("cmdOK_Click"), [&] {
        // A failed save keeps the form open, so the choice is not lost unnoticed.
        if (se_TallennaFormi(Tiedosto(), this))
            Hyvaksy();
    });
}

void frmPaakirjanAsetukset::cmdPeruuta_Click()
{
    Suojaa(7227, kModuuli, QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); });
}
