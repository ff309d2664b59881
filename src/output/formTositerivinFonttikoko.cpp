/*
 * Lets the user force a fixed text size for voucher rows in place of the fitted one. The choice
 * lives in two files: "rivilist.oma" holds the position in the size list and "rivifont.oma" the
 * window state with the check box. Reading goes through TositerivinFonttikoonPolku, which may fall
 * back on the data root, but OK writes to gTyoKansio.
 */
#include "output/formTositerivinFonttikoko.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString Moduuli = QStringLiteral("formTositerivinFonttikoko");
}

formTositerivinFonttikoko::formTositerivinFonttikoko(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTositerivinFonttikoko"));
    setWindowTitle(QStringLiteral("Tositerivien tekstikoko"));
    auto* a = new QVBoxLayout(this);
    auto* ohje = LuoKontrolli<QLabel>(this, QStringLiteral("lblOhje"));
    ohje->setText(QStringLiteral("Tositerivien tekstikoko määräytyy paperitulosteissa päiväkirjaikkunan "
                                 "sarakkeiden leveyksien mukaan, niin että näkyvät sarakkeet mahtuvat paperille."));
    ohje->setWordWrap(true);
    a->addWidget(ohje);
    auto* poikkeus = LuoKontrolli<QLabel>(this, QStringLiteral("lblPoikkeus"));
    poikkeus->setText(QStringLiteral("POIKKEUSTAPAUKSIA VARTEN:"));
    a->addWidget(poikkeus);
    chk = LuoKontrolli<QCheckBox>(this, QStringLiteral("chk"));
    chk->setText(QStringLiteral("pakotetaan kirjasinkoko olemaan"));
    a->addWidget(chk);
    lst = LuoKontrolli<QComboBox>(this, QStringLiteral("lst"));
    a->addWidget(lst);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &formTositerivinFonttikoko::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formTositerivinFonttikoko::cmdPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTositerivinFonttikoko"));
    Suojaa(0, Moduuli, QStringLiteral("Form_Load"), [&] {
        // Gives seven sizes, 11 down to 5, so position 0 is 11 and position 3 is 8. Positions are
        // what is stored, so another first size would shift the meaning of every saved one.
        for (int koko = 11; koko >= kPieninFonttikoko; --koko)
            lst->addItem(QString::number(koko));
        const QString kansio = TositerivinFonttikoonPolku();
        // A position the list does not offer takes the first size.
        int paikka = int(std::lround(fe_yleisval(fe_LueEkaRivi(kansio + QStringLiteral("rivilist.oma")))));
        // A stored 9 or -1 falls back to position 0, size 11.
        if (paikka < 0 || paikka >= lst->count())
            paikka = 0;
        lst->setCurrentIndex(paikka);
        // Just 1 ticks the box; another number leaves it clear.
        chk->setChecked(fe_yleisval(LomakkeenArvo(kansio + QStringLiteral("rivifont.oma"), QStringLiteral("chk"))) == 1);
    });
}

void formTositerivinFonttikoko::cmdOK_Click()
{
    // The position is written first, and if that fails "rivifont.oma" is not written either. Since
    // that file decides which folder is read, a folder without one is not taken into use on the
    // strength of a position alone.
    const bool ok = Suojaa(0, Moduuli, QStringLiteral("cmdOK_Click"), [&] {
        KirjoitaRivit(gTyoKansio + QStringLiteral("rivilist.oma"), {QString::number(lst->currentIndex())});
    });
    // A failed state file has shown its own message; the window stays open.
    if (ok && se_TallennaFormi(gTyoKansio + QStringLiteral("rivifont.oma"), this))
        Hyvaksy();
}

void formTositerivinFonttikoko::cmdPeruuta_Click()
{
    Peru();
}
