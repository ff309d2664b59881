// Custom forms: placeholder values and formats, the right-to-left filling
// in both font modes, the print buttons and sheet options on the recording
// printer, one card through the PDF printer, and the window's file and lock.
#include "common/frmPulma.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "output/tulostustyo.h"
#include "platform/printer/qttulostin.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "queries/sql/frmOmalomake.h"
#include "queries/sql/frmSQLtilasto.h"
#include "queries/sql/omalomake.h"

#include "support/skripti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Builds a query result of `rivit` customers without touching a database. Row index 0 is Matti, 1
// is Liisa, and from index 2 on the name carries the running number, so row 2 is Asiakas3 with
// 1236.5, 2026-03-03 and 3. The second column alone is marked as decimal, which the format tests
// rely on.
KyselynTulos Asiakkaat(int rivit = 2)
{
    KyselynTulos t;
    t.sarakkeet = {QStringLiteral("Nimi"), QStringLiteral("ostanut mk"), QStringLiteral("Pvm"), QStringLiteral("Nro")};
    t.desimaali = {false, true, false, false};
    const char* const nimet[] = {"Matti", "Liisa"};
    // The day is i % 9 + 1, a single digit from 1 to 9, because the text before it already ends in
    // "0". Row index 9 therefore starts again from 2026-03-01.
    for (int i = 0; i < rivit; ++i)
        t.rivit.push_back({i < 2 ? QString::fromLatin1(nimet[i]) : QStringLiteral("Asiakas%1").arg(i + 1),
                           1234.5 + i, QStringLiteral("2026-03-0%1").arg(i % 9 + 1), qlonglong(i + 1)});
    return t;
}

// Reads one placeholder from a result built once and shared by the calls. It has two rows, so 0
// and 1 are the valid values of `rivi`.
QString Arvo(const QString& paikka, int rivi = 0, bool kaksDesimaalia = true)
{
    static const KyselynTulos t = Asiakkaat();
    return fm_muuttuja(paikka, t, rivi, kaksDesimaalia);
}

// Fills a form line from the first customer with two-decimal amounts. The filling code hands over
// the bare placeholder name and gets the finished text back, so these cases exercise the placement
// of values together with their lookup.
QString Tayta(const QString& rivi, bool tasavalinen)
{
    return TaytaLomakerivi(rivi, tasavalinen, [](const QString& p) { return Arvo(p); });
}

// Runs the card tests against a recording printer, so pages, texts and fonts can be read back as
// data. Each test starts with a new recorder, and TearDown takes it out and forgets the printer
// switch.
class OmalomakeKortit : public ::testing::Test {
protected:
    void SetUp() override
    {
        gEiTulostinKysymysta = -1;
        rec = &AsetaTallennin();
    }
    void TearDown() override
    {
        AsetaTulostin(nullptr);
        se_VaihdaTulostinUnohda();
    }
    // A two-line form for proportional type. The field is called "ostanut mk", but a placeholder
    // ends at a blank, so the form writes the blank as "*". Tests change the sheet mode or the
    // form on the returned copy.
    static OmalomakeAsetukset Asetukset(OmalomakeArkki arkki)
    {
        OmalomakeAsetukset a;
        a.pohja = QStringLiteral("Nimi: @Nimi\r\nOstot: @ostanut*mk");
        a.arkki = arkki;
        a.tasavalinen = false;
        return a;
    }
    // Joins the lines of all recorded pages in printing order. Page and job limits are lost here,
    // so tests about paging read rec->Sivut() or rec->Tyot() instead.
    QStringList Rivit() const
    {
        QStringList r;
        for (const auto& s : rec->Sivut()) r += s.Rivit();
        return r;
    }
    // Points to the recorder installed by SetUp and does not own it. It is not to be used once
    // another printer has been set in its place.
    Tallennin* rec = nullptr;
};

} // namespace

