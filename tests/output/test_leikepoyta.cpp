/*
 * Checks what goes out to the clipboard and the text building behind it: recordsets with and
 * without titles and totals, single sums, whole files, the size limit, delimited and fixed-width
 * rows. The clipboard keeps its content between calls, so tests put the word "vanha" there first
 * and look for it afterwards to prove that nothing was copied. Settings are changed through global
 * variables and files in the ledger's folder, which must be in place before the call that reads
 * them.
 */
#include "common/globals.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"
#include "kirjanpito.h"
#include "skripti.h"

#include <gtest/gtest.h>

namespace {

// A table of three fields, the last a row mark, and rows with Null, line breaks and TAB.
void LuoRivit(Tietokanta& db)
{
    db.LuoTaulu(QStringLiteral("Rivit"),
                {{QStringLiteral("Selite"), Kenttatyyppi::Teksti, 40},
                 {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                 {QStringLiteral("Tunniste"), Kenttatyyppi::Teksti, 1}},
                true);
    db.Suorita(QStringLiteral("INSERT INTO Rivit (Selite, Summa, Tunniste) VALUES "
                              "(?1, 1234.5, 'b'), (NULL, NULL, 'y'), ('a' || char(9) || 'b', -2, NULL)"),
               {QStringLiteral("rivi\r\nkaksi")});
}

}  // namespace

TEST(Leikepoyta, TietueLeikepoydalle)
{
    TestiKirjanpito kp;
    LuoRivit(kp.db());
    Tietue rs(kp.db(), QStringLiteral("Rivit"));
    se_RsLeikepoydalle(rs);
    // Null becomes an empty field, so the second row is two TABs and its mark. CR LF inside a text
    // becomes two blanks and a TAB one, since either would otherwise break the row or column
    // structure.
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("rivi  kaksi\t1234,5\tb\r\n\t\ty\r\na b\t-2\t\r\n"));
    // With the currency unit set, "mk" in a title is replaced by the unit in small letters: "Summa
    // mk" is copied as "Summa euro". The unit is global and is cleared after the check.
    gRahayksikko = QStringLiteral("EURO");
    se_RsLeikepoydalle(rs, false, true, QStringLiteral("Selite;Summa mk"), QStringLiteral("Otsikko"));
    EXPECT_EQ(LeikepoytaTeksti(),
              QStringLiteral("Otsikko\r\nSelite\tSumma euro\t\r\nrivi  kaksi\t1234,5\r\n\t\r\na b\t-2\r\n"));
    gRahayksikko.clear();

    // An empty recordset: silent copies nothing, else the message.
    kp.db().Suorita(QStringLiteral("DELETE FROM Rivit"));
    Tietue tyhja(kp.db(), QStringLiteral("Rivit"));
    AsetaLeikepoytaTeksti(QStringLiteral("vanha"));
    se_RsLeikepoydalle(tyhja, true);
    {
        SkriptatutVastaukset ui;
        se_RsLeikepoydalle(tyhja);
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Ei tulostettavia rivejä.")));
    }
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("vanha"));
}

TEST(Leikepoyta, SummineenJaOtsikkokysymys)
{
    TestiKirjanpito kp;
    LuoRivit(kp.db());
    Tietue rs(kp.db(), QStringLiteral("Rivit"));
    AsetaLeikepoytaTeksti(QStringLiteral("vanha"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, QStringLiteral("Kopioidaanko myös otsikot?"));
        se_RsLeikepoydalleSummineen(rs);
    }
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("vanha"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Kopioidaanko myös otsikot?"));
        se_RsLeikepoydalleSummineen(rs);
    }
    // The total is 1234,5 − 2 = 1232,5 with the Null skipped. It is written grouped and with two
    // decimals, while the cells above keep their general form.
    EXPECT_EQ(LeikepoytaTeksti(),
              QStringLiteral("rivi  kaksi\t1234,5\tb\r\n\t\ty\r\na b\t-2\t\r\n\t1 232,50\t\r\n"));
}

TEST(Leikepoyta, SummaLeikeTekstiksi)
{
    TestiKirjanpito kp;
    struct Tapaus {
        const char* teksti;
        const char* pilkku;
        const char* piste;
    };
    const Tapaus tapaukset[] = {
        {"1 234,50", "1234,50", "1234.50"},
        {"-12", "-12,00", "-12.00"},
        {"1 234 567,891", "1234567,89", "1234567.89"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        // The settings file is rewritten between two calls in the same ledger, so the decimal sign
        // has to be read anew on each call. Blank input gives an empty text and not a zero.
        KirjoitaTeksti(kp.juuri() + QStringLiteral("leikedes.oma"), QStringLiteral("optPiste = False\r\noptPilkku = True\r\n"));
        EXPECT_EQ(SummaLeikeTekstiksi(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.pilkku));
        KirjoitaTeksti(kp.juuri() + QStringLiteral("leikedes.oma"), QStringLiteral("optPiste = True\r\noptPilkku = False\r\n"));
        EXPECT_EQ(SummaLeikeTekstiksi(QString::fromUtf8(t.teksti)), QString::fromUtf8(t.piste));
    }
}

TEST(Leikepoyta, TiedostoLeikepoydalle)
{
    TestiKirjanpito kp;
    const QString polku = kp.juuri() + QStringLiteral("lista.txt");
    se_tiedostoleikepoydalle(polku);
    // For a missing file the message itself is put on the clipboard.
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("tiedostoa ") + polku + QStringLiteral(" ei löydy?"));
    KirjoitaTeksti(polku, QStringLiteral("a\nb"));
    se_tiedostoleikepoydalle(polku);
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("a\r\nb\r\n"));
}

