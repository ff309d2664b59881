// The month-end run over stand-in printouts registered by name: order and
// collation, the frame check, the VAT steps, the cover sheet, the flags put
// back on every way out, the facts saved, and the window's showing.
#include "alv2_apu.h"

#include "common/lomaketila.h"
#include "journal/tilinavaus.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "vat/formKuunvaihdeajo.h"
#include "vat/kuunvaihdeajo.h"
#include "vat/negalv.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>

namespace {

// Drives the month-end print run with recording functions registered under the printout names, so
// that order, flags and pages can be compared without real reports. A called function logs its
// name to kutsut and the flags it sees to liput, and a printout also writes one line, which
// tallennin keeps with its page. The tests fill the choices through Valinnat or through the
// window's fields, start the run, and then read those logs and the saved settings. The functions
// are registered by name and point back to the fixture, so SetUp must register them before a run
// and TearDown must remove them.
const char* const kVaiheet[] = {"KVesiBrutto", "KVesiYhteiso", "KVesiLaskelma", "PoimiYritystenTiedotTpVert"};

class KuunvaihdeajoTesti : public Alv2Testi {
protected:
    void SetUp() override
    {
        Alv2Testi::SetUp();
        // The row's date matters: the job name test expects 2024-03 from it. A change here has to
        // be made there too.
        Kirjaa("3010", false, 124.00, QStringLiteral("15.3.2024"));
        for (const KvTuloste& t : KvTulosteet()) Rekisteroi(QString::fromLatin1(t.toiminto));
        for (const char* n : kVaiheet) Rekisteroi(QString::fromLatin1(n));
    }
    // The registered functions hold a bare pointer to this fixture, so they have to go before it
    // is destroyed. gKvRunko is emptied because a run with the percentage printout leaves the
    // frame path in it.
    void TearDown() override
    {
        for (const KvTuloste& t : KvTulosteet()) PoistaToiminto(QString::fromLatin1(t.toiminto));
        for (const char* n : kVaiheet) PoistaToiminto(QString::fromLatin1(n));
        gKvRunko.clear();
        Alv2Testi::TearDown();
    }
    // A stand-in prints one line naming itself and logs the flags it saw.
    void Rekisteroi(const QString& nimi)
    {
        // nimi is captured by value because the function is called long after Rekisteroi has
        // returned.
        AsetaToiminto(nimi, [this, nimi](const QString& arg) {
            // An argument is logged in brackets after the name, as in "KVesiLaskelma(ei)"; without
            // one the name stands alone.
            kutsut << nimi + (arg.isEmpty() ? QString() : QLatin1Char('(') + arg + QLatin1Char(')'));
            // The flags are written down during the call, since the run has put them back by the
            // time a test could look. An entry reads for example "TulostaPaakirjaPaperille kv=-1
            // eik=-1".
            liput << QStringLiteral("%1 kv=%2 eik=%3").arg(nimi).arg(gKuunvaihdeajo).arg(gEiTulostinKysymysta);
            // The period choice answers through gPeruttu, where -1 means cancelled and 0 means go
            // on. It prints nothing, so it returns before the printer lines.
            if (nimi == QLatin1String("PoimiYritystenTiedotTpVert")) {
                gPeruttu = vertailuPeruttu ? -1 : 0;
                return;
            }
            // The KVesi checks leave no page. KVajonBrutto and KVajonLaskelma do not match this
            // prefix and print like the other printouts.
            if (nimi.startsWith(QLatin1String("KVesi"))) return;
            // The failure comes after the logging, so a failing printout is found in kutsut but
            // has no line on paper.
            if (nimi == kaatuva) throw Virhe(3021, QStringLiteral("Tulostus kaatui"));
            Printer().CurrentX = 2;
            Printer().Print(QStringLiteral("Tuloste ") + nimi);
        });
    }
    // Copies by index, every order its index + 1.
    static KuunvaihdeajonValinnat Valinnat(std::initializer_list<std::pair<int, const char*>> kpl)
    {
        KuunvaihdeajonValinnat v;
        // The starting order is the index order: printout 0 gets "1", printout 1 gets "2" and so
        // on. A test then overwrites just the orders it is about.
        for (int i = 0; i < kKvTulosteita; ++i) v.jarjestys[static_cast<size_t>(i)] = QString::number(i + 1);
        // The copies are text, as in the window's fields, so a test can also give " 1" with a
        // blank. Printouts not listed keep their empty default and are not printed.
        for (const auto& [i, k] : kpl) v.kappaleet[static_cast<size_t>(i)] = QString::fromLatin1(k);
        v.otsikko = QStringLiteral("tammikuu");
        return v;
    }
    // The printouts run, in order (the VAT checks and the period choice left out).
    QStringList Tulosteet() const
    {
        // KVajonBrutto and KVajonLaskelma would stay in this list, as they match neither prefix. A
        // test that cares about the checks compares kutsut itself.
        QStringList l;
        for (const QString& k : kutsut)
            if (!k.startsWith(QLatin1String("KVesi")) && !k.startsWith(QLatin1String("Poimi"))) l << k;
        return l;
    }
    // A page without text gives an empty string instead of being skipped, so an extra blank page
    // shows up in the comparison.
    QStringList SivujenEkatRivit()
    {
        QStringList l;
        for (const TallennettuSivu& s : tallennin->Sivut()) l << (s.Rivit().isEmpty() ? QString() : s.Rivit().front());
        return l;
    }
    // Both grow through a whole test. A test that makes a second run clears kutsut between the
    // runs, or the earlier calls would be compared again.
    QStringList kutsut, liput;
    QString kaatuva;
    // Set to true, it makes the recorded period choice answer as cancelled.
    bool vertailuPeruttu = false;
};

TEST_F(KuunvaihdeajoTesti, JarjestysJaLajittelu)
{
    // The journal third with two copies, the balance list first, the ledger
    // second; the account-named journal shares order 1 and follows by index;
    // an order outside 1..12 never prints.
    KuunvaihdeajonValinnat v = Valinnat({{0, "2"}, {1, "1"}, {2, "1"}, {6, "1"}, {8, " 1"}});
    // With these orders the run goes 1, 8, 2, 0, 0: printouts 1 and 8 share order 1, printout 2
    // has order 2 and printout 0 has order 3 with two copies. Printout 6 has a copy but order 13,
    // so it drops out.
    v.jarjestys[0] = QStringLiteral(" 3 ");
    v.jarjestys[1] = QStringLiteral("1");
    v.jarjestys[2] = QStringLiteral("2");
    v.jarjestys[8] = QStringLiteral("1");
    v.jarjestys[6] = QStringLiteral("13");
    bool tallennettu = false;
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, false, [&] { tallennettu = true; }));
    EXPECT_TRUE(tallennettu);
    EXPECT_EQ(v.jarjestys[0], "3");  // trimmed in place
    EXPECT_EQ(Tulosteet(), (QStringList{"TulostaSaldoluetteloPaperille", "TilinnimiPvkPaperille",
                                        "TulostaPaakirjaPaperille", "TulostaPaivakirjaPaperille",
                                        "TulostaPaivakirjaPaperille"}));
    // Each printout on a page of its own, one job, ended.
    EXPECT_EQ(SivujenEkatRivit(), (QStringList{"Tuloste TulostaSaldoluetteloPaperille", "Tuloste TilinnimiPvkPaperille",
                                              "Tuloste TulostaPaakirjaPaperille", "Tuloste TulostaPaivakirjaPaperille",
                                              "Tuloste TulostaPaivakirjaPaperille"}));
    // Five pages come from four printouts, yet they belong to one print job, which must also be
    // marked as ended.
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
    // The journal and the ledger run with the month-end defaults, all without a printer question.
    EXPECT_TRUE(liput.contains("TulostaPaivakirjaPaperille kv=-1 eik=-1"));
    EXPECT_TRUE(liput.contains("TulostaPaakirjaPaperille kv=-1 eik=-1"));
    // The balance list sees kv=0 in the same run where the journal and the ledger see -1, so
    // gKuunvaihdeajo is set for single printouts and not for the run as a whole.
    EXPECT_TRUE(liput.contains("TulostaSaldoluetteloPaperille kv=0 eik=-1"));
    EXPECT_EQ(gKuunvaihdeajo, 0);
    EXPECT_EQ(gSaldoVahennysPois, 0);
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).tayttoprosentti, 0);
    EXPECT_EQ(Tilapaneeli(panlOhje), "");
}

