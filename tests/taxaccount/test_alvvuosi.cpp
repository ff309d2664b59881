// The yearly VAT statement over two periods of the company folder, on the
// recording printer.
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "company/tilikausitietokanta.h"
#include "journal/paivakirjat.h"
#include "journal/pvk_apu.h"
#include "output/tulostustyo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "taxaccount/alvvuosi.h"
#include "taxaccount/formALVvuosi.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

// Sets up a company folder with three period databases: 2025 as the open one, 2026 of the same
// company, and one of another company. formALVvuosi reads the folder and offers rows of choices,
// where company, period and months depend on each other in that order. Its OK button sums the VAT
// of the chosen months and prints to a recording printer, whose record is compared with a stored
// page. The tests also cover the whole-euro format and a cancelled print. Printer settings are
// global and are undone in TearDown.
class VuosiTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gTilikaudenNimi = QStringLiteral("2025");
        for (const auto& [n, k] : std::vector<std::pair<const char*, const char*>>{
                 {"2930", "MA24"}, {"2935", "MA24"}, {"2932", "MA14"}, {"1910", ""}})
            kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili"), QString::fromLatin1(k));
        kp.suljeDb();
        // The names in OmatTiedot, not the file name, tell the window which company and period a
        // database belongs to.
        Omat(db(), "Testi Oy", "2025");
        // The number in a journal's name is a running one, not the month: July becomes
        // pvk02_heinakuu and December pvk03_joulukuu.
        for (const char* kk : {"tammikuu", "heinakuu", "joulukuu"}) UusiPvk(QString::fromLatin1(kk));
        // The next period, in a file whose extension is in upper case.
        toinen = kp.yritysKansio() + QStringLiteral("Kausi2026.QOP");
        LuoTilikaudenTietokanta(toinen);
        {
            // The block ends the session on the second database, so that the tests can open the
            // file again on their own.
            Kirjanpitoistunto b(toinen);
            Omat(b.db(), "Testi Oy", "2026");
            for (const char* t : {"pvk01_tammikuu", "pvk02_helmikuu", "pvk03_maaliskuu"})
                paivakirjat::Luo(b, QString::fromLatin1(t));
        }
        // A period of another company in the same folder.
        muu = kp.yritysKansio() + QStringLiteral("vanha.qop");
        LuoTilikaudenTietokanta(muu);
        Omat(*Tietokanta::Avaa(muu), "Vanha Ky", "2019");
        tallennin = &AsetaTallennin();
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    }
    void TearDown() override
    {
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        // The tests create their windows with new and do not delete them; they are unloaded here
        // before the base class takes the databases down.
        UnloadAllModal();
        PvkTesti::TearDown();
    }
    static void Omat(Tietokanta& d, const char* yritys, const char* kausi)
    {
        d.Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi) VALUES (?, ?)"),
                  {QString::fromUtf8(yritys), QString::fromUtf8(kausi)});
    }
    // The mark defaults to "l", the kind of row the statement counts; a test passes another mark
    // to get a row that must stay out.
    static void Rivi(Tietokanta& d, const QString& taulu, const char* debet, const char* kredit, double summa,
                     const char* tunniste = "l")
    {
        d.Suorita(QStringLiteral("INSERT INTO %1 (Debet, Kredit, Summa, Tunniste, Rivijarjestys) VALUES (?, ?, ?, ?, ?)")
                      .arg(Lainaa(taulu)),
                  {QString::fromLatin1(debet), QString::fromLatin1(kredit), summa, QString::fromLatin1(tunniste),
                   d.SeuraavaAvain(taulu)});
    }
    QString toinen, muu;
    Tallennin* tallennin = nullptr;
};

