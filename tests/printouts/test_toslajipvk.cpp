// The paper journal by voucher type, the company's column order, the page
// break at the end of a page, the settings windows and a real PDF.
#include "pvktuloste_apu.h"

#include "output/tulostustyo.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/frmPvkSarajarjestys.h"
#include "printouts/frmPvkTositevali.h"
#include "printouts/pvkpaperille.h"
#include "printouts/sarajarjestys.h"
#include "printouts/toslajipvk.h"

#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>

namespace {
// Prints the paper journal, by voucher type or plain, and checks the order of its rows, its
// totals, column order and page breaks. Tallentimella installs the recorder for one scope and
// resets the global printer state when it ends. The tests print, close the job with EndDoc and
// then read the recorded lines, mostly comparing line indexes to prove an order. The remaining
// tests drive the settings windows and print a real PDF, which is read back as text.
struct Tallentimella {
    Tallennin& t = AsetaTallennin();
    Tallentimella() { gEiTulostinKysymysta = -1; }
    ~Tallentimella()
    {
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
    }
    // Every printed line of the first job, page by page.
    QStringList Rivit() const
    {
        // value(0) gives an empty job when nothing was recorded, so the result is then an empty
        // list instead of a failed index.
        QStringList r;
        for (const TallennettuSivu& s : t.Tyot().value(0).sivut) r += s.Rivit();
        return r;
    }
    int Sivuja() const { return int(t.Tyot().value(0).sivut.size()); }
};

// Returns the index of the first line, from `alkaen` on, that contains the text anywhere in it, or
// -1 when there is none.
int Kohta(const QStringList& rivit, const QString& alku, int alkaen = 0)
{
    for (int i = alkaen; i < rivit.size(); ++i)
        if (rivit[i].contains(alku))
            return i;
    return -1;
}

// The x of the first text of the page that equals `teksti`.
double TekstinX(const TallennettuSivu& s, const QString& teksti)
{
    // Texts are compared without their outer blanks, so padded column texts match too. The result
    // -1 also serves to show that a text is absent.
    for (const TallennettuTeksti& t : s.tekstit)
        if (t.teksti.trimmed() == teksti)
            return t.x;
    return -1;
}
} // namespace

class ToslajiTesti : public PvkTulosteTesti {
protected:
    // Type "A" keyed as vouchers 5 then 2, voucher 7 in "A" and "B", an
    // empty-text type and a Null one.
    void LajiKiinnike()
    {
        Kirjaa(5, QStringLiteral("A"), QStringLiteral("1910"), QStringLiteral("3000"), 5.0, QStringLiteral("viisi"));
        // Voucher 2 is split over two rows, with "****" on the side that has no account. Its 2,00
        // therefore counts once as debit and once as credit.
        Kirjaa(2, QStringLiteral("A"), QStringLiteral("1910"), QStringLiteral("****"), 2.0, QStringLiteral("kaksi-1"));
        Kirjaa(2, QStringLiteral("A"), QStringLiteral("****"), QStringLiteral("3000"), 2.0, QStringLiteral("kaksi-2"));
        Kirjaa(7, QStringLiteral("B"), QStringLiteral("1910"), QStringLiteral("3000"), 70.0, QStringLiteral("seitB"));
        Kirjaa(7, QStringLiteral("A"), QStringLiteral("1910"), QStringLiteral("3000"), 7.0, QStringLiteral("seitA"));
        Kirjaa(3, QStringLiteral(""), QStringLiteral("1910"), QStringLiteral("3000"), 300.0, QStringLiteral("tyhja"));
        Kirjaa(4, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 400.0, QStringLiteral("null"));
        // Sets the empty text directly in the table, so that voucher 3 differs from the Null type
        // of voucher 4 when printing starts.
        db().Suorita(QStringLiteral("UPDATE %1 SET Tositelaji = '' WHERE Tositenumero = 3").arg(Lainaa(taulu)));
    }
};

