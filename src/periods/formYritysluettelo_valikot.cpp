// The menus of the period list and the period tools they run.
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "company/yritystaulukko.h"
#include "journal/frmMaaritaSaldonpaivitys.h"
#include "output/formKieliYritys.h"
#include "periods/formYritysluettelo.h"
#include "periods/tilikausitiedostot.h"
#include "periods/tilinumeromuunnos.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuusikkunat.h"
#include "platform/forms/lomake.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// Makes one menu item and gives it an object name, by which it can be found later. The label is
// decoded as UTF-8 because the Finnish texts hold letters such as ä and ö. The menu owns the
// action, so callers keep the pointer only for further wiring.
QAction* kohta(QMenu* m, const char* nimi, const char* teksti)
{
    QAction* a = m->addAction(QString::fromUtf8(teksti));
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

// Shows a parentless form modally and hands it to Unload after Show has returned. T needs a
// constructor that works without arguments.
template <class T>
void modaali()
{
    auto* w = new T;
    w->Show(vbModal);
    Unload(w);
}

// Joins the company folder and the file name of the selected row. With no row selected the result
// is a null string, which the callers below pass on unchanged, so the receiving action has to cope
// with an empty path.
QString valitunPolku(formYritysluettelo* w)
{
    TilikausiRivi r;
    if (!w->ValittuRivi(r))
        return QString();
    return gYritysKansio + QLatin1Char('/') + r.sarakkeet[sarTiedosto];
}

// The page path is glued straight to the base address, so it has to begin with a slash.
void avaaOhjesivu(const QString& polku)
{
    se_AvaaUrl(fe_NettiOsoite(nettiosoite::Tukisivusto) + polku);
}

}  // namespace

