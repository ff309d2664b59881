// The open journal as fixed-width text, TAB text and delimited files.
#include "pvktuloste_apu.h"

#include "printouts/pvkotsikot.h"
#include "printouts/pvktab.h"
#include "printouts/pvkteksti.h"
#include "printouts/tulostevalikot.h"

namespace {
QString Tyhjat(int n) { return QString(n, QLatin1Char(' ')); }
// A text already longer than L gets no padding and is not cut, because QString treats a negative
// length as empty; an overlong line then fails the comparison.
QString Pad(const QString& t, int L = 67) { return t + Tyhjat(L - int(t.size())); }
} // namespace

TEST_F(PvkTulosteTesti, SarakeleveydetJaRivinPituusJuoksevallaPyoristyksella)
{
    const PvkSarakkeet s = Esimerkki();
    const std::vector<std::pair<int, int>> leveydet = {{0, 4}, {1, 8}, {5, 21}, {7, 6}, {8, 6}, {9, 15}};
    for (const auto& [i, n] : leveydet) EXPECT_EQ(PvkTekstiLeveys(s[i]), n) << i;
    // The rounded widths add up to 4 + 8 + 21 + 6 + 6 + 15 = 60, and six separating blanks make
    // 66. The line is still 67 long, so its length cannot be had by adding rounded widths; the
    // rows carry one more blank at the end.
    EXPECT_EQ(PvkRivinPituus(s), 67);
    EXPECT_EQ(PvkNakyvia(s), 6);
    // Halves go to the even neighbour: 2.1 × 500 / 200 = 5.25 → 5; 2.1 × 1000 / 200 = 10.5 → 10.
    EXPECT_EQ(PvkTekstiLeveys({true, 1000}), 10);
}

TEST_F(PvkTulosteTesti, TasavalinenTiedostoEsimerkkileveyksin)
{
    Kiinnike();
    const QString polku = Tiedosto(QStringLiteral("pvk.txt"));
    ASSERT_TRUE(TulostaPaivakirjaLevylle(istunto(), Esimerkki(), polku));
    const QStringList r = Lue(polku);
    for (const QString& rivi : r) EXPECT_EQ(rivi.size(), 67) << rivi.toStdString();
    ASSERT_EQ(r.size(), 9 + 7 + 1 + 2 + 3);
    EXPECT_EQ(r[0], Pad(QStringLiteral("Päiväkirja")));
    EXPECT_EQ(r[2], Pad(QStringLiteral("Testi Oy - tammikuu")));
    EXPECT_EQ(r[4], Pad(QStringLiteral("Tietokanta = kausi.qop")));
    EXPECT_EQ(r[5], QString(67, QLatin1Char('-')));
    // "TosNo" keeps its last four characters in a four-wide right-aligned column.
    EXPECT_EQ(r[6], Pad(QStringLiteral("osNo Pvm      Selite                Debet  Kredit           Summa ")));
    EXPECT_EQ(r[9], Pad(QStringLiteral("   1 1.1.2026 Myynti                1910   ****            124,00 ")));
    // The description is cut at 21 characters, the last of them a blank, and the separator
    // follows, hence two blanks before 4000. Row amounts are not grouped in threes, while the
    // totals are.
    EXPECT_EQ(r[12], Pad(QStringLiteral("   2 1.1.2026 Pitkä selite joka ei  4000   1910        1234567,89 ")));
    EXPECT_EQ(r[16], Tyhjat(67));
    // Label, blanks and total take 33 characters and end two before the line end.
    EXPECT_EQ(r[17], Pad(Tyhjat(32) + QStringLiteral("Debet yht.") + Tyhjat(11) + QStringLiteral("1 234 705,39")));
    EXPECT_EQ(r[18], Pad(Tyhjat(32) + QStringLiteral("Kredit yht.") + Tyhjat(10) + QStringLiteral("1 234 705,39")));
    EXPECT_EQ(r[19], Pad(QStringLiteral("Rivejä 7 kpl")));
    // An entry is a filled account side: the three rows of voucher 1 have one each, with **** on
    // the other side, and the other four rows two each, so 3 + 4 × 2 = 11.
    EXPECT_EQ(r[20], Pad(QStringLiteral("Vientejä 11 kpl")));
    // 1, 2, 7 "A" with " A " as the same voucher, 7 "B".
    EXPECT_EQ(r[21], Pad(QStringLiteral("Tositteita 4 kpl")));
    // Windows-1252 and CR LF.
    const QByteArray tavut = LueTavut(polku);
    EXPECT_TRUE(tavut.startsWith("P\xe4iv\xe4kirja"));
    EXPECT_EQ(tavut.count("\r\n"), r.size());
}

