// The gross-entry correction and the reverse-charge posting with their
// vouchers on paper.
#include "alv2_apu.h"

#include "journal/tositenumerot.h"
#include "vat/alvapu.h"
#include "vat/bruttooikaisu.h"
#include "vat/yhteisooikaisu.h"

namespace {

using BruttoTesti = Alv2Testi;

// Covers the calculation alone: Laske fills BruttoOikaisut from one posted row per case, and no
// correction row is written to the journal.
TEST_F(BruttoTesti, LaskentaTaulukko)
{
    struct Tapaus {
        const char* tili;
        bool debet;
        double summa;
        const char* osuus;  // nullptr: no partial liability
        // Signed against the account's normal side: a sales account in credit and a purchase
        // account in debit give a positive VAT, the opposite balance a negative one.
        double alv;
        const char* d;
        const char* k;
        const char* nimi;
    };
    // The VAT is taken out of a gross sum: 124.00 * 24 / 124 = 24.00 and 125.50 * 25.5 / 125.5 =
    // 25.50. A share of 50 halves a purchase's 24.00 to 12.00 and adds "(50%)" to the name, while
    // "0" and "abc" count as no share and leave the full 24.00. From 0.02 the VAT rounds to 0.00,
    // yet the entry still exists.
    const Tapaus tapaukset[] = {
        {"3010", false, 124.00, nullptr, 24.00, "3010", "2930", "Tili 3010"},
        {"3011", false, 125.50, nullptr, 25.50, "3011", "2931", "Tili 3011"},
        {"3010", true, 124.00, nullptr, -24.00, "2930", "3010", "Tili 3010"},
        {"4011", true, 114.00, nullptr, 14.00, "1762", "4011", "Tili 4011"},
        {"4012", true, 110.00, nullptr, 10.00, "1763", "4012", "Tili 4012"},
        {"4010", true, 124.00, "50", 12.00, "1760", "4010", "Tili 4010 (50%)"},
        {"4010", true, 124.00, "0", 24.00, "1760", "4010", "Tili 4010"},
        {"4010", true, 124.00, "abc", 24.00, "1760", "4010", "Tili 4010"},
        {"3010", false, 124.00, "50", 24.00, "3010", "2930", "Tili 3010"},  // sales never take the share
        {"3010", false, 0.02, nullptr, 0.00, "3010", "2930", "Tili 3010"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.tili).arg(t.summa).arg(t.osuus ? t.osuus : "-").toStdString());
        Tyhjenna();
        // Written in both branches, so that a case without a share does not depend on what the
        // case before it stored.
        Asetus(QStringLiteral("brseli2b.oma"), t.osuus ? QStringLiteral("chkOsittaisAlv = 1\r\ntxtOsittaisAlv = %1").arg(t.osuus)
                                                       : QStringLiteral("chkOsittaisAlv = 0"));
        Kirjaa(t.tili, t.debet, t.summa);
        bruttooikaisu::Laske(istunto());
        // ASSERT because entry 0 is read next. A wrong count ends the whole test here, so the
        // later cases of the table are not run either.
        ASSERT_EQ(BruttoOikaisujenMaara, 1);
        const BruttoOikaisu& o = BruttoOikaisut[0];
        EXPECT_DOUBLE_EQ(o.alv, t.alv);
        // The direction is carried by the account pair as well as by the sign: a debit balance on
        // 3010 gives -24.00 and turns 3010/2930 into 2930/3010.
        EXPECT_EQ(o.debet, QString::fromLatin1(t.d));
        EXPECT_EQ(o.kredit, QString::fromLatin1(t.k));
        EXPECT_EQ(o.nimi, QString::fromLatin1(t.nimi));
    }
}

