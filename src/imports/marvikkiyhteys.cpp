/*
 * Drives the external bank program for three jobs: a fetch for one company through a dialog, a
 * fetch for several companies from ready choices, and the sending of a file. Each job gathers its
 * values, joins them into one parameter string, starts the program behind a wait window and polls
 * for the file it writes. Both fetches share the start and the wait, and report a stop through
 * gPankkinoutoKeskeytetty, which they clear first. Sending has its own wait and leaves that flag
 * alone. An empty path means that there is no file to use.
 */
#include "imports/marvikkiyhteys.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "imports/frmMarvikinOdotusviesti.h"
#include "imports/frmMarvikkiNoutoYksiYritys.h"
#include "imports/frmTamlorMarvikinSijainti.h"
#include "imports/monipankki.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tiedostotoimet.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace {

// Empty both when the setting is missing and when it holds no digit, since MarvikinYtunnus drops
// everything before the first digit.
QString yrityksenYtunnus()
{
    return MarvikinYtunnus(fe_LueAsetus(gTyoKansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("txtTieto(3)")));
}

// Tells the user itself when the program is missing, so callers just return.
bool ohjelmaLoytyy(const QString& ohjelma)
{
    const QFileInfo t(ohjelma);
    if (!ohjelma.isEmpty() && t.isFile() && t.isExecutable()) return true;
    MsgBox(QStringLiteral("Pulma:\nTamlor Marvikkia ei löydy.\nTarkista Yritysluettelo-ikkunan Määritä|Tamlor Marvikin sijainti."));
    return false;
}

// Serves both a start that failed and a wait that ran out, so the user sees the same text for
// either.
void aikakatkaisu(const QString& ohjelma)
{
    MsgBox(QStringLiteral("Pulma:\nTamlor Marvikin taustakäynnistys ei onnistu.\r\nKutsuja: ") + OhjelmanKansio() + QLatin1Char(' ') +
           OhjelmanTiedostonimi() + QStringLiteral("\r\nVersio: ") + gVersio + QStringLiteral("\r\nMp sijainti :") + ohjelma);
}

// The wait window for the scope, the program started with the parameters as
// its one argument.
struct Odotusikkuna {
    std::unique_ptr<frmMarvikinOdotusviesti> w{new frmMarvikinOdotusviesti};
    Odotusikkuna(const QString& ohjelma, const QString& parametrit)
    {
        se_OdotusviestinTiedot(w.get(), parametrit, ohjelma);
        // Shown modeless so that the code goes on to start the program and poll while the window
        // is up.
        w->Show(vbModeless);
        se_KeskitaOdotusviesti(w.get());
    }
    // Runs on every way out of the caller, so no return needs to close the window. The pointer is
    // released first, so the unique_ptr does not delete a window that Unload handles.
    ~Odotusikkuna() { Unload(w.release()); }
};

// Starts the program and waits for the file it writes: the file's path, or
// "" (with the flag of a stop set where the banks had nothing or the file
// cannot be read).
QString kaynnistaJaOdota(const QString& ohjelma, const QString& parametrit, const QString& tiedosto, int maksimi)
{
    // Checked before any folder is made or window opened, so a missing program leaves nothing
    // behind.
    if (!ohjelmaLoytyy(ohjelma)) return QString();
    // The program writes into the folder of the file asked for.
    LuoKansiot(fe_PaljasHakemisto(tiedosto));
    Odotusikkuna odotus(ohjelma, parametrit);
    if (!fe_KaynnistaOhjelma(ohjelma, parametrit)) {
        // When KaynnistyksenEste gives a reason for the failed start, no message is added here.
        if (KaynnistyksenEste(ohjelma).isEmpty()) aikakatkaisu(ohjelma);
        return QString();
    }
    switch (OdotaMarvikinTiedostoa(tiedosto, maksimi)) {
    case MarvikinVastaus::Valmis: return tiedosto;
    // The path is still returned, so the caller must look at the flag and not only at an empty
    // path to know that there is nothing to import.
    case MarvikinVastaus::EiLoytynyt: gPankkinoutoKeskeytetty = -1; return tiedosto;
    case MarvikinVastaus::EiLuettavissa:
        gPankkinoutoKeskeytetty = -1;
        MsgBox(QStringLiteral("Tamlor Marvikin noutamaa tiedostoa ") + tiedosto + QStringLiteral(" ei voi lukea."), vbExclamation);
        return QString();
    case MarvikinVastaus::Aikakatkaisu: break;
    }
    aikakatkaisu(ohjelma);
    return QString();
}

}  // namespace

