#include "platform/db/tietokanta.h"
#include "platform/db/tyotiedosto.h"

#include "platform/db/lause.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/tiedostovahti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

using dbapu::kAvainVali;
using dbapu::Lause;

namespace {

// PRAGMA application_id of the program's databases: "TAML".
constexpr int kSovellusTunnus = 0x54414D4C;
constexpr int kTiedostoVersio = 1;
// How long a connection waits for a lock another connection holds.
std::atomic<int> gLukitusOdotusMs{5000};

// Statements kept prepared per connection.
constexpr int kValimuistinKoko = 64;

[[noreturn]] void EiAuki()
{
    throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tietokanta on suljettu."));
}

void SuoritaSuoraan(sqlite3* db, const char* sql)
{
    char* viesti = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &viesti);
    if (viesti) sqlite3_free(viesti);
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(db, rc, QString::fromUtf8(sql));
}

}  // namespace

QString Lainaa(const QString& nimi)
{
    QString n = nimi;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString ListaArvona(const QStringList& tekstit)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(tekstit)).toJson(QJsonDocument::Compact));
}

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
    QHash<QString, sqlite3_stmt*> valimuisti;

    sqlite3* kahva() const
    {
        if (!db) EiAuki();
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
            const int rc = sqlite3_step(s);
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
        sqlite3_stmt* s = valimuisti.value(sql, nullptr);
        if (!s) {
            Lause l(d, sql, true);
            if (valimuisti.size() >= kValimuistinKoko) TyhjennaValimuisti();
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

Tietokanta::Tietokanta() : t_(std::make_unique<Tila>()) {}

Tietokanta::~Tietokanta()
{
    Sulje();
}

namespace {

// The engine's own memory statistics take a global lock on every allocation;
// nothing in the program reads them, so they are switched off before the
// first connection (once the engine has started, the setting is refused and
// nothing changes).
void AlustaMoottori()
{
    static const bool alustettu = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)alustettu;
}

int KunVahvistettu(void* tila)
{
    ++*static_cast<quint64*>(tila);
    return 0;
}

void KunPeruttu(void* tila)
{
    ++*static_cast<quint64*>(tila);
}

// Counts the ends of transactions of the connection, so a recordset knows
// that the transaction in which it appended is still the one open.
void SeuraaTapahtumia(sqlite3* db, quint64* laskuri)
{
    sqlite3_commit_hook(db, &KunVahvistettu, laskuri);
    sqlite3_rollback_hook(db, &KunPeruttu, laskuri);
}

TietokannanTarkistus gTietokannanTarkistus = nullptr;
// Set while the check runs: what it opens to judge a file is not asked again.
thread_local bool tTarkistusKaynnissa = false;

// Asks the installed check about opening `polku`; its refusal is thrown.
void KysyOvelta(const QString& polku, Tietokantakaytto kaytto)
{
    if (!gTietokannanTarkistus || tTarkistusKaynnissa) return;
    const TarkistuksenOmaLuku oma;
    gTietokannanTarkistus(polku, kaytto);
}

sqlite3* AvaaYhteys(const QString& polku, int liput)
{
    AlustaMoottori();
    sqlite3* db = nullptr;
    const QByteArray nimi = QFile::encodeName(polku);
    const int rc = sqlite3_open_v2(nimi.constData(), &db, liput | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const Virhe v = dbapu::SqliteVirhe(db, rc, QString(), polku);
        sqlite3_close_v2(db);
        throw v;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, gLukitusOdotusMs);
    return db;
}

void Asetukset(sqlite3* db, bool vainLuku)
{
    if (!vainLuku) SuoritaSuoraan(db, "PRAGMA journal_mode=DELETE");
    SuoritaSuoraan(db, "PRAGMA synchronous=FULL");
    SuoritaSuoraan(db, "PRAGMA cache_size=-16384");
    RekisteroiSqlFunktiot(db);
}

// The user's query may read and call the functions a report needs, nothing else.
int VainLukuValtuutus(void*, int toimi, const char*, const char* nimi, const char*, const char*)
{
    switch (toimi) {
    case SQLITE_FUNCTION:
        return OnkoKyselyfunktio(nimi) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// The engine's safety switches, by the names Suojakytkimet() reports them.
struct Suojakytkin {
    const char* nimi;
    int valinta;
    int arvo;  // as a connection for a user's query has it
};
constexpr Suojakytkin kSuojakytkimet[] = {
    {"defensive", SQLITE_DBCONFIG_DEFENSIVE, 1},
    {"trusted_schema", SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    {"fts3_tokenizer", SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
    {"load_extension", SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
};

// Settings of a connection that runs text the user wrote; before the schema
// is read, so no view or trigger of the file can call what the switches forbid.
void Kovenna(sqlite3* db)
{
    for (const Suojakytkin& k : kSuojakytkimet)
        if (sqlite3_db_config(db, k.valinta, k.arvo, nullptr) != SQLITE_OK)
            throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tietokantayhteyden suojausta ei voitu asettaa"));
}

// Reading the header tells a database of the program's from any other file
// (EiTietokanta).
void TarkistaOhjelmanTietokanta(sqlite3* db, const QString& polku)
{
    Lause l(db, QStringLiteral("PRAGMA application_id"));
    const int tunnus = l.Askel() ? static_cast<int>(l.Int64(0)) : 0;
    if (tunnus != kSovellusTunnus)
        throw Virhe(virhe::EiTietokanta, QStringLiteral("Tiedosto ei ole ohjelman tietokanta: ") + polku);
}

}  // namespace

// No text or blob of a user's query, the values worked out on the way
// included, may hold more than this (the engine's length limit: a statement
// that would make a larger one fails with SQLITE_TOOBIG before it is made).
// The runner of the query lowers it further to what its result limit allows.
constexpr int kKyselynArvonRaja = 16 << 20;

TietokannanTarkistus AsetaTietokannanTarkistus(TietokannanTarkistus tarkistus)
{
    return std::exchange(gTietokannanTarkistus, tarkistus);
}

TarkistuksenOmaLuku::TarkistuksenOmaLuku() : edellinen_(std::exchange(tTarkistusKaynnissa, true)) {}

TarkistuksenOmaLuku::~TarkistuksenOmaLuku() { tTarkistusKaynnissa = edellinen_; }

std::unique_ptr<Tietokanta> Tietokanta::AvaaSellaisenaan(const QString& polku)
{
    const QFileInfo fi(polku);
    if (!fi.isFile()) return Avaa(polku, true);  // the missing file's own error
    KysyOvelta(polku, Tietokantakaytto::Luku);
    // The engine's URI form: the path with "%", "?" and "#" escaped.
    const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(fi.absoluteFilePath(), "/")) +
                        QStringLiteral("?immutable=1");
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    tk->t_->polku = polku;
    tk->t_->vainLuku = true;
    try {
        sqlite3* db = tk->t_->db;
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, true);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

std::unique_ptr<Tietokanta> Tietokanta::AvaaKyselylle(const QString& polku)
{
    const QFileInfo fi(polku);
    if (!fi.isFile()) return Avaa(polku, true);  // the missing file's own error
    KysyOvelta(polku, Tietokantakaytto::Luku);
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(polku, SQLITE_OPEN_READONLY);
    tk->t_->polku = polku;
    tk->t_->vainLuku = true;
    tk->t_->kyselylle = true;
    try {
        sqlite3* db = tk->t_->db;
        Kovenna(db);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kKyselynArvonRaja);
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, true);
        SuoritaSuoraan(db, "PRAGMA query_only=ON");
        sqlite3_set_authorizer(db, VainLukuValtuutus, nullptr);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

std::map<QString, bool> Tietokanta::Suojakytkimet() const
{
    sqlite3* db = t_->kahva();
    std::map<QString, bool> kytkimet;
    for (const Suojakytkin& k : kSuojakytkimet) {
        int arvo = 0;
        if (sqlite3_db_config(db, k.valinta, -1, &arvo) != SQLITE_OK)
            throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("Tietokantayhteyden suojausta ei voitu lukea"));
        kytkimet[QString::fromLatin1(k.nimi)] = arvo != 0;
    }
    return kytkimet;
}

std::unique_ptr<Tietokanta> Tietokanta::Luo(const QString& nimetty)
{
    // The engine makes the file at the landing place the write check passed,
    // and follows no link there.
    const QString polku = TarkistettuKirjoituskohde(nimetty);
    const QFileInfo fi(polku);
    // An empty file this running copy owns is a temporary made for the new
    // database (OmaValiaikainen): the database is made in it, and it stays
    // with its owner, who puts it in place or removes it.
    const bool omaValiaikainen = fi.exists() && fi.isFile() && fi.size() == 0 && OmistaakoTamaKopio(polku);
    if (fi.exists() && !omaValiaikainen)
        throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + polku);
    if (!fi.absoluteDir().exists())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + fi.absolutePath());
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (omaValiaikainen ? 0 : SQLITE_OPEN_CREATE));
    tk->t_->polku = nimetty;
    try {
        Asetukset(tk->t_->db, false);
        SeuraaTapahtumia(tk->t_->db, &tk->t_->tapahtumat);
        SuoritaSuoraan(tk->t_->db, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2")
                                       .arg(kSovellusTunnus)
                                       .arg(kTiedostoVersio)
                                       .toUtf8()
                                       .constData());
    } catch (...) {
        tk->Sulje();
        if (!omaValiaikainen) QFile::remove(polku);
        throw;
    }
    return tk;
}

std::unique_ptr<Tietokanta> LuoTyotiedosto(const QString& polku)
{
    std::unique_ptr<Tietokanta> tk = Tietokanta::Luo(polku);
    try {
        SuoritaSuoraan(tk->kahva(), "PRAGMA journal_mode=MEMORY");
        SuoritaSuoraan(tk->kahva(), "PRAGMA synchronous=OFF");
        SuoritaSuoraan(tk->kahva(), "PRAGMA ignore_check_constraints=ON");
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

std::unique_ptr<Tietokanta> Tietokanta::Muistiin()
{
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    try {
        RekisteroiSqlFunktiot(tk->t_->db);
        SeuraaTapahtumia(tk->t_->db, &tk->t_->tapahtumat);
        // Marked as ours, so a copy of it into a file (KopioiTiedostoon) opens.
        SuoritaSuoraan(tk->t_->db, QStringLiteral("PRAGMA application_id=%1; PRAGMA user_version=%2")
                                       .arg(kSovellusTunnus)
                                       .arg(kTiedostoVersio)
                                       .toUtf8()
                                       .constData());
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

bool Tietokanta::Varattu(const QString& polku)
{
    if (!QFileInfo(polku).isFile())
        return false;
    sqlite3* db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    const int perus = rc & 0xff;
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return perus == SQLITE_BUSY || perus == SQLITE_LOCKED;
}

std::unique_ptr<Tietokanta> Tietokanta::Avaa(const QString& polku, bool vainLuku)
{
    const QFileInfo fi(polku);
    if (!fi.exists()) {
        if (!fi.absoluteDir().exists())
            throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + fi.absolutePath());
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
    }
    if (fi.isDir())
        throw Virhe(virhe::EiTietokanta, QStringLiteral("Polku on kansio: ") + polku);
    KysyOvelta(polku, vainLuku ? Tietokantakaytto::Luku : Tietokantakaytto::Kirjoitus);
    std::unique_ptr<Tietokanta> tk(new Tietokanta);
    tk->t_->db = AvaaYhteys(polku, vainLuku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    tk->t_->polku = polku;
    tk->t_->vainLuku = vainLuku;
    try {
        sqlite3* db = tk->t_->db;
        TarkistaOhjelmanTietokanta(db, polku);
        Asetukset(db, vainLuku);
        SeuraaTapahtumia(db, &tk->t_->tapahtumat);
    } catch (...) {
        tk->Sulje();
        throw;
    }
    return tk;
}

void Tietokanta::Sulje()
{
    if (!t_ || !t_->db) return;
    t_->TyhjennaValimuisti();
    // Recordsets may still hold statements: close_v2 lets them finalize later.
    // An open transaction is rolled back by the engine, maybe only then, so
    // the hooks that point into this object go first.
    sqlite3_commit_hook(t_->db, nullptr, nullptr);
    sqlite3_rollback_hook(t_->db, nullptr, nullptr);
    // A connection that recordsets keep alive would hold the open
    // transaction, and with it the file's write lock, until the last of them
    // is gone: it is rolled back here.
    if (!sqlite3_get_autocommit(t_->db)) sqlite3_exec(t_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(t_->db);
    t_->db = nullptr;
    t_->syvyys = 0;
}

bool Tietokanta::OnAuki() const
{
    return t_->db != nullptr;
}

QString Tietokanta::Polku() const
{
    return t_->polku;
}

sqlite3* Tietokanta::kahva() const
{
    return t_->db;
}

void Tietokanta::TarkistaTapahtuma()
{
    t_->TarkistaTapahtuma(t_->kahva());
}

quint64 Tietokanta::Muutoslaskuri() const
{
    // A closed database matches no count taken while it was open, so
    // recordsets go back to the engine and fail there.
    if (!t_->db) return ~quint64(0);
    return static_cast<quint64>(sqlite3_total_changes64(t_->db)) + (t_->perumiset << 40);
}

quint64 Tietokanta::Tapahtumia() const
{
    return t_->tapahtumat;
}

// --- tables ------------------------------------------------------------------

QStringList Tietokanta::Taulut() const
{
    QStringList tulos;
    for (const QVariantList& r :
         const_cast<Tietokanta*>(this)->Rivit(QStringLiteral(
             "SELECT name FROM sqlite_schema WHERE type = 'table' AND lower(substr(name, 1, 7)) <> 'sqlite_' "
             "ORDER BY rowid")))
        tulos << r.value(0).toString();
    return tulos;
}

QString Tietokanta::TaulunNimi(const QString& nimi) const
{
    QString n = nimi.trimmed();
    if (n.size() >= 2 && ((n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']'))) ||
                          (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))))
        n = n.mid(1, n.size() - 2);
    if (n.isEmpty()) return QString();
    const QStringList taulut = Taulut();
    for (const QString& t : taulut)
        if (t == n) return t;
    for (const QString& t : taulut)
        if (t.compare(n, Qt::CaseInsensitive) == 0) return t;
    return QString();
}

bool Tietokanta::OnkoTaulu(const QString& nimi) const
{
    return !TaulunNimi(nimi).isEmpty();
}

namespace {

QString TauluTaiVirhe(const Tietokanta& tk, const QString& nimi)
{
    const QString t = tk.TaulunNimi(nimi);
    if (t.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + nimi);
    return t;
}

struct SarakeTieto {
    QString nimi;
    QByteArray tyyppi;
    bool avain = false;
    int avaimia = 0;  // columns of the table's primary key
};

std::vector<SarakeTieto> Sarakkeet(Tietokanta& tk, const QString& taulu)
{
    std::vector<SarakeTieto> s;
    int avaimia = 0;
    for (const QVariantList& r :
         tk.Rivit(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {taulu})) {
        s.push_back({r.value(0).toString(), r.value(1).toString().toUtf8(), r.value(2).toInt() == 1});
        if (r.value(2).toInt() > 0) ++avaimia;
    }
    for (SarakeTieto& t : s) t.avaimia = avaimia;
    return s;
}

bool OnJarjestysSarake(const SarakeTieto& s)
{
    return s.avain && s.nimi.compare(kRivijarjestys, Qt::CaseInsensitive) == 0 &&
           s.tyyppi.trimmed().toUpper() == "INTEGER";
}

}  // namespace

void Tietokanta::LuoTaulu(const QString& nimi, const std::vector<Kentta>& kentat, bool rivijarjestys)
{
    if (nimi.trimmed().isEmpty() || nimi.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen taulun nimi: ") + nimi);
    if (OnkoTaulu(nimi)) throw Virhe(virhe::TauluOnJo, QStringLiteral("Taulu on jo olemassa: ") + nimi);
    if (kentat.empty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Taululla ei ole kenttiä: ") + nimi);
    QStringList maaritykset;
    QStringList nimet;
    for (const Kentta& k : kentat) {
        if (k.nimi.trimmed().isEmpty())
            throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Kentältä puuttuu nimi: ") + nimi);
        for (const QString& n : std::as_const(nimet))
            if (n.compare(k.nimi, Qt::CaseInsensitive) == 0)
                throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo määritelty: ") + k.nimi);
        if (rivijarjestys && k.nimi.compare(kRivijarjestys, Qt::CaseInsensitive) == 0)
            throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo määritelty: ") + k.nimi);
        if (k.laskuri && (rivijarjestys || std::count_if(kentat.begin(), kentat.end(),
                                                         [](const Kentta& x) { return x.laskuri; }) > 1))
            throw Virhe(virhe::VirheellinenArgumentti,
                        QStringLiteral("Taululla voi olla vain yksi laskurikenttä eikä samalla järjestyssaraketta: ") + nimi);
        nimet << k.nimi;
        maaritykset << Lainaa(k.nimi) + QLatin1Char(' ') +
                           (k.laskuri ? QStringLiteral("INTEGER PRIMARY KEY") : dbapu::SarakkeenMaaritys(k));
    }
    if (rivijarjestys) maaritykset << Lainaa(kRivijarjestys) + QStringLiteral(" INTEGER PRIMARY KEY");
    Suorita(QStringLiteral("CREATE TABLE %1 (%2)").arg(Lainaa(nimi), maaritykset.join(QStringLiteral(", "))));
}

std::vector<Kentta> Tietokanta::Kentat(const QString& taulu) const
{
    auto* self = const_cast<Tietokanta*>(this);
    const QString t = TauluTaiVirhe(*this, taulu);
    std::vector<Kentta> tulos;
    for (const SarakeTieto& s : Sarakkeet(*self, t)) {
        if (OnJarjestysSarake(s)) continue;
        Kentta k;
        k.nimi = s.nimi;
        if (!dbapu::TulkitseTyyppi(s.tyyppi, k.tyyppi, k.koko)) {
            k.tyyppi = Kenttatyyppi::Muistio;
            k.koko = 0;
        }
        k.laskuri = s.avain && s.avaimia == 1 && s.tyyppi.trimmed().toUpper() == "INTEGER";
        tulos.push_back(k);
    }
    return tulos;
}

Kentta Tietokanta::KentanTiedot(const QString& taulu, const QString& kentta) const
{
    for (const Kentta& k : Kentat(taulu))
        if (k.nimi.compare(kentta, Qt::CaseInsensitive) == 0) return k;
    throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää %1 ei ole taulussa %2.").arg(kentta, taulu));
}

bool Tietokanta::OnkoRivijarjestys(const QString& taulu) const
{
    const QString t = TauluTaiVirhe(*this, taulu);
    for (const SarakeTieto& s : Sarakkeet(*const_cast<Tietokanta*>(this), t))
        if (OnJarjestysSarake(s)) return true;
    return false;
}

void Tietokanta::LisaaKentta(const QString& taulu, const Kentta& kentta, bool nollana)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    if (kentta.nimi.trimmed().isEmpty())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Kentältä puuttuu nimi."));
    for (const SarakeTieto& s : Sarakkeet(*this, t))
        if (s.nimi.compare(kentta.nimi, Qt::CaseInsensitive) == 0)
            throw Virhe(virhe::KenttaOnJo, QStringLiteral("Kenttä on jo olemassa: ") + kentta.nimi);
    Suorita(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                .arg(Lainaa(t), Lainaa(kentta.nimi), dbapu::SarakkeenMaaritys(kentta),
                     nollana ? QStringLiteral(" DEFAULT 0") : QString()));
}

void Tietokanta::PoistaKentta(const QString& taulu, const QString& kentta)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    const Kentta k = KentanTiedot(t, kentta);  // the hidden order column is not a field
    Suorita(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Lainaa(t), Lainaa(k.nimi)));
}

void Tietokanta::PoistaTaulu(const QString& nimi)
{
    const QString t = TauluTaiVirhe(*this, nimi);
    Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(t)));
}

void Tietokanta::NimeaTaulu(const QString& vanha, const QString& uusi)
{
    const QString t = TauluTaiVirhe(*this, vanha);
    if (uusi.trimmed().isEmpty() || uusi.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen taulun nimi: ") + uusi);
    if (t == uusi) return;
    const QString toinen = TaulunNimi(uusi);
    if (!toinen.isEmpty() && toinen != t)
        throw Virhe(virhe::TauluOnJo, QStringLiteral("Taulu on jo olemassa: ") + uusi);
    if (!toinen.isEmpty()) {
        // Only the letter case changes: the engine sees the same name, so go
        // through a free name inside one transaction.
        Tapahtuma tx(*this);
        QString valiaikainen;
        for (int i = 1;; ++i) {
            valiaikainen = QStringLiteral("~nimetaan%1").arg(i);
            if (!OnkoTaulu(valiaikainen)) break;
        }
        Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(t), Lainaa(valiaikainen)));
        Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(valiaikainen), Lainaa(uusi)));
        tx.Vahvista();
        return;
    }
    Suorita(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Lainaa(t), Lainaa(uusi)));
}

