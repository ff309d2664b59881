/*
 * Closes and opens the session of an accounting period, switches period or company, and ends the
 * program. One session object is owned here and published to the rest of the program through
 * AsetaAvoinIstunto. The two switches, a pick from the list of periods and Lopeta share one order:
 * the exit hook settles pending work, SuljeTietokantaoliot closes the other database objects, and
 * SuljeTilikausi drops the session last. The global "SuljetaanTahallaan" flags are shared with the
 * windows: they are raised before a deliberate unload and have to be lowered again before the next
 * windows come up.
 */
#include "shell/vaihto.h"

#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/formYritykset.h"
#include "company/oikeudet.h"
#include "company/palautussuunnitelma.h"
#include "company/yritysovi.h"
#include "company/yritystaulukko.h"
#include "journal/istunto.h"
#include "periods/tilikausitiedostot.h"
#include "platform/db/virhe.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tiedostolukot.h"
#include "shell/formYrityksenPvkt.h"
#include "vatreturn/yhteiskansio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <memory>

namespace {

// Owns the session through a unique_ptr, while AsetaAvoinIstunto is given only the raw pointer.
// The published pointer must therefore be cleared before the object is destroyed.
struct Tila {
    std::unique_ptr<Kirjanpitoistunto> istunto;
    bool lopetettu = false;
    Lopettaja lopettaja;
};
Tila& tila()
{
    static Tila t;
    return t;
}

void tilateksti()
{
    AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral(" Poistun tästä yrityksestä")), VbVari(12632256),
                     VbVari(0));
}

// Takes the company's name and folder from the globals at the moment of the call, so an end stamp
// has to be made before AvaaYritys moves gYritysKansio to another company.
void leimaa(const QString& laji)
{
    se_LeimaaAikaleima(gYrityksenNimi, gYritysKansio, laji);
}

}  // namespace

void AvaaTilikausi(const QString& polku)
{
    Tila& t = tila();
    // The session is kept only when it is on the same database and is also the published one. If
    // another session has been published meanwhile, a new one is made even for the same path.
    if (t.istunto && t.istunto->OnSamaTietokanta(polku) && AvoinIstunto() == t.istunto.get())
        return;
    // The old session is gone before the new one is constructed. If the constructor throws, no
    // session of this module is left open or published.
    SuljeTilikausi();
    t.istunto = std::make_unique<Kirjanpitoistunto>(polku);
    AsetaAvoinIstunto(t.istunto.get());
}

void SuljeTilikausi()
{
    Tila& t = tila();
    // A session published by someone else is left in place; only the pointer to the object about
    // to be destroyed is withdrawn.
    if (AvoinIstunto() == t.istunto.get())
        AsetaAvoinIstunto(nullptr);
    t.istunto.reset();
}

void AvaaYritys(const QString& kansio)
{
    // The two globals differ by the final slash: "/data/firma/" and "/data/firma" both give
    // gYritysKansio "/data/firma" and gTyoKansio "/data/firma/".
    gYritysKansio = kansio.endsWith(QLatin1Char('/')) ? kansio.chopped(1) : kansio;
    gTyoKansio = gYritysKansio + QLatin1Char('/');
    // What killed runs of this or another running copy left there.
    SiivoaOrvotValiaikaiset(gYritysKansio);
    if (!gJuurenPolku.isEmpty()) {
        SiivoaOrvotValiaikaiset(gJuurenPolku);
        // The tax-account database is made in the folder shared with the
        // payroll program (when it is the user's to change).
        if (const QString yhteinen = YtunnuksenYhteiskansioPolku();
            QFileInfo(yhteinen).isDir() && YrityksenTiedostonEste(yhteinen).isEmpty())
            SiivoaOrvotValiaikaiset(yhteinen);
    }
    SiivoaKorvatut(gYritysKansio);
    // A restore killed part way is finished or undone before anything reads the company.
    ViimeisteleKeskenJaanytPalautus(gYritysKansio);
    SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
    KielelleAlustaPap();
    SuoritaToiminto(QStringLiteral("FontitAlusta"));
    SuoritaToiminto(QStringLiteral("AlustaSQLkysely1"));
    leimaa(QStringLiteral("alkoi"));
}

