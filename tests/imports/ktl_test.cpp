// Reference-payment files: batches and payments into rows, the numbering
// options, filters, the invoice number from the reference, bad lines.
#include "tuonti_apu.h"
#include "sumea.h"

#include "imports/frmKtl.h"
#include "imports/frmTitoHake.h"
#include "imports/frmTitoPankit.h"
#include "imports/frmTitoSelitteet.h"
#include "imports/titoselitteet.h"
#include "platform/db/virhe.h"
#include "imports/tuontivalikot.h"
#include "common/asetukset.h"
#include "imports/ktl.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/nappainlahetys.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// A batch header of 90 characters: record type 0, a date, and the two ids padded to nine
// characters each. leftJustified pads but doesn't cut, so a longer id would push the rest of the
// record out of place.
QByteArray Otsake(const QByteArray& valittaja = "VALITTAJA", const QByteArray& omistaja = "OMISTAJA1")
{
    return "0240105" + QByteArray(6, ' ') + valittaja.leftJustified(9, ' ') + ' ' + omistaja.leftJustified(9, ' ') +
           QByteArray(58, ' ');
}

// A payment record: account, booking and payment dates, reference, payer, cents, correction code.
QByteArray Maksu(const QByteArray& viite, const QByteArray& maksaja, qint64 sentit, bool oikaisu = false,
                 const QByteArray& kirjaus = "240105", const QByteArray& tili = "12345600000785")
{
    // The parts add up to 90 characters: the name starts at index 63, the ten digits of the amount
    // at 77 and the correction code is at 87. Tests below patch records by these indexes, so a
    // changed width here must be followed there. A name over 12 characters would shift the amount.
    return "3" + tili + kirjaus + "240104" + QByteArray(16, ' ') + viite.rightJustified(20, '0') +
           maksaja.leftJustified(12, ' ') + "  " + QByteArray::number(sentit / 100).rightJustified(8, '0') +
           QByteArray::number(sentit % 100).rightJustified(2, '0') + (oikaisu ? "1" : "0") + " 0";
}

// The record that ends a batch, padded to the same 90 characters as the others.
QByteArray Loppu() { return "9" + QByteArray(89, '0'); }

QByteArray Tiedosto(const QList<QByteArray>& rivit) { return rivit.join("\r\n") + "\r\n"; }

// Stands in for the company's bank account table: one bank account leads to ledger account 1910
// and any other to "?pt?", which the second function rejects.
KtlPankkitilit Tilit()
{
    return {[](const QString& k) { return k == QStringLiteral("12345600000785") ? QStringLiteral("1910") : QStringLiteral("?pt?"); },
            [](const QString&, const QString& kp) { return kp != QStringLiteral("?pt?"); }};
}

// Like its namesake in the DOS journal tests, this turns a read error into a test failure and an
// empty batch, so a test that expects an error calls LueKtl itself.
Tuontiera Lue(const QByteArray& t, const KtlValinnat& v = {})
{
    Lukutulos r = LueKtl(t, QStringLiteral("s.ktl"), v, Tilit());
    if (auto* e = std::get_if<TuontiVirhe>(&r)) ADD_FAILURE() << e->Viesti().toStdString();
    return std::holds_alternative<Tuontiera>(r) ? Purettu(std::get<Tuontiera>(r)) : Tuontiera{};
}

// "k|debet|kredit|summa|selite1|selite2|lasku" of each row.
QStringList Kuvaus(const Tuontiera& e)
{
    // k is the row's distance from the first voucher number of the import, not a number in the
    // journal. The sum is printed with arg's default six significant digits: 1234.56 just fits,
    // and a longer amount would be rounded here.
    QStringList l;
    for (const TuontiRivi& t : e.rivit)
        l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(t.k)
                 .arg(t.rivi[kDebet].toString(), t.rivi[kKredit].toString())
                 .arg(t.rivi[kSumma].toDouble())
                 .arg(t.rivi[kSelite1].toString(), t.rivi[kSelite2].toString(), t.rivi[kLaskunnumero].toString());
    return l;
}

class Ktl : public TuontiTesti {};

