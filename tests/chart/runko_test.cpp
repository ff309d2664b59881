/*
 * Tests the account frame of the financial statements, from the rules of a single row to whole
 * files: level and printed text, account fields, the frame check, loading, cleaning, saving and
 * reversal. The rule tests call the functions directly. The file tests work through the shared
 * KaudenTilirunko(), gRunkoRivit and gRungonNimi, which the RunkoTesti fixture prepares, with
 * dialogs answered in advance by SkriptatutVastaukset. The own-information asker and the write
 * checks are global hooks, so a test that sets one clears it before it ends.
 */
#include "runko_apu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "chart/runkosaannot.h"
#include "chart/runkotiedosto.h"
#include "chart/tilirunkokaanto.h"
#include "common/kaannos.h"
#include "common/tiedostot.h"
#include "company/omattiedot.h"
#include "company/yritysovi.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/system/kirjoituskohde.h"
#include "support/tiedostoapu.h"
#include "platform/system/tyotiedostot.h"

// ---- Row rules ----

TEST(RunkoSaannot, TasoJaTulostettavaTeksti)
{
    // Only leading stars count as the level and are removed, so "*a*" keeps its last star. The
    // code after "#" sets the case of the text and the suffix together: "tulos#i" with " YHTEENSÄ"
    // gives "Tulos yhteensä", while #e capitalises each word. A code letter may itself be a
    // capital, and an unknown or missing one is dropped without effect. "#u" with no text before
    // it is not a code but the text itself.
    struct {
        const char* teksti;
        const char* liite;
        int taso;
        const char* tulos;
    } tapaukset[] = {
        {"", "", 0, ""},
        {"***", "", 3, ""},
        {"*a*", "", 1, "a*"},
        {"**Liikevaihto#u", "", 2, "LIIKEVAIHTO"},
        {"**Liikevaihto#u", " yhteensä", 2, "LIIKEVAIHTO YHTEENSÄ"},
        {"*tulos#i", "", 1, "Tulos"},
        {"*tulos#i", " YHTEENSÄ", 1, "Tulos yhteensä"},
        {"*oma pääoma#e", "", 1, "Oma Pääoma"},
        {"Vastaavaa#b", "", 0, "Vastaavaa"},
        {"Tase#", "", 0, "Tase"},
        {"#u", "", 0, "#u"},
        {"Tulos#L", "", 0, "tulos"},
        {"Tulos#x", "", 0, "Tulos"},
        {"**Tase  ", "", 2, "Tase"},
        // A case code before the bold code is applied and both go.
        {"Vastattavaa#u#b", "", 0, "VASTATTAVAA"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(tahtienMaara(QString::fromUtf8(t.teksti)), t.taso);
        EXPECT_EQ(ilmanTahtia(QString::fromUtf8(t.teksti), QString::fromUtf8(t.liite)), QString::fromUtf8(t.tulos));
    }
}

// With account names translated and frame texts not, only the name of a
// by-account row is translated.
TEST(RunkoSaannot, TileittainenRiviKaannetaan)
{
    // The dictionaries are forgotten at both ends, so that this test does not use words loaded
    // earlier and leaves none of its own behind.
    TestiDatajuuri juuri;
    UnohdaSanakirjat();
    AsetaToimitetutTiedostot(juuri.juuri());
    QDir(juuri.juuri()).mkdir(QStringLiteral("Y"));
    gTyoKansio = juuri.polku(QStringLiteral("Y/"));
    Kirjoita(juuri.polku(QStringLiteral("kielipap.csv")),
             "suomi;English\r\nPankkitili;Bank account\r\nPankkitilit;Bank accounts\r\n");
    Kirjoita(juuri.polku(QStringLiteral("Y/kielipap.oma")), "KIELI = 1\r\n");
    KielelleAlustaPap();
    // -1 is on and 0 is off. The three-star row follows the account name switch and keeps its
    // number and blanks; the two-star row follows the frame switch and is translated only once
    // that is turned on.
    gKaannaTilikartta = -1;
    gKaannaTilirunko = 0;
    EXPECT_EQ(ilmanTahtia(QStringLiteral("***1910   Pankkitili")), QStringLiteral("1910   Bank account"));
    EXPECT_EQ(ilmanTahtia(QStringLiteral("**Pankkitilit")), QStringLiteral("Pankkitilit"));
    gKaannaTilirunko = -1;
    EXPECT_EQ(ilmanTahtia(QStringLiteral("**Pankkitilit")), QStringLiteral("Bank accounts"));
    UnohdaSanakirjat();
    AsetaToimitetutTiedostot(QString());
}

TEST(RunkoSaannot, TilikentanJasennys)
{
    // Text order decides the ranges: "150" lies between "1000" and "1999" because 5 falls between
    // 0 and 9 in the second place, and "30000" comes right after "3000". A single account without
    // a range must match exactly, so 1910 does not take in 19100. A part with two hyphens or a
    // foreign character matches nothing.
    struct {
        const char* pienin;
        const char* suurin;
        const char* tili;
        bool osuu;
    } tapaukset[] = {
        {"2600-2699,2800", "", "2650", true},
        {"2600-2699,2800", "", "2800", true},
        {"2600-2699,2800", "", "2700", false},
        {"100-199,300", "", "100", true},
        {"100-199,300", "", "150", true},
        {"100-199,300", "", "1000", true},   // compared as text
        {"100-199,300", "", "300", true},
        {"100-199,300", "", "200", false},
        {"100-199,300", "", "301", false},
        {" 2600 - 2699 , 2800", "", "2650", true},   // blanks ignored
        {"1000", "1999", "150", true},                // range form, text order
        {"3000", "3999", "30000", true},
        {"1910", "", "1910", true},
        {"1910", "", "19100", false},
        {"", "1999", "1500", false},                  // no first account: no account
        {"2600;2800", "", "2600", false},             // a foreign separator matches nothing
        {"2600-2699-2800", "", "2650", false},
        {"1000' OR 1=1", "", "1000", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.pienin) + " / " + t.suurin + " : " + t.tili);
        // A variable and not a temporary, because OnkoTilivalilla removes the blanks from the
        // field it is given; the check after the call depends on that.
        QString pienin = QString::fromUtf8(t.pienin);
        EXPECT_EQ(OnkoTilivalilla(QString::fromUtf8(t.tili), pienin, QString::fromUtf8(t.suurin)), t.osuu);
        EXPECT_FALSE(pienin.contains(QLatin1Char(' ')));
    }
    // A foreign separator marks the field as faulty, but the empty parts left by a doubled or
    // trailing comma do not.
    EXPECT_TRUE(JasennaTilikentta(QStringLiteral("2600;2800"), QString()).virheellinen);
    EXPECT_FALSE(JasennaTilikentta(QStringLiteral("2600,,2800,"), QString()).virheellinen);
}

