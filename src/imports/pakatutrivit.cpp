#include "imports/pakatutrivit.h"

#include "platform/system/lukukoodi.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

// Address space reserved for the rows up front: one large page, so that a
// small import takes little and a large one grows its buffer without copying
// it (muisti.h).
constexpr size_t kVaraus = size_t(2) << 20;

// What a field holds, the first byte of its bytes.
enum Laji : char {
    Tyhja,       // no value (Null)
    NullTeksti,  // a null text
    Latin1,      // a text of characters below 256: its length, a byte each
    Utf16,       // any other text: its length, two bytes each
    Liukuluku,   // a double: its eight bytes
    Iso,         // a 64-bit integer
    Kokonais,    // a 32-bit integer
    Epatosi,
    Tosi,
    Paiva,       // a date: its Julian day
    Muu,         // any other value as QDataStream writes it: its length, the bytes
};

void kirjoitaArvo(QByteArray& b, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: b.append(Tyhja); return;
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.isNull()) {
            b.append(NullTeksti);
            return;
        }
        const QChar* c = t.constData();
        const qsizetype n = t.size();
        bool latin1 = true;
        for (qsizetype i = 0; i < n && latin1; ++i) latin1 = c[i].unicode() < 256;
        b.append(latin1 ? Latin1 : Utf16);
        KirjoitaPakattuLuku(b, quint64(n));
        if (latin1) {
            const qsizetype alku = b.size();
            b.resize(alku + n);
            char* p = b.data() + alku;
            for (qsizetype i = 0; i < n; ++i) p[i] = char(c[i].unicode());
        } else {
            b.append(reinterpret_cast<const char*>(c), n * qsizetype(sizeof(char16_t)));
        }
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

QVariant lueArvo(const char*& p)
{
    switch (Laji(*p++)) {
    case Tyhja: return QVariant();
    case NullTeksti: return QString();
    case Latin1: {
        const auto n = qsizetype(LuePakattuLuku(p));
        QString t = n ? QString::fromLatin1(p, n) : QString(QLatin1String(""));
        p += n;
        return t;
    }
    case Utf16: {
        const auto n = qsizetype(LuePakattuLuku(p));
        QString t(n, Qt::Uninitialized);
        std::memcpy(t.data(), p, size_t(n) * sizeof(char16_t));
        p += n * qsizetype(sizeof(char16_t));
        return t;
    }
    case Liukuluku: {
        double d;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        return d;
    }
    case Iso: return qlonglong(LuePakattuEtumerkillinen(p));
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
    }
    return QVariant();
}

}  // namespace

PakatutRivit::PakatutRivit() : tavut_(kVaraus) {}

void PakatutRivit::Lisaa(const PvkRivi& rivi, qint64 lahdeRivi)
{
    tyo_.clear();
    KirjoitaPakattuEtumerkillinen(tyo_, lahdeRivi);
    for (const QVariant& v : rivi) kirjoitaArvo(tyo_, v);
    alut_.push_back(tavut_.Koko());
    std::memcpy(tavut_.Lisaa(size_t(tyo_.size())), tyo_.constData(), size_t(tyo_.size()));
}

qint64 PakatutRivit::Lue(size_t i, PvkRivi& rivi) const
{
    const char* p = tavut_.Data() + alut_[i];
    const qint64 lahde = LuePakattuEtumerkillinen(p);
    for (QVariant& v : rivi) v = lueArvo(p);
    return lahde;
}
