// Support tools: the install-path check, tick times, the trace file, the
// process test, remote support, the web actions and addresses.
#include "kayttajaapu.h"
#include "support/skripti.h"
#include "support/tiedostoapu.h"

#include "common/globals.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "platform/system/tekstitiedosto.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Puts the data root in a folder with the row's name and expects one message naming the marks
// found in that path, or no message at all for a plain name.
TEST(Tukityokalut, AsennuspolunMerkit)
{
    struct Tapaus {
        const char* kansio;
        QStringList merkinnat;
    } tapaukset[] = {
        {"tavallinen", {}},
        {"väli lyönti", {QStringLiteral("   välilyönti")}},
        {"[a]", {QStringLiteral("   ["), QStringLiteral("   ]")}},
        {"o'k", {QStringLiteral("   heittomerkki '")}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.kansio);
        // A new parent folder for each row, deleted with the object. Its own path has to be free
        // of the marks looked for, or the plain row would bring up a message too.
        QTemporaryDir ylakansio(QDir::tempPath() + QStringLiteral("/kpito-XXXXXX"));
        const QString juuri = ylakansio.path() + QLatin1Char('/') + QString::fromUtf8(t.kansio);
        QDir().mkpath(juuri);
        AsetaDatajuuri(juuri);
        SkriptatutVastaukset ui;
        se_TarkistaAsennuspolku();
        if (t.merkinnat.isEmpty()) {
            EXPECT_TRUE(ui->Naytetyt().isEmpty());
        } else {
            ASSERT_EQ(ui->Naytetyt().size(), 1);
            const QString teksti = ui->Naytetyt()[0].teksti;
            // The newline after the last mark belongs to the match, so an extra mark fails the
            // row: "[a]" must give exactly two lines, "[" and then "]".
            EXPECT_TRUE(teksti.startsWith(QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:\n") +
                                          t.merkinnat.join(QLatin1Char('\n')) + QLatin1Char('\n')));
            EXPECT_TRUE(teksti.endsWith(QStringLiteral("kansioon ") + QDir::homePath() + QStringLiteral("/Tamlor")));
        }
        UnohdaDatajuuri();
    }
    // A doubled slash inside the path.
    {
        QTemporaryDir ylakansio(QDir::tempPath() + QStringLiteral("/kpito-XXXXXX"));
        AsetaDatajuuri(ylakansio.path() + QStringLiteral("//kpito"));
        SkriptatutVastaukset ui;
        se_TarkistaAsennuspolku();
        // The doubled slash may already be gone from the path the program reports, so the expected
        // result follows fe_apppath() and not the string given above.
        if (fe_apppath().contains(QStringLiteral("//"))) {
            EXPECT_TRUE(ui->Naytettiin(QStringLiteral("   //\n")));
        }
        else
            EXPECT_TRUE(ui->Naytetyt().isEmpty());
        UnohdaDatajuuri();
    }
}

TEST(Tukityokalut, AjanottoJaJaljitys)
{
    EXPECT_EQ(AjanottoTeksti(0), QStringLiteral("0:00:00:000"));
    // 27 h 5 min 9 s is 97509 s, so the input is 97509042 ms. The hours run past 24 without
    // turning into days, and the milliseconds are padded to three digits.
    EXPECT_EQ(AjanottoTeksti(((27 * 60 + 5) * 60 + 9) * 1000LL + 42), QStringLiteral("27:05:09:042"));
    // The running time differs from run to run, so only its form is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+:\\d\\d:\\d\\d:\\d\\d\\d$")).match(fe_AjanottoJalki()).hasMatch());

    KayttajaYmparisto y;
    const QString polku = y.juuri() + QStringLiteral("/~debug.tmp");
    // With the trace off the same three calls must be harmless and leave no file behind.
    gJaljitys = 0;
    se_AvaaJaljitys();
    se_JaljitysRivi(QStringLiteral("ei"));
    se_SuljeJaljitys();
    EXPECT_FALSE(QFile::exists(polku));
    // -1 turns the trace on. The file must then hold one row only, which also shows that "ei",
    // written while the trace was off, was not kept for later.
    gJaljitys = -1;
    se_AvaaJaljitys();
    se_JaljitysRivi(QStringLiteral("saldot päivitetty"));
    se_SuljeJaljitys();
    // Turned off before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // trace would stay on for the tests after it.
    gJaljitys = 0;
    const QStringList rivit = LueRivit(polku);
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+:\\d\\d:\\d\\d:\\d\\d\\d / saldot päivitetty$"))
                    .match(rivit[0])
                    .hasMatch());
}

