// The found-rows window and its outputs: caption, the jump to the journal
// row, the clipboard text with its length stop, and the paper printout.
#include "hakukirjanpito.h"

#include "common/globals.h"
#include "output/kohteet.h"
#include "output/tulostustyo.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/toiminnot.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "queries/kyselytoiminnot.h"
#include "queries/search/formLoyto.h"
#include "queries/search/loytotulosteet.h"

#include "support/skripti.h"
#include "common/pulmavahti.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QThread>

#include "platform/db/suoramoottori.h"

namespace {

class LoytoTesti : public HakuTesti {
protected:
    void SetUp() override
    {
        HakuTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        for (int i = 0; i < 11; ++i) s[size_t(i)] = {i < 10, 600};
    }
    void TearDown() override
    {
        Unload(QStringLiteral("formLoyto"));
        gYrityksenNimi.clear();
        HakuTesti::TearDown();
    }
    formLoyto* Ikkuna() { return dynamic_cast<formLoyto*>(LadattuIkkuna(QStringLiteral("formLoyto"))); }
    // Until the window's search has ended (shown, stopped or failed).
    static void Odota(formLoyto* w)
    {
        QElapsedTimer kello;
        kello.start();
        while (w->Haussa() && kello.elapsed() < 30000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        ASSERT_FALSE(w->Haussa());
    }
    qint64 Avain(const QString& taulu, int n)
    {
        return db().Arvo(QStringLiteral("SELECT Rivijarjestys FROM %1 ORDER BY Rivijarjestys LIMIT 1 OFFSET %2")
                             .arg(Lainaa(taulu))
                             .arg(n))
            .toLongLong();
    }
    PvkSarakkeet s{};
};

} // namespace

TEST_F(LoytoTesti, IkkunaNayttaaSummanJaHyppaaEnsimmaiseenKaksoseen)
{
    const QString t = QStringLiteral("pvk03_maaliskuu");
    LisaaRivit(db(), t,
               {{1, "1.3.2026", "", "vuokra, maaliskuu", "4000", "1910", 100.0},
                {2, "2.3.2026", "", "muu", "4000", "1910", 5.0},
                {1, "1.3.2026", "", "vuokra, maaliskuu", "4000", "1910", 100.0}});
    LisaaRivit(db(), QStringLiteral("pvk02_helmikuu"), {{1, "1.2.2026", "", "vuokra, helmikuu", "4000", "1910", 7.0}});
    QString saatu;
    AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [&](const QString& a) { saatu = a; });

    NaytaHaku(Hakualue::AvoinPaivakirja, {"Selite1", "vuokra"}, QStringLiteral("Selite1"), QStringLiteral("vuokra"));
    formLoyto* w = Ikkuna();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Löydettiin 2 riviä, rivien yhteissumma 200,00 EUR"));
    EXPECT_FALSE(w->gridLoyto->AllowUpdate());
    // The second found row is the twin of the first: the first one in the journal wins.
    w->Tulos()->MoveLast();
    w->gridLoyto_DblClick();
    EXPECT_EQ(saatu, QString::number(Avain(t, 0)));

    // A row of another journal moves nothing.
    saatu.clear();
    NaytaHaku(Hakualue::KokoTilikausi, {"Selite1", "helmikuu"}, QStringLiteral("Selite1"), QStringLiteral("helmikuu"));
    w = Ikkuna();
    Odota(w);
    ASSERT_NE(w->Tulos(), nullptr);
    w->Tulos()->MoveFirst();
    w->gridLoyto_DblClick();
    EXPECT_TRUE(saatu.isEmpty());

    NaytaHaku(Hakualue::AvoinPaivakirja, {"Selite1", "ei ole"}, QStringLiteral("Selite1"), QStringLiteral("ei ole"));
    EXPECT_EQ(Ikkuna()->windowTitle(), QStringLiteral("Ei löydetty"));
    Ikkuna()->gridLoyto_DblClick();
    EXPECT_TRUE(saatu.isEmpty());
    PoistaToiminto(QStringLiteral("SiirryPaivakirjanRiville"));

