// The journal window's edit tools, entry macros, the crib list and drops,
// through their routines with scripted answers.
#include "support/kirjausvaihe.h"
#include "support/nappailija.h"
#include "support/skripti.h"
#include "support/toisenlukko.h"

#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "entry/formKirjausmakrot.h"
#include "entry/kirjausluntit.h"
#include "platform/forms/ikkunat.h"
#include "entry/kirjausmakrot.h"
#include "entry/kirjaustyokalut.h"
#include "entry/raahaus.h"
#include "journal/numerointi.h"
#include "journal/pvkmuokkaus.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"

#include "platform/forms/datagrid.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"

#include "platform/system/jarjestelma.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for the edit tools, tested without a window: a test fills the January journal
// pvk01_tammikuu through LisaaRivi, picks the current row with AsetaNykyinenRivi, calls one tool
// routine and reads the table back with SQL. Questions the routine asks are met by a
// SkriptatutVastaukset object, where an answer is queued together with a piece of the message it
// belongs to. The helpers keep to one month and one date, so expected values can be read off the
// test itself.
class TyokaluTesti : public KirjausvaiheTesti {
protected:
    void SetUp() override
    {
        KirjausvaiheTesti::SetUp();
        // These globals outlive a test. A macro run leaves gSaldoLisaysOdottaa at -1, and the
        // refusal test expects to find it still at 0, so they must be cleared between tests.
        gAanimerkki = 0;
        gSaldoLisaysOdottaa = 0;
        gDKero = 0;
        // Tests address rows by position and compare total row counts, so the journal has to start
        // empty.
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
    }
    // Adds one row dated 5.1.2026 and returns its key. The key is what AsetaNykyinenRivi takes,
    // and it matches the Rivijarjestys column in SQL. Callers pass "****" for a side that has no
    // account.
    qint64 Lisaa(QVariant nro, const QString& debet, const QString& kredit, QVariant summa, const QString& selite = QString(),
                 const QString& laji = QString())
    {
        PvkRivi r;
        r[kTositenumero] = nro;
        r[kPaivamaara] = QStringLiteral("5.1.2026");
        r[kTositelaji] = laji;
        r[kSelite1] = selite;
        r[kDebet] = debet;
        r[kKredit] = kredit;
        r[kSumma] = summa;
        return LisaaRivi(istunto(), r);
    }
    // A ready row: number, date and type only.
    qint64 Tyhja(QVariant nro)
    {
        // Texts, accounts and sum are left unset; that is what lets a macro write over such a row
        // without a question.
        PvkRivi r;
        r[kTositenumero] = nro;
        r[kPaivamaara] = QStringLiteral("5.1.2026");
        return LisaaRivi(istunto(), r);
    }
    // The field list goes straight into the SELECT, so result indexes follow it. By default 0 is
    // the voucher number, 1 the text, 2 debit, 3 credit and 4 the sum. Rows come in Rivijarjestys
    // order, so r[0] is the top row.
    std::vector<QVariantList> Rivit(const QString& kentat = QStringLiteral("Tositenumero, Selite1, Debet, Kredit, Summa"))
    {
        return db().Rivit(QStringLiteral("SELECT %1 FROM pvk01_tammikuu ORDER BY Rivijarjestys").arg(kentat));
    }
    // The journal seen as its Selite1 texts from top to bottom, which shows content and order in
    // one comparison. A null text reads as "".
    QStringList Selitteet()
    {
        QStringList l;
        for (const auto& r : Rivit(QStringLiteral("Selite1"))) l << r[0].toString();
        return l;
    }
    // Adds one row of a macro. Rows with the same Kutsu make up one macro, and since SeuraavaAvain
    // supplies the order key, the order of the calls is the order in which the macro writes its
    // rows.
    void Makro(const QString& kutsu, const QString& laji, const QString& debet, const QString& kredit, QVariant summa,
               const QString& selite = QString())
    {
        db().Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Tositelaji, Selite1, Debet, Kredit, Summa, Rivijarjestys) "
                                    "VALUES (?,?,?,?,?,?,?)"),
                     {kutsu, laji, selite, debet, kredit, summa, db().SeuraavaAvain(QStringLiteral("Kirjausmakrot"))});
    }
    // A three-row macro on "shift+ctrl+D".
    void KolmenRivinMakro()
    {
        // The rows differ on purpose: m1 has only a debit account, m2 only a credit account, and
        // m3 has neither a debit account nor a sum. The missing debit on m3 decides the cursor
        // column after a run.
        Makro("shift+ctrl+D", "", "1910", "", 100.0, "m1");
        Makro("shift+ctrl+D", "", "", "3000", 60.0, "m2");
        Makro("shift+ctrl+D", "", "", "4000", QVariant(), "m3");
    }
};

// ---------------------------------------------------------------- macros

TEST_F(TyokaluTesti, MakrojenAlustusJaTyhjennys)
{
    ASSERT_TRUE(AlustaKirjausmakrot(db()));
    auto kutsut = [&] {
        QStringList l;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT Kutsu FROM Kirjausmakrot ORDER BY Rivijarjestys"))) l << r[0].toString();
        return l;
    };
    QStringList k = kutsut();
    // 25 letters (A–Z without V) and 10 digits give 35 calls; shift+ctrl+A has three rows instead
    // of one, so 35 + 2 = 37.
    ASSERT_EQ(k.size(), 37);
    EXPECT_EQ(k.mid(0, 5), (QStringList{"shift+ctrl+A", "shift+ctrl+A", "shift+ctrl+A", "shift+ctrl+B", "shift+ctrl+C"}));
    EXPECT_FALSE(k.contains(QStringLiteral("shift+ctrl+V")));
    EXPECT_EQ(k.back(), QStringLiteral("shift+ctrl+9"));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT Debet FROM Kirjausmakrot WHERE Selite1 = 'käteismyynti'")).toString(),
              QStringLiteral("1700"));
    // A table that already has rows is left alone and the return value is false, so seeding can be
    // repeated without doubling the examples.
    EXPECT_FALSE(AlustaKirjausmakrot(db()));
    TyhjennaKaikkiMakrot(db());
    k = kutsut();
    // Clearing keeps one row for each call: the three rows of shift+ctrl+A shrink to one, 37 - 2 =
    // 35.
    EXPECT_EQ(k.size(), 35);
    EXPECT_EQ(k.mid(0, 3), (QStringList{"shift+ctrl+A", "shift+ctrl+B", "shift+ctrl+C"}));

    // Each refused call breaks the form in one way: small letter, two characters, modifiers in the
    // wrong order, a letter outside A–Z.
    for (const auto& [kutsu, ok] : {std::pair{"shift+ctrl+A", true}, {"shift+ctrl+0", true}, {"shift+ctrl+a", false},
                                    {"shift+ctrl+AB", false}, {"ctrl+shift+A", false}, {"shift+ctrl+Ä", false}}) {
        SCOPED_TRACE(kutsu);
        // fromUtf8 matters for "Ä", which is two bytes in the source. Read byte by byte it would
        // become two characters and be refused for its length rather than for the letter.
        EXPECT_EQ(KutsuKelpaa(QString::fromUtf8(kutsu)), ok);
    }
}

