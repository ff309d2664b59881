/*
 * Builds the splash window: a raised panel filling a frameless Qt::SplashScreen window, with the
 * program name, a description line and the version stacked in it. All the work is in the
 * constructor, which leaves showing and closing the window to its caller.
 */
#include "shell/formAloitus.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

formAloitus::formAloitus(QWidget* parent) : QWidget(parent, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("formAloitus"));
    RekisteroiIkkuna(this);
    setWindowTitle(gDebugTila ? QStringLiteral("TAMLOR KIRJANPITO - formAloitus") : QStringLiteral("TAMLOR KIRJANPITO"));
    auto* v = new QVBoxLayout(this);
    auto* paneeli = LuoKontrolli<QFrame>(this, QStringLiteral("Panel3D1"));
    paneeli->setFrameShape(QFrame::Panel);
    paneeli->setFrameShadow(QFrame::Raised);
    auto* pv = new QVBoxLayout(paneeli);
    auto* l2 = LuoKontrolli<QLabel>(paneeli, QStringLiteral("Label2"));
    l2->setText(QStringLiteral("TAMLOR KIRJANPITO"));
    QFont f = l2->font();
    // The heading's size is relative to the label's own font, so a 9-point font gives a 21-point
    // heading.
    f.setPointSize(f.pointSize() + 12);
    f.setBold(true);
    l2->setFont(f);
    l2->setAlignment(Qt::AlignCenter);
    pv->addWidget(l2);
    auto* l3 = LuoKontrolli<QLabel>(paneeli, QStringLiteral("Label3"));
    l3->setText(QStringLiteral("Kirjanpito-ohjelma"));
    l3->setAlignment(Qt::AlignCenter);
    pv->addWidget(l3);
    auto* versio = LuoKontrolli<QLabel>(paneeli, QStringLiteral("lablVersio"));
    versio->setAlignment(Qt::AlignCenter);
    pv->addWidget(versio);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(paneeli);
    KielelleFormi(this);
    // Set after KielelleFormi, which meets an empty label: only the fixed prefix goes through
    // KielelleRuu, and gVersio is appended as it is.
    versio->setText(KielelleRuu(QStringLiteral("Versio ")) + gVersio);
    resize(480, 240);
}
