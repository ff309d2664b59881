#pragma once
// The users' stored queries are written in the old engine's dialect. This
// rewrites the working text, token by token outside quoted literals and
// [names], into what SQLite runs: "&" joins texts (each operand in
// parentheses, so "'A' & x + 1" keeps adding before joining, and a Null
// operand counts as an empty text), "text" literals become 'text',
// #m/d/yyyy# dates become their day numbers, TOP n becomes LIMIT n,
// DISTINCTROW DISTINCT, Left( / Right( / CDate( / InStr( the program's own
// functions. A form with no sound translation is refused by name.
#include <QString>

// The SQLite text of a query in the old dialect; throws Virhe
// virhe::MuuTietokantavirhe "Kyselyssä on Jet-muoto, jota ei voi suorittaa: <form>."
QString KaannaJetSql(const QString& sql);
