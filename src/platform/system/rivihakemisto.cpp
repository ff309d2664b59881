#include "platform/system/rivihakemisto.h"

#include "platform/system/kirjoituskohde.h"

#include "platform/system/lukuvirhe.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kLukupala = qint64(4) << 20;

// Characters (UTF-16 units) of UTF-8 bytes: every byte that starts a
// character, and one more for a character beyond the basic plane.
qint64 Utf8Merkkeja(const char* p, const char* loppu)
{
    qint64 n = 0;
    for (; p < loppu; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

// Drops the CR of every CR LF, in place: one pass, whatever the length.
void IlmanCrLf(QString& t)
{
    QChar* d = t.data();
    const qsizetype n = t.size();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n')) continue;
        d[k++] = d[i];
    }
    t.truncate(k);
}

// A whole number of 7 bits a byte, low bits first, the high bit marking
// that more follow.
char* KirjoitaLuku(char* p, quint64 n)
{
    while (n >= 0x80) {
        *p++ = char(n | 0x80);
        n >>= 7;
    }
    *p++ = char(n);
    return p;
}

quint64 LueLuku(const unsigned char*& p)
{
    quint64 n = 0;
    for (int siirto = 0;; siirto += 7) {
        const unsigned char b = *p++;
        n |= quint64(b & 0x7F) << siirto;
        if (b < 0x80) return n;
    }
}

// Signed as unsigned, small either way: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...
quint64 Siksak(qint64 n) { return (quint64(n) << 1) ^ quint64(n >> 63); }
qint64 Siksakista(quint64 n) { return qint64(n >> 1) ^ -qint64(n & 1); }

}  // namespace

Rivihakemisto::Rivihakemisto(const QString& polku, Koodisivu sivu, bool kesken)
    : polku_(polku), sivu_(sivu), tiedosto_(TarkistettuAvattava(polku)),
      lohkot_(size_t(std::max<qint64>(QFileInfo(polku).size() / 64, 4096))),
      koodit_(size_t(std::max<qint64>(QFileInfo(polku).size() / 16, 4096))), kesken_(kesken)
{
    if (QFileInfo(polku).isDir() || !tiedosto_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        LukuEpaonnistui(polku, tiedosto_.errorString());
    const QByteArray bom = tiedosto_.read(3);
    // A file being written may not hold its first three bytes yet: a printout
    // is written in the code page, without the mark.
    utf8_ = bom.startsWith("\xEF\xBB\xBF");
    seuraavaTavu_ = utf8_ ? 3 : 0;
    indeksoi(!kesken);
}

bool Rivihakemisto::Jatka(bool valmis)
{
    if (!kesken_) return false;
    const qint64 ennen = riveja_;
    const qint64 ennenMerkkeja = Merkkeja();
    kesken_ = !valmis;
    // The end mark is set again after what is read now.
    indeksoi(valmis);
    return riveja_ != ennen || Merkkeja() != ennenMerkkeja;
}

void Rivihakemisto::lisaa(qint64 tavu, qint64 merkki)
{
    const Alku a{tavu, merkki};
    if (riveja_ % kLohko == 0) {
        const Lohko l{a, quint64(koodit_.Koko())};
        std::memcpy(lohkot_.Lisaa(sizeof l), &l, sizeof l);
    } else {
        const qint64 tavuja = tavu - viimeinen_.tavu;
        char* p = koodit_.Lisaa(20);
        p = KirjoitaLuku(p, quint64(tavuja));
        p = KirjoitaLuku(p, Siksak(tavuja - (merkki - viimeinen_.merkki)));
        koodit_.Lyhenna(size_t(p - koodit_.Data()));
    }
    viimeinen_ = a;
    ++riveja_;
}

Rivihakemisto::Alku Rivihakemisto::alku(qint64 rivi) const
{
    if (rivi >= riveja_) return loppu_;
    const Lohko& l = reinterpret_cast<const Lohko*>(lohkot_.Data())[rivi / kLohko];
    Alku a = l.alku;
    const auto* p = reinterpret_cast<const unsigned char*>(koodit_.Data()) + l.koodi;
    for (qint64 k = rivi % kLohko; k > 0; --k) {
        const qint64 tavuja = qint64(LueLuku(p));
        a.tavu += tavuja;
        a.merkki += tavuja - Siksakista(LueLuku(p));
    }
    return a;
}

std::vector<Rivihakemisto::Alku> Rivihakemisto::alut(qint64 ensimmainen, qint64 loppu) const
{
    std::vector<Alku> r;
    r.reserve(size_t(loppu - ensimmainen + 1));
    r.push_back(alku(ensimmainen));
    const unsigned char* p = nullptr;
    for (qint64 i = ensimmainen + 1; i <= loppu; ++i) {
        if (i >= riveja_ || i % kLohko == 0 || !p) {
            r.push_back(alku(i));
            if (i < riveja_) {
                // The steps after this line in its block follow from here on.
                const Lohko& l = reinterpret_cast<const Lohko*>(lohkot_.Data())[i / kLohko];
                p = reinterpret_cast<const unsigned char*>(koodit_.Data()) + l.koodi;
                for (qint64 k = i % kLohko; k > 0; --k) {
                    LueLuku(p);
                    LueLuku(p);
                }
            }
            continue;
        }
        Alku a = r.back();
        const qint64 tavuja = qint64(LueLuku(p));
        a.tavu += tavuja;
        a.merkki += tavuja - Siksakista(LueLuku(p));
        r.push_back(a);
    }
    return r;
}

void Rivihakemisto::indeksoi(bool valmis)
{
    if (riveja_ == 0) lisaa(seuraavaTavu_, 0);
    if (!tiedosto_.seek(seuraavaTavu_)) LukuEpaonnistui(polku_, tiedosto_.errorString());
    qint64 paikka = seuraavaTavu_;  // the file offset of the piece read
    qint64 merkki = seuraavaMerkki_;  // where the current line starts in the text
    qint64 rivilla = 0;           // characters of the current line so far
    char edellinen = 0;           // the byte before the piece
    QByteArray pala(kLukupala, Qt::Uninitialized);
    for (;;) {
        const qint64 n = tiedosto_.read(pala.data(), kLukupala);
        if (n < 0) LukuEpaonnistui(polku_, tiedosto_.errorString());
        if (n == 0) break;
        const char* alku = pala.constData();
        const char* loppu = alku + n;
        for (const char* p = alku; p < loppu;) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(loppu - p)));
            const char* osa = lf ? lf : loppu;
            rivilla += utf8_ ? Utf8Merkkeja(p, osa) : qint64(osa - p);
            if (!lf) break;
            // A CR just before the LF (perhaps the last byte of the piece before) is part of the line end.
            if ((lf > alku ? lf[-1] : edellinen) == '\r') --rivilla;
            pisin_ = std::max(pisin_, rivilla);
            merkki += rivilla + 1;
            lisaa(paikka + (lf - alku) + 1, merkki);
            seuraavaTavu_ = paikka + (lf - alku) + 1;
            seuraavaMerkki_ = merkki;
            rivilla = 0;
            p = lf + 1;
        }
        edellinen = loppu[-1];
        paikka += n;
    }
    if (valmis) {
        pisin_ = std::max(pisin_, rivilla);
        // Where a line after the last would start: the last line's length comes out as for any other.
        loppu_ = {paikka, merkki + rivilla + 1};
    } else {
        // A line still being written is not shown yet: the text ends at the
        // last line feed, with an empty line after it.
        loppu_ = {seuraavaTavu_, seuraavaMerkki_ + 1};
    }
}