bool OhjelmaLopetettu()
{
    return tila().lopetettu;
}

// An empty function brings back the default ending, QCoreApplication::exit(0). A caller that
// replaces the closer temporarily can hand the returned value back to restore the earlier one.
Lopettaja AsetaLopettaja(Lopettaja lopettaja)
{
    Lopettaja vanha = std::move(tila().lopettaja);
    tila().lopettaja = std::move(lopettaja);
    return vanha;
}

void Lopeta(const QString& argumentti)
{
    Suojaa(133, QString(), QStringLiteral("Lopeta"), [&] {
        // Raised before anything is closed, so that windows closing from here on find the closing
        // marked as deliberate.
        gMdiSuljetaanTahallaan = -1;
        gYrityksetSuljetaanTahallaan = true;
        gKaudetSuljetaanTahallaan = -1;
        gPvktSuljetaanTahallaan = -1;
        gVelhoSuljetaanTahallaan = -1;
        // The main window reopens where it was left whichever way the program ends.
        if (QWidget* m = LadattuIkkuna(QStringLiteral("formMDI")))
            se_TallennaMdiIkkunanPaikka(m, gJuurenPolku + QStringLiteral("mdipaikk.oma"));
        // The working windows settle first (the journal window commits its pending row).
        SuoritaToiminto(kLopetuksenViimeistely);
        // Comes after the exit hook, because pending work still needs the open databases, and
        // before the session itself is closed.
        SuljeTietokantaoliot(true);
        SuljeTilikausi();
        // The end stamp needs both an empty argument and no break stamped already. It is written
        // before se_SuljeAikaleima closes the stamping.
        if (argumentti.isEmpty() && gTaukoLeimattu != -1)
            leimaa(QStringLiteral("päättyi"));
        se_SuljeAikaleima();
    });
    Tila& t = tila();
    // exit(0) has no effect before the event loop runs, so start-up relies on this flag to see
    // that the program has already ended. It is set before the closer is called, which may return.
    t.lopetettu = true;
    if (t.lopettaja)
        t.lopettaja();
    else
        QCoreApplication::exit(0);
}

// UnloadaaKaikkiModaaliformit unloads just these names. A new dialog that must be gone before the
// main window is unloaded has to be added here.
QStringList ModaalitIkkunat()
{
    return {"formALVvuosi",      "formBudjetti",          "formKustannuspaikka",   "formKuunvaihdeajo",
            "formLisaaTili",     "formLisaaTiliNumero",   "formNumeroi",           "formEtsiPaivakirjasta",
            "formSyotaUusiPaivakirja", "formValitsePaivakirja", "formReskontra",   "formResTuloste",
            "formSaldotPvkksi",  "formSiirryTositteeseen", "formTavaTilit",        "formTiliointitosite",
            "formEtsiTilikartasta", "formLajitteleTilikartta", "formTpOtsikot",    "formTpVertailu",
            "formLuoUusiYritys", "formVaihdaTilinNimi",   "formVoitonlasku",       "formYhdistaPaivakirja",
            "frmTitoPankit",     "frmTitoSelitteet",      "frmTitoHake",           "frmTitoPoisto",
            "frmTITOrajaus"};
}

void UnloadaaKaikkiModaaliformit()
{
    Suojaa(321, QString(), QStringLiteral("UnloadaaKaikkiModaaliformit"), [&] {
        for (const QString& n : ModaalitIkkunat())
            Unload(n);
    });
}

