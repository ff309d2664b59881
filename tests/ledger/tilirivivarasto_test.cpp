// The rows of a listing kept under their accounts: a row's text comes back
// exactly, and each group's rows come back in order whether they stayed in
// memory or went to the work file, which goes with the store.
#include "ledger/tilirivivarasto.h"

#include "common/juurenkansiot.h"
#include "platform/db/virhe.h"
#include "platform/system/tiedostovahti.h"

#include <QDir>
#include <QTemporaryDir>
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
