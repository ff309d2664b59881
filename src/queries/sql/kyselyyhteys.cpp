/*
 * Runs one SQL text and copies its whole result into memory, so the caller holds neither statement
 * nor connection afterwards. AjaLukukysely works as a row of gates: the connection is restricted
 * first, then the text is prepared, its tail and its effect are checked, and only then are rows
 * stepped. SQLite calls vainLukua back while it compiles the statement, so a forbidden action
 * already fails at the prepare call. Refusals end in kielto, other SQLite errors in
 * dbapu::HeitaSqlite.
 */
#include "queries/sql/kyselyyhteys.h"

#include "platform/db/lause.h"
#include "platform/db/tietokanta.h"

#include <sqlite3.h>

namespace {

// For SQLITE_FUNCTION, SQLite passes the function's name as the fourth argument, here nimi. The
// default branch denies, so an action code not listed is refused until it is added.
int vainLukua(void*, int toimi, const char*, const char* nimi, const char*, const char*)
{
    switch (toimi) {
    case SQLITE_FUNCTION:
        // Loading a library would run code of the user's choosing.
        return nimi && QByteArray(nimi).compare("load_extension", Qt::CaseInsensitive) == 0 ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

[[noreturn]] void kielto() { throw Virhe(kKieltoVirhe, kVainLukuViesti); }

// The engine refused the statement through the authorizer.
bool kiellettiin(sqlite3* k, int rc)
{
    // A denied function comes back as a plain error whose message begins "not authorized to use
    // function", so the codes alone would miss it.
    return rc == SQLITE_AUTH || sqlite3_errcode(k) == SQLITE_AUTH ||
           QByteArray(sqlite3_errmsg(k)).startsWith("not authorized");
}

bool onDesimaaliTyyppi(const char* t)
{
    if (!t) return false;
    const QByteArray s = QByteArray(t).toUpper();
    return s.startsWith("DOUBLE") || s.startsWith("REAL") || s.startsWith("FLOAT");
}

} // namespace

KyselynTulos AjaLukukysely(const QString& polku, const QString& sql)
{
    auto db = Tietokanta::Avaa(polku, true);
    sqlite3* k = db->kahva();
    db->Suorita(QStringLiteral("PRAGMA query_only = ON"));
    sqlite3_set_authorizer(k, vainLukua, nullptr);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* loppu = nullptr;
    const int rc = sqlite3_prepare_v2(k, utf8.constData(), int(utf8.size()), &s, &loppu);
    if (rc != SQLITE_OK && kiellettiin(k, rc)) kielto();
    if (rc != SQLITE_OK) dbapu::HeitaSqlite(k, rc, sql);
    // A failed prepare leaves s null, so the throws above leak nothing. Declared after db, vapauta
    // finalizes the statement before db goes, on return and on throw alike.
    struct Vapauta {
        sqlite3_stmt* s;
        ~Vapauta() { sqlite3_finalize(s); }
    } vapauta{s};
    if (!s) return {};  // only blanks or comments
    // A second statement after the first is refused, whatever it does.
    for (const char* p = loppu; p && *p; ++p)
        if (!QChar(QLatin1Char(*p)).isSpace() && *p != ';') kielto();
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
        // SQLite knows a declared type only for a column taken straight from a table field.
        // SUM([Summa]) has none, so its values decide below.
        if (const char* d = sqlite3_column_decltype(s, i)) {
            t.desimaali[size_t(j)] = onDesimaaliTyyppi(d);
            tyyppiTiedossa[size_t(j)] = true;
        }
    }
    for (;;) {
        const int r = sqlite3_step(s);
        if (r == SQLITE_DONE) break;
        if (r != SQLITE_ROW && kiellettiin(k, r)) kielto();
        if (r != SQLITE_ROW) dbapu::HeitaSqlite(k, r, sql);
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
                    // Integers, Nulls and blobs leave the question open: an expression giving 1
                    // and then 2.5 becomes decimal at the second row.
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
                // A text settles the column as not decimal, so a real number in a later row no
                // longer changes it.
                tyyppiTiedossa[size_t(j)] = true;
            }
        }
        t.rivit.push_back(std::move(rivi));
    }
    return t;
}
