/*
 * Collects everything the outputs of the return need into one KausiveroTiedot: the figures, due
 * date, options, payment data and warnings in printing order. The choices of the run live in one
 * shared object behind KausiveroAjo; AjonKausi and AjonPaivakirjaNimet read it, so it has to be
 * filled before they are called. The remaining functions format amounts and texts for the return.
 */
#include "vatreturn/kausiverotiedot.h"

#include "common/globals.h"
#include "common/luvut.h"
#include "vat/negalv.h"
#include "vatreturn/alvtekstit.h"

#include <QDate>
#include <cmath>

// The one object is created on the first call and returned by reference, so a change made by one
// caller is seen by all later ones.
KausiveroAjonValinta& KausiveroAjo()
{
    static KausiveroAjonValinta ajo;
    return ajo;
}

QString AlvSumma(double arvo)
{
    // An empty currency unit counts as the euro.
    if (gRahayksikko.isEmpty() || gRahayksikko == QStringLiteral("EURO")) return RahaTekstiRyhmiteltyna(arvo);
    // Cents are cut off, not rounded: 1234.99 becomes 1234. An amount of -0.40 truncates to minus
    // zero, which the next line replaces with plain zero.
    double kokonaiset = std::trunc(arvo);
    if (kokonaiset == 0) kokonaiset = 0;  // no "-0"
    QString t = RahaTekstiRyhmiteltyna(kokonaiset);
    // Removes the decimal mark and two decimals, so it depends on RahaTekstiRyhmiteltyna ending
    // the text with exactly those three characters.
    t.chop(3);
    return t;
}

QString AlvSummaDes(double arvo) { return RahaTekstiRyhmiteltyna(arvo); }

QString AlvKorjauksenSyy(int korjaus)
{
    static const char* syyt[] = {"Laskuvirhe/Täyttövirhe", "Verotarkastuksessa saatu ohjaus", "Oikeuskäytännön muutos",
                                 "Laintulkintavirhe"};
    // Any number outside 1-4 gives an empty text, which the paper takes as "no correction" and
    // prints nothing.
    if (korjaus < 1 || korjaus > 4) return QString();
    return ALVlaskelmaTeksti(QString::fromUtf8(syyt[korjaus - 1]));
}

KausiveroTiedot LaskeKausiveroTiedot(Tietokanta& avoin, const KausiveroKausi& kausi, const KausiveroValinnat& v,
                                     const QString& kansio)
{
    KausiveroTiedot t;
    t.kausi = kausi;
    t.vuosi = kausi.vuosi.trimmed().toInt();
    // The due date comes first because the construction rule on the next line is decided from it.
    t.erapaiva = KausiveronErapaiva(kausi.tyyppi, kausi.numero, kausi.vuosi);
    t.rakennus = OnkoRakPalvKaannAlvErapaiva(t.erapaiva);
    // Without the option the relief is three zeros, so 317 takes nothing off 308.
    const std::array<double, 3> huojennus = v.huojennus ? alv_ALValarajahuojennustieto(kausi.vuosi) : std::array<double, 3>{};
    QStringList laskennan;
    t.luvut = LaskeKausiveroLuvut(avoin, kausi, huojennus, laskennan);
    const KausiveroLuvut& l = t.luvut;
    // Choosing the relief is not enough: its lines appear only when at least one of the three
    // figures is non-zero.
    t.huojennus = l[315] != 0 || l[316] != 0 || l[317] != 0;
    if (v.huojennus && v.huojennusSyy > 0) t.huojennusSyy = v.huojennusTeksti;
    t.maksuperuste = v.maksuperuste;
    t.korjausSyy = AlvKorjauksenSyy(v.korjaus);
    // The folder comes with a slash at the end, which KausiveronViitenumero needs when it adds a
    // file name; here one is removed.
    QString perus = kansio;
    if (perus.endsWith(QLatin1Char('/'))) perus.chop(1);
    t.maksu = LueAlvMaksutiedot(perus);

    // The warnings in the order of the return's lines; the figures' own
    // notices (an account missing from a chart) after them.
    const QString alku = QStringLiteral("PULMA: Kohdevuosi on ") + kausi.vuosi +
                         QStringLiteral(", mutta olet kirjannut 1.1.2018 jälkeisen mallin mukaisia\n");
    const QString rakennusVaroitus =
        QStringLiteral("VAROITUS!\nRakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011.\n"
                       "Silti Sinulla on kirjauksia R-tileille.\n"
                       "Korjaa viimeisen tositerivin päivämäärä tai muuta tiliöintejä.");
    auto rakennusLuku = [&](int koodi) {
        if (!t.rakennus && std::fabs(l[koodi]) > 0.009) t.varoitukset << rakennusVaroitus;
    };
    if (t.vuosi < 2018 && l.TS != 0)
        t.varoitukset << alku + QStringLiteral("arvonlisäveroja tavaroiden maahantuonneista EU:n ulkopuolelta");
    rakennusLuku(318);
    if (t.vuosi < 2018 && l.TU != 0) t.varoitukset << alku + QStringLiteral("tavaroiden maahantuonteja EU:n ulkopuolelta");
    rakennusLuku(319);
    rakennusLuku(320);
    // The year and construction warnings were worded again above in line order, so the
    // calculation's own versions are skipped to avoid showing them twice.
    for (const QString& s : laskennan)
        if (!s.startsWith(QStringLiteral("PULMA:")) && !s.startsWith(QStringLiteral("VAROITUS!"))) t.varoitukset << s;
    return t;
}

bool PuhelinIlmoitukseen(const KausiveroTiedot& t)
{
    const QDate d = QDate::fromString(t.erapaiva, QStringLiteral("d.M.yyyy"));
    // A due date that cannot be read leaves the phone number out, as does a number of mere spaces.
    return d.isValid() && d.year() >= 2011 && !t.maksu.puhelin.trimmed().isEmpty();
}

QString KausiveronViitenumero(const KausiveroTiedot& t, const QString& kansio)
{
    return fe_ViitenumeroVuodelle(ViitenumeronVuosi(t.erapaiva), kansio + QStringLiteral("viiteal.oma"));
}

QString Kohdan301Kanta() { return QStringLiteral("(24) 25,5"); }

// Changes the label only; which codes are summed into 302 is decided in KausiveroKantaryhmat.
QString Kohdan302Kanta(int vuosi) { return vuosi >= 2026 ? QStringLiteral("(14) 13,5") : QStringLiteral("14"); }

std::optional<KausiveroKausi> AjonKausi() { return EtsiKausiveroKausi(gKausiveroPvkt, KausiveroAjo().tyyppi); }

QStringList AjonPaivakirjaNimet()
{
    QStringList nimet;
    for (const KausiveroPvk& p : KausiveroAjo().listanJarjestyksessa) nimet << p.kuukausi;
    return nimet;
}
