/*
 * Turns account balances into journal rows that share one voucher. Both readers drop accounts
 * outside the chosen range, bring each balance to one signed number, debit plus and credit minus,
 * and let saldorivi choose the side or leave a zero out. The first bad line or missing value ends
 * the reading with an error in place of the batch, so no half-read set of balances is returned.
 */
#include "imports/saldorivit.h"

#include "common/kaksdes.h"
#include "common/sentit.h"
#include "common/tilivalit.h"
#include "common/yleisval.h"
#include "platform/system/koodisivu.h"

#include <QRegularExpression>

namespace {

bool onLuku(const QString& s) { return OnLukuTeksti(s); }

// The balance row of account `tili`; none for a balance 0 to the cent.
std::optional<TuontiRivi> saldorivi(const QString& tili, double saldo, const QString& nimi, const SaldoValinnat& v,
                                    qint64 lahdeRivi)
{
    // Rounded before the test, so 0.004 makes no row, while -12.50 puts the account in credit with
    // 12.50.
    const double s = KaksDes(saldo);
    if (s == 0) return std::nullopt;
    TuontiRivi t;
    t.lahdeRivi = lahdeRivi;
    t.saanto = NumeroSaanto::Saldotosite;
    t.rivi[kPaivamaara] = v.paivamaara;
    t.rivi[kSelite1] = nimi;
    t.rivi[kDebet] = s > 0 ? tili : QStringLiteral("****");
    t.rivi[kKredit] = s > 0 ? QStringLiteral("****") : tili;
    t.rivi[kSumma] = qAbs(s);
    return t;
}

bool valilla(const QString& tili, const SaldoValinnat& v)
{
    return !v.rajaus || OnTilivalillaAlatileineen(tili, v.tilista, v.tiliin);
}

}  // namespace


Lukutulos LueDosSaldot(const QByteArray& tavut, const QString& polku, const SaldoValinnat& v, const Tilinnimi& nimi)
{
    const std::vector<QByteArray> r = TiedostonRivit(tavut);
    auto virhe = [&](qint64 rivi, const QString& syy) -> Lukutulos { return TuontiVirhe{polku, rivi, syy}; };
    Tuontiera era;
    era.lahde = QStringLiteral("DOS-saldotiedosto");
    era.polku = polku;
    era.siivous = Loppusiivous::YlikirjoitaTyhjaVika;
    era.syy = QStringLiteral("pvk dos-saldoista");
    if (r.empty()) return virhe(1, QStringLiteral("tiedosto on tyhjä"));
    // At most nine digits, so the count fits toLongLong and the line index 1 + 2 * i stays in
    // range.
    static const QRegularExpression kokonais(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    const QString eka = PuraKoodisivulta(r[0]);
    if (!kokonais.match(eka).hasMatch()) return virhe(1, QStringLiteral("tilien määrä ei ole kokonaisluku"));
    const qint64 maara = eka.trimmed().toLongLong();
    for (qint64 i = 0; i < maara; ++i) {
        const size_t t = size_t(1 + 2 * i);
        if (t + 1 >= r.size())
            return virhe(qint64(r.size()), QStringLiteral("tiedosto päättyy ennen kuin sen alussa ilmoitetut tilit on luettu"));
        const QString tili = PuraKoodisivulta(r[t]);
        const QString saldo = PuraKoodisivulta(r[t + 1]);
        if (!saldo.trimmed().isEmpty() && !onLuku(saldo))
            return virhe(qint64(t) + 2, QStringLiteral("saldo ei ole luku"));
        if (!valilla(tili, v)) continue;
        if (auto rivi = saldorivi(tili, yleisVal(saldo), nimi ? nimi(tili) : QString(), v, qint64(t) + 1))
            era.rivit.push_back(std::move(*rivi));
    }
    return era;
}

Lukutulos LueLoppusaldot(const std::vector<QVariantList>& tilikartta, const QString& polku, const SaldoValinnat& v)
{
    Tuontiera era;
    era.lahde = QStringLiteral("tilikausi");
    era.polku = polku;
    era.siivous = Loppusiivous::YlikirjoitaTyhjaVika;
    era.syy = QStringLiteral("pvk win-saldoista");
    for (size_t n = 0; n < tilikartta.size(); ++n) {
        const QVariantList& k = tilikartta[n];
        if (k.isEmpty() || k[0].isNull()) continue;
        const QString tili = k[0].toString();
        if (!valilla(tili, v)) continue;
        // Whole cents, so that the month columns add up exactly.
        qint64 sentit = 0;
        for (int i = 6; i < k.size(); ++i) {
            // Reached only for accounts in the range, so a gap elsewhere in the chart doesn't stop
            // the reading.
            if (k[i].isNull()) return TuontiVirhe{polku, qint64(n) + 1, QStringLiteral("tilin %1 saldo puuttuu").arg(tili)};
            const qint64 s = SentitKaksDes(k[i].toDouble());
            // Even columns are debits, odd ones credits: 100.00 and 0.00 opening, then 50.00 and
            // 30.00, give 10000 - 0 + 5000 - 3000 = 12000 cents, a debit of 120.00.
            sentit += i % 2 == 0 ? s : -s;
        }
        if (auto rivi = saldorivi(tili, double(sentit) / 100.0, k.size() > 2 ? k[2].toString() : QString(), v,
                                  qint64(n) + 1))
            era.rivit.push_back(std::move(*rivi));
    }
    return era;
}

int SumeaDosSaldot(const uint8_t* data, size_t koko)
{
    (void)LueDosSaldot(QByteArray(reinterpret_cast<const char*>(data), qsizetype(koko)), QStringLiteral("sumea.sld"),
                       SaldoValinnat{}, nullptr);
    return 0;
}
