/*
 * Checks the saving and reading of a company's basic details, their clipboard text, the acceptance
 * of the details kept in the accounting database, and two routines that trim spaces in that
 * database. Most tests build a temporary set of books with TestiKirjanpito and compare results
 * with files, table rows or the program's globals. The routines under test open the database
 * themselves by its path, so a test that has changed it through k.db() calls suljeDb first and
 * asks for k.db() again afterwards.
 */
#include "common/globals.h"
#include "company/omattiedot.h"
#include "company/perustiedot.h"
#include "company/tietokantatyokalut.h"
#include "company/yritystaulukko.h"
#include "kirjanpito.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/tekstitiedosto.h"
#include "skripti.h"
#include "common/pulmavahti.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Perustiedot, MonirivinenTallentuuYhdelleRivilleJaPalaaSamanaOletuksineen)
{
    TestiKirjanpito k;
    Perustiedot p;
    p.tieto[0] = QStringLiteral("Esimerkki Oy");
    p.tieto[5] = QStringLiteral("09 123 456");
    p.multi[2] = QStringLiteral("Puheenjohtaja A\r\nJäsen B\r\nJäsen C");
    TallennaPerustiedot(gYritysKansio, p);
    const QStringList rivit = LueRivit(PerusTiedosto(gYritysKansio));
    EXPECT_EQ(rivit.size(), 26);
    // The single-line fields take rows 0 to 19, so multi-line field 2 is on row 20 + 2 = 22. Each
    // line break inside it is stored as the pair U+00FE U+00FF, which keeps the value on one row
    // and lets reading turn it back into line breaks.
    EXPECT_EQ(rivit[22], QStringLiteral("txtMultiTieto(2) = Puheenjohtaja A\u00fe\u00ffJäsen B\u00fe\u00ffJäsen C"));
    // An empty field still gets its row. The default is applied on reading and not written: field
    // 19 is empty in the file but reads back as field 5.
    EXPECT_EQ(rivit[19], QStringLiteral("txtTieto(19) ="));
    const Perustiedot luettu = LuePerustiedot(gYritysKansio);
    EXPECT_EQ(luettu.multi[2], p.multi[2]);
    EXPECT_EQ(luettu.tieto[19], QStringLiteral("09 123 456"));  // defaults to the telephone
    gYrityksenNimi = QStringLiteral("Globaali");
    // Field 13 is empty at this point, so the name comes from the global. Once field 13 has been
    // saved with a text, that text takes precedence.
    EXPECT_EQ(YrNimiRuudulla(), QStringLiteral("Globaali"));
    p.tieto[13] = QStringLiteral("Ruutunimi");
    TallennaPerustiedot(gYritysKansio, p);
    EXPECT_EQ(YrNimiRuudulla(), QStringLiteral("Ruutunimi"));
}

TEST(Perustiedot, LeikepoydanTekstiVastaaOdotettua)
{
    Perustiedot p;
    // Each field gets its own number as text, so two fields swapped in the output would show in
    // the comparison with the expected file.
    for (int i = 0; i < kPerusKenttia; ++i)
        p.tieto[i] = QStringLiteral("k%1").arg(i);
    p.multi[0] = QStringLiteral("Ohjelmistot\r\nKoulutus");
    p.multi[4] = QStringLiteral("Yksi rivi");
    const QList<ViiteRivi> viitteet{{QStringLiteral("2024"), QStringLiteral("111")},
                                    {QStringLiteral("2025"), QStringLiteral("222")}};
    EXPECT_EQ(PerustiedotTekstina(p, viitteet).toUtf8(), LueTavut(QStringLiteral("perustiedot_leikepoyta.txt")));
    // With no reference numbers the heading for them is left out as well.
    EXPECT_FALSE(PerustiedotTekstina(p, {}).contains(QStringLiteral("ALV-maksun viitenumero")));
}

