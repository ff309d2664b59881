/*
 * Gathers what an account breakdown needs from one period database. The constructor reads the
 * chart with opening balances, picks the journals up to a given series, sums debit and credit for
 * the accounts of the wanted types, and copies the rows of the itemised accounts into temporary
 * tables. Rivit then fetches one account's rows from there without scanning the journals again,
 * and the destructor drops the tables. A journal is known throughout by its position in pvkt_: the
 * selection methods return these positions and Rivit uses them as map keys.
 */
#include "documents/erittelyaineisto.h"

#include "chart/runkosaannot.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/tilinsaldot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace {
// The table names are fixed and temporary tables belong to the connection, so one connection can
// serve only one ErittelyAineisto at a time.
const QString kRivit = QStringLiteral("ErittelyRivit");
const QString kKoodit = QStringLiteral("ErittelyKoodit");

// The order and number of these names must match the columns f0, f1 and so on of the temporary
// table, because the inserts fill it by position.
QString Kentat(const QString& etuliite = QString())
{
    QStringList k;
    for (const QString& n : PvkKenttaNimet()) k << etuliite + Lainaa(n);
    return k.join(QLatin1Char(','));
}
}  // namespace

ErittelyAineisto::ErittelyAineisto(Tietokanta& db, const QStringList& luvuille, int asti) : db_(db)
{
    Lukija k(db, QStringLiteral("SELECT Tilinumero, Tilinnimi, Oletusdebet, Tilinavausdebet, Tilinavauskredit "
                                "FROM Tilikartta WHERE Tilinumero IS NOT NULL ORDER BY Tilinumero"));
    while (k.Seuraava()) {
        ErittelyTili t;
        t.numero = k.Teksti(0);
        t.nimi = k.Teksti(1);
        t.tapa = k.Teksti(2).toUpper();
        // Net opening balance in cents, debit positive: debit 150.00 and credit 20.00 give 15000 -
        // 2000 = 13000.
        t.avaus = SentitKaksDes(SoluEuroina(k.Arvo(3))) - SentitKaksDes(SoluEuroina(k.Arvo(4)));
        // A number listed twice keeps the position of its first row, which Hae and the sums below
        // rely on.
        if (!paikat_.contains(t.numero)) paikat_.insert(t.numero, int(tilit_.size()));
        tilit_.push_back(std::move(t));
    }
    for (const QString& p : PaivakirjaTaulut(db)) {
        if (PvkSarjaNumero(p) <= asti)
            pvkt_ << p;
        else
            rajattu_ = true;
    }

    // One pass per journal: each row's amount in cents to its debit and
    // credit account, accounts compared exactly (byte for byte).
    struct Hajautus {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Maps an account number to its first chart row, for the types in luvuille only. Types were
    // upper-cased when read, so luvuille must hold upper-case codes.
    std::unordered_map<std::string, int, Hajautus, std::equal_to<>> tavuittain;
    // The first chart row of a number takes its figures.
    for (int i = 0; i < int(tilit_.size()); ++i)
        if (luvuille.contains(tilit_[size_t(paikat_.value(tilit_[size_t(i)].numero))].tapa))
            tavuittain.emplace(tilit_[size_t(i)].numero.toStdString(), paikat_.value(tilit_[size_t(i)].numero));
    // With no account to sum, the journals are not read at all.
    for (const QString& p : tavuittain.empty() ? QStringList() : pvkt_) {
        Lukija s(db, QStringLiteral("SELECT Debet, Kredit, SentitKaksDes(Summa) FROM %1").arg(Lainaa(p)));
        while (s.Seuraava()) {
            const qint64 sentit = s.Kokonaisluku(2);
            // The two sides are looked up independently: 124.00 from 3000 to 1910 adds 12400 to
            // the debit of 1910 and to the credit of 3000, each only if that account is in the
            // map.
            if (const auto d = tavuittain.find(s.Utf8(0)); d != tavuittain.end())
                tilit_[size_t(d->second)].debet += sentit;
            if (const auto k = tavuittain.find(s.Utf8(1)); k != tavuittain.end())
                tilit_[size_t(k->second)].kredit += sentit;
        }
    }
    // Every chart row of a number carries its figures (a number twice in the chart).
    for (ErittelyTili& t : tilit_) {
        const ErittelyTili& eka = tilit_[size_t(paikat_.value(t.numero))];
        t.debet = eka.debet;
        t.kredit = eka.kredit;
    }

    // The rows of the listed accounts.
    db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kRivit));
    db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kKoodit));
    db.Suorita(QStringLiteral("CREATE TEMP TABLE %1 (tili TEXT PRIMARY KEY)").arg(kKoodit));
    // The itemised accounts are chosen by their own type here, not by luvuille; OR IGNORE lets a
    // number that is twice in the chart through once.
    db.Suorita(QStringLiteral("INSERT OR IGNORE INTO temp.%1 SELECT Tilinumero FROM Tilikartta "
                              "WHERE UPPER(Oletusdebet) IN ('T', '2') AND Tilinumero IS NOT NULL")
                   .arg(kKoodit));
    QStringList sarakkeet;
    for (int i = 0; i < kPvkKenttia; ++i) sarakkeet << QStringLiteral("f%1").arg(i);
    db.Suorita(QStringLiteral("CREATE TEMP TABLE %1 (tili TEXT, pvk INTEGER, jarj INTEGER, %2)")
                   .arg(kRivit, sarakkeet.join(QLatin1Char(','))));
    // The row table already exists, empty, so Rivit still works and returns an empty map.
    if (db.Arvo(QStringLiteral("SELECT count(*) FROM temp.%1").arg(kKoodit)).toInt() == 0) return;
    for (int j = 0; j < pvkt_.size(); ++j) {
        const QString lahde = Lainaa(pvkt_[j]);
        db.Suorita(QStringLiteral("INSERT INTO temp.%1 SELECT Debet, %2, %3, %4 FROM %5 "
                                  "WHERE Debet COLLATE BINARY IN (SELECT tili FROM temp.%6)")
                       .arg(kRivit)
                       .arg(j)
                       .arg(Lainaa(kRivijarjestys), Kentat(), lahde, kKoodit));
        // A row with the same account on both sides was already copied by the debit insert and is
        // left out here. IS NOT, unlike <>, also keeps rows whose Debet is NULL. A row between two
        // itemised accounts is stored twice, once under each.
        db.Suorita(QStringLiteral("INSERT INTO temp.%1 SELECT Kredit, %2, %3, %4 FROM %5 "
                                  "WHERE Kredit COLLATE BINARY IN (SELECT tili FROM temp.%6) "
                                  "AND Debet IS NOT Kredit COLLATE BINARY")
                       .arg(kRivit)
                       .arg(j)
                       .arg(Lainaa(kRivijarjestys), Kentat(), lahde, kKoodit));
    }
    // Built after the inserts, and in the column order that Rivit filters and sorts by.
    db.Suorita(QStringLiteral("CREATE INDEX temp.%1_tili ON %1 (tili, pvk, jarj)").arg(kRivit));
}

