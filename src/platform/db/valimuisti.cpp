/*
 * Raises a connection's page cache for the life of an object and puts the old setting back when it
 * ends, or sets the cache once to a given size.
 */
#include "platform/db/valimuisti.h"

#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <algorithm>

namespace {

// The cache a cache_size value stands for, in bytes.
qint64 Tavuina(qint64 koko, qint64 sivu) { return koko < 0 ? -koko * 1024 : koko * sivu; }

}  // namespace

KaudenValimuisti::KaudenValimuisti(Tietokanta& db, qint64 enintaan) : db_(db)
{
    vanha_ = db_.Arvo(QStringLiteral("PRAGMA cache_size")).toLongLong();
    const qint64 sivu = db_.Arvo(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 tiedosto = db_.Arvo(QStringLiteral("PRAGMA page_count")).toLongLong() * sivu;
    const qint64 uusi = std::min(tiedosto, enintaan);
    // A setting of -2000 counts as 2048000 bytes, so a file of 1000000 bytes changes nothing and
    // the destructor has nothing to restore.
    if (uusi <= Tavuina(vanha_, sivu)) return;
    // Rounded up to whole kibibytes: 1025 bytes become 2.
    db_.Suorita(QStringLiteral("PRAGMA cache_size=-%1").arg((uusi + 1023) / 1024));
    muutettu_ = true;
}

KaudenValimuisti::~KaudenValimuisti()
{
    if (!muutettu_) return;
    try {
        db_.Suorita(QStringLiteral("PRAGMA cache_size=%1").arg(vanha_));
    } catch (const Virhe&) {
        // The connection keeps the larger cache until it closes.
    }
}

void LukukertaValimuisti(Tietokanta& db, qint64 tavua)
{
    db.Suorita(QStringLiteral("PRAGMA cache_size=-%1").arg(std::max<qint64>((tavua + 1023) / 1024, 1)));
}
