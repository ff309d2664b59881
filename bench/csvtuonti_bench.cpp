// A year of ";" CSV files imported as the journal command imports them,
// beside the floor measured in the same run, so the figure reads the same
// on any machine: N rows (100,000 and 1,000,000) in twelve month files, each
// imported into its own month journal of a period of 1,000 accounts (read,
// parsed, posted with star completion and the month recompute, committed),
// against a plain SQLite loop that inserts the same rows into the same twelve
// tables (their checks, the SUOMI collation and both indexes; one prepared
// insert, the texts bound in place, one transaction, on disk) and moves each
// journal's month columns by the sums of its rows kept in memory in cents.
// The rounds alternate: import, loop, import, loop, ...; each starts from
// the same file (the journals emptied and the file vacuumed, so both grow it
// alike), and a first pair warms the caches up and is not counted.
//   oma_ms     the twelve imports, the best of the rounds
//   sqlite_ms  the plain loop, the best of as many rounds
//   kerroin    oma_ms / sqlite_ms: how many times the floor the import takes
//   kerroin_mediaani  the same of the rounds' medians
//   huippu_mt  the peak resident memory of the process during the first
//              import, the warm-up (the files written and the period made
//              before)
// Its own checks: every row posted, and a malformed line near the end of the
// last file refused by the file's name and the line's number, nothing posted.
#include "imports/csv/csvpaivakirja.h"
#include "journal/saldot.h"
#include "platform/db/lukija.h"
#include "platform/system/tekstitiedosto.h"

#include "generoitukausi.h"
#include "tuontivertailu.h"

#include <QFile>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kKuukausia = 12;
constexpr int kKaytetytTilit = 312;

// One journal's rows as the plain loop binds them: the texts one after
// another, each ending in a NUL, Null marked by -1.
struct SuoratRivit {
    std::string taulu;
    std::string tekstit;
    struct Rivi {
        std::optional<qint64> numero;
        std::optional<double> summa;
        qint64 avain = 0;
        std::array<qint64, kPvkKenttia> teksti{};  // offset into `tekstit`, -1 for Null
    };
    std::vector<Rivi> rivit;
};

std::vector<SuoratRivit> LueSuoratRivit(Tietokanta& db)
{
    std::vector<SuoratRivit> kaikki;
    for (int kk = 1; kk <= kKuukausia; ++kk) {
        SuoratRivit s;
        s.taulu = generoitu::PvkTaulu(kk).toStdString();
        Lukija l(db, QStringLiteral("SELECT %1, Rivijarjestys FROM %2 ORDER BY Rivijarjestys")
                         .arg(PvkKenttaNimet().join(QLatin1Char(',')), Lainaa(generoitu::PvkTaulu(kk))));
        while (l.Seuraava()) {
            SuoratRivit::Rivi r;
            if (!l.OnNull(kTositenumero)) r.numero = l.Kokonaisluku(kTositenumero);
            if (!l.OnNull(kSumma)) r.summa = l.Luku(kSumma);
            r.avain = l.Kokonaisluku(kPvkKenttia);
            for (int i = 0; i < kPvkKenttia; ++i) {
                r.teksti[size_t(i)] = -1;
                if (i == kTositenumero || i == kSumma || l.OnNull(i)) continue;
                r.teksti[size_t(i)] = qint64(s.tekstit.size());
                s.tekstit += l.Utf8(i);
                s.tekstit += '\0';
            }
            s.rivit.push_back(r);
        }
        kaikki.push_back(std::move(s));
    }
    return kaikki;
}

// The same rows, field by field.
bool Samat(const std::vector<SuoratRivit>& a, const std::vector<SuoratRivit>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t j = 0; j < a.size(); ++j) {
        if (a[j].rivit.size() != b[j].rivit.size()) return false;
        for (size_t i = 0; i < a[j].rivit.size(); ++i) {
            const SuoratRivit::Rivi &x = a[j].rivit[i], &y = b[j].rivit[i];
            if (x.numero != y.numero || x.summa != y.summa || x.avain != y.avain) return false;
            for (size_t k = 0; k < x.teksti.size(); ++k)
                if ((x.teksti[k] < 0) != (y.teksti[k] < 0) ||
                    (x.teksti[k] >= 0 && std::strcmp(a[j].tekstit.data() + x.teksti[k], b[j].tekstit.data() + y.teksti[k]) != 0))
                    return false;
        }
    }
    return true;
}

// The month columns of the chart, every month, in cents.
std::vector<qint64> Kuukaudet(Tietokanta& db)
{
    QStringList sarakkeet;
    for (int kk = 1; kk <= kKuukausia; ++kk)
        for (const char* puoli : {"_debet", "_kredit"})
            sarakkeet << Lainaa(QStringLiteral("%1").arg(kk, 2, 10, QLatin1Char('0')) + QLatin1String(puoli));
    std::vector<qint64> l;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT %1 FROM Tilikartta ORDER BY Tilinumero").arg(sarakkeet.join(QLatin1Char(',')))))
        for (const QVariant& v : r) l.push_back(std::llround(v.toDouble() * 100));
    return l;
}