TEST_F(Ktl, ErittainSummarivein)
{
    // A payment before the first header is not read; "ÿþ" before the first line goes.
    const QByteArray t = Tiedosto({"\xFF\xFE" + Maksu("1", "ENNEN", 100), Otsake(), Maksu("12345", "S[HK\\ OY", 10),
                                   Maksu("0", "B", 20), Maksu("0", "C", 30), Maksu("0", "OIKAISU", 5, true), Loppu(),
                                   Otsake(), Maksu("0", "D", 100), Loppu()});
    const Tuontiera e = Lue(t);
    // By default a batch is one voucher. Payments credit 1500 against "****", and the total row
    // debits 1910 with 10 + 20 + 30 cents = 0.6; the correction has its sides swapped and a total
    // of its own. In the seven-bit Finnish character set "[" is Ä and "\" is Ö, hence Sähkö Oy.
    // The bank account 12345600000785 is shown as 123456-785, without its filling zeros, and
    // reference 0 as empty.
    EXPECT_EQ(Kuvaus(e), QStringList({"0|****|1500|0.1|Sähkö Oy|12345|", "0|****|1500|0.2|B||", "0|****|1500|0.3|C||",
                                      "0|1500|****|0.05|Oikaisu||", "0|1910|****|0.6|Suorituksia 3 kpl|123456-785|",
                                      "0|****|1910|0.05|Oikaisuja 1 kpl|123456-785|", "1|****|1500|1|D||",
                                      "1|1910|****|1|Suorituksia 1 kpl|123456-785|"}));
    // The booking date 240105, not the payment date 240104, is used unless maksupaiva is set.
    EXPECT_EQ(e.rivit[0].rivi[kPaivamaara].toString(), "5.1.2024");
    EXPECT_EQ(e.rivit[5].rivi[kTositelaji].toString(), "");

    // Posted after voucher 14: 15 for the first batch, 16 for the second.
    LisaaRivi(istunto(), Rivi(14, "", "4000", "1910", 1.0));
    KirjaaTuontiera(istunto(), e);
    EXPECT_EQ(Numerot(), QStringList({"14", "15 Sähkö Oy", "15 B", "15 C", "15 Oikaisu", "15 Suorituksia 3 kpl",
                                      "15 Oikaisuja 1 kpl", "16 D", "16 Suorituksia 1 kpl"}));
    SaldotTasmaavat();
}

TEST_F(Ktl, OmaNumeroJaRajaukset)
{
    KtlValinnat v;
    // With omaTosno each payment is a voucher of its own, booked straight between 1910 and 1500,
    // so k goes up by payment and there are no total rows.
    v.omaTosno = true;
    v.maksupaiva = true;
    // Turns off the seven-bit letters: "[" and "\" stay as they are, though the name still gets
    // its capitals changed.
    v.seitsemanBittia = false;
    const QByteArray t = Tiedosto({Otsake(), Maksu("0", "S[HK\\ OY", 123456), Maksu("0", "B", 1, true), Loppu()});
    Tuontiera e = Lue(t, v);
    EXPECT_EQ(Kuvaus(e), QStringList({"0|1910|1500|1234.56|S[hk\\ Oy||", "1|1500|1910|0.01|B||"}));
    EXPECT_EQ(e.rivit[0].rivi[kPaivamaara].toString(), "4.1.2024");

    // Each case starts from the default options and sets one filter. A batch that passes gives
    // four rows: the payment, the correction and a total row for each kind. One that doesn't gives
    // none, not even totals. The owner is compared without regard to case or surrounding spaces.
    struct Tapaus {
        const char* nimi;
        std::function<void(KtlValinnat&)> aseta;
        int riveja;
    } tapaukset[] = {
        {"toisen omistajan erä", [](KtlValinnat& v) { v.omistaja = QStringLiteral("muu"); }, 0},
        {"oma omistaja", [](KtlValinnat& v) { v.omistaja = QStringLiteral(" omistaja1 "); }, 4},
        {"toinen välittäjä", [](KtlValinnat& v) { v.valittaja = QStringLiteral("X"); }, 0},
        {"kuukausi 1", [](KtlValinnat& v) { v.kuukausi = QStringLiteral("1"); }, 4},
        {"kuukausi 2", [](KtlValinnat& v) { v.kuukausi = QStringLiteral("2"); }, 0},
        {"viite ei täsmää", [](KtlValinnat& v) { v.viite = std::pair{20, QStringLiteral("5")}; }, 0},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        KtlValinnat w;
        c.aseta(w);
        EXPECT_EQ(int(Lue(t, w).rivit.size()), c.riveja);
    }
    // A batch left out still takes its voucher number.
    v = KtlValinnat{};
    v.omistaja = QStringLiteral("OMISTAJA2");
    e = Lue(Tiedosto({Otsake(), Maksu("0", "A", 1), Loppu(), Otsake("V", "OMISTAJA2"), Maksu("0", "B", 1), Loppu()}), v);
    ASSERT_EQ(e.rivit.size(), 2u);
    EXPECT_EQ(e.rivit[0].k, 1);

    // The reference test takes only the payments that hold the digits.
    v = KtlValinnat{};
    // The position counts from 1 in the 20-digit reference with its leading zeros. 12345 fills
    // positions 16-20, so "12" is found at 16, while 99345 has "99" there.
    v.viite = std::pair{16, QStringLiteral("12")};
    e = Lue(Tiedosto({Otsake(), Maksu("12345", "A", 1), Maksu("99345", "B", 1), Loppu()}), v);
    EXPECT_EQ(e.rivit.size(), 2u);  // A and its total row
    EXPECT_EQ(e.rivit[0].rivi[kSelite1].toString(), "A");
}

