// The month columns follow every committed row, and a committed change is all or nothing.
#include "pvk_apu.h"

#include "journal/aputilikartta.h"
#include "journal/dkero.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"

#include "common/pulma.h"
#include "common/pulmavahti.h"
#include "platform/db/koe/taysilevy.h"

#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <thread>

namespace {

class SaldotTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1000", "1100", "1700", "1910", "3000", "4000"});
        UusiPvk(QStringLiteral("tammikuu"));
        UusiPvk(QStringLiteral("helmikuu"));
    }
};

TEST_F(SaldotTesti, MuutettuSummaSiirtaaErotuksenMolemmilleTileille)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    TallennaRivi(istunto(), a, Rivi(1, "", "1910", "3000", 120.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 120.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 120.0);
    TallennaRivi(istunto(), a, Rivi(1, "", "1700", "****", 120.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("1700", "02_debet"), 120.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 0.0);
    PoistaRivi(istunto(), a);
    EXPECT_EQ(Saldo("1700", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);  // the other journal's pair is not touched
}

// Any sequence of inserts, edits and deletes leaves the columns equal to a
// full recompute from the rows.
TEST_F(SaldotTesti, SatunnaisetMuutoksetVastaavatUudelleenlaskentaa)
{
    // The swap rule's month recompute off, so the incremental upkeep stands alone.
    Saldonpaivitysasetukset a;
    a.korjaus = false;
    TallennaSaldonpaivitysasetukset(a);

    const QStringList tilit = {"1000", "1100", "1700", "1910", "3000", "4000", "9999", "****", "????", "", " 1910"};
    for (unsigned siemen : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(siemen);
        std::mt19937 g(siemen);
        auto tili = [&] { return tilit[int(g() % tilit.size())]; };
        // Whole cents, sub-cent amounts and amounts typed as text.
        auto summa = [&]() -> QVariant {
            switch (g() % 10) {
            case 0: return QVariant();
            case 1: return double(int(g() % 2000001) - 1000000) / 1000.0;
            case 2: return QString::number(double(int(g() % 200001) - 100000) / 1000.0).replace('.', ',');
            case 3: return QStringLiteral("0,005");
            default: return double(int(g() % 200001) - 100000) / 100.0;
            }
        };
        // Journal 01 gets rows too; the recompute covers both pairs.
        paivakirjat::Avaa(istunto(), QStringLiteral("pvk01_tammikuu"));
        for (int i = 0; i < 20; ++i) LisaaRivi(istunto(), Rivi(i, "", tili(), tili(), summa()));
        paivakirjat::Avaa(istunto(), QStringLiteral("pvk02_helmikuu"));
        std::vector<qint64> avaimet;
        // Inserting between rows renumbers the keys after it.
        auto lueAvaimet = [&] {
            avaimet.clear();
            for (const auto& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM pvk02_helmikuu")))
                avaimet.push_back(r[0].toLongLong());
        };
        lueAvaimet();
        for (int op = 0; op < 300; ++op) {
            const int laji = int(g() % 10);
            if (avaimet.empty() || laji < 4) {
                std::optional<qint64> paikka;
                if (!avaimet.empty() && g() % 3 == 0) paikka = qint64(g() % avaimet.size());
                LisaaRivi(istunto(), Rivi(op, "", tili(), tili(), summa()), paikka);
                lueAvaimet();
            } else if (laji < 8) {
                const qint64 k = avaimet[g() % avaimet.size()];
                PvkRivi r = LueRivi(istunto(), k);
                switch (g() % 4) {
                case 0: std::swap(r[kDebet], r[kKredit]); break;
                case 1: r[kSumma] = summa(); break;
                case 2: r[g() % 2 ? kDebet : kKredit] = g() % 2 ? QStringLiteral("****") : QStringLiteral("????"); break;
                default: r[kDebet] = tili(); r[kKredit] = tili(); r[kSumma] = summa(); break;
                }
                TallennaRivi(istunto(), k, r);
            } else {
                const size_t i = g() % avaimet.size();
                PoistaRivi(istunto(), avaimet[i]);
                avaimet.erase(avaimet.begin() + long(i));
            }
        }
        const auto ennen = Saldot();
        gPuuttuvatKerataan = QStringLiteral("True");
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        const auto jalkeen = Saldot();
        ASSERT_EQ(ennen.size(), jalkeen.size());
        for (size_t i = 0; i < ennen.size(); ++i)
            for (int k = 8; k < ennen[i].size(); ++k)
                EXPECT_EQ(ennen[i][k].toDouble(), jalkeen[i][k].toDouble())
                    << "tili " << ennen[i][0].toString().toStdString() << " kenttä " << k;
    }
}

// Many rows written as one change (a key may come twice) leave the columns
// equal to a full recompute, also with swapped accounts among them.
TEST_F(SaldotTesti, RivitKerrallaVastaavatUudelleenlaskentaa)
{
    const QStringList tilit = {"1000", "1700", "1910", "3000", "4000", "9999", "****", "", " 1910"};
    std::mt19937 g(7);
    auto tili = [&] { return tilit[int(g() % tilit.size())]; };
    auto summa = [&]() -> QVariant {
        if (g() % 8 == 0) return QVariant();
        return double(int(g() % 200001) - 100000) / 100.0;
    };
    std::vector<qint64> avaimet;
    for (int i = 0; i < 40; ++i) avaimet.push_back(LisaaRivi(istunto(), Rivi(i, "", tili(), tili(), summa())));
    for (int kierros = 0; kierros < 6; ++kierros) {
        std::vector<std::pair<qint64, PvkRivi>> muutokset;
        for (int i = 0; i < 12; ++i) {
            const qint64 k = avaimet[g() % avaimet.size()];
            PvkRivi r = LueRivi(istunto(), k);
            switch (g() % 3) {
            case 0: std::swap(r[kDebet], r[kKredit]); break;
            case 1: r[kSumma] = summa(); break;
            default: r[kDebet] = tili(); r[kKredit] = tili(); break;
            }
            muutokset.emplace_back(k, r);
        }
        TallennaRivit(istunto(), muutokset);
    }
    const auto ennen = Saldot();
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    const auto jalkeen = Saldot();
    ASSERT_EQ(ennen.size(), jalkeen.size());
    for (size_t i = 0; i < ennen.size(); ++i)
        for (int k = 8; k < ennen[i].size(); ++k)
            EXPECT_EQ(ennen[i][k].toDouble(), jalkeen[i][k].toDouble()) << ennen[i][0].toString().toStdString();
}

TEST_F(SaldotTesti, KeskeytynytTallennusPeruuRivinJaMolemmatSaldot)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    // The credit column's update fails after the row and the debit side were written.
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esta BEFORE UPDATE OF \"02_kredit\" ON main.Tilikartta "
                                "BEGIN SELECT RAISE(ABORT, 'testi'); END"));
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos&) { ++ilmoituksia; });
    EXPECT_THROW(TallennaRivi(istunto(), a, Rivi(1, "", "1700", "4000", 250.0)), Virhe);
    EXPECT_THROW(LisaaRivi(istunto(), Rivi(2, "", "1700", "4000", 5.0)), Virhe);
    EXPECT_THROW(PoistaRivi(istunto(), a), Virhe);
    db().Suorita(QStringLiteral("DROP TRIGGER esta"));

    EXPECT_EQ(ilmoituksia, 0);
    const PvkRivi r = LueRivi(istunto(), a);
    EXPECT_EQ(r[kDebet].toString(), QStringLiteral("1910"));
    EXPECT_EQ(r[kSumma].toDouble(), 100.0);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt(), 2);  // first row + ours
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    EXPECT_EQ(Saldo("1700", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 100.0);
}

