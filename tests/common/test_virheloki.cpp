// The error-log viewer: reports as the logger writes them, the list newest
// first and its limit, summaries, the digest, missing and headerless logs,
// deleting the log.
#include "pulmavahti.h"
#include "tulostinapu.h"
#include "support/skripti.h"

#include "common/frmVirheLokinTarkastelu.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/virheloki.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Reports through the logger itself.
void Kirjaa(const QString& viesti, long vaihe)
{
    PulmaVahti vahti;
    // The number of this error is the 53 seen in the summaries, and vaihe comes out as
    // "Kutsurivi", which is how the tests tell the reports apart.
    se_KirjaaPulma(Virhe(virhe::TiedostoaEiLoydy, viesti), vaihe, QStringLiteral("moduuli"), QStringLiteral("rutiini"));
}

TEST(Virheloki, KolmeRaporttiaUusinEnsinJaYhteenveto)
{
    TilapainenJuuri juuri;
    Kirjaa(QStringLiteral("Ensimmäinen"), 101);
    Kirjaa(QStringLiteral("Toinen rivi 1\r\nrivi 2"), 102);
    Kirjaa(QStringLiteral("Kolmas"), 103);
    // Read in file order, oldest first, so raportit[1] is "Toinen". The window below turns the
    // order round.
    const QList<Virheraportti> raportit = LueVirheraportit(VirhelokinPolku());
    ASSERT_EQ(raportit.size(), 3);
    const QString yhteenveto = VirheraportinYhteenveto(raportit[1]);
    // A summary is a single line: the second row of the message runs straight on into the error
    // number, and the labels keep their padding spaces.
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral(" rivi 2 (virhe 53) Kutsurivi     102 Moduulista   moduuli Rutiinista     rutiini")))
        << yhteenveto.toStdString();
    EXPECT_FALSE(yhteenveto.startsWith(QLatin1Char(' ')));

    auto* f = new frmVirheLokinTarkastelu;
    ASSERT_EQ(f->lst->count(), 3);
    EXPECT_TRUE(f->lst->item(0)->text().contains(QStringLiteral("Kutsurivi     103")));
    EXPECT_EQ(f->lbl->text(), QStringLiteral("Virhe 3 / 3"));
    EXPECT_EQ(f->hs->maximum(), 3);
    EXPECT_TRUE(f->Text1->toPlainText().contains(QStringLiteral("Kolmas")));
    // Rows count from 0 at the newest and reports from 1 at the oldest, so of three reports row 2
    // is number 1. The click handler is called by hand after the row is set.
    f->lst->setCurrentRow(2);
    f->lst_Click();
    EXPECT_EQ(f->lbl->text(), QStringLiteral("Virhe 1 / 3"));
    EXPECT_TRUE(f->Text1->toPlainText().contains(QStringLiteral("Ensimmäinen")));
    EXPECT_FALSE(f->Text1->toPlainText().contains(QStringLiteral("Toinen")));
    // The slider value is the report number itself, so 2 shows the middle report without any
    // choice in the list.
    f->hs->setValue(2);
    EXPECT_TRUE(f->Text1->toPlainText().contains(QStringLiteral("rivi 2")));
    f->Command1_Click();
    EXPECT_TRUE(LeikepoytaTeksti().contains(QStringLiteral("Toinen rivi 1")));
    Unload(f);
}

// A log of n short reports with a line before the first header.
QStringList Loki(int n)
{
    // Belongs to no report: Loki(5) must still split into five.
    QStringList rivit{QStringLiteral("vanha rivi")};
    for (int i = 1; i <= n; ++i)
        rivit << QStringLiteral("Tamlor Kirjanpito - virheraportti") << QStringLiteral("Tulostettu: 1.2.2026")
              << QStringLiteral("viesti %1").arg(i) << QStringLiteral("(virhe 5)")
              << QStringLiteral("Kutsurivi     %1").arg(i) << QString(70, QLatin1Char('-'));
    return rivit;
}

