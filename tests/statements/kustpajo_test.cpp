// The cost-centre statements by hand: the centres offered, the blocks
// computed from journal rows (VAT taken out of gross "AMB" amounts,
// automatic rows and other journals left out) and the flags after a run.
#include "common/globals.h"
#include "journal/paivakirjat.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "skripti.h"
#include "statements/frmKustpVertailu.h"
#include "statements/kustpajo.h"
#include "statements/kustprekisteri.h"
#include "common/ulkoisetohjelmat.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "tp_apu.h"

#include <gtest/gtest.h>

namespace {

// Computes cost-centre statements from hand-written journal rows and compares them with figures
// worked out by hand. Two fixtures build the books: this one has three monthly journals with VAT
// and rows without a centre, the later one an association's single month itemised by account.
// Tests call the centre list and the block calculation directly, or fill a KustpVertailuValinnat
// and run KustpVertailu to a destination whose text is read back. The functions open the database
// by path, so each fixture closes its own connection once the rows are in.
class KustpAjo : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("3000"), QStringLiteral("Myynti"), QStringLiteral("AMB24"));
        kp.LisaaTili(QStringLiteral("4000"), QStringLiteral("Ostot"));
        kp.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankki"));
        kp.db().Suorita(QStringLiteral("CREATE TABLE IF NOT EXISTS ALVkannat (Koodi TEXT, Prosentti REAL)"));
        // The rate for the 24 in the account's code AMB24. Sales on 3000 are gross, so 62,00
        // counts as 50,00 and 124,00 as 100,00.
        kp.db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24)"));
        const char* const pvkt[] = {"pvk01_tammikuu", "pvk02_helmikuu", "pvk03_maaliskuu"};
        for (const char* p : pvkt) paivakirjat::LuoTaulu(kp.db(), QString::fromLatin1(p));
        // The journal name is put into the SQL text because a table name cannot be bound as a
        // parameter; the values are bound. The centre is a QVariant so that a row can also be
        // stored with no value at all.
        auto rivi = [&](const char* pvk, const QVariant& kp_, const char* debet, const char* kredit, double summa,
                        const char* tunniste = "") {
            kp.db().Suorita(QStringLiteral("INSERT INTO \"%1\" (Kustannuspaikka, Debet, Kredit, Summa, Tunniste) "
                                           "VALUES (?, ?, ?, ?, ?)")
                                .arg(QString::fromLatin1(pvk)),
                            {kp_, QString::fromLatin1(debet), QString::fromLatin1(kredit), summa, QString::fromLatin1(tunniste)});
        };
        rivi("pvk01_tammikuu", QStringLiteral("10"), "1910", "3000", 62.0);
        rivi("pvk02_helmikuu", QStringLiteral("10"), "1910", "3000", 124.0);
        rivi("pvk02_helmikuu", QStringLiteral("10"), "", "3000", 5.0, "A");   // an automatic row
        rivi("pvk02_helmikuu", QStringLiteral("20"), "4000", "1910", 30.0);
        // This row and the next have no centre, one through a null QVariant and one through a null
        // QString. Both must land under Kustannuspaikattomat.
        rivi("pvk02_helmikuu", QVariant(), "4000", "1910", 1.0);
        rivi("pvk03_maaliskuu", QString(), "4000", "1910", 2.0);
        // Centre 30 occurs only in the third journal, so it shows whether a list or a sum went one
        // month too far.
        rivi("pvk03_maaliskuu", QStringLiteral("30"), "4000", "1910", 7.0);
        kp.suljeDb();
    }
    TestiKirjanpito kp;
};

TEST_F(KustpAjo, TarjottavatKerran)
{
    // The number is how many journals are searched: with 2 centre 30 is not yet met, with 3 it is.
    // Centre 10 has rows in two journals but is listed once.
    EXPECT_EQ(KustpKaytossa(kp.tietokantaPolku(), 2), (QStringList{"Kustannuspaikattomat", "10", "20"}));
    EXPECT_EQ(KustpKaytossa(kp.tietokantaPolku(), 3), (QStringList{"Kustannuspaikattomat", "10", "20", "30"}));
}

