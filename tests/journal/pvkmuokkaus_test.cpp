// Bulk changes of the open journal: row order, values and month columns.
#include "pvk_apu.h"

#include "journal/pvkmuokkaus.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"

using namespace pvkmuokkaus;

namespace {

class PvkMuokkausTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1700", "1910", "3000", "4000"});
        taulu = UusiPvk(QStringLiteral("tammikuu"));
        // A new journal has its first row; start from a known one.
        db().Suorita(QStringLiteral("DELETE FROM pvk01_tammikuu"));
    }
    // Appends rows through the row commit (balances kept).
    void Lisaa(std::initializer_list<PvkRivi> rivit)
    {
        for (const PvkRivi& r : rivit) LisaaRivi(istunto(), r);
    }
    // Column `kentta` of every row in stored order, as text.
    QStringList Sarake(int kentta)
    {
        QStringList l;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT %1 FROM pvk01_tammikuu ORDER BY Rivijarjestys")
                                            .arg(Lainaa(PvkKenttaNimet()[kentta]))))
            l << (r[0].isNull() ? QStringLiteral("-") : r[0].toString());
        return l;
    }
    // The month columns equal a recompute from the rows.
    void TarkistaSaldot()
    {
        const auto ennen = Saldot();
        {
            Tapahtuma t(db());
            saldopaivitys::LaskeKaikki(db());
            t.Vahvista();
        }
        EXPECT_EQ(Saldot(), ennen);
    }
    // The order survives a reopen and a compaction.
    void TarkistaJarjestysSailyy()
    {
        const QStringList ennen = Sarake(kSelite1);
        PvkTesti::TearDown();  // a fresh session reads from disk
        db().Tiivista();
        paivakirjat::Avaa(istunto(), taulu);
        EXPECT_EQ(Sarake(kSelite1), ennen);
    }
    QString taulu;
};

TEST_F(PvkMuokkausTesti, LisattavienMaaranTulkinta)
{
    const struct {
        const char* vastaus;
        int maara;
    } tapaukset[] = {{"0", 0}, {"abc", 0}, {"", 0}, {"2.7", 3}, {"2,7", 2}, {"2.5", 2}, {"3.5", 4}, {"0.9", 0}, {"-2", 0}, {" 4", 4}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vastaus);
        EXPECT_EQ(LisattavienMaara(QString::fromUtf8(t.vastaus)), t.maara);
    }
}

TEST_F(PvkMuokkausTesti, RivitLisataanKohdalleMallirivinTiedoin)
{
    Lisaa({Rivi(10, "M", "1910", "3000", 100.0, "a"), Rivi(12, "M", "1910", "****", 50.0, "b"),
           Rivi(12, "M", "****", "3000", 50.0, "c")});
    // One before the first row takes the first row's number, type and date.
    const auto k = Avaimet(istunto());
    qint64 eka = LisaaRivit(istunto(), k[0], 1, false);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"-", "a", "b", "c"}));
    EXPECT_EQ(Sarake(kTositenumero), (QStringList{"10", "10", "12", "12"}));
    EXPECT_EQ(eka, Avaimet(istunto())[0]);
    // Three after the last.
    LisaaRivit(istunto(), Avaimet(istunto()).back(), 3, true);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"-", "a", "b", "c", "-", "-", "-"}));
    EXPECT_EQ(Sarake(kTositenumero).mid(4), (QStringList{"12", "12", "12"}));
    // Two before the mid-voucher row "c" take the number of the row above.
    const qint64 c = Avaimet(istunto())[3];
    eka = LisaaRivit(istunto(), c, 2, false);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"-", "a", "b", "-", "-", "c", "-", "-", "-"}));
    EXPECT_EQ(eka, Avaimet(istunto())[3]);
    EXPECT_EQ(TositteenAlku(istunto(), eka), Avaimet(istunto())[2]);  // the voucher starts at "b"
    EXPECT_EQ(Sarake(kPaivamaara)[3], QStringLiteral("1.1.2026"));
    EXPECT_EQ(LisaaRivit(istunto(), c, 0, false), -1);
    TarkistaSaldot();
    TarkistaJarjestysSailyy();
}

