/*
 * Determines the tax period of a periodic return and the dates that follow from it. The period
 * comes from the latest last-row date among the given journals; when none has one, the user is
 * asked for the number and the year. The due date is computed from the period, and the reference
 * number's year is computed back from the due date. The two construction service rules put the
 * same limit in two ways, one by period and one by due date.
 */
#include "vatreturn/verokausi.h"

#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"

#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

// Gives an invalid date when neither form fits, so callers must test `isValid` before using the
// result.
QDate paivays(const QString& teksti)
{
    const QString t = teksti.trimmed();
    for (const char* muoto : {"d.M.yyyy", "d.M.yy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(muoto));
        if (d.isValid()) return d;
    }
    return {};
}

QString pvmTeksti(const QDate& d) { return d.toString(QStringLiteral("d.M.yyyy")); }

// The lower limit turns away texts such as "0999", which have four digits but no four-digit value.
bool nelinumeroinenVuosi(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re.match(t).hasMatch() && t.toInt() >= 1000;
}

// A leading zero is accepted, so "03" counts as 3. Kinds other than Q get the limit 12.
bool kausinumeroKelpaa(const QString& t, QChar tyyppi)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,2}$"));
    if (!re.match(t).hasMatch()) return false;
    const int n = t.toInt();
    return n >= 1 && n <= (tyyppi == QLatin1Char('Q') ? 4 : 12);
}

// Asks until the answer passes `kelpaa`; nullopt on Cancel.
template <class F>
std::optional<QString> kysy(const QString& kehote, F kelpaa)
{
    const QString otsikko = QStringLiteral("Päiväkirjoissa ei tunnistettavia päivämääriä");
    for (;;) {
        bool peruttu = false;
        const QString v = InputBox(kehote, otsikko, QString(), &peruttu).trimmed();
        if (peruttu) return std::nullopt;
        // A rejected answer brings the same prompt back without a message; an empty answer fails
        // both checks used here.
        if (kelpaa(v)) return v;
    }
}

}  // namespace

KausiveroKausi KausiPaivaykselle(const QDate& pvm, QChar tyyppi)
{
    KausiveroKausi k;
    k.tyyppi = tyyppi;
    k.vuosi = QString::number(pvm.year());
    // For a quarter, May gives (5 - 1) / 3 + 1 = 2. A year period keeps its number empty.
    if (tyyppi == QLatin1Char('K'))
        k.numero = QString::number(pvm.month());
    else if (tyyppi == QLatin1Char('Q'))
        k.numero = QString::number((pvm.month() - 1) / 3 + 1);
    return k;
}

std::optional<QDate> ViimeisinPaivays(const std::vector<KausiveroPvk>& pvkt)
{
    const QString kansio = YritysKansioPolku();
    // Keyed by file name, so several journals in one file share a connection, which stays open
    // until the function returns.
    std::map<QString, std::unique_ptr<Yhteys>> yhteydet;
    std::optional<QDate> viimeisin;
    for (const KausiveroPvk& p : pvkt) {
        // The name is joined to the company folder, so a path separator or ".." is refused before
        // anything is opened.
        if (p.tiedosto.isEmpty() || p.tiedosto.contains(QLatin1Char('/')) || p.tiedosto.contains(QLatin1Char('\\')) ||
            p.tiedosto.contains(QStringLiteral("..")))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tilikauden tiedostonimi \"%1\" ei kelpaa.").arg(p.tiedosto));
        auto& y = yhteydet[p.tiedosto];
        if (!y) y = std::make_unique<Yhteys>(kansio + p.tiedosto);
        Tietokanta& db = y->db();
        const QString taulu = db.TaulunNimi(p.taulukko);
        if (taulu.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy tiedostosta %2").arg(p.taulukko, p.tiedosto));
        // Only the last row counts: if it has no valid date, the journal adds nothing, even when
        // earlier rows are dated.
        const QVariant v = db.Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY Rivijarjestys DESC LIMIT 1").arg(Lainaa(taulu)));
        const QDate d = paivays(v.toString());
        if (d.isValid() && (!viimeisin || d > *viimeisin)) viimeisin = d;
    }
    return viimeisin;
}