TEST(Virheloki, ListaRajautuu501UusimpaanJaKoosteessa20)
{
    TilapainenJuuri juuri;
    KirjoitaRivit(VirhelokinPolku(), Loki(600));
    auto* f = new frmVirheLokinTarkastelu;
    // Of 600 reports row 0 holds number 600 and row 500 number 100, so the 99 oldest are left out
    // of the list.
    ASSERT_EQ(f->lst->count(), 501);
    EXPECT_EQ(f->lst->item(0)->text(), QStringLiteral("1.2.2026 viesti 600 (virhe 5) Kutsurivi     600"));
    EXPECT_EQ(f->lst->item(500)->text(), QStringLiteral("1.2.2026 viesti 100 (virhe 5) Kutsurivi     100"));
    // The slider still covers the whole log, so a report missing from the list, such as number 1,
    // can be reached with it.
    EXPECT_EQ(f->hs->maximum(), 600);
    f->hs->setValue(1);
    EXPECT_EQ(f->lbl->text(), QStringLiteral("Virhe 1 / 600"));
    Unload(f);

    const QStringList viisi = VirheidenKooste(JaaVirheraporteiksi(Loki(5))).split(QStringLiteral("\r\n"));
    // One heading and five summaries make six pieces, which also shows that no line break follows
    // the last one.
    ASSERT_EQ(viisi.size(), 6);
    EXPECT_TRUE(viisi[0].startsWith(gOhjelmanNimi + QStringLiteral(", versio: ")));
    EXPECT_TRUE(viisi[0].contains(QStringLiteral("  Tulostettu: ")));
    EXPECT_EQ(viisi[1], QStringLiteral("1.2.2026 viesti 5 (virhe 5) Kutsurivi     5"));
    EXPECT_EQ(viisi[5], QStringLiteral("1.2.2026 viesti 1 (virhe 5) Kutsurivi     1"));
    // Twenty line breaks mean the heading and twenty summaries, so ten of the thirty reports are
    // left out.
    EXPECT_EQ(VirheidenKooste(JaaVirheraporteiksi(Loki(30))).count(QStringLiteral("\r\n")), 20);
}

TEST(Virheloki, PitkaTulosteJatkuuUusilleSivuille)
{
    TilapainenJuuri juuri;
    KirjoitaRivit(VirhelokinPolku(), Loki(300));
    auto* f = new frmVirheLokinTarkastelu;
    f->Command2_Click();
    // Makes the text long enough to need more than one page whatever the page holds at first.
    f->Text1->setPlainText(f->Text1->toPlainText().repeated(10));
    // Counted from the edited text, where the last row has no newline and needs the added one. The
    // printed rows must match this number, so a page change may neither drop nor repeat a row.
    const int riveja = int(f->Text1->toPlainText().count(QLatin1Char('\n'))) + 1;
    AsetaTestitallennin();
    f->cmdTulosta_Click();
    // Rows and pages are collected before the printers are put back.
    const QStringList tulostetut = TallennetutRivit();
    const int sivuja = TallennetutSivut();
    PalautaTulostimet();
    Unload(f);
    EXPECT_GT(sivuja, 1);
    EXPECT_EQ(tulostetut.size(), riveja);
}

TEST(Virheloki, PuuttuvaJaOtsakkeetonLoki)
{
    TilapainenJuuri juuri;
    {
        SkriptatutVastaukset ui;
        auto* f = new frmVirheLokinTarkastelu;
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei virhelokia ")));
        EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("Virheloki ") + VirhelokinPolku() + QStringLiteral(" on tyhjä !"));
        EXPECT_EQ(f->lst->count(), 0);
        // Gives a close waiting in the event queue its chance to run, so the next check shows that
        // the window really stays open when the log is missing.
        QCoreApplication::processEvents();
        EXPECT_TRUE(IsLoaded(QStringLiteral("frmVirheLokinTarkastelu")));
        Unload(f);
    }
    KirjoitaRivit(VirhelokinPolku(), {QStringLiteral("jotain muuta")});
    {
        SkriptatutVastaukset ui;
        // No pointer is kept: with a log that has no report header the window closes itself once
        // events are handled, so the test must neither use nor unload it.
        new frmVirheLokinTarkastelu;
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei virheitä virhelogissa !")));
        QCoreApplication::processEvents();
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmVirheLokinTarkastelu")));
    }
}

TEST(Virheloki, TyhjennysKysyyJaPoistaa)
{
    TilapainenJuuri juuri;
    KirjoitaRivit(VirhelokinPolku(), Loki(2));
    auto* f = new frmVirheLokinTarkastelu;
    SkriptatutVastaukset ui;
    // Each answer is given just before its click. After No the file remains and the same window
    // takes the second click; after Yes the window is gone, so f is not touched again.
    ui->Vastaa(vbNo, QStringLiteral("Poistetaanko virheloki"));
    f->Command4_Click();
    EXPECT_TRUE(QFile::exists(VirhelokinPolku()));
    ui->Vastaa(vbYes, QStringLiteral("Poistetaanko virheloki"));
    f->Command4_Click();
    EXPECT_FALSE(QFile::exists(VirhelokinPolku()));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral(" poistettu")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmVirheLokinTarkastelu")));
}

}  // namespace
