// The VAT batch run over recording actions registered under the real names.
#include "common/pulmavahti.h"
#include "tyvi_apu.h"

#include "common/lomaketila.h"
#include "common/tiedostot.h"
#include "platform/forms/ikkunat.h"
#include "vatreturn/frmALVnippu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/globals.h"
#include "platform/db/virhe.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/alvnippu.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// What each action saw when it ran.
struct Ajo {
    // The argument is kept exactly as passed, tabs included, since it carries the destination and
    // other values.
    QString nimi, argumentti;
    // Copies of the global flags, taken inside the action because they are back to 0 once the run
    // ends.
    int nippuAjo, eiKysymysta, lappuKpl;
    // The options as seen through the running batch; default values if no batch is running.
    KausiveroValinnat valinnat;
};

// Puts recorders in place of the batch's actions and loggers in place of its callbacks, so
// AjaAlvNippu() can run without printing or saving. The list ajot holds the details of each
// action, while tapahtumat holds the common order of actions and callbacks.
class NippuAjoTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* n : kAlvNippuToiminnot) nauhoita(QString::fromLatin1(n));
        // The check has an action of its own for the screen, used when tarkPaperille is false.
        // TearDown removes it separately as well.
        nauhoita(QStringLiteral("ALVtarkistusRuudulle"));
        kutsut.tallenna = [this] { tapahtumat << QStringLiteral("tallenna"); };
        kutsut.paivitaSaldot = [this] { tapahtumat << QStringLiteral("saldot"); };
        // The answer decides whether the run goes on: false ends it before the first action.
        kutsut.aloitaTulostus = [this] {
            tapahtumat << QStringLiteral("tulostin");
            return tulostinValittu;
        };
        kutsut.lopetaAsiakirja = [this] { tapahtumat << QStringLiteral("EndDoc"); };
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this fixture, so they must not stay registered after it
        // is gone.
        for (const char* n : kAlvNippuToiminnot) PoistaToiminto(QString::fromLatin1(n));
        PoistaToiminto(QStringLiteral("ALVtarkistusRuudulle"));
        Unload(QStringLiteral("formALVminne"));
        // The flags are back to 0 whatever the run did.
        EXPECT_EQ(gAlvNippuAjo, 0);
        // Checked after each test, so the cancelled and the failing runs must restore the flags
        // too.
        EXPECT_EQ(gEiTulostinKysymysta, 0);
        EXPECT_EQ(KaynnissaOlevaNippu(), nullptr);
    }
    void nauhoita(const QString& nimi)
    {
        AsetaToiminto(nimi, [this, nimi](const QString& arg) {
            // Throws before anything is recorded: a failing action leaves no trace in ajot or
            // tapahtumat.
            if (nimi == heittava) throw Virhe(5, QStringLiteral("kaatui"));
            // The flags are read at the moment of the call. The options are asked for only while a
            // batch is running.
            ajot.push_back({nimi, arg, gAlvNippuAjo, gEiTulostinKysymysta, gAlvNippuLappuKpl,
                            KaynnissaOlevaNippu() ? KaytettavatKausiveroValinnat() : KausiveroValinnat{}});
            tapahtumat << nimi;
        });
    }
    QStringList nimet() const
    {
        // Joins name and argument with a bar, so one list comparison covers order, copies and
        // arguments.
        QStringList l;
        for (const Ajo& a : ajot) l << a.nimi + QLatin1Char('|') + a.argumentti;
        return l;
    }

    AlvNippuKutsut kutsut;
    // Set to false to play a cancelled printer choice.
    bool tulostinValittu = true;
    // Name of the action that is to throw.
    QString heittava;
    std::vector<Ajo> ajot;
    QStringList tapahtumat;
};

// Nothing to paper, nothing ticked at all: no printer question.
TEST_F(NippuAjoTesti, MitaanEiValittu)
{
    EXPECT_TRUE(AjaAlvNippu(AlvNippuArvot{}, kutsut));
    // Saving and refreshing the balances belong to every run, even one with no action to perform.
    EXPECT_EQ(tapahtumat, (QStringList{"tallenna", "saldot"}));
}

