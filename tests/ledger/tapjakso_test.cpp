// Account transactions over a range of months: the range grammar, the
// accounts and figures of a listing, a period with a gap in its serials, and
// the screen and clipboard texts.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "ledger/formTapJakso.h"
#include "chart/runkorivi.h"
#include "ledger/tapjakso.h"
#include "ledger/tapjaksopaperi.h"
#include "ledger/tilirivivarasto.h"
#include "platform/db/lukija.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"

#include <QRegularExpression>
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "output/tulostustyo.h"
#include "printouts/pvkotsikot.h"
#include "platform/system/tyotiedostot.h"

#include <map>

namespace {

// The tests that need a database run on this fixture: Aja turns a chosen selection into a plain
// list of accounts, LisaaTili widens the chart on top of the rows the base class has set up.
class TapJaksoTesti : public PaakirjaTesti {
protected:
    // Gathers the accounts in the order AjaTapJakso hands them over, copied so that they can be
    // indexed after the run. The callback's second argument is left unused here.
    std::vector<TapJaksonTili> Aja(const TapJaksoValinta& v)
    {
        std::vector<TapJaksonTili> t;
        AjaTapJakso(db(), v, [&](const TapJaksonTili& x, bool) { t.push_back(x); });
        return t;
    }
    // The account gets the name "Tili" and its number. avaus is pasted into the UPDATE as SQL, so
    // it must be a whole assignment with a decimal point, such as "Tilinavausdebet = 0.004"; null
    // leaves the opening as the insert made it.
    void LisaaTili(const char* numero, const char* avaus = nullptr)
    {
        db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES (?, ?)"),
                     {QString::fromLatin1(numero), QStringLiteral("Tili ") + QString::fromLatin1(numero)});
        if (avaus)
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 WHERE Tilinumero = ?").arg(QString::fromLatin1(avaus)),
                         {QString::fromLatin1(numero)});
    }
};

// Keeps order and repeats, so a comparison also catches an account listed in the wrong place or
// too few times.
QStringList Numerot(const std::vector<TapJaksonTili>& t)
{
    QStringList l;
    for (const auto& x : t) l << x.numero;
    return l;
}

} // namespace

