// What is typed into a bound grid is kept: leaving a typed new row forwards
// stores it and offers the next new row, and every way a window closes writes
// its grids' pending row, while a window that only minimises keeps it pending.
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/vuorovaikutusskripti.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A two-column table as the hand-kept grids have: a date and an amount.
class SulkemisKanta {
public:
    SulkemisKanta()
    {
        db = Tietokanta::Luo(kansio.filePath(QStringLiteral("t.vet")));
        db->LuoTaulu(QStringLiteral("Maksut"), {{QStringLiteral("Paivays"), Kenttatyyppi::Teksti, 20},
                                                 {QStringLiteral("Maara"), Kenttatyyppi::Teksti, 20}});
    }
    void Lisaa(const QString& p, const QString& m)
    {
        db->Suorita(QStringLiteral("INSERT INTO Maksut (Paivays, Maara) VALUES (?, ?)"), {p, m});
    }
    QStringList Rivit()
    {
        QStringList t;
        for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT Paivays, Maara FROM Maksut ORDER BY rowid")))
            t << r[0].toString() + QLatin1Char('|') + r[1].toString();
        return t;
    }
    QTemporaryDir kansio;
    std::unique_ptr<Tietokanta> db;
};

DataGrid* SulkemisRuudukko(QWidget* ikkuna, Tietue* rs)
{
    auto* g = new DataGrid(ikkuna);
    auto* l = new QVBoxLayout(ikkuna);
    l->addWidget(g);
    g->AsetaTietue(rs);
    return g;
}

class SulkemisDialogi : public Lomake {
public:
    explicit SulkemisDialogi(Tietue* rs) { grid = SulkemisRuudukko(this, rs); }
    DataGrid* grid;
};

class SulkemisTyoikkuna : public Tyoikkuna {
public:
    SulkemisTyoikkuna(Tietue* rs, bool pienentaa) : pienentaa_(pienentaa)
    {
        setObjectName(QStringLiteral("formSulkemisTesti"));
        grid = SulkemisRuudukko(this, rs);
    }
    DataGrid* grid;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (!pienentaa_) return Tyoikkuna::closeEvent(e);
        e->ignore();
        AsetaIkkunanTila(this, vbMinimized);
    }

private:
    bool pienentaa_;
};

}  // namespace

