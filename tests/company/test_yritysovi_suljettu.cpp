// The door fails closed: a place whose company it cannot tell is refused to a
// named user, the folder shared by a business identity code belongs to every
// company that carries the code, and the file steps judge both ends and an
// exit backup lists what it may not read instead of stopping.
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kielto.h"
#include "common/tiedostot.h"
#include "common/varmuuskopio.h"
#include "company/perustiedot.h"
#include "company/yritysovi.h"
#include "company/yritystunniste.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "kirjanpito.h"
#include "support/kaudenkopio.h"
#include "nimettykayttaja.h"
#include "skripti.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kSuljettuEi = QStringLiteral("Sinulla ei ole oikeutta tämän yrityksen kirjanpitoon");
const QString kSuljettuTuntematon = QStringLiteral("Sinulla ei ole oikeutta tiedostoon, jonka yritystä ohjelma ei tunne");
const QString kSuljettuYhteinen = QStringLiteral(
    "Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon: se kuuluu yritykselle, jonka kirjanpitoon sinulla ei ole "
    "oikeutta.");

void SuljettuKirjoita(const QString& polku, const QByteArray& sisalto)
{
    QDir().mkpath(QFileInfo(polku).absolutePath());
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sisalto);
}

QByteArray SuljettuLue(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Company `kansio`'s basic information with the business identity code `ytunnus`.
void SuljettuYtunnus(const QString& kansio, const QString& ytunnus)
{
    QDir().mkpath(kansio);
    Perustiedot p = LuePerustiedot(kansio);
    p.tieto[3] = ytunnus;
    TallennaPerustiedot(kansio, p);
}

}  // namespace

