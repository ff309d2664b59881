#pragma once
// The rows of the whole-period listings: every journal of the period, in
// serial order (equal serials in the order the period lists them), each in
// its entry order. The listings read the journals one after another in one
// ordered pass and write as they read; nothing is copied into a work table
// and no row is kept once it is written.
#include "printouts/pvkotsikot.h"

#include <QString>
#include <QStringList>
#include <functional>

class Tietokanta;

// The journals whose serials lie in [ensimmainen, viimeinen], in listing order.
QStringList KokoVuodenPvkTaulut(Tietokanta& db, int ensimmainen = 0, int viimeinen = 99);
// Walks their rows as one run (KayPvkTaulutLapi).
bool KayKokoVuodenPvkLapi(Tietokanta& db, bool tyhjaNollana, const std::function<bool(const PvkTulosteRivi&)>& rivi,
                          PvkLuenta luenta = PvkLuenta::Arvoina);
// The same walk handed to the shared bodies.
PvkKavely KokoVuodenPvkKavely(Tietokanta& db, bool tyhjaNollana, PvkLuenta luenta = PvkLuenta::Arvoina);
