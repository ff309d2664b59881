// The monthly settlement, the older settlement with the carry, the balance
// queries and the journal-end helpers.
#include "alv_apu.h"

#include "vat/alvlaskelma.h"
#include "vat/alvsaldot.h"
#include "vat/negalv.h"

#include <QFile>

namespace {

class LaskelmaTesti : public AlvTesti {
protected:
    // Reads the global gAlvRivit, which the latest settlement run filled, with amounts in display
    // form such as 2 550,00; Rivit reads the stored rows and shows the same amount as 2550.00.
    QStringList AlvRivit()
    {
        QStringList l;
        for (const AlvRivi& r : gAlvRivit) l << r.Debet + "/" + r.Kredit + "/" + r.Summa;
        return l;
    }
};

TEST_F(LaskelmaTesti, EuroTilitysKuunViimeisellePaivalle)
{
    PvkRivi a = Rivi(1, "", "1910", "2930", 1000.0);
    a[kPaivamaara] = "3.2.2024";
    Kirjaa(a);
    PvkRivi b = Rivi(2, "", "1760", "1910", 300.0);
    b[kPaivamaara] = "15.2.2024";
    Kirjaa(b);
    Kirjaa(Rivi(3, "", "", "", QVariant()));  // the prepared row
    SkriptatutVastaukset ui;
    TeeALVlaskelmakirjaus2010(istunto(), QString());
    // The prepared empty row is gone, so the settlement starts right after the two keyed rows.
    // Each VAT account is cleared to zero and the difference, 1000 - 300 = 700, is credited to
    // 2940.
    EXPECT_EQ(Rivit().mid(2), (QStringList{"2930/****/1000.00/l", "****/1760/300.00/l", "****/2940/700.00/l"}));
    // The month comes from the keyed dates; February 2024 has 29 days.
    EXPECT_EQ(Kentta(2, kPaivamaara).toString(), QStringLiteral("29.2.2024"));
    EXPECT_EQ(Kentta(2, kTositenumero).toLongLong(), 3);  // the last untyped number + 1
    EXPECT_EQ(Kentta(4, kSelite1).toString(), QStringLiteral("ALV-velka"));
    EXPECT_EQ(gAlvRivienMaara, 3);
    EXPECT_EQ(Kuukausi("2930"), 0.0);
    EXPECT_EQ(Kuukausi("1760"), 0.0);
    EXPECT_EQ(Kuukausi("2940"), -700.0);
    SaldotKuinUudelleenlaskettuna();

    // Once per journal: the second run re-reads the same rows.
    const auto rivit = Kaikki();
    // Kept for comparison because the next run fills gAlvRivit anew, this time from the stored
    // rows instead of a posting.
    const QStringList luettu = AlvRivit();
    TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    EXPECT_EQ(Kaikki(), rivit);
    EXPECT_EQ(AlvRivit(), luettu);
    // Deleting the "l" rows lets the next run post them again.
    for (int i = 4; i >= 2; --i) PoistaRivi(istunto(), Avain(i));
    TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    EXPECT_EQ(Rivit().mid(2), (QStringList{"2930/****/1000.00/l", "****/1760/300.00/l", "****/2940/700.00/l"}));
    SaldotKuinUudelleenlaskettuna();
}

TEST_F(LaskelmaTesti, KustannuspaikkaLeikataanKentanLeveyteen)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 100.0));
    const int leveys = db().KentanTiedot(taulu, QStringLiteral("Kustannuspaikka")).koko;
    // With a width of 0 the expected text would be empty and the comparison below would prove
    // nothing.
    ASSERT_GT(leveys, 0);
    TeeALVlaskelmakirjaus2010(istunto(), QString(leveys + 5, QLatin1Char('K')), QStringLiteral("ei paperille"));
    ASSERT_EQ(Rivit().size(), 3);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(Kentta(i, kKustannuspaikka).toString(), QString(leveys, QLatin1Char('K')));
}

