// The balance-sheet breakdowns: the voucher-row lines, the one-by-one
// file and the long balance sheet with breakdowns, over a period with
// journals 01, 02 and 04 (a gap in the serials).
#include "../statements/tp_apu.h"
#include "common/globals.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/kirjoituskohde.h"
#include "company/yritysovi.h"
#include "company/oikeudet.h"
#include "common/kielto.h"
#include "common/sentit.h"
#include "documents/erittelyaineisto.h"
#include "documents/erittelyrivit.h"
#include "documents/prosvert.h"
#include "output/sivulohkot.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "documents/formProsVert.h"
#include "documents/formTaseErittely.h"
#include "documents/formTasekirja.h"
#include "documents/taseerittely.h"
#include "documents/taseerittely2.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldokentat.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "pvkrivi_apu.h"
#include "nimettykayttaja.h"
#include "skripti.h"
#include "statements/tptila.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Column settings with every column visible. Tests start from this and switch single columns off,
// so a layout difference can be traced to that one column. The loop variable must be a reference,
// or only copies would be changed.
PvkSarakkeet Kaikki()
{
    PvkSarakkeet s;
    for (PvkSarake& x : s) x.nakyvissa = true;
    return s;
}

// Builds a voucher row on top of Rivi with the fixed date 15.1.2026. The optional texts are set
// only when they are not empty, so a field left out keeps whatever Rivi gave it instead of being
// overwritten with an empty string. Every row having the same date is what makes the date headings
// come out as January in the percentage tests.
PvkRivi Taysi(QVariant nro, const QString& debet, const QString& kredit, double summa, const QString& selite,
              const QString& laji = QString(), const QString& kp = QString(), const QString& lasku = QString(),
              const QString& selite2 = QString())
{
    // Rivi takes the voucher type as its second argument, while this helper takes it after the
    // text, so the order changes here.
    PvkRivi r = Rivi(nro, laji, debet, kredit, summa, selite);
    r[kPaivamaara] = QStringLiteral("15.1.2026");
    if (!kp.isEmpty()) r[kKustannuspaikka] = kp;
    if (!lasku.isEmpty()) r[kLaskunnumero] = lasku;
    if (!selite2.isEmpty()) r[kSelite2] = selite2;
    return r;
}

// The lines a writer put into a file.
template <typename F>
QStringList Kirjoitetut(F&& f)
{
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("x.txt"));
    {
        // The inner block ends the writer's life before the file is read back. Valmis is called
        // first, so the bytes read below are those of a finished file.
        Tekstikirjoittaja k(p);
        f(k);
        k.Valmis();
    }
    const QByteArray b = LueTavut(p);
    QString t = QString::fromLatin1(b);
    // Each line must be closed with CRLF. The split then leaves one empty string after the last
    // line, which removeLast drops. An empty file splits into a single empty string and so gives
    // an empty list.
    EXPECT_TRUE(t.isEmpty() || t.endsWith(QStringLiteral("\r\n")));
    QStringList r = t.split(QStringLiteral("\r\n"));
    r.removeLast();
    return r;
}

}  // namespace

TEST(Erittelyrivit, TasalevyisetSarakkeetJaLeikkaukset)
{
    // One expected line. The cents are given apart from the row, whose own sum is 0 in these
    // cases, so the printed amount can come only from the argument: 123456 prints as 1 234,56 and
    // -5000 as -50,00.
    struct Tapaus {
        PvkRivi rivi;
        qint64 sentit;
        bool ilmanNumeroa;
        const char* odotettu;
    };
    const Tapaus tapaukset[] = {
        // Cut to the column widths; the trailing group with the cost centre.
        {Taysi(123456789, "1910", "3000", 0, QStringLiteral("x").repeated(30), QStringLiteral("MYYNTI"),
               QStringLiteral("KP1"), QStringLiteral("L1234567"), QStringLiteral("Toinen")),
         123456, false,
         "12345678 15.1.2026  xxxxxxxxxxxxxxxxxxxxxxxxxxxxx        1 234,56 MYYN KP1      L123 Toinen                        "},
        // Only a voucher type: the line ends after the amount.
        {Taysi(5, "1910", "3000", 0, QStringLiteral("Myynti"), QStringLiteral("M")), -5000, false,
         "       5 15.1.2026  Myynti                                 -50,00 "},
        // The voucher number hidden: the line starts with the date.
        {Taysi(5, "1910", "3000", 0, QStringLiteral("Myynti")), 100, true,
         "15.1.2026  Myynti                                   1,00 "},
        // An amount too wide keeps its cents behind the overflow mark.
        {Taysi(7, "1910", "3000", 0, QStringLiteral("Iso")), 100000000000LL, false,
         "       7 15.1.2026  Iso                           >000 000 000,00 "},
    };
    for (const Tapaus& t : tapaukset) {
        PvkSarakkeet s = Kaikki();
        // Only the number column varies between the cases. The settings are made anew on each
        // round, so a hidden column does not carry over to the next case.
        s[kTositenumero].nakyvissa = !t.ilmanNumeroa;
        EXPECT_EQ(ErittelyriviTasa(t.rivi, t.sentit, s).toStdString(), t.odotettu);
    }
    // Selite2 hidden: the trailing group without it.
    PvkSarakkeet s = Kaikki();
    // The row's only trailing value is Selite2, and that column is hidden. The expected line still
    // ends in blanks of the trailing group, unlike the cases above that end right after the
    // amount, so a filled field brings the group in even when its column is not shown.
    s[kSelite2].nakyvissa = false;
    EXPECT_EQ(ErittelyriviTasa(Taysi(1, "1", "2", 0, QStringLiteral("a"), QString(), QString(), QString(),
                                     QStringLiteral("vain selite2")),
                               100, s)
                  .toStdString(),
              "       1 15.1.2026  a                                        1,00 "
              "                   ");
}

TEST(Erittelyrivit, MolemminPuolinJaErottimet)
{
    // Account 1910 is on both sides of voucher 1, so that row gives two lines, first the debit
    // 10,00 and then the credit -10,00. Voucher 2 has it on the credit side only and gives one
    // line, -2,50. Two rows therefore make three lines.
    const std::vector<PvkRivi> rivit = {Taysi(1, "1910", "1910", 10, QStringLiteral("Siirto")),
                                        Taysi(2, "3000", "1910", 2.5, QStringLiteral("Myynti"), QStringLiteral("M"))};
    PvkSarakkeet s = Kaikki();
    // The hidden date leaves no empty field behind: in the delimited lines below the text follows
    // the number directly.
    s[kPaivamaara].nakyvissa = false;
    const QStringList tasa = Kirjoitetut(
        [&](Tekstikirjoittaja& f) { TaseErittelynTositerivitLevylleTasa(f, rivit, QStringLiteral("1910"), s); });
    // Fatal, because the lines below index the list.
    ASSERT_EQ(tasa.size(), 3);
    EXPECT_TRUE(tasa[0].endsWith(QStringLiteral("10,00 ")));
    EXPECT_TRUE(tasa[1].endsWith(QStringLiteral("-10,00 ")));
    EXPECT_TRUE(tasa[2].endsWith(QStringLiteral("-2,50 ")));

    // Fields in the written order: number, Selite1, amount, type, cost centre, invoice, Selite2.
    struct Tapaus {
        // The separator code: in these cases 2 gives a semicolon and 0 a tab.
        int koodi;
        // True for the lines of the long balance sheet, which are moved three fields to the right
        // by leading separators.
        bool pitka;
        const char* odotettu;
    };
    // Every field is closed by its separator, the last one too. After the amount of voucher 1
    // there are five semicolons: one closes the amount and four close the empty type, cost centre,
    // invoice and Selite2. For voucher 2 the M uses the type's place, which leaves four after it.
    const Tapaus tapaukset[] = {
        {2, false, "1;Siirto;10.00;;;;;|1;Siirto;-10.00;;;;;|2;Myynti;-2.50;M;;;;"},
        {0, true, "\t\t\t1\tSiirto\t10.00\t\t\t\t\t|\t\t\t1\tSiirto\t-10.00\t\t\t\t\t|"
                  "\t\t\t2\tMyynti\t-2.50\tM\t\t\t\t"},
    };
    for (const Tapaus& t : tapaukset) {
        const QStringList tab = Kirjoitetut([&](Tekstikirjoittaja& f) {
            // The return value tells whether all rows were written. The decimal mark is an
            // argument of its own, so 10.00 appears here with a point whichever separator is used.
            EXPECT_TRUE(TaseErittelynTositerivitLevylleTab(f, rivit, QStringLiteral("1910"), t.pitka, t.koodi, s,
                                                           QLatin1Char('.')));
        });
        EXPECT_EQ(tab.join(QLatin1Char('|')).toStdString(), t.odotettu);
    }
    // An empty recordset writes nothing.
    EXPECT_TRUE(Kirjoitetut([&](Tekstikirjoittaja& f) {
                    TaseErittelynTositerivitLevylleTasa(f, {}, QStringLiteral("1910"), s);
                }).isEmpty());
}