// Down, Enter and Tab at the last column leave a typed new row forwards: the
// row is stored and the cursor stands on the next new row; on a table with
// rows and on an empty one. Enter before the last column only moves on.
TEST(RuudukonLisaysrivi, EteenpainLahtoTallentaaJaTarjoaaSeuraavan)
{
    VuorovaikutusSkripti ui;
    Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
    const struct {
        const char* nimi;
        bool tyhja;
        Qt::Key lopuksi;
        bool tallentuu;
    } tapaukset[] = {
        {"alas, rivejä", false, Qt::Key_Down, true},  {"alas, tyhjä", true, Qt::Key_Down, true},
        {"enter, tyhjä", true, Qt::Key_Return, true}, {"enter, rivejä", false, Qt::Key_Return, true},
        {"tab, tyhjä", true, Qt::Key_Tab, true},      {"ylös, tyhjä", true, Qt::Key_Up, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SulkemisKanta k;
        if (!t.tyhja) k.Lisaa(QStringLiteral("1.1.2026"), QStringLiteral("5"));
        Tietue rs(*k.db, QStringLiteral("Maksut"));
        DataGrid g;
        g.resize(400, 300);
        g.show();
        g.AsetaTietue(&rs);
        const int alku = t.tyhja ? 0 : 1;
        ASSERT_TRUE(g.SiirryRiville(alku, 0));
        ASSERT_TRUE(g.OllaanLisaysrivilla());
        QTest::keyClicks(&g, QStringLiteral("2.2.2026"));
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_TRUE(g.OllaanLisaysrivilla());
        QTest::keyClicks(&g, QStringLiteral("100"));
        QTest::keyClick(&g, t.lopuksi);
        QStringList odotettu = t.tyhja ? QStringList() : QStringList{"1.1.2026|5"};
        if (t.tallentuu) {
            odotettu << QStringLiteral("2.2.2026|100");
            EXPECT_TRUE(g.OllaanLisaysrivilla());
            EXPECT_EQ(g.RiviIndeksi(), alku + 1);
            EXPECT_FALSE(g.DataChanged());
            EXPECT_EQ(g.Col(), t.lopuksi == Qt::Key_Down ? 1 : 0);
        } else {
            EXPECT_TRUE(g.DataChanged());
        }
        EXPECT_EQ(k.Rivit(), odotettu);
        // A new row left without typing stores nothing.
        if (t.tallentuu) {
            QTest::keyClick(&g, Qt::Key_Down);
            EXPECT_EQ(k.Rivit().size(), odotettu.size());
        }
        g.AsetaTietue(nullptr);
    }
    AsetaVuorovaikutus(vanha);
}

// Windows × ways of closing: a value typed and the window closed at once is
// stored, also an open cell edit and a changed stored row; a window whose
// close only minimises keeps it pending, and unloading it later stores it.
TEST(RuudukonSulkeminen, IkkunaKirjoittaaOdottavanRivinSuljettaessa)
{
    VuorovaikutusSkripti ui;
    Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
    PaaikkunaRunko runko;
    runko.resize(800, 600);
    runko.show();
    enum Tapa { Ok, Peruuta, Sulkuruutu, Poista, OmaSulkuruutu, MdiSulkuruutu, MdiPienentava };
    const struct {
        const char* nimi;
        Tapa tapa;
        bool muutos;  // a stored row's amount changed instead of a new row
        bool tallentuu;
    } tapaukset[] = {
        {"dialogi, OK", Ok, false, true},
        {"dialogi, Peruuta", Peruuta, false, true},
        {"dialogi, sulkuruutu", Sulkuruutu, false, true},
        {"dialogi, Unload", Poista, false, true},
        {"dialogi, muutettu summa, sulkuruutu", Sulkuruutu, true, true},
        {"työikkuna, sulkuruutu", OmaSulkuruutu, false, true},
        {"työikkuna MDI:ssä, sulkuruutu", MdiSulkuruutu, false, true},
        {"työikkuna MDI:ssä, muutettu summa", MdiSulkuruutu, true, true},
        {"pienentyvä, sulkuruutu", MdiPienentava, false, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SulkemisKanta k;
        k.Lisaa(QStringLiteral("1.1.2026"), QStringLiteral("5"));
        Tietue rs(*k.db, QStringLiteral("Maksut"));
        QPointer<QWidget> ikkuna;
        DataGrid* g = nullptr;
        if (t.tapa <= Poista) {
            auto* d = new SulkemisDialogi(&rs);
            d->show();
            ikkuna = d;
            g = d->grid;
        } else {
            auto* w = new SulkemisTyoikkuna(&rs, t.tapa == MdiPienentava);
            w->AsetaMdiLapsi(t.tapa != OmaSulkuruutu);
            w->Show();
            ikkuna = w;
            g = w->grid;
        }
        if (t.muutos) {
            ASSERT_TRUE(g->SiirryRiville(0, 1));
            QTest::keyClicks(g, QStringLiteral("7"));
        } else {
            ASSERT_TRUE(g->SiirryRiville(1, 0));
            QTest::keyClicks(g, QStringLiteral("2.2.2026"));
            QTest::keyClick(g, Qt::Key_Return);
            QTest::keyClicks(g, QStringLiteral("100"));
        }
        ASSERT_TRUE(g->EditActive());
        switch (t.tapa) {
        case Ok: static_cast<Lomake*>(ikkuna.data())->Hyvaksy(); break;
        case Peruuta: static_cast<Lomake*>(ikkuna.data())->Peru(); break;
        case Poista: Unload(ikkuna.data()); break;
        case Sulkuruutu:
        case OmaSulkuruutu: ikkuna->close(); break;
        case MdiSulkuruutu:
        case MdiPienentava: Kehysikkuna(ikkuna)->close(); break;
        }
        const QStringList odotettu = t.muutos ? QStringList{"1.1.2026|7"}
                                              : QStringList{"1.1.2026|5", "2.2.2026|100"};
        if (t.tallentuu) {
            EXPECT_EQ(k.Rivit(), odotettu);
        } else {
            EXPECT_EQ(k.Rivit(), QStringList{"1.1.2026|5"});
            ASSERT_TRUE(ikkuna);
            EXPECT_EQ(IkkunanTila(ikkuna), vbMinimized);
            EXPECT_TRUE(IsLoaded(QStringLiteral("formSulkemisTesti")));
            EXPECT_TRUE(g->DataChanged());
            Unload(ikkuna.data());
            EXPECT_EQ(k.Rivit(), odotettu);
        }
        if (ikkuna) {
            g->AsetaTietue(nullptr);
            delete Kehysikkuna(ikkuna);
        }
        QCoreApplication::processEvents();
    }
    AsetaVuorovaikutus(vanha);
}

// A row the table refuses (a date that does not exist) when its window goes
// is told once, whatever closes the window and however often it is closed:
// the window is unloaded once, the refused row goes with it and nothing is
// written.
TEST(RuudukonSulkeminen, HylattyRiviKerrotaanKerranJaIkkunaPuretaanKerran)
{
    enum Tapa { UnloadKahdesti, SulkuruutuJaUnload, PeruJaUnload };
    const struct {
        const char* nimi;
        Tapa tapa;
    } tapaukset[] = {
        {"Unload kahdesti", UnloadKahdesti},
        {"sulkuruutu, sitten Unload", SulkuruutuJaUnload},
        {"Peruuta, sitten Unload", PeruJaUnload},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QTemporaryDir kansio;
        auto db = Tietokanta::Luo(kansio.filePath(QStringLiteral("t.vet")));
        db->LuoTaulu(QStringLiteral("Maksut"), {{QStringLiteral("Paivays"), Kenttatyyppi::Paivays, 0},
                                                 {QStringLiteral("Maara"), Kenttatyyppi::Teksti, 20}});
        Tietue rs(*db, QStringLiteral("Maksut"));
        VuorovaikutusSkripti ui;
        Vuorovaikutus* vanha = AsetaVuorovaikutus(&ui);
        QPointer<SulkemisDialogi> d = new SulkemisDialogi(&rs);
        d->show();
        ASSERT_TRUE(d->grid->SiirryRiville(0, 0));
        QTest::keyClicks(d->grid, QStringLiteral("31.2.2026"));
        QTest::keyClick(d->grid, Qt::Key_Return);
        QTest::keyClicks(d->grid, QStringLiteral("100"));
        switch (t.tapa) {
        case UnloadKahdesti: Unload(d.data()); break;
        case SulkuruutuJaUnload: d->close(); break;
        case PeruJaUnload: d->Peru(); break;
        }
        ASSERT_TRUE(d);
        Unload(d.data());
        Unload(d.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d);
        EXPECT_EQ(ui.Tekstit().filter(QStringLiteral("ei sovi")).size(), 1) << ui.Tekstit().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(db->Rivit(QStringLiteral("SELECT COUNT(*) FROM Maksut"))[0][0].toInt(), 0);
        AsetaVuorovaikutus(vanha);
    }
}