TEST(Omalomake, KentanArvoJaMuoto)
{
    // The amount under test is 1234.5 in the first row. With "{0}" it becomes 1235, so a half is
    // rounded up; rounding to the even neighbour would give 1234. The date is held as the text
    // 2026-03-01 and is still rearranged by a date format.
    const struct {
        const char* paikka;
        bool kaksDesimaalia;
        const char* odotettu;
    } tapaukset[] = {
        {"nimi", true, "Matti"},                       // case-blind
        {"ostanut mk", true, "1234,50"},               // Double: two decimals, no grouping
        {"ostanut mk", false, "1234,5"},               // "Älä pyöristä"
        {"ostanut mk{0.00}", false, "1234,50"},
        {"ostanut mk{### ##0.00}", true, "1 234,50"},
        {"ostanut mk{0}", true, "1235"},
        {"Pvm{d.m.yyyy}", true, "1.3.2026"},
        {"Pvm{dd.mm.yy}", true, "01.03.26"},
        {"Nro", true, "1"},                             // integers are not money
        {"Nimi{0.00}", true, "Matti"},                  // a text keeps itself under a number format
        {"example.com", true, ""},                      // no such field
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Arvo(QString::fromUtf8(t.paikka), 0, t.kaksDesimaalia), QString::fromUtf8(t.odotettu)) << t.paikka;
    // Counts the separators, not the parts between them: three parts have two carriage returns.
    EXPECT_EQ(fe_montakomerkkia(QStringLiteral("a\rb\rc"), QStringLiteral("\r")), 2);
}

