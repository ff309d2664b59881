// Adding missing accounts and VAT rates to period databases: the adder's
// rules and log lines, the CSV reader's questions, the folder walk, and the
// bulk run over a tree with a busy database, a company without rights and a
// symbolic link loop.
#include "tka_apu.h"

#include "chart/frmLisaaTilit.h"
#include "chart/tilienlisays.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/tilikausitietokanta.h"
#include "company/tyopoydanovi.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "runko_apu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Makes a period database with its folders and returns the path. Accounts get the name "Vanha
// <number>", so a kept row can be told from an added one. The percent is the code read as a
// number: 255 is stored as 255, not 25.5, which shows whether an existing rate was overwritten.
QString kausi(const QString& polku, const QStringList& tilit, const QStringList& kannat = {})
{
    QDir().mkpath(QFileInfo(polku).absolutePath());
    LuoTilikaudenTietokanta(polku);
    auto db = Tietokanta::Avaa(polku);
    for (const QString& t : tilit)
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, ALVtunnus, Tilinnimi, Tilinavausdebet, "
                                   "Tilinavauskredit) VALUES (?, '', ?, 0, 0)"),
                    {t, QStringLiteral("Vanha ") + t});
    for (const QString& k : kannat)
        db->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES (?, ?)"), {k, k.toDouble()});
    return polku;
}

// Reads the chart over a connection of its own, so a test sees what was stored and not what the
// adder remembers. The order is that of text: 01000 comes before 1000.
QStringList tilit(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    QStringList l;
    for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta ORDER BY Tilinumero")))
        l << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
    return l;
}

// Ordered by Rivijarjestys, so the expected lists also check that a new rate lands after the old
// ones.
QStringList kannat(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    QStringList l;
    for (const auto& r : db->Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat ORDER BY Rivijarjestys")))
        l << r[0].toString() + QLatin1Char('=') + r[1].toString();
    return l;
}

// The source is built to collide. 1000 meets an account of that number when the period has one,
// 01000 differs from it only by its zero and must count as another account, and the second 2462
// meets the first one, added a moment earlier in the same run.
Lisayslahde lahde()
{
    Lisayslahde l;
    l.tilit = {{QStringLiteral("1000"), QStringLiteral("AV"), QStringLiteral("Uusi 1000")},
               {QStringLiteral("01000"), QString(), QStringLiteral("Nollalla")},
               {QStringLiteral("2462"), QStringLiteral("MA135"), QStringLiteral("Myynnin ALV 13,5 %")},
               {QStringLiteral("2462"), QStringLiteral("MA14"), QStringLiteral("Toinen 2462")}};
    // The third value is the rate as text, which the log lines quote: 13.5 goes to the table, 13,5
    // to the log.
    l.kannat = {{QStringLiteral("135"), 13.5, QStringLiteral("13,5")},
                {QStringLiteral("255"), 25.5, QStringLiteral("25,5")},
                {QString(), 0.0, QStringLiteral("0")}};
    return l;
}
}  // namespace

class TilienlisaysTesti : public TkaTesti {
protected:
    void TearDown() override
    {
        // The user is global state, so it is cleared here or the next test would run with this
        // one's rights.
        gPaakayttaja = false;
        gKayttajanimi.clear();
        TkaTesti::TearDown();
    }
};

