/*
 * Builds a dialog with two field lists, each with its own direction, and on OK copies the four
 * choices to globals for the caller to read. Nothing is sorted here. Peruuta does not write the
 * globals in this code, so earlier choices can still be in them.
 */
#include "journal/formAakkosKentta.h"

#include "common/globals.h"
#include "common/kaannos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The choices outlast the form, but the constructor does not read them back: each new form starts
// from its own defaults.
QString gJarjestysKentta1;
QString gJarjestysKentta2;
QString gJarjestys1 = QStringLiteral("ASC");
QString gJarjestys2 = QStringLiteral("ASC");

namespace {
// Radio buttons exclude one another within the same parent, so each direction pair needs its own
// group box. One is checked at the start, so OK always finds a direction.
QGroupBox* suunta(QWidget* w, QRadioButton*& asc, QRadioButton*& desc, const QString& a, const QString& d)
{
    auto* g = new QGroupBox(QStringLiteral("Suunta"), w);
    auto* l = new QHBoxLayout(g);
    asc = new QRadioButton(QStringLiteral("pienimmästä suurimpaan"), g);
    asc->setObjectName(a);
    desc = new QRadioButton(QStringLiteral("suurimmasta pienimpään"), g);
    desc->setObjectName(d);
    l->addWidget(asc);
    l->addWidget(desc);
    asc->setChecked(true);
    return g;
}
}  // namespace

formAakkosKentta::formAakkosKentta(const QStringList& kentat, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formAakkosKentta"));
    setWindowTitle(QStringLiteral("Päiväkirjan aakkostus"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    listKentta = new QComboBox(this);
    listKentta->setObjectName(QStringLiteral("listKentta"));
    listKentta->addItems(kentat);
    f->addRow(QStringLiteral("kenttä, jonka mukaan järjestetään"), listKentta);
    l->addLayout(f);
    l->addWidget(suunta(this, optAsc, optDesc, QStringLiteral("optAsc"), QStringLiteral("optDesc")));
    auto* f2 = new QFormLayout;
    listKentta2 = new QComboBox(this);
    listKentta2->setObjectName(QStringLiteral("listKentta2"));
    // The empty first item stands for no secondary field and is the initial choice; the primary
    // list has no such item.
    listKentta2->addItem(QString());
    listKentta2->addItems(kentat);
    f2->addRow(QStringLiteral("toissijainen kenttä"), listKentta2);
    l->addLayout(f2);
    l->addWidget(suunta(this, optAsc2, optDesc2, QStringLiteral("optAsc2"), QStringLiteral("optDesc2")));
    l->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formAakkosKentta::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
}

void formAakkosKentta::cmndOK_Click()
{
    // The globals are filled before Hyvaksy ends the dialog. Choosing "Summa" descending with no
    // second field leaves "Summa", "DESC", "" and "ASC".
    gJarjestysKentta1 = listKentta->currentText();
    gJarjestys1 = optAsc->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
    gJarjestysKentta2 = listKentta2->currentText();
    gJarjestys2 = optAsc2->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
    Hyvaksy();
}