TEST_F(KuunvaihdeajoTesti, PaivakirjaIlmanTositelajejaJaVertailunPeruutus)
{
    // Printout 0 is the journal, 10 the comparison and 11 the percentage comparison. They keep
    // their index order, so a cancel before 10 also leaves out 11.
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {10, "1"}, {11, "1"}});
    v.eiTositelajiPaivakirjaa = true;
    const QString runko = kp.yritysKansio() + "runko.wtr";
    // The frame has to exist on disk, because copies of printouts 10 and 11 make the run look for
    // it.
    se_KirjoitaTiedosto(runko, "x");
    v.tilirunko = runko;
    v.pvSivunOtsikko = QStringLiteral("Prosentit");
    // A known heading beforehand shows that the run restores the old value and does not just empty
    // it.
    gSivunOtsikko = QStringLiteral("ennen");
    vertailuPeruttu = true;  // the comparison's period choice cancelled: the run ends there
    // Cancelling the period choice is not a failure: the run returns true, and the job with the
    // journal already in it is ended properly.
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, false));
    EXPECT_EQ(Tulosteet(), (QStringList{"TulostaPaivakirjaPaperille(ei tositelajeittain)"}));
    EXPECT_TRUE(tallennin->Tyot().at(0).valmis);

    kutsut.clear();
    // The same choices run again with the period accepted, so the two later printouts now follow
    // the journal, the last one with the frame path as its argument.
    vertailuPeruttu = false;
    AjaKuunvaihdeajo(istunto(), v, false);
    EXPECT_EQ(Tulosteet(), (QStringList{"TulostaPaivakirjaPaperille(ei tositelajeittain)", "formTpVertailu",
                                        "ProsenttiVertailu(" + runko + ")"}));
    EXPECT_EQ(gKvRunko, runko);
    EXPECT_EQ(gSivunOtsikko, "ennen");  // the percentage heading only for its printout
    EXPECT_EQ(gTpKaksiRinnan, 0);
}

