// The bar-graph windows: one bar per point with its label, both closed when
// only one period is compared.
#include "platform/forms/ikkunat.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/forms/lomake.h"
#include "platform/forms/toiminnot.h"
#include "skripti.h"
#include "statements/formGraafi.h"
#include "statements/formGraafinMaarittelyt.h"
#include "statements/grafGraafi.h"
#include "tp_apu.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// Builds two comparison rows over three periods, shows them in the two graph windows, then
// compares a single period and expects both windows to be unloaded.
TEST(TpGraafiIkkunat, PalkitNimineenJaYksiKausiSulkee)
{
    // The rows are picked by their last argument: the comparison sum goes to the first window and
    // the profit or loss to the second. The second window's title shows the row's name without the
    // asterisks.
    TpRunko runko = Runko({Rivi("**Liikevaihto", {}, {}, "vertailusumma"), Rivi("**Tulos", {}, {}, "laske voitto/tappio")});
    TpTaulukko t(2, 3);
    t(1, 1) = QStringLiteral("100,00");
    t(1, 2) = QStringLiteral("200,00");
    t(1, 3) = QStringLiteral("300,00");
    t(2, 2) = QStringLiteral("-5,50");
    const QStringList nimet{QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")};
    // The last list gives the table column behind each bar. With {3, 1, 2} the first bar is column
    // 3, 300.00, the second is column 1, 100.00, and the third is column 2. The names are already
    // in bar order and are not rearranged.
    TpVertailuGraafit(runko, t, 2, 2, nimet, {3, 1, 2});

    auto* g1 = qobject_cast<TpGraafiIkkuna*>(LadattuIkkuna(QStringLiteral("formGraafi1")));
    auto* g2 = qobject_cast<TpGraafiIkkuna*>(LadattuIkkuna(QStringLiteral("formGraafi2")));
    ASSERT_TRUE(g1 && g2);
    auto* sarja = qobject_cast<QBarSeries*>(g1->Kaavio()->series().value(0));
    ASSERT_TRUE(sarja);
    QBarSet* joukko = sarja->barSets().value(0);
    ASSERT_EQ(joukko->count(), 3);
    EXPECT_DOUBLE_EQ(joukko->at(0), 300.0);
    EXPECT_DOUBLE_EQ(joukko->at(1), 100.0);
    auto* akseli = qobject_cast<QBarCategoryAxis*>(g1->Kaavio()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(akseli);
    EXPECT_EQ(akseli->categories(), (QStringList{" 2024", " 2023", " 2022"}));
    EXPECT_EQ(g2->windowTitle(), "Tilinpäätösvertailu - Tulos");
    auto* tulos = qobject_cast<QBarSeries*>(g2->Kaavio()->series().value(0));
    // The third bar takes table column 2, whose text "-5,50" is read with its decimal comma and
    // sign as -5.5.
    EXPECT_DOUBLE_EQ(tulos->barSets().value(0)->at(2), -5.5);

    // Both windows are still loaded from the first call, so this shows that they are actually
    // closed and not merely left unopened.
    TpVertailuGraafit(runko, t, 2, 2, nimet, {1});
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formGraafi1")), nullptr);
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formGraafi2")), nullptr);
}

}  // namespace

// Shows a graph, copies it to the clipboard and prints it to the recording printer, which keeps
// the picture's place and size for checking.
TEST(GraafiIkkuna, KopioiKuvanJaTulostaaKolmeNeljannesta)
{
    formGraafi2 w;
    w.resize(600, 300);
    w.Nayta({{QStringLiteral(" 2025"), 100}, {QStringLiteral(" 2026"), 250}}, QStringLiteral("Oy"),
            QStringLiteral("Tulos"), QStringLiteral("Kausi"));
    // Emptied first, so that an image found afterwards must have come from Kopioi.
    QGuiApplication::clipboard()->clear();
    w.Kopioi();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    Tallennin& rec = AsetaTallennin();
    w.Tulosta();
    ASSERT_EQ(rec.Sivut().size(), 1);
    const QList<TallennettuKuva> kuvat = rec.Sivut()[0].kuvat;
    ASSERT_EQ(kuvat.size(), 1);
    const double leveys = Printer().ScaleWidth();
    // An eighth of the page width is left on each side of a picture three quarters wide: 1/8 + 3/4
    // + 1/8 fills the width.
    EXPECT_DOUBLE_EQ(kuvat[0].x, leveys / 8);
    EXPECT_DOUBLE_EQ(kuvat[0].y, Printer().ScaleHeight() / 8);
    EXPECT_DOUBLE_EQ(kuvat[0].leveys, leveys * 3 / 4);
    // The height follows the window's proportions and not the page's. At 600 by 300 the picture is
    // half as high as it is wide.
    EXPECT_DOUBLE_EQ(kuvat[0].korkeus, kuvat[0].leveys * w.height() / w.width());
    EXPECT_TRUE(rec.Tyot().last().valmis);
    // The printer is global, so the recording one is taken away before the next test.
    AsetaTulostin(nullptr);
}

namespace {

// Both graph windows loaded and filled as the statements fill them.
struct GraafiIkkunat {
    // The sums are given in hundredths: 1000 is drawn as 10 and -500 as -5, which is where the
    // axis limits in the tests below come from.
    GraafiIkkunat()
    {
        g1 = Lataa<formGraafi1>();
        g2 = Lataa<formGraafi2>();
        g1->Nayta({{QStringLiteral(" 1"), 1000}, {QStringLiteral(" 2"), -500}}, QStringLiteral("Oy Yksi"),
                  QStringLiteral("Liikevaihto EUR"), QStringLiteral("Kuukausi"));
        g2->Nayta({{QStringLiteral(" 1"), 2000}, {QStringLiteral(" 2"), 3000}}, QStringLiteral("Oy Kaksi"),
                  QStringLiteral("Tulos EUR"), QStringLiteral("Kuukausi"));
    }
    // The windows are held in the program's list of loaded windows, so they are unloaded by name.
    // Done in the destructor, this also happens when an assertion ends a test early.
    ~GraafiIkkunat()
    {
        Unload(QStringLiteral("formGraafi1"));
        Unload(QStringLiteral("formGraafi2"));
    }
    formGraafi1* g1;
    formGraafi2* g2;
};

// Gives null if the graph has no vertical axis or the axis is not a numeric one.
QValueAxis* Pystyakseli(TpGraafiIkkuna* w)
{
    return qobject_cast<QValueAxis*>(w->Kaavio()->axes(Qt::Vertical).value(0));
}

QAbstractAxis* Vaaka_akseli(TpGraafiIkkuna* w) { return w->Kaavio()->axes(Qt::Horizontal).value(0); }

}  // namespace

// The dialog opened from the second window reads that window's graph, and OK
// writes its choices back to it alone and redraws it.
TEST(GraafinMaarittelyt, ToisenIkkunanGraafiEdestakaisin)
{
    GraafiIkkunat ikkunat;
    // The range is set on the graph before the dialog is made, because the dialog fills its fields
    // from the graph when it is constructed. The window number in gMaariteltavaGraafi has to be in
    // place by then too.
    grafGraafi* g = ikkunat.g2->Graafi();
    g->YAxisStyle = 2;
    g->YAxisMin = 0;
    g->YAxisMax = 100;
    gMaariteltavaGraafi = 2;
    {
        formGraafinMaarittelyt d;
        EXPECT_EQ(d.textOtsikko->text(), "Oy Kaksi");
        EXPECT_EQ(d.textPystyteksti->text(), "Tulos EUR");
        EXPECT_EQ(d.textVaakateksti->text(), "Kuukausi");
        EXPECT_TRUE(d.opti3Dpylvas->isChecked());
        // The graph starts with GridStyle 1, horizontal lines only. Vertical lines add 2, so
        // ticking both boxes gives the 3 checked after OK.
        EXPECT_TRUE(d.chkVaakasuoraan->isChecked());
        EXPECT_FALSE(d.chkPystysuoraan->isChecked());
        EXPECT_TRUE(d.optiArvostaArvoon->isChecked());
        // The limits are shown with a leading space where a minus sign would stand.
        EXPECT_EQ(d.textArvosta->text(), " 0");
        EXPECT_EQ(d.textArvoon->text(), " 100");

        d.textOtsikko->setText(QStringLiteral("Uusi"));
        d.optiViiva->setChecked(true);
        d.chkPystysuoraan->setChecked(true);
        // Only the number at the start of the text is read, so "-50 euroa" gives -50. An exponent
        // is part of the number: "2.5e3" gives 2500.
        d.textArvosta->setText(QStringLiteral("-50 euroa"));
        d.textArvoon->setText(QStringLiteral("2.5e3"));
        d.cmndOK->click();
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(g->GraphTitle, "Uusi");
    EXPECT_EQ(g->GraphType, grafGraafi::Viiva);
    EXPECT_EQ(g->GridStyle, 3);
    EXPECT_EQ(g->YAxisStyle, 2);
    EXPECT_DOUBLE_EQ(g->YAxisMin, -50);
    EXPECT_DOUBLE_EQ(g->YAxisMax, 2500);
    // Accepting the user's range also sets the number of ticks, which stays 0 when the dialog is
    // cancelled.
    EXPECT_EQ(g->YAxisTicks, 10);
    // Redrawn: a line over the user's range, grid lines both ways.
    EXPECT_TRUE(qobject_cast<QLineSeries*>(ikkunat.g2->Kaavio()->series().value(0)));
    EXPECT_EQ(ikkunat.g2->Kaavio()->title(), "Uusi");
    QValueAxis* y = Pystyakseli(ikkunat.g2);
    ASSERT_TRUE(y);
    EXPECT_DOUBLE_EQ(y->min(), -50);
    EXPECT_DOUBLE_EQ(y->max(), 2500);
    EXPECT_TRUE(y->isGridLineVisible());
    EXPECT_TRUE(Vaaka_akseli(ikkunat.g2)->isGridLineVisible());

    // The first window is untouched.
    grafGraafi* eka = ikkunat.g1->Graafi();
    EXPECT_EQ(eka->GraphTitle, "Oy Yksi");
    EXPECT_EQ(eka->GraphType, grafGraafi::Pylvas3D);
    EXPECT_TRUE(qobject_cast<QBarSeries*>(ikkunat.g1->Kaavio()->series().value(0)));
}

// Flat bars with no grid lines, the range from the smallest to the largest
// value; the type, grid and range choices map both ways.
TEST(GraafinMaarittelyt, TyyppiJaApuviivatPois)
{
    GraafiIkkunat ikkunat;
    gMaariteltavaGraafi = 1;
    // Set directly on the graph without redrawing it. The dialog reads the property, so both boxes
    // start ticked and the test can clear them.
    ikkunat.g1->Graafi()->GridStyle = 3;
    {
        formGraafinMaarittelyt d;
        EXPECT_TRUE(d.chkVaakasuoraan->isChecked() && d.chkPystysuoraan->isChecked());
        // Range style 0, zero included, is the state a new graph opens in.
        EXPECT_TRUE(d.optiNollaMukana->isChecked());
        d.opti2Dpylvas->setChecked(true);
        d.chkVaakasuoraan->setChecked(false);
        d.chkPystysuoraan->setChecked(false);
        d.optiPienimmastaSuurimpaan->setChecked(true);
        d.cmndOK->click();
    }
    grafGraafi* g = ikkunat.g1->Graafi();
    EXPECT_EQ(g->GraphType, grafGraafi::Pylvas2D);
    EXPECT_EQ(g->GridStyle, 0);
    EXPECT_EQ(g->YAxisStyle, 1);
    EXPECT_FALSE(Pystyakseli(ikkunat.g1)->isGridLineVisible());
    EXPECT_FALSE(Vaaka_akseli(ikkunat.g1)->isGridLineVisible());
    // Style 1 runs from the smallest value to the largest: -500 and 1000 hundredths give -5 and
    // 10.
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g1)->min(), -5);
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g1)->max(), 10);

    // Style 0 keeps 0 on the axis even when every value is above it.
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g2)->min(), 0);
    // The largest value of the second window is 3000 hundredths, so the axis ends at 30.
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g2)->max(), 30);
    // The user's range typed the wrong way round.
    grafGraafi* g2 = ikkunat.g2->Graafi();
    g2->YAxisStyle = 2;
    g2->YAxisMin = 40;
    g2->YAxisMax = -10;
    // Assigning the properties does not draw anything; this call redraws the graph with them. The
    // limits 40 and -10 are swapped, so the axis runs from -10 to 40.
    g2->DrawMode(grafGraafi::Piirra);
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g2)->min(), -10);
    EXPECT_DOUBLE_EQ(Pystyakseli(ikkunat.g2)->max(), 40);
}