// The database condition selects exactly the accounts the membership test
// holds, and frame text reaches the statement only as bound values.
TEST_F(TkaTesti, TiliehtoVastaaJasenyytta)
{
    // The numbers have different lengths to bring out text order. "100-199,300" takes in 100,
    // 1000, 150, 1910 and 300: 1910 sorts before 199, while 301 and 3000 are not equal to 300. If
    // the database compared numbers instead, the two lists would part here.
    Tilit({"100", "150", "1000", "1910", "200", "2650", "2700", "2800", "300", "301", "3000", "30000"});
    const char* kentat[][2] = {{"100-199,300", ""}, {"2600-2699,2800", ""}, {"1000", "1999"},
                               {"3000", "3999"},     {"1000' OR 1=1", ""},   {"1000') OR ('1'='1", "2"}};
    for (const auto& k : kentat) {
        SCOPED_TRACE(k[0]);
        QString pienin = QString::fromUtf8(k[0]);
        const Tiliehto e = TiliehtoAlaTilista(pienin, QString::fromUtf8(k[1]));
        EXPECT_FALSE(e.ehto.contains(QLatin1Char('\'')));
        QStringList kannasta, muistista;
        Lukija r(db(), QStringLiteral("SELECT Tilinumero FROM Tilikartta WHERE ") + e.ehto +
                           QStringLiteral(" ORDER BY Tilinumero"),
                 e.arvot);
        while (r.Seuraava()) kannasta << r.Teksti(0);
        Lukija kaikki(db(), QStringLiteral("SELECT Tilinumero FROM Tilikartta ORDER BY Tilinumero"));
        while (kaikki.Seuraava()) {
            // A fresh copy for each account, since the call may change the field.
            QString p = QString::fromUtf8(k[0]);
            if (OnkoTilivalilla(kaikki.Teksti(0), p, QString::fromUtf8(k[1]))) muistista << kaikki.Teksti(0);
        }
        EXPECT_EQ(kannasta, muistista);
    }
    QString p = QStringLiteral("1000' OR 1=1");
    // A field that cannot be parsed becomes a condition that is false for each row, so it selects
    // no accounts instead of the whole chart.
    EXPECT_EQ(TiliehtoAlaTilista(p, QString()).ehto, QStringLiteral("(0=1)"));
}

