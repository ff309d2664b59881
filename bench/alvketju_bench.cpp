// The VAT work over a generated period: 1 000 accounts with VAT codes,
// 12 journals of 100 000 rows each.
//   KausiveroAjo   the periodic run over all 12 journals (a computed
//                  settlement per journal) with the period balance of every
//                  VAT-coded account read as the return figures read them
//   KuukausiKetju  the month chain b → y → l → check (to the recorder) on one
//                  100 000-row journal, its marked rows removed between runs
//   NettoLista, BruttoLista   each check list over a 100 000-row journal
// Each prints its time beside a plain SQLite walk of the same journal rows
// (vertailu.h): one journal for the chain and the lists, all twelve for the run.
// That walk is less than the chain must do: its corrections read the marked
// rows and the chart, and it posts three vouchers, each in its own synced
// transaction. So the chain is also set beside a plain loop doing that
// (suhde_sama, see KetjunSamaTyo).
// The walk is also less than a check list must do: the list is a new database
// file the grid window opens, so the routine makes the file and its table,
// reads every field of the journal (the net list in the order type, number,
// stored order, which sorts the journal) and writes the listed rows to it in
// one transaction, synced. So each list is also set beside a plain loop that
// does that work (suhde_sama): the same new file with the program's marks
// and the same table, the same query,
// and as many rows written as the list holds: the first rows read (the net
// list, which lists whole vouchers), the rows whose account carries a gross
// code with their VAT computed (the gross list, the same rows it holds).
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/printer/tallennin.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/printer/tulostin.h"
#include "vat/alvlaskelma.h"
#include "vat/alvkannat.h"
#include "vat/alvsaldot.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/bruttooikaisu.h"
#include "vat/kausivero2010.h"
#include "vat/tarkistuslistat.h"
#include "vat/yhteisooikaisu.h"
#include "common/kaksdes.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "kirjaudu.h"
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "vertailu.h"

namespace {

constexpr int kTileja = 1000;
constexpr int kPaivakirjoja = 12;
constexpr int kRiveja = 100000;

const char* const kKoodit[] = {"AMB24", "AMN24", "AOB24", "AON24", "AMB14", "AON14", "YHV24", "YHS24", "PHV24",
                               "TUV24", "TUS24", "RHV24", "AON255", "AMN255", "AOB10", "YM",   "MU",   ""};

struct Kirjanpito {
    QTemporaryDir kansio;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    QStringList alvTilit;

    Kirjanpito()
    {
        KirjauduKutenOhjelma(kansio.path());
        gYritysKansio = gJuurenPolku + QStringLiteral("BENCH");
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        QDir().mkpath(gYritysKansio);
        gTilikausiTietokanta = gTyoKansio + QStringLiteral("kausi.qop");
        LuoTilikaudenTietokanta(gTilikausiTietokanta);
        gPuuttuvatKerataan = QStringLiteral("True");
        gRahayksikko = QStringLiteral("EURO");
        istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
        AsetaAvoinIstunto(istunto.get());
        Tietokanta& db = istunto->db();
        {
            Tapahtuma t(db);
            const char* const alv[][2] = {{"2930", "MA24"}, {"2931", "MA255"}, {"2932", "MA14"}, {"2933", "MA10"},
                                          {"1760", "OA24"}, {"1761", "OA255"}, {"1762", "OA14"}, {"1763", "OA10"},
                                          {"2950", "YS"},   {"1770", "YV"},    {"2960", "PS"},   {"1771", "PV"},
                                          {"2961", "TS"},   {"1772", "TV"},    {"2962", "RS"},   {"1773", "RV"},
                                          {"2940", "AV"}};
            for (const auto& a : alv) {
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(a[0]), QStringLiteral("ALV-tili"), QString::fromLatin1(a[1])});
                alvTilit << QString::fromLatin1(a[0]);
            }
            for (int i = 0; i < kTileja; ++i) {
                const QString koodi = QString::fromLatin1(kKoodit[i % std::size(kKoodit)]);
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus) VALUES (?, ?, ?)"),
                           {QString::number(3000 + i * 7), QStringLiteral("Tili %1").arg(i), koodi});
                if (!koodi.isEmpty()) alvTilit << QString::number(3000 + i * 7);
            }
            t.Vahvista();
        }
        std::mt19937 g(42);
        for (int k = 1; k <= kPaivakirjoja; ++k) {
            const QString taulu = QStringLiteral("pvk%1_kuu%1").arg(k, 2, 10, QLatin1Char('0'));
            paivakirjat::Luo(*istunto, taulu);
            Tapahtuma t(db);
            db.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
            const QString sql = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                               "Kredit, Summa, Rivijarjestys) VALUES (?, '15.3.2024', '', 'Selite', ?, ?, ?, ?)")
                                    .arg(Lainaa(taulu));
            const qint64 alku = db.SeuraavaAvain(taulu);
            for (int r = 0; r < kRiveja; ++r) {
                const QString tili = QString::number(3000 + int(g() % kTileja) * 7);
                const double summa = double(g() % 100000) / 100.0;
                db.Suorita(sql, {r / 2 + 1, r % 2 ? QStringLiteral("1910") : tili, r % 2 ? tili : QStringLiteral("1910"), summa,
                                 alku + qint64(r) * 1024});
            }
            t.Vahvista();
        }
        alvkannat::Alusta(db);  // the rates the lists and postings read, whichever benchmark runs first
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, QStringLiteral("pvk12_kuu12"));
    }
};

