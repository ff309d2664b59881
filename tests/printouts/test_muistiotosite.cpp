// The memo voucher and the voucher-number memo.
#include "pvktuloste_apu.h"

#include "platform/system/jarjestelma.h"
#include "printouts/muistiotosite.h"

#include <QDir>
#include <QFile>

#include "support/skripti.h"
#include "platform/system/tyotiedostot.h"

namespace {
// The fiscal year file is set to 2024.qop, which is where the 2024 in the expected file names
// comes from. Calls to the system land in a recorder, where the tests count and read them.
class MuistioTesti : public PvkTulosteTesti {
protected:
    void SetUp() override
    {
        PvkTulosteTesti::SetUp();
        gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("2024.qop");
        gTilikaudenNimi = QStringLiteral("Tilikausi 2024");
        edellinen = AsetaJarjestelmanTallennin(&jarjestelma);
    }
    void TearDown() override
    {
        // The previous recorder goes back before this object dies, since the installed pointer
        // refers to a member of the fixture.
        AsetaJarjestelmanTallennin(edellinen);
        PvkTulosteTesti::TearDown();
    }
    qint64 Avain(qint64 paikka) { return RivinAvain(istunto(), paikka); }

    JarjestelmanTallennin jarjestelma;
    JarjestelmanTallennin* edellinen = nullptr;
};
} // namespace

// Small numbers are written as four digits. From 10000 on, the excess is written in base 26 with A
// as zero: 10026 gives 26, which is 1 × 26 + 0, hence AABA. Four letters cover 26^4 = 456976
// numbers, so the last one is 10000 + 456975 = 466975.
TEST(Muistiotosite, TiedostonNimi)
{
    const QString kansio = QStringLiteral("/tmp/Yritys Oy/");
    const struct {
        qint64 nro;
        const char* laji;
        const char* odotettu;
    } tapaukset[] = {
        {12, "A", "20240012_A.TXT"},  {12, "", "20240012.TXT"},     {12, " b ", "20240012_B.TXT"},
        {10000, "", "2024AAAA.TXT"},  {10001, "", "2024AAAB.TXT"},  {10026, "", "2024AABA.TXT"},
        {466975, "", "2024ZZZZ.TXT"}, {0, "", "20240000.TXT"},
        // A type cannot lead the file out of the company folder.
        {12, "../x", "20240012____X.TXT"}, {12, "a/b\\c", "20240012_A_B_C.TXT"},
    };
    for (const auto& t : tapaukset) {
        // The type is trimmed, upper-cased and joined with an underscore, and dots and slashes
        // turn into underscores: "../x" gives the joining one plus three more before X. The
        // database path supplies just the year, not the folder.
        const auto polku = MuistiotositteenPolku(kansio, QStringLiteral("/data/2024.qop"), t.nro, QString::fromUtf8(t.laji));
        ASSERT_TRUE(polku.has_value()) << t.nro;
        EXPECT_EQ(*polku, kansio + QString::fromUtf8(t.odotettu)) << t.nro << " " << t.laji;
    }
    EXPECT_FALSE(MuistiotositteenPolku(kansio, QStringLiteral("2024.qop"), 466976, QString()).has_value());
}

TEST_F(MuistioTesti, TositteenRivitJaValinnaisetSarakkeet)
{
    Kiinnike();
    // Voucher 1 has no type, cost centre or invoice: those columns drop out
    // although the grid shows them; a hidden column is never written.
    PvkSarakkeet s = Kaikki();
    s[6].nakyvissa = false;
    // Position 1 is the middle row of voucher 1, yet the whole voucher is written: a row's key
    // stands for its voucher, not for the row alone.
    const auto polku = TeeMuistiotosite95(istunto(), s, Avain(1));
    ASSERT_TRUE(polku.has_value());
    EXPECT_EQ(*polku, kp.yritysKansio() + QStringLiteral("20240001.TXT"));
    const QStringList rivit = Lue(*polku);
    EXPECT_EQ(rivit, (QStringList{QStringLiteral("Testi Oy"), QString(),
                                  QStringLiteral("MUISTIOTOSITE           Tosite no 1 / 1.1.2026"), QString(), QString(),
                                  QString(), QStringLiteral("Myynti 1910   ****   124,00 "),
                                  QStringLiteral("       ****   3000   100,00 "),
                                  QStringLiteral("       ****   2939    24,00 "), QString(), QString()}));
    ASSERT_EQ(jarjestelma.kutsut.size(), 1);
    EXPECT_TRUE(jarjestelma.kutsut[0].kohde.endsWith(QStringLiteral("20240001.TXT")));
}

