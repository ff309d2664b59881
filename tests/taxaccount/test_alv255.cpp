// The re-coding method of adding 25,5 % VAT accounts.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "common/merkistot.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "taxaccount/alv255.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Both functions under test work on plain values, so this test needs no company folder or
// database. The first half checks how a rate inside an account name is replaced or removed, the
// second how the one old rate to work on is picked from the rows of the grid.
TEST(Alv255, NimetJaVanhaKanta)
{
    // With poista false the rate becomes 25,5 and a space before the percent sign stays; with true
    // the rate is taken out with its sign. In the third row both 24 and 14 change although vanha
    // is only 14. A tab after a removed rate becomes one space, while a bare 24 at the end leaves
    // the space before it.
    struct Tapaus {
        const char *nimi, *vanha;
        bool poista;
        const char* odotettu;
    } tapaukset[] = {
        {"Myynti ALV 24%", "24", false, "Myynti ALV 25,5%"},
        {"Myynti 2024 ALV 24%", "24", false, "Myynti 2024 ALV 25,5%"},  // the year stays
        {"Osto ALV 24 % / 14%", "14", false, "Osto ALV 25,5 % / 25,5%"},
        {"Myynti ALV 24%", "24", true, "Myynti ALV"},
        {"Myynti 24 % EU", "24", true, "Myynti EU"},
        {"Osto ALV14%\tkotimaa", "14", true, "Osto ALV kotimaa"},
        {"Myynti 2024 24", "24", true, "Myynti 2024 "},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(Alv255Nimi(QString::fromUtf8(t.nimi), QString::fromLatin1(t.vanha), t.poista), QString::fromUtf8(t.odotettu))
            << t.nimi;

    // An empty second field means that no new rate is given for the row, so these two rows alone
    // offer nothing to convert.
    const AlvKantaRivi r24{QStringLiteral("24"), QString()}, r14{QStringLiteral("14"), QString()};
    {
        // Each reply is queued before the call that shows its message, with the text the message
        // should have. The block ends the script before the successful call below, which has no
        // reply prepared.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("EI LÖYDETTY"));
        EXPECT_EQ(m_vanhaalv({r24, r14}), QString());
        ui->Vastaa(vbOK, QStringLiteral("Uusia ALV-kantoja on useampi"));
        // Two rows with a new rate leave it open which old rate is meant, so the result is empty.
        // The comparison holds for a null and for an empty string alike.
        EXPECT_EQ(m_vanhaalv({{QStringLiteral("24"), QStringLiteral("25,5")}, {QStringLiteral("14"), QStringLiteral("25,5")}}), QString());
        ui->Vastaa(vbOK, QStringLiteral("On jo olemassa verokanta 24."));
        // The new rate of the second row, 24, is already the current rate of the first row, and
        // that is refused as well.
        EXPECT_EQ(m_vanhaalv({r24, {QStringLiteral("14"), QStringLiteral("24")}}), QString());
    }
    // The row with a new rate is chosen, not the first row, and its old rate comes back trimmed: "
    // 14 " gives "14".
    EXPECT_EQ(m_vanhaalv({r24, {QStringLiteral(" 14 "), QStringLiteral("25,5")}}), QStringLiteral("14"));
}

// Every test gets a new fixture object and so its own company folder and chart. Two of the four
// accounts have a code ending in 24, which is where the count of 2 in the expected messages comes
// from. 1000 has no code and 3010 has the other rate: both must come through a run unchanged.
class Alv255Testi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This is a global that other tests set to false, so it is set again before each test.
        gPaakayttaja = true;
        kp.LisaaTili(QStringLiteral("1000"), QStringLiteral("Kassa"));
        kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV 24 % myynnistä"), QStringLiteral("MA24"));
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti 2024 ALV 24%"), QStringLiteral("AMB24"));
        kp.LisaaTili(QStringLiteral("3010"), QStringLiteral("Myynti ALV 14%"), QStringLiteral("AMB14"));
    }
    // Rowid order is the order of insertion: accounts re-coded in place keep their position and
    // new ones come last. An account without a code shows as two bars in a row, as in
    // "1000||Kassa".
    QStringList Kartta()
    {
        QStringList l;
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY rowid")))
            l << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
        return l;
    }
    // The percent is read back as a number, so 25,5 appears here with a point, as "255=25.5".
    QString Kannat()
    {
        QStringList l;
        for (const auto& r : kp.db().Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys")))
            l << r[0].toString() + QLatin1Char('=') + r[1].toString();
        return l.join(QLatin1Char(' '));
    }
    // The run opens the database itself by its path, so the fixture's connection is closed first;
    // the next kp.db() call opens it again. The grid rows are fixed at 24 to 25,5 with 14 left
    // alone, and callers vary just the options: the digit to append, then whether this is a trial
    // run.
    bool Aja(const Alv255Valinnat& v)
    {
        kp.suljeDb();
        return LisaaALV255tilit(kp.tietokantaPolku(), {{QStringLiteral("24"), QStringLiteral("25,5")}, {QStringLiteral("14"), QString()}}, v);
    }
    QString Tiedosto(const QString& nimi) { return KahdeksanBittisena(Lue(kp.yritysKansio() + nimi)); }
    // The newest run's work file of the kind `laji`, as text.
    QString Tyotiedosto(const QString& laji) { return KahdeksanBittisena(Lue(UusinTyotiedosto(kp.yritysKansio(), laji))); }
    TestiKirjanpito kp;
};

