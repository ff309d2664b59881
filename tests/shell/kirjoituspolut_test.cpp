// Every routine that writes a period or makes or replaces a period file,
// under a full disk and under kills.
//
// One table lists the write paths; each row is one call of its routine on
// the open period or beside it in the company folder. The same table drives
// two checks:
//   - a full disk (a disk of a set size in front of the engine and of the
//     program's own file work): the routine is called until it is refused;
//     the refusal is reported (thrown, or shown by the routine itself);
//     another connection sees exactly what was acknowledged in every period
//     of the folder, and no temporary is left; once there is room the next
//     call lands and is in the file; the month balance columns equal a
//     recompute;
//   - kills: a child process runs the routine and is killed at a random file
//     operation of it (the engine's, or a copy, link, rename, unpack or sync
//     of the program's own); every period then passes the integrity check
//     and the folder holds the state before the call or after it, whole; the
//     next run of the same routine leaves no temporary ("~…") in the company
//     folder, the archive folder or the data root.
// A new write routine joins the table with one line.
#include "common/pulmavahti.h"
#include "imports/csv/muutarivit.h"
#include "imports/tuontiera.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkmuokkaus.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tilinavaus.h"
#include "periods/kustannuspaikkaerittely.h"
#include "periods/tietokannantiivistys.h"
#include "periods/tilikausitiedostot.h"
#include "periods/tilinumeromuunnos.h"
#include "periods/uusitilikausi.h"
#include "periods/varmuusarkisto.h"
#include "periods/varmuuspalautus.h"
#include "periods/yhtiomuodot.h"
#include "platform/db/koe/taysilevy.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutusskripti.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostovahti.h"
#include "support/kirjanpito.h"
#include "support/pvkrivi_apu.h"
#include "taxaccount/alvkannankorvaus.h"
#include "vat/alvlaskelma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kPvk = "pvk02_helmikuu";

// The open period and a count of calls, so each call writes something new.
struct Kausi {
    Kirjanpitoistunto& istunto;
    int kerta = 0;
    QString polku;
    Tietokanta& db() { return istunto.db(); }
    QString Kansio() const { return QFileInfo(polku).absolutePath(); }
    qint64 EkaAvain()
    {
        return db().Arvo(QStringLiteral("SELECT min(Rivijarjestys) FROM %1").arg(QLatin1String(kPvk))).toLongLong();
    }
    std::vector<PvkRivi> Rivit(int n, const QString& selite)
    {
        std::vector<PvkRivi> r;
        for (int i = 0; i < n; ++i) r.push_back(Rivi(100 + kerta, "", i % 2 ? "1910" : "1700", "3000", 1.25 + kerta, selite));
        return r;
    }
};

struct Kirjoitus {
    const char* nimi;
    std::function<void(Kausi&)> aja;
};

// Answers Yes to the routines' questions (replace the period on disk, keep
// the converted copy), No to restoring the settings files, and keeps the
// last message shown.
class Vastaaja : public VuorovaikutusSkripti {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        viimeisin = teksti + QLatin1Char(' ') + otsikko;
        const int napit = tyyli & 7;
        if (napit != vbYesNo && napit != vbYesNoCancel) return vbOK;
        return teksti.contains(QStringLiteral("määrittelytiedostot")) ? vbNo : vbYes;
    }
    QString viimeisin;
};
Vastaaja* gVastaaja = nullptr;

// A routine that shows its own failure and answers false: the failure as
// thrown, with the message shown.
void Ilmoitettu(bool ok)
{
    if (!ok) throw Virhe(0, gVastaaja->viimeisin);
}

const QString kSelite(30, QLatin1Char('s'));

// The company list's compaction into `kohde`, from one of three periods of
// the data root in turn, so that each call changes an existing target.
void Tiivista(Kausi& k, const QString& kohde)
{
    if (!TiivistaTietokanta(gJuurenPolku + QStringLiteral("tiivistettavat/%1.qop").arg(k.kerta % 3), kohde) &&
        !gVastaaja->viimeisin.isEmpty())
        throw Virhe(0, gVastaaja->viimeisin);
}