std::optional<KausiveroKausi> EtsiKausiveroKausi(const std::vector<KausiveroPvk>& pvkt, QChar tyyppi)
{
    if (const auto d = ViimeisinPaivays(pvkt)) return KausiPaivaykselle(*d, tyyppi);
    KausiveroKausi k;
    k.tyyppi = tyyppi;
    const QString vuosiKehote = QStringLiteral("Syötä kirjanpidon verokauden vuosi, esim. ");
    const int nyt = QDate::currentDate().year();
    // A year period has no number, so only the year is asked.
    if (tyyppi != QLatin1Char('V')) {
        const QString kehote = QStringLiteral("Syötä kirjanpidon verokausi ") +
                               (tyyppi == QLatin1Char('K') ? QStringLiteral("eli kuukauden numero 1-12")
                                                           : QStringLiteral("eli vuosineljänneksen numero 1-4"));
        const auto n = kysy(kehote, [&](const QString& v) { return kausinumeroKelpaa(v, tyyppi); });
        if (!n) return std::nullopt;
        // Stored without a leading zero, "03" as "3", the same form that `KausiPaivaykselle`
        // gives.
        k.numero = QString::number(n->toInt());
    }
    // The year in the prompt is only an example: last year for a year period, otherwise this year.
    const auto v = kysy(vuosiKehote + QString::number(tyyppi == QLatin1Char('V') ? nyt - 1 : nyt), nelinumeroinenVuosi);
    if (!v) return std::nullopt;
    k.vuosi = *v;
    return k;
}

QString KausiveronErapaiva(QChar tyyppi, const QString& numero, const QString& vuosi)
{
    if (!nelinumeroinenVuosi(vuosi)) return {};
    const int y = vuosi.toInt();
    if (tyyppi == QLatin1Char('V'))
        // The last day of February of the next year, 29.2. in a leap year.
        return pvmTeksti(QDate(y + 1, 3, 1).addDays(-1));
    if (!kausinumeroKelpaa(numero, tyyppi)) return {};
    const int n = numero.toInt();
    // The month is counted from January of the period's year and may pass 12; `addMonths` then
    // moves into the next year. November 2010 gives 13 and so 12.1.2011, and the last quarter of
    // 2010 gives 14 and so 12.2.2011.
    const int kk = tyyppi == QLatin1Char('Q') ? n * 3 + 2 : n + 2;
    return pvmTeksti(QDate(y, 1, 12).addMonths(kk - 1));
}

int ViitenumeronVuosi(const QString& erapaiva)
{
    const QDate d = paivays(erapaiva);
    // Going back two months returns to the period's year: 12.1.2011 gives 2010, and 29.2.2012, due
    // for the year 2011, gives 2011.
    return (d.isValid() ? d : QDate::currentDate()).addMonths(-2).year();
}

bool OnkoRakPalvKaannAlvKohdekausi(const QString& vuosi, const QString& numero, const QString& tyyppi)
{
    bool ok = false;
    const int y = vuosi.trimmed().toInt(&ok);
    if (!ok) {
        se_KirjaaPulma(Virhe(virhe::TyyppiEiSovi, QStringLiteral("Vuosi ei ole luku: ") + vuosi), 9051, QStringLiteral("euro"),
                       QStringLiteral("OnkoRakPalvKaannAlvKohdekausi"));
        return false;
    }
    if (y > 2011) return true;
    if (y < 2011) return false;
    // Only 2011 needs the number. An unreadable one becomes 0 and gives false for a month or a
    // quarter, while the whole year 2011 is accepted without it.
    const int n = numero.trimmed().toInt();
    if (tyyppi == QLatin1String("K")) return n >= 4;
    if (tyyppi == QLatin1String("Q")) return n >= 2;
    return tyyppi == QLatin1String("V");
}

bool OnkoRakPalvKaannAlvErapaiva(const QString& erapaiva)
{
    const QDate d = paivays(erapaiva);
    if (!d.isValid()) {
        se_KirjaaPulma(Virhe(virhe::TyyppiEiSovi, QStringLiteral("Päivämäärä ei kelpaa: ") + erapaiva), 9050, QStringLiteral("euro"),
                       QStringLiteral("OnkoRakPalvKaannAlvErapaiva"));
        return false;
    }
    // June 2011 agrees with the period rule: April is due on 12.6.2011 and the second quarter on
    // 12.8.2011, but the first quarter already on 12.5.2011.
    return d.year() > 2011 || (d.year() == 2011 && d.month() >= 6);
}
