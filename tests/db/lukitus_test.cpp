// Saves beside readers: what the lock message names, how long a save waits
// for a printout that reads the file, and a reader that meets another
// workstation's interrupted save in the middle of its run.
#include "dbtesti.h"

#include "platform/db/lukija.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <functional>
#include <future>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

Virhe VirheesTa(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Virhe& v) {
        return v;
    }
    return Virhe();
}

// Another workstation killed in the middle of a save: a child process
// writes enough rows that its changes spill into the file, and dies before
// it commits. Its journal is left beside the file, hot.
void KuoleeKeskenTallennuksen(const QString& polku)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            AsetaTietokannanTarkistus(nullptr);  // the other workstation may write
            auto db = Tietokanta::Avaa(polku);
            db->Suorita(QStringLiteral("PRAGMA cache_size = 2"));
            db->Aloita();
            for (int i = 0; i < 3000; ++i)
                db->Suorita(QStringLiteral("INSERT INTO T (A, B) VALUES (?, ?)"), {i, QString(30, QLatin1Char('x'))});
            ::_exit(0);  // killed: the connection is never closed
        } catch (...) {
        }
        ::_exit(1);
    }
    int tila = 0;
    while (::waitpid(pid, &tila, 0) < 0 && errno == EINTR) {
    }
}

class Lukitus : public DbTesti {
protected:
    void SetUp() override
    {
        DbTesti::SetUp();
        db->LuoTaulu("T", {{"A", Kenttatyyppi::Long, 0}, {"B", Kenttatyyppi::Teksti, 40}});
        Tapahtuma t(*db);
        for (int i = 0; i < 200; ++i) db->Suorita("INSERT INTO T (A, B) VALUES (?, 'vanha')", {i});
        t.Vahvista();
    }
    int Riveja(Tietokanta& d) { return d.Arvo("SELECT count(*) FROM T").toInt(); }
};

}  // namespace