const std::vector<Kirjoitus>& Kirjoitukset()
{
    static const std::vector<Kirjoitus> t = {
        {"LisaaRivi", [](Kausi& k) { LisaaRivi(k.istunto, Rivi(1, "", "1910", "3000", 1.25 + k.kerta, kSelite)); }},
        {"LisaaRivi väliin", [](Kausi& k) { LisaaRivi(k.istunto, Rivi(1, "", "1910", "3000", 2.0 + k.kerta, kSelite), 3); }},
        {"TallennaRivi",
         [](Kausi& k) {
             TallennaRivi(k.istunto, k.EkaAvain(), Rivi(1, "", "1700", "4000", 10.0 + k.kerta, QString(k.kerta % 30 + 1, QLatin1Char('e'))));
         }},
        {"PoistaRivi", [](Kausi& k) { PoistaRivi(k.istunto, k.EkaAvain()); }},
        {"LisaaRivitLoppuun", [](Kausi& k) { LisaaRivitLoppuun(k.istunto, k.Rivit(30, kSelite)); }},
        {"TallennaRivit",
         [](Kausi& k) {
             std::vector<std::pair<qint64, PvkRivi>> r;
             for (const QVariantList& a : k.db().Rivit(QStringLiteral("SELECT Rivijarjestys FROM %1").arg(QLatin1String(kPvk))))
                 r.push_back({a[0].toLongLong(), Rivi(2, "", "1910", "3000", 0.5 + k.kerta, QString(k.kerta % 30 + 1, QLatin1Char('t')))});
             TallennaRivit(k.istunto, r);
         }},
        {"NumeroiAlkaen",
         [](Kausi& k) {
             const long a = k.db().Arvo(QStringLiteral("SELECT Tositenumero FROM %1 ORDER BY Rivijarjestys LIMIT 1")
                                            .arg(QLatin1String(kPvk))).toLongLong();
             pvkmuokkaus::NumeroiAlkaen(k.istunto, a, QString(), 1000 * (k.kerta + 1));
         }},
        {"KirjaaTilinavaus",
         [](Kausi& k) {
             KirjaaTilinavaus(k.istunto, {{"1910", 100.0 + k.kerta}, {"3000", -100.0 - k.kerta}}, Tilinavaustapa::DosKaikki);
         }},
        {"KirjaaTuontiera",
         [](Kausi& k) {
             Tuontiera e;
             e.lahde = QStringLiteral("testi");
             e.polku = QStringLiteral("testi.txt");
             for (const PvkRivi& r : k.Rivit(10, kSelite)) e.rivit.push_back({r});
             KirjaaTuontiera(k.istunto, e);
         }},
        {"ALV-kirjaus",
         [](Kausi& k) {
             alvlaskelma::Kirjaa(k.istunto, {{"900", "28.2.2026", "", "", "ALV", "1700", "3000", "12,50"},
                                             {"900", "28.2.2026", "", "", "ALV", "3000", "1910", "2,50"}});
         }},
        {"muutarivit::Muokkaa",
         [](Kausi& k) {
             muutarivit::Parametrit p;
             p.numerosta = QString::number(1000 * (k.kerta + 1));
             muutarivit::Muokkaa(k.istunto, kTositenumero, 12, std::nullopt, p);
         }},
        {"LiitaRivit", [](Kausi& k) { pvkmuokkaus::LiitaRivit(k.istunto, k.Rivit(8, kSelite), k.EkaAvain()); }},
        {"paivakirjat::Luo",
         [](Kausi& k) {
             paivakirjat::Luo(k.istunto, QStringLiteral("pvk%1_uusi").arg(paivakirjat::SeuraavaSarja(k.db()), 2, 10, QLatin1Char('0')));
             paivakirjat::Avaa(k.istunto, QLatin1String(kPvk));
         }},
        {"KopioiTiedostoon", [](Kausi& k) { k.db().KopioiTiedostoon(QFileInfo(k.polku).absolutePath() + "/kopio.qop"); }},
        {"TiivistaTietokanta (uusi)", [](Kausi& k) { Tiivista(k, k.Kansio() + QStringLiteral("/tiivis%1.qop").arg(k.kerta)); }},
        {"TiivistaTietokanta (korvaa)", [](Kausi& k) { Tiivista(k, k.Kansio() + QStringLiteral("/toinen.qop")); }},
        {"KirjoitaTilikausiarkisto",
         [](Kausi& k) {
             const QString kansio = QFileInfo(k.polku).absolutePath() + QStringLiteral("/arkisto");
             QDir().mkpath(kansio);
             KirjoitaTilikausiarkisto(k.polku, kansio);
         }},
        {"LuoTilikausiEdellisesta",
         [](Kausi& k) {
             UusiKausi u;
             u.kansio = k.Kansio();
             u.yritys = QStringLiteral("Oy");
             u.kausi = QStringLiteral("2027");
             u.tiedosto = QStringLiteral("uusi%1.qop").arg(k.kerta);
             u.ekaPaivakirja = QStringLiteral("tammikuu");
             u.tavaNyt = false;
             Ilmoitettu(LuoTilikausiEdellisesta(u, k.polku));
         }},
        {"LuoTilikausiMallista (korvaa)",
         [](Kausi& k) {
             MalliKausi m;
             m.kansio = k.Kansio();
             m.tiedosto = QStringLiteral("malli.qop");
             m.yritys = QStringLiteral("Oy");
             m.kausi = QString::number(2026 + k.kerta);
             m.uusiRunko = k.Kansio() + QStringLiteral("/malli.wtr");
             m.ekaPaivakirja = QStringLiteral("tammikuu");
             m.muoto = QStringLiteral("Osakeyhtiö");
             m.tka = gJuurenPolku + QStringLiteral("oytk24.tka");
             m.wtr = gJuurenPolku + QStringLiteral("oy24.wtr");
             Ilmoitettu(LuoTilikausiMallista(m, QFileInfo::exists(m.Polku())));
         }},
        {"PalautaVarmuusTilikausi",
         [](Kausi& k) {
             Ilmoitettu(PalautaVarmuusTilikausi(gJuurenPolku + QStringLiteral("arkistot/%1/toinen.qo_").arg(k.kerta % 2), k.Kansio()));
         }},
        {"MuunnaTilinumerot",
         [](Kausi& k) {
             MuunnosAsetukset a;
             a.lahde = k.polku;
             a.kohde = k.Kansio() + QStringLiteral("/muunnos%1.qop").arg(k.kerta);
             a.csv = gJuurenPolku + QStringLiteral("muunnos.csv");
             MuunnosTulos t = MuunnaTilinumerot(a);
             Ilmoitettu(ViimeisteleMuunnos(t, a, false, gJuurenPolku + QStringLiteral("lokit/muunnos.txt")));
         }},
        {"KorvaaVanhatAlvKannat",
         [](Kausi& k) {
             QStringList loki;
             // From 24 to 25,5 and back, whichever the period has now.
             const bool takaisin = k.db().Arvo(QStringLiteral("SELECT count(*) FROM ALVkannat WHERE Prosentti = 24")).toInt() == 0;
             const KannanKorvaus r{takaisin ? QStringLiteral("25,5") : QStringLiteral("24"), takaisin ? QStringLiteral("24") : QStringLiteral("25,5")};
             // A failure of its own is shown as a problem; a database left untouched is in the log.
             const KorvauksenTulos t = KorvaaVanhatAlvKannat(k.polku, {r}, loki);
             if (t != KorvauksenTulos::Kasitelty && t != KorvauksenTulos::Epaonnistui) throw Virhe(0, loki.join(QLatin1Char('\n')));
         }},
        {"Kustannuspaikkaerittely (korvaa)",
         [](Kausi& k) {
             gTilikaudenNimi = QString::number(2026 + k.kerta);
             const ErittelynTulos t = Kustannuspaikkaerittely(k.polku, 1, 8);
             Ilmoitettu(!t.keskeytetty && t.luodut.size() == 1);
         }},
    };
    return t;
}

