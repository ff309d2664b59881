/*
 * Edits the open journal: adds, deletes, sorts and renumbers rows, empties the table, finds
 * vouchers, and moves rows to and from tab-separated text. A row is known by its key in the order
 * column, and its place is the count of smaller keys. A changing routine gets the table through
 * kirjoitettava, works inside an IstunnonTapahtuma, tells its changes with Ilmoita and ends with
 * Vahvista; an exception before that leaves the journal as it was. Rounding is the exception in
 * scope, since it goes through all unlocked journals. Changes that touch amounts bring the
 * balances along in the same transaction.
 */
#include "journal/pvkmuokkaus.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/tekstit.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/lukija.h"
#include "platform/db/rivifunktio.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"

#include <cmath>
#include <limits>

namespace pvkmuokkaus {
namespace {

// Throws when no journal is open, so callers can use the name without testing it.
QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

// Callers ask this before opening their own transaction, so a refusal comes before they have
// changed anything.
QString kirjoitettava(Kirjanpitoistunto& istunto)
{
    const QString t = avoinTaulu(istunto);
    istunto.VaadiKirjoitettava(t);
    return t;
}

// The list follows the order of PvkKenttaNimet, so a reader that selects the key first finds field
// i in column i + 1.
QString kentat()
{
    QStringList k;
    for (const QString& n : PvkKenttaNimet()) k << Lainaa(n);
    return k.join(QLatin1Char(','));
}

const QString& RJ() { return kRivijarjestys; }

// Raises a flag for the scope.
struct Lippu {
    int& lippu;
    // The earlier value is put back rather than 0. LiitaRivit raises the flag and then calls
    // TyhjiaRivejaEnnen, which raises it again; the inner scope must leave it at -1. The
    // destructor also restores it when an exception passes.
    int vanha;
    explicit Lippu(int& l) : lippu(l), vanha(l) { lippu = -1; }
    ~Lippu() { lippu = vanha; }
};

// Writes every field of row `avain`.
void kirjoita(Tietokanta& db, const QString& taulu, qint64 avain, const PvkRivi& r)
{
    // Fields without a value in `r` are written as Null too, so the caller must pass the whole
    // row, not just what changed. The key is bound last, after the fields.
    QStringList a;
    for (const QString& n : PvkKenttaNimet()) a << Lainaa(n) + QStringLiteral(" = ?");
    QVariantList v;
    for (const QVariant& x : r) v << x;
    v << avain;
    db.Suorita(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(Lainaa(taulu), a.join(QLatin1Char(',')), Lainaa(RJ())),
               v);
}

// The condition of voucher (nro, laji) and its values.
QString tositeEhto(const QVariant& nro, const QString& laji, QVariantList& arvot, bool trimmaa)
{
    // Values are appended in placeholder order, number before type, after whatever `arvot` already
    // holds. Number 12 with type A gives two conditions and the values 12 and A.
    QString e;
    // In SQL "= NULL" matches no row, so a missing number needs its own condition.
    if (nro.isNull()) {
        e = QStringLiteral("Tositenumero IS NULL");
    } else {
        e = QStringLiteral("Tositenumero = ?");
        arvot << nro;
    }
    // An empty type finds the rows whose type is Null as well as those with an empty text.
    if (laji.isEmpty()) {
        e += QStringLiteral(" AND IFNULL(Tositelaji, '') = ''");
    } else if (trimmaa) {
        // RTRIM takes the trailing spaces off the stored type only; `laji` itself must come
        // without them to match.
        e += QStringLiteral(" AND RTRIM(Tositelaji) = ?");
        arvot << laji;
    } else {
        e += QStringLiteral(" AND Tositelaji = ?");
        arvot << laji;
    }
    return e;
}

std::vector<qint64> avaimet(Tietokanta& db, const QString& sql, const QVariantList& arvot)
{
    std::vector<qint64> k;
    Lukija l(db, sql, arvot);
    while (l.Seuraava()) k.push_back(l.Kokonaisluku(0));
    return k;
}

// The recompute of `syy` inside the caller's transaction; the accounts it
// finds missing are reported after the commit by the caller.
void kuukausi(Kirjanpitoistunto& istunto, const QString& syy)
{
    saldopaivitys::LaskeKuukausi(istunto, syy);
}

}  // namespace

int LisattavienMaara(const QString& vastaus)
{
    const double x = BasicVal(vastaus);
    // Written as a negation so that a value that is not a number also gives 0, as do 0, negatives
    // and 0.9.
    if (!(x >= 1)) return 0;
    // The cap comes before the conversion, since a double too large for an int has no defined
    // result. Below it, 2.5 gives 2 and 3.5 gives 4.
    if (x > 1e6) return 1000000;
    return int(std::nearbyint(x));  // the default rounding mode: half to even
}

qint64 RivienMaara(Kirjanpitoistunto& istunto)
{
    return istunto.db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(avoinTaulu(istunto)))).toLongLong();
}

