// The journal choice and the relief table.
#include "tyvi_apu.h"

#include "common/pulmavahti.h"
#include "platform/system/tekstitiedosto.h"
#include "vatreturn/alarajahuojennus.h"
#include "vatreturn/kausivalinta.h"
#include "vat/negalv.h"

#include <QFile>

namespace {

// Fixture for reading journals out of several period databases that lie in the same company
// folder.
class KausivalintaTesti : public TyviTesti {
protected:
    // A copy of the period database under another name, changed by `sql`.
    void Kopio(const QString& nimi, const QString& sql = QString())
    {
        const QString polku = kp.yritysKansio() + nimi;
        // ASSERT needs a void function and on failure leaves just this helper, so the test itself
        // would run on without the copy.
        ASSERT_TRUE(QFile::copy(kp.tietokantaPolku(), polku));
        if (!sql.isEmpty()) {
            // The statements are cut at semicolons, so sql must not hold one inside a literal.
            auto db = Tietokanta::Avaa(polku);
            for (const QString& s : sql.split(';')) db->Suorita(s);
        }
    }
};

TEST_F(KausivalintaTesti, ListaKaikistaTilikausista)
{
    Kirjaa("3010", false, 100);  // dated 31.3.2025
    // The apostrophe tests the quoting of names. With its rows deleted the journal has no date of
    // its own and is listed under 1.1.1000.
    const QString huhti = UusiPvk(QStringLiteral("huhti's"));
    db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(huhti)));
    db().Suorita("CREATE TABLE IF NOT EXISTS OmatTiedot (TilikaudenNimi TEXT)");
    db().Suorita("DELETE FROM OmatTiedot");
    db().Suorita("INSERT INTO OmatTiedot (TilikaudenNimi) VALUES ('2025')");
    const QString oma = QFileInfo(kp.tietokantaPolku()).fileName();
    // The copies are made after both journals exist, so b2024.qop carries the same two tables as
    // the original and adds two rows to the list.
    Kopio("b2024.qop", QStringLiteral("UPDATE OmatTiedot SET TilikaudenNimi = '2024';UPDATE %1 SET Paivamaara = '31.12.2024'").arg(Lainaa(taulu)));
    // This copy and the next are left out silently: one for the kp: at the start of its period
    // name, the other for lacking OmatTiedot. Unlike the broken file, neither is reported in
    // ohitetut.
    Kopio("c-piilo.qop", "UPDATE OmatTiedot SET TilikaudenNimi = 'kp:piilo'");
    Kopio("d-ilman.qop", "DROP TABLE OmatTiedot");
    KirjoitaTavut(kp.yritysKansio() + "e-rikki.qop", "ei tietokanta");

    PulmaVahti vahti;
    QStringList ohitetut;
    const auto rivit = LueKausiPaivakirjat(kp.yritysKansio(), &ohitetut);
    EXPECT_EQ(ohitetut, QStringList{"e-rikki.qop"});
    QStringList l;
    for (const auto& r : rivit) l << r.paivays.toString("d.M.yyyy") + " " + r.tiedosto + " " + r.kuukausi + " " + r.tilikausi;
    // Newest date first, the undated journals last. The row numbers used below, 0 to 3, are places
    // in this list.
    const QStringList odotettu = {"31.3.2025 " + oma + " maaliskuu 2025", "31.12.2024 b2024.qop maaliskuu 2024",
                                  "1.1.1000 " + oma + " huhti's 2025", "1.1.1000 b2024.qop huhti's 2024"};
    EXPECT_EQ(l, odotettu);

    // The last choice comes back without the journal that is gone; each once.
    KirjoitaRivit(kp.yritysKansio() + "kausvali.oma", {"b2024.qop/" + taulu, "poistettu.qop/pvk09_x", oma + "/" + huhti});
    KausiValinta v = LueKausvali(kp.yritysKansio(), rivit);
    // The order is that of the saved file: row 1 is the March journal of b2024.qop, row 2 the
    // emptied one of the original.
    EXPECT_EQ(v.Valitut(), (std::vector<int>{1, 2}));
    v.Vali(3, 0);  // a range over marked rows marks each row once
    // Rows 1 and 2 keep their earlier places. The range from 3 down to 0 appends just 3 and 0.
    EXPECT_EQ(v.Valitut(), (std::vector<int>{1, 2, 3, 0}));
    TallennaKausvali(kp.yritysKansio(), rivit, v);
    EXPECT_EQ(LueKausvali(kp.yritysKansio(), rivit).Valitut(), v.Valitut());
    const auto pvkt = ValitutPaivakirjat(rivit, v);
    ASSERT_EQ(pvkt.size(), 4u);
    EXPECT_EQ(pvkt[1].taulukko, huhti);
    // Rows 2 and 3 are marked and dated 1.1.1000, yet they do not count as old: that date stands
    // for a journal without rows.
    EXPECT_EQ(VanhatValinnat(rivit, v), std::vector<int>{});
    // Both files hold a table of this name, so the file must match too: row 0, not row 1.
    EXPECT_EQ(EtsiKausiPaivakirja(rivit, oma, taulu), 0);

    const OmaValiaikainen tyo = KirjoitaKauspvk(kp.yritysKansio(), rivit);
    // tmp is declared after tyo and so destroyed first, which closes the database before its work
    // file is given up.
    auto tmp = Tietokanta::Avaa(tyo.Polku());
    EXPECT_EQ(tmp->Arvo("SELECT COUNT(*) FROM \"Päiväkirjat\"").toInt(), 4);
}

