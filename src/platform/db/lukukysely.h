#pragma once
// The user's own queries run on a connection that can only read. Each run
// opens the period file through Tietokanta::AvaaKyselylle (read-only,
// query-only, defensive, an authorizer that allows reading and the functions
// a report needs alone); the prepared statement must be a reader and the only
// statement of the text (blanks and comments may follow it). So a stored
// query can never change or drop what the books hold.
//
// A run can be stopped: the caller's watch is asked now and then while the
// engine works (about every 50 ms), between the engine's steps and from
// inside the program's own functions (a LIKE over a long text), and keeps the
// window painted; when it answers false the statement is interrupted. Memory
// is bounded: the engine refuses any value (also one worked out on the way)
// larger than a row of the result may hold, its steps are watched often
// enough that no step runs long, and every value's size is checked against
// the limit before it is copied, so a result larger than the limit of cells or
// text is stopped before it fills the memory.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

inline const QString kVainLukuViesti =
    QStringLiteral("Kysely voi vain lukea tietoja: tietoja muuttavat tai poistavat lauseet eivät ole sallittuja.");
inline const QString kKeskeytettyViesti = QStringLiteral("Kysely keskeytettiin.");
// A refused statement fails with virhe::PaivitysEiMahdollinen, one the user
// stopped with virhe::Keskeytetty, one stopped at the size limit with
// virhe::LiianSuuriTulos.

struct KyselynValvonta {
    // Asked while the query runs; false stops it.
    std::function<bool()> jatketaanko;
    // The most cells (rows times columns) and text bytes a result may hold.
    qint64 soluja = 2'000'000;
    qint64 tavuja = 256LL * 1024 * 1024;
    // The most bytes of one value; a row of n columns gets at most tavuja / n
    // for each value.
    qint64 arvonTavuja = 16LL << 20;
};

struct KyselynTulos {
    QStringList sarakkeet;
    std::vector<bool> desimaali;       // the column is a Double field
    std::vector<QVariantList> rivit;
};

// Runs `sql` against the database at `polku` and copies its rows. Throws
// Virhe: virhe::PaivitysEiMahdollinen with kVainLukuViesti for a statement that would do
// anything but read, virhe::Keskeytetty with kKeskeytettyViesti when the watch
// stopped it, virhe::LiianSuuriTulos when the result passed a limit, the engine's
// numbers (3075 for a syntax error) otherwise.
KyselynTulos AjaLukukysely(const QString& polku, const QString& sql, const KyselynValvonta& valvonta = {});
