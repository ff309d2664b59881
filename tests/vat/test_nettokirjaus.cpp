// The net-entry split at the journal end, the net marking inside the
// journal and the VAT rows of the amount language.
#include "alv_apu.h"

#include "common/kaksdes.h"
#include "common/luvut.h"
#include "journal/istunto.h"
#include "vat/alvkoodit.h"
#include "vat/nettokirjaus.h"

#include <cmath>

namespace {

// Checks how a gross amount is divided into a net row and a VAT row, by comparing the journal
// rows, the balances and the hand-over flags before and after. HoidaNettokirjausDebet and
// HoidaNettokirjausKredit split the journal's last row and open a fresh one after it, while
// HoidaNettokirjausKorjattaessa splits a row that has others below it. All of them work on the
// current row, so a test that means an earlier one must set it first. For amounts such as
// "alv100", ValmisteleALVriviSummasta leaves the VAT row in global variables, and
// LisaaALVriviSummasta then posts it.
class NettoTesti : public AlvTesti {
protected:
    // A trigger that aborts the n-th insert into the journal from now on.
    void KaadaLisays(int monesko)
    {
        // The counter table stays after a call, and a test may call this twice. It is therefore
        // created only when missing, then emptied and started again from 0.
        db().Suorita(QStringLiteral("CREATE TABLE IF NOT EXISTS laskuri (n INTEGER)"));
        db().Suorita(QStringLiteral("DELETE FROM laskuri"));
        db().Suorita(QStringLiteral("INSERT INTO laskuri VALUES (0)"));
        // The count goes up before each insert, and the insert is aborted once it reaches monesko.
        // With 2 the first insert makes it 1 and passes, and the second makes it 2 and fails. The
        // trigger has a fixed name, so it must be dropped before the next call.
        db().Suorita(QStringLiteral("CREATE TEMP TRIGGER kaada BEFORE INSERT ON %1 BEGIN "
                                    "UPDATE laskuri SET n = n + 1; "
                                    "SELECT RAISE(ABORT, 'kaadettu') WHERE (SELECT n FROM laskuri) >= %2; END")
                         .arg(Lainaa(taulu))
                         .arg(monesko));
    }
};

TEST_F(NettoTesti, AutomaattinenJakoKannoittainMolemmillePuolille)
{
    struct Tapaus {
        const char* tili;   // debit-side account; the credit side uses its sales twin where there is one
        // Int rounds downwards, which matters for negative amounts. For −10,00 at 24 % the net is
        // −8,0645; in cents with the half added that is −805,95, and Int gives −806, so −8,06 net
        // and −1,94 VAT. Cutting off the decimals would give −8,05.
        double brutto, netto, vero;
    };
    // Expected by hand: net = Int(g·100/(100+p)·100 + 0,5)/100, VAT = g − net.
    const Tapaus tapaukset[] = {
        {"4001", 125.50, 100.00, 25.50}, {"4001", 100.00, 79.68, 20.32}, {"4001", 10.00, 7.97, 2.03},
        {"4000", 124.00, 100.00, 24.00}, {"4000", 10.00, 8.06, 1.94},    {"4000", -10.00, -8.06, -1.94},
        {"4000", 0.05, 0.04, 0.01},      {"4002", 114.00, 100.00, 14.00}, {"4002", 10.00, 8.77, 1.23},
        {"4003", 110.00, 100.00, 10.00}, {"4003", 10.00, 9.09, 0.91},    {"4004", 50.00, 50.00, 0.00},
    };
    // The same pairs serve both sides of the loop. On the credit side the account and its VAT
    // account just move to the other column.
    const std::map<QString, QString> alvtili = {{"4000", "1760"}, {"4001", "1761"}, {"4002", "1762"},
                                                {"4003", "1763"}, {"4004", "1764"}};
    for (const bool debet : {true, false}) {
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.tili).arg(t.brutto).arg(debet).toStdString());
            db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
            // The rows were deleted directly in the database, so the balances still hold the
            // previous case. They have to be recalculated before the next posting is compared with
            // them.
            PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
            const QString tili = QString::fromLatin1(t.tili);
            Kirjaa(debet ? Rivi(7, "", tili, "", t.brutto, "Selite") : Rivi(7, "", "", tili, t.brutto, "Selite"));
            // These tests give column 9 when the row has its own amount and 7 when the amount is
            // to come from the row above.
            const NettoTulos r = debet ? HoidaNettokirjausDebet(istunto(), tili, 9)
                                       : HoidaNettokirjausKredit(istunto(), tili, 9);
            ASSERT_TRUE(r.jaettu);
            const QString n = QString::number(t.netto, 'f', 2), v = QString::number(t.vero, 'f', 2);
            const QString a = alvtili.at(tili);
            // The side without an account is filled with "****" on both split rows, since the
            // counter-account is not on them.
            const QStringList odotettu =
                debet ? QStringList{tili + "/****/" + n + "/", a + "/****/" + v + "/", "//" + QString() + "/"}
                      : QStringList{"****/" + tili + "/" + n + "/", "****/" + a + "/" + v + "/", "///"};
            QStringList rivit = Rivit();
            ASSERT_EQ(rivit.size(), 3);
            // The first two fields of an empty row give "/", and the added part makes it "///"
            // again, whatever the amount field held.
            rivit[2] = rivit[2].section('/', 0, 1) + "//";  // the fresh row has no amount
            EXPECT_EQ(rivit, odotettu);
            // The voucher is short of its counter-side: the fresh row keeps the number.
            EXPECT_EQ(Kentta(2, kTositenumero).toLongLong(), 7);
            EXPECT_EQ(Kentta(1, kSelite1).toString(), QStringLiteral("Selite"));
            // The result, the journal's last key and the cursor must all point to the fresh row,
            // where the entry goes on.
            EXPECT_EQ(r.rivi, Avain(2));
            EXPECT_EQ(istunto().NykyinenRivi(), r.rivi);
            EXPECT_FALSE(r.tositeTasan);
            // The sum is compared in whole cents, because the amounts as binary fractions need not
            // add up exactly. For 125,50 it is 10000 + 2550 = 12550.
            EXPECT_EQ(std::llround(Kentta(0, kSumma).toDouble() * 100) + std::llround(Kentta(1, kSumma).toDouble() * 100),
                      std::llround(t.brutto * 100));
            SaldotKuinUudelleenlaskettuna();
        }
    }
    // After a finished split the two row flags are back at 0, but gNettoKirjausKesken stays at -1.
    // A failed split, tested further down, leaves it at 0.
    EXPECT_EQ(gAlvRiviLisays, 0);
    EXPECT_EQ(gNettoRivitLisatty, 0);
    EXPECT_EQ(gNettoKirjausKesken, -1);
}