// A row without a voucher number stops the listing. The message names the last voucher before it,
// with the type added only when there is one, so that the user can find the empty row.
TEST(Erittelyrivit, TyhjaTositenumeroPysayttaa)
{
    EXPECT_EQ(TyhjaTositeriviViesti(QStringLiteral("12"), QString()).toStdString(),
              "Tyhjä tositerivi tositteen 12 jälkeen. Poista se ja yritä tulostusta uudelleen.");
    EXPECT_EQ(TyhjaTositeriviViesti(QStringLiteral("12"), QStringLiteral("M")).toStdString(),
              "Tyhjä tositerivi tositteen Tosno = 12 Laji = M jälkeen. Poista se ja yritä tulostusta uudelleen.");
    // The middle row has a null number. Row 12 before it is written, the call then returns false,
    // and row 13 is never reached, which is why exactly one line is expected.
    const std::vector<PvkRivi> rivit = {Taysi(12, "1910", "3000", 1, QStringLiteral("a"), QStringLiteral("M")),
                                        Taysi(QVariant(), "1910", "3000", 1, QStringLiteral("b")),
                                        Taysi(13, "1910", "3000", 1, QStringLiteral("c"))};
    SkriptatutVastaukset v;
    // The answer is queued before the call because the message comes up while the file is being
    // written. The text is a part of the expected message.
    v->Vastaa(vbOK, QStringLiteral("Tosno = 12 Laji = M"));
    const QStringList tab = Kirjoitetut([&](Tekstikirjoittaja& f) {
        EXPECT_FALSE(TaseErittelynTositerivitLevylleTab(f, rivit, QStringLiteral("1910"), false, 0, Kaikki(),
                                                        QLatin1Char(',')));
    });
    EXPECT_EQ(tab.size(), 1);
}

