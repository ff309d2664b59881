/*
 * Keeps the followed accounts' names and balances in their own database file in step with the
 * session's account list. The file is opened or created first, and a refresh then brings the
 * account list up to date before reading it and writes back the differences. Two global flags,
 * with -1 as set, hold a refresh back. The remaining functions serve the list's sorting and input
 * check.
 */
#include "entry/saldoseuranta.h"

#include "entry/kirjausglobaalit.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

#include <QFileInfo>
#include <QHash>

QString SaldoseurantaTiedosto() { return YritysKansioPolku() + QStringLiteral("saldseur.oma"); }

std::unique_ptr<Tietokanta> AvaaSaldoseuranta()
{
    const QString polku = SaldoseurantaTiedosto();
    auto db = QFileInfo::exists(polku) ? Tietokanta::Avaa(polku) : Tietokanta::Luo(polku);
    // The table is tested separately from the file, so an existing file without it gets one too.
    if (!db->OnkoTaulu(QStringLiteral("Saldoseuranta")))
        db->LuoTaulu(QStringLiteral("Saldoseuranta"),
                     {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 255},
                      {QStringLiteral("Tilinnimi"), Kenttatyyppi::Teksti, 255},
                      {QStringLiteral("Saldo"), Kenttatyyppi::Double, 0}},
                     true);
    return db;
}

bool PaivitaSaldoseurantaTiedot(Tietokanta& seuranta, Kirjanpitoistunto& istunto)
{
    if (gSaldoseurantaTauolla == -1 || gSaldoseurantaPaivittyy == -1) return false;
    gSaldoseurantaPaivittyy = -1;
    // The destructor clears the flag on every way out, exceptions included. It is declared after
    // the test above, so a refused call does not clear the flag of the refresh that is running.
    struct Palautus {
        ~Palautus() { gSaldoseurantaPaivittyy = 0; }
    } palautus;
    const auto rivit = seuranta.Rivit(QStringLiteral("SELECT rowid, Tilinumero, Tilinnimi, Saldo FROM Saldoseuranta"));
    if (rivit.empty()) return true;
    const bool nakyma = aputilikartta::Olemassa(istunto);
    if (nakyma) dk_ApuTilikarttaAjantasalle(istunto);
    // An account listed on several rows is looked up once; accounts that were not found are
    // remembered as well.
    QHash<QString, std::pair<QString, double>> loydetyt;
    Tapahtuma t(seuranta);
    for (const QVariantList& r : rivit) {
        const QString tili = r[1].toString();
        QString nimi;
        double saldo = 0;
        if (nakyma && !r[1].isNull()) {
            auto it = loydetyt.constFind(tili);
            if (it == loydetyt.constEnd()) {
                const auto v = istunto.db().Rivit(
                    QStringLiteral("SELECT Tilinnimi, Loppusaldo FROM temp.ApuTilikartta WHERE Tilinumero = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {tili});
                it = loydetyt.insert(tili, v.empty() ? std::pair{QString(), 0.0}
                                                     : std::pair{v[0][0].toString(), v[0][1].toDouble()});
            }
            nimi = it->first;
            saldo = it->second;
        }
        // A null name or balance counts as changed, so it is replaced even by an empty name or 0.
        if (r[2].isNull() || r[2].toString() != nimi || r[3].isNull() || r[3].toDouble() != saldo)
            seuranta.Suorita(QStringLiteral("UPDATE Saldoseuranta SET Tilinnimi = ?, Saldo = ? WHERE rowid = ?"),
                             {nimi, saldo, r[0]});
    }
    t.Vahvista();
    return true;
}

QString SaldoseurannanLajittelu(const QString& nykyinen, const QString& kentta)
{
    // The test is case-sensitive and the field name is lowercased, so only the direction word can
    // match. The column is not compared: after an ascending sort, a click on another heading sorts
    // that one descending.
    const QString suunta = nykyinen.contains(QStringLiteral("ASC")) ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return QStringLiteral("SELECT * from Saldoseuranta Order by ") + kentta.toLower() + suunta;
}

QString SaldoseurannanTilinumeroVirhe(const QString& teksti)
{
    return teksti.contains(QLatin1Char('\'')) ? QStringLiteral("Tilinumero-kenttään ei saa syöttää heittomerkkiä")
                                              : QString();
}