TEST_F(NettoTesti, KaksirivinenTositeSaaSeuraavanNumeron)
{
    // The first row holds the credit side and the gross amount, and the second has just a debit
    // account. The split takes 124,00 from the row above and writes 100,00 and 24,00.
    Kirjaa(Rivi(7, "", "****", "1910", 124.0, "Ostolasku"));
    Kirjaa(Rivi(7, "", "4000", "", QVariant()));
    const NettoTulos r = HoidaNettokirjausDebet(istunto(), QStringLiteral("4000"), 7);
    ASSERT_TRUE(r.jaettu);
    // Debits of 100,00 and 24,00 now match the credit of 124,00, so the voucher is complete and
    // the fresh row gets number 8 instead of 7.
    EXPECT_TRUE(r.tositeTasan);
    EXPECT_EQ(Rivit(), (QStringList{"****/1910/124.00/", "4000/****/100.00/", "1760/****/24.00/", "///"}));
    EXPECT_EQ(Kentta(3, kTositenumero).toLongLong(), 8);
    // The split row had no explanation of its own; the text comes from the row above.
    EXPECT_EQ(Kentta(1, kSelite1).toString(), QStringLiteral("Ostolasku"));
    SaldotKuinUudelleenlaskettuna();
}

TEST_F(NettoTesti, PortitEivatKirjoitaMitaan)
{
    struct Tapaus {
        const char* nimi;
        // Run after the journal has been emptied, so each case builds its own rows and settings.
        std::function<void()> valmistele;
        const char* tili;
        int sarake;
        const char* viesti;  // "" when nothing is shown
    };
    const Tapaus tapaukset[] = {
        {"netto pois", [this] { Asetus("netto.oma", "0"); Kirjaa(Rivi(1, "", "4000", "", 124.0)); }, "4000", 9, ""},
        {"ei nettotunnus", [this] { Kirjaa(Rivi(1, "", "5000", "", 124.0)); }, "5000", 9, ""},
        {"sisällä", [this] {
             // The account and the amount would do for a split, but the cursor is moved back to a
             // row that is not the last.
             const qint64 a = Kirjaa(Rivi(1, "", "4000", "", 124.0));
             Kirjaa(Rivi(2, "", "1910", "3000", 5.0));
             istunto().AsetaNykyinenRivi(a);
         }, "4000", 9, ""},
        {"ei ylärivia", [this] { Kirjaa(Rivi(1, "", "4000", "", QVariant())); }, "4000", 7, ""},
        {"kolmas rivi", [this] {
             // Two rows of the voucher come before this one, 100,00 and 24,00. The amount above is
             // taken just for the second row of a voucher, so nothing is split.
             Kirjaa(Rivi(1, "", "****", "1910", 100.0));
             Kirjaa(Rivi(1, "", "****", "1910", 24.0));
             Kirjaa(Rivi(1, "", "4000", "", QVariant()));
         }, "4000", 7, ""},
        {"yläriviltä debet", [this] {
             // The row above has its amount on the debit side as well, so it is no counter-side
             // for a debit account.
             Kirjaa(Rivi(1, "", "1910", "****", 124.0));
             Kirjaa(Rivi(1, "", "4000", "", QVariant()));
         }, "4000", 7, ""},
        {"puuttuva kanta", [this] { Kirjaa(Rivi(1, "", "4006", "", 124.0)); }, "4006", 9,
         "Virhe! ALV-koodia 17 ei löydy ALV-taulusta!"},
        {"puuttuva prosentti", [this] {
             // Code 33 is in the table but without a percentage, which gives a different message
             // from a code that is not there at all.
             Kannat({{"24", 24}, {"33", QVariant()}});
             Kirjaa(Rivi(1, "", "4005", "", 124.0));
         }, "4005", 9, "Virhe!  ALV-koodille 33 ei löydy prosenttilukua!"},
        {"puuttuva alv-tili", [this] {
             // The rate is found, but no account carries the code OA24 any more, so the VAT would
             // have nowhere to go.
             db().Suorita("UPDATE Tilikartta SET ALVtunnus = '' WHERE Tilinumero = '1760'");
             Kirjaa(Rivi(1, "", "4000", "", 124.0));
         }, "4000", 9, "Koodilla 'OA24' oleva tili puuttuu!"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        t.valmistele();
        const auto ennen = Kaikki();
        // The balances are read after the preparations. Leftovers from earlier cases do not
        // matter, since the comparison is between before and after the call.
        const auto saldot = Saldot();
        SkriptatutVastaukset ui;
        const NettoTulos r = HoidaNettokirjausDebet(istunto(), QString::fromLatin1(t.tili), t.sarake);
        EXPECT_FALSE(r.jaettu);
        EXPECT_EQ(Kaikki(), ennen);
        EXPECT_EQ(Saldot(), saldot);
        if (*t.viesti) { EXPECT_EQ(Viestit(ui), QStringList{QString::fromUtf8(t.viesti)}); }
        else EXPECT_TRUE(Viestit(ui).isEmpty());
        // The changes a case may have made are undone: the setting file, the rates and the code of
        // account 1760. Otherwise the next case could be stopped by the wrong gate.
        QFile::remove(kp.yritysKansio() + "netto.oma");
        Kannat({{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}, {"90", 0}});
        db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'OA24' WHERE Tilinumero = '1760'");
    }
    // The credit routine's missing-rate message has its two blanks.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    Kirjaa(Rivi(1, "", "", "4006", 124.0));
    SkriptatutVastaukset ui;
    HoidaNettokirjausKredit(istunto(), QStringLiteral("4006"), 9);
    EXPECT_EQ(Viestit(ui), QStringList{"Virhe!  ALV-koodia 17 ei löydy ALV-taulusta!"});
}

TEST_F(NettoTesti, NettoJaVeroSummautuvatBruttoonKaikillaKannoilla)
{
    // Every gross amount from −2000,00 to 2000,00: the automatic split adds
    // up to the gross amount, and the on-request split gives the same net
    // and VAT to the cent.
    for (const double p : {25.5, 24.0, 14.0, 10.0, 0.0}) {
        // The loop counts in whole cents, so no rounding error builds up over the 400001 amounts
        // of each rate.
        for (qint64 g = -200000; g <= 200000; ++g) {
            const double brutto = double(g) / 100.0;
            const double netto = IntPyoristys(brutto * 100.0 / (100.0 + p));
            // The automatic split takes the VAT as the remainder, so net and VAT add up to the
            // gross amount by definition. The on-request formulas below round both parts
            // separately and must still agree: 100,00 at 25,5 % gives 79,68 and 20,32 either way.
            const qint64 n = std::llround(netto * 100.0), v = g - n;
            const qint64 pyynto_n = std::llround(fe_KaksDes(brutto / (1.0 + p / 100.0)) * 100.0);
            const qint64 pyynto_v = std::llround(fe_KaksDes(brutto * (1.0 - 1.0 / (1.0 + p / 100.0))) * 100.0);
            // The first difference ends the test, as a wrong formula could otherwise report a
            // failure for a great many amounts.
            if (pyynto_n != n || pyynto_v != v) {
                ADD_FAILURE() << p << " % " << brutto << ": " << n << "+" << v << " / " << pyynto_n << "+" << pyynto_v;
                return;
            }
        }
    }
}

TEST_F(NettoTesti, NettomerkintaJakaaRivinSisalla)
{
    Kirjaa(Rivi(1, "", "1910", "3000", 50.0, "Ennen"));
    const qint64 keski = Kirjaa(Rivi(2, "", "4000", "1910", 124.0, "Osto"));
    Kirjaa(Rivi(3, "", "5000", "1910", 10.0, "Jälkeen"));
    Kirjaa(Rivi(4, "", "1910", "3000", 20.0, "Viimeinen"));
    const auto ennen = Kaikki();
    istunto().AsetaNykyinenRivi(keski);
    HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("4000"), QStringLiteral("1910"), QStringLiteral("124,00"));
    // The edited row keeps its credit side and the gross amount, and its debit account becomes
    // "****". The net and VAT rows go in right below it, before voucher 3.
    EXPECT_EQ(Rivit(), (QStringList{"1910/3000/50.00/", "****/1910/124.00/", "4000/****/100.00/", "1760/****/24.00/",
                                    "5000/1910/10.00/", "1910/3000/20.00/"}));
    const auto jalkeen = Kaikki();
    // Later rows keep their keys and content; the new rows carry the edited row's texts.
    EXPECT_EQ(jalkeen[4], ennen[2]);
    EXPECT_EQ(jalkeen[5], ennen[3]);
    EXPECT_EQ(jalkeen[0], ennen[0]);
    EXPECT_EQ(Kentta(2, kSelite1).toString(), QStringLiteral("Osto"));
    // The inserted VAT row belongs to the edited row's voucher, number 2.
    EXPECT_EQ(Kentta(3, kTositenumero).toLongLong(), 2);
    // The cursor stays on the edited row and does not move to the new ones.
    EXPECT_EQ(istunto().NykyinenRivi(), keski);
    SaldotKuinUudelleenlaskettuna();

    // On the last row nothing happens; nor without a net-entry code.
    const auto nyt = Kaikki();
    istunto().AsetaNykyinenRivi(Avain(5));
    HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("1910"), QStringLiteral("3000"), QStringLiteral("20"));
    istunto().AsetaNykyinenRivi(Avain(0));
    // Neither 1910 nor 5000 has a net-entry code, so this row is left alone although it is not the
    // last.
    HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("1910"), QStringLiteral("5000"), QStringLiteral("50"));
    EXPECT_EQ(Kaikki(), nyt);
}

