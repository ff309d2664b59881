// The journal laid out with account names.
#include "pvktuloste_apu.h"

#include "platform/db/tietue.h"
#include "printouts/tilinimipvk.h"

namespace {
// The table as "Tositenumero|Tili|Debet|Kredit|Laji" lines.
QStringList Taulu(Tietue& rs)
{
    QStringList r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        r << QStringList{rs.Arvo(0).toString(), rs.Arvo(5).toString(), rs.Arvo(6).toString(), rs.Arvo(7).toString(),
                         rs.Arvo(2).toString()}
                 .join(QLatin1Char('|'));
    return r;
}
} // namespace

TEST_F(PvkTulosteTesti, TilinnimetTositteittain)
{
    Kiinnike();
    // An account missing from the chart, and one with an apostrophe.
    Kirjaa(8, QString(), QStringLiteral("9999"), QStringLiteral("O'1"), 5.0);
    auto rs = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(rs);
    const QString viiva = QStringLiteral("||------------|------------|");
    const QString tyhja = QStringLiteral("||||");
    const QStringList odotettu{
        QStringLiteral("1|1910  Tili 1910|124,00|****|"),
        QStringLiteral("1|3000  Tili 3000|****|100,00|"),
        QStringLiteral("1|2939  Tili 2939|****|24,00|"),
        viiva, QStringLiteral("||124,00|124,00|"), tyhja,
        // Both accounts on one row: debit line first.
        QStringLiteral("2|4000  Tili 4000|1234567,89|****|"),
        QStringLiteral("2|1910  Tili 1910|****|1234567,89|"),
        viiva, QStringLiteral("||1234567,89|1234567,89|"), tyhja,
        // "A", " A " and "B" compared as stored: three vouchers.
        QStringLiteral("7|4000  Tili 4000|10,50|****|A"), QStringLiteral("7|1910  Tili 1910|****|10,50|A"),
        viiva, QStringLiteral("||10,50|10,50|"), tyhja,
        QStringLiteral("7|4000  Tili 4000|1,00|****| A "), QStringLiteral("7|1910  Tili 1910|****|1,00| A "),
        viiva, QStringLiteral("||1,00|1,00|"), tyhja,
        QStringLiteral("7|4000  Tili 4000|2,00|****|B"), QStringLiteral("7|1910  Tili 1910|****|2,00|B"),
        viiva, QStringLiteral("||2,00|2,00|"), tyhja,
        QStringLiteral("8|9999  |5,00|****|"), QStringLiteral("8|O'1  |****|5,00|"),
        viiva, QStringLiteral("||5,00|5,00|"), tyhja, tyhja,
        // The period credit total is built by subtraction.
        QStringLiteral("||Debet yht.|1234710,39|"), QStringLiteral("||Kredit yht.|-1234710,39|"),
        QStringLiteral("||Tositteita|6 kpl|"), QStringLiteral("||Vientejä|13 kpl|"), tyhja};
    EXPECT_EQ(Taulu(*rs), odotettu);
    EXPECT_TRUE(QFile::exists(kp.yritysKansio() + QStringLiteral("~tilipvk.tmp")));
    // A second build starts from an empty table.
    rs.reset();
    Kirjaa(9, QString(), QStringLiteral("1910"), QStringLiteral("****"), 1.0);
    auto toinen = RsPvkstaTilinnimetSummadkt(istunto());
    ASSERT_TRUE(toinen);
    EXPECT_EQ(toinen->RecordCount(), qint64(odotettu.size()) + 4);
}

TEST(TilinimiPvk, Leveydet)
{
    EXPECT_EQ(TilinimiPvkLeveydet(true, true, true), QStringLiteral("1;2;1;1;1;4.1;2;2;4.5;0"));
    // 5 cm less 0.3 for each visible column among type, cost centre and invoice.
    EXPECT_EQ(TilinimiPvkLeveydet(false, true, false), QStringLiteral("1;2;0;1;0;4.7;2;2;4.5;0"));
    EXPECT_EQ(TilinimiPvkLeveydet(true, true, false), QStringLiteral("1;2;1;1;0;4.4;2;2;4.5;0"));
    EXPECT_EQ(TilinimiPvkLeveydet(false, false, false), QStringLiteral("1;2;0;0;0;5;2;2;4.5;0"));
}

#include "output/frmRuudulle.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"

#include <QCoreApplication>

TEST_F(PvkTulosteTesti, TilinnimetRuudullaGridinSarakkeinJaIkkunanAjan)
{
    Kiinnike();
    // The journal grid hides the cost-centre column: so does the screen grid.
    PvkSarakkeet s = Kaikki();
    s[3].nakyvissa = false;
    AsetaPvkSarakkeidenLahde([s] { return s; });
    mnuPvkTilinniminRuudulle();
    AsetaPvkSarakkeidenLahde({});
    auto* f = qobject_cast<frmRuudulle*>(LadattuIkkuna(QStringLiteral("frmRuudulle")));
    ASSERT_TRUE(f);
    DataGrid* g = f->grdRuudulle;
    EXPECT_TRUE(g->Columns(2).Visible());
    EXPECT_FALSE(g->Columns(3).Visible());
    EXPECT_TRUE(g->Columns(4).Visible());
    // Number, type, cost centre and invoice at half, account and credit at double width.
    EXPECT_DOUBLE_EQ(g->Columns(0).Width() * 4, g->Columns(5).Width());
    EXPECT_DOUBLE_EQ(g->Columns(8).Width(), g->Columns(5).Width());
    // The work database lives as long as the window that shows it.
    const QString apu = kp.yritysKansio() + QStringLiteral("~tilipvk.tmp");
    EXPECT_TRUE(QFile::exists(apu));
    Unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(apu));
}

TEST_F(PvkTulosteTesti, TilinnimetLeikepoydalleEivatJataTyokantaa)
{
    Kiinnike();
    SkriptatutVastaukset ui;
    mnuPvkTilinniminLeikeTab();
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("~tilipvk.tmp")));
}
