/*
 * Converts between the DOS journal layout and journal rows. After a count line, each row takes six
 * lines: voucher number, date, description, debit, credit and amount. Reading gathers six lines at
 * a time, checks the number and the amount, and packs the row into the batch with its source line.
 * The first fault stops the building of rows but not the counting, so a file that ends in mid-row
 * is reported as such. Writing cuts the fields to fixed widths and can list the vouchers whose
 * number, account or amount was cut.
 */
#include "imports/dospvk.h"

#include "common/luvut.h"
#include "common/yleisval.h"
#include "platform/system/koodisivu.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Accepts one optional sign and 1 to 15 digits with blanks around them. Fifteen digits always fit
// a long long, so the conversion cannot overflow. `arvo` is left untouched on failure.
bool kokonaisluku(const QString& s, long long* arvo)
{
    static const QRegularExpression m(QStringLiteral("^\\s*[-+]?\\d{1,15}\\s*$"));
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 128) ascii = false;
    if (ascii) {
        // The same pattern read by hand for a text of ASCII characters only.
        const auto tyhja = [](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        qsizetype i = 0;
        const qsizetype n = s.size();
        while (i < n && tyhja(s[i].unicode())) ++i;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
        const qsizetype alku = i;
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) ++i;
        // `alku` lies after the sign, so a lone "+" fails and the sign is not counted among the
        // 15.
        if (i == alku || i - alku > 15) return false;
        while (i < n && tyhja(s[i].unicode())) ++i;
        if (i != n) return false;
    } else if (!m.match(s).hasMatch()) {
        return false;
    }
    *arvo = s.trimmed().toLongLong();
    return true;
}

// An amount line: empty, or a number.
bool summaKelpaa(const QString& s) { return s.trimmed().isEmpty() || OnLukuTeksti(s); }

// Positions count from 1: start 5 and length 4 take "5678" from "12345678". A start below 1 gives
// an empty text.
QString osa(const QString& s, int alku, int pituus)
{
    return alku >= 1 ? s.mid(alku - 1, pituus) : QString();
}

// Exactly n characters, cut or padded: "12" becomes "12" and two blanks for n = 4, so the next
// field starts at its column.
QString kiinteaPituus(const QString& s, int n)
{
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

}  // namespace

namespace {

// A voucher number line as kokonaisluku reads it, from its bytes.
bool kokonaislukuTavuista(std::string_view t, long long* arvo)
{
    // Only a line with bytes outside ASCII pays for decoding; the rest are read straight from the
    // bytes.
    if (!AsciiTavut(t)) return kokonaisluku(PuraKoodisivulta(QByteArray(t.data(), qsizetype(t.size())), Koodisivu::Windows1252), arvo);
    const auto n = KokonaislukuAscii(t);
    if (n) *arvo = *n;
    return n.has_value();
}

}  // namespace

Lukutulos LueDosPvk(const QByteArray& tavut, const QString& polku, const DosPvkValinnat& v)
{
    // As a file is read: a leading UTF-8 byte-order mark is not part of its first line.
    return LueDosPvk(TavujenRivit(tavut, tavut.startsWith("\xEF\xBB\xBF") ? 3 : 0), polku, v);
}

