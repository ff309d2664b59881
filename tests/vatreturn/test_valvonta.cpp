// The monthly VAT monitoring figures of the years before 2010: the figures,
// the target month, the statement as text and on paper with the carried
// negative VAT, the month-end run reaching it, and the "VSRALVKK" file.
#include "tyvi_apu.h"

#include "support/skripti.h"

#include "common/asetukset.h"
#include "common/kayttajakohtainen.h"
#include "company/perustiedot.h"
#include "output/tulostustyo.h"
#include "platform/forms/toiminnot.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "platform/printer/tulostuslaite.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/alvtoiminnot.h"
#include "vat/kausivero2010.h"
#include "vat/kuunvaihdeajo.h"
#include "vat/negalv.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/rekisterointi.h"
#include "vatreturn/valvonta.h"
#include "vatreturn/valvontatyvi.h"

#include <QDir>
#include <QFile>

namespace {

// Turns the 2025 chart and rates of TyviTesti into those of 2009 and earlier, and supplies the
// files the statement reads: company data, payee and reference number. The tests then key rows
// with K, run the calculation, the text, the print or the electronic file, and look at both the
// output and the carried amount in Neg_ALV. Several inputs are global variables, so SetUp and
// TearDown have to stay in step.
class ValvontaTesti : public TyviTesti {
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the accounts updated below and the journal whose
        // name is in taulu.
        TyviTesti::SetUp();
        // These codes replace the 25,5 % era ones that the base gave the same accounts. The code
        // of 2934 is in lower case on purpose of matching: the first test still expects its 8,00
        // on the 8 % row.
        const std::pair<const char*, const char*> koodit[] = {
            {"2931", "MA22"}, {"2932", "MA17"}, {"2933", "MA12"}, {"2934", "ma8"}, {"1761", "OA22"},
            {"3010", "MU"},   {"4010", "YH22"}};
        for (const auto& [tili, koodi] : koodit)
            db().Suorita("UPDATE Tilikartta SET ALVtunnus = ? WHERE Tilinumero = ?", {koodi, tili});
        // The order matters, as it becomes the row order of the rate table, and the figures 201,
        // 202 and so on are handed out in that order.
        Kannat({{"22", 22}, {"17", 17}, {"12", 12}, {"8", 8}});
        istunto().AsetaPvk(taulu);
        // Neg_ALV is keyed by this series number. The previous month is sarja - 1, which is how a
        // test plants an earlier negative VAT.
        sarja = PvkSarjaNumero(taulu);
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gRahayksikko = QStringLiteral("EURO");
        const QString perus = kp.yritysKansio() + "perus.oma";
        // The field numbers are what ties these values to the output: 10, 17, 18 and 11 come back
        // in the payment block as bank account, IBAN, BIC and payee name.
        se_IniKirjoita(perus, QString(), "txtTieto(3)", "9999999-2");
        se_IniKirjoita(perus, QString(), "txtTieto(10)", "Pankki 123456-789");
        se_IniKirjoita(perus, QString(), "txtTieto(17)", "FI21 1234 5600 0007 85");
        se_IniKirjoita(perus, QString(), "txtTieto(18)", "NDEAFIHH");
        se_IniKirjoita(perus, QString(), "txtTieto(11)", "Verohallinto");
        const QString viite = kp.yritysKansio() + "viiteal.oma";
        se_LuoViitetietokanta(viite);
        // The reference number is found by year, so this row serves the statements of 2009,
        // including the one for December that falls due in 2010.
        Tietokanta::Avaa(viite)->Suorita("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)", {"2009", "1234567895"});
        // A fixed clock keeps the results independent of the day the tests are run.
        gAlvKello = [] { return QDateTime(QDate(2026, 1, 10), QTime(12, 0)); };
        // The statement's rows live outside the fixture, so rows left by an earlier test would
        // otherwise be printed here too.
        TyhjennaAlvRivit();
    }
    void TearDown() override
    {
        // These globals outlive the fixture object. A clock, currency or month-end flag left
        // behind would change the tests that run next.
        gAlvKello = nullptr;
        gRahayksikko.clear();
        gKuunvaihdeajo = 0;
        TyviTesti::TearDown();
    }
    // Keys a row of the given account against 1910, on the debit or the credit side. It differs
    // from Kirjaa in its date, which is read from pvm at the time of the call, so a test that
    // needs another month must change pvm before keying.
    void K(const char* tili, bool debet, double summa, const char* tunniste = "")
    {
        PvkRivi r = Rivi(1, QString(), debet ? QString::fromLatin1(tili) : QStringLiteral("1910"),
                         debet ? QStringLiteral("1910") : QString::fromLatin1(tili), summa);
        r[kPaivamaara] = pvm;
        r[kTunniste] = QString::fromLatin1(tunniste);
        LisaaRivi(istunto(), r);
    }
    // 201 1000,00 (its settlement row left out), 205 24,00, 206 300,00.
    void Maaliskuu09()
    {
        // The settlement row marked "l" takes the same 1000,00 back out of the account. If it were
        // counted, 201 would be zero. With it left out the month's tax is 1000 + 24 - 300 =
        // 724,00.
        K("2931", false, 1000);
        K("2931", true, 1000, "l");
        K("2950", false, 24, "y");
        K("1761", true, 300);
    }
    // Reads the carried amount stored for a journal. The table need not exist yet, and in that
    // case the result is an invalid QVariant, which the tests take to mean that nothing has been
    // stored.
    QVariant Tallennettu(int pvkno)
    {
        if (db().TaulunNimi("Neg_ALV").isEmpty()) return {};
        return db().Arvo("SELECT negalv FROM Neg_ALV WHERE pvkno = ?", {pvkno});
    }
    // Runs the statement to disk and returns its lines. The file is Latin-1 with CRLF line ends,
    // and a line end after the last line shows up as one empty string at the end of the list.
    QStringList Tekstina(const QString& tosno = QString())
    {
        const QString polku = kp.yritysKansio() + "valvonta.txt";
        ALVlaskelmaLevylle(tosno, polku);
        return QString::fromLatin1(LueTavut(polku)).split("\r\n");
    }
    // Returns the first line with the given beginning, or an empty string when there is none, so
    // that a missing line fails the comparison with its expected text.
    static QString Lohko(const QStringList& r, const char* alku)
    {
        for (const QString& l : r)
            if (l.startsWith(QString::fromUtf8(alku))) return l;
        return QString();
    }
    QString pvm = QStringLiteral("31.3.2009");
    int sarja = 0;
};