TEST(RunkoSaannot, KerroinEnsimmaiseltaRivilta)
{
    // Account 4000 fits both rows and takes -1 from the first, so the order of rows matters. 3500
    // fits only the second. 9000 fits neither and gets the default 1.
    Runkoon({R("**Tuotot", "4000-4999", "", "-1"), R("**Muut", "3000", "4999", "1")});
    EXPECT_EQ(TilinKerroinRungosta(QStringLiteral("4000")), QStringLiteral("-1"));
    EXPECT_EQ(TilinKerroinRungosta(QStringLiteral("3500")), QStringLiteral("1"));
    EXPECT_EQ(TilinKerroinRungosta(QStringLiteral("9000")), QStringLiteral("1"));
    gRunkoRivit.Mitoita(kRunkotiedostonRivit);
}

TEST_F(RunkoTesti, TilirungonTarkistus)
{
    // The first case has accounts on a row that has a deeper row under it, the third skips a
    // level, and the fourth does both at once and counts two errors. In the second case the jump
    // from no stars to two is accepted, so a row without stars is not held to the level rule.
    struct {
        QList<RunkoRivi> rivit;
        int virheita;
        const char* ilmoitus;
    } tapaukset[] = {
        {{R("*Tuotot", "3000"), R("**Myynti")}, 1, "Niistä ylemmälle on määritelty pienin tili"},
        {{R("Tuloslaskelma"), R("**Myynti")}, 0, nullptr},
        {{R("*Tuotot"), R("***Myynti")}, 1, "Alemmalla rivillä voi olla tähtiä enintään yksi enemmän"},
        {{R("*Tuotot", "3000"), R("***Myynti")}, 2, "Alemmalla rivillä"},
        {{R("**Myynti", "3000;3100")}, 1, "tuntematon merkki"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.virheita);
        SkriptatutVastaukset ui;
        if (t.virheita) ui->Vastaa(vbOK, QStringLiteral("Virheitä tilirungon määrittelyssä"));
        naytetyt.tyhjenna();
        Runkoon(t.rivit);
        EXPECT_EQ(TarkistaTilirunko(static_cast<int>(t.rivit.size())), t.virheita);
        const QStringList nahty = naytetyt.tiedostot();
        const QStringList raportti = nahty.isEmpty() ? QStringList() : LueRivit(nahty.first());
        if (!t.ilmoitus) {
            EXPECT_TRUE(raportti.isEmpty());
            EXPECT_TRUE(naytetyt.tiedostot().isEmpty());
            continue;
        }
        EXPECT_EQ(raportti.count(QStringLiteral("Virheitä tilirungon määrittelyssä:")), 1);
        EXPECT_TRUE(raportti.join('\n').contains(QString::fromUtf8(t.ilmoitus)));
        ASSERT_EQ(nahty.size(), 1);
        // The report goes into the company folder. Its name is compared by the kind of work file,
        // not letter by letter.
        EXPECT_EQ(QFileInfo(nahty[0]).absolutePath() + QLatin1Char('/'), kansio());
        EXPECT_EQ(TyotiedostonLaji(QFileInfo(nahty[0]).fileName()), QStringLiteral("~wtrtark.tmp"));
    }
}

// ---- Frame files ----

namespace {
// Raw file content of n equal lines. A frame row takes four lines, so 4000 lines make 1000 rows
// and 4004 make one too many.
QByteArray rivit(int n, const QByteArray& rivi = QByteArray())
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += rivi + "\r\n";
    return b;
}
}  // namespace

