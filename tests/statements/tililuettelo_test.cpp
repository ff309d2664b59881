// The accounts of several periods gathered into one list for by-account
// statements.
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "statements/tptilit.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Flattens the list to "number=name" pairs parted by blanks, so that one string comparison checks
// order, names and the number of accounts together.
QString Luettelo(const TpTiliLuettelo& l)
{
    QStringList s;
    for (const TpTili& t : l.Tilit()) s << t.numero + QLatin1Char('=') + t.nimi;
    return s.join(QLatin1Char(' '));
}

TEST(TpTiliLuettelo, TekstijarjestysJaEnsinNahtyNimi)
{
    TpTiliLuettelo l;
    l.Listaan(QStringLiteral("200"), QStringLiteral("a"));
    l.Listaan(QStringLiteral("1000"), QStringLiteral("b"));
    l.Listaan(QStringLiteral("30"), QStringLiteral("c"));
    // The numbers sort as text, so "1000" comes before "200" and "30" last. The second "200" adds
    // no entry, and its name is dropped in favour of "a".
    l.Listaan(QStringLiteral("200"), QStringLiteral("toinen"));
    EXPECT_EQ(Luettelo(l), "1000=b 200=a 30=c");
}

TEST(TpTiliLuettelo, KaksiKauttaTyhjaJaPuuttuva)
{
    TestiKirjanpito kp;
    kp.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankki"));
    kp.LisaaTili(QStringLiteral("2000"), QStringLiteral("Oma pääoma"));
    kp.suljeDb();
    const QString toinen = kp.yritysKansio() + QStringLiteral("toinen.qop");
    const QString tyhja = kp.yritysKansio() + QStringLiteral("tyhja.qop");
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), toinen));
    ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), tyhja));
    {
        auto db = Tietokanta::Avaa(toinen);
        // 1910 already has a name in the first file, so this one must not show in the result;
        // 10000 exists here alone and must be added in its text order, before 1910.
        db->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'Pankkitili' WHERE Tilinumero = '1910'"));
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('10000', 'Iso')"));
        auto db2 = Tietokanta::Avaa(tyhja);
        db2->Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    }
    TpTiliLuettelo l;
    EXPECT_TRUE(l.Lisaa(kp.tietokantaPolku()));
    EXPECT_TRUE(l.Lisaa(toinen));
    EXPECT_TRUE(l.Lisaa(tyhja));
    // An emptied chart still counts as success and adds nothing. A missing file gives false and
    // leaves the accounts gathered so far in place.
    EXPECT_FALSE(l.Lisaa(kp.yritysKansio() + QStringLiteral("eiole.qop")));
    EXPECT_EQ(Luettelo(l), "10000=Iso 1910=Pankki 2000=Oma pääoma");
}

}  // namespace