// One set of rows is calculated under two years. The year passed in decides the layout of the rate
// rows, not the dates of the rows, which stay in March 2009.
TEST_F(ValvontaTesti, LuvutVuosienJaMerkintojenMukaan)
{
    Maaliskuu09();
    K("2932", false, 170);
    K("2933", false, 12);
    K("2934", false, 8);
    // 209 is to be 500 (MU) + 100 (VM) = 600. The rows marked "b", "y" and "l" on the same
    // accounts are there to show that they stay out.
    K("3010", false, 500);       // MU
    K("3010", false, 50, "b");   // gross correction: not turnover
    K("3050", false, 100);       // VM
    K("3050", false, 7, "y");
    K("3050", false, 9, "l");
    K("3020", false, 250);       // YM
    K("4010", true, 400);        // YH22
    const ValvontaLuvut l09 = LaskeValvontaLuvut(db(), taulu, 2009);
    ASSERT_EQ(l09.kannat.size(), 3u);
    // In 2009 the 17 % and 12 % rows share 202, so 170 + 12 = 182, and the 8 % row moves up to
    // 203.
    const std::tuple<const char*, int, double> odotetut09[] = {{" 22", 201, 1000}, {"17 (12)", 202, 182}, {" 8", 203, 8}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l09.kannat[i].kanta, QString::fromLatin1(std::get<0>(odotetut09[i])));
        EXPECT_EQ(l09.kannat[i].koodi, std::get<1>(odotetut09[i]));
        EXPECT_DOUBLE_EQ(l09.kannat[i].vero, std::get<2>(odotetut09[i]));
    }
    EXPECT_DOUBLE_EQ(l09.k205, 24);
    EXPECT_DOUBLE_EQ(l09.k206, 300);
    // Comes to 914: the three rate rows and 205 added up, less the deductible 206. The turnover
    // figures 209 to 211 have no part in it.
    EXPECT_DOUBLE_EQ(l09.xxx, 1000 + 182 + 8 + 24 - 300);
    EXPECT_DOUBLE_EQ(l09.k209, 600);
    EXPECT_DOUBLE_EQ(l09.k210, 250);
    EXPECT_DOUBLE_EQ(l09.k211, 400);

    const ValvontaLuvut l08 = LaskeValvontaLuvut(db(), taulu, 2008);
    // For 2008 the 17 % and 12 % rows are separate, which pushes 8 % to 204. Splitting 182 back
    // into 170 and 12 leaves the total at 914.
    ASSERT_EQ(l08.kannat.size(), 4u);
    EXPECT_EQ(l08.kannat[1].kanta, " 17");
    EXPECT_DOUBLE_EQ(l08.kannat[1].vero, 170);
    EXPECT_EQ(l08.kannat[3].koodi, 204);
    EXPECT_DOUBLE_EQ(l08.xxx, l09.xxx);

    // A fifth row shows its rate but has no figure and stays out of xxx.
    Kannat({{"22", 22}, {"17", 17}, {"12", 12}, {"8", 8}, {"5", 5}});
    // Account 3030 has another code from the base chart, so it must be given the new 5 % code
    // before a row on it can count as tax.
    db().Suorita("UPDATE Tilikartta SET ALVtunnus = 'MA5' WHERE Tilinumero = '3030'");
    K("3030", false, 5);
    const ValvontaLuvut viisi = LaskeValvontaLuvut(db(), taulu, 2008);
    ASSERT_EQ(viisi.kannat.size(), 5u);
    // Code 0 marks a rate without a figure of its own. The tax of 5,00 is still in the row, but
    // the total remains 914.
    EXPECT_EQ(viisi.kannat[4].koodi, 0);
    EXPECT_DOUBLE_EQ(viisi.kannat[4].vero, 5);
    EXPECT_DOUBLE_EQ(viisi.xxx, l09.xxx);
}

