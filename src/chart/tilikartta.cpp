/*
 * Inserts, updates and checks single accounts of the `Tilikartta` table. The writing functions
 * share one sequence: open a session transaction, change the table, bring the temporary account
 * list into line if it exists, announce the change, and confirm last. The two checking functions
 * only read, and report through a text that is empty when nothing was found.
 */
#include "chart/tilikartta.h"

#include "common/kaannos.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

namespace {
constexpr int kNimenPituus = 30;

void paivitaNakyma(Kirjanpitoistunto& istunto)
{
    // The temporary list is rebuilt only where one already exists; a session without it is left
    // without it.
    if (aputilikartta::Olemassa(istunto)) aputilikartta::Luo(istunto);
}
}  // namespace

QString TilinNimiMahtuvaksi(const QString& nimi) { return nimi.left(kNimenPituus); }

void LisaaTiliKarttaan(Kirjanpitoistunto& istunto, const TilinTiedot& tili) { LisaaTilitKarttaan(istunto, {tili}); }

void LisaaTilitKarttaan(Kirjanpitoistunto& istunto, const QList<TilinTiedot>& tilit)
{
    // An empty list returns before the transaction opens, so nothing is announced for it.
    if (tilit.isEmpty()) return;
    Tietokanta& db = istunto.db();
    QString sarakkeet = QStringLiteral("Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, Selitepakko");
    QString arvot = QStringLiteral("?, ?, ?, ?, ?");
    const std::vector<Kentta> k = db.Kentat(QStringLiteral("Tilikartta"));
    // The first six columns hold the account's texts, so numeric columns are taken by position
    // from index 6 and set to 0. Reading them from the table lets charts with different numbers of
    // period columns share this code. `Oletuskredit`, also among the first six, is not named and
    // gets the column's default.
    for (size_t i = 6; i < k.size(); ++i) {
        sarakkeet += QStringLiteral(", ") + Lainaa(k[i].nimi);
        arvot += QStringLiteral(", 0");
    }
    const QString lause = QStringLiteral("INSERT INTO Tilikartta (%1) VALUES (%2)").arg(sarakkeet, arvot);
    IstunnonTapahtuma t(istunto);
    QStringList numerot;
    for (const TilinTiedot& tili : tilit) {
        db.Suorita(lause, {tili.numero, tili.alvtunnus, TilinNimiMahtuvaksi(tili.nimi), tili.oletusdebet, tili.selitepakko});
        numerot << tili.numero;
    }
    paivitaNakyma(istunto);
    t.Ilmoita({Muutos::Tilikartta, QStringLiteral("Tilikartta"), numerot});
    t.Vahvista();
}

bool MuutaTilinTiedot(Kirjanpitoistunto& istunto, const TilinTiedot& tili)
{
    IstunnonTapahtuma t(istunto);
    const int n = istunto.db().Suorita(
        QStringLiteral("UPDATE Tilikartta SET Tilinnimi = ?, ALVtunnus = ?, Oletusdebet = ?, Selitepakko = ? "
                       "WHERE Tilinumero = ? COLLATE BINARY"),
        {TilinNimiMahtuvaksi(tili.nimi), tili.alvtunnus, tili.oletusdebet, tili.selitepakko, tili.numero});
    // Leaving here skips both the announcement and `Vahvista`; the number matched no row, so there
    // is nothing to keep.
    if (n == 0) return false;
    if (aputilikartta::Olemassa(istunto)) {
        istunto.db().Suorita(
            QStringLiteral("UPDATE temp.ApuTilikartta SET Tilinnimi = ?, ALVtunnus = ? WHERE Tilinumero = ?"),
            {TilinNimiMahtuvaksi(tili.nimi), tili.alvtunnus, tili.numero});
        aputilikartta::PaivitaTili(istunto, tili.numero);
    }
    t.Ilmoita({Muutos::Tilikartta, QStringLiteral("Tilikartta"), {tili.numero}});
    t.Vahvista();
    return true;
}

QString TilinPoistonEste(Tietokanta& db, const QString& numero)
{
    const auto rivit = db.Rivit(QStringLiteral("SELECT * FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY"), {numero});
    for (const QVariantList& r : rivit) {
        // Columns 6 and 7 are the opening balances, and those from 8 on the month totals. A row
        // with 0, 0 and then -125.5 passes this loop and is stopped by the next one. Null counts
        // as zero, and an unknown number gives no obstacle.
        for (int i = 6; i < 8 && i < r.size(); ++i)
            if (!r[i].isNull() && r[i].toDouble() != 0)
                return KielelleRuu(QStringLiteral("Tilillä on tilinavaussaldoa, en voi poistaa!"));
        for (int i = 8; i < r.size(); ++i)
            if (!r[i].isNull() && r[i].toDouble() != 0)
                return KielelleRuu(QStringLiteral("Tilillä on kirjauksia, en voi poistaa!"));
    }
    return QString();
}

QString EnsimmainenTuplanumero(Tietokanta& db)
{
    QString edellinen;
    bool eka = true;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero FROM Tilikartta ORDER BY Tilinumero"))) {
        const QString n = r[0].toString();
        // Sorting puts equal numbers side by side, so comparing neighbours is enough: 1700, 1910,
        // 1910 returns 1910. `eka` keeps a first account with an empty number from matching the
        // empty start value.
        if (!eka && n == edellinen) return n;
        edellinen = n;
        eka = false;
    }
    return QString();
}