// An amount is stored in whole cents, so a row added and deleted again leaves
// every balance column where it was.
TEST_F(SaldotTesti, SummatTallentuvatSentteina)
{
    struct Tapaus {
        QVariant annettu;
        double tallennettu;
    } tapaukset[] = {
        {0.005, 0.01}, {QStringLiteral("0,005"), 0.01}, {12.345, 12.35}, {QStringLiteral("-12,345"), -12.35},
        {QStringLiteral("1 234,5"), 1234.5}, {100.0, 100.0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.annettu.toString().toStdString());
        const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", t.annettu));
        EXPECT_EQ(LueRivi(istunto(), a)[kSumma].toDouble(), t.tallennettu);
        EXPECT_EQ(Saldo("1910", "02_debet"), t.tallennettu);
        TallennaRivi(istunto(), a, Rivi(1, "", "1910", "3000", t.annettu));
        EXPECT_EQ(Saldo("3000", "02_kredit"), t.tallennettu);
        PoistaRivi(istunto(), a);
        EXPECT_EQ(Saldo("1910", "02_debet"), 0.0);
        EXPECT_EQ(Saldo("3000", "02_kredit"), 0.0);
    }
    // Null and a blank amount stay as they are.
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", QVariant()));
    EXPECT_TRUE(LueRivi(istunto(), a)[kSumma].isNull());
}