// Fills the menu bar, which has to exist before this is called. Short commands are written here as
// lambdas; those that are also public slots of the window are connected to the slot.
void formYritysluettelo::luoValikot()
{
    QMenu* t = valikot->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    connect(kohta(t, "mnuPoistaTilikausi", "P&oista tilikausi..."), &QAction::triggered, this,
            &formYritysluettelo::mnuPoistaTilikausi_Click);
    t->addSeparator();
    QAction* alv255 = kohta(t, "mnuTiedostoLisaaUudetALVtilit", "Lisää uudet ALV-tilit (24% -> 25,5%) ...");
    // Availability follows the named action that the click later runs. The same name stands in
    // both places and has to be changed in both.
    SidoKaytettavyys(alv255, QStringLiteral("ValmisteleALVtilienLisays"));
    connect(alv255, &QAction::triggered, this, [this] {
        // A return inside the inner lambda leaves only the guarded body. The references it
        // captures stay valid because Suojaa runs the body before it comes back.
        Suojaa(9601, QStringLiteral("formYritysluettelo"), QStringLiteral("mnuTiedostoLisaaUudetALVtilit_Click"), [&] {
            const QString teksti = QStringLiteral("Tätä toimintoa käytetään vain ALV 24% -> 25,5% muutoksessa\r\n\r\n"
                                                  "ÄLÄ KÄYTÄ ALV 10% -> 14% muuttamiseen!\r\n\r\nJatketaanko?");
            // Any answer but Yes ends here, before the help page is opened or the action started.
            if (MsgBox(teksti, vbYesNo + vbQuestion, QStringLiteral("VAIN ALV 24% -> 25,5% MUUTTAMISEEN")) != vbYes)
                return;
            avaaOhjesivu(QStringLiteral("/alv-24-255-kirjanpidossa/"));
            SuoritaToiminto(QStringLiteral("ValmisteleALVtilienLisays"), valitunPolku(this));
        });
    });
    // Changes nothing in the period: the user is told that the work is done by hand and is then
    // taken to the instructions.
    connect(kohta(t, "mnuALV1014", "Tee ALV 10% -> 14% muutos (1.1.2025 voimaan astuva muutos)"), &QAction::triggered, this, [] {
        MsgBox(QStringLiteral("Alempiin ALV-kantoihin 1.1.2025 tuleva muutos ALV 10% -> 14% tehdään käsin.\r\n\r\n"
                              "Paina OK niin avaan nettisivun, jolla ohje"),
               vbOKOnly, QStringLiteral("Avataan nettisivu, jolla ohjeet ALV 10% -> 14% muuttamiseen"));
        avaaOhjesivu(QStringLiteral("/alv-10-14-kirjanpidossa/"));
    });
    QAction* alvPoisto = kohta(t, "mnuPoistaALVtileja", "Poista ALV-tilejä...");
    SidoKaytettavyys(alvPoisto, QStringLiteral("ValmisteleALVtilienPoisto"));
    connect(alvPoisto, &QAction::triggered, this, [this] {
        Suojaa(9602, QStringLiteral("formYritysluettelo"), QStringLiteral("mnuPoistaALVtileja_Click"),
               [&] { SuoritaToiminto(QStringLiteral("ValmisteleALVtilienPoisto"), valitunPolku(this)); });
    });
    t->addSeparator();
    connect(kohta(t, "mnuKolvari", "Kopioi tilikausi ja muunna tilinumerot ..."), &QAction::triggered, this, [this] {
        TilikausiRivi r;
        // A row marked incomplete is treated like no selection, since there is no finished period
        // to copy.
        if (!ValittuRivi(r) || r.epataydellinen) {
            MsgBox(KielelleRuu(QStringLiteral("Valitse luettelosta kopioitava tilikausi.")), vbOKOnly + vbExclamation);
            return;
        }
        // The list is rebuilt only when the copy was kept; after a cancelled dialog the grid and
        // its selection stay as they were.
        if (KopioiJaMuunnaTilikausi(gYritysKansio, r.sarakkeet[sarTiedosto])) Lataa();
    });
    connect(kohta(t, "menuTiedostoVarmuus", "&Varmuuskopioi kirjanpitoaineistoa..."), &QAction::triggered, this, [this] {
        Suojaa(1398, QStringLiteral("formYritysluettelo"), QStringLiteral("menuTiedostoVarmuus_Click"), [&] {
            // Both globals are set before the backup window is constructed, so its constructor
            // already finds them. With no row selected the path is empty.
            gVarmuusPoistuttaessa = 0;
            gValittuTietokanta = valitunPolku(this);
            frmVarmuusYhteinen w;
            w.Show(vbModal);
        });
    });
    connect(kohta(t, "menuTiedostoVarmuuspalautus", "&Palauta pakattu varmuuskopio..."), &QAction::triggered, this, [this] {
        PalautaPakattuVarmuuskopio();
        // Runs whatever came of the restoring, because its outcome is not passed back here.
        Lataa();
    });
    t->addSeparator();
    connect(kohta(t, "menuTiedostoLopeta", "&Lopeta"), &QAction::triggered, this, &formYritysluettelo::menuTiedostoLopeta_Click);

    QMenu* m = valikot->addMenu(QStringLiteral("&Määritä"));
    m->setObjectName(QStringLiteral("menuMaarita"));
    connect(kohta(m, "mnuKieliPaperilla", "K&ieli paperitulosteissa..."), &QAction::triggered, this, [] {
        // The file is looked for at the click and not when the menu is built, so a language file
        // installed while the window is open is found at the next try.
        if (QFile::exists(gJuurenPolku + QStringLiteral("kielipap.csv")))
            modaali<formKieliYritys>();
        else
            MsgBox(QStringLiteral("Kielikortistoa '") + gJuurenPolku +
                   QStringLiteral("kielipap.csv' ei löydy. Kielikortiston voit asentaa Tamlor Kirjanpidon asennus- ja "
                                  "päivityslevyltä tai kotisivuilta"));
    });
    connect(kohta(m, "mnuSaldonpaivitys", "&Saldonpäivitys..."), &QAction::triggered, this,
            [] { modaali<frmMaaritaSaldonpaivitys>(); });
    // No click handler is connected here: the named action is bound to the item.
    SidoToimintoon(kohta(m, "mnuIskusanat", "&Iskusanat tilinumeron etsimiseksi..."), QStringLiteral("frmIskusana"));

    QMenu* y = valikot->addMenu(QStringLiteral("&Yritys"));
    y->setObjectName(QStringLiteral("menuYritys"));
    connect(kohta(y, "menuYritysVaihdaYritys", "&Vaihda yritys"), &QAction::triggered, this,
            &formYritysluettelo::menuYritysVaihdaYritys_Click);

    QMenu* o = valikot->addMenu(QStringLiteral("&Ohje"));
    o->setObjectName(QStringLiteral("menuOhje"));
    connect(kohta(o, "mnuOhjeRizaziv", "&Etätuki"), &QAction::triggered, this, [] { sremo_KaynnistaAsenna(1); });
    connect(kohta(o, "mnuAvaaOhjekirjaNetista", "Avaa &ohjekirja"), &QAction::triggered, this, [] { se_AvaaNettipalvelu(3); });
    connect(kohta(o, "mnuTukisivutNetissa", "Tukisivut &netissä"), &QAction::triggered, this, [] { se_AvaaNettipalvelu(0); });
    connect(kohta(o, "mnuPaivitaOhjelmaNetista", "Päivitä ohjelma netistä"), &QAction::triggered, this,
            [] { se_AvaaNettipalvelu(1); });
    connect(kohta(o, "mnuDebugMode", "Debug Mode"), &QAction::triggered, this, [] {
        // The complement flips between the two values in use: ~0 is -1 and ~-1 is 0. This works as
        // a switch only while the variable holds one of them.
        gDebugTila = ~gDebugTila;
        se_TallennaDebugTila(gDebugTila);
        MsgBox(gDebugTila == -1 ? QStringLiteral("Debug mode on päällä") : QStringLiteral("Debug mode poistettiin käytöstä"));
    });
    QAction* tietoja = kohta(o, "menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...");
    SidoToimintoon(tietoja, QStringLiteral("formTietoja"));
}

