// The VAT postings over the generated period of generoitukausi.h, its chart
// coded for VAT: MA and OA accounts at the five rates (25,5 24 14 10 0 %),
// AV, YS and YV, and among the rest net-entry accounts (AMN, AON) at every
// rate; every hundredth row carries the mark "b".
//   AutomaattinenJako   the net-entry split at the end of the open journal
//                       (100 000 rows) with the month recompute it calls
//   Nettomerkinta       the net marking of a row in the middle of it
//   Kuukausilaskelma    one month's settlement, computed and posted
//   KausiveroSaldot     the tax-period balances of 40 VAT-coded accounts
//                       over the 12 journals
// Each prints its time beside a plain SQLite loop doing the same writes and
// reads on the same file (vertailu.h).
#include "journal/istunto.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "vat/alvglobaalit.h"
#include "vat/alvkannat.h"
#include "vat/alvlaskelma.h"
#include "vat/alvsaldot.h"
#include "vat/nettokirjaus.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

// The order matters: alvtunnus picks from this table by index, modulo 5, so its length is built
// into that arithmetic. "90" is the suffix of the zero rate, which AlvKausi adds to the rate table
// with percentage 0.
const char* const kKannat[] = {"255", "24", "14", "10", "90"};

// The fixed codes of indexes 0 to 12 must be tested before the modulo rules, which would otherwise
// claim 0, 5 and 10. After them each account whose index ends in 0 is AMN and each ending in 5 is
// AON, the tens choosing the rate: 15 gives AON24, 20 gives AMN14, 55 gives AON255. The others get
// an empty code.
QString alvtunnus(int i)
{
    if (i < 5) return QStringLiteral("MA") + QLatin1String(kKannat[i]);
    if (i < 10) return QStringLiteral("OA") + QLatin1String(kKannat[i - 5]);
    if (i == 10) return QStringLiteral("AV");
    if (i == 11) return QStringLiteral("YS");
    if (i == 12) return QStringLiteral("YV");
    if (i % 10 == 0) return QStringLiteral("AMN") + QLatin1String(kKannat[(i / 10) % 5]);
    if (i % 10 == 5) return QStringLiteral("AON") + QLatin1String(kKannat[(i / 10) % 5]);
    return QString();
}

// The first account coded `tunnus`.
QString tiliTunnuksella(const QString& tunnus)
{
    // The search applies the rule that coded the chart instead of querying the database, so it
    // agrees with the accounts as generated: AON24 is found at index 15. A code no account carries
    // gives an empty string.
    for (int i = 0; i < generoitu::kTileja; ++i)
        if (alvtunnus(i) == tunnus) return generoitu::Tilinumero(i);
    return QString();
}

// The generated period with the rates of the codes.
struct AlvKausi : generoitu::Kausi {
    AlvKausi() : Kausi(alvtunnus, [](int r) { return r % 100 == 0 ? QVariant(QStringLiteral("b")) : QVariant(); })
    {
        Tietokanta& db = istunto->db();
        alvkannat::Alusta(db);  // 25,5, 24, 14 and 10
        // The codes ending in 90 need a rate row of their own, since the call above brings only
        // the four rates above zero.
        db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('90', 0, ?)"),
                   {db.SeuraavaAvain(QStringLiteral("ALVkannat"))});
    }
};

// Built on the first call and then shared by all the benchmarks, so rows one of them leaves in the
// journal are there for the next. It is destroyed only after main has returned.
AlvKausi& kirjanpito()
{
    static AlvKausi k;
    return k;
}

// The plain loops name the journal directly, while the session's side asks PvkTaulu(). Both must
// mean the same table, because Nettomerkinta takes keys from one and updates the other, and the
// month columns of SuoratLauseet are those of month 12.
const std::string kTaulu = "pvk12_kuu12";

qint64 suurinAvain(vertailu::Yhteys& db)
{
    vertailu::Lause l(db, "SELECT max(Rivijarjestys) FROM " + kTaulu);
    l.Rivi();
    return l.Kokonaisluku(0);
}