TEST_F(TyokaluTesti, MakroKirjoittaaTyhjienRivienPaalleKysymatta)
{
    KolmenRivinMakro();
    Lisaa(1, "1910", "3000", 5.0, "eka");
    // Three empty rows match the three macro rows exactly, so nothing has to be asked or appended;
    // no answer is scripted here.
    const qint64 a = Tyhja(2);
    Tyhja(2);
    Tyhja(2);
    istunto().AsetaNykyinenRivi(a);
    const MakronTulos t = AjaKirjausmakro(istunto(), QLatin1Char('D'));
    const auto r = Rivit();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1][1].toString(), QStringLiteral("m1"));
    EXPECT_EQ(r[1][3].toString(), QStringLiteral("****"));  // an empty side
    EXPECT_EQ(r[3][1].toString(), QStringLiteral("m3"));
    // The macro takes the voucher number of the empty row it starts on, here 2.
    EXPECT_EQ(r[3][0].toLongLong(), 2);
    // The result points at the last row written, index 3, and not at the row where the macro
    // started.
    EXPECT_EQ(t.avain, pvkmuokkaus::Avaimet(istunto())[3]);
    EXPECT_EQ(t.sarake, kDebet);  // the last macro row has no debit account
    // SetUp put 0 here, so -1 comes from the macro run itself.
    EXPECT_EQ(gSaldoLisaysOdottaa, -1);
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluTesti, MakronSijoitusKysymyksellaJaLoppuun)
{
    // The three blocks below build on each other's rows: 3 rows after the first, 6 after the
    // second and 9 after the third. Their order cannot be changed without new expected values.
    KolmenRivinMakro();
    {
        // Data below: Yes overwrites, running past the end adds rows.
        const qint64 a = Lisaa(7, "1910", "3000", 5.0, "vanha");
        Lisaa(7, "1910", "3000", 5.0, "vanha2");
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Korvataanko allejäävät tiedot"));
        istunto().AsetaNykyinenRivi(a);
        AjaKirjausmakro(istunto(), QLatin1Char('D'));
        // The journal had two rows and the macro has three: m1 and m2 replace "vanha" and
        // "vanha2", and m3 is added below them.
        EXPECT_EQ(Selitteet(), (QStringList{"m1", "m2", "m3"}));
        TarkistaKuukausisaldot(istunto());
    }
    {
        // No appends after the last row with its number + 1.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Korvataanko"));
        // Starts from the first row, which has data below it, so the question comes up again.
        istunto().AsetaNykyinenRivi(pvkmuokkaus::Avaimet(istunto())[0]);
        AjaKirjausmakro(istunto(), QLatin1Char('D'));
        const auto r = Rivit();
        // The three old rows stay and three are appended: 3 + 3 = 6, with the new ones at indexes
        // 3 to 5. All three take the number 7 + 1 = 8.
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[3][1].toString(), QStringLiteral("m1"));
        EXPECT_EQ(r[3][0].toLongLong(), 8);
        EXPECT_EQ(r[5][0].toLongLong(), 8);
        TarkistaKuukausisaldot(istunto());
    }
    {
        // An empty last row is reused; too few empty rows append without a question.
        const qint64 tyhja = Tyhja(9);
        istunto().AsetaNykyinenRivi(tyhja);
        AjaKirjausmakro(istunto(), QLatin1Char('D'));
        const auto r = Rivit();
        // Six rows and the empty one make 7. m1 fills the empty row at index 6 and m2 and m3 are
        // appended, which gives 9.
        ASSERT_EQ(r.size(), 9u);
        EXPECT_EQ(r[6][1].toString(), QStringLiteral("m1"));
        EXPECT_EQ(r[6][0].toLongLong(), 9);
        TarkistaKuukausisaldot(istunto());
    }
}

TEST_F(TyokaluTesti, MakronLajitellutRivitJaJokarivi)
{
    // An earlier voucher of type "M" stands above, so typed macro rows are numbered in a journal
    // where that type is already in use.
    Lisaa(4, "1910", "3000", 1.0, "ennen", "M");
    Makro("shift+ctrl+E", "M", "1910", "3000", 1.0, "t1");
    Makro("shift+ctrl+E", "", "1910", "3000", 2.0, "t2");
    Makro("shift+ctrl+E", "M", "1910", "3000", 3.0, "t3");
    // The macro starts at index 1, below "ennen": t1 fills the empty row, t2 and t3 are appended
    // at indexes 2 and 3.
    const qint64 a = Tyhja(1);
    istunto().AsetaNykyinenRivi(a);
    AjaKirjausmakro(istunto(), QLatin1Char('E'));
    auto r = Rivit(QStringLiteral("Tositenumero, Tositelaji"));
    ASSERT_EQ(r.size(), 4u);
    // Checks that t1 and t3 agree with each other, though the untyped t2 lies between them; the
    // number itself is not fixed here.
    EXPECT_EQ(r[1][0].toLongLong(), r[3][0].toLongLong());  // typed rows share one number
    EXPECT_EQ(r[1][1].toString(), QStringLiteral("M"));
    // The untyped row keeps number 1 from the empty row the macro started on.
    EXPECT_EQ(r[2][0].toLongLong(), 1);

    // "jokarivi": every untyped row its own number.
    QFile f(gTyoKansio + QStringLiteral("tosnokas.oma"));
    // The first half of the test has to run before this file exists, since its contents change how
    // untyped rows are numbered.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jokarivi\r\n");
    // Closing writes the buffered text to disk, so that the macro run below can read it.
    f.close();
    Makro("shift+ctrl+F", "", "1910", "3000", 1.0, "j1");
    Makro("shift+ctrl+F", "", "1910", "3000", 1.0, "j2");
    const qint64 b = Tyhja(20);
    istunto().AsetaNykyinenRivi(b);
    const MakronTulos t = AjaKirjausmakro(istunto(), QLatin1Char('F'));
    r = Rivit(QStringLiteral("Tositenumero"));
    // Four rows exist already, so the empty row 20 is at index 4. j1 takes its number and j2,
    // appended after it, gets 21.
    EXPECT_EQ(r[4][0].toLongLong(), 20);
    EXPECT_EQ(r[5][0].toLongLong(), 21);
    // The last macro row has both accounts, so the cursor goes to the sum; compare the three-row
    // macro, which ends in kDebet because its last row has no debit account.
    EXPECT_EQ(t.sarake, kSumma);
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluTesti, MakroEiKirjoitaLukittuunEikaTyhjallaKutsulla)
{
    KolmenRivinMakro();
    const qint64 a = Tyhja(1);
    istunto().AsetaNykyinenRivi(a);
    // Run before the lock is set, so the -1 comes from the missing macro "Q" and not from the
    // lock.
    EXPECT_EQ(AjaKirjausmakro(istunto(), QLatin1Char('Q')).avain, -1);
    // The session stays the same one, so the macro has to notice a lock that was set after the
    // journal was taken into use.
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), true);
    EXPECT_EQ(AjaKirjausmakro(istunto(), QLatin1Char('D')).avain, -1);
    EXPECT_EQ(Rivit().size(), 1u);
    // Still the 0 from SetUp: a refused run returns before it marks any balance work as pending.
    EXPECT_EQ(gSaldoLisaysOdottaa, 0);
}

