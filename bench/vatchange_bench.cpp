// The VAT account tools of a rate change over the generated period
// (generoitukausi.h; every fifth account coded AMB24, 200 in all):
//   Tapa1UusiKoodi   re-coding the 24 % accounts and appending their twins,
//                    the verified automatic copy included
//   VanhaTapa1       the older Tapa 1: renumbering, appending and the full
//                    recompute of the balances, the verified copy included
//   VapaaHaku        the next-free search for 200 accounts in nearly full ranges
//   Korvaus          replacing 22 % by 24 % in 20 such period databases one by
//                    one (the copy of the folder tree left out)
// Every run works on fresh copies of the period made outside the timing. The
// SQLite ones print their time beside a plain loop doing the same work: the
// engine's backup into the copy and its quick check, then the same
// statements in one transaction. Each fails unless its routine made the
// change in the database it was given (read back with plain SQLite).
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "taxaccount/alv255.h"
#include "taxaccount/alvkannankorvaus.h"
#include "taxaccount/alvtilisaannot.h"
#include "taxaccount/alvtilit5.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

constexpr int kKannat = 20;  // databases of the replacement run

QString alvtunnus(int i) { return i % 5 == 0 ? QStringLiteral("AMB24") : QString(); }

// Every question answered Yes, every notice OK.
class Myontyja : public VuorovaikutusSkripti {
public:
    int MsgBox(const QString&, int tyyli, const QString&) override
    {
        return (tyyli & 7) == vbYesNo || (tyyli & 7) == vbYesNoCancel ? vbYes : vbOK;
    }
};

struct MuutosKausi : generoitu::Kausi {
    MuutosKausi() : Kausi(alvtunnus)
    {
        Tietokanta& db = istunto->db();
        Tapahtuma t(db);
        db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'Myynti ALV 24% ' || Tilinumero WHERE ALVtunnus = 'AMB24'"));
        db.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24), ('22', 22)"));
        t.Vahvista();
    }
};

MuutosKausi& kausi()
{
    static MuutosKausi k;
    return k;
}

// A fresh copy of the generated period in the company folder; old automatic
// copies are removed first so the disk does not fill.
QString kopio(const QString& nimi)
{
    QDir(gJuurenPolku + QStringLiteral("rividororodir")).removeRecursively();
    QDir(gJuurenPolku + QStringLiteral("vanhat-alvit")).removeRecursively();
    const QString p = gTyoKansio + nimi;
    QFile::remove(p);
    if (!QFile::copy(gTilikausiTietokanta, p)) throw std::runtime_error("copy");
    return p;
}

// Plain: the engine's backup of `lahde` into a new file and its check.
void suoraVarmuuskopio(const QString& lahde)
{
    const QString kohde = gJuurenPolku + QStringLiteral("suora.var");
    QFile::remove(kohde);
    {
        vertailu::Yhteys l(lahde);
        l.KopioiTiedostoon(kohde);
    }
    vertailu::Yhteys k(kohde);
    benchmark::DoNotOptimize(vertailu::LueKaikki(k, "PRAGMA quick_check"));
    benchmark::DoNotOptimize(vertailu::LueKaikki(k, "SELECT count(*) FROM Tilikartta"));
    for (int j = 1; j <= generoitu::kPaivakirjoja; ++j)
        benchmark::DoNotOptimize(
            vertailu::LueKaikki(k, "SELECT count(*) FROM \"" + generoitu::PvkTaulu(j).toStdString() + "\""));
    QFile::remove(kohde);
}