// The plain statements of a journal row and a chart pair.
struct SuoratLauseet {
    // Prepared once and bound anew for each run, so the plain loops do not pay for parsing SQL in
    // every round. The connection must outlive this object. The two chart updates add a change to
    // the stored figure, so they need a number already in the column.
    vertailu::Lause rivi, lisays, debet, kredit;
    explicit SuoratLauseet(vertailu::Yhteys& db)
        : rivi(db, "UPDATE " + kTaulu + " SET Tositenumero = ?, Debet = ?, Kredit = ?, Summa = ? WHERE Rivijarjestys = ?"),
          lisays(db, "INSERT INTO " + kTaulu + " (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, "
                                               "Tunniste, Rivijarjestys) VALUES (?, '1.1.2026', '', 'Selite', ?, ?, ?, ?, ?)"),
          debet(db, "UPDATE Tilikartta SET \"12_debet\" = \"12_debet\" + ? WHERE Tilinumero = ? COLLATE BINARY"),
          kredit(db, "UPDATE Tilikartta SET \"12_kredit\" = \"12_kredit\" + ? WHERE Tilinumero = ? COLLATE BINARY")
    {
    }
    // An empty text is stored as NULL, so a side without an account or a row without a mark is
    // NULL and not an empty string.
    static void Teksti(vertailu::Lause& s, int i, const std::string& t)
    {
        if (t.empty()) s.SidoNull(i);
        else s.SidoTeksti(i, {t.c_str(), size_t(t.size())});
    }
    void Paivita(qint64 avain, int nro, const std::string& d, const std::string& k, double summa)
    {
        rivi.SidoKokonaisluku(1, nro);
        Teksti(rivi, 2, d);
        Teksti(rivi, 3, k);
        rivi.SidoLuku(4, summa);
        rivi.SidoKokonaisluku(5, avain);
        rivi.Aja();
    }
    // An amount of 0 means a row without an amount and is stored as NULL, unlike in Paivita, which
    // writes the number it is given. The split uses this for its fresh row.
    void Lisaa(qint64 avain, int nro, const std::string& d, const std::string& k, double summa, const char* tunniste)
    {
        lisays.SidoKokonaisluku(1, nro);
        Teksti(lisays, 2, d);
        Teksti(lisays, 3, k);
        if (summa == 0) lisays.SidoNull(4);
        else lisays.SidoLuku(4, summa);
        Teksti(lisays, 5, tunniste ? tunniste : "");
        lisays.SidoKokonaisluku(6, avain);
        lisays.Aja();
    }
    // The amount is signed: a negative one lowers the column. Callers leave out "****", which is
    // no account in the chart.
    void Saldo(bool onDebet, const std::string& tili, double summa)
    {
        vertailu::Lause& l = onDebet ? debet : kredit;
        l.SidoLuku(1, summa);
        Teksti(l, 2, tili);
        l.Aja();
    }
};

// The month recompute that the postings call, plain: finds nothing to change.
void suoraTarkistus(vertailu::Yhteys& db)
{
    // Run it only after the caller's COMMIT, as SQLite does not allow a BEGIN inside an open
    // transaction on the same connection.
    db.Suorita("BEGIN");
    generoitu::SuoraKuukausi(db, kTaulu, "12", true);
    db.Suorita("COMMIT");
}

