// The rows of a listing kept under their accounts: a row's text comes back
// exactly, and each group's rows come back in order whether they stayed in
// memory or went to the work file, which goes with the store.
#include "ledger/tilirivivarasto.h"

#include "output/tulostustyo.h"
#include "common/juurenkansiot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tiedostovahti.h"
#include "printouts/rivitulostimet.h"

#include <QDir>
#include <QTemporaryDir>
#include <vector>
#include <gtest/gtest.h>

TEST(TilienRivivarasto, TekstiPalaaSellaisenaan)
{
    const QString tekstit[] = {
        QString(),
        QStringLiteral("     2  O'Brie  3000      0,10  "),
        QString(70, QLatin1Char(' ')) + QLatin1Char('x') + QString(31, QLatin1Char(' ')) + QLatin1Char('y') +
            QString(32, QLatin1Char(' ')),
        QStringLiteral("Äyräpää åäö € ¤ ÿ"),
        QStringLiteral("a\tb\r\n\x01") + QChar(0) + QStringLiteral("c\x1f"),
        QString::fromUtf16(u"中文 \U0001F600 x"),
        // Lone halves of a surrogate pair and the edges of each byte length.
        QString(QChar(0xD800)) + QLatin1Char('x') + QChar(0xDFFF) + QChar(0x7F) + QChar(0x80) + QChar(0x7FF) +
            QChar(0x800) + QChar(0xFFFF),
    };
    for (const QString& t : tekstit) {
        SCOPED_TRACE(t.toStdString());
        std::string pakattu;
        PakkaaRiviteksti(pakattu, t);
        QString purettu = QStringLiteral("alku");
        PuraRiviteksti(purettu, pakattu.data(), pakattu.data() + pakattu.size());
        EXPECT_EQ(purettu, QStringLiteral("alku") + t);
    }
}

// A packed line comes back as bytes exactly where it is plain ASCII and fits
// its room, whatever the lengths of its runs and wherever an other character
// stands among the eight bytes looked at together; otherwise it is refused.
TEST(TilienRivivarasto, AsciiRiviPalaaTavuinaTaiHylataan)
{
    const QString tekstit[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("abcdefg"),
        QStringLiteral("abcdefgh"),
        QStringLiteral("abcdefghi"),
        QStringLiteral("     2  O'Brie  3000      0,10  "),
        QStringLiteral("1.1.2026 M") + QString(40, QLatin1Char(' ')) + QStringLiteral("Selite 12345678 ~") +
            QChar(0x7F) + QStringLiteral("   "),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"),
        // Refused: a character below the space or beyond ASCII, at the
        // start, inside and at the end of a group of eight, and in a short tail.
        QStringLiteral("\x01" "abcdefghij"),
        QStringLiteral("abc\tdefghij"),
        QStringLiteral("abcdefg\r"),
        QStringLiteral("abcdefghijklmno\n"),
        QStringLiteral("abcdefgÄ"),
        QStringLiteral("Äyräs"),
        QStringLiteral("abcdefghijk") + QChar(0x80),
        QStringLiteral("ab") + QChar(0),
    };
    for (const QString& t : tekstit) {
        SCOPED_TRACE(t.toStdString());
        bool ascii = true;
        for (const QChar c : t) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x80;
        std::string pakattu;
        PakkaaRiviteksti(pakattu, t);
        const qsizetype n = t.size();
        // Room for the line exactly, and one byte short of it.
        for (const qsizetype tilaa : {n, n - 1}) {
            if (tilaa < 0) continue;
            SCOPED_TRACE(tilaa);
            std::string kohde(size_t(n) + 16, ' ');
            const qsizetype tulos =
                PuraAsciiRiviteksti(kohde.data(), tilaa, pakattu.data(), pakattu.data() + pakattu.size());
            if (!ascii || tilaa < n) {
                EXPECT_EQ(tulos, -1);
                continue;
            }
            ASSERT_EQ(tulos, n);
            EXPECT_EQ(QString::fromLatin1(kohde.data(), n), t);
            // Nothing is written past the line.
            EXPECT_EQ(kohde.substr(size_t(n)), std::string(16, ' '));
        }
    }
}

