#pragma once
// The failure every layer throws: an error number as the program knows it
// (the Basic and database engine numbers that callers test for) and a message.
#include <QString>
#include <exception>

struct Virhe : std::exception {
    int numero = 0;
    // What the user reads: the program's own Finnish text.
    QString viesti;
    // What only the error log keeps: the database engine's own text and the
    // statement it failed on ("" for the program's own failures).
    QString tekninen;

    Virhe() = default;
    Virhe(int n, QString v) : numero(n), viesti(std::move(v)), utf8_(viesti.toUtf8()) {}
    Virhe(int n, QString v, QString t) : numero(n), viesti(std::move(v)), tekninen(std::move(t)), utf8_(viesti.toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QByteArray utf8_;
};

// Error numbers that routines test for.
namespace virhe {
constexpr int VirheellinenProseduurinKutsu = 5;
constexpr int MuistiLoppui = 7;
constexpr int AlaindeksiAlueenUlkopuolella = 9;  // a row, column or index beyond its range
constexpr int LukuTiedostonLopunYli = 62;     // a file ends before its content does (a malformed file)
constexpr int ObjektiPuuttuu = 91;           // an object (a journal, a window) that is not open
constexpr int OhjaintaEiOle = 340;           // no control of that array index
constexpr int TiedostoaEiVoiAvata = 3051;    // the engine cannot open the file
constexpr int LiianSuuriTulos = 3035;        // a query's result beyond what is kept in memory
constexpr int Keskeytetty = 3059;            // the user stopped the operation
constexpr int Ylivuoto = 6;
constexpr int TyyppiEiSovi = 13;            // a value that does not read as its type (a malformed file line)
constexpr int TiedostoaEiLoydy = 53;
constexpr int TiedostoKaytossa = 55;
constexpr int LevyTaynna = 61;
constexpr int LupaEvatty = 70;
constexpr int PolkuVirhe = 75;
constexpr int PolkuaEiLoydy = 76;
constexpr int NullinVaaraKaytto = 94;
constexpr int OminaisuusSivunSisalla = 396; // a page property set within a page
constexpr int TulostinVirhe = 482;
constexpr int TauluLukittu = 3008;           // table exclusively locked by another user
constexpr int EiRekisterissa = 3014;
constexpr int EiNykyistaTietuetta = 3021;    // no current record
constexpr int KaksoisArvo = 3022;            // duplicate value
constexpr int TiedostoaEiVoiKayttaa = 3045;  // file in use
constexpr int TiedostoaEiVoiLukita = 3050;
constexpr int TauluaEiLoydy = 3078;          // table or query not found
constexpr int EiTietokanta = 3343;           // unrecognised database format
constexpr int KenttaLiianPieni = 3163;       // text too long for its field
constexpr int MuuttunutToisaalla = 3197;     // data changed by another user
constexpr int TauluKaytossa = 3211;          // table in use
constexpr int EiKokoelmassa = 3265;          // item not found in this collection
constexpr int Syntaksivirhe = 3075;          // syntax error in an expression or statement
constexpr int TauluOnJo = 3010;              // table already exists
constexpr int KenttaOnJo = 3191;             // field defined more than once
constexpr int PaivitysEiMahdollinen = 3027;  // database or object is read-only
constexpr int EiMuokkaustilaa = 3020;        // Update or CancelUpdate without AddNew or Edit
constexpr int TiedostoOnJo = 58;             // a new database at the path of an existing file
constexpr int MuuTietokantavirhe = 3000;     // any other engine failure; the message carries the engine's text
constexpr int VirheellinenArgumentti = 3001; // a position, count or name out of range
constexpr int EiTapahtumaa = 3034;           // commit or rollback without a transaction
constexpr int LiianVahanParametreja = 3061;  // bound values do not match the statement's parameters
constexpr int TuntematonNimi = 3070;         // a criteria text names no field of the recordset
constexpr int TuntematonFunktio = 3085;      // a statement calls a function the engine does not know
constexpr int TietuePoistettu = 3167;        // the row of a bookmark or cached key is gone
constexpr int VirheellinenToiminto = 3219;   // the operation does not apply to this object
constexpr int KenttaEiNull = 3314;           // a required field got Null
constexpr int ObjektiEiKelpaa = 3420;        // the database was closed under a recordset
constexpr int TyyppimuunnosVirhe = 3421;     // a value that does not fit the field's type

// How the engine's failures map (platform/db):
//   SQLITE_BUSY (another connection or program holds the file's lock, after
//   the set busy wait)                                  -> TiedostoaEiVoiLukita 3050
//   SQLITE_LOCKED (a conflict inside this connection, e.g. dropping a table
//   a statement still reads)                            -> TauluKaytossa 3211
//   SQLITE_NOTADB, SQLITE_CORRUPT, a foreign SQLite file -> EiTietokanta 3343
//   SQLITE_CANTOPEN: missing file 53, missing folder 76, no permission 70,
//   otherwise                                           -> TiedostoaEiVoiKayttaa 3045
//   UNIQUE / PRIMARY KEY constraint                     -> KaksoisArvo 3022
//   CHECK constraint (text longer than its field)       -> KenttaLiianPieni 3163
//   NOT NULL constraint                                 -> KenttaEiNull 3314
//   "no such table"                                     -> TauluaEiLoydy 3078
//   "no such column"                                    -> EiKokoelmassa 3265
//   "already exists" (table)                            -> TauluOnJo 3010
//   "duplicate column name"                             -> KenttaOnJo 3191
//   syntax errors                                       -> Syntaksivirhe 3075
//   "no such function"                                  -> TuntematonFunktio 3085
//   SQLITE_READONLY                                     -> PaivitysEiMahdollinen 3027
//   SQLITE_FULL                                         -> LevyTaynna 61
//   SQLITE_PERM, SQLITE_AUTH                            -> LupaEvatty 70
//   anything else                                       -> MuuTietokantavirhe 3000
// The engine locks the whole file, not one table: a routine that gives up
// quietly when "the table is in use by someone else" tests OnLukitusvirhe().
}  // namespace virhe

// A failure shown to the user without the error logger (a grid's message box)
// hands its engine text here, so the error log keeps it all the same. The
// logger of the common layer installs the writer at start-up; without one
// nothing is kept.
using TeknisenTiedonKirjaaja = void (*)(const Virhe& virhe);
void AsetaTeknisenTiedonKirjaaja(TeknisenTiedonKirjaaja kirjaaja);
void KirjaaTekninenTieto(const Virhe& virhe);

// True for the numbers that mean another user or program holds the data.
inline bool OnLukitusvirhe(int numero)
{
    return numero == virhe::TauluLukittu || numero == virhe::TauluKaytossa ||
           numero == virhe::TiedostoaEiVoiLukita || numero == virhe::TiedostoaEiVoiKayttaa;
}
