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
#include "platform/db/sqlfunktiot.h"
#include "tyovahti.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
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
    size_t Maara() const { return ms_.size(); }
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

inline void Suorita(sqlite3* db, const char* sql)
{
    char* viesti = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &viesti) != SQLITE_OK) {
        const std::string v = viesti ? viesti : "?";
        sqlite3_free(viesti);
        throw std::runtime_error(v);
    }
}

// A plain connection to `polku` with the program's journal and sync settings.
class Yhteys {
public:
    explicit Yhteys(const QString& polku)
    {
        if (sqlite3_open_v2(QFile::encodeName(polku).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        RekisteroiSqlFunktiot(db_);
        sqlite3_busy_timeout(db_, 5000);
        Suorita(db_, "PRAGMA journal_mode=DELETE");
        Suorita(db_, "PRAGMA synchronous=FULL");
        Suorita(db_, "PRAGMA cache_size=-16384");
    }
    ~Yhteys() { sqlite3_close_v2(db_); }
    Yhteys(const Yhteys&) = delete;
    Yhteys& operator=(const Yhteys&) = delete;
    operator sqlite3*() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Lause {
public:
    Lause(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Lause() { sqlite3_finalize(s_); }
    Lause(const Lause&) = delete;
    Lause& operator=(const Lause&) = delete;
    operator sqlite3_stmt*() const { return s_; }
    // Steps a statement that returns no rows and makes it ready for the next values.
    void Aja()
    {
        if (sqlite3_step(s_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s_)));
        sqlite3_reset(s_);
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Reads every column of every row of a query the way a report does: a number
// as a double, anything else as its text.
inline double LueKaikki(sqlite3* db, const std::string& sql)
{
    Lause l(db, sql);
    double summa = 0;
    const int n = sqlite3_column_count(l);
    while (sqlite3_step(l) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(l, i)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: summa += sqlite3_column_double(l, i); break;
            case SQLITE_NULL: break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(l, i));
                summa += sqlite3_column_bytes(l, i);
            }
        }
    }
    return summa;
}

}  // namespace vertailu
