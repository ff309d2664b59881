// The month ledger as fixed-width text: file bytes, clipboard limit, line width.
#include "ledger/paakirja_apu.h"

#include "common/globals.h"
#include "ledger/paakirjaerotin.h"
#include "ledger/paakirjateksti.h"
#include "platform/system/tekstitiedosto.h"
#include "support/skripti.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

// Tositenumero, Paivamaara, Selite1, Debet, Kredit and Summa visible.
PvkSarakkeet Kapea()
{
    PvkSarakkeet s;
    const int leveys[10] = {600, 1000, 500, 500, 500, 2000, 1500, 700, 700, 1200};
    for (int i = 0; i < 10; ++i) s[i] = {!(i == 2 || i == 3 || i == 4 || i == 6), leveys[i]};
    s[kTunniste] = {false, 800};
    return s;
}

QByteArray Odotettu(const char* nimi)
{
    QFile f(QStringLiteral("odotetut/") + QString::fromLatin1(nimi));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PaakirjaTekstiTesti : public PaakirjaTesti {
protected:
    void SetUp() override
    {
        PaakirjaTesti::SetUp();
        gYrityksenNimi = QStringLiteral("Testi Oy");
    }
    // The listing with the database path made fixed for comparison.
    QByteArray Tiedosto(const PvkSarakkeet& s)
    {
        const QString polku = kp.polku(QStringLiteral("paakirja.txt"));
        EXPECT_TRUE(TulostaPaakirjaLevylle(istunto(), s, polku));
        // The temporary folder's path varies: one fixed line in its place.
        QByteArray b = LueTavut(polku);
        const qsizetype alku = b.indexOf("Tietokanta = ");
        if (alku >= 0) b.replace(alku, b.indexOf('\r', alku) - alku, "Tietokanta = kausi.qop");
        return b;
    }
};

TEST_F(PaakirjaTekstiTesti, KapeaRuudukkoTiedostoTavuittain)
{
    EXPECT_EQ(PaakirjanRivinPituus(Kapea()), 75);
    const QByteArray b = Tiedosto(Kapea());
    if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT")) KirjoitaTavut(QStringLiteral("odotetut/paakirja_kapea.txt"), b);
    EXPECT_EQ(b, Odotettu("paakirja_kapea.txt"));
    // No label area at L = 75, and every line ends CR LF in Windows-1252.
    EXPECT_FALSE(b.contains("Debet yhteens"));
    EXPECT_TRUE(b.contains("P\xe4\xe4kirja"));
    EXPECT_EQ(b.count("\r\n"), b.count("\n"));
}

TEST_F(PaakirjaTekstiTesti, PitkaRiviSailyttaaMerkkinsa)
{
    PvkSarakkeet s;
    for (int i = 0; i < 10; ++i) s[i] = {true, 3000};
    s[kTunniste] = {false, 800};  // each column rounds wider alone than in the running width
    const int l = PaakirjanRivinPituus(s);
    const QByteArray b = Tiedosto(s);
    int riveja = 0;
    for (const QByteArray& r : b.split('\n')) {
        const QByteArray rivi = r.chopped(r.endsWith('\r') ? 1 : 0);
        if (rivi.contains("1.1.2026")) {
            ++riveja;
            EXPECT_EQ(rivi.size(), l);
            EXPECT_TRUE(rivi.endsWith('+') || rivi.endsWith('-')) << rivi.constData();
        }
    }
    EXPECT_GT(riveja, 0);
    EXPECT_TRUE(b.contains("Debet yhteens\xe4:"));
}

// A row with a character beyond Latin-1 among plain ones: under each of its
// accounts it shows its own text and sign, as do the rows around it.
TEST_F(PaakirjaTekstiTesti, LeveaMerkkiRivinSeassa)
{
    LisaaRivi(istunto(), Rivi(9, QString(), QStringLiteral("3000"), QStringLiteral("5000"), 2.0,
                              QString::fromUtf8("Kahvi 2 \u20ac")));
    LisaaRivi(istunto(), Rivi(10, QString(), QStringLiteral("5000"), QStringLiteral("3000"), 1.0,
                              QStringLiteral("Tavallinen")));
    const QByteArray b = Tiedosto(Kapea());
    QList<QByteArray> euro, tavallinen;
    for (const QByteArray& r : b.split('\n')) {
        const QByteArray rivi = r.chopped(r.endsWith('\r') ? 1 : 0);
        if (rivi.contains("Kahvi 2 \x80")) euro << rivi;
        if (rivi.contains("Tavallinen")) tavallinen << rivi;
    }
    // Under 3000 (debit, "+") and under 5000 (credit, "-"), in account order.
    ASSERT_EQ(euro.size(), 2);
    ASSERT_EQ(tavallinen.size(), 2);
    for (const QByteArray& r : euro + tavallinen) EXPECT_EQ(r.size(), PaakirjanRivinPituus(Kapea()));
    EXPECT_TRUE(euro[0].trimmed().endsWith('+'));
    EXPECT_TRUE(euro[1].trimmed().endsWith('-'));
    EXPECT_TRUE(tavallinen[0].trimmed().endsWith('-'));
    EXPECT_TRUE(tavallinen[1].trimmed().endsWith('+'));
}

// Rows whose descriptions are followed by padding of every length around 31
// and 63 characters, hold runs of spaces themselves, a tab, letters of
// Latin-1 and one beyond it: under each of its accounts every row shows its
// description as stored, and its amount and sign in the same columns as
// every other row, on a line of full width.
TEST_F(PaakirjaTekstiTesti, RivitSarakkeillaanKuvauksesta)
{
    QStringList kuvaukset;
    for (int d = 1; d <= 30; ++d)
        kuvaukset << (d == 1 ? QStringLiteral("Q") : QStringLiteral("\u00c4") + QString(d - 2, QLatin1Char(' ')) + QLatin1Char('Q'));
    kuvaukset << QStringLiteral("\u00c4Sarkain\tv\u00e4liss\u00e4") << QStringLiteral("\u00c4 2 \u20ac Q")
              << QStringLiteral("\u00c4\u00e5\u00f6 \u00b5\u00ff  Q");
    int tosite = 100;
    for (const QString& k : kuvaukset)
        LisaaRivi(istunto(), Rivi(tosite++, QString(), QStringLiteral("3000"), QStringLiteral("5000"), 1.5, k));
    // A description column of 45 characters, then of 80: the padding after
    // the descriptions runs from 16 to 75 characters.
    for (const int sarake : {45, 80}) {
        SCOPED_TRACE(sarake);
        PvkSarakkeet s = Kapea();
        while (PvkTekstiLeveydet(s)[5] < sarake) s[5].leveys += 10;
        const int l = PaakirjanRivinPituus(s);
        Tiedosto(s);
        const QStringList tiedosto = LueRivit(kp.polku(QStringLiteral("paakirja.txt")));
        int kuvaus = -1, summa = -1, merkki = -1;
        for (int i = 0; i < kuvaukset.size(); ++i) {
            const QString numero = QString::number(100 + i) + QLatin1Char(' ');
            const QString& odotettu = kuvaukset[i];
            QStringList rivit;
            for (const QString& r : tiedosto)
                if (r.trimmed().startsWith(numero)) rivit << r;
            ASSERT_EQ(rivit.size(), 2) << i;
            for (const QString& r : rivit) {
                EXPECT_EQ(r.size(), l);
                if (kuvaus < 0) {
                    kuvaus = int(r.indexOf(QLatin1Char('Q')));
                    summa = int(r.indexOf(QStringLiteral("1,50")));
                    merkki = int(r.indexOf(r.trimmed()) + r.trimmed().size() - 1);
                }
                EXPECT_EQ(r.mid(kuvaus, odotettu.size()), odotettu) << qPrintable(r);
                EXPECT_EQ(r.indexOf(QStringLiteral("1,50")), summa) << qPrintable(r);
                EXPECT_EQ(r.indexOf(r.trimmed()) + r.trimmed().size() - 1, merkki) << qPrintable(r);
            }
            // Under 3000 "+", under 5000 "-".
            EXPECT_EQ(rivit[0].at(merkki), QLatin1Char('+'));
            EXPECT_EQ(rivit[1].at(merkki), QLatin1Char('-'));
            EXPECT_EQ(rivit[0].left(merkki), rivit[1].left(merkki));
        }
    }
}

TEST_F(PaakirjaTekstiTesti, LeikepoytaKatkeaaRajallaKerranIlmoittaen)
{
    // Enough rows on one account to pass the clipboard limit.
    {
        IstunnonTapahtuma t(istunto());
        for (int i = 0; i < 1200; ++i)
            LisaaRivi(istunto(), Rivi(100 + i, QString(), QStringLiteral("1910"), QStringLiteral("5000"), 1.0));
        t.Vahvista();
    }
    SkriptatutVastaukset ui;
    ui->Vastaa(vbOK, QStringLiteral("Tulostus ei mahdu kokonaan leikepöydälle"));
    ASSERT_TRUE(TulostaPaakirjaLeikeTasa(istunto(), Kapea()));
    const QString teksti = QGuiApplication::clipboard()->text();
    EXPECT_LE(teksti.size(), 63999 + 2);
    EXPECT_GT(teksti.size(), 60000);
    EXPECT_FALSE(teksti.contains(QStringLiteral("LOPPUSALDO")));
}

}  // namespace

