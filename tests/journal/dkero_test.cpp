// The voucher's debit-credit difference, the month-start balance and the "****" fill.
#include "pvk_apu.h"

#include "common/asetukset.h"
#include "journal/dkero.h"
#include "journal/saldot.h"

namespace {

// One open journal and three accounts. The new journal already has a first row without sides,
// which the tests on filling in stars must reckon with.
class DkTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1700", "1910", "3000"});
        UusiPvk(QStringLiteral("tammikuu"));
    }
};

TEST_F(DkTesti, TositteenErotus)
{
    LisaaRivi(istunto(), Rivi(5, "A", "1910", "3000", 50.0));
    LisaaRivi(istunto(), Rivi(5, "A", "1700", "****", 100.0));
    // Debit 50 + 100 less credit 50 leaves 100. The "****" side adds nothing to its sum.
    EXPECT_EQ(PaivitaDKero(istunto(), 5, "A"), 100.0);
    EXPECT_EQ(Tilapaneeli(panlEdistys), QStringLiteral("DK-ero = 100,00"));
    // White on red while the voucher is out of balance, grey once the difference is zero.
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).tausta, QColor(255, 0, 0));
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).edusta, QColor(255, 255, 255));
    // "????" is a real side; rows of another type with the same number never count.
    LisaaRivi(istunto(), Rivi(5, "A", "****", "????", 100.0));
    LisaaRivi(istunto(), Rivi(5, "B", "1700", "****", 30.0));
    // The row just added brings credit to 150 against debit 150. The type B row would have left 30
    // over.
    EXPECT_EQ(PaivitaDKero(istunto(), 5, "A"), 0.0);
    EXPECT_EQ(TilapaneelinTiedot(panlEdistys).tausta, QColor(192, 192, 192));
    EXPECT_EQ(PaivitaDKero(istunto(), 5, "B"), 30.0);
    // A type with an apostrophe is bound, not spliced; a blank type finds the untyped rows.
    LisaaRivi(istunto(), Rivi(6, "O'B", "1700", "****", 12.5));
    EXPECT_EQ(PaivitaDKero(istunto(), 6, "O'B"), 12.5);
    LisaaRivi(istunto(), Rivi(7, "  ", "****", "3000", 4.0));
    LisaaRivi(istunto(), Rivi(7, QString(), "****", "3000", 1.0));
    // Two blanks, a missing type and the single blank asked for all count as the same untyped
    // voucher: 0 - (4 + 1) = -5.
    EXPECT_EQ(PaivitaDKero(istunto(), 7, " "), -5.0);
    // The global holds the difference of the latest call.
    EXPECT_EQ(gDKero, -5.0);
}

TEST_F(DkTesti, PieniErotusNaytetaanNollana)
{
    // A sub-cent amount stored by an older program version (the row commit
    // itself stores whole cents).
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "****", 0.0));
    // Written straight to the table to get past the rounding of the row commit. The table name
    // cannot be bound as a parameter, so only the key is.
    db().Suorita(QStringLiteral("UPDATE %1 SET Summa = 0.00004 WHERE Rivijarjestys = ?").arg(istunto().PvkTaulu()), {a});
    EXPECT_EQ(PaivitaDKero(istunto(), 1, ""), 0.0);
    // With this setting at zero the difference comes back as it was summed; before, the same row
    // gave a plain zero.
    gDKeroNaytto = 0;
    EXPECT_EQ(PaivitaDKero(istunto(), 1, ""), 0.00004);
}

TEST_F(DkTesti, JokaRiviTilassaKokoPaivakirja)
{
    // The mode is read from this file in the company folder, so it must be there before the
    // difference is asked for.
    se_KirjoitaTiedosto(kp.yritysKansio() + QStringLiteral("tosnokas.oma"), QStringLiteral("jokarivi"));
    LisaaRivi(istunto(), Rivi(1, "", "1910", "****", 1234.5));
    LisaaRivi(istunto(), Rivi(2, "", "****", "3000", 1000.0));
    // No row has voucher 99 of type X. The result is the sum of the whole journal, 1234.5 - 1000 =
    // 234.5.
    EXPECT_EQ(PaivitaDKero(istunto(), 99, "X"), 234.5);
    EXPECT_EQ(Tilapaneeli(panlEdistys), QStringLiteral("D: 1 234,50 / K: 1 000,00 / ero: 234,50"));
}