void AutomaattinenJako(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const QString tili = tiliTunnuksella(QStringLiteral("AON24"));
    const std::string osto = tili.toStdString(), alv = tiliTunnuksella(QStringLiteral("OA24")).toStdString();
    PvkRivi rivi;
    rivi[kTositenumero] = 60000;
    rivi[kPaivamaara] = QStringLiteral("1.1.2026");
    rivi[kSelite1] = QStringLiteral("Ostolasku");
    rivi[kDebet] = tili;
    // Gross at 24 %: 124.00 is 100.00 net and 24.00 VAT, the figures the plain loop writes below.
    rivi[kSumma] = 124.0;
    qint64 viimeinen = LisaaRivi(i, rivi);
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        // The row the previous split returned is overwritten with the same gross purchase and made
        // current, so each round splits an equal row. This stays outside the measured part.
        TallennaRivi(i, viimeinen, rivi);
        i.AsetaNykyinenRivi(viimeinen);
        NettoTulos tulos;
        oma.Mittaa([&] { tulos = HoidaNettokirjausDebet(i, tili, 9); });
        // Without this check a call that split nothing would be recorded as a very fast one.
        if (!tulos.jaettu) {
            s.SkipWithError("ei jaettu");
            return;
        }
        viimeinen = tulos.rivi;
    }
    // Plain: the prepared last row becomes the net row, the VAT row and the
    // fresh row follow, the two accounts' pairs move, then the recompute.
    vertailu::Yhteys db(i.Polku());
    SuoratLauseet l(db);
    // Read after the session's rounds, so the plain loop carries on from the last row they left.
    qint64 avain = suurinAvain(db);
    // As many plain runs as measured ones, so both medians rest on the same number of samples.
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            l.Paivita(avain, 60000, osto, "****", 100.0);
            l.Lisaa(avain + 1024, 60000, alv, "****", 24.0, nullptr);
            l.Lisaa(avain + 2048, 60000, "", "", 0, nullptr);
            // The full 100.00 is added because the row being overwritten had no amount in the
            // columns yet. Nettomerkinta differs, as its row is saved with the gross amount first.
            l.Saldo(true, osto, 100.0);
            l.Saldo(true, alv, 24.0);
            db.Suorita("COMMIT");
            suoraTarkistus(db);
        });
        // The fresh row becomes the next round's row to split: from key K the net row stays at K,
        // the VAT row is at K + 1024, and the next round starts at K + 2048.
        avain += 2048;
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void Nettomerkinta(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    // Index 501 falls under no coding rule, so the counter-account has no VAT code and only the
    // debit side calls for a split.
    const QString tili = tiliTunnuksella(QStringLiteral("AON24")), vasta = generoitu::Tilinumero(501);
    const std::string osto = tili.toStdString(), alv = tiliTunnuksella(QStringLiteral("OA24")).toStdString();
    // Rows of the middle of the journal, ours and the plain loop's in turn;
    // the rows a marking inserts land after the row marked.
    std::vector<qint64> avaimet;
    // The keys are collected before anything is marked, so rows inserted by a marking are never
    // themselves picked.
    for (const QVariantList& r : i.db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1 ORDER BY Rivijarjestys "
                                                             "LIMIT 2000 OFFSET %2")
                                                  .arg(Lainaa(i.PvkTaulu()))
                                                  .arg(generoitu::kRiveja / 2)))
        avaimet.push_back(r[0].toLongLong());
    // Shared by both loops: after 30 measured markings the plain loop starts from the 31st key.
    // The list starts over only after all its keys have been used.
    size_t seuraava = 0;
    // Gives a row the accounts and gross amount of the test while keeping its other fields, and
    // makes it the session's current row. It writes through the session, so the plain loop calls
    // it before its own BEGIN, and neither side times it.
    const auto valmistele = [&] {
        const qint64 a = avaimet.at(seuraava++ % avaimet.size());
        PvkRivi r = LueRivi(i, a);
        r[kDebet] = tili;
        r[kKredit] = vasta;
        r[kSumma] = 124.0;
        TallennaRivi(i, a, r);
        i.AsetaNykyinenRivi(a);
        return std::pair{a, r[kTositenumero].toInt()};
    };
    vertailu::Ajat oma, sqlite;
    const auto riveja = [&] { return i.db().Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(i.PvkTaulu()))).toLongLong(); };
    // Counted before the first marking and compared before the plain loop begins, since that loop
    // adds two rows per round to the same table as well.
    const qint64 alussa = riveja();
    for (auto _ : s) {
        valmistele();
        oma.Mittaa([&] { HoidaNettokirjausKorjattaessa(i, tili, vasta, QStringLiteral("124")); });
    }
    // Each marking puts its net and VAT rows in.
    if (!tyovahti::Varmista(s, riveja() == alussa + 2 * qint64(oma.Maara()), "the net rows were not written")) return;
    // Plain: the row keeps the gross amount on the counter-account, the net
    // and VAT rows go between it and the next row, the two pairs move, then
    // the recompute.
    vertailu::Yhteys db(i.Polku());
    SuoratLauseet l(db);
    vertailu::Lause jalkeen(db, "SELECT min(Rivijarjestys) FROM " + kTaulu + " WHERE Rivijarjestys > ?");
    while (sqlite.Maara() < oma.Maara()) {
        const auto [a, nro] = valmistele();
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            jalkeen.SidoKokonaisluku(1, a);
            jalkeen.Rivi();
            // The gap to the next row is cut in three: with keys 1024 apart the step is 341 and
            // the new rows land at a + 341 and a + 682. The gap must be at least 3, or the step is
            // 0 and the new keys equal the row's own.
            const qint64 b = jalkeen.Kokonaisluku(0), askel = (b - a) / 3;
            // A statement that has been stepped must be reset before it can be bound again in the
            // next round.
            jalkeen.Nollaa();
            l.Paivita(a, nro, "****", vasta.toStdString(), 124.0);
            l.Lisaa(a + askel, nro, osto, "****", 100.0, nullptr);
            l.Lisaa(a + 2 * askel, nro, alv, "****", 24.0, nullptr);
            // The row was saved with 124.00 on the purchase account, so taking off 24.00 leaves
            // the net 100.00. The credit side keeps its 124.00 and needs no change.
            l.Saldo(true, osto, -24.0);
            l.Saldo(true, alv, 24.0);
            db.Suorita("COMMIT");
            suoraTarkistus(db);
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void Kuukausilaskelma(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    // Takes out each row marked "l" in one transaction, whether the session or the plain loop
    // wrote it. It must run after every round, so that the next settlement starts from a month not
    // yet settled.
    const auto poistaLaskelma = [&] {
        IstunnonTapahtuma t(i);
        for (const QVariantList& r : i.db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1 WHERE Tunniste = 'l'")
                                                      .arg(Lainaa(i.PvkTaulu()))))
            PoistaRivi(i, r[0].toLongLong());
        t.Vahvista();
    };
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        oma.Mittaa([&] { TeeALVlaskelmakirjaus2010(i, QString(), std::nullopt, QStringLiteral("ei paperille")); });
        // Fewer than ten rows counts as a settlement that was not posted, so an early return is
        // not timed as a result.
        if (gAlvRivienMaara < 10) {
            s.SkipWithError("laskelma jäi kirjaamatta");
            return;
        }
        s.counters["riveja"] = gAlvRivienMaara;
        poistaLaskelma();
    }
    // Plain: the settled check, the last date, the next voucher number, the
    // accounts of each code with their pair, then one transaction that adds
    // the rows and moves their pairs.
    vertailu::Yhteys db(i.Polku());
    SuoratLauseet l(db);
    // Sales codes come first, then purchase codes, and the rows are posted in this order. The
    // generated chart has no accounts for PS, TS, RS, PV, TV and RV, so those lookups cost time
    // but yield no rows.
    std::vector<std::string> tunnukset;
    for (const char* k : kKannat) tunnukset.push_back(std::string("MA") + k);
    for (const char* t : {"YS", "PS", "TS", "RS"}) tunnukset.push_back(t);
    for (const char* k : kKannat) tunnukset.push_back(std::string("OA") + k);
    for (const char* t : {"YV", "PV", "TV", "RV"}) tunnukset.push_back(t);
    vertailu::Lause laskettu(db, "SELECT 1 FROM " + kTaulu + " WHERE Tunniste = 'l' COLLATE NOCASE LIMIT 1");
    vertailu::Lause pvm(db, "SELECT Paivamaara FROM " + kTaulu + " ORDER BY Rivijarjestys DESC LIMIT 1");
    vertailu::Lause nro(db, "SELECT Tositenumero FROM " + kTaulu + " WHERE Tositelaji IS NULL OR Tositelaji = '' "
                            "ORDER BY Rivijarjestys DESC LIMIT 1");
    vertailu::Lause tilit(db, "SELECT Tilinumero, \"12_debet\", \"12_kredit\" FROM Tilikartta "
                              "WHERE ALVtunnus = ? COLLATE BINARY ORDER BY Tilinumero");
    const std::string av = tiliTunnuksella(QStringLiteral("AV")).toStdString();
    struct Kirjaus {
        std::string d, k;
        double summa;
    };
    std::vector<Kirjaus> rivit;
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            rivit.clear();
            // Rows left from the previous round would add a second settlement on top of the first,
            // so the run stops here instead.
            if (laskettu.Rivi()) throw std::runtime_error("jo laskettu");
            laskettu.Nollaa();
            pvm.Rivi();
            // The date is read for its cost alone, as the inserts carry a fixed one; this keeps
            // the compiler from dropping the read.
            benchmark::DoNotOptimize(pvm.Teksti(0));
            pvm.Nollaa();
            nro.Rivi();
            const int n = nro.Kokonaisluku(0) + 1;
            nro.Nollaa();
            long long yhteensa = 0;
            for (const std::string& t : tunnukset) {
                SuoratLauseet::Teksti(tilit, 1, t);
                while (tilit.Rivi()) {
                    // Debit less credit in whole cents, so the total gathers no rounding error. A
                    // sales account with 240.00 in credit gives -24000 and is debited 240.00; a
                    // purchase account with 100.00 in debit gives 10000 and is credited 100.00.
                    // The total is then 14000, and the AV account is credited 140.00, which
                    // balances the entry. An account at zero gets no row.
                    const long long c = std::llround(tilit.Luku(1) * 100) -
                                        std::llround(tilit.Luku(2) * 100);
                    const std::string tili = tilit.Teksti(0);
                    if (c < 0) rivit.push_back({tili, "****", double(-c) / 100});
                    if (c > 0) rivit.push_back({"****", tili, double(c) / 100});
                    yhteensa -= c;
                }
                tilit.Nollaa();
            }
            if (yhteensa > 0) rivit.push_back({"****", av, double(yhteensa) / 100});
            if (yhteensa < 0) rivit.push_back({av, "****", double(-yhteensa) / 100});
            // Writing starts only when all balances have been read, because the updates change the
            // very columns the reads depend on.
            db.Suorita("BEGIN");
            qint64 avain = suurinAvain(db);
            for (const Kirjaus& r : rivit) {
                l.Lisaa(avain += 1024, n, r.d, r.k, r.summa, "l");
                if (r.d != "****") l.Saldo(true, r.d, r.summa);
                if (r.k != "****") l.Saldo(false, r.k, r.summa);
            }
            db.Suorita("COMMIT");
        });
        poistaLaskelma();
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

