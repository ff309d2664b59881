// The sub-ledger update over a year: 12 journals of 100 000 rows, a quarter
// of them on account 1700 (30 000 invoices of ten rows, a third left open),
// and a previous sub-ledger file of 10 000 open invoices. Both update paths
// run to the closing list and its save with every list continued; the range
// netting is also measured alone. The plain loop reads the same rows of the
// same journals (a prepared statement, the account bound).
// That read is less than the single-account update must do: it builds its
// lists in a work database the list window shows and edits (the account's
// rows copied there, read back in order, the update list and the closing
// list written, the closing list twice) and saves the closing file. So that
// update is also set beside a plain loop that does the same writes
// (suhde_sama): a new work database with the same tables, the old invoices
// inserted, the rows copied, read back, as many update-list and closing-list
// rows inserted as the routine inserts, and a file of the same size written
// and synced.
// The range update likewise does more than the read: it keeps every field
// of each row (the list window shows them), nets each invoice and saves the
// closing file; its plain loop doing the same (suhde_sama) reads the same
// rows with every field kept, sums them by invoice key in a hash and writes
// a file of the closing file's size, synced.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "payments/subledger/reskntr2.h"
#include "payments/subledger/reskntra.h"
#include "platform/db/tietokanta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kirjaudu.h"
#include "vertailu.h"

namespace {

constexpr int kPaivakirjoja = 12;
constexpr int kRiveja = 100000;
constexpr int kLaskuja = 30000;
constexpr int kVanhoja = 10000;

QString Taulu(int k)
{
    return QStringLiteral("pvk%1_kuu%1").arg(k, 2, 10, QLatin1Char('0'));
}

struct Kausi {
    QTemporaryDir kansio;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    QString vanha;

    Kausi()
    {
        KirjauduKutenOhjelma(kansio.path());
        gYritysKansio = gJuurenPolku + QStringLiteral("BENCH");
        gTyoKansio = gYritysKansio + QLatin1Char('/');
        QDir().mkpath(gYritysKansio);
        gTilikausiTietokanta = gTyoKansio + QStringLiteral("kausi.qop");
        LuoTilikaudenTietokanta(gTilikausiTietokanta);
        istunto = std::make_unique<Kirjanpitoistunto>(gTilikausiTietokanta);
        AsetaAvoinIstunto(istunto.get());
        Tietokanta& db = istunto->db();
        {
            Tapahtuma t(db);
            for (const char* tili : {"1700", "1910", "3000"})
                db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, "
                                          "Tilinavauskredit) VALUES (?, ?, 0, 0)"),
                           {QString::fromLatin1(tili), QString::fromLatin1(tili)});
            t.Vahvista();
        }
        // Row j on 1700 (every fourth row) belongs to invoice j % 30000; its
        // rounds alternate invoice and payment, and every third invoice is
        // paid short, so it stays open.
        qint64 j = 0;
        for (int k = 1; k <= kPaivakirjoja; ++k) {
            const QString taulu = Taulu(k);
            paivakirjat::Luo(*istunto, taulu);
            Tapahtuma t(db);
            const QString sql = QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Laskunnumero, Selite1, Debet, "
                                               "Kredit, Summa, Rivijarjestys) VALUES (?, ?, ?, 'Selite', ?, ?, ?, ?)")
                                    .arg(Lainaa(taulu));
            const qint64 alku = db.SeuraavaAvain(taulu);
            const QString pvm = QStringLiteral("1.%1.2026").arg(k);
            for (int r = 0; r < kRiveja; ++r) {
                QVariantList v{r / 2 + 1, pvm};
                if (r % 4 == 0) {
                    const int lasku = int(j % kLaskuja);
                    const bool maksu = (j / kLaskuja) % 2 == 1;
                    const double summa = maksu && lasku % 3 == 0 ? 90.0 : 100.0;
                    v << QStringLiteral("%1").arg(lasku, 5, 10, QLatin1Char('0'))
                      << (maksu ? QStringLiteral("1910") : QStringLiteral("1700"))
                      << (maksu ? QStringLiteral("1700") : QStringLiteral("3000")) << summa;
                    ++j;
                } else {
                    v << QString() << QStringLiteral("1910") << QStringLiteral("3000") << 12.5;
                }
                v << alku + qint64(r) * 1024;
                db.Suorita(sql, v);
            }
            t.Vahvista();
        }
        paivakirjat::Avaa(*istunto, Taulu(kPaivakirjoja));
        std::vector<ReskontraRivi> vanhat;
        for (int i = 0; i < kVanhoja; ++i) {
            ReskontraRivi r;
            r.Tositenumero = i + 1;
            r.Paivamaara = QStringLiteral("31.12.2025");
            r.Laskunnumero = QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0'));
            r.Selite1 = QStringLiteral("Vanha lasku");
            r.Debet = QStringLiteral("1700");
            r.Kredit = QStringLiteral("****");
            r.Summa = 50.0;
            vanhat.push_back(r);
        }
        vanha = gTyoKansio + QStringLiteral("vanha.wrm");
        KirjoitaReskontratiedosto(vanha, vanhat, Summamuoto::Leike);
    }
};