TEST_F(KuunvaihdeajoTesti, PuuttuvaRunkoPysayttaaVainTilinpaatostulosteilla)
{
    SkriptatutVastaukset ui;
    // Printout 0 would need no frame, but the copy of printout 7 does, and that stops the whole
    // run. The check comes before the saving and the cover, so neither the callback nor a print
    // job is reached.
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {7, "1"}});
    v.tilirunko = kp.yritysKansio() + "Puuttuu.wtr";
    bool tallennettu = false;
    EXPECT_FALSE(AjaKuunvaihdeajo(istunto(), v, true, [&] { tallennettu = true; }));
    EXPECT_EQ(Viestit(ui), QStringList{"Tilinpäätösrunkoa " + v.tilirunko + " ei löydy. En voi tulostaa."});
    EXPECT_FALSE(tallennettu);  // the window stays
    EXPECT_TRUE(kutsut.isEmpty());
    EXPECT_TRUE(tallennin->Tyot().isEmpty());

    // Copies only for printouts 0..6 need no frame.
    v = Valinnat({{0, "1"}, {6, "1"}});
    v.tilirunko = kp.yritysKansio() + "Puuttuu.wtr";
    EXPECT_TRUE(AjaKuunvaihdeajo(istunto(), v, false));
    EXPECT_EQ(Tulosteet(), (QStringList{"TulostaPaivakirjaPaperille", "ALVtarkistusPaperille"}));
}

TEST_F(KuunvaihdeajoTesti, AlvTarkistuksetJaEiAlvVelvollinen)
{
    KuunvaihdeajonValinnat v = Valinnat({{3, "1"}, {5, "1"}});
    // This choice reaches KVesiLaskelma as the argument "ei". The step itself is still called.
    v.eiAlvLaskelmaaEnnenKansilehtea = true;
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, true));
    // The three checks come first and the two VAT printouts, 3 and 5, after them. The order is
    // compared on kutsut because Tulosteet would hide the checks.
    EXPECT_EQ(kutsut, (QStringList{"KVesiBrutto", "KVesiYhteiso", "KVesiLaskelma(ei)", "KVajonBrutto", "KVajonLaskelma"}));
    EXPECT_TRUE(liput.contains("KVesiLaskelma kv=-1 eik=-1"));
    EXPECT_TRUE(liput.contains("KVajonLaskelma kv=-1 eik=-1"));

    // Not liable to VAT: no checks and no VAT printouts, but the cover still names them.
    kutsut.clear();
    // Both logs start empty for the second run, so the single page found below is its cover.
    tallennin->Tyhjenna();
    Asetus(QStringLiteral("alvvelvo.oma"), QStringLiteral("ei"));
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, true));
    EXPECT_TRUE(kutsut.isEmpty());
    ASSERT_EQ(tallennin->Sivut().size(), 1);
    const QStringList kansi = tallennin->Sivut()[0].Rivit();
    EXPECT_TRUE(kansi.contains("Bruttokirjattujen ALV-kirjaustosite"));
    EXPECT_TRUE(kansi.contains("ALV-laskelma"));
}