// Three rows with values to clean: the cleaned rows, then empty rows to
// 4000 lines, as in the expected file; the notice is shown.
TEST_F(RunkoTesti, TallennusSiivoaaJaTayttaa)
{
    Tilirunko& r = KaudenTilirunko();
    // Each kind of cleaning appears here: a tab and blanks around a text, blanks inside a first
    // account field, and blanks around a multiplier and after a last account. The last three are
    // enough for the notice.
    r.Korvaa({R(" Tuloslaskelma\t", "", "", ""), R("**Myynti", "3000 - 3099 , 3100", "", " 1 "),
              R("**Muut", "3200", "3 999 ", "")});
    SkriptatutVastaukset ui;
    ui->ValitseTallennettava(kansio() + QStringLiteral("uusi.wtr"));
    ui->Vastaa(vbOK, QStringLiteral("Tallennusvaiheessa poistettiin"));
    QString polku;
    ASSERT_TRUE(TallennaTilirunko(polku));
    EXPECT_EQ(polku, kansio() + QStringLiteral("uusi.wtr"));
    EXPECT_EQ(gRungonNimi, polku);
    const QByteArray tavut = Lue(polku);
    EXPECT_EQ(tavut.count("\r\n"), 4000);
    EXPECT_EQ(tavut, Lue(QStringLiteral("odotetut/kolme_rivia.wtr")));
    EXPECT_EQ(r.Rivit()[0].Teksti, QStringLiteral("Tuloslaskelma"));   // the cleaned text goes back
    EXPECT_FALSE(r.Muutettu());
}

TEST_F(RunkoTesti, SiivouksenHuomautus)
{
    // The notice concerns the account fields and the multiplier. Blanks are removed throughout the
    // first account field but only from the ends of the others, which is why "3 999" passes
    // unchanged and "3 999 " gives the notice.
    struct {
        RunkoRivi rivi;
        bool huomautus;
    } tapaukset[] = {
        {R(" Teksti\t"), false},           // a text change alone gives no notice
        {R("", "2600 -2699, 2800"), true},
        {R("", "", "3 999 "), true},
        {R("", "", "3 999"), false},       // a blank inside the last account stays
        {R("", "", "", "\v1"), true},
        {R("**Myynti", "3000", "3999", "1"), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rivi.pieninTili.toStdString() + "|" + t.rivi.suurinTili.toStdString());
        bool huomautus = false;
        const QStringList l = RunkotiedostonRivit({t.rivi}, false, huomautus);
        EXPECT_EQ(huomautus, t.huomautus);
        EXPECT_EQ(l.size(), 4000);
        EXPECT_FALSE(l[1].contains(QLatin1Char(' ')));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l[k], l[k].trimmed());
    }
    bool kaikki = false;
    RunkotiedostonRivit({R(" Teksti")}, true, kaikki);
    EXPECT_TRUE(kaikki);   // the model frame's writer counts the text too
}

TEST_F(RunkoTesti, LukuNullJaKeskenerainenRivi)
{
    SkriptatutVastaukset ui;
    const QString polku = kansio() + QStringLiteral("a.wtr");
    // The word NULL in any case is read as an empty field, but only when it is the whole line: "
    // null" with a blank in front stays as text. Ten lines make two full rows and half of a third,
    // so the end of file comes in the middle of a row.
    Kirjoita(polku, "Otsikko\r\nNULL\r\nnUlL\r\n null\r\n**Myynti\r\n3000\r\n3999\r\n1\r\nJ\r\nK\r\n");
    ui->ValitseAvattava(polku);
    ui->Vastaa(vbOK, QStringLiteral("input past end of file"));
    ASSERT_TRUE(AvaaTilirunko());
    const Tilirunko& r = KaudenTilirunko();
    ASSERT_EQ(r.Riveja(), 2);
    EXPECT_EQ(r.Rivit()[0], R("Otsikko", "", "", " null"));
    EXPECT_EQ(r.Rivit()[1], R("**Myynti", "3000", "3999", "1"));
    // The cut row is not counted among the period's rows, yet the fields read before the end are
    // left in gRunkoRivit after the last full row.
    EXPECT_EQ(gRunkoRivit[3], R("J", "K"));
    EXPECT_EQ(gRungonNimi, polku);
    EXPECT_EQ(ui->Naytetyt().last().otsikko, QStringLiteral("Input past end of file (vaihe 16.3)"));
}

