// A delimited file appended to the journal by a column mapping.
#include "tuonti_apu.h"

#include "imports/csv/csvpaivakirja.h"
#include "output/csvyhdistys.h"
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"
#include "support/toinenprosessi.h"

#include <QFile>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// The address space the process holds now (VmSize), in bytes.
rlim_t VarattuMuisti()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& r : f.readAll().split('\n'))
        if (r.startsWith("VmSize:")) return rlim_t(r.mid(7).trimmed().split(' ').value(0).toLongLong()) << 10;
    return 0;
}

class CsvPaivakirjaTesti : public TuontiTesti {
protected:
    void TearDown() override
    {
        AsetaCsvYhdistysIkkuna({});
        TuontiTesti::TearDown();
    }
    std::vector<Kentta> Kentat() { return db().Kentat(QStringLiteral("pvk01_tammikuu")); }
    // The journal's mapping with the given first and second columns.
    static QStringList Sarakkeet(std::initializer_list<const char*> l)
    {
        QStringList s;
        for (const char* c : l) s << QString::fromLatin1(c);
        while (s.size() < kPvkKenttia) s << QString();
        return s;
    }
    static PvkRivi Eka(const Lukutulos& t, size_t i = 0)
    {
        PvkRivi r;
        std::get<Tuontiera>(t).pakatut.Lue(i, r);
        return r;
    }
    // Runs the journal command with the window answering `tag` and `tiedosto`.
    void Aja(const QString& tag, const QString& tiedosto, const QString& erotin = QStringLiteral(";"))
    {
        AsetaCsvYhdistysIkkuna([=](CsvYhdistysLomake& l) {
            EXPECT_EQ(l.liita.value(kTunniste), QString());  // Tunniste takes no column from the journal
            EXPECT_EQ(l.liita.value(kSelite1), "6");
            l.tag = tag;
            l.tiedosto = tiedosto;
            l.erotin = erotin;
        });
        YhdistaCsvPaivakirja(istunto());
    }
    QString Tiedosto(const QByteArray& tavut)
    {
        const QString p = kp.yritysKansio() + QStringLiteral("tuonti.csv");
        Kirjoita(p, tavut);
        return p;
    }
};

TEST_F(CsvPaivakirjaTesti, KentatSarakkeistaLainauksetJaYhdistetytSarakkeet)
{
    // Columns: 1 number, 2 date, 3 text with ";" and doubled quotes, 4 second text,
    // 5 debit, 6 credit, 7 amount.
    const QStringList rivit = {QStringLiteral("12;1.1.2026;\"Kahvi; \"\"iso\"\"\";pannu;1910;3000;1 234,50"),
                               QStringLiteral("13;2.1.2026")};  // short line
    const QStringList a = Sarakkeet({"1", "2", "0", "", "", "3", "", "5", "6", "7", ""});
    const QStringList b = Sarakkeet({"", "", "", "", "", "4", "", "", "", "", ""});
    const Lukutulos t = CsvPaivakirjaEra(Kentat(), rivit, QStringLiteral("x.csv"), QStringLiteral(";"), a, b);
    ASSERT_TRUE(std::holds_alternative<Tuontiera>(t));
    EXPECT_EQ(Eka(t)[kTositenumero].toLongLong(), 12);
    EXPECT_EQ(Eka(t)[kSelite1].toString(), QStringLiteral("Kahvi; \"iso\" pannu"));
    EXPECT_EQ(Eka(t)[kTositelaji].toString(), "");  // column 0
    EXPECT_EQ(Eka(t)[kKustannuspaikka].toString(), "");  // empty box
    EXPECT_DOUBLE_EQ(Eka(t)[kSumma].toDouble(), 1234.5);
    PvkRivi r;
    EXPECT_EQ(std::get<Tuontiera>(t).pakatut.Lue(1, r), 2);  // the line each row came from
    EXPECT_EQ(Eka(t, 1)[kSelite1].toString(), "");  // missing columns give empty values
    EXPECT_DOUBLE_EQ(Eka(t, 1)[kSumma].toDouble(), 0.0);

    // The chosen separator takes effect.
    const Lukutulos s = CsvPaivakirjaEra(Kentat(), {QStringLiteral("5\t1.1.2026\tx;y")}, QStringLiteral("x.csv"),
                                         QStringLiteral("sarkain {tab}"), a, b);
    EXPECT_EQ(Eka(s)[kTositenumero].toLongLong(), 5);
    EXPECT_EQ(Eka(s)[kSelite1].toString(), "x;y");
}

