/*
 * Binds the slice reader to one journal table, with kRivijarjestus as the order column, quoting
 * the table and column names on the way.
 */
#include "journal/pvkpaloittain.h"

#include "platform/db/tietokanta.h"

PvkPaloittain::PvkPaloittain(Tietokanta& db, const QString& valinta, const QString& taulu, bool edelle, int pala,
                             std::optional<qint64> viimeinen)
    : lukija_(db,
              {valinta, Lainaa(taulu), {Lainaa(kRivijarjestys)}, Lainaa(kRivijarjestys), viimeinen, pala},
              edelle)
{
}

std::optional<qint64> PvkPaloittain::ViimeinenAvain(Tietokanta& db, const QString& taulu)
{
    // max over an empty table gives NULL, so an empty journal returns nullopt and not key 0.
    const QVariant v = db.Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}