ErittelyAineisto::~ErittelyAineisto()
{
    // An exception must not leave a destructor, so a failed drop is ignored; the constructor drops
    // leftovers before it creates the tables.
    try {
        db_.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kRivit));
        db_.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kKoodit));
    } catch (...) {
    }
}

// The pointer leads into tilit_ and is valid only while this object lives; nullptr when the chart
// lacks the number.
const ErittelyTili* ErittelyAineisto::Hae(const QString& numero) const
{
    const auto i = paikat_.constFind(numero);
    return i == paikat_.cend() ? nullptr : &tilit_[size_t(*i)];
}

std::vector<int> ErittelyAineisto::KaikkiPaivakirjat() const
{
    std::vector<int> j;
    for (int i = 0; i < pvkt_.size(); ++i) j.push_back(i);
    return j;
}

std::vector<int> ErittelyAineisto::KaksiViimeista() const
{
    std::vector<int> sarjat;
    for (const QString& p : pvkt_) {
        const int s = PvkSarjaNumero(p);
        if (std::find(sarjat.begin(), sarjat.end(), s) == sarjat.end()) sarjat.push_back(s);
    }
    std::sort(sarjat.begin(), sarjat.end());
    // Counts distinct series, not journals: series 1, 2, 3, 3 shrink to 2 and 3, and the result is
    // positions 1, 2 and 3. With two series or fewer, every journal stays.
    if (sarjat.size() > 2) sarjat.erase(sarjat.begin(), sarjat.end() - 2);
    std::vector<int> j;
    for (int i = 0; i < pvkt_.size(); ++i)
        if (std::find(sarjat.begin(), sarjat.end(), PvkSarjaNumero(pvkt_[i])) != sarjat.end()) j.push_back(i);
    return j;
}

// Only itemised accounts have rows here; another account gives an empty map, and a journal without
// rows for the account has no key.
std::map<int, std::vector<PvkRivi>> ErittelyAineisto::Rivit(const QString& tili) const
{
    std::map<int, std::vector<PvkRivi>> rivit;
    QStringList sarakkeet;
    for (int i = 0; i < kPvkKenttia; ++i) sarakkeet << QStringLiteral("f%1").arg(i);
    Lukija l(db_, QStringLiteral("SELECT pvk, %1 FROM temp.%2 WHERE tili = ? ORDER BY pvk, jarj")
                      .arg(sarakkeet.join(QLatin1Char(',')), kRivit),
             {tili});
    while (l.Seuraava()) {
        PvkRivi r;
        // Column 0 is the journal position, so field i is in column i + 1.
        for (int i = 0; i < kPvkKenttia; ++i) r[size_t(i)] = l.Arvo(i + 1);
        rivit[int(l.Kokonaisluku(0))].push_back(std::move(r));
    }
    return rivit;
}

// The first row of the frame whose account range holds the account decides, so row order matters
// where ranges overlap. Rows count from 1 to R, those without a lower bound are passed over, and
// an account in no range gets "1".
QString TilinKerroin(const TpRunko& runko, const QString& tili)
{
    for (int i = 1; i <= runko.R; ++i) {
        const RunkoRivi& r = runko[i];
        if (r.pieninTili.isEmpty()) continue;
        QString pienin = r.pieninTili;
        if (OnkoTilivalilla(tili, pienin, r.suurinTili)) return r.Kerroin;
    }
    return QStringLiteral("1");
}