// Everything a period holds, as one digest: each table's rows in order.
QByteArray Tiiviste(Tietokanta& db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& taulu : db.Taulut()) {
        h.addData(taulu.toUtf8());
        for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Lainaa(taulu))))
            for (const QVariant& v : r) h.addData((v.isNull() ? QStringLiteral("<null>") : v.toString()).toUtf8() + '\x1f');
    }
    return h.result().toHex();
}

QByteArray TiivisteTiedostosta(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    return Tiiviste(*db);
}

// What another connection sees: every period of the company folder (the
// open one, copies, new and replaced periods beside it) and whether an
// archive of the open period is in the archive folder whole.
QByteArray Tila(const QString& polku)
{
    // Looking needs no room on the disk.
    const std::int64_t levy = taysilevy::AsetettuKoko();
    taysilevy::AsetaKoko(0);
    const QString kansio = QFileInfo(polku).absolutePath();
    QByteArray t;
    for (const QFileInfo& f : QDir(kansio).entryInfoList({QStringLiteral("*.qop")}, QDir::Files, QDir::Name))
        t += f.fileName().toUtf8() + '=' + TiivisteTiedostosta(f.absoluteFilePath()) + '/';
    const QString arkisto = kansio + QStringLiteral("/arkisto/") + ArkistonNimi(polku);
    if (QFile::exists(arkisto)) {
        const QString tyo = gJuurenPolku + QStringLiteral("tarkistus");
        QDir().mkpath(tyo);
        try {
            PuraJaTarkista(arkisto, tyo);
            t += "arkisto ehjä";
        } catch (const Virhe& v) {
            t += "arkisto rikki: " + v.viesti.toUtf8();
        }
    }
    taysilevy::AsetaKoko(levy);
    return t;
}

