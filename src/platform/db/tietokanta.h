#pragma once
// The database engine of the program: one period database (".qop") is one
// SQLite file. Tables keep their fields in the order they were defined, each
// text field its size; tables whose row order matters keep it in a hidden
// INTEGER PRIMARY KEY column `Rivijarjestys` declared last.
//
// Every failure is thrown as Virhe with the numbers of virhe.h.
#include "platform/db/virhe.h"
#include "platform/system/edistys.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
class Tietue;

enum class Kenttatyyppi { Teksti, Muistio, Double, Long, Integer, Byte, Boolean, Paivays };

struct Kentta {
    QString nimi;
    Kenttatyyppi tyyppi = Kenttatyyppi::Teksti;
    int koko = 0;  // characters of a text field; 0 for the other types
    // A counter: the table's own INTEGER PRIMARY KEY (not the hidden order
    // column), numbered by the engine when a new row leaves it Null.
    bool laskuri = false;
};

// Name of the hidden column that keeps the stored order of a table.
inline const QString kRivijarjestys = QStringLiteral("Rivijarjestys");

// Quotes a table or column name for a statement: "pvk01_tammikuu", "01_debet".
QString Lainaa(const QString& nimi);

// A list of texts as one bound value, however many: a statement asks
// "x IN (SELECT value FROM json_each(?))" and binds ListaArvona(tekstit).
QString ListaArvona(const QStringList& tekstit);

class Tapahtuma;

// The door every open of an existing database file asks before the engine
// opens it: Tietokanta::Avaa (its read-only or read-write mode),
// AvaaKyselylle (reading) and Liita (reading and writing). `polku` is the
// path as the routine named it; the check throws its refusal (Kielto) when
// the logged-in user may not open that file. A higher layer installs it at
// start-up; with none installed every database opens. The check's own
// opens (it may read what a database is) are not asked again.
enum class Tietokantakaytto { Luku, Kirjoitus };
using TietokannanTarkistus = void (*)(const QString& polku, Tietokantakaytto kaytto);
// Returns the previous check; nullptr removes it.
TietokannanTarkistus AsetaTietokannanTarkistus(TietokannanTarkistus tarkistus);
// While one lives, this thread's database opens do not ask the check: the
// check's own reads, and the door's when it reads which company a database
// names before it judges it (only read-only, and only for that).
class TarkistuksenOmaLuku {
public:
    TarkistuksenOmaLuku();
    ~TarkistuksenOmaLuku();
    TarkistuksenOmaLuku(const TarkistuksenOmaLuku&) = delete;
    TarkistuksenOmaLuku& operator=(const TarkistuksenOmaLuku&) = delete;

private:
    bool edellinen_;
};

// What the window thread shows while a save waits for the readers of its
// file (a listing of this workstation, another workstation's printout) for
// longer than a moment. A higher layer installs its wait window at
// start-up; with none installed, and on every other thread, a save waits
// inside the engine with nothing shown.
class Tallennusodotus {
public:
    virtual ~Tallennusodotus() = default;
    // Shows `teksti` (what the save waits for) and lets the window thread
    // serve its events for a moment; called between the save's tries.
    virtual void Odota(const QString& teksti) = 0;
};
using TallennusodotuksenTekija = std::unique_ptr<Tallennusodotus> (*)();
// Returns the previous one; nullptr removes it.
TallennusodotuksenTekija AsetaTallennusodotus(TallennusodotuksenTekija tekija);