// Plain: each 24 % account gets the new code and name, its twin (number + 1)
// the old ones; with `siirto` the old record moves to the longer number instead.
void suoraLisays(vertailu::Yhteys& db, bool siirto)
{
    std::vector<std::pair<std::string, std::string>> vanhat;
    {
        vertailu::Lause l(db, "SELECT Tilinumero, Tilinnimi FROM Tilikartta WHERE ALVtunnus = 'AMB24'");
        while (l.Rivi())
            vanhat.emplace_back(l.Teksti(0),
                                l.Teksti(1));
    }
    vertailu::Lause muuta(db, siirto ? "UPDATE Tilikartta SET Tilinumero = ? WHERE Tilinumero = ?"
                                     : "UPDATE Tilikartta SET ALVtunnus = 'AMB255', Tilinnimi = ? WHERE Tilinumero = ?");
    vertailu::Lause lisaa(db, "INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi) VALUES (?, ?, ?)");
    for (const auto& [n, nimi] : vanhat) {
        const std::string uusiNimi = "Myynti ALV 25,5% " + n;
        muuta.SidoTeksti(1, siirto ? (n + "1").c_str() : uusiNimi.c_str());
        muuta.SidoTeksti(2, n.c_str());
        muuta.Aja();
        lisaa.SidoTeksti(1, siirto ? n.c_str() : (n + "1").c_str());
        lisaa.SidoPysyva(2, siirto ? "AMB255" : "AMB24");
        lisaa.SidoTeksti(3, siirto ? uusiNimi.c_str() : nimi.c_str());
        lisaa.Aja();
    }
    db.Suorita("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('255', 25.5)");
}

