// Backups: the consistent database copy, the folder copier and the automatic
// copy, the period archive with its verification and restore, a company made
// from an archive, and the copy with renumbered accounts.
#include "common/globals.h"
#include "common/tiedostot.h"
#include "common/varmuuskopio.h"
#include "common/pulmavahti.h"
#include "company/perustiedot.h"
#include "company/tilikausitietokanta.h"
#include "company/yritystunniste.h"
#include "journal/istunto.h"
#include "kirjanpito.h"
#include "paivakirjankentat.h"
#include "periods/tilikausitiedostot.h"
#include "periods/tilinumeromuunnos.h"
#include "periods/uusitilikausi.h"
#include "periods/tietokannantiivistys.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/varmuuskopiointi.h"
#include "periods/varmuusikkunat.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/yksityinen.h"
#include "skripti.h"
#include "toinenprosessi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray lue(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void kirjoita(const QString& p, const QByteArray& b)
{
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}

// A period with own information (frame path), two month pairs, a chart and
// journal rows given as (journal, debit, credit, sum).
void teeKausi(const QString& polku, const QString& runko, const QStringList& tilit,
              const QList<std::tuple<QString, QString, QString, double>>& rivit = {})
{
    LuoTilikaudenTietokanta(polku);
    auto db = Tietokanta::Avaa(polku);
    LisaaOmatTiedot(*db, QStringLiteral("Yritys Oy"), QStringLiteral("2025"), runko);
    for (const char* k : {"01_debet", "01_kredit", "02_debet", "02_kredit"})
        db->LisaaKentta(QStringLiteral("Tilikartta"), {QString::fromLatin1(k), Kenttatyyppi::Double});
    for (const QString& t : tilit)
        db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, Tilinavausdebet) VALUES (?,?,?)"),
                    {t, QStringLiteral("Tili ") + t, 1.5});
    for (const auto& [taulu, d, k, s] : rivit) {
        if (!db->OnkoTaulu(taulu)) db->LuoTaulu(taulu, PaivakirjanKentat(), true);
        db->Suorita(QStringLiteral("INSERT INTO ") + Lainaa(taulu) + QStringLiteral(" (Debet, Kredit, Summa) VALUES (?,?,?)"),
                    {d, k, s});
    }
}

qint64 rivimaara(const QString& polku, const QString& taulu)
{
    auto db = Tietokanta::Avaa(polku, true);
    return db->Arvo(QStringLiteral("SELECT COUNT(*) FROM ") + Lainaa(taulu)).toLongLong();
}

// A zip written entry by entry, for crafted archives.
struct Zip {
    archive* a;
    // `pakkaamatta`: entries stored as they are, so that a byte of the file
    // is a byte of an entry.
    explicit Zip(const QString& p, bool pakkaamatta = false)
    {
        a = archive_write_new();
        archive_write_set_format_zip(a);
        if (pakkaamatta) archive_write_zip_set_compression_store(a);
        archive_write_open_filename(a, QFile::encodeName(p).constData());
    }
    void lisaa(const QString& nimi, const QByteArray& tavut, int tyyppi = AE_IFREG, const char* linkki = nullptr)
    {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, nimi.toUtf8().constData());
        archive_entry_set_filetype(e, tyyppi);
        archive_entry_set_perm(e, 0644);
        if (linkki) archive_entry_set_symlink(e, linkki);
        archive_entry_set_size(e, tyyppi == AE_IFREG ? tavut.size() : 0);
        archive_write_header(a, e);
        if (tyyppi == AE_IFREG) archive_write_data(a, tavut.constData(), tavut.size());
        archive_entry_free(e);
    }
    ~Zip()
    {
        archive_write_close(a);
        archive_write_free(a);
    }
};

// The entries of an archive as (name, bytes), in order.
QList<QPair<QString, QByteArray>> purettu(const QString& p)
{
    QList<QPair<QString, QByteArray>> l;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_open_filename(a, QFile::encodeName(p).constData(), 65536);
    archive_entry* e;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
        QByteArray b;
        char buf[65536];
        la_ssize_t n;
        while ((n = archive_read_data(a, buf, sizeof buf)) > 0) b.append(buf, n);
        l.append({QString::fromUtf8(archive_entry_pathname(e)), b});
    }
    archive_read_free(a);
    return l;
}

QStringList tiedostot(const QString& kansio)
{
    QStringList l;
    for (const QFileInfo& f : QDir(kansio).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        l << f.fileName();
    return l;
}

class Varmuus : public ::testing::Test {
protected:
    // Without a login the program runs as the main user, whom the door for
    // another company's files lets through to the archives beside the books.
    Varmuus() { gPaakayttaja = true; }
    TestiKirjanpito kp;
    QString yritys() const { return gYritysKansio; }
};

}  // namespace

TEST_F(Varmuus, KopioTietokannastaOnEheaKunToinenKirjoittaa)
{
    kp.suljeDb();
    const QString p = kp.tietokantaPolku();
    {
        auto db = Tietokanta::Avaa(p);
        db->LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
        Tapahtuma t(*db);
        for (int i = 0; i < 500; ++i)
            db->Suorita(QStringLiteral("INSERT INTO pvk01_tammi (Debet, Summa) VALUES ('1000', ?)"), {i});
        t.Vahvista();
    }
    auto kirjoittaja = Tietokanta::Avaa(p);
    kirjoittaja->Aloita();
    for (int i = 0; i < 300; ++i)
        kirjoittaja->Suorita(QStringLiteral("INSERT INTO pvk01_tammi (Debet, Summa) VALUES ('2000', 1)"));
    const QString kohde = kp.polku(QStringLiteral("kopio.oma"));
    Tietokanta::Avaa(p, true)->KopioiTiedostoon(kohde);
    kirjoittaja->Vahvista();
    EXPECT_EQ(rivimaara(kohde, QStringLiteral("pvk01_tammi")), 500);
    EXPECT_EQ(Tietokanta::Avaa(kohde, true)->Eheystarkistus(), "ok");
    EXPECT_TRUE(OnkoTietokantatiedosto(kohde));
    kirjoita(kp.polku(QStringLiteral("teksti.oma")), "SQLite");
    EXPECT_FALSE(OnkoTietokantatiedosto(kp.polku(QStringLiteral("teksti.oma"))));
    EXPECT_EQ(tiedostot(kp.juuri()).filter(QStringLiteral("~kopio")).size(), 0);
    EXPECT_THROW(Tietokanta::Avaa(p)->KopioiTiedostoon(p), Virhe);
}

TEST_F(Varmuus, KansionKopioLinkitSisakkainenKohdeJaKopioimattomat)
{
    kp.suljeDb();
    kirjoita(yritys() + "/ali/tila.oma", "1");
    kirjoita(yritys() + "/2024.wtr", "runko");
    kirjoita(yritys() + "/vanha.qop", "ei tietokanta");
    QFile::link(kp.juuri(), yritys() + "/juurilinkki");
    ::mkfifo(QFile::encodeName(yritys() + "/putki").constData(), 0600);
    QFile(kp.tietokantaPolku() + "-journal").open(QIODevice::WriteOnly);
    const QString kohde = yritys() + "/varmuus/tanaan";  // inside the source
    KopiointiTulos t;
    se_LuoHaketKopTstot(yritys(), kohde, QString(), QString(), QString(), t);
    // The target's own folder is walked without the target in it.
    EXPECT_EQ(tiedostot(kohde), (QStringList{"2024.wtr", "ali", "kausi2026.qop", "vanha.qop", "varmuus"}));
    EXPECT_TRUE(tiedostot(kohde + "/varmuus").isEmpty());
    EXPECT_EQ(lue(kohde + "/ali/tila.oma"), "1");
    EXPECT_EQ(Tietokanta::Avaa(kohde + "/kausi2026.qop", true)->Eheystarkistus(), "ok");
    ASSERT_EQ(t.kopioimattomat.size(), 2);
    EXPECT_TRUE(t.kopioimattomat[0].lahde.endsWith("juurilinkki"));
    EXPECT_TRUE(t.kopioimattomat[1].lahde.endsWith("putki"));
    EXPECT_FALSE(t.kopioimattomat[1].syy.isEmpty());

    const QString lista = KirjoitaKopioimattomat(kp.juuri(), t.kopioimattomat);
    EXPECT_EQ(lista, kp.juuri() + "loput.txt");
    const QStringList rivit = QString::fromUtf8(lue(lista)).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(rivit.last().startsWith(yritys() + "/putki\t" + kohde + "/putki\t"));

    // The filter keeps one period of the folder.
    KopiointiTulos t2;
    const QString kohde2 = kp.polku("suodatettu");
    se_LuoHaketKopTstot(yritys(), kohde2, yritys(), "KAUSI2026.QOP", ".qop", t2);
    EXPECT_TRUE(QFileInfo::exists(kohde2 + "/kausi2026.qop"));
    EXPECT_FALSE(QFileInfo::exists(kohde2 + "/vanha.qop"));
    EXPECT_TRUE(QFileInfo::exists(kohde2 + "/2024.wtr"));
    // A target above the source is refused.
    EXPECT_THROW(se_LuoHaketKopTstot(yritys() + "/ali", yritys(), QString(), QString(), QString(), t2), Virhe);
}

TEST_F(Varmuus, AutomaattinenKuukausiJaPaiva)
{
    kp.suljeDb();
    const QString varmuus = kp.polku("varmuus");
    const QString juuriNimi = QFileInfo(kp.juuri().chopped(1)).fileName();
    EXPECT_EQ(AutomaattisenKuukausikohde("/v", "/", "/FIRMA", QDate(2025, 3, 1)), "/v/202503/" + gVKProjekti + "/FIRMA");
    EXPECT_EQ(AutomaattisenPaivakohde("/v/", "/data/", "/data/FIRMA/", QDate(2025, 3, 5)), "/v/05/data/FIRMA");

    EXPECT_FALSE(TeeAutomaattinenVarmuuskopio(false, varmuus, QDate(2025, 3, 1)).tehty);
    EXPECT_FALSE(QFileInfo::exists(varmuus));
    // A leftover of a killed copy is not the month folder: it is built again,
    // and the leftover goes. The work folders of another running copy leaving
    // the same company stay, whatever their names.
    const QString kuukausi = varmuus + "/202503/" + juuriNimi;
    kirjoita(kuukausi + "/~TESTI-kesken-4f2a/puolikas", "x");
    QDir().mkpath(kuukausi + "/~TESTI-kesken");
    QString toisen;
    ToinenProsessi toinen([&] {
        if (!OmistaValiaikainen(kuukausi + "/~TESTI-kesken")) throw 1;
        toisen = LuoOmaValiaikainen(kuukausi, "~TESTI-kesken-", QString(), true);
        kirjoita(toisen + "/kesken", "toisen");
    });
    ASSERT_TRUE(toinen.ok());
    QStringList toisenKansiot = QDir(kuukausi).entryList({"~TESTI-kesken*"}, QDir::Dirs | QDir::Hidden);
    toisenKansiot.removeAll("~TESTI-kesken-4f2a");
    ASSERT_EQ(toisenKansiot.size(), 2);
    const auto a = TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 1));
    EXPECT_EQ(a.kohde, kuukausi + "/TESTI");
    EXPECT_TRUE(QFileInfo::exists(a.kohde + "/kausi2026.qop"));
    EXPECT_EQ(tiedostot(kuukausi), (QStringList{"TESTI"} + toisenKansiot));
    for (const QString& n : toisenKansiot) {
        if (n != "~TESTI-kesken") {
            EXPECT_EQ(lue(kuukausi + "/" + n + "/kesken"), "toisen");
        }
    }
    toinen.Lopeta();
    for (const QString& n : toisenKansiot) QDir(kuukausi + "/" + n).removeRecursively();
    EXPECT_TRUE(a.loput.isEmpty());
    const auto b = TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 5));
    EXPECT_EQ(b.kohde, varmuus + "/05/" + juuriNimi + "/TESTI");
    EXPECT_TRUE(QFileInfo::exists(b.kohde + "/kausi2026.qop"));
    // The list of files left uncopied names the company's files: it lies in
    // the company's folder, not in the data root every user reaches.
    ::mkfifo(QFile::encodeName(yritys() + "/putki").constData(), 0600);
    const auto c = TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 6));
    EXPECT_EQ(c.loput, yritys() + "/loput.txt");
    EXPECT_TRUE(lue(c.loput).contains("/putki\t"));
    EXPECT_FALSE(QFileInfo::exists(kp.juuri() + "loput.txt"));
}