// "rirerida/<digits>" is the companies' its record of owners names, never
// theirs who carry the business identity code now: another company's is
// refused by the door and the writers without naming it, also after that
// company's code reached his own; a folder without a record (made before
// records were kept, or by a sibling program) is closed to him whoever
// carries its code, his own company's too, until the main user opens it;
// one not made yet is his only when his open company carries the code; a
// place in the shared folder no company owns is refused.
TEST(YritysoviSuljettu, YhteiskansioKuuluuSenYtunnuksenYrityksille)
{
    TestiKirjanpito k;
    const QString beta = k.polku(QStringLiteral("BETA"));
    SuljettuYtunnus(beta, QStringLiteral("2222222-2"));
    SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("1111111-1"));
    EXPECT_EQ(YhteiskansionNimi(QStringLiteral("22222222")), QStringLiteral("rirerida/22222222"));
    const QString betan = k.polku(YhteiskansionNimi(QStringLiteral("22222222")) + QStringLiteral("/verotili.oma"));
    const QString oma = k.polku(YhteiskansionNimi(QStringLiteral("11111111")) + QStringLiteral("/verotili.oma"));
    SuljettuKirjoita(betan, "txtAlkupaiva = 1.1.2020\r\n");
    SuljettuKirjoita(oma, "txtAlkupaiva = 1.1.2021\r\n");
    const QString orvot[] = {k.polku(QStringLiteral("rirerida/99999999/verotili.oma")),
                             k.polku(QStringLiteral("rirerida/abc/verotili.oma")), k.polku(QStringLiteral("rirerida/x.txt"))};
    for (const QString& o : orvot) SuljettuKirjoita(o, "x");
    Pekka pekka(k);
    AsennaOviKirjoittajiin();

    // Without records: closed to him, his own company's folder too.
    const QString kirjaamaton = QStringLiteral("Sinulla ei ole oikeutta Y-tunnuksen yhteiseen kansioon, jonka omistajaa ei ole kirjattu");
    EXPECT_TRUE(YrityksenTiedostonEste(betan).startsWith(kirjaamaton));
    EXPECT_TRUE(YrityksenTiedostonEste(oma).startsWith(kirjaamaton));
    EXPECT_THROW(KirjoitaTavut(oma, "x"), Kielto);
    for (const QString& o : orvot) EXPECT_FALSE(YrityksenTiedostonEste(o).isEmpty()) << o.toStdString();
    // Not made yet: his open company's code only.
    EXPECT_FALSE(YrityksenTiedostonEste(k.polku(QStringLiteral("rirerida/11111112/verotili.oma"))).isEmpty());
    SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("1111111-2"));
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("rirerida/11111112/verotili.oma"))).isEmpty());
    SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("1111111-1"));

    // With records: each folder is its recorded owner's.
    gPaakayttaja = true;
    SuljettuKirjoita(k.polku(QStringLiteral("rirerida/22222222/omistajat.oma")), "BETA\r\n");
    SuljettuKirjoita(k.polku(QStringLiteral("rirerida/11111111/omistajat.oma")), "TESTI\r\n");
    gPaakayttaja = false;
    EXPECT_EQ(YrityksenTiedostonEste(betan), kSuljettuYhteinen);
    EXPECT_TRUE(YrityksenTiedostonEste(oma).isEmpty());

    // BETA's code reached his own company's basic information (stored by
    // the main user; he may not store it himself).
    EXPECT_THROW(SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("2222222-2")), Kielto);
    gPaakayttaja = true;
    SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("2222222-2"));
    gPaakayttaja = false;
    EXPECT_EQ(YrityksenTiedostonEste(betan), kSuljettuYhteinen);
    EXPECT_THROW(KirjoitaTavut(betan, "x"), Kielto);
    EXPECT_THROW(Tietokanta::Luo(QFileInfo(betan).absolutePath() + QStringLiteral("/verotili.vet")), Kielto);
    EXPECT_EQ(SuljettuLue(betan), QByteArray("txtAlkupaiva = 1.1.2020\r\n"));

    // The record decides, and it is the program's file.
    const QString luettelo = k.polku(QStringLiteral("rirerida/11111111/omistajat.oma"));
    SuljettuKirjoita(luettelo, "BETA\r\n");
    EXPECT_EQ(YrityksenTiedostonEste(oma), kSuljettuYhteinen);
    EXPECT_TRUE(YrityksenTiedostonEste(luettelo).startsWith(QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon")));
    EXPECT_THROW(KirjoitaTavut(oma, "x"), Kielto);

    gPaakayttaja = true;
    EXPECT_TRUE(YrityksenTiedostonEste(betan).isEmpty());
    for (const QString& o : orvot) EXPECT_TRUE(YrityksenTiedostonEste(o).isEmpty());
}

// The exit backup's work folder is named by one function and read back by
// it: another company's "~<company>-kesken-<tail>" in a backup is refused, a
// folder there of a form the door does not know is refused, the user's own
// company's work folder is his.
TEST(YritysoviSuljettu, TyokansioKuuluuYritykselleJaTuntematonMuotoSuljetaan)
{
    TestiKirjanpito k;
    QDir().mkpath(k.polku(QStringLiteral("BETA")));
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const QString puu = ulko.filePath(QStringLiteral("202612/") + QFileInfo(QDir::cleanPath(k.juuri())).fileName());
    const QString betan = puu + QLatin1Char('/') + TyokansionEtuliite(QStringLiteral("BETA")) + QStringLiteral("4f2a/perus.oma");
    const QString oma = puu + QLatin1Char('/') + TyokansionEtuliite(QStringLiteral("TESTI")) + QStringLiteral("4f2a/perus.oma");
    const QString outo = puu + QStringLiteral("/~BETA.kesken/perus.oma");
    for (const QString& f : {betan, oma, outo}) SuljettuKirjoita(f, "salainen rivi\r\n");
    EXPECT_EQ(TyokansionYritys(TyokansionEtuliite(QStringLiteral("BETA")) + QStringLiteral("4f2a")), QStringLiteral("BETA"));
    for (const char* ei : {"~BETA", "~BETA-kesken", "~-kesken-x", "BETA-kesken-x", "~BETA-muu-x"})
        EXPECT_TRUE(TyokansionYritys(QString::fromLatin1(ei)).isEmpty()) << ei;

    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    EXPECT_TRUE(YrityksenTiedostonEste(betan).startsWith(kSuljettuEi + QStringLiteral(": BETA")));
    EXPECT_THROW(KirjoitaTavut(betan, "x"), Kielto);
    EXPECT_TRUE(YrityksenTiedostonEste(outo).startsWith(kSuljettuTuntematon));
    EXPECT_TRUE(YrityksenTiedostonEste(oma).isEmpty());
    EXPECT_EQ(SuljettuLue(betan), QByteArray("salainen rivi\r\n"));
}

// A hard link in the user's own company to another company's period, with a
// one-byte journal beside it that no reader may roll back: the door reads
// the file as it lies and refuses it, so neither an open, read-only or to
// write, nor an attach touches it. The user's own period with such a journal
// still opens.
TEST(YritysoviSuljettu, KuumaLokiEiAvaaToisenYrityksenKautta)
{
    TestiKirjanpito k;
    const QString beta = ToisenYrityksenKausi(k, k.polku(QStringLiteral("BETA")), QStringLiteral("be26.qop"));
    const QString linkki = k.polku(QStringLiteral("TESTI/be26.qop"));
    ASSERT_EQ(::link(QFile::encodeName(beta).constData(), QFile::encodeName(linkki).constData()), 0);
    SuljettuKirjoita(linkki + QStringLiteral("-journal"), "x");
    const QString oma = k.polku(QStringLiteral("TESTI/oma26.qop"));
    ASSERT_TRUE(QFile::copy(k.tietokantaPolku(), oma));
    SuljettuKirjoita(oma + QStringLiteral("-journal"), "x");
    const QByteArray ennen = SuljettuLue(beta);
    Pekka pekka(k);
    AsennaOviKirjoittajiin();

    EXPECT_TRUE(YrityksenTiedostonEste(linkki).startsWith(kSuljettuEi + QStringLiteral(": BETA")));
    EXPECT_THROW(Tietokanta::Avaa(linkki), Kielto);
    EXPECT_THROW(Tietokanta::Avaa(linkki, true), Kielto);
    EXPECT_THROW(k.db().Liita(QStringLiteral("b"), linkki), Kielto);
    EXPECT_EQ(SuljettuLue(beta), ennen);
    EXPECT_TRUE(QFileInfo::exists(linkki + QStringLiteral("-journal")));

    EXPECT_TRUE(YrityksenTiedostonEste(oma).isEmpty());
    EXPECT_NO_THROW(Tietokanta::Avaa(oma));
}

// Every copy and move judges its source: a file reached through a folder
// link into another company is neither copied nor moved out of it.
TEST(YritysoviSuljettu, LahdeLinkinTakaaToisestaYrityksestaKielletaan)
{
    TestiKirjanpito k;
    const QString beta = k.polku(QStringLiteral("BETA"));
    SuljettuKirjoita(beta + QStringLiteral("/b.txt"), "beta");
    const QString betaKausi = ToisenYrityksenKausi(k, beta, QStringLiteral("be26.qop"));
    const QString A = k.polku(QStringLiteral("TESTI"));
    ASSERT_TRUE(QFile::link(beta, A + QStringLiteral("/d")));
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    const QString kohde = A + QStringLiteral("/kopio.txt");
    const struct {
        const char* nimi;
        std::function<void()> askel;
    } askeleet[] = {
        {"SiirraTiedostoksi", [&] { SiirraTiedostoksi(A + QStringLiteral("/d/b.txt"), kohde); }},
        {"KopioiTiedostoksi", [&] { KopioiTiedostoksi(A + QStringLiteral("/d/b.txt"), kohde); }},
        {"KopioiYksiTiedosto", [&] { KopioiYksiTiedosto(A + QStringLiteral("/d/b.txt"), kohde); }},
        {"KopioiYksiTiedosto, kausi", [&] { KopioiYksiTiedosto(A + QStringLiteral("/d/be26.qop"), kohde); }},
        {"PoistaPolku", [&] { PoistaPolku(A + QStringLiteral("/d/b.txt")); }},
    };
    for (const auto& a : askeleet) {
        SCOPED_TRACE(a.nimi);
        EXPECT_THROW(a.askel(), Kielto);
        EXPECT_FALSE(QFileInfo::exists(kohde));
        EXPECT_EQ(SuljettuLue(beta + QStringLiteral("/b.txt")), QByteArray("beta"));
    }
    {
        // The program's copy routine shows the refusal and copies nothing.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kSuljettuEi);
        se_KopioiTiedosto(A + QStringLiteral("/d/b.txt"), kohde);
    }
    {
        // A remove the user named: the refusal, and the file stays.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kSuljettuEi);
        EXPECT_FALSE(fe_PoistaTiedosto(A + QStringLiteral("/d/b.txt")));
    }
    EXPECT_FALSE(QFileInfo::exists(kohde));
    EXPECT_EQ(SuljettuLue(beta + QStringLiteral("/b.txt")), QByteArray("beta"));
    EXPECT_TRUE(QFileInfo(betaKausi).isFile());
}

// A folder link to the data root in the user's company puts nothing in the
// data root's top: the writers and the folder maker are refused.
TEST(YritysoviSuljettu, LinkkiDatajuureenEiTeeJuureenMitaan)
{
    TestiKirjanpito k;
    const QString A = k.polku(QStringLiteral("TESTI"));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(k.juuri()), A + QStringLiteral("/d")));
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    const QStringList juuressa = QDir(k.juuri()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_THROW(KirjoitaTavut(A + QStringLiteral("/d/uusi.txt"), "x"), Kielto);
    EXPECT_THROW(LuoKansiot(A + QStringLiteral("/d/UUSI")), Kielto);
    EXPECT_EQ(QDir(k.juuri()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), juuressa);
}

