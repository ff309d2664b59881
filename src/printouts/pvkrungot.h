#pragma once
// The bodies the journal listings share, over any walk of journal rows: the
// fixed-width lines and the TAB or delimited lines, each with the voucher
// marks of "tosvali.oma" and the closing totals. The caller writes the
// header and takes each line through `lisaa`, which answers false when no
// more fit (the clipboard limit): the body then stops without totals.
// False when the walk stopped at the empty-row message.
#include "printouts/pvkotsikot.h"

#include <QString>
#include <functional>

// Fixed width, every line L characters; `kaikkiLaskurit` adds the entry and
// voucher counts after the row count.
bool KirjoitaPvkTasa(const PvkKavely& kavely, const PvkSarakkeet& s, int L, bool kaikkiLaskurit,
                     const std::function<bool(const QString&)>& lisaa);

// A delimited form: the separator, the quote ("" for none), and whether an
// empty text (not Null) is written quoted rather than as the separator alone.
struct Erotinmuoto {
    QString erotin;
    QString q;
    bool tyhjaLainattuna = false;
    QString Kentta(const QVariant& a) const;
    void LisaaKentta(QString& rivi, const QVariant& a) const;
};
bool KirjoitaPvkErottimin(const PvkKavely& kavely, const PvkSarakkeet& s, const Erotinmuoto& m,
                          const std::function<bool(const QString&)>& lisaa);
// Only the rows with their voucher marks, adding to `sum`; `tilaa` turns
// false when `lisaa` refused a line (the walk then stops).
bool KirjoitaPvkErotinRivit(const PvkKavely& kavely, const PvkSarakkeet& s, const Erotinmuoto& m, PvkSummat& sum,
                            bool& tilaa, const std::function<bool(const QString&)>& lisaa);