namespace {
std::vector<Tiedostoaskel> gKopionAskeleet;
}  // namespace

// The automatic copy is on the disk before it takes its place. A month's
// copy, made whole in its work folder, is flushed once: every file after the
// last write, then the one rename that puts the folder in place. A day's
// copy, written over the older one file by file, flushes each file before
// the rename that puts it in place.
TEST_F(Varmuus, AutomaattinenKopioLevyllaEnnenNimea)
{
    kp.suljeDb();
    kirjoita(yritys() + "/runko.wtr", "runko");
    const QString varmuus = kp.polku("varmuus");
    const auto askeleet = [&](const QDate& paiva) {
        gKopionAskeleet.clear();
        const Tiedostovahti vanha = AsetaTiedostovahti([](Tiedostoaskel a, qint64) {
            gKopionAskeleet.push_back(a);
            return true;
        });
        const auto t = TeeAutomaattinenVarmuuskopio(true, varmuus, paiva);
        AsetaTiedostovahti(vanha);
        EXPECT_TRUE(t.tehty);
        EXPECT_EQ(lue(t.kohde + "/runko.wtr"), "runko");
        EXPECT_EQ(Tietokanta::Avaa(t.kohde + "/kausi2026.qop", true)->Eheystarkistus(), "ok");
        return gKopionAskeleet;
    };
    using A = Tiedostoaskel;
    const std::vector<A> kuukausi = askeleet(QDate(2025, 3, 1));
    ASSERT_FALSE(kuukausi.empty());
    const auto ensimmainenSync = std::find(kuukausi.begin(), kuukausi.end(), A::Synkronointi);
    const auto viimeinenKirjoitus = std::find(kuukausi.rbegin(), kuukausi.rend(), A::Kirjoitus).base();
    EXPECT_GE(ensimmainenSync - viimeinenKirjoitus, 0) << "a file was flushed before the tree was whole";
    // Two files and the folder they lie in.
    EXPECT_GE(std::count(ensimmainenSync, kuukausi.end(), A::Synkronointi), 3);
    EXPECT_EQ(kuukausi.back(), A::Nimeys);

    const std::vector<A> paiva = askeleet(QDate(2025, 3, 5));
    int nimeyksia = 0;
    bool synkattu = false;
    for (const A a : paiva) {
        if (a == A::Kirjoitus) synkattu = false;
        if (a == A::Synkronointi) synkattu = true;
        if (a != A::Nimeys) continue;
        EXPECT_TRUE(synkattu) << "rename " << nimeyksia << " before its file was flushed";
        synkattu = false;
        ++nimeyksia;
    }
    EXPECT_EQ(nimeyksia, 2);
}

TEST_F(Varmuus, ArkistoJaPalautusTyhjaanYritykseen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, yritys() + "/runko24.wtr", {"1000", "2000"}, {{"pvk01_tammi", "1000", "2000", 12.5}});
    kirjoita(yritys() + "/runko24.wtr", "runko\r\n");
    kirjoita(yritys() + "/ALVTLAJI.OMA", "AL");
    kirjoita(yritys() + "/aikleima.oma", "leima");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const ArkistonTiedot a = KirjoitaTilikausiarkisto(p, usb);
    EXPECT_EQ(a.polku, usb + "/2024.qo_");
    EXPECT_TRUE(a.runkoMukana);
    const auto sisalto = purettu(a.polku);
    ASSERT_FALSE(sisalto.isEmpty());
    EXPECT_EQ(sisalto.first().first, "2024.qop");
    EXPECT_EQ(sisalto.last().first, kArkistonTarkistus);
    EXPECT_EQ(tiedostot(usb), QStringList{"2024.qo_"});

    const QString uusi = kp.polku("UUSI");
    QDir().mkpath(uusi);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "tilinpäätösrungot").Vastaa(vbYes, "määrittelytiedostot");
        EXPECT_TRUE(PalautaVarmuusTilikausi(a.polku, uusi));
    }
    EXPECT_EQ(lue(uusi + "/runko24.wtr"), "runko\r\n");
    EXPECT_EQ(lue(uusi + "/ALVTLAJI.OMA"), "AL");
    EXPECT_FALSE(QFileInfo::exists(uusi + "/aikleima.oma"));
    EXPECT_EQ(rivimaara(uusi + "/2024.qop", "pvk01_tammi"), 1);
    EXPECT_EQ(rivimaara(uusi + "/2024.qop", "Tilikartta"), 2);
    EXPECT_EQ(tiedostot(uusi), (QStringList{"2024.qop", "ALVTLAJI.OMA", "runko24.wtr"}));
    // The restored period names the frame restored beside it, not the one
    // in the folder of the company the backup was taken in.
    EXPECT_EQ(Tietokanta::Avaa(uusi + "/2024.qop", true)->Arvo("SELECT Tilirunko FROM OmatTiedot").toString(),
              uusi + "/runko24.wtr");
    // Without the frames the period keeps the path it had.
    const QString kolmas = kp.polku("KOLMAS");
    QDir().mkpath(kolmas);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "tilinpäätösrungot").Vastaa(vbNo, "määrittelytiedostot");
        EXPECT_TRUE(PalautaVarmuusTilikausi(a.polku, kolmas));
    }
    EXPECT_EQ(Tietokanta::Avaa(kolmas + "/2024.qop", true)->Arvo("SELECT Tilirunko FROM OmatTiedot").toString(),
              yritys() + "/runko24.wtr");
}

// A restore of many files shows its wait window through each step with how
// many files are done, hidden between the steps (a question may come) and
// gone when the restore ends.
TEST_F(Varmuus, PalautusNayttaaEdistymisen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    for (int i = 0; i < 30; ++i) kirjoita(yritys() + QStringLiteral("/asetus%1.oma").arg(i), "a");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;

    struct Nakyvat : QObject {
        QStringList vaiheet;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (auto* w = qobject_cast<frmOdota*>(o); w && e->type() == QEvent::Show) vaiheet << w->lblVaihe->text();
            return false;
        }
    } nakyvat;
    QCoreApplication::instance()->installEventFilter(&nakyvat);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "palautetaan vain pakattu")
            .ValitseAvattava(arkisto)
            .Vastaa(vbYes, "määrittelytiedostot")
            .Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        PalautaPakattuVarmuuskopio();
        EXPECT_TRUE(ui->Naytettiin("Varmuuskopio palautettiin tilikaudeksi"));
    }
    QCoreApplication::instance()->removeEventFilter(&nakyvat);
    ASSERT_EQ(nakyvat.vaiheet.size(), 4) << nakyvat.vaiheet.join('|').toStdString();
    EXPECT_TRUE(QRegularExpression("^Puran varmuuskopiota: 0 / \\d+ Mt$").match(nakyvat.vaiheet[0]).hasMatch())
        << nakyvat.vaiheet[0].toStdString();
    EXPECT_EQ(nakyvat.vaiheet[1], QStringLiteral("Tarkistan tilikautta..."));
    EXPECT_TRUE(QRegularExpression("^Valmistelen palautusta: 1 / \\d+ tiedostoa$").match(nakyvat.vaiheet[2]).hasMatch())
        << nakyvat.vaiheet[2].toStdString();
    EXPECT_TRUE(QRegularExpression("^Palautan tiedostoja: 1 / \\d+ tiedostoa$").match(nakyvat.vaiheet[3]).hasMatch())
        << nakyvat.vaiheet[3].toStdString();
    EXPECT_EQ(lue(yritys() + "/asetus29.oma"), "a");
}

// A stop while the archive is written leaves no archive and no work file,
// and an earlier archive as it was.
TEST_F(Varmuus, ArkistoinninKeskeytysEiJataPuolikasta)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    kirjoita(yritys() + "/asetus.oma", QByteArray(3 << 20, 'a'));
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    for (const bool aiempi : {false, true}) {
        SCOPED_TRACE(aiempi ? "over an earlier archive" : "a new archive");
        if (aiempi) kirjoita(usb + "/2024.qo_", "aiempi");
        const QStringList ennen = tiedostot(yritys()), usbEnnen = tiedostot(usb);
        int raportteja = 0;
        try {
            KirjoitaTilikausiarkisto(p, usb, 6, [&](qint64, qint64) { return ++raportteja < 2; });
            ADD_FAILURE() << "not stopped";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::Keskeytetty);
        }
        EXPECT_EQ(raportteja, 2);
        EXPECT_EQ(tiedostot(yritys()), ennen);
        EXPECT_EQ(tiedostot(usb), usbEnnen);
        if (aiempi) {
            EXPECT_EQ(lue(usb + "/2024.qo_"), "aiempi");
        }
    }
    // Not stopped, the count rises to the whole.
    qint64 tehty = -1, kaikki = 0;
    KirjoitaTilikausiarkisto(p, usb, 6, [&](qint64 t, qint64 k) {
        EXPECT_GE(t, tehty);
        tehty = t;
        kaikki = k;
        return true;
    });
    EXPECT_EQ(kaikki, 4);
    EXPECT_EQ(tehty, 3);
    QDir().mkpath(kp.polku("purku"));
    EXPECT_NO_THROW(PuraJaTarkista(usb + "/2024.qo_", kp.polku("purku")));
}

// A stop while the archive is unpacked or checked (the steps that offer
// it) restores nothing, says nothing and leaves no work file; the steps
// after the questions do not offer it.
TEST_F(Varmuus, PalautuksenKeskeytysJattaaYrityksenEnnalleen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    QList<std::tuple<QString, QString, QString, double>> rivit;
    for (int i = 0; i < 20; ++i) rivit.append({QStringLiteral("pvk01_tammi"), QStringLiteral("1000"), QStringLiteral("2000"), i + 0.5});
    teeKausi(p, QString(), {"1000", "2000"}, rivit);
    kirjoita(yritys() + "/asetus.oma", "a");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    Tietokanta::Avaa(p)->Suorita("DELETE FROM pvk01_tammi");
    const QStringList ennen = tiedostot(yritys());
    const QByteArray kausiEnnen = lue(p);
    for (const QString& missa : {QStringLiteral("Puran varmuuskopiota"), QStringLiteral("Tarkistan tilikautta")}) {
        SCOPED_TRACE(missa.toStdString());
        QStringList vaiheet;
        SkriptatutVastaukset ui;
        // Stopped at the step's second report, with the work under way.
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys(), {}, [&](const ArkistonVaihe& v, qint64, qint64) {
            vaiheet << v.teksti;
            EXPECT_TRUE(v.pysaytettava) << v.teksti.toStdString();
            return vaiheet.count(missa) < 2;
        }));
        EXPECT_EQ(vaiheet.last(), missa);
        EXPECT_TRUE(ui->Tekstit().isEmpty()) << ui->Tekstit().join('|').toStdString();
        EXPECT_EQ(tiedostot(yritys()), ennen);
        EXPECT_EQ(lue(p), kausiEnnen);
    }
    // Not stopped, the later steps come without a stop and the rows are back.
    QList<ArkistonVaihe> vaiheet;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbNo, "määrittelytiedostot").Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
    EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys(), {}, [&](const ArkistonVaihe& v, qint64, qint64) {
        if (vaiheet.isEmpty() || vaiheet.last().teksti != v.teksti) vaiheet << v;
        return true;
    }));
    ASSERT_EQ(vaiheet.size(), 4);
    EXPECT_TRUE(vaiheet[0].pysaytettava && vaiheet[1].pysaytettava);
    EXPECT_FALSE(vaiheet[2].pysaytettava || vaiheet[3].pysaytettava);
    EXPECT_EQ(rivimaara(p, "pvk01_tammi"), 20);
}