void KausiveroSaldot(benchmark::State& s)
{
    // Called for its effect: the routine measured below is given no session, so the period must
    // already exist.
    kirjanpito();
    QStringList tilit;
    // Takes indexes 0 to 12 and then every fifth from 15, so the fortieth account is index 145.
    // The loop has no other bound and needs a chart at least that long.
    for (int t = 0; tilit.size() < 40; ++t)
        if (!alvtunnus(t).isEmpty()) tilit << generoitu::Tilinumero(t);
    // The measured routine takes no list of journals as an argument. The global list is emptied
    // first so that no journal is in it twice.
    gKausiveroPvkt.clear();
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
        gKausiveroPvkt.push_back({QStringLiteral("kausi.qop"), generoitu::PvkTaulu(k), QString::number(k)});
    vertailu::Ajat oma, sqlite;
    size_t saldoja = 0;
    for (auto _ : s)
        oma.Mittaa([&] { saldoja = alvsaldot::KausiveroSaldot(tilit, alvsaldot::Rajaus::IlmanAutomaatteja).size(); });
    if (!tyovahti::Varmista(s, saldoja > 0, "no balances were read")) return;
    // Plain: one connection, each journal's marked rows summed per account in
    // one pass, each account's pair read.
    std::vector<std::string> nimet;
    for (const QString& t : tilit) nimet.push_back(t.toStdString());
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            // Opening the connection is part of the timed work here, unlike in the other plain
            // loops.
            vertailu::Yhteys db(kirjanpito().istunto->Polku());
            std::unordered_map<std::string, long long> summat;
            for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
                const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
                std::unordered_map<std::string, long long> merkityt;
                vertailu::Lause m(db, "SELECT Debet, Kredit, Summa FROM \"pvk" + nn + "_kuu" + nn +
                                          "\" WHERE TRIM(IFNULL(Tunniste, '')) <> ''");
                while (m.Rivi()) {
                    const long long c = std::llround(m.Luku(2) * 100);
                    // Debit adds and credit subtracts, the same sign as the column pair below, so
                    // the marked sum can be taken straight off the balance.
                    merkityt[m.Teksti(0)] += c;
                    merkityt[m.Teksti(1)] -= c;
                }
                vertailu::Lause pari(db, "SELECT \"" + nn + "_debet\", \"" + nn +
                                             "_kredit\" FROM Tilikartta WHERE Tilinumero = ? LIMIT 1");
                for (const std::string& t : nimet) {
                    SuoratLauseet::Teksti(pari, 1, t);
                    // With 500.00 in debit, 100.00 in credit and 30.00 of marked debits, the
                    // journal adds 370.00. An account without marked rows has 0 taken off.
                    if (pari.Rivi())
                        summat[t] += std::llround(pari.Luku(0) * 100) -
                                     std::llround(pari.Luku(1) * 100) - merkityt[t];
                    pari.Nollaa();
                }
            }
            benchmark::DoNotOptimize(summat);
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

// They run in the order registered, so the later ones work on a journal that already holds the
// rows the first two added.
BENCHMARK(AutomaattinenJako)->Unit(benchmark::kMillisecond);
BENCHMARK(Nettomerkinta)->Unit(benchmark::kMillisecond);
BENCHMARK(Kuukausilaskelma)->Unit(benchmark::kMillisecond);
BENCHMARK(KausiveroSaldot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is created, which reads it; the program then runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Generating the period here keeps its cost out of the first benchmark.
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session belongs to the static period, which is destroyed after main, so the open-session
    // pointer is cleared while the session still exists.
    AsetaAvoinIstunto(nullptr);
    return 0;
}
