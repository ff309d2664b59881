// The month ledger on paper: the recorded pages, both row layouts, page
// breaks under a full header, the outside ledger program, a PDF.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "ledger/frmPaakirjanAsetukset.h"
#include "ledger/paakirjapaperi.h"
#include "ledger/paakirjatoiminnot.h"
#include "platform/forms/toiminnot.h"
#include "output/tulostustyo.h"
#include "platform/printer/qttulostin.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Each entry pairs a visible flag with a width. Columns 2, 3, 4, 6 and 10 are hidden, counting
// from zero, and the external program test spells out this same pattern, so a change here must be
// made there too.
PvkSarakkeet Sarakkeet()
{
    PvkSarakkeet s;
    const int leveys[11] = {600, 1000, 500, 500, 500, 2000, 1500, 700, 700, 1200, 800};
    for (int i = 0; i < 11; ++i) s[i] = {!(i == 2 || i == 3 || i == 4 || i == 6 || i == 10), leveys[i]};
    return s;
}

// The path is relative, so the tests depend on the working directory. A file that can't be opened
// gives an empty array, which shows up as a failed comparison against the non-empty printout
// rather than as an error here.
QByteArray Odotettu(const char* nimi)
{
    QFile f(QStringLiteral("odotetut/") + QString::fromLatin1(nimi));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PaakirjaPaperiTesti : public PaakirjaTesti {
protected:
    // The base fixture goes first, then the globals the printout reads. The recording printer is
    // installed last, and tallennin only points at the object AsetaTallennin returns by reference.
    void SetUp() override
    {
        PaakirjaTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gPvkSaraJakaja = 200;
        gPvkSaraKerroinPap = 1;
        gPvkSaraKerroinTeksti = 2.1;
        gEiTulostinKysymysta = -1;
        tallennin = &AsetaTallennin();
    }
    // The printer is taken down before the base fixture. From then on tallennin must not be used.
    void TearDown() override
    {
        gEiTulostinKysymysta = 0;
        AsetaTulostin(nullptr);
        PaakirjaTesti::TearDown();
    }
    // The layout choice travels through a settings file in the company folder, not through a
    // parameter, so this has to be called before the print run it should affect.
    void AsetaDK(bool dk)
    {
        KirjoitaRivit(YritysKansioPolku() + QStringLiteral("paakidk.oma"),
                      {QStringLiteral("chkHalutaanDK = ") + (dk ? QStringLiteral("1") : QStringLiteral("0"))});
    }
    // The page lines of the run.
    QList<QStringList> Sivut()
    {
        // A successful print leaves its job open, so EndDoc has to close it before the pages are
        // collected. EXPECT lets the helper carry on after a failed print, which is why callers
        // check the page count first.
        EXPECT_TRUE(TulostaPaakirjaPaperille(istunto(), Sarakkeet()));
        Printer().EndDoc();
        QList<QStringList> s;
        for (const auto& sivu : tallennin->Sivut()) s << sivu.Rivit();
        return s;
    }
    // Returns the first line with the given beginning, or a null string when there is none.
    // Callers looking for a row number include the trailing space: "5 " finds row 5 but not a line
    // starting with 5000.
    static QString Loyda(const QStringList& rivit, const QString& alku)
    {
        for (const QString& r : rivit)
            if (r.startsWith(alku)) return r;
        return QString();
    }
    Tallennin* tallennin = nullptr;
};

} // namespace

