/*
 * Gives the month balance of accounts as debit minus credit, either whole or without the rows the
 * program itself has marked. The starting point is the pair of month columns in the chart, from
 * which the marked journal rows are subtracted, so ordinary rows need not be added up. The same
 * sum exists for one account, for the whole chart and across the period files listed in
 * gKausiveroPvkt. Everything is counted in whole cents and turned into euros last. KoodatutTilit
 * then adds up finished balances by VAT code.
 */
#include "vat/alvsaldot.h"

#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvglobaalit.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace {

using alvsaldot::Rajaus;

// The marked rows. An unmarked row's Tunniste is mostly Null, which the
// first test settles without calling TRIM for the row.
QString merkkiEhto(Rajaus r)
{
    // Leaving out settlements drops only the "l" rows; the other choice drops every row with a
    // non-blank mark, settlements included. Rajaus::Kaikki would also land in the second branch,
    // so callers must deal with it before asking for the condition.
    return r == Rajaus::IlmanLaskelmia ? QStringLiteral("Tunniste = 'l' COLLATE NOCASE")
                                       : QStringLiteral("(Tunniste IS NOT NULL AND TRIM(Tunniste) <> '')");
}

QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

// Month debit and credit of the account in the journal's pair, in cents;
// false when the chart lacks the account.
bool kuukausiSentit(Tietokanta& db, const QString& taulu, const QString& tili, qint64& d, qint64& k)
{
    const QString nn = PvkSarja(taulu);
    const auto r = db.Rivit(QStringLiteral("SELECT %1, %2 FROM Tilikartta WHERE Tilinumero = ? LIMIT 1")
                                .arg(Lainaa(nn + QStringLiteral("_debet")), Lainaa(nn + QStringLiteral("_kredit"))),
                            {tili});
    // The outputs are left untouched here, so callers set them to zero first.
    if (r.empty()) return false;
    d = SentitSuoraan(SoluEuroina(r.front()[0]));
    k = SentitSuoraan(SoluEuroina(r.front()[1]));
    return true;
}

// The marked rows of one journal, read once: cents per account and side.
struct Merkityt {
    // Keys are trimmed account numbers, so lookups must use trimmed numbers too.
    QHash<QString, qint64> debet, kredit;
};
Merkityt merkityt(Tietokanta& db, const QString& taulu, Rajaus rajaus)
{
    Merkityt m;
    // For the whole balance the maps stay empty. Each lookup then gives 0 and callers can subtract
    // without a branch of their own.
    if (rajaus == Rajaus::Kaikki) return m;
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT TRIM(IFNULL(Debet, '')), TRIM(IFNULL(Kredit, '')), Summa FROM %1 WHERE %2")
                      .arg(Lainaa(taulu), merkkiEhto(rajaus)))) {
        // A row counts once under its debit text and once under its credit text. The "****" side
        // of a settlement row gathers under that text, apart from the account numbers.
        const qint64 s = SentitSuoraan(SoluEuroina(r[2]));
        m.debet[r[0].toString()] += s;
        m.kredit[r[1].toString()] += s;
    }
    return m;
}

bool bareTiedosto(const QString& t)
{
    // The name is joined straight to the company folder's path, so a separator or a dot name would
    // point outside that folder.
    return !t.isEmpty() && !t.contains(QLatin1Char('/')) && !t.contains(QLatin1Char('\\')) && t != QStringLiteral(".") &&
           t != QStringLiteral("..");
}

double kausivero(long vaihe, const char* rutiini, const QString& tili, Rajaus rajaus)
{
    double tulos = 0;
    Suojaa(vaihe, QString(), QString::fromLatin1(rutiini), [&] {
        QStringList puuttuvat;
        tulos = alvsaldot::KausiveroSaldot({tili}, rajaus, &puuttuvat)[tili];
        // The account still has its balance from the periods that do list it; only the named ones
        // counted as 0.
        if (!puuttuvat.isEmpty())
            MsgBox(QStringLiteral("Tili puuttuu valitun tilikauden tilikartasta, sen saldoksi on luettu 0: ") +
                       puuttuvat.join(QStringLiteral(", ")),
                   vbInformation);
    });
    return tulos;
}

double saldo(long vaihe, const char* rutiini, const std::function<qint64()>& f)
{
    // Stays 0 if the calculation fails and Suojaa returns, so a result of 0 can also follow an
    // error.
    qint64 s = 0;
    Suojaa(vaihe, QString(), QString::fromLatin1(rutiini), [&] { s = f(); });
    return double(s) / 100.0;
}

}  // namespace

