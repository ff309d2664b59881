#include "imports/pakatutrivit.h"

#include "platform/db/valmislause.h"
#include "platform/system/lukukoodi.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Address space reserved for the rows up front: one large page, so that a
// small import takes little and a large one grows its buffer without copying
// it (muisti.h).
constexpr size_t kVaraus = size_t(2) << 20;

// What a field holds, the first byte of its bytes.
enum Laji : char {
    Tyhja,        // no value (Null)
    NullTeksti,   // a null text
    TyhjaTeksti,  // an empty text
    Utf8,         // a text as the database binds it: its bytes and a NUL (none inside)
    Utf8Pituus,   // the same holding a NUL: its length, the bytes, a NUL
    Utf16,        // a text whose UTF-8 would not read back the same: its length, two bytes a character
    Liukuluku,    // a double: its eight bytes
    Iso,          // a 64-bit integer
    Kokonais,     // a 32-bit integer
    Epatosi,
    Tosi,
    Paiva,        // a date: its Julian day
    Sentit,       // an amount in whole cents
    Muu,          // any other value as QDataStream writes it: its length, the bytes
};

void kirjoitaUtf8(QByteArray& b, std::string_view u)
{
    if (u.empty()) {
        b.append(TyhjaTeksti);
        return;
    }
    if (std::memchr(u.data(), 0, u.size())) {
        b.append(Utf8Pituus);
        KirjoitaPakattuLuku(b, quint64(u.size()));
    } else {
        b.append(Utf8);
    }
    b.append(u.data(), qsizetype(u.size()));
    b.append('\0');
}

void kirjoitaArvo(QByteArray& b, const QVariant& v, std::string& utf8)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: b.append(Tyhja); return;
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.isNull()) {
            b.append(NullTeksti);
            return;
        }
        TekstinUtf8(t, utf8);
        bool ascii = true;
        for (const QChar c : t) ascii = ascii && c.unicode() < 0x80;
        if (ascii || QString::fromUtf8(utf8.data(), qsizetype(utf8.size())) == t) {
            kirjoitaUtf8(b, utf8);
            return;
        }
        b.append(Utf16);
        KirjoitaPakattuLuku(b, quint64(t.size()));
        b.append(reinterpret_cast<const char*>(t.constData()), t.size() * qsizetype(sizeof(char16_t)));
        return;
    }
    case QMetaType::Double: {
        const double d = v.toDouble();
        char t[sizeof d];
        std::memcpy(t, &d, sizeof d);
        b.append(Liukuluku);
        b.append(t, sizeof d);
        return;
    }
    case QMetaType::LongLong:
        b.append(Iso);
        KirjoitaPakattuEtumerkillinen(b, v.toLongLong());
        return;
    case QMetaType::Int:
        b.append(Kokonais);
        KirjoitaPakattuEtumerkillinen(b, v.toInt());
        return;
    case QMetaType::Bool: b.append(v.toBool() ? Tosi : Epatosi); return;
    case QMetaType::QDate:
        b.append(Paiva);
        KirjoitaPakattuEtumerkillinen(b, v.toDate().toJulianDay());
        return;
    default: {
        QByteArray tavut;
        QDataStream s(&tavut, QIODevice::WriteOnly);
        s << v;
        b.append(Muu);
        KirjoitaPakattuLuku(b, quint64(tavut.size()));
        b.append(tavut);
        return;
    }
    }
}

// A value of the kinds without a typed form.
QVariant lueMuu(Laji laji, const char*& p)
{
    switch (laji) {
    case NullTeksti: return QString();
    case Utf16: {
        const auto n = qsizetype(LuePakattuLuku(p));
        QString t(n, Qt::Uninitialized);
        std::memcpy(t.data(), p, size_t(n) * sizeof(char16_t));
        p += n * qsizetype(sizeof(char16_t));
        return t;
    }
    case Kokonais: return int(LuePakattuEtumerkillinen(p));
    case Epatosi: return false;
    case Tosi: return true;
    case Paiva: return QDate::fromJulianDay(LuePakattuEtumerkillinen(p));
    case Muu: {
        const auto n = qsizetype(LuePakattuLuku(p));
        QDataStream s(QByteArray::fromRawData(p, n));
        QVariant v;
        s >> v;
        p += n;
        return v;
    }
    default: return QVariant();
    }
}

