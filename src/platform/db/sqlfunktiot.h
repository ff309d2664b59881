#pragma once
// What every connection registers so that the program's statements read as
// they were written for the old engine:
//
// - the collation SUOMI: Finnish order without regard to case: blanks and
//   punctuation, then digits, then a … z, å, ä, ö (ü sorts as y, æ as ä,
//   ø as ö, other accented letters with their base letter). Text columns
//   are declared with it, so "ORDER BY Tilinumero" and "Debet = 'abc'" work
//   as before.
// - LIKE with the old wildcards, case-blind: * any run, ? one character,
//   # one digit, [a-c] a range, [!x] anything but x. % and _ are plain
//   characters.
// - functions (names case-blind):
//     IIF(ehto, a, b)       the engine's own iif: Null or 0 picks b
//     NZ(x)  NZ(x, y)       x, or y when x is Null; 0 without y
//     VAL(t)                the number at the start of a text, as Basic's Val:
//                           blanks skipped, a sign, digits and one '.', stops
//                           at any other character ("12,5" -> 12, "abc" -> 0)
//     LEFT(t,n) RIGHT(t,n) MID(t,alku[,n]) (1-based)  LEN(t)  UCASE(t) LCASE(t) TRIM(t)
//                           (LEFT and RIGHT are join words to the engine: every
//                           statement has "Left(" and "Right(" turned into
//                           "vasen(" and "oikea(" before it is prepared)
//     INT(x)                the largest whole number not above x, as a double
//     KAKSDES(x)            KaksDes of common/kaksdes.h
//     SENTITSUORAAN(x) SENTITKAKSDES(x) SENTITINTPYORISTYS(x)
//                           a euro amount in whole cents: SentitSuoraan,
//                           SentitKaksDes and SentitIntPyoristys of
//                           common/sentit.h (a value that is not finite gives 0)
//     DATEVALUE(t)          a "d.m.yyyy" (or "d.m.yy", or ISO "yyyy-mm-dd") text
//                           as the old engine's day number: whole days since
//                           30.12.1899 (1.1.2024 is 45292); Null for a text
//                           that is no valid date
//   Every function gives Null for a Null argument (NZ aside).
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <string_view>

struct sqlite3;

void RekisteroiSqlFunktiot(sqlite3* db);

// The watch of a long statement, for the program's own functions: a function
// whose work grows with its arguments (LIKE over a long text and the text
// functions) asks `vahti(arg)` now and then while it works; a non-zero answer
// ends the function with SQLITE_INTERRUPT, and so the statement, as the
// engine's progress handler ends it between steps. `vahti` nullptr removes
// the watch (so must the owner of `arg` before it goes).
void AsetaFunktioidenVahti(sqlite3* db, int (*vahti)(void*), void* arg);

// The functions a user's own query may call (names case-blind): the engine's
// own scalar, mathematical, aggregate, window and date functions and the
// program's functions above. Anything else (fts3_tokenizer, load_extension,
// the engine's introspection functions) is refused by the query connection.
bool OnkoKyselyfunktio(const char* nimi);

// The SUOMI order: below zero, zero or above zero.
int VertaaSuomi(QStringView a, QStringView b);
// The LIKE of the criteria texts and statements.
bool JetLike(QStringView teksti, QStringView kuvio);
// The same, asking `jatketaanko` after every `vali` steps of the match;
// nothing when it answered false.
std::optional<bool> JetLike(QStringView teksti, QStringView kuvio, const std::function<bool()>& jatketaanko,
                            qint64 vali = 1 << 16);
// Basic's Val.
double BasicVal(QStringView teksti);
// DATEVALUE's day number; nothing for a text that is no valid date.
std::optional<qint64> PaivanNumero(QStringView teksti);
// The same of a UTF-8 text: the usual "p.k.vvvv" read from its bytes, any
// other form as a text.
std::optional<qint64> PaivanNumeroUtf8(std::string_view teksti);