TEST_F(TyokaluTesti, MakrojenKopioLahteestaIlmanTauluaSailyttaaVanhat)
{
    AlustaKirjausmakrot(db());
    const QString lahde = kp.polku(QStringLiteral("TESTI/toinen.qop"));
    {
        // The source is a valid database without the macro table. The block ends the handle before
        // KopioiKirjausmakrot opens the same file.
        auto l = Tietokanta::Luo(lahde);
        l->Suorita(QStringLiteral("CREATE TABLE Muu (x)"));
    }
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("ei ole kirjausmakroja"));
    EXPECT_FALSE(KopioiKirjausmakrot(db(), lahde));
    // The source has to be examined before the old macros are deleted; otherwise a wrong file
    // would leave the period without macros.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausmakrot")).toInt(), 37);
}

TEST_F(TyokaluTesti, SuosikkimakroKolmestaRivista)
{
    // Eight fields per row: type at 0, text at 3, debit, credit and sum at 5 to 7. The braces in
    // the text and the space in the sum are there to be converted.
    const QStringList rivi = {"M", "", "", "a{b}", "", "1910", "3000", "1 234,50"};
    const QString s = SuosikkiMakronTeksti({rivi, rivi, rivi});
    // Parts are divided by an empty line. SkipEmptyParts drops the empty piece that a separator at
    // the end of the text would leave.
    const QStringList osat = s.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(osat.size(), 3);
    for (const QString& o : osat) EXPECT_TRUE(o.endsWith(QStringLiteral("{UP}#{UP 2}{END}"))) << o.toStdString();
    EXPECT_TRUE(osat[0].startsWith(QStringLiteral("&Kirjauspohja=_\r\n{HOME}{ENTER 2}M{ENTER}")));
    // Braces mark key names in this notation, so a literal "{" is written "{{}" and a literal "}"
    // is written "{}}". Unescaped, "{b}" would be read as a key.
    EXPECT_TRUE(osat[0].contains(QStringLiteral("a{{}b{}}{ENTER}")));
    // The thousands space is taken out of the sum: "1 234,50" is keyed as "1234,50".
    EXPECT_TRUE(osat[0].contains(QStringLiteral("1234,50{ENTER}#_")));
    EXPECT_TRUE(osat[1].contains(QStringLiteral("{HOME}.{ENTER 2}")));
    EXPECT_TRUE(osat[2].contains(QStringLiteral("{%}*15{ENTER}#")));
    // With three rows the ending moves up 3 - 1 = 2 rows, {UP 2}. With a single row there is
    // nothing to climb, and that step is left out.
    EXPECT_TRUE(SuosikkiMakronTeksti({rivi}).contains(QStringLiteral("{UP}#{END}")));
}

// ---------------------------------------------------------------- crib list

TEST_F(TyokaluTesti, LunttilistanEsimerkkiJarjestysJaLisays)
{
    EXPECT_TRUE(AlustaKirjausluntit(db()));
    // As with the macros, the second call finds the table filled, adds nothing and returns false.
    EXPECT_FALSE(AlustaKirjausluntit(db()));
    // A null text is shown as "-", so that a newly inserted blank row can be told from an empty
    // string.
    auto tekstit = [&] {
        QStringList l;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT Lunttiteksti FROM Kirjausluntit ORDER BY Rivijarjestys")))
            l << (r[0].isNull() ? QStringLiteral("-") : r[0].toString());
        return l;
    };
    EXPECT_EQ(tekstit(), QStringList{"esimerkki"});
    // The table is not empty after this: "esimerkki" is there again in the next comparison,
    // together with the three texts inserted below.
    TyhjennaKirjausluntit(db());
    for (const char* t : {"Öljy", "a", "Äes"})
        db().Suorita(QStringLiteral("INSERT INTO Kirjausluntit (Lunttiteksti, Rivijarjestys) VALUES (?, ?)"),
                     {QString::fromUtf8(t), db().SeuraavaAvain(QStringLiteral("Kirjausluntit"))});
    JarjestaKirjausluntit(db());
    // Finnish alphabetical order, with Ä and Ö after the other letters. If Ä were sorted as A,
    // "Äes" would come before "esimerkki".
    EXPECT_EQ(tekstit(), (QStringList{"a", "esimerkki", "Äes", "Öljy"}));
    const qint64 eka = db().Arvo(QStringLiteral("SELECT MIN(Rivijarjestys) FROM Kirjausluntit")).toLongLong();
    // The new row has a null text and must come before the row that had the smallest order key, so
    // the others keep their order behind it.
    LisaaEteenKirjausLuntti(db(), eka);
    EXPECT_EQ(tekstit(), (QStringList{"-", "a", "esimerkki", "Äes", "Öljy"}));
}

// ---------------------------------------------------------------- drops

