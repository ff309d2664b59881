#pragma once
// The company's bank accounts and their ledger accounts for bank files
// ("titopank.oma" in the company folder: six lines an entry, the bank
// account, the ledger account and four empty lines). Read afresh from the
// open company's folder each time, so one company's table never serves
// another.
#include <QString>
#include <vector>

struct TitoPankkitili {
    QString pankkitili;  // as typed or printable (123456-785)
    QString kpTili;      // ledger account
};

// The entries of the file at `polku` (none when there is no file).
std::vector<TitoPankkitili> LueTitoPankit(const QString& polku);
// "titopank.oma" of the open company.
QString TitoPankitTiedosto();

// Writes all 27 entries (162 lines; entries past `tilit` empty). Throws
// Virhe when the file cannot be written; the old file then stays.
void TallennaTitoPankit(const QString& polku, const std::vector<TitoPankkitili>& tilit);
constexpr int kTitoPankkeja = 27;

// The ledger account of a 14-digit machine-form account: the first entry
// with a bank account whose machine form is that; "?pt?" when none.
QString TitoPankinKpTili(const std::vector<TitoPankkitili>& tilit, const QString& konetili);