TEST_F(TilienlisaysTesti, PuuttuvatLisataanJaOlemassaOlevatKirjataan)
{
    const QString p = kausi(kp.polku(QStringLiteral("A/k.qop")), {QStringLiteral("1000")}, {QStringLiteral("255")});
    Lisaysloki loki;
    ASSERT_EQ(LisaaPuuttuvatTilitJaVerokannat(p, lahde(), loki), Lisaystulos::Lisatty);
    EXPECT_EQ(tilit(p), (QStringList{QStringLiteral("01000||Nollalla"), QStringLiteral("1000||Vanha 1000"),
                                      QStringLiteral("2462|MA135|Myynnin ALV 13,5 %")}));
    // The empty code was added and removed again.
    EXPECT_EQ(kannat(p), (QStringList{QStringLiteral("255=255"), QStringLiteral("135=13.5")}));
    // The two spaces after "tili 1000" are the place of the old account's empty VAT code. The last
    // line ends in 255 255 because it quotes the stored code and percent, and kausi() stored the
    // code as the percent.
    EXPECT_EQ(loki.eiLisatty,
              (QStringList{p + QStringLiteral(":   Ei lisätty tiliä 1000 AV Uusi 1000, koska tilikartassa oli jo tili 1000  Vanha 1000"),
                           p + QStringLiteral(":   Ei lisätty tiliä 2462 MA14 Toinen 2462, koska tilikartassa oli jo tili 2462 MA135 Myynnin ALV 13,5 %"),
                           p + QStringLiteral(":   Ei lisätty verokantaa 255 25,5, koska tietokannassa oli jo verokanta 255 255")}));
    // Two accounts and the rate 135 take three of the lines; the fourth is left for the rate with
    // the empty code, which is logged though it does not stay in the table.
    EXPECT_EQ(loki.lisatty.size(), 4);
    EXPECT_EQ(loki.lisatty[0], p + QStringLiteral(":   Lisättiin tili 01000  Nollalla"));
    EXPECT_EQ(loki.lisatty[2], p + QStringLiteral(":   Lisättiin verokanta 135 13,5"));
}