// The trial comes first on the same chart the real run then changes. Anything the trial wrote
// would show both in the snapshots and in the result of the real run.
TEST_F(Alv255Testi, TestiJaOikeaAjo)
{
    const QStringList ennen = Kartta();
    const QString kannatEnnen = Kannat();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin ALV 25,5% koodaukset vanhan 24 ALV-koodin perusteella?"));
        ui->Vastaa(vbOK, QStringLiteral("Testi tehty, ei lisätty.\nTilejä 2 kpl"));
        // A trial returns false even when it succeeds; true is for a run that added accounts.
        EXPECT_FALSE(Aja({QStringLiteral("1"), true, false, false}));
    }
    EXPECT_EQ(Kartta(), ennen);
    EXPECT_EQ(Kannat(), kannatEnnen);
    const QString testi = Tyotiedosto(QStringLiteral("~testi255.txt"));
    EXPECT_TRUE(testi.startsWith(QStringLiteral("Näin lisättäisiin 2 tiliä \r\n(saat lisäyksen")));
    // The columns are padded: 10 characters for the number, 8 for the code. Account 2930 keeps its
    // number and takes the new code and name, while the twin 29301, the old number with the digit
    // 1 after it, carries on with MA24 and the old name.
    EXPECT_TRUE(testi.contains(QStringLiteral("\r\nTilikausitietokanta: ") + kp.tietokantaPolku() + QStringLiteral("\r\n2930      MA255   ALV 25,5 % myynnistä\r\n29301     MA24    ALV 24 % myynnistä\r\n")));

    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
        ui->Vastaa(vbOK, QStringLiteral("Lisätty 2 kpl tilejä tietokantaan ") + kp.tietokantaPolku());
        EXPECT_TRUE(Aja({QStringLiteral("1"), false, false, false}));
    }
    EXPECT_EQ(Kartta(), (QStringList{QStringLiteral("1000||Kassa"), QStringLiteral("2930|MA255|ALV 25,5 % myynnistä"),
                                     QStringLiteral("3000|AMB255|Myynti 2024 ALV 25,5%"), QStringLiteral("3010|AMB14|Myynti ALV 14%"),
                                     QStringLiteral("29301|MA24|ALV 24 % myynnistä"), QStringLiteral("30001|AMB24|Myynti 2024 ALV 24%")}));
    // The separator is added only if there were rates before, because Kannat puts a space between
    // rows and none in front of the first.
    EXPECT_EQ(Kannat(), kannatEnnen + (kannatEnnen.isEmpty() ? "" : " ") + QStringLiteral("255=25.5"));
    // The count is asserted since the next line reads the first entry. One log after two runs also
    // shows that the trial left none under this name.
    const QStringList lokit = QDir(kp.yritysKansio()).entryList({QStringLiteral("~lisatty255-*.txt")});
    ASSERT_EQ(lokit.size(), 1);
    EXPECT_TRUE(Tiedosto(lokit[0]).startsWith(QStringLiteral("Lisätty 2 tiliä\r\nTilikausitietokanta: ")));
    // The automatic copy holds the chart as it was.
    EXPECT_EQ(QDir(kp.juuri() + QStringLiteral("rividororodir")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// The refused runs share one chart that grows from step to step, so their order matters: the
// account 30001 added here is still there when the digit 7 is tried.
TEST_F(Alv255Testi, EstetytAjotEivatMuutaMitaan)
{
    // An existing number + digit: the report names the account that has it.
    kp.LisaaTili(QStringLiteral("30001"), QStringLiteral("Myynti EU"));
    kp.db().Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi = '255'"));
    const QStringList ennen = Kartta();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
        ui->Vastaa(vbOK, QStringLiteral("Ei lisätty, lisättävä numero 1 on jo käytössä!"));
        EXPECT_FALSE(Aja({QStringLiteral("1"), false, false, false}));
    }
    EXPECT_EQ(Kartta(), ennen);
    // The report is compared whole. It lists 3000 but not 2930, because 2930 with a 1 after it
    // gives 29301, which is free. The account without a code leaves its column blank, so the names
    // still line up.
    EXPECT_EQ(Tyotiedosto(QStringLiteral("~eivoilisata.txt")),
              QStringLiteral("Ei voitu muodostaa uusia tilejä lisäämällä numeroa 1\r\nValitse numeron 1 sijaan jokin muu numero välillä 1-9\r\n") +
                  QString(53, QLatin1Char('=')) +
                  QStringLiteral("\r\nTästä tilistä ei voi muodostaa uutta tiliä lisäämällä numeroa 1 tilinumeron jatkeeksi\r\n"
                                 "  3000    AMB24   Myynti 2024 ALV 24%\r\nkoska se saisi tilinumeron 30001, joka on jo käytössä tilillä:\r\n"
                                 "  30001           Myynti EU\r\n\r\n"));

    // A six-digit account of the old rate stops the run even when the digit is free.
    kp.LisaaTili(QStringLiteral("300002"), QStringLiteral("Myynti"), QStringLiteral("AMB24"));
    // The snapshot is taken anew because the six-digit account has been added since the first one.
    const QStringList ennen2 = Kartta();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
        ui->Vastaa(vbOK, QStringLiteral("Ei lisätty, yli 5 numeroisia 24 koodattuja tilejä!"));
        EXPECT_FALSE(Aja({QStringLiteral("7"), false, false, false}));
    }
    EXPECT_EQ(Kartta(), ennen2);
    // There are now two reports of this kind in the folder, and Tyotiedosto reads the newer. This
    // one separates its columns by tabs instead of padding.
    EXPECT_TRUE(Tyotiedosto(QStringLiteral("~eivoilisata.txt")).contains(QStringLiteral("300002\tAMB24\tMyynti")));

    // No answer "Yes", or no new rate in the grid: nothing at all.
    SkriptatutVastaukset ui;
    // Two messages come in a row: the first has the text m_vanhaalv shows for a grid without a new
    // rate, the second is the refusal of the run itself.
    ui->Vastaa(vbOK, QStringLiteral("EI LÖYDETTY"));
    ui->Vastaa(vbOK, QStringLiteral("Ei lisätty. Tarkista ALV-ruudukko"));
    kp.suljeDb();
    EXPECT_FALSE(LisaaALV255tilit(kp.tietokantaPolku(), {{QStringLiteral("24"), QString()}}, {QStringLiteral("1")}));
    EXPECT_EQ(Kartta(), ennen2);
}

}  // namespace

