/*
 * Compares account sums between journal tables, gathers a line for each mismatch and writes the
 * lines to a file. Journals are addressed by serial, and the counts in the settings tell which
 * serials at either end are not ordinary months. The cash check runs first, then withheld tax and
 * social security, then VAT. The previous period's database is opened when the first check needs
 * it and is shared by the later ones.
 */
#include "journal/tilitarkistus.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <cmath>

namespace {

// The journal tables of a database by serial.
QMultiHash<int, QString> PvkSarjoittain(Tietokanta& db, int* lukumaara)
{
    QMultiHash<int, QString> h;
    const QStringList taulut = PaivakirjaTaulut(db);
    for (const QString& t : taulut) h.insert(PvkSarjaNumero(t), t);
    *lukumaara = taulut.size();
    return h;
}

QStringList Sarjalla(const QMultiHash<int, QString>& h, int sarja)
{
    // The hash gives no useful order for tables sharing a serial; sorting by name keeps the
    // warnings in the same order from run to run.
    QStringList l = h.values(sarja);
    std::sort(l.begin(), l.end());
    return l;
}

enum class Puoli { Debet, Kredit };
enum class Tunnisteella { Kaikki, Kirjatut, Laskennalliset };

double Summa(Tietokanta& db, const QString& taulu, Puoli puoli, const QString& tili,
             Tunnisteella ehto = Tunnisteella::Kaikki)
{
    QString sql = QStringLiteral("SELECT SUM(Summa) FROM %1 WHERE %2 = ?")
                      .arg(Lainaa(taulu), puoli == Puoli::Debet ? QStringLiteral("Debet") : QStringLiteral("Kredit"));
    if (ehto == Tunnisteella::Kirjatut) sql += QStringLiteral(" AND TRIM(IFNULL(Tunniste, '')) = ''");
    if (ehto == Tunnisteella::Laskennalliset) sql += QStringLiteral(" AND Tunniste = 'l'");
    return db.Arvo(sql, {tili}).toDouble();
}

// The carried negative VAT of month `sarja`, or 0.
double NegAlv(Tietokanta& db, int sarja)
{
    if (!db.OnkoTaulu(QStringLiteral("Neg_ALV"))) return 0.0;
    const QVariant v = db.Arvo(QStringLiteral("SELECT negalv FROM Neg_ALV WHERE pvkno = ?"), {sarja});
    return v.isNull() ? 0.0 : v.toDouble();
}

QString Hakasissa(const QString& taulu) { return QStringLiteral("[") + PvkNayttonimi(taulu) + QStringLiteral("]"); }

}  // namespace