TEST_F(NettoTesti, NettomerkintaKredittisarakkeessaJakaaDebetpuolen)
{
    const qint64 a = Kirjaa(Rivi(1, "", "4000", "1910", 124.0));
    // A row has to follow the edited one, because the marking does nothing on the last row of the
    // journal.
    Kirjaa(Rivi(2, "", "1910", "3000", 1.0));
    istunto().AsetaNykyinenRivi(a);
    HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("4000"), QStringLiteral("1910"), QStringLiteral("124"));
    EXPECT_EQ(Rivit(), (QStringList{"****/1910/124.00/", "4000/****/100.00/", "1760/****/24.00/", "1910/3000/1.00/"}));
}

TEST_F(NettoTesti, NettomerkintaPuuttuvallaKannallaEiMuutaMitaan)
{
    const qint64 a = Kirjaa(Rivi(1, "", "4006", "1910", 124.0));
    // With another row below, the place of the edited row is no obstacle, and the missing rate of
    // code 17 is what stops the marking.
    Kirjaa(Rivi(2, "", "1910", "3000", 1.0));
    istunto().AsetaNykyinenRivi(a);
    const auto ennen = Kaikki();
    SkriptatutVastaukset ui;
    HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("4006"), QStringLiteral("1910"), QStringLiteral("124"));
    EXPECT_EQ(Kaikki(), ennen);
    EXPECT_EQ(Viestit(ui), QStringList{"Virhe! ALV-koodia 17 ei löydy ALV-taulusta!"});
}

