/*
 * Answers how much stands on an account or a range of accounts for a chosen span of months,
 * without going back to the database. The cents per account and month are loaded once and sorted
 * by account number; ValitseKuukaudet then turns a month span into running totals, and Hae and
 * TilinSumma read those with two binary searches or one. Both factories select a span before
 * returning, so an instance they hand out can be queried at once. The separate account list at the
 * end merges the charts of several periods by the same ordering.
 */
#include "statements/tptilit.h"

#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/saldokentat.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sorting and every binary search here must use this one ordering; a list sorted any other way
// would make the searches miss accounts.
bool Ennen(const QString& a, const QString& b) { return VertaaSuomi(a, b) < 0; }

}  // namespace

TpTilit TpTilit::Lataa(Tietokanta& db)
{
    TpTilit t;
    t.kuukausia_ = saldokentat::Pareja(db);
    // The column names are our own: the opening pair and the serial pairs.
    QStringList kentat{QStringLiteral("\"Tilinumero\""), QStringLiteral("\"Tilinavausdebet\""),
                       QStringLiteral("\"Tilinavauskredit\"")};
    for (int k = 1; k <= t.kuukausia_; ++k)
        kentat << QLatin1Char('"') + saldokentat::DebetNimi(k) + QLatin1Char('"')
               << QLatin1Char('"') + saldokentat::KreditNimi(k) + QLatin1Char('"');
    Lukija l(db, QStringLiteral("SELECT %1 FROM \"Tilikartta\"").arg(kentat.join(QLatin1Char(','))));
    struct Tili {
        QString numero;
        std::vector<qint64> kk;
    };
    std::vector<Tili> tilit;
    const int n = t.kuukausia_ + 1;
    while (l.Seuraava()) {
        Tili tili;
        tili.numero = l.Teksti(0);
        tili.kk.resize(size_t(n));
        // Field 0 is the number, so month m has its debit at 1 + 2m and its credit at 2 + 2m:
        // month 0 reads fields 1 and 2, month 3 reads 7 and 8.
        for (int m = 0; m < n; ++m) tili.kk[size_t(m)] = SentitSuoraan(l.Luku(1 + 2 * m)) - SentitSuoraan(l.Luku(2 + 2 * m));
        tilit.push_back(std::move(tili));
    }
    std::stable_sort(tilit.begin(), tilit.end(), [](const Tili& a, const Tili& b) { return Ennen(a.numero, b.numero); });
    t.tilit_.reserve(qsizetype(tilit.size()));
    t.kuukaudet_.reserve(tilit.size() * size_t(n));
    for (const Tili& tili : tilit) {
        t.tilit_ << tili.numero;
        t.kuukaudet_.insert(t.kuukaudet_.end(), tili.kk.begin(), tili.kk.end());
    }
    t.ValitseKuukaudet(0, t.kuukausia_);
    return t;
}

TpTilit TpTilit::Summista(const std::vector<std::pair<QString, qint64>>& summat)
{
    std::vector<std::pair<QString, qint64>> j = summat;
    std::stable_sort(j.begin(), j.end(), [](const auto& a, const auto& b) { return Ennen(a.first, b.first); });
    TpTilit t;
    for (const auto& [tili, sentit] : j) {
        t.tilit_ << tili;
        t.kuukaudet_.push_back(sentit);
    }
    // kuukausia_ is still 0, so each account occupies a single cell and month 0 is all there is to
    // select.
    t.ValitseKuukaudet(0, 0);
    return t;
}

void TpTilit::ValitseKuukaudet(int m1, int m2)
{
    if (m1 < 0 || m2 > kuukausia_)
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Tilikartasta puuttuu kuukauden %1 saldosarake").arg(m1 < 0 ? m1 : m2));
    const size_t n = size_t(kuukausia_) + 1;
    // One element more than there are accounts, with a leading 0. Sums 100, 250 and -50 give 0,
    // 100, 350, 300, so accounts 1 and 2 together are 300 - 100 = 200.
    kertyma_.assign(size_t(tilit_.size()) + 1, 0);
    for (qsizetype i = 0; i < tilit_.size(); ++i) {
        qint64 s = 0;
        for (int m = m1; m <= m2; ++m) s += kuukaudet_[size_t(i) * n + size_t(m)];
        kertyma_[size_t(i) + 1] = kertyma_[size_t(i)] + s;
    }
}

TpHaku TpTilit::Hae(const Tilikentta& kentta) const
{
    // Each range as an index interval [a, b); overlapping ones merged.
    std::vector<std::pair<qsizetype, qsizetype>> valit;
    for (const Runkotilivali& v : kentta.valit) {
        if (VertaaSuomi(v.eka, v.vika) > 0) continue;
        const auto a = std::lower_bound(tilit_.begin(), tilit_.end(), v.eka, Ennen) - tilit_.begin();
        const auto b = std::upper_bound(tilit_.begin(), tilit_.end(), v.vika, Ennen) - tilit_.begin();
        if (a < b) valit.emplace_back(a, b);
    }
    std::sort(valit.begin(), valit.end());
    TpHaku h;
    qsizetype loppu = 0;
    for (auto [a, b] : valit) {
        // Starting no earlier than the end of what is already counted keeps overlaps single: [0,
        // 3) and [2, 5) count 3 + 2 = 5 accounts. This relies on the intervals being sorted by
        // their start.
        a = std::max(a, loppu);
        if (a >= b) continue;
        h.osumia += int(b - a);
        h.sentit += kertyma_[size_t(b)] - kertyma_[size_t(a)];
        loppu = b;
    }
    return h;
}

qint64 TpTilit::TilinSumma(const QString& tili) const
{
    const auto it = std::lower_bound(tilit_.begin(), tilit_.end(), tili, Ennen);
    if (it == tilit_.end() || VertaaSuomi(*it, tili) != 0) return 0;
    const size_t i = size_t(it - tilit_.begin());
    return kertyma_[i + 1] - kertyma_[i];
}

void TpTiliLuettelo::Listaan(const QString& numero, const QString& nimi)
{
    auto it = std::lower_bound(tilit_.begin(), tilit_.end(), numero,
                               [](const TpTili& t, const QString& n) { return Ennen(t.numero, n); });
    // The first name given for a number stays; later ones are ignored.
    if (it != tilit_.end() && VertaaSuomi(it->numero, numero) == 0) return;
    tilit_.insert(it, TpTili{numero, nimi});
}

void TpTiliLuettelo::Lisaa(Tietokanta& db)
{
    Lukija l(db, QStringLiteral("SELECT \"Tilinumero\", \"Tilinnimi\" FROM \"Tilikartta\""));
    while (l.Seuraava()) Listaan(l.Teksti(0), l.Teksti(1));
}

bool TpTiliLuettelo::Lisaa(const QString& polku)
{
    return Suojaa(337, QString(), QStringLiteral("ApuTpTkaLisaa"), [&] {
        std::unique_ptr<Tietokanta> db = Tietokanta::Avaa(polku, true);
        Lisaa(*db);
    });
}
