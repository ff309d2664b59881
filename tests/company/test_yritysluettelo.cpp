/*
 * Tests the company list built from the folders of a data root, the search in that list, the
 * creation and deletion of company folders, and the clearing of write protection. The tests that
 * use the disk start with a Juuri, which sets up the data root and makes the main user current;
 * they then fill it with folders, basic information and period databases. Who is asking is held in
 * the globals gPaakayttaja and gKayttajanimi, which several tests switch midway to see the same
 * folders as a named user. Dialogs are answered by a SkriptatutVastaukset, which has to be filled
 * before the call that opens them.
 */
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/tiedostot.h"
#include "company/datajuuri.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/tilikausitietokanta.h"
#include "company/yritysluettelo.h"
#include "company/yritystunniste.h"
#include "company/yritysovi.h"
#include "kirjanpito.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "skripti.h"
#include "toisenlukko.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Juuri : TestiDatajuuri {
    // The source of the delivered files is set before AlustaDatajuuri() is called. The user
    // globals outlive a test, so they are put back to the main user here; otherwise a test that
    // ended as a named user would pass that user on to the next one.
    Juuri()
    {
        AsetaToimitetutTiedostot(QStringLiteral(TAMLOR_LAHDE_DATA));
        EXPECT_TRUE(AlustaDatajuuri());
        gPaakayttaja = true;
        gKayttajanimi.clear();
    }
    // Undoes only the path of the delivered files. A test that changed the user globals may leave
    // them changed, as the constructor sets them anew.
    ~Juuri() override
    {
        AsetaToimitetutTiedostot(QString());
    }
    // Makes the folder with any missing parents, so a path such as "x/12345678" works too. With
    // perus empty no perus.oma is written, which gives a company without basic information.
    // Returns the full path.
    QString yritys(const QString& kansio, const QString& perus = QString())
    {
        QDir().mkpath(polku(kansio));
        if (!perus.isEmpty())
            KirjoitaTeksti(polku(kansio + QStringLiteral("/perus.oma")), perus);
        return polku(kansio);
    }
    // Call yritys() for the folder first. The name goes into OmatTiedot of the newly made
    // database, where the list finds it when the basic information gives none.
    void kausi(const QString& tiedosto, const QString& yrityksenNimi)
    {
        LuoTilikaudenTietokanta(polku(tiedosto));
        auto db = Tietokanta::Avaa(polku(tiedosto));
        db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi) VALUES (?)"), {yrityksenNimi});
    }
};

// Keeps the order of the rows, so comparing the result checks the sorting as well as the names.
QStringList Nimet(const QList<YritysRivi>& rivit)
{
    QStringList n;
    for (const YritysRivi& r : rivit)
        n << r.nimi;
    return n;
}

}  // namespace