// The first column of the first row of `sql` on the database `polku`, as
// text ("" for none), read with plain SQLite.
std::string arvo(const QString& polku, const std::string& sql)
{
    vertailu::Yhteys db(polku);
    vertailu::Lause l(db, sql);
    const char* t = l.Rivi() ? l.Teksti(0) : nullptr;
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// What both ways of adding the 25,5 % accounts leave: each of the 200
// accounts of the old number has the new code, a 25,5 % name and the month
// sums of the rows posted on it; its twin (the number and "1") the old code,
// the old name and no sums; the rate table has 25,5 %.
bool kaksosetLisatty(const QString& p)
{
    return arvo(p, "SELECT count(*) FROM Tilikartta v JOIN Tilikartta u ON u.Tilinumero = v.Tilinumero || '1' "
                   "WHERE v.ALVtunnus = 'AMB255' AND v.Tilinnimi = 'Myynti ALV 25,5% ' || v.Tilinumero "
                   "AND u.ALVtunnus = 'AMB24' AND u.Tilinnimi = 'Myynti ALV 24% ' || v.Tilinumero "
                   "AND IFNULL(u.\"01_debet\", 0) = 0 AND IFNULL(u.\"01_kredit\", 0) = 0") == "200" &&
           arvo(p, "SELECT count(*) FROM Tilikartta WHERE ALVtunnus = 'AMB255'") == "200" &&
           arvo(p, "SELECT count(*) FROM Tilikartta WHERE ALVtunnus = 'AMB255' "
                   "AND (IFNULL(\"01_debet\", 0) <> 0 OR IFNULL(\"01_kredit\", 0) <> 0)") != "0" &&
           arvo(p, "SELECT count(*) FROM ALVkannat WHERE Koodi = '255' AND Prosentti = 25.5") == "1";
}

void Tapa1UusiKoodi(benchmark::State& s)
{
    kausi();
    vertailu::Ajat oma, sqlite;
    QString p;
    for (auto _ : s) {
        p = kopio(QStringLiteral("uusikoodi.qop"));
        oma.Mittaa([&] {
            if (!LisaaALV255tilit(p, {{QStringLiteral("24"), QStringLiteral("25,5")}}, {QStringLiteral("1")}))
                throw std::runtime_error("uusi koodi");
        });
    }
    if (!tyovahti::Varmista(s, kaksosetLisatty(p), "the accounts were not given the new code and their twins")) return;
    while (sqlite.Maara() < oma.Maara()) {
        p = kopio(QStringLiteral("uusikoodi.qop"));
        sqlite.Mittaa([&] {
            suoraVarmuuskopio(p);
            vertailu::Yhteys db(p);
            db.Suorita("BEGIN");
            suoraLisays(db, false);
            db.Suorita("COMMIT");
        });
    }
    if (!tyovahti::Varmista(s, kaksosetLisatty(p), "the plain loop did not make the same change")) return;
    vertailu::Kirjaa(s, oma, sqlite);
}

void VanhaTapa1(benchmark::State& s)
{
    kausi();
    vertailu::Ajat oma, sqlite;
    QString p;
    for (auto _ : s) {
        p = kopio(QStringLiteral("vanhatapa.qop"));
        oma.Mittaa([&] {
            if (LisaaQopALVtilit5(p, {{QStringLiteral("24"), QStringLiteral("25,5")}}, AlvTilit5Valinnat{QStringLiteral("1"), true, {}}) !=
                200)
                throw std::runtime_error("vanha tapa");
        });
    }
    // The old records moved to the longer numbers, and the recompute gave
    // the rows' sums to the new accounts of the old numbers.
    if (!tyovahti::Varmista(s, kaksosetLisatty(p), "the accounts were not moved with their balances recomputed")) return;
    while (sqlite.Maara() < oma.Maara()) {
        p = kopio(QStringLiteral("vanhatapa.qop"));
        sqlite.Mittaa([&] {
            suoraVarmuuskopio(p);
            vertailu::Yhteys db(p);
            db.Suorita("BEGIN");
            suoraLisays(db, true);
            for (int j = 1; j <= generoitu::kPaivakirjoja; ++j)
                generoitu::SuoraKuukausi(db, generoitu::PvkTaulu(j).toStdString(), generoitu::PvkTaulu(j).mid(3, 2).toStdString());
            db.Suorita("COMMIT");
        });
    }
    if (!tyovahti::Varmista(s, kaksosetLisatty(p), "the plain loop did not make the same change")) return;
    vertailu::Kirjaa(s, oma, sqlite);
}

// 200 old accounts in ten ranges of a hundred numbers, each range used but
// for its last few numbers and the five-digit numbers after them.
void VapaaHaku(benchmark::State& s)
{
    QSet<QString> kaytossa;
    QStringList vanhat;
    for (int v = 0; v < 10; ++v) {
        const int alku = 3000 + v * 100;
        for (int n = alku; n < alku + 97; ++n) kaytossa.insert(QString::number(n));
        for (int n = 0; n < 20; ++n) vanhat << QString::number(alku + n * 4);
    }
    vertailu::Ajat oma;
    for (auto _ : s)
        oma.Mittaa([&] {
            QSet<QString> kaytetyt = kaytossa;
            for (const QString& v : vanhat) {
                const QString alku = v.left(2) + QStringLiteral("00"), loppu = v.left(2) + QStringLiteral("99");
                const VapaaTilinumero n = SeuraavaVapaaNumero(v, kaytetyt, alku, loppu);
                kaytetyt.insert(n.numero);
                benchmark::DoNotOptimize(n.numero);
            }
        });
    s.counters["oma_ms"] = oma.Mediaani();
}

// The replacement run's databases: 200 accounts coded MA22 without month
// balances, so every database passes the posting guard.
QStringList korvattavat()
{
    QStringList l;
    const QString malli = kopio(QStringLiteral("korvausmalli.qop"));
    {
        auto db = Tietokanta::Avaa(malli);
        Tapahtuma t(*db);
        QStringList nollaa;
        for (int j = 1; j <= generoitu::kPaivakirjoja; ++j) {
            const QString nn = generoitu::PvkTaulu(j).mid(3, 2);
            nollaa << Lainaa(nn + QStringLiteral("_debet")) + QStringLiteral(" = 0") << Lainaa(nn + QStringLiteral("_kredit")) + QStringLiteral(" = 0");
        }
        db->Suorita(QStringLiteral("UPDATE Tilikartta SET ALVtunnus = 'MA22', Tilinnimi = 'Myynnin 22% ALV velka', %1 "
                                   "WHERE ALVtunnus = 'AMB24'")
                        .arg(nollaa.join(QStringLiteral(", "))));
        t.Vahvista();
    }
    for (int i = 0; i < kKannat; ++i) {
        const QString p = gTyoKansio + QStringLiteral("kp%1.qop").arg(i, 2, 10, QLatin1Char('0'));
        QFile::remove(p);
        QFile::copy(malli, p);
        l << p;
    }
    QFile::remove(malli);
    return l;
}

// Every account and rate of 22 % became 24 %, the names with them.
bool korvattu(const QString& p)
{
    return arvo(p, "SELECT count(*) FROM Tilikartta WHERE ALVtunnus = 'MA24' AND Tilinnimi = 'Myynnin 24% ALV velka'") == "200" &&
           arvo(p, "SELECT count(*) FROM Tilikartta WHERE instr(ALVtunnus, '22')") == "0" &&
           arvo(p, "SELECT count(*) FROM ALVkannat WHERE Prosentti = 22") == "0" &&
           arvo(p, "SELECT count(*) FROM ALVkannat WHERE Koodi = '24' AND Prosentti = 24") != "0";
}

void Korvaus(benchmark::State& s)
{
    kausi();
    const std::vector<KannanKorvaus> rivit{{QStringLiteral("22"), QStringLiteral("24")}};
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        const QStringList kannat = korvattavat();
        oma.Mittaa([&] {
            for (const QString& p : kannat) {
                QStringList loki;
                if (KorvaaVanhatAlvKannat(p, rivit, loki) != KorvauksenTulos::Kasitelty) throw std::runtime_error("korvaus");
            }
        });
        for (const QString& p : kannat) {
            ok = ok && korvattu(p);
            QFile::remove(p);
        }
    }
    if (!tyovahti::Varmista(s, ok, "the rates were not replaced in every database")) return;
    while (sqlite.Maara() < oma.Maara()) {
        const QStringList kannat = korvattavat();
        sqlite.Mittaa([&] {
            for (const QString& p : kannat) {
                suoraVarmuuskopio(p);
                vertailu::Yhteys db(p);
                db.Suorita("BEGIN");
                // instr, not LIKE: the connection's LIKE is the program's own, where "%" is no wildcard.
                benchmark::DoNotOptimize(vertailu::LueKaikki(db, "SELECT * FROM Tilikartta WHERE instr(ALVtunnus, '22')"));
                db.Suorita("UPDATE ALVkannat SET Koodi = '24', Prosentti = 24 WHERE Prosentti = 22");
                db.Suorita("UPDATE Tilikartta SET ALVtunnus = replace(ALVtunnus, '22', '24'), "
                                      "Tilinnimi = replace(Tilinnimi, '22', '24') WHERE instr(ALVtunnus, '22')");
                db.Suorita("COMMIT");
            }
        });
        for (const QString& p : kannat) {
            ok = ok && korvattu(p);
            QFile::remove(p);
        }
    }
    if (!tyovahti::Varmista(s, ok, "the plain loop did not make the same change")) return;
    QDir(gJuurenPolku + QStringLiteral("rividororodir")).removeRecursively();
    vertailu::Kirjaa(s, oma, sqlite);
}

BENCHMARK(Tapa1UusiKoodi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VanhaTapa1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VapaaHaku)->Unit(benchmark::kMillisecond);
BENCHMARK(Korvaus)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gPaakayttaja = true;
    Myontyja skripti;
    AsetaVuorovaikutus(&skripti);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const QString& k : skripti.Odottamattomat()) fprintf(stderr, "odottamaton kysymys: %s\n", qPrintable(k));
    AsetaVuorovaikutus(nullptr);
    AsetaAvoinIstunto(nullptr);
    return 0;
}