std::vector<qint64> Avaimet(Kirjanpitoistunto& istunto)
{
    return avaimet(istunto.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(Lainaa(RJ()), Lainaa(avoinTaulu(istunto))),
                   {});
}

// The new rows repeat the number, date and type of a neighbouring row and leave the other fields
// Null. Returns the key of the first new row, or -1 when `n` is below 1.
qint64 LisaaRivit(Kirjanpitoistunto& istunto, qint64 avain, int n, bool taakse)
{
    if (n < 1) return -1;
    const QString taulu = kirjoitettava(istunto);
    Lippu lapikaynti(gPvkLapikaynti);
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    // The count of smaller keys is the row's place from zero: the third row has p = 2.
    const qint64 p = db.Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < ?").arg(Lainaa(taulu), Lainaa(RJ())),
                             {avain})
                         .toLongLong();
    // The template: the row itself after, the row above before (the first row when none).
    qint64 malli = avain;
    // Rows put before a row continue the voucher above it, so the template is the row at p - 1.
    // The first row has none above and serves as its own template.
    if (!taakse && p > 0) malli = RivinAvain(istunto, p - 1);
    const PvkRivi m = LueRivi(istunto, malli);
    PvkRivi uusi;
    uusi[kTositenumero] = m[kTositenumero];
    uusi[kPaivamaara] = m[kPaivamaara];
    uusi[kTositelaji] = m[kTositelaji];
    // With p = 2, rows after the given one start at place 3, and rows before it at place 2.
    const std::vector<qint64> uudet = db.LisaaRivit(taulu, taakse ? p + 1 : p, n);
    for (qint64 k : uudet) kirjoita(db, taulu, k, uusi);
    // The new rows have neither accounts nor an amount, so no balance changes and only the rows
    // are told.
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return uudet.front();
}

// The rows stay wholly empty, unlike those of LisaaRivit, because LiitaRivit fills them itself.
// The returned keys belong to the new rows, and `n` below 1 gives an empty list.
std::vector<qint64> TyhjiaRivejaEnnen(Kirjanpitoistunto& istunto, qint64 avain, int n)
{
    if (n < 1) return {};
    const QString taulu = kirjoitettava(istunto);
    Lippu lapikaynti(gPvkLapikaynti);
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    const QString kysely = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < ?").arg(Lainaa(taulu), Lainaa(RJ()));
    // The count of smaller keys gives a place even for a key that is no longer in the table, so
    // the row's existence is checked separately.
    if (!db.Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(RJ())), {avain}).toLongLong())
        throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjassa ei ole riviä, jonka eteen lisätä."));
    const std::vector<qint64> uudet = db.LisaaRivit(taulu, db.Arvo(kysely, {avain}).toLongLong(), n);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return uudet;
}

