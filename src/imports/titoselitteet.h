#pragma once
// How each bank transaction code of a statement is booked ("titokood.oma"
// in the company folder: six lines an entry: code, booking text, Selite1
// text, Selite2 text, voucher type, account).
#include <QString>
#include <vector>

struct TitoSelite {
    QString koodi, kirjausselite, selite1, selite2, laji, tili;
};
constexpr int kTitoSelitteitaEnintaan = 100;

QString TitoSelitteetTiedosto();
// The entries of the file; a file of exactly 17 entries gets 780-782 after
// them ("Zero balancing", "Sweeping", "Topping"). Without the file the 20
// default codes are written and returned. A file of more than 100 entries
// or whose last entry is cut throws Virhe naming the file and line.
std::vector<TitoSelite> LueTitoSelitteet(const QString& polku);
// Writes the entries anew (atomically).
void TallennaTitoSelitteet(const QString& polku, const std::vector<TitoSelite>& selitteet);
// The 20 default codes with their booking texts.
std::vector<TitoSelite> TitoOletusSelitteet();