TEST_F(PvkTulosteTesti, TositevaliJaLiianLeveaLuku)
{
    Kiinnike();
    // The option file must be in place before printing, since what separates the vouchers is taken
    // from it on each run: the second write below changes the next result.
    KirjoitaRivit(Tiedosto(QStringLiteral("tosvali.oma")),
                  {QStringLiteral("optEiMitaan = False"), QStringLiteral("optViiva = True"),
                   QStringLiteral("optTyhjarivi = False")});
    PvkSarakkeet s = Esimerkki();
    s[9].leveys = 800; // 8 characters: "1234567,89" does not fit
    const QString polku = Tiedosto(QStringLiteral("pvk.txt"));
    ASSERT_TRUE(TulostaPaivakirjaLevylle(istunto(), s, polku));
    const QStringList r = Lue(polku);
    const int L = PvkRivinPituus(s);
    // Rows 1-3, a rule, row 2, a rule, two rows of 7 "A", a rule, 7 "B".
    EXPECT_EQ(r[12], QString(L, QLatin1Char('-')));
    // The mark takes one of the eight places, which leaves the last seven characters of the
    // number.
    EXPECT_TRUE(r[13].contains(QStringLiteral(">4567,89 "))) << r[13].toStdString();
    EXPECT_EQ(r[14], QString(L, QLatin1Char('-')));
    // Were "A" and " A " two vouchers, a rule would stand here between them.
    EXPECT_NE(r[16], QString(L, QLatin1Char('-')));
    EXPECT_EQ(r[17], QString(L, QLatin1Char('-')));

    // Both options: empty lines.
    KirjoitaRivit(Tiedosto(QStringLiteral("tosvali.oma")),
                  {QStringLiteral("optViiva = True"), QStringLiteral("optTyhjarivi = True")});
    ASSERT_TRUE(TulostaPaivakirjaLevylle(istunto(), s, polku));
    // This spacer is truly empty, unlike the blank line before the totals, which is padded to the
    // full width.
    EXPECT_EQ(Lue(polku)[12], QString());
}

TEST_F(PvkTulosteTesti, ErotintiedostoLainausmerkeinJaSummin)
{
    Kiinnike();
    const QString polku = Tiedosto(QStringLiteral("pvk.csv"));
    ASSERT_TRUE(TulostaPaivakirjaLevylleErottimella(istunto(), Kaikki(), polku, QStringLiteral(";")));
    const QStringList r = Lue(polku);
    EXPECT_EQ(r.mid(0, 8), (QStringList{QStringLiteral("'Päiväkirja'"), QString(),
                                        QStringLiteral("'Testi Oy - tammikuu'"),
                                        QStringLiteral("'Tietokanta = kausi.qop'"), QString(), QString(),
                                        QStringLiteral("'TosNo';'Pvm';'TosLaji';'KustP';'Lasku';'Selite';"
                                                       "'Lisäselite';'Debet';'Kredit';'Summa'"),
                                        QString()}));
    // Empty fields keep their separator but get no quotes, and a row ends with a separator that
    // the heading line lacks.
    EXPECT_EQ(r[8], QStringLiteral("'1';'1.1.2026';;;;'Myynti';;'1910';'****';'124,00';"));
    // An apostrophe inside a value is doubled so the field stays one field.
    EXPECT_EQ(r[12], QStringLiteral("'7';'1.1.2026';'A';;;'O''Brien; a\tb';;'4000';'1910';'10,50';"));
    ASSERT_EQ(r.size(), 8 + 7 + 4);
    EXPECT_EQ(r[15], QString());
    // Eight separators put the label in the ninth field, under Kredit, and the total in the tenth,
    // under Summa.
    EXPECT_EQ(r[16], QStringLiteral(";;;;;;;;'Debet yht.';'1 234 705,39'"));
    EXPECT_EQ(r[17], QStringLiteral(";;;;;;;;'Kredit yht.';'1 234 705,39'"));
    EXPECT_EQ(r[18], QStringLiteral("'Rivejä 7 kpl'"));
}