TEST_F(MuistioTesti, TyypinMukaanJaLiianLeveaSumma)
{
    Kiinnike();
    // Row 3 is voucher 2 with 1 234 567,89; rows 4..6 are voucher 7 as "A", " A " and "B".
    PvkSarakkeet s = Kaikki();
    const QStringList kakkonen = MuistiotositteenRivit(istunto(), s, Avain(3));
    // Six heading lines, the voucher's rows and two closing blank lines: 6 + 1 + 2 = 9 here, and 6
    // + 2 + 2 = 10 for the two rows of type A.
    ASSERT_EQ(kakkonen.size(), 9);
    EXPECT_TRUE(kakkonen[6].endsWith(QStringLiteral(">67,89 "))) << kakkonen[6].toStdString();
    const QStringList a = MuistiotositteenRivit(istunto(), s, Avain(4));
    EXPECT_EQ(a[2], QStringLiteral("MUISTIOTOSITE           Tosite no 7 / Tositelaji A / 1.1.2026"));
    ASSERT_EQ(a.size(), 10); // "A" and " A ", not "B"
    EXPECT_TRUE(a[6].startsWith(QStringLiteral("A      ")));
}

TEST_F(MuistioTesti, YliSuurimmanNumeronEiTiedostoa)
{
    SkriptatutVastaukset ui;
    // 466976 is the first number past ZZZZ. It is the only row in the journal, so position 0 finds
    // it.
    Kirjaa(466976, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    ui->Vastaa(vbOK, QStringLiteral("Tositenumero yli 466975. Muistiotosite ei vielä toimi."));
    EXPECT_FALSE(TeeMuistiotosite95(istunto(), Kaikki(), Avain(0)).has_value());
    EXPECT_TRUE(QDir(kp.yritysKansio()).entryList({QStringLiteral("*.TXT")}).isEmpty());
    EXPECT_TRUE(jarjestelma.kutsut.isEmpty());
}

TEST_F(MuistioTesti, Vientimuistio)
{
    // The gaps at 4 and 6 split the numbers into 1 - 3, 5 and 7 - 9. Odd numbers carry a null type
    // and even ones an empty one, so grouping the two apart would break up both longer runs.
    for (int n : {1, 2, 3, 5, 7, 8, 9}) {
        PvkRivi r = Rivi(n, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
        if (n % 2) r[kTositelaji] = QVariant(); // Null and "" are one group
        LisaaRivi(istunto(), r);
    }
    Kirjaa(2, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0); // the same voucher again
    // Counted, voucher 4 would close the gap and the memo would read 1 - 5.
    Kirjaa(4, QString(), QStringLiteral("1910"), QStringLiteral("3000"), QVariant()); // no amount: not counted
    // Voucher 10 follows 9, but its type puts it under a heading of its own and the run ends at 9.
    Kirjaa(10, QStringLiteral("A"), QStringLiteral("1910"), QStringLiteral("3000"), 1.0);
    // A journal without rows is left out.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(UusiPvk(QStringLiteral("helmikuu")))));
    ASSERT_TRUE(Vientimuistio(istunto()));
    // The memo is the run's own work file, kept for the desktop's program.
    ASSERT_EQ(jarjestelma.kutsut.size(), 1);
    const QString polku = jarjestelma.kutsut[0].kohde;
    EXPECT_EQ(QFileInfo(polku).absolutePath() + QLatin1Char('/'), kp.yritysKansio());
    EXPECT_EQ(TyotiedostonLaji(QFileInfo(polku).fileName()), QStringLiteral("~viennit.txt"));
    EXPECT_EQ(Lue(polku), (QStringList{QStringLiteral("VIENTIMUISTIO"), QString(), QStringLiteral("Testi Oy"),
                                       QStringLiteral("Tilikausi 2024"), QString(), QString(), QString(),
                                       QStringLiteral("tammikuu"), QString(), QStringLiteral("      1 - 3"),
                                       QStringLiteral("      5"), QStringLiteral("      7 - 9"), QString(),
                                       QStringLiteral("   Tositelaji A"), QString(), QStringLiteral("      10")}));
}