TEST_F(Ktl, IkkunastaPaivakirjaan)
{
    const QString polku = kp.yritysKansio() + QStringLiteral("suoritukset.ktl");
    // The second payment comes to a bank account that the table written below doesn't list.
    KirjoitaTavut(polku, Tiedosto({Otsake(), Maksu("12345", "A", 250), Maksu("0", "B", 1, false, "240105", "99999900000001"),
                                   Loppu()}));
    // The ledger account of the company's table; an account it does not list gets "?pt?".
    KirjoitaRivit(kp.yritysKansio() + QStringLiteral("titopank.oma"),
                  {QStringLiteral("123456-785"), QStringLiteral("1910"), "", "", "", ""});
    {
        // The path given to the window doesn't exist, so the first click must show the message and
        // import nothing. The second click, with a real path, does the import.
        auto* w = new frmKtl(QStringLiteral("/ei/ole.ktl"));
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tiedostoa /ei/ole.ktl ei löydy"));
        w->cmdTuoKtl_Click();
        w->txtKtlTd->setText(polku);
        w->optOmaTosno->setChecked(true);
        w->cmdTuoKtl_Click();
        EXPECT_EQ(gVerkkotilioteLiitetaan, 0);
        Unload(w);
    }
    EXPECT_EQ(Numerot(), QStringList({"1 A", "2 B"}));
    // The table has the account as 123456-785 and the file as 12345600000785; the lookup must
    // treat the two as the same account.
    EXPECT_EQ(Rivit()[0][kDebet].toString(), "1910");
    EXPECT_EQ(Rivit()[1][kDebet].toString(), "?pt?");
    // The window's choices were kept; a path given by the opener wins over the saved one.
    auto* w = new frmKtl(QStringLiteral("toinen.ktl"));
    EXPECT_EQ(w->txtKtlTd->text(), "toinen.ktl");
    EXPECT_TRUE(w->optOmaTosno->isChecked());
    Unload(w);
}

TEST_F(Ktl, PankkitilienIkkuna)
{
    auto* w = new frmTitoPankit;
    {
        SkriptatutVastaukset ui;
        // Setting the text from code moves no focus, so the handler is called directly. It drops
        // the spaces and the country code with its check digits, FI21, which leaves the 14-digit
        // form used in the payment files.
        w->txtPankki[0]->setText(QStringLiteral("FI21 1234 5600 0007 85"));
        w->txtPankki_LostFocus(0);
        EXPECT_EQ(w->txtPankki[0]->text(), "12345600000785");
        w->txtTili[0]->setText(QStringLiteral("1910"));
        // 123 is too short for the 14-digit form, so the window asks. Yes keeps the number, with
        // only its spaces removed.
        ui->Vastaa(vbYes, QStringLiteral("Tilinumeroa 123 ei voi muuttaa konekieliseksi"));
        w->txtPankki[1]->setText(QStringLiteral("1 2 3"));
        w->txtPankki_LostFocus(1);
        EXPECT_EQ(w->txtPankki[1]->text(), "123");
    }
    w->cmdOk_Click();
    Unload(w);
    const QStringList rivit = LueRivit(TitoPankitTiedosto());
    // Each account takes six lines, so 162 lines are 27 accounts. The second account therefore
    // starts on the seventh line, the last one compared below.
    EXPECT_EQ(rivit.size(), 162);
    EXPECT_EQ(rivit.mid(0, 7), QStringList({"12345600000785", "1910", "", "", "", "", "123"}));
    const auto t = LueTitoPankit(TitoPankitTiedosto());
    EXPECT_EQ(TitoPankinKpTili(t, QStringLiteral("12345600000785")), "1910");
    EXPECT_EQ(TitoPankinKpTili(t, QStringLiteral("99999900000001")), "?pt?");
}

