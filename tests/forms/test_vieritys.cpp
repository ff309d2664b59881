// Long windows in a scroll area: the controls keep their listing and their
// shown/hidden state, and the window fits a laptop screen.
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vieritys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A dialog of `rivit` rows of text boxes (a control array), a frame with a
// check box in it, a check box the window hides, and an OK button.
class frmPitka : public Lomake {
public:
    explicit frmPitka(int rivit)
    {
        setObjectName("frmPitka");
        auto* a = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        for (int i = 0; i < rivit; ++i) {
            auto* t = new QLineEdit(this);
            t->setObjectName("txtRivi");
            AsetaKontrollinIndeksi(t, i);
            t->setMinimumHeight(30);
            g->addWidget(t, i, 0);
            kentat.push_back(t);
        }
        a->addLayout(g);
        kehys = new QGroupBox("Kehys", this);
        kehys->setObjectName("fraKehys");
        auto* kv = new QVBoxLayout(kehys);
        chkKehyksessa = new QCheckBox("Kehyksessä", kehys);
        chkKehyksessa->setObjectName("chkKehyksessa");
        kv->addWidget(chkKehyksessa);
        a->addWidget(kehys);
        chkPiilossa = new QCheckBox("Piilossa", this);
        chkPiilossa->setObjectName("chkPiilossa");
        chkPiilossa->setVisible(false);
        a->addWidget(chkPiilossa);
        cmdOK = new QPushButton("&OK", this);
        cmdOK->setObjectName("cmdOK");
        a->addWidget(cmdOK);
    }
    std::vector<QLineEdit*> kentat;
    QGroupBox* kehys;
    QCheckBox* chkKehyksessa;
    QCheckBox* chkPiilossa;
    QPushButton* cmdOK;
};

QStringList Listaus(QWidget* w)
{
    QStringList t;
    for (const KontrolliTieto& k : Kontrollit(w)) t << KontrollinNimi(k.olio) + ':' + QString::number(int(k.laji));
    return t;
}

bool Mahtuu(QSize s) { return s.width() <= 1340 && s.height() <= 740; }

TEST(Vieritys, PitkaIkkunaMahtuuJaKontrollitSailyvat)
{
    frmPitka w(40);
    const QStringList ennen = Listaus(&w);
    ASSERT_FALSE(Mahtuu(w.sizeHint()));
    ASSERT_FALSE(Mahtuu(w.minimumSizeHint()));

    QWidget* sisalto = VieritettavaSisalto(&w);
    ASSERT_NE(sisalto, nullptr);
    // Same controls, same order, same kinds; found by name as before.
    EXPECT_EQ(Listaus(&w), ennen);
    EXPECT_EQ(KontrolliOlio(&w, "txtRivi", 39), w.kentat[39]);
    EXPECT_EQ(KontrolliTaulukko(&w, "txtRivi").size(), 40);
    EXPECT_EQ(w.kentat[0]->window(), &w);

    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(Mahtuu(w.size()));
    EXPECT_TRUE(Mahtuu(w.minimumSizeHint()));
    // The window's own choices of shown and hidden stay.
    EXPECT_TRUE(w.kentat[0]->isVisible());
    EXPECT_TRUE(w.chkKehyksessa->isVisible());
    EXPECT_TRUE(w.cmdOK->isVisible());
    EXPECT_FALSE(w.chkPiilossa->isVisible());

    // The last control is reached by scrolling.
    auto* runko = w.findChild<VierittyvaRunko*>();
    ASSERT_NE(runko, nullptr);
    EXPECT_TRUE(w.cmdOK->visibleRegion().isEmpty());
    runko->ensureWidgetVisible(w.cmdOK);
    QApplication::processEvents();
    EXPECT_FALSE(w.cmdOK->visibleRegion().isEmpty());
}

TEST(Vieritys, LyhytIkkunaSaaSisaltonsaKoon)
{
    frmPitka w(3);
    const QSize tarve = w.sizeHint();
    VieritettavaSisalto(&w);
    w.show();
    QApplication::processEvents();
    // Nothing to scroll: the window is as big as its contents.
    EXPECT_GE(w.width(), tarve.width());
    EXPECT_GE(w.height(), tarve.height());
    EXPECT_FALSE(w.kentat[2]->visibleRegion().isEmpty());
    EXPECT_FALSE(w.cmdOK->visibleRegion().isEmpty());
}

TEST(Vieritys, IkkunanOmaKokoRajataanNaytolle)
{
    frmPitka w(3);
    w.resize(1900, 1000);
    VieritettavaSisalto(&w);
    EXPECT_TRUE(Mahtuu(w.size()));
    EXPECT_EQ(NaytolleMahtuva(&w, {200, 100}), QSize(200, 100));
    EXPECT_TRUE(Mahtuu(NaytolleMahtuva(&w, {1908, 978})));
}

// Contents that wrap their text: the window opens no wider than the screen
// and as tall as the wrapped contents, which need no bar either way.
TEST(Vieritys, RivittyvaSisaltoEiVieriSivuttain)
{
    Lomake w;
    auto* a = new QVBoxLayout(&w);
    // Three columns of text side by side, each as wide as a wrapping label
    // likes: wider than the screen together.
    auto* rivi = new QHBoxLayout;
    QLabel* teksti = nullptr;
    for (int i = 0; i < 3; ++i) {
        teksti = new QLabel(QString(QStringLiteral("Pitkä selite, joka rivittyy ikkunan leveyteen. ")).repeated(6), &w);
        teksti->setWordWrap(true);
        rivi->addWidget(teksti);
    }
    a->addLayout(rivi);
    VieritettavaSisalto(&w);
    w.show();
    QApplication::processEvents();
    auto* runko = w.findChild<VierittyvaRunko*>();
    ASSERT_NE(runko, nullptr);
    EXPECT_LE(w.width(), NaytollaTilaa(&w).width());
    EXPECT_FALSE(runko->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(runko->verticalScrollBar()->isVisible());
    EXPECT_LE(runko->widget()->height(), runko->viewport()->height());
    EXPECT_FALSE(teksti->visibleRegion().isEmpty());
}

}  // namespace
