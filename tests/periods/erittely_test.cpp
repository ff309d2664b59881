// A period split by cost centre.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "kirjanpito.h"
#include "paivakirjankentat.h"
#include "periods/kustannuspaikkaerittely.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"
#include "skripti.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Tests the split of a period database into one new file for each cost centre code, where the code
// is a piece of the Kustannuspaikka text given by start and length. teeKausi writes a source
// period from Rivi rows, Kustannuspaikkaerittely splits it while SkriptatutVastaukset answers its
// questions, and rivit and kaudet read back the contents and the folder. The hooks set with
// AsetaErittelynKoukut are shared state that outlives a single split: they supply a cost centre's
// name and stand in for the VAT run. The scripted answers must be queued before the split that
// asks for them.
struct Rivi {
    QString taulu, kustp;
    QVariant tunniste;
    QString debet, kredit;
    double summa;
};

// Builds a source period with two accounts, one VAT rate and the given journal rows. Kassa gets an
// opening debit of 5 so that a test can see whether opening balances are carried into a split
// file.
void teeKausi(const QString& polku, const QList<Rivi>& rivit)
{
    LuoTilikaudenTietokanta(polku);
    auto db = Tietokanta::Avaa(polku);
    LisaaOmatTiedot(*db, QStringLiteral("Yritys Oy"), QStringLiteral("2024"), QStringLiteral("/runko.wtr"));
    db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet) VALUES ('1000','Kassa',5), ('3000','Myynti',0)"));
    db->Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('A', 25.5)"));
    for (const Rivi& r : rivit) {
        // A journal table is created when its first row arrives; later rows of the same journal
        // are added to it, so their order in the list is kept.
        if (!db->OnkoTaulu(r.taulu)) db->LuoTaulu(r.taulu, PaivakirjanKentat(), true);
        // A table name cannot be bound as a parameter, so it is quoted into the text, while the
        // values are bound. An empty QVariant as the mark is thereby stored as Null, distinct from
        // "".
        db->Suorita(QStringLiteral("INSERT INTO ") + Lainaa(r.taulu) +
                        QStringLiteral(" (Tositenumero, Paivamaara, Kustannuspaikka, Tunniste, Debet, Kredit, Summa) VALUES (1,'1.1.2024',?,?,?,?,?)"),
                    {r.kustp, r.tunniste, r.debet, r.kredit, r.summa});
    }
}

std::vector<QVariantList> rivit(const QString& polku, const QString& sql)
{
    return Tietokanta::Avaa(polku, true)->Rivit(sql);
}

QStringList kaudet(const QString& kansio)
{
    // Temporary files are listed too, so a split that leaves a half-made one behind fails the
    // comparison. Sorting by name lets the whole list be compared at once.
    return QDir(kansio).entryList({QStringLiteral("*.qop"), QStringLiteral("*.tmp")}, QDir::Files, QDir::Name);
}

class Erittely : public ::testing::Test {
protected:
    // Closes and removes the period that TestiKirjanpito made, since kaudet looks at the whole
    // company folder and would otherwise list it among the expected files.
    Erittely()
    {
        kp.suljeDb();
        QFile::remove(kp.tietokantaPolku());
        gTilikaudenNimi = QStringLiteral("2024");
        gYrityksenNimi = QStringLiteral("Yritys Oy");
    }
    // The hooks may hold references to a test's local variables, so they are cleared before the
    // next test can reach them.
    ~Erittely() override { AsetaErittelynKoukut({}); }
    QString kansio() const { return gYritysKansio; }
    TestiKirjanpito kp;
};

}  // namespace