TEST_F(PvkMuokkausTesti, TositteenPoistoYhdessaTapahtumassa)
{
    Lisaa({Rivi(1, "", "1910", "3000", 10.0, "a"), Rivi(2, "", "1910", "****", 20.0, "b"),
           Rivi(3, "", "1700", "3000", 5.0, "x"), Rivi(2, "", "****", "3000", 20.0, "c"),
           Rivi(2, "K", "4000", "1910", 7.0, "k")});
    const auto k = Avaimet(istunto());
    const auto tosite = TositteenRivit(istunto(), k[1]);
    ASSERT_EQ(tosite.size(), 2u);  // type K is another voucher

    // A failure at the second row leaves every row and column as it was.
    const auto saldotEnnen = Saldot();
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER este BEFORE DELETE ON pvk01_tammikuu WHEN old.Selite1 = 'c' "
                                "BEGIN SELECT RAISE(ABORT, 'este'); END"));
    EXPECT_THROW(PoistaRivit(istunto(), tosite), Virhe);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"a", "b", "x", "c", "k"}));
    EXPECT_EQ(Saldot(), saldotEnnen);
    db().Suorita(QStringLiteral("DROP TRIGGER este"));

    PoistaRivit(istunto(), tosite);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"a", "x", "k"}));
    TarkistaSaldot();

    // The rest from the second row; then clearing.
    PoistaRivit(istunto(), RivitAlkaen(istunto(), Avaimet(istunto())[1]));
    EXPECT_EQ(Sarake(kSelite1), QStringList{"a"});
    TarkistaSaldot();
}

TEST_F(PvkMuokkausTesti, TyhjennysJattaaYhdenRivinJaNollaaParin)
{
    for (int i = 0; i < 40; ++i) {
        PvkRivi r = Rivi(i + 1, "", "1910", "3000", 10.0 + i);
        r[kPaivamaara] = i == 0 ? QStringLiteral("3.1.2026") : QStringLiteral("9.1.2026");
        LisaaRivi(istunto(), r);
    }
    ASSERT_NE(Saldo("1910", "01_debet"), 0.0);
    Tyhjenna(istunto(), 7);
    EXPECT_EQ(Sarake(kTositenumero), QStringList{"7"});
    EXPECT_EQ(Sarake(kPaivamaara), QStringList{"3.1.2026"});
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);
    EXPECT_EQ(Saldo("3000", "01_kredit"), 0.0);
    TarkistaSaldot();
}

TEST_F(PvkMuokkausTesti, PyoristysPuoliSenttiaYlospainJokaisessaPaivakirjassa)
{
    Lisaa({Rivi(1, "", "1910", "3000", 1.0), Rivi(2, "", "1910", "3000", 1.0)});
    UusiPvk(QStringLiteral("helmikuu"));
    db().Suorita(QStringLiteral("DELETE FROM pvk02_helmikuu"));
    LisaaRivi(istunto(), Rivi(3, "", "1910", "3000", 1.0));
    // Values the row commit would not store, as an import could leave them.
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Summa = CASE Tositenumero WHEN 1 THEN 0.125 ELSE -0.125 END"));
    db().Suorita(QStringLiteral("UPDATE pvk02_helmikuu SET Summa = 2.675"));
    PyoristaKaikki(istunto());
    auto summat = [&](const char* t) {
        QList<double> l;
        for (const auto& r : db().Rivit(QStringLiteral("SELECT Summa FROM %1 ORDER BY Rivijarjestys").arg(QString::fromLatin1(t))))
            l << r[0].toDouble();
        return l;
    };
    EXPECT_EQ(summat("pvk01_tammikuu"), (QList<double>{0.13, -0.12}));
    EXPECT_EQ(summat("pvk02_helmikuu"), QList<double>{2.68});
    EXPECT_DOUBLE_EQ(Saldo("1910", "01_debet"), 0.01);
    TarkistaSaldot();
}