QStringList TarkistaTiliSaldot(Tietokanta& db, const Tarkistusasetukset& a)
{
    QStringList varoitukset;
    int N = 0, M = 0;
    const auto tama = PvkSarjoittain(db, &N);
    const int A = a.tavaPvkoita, E = a.tpPvkoita, P = a.edTpPvkoita;

    const QString kassa = a.kassatili.trimmed();
    if (!kassa.isEmpty()) {
        qint64 saldo = 0;
        const auto r = db.Rivit(
            QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit FROM Tilikartta WHERE Tilinumero = ?"), {kassa});
        if (!r.empty()) {
            // An account missing from the chart starts from 0 and is still followed through the
            // journals.
            saldo = Sentit_fe_KaksDes(r[0][0].toDouble()) - Sentit_fe_KaksDes(r[0][1].toDouble());
            if (saldo < 0)
                varoitukset << QStringLiteral("Varoitus! Kassatili %1 menee miinukselle tilinavauksessa!").arg(kassa);
        }
        for (int i = 1; i <= N; ++i)
            for (const QString& t : Sarjalla(tama, i)) {
                // The balance runs on from journal to journal. An opening of 100,00 with debits of
                // 50,00 and credits of 170,00 ends at -20,00 and gives a warning, repeated at each
                // later journal end while the balance stays negative.
                saldo += Sentit_fe_KaksDes(Summa(db, t, Puoli::Debet, kassa)) - Sentit_fe_KaksDes(Summa(db, t, Puoli::Kredit, kassa));
                if (saldo < 0)
                    varoitukset << QStringLiteral("Varoitus! Kassatili %1 on miinuksella päiväkirjan %2 lopussa.")
                                       .arg(kassa, Hakasissa(t));
            }
    }

    std::unique_ptr<Yhteys> edellinen;
    QMultiHash<int, QString> ed;
    // Opens the database on the first call and fills `ed` and `M` as a side effect, so it has to
    // be called before either is read.
    auto avaaEdellinen = [&]() -> Tietokanta& {
        if (!edellinen) {
            edellinen = std::make_unique<Yhteys>(a.edellinenKausi);
            ed = PvkSarjoittain(edellinen->db(), &M);
        }
        return edellinen->db();
    };

    const struct {
        QString tili;
        QString sana;
    } palkat[] = {{a.epTili.trimmed(), QStringLiteral("ennakonpidätys")}, {a.sotuTili.trimmed(), QStringLiteral("sotu")}};
    for (const auto& p : palkat) {
        if (p.tili.isEmpty()) continue;
        auto vertaa = [&](Tietokanta& dbT, const QString& T, Tietokanta& dbU, const QString& U) {
            if (Sentit_fe_KaksDes(Summa(dbT, T, Puoli::Debet, p.tili)) != Sentit_fe_KaksDes(Summa(dbU, U, Puoli::Kredit, p.tili)))
                varoitukset << QStringLiteral("Varoitus! Päiväkirjassa %1 maksettu %3 on eri suuri kuin päiväkirjassa "
                                              "%2 pidätetty %3")
                                   .arg(Hakasissa(T), Hakasissa(U), p.sana);
        };
        // The payment in journal j is held against the withholding in j - 1. With N = 14, A = 1
        // and E = 1, j runs from 13 down to 3. Journal 2, the first month, has its counterpart in
        // the previous period and is handled below.
        if (N - E >= A + 2)
            for (int j = N - E; j >= A + 2; --j)
                for (const QString& T : Sarjalla(tama, j))
                    for (const QString& U : Sarjalla(tama, j - 1)) vertaa(db, T, db, U);
        if (!a.edellinenKausi.isEmpty()) {
            Tietokanta& edDb = avaaEdellinen();
            // The first month against the last ordinary one of the previous period: M = 14 and P =
            // 1 give serial 13.
            for (const QString& T : Sarjalla(tama, A + 1))
                for (const QString& U : Sarjalla(ed, M - P)) vertaa(db, T, edDb, U);
        }
    }

    const QString alv = a.alvTili.trimmed();
    if (!alv.isEmpty()) {
        auto vertaa = [&](qint64 maksettu, qint64 laskettu, const QString& T, const QString& U) {
            // A negative computed amount is not compared, so nothing paid against -50,00 gives no
            // warning.
            if (laskettu != maksettu && laskettu >= 0)
                varoitukset << QStringLiteral("Varoitus! Päiväkirjassa %1 maksettu alv on eri suuri kuin päiväkirjassa "
                                              "%2 laskettu alv.")
                                   .arg(Hakasissa(T), Hakasissa(U));
        };
        // VAT is paid two journals later, so the loop ends at A + 3: with A = 1, journal 4 is held
        // against 2.
        if (N - E >= A + 3)
            for (int j = N - E; j >= A + 3; --j)
                for (const QString& T : Sarjalla(tama, j))
                    for (const QString& U : Sarjalla(tama, j - 2)) {
                        const double maksettu = Summa(db, T, Puoli::Debet, alv, Tunnisteella::Kirjatut);
                        double laskettu = Summa(db, U, Puoli::Kredit, alv, Tunnisteella::Laskennalliset);
                        // The negative VAT comes from the journal before the computed one: 500,00
                        // computed with 120,00 carried leaves 380,00 to be paid.
                        laskettu = fe_KaksDes(laskettu - NegAlv(db, j - 3));
                        vertaa(Sentit_fe_KaksDes(maksettu), Sentit_fe_KaksDes(laskettu), T, U);
                    }
        if (!a.edellinenKausi.isEmpty()) {
            Tietokanta& edDb = avaaEdellinen();
            // The first two months reach into the previous period. For k = 2, journal A + 2 meets
            // M - P with the carry of M - P - 1; for k = 1, each serial is one lower.
            for (int k = 2; k >= 1; --k)
                for (const QString& T : Sarjalla(tama, A + k))
                    for (const QString& U : Sarjalla(ed, M - P - 2 + k)) {
                        const double maksettu = Summa(db, T, Puoli::Debet, alv);
                        const double laskettu = Summa(edDb, U, Puoli::Kredit, alv) - NegAlv(edDb, M - P - 3 + k);
                        vertaa(Sentit_fe_KaksDes(maksettu), Sentit_fe_KaksDes(laskettu), T, U);
                    }
        }
    }
    return varoitukset;
}

OmaValiaikainen TilitarkistusTiedosto(const QString& tyoKansio)
{
    return UusiTyotiedosto(tyoKansio, QStringLiteral("~tiltark.tmp"));
}

QStringList KirjoitaTilitarkistus(Tietokanta& db, const Tarkistusasetukset& a, const QString& tiedosto)
{
    QStringList varoitukset;
    Tekstikirjoittaja k(tiedosto);
    try {
        varoitukset = TarkistaTiliSaldot(db, a);
    } catch (...) {
        k.Valmis();  // the file is replaced (empty) before the failure goes on
        throw;
    }
    // Lines are written only after all checks have finished, so a failed run leaves an empty file
    // and not part of a list.
    for (const QString& v : varoitukset) k.Rivi(v);
    k.Valmis();
    return varoitukset;
}