TEST_F(BruttoTesti, KaksiKantaaKaksiTositettaKerranJaKuunLoppuun)
{
    Kirjaa("3010", false, 124.00, "2.3.2024");
    Kirjaa("4010", true, 124.00, "3.3.2024");
    Kirjaa("3011", false, 125.50, "15.3.2024");
    Kirjaa(Rivi(QVariant(), "", "", "", QVariant()));  // the prepared row
    // Read before the run: this is the number the first voucher of the run will get, and asking
    // for it does not use it up.
    const long n = TosnoLajilleALV(istunto(), QStringLiteral("ALV"));
    // The fourth argument settles the print question in advance, so no answer is scripted here,
    // unlike in the repeated run below.
    OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("ei paperille"));
    // Rates in stored order: 25,5 first, then 24 with its sales and purchase rows.
    EXPECT_EQ(Merkityt("b"), (QStringList{"3011/2931/25.50", "3010/2930/24.00", "1760/4010/24.00"}));
    // Row positions count from 0. The three sales and purchases are 0 to 2, and the first posted
    // row stands at 3, where the prepared row was, so no empty row is left in between.
    EXPECT_EQ(Kentta(3, kTositenumero).toLongLong(), n);
    // One voucher per rate: 25,5 % takes n, and the sales and purchase rows of 24 % share n + 1.
    EXPECT_EQ(Kentta(4, kTositenumero).toLongLong(), n + 1);
    EXPECT_EQ(Kentta(5, kTositenumero).toLongLong(), n + 1);
    // The rows are dated at the end of the month, although the last entry is from 15.3.2024.
    EXPECT_EQ(Kentta(3, kPaivamaara).toString(), QStringLiteral("31.3.2024"));
    EXPECT_EQ(Kentta(3, kTositelaji).toString(), QStringLiteral("ALV"));
    EXPECT_EQ(Kentta(3, kSelite1).toString(), QStringLiteral("Bruttokirjattujen ALV-velka"));
    EXPECT_EQ(Kentta(5, kSelite1).toString(), QStringLiteral("Bruttokirjattujen ALV-saaminen"));
    // Debit counts as positive: the sale left -124.00 on 3010 and the correction debits 24.00,
    // which leaves the net -100.00.
    EXPECT_DOUBLE_EQ(Kuukausi("3010"), -100.0);
    SaldotKuinUudelleenlaskettuna();

    // Again, from the menu and the month-end steps: nothing more is posted.
    const auto rivit = Kaikki();
    {
        SkriptatutVastaukset ui;
        // The only answer scripted for the two calls below, and it concerns printing. The posting
        // itself has nothing left to ask about.
        ui->Vastaa(vbNo, "Tulostan ALV-kirjaustositteen");
        OikaiseBruttokirjaukset(istunto(), -1, QString());
        KVesiBrutto(istunto());
    }
    EXPECT_EQ(Kaikki(), rivit);
    // Once the rows are posted, this gives the number they already carry and not the next free
    // one.
    EXPECT_EQ(TosnoBruttoOikaisulle(istunto()), QString::number(n));

    // Deleted, the month-end step posts them again with the last row's date.
    for (int i = 5; i >= 3; --i) PoistaRivi(istunto(), Avain(i));
    {
        SkriptatutVastaukset ui;
        // Here the step asks about posting, unlike KVesiBrutto above, because the correction rows
        // are gone from the journal.
        ui->Vastaa(vbYes, "Vien bruttokirjattujen alv-kirjaukset");
        KVajonBrutto(istunto());
    }
    EXPECT_EQ(Merkityt("b"), (QStringList{"3011/2931/25.50", "3010/2930/24.00", "1760/4010/24.00"}));
    EXPECT_EQ(Kentta(3, kPaivamaara).toString(), QStringLiteral("15.3.2024"));
    SaldotKuinUudelleenlaskettuna();
    // KVajon printed into the run's open job.
    ASSERT_EQ(tallennin->Tyot().size(), 1);
    EXPECT_FALSE(tallennin->Tyot()[0].valmis);
}

