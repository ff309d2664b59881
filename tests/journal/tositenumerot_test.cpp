// Voucher numbers by type, across journals.
#include "pvk_apu.h"

#include "common/asetukset.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"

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

}  // namespace
