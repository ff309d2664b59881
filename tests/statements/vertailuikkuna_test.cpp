// The comparison dialog offscreen: the periods of the folder, the preset of
// two periods side by side with headings from the journals' dates, and the
// comparison type that reads A alone.
#include "common/globals.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "common/lomaketila.h"
#include "statements/formTpVertailu.h"
#include "statements/tpasetukset.h"
#include "statements/tpvertailu.h"
#include "common/asetukset.h"
#include "company/yritysovi.h"
#include "platform/forms/vuorovaikutus.h"
#include "support/nimettykayttaja.h"
#include "support/skripti.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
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


// The whole control lies inside every widget that holds it, up to the window.
bool KokonaanNakyvissa(const QWidget* w)
{
    QRect r = w->rect();
    for (const QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        r.translate(c->pos());
        if (!c->parentWidget()->rect().contains(r)) return false;
    }
    return w->isVisibleTo(w->window());
}

class TpVertailuIkkunaTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(kp.tietokantaPolku());
        auto db = Tietokanta::Luo(kp.yritysKansio() + QStringLiteral("kp26.qop"));
        db->Suorita(QStringLiteral("CREATE TABLE OmatTiedot (TilikaudenNimi TEXT)"));
        db->Suorita(QStringLiteral("INSERT INTO OmatTiedot VALUES ('Tilikausi 2026')"));
        db->Suorita(QStringLiteral("CREATE TABLE \"pvk01_tammikuu\" (Paivamaara TEXT)"));
        db->Suorita(QStringLiteral("CREATE TABLE \"pvk02_helmikuu\" (Paivamaara TEXT)"));
        db->Suorita(QStringLiteral("INSERT INTO \"pvk01_tammikuu\" VALUES ('1.1.2026'), ('31.1.2026')"));
        db->Suorita(QStringLiteral("INSERT INTO \"pvk02_helmikuu\" VALUES ('1.2.2026'), ('28.2.2026')"));
        // The rest of the year's journals are still empty.
        for (int k = 3; k <= 12; ++k)
            db->Suorita(QStringLiteral("CREATE TABLE \"pvk%1_kk\" (Paivamaara TEXT)").arg(k, 2, 10, QLatin1Char('0')));
        db->Sulje();
        gTilikausiTietokanta = kp.yritysKansio() + QStringLiteral("kp26.qop");
        gTilikaudenNimi = QStringLiteral("Tilikausi 2026");
        PoimiYritystenTiedotTpVert();
    }
    TestiKirjanpito kp;
};

// Choosing a destination moves and resizes nothing: the order numbers, which
// the input check requires, and the OK button stay in view.
TEST_F(TpVertailuIkkunaTesti, KohteenValintaPitaaSyotteetNakyvissa)
{
    formTpVertailu w(true);
    w.show();
    // Its own size, as on a screen wide enough for it (the test screen is 800 × 600).
    const auto* runko = w.findChild<QScrollArea*>();
    ASSERT_NE(runko, nullptr);
    w.resize(runko->widget()->sizeHint() + QSize(40, 40));
    QApplication::processEvents();
    const QRect alku = w.geometry();
    auto tarkista = [&](const char* kohde) {
        SCOPED_TRACE(kohde);
        for (int k = 0; k < 8; ++k) EXPECT_TRUE(KokonaanNakyvissa(w.textJarjestys[size_t(k)])) << k;
        EXPECT_TRUE(KokonaanNakyvissa(w.listTilikausi[1]));
        EXPECT_TRUE(KokonaanNakyvissa(w.cmndOK));
    };
    tarkista("avattaessa");
    const std::pair<const char*, QRadioButton*> kohteet[] = {
        {"ruutu", w.optRuutu}, {"paperi", w.optPaperi}, {"leike", w.optLeikeTab}, {"levy", w.optLevyTasa},
        {"word", w.optWord}, {"rtf", w.optConsolas}, {"asiakirja", w.optTilinpaatos}, {"ruutu taas", w.optRuutu}};
    for (const auto& [nimi, o] : kohteet) {
        o->click();
        QApplication::processEvents();
        EXPECT_EQ(w.geometry().topLeft(), alku.topLeft()) << nimi;
        if (o != w.optTilinpaatos) { EXPECT_EQ(w.geometry().size(), alku.size()) << nimi; }
        tarkista(nimi);
    }
}