TEST_F(TyokaluTesti, PudotetunTekstinTarkistus)
{
    // Two names share a beginning, and one contains "%", a wildcard in SQL LIKE. Both "ostot" and
    // "Ostot 1" are expected to give 4010.
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('4010', 'Ostot 10%'), ('4011', 'Ostot')"));
    Lisaa(1, "1910", "3000", 100.0, "ylin");
    // The current row is the second one, so "." has a row above it to copy from: text "ylin", sum
    // 100.
    const qint64 b = Lisaa(1, "1910", "****", 50.0);
    istunto().AsetaNykyinenRivi(b);
    // Dropping "*" on the sum gives this difference without its sign and with two decimals: -150
    // becomes "150,00".
    gDKero = -150;
    const struct {
        int sarake;
        const char* teksti;
        const char* odotus;
    } tapaukset[] = {
        {kDebet, "4010", "4010"},
        {kDebet, "401", "4010"},
        {kKredit, "ostot", "4010"},
        {kKredit, "Ostot 1", "4010"},
        {kSumma, "*", "150,00"},
        {kSumma, "1 234,5", "1234,50"},
        {kSelite1, ".", "ylin"},
        {kSumma, ".", "100"},
        {kTositenumero, "-12abc", "12"},
        {kSelite1, "1234567890123456789012345678901234567890", "123456789012345678901234567890"},
    };
    // The cases show one rule each. An account is found by the start of its number ("401") or of
    // its name in any letter case. A typed sum gets two decimals, while "." copies the sum above
    // as plain "100". A voucher number keeps its digits, "-12abc" to "12", and a text of 40
    // characters is cut to 30.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(ValidoituDragTeksti(istunto(), t.sarake, QString::fromUtf8(t.teksti)), QString::fromUtf8(t.odotus));
    }
    {
        // A name that matches nothing is kept, with the message; pattern
        // characters match only themselves.
        SkriptatutVastaukset ui;
        // Two answers are queued because each of the two unknown names below brings up its own
        // message.
        ui->Vastaa(vbOK, QStringLiteral("Tiliä ei ole olemassa")).Vastaa(vbOK, QStringLiteral("Tiliä ei ole olemassa"));
        EXPECT_EQ(ValidoituDragTeksti(istunto(), kDebet, QStringLiteral("Kassa")), QStringLiteral("Kassa"));
        // If "*" worked as a wildcard, "O*" would find "Ostot 10%" and the text would be replaced
        // by 4010.
        EXPECT_EQ(ValidoituDragTeksti(istunto(), kDebet, QStringLiteral("O*")), QStringLiteral("O*"));
    }
    // On the first row "." stays.
    istunto().AsetaNykyinenRivi(pvkmuokkaus::Avaimet(istunto())[0]);
    EXPECT_EQ(ValidoituDragTeksti(istunto(), kSelite1, QStringLiteral(".")), QStringLiteral("."));
    // "+^" stands for Shift and Ctrl in key notation; the letter after it is the macro's
    // character. Ordinary text gives a null character, which tells the caller that it is no macro.
    EXPECT_EQ(MakronMerkki(QStringLiteral("+^D")), QLatin1Char('D'));
    EXPECT_TRUE(MakronMerkki(QStringLiteral("abc")).isNull());
}

// ---------------------------------------------------------------- deletes

TEST_F(TyokaluTesti, PoistojenKysymyksetJaEsteet)
{
    const qint64 ainoa = Lisaa(1, "1910", "3000", 10.0, "a");
    istunto().AsetaNykyinenRivi(ainoa);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("En voi tyhjentää koko taulua."));
        // The return value -1 means that nothing was deleted, both for this refusal and for a "No"
        // answer further down.
        EXPECT_EQ(PoistaTositerivi(istunto()), -1);
    }
    {
        // The voucher that is the whole journal is refused.
        SkriptatutVastaukset ui;
        // The order of the answers is part of the check: the question with voucher number, type
        // and row count comes first, and the refusal only after Yes.
        ui->Vastaa(vbYes, QStringLiteral("Olet poistamassa tositteen 1 (tositelaji = tyhjä) kaikkia kirjauksia, joita on 1 kpl."))
            .Vastaa(vbOK, QStringLiteral("En voi tyhjentää koko taulua."));
        PoistaTosite(istunto());
    }
    // Covers both refusals above; PoistaTosite's own result is not looked at.
    EXPECT_EQ(Rivit().size(), 1u);

    // A VAT row asks; its voucher asks only the voucher question.
    const qint64 b = Lisaa(2, "1910", "****", 24.0, "b");
    const qint64 alv = Lisaa(2, "2939", "****", 4.0, "alv");
    // The mark is written straight to the table, since Lisaa has no parameter for it. It is what
    // makes deleting this row ask first.
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Tunniste = 'b' WHERE Rivijarjestys = ?"), {alv});
    Lisaa(3, "1910", "3000", 1.0, "c");
    istunto().AsetaNykyinenRivi(alv);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Haluatko poistaa rivin?"));
        EXPECT_EQ(PoistaTositerivi(istunto()), -1);
    }
    istunto().AsetaNykyinenRivi(b);
    {
        SkriptatutVastaukset ui;
        // Voucher 2 consists of "b" and "alv". One Yes removes both, and no separate question is
        // scripted for the VAT row.
        ui->Vastaa(vbYes, QStringLiteral("joita on 2 kpl"));
        PoistaTosite(istunto());
    }
    EXPECT_EQ(Selitteet(), (QStringList{"a", "c"}));
    // The cursor goes to the row that moved up into the deleted voucher's place, index 1, which is
    // now "c".
    EXPECT_EQ(istunto().NykyinenRivi(), pvkmuokkaus::Avaimet(istunto())[1]);
    TarkistaKuukausisaldot(istunto());

    // Selected rows while colouring is on: the message, nothing deleted.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Ota ensin joka toisen tositteen väritys pois"));
        // The last argument says that colouring is on; the refusal comes before the question about
        // how many rows to delete.
        PoistaValitut(istunto(), {ainoa}, true);
    }
    EXPECT_EQ(Rivit().size(), 2u);

    // The rest from the first row keeps it.
    Lisaa(4, "1910", "3000", 1.0, "d");
    istunto().AsetaNykyinenRivi(ainoa);
    {
        SkriptatutVastaukset ui;
        // Started from "a", the question names "c" as the first row to go. The top row is left out
        // of the range, so the journal cannot end up empty.
        ui->Vastaa(vbYes, QStringLiteral("nro = 3, selite = c"));
        PoistaLoputTositteet(istunto());
    }
    EXPECT_EQ(Selitteet(), QStringList{"a"});
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluTesti, TyhjennysKysyySeuraavanNumeronJaVanhanPaivan)
{
    // Numbers run from 1 to 40. A clearing that went on from the old numbers would give 41 below,
    // so the 1 shows that numbering restarts.
    for (int i = 0; i < 40; ++i) Lisaa(i + 1, "1910", "3000", 1.0);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("kirjaukset tästä päiväkirjasta?"));
        TyhjennaPaivakirja(istunto());
    }
    const auto r = Rivit(QStringLiteral("Tositenumero, Paivamaara"));
    // Clearing leaves one ready row, not an empty table, and that row carries over the date of the
    // old ones.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toLongLong(), 1);  // the first journal starts after 0
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("5.1.2026"));
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluTesti, JarjestysListaaKymmenenVirheellistaPaivaa)
{
    // Eleven rows is the smallest number that goes past the limit of ten and brings out the
    // closing "ynnä muita.".
    for (int i = 0; i < 11; ++i) Lisaa(i + 1, "1910", "3000", 1.0, QString::number(i));
    // The date does not exist in the calendar. It is set with SQL after the rows have been added
    // with a valid date.
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Paivamaara = '31.2.2024'"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("ynnä muita."));
    EXPECT_FALSE(JarjestaPaivakirja(istunto(), {QStringLiteral("Paivamaara"), false}, std::nullopt));
    const QString viesti = ui->Naytetyt().back().teksti;
    // Each listed voucher begins with "Tosite ", so counting the word counts the lines: ten out of
    // the eleven.
    EXPECT_EQ(viesti.count(QStringLiteral("Tosite ")), 10);
}