// --- statements ----------------------------------------------------------------

int Tietokanta::Suorita(const QString& sql, const QVariantList& arvot)
{
    auto k = t_->Valmistele(sql, arvot);
    while (k.Askel()) {
    }
    return sqlite3_changes(k.db);
}

QVariant Tietokanta::Arvo(const QString& sql, const QVariantList& arvot)
{
    auto k = t_->Valmistele(sql, arvot);
    if (!k.Askel() || sqlite3_column_count(k.s) == 0) return QVariant();
    Kenttatyyppi tyyppi;
    int koko = 0;
    const char* d = sqlite3_column_decltype(k.s, 0);
    const auto m = (d && dbapu::TulkitseTyyppi(QByteArray(d), tyyppi, koko)) ? dbapu::MuunnosTyypille(tyyppi)
                                                                             : dbapu::Muunnos::Luonnollinen;
    return dbapu::LueArvo(k.s, 0, m);
}

std::vector<QVariantList> Tietokanta::Rivit(const QString& sql, const QVariantList& arvot)
{
    auto k = t_->Valmistele(sql, arvot);
    // The columns are read after the first step: a cached statement whose
    // tables changed since it was prepared ("SELECT *" after a column was
    // added) is prepared anew by the engine inside that step.
    int n = -1;
    std::vector<dbapu::Muunnos> muunnokset;
    std::vector<QVariantList> tulos;
    while (k.Askel()) {
        if (n != sqlite3_column_count(k.s)) {
            n = sqlite3_column_count(k.s);
            muunnokset.assign(n, dbapu::Muunnos::Luonnollinen);
            for (int i = 0; i < n; ++i) {
                Kenttatyyppi tyyppi;
                int koko = 0;
                const char* d = sqlite3_column_decltype(k.s, i);
                if (d && dbapu::TulkitseTyyppi(QByteArray(d), tyyppi, koko)) muunnokset[i] = dbapu::MuunnosTyypille(tyyppi);
            }
        }
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) r << dbapu::LueArvo(k.s, i, muunnokset[i]);
        tulos.push_back(std::move(r));
    }
    return tulos;
}

