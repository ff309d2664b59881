// Barcodes drawn on the printer, through the recording printer and a PDF file.
#include "common/globals.h"
#include "payments/identifiers/ean.h"
#include "payments/identifiers/piirto.h"
#include "payments/identifiers/viivakoodi.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Printer settings the drawing routines must put back. The defaulted comparison covers each field,
// so a setting added here also has to be added to asetukset in the same order.
struct Asetukset {
    QString fontti;
    double koko;
    bool lapinakyva;
    int drawWidth, drawMode, drawStyle, fillStyle;
    qint32 fillColor;
    bool operator==(const Asetukset&) const = default;
};

Asetukset asetukset(const Tulostin& p)
{
    return {p.FontName, p.FontSize, p.FontTransparent, p.DrawWidth, p.DrawMode, p.DrawStyle, p.FillStyle, p.FillColor};
}

// Gives the settings recognisable values, so that a routine which resets them to something else is
// caught. The position 2, 3 is the origin of the coordinates expected below.
void valmistele(Tulostin& p)
{
    p.FontName = QStringLiteral("Courier New");
    p.FontSize = 11;
    p.FontTransparent = true;
    p.DrawWidth = 3;
    p.DrawStyle = 2;
    p.FillStyle = 1;
    p.FillColor = 0x123456;
    p.CurrentX = 2;
    p.CurrentY = 3;
}

TEST(Piirto, Code39)
{
    // From here Printer() draws into the recorder, until AsetaTulostin(nullptr) removes it at the
    // end of the test.
    Tallennin& t = AsetaTallennin();
    Tulostin& p = Printer();
    valmistele(p);
    p.FontBold = true;
    const Asetukset ennen = asetukset(p);
    QString teksti = QStringLiteral("A");
    se_TulostaCode39(teksti);
    EXPECT_EQ(asetukset(p), ennen);
    // Bold is not restored but left off, which is why it is checked apart from Asetukset.
    EXPECT_FALSE(p.FontBold);
    // The text is changed in place and gets its start and stop characters.
    EXPECT_EQ(teksti, QStringLiteral("*A*"));
    p.EndDoc();
    ASSERT_EQ(t.Sivut().size(), 1);
    const TallennettuSivu s = t.Sivut()[0];
    const QString kuvio = fe_Code39Kuvio(QStringLiteral("A"));
    ASSERT_EQ(s.viivat.size(), kuvio.count(QLatin1Char('1')));
    // A module is 0.0092 inches, or 0.023368 cm.
    const double moduuli = 0.0092 * 2.54;
    int i = 0;
    for (int m = 0; m < kuvio.size(); ++m) {
        if (kuvio[m] != QLatin1Char('1'))
            continue;
        const TallennettuViiva& v = s.viivat[i++];
        EXPECT_TRUE(v.laatikko);
        EXPECT_NEAR(v.x1, 2 + m * moduuli, 1e-9);
        // Each bar module is a box of its own, one dot at 600 dots per inch narrower than the
        // module. A wide bar is two such boxes side by side.
        EXPECT_NEAR(v.x2 - v.x1, moduuli - 2.54 / 600, 1e-9);
        EXPECT_NEAR(v.y2 - v.y1, 1.016, 1e-9);
    }
    QString alla;
    for (const TallennettuTeksti& tk : s.tekstit) {
        alla += tk.teksti;
        EXPECT_EQ(tk.kirjasin.nimi, QStringLiteral("Arial"));
        EXPECT_NEAR(tk.y, 3 + 1.016, 1e-9);
    }
    EXPECT_EQ(alla, QStringLiteral("*A*"));
    // The A begins after the 14 modules of the first "*", and its text is set 4 modules further
    // in.
    EXPECT_NEAR(s.tekstit[1].x, 2 + moduuli * 18, 1e-9);  // under its own symbol
    AsetaTulostin(nullptr);
}

TEST(Piirto, Ean13)
{
    Tallennin& t = AsetaTallennin();
    Tulostin& p = Printer();
    valmistele(p);
    const Asetukset ennen = asetukset(p);
    // Twelve digits already ending in their check digit are taken as a 13-digit code with 0 in
    // front. That 0 is not printed, so two groups of text are expected.
    se_TulostaEAN13(QStringLiteral("036000291452"));
    EXPECT_EQ(asetukset(p), ennen);
    se_TulostaEAN13(QStringLiteral("0360002914529"));  // wrong check digit: nothing drawn
    p.EndDoc();
    ASSERT_EQ(t.Sivut().size(), 1);
    const TallennettuSivu s = t.Sivut()[0];
    QStringList tekstit;
    for (const TallennettuTeksti& tk : s.tekstit)
        tekstit << tk.teksti;
    EXPECT_EQ(tekstit, (QStringList{QStringLiteral("036000"), QStringLiteral("291452")}));
    // One line at each bar module's left edge, the guards longer.
    const QString kuvio = fe_EAN13Kuvio(QStringLiteral("0036000291452"));
    const double pcm = 600 / 2.54;
    // The width is rounded to whole dots: 3.135 cm is 740 dots, 740 / 94 gives 7, and one more
    // makes 8 dots a module. The left margin of 0.363 cm is cut to 85 dots in the same way.
    const double moduuli = (int(3.135 * pcm) / 94 + 1) / pcm;
    const double x = 2 + int(0.363 * pcm) / pcm;
    QList<double> alut;
    for (const TallennettuViiva& v : s.viivat)
        alut << v.x1;
    for (int m = 0; m < 95; ++m) {
        SCOPED_TRACE(m);
        const double xm = x + m * moduuli;
        // The left edges are computed in floating point, so they are compared with a tolerance. A
        // line must start at a module exactly when the pattern has a bar there.
        const bool on = std::any_of(alut.begin(), alut.end(), [&](double a) { return std::abs(a - xm) < 1e-9; });
        EXPECT_EQ(on, kuvio[m] == QLatin1Char('1'));
    }
    const TallennettuViiva& ensimmainen = s.viivat.front();
    // The first line belongs to the left guard and is 578 dots long; its pen is as wide as a
    // module, so one stroke fills it.
    EXPECT_NEAR(ensimmainen.y2 - ensimmainen.y1, int(2.45 * pcm) / pcm, 1e-9);
    EXPECT_EQ(ensimmainen.kyna.leveys, int(3.135 * pcm) / 94 + 1);
    AsetaTulostin(nullptr);
}

TEST(Piirto, Ean13PdfTiedostoon)
{
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("ean.pdf"));
    AsetaTulostin(nullptr);
    gEiTulostinKysymysta = -1;
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaTulostustiedosto(pdf);
    Printer().CurrentX = 2;
    Printer().CurrentY = 2;
    se_TulostaEAN13(QStringLiteral("4006381333931"));
    // The document has to be ended before the file is read back.
    Printer().EndDoc();
    gEiTulostinKysymysta = 0;
    QProcess pdftotext;
    // This needs the pdftotext program on the machine; "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(pdftotext.readAllStandardOutput());
    SCOPED_TRACE(teksti.toStdString());
    // Neither digit group below contains a 4, so finding one shows that the leading digit was
    // printed as well.
    EXPECT_TRUE(teksti.contains(QStringLiteral("4")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("006381")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("333931")));
    AsetaTulostin(nullptr);
}
}  // namespace
