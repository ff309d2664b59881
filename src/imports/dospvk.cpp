#include "imports/dospvk.h"

#include "common/luvut.h"
#include "common/yleisval.h"
#include "platform/system/koodisivu.h"

#include <QRegularExpression>

namespace {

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

QString osa(const QString& s, int alku, int pituus)
{
    return alku >= 1 ? s.mid(alku - 1, pituus) : QString();
}

QString kiinteaPituus(const QString& s, int n)
{
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

}  // namespace

Lukutulos LueDosPvk(const QByteArray& tavut, const QString& polku, const DosPvkValinnat& v)
{
    const std::vector<QByteArray> r = TiedostonRivit(tavut);
    auto virhe = [&](qint64 rivi, const QString& syy) -> Lukutulos { return TuontiVirhe{polku, rivi, syy}; };
    // The count pass: whole groups of six after line 1, before anything is read.
    if (r.size() > 1 && (r.size() - 1) % 6 != 0)
        return virhe(qint64(r.size()), QStringLiteral("tiedosto päättyy kesken tositerivin"));

    Tuontiera era;
    era.rivit.reserve(r.size() / 6);
    era.lahde = QStringLiteral("DOS-päiväkirja");
    era.polku = polku;
    long long ensimmainen = 0;
    for (size_t i = 1; i + 5 < r.size(); i += 6) {
        const qint64 nro = qint64(i) + 1;  // line number of the group's first line
        long long l1 = 0;
        const QString t1 = Pura(r[i], Koodisivu::Windows1252);
        if (!kokonaisluku(t1, &l1)) return virhe(nro, QStringLiteral("tositenumero ei ole kokonaisluku"));
        QString l6 = Pura(r[i + 5], Koodisivu::Windows1252);
        if (!summaKelpaa(l6)) return virhe(nro + 5, QStringLiteral("summa ei ole luku"));
        if (i == 1) ensimmainen = l1;

        QString selite2;
        if (v.rahaMuunnos == 2) {
            selite2 = l6 + QStringLiteral(" euro");
            l6 = fe_EuroistaMarkoiksi(l6);
        } else if (v.rahaMuunnos == 1) {
            selite2 = l6 + QStringLiteral(" mk");
            l6 = fe_MarkoistaEuroiksi(l6);
        }

        TuontiRivi tr;
        tr.lahdeRivi = nro;
        PvkRivi& p = tr.rivi;
        if (v.lajiAnnettu) {
            p[kTositelaji] = v.laji;
            if (i == 1) {
                tr.saanto = NumeroSaanto::Lajille;
                tr.laji = v.laji;
                tr.loppuun = v.loppuun;
            } else {
                tr.saanto = NumeroSaanto::EnsimmainenPlus;
                tr.k = long(l1 - ensimmainen);
            }
        } else if (v.tosnoMuutetaan) {
            p[kTositenumero] = qint64(l1 + (v.tosnoAlkaa - ensimmainen));
        } else {
            p[kTositenumero] = qint64(l1);
        }
        p[kPaivamaara] = Pura(r[i + 1], Koodisivu::Windows1252);
        // The description is read into 30 bytes, then decoded.
        const QString kuvaus = Pura(r[i + 2].left(30).leftJustified(30, ' '), Koodisivu::Dos850);
        if (v.kpAlku != 0 && v.kpPituus != 0) {
            const QString kp = osa(kuvaus, v.kpAlku, v.kpPituus);
            if (!kp.isEmpty()) p[kKustannuspaikka] = kp;
        }
        if (v.laskuAlku != 0 && v.laskuPituus != 0) {
            const QString lasku = osa(kuvaus, v.laskuAlku, v.laskuPituus);
            if (!lasku.isEmpty()) p[kLaskunnumero] = lasku;
        }
        p[kSelite1] = kuvaus.mid(qMax(0, v.kpPituus + v.laskuPituus));
        if (!selite2.isEmpty()) p[kSelite2] = selite2;
        p[kDebet] = Pura(r[i + 3], Koodisivu::Windows1252);
        p[kKredit] = Pura(r[i + 4], Koodisivu::Windows1252);
        p[kSumma] = yleisVal(l6);
        for (int k : {int(kPaivamaara), int(kKustannuspaikka), int(kLaskunnumero), int(kSelite1)})
            if (const int n = v.leveydet.value(k + 1); n > 0 && !p[k].isNull()) p[k] = p[k].toString().left(n);
        era.rivit.push_back(std::move(tr));
    }
    return era;
}

QByteArray KirjoitaDosPvk(const std::vector<PvkRivi>& rivit, int w1, int w2, QStringList* katkaistut)
{
    auto katkaistu = [&](const QVariant& nro, const QString& mika) {
        if (katkaistut) katkaistut->append(QStringLiteral("Tosite %1: %2").arg(nro.toString(), mika));
    };
    const QByteArray crlf("\r\n");
    QByteArray ulos = " " + QByteArray::number(qulonglong(rivit.size())) + crlf;
    for (const PvkRivi& p : rivit) {
        // Voucher number: at least four digits, cut to five characters.
        QString nro;
        if (!p[kTositenumero].isNull() && !p[kTositenumero].toString().isEmpty()) {
            const long long n = p[kTositenumero].toLongLong();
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
        ulos += Koodaa(kuvaus.left(27), Koodisivu::Dos850) + crlf;

        for (int k : {int(kDebet), int(kKredit)}) {
            const QString tili = p[k].toString();
            if (tili.size() > 5) katkaistu(p[kTositenumero], QStringLiteral("tili %1 katkaistu").arg(tili));
            ulos += Koodaa(tili.left(5)) + crlf;
        }

        QString summa;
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
