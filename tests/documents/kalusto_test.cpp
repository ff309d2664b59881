// The fixed-asset schedule: the account ranges, the candidate rows and the
// figures, which tie to the chart's closing balances whatever is marked.
#include "../statements/tp_apu.h"
#include "common/globals.h"
#include "common/sentit.h"
#include "documents/frmKalusto.h"
#include "documents/kalusto.h"
#include "documents/kalustotuloste.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "journal/saldot.h"
#include "journal/tilinsaldot.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "pvkrivi_apu.h"
#include "skripti.h"
#include "support/tiedostoapu.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(Kalusto, Tilivalit)
{
    const auto v = LuoTilivaliTaulukkoKalusto(QStringLiteral("1120-1122,1125, 1127-1129"));
    ASSERT_TRUE(v);
    ASSERT_EQ(v->valit.size(), 3);
    EXPECT_EQ(v->valit[1].eka, QStringLiteral("1125"));
    EXPECT_EQ(v->valit[1].vika, QStringLiteral("1125"));
    for (const char* t : {"1120-", ",1125", "11a2", "1-2-3"})
        EXPECT_FALSE(LuoTilivaliTaulukkoKalusto(QString::fromLatin1(t))) << t;
    // Membership by text, as in the statement frame: the sub-account 11280
    // lies in 1127-1129; 1123 and "****" lie in none of the ranges.
    EXPECT_TRUE(KuuluuTilivaleilleKalusto(QStringLiteral("1121"), *v));
    EXPECT_TRUE(KuuluuTilivaleilleKalusto(QStringLiteral("11280"), *v));
    EXPECT_FALSE(KuuluuTilivaleilleKalusto(QStringLiteral("1123"), *v));
    EXPECT_FALSE(KuuluuTilivaleilleKalusto(QStringLiteral("****"), *v));
    const auto laaja = LuoTilivaliTaulukkoKalusto(QStringLiteral("1000-1499"));
    EXPECT_TRUE(KuuluuTilivaleilleKalusto(QStringLiteral("149"), *laaja));
    EXPECT_TRUE(KuuluuTilivaleilleKalusto(QStringLiteral("11250"), *laaja));
    EXPECT_FALSE(KuuluuTilivaleilleKalusto(QStringLiteral("1500"), *laaja));
    EXPECT_FALSE(KuuluuTilivaleilleKalusto(QStringLiteral("999"), *laaja));
    // The schedule's accounts by number: its leading digits, "****" as 0.
    EXPECT_TRUE(TiliKuuluuKalustoon(QStringLiteral("1121"), *v));
    EXPECT_TRUE(TiliKuuluuKalustoon(QStringLiteral("1129"), *v));
    EXPECT_FALSE(TiliKuuluuKalustoon(QStringLiteral("11280"), *v));
    EXPECT_FALSE(TiliKuuluuKalustoon(QStringLiteral("****"), *v));
    EXPECT_FALSE(TiliKuuluuKalustoon(QStringLiteral("149"), *laaja));
    EXPECT_TRUE(TiliKuuluuKalustoon(QStringLiteral("1499"), *laaja));
    EXPECT_TRUE(TiliKuuluuKalustoon(QStringLiteral("****"), *LuoTilivaliTaulukkoKalusto(QStringLiteral("0-99"))));
}