TEST(Yritysluettelo, NimetPerustiedoistaJaTilikaudestaJarjestyksessaJaKayttajanOikeuksin)
{
    Juuri j;
    j.yritys(QStringLiteral("b1"), QStringLiteral("txtTieto(0) = Beta Oy\r\ntxtTieto(3) = 1234567-8\r\n"));
    // Both name fields are filled, and the list is expected to show field 13, "Ålandia", rather
    // than field 0.
    j.yritys(QStringLiteral("a1"), QStringLiteral("txtTieto(0) = Virallinen\r\ntxtTieto(13) = Ålandia\r\n"));
    j.yritys(QStringLiteral("c1"));  // empty folder: listed with an empty name
    // Q2 has no perus.oma, so its name has to come from a period. Of the two, the name in
    // b2025.qop is expected, not the one in a2024.qop.
    j.yritys(QStringLiteral("Q2"));
    j.kausi(QStringLiteral("Q2/a2024.qop"), QStringLiteral("Vanhempi"));
    j.kausi(QStringLiteral("Q2/b2025.qop"), QStringLiteral("Aatu Ky"));
    j.yritys(QStringLiteral(".piilo"));

    const QList<YritysRivi> rivit = LataaYritysluettelo();
    // Sorted by name, not by folder: the empty name of c1 comes first and Å follows B. The dot
    // folder is absent. The indexes used below rest on this order.
    EXPECT_EQ(Nimet(rivit), (QStringList{QString(), QStringLiteral("Aatu Ky"), QStringLiteral("Beta Oy"),
                                         QStringLiteral("Ålandia")}));
    EXPECT_EQ(rivit[2].ytunnus, QStringLiteral("1234567-8"));
    EXPECT_EQ(rivit[1].kansio, j.polku(QStringLiteral("Q2")));
    // Listing also writes: the name read from the period must now stand as field 13 in
    // Q2/perus.oma, a file that did not exist before the call.
    EXPECT_EQ(fe_LueAsetus(j.polku(QStringLiteral("Q2/perus.oma")), QString(), QStringLiteral("txtTieto(13)")),
              QStringLiteral("Aatu Ky"));

    // A named user sees the folders admitted by name or to everyone.
    const KirjautumisArvot a = LueKirjautumisArvot();
    ss_TallennaHenkilonSalasana(QStringLiteral("anna"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("anna"), j.polku(QStringLiteral("b1")));
    // The scrambled line for "everyone" in muutieto.oma opens Q2 to all users, while b1 was opened
    // to anna by name. The folders a1 and c1 have neither, so two of the four rows remain for her.
    KirjoitaTavut(j.polku(QStringLiteral("Q2/muutieto.oma")), SekoitaRivi(a.kaikille, a) + "\r\n");
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("anna");
    EXPECT_EQ(Nimet(LataaYritysluettelo()), (QStringList{QStringLiteral("Aatu Ky"), QStringLiteral("Beta Oy")}));
}

// The program's own folders of the data root are no company: the company
// list, the rights window's list and the door all say so alike.
TEST(Yritysluettelo, OhjelmanOmatKansiotEivatOleYrityksia)
{
    Juuri j;
    const QString alfa = j.yritys(QStringLiteral("AlfaOALFA"), QStringLiteral("txtTieto(0) = Alfa Oy\r\n"));
    const QString beta = j.yritys(QStringLiteral("BETA"), QStringLiteral("txtTieto(0) = Beta Oy\r\n"));
    // Three of these begin with a tilde, so temporary folders are covered as well as the fixed
    // names.
    const QStringList omat = {QStringLiteral("rirerida"), QStringLiteral("vanhat-alvit"), QStringLiteral("rividororodir"),
                              QStringLiteral("~uusiyritys-xyz"), QStringLiteral("~Alfa-kesken"),
                              QStringLiteral("~alvkorv.tmp")};
    for (const QString& o : omat) {
        // Each looks like a company inside: a sub-folder and basic information.
        j.yritys(o + QStringLiteral("/12345678"), QStringLiteral("txtTieto(0) = Ei yritys\r\n"));
        // The yritys() call above wrote perus.oma only into the sub-folder, so the folder itself
        // gets its own here.
        KirjoitaTeksti(j.polku(o + QStringLiteral("/perus.oma")), QStringLiteral("txtTieto(0) = Ei yritys\r\n"));
    }
    const QStringList yritykset{alfa, beta};

    QStringList listatut;
    for (const YritysRivi& r : LataaYritysluettelo()) listatut << r.kansio;
    EXPECT_EQ(listatut, yritykset);
    QStringList oikeuksissa;
    // This test gives anna no rights, so the rows have to be the folders that can be granted, not
    // those already granted.
    for (const SallittuRivi& r : ss_LueHenkilonSallitut(QStringLiteral("anna"))) oikeuksissa << r.kansio;
    EXPECT_EQ(oikeuksissa, yritykset);

    // The door: a file in the program's folder lies in no company, a file of
    // a company folder in that company.
    for (const QString& o : omat) {
        SCOPED_TRACE(o.toStdString());
        EXPECT_EQ(PolunYritysKansio(j.polku(o + QStringLiteral("/12345678/verotili.vet"))), QString());
        EXPECT_EQ(PolunYritysKansio(j.polku(o)), QString());
    }
    // The door answers with the resolved path, so the expected value is resolved too; a symbolic
    // link on the way to the data root would otherwise make the two differ.
    EXPECT_EQ(PolunYritysKansio(alfa + QStringLiteral("/perus.oma")), QFileInfo(alfa).canonicalFilePath());
}

TEST(Yritysluettelo, HakuKiertaaAlustaJaKohteleeTekstiaKirjaimellisesti)
{
    const QList<YritysRivi> rivit{{QStringLiteral("Alfa"), QStringLiteral("/d/alfa"), QStringLiteral("111")},
                                  {QStringLiteral("Beta*"), QStringLiteral("/d/beta"), QStringLiteral("222")},
                                  {QStringLiteral("Gamma alfa"), QStringLiteral("/d/g"), QStringLiteral("333")}};
    // nykyinen is the index of the current row, odotettu the index that must be found, or -1 for
    // no match.
    struct {
        const char* teksti;
        bool vainNimella;
        int nykyinen;
        int odotettu;
    } tapaukset[] = {
        {"alfa", false, 0, 2}, {"alfa", false, 2, 0},  {"222", false, 0, 1}, {"222", true, 0, -1},
        {"a*", false, 0, 1},   {"zzz", false, 1, -1},  {"BETA", true, 2, 1}, {"[", false, 0, -1},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        // The search starts after the current row and wraps round: "alfa" from 0 gives 2, and from
        // 2 gives 0. "222" is an ytunnus, so it is found only while vainNimella is false. "BETA"
        // from 2 passes row 0 and finds row 1 whatever the case. "a*" finds the star in "Beta*",
        // and "[" is plain text that matches nothing.
        EXPECT_EQ(EtsiYritys(rivit, QString::fromUtf8(t.teksti), t.vainNimella, t.nykyinen), t.odotettu);
    }
}

TEST(Yritysluettelo, RikkinainenTilikausiSiirretaanSivuunJaLukittuJatetaan)
{
    Juuri j;
    j.yritys(QStringLiteral("rikki"));
    // These bytes are no database, so the period can't be opened. The kausi.bak written next
    // already holds the name it would be moved to, which forces the questions scripted below.
    KirjoitaTavut(j.polku(QStringLiteral("rikki/kausi.qop")), QByteArray(4096, 'x'));
    KirjoitaTavut(j.polku(QStringLiteral("rikki/kausi.bak")), "vanha");
    j.yritys(QStringLiteral("lukossa"));
    j.kausi(QStringLiteral("lukossa/kausi.qop"), QStringLiteral("Lukittu Oy"));

    // Declared outside the block so that the rows can be checked after the other workstation's
    // lock is gone.
    QList<YritysRivi> rivit;
    {
        // Another workstation holds the second company's database locked.
        ToisenLukko toinen(j.polku(QStringLiteral("lukossa/kausi.qop")), true);
        SkriptatutVastaukset ui;
        // The dialogs for the broken file, in order: the notice of the move to kausi.bak, a No
        // when that name is found taken, a new name that is refused because it contains a folder,
        // and then kausi.vika, which is accepted. Nothing is scripted for the locked database.
        ui->Vastaa(vbOK, QStringLiteral("muutan sen nimeksi 'kausi.bak'"));
        ui->Vastaa(vbNo, QStringLiteral("on jo levyllä"));
        ui->Syota(QStringLiteral("../ulos.bak"), QStringLiteral("Minkänimiseksi"));
        ui->Vastaa(vbOK, QStringLiteral("ei saa olla kansiota"));
        ui->Syota(QStringLiteral("kausi.vika"), QStringLiteral("Minkänimiseksi"));
        rivit = LataaYritysluettelo();
    }

    // Both companies stay in the list. The locked one shows an empty name because "Lukittu Oy"
    // could not be read from its database.
    EXPECT_EQ(Nimet(rivit), (QStringList{QString(), QString()}));
    EXPECT_FALSE(QFile::exists(j.polku(QStringLiteral("rikki/kausi.qop"))));
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("rikki/kausi.vika"))), QByteArray(4096, 'x'));
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("rikki/kausi.bak"))), QByteArray("vanha"));
    // Seen from the folder rikki, "../ulos.bak" would have landed in the data root, so that is
    // where this looks.
    EXPECT_FALSE(QFile::exists(j.polku(QStringLiteral("ulos.bak"))));
    EXPECT_TRUE(QFile::exists(j.polku(QStringLiteral("lukossa/kausi.qop"))));

    // An empty answer leaves the file and the listing goes on.
    KirjoitaTavut(j.polku(QStringLiteral("rikki/toinen.qop")), QByteArray(4096, 'y'));
    KirjoitaTavut(j.polku(QStringLiteral("rikki/toinen.bak")), "vanha");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("toinen.qop"));
        ui->Vastaa(vbNo, QStringLiteral("on jo levyllä"));
        ui->Syota(QString(), QStringLiteral("Minkänimiseksi"));
        EXPECT_EQ(LataaYritysluettelo().size(), 2);
    }
    EXPECT_TRUE(QFile::exists(j.polku(QStringLiteral("rikki/toinen.qop"))));
}