// --- row order ---------------------------------------------------------------------

// No gap is left between keys `edellinen` and `seuraava` for `n` new rows.
// The rows from `seuraava` on are renumbered as few as possible: the shortest
// run of them that can be spread with the new rows evenly up to the next key
// (a few thousand rows at most); when there is none (keys written one apart
// to the table's end), every row from there on gets keys 1024 apart, so the
// next insertions there find room. Returns the new key of the row that had
// `seuraava`. Runs inside the caller's transaction.
qint64 Tietokanta::TeeRakoa(const QString& taulu, qint64 edellinen, qint64 seuraava, int n)
{
    constexpr qint64 kSivuun = qint64(1) << 62;
    constexpr qint64 kIkkuna = 8192;
    const QString tq = Lainaa(taulu);
    const QString rj = Lainaa(kRivijarjestys);
    qint64 m = 1;  // rows in the run
    qint64 viimeinen = seuraava;
    std::optional<qint64> raja;
    while (!raja && m < kIkkuna) {
        const auto joukko = Rivit(QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT 512").arg(rj, tq),
                               {viimeinen});
        if (joukko.empty()) break;
        for (const QVariantList& r : joukko) {
            const qint64 k = r.value(0).toLongLong();
            if (k - edellinen >= 64 * (n + m + 1)) {
                raja = k;
                break;
            }
            ++m;
            viimeinen = k;
        }
    }
    qint64 askel = kAvainVali;
    qint64 yla = std::numeric_limits<qint64>::max();
    if (raja) {
        askel = (*raja - edellinen) / (n + m + 1);
        yla = *raja;
    }
    // Aside first, so that no key meets another on the way.
    Suorita(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 >= ? AND %2 < ?").arg(tq, rj), {kSivuun, seuraava, yla});
    Suorita(QStringLiteral("UPDATE %1 SET %2 = m.uusi FROM (SELECT %2 AS vanha, ? + (? + row_number() OVER (ORDER BY %2)) * ? "
                           "AS uusi FROM %1 WHERE %2 >= ?) AS m WHERE %1.%2 = m.vanha")
                .arg(tq, rj),
            {edellinen, n, askel, kSivuun});
    return edellinen + (n + 1) * askel;
}

std::vector<qint64> Tietokanta::LisaaRivit(const QString& taulu, qint64 sijainti, int n)
{
    const QString t = TauluTaiVirhe(*this, taulu);
    if (!OnkoRivijarjestys(t))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Taululla ei ole rivijärjestystä: ") + t);
    std::vector<qint64> avaimet;
    if (n <= 0) return avaimet;
    const QString tq = Lainaa(t);
    const QString rj = Lainaa(kRivijarjestys);

    Tapahtuma tx(*this);
    const qint64 rivit = Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(tq)).toLongLong();
    if (sijainti < 0 || sijainti > rivit)
        throw Virhe(virhe::VirheellinenArgumentti,
                    QStringLiteral("Rivin paikka %1 ei ole taulussa %2 (%3 riviä).").arg(sijainti).arg(t).arg(rivit));
    const QString avainKohdassa =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(rj, tq);

    qint64 edellinen = 0;
    qint64 seuraava = 0;
    if (sijainti == rivit) {
        // Append: keys after the largest.
        const QVariant suurin = Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(rj, tq));
        edellinen = suurin.isNull() ? 0 : suurin.toLongLong();
        seuraava = edellinen + kAvainVali * (n + 1);
    } else {
        seuraava = Arvo(avainKohdassa, {sijainti}).toLongLong();
        if (sijainti == 0) {
            // Before the first row there is always room.
            edellinen = seuraava - kAvainVali * (n + 1);
        } else {
            edellinen = Arvo(avainKohdassa, {sijainti - 1}).toLongLong();
            if (seuraava - edellinen - 1 < n) seuraava = TeeRakoa(t, edellinen, seuraava, n);
        }
    }
    const qint64 askel = (seuraava - edellinen) / (n + 1);
    const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tq, rj);
    for (int i = 1; i <= n; ++i) {
        const qint64 avain = edellinen + askel * i;
        Suorita(lisays, {avain});
        avaimet.push_back(avain);
    }
    tx.Vahvista();
    return avaimet;
}

