// The journal window's import commands end to end: file dialogs and
// questions scripted, the import windows driven as a user would, the
// journal and its month columns checked after each.
#include "tuonti_apu.h"

#include "common/asetukset.h"
#include "common/pulmavahti.h"
#include "imports/formKPLaskuDOSiin.h"
#include "imports/formKPLaskuPaikat.h"
#include "imports/formMuunPvk.h"
#include "imports/formSaldotPvkksi.h"
#include "imports/formYhdistaPaivakirja.h"
#include "imports/tuontivalikot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/tekstitiedosto.h"
#include "support/ikkunajono.h"
#include "skripti.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Fixture that starts each test from a journal holding vouchers 7 A, 8 B and 9 C in a euro period.
// The tests script the answers, register what to do in the window, run the command, and then
// compare the whole row list, so an extra, lost or misplaced row shows up as well.
class TuontivalikotTesti : public TuontiTesti {
protected:
    // Keys of A, B and C in that order, as LisaaRivi returned them. The tests that import in the
    // middle put the cursor on avaimet[1], voucher 8.
    std::vector<qint64> avaimet;
    void SetUp() override
    {
        TuontiTesti::SetUp();
        // The unit is a global, so TearDown has to clear it again. With "EURO" set, the import
        // windows are expected to disable optEM.
        gRahayksikko = QStringLiteral("EURO");
        // Sums are ten times the voucher number: 70, 80 and 90. Together they make the 240
        // expected as the closing balance in LoppusaldotToiseenPaivakirjaan.
        for (auto [n, s] : {std::pair{7, "A"}, {8, "B"}, {9, "C"}})
            avaimet.push_back(LisaaRivi(istunto(), Rivi(n, "", "4000", "1910", 10.0 * n, QString::fromLatin1(s))));
    }
    void TearDown() override
    {
        gRahayksikko.clear();
        TuontiTesti::TearDown();
    }
    // Joins the two parts without adding a separator, so yritysKansio() has to end with one.
    QString polku(const QString& nimi) { return kp.yritysKansio() + nimi; }
};

