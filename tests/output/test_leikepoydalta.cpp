/*
 * Checks the pasting of tab-separated text into database tables. The text is either given straight
 * to LiitaTekstiTietueeseen or put on the clipboard first, from where the se_RsLeikepoydalta
 * functions take it and may ask the user something. Answers are scripted, so the script object has
 * to exist before the call that asks. The outcome is read back from the table and compared as
 * joined texts. Each test creates its own ledger and tables.
 */
#include "common/globals.h"
#include "common/pulmavahti.h"
#include "output/leikepoyta.h"
#include "output/leikepoydalta.h"
#include "platform/system/jarjestelma.h"
#include "kirjanpito.h"
#include "paivakirjankentat.h"
#include "skripti.h"

#include <gtest/gtest.h>

namespace {

// Second argument of se_RsLeikepoydalta that selects the journal mode: with it the voucher number
// is asked, without it the question is whether to append to the table.
const QString kMerkki = QStringLiteral("päiväkirjaanliittämistilanne");

// Every row of a table as the texts of its fields joined by "|" (Null as "-").
QStringList Rivit(Tietokanta& db, const QString& taulu)
{
    QStringList tulos;
    // A snapshot of its own, so the result shows what the database holds and not the state of the
    // recordset the test pasted through. An empty text leaves nothing between the bars and Null
    // gives "-", so expected rows tell the two apart.
    Tietue rs(db, taulu, TietueTyyppi::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int i = 0; i < rs.KenttienMaara(); ++i)
            r << (rs.Arvo(i).isNull() ? QStringLiteral("-") : ArvoTekstiksi(rs.Arvo(i)));
        tulos << r.join(QLatin1Char('|'));
    }
    return tulos;
}

void LuoSekalainen(Tietokanta& db)
{
    // One field of each type the scan converts. The text field holds 5 characters, so that
    // "abcdefgh" comes back as "abcde". The table also has the column Rivijarjestys, which the
    // expected rows do not show.
    db.LuoTaulu(QStringLiteral("Sekalainen"),
                {{QStringLiteral("Teksti"), Kenttatyyppi::Teksti, 5},
                 {QStringLiteral("Luku"), Kenttatyyppi::Double, 0},
                 {QStringLiteral("Kokonainen"), Kenttatyyppi::Long, 0},
                 {QStringLiteral("Pvm"), Kenttatyyppi::Paivays, 0}},
                true);
}

}  // namespace

// The scan over a given text, one case per rule.
TEST(Leikepoydalta, TekstiTietueiksi)
{
    struct Tapaus {
        const char* nimi;
        QString teksti;
        QStringList odotettu;
    };
    // Fields missing from a short row stay Null, and columns beyond the fourth are dropped. A line
    // end closes a row, so after "b\t2" the first CR LF ends that row and the second makes one
    // more, whose text field is empty and the rest Null. The same "1 234,56" gives 1234,56 as
    // Double but 1234 as Long, and a date that does not exist gives Null.
    const Tapaus tapaukset[] = {
        {"ilman rivinvaihtoa yksi tietue", QStringLiteral("abc\t1,5"), {QStringLiteral("abc|1,5|-|-")}},
        {"lyhyt ja pitkä rivi", QStringLiteral("a\r\nb\t2\t3\t1.1.2024\tylimääräinen"),
         {QStringLiteral("a|-|-|-"), QStringLiteral("b|2|3|1.1.2024")}},
        {"kaksi loppurivinvaihtoa lisää tyhjän", QStringLiteral("a\t1\r\nb\t2\r\n\r\n"),
         {QStringLiteral("a|1|-|-"), QStringLiteral("b|2|-|-"), QStringLiteral("|-|-|-")}},
        {"ryhmitelty luku", QStringLiteral("x\t1 234,56\t1 234,56"), {QStringLiteral("x|1234,56|1234|-")}},
        {"ei päivämäärä jää tyhjäksi", QStringLiteral("x\t0\t0\t31.2.2024"), {QStringLiteral("x|0|0|-")}},
        {"teksti katkaistaan", QStringLiteral("abcdefgh"), {QStringLiteral("abcde|-|-|-")}},
        {"yksinäinen CR ja LF pudotetaan", QStringLiteral("a\rb\nc\t1"), {QStringLiteral("abc|1|-|-")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new ledger for each case, as the paste appends and rows of an earlier case would
        // otherwise show up in the next result.
        TestiKirjanpito kp;
        LuoSekalainen(kp.db());
        Tietue rs(kp.db(), QStringLiteral("Sekalainen"));
        LiitaTekstiTietueeseen(rs, t.teksti, Liitostapa::Jatkeeksi, false);
        EXPECT_EQ(Rivit(kp.db(), QStringLiteral("Sekalainen")), t.odotettu);
    }
}

TEST(Leikepoydalta, PaivakirjanKymmenenKenttaaJaOtsikkorivi)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
    Tietue rs(kp.db(), QStringLiteral("pvk01_tammi"));
    // The flag is global, so it is set back to 0 after the paste; left on, it would reach the
    // tests run later in the same process.
    gPvkTuontiKaynnissa = -1;
    // The first data row has twelve columns, but the paste stops after ten: "X" stands eleventh
    // and the table's eleventh field still reads Null. Empty columns between TABs are stored as
    // empty texts. The last argument of the call, true, leaves out the title row.
    const QString teksti = QStringLiteral(
        "Tositenumero\tPaivamaara\r\n"
        "5\t1.1.2024\tM\t\t\tOsto\t\t1910\t3000\t12,50\tX\textra\r\n"
        "6\t2.1.2024\tM\t\t\tMyynti\t\t1910\t3000\t7\r\n");
    LiitaTekstiTietueeseen(rs, teksti, Liitostapa::Jatkeeksi, true);
    gPvkTuontiKaynnissa = 0;
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("pvk01_tammi")),
              (QStringList{QStringLiteral("5|1.1.2024|M|||Osto||1910|3000|12,5|-"),
                           QStringLiteral("6|2.1.2024|M|||Myynti||1910|3000|7|-")}));
}

