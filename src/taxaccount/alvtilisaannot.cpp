/*
 * Holds the rules that decide which accounts belong to a rate and which names and numbers their
 * successors get. The functions work only on the values passed in and touch neither database nor
 * window, so failures come back as text for the caller to show. The old-account test and the name
 * replacement are textual and look at the characters next to the match, so that a rate is not
 * mistaken for part of a longer number.
 */
#include "taxaccount/alvtilisaannot.h"

#include "chart/runkosaannot.h"
#include "common/tekstit.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Reading starts at index 2 and stops at the first character that is not a digit. No digits, or
// more than an int can hold, gives 0, which AlvKoodienKannat drops.
int kanta(const QString& koodi)
{
    QString numerot;
    for (int i = 2; i < koodi.size() && koodi[i].isDigit(); ++i) numerot += koodi[i];
    return numerot.isEmpty() ? 0 : numerot.toInt();
}

QString sarakkeet(const KarttaTili& t) { return QStringLiteral("  ") + va(t.numero, 8) + va(t.alvtunnus, 8) + t.nimi; }

}  // namespace

QStringList AlvKoodienKannat(const QStringList& alvtunnukset)
{
    QList<int> kannat;
    for (const QString& k : alvtunnukset) {
        const int n = kanta(k.trimmed());
        if (n != 0 && !kannat.contains(n)) kannat << n;
    }
    // Sorted as numbers before they become text; as text, 9 would come before 10.
    std::sort(kannat.begin(), kannat.end(), std::greater<int>());
    QStringList l;
    for (int n : kannat) l << QString::number(n);
    return l;
}

bool OnKannanVanhaTili(const QString& alvtunnus, const QString& kanta)
{
    const QString k = alvtunnus.trimmed();
    if (kanta.isEmpty() || k.size() <= kanta.size() || !k.endsWith(kanta)) return false;
    // The length test above guarantees this character exists: for MA24 and rate 24 the index is 4
    // - 2 - 1 = 1, the A.
    const QChar edella = k[k.size() - kanta.size() - 1];
    return !(edella >= QLatin1Char('1') && edella <= QLatin1Char('9'));
}

QString VaihdaKantaNimessa(const QString& nimi, const QString& vanha, const QString& uusi, int pituus)
{
    QString t = nimi;
    if (!vanha.isEmpty()) {
        // In "Myynti 2024 ALV 24%" the first hit is at 9, inside 2024, and is passed over because
        // a 0 precedes it; the second, at 16, is replaced.
        for (int i = t.indexOf(vanha); i >= 0; i = t.indexOf(vanha, i)) {
            const bool ennen = i > 0 && t[i - 1].isDigit();
            const bool jalkeen = i + vanha.size() < t.size() && t[i + vanha.size()].isDigit();
            if (ennen || jalkeen) {
                ++i;
                continue;
            }
            t.replace(i, vanha.size(), uusi);
            // The search goes on after the inserted text. Otherwise replacing 24 by "24,5" would
            // find its own result again and never end.
            i += uusi.size();
        }
    }
    // Cut first and trimmed after, so a blank left at the cut also goes.
    return t.left(pituus).trimmed();
}