TEST_F(KuunvaihdeajoTesti, Kansilehti)
{
    se_KirjoitaTiedosto(KvPerustiedosto(), "txtTieto(14) = Kansi Oy");
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {1, "1"}, {9, "2"}});  // 9 not registered below
    // Printout 9 asks for two copies but has nothing to call, so it must leave neither a page nor
    // a line on the cover.
    PoistaToiminto(QStringLiteral("TaseErittely"));
    // Orders 2 and 1 swap the first two printouts. The cover must therefore name the balance list
    // before the journal, following the run and not the index.
    v.jarjestys[0] = QStringLiteral("2");
    v.jarjestys[1] = QStringLiteral("1");
    v.tieto[1] = QStringLiteral("Katu 1");
    v.tulostaTieto[1] = true;
    v.tieto[3] = QStringLiteral("1234567-8");
    v.tulostaTieto[3] = true;
    // This fact has text but its tulostaTieto mark is not set, so the cover leaves it out.
    v.tieto[5] = QStringLiteral("ei tulostu");
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, true));
    ASSERT_EQ(tallennin->Sivut().size(), 3);
    EXPECT_EQ(tallennin->Sivut()[0].Rivit(), (QStringList{"Kansi Oy", "tammikuu", "Pääkirjan saldoluettelo", "Päiväkirja",
                                                          "Katuosoite Katu 1", "Y-tunnus 1234567-8"}));
    // The facts end at the foot; the labels end at 7.5 cm and the values start at 8 cm.
    const QList<TallennettuSivu> sivut = tallennin->Sivut();
    for (const TallennettuTeksti& t : sivut[0].tekstit) {
        // The label is set against its right edge: its start plus its width must come to 7.5. The
        // width is a computed value, hence the small tolerance, while the value's start at 8 is
        // compared directly.
        if (t.teksti == "Katuosoite") { EXPECT_NEAR(t.x + Tallennin::Leveys(t.kirjasin.koko, t.teksti), 7.5, 1e-6); }
        if (t.teksti == "Katu 1") { EXPECT_DOUBLE_EQ(t.x, 8); }
    }

    // All copies empty: the cover alone, and the run ends cleanly.
    tallennin->Tyhjenna();
    kutsut.clear();
    v = Valinnat({});
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, true));
    EXPECT_EQ(tallennin->Sivut().size(), 1);
    EXPECT_TRUE(tallennin->Tyot().at(0).valmis);
    EXPECT_TRUE(Tulosteet().isEmpty());
}

TEST_F(KuunvaihdeajoTesti, VainKansilehtiTallentaaTiedot)
{
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {1, "1"}});
    v.tieto[2] = QStringLiteral("00100 Helsinki");
    v.edNegAlv = QStringLiteral("125,40");
    bool tallennettu = false;
    // The cover alone still saves the facts and the negative VAT. It makes no checks and calls no
    // printouts, although two have copies.
    TulostaVainKansilehti(istunto(), v, [&] { tallennettu = true; });
    EXPECT_TRUE(tallennettu);
    EXPECT_EQ(tallennin->Sivut().size(), 1);
    EXPECT_TRUE(tallennin->Tyot().at(0).valmis);
    EXPECT_TRUE(kutsut.isEmpty());
    EXPECT_EQ(fe_LueAsetus(KvPerustiedosto(), QString(), "txtTieto(2)"), "00100 Helsinki");
    EXPECT_DOUBLE_EQ(NegAlvLue(istunto()), 125.40);
}