// Everything ticked, two copies of each. The destinations not set here stay at their defaults,
// which the test below shows to be paper. Other tests take this and switch parts off.
AlvNippuArvot kaikkiPaperille()
{
    AlvNippuArvot a;
    a.jakso = 3;
    a.brutto = a.bruttoPaperille = a.euRak = a.euRakPaperille = a.alvLask = a.alvLaskPaperille = true;
    a.kausi = a.lappu = a.tark = a.brTark = a.kone = true;
    // Copy counts are text, as typed in the window's fields; AlvNippuKopiot() gives the rule for
    // reading them.
    a.bruttoKpl = a.euRakKpl = a.alvLaskKpl = a.kausiKpl = a.lappuKpl = a.tarkKpl = a.brTarkKpl = QStringLiteral("2");
    // Set beside the options, not in them, yet the actions must find it in their options: the run
    // carries it over.
    a.kirjausketju = true;
    a.tiedosto = QStringLiteral("/efile/firm2403.100");
    a.tiedostoVarmKop = QStringLiteral("alv2403.oma");
    a.valinnat.huojennus = true;
    a.valinnat.huojennusSyy = 2;
    a.valinnat.maksuperuste = true;
    a.valinnat.leikepoyta = true;
    a.valinnat.selain = true;
    return a;
}

TEST_F(NippuAjoTesti, KaikkiPaperilleKahtenaKappaleena)
{
    EXPECT_TRUE(AjaAlvNippu(kaikkiPaperille(), kutsut));
    // Copies are made by calling the action again. The slip is the exception: it runs once and
    // reads its count from gAlvNippuLappuKpl. The machine-readable return also runs once. The tabs
    // in "paperille\t3\t1" part the destination, the period 3 and the audit trail choice, 1 for
    // on.
    const QStringList odotettu = {
        "OikaiseBruttokirjaukset|paperille", "OikaiseBruttokirjaukset|paperille",
        "OikaiseYhteisohankinnat|paperille", "OikaiseYhteisohankinnat|paperille",
        "TeeALVlaskelmakirjaus2010|paperille", "TeeALVlaskelmakirjaus2010|paperille",
        "TeeALVlaskelma2010|paperille\t3\t1", "TeeALVlaskelma2010|paperille\t3\t1",
        "MaksulappuVerotilillePaivakirjasta|",
        "ALVtarkistusPaperille|", "ALVtarkistusPaperille|",
        "ALVbruttokirjaustenTarkistustuloste|paperi", "ALVbruttokirjaustenTarkistustuloste|paperi",
        QString::fromUtf8("alvKonekielinenKausiveroilmoitus2010|tästä päiväkirjasta\tnippu")};
    EXPECT_EQ(nimet(), odotettu);
    // One printer question before everything; the check ends each copy as a document of its own.
    EXPECT_EQ(tapahtumat.mid(0, 3), (QStringList{"tallenna", "saldot", "tulostin"}));
    EXPECT_EQ(tapahtumat.count(QStringLiteral("tulostin")), 1);
    // Three callbacks, four actions run twice and one slip make 3 + 8 + 1 = 12 events, so the
    // check starts at index 12.
    EXPECT_EQ(tapahtumat.mid(12, 4), (QStringList{"ALVtarkistusPaperille", "EndDoc", "ALVtarkistusPaperille", "EndDoc"}));
    for (const Ajo& a : ajot) {
        EXPECT_EQ(a.nippuAjo, -1) << a.nimi.toStdString();
        // The printer was already chosen for the whole batch, so no action may ask again.
        EXPECT_EQ(a.eiKysymysta, -1) << a.nimi.toStdString();
    }
    // Indexes 0 to 7 are the four doubled actions, so 8 is the slip.
    EXPECT_EQ(ajot[8].lappuKpl, 2);
    // The returns read the batch's options, not the destination dialog's.
    const KausiveroValinnat& v = ajot.back().valinnat;
    EXPECT_TRUE(v.huojennus && v.maksuperuste && v.leikepoyta && v.selain && v.kirjausketju);
    EXPECT_EQ(v.huojennusSyy, 2);
}