Kausi& kausi()
{
    static Kausi k;
    return k;
}

// Every list continued, the closing list saved.
struct Jatketaan : ReskontranNaytto, ReskontranNaytto2 {
    QString tiedosto;
    bool NaytaReskontra(Reskontrapaivitys&) override { return true; }
    bool NaytaReskontra2(Tietokanta&, const QString&) override { return true; }
    void Ilmoitus(const QString&) override {}
    QString Tallennusnimi(const ReskontranLaji&) override { return tiedosto; }
};

// The plain loop: the same rows of every journal read with the account bound.
void SuoraLuku(vertailu::Yhteys& db)
{
    double x = 0;
    for (int k = 1; k <= kPaivakirjoja; ++k) {
        vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                              "Selite2, Debet, Kredit, Summa FROM \"" + Taulu(k).toStdString() +
                                  "\" WHERE Debet = ? OR Kredit = ? ORDER BY Rivijarjestys");
        l.SidoPysyva(1, "1700");
        l.SidoPysyva(2, "1700");
        while (l.Rivi()) {
            x += l.Luku(9);
            benchmark::DoNotOptimize(l.Teksti(4));
        }
    }
    benchmark::DoNotOptimize(x);
}

void Vertaa(benchmark::State& s, const std::function<void()>& oma)
{
    vertailu::Ajat omat, sqlite;
    for (auto _ : s)
        omat.Mittaa(oma);
    vertailu::Yhteys db(kausi().istunto->Polku());
    while (sqlite.Maara() < omat.Maara())
        sqlite.Mittaa([&] { SuoraLuku(db); });
    vertailu::Kirjaa(s, omat, sqlite);
}

// What the single-account update leaves in its work database: the
// statements that make its tables and its row counts.
struct Tyokanta {
    std::vector<std::string> luonnit;
    long long paivitys = 0, paattava = 0;
    qint64 tiedosto = 0;
};

