// The pure rules of the VAT account tools.
#include "taxaccount/alvtilisaannot.h"

#include <gtest/gtest.h>

namespace {

// Checks how rates are read from VAT codes. The list holds each rate once, from the highest down;
// codes without digits, the zero rate and an empty code add nothing, and a trailing space makes no
// second entry.
TEST(AlvTiliSaannot, KannatJaVanhatTilit)
{
    EXPECT_EQ(AlvKoodienKannat({"MA24", "OA14", "MA255", "AMB24", "AV", "MA24 ", "OA10", "MA0", ""}),
              QStringList({"255", "24", "14", "10"}));
    // A code belongs to a rate when letters stand before the whole number. Leading zeros are
    // allowed, as in AMB024, but MA124 and MA255 merely end in the digits asked for, and a bare 24
    // has no letters.
    struct {
        const char* koodi;
        const char* kanta;
        bool vanha;
    } tapaukset[] = {
        {"MA24", "24", true}, {"AMB24", "24", true}, {"AMB024", "24", true}, {"MA124", "24", false},
        {"24", "24", false},  {"MA255", "55", false}, {"OA14", "24", false},  {"MA24 ", "24", true},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.koodi);
        EXPECT_EQ(OnKannanVanhaTili(QString::fromLatin1(t.koodi), QString::fromLatin1(t.kanta)), t.vanha);
    }
}

// The rate is replaced only where it stands as a number of its own, so 2024 and 240 stay, and
// every such place in the name changes. In the last case the longer rate makes the name 36
// characters, and it is cut to 30.
TEST(AlvTiliSaannot, KantaNimessa)
{
    struct {
        const char* nimi;
        const char* odotettu;
    } tapaukset[] = {
        {"Myynti 2024 ALV 24%", "Myynti 2024 ALV 25,5%"},
        {"Myynti 24 % ja 24%", "Myynti 25,5 % ja 25,5%"},
        {"Ostot 240", "Ostot 240"},
        {"Pitkä nimi ALV 24 jatkuu yli rajan", "Pitkä nimi ALV 25,5 jatkuu yli"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(VaihdaKantaNimessa(QString::fromUtf8(t.nimi), QStringLiteral("24"), QStringLiteral("25,5")),
                  QString::fromUtf8(t.odotettu));
    }
}

TEST(AlvTiliSaannot, PidempienNumeroidenEsitarkistus)
{
    // Every number of the same length: nothing to check.
    EXPECT_EQ(PidempienNumeroidenEsitarkistus({{"3000", "MA24", "Myynti"}, {"3001", "", "Muu"}}, "1"), QString());
    const std::vector<KarttaTili> varattu = {{"3000", "MA24", "Myynti"}, {"30001", "", "Varattu"}, {"3010", "MA14", "Myynti 14"}};
    EXPECT_EQ(PidempienNumeroidenEsitarkistus(varattu, "2"), QString());
    // The digit 1 turns 3000 into 30001, which is taken, while the digit 2 gave the free numbers
    // 30002 and 30102. The message is compared whole, with number and code each padded to eight
    // characters.
    EXPECT_EQ(PidempienNumeroidenEsitarkistus(varattu, "1"),
              QStringLiteral("Ei voitu muodostaa uusia tilejä (vaihe 2)\r\n") + QString(41, QLatin1Char('=')) +
                  QStringLiteral("\r\nTästä tilistä ei voi muodostaa uutta tiliä lisäämällä numeroa 1 tilinumeron jatkeeksi\r\n"
                                 "  3000    MA24    Myynti\r\nkoska se saisi tilinumeron 30001, joka on jo käytössä tilillä:\r\n"
                                 "  30001           Varattu\r\n\r\n"));
    // One more digit would make 300000 seven digits long. The shorter 3000 has to be in the chart,
    // since numbers of one length are passed without a check.
    EXPECT_EQ(PidempienNumeroidenEsitarkistus({{"3000", "", "A"}, {"300000", "MA24", "Pitkä"}}, "1"),
              QStringLiteral("Ei voitu muodostaa uusia tilejä (vaihe 1)\r\n") + QString(40, QLatin1Char('=')) +
                  QStringLiteral("\r\nTästä tilistä ei voi muodostaa uutta tiliä\r\n  300000  MA24    Pitkä\r\n"
                                 "koska se saisi yli 6-numeroisen tilinumeron\r\n  \r\n"));
}

}  // namespace

namespace {

TEST(AlvTiliSaannot, SeuraavaVapaaNumero)
{
    QSet<QString> taysi;
    for (int n = 3000; n <= 3999; ++n) taysi.insert(QString::number(n));
    const QString eiMahdu = QStringLiteral(" ei mahdu lisäämään tiliä.\nKorjaa tilinpäätösrunkoa ja yritä sitten uudelleen.");
    // Numbers are compared with the limits as text, so 30001 lies between 3000 and 3999 but after
    // a range that ends at 3000. The lower limit may also hold a list of numbers and ranges, with
    // the upper one empty; 2600 then gets 2601 from the part 2600-2699.
    struct {
        QString vanha;
        QSet<QString> kaytossa;
        QString pienin, suurin, numero, virhe;
    } tapaukset[] = {
        {"3000", {"3000", "3001"}, "3000", "3999", "3002", ""},
        {"3000", taysi, "3000", "3999", "30001", ""},
        {"3999", {"3999", "30001"}, "3000", "3999", "30002", ""},  // 4000 and 39990 lie outside
        {"3000", {"3000"}, "3000", "3000", "", "Tilivälille 3000 - 3000" + eiMahdu},
        {"2600", {"2600", "2800"}, "2600,2800", "", "", "Tilivälille 2600,2800" + eiMahdu},
        {"2600", {"2600"}, "2500,2600-2699", "", "2601", ""},
        {"300", {"300", "301"}, "300", "301", "", "Tilivälille 300 - 301" + eiMahdu},  // no digit to add
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.vanha.toStdString() + " " + t.pienin.toStdString());
        const VapaaTilinumero v = SeuraavaVapaaNumero(t.vanha, t.kaytossa, t.pienin, t.suurin);
        EXPECT_EQ(v.numero, t.numero);
        EXPECT_EQ(v.virhe, t.virhe);
    }
    // Width guard: a full range of eight-digit numbers cannot grow.
    EXPECT_FALSE(SeuraavaVapaaNumero("3999", taysi, "3000", "3999", 4).virhe.isEmpty());
}

}  // namespace
