// Voucher numbers by type, across journals.
#include "pvk_apu.h"

#include "common/asetukset.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"

#include <map>
#include <set>

namespace {

class TosnoTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1700", "1910", "3000"});
    }
};

TEST_F(TosnoTesti, LahinAiempiPaivakirjaVoittaa)
{
    UusiPvk(QStringLiteral("tammikuu"));
    LisaaRivi(istunto(), Rivi(80, "M", "1910", "3000", 1.0));
    UusiPvk(QStringLiteral("helmikuu"));
    LisaaRivi(istunto(), Rivi(57, "M", "1910", "3000", 1.0));
    UusiPvk(QStringLiteral("maaliskuu"));
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("M")), 58);
    EXPECT_EQ(TosnoLajilleEdPvkt(istunto(), QStringLiteral("M")), 58);
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("Z")), 1);
    EXPECT_EQ(TosnoLajilleALV(istunto(), QStringLiteral("M")), 58);
}

TEST_F(TosnoTesti, LahinYllaOlevaPlusYksi)
{
    UusiPvk(QStringLiteral("tammikuu"));
    qint64 avain[6];
    int i = 0;
    for (int nro : {1, 2}) avain[i++] = LisaaRivi(istunto(), Rivi(nro, "M", "1910", "3000", 1.0));
    avain[i++] = LisaaRivi(istunto(), Rivi(9, "", "1910", "3000", 1.0));  // the row changed to type M
    avain[i++] = LisaaRivi(istunto(), Rivi(3, "M", "1910", "3000", 1.0));
    istunto().AsetaNykyinenRivi(avain[2]);
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("M")), 3);
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("M"), true), 4);
    EXPECT_EQ(TosnoLajilleKirjausmakro(istunto(), QStringLiteral("M")), 3);
    // Untyped: the journal's first row (number 1, no type) is the nearest above.
    EXPECT_EQ(TosnoLajille(istunto(), QString()), 2);
}

TEST_F(TosnoTesti, EpatasapainoinenTositeJatkuu)
{
    UusiPvk(QStringLiteral("tammikuu"));
    LisaaRivi(istunto(), Rivi(12, "A", "1700", "****", 100.0));
    istunto().AsetaNykyinenRivi(-1);
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("B")), 12);
    EXPECT_EQ(gDKeroNaytto, -1);
    LisaaRivi(istunto(), Rivi(12, "A", "****", "3000", 100.0));
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("A")), 13);
    EXPECT_EQ(TosnoLajille(istunto(), QStringLiteral("B")), 1);
}

TEST_F(TosnoTesti, EdellinenTositenumeroSiivoaaTyhjanHannan)
{
    UusiPvk(QStringLiteral("tammikuu"));
    EXPECT_EQ(EdellinenTositenumero(istunto(), istunto().PvkTaulu()), 0);
    LisaaRivi(istunto(), Rivi(4, "", "1910", "3000", 1.0));
    PvkRivi tyhja = Rivi(5, "K", QString(), QString(), QVariant());
    tyhja[kPaivamaara] = QStringLiteral("2.1.2026");
    LisaaRivi(istunto(), tyhja);
    LisaaRivi(istunto(), tyhja);
    UusiPvk(QStringLiteral("helmikuu"));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM pvk01_tammikuu")).toInt(), 2);
    EXPECT_EQ(gSeuraavaTosno, 5);
    AlustaTositenumeroJaPaivamaara(istunto());
    EXPECT_EQ(gSeuraavaTosno, 5);
    EXPECT_EQ(gEdellinenPvm, QStringLiteral("P.K.VVVV"));
}