TEST_F(TyokaluTesti, LiitosKysyyNumeronKerranJaPyoristaa)
{
    Lisaa(1, "1910", "3000", 1.0, "a");
    SkriptatutVastaukset ui;
    // One queue serves both pastes: the cancel ends the first call, and the empty answer is used
    // up by the second, which then asks again and gets "7".
    ui->PeruSyote(QStringLiteral("Mikä tositenumero")).Syota(QStringLiteral(""), QStringLiteral("Mikä tositenumero"));
    // A cancelled number question changes nothing.
    const QString teksti = QStringLiteral("\t5.1.2026\t\t\t\tx\t\t1910\t\t1 234,50\r\n\t5.1.2026\t\t\t\ty\t\t\t3000\t1234,5\r\n");
    // Each line has ten tab-separated fields. The first, the voucher number, is empty, and that is
    // why the question comes. Text is at index 5, debit at 7, credit at 8 and sum at 9.
    EXPECT_EQ(LiitaLeikepoydalta(istunto(), teksti, false), -1);
    EXPECT_EQ(Rivit().size(), 1u);
    // Asked again while empty, then every row gets the answer.
    ui->Syota(QStringLiteral("7"), QStringLiteral("Mikä tositenumero"));
    LiitaLeikepoydalta(istunto(), teksti, false);
    const auto r = Rivit();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1][0].toLongLong(), 7);
    EXPECT_EQ(r[2][0].toLongLong(), 7);
    // Row "x" has no credit account, and the empty side is stored as "****", just as in rows
    // written by a macro.
    EXPECT_EQ(r[1][3].toString(), QStringLiteral("****"));
    // "1 234,50" is read with the space as a thousands separator and the comma as the decimal
    // point.
    EXPECT_EQ(r[1][4].toDouble(), 1234.5);
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluTesti, SiirtyminenTositteeseen)
{
    Lisaa(5, "1910", "3000", 1.0, "", "M");
    const qint64 k12 = Lisaa(12, "1910", "3000", 1.0, "", "K");
    Lisaa(12, "1910", "3000", 1.0);
    qint64 avain = 0;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tositenumeron on oltava kokonaisluku"))
        .Vastaa(vbOK, QStringLiteral("En löydä tositetta numero 99"));
    // The leading zero makes "012" unfit as a number, and false is returned. For a proper number
    // the result is true even when no voucher is found; the key tells the difference.
    EXPECT_FALSE(SiirryTositteeseen(istunto(), QStringLiteral("012"), QString(), avain));
    EXPECT_TRUE(SiirryTositteeseen(istunto(), QStringLiteral("12"), QString(), avain));
    // An empty type does not limit the search: of the two rows numbered 12, the upper one is found
    // although its type is "K".
    EXPECT_EQ(avain, k12);
    EXPECT_TRUE(SiirryTositteeseen(istunto(), QStringLiteral("99"), QString(), avain));
    EXPECT_EQ(avain, -1);
    // A search that finds nothing leaves the current row where the previous one put it.
    EXPECT_EQ(istunto().NykyinenRivi(), k12);
}

}  // namespace

// ---------------------------------------------------------------- the window

namespace {

// Adds the real entry window to the fixture, so that menus, keys and drops go through the grid.
// Avaa() is not part of SetUp, because a test first inserts the rows the window is to show; the
// global kirjaus is used only after it.
class TyokaluIkkunaTesti : public TyokaluTesti {
protected:
    void SetUp() override
    {
        TyokaluTesti::SetUp();
        // SuoritaToiminto finds actions by name, so they have to be registered before a test sends
        // a macro key.
        RekisteroiKirjauksenToiminnot();
    }
    void Avaa()
    {
        // The windows must be loaded before the journal is taken into use, as its rows are then
        // shown in their grid.
        LataaIkkunat();
        OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
    }
};

TEST_F(TyokaluIkkunaTesti, ValikotJaMakronappainToimivatIkkunassa)
{
    Lisaa(1, "1910", "3000", 10.0, "a");
    Lisaa(2, "1910", "3000", 20.0, "b");
    KolmenRivinMakro();
    Avaa();
    DataGrid* g = kirjaus->gridPaivakirja;
    // Row indexes in the grid start from 0, so this is "b".
    g->SiirryRiville(1, 5);
    // Ctrl+Ins: a row before "b" with its number from the row above.
    kirjaus->Valikko(QStringLiteral("menuMuokkaaEteenlisaa"))->trigger();
    EXPECT_EQ(Selitteet(), (QStringList{"a", "", "b"}));
    EXPECT_EQ(g->RiviIndeksi(), 1);
    EXPECT_EQ(Rivit()[1][0].toLongLong(), 1);

    // The macro key on the empty row: "b" below has data, so the question.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Korvataanko"));
        EXPECT_TRUE(SuoritaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"), QStringLiteral("shift+ctrl+D")));
    }
    EXPECT_EQ(Selitteet(), (QStringList{"a", "", "b", "m1", "m2", "m3"}));
    // With No the macro rows go to the end, at indexes 3 to 5. The cursor follows to the last of
    // them and to the debit column, as m3 has no debit account.
    EXPECT_EQ(g->RiviIndeksi(), 5);
    EXPECT_EQ(g->Col(), kDebet);
    TarkistaKuukausisaldot(istunto());

    // Locked: neither the key nor a drop writes anything.
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), true);
    // No answer is scripted for the macro key, whereas the drop below is expected to show a
    // message about the lock.
    SuoritaToiminto(QStringLiteral("AjaKirjausmakroNappaimella"), QStringLiteral("shift+ctrl+D"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("lukittu"));
        gRaahattuTeksti = QStringLiteral("pudotettu");
        // The drop handler gets its content through these two globals, not as arguments, so both
        // must be set before the call.
        gMakroRaahataan = 0;
        kirjaus->gridPaivakirja_DragDrop(QPoint(-5, -5));
    }
    EXPECT_EQ(Rivit().size(), 6u);
    EXPECT_FALSE(Selitteet().contains(QStringLiteral("pudotettu")));
}

