// The ready row at the journal's end: however the cursor reaches the grid's
// new row (keys, clicks, after a menu, after another row was edited, after a
// routine appended rows, after the journal was opened again), the row keyed
// there is stored with the next voucher number, and the ready row shows the
// number, the date and the type it will get. And a date typed over the ready
// row's date is what the user typed, never a mix with the old date.
#include "nappailu_apu.h"
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"
#include "platform/forms/toiminnot.h"

#include "entry/kirjausglobaalit.h"
#include "entry/formKirjausmakrot.h"
#include "entry/raahaus.h"
#include "entry/solusaannot.h"
#include "journal/pvkrivi.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietue.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/lomake.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class ValmisRiviTesti : public NappailuTesti {
protected:
    // A real click on a cell of the grid (the new row is RecordCount).
    void Napsauta(int rivi, int sarake)
    {
        grid->scrollTo(grid->model()->index(rivi, sarake));
        const QRect solu = grid->visualRect(grid->model()->index(rivi, sarake));
        ASSERT_FALSE(solu.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, solu.center());
    }
    int UusiRivi() { return static_cast<int>(grid->tietue()->RecordCount()); }
    // Vouchers 1..n keyed by keyboard, one balanced row each.
    void NappaileTositteet(Nappailija& nappaile, int n)
    {
        nappaile(QStringLiteral("{HOME}1{TAB}") + tanaan + QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
        for (int i = 2; i <= n; ++i) nappaile(QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
        ASSERT_EQ(Rivit().size(), static_cast<size_t>(n));
    }
    // A row keyed from the date cell of the new row, as the user does after
    // clicking it: date, a text, the accounts and the amount, Enter.
    void NappaileRivi(Nappailija& nappaile)
    {
        ASSERT_TRUE(grid->OllaanLisaysrivilla());
        ASSERT_EQ(grid->Col(), kPaivamaara);
        nappaile(tanaan + QStringLiteral("{TAB 4}Vuokra{TAB 2}1910{TAB}3000{TAB}20{ENTER}"));
    }
    void OdotaValmisRivi(long nro)
    {
        EXPECT_TRUE(grid->OllaanLisaysrivilla());
        EXPECT_EQ(grid->Columns(kTositenumero).Text(), QString::number(nro));
        EXPECT_EQ(grid->Columns(kPaivamaara).Text(), tanaan);
    }
};

// Voucher 4 keyed on the new row after vouchers 1..3, the cursor brought
// there each way a bookkeeper does; the row is stored with number 4 and the
// next ready row waits with 5.
TEST_F(ValmisRiviTesti, UudenRivinKirjausSaaSeuraavanNumeronJokaTiella)
{
    struct Tapaus {
        const char* nimi;
        std::function<void(Nappailija&)> siirry;
    };
    const std::vector<Tapaus> tapaukset = {
        {"suoraan valmiille riville",
         [](Nappailija&) {}},
        {"toisen rivin päivämäärä muutettu, sitten napsautus",
         [this](Nappailija& n) {
             Napsauta(1, kPaivamaara);
             n(tanaan + QStringLiteral("{ENTER}"));
             Napsauta(UusiRivi(), kPaivamaara);
         }},
        {"napsautus toiselle riville ja takaisin",
         [this](Nappailija&) {
             Napsauta(0, kSelite1);
             Napsauta(UusiRivi(), kPaivamaara);
         }},
        {"nuolella ylös ja alas",
         [this](Nappailija& n) {
             n(QStringLiteral("{UP}{DOWN}"));
             grid->SetCol(kPaivamaara);
         }},
        {"ylös ja Ctrl+End", [](Nappailija& n) { n(QStringLiteral("{UP}{UP}^{END}")); }},
        {"valikot avattu",
         [this](Nappailija&) {
             for (QMenu* m : kirjaus->findChildren<QMenu*>()) {
                 if (!m->menuAction() || m->title().isEmpty()) continue;
                 emit m->aboutToShow();
                 emit m->aboutToHide();
             }
             QApplication::processEvents();
         }},
        {"kirjoitettu ja peruttu Escillä",
         [this](Nappailija& n) {
             grid->SetCol(kSelite1);
             n(QStringLiteral("kesken{TAB}{ESC}"));
             Napsauta(UusiRivi(), kPaivamaara);
         }},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        SkriptatutVastaukset ui;
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        PaivitaTamanKuunSaldot(QStringLiteral("korjaus"), 1, 1);
        kirjaus->SidoPaivakirja();
        grid->SiirryRiville(0, kTositenumero);
        // Esc only cancels what is being keyed (the option of the options window).
        kirjaus->cmdKeskitaIkkuna->setProperty("Cancel", false);
        Nappailija nappaile(grid);
        NappaileTositteet(nappaile, 3);
        tapaus.siirry(nappaile);
        OdotaValmisRivi(4);
        NappaileRivi(nappaile);
        const auto rivit = Rivit();
        ASSERT_EQ(rivit.size(), 4u);
        EXPECT_EQ(rivit[3][kTositenumero].toLongLong(), 4);
        EXPECT_EQ(rivit[3][kSelite1].toString(), QStringLiteral("Vuokra"));
        OdotaValmisRivi(5);
        TarkistaKuukausisaldot(istunto());
    }
}

// Another workstation stores voucher 4 while this one keys the ready row that
// shows 4: the row is stored under 5, the grid shows 5 on it, and the next
// ready row waits with 6.
TEST_F(ValmisRiviTesti, ToisenTyoasemanTositeEiAnnaSamaaNumeroa)
{
    SkriptatutVastaukset ui;
    grid->SiirryRiville(0, kTositenumero);
    kirjaus->cmdKeskitaIkkuna->setProperty("Cancel", false);
    Nappailija nappaile(grid);
    NappaileTositteet(nappaile, 3);
    OdotaValmisRivi(4);
    {
        Kirjanpitoistunto toinen(kp.tietokantaPolku());
        toinen.AsetaPvk(istunto().PvkTaulu());
        PvkRivi r;
        r[kTositenumero] = qlonglong(4);
        r[kPaivamaara] = tanaan;
        r[kDebet] = QStringLiteral("1910");
        r[kKredit] = QStringLiteral("3000");
        r[kSumma] = 7.0;
        LisaaRivi(toinen, r);
    }
    nappaile(QStringLiteral("{TAB 6}1910{TAB}3000{TAB}20{ENTER}"));
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 5u);
    EXPECT_EQ(rivit[3][kTositenumero].toLongLong(), 4);
    EXPECT_EQ(rivit[4][kTositenumero].toLongLong(), 5);
    EXPECT_EQ(rivit[4][kSumma].toDouble(), 20.0);
    EXPECT_EQ(grid->Columns(kTositenumero).CellValue(RivinAvain(istunto(), 4)).toLongLong(), 5);
    OdotaValmisRivi(6);
    TarkistaKuukausisaldot(istunto());
}

