#include "company/datajuuri.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/kirjautuminen.h"
#include "company/yritysovi.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>

bool AlustaDatajuuri()
{
    return Suojaa(1, QStringLiteral("datajuuri"), QStringLiteral("AlustaDatajuuri"), [&] {
        const bool tuore = !fe_OnkoTiedosto(PaaSalasanaTiedosto()) && !fe_OnkoTiedosto(KayttajaTiedosto()) &&
                           QDir(gJuurenPolku).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
        const QStringList tiedostot =
            QDir(fe_ToimitetutTiedostot()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        // The program sets up its data root before anyone logs in: the
        // login values and the main password's start file are written here
        // in their own routine's scope, as the login routines write them.
        for (const QString& nimi : tiedostot) {
            const OmanTiedostonKirjoitus oma(gJuurenPolku + nimi);
            se_AsennaToimitettuTiedosto(nimi);
        }
        if (tuore) {
            const KirjautumisArvot arvot = LueKirjautumisArvot();
            if (!arvot.aloitusarvo.isEmpty()) {
                const OmanTiedostonKirjoitus oma(PaaSalasanaTiedosto());
                KirjoitaTavut(PaaSalasanaTiedosto(), Koodaa(arvot.aloitusarvo) + "\r\n");
            }
        }
    });
}
