// The balance-sheet breakdowns over the generated period of
// generoitukausi.h (1 000 accounts, 12 journals of 100 000 rows, balances
// current, pvk12_kuu12 open) with the shipped frame "oy26.wtr":
//   PitkaT        the long balance sheet with breakdowns, fixed width,
//                 every balance-sheet account coded "T" (every row listed)
//   PitkaS        the same with every account coded "S"
//   YksitellenT   the one-by-one breakdowns, fixed width, coded "T"
// Each prints the lines and bytes written and its time beside a plain SQLite
// loop (vertailu.h) that reads every journal row once in stored order and
// writes one text line per row into a file.
//   JohdonLeike       the management report over the same frame to the
//                     clipboard as TAB text (the open month's balances not
//                     refreshed, as the breakdowns run)
//   JohdonLeikeSaldot the same with the open month's balances refreshed
//                     first, as a printout does by default
// These print the clipboard text's length; their plain loop reads every
// account's twelve month pairs once and builds one TAB line per account, the
// refreshed one recomputing the open journal's pair first. The report also
// opens its two bar-graph windows; the event loop paints them after the
// report returns, which the plain loop has no counterpart for: that painting
// is timed apart between the runs (graafit_ms), outside oma_ms.
//   TilikausiHtml     the period report as a web page (below)
#include "common/globals.h"
#include "documents/johdonraportti.h"
#include "documents/tilikausihtml.h"
#include "documents/taseerittely.h"
#include "documents/taseerittely2.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "output/ruutuajo.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/system/tekstitiedosto.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

generoitu::Kausi& kirjanpito()
{
    static generoitu::Kausi k;
    static const bool valmis = [] {
        const QString runko = gTyoKansio + QStringLiteral("oy26.wtr");
        QFile::remove(runko);
        QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), runko);
        k.istunto->db().Suorita(
            QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, Tilirunko) VALUES ('Bench Oy', 'oy26.wtr')"));
        Saldonpaivitysasetukset a = LueSaldonpaivitysasetukset();
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
        return true;
    }();
    (void)valmis;
    return k;
}

void AsetaKoodit(const QString& koodi)
{
    Tietokanta& db = kirjanpito().istunto->db();
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET Oletusdebet = NULL"));
    db.Suorita(QStringLiteral("UPDATE Tilikartta SET Oletusdebet = ? WHERE Tilinumero < '3000'"), {koodi});
}

// The plain loop: every journal row read once, one line per row written.
void SuoraRivit()
{
    const std::string polku = (gTyoKansio + QStringLiteral("suora.txt")).toStdString();
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    vertailu::Yhteys db(gTilikausiTietokanta);
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
        vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Selite1, Summa, Debet, Kredit FROM \"" +
                                  generoitu::PvkTaulu(k).toStdString() + "\" ORDER BY Rivijarjestys");
        while (l.Rivi()) {
            std::fprintf(f, "%8lld %-10s %-29s %15.2f %s %s\r\n", l.Kokonaisluku(0),
                         l.Teksti(1),
                         l.Teksti(2), l.Luku(3),
                         l.Teksti(4),
                         l.Teksti(5));
        }
    }
    std::fclose(f);
}

void Erittely(benchmark::State& s, const QString& koodi, bool pitka)
{
    kirjanpito();
    AsetaKoodit(koodi);
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    gSivunOtsikko = QStringLiteral("Bench Oy      2026");
    const QString polku = gTyoKansio + QStringLiteral("erittely.txt");
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        QFile::remove(polku);
        oma.Mittaa([&] {
            const ErittelyTulos t = pitka ? TaseErittely2(polku, true, true) : TaseErittelyYksitellen(polku, true);
            ok = ok && t == ErittelyTulos::Kirjoitettu;
        });
    }
    AsetaVuorovaikutus(ennen);
    if (!ok || !QFile::exists(polku)) {
        s.SkipWithError("the breakdown run failed");
        return;
    }
    const QByteArray tavut = LueTavut(polku);
    s.counters["rivit"] = double(tavut.count("\r\n"));
    s.counters["tavut"] = double(tavut.size());
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraRivit);
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK_CAPTURE(Erittely, PitkaT, QStringLiteral("T"), true)->Name("PitkaT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Erittely, PitkaS, QStringLiteral("S"), true)->Name("PitkaS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Erittely, YksitellenT, QStringLiteral("T"), false)
    ->Name("YksitellenT")
    ->Unit(benchmark::kMillisecond);