Tyokanta LueTyokanta(const QString& tiedosto)
{
    Tyokanta t;
    vertailu::Yhteys db(gYritysKansio + QStringLiteral("/~respaiv.tmp"));
    {
        vertailu::Lause l(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        while (l.Rivi())
            t.luonnit.emplace_back(l.Teksti(0));
    }
    auto maara = [&](const QString& taulu) {
        vertailu::Lause l(db, "SELECT COUNT(*) FROM \"" + taulu.toStdString() + "\"");
        l.Rivi();
        return l.Kokonaisluku(0);
    };
    t.paivitys = maara(kResPaivitysTaulu);
    t.paattava = maara(kResPaattavaTaulu);
    t.tiedosto = QFileInfo(tiedosto).size();
    return t;
}

// The single-account update's writes by a plain loop.
void SamaTyo(const Tyokanta& tk, const QString& kausiPolku, const QString& vanha)
{
    const QString polku = gYritysKansio + QStringLiteral("/~vertailu.tmp");
    QFile::remove(polku);
    QFile(polku).open(QIODevice::WriteOnly);
    vertailu::Yhteys db(polku);
    for (const std::string& sql : tk.luonnit)
        db.Suorita(sql.c_str());
    const std::string res = "\"" + kResTaulu.toStdString() + "\"", paiv = "\"" + kResPaivitysTaulu.toStdString() + "\"",
                      paat = "\"" + kResPaattavaTaulu.toStdString() + "\"";
    const std::string kentat = "(Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, Selite2, "
                               "Debet, Kredit, Summa, Rivijarjestys) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The old invoices: the file read and its rows inserted.
    const QByteArray tavut = [&] {
        QFile f(vanha);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QList<QByteArray> rivit = tavut.split('\n');
    db.Suorita("BEGIN");
    {
        vertailu::Lause lisays(db, "INSERT INTO " + res + " " + kentat);
        for (qsizetype i = 0; i + 9 < rivit.size(); i += 10) {
            for (int c = 0; c < 10; ++c)
                lisays.SidoPysyva(c + 1, {rivit[i + c].constData(), size_t(rivit[i + c].size())});
            lisays.SidoKokonaisluku(11, 1024 * (i / 10 + 1));
            lisays.Aja();
        }
    }
    db.Suorita("COMMIT");
    db.Suorita(("ATTACH '" + kausiPolku.toStdString() + "' AS kausi").c_str());
    db.Suorita("BEGIN");
    for (int k = 1; k <= kPaivakirjoja; ++k)
        db.Suorita(("INSERT INTO " + res + " (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                               "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste) SELECT Tositenumero, "
                               "Paivamaara, Tositelaji, Kustannuspaikka, LCASE(TRIM(COALESCE(Laskunnumero, ''))), "
                               "Selite1, Selite2, Debet, Kredit, Summa, Tunniste FROM kausi.\"" +
                               Taulu(k).toStdString() + "\" WHERE Debet = '1700' OR Kredit = '1700' ORDER BY Rivijarjestys")
                                  .c_str());
    db.Suorita("COMMIT");
    db.Suorita("DETACH kausi");
    // Read back in order; every row and the added rows into the update
    // list, the closing rows into the closing list and the invoice table.
    db.Suorita("BEGIN");
    {
        vertailu::Lause luku(db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                 "Selite2, Debet, Kredit, Summa FROM " + res + " ORDER BY Rivijarjestys");
        vertailu::Lause paivitys(db, "INSERT INTO " + paiv + " " + kentat);
        vertailu::Lause paattava(db, "INSERT INTO " + paat + " " + kentat);
        long long n = 0;
        while (luku.Rivi()) {
            for (int c = 0; c < 10; ++c)
                paivitys.SidoSarake(c + 1, luku, c);
            paivitys.SidoKokonaisluku(11, 1024 * ++n);
            paivitys.Aja();
        }
        for (int c = 1; c <= 10; ++c)
            paivitys.SidoNull(c);
        while (n < tk.paivitys) {
            paivitys.SidoKokonaisluku(11, 1024 * ++n);
            paivitys.Aja();
        }
        db.Suorita(("DELETE FROM " + res).c_str());
        vertailu::Lause kopio(db, "INSERT INTO " + res + " " + kentat);
        for (vertailu::Lause* l : {&paattava, &kopio})
            for (long long i = 1; i <= tk.paattava; ++i) {
                l->SidoKokonaisluku(1, int(i));
                l->SidoPysyva(2, "1.12.2026");
                for (int c = 3; c <= 9; ++c)
                    l->SidoPysyva(c, "1700");
                l->SidoLuku(10, 100.0);
                l->SidoKokonaisluku(11, 1024 * i);
                l->Aja();
            }
    }
    db.Suorita("COMMIT");
    // The closing file: as many bytes, written and synced before it is renamed.
    QSaveFile f(gYritysKansio + QStringLiteral("/vertailu.wrm"));
    f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    f.write(QByteArray(tk.tiedosto, 'x'));
    f.commit();
}

// The range update's work by a plain loop.
void ValienSamaTyo(vertailu::Yhteys& db, const QString& vanha, qint64 tiedosto)
{
    struct Rivi {
        std::string kentat[9];
        double summa = 0;
    };
    std::vector<Rivi> rivit;
    {
        QFile f(vanha);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> r = f.readAll().split('\n');
        for (qsizetype i = 0; i + 9 < r.size(); i += 10) {
            Rivi x;
            for (int c = 0; c < 9; ++c)
                x.kentat[c] = r[i + c].toStdString();
            x.summa = r[i + 9].toDouble();
            rivit.push_back(std::move(x));
        }
    }
    for (int k = 1; k <= kPaivakirjoja; ++k) {
        vertailu::Lause l(db, "SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                              "Selite2, Debet, Kredit, Summa FROM \"" + Taulu(k).toStdString() +
                                  "\" WHERE Debet = ? OR Kredit = ? ORDER BY Rivijarjestys");
        l.SidoPysyva(1, "1700");
        l.SidoPysyva(2, "1700");
        while (l.Rivi()) {
            Rivi x;
            for (int c = 0; c < 9; ++c)
                if (const auto* t = l.Teksti(c))
                    x.kentat[c].assign(t, size_t(l.Tavuja(c)));
            x.summa = l.Luku(9);
            rivit.push_back(std::move(x));
        }
    }
    std::unordered_map<std::string, double> saldot;
    std::vector<Rivi> paivitys;
    for (const Rivi& r : rivit) {
        saldot[r.kentat[4].substr(0, 5)] += r.kentat[7] == "1700" ? r.summa : -r.summa;
        paivitys.push_back(r);
    }
    benchmark::DoNotOptimize(saldot.size());
    benchmark::DoNotOptimize(paivitys.data());
    QSaveFile f(gYritysKansio + QStringLiteral("/vertailu2.wrm"));
    f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    f.write(QByteArray(tiedosto, 'x'));
    f.commit();
}

void ValienPaivitys(benchmark::State& s)
{
    Kausi& k = kausi();
    Jatketaan n;
    n.tiedosto = gTyoKansio + QStringLiteral("uusi.wrm");
    Vertaa(s, [&] {
        Reskontrapaivitys p;
        p.pituus = 5;
        if (!PaivitaReskontra(p, n, k.istunto->db(), k.vanha, QStringLiteral("1700-1700"), QStringLiteral("kuu01"),
                              QStringLiteral("kuu12"), QStringLiteral("myynti")))
            s.SkipWithError("range update failed");
    });
    const qint64 koko = QFileInfo(n.tiedosto).size();
    vertailu::Yhteys db(k.istunto->Polku());
    vertailu::Ajat sama;
    for (int i = 0; i < 3; ++i)
        sama.Mittaa([&] { ValienSamaTyo(db, k.vanha, koko); });
    const double oma = s.counters["oma_ms"];
    s.counters["sama_ms"] = sama.Mediaani();
    s.counters["suhde_sama"] = oma > 0 ? sama.Mediaani() / oma : 0;
}

void YhdenTilinPaivitys(benchmark::State& s)
{
    Kausi& k = kausi();
    Jatketaan n;
    n.tiedosto = gTyoKansio + QStringLiteral("uusi2.wrm");
    Vertaa(s, [&] {
        if (!PaivitaReskontra2(n, k.istunto->db(), k.vanha, QStringLiteral("1700"), QStringLiteral("kuu01"),
                               QStringLiteral("kuu12"), 1, 5, QStringLiteral("myynti")))
            s.SkipWithError("single-account update failed");
    });
    const Tyokanta tk = LueTyokanta(n.tiedosto);
    vertailu::Ajat sama;
    for (int i = 0; i < 3; ++i)
        sama.Mittaa([&] { SamaTyo(tk, k.istunto->Polku(), k.vanha); });
    const double oma = s.counters["oma_ms"];
    s.counters["sama_ms"] = sama.Mediaani();
    s.counters["suhde_sama"] = oma > 0 ? sama.Mediaani() / oma : 0;
}

// The range netting alone, on the rows the range update adds.
void ValienNettous(benchmark::State& s)
{
    Kausi& k = kausi();
    Reskontrapaivitys pohja;
    pohja.pituus = 5;
    pohja.gResTilit = QStringLiteral("1700-1700");
    pohja.gResTilivalit = LuoResTilivaliTaulukko(pohja.gResTilit);
    LueLaskutTiedostosta(pohja, k.vanha);
    LisaaUudetLaskut(pohja, k.istunto->db(), QStringLiteral("kuu01"), QStringLiteral("kuu12"));
    vertailu::Ajat omat;
    for (auto _ : s) {
        Reskontrapaivitys p = pohja;
        omat.Mittaa([&] { PaivitaLaskutRuudulle(p); });
    }
    s.counters["oma_ms"] = omat.Mediaani();
    s.counters["riveja"] = double(pohja.gResLaskut.size());
    tyovahti::Varmista(s, !pohja.gResLaskut.empty(), "no invoices were read");
}

BENCHMARK(ValienPaivitys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(YhdenTilinPaivitys)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ValienNettous)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kausi();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AsetaAvoinIstunto(nullptr);
    return 0;
}