TEST_F(KustpAjo, LohkotRivienMukaan)
{
    // Depth 2: one column per block, the centres in the order chosen.
    TpRunko runko = Runko({Rivi("**Tuotot", "3000", "3999", "1"), Rivi("**Kulut", "4000", "4999", "1")});
    TpTaulukko t;
    // Months 2 to 3 are summed, so January's 62,00 stays out. The column without a centre gets
    // 1,00 from February and 2,00 from March, together 3,00.
    ASSERT_TRUE(LaskeKustpLohkot(runko, kp.tietokantaPolku(), {QStringLiteral("10"), QStringLiteral("20"),
                                                              QStringLiteral("Kustannuspaikattomat")},
                                 2, 3, t));
    // Journal 2 only of the first month range: 124,00 gross credit → −100,00.
    EXPECT_EQ(Ruudukko(t).toStdString(), "-100,00 | 0,00 | 0,00\n"
                                         "0,00 | 30,00 | 3,00");
}

TEST_F(KustpAjo, LiputPalautetaanEpaonnistuessa)
{
    // Both flags start from a known 0, so a value left behind by the failed run would show in the
    // checks at the end.
    gVainTsl = 0;
    gVainTslVertailu = 0;
    KustpVertailuValinnat v;
    v.paikat = {QStringLiteral("10")};
    v.runko = kp.yritysKansio() + QStringLiteral("puuttuu.wtr");   // the run fails
    v.kohde = QStringLiteral("leiketab");
    v.vainTsl = true;
    SkriptatutVastaukset s;
    // The empty handler takes the error report of the failing run, which is expected here.
    s->AsetaVirhekasittelija([](const QString&) {});
    EXPECT_FALSE(KustpVertailu(v, kp.tietokantaPolku()));
    EXPECT_EQ(gVainTsl, 0);
    EXPECT_EQ(gVainTslVertailu, 0);
}