namespace {

// Writes a statement frame as Latin-1 with CRLF after each string. A frame row is four consecutive
// strings: the heading, the first account, the last account, and a sign or command. The function
// returns void because a fatal assertion may stand only in such a function.
void KirjoitaRunko(const QString& polku, const QStringList& rivit)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// A period with journals 01, 02 and 04 and an account of every code.
class ErittelyTesti : public ::testing::Test {
protected:
    // Builds the books in a fixed order: chart and opening balances, then the session, the
    // journals in serial order, the frame file and last the settings. The journal opened last,
    // pvk04, stays open, so a test sees the whole period unless it chooses another one.
    void SetUp() override
    {
        // An update that touches no row means the table is empty, and the row is then inserted.
        // The name is the one the frame file gets further down, so the two must be changed
        // together.
        if (kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = 'oma.wtr'")) == 0)
            kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES ('oma.wtr')"));
        struct Tili {
            const char* nro;
            const char* nimi;
            const char* koodi;
            // Opening debit and credit in cents.
            qint64 avausD, avausK;
        };
        // The openings balance: 99997 + 1 + 2 = 100000 cents in debit against 100000 in credit.
        // The codes appear in both cases, as T and t, and 10000 sorts between 1000 and 1001 as
        // text, which the window test relies on when it picks a row. Changing an amount changes
        // the expected files and the figures in several tests.
        const Tili tilit[] = {{"1000", "Kassa", "T", 99997, 0},  {"10000", "Pankki A", "S", 0, 0},
                              {"1001", "Pankki B", "2", 0, 0},   {"1500", "Saamiset", "T", 1, 0},
                              {"1600", "Siirtosaamiset", "T", 2, 0}, {"1910", "Pankki", "t", 0, 0},
                              {"2000", "Velka", "Y", 0, 100000}, {"2100", "Laina", "S", 0, 0},
                              {"2200", "Muu velka", "2", 0, 0},  {"3000", "Myynti", "", 0, 0}};
        for (const Tili& t : tilit) {
            kp.Kirjaa(QString::fromLatin1(t.nro), 0, t.avausD, t.avausK);
            kp.db().Suorita(QStringLiteral("UPDATE Tilikartta SET Oletusdebet = ?, Tilinnimi = ? WHERE Tilinumero = ?"),
                            {QString::fromLatin1(t.koodi), QString::fromUtf8(t.nimi), QString::fromLatin1(t.nro)});
        }
        // The helper's own connection is closed before the session opens the same database file.
        kp.suljeDb();
        // These globals are set anew for each test, because some tests change them; the percentage
        // window, for one, replaces the page heading.
        gTyoKansio = kp.yritysKansio();
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gSivunOtsikko = QStringLiteral("Testi Oy      2026");
        istunto_ = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        // Only a plain pointer is handed over. The fixture keeps the ownership and has to withdraw
        // the pointer before the session is destroyed.
        AsetaAvoinIstunto(istunto_.get());
        // With the openings the period closes as follows: 1000 at 999,97 + 50 + 7 = 1 056,97,
        // 10000 at -200 + 500 = 300,00, 1001 at 30 + 3 = 33,00, and 2000 at -1 000 + 200 - 500 =
        // -1 300,00. With the 0,03 of 1500 and 1600 the assets are 1 390,00, which equals the debt
        // of 1 300,00 plus the result of 90,00.
        const std::vector<std::pair<const char*, std::vector<PvkRivi>>> pvkt = {
            {"pvk01_tammikuu",
             {Taysi(1, "1000", "3000", 50, QStringLiteral("Käteismyynti")),
              Taysi(2, "1910", "1910", 10, QStringLiteral("Siirto")),
              Taysi(3, "2000", "10000", 200, QStringLiteral("Lyhennys"))}},
            {"pvk02_helmikuu",
             {Taysi(4, "10000", "2000", 500, QStringLiteral("Nosto")),
              Taysi(5, "1001", "3000", 30, QStringLiteral("Myynti B"))}},
            {"pvk04_huhtikuu",
             {Taysi(6, "1000", "3000", 7, QStringLiteral("Käteismyynti")),
              Taysi(7, "1001", "3000", 3, QStringLiteral("Myynti B"))}},
        };
        for (const auto& [nimi, rivit] : pvkt) {
            // Serial 04 follows a gap: made as 03 and renamed.
            const QString n = QString::fromLatin1(nimi);
            if (n.startsWith(QStringLiteral("pvk04"))) {
                paivakirjat::Luo(*istunto_, QStringLiteral("pvk03_x"));
                istunto_->db().Suorita(QStringLiteral("ALTER TABLE pvk03_x RENAME TO ") + n);
                // Called after the rename and before the rows go in. The other branch needs no
                // such call, as its serials follow each other without a gap.
                saldokentat::LisaaSeuraavaPari(istunto_->db());
            } else {
                paivakirjat::Luo(*istunto_, n);
            }
            // The rows are added to the session's open journal, so the journal has to be chosen
            // first.
            istunto_->AsetaPvk(n);
            LisaaRivitLoppuun(*istunto_, rivit);
            // The new journal's first row, a date hint only, is not needed.
            istunto_->db().Suorita(QStringLiteral("DELETE FROM %1 WHERE Debet IS NULL").arg(n));
        }
        // Assets are taken with sign 1 and income and debts with -1, so credit balances print as
        // positive figures. The result is computed in the income part and shown again among the
        // liabilities, and the zeroing rows between the parts keep one sum from running into the
        // next.
        KirjoitaRunko(kp.yritysKansio() + QStringLiteral("oma.wtr"),
                      {"**Tuotot", "3000", "3999", "-1", "**Tulos", "", "", "laske voitto/tappio",
                       "", "", "", "nollaus", "**Rahat", "1000", "1999", "1",
                       "**Vastaavaa", "", "", "summa", "", "", "", "nollaus", "**Velat", "2000", "2999", "-1",
                       "**Tulos", "", "", "näytä voitto/tappio", "**Vastattavaa", "", "", "summa"});
        Saldonpaivitysasetukset a;
        a.tamaTulostus = false;
        TallennaSaldonpaivitysasetukset(a);
    }
    // The shared pointer is cleared before the session is destroyed, or it would point to freed
    // memory until the next SetUp.
    void TearDown() override
    {
        AsetaAvoinIstunto(nullptr);
        istunto_.reset();
    }
    // Lies in the company's own folder, since the breakdown window refuses an output file outside
    // it.
    QString Tiedosto() const { return kp.yritysKansio() + QStringLiteral("erittely.txt"); }
    // The lines of the written file. The empty string that follows the final CRLF is dropped, so
    // the last element is the last real line.
    QStringList Rivit() const
    {
        QStringList r = QString::fromLatin1(LueTavut(Tiedosto())).split(QStringLiteral("\r\n"));
        r.removeLast();
        return r;
    }
    // Declared before the session and therefore destroyed after it, so the books outlive the
    // session that has them open.
    TpKirjanpito kp{0};
    std::unique_ptr<Kirjanpitoistunto> istunto_;
};

}  // namespace

namespace {

// The file's bytes against "odotetut/<name>"; with TAMLOR_KIRJOITA_ODOTETUT
// set the file is written there first.
void VertaaOdotettuun(const char* nimi, const QString& polku)
{
    // The comparison is made on raw bytes, so the encoding, the line ends and the padding all
    // count.
    const QByteArray nyt = LueTavut(polku);
    const QString odotettu = QStringLiteral("odotetut/") + QString::fromLatin1(nimi);
    // In this mode the comparison below reads what was just written and always passes, so it
    // proves nothing about the contents. The path is relative to the working directory.
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(odotettu, nyt);
    EXPECT_EQ(nyt.toStdString(), LueTavut(odotettu).toStdString()) << nimi;
}

// Amounts of a line: the grouped figure at its end (blanks inside groups).
qint64 Sentit(const QString& rivi)
{
    // One to three digits, then groups of a blank and three digits, then two decimals and at most
    // one blank at the end of the line. "1 056,97 " gives 105697. A line without such an ending
    // counts as 0, so text lines do not disturb a sum.
    static const QRegularExpression luku(QStringLiteral("(-?\\d{1,3}(?: \\d{3})*,\\d\\d) ?$"));
    const auto m = luku.match(rivi);
    return m.hasMatch() ? SentitTekstista(m.captured(1)) : 0;
}

}  // namespace

TEST_F(ErittelyTesti, YksitellenKaikissaMuodoissa)
{
    struct Tapaus {
        const char* nimi;
        int muoto;  // 0 fixed width, 1 TAB, 2 ";"
    };
    for (const Tapaus& t : {Tapaus{"yksitellen_tasa.txt", 0}, Tapaus{"yksitellen_tab.txt", 1},
                            Tapaus{"yksitellen_puolipiste.txt", 2}}) {
        SkriptatutVastaukset s;
        // The fixed-width listing has a function of its own. The other takes a separator code, in
        // which a tab is 0 and not the 1 of this table.
        const ErittelyTulos r = t.muoto == 0 ? TaseErittelyYksitellen(Tiedosto(), true)
                                             : TaseErittelyYksitellenTab(Tiedosto(), t.muoto == 1 ? 0 : 2, true);
        ASSERT_EQ(r, ErittelyTulos::Kirjoitettu);
        VertaaOdotettuun(t.nimi, Tiedosto());
    }
}

TEST_F(ErittelyTesti, TilinavausJaRivitTasmaavatLoppusaldoon)
{
    // Every "T" block: opening + the listed rows = its closing line = the
    // chart's opening + every journal's debits - credits (the rows of
    // journal 04 after the gap included).
    SkriptatutVastaukset s;
    ASSERT_EQ(TaseErittelyYksitellen(Tiedosto(), true), ErittelyTulos::Kirjoitettu);
    // Reads the balances from the database on its own, so the file is compared with something
    // other than itself.
    const ErittelyAineisto a(istunto_->db());
    int lohkoja = 0;
    const QStringList rivit = Rivit();
    for (int i = 0; i < rivit.size(); ++i) {
        if (!rivit[i].startsWith(QStringLiteral("   Tilinavaussaldo"))) continue;
        // The account number is the first word of the block's heading, two lines above the opening
        // balance.
        const QString tili = rivit[i - 2].section(QLatin1Char(' '), 0, 0);
        qint64 summa = Sentit(rivit[i]);
        int j = i + 1;
        // Adds every line up to the closing one. There is no bound on the list, so the loop
        // depends on each opening line having a closing line after it.
        for (; !rivit[j].startsWith(QStringLiteral("   Loppusaldo")); ++j) summa += Sentit(rivit[j]);
        EXPECT_EQ(summa, Sentit(rivit[j])) << tili.toStdString();
        EXPECT_EQ(summa, a.Hae(tili)->Loppu()) << tili.toStdString();
        ++lohkoja;
    }
    // Without this count the test would also pass when no block was found at all.
    EXPECT_EQ(lohkoja, 2);
    // In cents: the opening 99997, 5000 from journal 01 and 700 from journal 04. If the journal
    // after the gap were left out, the figure would be 104997.
    EXPECT_EQ(a.Hae(QStringLiteral("1000"))->Loppu(), 105697);
}

TEST_F(ErittelyTesti, PerutunRungonValinnanJalkeenEiKirjoiteta)
{
    SkriptatutVastaukset s;
    // An empty path stands for a cancelled file dialog. The dialog comes up because the second
    // argument below is false; with true the listing is made without asking for a frame.
    s->ValitseAvattava(QString());
    EXPECT_EQ(TaseErittelyYksitellen(Tiedosto(), false), ErittelyTulos::Peruttu);
    // The frame is asked for before the output file is created, so cancelling leaves nothing on
    // disk.
    EXPECT_FALSE(QFile::exists(Tiedosto()));
}

TEST_F(ErittelyTesti, PitkaTaseErittelyineen)
{
    for (const auto& [nimi, tasa] : {std::pair{"pitkatase_tasa.txt", true}, std::pair{"pitkatase_tab.txt", false}}) {
        SkriptatutVastaukset s;
        ASSERT_EQ(TaseErittely2(Tiedosto(), true, tasa), ErittelyTulos::Kirjoitettu);
        // The report must leave this global at 0, or a later statement in the same run would be
        // affected by it.
        EXPECT_EQ(gVainTase, 0);
        VertaaOdotettuun(nimi, Tiedosto());
    }
    // Fixed width: each "T" account's closing line times the row's sign is
    // the figure on the account's row, and the accounts sum to their range.
    SkriptatutVastaukset s;
    ASSERT_EQ(TaseErittely2(Tiedosto(), true, true), ErittelyTulos::Kirjoitettu);
    const QStringList rivit = Rivit();
    QString tili;
    qint64 rivinLuku = 0, tilitYht = 0;
    int tarkistettu = 0;
    for (const QString& r : rivit) {
        static const QRegularExpression tilirivi(QStringLiteral("^   (\\d+)   "));
        const auto m = tilirivi.match(r);
        // An account row has exactly three blanks before and after the number and is 65 characters
        // long. The length keeps other lines that happen to begin the same way from being taken as
        // accounts.
        if (m.hasMatch() && r.size() == 65) {
            tili = m.captured(1);
            rivinLuku = Sentit(r);
            tilitYht += rivinLuku;
        } else if (r.startsWith(QStringLiteral("   Loppusaldo"))) {
            // The closing line is debit minus credit, while the frame prints accounts 2000 - 2999
            // with sign -1. For 2000 the closing -1 300,00 times -1 has to equal the 1 300,00 on
            // the account's row.
            const qint64 kerroin = tili.startsWith(QLatin1Char('2')) ? -1 : 1;
            EXPECT_EQ(Sentit(r) * kerroin, rivinLuku) << tili.toStdString();
            ++tarkistettu;
        } else if (r.startsWith(QStringLiteral("Rahat"))) {
            // The range's own row comes after its accounts, so the running total holds just them
            // at this point: 1 056,97 + 300,00 + 33,00 + 0,01 + 0,02 = 1 390,00. The total is not
            // reset afterwards and is not used for the debts.
            EXPECT_EQ(Sentit(r), tilitYht);
        }
    }
    // Makes sure that closing lines were found and compared.
    EXPECT_EQ(tarkistettu, 4);
}

// With an earlier journal open (02, while 04 exists) every account row ends
// with that journal, and so do the breakdown lines under it: each "T" and
// "Y" block's closing line is the row's figure, no row of journal 04 is
// listed, and the heading says where the figures end. Both file forms.
TEST_F(ErittelyTesti, PitkaTaseAikaisemmanPaivakirjanKohdalla)
{
    // Moves the session back from journal 04. Account 1000 should then end at 999,97 + 50 = 1
    // 049,97, without the 7,00 of the later journal.
    istunto_->AsetaPvk(QStringLiteral("pvk02_helmikuu"));
    for (const bool tasa : {true, false}) {
        SCOPED_TRACE(tasa ? "tasavälinen" : "sarkain");
        SkriptatutVastaukset s;
        ASSERT_EQ(TaseErittely2(Tiedosto(), true, tasa), ErittelyTulos::Kirjoitettu);
        const QStringList rivit = QString::fromLatin1(LueTavut(Tiedosto())).split(QStringLiteral("\r\n"));
        ASSERT_GE(rivit.size(), 2);
        EXPECT_EQ(rivit[1].toStdString(), "Saldot ja erittelyt päiväkirjaan helmikuu asti");
        // The amount at a line's end, in either form.
        auto summa = [&](const QString& r) {
            // A tab line ends in empty fields, so empty parts are skipped and the last filled one
            // is the amount. In the fixed-width form the amount is cut from the last 20
            // characters, and its blanks, padding and group separators alike, are removed before
            // it is read.
            const QStringList osat = r.split(QLatin1Char(tasa ? ' ' : '\t'), Qt::SkipEmptyParts);
            QString t = tasa ? r.mid(r.size() - 20) : osat.value(osat.size() - 1);
            return SentitTekstista(t.remove(QLatin1Char(' ')));
        };
        // Fits both forms, since \s also takes the leading tabs. A voucher line is left out
        // because its number is followed by a single blank or a tab and not by three blanks and a
        // text.
        static const QRegularExpression tilirivi(QStringLiteral("^\\s+(\\d+)   \\S"));
        QString tili;
        qint64 rivinLuku = 0;
        int tarkistettu = 0;
        for (const QString& r : rivit) {
            const auto m = tilirivi.match(r);
            if (m.hasMatch()) {
                tili = m.captured(1);
                rivinLuku = summa(r);
            } else if (r.trimmed().startsWith(QStringLiteral("Loppusaldo"))) {
                const qint64 kerroin = tili.startsWith(QLatin1Char('2')) ? -1 : 1;
                EXPECT_EQ(summa(r) * kerroin, rivinLuku) << tili.toStdString();
                ++tarkistettu;
            }
            // Vouchers 6 and 7 are journal 04's.
            EXPECT_FALSE(r.contains(QStringLiteral("Käteismyynti")) && r.contains(QStringLiteral("7,00")))
                << r.toStdString();
            // Text and amount are tested together because journal 02 has a Myynti B row of its
            // own, and its 30,00 does not contain 3,00. In the same way the cash sale of 50,00 in
            // journal 01 passes the check above.
            EXPECT_FALSE(r.contains(QStringLiteral("Myynti B")) && r.contains(QStringLiteral("3,00"))) << r.toStdString();
        }
        EXPECT_EQ(tarkistettu, 5);
        // The last account row met is the last one of the chart's debts, so the listing was read
        // to its end.
        EXPECT_EQ(tili.toStdString(), "2200");
    }
}

TEST(TaseErittelyIkkuna, KoodiJaOhjelmanimet)
{
    for (const char* k : {"", "S", "s", "T", "t", "2", "Y", "y"}) EXPECT_TRUE(KelpaaErittelykoodiksi(QString::fromLatin1(k))) << k;
    // A code is at most one character, and a blank before it is not trimmed away.
    for (const char* k : {"X", "SS", "3", " S"}) EXPECT_FALSE(KelpaaErittelykoodiksi(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(OnkoOhjelmaTiedosto(QStringLiteral("/tmp/a.exe")));
    // The ending is compared without regard to case.
    EXPECT_TRUE(OnkoOhjelmaTiedosto(QStringLiteral("/tmp/A.EXE")));
    EXPECT_FALSE(OnkoOhjelmaTiedosto(QStringLiteral("/tmp/a.doc")));
}

// The file name's ending follows the chosen format; an ending of the
// user's own stays.
TEST_F(ErittelyTesti, TiedostonTarkenneSeuraaMuotoa)
{
    formTaseErittely w;
    // Takes what follows the last dot of the whole path.
    auto tarkenne = [&] { return w.textTiedosto->text().section(QLatin1Char('.'), -1).toStdString(); };
    EXPECT_EQ(tarkenne(), "doc");
    // The rows are run in order in one window, so each starts from the choices of the one before.
    // The semicolon gives csv only with the separate listing; with the long balance sheet the same
    // choice gives txt. The last row returns to csv to show that the ending changes back as well,
    // and the path check below depends on it.
    const struct {
        QRadioButton* muoto;
        QRadioButton* erottelu;
        const char* odotettu;
    } tapaukset[] = {{w.optErillaan, w.optTab, "txt"},   {w.optErillaan, w.optPuolipiste, "csv"},
                     {w.optPitka, w.optPuolipiste, "txt"}, {w.optPitka, w.optTasa, "doc"},
                     {w.optErillaan, w.optPuolipiste, "csv"}};
    for (const auto& t : tapaukset) {
        // A click is used instead of setting the button's state, since it also sends the signal a
        // user's click would send.
        t.muoto->click();
        t.erottelu->click();
        EXPECT_EQ(tarkenne(), t.odotettu) << t.muoto->objectName().toStdString() << " "
                                          << t.erottelu->objectName().toStdString();
    }
    EXPECT_TRUE(w.textTiedosto->text().endsWith(QStringLiteral("TESTI/kausi2026_tase-erittely.csv")));
    // Choosing the tab would turn one of the window's own endings into txt. XLS is not one of them
    // and has to stay, capitals included.
    w.textTiedosto->setText(kp.yritysKansio() + QStringLiteral("oma.XLS"));
    w.optTab->click();
    EXPECT_EQ(tarkenne(), "XLS");
}

TEST_F(ErittelyTesti, IkkunanKoodiTallentuuKuinKirjoitettu)
{
    formTaseErittely w;
    EXPECT_TRUE(w.textTiedosto->text().endsWith(QStringLiteral("TESTI/kausi2026_tase-erittely.doc")))
        << w.textTiedosto->text().toStdString();
    // Row of 10000 (text order 1000, 10000, 1001 ...).
    auto koodi = [&](const QString& teksti) {
        // Row index 1 is the second account in text order, and column 3 holds the code. The text
        // is typed in an open edit, the edit is closed, and Update stores the row; the result is
        // then read from the database and not from the grid.
        w.grid->SiirryRiville(1, 3);
        w.grid->SetEditActive(true);
        w.grid->SetText(teksti);
        w.grid->SetEditActive(false);
        w.grid->Update();
        return istunto_->db().Arvo(QStringLiteral("SELECT Oletusdebet FROM Tilikartta WHERE Tilinumero = '10000'")).toString();
    };
    {
        SkriptatutVastaukset s;
        // The lower-case letter is stored as it was typed, not turned into a capital.
        EXPECT_EQ(koodi(QStringLiteral("y")).toStdString(), "y");
    }
    for (const char* huono : {"X", "SS"}) {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Syötä Tase-erittely-sarakkeeseen"));
        // Cancelled before and after each attempt, so a refused text does not remain in the row
        // for the next round. The database has to keep the y stored above.
        w.grid->CancelEdit();
        EXPECT_EQ(koodi(QString::fromLatin1(huono)).toStdString(), "y") << huono;
        w.grid->CancelEdit();
    }
}

// The account grid takes the window's free height and shows a good run of
// accounts; every column title fits. The default "avaa muistiossa" opens the
// written ".doc" listing in the program's own notepad, not in the desktop's
// program for ".doc".
TEST_F(ErittelyTesti, RuudukkoTayttaaIkkunanJaMuistioAvaaErittelyn)
{
    QStringList naytetyt;
    // Replaces the function that shows the notepad window with one that only notes the path. The
    // earlier function is kept so that it can be put back.
    const MuistioIkkunanNayttaja vanha = AsetaMuistioIkkunanNayttaja([&](const QString& p, bool) { naytetyt << p; });
    JarjestelmanTallennin tyopoyta;
    // Calls to the system's programs are collected here, which lets the test prove that there were
    // none.
    JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&tyopoyta);
    QString polku;
    {
        formTaseErittely w;
        polku = w.textTiedosto->text();
        EXPECT_TRUE(polku.endsWith(QStringLiteral("_tase-erittely.doc"))) << polku.toStdString();
        w.show();
        // Lets the layout take effect, as the sizes measured below are not final until the
        // window's events have been handled.
        QApplication::processEvents();
        const QHeaderView* otsikot = w.grid->horizontalHeader();
        for (int c = 0; c < 4; ++c)
            EXPECT_GE(otsikot->sectionSize(c), otsikot->sectionSizeHint(c)) << w.grid->Columns(c).Caption().toStdString();
        // At least six accounts must fit below the column titles.
        EXPECT_GE(w.grid->height(), otsikot->height() + 6 * w.grid->verticalHeader()->defaultSectionSize());
        EXPECT_TRUE(w.optAvaaMuistiossa->isChecked());
        SkriptatutVastaukset s;
        w.cmndTeksturiin_Click();
        EXPECT_TRUE(s->Tekstit().isEmpty()) << s->Tekstit().join(QLatin1Char('\n')).toStdString();
    }
    // Both replacements are undone before the results are checked. They refer to local variables
    // of this test and must not remain in place after it.
    AsetaJarjestelmanTallennin(ennen);
    AsetaMuistioIkkunanNayttaja(vanha);
    EXPECT_EQ(naytetyt, QStringList{polku});
    EXPECT_TRUE(tyopoyta.kutsut.isEmpty());
}

TEST_F(ErittelyTesti, IkkunanTallennus)
{
    // Two files with nearly the same name are used: taseerit.oma in the data root has the window's
    // settings, and taseerfi.oma in the company's folder has the last output name.
    const QString asetukset = gJuurenPolku + QStringLiteral("taseerit.oma");
    {
        // The last output name kept in the company's folder, naming another
        // company's file, is taken as empty; typed in, it is refused and
        // nothing is written there.
        const QString vieras = kp.polku(QStringLiteral("BETA/erittely.txt"));
        ASSERT_TRUE(QDir().mkpath(kp.polku(QStringLiteral("BETA"))));
        // Written before the window is made, since the window reads the name while loading.
        KirjoitaRivit(kp.yritysKansio() + QStringLiteral("taseerfi.oma"), {vieras});
        formTaseErittely w;
        EXPECT_TRUE(w.textTiedosto->text().endsWith(QStringLiteral("TESTI/kausi2026_tase-erittely.doc")))
            << w.textTiedosto->text().toStdString();
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa"));
        w.textTiedosto->setText(vieras);
        w.cmndTeksturiin_Click();
        EXPECT_FALSE(QFile::exists(vieras));
        // The refusal names the folder that is allowed.
        ASSERT_FALSE(s->Naytetyt().isEmpty());
        EXPECT_TRUE(s->Naytetyt().first().teksti.endsWith(QStringLiteral("\nYrityksen kansio: ") +
                                                          QDir::cleanPath(kp.yritysKansio())))
            << s->Naytetyt().first().teksti.toStdString();
        // Removed so that the next windows begin with the default name.
        QFile::remove(kp.yritysKansio() + QStringLiteral("taseerfi.oma"));
    }
    {
        // An .exe name in any case is refused before anything is saved.
        formTaseErittely w;
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("exe-nimiseksi"));
        w.textTiedosto->setText(kp.yritysKansio() + QStringLiteral("erittely.EXE"));
        w.cmndTeksturiin_Click();
        // This also shows that the refusal in the first block saved nothing. It can hold only
        // before the first successful save, so the block has to stay ahead of the overwriting one.
        EXPECT_FALSE(QFile::exists(asetukset));
    }
    {
        // No to overwriting: the settings are saved, the file is left alone.
        KirjoitaTavut(Tiedosto(), "vanha");
        formTaseErittely w;
        SkriptatutVastaukset s;
        s->Vastaa(vbNo, QStringLiteral("on jo levyllä"));
        w.textTiedosto->setText(Tiedosto());
        // Set to 1 beforehand, so finding 1 after the click shows that the click did not reset it.
        gPeruttu = 1;
        w.cmndTeksturiin_Click();
        EXPECT_EQ(gPeruttu, 1);  // the window stays
        EXPECT_TRUE(QFile::exists(asetukset));
        EXPECT_EQ(LueTavut(Tiedosto()), QByteArray("vanha"));
    }
    {
        // The follow-up program gets the file's path as one argument,
        // blanks and quotes included.
        QTemporaryDir d;
        const QString ohjelma = d.filePath(QStringLiteral("avaaja"));
        KirjoitaTavut(ohjelma, "#!/bin/sh\n");
        // The execute right is added to the rights the file already has, so that it counts as a
        // program. The recorder takes the call.
        QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner);
        const QString polku = kp.yritysKansio() + QStringLiteral("tase \"erittely\" 1.txt");
        JarjestelmanTallennin t;
        JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&t);
        formTaseErittely w;
        SkriptatutVastaukset s;
        w.textTeksturi->setText(ohjelma);
        w.optAvaaJatkokasittelyohjelmassa->setChecked(true);
        w.optErillaan->setChecked(true);
        w.optPuolipiste->setChecked(true);
        w.textTiedosto->setText(polku);
        w.cmndTeksturiin_Click();
        AsetaJarjestelmanTallennin(ennen);
        ASSERT_EQ(t.kutsut.size(), 1);
        // False means a named program was started with arguments; true would mean the file was
        // handed to the desktop's own program.
        EXPECT_FALSE(t.kutsut[0].avaus);
        EXPECT_EQ(t.kutsut[0].kohde, ohjelma);
        EXPECT_EQ(t.kutsut[0].argumentit, QStringList{polku});
        // This is account 10000: 500 in debit less 200 in credit. The first field of the line is
        // empty, and the decimal mark is a comma.
        EXPECT_TRUE(LueTavut(polku).contains("\r\n;Loppusaldo;300,00\r\n"));
        // After a successful save the file name is kept for the next time the window opens.
        EXPECT_EQ(LueRivit(kp.yritysKansio() + QStringLiteral("taseerfi.oma")), QStringList{polku});
    }
    {
        // A program that cannot be started: the message, and the window stays.
        formTaseErittely w;
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Anna käyttämäsi tekstinkäsittelyohjelman"));
        w.textTiedosto->setText(kp.yritysKansio() + QStringLiteral("uusi.txt"));
        w.textTeksturi->setText(QStringLiteral("/ei/ole/olemassa"));
        w.optAvaaJatkokasittelyohjelmassa->setChecked(true);
        gPeruttu = 1;
        w.cmndTeksturiin_Click();
        EXPECT_EQ(gPeruttu, 1);
        // The listing is written before the program is tried, so the failed start does not lose
        // it.
        EXPECT_TRUE(QFile::exists(kp.yritysKansio() + QStringLiteral("uusi.txt")));
    }
}

