#include "platform/db/avainviipaleet.h"

#include "platform/db/lause.h"
#include "platform/db/viipalelukija.h"

#include <QElapsedTimer>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>

Avainviipaleet::Avainviipaleet(Tietokanta& db, QString taulu, QString avain,
                               std::optional<std::optional<qint64>> suurin)
    : db_(db), taulu_(std::move(taulu)), avain_(std::move(avain))
{
    if (suurin) {
        suurin_ = *suurin;
    } else {
        const QVariant v = db_.Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(avain_, taulu_));
        if (!v.isNull()) suurin_ = v.toLongLong();
    }
}

std::vector<std::optional<qint64>> Avainviipaleet::SuurimmatAvaimet(Tietokanta& db, const QStringList& taulut,
                                                                   const QString& avain)
{
    std::vector<std::optional<qint64>> t;
    if (taulut.isEmpty()) return t;
    QStringList osat;
    for (const QString& taulu : taulut) osat << QStringLiteral("(SELECT max(%1) FROM %2)").arg(avain, taulu);
    const std::vector<QVariantList> r = db.Rivit(QStringLiteral("SELECT ") + osat.join(QStringLiteral(", ")));
    for (qsizetype i = 0; i < taulut.size(); ++i) {
        const QVariant v = r.empty() ? QVariant() : r.front().value(i);
        t.push_back(v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong()));
    }
    return t;
}

QString Avainviipaleet::Ehto() const
{
    return QStringLiteral("%1 > ? AND %1 <= ?").arg(avain_);
}

qint64 Avainviipaleet::Suorita(const QString& lause, const QVariantList& arvot,
                               const std::function<void()>& viipaleenAlussa)
{
    if (!suurin_) return 0;
    const quint64 keskeytykset = db_.Keskeytyksia();
    // The end of a slice: the key of its last row, found along the key
    // before the slice is read (a short read of its own).
    const QString loppu =
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? AND %1 <= ? ORDER BY %1 LIMIT 1 OFFSET ?").arg(avain_, taulu_);
    // A slice starts at the listings' rows and grows while slices take a
    // small part of the listings' time, so that a cheap statement over a
    // large table does not pay two statements every few thousand rows; a
    // slice that took longer than that time halves the next one.
    qint64 rivit = Viipalelukija::kRivejaViipaleessa;
    constexpr qint64 kEnintaan = qint64(Viipalelukija::kRivejaViipaleessa) * 32;
    const qint64 aika = std::chrono::nanoseconds(Viipalelukija::kViipaleenAika).count();
    QElapsedTimer kello;
    // Below every key the table holds.
    qint64 alku = std::numeric_limits<qint64>::min();
    qint64 n = 0;
    QVariantList sidottu = arvot;
    sidottu << QVariant() << QVariant();
    const qsizetype a = arvot.size();
    while (alku < *suurin_) {
        if (viipaleenAlussa) viipaleenAlussa();
        // A stop that came while no statement ran: the engine has forgotten it.
        if (db_.Keskeytyksia() != keskeytykset) dbapu::HeitaSqlite(db_.kahva(), SQLITE_INTERRUPT);
        kello.start();
        const QVariant v = db_.Arvo(loppu, {alku, *suurin_, rivit - 1});
        const qint64 viimeinen = v.isNull() ? *suurin_ : v.toLongLong();
        sidottu[a] = alku;
        sidottu[a + 1] = viimeinen;
        n += db_.Suorita(lause, sidottu);
        ++viipaleita_;
        alku = viimeinen;
        const qint64 kului = kello.nsecsElapsed();
        if (kului < aika / 4)
            rivit = std::min(rivit * 2, kEnintaan);
        else if (kului > aika)
            rivit = std::max(rivit / 2, qint64(Viipalelukija::kRivejaViipaleessa) / 8);
    }
    return n;
}