// A full disk: the row commit that cannot be written is reported and never
// acknowledged; the rows acknowledged before it are in the file as another
// connection sees it, and once there is room again the next row lands.
class TaysiLevyTesti : public SaldotTesti {
protected:
    void SetUp() override
    {
        taysilevy::Asenna();  // before the session's connection opens
        SaldotTesti::SetUp();
        istunto();
    }
    void TearDown() override
    {
        taysilevy::AsetaKoko(0);
        SaldotTesti::TearDown();
    }
    int RivejaTiedostossa(Tietokanta& toinen)
    {
        return toinen.Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt();
    }
};

TEST_F(TaysiLevyTesti, EpaonnistunuttaRivinTallennustaEiKuitata)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
    const int alussa = RivejaTiedostossa(*toinen);
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos&) { ++ilmoituksia; });

    int kuitattu = 0;
    {
        taysilevy::Taynna taynna;
        for (int i = 0; i < 2000; ++i) {
            const int ennen = ilmoituksia;
            const bool ok = Suojaa(1, QStringLiteral("testi"), QStringLiteral("LisaaRivi"), [&] {
                LisaaRivi(istunto(), Rivi(i, "", "1910", "3000", 1.25, QString(30, QLatin1Char('s'))));
            });
            if (!ok) {
                EXPECT_EQ(ilmoituksia, ennen);  // nothing announced for the failed row
                break;
            }
            ++kuitattu;
        }
        ASSERT_EQ(vahti.naytot.size(), 1);
        // What was not saved, and what to do.
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Levy on täynnä, eikä tietokantaan ")))
            << vahti.naytot[0].pulma.toStdString();
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Vapauta levytilaa ja yritä sitten uudelleen")))
            << vahti.naytot[0].pulma.toStdString();
        EXPECT_EQ(db().Syvyys(), 0);
        EXPECT_EQ(RivejaTiedostossa(*toinen), alussa + kuitattu);
        EXPECT_EQ(toinen->Arvo(QStringLiteral("SELECT \"02_debet\" FROM Tilikartta WHERE Tilinumero = '1910'")).toDouble(),
                  1.25 * kuitattu);

        // Several rows in one routine's transaction: none of them lands.
        EXPECT_FALSE(Suojaa(2, QStringLiteral("testi"), QStringLiteral("tuonti"), [&] {
            IstunnonTapahtuma t(istunto());
            for (int i = 0; i < 200; ++i) LisaaRivi(istunto(), Rivi(i, "", "1910", "3000", 1.0, QString(30, QLatin1Char('t'))));
            t.Vahvista();
        }));
        EXPECT_EQ(RivejaTiedostossa(*toinen), alussa + kuitattu);
    }
    EXPECT_GT(kuitattu, 0);
    EXPECT_EQ(vahti.naytot.size(), 2);
    EXPECT_TRUE(QFile::exists(juuri.polku(QStringLiteral("virhelog.txt"))));

    // Room again: the next row commits and reaches the file.
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 2.0));
    EXPECT_EQ(RivejaTiedostossa(*toinen), alussa + kuitattu + 1);
    const auto ennen = Saldot();
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    EXPECT_EQ(Saldot(), ennen);
    EXPECT_EQ(Saldo("1910", "02_debet"), 1.25 * kuitattu + 2.0);
}

