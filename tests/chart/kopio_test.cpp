#include "tka_apu.h"

#include "chart/tilikarttakopio.h"
#include "chart/tilikarttatied.h"
#include "common/pulmavahti.h"
#include "journal/saldokentat.h"
#include "company/tilikausitietokanta.h"

#include <QFile>

class TkaKopio : public TkaTesti {
protected:
    // A second period of the company with three accounts and two rates.
    QString Lahde(bool kannat = true, bool tilit = true)
    {
        const QString polku = kp.yritysKansio() + QStringLiteral("kausi2025.qop");
        LuoTilikaudenTietokanta(polku);
        auto l = Tietokanta::Avaa(polku);
        if (tilit)
            for (const char* n : {"3000", "1910", "2939"})
                l->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Oletusdebet, "
                                          "Selitepakko, Tilinavausdebet, Tilinavauskredit) VALUES (?, 'AV', ?, 'S', "
                                          "'X', 100, 0)"),
                           {QString::fromUtf8(n), QStringLiteral("Lähde ") + QString::fromUtf8(n)});
        if (kannat) Kannat(*l, {{QStringLiteral("24"), 24}, {QStringLiteral("14"), 14}});
        return polku;
    }
};

// The source replaces chart and rates; opening balances and month columns
// of the copied accounts are 0; the source's modes and flags come along.
TEST_F(TkaKopio, KopioKorvaaKartanJaKannat)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000")});
    saldokentat::LisaaSeuraavaPari(db());
    Kannat(db(), {{QStringLiteral("10"), 10}});
    const QString lahde = Lahde();
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        if (m.laji == Muutos::Tilikartta) ++ilmoituksia;
    });
    ASSERT_TRUE(YmppaaWindowsTilikartta(lahde, istunto()));
    EXPECT_EQ(Kartta(), (QStringList{"1910|AV|Lähde 1910", "2939|AV|Lähde 2939", "3000|AV|Lähde 3000"}));
    EXPECT_EQ(KannatTekstina(db()), (QStringList{"24=24", "14=14"}));
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta WHERE Tilinavausdebet = 0 AND "
                                       "Tilinavauskredit = 0 AND \"01_debet\" = 0 AND \"01_kredit\" = 0 AND "
                                       "Oletusdebet = 'S' AND Selitepakko = 'X'"))
                  .toInt(),
              3);
    EXPECT_EQ(ilmoituksia, 1);
}

// A failure in the middle of the copy leaves the target's chart and rates
// as they were, and nothing is announced.
TEST_F(TkaKopio, KeskeytynytKopioPeruuntuu)
{
    Tilit({QStringLiteral("1000"), QStringLiteral("2000")});
    Kannat(db(), {{QStringLiteral("10"), 10}});
    const QString lahde = Lahde();
    const QStringList kartta = Kartta();
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos&) { ++ilmoituksia; });
    AsetaKopioinninVahti([](int n) {
        if (n == 2) throw Virhe(virhe::LevyTaynna, QStringLiteral("levy täynnä"));
    });
    PulmaVahti vahti;
    EXPECT_FALSE(YmppaaWindowsTilikartta(lahde, istunto()));
    AsetaKopioinninVahti(nullptr);
    EXPECT_EQ(vahti.naytot.size(), 1);
    EXPECT_EQ(Kartta(), kartta);
    EXPECT_EQ(KannatTekstina(db()), QStringList{"10=10"});
    EXPECT_EQ(ilmoituksia, 0);
}

// An empty source chart is told and changes nothing; a source without
// rates empties the target's rates; a target without a rate table gets one.
TEST_F(TkaKopio, TyhjaLahdeJaPuuttuvatKannat)
{
    Tilit({QStringLiteral("1000")});
    Kannat(db(), {{QStringLiteral("10"), 10}});
    {
        const QString tyhja = Lahde(true, false);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("ei ole yhtään tiliä"));
        EXPECT_FALSE(YmppaaWindowsTilikartta(tyhja, istunto()));
        EXPECT_EQ(Kartta(), QStringList{"1000||Tili 1000"});
        QFile::remove(tyhja);
    }
    const QString ilmanKantoja = Lahde(false);
    db().PoistaTaulu(QStringLiteral("ALVkannat"));
    ASSERT_TRUE(YmppaaWindowsTilikartta(ilmanKantoja, istunto()));
    EXPECT_TRUE(db().OnkoTaulu(QStringLiteral("ALVkannat")));
    EXPECT_EQ(KannatTekstina(db()), QStringList());
    EXPECT_EQ(Kartta().size(), 3);
}

// The open period chosen as the source, also through a symbolic link, is
// refused with the warning and nothing changes.
TEST_F(TkaKopio, ItseensaKopiointiEvataan)
{
    Tilit({QStringLiteral("1000")});
    gYritysKansio = kp.yritysKansio();
    gYritysKansio.chop(1);
    gTyoKansio = kp.yritysKansio();
    const QString linkki = kp.polku(QStringLiteral("linkki.qop"));
    ASSERT_TRUE(QFile::link(kp.tietokantaPolku(), linkki));
    for (const QString& lahde : {kp.tietokantaPolku(), linkki}) {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(lahde);
        ui->Vastaa(vbOK, QStringLiteral("Valitse kopioinnin lähteeksi ja kohteeksi eri tiedostot"));
        EXPECT_FALSE(KopioiWindowsTilikartta(istunto()));
    }
    EXPECT_EQ(Kartta(), QStringList{"1000||Tili 1000"});
}

// Appending keeps the target's accounts and rates and skips what it has.
TEST_F(TkaKopio, LiittavaKopioOhittaaOlemassaOlevat)
{
    Tilit({QStringLiteral("1910")});
    Kannat(db(), {{QStringLiteral("24"), 25}});
    const QString lahde = Lahde();
    const Ohitetut o = YmppaaWindowsTilikartta2(lahde, kp.tietokantaPolku());
    EXPECT_EQ(o.tilit, QStringList{"1910"});
    EXPECT_EQ(o.kannat, QStringList{"24"});
    EXPECT_EQ(Kartta(), (QStringList{"1910||Tili 1910", "2939|AV|Lähde 2939", "3000|AV|Lähde 3000"}));
    EXPECT_EQ(KannatTekstina(db()), (QStringList{"24=25", "14=14"}));
}

TEST_F(TkaKopio, FirmaJaTilikausi)
{
    EXPECT_EQ(IlmoitaFirmaJaTilikausi(kp.tietokantaPolku()), QStringLiteral(": "));
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi) VALUES ('Oy Testi', '2026')"));
    kp.suljeDb();
    EXPECT_EQ(IlmoitaFirmaJaTilikausi(kp.tietokantaPolku()), QStringLiteral("Oy Testi: 2026"));
}
