/*
 * Two stateless tests compare account texts by character code and differ only in how much of the
 * account meets the range's last account.
 */
#include "common/tilivalit.h"

bool OnTilivalillaTekstina(const QString& tili, const QString& eka, const QString& vika)
{
    return QString::compare(eka, tili, Qt::CaseSensitive) <= 0 && QString::compare(tili, vika, Qt::CaseSensitive) <= 0;
}

bool OnTilivalillaAlatileineen(const QString& tili, const QString& eka, const QString& vika)
{
    // An account shorter than `vika` is compared whole.
    return QString::compare(tili, eka, Qt::CaseSensitive) >= 0 &&
           QString::compare(tili.left(vika.size()), vika, Qt::CaseSensitive) <= 0;
}
