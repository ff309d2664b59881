// The favourites menu: the file's grammar, the default file, the file in use,
// and the menu built into a window.
#include "pulmavahti.h"
#include "support/skripti.h"

#include "common/globals.h"
#include "common/suosikit.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fourteen input lines become eight entries: the comment lines and the empty line give none, and a
// line ending in "_" or ";" draws the next line into its own command. The last input,
// "Viimeinen=x", shows that a long continued entry ends where it should and doesn't swallow its
// neighbour.
TEST(Suosikit, RivienKielioppi)
{
    const QList<Suosikki> s = JasennaSuosikit({
        QStringLiteral("  ; kommentti"),
        QString(),
        QStringLiteral("  &Etsi = %ME  "),
        QStringLiteral("a=b=c"),
        QStringLiteral("-"),
        QStringLiteral("Otsikko ilman komentoa"),
        QStringLiteral("Tyhjä ="),
        QStringLiteral("Jatkuu=%A_"),
        QStringLiteral("{ENTER}"),
        QStringLiteral("Makro={HOME};"),
        QStringLiteral("; välissä kommentti"),
        QStringLiteral("1910{ENTER};"),
        QStringLiteral("#*{ENTER}"),
        QStringLiteral("Viimeinen=x"),
    });
    // ASSERT, not EXPECT: the checks below index up to s[7], which must not run on a shorter list.
    ASSERT_EQ(s.size(), 8);
    EXPECT_EQ(s[0].otsikko, QStringLiteral("&Etsi"));
    EXPECT_EQ(s[0].komento, QStringLiteral("%ME"));
    EXPECT_EQ(s[1].otsikko, QStringLiteral("a"));
    // Only the text between the first and second "=" is the command; the "c" of "a=b=c" is
    // dropped.
    EXPECT_EQ(s[1].komento, QStringLiteral("b"));
    EXPECT_TRUE(s[2].erotin);
    // A separator has no command either, yet it isn't greyed as a title without a command is.
    EXPECT_FALSE(s[2].harmaa);
    EXPECT_TRUE(s[3].harmaa);
    EXPECT_EQ(s[3].otsikko, QStringLiteral("Otsikko ilman komentoa"));
    // "Tyhjä =" has the equals sign but nothing after it, and is greyed just like the line with no
    // "=" at all.
    EXPECT_TRUE(s[4].harmaa);
    // The closing "_" is taken off and the next line joined on directly: "%A_" and "{ENTER}" give
    // "%A{ENTER}".
    EXPECT_EQ(s[5].komento, QStringLiteral("%A{ENTER}"));
    // Three lines joined by their closing ";", which is removed each time. The comment line
    // between them is skipped without ending the continuation.
    EXPECT_EQ(s[6].komento, QStringLiteral("{HOME}1910{ENTER}#*{ENTER}"));
    EXPECT_EQ(s[7].komento, QStringLiteral("x"));
}

// A window with the menu "Suosikit" and its hidden placeholder entry.
std::unique_ptr<QWidget> Ikkuna()
{
    // The menu bar has this widget as its parent, so the returned pointer keeps the built window
    // alive; a test must hold it as long as it uses the menu.
    auto w = std::make_unique<QWidget>();
    auto* palkki = new QMenuBar(w.get());
    auto* valikko = LuoKontrolli<QMenu>(palkki, QStringLiteral("mnuSuosikit"));
    valikko->setTitle(QStringLiteral("&Suosikit"));
    palkki->addMenu(valikko);
    // Hidden at the start, so a menu found visible later was shown by se_suosikit.
    valikko->menuAction()->setVisible(false);
    auto* paikka = new QAction(QStringLiteral("-"), valikko);
    paikka->setObjectName(QStringLiteral("mnuSuosikki"));
    // Index 0 makes the placeholder the first member of the "mnuSuosikki" array; the built entries
    // follow from index 1.
    AsetaKontrollinIndeksi(paikka, 0);
    valikko->addAction(paikka);
    return w;
}