// Journal mode without a voucher number in the first row: one question
// answers every row; a cancelled answer is asked again before the next row.
TEST(Leikepoydalta, PaivakirjatilaKysyyTositenumeron)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
    Tietue rs(kp.db(), QStringLiteral("pvk01_tammi"));
    {
        SkriptatutVastaukset ui;
        // The 0 in the first row counts as no voucher number. The answer 7 then goes to both rows,
        // also over the 12 the second row brings with it.
        ui->Syota(QStringLiteral("7"), QStringLiteral("Mikä tositenumero"));
        AsetaLeikepoytaTeksti(QStringLiteral("0\t1.1.2024\r\n12\t2.1.2024\r\n"));
        EXPECT_TRUE(se_RsLeikepoydalta(rs, kMerkki));
    }
    {
        SkriptatutVastaukset ui;
        // The row whose question is cancelled is still added, with number 0, and the paste goes
        // on. The second answer, 8, covers the two rows left, so three rows take two questions.
        ui->PeruSyote(QStringLiteral("Mikä tositenumero")).Syota(QStringLiteral("8"), QStringLiteral("Mikä tositenumero"));
        AsetaLeikepoytaTeksti(QStringLiteral("\t3.1.2024\r\n\t4.1.2024\r\n\t5.1.2024"));
        EXPECT_TRUE(se_RsLeikepoydalta(rs, kMerkki));
    }
    QStringList numerot;
    for (const QString& r : Rivit(kp.db(), QStringLiteral("pvk01_tammi"))) numerot << r.section(QLatin1Char('|'), 0, 1);
    EXPECT_EQ(numerot, (QStringList{QStringLiteral("7|1.1.2024"), QStringLiteral("7|2.1.2024"),
                                    QStringLiteral("0|3.1.2024"), QStringLiteral("8|4.1.2024"),
                                    QStringLiteral("8|5.1.2024")}));
}

// Overwriting past the last record fails at stage 8 and keeps nothing of the paste.
TEST(Leikepoydalta, PaallekirjoitusYliLopunPerutaanKokonaan)
{
    TestiKirjanpito kp;
    LuoSekalainen(kp.db());
    kp.db().Suorita(QStringLiteral("INSERT INTO Sekalainen (Teksti, Rivijarjestys) VALUES ('a', 1024), ('b', 2048)"));
    const QStringList ennen = Rivit(kp.db(), QStringLiteral("Sekalainen"));
    Tietue rs(kp.db(), QStringLiteral("Sekalainen"));
    // Three rows over two records: the first two could be written, the third has no record to go
    // to. That makes the later comparison with the rows read beforehand a check that two finished
    // overwrites are taken back.
    AsetaLeikepoytaTeksti(QStringLiteral("1\t1\r\n2\t2\r\n3\t3"));
    PulmaVahti vahti;
    SkriptatutVastaukset ui;
    EXPECT_FALSE(se_RsLeikepoydaltaPaallekirjoittaen(rs));
    ASSERT_EQ(vahti.naytot.size(), 1);
    // The stage may be in either text of the shown error, so both are searched.
    EXPECT_TRUE(vahti.naytot[0].vaihe.contains(QStringLiteral("Rivillä:8")) ||
                vahti.naytot[0].pulma.contains(QStringLiteral("Rivillä:8")))
        << vahti.naytot[0].pulma.toStdString() << " / " << vahti.naytot[0].vaihe.toStdString();
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("rivillä 3")));
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("Sekalainen")), ennen);
    EXPECT_EQ(rs.RecordCount(), 2);
}