TEST_F(ValvontaTesti, KohdekuukausiPaivamaarasta)
{
    struct Tapaus {
        // A missing value stands for a journal without rows and gives an empty month code. An
        // empty or unreadable date is a different case and gives six underscores, to be filled in
        // by hand.
        std::optional<QString> pvm;
        const char* koodi;
        const char* nimi;
        const char* erapaiva;
    };
    const QString viivat17(17, '_');
    // The due date is the 15th of the second month after the target month, so November 2008 gives
    // 15.1.2009 and December 2009 gives 15.2.2010. Dates are accepted with dots or without, and
    // with a year of two or four digits; month 13 counts as unreadable.
    const Tapaus tapaukset[] = {
        {QStringLiteral("15.03.2009"), "032009", "MAALISKUU", "15.5.2009"},
        {QStringLiteral("15032009"), "032009", "MAALISKUU", "15.5.2009"},
        {QStringLiteral("151209"), "122009", "JOULUKUU", "15.2.2010"},
        {QStringLiteral("150397"), "031997", "MAALISKUU", "15.5.1997"},  // not 2097
        {QStringLiteral("15.11.08"), "112008", "MARRASKUU", "15.1.2009"},
        {QStringLiteral("15132009"), "______", "", ""},
        {QStringLiteral("maaliskuu"), "______", "", ""},
        {QString(), "______", "", ""},
        {std::nullopt, "", "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.pvm.value_or("(ei rivejä)").toStdString());
        // The year 2026 is given as an argument so that two-digit years resolve the same way
        // whenever the test is run: 97 becomes 1997 and 09 becomes 2009.
        const ValvontaKuukausi k = ValvontaKohdekuukausi(t.pvm, 2026);
        EXPECT_EQ(k.koodi, QString::fromLatin1(t.koodi));
        // For an unreadable date the name is a blank of 17 underscores, whatever the table says.
        // With no rows at all both name and code are empty.
        EXPECT_EQ(k.nimi, QString(t.koodi).startsWith('_') ? viivat17 : QString::fromUtf8(t.nimi));
        EXPECT_EQ(k.erapaiva, QString::fromLatin1(t.erapaiva));
    }
    // The reference number of a December statement is that of its own year.
    EXPECT_EQ(ViitenumeronVuosi(ValvontaKohdekuukausi(QStringLiteral("151209"), 2026).erapaiva), 2009);
}

TEST_F(ValvontaTesti, TekstinaSiirtyvanNegatiivisenAlvinKanssa)
{
    K("2931", false, 300);
    // Plants 500,00 of negative VAT for the previous month. It is given as -500 but reads back as
    // 500 at the end of the test, so the table holds the amount without its sign.
    NegAlvTallenna(istunto(), sarja - 1, -500);
    QStringList r;
    {
        SkriptatutVastaukset ui;
        ui->Syota("500", "negatiivinen ALV");
        r = Tekstina("12");
    }
    // The heading must be found after the first line, since the general heading with the voucher
    // number comes before it.
    const int alku = r.indexOf(QString::fromUtf8("LUKEMAT VALVONTAILMOITUKSEN KOHTAAN 2 ARVONLISÄVERON TIEDOT"));
    ASSERT_GT(alku, 0);
    EXPECT_TRUE(r.mid(0, alku).join('\n').contains("12")) << "heading with the voucher number";
    auto summa = [](const char* s) { return QString::fromUtf8(s).rightJustified(13); };
    const QString vali(23, ' ');
    // The lines are compared with their exact spacing: amounts are right-aligned to 13 characters
    // and payment labels padded to 30. 208 is 300 - 500 = -200,00, while the payment sum is 0,00,
    // because a negative result leaves nothing to pay.
    const QStringList odotettu = {
        QString(),
        QString::fromUtf8("052 Kohdekuukausi kkvvvv        MAALISKUU  032009").rightJustified(61),
        QString(),
        QString::fromUtf8("VERO KOTIMAAN MYYNNISTÄ VEROKANNOITTAIN"),
        "     22 %:n vero" + vali + "201 = " + summa("300,00"),
        "17 (12) %:n vero" + vali + "202 = " + summa("0,00"),
        "      8 %:n vero" + vali + "203 = " + summa("0,00"),
        "Vero tavaraostoista muista EU-maista   205 = " + summa("0,00"),
        QString::fromUtf8("KOHDEKUUKAUDEN VÄHENNETTÄVÄ VERO       206 = ") + summa("0,00"),
        "Kohdekuukauden vero                    xxx = " + summa("300,00"),
        "Ed. kuun negatiivinen vero             207 = " + summa("500,00"),
        "MAKSETTAVA VERO                        208 = " + summa("-200,00"),
        "Veroton liikevaihto                    209 = " + summa("0,00"),
        "Tavaran myynti muihin EU-maihin        210 = " + summa("0,00"),
        "Tavaraostot muista EU-maista           211 = " + summa("0,00"),
        QString(),
        QString(77, '_'),
        QString(),
        "TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN",
        QString(),
        QStringLiteral("Saajan pankkiyhteys: ").leftJustified(30) + "Pankki 123456-789",
        QStringLiteral("Saajan IBAN: ").leftJustified(30) + "FI21 1234 5600 0007 85",
        QStringLiteral("Saajan BIC: ").leftJustified(30) + "NDEAFIHH",
        QStringLiteral("Saajan nimi: ").leftJustified(30) + "Verohallinto",
        QStringLiteral("Viitenumero: ").leftJustified(30) + "1234567895",
        QString::fromUtf8("Eräpäivä: ").leftJustified(30) + "15.5.2009",
        QStringLiteral("Summa: ").leftJustified(30) + "0,00",
        QString()};
    // Everything after the heading is compared at once, so an extra or missing line fails as
    // surely as a wrong amount.
    EXPECT_EQ(r.mid(alku + 1), odotettu) << r.mid(alku + 1).join('\n').toStdString();
    // The month's refund is carried to the next month; the previous month's
    // confirmed amount stays stored.
    EXPECT_DOUBLE_EQ(Tallennettu(sarja).toDouble(), 200);
    EXPECT_DOUBLE_EQ(Tallennettu(sarja - 1).toDouble(), 500);
}

TEST_F(ValvontaTesti, SiirtoPoisPaaltaJaMarkat)
{
    // The 99 pennies tell cutting from rounding: the mark statement must show 1 234, where
    // rounding would give 1 235.
    K("2931", false, 1234.99);
    // The word "ei" in this file turns the carry off. 207 and 208 are then printed as 14
    // underscores to be filled in by hand.
    se_KirjoitaTiedosto(kp.yritysKansio() + "alvneg.oma", "ei");
    gRahayksikko = QStringLiteral("mk");
    QStringList r;
    {
        SkriptatutVastaukset ui;  // nobody is asked
        r = Tekstina();
    }
    EXPECT_EQ(Lohko(r, "Ed. kuun"), "Ed. kuun negatiivinen vero             207 = " + QString(14, '_'));
    EXPECT_EQ(Lohko(r, "MAKSETTAVA"), "MAKSETTAVA VERO                        208 = " + QString(14, '_'));
    EXPECT_EQ(Lohko(r, "     22"), "     22 %:n vero" + QString(23, ' ') + "201 = " + QString("1 234").rightJustified(13));
    EXPECT_EQ(Lohko(r, "Summa:").mid(30), "1 234,99");  // the payment sum keeps its cents
    // With the carry off the statement must leave Neg_ALV alone, so there is no value for this
    // month.
    EXPECT_FALSE(Tallennettu(sarja).isValid());
}

// Sends the print to a recorder, so that the tests can read the texts of each page and their
// positions in centimetres.
class ValvontaPaperiTesti : public ValvontaTesti {
protected:
    void SetUp() override
    {
        ValvontaTesti::SetUp();
        tallennin = &AsetaTallennin();
        // -1 is true here and leaves out the printer choice; 0 brings it back, which the cancel
        // case at the end of the next test relies on.
        gEiTulostinKysymysta = -1;
    }
    void TearDown() override
    {
        // The printer, its choice dialog and this flag are global as well, and are put back before
        // the base tears down the rest.
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        ValvontaTesti::TearDown();
    }
    // Matches one drawn text exactly, not a whole row. A row is drawn in pieces, so a label, its
    // code and its amount are found separately.
    static const TallennettuTeksti* Teksti(const TallennettuSivu& s, const QString& t)
    {
        for (const auto& x : s.tekstit)
            if (x.teksti == t) return &x;
        return nullptr;
    }
    Tallennin* tallennin = nullptr;
};

TEST_F(ValvontaPaperiTesti, PaperillePaikoilleenJaSivunvaihto)
{
    Maaliskuu09();
    // Empties the recorder so that the page count below covers this statement alone.
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        ui->Syota("0", "negatiivinen ALV");
        TulostaALVlaskelma97(QString());
    }
    // The statement leaves its print job open; ending it here completes the pages before they are
    // read.
    Printer().EndDoc();
    auto sivut = tallennin->Sivut();
    ASSERT_EQ(sivut.size(), 1);
    const TallennettuSivu& s = sivut[0];
    const QStringList rivit = s.Rivit();
    const QString kaikki = rivit.join('\n');
    // Rows are read back with the separately drawn pieces joined by one space. The month line
    // keeps its wide gaps because they are inside a single text.
    for (const char* rivi : {" 22 %:n vero 201 = 1 000,00", "17 (12) %:n vero 202 = 0,00",
                             "Vero tavaraostoista muista EU-maista 205 = 24,00", "Kohdekuukauden vero xxx = 724,00",
                             "MAKSETTAVA VERO 208 = 724,00", "052 Kohdekuukausi kkvvvv        MAALISKUU  032009",
                             "Summa:  724,00", "Eräpäivä:  15.5.2009"})
        EXPECT_TRUE(rivit.contains(QString::fromUtf8(rivi))) << rivi << "\n" << kaikki.toStdString();
    // Rate labels at 2,7 cm, codes at 14, amounts ending at 17,5; payment values at 8.
    const TallennettuTeksti* summa = Teksti(s, "1 000,00");
    ASSERT_TRUE(summa);
    // The width is measured in the printer's current font, so the size the amount was drawn in has
    // to be set first. The amount is right-aligned, hence its start plus its width is 17,5.
    Printer().FontSize = summa->kirjasin.koko;
    EXPECT_EQ(summa->kirjasin.koko, 12);
    EXPECT_NEAR(summa->x + Printer().TextWidth(summa->teksti), 17.5, 1e-6);
    EXPECT_NEAR(Teksti(s, "201 =")->x, 14.0, 1e-6);
    EXPECT_NEAR(Teksti(s, " 22 %:n vero")->x, 2.7, 1e-6);
    EXPECT_NEAR(Teksti(s, "1234567895")->x, 8.0, 1e-6);
    // 724,00 is to be paid, so there is nothing to carry and zero is stored for the month.
    EXPECT_DOUBLE_EQ(Tallennettu(sarja).toDouble(), 0);
    const TallennettuTeksti* otsikko = Teksti(s, QString::fromUtf8("LUKEMAT VALVONTAILMOITUKSEN KOHTAAN 2 ARVONLISÄVERON TIEDOT"));
    ASSERT_TRUE(otsikko);
    EXPECT_NEAR(otsikko->x, 1.5, 1e-6);

    // In Swedish the heading starts 0,2 cm further left.
    se_IniKirjoita(AlvKieliTiedosto(), "alvruots", "optRuotsiksi", "True");
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        ui->Syota("0", "negatiivinen ALV");
        TulostaALVlaskelma97(QString());
    }
    Printer().EndDoc();
    const TallennettuTeksti* ruotsiksi =
        Teksti(tallennin->Sivut().value(0), QString::fromUtf8("SUMMORNA TILL ÖVERVAKNINGSANMÄLANS PUNKT 2 UPPGIFTER OM MERVÄRDESSKATT"));
    ASSERT_TRUE(ruotsiksi);
    EXPECT_NEAR(ruotsiksi->x, 1.3, 1e-6);
    // The language file has to go before the next print, since the checks below look for the
    // Finnish headings.
    QFile::remove(AlvKieliTiedosto());

    // Figures ending near the page end send the payment block to a new page
    // that starts with the heading.
    for (int i = 0; i < 40; ++i) LisaaAlvRivi({"7", "31.03.2009", "AL", QString(), "Rivi", "2939", "****", "1,00"});
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        ui->Syota("0", "negatiivinen ALV");
        // The number is the same as in the first field of the forty rows added above, which are
        // there to fill the page.
        TulostaALVlaskelma97(QStringLiteral("7"));
    }
    Printer().EndDoc();
    sivut = tallennin->Sivut();
    ASSERT_GE(sivut.size(), 2);
    const QString viimeinen = sivut.last().Rivit().join('\n');
    EXPECT_TRUE(viimeinen.contains("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN"));
    EXPECT_TRUE(viimeinen.contains("ARVONLISÄVEROLASKELMA")) << viimeinen.toStdString();
    // The payee must not appear on the page before the last: the payment block moves as a whole
    // and is not split.
    EXPECT_FALSE(sivut[sivut.size() - 2].Rivit().join('\n').contains("Saajan nimi"));

    // A cancelled printer choice prints nothing and asks nothing.
    gEiTulostinKysymysta = 0;
    // Replaces the choice dialog with one that does nothing but report Cancel through gPeruttu.
    AsetaTulostinvalinnanNayttaja([] { gPeruttu = -1; });
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        TulostaALVlaskelma97(QString());
    }
    EXPECT_TRUE(tallennin->Tyot().isEmpty());
}

