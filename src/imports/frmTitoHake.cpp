/*
 * Edits the folder, default name and mask used for finding statement files. The constructor fills
 * the boxes from a text file of the company, and OK writes all three back. The two must agree on
 * the line order, which is folder, name, mask, although the window shows the mask before the name.
 */
#include "imports/frmTitoHake.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The folder and the name are joined as such, so gTyoKansio must end with a separator.
QString TitoPeruTiedosto() { return gTyoKansio + QStringLiteral("titoperu.oma"); }

frmTitoHake::frmTitoHake(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTitoHake"));
    setWindowTitle(QStringLiteral("Konekielisen tiliotteen määritys"));
    auto* a = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto ruutu = [&](const QString& nimi, const QString& otsikko) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nimi);
        f->addRow(otsikko, t);
        return t;
    };
    txtHake = ruutu(QStringLiteral("txtHake"), QStringLiteral("Hakemisto (esim C:\\DATA)"));
    txtPeite = ruutu(QStringLiteral("txtPeite"), QStringLiteral("Peite (esim *.DAT)"));
    txtNimi = ruutu(QStringLiteral("txtNimi"), QStringLiteral("Oletusnimi (esim TITO*.*)"));
    a->addLayout(f);
    a->addLayout(OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta")));
    // Set before KielelleFormi, so that the call meets the final button text.
    cmdOk->setText(QStringLiteral("&Tallenna"));
    connect(cmdOk, &QPushButton::clicked, this, &frmTitoHake::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTitoHake::cmdPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTitoHake"));
    // A missing or short file leaves the boxes empty.
    if (QFileInfo::exists(TitoPeruTiedosto())) {
        try {
            const QStringList r = LueRivit(TitoPeruTiedosto());
            // value() gives an empty string past the end of the list, where at() would fail on a
            // short file.
            txtHake->setText(r.value(0));
            txtNimi->setText(r.value(1));
            txtPeite->setText(r.value(2));
        } catch (const Virhe&) {
        }
    }
}

void frmTitoHake::cmdOk_Click()
{
    // Hyvaksy() stays outside the guarded step, so the window closes only after the write has
    // succeeded.
    if (Suojaa(0, QStringLiteral("frmTitoHake"), QStringLiteral("cmdOk_Click"), [&] {
            KirjoitaRivit(TitoPeruTiedosto(), {txtHake->text(), txtNimi->text(), txtPeite->text()});
        }))
        Hyvaksy();
}

void frmTitoHake::cmdPeruuta_Click() { Peru(); }
