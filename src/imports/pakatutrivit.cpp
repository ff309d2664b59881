#include "imports/pakatutrivit.h"

#include "journal/dkero.h"
#include "platform/db/valmislause.h"
#include "platform/system/lukukoodi.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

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

// Bytes written in place, into room made for them beforehand.
struct Kursori {
    char* p;
    Kursori& operator+=(char c)
    {
        *p++ = c;
        return *this;
    }
    void append(const char* d, size_t n)
    {
        std::memcpy(p, d, n);
        p += n;
    }
};
// The most bytes a packed number takes.
constexpr size_t kLuvunTila = 10;

template <class Puskuri>
void kirjoitaUtf8(Puskuri& b, std::string_view u)
{
    if (u.empty()) {
        b += char(TyhjaTeksti);
        return;
    }
    if (std::memchr(u.data(), 0, u.size())) {
        b += char(Utf8Pituus);
        KirjoitaPakattuLuku(b, quint64(u.size()));
    } else {
        b += char(Utf8);
    }
    b.append(u.data(), u.size());
    b += '\0';
}

void kirjoitaArvo(std::string& b, const QVariant& v, std::string& utf8)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: b += char(Tyhja); return;
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        if (t.isNull()) {
            b += char(NullTeksti);
            return;
        }
        TekstinUtf8(t, utf8);
        bool ascii = true;
        for (const QChar c : t) ascii = ascii && c.unicode() < 0x80;
        if (ascii || QString::fromUtf8(utf8.data(), qsizetype(utf8.size())) == t) {
            kirjoitaUtf8(b, utf8);
            return;
        }
        b += char(Utf16);
        KirjoitaPakattuLuku(b, quint64(t.size()));
        b.append(reinterpret_cast<const char*>(t.constData()), size_t(t.size()) * sizeof(char16_t));
        return;
    }
    case QMetaType::Double: {
        const double d = v.toDouble();
        b += char(Liukuluku);
        b.append(reinterpret_cast<const char*>(&d), sizeof d);
        return;
    }
    case QMetaType::LongLong:
        b += char(Iso);
        KirjoitaPakattuEtumerkillinen(b, v.toLongLong());
        return;
    case QMetaType::Int:
        b += char(Kokonais);
        KirjoitaPakattuEtumerkillinen(b, v.toInt());
        return;
    case QMetaType::Bool: b += char(v.toBool() ? Tosi : Epatosi); return;
    case QMetaType::QDate:
        b += char(Paiva);
        KirjoitaPakattuEtumerkillinen(b, v.toDate().toJulianDay());
        return;
    default: {
        QByteArray tavut;
        QDataStream s(&tavut, QIODevice::WriteOnly);
        s << v;
        b += char(Muu);
        KirjoitaPakattuLuku(b, quint64(tavut.size()));
        b.append(tavut.constData(), size_t(tavut.size()));
        return;
    }
    }
}

// The numbering after a row's source line: the rule as one byte (0 for the
// row's own number), then what the rule needs (`laji` an index into the
// rows' voucher types).
template <class Puskuri>
void kirjoitaNumerointi(Puskuri& b, const RivinNumerointi* n, uint64_t laji)
{
    if (!n || n->saanto == NumeroSaanto::Kiintea) {
        b += char(0);
        return;
    }
    b += char(n->saanto);
    KirjoitaPakattuEtumerkillinen(b, n->k);
    if (n->saanto == NumeroSaanto::RiviPlus) KirjoitaPakattuEtumerkillinen(b, n->rivista);
    if (n->saanto == NumeroSaanto::Lajille) {
        b += char(n->loppuun ? 1 : 0);
        KirjoitaPakattuLuku(b, laji);
    }
}

// Moves `p` past a row's numbering.
void ohitaNumerointi(const char*& p)
{
    const auto saanto = NumeroSaanto(*p++);
    if (saanto == NumeroSaanto::Kiintea) return;
    LuePakattuEtumerkillinen(p);
    if (saanto == NumeroSaanto::RiviPlus) LuePakattuEtumerkillinen(p);
    if (saanto == NumeroSaanto::Lajille) {
        ++p;
        LuePakattuLuku(p);
    }
}

bool onNullTeksti(const PvkArvo& a)
{
    return a.laji == PvkArvo::Laji::Muu && a.muu->typeId() == QMetaType::QString &&
           static_cast<const QString*>(a.muu->constData())->isNull();
}

