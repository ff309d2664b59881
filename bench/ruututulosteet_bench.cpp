// The printouts to screen over a period of 10 000, 100 000 and 1 000 000
// journal rows (the argument), all in the open month's journal as a whole
// year keyed into one month, two-row vouchers of random accounts among 1 000:
//   AvoinPvk       the open journal, as its screen file is written
//   KausiPvk       the whole-period journal, as its screen file is written
//   KuunPaakirja   the general ledger of the open month, its screen file
//   JaksonPaakirja the general ledger of the chosen months with each month's
//                  figures, its screen file ("~ruutu.tmp")
//   TapJakso       account transactions over the months, accounts 1000-9999,
//                  with the running balance ("~tapruu.tmp")
//   Tilinnimin     the journal with account names: its work database, as the
//                  screen grid reads it
//   TilinniminIkkuna the same on screen as its menu item shows it, the table
//                  built by a worker while the grid shows it: from the
//                  command to the grid window's first page painted
//                  (ensimmainen_ms) and to the whole table in the grid
//                  (kokonaan_ms; kertaa = kokonaan_ms / sqlite_ms, the plain
//                  reads of every row it takes), then PageDown, Ctrl+End and
//                  Ctrl+Home in the grid, each painted (the slowest,
//                  nappain_ms), and closing the window with its work
//                  database (sulje_ms); oma_ms is the whole round with the
//                  digest, which is that of Tilinnimin, read while the window
//                  shows the table
//   AlvNetto, AlvBrutto the VAT check lists (net and gross entries) built
//                  whole into their work database, over the same rows with
//                  the accounts coded for VAT; the digest is that of the list
//   AlvNettoIkkuna, AlvBruttoIkkuna the same lists on screen as their menu
//                  items show them: ensimmainen_ms, kokonaan_ms, kertaa and
//                  sulje_ms as for TilinniminIkkuna, the digest that of the
//                  list built whole
//   Saldoluettelo  the balance list to screen as its menu item runs it: the
//                  month's balances recomputed for printing, with nothing
//                  written since the journal was opened; its screen file
//   SaldoluetteloKirjauksenJalkeen
//                  the same after a write to the journal (one row stored
//                  again as it was), so the recompute reads the rows
//   TpRuudulle     the statement to screen as its menu item runs it: the
//                  headings window filled from the period's first and last
//                  dates (its first question), then the run (balances
//                  recomputed for printing, the shipped frame "oy26.wtr",
//                  the figures), its screen table "tpruutu.tmp"
// The printouts to screen as their menu items run them, the listing written
// by its worker and followed by the text view as the program's own window
// follows it (the user's viewer set to that window):
//   AvoinPvkRuudulle, KausiPvkRuudulle, KuunPaakirjaRuudulle,
//   JaksonPaakirjaRuudulle (its window, the text printout window),
//   TapJaksoRuudulle
//   KuunPaakirjaKirjauksenJalkeen, JaksonPaakirjaKirjauksenJalkeen
//                  the month's ledger and the ledger of the chosen months as
//                  their menu items run them (the month's ledger through its
//                  named action "TulostaPaakirjaRuudulle", the balances
//                  refreshed for printing as that action refreshes them)
//                  after a row was keyed and deleted through the row commit;
//                  their first page against the same listing's first page at
//                  10 000 rows
//   KuunPaakirjaValikosta, KuunPaakirjaAvauksenJalkeen
//                  the month's ledger through the same action with the file
//                  untouched since the journal was opened, and first in a
//                  session just opened (the period and its journal opened
//                  anew, as after a start of the program)
//   JaksonPaakirjaValikosta, JaksonPaakirjaKirjauksenJalkeen,
//   JaksonPaakirjaAvauksenJalkeen
//                  "Pääkirja koko tilikaudelta..." to screen as its menu item
//                  runs it once its range window is answered (the whole
//                  period's balances refreshed for printing, then the
//                  ledger): untouched since the period and its journal were
//                  opened, after a keyed and deleted row, and first in a
//                  program just started (the last session had found every
//                  column right; nothing of it is remembered in memory)
//   TapJaksoValikosta, TapJaksoKirjauksenJalkeen, TapJaksoAvauksenJalkeen
//                  "Tilin tapahtumat jaksolta..." to screen as its window's
//                  OK runs it (accounts 1000-9999, the running balance),
//                  untouched, after a keyed and deleted row, and first in a
//                  session just opened
// Each of these against its own first page at 10 000 rows.
// with ensimmainen_ms from the command to the view's first page painted, and
// oma_ms until the whole listing is in the view (kertaa = oma_ms / sqlite_ms,
// the plain reads of every row it takes); ensimmainen_kertaa is the first
// page over the same listing's first page at 10 000 rows in the same run
// (run the 10 000 size first, e.g. with a filter naming the listing); the
// digest is that of the listing's file, checked against the same reference
// as the file written at once (AvoinPvk ... TapJakso).
// Each prints its time (without the time its digest takes) beside one plain
// SELECT of every row of the journal in journal order in the same run
// (vertailu.h: oma_ms, sqlite_ms, suhde) and beside the same SELECT run by
// the sqlite3 shell into a file (sqlite3_ms, suhde3 = sqlite3_ms / oma_ms;
// for the grid windows kertaa3 = kokonaan_ms / sqlite3_ms), its
// peak resident memory while it ran (huippu_mt, the period made ready before
// not counted), and checks that what it wrote is byte for byte the reference
// output of the routine for this period (a digest kept below; with
// TAMLOR_VIITE=1 in the environment the digests are printed instead, to take
// a new reference).
#include "tiedostoapu.h"
#include "common/globals.h"
#include "journal/paivakirjat.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "ledger/formTapJakso.h"
#include "ledger/paakirjateksti.h"
#include "ledger/paakirjatoiminnot.h"
#include "ledger/tapjakso.h"
#include "ledger/vuodenpkteksti.h"
#include "output/sivulohkot.h"
#include "platform/db/tietue.h"
#include "platform/db/valmislause.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvksarakkeet.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "printouts/pvkteksti.h"
#include "printouts/saldoluettelo.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"
#include "statements/tptila.h"
#include "printouts/tilinimipvk.h"
#include "printouts/vuodenpvkteksti.h"
#include "vat/alvkannat.h"
#include "vat/tarkistuslistat.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "output/formTabTuloste.h"
#include "output/frmRuudulle.h"
#include "output/ruutuajo.h"
#include "platform/forms/tekstinakyma.h"
#include "printouts/pvktab.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "shell/frmTamlorMuistio.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <chrono>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <type_traits>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");

