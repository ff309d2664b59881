// A work table shown in the grid window while a worker fills it: the first
// rows on screen before the worker has ended, the grid growing as rows come,
// the whole table and its sums as when it was built first, and a close or a
// failure at any moment leaving no work file and no worker behind.
#include "output/frmRuudulle.h"

#include "common/pulma.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/synkronoimaton.h"
#include "platform/db/valmislause.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "platform/system/tyotiedostot.h"
#include "support/kirjanpito.h"
#include "support/skripti.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr qint64 kTaulukonRiveja = 1000;
const QString kTaulukonLaji = QStringLiteral("~tilipvk.tmp");
const Ruutuvaihe kTaulukonVaihe{4243, QStringLiteral("koe"), QStringLiteral("Taulukko")};

// The routine's state as the test sees it: it holds after the first
// `pysahdy` rows until `jatka`, and `kaynnissa` while it runs.
struct Ohjaus {
    std::atomic<bool> jatka{false};
    std::atomic<bool> kaynnissa{false};
    qint64 pysahdy = 300;
    bool virhe = false;  // fails where it holds
};

// Rows n = 1..kTaulukonRiveja, a text and an amount (every seventh Null).
Taulukkoajo::Kirjoittaja TaulukonRivit(std::shared_ptr<Ohjaus> o)
{
    return [o](Tietokanta&, Tietokanta& tyo, const Taulukkoajo::Kirjoitettu& kirjoitettu) -> qint64 {
        o->kaynnissa = true;
        struct Lopussa {
            Ohjaus& o;
            ~Lopussa() { o.kaynnissa = false; }
        } lopussa{*o};
        ValmisLause l(tyo, QStringLiteral("INSERT INTO Rivit (n, teksti, summa) VALUES (?, ?, ?)"));
        for (qint64 i = 1; i <= kTaulukonRiveja; ++i) {
            l.Suorita({i, QStringLiteral("rivi %1 äö").arg(i), i % 7 ? QVariant(double(i) / 100.0 + 0.001) : QVariant()});
            kirjoitettu(i);
            if (i != o->pysahdy) continue;
            while (!o->jatka.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                kirjoitettu(i);
            }
            if (o->virhe) throw Virhe(virhe::MuuTietokantavirhe, QStringLiteral("koe"));
        }
        return kTaulukonRiveja;
    };
}

// Shows the table of a new work file as the worker fills it.
frmRuudulle* NaytaTaulukko(TestiKirjanpito& k, const Taulukkoajo::Kirjoittaja& kirjoita, QString* polku = nullptr)
{
    OmaValiaikainen tiedosto = UusiTyotiedosto(k.yritysKansio(), kTaulukonLaji);
    if (polku) *polku = tiedosto.Polku();
    std::unique_ptr<Tietokanta> db = LuoSynkronoimatonKanta(tiedosto.Polku());
    db->LuoTaulu(QStringLiteral("Rivit"), {{QStringLiteral("n"), Kenttatyyppi::Long},
                                          {QStringLiteral("teksti"), Kenttatyyppi::Teksti, 255},
                                          {QStringLiteral("summa"), Kenttatyyppi::Double}},
                 true);
    return se_RsRuudulleTaustalla(k.tietokantaPolku(), std::move(tiedosto), std::move(db), QStringLiteral("Rivit"),
                                  kirjoita, kTaulukonVaihe);
}

template <class F>
bool OdotaTaulukkoa(F ehto)
{
    QElapsedTimer t;
    t.start();
    while (!ehto() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ehto();
}

// Every cell of the grid as it shows it, a row a line.
QStringList TaulukonRuudukko(DataGrid* g)
{
    QStringList r;
    const QAbstractItemModel* m = g->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList solut;
        for (int j = 0; j < m->columnCount(); ++j) solut << m->index(i, j).data().toString();
        r << solut.join(QLatin1Char('|'));
    }
    return r;
}

