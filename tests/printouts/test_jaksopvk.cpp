// The whole-period journal on paper, the journal of chosen months (paper,
// TAB file, web page) and the audit export's menu flow.
#include "pvktuloste_apu.h"

#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/formVuodenJakso.h"
#include "printouts/jaksopvk.h"
#include "printouts/tulostevalikot.h"
#include "printouts/vuodenpvkpaperille.h"
#include "support/tiedostoapu.h"

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QProcess>

namespace {
// Routes printing to a recording printer for as long as the object lives. The destructor sets the
// flag to 0 and drops the printer whatever they were before, so a test that needs another printer
// must not hold one of these at the same time.
struct Tallentimella {
    Tallennin& t = AsetaTallennin();
    Tallentimella() { gEiTulostinKysymysta = -1; }
    ~Tallentimella()
    {
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
    }
    QList<QStringList> Sivut() const
    {
        QList<QStringList> r;
        // Reads the first recorded job alone. When nothing was printed, value(0) yields an empty
        // job, so the result is an empty list and not an index out of range.
        for (const TallennettuSivu& s : t.Tyot().value(0).sivut) r << s.Rivit();
        return r;
    }
};

// Index of the first row that contains the text anywhere in it, or -1 when no row does. The tests
// compare these indexes to prove the order of rows on a page.
int Kohta(const QStringList& rivit, const QString& osa)
{
    for (int i = 0; i < rivit.size(); ++i)
        if (rivit[i].contains(osa))
            return i;
    return -1;
}
} // namespace

// Adds two short journals, February and March, after the January journal of the base class, so
// that a run over several journals has known rows and sums: 3,50 and 4,00.
class JaksoTesti : public PvkTulosteTesti {
protected:
    void SetUp() override
    {
        PvkTulosteTesti::SetUp();
        gTilikaudenNimi = QStringLiteral("2026");
        // Writes to the journal that is open, so it relies on the base SetUp having opened
        // January.
        Kiinnike();
        // The journals are numbered in the order they are made, so February must be made before
        // March: the tests choose them as 2 and 3.
        helmi = Lisaa(QStringLiteral("helmikuu"), {{8, QStringLiteral("helmi"), 3.5}});
        maalis = Lisaa(QStringLiteral("maaliskuu"), {{9, QStringLiteral("maalis"), 4.0}});
    }
    struct R {
        int nro;
        QString selite;
        double summa;
    };
    // A journal of the next serial with these rows and a trailing empty row.
    QString Lisaa(const QString& nimi, const QList<R>& rivit)
    {
        const QString t = UusiPvk(nimi);
        // Clears the new journal so that it holds just the rows given here, which the row counts
        // rely on.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(t)));
        // Order keys run in steps of 1024. With one row given, the row gets 1024 and the empty row
        // after it 2048.
        qint64 avain = 1024;
        for (const R& r : rivit) {
            db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Paivamaara, Selite1, Debet, Kredit, Summa, "
                                        "Rivijarjestys) VALUES (?, '1.2.2026', ?, '4000', '1910', ?, ?)")
                             .arg(Lainaa(t)),
                         {r.nro, r.selite, r.summa, avain});
            avain += 1024;
        }
        db().Suorita(QStringLiteral("INSERT INTO %1 (Rivijarjestys) VALUES (?)").arg(Lainaa(t)), {avain});
        // Leaves January open again, because Kirjaa writes to the open journal and a test may add
        // rows after SetUp.
        istunto().AsetaPvk(taulu);
        return t;
    }
    // Counts the empty row too, so a journal made by Lisaa with one row starts at 2.
    int Riveja(const QString& t) { return db().Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(t))).toInt(); }
    QString helmi, maalis;
};

TEST_F(JaksoTesti, KokoKausiPaperille)
{
    // Without the empty rows the run has 7 rows from January and one from each of the other two,
    // the 9 expected below.
    db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero IS NULL").arg(Lainaa(helmi)));
    db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero IS NULL").arg(Lainaa(maalis)));
    Tallentimella rec;
    ASSERT_TRUE(KokoVuodenPvkPaperille(istunto(), Esimerkki()));
    const auto sivut = rec.Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const QStringList& r = sivut[0];
    EXPECT_GE(Kohta(r, QStringLiteral("Päiväkirja koko tilikaudelta")), 0);
    EXPECT_GE(Kohta(r, QStringLiteral("Tilikausi = 2026")), 0);
    EXPECT_LT(Kohta(r, QStringLiteral("Myynti")), Kohta(r, QStringLiteral("helmi")));
    EXPECT_LT(Kohta(r, QStringLiteral("helmi")), Kohta(r, QStringLiteral("maalis")));
    const int d = Kohta(r, QStringLiteral("Debet yht."));
    // 124 + 1 234 567,89 + 10,50 + 1 + 2 from January, then 3,50 and 4,00. Rows with **** as the
    // debit account add nothing here; they count towards the credit total, which comes to the same
    // amount with a minus sign.
    EXPECT_TRUE(r[d].endsWith(QStringLiteral("1 234 712,89")));
    EXPECT_TRUE(r[d + 1].endsWith(QStringLiteral("-1 234 712,89")));
    EXPECT_TRUE(r[d + 2].endsWith(QStringLiteral(" 9 kpl")));
    // Six vouchers from nine rows: 1, 2, 7 A, 7 B, 8 and 9. The three rows of voucher 1 count
    // once, and type " A " with blanks is the same voucher as "A".
    EXPECT_TRUE(r[d + 4].endsWith(QStringLiteral(" 6 kpl")));
    EXPECT_TRUE(rec.t.Tyot()[0].valmis);
    // The work table is gone.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'ApuPvk'")).toInt(), 0);
}

