// Code pages and text files: the bytes that reach the disk.
#include "platform/db/virhe.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostovahti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/resource.h>

namespace {

QByteArray Tavut(std::initializer_list<int> t)
{
    QByteArray b;
    for (int x : t)
        b.append(char(x));
    return b;
}

struct Tapaus {
    Koodisivu sivu;
    const char* teksti;   // UTF-8
    QByteArray tavut;
};

TEST(Koodisivu, MerkitOikeinaTavuinaJaTakaisin)
{
    const Tapaus tapaukset[] = {
        {Koodisivu::Windows1252, "ä€Å", Tavut({0xE4, 0x80, 0xC5})},
        {Koodisivu::Dos850, "äÖå", Tavut({0x84, 0x99, 0x86})},
        {Koodisivu::Dos437, "äÄ", Tavut({0x84, 0x8E})},
        {Koodisivu::Latin1, "äÿ", Tavut({0xE4, 0xFF})},
        {Koodisivu::MacRoman, "äÖ", Tavut({0x8A, 0x85})},
        {Koodisivu::Latin9, "ä€Š", Tavut({0xE4, 0xA4, 0xA6})},
        {Koodisivu::Utf8, "ä€", QByteArray("\xC3\xA4\xE2\x82\xAC")},
        {Koodisivu::Windows1252, "Tili 1910;x", QByteArray("Tili 1910;x")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        const QString teksti = QString::fromUtf8(t.teksti);
        EXPECT_EQ(Koodaa(teksti, t.sivu), t.tavut);
        EXPECT_EQ(PuraKoodisivulta(t.tavut, t.sivu), teksti);
    }
}

TEST(Koodisivu, SivultaPuuttuvaMerkkiOnKysymysmerkki)
{
    // The euro sign is not in 850, 437 or Latin-1; a Cyrillic letter and a
    // character outside the basic plane are in none of the 8-bit pages.
    const QString teksti = QString::fromUtf8("a€Ж😀b");
    EXPECT_EQ(Koodaa(teksti, Koodisivu::Dos850), QByteArray("a??" "?b"));
    EXPECT_EQ(Koodaa(teksti, Koodisivu::Latin1), QByteArray("a???b"));
    EXPECT_EQ(Koodaa(teksti, Koodisivu::Windows1252), QByteArray("a\x80??b"));
}

// Long runs of ASCII are taken in blocks: a letter outside ASCII or a pair
// of surrogates at any place around a block's edge is encoded as alone.
TEST(Koodisivu, PitkaTekstiKuinMerkkiKerrallaan)
{
    for (Koodisivu sivu : {Koodisivu::Windows1252, Koodisivu::Dos850, Koodisivu::Latin1}) {
        for (int k = 0; k < 18; ++k) {
            const QString teksti = QString(k, QLatin1Char('x')) + QStringLiteral("ä€\U0001F600") +
                                   QString(20 - k, QLatin1Char('y')) + QStringLiteral("ö");
            QByteArray odotettu;
            for (qsizetype i = 0; i < teksti.size(); ++i) {
                const qsizetype n = teksti[i].isHighSurrogate() ? 2 : 1;
                odotettu += Koodaa(teksti.mid(i, n), sivu);
                i += n - 1;
            }
            EXPECT_EQ(Koodaa(teksti, sivu), odotettu) << k;
        }
    }
}

TEST(Koodisivu, JokainenTavuSailyyLukiessaJaKirjoittaessa)
{
    QByteArray kaikki;
    for (int b = 0; b < 256; ++b)
        kaikki.append(char(b));
    for (Koodisivu sivu : {Koodisivu::Windows1252, Koodisivu::Dos850, Koodisivu::Dos437, Koodisivu::Latin1,
                           Koodisivu::MacRoman}) {
        SCOPED_TRACE(int(sivu));
        EXPECT_EQ(Koodaa(PuraKoodisivulta(kaikki, sivu), sivu), kaikki);
    }
}

// A file is UTF-8 when it holds a byte above 127 and the whole of it decodes
// without a fault; the check may stop early, so faults far in and sequences
// across its pieces (64 KiB) are among the cases.
TEST(Koodisivu, TunnistusKokoTiedostosta)
{
    const QByteArray ascii(70000, 'a');
    QByteArray rajalla = ascii.left(65535) + "\xC3\xA4" + ascii.left(10);   // "ä" across the first cut
    QByteArray kolmitavu(65534, 'a');
    kolmitavu += "\xE2\x82\xAC\xE2\x82\xAC";                                 // "€€" across it
    const struct {
        const char* nimi;
        QByteArray tavut;
        bool utf8;
        int merkki;
    } tapaukset[] = {
        {"pelkkä ascii", ascii, false, 0},
        {"merkki ja ascii", QByteArray("\xEF\xBB\xBF" "abc"), false, 3},
        {"utf-8", ascii + "\xC3\xA4", true, 0},
        {"utf-8 merkin kanssa", QByteArray("\xEF\xBB\xBF\xC3\xA4"), true, 3},
        {"koodisivu", QByteArray("a\xE4" "b"), false, 0},
        {"vika kaukana", QByteArray("\xC3\xA4") + ascii + ascii + "\xE4", false, 0},
        {"katkennut loppu", QByteArray("\xC3\xA4") + ascii + "\xE2\x82", false, 0},
        {"jatkotavu yksin", QByteArray("\xC3\xA4") + ascii + "\x82" + ascii, false, 0},
        {"ylipitkä", QByteArray("\xC0\xAF"), false, 0},
        {"puoliskokoodi", QByteArray("\xED\xA0\x80"), false, 0},
        {"kaksitavu rajalla", rajalla, true, 0},
        {"kolmitavut rajalla", kolmitavu, true, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const TunnistettuKoodaus k = TunnistaKoodaus(t.tavut);
        EXPECT_EQ(k.utf8, t.utf8);
        EXPECT_EQ(k.merkki, t.merkki);
    }
}

class Tekstitiedosto : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    QString polku(const QString& nimi) const { return kansio.filePath(nimi); }
    static QByteArray Sisalto(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei tiedostoa>");
    }
};

TEST_F(Tekstitiedosto, RivitCrLfJaKoodisivunTavuin)
{
    const QString p = polku("rivit.txt");
    KirjoitaRivit(p, {QString::fromUtf8("Ääni"), QString(), QStringLiteral("loppu")});
    EXPECT_EQ(Sisalto(p), QByteArray("\xC4\xE4ni\r\n\r\nloppu\r\n"));
    EXPECT_EQ(LueRivit(p), (QStringList{QString::fromUtf8("Ääni"), QString(), QStringLiteral("loppu")}));

    KirjoitaTeksti(p, QString::fromUtf8("yksi\nkaksi\r\nö"), Koodisivu::Dos850);
    EXPECT_EQ(Sisalto(p), QByteArray("yksi\r\nkaksi\r\n\x94"));
    EXPECT_EQ(LueTeksti(p, Koodisivu::Dos850), QString::fromUtf8("yksi\r\nkaksi\r\nö"));
}

// The line writer gives the same bytes as encoding the whole text at once,
// also past its buffer and with a CR and its LF in separate writes.
TEST_F(Tekstitiedosto, RivikirjoittajaKoodaaKutenKokoTeksti)
{
    const QString p = polku("kirjoittaja.txt");
    QString odotettu;
    {
        Tekstikirjoittaja f(p, Koodisivu::Dos850);
        f.Kirjoita(QStringLiteral("a\r"));
        f.Kirjoita(QStringLiteral("\nb\n"));
        odotettu += QStringLiteral("a\r\nb\r\n");
        f.Rivi(QString::fromUtf8("öljy\nÄ\r\n\U0001F600"));
        odotettu += QString::fromUtf8("öljy\r\nÄ\r\n\U0001F600\r\n");
        // A line handed as its bytes ends a line as Rivi does: a line feed
        // after it still has no carriage return of its own.
        f.Kirjoita(QStringLiteral("c\r"));
        f.RiviTavuina("x\r\ny");
        f.Kirjoita(QStringLiteral("\nd"));
        f.Rivi(QString());
        odotettu += QStringLiteral("c\rx\r\ny\r\n\r\nd\r\n");
        for (int i = 0; i < 20000; ++i) {
            const QString r = QString::fromUtf8("rivi %1 ä€").arg(i);
            f.Rivi(r);
            odotettu += r + QStringLiteral("\r\n");
        }
        f.Valmis();
    }
    EXPECT_EQ(Sisalto(p), Koodaa(odotettu, Koodisivu::Dos850));
    EXPECT_TRUE(Sisalto(p).startsWith(QByteArray("a\r\nb\r\n\x94ljy\r\n\x8E\r\n?\r\n")));
}

TEST_F(Tekstitiedosto, LukijaHyvaksyyPelkanLf)
{
    const QString p = polku("lf.txt");
    KirjoitaTavut(p, "a\nb\r\nc");
    EXPECT_EQ(LueRivit(p), (QStringList{"a", "b", "c"}));
    KirjoitaTavut(p, "a\n\nb\n");
    EXPECT_EQ(LueRivit(p), (QStringList{"a", "", "b"}));
    KirjoitaTavut(p, "");
    EXPECT_TRUE(LueRivit(p).isEmpty());
}

// The line reader gives the lines LueRivitTunnistaen gives for the whole
// file, whatever its piece size: the code page told from the whole file
// (also from a fault after many pieces), characters and CR LF across
// pieces, a mark at the start, a last line with or without its end.
TEST_F(Tekstitiedosto, RivilukijaAntaaKokoTiedostonRivit)
{
    QByteArray pitka;
    for (int i = 0; i < 3000; ++i) pitka += "rivi " + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
    const struct {
        const char* nimi;
        QByteArray tavut;
    } tapaukset[] = {
        {"tyhjä", ""},
        {"pelkkä rivinvaihto", "\r\n"},
        {"ilman loppua", "a\r\nb"},
        {"tyhjiä rivejä", "\n\na\r\n\r\n"},
        {"cr lopussa", "a\r\nb\r"},
        {"cr yksin", "a\rb\r\n"},
        {"merkki", "\xEF\xBB\xBF" "a;b\r\n\xC3\xA4\r\n"},
        {"merkki keskellä", "a\r\n\xEF\xBB\xBF" "b\r\n\xEF\xBB\xBF\xEF\xBB\xBF\xC3\xA4\r\n"},
        {"kaksi merkkiä alussa", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n"},
        {"utf-8", pitka + "\xE2\x82\xAC\xC3\xA4\r\n" + pitka},
        {"koodisivu", "\xC4\xE4ni;1\r\n" + pitka},
        {"vika kaukana", "\xC3\xA4\r\n" + pitka + "\xE4\r\n"},
        {"katkennut loppu", "\xC3\xA4\r\n" + pitka + "\xE2\x82"},
    };
    const QString p = polku("rivit.csv");
    for (const auto& t : tapaukset) {
        KirjoitaTavut(p, t.tavut);
        const QStringList odotetut = LueRivitTunnistaen(p);
        for (const qsizetype pala : {qsizetype(1), qsizetype(5), qsizetype(4096), qsizetype(1) << 20}) {
            SCOPED_TRACE(testing::Message() << t.nimi << " " << pala);
            Rivilukija lukija(p, Koodisivu::Windows1252, pala);
            QStringList rivit;
            for (QString r; lukija.Seuraava(r);) rivit << r;
            EXPECT_EQ(rivit, odotetut);
            // The same lines as UTF-8, for a reader of bytes.
            Rivilukija tavuina(p, Koodisivu::Windows1252, pala);
            QByteArrayList utf8, odotetutUtf8;
            for (std::string_view r; tavuina.SeuraavaUtf8(r);) utf8 << QByteArray(r.data(), qsizetype(r.size()));
            for (const QString& r : odotetut) odotetutUtf8 << r.toUtf8();
            EXPECT_EQ(utf8, odotetutUtf8);
        }
    }
    EXPECT_THROW(Rivilukija(polku("puuttuu.csv")), Virhe);
}

TEST_F(Tekstitiedosto, LisaysLuoTiedostonJaJatkaa)
{
    const QString p = polku("loki.txt");
    LisaaTekstia(p, QStringLiteral("eka\n"));
    LisaaTekstia(p, QString::fromUtf8("toka €\n"));
    EXPECT_EQ(Sisalto(p), QByteArray("eka\r\ntoka \x80\r\n"));
}

TEST_F(Tekstitiedosto, VirheetNumeroin)
{
    auto numero = [](auto&& f) {
        try {
            f();
        } catch (const Virhe& v) {
            return v.numero;
        }
        return 0;
    };
    ASSERT_TRUE(QDir(kansio.path()).mkdir("kansio"));
    EXPECT_EQ(numero([&] { LueTeksti(polku("puuttuu.txt")); }), virhe::TiedostoaEiLoydy);
    EXPECT_EQ(numero([&] { LueTeksti(polku("kansio")); }), virhe::PolkuVirhe);
    EXPECT_EQ(numero([&] { KirjoitaTeksti(polku("eiole/x.txt"), "x"); }), virhe::PolkuVirhe);
    EXPECT_EQ(numero([&] { KirjoitaTeksti(polku("kansio"), "x"); }), virhe::PolkuVirhe);
    EXPECT_EQ(numero([&] { LisaaTekstia(polku("eiole/x.txt"), "x"); }), virhe::PolkuVirhe);
    EXPECT_TRUE(QFileInfo(polku("kansio")).isDir());
}

// A file size limit of 4 KiB while it lives: a write past it fails half-way,
// as on a full disk, also for root.
struct Kokoraja {
    Kokoraja()
    {
        kasittelija = std::signal(SIGXFSZ, SIG_IGN);
        luettu = getrlimit(RLIMIT_FSIZE, &vanha) == 0;
        rlimit raja = vanha;
        raja.rlim_cur = 4096;
        ok = luettu && setrlimit(RLIMIT_FSIZE, &raja) == 0;
    }
    ~Kokoraja()
    {
        if (luettu) setrlimit(RLIMIT_FSIZE, &vanha);
        std::signal(SIGXFSZ, kasittelija);
    }
    rlimit vanha{};
    void (*kasittelija)(int) = nullptr;
    bool luettu = false, ok = false;
};

// The old file stays whole when the new one cannot be written to the end:
// a file size limit makes the write fail half-way, also for root. An append
// that does not fit leaves none of its text.
// A long write tells the follower how many lines it has written, first as
// Alku, and ends with Loppu whether it was put in place or dropped; a write
// done within the delay tells nothing.
TEST_F(Tekstitiedosto, PitkaKirjoitusKertooEtenemisensa)
{
    std::vector<std::pair<qint64, KirjoituksenVaihe>> kuultu;
    const auto kuuntele = [&](qint64 riveja, KirjoituksenVaihe vaihe) { kuultu.emplace_back(riveja, vaihe); };
    struct Palauta {
        ~Palauta() { AsetaKirjoituksenSeuraaja({}); }
    } palauta;
    const auto kirjoita = [&](const QString& nimi, bool valmis) {
        Tekstikirjoittaja f(polku(nimi));
        for (int i = 0; i < 20000; ++i) f.Rivi(QStringLiteral("rivi %1").arg(i));
        if (valmis) f.Valmis();
    };
    for (const bool valmis : {true, false}) {
        SCOPED_TRACE(valmis ? "valmis" : "keskeytetty");
        kuultu.clear();
        AsetaKirjoituksenSeuraaja(kuuntele, std::chrono::milliseconds(0));
        kirjoita(QStringLiteral("pitka.txt"), valmis);
        ASSERT_GE(kuultu.size(), 2u);
        EXPECT_EQ(kuultu.front().second, KirjoituksenVaihe::Alku);
        EXPECT_GT(kuultu.front().first, 0);
        EXPECT_LT(kuultu.front().first, 20000);
        for (size_t i = 1; i + 1 < kuultu.size(); ++i) EXPECT_EQ(kuultu[i].second, KirjoituksenVaihe::Kesken);
        EXPECT_EQ(kuultu.back(), std::make_pair(qint64(20000), KirjoituksenVaihe::Loppu));
    }
    kuultu.clear();
    AsetaKirjoituksenSeuraaja(kuuntele, std::chrono::hours(1));
    kirjoita(QStringLiteral("lyhyt.txt"), true);
    EXPECT_TRUE(kuultu.empty());
}

TEST_F(Tekstitiedosto, KorvausEpaonnistuessaVanhaTiedostoSailyy)
{
    const QString p = polku("asetukset.oma");
    KirjoitaTeksti(p, QStringLiteral("vanha = 1\n"));
    const QString loki = polku("loki.txt");
    LisaaTekstia(loki, QStringLiteral("eka\n"));

    std::optional<Kokoraja> raja(std::in_place);
    ASSERT_TRUE(raja->ok);
    int numero = 0, lisayksenNumero = 0;
    try {
        KirjoitaTeksti(p, QString(100000, QLatin1Char('x')));
    } catch (const Virhe& v) {
        numero = v.numero;
    }
    try {
        LisaaTekstia(loki, QString(100000, QLatin1Char('y')));
    } catch (const Virhe& v) {
        lisayksenNumero = v.numero;
    }
    raja.reset();

    EXPECT_NE(numero, 0);
    EXPECT_EQ(Sisalto(p), QByteArray("vanha = 1\r\n"));
    EXPECT_NE(lisayksenNumero, 0);
    EXPECT_EQ(Sisalto(loki), QByteArray("eka\r\n"));
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files), (QStringList{"asetukset.oma", "loki.txt"}));
}

// Another running copy appends to the shared log between this append's
// start and its write, which then does not fit: only this write's own bytes
// are cut back, the other copy's text stays, and the failure is reported.
QString gToisenLoki;

bool toinenLisaaEnnenKirjoitusta(Tiedostoaskel askel, qint64)
{
    if (askel == Tiedostoaskel::Kirjoitus && !gToisenLoki.isEmpty()) {
        QFile f(gToisenLoki);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write("toisen kopion raportti\r\n");
        gToisenLoki.clear();
    }
    return true;
}

TEST_F(Tekstitiedosto, TaysiLisaysEiPoistaToisenKopionTekstia)
{
    const QString loki = polku("virhelog.txt");
    LisaaTekstia(loki, QStringLiteral("eka\n"));

    std::optional<Kokoraja> raja(std::in_place);
    ASSERT_TRUE(raja->ok);
    gToisenLoki = loki;
    const Tiedostovahti vanhaVahti = AsetaTiedostovahti(toinenLisaaEnnenKirjoitusta);
    int numero = 0;
    try {
        LisaaTekstia(loki, QString(100000, QLatin1Char('y')));
    } catch (const Virhe& v) {
        numero = v.numero;
    }
    AsetaTiedostovahti(vanhaVahti);
    gToisenLoki.clear();
    raja.reset();

    EXPECT_NE(numero, 0);
    EXPECT_EQ(Sisalto(loki), QByteArray("eka\r\ntoisen kopion raportti\r\n"));
}

}  // namespace