std::vector<qint64> PaivakirjanValiinTyhjiaRiveja(Kirjanpitoistunto& istunto, int n)
{
    if (n < 1) return {};
    // A negative current row means that there is none, and no key to insert before.
    if (istunto.NykyinenRivi() < 0)
        throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjassa ei ole kohdalla olevaa riviä."));
    std::vector<qint64> uudet = TyhjiaRivejaEnnen(istunto, istunto.NykyinenRivi(), n);
    // The current row moves to the first of the new ones. `n` is at least 1 here, so the list has
    // a front.
    istunto.AsetaNykyinenRivi(uudet.front());
    return uudet;
}

// Walks upwards from the row as long as the number, date and type stay the same, and returns the
// topmost key of that unbroken run. With voucher 4 at key 10 and voucher 5 at keys 11 and 12,
// starting from 12 gives 11.
qint64 TositteenAlku(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    const PvkRivi m = LueRivi(istunto, avain);
    // Null and an empty text compare as equal here, and numbers are compared as their texts.
    auto teksti = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    qint64 alku = avain;
    Lukija l(istunto.db(),
             QStringLiteral("SELECT %1, Tositenumero, Paivamaara, Tositelaji FROM %2 WHERE %1 < ? ORDER BY %1 DESC")
                 .arg(Lainaa(RJ()), Lainaa(taulu)),
             {avain});
    while (l.Seuraava()) {
        if (teksti(l.Arvo(1)) != teksti(m[kTositenumero]) || teksti(l.Arvo(2)) != teksti(m[kPaivamaara]) ||
            teksti(l.Arvo(3)) != teksti(m[kTositelaji]))
            break;
        alku = l.Kokonaisluku(0);
    }
    return alku;
}

// Gathers the rows with the same number and type from the whole journal, adjacent or not, and
// without looking at the date; TositteenAlku follows one unbroken run instead. The type is
// compared as stored, trailing spaces included.
std::vector<qint64> TositteenRivit(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    const PvkRivi r = LueRivi(istunto, avain);
    QVariantList a;
    const QString ehto = tositeEhto(r[kTositenumero], r[kTositelaji].toString(), a, false);
    return avaimet(istunto.db(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(Lainaa(RJ()), Lainaa(taulu), ehto), a);
}

// The given row itself is included, and the keys come in journal order.
std::vector<qint64> RivitAlkaen(Kirjanpitoistunto& istunto, qint64 avain)
{
    const QString taulu = avoinTaulu(istunto);
    return avaimet(istunto.db(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1").arg(Lainaa(RJ()), Lainaa(taulu)),
                   {avain});
}

// Deletes the rows, takes their amounts off the balances and recomputes the month, all in one
// transaction. An empty list returns at once, before the journal is required to be open or
// writable.
void PoistaRivit(Kirjanpitoistunto& istunto, const std::vector<qint64>& poistettavat, const QString& syy)
{
    if (poistettavat.empty()) return;
    const QString taulu = kirjoitettava(istunto);
    Lippu lapikaynti(gPvkLapikaynti);
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    QStringList tilit;
    for (qint64 k : poistettavat) {
        // The row is read before it is deleted, because the balance subtraction needs its old
        // accounts and amount.
        const PvkRivi vanha = LueRivi(istunto, k);
        db.Suorita(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Lainaa(taulu), Lainaa(RJ())), {k});
        tilit += SaldoistaVahennaVanhatArvot(istunto, vanha);
    }
    // Comes after the last deletion, so the recompute sees only the rows that remain.
    kuukausi(istunto, syy);
    // Several rows may touch the same account, which is then told once.
    tilit.removeDuplicates();
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    if (!tilit.isEmpty()) t.Ilmoita({Muutos::Saldot, taulu, tilit});
    t.Vahvista();
}

// Replaces all rows with a single one that has the given number and the former first row's date,
// and returns its key.
qint64 Tyhjenna(Kirjanpitoistunto& istunto, long alkunumero)
{
    const QString taulu = kirjoitettava(istunto);
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    // Must be read before the deletion. A journal without rows gives Null, and the new row then
    // has no date.
    const QVariant pvm = db.Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 LIMIT 1").arg(Lainaa(taulu), Lainaa(RJ())));
    db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    const qint64 avain = db.SeuraavaAvain(taulu);
    db.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, %2) VALUES (?, ?, ?)").arg(Lainaa(taulu), Lainaa(RJ())),
               {qlonglong(alkunumero), pvm, avain});
    // The one remaining row has no amount, so the month's debit and credit are set to zero on all
    // accounts without a recompute.
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0, %2 = 0").arg(Lainaa(istunto.DebetKentta()), Lainaa(istunto.KreditKentta())));
    aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Ilmoita({Muutos::Saldot, taulu, {}});
    t.Vahvista();
    return avain;
}

