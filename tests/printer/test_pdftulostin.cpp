// The PDF file printer writes real pages: the text stands where the page
// model puts it, read back with pdftotext.
#include "platform/printer/qttulostin.h"
#include "platform/printer/tulostin.h"

#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr double PtCm = 72 / 2.54;
constexpr double Reunus = 0.5;   // the PDF printer's border, cm

struct Sana {
    int sivu;
    double xMin, yMin, xMax;
};

// The words of a PDF with their boxes (points from the paper's top left),
// and the width of each page when asked.
QMap<QString, Sana> Sanat(const QString& pdf, int* sivuja, QList<double>* leveydet = nullptr)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QMap<QString, Sana> sanat;
    int sivu = 0;
    static const QRegularExpression osa(
        QStringLiteral(R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = osa.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page "))) {
            ++sivu;
            if (leveydet)
                leveydet->append(m.captured(1).toDouble());
        } else {
            sanat.insert(m.captured(5), Sana{sivu, m.captured(2).toDouble(), m.captured(3).toDouble(),
                                             m.captured(4).toDouble()});
        }
    }
    *sivuja = sivu;
    return sanat;
}

class PdfTulostin : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    Tulostin p{std::make_unique<QtLaitteisto>()};
    void SetUp() override { ASSERT_TRUE(p.ValitseTulostin(PdfTulostimenNimi)); }
};

TEST_F(PdfTulostin, KaksiSivuaJaTekstitPaikoillaan)
{
    const QString pdf = kansio.filePath(QStringLiteral("tuloste.pdf"));
    EXPECT_NEAR(p.ScaleWidth(), 20.0, 0.01);
    EXPECT_NEAR(p.ScaleHeight(), 28.7, 0.01);

    p.FontName = QStringLiteral("Arial");
    p.FontSize = 12;
    p.AsetaTulostustiedosto(pdf);
    p.CurrentX = 2.0;
    p.CurrentY = 3.0;
    p.Print(QStringLiteral("Ensimmainen"), false);
    // The position after the text is where the drawn text ends.
    const double jalkeen = p.CurrentX;
    p.CurrentX += 1.0;
    p.Print(QStringLiteral("Jatko"));
    p.Print(QStringLiteral("Rivi2"));
    p.Line(1.5, 27.2, 19.2, 27.2);
    p.NewPage();
    p.FontName = QStringLiteral("Times New Roman");
    p.CurrentX = 5.0;
    p.CurrentY = 10.0;
    p.Print(QStringLiteral("Toinen"));
    p.EndDoc();

    int sivuja = 0;
    const QMap<QString, Sana> sanat = Sanat(pdf, &sivuja);
    EXPECT_EQ(sivuja, 2);
    const double rivi = 12 * 1.2 * 2.54 / 72;   // about the line of a 12-point font
    struct Odotus {
        const char* sana;
        int sivu;
        double x, y;   // cm in the printable area
        double yToleranssi;
    } odotetut[] = {
        {"Ensimmainen", 1, 2.0, 3.0, 0},
        {"Jatko", 1, jalkeen + 1.0, 3.0, 0},
        {"Rivi2", 1, 0.0, 3.0 + rivi, 0.05},
        {"Toinen", 2, 5.0, 10.0, 0},
    };
    for (const Odotus& o : odotetut) {
        SCOPED_TRACE(o.sana);
        ASSERT_TRUE(sanat.contains(QString::fromUtf8(o.sana)));
        const Sana s = sanat.value(QString::fromUtf8(o.sana));
        EXPECT_EQ(s.sivu, o.sivu);
        EXPECT_NEAR(s.xMin, (Reunus + o.x) * PtCm, 1.0);
        EXPECT_NEAR(s.yMin, (Reunus + o.y) * PtCm, 1.0 + o.yToleranssi * PtCm);
    }
    EXPECT_NEAR(sanat.value(QStringLiteral("Ensimmainen")).xMax, (Reunus + jalkeen) * PtCm, 1.0);
}

TEST_F(PdfTulostin, VaakasivuSivunvaihdonJalkeen)
{
    // Landscape printouts turn the paper between pages; the text keeps its
    // place in the turned printable area.
    const QString pdf = kansio.filePath(QStringLiteral("vaaka.pdf"));
    p.AsetaTulostustiedosto(pdf);
    p.FontSize = 12;
    p.Print(QStringLiteral("Pysty"));
    p.NewPage();
    p.AsetaOrientation(Vaaka);
    EXPECT_NEAR(p.ScaleWidth(), 28.7, 0.01);
    p.CurrentX = 25.0;
    p.CurrentY = 18.0;
    p.Print(QStringLiteral("Vaaka"));
    p.EndDoc();

    int sivuja = 0;
    QList<double> leveydet;
    const QMap<QString, Sana> sanat = Sanat(pdf, &sivuja, &leveydet);
    ASSERT_EQ(leveydet.size(), 2);
    EXPECT_NEAR(leveydet[0], 21.0 * PtCm, 1.0);
    EXPECT_NEAR(leveydet[1], 29.7 * PtCm, 1.0);
    const Sana vaaka = sanat.value(QStringLiteral("Vaaka"));
    EXPECT_EQ(vaaka.sivu, 2);
    EXPECT_NEAR(vaaka.xMin, (Reunus + 25.0) * PtCm, 1.0);
    EXPECT_NEAR(vaaka.yMin, (Reunus + 18.0) * PtCm, 1.0);
}

TEST_F(PdfTulostin, MittaaminenEiAloitaTyotaEikaTyhjaTyoKirjoitaTiedostoa)
{
    const QString pdf = kansio.filePath(QStringLiteral("tyhja.pdf"));
    p.AsetaTulostustiedosto(pdf);
    p.FontSize = 12;
    EXPECT_GT(p.TextWidth(QStringLiteral("MMMM")), p.TextWidth(QStringLiteral("iiii")));
    EXPECT_NEAR(p.TextHeight(QStringLiteral("dq")), 0.48, 0.06);
    EXPECT_FALSE(p.TyoAuki());
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(TulostusFontti, WindowsinFontitMetrisillaKaksosilla)
{
    const struct {
        const char* nimi;
        const char* perhe;
    } tapaukset[] = {{"Times New Roman", "Liberation Serif"},
                     {"Arial", "Liberation Sans"},
                     {"Courier New", "Liberation Mono"},
                     {"Olematon Kirjasin", "DejaVu Sans"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QFont f = TulostusFontti(Kirjasin{QString::fromUtf8(t.nimi), 11, true});
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(t.perhe));
        EXPECT_TRUE(f.bold());
    }
}

}  // namespace
