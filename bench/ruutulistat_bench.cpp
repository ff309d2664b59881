// The lists to a grid window over a period of 10 000, 100 000 and 1 000 000
// journal rows (the argument), all in the open month's journal, two-row
// vouchers: a random account among 1 000 debited, the bank account 1000
// credited. A quarter of the accounts are net purchases ("AON24"), half
// gross sales ("AMB24"), so each VAT list holds about a quarter of the rows:
//   NettoRuudulle  the net-entry check list in the screen grid
//   BruttoRuudulle the gross-entry check list in the screen grid
//   TilinTapahtumat the bank account's transactions window (half the rows)
//   Vientimuistio  the voucher-number memo (the ranges in use)
// Each prints the time until its window is up (oma_ms) beside one plain
// SELECT of every row of the journal in journal order in the same run
// (vertailu.h: sqlite_ms, suhde), the time of Ctrl+End and PageUp in its
// grid (nappain_ms), of closing it (sulku_ms), its peak resident memory from
// opening to closing (huippu_mt, the period made ready before not counted),
// and checks what the window showed against a digest kept below (with
// TAMLOR_VIITE=1 in the environment the digests are printed instead, to take
// a new reference) and that no work database is left behind.
#include "common/globals.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/tilintapahtumat.h"
#include "output/frmRuudulle.h"
#include "platform/db/tietue.h"
#include "platform/db/valmislause.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "printouts/muistiotosite.h"
#include "printouts/pvksarakkeet.h"
#include "vat/alvkannat.h"
#include "vat/tarkistuslistat.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

const QString kTaulu = QStringLiteral("pvk01_tammikuu");

QString AlvTunnus(int i)
{
    if (i == 0) return QString();
    switch (i % 4) {
    case 1:
    case 2: return QStringLiteral("AMB24");
    case 3: return QStringLiteral("AON24");
    default: return QString();
    }
}

// A period of `riveja` rows in the open month's journal, the bank on every
// voucher, the accounts with VAT codes and the VAT rates in place.
struct Kausi : generoitu::YhdenKuunKausi {
    explicit Kausi(int riveja)
        : YhdenKuunKausi(riveja, kTaulu, true, AlvTunnus, [](Tietokanta& db) { alvkannat::Alusta(db); })
    {
    }
};

Kausi& KausiRiveilla(int riveja) { return generoitu::KausiRiveilla<Kausi>(riveja); }

// The reference outputs: the SHA-1 of what each window showed for each size.
const std::map<std::pair<std::string, int>, QByteArray>& Viitteet()
{
    static const std::map<std::pair<std::string, int>, QByteArray> v = {
        {{"NettoRuudulle", 10000}, "1e3f5a6d8955cd212c2a09da2dbf1616d02c29d6"},
        {{"BruttoRuudulle", 10000}, "85b260f4aab4e8cf27153f7e82a789791a70e46f"},
        {{"TilinTapahtumat", 10000}, "06f997d9d71d8242aeb3598e4799e92bedb6a633"},
        {{"Vientimuistio", 10000}, "aebca0939884e0bb721f66c468fe7339aa97655d"},
        {{"NettoRuudulle", 100000}, "62816ce8b00e5fccad3237af1e4faa85cb9904b5"},
        {{"BruttoRuudulle", 100000}, "97cf560f356b964ac437e404b048dbc04dbe777d"},
        {{"TilinTapahtumat", 100000}, "ec1c829a218dc0ff8a5a0a88cfa20119c31a1e4c"},
        {{"Vientimuistio", 100000}, "82bdbe1afd766d2e893c04754c14122591258d40"},
        {{"NettoRuudulle", 1000000}, "00f3d1aad6b3163c87c1d8b345a7d81d18819a58"},
        {{"BruttoRuudulle", 1000000}, "e4d1c39404bbd371e77a472a96417a8258bace52"},
        {{"TilinTapahtumat", 1000000}, "2b81c2fb892dd7e29e90771afbe894828ed8bef2"},
        {{"Vientimuistio", 1000000}, "4f0c0c9658dd24d32f41d561c1e871a929b5cfc3"},
    };
    return v;
}

// What one opening gave: the digest of what was shown, the time of the keys
// and whether the window's work files are gone after closing.
struct Tulos {
    QByteArray tiiviste;
    double nappaimet = 0;
    bool siivottu = true;
};

// Ctrl+End, then PageUp, in the grid, as the user presses them.
double Nappaimet(QWidget* ruudukko)
{
    vertailu::Ajat a;
    a.Mittaa([&] {
        for (const auto& [n, m] : {std::pair{Qt::Key_End, Qt::ControlModifier}, std::pair{Qt::Key_PageUp, Qt::NoModifier}}) {
            QKeyEvent e(QEvent::KeyPress, n, m);
            QApplication::sendEvent(ruudukko, &e);
            QApplication::processEvents();
        }
    });
    return a.Paras();
}

void Lisaa(QCryptographicHash& h, const QString& s)
{
    h.addData(s.toUtf8());
    h.addData(QByteArrayView("\x1f", 1));
}