// A period of `riveja` rows in the open month's journal.
struct Kausi : generoitu::YhdenKuunKausi {
    explicit Kausi(int riveja) : YhdenKuunKausi(riveja, kTaulu, false) {}
};

// The same rows with the accounts coded for VAT: VAT accounts (MA, OA) and
// net-entry (AMN, AON) and gross-entry (AMB, AOB) accounts at the five rates
// (25,5 24 14 10 0 %), the rates in the period's table.
QString AlvTunnus(int i)
{
    static const char* const kannat[] = {"255", "24", "14", "10", "90"};
    if (i < 5) return QStringLiteral("MA") + QLatin1String(kannat[i]);
    if (i < 10) return QStringLiteral("OA") + QLatin1String(kannat[i - 5]);
    const QLatin1String kanta(kannat[(i / 10) % 5]);
    switch (i % 10) {
    case 0: return QStringLiteral("AMN") + kanta;
    case 5: return QStringLiteral("AON") + kanta;
    case 3: return QStringLiteral("AMB") + kanta;
    case 8: return QStringLiteral("AOB") + kanta;
    default: return QString();
    }
}

struct AlvKausi : generoitu::YhdenKuunKausi {
    explicit AlvKausi(int riveja)
        : YhdenKuunKausi(riveja, kTaulu, false, AlvTunnus, [](Tietokanta& db) {
              alvkannat::Alusta(db);  // 25,5, 24, 14 and 10
              db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES ('90', 0, ?)"),
                         {db.SeuraavaAvain(QStringLiteral("ALVkannat"))});
          })
    {
    }
};

template <class K = Kausi>
K& KausiRiveilla(int riveja) { return generoitu::KausiRiveilla<K>(riveja); }

// The reference outputs: the SHA-1 of what each routine wrote for each size.
const std::map<std::pair<std::string, int>, QByteArray>& Viitteet()
{
    static const std::map<std::pair<std::string, int>, QByteArray> v = {
        {{"AvoinPvk", 10000}, "231c04f79c6fd191a62f7369533e322c3882a7f0"},
        {{"KausiPvk", 10000}, "5e48c2e8a46df84a3f716e08f2310eb88428f3f8"},
        {{"KuunPaakirja", 10000}, "c1f4358dd5897c27ae42e05346733e8456873acb"},
        {{"JaksonPaakirja", 10000}, "ac3e2907201ea4163229deb517988bddb7218476"},
        {{"TapJakso", 10000}, "a8f1993bef472234fac527c1cb585594e83a44ee"},
        {{"Tilinnimin", 10000}, "a54229400afd8d5841bc2e030e8fd259f8c3d8c5"},
        {{"AvoinPvk", 100000}, "497f724ac33874093b843605f504d1bf78935c86"},
        {{"KausiPvk", 100000}, "5422952147a1cac27c5c20fccc53683be174f72f"},
        {{"KuunPaakirja", 100000}, "ef229dc698d1c5672b272134b016838fd13823d0"},
        {{"JaksonPaakirja", 100000}, "77635e650a6967a6558829273bdb6da4f7783a60"},
        {{"TapJakso", 100000}, "9786711b00e38993bc43e97edb1cbabecd210672"},
        {{"Tilinnimin", 100000}, "ab859a00819caf7bcdc20e517f48ed595a45206f"},
        {{"AvoinPvk", 1000000}, "3ae9daa7e85782481b3788cfc91455842d99aa4f"},
        {{"KausiPvk", 1000000}, "c26463b0f1aa406320fc5c4f79acbbf02a47719c"},
        {{"KuunPaakirja", 1000000}, "146c8f54e320bd2ed5c2aaca67819f28ef5b7a87"},
        {{"JaksonPaakirja", 1000000}, "3d951bf451bbfb90f3a0e6158500babc52aff8d3"},
        {{"TapJakso", 1000000}, "b35b8b62b91edb39fc331ec0c235db6c39bc71c5"},
        {{"Tilinnimin", 1000000}, "e8e2446ee768e060c8e047ec9450692db7b66a65"},
        {{"Saldoluettelo", 10000}, "f9243dd2fda1f00d8c468637e4bb8e96a7bc05cb"},
        {{"Saldoluettelo", 100000}, "e75395db0f00653ab1d380406e4aa846157e1a33"},
        {{"Saldoluettelo", 1000000}, "eb01eb0ba897441d0d34983e688c6a06b97bf5ea"},
        {{"TpRuudulle", 10000}, "ef02959635631f33214dc6ac38459ed425574178"},
        {{"TpRuudulle", 100000}, "04b0f2648c279a602941991338002a7d584826c8"},
        {{"TpRuudulle", 1000000}, "3162409621aa88e414ac2923c07cafd5641fd39f"},
        {{"AlvNetto", 10000}, "f8c1b4c497e078faa60cbc97552e01ff2bbdb2d5"},
        {{"AlvBrutto", 10000}, "7489edfcd8fbe59e0fb2ec4f331c6e09defee15a"},
        {{"AlvNetto", 100000}, "d9cab6c82bac48c0f03dada70f6f5e3b28c4d60e"},
        {{"AlvBrutto", 100000}, "8ec0a0cb4f5e9a57d326798532b4b0abbc72a503"},
        {{"AlvNetto", 1000000}, "8d12c388888c64b32abc3846e981cff0ac2aa0de"},
        {{"AlvBrutto", 1000000}, "04d47eaa7441ce49c03f69bf8c15d7f0874240db"},
    };
    return v;
}

// The time spent taking the digests of what a run wrote: the check, not the
// run's work, so it is left out of the run's time.
double gTiivisteMs = 0;

struct TiivisteenAika {
    std::chrono::steady_clock::time_point alku = std::chrono::steady_clock::now();
    ~TiivisteenAika()
    {
        gTiivisteMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count();
    }
};

// The file's digest; the line naming the database, whose folder differs
// from run to run, counts as an empty line.
QByteArray Tiiviste(const QString& polku)
{
    const TiivisteenAika aika;
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    while (!f.atEnd()) {
        const QByteArray r = f.readLine();
        h.addData(r.contains("Tietokanta =") ? QByteArray("\r\n") : r);
    }
    return h.result().toHex();
}