// The place is saved while the window still exists. The flag stays at -1 afterwards, so a caller
// that goes on to open a main window must set it back to 0. Without a loaded main window nothing
// changes, the flag included.
void PuraPaaikkuna()
{
    if (QWidget* m = LadattuIkkuna(QStringLiteral("formMDI"))) {
        gMdiSuljetaanTahallaan = -1;
        se_TallennaMdiIkkunanPaikka(m, gJuurenPolku + QStringLiteral("mdipaikk.oma"));
        Unload(m);
    }
}

void UnloadaaKaikkiIkkunat()
{
    const QList<QWidget*> ikkunat = LadatutIkkunat();
    for (auto it = ikkunat.crbegin(); it != ikkunat.crend(); ++it) {
        // The main window goes through PuraPaaikkuna, so its place is saved here too; it is
        // unloaded there, hence the continue. The three windows tested below get only their flag
        // raised before the common Unload.
        if ((*it)->objectName().compare(QLatin1String("formMDI"), Qt::CaseInsensitive) == 0) {
            PuraPaaikkuna();
            continue;
        }
        if ((*it)->objectName().compare(QLatin1String("formYritykset"), Qt::CaseInsensitive) == 0)
            gYrityksetSuljetaanTahallaan = true;
        if ((*it)->objectName().compare(QLatin1String("formYritysluettelo"), Qt::CaseInsensitive) == 0)
            gKaudetSuljetaanTahallaan = -1;
        if ((*it)->objectName().compare(QLatin1String("formYrityksenPvkt"), Qt::CaseInsensitive) == 0)
            gPvktSuljetaanTahallaan = -1;
        Unload(*it);
    }
}

// Each recordset entry stands before its database entry, and the list is closed in this order. A
// company switch adds the gIskusana pair, giving seven names instead of five.
QStringList SuljettavatOliot(bool yrityksenVaihto)
{
    QStringList l = {"gKustpVertailuRs", "gKustpRs", "gKustpDb"};
    if (yrityksenVaihto)
        l << "gIskusanaRs" << "gIskusanaDb";
    l << "gVpkTiliRs" << "gVpkPvkRs";
    return l;
}

void SuljeTietokantaoliot(bool yrityksenVaihto)
{
    // An object never opened is not registered; one already closed answers
    // 91 or 3420 and is passed over. Any other failure stops the closing.
    Suojaa(323, QString(), yrityksenVaihto ? QStringLiteral("VaihdaYritys") : QStringLiteral("VaihdaTilikausi"), [&] {
        // For "gKustpRs" the action run is "Sulje_gKustpRs". The try stands inside the loop so
        // that one object already closed does not keep the later ones from being closed.
        for (const QString& o : SuljettavatOliot(yrityksenVaihto)) {
            try {
                SuoritaToiminto(QStringLiteral("Sulje_") + o);
            } catch (const Virhe& v) {
                if (v.numero != virhe::ObjektiPuuttuu && v.numero != virhe::ObjektiEiKelpaa)
                    throw;
            }
        }
    });
}

void VaihdaTilikausi()
{
    Suojaa(322, QString(), QStringLiteral("VaihdaTilikausi"), [&] {
        {
            // The inner block ends the hourglass before the backup is offered. By then the session
            // and the windows are closed as well.
            Tiimalasi t;
            tilateksti();
            UnloadaaKaikkiModaaliformit();
            gKaudetSuljetaanTahallaan = -1;
            Unload(QStringLiteral("formYritysluettelo"));
            PuraPaaikkuna();
            SuoritaToiminto(kLopetuksenViimeistely);
            SuljeTietokantaoliot(false);
            SuljeTilikausi();
            UnloadaaKaikkiIkkunat();
        }
        SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("tapa"));
        // Lowered before the period list opens, since the unloads above left both flags at -1.
        gKaudetSuljetaanTahallaan = 0;
        gMdiSuljetaanTahallaan = 0;
        SuoritaToiminto(QStringLiteral("formYritysluettelo"));
    });
}

