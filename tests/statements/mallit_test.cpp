// The statement of random books over every shipped model chart and frame:
// the balance sheet balances for every month range, the result row equals
// minus the income-statement accounts' debit - credit, the balance sheet's
// result row shows the same text, with and without zero rows removed and
// with the balance sheet first or not.
#include "chart/dostilikartta.h"
#include "chart/runkosaannot.h"
#include "common/sentit.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"
#include "statements/tpmoottori.h"
#include "statements/tpnollarivit.h"
#include "statements/tptarkistus.h"
#include "statements/tptilit.h"
#include "statements/tpsivu.h"
#include "statements/tpteksti.h"
#include "statements/tpvertailusarakkeet.h"
#include "tp_apu.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

struct Malli {
    const char* kartta;
    const char* runko;
};
const Malli kMallit[] = {{"oytk26.tka", "oy26.wtr"}, {"lhtk26.tka", "lh26.wtr"}, {"aytk26.tka", "ay26.wtr"},
                         {"kytk26.tka", "ky26.wtr"}, {"yhtk26.tka", "yh26.wtr"}, {"astk26.tka", "as26.wtr"}};

QByteArray Tavut(const QString& polku)
{
    QFile f(polku);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString Solu(const TpRunko& r, const TpTaulukko& t, const QString& tyyppi, int L)
{
    for (int i = 1; i <= r.R; ++i)
        if (r[i].Kerroin == tyyppi) return t(i, tpSarake(1, L, r.Taso(i)));
    return QStringLiteral("?");
}

TEST(TpMallit, SatunnaisetKirjanpidotTasmaavat)
{
    for (const Malli& m : kMallit) {
        const unsigned siemen = std::random_device{}();
        SCOPED_TRACE(std::string(m.kartta) + " siemen " + std::to_string(siemen));
        std::mt19937 arpa(siemen);
        const int kuukausia = 4;
        TpKirjanpito kp(kuukausia);
        const Tilikarttatiedosto kartta = JasennaTilikarttatiedosto(
            Tavut(QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.kartta)), TkaOemKoodisivu());
        const TpRunko runko0 = LueTpRunko(QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.runko));
        int nollaus = 0;
        for (int i = 1; i <= runko0.R && !nollaus; ++i)
            if (runko0[i].Kerroin.trimmed() == QLatin1String("nollaus")) nollaus = i;
        ASSERT_GT(nollaus, 0);
        // Accounts in the frame, split at the first "nollaus".
        QStringList tase, tulos;
        for (const TkaTili& t : kartta.tilit) {
            for (int i = 1; i <= runko0.R; ++i) {
                const RunkoRivi& r = runko0[i];
                const QString k = r.Kerroin.trimmed();
                if ((k == QLatin1String("1") || k == QLatin1String("-1")) && runko0.Taso(i) >= runko0.Taso(i + 1)
                    && OnTilikentassa(t.numero, JasennaTilikentta(r.pieninTili, r.suurinTili))) {
                    (i < nollaus ? tulos : tase) << t.numero;
                    break;
                }
            }
        }
        ASSERT_FALSE(tase.isEmpty());
        ASSERT_FALSE(tulos.isEmpty());
        // Debit and credit per account and month, in cents.
        QHash<QString, std::vector<std::pair<qint64, qint64>>> liikkeet;
        auto kirjaa = [&](const QStringList& mista, const QStringList& mihin, int kk) {
            const QString d = mista[int(arpa() % mista.size())];
            const QString k = mihin[int(arpa() % mihin.size())];
            const qint64 summa = qint64(arpa() % 10000000) + 1;
            liikkeet[d].resize(kuukausia + 1);
            liikkeet[k].resize(kuukausia + 1);
            liikkeet[d][size_t(kk)].first += summa;
            liikkeet[k][size_t(kk)].second += summa;
        };
        for (int v = 0; v < 20; ++v) kirjaa(tase, tase, 0);
        const QStringList kaikki = tase + tulos;
        for (int kk = 1; kk <= kuukausia; ++kk)
            for (int v = 0; v < 30; ++v) kirjaa(kaikki, kaikki, kk);
        {
            Tapahtuma tx(kp.db());
            for (auto it = liikkeet.begin(); it != liikkeet.end(); ++it)
                for (int kk = 0; kk <= kuukausia; ++kk)
                    kp.Kirjaa(it.key(), kk, it.value()[size_t(kk)].first, it.value()[size_t(kk)].second);
            tx.Vahvista();
        }
        TpTilit tilit = TpTilit::Lataa(kp.db());
        for (int m2 = 0; m2 <= kuukausia; ++m2) {
            SCOPED_TRACE(m2);
            qint64 tuloslaskelma = 0;
            for (const QString& t : tulos)
                for (int kk = 0; kk <= m2 && liikkeet.contains(t); ++kk)
                    tuloslaskelma += liikkeet[t][size_t(kk)].first - liikkeet[t][size_t(kk)].second;
            for (int tapa = 0; tapa < 3; ++tapa) {
                TpRunko r = runko0;
                TpTaulukko t(r.R, r.L - 1);
                ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, 0, m2));
                EXPECT_EQ(SentitTekstista(Solu(r, t, QStringLiteral("laske voitto/tappio"), r.L)), -tuloslaskelma);
                EXPECT_EQ(Solu(r, t, QStringLiteral("näytä voitto/tappio"), r.L),
                          Solu(r, t, QStringLiteral("laske voitto/tappio"), r.L));
                bool taseEnsin = false;
                if (tapa > 0) {
                    TpNollaAsetukset a;
                    a.taseEnsin = taseEnsin = tapa == 2;
                    int R = r.R;
                    PoistaNollarivitTP(r, t, R, r.L, 1, a);
                }
                SkriptatutVastaukset s;
                EXPECT_EQ(VertaaVastaavaaJaVastattavaa(r, t, taseEnsin), 0) << tapa;
            }
        }
    }
}

