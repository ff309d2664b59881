/*
 * Cuts each line of a fixed-width file into journal fields by byte position and packs the rows
 * into one import batch. A line of printable ASCII is read straight into a row builder that is
 * reused from line to line. Any other line, or one with a number that way does not take, goes
 * through MuunPvkRivi, which decodes the texts and words the error. Both ways have to give the
 * same values, so a changed field rule belongs in both. The first line that does not read ends the
 * import with its line number and no batch.
 */
#include "imports/muunpvk.h"

#include "common/merkistot.h"
#include "common/yleisval.h"
#include "platform/system/koodisivu.h"

#include <QRegularExpression>

namespace {

// Positions count from 1: start 6 and length 10 take the bytes at offsets 5 to 14. A line ending
// inside the piece gives what is left of it, and one ending before it gives an empty piece.
QByteArray pala(const QByteArray& rivi, int alku, int pituus)
{
    return alku > rivi.size() ? QByteArray() : rivi.mid(alku - 1, pituus);
}

// Leading and trailing blanks away (only the blank character counts).
QString ilmanTyhjia(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

QByteArray ilmanTyhjia(const QByteArray& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

// With `dos` the trimmed piece is cut to 30 bytes before decoding, whatever its length in the
// layout, and the padding added to shorter ones is trimmed away again afterwards. The UTF-8 step
// works on the already decoded text, so it comes last.
QString teksti(const QByteArray& tavut, const MuunPvkAsettelu& a)
{
    QString t;
    if (a.dos)
        t = ilmanTyhjia(PuraKoodisivulta(ilmanTyhjia(tavut).left(30).leftJustified(30, ' '), Koodisivu::Dos850));
    else
        t = KahdeksanBittisena(ilmanTyhjia(tavut));
    if (a.utf8) t = fe_PuraUtf8JosOn(t);
    return t;
}

}  // namespace

std::variant<PvkRivi, QString> MuunPvkRivi(const QByteArray& rivi, const MuunPvkAsettelu& a)
{
    PvkRivi p;
    for (int k = 0; k < kPvkKenttia; ++k) {
        if (!a.Mukana(k)) continue;
        const QByteArray osa = pala(rivi, a.alku[k], a.pituus[k]);
        if (k == kTositenumero) {
            // At most 15 digits, so that toLongLong below cannot overflow. A blank piece skips the
            // check and becomes 0.
            static const QRegularExpression kokonais(QStringLiteral("^\\s*[-+]?\\d{1,15}\\s*$"));
            const QString t = KahdeksanBittisena(osa);
            if (!t.trimmed().isEmpty() && !kokonais.match(t).hasMatch())
                return QStringLiteral("tositenumero \"%1\" ei ole kokonaisluku").arg(t.trimmed());
            p[k] = t.trimmed().toLongLong();
        } else if (k == kSumma) {
            const QString t = KahdeksanBittisena(osa);
            if (!t.trimmed().isEmpty() && !OnLukuTeksti(t))
                return QStringLiteral("summa \"%1\" ei ole luku").arg(t.trimmed());
            p[k] = yleisVal(t);
        } else if (k == kTunniste) {
            p[k] = KahdeksanBittisena(osa.left(1));
        } else {
            QString t = teksti(osa, a);
            // The sizes go by field number, one above the ordinal; value() gives 0 past the end of
            // the list, which means no cut.
            if (const int n = a.leveydet.value(k + 1); n > 0) t = t.left(n);
            p[k] = t;
        }
    }
    return p;
}

// One unreadable number makes the whole line show as raw pieces, since MuunPvkRivi then returns no
// row at all.
QStringList MuunPvkNaytto(const QByteArray& rivi, const MuunPvkAsettelu& a)
{
    QStringList l;
    const auto r = MuunPvkRivi(rivi, a);
    for (int k = 0; k < kPvkKenttia; ++k) {
        if (!a.Mukana(k)) {
            l << QString();
        } else if (const PvkRivi* p = std::get_if<PvkRivi>(&r)) {
            // Fifteen significant digits show the longest accepted voucher number in full instead
            // of with an exponent.
            l << ((k == kTositenumero || k == kSumma) ? QString::number((*p)[k].toDouble(), 'g', 15)
                                                      : (*p)[k].toString());
        } else {
            // A piece that does not read shows as it stands.
            l << KahdeksanBittisena(pala(rivi, a.alku[k], a.pituus[k]));
        }
    }
    return l;
}

namespace {

// Printable ASCII alone, which every decoding of the reader keeps as it is.
bool tulostettava(std::string_view t)
{
    // Bytes from 0x80 up fail either way: they are negative where char is signed and above 0x7E
    // where it is not. A tab fails too.
    for (const char c : t)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

std::string_view palaTavuista(std::string_view rivi, int alku, int pituus)
{
    // substr throws when the start is past the end, so a short line has to be caught first.
    if (alku > int(rivi.size())) return {};
    return rivi.substr(size_t(alku - 1), size_t(pituus));
}

std::string_view ilmanTyhjiaTavuista(std::string_view t)
{
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// A line of printable ASCII into `b` as MuunPvkRivi reads it; false when a
// number or amount piece does not read (MuunPvkRivi then tells why).
bool asciiRivi(std::string_view rivi, const MuunPvkAsettelu& a, RivinRakentaja& b)
{
    b.Tyhjenna();
    for (int k = 0; k < kPvkKenttia; ++k) {
        if (!a.Mukana(k)) continue;
        const std::string_view osa = palaTavuista(rivi, a.alku[k], a.pituus[k]);
        if (k == kTositenumero) {
            if (ilmanTyhjiaTavuista(osa).empty()) {
                b.Kokonaisluku(k, 0);
                continue;
            }
            const auto n = KokonaislukuAscii(osa);
            // Not yet an error for the user: MuunPvkRivi reads the line again and decides.
            if (!n) return false;
            b.Kokonaisluku(k, *n);
        } else if (k == kSumma) {
            if (const auto s = SentitAscii(osa)) {
                b.Sentit(k, *s);
                continue;
            }
            const QString t = QString::fromLatin1(osa.data(), qsizetype(osa.size()));
            if (!t.trimmed().isEmpty() && !OnLukuTeksti(t)) return false;
            b.Luku(k, yleisVal(t));
        } else if (k == kTunniste) {
            b.Utf8(k, osa.substr(0, 1));
        } else {
            std::string_view t = ilmanTyhjiaTavuista(osa);
            // The second trim is for a cut that lands just after a blank inside the text.
            if (a.dos) t = ilmanTyhjiaTavuista(t.substr(0, 30));
            // In ASCII a byte is a character, so this cuts where the character cut of MuunPvkRivi
            // does.
            if (const int n = a.leveydet.value(k + 1); n > 0) t = t.substr(0, size_t(n));
            b.Utf8(k, t);
        }
    }
    return true;
}

}  // namespace

Lukutulos LueMuunPvk(const QByteArray& tavut, const QString& polku, const MuunPvkAsettelu& a)
{
    // As a file is read: a leading UTF-8 byte-order mark is not part of its first line.
    return LueMuunPvk(TavujenRivit(tavut, tavut.startsWith("\xEF\xBB\xBF") ? 3 : 0), polku, a);
}

Lukutulos LueMuunPvk(const Tavurivit& rivit, const QString& polku, const MuunPvkAsettelu& a)
{
    Tuontiera era;
    era.lahde = QStringLiteral("muu päiväkirja");
    era.polku = polku;
    era.tahdet = true;
    RivinRakentaja b;
    std::string_view r;
    qint64 nro = 0;
    while (rivit(r)) {
        ++nro;
        if (!tulostettava(r) || !asciiRivi(r, a, b)) {
            // Any other line as the text way reads it.
            auto rivi = MuunPvkRivi(QByteArray(r.data(), qsizetype(r.size())), a);
            if (QString* syy = std::get_if<QString>(&rivi)) return TuontiVirhe{polku, nro, *syy};
            const PvkRivi& p = std::get<PvkRivi>(rivi);
            // A failed asciiRivi may have filled some of the fields already.
            b.Tyhjenna();
            for (int k = 0; k < kPvkKenttia; ++k) {
                const QVariant& x = p[k];
                switch (x.typeId()) {
                case QMetaType::UnknownType: break;
                case QMetaType::QString: b.Teksti(k, *static_cast<const QString*>(x.constData())); break;
                case QMetaType::Double: b.Luku(k, x.toDouble()); break;
                default: b.Kokonaisluku(k, x.toLongLong()); break;
                }
            }
        }
        // The builder's texts are views into its own buffers, which the next line overwrites, so
        // the row is packed before reading on.
        era.pakatut.LisaaArvot(b.Arvot(), nro);
    }
    return era;
}

int SumeaMuunPvk(const uint8_t* data, size_t koko)
{
    MuunPvkAsettelu a;
    // The fields lie end to end: each start is the previous start plus its length, as 28 + 30 =
    // 58, and a full line is 95 bytes.
    const int alku[kPvkKenttia] = {1, 6, 16, 18, 22, 28, 58, 70, 75, 80, 95};
    const int pituus[kPvkKenttia] = {5, 10, 2, 4, 6, 30, 12, 5, 5, 15, 1};
    for (int k = 0; k < kPvkKenttia; ++k) {
        a.alku[k] = alku[k];
        a.pituus[k] = pituus[k];
    }
    // The parity of the input size picks the decoding, so inputs reach both branches of the text
    // reading.
    a.dos = koko % 2 == 0;
    a.utf8 = true;
    (void)LueMuunPvk(QByteArray(reinterpret_cast<const char*>(data), qsizetype(koko)), QStringLiteral("sumea.txt"), a);
    return 0;
}
