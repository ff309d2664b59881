// The ledgers' first page read by account through the journal's account
// indexes, the rest from one ordered read of the journal: whatever line the
// page ends on, the listing is the one the whole read alone writes. The
// fixture holds what the two ways could part on: a row under both its
// accounts, a row with one account on both sides (once), accounts without
// rows and rows of accounts outside the chart, a number listed twice in the
// chart, a side differing from an account only in letter case, sides stored
// with blanks around the account, a Null side.
#include "journal/pvk_apu.h"

#include "common/globals.h"
#include "journal/saldopaivitys.h"
#include "ledger/paakirjateksti.h"
#include "journal/pvkpaloittain.h"
#include "ledger/tapjakso.h"
#include "ledger/tilinrivihaku.h"
#include "ledger/vuodenpkteksti.h"
#include "output/ruutuajo.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvksarakkeet.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

class TilinRivihakuTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        Tilit({QStringLiteral("1000"), QStringLiteral("1910"), QStringLiteral("2000"), QStringLiteral("3000"),
               QStringLiteral("4000"), QStringLiteral("5000"), QStringLiteral("A100")});
        taulu = UusiPvk(QStringLiteral("tammikuu"));
        Tietokanta& d = db();
        // "3000" once more, stored with a blank after it.
        d.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('3000 ', 'Toinen 3000')"));
        d.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 1"));
        const struct {
            const char* debet;
            const char* kredit;
        } rivit[] = {
            {"1910", "3000"},  {"3000", "3000"}, {"2000", " 4000"}, {"1910", "9999"}, {"a100", "1910"},
            {"A100", "2000"},  {"1910", "1910"}, {"5000 ", "1910"}, {"1910", nullptr}, {"3000", "1910"},
            {"1910", "2000"},  {"2000", "1910"}, {"1910", "A100"},  {"4000", "3000"},  {"1910", "3000"},
        };
        // Each three times in January, each second one once in February.
        const QString helmi = UusiPvk(QStringLiteral("helmikuu"));
        int n = 0;
        for (const QString& kuu : {taulu, helmi})
            for (size_t i = 0; i < std::size(rivit); ++i)
                for (int kierros = 0; kierros < (kuu == taulu ? 3 : int(i % 2)); ++kierros, ++n)
                    d.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, "
                                             "Rivijarjestys) VALUES (?, '1.1.2026', ?, ?, ?, ?, ?)")
                                  .arg(Lainaa(kuu)),
                              {n + 1, QStringLiteral("Rivi %1").arg(n), QString::fromLatin1(rivit[i].debet),
                               rivit[i].kredit ? QVariant(QString::fromLatin1(rivit[i].kredit)) : QVariant(),
                               1.25 * (n + 1), d.SeuraavaAvain(kuu)});
        saldopaivitys::LaskeKaikki(d);
        istunto().AsetaPvk(taulu);
    }
    QStringList Listaus(qint64 indekseilla)
    {
        QStringList l;
        PaakirjanTekstirivit(db(), PaakirjanLahdeIstunnosta(istunto()), PvkSarakkeetNyt(), false,
                             [&](const QString& r) {
                                 l << r;
                                 return true;
                             },
                             indekseilla);
        return l;
    }
    QStringList Jakso(bool tab, qint64 indekseilla)
    {
        QStringList l;
        VuodenPkTekstirivit(db(), QStringLiteral("kausi.qop"), PvkSarakkeetNyt(), {1, 2, true}, tab,
                            [&](const QString& r) { l << r; }, indekseilla);
        return l;
    }
    QStringList TapJakso(const TapJaksoValinta& v, qint64 indekseilla)
    {
        QStringList l;
        TapJaksoRuuturivit(db(), PvkSarakkeetNyt(), v, {QStringLiteral("Otsikko"), QStringLiteral("tammikuu"),
                                                        QStringLiteral("helmikuu"), true},
                           [&](const QString& r) { l << r; }, indekseilla);
        return l;
    }
    QString taulu;
};

