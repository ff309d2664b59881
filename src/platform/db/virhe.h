#pragma once
// The failure every layer throws: an error number as the program knows it
// (the Basic and database engine numbers that callers test for) and a message.
#include <QString>
#include <exception>

struct Virhe : std::exception {
    int numero = 0;
    QString viesti;

    Virhe() = default;
    Virhe(int n, QString v) : numero(n), viesti(std::move(v)), utf8_(viesti.toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QByteArray utf8_;
};

// Error numbers that routines test for.
namespace virhe {
constexpr int VirheellinenProseduurinKutsu = 5;
constexpr int Ylivuoto = 6;
constexpr int TiedostoaEiLoydy = 53;
constexpr int TiedostoKaytossa = 55;
constexpr int LevyTaynna = 61;
constexpr int LupaEvatty = 70;
constexpr int PolkuVirhe = 75;
constexpr int PolkuaEiLoydy = 76;
constexpr int NullinVaaraKaytto = 94;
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
}  // namespace virhe
