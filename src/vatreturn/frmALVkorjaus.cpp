/*
 * Asks whether a VAT return is a first one or a replacement, and turns the chosen radio button
 * into a number. KysyKorjaussyy makes a new window for each question, shows it modally, reads the
 * number from the closed but still loaded window and then unloads it. Nothing is saved, so each
 * question starts from the first return.
 */
#include "vatreturn/frmALVkorjaus.h"

#include "common/globals.h"
#include "platform/forms/ikkunat.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmALVkorjaus::frmALVkorjaus(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmALVkorjaus"));
    setWindowTitle(QStringLiteral("Veroilmoitus - ALV"));
    auto* asettelu = new QVBoxLayout(this);
    auto* Frame1 = new QGroupBox(QStringLiteral("Kyseessä on"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(Frame1);
    // The buttons share Frame1 as parent, which makes them exclude one another. The member is
    // passed by reference because it is assigned here.
    auto optio = [&](QRadioButton*& o, const char* nimi, const QString& teksti) {
        o = new QRadioButton(teksti, Frame1);
        o->setObjectName(QString::fromLatin1(nimi));
        f->addWidget(o);
    };
    optio(optAlkuperainen, "optAlkuperainen", QStringLiteral("alkuperäinen ilmoitus"));
    optio(optLaskuvirhe, "optLaskuvirhe", QStringLiteral("korvaava ilmoitus, syy: Laskuvirhe / Ilmoituksen täyttövirhe"));
    optio(optVerotarkastus, "optVerotarkastus", QStringLiteral("korvaava ilmoitus, syy: Verotarkastuksessa saatu ohjaus"));
    optio(optOikeuskaytannonMuutos, "optOikeuskaytannonMuutos", QStringLiteral("korvaava ilmoitus, syy: Oikeuskäytännön muutos"));
    optio(optLaintulkintavirhe, "optLaintulkintavirhe", QStringLiteral("korvaava ilmoitus, syy: Laintulkintavirhe"));
    optAlkuperainen->setChecked(true);
    asettelu->addWidget(Frame1);
    Label1 = new QLabel(QStringLiteral("Vinkki: Korjausmenettely 1.1.2017 alkaen: Uusi ilmoitus korvaa aiemman samalle ajalle "
                                       "annetun ilmoituksen eli ei enää laske yhteen aiemman ilmoituksen kanssa."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    asettelu->addWidget(Label1);
    cmdJatka = new QPushButton(QStringLiteral("&Jatka"), this);
    cmdJatka->setObjectName(QStringLiteral("cmdJatka"));
    cmdJatka->setDefault(true);
    asettelu->addWidget(cmdJatka);
    connect(cmdJatka, &QPushButton::clicked, this, &frmALVkorjaus::cmdJatka_Click);
}

int frmALVkorjaus::Syy() const
{
    // The position decides the number: optVerotarkastus at index 1 gives 2. The order must match
    // the list in formALVminne::Valinnat, which numbers the reasons the same way.
    const QRadioButton* syyt[] = {optLaskuvirhe, optVerotarkastus, optOikeuskaytannonMuutos, optLaintulkintavirhe};
    for (int i = 0; i < 4; ++i)
        if (syyt[i]->isChecked()) return i + 1;
    return 0;
}

void frmALVkorjaus::cmdJatka_Click() { Hyvaksy(); }

int KysyKorjaussyy()
{
    // Removes a window of this name left from before, so the new one starts from its defaults.
    Unload(QStringLiteral("frmALVkorjaus"));
    auto* w = new frmALVkorjaus;
    w->Show(vbModal);
    // Read before Unload, after which the window must not be used. The cancel flag is not
    // consulted: whatever is selected at closing is the answer.
    const int syy = w->Syy();
    Unload(w);
    return syy;
}