qint64 Tietokanta::SeuraavaAvain(const QString& taulu)
{
    const QVariant suurin =
        Arvo(QStringLiteral("SELECT max(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(taulu)));
    return (suurin.isNull() ? 0 : suurin.toLongLong()) + kAvainVali;
}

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
    char* viesti = nullptr;
    const int rc = sqlite3_exec(db, lause.constData(), nullptr, nullptr, &viesti);
    if (viesti) sqlite3_free(viesti);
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
        if (odotus >= 0) sqlite3_busy_timeout(uusi, odotus);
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
        db = AvaaYhteys(polku, vainLuku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
        if (odotus >= 0) sqlite3_busy_timeout(db, odotus);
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

bool Tietokanta::TapahtumaAuki() const
{
    return t_->db && !sqlite3_get_autocommit(t_->db);
}

void Tietokanta::AsetaOdotus(int ms)
{
    t_->odotus = std::max(0, ms);
    sqlite3_busy_timeout(t_->kahva(), t_->odotus);
}

void Tietokanta::AsetaLukitusOdotus(int ms)
{
    gLukitusOdotusMs = std::max(0, ms);
}

int Tietokanta::LukitusOdotus()
{
    return gLukitusOdotusMs;
}

// --- files ------------------------------------------------------------------------

void Tietokanta::Liita(const QString& alias, const QString& polku)
{
    if (!dbapu::OnTunniste(alias) || alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen tietokannan alias: ") + alias);
    if (!QFileInfo::exists(polku))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tiedostoa ei löydy: ") + polku);
    KysyOvelta(polku, t_->vainLuku ? Tietokantakaytto::Luku : Tietokantakaytto::Kirjoitus);
    Suorita(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Lainaa(alias)), {polku});
}

void Tietokanta::Irrota(const QString& alias)
{
    if (!dbapu::OnTunniste(alias))
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Virheellinen tietokannan alias: ") + alias);
    Suorita(QStringLiteral("DETACH DATABASE %1").arg(Lainaa(alias)));
}

void Tietokanta::Tiivista()
{
    sqlite3* db = t_->kahva();
    if (t_->syvyys > 0)
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi tiivistää tapahtuman aikana."));
    // VACUUM rebuilds the file in place under the rollback journal: a crash
    // leaves the old file, and other programs that hold the file open keep
    // seeing the same file. Ordered tables keep their keys; the rowids of the
    // other tables may be renumbered, so open recordsets are read again.
    t_->TyhjennaValimuisti();
    SuoritaSuoraan(db, "VACUUM");
    ++t_->perumiset;
}

namespace {

// Makes the database file `kohde` by `kirjoita`, which writes the whole file
// to the path it is given: a temporary beside the target that this running
// copy owns (another workstation's copy in the same folder has its own, and
// a killed run's is cleared by the next), flushed to disk before it takes
// the target's name in one step: over an existing target when `korvaa`,
// else only if no file has that name (TiedostoOnJo when one has). A copy
// made as another routine's temporary stays owned. `eiTallennettu` begins
// the message of a failed rename. A full disk anywhere on the way is told
// for `nimetty` (TaysiLevy), never for the temporary.
void kirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita);

void KirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita)
{
    try {
        kirjoitaTiedostoksi(nimetty, eiTallennettu, korvaa, kirjoita);
    } catch (const Virhe& v) {
        if (v.numero == virhe::LevyTaynna) throw TaysiLevyTiedostolle(v, nimetty);
        throw;  // as it is: a refusal of the door stays one
    }
}

void kirjoitaTiedostoksi(const QString& nimetty, const QString& eiTallennettu, bool korvaa,
                         const std::function<void(const QString&)>& kirjoita)
{
    // The copy takes the name of the landing place the write check passed.
    const QString kohde = TarkistettuKirjoituskohde(nimetty);
    const QFileInfo k(kohde);
    if (!k.absoluteDir().exists())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + k.absolutePath());
    SiivoaOrvotValiaikaiset(k.absolutePath());
    OmaValiaikainen valiaikainen(k.absolutePath(), QStringLiteral("~kopio-"), QStringLiteral(".tmp"));
    kirjoita(valiaikainen.Polku());
    try {
        if (korvaa)
            valiaikainen.Korvaa(kohde);
        else if (!valiaikainen.OtaNimi(kohde))
            throw Virhe(virhe::TiedostoOnJo, QStringLiteral("Tiedosto on jo olemassa: ") + nimetty);
    } catch (const Virhe& v) {
        if (v.numero == virhe::TiedostoOnJo || v.numero == virhe::LevyTaynna) throw;
        throw Virhe(virhe::LupaEvatty, eiTallennettu + nimetty);
    }
}

}  // namespace

