// The favourites menu of a window (se_suosikit of suosikit.h).
#include "common/suosikit.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/muistiomuokkaus.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <memory>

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
        // A separator carries no text: a style would draw its "-" beside the line.
        auto* toiminto = new QAction(s.erotin ? QString() : s.otsikko, valikko);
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
                if (const QString tiedosto = MuokattavaSuosikkiTiedosto(); !tiedosto.isEmpty())
                    se_AvaaMuistioon(tiedosto);
        }
    });
}

void se_MuokkaaSuosikkeja(QWidget* ikkuna)
{
    Suojaa(20220122, QStringLiteral("DedeZivYht2"), QStringLiteral("se_MuokkaaSuosikkeja"), [&] {
        LuoOletusSuosikit();
        const QString tiedosto = MuokattavaSuosikkiTiedosto();
        if (tiedosto.isEmpty()) return;
        QPointer<QWidget> kohde = ikkuna;
        // The file as the menu was last built from it: the question comes
        // when the saved file differs from it.
        auto valikossa = std::make_shared<QByteArray>(LueTavut(tiedosto));
        const auto kysy = [kohde, tiedosto, valikossa](bool vainMuuttunut) {
            if (!kohde)
                return;
            const QByteArray nyt = QFileInfo::exists(tiedosto) ? LueTavut(tiedosto) : QByteArray();
            if (vainMuuttunut && nyt == *valikossa)
                return;
            if (MsgBox(QStringLiteral("Kun olet muokannut ja tallentanut suosikit, voit päivittää suosikit valikon "
                                      "virkistämällä sen") +
                           QChar(10) + QStringLiteral("Virkistetäänkö suosikit?"),
                       vbQuestion + vbYesNo, QStringLiteral("VIRKISTETÄÄNKÖ SUOSIKIT")) != vbYes)
                return;
            *valikossa = nyt;
            se_suosikit(kohde, 0);
        };
        // The program's own notepad asks when the file is saved or the
        // notepad closed with changes not yet in the menu; an outside
        // editor stays usable beside the question, which comes at once.
        if (!se_MuokkaaMuistiossa(tiedosto, [kysy] { kysy(true); }, [kysy] { kysy(true); }))
            kysy(false);
    });
}