class Tietokanta {
public:
    // Creates a new database file (or in an empty temporary this copy owns); fails (Virhe) when a file exists.
    static std::unique_ptr<Tietokanta> Luo(const QString& polku);
    // Opens an existing database; a missing file fails with 3024/53, a file that
    // is not one of ours with EiTietokanta.
    static std::unique_ptr<Tietokanta> Avaa(const QString& polku, bool vainLuku = false);
    // Opens an existing database read-only as its bytes lie on the disk now:
    // no lock is taken, and a journal beside it is neither read nor rolled
    // back (a file cut short in a transaction reads as the file holds it).
    // For telling what a file is where a journal blocks an ordinary read;
    // never for working on the books.
    static std::unique_ptr<Tietokanta> AvaaSellaisenaan(const QString& polku);
    // Opens a database for a query the user wrote: read-only and query-only,
    // the engine's defensive mode on, the schema untrusted, the FTS3
    // tokenizer switch and extension loading off, and an authorizer that lets
    // a statement read tables and call only the functions OnkoKyselyfunktio
    // (sqlfunktiot.h) allows: no write, schema change, attach, PRAGMA or
    // transaction. A refused statement fails to prepare with SQLITE_AUTH.
    static std::unique_ptr<Tietokanta> AvaaKyselylle(const QString& polku);
    // The engine's safety switches of this connection as they stand, each on
    // or off by name: "defensive", "trusted_schema", "fts3_tokenizer" and
    // "load_extension" (the ones AvaaKyselylle sets).
    std::map<QString, bool> Suojakytkimet() const;
    // A private database in memory, gone when closed (lists built for a
    // window); Polku() is empty.
    static std::unique_ptr<Tietokanta> Muistiin();
    // True when another connection holds a lock on the file at this moment
    // (a reader or a writer inside its transaction), so no exclusive lock
    // could be had; does not wait. A missing file is not in use.
    static bool Varattu(const QString& polku);
    ~Tietokanta();
    Tietokanta(const Tietokanta&) = delete;
    Tietokanta& operator=(const Tietokanta&) = delete;

    void Sulje();
    bool OnAuki() const;
    QString Polku() const;

    // Tables in creation order (SQLite's own and temporary tables excluded).
    QStringList Taulut() const;
    // True when a table of that name exists, letter case ignored.
    bool OnkoTaulu(const QString& nimi) const;
    // The stored name of a table found without regard to case; "" when none.
    QString TaulunNimi(const QString& nimi) const;

    // Creates a table with the fields in the given order; `rivijarjestys` adds
    // the hidden order column. A table of the same name (any case) fails with TauluOnJo.
    void LuoTaulu(const QString& nimi, const std::vector<Kentta>& kentat, bool rivijarjestys = false);
    // `nollana`: a number field that reads 0 on every row that gives it no
    // value, the rows already stored included, without a row being rewritten.
    void LisaaKentta(const QString& taulu, const Kentta& kentta, bool nollana = false);
    void PoistaKentta(const QString& taulu, const QString& kentta);
    void PoistaTaulu(const QString& nimi);
    void NimeaTaulu(const QString& vanha, const QString& uusi);
    // The fields of a table in order, the hidden order column left out.
    std::vector<Kentta> Kentat(const QString& taulu) const;
    // The field by name (case ignored); fails with EiKokoelmassa when missing.
    Kentta KentanTiedot(const QString& taulu, const QString& kentta) const;
    bool OnkoRivijarjestys(const QString& taulu) const;

    // Runs one statement with bound values (? or ?NNN); returns the changed rows.
    int Suorita(const QString& sql, const QVariantList& arvot = {});
    // The first column of the first row of a query; a null QVariant when no row.
    QVariant Arvo(const QString& sql, const QVariantList& arvot = {});
    // Every row of a query.
    std::vector<QVariantList> Rivit(const QString& sql, const QVariantList& arvot = {});

    // Ordered tables: makes room for `n` rows before stored position `sijainti`
    // (0 = first row, RecordCount = append) and adds them empty; returns the
    // keys of the new rows. One transaction, no copy of the table.
    // Rows appended through a recordset take keys 1024 apart, so new rows
    // usually fit between two neighbours; when no gap is left, the shortest
    // run of rows after the position that gives room is renumbered (the whole
    // rest of the table when its keys are one apart), and bookmarks into
    // those rows change: Requery open recordsets after it.
    std::vector<qint64> LisaaRivit(const QString& taulu, qint64 sijainti, int n);

