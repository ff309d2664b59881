#include "common/juurenkansiot.h"

#include "common/globals.h"

#include <QDir>

bool OnJuurenOhjelmakansio(const QString& nimi)
{
    if (nimi.startsWith(QLatin1Char('~'))) return true;
    for (const QString& k : {kPuunVarmuuskansio, kVanhatAlvitKansio, kYhteiskansio})
        if (nimi.compare(k, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool OnYrityksenKansionNimi(const QString& nimi)
{
    return !nimi.isEmpty() && !nimi.startsWith(QLatin1Char('.')) && !OnJuurenOhjelmakansio(nimi);
}

QStringList YritysKansiot()
{
    QStringList tulos;
    if (gJuurenPolku.isEmpty()) return tulos;
    const QStringList nimet =
        QDir(gJuurenPolku).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& n : nimet)
        if (OnYrityksenKansionNimi(n)) tulos << gJuurenPolku + n;
    return tulos;
}