// Rows a routine appended (as the VAT settlement does) while the cursor was
// on another row: the new row clicked afterwards takes the number after theirs.
TEST_F(ValmisRiviTesti, RutiininLisaamienRivienJalkeenNumeroJatkuu)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    NappaileTositteet(nappaile, 2);
    Napsauta(0, kSelite1);
    std::vector<PvkRivi> lisatyt(2);
    for (PvkRivi& r : lisatyt) {
        r[kTositenumero] = 3;
        r[kPaivamaara] = tanaan;
        r[kTositelaji] = QString();
        r[kSumma] = 25.0;
    }
    lisatyt[0][kDebet] = QStringLiteral("3000");
    lisatyt[0][kKredit] = QStringLiteral("****");
    lisatyt[1][kDebet] = QStringLiteral("****");
    lisatyt[1][kKredit] = QStringLiteral("1910");
    LisaaRivitLoppuun(istunto(), lisatyt);
    QApplication::processEvents();
    Napsauta(UusiRivi(), kPaivamaara);
    OdotaValmisRivi(4);
    NappaileRivi(nappaile);
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 5u);
    EXPECT_EQ(rivit[4][kTositenumero].toLongLong(), 4);
}

// The print menu opened while the ready row is half keyed leaves the row as
// it is; a print item chosen writes it (printouts start from stored rows);
// the new row clicked after it carries the number after it.
TEST_F(ValmisRiviTesti, ValikonKirjoittamanRivinJalkeenUusiRiviSaaNumeron)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    NappaileTositteet(nappaile, 2);
    nappaile(QStringLiteral("{TAB 4}Osa{TAB 2}1910{TAB}3000{TAB}7"));
    emit kirjaus->Alivalikko(QStringLiteral("menuTulosta"))->aboutToShow();
    EXPECT_EQ(Rivit().size(), 2u);
    const QString tulosta = QStringLiteral("menuTulostaSaldoluPaperille");
    AsetaToiminto(tulosta, [](const QString&) {});
    kirjaus->PaivitaValikkotilat();
    kirjaus->Valikko(tulosta)->trigger();
    PoistaToiminto(tulosta);
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[2][kTositenumero].toLongLong(), 3);
    Napsauta(UusiRivi(), kPaivamaara);
    OdotaValmisRivi(4);
    NappaileRivi(nappaile);
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[3][kTositenumero].toLongLong(), 4);
    TarkistaKuukausisaldot(istunto());
}