// A disk that fills while many rows are written: a refused batch and a
// refused rewrite of the journal leave the connection out of any transaction,
// so once there is room again every acknowledged row reaches the file (as
// another connection sees it, and after the session closes).
TEST_F(TaysiLevyTesti, HylattyMonenRivinTallennusEiJataTapahtumaaAuki)
{
    PulmaVahti vahti;
    auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
    auto era = [](int n, const QString& selite) {
        std::vector<PvkRivi> r;
        for (int i = 0; i < 30; ++i) r.push_back(Rivi(n, "", "1910", "3000", 1.25, selite));
        return r;
    };
    int kuitattu = RivejaTiedostossa(*toinen);
    taysilevy::AsetaKoko(taysilevy::Kaytossa() + 48 * 1024);
    bool torjuttu = false;
    for (int n = 1; n < 500 && !torjuttu; ++n) {
        try {
            LisaaRivitLoppuun(istunto(), era(n, QString(30, QLatin1Char('a'))));
            kuitattu += 30;
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::LevyTaynna);
            torjuttu = true;
        }
        ASSERT_EQ(db().Syvyys(), 0);
        ASSERT_EQ(RivejaTiedostossa(*toinen), kuitattu);
    }
    ASSERT_TRUE(torjuttu);
    // Every row rewritten with a longer explanation: refused too.
    std::vector<std::pair<qint64, PvkRivi>> kaikki;
    for (const QVariantList& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM pvk02_helmikuu")))
        kaikki.push_back({r[0].toLongLong(), Rivi(1, "", "1910", "3000", 2.5, QString(30, QLatin1Char('b')))});
    try {
        TallennaRivit(istunto(), kaikki);
        ADD_FAILURE() << "täydellä levyllä tallennus kuitattiin";
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::LevyTaynna);
    }
    EXPECT_EQ(db().Syvyys(), 0);
    EXPECT_FALSE(db().TapahtumaAuki());

    // Room again: the next batch and the rewrite land, and the other
    // connection sees them and can write.
    taysilevy::AsetaKoko(0);
    LisaaRivitLoppuun(istunto(), era(999, QString()));
    kuitattu += 30;
    for (const QVariantList& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM pvk02_helmikuu")))
        kaikki.push_back({r[0].toLongLong(), Rivi(1, "", "1910", "3000", 2.5, QStringLiteral("c"))});
    TallennaRivit(istunto(), kaikki);
    EXPECT_EQ(RivejaTiedostossa(*toinen), kuitattu);
    EXPECT_EQ(toinen->Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu WHERE Selite1 = 'c'")).toInt(), kuitattu);
    toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi"));
    EXPECT_DOUBLE_EQ(toinen->Arvo(QStringLiteral("SELECT \"02_debet\" FROM Tilikartta WHERE Tilinumero = '1910'")).toDouble(),
                     2.5 * kuitattu);
    const auto ennen = Saldot();
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    EXPECT_EQ(Saldot(), ennen);
}

// Another workstation holds the period's write lock: a many-row write waits
// the set busy time and lands when the lock is released in time; held
// longer, it reports the lock and nothing of it lands.
TEST_F(SaldotTesti, ToisenTyoasemanLukitustaOdotetaan)
{
    const int oletus = Tietokanta::LukitusOdotus();
    istunto();
    const QString polku = kp.tietokantaPolku();
    auto riveja = [&] { return db().Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt(); };
    auto era = [] {
        std::vector<PvkRivi> r;
        for (int i = 0; i < 30; ++i) r.push_back(Rivi(i, "", "1910", "3000", 1.0));
        return r;
    };
    // The other workstation: its own connection in a thread, holding the
    // write lock until `vapauta` is set.
    struct Toinen {
        std::promise<void> lukittu;
        std::promise<void> vapauta;
        std::thread saie;
        Toinen(const QString& polku)
        {
            saie = std::thread([this, polku, v = vapauta.get_future()] {
                auto db = Tietokanta::Avaa(polku);
                Tapahtuma t(*db);
                db->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi"));
                lukittu.set_value();
                v.wait();
                t.Vahvista();
            });
            lukittu.get_future().wait();
        }
        ~Toinen() { saie.join(); }
    };

    // Released while the write waits (the thread lets go at once; the busy
    // time is ample).
    const int alussa = riveja();
    {
        Toinen toinen(polku);
        db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta"));  // the session has read
        std::jthread vapauttaja([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            toinen.vapauta.set_value();
        });
        EXPECT_NO_THROW(LisaaRivitLoppuun(istunto(), era()));
    }
    EXPECT_EQ(riveja(), alussa + 30);

    // Held past the busy time: the lock is reported, nothing lands.
    Tietokanta::AsetaLukitusOdotus(100);
    SuljeIstunto();  // a connection opened with the short wait
    paivakirjat::Avaa(istunto(), QStringLiteral("pvk02_helmikuu"));
    {
        Toinen toinen(polku);
        try {
            LisaaRivitLoppuun(istunto(), era());
            ADD_FAILURE() << "kirjoitus ohitti toisen lukituksen";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::TiedostoaEiVoiLukita);
        }
        EXPECT_EQ(db().Syvyys(), 0);
        toinen.vapauta.set_value();
    }
    Tietokanta::AsetaLukitusOdotus(oletus);
    EXPECT_EQ(riveja(), alussa + 30);
    EXPECT_DOUBLE_EQ(Saldo("1910", "02_debet"), 30.0);
}

