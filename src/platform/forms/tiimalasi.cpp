#include "platform/forms/tiimalasi.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// The override-cursor stack of Qt holds one entry for every turn of the
// hourglass and every pause; its top is the arrow during a pause, else the
// hourglass.
struct Tila {
    int syvyys = 0;  // turns of the hourglass
    int tauot = 0;   // pauses for questions
    int pinossa = 0; // entries this module has pushed
};
Tila& tila()
{
    static Tila t;
    return t;
}

void Tasaa()
{
    Tila& t = tila();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const int haluttu = t.syvyys > 0 ? t.syvyys + t.tauot : 0;
    const Qt::CursorShape muoto = t.tauot > 0 ? Qt::ArrowCursor : Qt::WaitCursor;
    while (t.pinossa > haluttu) {
        QGuiApplication::restoreOverrideCursor();
        --t.pinossa;
    }
    while (t.pinossa < haluttu) {
        QGuiApplication::setOverrideCursor(QCursor(muoto));
        ++t.pinossa;
    }
    if (t.pinossa > 0)
        QGuiApplication::changeOverrideCursor(QCursor(muoto));
}
}  // namespace

void se_Tiimalasi(bool paalle)
{
    if (paalle)
        ++tila().syvyys;
    else if (tila().syvyys > 0)
        --tila().syvyys;
    Tasaa();
}

void PalautaOsoitin()
{
    tila().syvyys = 0;
    Tasaa();
}

int TiimalasinSyvyys()
{
    return tila().syvyys;
}

void se_TiimalasiTauolle(bool alkaa)
{
    if (alkaa)
        ++tila().tauot;
    else if (tila().tauot > 0)
        --tila().tauot;
    Tasaa();
}
