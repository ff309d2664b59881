/*
 * Turns the account balances of a tax period into the numbered figures of the return.
 * LaskeKausiveroLuvut first has KausiveroKantaryhmat decide which MA codes belong to groups
 * 301-303, then reads the VAT-coded accounts and two sets of balances for them, and one helper
 * sums every figure from those sets. Figure 308 is put together from figures already stored, so it
 * has to come after them. The database is only read; warnings go to the caller's list and the
 * calculation carries on.
 */
#include "vatreturn/kausiveroluvut.h"

#include "common/kaksdes.h"
#include "common/sentit.h"
#include "platform/db/tietokanta.h"
#include "vat/alvsaldot.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

struct Tili {
    QString numero;
    QString koodi;  // upper case, trimmed
};

// Groups of domestic sales tax by rate code.
int nimettyRyhma(const QString& koodi)
{
    // The lookup is exact, so callers pass the code trimmed, and 0 means "not a named code". The
    // codes must match the list in KausiveroKantaryhmat: one added only here would count as named
    // there but be summed into no group.
    static const QHash<QString, int> ryhmat = {{"255", 301}, {"24", 301}, {"23", 301}, {"22", 301}, {"17", 302}, {"14", 302},
                                               {"13", 302},  {"12", 302}, {"10", 303}, {"9", 303},  {"8", 303}};
    return ryhmat.value(koodi, 0);
}

// The limits are tested from the highest down, so a lower bound is enough for each: 13.5 fails the
// first test, passes the second and gives 302. Below 8 the rate has no group.
int ryhmaProsentille(double p)
{
    if (p >= 20) return 301;
    if (p >= 12) return 302;
    if (p >= 8) return 303;
    return 0;
}

// LaskeKausiveroTiedot recognises these warnings by their "PULMA:" beginning and words them anew,
// so the prefix cannot change here alone.
QString varoitusAlku(const QString& vuosi)
{
    return QStringLiteral("PULMA: Kohdevuosi on ") + vuosi + QStringLiteral(", mutta olet kirjannut 1.1.2018 jälkeisen mallin mukaisia\n");
}

}  // namespace

std::vector<std::pair<int, QStringList>> KausiveroKantaryhmat(Tietokanta& avoin)
{
    // An array, because the order of the codes within a group is part of the result and a QHash
    // keeps none.
    static const std::pair<const char*, int> nimetyt[] = {{"255", 301}, {"24", 301}, {"23", 301}, {"22", 301},
                                                          {"17", 302},  {"14", 302}, {"13", 302}, {"12", 302},
                                                          {"10", 303},  {"9", 303},  {"8", 303}};
    // The maps sort by group number, so the order in which groups first appear is kept separately
    // in `jarjestys`.
    std::map<int, QStringList> nimetytRyhmat, muut;
    std::vector<int> jarjestys;
    QSet<QString> taulukossa;  // rate codes of the table, upper case
    const QString rivit = avoin.OnkoRivijarjestys(QStringLiteral("ALVkannat")) ? kRivijarjestys : QStringLiteral("rowid");
    for (const QVariantList& r :
         avoin.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY %1").arg(rivit))) {
        if (r[0].isNull()) break;
        const QString koodi = r[0].toString().trimmed().toUpper();
        taulukossa.insert(koodi);
        // A named code goes to its own group whatever percentage its row holds. An unnamed code
        // without a percentage gets 0 and joins nothing.
        const int ryhma = nimettyRyhma(koodi) ? nimettyRyhma(koodi) : r[1].isNull() ? 0 : ryhmaProsentille(r[1].toDouble());
        if (ryhma && std::find(jarjestys.begin(), jarjestys.end(), ryhma) == jarjestys.end()) jarjestys.push_back(ryhma);
        if (const int nimetty = nimettyRyhma(koodi)) {
            QStringList& s = nimetytRyhmat[nimetty];
            // The first named code brings in the whole group: a table holding just 255 still gives
            // MA255, MA24, MA23 and MA22. When 24 follows, the list is no longer empty and nothing
            // is added twice.
            if (s.isEmpty())
                for (const auto& [k, g] : nimetyt)
                    if (g == nimetty) s << QStringLiteral("MA") + QString::fromLatin1(k);
        } else if (!r[1].isNull()) {
            if (const int g = ryhmaProsentille(r[1].toDouble()); g && !muut[g].contains(QStringLiteral("MA") + koodi))
                muut[g] << QStringLiteral("MA") + koodi;
        }
    }
    // VAT booked on an account whose code names a rate the table does not
    // hold (a rate of an earlier year, a correction of an old sale) counts in
    // that rate's group too, so no VAT the books owe drops out of the return.
    QSet<QString> ryhmissa;
    for (const auto& [g, koodit] : nimetytRyhmat) ryhmissa.unite(QSet<QString>(koodit.begin(), koodit.end()));
    for (const auto& [g, koodit] : muut) ryhmissa.unite(QSet<QString>(koodit.begin(), koodit.end()));
    std::map<int, QStringList> kartasta;
    for (const QVariantList& r : avoin.Rivit(QStringLiteral(
             "SELECT DISTINCT UPPER(TRIM(ALVtunnus)) FROM Tilikartta "
             "WHERE UPPER(SUBSTR(TRIM(IFNULL(ALVtunnus, '')), 1, 2)) = 'MA' ORDER BY 1"))) {
        const QString tunnus = r[0].toString();
        const QString koodi = tunnus.mid(2);
        // The table has precedence over the code's name: a code it lists is left out here even
        // when its percentage put it in no group.
        if (ryhmissa.contains(tunnus) || taulukossa.contains(koodi)) continue;
        if (const int g = AlvKoodinRyhma(koodi)) kartasta[g] << tunnus;
    }
    for (const auto& [g, koodit] : kartasta) {
        if (std::find(jarjestys.begin(), jarjestys.end(), g) == jarjestys.end()) jarjestys.push_back(g);
        muut[g] << koodit;
    }
    std::vector<std::pair<int, QStringList>> ryhmat;
    // Indexing a map with a missing group gives an empty list, so a group with only one kind of
    // code needs no special case.
    for (int g : jarjestys) ryhmat.emplace_back(g, nimetytRyhmat[g] + muut[g]);
    return ryhmat;
}

