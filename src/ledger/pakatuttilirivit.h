#pragma once
// The ledger text's rows kept under their accounts, packed. The listing reads
// the journal once and writes each row's text under each of its accounts;
// kept as text a journal of a million rows would take gigabytes, packed it
// takes some forty bytes per row and account, each account's rows one after
// another (RyhmienPuskuri), so the listing reads them in one sweep.
//
// A packed row: a heading, then its text with each run of spaces (the
// columns' padding, most of a row) as one byte of its length, 1 to 31. The
// heading is a number in 7-bit bytes, low ones first, the last without the
// high bit: the text's length plus one, doubled, plus one where the row's
// sign under the account is "-". A row whose text has a character beyond
// Latin-1 or below the space is kept wide: its heading has the text length 0
// and is followed by the row's index among the wide rows, as a number of the
// same kind.
#include "platform/system/muisti.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PakatutTilirivit {
public:
    // Rows of lines `riviPituus` characters wide; `varaus` bytes of address
    // space are reserved for the packed rows.
    explicit PakatutTilirivit(int riviPituus, size_t varaus = size_t(64) << 20);

    // A new, empty group for one account's rows; its number.
    size_t UusiRyhma();
    // The row `rivi` packed once for any number of accounts. A row as wide
    // as the line or wider is cut to one character less, so that its sign
    // still shows. The bytes hold until the next call.
    std::string_view Pakkaa(QStringView rivi);
    // Appends the packed row to a group with its sign under that account.
    void Lisaa(size_t ryhma, std::string_view pakattu, bool miinus);
    // The group's rows in the order added, each as its line: the text, its
    // sign, blanks up to the full width. `lisaa` answers false to stop;
    // false then.
    bool Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa);

    // Bytes taken from the system.
    size_t Varattu() const { return ryhmat_.Varattu(); }

private:
    int pituus_;
    RyhmienPuskuri ryhmat_;
    std::vector<QString> leveat_;  // the wide rows' texts
    std::string tiivis_, leveaTiivis_;
    QString rivi_;  // the line being unpacked
};
