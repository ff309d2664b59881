/*
 * Keeps one process-wide watcher in an atomic pointer, which the two announcing functions consult
 * before a file step.
 */
#include "platform/system/tiedostovahti.h"

#include "platform/db/virhe.h"
#include "platform/system/tiedostotoimet.h"

#include <atomic>

namespace {

std::atomic<Tiedostovahti> gVahti{nullptr};

}  // namespace

Tiedostovahti AsetaTiedostovahti(Tiedostovahti vahti)
{
    return gVahti.exchange(vahti);
}

void EnnenAskelta(Tiedostoaskel askel)
{
    // Tested and called through one local copy, so a concurrent reset to nullptr cannot come
    // between.
    if (const Tiedostovahti v = gVahti.load(std::memory_order_relaxed)) v(askel, 0);
}

void EnnenKirjoitusta(const QString& polku, qint64 tavua)
{
    const Tiedostovahti v = gVahti.load(std::memory_order_relaxed);
    if (v && !v(Tiedostoaskel::Kirjoitus, tavua))
        throw TaysiLevy(polku);
}