void Tietokanta::TiivistaTiedostoon(const QString& kohde)
{
    if (t_->syvyys > 0)
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi tiivistää tapahtuman aikana."));
    const QFileInfo k(kohde);
    if (k.exists() && k.canonicalFilePath() == QFileInfo(Polku()).canonicalFilePath())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tiivistetty tietokanta ei voi korvata alkuperäistä."));
    // Into an empty temporary of this copy's: its owner puts it in place.
    if (k.isFile() && k.size() == 0 && OmistaakoTamaKopio(kohde)) {
        Suorita(QStringLiteral("VACUUM INTO ?"), {kohde});
        return;
    }
    KirjoitaTiedostoksi(kohde, QStringLiteral("Tiivistettyä tietokantaa ei voitu tallentaa nimelle "), false,
                        [&](const QString& valiaikainen) { Suorita(QStringLiteral("VACUUM INTO ?"), {valiaikainen}); });
}

void Tietokanta::KopioiTiedostoon(const QString& kohde)
{
    if (t_->syvyys > 0 || !sqlite3_get_autocommit(t_->kahva()))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokantaa ei voi kopioida tapahtuman aikana."));
    const QFileInfo k(kohde);
    if (k.exists() && k.canonicalFilePath() == QFileInfo(Polku()).canonicalFilePath())
        throw Virhe(virhe::VirheellinenArgumentti, QStringLiteral("Tietokantaa ei voi kopioida itsensä päälle."));
    KirjoitaTiedostoksi(kohde, QStringLiteral("Tietokannan kopiota ei voitu tallentaa nimelle "), true, [&](const QString& valiaikainen) {
        sqlite3* kohdeDb = AvaaYhteys(valiaikainen, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
        try {
            sqlite3_backup* b = sqlite3_backup_init(kohdeDb, "main", t_->kahva(), "main");
            if (!b) dbapu::HeitaSqlite(kohdeDb, sqlite3_errcode(kohdeDb), QStringLiteral("backup ") + kohde);
            // A step that meets a writer's commit is tried again; the copy
            // starts over by itself when the source changed in between.
            int rc = SQLITE_OK;
            for (int yritys = 0; yritys < 400; ++yritys) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                sqlite3_sleep(25);
            }
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) dbapu::HeitaSqlite(kohdeDb, rc, QStringLiteral("backup ") + kohde);
        } catch (...) {
            sqlite3_close_v2(kohdeDb);
            throw;
        }
        sqlite3_close_v2(kohdeDb);
    });
}

