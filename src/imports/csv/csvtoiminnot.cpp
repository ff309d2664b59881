#include "imports/csv/csvtoiminnot.h"

#include "imports/csv/csvpaivakirja.h"
#include "imports/csv/frmMuutaRsTietoa.h"
#include "imports/csv/frmYhdistaCSV.h"
#include "journal/istunto.h"
#include "platform/forms/toiminnot.h"

void RekisteroiCsvTuonnit()
{
    AsennaCsvYhdistysIkkuna();
    AsetaToiminto(QStringLiteral("mnuTiedostoYhdistaCSVpaivakirja_Click"), [](const QString&) {
        if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) YhdistaCsvPaivakirja(*istunto);
    });
    AsetaToiminto(QStringLiteral("mnuMuutaTietoa_Click"), [](const QString&) {
        if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) NaytaMuutaRsTietoa();
    });
}
