/*
 * Opens the period picked in the company list and moves the program over to it. The steps hand the
 * period on through globals and named actions, so their order matters: the access check, the path
 * global, the own-information row, the session, the balances, the names, and only then the closing
 * of the list and the first view. An error at any step skips the rest and ends in the clean-up
 * after Suojaa.
 */
#include "periods/tilikaudenavaus.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/omattiedot.h"
#include "company/yritysovi.h"
#include "company/yritystaulukko.h"
#include "journal/dkero.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "periods/tilikausiluettelo.h"
#include "periods/uusitilikausi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"

namespace {

// A period whose own information has no row gets an empty one when it is
// opened (the list itself only reads).
void omatTiedotRivi(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku);
    if (db->OnkoTaulu(QStringLiteral("OmatTiedot")) &&
        db->Arvo(QStringLiteral("SELECT count(*) FROM OmatTiedot")).toInt() == 0) {
        Tapahtuma t(*db);
        LisaaOmatTiedot(*db, QString(), QString(), QString());
        // No WHERE is needed: the table was empty, so the row just added is its only one. Both
        // statements share the transaction, so the row never stays behind without its blank
        // currency unit.
        db->Suorita(QStringLiteral("UPDATE OmatTiedot SET ") + Lainaa(QStringLiteral("Rahayksikkö")) + QStringLiteral(" = ''"));
        t.Vahvista();
    }
    db->Sulje();
}

}  // namespace

void AvaaValittuTilikausi(const AvattavaKausi& k, int sarake, bool napilla)
{
    // Tells the clean-up whether the list had already been unloaded when a later step failed.
    bool listaPoissa = false;
    const bool ok = Suojaa(napilla ? 1386 : 1391, QStringLiteral("formYritysluettelo"),
                           napilla ? QStringLiteral("cmndKirjaaYritysta_Click") : QStringLiteral("gridYritysluettelo_DblClick"),
                           [&] {
        // Asked before anything of the period is read or any global points
        // at it: a refusal leaves the list as it was.
        const QString polku = gYritysKansio + QLatin1Char('/') + k.tiedosto;
        TarkistaYrityksenTiedosto(polku);
        gVaiheittain = 0;
        gTilikausiTietokanta = polku;
        // Must come before LueOmatTiedot below, which reads the row this may add.
        omatTiedotRivi(gTilikausiTietokanta);
        SuoritaToiminto(QStringLiteral("AvaaTilikausi"), gTilikausiTietokanta);
        if (napilla)
            TaydennaTahdetKokoTilikauteen();
        PaivitaKaikkiSaldot(QStringLiteral("siirrytään tilikauteen"), QStringLiteral("ei palauteta päiväkirjaa"));
        if (napilla) {
            se_KirjoitaTiedosto(gYritysKansio + QStringLiteral("/viimeqop.oma"), gTilikausiTietokanta);
            SuoritaToiminto(QStringLiteral("AlustaKustpPakko"));
        }
        // The name from the list stands only when no own-information row is read; the period label
        // is taken from the list in either case.
        gYrityksenNimi = k.yritys;
        int rivit = 0;
        const OmatTiedot o = LueOmatTiedot(gTilikausiTietokanta, &rivit);
        if (rivit > 0)
            gYrityksenNimi = o.yrityksenNimi;
        gTilikaudenNimi = k.kausi;
        LisaaYritysTaulukkoon(gYrityksenNimi, gTilikaudenNimi, gTilikausiTietokanta);

        // Stays -1 from the unloading of the list until the first view is up. An error in between
        // skips the reset at the end, so the failure branch repeats it.
        gKaudetSuljetaanTahallaan = -1;
        Unload(QStringLiteral("formYritysluettelo"));
        listaPoissa = true;
        // These three columns lead straight to a work phase in the main window; any other column
        // asks which journal to open.
        if (sarake == sarRunko || sarake == sarKartta || sarake == sarAvaus) {
            gPvkValittu = 0;
            gTyovaihe.clear();
            SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
            if (sarake == sarRunko) {
                SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tpr"));
            } else if (sarake == sarKartta) {
                SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("tka"));
            } else if (k.avaus == KielelleRuu(QStringLiteral("pvk:na"))) {
                // When the list shows the openings as kept in a journal, that journal is opened
                // instead of the "ava" phase. Its table name is set before the phase changes.
                gPvkTaulu = QStringLiteral("pvk01_tilinavaus");
                SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("pvk"));
                HyppaaVanhaanPaivakirjaan();
                SuoritaToiminto(QStringLiteral("KirjausMenutAukitilaan"));
            } else {
                SuoritaToiminto(QStringLiteral("VaihdaTyovaihe"), QStringLiteral("ava"));
            }
        } else {
            SuoritaToiminto(QStringLiteral("KysyVanhaaTaiUuttaPaivakirjaa"));
        }
        gKaudetSuljetaanTahallaan = 0;
    });
    if (!ok) {
        // A refusal or failure at any step ends the open: no session, journal
        // or connection of the period stays open, no global points at it.
        SuoritaToiminto(QStringLiteral("SuljeTilikausi"));
        gTilikausiTietokanta.clear();
    }
    // If the failure came before the unloading, the list is still there and must not be opened
    // again; if NaytaPaaikkuna failed, for example, it has to be brought back.
    if (!ok && listaPoissa) {
        gKaudetSuljetaanTahallaan = 0;
        SuoritaToiminto(QStringLiteral("formYritysluettelo"));
    }
}