// One file the user may not read stops no exit backup: a hard link to
// another company's period in his company is left out and listed in
// "loput.txt" with the refusal, and the rest of his company is copied.
TEST(YritysoviSuljettu, PoistumiskopioOhittaaKielletynJaKopioiMuut)
{
    TestiKirjanpito k;
    const QString beta = ToisenYrityksenKausi(k, k.polku(QStringLiteral("BETA")), QStringLiteral("be26.qop"));
    const QString linkki = k.polku(QStringLiteral("TESTI/be26.qop"));
    ASSERT_EQ(::link(QFile::encodeName(beta).constData(), QFile::encodeName(linkki).constData()), 0);
    SuljettuKirjoita(k.polku(QStringLiteral("TESTI/muistio.txt")), "oma");
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    AutomaattinenTulos t;
    ASSERT_NO_THROW(t = TeeAutomaattinenVarmuuskopio(true, ulko.filePath(QStringLiteral("auto")), QDate(2026, 12, 15)));
    EXPECT_TRUE(t.tehty);
    ASSERT_EQ(t.kopiointi.kopioimattomat.size(), 1);
    EXPECT_TRUE(t.kopiointi.kopioimattomat[0].lahde.endsWith(QStringLiteral("TESTI/be26.qop")));
    EXPECT_TRUE(t.kopiointi.kopioimattomat[0].syy.startsWith(kSuljettuEi));
    EXPECT_FALSE(QFileInfo::exists(t.kohde + QStringLiteral("/be26.qop")));
    EXPECT_TRUE(QFileInfo(t.kohde + QLatin1Char('/') + QFileInfo(k.tietokantaPolku()).fileName()).isFile());
    EXPECT_EQ(SuljettuLue(t.kohde + QStringLiteral("/muistio.txt")), QByteArray("oma"));
    EXPECT_TRUE(QFileInfo(t.loput).isFile());
    EXPECT_TRUE(SuljettuLue(t.loput).contains("be26.qop"));
}

