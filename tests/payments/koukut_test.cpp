// The payment routines as the lower layers reach them through their hooks.
#include "company/perustiedot.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "payments/maksutoiminnot.h"
#include "vatreturn/alvviivakoodi.h"

#include <gtest/gtest.h>

TEST(Maksukoukut, PerustietojenNuoliTayttaaIbaninJaBicin)
{
    // Registration installs the hooks through which TaytaIbanJaBic reaches the payment code, so it
    // must come first.
    RekisteroiMaksutoiminnot();
    ASSERT_TRUE(OnIbanKoukut());
    Perustiedot tiedot;
    // Index 10 holds the account number, 17 the IBAN and 18 the BIC.
    tiedot.tieto[10] = QStringLiteral("123456-785");
    TaytaIbanJaBic(tiedot);
    EXPECT_EQ(tiedot.tieto[17], QStringLiteral("FI21 1234 5600 0007 85"));
    EXPECT_EQ(tiedot.tieto[18], QStringLiteral("NDEAFIHH"));

    // A BIC already there keeps both fields as they are.
    Perustiedot annettu;
    annettu.tieto[10] = QStringLiteral("123456-785");
    annettu.tieto[18] = QStringLiteral("OMABIC");
    TaytaIbanJaBic(annettu);
    EXPECT_EQ(annettu.tieto[17], QString());
    EXPECT_EQ(annettu.tieto[18], QStringLiteral("OMABIC"));

    // The account's check digit is wrong, so both fields must stay empty.
    Perustiedot vaara;
    vaara.tieto[10] = QStringLiteral("123456-786");
    TaytaIbanJaBic(vaara);
    EXPECT_EQ(vaara.tieto[17], QString());
    EXPECT_EQ(vaara.tieto[18], QString());
}

TEST(Maksukoukut, AlvIlmoituksenVirtuaaliviivakoodi)
{
    const QString iban = QStringLiteral("FI21 1234 5600 0007 85");
    // The hook is global and an earlier test may have set it, so it is cleared first. Without a
    // hook the function gives an empty string.
    AsetaAlvViivakoodiKoukku(nullptr);
    EXPECT_EQ(AlvVirtuaaliviivakoodi(iban, QStringLiteral("1234 5614"), 1234.56, QStringLiteral("31.12.2024")), QString());
    RekisteroiMaksutoiminnot();
    // The hook yields a version 5 barcode: the plain reference gets its RF check digits 02.
    EXPECT_EQ(AlvVirtuaaliviivakoodi(iban, QStringLiteral("1234 5614"), 1234.56, QStringLiteral("31.12.2024")),
              QStringLiteral("521123456000007850012345602000000000000012345614241231"));
    EXPECT_EQ(AlvVirtuaaliviivakoodi(QStringLiteral("FI00 1234"), QStringLiteral("1234 5614"), 1, QString()), QString());
}