qint64 alvsaldot::SaldoSentteina(Tietokanta& db, const QString& taulu, const QString& tili, Rajaus rajaus)
{
    qint64 d = 0, k = 0;
    // An account missing from the chart counts as 0 here, without any notice.
    if (!kuukausiSentit(db, taulu, tili, d, k)) return 0;
    if (rajaus != Rajaus::Kaikki) {
        const QString ehto = merkkiEhto(rajaus);
        // Each row is rounded to cents before the summing, as in merkityt, so both ways give the
        // same total. The SQL needs SentitSuoraan registered as a function on the connection, as
        // SQLite has none by that name.
        const QString sql = QStringLiteral("SELECT SUM(SentitSuoraan(IFNULL(Summa, 0))) FROM %1 "
                                           "WHERE %2 AND TRIM(IFNULL(%3, '')) = ?");
        // With 1240.00 in debit, of which 240.00 is marked, 124000 - 24000 leaves 100000. When no
        // row matches, SUM gives Null, which reads as 0.
        d -= db.Arvo(sql.arg(Lainaa(taulu), ehto, QStringLiteral("Debet")), {tili.trimmed()}).toLongLong();
        k -= db.Arvo(sql.arg(Lainaa(taulu), ehto, QStringLiteral("Kredit")), {tili.trimmed()}).toLongLong();
    }
    return d - k;
}

QHash<QString, alvsaldot::KuukausiSentit> alvsaldot::KuukausiSaldot(Tietokanta& db, const QString& taulu)
{
    const QString nn = PvkSarja(taulu);
    QHash<QString, KuukausiSentit> s;
    // The numbers are trimmed in the query so that they match the keys of Merkityt.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT TRIM(Tilinumero), %1, %2 FROM Tilikartta")
                                              .arg(Lainaa(nn + QStringLiteral("_debet")), Lainaa(nn + QStringLiteral("_kredit")))))
        s.insert(r[0].toString(), {SentitSuoraan(SoluEuroina(r[1])), SentitSuoraan(SoluEuroina(r[2]))});
    return s;
}

QHash<QString, qint64> alvsaldot::SaldotSentteina(Tietokanta& db, const QString& taulu, Rajaus rajaus)
{
    const Merkityt m = merkityt(db, taulu, rajaus);
    QHash<QString, qint64> s;
    const auto kk = KuukausiSaldot(db, taulu);
    // Debit 500.00 with 100.00 of it marked and an unmarked credit of 200.00 give (50000 - 10000)
    // - 20000 = 20000. Only accounts in the chart get an entry; marked rows on other numbers are
    // ignored.
    for (auto i = kk.cbegin(); i != kk.cend(); ++i)
        s.insert(i.key(), (i->debet - m.debet.value(i.key())) - (i->kredit - m.kredit.value(i.key())));
    return s;
}