QStringList TaulukonTiedostot(TestiKirjanpito& k)
{
    QStringList l;
    for (const QString& n : QDir(k.yritysKansio()).entryList(QDir::Files | QDir::Hidden))
        if (TyotiedostonLaji(n) == kTaulukonLaji) l << n;
    return l;
}

}  // namespace

// The window opens on the first rows while the worker still writes; the
// grid grows as rows are committed (Ctrl+End reaches the last row there is,
// and the cursor stays where the user left it), and when the table is whole
// the grid holds every row, as a grid over the finished table shows it,
// and the sum box the sum of the amounts.
TEST(Taulukkoajo, RivitNakyvatEnnenLoppuaJaKokonaanSamat)
{
    TestiKirjanpito k;
    auto o = std::make_shared<Ohjaus>();
    QString polku;
    frmRuudulle* f = NaytaTaulukko(k, TaulukonRivit(o), &polku);
    ASSERT_NE(f, nullptr);
    DataGrid* g = f->grdRuudulle;
    EXPECT_TRUE(f->Kesken());
    ASSERT_TRUE(OdotaTaulukkoa([&] { return g->model()->rowCount() == o->pysahdy; }));
    EXPECT_TRUE(f->Kesken());
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("rivi 1 äö"));
    EXPECT_EQ(f->lblSumma[2]->Caption(), QString()) << "the sum waits for the whole table";
    QKeyEvent loppuun(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(g, &loppuun);
    EXPECT_EQ(g->RiviIndeksi(), o->pysahdy - 1);

    o->jatka = true;
    ASSERT_TRUE(OdotaTaulukkoa([&] { return !f->Kesken(); }));
    EXPECT_EQ(g->RiviIndeksi(), o->pysahdy - 1);
    EXPECT_EQ(g->model()->rowCount(), kTaulukonRiveja);
    const QStringList nahty = TaulukonRuudukko(g);
    {
        // The same table shown whole at once.
        auto db = Tietokanta::Avaa(polku);
        frmRuudulle kerralla;
        kerralla.Sido(std::make_unique<Tietue>(*db, QStringLiteral("Rivit")));
        EXPECT_EQ(nahty, TaulukonRuudukko(kerralla.grdRuudulle));
        EXPECT_EQ(f->lblSumma[2]->Caption(), kerralla.lblSumma[2]->Caption());
        kerralla.grdRuudulle->AsetaTietue(nullptr);
        kerralla.datRuudulle.reset();
    }
    EXPECT_EQ(nahty.value(kTaulukonRiveja - 1), QStringLiteral("1000|rivi 1000 äö|10,00"));
    EXPECT_FALSE(f->lblSumma[2]->Caption().isEmpty());

    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TaulukonTiedostot(k), QStringList());
}