// A backup's copy of the whole data root is judged as the data root itself,
// under the root's name or renamed since (by the files only the data root
// has at its top): its copies of the password files and of another
// company's shared folder are refused to a named user, to read, to open as a
// database and to write; his own company's copied folder and shared folder
// stay his.
TEST(YritysoviSuljettu, JuurenKopioArvioidaanKutenJuuri)
{
    TestiKirjanpito k;
    SuljettuYtunnus(k.polku(QStringLiteral("BETA")), QStringLiteral("2222222-2"));
    SuljettuYtunnus(k.polku(QStringLiteral("TESTI")), QStringLiteral("1111111-1"));
    Pekka pekka(k);
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const QString juurenNimi = QFileInfo(QDir::cleanPath(k.juuri())).fileName();
    for (const QString& kopionNimi : {juurenNimi, QStringLiteral("Kopio")}) {
        SCOPED_TRACE(kopionNimi.toStdString());
        const QString kopio = ulko.filePath(QStringLiteral("kaikki/") + kopionNimi) + QLatin1Char('/');
        const auto kopioi = [&](const QString& nimi) {
            SuljettuKirjoita(kopio + nimi, QFileInfo::exists(k.polku(nimi)) ? SuljettuLue(k.polku(nimi)) : QByteArray("rivi\r\n"));
            return kopio + nimi;
        };
        for (const char* n : {"22222222", "11111111"}) {
            const QString kansio = YhteiskansionNimi(QString::fromLatin1(n));
            SuljettuKirjoita(k.polku(kansio + QStringLiteral("/verotili.oma")), "txtAlkupaiva = 1.1.2020\r\n");
            SuljettuKirjoita(k.polku(kansio + QStringLiteral("/omistajat.oma")), n[0] == '2' ? "BETA\r\n" : "TESTI\r\n");
            QDir().mkpath(kopio + kansio);
            Tietokanta::Luo(kopio + kansio + QStringLiteral("/verotili.vet"));
        }
        const QString suljetut[] = {
            kopioi(QStringLiteral("tietomuu.oma")),
            kopioi(QStringLiteral("tamlorvelmo1.oma")),
            kopioi(YhteiskansionNimi(QStringLiteral("22222222")) + QStringLiteral("/verotili.oma")),
            kopio + YhteiskansionNimi(QStringLiteral("22222222")) + QStringLiteral("/verotili.vet"),
            kopioi(QStringLiteral("BETA/perus.oma")),
        };
        const QString avoimet[] = {
            kopioi(YhteiskansionNimi(QStringLiteral("11111111")) + QStringLiteral("/verotili.oma")),
            kopio + YhteiskansionNimi(QStringLiteral("11111111")) + QStringLiteral("/verotili.vet"),
            kopioi(QStringLiteral("TESTI/perus.oma")),
        };
        AsennaOviKirjoittajiin();
        for (const QString& f : suljetut) {
            SCOPED_TRACE(f.toStdString());
            const QByteArray ennen = SuljettuLue(f);
            EXPECT_FALSE(YrityksenTiedostonEste(f).isEmpty());
            EXPECT_THROW(KirjoitaTavut(f, "x"), Kielto);
            EXPECT_EQ(SuljettuLue(f), ennen);
        }
        for (const char* n : {"tietomuu.oma", "tamlorvelmo1.oma"})
            EXPECT_TRUE(YrityksenTiedostonEste(kopio + QString::fromLatin1(n))
                            .startsWith(QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon")));
        EXPECT_THROW(Tietokanta::Avaa(suljetut[3], true), Kielto);
        for (const QString& f : avoimet) EXPECT_TRUE(YrityksenTiedostonEste(f).isEmpty()) << f.toStdString();
        EXPECT_NO_THROW(Tietokanta::Avaa(avoimet[1], true));
    }
}

// A copy of a company folder is known by the identity it carries, not by
// the names of its folder or of those above it: renamed, another company's
// copy stays closed to a named user and a deleted company's copy too, while
// his own company's renamed copy stays his.
TEST(YritysoviSuljettu, YrityksenKopioTunnetaanTunnisteesta)
{
    TestiKirjanpito k;
    const QByteArray beta = "0123456789abcdef0123456789abcdef\r\n", delta = "fedcba9876543210fedcba9876543210\r\n",
                     poistettu = "00112233445566778899aabbccddeeff\r\n";
    SuljettuKirjoita(k.polku(QStringLiteral("BETA/")) + kYrityksenTunnisteNimi, beta);
    SuljettuKirjoita(k.polku(QStringLiteral("DELTA/")) + kYrityksenTunnisteNimi, delta);
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const struct {
        const char* kansio;
        const QByteArray& tunniste;
        bool avoin;
    } kopiot[] = {
        {"auto/202612/Kopio/BETA", beta, false},    // the exit backup's root-named folder renamed
        {"siirretty/Vanhat", beta, false},          // the company's copied folder renamed
        {"auto/202612/Kopio/DELTA", poistettu, false},  // a deleted company's, under a living one's name
        {"siirretty/Omat", delta, true},
    };
    for (const auto& c : kopiot) {
        const QString kansio = ulko.filePath(QString::fromLatin1(c.kansio)) + QLatin1Char('/');
        SuljettuKirjoita(kansio + kYrityksenTunnisteNimi, c.tunniste);
        SuljettuKirjoita(kansio + QStringLiteral("perus.oma"), "vanha");
        SuljettuKirjoita(kansio + QStringLiteral("tulosteet/tase.txt"), "vanha");
    }
    Pekka pekka(k);
    gPaakayttaja = true;
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("DELTA")));
    gPaakayttaja = false;
    AsennaOviKirjoittajiin();
    for (const auto& c : kopiot) {
        for (const char* nimi : {"perus.oma", "tulosteet/tase.txt"}) {
            const QString f = ulko.filePath(QString::fromLatin1(c.kansio)) + QLatin1Char('/') + QString::fromLatin1(nimi);
            SCOPED_TRACE(f.toStdString());
            EXPECT_EQ(YrityksenTiedostonEste(f).isEmpty(), c.avoin);
            if (!c.avoin) {
                EXPECT_THROW(KirjoitaTavut(f, "uusi"), Kielto);
                EXPECT_EQ(SuljettuLue(f), QByteArray("vanha"));
            }
        }
    }
    EXPECT_TRUE(YrityksenTiedostonEste(ulko.filePath(QStringLiteral("siirretty/muu.txt"))).isEmpty());
}

