#pragma once
// Every benchmark that stands on SQLite prints its figure beside the same
// work done in the same run by a plain SQLite C loop on the same file and
// schema (a prepared statement, bound values, one transaction), so the
// figures read the same on a slow machine and a fast one:
//   oma_ms     our routine, median of its runs
//   sqlite_ms  the plain loop, median of as many runs
//   suhde      sqlite_ms / oma_ms: 1 is as fast as SQLite itself, 0.5 half its speed
// The plain connection registers what the schema needs (the SUOMI collation of
// the text columns) and the settings of the program's connections.
#include "platform/db/suoramoottori.h"
#include "tyovahti.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace vertailu {

// The peak resident memory of the process in megabytes: since the start,
// or since the last NollaaHuippu.
inline double HuippuMt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmHWM:")) return r.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the peak of HuippuMt afresh from the memory now resident, so that
// what a benchmark made ready before does not count in its figure.
inline void NollaaHuippu()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

class Ajat {
public:
    template <class F>
    void Mittaa(F&& f)
    {
        const auto alku = std::chrono::steady_clock::now();
        f();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count());
    }
    // A time measured elsewhere (the sum of several measured parts).
    void Lisaa(double ms) { ms_.push_back(ms); }
    size_t Maara() const { return ms_.size(); }
    // The fastest run: the work itself, with the least of what the machine
    // did meanwhile.
    double Paras() const { return ms_.empty() ? 0 : *std::min_element(ms_.begin(), ms_.end()); }
    double Mediaani() const
    {
        if (ms_.empty()) return 0;
        std::vector<double> t = ms_;
        std::nth_element(t.begin(), t.begin() + long(t.size() / 2), t.end());
        return t[t.size() / 2];
    }

private:
    std::vector<double> ms_;
};

inline void Kirjaa(benchmark::State& s, const Ajat& oma, const Ajat& sqlite)
{
    const double o = oma.Mediaani(), q = sqlite.Mediaani();
    s.counters["oma_ms"] = o;
    s.counters["sqlite_ms"] = q;
    s.counters["suhde"] = o > 0 ? q / o : 0;
}

// The sqlite3 shell runs `sql` on the database with the options `valinnat`
// (e.g. "-html"), its output into the file `tulos`: the plain reference a
// user can take with the engine's own tool.
inline void Sqlite3Kuori(const QString& tietokanta, const QString& sql, const QString& tulos,
                         const QStringList& valinnat = {})
{
    QProcess p;
    p.setStandardOutputFile(tulos);
    p.start(QStringLiteral("sqlite3"), QStringList(valinnat) << tietokanta << sql);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + p.readAllStandardError().toStdString());
}

// A plain connection with the program's settings, and its statements.
using Yhteys = suora::Yhteys;
using Lause = suora::Lause;

// Reads every column of every row of a query the way a report does: a number
// as a double, anything else as its text.
inline double LueKaikki(Yhteys& db, const std::string& sql)
{
    Lause l(db, sql);
    double summa = 0;
    const int n = l.Sarakkeita();
    while (l.Rivi()) {
        for (int i = 0; i < n; ++i) {
            switch (l.Lajina(i)) {
            case suora::Laji::Kokonaisluku:
            case suora::Laji::Luku: summa += l.Luku(i); break;
            case suora::Laji::Null: break;
            default:
                benchmark::DoNotOptimize(l.Teksti(i));
                summa += l.Tavuja(i);
            }
        }
    }
    return summa;
}

// The digest of every row of a query in its order: each field's text after
// a field mark, a row mark after each row (the references the benchmarks
// check their outputs against).
inline QByteArray KyselynTiiviste(Yhteys& db, const std::string& sql)
{
    Lause l(db, sql);
    QCryptographicHash h(QCryptographicHash::Sha1);
    while (l.Rivi()) {
        for (int i = 0; i < l.Sarakkeita(); ++i) {
            const std::string_view t = l.Utf8(i);
            h.addData(QByteArrayView(t.data(), qsizetype(t.size())));
            h.addData(QByteArrayView("\x1f", 1));
        }
        h.addData(QByteArrayView("\x1e", 1));
    }
    return h.result().toHex();
}

}  // namespace vertailu
