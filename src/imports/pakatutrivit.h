#pragma once
// Journal rows kept packed, for an import batch of many rows (a large CSV
// file): each row's values lie one after another in one large buffer
// (muisti.h), a tag and the value's bytes per field, so that a row costs about the bytes of
// its texts and numbers rather than eleven variants and a heap block for
// each text. A row read back is the row put in: the same value types, a text
// null or empty as it was, numbers bit for bit.
#include "journal/pvkrivi.h"
#include "platform/system/muisti.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class PakatutRivit {
public:
    PakatutRivit();
    // Appends `rivi`, which came from line (or record) `lahdeRivi` of its source.
    void Lisaa(const PvkRivi& rivi, qint64 lahdeRivi);
    size_t size() const { return alut_.size(); }
    bool empty() const { return alut_.empty(); }
    // Row `i` into `rivi`, every field set afresh; returns its source line.
    qint64 Lue(size_t i, PvkRivi& rivi) const;

private:
    SuuriPuskuri tavut_;
    std::vector<uint64_t> alut_;  // each row's first byte in `tavut_`
    QByteArray tyo_;  // the row being packed
};