TEST_F(ValvontaPaperiTesti, KuunvaihdeajoTulostaaLaatikonSiirrolla)
{
    // The month-end run of a 2009 journal reaches the statement through its
    // VAT step; 207 comes from the run's box and nobody is asked for it.
    K("2931", false, 300);
    // The run reaches its VAT step through registered functions, so both registrations have to be
    // made before it is started.
    RekisteroiALVtoiminnot();
    RekisteroiAlvIlmoitustoiminnot();
    KuunvaihdeajonValinnat v;
    // Gives every print of the run its own place in the order, from 1 up.
    for (int i = 0; i < kKvTulosteita; ++i) v.jarjestys[static_cast<size_t>(i)] = QString::number(i + 1);
    // This is the one print given a number of copies; the others are left empty, and the
    // statement's lines are then looked for in the recorded pages.
    v.kappaleet[5] = QStringLiteral("1");
    v.edNegAlv = QStringLiteral("500");
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;  // no settlement rows to post: nothing is asked
        EXPECT_TRUE(AjaKuunvaihdeajo(istunto(), v, false));
    }
    const QString kaikki = [&] {
        QStringList l;
        for (const TallennettuSivu& s : tallennin->Sivut()) l << s.Rivit();
        return l.join('\n');
    }();
    EXPECT_TRUE(kaikki.contains("Ed. kuun negatiivinen vero 207 = 500,00")) << kaikki.toStdString();
    EXPECT_TRUE(kaikki.contains("MAKSETTAVA VERO 208 = -200,00"));
    // 300 - 500 = -200, so 200,00 goes on to the next month, just as when the amount is typed in.
    EXPECT_DOUBLE_EQ(Tallennettu(sarja).toDouble(), 200);
    // The box value must not outlive the run, or a statement printed later by itself would pick up
    // the same 500,00 again.
    EXPECT_TRUE(KuunvaihdeajonEdNegAlv().isEmpty());

    // An empty box carries nothing.
    v.edNegAlv.clear();
    tallennin->Tyhjenna();
    {
        SkriptatutVastaukset ui;
        EXPECT_TRUE(AjaKuunvaihdeajo(istunto(), v, false));
    }
    AsetaKausiveroKutsut({});
    QStringList rivit;
    for (const TallennettuSivu& s : tallennin->Sivut()) rivit << s.Rivit();
    EXPECT_TRUE(rivit.contains("Ed. kuun negatiivinen vero 207 = 0,00")) << rivit.join('\n').toStdString();
    // The second run replaces the stored 200: with nothing brought in, 300,00 is to be paid and
    // zero is carried.
    EXPECT_DOUBLE_EQ(Tallennettu(sarja).toDouble(), 0);
}