// The chart form keeps every row of a long text and its last row without a line end.
TEST(Leikepoydalta, KortistoonPitkaTekstiJaViimeinenRivi)
{
    TestiKirjanpito kp;
    kp.db().LuoTaulu(QStringLiteral("Tilit"),
                     {{QStringLiteral("Id"), Kenttatyyppi::Long, 0, true},
                      {QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 8},
                      {QStringLiteral("Nimi"), Kenttatyyppi::Teksti, 40}});
    QString teksti;
    int n = 0;
    // Each row is 40 characters with its CR LF, so the loop ends at exactly 40 000 after 1000
    // rows, numbered 1000 to 1999. With the closing row 9999 the table must hold n + 1 = 1001
    // records.
    while (teksti.size() < 40000) {
        teksti += QStringLiteral("%1\tTili numero %1 pitkällä nimellä\r\n").arg(1000 + n);
        ++n;
    }
    teksti += QStringLiteral("9999\tViimeinen");
    AsetaLeikepoytaTeksti(teksti);
    Tietue rs(kp.db(), QStringLiteral("Tilit"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("kortiston jatkeeksi"));
    EXPECT_TRUE(se_RsLeikepoydaltaKortistoon(rs));
    EXPECT_EQ(rs.RecordCount(), n + 1);
    rs.MoveLast();
    EXPECT_EQ(rs.Arvo(QStringLiteral("Tilinumero")).toString(), QStringLiteral("9999"));
    EXPECT_EQ(rs.Arvo(QStringLiteral("Nimi")).toString(), QStringLiteral("Viimeinen"));
    rs.MoveFirst();
    EXPECT_EQ(rs.Arvo(QStringLiteral("Id")).toLongLong(), 1);  // the counter is the engine's
    EXPECT_EQ(rs.Arvo(QStringLiteral("Tilinumero")).toString(), QStringLiteral("1000"));
}

TEST(Leikepoydalta, KieltavaVastausEiMuutaMitaan)
{
    TestiKirjanpito kp;
    LuoSekalainen(kp.db());
    Tietue rs(kp.db(), QStringLiteral("Sekalainen"));
    AsetaLeikepoytaTeksti(QStringLiteral("a"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("kortiston jatkeeksi"));
    EXPECT_FALSE(se_RsLeikepoydalta(rs));
    EXPECT_EQ(rs.RecordCount(), 0);
}

// A copy to the clipboard pasted into an empty copy of the table gives the
// same rows, line breaks and TABs of texts as blanks.
TEST(Leikepoydalta, EdestakainenKopio)
{
    TestiKirjanpito kp;
    const std::vector<Kentta> kentat = {{QStringLiteral("Selite"), Kenttatyyppi::Teksti, 40},
                                        {QStringLiteral("Summa"), Kenttatyyppi::Double, 0},
                                        {QStringLiteral("Muistio"), Kenttatyyppi::Muistio, 0}};
    kp.db().LuoTaulu(QStringLiteral("Lahde"), kentat, true);
    kp.db().LuoTaulu(QStringLiteral("Kohde"), kentat, true);
    // The line break and the TAB are built with char(), and each character becomes one blank: two
    // for CR LF, one for TAB. No value is Null, because a Null is copied as an empty field and a
    // text field would take that back as an empty text.
    kp.db().Suorita(QStringLiteral("INSERT INTO Lahde (Selite, Summa, Muistio) VALUES "
                                   "('rivi' || char(13) || char(10) || 'kaksi', 1234.5, 'a' || char(9) || 'b'), "
                                   "('', -2.25, 'x'), ('c', 0, 'y')"));
    Tietue lahde(kp.db(), QStringLiteral("Lahde"));
    se_RsLeikepoydalle(lahde, true);
    Tietue kohde(kp.db(), QStringLiteral("Kohde"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes);
    EXPECT_TRUE(se_RsLeikepoydalta(kohde));
    EXPECT_EQ(Rivit(kp.db(), QStringLiteral("Kohde")),
              (QStringList{QStringLiteral("rivi  kaksi|1234,5|a b"), QStringLiteral("|-2,25|x"),
                           QStringLiteral("c|0|y")}));
}