TEST_F(CsvPaivakirjaTesti, TuontiLoppuunTahdetJaSaldotTasmaavat)
{
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 5.0, "Vanha"));
    const QString p = Tiedosto("2;1.1.2026;;;;Myynti \xe4;;1910;3000;100,25\r\n"
                               "2;1.1.2026;;;;Osto;;4000;;40\r\n");
    Aja(QStringLiteral("aja"), p);
    EXPECT_EQ(Numerot(), QStringList({"1 Vanha", "2 Myynti ä", "2 Osto"}));
    const auto rivit = Rivit();
    EXPECT_EQ(rivit.back()[kKredit].toString(), "****");  // star completion
    EXPECT_EQ(istunto().NykyinenRivi(), -1);
    SaldotTasmaavat();
}

TEST_F(CsvPaivakirjaTesti, VirheellinenRiviEiKirjoitaMitaanJaNimeaaRivin)
{
    LisaaRivi(istunto(), Rivi(1, "", "1910", "", 5.0, "Vanha"));
    QByteArray tavut;
    for (int i = 1; i <= 6; ++i)
        tavut += (i == 4 ? QByteArray("99999999999") : QByteArray::number(i)) + ";1.1.2026;;;;x;;1910;3000;1\r\n";
    const QString p = Tiedosto(tavut);
    const auto ennen = Rivit();
    const auto saldot = Saldot();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("rivi 4"));
    Aja(QStringLiteral("aja"), p);
    EXPECT_TRUE(ui->Naytettiin(p));
    // Nothing of the file; the star completion of the command still ran.
    ASSERT_EQ(Rivit().size(), ennen.size());
    EXPECT_EQ(Rivit().front()[kKredit].toString(), "****");
    EXPECT_EQ(Saldot(), saldot);
}

TEST_F(CsvPaivakirjaTesti, TavujarjestysmerkkiJaUtf8JaLiianSuuriSumma)
{
    // A UTF-8 file with a byte-order mark: the first line is read like the
    // others and the names as written.
    LisaaRivi(istunto(), Rivi(1, "", "1910", "3000", 5.0, "Vanha"));
    Aja(QStringLiteral("aja"), Tiedosto("\xEF\xBB\xBF" + QStringLiteral("2;1.1.2026;;;;Äijälä Pekka;;1910;3000;9 999 999 999 999,99\r\n"
                                                                        "2;1.1.2026;;;;Öljy;;4000;;40\r\n")
                                                             .toUtf8()));
    EXPECT_EQ(Numerot(), QStringList({"1 Vanha", "2 Äijälä Pekka", "2 Öljy"}));
    EXPECT_EQ(Rivit()[1][kSumma].toDouble(), 9999999999999.99);
    SaldotTasmaavat();

    // An amount past what is kept exactly to the cent: the file is refused
    // naming the line, and nothing of it is posted.
    const auto ennen = Rivit();
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("rivi 2"));
    Aja(QStringLiteral("aja"), Tiedosto("3;2.1.2026;;;;a;;1910;3000;1\r\n3;2.1.2026;;;;b;;1910;3000;999999999999999999\r\n"));
    EXPECT_TRUE(ui->Naytettiin(QStringLiteral("liian suuri")));
    EXPECT_EQ(Rivit().size(), ennen.size());
}

