// The favourites menu of a window (se_suosikit of suosikit.h).
#include "common/suosikit.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/kontrollit.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

void RakennaValikko(QWidget* ikkuna)
{
    const QString tiedosto = SuosikkiTiedosto();
    auto* valikko = qobject_cast<QMenu*>(KontrolliOlio(ikkuna, QStringLiteral("mnuSuosikit")));
    if (!valikko)
        throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Ikkunassa ei ole suosikit-valikkoa"));
    // Entries of an earlier build go; the placeholder stays hidden.
    for (QObject* vanha : KontrolliTaulukko(ikkuna, QStringLiteral("mnuSuosikki"))) {
        auto* toiminto = qobject_cast<QAction*>(vanha);
        if (!toiminto)
            continue;
        if (KontrollinIndeksi(toiminto) == 0) {
            toiminto->setVisible(false);
        } else {
            valikko->removeAction(toiminto);
            delete toiminto;
        }
    }
    if (!QFileInfo::exists(tiedosto))
        return;
    valikko->menuAction()->setVisible(true);
    gSuosikkienMaara = 0;
    auto lisaa = [&](const Suosikki& s) {
        ++gSuosikkienMaara;
        auto* toiminto = new QAction(s.otsikko, valikko);
        toiminto->setObjectName(QStringLiteral("mnuSuosikki"));
        AsetaKontrollinIndeksi(toiminto, gSuosikkienMaara);
        AsetaKontrollinTag(toiminto, s.komento);
        toiminto->setSeparator(s.erotin);
        toiminto->setEnabled(!s.harmaa);
        valikko->addAction(toiminto);
    };
    for (const Suosikki& s : JasennaSuosikit(LueRivit(tiedosto)))
        lisaa(s);
    lisaa(Suosikki{kMuodostaMakroOtsikko, kMuodostaMakro});
}

}  // namespace

void se_suosikit(QWidget* ikkuna, int tapa)
{
    Suojaa(20220121, QStringLiteral("DedeZivYht2"), QStringLiteral("se_suosikit"), [&] {
        if (tapa == 0) {
            RakennaValikko(ikkuna);
        } else if (tapa == -1 || tapa == -2) {
            LuoOletusSuosikit();
            if (tapa == -1)
                se_AvaaMuistioon(SuosikkiTiedosto());
        }
    });
}
