#include "ledger/tilinrivihaku.h"

#include "journal/paivakirjat.h"
#include "ledger/tiliavain.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <algorithm>
#include <QStringList>
#include <QVariant>
#include <limits>

namespace {
const QString kSivut[] = {QStringLiteral("Debet"), QStringLiteral("Kredit")};

// The blanks a trimmed text loses (QChar::isSpace) as ranges of code points,
// each up to a code point that ends it. In the collation a character that
// is neither a letter nor a digit weighs its own code point, and letters and
// digits weigh more than any of them; so the texts beginning with a blank
// lie between its range's start and its end (a punctuation or control
// character, the next code point that is no letter).
constexpr std::pair<char32_t, char32_t> kTyhjat[] = {
    {0x09, 0x0E}, {0x20, 0x21}, {0x85, 0x86}, {0xA0, 0xA1}, {0x1680, 0x169B}, {0x2000, 0x200B},
    {0x2028, 0x202A}, {0x202F, 0x2030}, {0x205F, 0x2060}, {0x3000, 0x3001},
};

// The distinct values of a side that are `alku` followed by a blank, each
// handed to `arvo`; read through the side's index, one range at a time (a
// range each is a seek in the index).
void TyhjaanPaattyvat(Tietokanta& db, const QString& taulu, const QString& sivu, const QString& alku,
                      const std::function<void(std::string_view)>& arvo)
{
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 >= ?1 AND %1 < ?2").arg(Lainaa(sivu), Lainaa(taulu));
    for (const auto& [a, b] : kTyhjat) {
        Lukija r(db, sql, {alku + QString::fromUcs4(&a, 1), alku + QString::fromUcs4(&b, 1)});
        while (r.Seuraava()) arvo(r.Utf8(0));
    }
}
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
    // A side with blanks before its text begins with a blank; one with
    // blanks after the account is the account followed by a blank.
    if (!alutLuettu_) {
        alutLuettu_ = true;
        for (const QString& sivu : kSivut)
            TyhjaanPaattyvat(db_, taulu_, sivu, QString(), [&](std::string_view raaka) {
                const std::string_view a = TiliAvain(raaka, vara);
                if (!a.empty())
                    oudotAlut_.emplace_back(a);
            });
    }
    if (std::find(oudotAlut_.begin(), oudotAlut_.end(), avain) != oudotAlut_.end())
        return false;
    bool suorat = true;
    for (const QString& sivu : kSivut)
        TyhjaanPaattyvat(db_, taulu_, sivu, tili, [&](std::string_view raaka) {
            if (TiliAvain(raaka, vara) == avain)
                suorat = false;
        });
    return suorat;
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
