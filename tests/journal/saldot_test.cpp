// The month columns follow every committed row, and a committed change is all or nothing.
#include "pvk_apu.h"

#include "journal/dkero.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"

#include <random>

namespace {

class SaldotTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        Tilit({"1000", "1100", "1700", "1910", "3000", "4000"});
        UusiPvk(QStringLiteral("tammikuu"));
        UusiPvk(QStringLiteral("helmikuu"));
    }
};

TEST_F(SaldotTesti, MuutettuSummaSiirtaaErotuksenMolemmilleTileille)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    TallennaRivi(istunto(), a, Rivi(1, "", "1910", "3000", 120.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 120.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 120.0);
    TallennaRivi(istunto(), a, Rivi(1, "", "1700", "****", 120.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("1700", "02_debet"), 120.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 0.0);
    PoistaRivi(istunto(), a);
    EXPECT_EQ(Saldo("1700", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("1910", "01_debet"), 0.0);  // the other journal's pair is not touched
}

// Any sequence of inserts, edits and deletes leaves the columns equal to a
// full recompute from the rows.
TEST_F(SaldotTesti, SatunnaisetMuutoksetVastaavatUudelleenlaskentaa)
{
    // The swap rule's month recompute off, so the incremental upkeep stands alone.
    Saldonpaivitysasetukset a;
    a.korjaus = false;
    TallennaSaldonpaivitysasetukset(a);

    const QStringList tilit = {"1000", "1100", "1700", "1910", "3000", "4000", "9999", "****", "????", "", " 1910"};
    for (unsigned siemen : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(siemen);
        std::mt19937 g(siemen);
        auto tili = [&] { return tilit[int(g() % tilit.size())]; };
        auto summa = [&]() -> QVariant {
            if (g() % 10 == 0) return QVariant();
            return double(int(g() % 200001) - 100000) / 100.0;
        };
        // Journal 01 gets rows too; the recompute covers both pairs.
        paivakirjat::Avaa(istunto(), QStringLiteral("pvk01_tammikuu"));
        for (int i = 0; i < 20; ++i) LisaaRivi(istunto(), Rivi(i, "", tili(), tili(), summa()));
        paivakirjat::Avaa(istunto(), QStringLiteral("pvk02_helmikuu"));
        std::vector<qint64> avaimet;
        // Inserting between rows renumbers the keys after it.
        auto lueAvaimet = [&] {
            avaimet.clear();
            for (const auto& r : db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM pvk02_helmikuu")))
                avaimet.push_back(r[0].toLongLong());
        };
        lueAvaimet();
        for (int op = 0; op < 300; ++op) {
            const int laji = int(g() % 10);
            if (avaimet.empty() || laji < 4) {
                std::optional<qint64> paikka;
                if (!avaimet.empty() && g() % 3 == 0) paikka = qint64(g() % avaimet.size());
                LisaaRivi(istunto(), Rivi(op, "", tili(), tili(), summa()), paikka);
                lueAvaimet();
            } else if (laji < 8) {
                const qint64 k = avaimet[g() % avaimet.size()];
                PvkRivi r = LueRivi(istunto(), k);
                switch (g() % 4) {
                case 0: std::swap(r[kDebet], r[kKredit]); break;
                case 1: r[kSumma] = summa(); break;
                case 2: r[g() % 2 ? kDebet : kKredit] = g() % 2 ? QStringLiteral("****") : QStringLiteral("????"); break;
                default: r[kDebet] = tili(); r[kKredit] = tili(); r[kSumma] = summa(); break;
                }
                TallennaRivi(istunto(), k, r);
            } else {
                const size_t i = g() % avaimet.size();
                PoistaRivi(istunto(), avaimet[i]);
                avaimet.erase(avaimet.begin() + long(i));
            }
        }
        const auto ennen = Saldot();
        gPuuttuvatKerataan = QStringLiteral("True");
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        const auto jalkeen = Saldot();
        ASSERT_EQ(ennen.size(), jalkeen.size());
        for (size_t i = 0; i < ennen.size(); ++i)
            for (int k = 8; k < ennen[i].size(); ++k)
                EXPECT_EQ(ennen[i][k].toDouble(), jalkeen[i][k].toDouble())
                    << "tili " << ennen[i][0].toString().toStdString() << " kenttä " << k;
    }
}

TEST_F(SaldotTesti, KeskeytynytTallennusPeruuRivinJaMolemmatSaldot)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    // The credit column's update fails after the row and the debit side were written.
    db().Suorita(QStringLiteral("CREATE TEMP TRIGGER esta BEFORE UPDATE OF \"02_kredit\" ON main.Tilikartta "
                                "BEGIN SELECT RAISE(ABORT, 'testi'); END"));
    int ilmoituksia = 0;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos&) { ++ilmoituksia; });
    EXPECT_THROW(TallennaRivi(istunto(), a, Rivi(1, "", "1700", "4000", 250.0)), Virhe);
    EXPECT_THROW(LisaaRivi(istunto(), Rivi(2, "", "1700", "4000", 5.0)), Virhe);
    EXPECT_THROW(PoistaRivi(istunto(), a), Virhe);
    db().Suorita(QStringLiteral("DROP TRIGGER esta"));

    EXPECT_EQ(ilmoituksia, 0);
    const PvkRivi r = LueRivi(istunto(), a);
    EXPECT_EQ(r[kDebet].toString(), QStringLiteral("1910"));
    EXPECT_EQ(r[kSumma].toDouble(), 100.0);
    EXPECT_EQ(db().Arvo(QStringLiteral("SELECT count(*) FROM pvk02_helmikuu")).toInt(), 2);  // first row + ours
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    EXPECT_EQ(Saldo("1700", "02_debet"), 0.0);
    EXPECT_EQ(Saldo("3000", "02_kredit"), 100.0);
}