// A round trip: the first half exports the three rows and the second half merges that same file
// back into the journal, so the import depends on the file the export wrote.
TEST_F(TuontivalikotTesti, DosVientiJaTuontiKohdanEteen)
{
    const QString pvk = polku(QStringLiteral("vienti.pvk"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(pvk, QStringLiteral("Tallenna DOS-päiväkirjaksi"));
        // The name offered for the balance file follows the journal's: vienti.pvk gives
        // vienti.sld.
        ui->Vastaa(vbNo, QStringLiteral("Tallennanko saldot DOS-saldotiedostoksi nimellä ") + polku("vienti.sld"));
        Ikkunat ikkunat;
        // The handler must be registered before the command is called, because the command opens
        // the window itself and the test gets no other chance to press its buttons.
        ikkunat.Kun<formKPLaskuDOSiin>([](formKPLaskuDOSiin* w) {
            EXPECT_EQ(w->textKPtila->text(), "4");
            w->cmndEiVarata->click();
        });
        TallennaPvkDOSmuotoon();
    }
    const QByteArray tavut = LueTavut(pvk);
    // The row count comes first, then six lines for a row: number zero-filled to four digits,
    // date, description padded to 27 bytes ("A" plus 26 blanks), debit, credit, and the sum with a
    // decimal comma.
    EXPECT_TRUE(tavut.startsWith(" 3\r\n0007\r\n1.1.2026\r\nA" + QByteArray(26, ' ') + "\r\n4000\r\n1910\r\n70,00\r\n"))
        << tavut.constData();

    // Back in before B, numbered from B's number minus one.
    istunto().AsetaNykyinenRivi(avaimet[1]);
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(pvk, QStringLiteral("Yhdistä DOS-päiväkirja"));
        Ikkunat ikkunat;
        ikkunat.Kun<formKPLaskuPaikat>([](formKPLaskuPaikat* w) {
            // Both labels are built from the cursor row: voucher 8 as it stands, and 8 - 1 = 7 for
            // the option that renumbers.
            EXPECT_EQ(w->optValiin->text(), "päiväkirjan väliin kohdalla olevan tositteen 8 eteen");
            EXPECT_EQ(w->optValiinEdTosNo->text(),
                      "päiväkirjan väliin kohdalla olevan tositteen 8 eteen, muutetaan tosnoksi 7");
            EXPECT_FALSE(w->optEM->isEnabled());  // a euro period
            // Ticked first so that the click on the next line can be seen to clear it.
            w->chkTositelaji->setChecked(true);
            // click() emits clicked() as a user's press does; setChecked() would not.
            w->optValiinEdTosNo->click();
            EXPECT_TRUE(w->chkTosnoMuutetaan->isChecked());
            EXPECT_FALSE(w->chkTositelaji->isChecked());
            EXPECT_EQ(w->txtTosnoAlkaa->text(), "7");
            w->cmndEiPoimita->click();
        });
        YhdistaDOSpaivakirja();
    }
    // The file's 7, 8 and 9 land as one block between A and B. Renumbering starts from 7, so they
    // keep their numbers, and the old 8 and 9 are not moved out of the way: duplicate numbers are
    // accepted.
    EXPECT_EQ(Numerot(), QStringList({"7 A", "7 A", "8 B", "9 C", "8 B", "9 C"}));
    EXPECT_EQ(fe_LueEkaRivi(gTyoKansio + QStringLiteral("dospvk.oma")), pvk);
    EXPECT_TRUE(QFile::exists(gTyoKansio + QStringLiteral("dospvkpe.oma")));
    // The cursor on the first imported row.
    EXPECT_EQ(istunto().NykyinenRivi(), Rivit()[1].back().toLongLong());
    SaldotTasmaavat();
}

// An import is all or nothing: the first record here is valid and the second is not, and neither
// may leave a trace in the rows or the balances.
TEST_F(TuontivalikotTesti, RikkinainenTiedostoEiMuutaMitaan)
{
    const QString pvk = polku(QStringLiteral("rikki.pvk"));
    KirjoitaTavut(pvk, " 2\r\n1\r\n1.1.2026\r\nEka\r\n4000\r\n1910\r\n5,00\r\n"
                       "2\r\n2.1.2026\r\nToka\r\n4000\r\n1910\r\nviisi\r\n");
    const auto ennen = Rivit();
    const auto saldot = Saldot();
    PulmaVahti vahti;
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(pvk);
        Ikkunat ikkunat;
        ikkunat.Kun<formKPLaskuPaikat>([](formKPLaskuPaikat* w) {
            w->optLoppuun->setChecked(true);
            w->cmndEiPoimita->click();
        });
        YhdistaDOSpaivakirja();
    }
    // An ASSERT, since the next check indexes naytot[0] and must not run on an empty list.
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Tiedostoa %1 ei tuotu: rivi 13: summa ei ole luku").arg(pvk)))
        << vahti.naytot[0].pulma.toStdString();
    EXPECT_EQ(Rivit(), ennen);
    EXPECT_EQ(Saldot(), saldot);
    // The import-running global has to come back to 0 on the failure path too.
    EXPECT_EQ(gPvkTuontiKaynnissa, 0);
}