// The other ways a row reaches the new row: a paste into its cell, a text
// dropped on it, an entry macro run there. Each row stored has the next
// number, and the ready row after it the one after that.
TEST_F(ValmisRiviTesti, LiitosPudotusJaMakroUudellaRivilla)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    RekisteroiKirjaustyokalut();
    db().Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                                "VALUES ('shift+ctrl+D', '', 'makro', '1910', '3000', 10, 1)"));
    NappaileTositteet(nappaile, 2);
    const QString loppu = QStringLiteral("{TAB 2}1910{TAB}3000{TAB}5{ENTER}");

    Napsauta(0, kSelite1);
    QApplication::clipboard()->setText(QStringLiteral("Liitetty"));
    Napsauta(UusiRivi(), kSelite1);
    nappaile(QStringLiteral("^v") + loppu);
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[2][kSelite1].toString(), QStringLiteral("Liitetty"));
    EXPECT_EQ(rivit[2][kTositenumero].toLongLong(), 3);

    Napsauta(0, kSelite1);
    gRaahattuTeksti = QStringLiteral("Pudotettu");
    gMakroRaahataan = 0;
    kirjaus->gridPaivakirja_DragDrop(grid->visualRect(grid->model()->index(UusiRivi(), kSelite1)).center());
    ASSERT_TRUE(grid->OllaanLisaysrivilla());
    nappaile(loppu);
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[3][kSelite1].toString(), QStringLiteral("Pudotettu"));
    EXPECT_EQ(rivit[3][kTositenumero].toLongLong(), 4);

    Napsauta(UusiRivi(), kSelite1);
    kirjaus->AjaMakro(QLatin1Char('D'));
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 5u);
    EXPECT_EQ(rivit[4][kSelite1].toString(), QStringLiteral("makro"));
    EXPECT_EQ(rivit[4][kTositenumero].toLongLong(), 5);
    EXPECT_EQ(grid->LisaysrivinArvo(kTositenumero).toLongLong(), 6);
    TarkistaKuukausisaldot(istunto());
}

