// The imports of DOS journal files and KTL files (the reading alone is in
// imports_bench): a DOS journal file of 100,000 rows and a KTL file of
// 100,000 lines end to end into an empty journal of a period of 1,000
// accounts (read, decode, post, star completion, month columns, commit),
// beside the plain loop of tuontivertailu.h that inserts the same rows and
// adds the same month sums (figures as described there); and the posting's
// cost over a chart of 300 accounts against one of 3,000.
#include "imports/dospvk.h"
#include "imports/ktl.h"
#include "imports/tuontiera.h"

#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "tuontivertailu.h"
#include "vertailu.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "dospvk_apu.h"
#include "generoitukausi.h"
#include <random>
#include <unordered_map>

namespace {

// A period of 1,000 accounts (1000 ... 1999) with one empty journal.
struct Kausi : generoitu::TyhjaKausi {
    Kausi() : generoitu::TyhjaKausi({}, [](int i) { return QString::number(1000 + i); })
    {
        paivakirjat::Luo(*istunto, QStringLiteral("pvk01_tuonti"));
    }
};

// The journal emptied and the month columns recomputed.
void Tyhjenna(Kausi& k)
{
    Tietokanta& db = k.istunto->db();
    Tapahtuma t(db);
    db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(k.istunto->PvkTaulu())));
    saldopaivitys::LaskeKaikki(db);
    t.Vahvista();
}

// The plain loop of tuontivertailu.h over the rows the import wrote, with the
// session closed meanwhile and opened again after; the rows are taken out
// again and the month columns recomputed outside the timing.
void SuoraLisays(Kausi& k, const std::vector<PvkRivi>& rivit, vertailu::Ajat& sqlite)
{
    const QString taulu = k.istunto->PvkTaulu();
    const QString dk = k.istunto->DebetKentta(), kk = k.istunto->KreditKentta();
    const std::vector<const PvkRivi*> osoittimet = vertailu::Osoittimet(rivit);
    k.istunto.reset();
    sqlite.Mittaa([&] { vertailu::LisaaRivitJaSummat(gTilikausiTietokanta, taulu, dk, kk, osoittimet); });
    k.istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
    AsetaAvoinIstunto(k.istunto.get());
    paivakirjat::Avaa(*k.istunto, taulu);
    Tyhjenna(k);
}