// A gross code whose VAT account the chart lacks is named by the run, and
// only that code goes without its correction; the month-end step says so too.
TEST_F(BruttoTesti, PuuttuvaAlvTiliNimetaanEikaSitaKirjata)
{
    // Account 2932 loses the code that AMB14 needs as its counterpart, so the sale on 3001 has a
    // VAT amount but no account to post it to.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = '' WHERE Tilinumero = '2932'");  // no MA14
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMB14' WHERE Tilinumero = '3001'");
    Kirjaa("3001", false, 114.00, "2.3.2024");
    const QString viesti = QStringLiteral(
        "Koodilla 'MA14' oleva tili puuttuu! Koodin AMB14 tilien bruttokirjattua ALV:a ei kirjattu.\n"
        "Lisää tilikarttaan ALV-tili puuttuvalla koodilla ja kirjaa bruttokirjattujen ALV uudelleen.");
    {
        SkriptatutVastaukset ui;
        OikaiseBruttokirjaukset(istunto(), -1, QString());
        // Compared as a whole list: the message comes once and no other message comes with it.
        EXPECT_EQ(Viestit(ui), QStringList{viesti});
    }
    EXPECT_TRUE(Merkityt("b").isEmpty());
    {
        SkriptatutVastaukset ui;
        KVesiBrutto(istunto());
        // The month-end step repeats the warning even though no correction row could be posted.
        EXPECT_EQ(Viestit(ui), QStringList{viesti});
    }
    // Beside a code that has its account: that one is posted.
    Kirjaa("3010", false, 124.00, "3.3.2024");
    {
        SkriptatutVastaukset ui;
        OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(Viestit(ui), QStringList{viesti});
    }
    // 3001 is still left out while its account is missing, and that does not hold back the 24 %
    // row.
    EXPECT_EQ(Merkityt("b"), QStringList{"3010/2930/24.00"});
}

TEST_F(BruttoTesti, TilinnimetSelitteisiinJaOsittainenSaaminen)
{
    // With this setting Selite1 names the two accounts and the VAT text moves to Selite2. Without
    // it the VAT text is in Selite1, as the test before this one expects.
    Asetus(QStringLiteral("brseli2.oma"), QStringLiteral("kyllä"));
    Asetus(QStringLiteral("brseli2b.oma"), QStringLiteral("chkOsittaisAlv = 1\r\ntxtOsittaisAlv = 50"));
    Kirjaa("3010", false, 124.00);
    Kirjaa("4010", true, 124.00);
    // The third argument ends up as the cost centre of the posted rows, checked below.
    OikaiseBruttokirjaukset(istunto(), 0, QStringLiteral("KP1"));
    EXPECT_EQ(Kentta(2, kSelite1).toString(), QStringLiteral("Tili 3010 - Tili 2930"));
    EXPECT_EQ(Kentta(2, kSelite2).toString(), QStringLiteral("Bruttokirjattujen ALV-velka"));
    EXPECT_EQ(Kentta(3, kSelite2).toString(), QStringLiteral("Tilin ALV-saaminen (50%)"));
    // 124.00 holds 24.00 of VAT, of which the 50 % share is 12.00. The sales row beside it keeps
    // its full VAT.
    EXPECT_EQ(Kentta(3, kSumma).toDouble(), 12.0);
    EXPECT_EQ(Kentta(3, kKustannuspaikka).toString(), QStringLiteral("KP1"));
    // The split's second call is harmless.
    const auto rivit = Kaikki();
    OikaiseBruttokirjaukset(istunto(), 0, QStringLiteral("KP1"));
    EXPECT_EQ(Kaikki(), rivit);
}

using YhteisoTesti = Alv2Testi;