    // The account search: totals in the caption, or " (ei löydetty)".
    TilinHakualue alue;
    alue.tamaPaivakirja = true;
    NaytaTilinHaku(QStringLiteral("4000"), alue);
    EXPECT_TRUE(Ikkuna()->windowTitle().startsWith(QStringLiteral("Haun tulokset - 3 riviä / Debet  205,00 EUR")));
    NaytaTilinHaku(QStringLiteral("2939"), alue);
    EXPECT_EQ(Ikkuna()->windowTitle(), QStringLiteral("Haun tulokset (ei löydetty)"));
}

TEST_F(LoytoTesti, LeikepoytaTekstiJaPaperi)
{
    const QString t = QStringLiteral("pvk03_maaliskuu");
    LisaaRivit(db(), t,
               {{1, "1.3.2026", "", "vuokra", "4000", "1910", 1234.5},
                {2, "2.3.2026", "", "vuokra", "****", "1910", 10.0},
                {3, "3.3.2026", "", "vuokra ilman summaa", "4000", "1910", QVariant()}});
    const QString polku = UusiHaku();
    HaeRivit(istunto(), Hakualue::AvoinPaivakirja, {"Selite1", "vuokra"}, polku);
    auto haku = Tietokanta::Avaa(polku);
    LoydonKuvaus k{"etsi", "Testi Oy", istunto().Polku(), t, "Selite1", "vuokra"};
    s[2].nakyvissa = false; // a column hidden in the journal grid is left out
    QStringList l;
    LoytoLeikeRivit(*haku, s, k, QLatin1Char(','), [&](const QString& r) {
        l << r;
        return true;
    });
    const QStringList odotus{"Haun tulos",
                             "",
                             "Testi Oy - maaliskuu",
                             "Tietokanta = " + istunto().Polku(),
                             "Taulu      = pvk03_maaliskuu",
                             "Kentästä   = Selite1",
                             "Teksti     = vuokra",
                             "",
                             "TosNo\tPvm\tKustP\tLasku\tSelite\tLisäselite\tDebet\tKredit\tSumma\t",
                             "",
                             "1\t1.3.2026\t\t\tvuokra\t\t4000\t1910\t1234,50\t",
                             "2\t2.3.2026\t\t\tvuokra\t\t****\t1910\t10,00\t",
                             "",
                             "\t\t\t\t\t\t\tDebet yht.\t1 234,50",
                             "\t\t\t\t\t\t\tKredit yht.\t1 244,50",
                             "Rivejä 2 kpl"};
    EXPECT_EQ(l, odotus);

    // The whole-company search names neither the database nor the table.
    l.clear();
    k.lahde = QStringLiteral("kaikista tilikausista");
    LoytoLeikeRivit(*haku, s, k, QLatin1Char(','), [&](const QString& r) {
        l << r;
        return true;
    });
    EXPECT_EQ(l[2], QStringLiteral("Testi Oy"));
    EXPECT_EQ(l[3], QStringLiteral("Kentästä   = Selite1"));

    // Paper: the credit total with a minus sign, the row count.
    gEiTulostinKysymysta = -1;
    Tallennin& rec = AsetaTallennin();
    ASSERT_TRUE(LoytoPaperille(*haku, s, k, QStringLiteral("Vuokrat")));
    QStringList r;
    for (const auto& sivu : rec.Sivut()) r += sivu.Rivit();
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = 0;
    EXPECT_TRUE(r.contains(QStringLiteral("Vuokrat")));
    EXPECT_TRUE(r.contains(QStringLiteral("Rivejä: 2 kpl")));
    EXPECT_FALSE(r.filter(QStringLiteral("-1 244,50")).isEmpty());
    EXPECT_TRUE(r.filter(QStringLiteral("Tietokanta")).isEmpty());
}