// The plain loop of the management report: every account's month pairs read
// once, one TAB line of the twelve month movements per account.
void SuoraJohdon(bool saldot)
{
    vertailu::Yhteys db(gTilikausiTietokanta);
    if (saldot) {
        db.Suorita("BEGIN");
        generoitu::SuoraKuukausi(db, generoitu::PvkTaulu(generoitu::kPaivakirjoja).toStdString(),
                                 saldokentat::Sarja(generoitu::kPaivakirjoja).toStdString());
        db.Suorita("COMMIT");
    }
    std::string sql = "SELECT Tilinumero";
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
        sql += ", \"" + saldokentat::DebetNimi(k).toStdString() + "\", \"" + saldokentat::KreditNimi(k).toStdString() +
               "\"";
    sql += " FROM Tilikartta ORDER BY Tilinumero";
    vertailu::Lause l(db, sql);
    std::string teksti;
    char solu[32];
    while (l.Rivi()) {
        teksti += l.Teksti(0);
        for (int k = 0; k < generoitu::kPaivakirjoja; ++k) {
            std::snprintf(solu, sizeof solu, "\t%.0f",
                          l.Luku(1 + 2 * k) - l.Luku(2 + 2 * k));
            teksti += solu;
        }
        teksti += "\r\n";
    }
    benchmark::DoNotOptimize(teksti);
}

void JohdonLeike(benchmark::State& s, bool saldot)
{
    kirjanpito();
    Saldonpaivitysasetukset a = LueSaldonpaivitysasetukset();
    a.tamaTulostus = saldot;
    TallennaSaldonpaivitysasetukset(a);
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    const QString runko = gTyoKansio + QStringLiteral("oy26.wtr");
    vertailu::Ajat oma, sqlite, graafit;
    bool ok = true;
    QCoreApplication::processEvents();
    for (auto _ : s) {
        QGuiApplication::clipboard()->clear();
        oma.Mittaa([&] { ok = TpJohdonRaporttiLeikepoydalle(runko) && ok; });
        // The graph windows the report opened are painted by the event loop
        // once the report has returned, as on the desktop; untimed, the next
        // run's own wait for the clipboard would paint them on its clock.
        graafit.Mittaa([] { QCoreApplication::processEvents(); });
    }
    AsetaVuorovaikutus(ennen);
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    const QString teksti = QGuiApplication::clipboard()->text();
    if (!ok || teksti.isEmpty()) {
        s.SkipWithError("the management report produced no clipboard text");
        return;
    }
    s.counters["merkit"] = double(teksti.size());
    s.counters["rivit"] = double(teksti.count(QStringLiteral("\r\n")));
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa([saldot] { SuoraJohdon(saldot); });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["graafit_ms"] = graafit.Mediaani();
}

BENCHMARK_CAPTURE(JohdonLeike, JohdonLeike, false)->Name("JohdonLeike")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JohdonLeike, JohdonLeikeSaldot, true)->Name("JohdonLeikeSaldot")->Unit(benchmark::kMillisecond);

// ---- The period report as a web page ----
// Over the generated period with a previous period of the same shape (a
// copy of it), every journal column visible, month subtotals in the journal
// and the ledger, voucher links to a fixed folder and an invoice number on
// every tenth row. Prints the time of each section, the file's size and the
// process's peak memory beside a plain loop that reads every journal row
// twice in stored order (the journal and the ledger) and writes an HTML row
// line each time. That loop does less than the report must: the report's
// rows carry anchors, links and font tags (suora_tavut, the loop's file, is
// about a quarter of tavut), and its ledger reads each account's rows by key,
// account after account over all twelve journals, where the loop reads the
// journals once more in stored order.
// Beside it, the plain reference the report is held to: the sqlite3 shell's
// "-html" output of every journal row once (sqlite3_html_ms, html_suhde =
// sqlite3_html_ms / oma_ms). The file's SHA-1 is checked against the digest
// of the report as it was written before its speed work (kTilikausiHtmlViite);
// with TAMLOR_VIITE set the digest is printed instead of checked.