TEST_F(PvkMuokkausTesti, JarjestysPaivamaaranMukaanJaVirheellisetPaivat)
{
    auto r = [](int nro, const char* laji, const char* pvm, const char* sel) {
        PvkRivi x = Rivi(nro, QString::fromLatin1(laji), "1910", "3000", 1.0, QString::fromLatin1(sel));
        x[kPaivamaara] = QString::fromLatin1(pvm);
        return x;
    };
    Lisaa({r(5, "", "3.2.2026", "a"), r(2, "M", "1.2.2026", "b"), r(2, "", "1.2.2026", "c"), r(1, "", "10.1.2026", "d"),
           r(2, "", "1.2.2026", "e")});
    EXPECT_TRUE(Jarjesta(istunto(), {QStringLiteral("Paivamaara"), false}).isEmpty());
    // By date, then number, then type; equal rows keep their order.
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"d", "c", "e", "b", "a"}));
    Jarjesta(istunto(), {QStringLiteral("Selite1"), true});
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"e", "d", "c", "b", "a"}));
    TarkistaJarjestysSailyy();

    // An invalid date leaves the journal as it was and is listed.
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Paivamaara = '31.2.2024' WHERE Selite1 = 'c'"));
    const QStringList v = Jarjesta(istunto(), {QStringLiteral("Paivamaara"), false});
    EXPECT_EQ(v, QStringList{"Tosite 2, päivämäärä 31.2.2024"});
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"e", "d", "c", "b", "a"}));
    EXPECT_THROW(Jarjesta(istunto(), {QStringLiteral("Summa; DROP TABLE x"), false}), Virhe);
}

TEST_F(PvkMuokkausTesti, UudelleennumerointiJaEtsinta)
{
    auto r = [](QVariant nro, const char* laji) { return Rivi(nro, QString::fromLatin1(laji), "1910", "3000", 1.0); };
    // 5, 6, 7 of M; 6 interrupted by 7; a K row between; an empty type.
    Lisaa({r(5, "M"), r(6, "M"), r(6, "M"), r(7, "M"), r(6, "K"), r(6, "M"), r(6, ""), r(6, "")});
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Tositelaji = NULL WHERE Rivijarjestys = "
                                "(SELECT MAX(Rivijarjestys) FROM pvk01_tammikuu)"));
    EXPECT_EQ(NumeroiAlkaen(istunto(), 6, QStringLiteral("M"), 20), 4);
    EXPECT_EQ(Sarake(kTositenumero), (QStringList{"5", "20", "20", "21", "6", "22", "6", "6"}));
    // One voucher with an empty type: empty and Null rows, not typed ones.
    EXPECT_EQ(NumeroiYksi(istunto(), 6, QString(), 30), 2);
    EXPECT_EQ(Sarake(kTositenumero), (QStringList{"5", "20", "20", "21", "6", "22", "30", "30"}));
    EXPECT_EQ(NumeroiAlkaen(istunto(), 99, QStringLiteral("M"), 1), 0);

    const auto k = Avaimet(istunto());
    EXPECT_EQ(EtsiTosite(istunto(), 6, QString()), k[4]);
    EXPECT_EQ(EtsiTosite(istunto(), 20, QStringLiteral("M")), k[1]);
    EXPECT_EQ(EtsiTosite(istunto(), 20, QStringLiteral("K")), -1);
    EXPECT_EQ(EtsiTosite(istunto(), 99, QString()), -1);
}

// Renumbering with the empty type (empty and Null alike): rows above the
// chosen voucher keep their numbers; a row without a number counts as -1, so
// it starts a voucher of its own, and a row numbered -1 after it does not.
TEST_F(PvkMuokkausTesti, UudelleennumerointiNumerottomatRivitJaTyhjaLaji)
{
    auto r = [](QVariant nro, const char* laji) { return Rivi(nro, QString::fromLatin1(laji), "1910", "3000", 1.0); };
    Lisaa({r(4, ""), r(6, ""), r(QVariant(), ""), r(-1, ""), r(6, "M"), r(6, ""), r(9, "K")});
    db().Suorita(QStringLiteral("UPDATE pvk01_tammikuu SET Tositelaji = NULL WHERE Tositenumero = -1"));
    EXPECT_EQ(NumeroiAlkaen(istunto(), 6, QString(), 10), 4);
    EXPECT_EQ(Sarake(kTositenumero), (QStringList{"4", "10", "11", "11", "6", "12", "9"}));
}