Lukutulos LueDosPvk(const Tavurivit& rivit, const QString& polku, const DosPvkValinnat& v)
{
    auto virhe = [&](qint64 rivi, const QString& syy) -> Lukutulos { return TuontiVirhe{polku, rivi, syy}; };
    Tuontiera era;
    era.lahde = QStringLiteral("DOS-päiväkirja");
    era.polku = polku;
    // The file's first voucher number, the base from which renumbered rows are counted.
    long long ensimmainen = 0;
    const auto leveys = [&](int k) { return std::max(0, v.leveydet.value(k + 1)); };
    RivinRakentaja b;
    RivinNumerointi numerointi;
    QByteArray kuvausTavut(30, ' ');
    std::string_view r;
    // The lines of a group of six (the line views last only to the next line).
    std::array<std::string, 6> ryhma;
    qint64 nro = 1;  // the line read last
    // A file without any line gives an empty batch, not an error.
    if (!rivit(r)) return era;  // the count line is not read
    std::optional<TuontiVirhe> ensimmainenVirhe;
    int ryhmassa = 0;
    while (rivit(r)) {
        ++nro;
        // Counting goes on after a fault because the total decides which error is returned.
        // `ryhmassa` stands still from here, so the check after the loop uses `nro` instead.
        if (ensimmainenVirhe) continue;  // the lines only counted on
        ryhma[size_t(ryhmassa)].assign(r.data(), r.size());
        if (++ryhmassa < 6) continue;
        ryhmassa = 0;
        const qint64 alku = nro - 5;  // line number of the group's first line
        long long l1 = 0;
        if (!kokonaislukuTavuista(ryhma[0], &l1)) {
            ensimmainenVirhe = TuontiVirhe{polku, alku, QStringLiteral("tositenumero ei ole kokonaisluku")};
            continue;
        }
        const std::string& l6 = ryhma[5];
        std::optional<qint64> sentit;
        // The quick reading to cents is used only without a currency conversion, which needs the
        // amount as text. When it fails, the decoded text is checked before the line is refused.
        if (v.rahaMuunnos == 0) sentit = SentitAscii(l6);
        QString l6t;
        if (!sentit) {
            l6t = PuraKoodisivulta(QByteArray(l6.data(), qsizetype(l6.size())), Koodisivu::Windows1252);
            if (!summaKelpaa(l6t)) {
                ensimmainenVirhe = TuontiVirhe{polku, alku + 5, QStringLiteral("summa ei ole luku")};
                continue;
            }
        }
        const bool eka = era.pakatut.empty();
        if (eka) ensimmainen = l1;

        b.Tyhjenna();
        // The amount as it stood in the file is saved to the second description before `l6t` is
        // overwritten with the converted one.
        if (v.rahaMuunnos == 2) {
            b.Teksti(kSelite2, l6t + QStringLiteral(" euro"));
            l6t = fe_EuroistaMarkoiksi(l6t);
        } else if (v.rahaMuunnos == 1) {
            b.Teksti(kSelite2, l6t + QStringLiteral(" mk"));
            l6t = fe_MarkoistaEuroiksi(l6t);
        }
        const RivinNumerointi* n = nullptr;
        if (v.lajiAnnettu) {
            b.Teksti(kTositelaji, v.laji);
            // The object is reused from row to row, so it is reset to drop the previous row's
            // rule.
            numerointi = RivinNumerointi{};
            if (eka) {
                numerointi.saanto = NumeroSaanto::Lajille;
                numerointi.laji = v.laji;
                numerointi.loppuun = v.loppuun;
            } else {
                numerointi.saanto = NumeroSaanto::EnsimmainenPlus;
                // Keeps the file's spacing: numbers 100, 100 and 101 give 0, 0 and 1, so rows of
                // one voucher still share a number.
                numerointi.k = long(l1 - ensimmainen);
            }
            n = &numerointi;
        } else if (v.tosnoMuutetaan) {
            // Shifts the numbers by a constant: with a new start of 500, 100 becomes 500 and 101
            // becomes 501.
            b.Kokonaisluku(kTositenumero, qint64(l1 + (v.tosnoAlkaa - ensimmainen)));
        } else {
            b.Kokonaisluku(kTositenumero, qint64(l1));
        }
        b.Koodattu(kPaivamaara, ryhma[1], Koodisivu::Windows1252, leveys(kPaivamaara));
        // The description is read into 30 bytes, then decoded.
        kuvausTavut.fill(' ');
        // Copies no more than the line holds; the blanks filled in before it clear the previous
        // row's text and keep the length at 30.
        std::memcpy(kuvausTavut.data(), ryhma[2].data(), std::min<size_t>(30, ryhma[2].size()));
        const QString kuvaus = PuraKoodisivulta(kuvausTavut, Koodisivu::Dos850);
        const auto pala = [&](int k, const QString& t) {
            const int w = leveys(k);
            b.Teksti(k, w > 0 ? t.left(w) : t);
        };
        if (v.kpAlku != 0 && v.kpPituus != 0) {
            const QString kp = osa(kuvaus, v.kpAlku, v.kpPituus);
            if (!kp.isEmpty()) pala(kKustannuspaikka, kp);
        }
        if (v.laskuAlku != 0 && v.laskuPituus != 0) {
            const QString lasku = osa(kuvaus, v.laskuAlku, v.laskuPituus);
            if (!lasku.isEmpty()) pala(kLaskunnumero, lasku);
        }
        // The text starts after the two lengths together, whatever their start positions: 4 and 4
        // leave the description from the ninth character on.
        pala(kSelite1, kuvaus.mid(qMax(0, v.kpPituus + v.laskuPituus)));
        b.Koodattu(kDebet, ryhma[3], Koodisivu::Windows1252);
        b.Koodattu(kKredit, ryhma[4], Koodisivu::Windows1252);
        if (sentit) {
            b.Sentit(kSumma, *sentit);
        } else {
            b.Luku(kSumma, yleisVal(l6t));
        }
        // `n` is null when the voucher number is already among the row's values.
        era.pakatut.LisaaArvot(b.Arvot(), alku, n);
    }
    // The count: whole groups of six after line 1, told before any line's own fault.
    if (ryhmassa != 0 || (ensimmainenVirhe && (nro - 1) % 6 != 0))
        return virhe(nro, QStringLiteral("tiedosto päättyy kesken tositerivin"));
    if (ensimmainenVirhe) return *ensimmainenVirhe;
    return era;
}