// A settings file goes back under the name the company folder gives it,
// found without regard to case, so no second file of another case appears
// beside it; the archive keeps each name as the folder has it, and an
// archive holding names in lower case is restored the same way.
TEST_F(Varmuus, AsetusPalautuuKansionNimelle)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    kirjoita(yritys() + "/SQL0GridSarat.oma", "arkistoitu");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString oma = KirjoitaTilikausiarkisto(p, usb).polku;
    QStringList nimet;
    for (const auto& [n, b] : purettu(oma)) nimet << n;
    EXPECT_TRUE(nimet.contains("SQL0GridSarat.oma")) << nimet.join(',').toStdString();
    // The same archive as an earlier version wrote it, names in lower case.
    const QString pienin = usb + "/pienin.qo_";
    {
        Zip z(pienin);
        for (auto [n, b] : purettu(oma)) {
            if (n == kArkistonTarkistus) b.replace("  SQL0GridSarat.oma", "  sql0gridsarat.oma");
            z.lisaa(n == "SQL0GridSarat.oma" ? QStringLiteral("sql0gridsarat.oma") : n, b);
        }
    }
    const struct {
        const char* nimi;
        QString arkisto;
        const char* kansiossa;  // the folder's file before, "" when none
        const char* odotus;     // the one settings file after
    } tapaukset[] = {
        {"oma arkisto", oma, "SQL0GridSarat.oma", "SQL0GridSarat.oma"},
        {"pienin kirjaimin", pienin, "SQL0GridSarat.oma", "SQL0GridSarat.oma"},
        {"oma arkisto uuteen", oma, "", "SQL0GridSarat.oma"},
        {"pienin kirjaimin uuteen", pienin, "", "sql0gridsarat.oma"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString kohde = kp.polku("KOHDE");
        QDir(kohde).removeRecursively();
        QDir().mkpath(kohde);
        if (*t.kansiossa) kirjoita(kohde + "/" + t.kansiossa, "muutettu");
        {
            SkriptatutVastaukset ui;
            ui->Vastaa(vbYes, "määrittelytiedostot");
            EXPECT_TRUE(PalautaVarmuusTilikausi(t.arkisto, kohde));
        }
        EXPECT_EQ(QDir(kohde).entryList({"*.oma"}, QDir::Files), QStringList{t.odotus});
        EXPECT_EQ(lue(kohde + "/" + t.odotus), "arkistoitu");
    }
}

// The lock file serves every period of the company: a restore of one
// period takes the archive's locks of that period alone and leaves every
// other period's as they are; a restore that leaves the period on disk
// changes no lock. The question names the company's settings the archive's
// would replace.
TEST_F(Varmuus, PalautusEiMuutaMuidenKausienLukituksia)
{
    kp.suljeDb();
    const QString p = yritys() + "/2026.qop";
    teeKausi(p, QString(), {"1000"});
    kirjoita(yritys() + "/lukitus.oma", "2026.qop12 = lukittu\r\n2025.qop12 = avattu\r\n");
    kirjoita(yritys() + "/tpvert.oma", "vanha");
    kirjoita(yritys() + "/muu.oma", "sama");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    // After the backup: December unlocked, a late month and the next year locked.
    const QByteArray myohemmin = "2026.qop12 = avattu\r\n2027.qop1 = lukittu\r\n2026.qop13 = lukittu\r\n2025.qop12 = lukittu\r\n";
    const struct {
        const char* nimi;
        int kausi;  // the answer to restoring over the period on disk
        QByteArray odotus;
    } tapaukset[] = {
        {"kausi palautetaan", vbYes, "2027.qop1 = lukittu\r\n2025.qop12 = lukittu\r\n2026.qop12 = lukittu\r\n"},
        {"kausi jää", vbNo, myohemmin},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kirjoita(yritys() + "/lukitus.oma", myohemmin);
        kirjoita(yritys() + "/tpvert.oma", "uusi");
        {
            SkriptatutVastaukset ui;
            ui->Vastaa(vbYes, "määrittelytiedostot").Vastaa(t.kausi, "Palautanko varmuuskopion sen päälle");
            EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys()));
            const QString kysymys = ui->Naytetyt().first().teksti;
            EXPECT_TRUE(kysymys.contains("korvataan varmuuskopion tiedostoilla:\ntpvert.oma")) << kysymys.toStdString();
            EXPECT_FALSE(kysymys.contains("muu.oma")) << kysymys.toStdString();
            EXPECT_TRUE(kysymys.contains("vain tämän tilikauden 2026.qop osalta")) << kysymys.toStdString();
        }
        EXPECT_EQ(lue(yritys() + "/lukitus.oma"), t.odotus);
        EXPECT_EQ(lue(yritys() + "/tpvert.oma"), "vanha");
    }
}

TEST_F(Varmuus, ViallisetArkistotHylataanMitaanKirjoittamatta)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    kirjoita(yritys() + "/muu.oma", "m");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const auto hyva = purettu(KirjoitaTilikausiarkisto(p, usb).polku);

    auto kopioi = [&](const QString& nimi, const std::function<void(Zip&, const QString&, const QByteArray&)>& f) {
        const QString polku = usb + "/" + nimi;
        Zip z(polku);
        for (const auto& [n, b] : hyva) f(z, n, b);
        return polku;
    };
    const struct {
        const char* nimi;
        std::function<void(Zip&, const QString&, const QByteArray&)> f;
        const char* syy;
    } tapaukset[] = {
        {"kaannetty.qo_", [](Zip& z, const QString& n, QByteArray b) {
             if (n == "2024.qop") b[200] = char(b[200] ^ 1);
             z.lisaa(n, b);
         }, "tarkistussumma"},
        {"puuttuu.qo_", [](Zip& z, const QString& n, const QByteArray& b) {
             if (n == "muu.oma") return;
             z.lisaa(n, b);
         }, "puuttuu"},
        {"polku.qo_", [](Zip& z, const QString& n, const QByteArray& b) {
             if (n == kArkistonTarkistus) z.lisaa("../x.oma", "x");
             z.lisaa(n, b);
         }, "ei ole sallittu"},
        {"linkki.qo_", [](Zip& z, const QString& n, const QByteArray& b) {
             if (n == kArkistonTarkistus) z.lisaa("linkki.oma", QByteArray(), AE_IFLNK, "/etc/passwd");
             z.lisaa(n, b);
         }, "tavallinen"},
        {"ilman.qo_", [](Zip& z, const QString& n, const QByteArray& b) {
             if (n != kArkistonTarkistus) z.lisaa(n, b);
         }, "puuttuu"},
        // A name the disk holds, but not with what the restore adds to it.
        {"pitka.qo_", [](Zip& z, const QString& n, const QByteArray& b) {
             if (n == kArkistonTarkistus) z.lisaa(QString(250, QLatin1Char('a')) + ".oma", "x");
             z.lisaa(n, b);
         }, "tiedoston nimi on liian pitkä (254 merkkiä): aaaa"},
    };
    const QString kohde = kp.polku("KOHDE");
    QDir().mkpath(kohde);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString arkisto = kopioi(t.nimi, t.f);
        EXPECT_THROW(PuraJaTarkista(arkisto, kohde), Virhe);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, t.syy);
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, kohde));
        EXPECT_TRUE(tiedostot(kohde).isEmpty()) << tiedostot(kohde).join(',').toStdString();
    }
}

// An archive damaged after it was made (a byte changed on the stick, a copy
// cut short), or one whose period is no sound database, is refused before
// anything of the company is touched: the period there stays byte for byte.
// Each entry must unpack to the CRC-32 the archive states for it, also when
// its manifest agrees with the damaged bytes.
TEST_F(Varmuus, VahingoittunutArkistoHylataanJaKausiJaaEnnalleen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000", "2000"}, {{"pvk01", "1000", "2000", 12.5}});
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString hyva = KirjoitaTilikausiarkisto(p, usb).polku;
    const auto sisalto = purettu(hyva);
    ASSERT_EQ(sisalto.first().first, "2024.qop");
    const QByteArray kanta = sisalto.first().second;
    // The period has changed since: a refused restore must keep this.
    Tietokanta::Avaa(p)->Suorita("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('3000', 'Uusi')");
    const QByteArray ennen = lue(p);
    const QStringList kansiossa = tiedostot(yritys());

    // Where the first entry's bytes begin in an archive file.
    const auto ekanAlku = [](const QByteArray& z) {
        return 30 + int(quint8(z[26]) | quint8(z[27]) << 8) + int(quint8(z[28]) | quint8(z[29]) << 8);
    };
    const auto kaannaTavu = [](const QString& polku, qint64 kohta) {
        QByteArray b = lue(polku);
        b[kohta] = char(b[kohta] ^ 0x20);
        kirjoita(polku, b);
    };
    // An archive of the given entries, each as given, the manifest over them.
    const auto arkistoksi = [&](const QString& nimi, const QByteArray& tietokanta, const QByteArray& manifestiin,
                                bool pakkaamatta) {
        const QString polku = usb + "/" + nimi;
        Zip z(polku, pakkaamatta);
        QByteArray manifesti;
        for (const auto& [n, b] : sisalto) {
            if (n == kArkistonTarkistus) continue;
            const bool onKanta = n == "2024.qop";
            z.lisaa(n, onKanta ? tietokanta : b);
            manifesti += QCryptographicHash::hash(onKanta ? manifestiin : b, QCryptographicHash::Sha256).toHex() + "  " +
                         n.toUtf8() + '\n';
        }
        z.lisaa(kArkistonTarkistus, manifesti);
        return polku;
    };
    // A database with a page no table uses: its header counts one page more
    // than its tables hold, which opening it does not notice.
    QByteArray rikki = kanta;
    {
        const auto luku = [&](int kohta) {
            return quint32(quint8(rikki[kohta])) << 24 | quint32(quint8(rikki[kohta + 1])) << 16 |
                   quint32(quint8(rikki[kohta + 2])) << 8 | quint32(quint8(rikki[kohta + 3]));
        };
        ASSERT_EQ(luku(24), luku(92));  // the header's page count is the one in use
        const quint32 sivuja = luku(28) + 1;
        for (int i = 0; i < 4; ++i) rikki[28 + i] = char(sivuja >> (24 - 8 * i));
        rikki.append(QByteArray(int(quint8(kanta[16])) << 8 | quint8(kanta[17]), '\0'));
    }

    const struct {
        const char* nimi;
        std::function<QString()> tee;
        const char* syy;
    } tapaukset[] = {
        {"tavu", [&] {
             const QString a = usb + "/tavu.qo_";
             QFile::copy(hyva, a);
             kaannaTavu(a, ekanAlku(lue(a)) + 40);
             return a;
         }, "ei kelpaa"},
        {"katkaistu", [&] {
             const QString a = usb + "/katkaistu.qo_";
             kirjoita(a, lue(hyva).left(lue(hyva).size() / 2));
             return a;
         }, "ei kelpaa"},
        // The manifest holds the digest of the damaged bytes: only the
        // archive's CRC-32 tells them from the packed ones.
        {"crc", [&] {
             QByteArray muutettu = kanta;
             muutettu[kanta.size() / 2] = char(muutettu[kanta.size() / 2] ^ 0x20);
             const QString a = arkistoksi("crc.qo_", kanta, muutettu, true);
             kaannaTavu(a, ekanAlku(lue(a)) + kanta.size() / 2);
             return a;
         }, "2024.qop on vioittunut"},
        {"eikanta", [&] { return arkistoksi("eikanta.qo_", "ei tietokanta", "ei tietokanta", false); },
         "tilikauden tietokanta on viallinen"},
        {"rikki", [&] { return arkistoksi("rikki.qo_", rikki, rikki, false); }, "is never used"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString arkisto = t.tee();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, t.syy);
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys()));
        EXPECT_EQ(lue(p), ennen);
        EXPECT_EQ(tiedostot(yritys()).join(" ").toStdString(), kansiossa.join(" ").toStdString());
    }
}

