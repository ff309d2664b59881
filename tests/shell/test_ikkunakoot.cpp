// The windows that were bigger than a laptop screen: each fits 1366x768 and
// every control it shows can be brought into view.
#include "support/kirjausvaihe.h"

#include "documents/frmTilikausituloste.h"
#include "imports/csv/frmMuutaRsTietoa.h"
#include "imports/csv/frmVerkkotiliote.h"
#include "imports/frmTitoPankit.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vieritys.h"
#include "queries/sql/frmSQLtilasto.h"
#include "statements/frmTaseEnsin.h"
#include "taxaccount/frmLisaaALVtilit.h"
#include "vat/formKuunvaihdeajo.h"

#include <QApplication>
#include <functional>

namespace {

class IkkunaKoot : public KirjausvaiheTesti {};

TEST_F(IkkunaKoot, MahtuvatNaytolleJaKontrollitTavoitetaan)
{
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> ikkunat = {
        {"frmVerkkotiliote", [] { return new frmVerkkotiliote; }},
        {"frmMuutaRsTietoa", [] { return new frmMuutaRsTietoa; }},
        {"frmTaseEnsin", [] { return new frmTaseEnsin; }},
        {"frmLisaaALVtilit", [] { return new frmLisaaALVtilit(QString(), {{"24", "25,5"}}); }},
        {"frmSQLtilasto", [] { return new frmSQLtilasto(QString()); }},
        {"frmTilikausituloste", [] { return new frmTilikausituloste; }},
        {"frmTitoPankit", [] { return new frmTitoPankit; }},
        {"formKuunvaihdeajo", [this] { return new formKuunvaihdeajo(istunto()); }},
    };
    for (const auto& [nimi, luo] : ikkunat) {
        SCOPED_TRACE(nimi);
        std::unique_ptr<QWidget> w(luo());
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->width(), 1340);
        EXPECT_LE(w->height(), 740);
        EXPECT_LE(w->minimumSizeHint().width(), 1340);
        EXPECT_LE(w->minimumSizeHint().height(), 740);
        auto* runko = w->findChild<VierittyvaRunko*>();
        int naytetyt = 0;
        for (const KontrolliTieto& k : Kontrollit(w.get())) {
            auto* kontrolli = qobject_cast<QWidget*>(k.olio);
            if (!kontrolli || !kontrolli->isVisibleTo(w.get()))
                continue;
            if (runko) {
                runko->ensureWidgetVisible(kontrolli, 0, 0);
                QApplication::processEvents();
            }
            EXPECT_FALSE(kontrolli->visibleRegion().isEmpty()) << qPrintable(KontrollinNimi(kontrolli));
            ++naytetyt;
        }
        EXPECT_GT(naytetyt, 0);
    }
}

}  // namespace
