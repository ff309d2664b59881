// The quick profit: the balance-sheet accounts up to the limit, compared as
// text, give the result of the month and of the period to date.
#include "../statements/tp_apu.h"
#include "documents/voitonlasku.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "skripti.h"

#include <gtest/gtest.h>

// Posts rows to a small ledger and checks the profit computed from the accounts whose number,
// compared as text, does not exceed a limit. Amounts are whole cents, and VoittoViesti turns them
// into the message. The second test runs the whole command through a replaceable question function
// and an open session.
TEST(Voitonlasku, RajaVerrataanTekstina)
{
    TpKirjanpito kp{2};
    kp.Kirjaa(QStringLiteral("1910"), 0, 100000, 0);
    kp.Kirjaa(QStringLiteral("2000"), 0, 0, 100000);
    // Month 1: sales 1000 on the bank. Month 2: income 500, expenses 200.
    kp.Kirjaa(QStringLiteral("1910"), 1, 100000, 0);
    kp.Kirjaa(QStringLiteral("3000"), 1, 0, 100000);
    kp.Kirjaa(QStringLiteral("1910"), 2, 50000, 20000);
    kp.Kirjaa(QStringLiteral("3000"), 2, 0, 50000);
    kp.Kirjaa(QStringLiteral("4000"), 2, 20000, 0);
    // 10000 lies under "2999" as text, 300 does not.
    kp.Kirjaa(QStringLiteral("10000"), 2, 700, 0);
    kp.Kirjaa(QStringLiteral("300"), 2, 0, 700);

    const Voitto v = LaskeVoitto(kp.db(), QStringLiteral("2999"), 2);
    // In month 2 account 1910 grows by 500 - 200 = 300,00 and account 10000 by 7,00. Month 1 adds
    // 1000,00 to the running figure, while the opening balances of 1910 and 2000 cancel out.
    EXPECT_EQ(v.kuukausi, 30000 + 700);
    EXPECT_EQ(v.alusta, 130000 + 700);
    EXPECT_EQ(VoittoViesti(v).toStdString(), "Tämän kuun tulos = 307,00\nTulos tilikauden alusta = 1 307,00");

    struct Tapaus {
        const char* raja;
        qint64 kuukausi;
    };
    // No account sorts at or below an empty limit. The quoted text is only compared: an apostrophe
    // sorts before the digits, so "10000" and "1910" both lie above it. "1999" still covers both.
    for (const Tapaus& t : {Tapaus{"", 0}, Tapaus{"1'; DROP TABLE Tilikartta; --", 0}, Tapaus{"1999", 30700}}) {
        const Voitto r = LaskeVoitto(kp.db(), QString::fromUtf8(t.raja), 2);
        EXPECT_EQ(r.kuukausi, t.kuukausi) << t.raja;
    }
    EXPECT_TRUE(kp.db().OnkoTaulu(QStringLiteral("Tilikartta")));
}

TEST(Voitonlasku, PeruutusEiLaskeMitaan)
{
    TpKirjanpito kp{1};
    // The ledger's own connection is closed before the session opens the same file.
    kp.suljeDb();
    Kirjanpitoistunto istunto(kp.tietokantaPolku());
    AsetaAvoinIstunto(&istunto);
    paivakirjat::Luo(istunto, QStringLiteral("pvk01_tammikuu"));
    istunto.AsetaPvk(QStringLiteral("pvk01_tammikuu"));
    Saldonpaivitysasetukset a;
    a.tamaTulostus = false;
    TallennaSaldonpaivitysasetukset(a);
    {
        SkriptatutVastaukset s;  // no message expected
        // An empty optional means the question was cancelled.
        AsetaVoitonlaskunKysyja([] { return std::optional<QString>(); });
        Voitonlasku();
    }
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Tämän kuun tulos = 0,00"));
        AsetaVoitonlaskunKysyja([] { return std::optional<QString>(QStringLiteral("2999")); });
        Voitonlasku();
    }
    // Both settings are global, and the session is a local object, so its pointer must be cleared
    // before it goes out of scope.
    AsetaVoitonlaskunKysyja(nullptr);
    AsetaAvoinIstunto(nullptr);
}