// Runs the electronic return with its two dialogs replaced by functions. A test queues the answers
// in vastaukset, and finds the proposed paths in ehdotukset and the files shown to the user in
// naytetyt.
class ValvontaTyviTesti : public ValvontaTesti {
protected:
    void SetUp() override
    {
        ValvontaTesti::SetUp();
        lahetysKansio = kp.yritysKansio() + "lahetys/";
        QDir().mkpath(lahetysKansio);
        // Records the proposal as "main path|copy" and hands out the next queued answer. An empty
        // queue acts as Cancel, so a test that wants a file written must queue an answer first.
        kutsut.kysyKohteet = [this](const TyviEhdotus& e) -> std::optional<std::pair<QString, QString>> {
            ehdotukset << e.lahetys + "|" + e.kopio;
            if (vastaukset.isEmpty()) return std::nullopt;
            return vastaukset.takeFirst();
        };
        kutsut.nayta = [this](const QString& p) { naytetyt << p; };
    }
    QString Aja() { return alvKonekielinenValvontailmoitus(istunto(), kp.yritysKansio(), kutsut); }
    // File names for sending begin with the first four characters of the company folder's name.
    QString yritys4() const { return QDir(kp.yritysKansio()).dirName().left(4); }

    ValvontaKutsut kutsut;
    QList<std::pair<QString, QString>> vastaukset;
    QStringList ehdotukset, naytetyt;
    QString lahetysKansio;
};