TEST_F(SaldotTesti, MuutoksestaIlmoitetaanVahvistuksenJalkeen)
{
    QStringList tilit;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        if (m.laji == Muutos::Saldot) tilit += m.tilit;
    });
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 10.0));
    EXPECT_EQ(tilit, (QStringList{"1910", "3000"}));
}

// Rows appended as one change move each account once by their total and
// leave the columns equal to a recompute; a failure midway keeps nothing.
TEST_F(SaldotTesti, RivitLoppuunYhtenaMuutoksena)
{
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 0.10));
    QStringList tilit;
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        ++ilmoituksia;
        if (m.laji == Muutos::Saldot) tilit += m.tilit;
    });
    const std::vector<PvkRivi> rivit = {Rivi(2, "", "1910", "3000", 0.1),  Rivi(2, "", "3000", "1910", 0.2),
                                        Rivi(2, "", "1700", "1700", 12.34), Rivi(2, "", "4000", "1910", QVariant()),
                                        Rivi(2, "", "4000", "****", 1.005), Rivi(2, "", "1910", "3000", 0.7)};
    const qint64 vika = LisaaRivitLoppuun(istunto(), rivit);
    EXPECT_EQ(vika, db().Arvo(QStringLiteral("SELECT max(Rivijarjestys) FROM pvk02_helmikuu")).toLongLong());
    EXPECT_EQ(ilmoituksia, 2);  // the rows and the balances, once
    EXPECT_EQ(tilit, (QStringList{"1910", "3000", "1700", "4000"}));
    EXPECT_DOUBLE_EQ(Saldo("1910", "02_debet"), 0.9);
    EXPECT_DOUBLE_EQ(Saldo("1910", "02_kredit"), 0.2);
    EXPECT_DOUBLE_EQ(Saldo("1700", "02_debet"), 12.34);
    const auto ennen = Saldot();
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    EXPECT_EQ(Saldot(), ennen);

    // The third insert fails: no row and no balance of the batch stays.
    const int riveja = db().Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt();
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esta BEFORE INSERT ON main.pvk02_helmikuu WHEN NEW.Tositenumero = 9 "
                                "BEGIN SELECT RAISE(ABORT, 'testi'); END"));
    EXPECT_THROW(LisaaRivitLoppuun(istunto(), {Rivi(3, "", "1910", "3000", 5.0), Rivi(3, "", "1910", "3000", 5.0),
                                               Rivi(9, "", "1910", "3000", 5.0)}),
                 Virhe);
    db().Suorita(QStringLiteral("DROP TRIGGER esta"));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt(), riveja);
    EXPECT_EQ(Saldot(), ennen);
    EXPECT_EQ(LisaaRivitLoppuun(istunto(), {}), -1);
}