void TuoDosPvk100k(benchmark::State& tila)
{
    const QByteArray tiedosto = SuuriPvk(100000);
    DosPvkValinnat v;
    v.kpAlku = 1;
    v.kpPituus = 4;
    Kausi k;
    vertailu::Ajat oma, lukija, kirjaus, sqlite;
    for (auto _ : tila) {
        Tyhjenna(k);
        oma.Mittaa([&] {
            Tuontiera era;
            lukija.Mittaa([&] { era = std::get<Tuontiera>(LueDosPvk(tiedosto, QStringLiteral("suuri.pvk"), v)); });
            era.siivous = Loppusiivous::PoistaTyhjat;
            era.tahdet = true;
            era.syy = QStringLiteral("yhdistä dos-päiväkirja");
            kirjaus.Mittaa([&] { KirjaaTuontiera(*k.istunto, era); });
        });
        tila.PauseTiming();
        const std::vector<PvkRivi> rivit = vertailu::KirjoitetutRivit(k.istunto->db(), k.istunto->PvkTaulu());
        if (!tyovahti::Varmista(tila, rivit.size() >= 99000, "the file's rows were not posted")) return;
        Tyhjenna(k);
        SuoraLisays(k, rivit, sqlite);
        tila.ResumeTiming();
    }
    tila.SetItemsProcessed(tila.iterations() * 100000);
    vertailu::KirjaaTuonti(tila, oma, lukija, kirjaus, sqlite);
}
BENCHMARK(TuoDosPvk100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// A KTL file of 100,000 lines: batches of 998 payments between a header and an end record.
QByteArray SuuriKtl(int riveja)
{
    QByteArray t;
    t.reserve(qsizetype(riveja) * 92);
    const QByteArray otsake = "0240105" + QByteArray(6, ' ') + "VALITTAJA OMISTAJA1" + QByteArray(58, ' ') + "\r\n";
    const QByteArray loppu = "9" + QByteArray(89, '0') + "\r\n";
    for (int i = 0; i < riveja;) {
        t += otsake;
        ++i;
        for (int j = 0; j < 998 && i < riveja - 1; ++j, ++i)
            t += "312345600000785240105240104" + QByteArray(16, ' ') + QByteArray::number(10000 + i).rightJustified(20, '0') +
                 QByteArray("S[HK\\ OY").leftJustified(12, ' ') + "  " + QByteArray::number(i % 100000).rightJustified(8, '0') +
                 "50" + (i % 50 ? "0" : "1") + " 0\r\n";
        t += loppu;
        ++i;
    }
    return t;
}

void TuoKtl100k(benchmark::State& tila)
{
    const QByteArray tiedosto = SuuriKtl(100000);
    KtlValinnat v;
    v.lasku = KtlValinnat::Lasku::IlmanTarkistetta;
    const KtlPankkitilit tilit{[](const QString&) { return QStringLiteral("1910"); },
                               [](const QString&, const QString&) { return true; }};
    Kausi k;
    vertailu::Ajat oma, lukija, kirjaus, sqlite;
    for (auto _ : tila) {
        Tyhjenna(k);
        oma.Mittaa([&] {
            Tuontiera era;
            lukija.Mittaa([&] { era = std::get<Tuontiera>(LueKtl(tiedosto, QStringLiteral("suuri.ktl"), v, tilit)); });
            kirjaus.Mittaa([&] { KirjaaTuontiera(*k.istunto, era); });
        });
        tila.PauseTiming();
        const std::vector<PvkRivi> rivit = vertailu::KirjoitetutRivit(k.istunto->db(), k.istunto->PvkTaulu());
        if (!tyovahti::Varmista(tila, rivit.size() >= 99000, "the file's rows were not posted")) return;
        Tyhjenna(k);
        SuoraLisays(k, rivit, sqlite);
        tila.ResumeTiming();
    }
    tila.SetItemsProcessed(tila.iterations() * 100000);
    vertailu::KirjaaTuonti(tila, oma, lukija, kirjaus, sqlite);
}
BENCHMARK(TuoKtl100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Posting a batch of 100,000 rows into an empty journal over a chart of 300
// accounts and over one of 3,000, in the same run; the rows' accounts are
// drawn from the whole chart, so the larger chart has ten times the accounts
// to move. The month columns are set back between the runs.
//   pieni_ms / suuri_ms  the posting over 300 / 3,000 accounts, median
//   kasvu                suuri_ms / pieni_ms: 1 when the chart's size costs nothing
void KirjausTilikartanKoko100k(benchmark::State& tila)
{
    constexpr int kRiveja = 100000;
    bool ok = true;
    const auto mittaa = [&ok](int tileja, vertailu::Ajat& ajat) {
        Kausi k;
        Tietokanta& db = k.istunto->db();
        const QString taulu = k.istunto->PvkTaulu();
        {
            Tapahtuma t(db);
            db.Suorita(QStringLiteral("DELETE FROM Tilikartta"));
            for (int i = 0; i < tileja; ++i)
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, "
                                          "Tilinavauskredit) VALUES (?, ?, 0, 0)"),
                           {QString::number(10000 + i), QStringLiteral("Tili %1").arg(i)});
            t.Vahvista();
        }
        Tuontiera era;
        std::mt19937 g(11);
        for (int i = 0; i < kRiveja; ++i) {
            TuontiRivi r;
            r.rivi[kTositenumero] = qint64(1 + i / 4);
            r.rivi[kPaivamaara] = QStringLiteral("%1.1.2026").arg(1 + i % 28);
            r.rivi[kSelite1] = QStringLiteral("Rivi %1").arg(i);
            r.rivi[kDebet] = QString::number(10000 + int(g() % unsigned(tileja)));
            r.rivi[kKredit] = QString::number(10000 + int(g() % unsigned(tileja)));
            r.rivi[kSumma] = double(g() % 1000000) / 100.0;
            era.rivit.push_back(std::move(r));
        }
        for (int n = 0; n < 3; ++n) {
            {
                Tapahtuma t(db);
                db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
                saldopaivitys::LaskeKaikki(db);
                t.Vahvista();
            }
            ajat.Mittaa([&] { KirjaaTuontiera(*k.istunto, era); });
            ok = ok && db.Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(taulu))).toInt() == kRiveja;
        }
    };
    vertailu::Ajat pieni, suuri;
    for (auto _ : tila) {
        mittaa(300, pieni);
        mittaa(3000, suuri);
    }
    if (!tyovahti::Varmista(tila, ok, "the batch was not posted in full")) return;
    tila.counters["pieni_ms"] = pieni.Mediaani();
    tila.counters["suuri_ms"] = suuri.Mediaani();
    tila.counters["kasvu"] = pieni.Mediaani() > 0 ? suuri.Mediaani() / pieni.Mediaani() : 0;
}
BENCHMARK(KirjausTilikartanKoko100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// A year of 10,000 rows posted as twelve month journals, each made new and
// then given its month's batch (star completion and the month recompute, as
// an import does), over a chart of 300 accounts and over one of 3,000 in the
// same run. The rows name the same 200 accounts in both: a large model chart
// of which a company uses a few hundred, so the chart's size alone differs.
// Each round starts from a period with the chart and no journals.
//   pieni_ms / suuri_ms  the year over 300 / 3,000 accounts, median of the rounds
//   kasvu                suuri_ms / pieni_ms: 1 when the chart's size costs nothing
void KirjausKuukausiinTilikartanKoko(benchmark::State& tila)
{
    constexpr int kVuodenRiveja = 10000, kKaytossa = 200, kKierroksia = 5;
    std::vector<Tuontiera> kuukaudet(12);
    std::mt19937 g(13);
    for (int kk = 0; kk < 12; ++kk) {
        Tuontiera& era = kuukaudet[size_t(kk)];
        era.tahdet = true;
        era.syy = QStringLiteral("tuonti");
        for (int i = 0; i < kVuodenRiveja / 12; ++i) {
            TuontiRivi r;
            r.rivi[kTositenumero] = qint64(1 + i / 2);
            r.rivi[kPaivamaara] = QStringLiteral("%1.%2.2026").arg(1 + i % 28).arg(kk + 1);
            r.rivi[kSelite1] = QStringLiteral("Rivi %1").arg(i);
            r.rivi[kDebet] = i % 2 ? QString() : QString::number(10000 + int(g() % unsigned(kKaytossa)));
            r.rivi[kKredit] = i % 2 ? QString::number(10000 + int(g() % unsigned(kKaytossa))) : QString();
            r.rivi[kSumma] = double(g() % 1000000) / 100.0;
            era.rivit.push_back(std::move(r));
        }
    }
    const auto vuosi = [&](int tileja, vertailu::Ajat& ajat) {
        generoitu::TyhjaKausi k({}, [](int i) { return QString::number(10000 + i); });
        Tietokanta& db = k.istunto->db();
        {
            Tapahtuma t(db);
            db.Suorita(QStringLiteral("DELETE FROM Tilikartta"));
            for (int i = 0; i < tileja; ++i)
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, "
                                          "Tilinavauskredit) VALUES (?, ?, 0, 0)"),
                           {QString::number(10000 + i), QStringLiteral("Tili %1").arg(i)});
            t.Vahvista();
        }
        ajat.Mittaa([&] {
            for (int kk = 1; kk <= 12; ++kk) {
                paivakirjat::Luo(*k.istunto, QStringLiteral("pvk%1_kuu%1").arg(kk, 2, 10, QLatin1Char('0')));
                KirjaaTuontiera(*k.istunto, kuukaudet[size_t(kk - 1)]);
            }
        });
        // The work itself: every month's rows in its journal, and the
        // month columns as a recompute from the rows gives them.
        qint64 riveja = 0;
        for (int kk = 1; kk <= 12; ++kk)
            riveja += db.Arvo(QStringLiteral("SELECT count(*) FROM %1 WHERE Summa IS NOT NULL")
                                  .arg(Lainaa(QStringLiteral("pvk%1_kuu%1").arg(kk, 2, 10, QLatin1Char('0')))))
                          .toLongLong();
        const double ennen = db.Arvo(QStringLiteral("SELECT total(\"12_debet\") + total(\"12_kredit\") FROM Tilikartta")).toDouble();
        if (riveja != qint64(kVuodenRiveja / 12) * 12 || ennen <= 0) return false;
        saldopaivitys::LaskeKaikki(db);
        return db.Arvo(QStringLiteral("SELECT total(\"12_debet\") + total(\"12_kredit\") FROM Tilikartta")).toDouble() == ennen;
    };
    vertailu::Ajat pieni, suuri;
    bool ok = true;
    for (auto _ : tila)
        for (int n = 0; n < kKierroksia; ++n) {
            ok = vuosi(300, pieni) && ok;
            ok = vuosi(3000, suuri) && ok;
        }
    if (!ok) tila.SkipWithError("the year was not posted in full");
    tila.counters["pieni_ms"] = pieni.Mediaani();
    tila.counters["suuri_ms"] = suuri.Mediaani();
    tila.counters["kasvu"] = pieni.Mediaani() > 0 ? suuri.Mediaani() / pieni.Mediaani() : 0;
}
BENCHMARK(KirjausKuukausiinTilikartanKoko)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