// Chart accounts and journal rows belong to the ranges by number; only the
// way a marked depreciation row goes is decided on its debit compared as
// text. Each case is one period (opening balances in the chart, one
// journal), its figures worked out by hand.
TEST(Kalusto, TilitLuvuinPoistonSuuntaTekstina)
{
    struct Tili {
        const char* nro;
        qint64 avausDebet;
    };
    struct Vienti {
        int nro;
        const char* debet;
        const char* kredit;
        double summa;
        bool poisto;   // marked as depreciation
    };
    struct Tapaus {
        const char* nimi;
        const char* valit;
        std::vector<Tili> tilit;
        std::vector<Vienti> viennit;
        size_t ehdokkaita;
        qint64 S, L, V, P, M;
    } tapaukset[] = {
        // 1500 lies in both ranges and counts once; 15609 is past 1999.
        // S 1 000,00. Additions: row 1, 200,00 (once). Disposals: rows 3
        // and 4, both marked, 0,00. Depreciation: row 3 +100,00; row 4's
        // debit "15609" lies between "1500" and "1999" as text, so it added
        // to the assets: -40,00; P 60,00. H 1 200,00, M 1 140,00. Offered:
        // the rows of 1500 (4, 3, 1).
        {"viisinumeroinen tili", "1500-1999,1500", {{"1500", 100000}, {"15609", 50000}, {"2870", 0}, {"6800", 0}},
         {{1, "1500", "2870", 200, false}, {2, "15609", "2870", 300, false},
          {3, "6800", "1500", 100, true}, {4, "15609", "1500", 40, true}},
         3, 100000, 20000, 0, 6000, 114000},
        // 130 lies below 1000. S 800,00; additions row 1, 100,00; disposals
        // row 4, marked, 0,00; P +25,00. H 900,00, M 875,00. Offered: the
        // rows of 1000 (4, 1).
        {"kolminumeroinen tili", "1000-1499", {{"1000", 80000}, {"130", 5000}, {"1910", 0}, {"7000", 0}},
         {{1, "1000", "1910", 100, false}, {2, "130", "1910", 30, false}, {3, "1910", "130", 10, false},
          {4, "7000", "1000", 25, true}},
         2, 80000, 10000, 0, 2500, 87500},
        // "****" reads as 0, inside 0-1099. S 400,00 (1000). Additions: rows
        // 1 and 2, 240,00. Disposals: rows 2 and 3, row 3 marked: 120,00.
        // P +50,00. H 400 + 240 - 120 = 520,00, M 470,00. Offered: the rows
        // of 1000 (3, 2).
        {"tahdet", "0-1099", {{"1000", 40000}, {"1910", 0}, {"6800", 0}},
         {{1, "****", "1910", 120, false}, {2, "1000", "****", 120, false}, {3, "6800", "1000", 50, true}},
         2, 40000, 24000, 12000, 5000, 47000},
        // Row 1 runs between the two listed accounts and is offered once.
        // S 900,00. Additions: rows 1 and 3, row 1 marked: 100,00.
        // Disposals: rows 1 and 2, both marked: 0,00. P: row 1's debit is
        // in the ranges, -200,00; row 2 +40,00; P -160,00. H 1 000,00,
        // M 1 160,00.
        {"kahden tilin valinen poisto", "1100-1199", {{"1100", 60000}, {"1150", 30000}, {"1910", 0}, {"6800", 0}},
         {{1, "1150", "1100", 200, true}, {2, "6800", "1150", 40, true}, {3, "1100", "1910", 100, false}},
         3, 90000, 10000, 0, -16000, 116000},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        TpKirjanpito kp{0};
        for (const Tili& tili : t.tilit) kp.Kirjaa(QString::fromLatin1(tili.nro), 0, tili.avausDebet, 0);
        kp.suljeDb();
        Kirjanpitoistunto istunto(kp.tietokantaPolku());
        AsetaAvoinIstunto(&istunto);
        paivakirjat::Luo(istunto, QStringLiteral("pvk01_a"));
        std::vector<PvkRivi> rivit;
        for (const Vienti& v : t.viennit)
            rivit.push_back(Rivi(v.nro, QString(), QString::fromLatin1(v.debet), QString::fromLatin1(v.kredit), v.summa));
        LisaaRivitLoppuun(istunto, rivit);
        istunto.db().Suorita(QStringLiteral("DELETE FROM pvk01_a WHERE Debet IS NULL"));
        const auto valit = *LuoTilivaliTaulukkoKalusto(QString::fromLatin1(t.valit));
        const std::vector<KalustoRivi> ehdokkaat = EtsiKalustonPoistot(istunto.db(), valit, false);
        EXPECT_EQ(ehdokkaat.size(), t.ehdokkaita);
        std::vector<KalustoRivi> merkityt;
        for (const KalustoRivi& r : ehdokkaat)
            for (const Vienti& v : t.viennit)
                if (v.poisto && r.rivi[kTositenumero].toInt() == v.nro) merkityt.push_back(r);
        const KalustoLuvut l = KalustoTaseErittely(istunto.db(), valit, false, merkityt);
        EXPECT_FALSE(l.loytymaton);
        EXPECT_EQ(l.S, t.S);
        EXPECT_EQ(l.L, t.L);
        EXPECT_EQ(l.V, t.V);
        EXPECT_EQ(l.P, t.P);
        EXPECT_EQ(l.M, t.M);
        EXPECT_EQ(l.H, t.S + t.L - t.V);
        AsetaAvoinIstunto(nullptr);
    }
}