TEST_F(Varmuus, PalautusUudemmanPaalleKysyyJaSiirtaaSivuun)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    {
        auto db = Tietokanta::Avaa(p);
        db->Suorita("INSERT INTO Tilikartta (Tilinumero) VALUES ('9999')");
    }
    QFile f(p);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
    f.close();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "muutettu varmuuskopion ottamisen jälkeen");
        PalautaVarmuusTilikausi(arkisto, yritys());
        EXPECT_EQ(ui->Naytetyt().last().tyyli & vbDefaultButton2, vbDefaultButton2);
    }
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 2);
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys()));
    }
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 1);
    const QStringList sivussa = QDir(yritys() + "/korvatut").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sivussa.size(), 1);
    EXPECT_EQ(rivimaara(yritys() + "/korvatut/" + sivussa[0] + "/2024.qop", "Tilikartta"), 2);
    // A period held by another connection is refused.
    auto pito = Tietokanta::Avaa(p);
    pito->Aloita();
    pito->Suorita("INSERT INTO Tilikartta (Tilinumero) VALUES ('1')");
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, "on käytössä");
    EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys()));
    pito->Peru();
}

TEST_F(Varmuus, YritysVarmuuskopiosta)
{
    kp.suljeDb();
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    struct Tapaus {
        QString runko;       // stored frame path
        QString syote;       // typed name, "" when none is asked
        QString syy;         // the question's reason, a fragment
        QString kansio;      // resulting folder
        QString kausi;
        QString arkisto;     // the archive file renamed to this, "" when not
    } tapaukset[] = {
        {"/toinen/kone/VANHA/r.wtr", "", "", "VANHA", "2024.qop", ""},
        {"/toinen/kone/TESTI/r.wtr", "UUSI2", "senniminen kansio", "UUSI2", "2024.qop", ""},  // taken
        {"/toinen/kone/testi/r.wtr", "UUSI3", "senniminen kansio", "UUSI3", "2024.qop", ""},  // taken in another case
        {"/toinen/kone/../r.wtr", "KOLMAS", "'..' ei kelpaa", "KOLMAS", "2024.qop", ""},      // ".." refused, not "taken"
        {"/toinen/kone/./r.wtr", "NELJAS", "'.' ei kelpaa", "NELJAS", "2024.qop", ""},
        // The period keeps the name it has in the archive.
        {"/toinen/kone/NEWCO/r.wtr", "", "", "NEWCO", "Ne26.qop", "newco-list.qo_"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.runko.toStdString());
        QDir(kp.polku("lahde")).removeRecursively();
        QDir().mkpath(kp.polku("lahde"));
        const QString p = kp.polku("lahde/") + t.kausi;
        teeKausi(p, t.runko, {"1000"});
        kirjoita(kp.polku("lahde/r.wtr"), "R");
        kirjoita(kp.polku("lahde/aikleima.oma"), "L");
        QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
        if (!t.arkisto.isEmpty()) {
            ASSERT_TRUE(QFile::rename(arkisto, usb + "/" + t.arkisto));
            arkisto = usb + "/" + t.arkisto;
        }
        SkriptatutVastaukset ui;
        if (!t.syote.isEmpty()) ui->Syota(t.syote, t.syy);
        const QString w = LuoYritysVarmuuskopiostaan(arkisto, kp.juuri());
        EXPECT_EQ(w, kp.juuri() + t.kansio);
        // The new company carries an identity of its own (an archive made
        // before identities were kept has none) and no checked business
        // identity code yet.
        EXPECT_EQ(tiedostot(w), (QStringList{t.kausi, "aikleima.oma", "r.wtr", kYrityksenTunnisteNimi, kYtunnuksenTarkistusNimi}));
        EXPECT_EQ(YtunnuksenTarkistusTila(w, ""), YtunnuksenTarkistus::Tarkistamaton);
        auto db = Tietokanta::Avaa(w + "/" + t.kausi, true);
        EXPECT_EQ(db->Arvo("SELECT Tilirunko FROM OmatTiedot").toString(), w + "/r.wtr");
    }
    EXPECT_TRUE(tiedostot(kp.juuri()).filter("~").isEmpty());
    EXPECT_EQ(ArkistonKansionNimenVirhe("firma.1"), "");
    EXPECT_NE(ArkistonKansionNimenVirhe("yhdeksän9"), "");
    EXPECT_NE(ArkistonKansionNimenVirhe("a/b"), "");
}

namespace {

// At each rename, something already stands at the frame's name in the work
// folder of a company being made: the frame's move there fails.
QString gEsteenJuuri;
bool EsteRungonNimella(Tiedostoaskel askel, qint64)
{
    if (askel == Tiedostoaskel::Nimeys)
        for (const QString& n : QDir(gEsteenJuuri).entryList({"~uusiyritys-*"}, QDir::Dirs | QDir::Hidden))
            QDir().mkpath(gEsteenJuuri + n + "/r.wtr/este");
    return true;
}

}  // namespace

// A company from its backup whose frame cannot be moved into place is not
// made: the failure names the file, and nothing of the company stays.
TEST_F(Varmuus, YritysVarmuuskopiostaSiirronVirheellaEiSynny)
{
    kp.suljeDb();
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    QDir().mkpath(kp.polku("lahde"));
    const QString p = kp.polku("lahde/2024.qop");
    teeKausi(p, "/toinen/kone/VANHA/r.wtr", {"1000"});
    kirjoita(kp.polku("lahde/r.wtr"), "R");
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    gEsteenJuuri = kp.juuri();
    const Tiedostovahti vanha = AsetaTiedostovahti(EsteRungonNimella);
    QString virhe, w;
    {
        SkriptatutVastaukset ui;
        try {
            w = LuoYritysVarmuuskopiostaan(arkisto, kp.juuri());
        } catch (const Virhe& v) {
            virhe = v.viesti;
        }
        if (ui->Naytettiin("r.wtr")) virhe = "r.wtr";
    }
    AsetaTiedostovahti(vanha);
    EXPECT_TRUE(w.isEmpty()) << w.toStdString();
    EXPECT_TRUE(virhe.contains("r.wtr")) << virhe.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kp.juuri() + "VANHA"));
    EXPECT_TRUE(tiedostot(kp.juuri()).filter("~").isEmpty());
}

namespace {

QString tili(const QString& polku, const QString& taulu, const QString& kentta, int rivi)
{
    auto db = Tietokanta::Avaa(polku, true);
    return db->Rivit(QStringLiteral("SELECT ") + kentta + QStringLiteral(" FROM ") + Lainaa(taulu) + QStringLiteral(" ORDER BY rowid"))
        .at(rivi)
        .value(0)
        .toString();
}

}  // namespace

TEST_F(Varmuus, MuunnosOngelmatLokiJaTaulukko)
{
    kp.suljeDb();
    const QString p = yritys() + "/ab03.qop";
    teeKausi(p, QString(), {"1000", "1100", "2000", "3000"},
             {{"pvk01_tammi", "1100", "1000", 10}, {"pvk01_tammi", "2000", "4000", 5}, {"pvk01_tammi", "3000", "****", 1},
              {"pvk01_tammi", "????", "2000", 2}, {"pvk02_helmi", "3000", "1100", 3}, {"pvk02_helmi", "1100", "4000", 1}});
    kirjoita(yritys() + "/ab03qz.qop", "x");
    EXPECT_EQ(MuunnoksenEhdotus(yritys(), "ab03.qop"), yritys() + "/ab03qz1.qop");
    const QString csv = kp.polku("muunto.csv");
    kirjoita(csv, "1000;\r\n1100; 1101 ;x;y\r\n\r\n2000;2001\r\n");
    MuunnosAsetukset a{p, yritys() + "/ab03qz1.qop", csv, kp.polku("ei.tka"), false};
    EXPECT_EQ(TarkistaMuunnos(a).teksti, "");
    const MuunnosTulos t = MuunnaTilinumerot(a, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)));
    const QStringList loki = t.loki.split("\r\n");
    ASSERT_EQ(loki.size(), 17);
    EXPECT_EQ(loki[0], "Muunnetaan tilikausitietokannan tilinumerot");
    EXPECT_EQ(loki[7], "Aloitushetki 4.3.2025 05:06:07");
    EXPECT_EQ(loki.mid(9, 5), (QStringList{
                                  "  ** 1000 tili on tilikartassa, mutta sille ei ole QZ tiliä",
                                  "  ** 3000 tili on tilikartassa, mutta sille ei ole QZ tiliä",
                                  "** 1000 on ainakin päiväkirjassa tammi, mutta sille ei ole QZ tiliä",
                                  "** 4000 on ainakin päiväkirjassa tammi, mutta sille ei ole QZ tiliä",
                                  "** 3000 on ainakin päiväkirjassa tammi, mutta sille ei ole QZ tiliä",
                              }));
    EXPECT_EQ(loki[15], "TARKISTA PUUTTUVAT QZ TILIT");
    EXPECT_EQ(MuunnosLokinNimi(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7))), "~muunnosloki-20250403-050607.txt");
    // The chart and the rows, in the copy only.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tili(t.valiaikainen.Polku(), "Tilikartta", "Tilinumero", i), (QStringList{"1000", "1101", "2001", "3000"})[i]);
    EXPECT_EQ(tili(p, "Tilikartta", "Tilinumero", 1), "1100");
    const char* odotus[][2] = {{"1101", "1000"}, {"2001", "4000"}, {"3000", "****"}, {"????", "2001"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tili(t.valiaikainen.Polku(), "pvk01_tammi", "Debet", i), odotus[i][0]);
        EXPECT_EQ(tili(t.valiaikainen.Polku(), "pvk01_tammi", "Kredit", i), odotus[i][1]);
    }
    EXPECT_EQ(tili(t.valiaikainen.Polku(), "pvk02_helmi", "Kredit", 0), "1101");
    // Balances rebuilt on the copy: 1101 has 10 + 1 debit in two months and 3 credit.
    {
        auto db = Tietokanta::Avaa(t.valiaikainen.Polku(), true);
        const auto r = db->Rivit("SELECT \"01_debet\", \"02_debet\", \"02_kredit\" FROM Tilikartta WHERE Tilinumero = '1101'");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 10);
        EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 1);
        EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 3);
    }
    LisaaMuunnostaulukkoon(csv, t.lisatyt);
    EXPECT_EQ(lue(csv), "1000;\r\n1100; 1101 ;x;y\r\n\r\n2000;2001\r\n1000;\r\n3000;????\r\n4000;????\r\n");
}

