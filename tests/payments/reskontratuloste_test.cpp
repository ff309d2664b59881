// The sub-ledger lists on the recording printer.
#include "common/globals.h"
#include "kirjanpito.h"
#include "output/tulostustyo.h"
#include "printouts/pvksarakkeet.h"
#include "payments/subledger/reskntra.h"
#include "payments/subledger/reskontratulosteet.h"
#include "platform/printer/qttulostin.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "skripti.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints sub-ledger lists to a recording printer and checks the text and ruled lines that land on
// the pages. The fixture fixes the globals and the column grid that the layout depends on, and its
// teardown takes the grid and the printer away again. A test first queues the scripted title, then
// installs the printer and then prints, because the title is asked for while the print runs. The
// last test repeats a print through the PDF device and reads the file back as text.
class Reskontratuloste : public ::testing::Test {
protected:
    void SetUp() override
    {
        gEiTulostinKysymysta = -1;
        gPvkSaraJakaja = 200;
        gPvkSaraKerroinPap = 1;
        gYrityksenNimi = QStringLiteral("Testi Oy");
        // The journal grid: every column 0..9 shown, 800 twips wide.
        AsetaPvkSarakkeidenLahde([] {
            PvkSarakkeet s;
            for (auto& c : s)
                c = {true, 800};
            // Index 10 is hidden after the loop, because the loop has just shown all the elements,
            // this one included.
            s[10].nakyvissa = false;
            return s;
        });
    }
    void TearDown() override
    {
        gEiTulostinKysymysta = 0;
        // Drops the grid source set above, or the one a test put in its place.
        AsetaPvkSarakkeidenLahde({});
        AsetaTulostin(nullptr);
    }
    TestiKirjanpito kp;
    ReskontranOtsikkotiedot tiedot{QStringLiteral("1700"), QStringLiteral("vanha.wrm"), QStringLiteral("tammi"),
                                   QStringLiteral("helmi")};
};

// Builds one ledger row. The voucher number doubles as the invoice number and as the number in the
// text, so row 7 reads "Lasku 7".
ReskontraRivi Rivi(int nro, const QString& debet, const QString& kredit, double summa)
{
    ReskontraRivi r;
    r.Tositenumero = nro;
    r.Paivamaara = QStringLiteral("1.1.2026");
    r.Laskunnumero = QString::number(nro);
    r.Selite1 = QStringLiteral("Lasku %1").arg(nro);
    r.Debet = debet;
    r.Kredit = kredit;
    r.Summa = summa;
    return r;
}

// A long list: the title is asked once, every page has the header and its
// page number in the footer, and the totals close the last page.
TEST_F(Reskontratuloste, LaskulistaSivuittain)
{
    std::vector<ReskontraRivi> rivit;
    // Sixty odd rows debit 1700 with 10.10 and sixty even rows credit it with 0.05: 60 x 10.10 =
    // 606.00 and 60 x 0.05 = 3.00, which leaves the balance 603.00 expected on the last page.
    for (int i = 1; i <= 120; ++i)
        rivit.push_back(i % 2 ? Rivi(i, QStringLiteral("1700"), QStringLiteral("3000"), 10.10)
                              : Rivi(i, QStringLiteral("1910"), QStringLiteral("1700"), 0.05));
    SkriptatutVastaukset ui;
    ui->Syota(QStringLiteral("Myyntireskontra"), QStringLiteral("Tulosteen otsikko"));
    Tallennin& t = AsetaTallennin();
    QString otsikko;
    // Only 1700 counts as a ledger account here, which is why the totals below name that account.
    ASSERT_TRUE(TulostaReskontra(rivit, QStringLiteral("päättävä"), tiedot, otsikko,
                                 [](const QString& tili) { return tili == QLatin1String("1700"); }));
    EXPECT_EQ(otsikko, QStringLiteral("Myyntireskontra"));
    const auto& sivut = t.Sivut();
    // At least three pages, so that the loop meets a first, a middle and a last page.
    ASSERT_GE(sivut.size(), 3);
    for (int i = 0; i < sivut.size(); ++i) {
        const QString sivu = sivut[i].Rivit().join(QLatin1Char('\n'));
        SCOPED_TRACE(sivu.toStdString());
        EXPECT_TRUE(sivu.contains(QStringLiteral("Myyntireskontra")));
        EXPECT_TRUE(sivu.contains(QStringLiteral("= tammi - helmi")));
        // Page numbers start at 1, so the page at index 0 must carry "- 1 -".
        EXPECT_TRUE(sivu.contains(QStringLiteral("- %1 -").arg(i + 1)));
    }
    const QString viimeinen = sivut.back().Rivit().join(QLatin1Char('\n'));
    EXPECT_TRUE(viimeinen.contains(QStringLiteral("TILIN 1700 DEBET 606,00"))) << viimeinen.toStdString();
    EXPECT_TRUE(viimeinen.contains(QStringLiteral("TILIN 1700 KREDIT 3,00")));
    EXPECT_TRUE(viimeinen.contains(QStringLiteral("TILIN 1700 SALDO 603,00")));
}

