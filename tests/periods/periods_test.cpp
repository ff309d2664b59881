// The period layer: the list, period files, the new period from an earlier
// one with its carry-forward, the wizard's first step and company-form models.
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomaketila.h"
#include "company/tilikausitietokanta.h"
#include "kirjanpito.h"
#include "periods/rahayksikko.h"
#include "periods/saldojensiirto.h"
#include "periods/samojatilikausia.h"
#include "periods/tilikaudenavaus.h"
#include "periods/tilikausiluettelo.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "periods/velho.h"
#include "periods/yhtiomuodot.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/lukija.h"
#include "platform/forms/toiminnot.h"
#include "platform/system/koodisivu.h"
#include "skripti.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the global at each call, so the path follows the bookkeeping that is set up at that
// moment. The trailing slash lets a test append a bare file name directly.
QString kansio()
{
    return gYritysKansio + QLatin1Char('/');
}

// A period with own information, a chart (number, opening debit, credit)
// and month pairs for `kuukausia` journals.
void teeKausi(const QString& polku, const QString& yritys, const QString& kausi,
              const QList<std::tuple<QString, double, double>>& tilit = {}, int kuukausia = 0)
{
    LuoTilikaudenTietokanta(polku);
    auto db = Tietokanta::Avaa(polku);
    LisaaOmatTiedot(*db, yritys, kausi, QString());
    // The serial is padded to two digits, so k = 3 gives "03_debet" and "03_kredit". Names that
    // begin with a digit must be quoted wherever SQL uses them, as the updates in the tests do.
    // The pairs are added before the rows, and the insert below names only the opening fields.
    for (int k = 1; k <= kuukausia; ++k) {
        db->LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("%1_debet").arg(k, 2, 10, QLatin1Char('0')), Kenttatyyppi::Double});
        db->LisaaKentta(QStringLiteral("Tilikartta"), {QStringLiteral("%1_kredit").arg(k, 2, 10, QLatin1Char('0')), Kenttatyyppi::Double});
    }
    for (const auto& [n, d, c] : tilit)
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit) VALUES (?,?,?,?)"),
                    {n, QStringLiteral("Tili ") + n, d, c});
}

// A file that cannot be opened reads as empty, so its digest is that of no bytes. Two missing
// files would compare equal, and a test that depends on a file being there has to check that as
// well.
QByteArray tiiviste(const QString& polku)
{
    QFile f(polku);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The opening as one signed number, debit minus credit: an opening credit of 0.3 comes back as
// -0.3. NULL counts as 0, and so does an account missing from the chart, so an expected 0 does not
// prove that the account exists.
double avaus(Tietokanta& db, const QString& tili)
{
    const auto r = db.Rivit(QStringLiteral("SELECT Tilinavausdebet, Tilinavauskredit FROM Tilikartta WHERE Tilinumero = ?"), {tili});
    return r.empty() ? 0 : r[0][0].toDouble() - r[0][1].toDouble();
}

// The new period "ab24.qop" of the company folder with its frame copied
// from "vanha.wtr" (written here) to "ab24.wtr", without an opening.
UusiKausi KausiRungolla()
{
    // The old frame is a real file because creation copies it and the tests compare the two
    // digests afterwards. Its content only has to be non-empty and recognisable.
    QFile r(kansio() + "vanha.wtr");
    EXPECT_TRUE(r.open(QIODevice::WriteOnly));
    r.write("runko");
    r.close();
    UusiKausi u;
    u.kansio = gYritysKansio;
    u.yritys = "Oy";
    u.kausi = "2024";
    u.tiedosto = "ab24.qop";
    u.vanhaRunko = kansio() + "vanha.wtr";
    u.uusiRunko = kansio() + "ab24.wtr";
    u.ekaPaivakirja = "tammikuu";
    // The carry-forward is off here; a test that wants openings turns it on and fills in `siirto`.
    u.tavaNyt = false;
    return u;
}

// The framework builds a new fixture object for each test, so no test sees the period that another
// one changed.
class Kaudet : public ::testing::Test {
protected:
    TestiKirjanpito kp;
};

}  // namespace

// One folder holds a healthy period of each age and three kinds of defective file. The list must
// order them by file time, keep the defective ones visible, and leave all six files untouched.
TEST_F(Kaudet, ListaUusinEnsinNeljanumeroisellaVuodellaJaVainLukien)
{
    // The fixture's own period would be a seventh row in the list. It is closed before removal,
    // since Windows does not remove a file that is held open.
    kp.suljeDb();
    QFile::remove(kp.tietokantaPolku());
    const QString k = kansio();
    teeKausi(k + "a99.qop", "Vanha Oy", "1999");
    teeKausi(k + "a24.qop", "Oy", "2024");
    teeKausi(k + "a25.qop", "Oy", "2025");
    LuoTilikaudenTietokanta(k + "tyhja.qop");  // OmatTiedot without a row
    {
        // A sound database that lacks the OmatTiedot table altogether, as opposed to "tyhja.qop",
        // which has the table but no row, and "roska.qop", which is no database at all.
        auto db = Tietokanta::Luo(k + "eioma.qop");
        db->Suorita("CREATE TABLE x (a)");
    }
    QFile roska(k + "roska.qop");
    roska.open(QIODevice::WriteOnly);
    roska.write("ei tietokanta");
    roska.close();
    {
        auto db = Tietokanta::Avaa(k + "a24.qop");
        for (const char* t : {"pvk01_tammikuu", "pvk03_maaliskuu"})
            db->Suorita(QStringLiteral("CREATE TABLE %1 (a)").arg(QLatin1String(t)));
    }
    const auto aika = [&](const char* n, int v) {
        QFile f(k + n);
        // The file must be open for its time to be set. ReadWrite keeps the content, whereas
        // WriteOnly alone would truncate the period to nothing.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime(QDate(v, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
    };
    aika("a99.qop", 1999);
    aika("a24.qop", 2024);
    aika("a25.qop", 2025);
    for (const char* n : {"tyhja.qop", "eioma.qop", "roska.qop"})
        aika(n, 2020);
    // Taken after the times are set and before the list is read, so that any write made by the
    // listing shows up as a changed digest or time.
    QHash<QString, QByteArray> ennen;
    QHash<QString, QDateTime> ajat;
    // The comma joins both assignments into the single statement of the loop; splitting it without
    // braces would leave the second one outside.
    for (const QFileInfo& f : QDir(k).entryInfoList({"*.qop"}))
        ennen[f.fileName()] = tiiviste(f.absoluteFilePath()), ajat[f.fileName()] = f.lastModified();

    const Tilikausiluettelo l = LueTilikaudet(gYritysKansio);
    QStringList jarjestys;
    for (const TilikausiRivi& r : l.rivit)
        jarjestys << r.sarakkeet[sarTiedosto];
    // The three files dated 2020 tie and fall into name order. "a99.qop" is from 1999 and must
    // come last: comparing years by two digits would put 99 ahead of 25 and 24.
    EXPECT_EQ(jarjestys, QStringList({"a25.qop", "a24.qop", "eioma.qop", "roska.qop", "tyhja.qop", "a99.qop"}));
    const TilikausiRivi& a24 = l.rivit[1];
    EXPECT_EQ(a24.sarakkeet[sarYritys], "Oy");
    EXPECT_EQ(a24.sarakkeet[sarTilikausi], "2024");
    EXPECT_EQ(a24.sarakkeet[sarUusinKuu], "");  // two journals, none with serial 02
    // Row 2 is "eioma.qop". A database without the period's own information is listed with a
    // warning in the company column instead of being dropped.
    EXPECT_EQ(l.rivit[2].sarakkeet[sarYritys], "!! ÄLÄ VALITSE TÄTÄ !!");
    EXPECT_EQ(l.rivit[3].sarakkeet[sarTilikausi], "(epätäydellinen)");
    // Row 4 is "tyhja.qop". A missing row in OmatTiedot is not the same as a broken file: the
    // names are blank, but the period does not count as incomplete.
    EXPECT_FALSE(l.rivit[4].epataydellinen);
    EXPECT_EQ(l.rivit[4].sarakkeet[sarYritys], "");
    for (const QFileInfo& f : QDir(k).entryInfoList({"*.qop"})) {
        EXPECT_EQ(tiiviste(f.absoluteFilePath()), ennen[f.fileName()]) << f.fileName().toStdString();
        EXPECT_EQ(f.lastModified(), ajat[f.fileName()]) << f.fileName().toStdString();
    }
    // The table is filled in memory, so nothing is written to the company folder. All six rows go
    // in, the defective ones included.
    auto muisti = Tietokanta::Muistiin();
    TaytaTilikausitaulu(*muisti, l.rivit);
    EXPECT_EQ(muisti->Arvo("SELECT count(*) FROM Tilikaudet").toInt(), 6);
    EXPECT_EQ(muisti->Kentat("Tilikaudet").size(), 7u);
}