TEST_F(KustpAjo, LeikepoydalleRekisterinOtsikoin)
{
    // Returns the number of codes added. Centre 20 gets no heading, so its column has to fall back
    // on the code.
    ASSERT_EQ(LiitaKustpTekstista(QStringLiteral("10\tKymppi\r\n20\r\n")), 2);
    KustpVertailuValinnat v;
    v.paikat = {QStringLiteral("10"), QStringLiteral("20")};
    v.kuusta = 1;
    v.kuuhun = 3;
    v.runko = kp.yritysKansio() + QStringLiteral("k.wtr");
    // Four lines per frame row. Factor -1 turns the credit balance of sales positive: (62 + 124) /
    // 1,24 = 150 for centre 10 over the three months.
    KirjoitaTavut(v.runko, "**Tuotot\r\n3000\r\n3999\r\n-1\r\n**Kulut\r\n4000\r\n4999\r\n1\r\n");
    v.kohde = QStringLiteral("leiketab");
    v.graafit = false;
    v.vainTsl = true;
    v.otsikko = QStringLiteral("Testi Oy");
    v.kausiOtsikko = QStringLiteral("1.1. - 31.3.2026");
    v.yhteensa = QStringLiteral("yhteensä");
    ASSERT_TRUE(KustpVertailu(v, kp.tietokantaPolku()));
    QStringList rivit = LeikepoytaTeksti().split(QStringLiteral("\r\n"));
    // Tabs become bars and outer blanks go, so the checks can name neighbouring cells as Kymppi|20
    // without depending on padding.
    for (QString& r : rivit) r = r.split(QLatin1Char('\t')).join(QLatin1Char('|')).trimmed();
    const QString teksti = rivit.join(QLatin1Char('\n'));
    // The register's heading for 10, the code for 20 (blank heading), the period line.
    EXPECT_TRUE(teksti.contains(QStringLiteral("Kymppi|20"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("1.1. - 31.3.2026"))) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tuotot|150"))) << teksti.toStdString();
}

TEST_F(KustpAjo, IkkunanValinnat)
{
    // Ten entries, the first standing for rows without a centre. The nine real centres are one
    // more than the eight that fit on paper.
    const QStringList paikat{"Kustannuspaikattomat", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    frmKustpVertailu w(paikat);
    // Every centre chosen but the rows without one; the journals while the serials run.
    EXPECT_EQ(w.Valitut(), paikat.mid(1));
    // One row for each of the three journals the fixture made.
    EXPECT_EQ(w.lstKuusta->count(), 3);
    EXPECT_EQ(w.txtOtsTuloslaskelma->text(), QStringLiteral("tammikuu - maaliskuu"));   // undated rows: the names
    w.txtTilirunko->setText(kp.yritysKansio() + QStringLiteral("oma.wtr"));
    // The frame file is in place before OK is pressed, so the only message expected is the one
    // about the number of centres.
    KirjoitaTavut(w.txtTilirunko->text(), "**Tulos\r\n\r\n\r\n1\r\n");
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Paperille mahtuu enintään 8 kustannuspaikkaa"));
        w.cmdOK_Click();
    }
    w.optLeikeTab->setChecked(true);
    // Set to -1 beforehand so that the 0 below can only come from an accepted OK. The same nine
    // centres pass here because the limit concerns paper.
    gPeruttu = -1;
    w.cmdOK_Click();
    EXPECT_EQ(gPeruttu, 0);
    // The order of choosing is the order of the blocks.
    w.grdValinta->clearSelection();
    // Row 3 is picked before row 1, so Valitut must give 3, 1 and not the order of the list.
    w.grdValinta->item(3)->setSelected(true);
    w.grdValinta->item(1)->setSelected(true);
    EXPECT_EQ(w.Valitut(), (QStringList{"3", "1"}));
}

// An association's books by account: JUN has the course fees and grants
// and a staff cost, AIK the other income and another cost.
class KustpTileittain : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* t : {"1910", "2000", "3100", "3200", "3300", "5000", "7000"})
            kp.LisaaTili(QString::fromLatin1(t), QStringLiteral("Tili ") + QString::fromLatin1(t));
        paivakirjat::LuoTaulu(kp.db(), QStringLiteral("pvk01_tammikuu"));
        // JUN's result is 5400 + 3000 + 100 - 1000 = 7500, but its bank account shows only 5400 +
        // 3000 - 1000 = 7400. The missing 100 is on the last row, which has no centre.
        const std::tuple<const char*, const char*, const char*, double> rivit[] = {
            {"JUN", "1910", "3100", 5400}, {"JUN", "1910", "3200", 3000}, {"JUN", "5000", "1910", 1000},
            {"AIK", "1910", "3300", 700},  {"AIK", "7000", "1910", 200},
            // A voucher whose bank row carries no centre: JUN's balance sheet
            // cannot balance.
            {"JUN", "****", "3200", 100},  {"", "1910", "****", 100}};
        for (const auto& [paikka, debet, kredit, summa] : rivit)
            kp.db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Kustannuspaikka, Debet, Kredit, Summa) "
                                           "VALUES (?, ?, ?, ?)"),
                            {QString::fromLatin1(paikka), QString::fromLatin1(debet), QString::fromLatin1(kredit), summa});
        kp.suljeDb();
        v.kuusta = v.kuuhun = 1;
        v.runko = kp.yritysKansio() + QStringLiteral("yh.wtr");
        QStringList runko;
        // Each entry packs one frame row as name, first account, last account and factor or
        // command, with bars between.
        const QStringList rivit2 = {
            "*TULOSLASKELMA|||",                     "**VARSINAINEN TOIMINTA#|||lohko alkaa",
            "***Kurssimaksut|3100|3199|-1",          "***Saadut avustukset|3200|3299|-1",
            "***Muut toiminnan tuotot|3300|3499|-1", "**Tuotot yhteensä|||vertailusumma",
            "***Kulut|||",                           "****Henkilöstökulut|5000|5999|-1",
            "****Muut kulut|7000|7999|-1",           "**Tuotto-/kulujäämä|||lohko päättyy",
            "**TILIKAUDEN TULOS|||laske voitto/tappio", "|||tase alkaa", "|||sivunvaihto", "|||nollaus",
            "*VASTAAVAA|||",                         "**VAIHTUVAT VASTAAVAT|||",
            "***Rahat|1900|1999|1",                  "**VASTAAVAA YHTEENSÄ|||summa",
            "|||nollaus",                            "*VASTATTAVAA|||",
            "**OMA PÄÄOMA|||",                       "***Pääoma|2000|2099|-1",
            "***Tilikauden tulos|||näytä voitto/tappio", "**VASTATTAVAA YHTEENSÄ|||summa"};
        // The split keeps empty parts, so every entry gives exactly four lines. Dropping the
        // blanks would shift the rows after it.
        for (const QString& r : rivit2) runko << r.split(QLatin1Char('|'));
        KirjoitaRivit(v.runko, runko);
        v.tileittain = true;
        v.graafit = false;
        v.otsikko = QStringLiteral("Urheiluseura ry");
        v.kausiOtsikko = QStringLiteral("1 - 31.1.2026 (tammikuu)");
        v.yhteensa = QStringLiteral("yhteensä");
    }
    // The statement's text at a destination, one line per printed line,
    // columns joined by "|", each line trimmed.
    QString Aja(const QStringList& paikat, const char* kohde)
    {
        // Only the centres and the destination change between calls; the other choices stay as
        // SetUp left them.
        v.paikat = paikat;
        v.kohde = QString::fromLatin1(kohde);
        QStringList rivit;
        if (v.kohde == QLatin1String("leiketab")) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in
            // a function that returns a string.
            EXPECT_TRUE(KustpVertailu(v, kp.tietokantaPolku()));
            rivit = LeikepoytaTeksti().split(QStringLiteral("\r\n"));
            // Empty cells are dropped, so the leading tabs of deeper levels do not matter to the
            // comparison.
            for (QString& r : rivit) r = r.split(QLatin1Char('\t'), Qt::SkipEmptyParts).join(QLatin1Char('|')).trimmed();
        } else if (v.kohde == QLatin1String("ruutumuistio")) {
            // Instead of opening a window, the replacement reads the text file it is handed. It
            // refers to the local rivit, so the old one must be put back before this function
            // returns.
            const MuistioIkkunanNayttaja vanha =
                AsetaMuistioIkkunanNayttaja([&](const QString& polku, bool) { rivit = LueRivit(polku); });
            EXPECT_TRUE(KustpVertailu(v, kp.tietokantaPolku()));
            AsetaMuistioIkkunanNayttaja(vanha);
            for (QString& r : rivit) r = r.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        } else {
            Tallennin& rec = AsetaTallennin();
            gEiTulostinKysymysta = -1;
            // The paper run prints into a job that is already open, so one is started on the
            // recorder first.
            EXPECT_TRUE(fe_AloitaTulostus());
            EXPECT_TRUE(KustpVertailu(v, kp.tietokantaPolku()));
            sivut.clear();
            // The pages are copied out while the recorder is still the set printer; after
            // AsetaTulostin(nullptr) the reference is no longer used.
            for (const TallennettuSivu& s : rec.Tyot().value(0).sivut) sivut << s.Rivit();
            for (const QStringList& s : sivut) rivit << s;
            AsetaTulostin(nullptr);
        }
        return rivit.join(QLatin1Char('\n'));
    }
    TestiKirjanpito kp;
    KustpVertailuValinnat v;
    // Pages of the latest paper run, emptied before each new one.
    QList<QStringList> sivut;
};