TEST_F(ValvontaTyviTesti, MaaliskuuTavuilleenJaKopio)
{
    Maaliskuu09();
    // The name goes on with the year and month as 0903, the reverse of the 032009 used as the
    // month code inside the file.
    const QString lahetys = lahetysKansio + yritys4() + "0903.100";
    vastaukset = {{lahetys, "alv0903.oma"}};
    {
        SkriptatutVastaukset ui;
        ui->Syota("0", "negatiivinen ALV");
        EXPECT_EQ(Aja(), lahetys);
    }
    ASSERT_EQ(ehdotukset.size(), 1);
    // No path has been used yet, so the proposal points to the ilmoitin folder on the local drive.
    // The slash is added just when the drive does not already end in one.
    EXPECT_EQ(ehdotukset[0], fe_LokaaliLevyasema() + (fe_LokaaliLevyasema().endsWith('/') ? "" : "/") + "ilmoitin/" + yritys4() +
                                 "0903.100|alv0903.oma");
    const QByteArray odotettu = LueTavut("odotetut/valvonta2009-3.txt");
    // Without this check an expected file that could not be read might pass as equal to an empty
    // result.
    ASSERT_FALSE(odotettu.isEmpty());
    EXPECT_EQ(LueTavut(lahetys), odotettu);
    EXPECT_EQ(LueTavut(kp.yritysKansio() + "alv0903.oma"), odotettu);
    // The path used is remembered in this file, and the second half of the test shows the next
    // proposal being built from it.
    EXPECT_EQ(fe_LueEkaRivi(kp.yritysKansio() + "tyvialv.oma"), lahetys);
    EXPECT_EQ(naytetyt, QStringList{lahetys});

    // The next proposal keeps the folder and the ending of the path used;
    // a main path differing from the copy only in case is another file.
    const QString isoilla = kp.yritysKansio() + "ALV0903.OMA";
    vastaukset = {{isoilla, "alv0903.oma"}};
    ehdotukset.clear();
    // The copy is removed so that finding it again below proves that the second run wrote it.
    QFile::remove(kp.yritysKansio() + "alv0903.oma");
    {
        SkriptatutVastaukset ui;
        ui->Syota("0", "negatiivinen ALV");
        EXPECT_EQ(Aja(), isoilla);
    }
    // The remembered path gives the folder and the ending, while the name in between is built anew
    // for the month.
    EXPECT_EQ(ehdotukset.value(0), lahetysKansio + yritys4() + "0903.100|alv0903.oma");
    EXPECT_EQ(LueTavut(isoilla), odotettu);
    EXPECT_EQ(LueTavut(kp.yritysKansio() + "alv0903.oma"), odotettu);
}