TEST(Tukityokalut, ProsessiLoytyy)
{
    // The test program itself is the one process sure to be running. It is looked up by full path
    // here and by a bare name in capitals on the next line.
    EXPECT_TRUE(fe_OnkoProsessiKaynnissa(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(fe_OnkoProsessiKaynnissa(QStringLiteral("TEST_COMMON")));
    EXPECT_FALSE(fe_OnkoProsessiKaynnissa(QStringLiteral("ZadiZeriv.exe")));
    EXPECT_FALSE(GetWindowsVersion().contains(QStringLiteral("XP")));
    EXPECT_FALSE(GetWindowsVersion().isEmpty());
}

TEST(Tukityokalut, EtatukiKaynnistaaLoydetynTaiAvaaLatussivun)
{
    KayttajaYmparisto y;
    {
        SkriptatutVastaukset ui;
        // With no client to be found the user gets this question, and OK leads to the download
        // page: the recorded call is an opening (avaus) and not a program start.
        ui->Vastaa(vbOK, QStringLiteral("Etätukiohjelmaa ei löytynyt"));
        sremo_KaynnistaAsenna(1);
        ASSERT_EQ(y.tallennin.kutsut.size(), 1);
        EXPECT_TRUE(y.tallennin.kutsut[0].avaus);
        EXPECT_EQ(y.tallennin.kutsut[0].kohde, fe_NettiOsoite(nettiosoite::EtatukiLataus));
    }
    // A client beside the data root's parent or in the data root is never
    // started (anyone who can write the share could have put it there); the
    // one installed beside the program is.
    const auto ohjelma = [](const QString& kansio) { return SuoritettavaSkripti(kansio, QStringLiteral("rizaziv")); };
    const QString asennus = y.koti() + QStringLiteral("/asennus");
    // The former folder list is kept so that it can be put back. The install folder holds no
    // client yet, so the next call must end in the same question although three copies lie
    // elsewhere.
    const QStringList kansiot = AsetaOhjelmienKansiot({asennus});
    const QString kansio = fe_PaljasHakemisto(y.juuri()) + QStringLiteral("/tamlorts");
    const QString istutetut[] = {ohjelma(kansio), ohjelma(y.juuri()), ohjelma(y.koti() + QStringLiteral("/tamlorts"))};
    y.tallennin.kutsut.clear();
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, QStringLiteral("Etätukiohjelmaa ei löytynyt"));
        sremo_KaynnistaAsenna(1);
    }
    // The planted copies go before the ASSERT below, so a failure leaves none behind. rmdir
    // removes only an empty folder, so it has to come after the files.
    for (const QString& p : istutetut) QFile::remove(p);
    QDir().rmdir(kansio);
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    EXPECT_TRUE(y.tallennin.kutsut[0].avaus);
    const QString asennettu = ohjelma(asennus);
    y.tallennin.kutsut.clear();
    // Listed before the start and compared at the end: starting the client must not add or remove
    // files in the data root.
    const QStringList ennen = QDir(y.juuri()).entryList(QDir::Files);
    sremo_KaynnistaAsenna(1);
    // Put back ahead of the ASSERT, which would otherwise skip it on failure and leave the test's
    // folder in use.
    AsetaOhjelmienKansiot(kansiot);
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    EXPECT_FALSE(y.tallennin.kutsut[0].avaus);
    EXPECT_EQ(y.tallennin.kutsut[0].kohde, asennettu);
    EXPECT_TRUE(y.tallennin.kutsut[0].argumentit.isEmpty());
    EXPECT_EQ(QDir(y.juuri()).entryList(QDir::Files), ennen);
}

