// The one-row printers of the general ledgers: fixed-width, delimited and
// paper forms in both layouts, for rows with the ledger's account on the
// debit, on the credit and on both sides.
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"
#include "printouts/rivitulostimet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Visible: voucher 600 (6 chars), date 1000 (10, a half to even), text 1000,
// debit 600, credit 600, amount 1400 (15).
PvkSarakkeet Malli()
{
    PvkSarakkeet s;
    for (auto& c : s) c = {false, 500};
    s[kTositenumero] = {true, 600};
    s[kPaivamaara] = {true, 1000};
    s[kSelite1] = {true, 1000};
    s[kDebet] = {true, 600};
    s[kKredit] = {true, 600};
    s[kSumma] = {true, 1400};
    return s;
}

PvkRivi Rivi(const char* debet, const char* kredit, QVariant summa = 1234.5)
{
    PvkRivi r;
    r[kTositenumero] = 12;
    r[kPaivamaara] = QStringLiteral("3.1.2026");
    r[kSelite1] = QStringLiteral("Myynti");
    r[kDebet] = QString::fromLatin1(debet);
    r[kKredit] = QString::fromLatin1(kredit);
    r[kSumma] = summa;
    return r;
}

class RivitulostinTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPvkSaraJakaja = 200;
        gPvkSaraKerroinTeksti = 2.1;
        gPvkSaraKerroinPap = 1;
    }
};

} // namespace

TEST_F(RivitulostinTesti, TasavalinRivi)
{
    const PvkRivi r = Rivi("1910", "3000");
    EXPECT_EQ(TulostaTositeriviRuudulle(Malli(), &r),
              QStringLiteral("    12 3.1.2026   Myynti     1910   3000          1 234,50"));
    // A source at its end: blanks of the same width.
    EXPECT_EQ(TulostaTositeriviRuudulle(Malli(), nullptr), QString(7 + 11 + 11 + 7 + 7 + 15, QLatin1Char(' ')));
    // Hidden voucher number takes nothing; a text too long keeps its first
    // characters; an amount too wide shows ">" and its tail.
    PvkSarakkeet s = Malli();
    s[kTositenumero].nakyvissa = false;
    s[kSumma].leveys = 400; // 4 characters
    PvkRivi pitka = Rivi("1910", "3000", 1234567.89);
    pitka[kSelite1] = QStringLiteral("Pitkä selite joka ei mahdu");
    EXPECT_EQ(TulostaTositeriviRuudulle(s, &pitka), QStringLiteral("3.1.2026   Pitkä seli 1910   3000   >,89"));
    // Null amount: blanks.
    const PvkRivi tyhja = Rivi("1910", "3000", QVariant());
    EXPECT_TRUE(TulostaTositeriviRuudulle(Malli(), &tyhja).endsWith(QString(16, QLatin1Char(' '))));
}