// Typing a bound chooses the user's range; Peruuta leaves the graph as it was.
TEST(GraafinMaarittelyt, RajanKirjoitusValitseeJaPeruutaEiMuuta)
{
    GraafiIkkunat ikkunat;
    gMaariteltavaGraafi = 1;
    formGraafinMaarittelyt d;
    EXPECT_TRUE(d.optiNollaMukana->isChecked());
    d.textArvoon->setText(QStringLiteral("5"));
    EXPECT_TRUE(d.optiArvostaArvoon->isChecked());
    // Goes back to the zero-included choice so that the lower limit's field is tested on its own;
    // otherwise the choice made by the upper one would still be in force.
    d.optiNollaMukana->setChecked(true);
    d.textArvosta->setText(QStringLiteral("1"));
    EXPECT_TRUE(d.optiArvostaArvoon->isChecked());

    // Title, type, grid and range have all been changed in the dialog by now, so each of the
    // checks after Peruuta would notice a value that leaked through to the graph.
    d.textOtsikko->setText(QStringLiteral("Ei tallennu"));
    d.optiViiva->setChecked(true);
    d.chkPystysuoraan->setChecked(true);
    d.cmndPeruuta->click();
    EXPECT_FALSE(d.isVisible());
    grafGraafi* g = ikkunat.g1->Graafi();
    EXPECT_EQ(g->GraphTitle, "Oy Yksi");
    EXPECT_EQ(g->GraphType, grafGraafi::Pylvas3D);
    EXPECT_EQ(g->GridStyle, 1);
    EXPECT_EQ(g->YAxisStyle, 0);
    EXPECT_EQ(g->YAxisTicks, 0);
    EXPECT_TRUE(qobject_cast<QBarSeries*>(ikkunat.g1->Kaavio()->series().value(0)));
}

