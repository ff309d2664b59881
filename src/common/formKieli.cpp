/*
 * Lets the user pick the screen language by row. The row index is the language number throughout:
 * it is read back from "KIELI", compared with gNayttoKieli and written again on OK. Loading and
 * both handlers run inside Suojaa, each with its own number and name for a failure report. The
 * handlers leave their outcome in gPeruttu, 0 for OK and -1 for Peruuta, before they unload the
 * window.
 */
#include "common/formKieli.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "platform/forms/ikkunat.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString Moduuli = QStringLiteral("formKieli");

QString Asetustiedosto()
{
    return fe_apppath() + QStringLiteral("/kieliruu.oma");
}
}  // namespace

formKieli::formKieli(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formKieli"));
    setWindowTitle(QStringLiteral("Käyttöliittymän kielen valinta"));
    lblKieli = new QLabel(QStringLiteral("Kuvaruudun tekstien kieli / User Interface Language"), this);
    lblKieli->setObjectName(QStringLiteral("lblKieli"));
    listKieli = new QListWidget(this);
    listKieli->setObjectName(QStringLiteral("listKieli"));
    // Fills in cmndOK and cmndPeruuta, so it has to run before the connects below use them.
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblKieli);
    asettelu->addWidget(listKieli);
    asettelu->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formKieli::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formKieli::cmndPeruuta_Click);
    connect(listKieli, &QListWidget::itemDoubleClicked, this, &formKieli::cmndOK_Click);

    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formKieli"));

    Suojaa(3004, Moduuli, QStringLiteral("Form_Load"), [&] {
        // The languages are the fields of the dictionary's header line.
        const QString otsake = fe_LueEkaRivi(fe_apppath() + QStringLiteral("/kieliruu.csv"));
        // n semicolons part n + 1 fields, and fields are counted from 1: "A;B;C" gives c = 2 and
        // fields 1 to 3, which become rows 0 to 2. An empty line still adds one row.
        const int c = int(otsake.count(QLatin1Char(';')));
        for (int i = 1; i <= c + 1; ++i)
            listKieli->addItem(fe_CsvKentta(otsake, i));
        // The stored text becomes a number rounded to the nearest row; one outside the list
        // selects nothing.
        const int valittu = int(std::lround(fe_yleisval(fe_LueIni(Asetustiedosto(), QString(), QStringLiteral("KIELI")))));
        if (valittu >= 0 && valittu < listKieli->count())
            listKieli->setCurrentRow(valittu);
    });
}

void formKieli::cmndOK_Click()
{
    Suojaa(3005, Moduuli, QStringLiteral("cmndOK_Click"), [&] {
        const int valittu = listKieli->currentRow();
        se_IniKirjoita(Asetustiedosto(), QString(), QStringLiteral("KIELI"), QString::number(valittu));
        // The new number is already in the file when the dictionary is reloaded; an unchanged
        // language skips the reload.
        if (valittu != gNayttoKieli)
            KieliAlustaRuu();
        gPeruttu = 0;
        Unload(this);
    });
}

void formKieli::cmndPeruuta_Click()
{
    Suojaa(3006, Moduuli, QStringLiteral("cmndPeruuta_Click"), [&] {
        gPeruttu = -1;
        Unload(this);
    });
}
