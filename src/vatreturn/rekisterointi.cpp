/*
 * Connects the VAT return features to the names and hooks through which the rest of the program
 * starts them. Each action gets one text argument; where it needs two values they are separated by
 * a TAB, and several actions ignore it. The lambdas take the argument apart, check for an open
 * journal where one is needed and pass on the dialogs as callbacks, so the calculations do not
 * open those windows by themselves. Registration must come before the first use of a name.
 */
#include "vatreturn/rekisterointi.h"

#include "common/globals.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/alvnippu.h"
#include "vatreturn/alvtosite.h"
#include "vatreturn/formALVminne.h"
#include "vatreturn/frmALVkorjaus.h"
#include "vatreturn/frmALVnippu.h"
#include "vatreturn/frmALVlaskelmanKieli.h"
#include "vatreturn/frmALValarajahuojennus.h"
#include "vatreturn/frmKausiveroPvkt.h"
#include "vatreturn/frmNiputaSahkoiset.h"
#include "vatreturn/frmYhteinenKysyTiedosto.h"
#include "vatreturn/kausiverolevy.h"
#include "vatreturn/kausiveropaperi.h"
#include "vatreturn/kirjausketju.h"
#include "vatreturn/markkalaskelma.h"
#include "vatreturn/tyviajo.h"
#include "vatreturn/valvonta.h"
#include "vatreturn/valvontatyvi.h"
#include "vatreturn/yhteenlasku.h"

namespace {
// Compared letter for letter with the argument, so the text must stay the same as the one the
// callers send.
const QString kTasta = QStringLiteral("tästä päiväkirjasta");
}