// The start date drops what it shares with the end date. With the same month and year only the day
// is left, with the same year the day and month, and across a change of year both dates are whole.
// The October case covers a month of two digits.
TEST(ProsVert, PvmValinLyhennys)
{
    const char* tapaukset[][3] = {{"1.1.2024", "31.1.2024", "1 - 31.1.2024"},
                                  {"1.1.2024", "31.3.2024", "1.1. - 31.3.2024"},
                                  {"1.7.2023", "30.6.2024", "1.7.2023 - 30.6.2024"},
                                  {"1.10.2024", "31.10.2024", "1 - 31.10.2024"}};
    for (const auto& t : tapaukset)
        EXPECT_EQ(LyhennettyPvmVali(QString::fromLatin1(t[0]), QString::fromLatin1(t[1])).toStdString(), t[2]);
}

namespace {
// Four strings make a row, so this frame has ten rows. The row marked as the comparison sum is the
// turnover from which the income shares are counted. Tests change the frame by index: 16 is the
// Rahat heading and 23 the command of Vastaavaa.
const QStringList kProsRunko = {"**Myynti", "3000", "3999", "-1", "**Liikevaihto", "", "", "vertailusumma",
                                "**Tulos", "", "", "laske voitto/tappio", "", "", "", "nollaus",
                                "***Rahat", "1000", "1999", "1", "**Vastaavaa", "", "", "summa",
                                "", "", "", "nollaus", "***Velat", "2000", "2999", "-1",
                                "***Tulos", "", "", "näytä voitto/tappio", "**Vastattavaa", "", "", "summa"};
}