// Without its graph window the dialog says so in a message box and stays
// open; OK then changes nothing.
TEST(GraafinMaarittelyt, IlmanIkkunaaViestiJaIkkunaJaaAuki)
{
    // No graph window is loaded in this test, so the number 2 refers to nothing the dialog could
    // read.
    gMaariteltavaGraafi = 2;
    // Must exist before the dialog, whose constructor already shows the first message. OK shows
    // the second, which makes the two counted below.
    SkriptatutVastaukset ui;
    formGraafinMaarittelyt d;
    ASSERT_EQ(ui->Naytetyt().size(), 1);
    // The style may combine several flags, so only the exclamation mark's bits are compared.
    EXPECT_EQ(ui->Naytetyt()[0].tyyli & vbExclamation, vbExclamation);
    d.show();
    d.cmndOK->click();
    EXPECT_EQ(ui->Naytetyt().size(), 2);
    EXPECT_TRUE(d.isVisible());
}

// "Ulkonäkö" of the second window opens the dialog on its own graph.
TEST(GraafiIkkuna, UlkonakoValikostaToiseenIkkunaan)
{
    GraafiIkkunat ikkunat;
    // The item has the same object name in both windows, so it is searched within one window at a
    // time. Their texts differ: only the first has the dots.
    auto* kohta1 = ikkunat.g1->findChild<QAction*>(QStringLiteral("mnuMaaritaUlkonako"));
    auto* kohta2 = ikkunat.g2->findChild<QAction*>(QStringLiteral("mnuMaaritaUlkonako"));
    ASSERT_TRUE(kohta1 && kohta2);
    EXPECT_EQ(kohta1->text(), "&Ulkonäkö...");
    EXPECT_EQ(kohta2->text(), "&Ulkonäkö");
    QString luettu;
    // The trigger below blocks while the dialog is open, so the step that fills it in is queued
    // beforehand and runs in the dialog's event loop. The local variable can be captured by
    // reference because trigger returns only after that.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<formGraafinMaarittelyt*>(QApplication::activeModalWidget())) {
            luettu = d->textOtsikko->text();
            d->textOtsikko->setText(QStringLiteral("Toinen"));
            d->cmndOK->click();
        }
    });
    kohta2->trigger();
    EXPECT_EQ(luettu, "Oy Kaksi");
    // The menu item itself has set the window number, so the title read above is the second
    // window's, and the new title changes that window alone.
    EXPECT_EQ(gMaariteltavaGraafi, 2);
    EXPECT_EQ(ikkunat.g2->Kaavio()->title(), "Toinen");
    EXPECT_EQ(ikkunat.g1->Kaavio()->title(), "Oy Yksi");
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// The common menus run the named actions of the higher layers: the phase and
// period changes first end the journal's entry mode; the journal phase item
// does nothing in a graph window.
TEST(GraafiIkkuna, ValikotNimettyihinToimintoihin)
{
    GraafiIkkunat ikkunat;
    QStringList kutsut;
    const QStringList nimet{"LopetaKirjaustila", "VaihdaTyovaihe", "VaihdaTilikausi", "PalaaYritysluetteloon",
                            "KirjausIkkunatEkaanSuositusasetelmaan"};
    for (const QString& n : nimet)
        AsetaToiminto(n, [&kutsut, n](const QString& a) { kutsut << (a.isEmpty() ? n : n + ":" + a); });
    // Two phase changes and the period and company changes end the entry mode before anything
    // else. The "tpr" phase and the window arrangement call their action alone, and the "pvk"
    // phase calls nothing.
    const struct {
        const char* kohta;
        QStringList odotettu;
    } tapaukset[] = {
        {"menuTyovaiheOma", {"LopetaKirjaustila", "VaihdaTyovaihe:oma"}},
        {"menuTyovaiheTpr", {"VaihdaTyovaihe:tpr"}},
        {"menuTyovaiheAva", {"LopetaKirjaustila", "VaihdaTyovaihe:ava"}},
        {"menuTyovaihePvk", {}},
        {"menuYritysVaihdaTilikausi", {"LopetaKirjaustila", "VaihdaTilikausi"}},
        {"menuYritysVaihda", {"LopetaKirjaustila", "PalaaYritysluetteloon"}},
        {"menuIkkunaSuositus1", {"KirjausIkkunatEkaanSuositusasetelmaan"}},
    };
    for (const auto& t : tapaukset) {
        // Cleared for each item, so that a call made by the previous one cannot pass for this
        // one's.
        kutsut.clear();
        auto* a = ikkunat.g2->findChild<QAction*>(QString::fromLatin1(t.kohta));
        ASSERT_TRUE(a) << t.kohta;
        a->trigger();
        EXPECT_EQ(kutsut, t.odotettu) << t.kohta;
    }
    // Greyed while nobody registered the action.
    auto* tietoja = ikkunat.g1->findChild<QAction*>(QStringLiteral("menuOhjeTietoja"));
    ASSERT_TRUE(tietoja);
    EXPECT_FALSE(tietoja->isEnabled());
    // The recorded actions refer to the local list kutsut, so they are removed before it goes out
    // of scope.
    for (const QString& n : nimet) PoistaToiminto(n);
}

// Printing in colour goes through the graph's own print: one picture,
// the job ended; the graph's ordinary print is in grey tones.
TEST(GraafiIkkuna, VarillinenTulostus)
{
    GraafiIkkunat ikkunat;
    // Read before the colour command, because that command leaves the graph's PrintStyle at 1 and
    // later pictures then come out in colour.
    EXPECT_TRUE(ikkunat.g1->Graafi()->TulostettavaKuva().isGrayscale());
    Tallennin& rec = AsetaTallennin();
    ikkunat.g1->mnuTulVarillisena_Click();
    EXPECT_EQ(ikkunat.g1->Graafi()->PrintStyle, 1);
    EXPECT_FALSE(ikkunat.g1->Graafi()->TulostettavaKuva().isGrayscale());
    // The page count is asserted first because the next line reads the first page. One page with
    // one picture shows that the window does not print the graph a second time itself.
    ASSERT_EQ(rec.Sivut().size(), 1);
    EXPECT_EQ(rec.Sivut()[0].kuvat.size(), 1);
    EXPECT_TRUE(rec.Tyot().last().valmis);
    AsetaTulostin(nullptr);
}
