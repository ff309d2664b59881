#include "platform/db/lukukysely.h"

#include "platform/db/lause.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace {

[[noreturn]] void kielto() { throw Virhe(virhe::PaivitysEiMahdollinen, kVainLukuViesti); }

// The engine refused the statement through the authorizer.
bool kiellettiin(sqlite3* k, int rc)
{
    return rc == SQLITE_AUTH || sqlite3_errcode(k) == SQLITE_AUTH ||
           QByteArray(sqlite3_errmsg(k)).startsWith("not authorized");
}

bool onDesimaaliTyyppi(const char* t)
{
    if (!t) return false;
    const QByteArray s = QByteArray(t).toUpper();
    return s.startsWith("DOUBLE") || s.startsWith("REAL") || s.startsWith("FLOAT");
}

// The watch of a run: the engine calls it every kAskelia instructions (and
// the program's own functions while they work); the caller's watch is asked
// at most every kValiMs milliseconds. The steps are few, so that even steps
// that each copy a value of the largest allowed size give the watch its
// turn well within a second; the clock read in between costs little.
struct Vahti {
    const KyselynValvonta* valvonta;
    QElapsedTimer kello;
    bool keskeytetty = false;
};
constexpr int kAskelia = 32;
constexpr qint64 kValiMs = 50;

int vahdi(void* p)
{
    auto* v = static_cast<Vahti*>(p);
    if (v->keskeytetty) return 1;
    if (v->kello.elapsed() < kValiMs) return 0;
    v->kello.restart();
    if (!v->valvonta->jatketaanko()) v->keskeytetty = true;
    return v->keskeytetty ? 1 : 0;
}

[[noreturn]] void keskeytetty() { throw Virhe(virhe::Keskeytetty, kKeskeytettyViesti); }

[[noreturn]] void arvoLiianSuuri()
{
    throw Virhe(virhe::LiianSuuriTulos, QStringLiteral("Kyselyn arvo on liian suuri näytettäväksi: kysely keskeytettiin. "
                                                 "Rajaa kyselyä tai lyhennä sen tekstejä."));
}

[[noreturn]] void liianSuuri(size_t riveja)
{
    throw Virhe(virhe::LiianSuuriTulos, QStringLiteral("Kyselyn tulos on liian suuri näytettäväksi: kysely keskeytettiin %1 rivin "
                                                 "jälkeen. Rajaa kyselyä (esimerkiksi WHERE- tai LIMIT-ehdolla).")
                                      .arg(riveja));
}

// True when what follows the statement is only blanks, semicolons and comments.
bool vainKommentteja(sqlite3* k, const char* p)
{
    while (p && *p) {
        sqlite3_stmt* s = nullptr;
        const char* loppu = nullptr;
        const int rc = sqlite3_prepare_v2(k, p, -1, &s, &loppu);
        if (s) {
            sqlite3_finalize(s);
            return false;
        }
        if (rc != SQLITE_OK || !loppu || loppu == p) return false;
        p = loppu;
    }
    return true;
}

// The engine's own printf fills a wide field one character at a time and
// cannot be stopped while it does: printf('%.*c', 999999999, 'x') runs for
// seconds past the value limit before giving Null. On the query connection
// printf and format are the engine's own behind a guard: a field width or
// precision wider than the largest value the connection allows is refused at
// once as too large, and a format within it is worked out by the engine's
// printf on a private in-memory connection of its own.
struct Muotoilija {
    sqlite3* oma = nullptr;
    std::vector<sqlite3_stmt*> lauseet;  // "SELECT printf(?1, …, ?n)" by n
    ~Muotoilija()
    {
        for (sqlite3_stmt* s : lauseet) sqlite3_finalize(s);
        if (oma) sqlite3_close(oma);
    }
};