TEST_F(ErittelyTesti, ProsenttivertailunLohkot)
{
    const QString runko = kp.yritysKansio() + QStringLiteral("pros.wtr");
    KirjoitaRunko(runko, kProsRunko);
    {
        SkriptatutVastaukset s;
        const auto o = ProsVertPvmOtsikotTietokannasta(istunto_->db(), istunto_->PvkTaulu());
        ASSERT_TRUE(o);
        // All vouchers are dated 15.1.2026, so the headings cover January although the open
        // journal is named after April.
        EXPECT_EQ(o->tslKausi.toStdString(), "1 - 31.1.2026");
        EXPECT_EQ(o->taseKuu.toStdString(), "31.1.2026");
        const ProsAjo ajo = LaskeProsenttiVertailu(runko);
        EXPECT_TRUE(ajo.monisarakkeinen);
        // Block 1 the open month (balance-sheet rows its movements), block 3
        // the period with the opening balances; 2 and 4 their shares.
        EXPECT_EQ(Ruudukko(ajo.taulukko).toStdString(),
                  " | 10,00 |  | 100,00 |  | 90,00 |  | 100,00\n"
                  " | 10,00 |  | 100,00 |  | 90,00 |  | 100,00\n"
                  " | 10,00 |  | 100,00 |  | 90,00 |  | 100,00\n"
                  " |  |  |  |  |  |  | \n"
                  "10,00 | 10,00 | 100,00 | 100,00 | 1 390,00 | 1 390,00 | 100,00 | 100,00\n"
                  " | 10,00 |  | 100,00 |  | 1 390,00 |  | 100,00\n"
                  " |  |  |  |  |  |  | \n"
                  "0,00 |  | 0,00 |  | 1 300,00 |  | 93,53 | \n"
                  "10,00 | 10,00 | 100,00 | 100,00 | 90,00 | 1 390,00 | 6,47 | 100,00\n"
                  " | 10,00 |  | 100,00 |  | 1 390,00 |  | 100,00");
    }
    {
        // Two turnover rows: the message, the amount blocks alone.
        QStringList kaksi = kProsRunko;
        // Turns the command of the Vastaavaa row into a second comparison sum, which leaves no
        // single base for the percentages.
        kaksi[23] = QStringLiteral("vertailusumma");
        KirjoitaRunko(runko, kaksi);
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("ykkösestä poikkeava määrä"));
        s->Vastaa(vbOK, QStringLiteral("ykkösestä poikkeava määrä"));
        const ProsAjo ajo = LaskeProsenttiVertailu(runko);
        for (int i = 1; i <= ajo.R; ++i)
            for (int c : {3, 4, 7, 8}) EXPECT_TRUE(ajo.taulukko(i, c).isEmpty()) << i << " " << c;
        // The period's turnover is still there, so only the share columns 3, 4, 7 and 8 were left
        // empty.
        EXPECT_FALSE(ajo.taulukko(2, 6).isEmpty());
    }
}