void RekisteroiAlvIlmoitustoiminnot()
{
    AsetaToiminto(QStringLiteral("alvKonekielinenKausiveroilmoitus2010"), [](const QString& arg) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        // "tästä päiväkirjasta", and from the VAT batch TAB "nippu": the
        // targets and options are then the batch window's.
        const bool tasta = arg.section(QLatin1Char('\t'), 0, 0) == kTasta;
        // Stays null unless the second TAB field is "nippu"; the ordinary dialogs are then used,
        // as they are when no batch is running.
        const AlvNippuArvot* nippu =
            arg.section(QLatin1Char('\t'), 1, 1) == QStringLiteral("nippu") ? KaynnissaOlevaNippu() : nullptr;
        // First set up for a run on its own; a batch then replaces the two callbacks for the
        // journals and the targets, while the correction reason and the viewer stay the same.
        TyviKutsut k;
        k.valitsePaivakirjat = [tasta] { return ValitseKausiveroPaivakirjat(tasta); };
        k.kysyKohteet = KysyTyviKohteet;
        if (nippu) {
            // A copy, so the callbacks keep the values of this moment and do not reach back into
            // the batch through the pointer.
            const AlvNippuArvot a = *nippu;
            // The open journal with the batch's period option.
            k.valitsePaivakirjat = [jakso = a.jakso] { return ValitseKausiveroPaivakirjat(true, false, jakso); };
            // Answers at once with the batch's file, its backup copy and options; the suggested
            // targets are ignored and no window opens.
            k.kysyKohteet = [a](const TyviEhdotus&) { return std::optional<TyviKohteet>(TyviKohteet{a.tiedosto, a.tiedostoVarmKop, a.valinnat}); };
        }
        k.kysyKorjaus = KysyKorjaussyy;
        k.nayta = se_AvaaMuistioon;
        AjaSahkoinenKausiveroilmoitus(istunto->db(), YritysKansioPolku(), k);
    });
    AsetaToiminto(QStringLiteral("frmKausiveroPvkt"), [](const QString& arg) {
        // Two flags come from the argument: whether it is the open-journal text, and whether it is
        // empty.
        const auto v = ValitseKausiveroPaivakirjat(arg == kTasta, arg.isEmpty());
        // The result goes back through globals: 0 for a choice, -1 for a cancel. On a cancel
        // gKausiveroPvkt keeps the journals of the previous choice.
        gPeruttu = v ? 0 : -1;
        if (v) gKausiveroPvkt = v->first;
    });
    AsetaToiminto(QStringLiteral("frmNiputaSahkoiset"), [](const QString&) { (new frmNiputaSahkoiset)->Show(vbModal); });
    // Assigned straight to a global hook and not registered under a name.
    gAlvLaskelmaTositePaperille = TulostaAlvLaskelmaTosite;
    AsetaToiminto(QStringLiteral("formALVminne"), [](const QString&) { KysyAlvLaskelmanKohde(); });
    AsetaToiminto(QStringLiteral("frmALVlaskelmanKieli"), [](const QString&) { NaytaAlvKieli(); });
    // Collects the journal choice, the target question and the output functions of the periodic
    // calculation; all seven are filled in before the set is handed over.
    KausiveroKutsut kausivero;
    kausivero.valitsePaivakirjat = ValitseKausiveroLaskelmalle;
    kausivero.kysyKohde = KysyAlvLaskelmanKohde;
    kausivero.tulosta = TulostaALVlaskelma2010;
    kausivero.levylle = ALVlaskelmaLevylle2010;
    kausivero.yhteenlasku = ALVyhteenlaskuLevylle2010;
    kausivero.erittely = ALVlaskelmaLevylleErittely;
    kausivero.tulosta97 = TulostaALVlaskelma97;
    AsetaKausiveroKutsut(kausivero);
    AsetaToiminto(QStringLiteral("TulostaALVlaskelma2010"), [](const QString& tosno) { TulostaALVlaskelma2010(tosno); });
    // The text before the first TAB is the voucher number and all that follows is the path, so
    // "12" TAB "/tmp/a.txt" gives "12" and "/tmp/a.txt". Without a TAB the path is empty.
    AsetaToiminto(QStringLiteral("ALVlaskelmaLevylle2010"), [](const QString& arg) {
        ALVlaskelmaLevylle2010(arg.section(QLatin1Char('\t'), 0, 0), arg.section(QLatin1Char('\t'), 1));
    });
    // Here the whole argument is the path; the fixed first value merely fills a parameter that the
    // function does not use.
    AsetaToiminto(QStringLiteral("ALVlaskelmaLevylleErittely"),
                  [](const QString& polku) { ALVlaskelmaLevylleErittely(QStringLiteral("tosno"), polku); });
    // The monthly statement of the years before 2010 (voucher number, and
    // voucher number TAB path) and its electronic return, which no menu
    // item reaches: they serve the older monthly runs.
    AsetaToiminto(QStringLiteral("TulostaALVlaskelma97"), [](const QString& tosno) { TulostaALVlaskelma97(tosno); });
    // Splits its argument in the same way as ALVlaskelmaLevylle2010.
    AsetaToiminto(QStringLiteral("ALVlaskelmaLevylle"), [](const QString& arg) {
        ALVlaskelmaLevylle(arg.section(QLatin1Char('\t'), 0, 0), arg.section(QLatin1Char('\t'), 1));
    });
    // Does nothing, and says nothing, when no journal is open. The braces give the target dialog
    // and the viewer, in that order.
    AsetaToiminto(QStringLiteral("alvKonekielinenValvontailmoitus"), [](const QString&) {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        alvKonekielinenValvontailmoitus(*istunto, YritysKansioPolku(), {KysyValvontaKohteet, se_AvaaMuistioon});
    });
    AsetaToiminto(QStringLiteral("TulostaALVlaskelma"), [](const QString& tosno) { TulostaALVlaskelma(tosno); });
    AsetaToiminto(QStringLiteral("ALVyhteenlaskuLevylle2010"), [](const QString&) { ALVyhteenlaskuLevylle2010(); });
    AsetaToiminto(QStringLiteral("frmALVnippu"), [](const QString&) { NaytaAlvNippu(); });
    AsetaToiminto(QStringLiteral("frmALValarajahuojennus"), [](const QString&) { (new frmALValarajahuojennus)->Show(vbModal); });
}