// Every row of the work database of the journal with account names, as the
// screen grid reads it: each field's text after a field mark, a row mark
// after each row.
QByteArray TaulunTiiviste(const QString& polku,
                          const std::string& kysely = "SELECT * FROM Paivakirja ORDER BY Rivijarjestys")
{
    const TiivisteenAika aika;
    vertailu::Yhteys db(polku);
    return vertailu::KyselynTiiviste(db, kysely);
}

// Runs `kirjoita` (which writes the printout and answers its digest) and
// the plain read of the same rows, and checks the digest. `valmistele` runs
// before each run, outside its time.
template <class K = Kausi>
void Mittaa(benchmark::State& s, const char* nimi, const std::type_identity_t<std::function<QByteArray(K&)>>& kirjoita,
            const std::type_identity_t<std::function<void(K&)>>& valmistele = {})
{
    const int riveja = int(s.range(0));
    K& k = KausiRiveilla<K>(riveja);
    vertailu::Ajat oma, sqlite;
    double huippu = 0;
    QByteArray tiiviste;
    for (auto _ : s) {
        if (valmistele) valmistele(k);
        vertailu::NollaaHuippu();
        gTiivisteMs = 0;
        vertailu::Ajat kerta;
        kerta.Mittaa([&] { tiiviste = kirjoita(k); });
        oma.Lisaa(kerta.Paras() - gTiivisteMs);
        huippu = std::max(huippu, vertailu::HuippuMt());
    }
    vertailu::Yhteys db(k.istunto->Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            benchmark::DoNotOptimize(vertailu::LueKaikki(
                db, "SELECT * FROM \"" + kTaulu.toStdString() + "\" ORDER BY Rivijarjestys"));
        });
    vertailu::Kirjaa(s, oma, sqlite);
    // The same rows through the sqlite3 shell into a file, as a user takes
    // the plain read with the engine's own tool.
    vertailu::Ajat kuori;
    const QString kuorenTulos = k.kansio.filePath(QStringLiteral("sqlite3.txt"));
    while (kuori.Maara() < oma.Maara())
        kuori.Mittaa([&] {
            vertailu::Sqlite3Kuori(k.istunto->Polku(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY Rivijarjestys").arg(kTaulu),
                                   kuorenTulos);
        });
    QFile::remove(kuorenTulos);
    s.counters["sqlite3_ms"] = kuori.Mediaani();
    s.counters["suhde3"] = oma.Mediaani() > 0 ? kuori.Mediaani() / oma.Mediaani() : 0;
    s.counters["riveja"] = riveja;
    s.counters["huippu_mt"] = huippu;
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("        {{\"%s\", %d}, \"%s\"},\n", nimi, riveja, tiiviste.constData());
        return;
    }
    const auto v = Viitteet().find({nimi, riveja});
    if (!tyovahti::Varmista(s, v != Viitteet().end(), "no reference output for this size")) return;
    tyovahti::Varmista(s, v->second == tiiviste, "the output differs from the reference");
}

QString Tiedosto(Kausi& k, const char* nimi) { return k.kansio.filePath(QString::fromUtf8(nimi)); }

QByteArray Rivit(Kausi& k, const std::function<void(const std::function<void(const QString&)>&)>& tee)
{
    const QString polku = Tiedosto(k, "ruutu.txt");
    {
        Tekstikirjoittaja f(polku);
        tee([&](const QString& r) { f.Rivi(r); });
        f.Valmis();
    }
    return Tiiviste(polku);
}

void AvoinPvk(benchmark::State& s)
{
    Mittaa(s, "AvoinPvk", [](Kausi& k) {
        const QString polku = Tiedosto(k, "ruutu.tmp");
        return TulostaPaivakirjaLevylle(*k.istunto, PvkSarakkeetNyt(), polku) ? Tiiviste(polku) : QByteArray();
    });
}

void KausiPvk(benchmark::State& s)
{
    Mittaa(s, "KausiPvk", [](Kausi& k) {
        const QString polku = Tiedosto(k, "ruutu.tmp");
        return KokoVuodenPvkLevylle(*k.istunto, PvkSarakkeetNyt(), polku) ? Tiiviste(polku) : QByteArray();
    });
}

void KuunPaakirja(benchmark::State& s)
{
    Mittaa(s, "KuunPaakirja", [](Kausi& k) {
        const QString polku = Tiedosto(k, "ruutu.tmp");
        return TulostaPaakirjaLevylle(*k.istunto, PvkSarakkeetNyt(), polku) ? Tiiviste(polku) : QByteArray();
    });
}

void JaksonPaakirja(benchmark::State& s)
{
    Mittaa(s, "JaksonPaakirja", [](Kausi& k) {
        return Rivit(k, [&](const auto& lisaa) {
            VuodenPkTekstirivit(*k.istunto, PvkSarakkeetNyt(), {1, 1, true}, false, lisaa);
        });
    });
}

void TapJakso(benchmark::State& s)
{
    Mittaa(s, "TapJakso", [](Kausi& k) {
        return Rivit(k, [&](const auto& lisaa) {
            TapJaksoRuuturivit(k.istunto->db(), PvkSarakkeetNyt(), {QStringLiteral("1000-9999"), 1, 1},
                               {QStringLiteral("Tilin tapahtumat"), QStringLiteral("tammikuu"),
                                QStringLiteral("tammikuu"), true},
                               lisaa);
        });
    });
}

