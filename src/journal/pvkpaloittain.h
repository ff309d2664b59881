#pragma once
// A journal read once in its stored order, in slices of its order key
// (Viipalelukija): each slice is a short statement of its own, ended before
// the next begins, so no statement (and no read of the file) stays open
// across the whole walk; a save on this or another workstation meets at most
// one slice being read. The rows read are those whose order key was in the
// table when the walk began (up to its last key then, or up to `viimeinen`
// when the caller took it earlier, so several journals show one moment); a
// row stored later is not read.
#include "platform/db/viipalelukija.h"

#include <QString>
#include <optional>

class Tietokanta;

class PvkPaloittain {
public:
    // `valinta`: the columns read, among them the order column. `edelle`:
    // the slices read ahead (the connection is then the walk's alone).
    // `pala`: rows of a slice at most (fewer in tests), 0 for the walk's own.
    PvkPaloittain(Tietokanta& db, const QString& valinta, const QString& taulu, bool edelle, int pala = 0,
                  std::optional<qint64> viimeinen = std::nullopt);
    // The journal's last order key now (Null: empty), as the walk takes it.
    static std::optional<qint64> ViimeinenAvain(Tietokanta& db, const QString& taulu);

    // Moves to the next row; false after the last.
    bool Seuraava() { return lukija_.Seuraava(); }
    // The row; valid until the next Seuraava.
    const Lukija& Rivi() const { return lukija_; }
    // Statements run so far (one for each slice begun).
    int Paloja() const { return int(lukija_.Viipaleita()); }

private:
    Viipalelukija lukija_;
};
