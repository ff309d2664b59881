// Every menu item and button of the program's windows that waits for a named
// action finds it registered once the shell has registered everything; the
// few that stay greyed on purpose are listed below with their reason.
#include "chart/formLisaaUseampiTili.h"
#include "company/formYritykset.h"
#include "entry/iskusanat.h"
#include "ledger/formTilinTapahtumat.h"
#include "printouts/pvksarakkeet.h"
#include "queries/search/formLoyto.h"
#include "statements/formGraafi.h"
#include "periods/formYritysluettelo.h"
#include "platform/forms/toiminnot.h"
#include "shell/formMDI.h"
#include "shell/rekisteri.h"
#include "shell/tyovaiheet.h"
#include "shell/vaihto.h"
#include "support/kirjausvaihe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <map>

namespace {

// Names deliberately left unregistered, each with why.
// None at present: every bound menu item and button reaches its action.
const std::map<QString, const char*> kPoikkeukset = {};

// "window / control -> name" for every bound control whose name is not
// registered.
QStringList Rekisteroimattomat(QSet<QString>& nahdyt)
{
    QStringList puuttuvat;
    const auto tutki = [&](QObject* o) {
        const QString nimi = o->property("toiminto").toString();
        if (nimi.isEmpty()) return;
        nahdyt.insert(nimi);
        if (OnToiminto(nimi) || kPoikkeukset.count(nimi)) return;
        QObject* ikkuna = o;
        while (ikkuna->parent()) ikkuna = ikkuna->parent();
        const QString rivi = ikkuna->objectName() + QStringLiteral(" / ") + o->objectName() + QStringLiteral(" -> ") + nimi;
        if (!puuttuvat.contains(rivi)) puuttuvat << rivi;
    };
    for (QWidget* w : QApplication::allWidgets()) {
        tutki(w);
        for (QAction* a : w->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) tutki(a);
        for (QAction* a : w->actions()) tutki(a);
    }
    puuttuvat.sort();
    return puuttuvat;
}

class Saavutettavuus : public KirjausvaiheTesti {};

TEST_F(Saavutettavuus, JokainenSidottuValikkoJaNappiLoytaaToimintonsa)
{
    RekisteroiKaikki();
    LataaIkkunat();
    // The other work phases' windows and the graph, list and start windows.
    for (const char* n : {"formTilikartta", "formTilikartta2", "formTilirunko", "formTilirunko2", "formTilinavaus",
                          "formKirjausmakrot", "formKirjausluntit", "formAlvPros", "formAlvPros2"}) {
        SCOPED_TRACE(n);
        EXPECT_NE(LataaIkkuna(QString::fromLatin1(n)), nullptr);
    }
    new formTilinTapahtumat(istunto(), QStringLiteral("1910"), PvkSarakkeetNyt());
    new formGraafi1;
    new formGraafi2;
    new formLoyto;
    new formLisaaUseampiTili;
    auto* mdi = new formMDI;
    auto* yritykset = new formYritykset;
    auto* kaudet = new formYritysluettelo;

    QSet<QString> nahdyt;
    const QStringList puuttuvat = Rekisteroimattomat(nahdyt);
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(QLatin1Char('\n')).toStdString();
    // An exception that got registered, or that no window binds any more, is stale.
    for (const auto& [nimi, syy] : kPoikkeukset) {
        EXPECT_FALSE(OnToiminto(nimi)) << nimi.toStdString() << " on jo rekisteröity";
        EXPECT_TRUE(nahdyt.contains(nimi)) << nimi.toStdString() << " ei ole enää minkään kohdan nimenä";
    }

    // The main frame's own items run routines directly: after the registration
    // every one of them is usable, the phase items included.
    for (QAction* a : mdi->menuBar()->findChildren<QAction*>()) {
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
    if (qEnvironmentVariableIsSet("TAMLOR_HARMAAT"))
        for (QWidget* w : QApplication::allWidgets())
            for (QAction* a : w->actions())
                if (!a->isEnabled() && !a->isSeparator())
                    printf("HARMAA %s / %s %s\n", qPrintable(w->window()->objectName()), qPrintable(a->objectName()),
                           qPrintable(a->property("toiminto").toString()));
    delete kaudet;
    delete yritykset;
    delete mdi;
}

// The period settings window shows or hides the journal window's voucher-image item by name.
TEST_F(Saavutettavuus, TositekuvanValikkoSeuraaAsetusta)
{
    RekisteroiKaikki();
    LataaIkkunat();
    QAction* kuva = kirjaus->findChild<QAction*>(QStringLiteral("mnuTosKuva"));
    ASSERT_NE(kuva, nullptr);
    EXPECT_TRUE(SuoritaToiminto(QStringLiteral("mnuTosKuva"), QStringLiteral("-1")));
    EXPECT_TRUE(kuva->isVisible());
    EXPECT_TRUE(SuoritaToiminto(QStringLiteral("mnuTosKuva"), QStringLiteral("0")));
    EXPECT_FALSE(kuva->isVisible());
}

// A company switch closes the keyword store: a file put in its place (a
// restored copy) is then the one read and written, and nothing added
// afterwards goes into the replaced file.
TEST_F(Saavutettavuus, YrityksenVaihtoSulkeeIskusanat)
{
    RekisteroiKaikki();
    LisaaIskusana(QStringLiteral("pankki"), QStringLiteral("1910"));
    const QString tiedosto = gTyoKansio + QStringLiteral("iskusana.oma");
    const QString palautettu = gTyoKansio + QStringLiteral("palautus.oma");
    {
        auto db = Tietokanta::Luo(palautettu);
        db->LuoTaulu(QStringLiteral("Iskusanat"),
                     {{QStringLiteral("Iskusana"), Kenttatyyppi::Teksti, 255}, {QStringLiteral("Tilinumero"), Kenttatyyppi::Teksti, 255}},
                     true);
        db->Suorita(QStringLiteral("INSERT INTO Iskusanat (Iskusana, Tilinumero, Rivijarjestys) VALUES ('kassa', '1900', 1)"));
    }
    SuljeTietokantaoliot(true);
    ASSERT_TRUE(QFile::remove(tiedosto));
    ASSERT_TRUE(QFile::rename(palautettu, tiedosto));
    EXPECT_EQ(IskusananTili(QStringLiteral("kassa")), std::optional<QString>(QStringLiteral("1900")));
    EXPECT_EQ(IskusananTili(QStringLiteral("pankki")), std::nullopt);
    LisaaIskusana(QStringLiteral("alv"), QStringLiteral("2939"));
    SuljeIskusanat();
    EXPECT_EQ(IskusananTili(QStringLiteral("alv")), std::optional<QString>(QStringLiteral("2939")));
}

}  // namespace