TEST_F(TilinRivihakuTesti, EnsimmainenSivuIndekseistaSamoinKuinKokonaanLuettuna)
{
    ASSERT_TRUE(TilinRivihaku::Kaytettavissa(db(), taulu));
    const QStringList kokonaan = Listaus(0);
    ASSERT_GT(kokonaan.size(), 100);
    // The page ending on every line in turn, and past the end.
    for (qint64 sivu = 1; sivu <= kokonaan.size() + 2; ++sivu) {
        SCOPED_TRACE(sivu);
        ASSERT_EQ(Listaus(sivu), kokonaan);
    }
    // The rows of "1910" as the listing groups them: each once, in order.
    QStringList tilinRivit;
    TilinRivihaku haku(db(), taulu, QStringLiteral("Rivijarjestys, Debet, Kredit, Selite1"), 1, 2, 0);
    EXPECT_TRUE(haku.Suorat(QStringLiteral("1910")));
    EXPECT_FALSE(haku.Suorat(QStringLiteral("4000"))) << "a side stored as \" 4000\"";
    EXPECT_FALSE(haku.Suorat(QStringLiteral("5000"))) << "a side stored as \"5000 \"";
    haku.Kay(QStringLiteral("1910"), 0, true, [&](const Lukija& r, bool debet) {
        tilinRivit << r.Teksti(3) + (debet ? QStringLiteral("+") : QStringLiteral("-"));
        return true;
    });
    const QStringList odotetut{
        "Rivi 0+",  "Rivi 1+",  "Rivi 2+",  "Rivi 9+",  "Rivi 10+", "Rivi 11+", "Rivi 12-", "Rivi 13-",
        "Rivi 14-", "Rivi 18+", "Rivi 19+", "Rivi 20+", "Rivi 21-", "Rivi 22-", "Rivi 23-", "Rivi 24+",
        "Rivi 25+", "Rivi 26+", "Rivi 27-", "Rivi 28-", "Rivi 29-", "Rivi 30+", "Rivi 31+", "Rivi 32+",
        "Rivi 33-", "Rivi 34-", "Rivi 35-", "Rivi 36+", "Rivi 37+", "Rivi 38+", "Rivi 42+", "Rivi 43+",
        "Rivi 44+"};
    EXPECT_EQ(tilinRivit, odotetut);
}

TEST_F(TilinRivihakuTesti, JaksonPaakirjaIndekseistaSamoinKuinKokonaanLuettuna)
{
    for (const bool tab : {false, true}) {
        SCOPED_TRACE(tab);
        const QStringList kokonaan = Jakso(tab, 0);
        ASSERT_GT(kokonaan.size(), 100);
        for (qint64 sivu = 1; sivu <= kokonaan.size() + 2; ++sivu) {
            SCOPED_TRACE(sivu);
            ASSERT_EQ(Jakso(tab, sivu), kokonaan);
        }
    }
}

TEST_F(TilinRivihakuTesti, TilinTapahtumatIndekseistaSamoinKuinKokonaanLuettuna)
{
    TapJaksoValinta kaikki{QStringLiteral("1000-9999"), 1, 2, true, true};
    // Only rows marked "3" in the row text ("Rivi 3", "Rivi 13", ...).
    TapJaksoValinta merkityt{QStringLiteral("1000-5000"), 1, 2};
    merkityt.merkinta = TapMerkinta{kSelite1, QStringLiteral("3")};
    for (const TapJaksoValinta& v : {kaikki, merkityt}) {
        SCOPED_TRACE(v.merkinta.has_value());
        const QStringList kokonaan = TapJakso(v, 0);
        ASSERT_GT(kokonaan.size(), 30);
        for (qint64 sivu = 1; sivu <= kokonaan.size() + 2; ++sivu) {
            SCOPED_TRACE(sivu);
            ASSERT_EQ(TapJakso(v, sivu), kokonaan);
        }
    }
}

