// The verified copies taken before the VAT account tools change a period database.
#include "support/kirjanpito.h"

#include "common/pulmavahti.h"
#include "support/skripti.h"
#include "taxaccount/alvtilivarmuus.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks how the backup folders are named, then that copies really land in them, and last what
// happens when a copy cannot be made. VarmuuskopioiVanhatAlvitKansioon copies a period database
// together with its frame file and tells the user about it. AutomaattinenVarmuuskopio copies the
// database alone, says nothing on success and hands back the path. Its false result tells the
// caller to leave the chart of accounts alone.
TEST(AlvTiliVarmuus, Kansiot)
{
    TestiDatajuuri juuri;
    const QDateTime aika(QDate(2024, 11, 9), QTime(15, 30, 12));
    const QString qop = QStringLiteral("/data/kirjanpito/firma/ab07.qop");
    // The database's folder path with slashes turned into underscores, then the time as one run of
    // digits: 9.11.2024 15:30:12 gives 20241109153012.
    EXPECT_EQ(AutomaattinenVarmuuskansio(qop, aika),
              juuri.juuri() + QStringLiteral("rividororodir/_data_kirjanpito_firma_20241109153012/"));
    EXPECT_EQ(VanhatAlvitKansio(qop, aika), juuri.juuri() + QStringLiteral("vanhat-alvit/firma/2024-11-09-15-30-12/"));
    // Once the folder exists, the same second gets the ending -2, so an earlier copy is not
    // written over.
    QDir().mkpath(juuri.juuri() + QStringLiteral("vanhat-alvit/firma/2024-11-09-15-30-12"));
    EXPECT_EQ(VanhatAlvitKansio(qop, aika), juuri.juuri() + QStringLiteral("vanhat-alvit/firma/2024-11-09-15-30-12-2/"));
}

// Two copies in one second both succeed and are told as such; a missing
// frame is reported and the database copy stands.
TEST(AlvTiliVarmuus, VanhatAlvitKopiot)
{
    TestiKirjanpito kp;
    kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV"), QStringLiteral("MA24"));
    kp.suljeDb();
    const QString wtr = kp.yritysKansio() + QStringLiteral("runko.wtr");
    QFile f(wtr);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("runko");
    f.close();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Kopiointi onnistui"));
    ui->Vastaa(vbOK, QStringLiteral("Kopiointi onnistui"));
    EXPECT_TRUE(VarmuuskopioiVanhatAlvitKansioon(kp.tietokantaPolku(), wtr, 2));
    EXPECT_TRUE(VarmuuskopioiVanhatAlvitKansioon(kp.tietokantaPolku(), wtr, 2));
    EXPECT_EQ(ui->Naytetyt().value(1).otsikko, QStringLiteral("ONNISTUI, KOPIOITU VANHAT ALVIT KANSIOON"));
    const QDir yritys(kp.juuri() + QStringLiteral("vanhat-alvit/TESTI"));
    const QStringList kopiot = yritys.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Two folders must exist even when both copies fall in the same second and would otherwise
    // share a name.
    ASSERT_EQ(kopiot.size(), 2);
    for (const QString& k : kopiot) {
        EXPECT_TRUE(QFile::exists(yritys.filePath(k + QStringLiteral("/kausi2026.qop"))));
        EXPECT_TRUE(QFile::exists(yritys.filePath(k + QStringLiteral("/runko.wtr"))));
    }
    PulmaVahti vahti;
    // The missing frame gives one fault report, yet the result is true, because the database was
    // copied.
    EXPECT_TRUE(VarmuuskopioiVanhatAlvitKansioon(kp.tietokantaPolku(), kp.yritysKansio() + QStringLiteral("puuttuu.wtr"), 0));
    EXPECT_EQ(vahti.naytot.size(), 1);
}

// The automatic copy is verified; a copy that cannot be made stops the change with its message.
TEST(AlvTiliVarmuus, AutomaattinenKopio)
{
    TestiKirjanpito kp;
    kp.LisaaTili(QStringLiteral("2930"), QStringLiteral("ALV"), QStringLiteral("MA24"));
    kp.suljeDb();
    QString kohde;
    {
        SkriptatutVastaukset ui;
        // No reply is scripted, since a successful automatic copy shows no message.
        ASSERT_TRUE(AutomaattinenVarmuuskopio(kp.tietokantaPolku(), &kohde));
    }
    EXPECT_TRUE(kohde.startsWith(kp.juuri() + QStringLiteral("rividororodir/")));
    // Opening the copy and counting its one account shows that it is a working database, not
    // merely a file of that name.
    EXPECT_EQ(Tietokanta::Avaa(kohde, true)->Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta")).toInt(), 1);
    // A file where the folder should be.
    QDir(kp.juuri() + QStringLiteral("rividororodir")).removeRecursively();
    // The folder from the first copy had to be removed first; a plain file with its name then
    // keeps the folder from being made.
    QFile este(kp.juuri() + QStringLiteral("rividororodir"));
    ASSERT_TRUE(este.open(QIODevice::WriteOnly));
    este.close();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Varmuuskopiointi epäonnistui, tilikarttaa ei muutettu.\n") + kp.tietokantaPolku());
    EXPECT_FALSE(AutomaattinenVarmuuskopio(kp.tietokantaPolku(), &kohde));
    QString syy;
    // Copying a file onto itself must fail and give a reason.
    EXPECT_FALSE(VarmistettuKopio(kp.tietokantaPolku(), kp.tietokantaPolku(), &syy));
    EXPECT_FALSE(syy.isEmpty());
}

}  // namespace