TEST_F(YhteisoTesti, PerheetKannatJaMerkit)
{
    struct Tapaus {
        const char* tili;
        bool debet;
        double summa;
        QStringList rivit;    // "debet/kredit/summa" of the "y" rows
        QString selite;       // Selite1 of the first row
    };
    // The VAT is added on top of a net sum: 2000.00 * 25.5 % = 510.00. The payable row comes
    // first, then the deductible one where the account's code has it; 4021 and 4024 get the
    // payable row alone. A credit balance swaps debit and credit. Half cents round upwards with
    // the sign kept: 0.125 becomes 0.13, but -0.125 becomes -0.12, posted as 0.12. A VAT of 0.00
    // still gets its rows.
    const Tapaus tapaukset[] = {
        {"4025", true, 2000.00, {"4025/2962/510.00", "1773/4025/510.00"}, "rak.palv.suoritettava vero"},
        {"4020", true, 1000.00, {"4020/2950/240.00", "1770/4020/240.00"}, "yhteisöhank.suoritettava vero"},
        {"4021", true, 1000.00, {"4021/2950/240.00"}, "yhteisöhank.suoritettava vero"},
        {"4022", true, 500.00, {"4022/2960/70.00", "1771/4022/70.00"}, "yhteisöhank.suoritettava vero"},
        {"4023", true, 200.00, {"4023/2961/20.00", "1772/4023/20.00"}, "maahantuonneista suor.vero"},
        {"4024", true, 1000.00, {"4024/2961/240.00"}, "maahantuonneista suor.vero"},
        {"4020", false, 100.00, {"2950/4020/24.00", "4020/1770/24.00"}, "yhteisöhank.suoritettava vero"},
        {"4023", true, 1.25, {"4023/2961/0.13", "1772/4023/0.13"}, "maahantuonneista suor.vero"},
        {"4023", false, 1.25, {"2961/4023/0.12", "4023/1772/0.12"}, "maahantuonneista suor.vero"},
        {"4020", true, 0.02, {"4020/2950/0.00", "1770/4020/0.00"}, "yhteisöhank.suoritettava vero"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.tili).arg(t.summa).toStdString());
        Tyhjenna();
        Kirjaa(t.tili, t.debet, t.summa, QStringLiteral("15.2.2024"));
        OikaiseYhteisohankinnat(istunto(), -1, QString(), QStringLiteral("ei paperille"));
        EXPECT_EQ(Merkityt("y"), t.rivit);
        EXPECT_EQ(Kentta(1, kSelite1).toString(), t.selite);
        // The month's last day comes from the calendar: 2024 is a leap year, so February ends on
        // the 29th.
        EXPECT_EQ(Kentta(1, kPaivamaara).toString(), QStringLiteral("29.2.2024"));
        SaldotKuinUudelleenlaskettuna();
    }
    // The deductible text of imports; TUS grows the account by its VAT.
    EXPECT_EQ(Kentta(2, kSelite1).toString(), QStringLiteral("yhteisöhank.vähennettävä vero"));
    Tyhjenna();
    Kirjaa("4024", true, 1000.00);
    Kirjaa("4023", true, 200.00);
    OikaiseYhteisohankinnat(istunto(), 0, QString());
    // The purchases are rows 0 and 1, and they post three rows: a payable one each and a
    // deductible one for 4023. Position 4 is the last of these.
    EXPECT_EQ(Kentta(4, kSelite1).toString(), QStringLiteral("maahantuonneista väh.vero"));
    // 1000.00 plus its payable 240.00. With no deductible row to credit the account again, the VAT
    // stays on it as cost.
    EXPECT_DOUBLE_EQ(Kuukausi("4024"), 1240.0);
}

TEST_F(YhteisoTesti, NullKoodiPieniKirjainJaPuuttuvaTili)
{
    // The code in small letters must still be matched, which the count of 1 below shows.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'yhv24' WHERE Tilinumero = '4020'");
    Kirjaa("4020", true, 1000.00);
    yhteisooikaisu::Laske(istunto());
    EXPECT_EQ(YhteisoSuoritettavienMaara, 1);
    // A Null code stored before 24: nothing at 24.
    Kannat({{"255", 25.5}, {QVariant(), 10}, {"24", 24}});
    yhteisooikaisu::Laske(istunto());
    EXPECT_EQ(YhteisoSuoritettavienMaara, 0);
    // The full rates are put back, so that the missing account below is the only reason left for
    // nothing being posted.
    Kannat({{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}});
    // No YS account: the message, nothing written.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = '' WHERE Tilinumero = '2950'");
    const auto rivit = Kaikki();
    {
        SkriptatutVastaukset ui;
        OikaiseYhteisohankinnat(istunto(), -1, QString());
        EXPECT_EQ(Viestit(ui), QStringList{"Koodilla 'YS' oleva tili puuttuu!"});
    }
    EXPECT_EQ(Kaikki(), rivit);
}

