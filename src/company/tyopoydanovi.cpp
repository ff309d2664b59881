/*
 * Lets the main user open anything, refuses a named user a folder that belongs to no company, and
 * leaves every other path to the company door.
 */
#include "company/tyopoydanovi.h"

#include "common/globals.h"
#include "company/yritysovi.h"
#include "platform/system/jarjestelma.h"

#include <QFileInfo>

QString TyopoydanAvauksenEste(const QString& polku)
{
    if (gPaakayttaja) return QString();
    if (QFileInfo(polku).isDir() && PolunYritysKansio(polku).isEmpty())
        return QStringLiteral("Sinulla ei ole oikeutta avata kansiota tiedostonhallintaan: ") +
               NimiViestiin(polku);
    return YrityksenTiedostonEste(polku);
}

void AsennaOviTyopoytaan()
{
    AsetaAvauksenTarkistus(&TyopoydanAvauksenEste);
}