TEST_F(RunkoTesti, YliTuhatRiviaEiLatauduEikaTallennu)
{
    Tilirunko& r = KaudenTilirunko();
    r.Korvaa({R("Vanha")});
    const QString pitka = kansio() + QStringLiteral("pitka.wtr");
    // 4004 lines are 1001 rows, one over the limit. The load is refused as a whole, so the frame
    // already in memory must survive.
    Kirjoita(pitka, rivit(4004, "x"));
    {
        SkriptatutVastaukset ui;
        ui->ValitseAvattava(pitka);
        ui->Vastaa(vbOK, QStringLiteral("yli 1000 riviä"));
        EXPECT_FALSE(AvaaTilirunko());
        EXPECT_EQ(r.Rivit(), QList<RunkoRivi>{R("Vanha")});
    }
    // A frame with text on row 1001 is not saved and the old file stays.
    const QString vanha = kansio() + QStringLiteral("vanha.wtr");
    Kirjoita(vanha, rivit(4000, "v"));
    QList<RunkoRivi> rr(1001);
    rr[1000] = R("Rivi 1001");
    r.Korvaa(rr);
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("rivillä 1001"));
    QString polku = vanha;
    EXPECT_FALSE(TallennaTilirunko(polku));
    EXPECT_EQ(Lue(vanha), rivit(4000, "v"));
    // Empty rows beyond 1000 are dropped as before.
    rr[1000] = RunkoRivi{};
    r.Korvaa(rr);
    EXPECT_TRUE(TallennaTilirunko(polku));
    EXPECT_EQ(Lue(vanha), rivit(4000));
}

TEST_F(RunkoTesti, TyhjaTiedostoJaVelhonTyhjaRunko)
{
    const QString tyhja = kansio() + QStringLiteral("tyhja.wtr");
    Kirjoita(tyhja, QByteArray());
    SkriptatutVastaukset ui;
    ui->ValitseAvattava(tyhja);
    EXPECT_TRUE(AvaaTilirunko());
    EXPECT_EQ(KaudenTilirunko().Riveja(), 0);
    EXPECT_EQ(KaudenTilirunko().Nimi(), tyhja);
    ui->ValitseAvattava(QString());
    // An empty answer means the file dialog was cancelled. With "velho" that still succeeds and
    // gives 400 empty rows with no name to start from; without it the call fails and leaves the
    // current rows alone.
    EXPECT_TRUE(AvaaTilirunko(QStringLiteral("velho")));
    EXPECT_EQ(KaudenTilirunko().Riveja(), 400);
    EXPECT_EQ(gRungonNimi, QString());
    ui->ValitseAvattava(QString());
    EXPECT_FALSE(AvaaTilirunko());
    EXPECT_EQ(KaudenTilirunko().Riveja(), 400);
}

TEST_F(RunkoTesti, OletusrunkoKansiostaJaKorjattuPolku)
{
    KirjoitaRunko(kansio() + QStringLiteral("oletus.wtr"), {R("Tase", "", "", "")});
    auto kentta = [&] { return kp.db().Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString(); };
    // A bare file name is looked up in the company folder. gRungonNimi gets the full path, but the
    // stored field keeps the bare name, unlike in the repair further down.
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES ('oletus.wtr')"));
    HyppaaTilirunkoon();
    EXPECT_EQ(gRungonNimi, kansio() + QStringLiteral("oletus.wtr"));
    EXPECT_EQ(kentta(), QStringLiteral("oletus.wtr"));
    // A stored path whose file has gone: the same name in the company folder, stored.
    kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {kp.juuri() + QStringLiteral("muualla/oletus.wtr")});
    // Emptied first, so that the row count after the call can only come from a new load.
    KaudenTilirunko().Korvaa({});
    HyppaaTilirunkoon();
    EXPECT_EQ(KaudenTilirunko().Riveja(), 1);
    EXPECT_EQ(kentta(), kansio() + QStringLiteral("oletus.wtr"));
    // An empty field loads nothing and says nothing.
    kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = NULL"));
    KaudenTilirunko().Korvaa({});
    SkriptatutVastaukset ui;
    HyppaaTilirunkoon();
    EXPECT_EQ(KaudenTilirunko().Riveja(), 0);
}

