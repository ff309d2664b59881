#pragma once
// A journal read once in its stored order, in slices of its order key: each
// slice is a short statement of its own, ended before the next begins, so no
// statement (and no read of the file) stays open across the whole walk; a
// save on this or another workstation meets at most one slice being read.
// The rows read are those whose order key was in the table when the walk
// began (up to its last key then, or up to `viimeinen` when the caller took
// it earlier, so several journals show one moment); a row stored later is
// not read.
#include "platform/db/lukija.h"

#include <QString>
#include <memory>
#include <optional>

class Tietokanta;

class PvkPaloittain {
public:
    // Rows of one slice.
    static constexpr qint64 kPala = 32768;

    // `valinta`: the columns read, among them the order column at place
    // `avain`. `edelle`: each slice read ahead (Lukija::LueEdelle; the
    // connection is then the walk's alone).
    PvkPaloittain(Tietokanta& db, const QString& valinta, const QString& taulu, int avain, bool edelle,
                  qint64 pala = kPala, std::optional<qint64> viimeinen = std::nullopt);
    // The journal's last order key now (Null: empty), as the walk takes it.
    static std::optional<qint64> ViimeinenAvain(Tietokanta& db, const QString& taulu);
    ~PvkPaloittain();
    PvkPaloittain(const PvkPaloittain&) = delete;
    PvkPaloittain& operator=(const PvkPaloittain&) = delete;

    // Moves to the next row; false after the last.
    bool Seuraava();
    // The row; valid until the next Seuraava.
    const Lukija& Rivi() const { return *lukija_; }
    // Statements run so far (one for each slice begun).
    int Paloja() const { return paloja_; }

private:
    void aloitaPala();

    Tietokanta& db_;
    QString sql_;
    int avain_;
    bool edelle_;
    qint64 pala_;
    qint64 viimeinen_ = 0;  // the last order key when the walk began
    qint64 edellinen_ = 0;  // the order key of the row read last
    bool alussa_ = true;
    bool loppu_ = false;
    qint64 palassa_ = 0;    // rows read of the slice being read
    int paloja_ = 0;
    std::unique_ptr<Lukija> lukija_;
};
