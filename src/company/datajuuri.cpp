#include "company/datajuuri.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/kirjautuminen.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFileInfo>

#ifndef TAMLOR_AINEISTO
#define TAMLOR_AINEISTO ""
#endif

QString AineistoKansio()
{
    const QString vieressa = OhjelmanKansio() + QStringLiteral("/data");
    if (QFileInfo(vieressa).isDir())
        return vieressa;
    return QStringLiteral(TAMLOR_AINEISTO);
}

bool AlustaDatajuuri(const QString& aineisto)
{
    return Suojaa(1, QStringLiteral("datajuuri"), QStringLiteral("AlustaDatajuuri"), [&] {
        const QString juuri = gJuurenPolku;
        QDir d(juuri);
        const bool tuore = !fe_OnkoTiedosto(PaaSalasanaTiedosto()) && !fe_OnkoTiedosto(KayttajaTiedosto()) &&
                           d.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
        if (!aineisto.isEmpty()) {
            const QStringList tiedostot = QDir(aineisto).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& nimi : tiedostot)
                if (!QFileInfo::exists(juuri + nimi))
                    se_KopioiTiedosto2(aineisto + QLatin1Char('/') + nimi, juuri + nimi, false);
        }
        if (tuore) {
            const KirjautumisArvot arvot = LueKirjautumisArvot();
            if (!arvot.aloitusarvo.isEmpty())
                KirjoitaTavut(PaaSalasanaTiedosto(), Koodaa(arvot.aloitusarvo) + "\r\n");
        }
    });
}