// Rounds the stored amounts of the unlocked journals to whole cents and recomputes the balances,
// in one transaction, so that rows and balances change together.
void PyoristaKaikki(Kirjanpitoistunto& istunto)
{
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    for (const QString& taulu : PaivakirjaTaulut(db)) {
        if (istunto.OnLukittu(taulu)) continue;  // a locked journal keeps its amounts
        // Dividing by 100.0 keeps the division real: 1235 cents give 12.35, where a whole-number
        // division by 100 would give 12. Null amounts are passed over and stay Null.
        db.Suorita(QStringLiteral("UPDATE %1 SET Summa = SentitIntPyoristys(Summa) / 100.0 WHERE Summa IS NOT NULL").arg(Lainaa(taulu)));
        t.Ilmoita({Muutos::Rivit, taulu, {}});
    }
    // Follows the loop, so that the balances are computed from the rounded amounts.
    saldopaivitys::LaskeKaikki(db);
    aputilikartta::Vanhenna(istunto, Kirjanpitoistunto::Nakyma::Luvut);
    // The empty table name goes with a change that is not tied to one journal.
    t.Ilmoita({Muutos::Saldot, QString(), {}});
    t.Vahvista();
}

// Lists the rows whose date has a text that DATEVALUE cannot read; a Null date is not listed.
// Jarjesta uses the list to decide whether it can sort by date.
QStringList VirheellisetPaivamaarat(Kirjanpitoistunto& istunto)
{
    QStringList v;
    Lukija l(istunto.db(), QStringLiteral("SELECT Tositenumero, Paivamaara FROM %1 WHERE Paivamaara IS NOT NULL AND "
                                          "DATEVALUE(Paivamaara) IS NULL ORDER BY %2")
                               .arg(Lainaa(avoinTaulu(istunto)), Lainaa(RJ())));
    while (l.Seuraava())
        v << QStringLiteral("Tosite ") + l.Teksti(0) + QStringLiteral(", päivämäärä ") + l.Teksti(1);
    return v;
}