TEST(Yritysluettelo, ToisenAvaamaaTilikauttaEiSiirretaSivuun)
{
    Juuri j;
    j.yritys(QStringLiteral("rikki"));
    const QString kausi = j.polku(QStringLiteral("rikki/kausi.qop"));
    KirjoitaTavut(kausi, QByteArray(4096, 'x'));
    {
        // Another running copy has the period open.
        const auto toinen = Kayttolukko::Ota(kausi, Kayttolukko::Laji::Jaettu);
        // Without the lock the rest of the block would test nothing, so the test stops here if it
        // was not obtained.
        ASSERT_TRUE(toinen);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("on käytössä"));
        EXPECT_EQ(Nimet(LataaYritysluettelo()), QStringList{QString()});
        EXPECT_TRUE(QFile::exists(kausi));
        EXPECT_FALSE(QFile::exists(j.polku(QStringLiteral("rikki/kausi.bak"))));
    }
    // Closed there: moved aside, and its use-lock file goes with it.
    {
        SkriptatutVastaukset ui;
        // No kausi.bak exists in this test, so the notice is the only dialog before the move.
        ui->Vastaa(vbOK, QStringLiteral("muutan sen nimeksi 'kausi.bak'"));
        LataaYritysluettelo();
    }
    EXPECT_FALSE(QFile::exists(kausi));
    EXPECT_FALSE(QFile::exists(Kayttolukko::Tiedosto(kausi)));
    EXPECT_EQ(LueTavut(j.polku(QStringLiteral("rikki/kausi.bak"))), QByteArray(4096, 'x'));
}