// Runs `avaa` (which opens the window; the time until it is up) and `sulje`
// (which answers what was shown and closes it) and the plain read of the
// same rows, and checks the digest.
void Mittaa(benchmark::State& s, const char* nimi, const std::function<void(Kausi&)>& avaa,
            const std::function<Tulos(Kausi&, vertailu::Ajat&)>& sulje)
{
    const int riveja = int(s.range(0));
    Kausi& k = KausiRiveilla(riveja);
    vertailu::Ajat oma, sqlite, sulku;
    double huippu = 0, nappaimet = 0;
    Tulos t;
    for (auto _ : s) {
        vertailu::NollaaHuippu();
        oma.Mittaa([&] { avaa(k); });
        t = sulje(k, sulku);
        huippu = std::max(huippu, vertailu::HuippuMt());
        nappaimet = std::max(nappaimet, t.nappaimet);
    }
    vertailu::Yhteys db(k.istunto->Polku());
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            benchmark::DoNotOptimize(vertailu::LueKaikki(
                db, "SELECT * FROM \"" + kTaulu.toStdString() + "\" ORDER BY Rivijarjestys"));
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["riveja"] = riveja;
    s.counters["huippu_mt"] = huippu;
    s.counters["nappain_ms"] = nappaimet;
    s.counters["sulku_ms"] = sulku.Mediaani();
    if (!tyovahti::Varmista(s, t.siivottu, "a work file was left behind")) return;
    if (qEnvironmentVariableIsSet("TAMLOR_VIITE")) {
        std::printf("        {{\"%s\", %d}, \"%s\"},\n", nimi, riveja, t.tiiviste.constData());
        return;
    }
    const auto v = Viitteet().find({nimi, riveja});
    if (!tyovahti::Varmista(s, v != Viitteet().end(), "no reference output for this size")) return;
    tyovahti::Varmista(s, v->second == t.tiiviste, "the output differs from the reference");
}

// The grid window of a check list: every row as its recordset gives it, then
// the sum boxes; closed as the user closes it, and its database must go.
Tulos SuljeRuudulle(vertailu::Ajat& sulku, const QString& tyokanta)
{
    Tulos t;
    auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    if (!f) return t;
    t.nappaimet = Nappaimet(f->grdRuudulle);
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto rs = f->datRuudulle->Clone();
    const int n = rs->KenttienMaara();
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        for (int i = 0; i < n; ++i) Lisaa(h, rs->Arvo(i).toString());
        h.addData(QByteArrayView("\x1e", 1));
    }
    rs.reset();
    for (const SSPanel* p : f->lblSumma)
        if (p->isVisibleTo(f)) Lisaa(h, p->Caption());
    t.tiiviste = h.result().toHex();
    sulku.Mittaa([&] {
        Unload(QStringLiteral("frmRuudulle"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    t.siivottu = !QFile::exists(tyokanta);
    return t;
}

void NettoRuudulle(benchmark::State& s)
{
    Mittaa(
        s, "NettoRuudulle", [](Kausi& k) { ALVnettokirjaustenTarkistustuloste(*k.istunto, QStringLiteral("ruutu")); },
        [](Kausi&, vertailu::Ajat& sulku) { return SuljeRuudulle(sulku, gTyoKansio + QStringLiteral("~alvntar.tmp")); });
}

void BruttoRuudulle(benchmark::State& s)
{
    Mittaa(
        s, "BruttoRuudulle", [](Kausi& k) { ALVbruttokirjaustenTarkistustuloste(*k.istunto, QStringLiteral("ruutu")); },
        [](Kausi&, vertailu::Ajat& sulku) { return SuljeRuudulle(sulku, gTyoKansio + QStringLiteral("~alvbtar.tmp")); });
}

std::unique_ptr<formTilinTapahtumat> gTapahtumat;

void TilinTapahtumat(benchmark::State& s)
{
    Mittaa(
        s, "TilinTapahtumat",
        [](Kausi& k) {
            gTapahtumat = std::make_unique<formTilinTapahtumat>(*k.istunto, generoitu::Tilinumero(0), PvkSarakkeetNyt());
            gTapahtumat->show();
            QApplication::processEvents();
        },
        [](Kausi&, vertailu::Ajat& sulku) {
            Tulos t;
            formTilinTapahtumat& f = *gTapahtumat;
            t.nappaimet = Nappaimet(f.gridTapahtumat);
            // The window's file of rows is written while the user reads; its
            // memory counts too.
            OdotaTapahtumatiedostoa();
            const QString tiedosto = f.TapahtumatiedostonPolku();
            QCryptographicHash h(QCryptographicHash::Sha1);
            Lisaa(h, f.windowTitle());
            const QAbstractItemModel* m = f.gridTapahtumat->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int c = 0; c < m->columnCount(); ++c) Lisaa(h, m->data(m->index(r, c)).toString());
                h.addData(QByteArrayView("\x1e", 1));
            }
            t.tiiviste = h.result().toHex();
            sulku.Mittaa([&] { gTapahtumat.reset(); });
            t.siivottu = !tiedosto.isEmpty() && !QFile::exists(tiedosto);
            return t;
        });
}

QStringList gMuistio;

void Vientimuistio(benchmark::State& s)
{
    Mittaa(
        s, "Vientimuistio", [](Kausi& k) { gMuistio = VientimuistionRivit(*k.istunto); },
        [](Kausi&, vertailu::Ajat&) {
            Tulos t;
            QCryptographicHash h(QCryptographicHash::Sha1);
            for (const QString& r : gMuistio) Lisaa(h, r);
            t.tiiviste = h.result().toHex();
            gMuistio.clear();
            return t;
        });
}

// Size after size, every list over one period of that size.
void Rekisteroi()
{
    const std::pair<const char*, void (*)(benchmark::State&)> listat[] = {
        {"NettoRuudulle", NettoRuudulle},
        {"BruttoRuudulle", BruttoRuudulle},
        {"TilinTapahtumat", TilinTapahtumat},
        {"Vientimuistio", Vientimuistio},
    };
    for (const int koko : {10000, 100000, 1000000})
        for (const auto& [nimi, f] : listat)
            benchmark::RegisterBenchmark(nimi, f)->Arg(koko)->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Rekisteroi();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