// A date typed over the ready row's date (which the row end selects): what
// was typed wins, whole dates replace it, a day or a day and month take the
// rest from it; in overtype and in insert mode alike.
TEST_F(ValmisRiviTesti, ValmiinRivinPaivamaaranPaalleKirjoitettu)
{
    const QDate nyt = QDate::currentDate();
    const QString kk = QString::number(nyt.month()), vv = QString::number(nyt.year());
    const QString vanha = QStringLiteral("15.") + kk + QLatin1Char('.') + vv;
    struct Tapaus {
        QString kirjoitettu, odotettu;
        bool valiin;
    };
    const std::vector<Tapaus> tapaukset = {
        {QStringLiteral("5.") + kk + QLatin1Char('.') + vv, QStringLiteral("5.") + kk + QLatin1Char('.') + vv, false},
        {QStringLiteral("25.") + kk + QLatin1Char('.') + vv, QStringLiteral("25.") + kk + QLatin1Char('.') + vv, false},
        {QStringLiteral("12"), QStringLiteral("12.") + kk + QLatin1Char('.') + vv, false},
        {QStringLiteral("5"), QStringLiteral("5.") + kk + QLatin1Char('.') + vv, false},
        {QStringLiteral("3.") + kk, QStringLiteral("3.") + kk + QLatin1Char('.') + vv, false},
        {QStringLiteral("."), vanha, false},
        {QStringLiteral("5.") + kk + QLatin1Char('.') + vv, QStringLiteral("5.") + kk + QLatin1Char('.') + vv, true},
        {QStringLiteral("12"), QStringLiteral("12.") + kk + QLatin1Char('.') + vv, true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE((t.kirjoitettu + (t.valiin ? QStringLiteral(" väliin") : QString())).toStdString());
        SkriptatutVastaukset ui;
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        PaivitaTamanKuunSaldot(QStringLiteral("korjaus"), 1, 1);
        kirjaus->SidoPaivakirja();
        grid->SiirryRiville(0, kTositenumero);
        gValiinTila = 0;
        Nappailija nappaile(grid);
        nappaile(QStringLiteral("{HOME}1{TAB}") + vanha + QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
        ASSERT_EQ(grid->Col(), kPaivamaara);
        ASSERT_EQ(grid->Text(), vanha);
        gValiinTila = t.valiin ? -1 : 0;
        nappaile(t.kirjoitettu + QStringLiteral("{TAB 6}1910{TAB}3000{TAB}5{ENTER}"));
        gValiinTila = 0;
        const auto rivit = Rivit();
        ASSERT_EQ(rivit.size(), 2u);
        EXPECT_EQ(rivit[1][kPaivamaara].toString(), t.odotettu);
        EXPECT_EQ(rivit[1][kTositenumero].toLongLong(), 2);
        EXPECT_DOUBLE_EQ(rivit[1][kSumma].toDouble(), 5);
    }
    // Over a text that is no date (a new journal's hint) nothing is added.
    EXPECT_EQ(TaydennaPaivamaara(QStringLiteral("12"), QStringLiteral("P.K.VVVV")), QStringLiteral("12"));
    EXPECT_EQ(TaydennaPaivamaara(QStringLiteral("12.5."), QStringLiteral("1.1.26")), QStringLiteral("12.5.26"));
}

// A period opened again whose journal ends with voucher 16 (the last rows
// written by a routine), the window maximised: the new row clicked carries 17.
class AvattuUudelleenTesti : public ValmisRiviTesti {
protected:
    void ennenIkkunoita() override
    {
        std::vector<PvkRivi> rivit;
        for (int nro = 1; nro <= 16; ++nro)
            for (int puoli = 0; puoli < 2; ++puoli) {
                PvkRivi r;
                r[kTositenumero] = nro;
                r[kPaivamaara] = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
                r[kSelite1] = QStringLiteral("Tosite %1").arg(nro);
                r[kDebet] = puoli == 0 ? QStringLiteral("1910") : QStringLiteral("****");
                r[kKredit] = puoli == 0 ? QStringLiteral("****") : QStringLiteral("3000");
                r[kSumma] = 10.0 * nro;
                r[kTunniste] = nro == 16 ? QStringLiteral("l") : QString();
                rivit.push_back(r);
            }
        LisaaRivitLoppuun(istunto(), rivit);
    }
};

TEST_F(AvattuUudelleenTesti, UudelleenAvatunPaivakirjanUusiRiviJatkaaNumerointia)
{
    SkriptatutVastaukset ui;
    Nappailija nappaile(grid);
    AsetaIkkunanTila(kirjaus, vbMaximized);
    QApplication::processEvents();
    Napsauta(UusiRivi(), kPaivamaara);
    OdotaValmisRivi(17);
    NappaileRivi(nappaile);
    const auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 33u);
    EXPECT_EQ(rivit[32][kTositenumero].toLongLong(), 17);
    OdotaValmisRivi(18);
    TarkistaKuukausisaldot(istunto());
}

}  // namespace