// The many-row writes against a chart that has one number twice and lacks
// some of the rows' accounts, with "****" and "????" sides: the month
// columns (of both rows of the doubled number) and the account view equal a
// recompute, and a batch that fails halfway leaves nothing and announces
// nothing.
TEST_F(SaldotTesti, MonenRivinKirjoituksetKaksoistilillaJaPuuttuvillaTileilla)
{
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('1910', 'Toinen 1910')"));
    dk_LuoApuTilikartta(istunto());
    ASSERT_TRUE(aputilikartta::Olemassa(istunto()));
    // Null and 0 alike: the recompute writes 0 where the upkeep left Null.
    const auto luvut = [&](const QString& sql) {
        auto rivit = db().Rivit(sql);
        for (QVariantList& r : rivit)
            for (QVariant& v : r)
                if (v.isNull()) v = 0.0;
        return rivit;
    };
    const auto kartta = [&] { return luvut(QStringLiteral("SELECT rowid, * FROM Tilikartta ORDER BY rowid")); };
    const auto apu = [&] {
        return luvut(QStringLiteral("SELECT * FROM temp.ApuTilikartta ORDER BY Tilinumero, Tilinnimi"));
    };
    const auto vastaaUudelleenlaskentaa = [&] {
        const auto k = kartta(), a = apu();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        dk_LuoApuTilikartta(istunto());
        EXPECT_EQ(kartta(), k);
        EXPECT_EQ(apu(), a);
    };
    QStringList ilmoitetut;
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        ++ilmoituksia;
        if (m.laji == Muutos::Saldot) ilmoitetut += m.tilit;
    });

    LisaaRivitLoppuun(istunto(), {Rivi(1, "", "1910", "3000", 10.0), Rivi(1, "", "9999", "1910", 2.5),
                                  Rivi(1, "", "****", "1700", 1.0), Rivi(1, "", "????", "4000", 3.0),
                                  Rivi(1, "", "1910", "", 4.0), Rivi(1, "", " 1910", "8888", 0.5)});
    EXPECT_EQ(ilmoitetut, (QStringList{"1910", "3000", "1700", "4000"}));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinumero = '1910' AND \"02_debet\" = 14.5"))
                  .toInt(),
              2);
    vastaaUudelleenlaskentaa();

    std::vector<std::pair<qint64, PvkRivi>> muutokset;
    for (const auto& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys, Summa FROM pvk02_helmikuu WHERE Summa IS NOT NULL"))) {
        PvkRivi uusi = LueRivi(istunto(), r[0].toLongLong());
        uusi[kSumma] = r[1].toDouble() * 3;
        muutokset.emplace_back(r[0].toLongLong(), uusi);
    }
    muutokset[1].second[kDebet] = QStringLiteral("????");
    muutokset[2].second[kKredit] = QStringLiteral("7777");
    muutokset[3].second[kDebet] = QStringLiteral("1700");
    ilmoitetut.clear();
    TallennaRivit(istunto(), muutokset);
    EXPECT_FALSE(ilmoitetut.contains(QStringLiteral("9999")));
    EXPECT_FALSE(ilmoitetut.contains(QStringLiteral("7777")));
    vastaaUudelleenlaskentaa();

    // Halfway failures: the insert or the row write of the third row, or
    // the balance column after the rows.
    std::vector<std::pair<qint64, PvkRivi>> kolme(muutokset.begin(), muutokset.begin() + 3);
    for (auto& [avain, r] : kolme) r[kSumma] = 1.0;
    kolme[2].second[kTositenumero] = 9;
    const auto lisays = [&] {
        LisaaRivitLoppuun(istunto(), {Rivi(3, "", "1910", "3000", 5.0), Rivi(3, "", "1700", "1910", 5.0),
                                      Rivi(9, "", "1910", "4000", 5.0)});
    };
    const auto tallennus = [&] { TallennaRivit(istunto(), kolme); };
    const std::vector<std::pair<QString, std::function<void()>>> tapaukset = {
        {QStringLiteral("BEFORE INSERT ON main.pvk02_helmikuu WHEN NEW.Tositenumero = 9"), lisays},
        {QStringLiteral("BEFORE UPDATE ON main.pvk02_helmikuu WHEN NEW.Tositenumero = 9"), tallennus},
        {QStringLiteral("BEFORE UPDATE OF \"02_kredit\" ON main.Tilikartta"), lisays},
        {QStringLiteral("BEFORE UPDATE OF \"02_kredit\" ON main.Tilikartta"), tallennus},
    };
    for (const auto& [este, kirjoitus] : tapaukset) {
        SCOPED_TRACE(este.toStdString());
        const auto rivitEnnen = db().Rivit(QStringLiteral("SELECT * FROM pvk02_helmikuu"));
        const auto karttaEnnen = kartta();
        const auto apuEnnen = apu();
        db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esta %1 BEGIN SELECT RAISE(ABORT, 'testi'); END").arg(este));
        ilmoituksia = 0;
        EXPECT_THROW(kirjoitus(), Virhe);
        db().Suorita(QStringLiteral("DROP TRIGGER esta"));
        EXPECT_EQ(ilmoituksia, 0);
        EXPECT_EQ(db().Rivit(QStringLiteral("SELECT * FROM pvk02_helmikuu")), rivitEnnen);
        EXPECT_EQ(kartta(), karttaEnnen);
        EXPECT_EQ(apu(), apuEnnen);
    }
}