// Deletes the selected period in a fixed order: selection, confirmation, reservation, removal of
// the period, removal from the company table, new list.
void formYritysluettelo::mnuPoistaTilikausi_Click()
{
    TilikausiRivi r;
    if (!ValittuRivi(r) || r.epataydellinen) {
        MsgBox(KielelleRuu(QStringLiteral("Valitse luettelosta poistettava tilikausi.")), vbOKOnly + vbExclamation);
        return;
    }
    const QString polku = gYritysKansio + QLatin1Char('/') + r.sarakkeet[sarTiedosto];
    // The second button, No, is the default, so pressing Enter by habit does not delete anything.
    if (MsgBox(QStringLiteral("HUOM! Tilikausi poistuu kokonaan kovalevyltä. Et saa sitä takaisin, ellei Sinulla ole "
                              "varmuuskopiota.\nPoistetaanko tilikausi ") +
                   polku + QStringLiteral(" ?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Poistetaan tilikausi")) != vbYes)
        return;
    // Declared outside the try block so that the reservation lasts to the end of the function and
    // covers the deletion. Inside the block it would be released before the deletion began.
    std::unique_ptr<Kayttolukko> varaus;
    try {
        varaus = VaraaTilikausi(polku);
    } catch (const Virhe&) {
        MsgBox(QStringLiteral("Tilikausi ") + polku +
                   QStringLiteral(" on käytössä (avoinna tässä tai toisessa ohjelmassa), eikä sitä poistettu."),
               vbOKOnly + vbExclamation, QStringLiteral("Poistetaan tilikausi"));
        // A failed reservation is taken to mean that the period is open somewhere, so deletion is
        // not attempted.
        return;
    }
    try {
        // The period goes before its entry in the company table. If its removal throws, the entry
        // is left alone.
        PoistaTilikausi(polku);
        PoistaYritysTaulukosta(polku);
    } catch (const Virhe& v) {
        MsgBox(QStringLiteral("Tilikautta ei poistettu.\n\n") + v.viesti, vbOKOnly + vbExclamation,
               QStringLiteral("Poistetaan tilikausi"));
    }
    // The list is rebuilt after a failed deletion too, so that it is read afresh in both cases.
    Lataa();
}