namespace {

// The replace path's hold of a database: a connection of its own inside an
// exclusive transaction, rolled back and closed when the hold ends.
class KorvattavanLukko final : public Korvausvaraus {
public:
    explicit KorvattavanLukko(sqlite3* db) : db_(db) {}
    ~KorvattavanLukko() override
    {
        if (!db_) return;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    KorvattavanLukko(const KorvattavanLukko&) = delete;
    KorvattavanLukko& operator=(const KorvattavanLukko&) = delete;

private:
    sqlite3* db_;
};

// Takes the exclusive lock of the database, waiting the set lock time.
// Taking it reads the file, so the engine rolls back a killed writer's
// journal first. A journal that stays under the lock belongs to no writer
// (the engine found nothing in it to roll back: a writer killed before its
// commit marked the journal, before any page of the file changed) and goes.
std::unique_ptr<Korvausvaraus> varaaKorvattavaTietokanta(const QString& polku)
{
    if (!OnkoTietokantatiedosto(polku)) return std::make_unique<Korvausvaraus>();
    sqlite3* db = nullptr;
    try {
        db = AvaaYhteys(polku, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    } catch (const Virhe&) {
        return std::make_unique<Korvausvaraus>();
    }
    auto lukko = std::make_unique<KorvattavanLukko>(db);
    int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const int perus = rc & 0xff;
    if (perus == SQLITE_BUSY || perus == SQLITE_LOCKED) return nullptr;
    // A file the engine cannot read as a database is replaced as a file.
    if (rc != SQLITE_OK) return std::make_unique<Korvausvaraus>();
    QFile::remove(polku + QStringLiteral("-journal"));
    return lukko;
}

// Set once, before main, in every program that holds databases.
[[maybe_unused]] const bool kVaraajaAsetettu = [] {
    AsetaKorvattavanVaraaja(&varaaKorvattavaTietokanta);
    return true;
}();

}  // namespace

bool OnkoTietokantatiedosto(const QString& polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString Tietokanta::Eheystarkistus(bool pika)
{
    QStringList rivit;
    for (const QVariantList& r : Rivit(pika ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check")))
        rivit << r.value(0).toString();
    return rivit.join(QLatin1Char('\n'));
}

void Tietokanta::KorvaaSisallolla(Tietokanta& lahde)
{
    sqlite3* kohde = t_->kahva();
    sqlite3* mista = lahde.t_->kahva();
    if (t_->syvyys > 0 || lahde.t_->syvyys > 0 || !sqlite3_get_autocommit(kohde) || !sqlite3_get_autocommit(mista))
        throw Virhe(virhe::VirheellinenToiminto, QStringLiteral("Tietokannan sisältöä ei voi korvata tapahtuman aikana."));
    if (t_->vainLuku)
        throw Virhe(virhe::PaivitysEiMahdollinen, QStringLiteral("Tietokanta on avattu vain luettavaksi: ") + t_->polku);
    t_->TyhjennaValimuisti();
    sqlite3_backup* b = sqlite3_backup_init(kohde, "main", mista, "main");
    if (!b) dbapu::HeitaSqlite(kohde, sqlite3_errcode(kohde), QStringLiteral("backup ") + t_->polku);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) dbapu::HeitaSqlite(kohde, rc, QStringLiteral("backup ") + t_->polku);
    ++t_->perumiset;  // every cached row of this connection is stale
}
