// The statement settings windows through scripted answers: what they accept
// and what they store.
#include "common/asetukset.h"
#include "common/globals.h"
#include "kirjanpito.h"
#include "output/fontit.h"
#include "output/formTabTuloste.h"
#include "platform/forms/tekstinakyma.h"
#include "skripti.h"
#include "statements/tpasetukset.h"
#include "statements/tpasetusikkunat.h"
#include "platform/forms/ikkunat.h"
#include "statements/formTpOtsikot.h"
#include "statements/tpsivu.h"
#include "statements/tptila.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// GoogleTest builds the fixture anew for each test, so each one starts with its own bookkeeping.
// The tests never use kp directly; it has to exist before the settings are read or written.
class TpAsetuksetTesti : public ::testing::Test {
protected:
    TestiKirjanpito kp;
};

// Tries bad sizes one by one, then stores the two limits and reads them back both through
// FonttiMuuKoko and in a newly opened window.
TEST_F(TpAsetuksetTesti, MuidenKirjasinkoot)
{
    // 41, "abc" and a fraction are refused and nothing is stored; 0 and 40 are stored.
    for (const char* huono : {"41", "abc", "12,5", "-1"}) {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Syötä kirjasinkooksi jokin kokonaisluku väliltä 0 ... 40"));
        auto w = std::make_unique<frmFonttiMuita>();
        // One bad field is enough to refuse the whole window. The other fields keep their valid
        // starting values, yet none of them may reach the file.
        w->txtToslajiOtsPvkssa->setText(QString::fromUtf8(huono));
        w->cmdOK_Click();
        EXPECT_FALSE(QFile::exists(FonttiMuitaTiedosto())) << huono;
    }
    SkriptatutVastaukset s;
    auto w = std::make_unique<frmFonttiMuita>();
    // The refused rounds left no file, so this is the starting value 14 and not a stored one.
    EXPECT_EQ(w->txtSivunumero->text(), QStringLiteral("14"));
    w->txtSivunumero->setText(QStringLiteral("40"));
    w->txtPaakirjanTiliotsikot->setText(QStringLiteral("0"));
    w->cmdOK_Click();
    EXPECT_EQ(FonttiMuuKoko(QStringLiteral("txtSivunumero")), 40);
    EXPECT_EQ(FonttiMuuKoko(QStringLiteral("txtPaakirjanTiliotsikot")), 0);
    // This field was not edited in the accepted window, so it still gives 12 and shows nothing of
    // the values refused earlier.
    EXPECT_EQ(FonttiMuuKoko(QStringLiteral("txtToslajiOtsPvkssa")), 12);
    auto uusi = std::make_unique<frmFonttiMuita>();
    EXPECT_EQ(uusi->txtSivunumero->text(), QStringLiteral("40"));
}

// Takes the font size step through a full round: the window shows the global value, OK writes the
// choice to the file, and FontitAlusta loads it back for the next window.
TEST_F(TpAsetuksetTesti, TslTaseKirjasinkokoEdestakaisin)
{
    for (const char* kohta : {"+0", "+2", "-4"}) {
        // Starting from 3, which is none of the tried choices, shows that the window preselects
        // the current value and that OK really changes it.
        gTslTaseFonttiMuutos = 3;
        {
            auto w = std::make_unique<formTsltaseFontti>();
            EXPECT_EQ(w->listMuutos->currentItem()->text(), QStringLiteral("+3"));
            // The exact match keeps the search to the one item wanted. Indexing with [0] relies on
            // that item being in the list.
            w->listMuutos->setCurrentItem(w->listMuutos->findItems(QString::fromLatin1(kohta), Qt::MatchExactly)[0]);
            w->cmndOK_Click();
        }
        // The file holds the number without the plus sign: "+2" is stored as 2 and "+0" as 0,
        // while "-4" keeps its sign.
        EXPECT_EQ(fe_LueEkaRivi(TslTaseFonttiTiedosto()), QString::number(QString::fromLatin1(kohta).toInt()));
        // Clearing the global before FontitAlusta means that the +2 and -4 seen in the new window
        // can come only from the file.
        gTslTaseFonttiMuutos = 0;
        FontitAlusta();
        auto w = std::make_unique<formTsltaseFontti>();
        EXPECT_EQ(w->listMuutos->currentItem()->text(), QString::fromLatin1(kohta));
    }
}

// Each block opens a window, presses OK and lets it go, so the next block has to get its state
// from what was stored.
TEST_F(TpAsetuksetTesti, SivunumerotJaRahayksikko)
{
    {
        SkriptatutVastaukset s;
        // This single answer is for the refusal of "viisi". The second OK, with 5 surrounded by
        // spaces, is accepted without a message.
        s->Vastaa(vbOK, QStringLiteral("kokonaisluku"));
        auto w = std::make_unique<formSivunumerot>();
        EXPECT_TRUE(w->optEi->isChecked());
        w->optKylla->setChecked(true);
        w->textEkanSivunNumero->setText(QStringLiteral("viisi"));
        w->cmndOK_Click();
        EXPECT_FALSE(QFile::exists(SivunumeroTiedosto()));
        // The same window is used again after the refusal, so a bad entry must not leave it
        // unusable. The spaces around the number are ignored.
        w->textEkanSivunNumero->setText(QStringLiteral(" 5 "));
        w->cmndOK_Click();
    }
    EXPECT_EQ(TpEnsimmainenSivu(), std::optional<int>(5));
    {
        auto w = std::make_unique<formSivunumerot>();
        EXPECT_TRUE(w->optKylla->isChecked());
        w->cmndOK_Click();   // the first number left empty: pages from 0
    }
    // An empty first number is stored as 0, which differs from having no page numbers: the
    // optional holds a value.
    EXPECT_EQ(TpEnsimmainenSivu(), std::optional<int>(0));
    {
        auto w = std::make_unique<formRahaots>();
        w->optKylla->setChecked(true);
        w->cmndOK_Click();
    }
    EXPECT_EQ(fe_LueEkaRivi(RahaotsTiedosto()), QStringLiteral("kyllä"));
    EXPECT_TRUE(std::make_unique<formRahaots>()->optKylla->isChecked());
}