// Goes through the calls in order: -2 makes the default file, though not for a named user, and 0
// builds the menu from the file. Building before any file exists must change nothing, which is why
// 0 is called both before and after -2.
TEST(Suosikit, OletustiedostoAntaa19Valintaa)
{
    TilapainenJuuri juuri;
    // With no company open, the file in the data root is the one concerned.
    gYritysKansio.clear();
    // The shared file is the main user's: a named user's program makes none.
    gPaakayttaja = false;
    se_suosikit(Ikkuna().get(), -2);
    EXPECT_FALSE(QFile::exists(juuri.polku(QStringLiteral("suosikit.oma"))));
    gPaakayttaja = true;
    auto w = Ikkuna();
    auto* valikko = Kontrolli<QMenu>(w.get(), QStringLiteral("mnuSuosikit"));
    // A marker value: if it is still -1 after the call, the build left the count alone because
    // there was no file.
    gSuosikkienMaara = -1;
    se_suosikit(w.get(), 0);
    EXPECT_FALSE(valikko->menuAction()->isVisible());
    EXPECT_EQ(gSuosikkienMaara, -1);

    se_suosikit(w.get(), -2);
    const QString tiedosto = juuri.polku(QStringLiteral("suosikit.oma"));
    ASSERT_TRUE(QFile::exists(tiedosto));
    const QByteArray tavut = LueTavut(tiedosto);
    EXPECT_EQ(tavut.count("\r\n"), 45);
    // The file is written one byte to a character, as in Latin-1: "ä" is E4, "ö" is F6 and "Ö" is
    // D6. In UTF-8 each would take two bytes and this search would fail.
    EXPECT_TRUE(tavut.contains("Tilinp\xe4\xe4t\xf6ksen asetukset=%U\xd6\r\n"));

    se_suosikit(w.get(), 0);
    // Separators count too: index 7 of the same array is one.
    EXPECT_EQ(gSuosikkienMaara, 19);
    EXPECT_TRUE(valikko->menuAction()->isVisible());
    const QList<QObject*> valinnat = KontrolliTaulukko(w.get(), QStringLiteral("mnuSuosikki"));
    // The hidden placeholder and the 19 entries. The indexes used below go up to 19, so a shorter
    // list must stop the test here.
    ASSERT_EQ(valinnat.size(), 20);
    auto* paikka = qobject_cast<QAction*>(valinnat[0]);
    EXPECT_FALSE(paikka->isVisible());
    auto* eka = qobject_cast<QAction*>(valinnat[1]);
    EXPECT_EQ(eka->text(), QStringLiteral("&Etsi"));
    EXPECT_EQ(KontrollinTag(eka), QStringLiteral("%ME"));
    EXPECT_TRUE(qobject_cast<QAction*>(valinnat[7])->isSeparator());
    // The line alone: no "-" drawn beside it.
    EXPECT_EQ(qobject_cast<QAction*>(valinnat[7])->text(), QString());
    auto* viimeinen = qobject_cast<QAction*>(valinnat[19]);
    EXPECT_EQ(viimeinen->text(), kMuodostaMakroOtsikko);
    EXPECT_EQ(KontrollinTag(viimeinen), QStringLiteral("muodostamakro"));

    // Building again replaces the entries.
    se_suosikit(w.get(), 0);
    // Still 20; entries added on top of the old ones would give 39.
    EXPECT_EQ(KontrolliTaulukko(w.get(), QStringLiteral("mnuSuosikki")).size(), 20);
}

