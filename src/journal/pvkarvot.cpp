/*
 * Converts journal fields between QVariant and the typed PvkArvo, and applies the row commit's
 * rules to the typed form: the amount in whole cents, the trimmed account side and the star
 * completion. A typed value owns no storage: its text points into a string and its Muu form at a
 * QVariant held elsewhere, so both must outlive it. Each rule settles the plain kinds directly and
 * leaves the rest to the QVariant routine or, for the star completion, to the caller.
 */
#include "journal/pvkarvot.h"

#include "common/kaksdes.h"
#include "common/sentit.h"
#include "journal/dkero.h"
#include "journal/saldot.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/valmislause.h"

#include <cmath>

namespace {

// Amounts up to this many cents are kept as cents; a larger one (which no
// reader lets in) goes the QVariant way.
constexpr double kSenttiraja = 9e15;

// The range covers codes 9 to 13. Bytes of a multi-byte UTF-8 character are 0x80 or above, so none
// of them is taken for a blank.
bool asciiTyhja(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

PvkArvo PvkArvoVariantista(const QVariant& v, std::string& varasto)
{
    PvkArvo a;
    switch (v.typeId()) {
    case QMetaType::UnknownType: return a;
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        // A null QString is not an invalid QVariant: it leaves the switch here and is kept as Muu,
        // so the difference from Null survives.
        if (t.isNull()) break;
        TekstinUtf8(t, varasto);
        return PvkArvo::TekstiArvo(varasto);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        a.laji = PvkArvo::Laji::Kokonaisluku;
        a.kokonais = v.toLongLong();
        return a;
    case QMetaType::Double:
        a.laji = PvkArvo::Laji::Luku;
        a.luku = v.toDouble();
        return a;
    default: break;
    }
    a.laji = PvkArvo::Laji::Muu;
    // Only the address is kept, so `v` must not be a temporary that dies before the value is used.
    a.muu = &v;
    return a;
}

QVariant PvkArvoVarianttina(const PvkArvo& a)
{
    switch (a.laji) {
    case PvkArvo::Laji::Null: return QVariant();
    case PvkArvo::Laji::Kokonaisluku: return qlonglong(a.kokonais);
    case PvkArvo::Laji::Sentit: return double(a.kokonais) / 100.0;
    case PvkArvo::Laji::Luku: return a.luku;
    case PvkArvo::Laji::Teksti:
        // An empty view may have no data pointer, and fromUtf8 would make a null text of that, so
        // emptiness is settled before the call.
        if (a.teksti.empty()) return QString(QLatin1String(""));
        return QString::fromUtf8(a.teksti.data(), qsizetype(a.teksti.size()));
    case PvkArvo::Laji::Muu: return *a.muu;
    }
    return QVariant();
}

PvkRivi PvkArvotRivina(const PvkArvot& a)
{
    PvkRivi r;
    for (int i = 0; i < kPvkKenttia; ++i) r[i] = PvkArvoVarianttina(a[i]);
    return r;
}

PvkArvo SummaSentteinaArvo(const PvkArvo& summa, QVariant& varasto)
{
    switch (summa.laji) {
    case PvkArvo::Laji::Null:
    case PvkArvo::Laji::Sentit: return summa;
    case PvkArvo::Laji::Teksti: {
        bool tyhja = true;
        for (const char c : summa.teksti) tyhja = tyhja && asciiTyhja(static_cast<unsigned char>(c));
        if (tyhja) return summa;
        break;
    }
    case PvkArvo::Laji::Luku:
        // The limit is 9e13 as an amount. Its 9e15 cents lie below 2^53, where a double still
        // holds each whole number exactly. 7.5 becomes Sentit 750.
        if (std::isfinite(summa.luku) && std::fabs(summa.luku) < kSenttiraja / 100.0) {
            PvkArvo a;
            a.laji = PvkArvo::Laji::Sentit;
            a.kokonais = SentitKaksDes(summa.luku);
            return a;
        }
        break;
    default: break;
    }
    // Integers, non-blank texts, Muu values and oversized numbers come here. The result is typed
    // as cents when it is a number within the limit; otherwise it points at `varasto`.
    varasto = SummaSentteina(PvkArvoVarianttina(summa));
    PvkArvo a;
    if (varasto.typeId() == QMetaType::Double && std::isfinite(varasto.toDouble()) &&
        std::fabs(varasto.toDouble()) < kSenttiraja / 100.0) {
        a.laji = PvkArvo::Laji::Sentit;
        a.kokonais = SentitSuoraan(varasto.toDouble());
    } else {
        a.laji = PvkArvo::Laji::Muu;
        a.muu = &varasto;
    }
    return a;
}

std::string_view TiliPuoliUtf8(const PvkArvo& a, std::string& varasto)
{
    std::string_view v;
    switch (a.laji) {
    case PvkArvo::Laji::Null: return {};
    case PvkArvo::Laji::Teksti: v = a.teksti; break;
    case PvkArvo::Laji::Muu:
        if (a.muu->isNull()) return {};
        [[fallthrough]];
    default:
        TekstinUtf8(PvkArvoVarianttina(a).toString(), varasto);
        v = varasto;
        break;
    }
    const char* p = v.data();
    const char* q = p + v.size();
    while (p < q && asciiTyhja(static_cast<unsigned char>(*p))) ++p;
    while (q > p && asciiTyhja(static_cast<unsigned char>(q[-1]))) --q;
    // After the ASCII trim only a first or last byte of 0x80 or more can belong to another blank,
    // such as a no-break space. The decoded copy is separate, so `varasto` may be overwritten even
    // when the view pointed into it.
    if (p < q && (static_cast<unsigned char>(*p) >= 0x80 || static_cast<unsigned char>(q[-1]) >= 0x80)) {
        // Blanks outside ASCII: trimmed as a text.
        const QString t = QString::fromUtf8(p, q - p).trimmed();
        TekstinUtf8(t, varasto);
        p = varasto.data();
        q = p + varasto.size();
    }
    const std::string_view t(p, size_t(q - p));
    if (t.empty() || t == "****" || t == "????") return {};
    return t;
}

std::optional<PvkArvo> TahdellaTaydennettyArvo(const PvkArvo& a, bool tiliPuoli)
{
    switch (a.laji) {
    case PvkArvo::Laji::Null: return PvkArvo::TekstiArvo("");
    case PvkArvo::Laji::Teksti: {
        const std::string_view t = a.teksti;
        // A text with a space at either end is left to the caller's fuller rule.
        if (!t.empty() && (t.front() == ' ' || t.back() == ' ')) return std::nullopt;
        if (!tiliPuoli || t == "****") return a;
        // Val of a text of digits alone is not 0 when one of them is not.
        bool numeroita = !t.empty(), nollaa = true;
        for (const char c : t) {
            numeroita = numeroita && c >= '0' && c <= '9';
            nollaa = nollaa && c == '0';
        }
        // "000" is all digits and all zeros and becomes "****", "1910" stays, and a text with any
        // other character is judged by BasicVal.
        const bool nolla = numeroita ? nollaa : BasicVal(QString::fromUtf8(t.data(), qsizetype(t.size()))) == 0;
        return nolla ? PvkArvo::TekstiArvo("****") : a;
    }
    case PvkArvo::Laji::Muu: {
        const QVariant* v = TahdellaTaydennetty(*a.muu, tiliPuoli);
        if (!v) return std::nullopt;
        PvkArvo m;
        m.laji = PvkArvo::Laji::Muu;
        m.muu = v;
        return m;
    }
    default: return std::nullopt;
    }
}