TEST_F(NippuAjoTesti, KohteetJaKertaluonteisetToimet)
{
    AlvNippuArvot a = kaikkiPaperille();
    // The copy counts are still "2", but each action runs once here: copies apply to paper only.
    a.bruttoPaperille = a.euRakPaperille = a.alvLaskPaperille = false;
    a.kausiKohde = QStringLiteral("levylle");
    a.tarkPaperille = false;
    a.brTarkKohde = QStringLiteral("leikeTab");
    a.kone = a.lappu = false;
    // Two digits and the audit trail off give the argument "levylle\t12\t0".
    a.jakso = 12;
    a.kirjausketju = false;
    EXPECT_TRUE(AjaAlvNippu(a, kutsut));
    EXPECT_EQ(nimet(), (QStringList{"OikaiseBruttokirjaukset|ei paperille", "OikaiseYhteisohankinnat|ei paperille",
                                    "TeeALVlaskelmakirjaus2010|ei paperille", "TeeALVlaskelma2010|levylle\t12\t0",
                                    "ALVtarkistusRuudulle|", "ALVbruttokirjaustenTarkistustuloste|leikeTab"}));
    EXPECT_FALSE(tapahtumat.contains(QStringLiteral("EndDoc")));
    // Nothing goes to paper: the printer is not asked, and a job an action
    // still starts would ask for itself.
    EXPECT_FALSE(tapahtumat.contains(QStringLiteral("tulostin")));
    // With 0 an action that opens a print job gets the normal question.
    for (const Ajo& x : ajot) EXPECT_EQ(x.eiKysymysta, 0) << x.nimi.toStdString();

    // Any one printout ticked brings the question back, once.
    AlvNippuArvot yksi;
    yksi.kausi = true;
    yksi.tark = true;
    // The check goes to the screen, so the destination of the return alone decides whether the
    // printer is needed.
    yksi.tarkPaperille = false;
    for (const char* kohde : {"paperille", "levylle"}) {
        // Emptied for each pass; otherwise the question of the paper pass would be counted again
        // in the file pass.
        tapahtumat.clear();
        yksi.kausiKohde = QString::fromLatin1(kohde);
        EXPECT_TRUE(AjaAlvNippu(yksi, kutsut));
        // The first letter tells the passes apart: "paperille" expects one question, "levylle"
        // none.
        EXPECT_EQ(tapahtumat.count(QStringLiteral("tulostin")), kohde[0] == 'p' ? 1 : 0) << kohde;
    }
}

TEST_F(NippuAjoTesti, TulostinvalintaPeruttu)
{
    tulostinValittu = false;
    // The cancel comes after the save and the balances, so these two are done although the run
    // returns false.
    EXPECT_FALSE(AjaAlvNippu(kaikkiPaperille(), kutsut));
    EXPECT_TRUE(ajot.empty());
    EXPECT_EQ(tapahtumat, (QStringList{"tallenna", "saldot", "tulostin"}));
}

TEST_F(NippuAjoTesti, KaatuvaToimintoLopettaaAjon)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    // The slip is the ninth call, after four actions of two copies each, which is why eight runs
    // are recorded below.
    heittava = QStringLiteral("MaksulappuVerotilillePaivakirjasta");
    // The exception does not reach the caller: it is reported once and the run returns false.
    EXPECT_FALSE(AjaAlvNippu(kaikkiPaperille(), kutsut));
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     5912")));
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("frmALVnippu")));
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("cmdOK_Click")));
    // What ran before stays; nothing after the failure runs.
    EXPECT_EQ(ajot.size(), 8u);
    EXPECT_EQ(ajot.back().nimi, QStringLiteral("TeeALVlaskelma2010"));
}

TEST_F(NippuAjoTesti, RekisteroimatonToimintoEiOleHiljainenOhitus)
{
    TilapainenJuuri juuri;
    PulmaVahti vahti;
    // Taken away after SetUp has registered it, so the batch meets a name with no action behind
    // it.
    PoistaToiminto(QStringLiteral("ALVbruttokirjaustenTarkistustuloste"));
    AlvNippuArvot a;
    // The second action is registered and would run after the first. The empty ajot shows that the
    // run stopped at the missing one.
    a.brTark = a.kone = true;
    EXPECT_FALSE(AjaAlvNippu(a, kutsut));
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("ALVbruttokirjaustenTarkistustuloste")));
    EXPECT_TRUE(ajot.empty());
}

