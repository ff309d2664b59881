// The read-only text view over a long file: the keys bring the right lines
// into view, a search finds a line far down, and a selection copies what it
// covers.
#include "platform/forms/tekstinakyma.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kRiveja = 200000;

QString Rivi(qint64 i) { return QStringLiteral("Rivi %1 tosite Määrä %2,00").arg(i, 6, 10, QLatin1Char('0')).arg(i % 977, 3); }

// A screen listing of kRiveja lines in the Windows code page, with CR LF.
class Nakymatesti : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kansio = new QTemporaryDir;
        QFile f(kansio->filePath(QStringLiteral("ruutu.tmp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray tavut;
        for (qint64 i = 0; i < kRiveja; ++i) tavut += Koodaa(Rivi(i)) + "\r\n";
        f.write(tavut);
    }
    static void TearDownTestSuite() { delete kansio; }
    void SetUp() override
    {
        n.resize(600, 300);
        n.Avaa(kansio->filePath(QStringLiteral("ruutu.tmp")));
        n.show();
        n.setFocus();
    }
    static QTemporaryDir* kansio;
    Tekstinakyma n;
};
QTemporaryDir* Nakymatesti::kansio = nullptr;

TEST_F(Nakymatesti, NappaimetTuovatOikeatRivitNakyviin)
{
    // The file's last line end leaves an empty last line, as in a text box.
    ASSERT_EQ(n.Riveja(), kRiveja + 1);
    const int sivu = n.NakyviaRiveja();
    ASSERT_GT(sivu, 3);
    QTest::keyClick(&n, Qt::Key_PageDown);
    EXPECT_EQ(n.YlinRivi(), sivu);
    EXPECT_EQ(n.Kursori().rivi, sivu);
    QTest::keyClick(&n, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(n.YlinRivi(), kRiveja + 1 - sivu);
    EXPECT_EQ(n.Kursori(), (Tekstinakyma::Kohta{kRiveja, 0}));
    QTest::keyClick(&n, Qt::Key_Up);
    EXPECT_EQ(n.Rivi(n.Kursori().rivi), Rivi(kRiveja - 1));
    EXPECT_EQ(n.Merkkipaikka(n.Kursori()), (Rivi(0).size() + 1) * (kRiveja - 1));
    QTest::keyClick(&n, Qt::Key_PageUp);
    EXPECT_EQ(n.YlinRivi(), kRiveja + 1 - 2 * sivu);
    QTest::keyClick(&n, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(n.YlinRivi(), 0);
    EXPECT_EQ(n.Kursori(), (Tekstinakyma::Kohta{0, 0}));
    // Typing changes nothing: the text is only shown.
    QTest::keyClicks(&n, QStringLiteral("xy"));
    QTest::keyClick(&n, Qt::Key_Backspace);
    EXPECT_EQ(n.Rivi(0), Rivi(0));
    EXPECT_EQ(n.Kursori(), (Tekstinakyma::Kohta{0, 0}));
}

TEST_F(Nakymatesti, HakuLoytaaKaukaaJaKiertaa)
{
    const qint64 kaukana = kRiveja - 7;
    const QString haettava = QStringLiteral("rivi %1 TOSITE").arg(kaukana, 6, 10, QLatin1Char('0'));
    ASSERT_TRUE(n.Etsi(haettava, false, Qt::CaseInsensitive));
    EXPECT_EQ(n.ValinnanAlku(), (Tekstinakyma::Kohta{kaukana, 0}));
    EXPECT_EQ(n.ValittuTeksti(), Rivi(kaukana).left(haettava.size()));
    EXPECT_LE(n.YlinRivi(), kaukana);
    EXPECT_GT(n.YlinRivi() + n.NakyviaRiveja(), kaukana);
    // Letter case counts when asked; nothing found leaves the selection.
    EXPECT_FALSE(n.Etsi(haettava, false, Qt::CaseSensitive));
    EXPECT_EQ(n.ValinnanAlku().rivi, kaukana);
    // Forward past the only find wraps to it again; backward from the start
    // wraps to the last line that has the text.
    ASSERT_TRUE(n.Etsi(haettava, false, Qt::CaseInsensitive));
    EXPECT_EQ(n.ValinnanAlku(), (Tekstinakyma::Kohta{kaukana, 0}));
    n.AsetaKursori({0, 0});
    ASSERT_TRUE(n.Etsi(QStringLiteral("Määrä   5,00"), true, Qt::CaseSensitive));
    EXPECT_EQ(n.ValinnanAlku().rivi, (kRiveja - 1) / 977 * 977 + 5);
    EXPECT_EQ(n.ValinnanAlku().sarake, Rivi(0).indexOf(QStringLiteral("Määrä")));
    // Backward from there: the find before it.
    ASSERT_TRUE(n.Etsi(QStringLiteral("Määrä   5,00"), true, Qt::CaseSensitive));
    EXPECT_EQ(n.ValinnanAlku().rivi, (kRiveja - 1) / 977 * 977 + 5 - 977);
}

TEST_F(Nakymatesti, ValintaKopioituuLeikepoydalle)
{
    n.AsetaKursori({10, 5});
    QTest::keyClick(&n, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&n, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&n, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(LeikepoytaTeksti(), Rivi(10).mid(5) + QLatin1Char('\n') + Rivi(11) + QLatin1Char('\n') + Rivi(12).left(5));
    // A click puts the caret on the line under the mouse.
    const int korkeus = QFontMetrics(n.font()).lineSpacing();
    QTest::mouseClick(n.viewport(), Qt::LeftButton, {}, QPoint(2, korkeus * 2 + korkeus / 2));
    EXPECT_EQ(n.Kursori(), (Tekstinakyma::Kohta{n.YlinRivi() + 2, 0}));
    EXPECT_FALSE(n.OnValinta());
    // With nothing selected a list of lines copies the caret's line.
    n.AsetaRiviIlmanValintaa(true);
    n.Kopioi();
    EXPECT_EQ(LeikepoytaTeksti(), Rivi(n.Kursori().rivi));
    n.ValitseKaikki();
    EXPECT_EQ(n.Merkkipaikka(n.ValinnanLoppu()), n.Merkkeja());
}

}  // namespace
