// A window's controls: names, control-array indexes and kinds in creation
// order, and the captions and texts that form state and translation use.
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace {

using L = KontrolliLaji;

// A stand-in for a bound grid: its own inner widgets must not be listed.
class Ruudukko : public QWidget {
public:
    explicit Ruudukko(QWidget* p) : QWidget(p)
    {
        // The class has no Q_OBJECT, so Qt's meta-object calls it a plain QWidget; apart from its
        // name, this dynamic property is what marks it as a grid at run time.
        setProperty("Ruudukko", true);
        auto* sisa = new QTableView(this);
        // The inner view needs a name here: being unnamed could by itself keep it off the list.
        // With a name, only its place inside the grid keeps it out, and listing it would give 17
        // controls instead of 16.
        sisa->setObjectName("sisainenNakyma");
    }
};

// A window like the program's: a menu, a label, a text-box array, a
// multi-line box, a frame with option buttons, a combo, 3D controls, a grid.
struct Ikkuna {
    // Owns the window and, through Qt's parent links, what is built in it. Pointers the tests look
    // up are borrowed and die with the Ikkuna, and each test builds its own, so changes do not
    // carry over.
    std::unique_ptr<Tyoikkuna> w = std::make_unique<Tyoikkuna>();
    // The order of the calls is the order the listing test expects, so a control added or moved
    // here must be added or moved in that table too.
    Ikkuna()
    {
        w->setObjectName("frmKoe");
        QMenu* menu = w->Valikkorivi()->addMenu("&Tiedosto");
        menu->setObjectName("menuTiedosto");
        menu->addAction("&Lopeta")->setObjectName("menuTiedostoLopeta");
        menu->addSeparator();  // unnamed: not a control
        LuoKontrolli<QLabel>(w.get(), "lblOhje")->setText("Ohje");
        // The indexes have gaps and are out of order so that creation order (0, 13, 2) differs
        // from index order (0, 2, 13); the listing follows the first and KontrolliTaulukko the
        // second.
        for (int i : {0, 13, 2})
            LuoKontrolli<QLineEdit>(w.get(), "txtTieto", i);
        LuoKontrolli<QPlainTextEdit>(w.get(), "txtMuistio");
        auto* kehys = LuoKontrolli<SSFrame>(w.get(), "fraValinta");
        // One control array holds two classes: both members count as option buttons, but only the
        // SSOption is listed as three-dimensional.
        LuoKontrolli<QRadioButton>(kehys, "optKuukausi", 0)->setText("Kuukausi");
        LuoKontrolli<SSOption>(kehys, "optKuukausi", 1)->setText("Vuosi");
        auto* sailio = new QWidget(w.get());  // unnamed container: its controls are listed
        auto* combo = LuoKontrolli<QComboBox>(sailio, "combLaji");
        combo->addItems({"A", "B"});
        AsetaComboTyyli(combo, vbComboDropdownList);
        LuoKontrolli<SSCheck>(w.get(), "chkSelitepakko");
        LuoKontrolli<QListWidget>(w.get(), "lstNimi");
        auto* paneeli = LuoKontrolli<SSPanel>(w.get(), "panlDebettili");
        LuoKontrolli<QPushButton>(paneeli, "cmdOK")->setText("&OK");
        LuoKontrolli<Ruudukko>(w.get(), "gridPaivakirja");
    }
};

TEST(Kontrollit, LuetellaanLuontijarjestyksessaNimineenIndekseineenJaLajeineen)
{
    Ikkuna ik;
    // An array member's full name carries its index in parentheses, as in txtTieto(13); a control
    // outside an array has the bare name.
    const struct {
        const char* nimi;
        L laji;
        bool kolmiulotteinen;
    } odotetut[] = {
        {"menuTiedosto", L::Valikko, false},      {"menuTiedostoLopeta", L::Valikko, false},
        {"lblOhje", L::Otsikko, false},           {"txtTieto(0)", L::Tekstikentta, false},
        {"txtTieto(13)", L::Tekstikentta, false}, {"txtTieto(2)", L::Tekstikentta, false},
        {"txtMuistio", L::MonirivinenTeksti, false}, {"fraValinta", L::Kehys, true},
        {"optKuukausi(0)", L::Valintanappi, false}, {"optKuukausi(1)", L::Valintanappi, true},
        {"combLaji", L::Yhdistelmaruutu, false},  {"chkSelitepakko", L::Valintaruutu, true},
        {"lstNimi", L::Luetteloruutu, false},     {"panlDebettili", L::Paneeli, true},
        {"cmdOK", L::Painike, false},             {"gridPaivakirja", L::Ruudukko, false},
    };
    const QList<KontrolliTieto> k = Kontrollit(ik.w.get());
    // Must stop the test on a mismatch, because the loop indexes both sequences by the same
    // position.
    ASSERT_EQ(k.size(), std::size(odotetut));
    for (int i = 0; i < k.size(); ++i) {
        SCOPED_TRACE(odotetut[i].nimi);
        EXPECT_EQ(KontrollinNimi(k[i].olio), odotetut[i].nimi);
        EXPECT_EQ(k[i].laji, odotetut[i].laji);
        EXPECT_EQ(k[i].kolmiulotteinen, odotetut[i].kolmiulotteinen);
    }
    // Counting from 0, the two menus and the label take places 0 to 2 and the text boxes 3 to 5,
    // so k[4] is the one with index 13. The name field leaves the index out, and -1 means the
    // control belongs to no array.
    EXPECT_EQ(k[4].nimi, "txtTieto");
    EXPECT_EQ(k[4].indeksi, 13);
    EXPECT_EQ(k[2].indeksi, -1);
}

TEST(Kontrollit, HakuNimellaJaIndeksilla)
{
    Ikkuna ik;
    // The name is matched without regard to case.
    auto* t13 = Kontrolli<QLineEdit>(ik.w.get(), "TXTTIETO", 13);
    ASSERT_NE(t13, nullptr);
    EXPECT_EQ(KontrollinIndeksi(t13), 13);
    EXPECT_EQ(Kontrolli<QLineEdit>(ik.w.get(), "txtTieto"), nullptr);  // the array has no member without index
    EXPECT_EQ(Kontrolli<QLineEdit>(ik.w.get(), "txtTieto", 5), nullptr);
    EXPECT_EQ(Kontrolli<QComboBox>(ik.w.get(), "lblOhje"), nullptr);  // wrong kind
    // Menu items are found by the same lookup although a QAction is no widget.
    EXPECT_NE(Kontrolli<QAction>(ik.w.get(), "menuTiedostoLopeta"), nullptr);
    const QList<QObject*> taulukko = KontrolliTaulukko(ik.w.get(), "txtTieto");
    ASSERT_EQ(taulukko.size(), 3);
    EXPECT_EQ(KontrollinIndeksi(taulukko[0]), 0);
    EXPECT_EQ(KontrollinIndeksi(taulukko[1]), 2);
    EXPECT_EQ(taulukko[2], t13);
}

TEST(Kontrollit, KuvatekstitJaTekstit)
{
    Ikkuna ik;
    QObject* w = ik.w.get();
    // The flag tells an empty caption from a missing one: panlDebettili and txtMuistio both give
    // an empty string, but only the panel has a caption.
    const struct {
        const char* nimi;
        int indeksi;
        bool onCaption;
        const char* caption;
    } kuvatekstit[] = {
        {"menuTiedosto", -1, true, "&Tiedosto"}, {"menuTiedostoLopeta", -1, true, "&Lopeta"},
        {"lblOhje", -1, true, "Ohje"},           {"optKuukausi", 1, true, "Vuosi"},
        {"panlDebettili", -1, true, ""},         {"cmdOK", -1, true, "&OK"},
        {"txtMuistio", -1, false, ""},           {"gridPaivakirja", -1, false, ""},
    };
    for (const auto& t : kuvatekstit) {
        SCOPED_TRACE(t.nimi);
        QObject* k = KontrolliOlio(w, t.nimi, t.indeksi);
        ASSERT_NE(k, nullptr);
        // Starts as the opposite of the expected answer, so Caption has to write the flag in both
        // cases to pass.
        bool on = !t.onCaption;
        EXPECT_EQ(Caption(k, &on), t.caption);
        EXPECT_EQ(on, t.onCaption);
        EXPECT_EQ(AsetaCaption(k, "Uusi"), t.onCaption);
        if (t.onCaption) {
            EXPECT_EQ(Caption(k), "Uusi");
        }
    }

    // A drop-down list keeps its choice when the text is not among its items.
    auto* combo = Kontrolli<QComboBox>(w, "combLaji");
    EXPECT_EQ(ComboTyyli(combo), vbComboDropdownList);
    EXPECT_TRUE(AsetaTeksti(combo, "B"));
    // The result tells that the control has a text, not that the value was taken: "X" is not among
    // A and B, yet the call returns true and "B" stays.
    EXPECT_TRUE(AsetaTeksti(combo, "X"));
    EXPECT_EQ(Teksti(combo), "B");
    // In the simple style the same "X" is accepted, since the text need not be one of the items.
    AsetaComboTyyli(combo, vbComboSimple);
    EXPECT_EQ(ComboTyyli(combo), vbComboSimple);
    AsetaTeksti(combo, "X");
    EXPECT_EQ(Teksti(combo), "X");

    auto* lista = Kontrolli<QListWidget>(w, "lstNimi");
    lista->addItems({"tp_a", "tp_b"});
    bool on = false;
    // No row is chosen yet, so the text is empty, while the flag still says that a list has one.
    EXPECT_EQ(Teksti(lista, &on), "");
    EXPECT_TRUE(on);
    AsetaTeksti(lista, "tp_b");
    EXPECT_EQ(Teksti(lista), "tp_b");

    AsetaTeksti(KontrolliOlio(w, "txtMuistio"), "rivi 1\nrivi 2");
    EXPECT_EQ(Teksti(KontrolliOlio(w, "txtMuistio")), "rivi 1\nrivi 2");
    // A label has a caption but no text, so the setter refuses it.
    EXPECT_FALSE(AsetaTeksti(KontrolliOlio(w, "lblOhje"), "x"));
}

TEST(Kontrollit, ValintaruudunKolmeTilaaJaOptioryhma)
{
    Ikkuna ik;
    auto* chk = Kontrolli<QCheckBox>(ik.w.get(), "chkSelitepakko");
    // Zero comes last so that it is reached from another state and not merely found on an
    // untouched box.
    for (int arvo : {1, 2, 0}) {
        AsetaCheckArvo(chk, arvo);
        EXPECT_EQ(CheckArvo(chk), arvo);
    }

    QWidget* kehys = Kontrolli<QWidget>(ik.w.get(), "fraValinta");
    // The group is fetched once and followed through all the later changes; ValittuOptio gives the
    // index of the checked button, or -1 when none is.
    QButtonGroup* ryhma = Optioryhma(kehys);
    EXPECT_EQ(ValittuOptio(ryhma), -1);
    // The SSOption is found through its base class QRadioButton.
    Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 1)->setChecked(true);
    EXPECT_EQ(ValittuOptio(ryhma), 1);
    Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 0)->setChecked(true);
    EXPECT_EQ(ValittuOptio(ryhma), 0);
    EXPECT_FALSE(Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 1)->isChecked());

    // Clearing the checked button of the exclusive group leaves none checked,
    // and the group stays exclusive.
    AsetaValintanappi(Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 0), false);
    // A plain setChecked(false) would not do this, because an exclusive QButtonGroup keeps its
    // checked button checked.
    EXPECT_EQ(ValittuOptio(ryhma), -1);
    EXPECT_TRUE(ryhma->exclusive());
    // Checking 1 and then 0 must leave only 0, which shows that exclusion still works after the
    // clearing.
    AsetaValintanappi(Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 1), true);
    AsetaValintanappi(Kontrolli<QRadioButton>(ik.w.get(), "optKuukausi", 0), true);
    EXPECT_EQ(ValittuOptio(ryhma), 0);
}

TEST(Kontrollit, Tag)
{
    Ikkuna ik;
    QObject* t = KontrolliOlio(ik.w.get(), "txtTieto", 13);
    // A tag that was never set reads as empty.
    EXPECT_EQ(KontrollinTag(t), "");
    AsetaKontrollinTag(t, "Yritys");
    EXPECT_EQ(KontrollinTag(t), "Yritys");
}

}  // namespace
