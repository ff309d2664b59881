/*
 * Sets up the window that edits the model frame, on top of the shared frame editor in
 * TilirunkoIkkuna. The constructor hands MallinTilirunko() to the base class, adds the closing
 * menu item and ends with Form_Load, which replaces the rows with 400 blank ones and the name with
 * the unnamed-frame one. Closing goes back to the company list unless the save question stops it.
 */
#include "chart/formTilirunko2.h"

#include "chart/runkotiedosto.h"
#include "chart/tilirunko.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/ulkoasu.h"
#include "platform/forms/toiminnot.h"

#include <QMenu>
#include <QMenuBar>

formTilirunko2::formTilirunko2(QWidget* parent) : TilirunkoIkkuna(MallinTilirunko(), true, parent)
{
    setObjectName(QStringLiteral("formTilirunko2"));
    rakennaTiedostoJaMuokkaa(false);
    QAction* sulje = menuTiedosto_->addAction(QStringLiteral("&Sulje"));
    sulje->setObjectName(QStringLiteral("menuTiedostoSulje"));
    SidoKaytettavyys(sulje, QStringLiteral("PalaaYritysluetteloon"));
    connect(sulje, &QAction::triggered, this, &formTilirunko2::menuTiedostoSulje_Click);
    Form_Load();
}

void formTilirunko2::Form_Load()
{
    Suojaa(489, QStringLiteral("formTilirunko2"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        gRunkoRivit.Mitoita(kRunkotiedostonRivit);
        runko_.Korvaa(QList<RunkoRivi>(400));
        runko_.AsetaNimi(NimetonRunko());
        AsetaRuudukkojenUlkoasu(this);
        menuMuokkaaLihavointi->setText(gridTilirunko->font().bold() ? KielelleRuu(QStringLiteral("Poista l&ihavointi"))
                                                                    : KielelleRuu(QStringLiteral("L&ihavoi teksti")));
        gridTilirunko->setCurrentIndex(runko_.index(0, 0));
    });
}

void formTilirunko2::menuTiedostoSulje_Click()
{
    // Must come before the save question, or the cell still being edited would be missing from
    // what is saved.
    gridTilirunko->TallennaKesken();
    if (!KysyTallennus(QStringLiteral("Poistutaan."))) return;
    SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"));
}