TEST_F(RivitulostinTesti, ErotinrivitMolemmissaMuodoissa)
{
    const PvkRivi debet = Rivi("1910", "3000"), kredit = Rivi("4000", "1910"), molemmat = Rivi("1910", " 1910 ");
    const QString alku = QStringLiteral(";'12';'3.1.2026';'Myynti';");
    struct Tapaus {
        const PvkRivi* rivi;
        const char* erotin;
        const char* tili;
        QString odotus;
    } tapaukset[] = {
        {&debet, ";", "", alku + QStringLiteral("'1910';'3000';'1234,50'")},
        {&debet, ";", "1910", alku + QStringLiteral("'1234,50'")},
        {&kredit, ";", "1910", alku + QStringLiteral(";'1234,50'")},
        {&molemmat, ";", "1910", alku + QStringLiteral("'1234,50';'1234,50'")},
        {&kredit, "\t", "1910", QStringLiteral("\t12\t3.1.2026\tMyynti\t\t1234,50")},
        {nullptr, ";", "", QStringLiteral(";;;;;;")},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(TulostaTositeriviLevylleErottimella(Malli(), t.rivi, QString::fromLatin1(t.erotin),
                                                      QString::fromLatin1(t.tili), QLatin1Char(',')),
                  t.odotus)
            << t.erotin << " " << t.tili;

    // The heading lines up with the rows: one empty field per field before the amounts.
    EXPECT_EQ(DKTositerivinOtsikkoErottimella(Malli(), QStringLiteral(";")), QStringLiteral(";;;;'Debet';'Kredit'"));
    PvkSarakkeet s = Malli();
    s[kTositenumero].nakyvissa = false;
    EXPECT_EQ(DKTositerivinOtsikkoErottimella(s, QStringLiteral("\t")), QStringLiteral("\t\t\tDebet\tKredit"));
    EXPECT_EQ(TulostaTositeriviLevylleErottimella(s, &debet, QStringLiteral("\t"), QStringLiteral("1910"),
                                                  QLatin1Char('.')),
              QStringLiteral("\t3.1.2026\tMyynti\t1234.50"));

    // A hidden amount ends the standard row with a separator; an apostrophe is doubled.
    s = Malli();
    s[kSumma].nakyvissa = false;
    PvkRivi lainaus = debet;
    lainaus[kSelite1] = QStringLiteral("O'Brien");
    EXPECT_EQ(TulostaTositeriviLevylleErottimella(s, &lainaus, QStringLiteral(";"), QString(), QLatin1Char(',')),
              QStringLiteral(";'12';'3.1.2026';'O''Brien';'1910';'3000';"));
}

namespace {
struct Tallentimella {
    Tallennin& t = AsetaTallennin();
    ~Tallentimella() { AsetaTulostin(nullptr); }
    // The texts of the first page: text → right end (cm).
    QMap<QString, double> Loput() const
    {
        QMap<QString, double> m;
        for (const auto& x : t.Tyot().at(0).sivut.at(0).tekstit)
            m.insert(x.teksti, x.x + Tallennin::Leveys(x.kirjasin.koko, x.teksti));
        return m;
    }
};
} // namespace

TEST_F(RivitulostinTesti, PaperillaSarakkeetJaSummat)
{
    const double u = 0.3;
    const PvkRivi debet = Rivi("1910", "3000"), kredit = Rivi("4000", "1910"), molemmat = Rivi("1910", "1910");
    {
        Tallentimella rec;
        Tulostin& p = Printer();
        p.FontSize = 10;
        const double M = p.TextWidth(QStringLiteral("M"));
        const double x0 = gVasenReuna + 4 * M;
        TulostaTositeriviPaperille(Malli(), u, &debet);
        p.EndDoc();
        const auto loput = rec.Loput();
        EXPECT_NEAR(loput.value(QStringLiteral("12")), x0, 1e-9);
        // Date from x0 + "MM"; text after the date's 5 + 1 units; debit after 6 + 1.
        const double xPvm = x0 + 2 * M, xSel = xPvm + 6 * u, xDeb = xSel + 6 * u;
        for (const auto& x : rec.t.Tyot().at(0).sivut.at(0).tekstit) {
            const double odotus = x.teksti == QStringLiteral("3.1.2026") ? xPvm
                                  : x.teksti == QStringLiteral("Myynti") ? xSel
                                  : x.teksti == QStringLiteral("1910")   ? xDeb
                                                                         : x.x;
            EXPECT_NEAR(x.x, odotus, 1e-9) << x.teksti.toStdString();
        }
        EXPECT_NEAR(loput.value(QStringLiteral("1 234,50")), p.ScaleWidth() - gOikeaReuna - M, 1e-9);
    }

    // Debit-credit: the amount columns start after column 6; nD = nK = 0.6 + 0.7 = 1.3 → 1.
    struct Tapaus {
        const PvkRivi* rivi;
        bool debetissa, kreditissa;
    } tapaukset[] = {{&debet, true, false}, {&kredit, false, true}, {&molemmat, true, true}};
    for (const bool piilota : {false, true}) {
        PvkSarakkeet s = Malli();
        s[kDebet].leveys = 1000;
        s[kKredit].leveys = 2000;
        // Hiding the date moves the amount columns left; hiding the account columns does not.
        if (piilota) {
            s[kPaivamaara].nakyvissa = false;
            s[kDebet].nakyvissa = false;
            s[kKredit].nakyvissa = false;
            s[kSumma].nakyvissa = false;
        }
        // 5 + 3.5 and 10 + 3.5: halves go to the even neighbour.
        EXPECT_EQ(DKDebetLeveys(s), 8);
        EXPECT_EQ(DKKreditLeveys(s), 14);
        for (const Tapaus& t : tapaukset) {
            Tallentimella rec;
            Tulostin& p = Printer();
            p.FontSize = 10;
            const double M = p.TextWidth(QStringLiteral("M"));
            double x = gVasenReuna + 6 * M + (piilota ? 0.0 : 6 * u) + 6 * u;
            const double xD = x + DKDebetLeveys(s) * u, xK = xD + DKKreditLeveys(s) * u;
            DKTulostaTositeriviPaperille(s, u, t.rivi, QStringLiteral("1910"));
            p.EndDoc();
            QList<double> loput;
            for (const auto& tx : rec.t.Tyot().at(0).sivut.at(0).tekstit)
                if (tx.teksti == QStringLiteral("1 234,50"))
                    loput << tx.x + Tallennin::Leveys(tx.kirjasin.koko, tx.teksti);
            QList<double> odotus;
            if (t.debetissa) odotus << xD;
            if (t.kreditissa) odotus << xK;
            ASSERT_EQ(loput.size(), odotus.size());
            for (int i = 0; i < loput.size(); ++i) EXPECT_NEAR(loput[i], odotus[i], 1e-9);
            // No account column is printed.
            for (const auto& tx : rec.t.Tyot().at(0).sivut.at(0).tekstit)
                EXPECT_NE(tx.teksti, QStringLiteral("3000"));
        }
        // The headings end at the same places.
        Tallentimella rec;
        Tulostin& p = Printer();
        p.FontSize = 10;
        const double M = p.TextWidth(QStringLiteral("M"));
        const double xD = gVasenReuna + 6 * M + (piilota ? 0.0 : 6 * u) + 6 * u + DKDebetLeveys(s) * u;
        DKTulostaTositerivinOtsikko(s, u);
        p.EndDoc();
        const auto loput = rec.Loput();
        EXPECT_NEAR(loput.value(QStringLiteral("Debet")), xD, 1e-9);
        EXPECT_NEAR(loput.value(QStringLiteral("Kredit")), xD + DKKreditLeveys(s) * u, 1e-9);
    }

    // A source at its end prints nothing.
    Tallentimella rec;
    Printer().Print(QStringLiteral("x"), false);
    TulostaTositeriviPaperille(Malli(), u, nullptr);
    DKTulostaTositeriviPaperille(Malli(), u, nullptr, QStringLiteral("1910"));
    Printer().EndDoc();
    EXPECT_EQ(rec.t.Tyot().at(0).sivut.at(0).tekstit.size(), 1);
}

// The line made straight from a walk over stored rows equals the line made
// from the same rows read as values, whatever each field holds: texts short,
// exact and too long, line breaks, letters outside ASCII, integers, reals,
// Null, bytes, a voucher number too wide, an amount missing, in layouts
// wide and narrow.
TEST_F(RivitulostinTesti, RiviSuoraanLukijastaKutenArvoista)
{
    QTemporaryDir kansio;
    auto db = Tietokanta::Luo(kansio.filePath(QStringLiteral("r.db")));
    db->Suorita(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, Tositenumero, Paivamaara, Tositelaji, "
                               "Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste)"));
    const QList<QVariantList> rivit{
        {12, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("Myynti"), QVariant(),
         QStringLiteral("1910"), QStringLiteral(" 3000 "), 1234.5, QVariant()},
        {QStringLiteral("1234567"), QStringLiteral("31.12.2026x"), QVariant(), QVariant(), QVariant(),
         QStringLiteral("Rivi\r\nvaihto ja pitkä"), QVariant(), 1910, 3000.25, QVariant(), QVariant()},
        {QString(), QString(), QVariant(), QVariant(), QVariant(), QStringLiteral("Äö€"), QVariant(),
         QByteArray("1920"), QStringLiteral("****"), QStringLiteral("12,5"), QVariant()},
        {123456789012LL, 20260103, QVariant(), QVariant(), QVariant(), QStringLiteral("12345678901"), QVariant(),
         QStringLiteral("a\nb"), QVariant(), -0.5, QVariant()},
    };
    for (const QVariantList& r : rivit)
        db->Suorita(QStringLiteral("INSERT INTO t (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                   "Selite1, Selite2, Debet, Kredit, Summa, Tunniste) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                    r);
    PvkSarakkeet kaikki;
    for (auto& c : kaikki) c = {true, 700};
    kaikki[kTositenumero] = {true, 300};
    // An amount column too narrow for its figures; a column of a width below
    // nothing (the cells then follow one another, not into place).
    PvkSarakkeet kapea = kaikki, negatiivinen = kaikki;
    kapea[kSumma] = {true, 300};
    negatiivinen[kSelite1] = {true, -400};
    for (const PvkSarakkeet& s : {Malli(), kaikki, kapea, negatiivinen}) {
        Lukija l(*db, QStringLiteral("SELECT k, Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                     "Selite1, Selite2, Debet, Kredit, Summa, Tunniste FROM t ORDER BY k"));
        int n = 0;
        while (l.Seuraava()) {
            PvkRivi arvot;
            for (int i = 0; i < kPvkKenttia; ++i) arvot[i] = l.Arvo(i + 1);
            QString suora = QStringLiteral("alku|");
            ASSERT_TRUE(LisaaTositeriviRuudulle(suora, s, PvkTasaAsettelu(s), l, 1));
            EXPECT_EQ(suora, QStringLiteral("alku|") + TulostaTositeriviRuudulle(s, &arvot)) << "rivi " << n;
            ++n;
        }
        EXPECT_EQ(n, rivit.size());
    }
}