// The grammar has two separate steps: LuoTilivaliTaulukko splits the text whatever it holds,
// OnkoTileissaVirheita judges it. A text the check refuses can therefore still be split, and the
// two are tested apart.
TEST(TapJaksoKielioppi, TilivalitJaVirheet)
{
    using V = std::vector<Tapjaksovali>;
    const auto T = [](const char* a, const char* b) { return Tapjaksovali{QString::fromLatin1(a), QString::fromLatin1(b)}; };
    EXPECT_EQ(LuoTilivaliTaulukko(QStringLiteral("1700-1730,2000,2300-2399,2462")),
              (V{T("1700", "1730"), T("2000", "2000"), T("2300", "2399"), T("2462", "2462")}));
    // A lone number and a range without its end both become a range that starts and ends at the
    // same account.
    EXPECT_EQ(LuoTilivaliTaulukko(QStringLiteral("1700-")), (V{T("1700", "1700")}));
    // An empty piece is kept as an empty range, not dropped, so the result has as many entries as
    // the text has pieces.
    EXPECT_EQ(LuoTilivaliTaulukko(QStringLiteral(",1910")), (V{T("", ""), T("1910", "1910")}));
    // The flag is true where the text is refused. A space beside the hyphen, a letter and an empty
    // text are refused, while "--,," passes although it names no account: passing does not mean
    // that there is something to list.
    const std::pair<const char*, bool> tapaukset[] = {{"1700-1730,2000,2300-2399,2462", false},
                                                      {"1700 -1730", true},
                                                      {"1700- 1730", true},
                                                      {"", true},
                                                      {"17a", true},
                                                      {"--,,", false}};
    for (const auto& [t, virhe] : tapaukset) EXPECT_EQ(OnkoTileissaVirheita(QString::fromLatin1(t)), virhe) << t;
    EXPECT_EQ(TapJaksonTarkistus({QStringLiteral("1910"), 3, 2}),
              QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa"));
    // Both the accounts and the months are wrong here, and the message about the accounts wins:
    // they are checked before the period.
    EXPECT_EQ(TapJaksonTarkistus({QStringLiteral("19 10"), 3, 2}), QStringLiteral("Anna tilit vinkin neuvomassa muodossa."));
}

TEST_F(TapJaksoTesti, TilitJaLuvut)
{
    // Text order: 17–18 takes 170, 1700 and 17999, not 1900.
    for (const char* n : {"170", "1700", "17999", "1900"}) LisaaTili(n);
    // These accounts have neither rows nor an opening balance, so both trailing flags are needed
    // to get them listed at all.
    EXPECT_EQ(Numerot(Aja({QStringLiteral("17-18"), 2, 3, true, true})),
              QStringList({QStringLiteral("170"), QStringLiteral("1700"), QStringLiteral("17999")}));

    // Opening from January; the both-sided row once in the rows and in both sums.
    const auto t = Aja({QStringLiteral("1910,5000,5000"), 2, 3});
    // The account 5000 is asked for twice and comes twice: ranges are worked through one by one,
    // and repeats are not merged.
    ASSERT_EQ(Numerot(t), QStringList({QStringLiteral("1910"), QStringLiteral("5000"), QStringLiteral("5000")}));
    EXPECT_EQ(t[0].rivit.size(), 5u);
    // The figures are whole cents: opening, debit, credit, their difference, closing. 30 - 930 =
    // -900, and 8050 - 900 = 7150.
    EXPECT_EQ(t[0].luvut, (TilinSaldot{8050, 30, 930, -900, 7150}));
    EXPECT_EQ(t[1].rivit.size(), 2u);
    EXPECT_EQ(t[1].luvut, (TilinSaldot{2000, 300, 700, -400, 1600}));

    // Balance-only accounts: 0,004 is no cent and left out, -0,005 is listed.
    LisaaTili("7000", "Tilinavausdebet = 0.004");
    LisaaTili("7001", "Tilinavauskredit = 0.005");
    EXPECT_EQ(Numerot(Aja({QStringLiteral("7000-7001"), 2, 3, true})), QStringList({QStringLiteral("7001")}));
    // The second flag lets a balance that rounds to zero through as well, so 7000 joins 7001.
    EXPECT_EQ(Numerot(Aja({QStringLiteral("7000-7001"), 2, 3, true, true})).size(), 2);
    // With neither flag an account without rows stays out whatever its opening, even 7001, which
    // the first flag alone brought in.
    EXPECT_TRUE(Aja({QStringLiteral("7000-7001"), 2, 3}).empty());
}

TEST_F(TapJaksoTesti, SarjaAukollinenKausi)
{
    // Serials 01, 02, 04: April's rows and opening come from its own table and columns.
    const QString huhti = UusiPvk(QStringLiteral("huhtikuu"));
    istunto().AsetaPvk(huhti);
    LisaaRivi(istunto(), Rivi(9, QString(), QStringLiteral("1910"), QStringLiteral("2000"), 1.0));
    // March goes only after April has been created and filled, which is what leaves the hole
    // between serials 02 and 04.
    db().Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(maalis)));
    const auto t = Aja({QStringLiteral("1910"), 4, 4});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].rivit.size(), 1u);
    // 10050 - 2000 + 30 - 30 - 900 = 7150, the closing figure that February and March give in the
    // test above. March's 900 still counts with its table gone, so the opening cannot come from
    // reading the earlier journals.
    EXPECT_EQ(t[0].luvut.alkusaldo, 10050 - 2000 + 30 - 30 - 900);
    EXPECT_EQ(t[0].luvut.kuunDebet, 100);
    // January gives one row, February four and April one. The missing March inside the range adds
    // none and does not end the run.
    EXPECT_EQ(Aja({QStringLiteral("1910"), 1, 4})[0].rivit.size(), 1u + 4u + 1u);
}