TEST_F(Varmuus, MuunnosVaihtoRistiriitaJaMallikartta)
{
    kp.suljeDb();
    const QString p = yritys() + "/ab.qop";
    teeKausi(p, QString(), {"1000", "2000"}, {{"pvk01_tammi", "1000", "2000", 7}});
    const QString csv = kp.polku("vaihto.csv");
    kirjoita(csv, "1000;2000\n2000;1000\n");
    MuunnosAsetukset a{p, yritys() + "/abqz.qop", csv, QString(), false};
    const MuunnosTulos t = MuunnaTilinumerot(a);
    EXPECT_TRUE(t.ongelmat.isEmpty());
    EXPECT_TRUE(t.loki.endsWith("OK, kaikki tilinumerot vaihdettu\r\n"));
    EXPECT_EQ(tili(t.valiaikainen.Polku(), "Tilikartta", "Tilinumero", 0), "2000");
    EXPECT_EQ(tili(t.valiaikainen.Polku(), "pvk01_tammi", "Debet", 0), "2000");
    EXPECT_EQ(tili(t.valiaikainen.Polku(), "pvk01_tammi", "Kredit", 0), "1000");

    kirjoita(csv, "1000;3000\n2000;3000\n");
    const QStringList ennen = tiedostot(yritys());
    try {
        MuunnaTilinumerot(a);
        ADD_FAILURE() << "ristiriita hyväksyttiin";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains("1000, 2000 -> 3000")) << v.viesti.toStdString();
    }
    EXPECT_EQ(tiedostot(yritys()), ennen);

    const QString tka = kp.polku("qz.tka");
    kirjoita(tka, "x\r\n3000\r\nKassa\r\n\r\n3100\r\nPankki\r\nA24\r\n");
    kirjoita(csv, "1000;3000\n2000;3100\n");
    a.tka = tka;
    a.uusiMallitilikartta = true;
    EXPECT_EQ(TarkistaMuunnos(a).kentta, -1);
    const MuunnosTulos m = MuunnaTilinumerot(a);
    auto db = Tietokanta::Avaa(m.valiaikainen.Polku(), true);
    const auto r = db->Rivit("SELECT Tilinumero, Tilinnimi, ALVtunnus, Tilinavausdebet FROM Tilikartta ORDER BY rowid");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toString(), "3000");
    EXPECT_EQ(r[1][1].toString(), "Pankki");
    EXPECT_EQ(r[1][2].toString(), "A24");
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 0);
    a.tka = kp.polku("puuttuu.tka");
    EXPECT_EQ(TarkistaMuunnos(a).kentta, 3);
}

TEST_F(Varmuus, MuunnoksenLokiKysymysJaTaulukko)
{
    kp.suljeDb();
    const QString p = yritys() + "/ab.qop";
    teeKausi(p, QString(), {"1000", "2000"}, {{"pvk01_tammi", "1000", "2000", 7}});
    const QString csv = kp.polku("m.csv");
    kirjoita(csv, "1000;1001\n");
    const MuunnosAsetukset a{p, yritys() + "/abqz.qop", csv, QString(), false};
    JarjestelmanTallennin tallennin;
    AsetaJarjestelmanTallennin(&tallennin);
    {
        // No discards the copy; the log stays and the table gets its line.
        MuunnosTulos t = MuunnaTilinumerot(a);
        const QString kopio = t.valiaikainen.Polku();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, "Säilytetäänkö muunnettu aineisto silti?");
        EXPECT_FALSE(ViimeisteleMuunnos(t, a, true, yritys() + "/loki.txt"));
        EXPECT_FALSE(QFileInfo::exists(a.kohde));
        EXPECT_FALSE(QFileInfo::exists(kopio));
        EXPECT_EQ(QString::fromUtf8(lue(yritys() + "/loki.txt")), t.loki);
        EXPECT_EQ(lue(csv), "1000;1001\n2000;????\r\n");
    }
    {
        // Yes keeps it under its name.
        MuunnosTulos t = MuunnaTilinumerot(a);
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Säilytetäänkö");
        EXPECT_TRUE(ViimeisteleMuunnos(t, a, false, yritys() + "/loki.txt"));
        EXPECT_EQ(tili(a.kohde, "pvk01_tammi", "Debet", 0), "1001");
    }
    AsetaJarjestelmanTallennin(nullptr);
    ASSERT_FALSE(tallennin.kutsut.isEmpty());
    EXPECT_TRUE(tallennin.kutsut[0].avaus);
}

TEST_F(Varmuus, PalautusKieltaytyyKunToinenOhjelmaPitaaKauttaAuki)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    Tietokanta::Avaa(p)->Suorita("INSERT INTO Tilikartta (Tilinumero) VALUES ('9999')");
    {
        // An idle session of another running copy: no engine lock is held.
        ToinenProsessi toinen([&] { new Kirjanpitoistunto(p); });
        ASSERT_TRUE(toinen.ok());
        EXPECT_FALSE(Tietokanta::Varattu(p));
        EXPECT_TRUE(OnkoTilikausiKaytossa(p));
        {
            SkriptatutVastaukset ui;
            ui->Vastaa(vbOK, "on käytössä");
            EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys()));
            EXPECT_TRUE(ui->Naytetyt().last().teksti.contains(p));
        }
        EXPECT_EQ(rivimaara(p, "Tilikartta"), 2);
        try {
            VaraaTilikausi(p);
            ADD_FAILURE() << "varattu kausi annettiin";
        } catch (const Virhe& v) {
            EXPECT_EQ(v.numero, virhe::TiedostoKaytossa);
            EXPECT_TRUE(v.viesti.contains(p));
        }
    }
    // Closed there: the restore goes ahead, the old file kept aside.
    EXPECT_FALSE(OnkoTilikausiKaytossa(p));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys()));
    }
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 1);
    // While a routine holds the period, no session opens it.
    {
        auto varaus = VaraaTilikausi(p);
        EXPECT_THROW((void)Kirjanpitoistunto(p), Virhe);
    }
    EXPECT_NO_THROW((void)Kirjanpitoistunto(p));
}

TEST_F(Varmuus, KorvausPitaaPolussaVanhanTaiUudenJaSailyttaaVanhan)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    const QString uusi = yritys() + "/~uusi.tmp";
    teeKausi(uusi, QString(), {"1000", "2000", "3000"});
    // A failing rename (the new file missing) leaves the old file in place.
    EXPECT_THROW(KorvaaTiedosto(yritys() + "/~puuttuu.tmp", p), Virhe);
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 1);
    const QString vanha = KorvaaTiedosto(uusi, p);
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 3);
    EXPECT_EQ(rivimaara(vanha, "Tilikartta"), 1);
    EXPECT_TRUE(vanha.startsWith(yritys() + "/korvatut/"));
    EXPECT_FALSE(QFileInfo::exists(uusi));
}

// A killed run leaves its temporaries; the next run of the same routine
// removes those that no running copy owns and keeps those that one does.
// An exit copy killed while it made the month's copy leaves its work
// folder in that month; the exits of later months clear it.
// A month's copy killed part way leaves its work folder, a day's copy the
// temporary of the file it was copying in its place: the next exits clear
// them, in another month's or another day's folder too.
TEST_F(Varmuus, TapetunKuukausikopionTyokansioSiivotaanMyohemmin)
{
    kp.suljeDb();
    kirjoita(yritys() + "/muistio.txt", QByteArray(200000, 'm'));
    const QString juuriNimi = QFileInfo(kp.juuri().chopped(1)).fileName();
    const struct {
        const char* nimi;
        bool kuukausiEnsin;  // the month's copy is made before the killed run, which is then the day's
        QString jaanne;      // where the killed run's leftover lies, under the backup folder
    } tapaukset[] = {
        {"kuukausi", false, "/202503/" + juuriNimi + "/~TESTI-kesken-"},
        {"päivä", true, "/31/" + juuriNimi + "/TESTI/~"},
    };
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        const QString varmuus = kp.polku(QStringLiteral("varmuus-") + QString::fromUtf8(c.nimi));
        if (c.kuukausiEnsin) {
            ASSERT_TRUE(TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 1)).tehty);
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            taysilevy::Asenna();
            taysilevy::TapaOperaatiossa(4);
            TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 31));
            ::_exit(0);
        }
        int tila = 0;
        while (::waitpid(pid, &tila, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(tila));
        const auto kesken = [&] {
            QStringList l;
            for (QDirIterator it(varmuus, {"~*"}, QDir::Dirs | QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
                l << it.next();
            return l;
        };
        ASSERT_FALSE(kesken().isEmpty());
        EXPECT_TRUE(kesken().first().startsWith(varmuus + c.jaanne)) << kesken().join(' ').toStdString();
        // April's month copy, then a day's copy of April.
        for (const QDate& paiva : {QDate(2025, 4, 1), QDate(2025, 4, 2)}) {
            const AutomaattinenTulos t = TeeAutomaattinenVarmuuskopio(true, varmuus, paiva);
            EXPECT_TRUE(t.tehty);
            EXPECT_TRUE(kesken().isEmpty()) << kesken().join(' ').toStdString();
        }
    }
}

TEST_F(Varmuus, SeuraavaAjoSiivoaaTapettujenAjojenJaanteet)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    const QString usb = kp.polku("usb");
    const QString kopiot = kp.polku("kopiot");
    QDir().mkpath(usb);
    QDir().mkpath(kopiot);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    const struct {
        const char* nimi;
        QString kansio;
        QStringList jaanteet;  // "/" at the end: a folder
        std::function<void()> ajo;
    } tapaukset[] = {
        {"kopio", kopiot, {"~kopio-1a.tmp", "~kopio-1a.tmp-journal", "~kopio-2b.tmp-journal"},
         [&] { Tietokanta::Avaa(p, true)->KopioiTiedostoon(kopiot + "/2024.qop"); }},
        {"arkisto", usb, {"~2024.qo_-3c.tmp"}, [&] { KirjoitaTilikausiarkisto(p, usb); }},
        {"arkiston kansio", yritys(), {"~arkisto-Ab12Cd/"}, [&] { KirjoitaTilikausiarkisto(p, usb); }},
        {"purku", yritys(), {"~purku-Xy34Zw/"},
         [&] {
             SkriptatutVastaukset ui;
             ui->Vastaa(vbNo, "Palautanko varmuuskopion sen päälle");
             PalautaVarmuusTilikausi(arkisto, yritys());
         }},
        {"tilikauden luonti", yritys(),
         {"~uusikausi-5e.tmp", "~uusikausi-5e.tmp-journal", "~~uusikausi-6f.tmp.7a.tmp", "~~uusikausi-6f.tmp.7a.tmp-journal",
          "~runko.wtr.8b.tmp"},
         [&] { UusiTilikausiValiaikaisena(yritys()); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const auto tee = [&](const QString& nimi) {
            const QString polku = t.kansio + "/" + nimi;
            if (polku.endsWith('/')) {
                QDir().mkpath(polku);
                kirjoita(polku + "2024.qop", "osa");
            } else {
                kirjoita(polku, "jaanne");
            }
            return polku.endsWith('/') ? polku.chopped(1) : polku;
        };
        QStringList jaanteet;
        for (const QString& n : t.jaanteet) jaanteet << tee(n);
        // The same kind of temporary, owned by a copy still running.
        const QString omistettu = tee(QString(t.jaanteet.first()).replace(QRegularExpression("[0-9]"), "9"));
        ToinenProsessi toinen([&] {
            if (!OmistaValiaikainen(omistettu)) throw 1;
        });
        ASSERT_TRUE(toinen.ok());
        t.ajo();
        for (const QString& j : jaanteet) EXPECT_FALSE(QFileInfo::exists(j)) << j.toStdString();
        EXPECT_TRUE(QFileInfo::exists(omistettu));
        toinen.Lopeta();
        t.ajo();
        EXPECT_FALSE(QFileInfo::exists(omistettu));
        // Nothing of the routine's own is left either.
        for (const QString& n : tiedostot(t.kansio))
            EXPECT_FALSE(n.startsWith('~')) << n.toStdString();
    }
}

TEST_F(Varmuus, ArkistonKootTarkistetaanEnnenPurkua)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000", "2000"});
    {
        // Four megabytes that pack to a few kilobytes.
        auto db = Tietokanta::Avaa(p);
        db->Suorita("CREATE TABLE Tayte (x)");
        db->Suorita("INSERT INTO Tayte VALUES (zeroblob(4000000))");
    }
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    ASSERT_LT(QFileInfo(arkisto).size(), 200000);
    const QString kohde = kp.polku("KOHDE");
    QDir().mkpath(kohde);
    const auto virheteksti = [&](const QString& a, qint64 vapaa) {
        try {
            PuraJaTarkista(a, kohde, vapaa);
        } catch (const Virhe& v) {
            return v.viesti;
        }
        return QString();
    };
    // Stated sizes past the free space: refused before unpacking.
    // A full disk is said as such: the archive itself is sound.
    EXPECT_TRUE(virheteksti(arkisto, 100).contains("vapaana")) << virheteksti(arkisto, 100).toStdString();
    EXPECT_FALSE(virheteksti(arkisto, 100).contains("ei kelpaa")) << virheteksti(arkisto, 100).toStdString();
    EXPECT_TRUE(tiedostot(kohde).isEmpty());

    // The database entry states a hundredth of what it unpacks to: stopped at once.
    QByteArray z = lue(arkisto);
    const qint64 koko = QFileInfo(p).size();
    int muutettu = 0;
    // The size in the local header (offset 22) and the central directory (24).
    for (const auto& [tunnus, kohta] : {std::pair{QByteArray("PK\x03\x04", 4), 22}, std::pair{QByteArray("PK\x01\x02", 4), 24}})
        for (qsizetype i = z.indexOf(tunnus); i >= 0; i = z.indexOf(tunnus, i + 4)) {
            const int nimi = tunnus[2] == 3 ? 30 : 46;
            const int pituus = uchar(z[i + kohta + 4]) | uchar(z[i + kohta + 5]) << 8;
            if (z.mid(i + nimi, pituus) != "2024.qop") continue;
            const quint32 pieni = quint32(koko / 100);
            for (int b = 0; b < 4; ++b) z[i + kohta + b] = char((pieni >> (8 * b)) & 0xff);
            ++muutettu;
        }
    ASSERT_EQ(muutettu, 2);
    const QString valehteleva = usb + "/valehtelee.qo_";
    kirjoita(valehteleva, z);
    const QString teksti = virheteksti(valehteleva, -1);
    EXPECT_TRUE(teksti.contains("2024.qop")) << teksti.toStdString();
    EXPECT_TRUE(tiedostot(kohde).isEmpty());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, "ei kelpaa");
        EXPECT_FALSE(PalautaVarmuusTilikausi(valehteleva, kohde));
    }
    EXPECT_TRUE(tiedostot(kohde).isEmpty());
    EXPECT_NO_THROW(PuraJaTarkista(arkisto, kohde));
}