QString NoudaAineistoMarvikilla(const QString& laji)
{
    // Set only by the last step of the block below. Each early return there leaves just the block,
    // and the function then gives an empty path.
    QString tulos;
    // A flag left by an earlier fetch must not stop this import.
    gPankkinoutoKeskeytetty = 0;
    Suojaa(0, QStringLiteral("marvikkiyhteys"), QStringLiteral("NoudaAineistoMarvikilla"), [&] {
        const QDateTime hetki = QDateTime::currentDateTime();
        const std::optional<MarvikkiLaji> l = MarvikinNoutolaji(laji);
        if (!l) return;
        QString ytunnus = yrityksenYtunnus();
        if (ytunnus.isEmpty()) {
            MsgBox(QStringLiteral("Nouto marvikilla peruutettu\nY-tunnus puuttuu\nMääritä perustietoihin Y-tunnus"), vbOKOnly,
                   QStringLiteral("Marvikkinouto peruutettu"));
            return;
        }
        // The id becomes part of both the file name and the ";"-separated parameters, so it is
        // tested before the dialog is filled.
        if (!KelpaaMarvikinParametriksi(ytunnus)) {
            MsgBox(QStringLiteral("Perustietojen Y-tunnuksessa ei voi olla puolipistettä (;) eikä ohjausmerkkejä."), vbExclamation,
                   QStringLiteral("Marvikkinouto peruutettu"));
            return;
        }
        const QString vaihto = MarvikinVaihtokansio();
        const QString ohjelma = MarvikinSijainti();

        std::unique_ptr<frmMarvikkiNoutoYksiYritys> d(new frmMarvikkiNoutoYksiYritys);
        d->setWindowTitle(l->otsikko + (gDebugTila ? QStringLiteral(" - frmMarvikkiNoutoYksiYritys") : QString()));
        // A suggestion only: the name is read back from the dialog after it closes. Its time stamp
        // is the moment the fetch began, not the moment of the OK.
        d->txtTiedostonimi->setText(MarvikinNoutotiedosto(vaihto, ytunnus, l->koodi, hetki));
        d->Show(vbModal);
        // The modal Show returns however the dialog was closed; gPeruttu tells whether the user
        // went through with it. The unique_ptr frees the dialog on this and the next early return.
        if (gPeruttu) return;

        Tiimalasi tiimalasi;
        MarvikinNouto n;
        n.tiedosto = d->txtTiedostonimi->text().trimmed();
        n.pankit = d->ValitutPankit();
        if (n.pankit.isEmpty() || n.tiedosto.isEmpty()) return;
        // The id typed in the dialog replaces the company's own only when its box is ticked. The
        // file name keeps whatever the dialog shows.
        if (d->chkYtunnus->isChecked()) ytunnus = d->txtYtunnus->text();
        n.aineisto = l->aineisto;
        // With no row selected in the list the status falls back to "uudet".
        n.status = d->lstStatus->currentItem() ? d->lstStatus->currentItem()->text() : QStringLiteral("uudet");
        n.ytunnus = ytunnus;
        n.ohjelmakoodi = gVKProjekti;
        n.alkaen = d->txtAlkaen->text().trimmed();
        n.paattyen = d->txtPaattyen->text().trimmed();
        // A text that is not a number gives 0, and the wait then looks for the file once, after
        // its first five seconds.
        const int maksimi = d->txtMaksimiOdotusaika->text().trimmed().toInt();
        const QString parametrit = MarvikinParametrit(n);
        // The dialog goes away only after its last field has been read, and before the wait window
        // opens.
        Unload(d.release());
        tulos = kaynnistaJaOdota(ohjelma, parametrit, n.tiedosto, maksimi);
    });
    return tulos;
}

QString NoudaAineistoMarvikillaYrityksille(const QString& laji, const MarvikinYritysnouto& valinnat)
{
    QString tulos;
    gPankkinoutoKeskeytetty = 0;
    Suojaa(0, QStringLiteral("marvikkiyhteys"), QStringLiteral("NoudaAineistoMarvikillaYrityksille"), [&] {
        const std::optional<MarvikkiLaji> l = MarvikinNoutolaji(laji);
        if (!l) return;
        QStringList tunnukset;
        // Takes the part before the first "/": "1234567-8 / Name" gives "1234567-8".
        for (const QString& y : valinnat.yritykset) tunnukset << y.section(QLatin1Char('/'), 0, 0).trimmed();
        if (tunnukset.isEmpty() || valinnat.pankit.isEmpty()) return;
        MarvikinNouto n;
        // With no company id in it, the name made here is told apart by the material code and the
        // second of the fetch.
        n.tiedosto = valinnat.tiedosto.isEmpty() ? MarvikinVaihtokansio() + QStringLiteral("noudetut/~") + l->koodi +
                                                       QLatin1Char('_') +
                                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
                                                       QStringLiteral(".txt")
                                                 : valinnat.tiedosto;
        n.pankit = valinnat.pankit;
        n.aineisto = l->aineisto;
        n.status = valinnat.status;
        // One master id stands for all the companies; without it their ids are joined, as in
        // "1234567-8+7654321-0".
        n.ytunnus = valinnat.masterYtunnus.isEmpty() ? tunnukset.join(QLatin1Char('+')) : valinnat.masterYtunnus;
        n.ohjelmakoodi = gVKProjekti;
        n.alkaen = valinnat.alkaen;
        n.paattyen = valinnat.paattyen;
        // A ";" inside a value would shift all the fields after it, so the values from the caller
        // are tested before they are joined. The first one that fails is shown and nothing is
        // started.
        for (const QString& k : {n.tiedosto, n.ytunnus, n.status, n.alkaen, n.paattyen, n.pankit.join(QLatin1Char('+'))}) {
            if (!KelpaaMarvikinParametriksi(k)) {
                MsgBox(QStringLiteral("Noudon tiedoissa ei voi olla puolipistettä (;) eikä ohjausmerkkejä: ") + k, vbExclamation);
                return;
            }
        }
        Tiimalasi tiimalasi;
        tulos = kaynnistaJaOdota(MarvikinSijainti(), MarvikinParametrit(n), n.tiedosto, valinnat.maksimi);
    });
    return tulos;
}