TEST_F(JaksoTesti, KuukausiaPaperilleJaTyhjatRivitPois)
{
    Tallentimella rec;
    VuodenJakso j{2, 3, QStringLiteral("helmikuu"), QStringLiteral("maaliskuu")};
    ASSERT_TRUE(VuodenPaivakirjaPaperille(istunto(), Esimerkki(), j));
    // Printing changes the journals themselves: the empty row is deleted from the table, which
    // takes each count from 2 to 1.
    EXPECT_EQ(Riveja(helmi), 1);
    EXPECT_EQ(Riveja(maalis), 1);
    const QStringList r = rec.Sivut().value(0);
    EXPECT_GE(Kohta(r, QStringLiteral("Päiväkirja jaksolta  helmikuu - maaliskuu")), 0);
    EXPECT_EQ(Kohta(r, QStringLiteral("Myynti")), -1); // January is outside the range
    // Each journal's summary, then the totals over the run.
    EXPECT_EQ(r.filter(QStringLiteral("Debet yht.")).size(), 3);
    // 3,50 + 4,00 over both months. Credit is negative on paper, while the TAB file shows the same
    // total without the sign.
    EXPECT_TRUE(r.filter(QStringLiteral("Kredit yht.")).last().endsWith(QStringLiteral("-7,50")));

    // The first journal later than the last: only the zero totals.
    Tallentimella rec2;
    VuodenJakso kaanteinen{3, 2, QStringLiteral("maaliskuu"), QStringLiteral("helmikuu")};
    ASSERT_TRUE(VuodenPaivakirjaPaperille(istunto(), Esimerkki(), kaanteinen));
    const QStringList r2 = rec2.Sivut().value(0);
    EXPECT_EQ(r2.filter(QStringLiteral("Debet yht.")).size(), 1);
    EXPECT_TRUE(r2.filter(QStringLiteral("Kredit yht.")).last().endsWith(QStringLiteral("0,00")));
}

TEST_F(JaksoTesti, KuukausiaTabTiedostoon)
{
    const QString polku = Tiedosto(QStringLiteral("jakso.txt"));
    VuodenJakso j{2, 3, QStringLiteral("helmikuu"), QStringLiteral("maaliskuu")};
    ASSERT_TRUE(VuodenPvkLevylleErottimella(istunto(), Kaikki(), j, polku));
    const QStringList r = LueRivit(polku);
    EXPECT_EQ(r[0], QStringLiteral("Päiväkirja  helmikuu - maaliskuu"));
    EXPECT_EQ(r[7], QStringLiteral("TosNo\tPvm\tTosLaji\tKustP\tLasku\tSelite\tLisäselite\tDebet\tKredit\tSumma"));
    // A data row ends in a TAB after the sum, which the heading row does not have.
    EXPECT_EQ(r[9], QStringLiteral("8\t1.2.2026\t\t\t\thelmi\t\t4000\t1910\t3,50\t"));
    // Eight TABs put the label in the Kredit column and the amount under Summa.
    EXPECT_EQ(r[11], QStringLiteral("\t\t\t\t\t\t\t\tDebet yht.\t3,50"));
    EXPECT_EQ(r[13], QStringLiteral("\t\t\t\t\t\t\t\tRivejä 1 kpl"));
    EXPECT_EQ(r.last(), QStringLiteral("\t\t\t\t\t\t\t\tKredit yht.\t7,50"));
}