std::map<QString, double> alvsaldot::KausiveroSaldot(const QStringList& tilit, Rajaus rajaus, QStringList* puuttuvat)
{
    std::map<QString, qint64> summat;
    // Every requested account starts at 0, so it has an entry in the result even when no period
    // lists it.
    for (const QString& t : tilit) summat[t] = 0;
    const QString kansio = YritysKansioPolku();
    // One connection per period file for the run.
    std::map<QString, std::unique_ptr<Yhteys>> yhteydet;
    for (const KausiveroPvk& p : gKausiveroPvkt) {
        if (!bareTiedosto(p.tiedosto))
            throw Virhe(virhe::PolkuVirhe,
                        QStringLiteral("Tilikauden tiedostonimi \"%1\" ei kelpaa: vain yrityksen kansion tiedosto hyväksytään.")
                            .arg(p.tiedosto));
        auto& y = yhteydet[p.tiedosto];
        if (!y) y = std::make_unique<Yhteys>(kansio + p.tiedosto);
        Tietokanta& db = y->db();
        const QString taulu = db.TaulunNimi(p.taulukko);
        // A missing journal stops the whole run, since the total would lack a month. A missing
        // account is only noted below and skipped.
        if (taulu.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy tiedostosta %2").arg(p.taulukko, p.tiedosto));
        // Read once per journal, outside the account loop, so more accounts do not mean more
        // passes over the journal.
        const Merkityt m = merkityt(db, taulu, rajaus);
        for (const QString& tili : tilit) {
            qint64 d = 0, k = 0;
            if (!kuukausiSentit(db, taulu, tili, d, k)) {
                // The file name is part of the entry, so an account missing for several months of
                // one file is reported once, but separately for each file.
                const QString nimi = QStringLiteral("%1 (%2)").arg(tili, p.tiedosto);
                if (puuttuvat && !puuttuvat->contains(nimi)) *puuttuvat << nimi;
                continue;
            }
            summat[tili] += (d - m.debet.value(tili.trimmed())) - (k - m.kredit.value(tili.trimmed()));
        }
    }
    std::map<QString, double> tulos;
    // Converting only after the last addition keeps binary fractions out of the sum.
    for (const auto& [tili, s] : summat) tulos[tili] = double(s) / 100.0;
    return tulos;
}

double TilinSaldo(Kirjanpitoistunto& istunto, const QString& tili)
{
    return saldo(271, "TilinSaldo", [&] {
        // avoinTaulu throws when no journal is open, and it does so inside Suojaa because the call
        // is made within the lambda.
        return alvsaldot::SaldoSentteina(istunto.db(), avoinTaulu(istunto), tili, Rajaus::Kaikki);
    });
}

double TilinSaldoIlmanAutomaatteja(Kirjanpitoistunto& istunto, const QString& tili)
{
    return saldo(272, "TilinSaldoIlmanAutomaatteja", [&] {
        return alvsaldot::SaldoSentteina(istunto.db(), avoinTaulu(istunto), tili, Rajaus::IlmanAutomaatteja);
    });
}

double TilinSaldoIlmanLaskelmaKirjauksia(Kirjanpitoistunto& istunto, const QString& tili)
{
    return saldo(273, "TilinSaldoIlmanLaskelmaKirjauksia", [&] {
        return alvsaldot::SaldoSentteina(istunto.db(), avoinTaulu(istunto), tili, Rajaus::IlmanLaskelmia);
    });
}

double TilinSaldoIlmanAutomaattejaPvk2(Tietokanta& db, const QString& taulu, const QString& tili)
{
    // The caller names the database and the table, so no open journal is required.
    return saldo(8433, "TilinSaldoIlmanAutomaattejaPvk2",
                 [&] { return alvsaldot::SaldoSentteina(db, taulu, tili, Rajaus::IlmanAutomaatteja); });
}

double TilinSaldoIlmanLaskelmaKirjauksiaPvk2(Tietokanta& db, const QString& taulu, const QString& tili)
{
    return saldo(273, "TilinSaldoIlmanLaskelmaKirjauksiaPvk2",
                 [&] { return alvsaldot::SaldoSentteina(db, taulu, tili, Rajaus::IlmanLaskelmia); });
}

double TilinSaldoIlmanAutomaattejaKausivero(const QString& tili)
{
    // Sums over every journal in gKausiveroPvkt, so that list must be filled before the call.
    return kausivero(8401, "TilinSaldoIlmanAutomaattejaKausivero", tili, Rajaus::IlmanAutomaatteja);
}

double TilinSaldoIlmanLaskelmaKirjauksiaKausivero(const QString& tili)
{
    return kausivero(8402, "TilinSaldoIlmanLaskelmaKirjauksiaKausivero", tili, Rajaus::IlmanLaskelmia);
}

bool alvsaldot::OnkoLaskelmia(Tietokanta& db, const QString& taulu)
{
    // The query selects the constant 1, so Null can only mean that no row was found.
    return !db.Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunniste = 'l' COLLATE NOCASE LIMIT 1").arg(Lainaa(taulu)))
                .isNull();
}

bool OnkoLaskelmaKirjauksia(Kirjanpitoistunto& istunto)
{
    bool on = false;
    Suojaa(261, QString(), QStringLiteral("OnkoLaskelmaKirjauksia"),
           [&] { on = alvsaldot::OnkoLaskelmia(istunto.db(), avoinTaulu(istunto)); });
    return on;
}

bool OnkoLaskelmaKirjauksiaKausivero(const QString& tietokanta, const QString& taulu)
{
    bool on = false;
    Suojaa(8403, QString(), QStringLiteral("OnkoLaskelmaKirjauksiaKausivero"), [&] {
        Yhteys y(tietokanta);
        on = alvsaldot::OnkoLaskelmia(y.db(), taulu);
    });
    return on;
}

alvsaldot::KoodatutTilit::KoodatutTilit(Tietokanta& db)
{
    // Codes are trimmed and put in upper case once here, so the codes given to Summa must be in
    // upper case to match.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta "
                                                        "WHERE TRIM(IFNULL(ALVtunnus, '')) <> '' ORDER BY Tilinumero")))
        tilit_.emplace_back(r[0].toString().trimmed(), r[1].toString().trimmed().toUpper());
}

qint64 alvsaldot::KoodatutTilit::Summa(const QHash<QString, qint64>& saldot, const QStringList& koodit, bool alku) const
{
    qint64 s = 0;
    // The balances must be keyed by trimmed account number, as SaldotSentteina returns them; an
    // account without an entry adds 0.
    for (const auto& [n, k] : tilit_)
        for (const QString& koodi : koodit)
            if (alku ? k.startsWith(koodi) : k == koodi) {
                s += saldot.value(n);
                // An account counts once even if several codes fit. With prefixes "MA" and "MA2",
                // an account coded MA24 is added for the first and not again for the second.
                break;
            }
    return s;
}
