/*
 * Lets the user pick the printout language by its row in a list built from the header line of the
 * dictionary. The row number, counted from 0, is what is stored as KIELI, so the order of the
 * header fields must not change under stored settings. The two check boxes travel separately, in
 * the window state file, and OK either applies them directly or reloads the dictionary.
 */
#include "output/formKieliYritys.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString Moduuli = QStringLiteral("formKieliYritys");
}

bool KielipapSanakirjaOlemassa()
{
    return fe_OnkoTiedosto(OhjelmanTiedosto(QStringLiteral("kielipap.csv")));
}

formKieliYritys::formKieliYritys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formKieliYritys"));
    setWindowTitle(QStringLiteral("Tulosteiden kielen valinta"));
    auto* a = new QVBoxLayout(this);
    auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("lblKieli"));
    l->setText(QStringLiteral("Tulosteiden kieli / Printing Language"));
    a->addWidget(l);
    listKieli = LuoKontrolli<QListWidget>(this, QStringLiteral("listKieli"));
    a->addWidget(listKieli);
    chkTK = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkTK"));
    chkTK->setText(QStringLiteral("Käännä myös tilikartta"));
    // The defaults are set before se_LueFormi runs; set after it, they would overwrite the stored
    // choices.
    chkTK->setChecked(kKaannaTilikarttaOletus);
    a->addWidget(chkTK);
    chkTR = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkTR"));
    chkTR->setText(QStringLiteral("Käännä myös tilirunko"));
    chkTR->setChecked(kKaannaTilirunkoOletus);
    a->addWidget(chkTR);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formKieliYritys::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formKieliYritys::cmndPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formKieliYritys"));
    Suojaa(3001, Moduuli, QStringLiteral("Form_Load"), [&] {
        // The list is still empty here, so the selected language comes from KIELI below and not
        // from the window state.
        se_LueFormi(YrityksenTiedosto(QStringLiteral("kielipap2.oma")), this);
        const QString otsake = fe_LueEkaRivi(OhjelmanTiedosto(QStringLiteral("kielipap.csv")));
        // A line with n separators has n + 1 fields, and fe_CsvKentta counts them from 1. "A;B;C"
        // has two separators, so i runs from 1 to 3 and fills rows 0 to 2.
        const int erottimia = int(otsake.count(QLatin1Char(';')));
        for (int i = 1; i <= erottimia + 1; ++i)
            listKieli->addItem(fe_CsvKentta(otsake, i));
        const int valittu = int(std::lround(
            fe_yleisval(fe_LueAsetus(YrityksenTiedosto(QStringLiteral("kielipap.oma")), QString(), QStringLiteral("KIELI")))));
        // A stored number outside the list, such as 5 with three languages, selects nothing here.
        if (valittu >= 0 && valittu < listKieli->count())
            listKieli->setCurrentRow(valittu);
    });
}

void formKieliYritys::cmndOK_Click()
{
    Suojaa(3002, Moduuli, QStringLiteral("cmndOK_Click"), [&] {
        // When the state cannot be saved the window stays open, and neither KIELI nor the running
        // settings change.
        if (!se_TallennaFormi(YrityksenTiedosto(QStringLiteral("kielipap2.oma")), this))
            return;
        const int valittu = listKieli->currentRow();
        se_IniKirjoita(YrityksenTiedosto(QStringLiteral("kielipap.oma")), QString(), QStringLiteral("KIELI"),
                       QString::number(valittu));
        // With the language unchanged the loaded dictionary still holds, so only the two flags are
        // set, -1 for true and 0 for false. Otherwise KielelleAlustaPap runs; it is given no
        // arguments, so keep it after both files are written.
        if (valittu == gRaporttiKieli) {
            gKaannaTilikartta = chkTK->isChecked() ? -1 : 0;
            gKaannaTilirunko = chkTR->isChecked() ? -1 : 0;
        } else {
            KielelleAlustaPap();
        }
        Hyvaksy();
    });
}

void formKieliYritys::cmndPeruuta_Click()
{
    Suojaa(3003, Moduuli, QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}
