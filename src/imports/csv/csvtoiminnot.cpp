/*
 * Binds the journal window's import and bulk edit commands to action names, so that callers run
 * them by name without knowing the windows behind them.
 */
#include "imports/csv/csvtoiminnot.h"

#include "imports/csv/csvpaivakirja.h"
#include "imports/csv/frmMuutaRsTietoa.h"
#include "imports/csv/frmYhdistaCSV.h"
#include "imports/csv/frmYhdistaNordnet.h"
#include "imports/csv/frmVerkkotiliote.h"
#include "platform/forms/vuorovaikutus.h"
#include "journal/istunto.h"
#include "platform/forms/toiminnot.h"

void RekisteroiCsvTuonnit()
{
    AsennaCsvYhdistysIkkuna();
    AsetaToiminto(QStringLiteral("mnuTiedostoYhdistaCSVpaivakirja_Click"), [](const QString&) {
        // The session is looked up at each run, not at registration, so the command does nothing
        // while no journal is open.
        if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) YhdistaCsvPaivakirja(*istunto);
    });
    AsetaToiminto(QStringLiteral("mnuYhdistaNordnet_Click"), [](const QString&) {
        auto* f = new frmYhdistaNordnet;
        f->Show(vbModal);
        // The form has no parent that would delete it.
        f->deleteLater();
    });
    AsetaToiminto(QStringLiteral("NaytaVerkkotiliote"), [](const QString&) { NaytaVerkkotiliote(); });
    AsetaToiminto(QStringLiteral("mnuMuutaTietoa_Click"), [](const QString&) {
        if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) NaytaMuutaRsTietoa();
    });
}