// The columns come back as they were left, headings of the second row too:
// proposed again from the journals' dates, or as typed when the headings
// are set to be the last used ones.
TEST_F(TpVertailuIkkunaTesti, AvattaessaToisenRivinOtsikotPalaavat)
{
    for (const bool viimeksiKaytetyt : {false, true}) {
    SCOPED_TRACE(viimeksiKaytetyt);
    se_KirjoitaTiedosto(TpOtsikotTiedosto(), viimeksiKaytetyt ? QStringLiteral("viimeksi") : QStringLiteral("tilikausi"));
    {
        formTpVertailu w(false);
        w.listTilikausi[1]->setCurrentIndex(1);
        w.listKuusta[1]->setCurrentIndex(2);
        w.listKuuhun[1]->setCurrentIndex(2);
        w.textTslOtsikko[1]->setText(QStringLiteral("Helmikuu"));
        w.textTaseOtsikko[1]->setText(QStringLiteral("28.2."));
        w.textJarjestys[0]->setText(QStringLiteral("1"));
        w.textJarjestys[1]->setText(QStringLiteral("2"));
        se_TallennaFormi(TpVertTiedosto(), &w);
        se_TallennaKuukausivalinnat(TpKuutTiedosto(), &w);
        se_TallennaFormiTekstit(TpTulosTiedosto(), &w);
    }
    formTpVertailu w(false);
    EXPECT_EQ(w.listTilikausi[1]->currentText(), QStringLiteral("(kp26) Tilikausi 2026"));
    EXPECT_EQ(w.listKuusta[1]->currentIndex(), 2);
    EXPECT_EQ(w.textJarjestys[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(w.textTslOtsikko[1]->text(), viimeksiKaytetyt ? QStringLiteral("Helmikuu") : QStringLiteral("1 - 28.2.2026"));
    EXPECT_EQ(w.textTaseOtsikko[1]->text(), viimeksiKaytetyt ? QStringLiteral("28.2.") : QStringLiteral("28.2.2026"));
    }
}

// The month-end run opens the window with two periods side by side; the
// comparison column printed last comes back with its type, as from the menu,
// so its order number does not stop OK.
// Side by side in the first period of a company: no previous period, so
// the second column gets no order number and OK takes the one column.
TEST_F(TpVertailuIkkunaTesti, KaksiRinnanIlmanEdellistaKautta)
{
    formTpVertailu w(true);
    EXPECT_EQ(w.listTilikausi[0]->currentText(), QStringLiteral("(kp26) Tilikausi 2026"));
    EXPECT_EQ(w.listTilikausi[1]->currentIndex(), 0);
    EXPECT_EQ(w.textJarjestys[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.textJarjestys[1]->text(), QString());
    EXPECT_TRUE(TpVertailunSyotevirheet(w.Maaritys()).isEmpty()) << TpVertailunSyotevirheet(w.Maaritys()).toStdString();
}

TEST_F(TpVertailuIkkunaTesti, KaksiRinnanPalauttaaVertailusarakkeenTyypin)
{
    {
        formTpVertailu w(false);
        w.listTilikausi[1]->setCurrentIndex(1);
        w.textJarjestys[0]->setText(QStringLiteral("1"));
        w.textJarjestys[1]->setText(QStringLiteral("2"));
        w.listTyyppi[0]->setCurrentIndex(1);
        w.textKausiA[0]->setText(QStringLiteral("1"));
        w.textKausiB[0]->setText(QStringLiteral("2"));
        w.textJarjestys[5]->setText(QStringLiteral("3"));
        ASSERT_TRUE(TpVertailunSyotevirheet(w.Maaritys()).isEmpty());
        se_TallennaFormi(TpVertTiedosto(), &w);
        se_TallennaKuukausivalinnat(TpKuutTiedosto(), &w);
    }
    for (const bool kaksiRinnan : {false, true}) {
        SCOPED_TRACE(kaksiRinnan);
        formTpVertailu w(kaksiRinnan);
        EXPECT_EQ(w.listTyyppi[0]->currentText(), QStringLiteral("A - B"));
        EXPECT_EQ(w.textKausiA[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(w.textKausiB[0]->text(), QStringLiteral("2"));
        EXPECT_EQ(w.textJarjestys[5]->text(), QStringLiteral("3"));
        EXPECT_TRUE(TpVertailunSyotevirheet(w.Maaritys()).isEmpty());
    }
}

}  // namespace

// The statement document's typed names are judged before anything looks at
// them: a named user who names a file in a company not open to him gets the
// refusal alone, whether the file is there or not, and nothing in that
// company is removed or written.
TEST_F(TpVertailuIkkunaTesti, AsiakirjanNimiToisessaYrityksessaKielletaanEnnenMuuta)
{
    const QString beta = kp.polku(QStringLiteral("BETA"));
    QDir().mkpath(beta);
    for (const char* n : {"tpx.odt", "tpx.tmp"}) {
        QFile f(beta + QLatin1Char('/') + QString::fromLatin1(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("beta");
    }
    const QStringList ennen = QDir(beta).entryList(QDir::Files);
    Pekka pekka(kp);
    AsennaOviKirjoittajiin();
    for (const char* nimi : {"tpx.odt", "puuttuu.odt"}) {
        SCOPED_TRACE(nimi);
        formTpVertailu w(true);
        w.optTilinpaatos->setChecked(true);
        w.txtTpNimelle->setText(beta + QLatin1Char('/') + QString::fromLatin1(nimi));
        {
            SkriptatutVastaukset ui;
            ui->Vastaa(vbOK, QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa: ") + beta + QLatin1Char('/') +
                                 QString::fromLatin1(nimi));
            w.cmndOK_Click();
        }
        EXPECT_EQ(QDir(beta).entryList(QDir::Files), ennen);
        QFile tmp(beta + QStringLiteral("/tpx.tmp"));
        ASSERT_TRUE(tmp.open(QIODevice::ReadOnly));
        EXPECT_EQ(tmp.readAll(), QByteArray("beta"));
    }
}