TEST(OmatTiedot, KolmeTorjuntaaYksiRiviJaEpaonnistunutTallennusEiMuutaTilaa)
{
    TestiKirjanpito k;
    const QString runko = k.polku(QStringLiteral("TESTI/runko.wtr"));
    KirjoitaTeksti(runko, QStringLiteral("x"));
    QStringList otsikot;
    AsetaToiminto(QStringLiteral("AsetaPaaikkunanOtsikko"), [&](const QString& o) { otsikot << o; });
    gYritysTaulukko.clear();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Anna yritykselle nimi"));
        ui->Vastaa(vbOK, QStringLiteral("Anna tilikaudelle nimi"));
        ui->Vastaa(vbOK, QStringLiteral("ei löydy"));
        // The result codes tell the refusals apart: 1 for the company name, where asterisks
        // between spaces count as no name, 2 for a blank period name, and 3 for a frame file that
        // does not exist, here the real path with an "x" added.
        EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta, {QStringLiteral(" **** "), QStringLiteral("2026"), runko, {}}), 1);
        EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta, {QStringLiteral("Oy"), QStringLiteral("  "), runko, {}}), 2);
        EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta,
                                    {QStringLiteral("Oy"), QStringLiteral("2026"), runko + QStringLiteral("x"), {}}),
                  3);
    }
    EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta, {QStringLiteral("Eka Oy"), QStringLiteral("2026"), runko, {}}), 0);
    EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta,
                                {QStringLiteral("Toka Oy"), QStringLiteral("2026"), runko, QStringLiteral("EURO")}),
              0);
    // The second save replaces the first, so the table and the list both hold one entry. Two
    // titles were set for five calls, so the three refused ones left the title alone; the currency
    // is added in brackets only when one is given.
    int rivit = 0;
    EXPECT_EQ(LueOmatTiedot(gTilikausiTietokanta, &rivit).yrityksenNimi, QStringLiteral("Toka Oy"));
    EXPECT_EQ(rivit, 1);
    EXPECT_EQ(gYritysTaulukko.size(), 1);
    ASSERT_EQ(otsikot.size(), 2);
    EXPECT_TRUE(otsikot[0].endsWith(QStringLiteral("Eka Oy - 2026")));
    EXPECT_TRUE(otsikot[1].endsWith(QStringLiteral("Toka Oy - 2026 (EURO)")));

    // A save that fails (the table is gone) leaves the globals and the list as they were.
    k.db().PoistaTaulu(QStringLiteral("OmatTiedot"));
    k.suljeDb();
    {
        PulmaVahti vahti;
        EXPECT_EQ(HyvaksyOmatTiedot(gTilikausiTietokanta, {QStringLiteral("Kolmas"), QStringLiteral("2027"), runko, {}}),
                  5);
    }
    EXPECT_EQ(gYrityksenNimi, QStringLiteral("Toka Oy"));
    EXPECT_EQ(gRahayksikko, QStringLiteral("EURO"));
    EXPECT_EQ(gYritysTaulukko.first().yrityksenNimi, QStringLiteral("Toka Oy"));
    EXPECT_EQ(otsikot.size(), 2);
    // The registered function refers to the local list of titles, so it has to be removed before
    // the test ends and that list is destroyed.
    PoistaToiminto(QStringLiteral("AsetaPaaikkunanOtsikko"));
}

TEST(Tietokantatyokalut, TrimmausOnKaikkiTaiEiMitaan)
{
    TestiKirjanpito k;
    Tietokanta& db = k.db();
    const std::vector<Kentta> kentat{{QStringLiteral("Debet"), Kenttatyyppi::Teksti, 8},
                                     {QStringLiteral("Kredit"), Kenttatyyppi::Teksti, 8},
                                     {QStringLiteral("Kustannuspaikka"), Kenttatyyppi::Teksti, 10}};
    // The table name has a space, quotes and letters outside ASCII, so the routines work only if
    // they quote the names they find.
    const QString pvk = QStringLiteral("pvk01_heinä-elo \"kuu\"");
    db.LuoTaulu(pvk, kentat, true);
    db.Suorita(QStringLiteral("INSERT INTO %1 (Debet, Kredit, Kustannuspaikka) VALUES "
                              "(' 1910 ', NULL, NULL), ('3000', '1910', ' A ')").arg(Lainaa(pvk)));
    db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero) VALUES (' 1910')"));
    k.suljeDb();
    EXPECT_TRUE(PoistaValitTilinumeroista(k.tietokantaPolku()));
    EXPECT_TRUE(PoistaValitKustannuspaikasta(k.tietokantaPolku()));
    const auto rivit = k.db().Rivit(QStringLiteral("SELECT Debet, Kredit, Kustannuspaikka FROM %1").arg(Lainaa(pvk)));
    EXPECT_EQ(rivit[0][0].toString(), QStringLiteral("1910"));
    EXPECT_EQ(rivit[0][1].toString(), QString(""));
    // A NULL also reads as an empty string, so only isNull tells them apart. Trimming account
    // numbers turns the NULL in Kredit into an empty string, while trimming cost centres leaves a
    // NULL as it is.
    EXPECT_FALSE(rivit[0][1].isNull());
    EXPECT_TRUE(rivit[0][2].isNull());
    EXPECT_EQ(rivit[1][2].toString(), QStringLiteral("A"));
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT Tilinumero FROM Tilikartta")).toString(), QStringLiteral("1910"));

    // Without Tilikartta the journals stay untouched too.
    k.db().Suorita(QStringLiteral("UPDATE %1 SET Debet = ' 5 '").arg(Lainaa(pvk)));
    k.db().PoistaTaulu(QStringLiteral("Tilikartta"));
    k.suljeDb();
    EXPECT_FALSE(PoistaValitTilinumeroista(k.tietokantaPolku()));
    // The value keeps its spaces although the journal itself could have been trimmed: a failure on
    // one table leaves the others unchanged.
    EXPECT_EQ(k.db().Arvo(QStringLiteral("SELECT Debet FROM %1").arg(Lainaa(pvk))).toString(), QStringLiteral(" 5 "));
}