QByteArray KirjoitaDosPvk(const std::vector<PvkRivi>& rivit, int w1, int w2, QStringList* katkaistut)
{
    auto katkaistu = [&](const QVariant& nro, const QString& mika) {
        if (katkaistut) katkaistut->append(QStringLiteral("Tosite %1: %2").arg(nro.toString(), mika));
    };
    const QByteArray crlf("\r\n");
    // The count line starts with a blank.
    QByteArray ulos = " " + QByteArray::number(qulonglong(rivit.size())) + crlf;
    for (const PvkRivi& p : rivit) {
        // Voucher number: at least four digits, cut to five characters.
        QString nro;
        if (!p[kTositenumero].isNull() && !p[kTositenumero].toString().isEmpty()) {
            const long long n = p[kTositenumero].toLongLong();
            // Pads to four digits with the sign outside them: 7 gives "0007" and -7 gives "-0007",
            // which still fits in five characters. 123456 is cut to "12345" and listed.
            nro = QStringLiteral("%1%2").arg(n < 0 ? QStringLiteral("-") : QString())
                      .arg(qAbs(n), 4, 10, QLatin1Char('0'));
            if (nro.size() > 5) {
                katkaistu(p[kTositenumero], QStringLiteral("tositenumero katkaistu"));
                nro = nro.left(5);
            }
        }
        ulos += Koodaa(nro) + crlf;
        ulos += Koodaa(p[kPaivamaara].toString()) + crlf;

        QString kuvaus;
        if (w1 > 0) kuvaus += kiinteaPituus(p[kKustannuspaikka].toString(), w1);
        if (w2 > 0) kuvaus += kiinteaPituus(p[kLaskunnumero].toString(), w2);
        if (!p[kSelite1].isNull() && !p[kSelite1].toString().isEmpty())
            kuvaus += kiinteaPituus(p[kSelite1].toString(), 30);
        // The codes come first and take room from the text: widths 4 and 4 leave 19 of the 27
        // characters.
        ulos += Koodaa(kuvaus.left(27), Koodisivu::Dos850) + crlf;

        for (int k : {int(kDebet), int(kKredit)}) {
            const QString tili = p[k].toString();
            if (tili.size() > 5) katkaistu(p[kTositenumero], QStringLiteral("tili %1 katkaistu").arg(tili));
            ulos += Koodaa(tili.left(5)) + crlf;
        }

        QString summa;
        // A missing amount is written as an empty line, which the reader accepts, so the group
        // keeps its six lines.
        if (!p[kSumma].isNull() && !p[kSumma].toString().trimmed().isEmpty()) {
            summa = RahaTeksti(fe_yleisvalVariant(p[kSumma]));
            if (summa.size() > 15) {
                katkaistu(p[kTositenumero], QStringLiteral("summa katkaistu"));
                summa = summa.left(15);
            }
        }
        ulos += Koodaa(summa) + crlf;
    }
    return ulos;
}

// Runs the reader on arbitrary bytes with both cuts of the description switched on, characters 1
// to 4 and 5 to 8, and drops the result.
int SumeaDosPvk(const uint8_t* data, size_t koko)
{
    DosPvkValinnat v;
    v.kpAlku = 1;
    v.kpPituus = 4;
    v.laskuAlku = 5;
    v.laskuPituus = 4;
    (void)LueDosPvk(QByteArray(reinterpret_cast<const char*>(data), qsizetype(koko)), QStringLiteral("sumea.pvk"), v);
    return 0;
}