TEST_F(LoytoTesti, LeikepoytaKatkeaaIlmanSummia)
{
    std::vector<HakuRivi> rivit;
    for (int i = 1; i <= 2500; ++i)
        rivit.push_back({i, "1.3.2026", "", QStringLiteral("vuokra ").repeated(4), "4000", "1910", 10.0});
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"), rivit);
    const QString polku = UusiHaku();
    HaeRivit(istunto(), Hakualue::AvoinPaivakirja, {"Selite1", "vuokra"}, polku);
    auto haku = Tietokanta::Avaa(polku);
    SkriptatutVastaukset ui;
    Leikerakentaja leike;
    LoytoLeikeRivit(*haku, s, {"etsi", "Testi Oy", istunto().Polku(), QStringLiteral("pvk03_maaliskuu"), "Selite1", "v"},
                    QLatin1Char(','), [&](const QString& r) { return leike.Lisaa(r); });
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle. Katkaisen sopivasti.")));
    EXPECT_TRUE(leike.Katkaistu());
    EXPECT_LE(leike.Teksti().size(), 63999);
    EXPECT_FALSE(leike.Teksti().contains(QStringLiteral("Debet yht.")));
}

// Two workstations searching one company at once: each search has its own
// file, its totals and its window read that file, and a search run between
// another's search and its window never shows up in it.
TEST_F(LoytoTesti, SamanaikaisetHautNayttavatKukinOmansa)
{
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"),
               {{1, "1.3.2026", "", "vuokra", "4000", "1910", 100.0},
                {2, "2.3.2026", "", "myynti", "1910", "3000", 5.0},
                {3, "3.3.2026", "", "myynti", "1910", "3000", 7.0}});
    TilinHakualue alue;
    alue.tamaPaivakirja = true;
    OmaValiaikainen a = UusiHakutiedosto();
    ASSERT_EQ(HaeTilinRivit(istunto(), QStringLiteral("4000"), alue, a.Polku()), 1);
    // The other workstation's search, between this one's and its window.
    OmaValiaikainen b = UusiHakutiedosto();
    ASSERT_EQ(HaeTilinRivit(istunto(), QStringLiteral("3000"), alue, b.Polku()), 2);
    ASSERT_NE(a.Polku(), b.Polku());
    const QString aPolku = a.Polku();
    {
        auto d = Tietokanta::Avaa(aPolku);
        const TilinHakusummat s = LaskeTilinHakusummat(*d, QStringLiteral("4000"));
        EXPECT_EQ(s.rivit, 1);
        EXPECT_EQ(s.debetSentit, 10000);
    }
    auto* w = new formLoyto;
    w->NaytaTulos(std::move(a), {"tilin tapahtumat", "Testi Oy", istunto().Polku(), "pvk03_maaliskuu", "Tili", "4000"});
    EXPECT_EQ(w->HakutiedostonPolku(), aPolku);
    ASSERT_EQ(w->Tulos()->RecordCount(), 1);
    w->Tulos()->MoveFirst();
    EXPECT_EQ(w->Tulos()->Arvo(QStringLiteral("Selite1")).toString(), QStringLiteral("vuokra"));
    // The other's file is whole too.
    {
        auto d = Tietokanta::Avaa(b.Polku());
        EXPECT_EQ(LaskeTilinHakusummat(*d, QStringLiteral("3000")).kreditSentit, 1200);
    }

    // Closed, the window leaves its file, given up; the next search removes it.
    delete w;
    EXPECT_TRUE(QFile::exists(aPolku));
    NaytaTilinHaku(QStringLiteral("1910"), alue);
    EXPECT_FALSE(QFile::exists(aPolku));
    EXPECT_TRUE(QFile::exists(b.Polku()));
    ASSERT_NE(Ikkuna(), nullptr);
    EXPECT_TRUE(Ikkuna()->windowTitle().startsWith(QStringLiteral("Haun tulokset - 3 riviä")));
}