TEST(NippuKopiot, LuvunAlkuPyoristettyna)
{
    // The number at the start of the text counts, rounded with halves going up, and the result is
    // at least 1. So "2.5" gives 3, " 4kpl" gives 4, and "0.4" rounds to 0 and is raised to 1.
    // Text without a number gives 1, and so does 99999999999, which does not fit in an int.
    const std::pair<const char*, int> tapaukset[] = {{"0", 1},  {"-3", 1},  {"abc", 1}, {"", 1},     {"2.6", 3},
                                                     {"2.5", 3}, {"2", 2},  {" 4kpl", 4}, {"1.4", 1}, {"0.4", 1},
                                                     {"99999999999", 1}};
    for (const auto& [teksti, n] : tapaukset) EXPECT_EQ(AlvNippuKopiot(QString::fromUtf8(teksti)), n) << teksti;
}

TEST(NippuNimet, Ehdotukset)
{
    // The folder of the old name stays. The file name is built anew from the first four letters of
    // the company name, then year and month in two digits each: "firma", 2024 and 3 give firm2403.
    AlvNippuNimet n = AlvNippuTiedostonimet(QStringLiteral("/efile/abcd2401.100"), QStringLiteral("firma"), 2024, 3,
                                           QStringLiteral("/home/k"));
    EXPECT_EQ(n.tiedosto, QStringLiteral("/efile/firm2403.100"));
    EXPECT_EQ(n.varmKop, QStringLiteral("alv2403.oma"));
    // With no old name the folder is ilmoitin under the home folder, and the slash already at its
    // end is not doubled. A name shorter than four letters is used whole, and 2009 keeps its zero:
    // Oy0911.
    n = AlvNippuTiedostonimet(QString(), QStringLiteral("Oy"), 2009, 11, QStringLiteral("/home/k/"));
    EXPECT_EQ(n.tiedosto, QStringLiteral("/home/k/ilmoitin/Oy0911.100"));
    EXPECT_EQ(n.varmKop, QStringLiteral("alv0911.oma"));
}

class NippuIkkunaTesti : public TyviTesti {
protected:
    void TearDown() override
    {
        // The window goes before the actions it looks up are removed.
        Unload(QStringLiteral("frmALVnippu"));
        for (const char* n : kAlvNippuToiminnot) PoistaToiminto(QString::fromLatin1(n));
        TyviTesti::TearDown();
    }
};