TEST(Tukityokalut, PaivitysLopettaaVainKyllalla)
{
    KayttajaYmparisto y;
    int lopetuksia = 0;
    // Quitting is replaced by a counter, so the test process lives on. The lambda refers to a
    // local variable, so the former handler has to be back before this test returns.
    const OhjelmanLopetus vanha = AsetaOhjelmanLopetus([&] { ++lopetuksia; });
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Jatketaanko?"));
        se_AvaaNettipalvelu(1);
    }
    // No must stop both halves, the quitting and the opening of the update address. Yes below does
    // each of them once.
    EXPECT_EQ(lopetuksia, 0);
    EXPECT_TRUE(y.tallennin.kutsut.isEmpty());
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Jatketaanko?"));
        se_AvaaNettipalvelu(1);
    }
    AsetaOhjelmanLopetus(vanha);
    EXPECT_EQ(lopetuksia, 1);
    ASSERT_EQ(y.tallennin.kutsut.size(), 1);
    EXPECT_EQ(y.tallennin.kutsut[0].kohde, fe_NettiOsoite(nettiosoite::Paivitys));
}

TEST(Tukityokalut, NettipalvelutJaOsoitteet)
{
    KayttajaYmparisto y;
    se_AvaaNettipalvelu(3);
    // The same service is asked for before and after the manual exists in the data root: first it
    // opens the web copy, then the local file.
    KirjoitaRivit(y.juuri() + QStringLiteral("/manuqop.pdf"), {QStringLiteral("%PDF")});
    se_AvaaNettipalvelu(3);
    se_AvaaNettipalvelu(4);
    se_AvaaNettipalvelu(0);
    // A setting replaces the built-in address.
    KirjoitaRivit(y.juuri() + QStringLiteral("/velmo.oma"), {QStringLiteral("TuotesivuOsoite = https://esimerkki.invalid/")});
    se_AvaaNettipalvelu(0);
    QStringList kohteet;
    for (const JarjestelmaKutsu& k : y.tallennin.kutsut)
        kohteet << k.kohde;
    // The targets are listed in call order, so this one comparison covers the addresses, their
    // order and that each of the five calls opened exactly one thing.
    EXPECT_EQ(kohteet, (QStringList{fe_NettiOsoite(nettiosoite::Ohjekirjat) + QStringLiteral("manuqop.pdf"),
                                    y.juuri() + QStringLiteral("/manuqop.pdf"),
                                    fe_NettiOsoite(nettiosoite::Muutoshistoria),
                                    QStringLiteral("https://www.tamlor.fi/kirjanpito"),
                                    QStringLiteral("https://esimerkki.invalid/")}));
    EXPECT_EQ(fe_OmaKonserniKoodi(), QString());
}

TEST(Tukityokalut, AvautumatonOsoiteTarjotaanLeikepoydalle)
{
    KayttajaYmparisto y;
    // Makes the recorded opening report failure, which is what brings up the offer to copy the
    // address.
    y.tallennin.onnistuu = false;
    SkriptatutVastaukset ui;
    ui->Vastaa(vbYes, QStringLiteral("Kopioidaanko osoite leikepöydälle?"));
    se_AvaaUrl(QStringLiteral("https://www.tamlor.fi/x"));
    EXPECT_EQ(LeikepoytaTeksti(), QStringLiteral("https://www.tamlor.fi/x"));
}

TEST(Tukityokalut, MaaAsetuksetRivit)
{
    KayttajaYmparisto y;
    const QString t = MaaAsetuksetTeksti();
    // Two rows in one string, so their order and the CR LF between them are checked along with the
    // number format.
    EXPECT_TRUE(t.contains(QStringLiteral("Numeromuoto: 12 345,67\r\nNeg. nromuoto: -12 345,67\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("fe_LokaaliLevyasema = ") + fe_LokaaliLevyasema() + QStringLiteral("\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pilvi = ?\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("%HOME%: ")));
    EXPECT_TRUE(t.contains(QStringLiteral("OS = ")));
    // The version ends the text with no line break after it, so a row added later has to go above
    // it.
    EXPECT_TRUE(t.endsWith(QStringLiteral("\nVersio:") + gVersio));
}

}  // namespace