// Checks the parsing of the size by itself first, then the menu command that asks for it, stores
// it and applies it to the list.
TEST_F(TpAsetuksetTesti, TekstitulosteenKirjasinkoko)
{
    EXPECT_EQ(TabTulosteenFonttikoko(QStringLiteral("20")), std::optional<double>(20));
    EXPECT_EQ(TabTulosteenFonttikoko(QStringLiteral("1")), std::optional<double>(1));
    // The limits apply to fractions as well: 20,5 is over the top and 0,5 is under the bottom,
    // while 12,5 is accepted further down.
    for (const char* huono : {"20,5", "0,5", "", "abc", "21"})
        EXPECT_FALSE(TabTulosteenFonttikoko(QString::fromLatin1(huono))) << huono;
    SkriptatutVastaukset s;
    // The two inputs are taken in order, one for each click. The second is out of range, so both
    // the stored size and the list's font must stay at 12.5.
    s->Syota(QStringLiteral("12,5"), QStringLiteral("Syötä kirjasinkoko (1 - 20)"));
    s->Syota(QStringLiteral("0,5"));
    auto w = std::make_unique<formTabTuloste>();
    w->mnuFontti_Click();
    EXPECT_EQ(TallennettuRuutufontti(), 12.5);
    w->mnuFontti_Click();
    EXPECT_EQ(TallennettuRuutufontti(), 12.5);
    EXPECT_EQ(w->listTuloste->font().pointSizeF(), 12.5);
}

// With no headings file the window proposes the names of the periods. Once the file says
// "viimeksi", a new window selects the headings used last.
TEST_F(TpAsetuksetTesti, SaraotsikoidenLahde)
{
    EXPECT_TRUE(std::make_unique<formTpSaraOtsikot>()->optTilikaudenNimesta->isChecked());
    se_KirjoitaTiedosto(TpOtsikotTiedosto(), QStringLiteral("viimeksi"));
    EXPECT_TRUE(std::make_unique<formTpSaraOtsikot>()->optViimeksiKaytetyt->isChecked());
}

}  // namespace

namespace {

// Runs f on the heading window once it is shown (modally).
void KunNakyy(std::function<void(formTpOtsikot*)> f)
{
    // KysyTpTaseOtsikko blocks while its window is open, so the timer has to be running before
    // that call. It then fires inside the window's own event loop. It is made on the heap because
    // it outlives this function.
    auto* ajastin = new QTimer;
    ajastin->setInterval(10);
    // Both captures are copies, since the parameter f is gone by the time the timer fires.
    QObject::connect(ajastin, &QTimer::timeout, [ajastin, f] {
        auto* w = qobject_cast<formTpOtsikot*>(LadattuIkkuna(QStringLiteral("formTpOtsikot")));
        // The window may not be loaded or shown yet; returning leaves the timer running, and it
        // looks again after 10 ms.
        if (!w || !w->isVisible()) return;
        // Stopped before f runs, so that an event loop entered by f cannot call it a second time.
        // The timer is in the middle of its own signal here, hence deleteLater and not delete.
        ajastin->stop();
        ajastin->deleteLater();
        f(w);
    });
    ajastin->start();
}

// The balance sheet heading is asked in a window made for two headings, so one box is hidden for
// the question. The test checks which one is hidden in each order and that both are back
// afterwards.
TEST_F(TpAsetuksetTesti, TaseenOtsikkoYhdessaRuudussaJaIkkunaPalautuu)
{
    // Balance sheet first: the income statement's box carries the heading.
    se_KirjoitaTiedosto(TaseEnsinTiedosto(), QStringLiteral("chkTaseEnsin = 1"));
    QString otsikko;
    KunNakyy([](formTpOtsikot* w) {
        // isVisibleTo asks whether the box would show if the window did, so the same check also
        // works after the window has closed.
        EXPECT_FALSE(w->textTaseOtsikko->isVisibleTo(w));
        EXPECT_TRUE(w->textTslOtsikko->isVisibleTo(w));
        w->textTslOtsikko->setText(QStringLiteral("Avaava tase"));
        w->cmndOK->click();
    });
    EXPECT_TRUE(KysyTpTaseOtsikko(otsikko));
    EXPECT_EQ(otsikko, QStringLiteral("Avaava tase"));
    // The window is still loaded after OK and is only hidden, so its state can be examined. The
    // pointer also serves for the Cancel round below.
    auto* w = qobject_cast<formTpOtsikot*>(LadattuIkkuna(QStringLiteral("formTpOtsikot")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->textTaseOtsikko->isVisibleTo(w));
    // Cancel: false, and the window is whole again.
    se_KirjoitaTiedosto(TaseEnsinTiedosto(), QStringLiteral("chkTaseEnsin = 0"));
    KunNakyy([](formTpOtsikot* w) {
        EXPECT_FALSE(w->textTslOtsikko->isVisibleTo(w));
        w->cmndPeruuta->click();
    });
    EXPECT_FALSE(KysyTpTaseOtsikko(otsikko));
    EXPECT_TRUE(w->textTslOtsikko->isVisibleTo(w));
    // Unloaded by hand because closing it with either button leaves it loaded, and another test
    // could find it by name.
    Unload(w);
}

}  // namespace
