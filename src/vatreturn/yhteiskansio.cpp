#include "vatreturn/yhteiskansio.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "common/tiedostot.h"
#include "company/perustiedot.h"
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
    const QString kansio = YtunnuksenYhteiskansioPolku();
    // The folder is every company's whose business identity code it is
    // named by: nothing in it is made or read unless the door passes it.
    TarkistaYrityksenTiedosto(kansio);
    if (!fe_OnkoHakemistoSaatavilla(kansio)) se_LuoKokoPolku(kansio);
    return kansio;
}