TEST_F(NippuIkkunaTesti, LatausPalauttaaJaEhdottaa)
{
    // The proposed names (2503) and the period 3 further down follow from the date of this row.
    Kirjaa("3010", false, 100);  // last row 31.3.2025
    for (const char* n : kAlvNippuToiminnot)
        if (QString::fromLatin1(n) != QStringLiteral("MaksulappuVerotilillePaivakirjasta"))
            AsetaToiminto(QString::fromLatin1(n), [](const QString&) {});
    {
        // Holds the previous file name, from which the window takes the folder but not the name.
        QFile f(gTyoKansio + QStringLiteral("tyvialv.oma"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((gTyoKansio + QStringLiteral("efile/abcd2401.100\r\n")).toUtf8());
    }
    {
        // The saved state: the return and the slip ticked, a quarter, a relief reason.
        frmALVnippu w;
        w.chkKausi->setChecked(true);
        w.optKausiLevylle->setChecked(true);
        // Saves the slip as enabled and ticked, so the load has a state it must override.
        w.chkLappu->setEnabled(true);
        w.chkLappu->setChecked(true);
        w.optVuosineljannes->setChecked(true);
        w.chkALValarajahuojennus->setChecked(true);
        w.cboALValarajahuojennus->setCurrentIndex(2);
        // This name must lose to the proposal based on tyvialv.oma.
        w.txtTiedosto->setText(QStringLiteral("/vanha/nimi.100"));
        ASSERT_TRUE(se_TallennaFormi(AlvNippuTiedosto(), &w));
    }
    frmALVnippu w;
    EXPECT_TRUE(w.chkKausi->isChecked());
    // A frame shows only when its action is ticked; the check below was left unticked.
    EXPECT_FALSE(w.fraKausi->isHidden());
    EXPECT_TRUE(w.fraTark->isHidden());
    EXPECT_TRUE(w.optKausiLevylle->isChecked());
    EXPECT_TRUE(w.optVuosineljannes->isChecked());
    // The slip's routine is not in this program: unticked and greyed.
    EXPECT_FALSE(w.chkLappu->isChecked());
    EXPECT_FALSE(w.chkLappu->isEnabled());
    // The reason list starts over; the file names are proposed afresh.
    EXPECT_TRUE(w.cboALValarajahuojennus->isEnabled());
    EXPECT_EQ(w.cboALValarajahuojennus->currentIndex(), 0);
    EXPECT_EQ(w.cboALValarajahuojennus->count(), 5);
    EXPECT_EQ(w.txtTiedostoVarmKop->text(), QStringLiteral("alv2503.oma"));
    // Same rule as in AlvNippuTiedostonimet(): the old folder, four letters of the company
    // folder's name, year and month.
    EXPECT_EQ(w.txtTiedosto->text(), gTyoKansio + QStringLiteral("efile/") + fe_PaljasTiedosto(gYritysKansio).left(4) +
                                         QStringLiteral("2503.100"));
    const AlvNippuArvot a = w.Arvot();
    EXPECT_EQ(a.jakso, 3);
    EXPECT_EQ(a.kausiKohde, QStringLiteral("levylle"));
    EXPECT_TRUE(a.valinnat.huojennus);
    // The relief tick survives the load, but its reason must be chosen again, so the options carry
    // 0.
    EXPECT_EQ(a.valinnat.huojennusSyy, 0);
}

// Ticking an action shows its choices without moving anything: the rows
// below stay where they were (a second click lands on the box aimed at),
// each shown frame gets its full height (the copies box is no flat line),
// and the window fits a 1024 × 768 screen.
TEST_F(NippuIkkunaTesti, RastiEiSiirraRiveja)
{
    Kirjaa("3010", false, 100);
    // All actions are registered, because click() does nothing on a greyed box.
    for (const char* n : kAlvNippuToiminnot) AsetaToiminto(QString::fromLatin1(n), [](const QString&) {});
    frmALVnippu w;
    w.show();
    // The layout settles only when events are handled; positions read earlier would not be the
    // final ones.
    QApplication::processEvents();
    EXPECT_LE(w.height(), 768 - 40);
    EXPECT_TRUE(w.cmdOK->isVisible());
    const std::vector<QWidget*> alla = {w.chkEUrak, w.chkALVlask, w.chkKausi, w.chkLappu, w.chkTark, w.chkBrTark,
                                        w.chkKone, w.chkKirjausketju, w.chkALValarajahuojennus, w.cmdOK};
    auto paikat = [&] {
        std::vector<QPoint> p;
        // Taken in window coordinates, since pos() is relative to the parent and would miss a
        // frame that moves with its contents.
        for (QWidget* x : alla) p.push_back(x->mapTo(&w, QPoint(0, 0)));
        return p;
    };
    const std::vector<QPoint> alku = paikat();
    for (QCheckBox* c : {w.chkBrutto, w.chkKausi, w.chkTark, w.chkBrTark, w.chkKone}) {
        SCOPED_TRACE(c->objectName().toStdString());
        c->click();
        QApplication::processEvents();
        EXPECT_TRUE(paikat() == alku);
    }
    // The actions of these fields were ticked above, so their frames are open now.
    for (QLineEdit* e : {w.txtKausiKpl, w.txtTarkKpl, w.txtBrTarkKpl}) {
        EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
        EXPECT_GE(e->height(), e->minimumSizeHint().height()) << e->objectName().toStdString();
    }
    // A second click unticks them all: hiding the frames must not move the rows either.
    for (QCheckBox* c : {w.chkBrutto, w.chkKausi, w.chkTark, w.chkBrTark, w.chkKone}) c->click();
    QApplication::processEvents();
    EXPECT_TRUE(paikat() == alku);
}

}  // namespace