// Ctrl+Ins and Shift+Ins insert a row before or after the current one also
// while a cell of it is being edited, however the edit was opened: the edit
// ends (what was typed is stored with its row) and no clipboard text goes
// into the cell, as when the cell is only selected.
TEST_F(TyokaluIkkunaTesti, RivinLisaysNappaimillaMyosMuokattavastaSolusta)
{
    Lisaa(1, "1910", "3000", 10.0, "a");
    Lisaa(2, "1910", "3000", 20.0, "b");
    Avaa();
    DataGrid* g = kirjaus->gridPaivakirja;
    Paaikkuna()->activateWindow();
    // Key events and focus depend on an active window; without this wait the editor might not open
    // and the cases would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Paaikkuna()));
    // Shift+Ins is also the usual paste key of a text field. If an open editor handled the key
    // itself, this marker text would turn up in the cell.
    QApplication::clipboard()->setText(QStringLiteral("LEIKE"));
    enum class Avaus { Valittu, Kirjoitettu };
    struct Tapaus {
        const char* nimi;
        Avaus avaus;
        Qt::KeyboardModifier vaihto;
    } tapaukset[] = {
        {"Ctrl+Ins, solu valittuna", Avaus::Valittu, Qt::ControlModifier},
        {"Shift+Ins, solu valittuna", Avaus::Valittu, Qt::ShiftModifier},
        {"Ctrl+Ins, kirjoitettu", Avaus::Kirjoitettu, Qt::ControlModifier},
        {"Shift+Ins, kirjoitettu", Avaus::Kirjoitettu, Qt::ShiftModifier},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // IFNULL is needed because an inserted row may have a null text: NULL NOT IN (...) is not
        // true in SQL, and such a row would be left behind.
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu WHERE IFNULL(Selite1, '') NOT IN ('a', 'b')"));
        db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Selite1 = 'b' WHERE Selite1 <> 'a'"));
        // The SQL above goes past the routines that keep the balances, so they are recalculated
        // before the check at the end of the round.
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        // The grid does not see direct SQL changes; taking the journal into use again makes it
        // read the rows anew.
        OtaVanhaPaivakirjaKayttoon(istunto().Polku(), istunto().PvkTaulu());
        ASSERT_TRUE(g->SiirryRiville(1, kSelite1));
        g->setFocus();
        switch (t.avaus) {
        case Avaus::Valittu: break;
        case Avaus::Kirjoitettu: QTest::keyClicks(g, QStringLiteral("xy")); break;
        }
        // Without this check a case whose typing opened no editor would fall back to the grid
        // below and merely repeat the selected-cell case.
        if (t.avaus != Avaus::Valittu) {
            ASSERT_NE(g->Editori(), nullptr);
        }
        // Read before the key is pressed, because the insert ends the edit and the editor's text
        // can no longer be asked for.
        const QString teksti = g->Editori() ? g->Editori()->text() : QStringLiteral("b");
        // The key goes to the open editor if there is one, as it would for a user. The cast gives
        // both branches a common pointer type; without it the conditional would not compile.
        QWidget* kohde = g->Editori() ? static_cast<QWidget*>(g->Editori()) : g;
        QTest::keyClick(kohde, Qt::Key_Insert, t.vaihto);
        // Runs what the key press has put in the event queue before the table is read.
        QCoreApplication::processEvents();
        // The same row is pushed down by Ctrl+Ins and stays in place with Shift+Ins; in both cases
        // it holds the text that was in the cell.
        EXPECT_EQ(Selitteet(), t.vaihto == Qt::ControlModifier ? (QStringList{"a", "", teksti}) : (QStringList{"a", teksti, ""}));
        EXPECT_FALSE(teksti.contains(QStringLiteral("LEIKE")));
        for (const QString& selite : Selitteet()) EXPECT_FALSE(selite.contains(QStringLiteral("LEIKE")));
        TarkistaKuukausisaldot(istunto());
    }
}

TEST_F(TyokaluIkkunaTesti, LiitosValikostaKohdallaOlevanEteenTaiEiLainkaan)
{
    Lisaa(1, "1910", "3000", 10.0, "a");
    Lisaa(2, "1910", "3000", 20.0, "b");
    Avaa();
    DataGrid* g = kirjaus->gridPaivakirja;
    g->SiirryRiville(1, 5);
    // The rows bring their own number 7, so the paste has no reason to ask for one, and no answer
    // is scripted.
    ASSERT_TRUE(AsetaLeikepoytaTeksti(QStringLiteral("7\t5.1.2026\t\t\t\tx\t\t1910\t3000\t1,5\r\n"
                                                     "7\t5.1.2026\t\t\t\ty\t\t1910\t3000\t2,5\r\n")));
    auto vastaa = [](const char* nappi) {
        // The menu action waits inside the dialog, so the click must be queued before trigger().
        // The zero timer fires in the dialog's own event loop, when the window can be found by
        // name. Each call answers one dialog.
        QTimer::singleShot(0, [nappi] {
            if (QWidget* d = LadattuIkkuna(QStringLiteral("frmClipiltaMinne")))
                if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(nappi))) b->click();
        });
    };
    // "EI LIITETÄ": nothing changes.
    vastaa("cmdPeruuta");
    kirjaus->Valikko(QStringLiteral("menuMuokkaaClipilta"))->trigger();
    EXPECT_EQ(Selitteet(), (QStringList{"a", "b"}));
    // In front of "b": both rows there, the cursor on the first of them.
    vastaa("cmdValiin");
    kirjaus->Valikko(QStringLiteral("menuMuokkaaClipilta"))->trigger();
    EXPECT_EQ(Selitteet(), (QStringList{"a", "x", "y", "b"}));
    EXPECT_EQ(g->RiviIndeksi(), 1);
    // Index 2 is "y", the second pasted row, whose "2,5" was read with a decimal comma.
    EXPECT_EQ(Rivit()[2][4].toDouble(), 2.5);
    TarkistaKuukausisaldot(istunto());
    // At the end.
    vastaa("cmdLoppuun");
    kirjaus->Valikko(QStringLiteral("menuMuokkaaClipilta"))->trigger();
    // The clipboard still holds the same two rows, so the second paste adds "x" and "y" once more.
    EXPECT_EQ(Selitteet(), (QStringList{"a", "x", "y", "b", "x", "y"}));
    TarkistaKuukausisaldot(istunto());
}

