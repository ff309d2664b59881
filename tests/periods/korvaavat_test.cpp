// The routines that put a new file in place of a period (a period from a
// model over an existing one, a cost-centre split over earlier splits, a
// restore, a compaction onto an existing period) take the period first:
// while a session of another running copy has it open, even idle, the
// routine is refused naming the period and the file stays as it was; once
// it is closed there, the same call goes ahead, keeps the old file among the
// kept copies and names it.
#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "kirjanpito.h"
#include "paivakirjankentat.h"
#include "periods/kustannuspaikkaerittely.h"
#include "periods/tietokannantiivistys.h"
#include "periods/tilikausitiedostot.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/yhtiomuodot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "toinenprosessi.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Yes to every question (replace, restore over, keep the earlier splits
// apart), No to restoring the settings files.
class Vastaaja : public VuorovaikutusSkripti {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        VuorovaikutusSkripti::MsgBox(teksti, tyyli, otsikko);
        const int napit = tyyli & 7;
        if (napit != vbYesNo && napit != vbYesNoCancel) return vbOK;
        return teksti.contains(QStringLiteral("määrittelytiedostot")) ? vbNo : vbYes;
    }
};

QByteArray Tavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tavut);
}

// A period with one cost centre's rows.
void TeeKausi(const QString& polku, const QString& kausi)
{
    LuoTilikaudenTietokanta(polku);
    auto db = Tietokanta::Avaa(polku);
    LisaaOmatTiedot(*db, QStringLiteral("Oy"), kausi, QString());
    db->Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi) VALUES ('1000','Kassa'), ('3000','Myynti')"));
    db->LuoTaulu(QStringLiteral("pvk01_tammi"), PaivakirjanKentat(), true);
    db->Suorita(QStringLiteral("INSERT INTO pvk01_tammi (Tositenumero, Paivamaara, Kustannuspaikka, Debet, Kredit, Summa) "
                               "VALUES (1, '1.1.2024', 'kp1', '1000', '3000', 5)"));
}

}  // namespace

