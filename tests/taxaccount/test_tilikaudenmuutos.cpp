// The frame of every change the VAT account tools make to a period database.
#include "support/kirjanpito.h"

#include "common/globals.h"
#include "chart/formTilikartta.h"
#include "common/pulmavahti.h"
#include "journal/istunto.h"
#include "platform/db/tietue.h"
#include "support/skripti.h"
#include "taxaccount/tilikaudenmuutos.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Runs small changes through MuutaTilikausitietokantaa, which wraps a caller's function in access
// checks, a backup copy and a transaction. The function receives the database and a stage text to
// update as it goes. The result tells whether the change was made, refused, held up by another
// user, stopped by a failed backup or undone after an error. The tests check the stored account
// name after each outcome, and the last one repeats this for a period that is open in a session.
class MuutosTesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPaakayttaja = true;
        kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV 24"), QStringLiteral("MA24"));
        kp.suljeDb();
    }
    // Reads through a new read-only connection, so it sees what was committed and not the state of
    // some open transaction.
    QString Nimi()
    {
        return Tietokanta::Avaa(kp.tietokantaPolku(), true)
            ->Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = '2930'"))
            .toString();
    }
    static void Nimea(Tietokanta& db, QString& vaihe)
    {
        // The stage is set before the statement, so that a fault report would tell which step was
        // under way.
        vaihe = QStringLiteral("9.14");
        db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'ALV 25,5' WHERE Tilinumero = '2930'"));
    }
    // These values identify the caller in a fault report; the number turns up there as "Kutsurivi
    // 9604".
    const MuutoksenTunnus tunnus{9604, QStringLiteral("verotili.bas"), QStringLiteral("LisaaQopALVtilit5")};
    TestiKirjanpito kp;
};

TEST_F(MuutosTesti, MuutosVarmuuskopionJalkeenYhdessaTapahtumassa)
{
    QString kopio;
    SkriptatutVastaukset ui;
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus, Nimea, false, nullptr, &kopio), MuutoksenTulos::Tehty);
    EXPECT_EQ(Nimi(), QStringLiteral("ALV 25,5"));
    ASSERT_TRUE(QFile::exists(kopio));
    // The copy still has the old name, which proves it was taken before the change and not after
    // it.
    EXPECT_EQ(Tietokanta::Avaa(kopio, true)->Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta")).toString(),
              QStringLiteral("ALV 24"));

    // A failure after the first statement leaves the database as it was and names the stage.
    PulmaVahti vahti;
    // The function changes the name to X and then throws. The transaction must take the X back, so
    // the name from the first run remains.
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus,
                                        [](Tietokanta& db, QString& vaihe) {
                                            db.Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = 'X'"));
                                            vaihe = QStringLiteral("12.");
                                            throw Virhe(virhe::LevyTaynna, QStringLiteral("levy täynnä"));
                                        }),
              MuutoksenTulos::Epaonnistui);
    EXPECT_EQ(Nimi(), QStringLiteral("ALV 25,5"));
    ASSERT_EQ(vahti.naytot.size(), 1);
    EXPECT_TRUE(vahti.naytot[0].pulma.contains(QStringLiteral("Kutsurivi     9604")));
    EXPECT_EQ(vahti.naytot[0].vaihe, QStringLiteral("Vaihe: 12."));
}

