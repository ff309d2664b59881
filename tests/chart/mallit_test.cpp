// The model charts and frames the program ships: each pair reads without a
// refusal, its VAT codes pass the check against its own rates, every account
// lies in exactly one frame row, the frame passes the frame check and meets
// what the statement engine needs, and both files come back byte for byte
// through the program's writers.
#include "runko_apu.h"

#include "chart/alvkoodi.h"
#include "chart/dostilikartta.h"
#include "chart/ristiintarkistus.h"
#include "chart/runkosaannot.h"
#include "chart/runkotiedosto.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>

namespace {
struct Malli {
    const char* kartta;
    const char* runko;
    bool verot;   // the chart has VAT codes
};
const Malli kMallit[] = {{"oytk26.tka", "oy26.wtr", true},  {"lhtk26.tka", "lh26.wtr", true},
                         {"aytk26.tka", "ay26.wtr", true},  {"kytk26.tka", "ky26.wtr", true},
                         {"yhtk26.tka", "yh26.wtr", true},  {"astk26.tka", "as26.wtr", false}};

bool onTili(const RunkoRivi& r) { return r.Kerroin == QStringLiteral("1") || r.Kerroin == QStringLiteral("-1"); }
}  // namespace

class MallitTesti : public TkaTesti {};

TEST_F(MallitTesti, ToimitetutMallitKelpaavat)
{
    for (const Malli& m : kMallit) {
        SCOPED_TRACE(m.kartta);
        const QString tka = QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.kartta);
        const QString wtr = QStringLiteral(TAMLOR_LAHDE_DATA) + QString::fromLatin1(m.runko);

        // The chart: read, stored, its codes checked, written back.
        const QByteArray tavut = LueTavut(tka);
        const Tilikarttatiedosto kartta = JasennaTilikarttatiedosto(tavut, TkaOemKoodisivu());
        ASSERT_FALSE(kartta.tilit.isEmpty());
        EXPECT_TRUE(TkaTuplanumerot(kartta).isEmpty());
        EXPECT_TRUE(TkaMenetykset(kartta).isEmpty());
        for (const TkaTili& t : kartta.tilit) {
            EXPECT_EQ(t.numero.size(), 4) << t.numero.toStdString();
            EXPECT_LE(t.nimi.size(), 30);
        }
        const QString kanta = kp.polku(QStringLiteral("malli.kpt"));
        QFile::remove(kanta);
        {
            auto d = Tietokanta::Luo(kanta);
            tilikausikanta::LuoTilikartta(*d);
            tilikausikanta::LuoALVkannat(*d);
            Tapahtuma t(*d);
            KorvaaTilikartta(*d, kartta);
            t.Vahvista();
            bool koodeja = false;
            for (const TkaTili& t : kartta.tilit) {
                koodeja = koodeja || !t.alvtunnus.isEmpty();
                EXPECT_EQ(ALVkoodinVirheet(*d, t.alvtunnus), QString()) << t.numero.toStdString();
            }
            EXPECT_EQ(koodeja, m.verot);
            EXPECT_EQ(TilikarttatiedostonTavut(LueTilikarttaTietokannasta(*d), TkaOemKoodisivu()), tavut);
        }

        // The frame: read, every account in one row, written back.
        const RunkotiedostonSisalto s = LueRunkotiedosto(wtr);
        ASSERT_FALSE(s.kesken);
        ASSERT_EQ(s.rivit.size(), kRunkotiedostonRivit);
        bool huomautus = false;
        const QString kopio = kp.polku(QStringLiteral("malli.wtr"));
        KirjoitaRivit(kopio, RunkotiedostonRivit(s.rivit, true, huomautus));
        EXPECT_FALSE(huomautus);
        EXPECT_EQ(LueTavut(kopio), LueTavut(wtr));
        QList<Karttatili> tilit;
        for (const TkaTili& t : kartta.tilit) tilit.append({t.numero, t.alvtunnus, t.nimi});
        for (const TarkistusTili& t : LaskeRunkoosumat(tilit, s.rivit))
            EXPECT_EQ(t.osumia, 1) << t.numero.toStdString();

        // The frame check finds nothing.
        int riveja = 0;
        for (int i = 0; i < s.rivit.size(); ++i)
            if (!s.rivit[i].Tyhja()) riveja = i + 1;
        Runkoon(s.rivit.mid(0, riveja));
        EXPECT_EQ(TarkistaTilirunko(riveja), 0);

        // What the statement engine needs: income statement, "tase alkaa"
        // (the balance sheet's own period heading from the page break on),
        // a page break and "nollaus" (the statement document splits at the
        // page break),
        // assets ending in VASTAAVAA YHTEENSÄ, "nollaus", liabilities ending
        // in VASTATTAVAA YHTEENSÄ; the result computed at the end of the
        // income statement and shown in the equity.
        QList<int> nollaukset;
        for (int i = 0; i < riveja; ++i)
            if (s.rivit[i].Kerroin == QStringLiteral("nollaus")) nollaukset << i;
        ASSERT_EQ(nollaukset.size(), 2);
        const int n1 = nollaukset[0], n2 = nollaukset[1];
        ASSERT_GE(n1, 3);
        EXPECT_EQ(s.rivit[n1 - 1].Kerroin, QStringLiteral("sivunvaihto"));
        EXPECT_EQ(s.rivit[n1 - 2].Kerroin, QStringLiteral("tase alkaa"));
        EXPECT_TRUE(s.rivit[n1 - 2].Teksti.isEmpty());
        int taseAlkaa = 0;
        for (int i = 0; i < riveja; ++i) taseAlkaa += s.rivit[i].Kerroin == QStringLiteral("tase alkaa");
        EXPECT_EQ(taseAlkaa, 1);
        const RunkoRivi& tulos = s.rivit[n1 - 3];
        EXPECT_EQ(tulos.Kerroin, QStringLiteral("laske voitto/tappio"));
        EXPECT_EQ(tahtienMaara(tulos.Teksti), 2);
        const RunkoRivi& vastaavaa = s.rivit[n2 - 1];
        EXPECT_EQ(vastaavaa.Teksti, QStringLiteral("**VASTAAVAA YHTEENSÄ"));
        EXPECT_EQ(vastaavaa.Kerroin, QStringLiteral("summa"));
        const RunkoRivi& vastattavaa = s.rivit[riveja - 1];
        EXPECT_EQ(vastattavaa.Teksti, QStringLiteral("**VASTATTAVAA YHTEENSÄ"));
        EXPECT_EQ(vastattavaa.Kerroin, QStringLiteral("summa"));
        int naytetaan = 0;
        for (int i = 0; i < riveja; ++i) {
            const RunkoRivi& r = s.rivit[i];
            SCOPED_TRACE(r.Teksti.toStdString());
            if (!r.Kerroin.isEmpty() && r.Kerroin != QStringLiteral("nollaus") &&
                r.Kerroin != QStringLiteral("sivunvaihto") && r.Kerroin != QStringLiteral("lohko alkaa") &&
                r.Kerroin != QStringLiteral("tase alkaa")) {
                EXPECT_GE(tahtienMaara(r.Teksti), 2);
            }
            if (r.Kerroin == QStringLiteral("summa") || r.Kerroin == QStringLiteral("laske voitto/tappio")) {
                EXPECT_EQ(tahtienMaara(r.Teksti), 2);
            }
            if (r.Kerroin == QStringLiteral("näytä voitto/tappio")) {
                ++naytetaan;
                EXPECT_GT(i, n2);
            }
            if (onTili(r)) {
                EXPECT_FALSE(r.pieninTili.isEmpty());
                EXPECT_EQ(r.Kerroin, (i > n1 && i < n2) ? QStringLiteral("1") : QStringLiteral("-1"));
            }
        }
        EXPECT_EQ(naytetaan, 1);
    }
}
