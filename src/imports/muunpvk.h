#pragma once
// Fixed-width journal files: one journal row per line, each field at a
// fixed byte position of the line.
#include "imports/tuontiera.h"

#include <QByteArray>
#include <QStringList>
#include <array>

// The layout of formMuunPvk: for each journal field (ordinals 0 to 10) the
// first byte (1 = first) and the number of bytes; a field takes part only
// when both are above 0.
struct MuunPvkAsettelu {
    std::array<int, kPvkKenttia> alku{};
    std::array<int, kPvkKenttia> pituus{};
    bool dos = false;   // text fields decoded from DOS 850 (chkMuunna)
    bool utf8 = false;  // text fields decoded from UTF-8 when they are UTF-8 (chkMuunnaUTF8)
    // The journal's text field sizes by field number (ordinal + 1), as in
    // gPvkKenttaLeveydet; text fields are cut to them. No cut where a size
    // is missing or 0.
    QList<int> leveydet;
    bool Mukana(int kentta) const { return alku[kentta] > 0 && pituus[kentta] > 0; }
};

// One line as a journal row: the voucher number read as a whole number, the
// texts trimmed and decoded, the amount by the tolerant reader, the
// identifier the piece's first character; fields without a layout missing.
// A number or amount piece that is not empty and not a number gives the
// reason as a text.
std::variant<PvkRivi, QString> MuunPvkRivi(const QByteArray& rivi, const MuunPvkAsettelu& a);

// The eleven values of a line as the test view shows them.
QStringList MuunPvkNaytto(const QByteArray& rivi, const MuunPvkAsettelu& a);

// Every line of the file, an empty line included, appended to the journal
// as it stands (no renumbering, no conversion), star completion after.
// Touches no database, window or global.
// Each line is parsed once into the typed values the batch keeps packed.
Lukutulos LueMuunPvk(const Tavurivit& rivit, const QString& polku, const MuunPvkAsettelu& a);
Lukutulos LueMuunPvk(const QByteArray& tavut, const QString& polku, const MuunPvkAsettelu& a);

// Fuzzing entry: reads `data` with a fixed layout; never throws.
int SumeaMuunPvk(const uint8_t* data, size_t koko);