TEST_F(TapJaksoTesti, RuutuJaLeikepoyta)
{
    // These globals set the column widths in characters: 600 / 200 * 2.1 = 6.3, which gives the 6
    // characters a column that the line length below is counted from.
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    PvkSarakkeet s;
    // Shows the voucher number, debit account, credit account and amount, the four columns in the
    // expected lines.
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 7 || i == 8 || i == 9, 600};
    LisaaTili("7001", "Tilinavauskredit = 1234.5");
    // The fourth value asks for accounts with a balance alone; without it 7001, which has no rows,
    // would be missing.
    const TapJaksoValinta v{QStringLiteral("1910,7001"), 2, 2, true};
    const TapJaksoTeksti x{QStringLiteral("Otsikko"), QStringLiteral("helmikuu"), QStringLiteral("helmikuu"), true};

    QStringList ruutu;
    TapJaksoRuuturivit(db(), s, v, x, [&](const QString& r) { ruutu << r; });
    // L: 4 columns of 6 + 1, the last column once more, a gap, the running balance: 28 + 7 + 1 + 7.
    EXPECT_EQ(ruutu[0].size(), 43);
    // Rows with the running balance; the Null amount row keeps the balance.
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     2 3000   1910     0,10  80,40         ")));
    // The balance runs from the opening 80,50: credits of 0,10 and 0,20 take it to 80,40 and
    // 80,20, and this debit of 0,30 brings it back to 80,50.
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     4 1910   3000     0,30  80,50         ")));
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     7 1910   6000           80,50         ")));
    EXPECT_TRUE(ruutu.contains(QStringLiteral("     Saldo    -1 234,50")));
    // Each account whole: its opening before the first row, its figures after
    // the last, the balance alone for an account without rows.
    EXPECT_EQ(ruutu.mid(11), QStringList({"1910  Tili 1910",
                                           "",
                                           "                alkusaldo           80,50",
                                           "     2 3000   1910     0,10  80,40         ",
                                           "     3 3000   1910     0,20  80,20         ",
                                           "     4 1910   3000     0,30  80,50         ",
                                           "     7 1910   6000           80,50         ",
                                           "                                           ",
                                           "                    Alkusaldo                   80,50",
                                           "                    Jakson debet                 0,30",
                                           "                    Jakson kredit                0,30",
                                           "                    Jakson saldo                 0,00",
                                           "                    Loppusaldo                  80,50",
                                           "                    Rivejä                          4",
                                           "",
                                           "",
                                           "7001  Tili 7001",
                                           "",
                                           "     Saldo    -1 234,50",
                                           "",
                                           ""}));

    QStringList leike;
    TapJaksoLeikerivit(db(), s, v, x, [&](const QString& r) {
        leike << r;
        return true;
    });
    // The Null amount row is left out; the balance alone as a plain number.
    EXPECT_TRUE(leike.contains(QStringLiteral("2\t3000\t1910\t0,10\t80,40")));
    // The lines are joined first because the number would be inside a longer line, and contains on
    // the list matches whole lines only.
    EXPECT_FALSE(leike.join(QLatin1Char('\n')).contains(QStringLiteral("6000")));
    // The same balance reads -1 234,50 on screen; here it has neither the space between thousands
    // nor the padded last decimal.
    EXPECT_TRUE(leike.contains(QStringLiteral("\tSaldo\t-1234,5")));
    EXPECT_TRUE(leike.contains(QStringLiteral("\t\t\talkusaldo\t80,50")));
    // The count is still 4 although only three rows were written: the row with the Null amount is
    // left out of the lines, not out of the count.
    EXPECT_TRUE(leike.contains(QStringLiteral("\tRivejä\t4")));
}