// Another workstation reading the file: a child process holds a read
// transaction on `polku` until it goes.
class ToisenLukija {
public:
    explicit ToisenLukija(const QString& polku)
    {
        if (::pipe(valmis_) != 0 || ::pipe(loppu_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            char c = 0;
            try {
                auto db = Tietokanta::Avaa(polku, true);
                Lukija luku(*db, "SELECT A FROM T");
                if (luku.Seuraava() && ::write(valmis_[1], "x", 1) == 1) (void)::read(loppu_[0], &c, 1);
            } catch (...) {
            }
            ::_exit(0);
        }
        char c = 0;
        lukee_ = ::read(valmis_[0], &c, 1) == 1;
    }
    ~ToisenLukija()
    {
        if (pid_ > 0) {
            (void)::write(loppu_[1], "x", 1);
            int tila = 0;
            while (::waitpid(pid_, &tila, 0) < 0 && errno == EINTR) {
            }
        }
        for (int f : {valmis_[0], valmis_[1], loppu_[0], loppu_[1]})
            if (f >= 0) ::close(f);
    }
    bool Lukee() const { return lukee_; }

private:
    int valmis_[2] = {-1, -1}, loppu_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool lukee_ = false;
};

// The sentence of a refused save says what held the lock: another
// workstation saving (it holds the write lock: a transaction of its own), or
// a printout reading the file (only a shared lock, held past the wait), this
// workstation's own or another's.
TEST_F(Lukitus, LukonViestiKertooMikaLukkoaPitaa)
{
    db->AsetaOdotus(50);
    enum class Pitaja { Tallentaja, OmaTuloste, ToisenTuloste };
    const struct {
        const char* nimi;
        Pitaja pitaja;
        bool tapahtumana;  // the save in a transaction; else one statement
        const char* viesti;
    } tapaukset[] = {
        {"toinen tallentaa, tapahtuma", Pitaja::Tallentaja, true, "toinen käyttäjä tallentaa tiedostoon"},
        {"toinen tallentaa, lause", Pitaja::Tallentaja, false, "toinen käyttäjä tallentaa tiedostoon"},
        {"oma tuloste lukee, tapahtuma", Pitaja::OmaTuloste, true, "tämän työaseman tuloste lukee"},
        {"oma tuloste lukee, lause", Pitaja::OmaTuloste, false, "tämän työaseman tuloste lukee"},
        {"toisen tuloste lukee, tapahtuma", Pitaja::ToisenTuloste, true, "tuloste toisella työasemalla lukee"},
        {"toisen tuloste lukee, lause", Pitaja::ToisenTuloste, false, "tuloste toisella työasemalla lukee"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto toinen = Tietokanta::Avaa(Polku(), t.pitaja != Pitaja::Tallentaja);
        const int ennen = Riveja(*toinen);
        std::optional<Lukija> luku;
        std::optional<ToisenLukija> toisenLuku;
        if (t.pitaja == Pitaja::Tallentaja) {
            toinen->Aloita();
            toinen->Suorita("INSERT INTO T (A) VALUES (-1)");
        } else if (t.pitaja == Pitaja::OmaTuloste) {
            luku.emplace(*toinen, "SELECT A FROM T");
            ASSERT_TRUE(luku->Seuraava());
        } else {
            toisenLuku.emplace(Polku());
            ASSERT_TRUE(toisenLuku->Lukee());
        }
        const Virhe v = VirheesTa([&] {
            if (t.tapahtumana) {
                Tapahtuma tap(*db);
                db->Suorita("INSERT INTO T (A) VALUES (1)");
                tap.Vahvista();
            } else {
                db->Suorita("INSERT INTO T (A) VALUES (1)");
            }
        });
        EXPECT_EQ(v.numero, virhe::TiedostoaEiVoiLukita);
        EXPECT_TRUE(v.viesti.contains(Polku())) << v.viesti.toStdString();
        EXPECT_TRUE(v.viesti.contains(QString::fromUtf8(t.viesti))) << v.viesti.toStdString();
        EXPECT_EQ(db->Syvyys(), 0);
        luku.reset();
        toisenLuku.reset();
        if (t.pitaja == Pitaja::Tallentaja) toinen->Peru();
        EXPECT_EQ(Riveja(*toinen), ennen);  // nothing of the refused save landed
    }
    // The lock free again, the same save lands.
    db->Suorita("INSERT INTO T (A) VALUES (1)");
    EXPECT_EQ(Riveja(*db), 201);
}

// A connection that writes its own file while it reads an attached period
// (a grid's table copy, a search's result file) meets another workstation's
// save holding the period: it waits the set wait, not a save's long wait
// for readers, and its message names the save and the period.
TEST_F(Lukitus, LiitetynKaudenOdotusOnTallennuksenOdotus)
{
    auto oma = Tietokanta::Luo(Polku("oma.db"));
    oma->LuoTaulu("K", {{"A", Kenttatyyppi::Long, 0}});
    oma->Liita("kausi", Polku());
    constexpr int kOdotusMs = 200;
    oma->AsetaOdotus(kOdotusMs);
    auto toinen = Tietokanta::Avaa(Polku());
    toinen->Aloita();
    toinen->Suorita("INSERT INTO T (A) VALUES (-1)");
    QElapsedTimer kello;
    kello.start();
    const Virhe v = VirheesTa([&] {
        Tapahtuma t(*oma);
        oma->Suorita("INSERT INTO K (A) SELECT A FROM kausi.T");
        t.Vahvista();
    });
    const qint64 kesti = kello.elapsed();
    EXPECT_EQ(v.numero, virhe::TiedostoaEiVoiLukita);
    EXPECT_TRUE(v.viesti.contains("toinen käyttäjä tallentaa tiedostoon " + Polku() + " ")) << v.viesti.toStdString();
    EXPECT_GE(kesti, kOdotusMs);
    // A save's wait for readers would be twelve times the set wait.
    EXPECT_LT(kesti, 5 * kOdotusMs);
    toinen->Peru();
    // The period free, the copy lands.
    Tapahtuma t(*oma);
    oma->Suorita("INSERT INTO K (A) SELECT A FROM kausi.T");
    t.Vahvista();
    EXPECT_EQ(oma->Arvo("SELECT count(*) FROM K").toInt(), 200);
}

// A save beside a printout that reads the file waits for the reader instead
// of failing after the set wait: a reader that holds its read longer than
// the wait, and one that reads in short slices all along, each let the save
// land.
TEST_F(Lukitus, TallennusOdottaaLukijaaEikaKaannyTakaisin)
{
    db->AsetaOdotus(100);
    std::promise<void> aloitti;
    std::future<void> aloitettu = aloitti.get_future();
    std::thread pitka([&] {
        auto toinen = Tietokanta::Avaa(Polku(), true);
        Lukija luku(*toinen, "SELECT A FROM T");
        luku.Seuraava();
        aloitti.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        while (luku.Seuraava()) {
        }
    });
    aloitettu.wait();
    QElapsedTimer kello;
    kello.start();
    const Virhe v = VirheesTa([&] {
        Tapahtuma t(*db);
        db->Suorita("INSERT INTO T (A) VALUES (1000)");
        t.Vahvista();
    });
    const qint64 kesti = kello.elapsed();
    pitka.join();
    EXPECT_EQ(v.numero, 0) << v.viesti.toStdString();
    EXPECT_GE(kesti, 200);  // it waited for the reader, past its own wait
    EXPECT_EQ(Riveja(*db), 201);

    // A reader in short slices, one after another, for longer than the wait.
    std::atomic<bool> loppu{false};
    std::atomic<int> viipaleita{0};
    std::thread viipaloija([&] {
        auto toinen = Tietokanta::Avaa(Polku(), true);
        toinen->AsetaOdotus(5000);
        while (!loppu) {
            Lukija luku(*toinen, "SELECT A FROM T");
            for (int i = 0; i < 20 && luku.Seuraava(); ++i) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++viipaleita;
        }
    });
    while (viipaleita < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < 5; ++i) {
        const Virhe w = VirheesTa([&] {
            Tapahtuma t(*db);
            db->Suorita("INSERT INTO T (A) VALUES (?)", {2000 + i});
            t.Vahvista();
        });
        EXPECT_EQ(w.numero, 0) << w.viesti.toStdString();
    }
    loppu = true;
    viipaloija.join();
    EXPECT_EQ(Riveja(*db), 206);
}

// Another workstation dies in the middle of a save while this one's listing
// or backup already has the period open: the reader finishes the save as its
// open does and reads the period as last committed. One that may not finish
// it says so naming the period (never a temporary of its own) and to run the
// printout or backup again.
TEST_F(Lukitus, LukijaViimeisteleeKesenKaatuneenTallennuksen)
{
    db.reset();
    const struct {
        const char* nimi;
        std::function<void(Tietokanta&)> lue;
    } tapaukset[] = {
        {"arvo", [](Tietokanta& d) { EXPECT_EQ(d.Arvo("SELECT count(*) FROM T").toInt(), 200); }},
        {"lukija",
         [](Tietokanta& d) {
             Lukija l(d, "SELECT A FROM T");
             int n = 0;
             while (l.Seuraava()) ++n;
             EXPECT_EQ(n, 200);
         }},
        {"kopio",
         [this](Tietokanta& d) {
             d.KopioiTiedostoon(Polku("kopio.qop"));
             EXPECT_EQ(Tietokanta::Avaa(Polku("kopio.qop"), true)->Arvo("SELECT count(*) FROM T").toInt(), 200);
             QFile::remove(Polku("kopio.qop"));
         }},
        // A statement of the connection under way: the engine's own copy.
        {"kopio lauseen rinnalla",
         [this](Tietokanta& d) {
             Lukija auki(d, "SELECT 1");
             ASSERT_TRUE(auki.Seuraava());
             d.KopioiTiedostoon(Polku("kopio.qop"));
             EXPECT_EQ(Tietokanta::Avaa(Polku("kopio.qop"), true)->Arvo("SELECT count(*) FROM T").toInt(), 200);
             QFile::remove(Polku("kopio.qop"));
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto lukija = Tietokanta::Avaa(Polku(), true);
        ASSERT_EQ(lukija->Arvo("SELECT count(*) FROM T").toInt(), 200);
        KuoleeKeskenTallennuksen(Polku());
        ASSERT_GT(QFileInfo(Polku() + "-journal").size(), 0);
        EXPECT_NO_THROW(t.lue(*lukija));
        EXPECT_FALSE(QFileInfo::exists(Polku() + "-journal"));
    }

    // Not finished where this workstation may not write.
    static bool estetty;
    estetty = true;
    const TietokannanTarkistus ennen = AsetaTietokannanTarkistus([](const QString&, Tietokantakaytto k) {
        if (estetty && k == Tietokantakaytto::Kirjoitus) throw Virhe(virhe::LupaEvatty, QStringLiteral("ei"));
    });
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        auto lukija = Tietokanta::Avaa(Polku(), true);
        KuoleeKeskenTallennuksen(Polku());
        ASSERT_GT(QFileInfo(Polku() + "-journal").size(), 0);
        const Virhe v = VirheesTa([&] { t.lue(*lukija); });
        EXPECT_EQ(v.numero, virhe::TiedostoaEiVoiKayttaa);
        EXPECT_TRUE(v.viesti.contains(Polku()) && v.viesti.contains("tuloste tai varmuuskopio")) << v.viesti.toStdString();
        EXPECT_FALSE(v.viesti.contains("~kopio") || v.viesti.contains("vain luettavissa")) << v.viesti.toStdString();
        EXPECT_TRUE(QFileInfo::exists(Polku() + "-journal"));
        // The next one that may write finishes it.
        estetty = false;
        EXPECT_EQ(Tietokanta::Avaa(Polku(), true)->Arvo("SELECT count(*) FROM T").toInt(), 200);
        estetty = true;
    }
    AsetaTietokannanTarkistus(ennen);
}
