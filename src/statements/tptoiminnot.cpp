#include "statements/tptoiminnot.h"

#include "output/formTGtuloste.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "statements/formNollarivit.h"
#include "statements/formTpOtsikot.h"
#include "statements/frmTaseEnsin.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"

#include <memory>

namespace {

// The connection of the shown statement; it lives as long as its window.
std::unique_ptr<Tietokanta> ruudunYhteys;

void SuljeRuutu()
{
    Unload(QStringLiteral("formTGtuloste"));
    ruudunYhteys.reset();
}

void NaytaRuudulla(const QString& tiedosto, int sarakkeita)
{
    SuljeRuutu();
    ruudunYhteys = Tietokanta::Avaa(tiedosto, true);
    auto* w = new formTGtuloste;
    QObject::connect(w, &QObject::destroyed, [] { ruudunYhteys.reset(); });
    w->setWindowTitle(QStringLiteral("Tilinpäätös ruudulle"));
    w->gridTuloste->PoistaSarakkeet();
    for (int k = 1; k <= sarakkeita; ++k) {
        const QString kentta = QStringLiteral("Sarake %1").arg(k);
        DataGridSarake& s = w->gridTuloste->LisaaSarake(kentta, kentta, k == 1 ? 4000 : 2000);
        if (k > 1) s.SetAlignment(dbgRight);
    }
    w->Sido(std::make_unique<Tietue>(*ruudunYhteys, QStringLiteral("Tilinpäätös ruudulle"), TietueTyyppi::Snapshot));
    w->Show();
    AsetaIkkunanTila(w, vbNormal);
}

template <class T>
void modaali()
{
    auto* w = new T;
    w->Show(vbModal);
    Unload(w);
}

}  // namespace

void RekisteroiTilinpaatoksenToiminnot()
{
    AsetaTpRuudunNayttaja(NaytaRuudulla);
    AsetaTpRuudunSulkija(SuljeRuutu);
    AsetaToiminto(QStringLiteral("TpKuluvaKausiRuutu"), [](const QString&) { TpKuluvaKausiRuudulle(KysyTpOtsikot); });
    AsetaToiminto(QStringLiteral("formNollarivit"), [](const QString&) { modaali<formNollarivit>(); });
    AsetaToiminto(QStringLiteral("frmTaseEnsin"), [](const QString&) { modaali<frmTaseEnsin>(); });
}
