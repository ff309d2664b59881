// The balance list in its six destinations over the three-month fixture.
#include "saldoluettelo_apu.h"

#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "printouts/saldoluettelo.h"
#include "support/skripti.h"

#include "platform/system/koodisivu.h"

#include <QProcess>

namespace {
// Prints the balance list over one fixture and compares each result with a stored expected file or
// with fragments of its text. Files are compared as bytes, clipboard texts as lists of lines,
// paper pages through a recording printer, and the PDF through the text pulled out of it. On paper
// and PDF the order is fixed: choose the printer, print, call EndDoc, then read the result. The
// chosen printer and gEiTulostinKysymysta are global, so a test that changes them puts them back.
QString Utf8(const QByteArray& b) { return QString::fromUtf8(b); }
// Lines for a readable difference.
std::vector<std::string> Rivit(const QString& t)
{
    // Splitting keeps empty parts: "a\r\nb\r\n" gives "a", "b" and "", so a missing last line
    // break shows as a difference. A lone "\n" does not split.
    std::vector<std::string> r;
    for (const QString& x : t.split(QStringLiteral("\r\n"))) r.push_back(x.toStdString());
    return r;
}
// For file output, which is in the code page; UTF-8 expectations go through Utf8 to the other
// overload.
std::vector<std::string> Rivit(const QByteArray& b) { return Rivit(PuraKoodisivulta(b)); }

// The recording printer, chosen without the printer question.
struct Tallentimella {
    // Member initialisers run before the constructor body, so the recorder is in place as soon as
    // the object exists. Read its pages while the object is in scope.
    Tallennin& t = AsetaTallennin();
    Tallentimella() { gEiTulostinKysymysta = -1; }
    ~Tallentimella()
    {
        // Runs also when a failed ASSERT leaves the test early, so neither the flag nor the
        // recorder reaches the next test.
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
    }
};
} // namespace

TEST_F(KausiTesti, TasavalinenTiedostoTavuittain)
{
    // Only the opening, only later months, an opening of exactly 0, a month
    // credit of 150, a long name and an eight-digit number.
    const QString polku = Tiedosto(QStringLiteral("saldot.txt"));
    ASSERT_TRUE(TulostaSaldoluetteloLevylle(istunto(), polku));
    EXPECT_EQ(LueTavut(polku), Odotettu(QStringLiteral("saldoluettelo.txt")));
}

TEST_F(KausiTesti, ErotinTiedostot)
{
    // ";" quotes every field with apostrophes, amounts too; TAB quotes nothing.
    for (const auto& [erotin, odotettu] : {std::pair{QStringLiteral(";"), QStringLiteral("saldoluettelo_puolipiste.txt")},
                                           std::pair{QStringLiteral("\t"), QStringLiteral("saldoluettelo_tab.txt")}}) {
        const QString polku = Tiedosto(QStringLiteral("erotin.txt"));
        ASSERT_TRUE(TulostaSaldoluetteloLevylleErottimella(istunto(), polku, erotin));
        // The line lists give a readable failure; the byte comparison after it catches what
        // decoding could hide.
        EXPECT_EQ(Rivit(LueTavut(polku)), Rivit(Odotettu(odotettu))) << odotettu.toStdString();
        EXPECT_EQ(LueTavut(polku), Odotettu(odotettu));
    }
}

TEST_F(KausiTesti, LeikepoydanTekstit)
{
    // The expected clipboard files are stored as UTF-8, unlike those for disk output.
    EXPECT_EQ(Rivit(SaldoluetteloLeikeTabTeksti(istunto())), Rivit(Utf8(Odotettu(QStringLiteral("saldoluettelo_leiketab.txt")))));
    EXPECT_EQ(Rivit(SaldoluetteloLeikeTasaTeksti(istunto())), Rivit(Utf8(Odotettu(QStringLiteral("saldoluettelo_leiketasa.txt")))));
}

TEST_F(KausiTesti, KuukausiLasketaanEnnenTulostusta)
{
    // A February column out of step with the rows is recomputed first.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 999 WHERE Tilinumero = '4000'").arg(Lainaa(istunto().DebetKentta())));
    const QString polku = Tiedosto(QStringLiteral("saldot.txt"));
    ASSERT_TRUE(TulostaSaldoluetteloLevylle(istunto(), polku));
    EXPECT_EQ(LueTavut(polku), Odotettu(QStringLiteral("saldoluettelo.txt")));
}