// Rearranges the stored rows by one or two fields. A returned list that is not empty holds the
// unreadable dates that stopped the sort, with nothing changed; an empty one means that the new
// order is in place.
QStringList Jarjesta(Kirjanpitoistunto& istunto, const Jarjestysavain& eka, const std::optional<Jarjestysavain>& toka)
{
    const QString taulu = kirjoitettava(istunto);
    auto avain = [](const Jarjestysavain& a) {
        // A field name becomes part of the SQL text and cannot be bound as a value, so only names
        // found in PvkKenttaNimet are let through.
        const int i = PvkKenttaNimet().indexOf(a.kentta);
        if (i < 0) throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää ei ole: ") + a.kentta);
        const QString n = Lainaa(PvkKenttaNimet()[i]);
        const QString suunta = a.laskeva ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        // Dates are stored as text, where 10.1.2024 would sort before 2.1.2024, so their DATEVALUE
        // is compared instead.
        return (i == kPaivamaara ? QStringLiteral("DATEVALUE(%1)").arg(n) : n) + suunta;
    };
    const bool pvm = eka.kentta == PvkKenttaNimet()[kPaivamaara] ||
                     (toka && toka->kentta == PvkKenttaNimet()[kPaivamaara]);
    if (pvm) {
        const QStringList v = VirheellisetPaivamaarat(istunto);
        if (!v.isEmpty()) return v;
    }
    QString jarjestys = avain(eka);
    if (toka) jarjestys += QStringLiteral(", ") + avain(*toka);
    else if (eka.kentta == PvkKenttaNimet()[kPaivamaara]) jarjestys += QStringLiteral(", Tositenumero, Tositelaji");
    // The old key comes last, so rows equal in the chosen fields keep their earlier order among
    // themselves.
    jarjestys += QStringLiteral(", ") + Lainaa(RJ());

    Lippu lapikaynti(gPvkLapikaynti);
    Tietokanta& db = istunto.db();
    IstunnonTapahtuma t(istunto);
    // The new order gets the old keys in ascending order: row i of the
    // sorted order takes the i-th smallest key.
    db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.jarj_uusi"));
    // A table of the same name left on this connection would make the CREATE below fail.
    db.Suorita(QStringLiteral("DROP TABLE IF EXISTS temp.jarj_avain"));
    // SQLite numbers `n` from 1 in the order of insertion, which makes it the row's place in the
    // new order. UNIQUE also gives `vanha` an index, so the UPDATE finds each row without a scan.
    db.Suorita(QStringLiteral("CREATE TEMP TABLE jarj_uusi (n INTEGER PRIMARY KEY, vanha INTEGER UNIQUE)"));
    db.Suorita(QStringLiteral("CREATE TEMP TABLE jarj_avain (n INTEGER PRIMARY KEY, k INTEGER)"));
    db.Suorita(QStringLiteral("INSERT INTO temp.jarj_uusi (vanha) SELECT %1 FROM %2 ORDER BY %3")
                   .arg(Lainaa(RJ()), Lainaa(taulu), jarjestys));
    db.Suorita(QStringLiteral("INSERT INTO temp.jarj_avain (k) SELECT %1 FROM %2 ORDER BY %1").arg(Lainaa(RJ()), Lainaa(taulu)));
    // The new keys are first written as negatives, because the final key may still belong to a row
    // not yet moved. If the keys 10, 20, 30 sort as 30, 10, 20, then row 30 gets -10, row 10 gets
    // -20 and row 20 gets -30. This counts on the keys being positive.
    db.Suorita(QStringLiteral("UPDATE %1 SET %2 = -(SELECT a.k FROM temp.jarj_uusi u JOIN temp.jarj_avain a ON a.n = u.n "
                              "WHERE u.vanha = %1.%2)")
                   .arg(Lainaa(taulu), Lainaa(RJ())));
    // All old keys are gone by now, so turning the signs back cannot meet one of them.
    db.Suorita(QStringLiteral("UPDATE %1 SET %2 = -%2").arg(Lainaa(taulu), Lainaa(RJ())));
    db.Suorita(QStringLiteral("DROP TABLE temp.jarj_uusi"));
    db.Suorita(QStringLiteral("DROP TABLE temp.jarj_avain"));
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return {};
}