TEST_F(ErittelyTesti, ProsenttivertailuPaperille)
{
    const QString runko = kp.yritysKansio() + QStringLiteral("pros.wtr");
    // A double rule closes the income statement; the page break after it
    // brings the balance-sheet headings.
    QStringList rivit = kProsRunko;
    // Every insert at 12 pushes the earlier ones down, so the strings are listed backwards. The
    // result is a double-rule row followed by a page-break row, both ahead of the zeroing row.
    for (const char* k : {"sivunvaihto", "", "", "", "===", "", "", ""}) rivit.insert(12, QString::fromLatin1(k));
    KirjoitaRunko(runko, rivit);
    Tallennin& rec = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    gVainTase = -1;  // left by another report: the income statement still prints
    // One heading for each of the four blocks. This list belongs to the income statement and the
    // next one to the balance sheet.
    gProsSarakeOtsikot2 = {QStringLiteral("tammikuu"), QStringLiteral("% liikevaihdosta"), QStringLiteral("kausi"),
                           QStringLiteral("% lv")};
    gProsSarakeOtsikot1 = {QStringLiteral("31.1."), QStringLiteral("% taseesta"), QStringLiteral("31.1.kausi"),
                           QStringLiteral("% t")};
    SkriptatutVastaukset s;
    // The print run has to be open before the report is called; the report closes the job itself,
    // as checked below.
    ASSERT_TRUE(fe_AloitaTulostus());
    ProsenttiVertailu(runko);
    gEiTulostinKysymysta = 0;
    EXPECT_FALSE(Printer().TyoAuki());
    const QString v = rec.Vedos();
    for (const char* t : {"\"% liikevaihdosta\"", "\"% taseesta\"", "\"Myynti\"", "\"93,53\"", "\"6,47\""})
        EXPECT_TRUE(v.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(gVainTase, 0);
    // Takes the recording printer out of use so that it does not remain for later tests. The
    // transcript was copied before this.
    AsetaTulostin(nullptr);
}

// A frame too deep for four columns side by side prints single-column:
// each of the four columns still under its own heading from the window,
// never the heading another statement left behind.
TEST_F(ErittelyTesti, ProsenttivertailuYksisaraisenaOminOtsikoin)
{
    const QString runko = kp.yritysKansio() + QStringLiteral("pros.wtr");
    QStringList rivit = kProsRunko;
    // One level deeper than in the shared frame. It must be done before the insertions below,
    // which move this heading from index 16 to 24.
    rivit[16] = QStringLiteral("****Rahat");
    // The balance sheet on a page of its own, under its own headings.
    for (const char* k : {"sivunvaihto", "", "", "", "===", "", "", ""}) rivit.insert(12, QString::fromLatin1(k));
    KirjoitaRunko(runko, rivit);
    Tallennin& rec = AsetaTallennin();
    gEiTulostinKysymysta = -1;
    // Headings of another statement, put here to show that the single-column form does not pick
    // them up.
    gTslOtsikko = QStringLiteral("Edellisen otsikko");
    gTaseOtsikko = QStringLiteral("Edellisen tase");
    gProsSarakeOtsikot2 = {QStringLiteral("tammikuu"), QStringLiteral("% liikevaihdosta"), QStringLiteral("kausi"),
                           QStringLiteral("% lv")};
    gProsSarakeOtsikot1 = {QStringLiteral("31.1."), QStringLiteral("% taseesta"), QStringLiteral("31.1.kausi"),
                           QStringLiteral("% t")};
    SkriptatutVastaukset s;
    ASSERT_TRUE(fe_AloitaTulostus());
    ProsenttiVertailu(runko);
    gEiTulostinKysymysta = 0;
    EXPECT_TRUE(s->Naytettiin(QStringLiteral("tulostan yksisaraisesti")));
    const QString v = rec.Vedos();
    // All eight headings are looked for, each in quotes so that a heading contained in a longer
    // text does not count.
    for (const QString& t : gProsSarakeOtsikot2 + gProsSarakeOtsikot1)
        EXPECT_TRUE(v.contains(QLatin1Char('"') + t + QLatin1Char('"'))) << t.toStdString();
    EXPECT_FALSE(v.contains(QStringLiteral("Edellisen"))) << v.toStdString();
    AsetaTulostin(nullptr);
}

TEST_F(ErittelyTesti, ProsenttivertailunIkkuna)
{
    // Saved as lines of the form control = value, and written before the window is made because it
    // reads them on loading.
    KirjoitaRivit(ProsVertTiedosto(), {QStringLiteral("textTslOtsikko(0) = vanha"),
                                       QStringLiteral("textTslOtsikko(1) = oma %"),
                                       QStringLiteral("txtSivunOtsikko = Sivu")});
    formProsVert w;
    // The saved percentage headings stay; the date headings are renewed.
    EXPECT_EQ(w.textTslOtsikko[1]->text().toStdString(), "oma %");
    // Not among the saved lines, so the window's default text is expected.
    EXPECT_EQ(w.textTaseOtsikko[3]->text().toStdString(), "% taseen loppusummasta");
    EXPECT_EQ(w.textTslOtsikko[0]->text().toStdString(), "1 - 31.1.2026");
    EXPECT_EQ(w.textTaseOtsikko[2]->text().toStdString(), "31.1.2026");
    EXPECT_EQ(w.txtSivunOtsikko->text().toStdString(), "Sivu");
    // A cancelled frame choice keeps the window open with the headings taken.
    SkriptatutVastaukset s;
    // An empty path means that the choice of the frame file was cancelled.
    s->ValitseAvattava(QString());
    gPeruttu = 1;
    w.cmndOK_Click();
    EXPECT_EQ(gPeruttu, 1);
    // The headings reach the globals and the settings file before the frame is asked for, so they
    // are kept even though nothing is printed.
    EXPECT_EQ(gProsSarakeOtsikot2.value(1).toStdString(), "oma %");
    EXPECT_EQ(gSivunOtsikko.toStdString(), "Sivu");
    EXPECT_TRUE(LueTeksti(ProsVertTiedosto()).contains(QStringLiteral("textTslOtsikko(0) = 1 - 31.1.2026")));
}

// The parts' paths are kept in the company's settings, which a named user
// of the company can write: a part of another place is emptied when the
// window loads and refused at "Muokkaa ja tulosta...", and no generic copy or
// save writes a company's access list or a journal beside its periods, the
// main user's neither; the rights window still writes the list.
TEST_F(ErittelyTesti, VierasTasekirjanOsaEiKirjoitaToisenYrityksenOhjaustiedostoon)
{
    Pekka pekka(kp);
    // Installed at the start, so the writes made by this test itself go through it too. The model
    // and the settings below are ordinary files in the company's own folder and are let through.
    AsennaOviKirjoittajiin();
    gPaakayttaja = true;
    const QString gamma = kp.polku(QStringLiteral("GAMMA"));
    ASSERT_TRUE(QDir().mkpath(gamma));
    const QString lista = gamma + QStringLiteral("/muutieto.oma");
    const QString malli = kp.yritysKansio() + QStringLiteral("malli.odt");
    KirjoitaTavut(malli, "pekka\r\n");
    // Both saved parts point to other companies' folders. The first is the access list of GAMMA,
    // which would be created if the part were ever copied there.
    KirjoitaRivit(kp.yritysKansio() + QStringLiteral("tasekrja.oma"),
                  {QStringLiteral("textLoppuosa = ") + lista, QStringLiteral("textAlkuosa = ") + kp.polku(QStringLiteral("BETA/osa.odt"))});
    JarjestelmanTallennin t;
    JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&t);
    {
        formTasekirja w;
        EXPECT_TRUE(w.textLoppuosa->text().startsWith(kp.yritysKansio())) << w.textLoppuosa->text().toStdString();
        EXPECT_TRUE(w.textAlkuosa->text().startsWith(kp.yritysKansio())) << w.textAlkuosa->text().toStdString();
        // Typing the path in after loading tests the second check, the one made when the button is
        // pressed.
        w.textLoppuosa->setText(lista);
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tiedoston on oltava tämän yrityksen kansiossa"));
        w.cmndMuokkaaLoppuosa_Click();
        EXPECT_TRUE(w.textLoppuosa->text().isEmpty());
    }
    AsetaJarjestelmanTallennin(ennen);
    EXPECT_TRUE(t.kutsut.empty());
    EXPECT_FALSE(QFile::exists(lista));
    // The other company's access list, this company's own list, and a journal file beside the
    // period's database.
    for (const QString& kohde : {lista, kp.yritysKansio() + QStringLiteral("muutieto.oma"),
                                 kp.yritysKansio() + QStringLiteral("kausi2026.qop-journal")}) {
        SCOPED_TRACE(kohde.toStdString());
        // A fixed word marks a missing file, so the comparison below also catches a target that
        // did not exist and was created by a refused write.
        const QByteArray ennen = QFile::exists(kohde) ? LueTavut(kohde) : QByteArray("puuttuu");
        EXPECT_THROW(KopioiTiedostoksi(malli, kohde), Kielto);
        EXPECT_THROW(KirjoitaTavut(kohde, "pekka\r\n"), Kielto);
        EXPECT_EQ(QFile::exists(kohde) ? LueTavut(kohde) : QByteArray("puuttuu"), ennen);
    }
    // The list's own writer is not bound by the refusal above, so the same path that was refused
    // can now be written.
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), gamma);
    EXPECT_TRUE(QFile::exists(lista));
}

