#pragma once
// The DOS journal file both import benchmarks read: `riveja` rows of
// two-row vouchers over 1 000 accounts, dates and texts varying.
#include "imports/dospvk.h"
#include "journal/pvkrivi.h"

#include <QByteArray>
#include <vector>

inline QByteArray SuuriPvk(int riveja)
{
    std::vector<PvkRivi> rivit;
    rivit.reserve(size_t(riveja));
    for (int i = 0; i < riveja; ++i) {
        PvkRivi r;
        r[kTositenumero] = 1 + i / 2;
        r[kPaivamaara] = QStringLiteral("%1.%2.2026").arg(1 + i % 28).arg(1 + i % 12);
        r[kKustannuspaikka] = QStringLiteral("K%1").arg(i % 7);
        r[kSelite1] = QStringLiteral("Myynti ÄÖ %1").arg(i);
        r[kDebet] = QString::number(1000 + i % 1000);
        r[kKredit] = QStringLiteral("3000");
        r[kSumma] = double(i % 100000) / 100.0;
        rivit.push_back(r);
    }
    return KirjoitaDosPvk(rivit, 4, 0);
}