TEST_F(ValvontaTyviTesti, RivitSiirronJaTyhjanKuukaudenMukaan)
{
    ValvontaLuvut tyhja;
    tyhja.kannat = {{" 22", 201, 0}, {"17 (12)", 202, 0}};
    // Zero figures are left out, so an empty month consists of the frame and the month code alone.
    EXPECT_EQ(ValvontailmoituksenRivit("9999999-2", "042009", tyhja, 0),
              QStringList({"000:VSRALVKK", "010:9999999-2", "098:1", "052:042009", "999:1"}));
    // A carried 500 brings in 207, and 208 follows as 0 - 500 = -500,00.
    EXPECT_EQ(ValvontailmoituksenRivit("9999999-2", "042009", tyhja, 500),
              QStringList({"000:VSRALVKK", "010:9999999-2", "098:1", "052:042009", "207:500,00", "208:-500,00", "999:1"}));
    ValvontaLuvut viisi = tyhja;
    // The 5 % row has code 0 and gets no line even though its tax is 9. 208 is taken from xxx,
    // 1,50, and not added up from the rates.
    viisi.kannat = {{" 22", 201, 1.5}, {" 5", 0, 9}};
    viisi.xxx = 1.5;
    EXPECT_EQ(ValvontailmoituksenRivit("1", "042009", viisi, 0),
              QStringList({"000:VSRALVKK", "010:1", "098:1", "052:042009", "201:1,50", "208:1,50", "999:1"}));

    // With the carry off nobody is asked and there is no 207 line.
    Maaliskuu09();
    se_KirjoitaTiedosto(kp.yritysKansio() + "alvneg.oma", "ei");
    // An empty main path means that just the copy in the company folder is written, and its path
    // is then the one returned.
    vastaukset = {{QString(), "alv0903.oma"}};
    {
        SkriptatutVastaukset ui;
        EXPECT_EQ(Aja(), kp.yritysKansio() + "alv0903.oma");
    }
    // The same bytes are expected as when the carry is on and answered with 0, because a zero 207
    // is left out in either case.
    EXPECT_EQ(LueTavut(kp.yritysKansio() + "alv0903.oma"), LueTavut("odotetut/valvonta2009-3.txt"));
    // The copy is not a path for sending, so it is not remembered for the next proposal.
    EXPECT_EQ(fe_LueEkaRivi(kp.yritysKansio() + "tyvialv.oma"), QString());
    EXPECT_FALSE(Tallennettu(sarja).isValid());
}

