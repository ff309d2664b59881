// Every routine that writes a period, under a full disk and under kills.
//
// One table lists the write paths; each row is one call of its routine on
// the open period. The same table drives two checks:
//   - a full disk (a disk of a set size in front of the engine): the routine
//     is called until it is refused; the refusal is reported (thrown, or
//     shown by the routine itself); another connection sees exactly what was
//     acknowledged; once there is room the next call lands and is in the
//     file; the month balance columns equal a recompute;
//   - kills: a child process runs the routine and is killed at a random file
//     operation of it; the period then passes the integrity check and holds
//     the state before the call or after it, whole.
// A new write routine joins the table with one line.
#include "common/pulmavahti.h"
#include "imports/csv/muutarivit.h"
#include "imports/tuontiera.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkmuokkaus.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tilinavaus.h"
#include "periods/varmuusarkisto.h"
#include "platform/db/tietokanta.h"
#include "support/kirjanpito.h"
#include "support/pvkrivi_apu.h"
#include "support/taysilevy.h"
#include "vat/alvlaskelma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kPvk = "pvk02_helmikuu";

// The open period and a count of calls, so each call writes something new.
struct Kausi {
    Kirjanpitoistunto& istunto;
    int kerta = 0;
    QString polku;
    Tietokanta& db() { return istunto.db(); }
    qint64 EkaAvain()
    {
        return db().Arvo(QStringLiteral("SELECT min(Rivijarjestys) FROM %1").arg(QLatin1String(kPvk))).toLongLong();
    }
    std::vector<PvkRivi> Rivit(int n, const QString& selite)
    {
        std::vector<PvkRivi> r;
        for (int i = 0; i < n; ++i) r.push_back(Rivi(100 + kerta, "", i % 2 ? "1910" : "1700", "3000", 1.25 + kerta, selite));
        return r;
    }
};

struct Kirjoitus {
    const char* nimi;
    std::function<void(Kausi&)> aja;
};

const QString kSelite(30, QLatin1Char('s'));

const std::vector<Kirjoitus>& Kirjoitukset()
{
    static const std::vector<Kirjoitus> t = {
        {"LisaaRivi", [](Kausi& k) { LisaaRivi(k.istunto, Rivi(1, "", "1910", "3000", 1.25 + k.kerta, kSelite)); }},
        {"LisaaRivi väliin", [](Kausi& k) { LisaaRivi(k.istunto, Rivi(1, "", "1910", "3000", 2.0 + k.kerta, kSelite), 3); }},
        {"TallennaRivi",
         [](Kausi& k) {
             TallennaRivi(k.istunto, k.EkaAvain(), Rivi(1, "", "1700", "4000", 10.0 + k.kerta, QString(k.kerta % 30 + 1, QLatin1Char('e'))));
         }},
        {"PoistaRivi", [](Kausi& k) { PoistaRivi(k.istunto, k.EkaAvain()); }},
        {"LisaaRivitLoppuun", [](Kausi& k) { LisaaRivitLoppuun(k.istunto, k.Rivit(30, kSelite)); }},
        {"TallennaRivit",
         [](Kausi& k) {
             std::vector<std::pair<qint64, PvkRivi>> r;
             for (const QVariantList& a : k.db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1").arg(QLatin1String(kPvk))))
                 r.push_back({a[0].toLongLong(), Rivi(2, "", "1910", "3000", 0.5 + k.kerta, QString(k.kerta % 30 + 1, QLatin1Char('t')))});
             TallennaRivit(k.istunto, r);
         }},
        {"NumeroiAlkaen",
         [](Kausi& k) {
             const long a = k.db().Arvo(QStringLiteral("SELECT Tositenumero FROM %1 ORDER BY Rivijarjestys LIMIT 1")
                                            .arg(QLatin1String(kPvk))).toLongLong();
             pvkmuokkaus::NumeroiAlkaen(k.istunto, a, QString(), 1000 * (k.kerta + 1));
         }},
        {"KirjaaTilinavaus",
         [](Kausi& k) {
             KirjaaTilinavaus(k.istunto, {{"1910", 100.0 + k.kerta}, {"3000", -100.0 - k.kerta}}, Tilinavaustapa::DosKaikki);
         }},
        {"KirjaaTuontiera",
         [](Kausi& k) {
             Tuontiera e;
             e.lahde = QStringLiteral("testi");
             e.polku = QStringLiteral("testi.txt");
             for (const PvkRivi& r : k.Rivit(10, kSelite)) e.rivit.push_back({r});
             KirjaaTuontiera(k.istunto, e);
         }},
        {"ALV-kirjaus",
         [](Kausi& k) {
             alvlaskelma::Kirjaa(k.istunto, {{"900", "28.2.2026", "", "", "ALV", "1700", "3000", "12,50"},
                                             {"900", "28.2.2026", "", "", "ALV", "3000", "1910", "2,50"}});
         }},
        {"muutarivit::Muokkaa",
         [](Kausi& k) {
             muutarivit::Parametrit p;
             p.numerosta = QString::number(1000 * (k.kerta + 1));
             muutarivit::Muokkaa(k.istunto, kTositenumero, 12, std::nullopt, p);
         }},
        {"LiitaRivit", [](Kausi& k) { pvkmuokkaus::LiitaRivit(k.istunto, k.Rivit(8, kSelite), k.EkaAvain()); }},
        {"paivakirjat::Luo",
         [](Kausi& k) {
             paivakirjat::Luo(k.istunto, QStringLiteral("pvk%1_uusi").arg(paivakirjat::SeuraavaSarja(k.db()), 2, 10, QLatin1Char('0')));
             paivakirjat::Avaa(k.istunto, QLatin1String(kPvk));
         }},
        {"KopioiTiedostoon", [](Kausi& k) { k.db().KopioiTiedostoon(QFileInfo(k.polku).absolutePath() + "/kopio.qop"); }},
        {"KirjoitaTilikausiarkisto",
         [](Kausi& k) {
             const QString kansio = QFileInfo(k.polku).absolutePath() + QStringLiteral("/arkisto");
             QDir().mkpath(kansio);
             KirjoitaTilikausiarkisto(k.polku, kansio);
         }},
    };
    return t;
}

// Everything a period holds, as one digest: each table's rows in order.
QByteArray Tiiviste(Tietokanta& db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& taulu : db.Taulut()) {
        h.addData(taulu.toUtf8());
        for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Lainaa(taulu))))
            for (const QVariant& v : r) h.addData((v.isNull() ? QStringLiteral("<null>") : v.toString()).toUtf8() + '\x1f');
    }
    return h.result().toHex();
}