TEST_F(NettoTesti, KaatunutKirjoitusJattaaKaikenEnnalleen)
{
    // The split: the VAT row's insert fails.
    Kirjaa(Rivi(1, "", "4000", "", 124.0));
    const auto ennen = Kaikki();
    const auto saldot = Saldot();
    // The trigger is set after the posting and the snapshots, since the posting of the test row is
    // an insert too and would be the one to fail.
    KaadaLisays(1);
    {
        PulmaVahti vahti;
        const NettoTulos r = HoidaNettokirjausDebet(istunto(), QStringLiteral("4000"), 9);
        EXPECT_FALSE(r.jaettu);
        // One failure must be reported once, not again by each layer it passes through.
        EXPECT_EQ(vahti.naytot.size(), 1) << vahti.naytot.value(0).pulma.toStdString();
    }
    EXPECT_EQ(Kaikki(), ennen);
    EXPECT_EQ(Saldot(), saldot);
    EXPECT_EQ(gAlvRiviLisays, 0);
    EXPECT_EQ(gNettoRivitLisatty, 0);
    EXPECT_EQ(gNettoKirjausKesken, 0);

    // The net marking: the second inserted row fails.
    db().Suorita(QStringLiteral("DROP TRIGGER kaada"));
    // These postings are inserts as well, so they need the trigger out of the way.
    const qint64 a = Kirjaa(Rivi(2, "", "4000", "1910", 124.0));
    Kirjaa(Rivi(3, "", "1910", "3000", 1.0));
    istunto().AsetaNykyinenRivi(a);
    const auto ennen2 = Kaikki();
    const auto saldot2 = Saldot();
    // By the time the second insert fails, the first new row has gone in. It has to disappear
    // again, and the edited row must be as before.
    KaadaLisays(2);
    {
        PulmaVahti vahti;
        HoidaNettokirjausKorjattaessa(istunto(), QStringLiteral("4000"), QStringLiteral("1910"), QStringLiteral("124"));
        EXPECT_EQ(vahti.naytot.size(), 1) << vahti.naytot.value(0).pulma.toStdString();
    }
    EXPECT_EQ(Kaikki(), ennen2);
    EXPECT_EQ(Saldot(), saldot2);
}