int AlvKoodinRyhma(const QString& koodi)
{
    if (const int g = nimettyRyhma(koodi)) return g;
    if (koodi.isEmpty() || koodi.size() > 3) return 0;
    // Checking each character refuses signs and decimal marks; toInt alone would accept "-5". The
    // length matters below: "10" is read as 10 %, and so is "100", as 100 / 10.
    for (const QChar c : koodi)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    // "24" is 24 %, "255" 25,5 % and "135" 13,5 %.
    return ryhmaProsentille(koodi.size() == 3 ? koodi.toInt() / 10.0 : koodi.toInt());
}

KausiveroLuvut LaskeKausiveroLuvut(Tietokanta& avoin, const KausiveroKausi& kausi, const std::array<double, 3>& huojennus,
                                   QStringList& varoitukset)
{
    KausiveroLuvut l;
    // A year that is not a number becomes 0 and follows the rules of the oldest years.
    const int vuosi = kausi.vuosi.trimmed().toInt();

    std::map<int, QSet<QString>> ryhmanKoodit;  // group -> MA codes summed into it
    for (const auto& [g, koodit] : KausiveroKantaryhmat(avoin))
        ryhmanKoodit[g] = QSet<QString>(koodit.begin(), koodit.end());

    // The VAT-coded accounts of the open chart.
    std::vector<Tili> tilit;
    QStringList numerot;
    for (const QVariantList& r : avoin.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta "
                                                           "WHERE TRIM(IFNULL(ALVtunnus, '')) <> '' ORDER BY Tilinumero"))) {
        // Both lists must receive the same accounts: `summa` looks up every entry of `tilit` with
        // at(), which throws when the number is missing from the balances.
        tilit.push_back({r[0].toString(), r[1].toString().trimmed().toUpper()});
        numerot << r[0].toString();
    }
    QStringList puuttuvat;
    const auto vero = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanLaskelmia, &puuttuvat);
    const auto pohja = alvsaldot::KausiveroSaldot(numerot, alvsaldot::Rajaus::IlmanAutomaatteja, &puuttuvat);

    // Sum in cents over the accounts whose code is one of `koodit` or begins
    // with one of the two-letter `alut`.
    auto summa = [&](const std::map<QString, double>& saldot, const QSet<QString>& koodit, const QStringList& alut = {}) {
        // Each balance is turned into cents before it is added, so no floating-point error builds
        // up. An account matching both a code and a prefix is still added once.
        qint64 s = 0;
        for (const Tili& t : tilit) {
            bool osuu = koodit.contains(t.koodi);
            for (const QString& a : alut) osuu = osuu || t.koodi.startsWith(a);
            if (osuu) s += SentitSuoraan(saldot.at(t.numero));
        }
        return s;
    };
    auto eur = [](qint64 c) { return double(c) / 100.0; };

    // The sign is turned, so a balance of -240.00 is reported as 240.00. A group that is missing
    // stays at 0.
    for (int g : {301, 302, 303})
        if (ryhmanKoodit.count(g)) l[g] = eur(-summa(vero, ryhmanKoodit[g]));

    const qint64 tu = summa(pohja, {}, {QStringLiteral("TU")});
    l.TU = eur(tu);
    if (vuosi < 2018 && tu != 0)
        varoitukset << varoitusAlku(kausi.vuosi) + QStringLiteral("tavaroiden maahantuonteja EU:n ulkopuolelta");
    // The tax is kept in `TS` for every year because 308 counts it in every year; 304 gets it only
    // from 2018.
    const qint64 ts = -summa(vero, {QStringLiteral("TS")});
    l.TS = KaksDes(eur(ts));
    if (vuosi >= 2018) {
        l[304] = l.TS;
        l.raportoi304 = true;
    } else if (ts != 0) {
        varoitukset << varoitusAlku(kausi.vuosi) + QStringLiteral("arvonlisäveroja tavaroiden maahantuonneista EU:n ulkopuolelta");
    }
    l[305] = KaksDes(eur(-summa(vero, {QStringLiteral("YS")})));
    l[306] = KaksDes(eur(-summa(vero, {QStringLiteral("PS")})));
    l[307] = KaksDes(eur(summa(vero, {QStringLiteral("YV"), QStringLiteral("PV"), QStringLiteral("RV"), QStringLiteral("TV")},
                               {QStringLiteral("OA")})));
    l[309] = eur(-summa(pohja, {QStringLiteral("NO"), QStringLiteral("MU")}));
    // Figure 310 has two sources: the VM accounts up to 2010 and the TU sum from 2018. From 2011
    // to 2017 it stays 0.
    if (vuosi <= 2010)
        l[310] = eur(-summa(pohja, {QStringLiteral("VM")}));
    else if (vuosi >= 2018)
        l[310] = l.TU;
    l[311] = eur(-summa(pohja, {QStringLiteral("YM")}));
    l[312] = eur(-summa(pohja, {QStringLiteral("PM")}));
    l[313] = eur(summa(pohja, {}, {QStringLiteral("YH")}));
    l[314] = eur(summa(pohja, {}, {QStringLiteral("PH")}));
    l[315] = huojennus[0];
    l[316] = huojennus[1];
    l[317] = huojennus[2];

    const bool rakennus = OnkoRakPalvKaannAlvKohdekausi(kausi.vuosi, kausi.numero, QString(kausi.tyyppi));
    const QString rVaroitus = QStringLiteral("VAROITUS!\nRakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011.\n"
                                             "Silti Sinulla on kirjauksia R-tileille.\n"
                                             "Korjaa viimeisen tositerivin päivämäärä tai muuta tiliöintejä.");
    l.RS = KaksDes(eur(-summa(vero, {QStringLiteral("RS")})));
    l[318] = l.RS;
    l[319] = eur(-summa(pohja, {QStringLiteral("RM")}));
    l[320] = eur(summa(pohja, {}, {QStringLiteral("RH")}));
    bool* raportoi[] = {&l.raportoi318, &l.raportoi319, &l.raportoi320};
    // The amounts stay in the figures outside the construction period too; only the flags go off.
    // The limit 0.009 lies under one cent, so a sum of a single cent already warns.
    for (int i = 0; i < 3; ++i) {
        *raportoi[i] = rakennus;
        if (!rakennus && std::fabs(l[318 + i]) > 0.009) varoitukset << rVaroitus;
    }

    // With 240.00 in 301, 100.00 in 307, a relief of 20.00 in 317 and the rest zero, this gives
    // 120.00. A negative result is tax to be refunded.
    l[308] = KaksDes(l[301] + l[302] + l[303] + l.TS + l[305] + l[306] + l.RS - l[307] - l[317]);

    if (!puuttuvat.isEmpty())
        varoitukset << QStringLiteral("Tili puuttuu valitun tilikauden tilikartasta, sen saldoksi on luettu 0: ") +
                           puuttuvat.join(QStringLiteral(", "));

    // All zero: the values as computed, not rounded any further.
    const bool vuosi310 = vuosi <= 2010 || vuosi >= 2018;
    // One non-zero figure is enough to make the return non-empty, even when the tax is zero, as
    // with sales that appear only in 311.
    const double arvot[] = {l[301], l[302], l[303], vuosi >= 2018 ? l.TS : 0.0, l[305], l[306], l.RS, l[307], l[308], l[309],
                            vuosi310 ? l[310] : 0.0, l[311], l[312], l[313], l[314], l[319], l[320], l[315], l[316], l[317]};
    l.nollat = true;
    for (double a : arvot)
        if (a != 0) l.nollat = false;
    return l;
}
