/*
 * Lets the user pick one of three ways for the voucher number to grow and stores the choice as a
 * single word in a file of the company folder. The constructor turns the word from TosnoKasvatus()
 * into a checked radio button, and OK turns the checked button back into a word. The two mappings
 * must therefore stay in step. Peruuta closes without writing.
 */
#include "journal/formTositenumerointi.h"

#include "common/asetukset.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/dkero.h"
#include "journal/istunto.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

formTositenumerointi::formTositenumerointi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTositenumerointi"));
    setWindowTitle(QStringLiteral("Määritä tositenumeron kasvatus"));
    auto* asettelu = new QVBoxLayout(this);
    lblOhje = new QLabel(QStringLiteral("Tässä ikkunassa voit määritellä, kasvattaako ohjelma tositenumeroa aina, kun "
                                        "tositteen DK-ero on nolla. Halutessasi voit tehdä ns. tiliotekirjanpitoa "
                                        "valitsemalla tässä kohdassa [ei]."),
                         this);
    lblOhje->setObjectName(QStringLiteral("lblOhje"));
    lblOhje->setWordWrap(true);
    asettelu->addWidget(lblOhje);
    fraKasvatus = new QGroupBox(QStringLiteral("Kasvatetaan tositenumeroa"), this);
    fraKasvatus->setObjectName(QStringLiteral("fraKasvatus"));
    auto* k = new QVBoxLayout(fraKasvatus);
    // The three buttons share the group box as parent, which makes Qt treat them as exclusive:
    // checking one clears the others.
    optKylla = new QRadioButton(QStringLiteral("Tositteen mentyä tasan"), fraKasvatus);
    optKylla->setObjectName(QStringLiteral("optKylla"));
    optJokaRivilla = new QRadioButton(QStringLiteral("Joka rivillä"), fraKasvatus);
    optJokaRivilla->setObjectName(QStringLiteral("optJokaRivilla"));
    optEi = new QRadioButton(QStringLiteral("Ei ollenkaan"), fraKasvatus);
    optEi->setObjectName(QStringLiteral("optEi"));
    k->addWidget(optKylla);
    k->addWidget(optJokaRivilla);
    k->addWidget(optEi);
    asettelu->addWidget(fraKasvatus);
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);
    asettelu->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formTositenumerointi::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTositenumerointi::cmndPeruuta_Click);

    KielelleFormi(this);
    const QString tapa = TosnoKasvatus();
    // Only "ei" and "jokarivi" are matched. Any other word, an empty one included, selects
    // optKylla, so one button is checked when the form opens.
    if (tapa == QStringLiteral("ei"))
        optEi->setChecked(true);
    else if (tapa == QStringLiteral("jokarivi"))
        optJokaRivilla->setChecked(true);
    else
        optKylla->setChecked(true);
}

void formTositenumerointi::cmndOK_Click()
{
    const bool ok = Suojaa(0, objectName(), QStringLiteral("cmndOK_Click"), [&] {
        // optEi is not asked: it is what remains when neither of the others is checked. With
        // optJokaRivilla checked, for example, the word is "jokarivi".
        const QString arvo = optKylla->isChecked()        ? QStringLiteral("kyllä")
                             : optJokaRivilla->isChecked() ? QStringLiteral("jokarivi")
                                                           : QStringLiteral("ei");
        // YritysKansioPolku() ends in a slash whenever it is not empty, so the file name is
        // appended without one.
        se_KirjoitaTiedosto(YritysKansioPolku() + QStringLiteral("tosnokas.oma"), arvo);
    });
    // The form closes only after a successful write; otherwise it stays open with the choice still
    // on screen.
    if (ok) Hyvaksy();
}

void formTositenumerointi::cmndPeruuta_Click() { Peru(); }