TEST_F(NettoTesti, LukittuPaivakirjaTorjuuJaon)
{
    Kirjaa(Rivi(1, "", "4000", "", 124.0));
    const auto ennen = Kaikki();
    // The journal is locked after the test row is in, so that there is something to split.
    AsetaPaivakirjanLukitus(istunto().Polku(), taulu, true);
    // A refusal in a plain sentence, no problem report.
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    EXPECT_FALSE(HoidaNettokirjausDebet(istunto(), QStringLiteral("4000"), 9).jaettu);
    EXPECT_EQ(vahti.naytot.size(), 0) << vahti.naytot.value(0).pulma.toStdString();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("on lukittu, eikä sitä voi muuttaa")));
    EXPECT_EQ(Kaikki(), ennen);
}

TEST_F(NettoTesti, AlvJaAlpSummakielella)
{
    struct Tapaus {
        const char* debet;
        const char* kredit;
        const char* summa;
        double maara, vero;
        const char* alvtili;
        // The side of the VAT row: -1 for debit, 0 for credit. It is compared with gAlvRiviDebet.
        int puoli;
    };
    Kannat({{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}, {"90", 0}});
    // "alv" gives the VAT and the row amount is worked out from it: 100 / 0,24 = 416,67. "alp"
    // gives the row amount and the VAT is worked out: 100 · 0,24 = 24,00. Capital letters and a
    // blank before the number are accepted.
    const Tapaus tapaukset[] = {
        {"4000", "1910", "alv100", 416.67, 100.00, "1760", -1}, {"4000", "1910", "alp100", 100.00, 24.00, "1760", -1},
        {"4001", "1910", "ALP100", 100.00, 25.50, "1761", -1},  {"4001", "1910", "alv100", 392.16, 100.00, "1761", -1},
        {"4002", "", "alp50", 50.00, 7.00, "1762", -1},         {"****", "3000", "alp 100", 100.00, 24.00, "2930", 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.summa);
        // Each successful call leaves the flag at -1, so it is put back to 0 to show that this
        // case raised it.
        gAlvRiviOdottaa = 0;
        const auto r = ValmisteleALVriviSummasta(istunto(), t.debet, t.kredit, t.summa);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, t.maara);
        EXPECT_EQ(gAlvRiviOdottaa, -1);
        EXPECT_EQ(gAlvRivinSumma, t.vero);
        EXPECT_EQ(gAlvRivinTili, QString::fromLatin1(t.alvtili));
        EXPECT_EQ(gAlvRiviDebet, t.puoli);
    }
    // Not a net-entry code: the amount becomes 0; not the syntax: untouched.
    EXPECT_EQ(ValmisteleALVriviSummasta(istunto(), "5000", "1910", "alp100"), std::optional<double>(0.0));
    // An empty result tells the caller that the text was not of this kind, which differs from the
    // 0 above, where it was but the account had no code.
    EXPECT_EQ(ValmisteleALVriviSummasta(istunto(), "4000", "1910", "100"), std::nullopt);
    // "alv" at 0 % is refused; "alp" at 0 % gives no VAT.
    {
        SkriptatutVastaukset ui;
        gAlvRiviOdottaa = 0;
        // At 0 % no amount could produce a VAT of 10, as the division would be by zero. One
        // message is shown and no VAT row is left waiting.
        EXPECT_EQ(ValmisteleALVriviSummasta(istunto(), "4004", "1910", "alv10"), std::nullopt);
        EXPECT_EQ(gAlvRiviOdottaa, 0);
        EXPECT_EQ(Viestit(ui).size(), 1);
        EXPECT_EQ(ValmisteleALVriviSummasta(istunto(), "4004", "1910", "alp10"), std::optional<double>(10.0));
        EXPECT_EQ(gAlvRivinSumma, 0.0);
    }
}