TEST_F(ValvontaTyviTesti, KieltaytymisetEivatKirjoitaMitaan)
{
    K("2931", false, 1000);
    // No settlement rows: No ends the run before the dialog.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "ei ole ohjelmalla tehtyjä ALV-laskelmakirjauksia");
        EXPECT_TRUE(Aja().isEmpty());
    }
    EXPECT_TRUE(ehdotukset.isEmpty());

    // A typed month code must be a real month; Cancel writes nothing.
    pvm = QStringLiteral("maaliskuu");
    // The "l" mark makes this a settlement row, so the question answered above no longer comes up.
    // Its date cannot be read as a month, so the month code has to be asked for.
    K("2931", true, 0.01, "l");
    {
        SkriptatutVastaukset ui;
        // Month 13, four digits and an empty answer are each met with a message and a new
        // question. Cancel at the fourth question ends the run.
        ui->Syota("132009", "kkvvvv").Vastaa(vbOK, "kuudella numerolla").Syota("0309", "kkvvvv")
            .Vastaa(vbOK, "kuudella numerolla").Syota("", "kkvvvv").Vastaa(vbOK, "kuudella numerolla").PeruSyote("kkvvvv");
        EXPECT_TRUE(Aja().isEmpty());
    }
    EXPECT_TRUE(ehdotukset.isEmpty());
    // A good code is taken with its year.
    {
        SkriptatutVastaukset ui;
        ui->Syota("032009", "kkvvvv");
        EXPECT_TRUE(Aja().isEmpty());  // the dialog is cancelled
    }
    ASSERT_EQ(ehdotukset.size(), 1);
    EXPECT_TRUE(ehdotukset[0].endsWith("0903.100|alv0903.oma")) << ehdotukset[0].toStdString();

    // 2010 or later: No to the old return writes nothing.
    ehdotukset.clear();
    pvm = QStringLiteral("31.3.2010");
    // A row dated in 2010 is enough to raise the question about making a return of the old kind.
    K("2931", false, 1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Teetkö silti vanhanmallisen valvontailmoituksen");
        EXPECT_TRUE(Aja().isEmpty());
    }
    EXPECT_TRUE(ehdotukset.isEmpty());

    // None of the runs above got as far as writing, so no path may have been remembered either.
    EXPECT_FALSE(QFile::exists(kp.yritysKansio() + "tyvialv.oma"));
}

}  // namespace