// The renumbering tells its rows done of all as it goes; a stop in the middle
// takes every row back, so every number is as it was, and the journal takes
// a full renumbering afterwards.
TEST_F(PvkMuokkausTesti, UudelleennumeroinninKeskeytysJattaaNumerotEnnalleen)
{
    db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Tositelaji, Debet, Kredit, Summa) "
                                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                                "SELECT i / 2 + 1, '', '1910', '3000', 1 FROM n"));
    const QStringList ennen = Sarake(kTositenumero);
    std::vector<std::pair<qint64, qint64>> ilmoitetut;
    try {
        NumeroiAlkaen(istunto(), 1, QString(), 100, [&](qint64 tehty, qint64 kaikki) {
            ilmoitetut.emplace_back(tehty, kaikki);
            return tehty < 2000;
        });
        ADD_FAILURE() << "the stop was not reported";
    } catch (const Virhe& v) {
        EXPECT_EQ(v.numero, virhe::Keskeytetty);
    }
    EXPECT_EQ(Sarake(kTositenumero), ennen);
    ASSERT_FALSE(ilmoitetut.empty());
    EXPECT_EQ(ilmoitetut.back().second, 3000);
    EXPECT_GE(ilmoitetut.back().first, 2000);
    EXPECT_LT(ilmoitetut.back().first, 3000);

    EXPECT_EQ(NumeroiAlkaen(istunto(), 1, QString(), 100, [](qint64, qint64) { return true; }), 3000);
    const QStringList jalkeen = Sarake(kTositenumero);
    EXPECT_EQ(jalkeen.front(), QStringLiteral("100"));
    EXPECT_EQ(jalkeen.back(), QStringLiteral("1599"));
}

TEST_F(PvkMuokkausTesti, LeikepoytatekstiEdestakaisin)
{
    Lisaa({Rivi(1, "M", "1910", "3000", 1234.5, "eka\r\nrivi"), Rivi(2, "", "1910", "", 10.0, "toka"),
           Rivi(2, "", "", "3000", 10.0, "it's")});
    const QString teksti = KokoPaivakirjaTekstina(istunto());
    const QStringList rivit = teksti.split(QStringLiteral("\r\n"));
    ASSERT_EQ(rivit.size(), 4);
    EXPECT_TRUE(rivit[3].isEmpty());
    EXPECT_EQ(rivit[0], QStringLiteral("1\t1.1.2026\tM\t\t\teka  rivi\t\t1910\t3000\t1234,5"));
    EXPECT_EQ(rivit[1].count(QLatin1Char('\t')), 9);

    // Pasted at the end of a new journal: same rows and order.
    UusiPvk(QStringLiteral("helmikuu"));
    db().Suorita(QStringLiteral("DELETE FROM pvk02_helmikuu"));
    LiitaRivit(istunto(), JasennaLeikepoyta(teksti));
    const auto uudet = db().Rivit(QStringLiteral("SELECT Tositenumero, Selite1, Debet, Kredit, Summa FROM pvk02_helmikuu ORDER BY Rivijarjestys"));
    ASSERT_EQ(uudet.size(), 3u);
    EXPECT_EQ(uudet[0][1].toString(), QStringLiteral("eka  rivi"));
    EXPECT_EQ(uudet[0][4].toDouble(), 1234.5);
    EXPECT_EQ(uudet[2][1].toString(), QStringLiteral("it's"));
    EXPECT_EQ(uudet[2][0].toLongLong(), 2);
    TarkistaSaldot();

    // Title line, a grouped amount, an empty number, eleven fields, a lone LF.
    const auto j = JasennaLeikepoyta(QStringLiteral("Tositenumero\tPaivamaara\r\n\t1.2.2026\t\t\t\tmo\nnta\t\t1910\t\t1 234,50\tylim\r\n"));
    ASSERT_EQ(j.size(), 1u);
    EXPECT_TRUE(j[0][kTositenumero].isNull());
    EXPECT_EQ(j[0][kSumma].toDouble(), 1234.5);
    EXPECT_EQ(j[0][kSelite1].toString(), QStringLiteral("monta"));
    EXPECT_TRUE(j[0][kTunniste].isNull());
    // Lines ended by LF alone.
    EXPECT_EQ(JasennaLeikepoyta(QStringLiteral("1\ta\n2\tb\n")).size(), 2u);
}