TEST_F(YhteisoTesti, KysytaanKerranKirjataanKerran)
{
    Kirjaa("4020", true, 1000.00);
    {
        SkriptatutVastaukset ui;
        // Two separate questions, one for the paper and one for the posting, both answered Yes on
        // the first run.
        ui->Vastaa(vbYes, "Tulostan EU-ostojen").Vastaa(vbYes, "Kirjaan EU-ostojen");
        OikaiseYhteisohankinnat(istunto(), -1, QString());
    }
    const auto rivit = Kaikki();
    EXPECT_EQ(Merkityt("y").size(), 2);
    // A second run: the print question only; the number of the posted rows.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Tulostan EU-ostojen");
        OikaiseYhteisohankinnat(istunto(), -1, QString());
        KVesiYhteiso(istunto());
    }
    EXPECT_EQ(Kaikki(), rivit);
    // After posting, the number is read from the rows in the journal, so a reprint carries the
    // same number as the original voucher.
    EXPECT_EQ(TosnoYhteisoKirjaukselle(istunto()), QString::number(Kentta(1, kTositenumero).toLongLong()));
    // The batch with three copies: three printouts, one set of rows.
    for (int i = 0; i < 3; ++i) OikaiseYhteisohankinnat(istunto(), -1, QString(), QStringLiteral("paperille"));
    EXPECT_EQ(Kaikki(), rivit);
    // One printout from the first run and three from the batch. The run answered No adds none.
    EXPECT_EQ(tallennin->Tyot().size(), 4);
}

// Both runs must be all or nothing: whether an insert fails midway or the journal is locked, rows
// and balances stay as they were.
TEST_F(YhteisoTesti, KaatuvaKirjausJaLukittuPaivakirjaEivatMuuta)
{
    Kirjaa("4020", true, 1000.00);
    Kirjaa("3010", false, 124.00);
    Kirjaa("4010", true, 124.00);
    Kirjaa("3011", false, 125.50);
    Kirjaa("4022", true, 500.00);
    const auto rivit = Kaikki();
    const auto saldot = Saldot();
    // Lets two marked rows in and fails the third, so each run breaks off with part of its rows
    // written: the gross run has three to post and the reverse charge four. In SQLite, ABORT
    // undoes just the failing statement, so the two earlier rows vanish only if the run rolls back
    // its own transaction.
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER kaada BEFORE INSERT ON %1 "
                                "WHEN NEW.Tunniste IN ('b', 'y') AND (SELECT COUNT(*) FROM %1 WHERE Tunniste = NEW.Tunniste) >= 2 "
                                "BEGIN SELECT RAISE(ABORT, 'kaadettu'); END")
                     .arg(Lainaa(taulu)));
    {
        PulmaVahti vahti;
        OikaiseBruttokirjaukset(istunto(), 0, QString());
        OikaiseYhteisohankinnat(istunto(), 0, QString());
        // One problem report from each run; the failure of the first does not keep the second from
        // starting.
        EXPECT_EQ(vahti.naytot.size(), 2);
    }
    EXPECT_EQ(Kaikki(), rivit);
    EXPECT_EQ(Saldot(), saldot);
    // The global must be back at 0 although both runs ended in an error.
    EXPECT_EQ(gPvkLapikaynti, 0);
    // Dropped before the lock is set, so that the refusals below can come from the lock alone.
    db().Suorita(QStringLiteral("DROP TRIGGER kaada"));
    AsetaPaivakirjanLukitus(istunto().Polku(), taulu, true);
    {
        // A refusal in a plain sentence each, no problem report.
        PulmaVahti vahti;
        SkriptatutVastaukset ui;
        OikaiseBruttokirjaukset(istunto(), 0, QString());
        OikaiseYhteisohankinnat(istunto(), 0, QString());
        EXPECT_EQ(vahti.naytot.size(), 0);
        const QString lukittu = QStringLiteral("Päiväkirja %1 on lukittu, eikä sitä voi muuttaa.").arg(PvkNayttonimi(taulu));
        EXPECT_EQ(Viestit(ui), (QStringList{lukittu, lukittu}));
    }
    EXPECT_EQ(Kaikki(), rivit);
}

// ---- Paper ----

QStringList SivunRivit(Tallennin& t, int sivu) { return t.Sivut().at(sivu).Rivit(); }