// A bank account typed and saved by keys alone passes the clean-up and the
// check of leaving its box; a number kept out by No is not saved.
TEST_F(Ktl, PankkitiliTallentuuNappaimillaTarkistettuna)
{
    // The keys go to the focused box of the active window, so the window has to be shown and
    // active before any are sent.
    const auto nayta = [](QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    // In SendKeys notation "%T" is Alt+T and "{ENTER}" the Enter key. Both save while the cursor
    // is still in the box, so nothing but the save itself can bring about the clean-up that
    // leaving the box does.
    for (const char* tallennus : {"%T", "{ENTER}"}) {
        SCOPED_TRACE(tallennus);
        // Without this the second round could pass on the file saved by the first.
        QFile::remove(TitoPankitTiedosto());
        auto* w = new frmTitoPankit;
        ASSERT_TRUE(nayta(w));
        w->txtPankki[0]->setFocus();
        ASSERT_TRUE(LahetaNappainjono(QStringLiteral("FI21 1234 5600 0007 85") + QString::fromLatin1(tallennus)));
        // The window closes through the event loop, so this polls for it instead of checking once.
        QTRY_VERIFY(!w->isVisible());
        EXPECT_EQ(LueRivit(TitoPankitTiedosto()).value(0), QStringLiteral("12345600000785"));
        Unload(w);
    }

    QFile::remove(TitoPankitTiedosto());
    auto* w = new frmTitoPankit;
    ASSERT_TRUE(nayta(w));
    w->txtPankki[0]->setFocus();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tilinumeroa 123 ei voi muuttaa konekieliseksi"));
        ASSERT_TRUE(LahetaNappainjono(QStringLiteral("1 2 3%T")));
        // The test expects that nothing happens, so there is no condition to poll for; a fixed
        // wait gives a wrong save time to show itself.
        QTest::qWait(300);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(QFile::exists(TitoPankitTiedosto()));
    // After No the cursor is back in the box with the refused number, ready for correction.
    EXPECT_EQ(QApplication::focusWidget(), w->txtPankki[0]);
    // Empties the box so that closing the window has no refused number to ask about, now that the
    // scripted answers are gone.
    w->txtPankki[0]->clear();
    Unload(w);
}

TEST_F(Ktl, TiliotteenHakemistoJaDosMuunto)
{
    auto* w = new frmTitoHake;
    EXPECT_EQ(w->txtHake->text(), "");
    w->txtHake->setText(QStringLiteral("/data/pankki"));
    w->txtNimi->setText(QStringLiteral("TITO*.*"));
    w->txtPeite->setText(QStringLiteral("*.DAT"));
    w->cmdOk_Click();
    Unload(w);
    // The file holds the folder, the name pattern and the mask, one on each line in this order.
    // The second window below must find them again.
    EXPECT_EQ(LueRivit(TitoPeruTiedosto()), QStringList({"/data/pankki", "TITO*.*", "*.DAT"}));
    w = new frmTitoHake;
    EXPECT_EQ(w->txtPeite->text(), "*.DAT");
    Unload(w);

    // "poissa" turns the conversion on; anything else turns it off.
    const QString dos = kp.yritysKansio() + QStringLiteral("titodos.oma");
    se_KirjoitaTiedosto(dos, QStringLiteral("poissa"));
    // Each click rewrites the file's first line with the opposite state, so two clicks lead back
    // to "poissa".
    menuTitoDOSmerkit_Click();
    EXPECT_EQ(fe_LueEkaRivi(dos), "päällä");
    menuTitoDOSmerkit_Click();
    EXPECT_EQ(fe_LueEkaRivi(dos), "poissa");
}

TEST_F(Ktl, Kirjausselitteet)
{
    // Without the file the 20 defaults are written.
    auto* w = new frmTitoSelitteet;
    EXPECT_TRUE(w->luettu);
    EXPECT_EQ(w->txtKoodi[0]->text(), "700");
    EXPECT_EQ(w->txtSelite[19]->text(), "Topping");
    // Long booking texts show from their start in their narrow boxes.
    EXPECT_EQ(w->txtSelite[1]->cursorPosition(), 0);
    // Six lines for each of the 20 entries. The file is already there before OK is clicked, so
    // opening the window wrote it.
    EXPECT_EQ(LueRivit(TitoSelitteetTiedosto()).size(), 120);
    // All 20 rows are saved and read back.
    w->txtTili[19]->setText(QStringLiteral("1910"));
    w->cmdOk_Click();
    Unload(w);
    std::vector<TitoSelite> t = LueTitoSelitteet(TitoSelitteetTiedosto());
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[19].tili, "1910");

    // A file of 17 entries reads as 20; one of 101, or a cut last entry, is refused naming its line.
    t.resize(17);
    TallennaTitoSelitteet(TitoSelitteetTiedosto(), t);
    EXPECT_EQ(LueTitoSelitteet(TitoSelitteetTiedosto()).size(), 20u);
    EXPECT_EQ(LueTitoSelitteet(TitoSelitteetTiedosto())[17].koodi, "780");
    QStringList r = LueRivit(TitoSelitteetTiedosto());
    r.removeLast();
    r.back() = QStringLiteral("x");
    KirjoitaRivit(TitoSelitteetTiedosto(), r);
    // EXPECT_THROW can't look at the message, so the exception is caught here to check the line it
    // names.
    try {
        LueTitoSelitteet(TitoSelitteetTiedosto());
        ADD_FAILURE() << "vajaa tiedosto luettiin";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains(QStringLiteral("rivi 101"))) << v.what();
    }
    // These entries are whole though empty, so it is their count that gets the file refused.
    TallennaTitoSelitteet(TitoSelitteetTiedosto(), std::vector<TitoSelite>(101));
    EXPECT_THROW(LueTitoSelitteet(TitoSelitteetTiedosto()), Virhe);
}