TEST_F(TilienlisaysTesti, YksittaisvarmuuskopioJaVerotiliKpt)
{
    const QString p = kausi(kp.polku(QStringLiteral("A/k.qop")), {});
    // The dot before the extension turns into an underscore and the time follows as year to
    // second: 4 March 2026 at 05:06:07 gives 20260304050607.
    EXPECT_EQ(YksittaisvarmuuskopionNimi(p, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              kp.polku(QStringLiteral("A/k_qop_20260304050607.var")));
    Lisaysloki loki;
    // The last argument asks for the backup, which lands beside the database.
    ASSERT_EQ(LisaaPuuttuvatTilitJaVerokannat(p, lahde(), loki, true), Lisaystulos::Lisatty);
    const QStringList kopiot = QDir(kp.polku(QStringLiteral("A"))).entryList({QStringLiteral("k_qop_*.var")});
    ASSERT_EQ(kopiot.size(), 1);
    // The copy has no accounts although the database has just received some, so it was taken
    // before the first addition.
    EXPECT_TRUE(tilit(kp.polku(QStringLiteral("A/")) + kopiot[0]).isEmpty());

    // The template: made once with its 18 accounts and the rate 12, then left alone.
    const QString v = LuoVerotiliKpt();
    EXPECT_EQ(v, gJuurenPolku + QStringLiteral("verotili.kpt"));
    const Lisayslahde l = LueLisayslahde(v);
    EXPECT_EQ(l.tilit.size(), 18);
    EXPECT_EQ(l.kannat.size(), 1);
    {
        // Emptying the chart marks the file: if the next LuoVerotiliKpt() made the template again,
        // the accounts would be back. The block closes this connection before that call.
        auto db = Tietokanta::Avaa(v);
        db->Suorita(QStringLiteral("DELETE FROM Tilikartta"));
    }
    EXPECT_EQ(LuoVerotiliKpt(), v);
    EXPECT_TRUE(LueLisayslahde(v).tilit.isEmpty());
}

TEST_F(TilienlisaysTesti, KansionKaynti)
{
    // The files are empty, as the walk goes by name alone. The set has an extension in capitals,
    // one in a deeper folder, and two names that do not end in .qop and must stay out.
    for (const char* n : {"x/Firma2024.QOP", "x/a2024b.qop", "x/firma2023.qop", "x/y/z/syva2024.qop", "x/b.qop.bak",
                          "x/c.kpt"}) {
        QDir().mkpath(QFileInfo(kp.polku(QString::fromLatin1(n))).absolutePath());
        QFile f(kp.polku(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto nimet = [](const QStringList& polut) {
        QStringList l;
        for (const QString& p : polut) l << QFileInfo(p).fileName();
        return l;
    };
    // The filter picks names containing 2024. A folder's own files come before those of its
    // subfolders, and capitals sort before small letters.
    EXPECT_EQ(nimet(KohdeTietokannat(kp.polku(QStringLiteral("x/")), QStringLiteral("2024"))),
              (QStringList{QStringLiteral("Firma2024.QOP"), QStringLiteral("a2024b.qop"), QStringLiteral("syva2024.qop")}));
    // Without a filter firma2023.qop joins the three. The path has no closing slash here, and the
    // walk must manage both forms.
    EXPECT_EQ(KohdeTietokannat(kp.polku(QStringLiteral("x"))).size(), 4);
}

// Two companies with nested folders, a symbolic link loop, a database held
// busy by another connection and a company the user has no rights to.
TEST_F(TilienlisaysTesti, PuunAjoOhittaaKiireisenJaKielletyn)
{
    // The run below is given the shipped files from the source tree; the setting is emptied again
    // at the end of the test.
    AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
    ASSERT_TRUE(AlustaDatajuuri());
    const QString a1 = kausi(kp.polku(QStringLiteral("alfa/k2026.qop")), {QStringLiteral("1000")});
    const QString a2 = kausi(kp.polku(QStringLiteral("alfa/vanhat/2025/k2025.qop")), {});
    const QString kiire = kausi(kp.polku(QStringLiteral("alfa/kiire.qop")), {});
    const QString b1 = kausi(kp.polku(QStringLiteral("beta/b.qop")), {});
    const QString kielto = kausi(kp.polku(QStringLiteral("gamma/g.qop")), {});
    // The link inside alfa/vanhat points back to alfa, so a walk that followed it would meet
    // k2026.qop again under a longer path.
    ASSERT_TRUE(QFile::link(kp.polku(QStringLiteral("alfa")), kp.polku(QStringLiteral("alfa/vanhat/silmukka"))));
    ss_TallennaHenkilonSalasana(QStringLiteral("maija"), QString());
    // gamma is left out on purpose. TESTI is the fixture's own company, whose period the run
    // therefore handles too.
    for (const char* y : {"alfa", "beta", "TESTI"}) ss_SalliHenkilolleKansio(QStringLiteral("maija"), kp.polku(QString::fromLatin1(y)));
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("maija");
    // The door to what the desktop opens for her, as the start-up puts it.
    AsennaOviTyopoytaan();
    const QStringList kieltoEnnen = tilit(kielto);

    // An uncommitted insert keeps the database locked. The transaction has to stay open until the
    // run has returned; the rollback then leaves the file as it was.
    auto pitaja = Tietokanta::Avaa(kiire);
    pitaja->Aloita();
    pitaja->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('x', 1)"));

    Naytetyt naytetyt;
    SkriptatutVastaukset ui;
    // The answer is tied to a part of the question's text, so the run has to ask about the whole
    // folder.
    ui->Vastaa(vbYes, QStringLiteral("kaikkiin hakemiston"));
    Lisayskohde k;
    k.tapa = Kohdetapa::Kaikki;
    k.kansio = gJuurenPolku;
    const Lisaysajo ajo = AjaTilienLisays(Lisayslaji::Tietokannasta, lahde(), k);
    pitaja->Peru();
    pitaja.reset();

    EXPECT_TRUE(ajo.aloitettu);
    EXPECT_EQ(ajo.kasitellyt.size(), 4);   // alfa x2 (not through the loop), beta, the fixture's own period
    // All three end with three accounts by different ways: k2026 had 1000 and gains 01000 and
    // 2462, while the two empty ones gain 1000, 01000 and the first 2462.
    for (const QString& p : {a1, a2, b1}) EXPECT_EQ(tilit(p).size(), a1 == p ? 3 : 3) << p.toStdString();
    EXPECT_TRUE(tilit(kiire).isEmpty());
    EXPECT_EQ(tilit(kielto), kieltoEnnen);
    const QString ohitetut = ajo.ohitetut.join(QLatin1Char('\n'));
    EXPECT_TRUE(ohitetut.contains(kiire + QStringLiteral(":   Ei käsitelty, tietokanta on käytössä tai lukittu")));
    // The period without the right is counted, not named.
    EXPECT_TRUE(ohitetut.contains(QStringLiteral("Ei käsitelty 1 tilikautta yrityksissä, joihin sinulla ei ole käyttöoikeutta.")));
    EXPECT_FALSE(ohitetut.contains(QStringLiteral("gamma")));
    // One line for the busy database and one for the count of periods without the right.
    EXPECT_EQ(ajo.ohitetut.size(), 2);

    // The backup lies in the data root's backup folder, which is no company,
    // and holds the databases the run could change as they were: nothing
    // else of the tree, nothing of the company without the right.
    ASSERT_TRUE(ajo.varmuuskopio.startsWith(gJuurenPolku + QStringLiteral("rividororodir/")));
    // One account, the old 1000, shows that the copy was made before the additions.
    EXPECT_EQ(tilit(ajo.varmuuskopio + QStringLiteral("/alfa/k2026.qop")).size(), 1);
    QStringList kopiot;
    // Hidden files are listed too, so that a stray file in the copy would show in the comparison.
    QDirIterator it(ajo.varmuuskopio, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) kopiot << QDir(ajo.varmuuskopio).relativeFilePath(it.next());
    kopiot.sort();
    // kiire.qop is in the copy even though the run then passes it over: a pending write by another
    // connection does not keep it out of the backup. The sort puts TESTI first because capitals
    // precede small letters.
    EXPECT_EQ(kopiot, (QStringList{QStringLiteral("TESTI/") + QFileInfo(kp.tietokantaPolku()).fileName(),
                                   QStringLiteral("alfa/k2026.qop"), QStringLiteral("alfa/kiire.qop"),
                                   QStringLiteral("alfa/vanhat/2025/k2025.qop"), QStringLiteral("beta/b.qop")}));
    EXPECT_FALSE(YritysKansiot().contains(gJuurenPolku + QStringLiteral("rividororodir")));

    // The joined list: where the copy went, the passed-over lines, then the
    // added ones, shown.
    const QStringList yhd = LueRivit(ajo.yhdistettyLoki);
    EXPECT_EQ(yhd, QStringList{QStringLiteral("Varmuuskopio: ") + ajo.varmuuskopio} + LueRivit(ajo.eiLisattyLoki) +
                       LueRivit(ajo.lisattyLoki));
    EXPECT_FALSE(yhd.join(QLatin1Char('\n')).contains(QStringLiteral("gamma")));
    EXPECT_EQ(naytetyt.tiedostot().size(), 1);
    // The check on opening databases would otherwise stay in force for the tests that follow,
    // whose user has no rights set.
    AsetaAvauksenTarkistus(nullptr);
    AsetaToimitetutTiedostot(QString());
}

// A source without accounts and rates (a new, empty template) asks nothing
// and copies nothing, to one database or to a folder: it says so.
TEST_F(TilienlisaysTesti, TyhjaLahdeEiKysy)
{
    const QString p = kausi(kp.polku(QStringLiteral("A/k.qop")), {QStringLiteral("1000")});
    // Both the database and the folder are filled in on each round, so only the mode decides which
    // one the run would use.
    for (const Kohdetapa tapa : {Kohdetapa::Yksi, Kohdetapa::Kaikki}) {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Lisättäviä tilejä ja alv-kantoja ei ole määritelty."));
        Lisayskohde k;
        k.tapa = tapa;
        k.tietokanta = p;
        k.kansio = kp.polku(QStringLiteral("A"));
        const Lisaysajo ajo = AjaTilienLisays(Lisayslaji::Tietokannasta, Lisayslahde{}, k);
        EXPECT_FALSE(ajo.aloitettu);
        // The two empty lists together show that the scripted message came and that nothing else
        // was asked.
        EXPECT_TRUE(ui->Odottamattomat().isEmpty()) << ui->Odottamattomat().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ui->Kayttamattomat().isEmpty());
        EXPECT_TRUE(ajo.varmuuskopio.isEmpty());
    }
    EXPECT_TRUE(QDir(kp.polku(QStringLiteral("A"))).entryList({QStringLiteral("*.var")}).isEmpty());
}

// A run to one database names its copy at the head of the list it shows.
TEST_F(TilienlisaysTesti, YhdenTietokannanAjoNimeaaKopion)
{
    const QString p = kausi(kp.polku(QStringLiteral("TESTI/k.qop")), {QStringLiteral("1000")});
    // No rights to folders are given in this test, so the run is made as the main user; TearDown
    // takes the flag back.
    gPaakayttaja = true;
    Naytetyt naytetyt;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("ruudulla näkyvät tilit"));
    Lisayskohde k;
    k.tapa = Kohdetapa::Yksi;
    k.tietokanta = p;
    const Lisaysajo ajo = AjaTilienLisays(Lisayslaji::Tietokannasta, lahde(), k);
    ASSERT_EQ(ajo.kasitellyt, QStringList{p});
    // The time in the copy's name is not known beforehand, so the file is found by pattern and its
    // real name is used in the comparison below.
    const QStringList kopiot = QDir(kp.polku(QStringLiteral("TESTI"))).entryList({QStringLiteral("k_qop_*.var")});
    ASSERT_EQ(kopiot.size(), 1);
    const QStringList yhd = LueRivit(ajo.yhdistettyLoki);
    ASSERT_FALSE(yhd.isEmpty());
    EXPECT_EQ(yhd.first(), QStringLiteral("Varmuuskopio: ") + kp.polku(QStringLiteral("TESTI/")) + kopiot[0]);
    EXPECT_EQ(naytetyt.tiedostot().size(), 1);
}

TEST_F(TilienlisaysTesti, CsvLukuJaKysymykset)
{
    const QString p = kausi(kp.polku(QStringLiteral("A/k.qop")), {QStringLiteral("1910")});
    const QString tili = kp.polku(QStringLiteral("TESTI/tilit.csv")), kanta = kp.polku(QStringLiteral("TESTI/kannat.csv"));
    // Each line tries one thing: a heading, a quoted name with the separator inside it, an account
    // already in the chart, an empty line, and a name over 30 characters.
    KirjoitaRivit(tili, {QStringLiteral("Tilinumero;Koodi;Nimi"), QStringLiteral("3000;AMB255;\"Myynti; 25,5 %\""),
                         QStringLiteral("1910;;Pankki"), QString(),
                         QStringLiteral("4000;AOB255;Ostot joiden nimi on aivan liian pitkä tähän")});
    // The percent may have a decimal comma or a point. Both are stored as numbers, while the log
    // quotes the text of the file, here 13.5.
    KirjoitaRivit(kanta, {QStringLiteral("255;25,5"), QStringLiteral("135;13.5")});
    {
        // No to the too-long name: nothing changes.
        SkriptatutVastaukset ui;
        // The refusal concerns the last account, yet neither 3000 before it nor the rates may have
        // been written.
        ui->Vastaa(vbNo, QStringLiteral("liian pitkä (max 30 merkkiä)"));
        Lisaysloki loki;
        EXPECT_FALSE(LisaaTilitJaVerokannatCsvsta(p, tili, kanta, loki));
        EXPECT_EQ(tilit(p).size(), 1);
        EXPECT_TRUE(kannat(p).isEmpty());
    }
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Jatketaanko silti (katkaisten"));
    Lisaysloki loki;
    EXPECT_TRUE(LisaaTilitJaVerokannatCsvsta(p, tili, kanta, loki));
    // The heading and the empty line add nothing, 1910 keeps its old name, and the long name is
    // cut after its 30th character, in the middle of "liian".
    EXPECT_EQ(tilit(p).join(QLatin1Char('/')).toStdString(), QStringList({QStringLiteral("1910||Vanha 1910"), QStringLiteral("3000|AMB255|Myynti; 25,5 %"),
                                      QStringLiteral("4000|AOB255|Ostot joiden nimi on aivan lii")}).join(QLatin1Char('/')).toStdString());
    EXPECT_EQ(kannat(p), (QStringList{QStringLiteral("255=25.5"), QStringLiteral("135=13.5")}));
    EXPECT_TRUE(loki.lisatty.contains(p + QStringLiteral(":   Lisättiin verokanta 135 13.5")));
}

TEST_F(TilienlisaysTesti, IkkunanLahdePysyyJaQopOnVainLuku)
{
    const QString kpt = kp.polku(QStringLiteral("TESTI/oma.kpt"));
    {
        // This source has only the chart and rate tables, and the block closes it before it is
        // copied and opened in the window.
        auto db = Tietokanta::Luo(kpt);
        tilikausikanta::LuoTilikartta(*db);
        tilikausikanta::LuoALVkannat(*db);
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('1571', 'Saaminen')"));
    }
    const QString toinen = kp.polku(QStringLiteral("TESTI/toinen.kpt"));
    QFile::copy(kpt, toinen);
    auto* w = new frmLisaaTilitTietokannasta;
    // Verotili.kpt is the first source.
    EXPECT_EQ(w->NaytettyLahde(), gJuurenPolku + QStringLiteral("verotili.kpt"));
    // The text changes as the user types, so a half-written path must leave the former source on
    // show.
    w->txtDb->setText(kpt.left(kpt.size() - 2));   // "oma.k": not yet a source
    EXPECT_EQ(w->NaytettyLahde(), gJuurenPolku + QStringLiteral("verotili.kpt"));
    w->txtDb->setText(kpt);
    EXPECT_EQ(w->NaytettyLahde(), kpt);
    {
        SkriptatutVastaukset ui;
        // The chosen name is taken by the copy made above, so saving ends in a message, and the
        // window must go on showing the source it had.
        ui->ValitseTallennettava(toinen);
        ui->Vastaa(vbOK, QStringLiteral("on jo olemassa"));
        w->cmdTallennaDb_Click();
    }
    EXPECT_EQ(w->NaytettyLahde(), kpt);
    EXPECT_EQ(w->txtDb->text(), kpt);

    // A period database may be looked at as a source but not edited through this window, so
    // deleting an account is disabled.
    w->txtDb->setText(kp.tietokantaPolku());
    EXPECT_EQ(w->NaytettyLahde(), kp.tietokantaPolku());
    EXPECT_TRUE(w->VainLuku());
    EXPECT_FALSE(w->cmdPoistaTili->isEnabled());
    Unload(w);
}

// A new account-addition database replaces the old one in one rename: a kill
// at any file step of the replacement leaves the old database or the new one
// at its name, never none and never a part of one, and the old one is kept.
TEST_F(TilienlisaysTesti, UusiLisaystietokantaKorvaaVanhanKokonaanTapossakin)
{
    taysilevy::Asenna();
    const QString kpt = kp.polku(QStringLiteral("lisays.kpt"));
    // The old database is known by its table Vanha and the new one by Tilikartta. Removing the
    // file first gives each round the same start, whatever the round before left behind.
    const auto teeVanha = [&] {
        QFile::remove(kpt);
        auto db = Tietokanta::Luo(kpt);
        db->Suorita(QStringLiteral("CREATE TABLE Vanha (x)"));
    };
    // Opens the file anew each time, so the answer comes from what is on the disk at that moment.
    const auto taulut = [&] {
        auto db = Tietokanta::Avaa(kpt, true);
        return db->Taulut();
    };
    teeVanha();
    // An undisturbed replacement is measured first, and its number of file steps sets the rounds
    // below: had the counter gone from 40 to 52, the kill would be tried at steps 1 to 12.
    const std::int64_t alku = taysilevy::Operaatioita();
    LuoTilinlisaysTietokanta(kpt);
    const std::int64_t askelia = taysilevy::Operaatioita() - alku;
    ASSERT_GT(askelia, 0);
    EXPECT_TRUE(taulut().contains(QStringLiteral("Tilikartta")));
    QStringList sailytetyt;
    // The replaced database is looked for in every folder under korvatut, and there must be
    // exactly one after one replacement.
    for (QDirIterator it(kp.polku(QStringLiteral("korvatut")), {QStringLiteral("lisays*.kpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        sailytetyt << it.next();
    EXPECT_EQ(sailytetyt.size(), 1);
    for (std::int64_t kohta = 1; kohta <= askelia; ++kohta) {
        SCOPED_TRACE(kohta);
        teeVanha();
        // The replacement runs in a child process so that the kill ends only that one. The parent
        // waits for it and then judges by the file alone.
        const pid_t lapsi = ::fork();
        ASSERT_GE(lapsi, 0);
        if (lapsi == 0) {
            taysilevy::TapaOperaatiossa(kohta);
            // Nothing may escape from the child: an exception or a return would carry it on into
            // the rest of the tests as a second test run. _exit also skips the clean-up that
            // belongs to the parent.
            try {
                LuoTilinlisaysTietokanta(kpt);
            } catch (...) {
            }
            ::_exit(0);
        }
        int tila = 0;
        ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
        ASSERT_TRUE(QFileInfo::exists(kpt));
        const QStringList t = taulut();
        // Unequal truth values mean that exactly one of the tables is there: both would be a
        // mixture, neither an empty or broken database.
        EXPECT_TRUE(t.contains(QStringLiteral("Vanha")) != t.contains(QStringLiteral("Tilikartta"))) << t.join(' ').toStdString();
    }
}