TEST_F(ErittelyTesti, TasekirjanOsatJaOhjelma)
{
    QTemporaryDir d;
    const QString ohjelma = d.filePath(QStringLiteral("kirjoitin"));
    KirjoitaTavut(ohjelma, "#!/bin/sh\n");
    QFile::setPermissions(ohjelma, QFile::permissions(ohjelma) | QFileDevice::ExeOwner);
    const QString malli = d.filePath(QStringLiteral("malli.odt"));
    KirjoitaTavut(malli, "malli");
    JarjestelmanTallennin t;
    JarjestelmanTallennin* ennen = AsetaJarjestelmanTallennin(&t);
    {
        formTasekirja w;
        EXPECT_EQ(w.textAlkuosa->text(), kp.yritysKansio() + QStringLiteral("kausi2026_tilinpäätöksen_alkuosa.odt"));
        EXPECT_EQ(w.textLoppuosa->text(), kp.yritysKansio() + QStringLiteral("kausi2026_tilinpäätöksen_loppuosa.odt"));
        EXPECT_TRUE(w.textTeksturi->text().isEmpty());
        // Asked relative to the window because the window itself is never shown, and isVisible
        // would be false for any button.
        EXPECT_FALSE(w.cmdAvaaTasekirjamalleja->isVisibleTo(&w));
        // A missing part, the model dialog cancelled: nothing copied; the
        // part is handed to the desktop's program for its type.
        SkriptatutVastaukset s;
        s->ValitseAvattava(QString(), QStringLiteral("Mikä tiedosto otetaan malliksi"));
        w.cmndMuokkaaAlkuosa_Click();
        EXPECT_FALSE(QFile::exists(w.textAlkuosa->text()));
        // Cancelling the model does not stop the opening. With no program named, the part's path
        // goes to the desktop, and the call is marked as an opening.
        ASSERT_EQ(t.kutsut.size(), 1);
        EXPECT_TRUE(t.kutsut[0].avaus);
        // A model picked for the other part, opened in the named program with
        // the part's path, blanks included, as its one argument.
        w.textLoppuosa->setText(kp.yritysKansio() + QStringLiteral("liite tiedot \"2026\".odt"));
        w.textTeksturi->setText(ohjelma);
        s->ValitseAvattava(malli, QStringLiteral("Mikä tiedosto otetaan malliksi"));
        w.cmndMuokkaaLoppuosa_Click();
        EXPECT_EQ(LueTavut(w.textLoppuosa->text()), QByteArray("malli"));
        ASSERT_EQ(t.kutsut.size(), 2);
        EXPECT_EQ(t.kutsut[1].kohde, ohjelma);
        EXPECT_EQ(t.kutsut[1].argumentit, QStringList{w.textLoppuosa->text()});
        // A ".doc" model: the part is made under the model's ending, not the
        // ".odt" of the default name, and the box names it.
        const QString docMalli = d.filePath(QStringLiteral("malli.DOC"));
        KirjoitaTavut(docMalli, "doc-malli");
        s->ValitseAvattava(docMalli, QStringLiteral("Mikä tiedosto otetaan malliksi"));
        w.cmndMuokkaaAlkuosa_Click();
        // The model's ending is taken in lower case, so malli.DOC makes a part ending in .doc.
        EXPECT_EQ(w.textAlkuosa->text(), kp.yritysKansio() + QStringLiteral("kausi2026_tilinpäätöksen_alkuosa.doc"));
        EXPECT_EQ(LueTavut(w.textAlkuosa->text()), QByteArray("doc-malli"));
        EXPECT_FALSE(QFile::exists(kp.yritysKansio() + QStringLiteral("kausi2026_tilinpäätöksen_alkuosa.odt")));
        ASSERT_EQ(t.kutsut.size(), 3);
        EXPECT_EQ(t.kutsut[2].argumentit, QStringList{w.textAlkuosa->text()});
        // Drops the third call so that the later check for two calls still shows that nothing new
        // was started.
        t.kutsut.pop_back();
        // Two periods side by side through the comparison dialog's action.
        EXPECT_FALSE(w.cmndKaksiRinnan->isEnabled());
        QString arg;
        AsetaToiminto(QStringLiteral("formTpVertailu"), [&](const QString& a) { arg = a; });
        // The button's state is settled when a window is made, so a new window is needed after the
        // action has been registered.
        formTasekirja toinen;
        EXPECT_TRUE(toinen.cmndKaksiRinnan->isEnabled());
        toinen.cmndKaksiRinnan_Click();
        // The action captures a local variable by reference and has to be removed before that
        // variable goes away.
        PoistaToiminto(QStringLiteral("formTpVertailu"));
        EXPECT_EQ(arg.toStdString(), "kaksi rinnan");
        w.cmndPoistu_Click();
    }
    {
        // The program is shared through the data root, the parts are the company's.
        formTasekirja w;
        // This is a new window, so it can know the program and the part only from what the first
        // one saved.
        EXPECT_EQ(w.textTeksturi->text(), ohjelma);
        EXPECT_TRUE(w.textLoppuosa->text().endsWith(QStringLiteral("liite tiedot \"2026\".odt")));
        // A program that does not exist: the message, nothing started.
        w.textTeksturi->setText(d.filePath(QStringLiteral("puuttuu")));
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Anna käyttämäsi tekstinkäsittelyohjelman"));
        w.cmndMuokkaaLoppuosa_Click();
        EXPECT_EQ(t.kutsut.size(), 2);
    }
    // The recorder is a local variable, so the earlier one is put back before the test ends.
    AsetaJarjestelmanTallennin(ennen);
}
