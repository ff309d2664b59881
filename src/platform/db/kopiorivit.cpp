/*
 * Reads numbers, texts and variants from rows already copied out of a statement, and moves a
 * read-ahead walk from one batch to the next. A text or blob asked for as a number is converted by
 * an in-memory SQLite connection, opened at the first such request and kept until the object is
 * destroyed. SeuraavaEra returns the used batch before it takes the next one.
 */
#include "platform/db/kopiorivit.h"

#include <charconv>
#include <limits>

namespace dbapu {

Kopiorivit::Kopiorivit(int sarakkeita, int leveys) : n_(sarakkeita), leveys_(leveys), muunnetut_(size_t(sarakkeita)) {}

Kopiorivit::~Kopiorivit()
{
    // The statement goes first, as sqlite3_close refuses a connection that still has one. Both
    // calls accept null, the state when no conversion was needed.
    sqlite3_finalize(muunnos_);
    sqlite3_close(muisti_);
}

void Kopiorivit::lukuTekstiksi(const Solu& a, std::string& t)
{
    // The longest 64-bit integer is 20 characters with its sign, so to_chars has room to spare.
    char puskuri[64];
    if (a.tyyppi == SQLITE_INTEGER)
        t.assign(puskuri, std::to_chars(puskuri, puskuri + sizeof puskuri, a.kokonais).ptr);
    else
        t = sqlite3_snprintf(int(sizeof puskuri), puskuri, "%!.15g", a.luku);
}

// The value goes through a statement of a private connection that hands it
// back as it is, read as a number there.
sqlite3_stmt* Kopiorivit::muunnos(const Solu& a)
{
    if (!muunnos_) {
        if (sqlite3_open_v2(":memory:", &muisti_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(muisti_, "SELECT ?1", -1, &muunnos_, nullptr) != SQLITE_OK)
            throw Virhe(virhe::MuuTietokantavirhe, QString::fromUtf8(sqlite3_errmsg(muisti_)));
    }
    const std::string_view t = tavut(a);
    // SQLITE_STATIC leaves the bytes in the batch, so both callers clear the binding before they
    // return and the batch can then be changed.
    if (a.tyyppi == SQLITE_TEXT)
        sqlite3_bind_text(muunnos_, 1, t.data(), int(t.size()), SQLITE_STATIC);
    else
        sqlite3_bind_blob(muunnos_, 1, t.data(), int(t.size()), SQLITE_STATIC);
    return muunnos_;
}

double Kopiorivit::tekstiLuvuksi(const Solu& a)
{
    sqlite3_stmt* s = muunnos(a);
    const double v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return v;
}

qint64 Kopiorivit::tekstiKokonaisluvuksi(const Solu& a)
{
    sqlite3_stmt* s = muunnos(a);
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? qint64(sqlite3_column_int64(s, 0)) : 0;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return v;
}

QVariant Kopiorivit::Arvona(int i) const
{
    const Solu& a = Arvo(i);
    switch (a.tyyppi) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER:
        // 42 comes back as int, while 3000000000 does not fit and comes back as qlonglong.
        if (a.kokonais >= std::numeric_limits<int>::min() && a.kokonais <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(a.kokonais));
        return QVariant(static_cast<qlonglong>(a.kokonais));
    case SQLITE_FLOAT: return QVariant(a.luku);
    case SQLITE_TEXT: {
        const std::string_view t = tavut(a);
        return QVariant(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    default: {
        const std::string_view t = tavut(a);
        return QVariant(QByteArray(t.data(), qsizetype(t.size())));
    }
    }
}

bool SeuraavaEra(Tuotanto<std::unique_ptr<Solurivit>>& tuotanto, std::unique_ptr<Solurivit>& nyt,
                 std::optional<EsilukuVaraus>& varaus)
{
    if (nyt) tuotanto.Palauta(std::move(nyt));
    std::optional<std::unique_ptr<Solurivit>> e;
    try {
        e = tuotanto.Ota();
    } catch (...) {
        varaus.reset();
        throw;
    }
    if (!e) {
        varaus.reset();
        return false;
    }
    nyt = std::move(*e);
    return true;
}

}  // namespace dbapu