TEST_F(LaskelmaTesti, KahdenKannanKuukausiTileittainJarjestyksessa)
{
    Kirjaa(Rivi(1, "", "1910", "2931", 2550.0));
    Kirjaa(Rivi(2, "", "1910", "2930", 1000.0));
    Kirjaa(Rivi(3, "", "1910", "2932", 140.0));
    Kirjaa(Rivi(4, "", "1910", "2933", 50.0));
    Kirjaa(Rivi(5, "", "1910", "2950", 240.0));
    Kirjaa(Rivi(6, "", "1760", "1910", 300.0));
    Kirjaa(Rivi(7, "", "1762", "1910", 28.0));
    Kirjaa(Rivi(8, "", "1770", "1910", 240.0));
    Kirjaa(Rivi(9, "", "1910", "2939", 17.0));  // MA17 without a rate 17: left alone
    TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    // VAT payable comes first, in the rate table's order and not by account number (2931 before
    // 2930), with 2950 after it, then the deductions. 3980 payable less 568 deductible leaves
    // 3412.
    EXPECT_EQ(AlvRivit(), (QStringList{"2931/****/2 550,00", "2930/****/1 000,00", "2932/****/140,00", "2933/****/50,00",
                                       "2950/****/240,00", "****/1760/300,00", "****/1762/28,00", "****/1770/240,00",
                                       "****/2940/3 412,00"}));
    EXPECT_EQ(Kuukausi("2939"), -17.0);
    EXPECT_EQ(Kuukausi("2940"), -3412.0);
    // The nine keyed rows take indexes 0 to 8, so index 9 is the first settlement row.
    EXPECT_EQ(Kentta(9, kSumma).toDouble(), 2550.0);  // "2 550,00" read back
    SaldotKuinUudelleenlaskettuna();
}

TEST_F(LaskelmaTesti, MarkoissaPennitAPtilille)
{
    gRahayksikko = QStringLiteral("mk");
    kp.LisaaTili("2941", "Pyöristys", "AP");
    struct Tapaus {
        double myynti, osto;
        QStringList rivit;
    };
    // In marks, 2940 gets whole marks and the AP account 2941 the pennies: 60.37 splits into 60.00
    // and 0.37, with the sides swapped when purchases exceed sales. 0.40 holds no whole mark, so
    // there is no 2940 row, and equal sales and purchases need neither account.
    const Tapaus tapaukset[] = {
        {60.37, 0, {"2930/****/60,37", "****/2941/0,37", "****/2940/60,00"}},
        {0, 60.37, {"****/1760/60,37", "2941/****/0,37", "2940/****/60,00"}},
        {0.40, 0, {"2930/****/0,40", "****/2941/0,40"}},
        {100, 100, {"2930/****/100,00", "****/1760/100,00"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.myynti);
        // This DELETE goes past the row upkeep, so the month columns keep the previous case's
        // amounts until the recompute that follows.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        if (t.myynti) Kirjaa(Rivi(1, "", "1910", "2930", t.myynti));
        if (t.osto) Kirjaa(Rivi(2, "", "1760", "1910", t.osto));
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(AlvRivit(), t.rivit);
        SaldotKuinUudelleenlaskettuna();
    }
}

TEST_F(LaskelmaTesti, EpaonnistuminenEiKirjaaMitaan)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 1000.0));
    Kirjaa(Rivi(2, "", "1760", "1910", 300.0));
    // The refusals below are compared with this state, so none of them may leave a row behind for
    // the next.
    const auto rivit = Kaikki();
    const auto saldot = Saldot();
    // The second settlement row fails.
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER kaada BEFORE INSERT ON %1 "
                                "WHEN NEW.Tunniste = 'l' AND (SELECT COUNT(*) FROM %1 WHERE Tunniste = 'l') >= 1 "
                                "BEGIN SELECT RAISE(ABORT, 'kaadettu'); END")
                     .arg(Lainaa(taulu)));
    {
        PulmaVahti vahti;
        // The trigger lets the first settlement row in and aborts the second, so an unchanged
        // journal shows that the first was rolled back as well.
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(vahti.naytot.size(), 1);
    }
    EXPECT_EQ(Kaikki(), rivit);
    EXPECT_EQ(Saldot(), saldot);
    // Left in place, the trigger could stop the later runs too and hide the cause each of them is
    // meant to test.
    db().Suorita(QStringLiteral("DROP TRIGGER kaada"));
    // No AV account: the message, nothing written.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = '' WHERE Tilinumero = '2940'");
    {
        SkriptatutVastaukset ui;
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(Viestit(ui), QStringList{"Koodilla 'AV' oleva tili puuttuu!"});
    }
    EXPECT_EQ(Kaikki(), rivit);
    // The code is put back so that the lock alone can stop the next run.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AV' WHERE Tilinumero = '2940'");
    // A locked journal refuses the posting.
    AsetaPaivakirjanLukitus(istunto().Polku(), taulu, true);
    {
        // A refusal in a plain sentence, no problem report.
        PulmaVahti vahti;
        SkriptatutVastaukset ui;
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(vahti.naytot.size(), 0);
        EXPECT_EQ(Viestit(ui), QStringList{QStringLiteral("Päiväkirja %1 on lukittu, eikä sitä voi muuttaa.").arg(PvkNayttonimi(taulu))});
    }
    EXPECT_EQ(Kaikki(), rivit);
}