TEST(UusiYritys, KansionNimetTaulukkona)
{
    // Only the letters A to Z count: Ö, the spaces and & are skipped, and the first five left are
    // l, j, y, K, a. In the next line the digit is dropped too, and a name with fewer than five
    // letters just gives a shorter result.
    EXPECT_EQ(ViisiEkaaKirjainta(QStringLiteral("Öljy & Kaasu 2 Oy")), QStringLiteral("ljyKa"));
    EXPECT_EQ(ViisiEkaaKirjainta(QStringLiteral("A1 b")), QStringLiteral("Ab"));
    Juuri j;
    j.yritys(QStringLiteral("olemassa"));
    // Accepted cases leave their folders on disk for the later cases and for the checks after the
    // loop. A dot is allowed inside a name but not at its start. Existing and reserved names are
    // compared without regard to case: "OLEMASSA" and "Rividororodir" are refused.
    struct {
        const char* kansio;
        const char* viesti;  // nullptr: accepted
    } tapaukset[] = {
        {"ljyKa", nullptr},       {"firma.2024", nullptr},    {"", "Anna hakemistolle jokin nimi"},
        {"a b", "vain numeroita"}, {"a-b", "vain numeroita"}, {".", "vain numeroita"},
        {"..", "vain numeroita"}, {".piilo", "vain numeroita"}, {"a/b", "vain numeroita"},
        {"olemassa", "Hakemisto on jo olemassa."}, {"OLEMASSA", "Hakemisto on jo olemassa."},
        {"Olemassa", "Hakemisto on jo olemassa."}, {"rirerida", "ohjelman omassa käytössä"},
        {"Rividororodir", "ohjelman omassa käytössä"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kansio);
        SkriptatutVastaukset ui;
        if (t.viesti)
            ui->Vastaa(vbOK, QString::fromUtf8(t.viesti));
        EXPECT_EQ(LuoUusiYrityskansio(QStringLiteral("Uusi Oy"), QString::fromUtf8(t.kansio)), t.viesti == nullptr);
        if (!t.viesti) {
            EXPECT_TRUE(QDir(j.polku(QString::fromUtf8(t.kansio))).exists());
            // A successful creation also makes the new company the current one; the working folder
            // ends in a slash.
            EXPECT_EQ(gTyoKansio, j.polku(QString::fromUtf8(t.kansio)) + QLatin1Char('/'));
            EXPECT_EQ(gYrityksenNimi, QStringLiteral("Uusi Oy"));
        }
    }
    // The main user's new company has no access list; a named creator gets access.
    EXPECT_FALSE(QFile::exists(j.polku(QStringLiteral("ljyKa/muutieto.oma"))));
    // olli is saved while the main user is still current, and only then do the globals change, so
    // the next folder is created as his.
    ss_TallennaHenkilonSalasana(QStringLiteral("olli"), QString());
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("olli");
    EXPECT_TRUE(LuoUusiYrityskansio(QStringLiteral("Ollin"), QStringLiteral("olli1")));
    EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("olli"), j.polku(QStringLiteral("olli1"))));
    // Each new company carries an identity of its own.
    const QByteArray a = LueTavut(j.polku(QStringLiteral("ljyKa/") + kYrityksenTunnisteNimi)),
                     b = LueTavut(j.polku(QStringLiteral("olli1/") + kYrityksenTunnisteNimi));
    // The identity is 32 characters long; trimmed() leaves any line end out of the count.
    EXPECT_EQ(a.trimmed().size(), 32);
    EXPECT_EQ(b.trimmed().size(), 32);
    EXPECT_NE(a, b);
}