#include "taxaccount/frmLisaaALVtilit.h"
#include "platform/system/jarjestelma.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

TEST_F(Alv255Testi, ValmisteluJaIkkunanTapa1)
{
    kp.suljeDb();
    std::vector<AlvKantaRivi> rivit;
    ASSERT_TRUE(ValmisteleALVtilienLisaysRivit(kp.tietokantaPolku(), rivit));  // MA24 only: AMB codes give no rate
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].nykyinen + "/" + rivit[0].luotava, QStringLiteral("24/25,5"));

    frmLisaaALVtilit w(kp.tietokantaPolku(), rivit);
    w.txtNumero->setText(QStringLiteral("0"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Anna tilinumeron perään lisättävä numero väliltä 1-9"));
        w.cmdOK_Click();
    }
    EXPECT_TRUE(w.cmdOK->isEnabled());
    // The blanks around the digit must be trimmed away, as the twin of 2930 is expected below as
    // 29303.
    w.txtNumero->setText(QStringLiteral(" 3 "));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
        ui->Vastaa(vbOK, QStringLiteral("Lisätty 2 kpl"));
        w.cmdOK_Click();
        // Both copies are named after the run, each where it went: the
        // automatic one in the run's message, the "vanhat-alvit" one after it.
        QString automaattinen, vanhat;
        // The paths are cut out of the messages by the text before them. If a message is missing,
        // its string stays empty and the checks below fail. The first path is a file; the second
        // is a folder ending in a slash, so the file name can be added directly.
        for (const QString& t : ui->Tekstit()) {
            if (t.startsWith(QStringLiteral("Lisätty 2 kpl")))
                automaattinen = t.section(QStringLiteral("Varmuuskopio ennen muutosta:\n"), 1);
            if (t.contains(QStringLiteral("kopioitiin ennen lisäystä kansioon:\n")))
                vanhat = t.section(QLatin1Char('\n'), 1);
        }
        EXPECT_TRUE(automaattinen.startsWith(kp.juuri() + QStringLiteral("rividororodir/"))) << automaattinen.toStdString();
        EXPECT_TRUE(QFileInfo(automaattinen).isFile()) << automaattinen.toStdString();
        EXPECT_TRUE(vanhat.startsWith(kp.juuri() + QStringLiteral("vanhat-alvit/"))) << vanhat.toStdString();
        EXPECT_TRUE(QFileInfo::exists(vanhat + QFileInfo(kp.tietokantaPolku()).fileName())) << vanhat.toStdString();
    }
    EXPECT_TRUE(Kartta().contains(QStringLiteral("29303|MA24|ALV 24 % myynnistä")));
    EXPECT_TRUE(QDir(kp.juuri() + QStringLiteral("vanhat-alvit")).exists());

    // A second preparation sees the 25,5 % rate and its accounts: both
    // questions, each with No as its default button (Return makes no
    // duplicates); No ends.
    kp.suljeDb();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("ALV-kannoissa oli jo koodi 255."));
    ui->Vastaa(vbNo, QStringLiteral("Tilikartassa on jo ALV 25,5% tilejä"));
    EXPECT_FALSE(ValmisteleALVtilienLisaysRivit(kp.tietokantaPolku(), rivit));
    EXPECT_TRUE(Tyotiedosto(QStringLiteral("~alv255tilit.txt")).contains(QStringLiteral("2930\tMA255\t")));
    // The count is needed because the loop alone would also pass if neither question had been
    // shown.
    int varoituksia = 0;
    for (const auto& n : ui->Naytetyt()) {
        if (!n.teksti.contains(QStringLiteral("koodi 255")) && !n.teksti.contains(QStringLiteral("TOISTAMISEEN"))) continue;
        EXPECT_EQ(n.tyyli, vbYesNo | vbDefaultButton2) << n.teksti.toStdString();
        ++varoituksia;
    }
    EXPECT_EQ(varoituksia, 2);
}