TEST_F(ToslajiTesti, LajeittainJarjestysSummatJaTyhjaLajiNulliksi)
{
    LajiKiinnike();
    EXPECT_TRUE(OnkoToslajiKaytossa(istunto()));
    Tallentimella rec;
    ASSERT_TRUE(ToslajiPvkPaperille(istunto(), Esimerkki()));
    Printer().EndDoc();
    const QStringList r = rec.Rivit();
    // The totals caption "Tositelaji A:" contains this text as well; the first hit is the heading
    // because the heading is printed above the totals.
    const int a = Kohta(r, QStringLiteral("Tositelaji A"));
    const int b = Kohta(r, QStringLiteral("Tositelaji B"));
    const int ilman = Kohta(r, QStringLiteral("Tositelajeihin ryhmittelemättömät"));
    // Once `a` is known to be found, the two comparisons below also fail if either of the other
    // headings is missing and gives -1.
    ASSERT_GE(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, ilman);
    // Vouchers by ascending number within the type, rows in entry order.
    const int k1 = Kohta(r, QStringLiteral("kaksi-1"), a), k2 = Kohta(r, QStringLiteral("kaksi-2"), a);
    const int viisi = Kohta(r, QStringLiteral("viisi"), a), seitA = Kohta(r, QStringLiteral("seitA"), a);
    EXPECT_TRUE(k1 < k2 && k2 < viisi && viisi < seitA && seitA < b) << r.join(QLatin1Char('\n')).toStdString();
    // Voucher 7 of "B" appears only in its own block; the empty and Null types share one.
    EXPECT_EQ(Kohta(r, QStringLiteral("seitB")), Kohta(r, QStringLiteral("seitB"), b));
    // The search starts at the heading of the ungrouped section, so a row printed only above it
    // gives -1 and fails.
    EXPECT_GT(Kohta(r, QStringLiteral("tyhja"), ilman), ilman);
    EXPECT_GT(Kohta(r, QStringLiteral("null"), ilman), ilman);
    // The type totals: A 14,00 debit / 14,00 credit, 4 rows, 3 vouchers.
    const int summaA = Kohta(r, QStringLiteral("Tositelaji A:"));
    ASSERT_GT(summaA, a);
    // The lines after the caption are debit, credit, rows, entries and vouchers, in that order.
    // The debit is 5 + 2 + 7 = 14; the second row of voucher 2 has no debit account.
    EXPECT_TRUE(r[summaA + 1].endsWith(QStringLiteral("14,00")));
    // The blank before the number keeps a longer one such as 14 from passing as 4.
    EXPECT_TRUE(r[summaA + 3].endsWith(QStringLiteral(" 4 kpl")));
    EXPECT_TRUE(r[summaA + 5].endsWith(QStringLiteral(" 3 kpl")));
    // The whole journal adds the sections up: 784 both ways, 7 rows, 12 entries, 6 vouchers.
    const int koko = Kohta(r, QStringLiteral("Koko päiväkirja:"));
    ASSERT_GT(koko, ilman);
    // 14 of type A, 70 of B and 300 + 400 without a type make 784.
    EXPECT_TRUE(r[koko + 1].endsWith(QStringLiteral(" 784,00")));
    EXPECT_TRUE(r[koko + 2].endsWith(QStringLiteral("-784,00")));
    EXPECT_TRUE(r[koko + 3].endsWith(QStringLiteral(" 7 kpl")));
    // Seven rows have 14 sides, and the two "****" sides are not entries, which leaves 12.
    EXPECT_TRUE(r[koko + 4].endsWith(QStringLiteral(" 12 kpl")));
    // The sections have 3, 1 and 2 vouchers. Voucher 7 counts in both A and B, so the sum is 6
    // although there are only five different numbers.
    EXPECT_TRUE(r[koko + 5].endsWith(QStringLiteral(" 6 kpl")));
    // Printing changes the stored rows: the empty type has become Null, so vouchers 3 and 4 now
    // share one value.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tositelaji = ''").arg(Lainaa(taulu))).toInt(), 0);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Tositelaji IS NULL").arg(Lainaa(taulu))).toInt(),
              2);
}

TEST_F(ToslajiTesti, KerroinEiVaikutaJaPiilotettuTositenumeroEiLaske)
{
    LajiKiinnike();
    QString vedos[2];
    for (int k = 0; k < 2; ++k) {
        // The factor is 1 on the first round and 2 on the second, and the two recorded printouts
        // must be identical. It is global, so it is set back to 1 after the loop.
        gPvkSaraKerroinPap = k + 1;
        Tallentimella rec;
        ASSERT_TRUE(ToslajiPvkPaperille(istunto(), Esimerkki()));
        Printer().EndDoc();
        vedos[k] = rec.t.Vedos();
    }
    EXPECT_EQ(vedos[0], vedos[1]);
    gPvkSaraKerroinPap = 1;
    PvkSarakkeet s = Esimerkki();
    // Column 0 is the voucher number. With it hidden the voucher count in the summary is 0, not
    // the 6 of the full printout.
    s[0].nakyvissa = false;
    Tallentimella rec;
    ASSERT_TRUE(ToslajiPvkPaperille(istunto(), s));
    Printer().EndDoc();
    const QStringList r = rec.Rivit();
    const int koko = Kohta(r, QStringLiteral("Koko päiväkirja:"));
    EXPECT_TRUE(r[koko + 5].endsWith(QStringLiteral(" 0 kpl")));
}

