#pragma once
// The plain SQLite loop the imports' posting is measured against: the same
// work as posting a batch into an empty journal, done by hand. In one
// transaction on a plain connection to the same file:
//   - every row inserted with all eleven fields and its order key (Null
//     where the row has none, the amount as a number), one prepared insert;
//   - each account's month change summed in memory per side in whole cents
//     (the sides trimmed; empty, "****" and "????" name no account);
//   - the chart read once and each of its rows whose account a row named
//     written by rowid into the open month's debit or credit column;
//   - committed, as the import commits.
// The rows are those the import wrote (read back from the journal outside
// the timing: numbered and star-completed as they landed); the caller takes
// them out again so each run starts from the same journal.
#include "journal/pvkrivi.h"
#include "platform/db/tietokanta.h"
#include "vertailu.h"

#include <QString>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace vertailu {

// The rows of a journal as they stand, in stored order.
inline std::vector<PvkRivi> KirjoitetutRivit(Tietokanta& db, const QString& taulu)
{
    std::vector<PvkRivi> rivit;
    for (const QVariantList& l :
         db.Rivit(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY Rivijarjestys").arg(PvkKenttaNimet().join(QLatin1Char(',')), taulu))) {
        PvkRivi r;
        for (int i = 0; i < kPvkKenttia; ++i) r[i] = l[i];
        rivit.push_back(std::move(r));
    }
    return rivit;
}

inline std::vector<const PvkRivi*> Osoittimet(const std::vector<PvkRivi>& rivit)
{
    std::vector<const PvkRivi*> o;
    o.reserve(rivit.size());
    for (const PvkRivi& r : rivit) o.push_back(&r);
    return o;
}

inline void LisaaRivitJaSummat(const QString& tiedosto, const QString& taulu, const QString& debetSarake,
                               const QString& kreditSarake, const std::vector<const PvkRivi*>& rivit)
{
    Yhteys db(tiedosto);
    db.Suorita("BEGIN IMMEDIATE");
    {
        QStringList kentat = PvkKenttaNimet();
        const std::string sql = QStringLiteral("INSERT INTO \"%1\" (%2, Rivijarjestys) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                    .arg(taulu, kentat.join(QLatin1Char(',')))
                                    .toStdString();
        Lause lisaa(db, sql);
        struct Puolet {
            qint64 debet = 0, kredit = 0;
            bool onDebet = false, onKredit = false;  // a row put an amount on that side
        };
        std::unordered_map<std::string, Puolet> summat;
        const auto tili = [](const QVariant& v) {
            std::string t = v.toString().toStdString();
            const size_t a = t.find_first_not_of(' ');
            if (a == std::string::npos) return std::string();
            t = t.substr(a, t.find_last_not_of(' ') - a + 1);
            return t == "****" || t == "????" ? std::string() : t;
        };
        qint64 avain = 0;
        for (const PvkRivi* rp : rivit) {
            const PvkRivi& r = *rp;
            for (int i = 0; i < kPvkKenttia; ++i) {
                const QVariant& v = r[i];
                if (v.isNull())
                    lisaa.SidoNull(i + 1);
                else if (i == kSumma)
                    lisaa.SidoLuku(i + 1, std::round(v.toDouble() * 100) / 100);
                else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                    lisaa.SidoKokonaisluku(i + 1, v.toLongLong());
                else {
                    const QByteArray b = v.toString().toUtf8();
                    lisaa.SidoTeksti(i + 1, {b.constData(), size_t(b.size())});
                }
            }
            lisaa.SidoKokonaisluku(kPvkKenttia + 1, avain += 1024);
            lisaa.Aja();
            if (r[kSumma].isNull()) continue;
            const qint64 sentit = std::llround(r[kSumma].toDouble() * 100);
            if (const std::string d = tili(r[kDebet]); !d.empty()) {
                Puolet& p = summat[d];
                p.debet += sentit;
                p.onDebet = true;
            }
            if (const std::string k = tili(r[kKredit]); !k.empty()) {
                Puolet& p = summat[k];
                p.kredit += sentit;
                p.onKredit = true;
            }
        }
        const auto paivitys = [&](const QString& sarake) {
            return QStringLiteral("UPDATE Tilikartta SET \"%1\" = round(IFNULL(\"%1\", 0) + ?, 2) WHERE rowid = ?")
                .arg(sarake)
                .toStdString();
        };
        Lause d(db, paivitys(debetSarake)), k(db, paivitys(kreditSarake));
        std::vector<std::pair<qint64, const Puolet*>> kirjoitukset;
        {
            Lause q(db, "SELECT rowid, Tilinumero FROM Tilikartta");
            while (q.Rivi()) {
                const char* t = q.Teksti(1);
                if (!t) continue;
                if (const auto i = summat.find(reinterpret_cast<const char*>(t)); i != summat.end())
                    kirjoitukset.emplace_back(q.Kokonaisluku(0), &i->second);
            }
        }
        for (const auto& [rowid, p] : kirjoitukset) {
            if (p->onDebet) {
                d.SidoLuku(1, double(p->debet) / 100);
                d.SidoKokonaisluku(2, rowid);
                d.Aja();
            }
            if (p->onKredit) {
                k.SidoLuku(1, double(p->kredit) / 100);
                k.SidoKokonaisluku(2, rowid);
                k.Aja();
            }
        }
    }
    db.Suorita("COMMIT");
}

// The figures of an import beside the plain loop:
//   oma_ms      end to end (read, post, commit), median
//   lukija_ms   of it, reading the file into a batch
//   kirjaus_ms  of it, posting the batch (KirjaaTuontiera)
//   sqlite_ms   the plain loop of tuontivertailu.h over the same rows
//   suhde       sqlite_ms / kirjaus_ms: the posting half against the plain loop
//   suhde_koko  sqlite_ms / oma_ms: the whole import against the same loop
inline void KirjaaTuonti(benchmark::State& tila, const Ajat& oma, const Ajat& lukija,
            const Ajat& kirjaus, const Ajat& sqlite)
{
    tila.counters["oma_ms"] = oma.Mediaani();
    tila.counters["lukija_ms"] = lukija.Mediaani();
    tila.counters["kirjaus_ms"] = kirjaus.Mediaani();
    tila.counters["sqlite_ms"] = sqlite.Mediaani();
    tila.counters["suhde"] = kirjaus.Mediaani() > 0 ? sqlite.Mediaani() / kirjaus.Mediaani() : 0;
    tila.counters["suhde_koko"] = oma.Mediaani() > 0 ? sqlite.Mediaani() / oma.Mediaani() : 0;
}

}  // namespace vertailu
