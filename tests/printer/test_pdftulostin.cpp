// The PDF file printer writes real pages: the text stands where the page
// model puts it, read back with pdftotext.
#include "platform/printer/qttulostin.h"
#include "platform/printer/tulostin.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A PDF point is 1/72 inch and an inch is 2.54 cm, so one centimetre is about 28.35 points.
constexpr double PtCm = 72 / 2.54;
// Added to each expected position, because the printer counts from the corner of the printable
// area and pdftotext from the corner of the paper.
constexpr double Reunus = 0.5;   // the PDF printer's border, cm

// Pages count from 1, and the coordinates are points, not the centimetres the printer uses.
struct Sana {
    int sivu;
    double xMin, yMin, xMax;
};

// The words of a PDF with their boxes (points from the paper's top left),
// and the width of each page when asked.
QMap<QString, Sana> Sanat(const QString& pdf, int* sivuja, QList<double>* leveydet = nullptr)
{
    // Needs the pdftotext program on the path. If it can't start, takes over 30 seconds or fails,
    // the map comes back empty and *sivuja is left untouched, so callers set it to 0 first.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QMap<QString, Sana> sanat;
    int sivu = 0;
    // One pattern matches both page tags and words, so the matches come in document order and the
    // page counter is already right when a word is met. Group 1 is the page width, groups 2 to 5
    // are the word's box and text.
    static const QRegularExpression osa(
        QStringLiteral(R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = osa.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page "))) {
            ++sivu;
            if (leveydet)
                leveydet->append(m.captured(1).toDouble());
        } else {
            // A word that occurs twice keeps only its last place, so the tests look up words they
            // print once.
            sanat.insert(m.captured(5), Sana{sivu, m.captured(2).toDouble(), m.captured(3).toDouble(),
                                             m.captured(4).toDouble()});
        }
    }
    *sivuja = sivu;
    return sanat;
}

// Each test gets its own empty folder and its own printer with the PDF printer chosen; if the
// choice fails in SetUp, the test body is not run.
class PdfTulostin : public ::testing::Test {
protected:
    // Declared before the printer, so it is destroyed after it and the folder still exists while
    // the printer shuts down.
    QTemporaryDir kansio;
    Tulostin p{std::make_unique<QtLaitteisto>()};
    void SetUp() override { ASSERT_TRUE(p.ValitseTulostin(PdfTulostimenNimi)); }
};

TEST_F(PdfTulostin, KaksiSivuaJaTekstitPaikoillaan)
{
    const QString pdf = kansio.filePath(QStringLiteral("tuloste.pdf"));
    // A4 is 21.0 by 29.7 cm; less 0.5 cm on both sides that leaves 20.0 by 28.7.
    EXPECT_NEAR(p.ScaleWidth(), 20.0, 0.01);
    EXPECT_NEAR(p.ScaleHeight(), 28.7, 0.01);

    p.FontName = QStringLiteral("Arial");
    p.FontSize = 12;
    p.AsetaTulostustiedosto(pdf);
    p.CurrentX = 2.0;
    p.CurrentY = 3.0;
    // With false the position stays on the same line, just after the text; the plain Print calls
    // below end the line, which is why "Rivi2" is expected at x 0 one line down.
    p.Print(QStringLiteral("Ensimmainen"), false);
    // The position after the text is where the drawn text ends.
    const double jalkeen = p.CurrentX;
    // The gap keeps pdftotext from reading the two texts as one word.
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
    // 12 points times 1.2 is 14.4 points, about 0.51 cm. As this is only an estimate, "Rivi2"
    // alone gets an extra 0.05 cm of tolerance, about 1.4 points.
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
        // For "Ensimmainen" this is (0.5 + 2.0) * 28.35, about 70.9 points, give or take one.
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
    // Turned only after NewPage, so the first page must stay upright, which the two page widths
    // check below.
    p.AsetaOrientation(Vaaka);
    EXPECT_NEAR(p.ScaleWidth(), 28.7, 0.01);
    // 25.0 cm lies beyond the 20.0 cm of an upright page, so the word can only land there if the
    // printable area has turned as well.
    p.CurrentX = 25.0;
    p.CurrentY = 18.0;
    p.Print(QStringLiteral("Vaaka"));
    p.EndDoc();

    int sivuja = 0;
    QList<double> leveydet;
    const QMap<QString, Sana> sanat = Sanat(pdf, &sivuja, &leveydet);
    ASSERT_EQ(leveydet.size(), 2);
    // In points the widths are about 595 for the upright page and 842 for the turned one.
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
    // Measuring needs the printer's font metrics but must not open a job. The NewPage and EndDoc
    // that follow have nothing printed to write out, so no file may appear either.
    EXPECT_FALSE(p.TyoAuki());
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(QFile::exists(pdf));
}