QString PidempienNumeroidenEsitarkistus(const std::vector<KarttaTili>& tilit, const QString& numero)
{
    if (tilit.empty()) return QString();
    const qsizetype pituus = tilit.front().numero.trimmed().size();
    // When all numbers are equally long, a number with one more digit cannot equal an existing
    // one, so there is no clash to look for.
    if (std::all_of(tilit.begin(), tilit.end(), [&](const KarttaTili& t) { return t.numero.trimmed().size() == pituus; }))
        return QString();
    QSet<QString> numerot;
    // Accounts without a VAT code are included: they are not extended themselves, but their
    // numbers are taken.
    for (const KarttaTili& t : tilit) numerot.insert(t.numero.trimmed());
    for (const KarttaTili& t : tilit) {
        if (t.alvtunnus.trimmed().isEmpty()) continue;
        const QString n = t.numero.trimmed();
        // Five digits may still grow to six; six may not grow.
        if (n.size() > 5)
            return QStringLiteral("Ei voitu muodostaa uusia tilejä (vaihe 1)") + kCrLf + QString(40, QLatin1Char('=')) + kCrLf +
                   QStringLiteral("Tästä tilistä ei voi muodostaa uutta tiliä") + kCrLf + sarakkeet(t) + kCrLf +
                   QStringLiteral("koska se saisi yli 6-numeroisen tilinumeron") + kCrLf + QStringLiteral("  ") + kCrLf;
        if (numerot.contains(n + numero)) {
            // The search always finds an account, since the set was filled from this same list.
            const auto toinen = std::find_if(tilit.begin(), tilit.end(), [&](const KarttaTili& u) { return u.numero.trimmed() == n + numero; });
            return QStringLiteral("Ei voitu muodostaa uusia tilejä (vaihe 2)") + kCrLf + QString(41, QLatin1Char('=')) + kCrLf +
                   QStringLiteral("Tästä tilistä ei voi muodostaa uutta tiliä lisäämällä numeroa ") + numero +
                   QStringLiteral(" tilinumeron jatkeeksi") + kCrLf + sarakkeet(t) + kCrLf + QStringLiteral("koska se saisi tilinumeron ") +
                   n + numero + QStringLiteral(", joka on jo käytössä tilillä:") + kCrLf + sarakkeet(*toinen) + kCrLf + kCrLf;
        }
    }
    return QString();
}

VapaaTilinumero SeuraavaVapaaNumero(const QString& vanha, const QSet<QString>& kaytossa, const QString& pienin,
                                const QString& suurin, int leveys)
{
    const QString eiMahdu = QStringLiteral(" ei mahdu lisäämään tiliä.\nKorjaa tilinpäätösrunkoa ja yritä sitten uudelleen.");
    const QString koko = QStringLiteral("Tilivälille ") + pienin + QStringLiteral(" - ") + suurin + eiMahdu;
    auto valilla = [&](const QString& c) {
        QString p = pienin;
        return OnkoTilivalilla(c, p, suurin);
    };
    bool ok = false;
    const qint64 a = vanha.trimmed().toLongLong(&ok);
    if (!ok || a < 0) return {QString(), koko};
    qint64 c = a;
    // Each round tries the numbers after c that have the same length, then moves c to a longer
    // start. With 3010 and 3011 to 3099 taken in a field ending at 3099, the search stops at 3100
    // and tries 3010 with one zero; if 30100 is in the field, 30101 is the first candidate of the
    // next round. The width limit ends the search.
    for (;;) {
        ++c;
        QString t = QString::number(c);
        const qsizetype L = t.size();
        if (L > leveys) return {QString(), koko};
        while (kaytossa.contains(t) && valilla(t) && t.size() == L) t = QString::number(++c);
        if (!kaytossa.contains(t) && valilla(t) && t.size() == L) return {t, QString()};
        // With three digits or fewer there would be no zeros to add, and the search would restart
        // from the same number.
        if (L - 3 <= 0) return {QString(), koko};
        const QString nollat(L - 3, QLatin1Char('0'));
        t = QString::number(a) + nollat;
        if (valilla(t)) {
            c = t.toLongLong();
            continue;
        }
        // Used when the extended old number falls outside the field. The start is the number
        // before the first dash, after any comma in front of it: "3000,3010-3099" gives 3010. A
        // field with commas but no dash has no such start and ends the search.
        QString alku = pienin;
        alku.remove(QLatin1Char(' '));
        if (alku.contains(QLatin1Char('-'))) {
            alku = alku.left(alku.indexOf(QLatin1Char('-')));
            alku = alku.mid(alku.lastIndexOf(QLatin1Char(',')) + 1);
        } else if (alku.contains(QLatin1Char(','))) {
            return {QString(), QStringLiteral("Tilivälille ") + pienin + eiMahdu};
        }
        t = alku + nollat;
        if (!valilla(t)) return {QString(), koko};
        c = t.toLongLong();
    }
}