TEST_F(Kaudet, TilaSarakkeet)
{
    kp.LisaaTili("1000", "Kassa");
    kp.db().Suorita("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko) VALUES ('A','B','x.wtr')");
    // The status functions read the table names: the part after "pvk02_" becomes the newest month,
    // and a first journal called "tilinavaus" is what gives "pvk:na" as the opening's status.
    for (const char* t : {"pvk01_tilinavaus", "pvk02_helmi"})
        kp.db().Suorita(QStringLiteral("CREATE TABLE %1 (a)").arg(QLatin1String(t)));
    EXPECT_EQ(StatusTilirunko(kp.db()), "ON");
    EXPECT_EQ(StatusTilikartta(kp.db()), "ON");
    EXPECT_EQ(StatusTilinavaus(kp.db()), "pvk:na");
    EXPECT_EQ(StatusUusinKuu(kp.db()), "helmi");
    // The opening journal is still there, yet one opening credit in the chart changes the status.
    // An opening in the chart therefore takes precedence over one in a journal.
    kp.db().Suorita("UPDATE Tilikartta SET Tilinavauskredit = 5");
    EXPECT_EQ(StatusTilinavaus(kp.db()), "kartassa");
}

// The column chosen decides which phase a period opens in. For the opening column the cell's text
// decides as well: "pvk:na" leads to the journal and "kartassa" to the chart's openings. The file
// name column names no phase and asks which journal to use.
TEST_F(Kaudet, AvausSarakkeittain)
{
    kp.suljeDb();
    struct Tapaus {
        int sarake;
        QString avaus;
        QString vaihe;
        QString taulu;
        bool valitsin;
    } tapaukset[] = {
        {sarRunko, "", "tpr", "", false},   {sarKartta, "", "tka", "", false},
        {sarAvaus, "pvk:na", "pvk", "pvk01_tilinavaus", false},
        {sarAvaus, "kartassa", "ava", "", false}, {sarTiedosto, "", "", "", true},
    };
    // Each case runs twice, because opening with the button and opening without it differ in one
    // effect, the "viimeqop.oma" file checked below.
    for (bool napilla : {true, false})
        for (const Tapaus& t : tapaukset) {
            SCOPED_TRACE(t.sarake);
            QString vaihe;
            bool valitsin = false, paaikkuna = false;
            gPvkTaulu.clear();
            // The real actions are replaced by recorders, so the test sees which one was called
            // and with what phase, without opening a window.
            AsetaToiminto("VaihdaTyovaihe", [&](const QString& v) { vaihe = v; });
            AsetaToiminto("KysyVanhaaTaiUuttaPaivakirjaa", [&](const QString&) { valitsin = true; });
            AsetaToiminto("NaytaPaaikkuna", [&](const QString&) { paaikkuna = true; });
            // Removed on each round; otherwise the file left by an earlier round with the button
            // would still be there when a round without it expects none.
            QFile::remove(kansio() + "viimeqop.oma");
            AvaaValittuTilikausi({"kausi2026.qop", "Yritys", "2026", t.avaus}, t.sarake, napilla);
            EXPECT_EQ(vaihe, t.vaihe);
            EXPECT_EQ(valitsin, t.valitsin);
            // The chooser and the main window exclude each other: exactly one of them is called in
            // each case.
            EXPECT_EQ(paaikkuna, !t.valitsin);
            if (!t.taulu.isEmpty()) {
                EXPECT_EQ(gPvkTaulu, t.taulu);
            }
            // The file is expected exactly when the period was opened with the button.
            EXPECT_EQ(QFile::exists(kansio() + "viimeqop.oma"), napilla);
            EXPECT_EQ(gTilikausiTietokanta, kp.tietokantaPolku());
        }
    // The recorders refer to local variables of the loop that no longer exist, so they must be
    // gone before anything else runs these actions.
    for (const char* n : {"VaihdaTyovaihe", "KysyVanhaaTaiUuttaPaivakirjaa", "NaytaPaaikkuna"})
        PoistaToiminto(n);
}

TEST_F(Kaudet, PoistoJaKaytossaOlo)
{
    kp.suljeDb();
    const QString p = kp.tietokantaPolku();
    // An empty side file beside the period, made by a temporary that closes at the end of the
    // statement. Deleting the period has to take this file along.
    QFile(p + "-journal").open(QIODevice::WriteOnly);
    {
        // A second connection with an uncommitted write stands for another user. Once it is rolled
        // back and closed, the same question must be answered with no.
        auto toinen = Tietokanta::Avaa(p);
        toinen->Aloita();
        toinen->Suorita("INSERT INTO OmatTiedot (YrityksenNimi) VALUES ('x')");
        EXPECT_TRUE(OnkoTilikausiKaytossa(p));
        toinen->Peru();
    }
    EXPECT_FALSE(OnkoTilikausiKaytossa(p));
    PoistaTilikausi(p);
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_FALSE(QFile::exists(p + "-journal"));
    // Deleting a period that is already gone is an error for the caller to handle, not a silent
    // success.
    EXPECT_THROW(PoistaTilikausi(p), Virhe);
}

