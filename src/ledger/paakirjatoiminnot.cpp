/*
 * Binds the ledger's menu commands, by name, to handlers that list the month or the year, or open
 * the ledger's forms. Apart from the settings form, a handler looks up the open session when it
 * runs and quietly does nothing without one. Balances are refreshed before a listing that reads
 * them; the month's screen listing sums its own rows, so there the refresh is queued for
 * afterwards. Year listings go through one function that settles the destination first, then
 * refreshes and writes.
 */
#include "ledger/paakirjatoiminnot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "ledger/formTapJakso.h"
#include "ledger/formTapJakso2.h"
#include "ledger/formTilinTapahtumat.h"
#include "ledger/formVuodenJaksoPk.h"
#include "ledger/frmPaakirjanAsetukset.h"
#include "ledger/paakirjaerotin.h"
#include "ledger/paakirjapaperi.h"
#include "ledger/vuodenpkhtml.h"
#include "ledger/vuodenpkteksti.h"
#include "output/kohteet.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QRadioButton>

namespace {

bool HalutaanDK() { return PaakirjaDKValittu(); }

// Runs `ajo` on the open period after the balance refresh for printing.
void Aja(const std::function<void(Kirjanpitoistunto&)>& ajo)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    // The refresh comes before `ajo` asks anything, so cancelling a file choice inside it still
    // leaves the balances refreshed.
    PaivitaTamanKuunSaldot(*istunto, QStringLiteral("tulostetaan"));
    ajo(*istunto);
}

}  // namespace

// Queues the month's balance refresh for the next turn of the event loop, so the calling command
// returns first. The path and journal name are copied instead of keeping the session's pointer,
// because the session may be closed or replaced before the timer fires.
void PaivitaSaldotListauksenJalkeen(Kirjanpitoistunto& istunto)
{
    const QString polku = istunto.Polku();
    const QString taulu = istunto.PvkTaulu();
    QTimer::singleShot(0, qApp, [polku, taulu] {
        Kirjanpitoistunto* i = AvoinIstunto();
        // Both the file and the journal must still be the ones listed; otherwise the refresh would
        // run on a period or month opened in between.
        if (!i || !i->PvkAuki() || i->Polku() != polku || i->PvkTaulu() != taulu) return;
        PaivitaTamanKuunSaldot(*i, QStringLiteral("tulostetaan"));
    });
}

// Takes the open month from the first two characters of its debit column's name and answers
// whether it lies before `ensimmainen`. A name starting "03" gives true for 5 (3 < 5) and false
// for 3. When those characters are not a number the answer is true.
bool TapJaksoLukeeAvoimenKuunSarakkeet(Kirjanpitoistunto& istunto, int ensimmainen)
{
    bool ok = false;
    const int avoin = istunto.DebetKentta().left(2).toInt(&ok);
    return !ok || avoin < ensimmainen;
}