// The last digit of a reference is its check digit. Three from the end of 12345 is 234, as the 5
// is left out first; asking for six, more than there are, gives the whole reference with its check
// digit. Merkista counts from 1 after the leading zeros, so starting at 2 gives 2345.
TEST(KtlLasku, ViitteestaLaskunnumero)
{
    struct Tapaus {
        QByteArray viite;
        KtlValinnat::Lasku tapa;
        int n;
        QString lasku;
    } tapaukset[] = {
        {"12345", KtlValinnat::Lasku::Lopusta, 3, "234"},
        {"12345", KtlValinnat::Lasku::IlmanTarkistetta, 0, "1234"},
        {"12345", KtlValinnat::Lasku::Lopusta, 6, "12345"},
        {"123400000123", KtlValinnat::Lasku::Koko, 0, "123"},
        {"12345", KtlValinnat::Lasku::Merkista, 2, "2345"},
        {"0", KtlValinnat::Lasku::Koko, 0, ""},
        {"12345", KtlValinnat::Lasku::Ei, 0, ""},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.viite.toStdString() + " " + std::to_string(c.n));
        KtlValinnat v;
        v.lasku = c.tapa;
        // n serves as the count from the end for Lopusta and as the starting position for
        // Merkista; the other choices ignore it.
        v.lopustaMerkkia = c.n;
        v.laskuAlku = c.n;
        v.laskuMerkkia = 6;
        const Tuontiera e = Lue(Tiedosto({Otsake(), Maksu(c.viite, "A", 1), Loppu()}), v);
        ASSERT_FALSE(e.rivit.empty());
        EXPECT_EQ(e.rivit[0].rivi[kLaskunnumero].toString(), c.lasku);
    }
}