TEST(Alarajahuojennus, VuodenSaannot)
{
    // r is empty when no relief is given. yli tells that the reason is a turnover over the limit,
    // and the table expects it for 2021 alone.
    struct Tapaus {
        const char* vuosi;
        double t, v;
        std::optional<double> r;
        bool yli;
    };
    const Tapaus tapaukset[] = {
        {"2021", 20000, 3000, 2000.0, false}, {"2021", 15000, 2500, 2500.0, false}, {"2021", 12000, 1800, 1800.0, false},
        {"2021", 30000, 3000, std::nullopt, true}, {"2019", 20000, 2400, 1200.0, false}, {"2019", 10000, 2400, 2400.0, false},
        {"2019", 9000, 2400, std::nullopt, false}, {"2019", 35000, 2400, std::nullopt, false},
        {"2015", 20000, 2400, std::nullopt, false}, {"", 20000, 2400, std::nullopt, false},
    };
    // The 2019 rule spreads over 20000 instead of 15000: 2400 * (30000 - 20000) / 20000 = 1200.
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.vuosi) + " " + std::to_string(t.t));
        bool yli = false;
        const auto r = LaskeAlarajahuojennus(t.vuosi, t.t, t.v, &yli);
        EXPECT_EQ(r, t.r);
        EXPECT_EQ(yli, t.yli);
    }
    // A missing turnover is an error, not a zero that would give full relief.
    EXPECT_THROW(LaskeAlarajahuojennus("2021", QVariant(), 100), Virhe);
}

TEST_F(KausivalintaTesti, HuojennustaulukkoLuodaanJaEnsimmainenRiviLuetaan)
{
    {
        auto db = AvaaAlarajahuojennus(kp.yritysKansio());
        const QString sql = QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?)").arg(Lainaa(AlarajahuojennusTaulu()));
        db->Suorita(sql, {"2024", 20000, 3000, 2000});
        // A second row for the same year, with other figures, shows that the lookup at the end
        // takes the first one.
        db->Suorita(sql, {"2024", 1, 1, 1});
    }
    // An existing file is opened as it is.
    auto db = AvaaAlarajahuojennus(kp.yritysKansio());
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(AlarajahuojennusTaulu()))).toInt(), 2);
    // Closed first, because the lookup below is given just the year and opens the file on its own.
    db.reset();
    EXPECT_EQ(alv_ALValarajahuojennustieto("2024"), (std::array<double, 3>{20000, 3000, 2000}));
}

}  // namespace