// An exit backup's work folder is read from its name's end, so a company
// folder made outside the program whose name holds "-" gets its exit backup
// like any other.
TEST(YritysoviSuljettu, ViivallinenYritysSaaPoistumiskopion)
{
    const struct {
        const char* nimi;
        const char* yritys;
    } nimet[] = {
        {"~Del-ta-kesken-", "Del-ta"},      {"~Del-ta-kesken-4f2a", "Del-ta"},
        {"~a-kesken-b-kesken-9e", "a-kesken-b"}, {"~Del-ta-kesken-4F2A", ""},
        {"~Del-ta-kesken-4f-2a", ""},
    };
    for (const auto& n : nimet)
        EXPECT_EQ(TyokansionYritys(QString::fromLatin1(n.nimi)), QString::fromLatin1(n.yritys)) << n.nimi;

    TestiKirjanpito k;
    const QString delta = k.polku(QStringLiteral("Del-ta"));
    SuljettuKirjoita(delta + QStringLiteral("/muistio.txt"), "oma");
    Pekka pekka(k);
    gPaakayttaja = true;
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), delta);
    gPaakayttaja = false;
    gYritysKansio = delta;
    gTyoKansio = delta + QLatin1Char('/');
    AsennaOviKirjoittajiin();
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    AutomaattinenTulos t;
    ASSERT_NO_THROW(t = TeeAutomaattinenVarmuuskopio(true, ulko.filePath(QStringLiteral("auto")), QDate(2026, 12, 15)));
    EXPECT_TRUE(t.tehty);
    EXPECT_TRUE(t.kohde.endsWith(QStringLiteral("/Del-ta")));
    EXPECT_EQ(SuljettuLue(t.kohde + QStringLiteral("/muistio.txt")), QByteArray("oma"));
    EXPECT_TRUE(t.kopiointi.kopioimattomat.isEmpty());
}