TEST(Korvaavat, ToisenAvaamaKausiTorjutaanJaSuljettuKorvataan)
{
    TestiKirjanpito kp;
    // As the program runs without logins: the archive lies in a folder of
    // the data root that only the main user may read from.
    gPaakayttaja = true;
    kp.suljeDb();
    const QString kansio = gYritysKansio;
    const QString juuri = gJuurenPolku;
    gYrityksenNimi = QStringLiteral("Oy");
    gTilikaudenNimi = QStringLiteral("2024");
    Kirjoita(juuri + QStringLiteral("oytk24.tka"),
             QByteArray("24%\xA8" "24\xA8" "24%\xA8" "loppu\r\n") + "1000\r\nKassa\r\n\r\n2000\r\nMyynti\r\nALV24\r\n");
    Kirjoita(juuri + QStringLiteral("oy24.wtr"), "runko");
    const QString lahde = kansio + QStringLiteral("/ab24.qop");
    TeeKausi(lahde, QStringLiteral("2024"));
    // The archive of "vanha.qop" as it was; it changes afterwards.
    const QString vanha = kansio + QStringLiteral("/vanha.qop");
    TeeKausi(vanha, QStringLiteral("2023"));
    QDir().mkpath(juuri + QStringLiteral("usb"));
    const QString arkisto = KirjoitaTilikausiarkisto(vanha, juuri + QStringLiteral("usb")).polku;
    Tietokanta::Avaa(vanha)->Suorita(QStringLiteral("UPDATE OmatTiedot SET TilikaudenNimi = 'muutettu'"));
    // Earlier results of the model and the split to be replaced.
    TeeKausi(kansio + QStringLiteral("/malli.qop"), QStringLiteral("vanha malli"));
    TeeKausi(kansio + QStringLiteral("/ab24kp1.qop"), QStringLiteral("vanha erittely"));
    TeeKausi(kansio + QStringLiteral("/tiivis.qop"), QStringLiteral("vanha tiivistetty"));

    struct Korvaaja {
        const char* nimi;
        QString kohde;
        std::function<bool()> aja;  // true: the new file is in place
    } korvaajat[] = {
        {"LuoTilikausiMallista", kansio + QStringLiteral("/malli.qop"),
         [&] {
             MalliKausi m;
             m.kansio = kansio;
             m.tiedosto = QStringLiteral("malli.qop");
             m.yritys = QStringLiteral("Oy");
             m.kausi = QStringLiteral("2025");
             m.uusiRunko = kansio + QStringLiteral("/malli.wtr");
             m.ekaPaivakirja = QStringLiteral("tammi");
             m.muoto = QStringLiteral("Osakeyhtiö");
             m.tka = juuri + QStringLiteral("oytk24.tka");
             m.wtr = juuri + QStringLiteral("oy24.wtr");
             return LuoTilikausiMallista(m, true);
         }},
        {"Kustannuspaikkaerittely", kansio + QStringLiteral("/ab24kp1.qop"),
         [&] {
             const ErittelynTulos t = Kustannuspaikkaerittely(lahde, 1, 8);
             return !t.keskeytetty && t.luodut.size() == 1;
         }},
        {"PalautaVarmuusTilikausi", vanha, [&] { return PalautaVarmuusTilikausi(arkisto, kansio); }},
        {"TiivistaTietokanta", kansio + QStringLiteral("/tiivis.qop"),
         [&] { return TiivistaTietokanta(lahde, kansio + QStringLiteral("/tiivis.qop")); }},
    };
    for (const Korvaaja& k : korvaajat) {
        SCOPED_TRACE(k.nimi);
        const QByteArray ennen = Tavut(k.kohde);
        ASSERT_FALSE(ennen.isEmpty());
        {
            // An idle session of another running copy.
            ToinenProsessi toinen([&] { new Kirjanpitoistunto(k.kohde); });
            ASSERT_TRUE(toinen.ok());
            Vastaaja ui;
            Vuorovaikutus* vanhaUi = AsetaVuorovaikutus(&ui);
            EXPECT_FALSE(k.aja());
            AsetaVuorovaikutus(vanhaUi);
            EXPECT_EQ(Tavut(k.kohde), ennen);
            const QStringList naytetyt = ui.Tekstit().filter(QStringLiteral("käytössä"));
            ASSERT_EQ(naytetyt.size(), 1) << ui.Tekstit().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(naytetyt[0].contains(k.kohde));
        }
        Vastaaja ui;
        Vuorovaikutus* vanhaUi = AsetaVuorovaikutus(&ui);
        EXPECT_TRUE(k.aja());
        AsetaVuorovaikutus(vanhaUi);
        EXPECT_NE(Tavut(k.kohde), ennen);
        EXPECT_EQ(Tietokanta::Avaa(k.kohde, true)->Eheystarkistus(), QStringLiteral("ok"));
        // The old file is kept, and the closing message names it.
        QString sailytetty;
        for (QDirIterator it(KorvatutKansio(kansio), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            if (const QString e = it.next(); Tavut(e) == ennen) sailytetty = e;
        ASSERT_FALSE(sailytetty.isEmpty());
        EXPECT_FALSE(ui.Tekstit().filter(sailytetty).isEmpty()) << ui.Tekstit().join(QStringLiteral(" | ")).toStdString();
    }
}

// A target that is the source, by name or by letter case, is refused with
// the message; a new target is made.
TEST(Korvaavat, TiivistysTorjuuLahteensaJaTekeeUudenTiedoston)
{
    TestiKirjanpito kp;
    kp.suljeDb();
    Vastaaja ui;
    Vuorovaikutus* vanhaUi = AsetaVuorovaikutus(&ui);
    EXPECT_FALSE(TiivistaTietokanta(kp.tietokantaPolku(), kp.tietokantaPolku()));
    EXPECT_FALSE(TiivistaTietokanta(kp.tietokantaPolku(), kp.tietokantaPolku().toUpper()));
    EXPECT_EQ(ui.Tekstit().filter(QStringLiteral("samannimiseksi")).size(), 2);
    const QString kopio = gYritysKansio + QStringLiteral("/tiivis.qop");
    EXPECT_TRUE(TiivistaTietokanta(kp.tietokantaPolku(), kopio));
    AsetaVuorovaikutus(vanhaUi);
    EXPECT_TRUE(Tietokanta::Avaa(kopio)->OnkoTaulu(QStringLiteral("Tilikartta")));
    EXPECT_FALSE(QFileInfo::exists(KorvatutKansio(gYritysKansio)));
}

// The names in the folder of a compaction's target, the target and its
// lock file (which every use of a period leaves) left out.
QStringList muutTiedostot(const QString& kansio, const QString& kohde)
{
    QStringList t = QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    t.removeAll(QFileInfo(kohde).fileName());
    t.removeAll(QFileInfo(kohde).fileName() + QStringLiteral("-lukko"));
    return t;
}

// The compaction counts the bytes written of about how many, and a stop at
// any report leaves everything as it was: no new file, an existing target
// untouched, no temporary and no kept copy.
TEST(Korvaavat, TiivistyksenKeskeytysJattaaTiedostotEnnalleen)
{
    TestiKirjanpito kp;
    {
        Tapahtuma t(kp.db());
        kp.db().Suorita(QStringLiteral("CREATE TABLE Taytetta (x TEXT)"));
        kp.db().Suorita(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                       "INSERT INTO Taytetta SELECT printf('rivi %d', i) FROM n"));
        t.Vahvista();
    }
    kp.suljeDb();
    const QString lahde = kp.tietokantaPolku();
    const QByteArray lahdeEnnen = Tavut(lahde);
    for (const bool olemassa : {false, true}) {
        SCOPED_TRACE(olemassa ? "existing target" : "new target");
        const QString kohde = gYritysKansio + QStringLiteral("/tiivis.qop");
        QFile::remove(kohde);
        if (olemassa) QFile::copy(lahde, kohde);
        const QByteArray kohdeEnnen = Tavut(kohde);
        const QStringList muutEnnen = muutTiedostot(gYritysKansio, kohde);
        Vastaaja ui;
        Vuorovaikutus* vanhaUi = AsetaVuorovaikutus(&ui);
        int raportteja = 0;
        qint64 kaikki = 0;
        EXPECT_FALSE(TiivistaTietokanta(lahde, kohde, [&](qint64, qint64 k) {
            ++raportteja;
            kaikki = k;
            return false;
        }));
        AsetaVuorovaikutus(vanhaUi);
        EXPECT_EQ(raportteja, 1);
        EXPECT_GE(kaikki, QFileInfo(lahde).size() / 2);
        EXPECT_TRUE(ui.Tekstit().isEmpty()) << ui.Tekstit().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(QFileInfo::exists(kohde), olemassa);
        EXPECT_EQ(Tavut(kohde), kohdeEnnen);
        EXPECT_EQ(muutTiedostot(gYritysKansio, kohde), muutEnnen);
        EXPECT_EQ(Tavut(lahde), lahdeEnnen);
    }
    // Not stopped, the reports rise to the end.
    const QString kohde = gYritysKansio + QStringLiteral("/tiivis2.qop");
    qint64 viimeinen = -1;
    bool nousee = true;
    EXPECT_TRUE(TiivistaTietokanta(lahde, kohde, [&](qint64 tehty, qint64) {
        nousee = nousee && tehty >= viimeinen;
        viimeinen = tehty;
        return true;
    }));
    EXPECT_TRUE(nousee);
    EXPECT_EQ(Tietokanta::Avaa(kohde, true)->Arvo(QStringLiteral("SELECT count(*) FROM Taytetta")).toInt(), 20000);
    // The source is only read, also when it may be written, and a source
    // that is read-only on disk compacts as well.
    EXPECT_EQ(Tavut(lahde), lahdeEnnen);
    EXPECT_FALSE(QFileInfo::exists(lahde + QStringLiteral("-journal")));
    const QFileDevice::Permissions oikeudet = QFile::permissions(lahde);
    QFile::setPermissions(lahde, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString kolmas = gYritysKansio + QStringLiteral("/tiivis3.qop");
    EXPECT_TRUE(TiivistaTietokanta(lahde, kolmas));
    QFile::setPermissions(lahde, oikeudet);
    EXPECT_EQ(Tietokanta::Avaa(kolmas, true)->Arvo(QStringLiteral("SELECT count(*) FROM Taytetta")).toInt(), 20000);
    EXPECT_EQ(Tavut(lahde), lahdeEnnen);
}
