// The tax period, its due date and the construction-service rules.
#include "tyvi_apu.h"

#include "support/skripti.h"
#include "vatreturn/verokausi.h"

namespace {

TEST(Verokausi, Erapaivat)
{
    struct Tapaus {
        char tyyppi;
        const char* numero;
        const char* vuosi;
        const char* erapaiva;
    };
    // Months and quarters fall due on the 12th of the second month after the period ends, so the
    // last quarter of 2025 gives 12.2.2026. A year falls due on the last day of the next February,
    // the 29th in a leap year. A number out of range or a two-digit year gives an empty date.
    const Tapaus tapaukset[] = {
        {'K', "1", "2025", "12.3.2025"},  {'K', "12", "2024", "12.2.2025"}, {'K', "11", "2024", "12.1.2025"},
        {'Q', "1", "2025", "12.5.2025"},  {'Q', "2", "2025", "12.8.2025"},  {'Q', "3", "2025", "12.11.2025"},
        {'Q', "4", "2025", "12.2.2026"},  {'V', "", "2025", "28.2.2026"},   {'V', "", "2023", "29.2.2024"},
        {'K', "13", "2025", ""},          {'Q', "5", "2025", ""},           {'K', "3", "25", ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(1, t.tyyppi) + t.numero + "/" + t.vuosi);
        const QString e = KausiveronErapaiva(QLatin1Char(t.tyyppi), t.numero, t.vuosi);
        EXPECT_EQ(e, QString::fromLatin1(t.erapaiva));
        // Checks the way back: the year found from a due date must be that of the period, even
        // when the date falls in the next year.
        if (!e.isEmpty()) {
            EXPECT_EQ(ViitenumeronVuosi(e), QString::fromLatin1(t.vuosi).toInt());
        }
    }
}

TEST(Verokausi, RakennuspalvelunSaannot)
{
    struct Tapaus {
        const char* vuosi;
        const char* numero;
        const char* tyyppi;
        bool kohde;
    };
    // The rules start from April 2011. A period counts if it reaches that month, so the whole year
    // 2011 does, but its first quarter does not.
    const Tapaus tapaukset[] = {{"2010", "12", "K", false}, {"2011", "3", "K", false}, {"2011", "4", "K", true},
                                {"2011", "1", "Q", false},  {"2011", "2", "Q", true},  {"2011", "", "V", true},
                                {"2012", "1", "K", true}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.vuosi) + "/" + t.numero + t.tyyppi);
        EXPECT_EQ(OnkoRakPalvKaannAlvKohdekausi(t.vuosi, t.numero, t.tyyppi), t.kohde);
        // The due-date rule agrees for every period.
        EXPECT_EQ(OnkoRakPalvKaannAlvErapaiva(KausiveronErapaiva(QLatin1Char(t.tyyppi[0]), t.numero, t.vuosi)), t.kohde);
    }
}

class VerokausiTesti : public TyviTesti {};

TEST_F(VerokausiTesti, KausiPaivakirjoistaTaiKysyen)
{
    // The latest date of the journals' last rows.
    Kirjaa("3010", false, 100);
    // The rows are dated 31.3.2025, which makes it the first quarter.
    auto k = EtsiKausiveroKausi(gKausiveroPvkt, QLatin1Char('Q'));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->numero, "1");
    EXPECT_EQ(k->vuosi, "2025");

    // An empty journal: asked; bad answers are asked again, Cancel ends.
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    {
        SkriptatutVastaukset ui;
        // Months 13 and 0, a word and a two-digit year are refused, and the same question comes
        // again until the answer will do.
        ui->Syota("13", "kuukauden numero").Syota("0", "kuukauden numero").Syota("abcd", "kuukauden numero")
            .Syota("3", "kuukauden numero").Syota("25", "vuosi").Syota("2025", "vuosi");
        k = EtsiKausiveroKausi(gKausiveroPvkt, QLatin1Char('K'));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->numero, "3");
        EXPECT_EQ(k->vuosi, "2025");
    }
    {
        SkriptatutVastaukset ui;
        // A yearly period has no number to ask for, so the year is the first question, and
        // cancelling it gives no period.
        ui->PeruSyote("vuosi");
        EXPECT_FALSE(EtsiKausiveroKausi(gKausiveroPvkt, QLatin1Char('V')));
    }
}

}  // namespace