// A period that names a frame in another company's folder (restored from
// that company's backup) does not follow it: opening the period says so and
// loads nothing. A frame of another company opened in the editor is never
// written: the save goes into this company's folder, and the period then
// names that copy.
TEST_F(RunkoTesti, ToisenYrityksenRunkoaEiKirjoiteta)
{
    gPaakayttaja = true;
    const QString toinen = kp.juuri() + QStringLiteral("TOINEN/runko.wtr");
    QDir().mkpath(kp.juuri() + QStringLiteral("TOINEN"));
    KirjoitaRunko(toinen, {R("Toisen runko", "", "", "")});
    const QByteArray alkuperainen = Lue(toinen);
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES (?)"), {toinen});
    {
        int kysytty = 0;
        // The asker returns true to try again and false to cancel. The count is already 1 at the
        // first call, so 1 < 1 cancels at once and the dialog is asked for only once.
        AsetaOmienTietojenKysyja([&] { return ++kysytty < 1; });
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilinpäätösrungoksi kelpaa vain yrityksen omassa kansiossa oleva .wtr-tiedosto"));
        HyppaaTilirunkoon();
        AsetaOmienTietojenKysyja(nullptr);
        EXPECT_EQ(kysytty, 1);
        EXPECT_EQ(KaudenTilirunko().Riveja(), 0);
        ui->ValitseAvattava(toinen);
        ASSERT_TRUE(AvaaTilirunko());
    }
    ASSERT_EQ(gRungonNimi, toinen);
    // The edit makes the rows differ from the other company's file, so the comparisons below can
    // tell which of the two files the save wrote.
    KaudenTilirunko().AsetaKentta(0, 0, QStringLiteral("Oma runko"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("toisen yrityksen kansiossa"));
        ui->ValitseTallennettava(kansio() + QStringLiteral("runko.wtr"));
        // polku goes in as the other company's file and comes back as the path chosen in the save
        // dialog. The call succeeds, but under the new name.
        QString polku = toinen;
        EXPECT_TRUE(TallennaTilirunko(polku));
        EXPECT_EQ(polku, kansio() + QStringLiteral("runko.wtr"));
    }
    EXPECT_EQ(Lue(toinen), alkuperainen);
    EXPECT_TRUE(Lue(kansio() + QStringLiteral("runko.wtr")).startsWith("Oma runko\r\n"));
    EXPECT_EQ(kp.db().Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString(), kansio() + QStringLiteral("runko.wtr"));
    // A stored path to the other company's frame is repaired to the
    // company's own frame of that name.
    kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {toinen});
    // The same stored path was refused at the start of the test, when this company had no
    // runko.wtr. The save above created one, so now the path can be repaired.
    KaudenTilirunko().Korvaa({});
    HyppaaTilirunkoon();
    EXPECT_EQ(gRungonNimi, kansio() + QStringLiteral("runko.wtr"));
    EXPECT_EQ(kp.db().Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString(), kansio() + QStringLiteral("runko.wtr"));
}