TEST_F(ToslajiTesti, KysymysJaKuunvaihteenArgumentti)
{
    LajiKiinnike();
    struct Tapaus {
        const char* nimi;
        int vastaus;           // 0: not asked
        const char* argumentti; // nullptr: from the menu
        bool lajeittain;
    };
    const Tapaus tapaukset[] = {
        {"valikko kyllä", vbYes, nullptr, true},
        {"valikko ei", vbNo, nullptr, false},
        {"kuunvaihde", 0, "", true},
        {"kuunvaihde ei tositelajeittain", 0, "ei tositelajeittain", false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SkriptatutVastaukset ui;
        // An answer is scripted only for the menu cases; the month-end call gets its choice from
        // the argument and is expected not to ask.
        if (t.vastaus)
            ui->Vastaa(t.vastaus, QStringLiteral("Tositelaji on käytössä. Tulostetaanko päiväkirja tositelajeittain?"));
        Tallentimella rec;
        // The pointer decides which function is called, not the text: "" is a real argument and
        // means printing by type.
        const bool ok = t.argumentti ? TulostaPaivakirjaPaperilleKuunvaihteessa(QString::fromUtf8(t.argumentti))
                                     : TulostaPaivakirjaPaperille();
        ASSERT_TRUE(ok);
        Printer().EndDoc();
        // The caption of the whole-journal totals appears only in the form by type, so its
        // presence tells which form was printed.
        EXPECT_EQ(Kohta(rec.Rivit(), QStringLiteral("Koko päiväkirja:")) >= 0, t.lajeittain);
    }
}

TEST_F(ToslajiTesti, SarakejarjestysTiedostosta)
{
    const QString polku = Tiedosto(QStringLiteral("pvksarat.oma"));
    // Writes one line per column, with a zero-based index on the left and the position given in
    // `n` on the right.
    const auto kirjoita = [&](const QList<int>& n) {
        QStringList rivit;
        for (int i = 0; i < n.size(); ++i) rivit << QStringLiteral("txtJarjestys(%1) = %2").arg(i).arg(n[i]);
        KirjoitaRivit(polku, rivit);
    };
    PvkSaraKohdat k;
    EXPECT_FALSE(LueSaraJarjestys(k)); // no file
    // The plain order 1 to 10 also gives false, as there is nothing to rearrange.
    kirjoita({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_FALSE(LueSaraJarjestys(k));
    kirjoita({1, 2, 3, 4, 5, 6, 7, 8, 9, 9}); // not a permutation: grid order
    EXPECT_FALSE(LueSaraJarjestys(k));
    // Ten different numbers, but counted from 0; the positions must run from 1 to 10.
    kirjoita({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(LueSaraJarjestys(k));
    kirjoita({1, 6, 3, 4, 5, 2, 7, 8, 9, 10}); // date and description swapped
    ASSERT_TRUE(LueSaraJarjestys(k));
    // The file counts from 1 and the array from 0, so the 6 stored for index 1 is read as 5.
    EXPECT_EQ(k[1], 5);
    EXPECT_EQ(k[5], 1);

    // On paper: the description now comes before the date, under the full names.
    Kiinnike();
    // The swapped order is still in the file, and the printout must pick it up from there.
    Tallentimella rec;
    ASSERT_TRUE(TulostaPaivakirjaPaperille(istunto(), Esimerkki()));
    Printer().EndDoc();
    const TallennettuSivu& s = rec.t.Tyot()[0].sivut[0];
    EXPECT_LT(TekstinX(s, QStringLiteral("Selite1")), TekstinX(s, QStringLiteral("Päivämäärä")));
    EXPECT_LT(TekstinX(s, QStringLiteral("Myynti")), TekstinX(s, QStringLiteral("1.1.2026")));
    EXPECT_LT(TekstinX(s, QStringLiteral("Tositenumero")), TekstinX(s, QStringLiteral("Selite1")));
    // The short heading must not be found at all, since the full name "Tositenumero" stands in its
    // place.
    EXPECT_EQ(TekstinX(s, QStringLiteral("TosNo")), -1);
    // With four columns hidden the amount still ends inside the right margin.
    for (const TallennettuTeksti& t : s.tekstit)
        if (t.teksti == QStringLiteral("124,00")) {
            // x is the left edge of the text, so its width is added to get the right edge. The
            // small tolerance absorbs rounding.
            EXPECT_LE(t.x + Tallennin::Leveys(t.kirjasin.koko, t.teksti), Printer().ScaleWidth() - gOikeaReuna + 1e-6);
        }
}

TEST_F(ToslajiTesti, YhteenvetoSivunvaihdonRajalla)
{
    // The rows of one full page, counted from a long run.
    const auto rivejaEkallaSivulla = [&](int n, int* sivuja, bool* yhteenvetoOtsikonAlla) {
        // Each call starts from an empty journal, so the page count depends on `n` alone.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        for (int i = 1; i <= n; ++i)
            Kirjaa(i, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0, QStringLiteral("rivi"));
        Tallentimella rec;
        EXPECT_TRUE(TulostaPaivakirjaPaperille(istunto(), Esimerkki()));
        Printer().EndDoc();
        const auto& sivut = rec.t.Tyot()[0].sivut;
        *sivuja = int(sivut.size());
        // The heading may be the first or the second line of the last page, so both are looked at.
        const QStringList viim = sivut.last().Rivit();
        *yhteenvetoOtsikonAlla = Kohta(viim, QStringLiteral("Päiväkirja")) == 0 ||
                                 (viim.size() > 1 && viim[1].startsWith(QStringLiteral("Päiväkirja")));
        // Rows are counted by their description " rivi ", which leaves the headings out of the
        // count.
        return int(sivut[0].Rivit().filter(QStringLiteral(" rivi ")).size());
    };
    int sivuja = 0;
    bool otsikko = false;
    // 120 rows are meant to run past the first page, so that the count returned is that of a full
    // one.
    const int k = rivejaEkallaSivulla(120, &sivuja, &otsikko);
    ASSERT_GT(k, 10);
    // Exactly a page: the summary goes on a new page under a full header.
    rivejaEkallaSivulla(k, &sivuja, &otsikko);
    EXPECT_EQ(sivuja, 2);
    EXPECT_TRUE(otsikko);
    // The most rows that leave five lines for the summary keep it on one page.
    int n = k - 1;
    // Rows are taken away one at a time until the summary fits on the first page; until then each
    // printout must have exactly two pages.
    for (; n > 0; --n) {
        rivejaEkallaSivulla(n, &sivuja, &otsikko);
        if (sivuja == 1)
            break;
        EXPECT_EQ(sivuja, 2);
    }
    // The summary may cost at most six rows of the page. The limit also catches a loop that ran
    // down without ever finding a single page.
    EXPECT_GE(n, k - 6);
    // One row more must bring the second page back, which proves that `n` is the exact limit.
    rivejaEkallaSivulla(n + 1, &sivuja, &otsikko);
    EXPECT_EQ(sivuja, 2);
}

TEST_F(ToslajiTesti, SarakejarjestysIkkunaHyvaksyyVainPermutaation)
{
    const QString polku = Tiedosto(QStringLiteral("pvksarat.oma"));
    {
        SkriptatutVastaukset ui;
        auto* f = new frmPvkSarajarjestys;
        // The number 9 now stands twice and 10 is missing, so OK must refuse and write no file.
        // The window stays in use for the next attempt.
        f->txtJarjestys[9]->setText(QStringLiteral("9"));
        f->cmdOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Syötä kenttien järjestysnumeroiksi luvut 1 .. 10")));
        EXPECT_FALSE(QFile::exists(polku));
        // Fields 1 and 9 now hold 10 and 2, which makes the ten numbers a permutation again, and
        // OK saves them.
        f->txtJarjestys[9]->setText(QStringLiteral("2"));
        f->txtJarjestys[1]->setText(QStringLiteral("10"));
        f->cmdOK_Click();
    }
    PvkSaraKohdat k;
    ASSERT_TRUE(LueSaraJarjestys(k));
    EXPECT_EQ(k[1], 9);
    // A new window must show the saved order, not the default one.
    auto* uusi = new frmPvkSarajarjestys;
    EXPECT_EQ(uusi->txtJarjestys[1]->text(), QStringLiteral("10"));
    uusi->cmdPeruuta_Click();

    // The separator setting starts as none; after OK the chosen line must come back from
    // LueTositevali.
    auto* t = new frmPvkTositevali;
    EXPECT_TRUE(t->optEiMitaan->isChecked());
    t->optViiva->setChecked(true);
    t->cmdOK_Click();
    EXPECT_EQ(LueTositevali(), Tositevali::Viiva);
}

TEST_F(ToslajiTesti, PdfTiedostoon)
{
    Kiinnike();
    const QString pdf = Tiedosto(QStringLiteral("pvk.pdf"));
    // Takes any recorder away, so that the job goes to the PDF printer chosen on the next line.
    AsetaTulostin(nullptr);
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    // Answers the question for the file name with the test's own path. The lambda refers to the
    // local `pdf`, so it has to be removed before the test ends.
    AsetaTulostustiedostonKysyja([&](const QString&) { return pdf; });
    gEiTulostinKysymysta = -1;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tositelaji on käytössä."));
    ASSERT_TRUE(TulostaPaivakirjaPaperille());
    Printer().EndDoc();
    gEiTulostinKysymysta = 0;
    AsetaTulostustiedostonKysyja(nullptr);
    QProcess p;
    // Needs the pdftotext program; "-" sends the text to standard output and -layout keeps the
    // columns in place.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds, and also fails when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* osa : {"Päiväkirja", "Testi Oy - tammikuu", "Myynti", "1 234 567,89", "Tositteita"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa << teksti.toStdString();
}
