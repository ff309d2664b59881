#include "common/kaannos.h"

QString KielelleRuu(const QString& teksti)
{
    return teksti;
}

QString KielellePap(const QString& teksti)
{
    return teksti;
}

void KielelleFormi(QWidget*)
{
}
