#pragma once
// The ledger text's rows kept under their accounts, packed. The listing reads
// the journal once and writes each row's text under each of its accounts;
// kept as text a journal of a million rows would take gigabytes. Packed, a
// row is its sign under the account and its text with each run of spaces
// (the columns' padding, most of a row) as one byte (PakkaaRiviteksti), kept
// in a TilienRivivarasto: each account's rows one after another, within a
// fixed memory budget, the rest in a work file in the company folder that
// goes when the listing ends.
#include "ledger/tilirivivarasto.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class PakatutTilirivit {
public:
    // Rows of lines `riviPituus` characters wide; past `muistiin` bytes the
    // rows go to a work file made in `kansio`.
    PakatutTilirivit(int riviPituus, const QString& kansio, size_t muistiin = TilienRivivarasto::OletusMuisti());

    // A new, empty group for one account's rows; its number.
    size_t UusiRyhma();
    // The row `rivi` packed once for any number of accounts. A row as wide
    // as the line or wider is cut to one character less, so that its sign
    // still shows. The bytes hold until the next call.
    std::string_view Pakkaa(QStringView rivi);
    // The buffer a row is packed into straight from its cells (PakkaaTositerivi,
    // at most TekstinLeveys() characters): its sign's place is there; the
    // bytes are then given to Lisaa as Pakkaa's are.
    std::string& UusiPakattu()
    {
        tiivis_.assign(1, '+');
        return tiivis_;
    }
    int TekstinLeveys() const { return pituus_ > 1 ? pituus_ - 1 : 0; }
    // Appends the packed row to a group with its sign under that account.
    void Lisaa(size_t ryhma, std::string_view pakattu, bool miinus);
    // The group's rows in the order added, each as its line: the text, its
    // sign, blanks up to the full width. `lisaa` answers false to stop;
    // false then.
    bool Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa);
    // The same, a line of ASCII without control characters handed to
    // `tavut` as its bytes (what the listing file holds of it), any other
    // to `lisaa` as its text.
    bool Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa,
              const std::function<bool(QByteArrayView)>& tavut);
    // The line Pura gives for the row `rivi` with its sign, made at once
    // (a row written without keeping it). Valid until the next call.
    const QString& Rivi(QStringView rivi, bool miinus);

private:
    const QString& Purettu(std::string_view kirjattu);
    int pituus_;
    TilienRivivarasto varasto_;
    std::string tiivis_, lisattava_;
    QString rivi_;  // the line being unpacked
    std::string tavut_;
};