// A printout to a file takes the file's name only when complete: one that is
// abandoned or fails midway leaves an older file of that name as it was and
// no temporary beside it; a finished one replaces it.
TEST_F(PdfTulostin, KeskenJaanytEiKorvaaVanhaaTiedostoa)
{
    const QString pdf = kansio.filePath(QStringLiteral("paivakirja.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vanha");
    }
    // Checks the old content and that the file is alone in its folder; hidden files are listed
    // too, so that a temporary with a leading dot would be noticed.
    const auto vanhaSailyi = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) && f.readAll() == "vanha" &&
               QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("paivakirja.pdf")};
    };
    const struct {
        const char* nimi;
        std::function<void(Tulostin&)> lopetus;
    } tavat[] = {
        {"KillDoc", [](Tulostin& t) { t.KillDoc(); }},
        {"LopetaVirheeseen", [](Tulostin& t) { t.LopetaVirheeseen(); }},
    };
    for (const auto& t : tavat) {
        SCOPED_TRACE(t.nimi);
        // The previous round may have left the printer dropping whatever is printed, as Hylkaa()
        // tells, so printing is allowed again before each job.
        p.SalliTulostus();
        p.AsetaTulostustiedosto(pdf);
        p.Print(QStringLiteral("Tosite 11"));
        // The page change puts the ending in the middle of a job that already has one page behind
        // it.
        p.NewPage();
        p.Print(QStringLiteral("Tosite 12"));
        ASSERT_TRUE(p.TyoAuki());
        t.lopetus(p);
        EXPECT_FALSE(p.TyoAuki());
        if (p.Hylkaa()) {
            // What the failed printout still tries to print is dropped.
            p.Print(QStringLiteral("Yhteensä"));
            p.EndDoc();
        }
        EXPECT_TRUE(vanhaSailyi());
    }
    p.SalliTulostus();
    p.AsetaTulostustiedosto(pdf);
    p.Print(QStringLiteral("Valmis"));
    p.EndDoc();
    int sivuja = 0;
    // Finding the new word shows that the finished printout took the place of the old content
    // under the same name.
    EXPECT_TRUE(Sanat(pdf, &sivuja).contains(QStringLiteral("Valmis")));
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("paivakirja.pdf")});
}

// The text objects (BT … ET) of a PDF's compressed content streams, in order.
QList<QByteArray> Tekstiosat(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = f.readAll();
    QList<QByteArray> osat;
    for (qsizetype alku = d.indexOf("stream\n"); alku >= 0; alku = d.indexOf("stream\n", alku)) {
        // Steps over the seven characters of "stream\n" to the first byte of the data. The check
        // for a missing "endstream" comes before that byte is read, which keeps the index in
        // range.
        alku += 7;
        const qsizetype loppu = d.indexOf("endstream", alku);
        if (loppu < 0)
            break;
        if (d.at(alku) != 'x') {   // not a zlib stream
            alku = loppu;
            continue;
        }
        // qUncompress wants the size first; it grows its buffer past a short guess.
        QByteArray pakattu("\0\1\0\0", 4);
        pakattu += d.mid(alku, loppu - alku);
        // Data that can't be unpacked gives an empty array, and the loop below then finds nothing
        // in it.
        const QByteArray sisalto = qUncompress(pakattu);
        for (qsizetype bt = sisalto.indexOf("BT\n"); bt >= 0; bt = sisalto.indexOf("BT\n", bt + 1)) {
            const qsizetype et = sisalto.indexOf("ET\n", bt);
            if (et < 0)
                break;
            // Three is the length of "ET\n", so the piece includes its end mark: with bt at 10 and
            // et at 50 it is 43 bytes long.
            osat.append(sisalto.mid(bt, et + 3 - bt));
        }
        alku = loppu;
    }
    return osat;
}