// The work folders of a company being made from an archive are its maker's
// alone: another running copy's (or a killed run's) in the data root, the
// period in it too, and their copies in a backup are refused to a named
// user; the one this running copy makes is its own to write and read.
TEST(YritysoviSuljettu, YrityksenTekokansiotOvatTekijansa)
{
    TestiKirjanpito k;
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const QString kopio = ulko.filePath(QStringLiteral("kaikki/") + QFileInfo(QDir::cleanPath(k.juuri())).fileName());
    Pekka pekka(k);
    QStringList vieraat;
    for (const QString& juuri : {QDir::cleanPath(k.juuri()), kopio}) {
        for (const QString& etuliite : {PurkukansionEtuliite(), UudenYrityksenEtuliite()}) {
            const QString kansio = juuri + QLatin1Char('/') + etuliite + QStringLiteral("3c9e");
            SuljettuKirjoita(kansio + QStringLiteral("/perus.oma"), "salainen rivi\r\n");
            ASSERT_TRUE(QFile::copy(k.tietokantaPolku(), kansio + QStringLiteral("/Ne26.qop")));
            vieraat << kansio + QStringLiteral("/perus.oma") << kansio + QStringLiteral("/Ne26.qop");
        }
    }
    AsennaOviKirjoittajiin();
    for (const QString& f : vieraat) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray ennen = SuljettuLue(f);
        EXPECT_FALSE(YrityksenTiedostonEste(f).isEmpty());
        EXPECT_THROW(KirjoitaTavut(f, "x"), Kielto);
        if (f.endsWith(QStringLiteral(".qop"))) {
            EXPECT_THROW(Tietokanta::Avaa(f, true), Kielto);
        }
        EXPECT_EQ(SuljettuLue(f), ennen);
    }
    for (const QString& etuliite : {PurkukansionEtuliite(), UudenYrityksenEtuliite()}) {
        OmaTyokansio oma(QDir::cleanPath(k.juuri()), etuliite);
        const QString f = oma.filePath(QStringLiteral("perus.oma"));
        EXPECT_NO_THROW(KirjoitaTavut(f, "oma rivi\r\n"));
        EXPECT_TRUE(YrityksenTiedostonEste(f).isEmpty());
        EXPECT_NO_THROW(KopioiTiedostoksi(k.tietokantaPolku(), oma.filePath(QStringLiteral("Ne26.qop"))));
        EXPECT_NO_THROW(Tietokanta::Avaa(oma.filePath(QStringLiteral("Ne26.qop")), true));
    }
}

// A backup's copy of a folder is judged as the data root's folder of that
// name now: the copy of a deleted company (an all-companies backup, an exit
// backup and its work folder) is closed to a named user, so is the copy of
// a company that carries another identity than the company of that name now
// (one deleted and made again), the copy of a hidden folder of the data
// root and of a folder the root has not; his own companies' copies (with
// their identity, or from before identities) and the copy of the program's
// folder stay open. The main user opens all.
TEST(YritysoviSuljettu, PoistetunJaPiilotetunKopioSuljetaan)
{
    TestiKirjanpito k;
    SuljettuKirjoita(k.polku(QStringLiteral(".piilo/salainen.txt")), "x");
    const QByteArray uusi = "0123456789abcdef0123456789abcdef\r\n", vanha = "fedcba9876543210fedcba9876543210\r\n";
    const QString delta = k.polku(QStringLiteral("DELTA"));
    SuljettuKirjoita(delta + QLatin1Char('/') + kYrityksenTunnisteNimi, uusi);
    QTemporaryDir ulko;
    ASSERT_TRUE(ulko.isValid());
    const QString juurenNimi = QFileInfo(QDir::cleanPath(k.juuri())).fileName();
    const QString kaikki = ulko.filePath(QStringLiteral("kaikki/") + juurenNimi) + QLatin1Char('/');
    const QString kuukausi = ulko.filePath(QStringLiteral("auto/202612/") + juurenNimi) + QLatin1Char('/');
    const QString suljetut[] = {
        kaikki + QStringLiteral("GAMMA/perus.oma"),
        kaikki + QStringLiteral("GAMMA/muistio.txt"),
        kuukausi + QStringLiteral("GAMMA/perus.oma"),
        kuukausi + TyokansionEtuliite(QStringLiteral("GAMMA")) + QStringLiteral("4f2a/perus.oma"),
        kaikki + QStringLiteral(".piilo/salainen.txt"),
        kaikki + QStringLiteral(".muu/salainen.txt"),
        kaikki + QStringLiteral("DELTA/muistio.txt"),
    };
    const QString avoimet[] = {
        kaikki + QStringLiteral("TESTI/perus.oma"),
        kuukausi + TyokansionEtuliite(QStringLiteral("TESTI")) + QStringLiteral("4f2a/perus.oma"),
        kaikki + kPuunVarmuuskansio + QStringLiteral("/loki.txt"),
        kuukausi + QStringLiteral("DELTA/muistio.txt"),
        ulko.filePath(QStringLiteral("vanha/") + juurenNimi) + QStringLiteral("/DELTA/muistio.txt"),
    };
    for (const QString& f : suljetut) SuljettuKirjoita(f, "vanha");
    for (const QString& f : avoimet) SuljettuKirjoita(f, "oma");
    SuljettuKirjoita(kaikki + QStringLiteral("DELTA/") + kYrityksenTunnisteNimi, vanha);
    SuljettuKirjoita(kuukausi + QStringLiteral("DELTA/") + kYrityksenTunnisteNimi, uusi);
    Pekka pekka(k);
    gPaakayttaja = true;
    ss_SalliHenkilolleKansio(QStringLiteral("pekka"), delta);
    gPaakayttaja = false;
    AsennaOviKirjoittajiin();
    EXPECT_FALSE(YrityksenTiedostonEste(k.polku(QStringLiteral(".piilo/salainen.txt"))).isEmpty());
    for (const QString& f : suljetut) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(YrityksenTiedostonEste(f).isEmpty());
        EXPECT_THROW(KopioiTiedostoksi(f, k.polku(QStringLiteral("TESTI/kopio.txt"))), Kielto);
        EXPECT_THROW(KirjoitaTavut(f, "uusi"), Kielto);
        EXPECT_EQ(SuljettuLue(f), QByteArray("vanha"));
    }
    EXPECT_FALSE(QFileInfo::exists(k.polku(QStringLiteral("TESTI/kopio.txt"))));
    for (const QString& f : avoimet) EXPECT_TRUE(YrityksenTiedostonEste(f).isEmpty()) << f.toStdString();
    gPaakayttaja = true;
    for (const QString& f : suljetut) EXPECT_TRUE(YrityksenTiedostonEste(f).isEmpty()) << f.toStdString();
}