namespace {
qint64 gPurettujaTavuja = 0;
}  // namespace

// An archive bomb: a period entry of zeros with a correct manifest packs a
// thousandfold. Refused before a byte of it is unpacked, by the ratio to the
// archive's size and by the ceiling of a period; a real archive passes.
TEST_F(Varmuus, ArkistopommiHylataanEnnenPurkua)
{
    kp.suljeDb();
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QByteArray nollat(8 << 20, '\0');
    const QString pommi = usb + "/2024.qo_";
    {
        Zip z(pommi);
        z.lisaa("2024.qop", nollat);
        z.lisaa(kArkistonTarkistus,
                QCryptographicHash::hash(nollat, QCryptographicHash::Sha256).toHex() + "  2024.qop\n");
    }
    ASSERT_LT(QFileInfo(pommi).size(), 100000);
    const QString p = yritys() + "/2025.qop";
    teeKausi(p, QString(), {"1000"});
    const QString oikea = KirjoitaTilikausiarkisto(p, usb).polku;

    const QString kohde = kp.polku("KOHDE");
    QDir().mkpath(kohde);
    const auto virheteksti = [&](const QString& a, const ArkistonRajat& rajat) {
        gPurettujaTavuja = 0;
        const Tiedostovahti vanha = AsetaTiedostovahti([](Tiedostoaskel askel, qint64 tavua) {
            if (askel == Tiedostoaskel::Kirjoitus) gPurettujaTavuja += tavua;
            return true;
        });
        QString teksti;
        try {
            PuraJaTarkista(a, kohde, -1, rajat);
        } catch (const Virhe& v) {
            teksti = v.viesti;
        }
        AsetaTiedostovahti(vanha);
        return teksti;
    };
    const struct {
        const char* nimi;
        ArkistonRajat rajat;
        const char* syy;
    } tapaukset[] = {
        {"suhde", {4LL << 30, 100, 1 << 20}, "moninkertaiseksi"},
        {"katto", {4 << 20, 1000000, 1 << 20}, "liian suuri"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString teksti = virheteksti(pommi, t.rajat);
        EXPECT_TRUE(teksti.contains("2024.qop") && teksti.contains(t.syy)) << teksti.toStdString();
        EXPECT_EQ(gPurettujaTavuja, 0);
        EXPECT_TRUE(tiedostot(kohde).isEmpty());
        // A real archive keeps within the same limits.
        EXPECT_EQ(virheteksti(oikea, t.rajat), QString());
    }
    // The restore says so and writes nothing.
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, "moninkertaiseksi");
        EXPECT_FALSE(PalautaVarmuusTilikausi(pommi, kohde, {4LL << 30, 100, 1 << 20}));
    }
    EXPECT_TRUE(tiedostot(kohde).isEmpty());
}

// Backups hold the books: what a backup, the automatic copy on leaving and an
// archive make is private to its owner, whatever the file mode mask, and so
// is a copy written over an older readable one.
TEST_F(Varmuus, VarmuuskopiotOvatVainOmistajanLuettavissa)
{
    kp.suljeDb();
    kirjoita(yritys() + "/ali/tila.oma", "1");
    kirjoita(yritys() + "/perus.oma", "p");
    const mode_t vanha = ::umask(022);
    const QString pohja = kp.polku("varmuus");
    // An earlier copy left readable by others.
    const QString vanhaKopio = pohja + "/suoraan/" + QFileInfo(yritys()).fileName();
    kirjoita(vanhaKopio + "/perus.oma", "vanha");
    ::chmod(QFile::encodeName(vanhaKopio).constData(), 0755);
    ::chmod(QFile::encodeName(vanhaKopio + "/perus.oma").constData(), 0644);

    KopioiHakemistoon(VarmuusKohde::TamaYritys, pohja + "/20250301/data/TESTI", kp.juuri(), yritys(), QString());
    KopioiHakemistoon(VarmuusKohde::TamaYritys, vanhaKopio, kp.juuri(), yritys(), QString());
    const auto automaattinen = TeeAutomaattinenVarmuuskopio(true, pohja + "/auto", QDate(2025, 3, 1));
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(kp.tietokantaPolku(), usb).polku;
    ::umask(vanha);

    const auto tila = [](const QString& polku) {
        struct stat s {};
        ::lstat(QFile::encodeName(polku).constData(), &s);
        return s.st_mode & 0777;
    };
    QStringList tarkistetut;
    for (const QString& juuri : {pohja + "/20250301", vanhaKopio, pohja + "/auto"}) {
        SCOPED_TRACE(juuri.toStdString());
        EXPECT_EQ(tila(juuri), 0700u);
        QDirIterator it(juuri, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            tarkistetut << p;
            EXPECT_EQ(tila(p), QFileInfo(p).isDir() ? 0700u : 0600u) << p.toStdString();
        }
    }
    EXPECT_TRUE(tarkistetut.contains(automaattinen.kohde + "/kausi2026.qop"));
    EXPECT_TRUE(tarkistetut.contains(vanhaKopio + "/perus.oma"));
    EXPECT_TRUE(tarkistetut.contains(pohja + "/20250301/data/TESTI/ali/tila.oma"));
    EXPECT_EQ(lue(vanhaKopio + "/perus.oma"), "p");
    EXPECT_EQ(tila(arkisto), 0600u);
    // The entries of the archive unpack private as well.
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    ASSERT_EQ(archive_read_open_filename(a, QFile::encodeName(arkisto).constData(), 65536), ARCHIVE_OK);
    archive_entry* e;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) EXPECT_EQ(archive_entry_perm(e), 0600u);
    archive_read_free(a);

    // A frame copied for a new period takes its mode by the same rule: as
    // the engine makes a period, and private where the copy is made private.
    kirjoita(yritys() + "/malli.wtr", "runko");
    const mode_t ennen = ::umask(022);
    for (const bool yksityinen : {false, true}) {
        std::optional<YksityinenLuonti> suoja;
        if (yksityinen) suoja.emplace();
        const QString kohde = yritys() + (yksityinen ? "/yksityinen.wtr" : "/tavallinen.wtr");
        OtaKopioKayttoon(KopioiValiaikaiseksi(yritys() + "/malli.wtr", kohde), kohde);
        EXPECT_EQ(tila(kohde), yksityinen ? 0600u : 0644u);
    }
    ::umask(ennen);
}

