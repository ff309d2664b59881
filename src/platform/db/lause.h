#pragma once
// What the database layer shares inside itself: a prepared statement that
// finalizes itself, values bound and read as QVariant, field types kept in
// the declared column type, and the engine's failures turned into Virhe.
//
// Declared column types (written by LuoTaulu and LisaaKentta, read back by
// Kentat for any table, also one made by plain SQL):
//   Teksti   "TEXT(n)"   TEXT affinity, a CHECK keeps the length at most n
//   Muistio  "TEXT"      TEXT affinity, no limit (also read: MEMO, CLOB, LONGTEXT)
//   Double   "DOUBLE"    REAL affinity (also read: REAL, FLOAT)
//   Long     "INTEGER"   INTEGER affinity (also read: INT, LONG, BIGINT)
//   Integer  "SMALLINT"  INTEGER affinity (also read: SHORT, INTEGER16)
//   Byte     "TINYINT"   INTEGER affinity (also read: BYTE)
//   Boolean  "BOOLEAN"   NUMERIC affinity, stored 1 or 0, read as bool
//   Paivays  "DATE"      NUMERIC affinity, stored as ISO text "yyyy-MM-dd"
//                        (with "THH:mm:ss" for a time), read as QDate/QDateTime
// Text columns carry COLLATE SUOMI, so comparisons, ORDER BY and GROUP BY on
// them are case-blind and in Finnish order, as the program expects of text.
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace dbapu {

// Rows appended to an ordered table take keys this far apart, so rows can be
// placed between two neighbours without touching the others.
constexpr qint64 kAvainVali = Tietokanta::kAvainvali;

// How a column's stored value is handed to the program.
enum class Muunnos : unsigned char { Luonnollinen, Kokonais, Totuus, Paivays };

Muunnos MuunnosTyypille(Kenttatyyppi t);
// Reads a declared type; false when it names none of ours (the caller then
// guesses from the stored values).
bool TulkitseTyyppi(const QByteArray& maaritelty, Kenttatyyppi& tyyppi, int& koko);
// The column definition after its quoted name: type, collation, length check.
QString SarakkeenMaaritys(const Kentta& k);

// The Virhe for an engine result code (extended codes read from `db`): a
// Finnish sentence naming the database file (`tiedosto`, else the file `db`
// has open) and what to do; the engine's text and `lisatieto` (the
// statement) go into Virhe::tekninen, for the error log only.
Virhe SqliteVirhe(sqlite3* db, int rc, const QString& lisatieto = QString(), const QString& tiedosto = QString());
// The sentence for a database file that another program or workstation
// removed or moved while it was open (never "damaged", never the share's fault).
QString PoistettuKaytossa(const QString& tiedosto);
[[noreturn]] void HeitaSqlite(sqlite3* db, int rc, const QString& lisatieto = QString());
// True when the last wait of `db` for a lock was a save's wait for readers:
// only the shared locks of readers kept its commit from the file.
bool OdottiLukijoita(sqlite3* db);
// Whose readers held the file when that wait gave up: this program's own (a
// listing of this workstation), another's, or not known.
enum class Lukijat { Tuntemattomat, Omat, Toisen };
Lukijat KenenLukijoita(sqlite3* db);
// What a save waits for while only readers keep it from the file `tiedosto`,
// in the words of the lock message: "Tallennus odottaa, että tämän
// työaseman tuloste lukee tiedoston … loppuun." (the wait window's line).
QString LukijoidenOdotus(Lukijat kenen, const QString& tiedosto);
// The file the last wait of `db` for a lock was for (an attached period the
// connection reads, or the file it saves into); "" not known.
QString OdotettuTiedosto(sqlite3* db);
// After a statement of the read-only connection `db` failed with
// SQLITE_READONLY_ROLLBACK: another workstation died in the middle of a save
// after this connection was opened. The save is finished here as the open
// of a reader finishes it (a read-write connection of its own rolls the
// journal back), so the statement can be run again: true then. When it
// cannot be finished here, a Virhe names the file and tells to run the
// printout or backup again.
bool ViimeisteleKeskenLukua(sqlite3* db, int rc);

// A read-ahead walk (Lukija::LueEdelle) holds its connection while it
// lives: its helper thread steps the statement, and nothing else may use the
// connection meanwhile. The connection keeps the rule: while an
// EsilukuVaraus lives for it, a statement prepared, stepped or run on it by
// any thread but the helper (marked by EsilukuSaie) fails with a Virhe.
class EsilukuVaraus {
public:
    explicit EsilukuVaraus(sqlite3* db);
    ~EsilukuVaraus();
    EsilukuVaraus(const EsilukuVaraus&) = delete;
    EsilukuVaraus& operator=(const EsilukuVaraus&) = delete;

private:
    sqlite3* db_;
};
// Marks the calling thread as the helper of the walk over `db` while it lives.
class EsilukuSaie {
public:
    explicit EsilukuSaie(sqlite3* db);
    ~EsilukuSaie();
    EsilukuSaie(const EsilukuSaie&) = delete;
    EsilukuSaie& operator=(const EsilukuSaie&) = delete;

private:
    sqlite3* edellinen_;
};
// While a VahvistusVaraus lives for it, the connection's commit waits for
// readers between its tries and the window thread serves its events
// meanwhile: a statement prepared, stepped or run on the connection then
// (a timer's or a slot's) fails with a Virhe instead of landing half inside
// the save.
class VahvistusVaraus {
public:
    explicit VahvistusVaraus(sqlite3* db);
    ~VahvistusVaraus();
    VahvistusVaraus(const VahvistusVaraus&) = delete;
    VahvistusVaraus& operator=(const VahvistusVaraus&) = delete;

private:
    sqlite3* db_;
};
// Throws Virhe when a read-ahead walk holds `db` and this is not its helper,
// or when a commit of `db` waits for readers (VahvistusVaraus).
void TarkistaEsiluku(sqlite3* db);

// A prepared statement; finalized when it goes out of scope.
class Lause {
public:
    Lause() = default;
    Lause(sqlite3* db, const QString& sql, bool pysyva = false);
    ~Lause();
    Lause(Lause&& o) noexcept;
    Lause& operator=(Lause&& o) noexcept;
    Lause(const Lause&) = delete;
    Lause& operator=(const Lause&) = delete;

    bool OnValmis() const { return s_ != nullptr; }
    sqlite3_stmt* s() const { return s_; }
    // Hands the statement over to the caller, who finalizes it.
    sqlite3_stmt* Irrota()
    {
        sqlite3_stmt* s = s_;
        s_ = nullptr;
        return s;
    }
    void Sido(int i, const QVariant& v);   // i from 1
    void SidoInt(int i, qint64 v);
    void SidoNull(int i);
    // Binds every value; their count must match the statement's parameters.
    void SidoKaikki(const QVariantList& arvot);
    bool Askel();      // true for a row, false when done; throws on failure
    void Nollaa();     // reset and clear the bindings
    int Sarakkeita() const;
    QVariant Sarake(int i, Muunnos m = Muunnos::Luonnollinen) const;
    qint64 Int64(int i) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
};

// Turns a stored value into a QVariant, and a QVariant into what is bound.
QVariant LueArvo(sqlite3_stmt* s, int i, Muunnos m);
void SidoArvo(sqlite3* db, sqlite3_stmt* s, int i, const QVariant& v);
// A text as UTF-8, the databases' own encoding, so the engine need not convert it.
void Utf8(QStringView t, std::string& kohde);
// True when the UTF-8 bytes come back the same from a QString
// (QString::fromUtf8, then toUtf8): plain ASCII and well-formed UTF-8 that
// does not begin with a byte order mark (fromUtf8 drops one). Routines that
// pass a stored text on as bytes check this, and go the QString way when it
// is false, so the text they write is the one the QString way writes.
bool SailyyQStringina(const char* p, size_t n);
// Binds a text without a copy: `puskuri` holds its UTF-8 bytes and must stay
// untouched until the statement is reset or the parameter bound again.
void SidoTeksti(sqlite3* db, sqlite3_stmt* s, int i, QStringView t, std::string& puskuri);

// Clears the upper halves of the AVX registers (x86-64 with AVX; elsewhere
// nothing). Qt's string hashing (any QHash<QString> with its random seed)
// runs AVX code that leaves them in use, and until they are cleared every
// SSE instruction after it, in the engine as in this layer, waits on a
// transition: reading a large journal took half as long again. The layer
// calls this where its long loops begin, after any hashing of its own.
void PuhdistaVektorit();

// True when the value is a number (a truth value counts as one, as in Basic).
bool OnLuku(const QVariant& v);

// True when the text is a plain identifier (letters, digits, '_', not first a digit).
bool OnTunniste(const QString& nimi);

}  // namespace dbapu