// Runs the window through two refused periods and one accepted listing. Between them the windows
// are made anew, so the remembered account lists have to come from what the earlier OK clicks
// stored.
TEST_F(TapJaksoTesti, IkkunaTarkistaaJaMuistaa)
{
    // Has to exist before OK is clicked, as the warnings are looked up from it afterwards.
    SkriptatutVastaukset ui;
    {
        formTapJakso w(istunto(), true);
        // The last month alone by default; the balance-only box in the breakdown mode.
        EXPECT_EQ(w.listKuusta->currentText(), QStringLiteral("maaliskuu"));
        EXPECT_EQ(w.listKuuhun->currentText(), QStringLiteral("maaliskuu"));
        EXPECT_TRUE(w.chkPelkatSaldotkin->isChecked());
        EXPECT_EQ(w.textOtsikko->text(), QStringLiteral("Tilin tapahtumat"));
        // The spaces at the ends and those around the hyphen fare differently: the remembered text
        // below has lost the outer ones, while the inner ones remain and make the check refuse it.
        // The list is remembered even though it was refused.
        w.textTilinumerot->setText(QStringLiteral(" 1910 - 2000 "));
        w.cmndOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Anna tilit vinkin neuvomassa muodossa.")));
        w.textTilinumerot->setText(QStringLiteral("1910"));
        // The lists count months from zero, so 2 and 1 mean from March to February, a period that
        // ends before it starts.
        w.listKuusta->setCurrentIndex(2);
        w.listKuuhun->setCurrentIndex(1);
        w.cmndOK_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa")));
    }
    // The first OK kept the breakdown's list in its own file; the second one the ordinary one.
    EXPECT_EQ(formTapJakso(istunto(), true).textTilinumerot->text(), QStringLiteral("1910 - 2000"));
    formTapJakso w(istunto(), false);
    EXPECT_EQ(w.textTilinumerot->text(), QStringLiteral("1910"));
    // The panel's account replaces the remembered text at once here; the next test ticks the box
    // that prevents this.
    w.AsetaPaneelinTili(QStringLiteral("3000"));
    EXPECT_EQ(w.textTilinumerot->text(), QStringLiteral("3000"));
    // The listing itself, to the screen file.
    w.listKuusta->setCurrentIndex(1);
    w.listKuuhun->setCurrentIndex(1);
    w.optRuutu->setChecked(true);
    w.cmndOK_Click();
    // Zero tells that the listing ran to its end without being cancelled.
    EXPECT_EQ(gPeruttu, 0);
    // The listing is the run's own work file, kept while it is shown.
    QStringList nimet;
    // The file's name on disk is particular to the run, so the folder is searched by the kind that
    // TyotiedostonLaji gets from each name, hidden files included.
    for (const QString& n : QDir(YritysKansioPolku()).entryList(QDir::Files | QDir::Hidden))
        if (TyotiedostonLaji(n) == QStringLiteral("~tapruu.tmp")) nimet << n;
    // Must hold before nimet[0] is used, and also shows that one run leaves one file of this kind.
    ASSERT_EQ(nimet.size(), 1);
    const QStringList r = LueRivit(YritysKansioPolku() + nimet[0]);
    EXPECT_TRUE(r.contains(QStringLiteral("3000  Tili 3000")));
}

// Opened from the print menu no panel account is known: the label shows no
// placeholder, and a click on "Tilinumerot" keeps the typed accounts until a
// panel has given its account.
TEST_F(TapJaksoTesti, PaneelinTiliNimiossaVainKunAnnettu)
{
    SkriptatutVastaukset ui;
    formTapJakso w(istunto(), false);
    EXPECT_TRUE(w.lblTilinumero->text().isEmpty());
    w.textTilinumerot->setText(QStringLiteral("1900-1999"));
    w.lablTilinumerot_Click();
    EXPECT_EQ(w.textTilinumerot->text(), QStringLiteral("1900-1999"));
    // With the box ticked the panel's account reaches the label only and the typed range stays.
    w.chkSailytaEdKerranTilinumerot->setChecked(true);
    w.AsetaPaneelinTili(QStringLiteral("3000"));
    EXPECT_EQ(w.lblTilinumero->text(), QStringLiteral("3000"));
    EXPECT_EQ(w.textTilinumerot->text(), QStringLiteral("1900-1999"));
    // The click copies the panel's account over the typed text even while the box is ticked: the
    // box holds back the automatic change, not the user's own.
    w.lablTilinumerot_Click();
    EXPECT_EQ(w.textTilinumerot->text(), QStringLiteral("3000"));
}

