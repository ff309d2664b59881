// The balance work of the journals over the generated period of
// generoitukausi.h: 1 000 accounts, 12 journals of 100 000 rows each.
//   KuukaudenSaldot   one month's recompute (PaivitaTamanKuunSaldot)
//   KaikkiSaldot      the whole period's recompute (PaivitaKaikkiSaldot)
//   RivinTallennus    a committed change of the last row of a 100 000-row
//                     journal with its balance upkeep and the voucher's DK
//                     difference; the median is printed as median_ms.
//   TilinavausKaudesta an opening-balance import of every account's closing
//                     balance from a period with 1 000 accounts and 12 journals
//   Tilitarkistus     the account check (cash, withholding, social security,
//                     VAT) over the 12 journals of 100 000 rows
// Each prints its time beside a plain SQLite loop doing the same work on the
// same file (vertailu.h): the recomputes against one walk of the rows that
// sums each account in memory and one UPDATE per account, the row change
// against a plain transaction that updates the row and two chart rows.
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tilinavaus.h"
#include "journal/tilitarkistus.h"
#include "platform/db/tietokanta.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

using generoitu::kPaivakirjoja;

// The sum of one month's pair over the chart.
double ParinSumma(Tietokanta& db, const QString& sarja)
{
    return db.Arvo(QStringLiteral("SELECT total(%1) + total(%2) FROM Tilikartta")
                       .arg(Lainaa(sarja + QStringLiteral("_debet")), Lainaa(sarja + QStringLiteral("_kredit"))))
        .toDouble();
}

// A recompute in steady state writes nothing; so its work is checked once
// more after the timing: the pair `sarja` zeroed, `laske` run, the pair back
// as it was.
bool LaskeeParin(Tietokanta& db, const QString& sarja, const std::function<void()>& laske)
{
    const double ennen = ParinSumma(db, sarja);
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0, %2 = 0")
                   .arg(Lainaa(sarja + QStringLiteral("_debet")), Lainaa(sarja + QStringLiteral("_kredit"))));
    laske();
    return ennen > 0 && std::llround(ParinSumma(db, sarja) * 100) == std::llround(ennen * 100);
}
using generoitu::SuoraKuukausi;

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    return k;
}

void KuukaudenSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) oma.Mittaa([&] { PaivitaTamanKuunSaldot(i, QStringLiteral("käsketty valikosta")); });
    if (!tyovahti::Varmista(s, LaskeeParin(i.db(), QStringLiteral("12"),
                                           [&] { PaivitaTamanKuunSaldot(i, QStringLiteral("käsketty valikosta")); }),
                            "the month was not recomputed"))
        return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            SuoraKuukausi(db, "pvk12_kuu12", "12");
            db.Suorita("COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void KaikkiSaldot(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] { PaivitaKaikkiSaldot(i, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta")); });
    if (!tyovahti::Varmista(s, LaskeeParin(i.db(), QStringLiteral("01"), [&] {
                                PaivitaKaikkiSaldot(i, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
                            }),
                            "the period was not recomputed"))
        return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            for (int k = 1; k <= kPaivakirjoja; ++k) {
                const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
                SuoraKuukausi(db, "pvk" + nn + "_kuu" + nn, nn);
            }
            db.Suorita("COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void RivinTallennus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    const qint64 avain =
        i.db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM %1").arg(Lainaa(i.PvkTaulu()))).toLongLong();
    PvkRivi rivi = LueRivi(i, avain);
    gDKeroNaytto = -1;
    vertailu::Ajat oma, sqlite;
    int n = 0;
    for (auto _ : s) {
        oma.Mittaa([&] {
            rivi[kSumma] = double(100 + (n++ % 50));
            rivi[kDebet] = n % 2 ? QStringLiteral("1007") : QStringLiteral("1014");
            TallennaRivi(i, avain, rivi);
            benchmark::DoNotOptimize(PaivitaDKero(i, long(rivi[kTositenumero].toLongLong()), QString()));
        });
    }
    s.counters["median_ms"] = oma.Mediaani();
    if (!tyovahti::Varmista(s, LueRivi(i, avain)[kSumma].toDouble() == rivi[kSumma].toDouble() &&
                                   LueRivi(i, avain)[kDebet].toString() == rivi[kDebet].toString(),
                            "the row was not saved"))
        return;
    // Plain: one transaction that writes the row's fields and moves the
    // amount on two chart rows, with the same synchronous setting.
    vertailu::Yhteys db(i.Polku());
    vertailu::Lause rivinKirjoitus(db, "UPDATE pvk12_kuu12 SET Tositenumero = ?, Paivamaara = ?, Tositelaji = ?, "
                                       "Kustannuspaikka = ?, Laskunnumero = ?, Selite1 = ?, Selite2 = ?, Debet = ?, "
                                       "Kredit = ?, Summa = ?, Tunniste = ? WHERE Rivijarjestys = ?");
    vertailu::Lause saldo(db, "UPDATE Tilikartta SET \"12_debet\" = \"12_debet\" + ? WHERE Tilinumero = ? COLLATE BINARY");
    const char* tekstit[] = {"1.1.2026", "", "", "", "Selite", "", "1007", "****"};
    while (sqlite.Maara() < oma.Maara()) {
        sqlite.Mittaa([&] {
            db.Suorita("BEGIN");
            const double summa = double(100 + (n++ % 50));
            tekstit[6] = n % 2 ? "1007" : "1014";
            rivinKirjoitus.SidoKokonaisluku(1, 1);
            for (int k = 0; k < 8; ++k) rivinKirjoitus.SidoPysyva(k + 2, tekstit[k]);
            rivinKirjoitus.SidoLuku(10, summa);
            rivinKirjoitus.SidoPysyva(11, "");
            rivinKirjoitus.SidoKokonaisluku(12, avain);
            rivinKirjoitus.Aja();
            saldo.SidoLuku(1, -summa);
            saldo.SidoPysyva(2, n % 2 ? "1014" : "1007");
            saldo.Aja();
            saldo.SidoLuku(1, summa);
            saldo.SidoPysyva(2, tekstit[6]);
            saldo.Aja();
            db.Suorita("COMMIT");
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

// Plain: read the chart's month columns, sum each account's closing net and
// write it as its opening balance, in one transaction.
void TilinavausKaudesta(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] { KirjaaTilinavaus(i, KaudenLoppusaldot(i.Polku()), Tilinavaustapa::KaudenKaikki); });
    if (!tyovahti::Varmista(s, i.db().Arvo(QStringLiteral("SELECT total(Tilinavausdebet) FROM Tilikartta")).toDouble() > 0,
                            "no opening balances were written"))
        return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            std::vector<std::pair<std::string, double>> saldot;
            {
                vertailu::Lause l(db, "SELECT * FROM Tilikartta ORDER BY Tilinumero");
                const int n = l.Sarakkeita();
                while (l.Rivi()) {
                    double netto = 0;
                    for (int k = 6; k + 1 < n; k += 2)
                        netto += l.Luku(k) - l.Luku(k + 1);
                    saldot.emplace_back(l.Teksti(0), netto);
                }
            }
            db.Suorita("BEGIN");
            db.Suorita("UPDATE Tilikartta SET Tilinavausdebet = 0, Tilinavauskredit = 0");
            vertailu::Lause w(db, "UPDATE Tilikartta SET Tilinavausdebet = ?, Tilinavauskredit = ? WHERE Tilinumero = ?");
            for (const auto& [tili, netto] : saldot) {
                w.SidoLuku(1, netto > 0 ? netto : 0);
                w.SidoLuku(2, netto > 0 ? 0 : -netto);
                w.SidoPysyva(3, tili.c_str());
                w.Aja();
            }
            db.Suorita("COMMIT");
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

// Plain: the same bound sums, one per journal, account and side.
void Tilitarkistus(benchmark::State& s)
{
    Kirjanpitoistunto& i = *kirjanpito().istunto;
    Tarkistusasetukset a;
    a.kassatili = generoitu::Tilinumero(0);
    a.epTili = generoitu::Tilinumero(1);
    a.sotuTili = generoitu::Tilinumero(2);
    a.alvTili = generoitu::Tilinumero(3);
    a.tavaPvkoita = 1;
    vertailu::Ajat oma, sqlite;
    QStringList varoitukset;
    for (auto _ : s) oma.Mittaa([&] { varoitukset = TarkistaTiliSaldot(i.db(), a); });
    // Random amounts leave the cash account below zero in some month.
    if (!tyovahti::Varmista(s, !varoitukset.isEmpty(), "the check found nothing")) return;
    vertailu::Yhteys db(i.Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            double x = 0;
            for (int k = 1; k <= kPaivakirjoja; ++k) {
                const std::string t = generoitu::PvkTaulu(k).toStdString();
                for (const char* puoli : {"Debet", "Kredit"}) {
                    vertailu::Lause l(db, "SELECT SUM(Summa) FROM \"" + t + "\" WHERE " + puoli + " = ?");
                    for (int tili = 0; tili < 4; ++tili) {
                        const std::string nro = generoitu::Tilinumero(tili).toStdString();
                        l.SidoTeksti(1, nro.c_str());
                        if (l.Rivi()) x += l.Luku(0);
                        l.Nollaa();
                    }
                }
            }
            benchmark::DoNotOptimize(x);
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(TilinavausKaudesta)->Unit(benchmark::kMillisecond);
BENCHMARK(Tilitarkistus)->Unit(benchmark::kMillisecond);
BENCHMARK(KuukaudenSaldot)->Unit(benchmark::kMillisecond);
BENCHMARK(KaikkiSaldot)->Unit(benchmark::kMillisecond);
BENCHMARK(RivinTallennus)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kirjanpito();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AsetaAvoinIstunto(nullptr);
    return 0;
}
