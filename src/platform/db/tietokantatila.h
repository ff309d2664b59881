#pragma once
// Inside the database layer only: the state of an open connection and the
// steps that open and set one up, shared by the files that make up
// Tietokanta: tietokanta.cpp (opening, schema, statements, attach),
// tapahtumat.cpp (the nested transactions with their roll-back and the
// reopening of a connection) and tietokantatiedostot.cpp (copies and
// replacements of whole database files).
#include "platform/db/lause.h"
#include "platform/db/tietokanta.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <sqlite3.h>

namespace dbapu {

// Statements kept prepared per connection.
constexpr int kValimuistinKoko = 64;

[[noreturn]] void EiAuki();
void SuoritaSuoraan(sqlite3* db, const char* sql);
// Counts the ends of transactions of the connection into `laskuri`.
void SeuraaTapahtumia(sqlite3* db, quint64* laskuri);
// Asks the installed check about opening `polku`; its refusal is thrown.
void KysyOvelta(const QString& polku, Tietokantakaytto kaytto);
// A connection to `polku` with the engine's open flags `liput`.
sqlite3* AvaaYhteys(const QString& polku, int liput);
// How long the connection `db` (opened by AvaaYhteys) waits for a lock
// another connection holds, from now on: the set time for another save, and
// several times that while only readers keep its commit from the file.
void AsetaYhteydenOdotus(sqlite3* db, int ms);
// As AvaaYhteys for a read-only connection; another workstation's interrupted
// save (a rollback journal left by a kill) is finished first.
sqlite3* AvaaLukijaksi(const QString& polku, int liput);
// The journal, sync and cache settings and the program's SQL functions.
void Asetukset(sqlite3* db, bool vainLuku);
// The descriptor the engine reads the file of the database `skeema` of `db`
// through (its handle `f` when given), for a look the engine does not offer;
// -1 when it cannot be told for sure. Never closed by the caller: a close
// would drop the engine's locks on the file.
int MoottorinKuvaaja(sqlite3* db, const char* skeema, sqlite3_file* f = nullptr);
// Runs the outermost COMMIT of `db` and returns the engine's result; on the
// window thread a commit that waits for readers lets the window thread
// serve its events meanwhile (see tietokanta.cpp).
int VahvistaOdottaen(sqlite3* db);
// Fails (EiTietokanta) unless the file's header marks a database of the program's.
void TarkistaOhjelmanTietokanta(sqlite3* db, const QString& polku);

}  // namespace dbapu

struct Tietokanta::Tila {
    sqlite3* db = nullptr;
    QString polku;
    bool vainLuku = false;
    // Opened for a query the user wrote (AvaaKyselylle): never opened again
    // without its guards.
    bool kyselylle = false;
    int syvyys = 0;
    // The outermost level began the engine's transaction itself (BEGIN), so
    // it ends it with COMMIT or ROLLBACK; otherwise (inside a transaction
    // begun by a plain statement) every level is a savepoint.
    bool omaTapahtuma = false;
    quint64 perumiset = 0;
    quint64 tapahtumat = 0;  // transactions ended (committed or rolled back)
    int odotus = -1;  // this connection's own wait for a lock (AsetaOdotus); -1: the common one
    quint64 yhteyskerta = 0;  // grows with every reopening of the connection
    std::atomic<quint64> keskeytykset{0};  // calls of Keskeyta, from any thread
    QHash<QString, sqlite3_stmt*> valimuisti;

    sqlite3* kahva() const
    {
        if (!db) dbapu::EiAuki();
        return db;
    }

    // The engine rolls a whole transaction back by itself after some
    // failures (disk full, I/O): what ran after that would be committed
    // statement by statement while the routine believes it is inside its
    // transaction, so nothing runs until every level has been ended
    // (Peru or Vahvista, which then only count the level off).
    void TarkistaTapahtuma(sqlite3* d)
    {
        if (syvyys > 0 && sqlite3_get_autocommit(d)) {
            ++perumiset;
            throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tapahtuma peruttiin virheen vuoksi."));
        }
    }

    // Ends the innermost level as failed, leaving the connection as it was
    // before the level began; see Peru.
    void PeruTaso();
    // The connection closed and opened again: the last way out of a
    // transaction that the engine could not roll back.
    void AvaaUudelleen();
    // True when the file at the path is no longer the one the connection
    // has open (replaced by a rename, or removed).
    bool Korvattu() const;
    // Opens the file now at the path in place of the replaced one (see
    // SeuraaKorvattua). Throws Virhe; then the connection is as it was.
    void AvaaKorvattu();

    void TyhjennaValimuisti()
    {
        for (sqlite3_stmt* s : std::as_const(valimuisti)) sqlite3_finalize(s);
        valimuisti.clear();
    }

    // A prepared statement from the cache; the guard resets it after use.
    struct Kaytossa {
        sqlite3* db;
        sqlite3_stmt* s;
        Kaytossa(sqlite3* d, sqlite3_stmt* l) : db(d), s(l) {}
        Kaytossa(const Kaytossa&) = delete;
        Kaytossa& operator=(const Kaytossa&) = delete;
        ~Kaytossa()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
        bool Askel()
        {
            int rc = sqlite3_step(s);
            // Another workstation's save interrupted since this reader
            // opened the file: finished, the statement runs again.
            for (int kerta = 0; rc == SQLITE_READONLY_ROLLBACK && kerta < 3 && dbapu::ViimeisteleKeskenLukua(db, rc); ++kerta) {
                sqlite3_reset(s);
                rc = sqlite3_step(s);
            }
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            const Virhe v = dbapu::SqliteVirhe(db, rc, QString::fromUtf8(sqlite3_sql(s)));
            sqlite3_reset(s);
            throw v;
        }
    };

    Kaytossa Valmistele(const QString& sql, const QVariantList& arvot)
    {
        sqlite3* d = kahva();
        TarkistaTapahtuma(d);
        dbapu::TarkistaEsiluku(d);
        sqlite3_stmt* s = valimuisti.value(sql, nullptr);
        if (!s) {
            dbapu::Lause l(d, sql, true);
            if (valimuisti.size() >= dbapu::kValimuistinKoko) TyhjennaValimuisti();
            s = l.Irrota();
            valimuisti.insert(sql, s);
        }
        // A write outside a transaction goes into the file now at the path.
        if (!vainLuku && syvyys == 0 && sqlite3_get_autocommit(d) && !sqlite3_stmt_readonly(s) && Korvattu()) {
            AvaaKorvattu();
            return Valmistele(sql, arvot);
        }
        dbapu::PuhdistaVektorit();  // after the hash lookup above
        const int n = sqlite3_bind_parameter_count(s);
        if (n != arvot.size())
            throw Virhe(virhe::LiianVahanParametreja,
                        QStringLiteral("Lause odottaa %1 arvoa, annettiin %2: %3").arg(n).arg(arvot.size()).arg(sql));
        try {
            for (int i = 0; i < n; ++i) dbapu::SidoArvo(d, s, i + 1, arvot[i]);
        } catch (...) {
            sqlite3_clear_bindings(s);
            throw;
        }
        return Kaytossa{d, s};
    }

};