// The widest field or precision the format asks for, arguments given by '*'
// read as the engine reads them.
qint64 leveinKentta(const unsigned char* f, int argc, sqlite3_value** argv)
{
    qint64 suurin = 0;
    int seuraava = 1;
    const auto luku = [&](const unsigned char*& p) -> qint64 {
        if (*p == '*') {
            ++p;
            const qint64 v = seuraava < argc ? sqlite3_value_int64(argv[seuraava]) : 0;
            ++seuraava;
            return v < 0 ? -v : v;
        }
        qint64 v = 0;
        while (*p >= '0' && *p <= '9') {
            v = std::min<qint64>(v * 10 + (*p - '0'), std::numeric_limits<int>::max());
            ++p;
        }
        return v;
    };
    for (const unsigned char* p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0!,", *p)) ++p;
        suurin = std::max(suurin, luku(p));
        if (*p == '.') {
            ++p;
            suurin = std::max(suurin, luku(p));
        }
        while (*p == 'l') ++p;
        if (!*p) break;
        ++seuraava;  // the value of the conversion
    }
    return suurin;
}

void rajattuPrintf(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    if (argc < 1) return;
    const unsigned char* f = sqlite3_value_text(argv[0]);
    if (!f) return;
    sqlite3* k = sqlite3_context_db_handle(c);
    const int raja = sqlite3_limit(k, SQLITE_LIMIT_LENGTH, -1);
    if (leveinKentta(f, argc, argv) >= raja) {
        sqlite3_result_error_toobig(c);
        return;
    }
    auto* m = static_cast<Muotoilija*>(sqlite3_user_data(c));
    if (!m->oma && sqlite3_open_v2(":memory:", &m->oma, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_result_error(c, "printf ei käytettävissä", -1);
        return;
    }
    sqlite3_limit(m->oma, SQLITE_LIMIT_LENGTH, raja);
    if (m->lauseet.size() <= size_t(argc)) m->lauseet.resize(size_t(argc) + 1, nullptr);
    sqlite3_stmt*& s = m->lauseet[size_t(argc)];
    if (!s) {
        QByteArray sql = "SELECT printf(?1";
        for (int i = 2; i <= argc; ++i) sql += ",?" + QByteArray::number(i);
        sql += ")";
        if (sqlite3_prepare_v2(m->oma, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_result_error(c, sqlite3_errmsg(m->oma), -1);
            return;
        }
    }
    for (int i = 0; i < argc; ++i) sqlite3_bind_value(s, i + 1, argv[i]);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(c, sqlite3_column_value(s, 0));
    else if ((rc & 0xff) == SQLITE_TOOBIG)
        sqlite3_result_error_toobig(c);
    else
        sqlite3_result_error(c, sqlite3_errmsg(m->oma), -1);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

} // namespace

KyselynTulos AjaLukukysely(const QString& polku, const QString& sql, const KyselynValvonta& valvonta)
{
    auto db = Tietokanta::AvaaKyselylle(polku);
    sqlite3* k = db->kahva();
    Vahti vahti{&valvonta, {}, false};
    vahti.kello.start();
    if (valvonta.jatketaanko) {
        sqlite3_progress_handler(k, kAskelia, vahdi, &vahti);
        AsetaFunktioidenVahti(k, vahdi, &vahti);
    }
    struct Irrota {
        sqlite3* k;
        ~Irrota()
        {
            sqlite3_progress_handler(k, 0, nullptr, nullptr);
            AsetaFunktioidenVahti(k, nullptr, nullptr);
        }
    } irrota{k};
    Muotoilija muotoilija;
    for (const char* nimi : {"printf", "format"})
        sqlite3_create_function_v2(k, nimi, -1, SQLITE_UTF8, &muotoilija, rajattuPrintf, nullptr, nullptr, nullptr);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* loppu = nullptr;
    dbapu::TarkistaEsiluku(k);
    const int rc = sqlite3_prepare_v2(k, utf8.constData(), int(utf8.size()), &s, &loppu);
    if (rc != SQLITE_OK && kiellettiin(k, rc)) kielto();
    if ((rc & 0xff) == SQLITE_TOOBIG) arvoLiianSuuri();
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(k, rc, sql);
    struct Vapauta {
        sqlite3_stmt* s;
        ~Vapauta() { sqlite3_finalize(s); }
    } vapauta{s};
    if (!s) return {};  // only blanks or comments
    // A second statement after the first is refused, whatever it does;
    // blanks and comments after the last one are no statement.
    if (!vainKommentteja(k, loppu)) kielto();
    if (!sqlite3_stmt_readonly(s)) kielto();
    KyselynTulos t;
    // The hidden order column of the program's tables is no field of theirs:
    // "SELECT *" shows the fields alone.
    std::vector<int> sarakkeet;
    for (int i = 0; i < sqlite3_column_count(s); ++i)
        if (QString::fromUtf8(sqlite3_column_name(s, i)).compare(kRivijarjestys, Qt::CaseInsensitive) != 0)
            sarakkeet.push_back(i);
    const int n = int(sarakkeet.size());
    t.desimaali.assign(size_t(n), false);
    std::vector<bool> tyyppiTiedossa(size_t(n), false);
    for (int j = 0; j < n; ++j) {
        const int i = sarakkeet[size_t(j)];
        t.sarakkeet << QString::fromUtf8(sqlite3_column_name(s, i));
        if (const char* d = sqlite3_column_decltype(s, i)) {
            t.desimaali[size_t(j)] = onDesimaaliTyyppi(d);
            tyyppiTiedossa[size_t(j)] = true;
        }
    }
    // A row of n columns may hold tavuja / n bytes in each value, so the
    // engine never holds a row larger than the result may be.
    sqlite3_limit(k, SQLITE_LIMIT_LENGTH,
                  int(std::clamp<qint64>(std::min(valvonta.arvonTavuja, valvonta.tavuja / std::max(n, 1)), 1,
                                         std::numeric_limits<int>::max())));
    qint64 soluja = 0, tavuja = 0;
    for (;;) {
        const int r = sqlite3_step(s);
        if (r == SQLITE_DONE) break;
        if (r != SQLITE_ROW && vahti.keskeytetty) keskeytetty();
        if (r != SQLITE_ROW && kiellettiin(k, r)) kielto();
        if ((r & 0xff) == SQLITE_TOOBIG) arvoLiianSuuri();
        if (r != SQLITE_ROW) dbapu::HeitaSqlite(k, r, sql);
        // The sizes first: nothing of a row that passes the limit is copied.
        for (int j = 0; j < n; ++j) {
            const int i = sarakkeet[size_t(j)];
            const int tyyppi = sqlite3_column_type(s, i);
            if (tyyppi == SQLITE_TEXT || tyyppi == SQLITE_BLOB) tavuja += sqlite3_column_bytes(s, i);
        }
        soluja += std::max(n, 1);
        if (soluja > valvonta.soluja || tavuja > valvonta.tavuja) liianSuuri(t.rivit.size());
        QVariantList rivi;
        rivi.reserve(n);
        for (int j = 0; j < n; ++j) {
            const int i = sarakkeet[size_t(j)];
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: rivi << QVariant(qint64(sqlite3_column_int64(s, i))); break;
            case SQLITE_FLOAT:
                rivi << QVariant(sqlite3_column_double(s, i));
                // An expression column is a Double field when its values are real numbers.
                if (!tyyppiTiedossa[size_t(j)]) {
                    t.desimaali[size_t(j)] = true;
                    tyyppiTiedossa[size_t(j)] = true;
                }
                break;
            case SQLITE_NULL: rivi << QVariant(); break;
            case SQLITE_BLOB:
                rivi << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
                break;
            default:
                rivi << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                   sqlite3_column_bytes(s, i)));
                tyyppiTiedossa[size_t(j)] = true;
            }
        }
        t.rivit.push_back(std::move(rivi));
    }
    return t;
}