TEST_F(TyokaluIkkunaTesti, PudotusSarakkeidenUlkopuoleltaMeneeSelitteeseen)
{
    Lisaa(1, "1910", "3000", 10.0, "a");
    Avaa();
    DataGrid* g = kirjaus->gridPaivakirja;
    // Starts in column 0, so the move to kSelite1 below comes from the drop.
    g->SiirryRiville(0, 0);
    gRaahattuTeksti = QStringLiteral("lunttiteksti");
    gMakroRaahataan = 0;
    // The negative point hits no column, and the text column is used instead.
    kirjaus->gridPaivakirja_DragDrop(QPoint(-5, -5));
    EXPECT_EQ(g->Col(), kSelite1);
    EXPECT_EQ(gPvkRaahaus, -1);
    // The dropped text is still an unsaved edit in the grid. Update() stores it; without that the
    // table would still say "a".
    ASSERT_TRUE(g->Update());
    EXPECT_EQ(Selitteet(), QStringList{"lunttiteksti"});
}

TEST(Suosikit, SoittoPysahtyyEnsimmaiseenTyhjaanPalaan)
{
    QStringList lahetetyt;
    SoitaSuosikki(QStringLiteral("{HOME}{ENTER 2}x#y##z"), [&](const QString& p) {
        lahetetyt << p;
        return true;
    });
    // The text is split at "#" into "{HOME}{ENTER 2}x", "y", "" and "z". Playing ends at the empty
    // piece, so "z" is never sent.
    EXPECT_EQ(lahetetyt, (QStringList{"{HOME}{ENTER 2}x", "y"}));
    lahetetyt.clear();
    // Here the very first piece is empty, so the callback is not called at all.
    SoitaSuosikki(QStringLiteral("#a"), [&](const QString& p) {
        lahetetyt << p;
        return true;
    });
    EXPECT_TRUE(lahetetyt.isEmpty());
}

}  // namespace

namespace {

TEST_F(TyokaluIkkunaTesti, LuntinNapsautusEiKirjoitaLukittuun)
{
    Lisaa(1, "1910", "3000", 10.0, "a");
    Avaa();
    gPvkAuki = -1;
    // Created with plain new and ended with Unload at the end of the test, the way the other
    // windows here are closed.
    auto* luntit = new formKirjausluntit;
    ASSERT_NE(luntit->dataLuntit(), nullptr);
    // Opening the window seeds the empty table with the example text, which the clicks below then
    // use.
    EXPECT_EQ(luntit->gridLuntit->Columns(0).Text(), QStringLiteral("esimerkki"));
    kirjaus->gridPaivakirja->SiirryRiville(0, 0);
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), true);
    // The signal is sent directly, without a mouse event. While the journal is locked, the cursor
    // stays in column 0, which shows that no text was placed.
    emit luntit->gridLuntit->DblClick();
    EXPECT_EQ(kirjaus->gridPaivakirja->Col(), 0);
    AsetaPaivakirjanLukitus(istunto().Polku(), istunto().PvkTaulu(), false);
    emit luntit->gridLuntit->DblClick();
    // The text went into Selite1 and the cursor moved on to the next text column.
    EXPECT_EQ(kirjaus->gridPaivakirja->Col(), kSelite2);
    // Saves the edit left open by the click, so that the table can be compared.
    ASSERT_TRUE(kirjaus->gridPaivakirja->Update());
    EXPECT_EQ(Selitteet(), QStringList{"esimerkki"});
    Unload(luntit);
}

}  // namespace

namespace {

// Another program holding the period file: the insert says so and changes nothing.
TEST_F(TyokaluTesti, VarattuPaivakirjaIlmoitetaan)
{
    const qint64 a = Lisaa(1, "1910", "3000", 10.0, "a");
    istunto().AsetaNykyinenRivi(a);
    {
        // The lock lasts until the end of the block, so the journal is free again when its rows
        // are read below.
        ToisenLukko toinen(istunto().Polku(), true);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("toisen käyttäjän käytössä"));
        // Two rows were asked for and neither is inserted; -1 reports the failure, and the current
        // row stays as it was.
        EXPECT_EQ(LisaaTositeriviEteenUusi2012(istunto(), 2), -1);
    }
    EXPECT_EQ(Selitteet(), QStringList{"a"});
    EXPECT_EQ(istunto().NykyinenRivi(), a);
}

}  // namespace

namespace {

TEST_F(TyokaluIkkunaTesti, MakroikkunanNappaimetJaRajat)
{
    auto* makrot = new formKirjausmakrot;
    ASSERT_NE(makrot->dataKirjausmakrot(), nullptr);
    EXPECT_EQ(makrot->dataKirjausmakrot()->RecordCount(), 37);  // seeded at load
    DataGrid* g = makrot->gridKirjausmakrot;
    Nappailija nappaile(g);
    // Row index 4 is the fifth seeded row, after three rows of A and one of B; column 1 is
    // Tositelaji.
    g->SiirryRiville(4, 1);
    // Tositelaji keeps 8 characters; Tab and Enter move right.
    nappaile(QStringLiteral("ABCDEFGHIJKLMNOPQRST{TAB}"));
    EXPECT_EQ(g->Col(), 2);
    g->SetCol(8);
    // "0" in Summa is refused; an amount is kept whole.
    nappaile(QStringLiteral("0{ENTER}"));
    // A refused value keeps the cursor in its cell.
    EXPECT_EQ(g->Col(), 8);
    // Drops the refused "0"; otherwise the next keys would continue the same edit.
    g->CancelEdit();
    nappaile(QStringLiteral("12.5{ENTER}"));
    // Summa is the last column, so Enter goes on to the first column of the next row.
    EXPECT_EQ(g->RiviIndeksi(), 5);
    EXPECT_EQ(g->Col(), 0);
    // "+" before a key means Shift, so this is Shift+Tab: from the first column back to the last
    // column of the row above.
    nappaile(QStringLiteral("+{TAB}"));
    EXPECT_EQ(g->RiviIndeksi(), 4);
    EXPECT_EQ(g->Col(), 8);
    // OFFSET 4 picks the same row as grid index 4. Leaving the row with Enter has already stored
    // it, so SQL sees the new values.
    const auto r = db().Rivit(QStringLiteral("SELECT Tositelaji, Summa FROM Kirjausmakrot ORDER BY Rivijarjestys LIMIT 1 OFFSET 4"));
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(r[0][1].toDouble(), 12.5);
    // A call that is not "shift+ctrl+" and A–Z or 0–9 is refused.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Kutsun tulee olla"));
        g->SetCol(0);
        nappaile(QStringLiteral("shift+ctrl+a{ENTER}"));
        EXPECT_EQ(g->Col(), 0);
        // The refused call must be dropped before the window is unloaded, so that no half-done
        // edit is left open.
        g->CancelEdit();
    }
    Unload(makrot);
}

}  // namespace

