/*
 * Decides whether a VAT code is valid and finds the accounts that carry a code. The check tries
 * the fixed codes first and then each prefix with the rate codes it was given; the session
 * overload takes those from the rate table, which may get seeded on the way. The account lookups
 * compare the code exactly, without trimming.
 */
#include "vat/alvkoodit.h"

#include "common/sentit.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "vat/alvkannat.h"

#include <cmath>

const QStringList& ALVkiinteatTunnukset()
{
    static const QStringList t = {"AV",  "AP",  "YS",  "YV",  "PS",  "PV",  "TS",  "TV",
                                  "RS",  "RV",  "YHE", "YHM", "PHE", "PHM", "TUE", "TUM",
                                  "RHE", "RHM", "YM",  "PM",  "RM",  "MU",  "NO",  "VM"};
    return t;
}

const QStringList& ALVkantaEtuliitteet()
{
    static const QStringList t = {"MA",  "OA",  "AMB", "AMN", "AOB", "AON", "YHV",
                                  "YHS", "PHV", "PHS", "TUV", "TUS", "RHV", "RHS"};
    return t;
}

bool OnkoALVtunnusKelvollinen(const QString& tunnus, const QStringList& kantakoodit)
{
    if (tunnus.isEmpty()) return true;
    // The length is taken before trimming, so "AV" followed by five blanks is refused.
    if (tunnus.size() > 6) return false;
    if (ALVkiinteatTunnukset().contains(tunnus.trimmed())) return true;
    for (const QString& e : ALVkantaEtuliitteet()) {
        if (!tunnus.startsWith(e)) continue;
        // "MA24" leaves "24" to be looked up. A bare "MA" leaves nothing and is refused, even if
        // the table holds an empty rate code.
        const QString k = tunnus.mid(e.size());
        if (!k.isEmpty() && kantakoodit.contains(k)) return true;
    }
    return false;
}

bool OnkoALVtunnusKelvollinen(Kirjanpitoistunto& istunto, const QString& tunnus)
{
    QStringList koodit;
    for (const AlvKanta& k : LueALVkannat(istunto))
        if (!k.koodi.isNull()) koodit << k.koodi.toString();
    return OnkoALVtunnusKelvollinen(tunnus, koodit);
}

double IntPyoristys(double x)
{
    if (!std::isfinite(x)) return x;
    // 0.125 gives 0.13 and -0.125 gives -0.12.
    const double r = double(SentitIntPyoristys(x)) / 100.0;
    return r == 0 ? 0.0 : r;
}

QStringList TilitTunnuksella(Tietokanta& db, const QString& tunnus)
{
    QStringList tilit;
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE ALVtunnus = ? COLLATE BINARY ORDER BY Tilinumero"),
                  {tunnus}))
        tilit << r[0].toString();
    return tilit;
}

QString EnsimmainenTiliTunnuksella(Tietokanta& db, const QString& tunnus)
{
    // Without a match the value is Null and the text "", which the settlement takes as a missing
    // account.
    return db
        .Arvo(QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE ALVtunnus = ? COLLATE BINARY ORDER BY Tilinumero LIMIT 1"),
              {tunnus})
        .toString();
}

QString PuuttuvanALVtilinViesti(const QString& tunnus)
{
    return QStringLiteral("Koodilla '") + tunnus + QStringLiteral("' oleva tili puuttuu!");
}