// Asks for the file before refreshing, so a cancelled or refused choice returns false without the
// cost of updating all balances. Any destination other than the two files and the screen goes to
// paper.
bool VuodenPkValitusti(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const VuodenPkValinta& valinta,
                       VuodenPkKohde kohde)
{
    if (kohde == VuodenPkKohde::LevyTab) {
        QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Vuoden pääkirja levylle")),
                                              gYritysKansio + QLatin1Char('/'),
                                              KielelleRuu(QStringLiteral("Tekstitiedostot (*.txt)|*.txt||")));
        if (polku.trimmed().isEmpty()) return false;
        // Only a name without an extension gets one: "vuosi" becomes "vuosi.txt", while
        // "vuosi.csv" stays. This precedes the permission check so that the check sees the name
        // actually written.
        if (QFileInfo(polku).suffix().isEmpty()) polku += QStringLiteral(".txt");
        if (!SaakoAvataYrityksenTiedoston(polku)) return false;
        PaivitaKaikkiSaldot(istunto, QStringLiteral("tulostetaan"));
        return VuodenPkLevylleErottimella(istunto, sarakkeet, valinta, polku);
    }
    if (kohde == VuodenPkKohde::LevyHtml) {
        QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Vuoden pääkirja levylle nettisivuksi")),
                                              gYritysKansio + QLatin1Char('/'),
                                              KielelleRuu(QStringLiteral("html-tiedosto (*.htm)|*.htm||")));
        if (polku.trimmed().isEmpty()) return false;
        if (QFileInfo(polku).suffix().isEmpty()) polku += QStringLiteral(".htm");
        if (!SaakoAvataYrityksenTiedoston(polku)) return false;
        PaivitaKaikkiSaldot(istunto, QStringLiteral("tulostetaan"));
        return VuodenPkLevylleHtml(istunto, sarakkeet, valinta, polku);
    }
    PaivitaKaikkiSaldot(istunto, QStringLiteral("tulostetaan"));
    if (kohde == VuodenPkKohde::Ruudulle) return VuodenPkRuudulle(istunto, sarakkeet, valinta);
    return VuodenPkPaperille(istunto, sarakkeet, valinta);
}