TEST_F(PvkMuokkausTesti, LiitosEnnenToistuvaaRiviaOsuuOikeaan)
{
    // Two identical rows: the paste before the second lands between them.
    Lisaa({Rivi(1, "", "1910", "3000", 5.0, "sama"), Rivi(1, "", "1910", "3000", 5.0, "sama"),
           Rivi(2, "", "1910", "3000", 1.0, "loppu")});
    const auto k = Avaimet(istunto());
    const qint64 eka = LiitaRivit(istunto(), JasennaLeikepoyta(QStringLiteral("9\t1.1.2026\t\t\t\tuusi\t\t1700\t3000\t2\r\n")), k[1]);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"sama", "uusi", "sama", "loppu"}));
    EXPECT_EQ(eka, Avaimet(istunto())[1]);
    TarkistaSaldot();
}

TEST_F(PvkMuokkausTesti, TyhjatRivitKohdallaOlevanEteen)
{
    Lisaa({Rivi(1, "", "1910", "3000", 5.0, "A"), Rivi(2, "", "1910", "3000", 7.0, "B"),
           Rivi(3, "", "1700", "3000", 1.0, "C")});
    const auto k = Avaimet(istunto());
    const auto saldot = Saldot();

    // None asked: nothing changes, the cursor stays.
    istunto().AsetaNykyinenRivi(k[1]);
    EXPECT_TRUE(PaivakirjanValiinTyhjiaRiveja(istunto(), 0).empty());
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(istunto().NykyinenRivi(), k[1]);

    // Two before B: every field of the new rows missing, the cursor on the first.
    const auto uudet = PaivakirjanValiinTyhjiaRiveja(istunto(), 2);
    ASSERT_EQ(uudet.size(), 2u);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"A", "-", "-", "B", "C"}));
    EXPECT_EQ(istunto().NykyinenRivi(), uudet[0]);
    for (const auto& r : db().Rivit(QStringLiteral("SELECT * FROM pvk01_tammikuu WHERE Rivijarjestys IN (?, ?)"),
                                    {uudet[0], uudet[1]}))
        for (const QVariant& v : r.mid(0, kPvkKenttia)) EXPECT_TRUE(v.isNull());
    EXPECT_EQ(Saldot(), saldot);
    // The caller fills them: A, X, Y, B, C.
    TallennaRivi(istunto(), uudet[0], Rivi(9, "", "1700", "4000", 3.0, "X"));
    TallennaRivi(istunto(), uudet[1], Rivi(9, "", "1910", "4000", 4.0, "Y"));
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"A", "X", "Y", "B", "C"}));
    TarkistaSaldot();
    TarkistaJarjestysSailyy();

    // At the first row every row moves down.
    istunto().AsetaNykyinenRivi(Avaimet(istunto())[0]);
    PaivakirjanValiinTyhjiaRiveja(istunto(), 1);
    EXPECT_EQ(Sarake(kSelite1), (QStringList{"-", "A", "X", "Y", "B", "C"}));
    EXPECT_EQ(istunto().NykyinenRivi(), Avaimet(istunto())[0]);

    // On the new-row line there is no row to insert before: an error, nothing written.
    istunto().AsetaNykyinenRivi(-1);
    EXPECT_THROW(PaivakirjanValiinTyhjiaRiveja(istunto(), 1), Virhe);
    EXPECT_EQ(RivienMaara(istunto()), 6);
}

TEST_F(PvkMuokkausTesti, HaamuenteritPois)
{
    Lisaa({Rivi(1, "", "1910", "3000", 5.0, " a\tb\r\n ")});
    EXPECT_EQ(PoistaHaamuenterit(istunto()), 1);
    EXPECT_EQ(Sarake(kSelite1), QStringList{"ab"});
    EXPECT_EQ(PoistaHaamuenterit(istunto()), 0);
}

}  // namespace
