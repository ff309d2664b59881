/*
 * Lets the user pick a frame file and returns its path, or an empty string both when the dialog is
 * cancelled and when SaakoAvataYrityksenTiedoston refuses the file.
 */
#include "documents/runkovalinta.h"

#include "common/kaannos.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "statements/tptarkistus.h"

QString ValitseTilirunko()
{
    const QString polku = fe_AvaaTiedosto(QStringLiteral("?") + OletusTilirunko(),
                                          KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                                          KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
    return polku.isEmpty() || SaakoAvataYrityksenTiedoston(polku) ? polku : QString();
}