TEST_F(PvkTulosteTesti, PiilotetutSarakkeetErotinmuodoissa)
{
    Kiinnike();
    const QString polku = Tiedosto(QStringLiteral("pvk.txt"));
    PvkSarakkeet ilmanDebetia = Kaikki();
    ilmanDebetia[7].nakyvissa = false;
    ASSERT_TRUE(TulostaPaivakirjaLevylleErottimella(istunto(), ilmanDebetia, polku, QStringLiteral("\t")));
    QStringList r = Lue(polku);
    EXPECT_FALSE(r[6].contains(QStringLiteral("Debet")));
    EXPECT_EQ(r[6], QStringLiteral("TosNo\tPvm\tTosLaji\tKustP\tLasku\tSelite\tLisäselite\tKredit\tSumma"));
    // The TAB form has no quotes; a TAB inside a value becomes a blank.
    EXPECT_EQ(r[12], QStringLiteral("7\t1.1.2026\tA\t\t\tO'Brien; a b\t\t1910\t10,50\t"));
    // A hidden debit column is not summed, so its total reads 0,00 while the credit total stands.
    // With one field fewer, the label needs seven TABs instead of eight.
    EXPECT_EQ(r[r.size() - 3], QStringLiteral("\t\t\t\t\t\t\tDebet yht.\t0,00"));
    EXPECT_EQ(r[r.size() - 2], QStringLiteral("\t\t\t\t\t\t\tKredit yht.\t1 234 705,39"));

    PvkSarakkeet ilmanSummaa = Kaikki();
    ilmanSummaa[9].nakyvissa = false;
    ASSERT_TRUE(TulostaPaivakirjaLevylleErottimella(istunto(), ilmanSummaa, polku, QStringLiteral(";")));
    r = Lue(polku);
    EXPECT_TRUE(r[6].endsWith(QStringLiteral("'Kredit';"))) << r[6].toStdString();
    EXPECT_EQ(r[8], QStringLiteral("'1';'1.1.2026';;;;'Myynti';;'1910';'****';"));

    // The TAB clipboard text: same rows, its own header.
    QString teksti;
    ASSERT_TRUE(PaivakirjaLeikeTabTeksti(istunto(), Kaikki(), teksti));
    const QStringList l = teksti.split(QStringLiteral("\r\n"));
    // The clipboard heading ends in a TAB, unlike the file's, and comes one line earlier.
    EXPECT_EQ(l[5], QStringLiteral("TosNo\tPvm\tTosLaji\tKustP\tLasku\tSelite\tLisäselite\tDebet\tKredit\tSumma\t"));
    EXPECT_EQ(l[7], QStringLiteral("1\t1.1.2026\t\t\t\tMyynti\t\t1910\t****\t124,00\t"));
    EXPECT_TRUE(teksti.endsWith(QStringLiteral("Rivejä 7 kpl\r\n")));
}