// Only closes: no new window is opened and the main window's flag stays raised.
// PalaaYritysluetteloon and HoiteleYritysTaulukko do the rest, each in its own way.
void VaihdaYritys()
{
    Suojaa(323, QString(), QStringLiteral("VaihdaYritys"), [&] {
        Tiimalasi t;
        tilateksti();
        UnloadaaKaikkiModaaliformit();
        SuoritaToiminto(QStringLiteral("TyhjennaTitoTaulukot"));
        gYrityksetSuljetaanTahallaan = true;
        Unload(QStringLiteral("formYritykset"));
        PuraPaaikkuna();
        SuoritaToiminto(kLopetuksenViimeistely);
        SuljeTietokantaoliot(true);
        SuljeTilikausi();
    });
}

void PalaaYritysluetteloon(bool tarjoaVarmuus)
{
    Suojaa(444, QString(), QStringLiteral("PalaaYritysluetteloon"), [&] {
        leimaa(QStringLiteral("päättyi"));
        VaihdaYritys();
        Unload(QStringLiteral("formYritykset"));
        if (tarjoaVarmuus) SuoritaToiminto(QStringLiteral("TarjoaVarmuus"), QStringLiteral("tapa"));
        // Has to come before the new company list is made, because it unloads whatever is loaded,
        // a formYritykset included.
        UnloadaaKaikkiIkkunat();
        gMdiSuljetaanTahallaan = 0;
        gKaudetSuljetaanTahallaan = 0;
        gPvktSuljetaanTahallaan = 0;
        auto* y = new formYritykset;
        y->show();
    });
}

void HoiteleYritysTaulukko(int indeksi)
{
    Suojaa(389, QString(), QStringLiteral("HoiteleYritysTaulukko"), [&] {
        // Menu indexes start from 1: with three periods 1..3 are accepted, and 3 reads
        // gYritysTaulukko[2]. Index 0, the separator, is ignored.
        if (indeksi < 1 || indeksi > gYritysTaulukko.size())
            return;
        // Copied by value, as the row is still read after windows and company have been closed.
        const YritysTaulukkoRivi rivi = gYritysTaulukko[indeksi - 1];
        if (rivi.tietokanta == gTilikausiTietokanta)
            return;
        if (MsgBox(KielelleRuu(QStringLiteral("Haluatko varmasti vaihtaa yritystä?")), vbYesNo | vbExclamation) !=
            vbYes)
            return;
        const QString kansio = QFileInfo(rivi.tietokanta).absolutePath();
        // The folder decides: two databases in the same folder are periods of one company, and
        // then only the period is changed.
        const bool toinenYritys = kansio != QFileInfo(gYritysKansio).absoluteFilePath();
        // Asked before anything is closed, so a refusal leaves the present period open and
        // untouched.
        if (toinenYritys && !SaakoAvataYrityksenTiedoston(rivi.tietokanta)) return;
        if (toinenYritys) {
            // Another company's period: the whole company is switched, as
            // leaving it through the company list and entering the other would.
            leimaa(QStringLiteral("päättyi"));
            VaihdaYritys();
            UnloadaaKaikkiIkkunat();
            gYrityksetSuljetaanTahallaan = false;
            AvaaYritys(kansio);
        } else {
            UnloadaaKaikkiModaaliformit();
            PuraPaaikkuna();
            SuoritaToiminto(kLopetuksenViimeistely);
            SuljeTietokantaoliot(false);
            SuljeTilikausi();
        }
        gMdiSuljetaanTahallaan = 0;
        // The globals are changed only after the old session is closed, and before the journal
        // question, which thus finds the new period in place.
        gTilikausiTietokanta = rivi.tietokanta;
        gYrityksenNimi = rivi.yrityksenNimi;
        gTilikaudenNimi = rivi.tilikaudenNimi;
        KysyVanhaaTaiUuttaPaivakirjaa();
    });
}

void EiOle()
{
    Suojaa(313, QString(), QStringLiteral("EiOle"), [&] {
        MsgBox(QStringLiteral("Toimintoa ei ole\nsisällytetty tähän versioon."), vbInformation);
    });
}
