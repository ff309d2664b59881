// The VAT returns over the generated period of generoitukausi.h, its chart
// coded with every code of the return (MA at three rates, OA, YS, PS, TS,
// RS, YV, NO, YM, PM, YH, PH, TU, RM, RH); every hundredth row carries the
// mark "y" and every 250th "l".
//   Paivakirjalista   the journal choice's list of the company folder
//   Kausiveroluvut    the figures 301-320 over all 12 journals
//   Ilmoitus          the electronic return with both targets (figures
//                     computed for each file)
//   Nippu             a bundle of 1 000 return files
//   Tekstina          the return as text over all 12 journals
//   Paperille         the return on paper to the recording printer
//   Ketju             the posting chain
//   Yhteenlasku       the month summary, twelve month lines a figure
//   Valvonta          the monthly monitoring statement of the open journal
//                     (100 000 rows) to the recording printer
//   Valvontatyvi      its "VSRALVKK" file with the company copy, the whole
//                     run with its questions answered
//   Nippuajo          the VAT batch over the open journal with every action
//                     ticked: the periodic return on paper (recording
//                     printer) and the electronic return are the real ones,
//                     the other six are recording stubs; the correction
//                     dialog of the electronic return is answered by a timer
// Each prints its time beside a plain loop doing the same reads, and fails
// unless its routine did the work (the journals listed, figures other than
// zero, the files written, pages printed, lines made).
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/kausivalinta.h"
#include "vatreturn/kausiveroluvut.h"
#include "common/globals.h"
#include "common/asetukset.h"
#include "company/perustiedot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "vatreturn/kausiverolevy.h"
#include "vatreturn/kausiveropaperi.h"
#include "vatreturn/kirjausketju.h"
#include "vatreturn/nippu.h"
#include "vatreturn/yhteenlasku.h"
#include "vatreturn/tyvialv.h"
#include "vat/alvtoiminnot.h"
#include "vat/kausivero2010.h"
#include "vatreturn/alvnippu.h"
#include "vatreturn/frmALVkorjaus.h"
#include "vatreturn/rekisterointi.h"
#include "vatreturn/valvonta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "vatreturn/valvontatyvi.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "generoitukausi.h"
#include "vertailu.h"

namespace {

const char* const kTunnukset[] = {"MA255", "MA14", "MA10", "OA255", "YS", "PS", "TS", "RS", "YV", "NO",
                                  "YM", "PM", "YHV255", "PHV255", "TUS255", "RM", "RHV255"};

QString alvtunnus(int i) { return i % 3 == 0 ? QString::fromLatin1(kTunnukset[(i / 3) % 17]) : QString(); }

struct IlmoitusKausi : generoitu::Kausi {
    IlmoitusKausi()
        : Kausi(alvtunnus, [](int r) {
              return r % 250 == 0 ? QVariant(QStringLiteral("l")) : r % 100 == 0 ? QVariant(QStringLiteral("y")) : QVariant();
          })
    {
        Tietokanta& db = istunto->db();
        db.Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        int n = 1;
        for (const auto& [k, p] : {std::pair{"255", 25.5}, std::pair{"14", 14.0}, std::pair{"10", 10.0}})
            db.Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(k), p, n++});
        // The second period database: a copy of the first.
        QFile::copy(gTilikausiTietokanta, gTyoKansio + QStringLiteral("toinen.qop"));
        gKausiveroPvkt.clear();
        for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
            gKausiveroPvkt.push_back({k <= 6 ? QStringLiteral("kausi.qop") : QStringLiteral("toinen.qop"), generoitu::PvkTaulu(k),
                                      QString::number(k)});
        // The reference number of the year, so that no question is asked.
        se_LuoViitetietokanta(gTyoKansio + QStringLiteral("viiteal.oma"));
        Tietokanta::Avaa(gTyoKansio + QStringLiteral("viiteal.oma"))
            ->Suorita(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES ('2026', '1234567895')"));
        KausiveroAjo() = {QLatin1Char('V'), gKausiveroPvkt};
    }
};

