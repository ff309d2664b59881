// The cell rules of the journal grid without a window: the number reader,
// voucher-number digits, copy-down, the cost-centre cleaning, the date
// distance, the amount language and the account lookup with keywords.
#include "support/kirjausvaihe.h"
#include "support/skripti.h"

#include "common/yleisval.h"
#include "company/omattiedot.h"
#include "entry/iskusanat.h"
#include "entry/solusaannot.h"
#include "entry/varitys.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "vat/alvglobaalit.h"

#include <QFileInfo>
#include <cstring>

namespace {

// Pins down how yleisVal reads loosely typed numbers: it uses what it can from the start of the
// text, stops at the first character that cannot continue the number, and gives 0 when nothing
// usable was read.
TEST(Yleisval, LukeeSietavasti)
{
    // The comma is the decimal sign and a blank between digits is skipped, so "1 234,50" gives
    // 1234.5. A point also counts as a decimal sign: in "1.234,50" reading ends at the comma,
    // which would be a second one, and leaves 1.234. In the same way "1,2,3" gives 1.2.
    const struct {
        const char* teksti;
        double arvo;
    } tapaukset[] = {{"1 234,50", 1234.5}, {"12 %", 12},  {"1.234,50", 1.234}, {"-7,5", -7.5}, {"abc", 0},
                     {"", 0},              {"3x4", 3},    {"+,5", 0.5},        {"-", 0},       {"1,2,3", 1.2}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_DOUBLE_EQ(yleisVal(QString::fromUtf8(t.teksti)), t.arvo);
    }
    // Bit for bit what the text's own conversion gives, short and long, with
    // the sign kept on a zero.
    for (const char* t : {"5.", ".5", "-0", "0,1", "123456789012345,5", "00012", "-,5", "99999999999999999",
                          "1234567890123456789012", "0,000000000000000000001"}) {
        SCOPED_TRACE(t);
        // The expected value comes from Qt's own conversion after the comma is turned into a
        // point, so the long inputs are compared with a correctly rounded double and not with a
        // literal.
        const double odotettu = QString::fromUtf8(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double v = yleisVal(QString::fromUtf8(t));
        // The bytes are compared because == treats 0 and -0 as equal and would miss a lost sign on
        // "-0".
        EXPECT_EQ(std::memcmp(&v, &odotettu, sizeof v), 0) << v << " " << odotettu;
    }
    // Only blanks at the end are cut; the leading one stays.
    EXPECT_EQ(IlmanLoppuTyhjia(QStringLiteral(" a b  ")), QStringLiteral(" a b"));
    EXPECT_EQ(IlmanLoppuTyhjia(QStringLiteral("   ")), QString());
    EXPECT_TRUE(OnkoTyhjaTaiTahdet(QStringLiteral("  ")));
    EXPECT_TRUE(OnkoTyhjaTaiTahdet(QStringLiteral("****")));
    // Exactly four asterisks count as the filler; three are ordinary content.
    EXPECT_FALSE(OnkoTyhjaTaiTahdet(QStringLiteral("***")));
}

TEST(Solusaannot, TositenumeroKopioJaKustannuspaikka)
{
    EXPECT_TRUE(TositenumeroKelpaa(QString()));
    EXPECT_TRUE(TositenumeroKelpaa(QStringLiteral("120")));
    EXPECT_TRUE(TositenumeroKelpaa(QStringLiteral("+")));
    EXPECT_FALSE(TositenumeroKelpaa(QStringLiteral("12a")));
    EXPECT_FALSE(TositenumeroKelpaa(QStringLiteral("-1")));

    EXPECT_EQ(PuhdistaKustannuspaikka(QStringLiteral("A B")), QStringLiteral("AB"));
    EXPECT_EQ(PuhdistaKustannuspaikka(QStringLiteral("[x,y.(1){2}*?]")), QStringLiteral("xy12"));

    // One flag is passed to all the calls below and must still be false after those that merely
    // give no value. That separates "nothing to copy here" from a real rejection.
    bool hylatty = false;
    EXPECT_EQ(KopioYlhaalta(9, QStringLiteral("."), QStringLiteral("80,00"), &hylatty), QStringLiteral("80,00"));
    EXPECT_EQ(KopioYlhaalta(3, QStringLiteral(",jotain"), QStringLiteral("AB"), &hylatty), QStringLiteral("AB"));
    // With 0 as the first argument "+" means the value above plus one, 41 to 42. With 5 the same
    // text gives no value.
    EXPECT_EQ(KopioYlhaalta(0, QStringLiteral("+"), QStringLiteral("41"), &hylatty), QStringLiteral("42"));
    EXPECT_FALSE(KopioYlhaalta(5, QStringLiteral("+"), QStringLiteral("41"), &hylatty));
    // A single leading point or comma copies the cell above even when other text follows it, but
    // two points in a row are not a copy request.
    EXPECT_FALSE(KopioYlhaalta(5, QStringLiteral("../x"), QStringLiteral("y"), &hylatty));
    EXPECT_FALSE(hylatty);
    // "+" with an empty cell above has nothing to count from: no value is returned and, unlike in
    // the cases before, the flag is raised.
    EXPECT_FALSE(KopioYlhaalta(0, QStringLiteral("+"), QString(), &hylatty));
    EXPECT_TRUE(hylatty);
}

TEST(Solusaannot, PaivayksenEtaisyys)
{
    // The day past a month's end runs into the next month.
    EXPECT_EQ(KuukausiSiirretty(QDate(2026, 5, 31), -3), QDate(2026, 3, 3));
    // 30 November plus three months would be 30 February; February 2027 has 28 days, so the two
    // days left over lead to 2 March.
    EXPECT_EQ(KuukausiSiirretty(QDate(2026, 11, 30), 3), QDate(2027, 3, 2));
    EXPECT_EQ(KuukausiSiirretty(QDate(2026, 2, 15), -3), QDate(2025, 11, 15));
    // A fixed day stands in for today, so the limits do not move with the calendar.
    const QDate tanaan(2026, 6, 15);
    EXPECT_TRUE(PvmEtaisyysRajoissa(QDate(2026, 8, 15), tanaan));
    // The lower limit is inclusive: exactly three months back, 15 March, is accepted and the day
    // before it is refused.
    EXPECT_TRUE(PvmEtaisyysRajoissa(QDate(2026, 3, 15), tanaan));
    EXPECT_FALSE(PvmEtaisyysRajoissa(QDate(2026, 3, 14), tanaan));
    EXPECT_FALSE(PvmEtaisyysRajoissa(QDate(2026, 2, 15), tanaan));
    // One day past three months ahead is refused.
    EXPECT_FALSE(PvmEtaisyysRajoissa(QDate(2026, 9, 16), tanaan));
}

// Fixture for the rules that need a session: a chart of accounts with a VAT account and a
// net-coded purchase account, a single VAT rate of 24, and an empty journal.
class SolusaantoTesti : public KirjausvaiheTesti {
protected:
    // The accounts are added to kp before the base SetUp, while the database statements run after
    // it. The globals are set again here because they outlive a test: Summakieli, for one, leaves
    // gDKero at 20.
    void SetUp() override
    {
        kp.LisaaTili(QStringLiteral("1700"), QStringLiteral("Myyntisaamiset"));
        kp.LisaaTili(QStringLiteral("1710"), QStringLiteral("Pankkitili"));
        kp.LisaaTili(QStringLiteral("2939"), QStringLiteral("ALV ostot"), QStringLiteral("OA24"));
        kp.LisaaTili(QStringLiteral("4010"), QStringLiteral("Ostot netto"), QStringLiteral("AON24"));
        KirjausvaiheTesti::SetUp();
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        Kanta(QStringLiteral("24"), 24);
        gTyoKansio = kp.yritysKansio();
        // Closes a keyword store that an earlier test may have left open, so that lookups do not
        // go on using the previous company folder.
        SuljeIskusanat();
        gDKero = 0;
        gAlvRiviOdottaa = 0;
        // Tests count on knowing every row above the new one, so the journal is emptied;
        // Summakieli first checks the case with no row at all.
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(istunto().PvkTaulu())));
    }
    void TearDown() override
    {
        SuljeIskusanat();
        KirjausvaiheTesti::TearDown();
    }
    void Kanta(const QString& koodi, double p)
    {
        db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, ?, ?)"),
                     {koodi, p, db().SeuraavaAvain(QStringLiteral("ALVkannat"))});
    }
    // Stores a row in which only the voucher number and the amount vary, and returns the key from
    // LisaaRivi, which a test can use to point at that row later.
    qint64 Rivi(int nro, double summa)
    {
        PvkRivi r;
        r[kTositenumero] = nro;
        r[kPaivamaara] = QStringLiteral("1.1.2026");
        r[kDebet] = QStringLiteral("1910");
        r[kKredit] = QStringLiteral("3000");
        r[kSumma] = summa;
        return LisaaRivi(istunto(), r);
    }
};

