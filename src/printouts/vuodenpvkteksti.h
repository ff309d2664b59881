#pragma once
// The journal of the whole period (every journal in serial order, through
// the work table) as fixed-width text in a file, on screen and on the
// clipboard, as TAB text on the clipboard and as a delimited file. Each
// writer returns whether it completed.
#include "output/ruutuajo.h"
#include "printouts/pvksarakkeet.h"

#include <QString>

class Kirjanpitoistunto;

bool KokoVuodenPvkLevylle(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku);
// The lines of that file from any connection to the period (the screen
// listing's worker reads its own, PvkLuenta::Viipaleina); the header is made now.
RuudunKirjoittaja KokoVuodenPvkTasaKirjoittaja(const PvkSarakkeet& s, PvkLuenta luenta = PvkLuenta::Lukijasta);
bool KokoVuodenPvkLevylle(const QString& polku);
// The fixed-width clipboard text (without putting it there); only the row count.
bool KokoVuodenPvkLeikeTasaTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti);
bool KokoVuodenPvkLeikeTasa();
// The TAB clipboard text: a row without a voucher number counts as voucher 0.
bool KokoVuodenPvkLeikeTabTeksti(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, QString& teksti);
bool KokoVuodenPvkLeikeTab();
// The delimited file; its first line names the first and the last journal.
bool KokoVuodenPvkLevyErotin(Kirjanpitoistunto& istunto, const PvkSarakkeet& s, const QString& polku,
                             const QString& erotin);
bool KokoVuodenPvkLevyErotin(const QString& polku, const QString& erotin);
// "ruutu.tmp" of the company folder shown in the text viewer.
bool KokoVuodenPvkRuudulle();