// A file of many lines goes in whole in memory that does not grow with the
// file held as text and its rows as variants: the import runs in a second
// process whose address space allows what it holds already and kVaraMt more,
// a fraction of what the file's text and rows held whole would take. The
// default 100 000 lines take a few seconds; TAMLOR_CSV_RIVEJA sets another count.
TEST_F(CsvPaivakirjaTesti, SuuriTiedostoTuodaanRajatussaMuistissa)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer maps its shadow memory as the program runs, and an
    // address-space limit makes those maps fail: the limit can't be measured there.
    GTEST_SKIP() << "an address-space limit can't be measured under AddressSanitizer";
#endif
    constexpr rlim_t kVaraMt = 64;
    const int n = qEnvironmentVariableIsSet("TAMLOR_CSV_RIVEJA") ? qEnvironmentVariableIntValue("TAMLOR_CSV_RIVEJA") : 100000;
    const QString p = kp.yritysKansio() + QStringLiteral("suuri.csv");
    {
        Tekstikirjoittaja f(p);
        for (int i = 0; i < n; ++i)
            f.Rivi(QStringLiteral("%1;%2.1.2026;;;;\"Rivi %3 ä; \"\"x\"\"\";;%4;%5;%6,%7")
                       .arg(1 + i / 2)
                       .arg(1 + i % 28)
                       .arg(i)
                       .arg(QLatin1String(i % 3 ? "1910" : "4000"), QLatin1String(i % 2 ? "" : "3000"))
                       .arg(i % 10000)
                       .arg(i % 100, 2, 10, QLatin1Char('0')));
        f.Valmis();
    }
    const QStringList a = Sarakkeet({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""});
    const QString polku = kp.tietokantaPolku();
    ToinenProsessi lapsi([&] {
        rlimit raja{};
        raja.rlim_cur = raja.rlim_max = VarattuMuisti() + (kVaraMt << 20);
        if (setrlimit(RLIMIT_AS, &raja) != 0) throw std::runtime_error("setrlimit");
        Kirjanpitoistunto oma(polku);
        AsetaAvoinIstunto(&oma);
        paivakirjat::Avaa(oma, QStringLiteral("pvk01_tammikuu"));
        const Lukutulos t = CsvPaivakirjaEra(oma.db().Kentat(oma.PvkTaulu()), p, QStringLiteral(";"), a, QStringList(kPvkKenttia));
        KirjaaTuontiera(oma, std::get<Tuontiera>(t));
    });
    EXPECT_TRUE(lapsi.ok());
    lapsi.Lopeta();
    const auto rivit = db().Rivit(QStringLiteral("SELECT count(*), min(Selite1), max(Tositenumero), total(Summa) FROM pvk01_tammikuu"));
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0][0].toLongLong(), n);
    EXPECT_EQ(rivit[0][1].toString(), QStringLiteral("Rivi 0 ä; \"x\""));
    EXPECT_EQ(rivit[0][2].toLongLong(), (n + 1) / 2);
    qint64 sentit = 0;
    for (int i = 0; i < n; ++i) sentit += qint64(i % 10000) * 100 + i % 100;
    EXPECT_NEAR(rivit[0][3].toDouble(), double(sentit) / 100, 0.01);
    SaldotTasmaavat();
}

TEST_F(CsvPaivakirjaTesti, PeruutusEiTuoMuttaTahdetTaydennetaan)
{
    LisaaRivi(istunto(), Rivi(1, "", "", "3000", 5.0, "Vanha"));
    const QString p = Tiedosto("2;1.1.2026;;;;x;;1910;3000;1\r\n");
    Aja(QStringLiteral("exit"), p);
    ASSERT_EQ(Rivit().size(), 1u);
    EXPECT_EQ(Rivit().front()[kDebet].toString(), "****");
    SaldotTasmaavat();
}

}  // namespace