// The fair reference of the journal with account names: one CREATE TABLE
// ... AS SELECT into a new database written as the routine writes its work
// file (journal in memory, no waits for the disk) of the same lines in
// journal order: each row's line with the account number and a name (a
// text of a name's length, not looked up: the chart's key compares in the
// Finnish order, which the routine does not pay per row), the amount and
// "****", and after each voucher's last row (the
// generated vouchers are two rows, the second's debit "****") the rule line
// and the sum line and an empty line, ten text columns each.
double TilinniminCtas(Kausi& k)
{
    const QString polku = k.kansio.filePath(QStringLiteral("ctas.tmp"));
    QFile::remove(polku);
    vertailu::Ajat a;
    a.Mittaa([&] {
        { vertailu::Yhteys luo(polku, suora::Yhteys::Tapa::Uusi); }
        // The program's settings (its collation, which the chart's key uses,
        // and its page cache), then those of the work file.
        vertailu::Yhteys db(polku);
        db.Suorita("PRAGMA journal_mode=MEMORY");
        db.Suorita("PRAGMA synchronous=OFF");
        db.Suorita(("ATTACH DATABASE '" + k.istunto->Polku().toStdString() + "' AS l").c_str());
        db.Suorita("BEGIN");
        db.Suorita(
            "CREATE TABLE P AS SELECT "
            "CASE WHEN n.n = 0 THEN CAST(j.Tositenumero AS TEXT) ELSE '' END AS c0, "
            "CASE WHEN n.n = 0 THEN j.Paivamaara ELSE '' END AS c1, "
            "CASE WHEN n.n = 0 THEN ifnull(j.Tositelaji, '') ELSE '' END AS c2, "
            "CASE WHEN n.n = 0 THEN ifnull(j.Kustannuspaikka, '') ELSE '' END AS c3, "
            "CASE WHEN n.n = 0 THEN ifnull(j.Laskunnumero, '') ELSE '' END AS c4, "
            "CASE WHEN n.n <> 0 THEN '' WHEN j.Debet = '****' THEN j.Kredit || '  Tilin nimi ' || j.Tositenumero "
            "  ELSE j.Debet || '  Tilin nimi ' || j.Tositenumero END AS c5, "
            "CASE n.n WHEN 0 THEN CASE WHEN j.Debet = '****' THEN '****' ELSE printf('%.2f', j.Summa) END "
            "  WHEN 1 THEN '------------' WHEN 2 THEN printf('%.2f', j.Summa) ELSE '' END AS c6, "
            "CASE n.n WHEN 0 THEN CASE WHEN j.Debet = '****' THEN printf('%.2f', j.Summa) ELSE '****' END "
            "  WHEN 1 THEN '------------' WHEN 2 THEN printf('%.2f', j.Summa) ELSE '' END AS c7, "
            "CASE WHEN n.n = 0 THEN ifnull(j.Selite1, '') ELSE '' END AS c8, "
            "CASE WHEN n.n = 0 THEN ifnull(j.Selite2, '') ELSE '' END AS c9 "
            "FROM l.pvk01_tammikuu j CROSS JOIN (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL "
            "SELECT 3) n WHERE n.n = 0 OR j.Debet = '****'");
        db.Suorita("COMMIT");
    });
    QFile::remove(polku);
    return a.Paras();
}

void Tilinnimin(benchmark::State& s)
{
    Mittaa(s, "Tilinnimin", [](Kausi& k) {
        std::unique_ptr<Tietue> rs = RsPvkstaTilinnimetSummadkt(*k.istunto);
        if (!rs) return QByteArray();
        rs.reset();
        return TaulunTiiviste(UusinTyotiedosto(gYritysKansio, QStringLiteral("~tilipvk.tmp")));
    });
    const double ctas = TilinniminCtas(KausiRiveilla(int(s.range(0))));
    s.counters["ctas_ms"] = ctas;
    s.counters["kertaa_ctas"] = ctas > 0 ? s.counters["oma_ms"] / ctas : 0;
}

double Ms(const std::function<void()>& f)
{
    vertailu::Ajat a;
    a.Mittaa(f);
    return a.Paras();
}