// Both files are made from the same table in the same order, since their text objects are compared
// one by one, byte for byte.
TEST_F(PdfTulostin, TekstitKuinMaalarinMuotoilemina)
{
    // Plain texts are drawn from their glyphs, the rest by the painter:
    // either way the page holds what the painter's own drawText writes.
    struct Tapaus {
        Kirjasin kirjasin;
        bool lapinakyva;
        double x, y;   // cm
        const char* teksti;
    } tapaukset[] = {
        {{QStringLiteral("Times New Roman"), 12, true}, true, 1.0, 1.0, "Pääkirja"},
        {{QStringLiteral("Times New Roman"), 8}, true, 2.37, 2.0, "1 234 567,89"},
        {{QStringLiteral("Times New Roman"), 8}, true, 7.123, 2.0, "  Maksu ÅÖÄ åöä 1.1.2024  "},
        {{QStringLiteral("Arial"), 10, false, true}, true, 1.0, 3.0, "AV To Wa fi ffi"},
        {{QStringLiteral("Courier New"), 9}, true, 1.0, 4.0, "12345 Tili"},
        {{QStringLiteral("Times New Roman"), 10}, true, 1.0, 5.0, "Summa 12 €"},
        {{QStringLiteral("Times New Roman"), 10}, false, 1.0, 6.0, "Valkoisella pohjalla"},
        {{QStringLiteral("Times New Roman"), 10, false, false, true}, true, 1.0, 7.0, "Alleviivattu"},
        {{QStringLiteral("Olematon Kirjasin"), 10}, true, 1.0, 8.0, "fire tarif"},
    };

    const QString omat = kansio.filePath(QStringLiteral("omat.pdf"));
    p.AsetaTulostustiedosto(omat);
    for (const Tapaus& t : tapaukset) {
        // Every font property and the position are set anew for each case, so nothing carries over
        // from the one before.
        p.FontName = t.kirjasin.nimi;
        p.FontSize = t.kirjasin.koko;
        p.FontBold = t.kirjasin.lihava;
        p.FontItalic = t.kirjasin.kursiivi;
        p.FontUnderline = t.kirjasin.alleviivattu;
        p.FontTransparent = t.lapinakyva;
        p.CurrentX = t.x;
        p.CurrentY = t.y;
        p.Print(QString::fromUtf8(t.teksti), false);
    }
    p.EndDoc();

    const QString vertailu = kansio.filePath(QStringLiteral("vertailu.pdf"));
    {
        // The file, the writer and the painter are destroyed in reverse order at the end of the
        // block: the painter finishes the PDF before the file closes, and only then is it read.
        QFile f(vertailu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QPdfWriter kirjoitin(&f);
        kirjoitin.setResolution(600);
        kirjoitin.setPageSize(QPageSize(QPageSize::A4));
        // The same 5 mm border as the printer's, and the same resolution; with other values the
        // coordinates in the two files would differ. The page layout is set before the painter
        // starts the first page.
        kirjoitin.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        QPainter maalari(&kirjoitin);
        maalari.setRenderHint(QPainter::Antialiasing, true);
        for (const Tapaus& t : tapaukset) {
            const QFont fontti = TulostusFontti(t.kirjasin);
            maalari.setFont(fontti);
            maalari.setPen(Qt::black);
            maalari.setBackgroundMode(t.lapinakyva ? Qt::TransparentMode : Qt::OpaqueMode);
            maalari.setBackground(Qt::white);
            // At 600 dots per inch a centimetre is about 236.2 units. drawText wants the baseline
            // while CurrentY is the top of the text, so the ascent is added, measured for this
            // writer to get it in the same units.
            const double px = 600 / 2.54;
            maalari.drawText(QPointF(t.x * px, t.y * px + QFontMetricsF(fontti, &kirjoitin).ascent()),
                             QString::fromUtf8(t.teksti));
        }
    }

    const QList<QByteArray> odotetut = Tekstiosat(vertailu);
    // One text object is expected for each case. Without this count, two empty lists would pass
    // the comparison below.
    EXPECT_EQ(odotetut.size(), qsizetype(std::size(tapaukset)));
    EXPECT_EQ(Tekstiosat(omat), odotetut);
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
        // QFontInfo tells the font really found, not the one asked for, so the test needs these
        // families installed. The last name matches no known font and shows the fallback.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(t.perhe));
        EXPECT_TRUE(f.bold());
    }
}

}  // namespace