TEST(Ehdotukset, PaivakirjaJaTiedosto)
{
    // The number at the end grows by one as a plain integer, so kk09 gives kk10 but kk01 gives
    // kk2, without its zero. A name that is all number gives no proposal, and a name without a
    // number stays as it is.
    const std::pair<QString, QString> pvk[] = {
        {"tammikuu2024", "tammikuu2025"}, {"kk09", "kk10"}, {"kk01", "kk2"}, {"2024", ""}, {"tilinavaus", "tilinavaus"}};
    for (const auto& [a, b] : pvk)
        EXPECT_EQ(SeuraavaPaivakirjanNimi(a), b) << a.toStdString();
    // Every proposal is a name the dialog takes: at most four letters and
    // digits before ".qop", the number kept.
    const std::pair<QString, QString> nimet[] = {{"ab03.qop", "ab04.qop"},     {"ab99.qop", "a100.qop"},
                                                 {"ab0304.qop", "0405.qop"},   {"tammi2024.qop", "2025.qop"},
                                                 {"ab.qop", "ab1.qop"},        {"kp99.qop", "k100.qop"},
                                                 {"kausi.qop", "kau1.qop"},    {"a-b.qop", "ab1.qop"}};
    // Letters give way to the number. 99 + 1 = 100 takes three of the four places and leaves one
    // letter, "a100". In "ab0304" the two halves 03 and 04 each grow, giving "0405". A name
    // without a number gets 1, cut to fit as in "kau1", and the hyphen of "a-b" is dropped.
    for (const auto& [a, b] : nimet)
        EXPECT_EQ(TiedostonimenEhdotus(a), b) << a.toStdString();
    EXPECT_EQ(RungonEhdotus("/d/f", "ab04.qop"), "/d/f/ab04.wtr");
}

// The proposal passes the dialog's own checks, also where the plain
// proposal is taken in the folder.
TEST_F(Kaudet, EhdotettuNimiKelpaaTarkistuksille)
{
    // Empty files are enough, since a name is taken as soon as a file has it.
    for (const char* olemassa : {"kau1.qop", "kau2.qop", "ab04.qop"}) QFile(kansio() + olemassa).open(QIODevice::WriteOnly);
    // "kausi" would give "kau1", but both it and "kau2" are taken, so "kau3" is next. "ab03" would
    // give "ab04", which is taken, so "ab05" follows.
    const std::pair<QString, QString> nimet[] = {{"kausi.qop", "kau3.qop"}, {"ab03.qop", "ab05.qop"}, {"kausi1.qop", "0101.qop"}};
    for (const auto& [lahde, odotettu] : nimet) {
        SCOPED_TRACE(lahde.toStdString());
        const QString ehdotus = TiedostonimenEhdotus(lahde, gYritysKansio);
        EXPECT_EQ(ehdotus, odotettu);
        UusiKausi u;
        u.kansio = gYritysKansio;
        u.tiedosto = ehdotus;
        u.ekaPaivakirja = "tammikuu";
        u.uusiRunko = RungonEhdotus(gYritysKansio, ehdotus);
        SkriptatutVastaukset ui;
        // The source files of this table are not on disk. The checks use the source's path, and
        // they must raise no obstacle even so.
        const auto este = TarkistaUusiKausi(u, kansio() + lahde);
        EXPECT_FALSE(este.has_value()) << (este ? este->kohta : 0) << " " << ui->Tekstit().join('|').toStdString();
    }
}

// The period names its frame by a bare file name, which lies in the company
// folder: the checks find it there and the new period gets its copy,
// whatever the process's working folder.
TEST_F(Kaudet, PaljasRunkonimiYrityksenKansiossa)
{
    kp.suljeDb();
    const QString lahde = kansio() + "oy25.qop";
    teeKausi(lahde, "Oy", "2025", {{"1000", 0, 0}}, 1);
    QFile r(kansio() + "oy26.wtr");
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write("runko");
    r.close();
    // The process moves to an empty folder elsewhere, where "oy26.wtr" does not exist. A bare name
    // resolved against the working folder would then fail the checks or put the copy in the wrong
    // place.
    QTemporaryDir muualla;
    const QString ennen = QDir::currentPath();
    QDir::setCurrent(muualla.path());
    UusiKausi u = KausiRungolla();
    u.tiedosto = "oy27.qop";
    u.vanhaRunko = "oy26.wtr";
    u.uusiRunko = "oy27.wtr";
    SkriptatutVastaukset ui;
    const auto este = TarkistaUusiKausi(u, lahde);
    // Creation runs only when the checks found no obstacle, the same order in which a caller has
    // to use the two.
    const bool luotu = !este && LuoTilikausiEdellisesta(u, lahde);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the process in a folder that is about to be deleted.
    QDir::setCurrent(ennen);
    EXPECT_FALSE(este.has_value()) << ui->Tekstit().join('|').toStdString();
    ASSERT_TRUE(luotu) << ui->Tekstit().join('|').toStdString();
    EXPECT_EQ(tiiviste(kansio() + "oy27.wtr"), tiiviste(kansio() + "oy26.wtr"));
    EXPECT_FALSE(QFile::exists(muualla.filePath("oy27.wtr")));
}

// An account the carry-forward would post to and the chart lacks (the
// result account, a rule's target) is told before anything is made, and
// no period is made.
TEST_F(Kaudet, PuuttuvaSiirtotiliEstaaEnnenKirjoitusta)
{
    kp.suljeDb();
    const QString lahde = kansio() + "ab03.qop";
    // A debit of 1000 on 1700 and a credit of 1000 on 3000 make balanced books with a profit of
    // 1000. The profit has to be posted to the result account, so a chart without that account
    // matters.
    teeKausi(lahde, "Oy", "2023", {{"1700", 0, 0}, {"2600", 0, 0}, {"3000", 0, 0}}, 1);
    {
        auto db = Tietokanta::Avaa(lahde);
        db->Suorita("UPDATE Tilikartta SET \"01_debet\" = 1000 WHERE Tilinumero = '1700'");
        db->Suorita("UPDATE Tilikartta SET \"01_kredit\" = 1000 WHERE Tilinumero = '3000'");
    }
    struct Tapaus {
        const char* nimi;
        QString tulosTili, saanto, kohde;
        QString viesti;  // "" when the period is made
    } tapaukset[] = {
        {"tulostili puuttuu", "2020", "", "", "Tiliä 2020 ei ole olemassa."},
        {"säännön kohde puuttuu", "2600", "1700", "1900", "Tiliä 1900 ei ole olemassa."},
        {"kaikki tilit", "2600", "1700", "2600", ""},
    };
    const UusiKausi pohja = KausiRungolla();
    // Listed after KausiRungolla has written "vanha.wtr", so the frame belongs to the expected
    // content and any other file is a leftover.
    const QStringList ennen = QDir(gYritysKansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        UusiKausi u = pohja;
        // Without a frame the outcome depends on the accounts alone.
        u.vanhaRunko.clear();
        u.uusiRunko.clear();
        u.tavaNyt = true;
        u.siirto.tulosTili = t.tulosTili;
        if (!t.saanto.isEmpty()) {
            u.siirto.tilit = QStringList{t.saanto};
            u.siirto.tilille = QStringList{t.kohde};
        }
        SkriptatutVastaukset ui;
        const bool luotu = LuoTilikausiEdellisesta(u, lahde);
        EXPECT_EQ(luotu, t.viesti.isEmpty()) << ui->Tekstit().join('|').toStdString();
        // The case that succeeds has to stay last in the table: it adds a period to the folder,
        // after which the comparison with `ennen` and the free file name would no longer hold for
        // later cases.
        if (t.viesti.isEmpty()) continue;
        // The missing account is told exactly once, even if more than one balance would be posted
        // to it.
        EXPECT_EQ(ui->Tekstit().filter(t.viesti).size(), 1) << ui->Tekstit().join('|').toStdString();
        EXPECT_EQ(QDir(gYritysKansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), ennen);
    }
}