// Lets the window thread run until the grid window's table is whole, the
// way the program's event loop waits for its events: asleep between them,
// so the window thread takes no core from the worker.
void OdotaKokonaan(frmRuudulle* f)
{
    while (f->Kesken()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A grid window's round: `nayta` runs the command that opens it; the time
// to its first page painted and to its whole table go into `ensimmainen`
// and `kokonaan`, the keys (`nappain` when given) into `nappain`, the close
// into `sulje`; `poistettu` stays true while the window's work file (the
// latest of the kind `laji` in `kansio`) goes with it. The digest of the
// window's table, read by `tiiviste` while it is open.
QByteArray GridinKierros(const std::function<void()>& nayta, const QString& kansio, const QString& laji,
                         const std::function<QByteArray(const QString&)>& tiiviste, double& ensimmainen, double& kokonaan,
                         double* nappain, double& sulje, bool& poistettu)
{
    frmRuudulle* f = nullptr;
    const auto alku = std::chrono::steady_clock::now();
    const auto ms = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count(); };
    nayta();
    f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    if (f) benchmark::DoNotOptimize(f->grdRuudulle->viewport()->grab());
    ensimmainen = std::max(ensimmainen, ms());
    if (!f) return QByteArray();
    OdotaKokonaan(f);
    benchmark::DoNotOptimize(f->grdRuudulle->viewport()->grab());
    kokonaan = std::max(kokonaan, ms());
    DataGrid* g = f->grdRuudulle;
    if (nappain) {
        const auto paina = [&](Qt::Key n, Qt::KeyboardModifiers m) {
            *nappain = std::max(*nappain, Ms([&] {
                QKeyEvent e(QEvent::KeyPress, n, m);
                QApplication::sendEvent(g, &e);
                benchmark::DoNotOptimize(g->viewport()->grab());
            }));
        };
        paina(Qt::Key_PageDown, Qt::NoModifier);
        paina(Qt::Key_End, Qt::ControlModifier);
        paina(Qt::Key_Home, Qt::ControlModifier);
    }
    const QString tiedosto = UusinTyotiedosto(kansio, laji);
    const QByteArray t = tiiviste(tiedosto);
    sulje = std::max(sulje, Ms([&] {
        Unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }));
    poistettu = poistettu && !QFile::exists(tiedosto);
    return t;
}

void KirjaaGrid(benchmark::State& s, double ensimmainen, double kokonaan, double sulje, bool poistettu)
{
    s.counters["ensimmainen_ms"] = ensimmainen;
    s.counters["kokonaan_ms"] = kokonaan;
    s.counters["sulje_ms"] = sulje;
    const double sqlite = s.counters["sqlite_ms"].value;
    s.counters["kertaa"] = sqlite > 0 ? kokonaan / sqlite : 0;
    const double kuori = s.counters["sqlite3_ms"].value;
    s.counters["kertaa3"] = kuori > 0 ? kokonaan / kuori : 0;
    tyovahti::Varmista(s, poistettu, "the work database outlived its window");
}

void TilinniminIkkuna(benchmark::State& s)
{
    double ensimmainen = 0, kokonaan = 0, nappain = 0, sulje = 0;
    bool poistettu = true;
    Mittaa(s, "Tilinnimin", [&](Kausi&) {
        return GridinKierros([] { mnuPvkTilinniminRuudulle(); }, gYritysKansio, QStringLiteral("~tilipvk.tmp"),
                             [](const QString& p) { return TaulunTiiviste(p); }, ensimmainen, kokonaan, &nappain,
                             sulje, poistettu);
    });
    s.counters["nappain_ms"] = nappain;
    KirjaaGrid(s, ensimmainen, kokonaan, sulje, poistettu);
    const double ctas = TilinniminCtas(KausiRiveilla(int(s.range(0))));
    s.counters["ctas_ms"] = ctas;
    s.counters["kertaa_ctas"] = ctas > 0 ? kokonaan / ctas : 0;
}

// Every row of a VAT check list's table in its stored order.
QByteArray ListanTiiviste(const QString& polku)
{
    return TaulunTiiviste(polku, "SELECT * FROM Tapahtumat ORDER BY rowid");
}

void AlvNetto(benchmark::State& s)
{
    Mittaa<AlvKausi>(s, "AlvNetto", [](AlvKausi& k) { return ListanTiiviste(tarkistuslistat::Netto(*k.istunto)); });
}

void AlvBrutto(benchmark::State& s)
{
    Mittaa<AlvKausi>(s, "AlvBrutto", [](AlvKausi& k) { return ListanTiiviste(tarkistuslistat::Brutto(*k.istunto)); });
}

void AlvIkkuna(benchmark::State& s, const char* nimi, const QString& laji, void (*tuloste)(Kirjanpitoistunto&, const QString&))
{
    double ensimmainen = 0, kokonaan = 0, sulje = 0;
    bool poistettu = true;
    Mittaa<AlvKausi>(s, nimi, [&](AlvKausi& k) {
        return GridinKierros([&] { tuloste(*k.istunto, QStringLiteral("ruutu")); }, YritysKansioPolku(), laji,
                             ListanTiiviste, ensimmainen,
                             kokonaan, nullptr, sulje, poistettu);
    });
    KirjaaGrid(s, ensimmainen, kokonaan, sulje, poistettu);
}

void AlvNettoIkkuna(benchmark::State& s)
{
    AlvIkkuna(s, "AlvNetto", QStringLiteral("~alvntar.tmp"), ALVnettokirjaustenTarkistustuloste);
}

void AlvBruttoIkkuna(benchmark::State& s)
{
    AlvIkkuna(s, "AlvBrutto", QStringLiteral("~alvbtar.tmp"), ALVbruttokirjaustenTarkistustuloste);
}

// Runs a printout to screen with the own window as the viewer: the listing
// is followed by a text view (or the window `ikkuna` names shows it). The
// time to the first page painted goes into `ensimmainen`; the call returns
// when the whole listing is in the view, with the digest of the run's own
// work file of the kind `laji` in `kansio` that the window keeps.
QByteArray Seurattu(const std::function<bool()>& aja, const QString& kansio, const QString& laji, double& ensimmainen,
                    const char* ikkuna = nullptr)
{
    KirjoitaLomaketila(KayttajaasetustenTiedosto(), {QStringLiteral("optTamlorVidivazevud = True")});
    UnohdaKayttajaasetukset();
    Tekstinakyma oma;
    oma.resize(1000, 700);
    std::shared_ptr<Ruutuajo> ajo;
    const RuutuajonNayttaja ennen = AsetaRuutuajonNayttaja([&](std::shared_ptr<Ruutuajo> a) {
        ajo = a;
        a->Seuraa(oma);
    });
    Tekstinakyma* n = &oma;
    const auto alku = std::chrono::steady_clock::now();
    const bool ok = aja();
    if (ok && ikkuna)
        if (auto* w = qobject_cast<formTabTuloste*>(LadattuIkkuna(QString::fromLatin1(ikkuna)))) n = w->listTuloste;
    if (ok) benchmark::DoNotOptimize(n->viewport()->grab());
    ensimmainen = std::max(ensimmainen,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - alku).count());
    // The window thread waits for events as the program's event loop does.
    while (ok && n->Kesken()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    AsetaRuutuajonNayttaja(ennen);
    const QByteArray tiiviste = ok ? Tiiviste(ajo ? ajo->Polku() : UusinTyotiedosto(kansio, laji)) : QByteArray();
    if (ikkuna) Unload(QString::fromLatin1(ikkuna));
    return tiiviste;
}

// `kansio` is asked for only once the period is made: the company folder
// exists from then on.
// `valmistele` runs untimed before each round; `mittari` names the round
// whose first page at 10 000 rows measures this one's (by default `nimi`).
void MittaaRuudulle(benchmark::State& s, const char* nimi, const std::function<bool(Kausi&)>& aja,
                    const std::function<QString()>& kansio, const QString& laji, const char* ikkuna = nullptr,
                    const std::function<void(Kausi&)>& valmistele = {}, const char* mittari = nullptr)
{
    // Each listing's first page at 10 000 rows in this run, the measure of
    // its first page at the larger sizes.
    static std::map<std::string, double> pienin;
    double ensimmainen = 0;
    Mittaa(
        s, nimi, [&](Kausi& k) { return Seurattu([&] { return aja(k); }, kansio(), laji, ensimmainen, ikkuna); },
        valmistele);
    s.counters["ensimmainen_ms"] = ensimmainen;
    const std::string avain = mittari ? mittari : nimi;
    if (s.range(0) == 10000) pienin[avain] = ensimmainen;
    if (const auto p = pienin.find(avain); p != pienin.end() && p->second > 0)
        s.counters["ensimmainen_kertaa"] = ensimmainen / p->second;
    if (s.counters["sqlite_ms"] > 0) s.counters["kertaa"] = s.counters["oma_ms"] / s.counters["sqlite_ms"];
}


void AvoinPvkRuudulle(benchmark::State& s)
{
    MittaaRuudulle(s, "AvoinPvk", [](Kausi&) { return TulostaPaivakirjaRuudulle(); }, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"));
}

void KausiPvkRuudulle(benchmark::State& s)
{
    MittaaRuudulle(s, "KausiPvk", [](Kausi&) { return KokoVuodenPvkRuudulle(); }, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"));
}

// The month's balances recomputed as when the journal is opened, before the
// menu is used.
void PvkAvattu(Kausi& k) { PaivitaTamanKuunSaldot(*k.istunto, QStringLiteral("avaa pvk")); }

// The period entered and the journal opened (each run finds every column
// right), then a row keyed and the same row deleted through the row commit,
// as a user keys and corrects before printing: the listing is as before.
void RiviKirjattuJaPoistettu(Kausi& k)
{
    PaivitaKaikkiSaldot(*k.istunto, QStringLiteral("siirrytään tilikauteen"));
    PvkAvattu(k);
    PvkRivi r;
    r[kTositenumero] = 1;
    r[kDebet] = QStringLiteral("1000");
    r[kKredit] = QStringLiteral("1007");
    r[kSumma] = 12.5;
    PoistaRivi(*k.istunto, LisaaRivi(*k.istunto, r));
}

// The events the last round left (a refresh the listing put after itself)
// run before the next round is readied.
void Tyhjenna() { QCoreApplication::processEvents(); }

// The session closed and the period and its journal opened anew, as after a
// start of the program: nothing of the last session's runs is remembered.
void AvattuUudelleen(Kausi& k)
{
    Tyhjenna();
    const QString polku = k.istunto->Polku();
    AsetaAvoinIstunto(nullptr);
    k.istunto.reset();
    k.istunto = std::make_unique<Kirjanpitoistunto>(polku);
    AsetaAvoinIstunto(k.istunto.get());
    paivakirjat::Avaa(*k.istunto, kTaulu);
}

// The month's ledger as its menu item runs it: the journal window's named action.
bool KuunPaakirjaValikon(Kausi& k)
{
    AsetaAvoinIstunto(k.istunto.get());
    return SuoritaToiminto(QStringLiteral("TulostaPaakirjaRuudulle"));
}

// "Tilin tapahtumat jaksolta..." as its window's OK runs it.
bool TapJaksoIkkunan(Kausi& k)
{
    AsetaAvoinIstunto(k.istunto.get());
    formTapJakso w(*k.istunto, false);
    w.textTilinumerot->setText(QStringLiteral("1000-9999"));
    w.textOtsikko->setText(QStringLiteral("Tilin tapahtumat"));
    w.chkKumulatiivinenSaldo->setChecked(true);
    w.optRuutu->setChecked(true);
    w.cmndOK_Click();
    return true;
}

void KuunPaakirjaValikosta(benchmark::State& s)
{
    MittaaRuudulle(s, "KuunPaakirja", KuunPaakirjaValikon, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"),
                   nullptr, [](Kausi& k) { Tyhjenna(); PvkAvattu(k); }, "KuunPaakirjaValikosta");
}

void KuunPaakirjaAvauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(s, "KuunPaakirja", KuunPaakirjaValikon, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"),
                   nullptr, AvattuUudelleen, "KuunPaakirjaAvauksenJalkeen");
}

void TapJaksoValikosta(benchmark::State& s)
{
    MittaaRuudulle(s, "TapJakso", TapJaksoIkkunan, YritysKansioPolku, QStringLiteral("~tapruu.tmp"), nullptr,
                   [](Kausi& k) { Tyhjenna(); PvkAvattu(k); }, "TapJaksoValikosta");
}

void TapJaksoKirjauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(s, "TapJakso", TapJaksoIkkunan, YritysKansioPolku, QStringLiteral("~tapruu.tmp"), nullptr,
                   [](Kausi& k) { Tyhjenna(); RiviKirjattuJaPoistettu(k); }, "TapJaksoKirjauksenJalkeen");
}

void TapJaksoAvauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(s, "TapJakso", TapJaksoIkkunan, YritysKansioPolku, QStringLiteral("~tapruu.tmp"), nullptr,
                   AvattuUudelleen, "TapJaksoAvauksenJalkeen");
}

