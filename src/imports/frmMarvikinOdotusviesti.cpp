/*
 * Builds a small notice window with two empty labels, which se_OdotusviestinTiedot fills in
 * afterwards.
 */
#include "imports/frmMarvikinOdotusviesti.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/system/jarjestelma.h"

#include <QLabel>
#include <QVBoxLayout>

frmMarvikinOdotusviesti::frmMarvikinOdotusviesti(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMarvikinOdotusviesti"));
    setWindowTitle(QStringLiteral("Odota: Siirretään tietoa Tamlor Marvikilla"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Siirretään tietoa Tamlor Marvikilla..."), this));
    // Loops over the addresses of the two members, so each new label is stored straight into its
    // field; before this loop the pointers have no value.
    for (QLabel** l : {&lblMarvikinSijainti, &lblParametrit}) {
        *l = new QLabel(this);
        (*l)->setWordWrap(true);
        a->addWidget(*l);
    }
    lblMarvikinSijainti->setObjectName(QStringLiteral("lblMarvikinSijainti"));
    lblParametrit->setObjectName(QStringLiteral("lblParametrit"));
}

// Call once for each window: the program path and version are appended to the present caption, so
// a second call would repeat them, while the two labels are simply replaced.
void se_OdotusviestinTiedot(frmMarvikinOdotusviesti* w, const QString& parametrit, const QString& sijainti)
{
    w->setWindowTitle(w->windowTitle() + QStringLiteral(" / ") + OhjelmanKansio() + QLatin1Char(' ') + OhjelmanTiedostonimi() +
                      QStringLiteral(" Versio: ") + gVersio.trimmed());
    w->lblParametrit->setText(parametrit);
    w->lblMarvikinSijainti->setText(sijainti);
}
