// The model chart editor and the chart window tools: search, five-digit
// accounts, duplicate numbers, the save question, the codes of a pasted
// chart of the simple ledger program, the 10 % -> 14 % report, and the
// chart and frame browser's lines.
#include "runko_apu.h"

#include "chart/formTilikartta2.h"
#include "chart/frmTilikarttojenKatselu.h"
#include "chart/mallikartta.h"
#include "chart/puitekatselu.h"
#include "chart/tilikarttatied.h"
#include "chart/tilityokalut.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
// Creates the file afresh, since a chart left under the same name would mix with the new rows.
// Rows go in list order, which later queries by rowid rely on, and an empty or repeated account
// number is accepted. The rate table stays empty, so a test can see whether the called code fills
// it.
std::unique_ptr<Tietokanta> kartta(const QString& polku, const QList<QStringList>& rivit)
{
    QFile::remove(polku);
    auto db = Tietokanta::Luo(polku);
    tilikausikanta::LuoTilikartta(*db);
    tilikausikanta::LuoALVkannat(*db);
    for (const QStringList& r : rivit)
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi) VALUES (?, ?, ?)"),
                    {r.value(0), r.value(1), r.value(2)});
    return db;
}
}  // namespace

class MallikarttaTesti : public TkaTesti {};

TEST_F(MallikarttaTesti, HakuNumeronaKoodinaJaNimena)
{
    const QList<MallikartanTili> tilit = {{"40", "", "Neljäkymmentä"},
                                          {"400", "", "Nelisataa"},
                                          {"3000", "AMB24", "Myynti 40 %"},
                                          {"4000", "", "Kahvila 'Kuppi'"},
                                          {"5000", "", "Palkat"}};
    // "40" finds the account whose whole number is 40 and the name holding "40", but not 400 or
    // 4000: a number must match in full, a name only in part. "?" stands for one character and "#"
    // for one digit. "#0" finds "Myynti 40 %" but not the number 40, so the wildcards do not reach
    // numbers. Quotes in the search word are plain text, hence no hit in the third case.
    struct {
        const char* haku;
        QStringList numerot;
    } tapaukset[] = {{"40", {"40", "3000"}},
                     {"'Kuppi'", {"4000"}},
                     {"Kuppi' OR '1'='1", {}},
                     {"Pal?at", {"5000"}},
                     {"#0", {"3000"}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.haku);
        QStringList l;
        for (const MallikartanTili& m : tilit)
            if (OsuukoHakuun(m, QString::fromUtf8(t.haku))) l << m.numero;
        EXPECT_EQ(l, t.numerot);
    }
    EXPECT_EQ(HakutulosTeksti(tilit, QStringLiteral("malli.tka"), QStringLiteral("Pal")),
              QStringLiteral("Tilikartta: malli.tka\r\nHakusana: Pal\r\n5000                Palkat\r\n"));
    // No hit gives an empty text, not a heading with no rows under it.
    EXPECT_EQ(HakutulosTeksti(tilit, QStringLiteral("malli.tka"), QStringLiteral("xyz")), QString());
}

TEST_F(MallikarttaTesti, KolvarinKoodit)
{
    // The first digit picks the letters and the name gives the percentage: 3000 with 24 becomes
    // AMB24, 4000 with 14 becomes AOB14. The word alv, its case and a blank before the percent
    // sign make no difference. The last two columns are the codes on an ordinary chart and on a
    // model; they differ only for "Vienti 0%", which gets NO on a model and nothing otherwise.
    struct {
        const char *numero, *nimi, *kartta, *malli;
    } tapaukset[] = {{"3000", "Myynti (alv 24%)", "AMB24", "AMB24"},
                     {"4000", "Ostot 14%", "AOB14", "AOB14"},
                     {"3010", "Kirjat (alv 10 %)", "AMB10", "AMB10"},
                     {"4010", "Lehdet (ALV 10%)", "AOB10", "AOB10"},
                     {"3100", "Vienti 0%", "", "NO"},
                     {"4100", "Ostot 0 %", "", ""},
                     {"1910", "Pankki", "", ""}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(KolvarinKoodi(QString::fromUtf8(t.numero), QString::fromUtf8(t.nimi), false), QString::fromUtf8(t.kartta));
        EXPECT_EQ(KolvarinKoodi(QString::fromUtf8(t.numero), QString::fromUtf8(t.nimi), true), QString::fromUtf8(t.malli));
    }
    // On a chart: a code already there stays, rows without a number go, a
    // repeated number is reported, and the model gets its rates.
    auto db = kartta(kp.polku(QStringLiteral("k.kpt")), {{"", "", "Otsikko"},
                                                         {"3000", "AMB255", "Myynti 24%"},
                                                         {"3100", "", "Vienti 0%"},
                                                         {"3100", "", "Toinen (alv"},
                                                         {" ", "", "Tyhjä"}});
    EXPECT_EQ(KolvarinAlvKoodit(*db, true), QStringList{QStringLiteral("3100")});
    QStringList l;
    for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta ORDER BY rowid")))
        l << r[0].toString() + QLatin1Char('=') + r[1].toString();
    // The rows are read by rowid because two of them share the number 3100 and each gets a code
    // from its own name. AMB255 stays although the name says 24 %. "Toinen (alv" mentions alv
    // without a percentage and falls to 24.
    EXPECT_EQ(l, (QStringList{QStringLiteral("3000=AMB255"), QStringLiteral("3100=NO"), QStringLiteral("3100=AMB24")}));
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT group_concat(Koodi, ',') FROM ALVkannat")).toString(),
              QStringLiteral("24,14,10,0"));
    // A rate table with rows is left alone.
    EXPECT_EQ(KolvarinAlvKoodit(*db, true).size(), 1);
    EXPECT_EQ(db->Arvo(QStringLiteral("SELECT COUNT(*) FROM ALVkannat")).toInt(), 4);
}