namespace {

class KalustoTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"1120", "1125", "1129", "11250", "1910", "7000"}) kp.Kirjaa(QString::fromLatin1(t), 0, 0, 0);
        kp.Kirjaa(QStringLiteral("1120"), 0, 100000, 0);
        kp.Kirjaa(QStringLiteral("1910"), 0, 0, 100000);
        kp.suljeDb();
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto_.get());
        auto r = [](int nro, const char* d, const char* k, double s) {
            return Rivi(nro, QString(), QString::fromLatin1(d), QString::fromLatin1(k), s);
        };
        const std::vector<std::pair<const char*, std::vector<PvkRivi>>> pvkt = {
            {"pvk01_a", {r(1, "1120", "1910", 500), r(2, "7000", "1120", 100)}},
            {"pvk02_b", {r(3, "1910", "1125", 50), r(4, "7000", "1125", 20), r(5, "11250", "1910", 30)}},
            {"pvk03_c", {r(6, "1120", "1910", 500), r(6, "1120", "1910", 500)}},
        };
        for (const auto& [nimi, rivit] : pvkt) {
            paivakirjat::Luo(*istunto_, QString::fromLatin1(nimi));
            LisaaRivitLoppuun(*istunto_, rivit);
            istunto_->db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Debet IS NULL").arg(QString::fromLatin1(nimi)));
        }
    }
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // The chart's closing balances of the accounts 1120-1129 (by number, so
    // without 11250).
    qint64 Loppusaldot()
    {
        QString sql = QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit");
        for (int m = 1; m <= 3; ++m)
            sql += QStringLiteral(", \"%1\", \"%2\"").arg(saldokentat::DebetNimi(m), saldokentat::KreditNimi(m));
        qint64 s = 0;
        for (const QVariantList& r : istunto_->db().Rivit(
                 sql + QStringLiteral(" FROM Tilikartta WHERE Tilinumero IN ('1120', '1125', '1129')")))
            for (int i = 0; i < r.size(); ++i) s += (i % 2 ? -1 : 1) * SentitKaksDes(SoluEuroina(r[i]));
        return s;
    }
    TpKirjanpito kp{0};
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};

}  // namespace

TEST_F(KalustoTesti, MenojaannosTasmaaLoppusaldoihin)
{
    ASSERT_EQ(Loppusaldot(), 233000);
    for (const char* teksti : {"1120-1129", "1120-1129,1125"}) {
        const auto valit = *LuoTilivaliTaulukkoKalusto(QString::fromLatin1(teksti));
        for (bool pvkAvaus : {false, true}) {
            const std::vector<KalustoRivi> ehdokkaat = EtsiKalustonPoistot(istunto_->db(), valit, pvkAvaus);
            // Each row once, newest first; 11250 is outside the range.
            EXPECT_EQ(ehdokkaat.size(), pvkAvaus ? 4u : 6u) << teksti;
            std::vector<std::vector<KalustoRivi>> merkinnat = {{}};
            std::vector<KalustoRivi> poistot, yksi;
            for (const KalustoRivi& r : ehdokkaat) {
                if (r.rivi[kDebet].toString() == QLatin1String("7000")) poistot.push_back(r);
                if (r.rivi[kTositenumero].toInt() == 6 && yksi.empty()) yksi.push_back(r);
            }
            merkinnat.push_back(poistot);
            merkinnat.push_back(yksi);
            for (const auto& m : merkinnat) {
                const KalustoLuvut l = KalustoTaseErittely(istunto_->db(), valit, pvkAvaus, m);
                EXPECT_FALSE(l.loytymaton);
                EXPECT_EQ(l.H, l.S + l.L - l.V);
                EXPECT_EQ(l.M, l.H - l.P);
                EXPECT_EQ(l.M, 233000) << teksti << " " << pvkAvaus << " " << m.size();
            }
            // One of two identical rows marked: the other stays among the additions.
            const KalustoLuvut l = KalustoTaseErittely(istunto_->db(), valit, pvkAvaus, yksi);
            EXPECT_EQ(l.P, -50000);
            EXPECT_EQ(l.lisaykset.size(), pvkAvaus ? 1u : 2u);
        }
    }
}