TEST_F(LaskelmaTesti, TulostuskysymysJaKoukku)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 100.0));
    int tulostettu = 0;
    // Runs inside the settlement, and the assertion in it shows that the column positions are
    // already set by then.
    gAlvLaskelmaTositePaperille = [&] {
        ++tulostettu;
        EXPECT_EQ(gAlvSarakeX[3], 14.0f);
        return true;
    };
    {
        SkriptatutVastaukset ui;
        // Without a print argument the user is asked, and the scripted Yes leads to the hook.
        ui->Vastaa(vbYes, "Tulostan alv-laskelmakirjaustositteen paperille");
        TeeALVlaskelmakirjaus2010(istunto(), QString());
    }
    // The first run already posted the rows, so this one prints from rows read back, and the
    // argument takes the place of the question.
    TeeALVlaskelmakirjaus2010(istunto(), QString(), std::nullopt, QStringLiteral("paperille"));
    TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    // The hook holds a reference to a local of this test, so the global has to be emptied before
    // that local goes out of scope.
    gAlvLaskelmaTositePaperille = nullptr;
    EXPECT_EQ(tulostettu, 2);
    EXPECT_EQ(gAlvRivienMaara, 2);
}

// One account's balance and the balances of every account take a marked row
// off with the same rounding, also below a cent.
TEST_F(LaskelmaTesti, YhdenTilinSaldoKuinKaikkienSaldoissa)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 1000.0));
    PvkRivi b = Rivi(2, "", "2930", "3000", 1.0);
    b[kTunniste] = "b";
    Kirjaa(b);
    // Stored as it stands, past the keying's rounding.
    db().Suorita(QStringLiteral("UPDATE %1 SET Summa = ? WHERE Tositenumero = 2").arg(Lainaa(taulu)),
                 {0.004999999999999999});
    // The amount lies just under half a cent, where two ways of rounding could end a cent apart.
    // The test therefore compares the two functions with each other, not with a fixed figure,
    // under both limits.
    for (const auto rajaus : {alvsaldot::Rajaus::IlmanAutomaatteja, alvsaldot::Rajaus::IlmanLaskelmia})
        EXPECT_EQ(alvsaldot::SaldoSentteina(db(), taulu, "2930", rajaus),
                  alvsaldot::SaldotSentteina(db(), taulu, rajaus).value("2930"));
}

