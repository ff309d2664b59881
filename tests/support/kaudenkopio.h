#pragma once
// A copy of a fixture's period as another company's own: the copy names that
// company ("Beta Oy", period 2026) and its frame lies in that folder, as a
// period's frame does. Tests of the door use it as the period a named user
// must not reach.
#include "platform/db/tietokanta.h"
#include "support/kirjanpito.h"

#include <QDir>
#include <QFile>
#include <QString>

inline QString ToisenYrityksenKausi(TestiKirjanpito& k, const QString& kansio, const QString& nimi)
{
    QDir().mkpath(kansio);
    const QString polku = kansio + QLatin1Char('/') + nimi;
    QFile::copy(k.tietokantaPolku(), polku);
    auto db = Tietokanta::Avaa(polku);
    db->Suorita(QStringLiteral("DELETE FROM OmatTiedot"));
    db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko, Rahayksikkö) "
                               "VALUES ('Beta Oy', '2026', ?, 'EURO')"),
                {kansio + QStringLiteral("/be26.wtr")});
    return polku;
}