// The printing goes to a recorder whose pages are read back as lines. The two cases switch the
// footer, the heading on later pages and the running balance the opposite way from each other.
TEST_F(TapJaksoTesti, PaperillaSivutJaAlatunnisteet)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinPap = 1;
    gEiTulostinKysymysta = -1;
    // 80 rows on top of February's four give the 84 expected below and enough lines to fill more
    // than one page. The other side "****" is no account, so 2000 gets no rows from them.
    for (int i = 0; i < 80; ++i)
        LisaaRivi(istunto(), Rivi(100 + i, QString(), QStringLiteral("1910"), QStringLiteral("****"), 1.0));
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 5 || i == 7 || i == 8 || i == 9, 1000};
    // Both flags are on because 2000 has no rows in February and a zero balance, yet must come out
    // on a page of its own.
    const TapJaksoValinta v{QStringLiteral("1910,2000"), 2, 2, true, true};
    struct Tapaus {
        double alatunniste;
        bool vainEka, kumulatiivinen;
    } tapaukset[] = {{2.5, false, true}, {0, true, false}};
    for (const Tapaus& c : tapaukset) {
        // A recorder is set for each case, so pages from the first cannot add to the headings and
        // numbers counted in the second.
        Tallennin& rec = AsetaTallennin();
        const TapJaksoTeksti x{QStringLiteral("Tapahtumat"), QStringLiteral("helmikuu"), QStringLiteral("helmikuu"),
                               c.kumulatiivinen};
        ASSERT_TRUE(TapJaksoPaperille(db(), s, v, x, {c.alatunniste, c.vainEka, true}));
        const auto sivut = rec.Sivut();
        ASSERT_GE(sivut.size(), 3) << c.alatunniste;
        int otsikoita = 0, numeroita = 0;
        QStringList kaikki;
        for (const auto& sivu : sivut) {
            const QStringList r = sivu.Rivit();
            otsikoita += r.count(QStringLiteral("Tapahtumat"));
            // The pattern is anchored at both ends, so only a line that is wholly a page number
            // such as "- 2 -" counts, not a row with hyphens in it.
            numeroita += r.filter(QRegularExpression(QStringLiteral("^- \\d+ -$"))).size();
            kaikki += r;
        }
        EXPECT_EQ(otsikoita, c.vainEka ? 1 : int(sivut.size()));
        EXPECT_EQ(numeroita, c.alatunniste > 0 ? int(sivut.size()) : 0);
        // The account 2000 starts a page of its own, the running balance ends the rows.
        EXPECT_TRUE(sivut.last().Rivit().join(QLatin1Char('\n')).contains(QStringLiteral("2000   Tili 2000")));
        // Without the running balance the row ends at 0,30, so this exact line must then be
        // absent.
        EXPECT_EQ(kaikki.contains(QStringLiteral("4 1910 3000 0,30 80,50")), c.kumulatiivinen);
        EXPECT_TRUE(kaikki.contains(QStringLiteral("Rivejä 84")));
        EXPECT_TRUE(kaikki.contains(QStringLiteral("Saldo     0,00")));
    }
    // The printer is shared by the whole process, so the recorder is taken out of use before other
    // tests run.
    AsetaTulostin(nullptr);
}

TEST_F(TapJaksoTesti, MerkitytRivitLuonnollisellaEtumerkilla)
{
    gRunkoRivit.Mitoita(3);
    gRunkoRivit[1] = {QStringLiteral("Velat"), QStringLiteral("2900"), QStringLiteral("2999"), QStringLiteral("-1")};
    // 2939 falls in 2900-2999 and takes that row's -1, and 1500 falls outside and gets 1. 2000 is
    // outside too but still gives -1, so a matching range is not the only source of a negative
    // factor.
    for (const auto& [tili, kerroin] : {std::pair{"2939", "-1"}, {"1500", "1"}, {"2000", "-1"}})
        EXPECT_EQ(TapTilikerroin(QString::fromLatin1(tili)), QString::fromLatin1(kerroin)) << tili;

    LisaaTili("2939");
    // Stores a row whose second description carries the mark, the field the marked listing
    // searches.
    const auto merkitty = [&](const char* d, const char* k, double summa, const char* merkki) {
        PvkRivi r = Rivi(20, QString(), QString::fromLatin1(d), QString::fromLatin1(k), summa);
        r[kSelite2] = QString::fromUtf8(merkki);
        LisaaRivi(istunto(), r);
    };
    istunto().AsetaPvk(helmi);
    merkitty("****", "2939", 100.0, "x");
    merkitty("2939", "****", 30.0, "X ok");
    merkitty("2939", "****", 5.0, "");
    merkitty("2939", "****", 7.0, "O'B*");

    TapJaksoValinta v{QStringLiteral("2939,1910"), 2, 2};
    // The default mark finds "x" and "X ok", so case does not matter and the mark may be part of a
    // longer text. The empty text and "O'B*" are not marked.
    v.merkinta = TapMerkinta{};
    std::vector<TapJaksonTili> t;
    AjaTapJakso(db(), v, [&](const TapJaksonTili& x, bool) { t.push_back(x); });
    // "1910" has rows but none marked: left out.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].rivit.size(), 2u);
    // 100,00 in credit and 30,00 in debit make -70,00; the account's factor -1 turns it into 7000
    // cents, the natural sign for a liability.
    EXPECT_EQ(MerkittyjenSumma(t[0].numero, t[0].rivit), 7000);

    // An apostrophe and a "*" are looked for as they stand.
    for (const auto& [teksti, riveja] : {std::pair{"O'B", 1u}, {"*", 1u}, {"B*", 1u}, {"?", 0u}}) {
        v.merkinta = TapMerkinta{kSelite2, QString::fromUtf8(teksti)};
        std::vector<TapJaksonTili> l;
        AjaTapJakso(db(), v, [&](const TapJaksonTili& x, bool) { l.push_back(x); });
        // An account without marked rows is not handed over at all, so the list may be empty and
        // must be tested before its first entry is read. As a wildcard "*" would have matched all
        // four rows, not one.
        EXPECT_EQ(l.empty() ? 0u : l[0].rivit.size(), riveja) << teksti;
    }

    v.merkinta = TapMerkinta{};
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i == 0 || i == 6 || i == 9, 600};
    QStringList leike;
    TapJaksoLeikerivit(db(), s, v, {QStringLiteral("ei käytössä"), QStringLiteral("helmikuu"), QStringLiteral("helmikuu"), true},
                       [&](const QString& r) {
                           leike << r;
                           return true;
                       });
    // A marked listing has its own heading and does not use the title given to it. The running
    // balance is left out too, although it was asked for.
    EXPECT_EQ(leike.first(), QStringLiteral("Tase-erittely"));
    EXPECT_TRUE(leike.contains(QStringLiteral("\tYhteensä\t70,00")));
    EXPECT_FALSE(leike.join(QLatin1Char('\n')).contains(QStringLiteral("Kumul.saldo")));
}