// A close at any moment (while the worker writes, or inside a long step of
// the engine) stops the worker and waits for it, and the work file goes
// with the window; a run that fails after the window opened is reported
// and closes it, leaving nothing.
TEST(Taulukkoajo, SulkeminenTaiVirheEiJataTiedostoaEikaTyota)
{
    const struct {
        const char* nimi;
        bool virhe;
        bool moottorissa;
    } tapaukset[] = {{"rivien välissä", false, false}, {"moottorin askeleessa", false, true}, {"virhe", true, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        TestiKirjanpito k;
        SkriptatutVastaukset ui;
        ui->AsetaVirhekasittelija([](const QString&) {});
        auto o = std::make_shared<Ohjaus>();
        o->virhe = t.virhe;
        Taulukkoajo::Kirjoittaja kirjoita = TaulukonRivit(o);
        if (t.moottorissa)
            kirjoita = [o](Tietokanta& lahde, Tietokanta& tyo, const Taulukkoajo::Kirjoitettu& kirjoitettu) -> qint64 {
                o->kaynnissa = true;
                ValmisLause l(tyo, QStringLiteral("INSERT INTO Rivit (n) VALUES (?)"));
                for (qint64 i = 1; i <= Taulukkoajo::kEnsimmainenSivu; ++i) {
                    l.Suorita({i});
                    kirjoitettu(i);
                }
                try {
                    Lukija r(lahde, QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                                   "SELECT count(*) FROM r"));
                    r.Seuraava();
                } catch (...) {
                    o->kaynnissa = false;
                    throw;
                }
                o->kaynnissa = false;
                return Taulukkoajo::kEnsimmainenSivu;
            };
        // The window opens on what the worker committed before its first
        // page, or a failure after it.
        frmRuudulle* f = NaytaTaulukko(k, kirjoita);
        ASSERT_NE(f, nullptr);
        QPointer<frmRuudulle> ikkuna(f);
        if (t.virhe) {
            o->jatka = true;
            ASSERT_TRUE(OdotaTaulukkoa([&] { return ikkuna.isNull(); }));
            EXPECT_NE(KasiteltavaVirhe().numero, 0);
        } else {
            ASSERT_TRUE(OdotaTaulukkoa([&] { return o->kaynnissa.load(); }));
            EXPECT_TRUE(f->Kesken());
            Unload(f);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(o->kaynnissa.load()) << "the worker ended before the window went";
        EXPECT_EQ(LadattuIkkuna(QStringLiteral("frmRuudulle")), nullptr);
        EXPECT_EQ(TaulukonTiedostot(k), QStringList());
    }
}

// While the worker fills the table the window counts the rows it shows and
// offers "Keskeytä"; Esc in the grid, or the button, stops the worker there:
// the rows it had committed stay in the window, which says the listing was
// stopped, and nothing more is written. A table filled whole shows neither.
TEST(Taulukkoajo, LaskuriJaKeskeytysAjonAikana)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Keskeytä");
        TestiKirjanpito k;
        auto o = std::make_shared<Ohjaus>();
        frmRuudulle* f = NaytaTaulukko(k, TaulukonRivit(o));
        ASSERT_NE(f, nullptr);
        DataGrid* g = f->grdRuudulle;
        ASSERT_TRUE(OdotaTaulukkoa([&] { return g->model()->rowCount() == o->pysahdy; }));
        EXPECT_FALSE(f->cmdKeskeyta->isHidden());
        EXPECT_EQ(f->lblTila->text(), QStringLiteral("Tulostetaan... rivejä 300. Esc tai Keskeytä pysäyttää tulostuksen."));
        EXPECT_TRUE(f->lblSumma[2]->isHidden()) << "the status line takes the boxes' place";
        if (esc) {
            g->setFocus();
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(g, &e);
        } else {
            f->cmdKeskeyta->click();
        }
        EXPECT_FALSE(o->kaynnissa.load()) << "the worker has ended";
        ASSERT_TRUE(OdotaTaulukkoa([&] { return !f->Kesken(); }));
        EXPECT_EQ(LadattuIkkuna(QStringLiteral("frmRuudulle")), f) << "a stopped table stays shown";
        EXPECT_EQ(g->model()->rowCount(), o->pysahdy);
        EXPECT_EQ(g->model()->index(int(o->pysahdy) - 1, 1).data().toString(), QStringLiteral("rivi 300 äö"));
        EXPECT_TRUE(f->cmdKeskeyta->isHidden());
        EXPECT_EQ(f->lblTila->text(), QStringLiteral("Tulostus keskeytetty, rivejä 300."));
        EXPECT_FALSE(f->lblTila->isHidden());
        Unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(TaulukonTiedostot(k), QStringList());
    }
    TestiKirjanpito k;
    auto o = std::make_shared<Ohjaus>();
    o->jatka = true;
    frmRuudulle* f = NaytaTaulukko(k, TaulukonRivit(o));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(OdotaTaulukkoa([&] { return !f->Kesken(); }));
    EXPECT_EQ(f->grdRuudulle->model()->rowCount(), kTaulukonRiveja);
    EXPECT_TRUE(f->lblTila->isHidden());
    EXPECT_TRUE(f->cmdKeskeyta->isHidden());
    EXPECT_FALSE(f->lblSumma[2]->isHidden());
    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