TEST_F(VuosiTesti, KaudetJaKuukaudet)
{
    const auto kaudet = PoimiYritystenTiedot(gYritysKansio);
    ASSERT_EQ(kaudet.size(), 3u);
    QStringList polut, yritykset;
    for (const auto& k : kaudet) {
        polut << k.polku;
        yritykset << k.yritys;
    }
    EXPECT_TRUE(polut.contains(toinen));  // the stored case kept
    EXPECT_TRUE(yritykset.contains(QStringLiteral("Vanha Ky")));
    auto* w = new formALVvuosi;
    EXPECT_EQ(w->textYritys->text(), QStringLiteral("Testi Oy"));
    // A blank first item and the two companies. The two periods of Testi Oy share one item.
    ASSERT_EQ(w->listYritys[1]->count(), 3);
    EXPECT_EQ(w->listYritys[1]->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(w->listYritys[1]->itemText(2), QStringLiteral("Vanha Ky"));
    EXPECT_EQ(w->listTilikausi[0]->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(w->listKuusta[0]->currentText(), QStringLiteral("tammikuu"));
    EXPECT_EQ(w->listKuuhun[0]->currentText(), QStringLiteral("joulukuu"));
    // The second row has no company yet, so there are no periods to offer, and Valinnat leaves the
    // row out.
    EXPECT_EQ(w->listTilikausi[1]->count(), 0);
    EXPECT_EQ(w->Valinnat().size(), 1u);
}

// Two periods: July–December of one and January–February of the next; two
// accounts coded MA24 both count, a rate without an MA account prints 0,
// other marks and months outside the choice stay out.
TEST_F(VuosiTesti, TulosteKahdestaKaudesta)
{
    Rivi(db(), "pvk02_heinakuu", "2930", "2940", 1234.99);
    Rivi(db(), "pvk03_joulukuu", "2932", "2940", 10.50);
    Rivi(db(), "pvk03_joulukuu", "2930", "2940", 99, "b");
    Rivi(db(), "pvk01_tammikuu", "2930", "2940", 500);  // before the chosen months
    {
        auto b = Tietokanta::Avaa(toinen);
        Rivi(*b, "pvk01_tammikuu", "2935", "2940", 100.40);
        // The VAT account stands on the credit side here, unlike in the other rows, so the sum
        // must take the side into account.
        Rivi(*b, "pvk02_helmikuu", "2940", "2930", 0.40);
        Rivi(*b, "pvk03_maaliskuu", "2930", "2940", 7000);  // after them
    }
    auto* w = new formALVvuosi;
    w->textVuosi->setText(QStringLiteral("2025"));
    // The list holds January, July and December, so index 1 is July; the end month stays at its
    // default, December.
    w->listKuusta[0]->setCurrentIndex(1);
    w->listYritys[1]->setCurrentIndex(1);
    // The lists are filled step by step: the company gives the periods, and the period gives the
    // months. Choosing a period before this call would find an empty list.
    w->AsetaListTilikausi(1);
    w->listTilikausi[1]->setCurrentText(QStringLiteral("2026"));
    w->AsetaKuustaKuuhun(1);
    // Index 1 is February, which leaves the 7000 of March outside the choice.
    w->listKuuhun[1]->setCurrentIndex(1);
    w->cmndOK_Click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    // The path is relative, so the test has to run in the directory that holds odotetut.
    QFile f(QStringLiteral("odotetut/vuosi.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(tallennin->Vedos(), QString::fromUtf8(f.readAll()));
    // The hourglass is counted, and a depth other than 0 would mean that a wait cursor was left on
    // after printing.
    EXPECT_EQ(TiimalasinSyvyys(), 0);
}

TEST_F(VuosiTesti, EuroinaJaPeruttuTulostus)
{
    // Amounts are in cents and are cut towards zero, not rounded: 123499 gives 1 234 and
    // -123456789 gives -1 234 567. For -99 the result is a plain 0 without a minus sign.
    const std::pair<qint64, const char*> tapaukset[] = {
        {123499, "1 234"}, {1050, "10"}, {0, "0"}, {-99, "0"}, {-123456789, "-1 234 567"}, {100000000, "1 000 000"}};
    for (const auto& [s, t] : tapaukset) EXPECT_EQ(AlvVuosiEuroina(s), QString::fromLatin1(t)) << s;

    // gPeruttu -1 is the answer of a user who cancels the printer choice; no page may then be
    // recorded.
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    auto* w = new formALVvuosi;
    w->cmndOK_Click();
    EXPECT_TRUE(tallennin->Sivut().isEmpty());
    EXPECT_EQ(TiimalasinSyvyys(), 0);
}

}  // namespace
