/*
 * Builds a small dialog that tells the user a break is running, and closes it as accepted only
 * once they have confirmed ending it.
 */
#include "shell/frmTauko.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTauko::frmTauko(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTauko"));
    setWindowTitle(QStringLiteral("Tauko"));
    auto* v = new QVBoxLayout(this);
    auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    l->setText(QStringLiteral("Olet kirjautunut tauolle."));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    v->addWidget(l);
    cmdLopetaTauko = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdLopetaTauko"));
    cmdLopetaTauko->setText(QStringLiteral("Lopeta tauko"));
    v->addWidget(cmdLopetaTauko);
    connect(cmdLopetaTauko, &QPushButton::clicked, this, &frmTauko::cmdLopetaTauko_Click);
    KielelleFormi(this);
    se_DebugOtsikko(this);
}

void frmTauko::cmdLopetaTauko_Click()
{
    // The second button, No, is the default, so a stray Enter does not end the break. Any answer
    // but Yes just returns and leaves the dialog open.
    if (MsgBox(QStringLiteral("Leimaanko tauon päättyneeksi?"), vbYesNo | vbQuestion | vbDefaultButton2,
               QStringLiteral("Aikaleima tauolta")) == vbYes)
        Hyvaksy();
}
