// The floating search: wrapping both ways, word-boundary search with kept
// blanks, the amount text, highlighting every match through the window.
#include "hakukirjanpito.h"

#include "platform/forms/toiminnot.h"
#include "queries/kyselytoiminnot.h"
#include "queries/search/frmKelluvaHaku.h"
#include "queries/search/kelluvahaku.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Fills the open journal with four rows where 1910 stands on the debit side in row 1, inside 19100
// in row 2 and on the credit side in row 3, and where "kassa" occurs in rows 1 and 3 only.
class KelluvaTesti : public HakuTesti {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it opens the session behind db() and creates the
        // journal table.
        HakuTesti::SetUp();
        LisaaRivit(db(), taulu,
                   {{1, "1.3.2026", "", "Kassaan pano", "1910", "3000", 100.5},
                    {2, "2.3.2026", "", "muu", "19100", "3000", 7.0},
                    {3, "3.3.2026", "", "Pankki / kassa", "4000", "1910", 2100.55},
                    {4, "4.3.2026", "", "muu", "4000", "3000", 1.0}});
        for (const QVariantList& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1 ORDER BY 1").arg(Lainaa(taulu))))
            avaimet << r.value(0).toLongLong();
    }
    const QString taulu = QStringLiteral("pvk03_maaliskuu");
    // Row keys in ascending order, so avaimet[0] belongs to voucher 1 and avaimet[3] to voucher 4.
    QList<qint64> avaimet;
};

} // namespace

TEST_F(KelluvaTesti, SeuraavaJaEdellinenKiertavat)
{
    const SqlEhto kassa = KelluvaEhto({QStringLiteral("Selite1")}, QStringLiteral("kassa"));
    EXPECT_EQ(KelluvaHaku(db(), taulu, kassa, avaimet[0], true), avaimet[2]);
    EXPECT_EQ(KelluvaHaku(db(), taulu, kassa, avaimet[2], true), avaimet[0]);   // wraps to the first
    EXPECT_EQ(KelluvaHaku(db(), taulu, kassa, avaimet[0], false), avaimet[2]);  // wraps to the last
    // A start key of -1 lies before every row, so the forward search gives the first match.
    EXPECT_EQ(KelluvaHaku(db(), taulu, kassa, -1, true), avaimet[0]);
    EXPECT_FALSE(KelluvaHaku(db(), taulu, KelluvaEhto({QStringLiteral("Selite1")}, QStringLiteral("xyz")), -1, true));
    // Kept blanks find the account only as a whole word.
    const SqlEhto tili = KelluvaEhto({QStringLiteral("Debet")}, QStringLiteral(" 1910 "));
    EXPECT_EQ(KelluvatKaikki(db(), taulu, tili), (QList<qint64>{avaimet[0]}));
    // The amount matches as part of its text: 100.5 is found in 2100.55 too.
    EXPECT_EQ(KelluvatKaikki(db(), taulu, KelluvaEhto({QStringLiteral("Summa")}, QStringLiteral("100.5"))),
              (QList<qint64>{avaimet[0], avaimet[2]}));
    // With no column chosen the condition is empty.
    EXPECT_TRUE(KelluvaEhto({}, QStringLiteral("x")).ehto.isEmpty());
}

TEST_F(KelluvaTesti, IkkunaSiirtaaJaKorostaaKaikki)
{
    qint64 nyt = avaimet[3];
    QList<qint64> valitut{-99};
    PaivakirjaIkkunanTila tila;
    // The window reads its start row here and the jump action below writes it back, so each search
    // continues from the last hit.
    tila.nykyinenRivi = [&] { return nyt; };
    tila.valitseRivit = [&](const QList<qint64>& r) { valitut = r; };
    AsetaPaivakirjaIkkunanTila(tila);
    AsetaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), [&](const QString& a) { nyt = a.toLongLong(); });
    {
        frmKelluvaHaku w;
        for (QCheckBox* c : w.chkKentta) c->setChecked(false);
        w.chkKentta[5]->setChecked(true);
        // "Kassaan pano" is still found, so the blanks around the text do not demand a whole word
        // here.
        w.txtEtsi->setText(QStringLiteral("  kassa "));
        w.chkKorosta->setChecked(true);
        w.chkKorostaKaikki->setChecked(true);
        // 0 searches forward and 1 backward; from row 4 this wraps to row 1, and the backward step
        // then wraps to row 3.
        w.cmdSeuraava_Click(0);
        EXPECT_EQ(nyt, avaimet[0]);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Löytyi tosno 1"));
        EXPECT_EQ(valitut, (QList<qint64>{avaimet[0], avaimet[2]}));
        w.cmdSeuraava_Click(1);
        EXPECT_EQ(nyt, avaimet[2]);
        // Clearing a highlight box clears the selection.
        w.chkKorostaKaikki->setChecked(false);
        EXPECT_TRUE(valitut.isEmpty());
        w.txtEtsi->setText(QStringLiteral("ei ole"));
        w.cmdSeuraava_Click(0);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ei löytynyt!"));
        // A failed search leaves the current row where it was.
        EXPECT_EQ(nyt, avaimet[2]);
        w.txtEtsi->setText(QStringLiteral("muu"));
        w.cmdTallennaFormi_Click();
    }
    // The saved choices come back for the same company.
    frmKelluvaHaku w2;
    EXPECT_EQ(w2.txtEtsi->text(), QStringLiteral("muu"));
    EXPECT_TRUE(w2.chkKorosta->isChecked());
    // The action and the window state hold references to this test's locals, so both must go
    // before it returns.
    PoistaToiminto(QStringLiteral("SiirryPaivakirjanRiville"));
    AsetaPaivakirjaIkkunanTila({});
}
