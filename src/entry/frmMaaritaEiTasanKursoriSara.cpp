/*
 * Offers eight starting columns as radio buttons and stores the chosen one as a text value. The
 * list vaihtoehdot_ pairs each button with its value: the constructor searches it for the current
 * setting, and cmdOK_Click searches it for the checked button. Cancel goes straight to
 * Lomake::Peru and saves nothing.
 */
#include "entry/frmMaaritaEiTasanKursoriSara.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "entry/aloitussarake.h"
#include "platform/forms/lomake.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmMaaritaEiTasanKursoriSara::frmMaaritaEiTasanKursoriSara(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMaaritaEiTasanKursoriSara"));
    setWindowTitle(QStringLiteral("Kursorin aloituskohta"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
    auto* l = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(QStringLiteral("Mihin sarakkeeseen kursori viedään saman tositteen uudella rivillä?"), this);
    kehys->setObjectName(QStringLiteral("Frame1"));
    auto* kl = new QVBoxLayout(kehys);
    auto* ryhma = new QButtonGroup(this);
    // The last argument is the value that is stored and compared, kept apart from the caption. A
    // caption can be reworded freely, but a changed value would no longer match settings already
    // saved.
    const auto vaihtoehto = [&](QRadioButton*& nappi, const char* nimi, const QString& otsikko, const QString& arvo) {
        nappi = new QRadioButton(otsikko, kehys);
        nappi->setObjectName(QString::fromLatin1(nimi));
        ryhma->addButton(nappi);
        kl->addWidget(nappi);
        vaihtoehdot_.append({nappi, arvo});
    };
    vaihtoehto(optTeksti, "optTeksti", QStringLiteral("Ensimmäiseen saraan, jossa oli tekstiä edellisellä rivillä"),
               QStringLiteral("teksti"));
    vaihtoehto(optKustP, "optKustP", QStringLiteral("Kustannuspaikka"), QStringLiteral("KustP"));
    vaihtoehto(optLsno, "optLsno", QStringLiteral("Laskunnumero"), QStringLiteral("Lsno"));
    vaihtoehto(optSelite1, "optSelite1", QStringLiteral("Selite 1"), QStringLiteral("Selite 1"));
    vaihtoehto(optSelite2, "optSelite2", QStringLiteral("Selite 2"), QStringLiteral("Selite 2"));
    vaihtoehto(optDebet, "optDebet", QStringLiteral("Debet"), QStringLiteral("Debet"));
    vaihtoehto(optKredit, "optKredit", QStringLiteral("Kredit"), QStringLiteral("Kredit"));
    vaihtoehto(optSumma, "optSumma", QStringLiteral("Summa"), QStringLiteral("Summa"));
    l->addWidget(kehys);
    l->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaEiTasanKursoriSara::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    // The comparison is exact, case included. If the setting equals none of the eight values, no
    // button is checked.
    const QString nyt = EiTasanAsetus();
    for (const auto& [nappi, arvo] : vaihtoehdot_)
        if (arvo == nyt) nappi->setChecked(true);
}

void frmMaaritaEiTasanKursoriSara::cmdOK_Click()
{
    // The button group is exclusive, so at most one value is saved: with optDebet checked it is
    // "Debet". With nothing checked the old setting stays and the window still closes as accepted.
    for (const auto& [nappi, arvo] : vaihtoehdot_)
        if (nappi->isChecked()) TallennaEiTasanAsetus(arvo);
    Hyvaksy();
}