// Each frame marks its turnover row as the one "vertailusumma" row, a
// two-star row, so the turnover graphs and the percentage columns find it:
// the row's figure is the turnover (the sales accounts' credit) and the
// percentage of turnover reads 100 on it and the share on the other rows.
TEST(TpMallit, LiikevaihtoOnAinoaVertailusumma)
{
    struct Liikevaihto {
        const char* runko;
        const char* rivi;     // the turnover row's text
        const char* myynti;   // an account within it
        const char* kulu;     // an expense account
    } const tapaukset[] = {
        {"oy26.wtr", "**LIIKEVAIHTO", "3000", "4000"},      {"lh26.wtr", "**LIIKEVAIHTO", "3010", "4000"},
        {"ay26.wtr", "**LIIKEVAIHTO", "3050", "4000"},      {"ky26.wtr", "**LIIKEVAIHTO", "3040", "4000"},
        {"as26.wtr", "**LIIKEVAIHTO", "3000", "4500"},      {"yh26.wtr", "**Tuotot yhteensä", "3100", "5000"},
    };
    for (const Liikevaihto& m : tapaukset) {
        SCOPED_TRACE(m.runko);
        TpKirjanpito kp(1);
        kp.Kirjaa(QString::fromLatin1(m.myynti), 1, 0, 80000);
        kp.Kirjaa(QString::fromLatin1(m.kulu), 1, 20000, 0);
        kp.Kirjaa(QStringLiteral("1910"), 1, 60000, 0);
        TpTilit tilit = TpTilit::Lataa(kp.db());
        TpRunko r = LueTpRunko(QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.runko));
        QList<int> rivit;
        for (int i = 1; i <= r.R; ++i)
            if (r[i].Kerroin.trimmed() == QLatin1String("vertailusumma")) rivit << i;
        ASSERT_EQ(rivit.size(), 1);
        const int v = rivit.first();
        EXPECT_EQ(r[v].Teksti.toStdString(), m.rivi);
        EXPECT_EQ(r.Taso(v), 2);
        const int leveys = r.L - 1;
        TpTaulukko t(r.R, 2 * leveys);
        ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, 0, 1));
        EXPECT_EQ(SentitTekstista(t(v, leveys)), 80000);
        SkriptatutVastaukset ui;
        LaskeTpProsLiikevaihdostaMoneenSaraan(r, t, r.R, leveys + 1, 1, r.L);
        EXPECT_TRUE(ui->Tekstit().isEmpty()) << ui->Tekstit().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(SentitTekstista(t(v, 2 * leveys)), 10000);
        // The result, 800,00 - 200,00, is three quarters of the turnover.
        EXPECT_EQ(SentitTekstista(Solu(r, t, QStringLiteral("laske voitto/tappio"), r.L)), 60000);
        int tulos = 0;
        for (int i = 1; i <= r.R && !tulos; ++i)
            if (r[i].Kerroin == QLatin1String("laske voitto/tappio")) tulos = i;
        EXPECT_EQ(SentitTekstista(t(tulos, 2 * leveys)), 7500);
    }
}

// Each frame's balance sheet starts on its own page under the balance-sheet
// heading (the closing date), the income statement under the period's.
TEST(TpMallit, TaseSaaOmanOtsikkonsa)
{
    TpKirjanpito kp(1);
    TpTilit tilit = TpTilit::Lataa(kp.db());
    TpSarakeotsikot o;
    o.laji = 1;
    o.paikat = {{true, QStringLiteral("TSL"), QStringLiteral("TASE")}};
    for (const Malli& m : kMallit) {
        SCOPED_TRACE(m.runko);
        TpRunko r = LueTpRunko(QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.runko));
        TpTaulukko t(r.R, r.L - 1);
        ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, 0, 1));
        QStringList otsikot;
        for (const QString& rivi : TpLeikeTabTeksti(r, t, r.R, r.L, 1, o, QLatin1Char(',')).split(QStringLiteral("\r\n"))) {
            const QString s = rivi.trimmed();
            if (s == QLatin1String("TSL") || s == QLatin1String("TASE") || s == QLatin1String("VASTAAVAA"))
                otsikot << s;
        }
        EXPECT_EQ(otsikot.join(QLatin1Char(' ')).toStdString(), "TSL TASE VASTAAVAA");
    }
}