TEST(TilienRivivarasto, RyhmatJarjestyksessaMuistissaJaTiedostossa)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    // All in memory; every row to the file as it comes; the file now and then.
    for (const size_t muistiin : {TilienRivivarasto::OletusMuisti(), size_t(1), size_t(3000)}) {
        SCOPED_TRACE(muistiin);
        {
            TilienRivivarasto v(kansio.path(), muistiin);
            std::vector<std::vector<std::string>> odotetut(4);  // the last group stays empty
            for (size_t r = 0; r < odotetut.size(); ++r) EXPECT_EQ(v.UusiRyhma(), r);
            for (int n = 0; n < 500; ++n) {
                // Rows of uneven sizes (a length over 127 takes two bytes) in an uneven mix.
                const size_t r = size_t(n % 7 % 3);
                const std::string t = std::to_string(n) + std::string(size_t(n % 200), 'x');
                v.Lisaa(r, t);
                odotetut[r].push_back(t);
            }
            EXPECT_EQ(v.Tiedostossa(), muistiin < 100000);
            for (int kerta = 0; kerta < 2; ++kerta)
                for (size_t r = 0; r < odotetut.size(); ++r) {
                    std::vector<std::string> luetut;
                    EXPECT_TRUE(v.Kay(r, [&](std::string_view t) {
                        luetut.emplace_back(t);
                        return true;
                    }));
                    EXPECT_EQ(luetut, odotetut[r]) << r;
                }
            int n = 0;
            EXPECT_FALSE(v.Kay(0, [&](std::string_view) { return ++n < 3; }));
            EXPECT_EQ(n, 3);
            const QStringList tiedostot = QDir(kansio.path()).entryList(QDir::Files);
            ASSERT_EQ(tiedostot.size(), v.Tiedostossa() ? 1 : 0);
            if (v.Tiedostossa()) {
                EXPECT_TRUE(OnkoTulosteenTyotiedosto(tiedostot[0])) << tiedostot[0].toStdString();
            }
        }
        EXPECT_TRUE(QDir(kansio.path()).entryList(QDir::Files).isEmpty());
    }
}