TEST_F(KuunvaihdeajoTesti, EdellisenKuunNegatiivinenAlv)
{
    // The cases share one store and run in this order, so "-10" giving 0 right after 125.40 shows
    // that the old amount is replaced and not left standing. Both the comma and the point are read
    // as the decimal mark.
    const std::pair<const char*, double> tapaukset[] = {{"125,40", 125.40}, {"-10", 0}, {"0", 0}, {"", 0}, {"7.5", 7.5}};
    for (const auto& [syote, odotus] : tapaukset) {
        SCOPED_TRACE(syote);
        KuunvaihdeajonValinnat v;
        v.edNegAlv = QString::fromUtf8(syote);
        TallennaYrityksenPerustiedotKVajosta(istunto(), v);
        EXPECT_DOUBLE_EQ(NegAlvLue(istunto()), odotus);
    }
}

TEST_F(KuunvaihdeajoTesti, VirheJaPeruutusPalauttavatLiput)
{
    AsetaTilapaneeli(panlOhje, QStringLiteral("ohje"));
    // The progress panel is photographed before the runs and must look the same after both of
    // them.
    const TilapaneelinTila edistys = TilapaneelinTiedot(panlEdistys);
    const auto tarkista = [&] {
        EXPECT_EQ(gEiTulostinKysymysta, -1);  // the fixture's value
        EXPECT_EQ(gKuunvaihdeajo, 0);
        EXPECT_EQ(gSaldoVahennysPois, 0);
        EXPECT_EQ(TilapaneelinTiedot(panlEdistys), edistys);
        EXPECT_EQ(Tilapaneeli(panlOhje), "");
        EXPECT_EQ(TiimalasinSyvyys(), 0);
    };
    // A printout that fails midway: the rest is dropped, the flags come back.
    gEiTulostinKysymysta = 0;
    // With gEiTulostinKysymysta at 0 the run asks for the printer, and this function answers in
    // place of the dialog. gPeruttu 0 means that a printer was chosen.
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = 0; });
    kaatuva = QStringLiteral("TulostaPaakirjaPaperille");
    {
        PulmaVahti pulmat;
        // Printout 2 is the one that fails. The journal before it has run, and printout 3 after it
        // must not be started.
        KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {2, "1"}, {3, "1"}});
        AjaKuunvaihdeajo(istunto(), v, false);
        ASSERT_EQ(pulmat.naytot.size(), 1);  // the failure was reported
        EXPECT_TRUE(pulmat.naytot[0].pulma.contains("Tulostus kaatui"));
    }
    EXPECT_EQ(Tulosteet(), (QStringList{"TulostaPaivakirjaPaperille", "TulostaPaakirjaPaperille"}));
    gEiTulostinKysymysta = -1;
    tarkista();

    // The printer choice cancelled: nothing printed.
    kutsut.clear();
    tallennin->Tyhjenna();
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}});
    // The cover was asked for as well, but the printer question comes first, so a cancel returns
    // false with no page at all.
    EXPECT_FALSE(AjaKuunvaihdeajo(istunto(), v, true));
    EXPECT_TRUE(kutsut.isEmpty());
    EXPECT_TRUE(tallennin->Sivut().isEmpty());
    gEiTulostinKysymysta = -1;
    tarkista();
}

TEST_F(KuunvaihdeajoTesti, RekisteroimatonTulosteOhitetaan)
{
    PoistaToiminto(QStringLiteral("TulostaPaakirjaPaperille"));
    KuunvaihdeajonValinnat v = Valinnat({{0, "1"}, {2, "3"}});
    EXPECT_FALSE(KvTulosteKaytettavissa(2));
    // Three copies were asked for, yet the count is 0 because the printout has no function
    // registered. The cover and the run then have nothing to show for it.
    EXPECT_EQ(KvTulostettavatKappaleet(v, 2), 0);
    ASSERT_TRUE(AjaKuunvaihdeajo(istunto(), v, true));
    EXPECT_EQ(Tulosteet(), QStringList{"TulostaPaivakirjaPaperille"});
    ASSERT_EQ(tallennin->Sivut().size(), 2);  // cover and journal, no blank pages
    EXPECT_FALSE(tallennin->Sivut()[0].Rivit().contains("Pääkirja"));

    // The window greys the row.
    formKuunvaihdeajo w(istunto());
    EXPECT_FALSE(w.textKpl[2]->isEnabled());
    EXPECT_TRUE(w.textKpl[0]->isEnabled());
}