// Each row spoils one field of an otherwise acceptable entry, and `kohta` is the number of the
// check that must stop it. The numbers matter because an entry can break several rules and the
// first check to object decides what the user is told.
TEST_F(Kaudet, TarkistuksetJarjestyksessa)
{
    // "on.qop" is the name already taken. The rows "ON.qop" and "On.qop" must be stopped by the
    // same check, so names are compared without regard to case.
    QFile(kansio() + "on.qop").open(QIODevice::WriteOnly);
    QFile(kansio() + "runko.wtr").open(QIODevice::WriteOnly);
    struct Tapaus {
        int kohta;
        std::function<void(UusiKausi&)> muuta;
        int vastaus;  // 0: no question
    } tapaukset[] = {
        {1, [](UusiKausi& u) { u.tiedosto = "abcde.qop"; }, 0},
        {3, [](UusiKausi& u) { u.ekaPaivakirja = "Tilinavaus2025"; }, vbNo},
        {4, [](UusiKausi& u) { u.ekaPaivakirja = "  "; }, 0},
        {4, [](UusiKausi& u) { u.ekaPaivakirja = "a.b"; }, 0},
        {5, [](UusiKausi& u) { u.tiedosto = "AB03.QOP"; }, 0},
        {5, [](UusiKausi& u) { u.tiedosto = "ab"; }, 0},
        {7, [](UusiKausi& u) { u.tiedosto = "ab07.qop"; }, 0},
        {8, [](UusiKausi& u) { u.tiedosto = "a-b.qop"; }, 0},
        {6, [](UusiKausi& u) { u.tiedosto = ".qop"; }, 0},
        {9, [](UusiKausi& u) { u.tiedosto = "on.qop"; }, 0},
        {9, [](UusiKausi& u) { u.tiedosto = "ON.qop"; }, 0},
        {9, [](UusiKausi& u) { u.tiedosto = "On.qop"; }, 0},
        {10, [](UusiKausi& u) { u.vanhaRunko = kansio() + "puuttuu.wtr"; }, 0},
        {11, [](UusiKausi& u) { u.uusiRunko = kansio() + "runko.wtr"; }, vbNo},
        {12, [](UusiKausi& u) { u.siirto.tulosTili = " "; }, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kohta);
        UusiKausi u;
        u.kansio = gYritysKansio;
        u.tiedosto = "ab04.qop";
        u.ekaPaivakirja = "tammikuu";
        u.uusiRunko = kansio() + "ab04.wtr";
        t.muuta(u);
        SkriptatutVastaukset ui;
        // An answer is queued only for the rows that ask a question. There vbNo has to stop the
        // creation with that question's number.
        if (t.vastaus)
            ui->Vastaa(t.vastaus);
        // The source is "ab07.qop", which is why the row proposing that same name is stopped by
        // check 7 and not as a file already on disk.
        const auto este = TarkistaUusiKausi(u, kansio() + "ab07.qop");
        // Asserted, not merely expected, because the next line reads the value.
        ASSERT_TRUE(este.has_value());
        EXPECT_EQ(este->kohta, t.kohta);
    }
    // The opposite case: "tilinavaus" as the first journal is the kind of name that raised a
    // question in the table, yet here it passes without an answer being queued.
    UusiKausi ok;
    ok.kansio = gYritysKansio;
    ok.tiedosto = "ab04.qop";
    ok.ekaPaivakirja = "tilinavaus";
    ok.tavaNyt = false;  // asks nothing with the carry-forward off
    SkriptatutVastaukset ui;
    EXPECT_FALSE(TarkistaUusiKausi(ok, kp.tietokantaPolku()).has_value());
}