TEST_F(JaksoTesti, KuukausiaNettisivuksiTurvallisesti)
{
    // One value each for the escaping of markup, for the link to an invoice file and for text that
    // looks like a path but must stay plain text.
    db().Suorita(QStringLiteral("UPDATE %1 SET Selite1 = '<b>&', Laskunnumero = 'L1', Selite2 = '../x' WHERE "
                                "Tositenumero = 8")
                     .arg(Lainaa(helmi)));
    // The page lies two folders below the company folder, which is why the links expected below
    // climb with ../../ before going down to the vouchers.
    const QString sivu = kp.yritysKansio() + QStringLiteral("a/b/sivu.htm");
    QDir().mkpath(kp.yritysKansio() + QStringLiteral("a/b"));
    QDir().mkpath(kp.yritysKansio() + QStringLiteral("3.tositteet/laskut"));
    Kirjoita(kp.yritysKansio() + QStringLiteral("3.tositteet/laskut/L1.pdf"), "%PDF");
    VuodenJakso j{2, 2, QStringLiteral("helmikuu"), QStringLiteral("helmikuu")};
    ASSERT_TRUE(VuodenPvkLevylleHtml(istunto(), Kaikki(), j, sivu));
    const QStringList r = LueRivit(sivu);
    EXPECT_EQ(r[0], QStringLiteral("<HTML>"));
    EXPECT_EQ(r[2], QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"));
    EXPECT_EQ(r[3], QStringLiteral("<TITLE>Testi Oy - päiväkirja helmikuu - helmikuu"));
    EXPECT_TRUE(r.contains(QStringLiteral(
        "<TD><FONT SIZE=-1><a href=\" ../../3.tositteet/2.tositteet/8.pdf\">8</a></FONT></TD>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<TD><FONT SIZE=-1>&lt;b&gt;&amp;</FONT></TD>")));
    EXPECT_TRUE(r.contains(QStringLiteral(
        "<TD><FONT SIZE=-1><a href=\" ../../3.tositteet/laskut/L1.pdf\">L1</a></FONT></TD>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<TD><FONT SIZE=-1>../x</FONT></TD>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<TD ALIGN=RIGHT COLSPAN=10><FONT SIZE=-1>Debet yht.</FONT></TD>")));
    EXPECT_EQ(r.last(), QStringLiteral("</HTML>"));
}

TEST_F(JaksoTesti, TarkastusvientiValikostaPuolipisteellaJaVahvistuksella)
{
    const QString polku = Tiedosto(QStringLiteral("vienti"));
    SkriptatutVastaukset ui;
    // The answers are queued before the menu function runs, since it asks for the file and shows
    // the message while running. The path has no extension; the export adds .csv.
    ui->ValitseTallennettava(polku, QStringLiteral("ACL muotoiseksi -csv erotintiedostoksi ';'"));
    ui->Vastaa(vbOK, QStringLiteral("Tulostettu tiedostoon"));
    menuTulostaVuodenPvkLevyErotinACL();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tulostettu tiedostoon \n") + polku + QStringLiteral(".csv")));
    EXPECT_TRUE(LueRivit(polku + QStringLiteral(".csv")).value(7).startsWith(QStringLiteral("\"TosNo\";\"Pvm\"")));
}

TEST_F(JaksoTesti, KokoKausiPdfTiedostoon)
{
    for (const QString& t : {helmi, maalis})
        db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Tositenumero IS NULL").arg(Lainaa(t)));
    // Enough rows for two pages and more.
    for (int i = 0; i < 150; ++i)
        Kirjaa(100 + i, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0, QStringLiteral("rivi%1").arg(i));
    const QString pdf = Tiedosto(QStringLiteral("kausi.pdf"));
    // This test needs a real PDF to read back, so it uses the PDF printer and not the recorder.
    AsetaTulostin(nullptr);
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    // The callback holds a reference to the local path, so it must be removed before the test
    // ends.
    AsetaTulostustiedostonKysyja([&](const QString&) { return pdf; });
    gEiTulostinKysymysta = -1;
    SkriptatutVastaukset ui;
    const bool ok = KokoVuodenPvkPaperille(istunto(), Esimerkki());
    // Restored before the result is checked, because a failing ASSERT leaves the test at once and
    // the settings would carry over to the next one.
    gEiTulostinKysymysta = 0;
    AsetaTulostustiedostonKysyja(nullptr);
    ASSERT_TRUE(ok);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also fails when pdftotext is not installed, as the process then never starts.
    ASSERT_TRUE(p.waitForFinished(30000));
    // pdftotext ends each page with a form feed, and the empty piece after the last one is skipped
    // so that last() is a real page.
    const QStringList sivut = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(sivut.size(), 2);
    EXPECT_TRUE(sivut[0].contains(QStringLiteral("Päiväkirja koko tilikaudelta")));
    EXPECT_TRUE(sivut[1].contains(QStringLiteral("rivi")));
    EXPECT_TRUE(sivut.last().contains(QStringLiteral("Tositteita")));
    EXPECT_TRUE(sivut.last().contains(QStringLiteral("maalis")));
}

TEST_F(JaksoTesti, KuukausiikkunaEnsimmainenJaViimeinenValmiiksi)
{
    auto* f = new formVuodenJakso;
    EXPECT_EQ(f->listKuusta->currentText(), QStringLiteral("tammikuu"));
    EXPECT_EQ(f->listKuuhun->currentText(), QStringLiteral("maaliskuu"));
    // No output is chosen beforehand; the user has to pick one.
    EXPECT_FALSE(f->opthtml->isChecked() || f->optLevyTab->isChecked() || f->optPaperi->isChecked());
    f->listKuusta->setCurrentIndex(1);
    const VuodenJakso j = f->Jakso();
    // List positions start at 0 and journal numbers at 1, so position 1 gives journal 2. The end
    // of the range stays at the preselected last month.
    EXPECT_EQ(j.ensimmainen, 2);
    EXPECT_EQ(j.viimeinen, 3);
    EXPECT_EQ(j.kuusta, QStringLiteral("helmikuu"));
    Unload(f);
}