IlmoitusKausi& kirjanpito()
{
    static IlmoitusKausi k;
    return k;
}

const KausiveroKausi kKausi{QLatin1Char('V'), QString(), QStringLiteral("2026")};

// Plain: every journal's marked rows and the chart's pairs read once per file.
void suoratLuvut()
{
    std::unordered_map<std::string, long long> summat;
    for (const KausiveroPvk& p : gKausiveroPvkt) {
        vertailu::Yhteys db(gTyoKansio + p.tiedosto);
        const std::string taulu = p.taulukko.toStdString(), nn = taulu.substr(3, 2);
        vertailu::Lause m(db, "SELECT Debet, Kredit, Summa FROM \"" + taulu + "\" WHERE TRIM(IFNULL(Tunniste, '')) <> ''");
        while (m.Rivi()) {
            const long long c = std::llround(m.Luku(2) * 100);
            summat[m.Teksti(0)] -= c;
            summat[m.Teksti(1)] += c;
        }
        vertailu::Lause pari(db, "SELECT Tilinumero, \"" + nn + "_debet\", \"" + nn + "_kredit\" FROM Tilikartta");
        while (pari.Rivi())
            summat[pari.Teksti(0)] +=
                std::llround(pari.Luku(1) * 100) - std::llround(pari.Luku(2) * 100);
    }
    benchmark::DoNotOptimize(summat);
}

void Paivakirjalista(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    size_t pvkt = 0;
    for (auto _ : s) oma.Mittaa([&] { pvkt = LueKausiPaivakirjat(gTyoKansio).size(); });
    if (!tyovahti::Varmista(s, pvkt >= size_t(2 * generoitu::kPaivakirjoja), "the journals were not listed")) return;
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([&] {
            for (const char* t : {"kausi.qop", "toinen.qop"}) {
                vertailu::Yhteys db(gTyoKansio + QString::fromLatin1(t));
                for (int k = 1; k <= generoitu::kPaivakirjoja; ++k)
                    benchmark::DoNotOptimize(vertailu::LueKaikki(
                        db, "SELECT Paivamaara FROM \"" + generoitu::PvkTaulu(k).toStdString() + "\" ORDER BY Rivijarjestys DESC LIMIT 1"));
            }
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void Kausiveroluvut(benchmark::State& s)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    KausiveroLuvut luvut;
    for (auto _ : s)
        oma.Mittaa([&] {
            QStringList v;
            luvut = LaskeKausiveroLuvut(kirjanpito().istunto->db(), kKausi, {}, v);
        });
    if (!tyovahti::Varmista(s, !luvut.nollat && luvut[301] != 0, "no figures were computed")) return;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(suoratLuvut);
    vertailu::Kirjaa(s, oma, sqlite);
}

void Ilmoitus(benchmark::State& s)
{
    kirjanpito();
    const QString lahetys = gTyoKansio + QStringLiteral("lahetys.100"), kopio = gTyoKansio + QStringLiteral("alv26.oma");
    const TyviTiedot t{QStringLiteral("9999999-2"), QStringLiteral("040 1234567")};
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            for (const QString& p : {lahetys, kopio})
                KirjoitaIlmoitus(p, false, [&](int n) {
                    QStringList v;
                    return KausiveroilmoituksenRivit(kKausi, LaskeKausiveroLuvut(kirjanpito().istunto->db(), kKausi, {}, v), t,
                                                     fe_AikaleimaIlmoitukseen(), n);
                });
        });
    if (!tyovahti::Varmista(s, QFileInfo(lahetys).size() > 100 && QFileInfo(kopio).size() > 100,
                            "the return files were not written"))
        return;
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([] {
            suoratLuvut();
            suoratLuvut();
        });
    vertailu::Kirjaa(s, oma, sqlite);
}

