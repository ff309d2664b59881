#include "vatreturn/yhteiskansio.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/luvut.h"
#include "common/tiedostot.h"
#include "company/perustiedot.h"

QString YtunnuksenNumerot()
{
    return fe_PelkinNumeroin(LuePerustiedot(gYritysKansio).tieto[3]);
}

QString YtunnuksenYhteiskansioPolku()
{
    QString kansio = gJuurenPolku + kYhteiskansio + QLatin1Char('/');
    const QString numerot = YtunnuksenNumerot();
    if (!numerot.isEmpty()) kansio += numerot + QLatin1Char('/');
    return kansio;
}

QString fe_YtunnuksenYhteiskansio()
{
    const QString kansio = YtunnuksenYhteiskansioPolku();
    if (!fe_OnkoHakemistoSaatavilla(kansio)) se_LuoKokoPolku(kansio);
    return kansio;
}