// Inside a block ("lohko alkaa" … "lohko päättyy") every row that takes
// accounts lies below the block's heading, so the zero-row removal takes the
// rows for the heading's contents and not for its total.
TEST(TpMallit, LohkonTilirivitOtsikonAlla)
{
    QStringList rungot = QDir(QStringLiteral(TAMLOR_LAHDE_DATA)).entryList({QStringLiteral("*.wtr")}, QDir::Files);
    ASSERT_FALSE(rungot.isEmpty());
    for (const QString& nimi : rungot) {
        SCOPED_TRACE(nimi.toStdString());
        const TpRunko r = LueTpRunko(QStringLiteral(TAMLOR_LAHDE_DATA) + nimi);
        int otsikko = 0;
        for (int i = 1; i <= r.R; ++i) {
            const QString k = r[i].Kerroin.trimmed();
            if (k == QStringLiteral("lohko alkaa")) {
                otsikko = i;
            } else if (k == QStringLiteral("lohko päättyy")) {
                otsikko = 0;
            } else if (otsikko && !r[i].pieninTili.trimmed().isEmpty()) {
                EXPECT_GT(r.Taso(i), r.Taso(otsikko)) << r[i].Teksti.toStdString() << " / " << r[otsikko].Teksti.toStdString();
            }
        }
    }
}

// The association's operating block keeps its heading whatever its rows
// hold (it is always printed, as its income total is), the heading without
// figures and the rows under it with theirs.
TEST(TpMallit, YhdistyksenVarsinainenToimintaNakyy)
{
    const struct {
        const char* nimi;
        std::vector<std::pair<const char*, qint64>> tuotot;   // credit per account, cents
        std::vector<const char*> rivit;                       // the block's rows shown, in order
    } tapaukset[] = {
        {"tuotto tilillä 3000", {{"3000", 15000}}, {"**VARSINAINEN TOIMINTA#", "***Toiminnan tuotot", "**Tuotot yhteensä", "***Kulut", "****Henkilöstökulut", "**Tuotto-/kulujäämä"}},
        {"tuotto vain tilillä 3100", {{"3100", 15000}}, {"**VARSINAINEN TOIMINTA#", "***Kurssimaksut", "**Tuotot yhteensä", "***Kulut", "****Henkilöstökulut", "**Tuotto-/kulujäämä"}},
        {"ei tuottoja", {}, {"**VARSINAINEN TOIMINTA#", "**Tuotot yhteensä", "***Kulut", "****Henkilöstökulut", "**Tuotto-/kulujäämä"}},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        TpKirjanpito kp(1);
        qint64 tuotot = 0;
        for (const auto& [tili, summa] : c.tuotot) {
            kp.Kirjaa(QString::fromLatin1(tili), 1, 0, summa);
            tuotot += summa;
        }
        kp.Kirjaa(QStringLiteral("5000"), 1, 4000, 0);
        kp.Kirjaa(QStringLiteral("1910"), 1, tuotot > 4000 ? tuotot - 4000 : 0, tuotot > 4000 ? 0 : 4000 - tuotot);
        TpTilit tilit = TpTilit::Lataa(kp.db());
        TpRunko r = LueTpRunko(QStringLiteral(TAMLOR_LAHDE_DATA "yh26.wtr"));
        TpTaulukko t(r.R, r.L - 1);
        ASSERT_TRUE(LaskeTpLuvutMoneenSaraan(r, t, tilit, r.R, r.L, 1, 0, 1));
        int R = r.R;
        PoistaNollarivitTP(r, t, R, r.L, 1, TpNollaAsetukset{});
        std::vector<std::string> rivit;
        bool lohkossa = false;
        for (int i = 1; i <= R; ++i) {
            if (r[i].Teksti == QStringLiteral("**VARSINAINEN TOIMINTA#")) {
                lohkossa = true;
                for (int s = 1; s <= r.L - 1; ++s) EXPECT_EQ(t(i, s), QString()) << "otsikon sarake " << s;
            }
            if (lohkossa) rivit.push_back(r[i].Teksti.toStdString());
            if (r[i].Kerroin.trimmed() == QStringLiteral("lohko päättyy")) lohkossa = false;
            if (r[i].Teksti == QLatin1String("***Toiminnan tuotot") || r[i].Teksti == QLatin1String("***Kurssimaksut")) {
                EXPECT_EQ(SentitTekstista(t(i, tpSarake(1, r.L, 3))), 15000);
            }
        }
        EXPECT_EQ(rivit, std::vector<std::string>(c.rivit.begin(), c.rivit.end()));
    }
}

}  // namespace