QString EdellinenKausi()
{
    static const QString polku = [] {
        Tietokanta& db = kirjanpito().istunto->db();
        for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
            db.Suorita(QStringLiteral("UPDATE %1 SET Laskunnumero = 'L' || Tositenumero "
                                      "WHERE Tositenumero % 5 = 0 AND Debet <> '****'")
                           .arg(Lainaa(generoitu::PvkTaulu(k))));
        const QString p = gTyoKansio + QStringLiteral("edellinen.qop");
        QFile::remove(p);
        QFile::copy(gTilikausiTietokanta, p);
        return p;
    }();
    return polku;
}

void SuoraHtmlRivit()
{
    const std::string polku = (gTyoKansio + QStringLiteral("suora.htm")).toStdString();
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    vertailu::Yhteys db(gTilikausiTietokanta);
    for (int kerta = 0; kerta < 2; ++kerta)
        for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
            vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Laskunnumero, Selite1, Debet, Kredit, Summa FROM \"" +
                                      generoitu::PvkTaulu(k).toStdString() + "\" ORDER BY Rivijarjestys");
            const auto teksti = [&](int i) {
                const auto* t = l.Teksti(i);
                return t ? t : "";
            };
            while (l.Rivi())
                std::fprintf(f,
                             "<TR><TD>%lld</TD><TD>%s</TD><TD>%s</TD><TD>%s</TD><TD>%s</TD><TD>%s</TD>"
                             "<TD ALIGN=RIGHT>%.2f</TD></TR>\r\n",
                             l.Kokonaisluku(0), teksti(1), teksti(2), teksti(3), teksti(4), teksti(5),
                             l.Luku(6));
        }
    std::fclose(f);
}

// The digest of the report over the generated period, as written before its speed work.
const QByteArray kTilikausiHtmlViite = "eb0c56bfbdd1f33db052bd03499d1b3e81694dec";

// sqlite3 -html of every journal row once, in stored order, into a file.
void SqliteHtml()
{
    QString sql;
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
        sql += QStringLiteral("SELECT * FROM \"%1\" ORDER BY Rivijarjestys;").arg(generoitu::PvkTaulu(k));
    vertailu::Sqlite3Kuori(gTilikausiTietokanta, sql, gTyoKansio + QStringLiteral("sqlite3.htm"), {QStringLiteral("-html")});
}

// The report's settings in the benchmarks: the frame "oy26.wtr", both
// periods' headings, voucher links to a fixed folder.
TilikausiHtmlAsetukset RaportinAsetukset(const QString& edellinen)
{
    TilikausiHtmlAsetukset a;
    a.runko = gTyoKansio + QStringLiteral("oy26.wtr");
    a.edellinenKausi = edellinen;
    a.tslOtsikot[0] = QStringLiteral("1.1.-31.12.2026");
    a.tslOtsikot[1] = QStringLiteral("1.1.-31.12.2025");
    a.taseOtsikot[0] = QStringLiteral("31.12.2026");
    a.taseOtsikot[1] = QStringLiteral("31.12.2025");
    a.yhteensaSana = QStringLiteral("yhteensä");
    a.linkit.sijainti = VuodenPkHtmlLinkit::Sijainti::Kiintea;
    a.linkit.kansio = QStringLiteral("/srv/tositteet/2026");
    return a;
}

