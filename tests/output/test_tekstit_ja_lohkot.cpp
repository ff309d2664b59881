/*
 * Checks fonts, page blocks and text fitting by printing through the shared Printer() and
 * comparing what a recorder stored. A Tulostustesti supplies the recorder and a company folder,
 * where small .oma files are written before the call that reads them. Because font size and
 * CurrentX/CurrentY live in that one printer, a test sets them first and some calls must hand them
 * back unchanged. The last test goes through the PDF printer instead and reads the pages back with
 * pdftotext.
 */
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/system/tekstitiedosto.h"
#include "tulostusapu.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Gives std::string because gtest prints it as text when the dump differs from the expected one.
std::string Vedos(Tallennin& t)
{
    return t.Vedos().toStdString();
}
}

// Covers a complete file, a file that ends too early and one that is absent. fontnorm.oma gives
// name, size, bold and italic in that order. fontots.oma stops after two lines, so its "Courier
// New" and 20 are dropped and the heading font becomes Times New Roman 14 bold.
TEST(Fontit, TiedostonLukuJaLyhytTiedosto)
{
    Tulostustesti testi;
    testi.KirjoitaYritykseen(QStringLiteral("fontnorm.oma"), QStringLiteral("Arial\r\n 11.5 pt\r\nf\r\nF\r\n"));
    testi.KirjoitaYritykseen(QStringLiteral("fontots.oma"), QStringLiteral("Courier New\r\n20\r\n"));
    testi.KirjoitaYritykseen(QStringLiteral("fonttsl.oma"), QStringLiteral("-2\r\n"));
    // Preset to values that are neither in the file nor defaults, so the checks below prove that
    // the heading font was assigned.
    gFonttiOtsikko = {QStringLiteral("Vanha"), 30, 0, -1};
    PulmaVahti vahti;
    FontitAlusta();
    EXPECT_EQ(gFonttiNormaali.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(gFonttiNormaali.FontSize, 11.5);
    EXPECT_EQ(gFonttiNormaali.FontBold, -1);     // only "F" means not bold
    EXPECT_EQ(gFonttiNormaali.FontItalic, 0);
    EXPECT_EQ(vahti.naytot.size(), 1);           // the short file is reported
    EXPECT_EQ(gFonttiOtsikko.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(gFonttiOtsikko.FontSize, 14);
    EXPECT_EQ(gFonttiOtsikko.FontBold, -1);
    EXPECT_EQ(gFonttiPikku.FontSize, 10);
    EXPECT_EQ(gTslTaseFonttiMuutos, -2);
    FonttiAlustaNormaali();
}

// Cancelling the font window still writes the file: the current small font goes out as name, size,
// bold and italic, with "F" for the two flags that are off.
TEST(Fontit, FonttikysyPeruttunaKirjoittaaTiedoston)
{
    Tulostustesti testi;
    FonttiAlustaPikku();
    SkriptatutVastaukset ui;
    ui->PeruFontti();
    FonttiKysyPikku();
    EXPECT_EQ(LueRivit(testi.yritysKansio() + QStringLiteral("fontpikk.oma")),
              (QStringList{QStringLiteral("Times New Roman"), QStringLiteral("10"), QStringLiteral("F"),
                           QStringLiteral("F")}));
}

// Recorder metrics: "M" is size × 0.5 points wide (12 pt: 0.2117 cm).
TEST(Fontit, TositerivienKoko)
{
    Tulostustesti testi;
    // yksikko is the width in centimetres offered to one character, and rivifont is the content of
    // rivifont.oma, or null when the case writes no file.
    struct Tapaus {
        const char* nimi;
        double yksikko;
        const char* rivifont;
        double koko;
    };
    // A wide unit stops at 12 points and an impossible one at 5. In between the width decides: 8 ×
    // 0.5 × 2.54 / 72 = 0.1411 cm is exactly one "M" at 8 points, and the added 1e-9 keeps
    // rounding from pushing it down a size.
    const Tapaus tapaukset[] = {
        {"leveä yksikkö", 12, nullptr, 12},
        {"mahdoton yksikkö", 0.001, nullptr, 5},
        {"8 pt mahtuu", 8 * 0.5 * 2.54 / 72 + 1e-9, nullptr, 8},
        {"pakotettu koko", 0.001, "chk = 1\r\nlst = 7\r\n", 7},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The file stays in the folder once written, so the forced size has to be the last case;
        // before it the width cases would be overruled.
        if (t.rivifont)
            testi.KirjoitaYritykseen(QStringLiteral("rivifont.oma"), QString::fromUtf8(t.rivifont));
        ValitseFonttiKoko(t.yksikko);
        EXPECT_EQ(Printer().FontSize, t.koko);
    }
    EXPECT_EQ(TositerivinFonttikoonPolku(), testi.yritysKansio());
    // The forced 7 is still on disk here, yet the result is 20, so this call follows neither that
    // file nor the 12 point ceiling.
    AsetaSopivaFonttiKoko(20 * 0.5 * 2.54 / 72 + 1e-9);
    EXPECT_EQ(Printer().FontSize, 20);
}

TEST(Sivulohkot, OikeaYlakulmaVainYtunnuksella)
{
    Tulostustesti testi;
    testi.KirjoitaYritykseen(QStringLiteral("perus.oma"),
                             QStringLiteral("txtTieto(3) = 1234567-8\r\nchkTulostaYtunnus = 1\r\n"));
    // The PDF test writes "kyllä" to this file and expects the date; "ei" leaves it out of the
    // block.
    testi.KirjoitaYritykseen(QStringLiteral("tulpvm.oma"), QStringLiteral("ei\r\n"));
    Tulostin& p = Printer();
    // Font and position are set to known values so that the four checks after the call show the
    // block giving them back.
    p.FontSize = 12;
    p.FontBold = true;
    p.CurrentX = 3;
    p.CurrentY = 1.0;
    TulostaRahayksikko();
    EXPECT_EQ(p.CurrentX, 3);
    EXPECT_EQ(p.CurrentY, 1.0);
    EXPECT_EQ(p.FontSize, 12);
    EXPECT_TRUE(p.FontBold);
    // Printed from the restored position, so the expected dump also fixes where the page's own
    // text continues.
    p.Print(QStringLiteral("Otsikko"));
    p.EndDoc();
    EXPECT_EQ(Vedos(testi.tallennin), Odotettu(QStringLiteral("ytunnus")).toStdString());
}

// Two pages in one dump: the first footer carries a page number, the second does not, because the
// setting is written between the two calls. The number's size of 10 must not stay on as the page
// font of 12.
TEST(Sivulohkot, AlatunnisteSivunumerollaJaIlman)
{
    Tulostustesti testi;
    testi.KirjoitaYritykseen(QStringLiteral("fontmuu.oma"), QStringLiteral("txtSivunumero = 10\r\n"));
    Tulostin& p = Printer();
    p.FontSize = 12;
    AsetaReunukset();
    TulostaFooter();
    EXPECT_EQ(p.FontSize, 12);
    se_UusiSivuFonttiSailyttaen();
    testi.KirjoitaYritykseen(QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa = 1\r\n"));
    TulostaFooter2();
    p.EndDoc();
    EXPECT_EQ(Vedos(testi.tallennin), Odotettu(QStringLiteral("alatunniste")).toStdString());
}

TEST(Sivulohkot, TilinpaatoksenOtsikot)
{
    // eka is stored in the opening journal and vika in the closing one. A null vika leaves the
    // closing journal without rows.
    struct Tapaus {
        const char* nimi;
        const char* vaihe;
        const char* eka;
        const char* vika;
        const char* tsl;
        const char* tase;
    };
    // Dates widen to whole months: 15.1. and 20.1.2024 become 1 - 31.1.2024, and 5.6.2024 becomes
    // 30.6.2024. The start drops its year when both ends share it, and its month too when they
    // share that. In phase "ava" both headings get the same opening text.
    const Tapaus tapaukset[] = {
        {"vuosi", "pvk", "3.1.2024", "31.12.2024", "1.1. - 31.12.2024", "31.12.2024"},
        {"kuukausi", "pvk", "15.1.2024", "20.1.2024", "1 - 31.1.2024", "31.1.2024"},
        {"yli vuodenvaihteen", "pvk", "1.7.2023", "5.6.2024", "1.7.2023 - 30.6.2024", "30.6.2024"},
        {"tilinavaus", "ava", "15.1.2024", "20.1.2024", "tilinavaus 1.1.2024", "tilinavaus 1.1.2024"},
        // Without rows in the open journal the period has no end yet.
        {"avoin päiväkirja tyhjä", "pvk", "3.1.2024", nullptr, "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Tulostustesti testi;
        Tietokanta& db = testi.db();
        db.LuoTaulu(QStringLiteral("pvk01_alku"), {{QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 11}}, true);
        db.LuoTaulu(QStringLiteral("pvk02_loppu"), {{QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 11}}, true);
        db.Suorita(QStringLiteral("INSERT INTO pvk01_alku (Paivamaara) VALUES (?1)"), {QString::fromUtf8(t.eka)});
        // The row 1.1.2000 goes in first, so a heading that took the closing journal's first row
        // would show the wrong end.
        if (t.vika)
            db.Suorita(QStringLiteral("INSERT INTO pvk02_loppu (Paivamaara) VALUES ('1.1.2000'), (?1)"),
                       {QString::fromUtf8(t.vika)});
        testi.suljeDb();
        gTyovaihe = QString::fromUtf8(t.vaihe);
        // A value other than empty shows that the last case really sets both headings to empty and
        // does not just leave them alone.
        QString tsl = QStringLiteral("ennen"), tase = QStringLiteral("ennen");
        EXPECT_TRUE(AsetaPvmOtsikotTslTase(QStringLiteral("pvk02_loppu"), tsl, tase));
        EXPECT_EQ(tsl, QString::fromUtf8(t.tsl));
        EXPECT_EQ(tase, QString::fromUtf8(t.tase));
        // The phase is a global and would otherwise carry over to later tests.
        gTyovaihe.clear();
    }
}

TEST(Mahtuen, SarakkeeseenMahtuvatTekstit)
{
    Tulostustesti testi;
    Tulostin& p = Printer();
    p.FontSize = 12;
    const double m = p.TextWidth(QStringLiteral("M"));
    struct Tapaus {
        const char* nimi;
        QVariant arvo;
        double leveys;
        const char* odotettu;
    };
    // A text loses its end, but a number loses its front and gets ">" to mark it: 123456789,25 in
    // five characters is ">9,25". A number that fits keeps a blank on both sides.
    const Tapaus tapaukset[] = {
        {"sana katkeaa", QStringLiteral("Pitkäsanainen"), 5 * m, "Pitkä"},
        {"mahtuva luku", 1234.5, 10 * m, " 1234,5 "},
        {"liian leveä luku", 123456789.25, 5 * m, ">9,25"},
        {"tyhjä teksti", QString(""), 0, ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(MahtuvaTeksti(t.arvo, t.leveys), QString::fromUtf8(t.odotettu));
    }
    p.CurrentX = 2;
    // A null value prints nothing and does not move the position.
    TulostaSaraanMahtuen(QVariant(), 5);
    EXPECT_EQ(p.CurrentX, 2);
    // The currency unit decides the heading: with EURO "Summa mk yht." is printed as "Summa €",
    // with mk "Summa mk" stays as it is.
    gRahayksikko = QStringLiteral("EURO");
    se_se_TulostaSaraanMahtuen(QStringLiteral("Summa mk yht."), 20);
    gRahayksikko = QStringLiteral("mk");
    p.CurrentX = 0;
    p.CurrentY = 1;
    se_se_TulostaSaraanMahtuen(QStringLiteral("Summa mk"), 20);
    p.EndDoc();
    EXPECT_EQ(testi.tallennin.Sivut()[0].Rivit(), (QStringList{QStringLiteral("Summa €"), QStringLiteral("Summa mk")}));
}

TEST(Mahtuen, RivitysPaperinReunaan)
{
    Tulostustesti testi;
    Tulostin& p = Printer();
    p.FontSize = 12;
    // 300 characters without blanks in 10 cm: cut where the next one no longer fits.
    p.CurrentX = 10;
    se_TulostaPaperilleMahtuen(QString(300, QLatin1Char('x')), 10);
    // Words break only at blanks.
    p.CurrentY = 20;
    p.CurrentX = 15;
    se_TulostaPaperilleMahtuen(QStringLiteral("yksi kaksi kolme neljä viisi kuusi"), 15);
    // A space narrower than one character still prints one a line.
    p.CurrentY = 25;
    p.CurrentX = 19.9;
    se_TulostaPaperilleMahtuen(QStringLiteral("abc"), 19.9);
    p.EndDoc();
    QStringList rivit = testi.tallennin.Sivut()[0].Rivit();
    // If "x" is as wide as "M", 0.2117 cm, 47 characters fit in 10 cm. 300 characters then make
    // six full lines and one of 18, seven in all.
    const int merkkia = int(10 / Tallennin::Leveys(12, QStringLiteral("x")));
    ASSERT_GE(rivit.size(), 300 / merkkia + 1);
    EXPECT_EQ(rivit[0].size(), merkkia);
    // Joined back together the pieces must have 300 characters, so no character is lost or printed
    // twice at a cut.
    EXPECT_EQ(rivit.mid(0, 300 / merkkia + 1).join(QString()).size(), 300);
    EXPECT_EQ(rivit.mid(rivit.size() - 3), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // The condition picks out the lines of the word text; the rows of "x" and the single letters
    // do not match it. A blank at a break must not be left at the line's end.
    for (const QString& r : rivit)
        if (r.contains(QLatin1Char(' ')) || r.startsWith(QLatin1Char('y')) || r.startsWith(QLatin1Char('k'))) {
            EXPECT_FALSE(r.endsWith(QLatin1Char(' ')));
        }
}

// One PDF through the PDF file printer: two pages, each with the top-right
// block and its footer.
TEST(Pdf, KaksiSivuaLohkoineen)
{
    TestiKirjanpito kp;
    AsetaTulostin(nullptr);
    gRahayksikko = QStringLiteral("EURO");
    gTulostuspaiva = QStringLiteral("5.3.2024");
    KirjoitaTeksti(kp.yritysKansio() + QStringLiteral("tulpvm.oma"), QStringLiteral("kyllä\r\n"));
    KirjoitaTeksti(kp.yritysKansio() + QStringLiteral("rahaots.oma"), QStringLiteral("kyllä\r\n"));
    KirjoitaTeksti(kp.yritysKansio() + QStringLiteral("perus.oma"),
                   QStringLiteral("txtTieto(3) = 1234567-8\r\nchkTulostaYtunnus = 1\r\n"));
    const QString pdf = kp.juuri() + QStringLiteral("sivut.pdf");
    gEiTulostinKysymysta = -1;
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    ASSERT_TRUE(fe_AloitaTulostus());
    FonttiNormaaliksi();
    AsetaReunukset();
    Tulostin& p = Printer();
    for (int sivu = 1; sivu <= 2; ++sivu) {
        // The target file is named once, before anything is printed, and both pages go into it.
        if (sivu == 1)
            p.AsetaTulostustiedosto(pdf);
        p.CurrentY = 1.0;
        TulostaRahayksikko();
        p.CurrentX = gVasenReuna;
        p.Print(QStringLiteral("Sivun %1 rivi").arg(sivu));
        TulostaFooter();
        // The break belongs between the pages; after page two EndDoc closes the document.
        if (sivu == 1)
            se_UusiSivuFonttiSailyttaen();
    }
    p.EndDoc();
    // Flag and printer are put back before the checks, since a failing ASSERT_TRUE below leaves
    // the test at once.
    gEiTulostinKysymysta = 0;
    AsetaTulostin(nullptr);
    for (int sivu = 1; sivu <= 2; ++sivu) {
        QProcess pdftotext;
        // The same number for -f and -l limits the text to one page, so a block missing from
        // either page is noticed. The final "-" sends the text to standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(sivu), QStringLiteral("-l"),
                                                      QString::number(sivu), pdf, QStringLiteral("-")});
        // Also false when the program cannot be started or runs over 30 seconds.
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString teksti = QString::fromUtf8(pdftotext.readAllStandardOutput());
        SCOPED_TRACE(teksti.toStdString());
        EXPECT_TRUE(teksti.contains(QStringLiteral("5.3.2024")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Rahayksikkö = EURO")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Y-tunnus 1234567-8")));
        // pdftotext drops the blanks inside the short footer text.
        EXPECT_TRUE(QString(teksti).remove(QLatin1Char(' ')).contains(QStringLiteral("-%1-").arg(sivu)));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Sivun %1 rivi").arg(sivu)));
    }
}
