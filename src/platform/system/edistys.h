#pragma once
// How a long run tells how far it has come, without knowing who listens: a
// window, a status line or nobody. The run calls it with the work done so far
// and, when known, the whole (-1 when not). The answer is whether to go on:
// false asks the run to stop. A run stops only where stopping leaves the
// books and files exactly as they were; past that point it goes on and
// finishes whatever the answer.
#include <QtGlobal>
#include <functional>

using AjonEdistys = std::function<bool(qint64 tehty, qint64 kaikki)>;

// One report to `edistys` (none given: go on).
inline bool Edisty(const AjonEdistys& edistys, qint64 tehty, qint64 kaikki)
{
    return !edistys || edistys(tehty, kaikki);
}