void KuunPaakirjaRuudulle(benchmark::State& s)
{
    MittaaRuudulle(s, "KuunPaakirja",
                   [](Kausi& k) { return TulostaPaakirjaRuudulle(*k.istunto, PvkSarakkeetNyt()); }, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"));
}

// As the menu item runs it (the month's balances recomputed for printing
// first) after a row was keyed and deleted; the first page against the
// month's ledger's first page at 10 000 rows.
void KuunPaakirjaKirjauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(
        s, "KuunPaakirja", KuunPaakirjaValikon, [] { return gYritysKansio; }, QStringLiteral("ruutu.tmp"), nullptr,
        [](Kausi& k) {
            Tyhjenna();
            RiviKirjattuJaPoistettu(k);
        },
        "KuunPaakirjaKirjauksenJalkeen");
}

// "Pääkirja koko tilikaudelta..." as its menu item runs it once its range
// window is answered (January with each month's figures, to screen): the
// whole period's balances refreshed for printing, then the ledger.
bool JaksonPaakirjaValikon(Kausi& k)
{
    AsetaAvoinIstunto(k.istunto.get());
    return VuodenPkValitusti(*k.istunto, PvkSarakkeetNyt(), {1, 1, true}, VuodenPkKohde::Ruudulle);
}

// The period entered (its run finds every column right) and the journal opened.
void KausiAvattu(Kausi& k)
{
    Tyhjenna();
    PaivitaKaikkiSaldot(*k.istunto, QStringLiteral("siirrytään tilikauteen"));
    PvkAvattu(k);
}

void JaksonPaakirjaValikosta(benchmark::State& s)
{
    MittaaRuudulle(s, "JaksonPaakirja", JaksonPaakirjaValikon, YritysKansioPolku, QStringLiteral("~ruutu.tmp"),
                   "formTabTuloste", KausiAvattu, "JaksonPaakirjaValikosta");
}

void JaksonPaakirjaKirjauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(
        s, "JaksonPaakirja", JaksonPaakirjaValikon, YritysKansioPolku, QStringLiteral("~ruutu.tmp"), "formTabTuloste",
        [](Kausi& k) {
            Tyhjenna();
            RiviKirjattuJaPoistettu(k);
        },
        "JaksonPaakirjaKirjauksenJalkeen");
}

// The last session found every column right; then the program starts anew
// (nothing of that session remembered) and the period and its journal open.
void JaksonPaakirjaAvauksenJalkeen(benchmark::State& s)
{
    MittaaRuudulle(
        s, "JaksonPaakirja", JaksonPaakirjaValikon, YritysKansioPolku, QStringLiteral("~ruutu.tmp"), "formTabTuloste",
        [](Kausi& k) {
            KausiAvattu(k);
            AvattuUudelleen(k);
            saldopaivitys::UnohdaMuistetut();
        },
        "JaksonPaakirjaAvauksenJalkeen");
}

