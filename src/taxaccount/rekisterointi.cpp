/*
 * Ties names to the windows and commands of the VAT settings and the tax account, so that they can
 * be started by text. The two rate windows go through the factory handed in, the others become
 * named actions. No window is built during registration: each is made when its factory or action
 * runs.
 */
#include "taxaccount/rekisterointi.h"

#include "platform/forms/toiminnot.h"
#include "taxaccount/alv1014.h"
#include "taxaccount/alvasetusikkunat.h"
#include "taxaccount/alvkannatikkuna.h"
#include "taxaccount/formALVruutu.h"
#include "taxaccount/formALVvuosi.h"
#include "taxaccount/frmKorvaaVanhatAlvKannat.h"
#include "taxaccount/frmLisaaALVtilit.h"
#include "taxaccount/frmPoistaALVtileja.h"
#include "taxaccount/frmVerotili.h"
#include "taxaccount/frmVerotiliMaksulappu.h"
#include "vat/alvtarkistustuloste.h"

#include <QPointer>

namespace {
// The name must be plain Latin-1 text. The action ignores its argument and builds a new T on each
// run, so no field values carry over from an earlier showing.
template <class T>
void Modaali(const char* nimi)
{
    AsetaToiminto(QString::fromLatin1(nimi), [](const QString&) { (new T)->Show(vbModal); });
}
}  // namespace

void RekisteroiVerotili(const VerotilinIkkunatehdas& ikkunatehdas)
{
    ikkunatehdas(QStringLiteral("formAlvPros"), []() -> QWidget* { return new formAlvPros(false); });
    ikkunatehdas(QStringLiteral("formAlvPros2"), []() -> QWidget* { return new formAlvPros(true); });
    Modaali<formNetto>("formNetto");
    Modaali<formBruttoSelite>("formBruttoSelite");
    Modaali<frmALVtositelaji>("frmALVtositelaji");
    Modaali<formALVvelvollinen>("formALVvelvollinen");
    Modaali<formALVedtilik>("formALVedtilik");
    Modaali<frmKorvaaVanhatAlvKannat>("frmKorvaaVanhatAlvKannat");
    AsetaToiminto(QStringLiteral("ValmisteleALVtilienLisays"), [](const QString& qop) { ValmisteleALVtilienLisays(qop); });
    AsetaToiminto(QStringLiteral("ValmisteleALVtilienPoisto"), [](const QString& qop) { ValmisteleALVtilienPoisto(qop); });
    AsetaToiminto(QStringLiteral("formALVvuosi"), [](const QString&) { Lataa<formALVvuosi>()->Show(vbModal); });
    AsetaToiminto(QStringLiteral("formALVruutu"),
                  [](const QString& otsikko) { NaytaALVruudulla(gNaytettavatRivit, otsikko); });
    // The same function serves the action above and callers that hold their own rows; the action
    // shows whatever gNaytettavatRivit holds when it runs.
    gALVruutuNayttaja = NaytaALVruudulla;
    AsetaToiminto(QStringLiteral("frmVerotili"), [](const QString&) {
        QPointer<frmVerotili> w = new frmVerotili;
        // The window is shown only if its load succeeds. The QPointer turns null if the window is
        // destroyed while it is up, so Unload is not called on a dead pointer.
        if (w->Form_Load()) w->Show(vbModal);
        if (w) Unload(w);
    });
    // The journal window's item passes its window name; the panels pass none.
    AsetaToiminto(QStringLiteral("mnuRaportoiALV1014"), [](const QString& ikkuna) {
        if (ikkuna == QStringLiteral("formKirjaus"))
            mnuRaportoiALV1014_Click();
        else
            qo_RaportoiALV1014_Click();
    });
    AsetaToiminto(QStringLiteral("MaksulappuVerotilillePaivakirjasta"),
                  [](const QString&) { MaksulappuVerotilillePaivakirjasta(); });
}
