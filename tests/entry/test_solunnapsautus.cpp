// The current cell of the journal grid clicked once (or typed into) and
// keyed over: its text is replaced, on a new journal's first row with its
// date hint, made with the period or from the menu, and on the ready row
// after a voucher; with the window maximised or not. And an edit left with a
// refused value when the program ends is dropped without a question.
#include "nappailu_apu.h"
#include "support/ikkunajono.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "entry/formKirjaus.h"
#include "journal/formSyotaUusiPaivakirja.h"
#include "journal/paivakirjat.h"
#include "platform/forms/lomake.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SolunNapsautus : public NappailuTesti {
protected:
    void SetUp() override
    {
        NappailuTesti::SetUp();
        gTilikausiTietokanta = kp.tietokantaPolku();
        vihje = KielelleRuu(QStringLiteral("P.K.VVVV"));
    }
    void TearDown() override
    {
        gTilikausiTietokanta.clear();
        NappailuTesti::TearDown();
    }
    void Napsauta(int rivi, int sarake) { NapsautaSolua(grid, rivi, sarake); }
    // A new journal from the journal window's File menu.
    void UusiPaivakirjaValikosta(const QString& nimi)
    {
        Ikkunat ikkunat;
        ikkunat.Kun<formSyotaUusiPaivakirja>([nimi](formSyotaUusiPaivakirja* d) {
            d->textUusiPaivakirja->setText(nimi);
            d->cmndOK->click();
        });
        kirjaus->Valikko(QStringLiteral("menuTiedostoUusiPaivakirja"))->trigger();
        ASSERT_EQ(PvkNayttonimi(istunto().PvkTaulu()), nimi);
    }
    QString vihje;
};

