// The account transaction window: cumulative balances, caption totals, the
// jump to the journal row by its key.
#include "journal/pvk_apu.h"

#include "common/globals.h"
#include "journal/saldot.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/tilintapahtumat.h"
#include "platform/forms/toiminnot.h"

#include <QTableWidget>

namespace {

class TilinTapahtumatTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({QStringLiteral("1910"), QStringLiteral("3000")});
        db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100 WHERE Tilinumero = '1910'"));
        UusiPvk(QStringLiteral("tammikuu"));
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 50.0));
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("3000"), QStringLiteral("1910"), 20.0));
        avaimet << LisaaRivi(istunto(), Rivi(2, QString(), QStringLiteral("1910"), QStringLiteral("1910"), 5.0));
        avaimet << LisaaRivi(istunto(), Rivi(3, QString(), QStringLiteral("1910"), QStringLiteral("3000"), QVariant()));
        // The twin of the first row, later in the journal.
        avaimet << LisaaRivi(istunto(), Rivi(1, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 50.0));
    }
    QList<qint64> avaimet;
};

} // namespace

TEST_F(TilinTapahtumatTesti, KumulatiivinenSaldoJaOtsikko)
{
    const TilinTapahtumat t = LueTilinTapahtumat(istunto(), QStringLiteral("1910"));
    ASSERT_EQ(t.rivit.size(), 5u);
    const qint64 odotus[] = {15000, 13000, 13000, 13000, 18000};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(t.rivit[i].kumSaldo, odotus[i]) << i;
    gRahayksikko = QStringLiteral("EURO");
    EXPECT_EQ(TilinTapahtumienOtsikko(t),
              QStringLiteral("Tilin 1910 tapahtumat - 5 riviä / Debet  105,00 EUR  /  Kredit 25,00 EUR  /  erotus "
                             "80,00 EUR  /  Rivit yht 125,00 EUR"));
    gRahayksikko = QStringLiteral("mk");
    EXPECT_TRUE(TilinTapahtumienOtsikko(t).endsWith(QStringLiteral("Rivit yht 125,00 mk")));
    gRahayksikko.clear();
    EXPECT_EQ(TilinTapahtumienOtsikko(LueTilinTapahtumat(istunto(), QStringLiteral("2000"))),
              QStringLiteral("Tilin 2000 tapahtumat"));
}

TEST_F(TilinTapahtumatTesti, KaksoisnapsautusLoytaaOmanRivinsa)
{
    QString saatu;
    AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [&](const QString& a) { saatu = a; });
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i < 10, 600};
    formTilinTapahtumat w(istunto(), QStringLiteral("1910"), s);
    EXPECT_EQ(w.gridTapahtumat->rowCount(), 5);
    EXPECT_EQ(w.gridTapahtumat->item(4, 10)->text(), QStringLiteral("180,00"));
    EXPECT_EQ(w.gridTapahtumat->item(3, 9)->text(), QString());
    // The twin of the first row: the clicked one is found, not the earlier one.
    w.gridTapahtumat_DblClick(4);
    EXPECT_EQ(saatu, QString::number(avaimet[4]));
    PoistaToiminto(QStringLiteral("SiirryPaivakirjanRiville"));
}