// A period's frame is a ".wtr" of its own company folder or a shared model
// frame at the top of the data root, judged where the path leads. The main
// password file named as the frame (stored by a named user's typed path
// before it was judged) is neither loaded nor written over by the frame
// editor's save, the main user's neither: the login stays as it was.
TEST_F(RunkoTesti, KirjautumistiedostoEiOleTilirunko)
{
    gPaakayttaja = true;
    // Puts the checks into the file writers and the database for the whole process. The two calls
    // with nullptr at the end remove them, or later tests would run under them.
    AsennaOviKirjoittajiin();
    const QString paa = kp.juuri() + QStringLiteral("tamlorvelmo1.oma");
    Kirjoita(paa, "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$dGlpdmlzdGU\r\n");
    const QByteArray alku = Lue(paa);
    KirjoitaRunko(kansio() + QStringLiteral("oma.wtr"), {R("Oma", "", "", "")});
    KirjoitaRunko(kp.juuri() + QStringLiteral("oy26.wtr"), {R("Malli", "", "", "")});
    QDir().mkpath(kp.juuri() + QStringLiteral("TOINEN"));
    KirjoitaRunko(kp.juuri() + QStringLiteral("TOINEN/runko.wtr"), {R("Toisen", "", "", "")});
    Kirjoita(kansio() + QStringLiteral("asetus.oma"), "x = 1\r\n");
    ASSERT_EQ(::symlink(QFile::encodeName(paa).constData(), QFile::encodeName(kansio() + QStringLiteral("linkki.wtr")).constData()), 0);
    QTemporaryDir ulko;
    KirjoitaRunko(ulko.path() + QStringLiteral("/ulko.wtr"), {R("Ulko", "", "", "")});
    // Both the name and the place have to fit. asetus.oma is in the right folder without being a
    // .wtr, and ulko.wtr is a .wtr outside the data root. linkki.wtr fits by name and folder, but
    // the file it leads to decides. The data root itself is accepted for a .wtr, another company's
    // folder under it is not.
    const struct {
        QString runko;
        bool kelpaa;
    } tapaukset[] = {
        {kansio() + QStringLiteral("oma.wtr"), true},
        {kp.juuri() + QStringLiteral("oy26.wtr"), true},
        {kp.juuri() + QStringLiteral("TOINEN/runko.wtr"), false},
        {paa, false},
        {kansio() + QStringLiteral("../tamlorvelmo1.oma"), false},
        {kansio() + QStringLiteral("linkki.wtr"), false},
        {kansio() + QStringLiteral("asetus.oma"), false},
        {ulko.path() + QStringLiteral("/ulko.wtr"), false},
        {QString(), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.runko.toStdString());
        EXPECT_EQ(TilirungonEste(t.runko, gTilikausiTietokanta).isEmpty(), t.kelpaa);
    }

    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES (?)"), {paa});
    int kysytty = 0;
    AsetaOmienTietojenKysyja([&] { return ++kysytty < 1; });
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tilinpäätösrungoksi kelpaa vain yrityksen omassa kansiossa oleva .wtr-tiedosto"));
        HyppaaTilirunkoon();
    }
    AsetaOmienTietojenKysyja(nullptr);
    EXPECT_EQ(kysytty, 1);
    EXPECT_EQ(KaudenTilirunko().Riveja(), 0);
    EXPECT_NE(gRungonNimi, paa);
    // A save aimed at it, as the frame loaded from it was named before.
    KaudenTilirunko().Korvaa(QList<RunkoRivi>(400));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Tiedostoon ei voi kirjoittaa, sillä se on ohjelman kirjautumistiedosto: tamlorvelmo1.oma"));
        QString polku = paa;
        EXPECT_FALSE(TallennaTilirunko(polku));
    }
    EXPECT_EQ(Lue(paa), alku);
    AsetaKirjoituksenTarkistus(nullptr);
    AsetaTietokannanTarkistus(nullptr);
}

// A path that cannot be loaded shows its message and the own-information
// dialog, again until the dialog is cancelled; then nothing is loaded.
TEST_F(RunkoTesti, VaaraPolkuKysyyOmatTiedotKunnesPeruttu)
{
    kp.db().Suorita(QStringLiteral("INSERT INTO OmatTiedot (Tilirunko) VALUES (?)"),
                    {kp.juuri() + QStringLiteral("eiole/puuttuu.wtr")});
    int kysytty = 0;
    // True on the first call and false on the second. Nothing corrects the path in between, so the
    // same message comes twice before the loop ends.
    AsetaOmienTietojenKysyja([&] { return ++kysytty < 2; });
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Kansiota ei löydy. Korjaa tilinpäätösrungon polku."));
    ui->Vastaa(vbOK, QStringLiteral("Kansiota ei löydy."));
    HyppaaTilirunkoon();
    EXPECT_EQ(kysytty, 2);
    EXPECT_EQ(KaudenTilirunko().Riveja(), 0);
    // A missing file in an existing folder.
    kp.db().Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {kp.juuri() + QStringLiteral("puuttuu.wtr")});
    // Starting from 1 makes the next call return false, so one message is enough this time.
    kysytty = 1;
    ui->Vastaa(vbOK, QStringLiteral("Tiedostoa ei löydy. Korjaa tilinpäätösrungon polku."));
    HyppaaTilirunkoon();
    AsetaOmienTietojenKysyja(nullptr);
    EXPECT_EQ(kysytty, 2);
}

TEST_F(RunkoTesti, LyhytRunkoPalautetaanTiedostosta)
{
    const QString polku = kansio() + QStringLiteral("Runko.wtr");
    KirjoitaRunko(polku, {R("A"), R("B", "1000")});
    // Stands for a frame that has grown past its normal size in memory. Restoring must bring the
    // upper bound back to 1000 and take the rows from the file, not from the enlarged table.
    gRunkoRivit.MitoitaSailyttaen(2500);
    gRunkoRivit[2000] = R("laajennettu");
    PalautaLyhytRunko(polku);
    EXPECT_EQ(gRunkoRivit.Ylaraja(), 1000);
    EXPECT_EQ(gRunkoRivit[2], R("B", "1000"));
    EXPECT_EQ(gRungonNimi, polku);   // the case stays as chosen
}

