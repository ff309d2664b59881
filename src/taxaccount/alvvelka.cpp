/*
 * Computes the VAT payable of one journal in cents by collecting account balances under their VAT
 * codes and combining the codes. PaivakirjanAlvVelka opens the database, finds the stored name of
 * the journal and calls Laske, which takes the due date from the last row and then forms the
 * sales, reverse-charge and deductible parts. Balances are debit minus credit, so codes that grow
 * on the credit side are negated. Laske throws on failure, and PaivakirjanAlvVelka turns that into
 * zero and a flag.
 */
#include "taxaccount/alvvelka.h"

#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvsaldot.h"
#include "vatreturn/kausiveroluvut.h"
#include "vatreturn/verokausi.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdlib>
#include <vector>

QDate alvvelka::PaivaysTekstista(const QString& teksti)
{
    const QString t = teksti.trimmed();
    // The four-digit form is tried first. Qt reads a two-digit year into the 1900s, so "5.3.24"
    // comes out as 1924 and is moved to 2024, while "5.3.30" stays 1930. A year written with four
    // digits is never moved.
    for (const char* muoto : {"d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(muoto));
        if (d.isValid()) {
            if (d.year() < 1930 && QString::fromLatin1(muoto).endsWith(QStringLiteral(".yy"))) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QDate alvvelka::KuukaudenErapaiva(const QDate& pvm)
{
    // Counted from the first day of the month: 31.12.2023 becomes 1.12.2023, then 1.2.2024, and
    // the result is 12.2.2024.
    const QDate kk(pvm.year(), pvm.month(), 1);
    const QDate eteen = kk.addMonths(2);
    return {eteen.year(), eteen.month(), 12};
}

QString alvvelka::ViimeisenRivinPaivays(Tietokanta& db, const QString& taulu)
{
    // Tables without the row order column fall back on SQLite's rowid. The last row is the last
    // one stored, which need not carry the latest date.
    const QString jarjestys = db.OnkoRivijarjestys(taulu) ? kRivijarjestys : QStringLiteral("rowid");
    return db.Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1").arg(Lainaa(taulu), jarjestys))
        .toString();
}

PaivakirjanAlvTiedot alvvelka::Laske(Tietokanta& db, const QString& taulu)
{
    PaivakirjanAlvTiedot t;
    t.viimeinen = PaivaysTekstista(ViimeisenRivinPaivays(db, taulu));
    t.erapaiva = t.viimeinen.isValid() ? KuukaudenErapaiva(t.viimeinen) : QDate(1000, 1, 1);

    // A missing month column must fail here: the engine would read an
    // unknown quoted name as a text.
    for (const char* puoli : {"_debet", "_kredit"}) db.KentanTiedot(QStringLiteral("Tilikartta"), PvkSarja(taulu) + QString::fromLatin1(puoli));

    // Debit minus credit per account without the settlement rows, and the
    // accounts per VAT code (codes compared without regard to case).
    const QHash<QString, qint64> saldot = alvsaldot::SaldotSentteina(db, taulu, alvsaldot::Rajaus::IlmanLaskelmia);
    // Several accounts may share a code, so balances accumulate. An account with no balance in the
    // journal adds 0, and accounts without a code gather under the empty key.
    QHash<QString, qint64> koodinSaldo;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT TRIM(Tilinumero), UPPER(TRIM(IFNULL(ALVtunnus, ''))) "
                                                         "FROM Tilikartta")))
        koodinSaldo[r[1].toString()] += saldot.value(r[0].toString());
    // The keys were put in upper case by the query, so the code asked for is raised too; an
    // unknown code gives 0.
    const auto tunnus = [&](const QString& k) { return koodinSaldo.value(k.toUpper()); };

    // Sales VAT by the periodic return's rate groups, so the two agree; a
    // code of the rate table that no group takes (a rate below 8 %) counts
    // on its own.
    qint64 myynti = 0;
    // Remembers the codes already taken, across the groups and the rate table loop below, so that
    // a code found in both is counted once. A credit balance is negative: -24000 cents under a
    // sales code raises the sum by 24000.
    QSet<QString> lasketut;
    for (const auto& [g, koodit] : KausiveroKantaryhmat(db))
        for (const QString& k : koodit)
            if (!lasketut.contains(k)) {
                lasketut.insert(k);
                myynti -= tunnus(k);
            }
    const QString jarjestys =
        db.OnkoRivijarjestys(QStringLiteral("ALVkannat")) ? kRivijarjestys : QStringLiteral("rowid");
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT Koodi FROM ALVkannat ORDER BY %1").arg(jarjestys))) {
        // A row with a Null code ends the rate table; rows after it are not read.
        if (r[0].isNull()) break;
        const QString k = QStringLiteral("MA") + r[0].toString().trimmed().toUpper();
        if (lasketut.contains(k)) continue;
        lasketut.insert(k);
        myynti -= tunnus(k);
    }

    const qint64 rs = -tunnus(QStringLiteral("RS"));
    // All four codes are negated credit balances, and RS is already negated in rs, hence the plus:
    // YS -10000 and RS -5000 give 15000.
    const qint64 kaannetyt = -tunnus(QStringLiteral("YS")) - tunnus(QStringLiteral("PS")) - tunnus(QStringLiteral("TS")) + rs;
    // Any balance other than zero, of either sign, can raise the warning. It only informs, and the
    // calculation goes on unchanged.
    if (std::llabs(rs) > 0 && !OnkoRakPalvKaannAlvErapaiva(t.erapaiva.toString(QStringLiteral("d.M.yyyy"))))
        MsgBox(QStringLiteral("VAROITUS!\nRakentamispalvelun käännetty alv-velvollisuus tulee voimaan 1.4.2011.\n"
                              "Silti Sinulla on kirjauksia R-tileille.\n"
                              "Korjaa viimeisen tositerivin päivämäärä tai muuta tiliöintejä."),
               vbOKOnly);

    qint64 vahennettava = 0;
    // Whatever follows "OA" in the code is accepted. These balances are debits and keep their
    // sign. With YS at -2400 and YV at 2400, the final sum gains 2400 above and loses 2400 here,
    // leaving nothing to pay.
    for (auto i = koodinSaldo.cbegin(); i != koodinSaldo.cend(); ++i)
        if (i.key().startsWith(QStringLiteral("OA"))) vahennettava += i.value();
    for (const char* k : {"YV", "PV", "TV", "RV"}) vahennettava += tunnus(QString::fromLatin1(k));

    t.senttia = myynti + kaannetyt - vahennettava;
    return t;
}

double PaivakirjanAlvVelka(const QString& polku, const QString& taulu, long vaihe, const QString& moduuli,
                           const QString& rutiini, bool* onnistui)
{
    qint64 s = 0;
    const bool ok = Suojaa(vaihe, moduuli, rutiini, [&] {
        auto db = Tietokanta::Avaa(polku, true);
        // An empty name means that the journal was not found; the throw is caught by Suojaa, so it
        // ends as a reported failure.
        const QString nimi = db->TaulunNimi(taulu);
        if (nimi.isEmpty())
            throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy tiedostosta %2").arg(taulu, polku));
        s = alvvelka::Laske(*db, nimi).senttia;
    });
    if (onnistui) *onnistui = ok;
    // 12345 cents return 123.45. A failure returns the same 0.0 as a month with nothing to pay, so
    // a caller that must tell them apart needs the flag.
    return ok ? double(s) / 100.0 : 0.0;
}
