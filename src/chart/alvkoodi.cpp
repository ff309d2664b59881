/*
 * Decides whether a VAT code may be stored and words the refusal when it may not. A blank or fixed
 * code passes without a query; a code with a known prefix is split, and the rest of it is looked
 * up in ALVkannat of the given database. The answer starts as a refusal and is cleared by a check
 * that succeeds, so a failure in the guarded part leaves the code refused. The form without a
 * database takes that of the open period.
 */
#include "chart/alvkoodi.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

#include <QStringList>

namespace {
const QStringList kKiinteat = {
    QStringLiteral("RV"),  QStringLiteral("RS"),  QStringLiteral("RM"),  QStringLiteral("RHM"), QStringLiteral("RHE"),
    QStringLiteral("PV"),  QStringLiteral("PS"),  QStringLiteral("PM"),  QStringLiteral("PHM"), QStringLiteral("PHE"),
    QStringLiteral("TV"),  QStringLiteral("TS"),  QStringLiteral("TUM"), QStringLiteral("TUE"), QStringLiteral("YV"),
    QStringLiteral("YS"),  QStringLiteral("YM"),  QStringLiteral("YHM"), QStringLiteral("YHE"), QStringLiteral("NO"),
    QStringLiteral("MU"),  QStringLiteral("AV"),  QStringLiteral("VM"),  QStringLiteral("AP")};
const QStringList kKolmikirjaimiset = {
    QStringLiteral("YHS"), QStringLiteral("PHS"), QStringLiteral("RHS"), QStringLiteral("TUS"),
    QStringLiteral("YHV"), QStringLiteral("PHV"), QStringLiteral("RHV"), QStringLiteral("TUV"),
    QStringLiteral("AON"), QStringLiteral("AOB"), QStringLiteral("AMN"), QStringLiteral("AMB")};

// The rates the table holds, in its order, so the user sees which code to
// write instead ("25,5 % (koodi 255)"); a row without a code is no rate.
QString kannatTaulussa(Tietokanta& db)
{
    QStringList kannat;
    // A table without the row-order column is listed by rowid, so the order is defined in both
    // cases.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY %1")
                                               .arg(db.OnkoRivijarjestys(QStringLiteral("ALVkannat"))
                                                        ? Lainaa(kRivijarjestys)
                                                        : QStringLiteral("rowid")))) {
        const QString k = r[0].toString().trimmed();
        if (k.isEmpty()) continue;
        kannat << LukuDesimaalein(r[1].toDouble(), 0, 2) + QStringLiteral(" % (koodi ") + k + QLatin1Char(')');
    }
    if (kannat.isEmpty()) return QStringLiteral("\nAlv-kannat-ikkunassa ei ole yhtään verokantaa.");
    return QStringLiteral("\nAlv-kannat-ikkunassa olevat verokannat: ") + kannat.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

QString kantavirhe(Tietokanta& db, const QString& koodi, const QString& kanta)
{
    // BINARY overrides the collation of the column, so the rate code must match exactly: a stored
    // "255" is found by "255" but not by "255 ".
    const bool loytyi =
        db.Arvo(QStringLiteral("SELECT count(*) FROM ALVkannat WHERE Koodi = ? COLLATE BINARY"), {kanta}).toInt() > 0;
    if (loytyi) return QString();
    return QStringLiteral("Alv-koodi ") + koodi + QStringLiteral(" ei kelpaa.\nVerokantaa ") + kanta +
           QStringLiteral(" ei löydy alv-kannat-ikkunasta.\nValitse ensin Ikkuna|Arvonlisäverokannat ja lisää "
                          "verokanta sinne.") +
           kannatTaulussa(db);
}
}  // namespace

QString ALVkoodinVirheet(Tietokanta& db, const QString& koodi)
{
    const QString tuntematon = QStringLiteral("Tuntematon alv-koodi ") + koodi;
    QString vastaus = tuntematon;
    Suojaa(2301, QString(), QStringLiteral("ALVkoodinVirheet"), [&] {
        if (koodi.trimmed().isEmpty() || kKiinteat.contains(koodi)) {
            vastaus.clear();
            return;
        }
        // "MA255" gives the rate "255". No three-letter prefix starts with MA or OA, so testing
        // two letters first takes no code away from the test below.
        const QString kaksi = koodi.left(2);
        if (kaksi == QStringLiteral("MA") || kaksi == QStringLiteral("OA")) {
            vastaus = kantavirhe(db, koodi, koodi.mid(2));
            return;
        }
        // "AOB24" looks up "24". A code that matches no prefix leaves the unknown-code message
        // standing.
        if (kKolmikirjaimiset.contains(koodi.left(3))) vastaus = kantavirhe(db, koodi, koodi.mid(3));
    });
    return vastaus;
}

QString ALVkoodinVirheet(const QString& koodi)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    if (!i) {
        // With no period open there is no rate table to ask, so a code such as "AOB255" is refused
        // here although a period might accept it.
        if (koodi.trimmed().isEmpty() || kKiinteat.contains(koodi)) return QString();
        return QStringLiteral("Tuntematon alv-koodi ") + koodi;
    }
    return ALVkoodinVirheet(i->db(), koodi);
}

QString Tyhjia(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }
