#include "tka_apu.h"

#include "chart/dostilikartta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>

namespace {
QByteArray Odotettu(const QString& nimi)
{
    QFile f(QStringLiteral("odotetut/") + nimi);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(puuttuu)");
}
}  // namespace

class TkaTiedosto : public TkaTesti {
protected:
    // Accounts stored out of number order, seven rates.
    void TaytaKartta()
    {
        const QList<QStringList> tilit = {
            {QStringLiteral("101"), QStringLiteral(""), QStringLiteral("Pankki öljy")},
            {QStringLiteral("12345678"), QStringLiteral(""), QStringLiteral("Pitkä numero")},
            {QStringLiteral("1000"), QStringLiteral("AV"), QStringLiteral("Arvonlisäverosaamiset ja muut")},
            {QStringLiteral("100"), QStringLiteral("MA24"), QStringLiteral("Kassa")},
        };
        for (const QStringList& t : tilit)
            db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Tilinavausdebet, "
                                        "Tilinavauskredit) VALUES (?, ?, ?, 5, 0)"),
                         {t[0], t[1], t[2]});
        Kannat(db(), {{QStringLiteral("24"), 24},
                      {QStringLiteral("14"), 14},
                      {QStringLiteral("10"), 10},
                      {QStringLiteral("255"), 25.5},
                      {QStringLiteral("05"), 0.5},
                      {QStringLiteral("0"), 0},
                      {QStringLiteral("99"), 9}});
    }
    QString polku(const QString& nimi) { return kp.polku(nimi); }
};

// The file as it must be byte for byte: the 0xA8 header with the first five
// rates, ".5%", accounts in text order, 12345678 cut to 123456, names padded
// to 30 in DOS 850. The number and the sixth rate that would be lost are
// asked about first.
TEST_F(TkaTiedosto, KirjoitusVastaaMallitiedostoa)
{
    TaytaKartta();
    const QString tiedosto = polku(QStringLiteral("kartta.tka"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("12345678 tallentuu muodossa 123456"));
        ASSERT_TRUE(KirjoitaDOStilikartta(db(), tiedosto));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Verokanta 0 (0 %) jää pois")));
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Verokanta 99 (9 %) jää pois")));
    }
    EXPECT_EQ(LueTavut(tiedosto), Odotettu(QStringLiteral("kartta.tka")));

    // No: the old file stays.
    KirjoitaTavut(tiedosto, "vanha");
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, QStringLiteral("Tallennetaanko silti?"));
    EXPECT_FALSE(KirjoitaDOStilikartta(db(), tiedosto));
    EXPECT_EQ(LueTavut(tiedosto), QByteArray("vanha"));
}

TEST(TkaMuoto, ProsenttiJaTuplat)
{
    EXPECT_EQ(TkaProsenttiTekstiksi(24), QStringLiteral("24"));
    EXPECT_EQ(TkaProsenttiTekstiksi(25.5), QStringLiteral("25.5"));
    EXPECT_EQ(TkaProsenttiTekstiksi(0.5), QStringLiteral(".5"));
    EXPECT_EQ(TkaProsenttiTekstiksi(0), QStringLiteral("0"));

    Tilikarttatiedosto t;
    t.tilit = {{QStringLiteral("1234567"), {}, {}}, {QStringLiteral("1234568"), {}, {}}};
    const QStringList m = TkaMenetykset(t);
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[2].contains(QStringLiteral("1234567 ja 1234568 tallentuvat samaksi numeroksi 123456")));
}

// Reading: the header's pairs that read as zero fall out, a name line is cut
// to 30 and trimmed, LF line ends are taken, more than five pairs are kept.
TEST(TkaMuoto, JasennysOtsakkeestaJaRyhmista)
{
    QByteArray b("24%\xa8" "0\xa8" "0%\xa8" "24\xa8" "24%\xa8" "\xa8\xa8" "14\xa8" "14%\xa8" "10\xa8" "10%\xa8"
                 "255\xa8" "25.5%\xa8" "05\xa8" ".5%\xa8" "7\xa8" "7%\xa8" "roskaa\n");
    b += "3000\n" + QByteArray(40, 'x') + "\nAMN24\n";
    b += "3001\r\nK\x84yt\x94\r\n\r\n";
    const Tilikarttatiedosto t = JasennaTilikarttatiedosto(b, Koodisivu::Dos850);
    QStringList kannat;
    for (const TkaKanta& k : t.kannat) kannat << k.koodi + QLatin1Char('=') + QString::number(k.prosentti);
    EXPECT_EQ(kannat, (QStringList{"24=24", "14=14", "10=10", "255=25.5", "05=0.5", "7=7"}));
    ASSERT_EQ(t.tilit.size(), 2);
    EXPECT_EQ(t.tilit[0].nimi, QString(30, QLatin1Char('x')));
    EXPECT_EQ(t.tilit[0].alvtunnus, QStringLiteral("AMN24"));
    EXPECT_EQ(t.tilit[1].nimi, QStringLiteral("Käytö"));
    EXPECT_EQ(t.tilit[1].alvtunnus, QString());
}

// Written and read back: numbers of up to six characters, names, codes and
// five rates come back; opening balances come back as 0.
TEST_F(TkaTiedosto, KirjoitusJaLukuTakaisin)
{
    TaytaKartta();
    db().Suorita(QStringLiteral("DELETE FROM Tilikartta WHERE Tilinumero = '12345678'"));
    db().Suorita(QStringLiteral("DELETE FROM ALVkannat WHERE Koodi IN ('0', '99')"));
    const QStringList alkuperainen = Kartta();
    const QStringList kannat = KannatTekstina(db());
    const QString tiedosto = polku(QStringLiteral("takaisin.tka"));
    ASSERT_TRUE(KirjoitaDOStilikartta(db(), tiedosto));

    db().Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
    ASSERT_TRUE(LueDOSistaWiniin(istunto(), tiedosto));
    EXPECT_EQ(Kartta(), alkuperainen);
    EXPECT_EQ(KannatTekstina(db()), kannat);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT sum(Tilinavausdebet) + sum(Tilinavauskredit) FROM Tilikartta")).toDouble(), 0);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Oletusdebet IS NOT NULL")).toInt(), 0);
}

// A file that ends inside an account, holds a value longer than its column,
// or names one account twice is refused with a message, and the chart and
// the rates stay exactly as they were.
TEST_F(TkaTiedosto, VirheellinenTiedostoEiMuutaMitaan)
{
    TaytaKartta();
    const QByteArray alku("24%\xa8" "24\xa8" "24%\xa8\r\n");
    struct Tapaus {
        const char* nimi;
        QByteArray tavut;
        const char* viesti;
    };
    const Tapaus tapaukset[] = {
        {"kesken", alku + "100\r\nKassa\r\nAV\r\n200\r\nPankki\r\n", "Rivillä 7 tiedosto loppuu kesken"},
        {"pitkä numero", alku + "123456789\r\nKassa\r\nAV\r\n", "Rivillä 2 tilinumero \"123456789\""},
        {"pitkä koodi", alku + "100\r\nKassa\r\nAMB2555\r\n", "Rivillä 4 ALV-koodi"},
        {"tupla", alku + "100\r\nKassa\r\nAV\r\n100\r\nKassa 2\r\n\r\n", "useammin kuin kerran:\n100"},
    };
    const QStringList kartta = Kartta();
    const QStringList kannat = KannatTekstina(db());
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString tiedosto = polku(QStringLiteral("huono.tka"));
        KirjoitaTavut(tiedosto, t.tavut);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QString::fromUtf8(t.viesti));
        EXPECT_FALSE(LueDOSistaWiniin(istunto(), tiedosto));
        EXPECT_EQ(Kartta(), kartta);
        EXPECT_EQ(KannatTekstina(db()), kannat);
    }
}

// The model chart's reader loads two equal numbers with a warning naming
// them, so the user can correct them in the editor.
TEST_F(TkaTiedosto, MallikartanLukijaVaroittaaTuplista)
{
    const QString tiedosto = polku(QStringLiteral("tupla.tka"));
    KirjoitaTavut(tiedosto, QByteArray("24%\xa8\r\n100\r\nKassa\r\nAV\r\n100\r\nKassa 2\r\n\r\n"));
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("useammin kuin kerran:\n100"));
    EXPECT_TRUE(LueDOSistaWiniin2(db(), tiedosto));
    EXPECT_EQ(Kartta().size(), 2);
}