void TilikausiHtml(benchmark::State& s)
{
    kirjanpito();
    const TilikausiHtmlAsetukset a = RaportinAsetukset(EdellinenKausi());
    PvkSarakkeet sarakkeet;
    for (PvkSarake& c : sarakkeet) c = {true, 600};
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    const QString polku = gTyoKansio + QStringLiteral("tilikausi.htm");
    using Kello = std::chrono::steady_clock;
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        QFile::remove(polku);
        std::map<TilikausiHtmlOsio, double> ms;
        TilikausiHtmlOsio osio = TilikausiHtmlOsio::Tilinpaatos;
        Kello::time_point alku = Kello::now();
        const auto osioVaihtuu = [&](TilikausiHtmlOsio o) {
            if (o == osio) return true;
            const Kello::time_point t = Kello::now();
            ms[osio] += std::chrono::duration<double, std::milli>(t - alku).count();
            alku = t;
            osio = o;
            return true;
        };
        oma.Mittaa([&] { ok = ok && TilikausitulosteHtml(*kirjanpito().istunto, sarakkeet, a, polku, osioVaihtuu); });
        ms[osio] += std::chrono::duration<double, std::milli>(Kello::now() - alku).count();
        // The sections of the last run.
        for (const auto& [o, t] : ms) s.counters[o == TilikausiHtmlOsio::Tilinpaatos ? "tp_ms"
                                                 : o == TilikausiHtmlOsio::Tileittain ? "tileittain_ms"
                                                 : o == TilikausiHtmlOsio::Paivakirja ? "pvk_ms"
                                                                                      : "pk_ms"] = t;
    }
    AsetaVuorovaikutus(ennen);
    if (!ok || !QFile::exists(polku)) {
        s.SkipWithError("the period report failed");
        return;
    }
    s.counters["tavut"] = double(QFileInfo(polku).size());
    s.counters["huippu_mt"] = vertailu::HuippuMt();
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SuoraHtmlRivit);
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["suora_tavut"] = double(QFileInfo(gTyoKansio + QStringLiteral("suora.htm")).size());
    vertailu::Ajat html;
    while (html.Maara() < oma.Maara()) html.Mittaa(SqliteHtml);
    s.counters["sqlite3_html_ms"] = html.Mediaani();
    s.counters["html_suhde"] = oma.Mediaani() > 0 ? html.Mediaani() / oma.Mediaani() : 0;
    QFile f(polku);
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) {
        s.SkipWithError("the report cannot be read back");
        return;
    }
    const QByteArray tiiviste = h.result().toHex();
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("TilikausiHtml %s\n", tiiviste.constData());
        return;
    }
    tyovahti::Varmista(s, tiiviste == kTilikausiHtmlViite, "the report differs from the reference");
}

BENCHMARK(TilikausiHtml)->Unit(benchmark::kMillisecond);

