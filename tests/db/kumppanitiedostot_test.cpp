// A rollback journal beside a period is outside input: whoever can write the
// company folder can put one there, and its tail may name any file as the
// "super-journal" of a transaction over several files. Rolling it back
// touches nothing but the period and its own journal, whoever opens the
// period; the program's own transactions over two files still commit and
// recover.
#include "common/globals.h"
#include "company/kirjautuminen.h"
#include "company/yritysovi.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "kirjanpito.h"
#include "nimettykayttaja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The last 8 bytes of a journal whose tail names a super-journal.
const QByteArray kKoontiviite("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

QByteArray Tavut(const QString& polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Kirjoita(const QString& polku, const QByteArray& tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(tavut), tavut.size());
}

bool NimeaaKoonnin(const QByteArray& paivakirja)
{
    return paivakirja.size() > 16 && paivakirja.endsWith(kKoontiviite);
}

// The super-journal a journal's tail names.
QString Koonti(const QByteArray& j)
{
    if (!NimeaaKoonnin(j)) return {};
    const quint32 n = qFromBigEndian<quint32>(j.constData() + j.size() - 16);
    return QFile::decodeName(j.mid(j.size() - 16 - int(n), int(n)));
}

// The journal `j` with its tail naming `nimi` instead, as the engine writes a
// tail: the name, its length, the sum of its bytes and the mark.
QByteArray NimeaKoonniksi(const QByteArray& j, const QString& nimi)
{
    const quint32 vanha = qFromBigEndian<quint32>(j.constData() + j.size() - 16);
    QByteArray uusi = j.left(j.size() - 16 - int(vanha));
    const QByteArray t = QFile::encodeName(nimi);
    quint32 summa = 0;
    for (const char c : t) summa += quint32(qint32(static_cast<signed char>(c)));
    char luku[4];
    uusi += t;
    qToBigEndian<quint32>(quint32(t.size()), luku);
    uusi += QByteArray(luku, 4);
    qToBigEndian<quint32>(summa, luku);
    uusi += QByteArray(luku, 4);
    uusi += kKoontiviite;
    return uusi;
}

// The engine's journal of one file, taken at every file step of a commit
// while its tail names a super-journal: the last one taken is the journal as
// the commit had synced it, just before the commit removed it.
QString gSeurattava;
QByteArray gOtettu;
void OtaPaivakirja(int)
{
    if (gSeurattava.isEmpty()) return;
    const QByteArray j = Tavut(gSeurattava);
    if (NimeaaKoonnin(j)) gOtettu = j;
}

// A transaction over the period and a second file attached to it: a row into
// each, committed. Returns the period's journal as the commit left it, with
// the pages of the period before the row.
QByteArray KahdenTiedostonPaivakirja(const QString& kausi, const QString& toinen)
{
    taysilevy::Asenna();
    auto db = Tietokanta::Avaa(kausi);
    db->Liita(QStringLiteral("toinen"), toinen);
    gSeurattava = kausi + QStringLiteral("-journal");
    gOtettu.clear();
    const taysilevy::Kuuntelija ennen = taysilevy::AsetaKuuntelija(&OtaPaivakirja);
    {
        Tapahtuma t(*db);
        db->Suorita(QStringLiteral("INSERT INTO T (A) VALUES (2)"));
        db->Suorita(QStringLiteral("INSERT INTO toinen.T (A) VALUES (2)"));
        t.Vahvista();
    }
    taysilevy::AsetaKuuntelija(ennen);
    gSeurattava.clear();
    return gOtettu;
}

std::unique_ptr<Tietokanta> UusiTiedosto(const QString& polku, int riveja)
{
    auto db = Tietokanta::Luo(polku);
    db->Suorita(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    for (int i = 0; i < riveja; ++i) db->Suorita(QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    return db;
}

QStringList Kansiossa(const QString& kansio)
{
    return QDir(kansio).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// A journal the engine made for a commit over two files, its tail renamed to
// another company's period, the main password file or another period's
// journal, put beside the period: the period is rolled back to what the
// journal holds (its rows before the commit), its journal goes, and the named
// file keeps every byte, whether a named user's reader (which finishes
// another desk's interrupted save), his writer or the main user opens it.
TEST(Kumppanitiedostot, PaivakirjanNimeamaKoontiEiPoistuEikaAvaudu)
{
    TestiKirjanpito k;
    const QString kausi = k.polku(QStringLiteral("TESTI/Al26.qop"));
    const QString toinen = k.polku(QStringLiteral("TESTI/liite.qop"));
    UusiTiedosto(kausi, 3);
    UusiTiedosto(toinen, 0);
    QDir().mkpath(k.polku(QStringLiteral("BETA")));
    const QString betanKausi = k.polku(QStringLiteral("BETA/Be26.qop"));
    UusiTiedosto(betanKausi, 5);
    const QString betanPaivakirja = betanKausi + QStringLiteral("-journal");
    Kirjoita(betanPaivakirja, QByteArray("/tmp/x-journal\0", 15) + QByteArray(600, 'b'));

    const QByteArray aito = KahdenTiedostonPaivakirja(kausi, toinen);
    ASSERT_TRUE(NimeaaKoonnin(aito)) << "the engine made no journal for a commit over two files";
    EXPECT_TRUE(Koonti(aito).startsWith(kausi + QStringLiteral("-mj"))) << Koonti(aito).toStdString();
    {
        auto db = Tietokanta::Avaa(kausi, true);
        ASSERT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 4);
    }

    // The main password file as the first start leaves it.
    const QString salasanat = PaaSalasanaTiedosto();
    Kirjoita(salasanat, QByteArrayLiteral("KAYNNISTYS\r\n"));
    Pekka pekka(k);

    const struct {
        const char* nimi;
        bool paakayttaja;
        bool vainLuku;
    } avaajat[] = {
        {"nimetyn kayttajan lukija", false, true},
        {"nimetyn kayttajan kirjoittaja", false, false},
        {"paakayttaja", true, false},
    };
    for (const QString& kohde : {betanKausi, salasanat, betanPaivakirja}) {
        const QByteArray ennen = Tavut(kohde);
        ASSERT_FALSE(ennen.isEmpty());
        for (const auto& a : avaajat) {
            SCOPED_TRACE(kohde.toStdString() + " / " + a.nimi);
            if (Tavut(kohde) != ennen) Kirjoita(kohde, ennen);  // as it was, should a case before have lost it
            gPaakayttaja = a.paakayttaja;
            gKayttajanimi = a.paakayttaja ? QString() : QStringLiteral("pekka");
            AsennaOviKirjoittajiin();
            Kirjoita(kausi + QStringLiteral("-journal"), NimeaKoonniksi(aito, kohde));
            ASSERT_EQ(Koonti(Tavut(kausi + QStringLiteral("-journal"))), kohde);
            {
                auto db = Tietokanta::Avaa(kausi, a.vainLuku);
                EXPECT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3);
                EXPECT_EQ(db->Eheystarkistus(true), QStringLiteral("ok"));
            }
            EXPECT_FALSE(QFileInfo::exists(kausi + QStringLiteral("-journal")));
            EXPECT_TRUE(QFileInfo::exists(kohde));
            EXPECT_EQ(Tavut(kohde), ennen);
        }
    }
    gPaakayttaja = true;
    gKayttajanimi.clear();
    auto beta = Tietokanta::Avaa(betanKausi, true);
    EXPECT_EQ(beta->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 5);
}

// The program's own transaction over two files: committed, it leaves no
// journal or super-journal behind; killed in the middle of its commit, after
// both journals name their super-journal, the next opens of the two files
// roll both back, and the super-journal goes once neither journal needs it.
TEST(Kumppanitiedostot, KahdenTiedostonTapahtumaVahvistuuJaPalautuu)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString kausi = kansio.filePath(QStringLiteral("kausi.qop"));
    const QString toinen = kansio.filePath(QStringLiteral("liite.qop"));
    UusiTiedosto(kausi, 1);
    UusiTiedosto(toinen, 1);

    EXPECT_TRUE(NimeaaKoonnin(KahdenTiedostonPaivakirja(kausi, toinen)));
    EXPECT_EQ(Kansiossa(kansio.path()), (QStringList{QStringLiteral("kausi.qop"), QStringLiteral("liite.qop")}));
    for (const QString& p : {kausi, toinen}) EXPECT_EQ(Tietokanta::Avaa(p, true)->Arvo(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
    {
        // The engine's temporary files (a temporary table on disk) pass as they are.
        auto db = Tietokanta::Avaa(kausi);
        db->Suorita(QStringLiteral("PRAGMA temp_store = FILE"));
        db->Suorita(QStringLiteral("CREATE TEMP TABLE V AS SELECT A FROM T"));
        EXPECT_EQ(db->Arvo(QStringLiteral("SELECT count(*) FROM temp.V")).toInt(), 2);
    }

    // Killed when the second journal too names the super-journal and is
    // synced (its header then begins with the mark, so it is hot).
    gSeurattava = toinen + QStringLiteral("-journal");
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
        taysilevy::AsetaKuuntelija([](int) {
            const QByteArray j = Tavut(gSeurattava);
            if (NimeaaKoonnin(j) && j.startsWith(kKoontiviite)) ::kill(::getpid(), SIGKILL);
        });
        try {
            auto db = Tietokanta::Avaa(kausi);
            db->Liita(QStringLiteral("toinen"), toinen);
            Tapahtuma t(*db);
            db->Suorita(QStringLiteral("INSERT INTO T (A) VALUES (3)"));
            db->Suorita(QStringLiteral("INSERT INTO toinen.T (A) VALUES (3)"));
            t.Vahvista();
        } catch (...) {
        }
        ::_exit(3);
    }
    gSeurattava.clear();
    ASSERT_GT(lapsi, 0);
    int tila = 0;
    ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
    ASSERT_TRUE(WIFSIGNALED(tila)) << "the commit was not killed in the middle";
    const QString koonti = Koonti(Tavut(kausi + QStringLiteral("-journal")));
    ASSERT_TRUE(koonti.startsWith(kausi + QStringLiteral("-mj"))) << koonti.toStdString();
    ASSERT_TRUE(QFileInfo::exists(koonti));
    EXPECT_EQ(Koonti(Tavut(toinen + QStringLiteral("-journal"))), koonti);

    // The period first: rolled back; the super-journal stays for the other file.
    EXPECT_EQ(Tietokanta::Avaa(kausi)->Arvo(QStringLiteral("SELECT group_concat(A) FROM T")).toString(), QStringLiteral("1,2"));
    EXPECT_TRUE(QFileInfo::exists(koonti));
    // Then the other file, attached as the program attaches it.
    {
        auto db = Tietokanta::Avaa(kausi);
        db->Liita(QStringLiteral("toinen"), toinen);
        EXPECT_EQ(db->Arvo(QStringLiteral("SELECT group_concat(A) FROM toinen.T")).toString(), QStringLiteral("1,2"));
    }
    EXPECT_EQ(Kansiossa(kansio.path()), (QStringList{QStringLiteral("kausi.qop"), QStringLiteral("liite.qop")}));
    for (const QString& p : {kausi, toinen}) EXPECT_EQ(Tietokanta::Avaa(p)->Eheystarkistus(false), QStringLiteral("ok"));
}