// Every group total under its own group's name, for one centre and for two,
// at every destination; no balance check for a centre's statement (the
// scripted answers fail on any message box).
TEST_F(KustpTileittain, RyhmasummatOmillaNimillaanJaIlmanTasetarkistusta)
{
    for (const char* kohde : {"leiketab", "ruutumuistio", "paperi"}) {
        for (const QStringList& paikat : {QStringList{"JUN"}, QStringList{"JUN", "AIK"}}) {
            // Names the destination and the centres in a failure message, since the same checks
            // run for six combinations.
            SCOPED_TRACE(std::string(kohde) + " " + paikat.join(QLatin1Char(',')).toStdString());
            SkriptatutVastaukset s;
            const QString t = Aja(paikat, kohde);
            // The heading of a group without a figure of its own stands alone;
            // the section's total follows under the section's name.
            static const QRegularExpression otsikkoLuvulla(QStringLiteral("^\\s*Muut toiminnan tuotot[| ]+-?[0-9]"),
                                                          QRegularExpression::MultilineOption);
            EXPECT_FALSE(otsikkoLuvulla.match(t).hasMatch()) << t.toStdString();
            // The total row of the section is called Tuotot yhteensä in the frame, yet its sum is
            // to appear under the section's name. As that row name already ends in yhteensä,
            // adding the word to it would double it, which the next check rules out.
            EXPECT_TRUE(t.contains(QStringLiteral("VARSINAINEN TOIMINTA yhteensä"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("Tuotot yhteensä yhteensä"))) << t.toStdString();
        }
    }
}

}  // namespace

