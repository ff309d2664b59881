#pragma once
// A forward-only walk over the rows of one query, for routines that read
// many rows once in stored order (recomputes, listings). Values are read in
// place from the engine: a text is available as UTF-8 bytes without making
// a QString, which keeps a walk over a whole period fast. For browsing and
// editing rows use the recordset (Tietue).
#include "platform/db/tietokanta.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <string_view>

namespace dbapu {
class Kopiorivit;
}

class Lukija {
public:
    // Prepares the statement with bound values; fails (Virhe) like Suorita.
    Lukija(Tietokanta& db, const QString& sql, const QVariantList& arvot = {});
    // Prepares a statement whose values are bound with Sido before the walk.
    struct SidotaanMyohemmin {};
    Lukija(Tietokanta& db, const QString& sql, SidotaanMyohemmin);
    // Reads ahead: a helper thread steps the statement and copies the rows'
    // values in batches while the caller handles the rows before them, so a
    // walk that formats or writes each row takes little more than the
    // engine's own reading. Every value reads as without it (the same
    // types, texts, numbers and conversions). The connection is the
    // helper's while the walk lives: nothing else may use it meanwhile (a
    // worker's own connection), and a statement begun on it meanwhile fails
    // with a Virhe. A failure of the engine surfaces from
    // Seuraava after the rows read before it.
    struct LueEdelle {};
    Lukija(Tietokanta& db, const QString& sql, LueEdelle);
    ~Lukija();
    Lukija(const Lukija&) = delete;
    Lukija& operator=(const Lukija&) = delete;

    // Moves to the next row; false after the last.
    bool Seuraava();
    // Starts the same prepared statement over: the walk back before its
    // first row and every value unbound; new values are then bound with
    // Sido. A statement run many times with different values is prepared
    // once. (Not for a walk that reads ahead.)
    void AloitaAlusta();
    void Sido(int i, qint64 arvo);  // i from 1

    int Sarakkeita() const;
    bool OnNull(int i) const;
    // True when the stored value is a number (integer or real).
    bool OnLuku(int i) const;
    // The stored value's kind, asked once for a value read many ways.
    enum class Laji : unsigned char { Null, Kokonaisluku, Reaaliluku, Teksti, Tavut };
    Laji Tyyppi(int i) const;
    double Luku(int i) const;          // Null gives 0
    qint64 Kokonaisluku(int i) const;  // Null gives 0
    // The value's text as UTF-8, valid until the next Seuraava; empty for Null.
    std::string_view Utf8(int i) const;
    QString Teksti(int i) const;
    QVariant Arvo(int i) const;

protected:
    // A walk over rows copied out by a source of their own (the walk in
    // slices, Viipalelukija).
    Lukija(Tietokanta& db, std::unique_ptr<dbapu::Kopiorivit> rivit);

private:
    struct Tila;
    class Esiluku;
    std::unique_ptr<Tila> t_;
};

// A walk that reads ahead (Lukija::LueEdelle) where `edelle`, else the plain
// walk: for routines run both on a worker's own connection and on a shared one.
inline Lukija UusiLukija(Tietokanta& db, const QString& sql, bool edelle)
{
    if (edelle)
        return Lukija(db, sql, Lukija::LueEdelle{});
    return Lukija(db, sql);
}