QByteArray TiivisteTiedostosta(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    return Tiiviste(*db);
}

// What another connection sees: the period, the copy beside it and whether
// an archive of it is in the archive folder whole.
QByteArray Tila(const QString& polku)
{
    const QString kansio = QFileInfo(polku).absolutePath();
    const QString kopio = kansio + QStringLiteral("/kopio.qop");
    const QString arkisto = kansio + QStringLiteral("/arkisto/") + ArkistonNimi(polku);
    QByteArray a = "-";
    if (QFile::exists(arkisto)) {
        try {
            PuraJaTarkista(arkisto, kansio);
            a = "ehjä";
        } catch (const Virhe& v) {
            a = "rikki: " + v.viesti.toUtf8();
        }
    }
    return TiivisteTiedostosta(polku) + '/' + (QFile::exists(kopio) ? TiivisteTiedostosta(kopio) : QByteArray("-")) + '/' + a;
}

class Kirjoituspolut : public ::testing::Test {
protected:
    void SetUp() override
    {
        taysilevy::Asenna();  // before any connection opens
        for (const char* t : {"1700", "1910", "3000", "4000"}) kp.LisaaTili(t, QStringLiteral("Tili ") + t);
        kp.suljeDb();
        Avaa();
        for (const char* n : {"tammikuu", "helmikuu"})
            paivakirjat::Luo(*istunto, QStringLiteral("pvk%1_%2").arg(paivakirjat::SeuraavaSarja(istunto->db()), 2, 10, QLatin1Char('0')).arg(n));
        paivakirjat::Avaa(*istunto, QLatin1String(kPvk));
        Kausi k{*istunto, 0, kp.tietokantaPolku()};
        LisaaRivitLoppuun(*istunto, k.Rivit(40, kSelite));
    }
    void TearDown() override
    {
        taysilevy::AsetaKoko(0);
        Sulje();
    }
    void Avaa()
    {
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto.get());
        if (istunto->db().OnkoTaulu(QLatin1String(kPvk))) paivakirjat::Avaa(*istunto, QLatin1String(kPvk));
    }
    void Sulje()
    {
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
    }
    // One call: true when acknowledged, false when refused and reported.
    bool Kutsu(const Kirjoitus& w, Kausi& k, PulmaVahti& vahti)
    {
        const auto naytot = vahti.naytot.size();
        ++k.kerta;
        try {
            w.aja(k);
        } catch (const Virhe& v) {
            EXPECT_FALSE(v.viesti.isEmpty());
            return false;
        }
        return vahti.naytot.size() == naytot;
    }
    std::vector<QVariantList> Sarakkeet()
    {
        return istunto->db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    }

    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
};