// ---- Reversal ----

TEST_F(RunkoTesti, KaantoTaseEnsin)
{
    const QString lahde = kansio() + QStringLiteral("l.wtr"), kohde = kansio() + QStringLiteral("k.wtr");
    // Both the source and the expected rows are filled up to 1000, since the result is compared as
    // a whole file. The old target is removed first, so the rows read back come from this call.
    auto kaanna = [&](const QList<RunkoRivi>& rivit, QList<RunkoRivi> odotettu) {
        QList<RunkoRivi> taysi = rivit;
        taysi.resize(1000);
        KirjoitaRunko(lahde, taysi);
        QFile::remove(kohde);
        EXPECT_EQ(KaannaTilirunko(lahde, kohde), Kaantotulos::Kaannetty);
        odotettu.resize(1000);
        const RunkotiedostonSisalto s = LueRunkotiedosto(kohde);
        EXPECT_EQ(s.rivit, odotettu);
    };
    const RunkoRivi nollaus = R("", "", "", "nollaus"), sivu = R("", "", "", "sivunvaihto");
    // The part up to and including the first "nollaus" row moves behind the rest: A and Tulos go
    // after B, with a new reset row and page break between the parts. The moved part keeps its own
    // reset row, so the result has two.
    kaanna({R("A", "3000", "3999", "1"), R("Tulos", "", "", "nollaus"), R("B", "1000", "1999", "1")},
           {R("B", "1000", "1999", "1"), nollaus, sivu, R("A", "3000", "3999", "1"), R("Tulos", "", "", "nollaus")});
    // No reset row: the reset and the page break, then the whole frame.
    kaanna({R("A", "0"), R("B")}, {nollaus, sivu, R("A", "0"), R("B")});
    // "Nollaus" with a capital is not the reset row.
    kaanna({R("A", "", "", "Nollaus"), R("B")}, {nollaus, sivu, R("A", "", "", "Nollaus"), R("B")});

    // A frame that begins with the 1000 accounts counts as having its balance sheet first already.
    // The target was removed beforehand, so its absence shows that nothing was written.
    KirjoitaRunko(lahde, {R("B", "1000", "1999", "1"), R("", "", "", "nollaus"), R("A", "3000")});
    QFile::remove(kohde);
    EXPECT_EQ(KaannaTilirunko(lahde, kohde), Kaantotulos::TaseJoAlussa);
    EXPECT_FALSE(QFile::exists(kohde));
    // The source chosen as the target, also through another path.
    KirjoitaRunko(lahde, {R("A", "3000")});
    const QByteArray ennen = Lue(lahde);
    EXPECT_EQ(KaannaTilirunko(lahde, lahde), Kaantotulos::SamaTiedosto);
    EXPECT_EQ(KaannaTilirunko(lahde, kansio() + QStringLiteral("../TESTI/l.wtr")), Kaantotulos::SamaTiedosto);
    EXPECT_EQ(Lue(lahde), ennen);
}

TEST_F(RunkoTesti, KaantoDialogeineen)
{
    const QString lahde = kansio() + QStringLiteral("l.wtr"), kohde = kansio() + QStringLiteral("k.wtr");
    KirjoitaRunko(lahde, {R("A", "3000"), R("", "", "", "nollaus"), R("B", "1000")});
    SkriptatutVastaukset ui;
    ui->ValitseAvattava(lahde, QStringLiteral("Mikä tilirunko käännetään?"));
    // The source is offered as the target first. That brings the message and a second save dialog,
    // not an end to the command, so the answers must be queued in this order.
    ui->ValitseTallennettava(lahde, QStringLiteral("Mille nimelle"));
    ui->Vastaa(vbOK, QStringLiteral("Valitse toinen nimi"));
    ui->ValitseTallennettava(kohde, QStringLiteral("Mille nimelle"));
    KaannaTilirunkoTaseEnsin();
    EXPECT_EQ(LueRunkotiedosto(kohde).rivit.first(), R("B", "1000"));
}
