// The journal window's print menu: opening it leaves the row being keyed as
// it is; a print item commits the row before it runs.
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"

#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"

#include <QApplication>
#include <QDate>
#include <QMenu>

namespace {

class TulostevalikkoTesti : public KirjausvaiheTesti {
protected:
    void SetUp() override
    {
        KirjausvaiheTesti::SetUp();
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        gTyoKansio = kp.yritysKansio();
        gDKero = 0;
        gDKeroNaytto = -1;
        LataaIkkunat();
        grid = kirjaus->gridPaivakirja;
        grid->SiirryRiville(grid->tietue()->RecordCount(), 0);
        const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
        Nappailija nappaile(grid);
        nappaile(QStringLiteral("1{TAB}") + tanaan + QStringLiteral("{TAB 6}1910{TAB}3000{TAB}100{ENTER}"));
    }
    // The journal rows and the chart as stored.
    std::vector<QVariantList> Tila()
    {
        auto r = db().Rivit(QStringLiteral("SELECT * FROM %1").arg(Lainaa(istunto().PvkTaulu())));
        for (auto& k : db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"))) r.push_back(k);
        return r;
    }
    double Summa() { return db().Arvo(QStringLiteral("SELECT Summa FROM %1").arg(Lainaa(istunto().PvkTaulu()))).toDouble(); }

    DataGrid* grid = nullptr;
};

TEST_F(TulostevalikkoTesti, IlmanMuokkaustaMikaanEiMuutu)
{
    grid->SiirryRiville(0, kSumma);
    istunto().AsetaNykyinenRivi(-1);
    const auto ennen = Tila();
    ASSERT_FALSE(grid->DataChanged());
    kirjaus->menuTulosta_Click();
    EXPECT_EQ(Tila(), ennen);
    // The print items start from the grid's current row.
    EXPECT_EQ(istunto().NykyinenRivi(), RivinAvain(istunto(), 0));
}

TEST_F(TulostevalikkoTesti, KeskenerainenRiviKirjataanSaldoineen)
{
    grid->SiirryRiville(0, kSumma);
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("120"));
    ASSERT_TRUE(grid->DataChanged());
    kirjaus->menuTulosta_Click();
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_DOUBLE_EQ(Summa(), 120);
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TulostevalikkoTesti, AvaaminenEiKirjaaRiviaMuttaTulosteKirjaa)
{
    grid->SiirryRiville(0, kSumma);
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("120"));
    QMenu* valikko = kirjaus->findChild<QMenu*>(QStringLiteral("menuTulosta"));
    ASSERT_NE(valikko, nullptr);
    valikko->popup(QPoint(10, 10));
    QApplication::processEvents();
    valikko->hide();
    QApplication::processEvents();
    // The row goes on where it was: still being keyed, nothing stored.
    EXPECT_TRUE(grid->DataChanged());
    EXPECT_EQ(grid->Columns(kSumma).Text(), QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(Summa(), 100);
    // A print item commits it first, so the printout sees the stored row.
    double tulostettaessa = 0;
    AsetaToiminto(QStringLiteral("menuTulostaSaldoluPaperille"), [&](const QString&) { tulostettaessa = Summa(); });
    kirjaus->PaivitaValikkotilat();
    kirjaus->Valikko(QStringLiteral("menuTulostaSaldoluPaperille"))->trigger();
    PoistaToiminto(QStringLiteral("menuTulostaSaldoluPaperille"));
    EXPECT_DOUBLE_EQ(tulostettaessa, 120);
    EXPECT_FALSE(grid->DataChanged());
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TulostevalikkoTesti, EpaonnistunutKirjausJattaaSaldotRiveille)
{
    // The balance update refused: the row keeps its stored amount and the
    // balances still match the rows.
    SkriptatutVastaukset ui;
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esto BEFORE UPDATE ON Tilikartta "
                                "BEGIN SELECT RAISE(ABORT, 'saldo estetty'); END"));
    grid->SiirryRiville(0, kSumma);
    Nappailija nappaile(grid);
    nappaile(QStringLiteral("120"));
    ui->Vastaa(vbOK, QStringLiteral("Tietokantavirhe. (tietokanta ") + kp.tietokantaPolku());
    kirjaus->menuTulosta_Click();
    EXPECT_DOUBLE_EQ(Summa(), 100);
    TarkistaKuukausisaldot(istunto());
}

}  // namespace