// A row of typed values: the source line, its numbering, then each field.
// A value of kind Muu goes as its QVariant, which only a growing buffer
// takes (a null text excepted).
template <class Puskuri>
void kirjoitaArvot(Puskuri& b, const PvkArvot& arvot, qint64 lahdeRivi, const RivinNumerointi* n, uint64_t laji,
                   std::string& utf8)
{
    KirjoitaPakattuEtumerkillinen(b, lahdeRivi);
    kirjoitaNumerointi(b, n, laji);
    for (const PvkArvo& a : arvot) {
        switch (a.laji) {
        case PvkArvo::Laji::Null: b += char(Tyhja); break;
        case PvkArvo::Laji::Kokonaisluku:
            b += char(Iso);
            KirjoitaPakattuEtumerkillinen(b, a.kokonais);
            break;
        case PvkArvo::Laji::Sentit:
            b += char(Sentit);
            KirjoitaPakattuEtumerkillinen(b, a.kokonais);
            break;
        case PvkArvo::Laji::Luku:
            b += char(Liukuluku);
            b.append(reinterpret_cast<const char*>(&a.luku), sizeof a.luku);
            break;
        case PvkArvo::Laji::Teksti: kirjoitaUtf8(b, a.teksti); break;
        case PvkArvo::Laji::Muu:
            if (onNullTeksti(a))
                b += char(NullTeksti);
            else if constexpr (std::is_same_v<Puskuri, std::string>)
                kirjoitaArvo(b, *a.muu, utf8);
            break;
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
    std::memcpy(tavut_.Lisaa(tyo_.size()), tyo_.data(), tyo_.size());
}

void PakatutRivit::Lisaa(const PvkRivi& rivi, qint64 lahdeRivi)
{
    tyo_.clear();
    KirjoitaPakattuEtumerkillinen(tyo_, lahdeRivi);
    kirjoitaNumerointi(tyo_, nullptr, 0);
    for (const QVariant& v : rivi) kirjoitaArvo(tyo_, v, utf8_);
    lisaaTyo();
    tahdet_.push_back(TahdellaTaydennetty(rivi[kDebet], true) && TahdellaTaydennetty(rivi[kKredit], true) &&
                      TahdellaTaydennetty(rivi[kTositelaji], false));
}

void PakatutRivit::LisaaArvot(const PvkArvot& arvot, qint64 lahdeRivi, const RivinNumerointi* numerointi)
{
    uint64_t laji = 0;
    if (numerointi && numerointi->saanto != NumeroSaanto::Kiintea) {
        saannollisia_ = true;
        const NumeroSaanto s = numerointi->saanto;
        viittaavia_ = viittaavia_ || s == NumeroSaanto::RiviPlus || s == NumeroSaanto::EdellinenPlus;
        if (s == NumeroSaanto::Lajille || s == NumeroSaanto::Saldotosite) lajilleLoppu_ = alut_.size() + 1;
        if (s == NumeroSaanto::Lajille) {
            if (lajit_.empty() || lajit_.back() != numerointi->laji) lajit_.push_back(numerointi->laji);
            laji = lajit_.size() - 1;
        }
    }
    // A row of numbers and texts (the usual one) is packed in place, in room
    // enough for its longest form; one holding a QVariant is packed aside.
    size_t tila = 4 * kLuvunTila;
    bool muuta = false;
    for (const PvkArvo& a : arvot) {
        muuta = muuta || (a.laji == PvkArvo::Laji::Muu && !onNullTeksti(a));
        tila += 1 + 2 * kLuvunTila + a.teksti.size();
    }
    if (muuta) {
        tyo_.clear();
        kirjoitaArvot(tyo_, arvot, lahdeRivi, numerointi, laji, utf8_);
        lisaaTyo();
    } else {
        alut_.push_back(tavut_.Koko());
        Kursori k{tavut_.Lisaa(tila)};
        kirjoitaArvot(k, arvot, lahdeRivi, numerointi, laji, utf8_);
        tavut_.Lyhenna(size_t(k.p - tavut_.Data()));
    }
    tahdet_.push_back(TahdellaTaydennettyArvo(arvot[kDebet], true) && TahdellaTaydennettyArvo(arvot[kKredit], true) &&
                      TahdellaTaydennettyArvo(arvot[kTositelaji], false));
}

RivinNumerointi PakatutRivit::Numerointi(size_t i) const
{
    RivinNumerointi n;
    const char* p = tavut_.Data() + alut_[i];
    LuePakattuEtumerkillinen(p);
    n.saanto = NumeroSaanto(*p++);
    if (n.saanto == NumeroSaanto::Kiintea) return n;
    n.k = long(LuePakattuEtumerkillinen(p));
    if (n.saanto == NumeroSaanto::RiviPlus) n.rivista = qsizetype(LuePakattuEtumerkillinen(p));
    if (n.saanto == NumeroSaanto::Lajille) {
        n.loppuun = *p++ != 0;
        n.laji = lajit_[size_t(LuePakattuLuku(p))];
    }
    return n;
}

qint64 PakatutRivit::Lue(size_t i, PvkRivi& rivi) const
{
    const char* p = tavut_.Data() + alut_[i];
    const qint64 lahde = LuePakattuEtumerkillinen(p);
    ohitaNumerointi(p);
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
    ohitaNumerointi(p);
    for (int j = 0; j < kPvkKenttia; ++j) arvot[j] = lueArvo(p, muut[j]);
    return lahde;
}

namespace {
const QVariant& nullTeksti()
{
    static const QVariant v = QString();
    return v;
}
}  // namespace

void RivinRakentaja::Teksti(int k, QStringView t, bool nullTeksti_)
{
    if (nullTeksti_) {
        PvkArvo a;
        a.laji = PvkArvo::Laji::Muu;
        a.muu = &nullTeksti();
        arvot_[size_t(k)] = a;
        return;
    }
    std::string& b = tekstit_[size_t(k)];
    TekstinUtf8(t, b);
    arvot_[size_t(k)] = PvkArvo::TekstiArvo(b);
}

void KoodisivultaUtf8(std::string_view tavut, Koodisivu sivu, std::string& kohde)
{
    kohde.clear();
    if (sivu == Koodisivu::Utf8) {
        TekstinUtf8(PuraKoodisivulta(QByteArray(tavut.data(), qsizetype(tavut.size())), sivu), kohde);
        return;
    }
    // Each byte's character as UTF-8, told once for the code page.
    struct Taulu {
        std::array<std::string, 256> merkki;
    };
    static std::array<std::unique_ptr<Taulu>, 8> taulut;
    static std::mutex lukko;
    const size_t s = size_t(sivu) % taulut.size();
    Taulu* t = nullptr;
    {
        std::lock_guard<std::mutex> l(lukko);
        if (!taulut[s]) {
            auto uusi = std::make_unique<Taulu>();
            for (int b = 0; b < 256; ++b) TekstinUtf8(PuraKoodisivulta(QByteArray(1, char(b)), sivu), uusi->merkki[size_t(b)]);
            taulut[s] = std::move(uusi);
        }
        t = taulut[s].get();
    }
    kohde.reserve(tavut.size());
    for (const char c : tavut) kohde += t->merkki[static_cast<unsigned char>(c)];
}

void RivinRakentaja::Koodattu(int k, std::string_view tavut, Koodisivu sivu, int leveys)
{
    std::string& b = tekstit_[size_t(k)];
    KoodisivultaUtf8(tavut, sivu, b);
    if (leveys > 0 && b.size() > size_t(leveys)) {
        // Cut by characters: the bytes of the first `leveys` of them.
        size_t i = 0;
        int merkkeja = 0;
        while (i < b.size() && merkkeja < leveys) {
            const auto c = static_cast<unsigned char>(b[i]);
            const bool ylin = c >= 0xF0;  // a character outside the first plane counts two, as a QString has it
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            merkkeja += ylin ? 2 : 1;
        }
        if (merkkeja > leveys) i -= 4;  // half a pair would be cut: left out
        b.resize(std::min(i, b.size()));
    }
    arvot_[size_t(k)] = PvkArvo::TekstiArvo(b);
}

void RivinRakentaja::Utf8(int k, std::string_view t)
{
    std::string& b = tekstit_[size_t(k)];
    b.assign(t.data(), t.size());
    arvot_[size_t(k)] = PvkArvo::TekstiArvo(b);
}

std::string_view RivinRakentaja::Utf8(int k) const
{
    const PvkArvo& a = arvot_[size_t(k)];
    return a.laji == PvkArvo::Laji::Teksti ? a.teksti : std::string_view();
}

void RivinRakentaja::Kokonaisluku(int k, qint64 n)
{
    PvkArvo a;
    a.laji = PvkArvo::Laji::Kokonaisluku;
    a.kokonais = n;
    arvot_[size_t(k)] = a;
}

void RivinRakentaja::Sentit(int k, qint64 sentit)
{
    PvkArvo a;
    a.laji = PvkArvo::Laji::Sentit;
    a.kokonais = sentit;
    arvot_[size_t(k)] = a;
}

void RivinRakentaja::Luku(int k, double x)
{
    PvkArvo a;
    a.laji = PvkArvo::Laji::Luku;
    a.luku = x;
    arvot_[size_t(k)] = a;
}
