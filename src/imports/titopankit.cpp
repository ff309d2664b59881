/*
 * Turns the six-lines-an-entry text file into a vector and back, and searches that vector for a
 * ledger account. The search compares machine forms, so an entry may keep the spelling the user
 * typed.
 */
#include "imports/titopankit.h"

#include "common/globals.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

QString TitoPankitTiedosto() { return gTyoKansio + QStringLiteral("titopank.oma"); }

std::vector<TitoPankkitili> LueTitoPankit(const QString& polku)
{
    std::vector<TitoPankkitili> t;
    if (!QFileInfo::exists(polku)) return t;
    const QStringList rivit = LueRivit(polku);
    for (qsizetype i = 0; i + 1 < rivit.size(); i += 6) t.push_back({rivit[i], rivit[i + 1]});
    return t;
}

QString TitoPankinKpTili(const std::vector<TitoPankkitili>& tilit, const QString& konetili)
{
    for (const TitoPankkitili& p : tilit) {
        // Saving pads the table with empty entries, so these are passed over.
        if (p.pankkitili.isEmpty()) continue;
        QString tili = p.pankkitili;
        if (fe_konetili(tili) == konetili) return p.kpTili;
    }
    return QStringLiteral("?pt?");
}

void TallennaTitoPankit(const QString& polku, const std::vector<TitoPankkitili>& tilit)
{
    QStringList rivit;
    for (int i = 0; i < kTitoPankkeja; ++i) {
        const TitoPankkitili p = size_t(i) < tilit.size() ? tilit[size_t(i)] : TitoPankkitili{};
        rivit << p.pankkitili << p.kpTili << QString() << QString() << QString() << QString();
    }
    KirjoitaRivit(polku, rivit);
}