TEST(Kalusto, AlatilinPoistoriviLaskeeMenojaannosta)
{
    // 1120 opens at 1 000,00; the sub-account 11250 lies in 1120-1129 by
    // text. Both rows marked: the one whose debit is 11250 adds to the
    // assets (P - 100), the other takes from them (P + 50).
    TpKirjanpito kp{0};
    for (const char* t : {"1120", "11250", "6800"}) kp.Kirjaa(QString::fromLatin1(t), 0, 0, 0);
    kp.Kirjaa(QStringLiteral("1120"), 0, 100000, 0);
    kp.suljeDb();
    Kirjanpitoistunto istunto(kp.tietokantaPolku());
    AsetaAvoinIstunto(&istunto);
    paivakirjat::Luo(istunto, QStringLiteral("pvk01_a"));
    LisaaRivitLoppuun(istunto, {Rivi(1, QString(), QStringLiteral("11250"), QStringLiteral("1120"), 100),
                                Rivi(2, QString(), QStringLiteral("6800"), QStringLiteral("1120"), 50)});
    istunto.db().Suorita(QStringLiteral("DELETE FROM pvk01_a WHERE Debet IS NULL"));
    const auto valit = *LuoTilivaliTaulukkoKalusto(QStringLiteral("1120-1129"));
    const std::vector<KalustoRivi> ehdokkaat = EtsiKalustonPoistot(istunto.db(), valit, false);
    ASSERT_EQ(ehdokkaat.size(), 2u);
    const KalustoLuvut l = KalustoTaseErittely(istunto.db(), valit, false, ehdokkaat);
    EXPECT_FALSE(l.loytymaton);
    EXPECT_EQ(l.S, 100000);
    EXPECT_EQ(l.P, -5000);
    EXPECT_EQ(l.M, 105000);
    AsetaAvoinIstunto(nullptr);
}

// The candidates go range by range in the order the ranges are listed (inside
// a range in chart order), an account of two ranges under the first only.
TEST(Kalusto, EhdokkaatValiKerrallaanLuettelonJarjestyksessa)
{
    TpKirjanpito kp{0};
    for (const char* t : {"1030", "1062", "1161", "1470", "1847", "6800"}) kp.Kirjaa(QString::fromLatin1(t), 0, 0, 0);
    kp.suljeDb();
    Kirjanpitoistunto istunto(kp.tietokantaPolku());
    AsetaAvoinIstunto(&istunto);
    paivakirjat::Luo(istunto, QStringLiteral("pvk01_a"));
    LisaaRivitLoppuun(istunto, {Rivi(1, QString(), QStringLiteral("6800"), QStringLiteral("1030"), 10),
                                Rivi(2, QString(), QStringLiteral("6800"), QStringLiteral("1847"), 20),
                                Rivi(3, QString(), QStringLiteral("6800"), QStringLiteral("1161"), 30),
                                Rivi(4, QString(), QStringLiteral("6800"), QStringLiteral("1470"), 40),
                                Rivi(5, QString(), QStringLiteral("6800"), QStringLiteral("1062"), 50)});
    istunto.db().Suorita(QStringLiteral("DELETE FROM pvk01_a WHERE Debet IS NULL"));
    const auto valit = *LuoTilivaliTaulukkoKalusto(QStringLiteral("1500-1999,1000-1499,1100-1199"));
    int tileja = 0;
    QStringList tilit;
    for (const KalustoRivi& r : EtsiKalustonPoistot(istunto.db(), valit, false, &tileja))
        tilit << r.rivi[kKredit].toString();
    EXPECT_EQ(tilit, QStringList({"1847", "1030", "1062", "1161", "1470"}));
    EXPECT_EQ(tileja, 5);
    AsetaAvoinIstunto(nullptr);
}