// ---- The same report over periods of 10 000, 100 000 and 1 000 000 rows ----
// Twelve journals of a twelfth of the rows each, two-row vouchers of random
// accounts among 1 000 and random amounts, each month's dates, a description
// of its own per voucher, an invoice number on every fifth voucher; the
// balances recomputed, the frame "oy26.wtr", and a copy of the period as the
// previous one. The report's settings are those of TilikausiHtml. Prints its
// time (oma_ms) beside the plain reference it is held to in the same run,
// the sqlite3 shell's "-html" output of every journal row once into a file
// (sqlite_ms; suhde = sqlite_ms / oma_ms, at least 1/3 wanted), the file's
// size and the peak resident memory while it ran (huippu_mt, the period made
// ready before not counted) and the time of the head and the statements
// before the worker starts (alku_ms). The file's SHA-1 is checked against the
// reference digest of each size (with TAMLOR_VIITE set it is printed).
struct HtmlKausi : generoitu::TyhjaKausi {
    QString edellinen;
    explicit HtmlKausi(int riveja)
    {
        Tietokanta& db = istunto->db();
        std::mt19937 g(121);
        const int kuussa = riveja / generoitu::kPaivakirjoja;
        int nro = 0;
        for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
            const QString taulu = generoitu::PvkTaulu(k);
            paivakirjat::Luo(*istunto, taulu);
            Tapahtuma t(db);
            ValmisLause l(db, QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Tositelaji, Laskunnumero, "
                                             "Selite1, Debet, Kredit, Summa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(Lainaa(taulu)));
            for (int r = 0; r < kuussa; ++r) {
                if (r % 2 == 0) ++nro;
                const QString tili = generoitu::Tilinumero(int(g() % generoitu::kTileja));
                const double summa = double(g() % 100000) / 100.0;
                l.Suorita({nro, QStringLiteral("%1.%2.2026").arg(r * 28 / kuussa + 1).arg(k),
                           nro % 3 ? QString() : QStringLiteral("M"),
                           nro % 5 ? QVariant() : QVariant(QStringLiteral("L%1").arg(nro)),
                           QStringLiteral("Selite %1 & muuta").arg(nro), r % 2 ? QStringLiteral("****") : tili,
                           r % 2 ? tili : QStringLiteral("****"), summa});
            }
            t.Vahvista();
        }
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"), QStringLiteral("ei palauteta"));
        paivakirjat::Avaa(*istunto, generoitu::PvkTaulu(generoitu::kPaivakirjoja));
        gYrityksenNimi = QStringLiteral("Mittaus Oy");
        gTilikaudenNimi = QStringLiteral("2026");
        const QString runko = gTyoKansio + QStringLiteral("oy26.wtr");
        QFile::copy(QStringLiteral(TAMLOR_LAHDE_DATA "oy26.wtr"), runko);
        db.Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, Tilirunko) VALUES ('Mittaus Oy', 'oy26.wtr')"));
        edellinen = gTyoKansio + QStringLiteral("edellinen.qop");
        QFile::copy(gTilikausiTietokanta, edellinen);
    }
};

// The digests of the report over each size, as written before its speed work.
const std::map<int, QByteArray> kHtmlKoonViitteet = {
    {10000, "6b599d70048013f4f6314f02bb1feb444db37635"},
    {100000, "80b269273a6fdb2ec6da3b6258b9323b04dfd651"},
    {1000000, "dfb064129f6ffe8fc0edf7371fea87df580732e6"},
};

void TilikausiHtmlKoko(benchmark::State& s)
{
    const int riveja = int(s.range(0));
    HtmlKausi& kausi = generoitu::KausiRiveilla<HtmlKausi>(riveja);
    const TilikausiHtmlAsetukset a = RaportinAsetukset(kausi.edellinen);
    PvkSarakkeet sarakkeet;
    for (PvkSarake& c : sarakkeet) c = {true, 600};
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    const QString polku = gTyoKansio + QStringLiteral("tilikausi.htm");
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    vertailu::NollaaHuippu();
    using Kello = std::chrono::steady_clock;
    vertailu::Ajat alku;
    for (auto _ : s) {
        QFile::remove(polku);
        // As the window runs it: the statements here, the journal and the
        // ledger by the worker, waited for.
        const Kello::time_point t0 = Kello::now();
        oma.Mittaa([&] {
            ok = ok && TilikausitulosteHtmlTaustalla(*kausi.istunto, sarakkeet, a, polku, {}, [&](Ruutuajo& ajo) {
                     alku.Lisaa(std::chrono::duration<double, std::milli>(Kello::now() - t0).count());
                     ajo.OdotaLoppua();
                 });
        });
    }
    s.counters["huippu_mt"] = vertailu::HuippuMt();
    s.counters["alku_ms"] = alku.Mediaani();
    AsetaVuorovaikutus(ennen);
    if (!ok || !QFile::exists(polku)) {
        s.SkipWithError("the period report failed");
        return;
    }
    s.counters["tavut"] = double(QFileInfo(polku).size());
    s.counters["riveja"] = riveja;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(SqliteHtml);
    vertailu::Kirjaa(s, oma, sqlite);
    QFile f(polku);
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) {
        s.SkipWithError("the report cannot be read back");
        return;
    }
    const QByteArray tiiviste = h.result().toHex();
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("TilikausiHtmlKoko/%d %s\n", riveja, tiiviste.constData());
        return;
    }
    tyovahti::Varmista(s, tiiviste == kHtmlKoonViitteet.at(riveja), "the report differs from the reference");
}

