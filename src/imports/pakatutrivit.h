#pragma once
// Journal rows kept packed, for an import batch of many rows (a large CSV
// file): each row's values lie one after another in one large buffer
// (muisti.h), a tag and the value's bytes per field, so that a row costs about the bytes of
// its texts and numbers rather than eleven variants and a heap block for
// each text. A text is kept as the UTF-8 the database binds, with a NUL
// after it, so a row is read back as typed values (pvkarvot.h) whose texts
// point into the buffer and go to the insert as they lie. A row read back
// as a PvkRivi is the row put in: the same value types, a text null or
// empty as it was, numbers bit for bit.
#include "journal/pvkarvot.h"
#include "journal/pvkrivi.h"
#include "platform/system/muisti.h"

#include <cstdint>
#include <string>
#include <vector>

class PakatutRivit {
public:
    PakatutRivit();
    // Appends `rivi`, which came from line (or record) `lahdeRivi` of its source.
    void Lisaa(const PvkRivi& rivi, qint64 lahdeRivi);
    // The same for a row of typed values (a value of kind Muu as its QVariant).
    void LisaaArvot(const PvkArvot& arvot, qint64 lahdeRivi);
    size_t size() const { return alut_.size(); }
    bool empty() const { return alut_.empty(); }
    // Row `i` into `rivi`, every field set afresh; returns its source line.
    qint64 Lue(size_t i, PvkRivi& rivi) const;
    // Row `i` as typed values: texts point into the rows' buffer (valid while
    // the rows are, as nothing is added); a value with no typed form is read
    // into `muut` and points there. Returns its source line.
    qint64 LueArvot(size_t i, PvkArvot& arvot, PvkRivi& muut) const;
    // True when the star completion of row `i` follows from its own values
    // (TahdellaTaydennettyArvo of both sides and the voucher type), noted as
    // the row went in, so a posting need not read the row to know it.
    bool TahdetTiedossa(size_t i) const { return tahdet_[i]; }

private:
    void lisaaTyo();
    SuuriPuskuri tavut_;
    std::vector<uint64_t> alut_;  // each row's first byte in `tavut_`
    std::vector<bool> tahdet_;    // TahdetTiedossa of each row
    std::string tyo_;  // a row being packed aside
    std::string utf8_;  // a text being encoded
};