TEST_F(PvkTulosteTesti, TyhjaRiviPysayttaaJaTiedostoonJaaTahanAstiset)
{
    Kiinnike();
    // An empty row after voucher 2, and another after 7 "A".
    const auto tyhjaRivi = [&](int jalkeen) {
        // OFFSET counts from zero, so the argument is the number of rows left before the emptied
        // one: 4 empties the fifth row, the first of voucher 7.
        db().Suorita(QStringLiteral("UPDATE %1 SET Tositenumero = NULL WHERE Rivijarjestys = "
                                    "(SELECT Rivijarjestys FROM %1 ORDER BY Rivijarjestys LIMIT 1 OFFSET %2)")
                         .arg(Lainaa(taulu))
                         .arg(jalkeen));
    };
    tyhjaRivi(4);
    const QString polku = Tiedosto(QStringLiteral("pvk.txt"));
    {
        SkriptatutVastaukset ui;
        EXPECT_FALSE(TulostaPaivakirjaLevylleErottimella(istunto(), Kaikki(), polku, QStringLiteral(";")));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral(
            "Tyhjä tositerivi tositteen 2 jälkeen. Poista se ja yritä tulostusta uudelleen.")));
    }
    EXPECT_EQ(Lue(polku).size(), 8 + 4); // header and the four rows before it
    // The first empty row is filled again, or the next run would stop there instead of at the
    // sixth row.
    db().Suorita(QStringLiteral("UPDATE %1 SET Tositenumero = 7 WHERE Tositenumero IS NULL").arg(Lainaa(taulu)));
    tyhjaRivi(5);
    {
        SkriptatutVastaukset ui;
        EXPECT_FALSE(TulostaPaivakirjaLevylle(istunto(), Esimerkki(), polku));
        // This form names the type as well, though the example layout does not show that column.
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tyhjä tositerivi tositteen Tosno = 7 Laji = A jälkeen.")))
            << ui->Tekstit().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(PvkTulosteTesti, LeikepoydanRajaKatkaiseeIlmanSummia)
{
    // With this description a TAB row takes at least 30 + 8 for the accounts + 4 for the amount +
    // 10 TABs + 2 for the line break = 54 characters, so 1200 rows make 64 800 even without
    // numbers and dates, past the limit of 63 999.
    const QString selite(30, QLatin1Char('x'));
    {
        IstunnonTapahtuma t(istunto());
        for (int i = 1; i <= 1200; ++i) Kirjaa(i, QString(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0, selite);
        t.Vahvista();
    }
    SkriptatutVastaukset ui;
    QString tab, tasa;
    ASSERT_TRUE(PaivakirjaLeikeTabTeksti(istunto(), Kaikki(), tab));
    ASSERT_TRUE(PaivakirjaLeikeTasaTeksti(istunto(), Kaikki(), tasa));
    for (const QString* t : {&tab, &tasa}) {
        // The line break that closes the cut text may go over the limit by its two characters.
        EXPECT_LE(t->size(), 63999 + 2);
        EXPECT_FALSE(t->contains(QStringLiteral("Debet yht.")));
        EXPECT_TRUE(t->endsWith(QStringLiteral("\r\n")));
    }
    EXPECT_EQ(ui->Tekstit().count(QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle. Katkaisen sopivasti.")), 2);
}

TEST_F(PvkTulosteTesti, ValikonTiedostopolku)
{
    Kiinnike();
    const QString polku = Tiedosto(QStringLiteral("Oma Pvk.TXT"));
    {
        // Cancel in the Save dialog: nothing written, nothing said.
        SkriptatutVastaukset ui;
        // Answers are queued for both questions of the menu: the separator, then the file.
        ui->Syota(QStringLiteral(";")).ValitseTallennettava(QString());
        menuTulostaPaivakirjaLevylleErotin();
        EXPECT_TRUE(ui->Tekstit().isEmpty() || !ui->Naytettiin(QStringLiteral("Tulostin tiedostoon")));
        EXPECT_FALSE(QFileInfo::exists(polku));
    }
    {
        // A cancelled separator question writes with the empty separator; the path shows as typed.
        SkriptatutVastaukset ui;
        ui->PeruSyote().ValitseTallennettava(polku);
        menuTulostaPaivakirjaLevylleErotin();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tulostin tiedostoon \n") + polku));
        // Empty fields vanish and the quoted ones run together; each '' here is one field's
        // closing quote and the next one's opening quote, not a doubled apostrophe.
        EXPECT_TRUE(Lue(polku).contains(QStringLiteral("'1''1.1.2026''Myynti''1910''****''124,00'")));
    }
    {
        // A writer that fails says nothing of a file.
        SkriptatutVastaukset ui;
        ui->ValitseTallennettava(Tiedosto(QStringLiteral("x.txt")));
        // No separator is asked for here, so only the dialog's answer is scripted. The writer
        // returns false after a path was chosen, which is the case under test.
        TiedostoonValikosta(QStringLiteral("t"), ErotinLaji::Ei, QStringLiteral("txt"), QString(),
                            [](const QString&, const QString&) { return false; });
        EXPECT_FALSE(ui->Naytettiin(QStringLiteral("Tulostin tiedostoon")));
    }
}

// Totals are formatted from whole cents: groups of three, no negative zero,
// and past 10^14 cents the same text as the general grouped amount.
TEST(PvkSummat, SummaTekstiSenteista)
{
    // One negative cent keeps its sign although the whole part is zero. Below 10^14 cents each
    // cent is kept; the last case is so large that 15 significant digits remain, and 1 234 567 890
    // 123 456,78 turns into 1 234 567 890 123 460,00.
    const struct {
        qint64 sentit;
        const char* teksti;
    } tapaukset[] = {
        {0, "0,00"},
        {-1, "-0,01"},
        {5, "0,05"},
        {-100000, "-1 000,00"},
        {123456789, "1 234 567,89"},
        {99999999999999LL, "999 999 999 999,99"},
        {100000000000000LL, "1 000 000 000 000,00"},
        {-123456789012345678LL, "-1 234 567 890 123 460,00"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sentit);
        EXPECT_EQ(PvkSummaTeksti(t.sentit).toStdString(), t.teksti);
    }
}