TEST_F(Kaudet, LuontiKopioiJaSiirtaaSaldot)
{
    kp.suljeDb();
    const QString lahde = kansio() + "ab03.qop";
    // The accounts are deliberately out of order, to show that the copy sorts them as text:
    // "1000", "10000", "1001". Sorting by number would put 1001 before 10000.
    teeKausi(lahde, "Oy", "2023",
             {{"1001", 0, 0}, {"10000", 0, 0}, {"1000", 0, 0}, {"1700", 0, 0}, {"2020", 0, 0}, {"2600", 0, 0},
              {"2650", 0, 0}, {"2871", 0, 0}, {"3000", 0, 0}, {"4000", 0, 0}},
             1);
    {
        auto db = Tietokanta::Avaa(lahde);
        // The balances sum to zero, as balanced books must: 1000 - 300 + 50 - 400 - 2000 + 1650 =
        // 0. Change one and the expected openings below change too.
        const std::pair<const char*, double> saldot[] = {{"1700", 1000},  {"2600", -300}, {"2650", 50},
                                                         {"2871", -400}, {"3000", -2000}, {"4000", 1650}};
        // A signed balance is split into the month's pair: 1000 becomes a debit of 1000, and -300
        // becomes a credit of 300 with a debit of 0.
        for (const auto& [t, s] : saldot)
            db->Suorita("UPDATE Tilikartta SET \"01_debet\" = ?, \"01_kredit\" = ? WHERE Tilinumero = ?",
                        {s > 0 ? s : 0.0, s < 0 ? -s : 0.0, QString::fromLatin1(t)});
        db->Suorita("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24), ('14', 14)");
        db->Suorita("INSERT INTO Kirjausmakrot (Kutsu, Summa) VALUES ('m1', 1), ('m2', 2)");
    }
    se_KirjoitaTiedosto(kansio() + "tavatili.oma", "");
    // Two keys for the check at the end of the test: one that a later save leaves out and one that
    // it replaces.
    KirjoitaLomaketila(kansio() + "tavatili.oma", {"textSiirto(0) = 1910", "textTaseTilista = 1"});
    UusiKausi u = KausiRungolla();
    u.tiedosto = "ab04.qop";
    u.uusiRunko = kansio() + "ab04.wtr";
    u.tavaNyt = true;
    // One rule folds the range 2600-2699 into 2600, so the balances of 2600 and 2650 meet on one
    // account.
    u.siirto.tilit = QStringList{"2600-2699"};
    u.siirto.tilille = QStringList{"2600"};

    // A failure in any step leaves no period and no frame behind.
    for (const char* kohta : {"kopio valmis", "omat", "siirto", "runko", "kayttoon"}) {
        SCOPED_TRACE(kohta);
        // The watcher is called with the name of each step, and throwing from it makes creation
        // fail at exactly that point. It refers to the loop's variable, so it is valid only within
        // this round.
        AsetaLuonninVahti([&](const QString& v) {
            if (v == QLatin1String(kohta))
                throw Virhe(virhe::LevyTaynna, "levy täynnä");
        });
        SkriptatutVastaukset ui;
        EXPECT_FALSE(LuoTilikausiEdellisesta(u, lahde));
        EXPECT_FALSE(QFile::exists(u.Polku()));
        EXPECT_FALSE(QFile::exists(u.uusiRunko));
        // Files under construction have names that begin with "~", so an empty list shows that the
        // temporaries are cleaned up as well.
        EXPECT_TRUE(QDir(gYritysKansio).entryList({"~*"}, QDir::Files).isEmpty());
    }
    // The watcher must be off before the runs below, or the last step of the loop would fail in
    // them too.
    AsetaLuonninVahti(nullptr);
    // A stop at any report, the last one before the new period is put in
    // place included, leaves nothing behind and says nothing.
    const QStringList ennen = QDir(gYritysKansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Round `kohta` lets that many reports pass and stops at the next. In round 2 the reports 0
    // and 1 return true and report 2 returns false, so three reports are made in all.
    for (int kohta = 0; kohta < kLuonninVaiheita; ++kohta) {
        SCOPED_TRACE(kohta);
        SkriptatutVastaukset ui;
        int raportteja = 0;
        EXPECT_FALSE(LuoTilikausiEdellisesta(u, lahde, [&](qint64 tehty, qint64 kaikki) {
            EXPECT_EQ(tehty, raportteja);
            EXPECT_EQ(kaikki, kLuonninVaiheita);
            return raportteja++ < kohta;
        }));
        EXPECT_EQ(raportteja, kohta + 1);
        // A stop is the user's own choice and gives no message, unlike the failures above.
        EXPECT_TRUE(ui->Tekstit().isEmpty()) << ui->Tekstit().join('|').toStdString();
        EXPECT_EQ(QDir(gYritysKansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), ennen);
    }
    {
        SkriptatutVastaukset ui;
        qint64 viimeinen = -1;
        ASSERT_TRUE(LuoTilikausiEdellisesta(u, lahde, [&](qint64 tehty, qint64) {
            viimeinen = tehty;
            return true;
        }));
        // A completed run ends with a report equal to the total, one the loop above does not reach
        // because its rounds stop at a lower count.
        EXPECT_EQ(viimeinen, kLuonninVaiheita);
    }
    auto db = Tietokanta::Avaa(u.Polku());
    QStringList jarj;
    // No ORDER BY: the test looks at the order in which the rows were stored in the new chart.
    Lukija l(*db, "SELECT Tilinumero FROM Tilikartta");
    while (l.Seuraava())
        jarj << l.Teksti(0);
    EXPECT_EQ(jarj.mid(0, 3), QStringList({"1000", "10000", "1001"}));
    EXPECT_DOUBLE_EQ(avaus(*db, "1700"), 1000);
    // The rule gives -300 + 50 = -250 on 2600 and leaves 2650 at 0.
    EXPECT_DOUBLE_EQ(avaus(*db, "2600"), -250);
    EXPECT_DOUBLE_EQ(avaus(*db, "2650"), 0);
    EXPECT_DOUBLE_EQ(avaus(*db, "2871"), -400);
    // The income accounts 3000 and 4000 close into the result account: -2000 + 1650 = -350. They
    // open at zero themselves.
    EXPECT_DOUBLE_EQ(avaus(*db, "2020"), -350);
    EXPECT_DOUBLE_EQ(avaus(*db, "3000"), 0);
    // The openings balance: 1000 - 250 - 400 - 350 = 0.
    EXPECT_DOUBLE_EQ(pikaluontiPaivitaDKyhteensa(*db), 0);
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM ALVkannat").toInt(), 2);
    EXPECT_EQ(db->Arvo("SELECT group_concat(Kutsu) FROM Kirjausmakrot").toString(), "m1,m2");
    EXPECT_EQ(db->Arvo("SELECT Rahayksikkö FROM OmatTiedot").toString(), "EURO");
    // The new period must point to its own copy of the frame; keeping the old path would tie two
    // periods to one file.
    EXPECT_EQ(db->Arvo("SELECT Tilirunko FROM OmatTiedot").toString(), u.uusiRunko);
    EXPECT_EQ(tiiviste(u.uusiRunko), tiiviste(u.vanhaRunko));

    // The shared settings file keeps the other window's keys.
    TallennaYhteinenLomake(kansio() + "tavatili.oma", {"textTaseTilista = 1000", "textTulosTili = 2020"});
    // "textSiirto(0)" is not among the keys saved and keeps its 1910, while "textTaseTilista"
    // changes from 1 to 1000.
    EXPECT_EQ(LomakkeenArvo(kansio() + "tavatili.oma", "textSiirto(0)"), "1910");
    EXPECT_EQ(LomakkeenArvo(kansio() + "tavatili.oma", "textTaseTilista"), "1000");
}

// When the new period is in place but its frame copy cannot be put beside
// it, the period exists: the message says so and names the frame, the
// routine reports the period made, and the frame's temporary is gone.
TEST_F(Kaudet, RungonKopioEpaonnistuuLuodunTilikaudenJalkeen)
{
    kp.suljeDb();
    const QString lahde = kansio() + "ab23.qop";
    teeKausi(lahde, "Oy", "2023", {{"1000", 0, 0}, {"3000", 0, 0}}, 1);
    const UusiKausi edellisesta = KausiRungolla();
    const QString j = gJuurenPolku;
    QFile tka(j + "oytk24.tka");
    ASSERT_TRUE(tka.open(QIODevice::WriteOnly));
    // The literals are split after \xA8 because a hexadecimal escape takes in every hex digit that
    // follows, and "24" would become part of it. After the heading line each account takes three
    // lines: number, name and VAT code, the last of which may be empty.
    tka.write("24%\xA8" "24\xA8" "24%\xA8" "loppu\r\n" "1000\r\nKassa\r\n\r\n2000\r\nMyynti\r\nALV24\r\n");
    tka.close();
    QFile wtr(j + "oy24.wtr");
    ASSERT_TRUE(wtr.open(QIODevice::WriteOnly));
    wtr.write("runko");
    wtr.close();

    // Both ways to make a period, from an earlier one and from a model, must treat this failure
    // alike, so they share one set of checks.
    struct Luonti {
        const char* nimi;
        QString kausi, runko;
        std::function<bool()> aja;
    } luonnit[] = {
        {"LuoTilikausiEdellisesta", kansio() + "ab24.qop", kansio() + "ab24.wtr",
         [&] { return LuoTilikausiEdellisesta(edellisesta, lahde); }},
        {"LuoTilikausiMallista", kansio() + "oy25.qop", kansio() + "oy25.wtr",
         [&] {
             MalliKausi m;
             m.kansio = gYritysKansio;
             m.tiedosto = "oy25.qop";
             m.yritys = "Oy";
             m.kausi = "2025";
             m.uusiRunko = kansio() + "oy25.wtr";
             m.ekaPaivakirja = "tammi";
             m.muoto = "Osakeyhtiö";
             m.tka = j + "oytk24.tka";
             m.wtr = j + "oy24.wtr";
             return LuoTilikausiMallista(m, false);
         }},
    };
    for (const Luonti& l : luonnit) {
        SCOPED_TRACE(l.nimi);
        // The frame's name is taken by a folder once its copy is made, so
        // that only its rename fails, after the period's.
        AsetaLuonninVahti([&](const QString& v) {
            if (v == QLatin1String("kayttoon"))
                QDir().mkpath(l.runko);
        });
        SkriptatutVastaukset ui;
        const bool luotu = l.aja();
        // Removed before the checks and before the next round, since it refers to the current row.
        AsetaLuonninVahti(nullptr);
        EXPECT_TRUE(luotu);
        // The failed frame must not have harmed the period, which is already in place and has to
        // pass its integrity check.
        EXPECT_EQ(Tietokanta::Avaa(l.kausi, true)->Eheystarkistus(), "ok");
        // The folder that stands in the way is left as it was.
        EXPECT_TRUE(QFileInfo(l.runko).isDir());
        const QStringList viesti = ui->Tekstit().filter("Uusi tilikausi luotiin");
        EXPECT_EQ(viesti.size(), 1) << ui->Tekstit().join(" | ").toStdString();
        for (const QString& t : viesti) EXPECT_TRUE(t.contains(l.runko));
        // The wording for a period that was not made would be untrue here, so its absence is
        // checked separately.
        EXPECT_FALSE(ui->Naytettiin("ei luotu"));
        EXPECT_TRUE(QDir(gYritysKansio).entryList({"~*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A disk that fills up while the new period's frame is copied: the period
// is not made, nothing is left behind, and the message names the full disk
// and the frame, as the other steps name the disk.
TEST_F(Kaudet, RungonKopioTaydelleLevylle)
{
    kp.suljeDb();
    const QString lahde = kansio() + "ab23.qop";
    teeKausi(lahde, "Oy", "2023", {{"1000", 0, 0}}, 1);
    const UusiKausi u = KausiRungolla();
    taysilevy::Asenna();
    // Room for the frame's empty temporary, none for its bytes.
    AsetaLuonninVahti([](const QString& v) {
        // The limit is set at the frame's step and measured from what is in use then. Set any
        // earlier, it would stop the database steps first and the test would not reach the frame.
        if (v == QLatin1String("runko")) taysilevy::AsetaKoko(taysilevy::Kaytossa() + 512 + 1);
    });
    SkriptatutVastaukset ui;
    const bool luotu = LuoTilikausiEdellisesta(u, lahde);
    // The size and the watcher are reset before the assertions, so that a failing ASSERT does not
    // leave them in force for later tests.
    taysilevy::AsetaKoko(0);
    AsetaLuonninVahti(nullptr);
    EXPECT_FALSE(luotu);
    EXPECT_FALSE(QFile::exists(u.Polku()));
    EXPECT_FALSE(QFile::exists(u.uusiRunko));
    EXPECT_TRUE(QDir(gYritysKansio).entryList({"~*"}, QDir::Files | QDir::Hidden).isEmpty());
    const QStringList viesti = ui->Tekstit().filter("Uutta tilikautta ei luotu");
    // Asserted so that the first element exists for the checks that follow.
    ASSERT_EQ(viesti.size(), 1) << ui->Tekstit().join(" | ").toStdString();
    EXPECT_TRUE(viesti[0].contains("tilinpäätösrungon kopiointi")) << viesti[0].toStdString();
    EXPECT_TRUE(viesti[0].contains("Levy on täynnä: tiedostoa " + u.uusiRunko + " ei voitu kirjoittaa."))
        << viesti[0].toStdString();
}

TEST(Saldojensiirto, Tilivalit)
{
    // A lone number is a range whose two ends are the same: 2800 gives 2800 as its upper end too.
    const auto v = pikaluontiLuoTilivalit("2600-2699,2800,2900-2999");
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v[0].ala, "2600");
    EXPECT_EQ(v[0].yla, "2699");
    EXPECT_EQ(v[1].yla, "2800");
    struct Tapaus {
        // Account numbers compare as text, so "10000" lies between "1000" and "2999". An open
        // start, "-2999", takes in 1000, but an open end, "2600-", does not take in even 2600.
        // Empty or blank text holds no account. Spaces around the hyphen change the result: 2600
        // belongs and 2650 does not.
        QString teksti, tili;
        bool kuuluu;
    } t[] = {{"-2999", "1000", true},   {"-2999", "3000", false}, {"", "2600", false}, {"  ", "2600", false},
             {"2600 - 2699", "2650", false}, {"2600 - 2699", "2600", true}, {"2600-", "2600", false},
             {"1000-2999", "10000", true}, {"2600-2699,2800", "2800", true}};
    for (const Tapaus& c : t)
        EXPECT_EQ(pikaluontiKuuluuTilivaleille(c.teksti, pikaluontiLuoTilivalit(c.teksti), c.tili), c.kuuluu)
            << c.teksti.toStdString() << " " << c.tili.toStdString();
}

TEST_F(Kaudet, NullJaSenttipyoristys)
{
    kp.suljeDb();
    const QString a = kansio() + "a.qop", b = kansio() + "b.qop";
    // In doubles 0.1 + 0.2 - 0.3 is not exactly zero but a remainder of about 5.6e-17. Amounts
    // have to be rounded to cents, or that remainder would count as a result to be posted.
    teeKausi(a, "", "", {{"1000", 0.1, 0}, {"1100", 0.2, 0}, {"1200", 0, 0.3}, {"1300", 0, 0}}, 1);
    {
        auto db = Tietokanta::Avaa(a);
        // Account 1300 has NULL in both its month and its opening. In SQL a sum with NULL is NULL,
        // so the carry-forward must read these as 0.
        db->Suorita("UPDATE Tilikartta SET \"01_debet\" = NULL WHERE Tilinumero = '1300'");
        db->Suorita("UPDATE Tilikartta SET Tilinavausdebet = NULL WHERE Tilinumero = '1300'");
    }
    teeKausi(b, "", "", {{"1000", 0, 0}, {"1100", 0, 0}, {"1200", 0, 0}, {"1300", 0, 0}});
    auto la = Tietokanta::Avaa(a), ub = Tietokanta::Avaa(b);
    SiirronAsetukset s;
    s.tulosTili = "9999";  // missing: no message when nothing remains
    // Account 9999 does not exist, so an unrounded remainder would show up here as a message.
    EXPECT_TRUE(pikaluontiTilinavaus(*la, *ub, s).isEmpty());
    EXPECT_DOUBLE_EQ(avaus(*ub, "1000"), 0.1);
    EXPECT_DOUBLE_EQ(avaus(*ub, "1200"), -0.3);
}

// Generated books: balanced vouchers in whole cents over random charts,
// journals and rules; the openings balance to the cent.
TEST_F(Kaudet, SatunnaisetKirjanpidotAvautuvatTasan)
{
    kp.suljeDb();
    // A fixed seed repeats the same books on each run, so a failing round can be run again by its
    // number.
    QRandomGenerator rng(1717);
    for (int kierros = 0; kierros < 25; ++kierros) {
        SCOPED_TRACE(kierros);
        const int kk = 1 + int(rng.bounded(12));
        QStringList tilit;
        while (tilit.size() < 30) {
            // Four- and five-digit numbers are mixed because the ranges compare as text, where
            // 10000 and up fall among the four-digit accounts.
            const QString t = QString::number(rng.bounded(2) ? 1000 + rng.bounded(8999) : 10000 + rng.bounded(89999));
            if (!tilit.contains(t))
                tilit << t;
        }
        // The result account has to be in the chart for the carry-forward to post to it. It may
        // have been drawn already, hence the removal of duplicates.
        tilit << "2020";
        tilit.removeDuplicates();
        const QString a = kansio() + QStringLiteral("s%1.qop").arg(kierros), b = kansio() + QStringLiteral("u%1.qop").arg(kierros);
        QList<std::tuple<QString, double, double>> rivit;
        for (const QString& t : tilit)
            rivit << std::make_tuple(t, 0.0, 0.0);
        teeKausi(a, "", "", rivit, kk);
        // Expected closing balances in whole cents. Integers carry no rounding error, so a
        // difference of one cent comes from the code under test.
        QHash<QString, qint64> loppu;
        {
            auto db = Tietokanta::Avaa(a);
            for (int v = 0; v < 60; ++v) {
                // Both sides may draw the same account. The voucher then cancels itself out, in
                // the database and in `loppu` alike.
                const QString d = tilit[int(rng.bounded(int(tilit.size())))], c = tilit[int(rng.bounded(int(tilit.size())))];
                const qint64 sentit = 1 + rng.bounded(1000000);
                const int m = 1 + int(rng.bounded(kk));
                const QString dk = QStringLiteral("%1_debet").arg(m, 2, 10, QLatin1Char('0')), ck = QStringLiteral("%1_kredit").arg(m, 2, 10, QLatin1Char('0'));
                // IFNULL is needed because adding to a month field that is still NULL would leave
                // it NULL. The name starts with a digit and therefore has to be quoted.
                db->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = IFNULL(%1,0) + ? WHERE Tilinumero = ?").arg(Lainaa(dk)), {sentit / 100.0, d});
                db->Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = IFNULL(%1,0) + ? WHERE Tilinumero = ?").arg(Lainaa(ck)), {sentit / 100.0, c});
                loppu[d] += sentit;
                loppu[c] -= sentit;
            }
        }
        teeKausi(b, "", "", rivit);
        SiirronAsetukset s;
        s.tilit = QStringList{QStringLiteral("%1-%2").arg(1000 + rng.bounded(500)).arg(1500 + rng.bounded(500)), "2100-2199"};
        // The second rule has an empty target in about half of the rounds, which covers balances
        // that are dropped instead of moved.
        s.tilille = QStringList{tilit[int(rng.bounded(int(tilit.size())))], rng.bounded(2) ? QString() : QStringLiteral("2020")};
        auto la = Tietokanta::Avaa(a), ub = Tietokanta::Avaa(b);
        const QStringList viestit = pikaluontiTilinavaus(*la, *ub, s);
        EXPECT_TRUE(viestit.isEmpty());
        // The total must be zero in each round, also in those where a rule drops a balance.
        EXPECT_EQ(std::llround(pikaluontiPaivitaDKyhteensa(*ub) * 100), 0);
        // Every account: the sum of the closing balances folded into it.
        QHash<QString, qint64> odotettu;
        qint64 pudotettu = 0, tulos = 0;
        const auto valit = pikaluontiLuoTilivaliTaulukot(s.tilit);
        for (const QString& t : tilit) {
            // Accounts outside the balance sheet's limits, again compared as text, are not carried
            // over one by one; their balances add up to the result. They are taken out before the
            // rules, so a rule does not apply to them.
            if (t < s.taseTilista || t > s.taseTiliin) {
                tulos += loppu.value(t);
                continue;
            }
            // The first rule whose range holds the account decides, and later ones are not tried.
            // An account without a rule keeps its balance under its own number.
            int saanto = -1;
            for (int i = 0; i < s.tilit.size(); ++i)
                if (pikaluontiKuuluuTilivaleille(s.tilit[i], valit[i], t)) {
                    saanto = i;
                    break;
                }
            if (saanto >= 0 && s.tilille[saanto].isEmpty())
                pudotettu += loppu.value(t);
            else
                odotettu[saanto >= 0 ? s.tilille[saanto] : t] += loppu.value(t);
        }
        // The result account is left out because it also receives the result, and it is checked on
        // its own below.
        for (const QString& t : tilit)
            if (t != "2020") {
                EXPECT_EQ(std::llround(avaus(*ub, t) * 100), odotettu.value(t)) << t.toStdString();
            }
        // What 2020 holds beyond the balances folded into it must equal the result. This is
        // compared only when nothing was dropped, since the expected figures do not say where a
        // dropped sum goes.
        if (pudotettu == 0) {
            EXPECT_EQ(std::llround(avaus(*ub, "2020") * 100) - odotettu.value("2020"), tulos);
        }
    }
}

TEST(Velho, KaksiEkaaKirjaintaJaPolku)
{
    // Only letters from a to z count. Digits and spaces are passed over, and so are both letters Ä
    // at the start of "Äänekosken", which leaves "ne". A name without letters gives an empty
    // string.
    const std::pair<QString, QString> t[] = {
        {"Oy Esimerkki Ab", "Oy"}, {"123 Oy", "Oy"}, {"Äänekosken Sähkö", "ne"}, {"123 456", ""}};
    for (const auto& [a, b] : t)
        EXPECT_EQ(KaksiEkaaKirjainta(a), b);
    EXPECT_EQ(VelhonTiedostoehdotus("123 Oy", 2026), "Oy26.qop");
    TestiKirjanpito kp;
    // The folder's name is longer than four characters and has an underscore, which the checks
    // must accept: their limits concern the file name alone.
    const QString alaviiva = kansio() + "oma_kansio/";
    QDir().mkpath(alaviiva);
    EXPECT_EQ(VelhonPolunVirhe(alaviiva + "ab26.qop"), "");
    EXPECT_TRUE(VelhonPolunVirhe(alaviiva + "abcde.qop").contains("enintään 4 merkkiä"));
    EXPECT_TRUE(VelhonPolunVirhe(kansio() + "puuttuu/ab.qop").contains("ei voi tallentaa"));
    // Writing the period here turns the path accepted above into one that is taken, which the next
    // checks rely on.
    KirjoitaVelhoOmatLevylle(alaviiva + "ab26.qop", "Yritys", "2026");
    auto db = Tietokanta::Avaa(alaviiva + "ab26.qop");
    EXPECT_EQ(db->Arvo("SELECT Rahayksikkö FROM OmatTiedot").toString(), "EURO");
    EXPECT_TRUE(VelhonPolunVirhe(alaviiva + "ab26.qop").contains("on jo levyllä"));
    // The name proposed keeps the company's capitals: it must not pass beside
    // the same period in small letters.
    EXPECT_TRUE(VelhonPolunVirhe(alaviiva + "Ab26.qop").contains("on jo levyllä"));
    EXPECT_TRUE(VelhonPolunVirhe(alaviiva + "AB26.QOP").contains("on jo levyllä"));
    EXPECT_EQ(VelhonPolunVirhe(alaviiva + "Ab27.qop"), "");
    EXPECT_EQ(VelhonPolunVirhe(alaviiva + ".qop"), "Anna tiedostolle jokin nimi");
}

TEST(Mallit, ListausVuodetJaLuku)
{
    TestiKirjanpito kp;
    const QString j = gJuurenPolku;
    // 0x8E is the letter Ä in the model's code page. The 35-character name is longer than the 30
    // that are kept, and the heading has a 0 % pair that must not become a VAT rate.
    const QByteArray tka = QByteArray("24%\xA8" "24\xA8" "24%\xA8" "14\xA8" "14%\xA8" "0\xA8" "0%\xA8" "loppu\r\n") +
                           "1000\r\nK\x8E" "ssa\r\n\r\n" + "2000\r\n" + QByteArray(35, 'x') + "\r\nALV24\r\n";
    // The capitals in "OY24L.wtr" must not hide it from the search for "oy", and its final L marks
    // the extended balance sheet in the list.
    for (const char* n : {"oy24.wtr", "OY24L.wtr", "ab24.wtr"}) {
        QFile f(j + n);
        f.open(QIODevice::WriteOnly);
        f.write("runko");
    }
    for (const char* n : {"oytk24.tka", "oytk99.tka"}) {
        QFile f(j + n);
        f.open(QIODevice::WriteOnly);
        f.write(tka);
    }
    const auto muodot = ListaaYhtiomuodot(j);
    ASSERT_EQ(muodot.size(), 1);  // "ab" has frames only
    EXPECT_EQ(muodot[0].nimi, "Osakeyhtiö");
    const auto k = TkaVuodet(j, "oy");
    ASSERT_EQ(k.size(), 2);
    // The two digits of "oytk99.tka" mean 1999, not 2099, so that model comes after the one for
    // 2024.
    EXPECT_EQ(k[1].teksti, "1999");
    const auto w = WtrVuodet(j, "oy");
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0].teksti, "2024, laaja tase");
    // The extended frame comes first in the list, but the plain one is preselected.
    EXPECT_EQ(WtrEsivalinta(w), 1);
    EXPECT_EQ(MallinTiedostoehdotus("/data/tasku", 2026), "ta26.qop");

    const Mallikartta m = LueMallikartta(tka, "x");
    ASSERT_EQ(m.kannat.size(), 2);
    EXPECT_EQ(m.kannat[1].koodi, "14");
    EXPECT_DOUBLE_EQ(m.kannat[1].prosentti, 14);
    ASSERT_EQ(m.tilit.size(), 2);
    // Names are padded with spaces to 30 characters, so a comparison with the bare name would
    // fail.
    EXPECT_EQ(m.tilit[0].nimi, QString("KÄssa").leftJustified(30));
    EXPECT_EQ(m.tilit[1].nimi.size(), 30);
    // The added account stops after two of its three lines. The whole chart is refused, even
    // though the accounts before it are complete.
    EXPECT_THROW(LueMallikartta(tka + "3000\r\nNimi\r\n", "x"), Virhe);
    // The last account without a VAT code: its empty line is part of the account, with or
    // without a stray blank line after it.
    for (const QByteArray& loppu : {QByteArray("9900\r\nTuloverot\r\n\r\n"), QByteArray("9900\r\nTuloverot\r\n\r\n\r\n")}) {
        const Mallikartta v = LueMallikartta(tka + loppu, "x");
        ASSERT_EQ(v.tilit.size(), 3);
        EXPECT_EQ(v.tilit[2].numero, "9900");
        EXPECT_EQ(v.tilit[2].alvtunnus, "");
    }

    MalliKausi u;
    u.kansio = gYritysKansio;
    teeKausi(kansio() + "ka26.qop", "Vanha", "vanha");
    u.tiedosto = "ka26.qop";  // an existing period: replaced after Yes
    u.yritys = "Oy";
    u.kausi = "2026";
    u.uusiRunko = kansio() + "ka26.wtr";
    u.ekaPaivakirja = "tammi";
    u.muoto = "Osakeyhtiö";
    u.tka = j + "oytk24.tka";
    u.wtr = j + "oy24.wtr";
    kp.suljeDb();
    {
        SkriptatutVastaukset ui;
        // The answer is tied to the question about a file already on disk. Yes removes the
        // obstacle and sets `korvaa`, which the caller passes on to the creation.
        ui->Vastaa(vbYes, "on jo levyllä");
        bool korvaa = false;
        EXPECT_FALSE(TarkistaMalliKausi(u, korvaa).has_value());
        EXPECT_TRUE(korvaa);
        // An unknown form and a truncated chart leave nothing.
        MalliKausi huono = u;
        // A name of its own, so that the failed attempts do not touch the period that is to be
        // replaced.
        huono.tiedosto = "uusi.qop";
        huono.muoto = "Tuntematon";
        EXPECT_FALSE(LuoTilikausiMallista(huono, false));
        // A form that is known, so that this second failure comes from the truncated chart and not
        // from the form.
        huono.muoto = "Tienhoitokunta";
        QFile f(j + "tktk24.tka");
        f.open(QIODevice::WriteOnly);
        f.write(tka + "3000\r\n");
        f.close();
        huono.tka = j + "tktk24.tka";
        EXPECT_FALSE(LuoTilikausiMallista(huono, false));
        EXPECT_FALSE(QFile::exists(huono.Polku()));
        EXPECT_TRUE(QDir(gYritysKansio).entryList({"~*"}, QDir::Files).isEmpty());
        // Cleared first, to show that a successful creation sets the name itself.
        gTilikaudenNimi.clear();
        ASSERT_TRUE(LuoTilikausiMallista(u, korvaa));
        EXPECT_EQ(gTilikaudenNimi, "2026");
        EXPECT_EQ(gYrityksenNimi, "Oy");
    }
    // The replaced period is not destroyed: it moves to a folder of its own under "korvatut".
    const QStringList sivussa = QDir(kansio() + "korvatut").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sivussa.size(), 1);
    EXPECT_TRUE(QFile::exists(kansio() + "korvatut/" + sivussa[0] + "/ka26.qop"));
    auto db = Tietokanta::Avaa(u.Polku());
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM Tilikartta").toInt(), 2);
    EXPECT_EQ(db->Arvo("SELECT count(*) FROM ALVkannat").toInt(), 2);
    EXPECT_EQ(db->Arvo("SELECT TilikaudenNimi FROM OmatTiedot").toString(), "2026");
}

TEST_F(Kaudet, SamojaTilikausia)
{
    // The first index is -1 when no two names agree. The comparison ignores case, so "abc" and
    // "ABC" form the pair 0 and 2.
    EXPECT_EQ(EnsimmainenSamaPari({"2024a", "2024b"}).first, -1);
    EXPECT_EQ(EnsimmainenSamaPari({"abc", "x", "ABC"}), std::make_pair(0, 2));
    kp.suljeDb();
    const QString toinen = kansio() + "toinen.qop";
    teeKausi(toinen, "Oy", "2024");
    EXPECT_TRUE(KirjoitaTilikaudenNimet({{kp.tietokantaPolku(), "2024a"}, {toinen, "2024b"}}).isEmpty());
    EXPECT_EQ(Tietokanta::Avaa(kp.tietokantaPolku())->Arvo("SELECT TilikaudenNimi FROM OmatTiedot").toString(), "2024a");
    EXPECT_EQ(Tietokanta::Avaa(toinen)->Arvo("SELECT TilikaudenNimi FROM OmatTiedot").toString(), "2024b");
    // A period that cannot be opened is named and nothing is written.
    const QStringList v = KirjoitaTilikaudenNimet({{toinen, "X"}, {kansio() + "puuttuu.qop", "Y"}});
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(Tietokanta::Avaa(toinen)->Arvo("SELECT TilikaudenNimi FROM OmatTiedot").toString(), "2024b");
}

TEST_F(Kaudet, Rahayksikko)
{
    kp.suljeDb();
    gTilikausiTietokanta = kp.tietokantaPolku();
    // With the field already there the call changes nothing, and OmatTiedot still has four fields.
    VarmistaRakayksikkoKentta();
    EXPECT_EQ(Tietokanta::Avaa(gTilikausiTietokanta)->Kentat("OmatTiedot").size(), 4u);
    {
        auto db = Tietokanta::Avaa(gTilikausiTietokanta);
        // Without the field the same call has to add it back, as text of length 255.
        db->PoistaKentta("OmatTiedot", "Rahayksikkö");
    }
    VarmistaRakayksikkoKentta();
    const auto k = Tietokanta::Avaa(gTilikausiTietokanta)->KentanTiedot("OmatTiedot", "Rahayksikkö");
    EXPECT_EQ(k.koko, 255);
    // 0 means that no rate has been set, and the built-in one applies. Any rate that is set, such
    // as 7 below, is used as it stands.
    gEuroKerroin = 0;
    EXPECT_DOUBLE_EQ(fe_Muuntokerroin(), 5.94573);
    gEuroKerroin = 7;
    EXPECT_DOUBLE_EQ(fe_Muuntokerroin(), 7);
}