// Many accounts share one reading of each month: every account still gets
// exactly the rows its own statement finds (a side equal to the number in the
// Finnish collation, a both-sided row once), whether its rows are fetched by
// key (few in the month) or by scanning (many).
TEST_F(TapJaksoTesti, MontaTiliaYhdellaLukukerralla)
{
    for (const char* n : {"1200", "1201", "1202", "120A"}) LisaaTili(n);
    istunto().AsetaPvk(helmi);
    // Makes 1200 the account with many rows in the month, while the others have one or two.
    for (int i = 0; i < 24; ++i)
        LisaaRivi(istunto(), Rivi(100 + i, QString(), QStringLiteral("1200"), QStringLiteral("2000"), 1.0 + i));
    LisaaRivi(istunto(), Rivi(130, QString(), QStringLiteral("1201"), QStringLiteral("1201"), 2.5));
    // The lower-case "120a" belongs to the account 120A, which together with the next row's credit
    // side gives it two rows.
    LisaaRivi(istunto(), Rivi(131, QString(), QStringLiteral("120a"), QStringLiteral("1201"), 3.0));
    // The trailing space makes this another number: 1202 is expected to have only the March row.
    LisaaRivi(istunto(), Rivi(132, QString(), QStringLiteral("1202 "), QStringLiteral("120A"), 4.0));
    istunto().AsetaPvk(maalis);
    LisaaRivi(istunto(), Rivi(133, QString(), QStringLiteral("1202"), QStringLiteral("1200"), 5.0));

    const auto t = Aja({QStringLiteral("1200-1299,1201,1910"), 1, 3});
    ASSERT_EQ(Numerot(t), QStringList({"1200", "1201", "1202", "120A", "1201", "1910"}));
    for (const TapJaksonTili& x : t) {
        // The yardstick is the rows fetched for this account alone. The totals are then recomputed
        // from them with the listing's own opening, so an error in the opening would not show
        // here.
        const std::vector<PvkRivi> omat = TaytaTableApuPvk(db(), x.numero, 1, 3);
        EXPECT_TRUE(x.rivit == omat) << qPrintable(x.numero);
        EXPECT_EQ(x.luvut, LaskeJaksonSaldot(x.luvut.alkusaldo, x.numero, omat)) << qPrintable(x.numero);
    }
    const std::map<QString, size_t> riveja = {{"1200", 25u}, {"1201", 2u}, {"1202", 1u}, {"120A", 2u}, {"1910", 6u}};
    // Fixed counts guard against both ways of reading being wrong alike. 1200 has 24 rows in
    // February and one in March, and 1201 is checked at both of its places.
    for (const TapJaksonTili& x : t) EXPECT_EQ(x.rivit.size(), riveja.at(x.numero)) << qPrintable(x.numero);
    EXPECT_EQ(t[1].luvut.kuunDebet, 250);
    // Debit is 2,50 from the both-sided row; credit is the same 2,50 plus 3,00, so 550.
    EXPECT_EQ(t[1].luvut.kuunKredit, 550);
}