TEST_F(TuontivalikotTesti, SaldotiedostostaTosite)
{
    const QString sld = polku(QStringLiteral("saldot.sld"));
    // Account and balance alternate after the count. One amount uses a point and the other a
    // comma, so both decimal marks must be read.
    KirjoitaTavut(sld, "2\r\n1910\r\n150.50\r\n3000\r\n-150,50\r\n");
    {
        // Only ".sld" files are read.
        SkriptatutVastaukset ui;
        // This file is not created by the test; the refusal is expected from its extension.
        ui->ValitseAvattava(polku(QStringLiteral("saldot.txt")), QStringLiteral("Valitse saldotiedosto"));
        ui->Vastaa(vbOK, QStringLiteral("Avaan vain '.sld'-tarkenteisia DOS-saldotiedostoja"));
        PaivakirjaSaldoistaDOS();
    }
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(sld);
        Ikkunat ikkunat;
        ikkunat.Kun<formSaldotPvkksi>([](formSaldotPvkksi* w) {
            w->textPaivamaara->setText(QStringLiteral("1.1.2026"));
            w->textTiliin->setText(QStringLiteral("3999"));
            w->cmndOK->click();
        });
        PaivakirjaSaldoistaDOS();
    }
    // Both balances become rows of one voucher, numbered one past the highest in the journal: 9 +
    // 1 = 10.
    EXPECT_EQ(Numerot(), QStringList({"7 A", "8 B", "9 C", "10 Tili 1910", "10 Tili 3000"}));
    // The negative balance -150,50 turns into a credit of 150,5 with the sign dropped, and the
    // side without an account is filled with "****".
    EXPECT_EQ(Rivit()[4][kKredit].toString(), "3000");
    EXPECT_EQ(Rivit()[4][kDebet].toString(), "****");
    EXPECT_DOUBLE_EQ(Rivit()[4][kSumma].toDouble(), 150.5);
    SaldotTasmaavat();

    // Peruuta in the voucher window writes nothing.
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(sld);
        Ikkunat ikkunat;
        ikkunat.Kun<formSaldotPvkksi>([](formSaldotPvkksi* w) {
            EXPECT_EQ(w->textTiliin->text(), "3999");  // kept from the last run
            w->cmndPeruuta->click();
        });
        PaivakirjaSaldoistaDOS();
    }
    // Three starting rows and two from the first run; the cancelled run adds none.
    EXPECT_EQ(Rivit().size(), 5u);
}

// Merges a second journal of the same database into the open one, covering the mark to euro
// conversion, renumbering and placement before the cursor row in one pass.
TEST_F(TuontivalikotTesti, YhdistaToinenPaivakirjaKohdanEteen)
{
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_helmikuu"));
    // Emptied so that the source holds exactly the two rows inserted below, whatever Luo put
    // there. The target journal is then opened again before the merge.
    istunto().db().Suorita(QStringLiteral("DELETE FROM pvk02_helmikuu"));
    paivakirjat::Avaa(istunto(), QStringLiteral("pvk01_tammikuu"));
    // Two rows share number 101 to show that a voucher stays together when renumbered, and the
    // apostrophe in X' must survive the SQL that copies it.
    for (auto [n, s] : {std::pair{101, "X'"}, {101, "Y"}})
        istunto().db().Suorita(QStringLiteral("INSERT INTO pvk02_helmikuu (Tositenumero, Selite1, Debet, Kredit, Summa) "
                                              "VALUES (?, ?, '4000', '1910', 594.57)"),
                               {n, QString::fromUtf8(s)});
    {
        // The source's rows in the month columns too.
        IstunnonTapahtuma t(istunto());
        // The rows above were inserted with plain SQL, so the balances are calculated afresh
        // before the merge starts.
        saldopaivitys::LaskeKaikki(db());
        t.Vahvista();
    }
    istunto().AsetaNykyinenRivi(avaimet[1]);
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(kp.tietokantaPolku(), QStringLiteral("Yhdistä päiväkirja tietokannasta"));
        Ikkunat ikkunat;
        ikkunat.Kun<formYhdistaPaivakirja>([](formYhdistaPaivakirja* w) {
            // Guards item(1) below, which would be a null pointer in a shorter list.
            ASSERT_EQ(w->listPaivakirjat->count(), 2);
            EXPECT_EQ(w->listPaivakirjat->item(1)->text(), "helmikuu");
            EXPECT_EQ(w->optValiin->text(), "päiväkirjan väliin kohdalla olevan tositteen 8 eteen");
            EXPECT_EQ(w->txtTosnoAlkaa->text(), "8");
            EXPECT_FALSE(w->optEM->isEnabled());
            EXPECT_TRUE(w->optME->isEnabled());
            w->listPaivakirjat->setCurrentRow(1);
            w->optValiin->setChecked(true);
            w->chkTosnoMuutetaan->setChecked(true);
            w->optME->setChecked(true);
            w->cmndOK->click();
        });
        YhdistaPaivakirja();
    }
    // Both rows of voucher 101 become 8, the start number taken from the cursor row, while the
    // target's own 8 B keeps its number after them.
    EXPECT_EQ(Numerot(), QStringList({"7 A", "8 X'", "8 Y", "8 B", "9 C"}));
    // 594,57 / 5,94573 is 99,9995, so the exact 100 expected here includes rounding to cents. The
    // amount in marks is kept as text in the second description.
    EXPECT_DOUBLE_EQ(Rivit()[1][kSumma].toDouble(), 100.0);
    EXPECT_EQ(Rivit()[1][kSelite2].toString(), "594,57 mk");
    EXPECT_EQ(istunto().NykyinenRivi(), Rivit()[1].back().toLongLong());
    EXPECT_EQ(fe_LueEkaRivi(gTyoKansio + QStringLiteral("yhdpvk.oma")), kp.tietokantaPolku());
    SaldotTasmaavat();

    // Peruuta merges nothing.
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(kp.tietokantaPolku());
        Ikkunat ikkunat;
        ikkunat.Kun<formYhdistaPaivakirja>([](formYhdistaPaivakirja* w) { w->cmndPeruuta->click(); });
        YhdistaPaivakirja();
    }
    EXPECT_EQ(Rivit().size(), 5u);
}

