/*
 * Ties action names to the routines that print, copy or save the journal, the whole-year journal,
 * the balance list and the vouchers. RekisteroiTulosteToiminnot hands each name and routine to
 * AsetaToiminto and prints nothing itself; the work starts when an action is later called by its
 * name. An action gets one string argument, which the month-end journal action passes on and the
 * others drop. Most names lead to menu handlers, while those of the month-end run lead straight to
 * printing routines.
 */
#include "printouts/tulostetoiminnot.h"

#include "platform/forms/toiminnot.h"
#include "printouts/frmPvkSarajarjestys.h"
#include "printouts/frmPvkTositevali.h"
#include "printouts/formVuodenJakso.h"
#include "printouts/pvkpaperille.h"
#include "printouts/kirjausmakrolista.h"
#include "printouts/saldoluettelo.h"
#include "printouts/tilinimipvk.h"
#include "printouts/tiliointitosite.h"
#include "printouts/tositetarrat.h"
#include "printouts/tulostevalikot.h"
#include "printouts/tulostevalikot_muut.h"

void RekisteroiTulosteToiminnot()
{
    // Adapts a routine without parameters to the string-taking form that AsetaToiminto expects.
    // The pointer f is captured by value because the inner lambda is used after this call has
    // returned, when a reference to f would dangle.
    const auto aseta = [](const char* nimi, void (*f)()) {
        AsetaToiminto(QString::fromLatin1(nimi), [f](const QString&) { f(); });
    };
    // The text is the key the action is called by, so it must stay the same even if the routine is
    // renamed; the compiler checks only the second argument.
    aseta("menuTulostaPaivakirjaRuudulle", menuTulostaPaivakirjaRuudulle);
    aseta("menuTulostaPaivakirjaPaperille", menuTulostaPaivakirjaPaperille);
    // The month-end run's journal row ("" or "ei tositelajeittain").
    AsetaToiminto(QStringLiteral("TulostaPaivakirjaPaperille"), [](const QString& a) { TulostaPaivakirjaPaperilleKuunvaihteessa(a); });
    aseta("menuTulostaPaivakirjaLeikeTasa", menuTulostaPaivakirjaLeikeTasa);
    aseta("menuTulostaPaivakirjaLeikeTab", menuTulostaPaivakirjaLeikeTab);
    aseta("menuTulostaPaivakirjaLevylleTasa", menuTulostaPaivakirjaLevylleTasa);
    aseta("menuTulostaPaivakirjaLevylleTab", menuTulostaPaivakirjaLevylleTab);
    aseta("menuTulostaPaivakirjaLevylleErotin", menuTulostaPaivakirjaLevylleErotin);
    // The form is created inside the lambda, so each call opens a new one instead of showing an
    // earlier one again.
    AsetaToiminto(QStringLiteral("mnuPvkTositevali"), [](const QString&) { (new frmPvkTositevali)->Show(vbModal); });
    AsetaToiminto(QStringLiteral("mnuAsetaPvkSarajarjestys"),
                  [](const QString&) { (new frmPvkSarajarjestys)->Show(vbModal); });
    aseta("menuTulostaVuodenPvkRuudulle", menuTulostaVuodenPvkRuudulle);
    aseta("menuTulostaVuodenPvkPaperille", menuTulostaVuodenPvkPaperille);
    aseta("menuTulostaVuodenPvkLeikeTasa", menuTulostaVuodenPvkLeikeTasa);
    aseta("menuTulostaVuodenPvkLeikeTab", menuTulostaVuodenPvkLeikeTab);
    aseta("menuTulostaVuodenPvkLevyTasa", menuTulostaVuodenPvkLevyTasa);
    aseta("menuTulostaVuodenPvkLevyTab", menuTulostaVuodenPvkLevyTab);
    aseta("menuTulostaVuodenPvkLevyErotin", menuTulostaVuodenPvkLevyErotin);
    aseta("menuTulostaVuodenPvkLevyErotinACL", menuTulostaVuodenPvkLevyErotinACL);
    aseta("menuTulostaVuodenPvkLevyErotinACLdkEriRiville", menuTulostaVuodenPvkLevyErotinACLdkEriRiville);
    // The key and the routine differ in name here: mnuVuodenPvk runs VuodenPaivakirjaPaperille,
    // not the menuTulostaVuodenPvkPaperille handler registered above.
    aseta("mnuVuodenPvk", VuodenPaivakirjaPaperille);

    aseta("menuTulostaSaldoluRuudulle", menuTulostaSaldoluRuudulle);
    aseta("menuTulostaSaldoluPaperille", menuTulostaSaldoluPaperille);
    aseta("menuTulostaSaldoluLeikeTasa", menuTulostaSaldoluLeikeTasa);
    aseta("menuTulostaSaldoluLeikeTab", menuTulostaSaldoluLeikeTab);
    aseta("menuTulostaSaldoluLevylleTasa", menuTulostaSaldoluLevylleTasa);
    aseta("menuTulostaSaldoluLevylleTab", menuTulostaSaldoluLevylleTab);
    aseta("menuTulostaSaldoluLevylleErotin", menuTulostaSaldoluLevylleErotin);
    aseta("mnuTulostaMuistiotosite", mnuTulostaMuistiotosite);
    aseta("menuTiedostoMuistiotosite", menuTiedostoMuistiotosite);
    aseta("mnuVientimuistio", mnuVientimuistio);
    aseta("mnuPvkTilinniminRuudulle", mnuPvkTilinniminRuudulle);
    aseta("mnuPvkTilinniminPaperille", mnuPvkTilinniminPaperille);
    aseta("mnuPvkTilinniminLeikeTab", mnuPvkTilinniminLeikeTab);
    // The month-end run's journal-with-account-names row.
    aseta("TilinnimiPvkPaperille", TilinnimiPvkPaperille);
    aseta("menuTulostaTiliontitosite", menuTulostaTiliontitosite);
    aseta("menuTositetarrat", menuTositetarrat);
    // "&Tulosta" of the entry-macro window.
    AsetaToiminto(QStringLiteral("TulostaKirjausmakrot"), [](const QString&) { TulostaKirjausmakrot(); });
    // The month-end run's balance-list row; the run recomputes and ends the job.
    AsetaToiminto(QStringLiteral("TulostaSaldoluetteloPaperille"), [](const QString&) { TulostaSaldoluetteloPaperille(); });
}
