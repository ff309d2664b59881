#pragma once
// The engine bare: a connection and a prepared statement with nothing of the
// program's own between the caller and SQLite (no recordset, no value
// objects, no type rules, no transaction levels). The benchmarks measure
// the program's routines against the same work written this way, so these
// wrappers are inline and add nothing to a call but the check of its result.
// The program itself reaches the engine through Tietokanta, Tietue, Lukija
// and ValmisLause; nothing in src/ uses this header.
#include "platform/db/sqlfunktiot.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace suora {

class Lause;

class Yhteys {
public:
    enum class Tapa {
        // Read and write, with the settings of the program's connections:
        // the SUOMI collation and the functions, the rollback journal, full
        // sync, the busy wait and the page cache.
        Ohjelman,
        // Read only, the engine's defaults.
        VainLuku,
        // Read and write, the file made when missing, the engine's defaults.
        Uusi,
    };

    explicit Yhteys(const QString& polku, Tapa tapa = Tapa::Ohjelman)
    {
        int liput = SQLITE_OPEN_NOMUTEX;
        liput |= tapa == Tapa::VainLuku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (tapa == Tapa::Uusi) liput |= SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(QFile::encodeName(polku).constData(), &db_, liput, nullptr) != SQLITE_OK) {
            const std::string v = db_ ? sqlite3_errmsg(db_) : "open";
            sqlite3_close_v2(db_);
            throw std::runtime_error(v);
        }
        if (tapa == Tapa::Ohjelman) {
            RekisteroiSqlFunktiot(db_);
            sqlite3_busy_timeout(db_, 5000);
            Suorita("PRAGMA journal_mode=DELETE");
            Suorita("PRAGMA synchronous=FULL");
            Suorita("PRAGMA cache_size=-16384");
        }
    }
    ~Yhteys() { sqlite3_close_v2(db_); }
    Yhteys(const Yhteys&) = delete;
    Yhteys& operator=(const Yhteys&) = delete;

    // Runs one or more statements without values; throws with the engine's message.
    void Suorita(const char* sql)
    {
        char* viesti = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &viesti) != SQLITE_OK) {
            const std::string v = viesti ? viesti : "?";
            sqlite3_free(viesti);
            throw std::runtime_error(v);
        }
    }
    void Suorita(const std::string& sql) { Suorita(sql.c_str()); }

    // Rows changed by the last statement.
    long long Muutoksia() const { return sqlite3_changes64(db_); }

    // Copies the whole database into `kohde` through the engine's online
    // backup, in one step.
    void KopioiTiedostoon(const QString& kohde) const
    {
        Yhteys k(kohde, Tapa::Uusi);
        sqlite3_backup* b = sqlite3_backup_init(k.db_, "main", db_, "main");
        if (!b) throw std::runtime_error(sqlite3_errmsg(k.db_));
        sqlite3_backup_step(b, -1);
        if (sqlite3_backup_finish(b) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(k.db_));
    }

private:
    sqlite3* db_ = nullptr;
    friend class Lause;
};

// What a column of the current row holds.
enum class Laji { Kokonaisluku, Luku, Teksti, Blob, Null };

class Lause {
public:
    Lause(Yhteys& db, std::string_view sql)
    {
        if (sqlite3_prepare_v2(db.db_, sql.data(), int(sql.size()), &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.db_));
    }
    ~Lause() { sqlite3_finalize(s_); }
    Lause(const Lause&) = delete;
    Lause& operator=(const Lause&) = delete;

    // Values, i from 1; each stays bound until bound again.
    void SidoKokonaisluku(int i, long long arvo) { sqlite3_bind_int64(s_, i, arvo); }
    void SidoLuku(int i, double arvo) { sqlite3_bind_double(s_, i, arvo); }
    void SidoNull(int i) { sqlite3_bind_null(s_, i); }
    // A text the statement copies. A text given as a pointer ends at its
    // zero byte; nullptr binds Null.
    void SidoTeksti(int i, std::string_view teksti)
    {
        sqlite3_bind_text(s_, i, teksti.data(), int(teksti.size()), SQLITE_TRANSIENT);
    }
    void SidoTeksti(int i, const char* teksti) { sqlite3_bind_text(s_, i, teksti, -1, SQLITE_TRANSIENT); }
    // A text the statement does not copy: it must stay as it is until the
    // statement has run (literals, texts kept for the whole loop).
    void SidoPysyva(int i, std::string_view teksti)
    {
        sqlite3_bind_text(s_, i, teksti.data(), int(teksti.size()), SQLITE_STATIC);
    }
    void SidoPysyva(int i, const char* teksti) { sqlite3_bind_text(s_, i, teksti, -1, SQLITE_STATIC); }
    // The value of column j of another statement's current row, as it is.
    void SidoSarake(int i, const Lause& lahde, int j) { sqlite3_bind_value(s_, i, sqlite3_column_value(lahde.s_, j)); }

    // Steps to the next row: false after the last; throws on a failure.
    bool Rivi()
    {
        const int r = sqlite3_step(s_);
        if (r == SQLITE_ROW) return true;
        if (r == SQLITE_DONE) return false;
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s_)));
    }
    // Runs a statement that returns no rows and makes it ready for the next values.
    void Aja()
    {
        if (sqlite3_step(s_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s_)));
        sqlite3_reset(s_);
    }
    // Ends a walk so the statement can run again; the bound values stay.
    void Nollaa() { sqlite3_reset(s_); }

    // The current row's columns, from 0.
    int Sarakkeita() const { return sqlite3_column_count(s_); }
    Laji Lajina(int i) const
    {
        switch (sqlite3_column_type(s_, i)) {
        case SQLITE_INTEGER: return Laji::Kokonaisluku;
        case SQLITE_FLOAT: return Laji::Luku;
        case SQLITE_TEXT: return Laji::Teksti;
        case SQLITE_BLOB: return Laji::Blob;
        default: return Laji::Null;
        }
    }
    bool OnNull(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }
    long long Kokonaisluku(int i) const { return sqlite3_column_int64(s_, i); }
    double Luku(int i) const { return sqlite3_column_double(s_, i); }
    // The text as UTF-8, valid until the next step; nullptr for Null.
    const char* Teksti(int i) const { return reinterpret_cast<const char*>(sqlite3_column_text(s_, i)); }
    // The text's length in bytes; ask after Teksti.
    int Tavuja(int i) const { return sqlite3_column_bytes(s_, i); }
    std::string_view Utf8(int i) const
    {
        const char* t = Teksti(i);
        return t ? std::string_view(t, size_t(Tavuja(i))) : std::string_view();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

}  // namespace suora