void JaksonPaakirjaRuudulle(benchmark::State& s)
{
    MittaaRuudulle(
        s, "JaksonPaakirja", [](Kausi& k) { return VuodenPkRuudulle(*k.istunto, PvkSarakkeetNyt(), {1, 1, true}); },
        YritysKansioPolku, QStringLiteral("~ruutu.tmp"), "formTabTuloste");
}

void TapJaksoRuudulleMittaus(benchmark::State& s)
{
    MittaaRuudulle(
        s, "TapJakso",
        [](Kausi& k) {
            return TapJaksoRuudulle(k.istunto->Polku(), PvkSarakkeetNyt(), {QStringLiteral("1000-9999"), 1, 1},
                                    {QStringLiteral("Tilin tapahtumat"), QStringLiteral("tammikuu"),
                                     QStringLiteral("tammikuu"), true});
        },
        YritysKansioPolku, QStringLiteral("~tapruu.tmp"));
}


// The balance list's screen file, as its menu item writes it.
QByteArray SaldoluetteloRuudulle(Kausi& k)
{
    const QString polku = Tiedosto(k, "ruutu.tmp");
    return TulostaSaldoluetteloLevylle(*k.istunto, polku) ? Tiiviste(polku) : QByteArray();
}

void Saldoluettelo(benchmark::State& s) { Mittaa(s, "Saldoluettelo", SaldoluetteloRuudulle, PvkAvattu); }

void SaldoluetteloKirjauksenJalkeen(benchmark::State& s)
{
    Mittaa(s, "Saldoluettelo", SaldoluetteloRuudulle, [](Kausi& k) {
        PvkAvattu(k);
        k.istunto->db().Suorita(
            QStringLiteral("UPDATE %1 SET Summa = Summa WHERE Rivijarjestys = (SELECT min(Rivijarjestys) FROM %1)")
                .arg(Lainaa(kTaulu)));
    });
}

void TpRuudulle(benchmark::State& s)
{
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    Mittaa(
        s, "TpRuudulle",
        [](Kausi& k) {
            // The new journal's first row has no date: the boxes keep what
            // they held.
            QString tsl = QStringLiteral("Tuloslaskelma"), tase = QStringLiteral("Tase");
            AsetaPvmOtsikotTslTase(k.istunto->PvkTaulu(), tsl, tase);
            gTslOtsikko = tsl;
            gTaseOtsikko = tase;
            TpKuluvaKausi(QStringLiteral("ruutu"));
            if (gTulostusAloitettu != 0) return QByteArray();
            return TaulunTiiviste(TpRuutuTiedosto(), "SELECT * FROM \"Tilinpäätös ruudulle\" ORDER BY rowid");
        },
        [](Kausi& k) {
            // The company's default frame, used without asking.
            const QString runko = gTyoKansio + QStringLiteral("oy26.wtr");
            if (!QFile::exists(runko)) {
                QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), runko);
                k.istunto->db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, Tilirunko) "
                                                       "VALUES ('Mittaus Oy', 'oy26.wtr')"));
            }
            gTpAlaKysy = true;
            PvkAvattu(k);
        });
    AsetaVuorovaikutus(ennen);
}