TEST_F(MuutosTesti, EstetytMuutokset)
{
    // Not a database; a company the user may not open; held by another connection; no copy possible.
    const QString teksti = kp.yritysKansio() + QStringLiteral("teksti.qop");
    QFile f(teksti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ei tietokanta");
    f.close();
    QString syy;
    // With true as the fourth argument the reason comes back in syy. The calls further down leave
    // it out, and there the reason is shown in a message box.
    EXPECT_EQ(MuutaTilikausitietokantaa(teksti, tunnus, Nimea, true, &syy), MuutoksenTulos::Estetty);
    EXPECT_TRUE(syy.contains(QStringLiteral("ei ole tilikausitietokanta")));

    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("Maija");
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus, Nimea, true, &syy), MuutoksenTulos::Estetty);
    EXPECT_TRUE(syy.contains(QStringLiteral("Sinulla ei ole oikeutta")));
    // The right is given back because it is global, and the cases below must get past the access
    // check to reach their own obstacle.
    gPaakayttaja = true;

    {
        auto toinen = Tietokanta::Avaa(kp.tietokantaPolku());
        Tapahtuma t(*toinen);
        // Writing a column to itself changes no data but takes the write lock. The transaction is
        // not committed, so the lock goes at the end of the block.
        toinen->Suorita(QStringLiteral("UPDATE Tilikartta SET Tilinnimi = Tilinnimi"));
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilikausitietokanta on toisen käytössä, sitä ei muutettu: ") + kp.tietokantaPolku());
        EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus, Nimea), MuutoksenTulos::Varattu);
    }
    EXPECT_EQ(Nimi(), QStringLiteral("ALV 24"));

    QFile este(kp.juuri() + QStringLiteral("rividororodir"));
    // This opening would fail if the folder existed, so it also shows that the refused and blocked
    // attempts above made no backup.
    ASSERT_TRUE(este.open(QIODevice::WriteOnly));
    este.close();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Varmuuskopiointi epäonnistui, tilikarttaa ei muutettu."));
    // Without a verified copy the change function must not take effect, hence the unchanged name
    // below.
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus, Nimea), MuutoksenTulos::VarmuuskopioEpaonnistui);
    EXPECT_EQ(Nimi(), QStringLiteral("ALV 24"));
}

// The open period changes through the session: its windows hear of it once,
// after the commit, and a failed change announces nothing.
TEST_F(MuutosTesti, AvoinTilikausiMuuttuuIstunnonKautta)
{
    auto istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
    // Tells the program which session is open; a change to the same path must then go through this
    // session's connection.
    AsetaAvoinIstunto(istunto.get());
    std::vector<Muutos::Laji> kuullut;
    // Gathers the kind of each announcement in order, so the test can see both that one came and
    // that none came.
    QObject::connect(istunto.get(), &Kirjanpitoistunto::muuttui, [&](const Muutos& m) { kuullut.push_back(m.laji); });
    auto* kartta = new formTilikartta(*istunto);
    const qint64 ennen = kartta->dataTilikartta().RecordCount();

    const auto lisaa = [](Tietokanta& db, QString&) {
        db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('29301', 'ALV 25,5')"));
    };
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus, lisaa), MuutoksenTulos::Tehty);
    EXPECT_NE(std::find(kuullut.begin(), kuullut.end(), Muutos::Tilikartta), kuullut.end());
    // The count comes from the window's own record set, so it grows by one only if the window has
    // refreshed itself.
    EXPECT_EQ(kartta->dataTilikartta().RecordCount(), ennen + 1);

    kuullut.clear();
    PulmaVahti vahti;
    EXPECT_EQ(MuutaTilikausitietokantaa(kp.tietokantaPolku(), tunnus,
                                        [](Tietokanta& db, QString&) {
                                            // The deletion is carried out before the error, so an
                                            // announcement sent too early, or a missing rollback,
                                            // would be noticed.
                                            db.Suorita(QStringLiteral("DELETE FROM Tilikartta"));
                                            throw Virhe(virhe::LevyTaynna, QStringLiteral("levy täynnä"));
                                        }),
              MuutoksenTulos::Epaonnistui);
    EXPECT_TRUE(kuullut.empty());
    // Two accounts remain, the one from SetUp and the one added above, and the session's
    // connection still works after the rollback.
    EXPECT_EQ(istunto->db().Arvo(QStringLiteral("SELECT count(*) FROM Tilikartta")).toLongLong(), 2);
    // The window uses the session and goes first. The global pointer is then cleared before the
    // session itself is destroyed at the end of the test.
    delete kartta;
    AsetaAvoinIstunto(nullptr);
}

}  // namespace
