/*
 * Finds matching journal rows by their order key, either the neighbour of the current row or all
 * of them. The condition must not be empty, since it stands right after WHERE.
 */
#include "queries/search/kelluvahaku.h"

#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

std::optional<qint64> KelluvaHaku(Tietokanta& db, const QString& taulu, const SqlEhto& e, qint64 nykyinen, bool eteen)
{
    const QString avain = Lainaa(kRivijarjestys);
    const QString alku = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(avain, Lainaa(taulu), e.ehto);
    const QString jarjestys = eteen ? QStringLiteral(" ORDER BY %1 LIMIT 1").arg(avain)
                                    : QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(avain);
    QVariantList arvot = e.arvot;
    // The key's ? comes last in the statement, so its value goes last.
    arvot << nykyinen;
    QVariant k = db.Arvo(alku + QStringLiteral(" AND %1 %2 ?").arg(avain, eteen ? QStringLiteral(">") : QStringLiteral("<")) +
                             jarjestys,
                         arvot);
    // With matches 3, 7 and 9, going forward from 9 wraps to 3; a lone match wraps to itself.
    if (k.isNull()) k = db.Arvo(alku + jarjestys, e.arvot);
    if (k.isNull()) return std::nullopt;
    return k.toLongLong();
}

QList<qint64> KelluvatKaikki(Tietokanta& db, const QString& taulu, const SqlEhto& e)
{
    QList<qint64> t;
    Lukija r(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(Lainaa(kRivijarjestys), Lainaa(taulu), e.ehto),
             e.arvot);
    while (r.Seuraava()) t << r.Kokonaisluku(0);
    return t;
}