// Run again as the message tells, after the missing VAT account got its
// code: the run posts just what the first could not, as a voucher of its
// own, and its printout shows each rate under the number it has in the
// journal. A run after that posts nothing and says so; no code's VAT is
// ever posted twice, whichever run comes.
TEST_F(BruttoTesti, PuuttunutTiliKirjataanUudellaAjollaKerran)
{
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = '' WHERE Tilinumero = '2932'");  // no MA14
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'AMB14' WHERE Tilinumero = '3001'");
    Kirjaa("3001", false, 114.00, "2.3.2024");
    Kirjaa("3010", false, 124.00, "3.3.2024");
    // The number the 24 % voucher gets in the first run; the 14 % one follows with n + 1 in the
    // second.
    const long n = TosnoLajilleALV(istunto(), QStringLiteral("ALV"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Tulostan ALV-kirjaustositteen");
        OikaiseBruttokirjaukset(istunto(), -1, QString());
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Koodilla 'MA14' oleva tili puuttuu!")));
    }
    EXPECT_EQ(Merkityt("b"), QStringList{"3010/2930/24.00"});
    // The two sales are rows 0 and 1, so position 2 is the first posted row.
    EXPECT_EQ(Kentta(2, kTositenumero).toLongLong(), n);

    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'MA14' WHERE Tilinumero = '2932'");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Tulostan ALV-kirjaustositteen");
        OikaiseBruttokirjaukset(istunto(), -1, QString());
        EXPECT_FALSE(ui->Naytettiin(QStringLiteral("puuttuu")));
    }
    // The new row comes after the old one, in the order of posting, and 3010 is not corrected a
    // second time.
    EXPECT_EQ(Merkityt("b"), (QStringList{"3010/2930/24.00", "3001/2932/14.00"}));
    EXPECT_EQ(Kentta(3, kTositenumero).toLongLong(), n + 1);
    EXPECT_DOUBLE_EQ(Kuukausi("2932"), -14.0);
    // 24.00 posted once; a repeated posting would show here as -48.00.
    EXPECT_DOUBLE_EQ(Kuukausi("2930"), -24.0);
    SaldotKuinUudelleenlaskettuna();
    // The printout: the 24 % voucher as posted before, the 14 % one under
    // the number it was posted with now.
    ASSERT_EQ(tallennin->Sivut().size(), 2);
    const QStringList s1 = SivunRivit(*tallennin, 0), s2 = SivunRivit(*tallennin, 1);
    EXPECT_TRUE(s1.contains(QStringLiteral("Tosite no %1 Tositelaji ALV").arg(n))) << s1.join('\n').toStdString();
    EXPECT_TRUE(s2.contains(QStringLiteral("Tosite no %1 Tositelaji ALV").arg(n + 1))) << s2.join('\n').toStdString();
    // The columns are account and name, gross sum, VAT, debit, credit and posted amount: 114.00
    // holds 14.00 at 14 %.
    EXPECT_TRUE(s2.contains(QStringLiteral("3001 Tili 3001   114,00   14,00 3001 2932   14,00"))) << s2.join('\n').toStdString();

    // Again, from the menu, the month-end steps and the split: nothing more.
    const auto rivit = Kaikki();
    {
        SkriptatutVastaukset ui;
        // A single answer for the five calls below: the first asks about printing, and none of
        // them comes to a posting question.
        ui->Vastaa(vbNo, "Tulostan ALV-kirjaustositteen");
        OikaiseBruttokirjaukset(istunto(), -1, QString());
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Bruttokirjattujen ALV on jo kirjattu tähän päiväkirjaan.")));
        KVesiBrutto(istunto());
        KVajonBrutto(istunto());
        OikaiseBruttokirjaukset(istunto(), 0, QString());
        OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("ei paperille"));
    }
    EXPECT_EQ(Kaikki(), rivit);
}