// The temporaries ("~…") in the company folder, its archive folder and the
// data root.
QStringList Valiaikaiset(const QString& yritysKansio)
{
    QStringList l;
    for (const QString& kansio : {yritysKansio, yritysKansio + QStringLiteral("arkisto/"), gJuurenPolku})
        for (const QString& n : QDir(kansio).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System))
            l << kansio + n;
    return l;
}

// Another running copy that opens the company on request: it clears what
// it takes for leftovers of killed runs in the company folder, its archive
// folder and the data root, and among the kept copies, then answers.
class Siivooja {
public:
    explicit Siivooja(const QString& yritys)
    {
        int pyynto[2], vastaus[2];
        if (::pipe(pyynto) != 0 || ::pipe(vastaus) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pyynto[1]);
            ::close(vastaus[0]);
            taysilevy::AsetaKuuntelija(nullptr);
            char c;
            while (::read(pyynto[0], &c, 1) == 1) {
                try {
                    SiivoaOrvotValiaikaiset(yritys);
                    SiivoaOrvotValiaikaiset(yritys + QStringLiteral("arkisto"));
                    SiivoaOrvotValiaikaiset(gJuurenPolku);
                    SiivoaKorvatut(yritys);
                } catch (...) {
                }
                if (::write(vastaus[1], &c, 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(pyynto[0]);
        ::close(vastaus[1]);
        kirjoitus_ = pyynto[1];
        luku_ = vastaus[0];
        nyt_ = this;
    }
    ~Siivooja()
    {
        nyt_ = nullptr;
        ::close(kirjoitus_);
        ::close(luku_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    // The listener of the file operations: the clean-up runs and ends
    // before the operation is taken.
    static void Siivoa(int)
    {
        char c = 1;
        if (nyt_ && ::write(nyt_->kirjoitus_, &c, 1) == 1 && ::read(nyt_->luku_, &c, 1) == 1) ++nyt_->kertoja;
    }
    int kertoja = 0;

private:
    static inline Siivooja* nyt_ = nullptr;
    pid_t pid_ = -1;
    int kirjoitus_ = -1, luku_ = -1;
};

// The program's own file steps of a run, in order (-1: the engine's).
std::vector<int> gAskeleet;
void KirjaaAskel(int askel) { gAskeleet.push_back(askel); }

// Entries of the kept copies that are a waiting link or share their file
// with a live file of the company folder.
QString KorvatutVirheet(const QString& yritys)
{
    QSet<QPair<dev_t, ino_t>> elavat;
    for (const QFileInfo& f : QDir(yritys).entryInfoList(QDir::Files | QDir::Hidden)) {
        struct stat s {};
        if (::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &s) == 0) elavat.insert({s.st_dev, s.st_ino});
    }
    QStringList l;
    for (QDirIterator it(KorvatutKansio(yritys), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString k = it.next();
        struct stat s {};
        if (QFileInfo(k).fileName().startsWith(QLatin1Char('~')) ||
            (::stat(QFile::encodeName(k).constData(), &s) == 0 && elavat.contains({s.st_dev, s.st_ino})))
            l << k;
    }
    return l.join(QLatin1Char(' '));
}

class Kirjoituspolut : public ::testing::Test {
protected:
    void SetUp() override
    {
        taysilevy::Asenna();  // before any connection opens
        for (const char* t : {"1700", "1910", "3000", "4000"}) kp.LisaaTili(t, QStringLiteral("Tili ") + t);
        // An account of a VAT rate with no postings, for the rate change.
        kp.LisaaTili(QStringLiteral("2939"), QStringLiteral("Alv 24 %"), QStringLiteral("24"));
        kp.db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti) VALUES ('24', 24)"));
        kp.suljeDb();
        Avaa();
        for (const char* n : {"tammikuu", "helmikuu"})
            paivakirjat::Luo(*istunto, QStringLiteral("pvk%1_%2").arg(paivakirjat::SeuraavaSarja(istunto->db()), 2, 10, QLatin1Char('0')).arg(n));
        paivakirjat::Avaa(*istunto, QLatin1String(kPvk));
        Kausi k{*istunto, 0, kp.tietokantaPolku()};
        LisaaRivitLoppuun(*istunto, k.Rivit(40, kSelite));
        istunto->db().Suorita(QStringLiteral("UPDATE %1 SET Kustannuspaikka = 'kp1' WHERE Rivijarjestys % 2 = 0").arg(QLatin1String(kPvk)));

        // What the routines that make or replace a period work from: a model
        // chart and frame, a conversion table, a second period and two
        // archives of it in other states, and the earlier results of a period
        // from the model and of the cost-centre split, to be replaced.
        const QString juuri = gJuurenPolku;
        const auto kirjoita = [](const QString& polku, const QByteArray& tavut) {
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(tavut);
        };
        kirjoita(juuri + QStringLiteral("oytk24.tka"), QByteArray("24%\xA8" "24\xA8" "24%\xA8" "0\xA8" "0%\xA8" "loppu\r\n") +
                                                         "1000\r\nKassa\r\n\r\n" + "2000\r\nMyynti\r\nALV24\r\n");
        kirjoita(juuri + QStringLiteral("oy24.wtr"), "runko");
        kirjoita(juuri + QStringLiteral("muunnos.csv"), "1700;1701\r\n1910;1911\r\n3000;3001\r\n4000;4001\r\n");
        QDir().mkpath(juuri + QStringLiteral("lokit"));
        const QString kansio = kp.yritysKansio();
        const QString toinen = kansio + QStringLiteral("toinen.qop");
        istunto->db().KopioiTiedostoon(toinen);
        istunto->db().KopioiTiedostoon(kansio + QStringLiteral("malli.qop"));
        istunto->db().KopioiTiedostoon(kansio + (ErittelynEtuliite(QFileInfo(kp.tietokantaPolku()).fileName(), 3) + QStringLiteral("kp1.qop")).toLower());
        for (const char* n : {"1", "0"}) {
            Tietokanta::Avaa(toinen)->Suorita(QStringLiteral("INSERT INTO Kirjausluntit (Lunttiteksti) VALUES (?)"), {QString::fromLatin1(n)});
            const QString a = juuri + QStringLiteral("arkistot/") + QString::fromLatin1(n);
            QDir().mkpath(a);
            KirjoitaTilikausiarkisto(toinen, a);
        }
        istunto->db().KopioiTiedostoon(toinen);
        QDir().mkpath(juuri + QStringLiteral("tiivistettavat"));
        for (int i = 0; i < 3; ++i) {
            const QString t = juuri + QStringLiteral("tiivistettavat/%1.qop").arg(i);
            istunto->db().KopioiTiedostoon(t);
            Tietokanta::Avaa(t)->Suorita(QStringLiteral("INSERT INTO Kirjausluntit (Lunttiteksti) VALUES (?)"), {QString::number(i)});
        }
        gPaakayttaja = true;  // the rate change opens the company's files as the main user
        vanhaVastaaja = AsetaVuorovaikutus(&vastaaja);
        gVastaaja = &vastaaja;
        vanhaTallennin = AsetaJarjestelmanTallennin(&tallennin);
    }
    void TearDown() override
    {
        taysilevy::AsetaKoko(0);
        Sulje();
        AsetaJarjestelmanTallennin(vanhaTallennin);
        AsetaVuorovaikutus(vanhaVastaaja);
        gVastaaja = nullptr;
    }
    // The company folder as the table starts from, kept and put back.
    QString Pohja() const { return kp.juuri() + QStringLiteral("pohja/"); }
    void Talleta()
    {
        QDir().mkpath(Pohja());
        for (const QString& n : QDir(kp.yritysKansio()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kp.yritysKansio() + n, Pohja() + n));
    }
    void Alusta()
    {
        ASSERT_TRUE(QDir(kp.yritysKansio()).removeRecursively());
        QDir().mkpath(kp.yritysKansio());
        for (const QString& n : QDir(Pohja()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(Pohja() + n, kp.yritysKansio() + n));
    }
    void Avaa()
    {
        istunto = std::make_unique<Kirjanpitoistunto>(kp.tietokantaPolku());
        AsetaAvoinIstunto(istunto.get());
        if (istunto->db().OnkoTaulu(QLatin1String(kPvk))) paivakirjat::Avaa(*istunto, QLatin1String(kPvk));
    }
    void Sulje()
    {
        AsetaAvoinIstunto(nullptr);
        istunto.reset();
    }
    // One call: true when acknowledged, false when refused and reported.
    bool Kutsu(const Kirjoitus& w, Kausi& k, PulmaVahti& vahti)
    {
        const auto naytot = vahti.naytot.size();
        vastaaja.viimeisin.clear();
        ++k.kerta;
        try {
            w.aja(k);
        } catch (const Virhe& v) {
            EXPECT_FALSE(v.viesti.isEmpty());
            vastaaja.viimeisin = v.viesti;
            return false;
        }
        if (vahti.naytot.size() != naytot) vastaaja.viimeisin = vahti.naytot.last().pulma + QLatin1Char(' ') + vahti.naytot.last().vaihe;
        return vahti.naytot.size() == naytot;
    }
    std::vector<QVariantList> Sarakkeet()
    {
        return istunto->db().Rivit(QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero"));
    }

    TestiKirjanpito kp;
    std::unique_ptr<Kirjanpitoistunto> istunto;
    Vastaaja vastaaja;
    Vuorovaikutus* vanhaVastaaja = nullptr;
    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* vanhaTallennin = nullptr;
};

TEST_F(Kirjoituspolut, TaysiLevy)
{
    const QString polku = kp.tietokantaPolku();
    Sulje();
    Talleta();
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        Alusta();
        Avaa();
        PulmaVahti vahti;
        Kausi k{*istunto, 0, polku};
        QByteArray kuitattu = Tila(polku);
        bool torjuttu = false;
        taysilevy::AsetaKoko(taysilevy::Kaytossa() + 6 * 1024);
        for (int i = 0; i < 60 && !torjuttu; ++i) {
            // A routine that does not grow the file meets a disk with no byte left.
            if (i == 30) taysilevy::AsetaKoko(taysilevy::Kaytossa());
            const bool ok = Kutsu(w, k, vahti);
            EXPECT_EQ(istunto->db().Syvyys(), 0);
            const QByteArray nyt = Tila(polku);
            if (ok) {
                kuitattu = nyt;
            } else {
                torjuttu = true;
                // Told in the one wording, with a file the user knows: not
                // the engine's statement, a temporary or a work folder. The
                // open period's own changes are told by the window that
                // made them, which says that the last change was not stored.
                static const QSet<QString> istunnonMuutokset = {
                    QStringLiteral("LisaaRivi"), QStringLiteral("LisaaRivi väliin"), QStringLiteral("TallennaRivi"),
                    QStringLiteral("PoistaRivi"), QStringLiteral("LisaaRivitLoppuun"), QStringLiteral("TallennaRivit"),
                    QStringLiteral("NumeroiAlkaen"), QStringLiteral("KirjaaTilinavaus"), QStringLiteral("ALV-kirjaus"),
                    QStringLiteral("muutarivit::Muokkaa"), QStringLiteral("LiitaRivit"), QStringLiteral("paivakirjat::Luo")};
                const QString& viesti = vastaaja.viimeisin;
                if (!istunnonMuutokset.contains(QString::fromUtf8(w.nimi))) {
                    // An archive that is only read is told as not unpacked.
                    EXPECT_TRUE(viesti.contains(QStringLiteral("Levy on täynnä: tiedostoa ")) ||
                                viesti.contains(QStringLiteral("Levy on täynnä: varmuuskopiota ")))
                        << viesti.toStdString();
                    EXPECT_FALSE(viesti.contains(QStringLiteral("database or disk is full"))) << viesti.toStdString();
                    EXPECT_FALSE(viesti.contains(QStringLiteral("/~"))) << viesti.toStdString();
                }
            }
            EXPECT_EQ(nyt, kuitattu) << "kutsu " << i;
            EXPECT_EQ(Valiaikaiset(kp.yritysKansio()).join(QLatin1Char(' ')).toStdString(), "") << "kutsu " << i;
            // The session sees what the file holds: nothing it believes written is missing.
            EXPECT_EQ(Tiiviste(istunto->db()), TiivisteTiedostosta(polku)) << "kutsu " << i;
        }
        EXPECT_TRUE(torjuttu);
        // Room again: the next call lands and is in the file.
        taysilevy::AsetaKoko(0);
        EXPECT_TRUE(Kutsu(w, k, vahti));
        EXPECT_NE(Tila(polku), kuitattu);
        EXPECT_EQ(Tiiviste(istunto->db()), TiivisteTiedostosta(polku));
        // The balance columns equal a recompute.
        const auto ennen = Sarakkeet();
        PaivitaKaikkiSaldot(*istunto, QStringLiteral("käsketään valikosta"));
        EXPECT_EQ(Sarakkeet(), ennen);
        EXPECT_EQ(istunto->db().Eheystarkistus(), QStringLiteral("ok"));
        Sulje();
    }
}

// Kills per routine: a few by default, so the run stays short on a loaded
// machine; TAMLOR_TAPPOJA sets another count (24 or more for a thorough run).
int TappojaReitille()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAMLOR_TAPPOJA", &ok);
    return ok && n > 0 ? n : 4;
}

TEST_F(Kirjoituspolut, TappoKeskenKirjoituksen)
{
    const QString polku = kp.tietokantaPolku();
    Sulje();
    Talleta();
    std::mt19937 g(59);
    const int tappoja = TappojaReitille();
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        // The whole call once, to learn its new state and its file operations.
        Alusta();
        const QByteArray vanha = Tila(polku);
        Avaa();
        Kausi k{*istunto, 1, polku};
        const std::int64_t alku = taysilevy::Operaatioita();
        w.aja(k);
        const std::int64_t operaatioita = taysilevy::Operaatioita() - alku;
        Sulje();
        const QByteArray uusi = Tila(polku);
        ASSERT_NE(uusi, vanha);
        ASSERT_GT(operaatioita, 0);
        for (int i = 0; i < tappoja; ++i) {
            Alusta();
            // Each kill in its own stretch of the call's file operations, so
            // even a few kills reach its start, middle and end.
            const std::int64_t alkaen = i * operaatioita / tappoja;
            const std::int64_t asti = std::max(alkaen + 1, (i + 1) * operaatioita / tappoja);
            const std::int64_t kohta = 1 + alkaen + std::int64_t(g() % std::uint64_t(asti - alkaen));
            SCOPED_TRACE(kohta);
            const pid_t lapsi = fork();
            ASSERT_GE(lapsi, 0);
            if (lapsi == 0) {
                int tulos = 0;
                try {
                    Kirjanpitoistunto lapsenIstunto(polku);
                    AsetaAvoinIstunto(&lapsenIstunto);
                    paivakirjat::Avaa(lapsenIstunto, QLatin1String(kPvk));
                    Kausi lk{lapsenIstunto, 1, polku};
                    taysilevy::TapaOperaatiossa(kohta);
                    w.aja(lk);
                } catch (...) {
                    tulos = 1;
                }
                ::_exit(tulos);
            }
            int tila = 0;
            ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
            EXPECT_TRUE(WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL);
            for (const QFileInfo& f : QDir(kp.yritysKansio()).entryInfoList({QStringLiteral("*.qop")}, QDir::Files)) {
                auto db = Tietokanta::Avaa(f.absoluteFilePath());  // the engine rolls a hot journal back
                EXPECT_EQ(db->Eheystarkistus(), QStringLiteral("ok")) << f.fileName().toStdString();
            }
            const QByteArray nyt = Tila(polku);
            EXPECT_TRUE(nyt == vanha || nyt == uusi);
            // The next run of the same routine clears what the killed one
            // left, in a company opened again as the program opens it: a
            // killed restore is finished or undone before a period opens.
            ViimeisteleKeskenJaanytPalautus(kp.yritysKansio());
            Avaa();
            Kausi seuraava{*istunto, 2, polku};
            try {
                w.aja(seuraava);
            } catch (const Virhe&) {
            }
            Sulje();
            EXPECT_EQ(Valiaikaiset(kp.yritysKansio()).join(QLatin1Char(' ')).toStdString(), "") << kohta;
        }
    }
}

// Another running copy opens the company at every file operation of each
// write routine, the engine's and the program's own (inside the making of a
// new period, between a copy and its rename …): every temporary is owned from
// the moment it exists, so the routine lands as it does alone.
TEST_F(Kirjoituspolut, ToisenSiivousKesken)
{
    const QString polku = kp.tietokantaPolku();
    Sulje();
    Talleta();
    Siivooja siivooja(kp.yritysKansio());
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        Alusta();
        Avaa();
        {
            Kausi k{*istunto, 1, polku};
            w.aja(k);
        }
        Sulje();
        const QByteArray yksin = Tila(polku);
        Alusta();
        Avaa();
        PulmaVahti vahti;
        Kausi k{*istunto, 0, polku};
        const int ennen = siivooja.kertoja;
        taysilevy::AsetaKuuntelija(&Siivooja::Siivoa);
        const bool ok = Kutsu(w, k, vahti);
        taysilevy::AsetaKuuntelija(nullptr);
        EXPECT_TRUE(ok) << vastaaja.viimeisin.toStdString();
        EXPECT_GT(siivooja.kertoja, ennen);
        Sulje();
        EXPECT_EQ(Tila(polku), yksin);
    }
}

// A kill right after a replacing routine linked the old file aside, and
// right after the new file took its place: the period's path holds the old
// or the new file, and once the next company open has cleared up, no kept
// copy is the live file and none is left waiting. A whole run leaves no kept
// copy that is the live file either.
TEST_F(Kirjoituspolut, TappoKorvauksenLinkinJalkeen)
{
    const QString polku = kp.tietokantaPolku();
    Sulje();
    Talleta();
    for (const Kirjoitus& w : Kirjoitukset()) {
        SCOPED_TRACE(w.nimi);
        Alusta();
        const QByteArray vanha = Tila(polku);
        Avaa();
        Kausi k{*istunto, 1, polku};
        gAskeleet.clear();
        taysilevy::AsetaKuuntelija(&KirjaaAskel);
        w.aja(k);
        taysilevy::AsetaKuuntelija(nullptr);
        Sulje();
        const QByteArray uusi = Tila(polku);
        EXPECT_EQ(KorvatutVirheet(kp.yritysKansio()).toStdString(), "");
        // The operation after each link, and the one after the rename that follows it
        // (counted from 1).
        std::vector<std::int64_t> kohdat;
        const int linkki = static_cast<int>(Tiedostoaskel::Linkitys), nimeys = static_cast<int>(Tiedostoaskel::Nimeys);
        for (std::size_t i = 0; i < gAskeleet.size(); ++i) {
            if (gAskeleet[i] != linkki) continue;
            kohdat.push_back(std::int64_t(i) + 2);
            for (std::size_t j = i + 1; j < gAskeleet.size(); ++j)
                if (gAskeleet[j] == nimeys) {
                    kohdat.push_back(std::int64_t(j) + 2);
                    break;
                }
        }
        for (const std::int64_t kohta : kohdat) {
            SCOPED_TRACE(kohta);
            Alusta();
            const pid_t lapsi = fork();
            ASSERT_GE(lapsi, 0);
            if (lapsi == 0) {
                try {
                    Kirjanpitoistunto lapsenIstunto(polku);
                    AsetaAvoinIstunto(&lapsenIstunto);
                    paivakirjat::Avaa(lapsenIstunto, QLatin1String(kPvk));
                    Kausi lk{lapsenIstunto, 1, polku};
                    taysilevy::TapaOperaatiossa(kohta);
                    w.aja(lk);
                } catch (...) {
                }
                ::_exit(1);
            }
            int tila = 0;
            ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
            EXPECT_TRUE(WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL);
            const QByteArray nyt = Tila(polku);
            EXPECT_TRUE(nyt == vanha || nyt == uusi);
            // What opening the company clears.
            SiivoaKorvatut(kp.yritysKansio());
            EXPECT_EQ(KorvatutVirheet(kp.yritysKansio()).toStdString(), "");
            EXPECT_EQ(Tila(polku), nyt);
        }
    }
}

}  // namespace