TEST_F(NettoTesti, AlvRiviLisataanLoppuunSisarivilta)
{
    const qint64 a = Kirjaa(Rivi(1, "", "4000", "1910", 416.67));
    const qint64 b = Kirjaa(Rivi(2, "", "1910", "3000", 1.0, "Toinen"));
    // The cursor is on the first row while another voucher follows, so the test can tell the end
    // of the journal from the place below the cursor.
    istunto().AsetaNykyinenRivi(a);
    ASSERT_TRUE(ValmisteleALVriviSummasta(istunto(), "4000", "1910", "alv100"));
    // It posts what the previous call left in the global variables, so the two must come in this
    // order.
    LisaaALVriviSummasta(istunto());
    EXPECT_EQ(Rivit(), (QStringList{"4000/1910/416.67/", "1910/3000/1.00/", "1760/****/100.00/"}));
    // The explanation is made of the row's account names; the cursor went one row down.
    EXPECT_EQ(Kentta(2, kSelite1).toString(), QStringLiteral("Tili 4000 - Tili 1910"));
    // The waiting VAT row has been used up, and a second call would have no row to post.
    EXPECT_EQ(gAlvRiviOdottaa, 0);
    EXPECT_EQ(istunto().NykyinenRivi(), b);
    SaldotKuinUudelleenlaskettuna();
}

TEST(NettoMerkinta, OnkoNettokirjausMerkinta)
{
    // The mark is an n of either case followed by an account number. A lone "n", the number 0 and
    // other letters after the n do not count.
    const std::pair<const char*, bool> tapaukset[] = {{"n4000", true}, {"N12", true}, {"n", false},
                                                      {"n0", false},   {"nimi", false}, {"4000", false}, {"", false}};
    for (const auto& [t, odotettu] : tapaukset) EXPECT_EQ(OnkoNettokirjausMerkinta(QString::fromLatin1(t)), odotettu) << t;
}

}  // namespace
