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
#include "platform/system/koodisivu.h"
#include "platform/system/muisti.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a row's voucher number is found when the batch is posted.
enum class NumeroSaanto {
    Kiintea,          // the row's own Tositenumero
    Lajille,          // TosnoLajille(laji, loppuun) at the row's place, + k
    EnsimmainenPlus,  // the batch's first number resolved by Lajille + k
    EdellinenPlus,    // the previous row's number + k
    RiviPlus,         // the number of the batch's row `rivista` (an earlier one) + k
    // One number for a balance voucher, found once after the tidy: the
    // overwritten empty last row's number; else, when the last row has a
    // type (even an empty one), the untyped numbering's next; else the last
    // row's number + 1 (0 when it has none).
    Saldotosite,
};

// A row's numbering, for the rules other than Kiintea.
struct RivinNumerointi {
    NumeroSaanto saanto = NumeroSaanto::Kiintea;
    QString laji{};        // for Lajille
    bool loppuun = false;  // for Lajille
    long k = 0;            // for Lajille, EnsimmainenPlus, EdellinenPlus and RiviPlus
    qsizetype rivista = 0; // for RiviPlus: index into the batch's rows, before this one
};

// A row as a reader builds it before it is packed: typed values whose texts
// lie in the row's own buffers, set field by field (the other fields stay
// as they were). Not copied: the values point into the buffers.
class RivinRakentaja {
public:
    RivinRakentaja() = default;
    RivinRakentaja(const RivinRakentaja&) = delete;
    RivinRakentaja& operator=(const RivinRakentaja&) = delete;
    // Every field missing (Null).
    void Tyhjenna() { arvot_.fill(PvkArvo()); }
    void Null(int k) { arvot_[size_t(k)] = PvkArvo(); }
    // A text as the row holds a QString: a null one stays a null text.
    void Teksti(int k, QStringView t, bool nullTeksti = false);
    void Teksti(int k, const QString& t) { Teksti(k, QStringView(t), t.isNull()); }
    // A text given as its UTF-8 (as TekstinUtf8 makes it).
    void Utf8(int k, std::string_view t);
    // A text given as its bytes in the code page `sivu`, decoded as PuraKoodisivulta
    // decodes them; cut to `leveys` characters when that is above 0.
    void Koodattu(int k, std::string_view tavut, Koodisivu sivu, int leveys = 0);
    void Kokonaisluku(int k, qint64 n);
    // An amount in whole cents.
    void Sentit(int k, qint64 sentit);
    void Luku(int k, double x);
    const PvkArvo& operator[](int k) const { return arvot_[size_t(k)]; }
    const PvkArvot& Arvot() const { return arvot_; }
    // The text of field `k` as UTF-8 ("" when it holds no text).
    std::string_view Utf8(int k) const;

private:
    PvkArvot arvot_{};
    std::array<std::string, kPvkKenttia> tekstit_{};
};

// Bytes of the code page `sivu` as UTF-8 into `kohde`, the text PuraKoodisivulta gives.
void KoodisivultaUtf8(std::string_view tavut, Koodisivu sivu, std::string& kohde);

class PakatutRivit {
public:
    PakatutRivit();
    // Appends `rivi`, which came from line (or record) `lahdeRivi` of its source.
    void Lisaa(const PvkRivi& rivi, qint64 lahdeRivi);
    // The same for a row of typed values (a value of kind Muu as its
    // QVariant), numbered by `numerointi` (its own number when none).
    void LisaaArvot(const PvkArvot& arvot, qint64 lahdeRivi, const RivinNumerointi* numerointi = nullptr);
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
    // The numbering of row `i`.
    RivinNumerointi Numerointi(size_t i) const;
    // Whether a row is numbered otherwise than by its own number.
    bool Saannollisia() const { return saannollisia_; }
    // Whether a row's number is counted from an earlier row's (RiviPlus, EdellinenPlus).
    bool Viittaavia() const { return viittaavia_; }
    // One past the last row numbered by Lajille or Saldotosite (the numbering
    // routines read the journal for it); 0 when none is.
    size_t LajilleLoppu() const { return lajilleLoppu_; }

private:
    void lisaaTyo();
    SuuriPuskuri tavut_;
    std::vector<uint64_t> alut_;  // each row's first byte in `tavut_`
    std::vector<bool> tahdet_;    // TahdetTiedossa of each row
    std::string tyo_;  // a row being packed aside
    std::string utf8_;  // a text being encoded
    std::vector<QString> lajit_;  // the voucher types of the Lajille rows
    bool saannollisia_ = false, viittaavia_ = false;
    size_t lajilleLoppu_ = 0;
};