TEST(Kohteet, LeikepoydanRajaJaYksiViesti)
{
    Leikerakentaja r;
    const QString alku(63989, QLatin1Char('x'));
    ASSERT_TRUE(r.Lisaa(alku));                            // 63 989 + CR LF = 63 991
    EXPECT_TRUE(r.Lisaa(QString(8, QLatin1Char('y'))));    // 63 991 + 8 = 63 999: added
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle"));
    EXPECT_FALSE(r.Lisaa(QString()));                      // 64 001 + 0 > 63 999
    EXPECT_FALSE(r.Lisaa(QStringLiteral("z")));            // no second message
    EXPECT_TRUE(r.Katkaistu());
    // The limit is checked before the row's own CR LF is added, so the accepted text may end two
    // characters past 63 999. The refused rows add nothing.
    EXPECT_EQ(r.Teksti().size(), 63999 + 2);

    Leikerakentaja raja;
    ASSERT_TRUE(raja.Lisaa(QString(63998, QLatin1Char('x'))));   // 64 000 with its CR LF
    ui->Vastaa(vbOK, QStringLiteral("Tulostus ei mahdu"));
    EXPECT_FALSE(raja.Lisaa(QString()));
}

TEST(Kohteet, ErotinkentatJaTasavali)
{
    const QVariantList arvot{QStringLiteral("O'Brien"), QVariant(), QString(), 12.5,
                             QStringLiteral("a\tb\r\nc")};
    // With ";" the values are quoted, an apostrophe is doubled and the row ends with a separator.
    // The invalid QVariant writes nothing, whereas the empty text still gets its quotes. A TAB
    // inside a text is kept here but turns into a blank when TAB is the separator.
    EXPECT_EQ(ErotinRivi(arvot, QStringLiteral(";")),
              QStringLiteral("'O''Brien';;'';'12,5';'a\tb  c';"));
    EXPECT_EQ(ErotinRivi(arvot, QStringLiteral("\t"), false), QStringLiteral("O'Brien\t\t\t12,5\ta b  c"));
    EXPECT_EQ(TasavalinSarakeleveys(1200), 13);
    EXPECT_EQ(TasavalinSarakeleveys(2000.0 * 200 / 2.1 / 1000 * 2.5 / 2.5), 2);
    // The overflow mark takes one of the six places, which leaves the last five characters,
    // "67,89".
    EXPECT_EQ(TasavaliLuku(QStringLiteral("1234567,89"), 6), QStringLiteral(">67,89"));
    EXPECT_EQ(TasavaliTeksti(QStringLiteral("ab\r\ncd"), 8), QStringLiteral("ab  cd  "));
}

TEST(Kohteet, RuutulistausJaKirjanmerkki)
{
    TestiKirjanpito kp;
    // A writer that fails: nothing is shown and no success reported.
    EXPECT_FALSE(se_RuudulleTiedostona([](const QString&) { return false; }));
    EXPECT_EQ(TyotiedostonLaji(QFileInfo(gRuutuTiedosto).fileName()), QStringLiteral("ruutu.tmp"));
    EXPECT_FALSE(QFileInfo::exists(gRuutuTiedosto));
    EXPECT_THROW(KirjoitaRaporttitiedosto(kp.juuri() + QStringLiteral("ei/ole/t.txt"), {QStringLiteral("a")}), Virhe);

    LuoRivit(kp.db());
    Tietue rs(kp.db(), QStringLiteral("Rivit"));
    // Moves to the second of three rows, so that neither the first row nor the last can pass for a
    // restored position.
    rs.MoveNext();
    const Kirjanmerkki k = rs.Bookmark();
    try {
        // Must be declared inside the try block: its destructor runs while the exception leaves
        // the block, before the position is compared.
        KirjanmerkinPalauttaja palauttaja(rs);
        rs.MoveLast();
        throw Virhe(5, QStringLiteral("raportti epäonnistui"));
    } catch (const Virhe&) {
    }
    EXPECT_EQ(rs.Bookmark(), k);
}