TEST_F(PaakirjaPaperiTesti, MerkkiasetteluKuvanaJaRivit)
{
    AsetaDK(false);
    const auto sivut = Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const QStringList& r = sivut[0];
    // The both-sided row once, with "+"; the "****" row with "-"; the
    // net-zero account and the equal opening listed with 0,00.
    EXPECT_EQ(Loyda(r, QStringLiteral("5 ")), QStringLiteral("5 1.1.20 5000 5000 3,00 +"));
    EXPECT_EQ(Loyda(r, QStringLiteral("6 ")), QStringLiteral("6 1.1.20 **** 5000 4,00 -"));
    EXPECT_EQ(r.count(QStringLiteral("5 1.1.20 5000 5000 3,00 +")), 1);
    EXPECT_FALSE(Loyda(r, QStringLiteral("4000")).size());
    // The two total lines tie together: 100,50 + 3,60 - 7,60 = 96,50, and 3,60 - 7,60 = -4,00,
    // which stands on the credit line because it is negative.
    EXPECT_EQ(Loyda(r, QStringLiteral("Debet yhteensä:")), QStringLiteral("Debet yhteensä: 100,50 3,60 0,00 96,50"));
    EXPECT_EQ(Loyda(r, QStringLiteral("Kredit yhteensä:")), QStringLiteral("Kredit yhteensä: 0,00 -7,60 -4,00 0,00"));

    // The temporary folder's path varies: a fixed name in its place.
    const QString vedos = tallennin->Vedos().replace(istunto().Polku(), QStringLiteral("kausi.qop"));
    // With the variable set, the run records its own output as the expected file, so the
    // comparison below then proves nothing. The inner scope matters: leaving it closes and flushes
    // the file before Odotettu reads it back.
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) {
        QFile f(QStringLiteral("odotetut/paakirja_paperi.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vedos.toUtf8());
    }
    EXPECT_EQ(vedos.toUtf8(), Odotettu("paakirja_paperi.txt"));
}

TEST_F(PaakirjaPaperiTesti, DKAsettelussaSummaSarakkeissaan)
{
    AsetaDK(true);
    const auto sivut = Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const QStringList& r = sivut[0];
    // Both columns for the both-sided row, the credit column alone for the
    // "****" row; the headings under every account with rows or without.
    EXPECT_EQ(Loyda(r, QStringLiteral("5 ")), QStringLiteral("5 1.1.20 3,00 3,00"));
    EXPECT_EQ(Loyda(r, QStringLiteral("6 ")), QStringLiteral("6 1.1.20 4,00"));
    // The list's count matches whole lines, so only a heading line with exactly this text is
    // counted.
    EXPECT_EQ(r.count(QStringLiteral("Debet Kredit")), 4);
    EXPECT_FALSE(r.join(QLatin1Char('\n')).contains(QStringLiteral(" +")));
}

TEST_F(PaakirjaPaperiTesti, SivunvaihdotOtsikoineen)
{
    AsetaDK(false);
    // Every added row has 1,00 in debit on account 1910 and "****" on the credit side, so each
    // should be printed once, ending in " 1,00 +".
    for (int i = 0; i < 150; ++i)
        LisaaRivi(istunto(), Rivi(100 + i, QString(), QStringLiteral("1910"), QStringLiteral("****"), 1.0));
    const auto sivut = Sivut();
    ASSERT_GE(sivut.size(), 3);
    int riveja = 0;
    for (const QStringList& s : sivut) {
        EXPECT_TRUE(s.join(QLatin1Char('\n')).contains(QStringLiteral("Pääkirja"))) << s.join(QLatin1Char('\n')).toStdString();
        for (const QString& r : s) riveja += r.endsWith(QStringLiteral(" 1,00 +")) ? 1 : 0;
    }
    // The sum over all pages shows that no row is lost or printed twice where a page breaks.
    EXPECT_EQ(riveja, 150);
    EXPECT_TRUE(sivut.last().join(QLatin1Char('\n')).contains(QStringLiteral("Debet yhteensä:")));
}

TEST_F(PaakirjaPaperiTesti, PuuttuvaKuukausiEiAloitaTyota)
{
    SkriptatutVastaukset ui;
    // DebetKentta names the debit column of the session's month, so dropping it leaves the chart
    // of accounts without that month.
    db().Suorita(QStringLiteral("ALTER TABLE Tilikartta DROP COLUMN %1").arg(Lainaa(istunto().DebetKentta())));
    EXPECT_FALSE(TulostaPaakirjaPaperille(istunto(), Sarakkeet()));
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    // The pass flag must be back at zero on the failing path as well.
    EXPECT_EQ(gPvkLapikaynti, 0);
}

TEST_F(PaakirjaPaperiTesti, UlkoinenOhjelmaSaaArgumenttinsa)
{
    const QString ulos = kp.polku(QStringLiteral("argumentit.txt"));
    const QString ohjelma = gJuurenPolku + QStringLiteral("qoptulos.exe");
    {
        QFile f(ohjelma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n")
                    .arg(ulos)
                    .toUtf8());
    }
    QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFile::ExeOwner);
    for (const bool kv : {false, true}) {
        // The previous round's file has to go first, or the wait would end at once on old
        // arguments.
        QFile::remove(ulos);
        EXPECT_TRUE(TulostaPaakirjaPaperille(istunto(), Sarakkeet(), kv));
        // The program may still be running when the print call returns, so the test polls for up
        // to 100 x 50 ms, five seconds.
        for (int i = 0; i < 100 && !QFile::exists(ulos); ++i) QThread::msleep(50);
        QStringList a = LueRivit(ulos);
        for (QString& r : a) r = r.trimmed();
        // The fourth argument has k for a visible column and e for a hidden one, and the fifth has
        // the widths, each followed by x. Both cover ten columns: the eleventh, 800 wide, is left
        // out.
        EXPECT_EQ(a, QStringList({istunto().Polku(), QStringLiteral("paakirja"), istunto().DebetKentta().left(2),
                                  QStringLiteral("kkeeekekkk"),
                                  QStringLiteral("600x1000x500x500x500x2000x1500x700x700x1200x"),
                                  kv ? QStringLiteral("kv") : QStringLiteral("eikv")}));
    }
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    QFile::remove(ohjelma);
}