TEST_F(BruttoTesti, TositeKahdellaKannallaSivutJaSummat)
{
    // Positions 0 to 4 are the entries. 3010 sums to -124.00 + 248.00, a debit of 124.00, and 4010
    // to 124.00 - 62.00 = 62.00, so each account is corrected by its balance and not row by row.
    Kirjaa("3010", false, 124.00);
    Kirjaa("4010", true, 124.00);
    Kirjaa("3011", false, 125.50);
    Kirjaa("4010", false, 62.00);  // the purchase account's balance 62,00 → 12,00
    Kirjaa("3010", true, 248.00);   // a negative sales balance −124,00 → −24,00
    OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("paperille"));
    ASSERT_EQ(tallennin->Sivut().size(), 2);
    // Position 5 is the first posted row, the 25,5 % one, whose number belongs on the first page.
    // The 24 % page has the next number.
    const QString n = Kentta(5, kTositenumero).toString();
    const QStringList s1 = SivunRivit(*tallennin, 0), s2 = SivunRivit(*tallennin, 1);
    EXPECT_TRUE(s1.contains(QStringLiteral("BRUTTOKIRJATTUJEN ALV-KIRJAUS, VEROKANTA  25.5%")));
    EXPECT_TRUE(s1.contains(QStringLiteral("Tosite no ") + n + QStringLiteral(" Tositelaji ALV")));
    EXPECT_TRUE(s1.contains(QStringLiteral("ALV: 25,5%")));
    EXPECT_TRUE(s2.contains(QStringLiteral("BRUTTOKIRJATTUJEN ALV-KIRJAUS, VEROKANTA  24%")));
    EXPECT_TRUE(s2.contains(QStringLiteral("Tosite no %1 Tositelaji ALV").arg(n.toLongLong() + 1)));
    EXPECT_TRUE(s2.contains(QStringLiteral("ALV:  24%")));
    // The negative row: signed VAT, the absolute amount, the signed total under both.
    EXPECT_TRUE(s2.contains(QStringLiteral("3010 Tili 3010 -  124,00 -  24,00 2930 3010   24,00"))) << s2.join('\n').toStdString();
    EXPECT_TRUE(s2.contains(QStringLiteral("-  124,00 -  24,00 -  24,00")));
    EXPECT_TRUE(s2.contains(QStringLiteral("4010 Tili 4010   62,00   12,00 1760 4010   12,00")));
    EXPECT_TRUE(s1.contains(QStringLiteral("- 1 -")));
    EXPECT_TRUE(s2.contains(QStringLiteral("- 2 -")));
    // Run from the menu, the correction ends its print job itself, unlike the month-end step that
    // leaves the job open.
    EXPECT_TRUE(tallennin->Tyot()[0].valmis);
}

TEST_F(BruttoTesti, TositeSivunvaihtoIlmanOsionOtsikkoaJaSivunumeroPois)
{
    for (int i = 0; i < 70; ++i) {
        const QString n = QString::number(5100 + i);
        kp.suljeDb();
        db().Suorita("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus) VALUES (?, ?, 'AOB24')", {n, "Osto " + n});
    }
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid for the length of the call. It must not be stored in a variable first.
    for (int i = 0; i < 70; ++i) Kirjaa(QString::number(5100 + i).toLatin1().constData(), true, 124.00);
    Asetus(QStringLiteral("sivukaik.oma"), QStringLiteral("chkEiSivunumeroa = 1"));
    OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("paperille"));
    const auto sivut = tallennin->Sivut();
    // Seventy purchase accounts at one rate do not fit on one page. ASSERT, because page index 1
    // is read next.
    ASSERT_GE(sivut.size(), 2);
    const QStringList s2 = sivut[1].Rivit();
    EXPECT_TRUE(s2.contains(QStringLiteral("BRUTTOKIRJATTUJEN ALV-KIRJAUS, VEROKANTA  24%")));
    // The main heading is repeated on a continuation page, but the heading of the purchase section
    // is not.
    EXPECT_FALSE(s2.join('\n').contains(QStringLiteral("OSTOTILIEN ALV-KIRJAUSTOSITE")));
    EXPECT_FALSE(s2.join('\n').contains(QStringLiteral("- 2 -")));
    // Every page ends with the footer rule at 1,5 cm above the printable height.
    for (const auto& s : sivut) {
        bool rule = false;
        // 28.7 - 1.5 = 27.2, compared with a tolerance because the position is a floating-point
        // value. One matching line on the page is enough.
        for (const auto& v : s.viivat) rule |= std::abs(v.y1 - (28.7 - 1.5)) < 0.01;
        EXPECT_TRUE(rule);
    }
}