TEST_F(KalustoTesti, RuututekstiJaTyhjaValinta)
{
    int tileja = -1;
    const auto valit = *LuoTilivaliTaulukkoKalusto(QStringLiteral("5000-5999"));
    EXPECT_TRUE(EtsiKalustonPoistot(istunto_->db(), valit, false, &tileja).empty());
    EXPECT_EQ(tileja, 0);
    // A negative addition total still lists its rows.
    KalustoLuvut l;
    PvkRivi r = Rivi(9, QString(), QStringLiteral("1120"), QStringLiteral("1910"), -5.5, QStringLiteral("Hyvitys"));
    l.lisaykset = {r};
    l.L = -550;
    l.S = l.H = l.M = -550;
    PvkSarakkeet s;
    for (int i = 0; i < int(s.size()); ++i) s[size_t(i)] = {i != kSelite2 && i != kTunniste, 1200};  // 13 characters
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gTilikaudenNimi = QStringLiteral("2026");
    const QString t = KalustoRuututeksti(l, QStringLiteral("Koneet"), QStringLiteral("1120"),
                                         QStringLiteral("Koneet ja kalusto"), s, QLatin1Char(','));
    const QStringList rivit = t.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rivit.mid(0, 4).join(QLatin1Char('|')).toStdString(),
              "Testi Oy|Tilikausi:  2026|Koneet|Tili:  1120  Koneet ja kalusto");
    EXPECT_TRUE(rivit.contains(QStringLiteral("Lisäykset")));
    EXPECT_TRUE(t.contains(QStringLiteral("Hyvitys")));
    EXPECT_TRUE(t.contains(QStringLiteral("-5,50")));
    EXPECT_TRUE(rivit.contains(QStringLiteral("Alkusaldo") + QString(31 + 15, QLatin1Char(' ')) + QStringLiteral("-5,50")));
    EXPECT_FALSE(rivit.contains(QStringLiteral("Vähennykset")));
}

TEST_F(KalustoTesti, IkkunaHakeeEnnenLaskentaa)
{
    gTyoKansio = kp.yritysKansio();
    frmKalusto w;
    {
        // A range text that does not parse: the message, no search.
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tilinumerot-kohdassa on virhe: 1120-"));
        w.txtTilinumero->setText(QStringLiteral("1120-"));
        EXPECT_FALSE(w.EtsiPoistot());
    }
    {
        // OK before a search searches first and leaves the marking to the user.
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Etsitään vielä poistotapahtumat"));
        w.txtTilinumero->setText(QStringLiteral("1120-1129"));
        gPeruttu = 1;
        w.cmdOK_Click();
        EXPECT_EQ(gPeruttu, 1);
        EXPECT_EQ(w.grdPoistot->rowCount(), 6);
        // Headed by the journal's captions, not the field names.
        QStringList otsikot;
        for (int c = 0; c < w.grdPoistot->columnCount(); ++c) otsikot << w.grdPoistot->horizontalHeaderItem(c)->text();
        EXPECT_EQ(otsikot, QStringList({"Tosno", "Päivämäärä", "Selite 1", "Debet", "Kredit", "Summa"}));
        // The account columns at half the default width.
        const int oletus = w.grdPoistot->horizontalHeader()->defaultSectionSize();
        for (const int c : {3, 4}) EXPECT_EQ(w.grdPoistot->columnWidth(c), oletus / 2) << otsikot[c].toStdString();
    }
    {
        // The depreciation rows marked: the text for the viewer.
        JarjestelmanTallennin t;
        JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&t);
        for (int i = 0; i < int(w.Ehdokkaat().size()); ++i)
            if (w.Ehdokkaat()[size_t(i)].rivi[kDebet].toString() == QLatin1String("7000")) w.grdPoistot->selectionModel()->select(
                    w.grdPoistot->model()->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        SkriptatutVastaukset s;
        w.cmdOK_Click();
        AsetaJarjestelmanTallennin(ennen);
        const QString teksti = LueTeksti(UusinTyotiedosto(kp.yritysKansio(), QStringLiteral("~kalruu.tmp")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Poisto") + QString(34, QLatin1Char(' ')) + QString(14, QLatin1Char(' ')) +
                                    QStringLiteral("120,00")))
            << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QStringLiteral("Menojäännös")));
        EXPECT_TRUE(QFile::exists(KalustoTiedosto()));
    }
}