// The search over the period runs in its window and then shows its rows;
// stopped with Esc while it waits for the period file that another
// connection holds, it shows nothing, says so, and leaves no work file.
TEST_F(LoytoTesti, KaudenHakuNakyyIkkunassaJaKeskeytyyJattamattaTiedostoa)
{
    LisaaRivit(db(), QStringLiteral("pvk03_maaliskuu"), {{1, "1.3.2026", "", "vuokra", "4000", "1910", 100.0}});
    LisaaRivit(db(), QStringLiteral("pvk02_helmikuu"), {{1, "1.2.2026", "", "vuokra", "4000", "1910", 7.0}});
    const auto hakutiedostot = [] {
        return QDir(gYritysKansio).entryList({QStringLiteral("~haku-*.tmp")}, QDir::Files);
    };
    NaytaHaku(Hakualue::KokoTilikausi, {"Selite1", "vuokra"}, QStringLiteral("Selite1"), QStringLiteral("vuokra"));
    formLoyto* w = Ikkuna();
    ASSERT_NE(w, nullptr);
    Odota(w);
    ASSERT_NE(w->Tulos(), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Löydettiin 2 riviä, rivien yhteissumma 107,00 EUR"));
    EXPECT_TRUE(w->lblHaku->isHidden());
    EXPECT_TRUE(w->cmdKeskeyta->isHidden());
    const QStringList ennen = hakutiedostot();
    EXPECT_EQ(ennen.size(), 1);

    const int oletus = Tietokanta::LukitusOdotus();
    Tietokanta::AsetaLukitusOdotus(300);
    {
        suora::Yhteys lukko(istunto().Polku());
        lukko.Suorita("BEGIN EXCLUSIVE");
        NaytaHaku(Hakualue::KaikkiTilikaudet, {"Selite1", "vuokra"}, QStringLiteral("Selite1"), QStringLiteral("vuokra"));
        w = Ikkuna();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Haussa());
        EXPECT_FALSE(w->cmdKeskeyta->isHidden());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &esc);
        // A search that failed instead would close its window.
        QPointer<formLoyto> auki(w);
        Odota(w);
        QCoreApplication::processEvents();
        lukko.Suorita("ROLLBACK");
        Tietokanta::AsetaLukitusOdotus(oletus);
        ASSERT_FALSE(auki.isNull());
    }
    EXPECT_EQ(w->Tulos(), nullptr);
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("haku keskeytettiin"))) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->lblHaku->text().contains(QStringLiteral("Löydettyjä rivejä ei näytetä")));
    // The shown search's file may wait for the next search; the stopped one's is gone.
    for (const QString& t : hakutiedostot()) EXPECT_TRUE(ennen.contains(t)) << t.toStdString();

    // Not stopped, the wait for the file fails: reported, the window closes
    // and the file goes.
    Tietokanta::AsetaLukitusOdotus(100);
    {
        PulmaVahti vahti;
        suora::Yhteys lukko(istunto().Polku());
        lukko.Suorita("BEGIN EXCLUSIVE");
        NaytaHaku(Hakualue::KaikkiTilikaudet, {"Selite1", "vuokra"}, QStringLiteral("Selite1"), QStringLiteral("vuokra"),
                  7302, QStringLiteral("mnuEtsiKaikistaTilikausista_Click"));
        QPointer<formLoyto> auki(Ikkuna());
        ASSERT_FALSE(auki.isNull());
        Odota(auki);
        for (int i = 0; i < 20 && auki; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        lukko.Suorita("ROLLBACK");
        Tietokanta::AsetaLukitusOdotus(oletus);
        EXPECT_TRUE(auki.isNull());
        ASSERT_EQ(vahti.naytot.size(), 1);
        EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("ei voi lukita"))) << vahti.naytot[0].pulma.toStdString();
    }
    for (const QString& t : hakutiedostot()) EXPECT_TRUE(ennen.contains(t)) << t.toStdString();
}