// A disk without room for the rows ends the listing with a message naming
// the listing's work file, and the file goes with the store.
TEST(TilienRivivarasto, TaysiLevyNimeaaTyotiedoston)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const Tiedostovahti edellinen = AsetaTiedostovahti([](Tiedostoaskel askel, qint64 tavua) {
        return askel != Tiedostoaskel::Kirjoitus || tavua == 0;
    });
    QString viesti;
    int numero = 0;
    {
        TilienRivivarasto v(kansio.path(), 1);
        v.UusiRyhma();
        try {
            for (int n = 0; n < 10; ++n) v.Lisaa(0, std::string(100, 'x'));
        } catch (const Virhe& e) {
            viesti = e.viesti;
            numero = e.numero;
        }
    }
    AsetaTiedostovahti(edellinen);
    EXPECT_EQ(numero, virhe::LevyTaynna);
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Levy on täynnä: listauksen työtiedostoa ") + kansio.path() +
                                  QStringLiteral("/~tiliriv-")))
        << viesti.toStdString();
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("ei voitu kirjoittaa, joten listaus jäi kesken."))) << viesti.toStdString();
    EXPECT_TRUE(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A journal row packed straight from its stored bytes unpacks to the line
// its text makes (cut where the line is cut), in a fixed layout; a row that
// does not go straight in is left to the text.
TEST(TilienRivivarasto, RiviPakattunaSuoraanKuinTekstina)
{
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    QTemporaryDir kansio;
    auto db = Tietokanta::Luo(kansio.filePath(QStringLiteral("r.db")));
    db->Suorita(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, Tositenumero, Paivamaara, Tositelaji, "
                               "Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste)"));
    const struct {
        QVariantList arvot;
        bool suoraan;  // goes straight in, in the layout of Malli
    } rivit[] = {
        {{12, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("Myynti"), QVariant(),
          QStringLiteral("1910"), QStringLiteral(" 3000 "), 1234.5, QVariant()},
         true},
        // Line breaks and a tab in a text, integers in text columns, an integer amount.
        {{7, QStringLiteral("3.1.2026"), QStringLiteral("M"), QVariant(), QVariant(),
          QStringLiteral("Ri\nvi\r\tx y z"), QVariant(), 1910, QStringLiteral("3000"), 100, QVariant()},
         true},
        // Null cells and amount; blanks that run longer than one byte holds.
        {{8, QVariant(), QVariant(), QVariant(), QVariant(), QString(40, QLatin1Char(' ')), QVariant(),
          QStringLiteral("1910"), QVariant(), QVariant(), QVariant()},
         true},
        {{-5, QStringLiteral(""), QVariant(), QVariant(), QVariant(), QStringLiteral("12345678901"), QVariant(),
          QStringLiteral("1910"), QStringLiteral("3000"), -0.5, QVariant()},
         true},
        // Made as text: a voucher number too wide, a text beyond ASCII, a
        // real where a text stands, an amount stored as text, one beyond the
        // cents' own digits, one too wide for its column.
        {{QStringLiteral("1234567"), QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(),
          QStringLiteral("Myynti"), QVariant(), QStringLiteral("1910"), QStringLiteral("3000"), 1.0, QVariant()},
         false},
        {{1, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("Äö€"), QVariant(),
          QStringLiteral("1910"), QStringLiteral("3000"), 1.0, QVariant()},
         false},
        {{1, 3.5, QVariant(), QVariant(), QVariant(), QStringLiteral("x"), QVariant(), QStringLiteral("1910"),
          QStringLiteral("3000"), 1.0, QVariant()},
         false},
        {{1, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("x"), QVariant(),
          QStringLiteral("1910"), QStringLiteral("3000"), QStringLiteral("12,5"), QVariant()},
         false},
        {{1, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("x"), QVariant(),
          QStringLiteral("1910"), QStringLiteral("3000"), 2e12, QVariant()},
         false},
        {{1, QStringLiteral("3.1.2026"), QVariant(), QVariant(), QVariant(), QStringLiteral("x"), QVariant(),
          QStringLiteral("1910"), QStringLiteral("3000"), 12345678901.0, QVariant()},
         false},
    };
    for (const auto& r : rivit)
        db->Suorita(QStringLiteral("INSERT INTO t (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                   "Selite1, Selite2, Debet, Kredit, Summa, Tunniste) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                    r.arvot);
    // Visible: voucher (6 characters), date and text (10), debit and credit
    // (6), amount (15); the same with every column visible; one of a width
    // below nothing (not a fixed layout: every row as text).
    PvkSarakkeet malli;
    for (auto& c : malli) c = {false, 500};
    malli[kTositenumero] = {true, 600};
    malli[kPaivamaara] = {true, 1000};
    malli[kSelite1] = {true, 1000};
    malli[kDebet] = {true, 600};
    malli[kKredit] = {true, 600};
    malli[kSumma] = {true, 1400};
    PvkSarakkeet kaikki;
    for (auto& c : kaikki) c = {true, 1000};
    kaikki[kTositenumero] = {true, 600};
    kaikki[kSumma] = {true, 1400};
    PvkSarakkeet negatiivinen = malli;
    negatiivinen[kSelite1] = {true, -400};
    for (const PvkSarakkeet* sarakkeet : {&malli, &kaikki, &negatiivinen}) {
        const PvkSarakkeet& s = *sarakkeet;
        const TasaAsettelu a = PvkTasaAsettelu(s);
        const qsizetype pituus = a.pituus - 1;
        // The whole line, and in Malli one cut inside the text column.
        std::vector<qsizetype> leikkaukset{pituus};
        if (sarakkeet == &malli) leikkaukset.push_back(20);
        for (const qsizetype leikattu : leikkaukset) {
            SCOPED_TRACE(leikattu);
            Lukija l(*db, QStringLiteral("SELECT k, Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                         "Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste FROM t "
                                         "ORDER BY k"));
            for (const auto& r : rivit) {
                ASSERT_TRUE(l.Seuraava());
                PvkRivi arvot;
                for (int i = 0; i < kPvkKenttia; ++i) arvot[i] = l.Arvo(i + 1);
                const QString teksti = TulostaTositeriviRuudulle(s, &arvot);
                if (a.kiintea) {
                    ASSERT_EQ(teksti.size(), pituus);
                }
                std::string pakattu = "alku";
                const bool suoraan = PakkaaTositerivi(pakattu, s, a, l, 1, leikattu);
                EXPECT_EQ(suoraan, r.suoraan && a.kiintea) << teksti.toStdString();
                if (!suoraan) continue;
                ASSERT_EQ(pakattu.substr(0, 4), "alku");
                QString purettu;
                PuraRiviteksti(purettu, pakattu.data() + 4, pakattu.data() + pakattu.size());
                EXPECT_EQ(purettu, teksti.left(leikattu));
            }
        }
    }
}