TEST_F(TosnoTesti, KasvatusSaanto)
{
    const QString tiedosto = kp.yritysKansio() + QStringLiteral("tosnokas.oma");
    struct Tapaus {
        const char* rivi;
        double ero;
        long odotettu;
    } tapaukset[] = {{nullptr, 0, 11}, {nullptr, 5, 10}, {"kyllä", 0.001, 11}, {"jokarivi", 5, 11},
                     {"ei", 0, 10}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.rivi ? t.rivi : "(ei tiedostoa)");
        if (t.rivi)
            se_KirjoitaTiedosto(tiedosto, QString::fromUtf8(t.rivi));
        else
            QFile::remove(tiedosto);
        EXPECT_EQ(SeuraavaTositenumero(10, t.ero), t.odotettu);
    }
}

// Two workstations keying the end of one journal: the second session stands
// for the other desk on the same file. A number another desk stored a
// voucher under after it was shown here is not taken again: the row is
// stored under the next free number of its type. A voucher this desk was
// continuing, or one it was shown, keeps its number, and a desk keying alone
// sees no change.
TEST_F(TosnoTesti, KaksiTyoasemaaEivatAnnaSamaaNumeroa)
{
    // A new journal starts with its ready row (untyped voucher 1).
    const QString taulu = UusiPvk(QStringLiteral("tammikuu"));
    LisaaRivi(istunto(), Rivi(1, "M", "1910", "3000", 1.0));
    Kirjanpitoistunto toinen(kp.tietokantaPolku());
    toinen.AsetaPvk(taulu);
    const auto numerot = [&] {
        std::vector<long> n;
        for (const QVariantList& r : db().Rivit(QStringLiteral("SELECT Tositenumero FROM %1 ORDER BY Rivijarjestys")
                                                     .arg(Lainaa(taulu))))
            n.push_back(static_cast<long>(r.value(0).toLongLong()));
        return n;
    };
    const auto annaJaKirjaa = [](Kirjanpitoistunto& i, const PvkRivi& r) {
        MuistaAnnettuTositenumero(i, r[kTositenumero].toLongLong());
        return LisaaRivi(i, r);
    };

    // Both desks are shown 2; the other stores first, this one gets 3.
    MuistaAnnettuTositenumero(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true));
    EXPECT_EQ(istunto().Annettu().nro, 2);
    annaJaKirjaa(toinen, Rivi(2, "M", "1910", "3000", 5.0));
    const qint64 oma = LisaaRivi(istunto(), Rivi(2, "M", "1700", "****", 7.0));
    EXPECT_EQ(LueRivi(istunto(), oma)[kTositenumero].toLongLong(), 3);
    // This desk goes on with its own unbalanced voucher 3 while the other
    // stores 4: the continuation keeps 3, also with the number given before
    // its first row was stored.
    annaJaKirjaa(toinen, Rivi(4, "M", "1910", "3000", 5.0));
    LisaaRivi(istunto(), Rivi(3, "M", "****", "3000", 7.0));
    EXPECT_EQ(numerot(), (std::vector<long>{1, 1, 2, 3, 4, 3}));

    // A voucher the other desk is keying is its own: this desk, shown its
    // number, starts the next one.
    annaJaKirjaa(toinen, Rivi(5, "M", "1700", "****", 2.0));
    istunto().AsetaNykyinenRivi(-1);
    MuistaAnnettuTositenumero(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true));
    EXPECT_EQ(istunto().Annettu().nro, 5);
    annaJaKirjaa(toinen, Rivi(5, "M", "****", "3000", 1.0));
    LisaaRivi(istunto(), Rivi(5, "M", "****", "3000", 1.0));
    // Another type's numbers are its own.
    MuistaAnnettuTositenumero(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true));
    EXPECT_EQ(istunto().Annettu().nro, 6);
    annaJaKirjaa(toinen, Rivi(6, "K", "1910", "3000", 1.0));
    LisaaRivi(istunto(), Rivi(6, "M", "1910", "3000", 1.0));
    EXPECT_EQ(numerot(), (std::vector<long>{1, 1, 2, 3, 4, 3, 5, 5, 6, 6, 6}));

    // Alone: shown, stored, shown the next, stored; nothing moves.
    for (long n : {7, 8, 9}) {
        MuistaAnnettuTositenumero(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true));
        EXPECT_EQ(istunto().Annettu().nro, n);
        LisaaRivi(istunto(), Rivi(qlonglong(n), "M", "1910", "3000", 1.0));
    }
    EXPECT_EQ(numerot().back(), 9);
    // The balances follow the rows as stored, whichever number they took.
    const auto ennen = Saldot();
    saldopaivitys::LaskeKaikki(db());
    EXPECT_EQ(Saldot(), ennen);
}