BENCHMARK(TilikausiHtmlKoko)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The report beside its fair reference, and its stop ----
// TilikausiHtmlReilu: the report over the periods of TilikausiHtmlKoko
// (oma_ms) beside the plain reference that writes the same rows once in the
// report's order (reilu_ms): the sqlite3 shell's "-html" output of every
// journal row in stored order, journal after journal, then the ledger's
// rows: each row under the account of each side (not the open side "****"),
// accounts in number order, months in order, rows in stored order within a
// month (the engine sorts them). reilu_kerroin = oma_ms / reilu_ms, at most 3 wanted;
// reilu_tavut is the reference's file.
// TilikausiHtmlPysaytys: the report run as the window runs it, stopped as
// the wait window's stop button (or Esc) stops it at several points of the
// worker's run (a tenth to nine tenths of its lines); pysaytys_ms is the
// longest time the window thread waited for the stop to end the run,
// askelvali_ms the longest gap between two progress steps on the window
// thread while the head and the statements are made there (the window
// handles its events at those steps). Each stopped run must leave no file.

// The fair reference's SQL: the journal's rows, then the ledger's.
QString ReilunViitteenSql()
{
    const QString kentat = QStringLiteral("Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                          "Selite1, Selite2, Debet, Kredit, Summa");
    QString sql;
    QStringList osat, binaarina;
    for (const QString& k : kentat.split(QStringLiteral(", ")))
        binaarina << k + QStringLiteral(" COLLATE BINARY AS ") + k;
    const QString sisakentat = binaarina.join(QStringLiteral(", "));
    for (int k = 1; k <= generoitu::kPaivakirjoja; ++k) {
        const QString t = Lainaa(generoitu::PvkTaulu(k));
        sql += QStringLiteral("SELECT %1 FROM %2 ORDER BY Rivijarjestys;").arg(kentat, t);
        // The shell has not the program's Finnish collation: texts compared
        // as bytes (account numbers of digits sort the same).
        osat << QStringLiteral("SELECT trim(Debet) COLLATE BINARY AS tili, %1 AS kk, Rivijarjestys AS j, %2 FROM %3")
                    .arg(k)
                    .arg(sisakentat, t)
             << QStringLiteral("SELECT trim(Kredit) COLLATE BINARY, %1, Rivijarjestys, %2 FROM %3 "
                               "WHERE trim(Kredit) COLLATE BINARY <> trim(Debet) COLLATE BINARY")
                    .arg(k)
                    .arg(sisakentat, t);
    }
    // Every account of the generated rows is in the chart: the open side
    // "****" and empty cells are the rows' only other accounts.
    sql += QStringLiteral("SELECT %1 FROM (%2) WHERE tili NOT IN ('', '****') ORDER BY tili, kk, j;")
               .arg(kentat, osat.join(QStringLiteral(" UNION ALL ")));
    return sql;
}

void TilikausiHtmlReilu(benchmark::State& s)
{
    const int riveja = int(s.range(0));
    HtmlKausi& kausi = generoitu::KausiRiveilla<HtmlKausi>(riveja);
    const TilikausiHtmlAsetukset a = RaportinAsetukset(kausi.edellinen);
    PvkSarakkeet sarakkeet;
    for (PvkSarake& c : sarakkeet) c = {true, 600};
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    const QString polku = gTyoKansio + QStringLiteral("tilikausi.htm");
    const QString viite = gTyoKansio + QStringLiteral("reilu.htm");
    const QString sql = ReilunViitteenSql();
    vertailu::Ajat oma, reilu;
    bool ok = true;
    for (auto _ : s) {
        QFile::remove(polku);
        oma.Mittaa([&] {
            ok = ok && TilikausitulosteHtmlTaustalla(*kausi.istunto, sarakkeet, a, polku, {},
                                                     [&](Ruutuajo& ajo) { ajo.OdotaLoppua(); });
        });
        reilu.Mittaa([&] { vertailu::Sqlite3Kuori(gTilikausiTietokanta, sql, viite, {QStringLiteral("-html")}); });
    }
    AsetaVuorovaikutus(ennen);
    if (!tyovahti::Varmista(s, ok && QFile::exists(polku), "the period report failed")) return;
    s.counters["oma_ms"] = oma.Mediaani();
    s.counters["reilu_ms"] = reilu.Mediaani();
    s.counters["reilu_kerroin"] = reilu.Mediaani() > 0 ? oma.Mediaani() / reilu.Mediaani() : 0;
    s.counters["tavut"] = double(QFileInfo(polku).size());
    s.counters["reilu_tavut"] = double(QFileInfo(viite).size());
    s.counters["riveja"] = riveja;
}

BENCHMARK(TilikausiHtmlReilu)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void TilikausiHtmlPysaytys(benchmark::State& s)
{
    const int riveja = int(s.range(0));
    HtmlKausi& kausi = generoitu::KausiRiveilla<HtmlKausi>(riveja);
    const TilikausiHtmlAsetukset a = RaportinAsetukset(kausi.edellinen);
    PvkSarakkeet sarakkeet;
    for (PvkSarake& c : sarakkeet) c = {true, 600};
    VuorovaikutusSkripti skripti;
    skripti.AsetaVirhekasittelija([](const QString&) {});  // the balance check's box, unshown
    Vuorovaikutus* ennen = AsetaVuorovaikutus(&skripti);
    const QString polku = gTyoKansio + QStringLiteral("pysaytetty.htm");
    using Kello = std::chrono::steady_clock;
    const auto ms = [](Kello::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The lines of a whole run, for the stop points.
    qint64 kaikkiaan = 0;
    QFile::remove(polku);
    TilikausitulosteHtmlTaustalla(*kausi.istunto, sarakkeet, a, polku, {}, [&](Ruutuajo& ajo) {
        ajo.OdotaLoppua();
        kaikkiaan = ajo.Riveja();
    });
    double pisin = 0, loppuun = 0, askelvali = 0;
    bool jaiTiedosto = false, ok = kaikkiaan > 0;
    for (auto _ : s) {
        for (const double osuus : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            QFile::remove(polku);
            Kello::time_point edellinen = Kello::now();
            const auto askel = [&](TilikausiHtmlOsio) {
                const Kello::time_point t = Kello::now();
                askelvali = std::max(askelvali, ms(t - edellinen));
                edellinen = t;
                return true;
            };
            const bool valmis = TilikausitulosteHtmlTaustalla(
                *kausi.istunto, sarakkeet, a, polku, askel, [&](Ruutuajo& ajo) {
                    askelvali = std::max(askelvali, ms(Kello::now() - edellinen));
                    const qint64 kohta = qint64(osuus * double(kaikkiaan));
                    while (!ajo.Loppunut() && ajo.Riveja() < kohta) {
                        QCoreApplication::processEvents();
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    // As the wait window's stop: the worker is told at
                    // once and the window answers while it unwinds.
                    const Kello::time_point t0 = Kello::now();
                    ajo.Keskeyta();
                    pisin = std::max(pisin, ms(Kello::now() - t0));
                    while (!ajo.Loppunut()) {
                        QCoreApplication::processEvents();
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    loppuun = std::max(loppuun, ms(Kello::now() - t0));
                    ajo.Pysayta();
                });
            ok = ok && !valmis;
            jaiTiedosto = jaiTiedosto || QFileInfo::exists(polku);
        }
    }
    AsetaVuorovaikutus(ennen);
    tyovahti::Varmista(s, ok && !jaiTiedosto, "a stopped report ran to its end or left its file");
    s.counters["pysaytys_ms"] = pisin;   // the window's answer to the stop
    s.counters["loppuun_ms"] = loppuun;  // until the worker has ended
    s.counters["askelvali_ms"] = askelvali;
    s.counters["rivit"] = double(kaikkiaan);
}

BENCHMARK(TilikausiHtmlPysaytys)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