// Tapa 2 with a six-digit VAT-coded account among four-digit ones: the
// pre-check writes its report (Windows-1252, CR LF, closed by the writer's
// line end), shows it and stops
// with "KESKEYTETTY"; the chart stays as it was and the window open.
TEST_F(Alv255Testi, EsitarkistusKeskeyttaaRaportilla)
{
    kp.LisaaTili(QStringLiteral("300000"), QStringLiteral("Pitkä myynti"), QStringLiteral("MA24"));
    kp.suljeDb();
    const QStringList ennen = Kartta();
    // Kartta has opened the database again, so it is closed a second time before the window works
    // on the file.
    kp.suljeDb();
    frmLisaaALVtilit w(kp.tietokantaPolku(), {{QStringLiteral("24"), QStringLiteral("25,5")}});
    w.opt5uusi->setChecked(true);
    w.chkTeevarmuuskopio->setChecked(false);  // the copy has its own tests
    JarjestelmanTallennin tallennin;
    // The recorder is installed for the whole program and the call returns the one before it. That
    // one must be put back before this local object goes out of scope, which is why nothing
    // between the two calls may leave the test early.
    JarjestelmanTallennin* edellinen = AsetaJarjestelmanTallennin(&tallennin);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Ei voitu muodostaa uusia tilejä, koska muodostettava uusi tilinumero on jo käytössä"));
        w.cmdOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("KESKEYTETTY")));
    }
    AsetaJarjestelmanTallennin(edellinen);
    const QString raportti = UusinTyotiedosto(kp.yritysKansio(), QStringLiteral("~eivoilisata.txt"));
    // Whole files are compared byte for byte, so a change of encoding or line ends fails here too.
    EXPECT_EQ(Lue(raportti), Lue(QStringLiteral("odotetut/eivoilisata.txt")));
    ASSERT_FALSE(tallennin.kutsut.isEmpty());
    // Either way of showing the report is accepted: opened directly as the target, or given as the
    // last argument of a program.
    EXPECT_TRUE(tallennin.kutsut[0].kohde == raportti || tallennin.kutsut[0].argumentit.join(QLatin1Char(' ')).endsWith(raportti));
    EXPECT_EQ(Kartta(), ennen);
    EXPECT_TRUE(w.cmdOK->isEnabled());
}

