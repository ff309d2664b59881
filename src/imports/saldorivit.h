#pragma once
// Account balances into one voucher of journal rows: one row per account
// whose balance is not 0 to the cent, the balance on the account's own side
// and "****" on the other, every row with the one voucher number the
// posting finds (NumeroSaanto::Saldotosite). The balances come from a DOS
// balance file (".sld": a count line, then an account line and a balance
// line per account, debit minus credit) or from the chart of another period.
#include "imports/tuontiera.h"

#include <QByteArray>
#include <QVariantList>
#include <functional>
#include <vector>

struct SaldoValinnat {
    QString paivamaara;
    // The account range with its last account's sub-accounts
    // (OnTilivalillaAlatileineen, common/tilivalit.h): an account before
    // `tilista` is left out, and so is one whose first characters (as many
    // as `tiliin` has) come after `tiliin`; "12" and "29995" lie inside
    // "1000"–"2999".
    QString tilista = QStringLiteral("1000");
    QString tiliin = QStringLiteral("2999");
    bool rajaus = true;  // false: every account
};

// The account's name for Selite1 ("" when the chart has none).
using Tilinnimi = std::function<QString(const QString& tili)>;

// Reads a DOS balance file. Touches no database, window or global.
Lukutulos LueDosSaldot(const QByteArray& tavut, const QString& polku, const SaldoValinnat& v, const Tilinnimi& nimi);

// The closing balances of a chart's rows (every field of Tilikartta by
// position: 0 Tilinumero, 2 Tilinnimi; ordered by account): debit = opening debit (6) + month debits
// (8, 10, ...), credit = opening credit (7) + month credits (9, 11, ...).
// A missing opening or month value is an error naming the chart row.
Lukutulos LueLoppusaldot(const std::vector<QVariantList>& tilikartta, const QString& polku, const SaldoValinnat& v);

// Fuzzing entry: reads `data` with the default range; never throws.
int SumeaDosSaldot(const uint8_t* data, size_t koko);