// Drives the fixed-width import window directly instead of through a menu command, in two lives:
// the first sets the columns and tests them, the second must find them remembered and then
// imports.
TEST_F(TuontivalikotTesti, MuunPaivakirjanIkkuna)
{
    const QString txt = gTyoKansio + QStringLiteral("muu.txt");
    // nro 1-4, pvm 5-14, selite 15-34, debet 35-38, kredit 39-42, summa 43-54
    const auto rivi = [](const char* nro, const char* pvm, const QByteArray& selite, const char* summa) {
        // Builds one 54-character record: 4 + 10 + 20 + 4 + 4 + 12. The column table below must
        // match these widths.
        return QByteArray(nro).rightJustified(4, ' ') + QByteArray(pvm).leftJustified(10, ' ') +
               selite.leftJustified(20, ' ') + "40001910" + QByteArray(summa).rightJustified(12, ' ') + "\r\n";
    };
    // Covers a blank as thousands separator, both decimal marks, and single-byte letters that must
    // come out as "Sähkö".
    KirjoitaTavut(txt, rivi("21", " 2.1.2026", "Vuokra", "1 234,50") + rivi("22", " 3.1.2026", "S\xE4hk\xF6", "12.00"));
    auto* w = new formMuunPvk;
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Valitsemaasi tiedostoa ei löydy"));
        w->textTiedosto->setText(polku(QStringLiteral("eiole.txt")));
        w->cmdOk_Click();
    }
    // Start columns count from 1, and 0 with length 0 marks a field the file lacks. The sum, for
    // example, starts at 43 and takes 12 characters, ending at 54.
    const int alku[kPvkKenttia] = {1, 5, 0, 0, 0, 15, 0, 35, 39, 43, 0};
    const int pituus[kPvkKenttia] = {4, 10, 0, 0, 0, 20, 0, 4, 4, 12, 0};
    for (int k = 0; k < kPvkKenttia; ++k) {
        w->textMerkista[k]->setText(QString::number(alku[k]));
        w->textMerkkia[k]->setText(QString::number(pituus[k]));
    }
    w->textTiedosto->setText(txt);
    // The test view imports nothing: the row list checked at the end holds 21 and 22 once, from
    // cmdOk_Click in the second window.
    w->cmdTestaa_Click();
    EXPECT_EQ(w->lblTieto[0][kSelite1]->text(), "Vuokra");
    EXPECT_EQ(w->lblTieto[0][kSumma]->text(), "1234.5");
    EXPECT_EQ(w->lblTieto[1][kTositenumero]->text(), "22");
    EXPECT_EQ(w->lblTieto[2][kTositenumero]->text(), "");
    Unload(w);

    // The boxes come back from "muunpvk.oma", and the test view runs at once.
    w = new formMuunPvk;
    EXPECT_EQ(w->textTiedosto->text(), txt);
    EXPECT_EQ(w->lblTieto[1][kSelite1]->text(), "Sähkö");
    w->cmdOk_Click();
    EXPECT_EQ(Numerot(), QStringList({"7 A", "8 B", "9 C", "21 Vuokra", "22 Sähkö"}));
    EXPECT_DOUBLE_EQ(Rivit()[3][kSumma].toDouble(), 1234.5);
    // Rows added at the end leave no current row here, unlike the merges before a voucher, which
    // put the cursor on their first row.
    EXPECT_EQ(istunto().NykyinenRivi(), -1);
    SaldotTasmaavat();
    Unload(w);
}

