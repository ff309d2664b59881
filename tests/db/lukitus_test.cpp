// Saves beside readers: what the lock message names, how long a save waits
// for a printout that reads the file, and a reader that meets another
// workstation's interrupted save in the middle of its run.
#include "dbtesti.h"

#include "platform/db/lukija.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QWidget>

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

// A listing of this workstation: a read-only connection on a thread of its
// own holds its read for `ms`, then lets go.
class OmaLukija {
public:
    OmaLukija(const QString& polku, int ms)
    {
        std::promise<void> aloitti;
        std::future<void> aloitettu = aloitti.get_future();
        saie_ = std::thread([polku, ms, a = std::move(aloitti)]() mutable {
            auto d = Tietokanta::Avaa(polku, true);
            Lukija luku(*d, "SELECT A FROM T");
            luku.Seuraava();
            a.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
        aloitettu.wait();
    }
    ~OmaLukija() { saie_.join(); }

private:
    std::thread saie_;
};

// A save on the window thread that a listing of this workstation keeps from
// the file past a moment shows the wait window saying what it waits for,
// and the window thread serves its events meanwhile (a timer runs), while
// the saving connection refuses every use from them. It lands once the
// reader lets go, a transaction, a statement on its own and a recordset's
// row alike; when the reader outlasts the save's wait for readers, the
// save fails as ever, saying who reads the file, and nothing of it is in
// the file.
TEST_F(Lukitus, IkkunanTallennusOdottaaLukijaaOdotusikkunanKanssa)
{
    enum class Kirjoitus { Tapahtuma, Lause, Tietue };
    const struct {
        const char* nimi;
        Kirjoitus kirjoitus;
        int odotusMs;  // the save waits twelve times this for readers
        int lukeeMs;
        bool tallentuu;
    } tapaukset[] = {
        {"lukija päästää", Kirjoitus::Tapahtuma, 200, 1200, true},
        {"lukija päästää, yksi lause", Kirjoitus::Lause, 200, 1200, true},
        {"lukija päästää, tietueen rivi", Kirjoitus::Tietue, 200, 1200, true},
        {"odotus loppuu", Kirjoitus::Tapahtuma, 100, 2000, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        db->AsetaOdotus(t.odotusMs);
        const int ennen = Riveja(*db);
        int tikit = 0, torjuttuja = 0, paasi = 0;
        QString naytetty;
        QTimer ajastin;
        ajastin.setInterval(20);
        QObject::connect(&ajastin, &QTimer::timeout, [&] {
            ++tikit;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmOdotus") || !w->isVisible()) continue;
                if (auto* lisa = w->findChild<QLabel*>(QStringLiteral("lblLisa"))) naytetty = lisa->text();
            }
            if (VirheNumero([&] { db->Arvo("SELECT count(*) FROM T"); }) == virhe::VirheellinenToiminto) ++torjuttuja;
            else ++paasi;
        });
        QElapsedTimer kello;
        qint64 kesti = 0;
        Virhe v;
        {
            OmaLukija lukija(Polku(), t.lukeeMs);
            ajastin.start();
            kello.start();
            v = VirheesTa([&] {
                if (t.kirjoitus == Kirjoitus::Lause) {
                    db->Suorita("INSERT INTO T (A) VALUES (1000)");
                } else if (t.kirjoitus == Kirjoitus::Tietue) {
                    Tietue rs(*db, "T");
                    rs.AddNew();
                    rs.AsetaArvo("A", 1000);
                    rs.Update();
                } else {
                    Tapahtuma tap(*db);
                    db->Suorita("INSERT INTO T (A) VALUES (1000)");
                    tap.Vahvista();
                }
            });
            kesti = kello.elapsed();
            ajastin.stop();
        }
        EXPECT_EQ(naytetty, "Tallennus odottaa, että tämän työaseman tuloste lukee tiedoston " + Polku() + " loppuun.");
        EXPECT_GT(tikit, 5);
        EXPECT_EQ(paasi, 0);
        EXPECT_EQ(torjuttuja, tikit);
        EXPECT_EQ(db->Syvyys(), 0);
        if (t.tallentuu) {
            EXPECT_EQ(v.numero, 0) << v.viesti.toStdString();
            EXPECT_GE(kesti, t.lukeeMs - 100);
            EXPECT_EQ(Riveja(*db), ennen + 1);
        } else {
            EXPECT_EQ(v.numero, virhe::TiedostoaEiVoiLukita);
            EXPECT_TRUE(v.viesti.contains("tämän työaseman tuloste lukee tiedostoa " + Polku())) << v.viesti.toStdString();
            // The same wait as inside the engine: twelve times the set wait.
            EXPECT_GE(kesti, 12 * t.odotusMs);
            EXPECT_LT(kesti, t.lukeeMs);
            EXPECT_EQ(Riveja(*db), ennen);
        }
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("frmOdotus") && w->isVisible());
    }
}

// A reader that arrives while a save waits for an older reader is kept out
// by the save's pending lock: it waits for the save, not only the set wait,
// and reads the file once the save has committed. A save of this
// workstation (a worker's, beside its own listing) and another
// workstation's (beside a third one's printout) alike.
TEST_F(Lukitus, UusiLukijaOdottaaLukijoitaOdottavaaTallennusta)
{
    constexpr int kOdotusMs = 200;
    constexpr int kVanhaLukeeMs = 1300;
    for (const bool toinenTyoasema : {false, true}) {
        SCOPED_TRACE(toinenTyoasema ? "toisen työaseman tallennus" : "oma tallennus");
        auto uusi = Tietokanta::Avaa(Polku(), true);
        uusi->AsetaOdotus(kOdotusMs);
        const int ennen = Riveja(*uusi);
        int aloita[2] = {-1, -1}, tallentaa[2] = {-1, -1};
        ASSERT_EQ(::pipe(aloita), 0);
        ASSERT_EQ(::pipe(tallentaa), 0);
        const auto tallenna = [&] {
            char c = 0;
            if (::read(aloita[0], &c, 1) != 1) return false;
            auto d = Tietokanta::Avaa(Polku());
            d->AsetaOdotus(kOdotusMs);
            Tapahtuma tap(*d);
            d->Suorita("INSERT INTO T (A) VALUES (-5)");
            if (::write(tallentaa[1], "x", 1) != 1) return false;
            tap.Vahvista();
            return true;
        };
        pid_t lapsi = -1;
        std::future<bool> oma;
        if (toinenTyoasema) {
            lapsi = ::fork();
            if (lapsi == 0) {
                AsetaTallennusodotus(nullptr);
                AsetaTietokannanTarkistus(nullptr);
                bool ok = false;
                try {
                    ok = tallenna();
                } catch (...) {
                }
                ::_exit(ok ? 0 : 1);
            }
        } else {
            oma = std::async(std::launch::async, [&] { return tallenna(); });
        }
        QElapsedTimer vanhanKello;
        vanhanKello.start();
        std::optional<OmaLukija> omaVanha;
        std::optional<ToisenLukija> toisenVanha;
        if (toinenTyoasema) {
            toisenVanha.emplace(Polku());
            ASSERT_TRUE(toisenVanha->Lukee());
        } else {
            omaVanha.emplace(Polku(), kVanhaLukeeMs);
        }
        ASSERT_EQ(::write(aloita[1], "x", 1), 1);
        char c = 0;
        ASSERT_EQ(::read(tallentaa[0], &c, 1), 1);
        // The save holds the pending lock now, waiting for the old reader.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto luku = std::async(std::launch::async, [&] {
            QElapsedTimer kello;
            kello.start();
            int n = -1;
            const Virhe v = VirheesTa([&] { n = Riveja(*uusi); });
            return std::make_tuple(v, n, kello.elapsed());
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(kVanhaLukeeMs - vanhanKello.elapsed()));
        toisenVanha.reset();
        omaVanha.reset();
        const auto [v, luettu, kesti] = luku.get();
        if (toinenTyoasema) {
            int tila = 0;
            while (::waitpid(lapsi, &tila, 0) < 0 && errno == EINTR) {
            }
            EXPECT_TRUE(WIFEXITED(tila) && WEXITSTATUS(tila) == 0);
        } else {
            EXPECT_TRUE(oma.get());
        }
        for (int f : {aloita[0], aloita[1], tallentaa[0], tallentaa[1]}) ::close(f);
        EXPECT_EQ(v.numero, 0) << v.viesti.toStdString();
        EXPECT_GT(kesti, 3 * kOdotusMs);  // past its own set wait
        EXPECT_EQ(luettu, ennen + 1);      // after the save
    }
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