TEST(Omalomake, RivinTayttoMolemmillaFonteilla)
{
    // Fixed pitch, traced: "@Nimi" and ten blanks span 15 columns, so the value is padded to 14,
    // "*" takes the 15th and "Loppu" keeps its column. "@Pvm X" spans 5, so 2026-03-01 is cut to
    // the four characters "2026". In proportional type an unknown placeholder leaves nothing
    // behind, which is why the line with "@Nimi," begins with a blank.
    const struct {
        const char* rivi;
        bool tasavalinen;
        const char* odotettu;
    } tapaukset[] = {
        // Proportional: the value goes in between, the blank after the placeholder stays.
        {"Nimi: @Nimi ", false, "Nimi: Matti "},
        {"@Nimi, ostot @ostanut*mk{0.00} mk", false, " ostot 1234,50 mk"},    // "@Nimi," is no field
        {"matti@example.com kiitos", false, "matti kiitos"},
        // Fixed pitch: cut or padded to the span less one, "*" before the next text in its column.
        {"@Nimi          Loppu", true, "Matti         *Loppu"},
        {"@Pvm X", true, "2026*X"},
        {"Nimi: @Nimi", true, "Nimi: Matti"},                                // nothing after: the value alone
        {"@Nro   @Nimi     |", true, "1     *Matti    *|"},
    };
    for (const auto& t : tapaukset)
        EXPECT_EQ(Tayta(QString::fromUtf8(t.rivi), t.tasavalinen), QString::fromUtf8(t.odotettu)) << t.rivi;
    // A value holding "@" is printed as it is, never searched again.
    const auto sahkoposti = [](const QString&) { return QStringLiteral("a@Nimi"); };
    // The ">" disappears because a placeholder runs to the next blank: the names looked up are
    // "X>" and "Y>", not "X" and "Y".
    EXPECT_EQ(TaytaLomakerivi(QStringLiteral("<@X> <@Y>"), false, sahkoposti), QStringLiteral("<a@Nimi <a@Nimi"));
    // A line break at the end of the form gives one more, empty line, so two breaks make three
    // lines.
    EXPECT_EQ(LomakepohjanRivit(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b", ""}));
}

TEST_F(OmalomakeKortit, KaikkiKysyyYliKymmenella)
{
    // Ten and eleven rows lie on the two sides of the limit: ten cards print without a question,
    // eleven ask first.
    const KyselynTulos kymmenen = Asiakkaat(10), yksitoista = Asiakkaat(11);
    TulostaOmalomake(kymmenen, 0, Asetukset(OmalomakeArkki::Tayteen), TulostaKaikki);
    EXPECT_EQ(rec->Tyot().size(), 1);
    EXPECT_EQ(Rivit().filter(QStringLiteral("Nimi:")).size(), 10);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tulostetaan yhteensä 11 korttia"));
        TulostaOmalomake(yksitoista, 0, Asetukset(OmalomakeArkki::Tayteen), TulostaKaikki);
    }
    // The answer No leaves the job count at the one made by the ten cards, so no empty job was
    // started either.
    EXPECT_EQ(rec->Tyot().size(), 1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tulostetaan yhteensä 11 korttia"));
        TulostaOmalomake(yksitoista, 0, Asetukset(OmalomakeArkki::Tayteen), TulostaKaikki);
    }
    ASSERT_EQ(rec->Tyot().size(), 2);
    // Index 1, because the recorder still holds the job of the ten cards as its first.
    const auto& tyo = rec->Tyot()[1];
    EXPECT_TRUE(tyo.valmis);
    EXPECT_EQ(tyo.sivut[0].tekstit[0].kirjasin.nimi, QStringLiteral("Times New Roman"));
}

TEST_F(OmalomakeKortit, YhdelleSovitusJaTesti)
{
    const KyselynTulos t = Asiakkaat(5);
    // The row argument is zero-based, so 1 picks Liisa, whose amount 1235.5 prints as 1235,50.
    TulostaOmalomake(t, 1, Asetukset(OmalomakeArkki::YksiPerArkki), TulostaYhdelle);
    EXPECT_EQ(Rivit(), (QStringList{"Nimi: Liisa", "Ostot: 1235,50"}));
    // The recorder gathers jobs until it is emptied; without this the next check would also see
    // the lines of the card above.
    rec->Tyhjenna();
    // The fitting print leaves the placeholders as written, so the layout can be compared with the
    // form itself.
    TulostaOmalomake(t, 1, Asetukset(OmalomakeArkki::YksiPerArkki), TulostaSovitus);
    EXPECT_EQ(Rivit(), (QStringList{"Nimi: @Nimi", "Ostot: @ostanut*mk"}));
    rec->Tyhjenna();
    // The test print stops after two cards although the result has five rows, and with one card to
    // a sheet that makes two pages.
    TulostaOmalomake(t, 0, Asetukset(OmalomakeArkki::YksiPerArkki), TulostaTesti);
    const auto sivut = rec->Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_EQ(sivut[0].Rivit().first(), QStringLiteral("Nimi: Matti"));
    EXPECT_EQ(sivut[1].Rivit().first(), QStringLiteral("Nimi: Liisa"));
}

TEST_F(OmalomakeKortit, KokonaisetKortitJaArkkiTayteen)
{
    // Cards of 20 lines of 0.508 cm: two fit the page of 28.7 cm whole, the third does not.
    OmalomakeAsetukset a = Asetukset(OmalomakeArkki::MontaKokonaista);
    // One name line and 19 lines of "x" make a card of 20 lines, 10.16 cm high. Two cards take
    // 20.32 cm and three would take 30.48 cm. The name stands on the first line alone, which shows
    // where each card begins.
    a.pohja = QStringLiteral("@Nimi") + QStringLiteral("\r\nx").repeated(19);
    // The margin is given as text with a decimal comma, and the recorded x coordinate below shows
    // it was read as 2.5 and not cut to 2.
    a.vasenMarg = QStringLiteral("2,5");
    TulostaOmalomake(Asiakkaat(3), 0, a, TulostaKaikki);
    auto sivut = rec->Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_EQ(sivut[1].Rivit().first(), QStringLiteral("Asiakas3"));
    EXPECT_DOUBLE_EQ(sivut[1].tekstit[0].x, 2.5);
    // Filling the sheet: the third card starts on page one and runs over.
    rec->Tyhjenna();
    // At most 56 lines fit the page, 56 * 0.508 being 28.448 cm. Two cards use 40 of them, so the
    // third begins on page one with its name and has to continue on page two, where the first line
    // is an "x".
    a.arkki = OmalomakeArkki::Tayteen;
    TulostaOmalomake(Asiakkaat(3), 0, a, TulostaKaikki);
    sivut = rec->Sivut();
    ASSERT_EQ(sivut.size(), 2);
    EXPECT_TRUE(sivut[0].Rivit().contains(QStringLiteral("Asiakas3")));
    EXPECT_EQ(sivut[1].Rivit().first(), QStringLiteral("x"));
    // The small tolerance covers rounding in the line positions; a line whose lower edge passes
    // the page end still fails.
    for (const auto& t : sivut[0].tekstit) EXPECT_LE(t.y + 0.508, 28.7 + 1e-9);
}

TEST_F(OmalomakeKortit, OmaTyoJokaKortille)
{
    const KyselynTulos t = Asiakkaat(4);
    // With a job of its own for each card, the question comes per card and names its place, the
    // total and the first field.
    OmalomakeAsetukset a = Asetukset(OmalomakeArkki::OmaTyo);
    a.tasavalinen = true;
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tulostetaan 1/4: Matti"));
        ui->Vastaa(vbYes, QStringLiteral("Tulostetaan 2/4: Liisa"));
        // Cancel ends the whole run: the two accepted cards are finished jobs, the third makes
        // none, and the fourth is not asked about.
        ui->Vastaa(vbCancel, QStringLiteral("Tulostetaan 3/4: Asiakas3"));
        TulostaOmalomake(t, 0, a, TulostaKaikki);
    }
    ASSERT_EQ(rec->Tyot().size(), 2);
    for (const auto& tyo : rec->Tyot()) {
        EXPECT_TRUE(tyo.valmis);
        EXPECT_EQ(tyo.sivut[0].tekstit[0].kirjasin.nimi, QStringLiteral("Courier New"));
    }
    rec->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tulostetaan 1/1: Asiakas4"));
        // Printing a single card in this mode asks too, and counts 1/1 whatever row it is; index 3
        // is Asiakas4.
        TulostaOmalomake(t, 3, a, TulostaYhdelle);
    }
    ASSERT_EQ(rec->Tyot().size(), 1);
    EXPECT_TRUE(rec->Tyot()[0].valmis);
}