double ResidenttiMt()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmRSS:")) return r.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Three ledgers of the open month to screen as the menu item shows them in
// the program's own viewer (a window of its own each), one after another,
// each left open: the peak resident memory of the process from the first
// command on (huippu_mt, the period made ready before counted, as the
// program holds it), what the three open windows keep beyond what was
// resident before the first (auki_mt, and per window ikkuna_mt), and what
// stays once they are closed (suljettu_mt). Fails unless each window shows
// the whole listing.
void AvoimetListaukset(benchmark::State& s)
{
    Kausi& k = KausiRiveilla(int(s.range(0)));
    KirjoitaLomaketila(KayttajaasetustenTiedosto(), {QStringLiteral("optTamlorVidivazevud = True")});
    UnohdaKayttajaasetukset();
    PvkAvattu(k);
    std::vector<QPointer<frmTamlorMuistio>> ikkunat;
    const RuutuajonNayttaja ennen = AsetaRuutuajonNayttaja([&](std::shared_ptr<Ruutuajo> a) {
        auto* w = new frmTamlorMuistio;
        w->SeuraaAjoa(std::move(a));
        w->Show();
        ikkunat.push_back(w);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double alussa = ResidenttiMt();
    vertailu::NollaaHuippu();
    bool ok = true;
    qint64 riveja = -1;
    for (auto _ : s) {
        for (int i = 0; i < 3; ++i) {
            ok = TulostaPaakirjaRuudulle(*k.istunto, PvkSarakkeetNyt()) && ok && !ikkunat.empty() && ikkunat.back();
            if (!ok) break;
            auto* n = ikkunat.back()->findChild<Tekstinakyma*>();
            ok = n != nullptr;
            if (!ok) break;
            benchmark::DoNotOptimize(n->viewport()->grab());
            while (n->Kesken()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ok = (riveja < 0 || riveja == n->Riveja()) && n->Riveja() > s.range(0);
            riveja = n->Riveja();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double auki = ResidenttiMt() - alussa;
    s.counters["huippu_mt"] = vertailu::HuippuMt();
    s.counters["auki_mt"] = auki;
    s.counters["ikkuna_mt"] = auki / 3;
    for (auto& w : ikkunat)
        if (w) Unload(w.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.counters["suljettu_mt"] = ResidenttiMt() - alussa;
    s.counters["riveja"] = double(riveja);
    AsetaRuutuajonNayttaja(ennen);
    tyovahti::Varmista(s, ok, "a window does not show the whole listing");
}

// Size after size, every printout over one period of that size.
void Rekisteroi()
{
    const std::pair<const char*, void (*)(benchmark::State&)> tulosteet[] = {
        {"AvoinPvk", AvoinPvk},         {"KausiPvk", KausiPvk}, {"KuunPaakirja", KuunPaakirja},
        {"JaksonPaakirja", JaksonPaakirja}, {"TapJakso", TapJakso}, {"Tilinnimin", Tilinnimin},
        {"TilinniminIkkuna", TilinniminIkkuna},
        {"AlvNetto", AlvNetto}, {"AlvNettoIkkuna", AlvNettoIkkuna},
        {"AlvBrutto", AlvBrutto}, {"AlvBruttoIkkuna", AlvBruttoIkkuna},
        {"AvoinPvkRuudulle", AvoinPvkRuudulle}, {"KausiPvkRuudulle", KausiPvkRuudulle},
        {"KuunPaakirjaRuudulle", KuunPaakirjaRuudulle}, {"JaksonPaakirjaRuudulle", JaksonPaakirjaRuudulle},
        {"TapJaksoRuudulle", TapJaksoRuudulleMittaus},
        {"KuunPaakirjaKirjauksenJalkeen", KuunPaakirjaKirjauksenJalkeen},
        {"KuunPaakirjaValikosta", KuunPaakirjaValikosta}, {"KuunPaakirjaAvauksenJalkeen", KuunPaakirjaAvauksenJalkeen},
        {"TapJaksoValikosta", TapJaksoValikosta}, {"TapJaksoKirjauksenJalkeen", TapJaksoKirjauksenJalkeen},
        {"TapJaksoAvauksenJalkeen", TapJaksoAvauksenJalkeen},
        {"JaksonPaakirjaValikosta", JaksonPaakirjaValikosta},
        {"JaksonPaakirjaKirjauksenJalkeen", JaksonPaakirjaKirjauksenJalkeen},
        {"JaksonPaakirjaAvauksenJalkeen", JaksonPaakirjaAvauksenJalkeen},
        {"Saldoluettelo", Saldoluettelo}, {"SaldoluetteloKirjauksenJalkeen", SaldoluetteloKirjauksenJalkeen},
        {"TpRuudulle", TpRuudulle}, {"AvoimetListaukset", AvoimetListaukset},
    };
    for (const int koko : {10000, 100000, 1000000})
        for (const auto& [nimi, f] : tulosteet)
            benchmark::RegisterBenchmark(nimi, f)->Arg(koko)->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RekisteroiPaakirjanToiminnot(PvkSarakkeetNyt);
    Rekisteroi();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "entry/formKirjaus.h"
#include "entry/formTilipaneeli.h"
#include "entry/frmSaldoseuranta.h"
#include "platform/forms/paaikkunarunko.h"

namespace {

// `n` ledgers of the open month (the second argument) to screen one after
// another as the menu item shows them in the program's own viewer, each left
// open, as AvoimetListaukset opens them: what the process holds before the
// first (alussa_mt, the period made ready and open, as the program holds
// it), its peak while the first streams (ajossa_mt) and over all of them
// with those before left open (huippu_mt), what each window keeps once its
// listing is whole (ikkuna_mt: the growth over the n windows, per window)
// and what stays once they are closed (suljettu_mt), all resident memory of
// the whole process in megabytes. Fails unless each window shows the whole
// listing. With the third argument 1 the program's journal windows are open
// first as the user prints from them (the main window's frame, the journal
// with its account panels and balance follow-up, the month's journal of the
// period bound to its grid), counted in alussa_mt.
void AvoimetListauksetMuisti(benchmark::State& s)
{
    Kausi& k = KausiRiveilla(int(s.range(0)));
    const int n = int(s.range(1));
    KirjoitaLomaketila(KayttajaasetustenTiedosto(), {QStringLiteral("optTamlorVidivazevud = True")});
    UnohdaKayttajaasetukset();
    PvkAvattu(k);
    std::unique_ptr<PaaikkunaRunko> runko;
    std::vector<QPointer<QWidget>> pvkIkkunat;
    if (s.range(2)) {
        AsetaAvoinIstunto(k.istunto.get());
        runko = std::make_unique<PaaikkunaRunko>();
        runko->resize(1200, 800);
        auto* seuranta = new frmSaldoseuranta;
        for (Tyoikkuna* w : {static_cast<Tyoikkuna*>(seuranta), static_cast<Tyoikkuna*>(new formTilipaneeli(false)),
                             static_cast<Tyoikkuna*>(new formTilipaneeli(true)), static_cast<Tyoikkuna*>(new formKirjaus)}) {
            w->Show();
            pvkIkkunat.emplace_back(w);
        }
        seuranta->Alusta();
        OtaVanhaPaivakirjaKayttoon(k.istunto->Polku(), kTaulu);
        PaivitaDebetGridi();
        PaivitaKreditGridi();
        PaivitaSaldoseuranta();
    }
    std::vector<QPointer<frmTamlorMuistio>> ikkunat;
    const RuutuajonNayttaja ennen = AsetaRuutuajonNayttaja([&](std::shared_ptr<Ruutuajo> a) {
        auto* w = new frmTamlorMuistio;
        w->SeuraaAjoa(std::move(a));
        w->Show();
        ikkunat.push_back(w);
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double alussa = ResidenttiMt();
    vertailu::NollaaHuippu();
    bool ok = true;
    qint64 riveja = -1;
    double ajossa = 0;
    for (auto _ : s) {
        for (int i = 0; i < n && ok; ++i) {
            ok = TulostaPaakirjaRuudulle(*k.istunto, PvkSarakkeetNyt()) && !ikkunat.empty() && ikkunat.back();
            auto* v = ok ? ikkunat.back()->findChild<Tekstinakyma*>() : nullptr;
            ok = v != nullptr;
            if (!ok) break;
            benchmark::DoNotOptimize(v->viewport()->grab());
            while (v->Kesken()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ok = (riveja < 0 || riveja == v->Riveja()) && v->Riveja() > s.range(0);
            riveja = v->Riveja();
            if (i == 0) ajossa = vertailu::HuippuMt();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double auki = ResidenttiMt() - alussa;
    s.counters["alussa_mt"] = alussa;
    s.counters["ajossa_mt"] = ajossa;
    s.counters["huippu_mt"] = vertailu::HuippuMt();
    s.counters["ikkuna_mt"] = auki / n;
    for (auto& w : ikkunat)
        if (w) Unload(w.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.counters["suljettu_mt"] = ResidenttiMt() - alussa;
    s.counters["riveja"] = double(riveja);
    AsetaRuutuajonNayttaja(ennen);
    for (auto& w : pvkIkkunat)
        if (w) Unload(w.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tyovahti::Varmista(s, ok, "a window does not show the whole listing");
}

[[maybe_unused]] const bool kMuistiRekisteroity = [] {
    for (const int koko : {10000, 100000, 1000000})
        for (const int ikkunat : {0, 1})
            for (const int n : {1, 3, 5})
            benchmark::RegisterBenchmark("AvoimetListauksetMuisti", AvoimetListauksetMuisti)
                ->Args({koko, n, ikkunat})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

}  // namespace