TEST_F(PaakirjaPaperiTesti, AsetusikkunaTallentaaValinnan)
{
    // False comes last on purpose: it is the stored state that the cancel check below starts from.
    for (const bool dk : {true, false}) {
        frmPaakirjanAsetukset w;
        w.chkHalutaanDK->setChecked(dk);
        w.cmdOK_Click();
        EXPECT_EQ(PaakirjaDKValittu(), dk);
    }
    frmPaakirjanAsetukset w;
    EXPECT_FALSE(w.chkHalutaanDK->isChecked());
    w.chkHalutaanDK->setChecked(true);
    w.cmdPeruuta_Click();
    EXPECT_FALSE(PaakirjaDKValittu());
}

TEST_F(PaakirjaPaperiTesti, PdfTiedostoon)
{
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("paakirja.pdf"));
    // The real Qt printer replaces the recorder here, so this test reads the result from the file
    // and leaves tallennin alone.
    AsetaTulostin(std::make_unique<QtLaitteisto>());
    ASSERT_TRUE(Printer().ValitseTulostin(PdfTulostimenNimi));
    Printer().AsetaTulostustiedosto(pdf);
    AsetaDK(false);
    ASSERT_TRUE(TulostaPaakirjaPaperille(istunto(), Sarakkeet()));
    // The PDF is finished only when the job ends, so this must come before pdftotext opens it.
    Printer().EndDoc();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This also fails when pdftotext can't be started, so the tool has to be installed where the
    // tests run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* osa : {"Pääkirja", "Testi Oy - helmikuu", "1910", "O'Brien <&>", "Debet yhteensä:",
                            "Kredit yhteensä:", "Loppusaldo"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(osa))) << osa;
}

TEST_F(PaakirjaPaperiTesti, KuunvaihdeajossaTyoJaaAuki)
{
    AsetaDK(false);
    RekisteroiPaakirjanToiminnot([] { return Sarakkeet(); });
    // From the menu the job is ended; in the month-end run the run ends it.
    ASSERT_TRUE(SuoritaToiminto(QStringLiteral("TulostaPaakirjaPaperille")));
    EXPECT_FALSE(Printer().TyoAuki());
    EXPECT_EQ(tallennin->Sivut().size(), 1);
    // The flag is global, so it is reset right after the call, before any check.
    gKuunvaihdeajo = -1;
    SuoritaToiminto(QStringLiteral("TulostaPaakirjaPaperille"));
    gKuunvaihdeajo = 0;
    EXPECT_TRUE(Printer().TyoAuki());
    EXPECT_EQ(gSaldoVahennysPois, 0);
    Printer().EndDoc();
    // The recorder keeps pages across jobs: one from the menu run and one from the month-end run.
    EXPECT_EQ(tallennin->Sivut().size(), 2);
}