// The update list draws a short rule above each balance instead of hyphens;
// a refused title prints nothing.
TEST_F(Reskontratuloste, PaivityslistaJaPeruttuOtsikko)
{
    Reskontrapaivitys p;
    p.gResTilit = QStringLiteral("1700");
    // The range table is derived from the account string, so it is built after that string is set.
    p.gResTilivalit = LuoResTilivaliTaulukko(p.gResTilit);
    p.gResLaskut = {Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), 100),
                    Rivi(2, QStringLiteral("1700"), QStringLiteral("3000"), 50)};
    // Produces p.gResPaivitys from the two invoices; both prints below read it.
    ASSERT_TRUE(PaivitaLaskutRuudulle(p));
    {
        // The inner scope ends this script before the second one, which cancels the question, is
        // created.
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("Päivitys"));
        Tallennin& t = AsetaTallennin();
        QString otsikko;
        ASSERT_TRUE(TulostaPaivityslista(p.gResPaivitys, tiedot, otsikko));
        ASSERT_EQ(t.Sivut().size(), 1);
        const QString sivu = t.Sivut()[0].Rivit().join(QLatin1Char('\n'));
        EXPECT_FALSE(sivu.contains(QStringLiteral("----------"))) << sivu.toStdString();
        EXPECT_FALSE(sivu.contains(QStringLiteral("LASKUN SALDO")));
        EXPECT_EQ(sivu.count(QStringLiteral("TILIN")), 3);  // the totals' labels, cut to the description column
        // Two rules under the header, two above the balances, one in the footer.
        EXPECT_EQ(t.Sivut()[0].viivat.size(), 5);
    }
    SkriptatutVastaukset ui;
    ui->PeruSyote();
    Tallennin& t = AsetaTallennin();
    QString otsikko;
    EXPECT_FALSE(TulostaPaivityslista(p.gResPaivitys, tiedot, otsikko));
    // A cancelled print may leave no page at all or a job marked as aborted. The job list is
    // looked at only when there is a page, so back() is not called on an empty list.
    EXPECT_TRUE(t.Sivut().isEmpty() || t.Tyot().back().keskeytetty);
}

}  // namespace

namespace {

// A hidden journal-grid column is neither printed nor given room; through
// the PDF file printer the list reads back with pdftotext.
TEST_F(Reskontratuloste, PiilotettuSarakeJaPdf)
{
    std::vector<ReskontraRivi> rivit = {Rivi(1, QStringLiteral("1700"), QStringLiteral("3000"), 1234.5)};
    // A marker found nowhere else in the data, so seeing it on the page would mean that the hidden
    // column was printed.
    rivit[0].Kustannuspaikka = QStringLiteral("KP77");
    AsetaPvkSarakkeidenLahde([] {
        PvkSarakkeet s;
        for (auto& c : s)
            c = {true, 800};
        s[3].nakyvissa = false;  // the cost centre
        s[10].nakyvissa = false;
        return s;
    });
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("Lista"));
        Tallennin& t = AsetaTallennin();
        QString otsikko;
        ASSERT_TRUE(TulostaReskontra(rivit, QStringLiteral("alkava"), tiedot, otsikko,
                                     [](const QString& tili) { return tili == QLatin1String("1700"); }));
        const QString sivu = t.Sivut()[0].Rivit().join(QLatin1Char('\n'));
        EXPECT_FALSE(sivu.contains(QStringLiteral("KP77"))) << sivu.toStdString();
        EXPECT_FALSE(sivu.contains(QStringLiteral("Kust.p.")));
        EXPECT_TRUE(sivu.contains(QStringLiteral("1 234,50")));
    }
    // The folder is deleted with this object, so it must outlive the pdftotext run below.
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("reskontra.pdf"));
    // Output now goes to the Qt device instead of the recorder. The printer choice and the file
    // name are set on the new device, so they come after this line.
    AsetaTulostin(std::make_unique<QtLaitteisto>());
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaTulostustiedosto(pdf);
    SkriptatutVastaukset ui;
    ui->Syota(QStringLiteral("Saldoreskontra PDF"));
    QString otsikko;
    ASSERT_TRUE(TulostaReskontra(rivit, QStringLiteral("alkava"), tiedot, otsikko,
                                 [](const QString& tili) { return tili == QLatin1String("1700"); }));
    QProcess p;
    // The option -layout keeps the columns side by side, and the final "-" sends the text to
    // standard output. If pdftotext cannot be started, the wait returns false and the test stops
    // there.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* osa : {"Saldoreskontra PDF", "Testi Oy", "1 234,50", "TILIN 1700 DEBET"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa << "\n" << teksti.toStdString();
    // The extracted text may space the hyphens and the digit differently, hence the loose pattern.
    EXPECT_TRUE(teksti.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-"))));  // the page number
}

}  // namespace