TEST_F(LaskelmaTesti, Saldokyselyt)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 1000.0));
    PvkRivi b = Rivi(2, "", "3000", "2930", 200.0);
    b[kTunniste] = "b";
    Kirjaa(b);
    PvkRivi l = Rivi(3, "", "2930", "****", 1200.0);
    l[kTunniste] = "l";
    Kirjaa(l);
    // With the same account on both sides the row cancels itself, so 2932 must read 0 even when
    // marked rows are taken off.
    PvkRivi molemmat = Rivi(4, "", "2932", "2932", 50.0);
    molemmat[kTunniste] = "y";
    Kirjaa(molemmat);
    // Credits of 1000 and 200 against the 1200 debit of the l row give 0. Without the l row -1200
    // remains, and without the b row as well -1000.
    EXPECT_EQ(TilinSaldo(istunto(), "2930"), 0.0);
    EXPECT_EQ(TilinSaldoIlmanLaskelmaKirjauksia(istunto(), "2930"), -1200.0);
    EXPECT_EQ(TilinSaldoIlmanAutomaatteja(istunto(), "2930"), -1000.0);
    EXPECT_EQ(TilinSaldoIlmanAutomaattejaPvk2(db(), taulu, "2930"), -1000.0);
    EXPECT_EQ(TilinSaldoIlmanLaskelmaKirjauksiaPvk2(db(), taulu, "2930"), -1200.0);
    EXPECT_EQ(TilinSaldoIlmanAutomaatteja(istunto(), "2932"), 0.0);
    EXPECT_EQ(TilinSaldo(istunto(), "1910"), TilinSaldoIlmanAutomaatteja(istunto(), "1910"));
    EXPECT_TRUE(OnkoLaskelmaKirjauksia(istunto()));
    EXPECT_TRUE(OnkoLaskelmaKirjauksiaKausivero(kp.tietokantaPolku(), taulu));

    // The period variants over the open journal give the same.
    gKausiveroPvkt = {{"kausi2026.qop", taulu, "tammikuu"}};
    EXPECT_EQ(TilinSaldoIlmanAutomaattejaKausivero("2930"), -1000.0);
    EXPECT_EQ(TilinSaldoIlmanLaskelmaKirjauksiaKausivero("2930"), -1200.0);
    // A second journal in this file and one in another period file add up.
    const QString toinen = UusiPvk("helmikuu");
    istunto().AsetaPvk(taulu);
    db().Suorita(QStringLiteral("INSERT INTO %1 (Tositenumero, Debet, Kredit, Summa, Rivijarjestys) "
                                "VALUES (1, '1910', '2930', 10, 99999)").arg(Lainaa(toinen)));
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    // Copied after the recompute so that the second file carries the same month columns as the
    // first.
    QFile::copy(kp.tietokantaPolku(), kp.yritysKansio() + "kausi2025.qop");
    gKausiveroPvkt = {{"kausi2026.qop", taulu, "tammikuu"}, {"kausi2026.qop", toinen, "helmikuu"},
                      {"kausi2025.qop", toinen, "helmikuu"}};
    // 1000 from the first journal, 10 from the second and another 10 from the copied file make
    // 1020 on the credit side.
    EXPECT_EQ(TilinSaldoIlmanAutomaattejaKausivero("2930"), -1020.0);
    // Null columns and amounts read 0.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET \"01_kredit\" = NULL WHERE Tilinumero = '2932'"));
    db().Suorita(QStringLiteral("UPDATE %1 SET Summa = NULL WHERE Tositenumero = 4").arg(Lainaa(taulu)));
    // The debit column still holds 50, the credit column reads 0, and the marked row, now without
    // an amount, takes nothing off: 50 - 0 = 50.
    EXPECT_EQ(TilinSaldoIlmanAutomaatteja(istunto(), "2932"), 50.0);
    // A path instead of a bare file name is refused.
    gKausiveroPvkt = {{"../kausi2026.qop", taulu, "tammikuu"}};
    PulmaVahti vahti;
    // The refusal shows as a balance of 0 and one problem report, not as an exception.
    EXPECT_EQ(TilinSaldoIlmanAutomaattejaKausivero("2930"), 0.0);
    EXPECT_EQ(vahti.naytot.size(), 1);
}