TEST_F(MallikarttaTesti, Alv10Raportti)
{
    // 3010 and 3014 pair up, as their names differ only in the percentage. "Lehdet 10%" has no
    // such partner, so it is reported, with 4014 offered in brackets as a candidate. An account
    // with the code MA14 is in the chart, so only OA14 is reported missing; the MA14 account is
    // not among the 14 % accounts listed last.
    auto db = kartta(kp.polku(QStringLiteral("r.kpt")), {{"3010", "AMB10", "Myynti 10%"},
                                                         {"3014", "AMB14", "Myynti 14%"},
                                                         {"4010", "AON10", "Lehdet 10%"},
                                                         {"4014", "AON14", "Kirjat 14%"},
                                                         {"2463", "MA14", "ALV 14"}});
    const QString odotettu =
        QStringLiteral("Tilikartta: malli.tka\r\n"
                       "Tarkista, onko vastaavaa ALV 14% tiliä tai tarvitseeko sellainen lisätä:\r\n\r\n"
                       "4010     AON10  Lehdet 10%                     <<== ei löytynyt vastaavaa ALV 14% tiliä, tarkista?\r\n"
                       "(4014    AON14  Kirjat 14%  <<== onko tämä vastaava ALV 14% tili?) \r\n"
                       "OA14 tili puuttuu, jolle kirjataan 14% ostojen ALV <<== lisää tili, jos ALV 14% ostoja\r\n") +
        QString(98, QLatin1Char('-')) +
        QStringLiteral("\r\nNämä ovat ok, näille löytyi vastaavaa ALV 14% tili:\r\n") + QString(51, QLatin1Char('-')) +
        QStringLiteral("\r\n3010     AMB10  Myynti 10%\r\n3014     AMB14  Myynti 14%\r\n\r\n\r\n\r\n"
                       "Tilikartassa on seuraavat ALV 14% tilit\r\n") +
        QString(39, QLatin1Char('-')) +
        QStringLiteral("\r\n3014     AMB14  Myynti 14%\r\n4014     AON14  Kirjat 14%\r\n\r\n\r\n");
    EXPECT_EQ(Alv1014Raportti(*db, QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"), QStringLiteral("malli.tka"))
                  .toStdString(),
              odotettu.toStdString());
}

TEST_F(MallikarttaTesti, MallieditorinKysymyksetJaTyokalut)
{
    // One editor window goes through the whole test, so the steps depend on their order.
    // gTilikarttaMuutettu carries the state between them: 0 after a load, -1 once the chart has
    // changed, and then the commands that would replace or leave the chart ask first.
    int paluita = 0;
    // The action captures the local counter by reference, so it has to be removed before the test
    // returns; a later call would write to a dead variable.
    AsetaToiminto(QStringLiteral("PalaaYritysluetteloon"), [&](const QString&) { ++paluita; });
    auto* w = new formTilikartta2;
    // Asks the window for its database at each call, so the count follows the chart that is open,
    // also after New has replaced it.
    const auto riveja = [&] { return w->Tietokanta_().Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta")).toInt(); };
    const QString lh = QStringLiteral(TAMLOR_LAHDE_DATA) + QStringLiteral("lhtk26.tka");
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(lh);
        w->menuTiedostoLueMallitilikartta_Click();
    }
    const int alussa = riveja();
    EXPECT_GT(alussa, 50);
    EXPECT_EQ(w->lablTilikausi->text(), lh);
    EXPECT_EQ(gTilikarttaMuutettu, 0);

    // A menu insert marks the chart changed; replacing it asks, Cancel keeps it.
    w->gridTilikartta->SiirryRiville(3, 0);
    w->menuMuokkaaLisaa_Click();
    EXPECT_EQ(riveja(), alussa + 1);
    EXPECT_EQ(gTilikarttaMuutettu, -1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, QStringLiteral("Tilikarttaa on muokattu. Tallennetaanko muutokset?"));
        w->menuTiedostoLueMallitilikartta_Click();
        ui->Vastaa(vbCancel, QStringLiteral("Tilikarttaa on muokattu"));
        w->menuTiedostoLopeta_Click();
    }
    EXPECT_EQ(riveja(), alussa + 1);
    EXPECT_EQ(paluita, 0);

    // Duplicates: the number in the message.
    {
        SkriptatutVastaukset ui;
        // No discards the row inserted above. The five rows added below are then the whole chart,
        // which the count of 4 after the deletion relies on.
        ui->Vastaa(vbNo, QStringLiteral("Tilikarttaa on muokattu"));
        w->menuTiedostoUusi_Click();
        EXPECT_EQ(w->lablTilikausi->text(), QStringLiteral("Nimetön"));
        for (const char* n : {"3000", "3000", "1234", "12345", "123456"})
            w->Tietokanta_().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES (?, 'x')"),
                                     {QString::fromLatin1(n)});
        w->menuMuokkaaVertaa_Click();
        EXPECT_TRUE(ui->Naytettiin(QStringLiteral("Tilinumero 3000 esiintyy useammin kuin kerran. Korjaa ja vertaa uudelleen.")));
    }
    // Five-digit numbers: the list is written either way; Yes deletes 12345 only.
    Naytetyt naytetyt;
    // No comes first so that the second round still has 12345 to delete. The list holds the
    // numbers as they were before the deletion, so the last file shown contains 12345 even after
    // Yes. 1234 and 123456 stay, being one digit too short and too long.
    for (int vastaus : {vbNo, vbYes}) {
        SkriptatutVastaukset ui;
        ui->Vastaa(vastaus, QStringLiteral("Poistetaanko 5-numeroiset tilinumerot?"));
        w->mnuPoista5NumeroisetTilinumerot_Click();
    }
    EXPECT_EQ(naytetyt.tiedostot().size(), 2);
    EXPECT_TRUE(LueTeksti(naytetyt.tiedostot().back()).contains(QStringLiteral("12345")));
    EXPECT_EQ(riveja(), 4);
    EXPECT_EQ(w->Tietokanta_().Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta WHERE Tilinumero = '12345'")).toInt(), 0);
    EXPECT_EQ(gTilikarttaMuutettu, -1);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Tilikarttaa on muokattu"));
        w->menuTiedostoLopeta_Click();
    }
    EXPECT_EQ(paluita, 1);
    Unload(w);
    PoistaToiminto(QStringLiteral("PalaaYritysluetteloon"));
}

