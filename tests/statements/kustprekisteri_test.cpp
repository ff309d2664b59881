// The cost-centre register: made when missing, a code once whatever way it
// comes in, the codes the journals use, clearing.
#include "common/globals.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "skripti.h"
#include "statements/frmKustp.h"
#include "statements/kustprekisteri.h"
#include "journal/paivakirjat.h"
#include "periods/kustannuspaikkaerittely.h"
#include "statements/tptoiminnot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps a register of cost centres and checks each way a code gets into it: added singly, pasted
// as text, collected from the journals or typed into the window. This helper reads the codes back
// in the order they were stored, and most tests end by comparing that list. The register functions
// take no path, so every test first sets up its own books. Message boxes are answered from a
// script that must be in place before the call that shows them.
QStringList Tunnukset()
{
    QStringList t;
    auto db = AvaaKustpRekisteri();
    for (const QVariantList& r : db->Rivit(QStringLiteral("SELECT Tunnus FROM Kustannuspaikat ORDER BY rowid")))
        t << r[0].toString();
    return t;
}

TEST(KustpRekisteri, LuodaanJaKoodiKerran)
{
    TestiKirjanpito kp;
    ASSERT_FALSE(QFile::exists(KustpRekisteriTiedosto()));
    AlustaKustpPakko();
    ASSERT_TRUE(QFile::exists(KustpRekisteriTiedosto()));
    {
        // The inner scope closes this connection before the functions below open the register
        // themselves.
        auto db = AvaaKustpRekisteri();
        EXPECT_EQ(db->Kentat(QStringLiteral("Kustannuspaikat")).size(), 24u);
    }
    EXPECT_TRUE(LisaaKustp(QStringLiteral("10")));
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Kustannuspaikka '10' on jo olemassa."));
        EXPECT_FALSE(LisaaKustp(QStringLiteral("10")));
    }
    // The paste: a heading line passed over, a registered code and one
    // repeated in the text refused in one message, the rest stored.
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbOK, QStringLiteral("Kustannuspaikka '10' on jo olemassa.\nKustannuspaikka '20' on jo olemassa."));
        // Of the five lines two are stored, 20 and 30. The first 20 wins, so its heading is Myynti
        // and the later y is dropped.
        EXPECT_EQ(LiitaKustpTekstista(QStringLiteral("Tunnus\tOtsikko TslTase\r\n10\tx\r\n20\tMyynti\r\n20\ty\r\n30\r\n")), 2);
    }
    EXPECT_EQ(Tunnukset(), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(KustpOtsikko(QStringLiteral("20")), QStringLiteral("Myynti"));
    EXPECT_EQ(KustpOtsikko(QStringLiteral("30")), QStringLiteral("30"));   // blank heading: the code
    EXPECT_TRUE(KustpOnRekisterissa(QStringLiteral("30")));
    // The whole code must match: 3 is not found although 30 is registered.
    EXPECT_FALSE(KustpOnRekisterissa(QStringLiteral("3")));
    TyhjennaKustp();
    EXPECT_TRUE(Tunnukset().isEmpty());
}