TEST_F(LaskelmaTesti, PaivakirjanLoppu)
{
    struct Tapaus {
        const char* nimi;
        std::function<PvkRivi()> rivi;
        bool tositerivi, yl, aivan;
    };
    // The three checks differ in what they count as content. OnkoVikaTositeriviTyhja overlooks a
    // number, **** and a zero sum; for OnkoVikaRiviAivanTyhja a number alone is enough to make the
    // row non-empty. The mark l counts for none of them, a sum of 1.0 for all.
    const Tapaus tapaukset[] = {
        {"valmisteltu", [] { PvkRivi r = Rivi(5, "M", "****", "", 0.0); return r; }, true, false, false},
        {"tyhjä selite", [] { PvkRivi r = Rivi(QVariant(), "", "", "", QVariant()); r[kPaivamaara] = QVariant(); r[kTositelaji] = QVariant(); r[kSelite1] = " "; return r; }, false, false, false},
        {"vain l", [] { PvkRivi r; r[kTunniste] = "l"; return r; }, true, true, true},
        {"vain numero", [] { PvkRivi r; r[kTositenumero] = 7; return r; }, true, true, false},
        {"summa", [] { PvkRivi r; r[kSumma] = 1.0; return r; }, false, false, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        Kirjaa(Rivi(1, "", "1910", "3000", 5.0));
        Kirjaa(t.rivi());
        EXPECT_EQ(OnkoVikaTositeriviTyhja(istunto()), t.tositerivi);
        EXPECT_EQ(yl_OnkoVikaTositeriviTyhja(db(), taulu), t.yl);
        EXPECT_EQ(OnkoVikaRiviAivanTyhja(istunto()), t.aivan);
    }
    // Three prepared rows go, the row above stays and is current.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    const qint64 a = Kirjaa(Rivi(1, "", "1910", "3000", 5.0));
    for (int i = 0; i < 3; ++i) Kirjaa(Rivi(2, "", "", "", QVariant()));
    // The third of four rows is current, so the journal is not at its end. It is also among the
    // rows to be removed, which is why the current row must move to the one kept.
    istunto().AsetaNykyinenRivi(Avain(2));
    EXPECT_FALSE(OllaanPaivakirjanLopussa(istunto()));
    PoistaVikatTyhjatTositerivit(istunto());
    EXPECT_EQ(Kaikki().size(), 1);
    EXPECT_EQ(istunto().NykyinenRivi(), a);
    EXPECT_TRUE(OllaanPaivakirjanLopussa(istunto()));
    // Having no current row, -1, also counts as being at the end.
    istunto().AsetaNykyinenRivi(-1);
    EXPECT_TRUE(OllaanPaivakirjanLopussa(istunto()));
    // A single prepared row stays unless "ainoakin".
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    Kirjaa(Rivi(1, "", "", "", QVariant()));
    PoistaVikatTyhjatTositerivit(istunto());
    EXPECT_EQ(Kaikki().size(), 1);
    PoistaVikatTyhjatTositerivit(istunto(), true);
    EXPECT_EQ(Kaikki().size(), 0);
    // Automatic VAT rows.
    PvkRivi l = Rivi(1, "", "2930", "****", 1.0);
    l[kTunniste] = "l";
    Kirjaa(l);
    EXPECT_TRUE(KyseessaALVautomaattiKirjaus(istunto()));
    Kirjaa(Rivi(1, "", "1910", "3000", 1.0));
    EXPECT_FALSE(KyseessaALVautomaattiKirjaus(istunto()));
}

TEST_F(LaskelmaTesti, NegatiivisenVeronSiirto)
{
    EXPECT_EQ(NegAlvLue(istunto()), 0.0);  // no table yet
    // A negative figure is stored with its sign turned, -250 as 250. A positive one leaves nothing
    // to carry and is stored as 0, replacing the serial's row instead of adding a second.
    NegAlvTallenna(istunto(), 3, -250.0);
    EXPECT_EQ(db().Rivit("SELECT pvkno, negalv FROM Neg_ALV").front(), (QVariantList{3.0, 250.0}));
    NegAlvTallenna(istunto(), 3, 120.0);
    EXPECT_EQ(db().Rivit("SELECT pvkno, negalv FROM Neg_ALV"), (std::vector<QVariantList>{{3.0, 0.0}}));
    NegAlvTallenna(istunto(), 3, -250.0);
    // Serial 1 looks for serial 0.
    EXPECT_EQ(NegAlvLue(istunto()), 0.0);
    // These two journals only move the serial on: huhti becomes the fourth and so reads the amount
    // saved under 3.
    UusiPvk("helmikuu");
    UusiPvk("maaliskuu");
    const QString huhti = UusiPvk("huhtikuu");
    istunto().AsetaPvk(huhti);
    EXPECT_EQ(NegAlvLue(istunto()), 250.0);
    {
        SkriptatutVastaukset ui;
        // The negative entry is not accepted and the question comes again, so 5 is returned and
        // stored over the earlier 250.
        ui->Syota("-5").Syota("5");
        EXPECT_EQ(NegAlvLueKysy(istunto()), 5.0);
    }
    EXPECT_EQ(NegAlvLue(istunto()), 5.0);
    {
        SkriptatutVastaukset ui;
        ui->PeruSyote();
        // Cancelling returns 0 and also stores it, so the read that follows no longer finds the 5.
        EXPECT_EQ(NegAlvLueKysy(istunto()), 0.0);
    }
    EXPECT_EQ(NegAlvLue(istunto()), 0.0);
}

TEST_F(LaskelmaTesti, VanhaLaskelmaJattaaPalveluostotJaHuojennus)
{
    Kirjaa(Rivi(1, "", "1910", "2930", 100.0));
    Kirjaa(Rivi(2, "", "5000", "2960", 40.0));  // PS
    TeeALVlaskelma(istunto(), 0, QString());
    // The 40 on the PS account 2960 stays out of this settlement: 2940 gets only the 100, and 2960
    // keeps its credit of 40.
    EXPECT_EQ(AlvRivit(), (QStringList{"2930/****/100,00", "****/2940/100,00"}));
    EXPECT_EQ(Kuukausi("2960"), -40.0);
    EXPECT_EQ(Kuukausi("2930"), 0.0);
    // Read back, never posted twice.
    const auto rivit = Kaikki();
    TeeALVlaskelma(istunto(), 0, QString());
    EXPECT_EQ(Kaikki(), rivit);
    EXPECT_EQ(gAlvRivienMaara, 2);

    // The relief figures.
    EXPECT_EQ(alv_ALValarajahuojennustieto("2009"), (std::array<double, 3>{0, 0, 0}));
    {
        auto h = Tietokanta::Luo(kp.yritysKansio() + "alvalara.oma");
        h->LuoTaulu("ALV alarajahuojennus", {{"Vuosi", Kenttatyyppi::Teksti, 255},
                                             {"315 Alarajahuojennukseen oikeuttava liikevaihto", Kenttatyyppi::Double, 0},
                                             {"316 Alarajahuojennukseen oikeuttava vero", Kenttatyyppi::Double, 0},
                                             {"317 Alarajahuojennuksen määrä", Kenttatyyppi::Double, 0}});
        // The NULL in the last column reads as 0. A year without a row gives three zeros, the same
        // as when the file did not exist yet.
        h->Suorita("INSERT INTO \"ALV alarajahuojennus\" VALUES ('2009', 9000, 1000, NULL)");
        h->Sulje();
    }
    EXPECT_EQ(alv_ALValarajahuojennustieto("2009"), (std::array<double, 3>{9000, 1000, 0}));
    EXPECT_EQ(alv_ALValarajahuojennustieto("2008"), (std::array<double, 3>{0, 0, 0}));
}

}  // namespace