TEST_F(MallikarttaTesti, SelaimenRivit)
{
    // After the heading line an account takes three lines in the order number, name, code, while
    // the displayed row has the code before the name. The name is read as code page 850. Account
    // 2000 lacks its code line, so it is left out of the rows and only sets kesken.
    QByteArray tka("24%\xa8\xa8\xa8\r\n1000\r\n");
    tka += Koodaa(QStringLiteral("Pääomalaina"), Koodisivu::Dos850) + "\r\nAV\r\n2000\r\nKesken\r\n";
    const Katselurivit k = TkaKatselurivit(tka);
    EXPECT_EQ(k.rivit, QStringList{QStringLiteral("1000    AV      Pääomalaina                   ")});
    EXPECT_TRUE(k.kesken);
    const Katselurivit r = WtrKatselurivit(QByteArray("**Myynti\r\n3000\r\n3999\r\n-1\r\n*Kesken\r\n"));
    EXPECT_EQ(r.rivit, QStringList{QStringLiteral("**Myynti                        3000    3999    -1                  ")});
    EXPECT_TRUE(r.kesken);

    // The window: a chart file as a list, a period as the grid, never both;
    // "älä ota pohjaksi" leaves no choice.
    auto* w = new frmTilikarttojenKatselu;
    w->AsetaTilikartta(QStringLiteral(TAMLOR_LAHDE_DATA) + QStringLiteral("oytk26.tka"));
    w->AsetaRunko(QStringLiteral(TAMLOR_LAHDE_DATA) + QStringLiteral("oy26.wtr"));
    EXPECT_GT(w->lstTka->count(), 50);
    EXPECT_EQ(w->lstRunko->count(), 1000);
    EXPECT_FALSE(w->pnlQop->isVisibleTo(w));
    kp.LisaaTili(QStringLiteral("1910"), QStringLiteral("Pankki"));
    kp.suljeDb();
    w->AsetaTilikartta(kp.tietokantaPolku());
    EXPECT_TRUE(w->pnlQop->isVisibleTo(w));
    EXPECT_FALSE(w->lstTka->isVisibleTo(w));
    w->AsetaRunko(kp.polku(QStringLiteral("eiole.wtr")));
    EXPECT_EQ(w->lstRunko->count(), 1000);
    w->cmdPoistuEiKayttoon_Click();
    EXPECT_TRUE(w->Tilikartta().isEmpty());
    EXPECT_TRUE(w->Runko().isEmpty());
    Unload(w);
}