// The handlers outlive this call, so they hold their own copy of `sarakkeet`. It is called anew at
// each command, which gives the listing the columns as they are then, not as they were at
// registration.
void RekisteroiPaakirjanToiminnot(std::function<PvkSarakkeet()> sarakkeet)
{
    // In the month-end run (gKuunvaihdeajo -1) the run has refreshed the
    // month and owns the print job; from the menu the job ends here.
    AsetaToiminto(QStringLiteral("TulostaPaakirjaPaperille"), [sarakkeet](const QString&) {
        const bool kuunvaihde = gKuunvaihdeajo != 0;
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto || !istunto->PvkAuki()) return;
        if (!kuunvaihde) PaivitaTamanKuunSaldot(*istunto, QStringLiteral("tulostetaan"));
        // The balance decrement is off while the ledger prints; restored on every way out.
        struct Vahennys {
            // Initialised before the constructor's body runs, so it holds the value from before
            // the -1; an outer setting is put back rather than reset to zero.
            int vanha = gSaldoVahennysPois;
            Vahennys() { gSaldoVahennysPois = -1; }
            ~Vahennys() { gSaldoVahennysPois = vanha; }
        } vahennys;
        // A true result does not prove there is a job to end: the outside ledger program may have
        // taken over with nothing printed, hence the test for an open job.
        if (TulostaPaakirjaPaperille(*istunto, sarakkeet(), kuunvaihde) && !kuunvaihde && Printer().TyoAuki())
            Printer().EndDoc();
    });
    AsetaToiminto(QStringLiteral("VuodenPkPaperille"), [sarakkeet](const QString&) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        formVuodenJaksoPk w(istunto->db());
        w.setWindowTitle(KielellePap(QStringLiteral("Pääkirja koko tilikaudelta")));
        w.Show(vbModal);
        if (gPeruttu) return;
        // Read after the form has closed but while the object still exists. Paper is the choice
        // when none of the three buttons is checked.
        const VuodenPkKohde kohde = w.optLevyTab->isChecked()    ? VuodenPkKohde::LevyTab
                                    : w.optLevyHtml->isChecked() ? VuodenPkKohde::LevyHtml
                                    : w.optRuudulle->isChecked() ? VuodenPkKohde::Ruudulle
                                                                 : VuodenPkKohde::Paperi;
        VuodenPkValitusti(*istunto, sarakkeet(), w.Valinta(), kohde);
    });
    // The argument: "tase-erittely" for the balance-sheet breakdown by
    // account, an account number from an account panel, or nothing.
    AsetaToiminto(QStringLiteral("formTapJakso"), [](const QString& arg) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        const bool tase = arg == QStringLiteral("tase-erittely");
        formTapJakso w(*istunto, tase);
        // Set before the form is shown, so it opens with the panel's account; the breakdown
        // keyword is never passed on as an account number.
        if (!tase && !arg.isEmpty()) w.AsetaPaneelinTili(arg);
        w.Show(vbModal);
    });
    AsetaToiminto(QStringLiteral("formTapJakso2"), [](const QString&) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        formTapJakso2 w(*istunto);
        w.Show(vbModal);
    });
    // The account panels' "Tältä kuukaudelta": the argument is the account.
    AsetaToiminto(QStringLiteral("formTilinTapahtumat"), [sarakkeet](const QString& tili) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto || !istunto->PvkAuki()) return;
        // Any earlier window of this name is closed first. The new one is created on the heap
        // because Show without vbModal returns at once, and a local object would be destroyed when
        // the handler ends.
        Unload(QStringLiteral("formTilinTapahtumat"));
        auto* w = new formTilinTapahtumat(*istunto, tili, sarakkeet());
        w->Show();
    });
    AsetaToiminto(QStringLiteral("frmPaakirjanAsetukset"), [](const QString&) {
        frmPaakirjanAsetukset w;
        w.Show(vbModal);
    });
    AsetaToiminto(QStringLiteral("TulostaPaakirjaRuudulle"), [sarakkeet](const QString&) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto || !istunto->PvkAuki()) return;
        TulostaPaakirjaRuudulle(*istunto, sarakkeet());
        // Queued whether or not the listing succeeded, since its result is not looked at.
        PaivitaSaldotListauksenJalkeen(*istunto);
    });
    AsetaToiminto(QStringLiteral("TulostaPaakirjaLeikeTasa"), [sarakkeet](const QString&) {
        // Capturing by reference works because Aja calls the function before it returns.
        Aja([&](Kirjanpitoistunto& i) {
            if (TulostaPaakirjaLeikeTasa(i, sarakkeet())) IlmoitaLeikepoydalla();
        });
    });
    AsetaToiminto(QStringLiteral("TulostaPaakirjaLeikeTab"), [sarakkeet](const QString&) {
        Aja([&](Kirjanpitoistunto& i) {
            if (TulostaPaakirjaLeikeTab(i, sarakkeet(), HalutaanDK())) IlmoitaLeikepoydalla();
        });
    });
    AsetaToiminto(QStringLiteral("TulostaPaakirjaLevylle"), [sarakkeet](const QString&) {
        Aja([&](Kirjanpitoistunto& i) {
            const QString polku = UI().TallennaTiedosto(QStringLiteral("Pääkirja tiedostoon"), QString(),
                                                        QStringLiteral("Tekstitiedostot (*.txt);;Kaikki (*)"));
            // Unlike the year ledger's file choice, the name is used as given, with no extension
            // added.
            if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
            if (TulostaPaakirjaLevylle(i, sarakkeet(), polku)) IlmoitaTiedostoon(polku);
        });
    });
    // The argument is the separator; none asks for it.
    AsetaToiminto(QStringLiteral("TulostaPaakirjaLevylleErottimella"), [sarakkeet](const QString& arg) {
        Aja([&](Kirjanpitoistunto& i) {
            QString erotin = arg;
            if (erotin.isEmpty()) {
                bool peruttu = false;
                erotin = InputBox(QStringLiteral("Anna erotinmerkki"), QStringLiteral("Pääkirja tiedostoon"),
                                  QStringLiteral(";"), &peruttu);
                // Only the flag counts as cancelling; the text itself is not tested. A separator
                // given as the argument skips the question.
                if (peruttu) return;
            }
            const QString polku = UI().TallennaTiedosto(QStringLiteral("Pääkirja tiedostoon"), QString(),
                                                        QStringLiteral("Tekstitiedostot (*.txt);;Kaikki (*)"));
            if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
            if (TulostaPaakirjaLevylleErottimella(i, sarakkeet(), HalutaanDK(), polku, erotin))
                IlmoitaTiedostoon(polku);
        });
    });
}
