// The bar-graph windows: one bar per point with its label, both closed when
// only one period is compared.
#include "platform/forms/ikkunat.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "statements/formGraafi.h"
#include "tp_apu.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(TpGraafiIkkunat, PalkitNimineenJaYksiKausiSulkee)
{
    TpRunko runko = Runko({Rivi("**Liikevaihto", {}, {}, "vertailusumma"), Rivi("**Tulos", {}, {}, "laske voitto/tappio")});
    TpTaulukko t(2, 3);
    t(1, 1) = QStringLiteral("100,00");
    t(1, 2) = QStringLiteral("200,00");
    t(1, 3) = QStringLiteral("300,00");
    t(2, 2) = QStringLiteral("-5,50");
    const QStringList nimet{QStringLiteral("2024"), QStringLiteral("2023"), QStringLiteral("2022")};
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
    EXPECT_DOUBLE_EQ(tulos->barSets().value(0)->at(2), -5.5);

    TpVertailuGraafit(runko, t, 2, 2, nimet, {1});
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formGraafi1")), nullptr);
    EXPECT_EQ(LadattuIkkuna(QStringLiteral("formGraafi2")), nullptr);
}

}  // namespace

TEST(GraafiIkkuna, KopioiKuvanJaTulostaaKolmeNeljannesta)
{
    formGraafi2 w;
    w.resize(600, 300);
    w.Nayta({{QStringLiteral(" 2025"), 100}, {QStringLiteral(" 2026"), 250}}, QStringLiteral("Oy"),
            QStringLiteral("Tulos"), QStringLiteral("Kausi"));
    QGuiApplication::clipboard()->clear();
    w.Kopioi();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    Tallennin& rec = AsetaTallennin();
    w.Tulosta();
    ASSERT_EQ(rec.Sivut().size(), 1);
    const QList<TallennettuKuva> kuvat = rec.Sivut()[0].kuvat;
    ASSERT_EQ(kuvat.size(), 1);
    const double leveys = Printer().ScaleWidth();
    EXPECT_DOUBLE_EQ(kuvat[0].x, leveys / 8);
    EXPECT_DOUBLE_EQ(kuvat[0].y, Printer().ScaleHeight() / 8);
    EXPECT_DOUBLE_EQ(kuvat[0].leveys, leveys * 3 / 4);
    EXPECT_DOUBLE_EQ(kuvat[0].korkeus, kuvat[0].leveys * w.height() / w.width());
    EXPECT_TRUE(rec.Tyot().last().valmis);
    AsetaTulostin(nullptr);
}