TEST_F(DkTesti, TilinAlkusaldo)
{
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinavausdebet = 100, Tilinavauskredit = 30 WHERE Tilinumero = '1910'"));
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 50.0));
    // Opening 100 - 30 = 70; the 50 booked in the open month is not part of its own starting
    // balance.
    EXPECT_EQ(TilinAlkusaldo(istunto(), QStringLiteral("1910")), 70.0);
    UusiPvk(QStringLiteral("helmikuu"));
    // With February open, January's 50 has moved into the starting balance: 70 + 50 = 120.
    EXPECT_EQ(TilinAlkusaldo(istunto(), QStringLiteral("1910")), 120.0);
    EXPECT_EQ(TilinAlkusaldo(istunto(), QStringLiteral("3000")), -50.0);
    EXPECT_EQ(TilinAlkusaldo(istunto(), QStringLiteral("9999")), 0.0);  // not the first account's balance
}

TEST_F(DkTesti, TahdetTyhjiinPuoliin)
{
    // An empty side, a zero, question marks and plain text all count as no account and are
    // starred; 1910 is kept.
    const char* puolet[][2] = {{"", "1910"}, {"0", "****"}, {"????", "abc"}};
    for (auto& p : puolet) LisaaRivi(istunto(), Rivi(1, "", p[0], p[1], 1.0));
    // Neither side is given, so both are NULL, and they must stay NULL.
    db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero) VALUES (2)"));
    // A table with the same column names that is not a journal: the run over the whole period must
    // leave it alone.
    db().Suorita(QStringLiteral("CREATE TABLE muu (Debet TEXT, Kredit TEXT)"));
    db().Suorita(QStringLiteral("INSERT INTO muu VALUES ('', '')"));
    TaydennaTahdetKokoTilikauteen(istunto());
    const auto r = db().Rivit(QStringLiteral("SELECT Debet, Kredit FROM pvk01_tammikuu ORDER BY Rivijarjestys"));
    // The journal's own first row, the three cases and the row without sides.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[0][0].isNull());  // the journal's first row: no sides at all
    EXPECT_EQ(r[1][0].toString() + "|" + r[1][1].toString(), QStringLiteral("****|1910"));
    EXPECT_EQ(r[2][0].toString() + "|" + r[2][1].toString(), QStringLiteral("****|****"));
    EXPECT_EQ(r[3][0].toString() + "|" + r[3][1].toString(), QStringLiteral("****|****"));
    EXPECT_TRUE(r[4][1].isNull());
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT Debet FROM muu")).toString(), QString());
}

TEST_F(DkTesti, TahdetTahanPaivakirjaanJaPuuttuvaPuoliVastaToisellaKerralla)
{
    // Debet, Kredit, Tositelaji before; Debet, Kredit, Tositelaji after one run.
    struct Tapaus {
        QVariant debet, kredit, laji;
        const char *debetJalkeen, *kreditJalkeen, *lajiJalkeen;
    } tapaukset[] = {
        {"", "1910", "", "****", "1910", ""},
        {" 1910 ", "????", "  M", "1910", "****", "M"},
        {"0000", "1910 x", "K ", "****", "1910 x", "K"},
        {"Kassa", "****", QVariant(), "****", "****", ""},
        {QVariant(), "3000", "", "", "3000", ""},  // a missing side: no star on the first run
    };
    // Removes the row the journal was created with, so that result row i belongs to case i.
    db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
    for (const Tapaus& t : tapaukset)
        db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Debet, Kredit, Tositelaji, Summa) "
                                    "VALUES (1, ?, ?, ?, 1)"),
                     {t.debet, t.kredit, t.laji});
    const QString kysely = QStringLiteral("SELECT Debet, Kredit, Tositelaji FROM pvk01_tammikuu ORDER BY Rivijarjestys");
    TaydennaTahdetTahanPaivakirjaan(istunto());
    auto r = db().Rivit(kysely);
    ASSERT_EQ(r.size(), std::size(tapaukset));
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        // After one run no side or type is NULL; a missing one has become empty text.
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(r[i][k].isNull());
        EXPECT_EQ(r[i][0].toString(), QString::fromUtf8(tapaukset[i].debetJalkeen));
        EXPECT_EQ(r[i][1].toString(), QString::fromUtf8(tapaukset[i].kreditJalkeen));
        EXPECT_EQ(r[i][2].toString(), QString::fromUtf8(tapaukset[i].lajiJalkeen));
    }
    // The second run stars the side that was missing and changes nothing else.
    TaydennaTahdetTahanPaivakirjaan(istunto());
    const auto toinen = db().Rivit(kysely);
    // The expected second result is the first one with a single change. The missing debit became
    // empty text on the first run, and empty text is what gets the stars.
    r.back()[0] = QStringLiteral("****");
    EXPECT_EQ(toinen, r);
}

}  // namespace