// The window closed while the first page is being written from the indexes:
// the worker ends, and neither the listing nor a work file stays.
TEST_F(TilinRivihakuTesti, PysaytysEnsimmaisellaSivullaEiJataMitaan)
{
    const QString kansio = kp.polku(QStringLiteral("ajo"));
    ASSERT_TRUE(QDir().mkpath(kansio));
    const QString polku = kansio + QStringLiteral("/ruutu.tmp");
    const RuudunTavukirjoittaja paakirja = PaakirjaTasaKirjoittaja(istunto(), PvkSarakkeetNyt());
    std::atomic<Ruutuajo*> ajo{nullptr};
    std::atomic<bool> kohdassa{false};
    const RuudunTavukirjoittaja kirjoita = [&](Tietokanta& d, const Ruuturivi& rivi, const Ruututavut& tavut) {
        qint64 n = 0;
        return paakirja(
            d,
            [&](const QString& r) {
                if (++n == 12) {
                    kohdassa = true;
                    while (!ajo.load() || !ajo.load()->Pysaytetty())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return rivi(r);
            },
            tavut);
    };
    {
        Ruutuajo a(kp.tietokantaPolku(), polku, kirjoita, {1, QString(), QStringLiteral("testi")});
        ajo = &a;
        while (!kohdassa) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        a.Pysayta();
        EXPECT_TRUE(a.Pysaytetty());
        EXPECT_FALSE(a.Kokonaan());
    }
    EXPECT_TRUE(QDir(kansio).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(kp.yritysKansio()).entryList({QStringLiteral("~*")}, QDir::Files).isEmpty());
}

// The rest of a ledger reads its journal in slices of the order key, each a
// statement of its own: whatever the slice, every row comes once, in order,
// across gaps in the keys, in one statement per slice begun; a row stored
// after the walk began is not read.
TEST_F(TilinRivihakuTesti, JournaaliPaloittainKerranJarjestyksessa)
{
    Tietokanta& d = db();
    // Gaps in the keys.
    d.Suorita(QStringLiteral("DELETE FROM %1 WHERE Rivijarjestys IN (SELECT Rivijarjestys FROM %1 "
                             "ORDER BY Rivijarjestys LIMIT 3 OFFSET 4)").arg(Lainaa(taulu)));
    std::vector<qint64> kaikki;
    for (const QVariantList& r : d.Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1 ORDER BY 1").arg(Lainaa(taulu))))
        kaikki.push_back(r[0].toLongLong());
    const qint64 n = qint64(kaikki.size());
    ASSERT_GT(n, 20);
    for (const qint64 pala : {qint64(1), qint64(2), qint64(7), n - 1, n, n + 1, qint64(1000)}) {
        SCOPED_TRACE(pala);
        PvkPaloittain palat(d, QStringLiteral("Selite1, Rivijarjestys"), taulu, false, int(pala));
        std::vector<qint64> luetut;
        while (palat.Seuraava()) {
            luetut.push_back(palat.Rivi().Kokonaisluku(1));
            // A row stored meanwhile comes after every key there was.
            if (luetut.size() == 5)
                d.Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Debet, Rivijarjestys) VALUES (999, '1910', ?)")
                              .arg(Lainaa(taulu)),
                          {d.SeuraavaAvain(taulu)});
        }
        EXPECT_EQ(luetut, kaikki);
        EXPECT_EQ(palat.Paloja(), (n + pala - 1) / pala);
        d.Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero = 999").arg(Lainaa(taulu)));
    }
    // A last key taken before: the rows up to it, however many came since.
    {
        PvkPaloittain palat(d, QStringLiteral("Rivijarjestys"), taulu, false, 2, kaikki[4]);
        std::vector<qint64> luetut;
        while (palat.Seuraava()) luetut.push_back(palat.Rivi().Kokonaisluku(0));
        EXPECT_EQ(luetut, std::vector<qint64>(kaikki.begin(), kaikki.begin() + 5));
    }
    // An empty journal: nothing, and no statement.
    d.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    PvkPaloittain tyhja(d, QStringLiteral("Rivijarjestys"), taulu, false);
    EXPECT_FALSE(tyhja.Seuraava());
    EXPECT_EQ(tyhja.Paloja(), 0);
}

}  // namespace