TEST_F(KausiTesti, LeikepoydanRajaJattaaSummatPois)
{
    // Enough accounts to pass 63 999 characters: one message, no totals, in both forms.
    {
        IstunnonTapahtuma t(istunto());
        for (int i = 0; i < 1500; ++i) {
            // Padding to four digits keeps the numbers distinct and in order: 0 gives 70000, 1499
            // gives 71499.
            const QString n = QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'));
            db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet) VALUES (?, ?, 1)"),
                         {n, QStringLiteral("Tili ") + n});
        }
        t.Vahvista();
    }
    for (int muoto = 0; muoto < 2; ++muoto) {
        // Fresh for each form, so the count of one below covers only that form's message.
        SkriptatutVastaukset ui;
        const QString teksti = muoto == 0 ? SaldoluetteloLeikeTabTeksti(istunto()) : SaldoluetteloLeikeTasaTeksti(istunto());
        EXPECT_LE(teksti.size(), 64001);
        // The lower bound shows that the text is cut near the limit, not dropped or stopped early.
        EXPECT_GT(teksti.size(), 60000);
        EXPECT_FALSE(teksti.contains(QStringLiteral("yhteensä")));
        EXPECT_EQ(ui->Tekstit().filter(QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle")).size(), 1);
    }
}

TEST_F(KausiTesti, PaperillaRivitJaSummat)
{
    Tallentimella rec;
    ASSERT_TRUE(TulostaSaldoluetteloPaperille(istunto()));
    Printer().EndDoc();
    // Fatal, because the next line indexes the first page.
    ASSERT_EQ(rec.t.Sivut().size(), 1);
    const QStringList rivit = rec.t.Sivut()[0].Rivit();
    const QString kaikki = rivit.join(QLatin1Char('\n'));
    SCOPED_TRACE(kaikki.toStdString());
    // The row adds up as 1 200,00 + 0,00 - 150,00 = 1 050,00. The closing debit total is 1 200,00,
    // not 1 350,00: 1910 has fallen to 1 050,00 and other accounts bring the remaining 150,00.
    for (const char* osa : {"Pääkirjan saldoluettelo", "Testi Oy - helmikuu", "Kauden Debet", "1910 Pankkitili 1 200,00 0,00 -150,00 -150,00 1 050,00",
                            "Debet yhteensä: 1 200,00 150,00 150,00 1 200,00",
                            "Kredit yhteensä: -1 200,00 -150,00 -150,00 -1 200,00"})
        EXPECT_TRUE(kaikki.contains(QString::fromUtf8(osa))) << osa;
    // Searches the whole page, so no name or amount in the fixture may contain these digits
    // either.
    EXPECT_FALSE(kaikki.contains(QStringLiteral("5000")));
    // The name is cut from its end to the width of its column.
    EXPECT_FALSE(kaikki.contains(QStringLiteral("pitkät ku")));
    EXPECT_TRUE(kaikki.contains(QStringLiteral("4000 Ostot, ")));
}

TEST_F(KausiTesti, SivunvaihtoViimeisenTilinJalkeen)
{
    // Find how many accounts fill the first page, then make the chart exactly
    // that long: the totals stand on a page of their own under the header and
    // two empty lines.
    const auto lisaa = [&](int n) {
        IstunnonTapahtuma t(istunto());
        for (int i = 0; i < n; ++i) {
            const QString nro = QStringLiteral("8%1").arg(i, 4, 10, QLatin1Char('0'));
            db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet) VALUES (?, ?, 1)"),
                         {nro, QStringLiteral("Tili")});
        }
        t.Vahvista();
    };
    // Must be more than one page holds; the page count asserted below checks it.
    lisaa(200);
    int sivulla = 0;
    {
        Tallentimella rec;
        ASSERT_TRUE(TulostaSaldoluetteloPaperille(istunto()));
        Printer().EndDoc();
        ASSERT_GT(rec.t.Sivut().size(), 1);
        // Counts account rows by their first digit, so header lines must not begin with any of
        // these digits.
        for (const QString& r : rec.t.Sivut()[0].Rivit())
            if (r.startsWith(QLatin1Char('8')) || r.startsWith(QLatin1Char('1')) || r.startsWith(QLatin1Char('2')) ||
                r.startsWith(QLatin1Char('3')) || r.startsWith(QLatin1Char('4')))
                ++sivulla;
    }
    // The fixture lists 5 accounts before the "8" ones.
    db().Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE Tilinumero LIKE '8*'"));
    // If 50 accounts fit, 45 are added to the fixture's 5. A change in the fixture's listed
    // accounts must change this 5 too.
    lisaa(sivulla - 5);
    Tallentimella rec;
    ASSERT_TRUE(TulostaSaldoluetteloPaperille(istunto()));
    Printer().EndDoc();
    const auto sivut = rec.t.Sivut();
    ASSERT_EQ(sivut.size(), 2);
    const QStringList toinen = sivut[1].Rivit();
    SCOPED_TRACE(toinen.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(toinen.join(QLatin1Char('\n')).contains(QStringLiteral("Pääkirjan saldoluettelo")));
    EXPECT_TRUE(toinen.join(QLatin1Char('\n')).contains(QStringLiteral("Debet yhteensä:")));
    // Together with the check below, this proves the break falls exactly between the last account
    // and the totals.
    EXPECT_FALSE(sivut[0].Rivit().join(QLatin1Char('\n')).contains(QStringLiteral("yhteensä")));
    for (const QString& r : toinen) EXPECT_FALSE(r.startsWith(QLatin1Char('8'))) << r.toStdString();
}

TEST_F(KausiTesti, PdfTiedostoon)
{
    AsetaTulostin(nullptr);
    const QString pdf = kp.juuri() + QStringLiteral("saldot.pdf");
    gEiTulostinKysymysta = -1;
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaTulostustiedosto(pdf);
    ASSERT_TRUE(TulostaSaldoluetteloPaperille(istunto()));
    // Ends the document, so it has to come before pdftotext opens the file.
    Printer().EndDoc();
    gEiTulostinKysymysta = 0;
    QProcess pdftotext;
    // "-" sends the text to standard output. The program must be found on the path; if it cannot
    // start, waitForFinished returns false and the test fails there.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(pdftotext.readAllStandardOutput());
    SCOPED_TRACE(teksti.toStdString());
    EXPECT_TRUE(teksti.contains(QStringLiteral("Pääkirjan saldoluettelo")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Pankkitili")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Kredit yhteensä:")));
}