TEST_F(BruttoTesti, PeruttuTulostinvalintaEiTulostaMitaan)
{
    Kirjaa("3010", false, 124.00);
    // The question about the printer has to be on for the function set below to be called; that
    // function plays the user who cancels.
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    OikaiseBruttokirjaukset(istunto(), -1, QString(), QStringLiteral("paperille"));
    // The cancelling must take effect before a page is begun, or an empty job would be left
    // behind.
    EXPECT_FALSE(gOikaisuSivuAloitettu);
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    EXPECT_EQ(Merkityt("b").size(), 1);  // posted all the same
}

// The voucher's printer choice cancelled: nothing printed, the posting
// question still comes and posts once.
TEST_F(YhteisoTesti, PeruttuTulostinvalintaEiTulostaMutaKirjaa)
{
    Kirjaa("4020", true, 1000.00);  // YHV24
    gEiTulostinKysymysta = 0;
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    SkriptatutVastaukset ui;
    // The print question is answered Yes, so it is the cancelled printer choice that stops the
    // paper, and the posting question still follows.
    ui->Vastaa(vbYes, "paperille").Vastaa(vbYes, "tähän päiväkirjaan");
    OikaiseYhteisohankinnat(istunto(), -1, QString());
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
    EXPECT_EQ(Merkityt("y").size(), 2);
    // No job may stay open after the cancelling, or the next printout would continue it.
    EXPECT_FALSE(Printer().TyoAuki());
}

TEST_F(YhteisoTesti, TositeSuoritettavatNegatiivinenJaSivunvaihto)
{
    Kirjaa("4021", false, 51.67);  // YHS24: −12,40
    // Must come before the printing: YhteisoKirjausPaperille is given just the session and the
    // number, and takes its lines from the latest calculation.
    yhteisooikaisu::Laske(istunto());
    YhteisoKirjausPaperille(istunto(), TosnoYhteisoKirjaukselle(istunto()));
    // The voucher function leaves the job open, so the test ends it before reading the pages.
    Printer().EndDoc();
    QStringList s = SivunRivit(*tallennin, 0);
    // 51.67 * 24 % = 12.40. The base is printed with its minus, the VAT without it, and the
    // reversal shows in the account order 2950, 4021.
    EXPECT_TRUE(s.contains(QStringLiteral("4021 Tili 4021 -  51,67  24%   12,40 2950 4021"))) << s.join('\n').toStdString();
    // 4021 has a payable side only, so the section for deductible VAT is left out altogether.
    EXPECT_FALSE(s.join('\n').contains(QStringLiteral("VÄHENNETTÄVIEN")));
    EXPECT_TRUE(s.contains(QStringLiteral("Tosite no  %1 Tositelaji ALV").arg(TosnoLajilleALV(istunto(), "ALV"))));

    // Lines past the foot go on a new page under the heading.
    for (int i = 0; i < 40; ++i) {
        const QString n = QString::number(5200 + i);
        db().Suorita("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus) VALUES (?, ?, 'YHV24')", {n, "Osto " + n});
    }
    PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    for (int i = 0; i < 40; ++i) Kirjaa(QString::number(5200 + i).toLatin1().constData(), true, 100.00);
    // Drops the first printout, so that the pages counted below belong to the second one.
    tallennin->Tyhjenna();
    yhteisooikaisu::Laske(istunto());
    YhteisoKirjausPaperille(istunto(), QStringLiteral(" 7"));
    Printer().EndDoc();
    const auto sivut = tallennin->Sivut();
    ASSERT_GE(sivut.size(), 2);
    int rivit = 0;
    for (const auto& sivu : sivut) {
        for (const auto& t : sivu.tekstit) {
            // Picks the lines of the added accounts by name; 4021 is named "Tili 4021" and stays
            // out of the count.
            if (!t.teksti.startsWith(QStringLiteral("Osto 52"))) continue;
            // 28.7 - 3.3 = 25.4: a line must start above this to leave room for the foot of the
            // page.
            EXPECT_LT(t.y, 28.7 - 3.3) << t.teksti.toStdString();
            ++rivit;
        }
        EXPECT_TRUE(sivu.Rivit().contains(QStringLiteral("EU-OSTOJEN, MAAHANTUONNIN JA RAKENTAMISPALVELUN VEROKIRJAUS")));
    }
    // Forty accounts, each once among the payable and once among the deductible lines. A line lost
    // or doubled at a page break would change the count.
    EXPECT_EQ(rivit, 80);
}

}  // namespace