// The file steps judge a named user's copy, move and write as the door
// does: none writes another company's record of a shared folder's owners
// or an access list, none copies or moves the data root's password files
// or a record into his company, and a file at the top of the data root
// whose name the program never makes is closed to him. The routines that
// own those files still write them (his own password), and his own work,
// the shared model charts and the root's settings written by their
// routines pass.
TEST(YritysoviSuljettu, TiedostoaskeleetEivatOhitaOvea)
{
    TestiKirjanpito k;
    const QString luettelo = k.polku(QStringLiteral("rirerida/22222222/omistajat.oma"));
    SuljettuKirjoita(luettelo, "BETA\r\n");
    SuljettuKirjoita(k.polku(QStringLiteral("TESTI/oma.txt")), "oma");
    Pekka pekka(k);
    const QString salasanat = k.polku(QStringLiteral("tietomuu.oma"));
    const QString paasalasana = k.polku(QStringLiteral("tamlorvelmo1.oma"));
    const QString oikeudet = k.polku(QStringLiteral("TESTI/muutieto.oma"));
    gPaakayttaja = true;
    KopioiTiedostoksi(salasanat, k.polku(QStringLiteral("tietomuu.bak")));
    gPaakayttaja = false;
    AsennaOviKirjoittajiin();
    const QString oma = k.polku(QStringLiteral("TESTI/oma.txt"));
    const QString kohde = k.polku(QStringLiteral("TESTI/kopio.oma"));
    const struct {
        const char* nimi;
        std::function<void()> askel;
    } askeleet[] = {
        {"kirjoitus luetteloon", [&] { KirjoitaTavut(luettelo, "TESTI\r\n"); }},
        {"kopio luetteloon", [&] { KopioiTiedostoksi(oma, luettelo); }},
        {"siirto luetteloon", [&] { SiirraTiedostoksi(oma, luettelo, Olemassaoleva::Korvataan); }},
        {"luettelon kopio", [&] { KopioiTiedostoksi(luettelo, kohde); }},
        {"luettelon siirto", [&] { SiirraTiedostoksi(luettelo, kohde); }},
        {"salasanojen kopio", [&] { KopioiTiedostoksi(salasanat, kohde); }},
        {"pääsalasanan kopio", [&] { KopioiTiedostoksi(paasalasana, kohde); }},
        {"salasanojen siirto", [&] { SiirraTiedostoksi(salasanat, kohde); }},
        {"kirjoitus salasanoihin", [&] { KirjoitaTavut(salasanat, "pekka=\r\n"); }},
        {"kirjoitus oikeuksiin", [&] { KirjoitaTavut(oikeudet, "x\r\n"); }},
        {"kopio oikeuksiin", [&] { KopioiTiedostoksi(oma, oikeudet); }},
        {"kopio juuren asetukseksi", [&] { KopioiTiedostoksi(oma, k.polku(QStringLiteral("varmuusi.oma"))); }},
        {"tuntemattoman juuritiedoston kopio", [&] { KopioiTiedostoksi(k.polku(QStringLiteral("tietomuu.bak")), kohde); }},
    };
    const auto tila = [&] {
        QStringList t;
        for (const QString& f : {luettelo, salasanat, paasalasana, oikeudet, oma, k.polku(QStringLiteral("tietomuu.bak"))})
            t << QString::fromLatin1(SuljettuLue(f).toHex());
        t << QString::number(QFileInfo::exists(kohde)) << QString::number(QFileInfo::exists(k.polku(QStringLiteral("varmuusi.oma"))));
        return t;
    };
    const QStringList ennen = tila();
    for (const auto& a : askeleet) {
        SCOPED_TRACE(a.nimi);
        EXPECT_THROW(a.askel(), Kielto);
        EXPECT_EQ(tila(), ennen);
    }
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("tietomuu.bak")))
                    .startsWith(QStringLiteral("Sinulla ei ole oikeutta ohjelman yhteiseen tiedostoon")));

    // What his own work and the owning routines do passes.
    EXPECT_NO_THROW(ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QStringLiteral("uusi")));
    EXPECT_NE(SuljettuLue(salasanat), QByteArray::fromHex(ennen[1].toLatin1()));
    EXPECT_NO_THROW(KopioiTiedostoksi(oma, k.polku(QStringLiteral("TESTI/kopio.txt"))));
    EXPECT_NO_THROW(SiirraTiedostoksi(k.polku(QStringLiteral("TESTI/kopio.txt")), k.polku(QStringLiteral("TESTI/siirretty.txt"))));
    EXPECT_NO_THROW(KopioiTiedostoksi(k.polku(QStringLiteral("oytk26.tka")), k.polku(QStringLiteral("TESTI/malli.tka"))));
    EXPECT_TRUE(YrityksenTiedostonEste(k.polku(QStringLiteral("oytk26.tka"))).isEmpty());
    EXPECT_NO_THROW(KirjoitaTavut(k.polku(QStringLiteral("ikkyrlu.oma")), "paikka\r\n"));
}