TEST(KustpRekisteri, KaytetytLisataan)
{
    TestiKirjanpito kp;
    // The tables have only two columns, which shows that the search needs nothing but
    // Kustannuspaikka from a journal.
    for (const char* t : {"pvk01_tammikuu", "pvk02_helmikuu"})
        kp.db().Suorita(QStringLiteral("CREATE TABLE \"%1\" (Kustannuspaikka TEXT, Summa REAL)").arg(QString::fromLatin1(t)));
    // An empty string, a NULL and plain blanks are not codes and must not be registered.
    kp.db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu VALUES ('10', 1), ('', 2), (NULL, 3), ('  ', 4)"));
    kp.db().Suorita(QStringLiteral("INSERT INTO pvk02_helmikuu VALUES ('20', 1), ('10', 2)"));
    kp.suljeDb();
    ASSERT_TRUE(LisaaKustp(QStringLiteral("10")));
    // Returns only the newly added codes: 10 is used in both journals but was registered already,
    // so 20 is left.
    EXPECT_EQ(LisaaKaytetytKustp(kp.tietokantaPolku()), QStringList{QStringLiteral("20")});
    EXPECT_EQ(Tunnukset(), (QStringList{"10", "20"}));
    // No ~kpkayte work file may stay in the company folder; the filter looks for hidden files too.
    EXPECT_EQ(QDir(kp.yritysKansio()).entryList({QStringLiteral("~kpkayte*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST(KustpRekisteri, TyhjennysKysyyKahdesti)
{
    TestiKirjanpito kp;
    ASSERT_TRUE(LisaaKustp(QStringLiteral("10")));
    frmKustpPerustaminen w;
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbYes, QStringLiteral("Tyhjennetäänkö kustannuspaikkojen luettelo?"));
        // No to the second question keeps the register as it was, even after Yes to the first.
        s->Vastaa(vbNo, QStringLiteral("Kustannuspaikkojen kaikki perustiedot poistuvat. Sopiiko?"));
        w.cmdTyhjenna_Click();
    }
    EXPECT_EQ(Tunnukset(), QStringList{QStringLiteral("10")});
    {
        SkriptatutVastaukset s;
        // A part of the message text is enough to match a scripted answer.
        s->Vastaa(vbYes, QStringLiteral("Tyhjennetäänkö"));
        s->Vastaa(vbYes, QStringLiteral("Sopiiko?"));
        w.cmdTyhjenna_Click();
    }
    EXPECT_TRUE(Tunnukset().isEmpty());
}

// A code typed into the register and the window closed at once, by
// "&Poistu" or by the close box, is in the register: there is no separate
// save. A changed code of a stored row too.
TEST(KustpRekisteri, IkkunanSulkeminenTallentaaKirjoitetun)
{
    // The cases differ in how the window is closed and in whether a stored code is changed or a
    // new one typed.
    const struct {
        const char* nimi;
        bool muutos;
        std::function<void(frmKustpPerustaminen*)> sulje;
    } tapaukset[] = {
        {"Poistu", false, [](frmKustpPerustaminen* w) { w->cmdPoistu->click(); }},
        {"sulkuruutu", false, [](frmKustpPerustaminen* w) { w->close(); }},
        {"muutos, sulkuruutu", true, [](frmKustpPerustaminen* w) { w->close(); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        TestiKirjanpito kp;
        ASSERT_TRUE(LisaaKustp(QStringLiteral("10")));
        auto* w = new frmKustpPerustaminen;
        w->show();
        // Row 0 holds the stored 10 and row 1 is the blank row for a new code. Typing 20 thus
        // leaves either 20 alone or 10 and 20.
        ASSERT_TRUE(w->grd->SiirryRiville(t.muutos ? 0 : 1, 0));
        QTest::keyClicks(w->grd, QStringLiteral("20"));
        // The cell must still be in edit when the window closes; otherwise the code would have
        // been stored earlier and the test would show nothing.
        ASSERT_TRUE(w->grd->EditActive());
        t.sulje(w);
        EXPECT_EQ(Tunnukset(), t.muutos ? QStringList{"20"} : (QStringList{"10", "20"}));
        Unload(w);
        QCoreApplication::processEvents();
    }
}


// The period split names each part by the register's text for its code,
// the code found whatever its letter case in the journals or the register.
TEST(KustpRekisteri, ErittelynKausiRekisterinTekstista)
{
    TestiKirjanpito kp;
    paivakirjat::LuoTaulu(kp.db(), QStringLiteral("pvk01_tammikuu"));
    for (const char* paikka : {"AIK", "jun", "tap"})
        kp.db().Suorita(QStringLiteral("INSERT INTO pvk01_tammikuu (Tositenumero, Paivamaara, Kustannuspaikka, Debet, "
                                       "Kredit, Summa) VALUES (1, '1.1.2026', ?, '1910', '3000', 10)"),
                        {QString::fromLatin1(paikka)});
    kp.suljeDb();
    // The naming text is the third column, hence the two tabs. The journals have jun against JUN
    // here, and tap gets no text, so its part is named kp:tap.
    ASSERT_EQ(LiitaKustpTekstista(QStringLiteral("AIK\t\tAikuiset\r\nJUN\t\tJuniorit\r\ntap\r\n")), 3);
    gTilikaudenNimi = QStringLiteral("2026");
    // Connects the register to the period split; the hooks are emptied after the run so that they
    // do not carry over to other tests.
    RekisteroiTilinpaatoksenToiminnot();
    ErittelynTulos t;
    {
        SkriptatutVastaukset s;
        s->Vastaa(vbNo, QStringLiteral("talletanko"));
        t = Kustannuspaikkaerittely(kp.tietokantaPolku(), 1, 8);
    }
    AsetaErittelynKoukut({});
    QStringList nimet;
    // Each database the split made is opened and asked for its period name, which is the centre's
    // text, a slash and gTilikaudenNimi.
    for (const QString& p : t.luodut)
        nimet << Tietokanta::Avaa(p, true)->Arvo(QStringLiteral("SELECT TilikaudenNimi FROM OmatTiedot")).toString();
    EXPECT_EQ(nimet, (QStringList{"Aikuiset / 2026", "Juniorit / 2026", "kp:tap / 2026"}));
}

}  // namespace

