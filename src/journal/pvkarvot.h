#pragma once
// A journal row's fields as typed values, for the routines that write many
// rows at once (the imports): a number as a number, the amount in whole
// cents, a text as the UTF-8 the database binds, borrowed from wherever the
// batch keeps its rows. Such a row is bound to the prepared insert field by
// field (ValmisLause::SidoUtf8Sellaisenaan and the number binds) and summed
// into the month columns without a QVariant or a QString per field.
//
// A value a typed field cannot stand for exactly (a null text, a truth
// value, a date, a text whose UTF-8 would not read back the same) is kept
// as the QVariant it is (Laji::Muu) and goes every way a QVariant goes, so a
// row writes the same whichever way it is held.
#include "journal/pvkrivi.h"

#include <QVariant>
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct PvkArvo {
    enum class Laji : unsigned char {
        Null,
        Kokonaisluku,  // `kokonais`
        Sentit,        // `kokonais` whole cents: the stored amount is kokonais / 100
        Luku,          // `luku`
        Teksti,        // `teksti`: UTF-8 as TekstinUtf8 makes it, a NUL after its bytes
        Muu,           // `muu`, bound and read as that QVariant
    };
    Laji laji = Laji::Null;
    qint64 kokonais = 0;
    double luku = 0;
    std::string_view teksti;
    const QVariant* muu = nullptr;

    static PvkArvo TekstiArvo(std::string_view t)
    {
        PvkArvo a;
        a.laji = Laji::Teksti;
        a.teksti = t;
        return a;
    }
};
using PvkArvot = std::array<PvkArvo, kPvkKenttia>;

// A QVariant as a typed value: a text's UTF-8 goes into `varasto` (which
// must outlive the value), anything without a typed form stays `v` itself.
PvkArvo PvkArvoVariantista(const QVariant& v, std::string& varasto);
// A typed value back as the QVariant a row holds (cents as their amount).
QVariant PvkArvoVarianttina(const PvkArvo& a);
PvkRivi PvkArvotRivina(const PvkArvot& a);

// The amount as the row commit stores it (SummaSentteina): whole cents for a
// number, Null and a blank text as they are, any other value through the
// QVariant rule (`varasto` holds it meanwhile).
PvkArvo SummaSentteinaArvo(const PvkArvo& summa, QVariant& varasto);

// An account side as the balance upkeep matches it: trimmed, UTF-8; empty
// when it names no account (empty, "****", "????"). `varasto` holds the
// text when it had to be decoded to be trimmed.
std::string_view TiliPuoliUtf8(const PvkArvo& a, std::string& varasto);

// TahdellaTaydennetty (dkero.h) of a typed value: the value the star
// completion leaves in a side or the voucher type, none when the value alone
// does not tell. A value it keeps is `a` itself.
std::optional<PvkArvo> TahdellaTaydennettyArvo(const PvkArvo& a, bool tiliPuoli);