// The data root's login files are their routines' alone. No writer, copy,
// move or remove puts bytes there outside the login and password routines,
// the main user's program neither (a frame saved or a document written over
// the main password would open the program to anyone), and a named user's
// program reads none of them outside those routines. The routines still
// work: the main user sets the main password and a user's, the named user
// changes his own and logs in with it.
TEST(YritysoviSuljettu, KirjautumistiedostotVainOmilleRutiineille)
{
    TestiKirjanpito k;
    SuljettuKirjoita(k.polku(QStringLiteral("TESTI/oma.txt")), "oma");
    Pekka pekka(k);
    AsennaOviKirjoittajiin();
    const QString oma = k.polku(QStringLiteral("TESTI/oma.txt"));
    const QStringList tiedostot{k.polku(QStringLiteral("tamlorvelmo1.oma")), k.polku(QStringLiteral("tietomuu.oma")),
                                k.polku(QStringLiteral("kirjautuminen.oma")), k.polku(QStringLiteral("salakurs.oma"))};
    const auto tila = [&] {
        QStringList t;
        for (const QString& f : tiedostot) t << QString::number(QFileInfo::exists(f)) + QString::fromLatin1(SuljettuLue(f).toHex());
        return t;
    };
    const QStringList ennen = tila();
    for (const bool paakayttaja : {true, false}) {
        gPaakayttaja = paakayttaja;
        for (const QString& f : tiedostot) {
            const struct {
                const char* nimi;
                std::function<void()> askel;
            } askeleet[] = {
                {"kirjoitus", [&] { KirjoitaTavut(f, QByteArray(8000, '\n')); }},
                {"rivit", [&] { KirjoitaRivit(f, {QString(), QString()}); }},
                {"kopio", [&] { KopioiTiedostoksi(oma, f); }},
                {"siirto", [&] { SiirraTiedostoksi(oma, f, Olemassaoleva::Korvataan); }},
                {"poisto", [&] { PoistaPolku(f); }},
            };
            for (const auto& a : askeleet) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(paakayttaja).arg(QFileInfo(f).fileName(), a.nimi).toStdString());
                EXPECT_THROW(a.askel(), Kielto);
                EXPECT_EQ(tila(), ennen);
            }
            // The main user's backups copy them; a named user's program reads none.
            SCOPED_TRACE(QFileInfo(f).fileName().toStdString());
            if (!QFileInfo::exists(f)) continue;
            if (paakayttaja) {
                EXPECT_NO_THROW(LueTavut(f));
            } else {
                EXPECT_THROW(LueTavut(f), Kielto);
                EXPECT_THROW(LueTeksti(f), Kielto);
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(oma));

    // The owning routines, for each user as before.
    gPaakayttaja = true;
    EXPECT_NO_THROW(AsetaPaaSalasana(QStringLiteral("pää")));
    EXPECT_NO_THROW(ss_TallennaHenkilonSalasana(QStringLiteral("liisa"), QStringLiteral("l")));
    gPaakayttaja = false;
    EXPECT_NO_THROW(ss_TallennaHenkilonSalasana(QStringLiteral("pekka"), QStringLiteral("uusi")));
    const auto kirjaudu = [](const QString& nimi, const QString& salasana) {
        return SaaKaynnistaa([=](QString& n, QString& s) {
            n = nimi;
            s = salasana;
            return true;
        });
    };
    EXPECT_TRUE(kirjaudu(QStringLiteral("pekka"), QStringLiteral("uusi")));
    EXPECT_FALSE(gPaakayttaja);
    EXPECT_TRUE(ss_OnkoHenkilolleSallittuKansio(QStringLiteral("pekka"), k.polku(QStringLiteral("TESTI"))));
    EXPECT_TRUE(kirjaudu(QString(), QStringLiteral("pää")));
    EXPECT_TRUE(gPaakayttaja);
}