QString LahetaAineistoMarvikilla(const QString& lajiJaBic, const QString& lahetettava, const MarvikinLahetys& valinnat)
{
    QString tulos;
    Suojaa(0, QStringLiteral("marvikkiyhteys"), QStringLiteral("LahetaAineistoMarvikilla"), [&] {
        const QDateTime hetki = QDateTime::currentDateTime();
        // "pain*" followed by a BIC gives the kind "pain" and that BIC; without a "*" the BIC is
        // empty.
        const QString laji = lajiJaBic.section(QLatin1Char('*'), 0, 0);
        const QString bic = lajiJaBic.section(QLatin1Char('*'), 1, 1);
        const std::optional<MarvikkiLaji> l = MarvikinLahetyslaji(laji);
        if (!l) return;
        const QString ohjelma = MarvikinSijainti();
        // The bank is settled in rising order of weight: the BIC, or the program's own settings
        // file if the BIC is unknown; then for "pain" the payer's account in the payment file;
        // last the bank the caller chose. Each step overrides the one before, so the order
        // matters.
        QString pankki = MarvikinPankkiBicista(bic);
        if (pankki.isEmpty())
            pankki = fe_TaginArvoTiedostosta(fe_HakemistoOsa(ohjelma) + QStringLiteral("asiakastiedot.xml"), QStringLiteral("Pankki"));
        if (laji == QStringLiteral("pain")) pankki = MarvikinPankkiMaksutiedostosta(lahetettava, pankki, TunnisteidenTanaan());
        if (!valinnat.pankki.isEmpty()) pankki = valinnat.pankki;

        QString ytunnus = yrityksenYtunnus();
        if (ytunnus.isEmpty()) {
            MsgBox(QStringLiteral("Määritä perustietoihin Y-tunnus"));
            return;
        }
        const QString vaihto = MarvikinVaihtokansio();
        // Named by the company's own id, before the master id may replace it below, so the result
        // can be told by company even when a shared id is sent.
        const QString tulosTiedosto = vaihto + QLatin1Char('~') + ytunnus + QLatin1Char('_') + l->koodi + QLatin1Char('_') +
                                      hetki.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
        if (!valinnat.masterYtunnus.isEmpty()) ytunnus = valinnat.masterYtunnus;
        for (const QString& k : {pankki, lahetettava, ytunnus}) {
            if (!KelpaaMarvikinParametriksi(k)) {
                MsgBox(QStringLiteral("Lähetettävän tiedoston nimessä, pankissa tai Y-tunnuksessa ei voi olla puolipistettä (;) "
                                      "eikä ohjausmerkkejä."),
                       vbExclamation);
                return;
            }
        }
        const QString parametrit = MarvikinLahetysparametrit(pankki, l->aineisto, lahetettava, ytunnus, tulosTiedosto, gVKProjekti);
        if (!ohjelmaLoytyy(ohjelma)) return;
        LuoKansiot(vaihto);
        Tiimalasi tiimalasi;
        Odotusikkuna odotus(ohjelma, parametrit);
        if (!fe_KaynnistaOhjelma(ohjelma, parametrit)) {
            if (KaynnistyksenEste(ohjelma).isEmpty()) aikakatkaisu(ohjelma);
            return;
        }
        // The counter equals the seconds waited: 5 after this first pause, then one more for each
        // round. Unlike a fetch, this waits for the result file itself and does not look into it.
        OdotaMarvikkia(5);
        for (int sekunnit = 5; !QFileInfo::exists(tulosTiedosto); ++sekunnit) {
            // Tested after the look for the file, so with a limit of 120 the last look comes at
            // second 121 and the wait then gives up.
            if (sekunnit > valinnat.maksimi) {
                aikakatkaisu(ohjelma);
                return;
            }
            OdotaMarvikkia(1);
        }
        tulos = tulosTiedosto;
    });
    return tulos;
}