namespace {

class PaakirjaErotinTesti : public PaakirjaTekstiTesti {
protected:
    QByteArray Erotin(bool dk, const QString& erotin)
    {
        const QString polku = kp.polku(QStringLiteral("paakirja.csv"));
        EXPECT_TRUE(TulostaPaakirjaLevylleErottimella(istunto(), Kapea(), dk, polku, erotin));
        return LueTavut(polku).replace(kp.tietokantaPolku().toLocal8Bit(), "kausi.qop");
    }
};

TEST_F(PaakirjaErotinTesti, TiedostotTavuittain)
{
    struct Tapaus {
        const char* tiedosto;
        bool dk;
        QString erotin;
    } tapaukset[] = {{"paakirja_puolipiste.txt", false, QStringLiteral(";")},
                     {"paakirja_dk_tab.txt", true, QStringLiteral("\t")}};
    for (const auto& c : tapaukset) {
        SCOPED_TRACE(c.tiedosto);
        const QByteArray b = Erotin(c.dk, c.erotin);
        if (qEnvironmentVariableIsSet("TAMLOR_KIRJOITA_ODOTETUT"))
            KirjoitaTavut(QStringLiteral("odotetut/") + QString::fromLatin1(c.tiedosto), b);
        EXPECT_EQ(b, Odotettu(c.tiedosto));
    }
}

}  // namespace
