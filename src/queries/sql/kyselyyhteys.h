#pragma once
// The user's own queries run on a connection that can only read. Each run
// opens the period file read-only, switches the connection to query-only,
// and lets an authorizer allow reading alone (no writing, no schema change,
// no attaching another file, no PRAGMA, no transaction, no extension); the
// prepared statement must be a reader and the only statement of the text.
// So a stored query can never change or drop what the books hold.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

inline const QString kVainLukuViesti =
    QStringLiteral("Kysely voi vain lukea tietoja: tietoja muuttavat tai poistavat lauseet eivät ole sallittuja.");
// The error number of a refused statement.
constexpr int kKieltoVirhe = 3027;

struct KyselynTulos {
    QStringList sarakkeet;
    std::vector<bool> desimaali;       // the column is a Double field
    std::vector<QVariantList> rivit;
};

// Runs `sql` against the database at `polku` and copies its rows. Throws
// Virhe: kKieltoVirhe with kVainLukuViesti for a statement that would do
// anything but read, the engine's numbers (3075 for a syntax error) otherwise.
KyselynTulos AjaLukukysely(const QString& polku, const QString& sql);
