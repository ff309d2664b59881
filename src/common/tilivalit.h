#pragma once
// Whether an account number lies in a range of account numbers.
//
// Account numbers are texts, and a range's ends are compared with them as
// texts, character by character by character code, both ends included: so
// "26000" lies in 2600..2699, "171" and "17005" in 1700..1730, "10000" in
// 1000..2999, and "****" in no range whose first account is a number. The
// balance transfer of a new period, the sub-ledger's accounts and the
// fixed-asset schedule's direction of a row use this rule.
//
// The opening-balance imports read the last account of a range with its
// sub-accounts: the end is compared over its own length, so "29995" lies in
// 1000..2999 there (but not under the rule above).
#include <QString>

bool OnTilivalillaTekstina(const QString& tili, const QString& eka, const QString& vika);
bool OnTilivalillaAlatileineen(const QString& tili, const QString& eka, const QString& vika);
