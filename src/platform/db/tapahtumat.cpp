#include "platform/db/lukutapahtuma.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietokantatila.h"

#include <QFileInfo>
#include <sqlite3.h>

using dbapu::Asetukset;
using dbapu::AvaaYhteys;
using dbapu::KysyOvelta;
using dbapu::SeuraaTapahtumia;
using dbapu::SuoritaSuoraan;
using dbapu::TarkistaOhjelmanTietokanta;

// --- transactions --------------------------------------------------------------------

void Tietokanta::Aloita()
{
    sqlite3* db = t_->kahva();
    t_->TarkistaTapahtuma(db);
    if (t_->syvyys == 0 && sqlite3_get_autocommit(db)) {
        // The outermost level takes the write lock when it begins: a
        // transaction that has read cannot wait for the lock later (the
        // engine fails it at once to avoid a deadlock), so every writer waits
        // the set busy time here and then reports the lock. A read-only
        // connection only reads.
        if (t_->vainLuku) {
            SuoritaSuoraan(db, "BEGIN");
        } else {
            // Into the file now at the path: one another running copy put
            // there while this connection held the old one is opened first,
            // also when it came between the look and the lock.
            for (int kerta = 0;; ++kerta) {
                SeuraaKorvattua();
                db = t_->kahva();
                SuoritaSuoraan(db, "BEGIN IMMEDIATE");
                if (kerta >= 2 || !t_->Korvattu()) break;
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        t_->omaTapahtuma = true;
    } else {
        SuoritaSuoraan(db, QStringLiteral("SAVEPOINT tapahtuma%1").arg(t_->syvyys + 1).toUtf8().constData());
        if (t_->syvyys == 0) t_->omaTapahtuma = false;
    }
    ++t_->syvyys;
}

// A deferred BEGIN: the write that follows takes the file's locks as it
// would on its own (none for a temporary table), and only its commit is
// the transaction's.
Tietokanta::YksittainenKirjoitus::YksittainenKirjoitus(Tietokanta& db) : db_(db)
{
    db_.SeuraaKorvattua();
    sqlite3* h = db_.t_->kahva();
    db_.t_->TarkistaTapahtuma(h);
    SuoritaSuoraan(h, "BEGIN");
    db_.t_->omaTapahtuma = true;
    ++db_.t_->syvyys;
}

Tietokanta::YksittainenKirjoitus::~YksittainenKirjoitus()
{
    if (!auki_) return;
    try {
        db_.Peru();
    } catch (...) {
    }
}

void Tietokanta::YksittainenKirjoitus::Vahvista()
{
    auki_ = false;  // a failed commit ends the level itself
    db_.Vahvista();
}

void Tietokanta::Vahvista()
{
    sqlite3* db = t_->kahva();
    if (t_->syvyys == 0) throw Virhe(virhe::EiTapahtumaa, QStringLiteral("Vahvistus ilman tapahtumaa."));
    if (sqlite3_get_autocommit(db)) {
        // The engine already rolled everything back after a failure.
        --t_->syvyys;
        ++t_->perumiset;
        throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tapahtuma peruttiin virheen vuoksi."));
    }
    const QByteArray lause = t_->syvyys == 1 && t_->omaTapahtuma
                                 ? QByteArray("COMMIT")
                                 : QStringLiteral("RELEASE tapahtuma%1").arg(t_->syvyys).toUtf8();
    dbapu::TarkistaEsiluku(db);
    int rc = SQLITE_OK;
    if (t_->syvyys == 1 && t_->omaTapahtuma) {
        rc = dbapu::VahvistaOdottaen(db);
    } else {
        char* viesti = nullptr;
        rc = sqlite3_exec(db, lause.constData(), nullptr, nullptr, &viesti);
        if (viesti) sqlite3_free(viesti);
    }
    if (rc == SQLITE_OK) {
        --t_->syvyys;
        return;
    }
    // A commit that fails (disk full, I/O, a lock the busy wait did not get)
    // leaves the engine's transaction open: every later "commit" of the
    // connection would then only release a savepoint inside it, and all of it
    // would be lost at close. The level ends here either way, as Peru ends
    // it, and the caller learns that nothing of it was stored.
    const Virhe v = dbapu::SqliteVirhe(db, rc, QString::fromUtf8(lause));
    ++t_->perumiset;
    try {
        t_->PeruTaso();
    } catch (...) {
    }
    throw v;
}

void Tietokanta::Peru()
{
    t_->kahva();
    if (t_->syvyys == 0) throw Virhe(virhe::EiTapahtumaa, QStringLiteral("Peruutus ilman tapahtumaa."));
    ++t_->perumiset;
    t_->PeruTaso();
}

// Whatever failed inside the level, its end leaves the connection as it was
// before the level began:
//   - the engine has already rolled the whole transaction back (disk full,
//     I/O): the level is counted off; the outer levels find the engine out of
//     its transaction and fail (TarkistaTapahtuma, Vahvista) until they are
//     ended too;
//   - the outermost level ends with a plain ROLLBACK, which needs no room on
//     the disk (rolling back to a savepoint and releasing it is a commit that
//     may need to write);
//   - an inner level rolls back to its savepoint; when even that fails, the
//     whole transaction is rolled back and the outer levels learn of it as
//     above;
//   - when the engine cannot roll back at all, the connection is closed and
//     opened again (the engine's own recovery puts the file back) and the
//     failure is thrown.
// A level is counted off only once the engine no longer has it open.
void Tietokanta::Tila::PeruTaso()
{
    sqlite3* d = kahva();
    if (sqlite3_get_autocommit(d)) {
        --syvyys;
        return;
    }
    const auto aja = [d](const QByteArray& sql) { return sqlite3_exec(d, sql.constData(), nullptr, nullptr, nullptr); };
    if (!(syvyys == 1 && omaTapahtuma)) {
        const QByteArray nimi = QStringLiteral("tapahtuma%1").arg(syvyys).toUtf8();
        if (aja("ROLLBACK TO " + nimi) == SQLITE_OK && aja("RELEASE " + nimi) == SQLITE_OK) {
            --syvyys;
            return;
        }
        if (sqlite3_get_autocommit(d)) {
            --syvyys;
            return;
        }
    }
    const int rc = aja("ROLLBACK");
    if (rc == SQLITE_OK || sqlite3_get_autocommit(d)) {
        if (syvyys == 1) omaTapahtuma = false;
        --syvyys;
        return;
    }
    const Virhe v = dbapu::SqliteVirhe(d, rc, QStringLiteral("ROLLBACK"));
    AvaaUudelleen();
    throw Virhe(v.numero, QStringLiteral("Tapahtumaa ei voitu perua, yhteys tietokantaan avattiin uudelleen: ") + v.viesti);
}

bool Tietokanta::Tila::Korvattu() const
{
    if (!db || polku.isEmpty()) return false;
    int siirretty = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &siirretty) == SQLITE_OK && siirretty != 0;
}

void Tietokanta::Tila::AvaaKorvattu()
{
    const QString eiSeurata = QStringLiteral("Tiedosto ") + polku +
                              QStringLiteral(" on korvattu toisella sen ollessa avoinna (esimerkiksi toinen ohjelma palautti "
                                             "varmuuskopion), joten muutosta ei tallennettu. Sulje tiedosto ja avaa se "
                                             "uudelleen, ja tee muutos sitten uudelleen.");
    // Attached databases would be lost with the old connection, and a
    // user's query connection keeps its guards only as it was opened.
    if (kyselylle || sqlite3_db_name(db, 2) != nullptr) throw Virhe(virhe::PaivitysEiMahdollinen, eiSeurata);
    if (!QFileInfo(polku).isFile()) throw Virhe(virhe::TiedostoaEiLoydy, dbapu::PoistettuKaytossa(polku));
    KysyOvelta(polku, Tietokantakaytto::Kirjoitus);
    sqlite3* uusi = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
    try {
        if (odotus >= 0) dbapu::AsetaYhteydenOdotus(uusi, odotus);
        TarkistaOhjelmanTietokanta(uusi, polku);
        Asetukset(uusi, false);
    } catch (...) {
        sqlite3_close_v2(uusi);
        throw;
    }
    TyhjennaValimuisti();
    sqlite3_commit_hook(db, nullptr, nullptr);
    sqlite3_rollback_hook(db, nullptr, nullptr);
    sqlite3_close_v2(db);
    db = uusi;
    SeuraaTapahtumia(db, &tapahtumat);
    ++perumiset;  // every row read from the old file is stale
    ++yhteyskerta;
}

void Tietokanta::SeuraaKorvattua()
{
    sqlite3* d = t_->kahva();
    if (t_->vainLuku || t_->syvyys > 0 || !sqlite3_get_autocommit(d) || !t_->Korvattu()) return;
    t_->AvaaKorvattu();
}

quint64 Tietokanta::Yhteyskerta() const
{
    return t_->yhteyskerta;
}

void Tietokanta::Tila::AvaaUudelleen()
{
    ++perumiset;
    syvyys = 0;
    omaTapahtuma = false;
    if (!db) return;
    TyhjennaValimuisti();
    sqlite3_commit_hook(db, nullptr, nullptr);
    sqlite3_rollback_hook(db, nullptr, nullptr);
    sqlite3_close_v2(db);
    db = nullptr;
    ++yhteyskerta;
    if (polku.isEmpty()) return;  // a database in memory is gone with its connection
    // A user's query connection stays closed: opened plainly it would lose
    // the switches, query_only and the authorizer that make it safe.
    if (kyselylle) return;
    try {
        db = vainLuku ? dbapu::AvaaLukijaksi(polku, SQLITE_OPEN_READONLY) : AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
        if (odotus >= 0) dbapu::AsetaYhteydenOdotus(db, odotus);
        Asetukset(db, vainLuku);
        SeuraaTapahtumia(db, &tapahtumat);
    } catch (...) {
        if (db) sqlite3_close_v2(db);
        db = nullptr;  // closed: every later use reports it
    }
}

int Tietokanta::Syvyys() const
{
    return t_->syvyys;
}

Lukutapahtuma::Lukutapahtuma(Tietokanta& db) : db_(db)
{
    sqlite3* h = db_.kahva();
    if (!h) dbapu::EiAuki();
    if (!sqlite3_get_autocommit(h)) return;
    SuoritaSuoraan(h, "BEGIN");
    oma_ = true;
    // The read begins now, not at the first statement: what follows reads
    // the file as it stands at this point.
    try {
        SuoritaSuoraan(h, "SELECT 1 FROM main.sqlite_master LIMIT 1");
    } catch (...) {
        Lopeta();
        throw;
    }
}

Lukutapahtuma::~Lukutapahtuma() { Lopeta(); }

void Lukutapahtuma::Lopeta()
{
    if (!oma_) return;
    oma_ = false;
    sqlite3* h = db_.OnAuki() ? db_.kahva() : nullptr;
    if (!h || sqlite3_get_autocommit(h)) return;
    // Nothing was written, so the end cannot fail for want of room; should
    // it fail all the same, the roll-back ends the read.
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Tietokanta::TapahtumaAuki() const
{
    return t_->db && !sqlite3_get_autocommit(t_->db);
}