// The amount language on the new row of voucher 2, under the rows
// 1: 300,00; 2: 80,00; 2: 200,00.
TEST_F(SolusaantoTesti, Summakieli)
{
    // An empty journal: a single "%" has no row above and stays as typed.
    EXPECT_FALSE(TulkitseSumma(istunto(), QStringLiteral("%50"), {}).teksti);
    Rivi(1, 300);
    Rivi(2, 80);
    Rivi(2, 200);
    // A second, lower rate makes the choice visible: "alb100" must still use 24 and give 124,00.
    Kanta(QStringLiteral("10"), 10);
    // The cell being typed into: account 4010, voucher 2, key -1 for a row not yet stored, and no
    // earlier amount.
    SummaSolu solu{QStringLiteral("4010"), QString(), QStringLiteral("2"), -1, 0};
    // Each extra "%" goes one row further up: "%50" is half of 200, "%%10" a tenth of 80, and six
    // signs stop at the first row, a tenth of 300. "%*" and "%&" take the first row of voucher 2,
    // so 25 per cent of 80 is 20. Division by zero and text without a number both give 0,00
    // instead of no value.
    const struct {
        const char* teksti;
        const char* tulos;
    } tapaukset[] = {
        {"=100x3-50", "250,00"}, {"=10/0", "0,00"},  {"alb100", "124,00"}, {"n123,4", "123,40"},
        {"%50", "100,00"},       {"%%10", "8,00"},   {"%%%%%%10", "30,00"}, {"%*25", "20,00"},
        {"%&50", "40,00"},       {"1 234,50", "1234,50"}, {"ei lukua", "0,00"}, {"12,345", "12,35"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        const auto tulos = TulkitseSumma(istunto(), QString::fromUtf8(t.teksti), solu);
        ASSERT_TRUE(tulos.teksti);
        EXPECT_EQ(*tulos.teksti, QString::fromUtf8(t.tulos));
        // Only the leading "n" sets the net mark; "alb" changes the amount but leaves the mark
        // off.
        EXPECT_EQ(tulos.nettoMerkinta, t.teksti[0] == 'n');
    }

    // "alb" follows the period's general rate, not a fixed one.
    Kanta(QStringLiteral("255"), 25.5);
    EXPECT_EQ(*TulkitseSumma(istunto(), QStringLiteral("alb100"), solu).teksti, QStringLiteral("125,50"));
    db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    // With the rate table empty 24 is still used, so a period without rates does not lose the tax.
    EXPECT_EQ(*TulkitseSumma(istunto(), QStringLiteral("alb100"), solu).teksti, QStringLiteral("124,00"));
    Kanta(QStringLiteral("24"), 24);

    // "alp"/"alv" on a net-coded account: the net amount and the VAT row due on OA24.
    for (const char* t : {"alp100", "alv24"}) {
        SCOPED_TRACE(t);
        // Reset on each round, otherwise the second input could pass on the -1 left by the first.
        gAlvRiviOdottaa = 0;
        const auto tulos = TulkitseSumma(istunto(), QString::fromLatin1(t), solu);
        EXPECT_EQ(*tulos.teksti, QStringLiteral("100,00"));
        EXPECT_TRUE(tulos.alvRivi);
        EXPECT_EQ(gAlvRiviOdottaa, -1);
        EXPECT_EQ(gAlvRivinTili, QStringLiteral("2939"));
        EXPECT_DOUBLE_EQ(gAlvRivinSumma, 24);
        EXPECT_EQ(gAlvRiviDebet, -1);
    }
    // On the VAT account itself (not a net code) both give 0.
    gAlvRiviOdottaa = 0;
    const SummaSolu alvtili{QStringLiteral("2939"), QString(), QStringLiteral("2"), -1, 0};
    EXPECT_EQ(*TulkitseSumma(istunto(), QStringLiteral("alp100"), alvtili).teksti, QStringLiteral("0,00"));
    EXPECT_EQ(gAlvRiviOdottaa, 0);

    // "*" gives the voucher's difference as a positive amount; on a row that
    // already had an amount, that amount is first taken out of the difference.
    gDKero = -150;
    auto tahti = TulkitseSumma(istunto(), QStringLiteral("*"), solu);
    EXPECT_EQ(*tahti.teksti, QStringLiteral("150,00"));
    EXPECT_FALSE(tahti.dkNollattu);
    // The row's old 30 is part of the difference of 50, so 20 remains. TulkitseSumma also writes
    // that 20 back to gDKero and reports it in dkNollattu; a caller must not subtract the old
    // amount again.
    gDKero = 50;
    const SummaSolu vanha{QStringLiteral("1910"), QString(), QStringLiteral("2"), -1, 30};
    tahti = TulkitseSumma(istunto(), QStringLiteral("*"), vanha);
    EXPECT_EQ(*tahti.teksti, QStringLiteral("20,00"));
    EXPECT_TRUE(tahti.dkNollattu);
    EXPECT_DOUBLE_EQ(gDKero, 20);
}

// "%&" on a voucher's first row takes the row's own stored amount.
TEST_F(SolusaantoTesti, ProsenttiTositteenEnsimmaisellaRivilla)
{
    Rivi(1, 300);
    const qint64 a = Rivi(2, 80);
    const SummaSolu solu{QStringLiteral("1910"), QString(), QStringLiteral("2"), a, 80};
    EXPECT_EQ(*TulkitseSumma(istunto(), QStringLiteral("%*50"), solu).teksti, QStringLiteral("40,00"));
    // The row above is found across the voucher border: the first row of voucher 2 gets the amount
    // of voucher 1.
    EXPECT_EQ(YlemmanRivinKentta(istunto(), a, kSumma), QStringLiteral("300,00"));
    // Key -1 means the new row, whose row above is the last one stored.
    EXPECT_EQ(YlemmanRivinKentta(istunto(), -1, kTositenumero), QStringLiteral("2"));
}

TEST_F(SolusaantoTesti, Tilisolu)
{
    SkriptatutVastaukset ui;
    // Digits match the start of an account number and the first match wins, so "17" gives 1700 and
    // "171" gives 1710. Words are looked up in the account names. A leading "s" is removed and the
    // rest accepted even when no account is found, as with 8888, while a leading "n" stays in the
    // text. An unmatched "99" comes back unchanged with EiTilia.
    const struct {
        const char* teksti;
        TiliTila tila;
        const char* tili;
    } tapaukset[] = {
        {"17", TiliTila::Loytyi, "1700"},       {"171", TiliTila::Loytyi, "1710"},
        {"*pankki", TiliTila::Loytyi, "1710"},  {"myynti", TiliTila::Loytyi, "1700"},
        {"Tili 3", TiliTila::Loytyi, "3000"},   {"99", TiliTila::EiTilia, "99"},
        {"", TiliTila::Hyvaksy, ""},            {"****", TiliTila::Hyvaksy, "****"},
        {"n1700", TiliTila::Hyvaksy, "n1700"},  {"s1700", TiliTila::Hyvaksy, "1700"},
        {"s8888", TiliTila::Hyvaksy, "8888"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        const auto tulos = TarkistaTilisolu(istunto(), QString::fromUtf8(t.teksti));
        EXPECT_EQ(tulos.tila, t.tila);
        EXPECT_EQ(tulos.tili, QString::fromUtf8(t.tili));
    }
    EXPECT_EQ(TarkistaTilisolu(istunto(), QStringLiteral("s1700")).selite1, QStringLiteral("Myyntisaamiset"));
    // An accepted number is not proof of an account: selite1 has no value here, so callers must
    // test it before use.
    EXPECT_FALSE(TarkistaTilisolu(istunto(), QStringLiteral("s8888")).selite1);

    // The user's text is a value in the pattern, never SQL.
    ui->Vastaa(vbOK, QStringLiteral("Tilinumerossa ei saa olla '-merkkiä"));
    EXPECT_EQ(TarkistaTilisolu(istunto(), QStringLiteral("x' OR '1'='1")).tila, TiliTila::Hylkaa);
}

// A missing keyword is offered for creation and found at once; later in any
// letter case; a keyword whose account is missing is taken as typed.
TEST_F(SolusaantoTesti, Iskusanat)
{
    {
        SkriptatutVastaukset ui;
        // The answer to the prompt is the account for the new keyword; the same call then goes on
        // to return it as found.
        ui->Syota(QStringLiteral("1910"), QStringLiteral("Iskusanaa kassa ei löydy."));
        const auto t = TarkistaTilisolu(istunto(), QStringLiteral("kassa"));
        EXPECT_EQ(t.tila, TiliTila::Loytyi);
        EXPECT_EQ(t.tili, QStringLiteral("1910"));
    }
    {
        // No answers are scripted, since the stored keyword should be found without a prompt.
        SkriptatutVastaukset ui;
        EXPECT_EQ(TarkistaTilisolu(istunto(), QStringLiteral("KASSA")).tili, QStringLiteral("1910"));
        EXPECT_EQ(*IskusananTili(QStringLiteral("Kassa")), QStringLiteral("1910"));
        // The first stored row wins.
        LisaaIskusana(QStringLiteral("KASSA"), QStringLiteral("1700"));
        EXPECT_EQ(*IskusananTili(QStringLiteral("kassa")), QStringLiteral("1910"));
    }
    {
        SkriptatutVastaukset ui;
        ui->Syota(QStringLiteral("9999"), QStringLiteral("Iskusanaa puuttuva ei löydy."));
        ui->Vastaa(vbOK, QStringLiteral("Tilinumeroa 9999 ei löydy."));
        // The account given for the keyword, 9999, does not exist. After the messages the cell
        // keeps the typed word, not 9999, and is accepted.
        const auto t = TarkistaTilisolu(istunto(), QStringLiteral("puuttuva"));
        EXPECT_EQ(t.tila, TiliTila::Hyvaksy);
        EXPECT_EQ(t.tili, QStringLiteral("puuttuva"));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Muokkaa tilikarttaa tai iskusanojen määritysikkunaa.")));
    }
    {
        SkriptatutVastaukset ui;
        // Cancelling the prompt leaves the text without an account, which differs from the
        // accepted result above.
        ui->PeruSyote(QStringLiteral("Iskusanaa tuntematon ei löydy."));
        EXPECT_EQ(TarkistaTilisolu(istunto(), QStringLiteral("tuntematon")).tila, TiliTila::EiTilia);
    }
    // The store lives in the company folder and survives a reopen.
    SuljeIskusanat();
    EXPECT_TRUE(QFileInfo::exists(kp.yritysKansio() + QStringLiteral("iskusana.oma")));
    // The lookup opens the store again by itself after the close, and the first stored row still
    // wins over the later KASSA row for 1700.
    EXPECT_EQ(*IskusananTili(QStringLiteral("kassa")), QStringLiteral("1910"));
}

}  // namespace

namespace {
// Each row gets a flag, 0 or 1, that flips whenever the voucher key differs from the row before,
// so neighbouring vouchers alternate however many rows they have.
TEST(Varitys, JokaToinenTosite)
{
    auto rivit = [](std::initializer_list<std::pair<int, const char*>> l) {
        std::vector<TositeAvain> r;
        for (const auto& [n, t] : l) r.push_back({n, QString::fromLatin1(t)});
        return r;
    };
    std::vector<char> parit;
    auto r = rivit({{1, ""}, {1, ""}, {2, ""}, {3, ""}, {3, ""}, {3, ""}, {4, ""}, {5, ""}});
    PaivitaTositeparit(r, parit);
    EXPECT_EQ(parit, (std::vector<char>{0, 0, 1, 0, 0, 0, 1, 0}));
    // Same number, two types: two vouchers.
    PaivitaTositeparit(rivit({{1, "M"}, {1, "O"}, {1, "O"}}), parit);
    EXPECT_EQ(parit, (std::vector<char>{0, 1, 1}));
    // A change in the middle recolours the rows after it.
    PaivitaTositeparit(r, parit);
    r[1].nro = 9;
    // Starting from row 1 keeps the flag of row 0 and builds on it, which is why the full run
    // comes first. Number 9 now splits the first voucher in two, so the flags of all later rows
    // turn over.
    PaivitaTositeparit(r, parit, 1);
    EXPECT_EQ(parit, (std::vector<char>{0, 1, 0, 1, 1, 1, 0, 1}));
}
}  // namespace
