// The comparison dialog offscreen: the periods of the folder, the preset of
// two periods side by side with headings from the journals' dates, and the
// comparison type that reads A alone.
#include "common/globals.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "statements/formTpVertailu.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

void Kausi(const QString& polku, const QString& nimi, const QString& alku, const QString& loppu)
{
    auto db = Tietokanta::Luo(polku);
    db->Suorita(QStringLiteral("CREATE TABLE OmatTiedot (TilikaudenNimi TEXT)"));
    db->Suorita(QStringLiteral("INSERT INTO OmatTiedot VALUES (?)"), {nimi});
    db->Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
    db->Suorita(QStringLiteral("CREATE TABLE \"pvk02_joulukuu\" (Paivamaara TEXT)"));
    db->Suorita(QStringLiteral("INSERT INTO \"pvk01_tammikuu\" VALUES (?)"), {alku});
    db->Suorita(QStringLiteral("INSERT INTO \"pvk02_joulukuu\" VALUES (?)"), {loppu});
}

TEST(TpVertailuIkkuna, KaksiRinnanJaTyypit)
{
    TestiKirjanpito kp;
    QFile::remove(kp.tietokantaPolku());
    Kausi(kp.yritysKansio() + QStringLiteral("kp08.qop"), QStringLiteral("Tilikausi 2008"), QStringLiteral("3.1.2008"),
          QStringLiteral("30.12.2008"));
    Kausi(kp.yritysKansio() + QStringLiteral("kp09.qop"), QStringLiteral("Tilikausi 2009"), QStringLiteral("2.1.2009"),
          QStringLiteral("31.12.2009"));
    gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("kp09.qop");
    gTilikaudenNimi = QStringLiteral("Tilikausi 2009");
    PoimiYritystenTiedotTpVert();
    ASSERT_EQ(gVertailuKaudet.size(), 2u);

    formTpVertailu w(true);
    EXPECT_EQ(w.listTilikausi[0]->currentText(), QStringLiteral("(kp09) Tilikausi 2009"));
    EXPECT_EQ(w.listTilikausi[1]->currentText(), QStringLiteral("(kp08) Tilikausi 2008"));
    EXPECT_EQ(w.listKuusta[0]->count(), 3);   // the opening balances and two journals
    EXPECT_EQ(w.listKuuhun[0]->currentIndex(), 2);
    EXPECT_EQ(w.textJarjestys[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.textJarjestys[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(w.textTslOtsikko[0]->text(), QStringLiteral("1.1. - 31.12.2009"));
    EXPECT_EQ(w.textTaseOtsikko[1]->text(), QStringLiteral("31.12.2008"));
    EXPECT_EQ(w.txtTpSailytettava->text(), QStringLiteral("31.12.2019"));
    EXPECT_EQ(w.txtTositteetSailytettava->text(), QStringLiteral("31.12.2015"));
    EXPECT_EQ(w.txtTilikausied->text(), QStringLiteral("1.1. - 31.12.2008"));
    EXPECT_TRUE(w.Maaritys().yksisarainen);
    EXPECT_TRUE(TpVertailunSyotevirheet(w.Maaritys()).isEmpty());

    // A share of turnover reads A alone: B is hidden and emptied, and A's
    // headings are copied from the column in that position.
    w.textKausiB[0]->setText(QStringLiteral("2"));
    w.listTyyppi[0]->setCurrentIndex(3);
    EXPECT_TRUE(w.textKausiB[0]->isHidden());
    EXPECT_TRUE(w.textKausiB[0]->text().isEmpty());
    w.textKausiA[0]->setText(QStringLiteral("2"));
    EXPECT_EQ(w.textTslOtsikko[5]->text(), QStringLiteral("1.1. - 31.12.2008"));
    w.textKausiA[0]->setText(QStringLiteral("6"));
    EXPECT_EQ(w.textTslOtsikko[5]->text(), QStringLiteral("1.1. - 31.12.2008"));
    w.listTyyppi[0]->setCurrentIndex(1);
    EXPECT_FALSE(w.textKausiB[0]->isHidden());
}

}  // namespace