TEST_F(OmalomakeKortit, ValittuTulostinJaPdf)
{
    // The Qt printer replaces the recorder here, so the result has to be read from the produced
    // file and not through `rec`.
    AsetaTulostin(std::make_unique<QtLaitteisto>());
    const QString oletus = Printer().DeviceName();
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("kortit.pdf"));
    // Answers the question for the output file with a path in the temporary folder, so no dialog
    // waits for a user. It is taken away right after the print.
    AsetaTulostustiedostonKysyja([pdf](const QString&) { return pdf; });
    OmalomakeAsetukset a = Asetukset(OmalomakeArkki::YksiPerArkki);
    a.tulostin = PdfTulostimenNimi;
    TulostaOmalomake(Asiakkaat(2), 0, a, TulostaKaikki);
    AsetaTulostustiedostonKysyja(nullptr);
    // The printer chosen for the form holds for that print alone; afterwards the former one is
    // current again.
    EXPECT_EQ(Printer().DeviceName(), oletus);
    QProcess p;
    // Needs the pdftotext program on the search path; if it cannot be started, the wait below
    // fails the test. It writes a form feed after each page, so the text is split there and the
    // empty piece after the last one is dropped.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList sivut = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(sivut.size(), 2);
    EXPECT_TRUE(sivut[0].contains(QStringLiteral("Nimi: Matti")));
    EXPECT_TRUE(sivut[0].contains(QStringLiteral("Ostot: 1234,50")));
    EXPECT_TRUE(sivut[1].contains(QStringLiteral("Nimi: Liisa")));
}