// The plain loop over the twelve journals, one transaction.
void SuoraVuosi(const QString& tiedosto, const std::vector<SuoratRivit>& kaikki)
{
    vertailu::Yhteys db(tiedosto);
    db.Suorita("BEGIN IMMEDIATE");
    for (size_t kk = 0; kk < kaikki.size(); ++kk) {
        const SuoratRivit& s = kaikki[kk];
        std::string sql = "INSERT INTO \"" + s.taulu + "\" (";
        for (const QString& k : PvkKenttaNimet()) sql += k.toStdString() + ",";
        sql += "Rivijarjestys) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
        vertailu::Lause lisaa(db, sql);
        struct Puolet {
            qint64 debet = 0, kredit = 0;
            bool onDebet = false, onKredit = false;
        };
        std::unordered_map<std::string_view, Puolet> summat;
        const auto tili = [&](qint64 o) -> std::string_view {
            if (o < 0) return {};
            std::string_view t(s.tekstit.data() + o);
            while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            return t == "****" || t == "????" ? std::string_view() : t;
        };
        for (const SuoratRivit::Rivi& r : s.rivit) {
            for (int i = 0; i < kPvkKenttia; ++i) {
                if (i == kTositenumero)
                    r.numero ? lisaa.SidoKokonaisluku(i + 1, *r.numero) : lisaa.SidoNull(i + 1);
                else if (i == kSumma)
                    r.summa ? lisaa.SidoLuku(i + 1, *r.summa) : lisaa.SidoNull(i + 1);
                else if (r.teksti[size_t(i)] < 0)
                    lisaa.SidoNull(i + 1);
                else
                    lisaa.SidoPysyva(i + 1, s.tekstit.data() + r.teksti[size_t(i)]);
            }
            lisaa.SidoKokonaisluku(kPvkKenttia + 1, r.avain);
            lisaa.Aja();
            if (!r.summa) continue;
            const qint64 sentit = std::llround(*r.summa * 100);
            if (const std::string_view d = tili(r.teksti[kDebet]); !d.empty()) {
                summat[d].debet += sentit;
                summat[d].onDebet = true;
            }
            if (const std::string_view k = tili(r.teksti[kKredit]); !k.empty()) {
                summat[k].kredit += sentit;
                summat[k].onKredit = true;
            }
        }
        const std::string sarja = QStringLiteral("%1").arg(int(kk) + 1, 2, 10, QLatin1Char('0')).toStdString();
        const auto paivitys = [&](const char* puoli) {
            return "UPDATE Tilikartta SET \"" + sarja + puoli + "\" = round(IFNULL(\"" + sarja + puoli + "\", 0) + ?, 2) WHERE rowid = ?";
        };
        vertailu::Lause d(db, paivitys("_debet")), k(db, paivitys("_kredit"));
        std::vector<std::pair<qint64, const Puolet*>> kirjoitukset;
        {
            vertailu::Lause q(db, "SELECT rowid, Tilinumero FROM Tilikartta");
            while (q.Rivi()) {
                const char* t = q.Teksti(1);
                if (!t) continue;
                if (const auto i = summat.find(std::string_view(t)); i != summat.end())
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

void CsvVuosi(benchmark::State& tila)
{
    const int n = int(tila.range(0));
    generoitu::TyhjaKausi k;
    const auto db = [&]() -> Tietokanta& { return k.istunto->db(); };
    // Twelve month files of rows of two-row vouchers over 312 of the accounts;
    // every tenth text has a letter beyond ASCII, as bank texts do.
    std::vector<QString> polut;
    std::mt19937 g(5);
    for (int kk = 1; kk <= kKuukausia; ++kk) {
        paivakirjat::Luo(*k.istunto, generoitu::PvkTaulu(kk));
        polut.push_back(k.kansio.path() + QStringLiteral("/kuu%1.csv").arg(kk));
        Tekstikirjoittaja csv(polut.back());
        const int alku = (kk - 1) * n / kKuukausia, loppu = kk * n / kKuukausia;
        for (int i = alku; i < loppu; ++i) {
            const QString tili = generoitu::Tilinumero(int(g() % kKaytetytTilit));
            const qint64 sentit = qint64(g() % 1000000);
            csv.Rivi(QStringLiteral("%1;%2.%3.2026;;;;%4 %5;;%6;%7;%8,%9")
                         .arg(1 + i / 2)
                         .arg(1 + i % 28)
                         .arg(kk)
                         .arg(i % 10 ? QStringLiteral("Myynti") : QStringLiteral("Kassa ä"))
                         .arg(i)
                         .arg(i % 2 ? QString() : tili, i % 2 ? tili : QString())
                         .arg(sentit / 100)
                         .arg(sentit % 100, 2, 10, QLatin1Char('0')));
        }
        csv.Valmis();
    }
    const QStringList liita = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
    const auto tyhjenna = [&] {
        IstunnonTapahtuma t(*k.istunto);
        for (int kk = 1; kk <= kKuukausia; ++kk) db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(generoitu::PvkTaulu(kk))));
        saldopaivitys::LaskeKaikki(db());
        t.Vahvista();
        db().Suorita(QStringLiteral("VACUUM"));
    };
    vertailu::Ajat oma, sqlite;
    double huippu = 0;
    bool ok = true;
    std::vector<SuoratRivit> suorat;
    std::vector<qint64> kuukaudet;
    for (auto _ : tila) {
        constexpr int kKierroksia = 5;
        for (int kierros = -1; kierros < kKierroksia; ++kierros) {
            tyhjenna();
            if (kierros < 0) vertailu::NollaaHuippu();
            double ms = 0;
            for (int kk = 1; kk <= kKuukausia; ++kk) {
                // Opening the month journal is not part of its import.
                paivakirjat::Avaa(*k.istunto, generoitu::PvkTaulu(kk));
                vertailu::Ajat kuu;
                kuu.Mittaa([&] {
                    const Lukutulos t = CsvPaivakirjaEra(db().Kentat(k.istunto->PvkTaulu()), polut[size_t(kk - 1)],
                                                         QStringLiteral(";"), liita, QStringList(kPvkKenttia));
                    KirjaaTuontiera(*k.istunto, std::get<Tuontiera>(t));
                });
                ms += kuu.Mediaani();
            }
            if (kierros >= 0) oma.Lisaa(ms);
            if (kierros < 0) {
                huippu = vertailu::HuippuMt();
                qint64 riveja = 0;
                for (int kk = 1; kk <= kKuukausia; ++kk)
                    riveja += db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(generoitu::PvkTaulu(kk)))).toLongLong();
                ok = riveja == n;
                suorat = LueSuoratRivit(db());
                kuukaudet = Kuukaudet(db());
            }
            // The plain loop on a connection of its own, the session closed meanwhile.
            tyhjenna();
            k.istunto.reset();
            vertailu::Ajat suora;
            suora.Mittaa([&] { SuoraVuosi(gTilikausiTietokanta, suorat); });
            if (kierros >= 0) sqlite.Lisaa(suora.Mediaani());
            k.istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
            AsetaAvoinIstunto(k.istunto.get());
            // The loop did the import's work: the same rows and month columns.
            if (kierros < 0) ok = ok && Samat(LueSuoratRivit(db()), suorat) && Kuukaudet(db()) == kuukaudet;
        }
    }
    if (!tyovahti::Varmista(tila, ok, "the files' rows were not posted as the loop posts them")) return;
    // The last file with a voucher number too large on its last line but one: the
    // import names the file and that line, and the journal keeps its rows.
    {
        QFile f(polut.back());
        ok = f.open(QIODevice::ReadOnly);
        QList<QByteArray> rivit = f.readAll().split('\n');
        while (!rivit.isEmpty() && rivit.back().isEmpty()) rivit.removeLast();
        const qsizetype vika = rivit.size() - 2;
        ok = ok && vika >= 0;
        if (ok) rivit[vika] = "99999999999" + rivit[vika].mid(rivit[vika].indexOf(';'));
        const QString virheellinen = k.kansio.path() + QStringLiteral("/virhe.csv");
        Tekstikirjoittaja csv(virheellinen);
        for (const QByteArray& r : rivit) csv.Rivi(QString::fromUtf8(r.trimmed()));
        csv.Valmis();
        paivakirjat::Avaa(*k.istunto, generoitu::PvkTaulu(kKuukausia));
        const QString laske = QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(generoitu::PvkTaulu(kKuukausia)));
        const qint64 ennen = db().Arvo(laske).toLongLong();
        const Lukutulos t = CsvPaivakirjaEra(db().Kentat(k.istunto->PvkTaulu()), virheellinen, QStringLiteral(";"), liita,
                                             QStringList(kPvkKenttia));
        const auto* v = std::get_if<TuontiVirhe>(&t);
        ok = ok && v && v->tiedosto == virheellinen && v->rivi == vika + 1 && db().Arvo(laske).toLongLong() == ennen;
    }
    if (!tyovahti::Varmista(tila, ok, "a malformed line was not refused by its file and line")) return;
    tila.SetItemsProcessed(tila.iterations() * n);
    tila.counters["oma_ms"] = oma.Paras();
    tila.counters["sqlite_ms"] = sqlite.Paras();
    tila.counters["kerroin"] = sqlite.Paras() > 0 ? oma.Paras() / sqlite.Paras() : 0;
    tila.counters["kerroin_mediaani"] = sqlite.Mediaani() > 0 ? oma.Mediaani() / sqlite.Mediaani() : 0;
    tila.counters["huippu_mt"] = huippu;
}
BENCHMARK(CsvVuosi)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