TEST_F(KalustoTesti, PaperillaSivunvaihtoRivienKeskella)
{
    KalustoLuvut l;
    for (int i = 1; i <= 90; ++i)
        l.lisaykset.push_back(Rivi(i, QString(), QStringLiteral("1120"), QStringLiteral("1910"), -1.0,
                                   QStringLiteral("Hyvitys %1").arg(i)));
    l.L = -9000;
    l.S = l.H = l.M = -9000;
    PvkSarakkeet s;
    for (int i = 0; i < int(s.size()); ++i) s[size_t(i)] = {i != kSelite2 && i != kTunniste, 1200};
    gYrityksenNimi = QStringLiteral("Testi Oy");
    Tallennin& rec = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    SkriptatutVastaukset v;
    ASSERT_TRUE(fe_AloitaTulostus());
    KalustoPaperille(l, QStringLiteral("Koneet"), QStringLiteral("1120-1129"), std::nullopt, s);
    gEiTulostinKysymysta = 0;
    EXPECT_FALSE(Printer().TyoAuki());
    const QString d = rec.Vedos();
    // Every page starts with the full header; the negative total's rows print.
    const int sivuja = int(rec.Sivut().size());
    EXPECT_GE(sivuja, 2);
    EXPECT_EQ(d.count(QStringLiteral("\"Tilit:  1120-1129\"")), sivuja);
    EXPECT_TRUE(d.contains(QStringLiteral("Times New Roman 12 \"90\"")));
    EXPECT_TRUE(d.contains(QStringLiteral("\"Menojäännös\"")));
    EXPECT_TRUE(d.contains(QStringLiteral("\"-90,00\"")));
    // The header of a continuation page is the first page's: the same
    // fonts at the same places, and the title ends above the "Tilit:" line.
    const QList<TallennettuSivu> sivut = rec.Sivut();
    auto otsake = [](const TallennettuSivu& sivu) {
        QStringList o;
        for (const TallennettuTeksti& t : sivu.tekstit) {
            if (t.teksti != QStringLiteral("Testi Oy") && t.teksti != QStringLiteral("Koneet") &&
                !t.teksti.startsWith(QStringLiteral("Tilikausi:")) && !t.teksti.startsWith(QStringLiteral("Tilit:")))
                continue;
            o << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(t.teksti, t.kirjasin.nimi)
                     .arg(t.kirjasin.koko)
                     .arg(int(t.kirjasin.lihava))
                     .arg(t.y, 0, 'f', 2);
        }
        return o;
    };
    for (int i = 0; i < int(sivut.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(otsake(sivut[i]), otsake(sivut[0]));
        double otsikonAla = -1, tilit = -1;
        for (const TallennettuTeksti& t : sivut[i].tekstit) {
            if (t.teksti == QStringLiteral("Koneet")) otsikonAla = t.y + t.kirjasin.koko * 1.2 / 72 * 2.54;
            if (t.teksti.startsWith(QStringLiteral("Tilit:"))) tilit = t.y;
        }
        ASSERT_GT(otsikonAla, 0);
        EXPECT_LE(otsikonAla, tilit + 1e-9);
    }
    AsetaTulostin(nullptr);
}

// At the size the window opens at, a screenful of candidates shows every
// column without sideways scrolling, the number, the date and the amount
// whole.
TEST(Kalusto, EhdokkaidenSarakkeetMahtuvatIkkunaan)
{
    frmKalusto w;
    QTableWidget* g = w.grdPoistot;
    const char* const rivi[] = {"1234", "31.12.2026", "Koneiden ja kaluston poisto", "6810", "1120", "1 234 567,89"};
    g->setRowCount(40);
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 6; ++c) g->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rivi[c])));
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(g->verticalScrollBar()->isVisible());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << w.width();
    for (int c = 0; c < 6; ++c) {
        EXPECT_GE(g->columnViewportPosition(c), 0) << c;
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << c << " " << w.width();
    }
    for (const int c : {0, 1, 5}) {
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << c;
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(QString::fromUtf8(rivi[c])) + 6) << c;
    }
}