void Nippu(benchmark::State& s)
{
    kirjanpito();
    const QString lahde = gJuurenPolku + QStringLiteral("osaset/"), siirto = gJuurenPolku + QStringLiteral("siirretyt/");
    const QByteArray ilmoitus = "000:VSRALVKV\r\n198:15042025103000\r\n301:2550,00\r\n308:1782,00\r\n999:1\r\n";
    vertailu::Ajat oma, sqlite;
    auto tayta = [&] {
        QDir(lahde).removeRecursively();
        QDir(siirto).removeRecursively();
        QDir().mkpath(lahde);
        for (int i = 0; i < 1000; ++i) {
            QFile f(lahde + QStringLiteral("alv%1.100").arg(i, 4, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(ilmoitus);
        }
    };
    bool ok = true;
    for (auto _ : s) {
        s.PauseTiming();
        tayta();
        QFile::remove(gJuurenPolku + QStringLiteral("nippu.nip"));
        s.ResumeTiming();
        QStringList jaljella;
        oma.Mittaa([&] {
            jaljella = nipilm_YhdisteleIlmoitustiedostotKansiossa(lahde, gJuurenPolku + QStringLiteral("nippu.nip"), siirto);
        });
        ok = ok && jaljella.isEmpty() && QDir(siirto).entryList(QDir::Files).size() == 1000 &&
             QFileInfo(gJuurenPolku + QStringLiteral("nippu.nip")).size() >= 1000 * ilmoitus.size();
    }
    if (!tyovahti::Varmista(s, ok, "the bundle was not made of the 1 000 files")) return;
    // Plain: read every file, join, write, rename the inputs aside.
    while (sqlite.Maara() < oma.Maara()) {
        tayta();
        sqlite.Mittaa([&] {
            QByteArray kaikki;
            const QStringList nimet = QDir(lahde).entryList(QDir::Files, QDir::Name);
            for (const QString& n : nimet) {
                QFile f(lahde + n);
                f.open(QIODevice::ReadOnly);
                kaikki += f.readAll();
            }
            QFile out(gJuurenPolku + QStringLiteral("suora.nip"));
            out.open(QIODevice::WriteOnly);
            out.write(kaikki);
            out.close();
            QDir().mkpath(siirto);
            for (const QString& n : nimet) QFile::rename(lahde + n, siirto + n);
        });
    }
    vertailu::Kirjaa(s, oma, sqlite);
}

// The outputs read the two balances (tax and base) of every journal once.
void kaksiSaldoa()
{
    suoratLuvut();
    suoratLuvut();
}

// `f` returns how much it made (lines, bytes, pages); nothing made fails the benchmark.
template <class F>
void tuloste(benchmark::State& s, F&& f)
{
    kirjanpito();
    vertailu::Ajat oma, sqlite;
    qint64 tehty = 0;
    for (auto _ : s) oma.Mittaa([&] { tehty = f(); });
    if (!tyovahti::Varmista(s, tehty > 0, "nothing was made")) return;
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(kaksiSaldoa);
    vertailu::Kirjaa(s, oma, sqlite);
}

void Tekstina(benchmark::State& s)
{
    tuloste(s, [] {
        const KausiveroTiedot t = LaskeKausiveroTiedot(kirjanpito().istunto->db(), kKausi, {}, gTyoKansio);
        const QString polku = gTyoKansio + QStringLiteral("alvlask.txt");
        QFile::remove(polku);
        KirjoitaRivit(polku, KausiveroTekstiRivit(t, KausiveronViitenumero(t, gTyoKansio)));
        return QFileInfo(polku).size();
    });
}

void Paperille(benchmark::State& s)
{
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    JarjestelmanTallennin tyopoyta;  // the payer message is not opened
    AsetaJarjestelmanTallennin(&tyopoyta);
    tuloste(s, [&] {
        tallennin.Tyhjenna();
        TulostaALVlaskelma2010(QString());
        Printer().EndDoc();
        return qint64(tallennin.Sivut().size());
    });
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    AsetaJarjestelmanTallennin(nullptr);
}

void Ketju(benchmark::State& s)
{
    tuloste(s, [] { return qint64(KirjausketjunRivit(kirjanpito().istunto->db(), kKausi, {}, QString()).rivit.size()); });
}

void Yhteenlasku(benchmark::State& s)
{
    tuloste(s, [] { return qint64(YhteenlaskunRivit(kirjanpito().istunto->db(), kKausi, gKausiveroPvkt).size()); });
}

// Plain: the open journal's marked rows and its month pair read once for
// each of the two balances the monitoring figures use.
void avoimenKaksiSaldoa()
{
    std::unordered_map<std::string, long long> summat;
    vertailu::Yhteys db(gTilikausiTietokanta);
    const std::string taulu = generoitu::PvkTaulu(generoitu::kPaivakirjoja).toStdString(), nn = taulu.substr(3, 2);
    for (int kerta = 0; kerta < 2; ++kerta) {
        vertailu::Lause m(db, "SELECT Debet, Kredit, Summa FROM \"" + taulu + "\" WHERE TRIM(IFNULL(Tunniste, '')) <> ''");
        while (m.Rivi()) {
            const long long c = std::llround(m.Luku(2) * 100);
            summat[m.Teksti(0)] -= c;
            summat[m.Teksti(1)] += c;
        }
        vertailu::Lause pari(db, "SELECT Tilinumero, \"" + nn + "_debet\", \"" + nn + "_kredit\" FROM Tilikartta");
        while (pari.Rivi())
            summat[pari.Teksti(0)] +=
                std::llround(pari.Luku(1) * 100) - std::llround(pari.Luku(2) * 100);
    }
    benchmark::DoNotOptimize(summat);
}

void Valvonta(benchmark::State& s)
{
    kirjanpito();
    Tallennin& tallennin = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    gKuunvaihdeajo = -1;  // the carry from the month-end run's (empty) box: nobody is asked
    vertailu::Ajat oma, sqlite;
    for (auto _ : s)
        oma.Mittaa([&] {
            tallennin.Tyhjenna();
            TulostaALVlaskelma97(QString());
            Printer().EndDoc();
        });
    tyovahti::Varmista(s, !tallennin.Sivut().isEmpty(), "the statement was not printed");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(avoimenKaksiSaldoa);
    vertailu::Kirjaa(s, oma, sqlite);
    gKuunvaihdeajo = 0;
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
}

void Valvontatyvi(benchmark::State& s)
{
    kirjanpito();
    se_IniKirjoita(gTyoKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(3)"), QStringLiteral("9999999-2"));
    const QString lahetys = gTyoKansio + QStringLiteral("BENC2601.100");
    const ValvontaKutsut kutsut{[&](const TyviEhdotus&) { return std::optional(std::pair{lahetys, QStringLiteral("alv2601.oma")}); },
                                [](const QString&) {}};
    VuorovaikutusSkripti vastaukset;
    Vuorovaikutus* edellinen = AsetaVuorovaikutus(&vastaukset);
    vertailu::Ajat oma, sqlite;
    for (auto _ : s) {
        s.PauseTiming();
        QFile::remove(lahetys);
        QFile::remove(gTyoKansio + QStringLiteral("alv2601.oma"));
        // The 2026 journal: yes to the old-style return, 0 carried.
        vastaukset.Vastaa(vbYes, QStringLiteral("vanhanmallisen")).Syota(QStringLiteral("0"));
        s.ResumeTiming();
        oma.Mittaa([&] { benchmark::DoNotOptimize(alvKonekielinenValvontailmoitus(*kirjanpito().istunto, gTyoKansio, kutsut)); });
    }
    AsetaVuorovaikutus(edellinen);
    if (!QFile::exists(lahetys) || !vastaukset.Odottamattomat().isEmpty()) s.SkipWithError("the return was not written");
    while (sqlite.Maara() < oma.Maara()) sqlite.Mittaa(avoimenKaksiSaldoa);
    vertailu::Kirjaa(s, oma, sqlite);
}

void Nippuajo(benchmark::State& s)
{
    kirjanpito();
    se_IniKirjoita(gTyoKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(3)"), QStringLiteral("9999999-2"));
    RekisteroiALVtoiminnot();
    RekisteroiAlvIlmoitustoiminnot();
    int stubeja = 0;
    for (int i : {0, 1, 2, 4, 5, 6}) AsetaToiminto(QString::fromLatin1(kAlvNippuToiminnot[i]), [&](const QString&) { ++stubeja; });
    Tallennin& tallennin = AsetaTallennin();
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    JarjestelmanTallennin tyopoyta;  // the written return is not opened
    AsetaJarjestelmanTallennin(&tyopoyta);
    AlvNippuArvot a;
    a.brutto = a.euRak = a.alvLask = a.kausi = a.lappu = a.tark = a.brTark = a.kone = true;
    a.tiedosto = gTyoKansio + QStringLiteral("BENC2601.100");
    a.tiedostoVarmKop = QStringLiteral("alv2601.oma");
    AlvNippuKutsut k;
    k.aloitaTulostus = [] { return fe_AloitaTulostus(); };
    k.lopetaAsiakirja = [] { Printer().EndDoc(); };
    int korjauksia = 0;
    vertailu::Ajat oma, sqlite;
    bool ok = true;
    for (auto _ : s) {
        s.PauseTiming();
        QFile::remove(a.tiedosto);
        QFile::remove(gTyoKansio + a.tiedostoVarmKop);
        tallennin.Tyhjenna();
        s.ResumeTiming();
        oma.Mittaa([&] {
            QTimer::singleShot(0, [&] {
                if (auto* w = qobject_cast<frmALVkorjaus*>(LadattuIkkuna(QStringLiteral("frmALVkorjaus")))) {
                    ++korjauksia;
                    w->cmdJatka->click();
                }
            });
            ok = AjaAlvNippu(a, k) && ok;
            Printer().EndDoc();
        });
    }
    if (!ok || !QFile::exists(a.tiedosto) || tallennin.Sivut().isEmpty() || korjauksia != int(oma.Maara()))
        s.SkipWithError("the batch did not run through");
    while (sqlite.Maara() < oma.Maara())
        sqlite.Mittaa([] {
            avoimenKaksiSaldoa();
            avoimenKaksiSaldoa();
        });
    vertailu::Kirjaa(s, oma, sqlite);
    s.counters["stubit"] = double(stubeja) / double(std::max<size_t>(1, oma.Maara()));
    for (const char* n : kAlvNippuToiminnot) PoistaToiminto(QString::fromLatin1(n));
    AsetaKausiveroKutsut({});
    AsetaJarjestelmanTallennin(nullptr);
    AsetaTulostinvalinnanNayttaja(nullptr);
    AsetaTulostin(nullptr);
}

BENCHMARK(Paivakirjalista)->Unit(benchmark::kMillisecond);
BENCHMARK(Kausiveroluvut)->Unit(benchmark::kMillisecond);
BENCHMARK(Ilmoitus)->Unit(benchmark::kMillisecond);
BENCHMARK(Nippu)->Unit(benchmark::kMillisecond);
BENCHMARK(Tekstina)->Unit(benchmark::kMillisecond);
BENCHMARK(Paperille)->Unit(benchmark::kMillisecond);
BENCHMARK(Ketju)->Unit(benchmark::kMillisecond);
BENCHMARK(Yhteenlasku)->Unit(benchmark::kMillisecond);
BENCHMARK(Valvonta)->Unit(benchmark::kMillisecond);
BENCHMARK(Valvontatyvi)->Unit(benchmark::kMillisecond);
BENCHMARK(Nippuajo)->Unit(benchmark::kMillisecond);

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