TEST(UusiYritys, PoistoAlikansiollisestaEiPoistaMitaanJaTavallinenPoistuu)
{
    Juuri j;
    j.yritys(QStringLiteral("ali"), QStringLiteral("txtTieto(0) = Ali\r\n"));
    QDir().mkpath(j.polku(QStringLiteral("ali/arkisto")));
    {
        SkriptatutVastaukset ui;
        // A sub-folder stops the deletion with a single message, before any confirmation is asked.
        // That perus.oma survives shows that the check comes before the first file is removed.
        ui->Vastaa(vbOK, QStringLiteral("poistaminen ei onnistunut"));
        EXPECT_FALSE(se_PoistaYritys(QStringLiteral("Ali"), j.polku(QStringLiteral("ali"))));
    }
    EXPECT_TRUE(QFile::exists(j.polku(QStringLiteral("ali/perus.oma"))));

    j.yritys(QStringLiteral("pois"), QStringLiteral("txtTieto(0) = Pois\r\n"));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistetaan yrityksen"));
        // There are two confirmations, and a No to the second must still leave every file in
        // place.
        ui->Vastaa(vbNo, QStringLiteral("POISTAMINEN ON LOPULLINEN"));
        ui->Vastaa(vbOK, QStringLiteral("Ei poistettu"));
        EXPECT_FALSE(se_PoistaYritys(QStringLiteral("Pois"), j.polku(QStringLiteral("pois"))));
    }
    EXPECT_TRUE(QFile::exists(j.polku(QStringLiteral("pois/perus.oma"))));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Poistetaan yrityksen"));
        ui->Vastaa(vbYes, QStringLiteral("POISTAMINEN ON LOPULLINEN"));
        ui->Vastaa(vbOK, QStringLiteral("poistettu !"));
        EXPECT_TRUE(se_PoistaYritys(QStringLiteral("Pois"), j.polku(QStringLiteral("pois"))));
    }
    EXPECT_FALSE(QDir(j.polku(QStringLiteral("pois"))).exists());
    // A folder outside the data root is never deleted.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("poistaminen ei onnistunut"));
        // This path lies inside a company folder, not directly under the data root, and is refused
        // with the same message.
        EXPECT_FALSE(se_PoistaYritys(QStringLiteral("Ali"), j.polku(QStringLiteral("ali/arkisto"))));
    }
    EXPECT_TRUE(QDir(j.polku(QStringLiteral("ali/arkisto"))).exists());
}

// "Poista kirjoitussuojaus" of a named user clears the marks in the companies
// opened to him alone; the main user's clears them everywhere.
TEST(Yritysluettelo, KirjoitussuojausPoistetaanVainSallituistaYrityksista)
{
    Juuri j;
    const QString a = j.yritys(QStringLiteral("A")) + QStringLiteral("/a.oma");
    const QString b = j.yritys(QStringLiteral("B")) + QStringLiteral("/b.oma");
    const QString juurenOma = j.polku(QStringLiteral("yhteinen.oma"));
    ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QString());
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), j.polku(QStringLiteral("A")));
    // Writes the three files and leaves the owner only the right to read: one in the company open
    // to pekka, one in a company closed to him and one in the data root, which belongs to no
    // company.
    const auto suojaa = [&] {
        for (const QString& p : {a, b, juurenOma}) {
            KirjoitaTeksti(p, QStringLiteral("x"));
            QFile::setPermissions(p, QFileDevice::ReadOwner);
        }
    };
    // Reads the permission bit instead of trying to write, since an account with full rights could
    // write to a protected file as well.
    const auto kirjoitettava = [](const QString& p) { return bool(QFile::permissions(p) & QFileDevice::WriteOwner); };
    suojaa();
    gPaakayttaja = false;
    gKayttajanimi = QStringLiteral("pekka");
    PoistaKirjoitussuojausSallituista();
    EXPECT_TRUE(kirjoitettava(a));
    EXPECT_FALSE(kirjoitettava(b));
    EXPECT_FALSE(kirjoitettava(juurenOma));
    gPaakayttaja = true;
    // The files are not protected again in between: b and juurenOma still carry the mark from
    // suojaa(), as the two checks above showed, so it is this call that clears them.
    PoistaKirjoitussuojausSallituista();
    EXPECT_TRUE(kirjoitettava(b));
    EXPECT_TRUE(kirjoitettava(juurenOma));
}