// Many accounts are written from one reading of each journal, their rows
// kept in memory or, past the store's budget, in its work file; each account
// comes out exactly as when it is listed alone (read with its own
// statements): an account in two ranges, a row with the account on both
// sides, a side outside the chart, a Null amount, text beyond Latin-1,
// accounts without rows, a missing month between chosen ones, marked rows.
TEST_F(TapJaksoTesti, MontaTiliaKuinYksinaan)
{
    gYrityksenNimi = QStringLiteral("Testi Oy");
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    PvkSarakkeet s;
    for (int i = 0; i < 11; ++i) s[i] = {i != kTositelaji && i != kTunniste, 600};
    LisaaTili("7001", "Tilinavauskredit = 1234.5");
    LisaaTili("7002");
    const QString huhti = UusiPvk(QStringLiteral("huhtikuu"));
    istunto().AsetaPvk(huhti);
    PvkRivi merkitty = Rivi(9, QString(), QStringLiteral("1910"), QStringLiteral("2000"), 1.0, QStringLiteral("Äyräpää €"));
    merkitty[kSelite2] = QStringLiteral("x");
    LisaaRivi(istunto(), merkitty);
    LisaaRivi(istunto(), Rivi(10, QString(), QStringLiteral("2000"), QStringLiteral("****"), 2.0));
    db().Suorita(QStringLiteral("DROP TABLE %1").arg(Lainaa(maalis)));

    // One selection as the full list of its screen lines, used both for the accounts one by one
    // and for all of them together.
    const auto listaus = [&](const TapJaksoValinta& v, bool kumulatiivinen) {
        QStringList l;
        TapJaksoRuuturivit(db(), s, v, {QStringLiteral("Otsikko"), QStringLiteral("tammikuu"), QStringLiteral("huhtikuu"), kumulatiivinen},
                           [&](const QString& r) { l << r; });
        return l;
    };
    // The lines before the first account, the same 11 that the screen test skips.
    constexpr int kOtsikkorivit = 11;
    struct Tapaus {
        TapJaksoValinta v;
        bool kumulatiivinen;
    };
    TapJaksoValinta merkityt{QStringLiteral("1000-7999"), 1, 4};
    merkityt.merkinta = TapMerkinta{kSelite2, QStringLiteral("X")};
    const Tapaus tapaukset[] = {
        {{QStringLiteral("1000-7999,1910"), 1, 4, true, true}, true},
        {{QStringLiteral("2000-7999"), 2, 4, true, false}, false},
        {merkityt, true},
    };
    // The store's memory limit is a process-wide default; it is kept here and put back after each
    // case, so that the next case's yardstick is made with the usual limit.
    const size_t muisti = TilienRivivarasto::OletusMuisti();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.v.tilinumerot.toStdString());
        QStringList yksinaan;
        // Builds the expected text from single-account listings, in the order of the ranges and by
        // number within each, so an account in two ranges comes twice here as well.
        for (const Tapjaksovali& vali : LuoTilivaliTaulukko(t.v.tilinumerot)) {
            Lukija k(db(), QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE Tilinumero BETWEEN ? AND ? ORDER BY Tilinumero"),
                     {vali.alkutili, vali.lopputili});
            while (k.Seuraava()) {
                TapJaksoValinta yksi = t.v;
                yksi.tilinumerot = k.Teksti(0);
                const QStringList l = listaus(yksi, t.kumulatiivinen);
                // The heading is taken once, from the first account's listing. An account that the
                // selection leaves out gives nothing after its heading and so adds no lines.
                if (yksinaan.isEmpty()) yksinaan = l.mid(0, kOtsikkorivit);
                yksinaan += l.mid(kOtsikkorivit);
            }
        }
        // Guards against an empty yardstick, which would let two empty listings pass as equal.
        EXPECT_GT(yksinaan.size(), kOtsikkorivit + 10);
        // A limit of one byte sends the rows to the work file; the usual limit is tried first.
        for (const size_t m : {muisti, size_t(1)}) {
            TilienRivivarasto::AsetaOletusMuisti(m);
            EXPECT_EQ(listaus(t.v, t.kumulatiivinen), yksinaan) << m;
        }
        TilienRivivarasto::AsetaOletusMuisti(muisti);
    }
    // No work file of the store may remain beside the database once the listings are done.
    EXPECT_TRUE(QDir(QFileInfo(db().Polku()).absolutePath()).entryList({QStringLiteral("~tiliriv-*")}).isEmpty());
}