TEST_F(SaldotTesti, LukittuPaivakirjaEiOtaKirjoituksia)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    ASSERT_TRUE(VaihdaPaivakirjanLukitus());
    EXPECT_EQ(LukitusAvain(kp.tietokantaPolku(), istunto().PvkTaulu()), QStringLiteral("kausi2026.qop2"));
    for (const auto& kirjoitus : std::vector<std::function<void()>>{
             [&] { LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0)); },
             [&] { TallennaRivi(istunto(), a, Rivi(1, "", "1910", "3000", 5.0)); },
             [&] { PoistaRivi(istunto(), a); },
             [&] { LisaaRivitLoppuun(istunto(), {Rivi(3, "", "1910", "3000", 1.0)}); }}) {
        try {
            kirjoitus();
            ADD_FAILURE() << "lukittu päiväkirja otti kirjoituksen";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::PaivitysEiMahdollinen);
        }
    }
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    // Nor does the period-wide "****" fill write into it.
    db().Suorita(QStringLiteral("UPDATE pvk02_helmikuu SET Kredit = '' WHERE Rivijarjestys = ?"), {a});
    TaydennaTahdetKokoTilikauteen(istunto());
    EXPECT_EQ(LueRivi(istunto(), a)[kKredit].toString(), QString());
    EXPECT_FALSE(VaihdaPaivakirjanLukitus());
    LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 101.0);
}

}  // namespace