TEST_F(KuunvaihdeajoTesti, IkkunaAlustuuJokaNaytolla)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    se_KirjoitaTiedosto(KvPerustiedosto(), "txtTieto(4) = Espoo");
    formKuunvaihdeajo w(istunto());
    // The fields are checked before show, so the constructor has already filled them.
    EXPECT_EQ(w.textOtsikko->text(), "tammikuu");
    EXPECT_EQ(w.txtTieto[4]->text(), "Espoo");
    EXPECT_EQ(w.textKpl[7]->text(), "1");
    EXPECT_EQ(w.textKpl[8]->text(), "");
    EXPECT_EQ(w.textPvTslOtsikko[1]->text(), "% liikevaihdosta");
    w.show();
    w.txtSivunOtsikko->setText(QStringLiteral("Oma otsikko"));
    w.textKpl[8]->setText(QStringLiteral("2"));
    // The settings are saved with both changes in them. The second show therefore reads them back,
    // and still has to replace the saved heading with the company name.
    se_TallennaFormi(KuunvaihdeajonAsetukset(), &w);
    w.hide();
    w.show();
    EXPECT_EQ(w.txtSivunOtsikko->text(), "Testi Oy");  // the page heading back to the company name
    EXPECT_EQ(w.textKpl[8]->text(), "2");               // the saved choice stays
    w.hide();
}

// The buttons run with the window's choices, save them and close it.
TEST_F(KuunvaihdeajoTesti, PainikkeetAjavatJaTallentavat)
{
    for (const char* nappi : {"cmdIlmanKansilehtea", "cmndOK"}) {
        SCOPED_TRACE(nappi);
        kutsut.clear();
        tallennin->Tyhjenna();
        // Without this the second round would open with the choices saved by the first button.
        QFile::remove(KuunvaihdeajonAsetukset());
        formKuunvaihdeajo w(istunto());
        w.show();
        // A new window already asks for some copies, for example one of printout 7. They are
        // emptied so that printout 1 is the only one to run.
        for (auto* k : w.textKpl) k->clear();
        w.textKpl[1]->setText(QStringLiteral("1"));
        w.textJarj[1]->setText(QStringLiteral(" 4 "));
        w.findChild<QPushButton*>(QString::fromLatin1(nappi))->click();
        EXPECT_EQ(Tulosteet(), QStringList{"TulostaSaldoluetteloPaperille"});
        // cmndOK prints the cover and the balance list, two pages; the other button leaves the
        // cover out.
        EXPECT_EQ(tallennin->Sivut().size(), QString::fromLatin1(nappi) == "cmndOK" ? 2 : 1);
        EXPECT_FALSE(w.isVisible());
        // The order typed as " 4 " is saved as "4", so the trimming happens before the choices are
        // stored.
        EXPECT_EQ(LomakkeenArvo(KuunvaihdeajonAsetukset(), "textJarj(1)"), "4");
        EXPECT_EQ(LomakkeenArvo(KuunvaihdeajonAsetukset(), "textKpl(1)"), "1");
    }
    // Cancel keeps nothing.
    QFile::remove(KuunvaihdeajonAsetukset());
    formKuunvaihdeajo w(istunto());
    w.show();
    w.cmndPeruuta->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFile::exists(KuunvaihdeajonAsetukset()));
}

TEST_F(KuunvaihdeajoTesti, TyonNimiViimeisenRivinPaivasta)
{
    EXPECT_EQ(KuunvaihdeajonTyonNimi(istunto()), "2024-03-tulostenippu");
    Tyhjenna();
    // With no rows there is no date to build on, and the name is empty.
    EXPECT_EQ(KuunvaihdeajonTyonNimi(istunto()), "");
}

TEST_F(KuunvaihdeajoTesti, OletusTilirunkoTava)
{
    // An empty value stays empty, a bare file name is looked for in the company folder, and a full
    // path is kept as it is, capital letters included.
    const std::pair<QVariant, QString> tapaukset[] = {
        {QVariant(), QString()},
        {QStringLiteral("runko.wtr"), kp.yritysKansio() + "runko.wtr"},
        {QStringLiteral("/toinen/Runko.wtr"), QStringLiteral("/toinen/Runko.wtr")},
    };
    // The UPDATE below changes nothing in an empty table, so one row has to be there first.
    if (db().Arvo(QStringLiteral("SELECT count(*) FROM OmatTiedot")).toInt() == 0)
        db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES (NULL)"));
    for (const auto& [arvo, odotus] : tapaukset) {
        SCOPED_TRACE(odotus.toStdString());
        db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {arvo});
        EXPECT_EQ(OletusTilirunkoTava(istunto().Polku()), odotus);
    }
}

}  // namespace
