#pragma once
// Small helpers over tables: does a table exist, does a recordset stand on a
// record, copy a table from another database, rewrite a table in an order,
// change one value throughout a field, and two text repairs for SQL.
//
// Names of tables and fields that callers give are looked up in the
// database's own lists and quoted; values are bound, never spliced. Every
// routine that drops and rebuilds a table does it in one transaction, so a
// failure leaves the old table.
#include "platform/db/tietue.h"

#include <QString>
#include <QVariant>
#include <vector>

// True when the database holds the table (letter case ignored). A missing
// or damaged file is logged once and answers false.
bool fe_OnkoTaulu(const QString& polku, const QString& taulu);
// True when the recordset has records; without a current row it moves to
// the first one.
bool fe_OnkoTietueKohdalla(Tietue& rs);
// Copies a table of another database file into the open period database
// (the caller's connection) under a new name, replacing a table of that name:
// fields with their types and sizes, rows in stored order. False when the
// copy failed; the old table is then as it was. Reports nothing.
bool KopioiTauluTietokannasta(Tietokanta& db, const QString& lahdePolku, const QString& lahdeTaulu,
                              const QString& uusiNimi);
// Drops a table; every failure (no such table, table in use) is ignored.
void se_PoistaTaulu(const QString& polku, const QString& taulu);
void se_PoistaTaulu(Tietokanta& db, const QString& taulu);
// Quotes typed in a word processor as SQL quotes: ’ to ', ” to '' and – to -.
QString fe_KorvaaTypografisetMerkit(const QString& sql);

// Appends the rows of `lahde` of the attached database `skeema` (or "main")
// to table `kohde` of the main database, in stored order, field i of the
// source into field i of the target. A target with the hidden order column
// takes the source's keys when `avaimetSailyvat` (the target is new and
// empty), otherwise keys after its last row. Returns the rows written.
qint64 LisaaTaulunRivit(Tietokanta& db, const QString& skeema, const QString& lahde,
                        const std::vector<Kentta>& lahdeKentat, bool lahdeJarjestetty, const QString& kohde,
                        bool avaimetSailyvat);

// The further routines of the family.
bool fe_OnkoTietueita(const QString& polku, const QString& tauluTaiKysely);
void se_KopioiRsTauluksi(Tietue& rs, const QString& polku, const QString& taulu);
bool fe_OnnistuikoKopioiRsTauluksi(Tietue& rs, const QString& polku, const QString& taulu);
void se_LisaaRivitTauluun(const QString& polku, const QString& kohde, const QString& lahde);
void se_NaytaTaulut(Tietokanta& db);
// Rewrites `kohde` with the rows of `lahde` in the order of the sort mode
// ("PAIKKANOUSEVA", "PAIKKALASKEVA", "NUMEERINEN", "NUMEERINENLASKEVA",
// "PÄIVÄMÄÄRÄ", "PÄIVÄMÄÄRÄLASKEVA", "ASC" or "DESC"), then drops `lahde`.
void se_PalautaTauluAakkostettuna(const QString& polku, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& kentta2, const QString& tapa);
void se_PalautaTauluJarjestettyna(const QString& polku, const QString& kohde, const QString& lahde,
                                  const QString& kentta, const QString& tapa);
void se_PalautaTauluKahdellaAvaimella(const QString& polku, const QString& kohde, const QString& lahde,
                                      const QString& kentta1, const QString& suunta1, const QString& kentta2,
                                      const QString& suunta2);
// One value of a field changed throughout a table.
void se_RsMuutaString(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                      const QString& uusi);
void se_RsMuutaInteger(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                       const QString& uusi);
void se_RsMuutaDouble(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                      const QString& uusi);
void se_RsMuutaDate(const QString& polku, const QString& taulu, const QString& kentta, const QString& vanha,
                    const QString& uusi);
// A value made fit for a field name: [ ] ( ) ' ! . ` = become blanks, at most 60 characters.
QString fe_SallituksiKentannimeksi(const QVariant& arvo);