// The two buttons for a copy by hand open the file manager on the period
// database's folder and on the folder that holds the company folder.
TEST_F(Alv255Testi, ResurssienhallintaKasinKopiolle)
{
    kp.suljeDb();
    frmLisaaALVtilit w(kp.tietokantaPolku(), {{QStringLiteral("24"), QStringLiteral("25,5")}});
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* edellinen = AsetaJarjestelmanTallennin(&tallennin);
    w.cmdVarmuuskopioiTilikausitietokanta->click();
    w.cmdVarmuuskopioiYritys->click();
    AsetaJarjestelmanTallennin(edellinen);
    ASSERT_EQ(tallennin.kutsut.size(), 2);
    EXPECT_TRUE(tallennin.kutsut[0].avaus);
    // Comparing QDir objects instead of strings lets the two paths differ by a closing slash.
    EXPECT_EQ(QDir(tallennin.kutsut[0].kohde), QDir(kp.yritysKansio()));
    EXPECT_EQ(QDir(tallennin.kutsut[1].kohde), QDir(kp.juuri()));
}

}  // namespace

#include "common/pulmavahti.h"

namespace {

// The trigger stops every insert into the chart but lets updates through, so the re-coding of the
// existing accounts succeeds and the first twin fails. The chart can match the snapshot only if
// the updates are undone as well.
TEST_F(Alv255Testi, KeskeytynytAjoPeruuKaiken)
{
    // The appending of the twins fails after every account was re-coded: nothing stays.
    kp.db().Suorita(QStringLiteral("CREATE TRIGGER este BEFORE INSERT ON Tilikartta BEGIN SELECT RAISE(ABORT, 'este'); END"));
    const QStringList ennen = Kartta();
    kp.suljeDb();
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
    EXPECT_FALSE(LisaaALV255tilit(kp.tietokantaPolku(), {{QStringLiteral("24"), QStringLiteral("25,5")}}, {QStringLiteral("1")}));
    EXPECT_EQ(Kartta(), ennen);
    ASSERT_EQ(vahti.naytot.size(), 1);
    // The stage pins down where the run failed; a failure before the re-coding would also leave
    // the chart unchanged and prove nothing about undoing it.
    EXPECT_EQ(vahti.naytot[0].vaihe, QStringLiteral("Vaihe: 7."));
    EXPECT_TRUE(QDir(kp.yritysKansio()).entryList({QStringLiteral("~lisatty255-*")}).isEmpty());
}

}  // namespace

#include "platform/forms/nappainlahetys.h"

#include <QTest>

namespace {

// The 25,5 typed into the grid and Alt+L pressed while the cell is still
// being edited: the run reads the typed rate.
TEST_F(Alv255Testi, NappaimillaKirjoitettuKantaLuetaanAltLlla)
{
    kp.suljeDb();
    frmLisaaALVtilit w(kp.tietokantaPolku(), {{QStringLiteral("24"), QString()}});
    w.txtNumero->setText(QStringLiteral("3"));
    w.chkTeevarmuuskopio->setChecked(false);  // the copy has its own tests
    w.show();
    w.activateWindow();
    // Key presses go to the active window, so the test must not go on before this window is it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grd->setFocus();
    w.grd->setCurrentCell(0, 1);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin"));
    ui->Vastaa(vbOK, QStringLiteral("Lisätty 2 kpl"));
    // In the key string the percent sign stands for Alt: this types 25,5 and then presses Alt+L.
    // The grid row was given no new rate, so the run can succeed only with the typed one.
    ASSERT_TRUE(LahetaNappainjono(QStringLiteral("25,5%L")));
    // The keys are handled by the event loop, so the message is waited for instead of being
    // checked once.
    QTRY_VERIFY(ui->Naytettiin(QStringLiteral("Lisätty 2 kpl")));
    EXPECT_TRUE(Kartta().contains(QStringLiteral("29303|MA24|ALV 24 % myynnistä")));
}

}  // namespace