// Desks that interleave: the other desk stores vouchers 1..10 (the first
// continues the new journal's ready row) while this one continues the ready
// row's voucher 1 too and is then shown 2, as a window that did not see the
// other desk's rows shows the next number. Each voucher number ends up on one
// desk's rows only; a number typed is kept, and a desk alone that opens the
// journal again goes on with the voucher left open.
TEST_F(TosnoTesti, LomittainKirjatessaJokaNumeroKerran)
{
    const QString taulu = UusiPvk(QStringLiteral("tammikuu"));
    Kirjanpitoistunto toinen(kp.tietokantaPolku());
    toinen.AsetaPvk(taulu);
    const auto kirjaa = [](Kirjanpitoistunto& i, long annettu, const PvkRivi& r) {
        MuistaAnnettuTositenumero(i, annettu);
        return LueRivi(i, LisaaRivi(i, r))[kTositenumero].toLongLong();
    };
    std::map<qlonglong, std::set<char>> tekijat;
    MuistaAnnettuTositenumero(istunto(), 1);  // the ready row's voucher, shown here first
    for (long n = 1; n <= 10; ++n) tekijat[kirjaa(toinen, n, Rivi(qlonglong(n), "", "1910", "3000", 1.0))].insert('B');
    const qint64 eka = LisaaRivi(istunto(), Rivi(1, "", "1700", "****", 5.0));
    EXPECT_EQ(LueRivi(istunto(), eka)[kTositenumero].toLongLong(), 11);
    tekijat[11].insert('A');
    // Its voucher goes on under the number it was stored under.
    tekijat[kirjaa(istunto(), 11, Rivi(11, "", "****", "3000", 5.0))].insert('A');
    // The window shown 2 after its row 1, and 3 after that.
    for (long n : {2, 3}) {
        const qlonglong saatu = kirjaa(istunto(), n, Rivi(qlonglong(n), "", "1910", "3000", 1.0));
        EXPECT_GT(saatu, 11);
        tekijat[saatu].insert('A');
    }
    tekijat[kirjaa(toinen, 11, Rivi(11, "", "1910", "3000", 1.0))].insert('B');
    for (const auto& [nro, kuka] : tekijat) {
        SCOPED_TRACE(nro);
        EXPECT_EQ(kuka.size(), 1u);
    }
    EXPECT_EQ(tekijat.size(), 14u);

    // A number typed over the one shown is kept as typed.
    MuistaAnnettuTositenumero(istunto(), 16);
    EXPECT_EQ(LueRivi(istunto(), LisaaRivi(istunto(), Rivi(3, "", "1910", "3000", 1.0)))[kTositenumero].toLongLong(), 3);

    // Alone, after opening the journal again: the voucher left open goes on.
    LisaaRivi(istunto(), Rivi(20, "M", "1700", "****", 4.0));
    SuljeIstunto();
    istunto().AsetaPvk(taulu);
    istunto().AsetaNykyinenRivi(-1);
    EXPECT_EQ(kirjaa(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true), Rivi(20, "M", "****", "3000", 4.0)), 20);
    EXPECT_EQ(kirjaa(istunto(), TosnoLajille(istunto(), QStringLiteral("M"), true), Rivi(21, "M", "1910", "3000", 4.0)), 21);
}

}  // namespace