Kirjanpito& kirjanpito()
{
    static Kirjanpito k;
    return k;
}

double PlainWalk(const QString& taulu)
{
    vertailu::Yhteys y(gTilikausiTietokanta);
    return vertailu::LueKaikki(y, "SELECT Debet, Kredit, Summa, Tunniste FROM \"" + taulu.toStdString() + "\"");
}

void KausiveroAjo(benchmark::State& s)
{
    Kirjanpito& k = kirjanpito();
    KausiveroKutsut kutsut;
    std::vector<KausiveroPvk> lista;
    for (int i = 1; i <= kPaivakirjoja; ++i)
        lista.push_back({QStringLiteral("kausi.qop"), QStringLiteral("pvk%1_kuu%1").arg(i, 2, 10, QLatin1Char('0')), QString()});
    kutsut.valitsePaivakirjat = [&](bool, std::optional<int>) -> std::optional<KausiveroValinta> {
        KausiveroValinta v;
        v.lista = lista;
        for (int i = 0; i < kPaivakirjoja; ++i) v.valitut.push_back(i);
        return v;
    };
    kutsut.kysyKohde = [] { return std::optional<AlvLaskelmaKohde>(AlvLaskelmaKohde{QStringLiteral("ruudulle"), QString(), false}); };
    kutsut.levylle = [&](const QString&, const QString& polku) {
        const auto saldot = alvsaldot::KausiveroSaldot(k.alvTilit, alvsaldot::Rajaus::IlmanLaskelmia);
        KirjoitaRivit(polku, {QString::number(saldot.size())});
    };
    AsetaKausiveroKutsut(kutsut);
    gALVruutuNayttaja = [](const QStringList&, const QString&) {};
    QFile::remove(gTyoKansio + QStringLiteral("~alvlask.txt"));
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        VuorovaikutusSkripti ui;
        ui.Vastaa(vbYes, QStringLiteral("Tuotetaanko"));
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        int kysy = -1;
        oma.Mittaa([&] { TeeALVlaskelma2010(*k.istunto, kysy, QString()); });
        AsetaVuorovaikutus(vanha);
        if (!tyovahti::Varmista(s, ui.Odottamattomat().isEmpty(), "the run asked what it was not expected to")) return;
        sqlite.Mittaa([&] {
            for (const KausiveroPvk& p : lista) benchmark::DoNotOptimize(PlainWalk(p.taulukko));
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
    AsetaKausiveroKutsut({});
}

// What the month chain posts, read from the journal after a run: the rows
// and the distinct accounts of each posting (gross, reverse charge, VAT).
struct KetjunKirjaukset {
    long long rivit[3] = {}, tilit[3] = {};
};

KetjunKirjaukset LueKetjunKirjaukset(vertailu::Yhteys& db)
{
    KetjunKirjaukset k;
    const char* const merkit[] = {"b", "y", "l"};
    for (int i = 0; i < 3; ++i) {
        const std::string m = merkit[i];
        vertailu::Lause l(db, "SELECT (SELECT count(*) FROM pvk12_kuu12 WHERE Tunniste = '" + m +
                                  "'), (SELECT count(*) FROM (SELECT Debet FROM pvk12_kuu12 WHERE Tunniste = '" + m +
                                  "' UNION SELECT Kredit FROM pvk12_kuu12 WHERE Tunniste = '" + m + "'))");
        if (l.Rivi()) {
            k.rivit[i] = l.Kokonaisluku(0);
            k.tilit[i] = l.Kokonaisluku(1);
        }
    }
    return k;
}

// The chain's reads and writes by a plain loop: the marked rows read once
// for each correction, the chart with its codes and month columns once for
// each routine, and three postings, each in its own synced transaction:
// as many rows appended (marked "v", removed between runs) and as many
// accounts' month columns moved by rowid as the routine's posting.
void KetjunSamaTyo(vertailu::Yhteys& db, const KetjunKirjaukset& k)
{
    for (int i = 0; i < 2; ++i)
        benchmark::DoNotOptimize(vertailu::LueKaikki(
            db, "SELECT Debet, Kredit, Summa FROM pvk12_kuu12 WHERE Tunniste IS NOT NULL AND TRIM(Tunniste) <> ''"));
    for (int i = 0; i < 4; ++i)
        benchmark::DoNotOptimize(vertailu::LueKaikki(
            db, "SELECT Tilinumero, Tilinnimi, ALVtunnus, \"12_debet\", \"12_kredit\" FROM Tilikartta"));
    for (int p = 0; p < 3; ++p) {
        db.Suorita("BEGIN IMMEDIATE");
        {
            vertailu::Lause avain(db, "SELECT IFNULL(max(Rivijarjestys), 0) FROM pvk12_kuu12");
            avain.Rivi();
            long long a = avain.Kokonaisluku(0);
            vertailu::Lause lisays(db, "INSERT INTO pvk12_kuu12 (Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, "
                                       "Kredit, Summa, Tunniste, Rivijarjestys) VALUES (?, '31.3.2024', 'ALV', "
                                       "'ALV-kirjaus', '2930', '1760', ?, 'v', ?)");
            for (long long r = 0; r < k.rivit[p]; ++r) {
                lisays.SidoKokonaisluku(1, 900000 + p);
                lisays.SidoLuku(2, 12.34);
                lisays.SidoKokonaisluku(3, a += 1024);
                lisays.Aja();
            }
            vertailu::Lause siirto(db, "UPDATE Tilikartta SET \"12_debet\" = KAKSDES(IFNULL(\"12_debet\", 0) + ?) WHERE rowid = ?");
            for (long long t = 1; t <= k.tilit[p]; ++t) {
                siirto.SidoLuku(1, 12.34);
                siirto.SidoKokonaisluku(2, t);
                siirto.Aja();
            }
        }
        db.Suorita("COMMIT");
    }
}

void KuukausiKetju(benchmark::State& s)
{
    Kirjanpito& k = kirjanpito();
    AsetaTallennin();
    gEiTulostinKysymysta = -1;
    vertailu::Ajat oma, sqlite, sama;
    std::optional<KetjunKirjaukset> kirjaukset;
    vertailu::Yhteys kausi(gTilikausiTietokanta);
    const auto alkuun = [&] {
        k.istunto->db().Suorita(QStringLiteral("DELETE FROM pvk12_kuu12 WHERE Tunniste IN ('b', 'y', 'l', 'v')"));
        PaivitaTamanKuunSaldot(*k.istunto, QStringLiteral("käsketään valikosta"));
    };
    for (auto _ : s) {
        s.PauseTiming();
        alkuun();
        AsetaTallennin();
        s.ResumeTiming();
        oma.Mittaa([&] {
            OikaiseBruttokirjaukset(*k.istunto, 0, QString());
            OikaiseYhteisohankinnat(*k.istunto, 0, QString());
            TeeALVlaskelmakirjaus2010(*k.istunto, QString(), QStringLiteral("ei paperille"));
            ALVtarkistusPaperille(*k.istunto);
            Printer().EndDoc();
        });
        sqlite.Mittaa([&] { benchmark::DoNotOptimize(PlainWalk(QStringLiteral("pvk12_kuu12"))); });
        if (!kirjaukset) kirjaukset = LueKetjunKirjaukset(kausi);
        sama.Mittaa([&] { KetjunSamaTyo(kausi, *kirjaukset); });
    }
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["sama_ms"] = sama.Mediaani();
    s.counters["suhde_sama"] = oma.Mediaani() > 0 ? sama.Mediaani() / oma.Mediaani() : 0;
    // The journal as the routines left it, the plain loop's rows gone.
    k.istunto->db().Suorita(QStringLiteral("DELETE FROM pvk12_kuu12 WHERE Tunniste = 'v'"));
    PaivitaTamanKuunSaldot(*k.istunto, QStringLiteral("käsketään valikosta"));
    AsetaTulostin(nullptr);
}

// The accounts whose VAT code begins with one of `etuliitteet` and ends in
// a rate of the table, with the rate's percentage.
std::unordered_map<std::string, double> TilitKoodilla(const QStringList& etuliitteet)
{
    Tietokanta& db = kirjanpito().istunto->db();
    std::unordered_map<std::string, double> prosentit;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat")))
        prosentit.emplace(r[0].toString().toStdString(), r[1].toDouble());
    std::unordered_map<std::string, double> tilit;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta")))
        for (const QString& e : etuliitteet)
            if (const QString t = r[1].toString(); t.startsWith(e))
                if (const auto p = prosentit.find(t.mid(e.size()).toStdString()); p != prosentit.end())
                    tilit.emplace(r[0].toString().toStdString(), p->second);
    return tilit;
}

// A check list's work by a plain loop; returns the rows written.
long long ListanSamaTyo(vertailu::Yhteys& kausi, const std::string& merkit, const std::string& luonti, bool netto,
                        const std::unordered_map<std::string, double>& tilit, long long riveja)
{
    const QString polku = gYritysKansio + QStringLiteral("/~vertailu.tmp");
    QFile::remove(polku);
    QFile(polku).open(QIODevice::WriteOnly);
    vertailu::Yhteys lista(polku);
    lista.Suorita(merkit.c_str());
    lista.Suorita(luonti.c_str());
    lista.Suorita("BEGIN");
    long long n = 0;
    {
        vertailu::Lause luku(kausi, std::string("SELECT Tositenumero, Paivamaara, Tositelaji, Selite1, Debet, Kredit, Summa, "
                                                "Tunniste FROM pvk12_kuu12 ORDER BY ") +
                                        (netto ? "IFNULL(Tositelaji, ''), Tositenumero, Rivijarjestys" : "Rivijarjestys"));
        vertailu::Lause lisays(lista, netto ? "INSERT INTO Tapahtumat VALUES (?, ?, ?, ?, ?, ?, ?)"
                                            : "INSERT INTO Tapahtumat VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const auto tili = [&](int c) {
            const auto* t = luku.Teksti(c);
            return tilit.find(std::string(t ? t : "", size_t(luku.Tavuja(c))));
        };
        while (luku.Rivi()) {
            if (n == riveja) continue;
            const auto d = netto ? tilit.end() : tili(4), k = netto ? tilit.end() : tili(5);
            if (!netto && ((d == tilit.end() && k == tilit.end()) || luku.Tavuja(7) > 0)) continue;
            for (int c = 0; c < 7; ++c) lisays.SidoSarake(c + 1, luku, c);
            if (!netto) {
                const double p = (k != tilit.end() ? k : d)->second;
                lisays.SidoLuku(8, KaksDes(luku.Luku(6) * (p / 100.0) / (1.0 + p / 100.0)));
            }
            lisays.Aja();
            ++n;
        }
    }
    lista.Suorita("COMMIT");
    return n;
}

void Lista(benchmark::State& s, bool netto)
{
    Kirjanpito& k = kirjanpito();
    const auto tilit = TilitKoodilla({QStringLiteral("AMB"), QStringLiteral("AOB")});
    vertailu::Yhteys kausi(gTilikausiTietokanta);
    vertailu::Ajat oma, sqlite, sama;
    std::string merkit, luonti;
    long long listattu = 0, samat = 0;
    for (auto _ : s) {
        QString polku;
        oma.Mittaa([&] { polku = netto ? tarkistuslistat::Netto(*k.istunto) : tarkistuslistat::Brutto(*k.istunto); });
        if (luonti.empty()) {
            vertailu::Yhteys l(polku);
            vertailu::Lause q(l, "SELECT sql FROM sqlite_master WHERE name = 'Tapahtumat'");
            if (q.Rivi()) luonti = q.Teksti(0);
            vertailu::Lause m(l, "SELECT count(*) FROM Tapahtumat");
            if (m.Rivi()) listattu = m.Kokonaisluku(0);
            vertailu::Lause a(l, "SELECT application_id, user_version FROM pragma_application_id, pragma_user_version");
            if (a.Rivi())
                merkit = "PRAGMA application_id=" + std::to_string(a.Kokonaisluku(0)) +
                         "; PRAGMA user_version=" + std::to_string(a.Kokonaisluku(1));
        }
        sama.Mittaa([&] { samat = ListanSamaTyo(kausi, merkit, luonti, netto, tilit, listattu); });
        sqlite.Mittaa([&] { benchmark::DoNotOptimize(PlainWalk(QStringLiteral("pvk12_kuu12"))); });
    }
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["sama_ms"] = sama.Mediaani();
    s.counters["suhde_sama"] = oma.Mediaani() > 0 ? sama.Mediaani() / oma.Mediaani() : 0;
    if (samat != listattu) s.SkipWithError("the plain loop wrote fewer rows than the list holds");
}
void NettoLista(benchmark::State& s) { Lista(s, true); }
void BruttoLista(benchmark::State& s) { Lista(s, false); }

}  // namespace

BENCHMARK(KausiveroAjo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(KuukausiKetju)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NettoLista)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BruttoLista)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