// A four-row voucher keyed from the date cell by a click (or straight typing)
// and Enter: every row is stored, with the typed date and the number the row
// carried, and the next ready row waits with the number after it.
TEST_F(SolunNapsautus, NapsautettuNykyinenSoluKorvautuuJaTositeTallentuu)
{
    enum Alku { UusiKausi, UusiPaivakirja, ValmisRivi };
    struct Tapaus {
        const char* nimi;
        Alku alku;
        bool suurennettu;
        bool napsautus;  // false: typed straight into the current cell
    } tapaukset[] = {
        {"kauden ensimmäinen päiväkirja", UusiKausi, false, true},
        {"kauden ensimmäinen päiväkirja, suurennettu", UusiKausi, true, true},
        {"Tiedosto, Uusi päiväkirja", UusiPaivakirja, false, true},
        {"Tiedosto, Uusi päiväkirja, suurennettu", UusiPaivakirja, true, true},
        {"Tiedosto, Uusi päiväkirja, kirjoittaen", UusiPaivakirja, false, false},
        {"valmis rivi tositteen jälkeen", ValmisRivi, false, true},
        {"valmis rivi tositteen jälkeen, suurennettu", ValmisRivi, true, true},
        {"valmis rivi tositteen jälkeen, kirjoittaen", ValmisRivi, false, false},
    };
    const QString eilen = QDate::currentDate().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
    int sarja = 1, valmiita = 0;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SkriptatutVastaukset ui;
        Nappailija nappaile(grid);
        size_t ennen = 0;
        QString pvm = tanaan;
        switch (t.alku) {
        case UusiKausi:
            // The period made with its first journal: the windows load on it.
            paivakirjat::Luo(istunto(), QStringLiteral("pvk%1_kk%1").arg(++sarja, 2, 10, QLatin1Char('0')));
            LataaIkkunat();
            grid = kirjaus->gridPaivakirja;
            nappaile = Nappailija(grid);
            break;
        case UusiPaivakirja:
            // The cursor was elsewhere in the journal before.
            grid->SiirryRiville(static_cast<int>(grid->tietue()->RecordCount()), kTositenumero);
            UusiPaivakirjaValikosta(QStringLiteral("kk%1").arg(++sarja, 2, 10, QLatin1Char('0')));
            break;
        case ValmisRivi:
            // A voucher number of its own each time: the cases share the journal.
            nappaile(QStringLiteral("{HOME}%1{TAB}").arg(10 * ++valmiita) + tanaan +
                     QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
            ennen = Rivit().size();
            ASSERT_GE(ennen, 1u);
            ASSERT_TRUE(grid->OllaanLisaysrivilla());
            pvm = eilen;
            break;
        }
        if (t.suurennettu) AsetaIkkunanTila(kirjaus, vbMaximized);
        QApplication::processEvents();
        // The cursor waits on the date: the hint of a new journal's first row,
        // or the date carried to the ready row.
        ASSERT_EQ(grid->Col(), kPaivamaara);
        ASSERT_EQ(grid->RiviIndeksi(), static_cast<int>(ennen));
        EXPECT_EQ(grid->Text(), t.alku == ValmisRivi ? tanaan : vihje);
        const qint64 nro = grid->Columns(kTositenumero).Text().toLongLong();
        ASSERT_GT(nro, 0);

        if (t.napsautus) {
            Napsauta(grid->RiviIndeksi(), kPaivamaara);
            ASSERT_NE(grid->Editori(), nullptr);
            EXPECT_EQ(grid->Editori()->selectedText(), grid->Editori()->text());
        }
        nappaile(pvm + QStringLiteral("{ENTER}{TAB 5}1910{TAB}{TAB}100{ENTER}"));
        nappaile(QStringLiteral("{TAB 5}3000{TAB}40{ENTER}"));
        nappaile(QStringLiteral("{TAB 5}4000{TAB}30{ENTER}"));
        nappaile(QStringLiteral("{TAB 5}3000{TAB}*{ENTER}"));

        const auto rivit = Rivit();
        ASSERT_EQ(rivit.size(), ennen + 4);
        const double summat[] = {100, 40, 30, 30};
        for (size_t i = 0; i < 4; ++i) {
            const PvkRivi& r = rivit[ennen + i];
            EXPECT_EQ(r[kTositenumero].toLongLong(), nro) << i;
            EXPECT_EQ(r[kPaivamaara].toString(), pvm) << i;
            EXPECT_DOUBLE_EQ(r[kSumma].toDouble(), summat[i]) << i;
        }
        EXPECT_EQ(rivit[ennen][kDebet].toString(), QStringLiteral("1910"));
        EXPECT_TRUE(grid->OllaanLisaysrivilla());
        EXPECT_EQ(grid->Columns(kTositenumero).Text(), QString::number(nro + 1));
        EXPECT_EQ(grid->Columns(kPaivamaara).Text(), pvm);
        TarkistaKuukausisaldot(istunto());
        if (t.suurennettu) AsetaIkkunanTila(kirjaus, vbNormal);
    }
}

// A date refused in a new journal's first row and left open when the program
// ends: the edit is dropped without asking again and the row keeps its hint;
// a value typed after the refusal is checked as usual.
TEST_F(SolunNapsautus, LopetusPudottaaHylatynMuokkauksenKysymatta)
{
    UusiPaivakirjaValikosta(QStringLiteral("helmikuu"));
    Nappailija nappaile(grid);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tunnistamaton päivämäärä"));
        Napsauta(0, kPaivamaara);
        nappaile(QStringLiteral("32.1.2026{ENTER}"));
        ASSERT_TRUE(grid->EditActive());
        ViimeisteleKirjaus();
        EXPECT_EQ(ui->Naytetyt().size(), 1);
    }
    auto rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0][kPaivamaara].toString(), vihje);
    EXPECT_FALSE(grid->EditActive());

    // Refused, then changed to a date: written at the end without a question.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tunnistamaton päivämäärä"));
        Napsauta(0, kPaivamaara);
        nappaile(QStringLiteral("32.1.2026{ENTER}") + tanaan);
        ViimeisteleKirjaus();
        EXPECT_EQ(ui->Naytetyt().size(), 1);
    }
    rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0][kPaivamaara].toString(), tanaan);
}

}  // namespace