namespace {

// A favourite's key text, played segment by segment through the keyer, keys a row.
TEST_F(TyokaluIkkunaTesti, SuosikkiNappailleeRivin)
{
    Avaa();
    DataGrid* g = kirjaus->gridPaivakirja;
    // One past the last record is the grid's new-row line; in this empty journal it is index 0.
    g->SiirryRiville(g->tietue()->RecordCount(), 0);
    const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    SkriptatutVastaukset ui;
    Nappailija nappaile(g);
    QStringList palat;
    // The path through the columns: number at 0, date at 1, four tabs to the text at 5, two to
    // debit at 7, then credit and sum. The two "#" marks cut it into three pieces, and an edit
    // position has to survive from one piece to the next.
    SoitaSuosikki(QStringLiteral("{HOME}5{TAB}") + tanaan + QStringLiteral("{TAB 4}suosikki{TAB 2}1910{TAB}#3000{TAB}#100{ENTER}"),
                  [&](const QString& pala) {
                      palat << pala;
                      nappaile(pala);
                      return true;
                  });
    EXPECT_EQ(palat.size(), 3);
    const auto r = Rivit();
    // The final Enter on the sum is enough to store the row; no separate Update() is called.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toLongLong(), 5);
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("suosikki"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("1910"));
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("3000"));
    EXPECT_EQ(r[0][4].toDouble(), 100.0);
    TarkistaKuukausisaldot(istunto());
}

}  // namespace

namespace {

TEST_F(TyokaluTesti, MakrojenKopioToisestaKaudestaVahvistettuna)
{
    AlustaKirjausmakrot(db());
    const QString lahde = kp.polku(QStringLiteral("TESTI/toinen.qop"));
    {
        auto l = Tietokanta::Luo(lahde);
        // The source gets the proper macro table, so the copy goes past the missing-table message
        // to the question about replacing.
        tilikausikanta::LuoKirjausmakrot(*l);
        l->Suorita(QStringLiteral("INSERT INTO Kirjausmakrot (Kutsu, Selite1, Rivijarjestys) VALUES "
                                  "('shift+ctrl+K', 'toinen', 1), ('shift+ctrl+K', 'kausi', 2)"));
    }
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Korvataanko nykyiset kirjausmakrot"));
    EXPECT_FALSE(KopioiKirjausmakrot(db(), lahde));
    // With No the 37 seeded rows are untouched, so nothing may be deleted before the answer.
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT COUNT(*) FROM Kirjausmakrot")).toInt(), 37);
    ui->Vastaa(vbYes, QStringLiteral("Korvataanko nykyiset kirjausmakrot"));
    EXPECT_TRUE(KopioiKirjausmakrot(db(), lahde));
    QStringList s;
    for (const auto& r : db().Rivit(QStringLiteral("SELECT Selite1 FROM Kirjausmakrot ORDER BY Rivijarjestys"))) s << r[0].toString();
    // With Yes the old macros are replaced, not added to: two rows remain, in the source's order.
    EXPECT_EQ(s, (QStringList{"toinen", "kausi"}));
}

TEST_F(TyokaluTesti, MonenRivinLisaysJaValittujenPoisto)
{
    const qint64 a = Lisaa(1, "1910", "3000", 1.0, "a");
    const qint64 b = Lisaa(2, "1910", "3000", 2.0, "b");
    const qint64 c = Lisaa(3, "1910", "3000", 3.0, "c");
    SkriptatutVastaukset ui;
    ui->PeruSyote(QStringLiteral("Montako riviä lisätään?")).Syota(QStringLiteral("2,7"), QStringLiteral("Montako"));
    // The cancelled question gives 0, which means no rows to insert.
    EXPECT_EQ(KysyLisattavienMaara(false), 0);
    const int n = KysyLisattavienMaara(true);
    // "2,7" is cut to 2, not rounded to 3.
    EXPECT_EQ(n, 2);
    // The argument selects the title: true is for inserting after the current row.
    EXPECT_EQ(ui->Naytetyt().back().otsikko, QStringLiteral("Taakselisäys"));
    istunto().AsetaNykyinenRivi(a);
    LisaaTositeriviTaakseUusi2012(istunto(), n);
    EXPECT_EQ(Selitteet(), (QStringList{"a", "", "", "b", "c"}));
    ui->Vastaa(vbYes, QStringLiteral("Olet valinnut 2 riviä. Poistetaanko ne kaikki?"));
    // The keys are given in the reverse of journal order, and both rows go; the order of the
    // selection does not matter.
    PoistaValitut(istunto(), {c, a}, false);
    EXPECT_EQ(Selitteet(), (QStringList{"", "", "b"}));
    (void)b;
    TarkistaKuukausisaldot(istunto());
}

}  // namespace

namespace {

TEST_F(TyokaluTesti, LisaysUudellaRivillaMeneeLoppuun)
{
    Lisaa(1, "1910", "3000", 1.0, "a");
    Lisaa(2, "1910", "3000", 2.0, "b");
    // -1 means that no stored row is current. Inserting in front then has no row to refer to, and
    // the new one goes to the end.
    istunto().AsetaNykyinenRivi(-1);
    LisaaTositeriviEteenUusi2012(istunto(), 1);
    EXPECT_EQ(Selitteet(), (QStringList{"a", "b", ""}));
    // The appended row repeats the last voucher number, 2, and does not start a new voucher.
    EXPECT_EQ(Rivit().back()[0].toLongLong(), 2);
}

}  // namespace
