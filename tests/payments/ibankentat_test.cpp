// Filling the account, IBAN and BIC columns of a recordset.
#include "payments/identifiers/ibankentat.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "platform/db/tietue.h"

#include <gtest/gtest.h>

namespace {
// Builds an in-memory database whose table maksajat gets one row per list in rivit. The values
// bind by position, so each list must run tili, iban, bic; a default QVariant stands for a column
// left unset.
std::unique_ptr<Tietokanta> kanta(const std::vector<QVariantList>& rivit)
{
    auto db = Tietokanta::Muistiin();
    db->LuoTaulu(QStringLiteral("maksajat"), {{QStringLiteral("tili"), Kenttatyyppi::Teksti, 20},
                                              {QStringLiteral("iban"), Kenttatyyppi::Teksti, 40},
                                              {QStringLiteral("bic"), Kenttatyyppi::Teksti, 11}});
    for (const QVariantList& r : rivit)
        db->Suorita(QStringLiteral("INSERT INTO maksajat (tili, iban, bic) VALUES (?, ?, ?)"), r);
    return db;
}

// The column name goes into the SQL text with arg, since a column cannot be a bound parameter.
// NULL comes back as "<null>", which lets a test tell it from an empty string. The query has no
// ORDER BY, so the expected lists count on the rows coming back as inserted.
QStringList sarake(Tietokanta& db, const QString& nimi)
{
    QStringList l;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT %1 FROM maksajat").arg(nimi)))
        l << (r[0].isNull() ? QStringLiteral("<null>") : r[0].toString());
    return l;
}

TEST(IbanKentat, TaytetaanVainTyhjat)
{
    const QVariant ei;
    // NULL in the first row and blanks in the third both count as empty and get filled; "oma" and
    // "OMA" in the second must survive.
    auto db = kanta({{ei, QStringLiteral("FI21 1234 5600 0007 85"), ei},
                     {QStringLiteral("oma"), QStringLiteral("FI2112345600000785"), QStringLiteral("OMA")},
                     {QStringLiteral("  "), QStringLiteral("FI37 1590 3000 0007 76"), QStringLiteral(" ")}});
    {
        Tietue rs(*db, QStringLiteral("maksajat"));
        SEPA_IBANista_Tilikenttaan(rs, QStringLiteral("iban"), QStringLiteral("tili"));
        SEPA_IBANista_BICkenttaan(rs, QStringLiteral("iban"), QStringLiteral("bic"));
    }
    // The account is the IBAN without FI and its check digits, split after six digits, with the
    // padding zeros dropped: 12345600000785 becomes 123456 and 00000785, hence 123456-785.
    EXPECT_EQ(sarake(*db, QStringLiteral("tili")),
              (QStringList{QStringLiteral("123456-785"), QStringLiteral("oma"), QStringLiteral("159030-776")}));
    EXPECT_EQ(sarake(*db, QStringLiteral("bic")),
              (QStringList{QStringLiteral("NDEAFIHH"), QStringLiteral("OMA"), QStringLiteral("NDEAFIHH")}));
}

TEST(IbanKentat, TilistaIbanJaBic)
{
    const QVariant ei;
    // The third account differs from the first in its last digit, so its check digit fails and no
    // IBAN can be made from it.
    auto db = kanta({{QStringLiteral("123456-785"), ei, ei},
                     {QStringLiteral("159030-776"), QStringLiteral("valmis"), QStringLiteral("X")},
                     {QStringLiteral("123456-786"), QStringLiteral(""), ei}});
    {
        Tietue rs(*db, QStringLiteral("maksajat"));
        SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(rs, QStringLiteral("tili"), QStringLiteral("iban"), QStringLiteral("bic"));
    }
    EXPECT_EQ(sarake(*db, QStringLiteral("iban")),
              (QStringList{QStringLiteral("FI21 1234 5600 0007 85"), QStringLiteral("valmis"), QString()}));
    // The last BIC began as NULL but must read back as empty text, not "<null>": a failed
    // conversion still writes the field.
    EXPECT_EQ(sarake(*db, QStringLiteral("bic")), (QStringList{QStringLiteral("NDEAFIHH"), QStringLiteral("X"), QString()}));

    // With no rows the routine has nothing to edit and must leave the recordset at its end.
    auto tyhja = kanta({});
    Tietue rs(*tyhja, QStringLiteral("maksajat"));
    SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(rs, QStringLiteral("tili"), QStringLiteral("iban"), QStringLiteral("bic"));
    EXPECT_TRUE(rs.Eof());
}
}  // namespace