TEST(KtlVirheet, RikkinainenMaksuNimeaaRivin)
{
    // Ten characters short, so the record ends inside the amount.
    QByteArray lyhyt = Maksu("0", "B", 1).left(80);
    QByteArray kirjain = Maksu("0", "B", 1);
    // Index 80 lies within the amount, which takes up indexes 77-86.
    kirjain[80] = 'x';
    // A space inside the booking date, so the month can't be read as a number. The record keeps
    // its full length, and only the date is at fault.
    QByteArray pvm = Maksu("0", "B", 1, false, "24 105");
    for (const auto& [rivi, syy] : {std::pair{lyhyt, "lyhyempi"}, {kirjain, "summa"}, {pvm, "päivämäärä"}}) {
        SCOPED_TRACE(syy);
        const Lukutulos r = LueKtl(Tiedosto({Otsake(), Maksu("0", "A", 1), rivi, Loppu()}), QStringLiteral("s.ktl"),
                                   KtlValinnat{}, Tilit());
        ASSERT_TRUE(std::holds_alternative<TuontiVirhe>(r));
        EXPECT_EQ(std::get<TuontiVirhe>(r).rivi, 3);
        EXPECT_TRUE(std::get<TuontiVirhe>(r).syy.contains(QString::fromUtf8(syy)));
    }
    // A skipped batch is not read.
    KtlValinnat v;
    // The short record that was refused above is now in a batch of another owner, and the file is
    // accepted.
    v.omistaja = QStringLiteral("muu");
    EXPECT_TRUE(std::holds_alternative<Tuontiera>(
        LueKtl(Tiedosto({Otsake(), lyhyt, Loppu()}), QStringLiteral("s.ktl"), v, Tilit())));
}

TEST(KtlLukija, TavujarjestysmerkkiJaUtf8)
{
    // A file saved as UTF-8 with a byte-order mark: the first batch is read
    // like the second (eight payment rows and two total rows), the names as
    // written; the listing finds the first batch's ids too.
    auto maksu = [](const QString& nimi, qint64 sentit) {
        // Maksu pads by bytes, and Ä takes two of them in UTF-8. The name is therefore put in as
        // characters at index 63 and the record encoded afterwards. It is then 90 characters but
        // 93 bytes, so the reader finds the amount only if it counts characters.
        QString r = QString::fromLatin1(Maksu("0", "X", sentit));
        r.replace(63, 12, nimi.leftJustified(12, QLatin1Char(' ')));
        return r.toUtf8();
    };
    QList<QByteArray> rivit;
    for (const QByteArray& valittaja : {QByteArray("EKA"), QByteArray("TOKA")}) {
        rivit << Otsake(valittaja);
        for (int i = 1; i <= 4; ++i) rivit << maksu(QStringLiteral("ÄIJÄLÄ PEKKA"), 100 * i);
        rivit << Loppu();
    }
    // The first round has no byte-order mark, so the reader must also recognise UTF-8 from the
    // contents alone.
    for (const QByteArray& alku : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(alku.size());
        const Tuontiera e = Lue(alku + Tiedosto(rivit));
        ASSERT_EQ(e.rivit.size(), 10u);
        EXPECT_EQ(e.rivit[0].rivi[kSelite1].toString(), QStringLiteral("Äijälä Pekka"));
        EXPECT_EQ(e.rivit[4].rivi[kSelite1].toString(), QStringLiteral("Suorituksia 4 kpl"));
        // 100 + 200 + 300 + 400 cents is 10 euros.
        EXPECT_DOUBLE_EQ(e.rivit[4].rivi[kSumma].toDouble(), 10);
        // The id is listed on a line of its own, still padded to nine characters. A byte-order
        // mark counted as part of the header would shift it.
        EXPECT_TRUE(KtlTilitJaTunnukset(alku + Tiedosto(rivit)).contains(QStringLiteral("\r\nEKA      \r\n")));
    }
}

TEST(KtlVirheet, Sumea)
{
    const QByteArray malli = Tiedosto({Otsake(), Maksu("12345", "S[HK\\ OY", 10), Maksu("0", "B", 5, true), Loppu()});
    // The seed has a header, a payment, a correction and an end record, so changed bytes can reach
    // each kind of line. The callback returns the line an error names, or 0 for a batch that was
    // read.
    Sumenna({malli}, [](const QByteArray& b) -> qint64 {
        const Lukutulos r = LueKtl(b, QStringLiteral("s.ktl"), KtlValinnat{}, Tilit());
        return std::holds_alternative<TuontiVirhe>(r) ? std::get<TuontiVirhe>(r).rivi : 0;
    });
}

}  // namespace