TEST_F(TuontivalikotTesti, KustannuspaikkaerittelyKysyyPitkastaNimesta)
{
    int avattu = 0;
    // The counter stands in for the real window. It is captured by reference, so the action must
    // be removed before this test returns.
    AsetaToiminto(QStringLiteral("formKustannuspaikka"), [&](const QString&) { ++avattu; });
    // Answering No must not open the window and Yes must, which makes one opening over the two
    // rounds.
    for (int vastaus : {vbNo, vbYes}) {
        SkriptatutVastaukset ui;
        ui->Vastaa(vastaus, QStringLiteral("Tilikausitietokannan nimessä on enemmän kuin neljä merkkiä"));
        menuTiedostoKustannus_Click();
        EXPECT_EQ(ui->Naytetyt().back().otsikko, "VAROITUS !!!");
    }
    EXPECT_EQ(avattu, 1);
    PoistaToiminto(QStringLiteral("formKustannuspaikka"));
}

// Carries closing balances into another journal of the same database, leaving the open journal's
// own balances intact.
TEST_F(TuontivalikotTesti, LoppusaldotToiseenPaivakirjaan)
{
    {
        IstunnonTapahtuma t(istunto());
        saldopaivitys::LaskeKaikki(db());
        t.Vahvista();
    }
    paivakirjat::Luo(istunto(), QStringLiteral("pvk02_euro"));
    istunto().db().Suorita(QStringLiteral("DELETE FROM pvk02_euro"));
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("31.12.2001"), QStringLiteral("Tositteen päivämäärä"));
        PaivakirjaSaldoistaWinEuromuunto(kp.tietokantaPolku(), kp.tietokantaPolku(), QStringLiteral("pvk02_euro"));
    }
    QStringList rivit;
    // The order is asked for explicitly, as SQL promises none without it and the comparison below
    // depends on it.
    for (const QVariantList& r : db().Rivit(QStringLiteral(
             "SELECT Tositenumero, Paivamaara, Debet, Kredit, Summa FROM pvk02_euro ORDER BY Rivijarjestys"))) {
        QStringList l;
        for (const QVariant& v : r) l << v.toString();
        rivit << l.join(QLatin1Char('|'));
    }
    // One row per account under a shared voucher number 1: 70 + 80 + 90 = 240 in credit on 1910
    // and in debit on 4000. The amount is carried over unconverted.
    EXPECT_EQ(rivit, QStringList({"1|31.12.2001|****|1910|240", "1|31.12.2001|4000|****|240"}));
    SaldotTasmaavat();
}

}  // namespace
