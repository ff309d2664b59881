// Clipboard, programs, folders, time and the single-running-copy check.
#include "platform/system/ainoakopio.h"
#include "platform/system/jarjestelma.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

TEST(Jarjestelma, LeikepoytaPitaaTekstin)
{
    // The tab, the CRLF pair and the non-ASCII letter would each show a change of line endings or
    // encoding on the way.
    AsetaLeikepoytaTeksti(QString::fromUtf8("1910\tPankki\r\nä"));
    EXPECT_EQ(LeikepoytaTeksti(), QString::fromUtf8("1910\tPankki\r\nä"));
    TyhjennaLeikepoyta();
    EXPECT_TRUE(LeikepoytaTeksti().isEmpty());
}

TEST(Jarjestelma, OhjelmaSaaArgumentitSellaisinaan)
{
    // An argument with blanks, quotes and a semicolon reaches the program as
    // one argument: no shell splits or runs it.
    QTemporaryDir kansio;
    const QString kohde = kansio.filePath(QStringLiteral("a b;'c\".txt"));
    int koodi = -1;
    ASSERT_TRUE(KaynnistaOhjelma(QStringLiteral("touch"), {kohde}, true, &koodi));
    EXPECT_EQ(koodi, 0);
    EXPECT_TRUE(QFileInfo::exists(kohde));
    // The count catches a stray extra file in the folder, which the check for the right name alone
    // would miss.
    EXPECT_EQ(QDir(kansio.path()).entryList(QDir::Files).size(), 1);

    // A program that ran and failed still counts as started: the return value tells of the start,
    // `koodi` of the program's own result.
    ASSERT_TRUE(KaynnistaOhjelma(QStringLiteral("false"), {}, true, &koodi));
    EXPECT_EQ(koodi, 1);
    EXPECT_FALSE(KaynnistaOhjelma(QStringLiteral("/ei/tallaista/ohjelmaa"), {}, true, &koodi));
}

TEST(Jarjestelma, KansiotIlmanLoppuviivaaJaAikaEteenee)
{
    for (const QString& k : {KotiKansio(), AsiakirjaKansio(), TilapaisKansio(), OhjelmanKansio()}) {
        SCOPED_TRACE(k.toStdString());
        EXPECT_TRUE(QFileInfo(k).isDir());
        // The length test lets the root "/" through, whose slash is the whole path.
        EXPECT_FALSE(k.size() > 1 && k.endsWith(QLatin1Char('/')));
    }
    qputenv("TAMLOR_TESTI", "arvo");
    EXPECT_EQ(Ymparistomuuttuja(QStringLiteral("TAMLOR_TESTI")), QStringLiteral("arvo"));

    const qint64 alku = Tikit();
    Nuku(30);
    // The limit is 25 for a sleep of 30, which leaves room for a coarse clock. There is no upper
    // limit, since a busy machine may sleep longer.
    EXPECT_GE(Tikit() - alku, 25);
}

TEST(AinoaKopio, ToinenKopioHerattaaEnsimmaisen)
{
    // A new UUID in the key keeps this test apart from other runs on the same machine.
    const QString avain = QStringLiteral("testi ") + QUuid::createUuid().toString(QUuid::Id128);
    auto ensimmainen = std::make_unique<AinoaKopio>(avain);
    ASSERT_TRUE(ensimmainen->Ensimmainen());
    // The spy must be in place before the message is sent, or the signal could pass unrecorded.
    QSignalSpy saapui(ensimmainen.get(), &AinoaKopio::viestiSaapui);

    AinoaKopio toinen(avain);
    EXPECT_FALSE(toinen.Ensimmainen());
    EXPECT_TRUE(toinen.HerataToinen(QString::fromUtf8("näytä")));
    // Both copies live in this process, so the event loop has to run for the message to arrive;
    // wait() runs it for at most 3 seconds. The assertion stops the test on a timeout, before
    // at(0) reads an empty list.
    ASSERT_TRUE(saapui.wait(3000));
    EXPECT_EQ(saapui.at(0).at(0).toString(), QString::fromUtf8("näytä"));

    // When the first copy is gone, the next one takes over.
    ensimmainen.reset();
    // With nobody holding the key there is no one to wake. `toinen` is still alive here but does
    // not take the place over; a copy made afterwards does.
    EXPECT_FALSE(toinen.HerataToinen());
    AinoaKopio kolmas(avain);
    EXPECT_TRUE(kolmas.Ensimmainen());
}

}  // namespace

// The file dialogs and standard buttons speak Finnish, not Qt's English.
TEST(Jarjestelma, QtnOmatTekstitSuomeksi)
{
    ASSERT_TRUE(AsennaQtnSuomennos());
    EXPECT_TRUE(AsennaQtnSuomennos());  // a second call adds nothing
    // translate() gives the source text back when it finds no translation, so a result that
    // differs from the English proves one is installed.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

// Closing slashes go, the root stays; backslashes only when asked.
TEST(Jarjestelma, PolkuIlmanLoppuviivoja)
{
    // With backslashes included, a mixed ending goes whole: `yritys\/\` loses three characters. A
    // path made only of closing marks keeps one, so "///" gives "/" and a lone backslash stays.
    // The empty path stays empty.
    const struct {
        const char* polku;
        bool kenoviivatkin;
        const char* odotettu;
    } tapaukset[] = {
        {"/data/yritys///", false, "/data/yritys"}, {"/data/yritys", false, "/data/yritys"},
        {"/", false, "/"},                          {"///", false, "/"},
        {"", false, ""},                            {"yritys\\", false, "yritys\\"},
        {"yritys\\/\\", true, "yritys"},           {"\\", true, "\\"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.polku);
        EXPECT_EQ(IlmanLoppuviivoja(QString::fromLatin1(t.polku), t.kenoviivatkin), QString::fromLatin1(t.odotettu));
    }
}
