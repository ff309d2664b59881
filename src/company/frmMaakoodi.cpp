/*
 * Builds a list and two buttons and keeps no logic of its own: the list starts without rows, and
 * the buttons go straight to the accepting and cancelling slots of Lomake.
 */
#include "company/frmMaakoodi.h"

#include "common/lomakeapu.h"
#include "platform/forms/kontrollit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmMaakoodi::frmMaakoodi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaakoodi"));
    setWindowTitle(QStringLiteral("Valitse maakoodi"));
    auto* v = new QVBoxLayout(this);
    lstMaakoodi = LuoKontrolli<QListWidget>(this, QStringLiteral("lstMaakoodi"));
    v->addWidget(lstMaakoodi);
    auto* h = new QHBoxLayout;
    h->addStretch();
    cmdVie = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdVie"));
    cmdVie->setText(QStringLiteral("&Vie!"));
    // In a dialog the default button answers Enter, so a row can be taken without the mouse.
    cmdVie->setDefault(true);
    cmdPeruuta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setText(QStringLiteral("&Peruuta"));
    h->addWidget(cmdVie);
    h->addWidget(cmdPeruuta);
    v->addLayout(h);
    connect(cmdVie, &QPushButton::clicked, this, &Lomake::Hyvaksy);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    se_DebugOtsikko(this);
}