// Replaced files are kept, a bounded number of each (the last five unless
// the program setting says otherwise, oldest gone first); the restore says
// where the copy went; no backup copies the kept copies; restoring the same
// archive again does not call the untouched period changed.
TEST_F(Varmuus, KorvatutRajataanJaJatetaanVarmuuskopioista)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    const auto kopiot = [&] {
        QStringList l;
        for (QDirIterator it(KorvatutKansio(yritys()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        return l;
    };
    const auto palauta = [&] {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        EXPECT_TRUE(PalautaVarmuusTilikausi(arkisto, yritys()));
        EXPECT_FALSE(ui->Naytettiin("muutettu"));
        return ui->Naytetyt().last().teksti;
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const QString viesti = palauta();
        EXPECT_TRUE(viesti.contains("palautettiin")) << viesti.toStdString();
        // The closing message names the kept copy, which holds the old period.
        const QStringList l = kopiot();
        bool nimetty = false;
        for (const QString& k : l) nimetty = nimetty || viesti.contains(k);
        EXPECT_TRUE(nimetty) << viesti.toStdString();
    }
    QStringList l = kopiot();
    EXPECT_EQ(l.size(), kKorvattujaKopioitaOletus) << l.join(' ').toStdString();
    for (const QString& k : l) EXPECT_EQ(rivimaara(k, "Tilikartta"), 1) << k.toStdString();
    kirjoita(fe_apppath() + "/velmo.oma", "KorvattujaKopioita = 2\r\n");
    palauta();
    EXPECT_EQ(kopiot().size(), 2);
    QFile::remove(fe_apppath() + "/velmo.oma");

    // The company folder, all companies and the automatic copy: no kept
    // copies, and no empty use lock a session left beside its period; a file
    // of the user's that only ends alike goes along.
    const auto lukko = Kayttolukko::Ota(p, Kayttolukko::Laji::Jaettu);
    kirjoita(yritys() + "/muistio-lukko", "oma");
    const auto korvattuja = [](const QString& kansio) {
        int n = 0;
        for (QDirIterator it(kansio, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            const QString e = it.next();
            n += e.contains("/korvatut") || e.endsWith(".qop-lukko");
        }
        return n;
    };
    KopiointiTulos t;
    se_LuoHaketKopTstot(yritys(), kp.polku("varmuus/yritys"), QString(), QString(), QString(), t);
    se_LuoHaketKopTstot(kp.juuri(), kp.polku("ulkona/kaikki"), QString(), QString(), QString(), t);
    const AutomaattinenTulos a = TeeAutomaattinenVarmuuskopio(true, kp.polku("auto"));
    for (const QString& k : {kp.polku("varmuus/yritys"), kp.polku("ulkona/kaikki"), a.kohde}) {
        SCOPED_TRACE(k.toStdString());
        EXPECT_TRUE(QFileInfo::exists(k + "/2024.qop") || QFileInfo::exists(k + "/" + QFileInfo(yritys()).fileName() + "/2024.qop"));
        EXPECT_EQ(korvattuja(k), 0);
        EXPECT_TRUE(QFileInfo::exists(k + "/muistio-lukko") || QFileInfo::exists(k + "/" + QFileInfo(yritys()).fileName() + "/muistio-lukko"));
    }
    EXPECT_TRUE(t.kopioimattomat.isEmpty());
}

// The printouts' screen files and work databases stay out of every backup,
// however large: each is made anew by its next run. A file of the user's
// with a name alike goes along.
TEST_F(Varmuus, TulosteidenTyotiedostotJaavatVarmuuskopioista)
{
    kp.suljeDb();
    teeKausi(yritys() + "/2024.qop", QString(), {"1000"});
    const QStringList tyotiedostot{"ruutu.tmp",       "~ruutu.tmp",       "~tilipvk.tmp",    "~tapruu.tmp",
                                   "~ALVNTAR.TMP",    "~haku-3fa9.tmp",   "ruutu-5b.tmp",    "~leikep-1a.txt",
                                   "~viennit-c2.txt", "~tptuloste-7.rtf", "~ALV10tilit-e.txt"};
    const QStringList omat{"ruutu.tmp.txt", "muistio~.tmp", "oma.tmp"};
    for (const QString& n : tyotiedostot + omat) kirjoita(yritys() + "/" + n, "x");
    kirjoita(fe_apppath() + "/~debug.tmp", "jälki");
    KopiointiTulos t;
    se_LuoHaketKopTstot(yritys(), kp.polku("varmuus/yritys"), QString(), QString(), QString(), t);
    se_LuoHaketKopTstot(kp.juuri(), kp.polku("ulkona/kaikki"), QString(), QString(), QString(), t);
    const AutomaattinenTulos a = TeeAutomaattinenVarmuuskopio(true, kp.polku("auto"));
    const QString nimi = QFileInfo(yritys()).fileName();
    for (QString k : {kp.polku("varmuus/yritys"), kp.polku("ulkona/kaikki"), a.kohde}) {
        SCOPED_TRACE(k.toStdString());
        if (!QFileInfo::exists(k + "/2024.qop")) k += "/" + nimi;
        EXPECT_TRUE(QFileInfo::exists(k + "/2024.qop"));
        for (const QString& n : tyotiedostot) EXPECT_FALSE(QFileInfo::exists(k + "/" + n)) << n.toStdString();
        for (const QString& n : omat) EXPECT_TRUE(QFileInfo::exists(k + "/" + n)) << n.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(kp.polku("ulkona/kaikki/~debug.tmp")));
    EXPECT_TRUE(t.kopioimattomat.isEmpty());
}

namespace {

// A writer killed in the middle of a transaction: the rows it wrote spilled
// into the file, and the journal beside it holds what was there before.
void KeskenJaanytKirjoittaja(const QString& polku)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            auto db = Tietokanta::Avaa(polku);
            db->Suorita(QStringLiteral("PRAGMA cache_size = 2"));
            db->Aloita();
            for (int i = 0; i < 3000; ++i)
                db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES (?, ?)"),
                            {QString::number(10000 + i), QString(30, QLatin1Char('x'))});
            ::_exit(0);  // killed: the connection is never closed
        } catch (...) {
        }
        ::_exit(1);
    }
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A disk with room for names but not for bytes: every write of the file
// steps is refused.
bool EiTilaaTavuille(Tiedostoaskel askel, qint64 tavua) { return askel != Tiedostoaskel::Kirjoitus || tavua == 0; }

}  // namespace

