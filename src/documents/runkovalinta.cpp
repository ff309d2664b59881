#include "documents/runkovalinta.h"

#include "common/kaannos.h"
#include "common/tiedostovalinnat.h"
#include "statements/tptarkistus.h"

QString ValitseTilirunko()
{
    return fe_AvaaTiedosto(QStringLiteral("?") + OletusTilirunko(),
                           KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                           KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
}
