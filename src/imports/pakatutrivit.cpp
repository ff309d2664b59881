#include "imports/pakatutrivit.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {

// Bytes of a block; a row longer than this gets a block of its own.
constexpr qsizetype kLohko = qsizetype(256) << 10;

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

void kirjoitaLuku(QByteArray& b, quint64 v)
{
    while (v >= 0x80) {
        b.append(char(v | 0x80));
        v >>= 7;
    }
    b.append(char(v));
}
void kirjoitaEtumerkki(QByteArray& b, qint64 v) { kirjoitaLuku(b, (quint64(v) << 1) ^ quint64(v >> 63)); }

quint64 lueLuku(const char*& p)
{
    quint64 v = 0;
    for (int siirto = 0;; siirto += 7) {
        const auto c = static_cast<unsigned char>(*p++);
        v |= quint64(c & 0x7F) << siirto;
        if (c < 0x80) return v;
    }
}
qint64 lueEtumerkki(const char*& p)
{
    const quint64 v = lueLuku(p);
    return qint64(v >> 1) ^ -qint64(v & 1);
}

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
        kirjoitaLuku(b, quint64(n));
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
        kirjoitaEtumerkki(b, v.toLongLong());
        return;
    case QMetaType::Int:
        b.append(Kokonais);
        kirjoitaEtumerkki(b, v.toInt());
        return;
    case QMetaType::Bool: b.append(v.toBool() ? Tosi : Epatosi); return;
    case QMetaType::QDate:
        b.append(Paiva);
        kirjoitaEtumerkki(b, v.toDate().toJulianDay());
        return;
    default: {
        QByteArray tavut;
        QDataStream s(&tavut, QIODevice::WriteOnly);
        s << v;
        b.append(Muu);
        kirjoitaLuku(b, quint64(tavut.size()));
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
        const auto n = qsizetype(lueLuku(p));
        QString t = n ? QString::fromLatin1(p, n) : QString(QLatin1String(""));
        p += n;
        return t;
    }
    case Utf16: {
        const auto n = qsizetype(lueLuku(p));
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
    case Iso: return qlonglong(lueEtumerkki(p));
    case Kokonais: return int(lueEtumerkki(p));
    case Epatosi: return false;
    case Tosi: return true;
    case Paiva: return QDate::fromJulianDay(lueEtumerkki(p));
    case Muu: {
        const auto n = qsizetype(lueLuku(p));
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

void PakatutRivit::Lisaa(const PvkRivi& rivi, qint64 lahdeRivi)
{
    tyo_.clear();
    kirjoitaEtumerkki(tyo_, lahdeRivi);
    for (const QVariant& v : rivi) kirjoitaArvo(tyo_, v);
    if (lohkot_.empty() || (!lohkot_.back().isEmpty() && lohkot_.back().size() + tyo_.size() > kLohko)) {
        lohkot_.emplace_back();
        lohkot_.back().reserve(std::max(kLohko, tyo_.size()));
    }
    QByteArray& lohko = lohkot_.back();
    alut_.push_back({uint32_t(lohkot_.size() - 1), uint32_t(lohko.size())});
    lohko.append(QByteArrayView(tyo_));
}

qint64 PakatutRivit::Lue(size_t i, PvkRivi& rivi) const
{
    const Alku a = alut_[i];
    const char* p = lohkot_[a.lohko].constData() + a.paikka;
    const qint64 lahde = lueEtumerkki(p);
    for (QVariant& v : rivi) v = lueArvo(p);
    return lahde;
}
