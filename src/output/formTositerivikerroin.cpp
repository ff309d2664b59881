/*
 * Asks for the multiplier of the voucher-row columns on paper. The text box is the stored form of
 * the value: opening the window restores it from the state file, and OK turns it into a number,
 * puts that into gPvkSaraKerroinPap and saves the window. Opening or cancelling does not touch the
 * global.
 */
#include "output/formTositerivikerroin.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/forms/kontrollit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A function and not a constant, so the path is built when the window needs it and not at program
// start-up.
QString Rivikerr()
{
    return OhjelmanTiedosto(QStringLiteral("rivikerr.oma"));
}
}  // namespace

formTositerivikerroin::formTositerivikerroin(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTositerivikerroin"));
    setWindowTitle(QStringLiteral("Sarakkeiden etäisyys tositerivien tulostuksessa"));
    auto* a = new QVBoxLayout(this);
    const QString ohjeet[] = {
        QStringLiteral("Jos Sinulla on pulma, että tositerivien paperitulostuksessa debet- ja kredit-sarakkeet menevät "
                       "summan päälle, syötä oheiseen laatikkoon ykköstä pienempi luku, esimerkiksi 0,7."),
        QStringLiteral("Jos Sinulla on pulma, että tositerivien paperitulostuksessa debet- ja kredit-sarakkeet jäävät "
                       "hyvin kauas vasemmalle summa-sarakkeeseen nähden, syötä oheiseen laatikkoon ykköstä suurempi "
                       "luku, esimerkiksi 1,3."),
        QStringLiteral("Useimmilla laitteistoilla saat hyvän tuloksen, kun laatikossa on luku 1."),
    };
    // The count must equal the number of texts in ohjeet; the controls become Label1 to Label3.
    for (int i = 0; i < 3; ++i) {
        auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("Label%1").arg(i + 1));
        l->setText(ohjeet[i]);
        l->setWordWrap(true);
        a->addWidget(l);
    }
    txt = LuoKontrolli<QLineEdit>(this, QStringLiteral("txt"));
    // Stands before se_LueFormi, so that a stored value can replace it.
    txt->setText(QStringLiteral("1"));
    a->addWidget(txt);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &formTositerivikerroin::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formTositerivikerroin::cmdPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTositerivikerroin"));
    se_LueFormi(Rivikerr(), this);
}

void formTositerivikerroin::cmdOK_Click()
{
    double kerroin = fe_yleisval(txt->text());
    // Written as a negation so that a value that is not a number is caught along with 0 and the
    // negatives. The box is corrected too, because the save below stores the window: after "-2"
    // both the multiplier and the file get 1.
    if (!(kerroin > 0)) {
        kerroin = 1;
        txt->setText(QStringLiteral("1"));
    }
    gPvkSaraKerroinPap = kerroin;
    // If the save fails the window stays open, but the multiplier is already in force for this
    // run.
    if (se_TallennaFormi(Rivikerr(), this))
        Hyvaksy();
}

void formTositerivikerroin::cmdPeruuta_Click()
{
    Peru();
}