qint64 Rivihakemisto::RiviPaikassa(qint64 merkki) const
{
    // The last line whose start is at or before the position: its block
    // first, then the line in the block.
    const Lohko* l = reinterpret_cast<const Lohko*>(lohkot_.Data());
    const qint64 lohkoja = (riveja_ + kLohko - 1) / kLohko;
    const Lohko* b = std::upper_bound(l, l + lohkoja, merkki, [](qint64 m, const Lohko& x) { return m < x.alku.merkki; });
    if (b == l) return 0;
    --b;
    qint64 rivi = (b - l) * kLohko;
    Alku a = b->alku;
    const auto* p = reinterpret_cast<const unsigned char*>(koodit_.Data()) + b->koodi;
    while (rivi + 1 < riveja_ && (rivi + 1) % kLohko != 0) {
        const qint64 tavuja = qint64(LueLuku(p));
        a.merkki += tavuja - Siksakista(LueLuku(p));
        if (a.merkki > merkki) break;
        ++rivi;
    }
    return rivi;
}

QByteArray Rivihakemisto::lue(qint64 alku, qint64 loppu) const
{
    QByteArray tavut;
    if (loppu <= alku) return tavut;
    if (!tiedosto_.seek(alku)) LukuEpaonnistui(polku_, tiedosto_.errorString());
    tavut = tiedosto_.read(loppu - alku);
    if (tiedosto_.error() != QFileDevice::NoError) LukuEpaonnistui(polku_, tiedosto_.errorString());
    return tavut;
}

QString Rivihakemisto::pura(const QByteArray& tavut) const
{
    return utf8_ ? QString::fromUtf8(tavut) : PuraKoodisivulta(tavut, sivu_);
}

QString Rivihakemisto::Rivi(qint64 rivi) const
{
    const QStringList r = Rivit(rivi, 1);
    return r.isEmpty() ? QString() : r.first();
}

QStringList Rivihakemisto::Rivit(qint64 ensimmainen, qint64 maara) const
{
    QStringList rivit;
    ensimmainen = std::max<qint64>(ensimmainen, 0);
    const qint64 loppu = std::min(riveja_, ensimmainen + std::max<qint64>(maara, 0));
    if (loppu <= ensimmainen) return rivit;
    const std::vector<Alku> a0 = alut(ensimmainen, loppu);
    const qint64 alku0 = a0.front().tavu;
    const QByteArray tavut = lue(alku0, a0.back().tavu);
    rivit.reserve(loppu - ensimmainen);
    for (qint64 i = ensimmainen; i < loppu; ++i) {
        qint64 a = a0[size_t(i - ensimmainen)].tavu - alku0;
        qint64 b = std::min<qint64>(a0[size_t(i - ensimmainen) + 1].tavu - alku0, tavut.size());
        if (i + 1 < riveja_ && b > a && tavut[b - 1] == '\n') {
            --b;
            if (b > a && tavut[b - 1] == '\r') --b;
        }
        rivit.append(a < b ? pura(tavut.mid(a, b - a)) : QString());
    }
    return rivit;
}

QString Rivihakemisto::Teksti(qint64 ensimmainen, qint64 loppu) const
{
    ensimmainen = std::max<qint64>(ensimmainen, 0);
    loppu = std::min(loppu, riveja_);
    if (loppu <= ensimmainen) return QString();
    QString t = pura(lue(alku(ensimmainen).tavu, alku(loppu).tavu));
    IlmanCrLf(t);
    return t;
}
