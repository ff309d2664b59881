// A year of two VAT rates: months settled at 24 %, the re-coding of the
// 25,5 % accounts, a month at 25,5 %. Each month's VAT keeps the rate it was
// posted at in the yearly statement and in the check of an earlier month.
#include "vat/alv2_apu.h"

#include "taxaccount/alv255.h"
#include "taxaccount/alvvuosi.h"
#include "vat/alvapu.h"
#include "vat/alvkoodit.h"
#include "vat/alvlaskelma.h"
#include "vat/alvtarkistus.h"
#include "vat/alvtarkistustuloste.h"
#include "vat/alvtunnushistoria.h"
#include "vat/bruttooikaisu.h"

#include <map>

namespace {

class KannanvaihtoTesti : public Alv2Testi {
protected:
    void SetUp() override
    {
        Alv2Testi::SetUp();
        gPaakayttaja = true;
        // A chart of the time before 25,5 %.
        db().Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE SUBSTR(ALVtunnus, -3) = '255'"));
        Kannat({{"24", 24}, {"14", 14}, {"10", 10}});
    }
    // Opens a new journal of the month.
    void Kuukausi(const char* nimi)
    {
        taulu = UusiPvk(QString::fromLatin1(nimi));
        istunto().AsetaPvk(taulu);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        istunto().AsetaNykyinenRivi(-1);
    }
    // The month's gross correction and settlement, as the month-end chain posts them.
    void Tilita()
    {
        OikaiseBruttokirjaukset(istunto(), 0, QString());
        TeeALVlaskelmakirjaus2010(istunto(), QString(), QStringLiteral("ei paperille"));
    }
    void Uudelleenkoodaa()
    {
        SuljeIstunto();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Lisätään tileihin ALV 25,5% koodaukset vanhan 24"));
        ui->Vastaa(vbOK, QStringLiteral("Lisätty "));
        ASSERT_TRUE(LisaaALV255tilit(kp.tietokantaPolku(), {{QStringLiteral("24"), QStringLiteral("25,5")}},
                                     {QStringLiteral("1"), false, false, false}));
    }
    // Per cent → whole cents of the yearly statement over the journals.
    std::map<double, qint64> Vuosi(const QStringList& taulut)
    {
        std::map<double, qint64> l;
        for (const AlvVuosiRivi& r : LaskeALVvuosi(db(), {{kp.tietokantaPolku(), taulut}}))
            l[r.prosentti.toDouble()] += r.senttia;
        return l;
    }
    static QString Rivi(const AlvTekstitaulu& t, const QString& osa)
    {
        for (int r = 1; r <= t.Rivit(); ++r) {
            QStringList l;
            for (int c = 1; c <= t.Sarakkeita(); ++c) l << t.Solu(r, c).trimmed();
            if (const QString s = l.join(QLatin1Char('|')); s.contains(osa)) return s;
        }
        return QString();
    }
};

TEST_F(KannanvaihtoTesti, KuukausiKannallaanVuosiIlmoituksessaJaTarkistuksessa)
{
    // July and August: gross sales at 24 % on 3010, settled to 2930 (MA24).
    Kuukausi("heinakuu");
    Kirjaa("3010", false, 1240.00, "15.7.2024");
    Tilita();
    Kuukausi("elokuu");
    Kirjaa("3010", false, 2480.00, "31.8.2024");
    Tilita();
    const QString heinakuu = QStringLiteral("pvk02_heinakuu"), elokuu = QStringLiteral("pvk03_elokuu");
    const std::map<double, qint64> ennen = Vuosi({heinakuu, elokuu});

    // 3010 becomes AMB255 and 2930 MA255; the twins 30101 and 29301 take 24 %.
    Uudelleenkoodaa();
    istunto().AsetaPvk(elokuu);
    EXPECT_EQ(EnsimmainenTiliTunnuksella(db(), QStringLiteral("MA255")), QStringLiteral("2930"));
    EXPECT_EQ(EnsimmainenTiliTunnuksella(db(), QStringLiteral("AMB24")), QStringLiteral("30101"));

    // September at 25,5 % on 3010, and a credit note of an old sale at 24 % on the twin.
    Kuukausi("syyskuu");
    Kirjaa("3010", false, 1255.00, "2.9.2024");
    Kirjaa("30101", true, 124.00, "30.9.2024");
    Tilita();
    const QString syyskuu = taulu;

    struct Tapaus {
        const char* nimi;
        QStringList taulut;
        qint64 p24, p255;
    } tapaukset[] = {
        {"heinä–elokuu", {heinakuu, elokuu}, 72000, 0},
        {"syyskuu", {syyskuu}, -2400, 25500},
        {"heinä–syyskuu", {heinakuu, elokuu, syyskuu}, 69600, 25500},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const auto v = Vuosi(t.taulut);
        EXPECT_EQ(v.at(24), t.p24);
        EXPECT_EQ(v.at(25.5), t.p255);
        EXPECT_EQ(v.at(14) + v.at(10), 0);
    }
    // The months before the change count as they did before it.
    auto jalkeen = Vuosi({heinakuu, elokuu});
    jalkeen.erase(25.5);
    EXPECT_EQ(jalkeen, ennen);

    // August's check, reprinted after the change: 24 % and no difference, on screen too.
    istunto().AsetaPvk(elokuu);
    QStringList naytetty;
    gALVruutuNayttaja = [&](const QStringList& r, const QString&) { naytetty = r; };
    SkriptatutVastaukset ui;
    ALVtarkistusRuudulle(istunto());
    gALVruutuNayttaja = nullptr;
    EXPECT_EQ(Rivi(gKotimaanRivit, "YLEINEN VEROKANTA"), QStringLiteral("|YLEINEN VEROKANTA 24%||VERON PERUSTE|LASKENN.VERO"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "3010  Tili 3010"), QStringLiteral("||3010  Tili 3010|2 000,00|480,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "KIRJATTU VERO:"), QStringLiteral("|||KIRJATTU VERO:|480,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "Kotimaan myynnin laskennalliset"),
              QStringLiteral("Kotimaan myynnin laskennalliset verot yhteensä||||480,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "Kotimaan myynnin kirjatut"), QStringLiteral("Kotimaan myynnin kirjatut verot yhteensä||||480,00"));
    EXPECT_TRUE(naytetty.filter(QStringLiteral("25,5%")).isEmpty());
    EXPECT_EQ(naytetty.filter(QStringLiteral("YLEINEN VEROKANTA 24%")).size(), 1);
    EXPECT_TRUE(Viestit(ui).isEmpty());

    // September's check reads today's codes.
    istunto().AsetaPvk(syyskuu);
    TuotaKotimaanTekstitJaLuvut(istunto());
    EXPECT_EQ(Rivi(gKotimaanRivit, "3010  Tili 3010"), QStringLiteral("||3010  Tili 3010|1 000,00|255,00"));
    EXPECT_EQ(Rivi(gKotimaanRivit, "Kotimaan myynnin kirjatut"), QStringLiteral("Kotimaan myynnin kirjatut verot yhteensä||||231,00"));
}

// A month before the change, corrected after the re-coding, is corrected at
// the rate its sales were posted at, onto the account that carried its VAT.
TEST_F(KannanvaihtoTesti, AiemmanKuukaudenBruttooikaisuVanhallaKannalla)
{
    Kuukausi("elokuu");
    Kirjaa("3010", false, 1240.00, "31.8.2024");
    const QString elokuu = taulu;
    Uudelleenkoodaa();
    istunto().AsetaPvk(elokuu);
    bruttooikaisu::Laske(istunto());
    ASSERT_EQ(BruttoOikaisujenMaara, 1);
    const BruttoOikaisu& o = BruttoOikaisut[0];
    EXPECT_EQ(o.kantakoodi, QStringLiteral("24"));
    EXPECT_DOUBLE_EQ(o.alv, 240.00);
    EXPECT_EQ(o.debet, QStringLiteral("3010"));
    EXPECT_EQ(o.kredit, QStringLiteral("2930"));
}

// The code of a month: the earliest recorded change not before the journal's
// last dated row; a period without the record reads the chart.
TEST_F(KannanvaihtoTesti, KoodiKuukaudenPaivanMukaan)
{
    const auto koodi = [&](const QDate& paiva) {
        return alvtunnushistoria::TunnuksetPaivana(db(), paiva).value(QStringLiteral("2930"), QStringLiteral("tänään"));
    };
    EXPECT_EQ(koodi(QDate(2024, 8, 31)), QStringLiteral("tänään"));  // no record yet
    alvtunnushistoria::Kirjaa(db(), QStringLiteral(" 2930"), QStringLiteral("MA22"), QDate(2013, 12, 31));
    alvtunnushistoria::Kirjaa(db(), QStringLiteral("2930"), QStringLiteral("MA24"), QDate(2024, 8, 31));
    const std::pair<QDate, const char*> tapaukset[] = {
        {QDate(2013, 12, 31), "MA22"}, {QDate(2014, 1, 1), "MA24"}, {QDate(2024, 8, 31), "MA24"},
        {QDate(2024, 9, 1), "tänään"}, {QDate(), "tänään"},
    };
    for (const auto& [paiva, odotettu] : tapaukset) EXPECT_EQ(koodi(paiva), QString::fromUtf8(odotettu)) << paiva.toString().toStdString();

    // The journal's day: its last row that has a date.
    db().Suorita(QStringLiteral("UPDATE Tilikartta SET ALVtunnus = 'MA255' WHERE Tilinumero = '2930'"));
    Kirjaa("3010", false, 10.00, "30.8.2024");
    Kirjaa("3010", false, 10.00, "31.8.2024");
    db().Suorita(QStringLiteral("UPDATE %1 SET Paivamaara = '' WHERE Rivijarjestys = (SELECT MAX(Rivijarjestys) FROM %1)")
                     .arg(Lainaa(taulu)));
    EXPECT_EQ(alvtunnushistoria::PaivakirjanPaiva(db(), taulu), QDate(2024, 8, 30));
    const auto tilit = AlvTilitPaivakirjassa(db(), taulu);
    const auto l = TilitKoodilla(tilit, QStringLiteral("MA24"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front()->numero, QStringLiteral("2930"));
}

}  // namespace
