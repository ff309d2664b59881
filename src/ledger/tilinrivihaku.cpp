#include "ledger/tilinrivihaku.h"

#include "journal/paivakirjat.h"
#include "ledger/tiliavain.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <algorithm>
#include <limits>

namespace {
const QString kSivut[] = {QStringLiteral("Debet"), QStringLiteral("Kredit")};
} // namespace

TilinRivihaku::TilinRivihaku(Tietokanta& db, const QString& taulu, const QString& valinta, int debet, int kredit,
                             int avain)
    : db_(db), taulu_(taulu), valinta_(valinta), debet_(debet), kredit_(kredit), avain_(avain)
{
}

bool TilinRivihaku::Kaytettavissa(Tietokanta& db, const QString& taulu)
{
    return paivakirjat::OnkoTiliIndeksit(db, taulu);
}

bool TilinRivihaku::Suorat(const QString& tili)
{
    if (tili.isEmpty())
        return false;
    const std::string avain = tili.toStdString();
    std::string vara;
    // In the collation every blank weighs less than a digit or a letter: a
    // side with blanks before its text sorts before "0", one with blanks
    // after the account between the account and the account followed by "0".
    if (!alutLuettu_) {
        alutLuettu_ = true;
        for (const QString& sivu : kSivut) {
            Lukija r(db_, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 > '' AND %1 < '0'")
                              .arg(Lainaa(sivu), Lainaa(taulu_)));
            while (r.Seuraava()) {
                const std::string_view raaka = r.Utf8(0);
                const std::string_view a = TiliAvain(raaka, vara);
                if (a.size() != raaka.size() && !a.empty())
                    oudotAlut_.emplace_back(a);
            }
        }
    }
    if (std::find(oudotAlut_.begin(), oudotAlut_.end(), avain) != oudotAlut_.end())
        return false;
    for (const QString& sivu : kSivut) {
        Lukija r(db_, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 > ?1 AND %1 < ?2")
                          .arg(Lainaa(sivu), Lainaa(taulu_)),
                 {tili, tili + QLatin1Char('0')});
        while (r.Seuraava())
            if (TiliAvain(r.Utf8(0), vara) == avain)
                return false;
    }
    return true;
}

bool TilinRivihaku::Kay(const QString& tili, qint64 jalkeen, bool trimmattuna,
                        const std::function<bool(const Lukija& r, bool debetPuoli)>& rivi)
{
    const std::string avain = tili.toStdString();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 AND %4 > ?2 ORDER BY %4");
    Lukija d(db_, sql.arg(valinta_, Lainaa(taulu_), Lainaa(kSivut[0]), Lainaa(kRivijarjestys)), {tili, jalkeen});
    Lukija k(db_, sql.arg(valinta_, Lainaa(taulu_), Lainaa(kSivut[1]), Lainaa(kRivijarjestys)), {tili, jalkeen});
    std::string vara;
    const auto osuu = [&](const Lukija& r, int sarake) {
        return !trimmattuna || TiliAvain(r.Utf8(sarake), vara) == avain;
    };
    constexpr qint64 kLoppu = std::numeric_limits<qint64>::max();
    bool onD = d.Seuraava(), onK = k.Seuraava();
    while (onD || onK) {
        const qint64 aD = onD ? d.Kokonaisluku(avain_) : kLoppu;
        const qint64 aK = onK ? k.Kokonaisluku(avain_) : kLoppu;
        if (aD <= aK) {
            // The row on its debit; when its credit is the account too, once.
            if (osuu(d, debet_)) {
                if (!rivi(d, true))
                    return false;
            } else if (aD == aK && osuu(d, kredit_)) {
                if (!rivi(d, false))
                    return false;
            }
            onD = d.Seuraava();
            if (aD == aK)
                onK = k.Seuraava();
        } else {
            if (osuu(k, kredit_) && !rivi(k, false))
                return false;
            onK = k.Seuraava();
        }
    }
    return true;
}