    // Transactions nest: the outermost level is the engine's transaction
    // and takes the write lock when it begins (BEGIN IMMEDIATE; a read-only
    // connection only reads), so a writer waits the set busy time for
    // another connection's save and then fails with TiedostoaEiVoiLukita;
    // inner levels are savepoints. Prefer the Tapahtuma guard. Its commit
    // waits for the readers of the file (no new one gets in meanwhile), up
    // to several times the set wait, before it fails the same way, saying
    // that a printout reads the file; on the window thread, past a moment,
    // with the wait window up (Tallennusodotus), and a new reader kept out
    // meanwhile waits as long as the save may.
    // Whatever fails inside a level, ending it (Peru, or a Vahvista that
    // fails, which rolls the level back and throws) leaves the connection as
    // it was before the level began: the outermost level ends with a plain
    // ROLLBACK, which needs no room on the disk; if even that fails, the
    // connection is closed and opened again and the failure thrown. When the
    // engine has rolled a transaction back by itself (disk full, I/O), or an
    // inner level could only be ended by rolling back the whole transaction,
    // every statement and Aloita fails until each open level is ended by
    // Peru or Vahvista (which then only count it off), so nothing runs half
    // inside it and no later commit is acknowledged that is not in the file.
    void Aloita();
    void Vahvista();
    void Peru();
    int Syvyys() const;
    // True while the engine's transaction is open on this connection, however
    // it began; false once the engine has committed it or rolled it back, also
    // by itself while levels are still counted in Syvyys().
    bool TapahtumaAuki() const;
    // How long connections opened from now on wait for a lock that another
    // connection holds before they fail (5 s unless set; a commit waits
    // longer for readers, see Aloita).
    static void AsetaLukitusOdotus(int ms);
    static int LukitusOdotus();
    // How long this connection waits for a lock that another connection
    // holds before it fails, from now on (also after the connection has been
    // opened again); other connections keep theirs.
    void AsetaOdotus(int ms);

    // Attaches another database file under an alias (path bound, never spliced).
    void Liita(const QString& alias, const QString& polku);
    void Irrota(const QString& alias);

    // Compacts the file in place (VACUUM under the rollback journal, so a
    // crash leaves the old file and other connections keep a valid file).
    // The row order of ordered tables survives; the rowids of tables without
    // the order column may be renumbered, so open recordsets need Requery.
    // Fails inside a transaction.
    void Tiivista();
    // Compacts into a new file (or an empty temporary this copy owns),
    // leaving this one as it is: written beside the target under a temporary
    // name, it takes the name when complete, only if no file has it. Fails
    // inside a transaction and when the target is this database's own file.
    // `edistys` hears the bytes written of about how many; a stop ends the
    // compaction with virhe::Keskeytetty and leaves no file at the target.
    void TiivistaTiedostoon(const QString& kohde, const AjonEdistys& edistys = {});
    // A consistent copy of this database into the file `kohde`: its bytes
    // as one commit left them, read under a read transaction (writers of
    // other connections wait for the copy as for any reader; under another
    // journal mode, the engine's online backup). Written beside the target
    // under a temporary name, flushed to disk and renamed over the target
    // only when complete. Fails inside a transaction and when the target is
    // this database's own file. `edistys` hears the bytes copied of how
    // many; false from it ends the copy with virhe::Keskeytetty and leaves
    // the target as it was.
    void KopioiTiedostoon(const QString& kohde, const std::function<bool(qint64 tehty, qint64 kaikki)>& edistys = {});
    // "ok", or the engine's findings one per line. The quick form checks
    // every page and record but not that each index matches its table,
    // which is what makes the full check slow on a large file; it is
    // enough for a fresh page-for-page copy of a database.
    // The check is one step of the engine, deaf to a progress handler: a
    // run that lets the user stop it runs it on a worker thread and stops it
    // with Keskeyta.
    QString Eheystarkistus(bool pika = false);
    // Replaces the whole content of this database with that of `lahde`
    // through the engine's backup, under this file's lock and in one step:
    // other connections see the old content or the new, and a failure leaves
    // the old. Fails inside a transaction of either connection.
    void KorvaaSisallolla(Tietokanta& lahde);

    sqlite3* kahva() const;

    // Ends the statement running on this connection at its next step (it
    // fails with Virhe), for a reader on a worker thread that the window
    // thread stops. The one call that may come from another thread than the
    // connection's own; the caller keeps the connection open meanwhile.
    void Keskeyta();
    // How many times Keskeyta has been called. The engine forgets a stop
    // that comes while none of the connection's statements runs; a walk
    // that reads in pieces, each a statement of its own, compares this
    // before each piece, so a stop between two pieces ends it too.
    quint64 Keskeytyksia() const;