TEST(OmalomakeIkkuna, AsetuksetLukitusJaValikko)
{
    QTemporaryDir kansio;
    // The folder needs its closing slash, since file names are appended to it directly.
    gTyoKansio = kansio.path() + QLatin1Char('/');
    const KyselynTulos t = Asiakkaat(2);
    {
        frmOmalomake w(t, 1, OmalomakeTunnus(4, 2));
        // No file yet: the design values and the first option of each group.
        EXPECT_EQ(w.txtFonttikoko->text(), QStringLiteral("10"));
        EXPECT_TRUE(w.opt2Desim->isChecked() && w.optTasavalinen->isChecked() && w.optYksiPerArkkiTauko->isChecked() &&
                    w.optOletustulostin->isChecked());
        EXPECT_EQ(w.lstKentat->count(), 4);
        w.lstKentat->setCurrentRow(1);
        // A single insertion adds the placeholder and one blank, but leaves just the placeholder
        // selected. The next insertion depends on that selection.
        w.cmdLisaaYksi_Click();
        EXPECT_EQ(w.txtLomsov->toPlainText(), QStringLiteral("@ostanut*mk "));
        EXPECT_EQ(w.txtLomsov->textCursor().selectedText(), QStringLiteral("@ostanut*mk"));
        w.lstKentat->setCurrentRow(0);
        w.cmdLisaaYksi_Click();   // the selected placeholder gets the next one under it
        // The two blanks at the end come from the two insertions: the new line goes in right after
        // the selected text, ahead of the first insertion's blank.
        EXPECT_EQ(w.txtLomsov->toPlainText(), QStringLiteral("@ostanut*mk\n@Nimi  "));
        w.txtOtsikko->setText(QStringLiteral("Osoitetarrat"));
        w.optSuhteutettu->setChecked(true);
        w.chkLukitse->setChecked(true);
        EXPECT_FALSE(w.txtLomsov->isEnabled());
        EXPECT_FALSE(w.cmdLisaaYksi->isEnabled());
        EXPECT_TRUE(w.cmdTulosta[0]->isEnabled());
        // Leaving the window writes its file, which the checks below and the second window read.
        w.cmdPoistu->click();
    }
    const QString tiedosto = gTyoKansio + QStringLiteral("omalomake-sql4-2.oma");
    // The file holds a line break as "¿", which keeps the value of a multi-line field on one line.
    EXPECT_EQ(LomakkeenArvo(tiedosto, QStringLiteral("txtLomsov")), QStringLiteral("@ostanut*mk¿@Nimi  "));
    EXPECT_EQ(LomakkeenArvo(tiedosto, QStringLiteral("optSuhteutettu")), QStringLiteral("True"));
    {
        frmOmalomake w(t, 0, OmalomakeTunnus(4, 2));
        EXPECT_TRUE(w.optSuhteutettu->isChecked());
        EXPECT_EQ(w.Asetukset().pohja, QStringLiteral("@ostanut*mk\r\n@Nimi  "));
        EXPECT_TRUE(w.chkLukitse->isChecked());
        EXPECT_FALSE(w.txtOtsikko->isEnabled());   // the lock read from the file applies
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Poistatko lukituksen"));
        ui->Vastaa(vbYes, QStringLiteral("Poistatko lukituksen"));
        // The first answer is No, so the window ticks the box again. The second attempt depends on
        // this, as Qt reports a change only when the state really changes.
        w.chkLukitse->setChecked(false);
        EXPECT_TRUE(w.chkLukitse->isChecked());
        w.chkLukitse->setChecked(false);
        EXPECT_TRUE(w.txtOtsikko->isEnabled());
        // "<< Kaikki": every field on a line of its own at the caret, the caret staying put.
        ui->Vastaa(vbYes, QStringLiteral("Lisätäänkö kaikki kentät"));
        w.txtLomsov->setPlainText(QStringLiteral("Alku"));
        QTextCursor c = w.txtLomsov->textCursor();
        // Setting the text puts the caret at the start, so it is moved to the end of "Alku"; each
        // field then goes in with a line break before it.
        c.setPosition(4);
        w.txtLomsov->setTextCursor(c);
        w.cmdLisaaKaikki_Click();
        EXPECT_EQ(w.Asetukset().pohja, QStringLiteral("Alku\r\n@Nimi\r\n@ostanut*mk\r\n@Pvm\r\n@Nro"));
        EXPECT_EQ(w.txtLomsov->textCursor().position(), 4);
    }
    frmSQLtilasto s(QString(), nullptr);
    // Query 4 and form 2 are the numbers given to OmalomakeTunnus above. The menu array counts
    // from zero, so form 2 is entry 1 and shows the saved title, while entry 0, which has no file,
    // keeps its default text.
    s.cboKysely->setCurrentIndex(4);
    s.LueSQLLomake();
    EXPECT_EQ(s.mnuOmaLomakeSQL1[1]->text(), QStringLiteral("Osoitetarrat"));
    EXPECT_EQ(s.mnuOmaLomakeSQL1[0]->text(), QStringLiteral("Omalomake 1"));
}

TEST_F(OmalomakeKortit, VirheetRaportoidaan)
{
    QTemporaryDir juuri;
    gJuurenPolku = juuri.path() + QLatin1Char('/');
    QStringList vaiheet;
    // The replacement collects the title and text of each failure window instead of showing it. It
    // refers to `vaiheet`, so the former handler has to be back before this test ends.
    const auto edellinen = AsetaPulmaIkkunanNayttaja([&](frmPulma& f) { vaiheet << f.windowTitle() + QLatin1Char(' ') + f.lblPulma->text(); });
    // A row that is not there gives the error mark in place of the value.
    EXPECT_EQ(fm_muuttuja(QStringLiteral("Nimi"), Asiakkaat(1), 5, true), QStringLiteral("##virhe##"));
    // A chosen printer that cannot print: the job ends, the failure is shown and the printer is switched back.
    rec->tulostimet << QStringLiteral("Rikki");
    // The printer is listed and also marked as unusable, so it can be chosen and the failure comes
    // when printing is tried.
    rec->kelvottomat << QStringLiteral("Rikki");
    const QString oletus = Printer().DeviceName();
    OmalomakeAsetukset a = Asetukset(OmalomakeArkki::Tayteen);
    a.tulostin = QStringLiteral("Rikki");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("vaihe"));
        TulostaOmalomake(Asiakkaat(2), 0, a, TulostaKaikki);
    }
    EXPECT_EQ(Printer().DeviceName(), oletus);
    EXPECT_TRUE(rec->Sivut().isEmpty());
    AsetaPulmaIkkunanNayttaja(edellinen);
    ASSERT_EQ(vaiheet.size(), 2);
    EXPECT_TRUE(vaiheet[0].contains(QStringLiteral("5001321"))) << vaiheet.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(vaiheet[1].contains(QStringLiteral("5001322")));
}