TEST_F(Erittely, KoodinOsaJaEtuliite)
{
    const QString p = kansio() + "/ab24.qop";
    teeKausi(p, {{"pvk01_tammi", "A-10", {}, "1000", "3000", 1}, {"pvk01_tammi", "B-10", "", "1000", "3000", 2},
                 {"pvk01_tammi", "A", {}, "1000", "3000", 4}});
    // Start 3 counts from one: A-10 and B-10 both give 10, which is listed once, and the plain A
    // is too short to give a code.
    EXPECT_EQ(KustannuspaikkaKoodit(p, 3, 2), QStringList{"10"});
    // The prefix and the code share eight characters. With a code of 3, ab24 fits whole (4+3 = 7);
    // with 5, abcdef24 keeps its last three, f24 (3+5 = 8). A code of 8 or more leaves no room for
    // a prefix.
    EXPECT_EQ(ErittelynEtuliite("ab24.qop", 3), "ab24");
    EXPECT_EQ(ErittelynEtuliite("abcdef24.qop", 5), "f24");
    EXPECT_EQ(ErittelynEtuliite("ab24.qop", 8), "");
    EXPECT_EQ(ErittelynEtuliite("ab24.qop", 12), "");
    SkriptatutVastaukset ui;
    // No means that existing files are not replaced without asking; Yes replaces them, and Cancel
    // ends the split.
    ui->Vastaa(vbNo, "talletanko");
    const ErittelynTulos t = Kustannuspaikkaerittely(p, 3, 2);
    ASSERT_EQ(t.luodut, QStringList{kansio() + "/ab2410.qop"});
    // Both rows with code 10, the Null and the "" mark alike, in order.
    const auto r = rivit(t.luodut[0], "SELECT Kustannuspaikka, Summa FROM pvk01_tammi ORDER BY Rivijarjestys");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toString(), "A-10");
    EXPECT_EQ(r[1][0].toString(), "B-10");
    const auto o = rivit(t.luodut[0], "SELECT TilikaudenNimi, Tilirunko FROM OmatTiedot");
    // Without a name hook the code itself, marked kp:, stands as the cost centre's name in front
    // of the period's.
    EXPECT_EQ(o[0][0].toString(), "kp:10 / 2024");
    EXPECT_EQ(o[0][1].toString(), "/runko.wtr");
    const auto k = rivit(t.luodut[0], "SELECT Tilinumero, Tilinavausdebet, \"01_debet\" FROM Tilikartta ORDER BY rowid");
    ASSERT_EQ(k.size(), 2u);
    // The opening debit of 5 is not carried over. The January debit of account 1000 is worked out
    // from the copied rows, 1+2 = 3; the row of 4 had no code and is left out.
    EXPECT_DOUBLE_EQ(k[0][1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(k[0][2].toDouble(), 3);
    EXPECT_EQ(rivit(t.luodut[0], "SELECT count(*) FROM ALVkannat")[0][0].toInt(), 1);
}

TEST_F(Erittely, IsotJaPienetPaikkamerkkiJaAlvAjot)
{
    const QString p = kansio() + "/ab24.qop";
    // KP1 and kp1 must end up as one code, kp1. The row marked b is the one that makes January a
    // journal with VAT rows.
    teeKausi(p, {{"pvk01_tammi", "KP1", {}, "1000", "3000", 1}, {"pvk01_tammi", "kp1", {}, "1000", "3000", 2},
                 {"pvk01_tammi", "kp2", "b", "1000", "3000", 9}, {"pvk02_helmi", "kp2", {}, "1000", "3000", 3},
                 {"pvk03_maalis", "kp1", {}, "1000", "3000", 5}});
    // Collects one entry for each VAT run. One is expected: January has the b row and rows of kp1.
    // There kp2 has nothing but the b row itself, and February and March have no marked rows.
    QStringList ajot;
    AsetaErittelynKoukut({[](const QString& k) { return k == "kp1" ? QStringLiteral("Kauppa") : QString(); }, {},
                          [&](Kirjanpitoistunto& i, const QString& k, int vuosi) {
                              ajot << i.PvkTaulu() + ":" + k + ":" + QString::number(vuosi);
                          }});
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "talletanko");
        // A length of 8 is longer than these codes, so the whole text is used.
        const ErittelynTulos t = Kustannuspaikkaerittely(p, 1, 8);
        ASSERT_EQ(t.luodut, (QStringList{kansio() + "/ab24kp1.qop", kansio() + "/ab24kp2.qop"}));
    }
    EXPECT_EQ(rivit(kansio() + "/ab24kp1.qop", "SELECT count(*) FROM pvk01_tammi")[0][0].toInt(), 2);
    EXPECT_EQ(rivit(kansio() + "/ab24kp1.qop", "SELECT TilikaudenNimi FROM OmatTiedot")[0][0].toString(), "Kauppa / 2024");
    // kp1 has no row in February: one placeholder row.
    const auto pk = rivit(kansio() + "/ab24kp1.qop", "SELECT Tositenumero, Paivamaara FROM pvk02_helmi");
    ASSERT_EQ(pk.size(), 1u);
    EXPECT_EQ(pk[0][0].toInt(), 0);
    EXPECT_EQ(pk[0][1].toString(), "P.K.VVVV");
    // The "b" row is never copied; kp2's January gets a placeholder.
    EXPECT_EQ(rivit(kansio() + "/ab24kp2.qop", "SELECT Paivamaara FROM pvk01_tammi")[0][0].toString(), "P.K.VVVV");
    // The VAT run only for a journal that had VAT rows and rows of the code.
    EXPECT_EQ(ajot, QStringList{"pvk01_tammi:kp1:2024"});

    // Not liable to VAT: no runs; the earlier files replaced without asking
    // are moved aside.
    ajot.clear();
    QFile f(kansio() + "/alvvelvo.oma");
    f.open(QIODevice::WriteOnly);
    f.write("ei\r\n");
    // Closed before the split so that the text is on disk when it is read.
    f.close();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "talletanko");
        EXPECT_EQ(Kustannuspaikkaerittely(p, 1, 8).luodut.size(), 2);
    }
    EXPECT_TRUE(ajot.isEmpty());
    // Both earlier files lie under "korvatut" (in one folder per second, so a
    // run that crosses a second boundary uses two).
    int siirretyt = 0;
    // The search goes into subfolders because each moved file lies in a folder named by time. The
    // loop only counts; the step expression moves the iterator on.
    for (QDirIterator it(kansio() + "/korvatut", {"*.qop"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++siirretyt;
    EXPECT_EQ(siirretyt, 2);
}

TEST_F(Erittely, PysahdyksetEivatJataKeskenerasta)
{
    const QString p = kansio() + "/ab24.qop";
    // The row marked y makes January a VAT journal; without it the VAT hook below would not be
    // called and could not fail.
    teeKausi(p, {{"pvk01_tammi", "kp1", {}, "1000", "3000", 1}, {"pvk01_tammi", "kp2", {}, "1000", "3000", 2},
                 {"pvk01_tammi", "x", "y", "1000", "3000", 2}});
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbCancel, "talletanko");
        EXPECT_TRUE(Kustannuspaikkaerittely(p, 1, 8).keskeytetty);
    }
    // Cancelling at the first question leaves only the source period in the folder.
    EXPECT_EQ(kaudet(kansio()), QStringList{"ab24.qop"});

    // A failure in the second cost centre: the first stays whole.
    AsetaErittelynKoukut({{}, {}, [](Kirjanpitoistunto&, const QString& k, int) {
                              if (k == "kp2") throw Virhe(virhe::LupaEvatty, "levy täynnä");
                          }});
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "talletanko");
        EXPECT_THROW(Kustannuspaikkaerittely(p, 1, 8), Virhe);
    }
    EXPECT_EQ(kaudet(kansio()), (QStringList{"ab24.qop", "ab24kp1.qop"}));
    EXPECT_EQ(Tietokanta::Avaa(kansio() + "/ab24kp1.qop", true)->Eheystarkistus(), "ok");

    // A period made by a split split again stops at its own name.
    const QString kp1 = kansio() + "/ab24kp1.qop";
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "talletanko").Vastaa(vbOK, "tulisi sama nimi");
        EXPECT_TRUE(Kustannuspaikkaerittely(kp1, 1, 8).keskeytetty);
    }
    // An existing file, No, then another name (an empty answer asks again).
    AsetaErittelynKoukut({});
    // QFile::copy does not overwrite, so the file left by the earlier run has to go before another
    // takes its name.
    QFile::remove(kansio() + "/ab24kp1.qop");
    QFile::copy(p, kansio() + "/ab24kp1.qop");
    {
        SkriptatutVastaukset ui;
        // The answers are used in this order for kp1, whose name is taken. The question comes
        // once, as kp2 left no file behind, and the ending .qop is added to the typed name.
        ui->Vastaa(vbNo, "talletanko").Vastaa(vbNo, "on jo olemassa").Syota("").Syota("muu");
        EXPECT_EQ(Kustannuspaikkaerittely(p, 1, 8).luodut.first(), kansio() + "/muu.qop");
    }
    // A forbidden character.
    {
        auto db = Tietokanta::Avaa(p);
        // The code becomes part of a file name, where a slash cannot stand. The number 77 lets the
        // message point to the voucher to correct.
        db->Suorita("INSERT INTO pvk01_tammi (Tositenumero, Kustannuspaikka) VALUES (77, 'a/b')");
    }
    SkriptatutVastaukset ui;
    // No answer is queued for the question about saving, so the faulty code has to be found before
    // it is asked.
    ui->Vastaa(vbOK, "Korjaa tosite numero 77");
    EXPECT_TRUE(Kustannuspaikkaerittely(p, 1, 8).keskeytetty);
}
