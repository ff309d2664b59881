#include "vatreturn/yhteiskansio.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "common/tiedostot.h"
#include "company/perustiedot.h"
#include "company/yhteisomistajat.h"
#include "company/yritysovi.h"

QString YtunnuksenNumerot()
{
    return fe_PelkinNumeroin(LuePerustiedot(gYritysKansio).tieto[3]);
}

QString YtunnuksenYhteiskansioPolku()
{
    return gJuurenPolku + YhteiskansionNimi(YtunnuksenNumerot()) + QLatin1Char('/');
}

QString fe_YtunnuksenYhteiskansio()
{
    const QString numerot = YtunnuksenNumerot();
    const QString kansio = gJuurenPolku + YhteiskansionNimi(numerot) + QLatin1Char('/');
    // The folder is its recorded owners' (yhteisomistajat.h): nothing in it
    // is made or read unless the door passes it and the open company is one
    // of them (recorded when its window makes the folder, or joined by the
    // main user's yes).
    TarkistaYrityksenTiedosto(kansio);
    if (!fe_OnkoHakemistoSaatavilla(kansio)) {
        // Made only for a company whose code is its own: checked when it was
        // stored and claimed by no other company, or the main user's choice.
        if (!numerot.isEmpty()) TarkistaYhteiskansionLuonti(kansio);
        se_LuoKokoPolku(kansio);
    }
    if (!numerot.isEmpty()) KirjaaYhteiskansionOmistaja(kansio);
    return kansio;
}