// A value as a typed one; a kind without a typed form into `muu`.
PvkArvo lueArvo(const char*& p, QVariant& muu)
{
    PvkArvo a;
    const Laji laji = Laji(*p++);
    switch (laji) {
    case Tyhja: return a;
    case TyhjaTeksti: return PvkArvo::TekstiArvo("");
    case Utf8: {
        const size_t n = std::strlen(p);
        a = PvkArvo::TekstiArvo(std::string_view(p, n));
        p += n + 1;
        return a;
    }
    case Utf8Pituus: {
        const auto n = size_t(LuePakattuLuku(p));
        a = PvkArvo::TekstiArvo(std::string_view(p, n));
        p += n + 1;
        return a;
    }
    case Liukuluku:
        a.laji = PvkArvo::Laji::Luku;
        std::memcpy(&a.luku, p, sizeof a.luku);
        p += sizeof a.luku;
        return a;
    case Iso:
        a.laji = PvkArvo::Laji::Kokonaisluku;
        a.kokonais = LuePakattuEtumerkillinen(p);
        return a;
    case Sentit:
        a.laji = PvkArvo::Laji::Sentit;
        a.kokonais = LuePakattuEtumerkillinen(p);
        return a;
    default:
        muu = lueMuu(laji, p);
        a.laji = PvkArvo::Laji::Muu;
        a.muu = &muu;
        return a;
    }
}

}  // namespace

PakatutRivit::PakatutRivit() : tavut_(kVaraus) {}

void PakatutRivit::lisaaTyo()
{
    alut_.push_back(tavut_.Koko());
    std::memcpy(tavut_.Lisaa(size_t(tyo_.size())), tyo_.constData(), size_t(tyo_.size()));
}

void PakatutRivit::Lisaa(const PvkRivi& rivi, qint64 lahdeRivi)
{
    tyo_.clear();
    KirjoitaPakattuEtumerkillinen(tyo_, lahdeRivi);
    for (const QVariant& v : rivi) kirjoitaArvo(tyo_, v, utf8_);
    lisaaTyo();
}

void PakatutRivit::LisaaArvot(const PvkArvot& arvot, qint64 lahdeRivi)
{
    tyo_.clear();
    KirjoitaPakattuEtumerkillinen(tyo_, lahdeRivi);
    for (const PvkArvo& a : arvot) {
        switch (a.laji) {
        case PvkArvo::Laji::Null: tyo_.append(Tyhja); break;
        case PvkArvo::Laji::Kokonaisluku:
            tyo_.append(Iso);
            KirjoitaPakattuEtumerkillinen(tyo_, a.kokonais);
            break;
        case PvkArvo::Laji::Sentit:
            tyo_.append(Sentit);
            KirjoitaPakattuEtumerkillinen(tyo_, a.kokonais);
            break;
        case PvkArvo::Laji::Luku: kirjoitaArvo(tyo_, a.luku, utf8_); break;
        case PvkArvo::Laji::Teksti: kirjoitaUtf8(tyo_, a.teksti); break;
        case PvkArvo::Laji::Muu: kirjoitaArvo(tyo_, *a.muu, utf8_); break;
        }
    }
    lisaaTyo();
}

qint64 PakatutRivit::Lue(size_t i, PvkRivi& rivi) const
{
    const char* p = tavut_.Data() + alut_[i];
    const qint64 lahde = LuePakattuEtumerkillinen(p);
    for (QVariant& v : rivi) {
        QVariant muu;
        const PvkArvo a = lueArvo(p, muu);
        v = a.laji == PvkArvo::Laji::Muu ? std::move(muu) : PvkArvoVarianttina(a);
    }
    return lahde;
}

qint64 PakatutRivit::LueArvot(size_t i, PvkArvot& arvot, PvkRivi& muut) const
{
    const char* p = tavut_.Data() + alut_[i];
    const qint64 lahde = LuePakattuEtumerkillinen(p);
    for (int j = 0; j < kPvkKenttia; ++j) arvot[j] = lueArvo(p, muut[j]);
    return lahde;
}