TEST_F(SaldotTesti, MuutoksestaIlmoitetaanVahvistuksenJalkeen)
{
    QStringList tilit;
    QObject::connect(&istunto(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) {
        if (m.laji == Muutos::Saldot) tilit += m.tilit;
    });
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 10.0));
    EXPECT_EQ(tilit, (QStringList{"1910", "3000"}));
}

TEST_F(SaldotTesti, LukittuPaivakirjaEiOtaKirjoituksia)
{
    const qint64 a = LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 100.0));
    ASSERT_TRUE(VaihdaPaivakirjanLukitus());
    EXPECT_EQ(LukitusAvain(kp.tietokantaPolku(), istunto().PvkTaulu()), QStringLiteral("kausi2026.qop2"));
    for (const auto& kirjoitus : std::vector<std::function<void()>>{
             [&] { LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0)); },
             [&] { TallennaRivi(istunto(), a, Rivi(1, "", "1910", "3000", 5.0)); },
             [&] { PoistaRivi(istunto(), a); }}) {
        try {
            kirjoitus();
            ADD_FAILURE() << "lukittu päiväkirja otti kirjoituksen";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::PaivitysEiMahdollinen);
        }
    }
    EXPECT_EQ(Saldo("1910", "02_debet"), 100.0);
    // Nor does the period-wide "****" fill write into it.
    db().Suorita(QStringLiteral("UPDATE pvk02_helmikuu SET Kredit = '' WHERE Rivijarjestys = ?"), {a});
    TaydennaTahdetKokoTilikauteen(istunto());
    EXPECT_EQ(LueRivi(istunto(), a)[kKredit].toString(), QString());
    EXPECT_FALSE(VaihdaPaivakirjanLukitus());
    LisaaRivi(istunto(), Rivi(2, "", "1910", "3000", 1.0));
    EXPECT_EQ(Saldo("1910", "02_debet"), 101.0);
}

}  // namespace