// Renumbers the vouchers of one type from the first row numbered `a` to the end of the journal,
// beginning from `u`. With a = 5 and u = 10 the old numbers 5, 5, 6, 8, 8 become 10, 10, 11, 12,
// 12, so gaps close. Rows of other types are left alone. Returns the count of rows written.
int NumeroiAlkaen(Kirjanpitoistunto& istunto, long a, const QString& laji, long u, const AjonEdistys& edistys)
{
    const QString taulu = kirjoitettava(istunto);
    Tietokanta& db = istunto.db();
    QVariantList av;
    const QString ehto = tositeEhto(qlonglong(a), laji, av, true);
    QVariantList lv;
    QString lajiEhto;
    if (laji.isEmpty()) {
        lajiEhto = QStringLiteral("IFNULL(Tositelaji, '') = ''");
    } else {
        lajiEhto = QStringLiteral("RTRIM(Tositelaji) = ?");
        lv << laji;
    }
    Lippu lapikaynti(gPvkLapikaynti);
    IstunnonTapahtuma t(istunto);
    const QVariant eka = db.Arvo(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1").arg(Lainaa(RJ()), Lainaa(taulu), ehto), av);
    // No row has that number and type. Nothing has been written yet, so leaving without Vahvista
    // loses nothing.
    if (eka.isNull()) return 0;
    // The start key goes after the type, in the order of the placeholders in both the count and
    // the UPDATE.
    lv << eka;
    const qint64 kaikki =
        db.Arvo(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND %3 >= ?").arg(Lainaa(taulu), lajiEhto, Lainaa(RJ())), lv)
            .toLongLong();
    // One pass in journal order: the number grows by one at each row whose
    // old number (Null as -1) differs from the last one seen, which starts as
    // a. The engine walks a key range in key order; the function checks that
    // it does, so a walk in any other order fails and nothing is changed.
    // The rows done are told every so many rows; a stop fails the statement
    // there, and the transaction takes every row back.
    constexpr qint64 kValein = 1024;
    qint64 viimeinen = a, uusi = u, edellinenAvain = std::numeric_limits<qint64>::min(), tehty = 0;
    bool pysaytetty = false;
    Rivifunktio numero(db, "uusi_tositenumero", 2, [&](std::span<const std::optional<qint64>> v) -> std::optional<qint64> {
        const qint64 avain = v[0].value_or(std::numeric_limits<qint64>::min());
        // Equal keys are refused as well as falling ones, so a row handed over twice also stops
        // the run.
        if (avain <= edellinenAvain)
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Rivit eivät tulleet järjestyksessä."));
        edellinenAvain = avain;
        const qint64 vanha = v[1].value_or(-1);
        if (vanha != viimeinen) {
            ++uusi;
            viimeinen = vanha;
        }
        // `tehty` grows on each row, but progress is told and a stop noticed only at rows 1024,
        // 2048 and so on.
        if (++tehty % kValein == 0 && !Edisty(edistys, tehty, kaikki)) {
            // The exception has to pass through the database statement on its way out, so the flag
            // records that the cause was a stop.
            pysaytetty = true;
            throw Virhe(virhe::Keskeytetty, QStringLiteral("Numerointi keskeytettiin."));
        }
        return uusi;
    });
    int n = 0;
    try {
        n = db.Suorita(QStringLiteral("UPDATE %1 SET Tositenumero = uusi_tositenumero(%2, Tositenumero) "
                                      "WHERE %3 AND %2 >= ?")
                           .arg(Lainaa(taulu), Lainaa(RJ()), lajiEhto),
                       lv);
    } catch (const Virhe&) {
        // Goes by the flag and not by the code of the caught error, so the caller gets Keskeytetty
        // for a stop and any other failure unchanged.
        if (pysaytetty) throw Virhe(virhe::Keskeytetty, QStringLiteral("Numerointi keskeytettiin."));
        throw;
    }
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return n;
}

// Gives every row with number `a` and the given type the number `u`, wherever the rows stand, and
// leaves other vouchers as they are. Returns the count of rows changed, 0 when none match.
int NumeroiYksi(Kirjanpitoistunto& istunto, long a, const QString& laji, long u)
{
    const QString taulu = kirjoitettava(istunto);
    // The new number is first in the list because the SET placeholder precedes those of the
    // condition.
    QVariantList av{qlonglong(u)};
    const QString ehto = tositeEhto(qlonglong(a), laji, av, true);
    IstunnonTapahtuma t(istunto);
    const int n = istunto.db().Suorita(QStringLiteral("UPDATE %1 SET Tositenumero = ? WHERE %2").arg(Lainaa(taulu), ehto), av);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return n;
}

// Returns the key of the first matching row, or -1. An empty `laji` accepts any type here, whereas
// in tositeEhto it means rows without one.
qint64 EtsiTosite(Kirjanpitoistunto& istunto, long n, const QString& laji)
{
    const QString taulu = avoinTaulu(istunto);
    QVariantList a{qlonglong(n)};
    QString ehto = QStringLiteral("Tositenumero = ?");
    if (!laji.isEmpty()) {
        ehto += QStringLiteral(" AND RTRIM(Tositelaji) = ?");
        a << laji;
    }
    const QVariant k = istunto.db().Arvo(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1").arg(Lainaa(RJ()), Lainaa(taulu), ehto), a);
    return k.isNull() ? -1 : k.toLongLong();
}

// Rewrites the text fields through fe_IlmanRivinvaihtoja and returns the number of rows that
// changed.
int PoistaHaamuenterit(Kirjanpitoistunto& istunto)
{
    const QString taulu = kirjoitettava(istunto);
    Tietokanta& db = istunto.db();
    std::vector<int> tekstit;
    const auto kk = db.Kentat(taulu);
    for (int i = 0; i < int(kk.size()) && i < kPvkKenttia; ++i)
        if (kk[i].tyyppi == Kenttatyyppi::Teksti || kk[i].tyyppi == Kenttatyyppi::Muistio) tekstit.push_back(i);
    // Changed rows are collected first and written once the reader's scope has closed, so the
    // table is not updated while it is being read.
    std::vector<std::pair<qint64, PvkRivi>> muutetut;
    {
        Lukija l(db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(Lainaa(RJ()), kentat(), Lainaa(taulu)));
        while (l.Seuraava()) {
            PvkRivi r;
            for (int i = 0; i < kPvkKenttia; ++i) r[i] = l.Arvo(i + 1);
            bool muuttui = false;
            for (int i : tekstit) {
                const QString uusi = fe_IlmanRivinvaihtoja(r[i]);
                // A Null text field counts as a change too and takes the cleaned text.
                if (r[i].isNull() || r[i].toString() != uusi) {
                    r[i] = uusi;
                    muuttui = true;
                }
            }
            if (muuttui) muutetut.emplace_back(l.Kokonaisluku(0), r);
        }
    }
    IstunnonTapahtuma t(istunto);
    for (const auto& [k, r] : muutetut) kirjoita(db, taulu, k, r);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
    return int(muutetut.size());
}

QString KokoPaivakirjaTekstina(Kirjanpitoistunto& istunto)
{
    const QString taulu = avoinTaulu(istunto);
    QString s;
    // The first ten fields end at Summa, so Tunniste stays out of the text. JasennaLeikepoyta
    // reads the same ten columns.
    QStringList nimet = PvkKenttaNimet().mid(0, 10);
    for (QString& n : nimet) n = Lainaa(n);
    Lukija l(istunto.db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(nimet.join(QLatin1Char(',')), Lainaa(taulu), Lainaa(RJ())));
    while (l.Seuraava()) {
        for (int i = 0; i < 10; ++i) {
            if (i) s += QLatin1Char('\t');
            // The tab is already written, so a Null leaves an empty cell and the later columns
            // keep their places.
            if (l.OnNull(i)) continue;
            QString v;
            if (i == kSumma) v = YleinenLukumuoto(l.Luku(i));
            else if (i == kTositenumero) v = QString::number(l.Kokonaisluku(i));
            else v = l.Teksti(i);
            // A line break inside a field would split the row in two when the text is read back.
            v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            s += v;
        }
        s += QStringLiteral("\r\n");
    }
    return s;
}

// Turns tab-separated lines into rows in field order, without touching the database. An empty
// text, or a heading line alone, gives no rows.
std::vector<PvkRivi> JasennaLeikepoyta(const QString& annettu)
{
    QString teksti = annettu;
    // Blanks around the text and one final line end.
    teksti = teksti.trimmed().isEmpty() ? QString() : teksti;
    while (teksti.endsWith(QLatin1Char(' '))) teksti.chop(1);
    while (teksti.startsWith(QLatin1Char(' '))) teksti.remove(0, 1);
    // One final line end is dropped so that it does not add an empty row at the end. An empty line
    // in the middle still makes a row.
    if (teksti.endsWith(QStringLiteral("\r\n"))) teksti.chop(2);
    else if (teksti.endsWith(QLatin1Char('\n')) || teksti.endsWith(QLatin1Char('\r'))) teksti.chop(1);
    // A first line that begins with the first field's name is a heading and is skipped.
    if (teksti.left(12) == QStringLiteral("Tositenumero")) {
        const qsizetype lf = teksti.indexOf(QLatin1Char('\n'));
        teksti = lf < 0 ? QString() : teksti.mid(lf + 1);
    }
    std::vector<PvkRivi> rivit;
    if (teksti.isEmpty()) return rivit;
    // Lines end at CR LF, and a lone LF or CR inside a field is dropped; a
    // text without any CR LF has its lines ended by LF.
    const bool crlf = annettu.contains(QStringLiteral("\r\n"));
    // The choice looks at the text as it was given, so a single line whose only CR LF was just
    // dropped still counts as CR LF text.
    const QStringList rivitTeksti = crlf ? teksti.split(QStringLiteral("\r\n")) : teksti.split(QLatin1Char('\n'));
    for (QString rivi : rivitTeksti) {
        rivi.remove(QLatin1Char('\r'));
        rivi.remove(QLatin1Char('\n'));
        const QStringList kk = rivi.split(QLatin1Char('\t'));
        PvkRivi r;
        // Cells missing from a short line stay Null, and those after the tenth are ignored.
        for (int i = 0; i < 10 && i < kk.size(); ++i) {
            const QString& k = kk[i];
            if (i == kTositenumero) {
                const QString t = k.trimmed();
                // A cell that begins with neither a digit nor a sign leaves the number Null
                // instead of turning it into 0.
                if (!t.isEmpty() && (t[0].isDigit() || t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')))
                    r[i] = qlonglong(BasicVal(t));
            } else if (i == kSumma) {
                // A blank amount stays Null and does not become 0.
                if (!k.trimmed().isEmpty()) r[i] = fe_yleisval(k);
            } else {
                r[i] = k;
            }
        }
        rivit.push_back(r);
    }
    return rivit;
}

// Adds the rows before row `ennen`, or at the end without it, and brings the balances along.
// Returns the key of the first added row, or -1 when there are none to add.
qint64 LiitaRivit(Kirjanpitoistunto& istunto, const std::vector<PvkRivi>& rivit, std::optional<qint64> ennen)
{
    if (rivit.empty()) return -1;
    const QString taulu = kirjoitettava(istunto);
    Tietokanta& db = istunto.db();
    const auto kk = db.Kentat(taulu);
    Lippu lapikaynti(gPvkLapikaynti);
    IstunnonTapahtuma t(istunto);
    // TyhjiaRivejaEnnen opens a transaction of its own within this one. At the end of the journal
    // the row count is itself the place for new rows.
    const std::vector<qint64> uudet = ennen ? TyhjiaRivejaEnnen(istunto, *ennen, int(rivit.size()))
                                            : db.LisaaRivit(taulu, RivienMaara(istunto), int(rivit.size()));
    QStringList tilit;
    for (size_t i = 0; i < rivit.size(); ++i) {
        // The same adjusted row is written and added to the balances, so the two agree.
        PvkRivi r = SentteinaRivi(rivit[i]);
        // Texts are cut to the width of their column: a width of 5 leaves "abcde" of "abcdefg". A
        // width of 0 sets no limit, and values that are not texts pass unchanged.
        for (int k = 0; k < kPvkKenttia && k < int(kk.size()); ++k)
            if (kk[k].tyyppi == Kenttatyyppi::Teksti && kk[k].koko > 0 && r[k].typeId() == QMetaType::QString)
                r[k] = r[k].toString().left(kk[k].koko);
        kirjoita(db, taulu, uudet[i], r);
        tilit += SaldoihinLisaaUudetArvot(istunto, r);
    }
    // An account used by many of the added rows is told once.
    tilit.removeDuplicates();
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    if (!tilit.isEmpty()) t.Ilmoita({Muutos::Saldot, taulu, tilit});
    t.Vahvista();
    return uudet.front();
}

}  // namespace pvkmuokkaus
