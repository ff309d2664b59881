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

class Lukija {
public:
    // Prepares the statement with bound values; fails (Virhe) like Suorita.
    Lukija(Tietokanta& db, const QString& sql, const QVariantList& arvot = {});
    ~Lukija();
    Lukija(const Lukija&) = delete;
    Lukija& operator=(const Lukija&) = delete;

    // Moves to the next row; false after the last.
    bool Seuraava();

    int Sarakkeita() const;
    bool OnNull(int i) const;
    // True when the stored value is a number (integer or real).
    bool OnLuku(int i) const;
    // True when the stored value is an integer.
    bool OnKokonaisluku(int i) const;
    double Luku(int i) const;          // Null gives 0
    qint64 Kokonaisluku(int i) const;  // Null gives 0
    // The value's text as UTF-8, valid until the next Seuraava; empty for Null.
    std::string_view Utf8(int i) const;
    QString Teksti(int i) const;
    QVariant Arvo(int i) const;

private:
    struct Tila;
    std::unique_ptr<Tila> t_;
};