    // The file at this connection's path may be replaced while it is open
    // (another running copy puts a new file there by rename: a restore, a
    // replacement; the old one lives on as a kept copy). Before a write
    // outside a transaction (the outermost level of Aloita, a writing
    // statement outside one, a recordset's write) the connection looks, and
    // when the file was replaced it opens the file now at the path, so
    // nothing is ever written into the replaced one. A connection with
    // attached databases cannot follow and fails (PaivitysEiMahdollinen)
    // saying that the file was replaced and what to do. Nothing to do for a
    // read-only connection or inside a transaction.
    void SeuraaKorvattua();
    // Grows whenever the connection is opened again: statements prepared
    // before then belong to the old connection.
    quint64 Yhteyskerta() const;

    // Grows whenever this connection changes data, rolls back or compacts;
    // recordsets compare it to know their cached rows are stale.
    quint64 Muutoslaskuri() const;
    // The key that a row appended to ordered table `taulu` takes (stored name):
    // the largest key + kAvainvali, as the recordset appends. A routine that
    // appends many rows asks once and steps by kAvainvali.
    qint64 SeuraavaAvain(const QString& taulu);
    static constexpr qint64 kAvainvali = 1024;

private:
    Tietokanta();
    // Transactions of this connection that have ended (commit or rollback,
    // also those of single statements); unchanged while one stays open.
    quint64 Tapahtumia() const;
    qint64 TeeRakoa(const QString& taulu, qint64 edellinen, qint64 seuraava, int n);
    // True when the write `sql`, run outside a transaction, is to run in one
    // of its own so that its commit waits for readers as the window thread's
    // commits do (VahvistaOdottaen).
    bool YksittainenKirjoitusOdottaen(const QString& sql) const;
    // That transaction: begun deferred, rolled back unless committed.
    class YksittainenKirjoitus {
    public:
        explicit YksittainenKirjoitus(Tietokanta& db);
        ~YksittainenKirjoitus();
        YksittainenKirjoitus(const YksittainenKirjoitus&) = delete;
        YksittainenKirjoitus& operator=(const YksittainenKirjoitus&) = delete;
        void Vahvista();

    private:
        Tietokanta& db_;
        bool auki_ = true;
    };
    // Fails when the engine has rolled back the open transaction by itself.
    void TarkistaTapahtuma();
    struct Tila;
    std::unique_ptr<Tila> t_;
    friend class Tietue;
    friend class ValmisLause;
};

// True when the file begins with the engine's header, whatever its name
// (company folders hold databases named ".oma").
bool OnkoTietokantatiedosto(const QString& polku);

// Rolls the transaction back unless Vahvista() was called. Vahvista ends the
// level whether the commit succeeds or fails (a failure has already rolled it
// back and is thrown), so the destructor then leaves the outer levels alone.
// Attaches another database file under an alias for the life of this
// object; the detach at the end never throws.
class Liitos {
public:
    Liitos(Tietokanta& db, const QString& alias, const QString& polku) : db_(db), alias_(alias)
    {
        db_.Liita(alias_, polku);
    }
    ~Liitos()
    {
        try {
            db_.Irrota(alias_);
        } catch (...) {
        }
    }
    Liitos(const Liitos&) = delete;
    Liitos& operator=(const Liitos&) = delete;

private:
    Tietokanta& db_;
    QString alias_;
};

class Tapahtuma {
public:
    explicit Tapahtuma(Tietokanta& db) : db_(db) { db_.Aloita(); }
    ~Tapahtuma()
    {
        if (!valmis_) {
            try { db_.Peru(); } catch (...) {}
        }
    }
    void Vahvista()
    {
        try {
            db_.Vahvista();
        } catch (...) {
            valmis_ = true;  // the failed commit ended the level itself
            throw;
        }
        valmis_ = true;
    }
    Tapahtuma(const Tapahtuma&) = delete;
    Tapahtuma& operator=(const Tapahtuma&) = delete;

private:
    Tietokanta& db_;
    bool valmis_ = false;
};