// A named user does not edit the shared menu: he is told whose it is and how
// a company gets its own, and on Yes gets the company's own copy to edit.
TEST(Suosikit, NimettyKayttajaMuokkaaYrityksenOmaa)
{
    TilapainenJuuri juuri;
    gPaakayttaja = false;
    const QString yhteinen = juuri.polku(QStringLiteral("suosikit.oma"));
    KirjoitaRivit(yhteinen, {QStringLiteral("A=b")});
    // Kept as bytes, to show later both that the copy is exact and that the shared file itself was
    // not touched.
    const QByteArray yhteinenEnnen = LueTavut(yhteinen);
    JarjestelmanTallennin tallennin;
    // The recorder takes the place of the real system calls, so no editor starts; the former one
    // is kept to be put back at the end.
    JarjestelmanTallennin* vanha = AsetaJarjestelmanTallennin(&tallennin);
    auto w = Ikkuna();
    const QString kKenen = QStringLiteral("sitä muokkaa pääkäyttäjä");
    {
        // No company open: the message alone.
        gYritysKansio.clear();
        SkriptatutVastaukset ui;
        ui->Vastaa(vbOK, kKenen);
        se_MuokkaaSuosikkeja(w.get());
    }
    gYritysKansio = juuri.polku(QStringLiteral("FIRMA"));
    QDir().mkpath(gYritysKansio);
    const QString oma = gYritysKansio + QStringLiteral("/suosikit.oma");
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("oma suosikit.oma"));
        se_MuokkaaSuosikkeja(w.get());
    }
    // Neither the message alone nor the No answer may open anything, so the recorder is still
    // empty after both rounds.
    EXPECT_TRUE(tallennin.kutsut.isEmpty());
    EXPECT_FALSE(QFile::exists(oma));
    {
        SkriptatutVastaukset ui;
        ui->Vastaa(vbYes, QStringLiteral("Tehdäänkö yritykselle oma suosikit-valikko"));
        // The second question comes in the same call, after the copy is made and opened; No leaves
        // the menu as it was.
        ui->Vastaa(vbNo, QStringLiteral("Virkistetäänkö suosikit?"));
        se_MuokkaaSuosikkeja(w.get());
    }
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    // The company's copy is opened, not the shared file it was made from.
    EXPECT_EQ(tallennin.kutsut[0].kohde, oma);
    EXPECT_EQ(LueTavut(oma), yhteinenEnnen);
    EXPECT_EQ(LueTavut(yhteinen), yhteinenEnnen);
    {
        // The company's own menu is his to edit without a question.
        SkriptatutVastaukset ui;
        ui->Vastaa(vbNo, QStringLiteral("Virkistetäänkö suosikit?"));
        se_MuokkaaSuosikkeja(w.get());
    }
    // One more than before: the recorder gathers calls over the whole test.
    ASSERT_EQ(tallennin.kutsut.size(), 2);
    EXPECT_EQ(tallennin.kutsut[1].kohde, oma);
    AsetaJarjestelmanTallennin(vanha);
}

// The file's existence decides which menu is used, not its content: an empty company file hides
// the shared one, which has an entry.
TEST(Suosikit, YrityksenTyhjaTiedostoVoittaaJaMuokkausAvaa)
{
    TilapainenJuuri juuri;
    gYritysKansio = juuri.polku(QStringLiteral("FIRMA"));
    QDir().mkpath(gYritysKansio);
    KirjoitaRivit(juuri.polku(QStringLiteral("suosikit.oma")), {QStringLiteral("A=b")});
    KirjoitaTavut(gYritysKansio + QStringLiteral("/suosikit.oma"), QByteArray());
    auto w = Ikkuna();
    se_suosikit(w.get(), 0);
    // Only the fixed closing entry is counted. Had the shared file been read, its "A=b" would have
    // made it 2.
    EXPECT_EQ(gSuosikkienMaara, 1);

    JarjestelmanTallennin tallennin;
    JarjestelmanTallennin* vanha = AsetaJarjestelmanTallennin(&tallennin);
    se_suosikit(w.get(), -1);
    // Put back before the ASSERT below, which would leave the function at once on failure while
    // the recorder is a local variable.
    AsetaJarjestelmanTallennin(vanha);
    ASSERT_EQ(tallennin.kutsut.size(), 1);
    EXPECT_EQ(tallennin.kutsut[0].kohde, gYritysKansio + QStringLiteral("/suosikit.oma"));
    // Opening for editing doesn't fill an empty file with the default entries.
    EXPECT_EQ(LueTavut(gYritysKansio + QStringLiteral("/suosikit.oma")), QByteArray());
}

}  // namespace