TEST_F(Kirjoituspolut, TaysiLevy)
{
    const QString polku = kp.tietokantaPolku();
    const QString pohja = kp.yritysKansio() + QStringLiteral("pohja.tmp");
    Sulje();
    ASSERT_TRUE(QFile::copy(polku, pohja));
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        QFile::remove(polku);
        QFile::remove(kp.yritysKansio() + QStringLiteral("kopio.qop"));
        QDir(kp.yritysKansio() + QStringLiteral("arkisto")).removeRecursively();
        ASSERT_TRUE(QFile::copy(pohja, polku));
        Avaa();
        PulmaVahti vahti;
        Kausi k{*istunto, 0, polku};
        QByteArray kuitattu = Tila(polku);
        bool torjuttu = false;
        taysilevy::AsetaKoko(taysilevy::Kaytossa() + 6 * 1024);
        for (int i = 0; i < 60 && !torjuttu; ++i) {
            // A routine that does not grow the file meets a disk with no byte left.
            if (i == 30) taysilevy::AsetaKoko(taysilevy::Kaytossa());
            const bool ok = Kutsu(w, k, vahti);
            EXPECT_EQ(istunto->db().Syvyys(), 0);
            const QByteArray nyt = Tila(polku);
            if (ok)
                kuitattu = nyt;
            else
                torjuttu = true;
            EXPECT_EQ(nyt, kuitattu) << "kutsu " << i;
            // The session sees what the file holds: nothing it believes written is missing.
            EXPECT_EQ(Tiiviste(istunto->db()), TiivisteTiedostosta(polku)) << "kutsu " << i;
        }
        EXPECT_TRUE(torjuttu);
        // Room again: the next call lands and is in the file.
        taysilevy::AsetaKoko(0);
        EXPECT_TRUE(Kutsu(w, k, vahti));
        EXPECT_NE(Tila(polku), kuitattu);
        EXPECT_EQ(Tiiviste(istunto->db()), TiivisteTiedostosta(polku));
        // The balance columns equal a recompute.
        const auto ennen = Sarakkeet();
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"));
        EXPECT_EQ(Sarakkeet(), ennen);
        EXPECT_EQ(istunto->db().Eheystarkistus(), QStringLiteral("ok"));
        Sulje();
    }
}

TEST_F(Kirjoituspolut, TappoKeskenKirjoituksen)
{
    const QString polku = kp.tietokantaPolku();
    const QString pohja = kp.yritysKansio() + QStringLiteral("pohja.tmp");
    Sulje();
    ASSERT_TRUE(QFile::copy(polku, pohja));
    const auto alusta = [&] {
        QFile::remove(polku);
        QFile::remove(polku + QStringLiteral("-journal"));
        QFile::remove(kp.yritysKansio() + QStringLiteral("kopio.qop"));
        QDir(kp.yritysKansio() + QStringLiteral("arkisto")).removeRecursively();
        ASSERT_TRUE(QFile::copy(pohja, polku));
    };
    std::mt19937 g(59);
    constexpr int kTappoja = 24;
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        // The whole call once, to learn its new state and its file operations.
        alusta();
        const QByteArray vanha = Tila(polku);
        Avaa();
        Kausi k{*istunto, 1, polku};
        const std::int64_t alku = taysilevy::Operaatioita();
        w.aja(k);
        const std::int64_t operaatioita = taysilevy::Operaatioita() - alku;
        Sulje();
        const QByteArray uusi = Tila(polku);
        ASSERT_NE(uusi, vanha);
        ASSERT_GT(operaatioita, 0);
        for (int i = 0; i < kTappoja; ++i) {
            alusta();
            const std::int64_t kohta = 1 + std::int64_t(g() % std::uint64_t(operaatioita));
            SCOPED_TRACE(kohta);
            const pid_t lapsi = fork();
            ASSERT_GE(lapsi, 0);
            if (lapsi == 0) {
                int tulos = 0;
                try {
                    Kirjanpitoistunto lapsenIstunto(polku);
                    paivakirjat::Avaa(lapsenIstunto, QLatin1String(kPvk));
                    Kausi lk{lapsenIstunto, 1, polku};
                    taysilevy::TapaOperaatiossa(kohta);
                    w.aja(lk);
                } catch (...) {
                    tulos = 1;
                }
                ::_exit(tulos);
            }
            int tila = 0;
            ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
            EXPECT_TRUE(WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL);
            {
                auto db = Tietokanta::Avaa(polku);  // the engine rolls a hot journal back
                EXPECT_EQ(db->Eheystarkistus(), QStringLiteral("ok"));
            }
            const QByteArray nyt = Tila(polku);
            EXPECT_TRUE(nyt == vanha || nyt == uusi);
        }
    }
}

}  // namespace