TEST_F(Varmuus, KorvattavanKeskenJaanytKirjoitusPeruutetaanEnnenSailytysta)
{
    kp.suljeDb();
    const QString ryhmat = yritys() + "/poimryh2.oma", lisays = yritys() + "/lisays.kpt";
    const QString uusi = yritys() + "/uusi.qop";
    teeKausi(uusi, QString(), {"2000", "3000"});
    const struct {
        const char* nimi;
        QString kohde;
        std::function<QString()> korvaa;
    } tapaukset[] = {
        {"ryhmätiedosto", ryhmat, [&] { return KorvaaKopiolla(uusi, ryhmat); }},
        {"lisäystietokanta", lisays,
         [&] {
             TeeTietokantaPaikalleen(lisays, true, [](Tietokanta& db) {
                 db.LuoTaulu(QStringLiteral("Tilikartta"), {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti}});
                 db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero) VALUES ('2000'), ('3000')"));
             });
             QString vanha;
             for (QDirIterator it(KorvatutKansio(yritys()), {"lisays*.kpt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                 vanha = it.next();
             return vanha;
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        teeKausi(t.kohde, QString(), {"1000"});
        KeskenJaanytKirjoittaja(t.kohde);
        ASSERT_GT(QFileInfo(t.kohde + "-journal").size(), 0);
        const QString vanha = t.korvaa();
        // The old version is kept as last committed; the new file opens
        // whole, with no old journal beside it.
        EXPECT_FALSE(QFileInfo::exists(t.kohde + "-journal"));
        ASSERT_FALSE(vanha.isEmpty());
        EXPECT_EQ(rivimaara(vanha, "Tilikartta"), 1);
        EXPECT_EQ(rivimaara(t.kohde, "Tilikartta"), 2);
        EXPECT_EQ(Tietokanta::Avaa(t.kohde, true)->Eheystarkistus(), "ok");
    }
}

// Another workstation was killed in the middle of a save and left its
// rollback journal beside the period. A backup reads the period read-only:
// it finishes the interrupted save first, as the period's open does, and
// copies the period as last committed; a reader that may not finish it says
// so in one sentence, never that the file is read-only.
TEST_F(Varmuus, VarmuuskopioToisenTyoasemanKaatumisenJalkeen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop";
    teeKausi(p, QString(), {"1000"});
    KeskenJaanytKirjoittaja(p);
    ASSERT_GT(QFileInfo(p + "-journal").size(), 0);

    static bool kirjoitusEstetty;
    kirjoitusEstetty = true;
    const TietokannanTarkistus ennen = AsetaTietokannanTarkistus([](const QString&, Tietokantakaytto k) {
        if (kirjoitusEstetty && k == Tietokantakaytto::Kirjoitus) throw Virhe(virhe::LupaEvatty, QStringLiteral("ei"));
    });
    try {
        Tietokanta::Avaa(p, true);
        ADD_FAILURE() << "avattiin";
    } catch (const Virhe& v) {
        EXPECT_TRUE(v.viesti.contains("keskeytynyt tallennus") && v.viesti.contains(p)) << v.viesti.toStdString();
        EXPECT_FALSE(v.viesti.contains("vain luettavissa"));
    }
    EXPECT_GT(QFileInfo(p + "-journal").size(), 0);
    kirjoitusEstetty = false;

    const QString kohde = kp.polku("varmuus");
    KopiointiTulos t;
    EXPECT_NO_THROW(se_LuoHaketKopTstot(yritys(), kohde, QString(), QString(), QString(), t));
    AsetaTietokannanTarkistus(ennen);
    EXPECT_TRUE(t.kopioimattomat.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p + "-journal"));
    EXPECT_EQ(rivimaara(kohde + "/2024.qop", "Tilikartta"), 1);
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 1);

    // The period's archive after another such crash.
    KeskenJaanytKirjoittaja(p);
    ASSERT_GT(QFileInfo(p + "-journal").size(), 0);
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    EXPECT_FALSE(arkisto.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(p + "-journal"));
}

// Another workstation in the middle of a write to a database the company
// replaces: its transaction holds the file, and until it commits its journal
// carries no header. The replacement waits the set lock time and is then
// refused; the writer's commit lands in the live file.
TEST_F(Varmuus, TietokantaaEiKorvataToisenKirjoittaessa)
{
    kp.suljeDb();
    const int odotus = Tietokanta::LukitusOdotus();
    Tietokanta::AsetaLukitusOdotus(200);
    const QString p = yritys() + "/2024.qop", asetus = yritys() + "/kustp.oma";
    teeKausi(p, QString(), {"1000"});
    teeKausi(asetus, QString(), {"1000"});
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    const QString ryhmat = yritys() + "/poimryh2.oma", lisays = yritys() + "/lisays.kpt", uusi = yritys() + "/uusi.qop";
    teeKausi(uusi, QString(), {"2000", "3000"});
    const auto viesti = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Virhe& v) {
            return v.viesti;
        }
        return QString();
    };
    const struct {
        const char* nimi;
        QString kohde;
        std::function<QString()> korvaa;
    } tapaukset[] = {
        {"ryhmätiedosto", ryhmat, [&] { return viesti([&] { KorvaaKopiolla(uusi, ryhmat); }); }},
        {"lisäystietokanta", lisays,
         [&] {
             return viesti([&] {
                 TeeTietokantaPaikalleen(lisays, true, [](Tietokanta& db) {
                     db.LuoTaulu(QStringLiteral("Tilikartta"), {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti}});
                 });
             });
         }},
        {"palautuksen asetustietokanta", asetus,
         [&] {
             SkriptatutVastaukset ui;
             ui->Vastaa(vbYes, "määrittelytiedostot").Vastaa(vbNo, "Palautanko varmuuskopion sen päälle");
             if (PalautaVarmuusTilikausi(arkisto, yritys())) return QString();
             return ui->Naytetyt().isEmpty() ? QStringLiteral("?") : ui->Naytetyt().last().teksti;
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.kohde != asetus) teeKausi(t.kohde, QString(), {"1000"});
        const auto lisaa = [&](const char* tili) {
            return [&t, tili] {
                static std::unique_ptr<Tietokanta> db;
                if (!db) {
                    db = Tietokanta::Avaa(t.kohde);
                    db->Aloita();
                }
                db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero) VALUES (?)"), {QString::fromLatin1(tili)});
                if (QByteArray(tili) == "9002") db->Vahvista();
            };
        };
        struct stat ennen {};
        ::stat(QFile::encodeName(t.kohde).constData(), &ennen);
        {
            ToinenProsessi kirjoittaja(lisaa("9001"), lisaa("9002"));
            ASSERT_TRUE(kirjoittaja.ok());
            ASSERT_TRUE(QFileInfo::exists(t.kohde + "-journal"));
            const QString v = t.korvaa();
            EXPECT_TRUE(v.contains("toinen käyttäjä pitää sitä avoinna")) << v.toStdString();
        }
        // Not replaced: the same file, holding the other's commit.
        struct stat jalkeen {};
        ::stat(QFile::encodeName(t.kohde).constData(), &jalkeen);
        EXPECT_EQ(ennen.st_ino, jalkeen.st_ino);
        EXPECT_EQ(rivimaara(t.kohde, "Tilikartta"), 3);
        EXPECT_FALSE(QFileInfo::exists(t.kohde + "-journal"));
    }
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 1);
    QStringList korvatut;
    for (QDirIterator it(KorvatutKansio(yritys()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        korvatut << it.next();
    EXPECT_TRUE(korvatut.isEmpty()) << korvatut.join(' ').toStdString();
    // With the writer gone, the replacement goes ahead.
    EXPECT_EQ(tapaukset[0].korvaa(), QString());
    EXPECT_EQ(rivimaara(ryhmat, "Tilikartta"), 2);
    Tietokanta::AsetaLukitusOdotus(odotus);
}

TEST_F(Varmuus, KeskenEpaonnistunutPalautusJattaaYrityksenEnnalleen)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop", runko = yritys() + "/runko24.wtr", asetus = yritys() + "/ALVTLAJI.OMA";
    teeKausi(p, runko, {"1000", "2000"});
    kirjoita(runko, "runko\r\n");
    kirjoita(asetus, "AL");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    // Since the archive the frame changed, and a folder stands at the
    // settings file's name: its replacement fails after the frame's.
    kirjoita(runko, "muutettu\r\n");
    QFile::remove(asetus);
    QDir().mkpath(asetus);
    {
        SkriptatutVastaukset ui;
        // Every question comes before the first file is replaced.
        ui->Vastaa(vbYes, "tilinpäätösrungot").Vastaa(vbYes, "määrittelytiedostot").Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys()));
        ASSERT_FALSE(ui->Naytetyt().isEmpty());
        const QString viesti = ui->Naytetyt().last().teksti;
        EXPECT_TRUE(viesti.contains(asetus)) << viesti.toStdString();
        EXPECT_TRUE(viesti.contains("ennallaan")) << viesti.toStdString();
    }
    EXPECT_EQ(lue(runko), "muutettu\r\n");
    EXPECT_TRUE(QFileInfo(asetus).isDir());
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 2);
    QStringList korvatut;
    for (QDirIterator it(KorvatutKansio(yritys()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        korvatut << it.next();
    EXPECT_TRUE(korvatut.isEmpty()) << korvatut.join(' ').toStdString();
    EXPECT_TRUE(tiedostot(yritys()).filter(QRegularExpression("^~")).isEmpty()) << tiedostot(yritys()).join(' ').toStdString();
}

namespace {

// Another running copy writes the frame once the restore has replaced it
// (as its next file step begins).
QString gToisenRunko;
bool gToinenKirjoitti = false;
bool ToinenKirjoittaaRungon(Tiedostoaskel, qint64)
{
    if (!gToinenKirjoitti && lue(gToisenRunko) == "runko\r\n") {
        gToinenKirjoitti = true;
        kirjoita(gToisenRunko, "toisen\r\n");
    }
    return true;
}

}  // namespace

// A restore failed part way leaves what another copy wrote meanwhile: the
// frame stays as that copy wrote it, its old version stays kept, and the
// message names both instead of saying the company is as it was.
TEST_F(Varmuus, EpaonnistunutPalautusEiPoistaToisenKirjoitusta)
{
    kp.suljeDb();
    const QString p = yritys() + "/2024.qop", runko = yritys() + "/runko24.wtr", asetus = yritys() + "/ALVTLAJI.OMA";
    teeKausi(p, runko, {"1000", "2000"});
    kirjoita(runko, "runko\r\n");
    kirjoita(asetus, "AL");
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    kirjoita(runko, "muutettu\r\n");
    QFile::remove(asetus);
    QDir().mkpath(asetus);  // the settings file's replacement fails
    gToisenRunko = runko;
    gToinenKirjoitti = false;
    const Tiedostovahti vanha = AsetaTiedostovahti(ToinenKirjoittaaRungon);
    QString viesti;
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, "tilinpäätösrungot").Vastaa(vbYes, "määrittelytiedostot").Vastaa(vbYes, "Palautanko varmuuskopion sen päälle");
        EXPECT_FALSE(PalautaVarmuusTilikausi(arkisto, yritys()));
        if (!ui->Naytetyt().isEmpty()) viesti = ui->Naytetyt().last().teksti;
    }
    AsetaTiedostovahti(vanha);
    ASSERT_TRUE(gToinenKirjoitti);
    EXPECT_EQ(lue(runko), "toisen\r\n");
    QStringList korvatut;
    for (QDirIterator it(KorvatutKansio(yritys()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        korvatut << it.next();
    ASSERT_EQ(korvatut.size(), 1) << korvatut.join(' ').toStdString();
    EXPECT_EQ(lue(korvatut.first()), "muutettu\r\n");
    EXPECT_TRUE(viesti.contains(runko)) << viesti.toStdString();
    EXPECT_TRUE(viesti.contains(korvatut.first())) << viesti.toStdString();
    EXPECT_FALSE(viesti.contains("ennallaan")) << viesti.toStdString();
    EXPECT_EQ(rivimaara(p, "Tilikartta"), 2);
}

TEST_F(Varmuus, AutomaattinenTaydelleLevylleEiVieKuukautta)
{
    kp.suljeDb();
    kirjoita(yritys() + "/muistio.txt", "muistio");
    const QString varmuus = kp.polku("varmuus");
    const QString kuukausi = AutomaattisenKuukausikohde(varmuus, kp.juuri(), yritys(), QDate(2025, 3, 1));
    const Tiedostovahti vanha = AsetaTiedostovahti(EiTilaaTavuille);
    const AutomaattinenTulos a = TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 1));
    AsetaTiedostovahti(vanha);
    // Not made: no month folder, and the list names the full disk.
    EXPECT_FALSE(a.tehty);
    EXPECT_FALSE(QFileInfo::exists(kuukausi));
    EXPECT_TRUE(a.kopiointi.kesken);
    ASSERT_FALSE(a.kopiointi.kopioimattomat.isEmpty());
    // Each told in the one wording with the file's final place, not the
    // work folder the copy was built in.
    for (const Kopioimaton& k : a.kopiointi.kopioimattomat) {
        EXPECT_TRUE(k.kohde.startsWith(kuukausi + "/")) << k.kohde.toStdString();
        EXPECT_EQ(k.syy, "Levy on täynnä: tiedostoa " + k.kohde + " ei voitu kirjoittaa.");
    }
    EXPECT_FALSE(lue(a.loput).contains("~")) << lue(a.loput).toStdString();
    EXPECT_TRUE(lue(a.loput).contains("muistio.txt"));
    EXPECT_TRUE(tiedostot(QFileInfo(kuukausi).absolutePath()).isEmpty()) << tiedostot(QFileInfo(kuukausi).absolutePath()).join(' ').toStdString();
    // With room again the next exit makes the month's copy.
    const AutomaattinenTulos b = TeeAutomaattinenVarmuuskopio(true, varmuus, QDate(2025, 3, 2));
    EXPECT_TRUE(b.tehty);
    EXPECT_EQ(b.kohde, kuukausi);
    EXPECT_EQ(lue(kuukausi + "/muistio.txt"), "muistio");
}

// A disk without room for names either (a full inode table): not even a
// temporary or a folder can be made.
bool EiTilaaNimille(Tiedostoaskel askel, qint64) { return askel != Tiedostoaskel::Kirjoitus; }

// Every write path tells a full disk in one wording, naming the file the
// user asked for: not a temporary, not a folder made on the way.
TEST_F(Varmuus, TaysiLevySanotaanYhdellaTavallaKohteenNimella)
{
    const QString p = kp.tietokantaPolku();
    kp.suljeDb();
    taysilevy::Asenna();
    kirjoita(yritys() + "/muistio.txt", "muistio");
    // An archive of the period to restore, and a period to compact onto.
    const QString usb = kp.polku("usb");
    QDir().mkpath(usb);
    const QString arkisto = KirjoitaTilikausiarkisto(p, usb).polku;
    const QString toinen = yritys() + "/toinen.qop";
    ASSERT_TRUE(QFile::copy(p, toinen));
    const QByteArray toisenSisalto = lue(toinen);
    // The problem a routine showed, or the message it asked with.
    const auto naytetty = [](SkriptatutVastaukset& ui, const PulmaVahti& vahti) {
        if (!vahti.naytot.isEmpty()) return vahti.naytot.last().pulma;
        return ui->Naytetyt().isEmpty() ? QString() : ui->Naytetyt().last().teksti;
    };
    const struct {
        const char* nimi;
        QString kohde;
        std::function<QString()> aja;  // the message told
        bool onJo = false;             // the file named exists before and stays as it was
        bool luettu = false;           // the file named is only read: its unpacking had no room
    } tapaukset[] = {
        // A restore is told with the archive the user restores, which it
        // only reads.
        {"palautus", arkisto,
         [&] {
             SkriptatutVastaukset ui;
             PulmaVahti vahti;
             if (PalautaVarmuusTilikausi(arkisto, yritys())) return QString();
             return naytetty(ui, vahti);
         },
         true, true},
        {"tiivistys olemassa olevan päälle", toinen,
         [&] {
             SkriptatutVastaukset ui;
             PulmaVahti vahti;
             if (TiivistaTietokanta(p, toinen)) return QString();
             return naytetty(ui, vahti);
         },
         true},
        {"uusi tilikausi", yritys() + "/uusi.qop",
         [&] {
             UusiKausi u;
             u.kansio = yritys();
             u.yritys = QStringLiteral("Oy");
             u.kausi = QStringLiteral("2027");
             u.tiedosto = QStringLiteral("uusi.qop");
             u.ekaPaivakirja = QStringLiteral("tammikuu");
             u.tavaNyt = false;
             SkriptatutVastaukset ui;
             if (LuoTilikausiEdellisesta(u, p) || ui->Naytetyt().isEmpty()) return QString();
             return ui->Naytetyt().last().teksti;
         }},
        {"tiivistys", yritys() + "/tiivis.qop", [&] { Tietokanta::Avaa(p, true)->TiivistaTiedostoon(yritys() + "/tiivis.qop"); return QString(); }},
        {"tietokannan kopio", yritys() + "/kopio.qop", [&] { Tietokanta::Avaa(p, true)->KopioiTiedostoon(yritys() + "/kopio.qop"); return QString(); }},
        {"tiedoston kopio", yritys() + "/muistio2.txt", [&] { KopioiTiedostoksi(yritys() + "/muistio.txt", yritys() + "/muistio2.txt"); return QString(); }},
    };
    for (const Tiedostovahti vahti : {&EiTilaaTavuille, &EiTilaaNimille}) {
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::string(t.nimi) + (vahti == &EiTilaaNimille ? " (nimille)" : " (tavuille)"));
            const Tiedostovahti vanha = AsetaTiedostovahti(vahti);
            taysilevy::AsetaTaynna(true);
            QString viesti;
            try {
                viesti = t.aja();
            } catch (const Virhe& v) {
                viesti = v.viesti;
            }
            taysilevy::AsetaTaynna(false);
            AsetaTiedostovahti(vanha);
            EXPECT_TRUE(viesti.contains(t.luettu ? "Levy on täynnä: varmuuskopiota " + t.kohde + " ei voitu purkaa."
                                                 : "Levy on täynnä: tiedostoa " + t.kohde + " ei voitu kirjoittaa."))
                << viesti.toStdString();
            EXPECT_FALSE(viesti.contains("~")) << viesti.toStdString();
            EXPECT_FALSE(viesti.contains("database or disk is full")) << viesti.toStdString();
            EXPECT_FALSE(viesti.contains("No space left")) << viesti.toStdString();
            if (!t.onJo) {
                EXPECT_FALSE(QFileInfo::exists(t.kohde));
            }
            EXPECT_EQ(lue(toinen), toisenSisalto);
        }
    }
}

TEST_F(Varmuus, UusiTietokantaTaydelleLevylleNimeaaTiedoston)
{
    kp.suljeDb();
    taysilevy::Asenna();
    const QString kohde = yritys() + "/lisays.kpt";
    QString viesti;
    taysilevy::AsetaTaynna(true);
    try {
        TeeTietokantaPaikalleen(kohde, false, [](Tietokanta& db) {
            db.LuoTaulu(QStringLiteral("Tilikartta"), {{QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti}});
            for (int i = 0; i < 200; ++i) db.Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero) VALUES (?)"), {QString(500, 'x')});
        });
    } catch (const Virhe& v) {
        viesti = v.viesti;
    }
    taysilevy::AsetaTaynna(false);
    EXPECT_EQ(viesti, "Levy on täynnä: tiedostoa " + kohde + " ei voitu kirjoittaa.");
    EXPECT_FALSE(QFileInfo::exists(kohde));
    EXPECT_TRUE(tiedostot(yritys()).filter(QRegularExpression("^~")).isEmpty()) << tiedostot(yritys()).join(' ').toStdString();
}
